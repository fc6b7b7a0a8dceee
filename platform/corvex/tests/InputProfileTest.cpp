// Input profiles of scanners and cameras, built from synthetic scans of our own and judged by Little CMS
// (CIEDE2000 of the profile against the truth) and ArgyllCMS (profcheck, iccdump).
#include "CorvexInput.h"
#include "EngineTestSupport.h"
#include "InputTestData.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace corvextest;
using namespace inputtest;

namespace {

using Params = Owned<KvProfileInputParams, KvProfileInputParamsRelease>;
using Profile = Owned<KvInputProfile, KvInputProfileRelease>;
using Control = Owned<KvProgressControl, KvProgressControlObjectRelease>;

Params params(int version = 4)
{
    int status = -1;
    Params p(KvProfileInputParamsCreate(&status));
    EXPECT_EQ(CX_SUCCESS, status);
    KvProfileInputParamsSetProfileVersion(p.get(), version, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return p;
}

// Engine colours of a target: Lab (or spectral) references and RGB scans.
struct Colors {
    std::vector<Color> owned;
    std::vector<KvColorRef> references, scans;
};

Colors colorsOf(const Target& t, bool spectral = false)
{
    Colors c;
    for (std::size_t i = 0; i < t.lab.size(); ++i) {
        if (spectral)
            c.owned.push_back(color(KV_CS_SPECTRAL, t.spectra[i]));
        else
            c.owned.push_back(color(KV_CS_LAB, {t.lab[i][0], t.lab[i][1], t.lab[i][2]}));
        c.references.push_back(c.owned.back().get());
        c.owned.push_back(color(KV_CS_RGB, {t.rgb[i][0], t.rgb[i][1], t.rgb[i][2]}));
        c.scans.push_back(c.owned.back().get());
    }
    return c;
}

Profile build(const Colors& c, KvProfileInputParamsRef p, const std::string& path, int& status, int code = 7)
{
    String file = string(path);
    return Profile(KvProfileScannerCreate(code, c.references.data(), c.scans.data(), int(c.references.size()),
                                          int(c.scans.size()), p, file.get(), &status));
}

struct Judgement {
    double mean = 0, maximum = 0;
};

Judgement judge(const std::string& profile, const Target& t)
{
    const std::vector<Vec3> got = profileLab(profile, t.rgb);
    Judgement j;
    EXPECT_EQ(t.lab.size(), got.size()) << "Little CMS cannot use " << profile;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const double de = deltaE2000(t.lab[i], got[i]);
        j.mean += de / double(got.size());
        j.maximum = std::max(j.maximum, de);
    }
    return j;
}

const Scanner kScanner{0.0, 0.6, 11};

class InputProfileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

} // namespace

