// Display profiles of displays outside the virtual lab (a typical LCD, a wide-gamut display whose
// channels interact; a panel that limits its power, an LCD with a bump at the low end of blue, a steep
// panel of small gamut, a projector with a clear segment) from any patch set: ArgyllCMS's targen sets
// and the engine's own targets, measured with noise. ArgyllCMS's colprof profiles the same measurements; Little CMS judges every profile on
// 1,000 held-out colours against the display model's truth. colprof -qm -al takes some twenty seconds a
// set and colprof -qm -as up to ten, so here their figures are the ones bench_display_fit measured on
// the same measurements (targen sets and noise are deterministic: the measurements' count and mean
// XYZ, kept beside the figures, tell that they are still these); colprof -as runs here on the sets of
// up to 100 patches. The other four displays are judged against the best of colprof's five settings,
// their figures measured by ColprofSettings below. Four displays none of the fits were developed on
// (other tone laws, a hump at the low end of red, a laptop panel, S-shaped curves with crosstalk) are
// judged against colprof -qm -as and -qm -al, and the hump near black against our own matrix/shaper
// profile.
#include "Cxf3TestSupport.h"
#include "DisplayTestSupport.h"
#include "EngineTestSupport.h"
#include "OutsideDisplays.h"

#include "CorvexCxf3.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
    cmsCIELab out{-1, -1, -1};
    cmsHTRANSFORM t = rgbToLabOf(path.toLocal8Bit().toStdString());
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

namespace {

// A display object for calibrating to D65, gamma 2.2 and the luminance (a table profile of the
// version, 0: the default one), built from the measurements; null when any step fails.
DisplayObject calibratedObject(const Measured& measured, double luminance, int version)
{
    int status = -1;
    Params params(KvProfileDisplayParamsCreate(&status));
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params.get(), 2, &status);
    KvProfileDisplayParamsSetGamma(params.get(), 2.2, &status);
    KvProfileDisplayParamsSetLuminanceType(params.get(), 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params.get(), luminance, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(params.get(), 1, &status);
    KvProfileDisplayParamsSetProfileType(params.get(), 0, &status);
    if (version)
        KvProfileDisplayParamsSetProfileVersion(params.get(), version, &status);
    if (status != CX_SUCCESS)
        return nullptr;
    DisplayObject object(KvDisplayProfileObjectRefCreate(params.get(), &status));
    if (status != CX_SUCCESS)
        return nullptr;
    std::vector<Color> shown, xyz;
    std::vector<KvColorRef> shownRefs, xyzRefs;
    for (std::size_t i = 0; i < measured.rgb.size(); ++i) {
        shown.push_back(color(KV_CS_RGB, {measured.rgb[i][0] * 255.0, measured.rgb[i][1] * 255.0, measured.rgb[i][2] * 255.0}));
        xyz.push_back(color(KV_CS_XYZ, {measured.xyz[i][0], measured.xyz[i][1], measured.xyz[i][2]}));
        shownRefs.push_back(shown.back().get());
        xyzRefs.push_back(xyz.back().get());
    }
    if (KvDiplayProfileObjectSetPatches(object.get(), shownRefs.data(), xyzRefs.data(), int(shownRefs.size())) != CX_SUCCESS ||
        KvDiplayProfileObjectBuildProfile(object.get()) != CX_SUCCESS)
        return nullptr;
    return object;
}

} // namespace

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
    const DisplayObject object = calibratedObject(measured, 120.0, 0);
    ASSERT_TRUE(object);
    int status = -1;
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

