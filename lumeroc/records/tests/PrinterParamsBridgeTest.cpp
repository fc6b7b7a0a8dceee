// The printer-profile parameter object filled from the settings and the lighting, read back through the
// engine's own getters; the objects made for a purpose, and the settings and lighting read back from
// them.
#include "PrinterParamsBridge.h"

#include "CorvexPrinter.h"
#include "CorvexViewing.h"
#include "CmykColorValue.h"
#include "CorvexSDKWrapper.h"
#include "CorvexUtilities.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "LightingInfo.h"
#include "ProfileSettingsInfo.h"
#include "ProfileSettingsText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A parameter object released when the test leaves its scope (a new empty one by default).
struct PrinterParams {
    // This can be null: createPrinterProfileParams returns null when it refuses, and ObcParameters
    // wraps that result as it comes, so a test looks at ref before using it.
    KvProfileParamsRef ref;
    // Takes ownership of the handle passed in. The default argument is evaluated anew at each
    // construction, so two default-made objects never share one parameter object.
    explicit PrinterParams(KvProfileParamsRef params = KvProfilePrinterParamsCreate(nullptr)) : ref(params) {}
    ~PrinterParams() { KvProfilePrinterParamsRelease(ref); }
    // A copy would hold the same handle, and both destructors would release it.
    PrinterParams(const PrinterParams&) = delete;
    PrinterParams& operator=(const PrinterParams&) = delete;
};

// The code is the settings' own numbering, not the engine's KV_CS_ value: in these tests 0 is RGB,
// 1 is CMYK and 3 is CMYK+2. A change of colour space resets the ink limit, so callers that want a
// limit of their own set it on the result.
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
    // The fractional limit tells cutting off from rounding, because a rounded 299.9 would come
    // back as 300. Version 3 stands for a version without an engine code, while 4 and 2 pass
    // through unchanged.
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
        PrinterParams params;
        ASSERT_TRUE(PrinterParamsBridge::setPrinterProfileParams(params.ref, settings));
        // One status runs through all the getters below and is looked at once, after the last of
        // them.
        int status = CX_SUCCESS;
        EXPECT_EQ(k.engineVersion, KvProfilePrinterParamsGetProfileVersion(params.ref, &status));
        // The copy belongs to the test, so it is released here and not by the PrinterParams
        // destructor. The same goes for the black generation below.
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
        // Extra inks are counted from 1, so index 1 asks for the first one.
        EXPECT_EQ(0, KvProfilePrinterParamsHasExtraColorInkGeneration(params.ref, 1, &status));
        KvBlackGenerationRef black = KvProfilePrinterParamsBlackGenerationCopy(params.ref, &status);
        // This has to stop the test, since the calls below read from the handle. The wrapper still
        // releases the parameters on the way out.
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
    // These are copies of the entries in inks. Changing them has no effect on the record until
    // setColor writes them back under the same number, counted from 1.
    PlusNColor orange = inks.color(1), green = inks.color(2);
    orange.name = QStringLiteral("Orange");
    orange.curveKind = 0;
    orange.neutralAmount = 20;
    green.name = QStringLiteral("Green");
    // A kind without a curve of its own. The neutral amount is left alone, so the second ink is
    // expected with the default of 50.
    green.curveKind = 7;
    inks.setColor(1, orange);
    inks.setColor(2, green);
    settings.setPlusNColorInfoCopy(&inks);
    PrinterParams params;
    ASSERT_TRUE(PrinterParamsBridge::setPrinterProfileParams(params.ref, settings));
    int status = CX_SUCCESS;
    EXPECT_EQ(int(KV_CS_CMYK2), KvProfilePrinterParamsGetColorSpace(params.ref, &status));
    struct Ink {
        int index;
        int points;
        double neutral;
        int kind;
    };
    // Orange keeps kind 0, whose curve has 4 points, and its neutral amount of 20. Green asked for
    // kind 7 and gets the curve of kind 2 with 3 points, so the kind read back is 2 and not 7.
    for (const Ink& ink : {Ink{1, 4, 20.0, 0}, Ink{2, 3, 50.0, 2}}) {
        SCOPED_TRACE(ink.index);
        KvInkGenerationRef generation = KvProfilePrinterParamsExtraColorInkGenerationCopy(params.ref, ink.index, &status);
        ASSERT_NE(nullptr, generation);
        const int count = KvInkGenerationGetCurveNumberOfPoints(generation, &status);
        // Stops before the points are fetched: the two arrays below hold four entries, which is
        // the length of the longest curves in the table (kinds 0 and 1), and the engine writes
        // count entries into each.
        ASSERT_EQ(ink.points, count);
        double fractions[4] = {}, percentages[4] = {};
        KvInkGenerationGetCurvePoints(generation, fractions, percentages, count, &status);
        // The kind is worked out from the shape of the curve the engine hands back, so this checks
        // the points themselves and extraInkCurveKind together.
        EXPECT_EQ(ink.kind, PrinterParamsBridge::extraInkCurveKind(fractions, percentages, count));
        EXPECT_EQ(ink.neutral, KvInkGenerationGetNeutralAmount(generation, &status));
        KvInkGenerationRelease(generation);
    }
    // Two inks were set, so there must be no third.
    EXPECT_EQ(0, KvProfilePrinterParamsHasExtraColorInkGeneration(params.ref, 3, &status));
    KvUniStringRef* names = nullptr;
    int count = 0;
    // The engine allocates the array and its strings. The test owns both afterwards and gives them
    // back together with their count.
    KvProfileParamsGetExtraColorNames(params.ref, &names, &count, &status);
    ASSERT_EQ(2, count);
    KvCxf3StringArrayRelease(names, count);

    ProfileSettingsInfo badBlack = settingsFor(1);
    // The first value past the accepted range of 0 to 2. The rest of the settings are the CMYK
    // defaults, so the refusal comes from the black type alone.
    badBlack.setBlackType(3);
    PrinterParams refused;
    EXPECT_FALSE(PrinterParamsBridge::setPrinterProfileParams(refused.ref, badBlack));
    // createBlackGen reports through this reference as well as by its null result. It starts as
    // success, so the check below proves that the call changed it.
    int blackStatus = CX_SUCCESS;
    EXPECT_EQ(nullptr, PrinterParamsBridge::createBlackGen(badBlack, blackStatus));
    EXPECT_NE(CX_SUCCESS, blackStatus);
    // A null parameter object is refused too, even with settings that are otherwise accepted.
    EXPECT_FALSE(PrinterParamsBridge::setPrinterProfileParams(nullptr, settingsFor(1)));
}