// The 12x22 scan built at both versions: Little CMS and profcheck agree on the fit, a held-out 22x29 scan
// of the same scanner is met, the header is an input RGB-to-Lab profile of the version, and iccdump reads
// it without complaint. (ArgyllCMS's colprof takes half a minute on these data: the comparison with it
// runs in bench/, InputProfileBench.)
TEST_F(InputProfileTest, ScannerProfileMeetsTheTruthAndTheOutsideProfiler)
{
    const Target training = scanOf(scannerReferences(12, 22, 1), kScanner);
    Scanner other = kScanner;
    other.seed = 99;
    const Target heldOut = scanOf(scannerReferences(22, 29, 2), other);
    writeTi3(path("training"), training);
    writeTi3(path("heldout"), heldOut);


    const Colors colors = colorsOf(training);
    for (int version : {4, 2}) {
        SCOPED_TRACE(version);
        const std::string file = path(version == 4 ? "ours4.icc" : "ours2.icc");
        Params p = params(version);
        int status = -1;
        Profile made = build(colors, p.get(), file, status);
        ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
        ASSERT_TRUE(made);

        const Judgement own = judge(file, training), held = judge(file, heldOut);
        EXPECT_LE(own.mean, 1.0);
        EXPECT_LE(own.maximum, 4.0);
        EXPECT_LE(held.mean, 2.0);
        // ArgyllCMS reads version 2 profiles only: profcheck judges those, Little CMS both.
        if (version == 2) {
            double mean = 0, maximum = 0, heldMean = 0, heldMax = 0;
            ASSERT_TRUE(runProfcheck(path("training.ti3"), file, mean, maximum));
            ASSERT_TRUE(runProfcheck(path("heldout.ti3"), file, heldMean, heldMax));
            EXPECT_NEAR(own.mean, mean, 0.05);
            EXPECT_NEAR(held.mean, heldMean, 0.05);
            EXPECT_LE(mean, 1.0);
            EXPECT_LE(maximum, 4.0);
            EXPECT_LE(heldMean, 2.0);
        }

        // The engine's own figures are those of the written profile.
        double all = -1;
        ASSERT_TRUE(KvInputProfileGetAverageDeltaEAll(made.get(), &all, &status));
        EXPECT_NEAR(own.mean, all, 0.02);
        double cmc = -1, inGamut = -1, cmcIn = -1;
        EXPECT_TRUE(KvInputProfileGetAverageDeltaECMC(made.get(), &cmc, &status));
        EXPECT_GT(cmc, 0.0);
        int in = -1, out = -1;
        ASSERT_TRUE(KvInputProfileGetPercentInAndOutGamut(made.get(), &in, &out, &status));
        EXPECT_EQ(int(training.lab.size()), in + out);
        EXPECT_GT(in, int(training.lab.size()) * 9 / 10);
        EXPECT_TRUE(KvInputProfileGetAverageDeltaEInGamut(made.get(), &inGamut, &status));
        EXPECT_TRUE(KvInputProfileGetAverageDeltaECMCInGamut(made.get(), &cmcIn, &status));
        EXPECT_GT(inGamut, 0.0);
        EXPECT_GE(KvProfileInputParamsGetInitialDeltaE(p.get(), &status), all);

        cmsHPROFILE h = cmsOpenProfileFromFile(file.c_str(), "r");
        ASSERT_TRUE(h);
        EXPECT_EQ(cmsSigInputClass, cmsGetDeviceClass(h));
        EXPECT_EQ(cmsSigRgbData, cmsGetColorSpace(h));
        EXPECT_EQ(cmsSigLabData, cmsGetPCS(h));
        EXPECT_EQ(version, int(cmsGetProfileVersion(h)));
        EXPECT_TRUE(cmsIsTag(h, cmsSigAToB0Tag));
        cmsCloseProfile(h);

        if (version != 2)
            continue;
        QProcess dump;
        dump.start("iccdump", {"-v3", QString::fromStdString(file)});
        ASSERT_TRUE(dump.waitForFinished(60000));
        EXPECT_EQ(0, dump.exitCode());
        const QString text = QString::fromLocal8Bit(dump.readAllStandardOutput() + dump.readAllStandardError());
        EXPECT_FALSE(text.contains("Error", Qt::CaseInsensitive)) << text.left(2000).toStdString();
        EXPECT_FALSE(text.contains("Warning", Qt::CaseInsensitive)) << text.left(2000).toStdString();
        EXPECT_TRUE(text.contains("Lut")) << text.left(2000).toStdString();
    }
}

