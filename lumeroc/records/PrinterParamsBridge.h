#pragma once

#include "CorvexCxf3.h"
#include "PrinterRecordsFwd.h"

#include <QMap>
#include <QString>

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

    // Parameter objects made for a purpose. Each one is the caller's (KvProfilePrinterParamsRelease);
    // null, with a log line, on failure, and then nothing is left behind.
    static KvProfileParamsRef createPrinterParams(const ProfileSettingsInfo& settings);
    static KvProfileParamsRef createLightingParams(const LightingInfo& lighting);
    static KvProfileParamsRef createPrinterParams(const ProfileSettingsInfo& settings, const LightingInfo& lighting);
    // The default settings of a chart colour space (its ink limit) with its extra inks (may be null).
    static KvProfileParamsRef createPrinterParamsForChart(int chartColorSpace, const PlusNColorInfo* extraInks);
    // Settings and lighting, with the chart's settings, then attributes, then the lighting's attributes as
    // custom attributes (later ones replace earlier of the same name), the CxF-data switch and the
    // chart's extra ink names.
    static KvProfileParamsRef createPrinterParamsWithAttributes(const ProfileSettingsInfo& settings,
                                                                const LightingInfo& lighting,
                                                                const TestChartInfo& chart,
                                                                const QMap<QString, QString>& attributes = {});
    // The same with the OBC data: the grey patches (target, M2 and M0 each), and, when every chart patch
    // holds M0 and M2, the chart's M0 and M2 measurements and the OBC record's attributes.
    static KvProfileParamsRef createPrinterProfileParams(const ProfileSettingsInfo& settings,
                                                         const LightingInfo& lighting, const TestChartInfo& chart,
                                                         const OBCInfo& obc,
                                                         const QMap<QString, QString>& attributes = {});
    // The chart's extra ink names (one per extra ink of its colour space; none for RGB and CMYK).
    static bool setExtraColorNames(KvProfileParamsRef params, const TestChartInfo& chart);

    // Read-back of a parameter object that the engine read from a document or a profile. Everything is
    // read first; the settings (or the lighting) change only when every read succeeded, else false, an
    // info line, and the record as it was. Without a black generation the black settings keep their
    // defaults; a black curve of fewer than two points is refused.
    static bool populatePrinterProfileSettingsWithProfileParams(KvProfileParamsRef params,
                                                               ProfileSettingsInfo& settings, bool withWhitePoint);
    // Without a viewing illuminant the lighting stays as it was and the result is true.
    static bool populateLightingWithProfileParams(KvProfileParamsRef params, LightingInfo& lighting);

    // Releases the first count engine colours of an array the engine handed out and frees the array
    // (count 0 frees only the array, when its colours went elsewhere); null does nothing.
    static void releaseColorArray(KvColorRef* colors, int count);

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
    // Back: 2 gives 0, 5 gives 1, 3 gives 2, 4 gives 3, any other -1.
    static int fromEngineChromaticAdaptation(int code);
};
