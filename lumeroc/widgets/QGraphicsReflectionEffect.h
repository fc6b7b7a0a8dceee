#pragma once

#include <QGraphicsEffect>

// Draws its source unchanged and, in a band of the source's height below it, a faint mirror image
// of the source's lower part that fades out downwards.
class QGraphicsReflectionEffect : public QGraphicsEffect
{
public:
    explicit QGraphicsReflectionEffect(QObject* parent = nullptr);
    ~QGraphicsReflectionEffect() override;

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;
};
