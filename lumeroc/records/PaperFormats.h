#pragma once

#include <QMap>
#include <QString>

// Paper formats and orientations of test charts, and the dimension units their sizes are shown in.

enum PaperOrientation : int { PaperPortrait = 0, PaperLandscape = 1 };
enum DimensionUnit : int { DimensionInches = 0, DimensionMillimetres = 2 };

// Code -> name with the sheet size: the millimetre list when metric, else the inch list. Built anew on
// every call in the installed language. Codes 11, 12, 14 and 19 have no name.
QMap<int, QString> paperFormatNames(bool metric);
// 0 "Portrait", 1 "Landscape" (untranslated).
const QMap<int, QString>& paperOrientationNames();
// 0 "in", 2 "mm" (translated on first use and kept).
QMap<int, QString> dimensionUnitNames();
// The chart generator's paper code: the code itself for 0-19, -1 otherwise.
int paperFormatToEngineCode(int code);
// True for the formats whose charts for the hand-held instruments are laid out in landscape.
bool paperFormatPrefersLandscape(int code);
