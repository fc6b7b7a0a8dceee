#pragma once

#include "EngineCodes.h"
#include "WorkflowTypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The chart colour spaces of the printer workflows, the image formats a chart page is saved in and the
// spot-colour correction patch counts.

// Colour space -> name ("Please select...", "RGB", "CMYK", "CMYK + 1" .. "CMYK + 4"), untranslated
// except for "Please select...", which is translated when shown.
const QMap<int, QString>& chartColorSpaceNames();
// The colour engine's code of a chart colour space and back: the one translation, in the colour tools.
using KvCT::EngineCodes::colorSpaceToEngineCode;
using KvCT::EngineCodes::engineCodeToColorSpace;
// Ink channels of a chart colour space; 0 for none and unknown values.
int colorSpaceChannelCount(TestChartColorSpace colorSpace);
// Colour space -> printer name ("RGB Printer", ...), translated on first use and kept.
QMap<int, QString> printerColorSpaceNames();

enum SaveAsFormat : int { SaveAsTiff = 0, SaveAsPdf = 1, SaveAsEps = 2 };
// Format -> file filter, translated on first use and kept.
QMap<int, QString> saveAsFilterNames();
// Format -> file name extension.
const QMap<int, QString>& saveAsExtensions();
// The engine's image-format code of a format; -1 for every other value.
int saveFormatToEngineCode(int format);
// The filters a "save as image" dialog offers for a colour space: TIFF, PDF and EPS for RGB and CMYK,
// only EPS otherwise.
QStringList saveAsFilters(TestChartColorSpace colorSpace);

// Spot-colour correction patch count index -> name: "None", "5 Patches", "17 Patches", "25 Patches".
const QMap<int, QString>& colorCorrectionPatchCountNames();
