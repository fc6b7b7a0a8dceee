#include "LockLabel.h"

#include "PatchSetResources.h"

#include <QPainter>
#include <QPixmap>

LockLabel::LockLabel(QWidget* parent) : QLabel(parent)
{
    initPatchSetResources();
}

void LockLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QRect area(0, 0, width(), height());
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (m_locked)
            painter.drawPixmap(area, QPixmap(QStringLiteral(":/Lock_White_45x45.png")));
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, Qt::AlignCenter, m_lockText);
    }
    // The plain widget handling, not the label's: its own text and pixmap never show.
    QWidget::paintEvent(event);
}