namespace {

// Every curve of a profile strictly increasing from each level of an 8-bit drive to the next (as Little
// CMS reads the curve): the TRCs, the video LUT, the table's input curves and, from where it leaves 0 to where it reaches
// full drive, the table's output curves. Empty when they are; else what is not.
std::string flatCurves(const QString& path)
{
    LcmsProfile profile(cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r"));
    if (!profile)
        return "unreadable";
    std::string out;
    auto check = [&](const cmsToneCurve* curve, const std::string& what, bool clipped) {
        if (!curve) {
            out += what + " missing; ";
            return;
        }
        float previous = cmsEvalToneCurveFloat(curve, 0.0f);
        for (int i = 1; i < 256; ++i) {
            const float v = cmsEvalToneCurveFloat(curve, float(i) / 255.0f);
            const bool inside = !clipped || (previous > 0.0f && v < 1.0f);
            if (inside && !(v > previous)) {
                out += what + " flat or falling at " + std::to_string(i) + "/255 (" + std::to_string(v) + "); ";
                return;
            }
            previous = v;
        }
    };
    const cmsTagSignature trcs[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    const auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile.get(), cmsSigVcgtTag));
    for (int c = 0; c < 3; ++c) {
        check(static_cast<const cmsToneCurve*>(cmsReadTag(profile.get(), trcs[c])), "TRC " + std::to_string(c), false);
        if (vcgt)
            check(vcgt[c], "vcgt " + std::to_string(c), false);
    }
    for (cmsTagSignature sig : {cmsSigAToB0Tag, cmsSigBToA0Tag}) {
        if (!cmsIsTag(profile.get(), sig))
            continue;
        const auto* pipeline = static_cast<cmsPipeline*>(cmsReadTag(profile.get(), sig));
        cmsStage* stage = sig == cmsSigAToB0Tag ? cmsPipelineGetPtrToFirstStage(pipeline)
                                                : cmsPipelineGetPtrToLastStage(pipeline);
        if (!stage || cmsStageType(stage) != cmsSigCurveSetElemType) {
            out += "table without device curves; ";
            continue;
        }
        const auto* curves = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(stage));
        for (cmsUInt32Number c = 0; c < curves->nCurves; ++c)
            check(curves->TheCurves[c], (sig == cmsSigAToB0Tag ? "A2B0 input " : "B2A0 output ") + std::to_string(c),
                  sig == cmsSigBToA0Tag);
    }
    return out;
}

// The best of colprof's five settings on one display and patch set, as ColprofSettings measured them:
// the least mean and the least 95th percentile of the five, the setting of that mean and its time.
struct PeerBest {
    const char* setting;
    double mean, p95, seconds;
};

struct KindCase {
    OutsideDisplay::Kind display;
    int patches; // targen -d3 count
    PeerBest peer;
    std::array<double, 3> meanXyz; // the measurements the peer's figures are of
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << OutsideDisplay(c.display).name() << ", " << c.patches; }

const char* const kKindNames[] = {"TypicalLcd", "WideGamut", "PowerLimitedPanel", "LowEndBump", "NarrowSteep",
                                  "ClearSegmentProjector", "MixedLaws", "RedHump", "LaptopPanel", "SCurveCrosstalk"};
const char* const kColprofSettings[][2] = {{"-qm", "-as"}, {"-qm", "-al"}, {"-qm", "-ax"}, {"-qh", "-al"}, {"-qh", "-ax"}};

Measured kindMeasurements(OutsideDisplay::Kind kind, int patches)
{
    return measureAll(OutsideDisplay(kind), targenSet(patches), 7);
}

std::array<double, 3> meanXyzOf(const Measured& m)
{
    std::array<double, 3> mean{};
    for (const Xyz& xyz : m.xyz)
        for (int k = 0; k < 3; ++k)
            mean[std::size_t(k)] += xyz[std::size_t(k)] / double(m.xyz.size());
    return mean;
}

} // namespace

class DisplayKindProfile : public ::testing::TestWithParam<KindCase> {};