// Each row of the curve table is recognised; other shapes are not.
TEST(PrinterParamsBridge, ExtraInkCurveKinds)
{
    // The rows list percentages before fractions, whereas extraInkCurveKind takes the fractions
    // first. Entries past count are zero and not part of the curve.
    struct Case {
        int count;
        double percentages[5];
        double fractions[5];
        int kind;
    };
    // Kinds 0 and 1 share their fractions and differ in the inner percentages, 24 and 64 against
    // 11 and 56. Kinds 2 and 3 share their percentages and differ in the first fraction, 0 against
    // 0.5. The rows of kind -1 break one thing each: an inner percentage, the first fraction
    // (0.2), the end at 100 %, or the number of points.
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
    // The type of the argument picks the kind of illuminant: a double is a temperature in kelvin,
    // an int is the code of a standard illuminant. Written as 6500 without the decimal point, this
    // would ask for a standard code.
    const LightingInfo daylight6500 = ViewingIlluminant(6500.0);
    // Taking the spectrum out of illuminant A and building a new illuminant from it gives one of
    // the measured kind, which no longer carries the standard code.
    LightingInfo booth = ViewingIlluminant(ViewingIlluminant(int(KV_ILLUMINANT_A)).spectrum());
    booth.setName(QStringLiteral("Booth"));
    const LightingInfo* const lightings[] = {&d50, &daylight6500, &booth};
    for (const LightingInfo* lighting : lightings) {
        PrinterParams params;
        ASSERT_TRUE(PrinterParamsBridge::setViewingIlluminant(params.ref, *lighting));
        int status = CX_SUCCESS;
        // The getter hands out a colour that the test must release. Reading a spectrum for all
        // three lightings shows that the code and the temperature were turned into one.
        KvColorRef spectrum = KvProfileParamsGetViewIlluminantSpectrum(params.ref, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_NE(nullptr, spectrum);
        KvColorRelease(spectrum);
    }
    PrinterParams params;
    // A default ViewingIlluminant has no kind, unlike a default LightingInfo, which is D50 as
    // checked at the top of this test.
    EXPECT_FALSE(PrinterParamsBridge::setViewingIlluminant(params.ref, LightingInfo(ViewingIlluminant())));
}

namespace {

using lumeroc::test::settingsText;

// The two inks differ on purpose, in curve kind (0 and 3) and in neutral amount (20 and the
// default), so that a mix-up of the ink numbers shows in the tests that read them back.
PlusNColorInfo twoInks()
{
    PlusNColorInfo inks;
    PlusNColor orange = inks.color(1), green = inks.color(2);
    orange.curveKind = 0;
    orange.neutralAmount = 20;
    orange.hueLikeness = 70;
    orange.preserveGamut = false;
    green.curveKind = 3;
    inks.setColor(1, orange);
    inks.setColor(2, green);
    return inks;
}

} // namespace

// Settings through a parameter object and back give the same settings: every value the object carries,
// and the table type, perceptual type and white point through its custom attributes.
TEST(PrinterParamsBridge, SettingsReadBackEqual)
{
    // Each change is applied to fresh CMYK defaults, so a row names just what it alters.
    struct Case {
        const char* what;
        std::function<void(ProfileSettingsInfo&)> change;
    };
    const PlusNColorInfo inks = twoInks();
    const Case cases[] = {
        {"CMYK defaults", [](ProfileSettingsInfo&) {}},
        {"RGB", [](ProfileSettingsInfo& s) { s.setColorSpace(0); }},
        {"CMYK+2 inks", [&inks](ProfileSettingsInfo& s) {
             s.setPlusNColorInfoCopy(&inks);
             s.setColorSpace(3);
             // This has to follow the colour space: 420 is above the CMYK cap of 400, and the
             // change to CMYK+2 would reset a limit set earlier.
             s.setInkLimit(420);
         }},
        {"black", [](ProfileSettingsInfo& s) {
             s.setBlackCurveType(7);
             s.setBlackStart(12);
             s.setMaximumBlack(85);
             // Built from the values set just above, passed in the order maximum, start and type,
             // so that the curve agrees with the settings that describe it.
             s.setBlackCurve(CorvexSDKWrapper::presetBlackCurve(85, 12, 7));
             s.setBlackWidth(70);
             s.setUseIntelligentBlack(false);
             s.setInkLimit(280);
         }},
        {"maximum black", [](ProfileSettingsInfo& s) { s.setUseMaximumBlack(true); }},
        {"look and tables", [](ProfileSettingsInfo& s) {
             s.setSaturation(80);
             s.setSmoothness(10);
             s.setContrast(65);
             s.setNeutralizeGray(40);
             s.setBitDepth(8);
             // The two directions get different sizes, so swapping them on the way in or out would
             // show.
             s.setAToBTableSize(3);
             s.setBToATableSize(0);
         }},
        {"version 2, CIECAT02", [](ProfileSettingsInfo& s) {
             s.setIccVersion(2);
             s.setChromaticAdaptation(1);
         }},
        {"CMCCAT2000, table types, white point", [](ProfileSettingsInfo& s) {
             s.setChromaticAdaptation(3);
             s.setTableType(1);
             s.setPerceptualType(2);
             s.setProfileWhitePointType(2);
             // All three numbers can be written exactly with four decimals, the form in which the
             // settings write the white point as text, so the comparison needs no tolerance.
             s.setProfileWhitePoint(95.5, 0.25, -2.5);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ProfileSettingsInfo settings = settingsFor(1);
        k.change(settings);
        PrinterParams params(PrinterParamsBridge::createPrinterParams(settings));
        ASSERT_NE(nullptr, params.ref);
        ProfileSettingsInfo back;
        // The target starts from the defaults and not from the changed settings. A value that the
        // read-back skipped would stay at its default and differ from the row's change.
        back.setDefaults(true);
        // The last argument asks for the white point as well; ReadBackEdges covers false.
        ASSERT_TRUE(PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params.ref, back, true));
        EXPECT_EQ(settingsText(settings), settingsText(back));
    }
}

// Read-backs that keep or refuse: an object without ink limit gives 120 %; a black generation without a
// curve point to start from is refused and the settings stay; the white point is kept unless asked for.
TEST(PrinterParamsBridge, ReadBackEdges)
{
    ProfileSettingsInfo before = settingsFor(1);
    // A marker that tells settings left alone from settings put back to their defaults.
    before.setSaturation(77);
    const QString unchanged = settingsText(before);

    PrinterParams bare;
    int status = CX_SUCCESS;
    // The object gets a colour space and nothing else: no ink limit and no black generation.
    KvProfilePrinterParamsSetColorSpace(bare.ref, KV_CS_CMYK, &status);
    ProfileSettingsInfo read = before;
    ASSERT_TRUE(PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(bare.ref, read, true));
    // 120 is also the floor that setInkLimit keeps, so an object without a limit ends at the
    // lowest limit the settings can store.
    EXPECT_EQ(120.0, read.inkLimit());
    EXPECT_EQ(settingsFor(1).blackCurve().size(), read.blackCurve().size()) << "no black generation: the defaults";

    // With -1 the black generation is made without point arrays; with 1 it gets a single point.
    // Neither is a curve to read back.
    for (int count : {-1, 1}) {
        SCOPED_TRACE(count);
        PrinterParams params(PrinterParamsBridge::createPrinterParams(before));
        const double k[] = {0.0}, l[] = {50.0};
        KvBlackGenerationRef black = KvBlackGenerationCreate(0, 1, 50, count > 0 ? k : nullptr,
                                                             count > 0 ? l : nullptr, count, 4, &status);
        // The engine may refuse to make the object at all. That is accepted for the single point
        // but not for -1, where a null handle fails the check.
        if (!black) {
            EXPECT_EQ(1, count) << "the engine keeps no curve of one point";
            continue;
        }
        KvProfilePrinterParamsSetBlackGeneration(params.ref, black, &status);
        // The test gives up its own handle once the parameters have been given the black
        // generation; the read-back below works from the parameters.
        KvBlackGenerationRelease(black);
        ProfileSettingsInfo refused = before;
        EXPECT_FALSE(PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params.ref, refused, true));
        // Comparing the whole text catches a refusal that comes part way, after some values have
        // already been written into the settings.
        EXPECT_EQ(unchanged, settingsText(refused));
    }

    ProfileSettingsInfo withPoint = settingsFor(1);
    withPoint.setProfileWhitePointType(1);
    withPoint.setProfileWhitePoint(96, 1, -3);
    PrinterParams params(PrinterParamsBridge::createPrinterParams(withPoint));
    // The object carries type 1 and L 96, these settings hold type 3 and L 90. With false as the
    // last argument the read succeeds and the settings' own values remain.
    ProfileSettingsInfo kept = before;
    kept.setProfileWhitePointType(3);
    kept.setProfileWhitePoint(90, 2, 2);
    ASSERT_TRUE(PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params.ref, kept, false));
    EXPECT_EQ(3, kept.profileWhitePointType());
    EXPECT_EQ(90.0, kept.profileWhitePointL());
}

