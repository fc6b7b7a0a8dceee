#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// How often the ambient light is checked once a display profile was made (1 five, 2 ten, 3 thirty,
// 4 sixty minutes). Only 2 to 4 are offered; a stored value outside the list falls back on the
// caller's default.
enum AmbientMonitorIntervals : int { k5Minutes = 1, k10Minutes = 2, k30Minutes = 3, k60Minutes = 4 };
Q_DECLARE_METATYPE(AmbientMonitorIntervals)

// The offered intervals with their labels (filled on the first call, which also registers the
// meta type; later calls return a copy of the same list).
QMap<int, QString> ambientMonitorIntervals();
// The monitoring modes with their labels: 0 "Off", 1 "On (automatic)", 2 "On (user notify)".
QMap<int, QString> ambientMonitorModes();
