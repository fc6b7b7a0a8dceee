#include "KeltIndicatorItem.h"

#include <QApplication>
#include <QFont>
#include <QPainter>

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

QRectF KeltIndicatorItem::textRect() const
{
    const double x = m_side == 1 ? -kTextOffset : kTextOffset;
    return QRectF(x, kTextDrop, m_picture.width(), m_picture.height());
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
    QFont font = QApplication::font();
    font.setPointSize(kFontPoints);
    painter->setFont(font);
    const Qt::Alignment align = m_side == 1 ? Qt::AlignRight : Qt::AlignLeft;
    painter->drawText(textRect(), int(align), m_text);
}
