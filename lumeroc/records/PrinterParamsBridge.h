#pragma once

#include "CorvexCxf3.h"

class LightingInfo;
class ProfileSettingsInfo;

// Fills the colour engine's printer-profile parameter object from the program's records: the printer
// profile settings (version, ink limit, black and extra-ink generation, look, tables, chromatic
// adaptation, custom attributes, the CxF-data switch) and the viewing illuminant. The parameter object
// stays the caller's on every path; what is made here is released here. Failures give false (or -1)
// and an error line in the main log; nothing throws.
class PrinterParamsBridge
{
public:
    PrinterParamsBridge() = delete;

    static bool setPrinterProfileParams(KvProfileParamsRef params, const ProfileSettingsInfo& settings);
    static bool setViewingIlluminant(KvProfileParamsRef params, const LightingInfo& lighting);

    // The settings' black generation (KvBlackGenerationRelease); null, with CX_BAD_PARAMETER, for a black
    // type outside 0-2. An empty curve reaches the engine as count -1.
    static KvBlackGenerationRef createBlackGen(const ProfileSettingsInfo& settings, int& status);
    // One ink generation per extra ink of a CMYK+N engine colour space (13-16): the number set, or -1 for
    // another colour space or a refused ink.
    static int setExtraColorInkGeneration(int engineColorSpace, KvProfileParamsRef params,
                                          const ProfileSettingsInfo& settings);
    // The curve kind (0-4) whose points these are; -1 for none.
    static int extraInkCurveKind(const double* fractions, const double* percentages, int count);
    // The engine's profile-version code of an ICC version setting: 2 and 4 keep theirs, others 0.
    static int profileVersionCode(int iccVersion);
    // The engine's chromatic-adaptation code of a settings choice (0 Bradford 2, 1 CIECAT02 5, 2 Sharp 3,
    // 3 CMCCAT2000 4); -1 for another choice.
    static int engineChromaticAdaptation(int choice);
};
