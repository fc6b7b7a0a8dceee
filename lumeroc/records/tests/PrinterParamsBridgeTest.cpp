// The printer-profile parameter object filled from the settings and the lighting, read back through the
// engine's own getters.
#include "PrinterParamsBridge.h"

#include "CorvexPrinter.h"
#include "LightingInfo.h"
#include "ProfileSettingsInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Params {
    KvProfileParamsRef ref;
    Params() : ref(KvProfilePrinterParamsCreate(nullptr)) {}
    ~Params() { KvProfilePrinterParamsRelease(ref); }
};

ProfileSettingsInfo settingsFor(int colorSpace)
{
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(colorSpace);
    return settings;
}

} // namespace

// Default CMYK settings: version 4, ink limit 300, the default black curve, look values, bit depth, both
// table sizes at the engine's code 2, no extra inks; an ink limit of 299.9 reaches the engine as 299 and
// an ICC version 3 as version code 0.
TEST(PrinterParamsBridge, SettingsReachTheParameters)
{
    struct Case {
        const char* what;
        double inkLimit;
        int iccVersion;
        int engineInk;
        int engineVersion;
    };
    const Case cases[] = {
        {"defaults", 300.0, 4, 300, 4},
        {"fractional limit", 299.9, 2, 299, 2},
        {"unknown version", 300.0, 3, 300, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ProfileSettingsInfo settings = settingsFor(1);
        settings.setInkLimit(k.inkLimit);
        settings.setIccVersion(k.iccVersion);
        Params params;
        ASSERT_TRUE(PrinterParamsBridge::setPrinterProfileParams(params.ref, settings));
        int status = CX_SUCCESS;
        EXPECT_EQ(k.engineVersion, KvProfilePrinterParamsGetProfileVersion(params.ref, &status));
        KvInkLimitRef limit = KvProfilePrinterParamsInkLimitCopy(params.ref, &status);
        EXPECT_EQ(k.engineInk, int(KvInkLimitGetInkValue(limit, &status)));
        KvInkLimitRelease(limit);
        EXPECT_EQ(int(KV_CS_CMYK), KvProfilePrinterParamsGetColorSpace(params.ref, &status));
        EXPECT_EQ(50.0, KvProfilePrinterParamsGetSaturation(params.ref, &status));
        EXPECT_EQ(50.0, KvProfilePrinterParamsGetSmoothness(params.ref, &status));
        EXPECT_EQ(50.0, KvProfilePrinterParamsGetContrast(params.ref, &status));
        EXPECT_EQ(0.0, KvProfilePrinterParamsGetNeutralizeGray(params.ref, &status));
        EXPECT_EQ(16, KvProfilePrinterParamsGetTableBitDepth(params.ref, &status));
        EXPECT_EQ(2, KvProfilePrinterParamsGetTableSizeAToBEnum(params.ref, &status));
        EXPECT_EQ(2, KvProfilePrinterParamsGetTableSizeBToAEnum(params.ref, &status));
        EXPECT_EQ(2, KvProfilePrinterParamsGetChromaticAdaptation(params.ref, &status)) << "Bradford";
        EXPECT_EQ(0, KvProfilePrinterParamsHasExtraColorInkGeneration(params.ref, 1, &status));
        KvBlackGenerationRef black = KvProfilePrinterParamsBlackGenerationCopy(params.ref, &status);
        ASSERT_NE(nullptr, black);
        EXPECT_EQ(settings.blackCurve().size(), KvBlackGenerationGetCurveNumberOfPoints(black, &status));
        EXPECT_EQ(4, KvBlackGenerationGetCurveType(black, &status));
        EXPECT_EQ(1, KvBlackGenerationGetIsIntelligentBlackEnabled(black, &status));
        KvBlackGenerationRelease(black);
        EXPECT_EQ(CX_SUCCESS, status);
    }
}

// CMYK+2 gets two ink generations with the curves of their kinds (a kind outside 0-4 the curve of kind 2)
// and the two names; a black type outside 0-2 fails the fill.
TEST(PrinterParamsBridge, ExtraInksAndRefusedBlack)
{
    ProfileSettingsInfo settings = settingsFor(3);
    PlusNColorInfo inks;
    PlusNColor orange = inks.color(1), green = inks.color(2);
    orange.name = QStringLiteral("Orange");
    orange.curveKind = 0;
    orange.neutralAmount = 20;
    green.name = QStringLiteral("Green");
    green.curveKind = 7;
    inks.setColor(1, orange);
    inks.setColor(2, green);
    settings.setPlusNColorInfoCopy(&inks);
    Params params;
    ASSERT_TRUE(PrinterParamsBridge::setPrinterProfileParams(params.ref, settings));
    int status = CX_SUCCESS;
    EXPECT_EQ(int(KV_CS_CMYK2), KvProfilePrinterParamsGetColorSpace(params.ref, &status));
    struct Ink {
        int index;
        int points;
        double neutral;
        int kind;
    };
    for (const Ink& ink : {Ink{1, 4, 20.0, 0}, Ink{2, 3, 50.0, 2}}) {
        SCOPED_TRACE(ink.index);
        KvInkGenerationRef generation = KvProfilePrinterParamsExtraColorInkGenerationCopy(params.ref, ink.index, &status);
        ASSERT_NE(nullptr, generation);
        const int count = KvInkGenerationGetCurveNumberOfPoints(generation, &status);
        ASSERT_EQ(ink.points, count);
        double fractions[4] = {}, percentages[4] = {};
        KvInkGenerationGetCurvePoints(generation, fractions, percentages, count, &status);
        EXPECT_EQ(ink.kind, PrinterParamsBridge::extraInkCurveKind(fractions, percentages, count));
        EXPECT_EQ(ink.neutral, KvInkGenerationGetNeutralAmount(generation, &status));
        KvInkGenerationRelease(generation);
    }
    EXPECT_EQ(0, KvProfilePrinterParamsHasExtraColorInkGeneration(params.ref, 3, &status));
    KvUniStringRef* names = nullptr;
    int count = 0;
    KvProfileParamsGetExtraColorNames(params.ref, &names, &count, &status);
    ASSERT_EQ(2, count);
    KvCxf3StringArrayRelease(names, count);

    ProfileSettingsInfo badBlack = settingsFor(1);
    badBlack.setBlackType(3);
    Params refused;
    EXPECT_FALSE(PrinterParamsBridge::setPrinterProfileParams(refused.ref, badBlack));
    int blackStatus = CX_SUCCESS;
    EXPECT_EQ(nullptr, PrinterParamsBridge::createBlackGen(badBlack, blackStatus));
    EXPECT_NE(CX_SUCCESS, blackStatus);
    EXPECT_FALSE(PrinterParamsBridge::setPrinterProfileParams(nullptr, settingsFor(1)));
}

// Each row of the curve table is recognised; other shapes are not.
TEST(PrinterParamsBridge, ExtraInkCurveKinds)
{
    struct Case {
        int count;
        double percentages[5];
        double fractions[5];
        int kind;
    };
    const Case cases[] = {
        {4, {0, 24, 64, 100}, {0, 0, 1, 1}, 0},
        {4, {0, 11, 56, 100}, {0, 0, 1, 1}, 1},
        {3, {0, 56, 100}, {0, 1, 1}, 2},
        {3, {0, 56, 100}, {0.5, 1, 1}, 3},
        {2, {0, 100}, {1, 1}, 4},
        {4, {0, 50, 75, 100}, {0, 0, 1, 1}, -1},
        {3, {0, 56, 100}, {0.2, 1, 1}, -1},
        {2, {0, 90}, {1, 1}, -1},
        {1, {0}, {1}, -1},
        {5, {0, 10, 20, 30, 100}, {0, 0, 0, 1, 1}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.count << " points, kind " << k.kind);
        EXPECT_EQ(k.kind, PrinterParamsBridge::extraInkCurveKind(k.fractions, k.percentages, k.count));
    }
}

// The viewing illuminant: a standard one, a daylight temperature and a named spectrum reach the
// parameters (the engine keeps the illuminant's spectrum); an illuminant of no kind is refused.
TEST(PrinterParamsBridge, ViewingIlluminant)
{
    const LightingInfo d50;
    EXPECT_EQ(int(KV_ILLUMINANT_D50), d50.standardIlluminant());
    const LightingInfo daylight = ViewingIlluminant(6500.0);
    LightingInfo booth = ViewingIlluminant(ViewingIlluminant(int(KV_ILLUMINANT_A)).spectrum());
    booth.setName(QStringLiteral("Booth"));
    const LightingInfo* const lightings[] = {&d50, &daylight, &booth};
    for (const LightingInfo* lighting : lightings) {
        Params params;
        ASSERT_TRUE(PrinterParamsBridge::setViewingIlluminant(params.ref, *lighting));
        int status = CX_SUCCESS;
        KvColorRef spectrum = KvProfileParamsGetViewIlluminantSpectrum(params.ref, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_NE(nullptr, spectrum);
        KvColorRelease(spectrum);
    }
    Params params;
    EXPECT_FALSE(PrinterParamsBridge::setViewingIlluminant(params.ref, LightingInfo(ViewingIlluminant())));
}