// On displays unlike the lab's, our table profile is at least as good as the best of colprof's five
// settings (mean and 95th percentile on 1,000 held-out colours); every curve of both our profiles rises
// strictly to full drive. The build times are printed beside colprof's (a loaded machine would make a
// comparison of them here flaky).
TEST_P(DisplayKindProfile, MatchesTheBestOfColprofWithCurvesThatRise)
{
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    const KindCase& c = GetParam();
    const OutsideDisplay display(c.display);
    const Measured measured = kindMeasurements(c.display, c.patches);
    ASSERT_EQ(std::size_t(c.patches), measured.xyz.size());
    const std::array<double, 3> mean = meanXyzOf(measured);
    for (int k = 0; k < 3; ++k)
        ASSERT_NEAR(c.meanXyz[std::size_t(k)], mean[std::size_t(k)], 1e-5)
            << "the measurements changed: measure colprof's figures again (LUMEROC_PEER_DISPLAYS=1)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    ASSERT_TRUE(buildOurs(measured, false, dir.filePath("matrix.icc"), error)) << error;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(buildOurs(measured, true, dir.filePath("table.icc"), error)) << error;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Errors matrix = judge(display, dir.filePath("matrix.icc")), table = judge(display, dir.filePath("table.icc"));
    std::cout << display.name() << ", " << c.patches << " patches: ours matrix " << describe(matrix) << "; table "
              << describe(table) << " in " << seconds << " s; colprof " << c.peer.setting << " " << c.peer.mean
              << " / " << c.peer.p95 << " in " << c.peer.seconds << " s\n";
    // Where the best setting is colprof -qm -as on a small set (a second or less), it runs here too and
    // must give the figures kept.
    if (c.patches <= 50 && std::string(c.peer.setting) == "-qm -as") {
        ASSERT_TRUE(writeTi3(measured, dir.filePath("peer.ti3")));
        ASSERT_TRUE(runColprof(dir.path(), "peer", {"-qm", "-as"}, error)) << error;
        const Errors live = judge(display, dir.filePath("peer.icc"));
        EXPECT_NEAR(c.peer.mean, live.mean, 1e-4) << "colprof gives other figures: measure them again";
    }
    RecordProperty("OursTableMeanDE2000", std::to_string(table.mean));
    RecordProperty("OursTableP95DE2000", std::to_string(table.p95));
    RecordProperty("OursTableSeconds", std::to_string(seconds));
    EXPECT_LE(table.mean, c.peer.mean) << describe(table);
    EXPECT_LE(table.p95, c.peer.p95) << describe(table);
    for (const char* name : {"matrix.icc", "table.icc"}) {
        EXPECT_EQ("", flatCurves(dir.filePath(name))) << name;
        const cmsCIELab white = whiteOf(dir.filePath(name));
        EXPECT_NEAR(100.0, white.L, 0.001) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    UnlikeAdditive, DisplayKindProfile,
    // ColprofSettings's lines (ArgyllCMS 2.3.1).
    ::testing::Values(
        KindCase{OutsideDisplay::PowerLimitedPanel, 50, {"-qm -al", 1.23544, 2.95203, 18}, {{124.82104, 136.36637, 139.48297}}},
        KindCase{OutsideDisplay::PowerLimitedPanel, 500, {"-qh -ax", 0.246245, 0.619997, 79.8}, {{116.18601, 122.74182, 130.32367}}},
        KindCase{OutsideDisplay::LowEndBump, 50, {"-qm -as", 0.459922, 1.19744, 0.992}, {{63.107699, 68.016346, 70.391868}}},
        KindCase{OutsideDisplay::LowEndBump, 500, {"-qm -as", 0.253997, 0.571755, 6.51}, {{56.586135, 59.443627, 63.997681}}},
        KindCase{OutsideDisplay::NarrowSteep, 50, {"-qm -as", 0.117874, 0.223872, 0.592}, {{72.028107, 76.535222, 86.383127}}},
        KindCase{OutsideDisplay::NarrowSteep, 500, {"-qm -as", 0.0276021, 0.0533758, 5.64}, {{61.734805, 64.228688, 74.716831}}},
        KindCase{OutsideDisplay::ClearSegmentProjector, 50, {"-qh -al", 0.813324, 1.71243, 72.7}, {{23.98958, 26.440935, 30.013942}}},
        KindCase{OutsideDisplay::ClearSegmentProjector, 500, {"-qm -al", 0.212707, 0.49291, 18.4}, {{20.557082, 22.152479, 26.393805}}}));

// colprof's figures for the cases above: each display and set profiled in the five settings, timed and
// judged as ours are, printed as the cases' lines. Runs when LUMEROC_PEER_DISPLAYS=1 (minutes).
TEST(ColprofSettings, MeasuresTheBestOfFive)
{
    if (qgetenv("LUMEROC_PEER_DISPLAYS") != "1")
        GTEST_SKIP() << "set LUMEROC_PEER_DISPLAYS=1 to measure colprof's figures";
    ASSERT_TRUE(haveArgyll());
    const QByteArray only = qgetenv("LUMEROC_PEER_KIND");
    for (int kind = 2; kind < OutsideDisplay::kFirstUnseen; ++kind) {
        if (!only.isEmpty() && only.toInt() != kind)
            continue;
        for (int patches : {50, 500}) {
            const OutsideDisplay display{OutsideDisplay::Kind(kind)};
            const Measured measured = kindMeasurements(display.kind(), patches);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            PeerBest best{"", 1e9, 1e9, 0};
            std::string setting;
            for (const auto& s : kColprofSettings) {
                ASSERT_TRUE(writeTi3(measured, dir.filePath("peer.ti3")));
                std::string error;
                const auto start = std::chrono::steady_clock::now();
                ASSERT_TRUE(runColprof(dir.path(), "peer", {s[0], s[1]}, error)) << error;
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const Errors e = judge(display, dir.filePath("peer.icc"));
                std::cout << "  " << display.name() << " " << patches << " " << s[0] << " " << s[1] << ": "
                          << describe(e) << " in " << seconds << " s\n";
                if (e.mean < best.mean) {
                    setting = std::string(s[0]) + " " + s[1];
                    best.mean = e.mean;
                    best.seconds = seconds;
                }
                best.p95 = std::min(best.p95, e.p95);
            }
            const std::array<double, 3> mean = meanXyzOf(measured);
            std::printf("KindCase{OutsideDisplay::%s, %d, {\"%s\", %g, %g, %.3g}, {{%.8g, %.8g, %.8g}}},\n", kKindNames[kind],
                        patches, setting.c_str(), best.mean, best.p95, best.seconds, mean[0], mean[1], mean[2]);
        }
    }
}

// A calibrated profile's curves rise too, its video LUT among them: each display of the kinds above
// brought to D65, gamma 2.2 and 100 cd/m2 (a table profile, from 50 patches).
TEST(CalibratedDisplayProfile, EveryCurveRisesToFullDrive)
{
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int kind = 2; kind < OutsideDisplay::kFirstUnseen; ++kind) {
        const DisplayObject object = calibratedObject(kindMeasurements(OutsideDisplay::Kind(kind), 50), 100.0, 2);
        ASSERT_TRUE(object) << OutsideDisplay(OutsideDisplay::Kind(kind)).name();
        int status = -1;
        const QString path = dir.filePath(QString("calibrated%1.icc").arg(kind));
        KvUniStringRef name = KvUniStringCreateWithUTF8("Calibrated", &status);
        KvUniStringRef file = KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status);
        status = KvDisplayProfileObjectSaveProfile(object.get(), name, file);
        KvUniStringRelease(name);
        KvUniStringRelease(file);
        ASSERT_EQ(CX_SUCCESS, status) << OutsideDisplay(OutsideDisplay::Kind(kind)).name();
        EXPECT_EQ("", flatCurves(path)) << OutsideDisplay(OutsideDisplay::Kind(kind)).name();
    }
}

