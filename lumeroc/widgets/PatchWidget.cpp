/*
 * Builds the patch outline from the sizes fixed at construction and fills it with the patch
 * colour, the state deciding the opacity.
 */
#include "PatchWidget.h"

#include <QPainter>

PatchWidget::PatchWidget(int width, int height, int tip, QWidget* parent)
    : QWidget(parent)
    , m_width(width)
    , m_height(height)
    , m_tip(tip)
{
}

QPolygon PatchWidget::outline() const
{
    const int w = m_width;
    const int h = m_height;
    const int t = m_tip;
    QPolygon polygon;
    // For w = 40, h = 20, t = 5 the tip is (20, 0), the notch (20, 20) and the lower corners are
    // at y = 25, so the shape is h + t high.
    polygon << QPoint(1, t) << QPoint(w / 2, 0) << QPoint(w - 1, t) << QPoint(w - 1, h + t) << QPoint(w / 2, h)
            << QPoint(1, h + t);
    return polygon;
}

void PatchWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QColor fill = m_color;
    // State 1 keeps the colour's own alpha.
    if (m_state != 1)
        fill.setAlpha(100);
    painter.setBrush(QBrush(fill));
    painter.drawPolygon(outline(), Qt::OddEvenFill);
}

void PatchWidget::drawStateImage(QPainter* painter)
{
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPixmap* image = m_state == 1 ? &m_stateImage1 : m_state == 2 ? &m_stateImage2 : nullptr;
    // States other than 1 and 2 have no image.
    if (!image)
        return;
    painter->drawPixmap(m_width / 2 - image->width() / 2, m_height / 2 - image->height() / 2, *image);
}
