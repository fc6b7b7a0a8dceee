/*
 * Keeps the patch state in fields that paintEvent() draws from: black, then the patch, then the
 * caption, the last two only while active. The setters here request a repaint; setHalfSize() just
 * stores its flag, which shows at the next one.
 */
#include "ScreenPatchesPainter.h"

#include <QPainter>

ScreenPatchesPainter::ScreenPatchesPainter(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent() has to cover the whole widget, which its
    // black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenPatchesPainter::setActive(bool active)
{
    m_active = active;
    update();
}

void ScreenPatchesPainter::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ScreenPatchesPainter::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void ScreenPatchesPainter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_active)
        return;
    QRect area = rect();
    // On 1920 by 1080 this gives 960 by 540 at (480, 270).
    if (m_halfSize)
        area = QRect(width() / 4, height() / 4, width() / 2, height() / 2);
    painter.fillRect(area, m_color.isValid() ? m_color : QColor(Qt::black));
    if (!m_caption.isEmpty()) {
        // Grey on the patch's complement so that it stays legible on any patch.
        painter.setPen(m_color.lightness() > 128 ? QColor(40, 40, 40) : QColor(220, 220, 220));
        QFont font = painter.font();
        font.setPointSize(16);
        painter.setFont(font);
        painter.drawText(rect().adjusted(40, 40, -40, -40), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         m_caption);
    }
}