namespace {

// colprof's figures on one display and set: -qm -as and -qm -al, as UnseenDisplayProfile keeps them.
struct UnseenCase {
    OutsideDisplay::Kind display;
    int patches; // targen -d3 count
    PeerFigures shaper, table;
    std::array<double, 3> meanXyz; // the measurements the figures are of
};

void PrintTo(const UnseenCase& c, std::ostream* os) { *os << OutsideDisplay(c.display).name() << ", " << c.patches; }

} // namespace

class UnseenDisplayProfile : public ::testing::TestWithParam<UnseenCase> {};

// Displays none of the fits were developed on (other tone laws, a hump at the low end of red, a laptop
// panel whose white falls a little short of its channels' sum, S-shaped curves whose drive leaks between
// the channels), from 50 and 500 patches: our matrix/shaper
// profile is no worse than colprof -qm -as, our table profile no worse than colprof -qm -as or -qm -al,
// nor than our own matrix/shaper profile, in mean and 95th percentile on 1,000 held-out colours. colprof's
// figures are kept; LUMEROC_PEER_DISPLAYS=1 runs it again on the same measurements and checks them.
TEST_P(UnseenDisplayProfile, NoWorseThanColprofShaperOrTable)
{
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    const UnseenCase& c = GetParam();
    const OutsideDisplay display(c.display);
    const Measured measured = kindMeasurements(c.display, c.patches);
    ASSERT_EQ(std::size_t(c.patches), measured.xyz.size());
    const std::array<double, 3> mean = meanXyzOf(measured);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PeerFigures shaper = c.shaper, table = c.table;
    if (qgetenv("LUMEROC_PEER_DISPLAYS") == "1") {
        ASSERT_TRUE(writeTi3(measured, dir.filePath("peer.ti3")));
        Errors live[2];
        for (int s = 0; s < 2; ++s) {
            std::string error;
            ASSERT_TRUE(runColprof(dir.path(), "peer", {"-qm", s ? "-al" : "-as"}, error)) << error;
            live[s] = judge(display, dir.filePath("peer.icc"));
        }
        std::printf("UnseenCase{OutsideDisplay::%s, %d, {%g, %g}, {%g, %g}, {{%.8g, %.8g, %.8g}}},\n",
                    kKindNames[c.display], c.patches, live[0].mean, live[0].p95, live[1].mean, live[1].p95, mean[0],
                    mean[1], mean[2]);
        EXPECT_NEAR(c.shaper.mean, live[0].mean, 1e-4) << "colprof -as gives other figures";
        EXPECT_NEAR(c.table.mean, live[1].mean, 1e-4) << "colprof -al gives other figures";
        shaper = {live[0].mean, live[0].p95};
        table = {live[1].mean, live[1].p95};
    }
    for (int k = 0; k < 3; ++k)
        ASSERT_NEAR(c.meanXyz[std::size_t(k)], mean[std::size_t(k)], 1e-5)
            << "the measurements changed: measure colprof's figures again (LUMEROC_PEER_DISPLAYS=1)";
    std::string error;
    ASSERT_TRUE(buildOurs(measured, false, dir.filePath("matrix.icc"), error)) << error;
    ASSERT_TRUE(buildOurs(measured, true, dir.filePath("table.icc"), error)) << error;
    const Errors matrix = judge(display, dir.filePath("matrix.icc")), ours = judge(display, dir.filePath("table.icc"));
    std::cout << display.name() << ", " << c.patches << " patches: ours matrix " << describe(matrix) << "; table "
              << describe(ours) << "; colprof -as " << shaper.mean << " / " << shaper.p95 << ", -al " << table.mean
              << " / " << table.p95 << "\n";
    EXPECT_LE(matrix.mean, shaper.mean) << describe(matrix);
    EXPECT_LE(matrix.p95, shaper.p95) << describe(matrix);
    EXPECT_LE(ours.mean, std::min(shaper.mean, table.mean)) << describe(ours);
    EXPECT_LE(ours.p95, std::min(shaper.p95, table.p95)) << describe(ours);
    // Where the table holds no more than the matrix/shaper model, its grid's sampling may cost a
    // hundredth of the error.
    EXPECT_LE(ours.mean, 1.01 * matrix.mean) << describe(ours);
    EXPECT_LE(ours.p95, 1.01 * matrix.p95) << describe(ours);
}

