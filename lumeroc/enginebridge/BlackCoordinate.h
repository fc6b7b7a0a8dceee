#pragma once

#include <QList>
#include <QPointF>

// One point of a black-generation (or extra-ink) curve: x the K (ink) value, y the L (tone) value, both
// in percent. A curve is a QList<BlackCoordinate> ordered by rising y. It lives with the engine bridge
// because the bridge hands curves to the engine and takes the engine's preset curves.
using BlackCoordinate = QPointF;
