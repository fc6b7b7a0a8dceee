#pragma once

#include <QMap>
#include <QString>

// Control-wedge kinds: -1 none, 0 to 14 the kinds the printer quality check knows (6 and 7 have no
// display name).
using ControlWedgeType = int;

// Code -> translated display name (13 entries: 0-5, 8-14), filled on first use.
QMap<int, QString> controlWedgeNames();
// The G7 grey-balance and contrast patches of the reference charts: key "C,M,Y,K" with two
// decimals each, value "<name>,<G7 type>".
QMap<QString, QString> g7PatchLabels54();
QMap<QString, QString> g7PatchLabels300();
QMap<QString, QString> g7PatchLabels1617();
QMap<QString, QString> g7PatchLabels1650();
// The key of a patch's device values in the G7 tables.
QString g7PatchKey(double c, double m, double y, double k);
// Puts the display names into the printer-QA record's table, so that workflow documents store the
// wedge kind by name (and read it back). Called once at start by the main window.
void registerControlWedgeNames();