INSTANTIATE_TEST_SUITE_P(
    NotDevelopedOn, UnseenDisplayProfile,
    // The lines LUMEROC_PEER_DISPLAYS=1 prints (ArgyllCMS 2.3.1); at 500 patches the red hump and the
    // S-curve panel here, every display in bench_display_fit.
    ::testing::Values(
        UnseenCase{OutsideDisplay::MixedLaws, 50, {0.44351, 1.13733}, {0.946174, 1.91678}, {{56.627971, 60.886434, 66.380628}}},
        UnseenCase{OutsideDisplay::RedHump, 50, {0.251555, 0.801547}, {1.1425, 2.31954}, {{87.451794, 95.439019, 98.15257}}},
        UnseenCase{OutsideDisplay::RedHump, 500, {0.122324, 0.327308}, {0.250633, 0.719938}, {{78.366197, 83.948674, 89.065013}}},
        UnseenCase{OutsideDisplay::LaptopPanel, 50, {0.273374, 0.551688}, {0.941929, 2.0292}, {{98.442306, 105.21143, 113.59646}}},
        UnseenCase{OutsideDisplay::SCurveCrosstalk, 50, {0.720746, 2.09512}, {1.10155, 2.62878}, {{132.06027, 144.31553, 145.08721}}},
        UnseenCase{OutsideDisplay::SCurveCrosstalk, 500, {0.799065, 2.09336}, {0.281817, 0.863196}, {{131.00453, 139.92478, 144.72238}}}));

