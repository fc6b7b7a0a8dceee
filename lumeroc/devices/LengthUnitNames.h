#pragma once

#include <QMap>
#include <QString>

// Names of the chart length units (0 inches "in", 2 millimetres "mm"), translated in the context "QObject".
QMap<int, QString> lengthUnitNames();
// The program's unit code of a chart-generator unit code: 0 -> 0, 1 -> 1, else -1.
int lengthUnitFromEngine(int engineCode);
// The stored names of the paper orientations (0 "Portrait", 1 "Landscape"), fixed before any
// translation is loaded, so stored charts carry the same text in every language.
extern const QMap<int, QString> paperOrientationNames;
