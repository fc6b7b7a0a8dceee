/*
 * Signals the patch of a pressed colour sample, then lets the scene handle the press as usual.
 */
#include "ColorChart.h"

#include "ColorSample.h"

#include <QGraphicsSceneMouseEvent>

ColorChart::ColorChart(QObject* parent) : QGraphicsScene(parent) {}
ColorChart::~ColorChart() = default;

void ColorChart::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (auto* sample = dynamic_cast<ColorSample*>(itemAt(event->scenePos(), QTransform()))) {
        // Receivers get a changeable reference, so they are given a copy.
        KvCT::Patch copy(sample->patch());
        emit sgShowPatch(copy);
    }
    QGraphicsScene::mousePressEvent(event);
}
