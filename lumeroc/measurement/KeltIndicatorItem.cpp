#include "KeltIndicatorItem.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

KeltIndicatorItem::KeltIndicatorItem(const QPixmap& picture, const QString& text, int side)
    : m_picture(picture)
    , m_text(text)
    , m_side(side)
{
}

QRectF KeltIndicatorItem::pictureRect() const
{
    return QRectF(0, 0, m_picture.width(), m_picture.height());
}

QFont KeltIndicatorItem::textFont()
{
    QFont font = QApplication::font();
    font.setPointSize(kFontPoints);
    return font;
}

QFont KeltIndicatorItem::font() const
{
    QFont font = textFont();
    if (m_textRoom <= 0)
        return font;
    const double natural = QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, m_text).width();
    if (natural <= m_textRoom)
        return font;
    // Point sizes scale the width about linearly; one point less for rounding.
    int points = int(std::floor(kFontPoints * m_textRoom / natural));
    points = std::max(kSmallestFontPoints, points);
    font.setPointSize(points);
    while (points > kSmallestFontPoints
           && QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, m_text).width() > m_textRoom)
        font.setPointSize(--points);
    return font;
}

void KeltIndicatorItem::setTextRoom(double width)
{
    if (width == m_textRoom)
        return;
    prepareGeometryChange();
    m_textRoom = width;
}

QRectF KeltIndicatorItem::textRect() const
{
    if (m_picture.isNull())
        return QRectF();
    // The picture's size, 350 to the side and 50 down; widened (away from the picture) and made
    // taller when the text needs more room, so that it is neither clipped nor outside the bounds.
    const QRectF text = QFontMetricsF(font()).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, m_text);
    const double width = std::max<double>(m_picture.width(), std::ceil(text.width()));
    const double height = std::max<double>(m_picture.height(), std::ceil(text.height()));
    const double x = m_side == 1 ? -kTextOffset + m_picture.width() - width : kTextOffset;
    return QRectF(x, kTextDrop, width, height);
}

QRectF KeltIndicatorItem::boundingRect() const
{
    // A null picture gives a text rectangle without size: nothing is drawn, nothing is covered.
    if (m_picture.isNull())
        return QRectF();
    return pictureRect().united(textRect());
}

void KeltIndicatorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_picture.isNull())
        return;
    painter->drawPixmap(0, 0, m_picture);
    painter->setFont(font());
    const Qt::Alignment align = m_side == 1 ? Qt::AlignRight : Qt::AlignLeft;
    painter->drawText(textRect(), int(align), m_text);
}
