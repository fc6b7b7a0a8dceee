#pragma once

#include "Patch.h"

#include <QGraphicsScene>

// A scene of colour samples that reports the sample pressed.
class ColorChart : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ColorChart(QObject* parent);
    ~ColorChart() override;

signals:
    void sgShowPatch(KvCT::Patch& patch);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
