// Display profiling: a synthetic display (additive, its own curves, a tinted black) is measured on the
// patches the engine proposes; the calibrated profile is then checked by Little CMS against the
// display itself seen through the profile's own video LUT.
#include "Cxf3TestSupport.h"
#include "DisplayTestSupport.h"
#include "EngineTestSupport.h"
#include "ProfileIdCheck.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <random>

using namespace corvextest;

namespace {

using Xyz = std::array<double, 3>;

using Object = DisplayObject;

// A display: XYZ = black + sum of each primary times its channel's response, where a channel responds
// with a gamma-offset-gain curve of its own, scaled to 0 at 0 and 1 at 1. With crosstalk, red and
// green share a supply: lit together, green loses that fraction of its light at full drive.
struct SyntheticDisplay {
    // XYZ at full drive without the black, filled in by the constructor. Tests may change them
    // afterwards to get a second, different display.
    Xyz primaries[3];
    double gamma[3] = {2.35, 2.2, 2.05};
    // An offset bends a channel away from a pure power law. The third channel has none, so the
    // three curves differ in shape as well as in exponent.
    double offset[3] = {0.02, 0.05, 0.0};
    Xyz black{{0.21, 0.22, 0.30}};
    // At 0 the display is strictly additive. Any other value makes green depend on red, which
    // separate curves and a matrix cannot describe.
    double crosstalk = 0.0;

    SyntheticDisplay()
    {
        // The primaries are given as x, y and Y and converted with X = x / y * Y and Z = (1 - x -
        // y) / y * Y. Red becomes X = 0.655 / 0.335 * 48 = 93.9 and Z = 1.4. Full white has Y =
        // 194 plus black, which leaves room for the 120 cd/m2 the tests aim at.
        const double xy[3][2] = {{0.655, 0.335}, {0.295, 0.625}, {0.150, 0.058}};
        const double Y[3] = {48.0, 135.0, 11.0};
        for (int c = 0; c < 3; ++c)
            primaries[c] = {{xy[c][0] / xy[c][1] * Y[c], Y[c], (1 - xy[c][0] - xy[c][1]) / xy[c][1] * Y[c]}};
    }
    // Subtracting raw(0) and dividing by the span pins the ends to 0 and 1, so an offset does not
    // add light to the black. For channel 1 at 0.5, raw is (0.55 / 1.05)^2.2 = 0.241 and raw(0) is
    // 0.0012, giving 0.240 where a pure 2.2 curve gives 0.218.
    double response(int c, double v) const
    {
        auto raw = [&](double x) { return std::pow((x + offset[c]) / (1 + offset[c]), gamma[c]); };
        return (raw(v) - raw(0)) / (raw(1) - raw(0));
    }
    // Takes drives of 0..1 and returns absolute XYZ including the black. No video LUT is involved
    // here; ThroughVcgt puts one in front.
    Xyz xyz(double r, double g, double b) const
    {
        double v[3] = {response(0, r), response(1, g), response(2, b)};
        // The loss follows red's light, not its drive, and must be applied before the channels are
        // summed. With crosstalk 0.08 and full red, green keeps 92 % of its light, a drop of up to
        // 10.8 in Y.
        v[1] *= 1.0 - crosstalk * v[0];
        Xyz out = black;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                out[k] += v[c] * primaries[c][k];
        return out;
    }
};

// The settings the build tests share: D65, 120 cd/m2, gamma 2.2, Bradford adaptation. Tests that
// need something else change the returned object afterwards, so a later setter has to win over the
// one called here.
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
    // 27 patches in the first preview and a 5 x 5 x 5 grid, 125 patches, in the second.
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
    // Preview 0 is the initial set and preview 1 the grid. The returned array belongs to this
    // function and is released at the end with the count received here.
    KvColorRef* rgb = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
    // A fatal assertion leaves just this function. The caller carries on, which is why the tests
    // ask HasFailure before using a result.
    ASSERT_EQ(CX_SUCCESS, status);
    std::vector<Color> measured;
    std::vector<KvColorRef> handles;
    for (int i = 0; i < count; ++i) {
        const std::vector<double> v = coordinates(rgb[i]);
        // The proposed colours are RGB of 0..255 and the display takes 0..1.
        Xyz xyz = display.xyz(v[0] / 255.0, v[1] / 255.0, v[2] / 255.0);
        // The flag is part of the loop condition, so without flare the loop body never runs.
        for (int k = 0; k < 3 && flare; ++k)
            xyz[k] += kFlare[k];
        measured.push_back(color(KV_CS_XYZ, {xyz[0], xyz[1], xyz[2]}));
        handles.push_back(measured.back().get());
    }
    // Shown and measured colours are paired by index. The handles are borrowed from measured,
    // which therefore has to live until this call is over.
    EXPECT_EQ(CX_SUCCESS, KvDiplayProfileObjectSetPatches(object, rgb, handles.data(), count));
    KvColorArrayRelease(rgb, count);
}

// What one build leaves behind. The temporary directory is deleted together with this object, so
// path is good as long as the Built lives; functions fill one through a reference because the
// directory cannot be copied.
struct Built {
    QTemporaryDir dir;
    QString path;
    // Three channels one after the other with 256 entries each: entry i of channel c is at c * 256
    // + i.
    std::vector<double> luts;
};

struct BuildCase {
    int version;
    bool flare;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BuildCase. A failing run then reads, for example, "v2 with flare".
void PrintTo(const BuildCase& c, std::ostream* os) { *os << "v" << c.version << (c.flare ? " with flare" : ""); }

// Measures both previews of an object made from params (with flare, when asked), builds the profile,
// saves it and reads back its video LUT.
void buildWith(KvProfileParamsRef params, const SyntheticDisplay& display, bool flare, Built& out)
{
    int status = -1;
    Object object(KvDisplayProfileObjectRefCreate(params, &status));
    // On failure the function returns with out partly filled, and the caller learns of it through
    // HasFailure alone.
    ASSERT_EQ(CX_SUCCESS, status);
    measure(object.get(), 0, display, flare);
    measure(object.get(), 1, display, flare);
    if (flare) {
        // Two readings of the flare around its value.
        Color low = color(KV_CS_XYZ, {kFlare[0] - 0.1, kFlare[1] - 0.1, kFlare[2] - 0.1});
        Color high = color(KV_CS_XYZ, {kFlare[0] + 0.1, kFlare[1] + 0.1, kFlare[2] + 0.1});
        // Neither reading equals the flare that measure added; their mean does. The build can take
        // off the right amount if it combines the two, not if it uses one of them.
        KvColorRef readings[2] = {low.get(), high.get()};
        ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectAddFlareMeasurements(object.get(), readings, nullptr, 2, 60.0));
    }
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object.get()));
    // The file name is the same for every build, so two results cannot share a folder without a
    // rename. The matching test depends on that.
    out.path = out.dir.filePath("display.icc");
    String name = string("Synthetic display");
    String path = string(out.path.toStdString());
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectSaveProfile(object.get(), name.get(), path.get()));
    // The getter writes through a raw pointer, so the vector gets its full size of 3 * 256 first.
    out.luts.assign(3 * 256, 0.0);
    KvDisplayProfileObjectGetVideoLuts(object.get(), out.luts.data(), 256, &status);
    ASSERT_EQ(CX_SUCCESS, status);
}