// The chart's default parameters take the ink limit of its colour space and its extra inks.
TEST(PrinterParamsBridge, ChartParameters)
{
    const PlusNColorInfo inks = twoInks();
    struct Case {
        int space;
        const PlusNColorInfo* inks;
        int ink;
        int extraInks;
    };
    // The expected limits are 100 for each channel: 4 for CMYK, 3 for RGB and 6 for CMYK+2.
    for (const Case& k : {Case{1, nullptr, 400, 0}, Case{0, nullptr, 300, 0}, Case{3, &inks, 600, 2}}) {
        SCOPED_TRACE(k.space);
        PrinterParams params(PrinterParamsBridge::createPrinterParamsForChart(k.space, k.inks));
        ASSERT_NE(nullptr, params.ref);
        int status = CX_SUCCESS;
        KvInkLimitRef limit = KvProfilePrinterParamsInkLimitCopy(params.ref, &status);
        EXPECT_EQ(k.ink, int(KvInkLimitGetInkValue(limit, &status)));
        KvInkLimitRelease(limit);
        // Ink 2 is the last one in twoInks, so finding it shows that the fill did not stop after
        // the first. Without extra inks the same question must give no.
        EXPECT_EQ(k.extraInks != 0, KvProfilePrinterParamsHasExtraColorInkGeneration(params.ref, 2, &status) != 0);
        if (k.inks) {
            // No defaults are set here, so the values below come from the object. An ink without a
            // record has a neutral amount of 50, not 20.
            ProfileSettingsInfo back;
            ASSERT_TRUE(PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params.ref, back, true));
            EXPECT_EQ(20.0, back.plusNColorNeutralAmount(1));
            EXPECT_EQ(3, back.plusNColorCurveKind(2));
        }
    }
}

