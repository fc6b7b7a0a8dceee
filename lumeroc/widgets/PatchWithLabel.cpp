/*
 * Draws a filled, white-outlined rectangle and, until the label is hidden, a caption over it.
 * Hiding is one-way: nothing here clears the flag, and paint stops after the rectangle once it is
 * set.
 */
#include "PatchWithLabel.h"

#include <QFont>
#include <QPainter>

PatchWithLabel::PatchWithLabel(int width, int height, const QColor& color, const QString& label, int column)
    : m_width(width)
    , m_height(height)
    , m_color(color)
    , m_label(label)
    , m_column(column)
{
}

void PatchWithLabel::hideLabel()
{
    if (m_labelHidden)
        return;
    m_labelHidden = true;
    update();
}

QRectF PatchWithLabel::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void PatchWithLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setBrush(QBrush(m_color));
    painter->setPen(Qt::white);
    painter->drawRect(QRect(0, 0, m_width, m_height));
    if (m_labelHidden)
        return;
    int x = 10;
    if (m_column >= 2) {
        painter->setPen(Qt::white);
        // A 60 px wide patch starts its text at x = 45, which leaves the label 15 px.
        x = m_width - 15;
    } else {
        painter->setPen(Qt::black);
    }
    QFont font;
    font.setWeight(QFont::Normal);
    font.setPixelSize(10);
    painter->setFont(font);
    // The y given to drawText is the baseline, hence the 5 px below the middle: 25 for a height of
    // 40.
    painter->drawText(x, m_height / 2 + 5, m_label);
}
