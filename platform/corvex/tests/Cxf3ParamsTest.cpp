// Profile parameter objects: every part set reads back, also after a trip through a CxF3 document.
#include "Cxf3TestSupport.h"

#include <cmath>

using namespace corvextest;

namespace {

// Uses EXPECT rather than ASSERT because the function returns a value and an ASSERT needs a void
// function. A name that is not there is therefore reported with that name, and the caller still
// goes on to compare the number returned.
double numberOf(KvProfileParamsRef p, const char* name)
{
    int status = -1;
    double v = KvProfileParamsGetNumber(p, name, &status);
    EXPECT_EQ(CX_SUCCESS, status) << name;
    return v;
}

// The expected numbers repeat what printerParams() sets, so a change there has to be made here
// too. An ASSERT that fails in here leaves this helper but not the test that called it.
void expectPrinterParams(KvProfileParamsRef p)
{
    int status = -1;
    EXPECT_EQ(KV_PARAMS_PRINTER, KvProfileParamsGetKind(p, &status));
    EXPECT_EQ(4, numberOf(p, "ProfileVersion"));
    EXPECT_EQ(KV_CS_CMYK2, numberOf(p, "ColorSpace"));
    EXPECT_EQ(55.5, numberOf(p, "Saturation"));
    EXPECT_EQ(40, numberOf(p, "Smoothness"));
    EXPECT_EQ(60, numberOf(p, "Contrast"));
    EXPECT_EQ(12.25, numberOf(p, "NeutralizeGray"));
    EXPECT_EQ(16, numberOf(p, "TableBitDepth"));
    EXPECT_EQ(2, numberOf(p, "TableSizeAToB"));
    EXPECT_EQ(3, numberOf(p, "TableSizeBToA"));
    EXPECT_EQ(KV_CAT_BRADFORD, numberOf(p, "ChromaticAdaptation"));
    EXPECT_EQ(1, numberOf(p, "EnableCxfData"));

    // The getter's result is released below, as are the black generation and the ink generations
    // further down.
    KvInkLimitRef limit = KvProfilePrinterParamsGetInkLimit(p, &status);
    int space = 0, total = 0;
    KvInkLimitGet(limit, &space, &total, &status);
    EXPECT_EQ(KV_CS_CMYK2, space);
    EXPECT_EQ(299, total);
    KvInkLimitRelease(limit);

    KvBlackGenerationRef black = KvProfilePrinterParamsGetBlackGeneration(p, &status);
    // The integers expected to be 0 or 1 start at -1, so a getter that leaves them untouched
    // cannot match by chance.
    int maxBlack = -1, intelligent = -1, curve = -1, count = 0;
    double width = 0, k[3] = {}, l[3] = {};
    // Asks for the count first, with null in place of both arrays. The ASSERT on 3 comes before
    // the second call because k and l have room for exactly three points.
    KvBlackGenerationGet(black, &maxBlack, &intelligent, &width, &curve, nullptr, nullptr, &count, &status);
    ASSERT_EQ(3, count);
    KvBlackGenerationGet(black, &maxBlack, &intelligent, &width, &curve, k, l, &count, &status);
    EXPECT_EQ(0, maxBlack);
    EXPECT_EQ(1, intelligent);
    EXPECT_EQ(50, width);
    EXPECT_EQ(4, curve);
    EXPECT_EQ(50, k[1]);
    EXPECT_EQ(10, l[2]);
    KvBlackGenerationRelease(black);

    // Extra colours are numbered from 1. The two differ on purpose: a neutral value of 41 with
    // preserve 1 for the first, 42 with 0 for the second, so returning the same one twice would
    // fail.
    for (int i = 1; i <= 2; ++i) {
        KvInkGenerationRef ink = KvProfilePrinterParamsGetExtraColorInkGeneration(p, i, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        double neutral = 0, hue = 0, fractions[3] = {}, percentages[3] = {};
        int preserve = -1, points = 0;
        KvInkGenerationGet(ink, &neutral, &hue, &preserve, fractions, percentages, &points, &status);
        EXPECT_EQ(40 + i, neutral);
        EXPECT_EQ(60, hue);
        EXPECT_EQ(i == 1 ? 1 : 0, preserve);
        EXPECT_EQ(3, points);
        EXPECT_EQ(56, percentages[1]);
        KvInkGenerationRelease(ink);
    }
    // With two extra colours, number 3 is the first one past the end. The result is null, so there
    // is nothing to release.
    EXPECT_EQ(nullptr, KvProfilePrinterParamsGetExtraColorInkGeneration(p, 3, &status));
    EXPECT_EQ(CX_ID_NOT_FOUND, status);

    Color illuminant(KvProfileParamsGetViewIlluminantSpectrum(p, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(36, KvColorGetNumberOfCoordinates(illuminant.get(), &status));

    KvUniStringRef* names = nullptr;
    int nameCount = 0;
    KvProfileParamsGetExtraColorNames(p, &names, &nameCount, &status);
    // Must stop the helper on a wrong count, since names[1] is read below. The array is later
    // released together with that same count.
    ASSERT_EQ(2, nameCount);
    EXPECT_EQ("Orange", text(names[0]));
    EXPECT_EQ("Grün", text(names[1]));
    KvCxf3StringArrayRelease(names, nameCount);

    // Comparing whole maps finds surplus attributes as well as missing ones, and the order in
    // which they are stored plays no part.
    NameValue attributes(KvProfilePrinterParamsGetCustomAttributes(p, &status));
    EXPECT_EQ((std::map<std::string, std::string>{{"PerceptualType", "2"}, {"TableType", "1"}}),
              entries(attributes.get()));
}

} // namespace

TEST(ProfileParams, PrinterParametersKeepEveryPart)
{
    // Checking the source object before the copy tells a wrong setter or getter apart from a wrong
    // copy.
    Params p = printerParams();
    expectPrinterParams(p.get());
    int status = -1;
    Params copy(KvProfileParamsCopy(p.get(), &status));
    expectPrinterParams(copy.get());
}

TEST(ProfileParams, PrinterParametersSurviveADocument)
{
    Params p = printerParams();
    Stream back = documentWith(p.get());
    int status = -1;
    // The caller makes the object of the right kind and the read fills it in place.
    Params read(KvProfilePrinterParamsCreate(&status));
    KvCxf3GetProfileParams(back.get(), read.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    expectPrinterParams(read.get());
    // Parameters of another kind are not there.
    Params display(KvProfileDisplayParamsCreate(&status));
    // The document holds printer parameters, so a display read reports no data and leaves the
    // display object empty.
    KvCxf3GetDisplayProfileParams(back.get(), display.get(), &status);
    EXPECT_EQ(CX_CXF_NO_DATA, status);
    EXPECT_EQ(1, KvProfileParamsIsEmpty(display.get(), &status));
}

TEST(ProfileParams, GroupParametersAndSpotNamesBelongToTheirGroup)
{
    Params p = printerParams();
    Stream s = openStream();
    int status = -1;
    // Six values fit CMYK2: four process colours and two extra ones, matching the two spot names.
    // The temporary colour lives until the whole call has ended, so its raw reference stays valid
    // for that long.
    addColors(s.get(), "CorePatch", {color(KV_CS_CMYK2, {1, 2, 3, 4, 5, 6}).get()}, p.get());
    KvCxf3AddSpotColorNames(s.get(), string("CorePatch").get(), p.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Stream back = reread(s.get());
    KvUniStringRef* names = nullptr;
    int count = 0;
    KvCxf3GetSpotColorNames(back.get(), string("CorePatch").get(), &names, &count, &status);
    ASSERT_EQ(2, count);
    EXPECT_EQ("Grün", text(names[1]));
    KvCxf3StringArrayRelease(names, count);
}

TEST(ProfileParams, DisplayParametersCarryTheirAttributes)
{
    int status = -1;
    Params p(KvProfileDisplayParamsCreate(&status));
    // The setters' statuses are not looked at one by one; a value that was not stored shows up in
    // the comparisons after the read.
    KvProfileParamsSetNumber(p.get(), "WhitePointKelvin", 6500, &status);
    KvProfileParamsSetText(p.get(), "Name", string("Büro").get(), &status);
    NameValue attributes = nameValue({{"Gamma", "2.2"}});
    KvProfileDisplayParamsSetCustomAttributes(p.get(), attributes.get(), &status);
    Stream back = documentWith(p.get());
    Params read(KvProfileDisplayParamsCreate(&status));
    KvCxf3GetDisplayProfileParams(back.get(), read.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(0, KvProfileParamsIsEmpty(read.get(), &status));
    EXPECT_EQ(6500, numberOf(read.get(), "WhitePointKelvin"));
    String name(KvProfileParamsGetText(read.get(), "Name", &status));
    EXPECT_EQ("Büro", text(name.get()));
    NameValue back2(KvProfileDisplayParamsGetCustomAttributes(read.get(), &status));
    EXPECT_EQ((std::map<std::string, std::string>{{"Gamma", "2.2"}}), entries(back2.get()));
}

TEST(ProfileParams, GreyPatchesComeBackInTheOrderTheyWereSet)
{
    int status = -1;
    Params p(KvProfileOBCParamsCreate(&status));
    // The numbers make mix-ups visible: lightness 50 or 51 against 70 or 71 tells the patches
    // apart, and b* of -3 against 0 tells m0 from m2.
    Color t1 = color(KV_CS_LAB, {50, 0, 0}), t2 = color(KV_CS_LAB, {70, 0, 0});
    Color a1 = color(KV_CS_LAB, {51, 0, -3}), a2 = color(KV_CS_LAB, {71, 0, -3}); // M0: brighteners seen
    Color b1 = color(KV_CS_LAB, {51, 0, 0}), b2 = color(KV_CS_LAB, {71, 0, 0});   // M2: UV cut
    // Three parallel arrays, where index i is the same patch in each and the one count of 2
    // applies to all. They hold raw references, so the colours above must outlive the call.
    KvColorRef targets[] = {t1.get(), t2.get()}, m0[] = {a1.get(), a2.get()}, m2[] = {b1.get(), b2.get()};
    KvProfileOBCParamsSetGrayPatches(p.get(), targets, m0, m2, 2, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Stream back = documentWith(p.get());
    Params read(KvProfileOBCParamsCreate(&status));
    KvCxf3GetProfileParams(back.get(), read.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const GreyPatches greys = greyPatchesOf(read.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // Guards the index 1 used below. Had the order been reversed, index 1 would hold 50 and 51
    // instead of 70 and 71.
    ASSERT_EQ(2u, greys.targets.size());
    EXPECT_EQ((std::vector<double>{70, 0, 0}), greys.targets[1]);
    EXPECT_EQ((std::vector<double>{71, 0, -3}), greys.m0[1]);
    EXPECT_EQ((std::vector<double>{71, 0, 0}), greys.m2[1]);
}

TEST(ProfileParams, BadValuesAreRefused)
{
    int status = -1;
    EXPECT_EQ(nullptr, KvInkLimitCreate(KV_CS_CMYK, -1, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    // Three points are announced but both arrays are null, which is refused as a bad pointer.
    EXPECT_EQ(nullptr, KvInkGenerationCreate(50, 50, 1, nullptr, nullptr, 3, &status));
    EXPECT_EQ(CX_INVALID_PTR, status);
    Params p(KvProfilePrinterParamsCreate(&status));
    // 12 is refused as a bit depth, whereas the printer parameters above read back 16.
    KvProfilePrinterParamsSetTableBitDepth(p.get(), 12, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvProfileParamsGetNumber(p.get(), "Nothing", &status);
    EXPECT_EQ(CX_ID_NOT_FOUND, status);
    KvProfileParamsSetNumber(p.get(), "X", std::nan(""), &status);
    EXPECT_EQ(CX_BAD_VALUE, status);
    // No ink limit was set on this object, so the getter returns null.
    EXPECT_EQ(nullptr, KvProfilePrinterParamsGetInkLimit(p.get(), &status));
    KvProfilePrinterParamsSetSaturation(nullptr, 1, &status);
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    const double k[] = {0}, l[] = {0};
    KvBlackGenerationRef black = KvBlackGenerationCreate(0, 1, 50, k, l, -1, 4, &status);
    // Starts at 0 so that the -1 expected below must have come from the getter. The other outputs
    // are passed as null because just the count matters here.
    int count = 0;
    KvBlackGenerationGet(black, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &status);
    EXPECT_EQ(-1, count) << "a curve without points stays without points";
    KvBlackGenerationRelease(black);
}