// The viewing illuminant comes back as it went in: standard by code, daylight by temperature, a spectrum
// with its name; a blackbody is refused and the lighting stays; without one the lighting stays.
TEST(PrinterParamsBridge, LightingReadBack)
{
    // The spectrum is that of F11, but the lighting must come back as a named measurement and not
    // be recognised as the standard illuminant.
    LightingInfo booth = ViewingIlluminant(ViewingIlluminant(int(KV_ILLUMINANT_F11)).spectrum());
    booth.setName(QStringLiteral("Booth"));
    const LightingInfo lightings[] = {LightingInfo(), ViewingIlluminant(int(KV_ILLUMINANT_D65)),
                                      ViewingIlluminant(int(KV_ILLUMINANT_F2)), ViewingIlluminant(5500.0), booth};
    for (const LightingInfo& lighting : lightings) {
        SCOPED_TRACE(lighting.name().toStdString());
        PrinterParams params(PrinterParamsBridge::createLightingParams(lighting));
        ASSERT_NE(nullptr, params.ref);
        // Starts as illuminant A, which is none of the lightings tried, so a read that changed
        // nothing would fail the checks.
        LightingInfo back = ViewingIlluminant(int(KV_ILLUMINANT_A));
        ASSERT_TRUE(PrinterParamsBridge::populateLightingWithProfileParams(params.ref, back));
        EXPECT_EQ(lighting.kind(), back.kind());
        EXPECT_EQ(lighting.standardIlluminant(), back.standardIlluminant());
        EXPECT_EQ(lighting.temperature(), back.temperature());
        EXPECT_EQ(lighting.name(), back.name());
        const QVector<double> in = lighting.spectrum().coordinates(), out = back.spectrum().coordinates();
        // The loop below indexes both lists, so different lengths must end the test here.
        ASSERT_EQ(in.size(), out.size());
        // Each spectrum is divided by its own band 17, so the shapes are compared and a common
        // scale factor between them does not count.
        for (int i = 0; i < in.size(); ++i)
            EXPECT_NEAR(in[i] / in[17], out[i] / out[17], 1e-6) << "band " << i;
    }

    int status = CX_SUCCESS;
    KvIlluminantRef planck = KvIlluminantCreateForBlackbody(3000, &status);
    KvViewingEnvironmentRef environment = KvViewingEnvironmentCreateWithIlluminant(planck, &status);
    PrinterParams params;
    KvProfilePrinterParamsSetViewIlluminant(params.ref, environment, &status);
    KvViewingEnvironmentRelease(environment);
    KvIlluminantRelease(planck);
    // Makes sure that the blackbody really was set, so that the failure expected below comes from
    // reading it back.
    ASSERT_EQ(CX_SUCCESS, status);
    const LightingInfo sixtyFive = ViewingIlluminant(6500.0);
    LightingInfo kept = sixtyFive;
    EXPECT_FALSE(PrinterParamsBridge::populateLightingWithProfileParams(params.ref, kept));
    EXPECT_EQ(6500.0, kept.temperature());
    // An object without an illuminant counts as success, unlike the blackbody, which is an
    // illuminant the lighting cannot hold. The lighting is unchanged in both cases.
    PrinterParams none;
    EXPECT_TRUE(PrinterParamsBridge::populateLightingWithProfileParams(none.ref, kept));
    EXPECT_EQ(6500.0, kept.temperature());
}