// Near black: where the patches include each channel's darkest levels alone, the table profile follows
// the hump their ramp shows in red (which the rising curves of the matrix/shaper profile cannot): on
// dark colours its errors are well under the matrix/shaper profile's.
TEST(UnseenDisplayLowEnd, FollowsAHumpTheRampShows)
{
    const OutsideDisplay display(OutsideDisplay::RedHump);
    std::vector<Rgb> patches = targenSet(50);
    ASSERT_FALSE(patches.empty());
    for (int c = 0; c < 3; ++c)
        for (double level : {3.0, 6.0, 9.0, 12.0, 15.0, 19.0, 24.0, 32.0}) {
            Rgb rgb{{0, 0, 0}};
            rgb[std::size_t(c)] = level / 255.0;
            patches.push_back(rgb);
        }
    // Dark colours: red below 40/255 over darker green and blue.
    std::vector<Rgb> dark;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> low(0.0, 40.0 / 255.0);
    for (int i = 0; i < 300; ++i) {
        const double r = low(random), g = low(random) / 4.0, b = low(random) / 4.0;
        dark.push_back({{r, g, b}});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    const Measured measured = measureAll(display, patches, 7);
    ASSERT_TRUE(buildOurs(measured, false, dir.filePath("matrix.icc"), error)) << error;
    ASSERT_TRUE(buildOurs(measured, true, dir.filePath("table.icc"), error)) << error;
    const Errors matrix = judge(display, dir.filePath("matrix.icc"), dark);
    const Errors table = judge(display, dir.filePath("table.icc"), dark);
    std::cout << "dark colours: matrix " << describe(matrix) << "; table " << describe(table) << "\n";
    EXPECT_LT(table.mean, 0.5 * matrix.mean) << describe(table);
    EXPECT_LT(table.max, 0.5 * matrix.max) << describe(table);
    EXPECT_EQ("", flatCurves(dir.filePath("table.icc")));

    // What the fit cannot follow it says: without the dark ramps no patch shows a channel's darkest
    // levels; with them nothing is left to estimate.
    const auto noteOf = [](const Measured& from) {
        const DisplayObject object = calibratedObject(from, 120.0, 0);
        if (!object)
            return std::string("(no profile)");
        int status = -1;
        KvUniStringRef note = KvDisplayProfileObjectCopyFitNote(object.get(), &status);
        char* utf8 = note ? KvUniStringCopyCStringData(note, &status) : nullptr;
        std::string text = utf8 ? utf8 : "(no note)";
        KvUniCStringRelease(utf8);
        KvUniStringRelease(note);
        return status == CX_SUCCESS ? text : "(status " + std::to_string(status) + ")";
    };
    const std::string without = noteOf(measureAll(display, targenSet(50), 7));
    EXPECT_NE(without.find("no patch shows"), std::string::npos) << without;
    EXPECT_EQ(noteOf(measured), "");
}

// The fit's own choices (the curves' kind, the load, the low ends, the table's correction) are made on
// folds the patches' colours decide, not their order: the same measurements in another order give the
// same profile, byte for byte (its creation date and ID aside).
TEST(UnseenDisplayProfile, SameMeasurementsInAnotherOrderGiveTheSameProfile)
{
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    const Measured measured = kindMeasurements(OutsideDisplay::SCurveCrosstalk, 50);
    ASSERT_EQ(50u, measured.rgb.size());
    Measured shuffled = measured;
    std::mt19937 random(3);
    for (std::size_t i = shuffled.rgb.size() - 1; i > 0; --i) {
        const std::size_t j = std::uniform_int_distribution<std::size_t>(0, i)(random);
        std::swap(shuffled.rgb[i], shuffled.rgb[j]);
        std::swap(shuffled.xyz[i], shuffled.xyz[j]);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto bytesOf = [&](const Measured& m, const QString& name) {
        std::string error;
        EXPECT_TRUE(buildOurs(m, true, dir.filePath(name), error)) << error;
        QFile file(dir.filePath(name));
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The header's date and the profile ID.
        if (bytes.size() > 100) {
            bytes.replace(24, 12, QByteArray(12, '\0'));
            bytes.replace(84, 16, QByteArray(16, '\0'));
        }
        return bytes;
    };
    const QByteArray first = bytesOf(measured, "first.icc"), second = bytesOf(shuffled, "second.icc");
    ASSERT_GT(first.size(), 1000);
    EXPECT_TRUE(first == second) << "the profiles differ";
}