void buildProfile(const BuildCase& c, const SyntheticDisplay& display, Built& out)
{
    Params params = displayParams(c.version);
    buildWith(params.get(), display, c.flare, out);
}

// The display through the video LUT a profile carries, and how far the profile's predictions (Little
// CMS, the given intent) lie from it on 500 random colours.
class ThroughVcgt
{
public:
    // Keeps a reference to the display and the bare profile handle, so both have to outlive this
    // object. The curves belong to the profile in Little CMS and must not be freed here.
    ThroughVcgt(const SyntheticDisplay& display, cmsHPROFILE profile) : m_display(display), m_profile(profile)
    {
        m_vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
        // A non-fatal check, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(m_vcgt);
    }
    // Sends each channel through its own vcgt curve and shows the outcome on the display, as a
    // graphics card with the LUT loaded would. This is the reference the profile's predictions are
    // compared with.
    Xyz xyz(double r, double g, double b) const
    {
        return m_display.xyz(cmsEvalToneCurveFloat(m_vcgt[0], float(r)), cmsEvalToneCurveFloat(m_vcgt[1], float(g)),
                             cmsEvalToneCurveFloat(m_vcgt[2], float(b)));
    }
    // Mean and maximum CIEDE2000.
    std::pair<double, double> errors(int intent = INTENT_RELATIVE_COLORIMETRIC) const
    {
        LcmsProfile lab(cmsCreateLab4Profile(nullptr));
        cmsHTRANSFORM transform = cmsCreateTransform(m_profile, TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                                     cmsUInt32Number(intent), cmsFLAGS_NOCACHE);
        EXPECT_TRUE(transform);
        // The huge pair makes the callers' upper limits fail, instead of letting the loop run with
        // a null transform.
        if (!transform)
            return {1e9, 1e9};
        // The true colours are taken relative to the calibrated white, not to D65 or to the full
        // native white, because the relative colorimetric intent maps exactly this white to L =
        // 100.
        const Xyz white = xyz(1, 1, 1);
        // The fixed seed repeats the same colours in each run with the same standard library, so a
        // failure can be reproduced.
        std::mt19937 random(21);
        // Whole thousandths from 0 to 1000 inclusive, so the exact ends 0 and 1 can occur among
        // the colours.
        std::uniform_int_distribution<int> level(0, 1000);
        double total = 0, worst = 0;
        const int n = 500;
        for (int i = 0; i < n; ++i) {
            // Values in braces are evaluated from left to right, which fixes the draw that goes to
            // each channel.
            const double rgb[3] = {level(random) / 1000.0, level(random) / 1000.0, level(random) / 1000.0};
            cmsCIELab predicted;
            cmsDoTransform(transform, rgb, &predicted, 1);
            const cmsCIELab truth = labD50(xyz(rgb[0], rgb[1], rgb[2]), white);
            // The three weights of CIEDE2000 are at their standard value of 1.
            const double de = cmsCIE2000DeltaE(&truth, &predicted, 1, 1, 1);
            total += de;
            worst = std::max(worst, de);
        }
        cmsDeleteTransform(transform);
        return {total / n, worst};
    }

private:
    const SyntheticDisplay& m_display;
    cmsHPROFILE m_profile;
    cmsToneCurve** m_vcgt = nullptr;
};

} // namespace

// The fixture holds no state. It exists to give the tests their BuildCase through GetParam.
class DisplayProfileBuild : public ::testing::TestWithParam<BuildCase> {};