namespace {

// A CMYK patch measured under the given conditions (flat spectra, 0.05 apart by condition).
KvCT::Patch measuredCyanPatch(double cyan, const QList<int>& conditions)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(QVector<double>{cyan, 0, 0, 0}));
    // The condition number is the one after the M, so 0 is M0 and 2 is M2. A patch with cyan 80
    // gets 0.5 - 0.2 = 0.3 in all 36 bands under M0, and 0.5 + 0.1 - 0.2 = 0.4 under M2.
    for (int condition : conditions)
        patch.addMeasuredColor(condition,
                               new KvCT::SpectralColorValue(QVector<double>(36, 0.5 + 0.05 * condition - cyan / 400), 1));
    return patch;
}

} // namespace

// The OBC data in the profile parameters: grey patches always (none for an empty list); the chart's M0 and
// M2 spectra and the OBC attributes only when every chart patch holds both; a grey patch without M2 fails
// the whole object.
TEST(PrinterParamsBridge, ObcParameters)
{
    // made says whether a parameter object comes back at all, attached whether it holds OBC data.
    // The third row has the first without the second.
    struct Case {
        const char* what;
        int grays;
        bool grayM2;
        bool lastChartM2;
        bool made;
        bool attached;
    };
    const Case cases[] = {
        {"grey chart and measured chart", 4, true, true, true, true},
        {"no grey patches", 0, true, true, true, true},
        {"last chart patch without M2", 4, true, false, true, false},
        {"grey patch without M2", 4, false, true, false, false},
    };
    const ProfileSettingsInfo settings = settingsFor(1);
    const LightingInfo lighting;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        PatchList_t patches;
        // Five patches with cyan from 0 to 80. Only the last one can lack M2, so the check has to
        // go through the whole chart to notice it.
        for (int i = 0; i < 5; ++i)
            patches << measuredCyanPatch(20.0 * i, i == 4 && !k.lastChartM2 ? QList<int>{0} : QList<int>{0, 2});
        chart.setPatches(patches, QStringLiteral("Core"));
        OBCInfo obc;
        PatchList_t grays;
        for (int i = 0; i < k.grays; ++i)
            grays << measuredCyanPatch(0, k.grayM2 ? QList<int>{0, 2} : QList<int>{0});
        obc.setPatches(grays);
        obc.setTitle(QStringLiteral("Matte"));
        PrinterParams params(PrinterParamsBridge::createPrinterProfileParams(settings, lighting, chart, obc,
                                                                           {{QStringLiteral("Workflow"), QStringLiteral("7")}}));
        ASSERT_EQ(k.made, params.ref != nullptr);
        // The refusal was the expected result of this row, and there is nothing to read.
        if (!params.ref)
            continue;
        int status = CX_SUCCESS;
        // The getter's result is owned by the test, so it gets a wrapper of its own. It is null
        // when no OBC data was attached.
        PrinterParams attached(KvProfilePrinterParamsGetOBCParams(params.ref, &status));
        EXPECT_EQ(k.attached, attached.ref != nullptr);
        KvNameValueMapRef map = KvProfilePrinterParamsGetCustomAttributes(params.ref, &status);
        // Turned into a Qt map before the engine's map is released, because the values are looked
        // up afterwards.
        const QMap<QString, QString> attributes = CorvexUtilities::nameValueMapToQMap(map);
        KvNameValueMapRelease(map);
        // The caller's attribute must arrive even in the row where the OBC data is left out.
        EXPECT_EQ(QStringLiteral("7"), attributes.value(QStringLiteral("Workflow")));
        EXPECT_EQ(k.attached, attributes.value(QStringLiteral("TitleString")) == QStringLiteral("Matte"));
        if (!attached.ref)
            continue;
        KvColorRef *m0 = nullptr, *m2 = nullptr;
        int count = 0;
        KvProfileOBCParamsGetMeasuredUVSpectrals(attached.ref, &m0, &m2, &count, &status);
        // One pair of spectra for each of the five chart patches, independent of the number of
        // grey patches.
        EXPECT_EQ(5, count);
        KvColorArrayRelease(m0, count);
        KvColorArrayRelease(m2, count);
        KvColorRef *targets = nullptr, *grayM0 = nullptr, *grayM2 = nullptr;
        // Cleared so that the 5 from the previous call cannot pass for a number of grey patches.
        count = 0;
        status = CX_SUCCESS;
        KvProfileOBCParamsGetGrayPatches(attached.ref, &targets, &grayM0, &grayM2, &count, &status);
        EXPECT_EQ(k.grays, count);
        // With an empty grey list the data is still attached but has no first patch to read.
        if (count > 0) {
            double uvIncluded[36] = {}, uvExcluded[36] = {};
            KvColorGetCoordinates(grayM0[0], uvIncluded, &status);
            KvColorGetCoordinates(grayM2[0], uvExcluded, &status);
            // The grey patches have cyan 0, so M0 is flat at 0.5 and M2 at 0.5 + 0.05 * 2 = 0.6.
            // Arrays handed back in swapped order would fail both checks.
            EXPECT_DOUBLE_EQ(0.5, uvIncluded[0]) << "M0 comes back as M0";
            EXPECT_DOUBLE_EQ(0.6, uvExcluded[0]);
        }
        KvColorArrayRelease(targets, count);
        KvColorArrayRelease(grayM0, count);
        KvColorArrayRelease(grayM2, count);
    }
}

