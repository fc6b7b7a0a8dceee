// Display profiling: a synthetic display (additive, its own curves, a tinted black) is measured on the
// patches the engine proposes; the calibrated profile is then checked by Little CMS against the
// display itself seen through the profile's own video LUT.
#include "Cxf3TestSupport.h"
#include "DisplayTestSupport.h"
#include "EngineTestSupport.h"

#include <lcms2.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

using namespace corvextest;

namespace {

using Xyz = std::array<double, 3>;

using Object = DisplayObject;

// A display: XYZ = black + sum of each primary times its channel's response, where a channel responds
// with a gamma-offset-gain curve of its own, scaled to 0 at 0 and 1 at 1.
struct SyntheticDisplay {
    Xyz primaries[3];
    double gamma[3] = {2.35, 2.2, 2.05};
    double offset[3] = {0.02, 0.05, 0.0};
    Xyz black{{0.21, 0.22, 0.30}};

    SyntheticDisplay()
    {
        const double xy[3][2] = {{0.655, 0.335}, {0.295, 0.625}, {0.150, 0.058}};
        const double Y[3] = {48.0, 135.0, 11.0};
        for (int c = 0; c < 3; ++c)
            primaries[c] = {{xy[c][0] / xy[c][1] * Y[c], Y[c], (1 - xy[c][0] - xy[c][1]) / xy[c][1] * Y[c]}};
    }
    double response(int c, double v) const
    {
        auto raw = [&](double x) { return std::pow((x + offset[c]) / (1 + offset[c]), gamma[c]); };
        return (raw(v) - raw(0)) / (raw(1) - raw(0));
    }
    Xyz xyz(double r, double g, double b) const
    {
        const double v[3] = {response(0, r), response(1, g), response(2, b)};
        Xyz out = black;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                out[k] += v[c] * primaries[c][k];
        return out;
    }
};

Params displayParams(int version)
{
    int status = -1;
    Params p(KvProfileDisplayParamsCreate(&status));
    EXPECT_EQ(CX_SUCCESS, status);
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(p.get(), 2, &status); // D65
    EXPECT_EQ(CX_SUCCESS, status);
    KvProfileDisplayParamsSetGamma(p.get(), 2.2, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    KvProfileDisplayParamsSetLuminanceType(p.get(), 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(p.get(), 120.0, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(p.get(), 1, &status);
    KvProfileDisplayParamsSetChromaticAdaptation(p.get(), KV_CAT_BRADFORD, &status);
    KvProfileDisplayParamsSetProfileVersion(p.get(), version, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(p.get(), 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(p.get(), 5, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return p;
}

// Light of the room reflected by the screen, added to every measurement of a run with flare.
const Xyz kFlare{{0.9, 0.95, 0.8}};

// Shows every proposed patch of one preview on the display and hands the measurements over.
void measure(KvDisplayProfileObjectRef object, int which, const SyntheticDisplay& display, bool flare = false)
{
    int status = -1, count = 0;
    KvColorRef* rgb = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    std::vector<Color> measured;
    std::vector<KvColorRef> handles;
    for (int i = 0; i < count; ++i) {
        const std::vector<double> v = coordinates(rgb[i]);
        Xyz xyz = display.xyz(v[0] / 255.0, v[1] / 255.0, v[2] / 255.0);
        for (int k = 0; k < 3 && flare; ++k)
            xyz[k] += kFlare[k];
        measured.push_back(color(KV_CS_XYZ, {xyz[0], xyz[1], xyz[2]}));
        handles.push_back(measured.back().get());
    }
    EXPECT_EQ(CX_SUCCESS, KvDiplayProfileObjectSetPatches(object, rgb, handles.data(), count));
    KvColorArrayRelease(rgb, count);
}

struct Built {
    QTemporaryDir dir;
    QString path;
    std::vector<double> luts;
};

struct BuildCase {
    int version;
    bool flare;
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << "v" << c.version << (c.flare ? " with flare" : ""); }

void buildProfile(const BuildCase& c, const SyntheticDisplay& display, Built& out)
{
    const int version = c.version;
    int status = -1;
    Params params = displayParams(version);
    Object object(KvDisplayProfileObjectRefCreate(params.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    measure(object.get(), 0, display, c.flare);
    measure(object.get(), 1, display, c.flare);
    if (c.flare) {
        // Two readings of the flare around its value.
        Color low = color(KV_CS_XYZ, {kFlare[0] - 0.1, kFlare[1] - 0.1, kFlare[2] - 0.1});
        Color high = color(KV_CS_XYZ, {kFlare[0] + 0.1, kFlare[1] + 0.1, kFlare[2] + 0.1});
        KvColorRef readings[2] = {low.get(), high.get()};
        ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectAddFlareMeasurements(object.get(), readings, nullptr, 2, 60.0));
    }
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object.get()));
    out.path = out.dir.filePath(QString("display-v%1.icc").arg(version));
    String name = string("Synthetic display");
    String path = string(out.path.toStdString());
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectSaveProfile(object.get(), name.get(), path.get()));
    out.luts.assign(3 * 256, 0.0);
    KvDisplayProfileObjectGetVideoLuts(object.get(), out.luts.data(), 256, &status);
    ASSERT_EQ(CX_SUCCESS, status);
}


} // namespace

class DisplayProfileBuild : public ::testing::TestWithParam<BuildCase> {};

// The profile predicts the display through its video LUT, and the LUT calibrates the display to D65,
// 120 cd/m2 and gamma 2.2. With flare the measurements carry the room's light, which the flare
// readings take off again: the profile is that of the display alone.
TEST_P(DisplayProfileBuild, PredictsTheCalibratedDisplay)
{
    const SyntheticDisplay display;
    Built built;
    buildProfile(GetParam(), display, built);
    ASSERT_FALSE(HasFailure());

    LcmsProfile profile(cmsOpenProfileFromFile(built.path.toLocal8Bit().constData(), "r"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(GetParam().version, int(cmsGetProfileVersion(profile.get())));
    auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile.get(), cmsSigVcgtTag));
    ASSERT_TRUE(vcgt);
    // The vcgt tag holds the LUT the object reports.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; i += 5)
            EXPECT_NEAR(built.luts[std::size_t(c * 256 + i)], cmsEvalToneCurveFloat(vcgt[c], float(i / 255.0)), 2e-4);
    auto calibrated = [&](double r, double g, double b) {
        return display.xyz(cmsEvalToneCurveFloat(vcgt[0], float(r)), cmsEvalToneCurveFloat(vcgt[1], float(g)),
                           cmsEvalToneCurveFloat(vcgt[2], float(b)));
    };

    const Xyz white = calibrated(1, 1, 1), black = calibrated(0, 0, 0);
    EXPECT_NEAR(120.0, white[1], 120.0 * 0.02);
    const double sum = white[0] + white[1] + white[2];
    EXPECT_NEAR(0.3127, white[0] / sum, 0.0015);
    EXPECT_NEAR(0.3290, white[1] / sum, 0.0015);
    for (double x = 0.1; x < 0.95; x += 0.1) {
        const double y = (calibrated(x, x, x)[1] - black[1]) / (white[1] - black[1]);
        EXPECT_NEAR(2.2, std::log(y) / std::log(x), 0.05) << "grey " << x;
    }

    LcmsProfile lab(cmsCreateLab4Profile(nullptr));
    cmsHTRANSFORM transform = cmsCreateTransform(profile.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    ASSERT_TRUE(transform);
    std::mt19937 random(21);
    std::uniform_int_distribution<int> level(0, 1000);
    double total = 0, worst = 0;
    const int n = 500;
    for (int i = 0; i < n; ++i) {
        const double rgb[3] = {level(random) / 1000.0, level(random) / 1000.0, level(random) / 1000.0};
        cmsCIELab predicted;
        cmsDoTransform(transform, rgb, &predicted, 1);
        const cmsCIELab truth = labD50(calibrated(rgb[0], rgb[1], rgb[2]), white);
        const double de = cmsCIE2000DeltaE(&truth, &predicted, 1, 1, 1);
        total += de;
        worst = std::max(worst, de);
    }
    cmsDeleteTransform(transform);
    EXPECT_LT(total / n, 0.5);
    EXPECT_LT(worst, 2.0);

    RecordProperty("MeanDE2000", std::to_string(total / n));
    RecordProperty("MaxDE2000", std::to_string(worst));

    // ArgyllCMS's dump reads the profile without complaint (the installed one reads version 2 only).
    const QString iccdump = QStandardPaths::findExecutable("iccdump");
    if (iccdump.isEmpty() || GetParam().version != 2)
        return;
    QProcess dump;
    dump.start(iccdump, {"-v3", built.path});
    ASSERT_TRUE(dump.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(dump.readAllStandardOutput() + dump.readAllStandardError());
    EXPECT_EQ(0, dump.exitCode()) << output.toStdString();
    EXPECT_FALSE(output.contains("Error", Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_FALSE(output.contains("Warning", Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_TRUE(output.contains("vcgt")) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, DisplayProfileBuild,
                         ::testing::Values(BuildCase{2, false}, BuildCase{4, false}, BuildCase{2, true}));

// Optimised targets: the RGB that shows a Lab colour, through sRGB until the patches give a model,
// then through the display's own calibrated profile.
TEST(DisplayProfileObject, TargetsForColoursFollowTheMeasuredDisplay)
{
    int status = -1;
    Params params = displayParams(2);
    Object object(KvDisplayProfileObjectRefCreate(params.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    auto targets = [&](const std::vector<Xyz>& labs) {
        std::vector<Color> owned;
        std::vector<KvColorRef> in;
        for (const Xyz& lab : labs) {
            owned.push_back(color(KV_CS_LAB, {lab[0], lab[1], lab[2]}));
            in.push_back(owned.back().get());
        }
        int count = int(in.size());
        KvColorRef* out = KvDisplayProfileObjectGetTargetForColors(object.get(), in.data(), &count, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        std::vector<std::vector<double>> rgb;
        for (int i = 0; out && i < count; ++i)
            rgb.push_back(coordinates(out[i]));
        if (out)
            KvColorArrayRelease(out, count);
        return rgb;
    };
    // Before any patch: sRGB, white and black.
    auto before = targets({{{100, 0, 0}}, {{0, 0, 0}}});
    ASSERT_EQ(2u, before.size());
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(255.0, before[0][std::size_t(k)], 0.5);
        EXPECT_NEAR(0.0, before[1][std::size_t(k)], 0.5);
    }
    // After: the colours the calibrated display shows for known RGB values give those values back.
    const SyntheticDisplay display;
    measure(object.get(), 0, display);
    measure(object.get(), 1, display);
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object.get()));
    std::vector<double> luts(3 * 1024);
    KvDisplayProfileObjectGetVideoLuts(object.get(), luts.data(), 1024, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    auto calibrated = [&](const Xyz& rgb) {
        double v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = luts[std::size_t(c * 1024 + int(std::lround(rgb[std::size_t(c)] * 1023)))];
        return display.xyz(v[0], v[1], v[2]);
    };
    const Xyz white = calibrated({{1, 1, 1}});
    const std::vector<Xyz> shown{{{0.2, 0.5, 0.8}}, {{0.9, 0.3, 0.1}}, {{0.5, 0.5, 0.5}}, {{0.1, 0.7, 0.4}}};
    std::vector<Xyz> labs;
    for (const Xyz& rgb : shown) {
        const cmsCIELab lab = labD50(calibrated(rgb), white);
        labs.push_back({{lab.L, lab.a, lab.b}});
    }
    const auto after = targets(labs);
    ASSERT_EQ(shown.size(), after.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(255.0 * shown[i][k], after[i][k], 2.0) << i;
    // Colours that are not Lab are refused.
    Color xyz = color(KV_CS_XYZ, {10, 10, 10});
    KvColorRef in[1] = {xyz.get()};
    int count = 1;
    EXPECT_EQ(nullptr, KvDisplayProfileObjectGetTargetForColors(object.get(), in, &count, &status));
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
}

TEST(DisplayProfileObject, ProposesThePatchSetsOfTheOptions)
{
    struct Case {
        int initial, grid;
    } cases[] = {{11, 4}, {19, 5}, {27, 7}};
    for (const Case& c : cases) {
        int status = -1;
        Params params(KvProfileDisplayParamsCreate(&status));
        KvProfileDisplayParamsSetNumInitialPatchSet(params.get(), c.initial, &status);
        KvProfileDisplayParamsSetNumIterativeGridPoints(params.get(), c.grid, &status);
        Object object(KvDisplayProfileObjectRefCreate(params.get(), &status));
        ASSERT_EQ(CX_SUCCESS, status);
        int count = 0;
        KvColorRef* initial = KvDisplayProfileObjectGetTargetPreview(object.get(), &count, 0, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(c.initial, count);
        // Black, white and the full primaries come first: the model cannot be fitted without them.
        const std::vector<std::vector<double>> first{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(first[i], coordinates(initial[i])) << c.initial;
        KvColorArrayRelease(initial, count);
        KvColorRef* grid = KvDisplayProfileObjectGetTargetPreview(object.get(), &count, 1, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(c.grid * c.grid * c.grid, count);
        KvColorArrayRelease(grid, count);
    }
}

TEST(DisplayProfileObject, RefusesWhatItCannotBuild)
{
    int status = -1;
    Params params(KvProfileDisplayParamsCreate(&status));
    Object object(KvDisplayProfileObjectRefCreate(params.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    // Nothing measured: no model.
    EXPECT_EQ(CX_TARGET_INVALID_DATA, KvDiplayProfileObjectBuildProfile(object.get()));
    // Nothing built: nothing to save or extract.
    QTemporaryDir dir;
    String name = string("x"), path = string(dir.filePath("x.icc").toStdString());
    EXPECT_NE(CX_SUCCESS, KvDisplayProfileObjectSaveProfile(object.get(), name.get(), path.get()));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.icc")));
    double luts[3 * 16];
    KvDisplayProfileObjectGetVideoLuts(object.get(), luts, 16, &status);
    EXPECT_NE(CX_SUCCESS, status);
    // A shown colour that is not RGB.
    Color lab = color(KV_CS_LAB, {50, 0, 0}), xyz = color(KV_CS_XYZ, {10, 10, 10});
    KvColorRef shown[1] = {lab.get()}, measured[1] = {xyz.get()};
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, KvDiplayProfileObjectSetPatches(object.get(), shown, measured, 1));
    EXPECT_EQ(CX_OUT_OF_RANGE, KvDiplayProfileObjectSetPatches(object.get(), shown, measured, 0));
    // Flare that is negative, or with the reserved second array.
    Color negative = color(KV_CS_XYZ, {-1, 0, 0});
    KvColorRef flare[1] = {negative.get()};
    EXPECT_EQ(CX_BAD_VALUE, KvDiplayProfileObjectAddFlareMeasurements(object.get(), flare, nullptr, 1, 10));
    EXPECT_EQ(CX_BAD_VALUE, KvDiplayProfileObjectAddFlareMeasurements(object.get(), measured, measured, 1, 10));
    // A white point type the parameters' setters never write.
    const SyntheticDisplay display;
    measure(object.get(), 0, display);
    KvProfileParamsSetNumber(params.get(), "WhitePointType", 2, &status);
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectModifyParameters(object.get(), params.get()));
    EXPECT_EQ(CX_OUT_OF_RANGE, KvDiplayProfileObjectBuildProfile(object.get()));
    // A measured white that was never given.
    KvProfileParamsSetNumber(params.get(), "WhitePointType", 6, &status);
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectModifyParameters(object.get(), params.get()));
    EXPECT_EQ(CX_ID_NOT_FOUND, KvDiplayProfileObjectBuildProfile(object.get()));
    // Parameters of another kind.
    KvProfileParamsRef printer = KvProfilePrinterParamsCreate(&status);
    EXPECT_EQ(CX_TYPE_MISMATCH, KvDisplayProfileObjectModifyParameters(object.get(), printer));
    KvProfileParamsRelease(printer);
}

TEST(DisplayProfileParams, RefuseValuesOutOfRange)
{
    int status = -1;
    Params p(KvProfileDisplayParamsCreate(&status));
    struct Case {
        const char* what;
        std::function<void(int*)> set;
        int expected;
    } cases[] = {
        {"version 3", [&](int* s) { KvProfileDisplayParamsSetProfileVersion(p.get(), 3, s); }, CX_OUT_OF_RANGE},
        {"version 4", [&](int* s) { KvProfileDisplayParamsSetProfileVersion(p.get(), 4, s); }, CX_SUCCESS},
        {"patch set 12", [&](int* s) { KvProfileDisplayParamsSetNumInitialPatchSet(p.get(), 12, s); }, CX_OUT_OF_RANGE},
        {"grid 1", [&](int* s) { KvProfileDisplayParamsSetNumIterativeGridPoints(p.get(), 1, s); }, CX_OUT_OF_RANGE},
        {"gamma 0", [&](int* s) { KvProfileDisplayParamsSetGamma(p.get(), 0.0, s); }, CX_OUT_OF_RANGE},
        {"gamma NaN", [&](int* s) { KvProfileDisplayParamsSetGamma(p.get(), std::nan(""), s); }, CX_BAD_VALUE},
        {"illuminant 4", [&](int* s) { KvProfileDisplayParamsSetWhitePointCIEIlluminant(p.get(), 4, s); }, CX_OUT_OF_RANGE},
        {"3000 K", [&](int* s) { KvProfileDisplayParamsSetWhitePointDaylightTemp(p.get(), 3000, s); }, CX_OUT_OF_RANGE},
        {"x + y > 1", [&](int* s) { KvProfileDisplayParamsSetWhiteYxy(p.get(), 1, 0.6, 0.5, 3, s); }, CX_BAD_VALUE},
        {"Yxy type 5", [&](int* s) { KvProfileDisplayParamsSetWhiteYxy(p.get(), 1, 0.31, 0.33, 5, s); }, CX_OUT_OF_RANGE},
        {"adaptation none", [&](int* s) { KvProfileDisplayParamsSetChromaticAdaptation(p.get(), KV_CAT_NONE, s); }, CX_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        int s = -1;
        c.set(&s);
        EXPECT_EQ(c.expected, s) << c.what;
    }
    // A refused white leaves the one set before.
    KvProfileDisplayParamsSetWhiteYupvp(p.get(), 1.0, 0.1978, 0.4683, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvProfileDisplayParamsSetWhiteYxy(p.get(), 1, 0.6, 0.5, 3, &status);
    double Y = 0, x = 0, y = 0;
    KvProfileDisplayParamsGetWhiteYxy(p.get(), &Y, &x, &y, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_NEAR(0.3127, x, 5e-4);
    EXPECT_NEAR(0.3290, y, 5e-4);
    EXPECT_EQ(4, KvProfileDisplayParamsGetWhitePointType(p.get(), &status));
    // Typed values are numbers of the parameters under their names, for the CxF3 documents.
    EXPECT_EQ(4.0, KvProfileParamsGetNumber(p.get(), "ProfileVersion", &status));
    EXPECT_EQ(CX_SUCCESS, status);
}