// The profile predicts the display through its video LUT, and the LUT calibrates the display to D65,
// 120 cd/m2 and gamma 2.2. With flare the measurements carry the room's light, which the flare
// readings take off again: the profile is that of the display alone.
TEST_P(DisplayProfileBuild, PredictsTheCalibratedDisplay)
{
    // With no crosstalk this display is additive, which is what the matrix/shaper model assumes;
    // that is why the error limits below can be tight.
    const SyntheticDisplay display;
    Built built;
    buildProfile(GetParam(), display, built);
    // Stops here if a fatal assertion inside buildWith ended the build early, since the path and
    // the LUTs would then be missing.
    ASSERT_FALSE(HasFailure());
    lumeroc::test::expectProfileIdOfFile(built.path);

    LcmsProfile profile(cmsOpenProfileFromFile(built.path.toLocal8Bit().constData(), "r"));
    ASSERT_TRUE(profile);
    // The conversion to int drops the minor version, so a profile of version 2.4 would count as 2.
    EXPECT_EQ(GetParam().version, int(cmsGetProfileVersion(profile.get())));
    auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile.get(), cmsSigVcgtTag));
    ASSERT_TRUE(vcgt);
    // The vcgt tag holds the LUT the object reports.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; i += 5)
            EXPECT_NEAR(built.luts[std::size_t(c * 256 + i)], cmsEvalToneCurveFloat(vcgt[c], float(i / 255.0)), 2e-4);
    const ThroughVcgt through(display, profile.get());
    auto calibrated = [&](double r, double g, double b) { return through.xyz(r, g, b); };

    // Both ends are shown through the LUT. The black is needed because the display cannot go below
    // it, and the tone curve is judged between the two.
    const Xyz white = calibrated(1, 1, 1), black = calibrated(0, 0, 0);
    // A tolerance of 2 %, or 2.4 cd/m2. Uncalibrated, the display would give about 194, so the LUT
    // has to hold the channels back.
    EXPECT_NEAR(120.0, white[1], 120.0 * 0.02);
    const double sum = white[0] + white[1] + white[2];
    EXPECT_NEAR(0.3127, white[0] / sum, 0.0015);
    EXPECT_NEAR(0.3290, white[1] / sum, 0.0015);
    // The bound is 0.95 and not 1 because the additions round: x gets to 0.9999999999999999 after
    // 0.9, and a tenth pass would divide by a logarithm of almost 0.
    for (double x = 0.1; x < 0.95; x += 0.1) {
        const double y = (calibrated(x, x, x)[1] - black[1]) / (white[1] - black[1]);
        EXPECT_NEAR(2.2, std::log(y) / std::log(x), 0.05) << "grey " << x;
    }

    // Judged by the default intent, relative colorimetric. The mean limits the general fit and the
    // maximum catches a single region that has gone wrong.
    const auto [mean, worst] = through.errors();
    EXPECT_LT(mean, 0.5);
    EXPECT_LT(worst, 2.0);
    RecordProperty("MeanDE2000", std::to_string(mean));
    RecordProperty("MaxDE2000", std::to_string(worst));

    // ArgyllCMS's dump reads the profile without complaint (the installed one reads version 2 only).
    const QString iccdump = QStandardPaths::findExecutable("iccdump");
    // Without the tool, or for version 4, the test ends here as passed. A check that has to run in
    // every case belongs above this line.
    if (iccdump.isEmpty() || GetParam().version != 2)
        return;
    QProcess dump;
    dump.start(iccdump, {"-v3", built.path});
    ASSERT_TRUE(dump.waitForFinished(60000));
    // Both streams are searched, so a complaint is found whichever one it was written to.
    const QString output = QString::fromLocal8Bit(dump.readAllStandardOutput() + dump.readAllStandardError());
    EXPECT_EQ(0, dump.exitCode()) << output.toStdString();
    EXPECT_FALSE(output.contains("Error", Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_FALSE(output.contains("Warning", Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_TRUE(output.contains("vcgt")) << output.toStdString();
}

// Three runs: both versions without flare, and flare with version 2.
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
    // Converts Lab colours to the RGB the object proposes for them. It asks the object in its
    // present state, so the same call gives sRGB values before the build and values for the
    // measured display after it.
    auto targets = [&](const std::vector<Xyz>& labs) {
        std::vector<Color> owned;
        std::vector<KvColorRef> in;
        for (const Xyz& lab : labs) {
            owned.push_back(color(KV_CS_LAB, {lab[0], lab[1], lab[2]}));
            in.push_back(owned.back().get());
        }
        // The count goes in as the number of Lab colours and comes back as the number of RGB
        // results, which then governs both the reading and the release.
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
    // Lab 100, 0, 0 must give 255 in each channel and Lab 0, 0, 0 must give 0, within half a step.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(255.0, before[0][std::size_t(k)], 0.5);
        EXPECT_NEAR(0.0, before[1][std::size_t(k)], 0.5);
    }
    // After: the colours the calibrated display shows for known RGB values give those values back.
    const SyntheticDisplay display;
    measure(object.get(), 0, display);
    measure(object.get(), 1, display);
    // Measuring alone is not the end of it: the profile is built on the same object before the
    // second request for targets.
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object.get()));
    std::vector<double> luts(3 * 1024);
    KvDisplayProfileObjectGetVideoLuts(object.get(), luts.data(), 1024, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    auto calibrated = [&](const Xyz& rgb) {
        double v[3];
        // Takes the nearest of 1024 entries without interpolating. For 0.5 the index is
        // lround(511.5) = 512, which stands for 0.5005. The error is at most half a step, about
        // 0.12 on the scale of 0..255 and far below the tolerance of 2.
        for (int c = 0; c < 3; ++c)
            v[c] = luts[std::size_t(c * 1024 + int(std::lround(rgb[std::size_t(c)] * 1023)))];
        return display.xyz(v[0], v[1], v[2]);
    };
    // The Lab values are made relative to the calibrated white, the same reference the profile
    // works with. Another white would shift each target and spoil the round trip.
    const Xyz white = calibrated({{1, 1, 1}});
    // Known RGB values that the display can show by construction, so none of the Lab colours lies
    // outside its gamut and each has an RGB to be found.
    const std::vector<Xyz> shown{{{0.2, 0.5, 0.8}}, {{0.9, 0.3, 0.1}}, {{0.5, 0.5, 0.5}}, {{0.1, 0.7, 0.4}}};
    std::vector<Xyz> labs;
    for (const Xyz& rgb : shown) {
        const cmsCIELab lab = labD50(calibrated(rgb), white);
        labs.push_back({{lab.L, lab.a, lab.b}});
    }
    // The circle closes here: RGB to light by way of the LUT, light to Lab, and Lab back to RGB
    // through the object.
    const auto after = targets(labs);
    ASSERT_EQ(shown.size(), after.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(255.0 * shown[i][k], after[i][k], 2.0) << i;
    // Colours that are not Lab are refused.
    Color xyz = color(KV_CS_XYZ, {10, 10, 10});
    KvColorRef in[1] = {xyz.get()};
    // Set to 1 explicitly, since the call both reads and writes it. The refusal shows as a null
    // array together with the status.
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
        // New parameters and a new object for each case, so that no option is carried over from
        // the one before.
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
        // Released before the next call, which overwrites count with the size of the grid.
        KvColorArrayRelease(initial, count);
        KvColorRef* grid = KvDisplayProfileObjectGetTargetPreview(object.get(), &count, 1, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        // The grid is full in three dimensions: 4 gives 64 patches, 5 gives 125 and 7 gives 343.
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
    // The path is writable, so the save can fail just because there is no profile, and no file may
    // be left behind.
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
    // An empty patch set is an error too, not a call without effect.
    EXPECT_EQ(CX_OUT_OF_RANGE, KvDiplayProfileObjectSetPatches(object.get(), shown, measured, 0));
    // Flare that is negative, or with the reserved second array.
    Color negative = color(KV_CS_XYZ, {-1, 0, 0});
    KvColorRef flare[1] = {negative.get()};
    EXPECT_EQ(CX_BAD_VALUE, KvDiplayProfileObjectAddFlareMeasurements(object.get(), flare, nullptr, 1, 10));
    // The measured colour is a valid, non-negative XYZ, so the non-null second array is the one
    // reason left for refusing it.
    EXPECT_EQ(CX_BAD_VALUE, KvDiplayProfileObjectAddFlareMeasurements(object.get(), measured, measured, 1, 10));
    // A white point type the parameters' setters never write.
    const SyntheticDisplay display;
    // With patches in place the build gets past the missing-data error seen above, so the next two
    // failures come from the white point alone.
    measure(object.get(), 0, display);
    KvProfileParamsSetNumber(params.get(), "WhitePointType", 2, &status);
    // Odd parameters are accepted here and refused at the build. The test hands the parameters
    // over again after each change.
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectModifyParameters(object.get(), params.get()));
    EXPECT_EQ(CX_OUT_OF_RANGE, KvDiplayProfileObjectBuildProfile(object.get()));
    // A measured white that was never given.
    KvProfileParamsSetNumber(params.get(), "WhitePointType", 6, &status);
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectModifyParameters(object.get(), params.get()));
    EXPECT_EQ(CX_ID_NOT_FOUND, KvDiplayProfileObjectBuildProfile(object.get()));
    // Parameters of another kind.
    KvProfileParamsRef printer = KvProfilePrinterParamsCreate(&status);
    // The object refuses a parameter set of the wrong kind outright, before any build.
    EXPECT_EQ(CX_TYPE_MISMATCH, KvDisplayProfileObjectModifyParameters(object.get(), printer));
    KvProfileParamsRelease(printer);
}

TEST(DisplayProfileParams, RefuseValuesOutOfRange)
{
    int status = -1;
    // Shared by the cases below, whose lambdas hold it by reference. Most of them must be refused,
    // so they leave no values that would disturb the checks after the loop.
    Params p(KvProfileDisplayParamsCreate(&status));
    // The two error codes differ in kind. A value outside the permitted choices is out of range;
    // NaN, or x + y = 1.1, which no chromaticity can have, is a bad value.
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
        // The status starts afresh in each case, so a result cannot be left over from the previous
        // setter.
        int s = -1;
        c.set(&s);
        EXPECT_EQ(c.expected, s) << c.what;
    }
    // A refused white leaves the one set before.
    KvProfileDisplayParamsSetWhiteYupvp(p.get(), 1.0, 0.1978, 0.4683, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvProfileDisplayParamsSetWhiteYxy(p.get(), 1, 0.6, 0.5, 3, &status);
    double Y = 0, x = 0, y = 0;
    // The white was set as u' and v' and is read as x and y. With 0.1978 and 0.4683 the divisor
    // 6u' - 16v' + 12 is 5.694, so x = 9u' / 5.694 = 0.3127 and y = 4v' / 5.694 = 0.3290.
    KvProfileDisplayParamsGetWhiteYxy(p.get(), &Y, &x, &y, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_NEAR(0.3127, x, 5e-4);
    EXPECT_NEAR(0.3290, y, 5e-4);
    // Still 4 after the refused call, which passed 3: the type is left alone along with the
    // coordinates.
    EXPECT_EQ(4, KvProfileDisplayParamsGetWhitePointType(p.get(), &status));
    // Typed values are numbers of the parameters under their names, for the CxF3 documents.
    EXPECT_EQ(4.0, KvProfileParamsGetNumber(p.get(), "ProfileVersion", &status));
    EXPECT_EQ(CX_SUCCESS, status);
}

namespace {

// Builds with buildWith and opens the profile in Little CMS; null when either fails.
LcmsProfile buildAndOpen(KvProfileParamsRef params, const SyntheticDisplay& display, Built& built)
{
    buildWith(params, display, false, built);
    // HasFailure looks at the whole test so far, not just at this build. Once any check has
    // failed, a later call returns null as well, even if its own profile was written.
    if (::testing::Test::HasFailure())
        return nullptr;
    LcmsProfile profile(cmsOpenProfileFromFile(built.path.toLocal8Bit().constData(), "r"));
    EXPECT_TRUE(profile) << built.path.toStdString();
    return profile;
}

// Returns x, y and then the luminance, so callers can compare the first two and still find Y in
// the third. The sum must not be zero.
Xyz chromaticity(const Xyz& xyz)
{
    const double sum = xyz[0] + xyz[1] + xyz[2];
    return {{xyz[0] / sum, xyz[1] / sum, xyz[1]}};
}

} // namespace

// A display whose channels interact: the matrix/shaper model cannot follow it, the table built from
// the measured grid does, in version 2 and 4 alike, and its B2A table finds the RGB of a colour again.
TEST(DisplayTableProfile, FollowsChannelsThatInteract)
{
    SyntheticDisplay display;
    // At full red, green loses 8 % of its light. Every other property stays at the default, so the
    // interaction is the one thing the matrix model cannot express.
    display.crosstalk = 0.08;
    for (int version : {2, 4}) {
        Params matrixParams = displayParams(version);
        // Both profiles get the 7 x 7 x 7 grid, 343 patches. They then differ in the model and not
        // in the amount of measurement.
        KvProfileDisplayParamsSetNumIterativeGridPoints(matrixParams.get(), 7, nullptr);
        // Declared before the profile, so that it is destroyed after it: Little CMS closes the
        // file first and the temporary directory is removed second.
        Built matrix;
        LcmsProfile matrixProfile = buildAndOpen(matrixParams.get(), display, matrix);
        Params tableParams = displayParams(version);
        int status = -1;
        KvProfileDisplayParamsSetNumIterativeGridPoints(tableParams.get(), 7, &status);
        // Type 0 selects the table profile. The matrix parameters above leave the type as created,
        // and the missing AToB0 tag below confirms the difference.
        KvProfileDisplayParamsSetProfileType(tableParams.get(), 0, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        Built table;
        LcmsProfile tableProfile = buildAndOpen(tableParams.get(), display, table);
        ASSERT_TRUE(matrixProfile && tableProfile);
        EXPECT_FALSE(cmsIsTag(matrixProfile.get(), cmsSigAToB0Tag));
        EXPECT_TRUE(cmsIsTag(tableProfile.get(), cmsSigAToB0Tag));
        EXPECT_TRUE(cmsIsTag(tableProfile.get(), cmsSigBToA0Tag));
        EXPECT_TRUE(cmsIsTag(tableProfile.get(), cmsSigRedColorantTag)); // the matrix/shaper stays beside
        EXPECT_EQ(version, int(cmsGetProfileVersion(tableProfile.get())));

        const auto matrixErrors = ThroughVcgt(display, matrixProfile.get()).errors();
        const auto tableErrors = ThroughVcgt(display, tableProfile.get()).errors();
        EXPECT_LT(tableErrors.first, 0.3) << "v" << version;
        EXPECT_LT(tableErrors.second, 1.5) << "v" << version;
        // Guards the test against proving nothing. If the table's mean error were 0.2, the
        // matrix's would have to exceed 0.6; with too weak a crosstalk both would fit and this
        // would fail.
        EXPECT_GT(matrixErrors.first, 3 * tableErrors.first) << "v" << version << ": the grid should matter";

        LcmsProfile lab(cmsCreateLab4Profile(nullptr));
        // forward reads the table from RGB to Lab and back the one from Lab to RGB. Using the same
        // intent and the same Lab profile for both makes them inverse to each other.
        cmsHTRANSFORM forward = cmsCreateTransform(tableProfile.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                                   INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        cmsHTRANSFORM back = cmsCreateTransform(lab.get(), TYPE_Lab_DBL, tableProfile.get(), TYPE_RGB_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        ASSERT_TRUE(forward && back);
        // Starting from RGB guarantees that each Lab colour lies inside the gamut. Outside it the
        // way back would be clipped and could not return the starting value.
        for (const Xyz& rgb : {Xyz{{0.2, 0.6, 0.4}}, Xyz{{0.8, 0.7, 0.1}}, Xyz{{0.5, 0.5, 0.5}}, Xyz{{0.9, 0.2, 0.7}}}) {
            cmsCIELab shown;
            double again[3];
            cmsDoTransform(forward, rgb.data(), &shown, 1);
            cmsDoTransform(back, &shown, again, 1);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(rgb[std::size_t(k)], again[k], 0.01) << "v" << version;
        }
        cmsDeleteTransform(forward);
        cmsDeleteTransform(back);
    }
}

// With CIECAM02 the perceptual tables carry the room: a dark room and a bright one give different
// perceptual colours, white stays white, and the colorimetric intent stays the display as measured.
TEST(DisplayTableProfile, CiecamCarriesTheViewingConditionsIntoThePerceptualTables)
{
    const SyntheticDisplay display;
    // Index 0 collects the colours of the dark room and index 1 those of the bright one, in the
    // same order, so they can be compared entry by entry at the end.
    std::vector<cmsCIELab> perceptual[2];
    for (int room = 0; room < 2; ++room) {
        Params params = displayParams(2);
        int status = -1;
        KvProfileDisplayParamsSetUseCIECAM02(params.get(), 1, &status);
        // The ambient light is the one setting that differs between the two passes.
        KvProfileDisplayParamsSetAmbient(params.get(), room ? 1000.0 : 0.0, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        Built built;
        LcmsProfile profile = buildAndOpen(params.get(), display, built);
        ASSERT_TRUE(profile);
        for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigBToA0Tag, cmsSigAToB1Tag, cmsSigBToA1Tag})
            EXPECT_TRUE(cmsIsTag(profile.get(), tag));
        const ThroughVcgt through(display, profile.get());
        // The same limits as for a profile without CIECAM02: the room must not leak into the
        // colorimetric tables.
        const auto colorimetric = through.errors(INTENT_RELATIVE_COLORIMETRIC);
        EXPECT_LT(colorimetric.first, 0.5);
        EXPECT_LT(colorimetric.second, 2.0);

        LcmsProfile lab(cmsCreateLab4Profile(nullptr));
        cmsHTRANSFORM transform = cmsCreateTransform(profile.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                                     INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
        ASSERT_TRUE(transform);
        // White comes first on purpose of the checks that follow: entry 0 is expected to be
        // neutral at L = 100 in both rooms, and the final comparison leaves it out.
        for (const Xyz& rgb : {Xyz{{1, 1, 1}}, Xyz{{0.5, 0.5, 0.5}}, Xyz{{0.8, 0.2, 0.1}}, Xyz{{0.1, 0.3, 0.8}}}) {
            cmsCIELab seen;
            cmsDoTransform(transform, rgb.data(), &seen, 1);
            perceptual[room].push_back(seen);
        }
        cmsDeleteTransform(transform);
        EXPECT_NEAR(100.0, perceptual[room][0].L, 0.5);
        EXPECT_NEAR(0.0, perceptual[room][0].a, 0.5);
        EXPECT_NEAR(0.0, perceptual[room][0].b, 0.5);
    }
    // Starts at 1 because the white is meant to be equal in both rooms. The three remaining
    // colours must differ by more than 1 CIEDE2000, or the ambient light would have had no visible
    // effect.
    for (std::size_t i = 1; i < perceptual[0].size(); ++i)
        EXPECT_GT(cmsCIE2000DeltaE(&perceptual[0][i], &perceptual[1][i], 1, 1, 1), 1.0) << "colour " << i;
}

// A measured white is the target's chromaticity whatever form the measurement has: Y x y, XYZ, or an
// emissive spectrum (equal energy: x = y = 1/3).
TEST(DisplayProfileObject, CalibratesToAMeasuredWhite)
{
    const SyntheticDisplay display;
    // A flat spectrum of 36 equal values. Its level does not matter for x and y, which come from
    // ratios.
    std::vector<double> equalEnergy(36, 0.01);
    // The XYZ case is worked back from its chromaticity: with Y = 50, X = 0.30 / 0.32 * 50 =
    // 46.875 and Z = 59.375, which sum to 156.25 and give x = 0.30 and y = 0.32 again.
    struct Case {
        const char* what;
        Color light;
        double x, y;
    } cases[] = {
        {"Yxy", color(KV_CS_YXY, {1.0, 0.3457, 0.3585}), 0.3457, 0.3585},
        {"XYZ", color(KV_CS_XYZ, {0.3 / 0.32 * 50.0, 50.0, 0.38 / 0.32 * 50.0}), 0.30, 0.32},
        {"spectrum", color(KV_CS_SPECTRAL, equalEnergy), 1.0 / 3.0, 1.0 / 3.0},
    };
    for (Case& c : cases) {
        Params params = displayParams(2);
        int status = -1;
        String name = string(std::string("measured ") + c.what);
        KvProfileDisplayParamsSetMeasuredWhitePoint(params.get(), name.get(), c.light.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status) << c.what;
        // Giving a measured white also switches the white point type to 6, so no separate call is
        // needed to select it.
        EXPECT_EQ(6, KvProfileDisplayParamsGetWhitePointType(params.get(), &status));
        Built built;
        LcmsProfile profile = buildAndOpen(params.get(), display, built);
        ASSERT_TRUE(profile) << c.what;
        // The lights have very different luminances, so the comparison is one of chromaticity; the
        // display is shown at full white through the profile's LUT.
        const Xyz xy = chromaticity(ThroughVcgt(display, profile.get()).xyz(1, 1, 1));
        EXPECT_NEAR(c.x, xy[0], 0.0015) << c.what;
        EXPECT_NEAR(c.y, xy[1], 0.0015) << c.what;
    }
}

// A display calibrated in its own tables keeps a linear video LUT; the profile is the display as it is.
TEST(DisplayProfileObject, LinearVideoLutsLeaveTheDisplayAsItIs)
{
    const SyntheticDisplay display;
    // These parameters still ask for D65, 120 cd/m2 and gamma 2.2. A straight LUT therefore also
    // shows that the flag takes precedence over the calibration targets.
    Params params = displayParams(2);
    int status = -1;
    KvProfileDisplayParamsSetApplyLinearVideoLuts(params.get(), 1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Built built;
    LcmsProfile profile = buildAndOpen(params.get(), display, built);
    ASSERT_TRUE(profile);
    // Steps of 15 reach both ends, 0 and 255. Each entry must equal i / 255.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; i += 15)
            EXPECT_NEAR(i / 255.0, built.luts[std::size_t(c * 256 + i)], 1e-9);
    // A version 2 profile carries the display's own white in this tag. In a version 4 display
    // profile the tag holds D50, so this comparison would not carry over.
    const auto* media = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile.get(), cmsSigMediaWhitePointTag));
    ASSERT_TRUE(media);
    // Taken from the display directly, without a LUT, since a linear one changes nothing.
    const Xyz native = chromaticity(display.xyz(1, 1, 1));
    const Xyz written = chromaticity({{media->X, media->Y, media->Z}});
    EXPECT_NEAR(native[0], written[0], 1e-3);
    EXPECT_NEAR(native[1], written[1], 1e-3);
    const auto errors = ThroughVcgt(display, profile.get()).errors();
    EXPECT_LT(errors.first, 0.5);
}

// The parameters' metadata dictionary becomes the version 4 profile's 'meta' tag, which Little CMS and
// the engine's own reader both read; a version 2 profile (no dictionary type) holds it in the private
// text tag, which the engine's reader reads the same.
TEST(DisplayProfileObject, WritesTheMetadataDictionary)
{
    const SyntheticDisplay display;
    // The last entry has characters outside ASCII, so an encoding error on either route, wide
    // strings in Little CMS or UTF-8 in the engine, would show.
    const std::map<std::string, std::string> expected{
        {"CreatorApp", "Quorlen"}, {"MeasuredAmbient", "-1"}, {"ProjectorProfile", "False"}, {"Raum", "Büro ✓"}};
    for (int version : {2, 4}) {
        Params params = displayParams(version);
        int status = -1;
        NameValue map = nameValue({expected.begin(), expected.end()});
        KvProfileDisplayParamsSetDictTagMap(params.get(), map.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        Built built;
        LcmsProfile profile = buildAndOpen(params.get(), display, built);
        ASSERT_TRUE(profile);
        // cmsReadTag returns null when the tag is absent, which is the expected result for version
        // 2.
        auto* dict = static_cast<cmsHANDLE>(cmsReadTag(profile.get(), cmsSigMetaTag));
        EXPECT_EQ(version == 4, dict != nullptr) << "v" << version;
        EXPECT_EQ(version == 2, bool(cmsIsTag(profile.get(), cmsTagSignature(0x4C4D6D64)))) << "v" << version;
        if (dict) {
            std::map<std::wstring, std::wstring> read;
            // The dictionary is a linked list owned by the profile. A value pointer may be null,
            // and such an entry is read as empty text.
            for (const cmsDICTentry* e = cmsDictGetEntryList(dict); e; e = cmsDictNextEntry(e))
                read[e->Name] = e->Value ? e->Value : L"";
            EXPECT_EQ(std::wstring(L"Quorlen"), read[L"CreatorApp"]);
            // The same text as the UTF-8 literal above, written with escapes for the wide string.
            EXPECT_EQ(std::wstring(L"B\u00fcro \u2713"), read[L"Raum"]);
            EXPECT_EQ(expected.size(), read.size());
        }

        String path = string(built.path.toStdString());
        // A plain handle, released by hand at the end of the pass. The map taken from it has its
        // own owner.
        KvProfileRef opened = KvProfileFromPathCreate(path.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        NameValue meta(KvProfileGetMetaDataMap(opened, &status));
        EXPECT_EQ(CX_SUCCESS, status);
        // The complete map is compared for both versions, so extra or lost entries fail as well as
        // changed ones.
        EXPECT_EQ(expected, entries(meta.get()));
        KvProfileRelease(opened);
    }
}

// The measured targets, the custom curve, the flags and the dictionary read back, also from a CxF3
// document; values that give no target are refused and leave what was set.
TEST(DisplayProfileParams, MeasuredTargetsAndMetadataReadBack)
{
    int status = -1;
    Params p(KvProfileDisplayParamsCreate(&status));
    // Before anything is set, the flags read 0 with success, while a missing dictionary or white
    // is null with a status of its own. The two kinds of default must not be confused.
    EXPECT_EQ(0, KvProfileDisplayParamsGetApplyLinearVideoLuts(p.get(), &status));
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(0, KvProfileDisplayParamsGetHasInternalLUTs(p.get(), &status));
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(nullptr, KvProfileDisplayParamsGetDictTagMap(p.get(), &status));
    EXPECT_EQ(CX_ID_NOT_FOUND, status);
    EXPECT_EQ(nullptr, KvProfileDisplayParamsGetMeasuredWhitePoint(p.get(), nullptr, &status));
    EXPECT_EQ(CX_ID_NOT_FOUND, status);

    // 36 values rising from 0.2 to 0.55. No two are alike, so a shifted or reversed spectrum would
    // be noticed.
    std::vector<double> spectrum(36);
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = 0.2 + 0.01 * double(i);
    Color white = color(KV_CS_SPECTRAL, spectrum), lum = color(KV_CS_YXY, {95.0, 0.31, 0.33});
    String whiteName = string("ambient light"), lumName = string("second display");
    KvProfileDisplayParamsSetMeasuredWhitePoint(p.get(), whiteName.get(), white.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvProfileDisplayParamsSetMeasuredLuminance(p.get(), lumName.get(), lum.get(), 95.0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // The gamma and its four further terms. The read-back below checks the first and the last of
    // the five, which a changed order would upset.
    KvProfileDisplayParamsSetCustomGamma(p.get(), 2.4, 1.0, 0.0, 0.5, 0.25, &status);
    KvProfileDisplayParamsSetHasInternalLUTs(p.get(), 1, &status);
    KvProfileDisplayParamsSetApplyLinearVideoLuts(p.get(), 1, &status);
    NameValue dict = nameValue({{"CreatorApp", "Quorlen"}, {"ProjectorProfile", "True"}});
    KvProfileDisplayParamsSetDictTagMap(p.get(), dict.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);

    // Refused: a Lab "light", a light of no luminance, a luminance that is not a number, an empty key.
    Color lab = color(KV_CS_LAB, {50, 0, 0}), dark = color(KV_CS_XYZ, {0, 0, 0});
    KvProfileDisplayParamsSetMeasuredWhitePoint(p.get(), whiteName.get(), lab.get(), &status);
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    // A light with Y = 0 has no chromaticity to aim at, so it is refused although its colour space
    // is right.
    KvProfileDisplayParamsSetMeasuredWhitePoint(p.get(), whiteName.get(), dark.get(), &status);
    EXPECT_EQ(CX_BAD_VALUE, status);
    KvProfileDisplayParamsSetMeasuredLuminance(p.get(), lumName.get(), lum.get(), std::nan(""), &status);
    EXPECT_EQ(CX_BAD_VALUE, status);
    NameValue badDict = nameValue({{"", "x"}});
    KvProfileDisplayParamsSetDictTagMap(p.get(), badDict.get(), &status);
    EXPECT_EQ(CX_BAD_VALUE, status);

    // From here on there are two copies: the original parameters and a set filled from the
    // document. The setters refused above have already run by now.
    Stream back = documentWith(p.get());
    Params read(KvProfileDisplayParamsCreate(&status));
    KvCxf3GetDisplayProfileParams(back.get(), read.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // One loop, two proofs: on p it shows that the refused values changed nothing, and on read
    // that the CxF3 document carried everything across.
    for (KvProfileParamsRef q : {p.get(), read.get()}) {
        KvUniStringRef name = nullptr;
        Color got(KvProfileDisplayParamsGetMeasuredWhitePoint(q, &name, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ("ambient light", text(name));
        // The name comes back as a handle the caller has to release. The variable is used again
        // for the luminance, so this must happen before the next getter.
        KvUniStringRelease(name);
        // An exact comparison of doubles, so the document must give back the spectrum without any
        // loss from rounding.
        EXPECT_EQ(spectrum, coordinates(got.get()));
        EXPECT_EQ(6, KvProfileDisplayParamsGetWhitePointType(q, &status));
        KvColorRef measured = nullptr;
        EXPECT_EQ(95.0, KvProfileDisplayParamsGetMeasuredLuminance(q, &name, &measured, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ("second display", text(name));
        KvUniStringRelease(name);
        EXPECT_EQ((std::vector<double>{95.0, 0.31, 0.33}), coordinates(measured));
        KvColorRelease(measured);
        // Setting a measured luminance selects type 3, just as a measured white selects type 6.
        EXPECT_EQ(3, KvProfileDisplayParamsGetLuminanceType(q, &status));
        double gamma = 0, terms[4] = {};
        KvProfileDisplayParamsGetCustomGamma(q, &gamma, &terms[0], &terms[1], &terms[2], &terms[3], &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(2.4, gamma);
        EXPECT_EQ(0.25, terms[3]);
        EXPECT_EQ(1, KvProfileDisplayParamsGetHasInternalLUTs(q, &status));
        EXPECT_EQ(1, KvProfileDisplayParamsGetApplyLinearVideoLuts(q, &status));
        NameValue got2(KvProfileDisplayParamsGetDictTagMap(q, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ((std::map<std::string, std::string>{{"CreatorApp", "Quorlen"}, {"ProjectorProfile", "True"}}),
                  entries(got2.get()));
    }
    // A new dictionary replaces the old one.
    NameValue other = nameValue({{"MeasuredAmbient", "12"}});
    KvProfileDisplayParamsSetDictTagMap(p.get(), other.get(), &status);
    NameValue replaced(KvProfileDisplayParamsGetDictTagMap(p.get(), &status));
    // Both earlier keys are gone: setting a dictionary does not merge it with the one before.
    EXPECT_EQ((std::map<std::string, std::string>{{"MeasuredAmbient", "12"}}), entries(replaced.get()));
}

namespace {

using Match = Owned<KvDisplayProfileMatch, KvDisplayProfileMatchRelease>;

// A profile of a display calibrated to its native white and luminance with gamma 2.2.
void buildNative(const SyntheticDisplay& display, Built& built)
{
    Params params = displayParams(2);
    int status = -1;
    // These two calls replace the D65 white and the 120 cd/m2 that displayParams has already set,
    // so they must come after it. The gamma of 2.2 stays.
    KvProfileDisplayParamsSetNativeWhitePoint(params.get(), &status);
    KvProfileDisplayParamsSetLuminanceType(params.get(), 2, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    buildWith(params.get(), display, false, built);
}

// Reads a whole file so that it can be compared before and after. A file that cannot be opened
// gives an empty array.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Two displays of different primaries, whites and luminances matched to the first one's white: through
// their matched video LUTs both show that white at one luminance, the most the dimmer one reaches, and
// the matched profiles describe them.
TEST(DisplayMatching, BringsDisplaysToOneWhiteAndLuminance)
{
    SyntheticDisplay first, second;
    // Scaling X, Y and Z alike keeps the primary's chromaticity and changes its light. Blue goes
    // from Y = 11 to 14.3 and red from 48 to 38.4, so the second white is bluer and drops from 194
    // to 187.7 before black.
    second.primaries[2] = {{second.primaries[2][0] * 1.3, second.primaries[2][1] * 1.3, second.primaries[2][2] * 1.3}};
    second.primaries[0] = {{second.primaries[0][0] * 0.8, second.primaries[0][1] * 0.8, second.primaries[0][2] * 0.8}};
    second.gamma[1] = 2.4;
    Built a, b;
    buildNative(first, a);
    buildNative(second, b);
    ASSERT_FALSE(HasFailure());
    const QString renamed = b.dir.filePath("second.icc"); // matched profiles keep their inputs' names
    ASSERT_TRUE(QFile::rename(b.path, renamed));
    // The rename stays inside the temporary directory, so the file is still cleaned up with it.
    // The path has to follow, because the inputs and the expected output name are taken from it.
    b.path = renamed;
    LcmsProfile profileA(cmsOpenProfileFromFile(a.path.toLocal8Bit().constData(), "r"));
    ASSERT_TRUE(profileA);
    // The white that the first display shows through its own profile's LUT; the match has to aim
    // at this chromaticity.
    const Xyz referenceWhite = chromaticity(ThroughVcgt(first, profileA.get()).xyz(1, 1, 1));

    QTemporaryDir out;
    String reference = string(a.path.toStdString()), folder = string(out.path().toStdString());
    String inputA = string(a.path.toStdString()), inputB = string(b.path.toStdString());
    KvUniStringRef inputs[2] = {inputA.get(), inputB.get()};
    int status = -1;
    Match match(KvDisplayProfileMatchDisplaysCreate(reference.get(), inputs, 2, folder.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    double Y = 0, x = 0, y = 0;
    KvDisplayProfileMatchGetTarget(match.get(), &Y, &x, &y, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_NEAR(referenceWhite[0], x, 1e-4);
    EXPECT_NEAR(referenceWhite[1], y, 1e-4);

    const SyntheticDisplay* displays[2] = {&first, &second};
    const Built* builds[2] = {&a, &b};
    bool someChannelAtFull = false;
    for (int i = 0; i < 2; ++i) {
        // Each matched profile is looked up in the output folder under the file name of its input.
        const QString matchedPath = out.filePath(QFileInfo(builds[i]->path).fileName());
        LcmsProfile matched(cmsOpenProfileFromFile(matchedPath.toLocal8Bit().constData(), "r"));
        ASSERT_TRUE(matched) << i;
        lumeroc::test::expectProfileIdOfFile(matchedPath);
        // The display is the unmatched original and the LUT comes from the matched profile, so
        // this is what a viewer would see after the match.
        const ThroughVcgt through(*displays[i], matched.get());
        const Xyz white = through.xyz(1, 1, 1);
        const Xyz xy = chromaticity(white);
        EXPECT_NEAR(x, xy[0], 0.0015) << "display " << i;
        EXPECT_NEAR(y, xy[1], 0.0015) << "display " << i;
        // Y is the one target for both displays. Each must come within 1 % of it, which makes
        // their whites equal in luminance as well as in colour.
        EXPECT_NEAR(Y, white[1], Y * 0.01) << "display " << i;
        const auto errors = through.errors();
        EXPECT_LT(errors.first, 0.5) << "display " << i;
        EXPECT_LT(errors.second, 2.0) << "display " << i;
        // The LUT the match reports is the one in the matched profile.
        std::vector<double> luts(3 * 256);
        // The index counts the inputs in the order they were passed to the match.
        KvDisplayProfileMatchGetVideoLuts(match.get(), i, luts.data(), 256, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(matched.get(), cmsSigVcgtTag));
        ASSERT_TRUE(vcgt);
        for (int c = 0; c < 3; ++c) {
            for (int v = 0; v < 256; v += 17)
                EXPECT_NEAR(luts[std::size_t(c * 256 + v)], cmsEvalToneCurveFloat(vcgt[c], float(v / 255.0)), 2e-4);
            // Compares the top entry of each channel with the one from before the match. If the
            // common luminance were set lower than necessary, every channel of both displays would
            // end below its old top and the flag would stay false.
            someChannelAtFull = someChannelAtFull || std::fabs(luts[std::size_t(c * 256 + 255)] -
                                                               builds[i]->luts[std::size_t(c * 256 + 255)]) < 1e-3;
        }
    }
    // The common luminance is no lower than it must be: some display drives a channel as far as before.
    EXPECT_TRUE(someChannelAtFull);
    // Index 2 is one past the two inputs. The null buffer is never a concern, as the expected
    // answer is the range error.
    KvDisplayProfileMatchGetVideoLuts(match.get(), 2, nullptr, 256, &status);
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
}

TEST(DisplayMatching, RefusesWhatWouldOverwriteOrCannotBeRead)
{
    const SyntheticDisplay display;
    Built a;
    buildNative(display, a);
    ASSERT_FALSE(HasFailure());
    // Kept for the comparison at the end: two of the cases would write over exactly this file.
    const QByteArray before = bytesOf(a.path);
    QTemporaryDir out, other;
    // The content is the same; what matters is the equal file name, because outputs are named
    // after their inputs.
    QFile::copy(a.path, other.filePath("display.icc")); // the same file name in another folder
    QFile notProfile(other.filePath("notes.icc"));
    ASSERT_TRUE(notProfile.open(QIODevice::WriteOnly));
    notProfile.write("not a profile");
    // Closing writes the buffered text to disk, so the match finds the real content and not an
    // empty file.
    notProfile.close();
    String path = string(a.path.toStdString()), copy = string(other.filePath("display.icc").toStdString());
    String bad = string(other.filePath("notes.icc").toStdString());
    String outFolder = string(out.path().toStdString()), ownFolder = string(a.dir.path().toStdString());
    // A folder name that is never created. The match is expected to report it, not to create the
    // folder.
    String missing = string(out.filePath("nowhere").toStdString());
    // The handles are borrowed from the strings above. The reference is a.path in each case, so
    // copying display.icc into that folder would hit the reference even though the input lies
    // elsewhere.
    struct Case {
        const char* what;
        std::vector<KvUniStringRef> inputs;
        KvUniStringRef folder;
        int expected;
    } cases[] = {
        {"no displays", {}, outFolder.get(), CX_OUT_OF_RANGE},
        {"written over its input", {path.get()}, ownFolder.get(), CX_BAD_PARAMETER},
        {"two inputs of one name", {path.get(), copy.get()}, outFolder.get(), CX_BAD_PARAMETER},
        {"written over the reference", {copy.get()}, ownFolder.get(), CX_BAD_PARAMETER},
        {"a folder that does not exist", {path.get()}, missing.get(), CX_FILE_CREATE_ERROR},
        {"not a profile", {path.get(), bad.get()}, outFolder.get(), CX_NOT_VALID_ICC},
    };
    // In the last case the first input is good and the second is not. The output folder must still
    // be empty afterwards, so nothing may be written until every input has been read.
    for (const Case& c : cases) {
        int status = -1;
        Match match(KvDisplayProfileMatchDisplaysCreate(path.get(), c.inputs.data(), int(c.inputs.size()), c.folder,
                                                        &status));
        EXPECT_EQ(nullptr, match.get()) << c.what;
        EXPECT_EQ(c.expected, status) << c.what << ": " << KvStatusName(status);
    }
    // Byte for byte as before, so neither of the cases aimed at this folder has touched the
    // reference.
    EXPECT_EQ(before, bytesOf(a.path));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty()) << "nothing is written when one input fails";
}
