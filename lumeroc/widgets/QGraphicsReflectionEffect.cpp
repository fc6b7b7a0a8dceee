/*
 * Draws the source and then a masked copy of it flipped vertically. boundingRectFor doubles the
 * height and draw asks for a pixmap padded to that size, so the source fills the upper half and
 * its mirror image lands in the lower one.
 */
#include "QGraphicsReflectionEffect.h"

#include <QLinearGradient>
#include <QPainter>

QGraphicsReflectionEffect::QGraphicsReflectionEffect(QObject* parent)
    : QGraphicsEffect(parent)
{
}

QGraphicsReflectionEffect::~QGraphicsReflectionEffect() = default;

QRectF QGraphicsReflectionEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(0, 0, 0, rect.height());
}

void QGraphicsReflectionEffect::draw(QPainter* painter)
{
    QPoint offset;
    QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;
    const QRectF r(QPointF(0, 0), QSizeF(pixmap.size()) / pixmap.devicePixelRatioF());

    painter->save();
    painter->drawPixmap(offset, pixmap);

    // DestinationIn uses only the alpha. For a source 100 high r is 200 high: rows down to 70
    // vanish, rows from 90 on keep 50/255.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.35, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.45, QColor(0, 0, 0, 50));
    gradient.setColorAt(1.0, QColor(0, 0, 0, 50));
    QPainter mask(&pixmap);
    mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    mask.fillRect(r, gradient);
    mask.end();

    // Maps y to r.height() - y, so row 100 stays in place and row 70 lands at 130.
    painter->scale(1, -1);
    painter->translate(0, -r.height());
    painter->drawPixmap(r, pixmap, QRectF(pixmap.rect()));
    painter->restore();
}
