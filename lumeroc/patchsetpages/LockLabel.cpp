#include "LockLabel.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

LockLabel::LockLabel(QWidget* parent)
    : QLabel(parent)
{
}

LockLabel::~LockLabel() = default;

void LockLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chip itself (background and border of the style sheet), without the label's own text.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (locked)
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/Lock_White_45x45.png")));
    painter.drawText(rect(), Qt::AlignCenter, text);
}