// A 4x6 camera shot whose references are reflectance spectra: the engine takes them to D50 Lab itself;
// judged on the shot and on held-out reflectances.
TEST_F(InputProfileTest, CameraProfileFromSpectralReferences)
{
    std::vector<Vec3> lab;
    const std::vector<std::vector<double>> spectra = cameraSpectra(4, 6, 5, lab);
    Target shot = scanOf(lab, kScanner);
    shot.spectra = spectra;
    ASSERT_EQ(24u, shot.lab.size());
    Params p = params(2);
    int status = -1;
    Profile made = build(colorsOf(shot, true), p.get(), path("camera.icc"), status, 1);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status) << ": " << KvLastErrorReason();
    const Judgement j = judge(path("camera.icc"), shot);
    EXPECT_LE(j.mean, 1.5);
    double mean = 0, maximum = 0;
    writeTi3(path("camera"), shot);
    ASSERT_TRUE(runProfcheck(path("camera.ti3"), path("camera.icc"), mean, maximum));
    EXPECT_LE(mean, 1.5);
    EXPECT_NEAR(j.mean, mean, 0.05);

    // 110 other reflectances shot by the same camera: the 24 patches carry over.
    std::vector<Vec3> otherLab;
    cameraSpectra(11, 10, 77, otherLab);
    EXPECT_LE(judge(path("camera.icc"), scanOf(otherLab, Scanner{0.0, 0.6, 5})).mean, 1.5);
}