// The colours of an array the engine handed out are released with it (the engine no longer knows
// them), or, with count 0, stay with whoever took them; null does nothing. Leaks and double frees
// show under the sanitizers.
TEST(PrinterParamsBridge, ReleaseColorArray)
{
    int status = CX_SUCCESS;
    KvProfileParamsRef params = KvProfileOBCParamsCreate(&status);
    ASSERT_EQ(CX_SUCCESS, status);
    const double lab[2][3] = {{50, 10, -10}, {80, 0, 5}};
    KvColorRef made[2] = {KvColorCreate(lab[0], 3, KV_CS_LAB, nullptr, &status),
                          KvColorCreate(lab[1], 3, KV_CS_LAB, nullptr, &status)};
    KvProfileParamsSetColors(params, "Gray", made, 2, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // The parameters must keep the colours alive by themselves: the test drops its handles here
    // and still expects two colours from the getter below.
    KvColorRelease(made[0]);
    KvColorRelease(made[1]);

    int count = 0;
    KvColorRef* colors = KvProfileParamsGetColors(params, "Gray", &count, &status);
    ASSERT_EQ(2, count);
    // Copied out first, because the array can no longer be read once it has been released.
    const KvColorRef first = colors[0];
    PrinterParamsBridge::releaseColorArray(colors, count);
    // Set back to success so that the error checked below is known to come from the call that
    // follows.
    status = CX_SUCCESS;
    KvColorGetColorSpace(first, &status);
    EXPECT_EQ(CX_INVALID_HANDLE, status);

    colors = KvProfileParamsGetColors(params, "Gray", &count, &status);
    ASSERT_EQ(2, count);
    // Count 0 gives up the array but leaves its colours alive, so the handles are copied before
    // the call and released one by one afterwards.
    const std::vector<KvColorRef> taken(colors, colors + count);
    PrinterParamsBridge::releaseColorArray(colors, 0);
    for (KvColorRef color : taken) {
        status = CX_SUCCESS;
        EXPECT_EQ(KV_CS_LAB, KvColorGetColorSpace(color, &status));
        EXPECT_EQ(CX_SUCCESS, status);
        KvColorRelease(color);
    }
    // The count of 3 must not lead to a read through the null array.
    PrinterParamsBridge::releaseColorArray(nullptr, 3);
    KvProfileParamsRelease(params);
}
