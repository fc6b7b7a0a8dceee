// Display profiles of displays outside the virtual lab (a typical LCD, a wide-gamut display whose
// channels interact) from any patch set: ArgyllCMS's targen sets and the engine's own targets, measured
// with noise. ArgyllCMS's colprof profiles the same measurements; Little CMS judges every profile on
// 1,000 held-out colours against the display model's truth. colprof -qm -al takes some twenty seconds a
// set and colprof -qm -as up to ten, so here their figures are the ones bench_display_fit measured on
// the same measurements (targen sets and noise are deterministic: the measurements' count and mean
// XYZ, kept beside the figures, tell that they are still these); colprof -as runs here on the sets of
// up to 100 patches.
#include "Cxf3TestSupport.h"
#include "DisplayTestSupport.h"
#include "EngineTestSupport.h"
#include "OutsideDisplays.h"

#include "CorvexCxf3.h"

#include <lcms2.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

using namespace corvextest;

namespace {

struct PatchSet {
    const char* name;
    int targen;      // targen -d3 count, 0: the engine's own targets
    int initial;     // the engine's initial set
    int gridPoints;  // and its grid (0: none)
};

struct PeerFigures {
    double mean, p95;
};

struct FitCase {
    OutsideDisplay::Kind display;
    PatchSet patches;
    // As bench_display_fit measured them: colprof -qm -al, and colprof -qm -as ({0, 0}: it runs here).
    PeerFigures table, shaper;
    int count;                       // the measurements they are of: how many
    std::array<double, 3> meanXyz;   // and their mean XYZ
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << OutsideDisplay(c.display).name() << ", " << c.patches.name;
}

// targen's sets are the same on every run: each size is made once in this program.
const std::vector<Rgb>& targenSet(int count)
{
    static std::map<int, std::vector<Rgb>> made;
    auto it = made.find(count);
    if (it == made.end()) {
        QTemporaryDir dir;
        it = made.emplace(count, dir.isValid() ? targenPatches(count, dir.path()) : std::vector<Rgb>()).first;
    }
    return it->second;
}

std::vector<Rgb> patchesOf(const PatchSet& set)
{
    return set.targen ? targenSet(set.targen) : enginePatches(set.initial, set.gridPoints);
}

// The white of a profile through Little CMS (relative colorimetric), Lab D50.
cmsCIELab whiteOf(const QString& path)
{
    LcmsProfile profile(cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r"));
    LcmsProfile lab(cmsCreateLab4Profile(nullptr));
    cmsCIELab out{-1, -1, -1};
    if (!profile || !lab)
        return out;
    cmsHTRANSFORM t = cmsCreateTransform(profile.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    if (!t)
        return out;
    const double white[3] = {1, 1, 1};
    cmsDoTransform(t, white, &out, 1);
    cmsDeleteTransform(t);
    return out;
}

} // namespace

class OutsideDisplayProfile : public ::testing::TestWithParam<FitCase> {};

// Our matrix/shaper profile is no worse than colprof -as, and our table profile no worse than the
// better of colprof -as and colprof -qm -al, in mean and 95th percentile; white is exact and iccdump
// reads our profiles without a complaint.
TEST_P(OutsideDisplayProfile, PredictsHeldOutColoursAsWellAsArgyll)
{
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    const FitCase& c = GetParam();
    const OutsideDisplay display(c.display);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<Rgb> patches = patchesOf(c.patches);
    ASSERT_GE(patches.size(), 8u);
    const Measured measured = measureAll(display, patches, 7);
    // The peer's figures are of these very measurements.
    ASSERT_EQ(std::size_t(c.count), measured.xyz.size());
    for (int k = 0; k < 3; ++k) {
        double mean = 0.0;
        for (const Xyz& xyz : measured.xyz)
            mean += xyz[std::size_t(k)] / double(measured.xyz.size());
        EXPECT_NEAR(c.meanXyz[std::size_t(k)], mean, 1e-5) << "the measurements changed: measure the peer's figures again";
    }
    std::string error;
    ASSERT_TRUE(buildOurs(measured, false, dir.filePath("matrix.icc"), error)) << error;
    ASSERT_TRUE(buildOurs(measured, true, dir.filePath("table.icc"), error)) << error;
    const bool live = c.shaper.mean == 0.0;
    Errors shaper;
    if (live) {
        ASSERT_TRUE(writeTi3(measured, dir.filePath("peer.ti3")));
        ASSERT_TRUE(runColprof(dir.path(), "peer", {"-qm", "-as"}, error)) << error;
        shaper = judge(display, dir.filePath("peer.icc"));
    } else {
        shaper.mean = c.shaper.mean;
        shaper.p95 = c.shaper.p95;
    }

    const Errors matrix = judge(display, dir.filePath("matrix.icc")), table = judge(display, dir.filePath("table.icc"));
    Errors lut;
    lut.mean = c.table.mean;
    lut.p95 = c.table.p95;
    std::cout << display.name() << ", " << c.patches.name << " (" << patches.size() << " patches): ours matrix "
              << describe(matrix) << "; table " << describe(table) << "; colprof -as " << (live ? "" : "(kept) ")
              << shaper.mean << " / " << shaper.p95 << "\n";
    RecordProperty("OursTableMeanDE2000", std::to_string(table.mean));
    RecordProperty("OursMatrixMeanDE2000", std::to_string(matrix.mean));
    RecordProperty("PeerShaperMeanDE2000", std::to_string(shaper.mean));
    EXPECT_LE(matrix.mean, shaper.mean);
    EXPECT_LE(matrix.p95, shaper.p95);
    EXPECT_LE(table.mean, std::min(shaper.mean, lut.mean));
    EXPECT_LE(table.p95, std::min(shaper.p95, lut.p95));
    EXPECT_LT(table.mean, c.display == OutsideDisplay::TypicalLcd ? 0.3 : 0.5);

    for (const char* name : {"matrix.icc", "table.icc"}) {
        const cmsCIELab white = whiteOf(dir.filePath(name));
        EXPECT_NEAR(100.0, white.L, 0.001) << name;
        EXPECT_NEAR(0.0, white.a, 0.001) << name;
        EXPECT_NEAR(0.0, white.b, 0.001) << name;
        QString dump;
        EXPECT_TRUE(runTool("iccdump", {"-v3", dir.filePath(name)}, dir.path(), 60, &dump)) << dump.toStdString();
        EXPECT_FALSE(dump.contains("Error", Qt::CaseInsensitive) || dump.contains("Warning", Qt::CaseInsensitive))
            << dump.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    AnyPatchSet, OutsideDisplayProfile,
    // bench_display_fit's last lines (ArgyllCMS 2.3.1); -as runs here on the sets of up to 100 patches.
    ::testing::Values(
        FitCase{OutsideDisplay::TypicalLcd, {"targen 100", 100, 0, 0}, {0.644818, 1.4415}, {0, 0}, 100,
                {{51.346008, 54.330191, 59.410788}}},
        FitCase{OutsideDisplay::TypicalLcd, {"targen 200", 200, 0, 0}, {0.420198, 1.05164}, {0.137649, 0.269939}, 200,
                {{49.496976, 51.926192, 60.221436}}},
        FitCase{OutsideDisplay::TypicalLcd, {"targen 500", 500, 0, 0}, {0.215796, 0.593806}, {0.104478, 0.153721}, 500,
                {{47.248606, 49.955837, 57.116239}}},
        FitCase{OutsideDisplay::TypicalLcd, {"own 27 and grid 5", 0, 27, 5}, {0.796473, 1.66629}, {0.50843, 1.16981}, 152,
                {{47.670647, 50.545947, 57.423096}}},
        FitCase{OutsideDisplay::WideGamut, {"targen 100", 100, 0, 0}, {0.681874, 1.86611}, {0, 0}, 100,
                {{71.236024, 73.146059, 80.913036}}},
        FitCase{OutsideDisplay::WideGamut, {"targen 200", 200, 0, 0}, {0.429391, 1.06117}, {0.555873, 0.754501}, 200,
                {{68.881557, 69.844239, 82.405705}}},
        FitCase{OutsideDisplay::WideGamut, {"own 19 and grid 4", 0, 19, 4}, {1.10325, 2.29462}, {0, 0}, 83,
                {{67.044158, 69.337416, 79.45016}}}));

namespace {

std::vector<Rgb> without(std::vector<Rgb> patches, const std::vector<Rgb>& left)
{
    patches.erase(std::remove_if(patches.begin(), patches.end(),
                                 [&](const Rgb& p) { return std::find(left.begin(), left.end(), p) != left.end(); }),
                  patches.end());
    return patches;
}

} // namespace

// Patch sets that miss black, a primary, a secondary or every ramp still give a profile (the fit
// estimates what is missing) about as good as the whole set's; sets that cannot define a display
// get CX_TARGET_INVALID_DATA.
TEST(OutsideDisplayPatches, EstimatesWhatIsMissingAndRefusesWhatCannotDefineADisplay)
{
    const OutsideDisplay display(OutsideDisplay::WideGamut);
    const std::vector<Rgb> own = enginePatches(27, 4);
    ASSERT_FALSE(own.empty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    ASSERT_TRUE(buildOurs(measureAll(display, own, 3), true, dir.filePath("whole.icc"), error)) << error;
    const Errors whole = judge(display, dir.filePath("whole.icc"));
    std::vector<Rgb> ramps;
    for (const Rgb& p : own)
        if (std::count(p.begin(), p.end(), 0.0) == 2 && std::count(p.begin(), p.end(), 1.0) == 0)
            ramps.push_back(p);
    ASSERT_FALSE(ramps.empty());
    const struct {
        const char* name;
        std::vector<Rgb> left;
    } missing[] = {
        {"black", {{{0, 0, 0}}}},
        {"red", {{{1, 0, 0}}}},
        {"blue and cyan", {{{0, 0, 1}}, {{0, 1, 1}}}},
        {"every single-channel ramp", ramps},
    };
    for (const auto& m : missing) {
        const std::vector<Rgb> patches = without(own, m.left);
        ASSERT_LT(patches.size(), own.size()) << m.name;
        for (bool table : {false, true}) {
            const QString path = dir.filePath(QString("missing-%1.icc").arg(table));
            ASSERT_TRUE(buildOurs(measureAll(display, patches, 3), table, path, error)) << m.name << ": " << error;
            const Errors e = judge(display, path);
            EXPECT_LT(e.mean, table ? std::max(0.3, 1.5 * whole.mean) : 0.8) << m.name << ": " << describe(e);
            const cmsCIELab white = whiteOf(path);
            EXPECT_NEAR(100.0, white.L, 0.001) << m.name;
        }
    }

    std::vector<Rgb> greys;
    for (double v : {0.0, 0.25, 0.5, 0.75, 1.0})
        greys.push_back({{v, v, v}});
    const struct {
        const char* name;
        std::vector<Rgb> patches;
    } refused[] = {
        {"no white", without(own, {{{1, 1, 1}}})},
        {"three patches", {{{1, 1, 1}}, {{1, 0, 0}}, {{0, 1, 0}}}},
        {"greys only (one line)", greys},
        {"yellow to white (one line)", {{{1, 1, 0}}, {{1, 1, 0.25}}, {{1, 1, 0.5}}, {{1, 1, 1}}}},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(buildOurs(measureAll(display, r.patches, 3), true, dir.filePath("refused.icc"), error)) << r.name;
        EXPECT_EQ("build: CX_TARGET_INVALID_DATA", error) << r.name;
    }
}

// Calibration of the wide-gamut display to D65, gamma 2.2 and 120 cd/m2 from a targen set: the video
// LUT comes from the fitted model, channel interactions included, so the display through it meets the
// target.
TEST(OutsideDisplayCalibration, MeetsTheTargetOnADisplayWhoseChannelsInteract)
{
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    const OutsideDisplay display(OutsideDisplay::WideGamut);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<Rgb> patches = targenSet(200);
    ASSERT_FALSE(patches.empty());
    const Measured measured = measureAll(display, patches, 11);
    int status = -1;
    Params params(KvProfileDisplayParamsCreate(&status));
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params.get(), 2, &status);
    KvProfileDisplayParamsSetGamma(params.get(), 2.2, &status);
    KvProfileDisplayParamsSetLuminanceType(params.get(), 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params.get(), 120.0, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(params.get(), 1, &status);
    KvProfileDisplayParamsSetProfileType(params.get(), 0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    DisplayObject object(KvDisplayProfileObjectRefCreate(params.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    std::vector<Color> shown, xyz;
    std::vector<KvColorRef> shownRefs, xyzRefs;
    for (std::size_t i = 0; i < measured.rgb.size(); ++i) {
        shown.push_back(color(KV_CS_RGB, {measured.rgb[i][0] * 255.0, measured.rgb[i][1] * 255.0, measured.rgb[i][2] * 255.0}));
        xyz.push_back(color(KV_CS_XYZ, {measured.xyz[i][0], measured.xyz[i][1], measured.xyz[i][2]}));
        shownRefs.push_back(shown.back().get());
        xyzRefs.push_back(xyz.back().get());
    }
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectSetPatches(object.get(), shownRefs.data(), xyzRefs.data(), int(shownRefs.size())));
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object.get()));
    const int entries = 1024;
    std::vector<double> luts(3 * entries);
    KvDisplayProfileObjectGetVideoLuts(object.get(), luts.data(), entries, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    auto through = [&](double v) {
        const int i = int(std::lround(v * (entries - 1)));
        return display.xyz({{luts[std::size_t(i)], luts[std::size_t(entries + i)], luts[std::size_t(2 * entries + i)]}});
    };
    const Xyz white = through(1.0), black = through(0.0);
    EXPECT_NEAR(120.0, white[1], 120.0 * 0.02);
    // The white's colour against D65 at the same luminance (CIEDE2000 in the white's own CIELAB).
    const double sum = white[0] + white[1] + white[2];
    cmsCIExyY d65xyY{0.3127, 0.3290, 1.0};
    cmsCIEXYZ d65;
    cmsxyY2XYZ(&d65, &d65xyY);
    cmsCIEXYZ seen{white[0] / white[1], 1.0, white[2] / white[1]};
    cmsCIELab labWhite, labTarget;
    cmsXYZ2Lab(&d65, &labWhite, &seen);
    cmsXYZ2Lab(&d65, &labTarget, &d65);
    EXPECT_LT(cmsCIE2000DeltaE(&labTarget, &labWhite, 1, 1, 1), 1.0)
        << "white x " << white[0] / sum << ", y " << white[1] / sum;
    for (double v = 0.1; v < 0.95; v += 0.2) {
        const double y = (through(v)[1] - black[1]) / (white[1] - black[1]);
        EXPECT_NEAR(2.2, std::log(y) / std::log(v), 0.05) << "grey " << v;
    }
}