// The statistics behind the scan-quality warnings, computed from the scans beside the engine: exposure,
// a wrong reference file and a mirrored patch order each push their own figure over its limit first.
TEST_F(InputProfileTest, StatisticsFlagBadScans)
{
    const std::vector<Vec3> references = scannerReferences(12, 22, 1);
    // Twenty patches of the field covered by white card: those far from the card's colour.
    std::vector<int> covered;
    for (int i = 0; i < 264 && covered.size() < 20; i += 7)
        if (references[std::size_t(i)][0] < 70)
            covered.push_back(i);
    struct Case {
        const char* name;
        double stops;
        bool wrongReference, mirrored, covered;
        int status;
        // which figure decides: 0 none, 1 highlight > 10, 3 bumps > 6, 4 initial delta E > 6
        int decides;
    };
    const Case cases[] = {
        {"nominal", 0.0, false, false, false, CX_SUCCESS, 0},
        {"+0.7 stop", 0.7, false, false, false, KV_INPUT_PAPER_WHITE_CLIPPED, 0},
        {"+1.5 stop", 1.5, false, false, false, KV_INPUT_PAPER_WHITE_CLIPPED, 1},
        {"wrong reference", 0.0, true, false, false, CX_TARGET_DOES_NOT_FIT, 4},
        {"mirrored order", 0.0, false, true, false, CX_TARGET_DOES_NOT_FIT, 3},
        {"twenty covered", 0.0, false, false, true, CX_TARGET_DOES_NOT_FIT, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scanner s = kScanner;
        s.stops = c.stops;
        Target t = scanOf(references, s);
        if (c.mirrored)
            std::reverse(t.rgb.begin(), t.rgb.end());
        if (c.wrongReference)
            t.lab = scannerReferences(12, 22, 3);
        if (c.covered)
            for (int i : covered)
                t.rgb[std::size_t(i)] = {236, 238, 235};
        Params p = params();
        int status = -1;
        QFile::remove(QString::fromStdString(path("stats.icc")));
        Profile made = build(colorsOf(t), p.get(), path("stats.icc"), status);
        EXPECT_EQ(c.status, status) << KvStatusName(status);
        const bool refused = c.status == CX_TARGET_DOES_NOT_FIT;
        EXPECT_EQ(!refused, bool(made)) << "a scan that does not fit is refused, the others made even when bad";
        EXPECT_EQ(!refused, QFileInfo::exists(QString::fromStdString(path("stats.icc"))));
        // The missing patches are named exactly; a scan that does not fit as a whole names none.
        std::vector<int> missing(400, -1);
        int query = -1;
        const int count = KvProfileInputParamsGetMissingPatches(p.get(), missing.data(), int(missing.size()), &query);
        EXPECT_EQ(CX_SUCCESS, query);
        missing.resize(std::size_t(std::max(0, count)));
        EXPECT_EQ(c.covered ? covered : std::vector<int>(), missing);
        if (c.covered)
            continue;

        // The clip and ramp figures, counted here from their definitions.
        int high = 0, low = 0;
        std::vector<std::pair<double, double>> neutrals;
        for (std::size_t i = 0; i < t.lab.size(); ++i) {
            const Vec3& v = t.rgb[i];
            high += std::any_of(v.begin(), v.end(), [](double x) { return x >= 254.5; });
            low += std::any_of(v.begin(), v.end(), [](double x) { return x <= 0.5; });
            if (std::hypot(t.lab[i][1], t.lab[i][2]) < KV_INPUT_NEUTRAL_CHROMA)
                neutrals.emplace_back(t.lab[i][0], (v[0] + v[1] + v[2]) / 3);
        }
        std::stable_sort(neutrals.begin(), neutrals.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A bump: the next neutral at least 1 L* lighter reads darker.
        int bumps = 0;
        for (std::size_t k = 0; k < neutrals.size(); ++k) {
            std::size_t next = k + 1;
            while (next < neutrals.size() && neutrals[next].first < neutrals[k].first + 1.0)
                ++next;
            bumps += next < neutrals.size() && neutrals[next].second < neutrals[k].second;
        }
        const double n = double(t.lab.size());
        const double highlight = KvProfileInputParamsGetHighlightClipPercent(p.get(), &status);
        EXPECT_DOUBLE_EQ(100.0 * high / n, highlight);
        const double shadow = KvProfileInputParamsGetShadowClipPercent(p.get(), &status);
        EXPECT_DOUBLE_EQ(100.0 * low / n, shadow);
        const double ramp = KvProfileInputParamsGetNeutralRampBumps(p.get(), &status);
        EXPECT_EQ(double(bumps), ramp);
        const double initial = KvProfileInputParamsGetInitialDeltaE(p.get(), &status);
        const double worst = KvProfileInputParamsGetMaximumInitialDeltaE(p.get(), &status);
        EXPECT_GE(worst, initial);

        // The first of the warning limits that holds, in the order the profile page checks them.
        int first = 0;
        if (highlight > 10.0)
            first = 1;
        else if (shadow > 17.0)
            first = 2;
        else if (ramp > 6.0)
            first = 3;
        else if (initial > 6.0)
            first = 4;
        else if (worst > 45.0)
            first = 5;
        EXPECT_EQ(c.decides, first) << "highlight " << highlight << " shadow " << shadow << " bumps " << ramp
                                    << " initial " << initial << " worst " << worst;
    }
}

// Builds that cannot start or are stopped: a status that is not 0, no handle and no file (nor a temporary
// left beside it); the statistics stay at -1 when the data never passed its checks.
TEST_F(InputProfileTest, FailedAndStoppedBuildsLeaveNothing)
{
    const Target t = scanOf(scannerReferences(12, 22, 1), kScanner);
    Colors good = colorsOf(t);
    Color cmyk = color(KV_CS_CMYK, {10, 20, 30, 40});
    Color outOfRange = color(KV_CS_RGB, {10, 300, 30});

    struct Case {
        const char* name;
        int code;
        int count;          // patches passed (both lists)
        int scanCount;      // -1: the same
        KvColorRef scan0;   // replaces the first scan when set
        bool stop;
        int status;
    };
    const Case cases[] = {
        {"unknown target code", 11, 264, -1, nullptr, false, CX_UNSUPPORTED_INPUT_TARGET_TYPE},
        {"counts differ", 7, 264, 263, nullptr, false, CX_NUM_COORDS_MISMATCH},
        {"too few patches", 7, 8, -1, nullptr, false, CX_BAD_VALUE},
        {"no neutral patches", 7, 20, -1, nullptr, false, CX_BAD_VALUE},
        {"scan not RGB", 7, 264, -1, cmyk.get(), false, CX_BAD_COLOR_ENCODING},
        {"scan out of range", 7, 264, -1, outOfRange.get(), false, CX_BAD_COLOR_ENCODING},
        {"stopped at once", 7, 264, -1, nullptr, true, CX_ABORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KvColorRef> references = good.references, scans = good.scans;
        if (c.scan0)
            scans[0] = c.scan0;
        Params p = params();
        Control control;
        int status = -1;
        if (c.stop) {
            control.reset(KvProgressControlObjectCreate(100, &status));
            KvProgressControlStopProcess(control.get(), &status);
            KvProfileInputParamsSetProgressControl(p.get(), control.get(), &status);
            ASSERT_EQ(CX_SUCCESS, status);
        }
        String file = string(path("failed.icc"));
        status = -1;
        Profile made(KvProfileScannerCreate(c.code, references.data(), scans.data(), c.count,
                                            c.scanCount < 0 ? c.count : c.scanCount, p.get(), file.get(), &status));
        EXPECT_EQ(c.status, status) << KvStatusName(status);
        EXPECT_FALSE(made);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        if (c.status != CX_ABORTED) {
            EXPECT_EQ(-1.0, KvProfileInputParamsGetInitialDeltaE(p.get(), &status));
        }
    }

    // Handles that are not what they claim.
    int status = -1;
    String file = string(path("failed.icc"));
    EXPECT_FALSE(KvProfileScannerCreate(7, good.references.data(), good.scans.data(), 264, 264, nullptr, file.get(),
                                        &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    std::vector<KvColorRef> withNull = good.references;
    withNull[5] = nullptr;
    Params p = params();
    EXPECT_FALSE(KvProfileScannerCreate(7, withNull.data(), good.scans.data(), 264, 264, p.get(), file.get(), &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // Parameters used again: a build that cannot start leaves no figures of the one before.
    Profile first = build(good, p.get(), path("first.icc"), status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path("first.icc"))));
    EXPECT_GT(KvProfileInputParamsGetInitialDeltaE(p.get(), &status), 0.0);
    EXPECT_FALSE(KvProfileScannerCreate(7, good.references.data(), good.scans.data(), 8, 8, p.get(), file.get(),
                                        &status));
    EXPECT_EQ(CX_BAD_VALUE, status);
    EXPECT_EQ(-1.0, KvProfileInputParamsGetInitialDeltaE(p.get(), &status));
    EXPECT_EQ(-1.0, KvProfileInputParamsGetHighlightClipPercent(p.get(), &status));
    // A progress control released after it was set.
    KvProgressControlRef gone = KvProgressControlObjectCreate(100, &status);
    KvProfileInputParamsSetProgressControl(p.get(), gone, &status);
    KvProgressControlObjectRelease(gone);
    EXPECT_FALSE(KvProfileScannerCreate(7, good.references.data(), good.scans.data(), 264, 264, p.get(), file.get(),
                                        &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    KvProfileInputParamsSetProgressControl(p.get(), nullptr, &status);
    KvProfileInputParamsSetProfileVersion(p.get(), 3, &status);
    EXPECT_EQ(CX_INVALID_VERSION, status);
    EXPECT_EQ(4, KvProfileInputParamsGetProfileVersion(p.get(), &status));
    double value = 0;
    EXPECT_FALSE(KvInputProfileGetAverageDeltaEAll(nullptr, &value, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // More patches than one build takes (the same colours over and over).
    std::vector<KvColorRef> manyReferences, manyScans;
    for (int i = 0; i <= KV_INPUT_MAXIMUM_PATCHES; ++i) {
        manyReferences.push_back(good.references[std::size_t(i % 264)]);
        manyScans.push_back(good.scans[std::size_t(i % 264)]);
    }
    EXPECT_FALSE(KvProfileScannerCreate(7, manyReferences.data(), manyScans.data(), int(manyReferences.size()),
                                        int(manyScans.size()), p.get(), file.get(), &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    // A folder that does not exist: the build cannot write and says so.
    String nowhere = string(path("missing/folder/x.icc"));
    EXPECT_FALSE(KvProfileScannerCreate(7, good.references.data(), good.scans.data(), 264, 264, p.get(),
                                        nowhere.get(), &status));
    EXPECT_NE(CX_SUCCESS, status);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The generic build pairs by position: a shuffled scan list gives the profile of the ordered one, a scan
// patch without a reference is left out, a position twice is refused.
TEST_F(InputProfileTest, GenericBuildPairsByPosition)
{
    const Target t = scanOf(scannerReferences(12, 22, 1), kScanner);
    const Colors c = colorsOf(t);
    const int n = int(t.lab.size());
    std::vector<int> positions;
    for (int i = 0; i < n; ++i) {
        positions.push_back(i / 22);
        positions.push_back(i % 22);
    }
    // The scans in reverse order with their positions.
    std::vector<KvColorRef> scans(c.scans.rbegin(), c.scans.rend());
    std::vector<int> scanPositions;
    for (int i = n - 1; i >= 0; --i) {
        scanPositions.push_back(i / 22);
        scanPositions.push_back(i % 22);
    }
    Params ordered = params(), generic = params();
    int status = -1;
    Profile a = build(c, ordered.get(), path("ordered.icc"), status);
    ASSERT_EQ(CX_SUCCESS, status);
    String file = string(path("generic.icc"));
    Profile b(KvProfileScannerGenericCreate(c.references.data(), scans.data(), n, n, positions.data(),
                                            scanPositions.data(), generic.get(), file.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    double ea = 0, eb = 0;
    KvInputProfileGetAverageDeltaEAll(a.get(), &ea, &status);
    KvInputProfileGetAverageDeltaEAll(b.get(), &eb, &status);
    EXPECT_NEAR(ea, eb, 1e-9);

    // One reference fewer: its scan patch has no partner.
    Profile fewer(KvProfileScannerGenericCreate(c.references.data() + 1, scans.data(), n - 1, n,
                                                positions.data() + 2, scanPositions.data(), generic.get(),
                                                file.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    int in = 0, out = 0;
    KvInputProfileGetPercentInAndOutGamut(fewer.get(), &in, &out, &status);
    EXPECT_EQ(n - 1, in + out);

    scanPositions[2] = scanPositions[0];
    scanPositions[3] = scanPositions[1];
    EXPECT_FALSE(KvProfileScannerGenericCreate(c.references.data(), scans.data(), n, n, positions.data(),
                                               scanPositions.data(), generic.get(), file.get(), &status));
    EXPECT_EQ(CX_DUPLICATE_ID, status);
}

// A stop asked from another thread while the build runs: the build ends with CX_ABORTED and leaves no file
// (should the build win the race and finish first, its profile is whole).
TEST_F(InputProfileTest, StopDuringTheBuildLeavesNoFile)
{
    const Target t = scanOf(scannerReferences(12, 22, 1), kScanner);
    const Colors c = colorsOf(t);
    Params p = params();
    int status = -1;
    Control control(KvProgressControlObjectCreate(100, &status));
    KvProfileInputParamsSetProgressControl(p.get(), control.get(), &status);
    std::atomic<bool> done{false};
    int buildStatus = -1;
    Profile made;
    std::thread worker([&] {
        made = build(c, p.get(), path("stopped.icc"), buildStatus);
        done = true;
    });
    // The shaper-matrix stage reports 10 %; the residual fit and the grid follow.
    int seen = 0;
    while (!done && seen < 10)
        seen = KvProgressControlGetCurrentValue(control.get(), &status);
    KvProgressControlStopProcess(control.get(), &status);
    worker.join();
    if (buildStatus == CX_ABORTED) {
        EXPECT_FALSE(made);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    } else {
        EXPECT_EQ(CX_SUCCESS, buildStatus) << KvStatusName(buildStatus);
        EXPECT_EQ(t.lab.size(), profileLab(path("stopped.icc"), t.rgb).size());
    }
}
