#pragma once

#include <QString>

// Translations between the program's codes and the colour engine's.
namespace KvCT {
namespace EngineCodes {

// The engine's name of an illuminant code (1-4 "D50" "D55" "D65" "D75", 6 "Tungsten", 7 "A", 9 "E", 10-18
// "F1".."F12" without F4-F6); empty for a code without a name.
QString illuminantName(int illuminant);
// Chromatic adaptation choice of the settings and pages (0 "Bradford (default)", 1 CIECAT02, 2 Sharp,
// 3 CMCCAT2000) to the engine's code (KV_CAT_BRADFORD 2, KV_CAT_CAT02 5, KV_CAT_SHARP 3,
// KV_CAT_CMCCAT2000 4, the table of Corvex.h); -1 for any other choice, which the engine refuses.
int chromaticAdaptation(int choice);
// Engine colour-space code (5, 9, 13-16) to the chart colour space (0 RGB, 1 CMYK, 2-5 CMYK+1..4);
// -1 for any other code.
int engineCodeToColorSpace(int code);
// Chart colour space to the engine's colour-space code; 29 for an unknown one.
int colorSpaceToEngineCode(int chartColorSpace);

} // namespace EngineCodes
} // namespace KvCT
