// Printer profiles built from charts printed and measured by the virtual lab: accuracy against the
// peer profiler on the same data, the ink limit and the black generation in every B2A entry, both
// profile versions read by Little CMS and the peer's checker, progress and stop, parameter read-back.
#include "CorvexObcGrayRows.h"
#include "CorvexPrinter.h"
#include "Cxf3TestSupport.h"
#include "EngineTestSupport.h"
#include "PrinterTestData.h"
#include "ProfileIdCheck.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <thread>

using namespace printertest;

namespace {

using Params = corvextest::Owned<KvProfileParams, KvProfileParamsRelease>;

Params printerParams(int version, int inkLimit = 300)
{
    int status = -1;
    Params p(KvProfilePrinterParamsCreate(&status));
    EXPECT_EQ(CX_SUCCESS, status);
    KvProfilePrinterParamsSetProfileVersion(p.get(), version, &status);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, inkLimit, &status);
    KvProfilePrinterParamsSetInkLimit(p.get(), limit, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    KvInkLimitRelease(limit);
    return p;
}

// For builds whose checks read no inverse table (stops, embedded documents, tag types): printerParams
// with the smallest inverse tables, which take a seventh of the default's solving.
Params smallTableParams(int version)
{
    Params p = printerParams(version);
    int status = -1;
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(p.get(), 1, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return p;
}

// Builds a profile from a measured chart at path; returns the status.
int buildProfile(const Chart& chart, const QString& path, KvProfileParamsRef params, KvProgressControlRef progress = nullptr,
                 bool spectral = false)
{
    KvColorRef* t = targets(chart);
    KvColorRef* m = measurements(chart, spectral);
    int status = -1;
    corvextest::String file(KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status));
    KvProfileRef profile = KvPrinterProfileCreate(t, m, int(chart.device.size()), file.get(), params, nullptr, progress,
                                                  &status);
    if (profile)
        KvProfileRelease(profile);
    KvColorArrayRelease(t, int(chart.device.size()));
    KvColorArrayRelease(m, int(chart.device.size()));
    return status;
}

// The measured charts and the profiles of both versions, made once for the suite.
class PrinterProfileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        chart = new Chart(cmykFixture());
        measure(*chart);
        heldOut = new Chart(randomChart(KV_CS_CMYK, 500, 20261217));
        measure(*heldOut);
        for (int version : {2, 4}) {
            Params p = printerParams(version);
            ASSERT_EQ(CX_SUCCESS, buildProfile(*chart, profilePath(version), p.get()));
        }
    }
    static void TearDownTestSuite()
    {
        delete chart;
        delete heldOut;
        delete dir;
        chart = heldOut = nullptr;
        dir = nullptr;
    }
    static QString profilePath(int version) { return dir->filePath(QStringLiteral("ours-v%1.icc").arg(version)); }

    static QTemporaryDir* dir;
    static Chart* chart;
    static Chart* heldOut;
};

QTemporaryDir* PrinterProfileTest::dir = nullptr;
Chart* PrinterProfileTest::chart = nullptr;
Chart* PrinterProfileTest::heldOut = nullptr;

std::array<double, 3> paperOf(const Chart& chart)
{
    for (std::size_t i = 0; i < chart.device.size(); ++i) {
        const auto& d = chart.device[i];
        if (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0)
            return chart.xyz[i];
    }
    ADD_FAILURE() << "no paper patch";
    return {{96.42, 100, 82.49}};
}

// The peer profiler's fit of the fixture's readings (colprof -kr -l300 at -qm and -ql, ArgyllCMS 2.3.1),
// judged here as below, and the readings' mean XYZ, to know the figures are of these readings (the lab's
// noise is seeded: the same readings every run). colprof takes half a minute of the program's time for
// the two, so the figures are kept; LUMEROC_PEER_PROFILE=1 runs the peer again and prints them.
struct PeerFit {
    const char* quality;
    Stats self, held;
};
const PeerFit kPeerFits[] = {
    {"-qm", {0.105061, 0.249456}, {0.174461, 0.355836}},
    {"-ql", {0.328260, 0.858273}, {0.384197, 0.849223}},
};
constexpr std::array<double, 3> kChartMeanXyz = {{9.374386, 9.521185, 5.917360}},
                                     kHeldOutMeanXyz = {{7.401620, 7.487516, 4.623437}};

void expectMeanXyz(const Chart& chart, const std::array<double, 3>& kept)
{
    for (std::size_t k = 0; k < 3; ++k) {
        double mean = 0;
        for (const auto& xyz : chart.xyz)
            mean += xyz[k] / double(chart.xyz.size());
        EXPECT_NEAR(kept[k], mean, 1e-5) << "the readings changed: measure the peer's figures again";
    }
}

} // namespace

// Our forward table against the peer's on the same measurements: the self-fit over the chart and the
// held-out fit over 500 random patches, CIEDE2000 mean and 95th percentile, media-relative (both
// profilers scale XYZ to the paper white), evaluated by Little CMS.
TEST_F(PrinterProfileTest, ForwardTableNoWorseThanPeerProfiler)
{
    ASSERT_EQ(1617u, chart->xyz.size());
    ASSERT_EQ(500u, heldOut->xyz.size());
    expectMeanXyz(*chart, kChartMeanXyz);
    expectMeanXyz(*heldOut, kHeldOutMeanXyz);
    const bool live = !qEnvironmentVariableIsEmpty("LUMEROC_PEER_PROFILE");
    if (live && !haveTool(QStringLiteral("colprof")))
        GTEST_SKIP() << "the peer profiler is not installed";
    if (live)
        writeTi3(*chart, dir->filePath(QStringLiteral("chart.ti3")));
    const std::array<double, 3> paper = paperOf(*chart);
    const auto selfRef = relativeLab(*chart, paper), heldRef = relativeLab(*heldOut, paper);
    const Stats ourSelf = deltaE2000(forward(profilePath(4).toStdString(), INTENT_RELATIVE_COLORIMETRIC, *chart), selfRef);
    const Stats ourHeld = deltaE2000(forward(profilePath(4).toStdString(), INTENT_RELATIVE_COLORIMETRIC, *heldOut), heldRef);
    for (const PeerFit& kept : kPeerFits) {
        const char* quality = kept.quality;
        SCOPED_TRACE(quality);
        Stats peerSelf = kept.self, peerHeld = kept.held;
        if (live) {
            qputenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP", "1");
            QString log;
            const QString base = QStringLiteral("peer%1").arg(quality);
            QFile::copy(dir->filePath(QStringLiteral("chart.ti3")), dir->filePath(base + ".ti3"));
            ASSERT_TRUE(run(QStringLiteral("colprof"), {QString::fromLatin1(quality), QStringLiteral("-kr"), QStringLiteral("-l300"), base},
                            dir->path(), 500, &log))
                << log.toStdString();
            qunsetenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP");
            const std::string peer = dir->filePath(base + ".icc").toStdString();
            peerSelf = deltaE2000(forward(peer, INTENT_RELATIVE_COLORIMETRIC, *chart), selfRef);
            peerHeld = deltaE2000(forward(peer, INTENT_RELATIVE_COLORIMETRIC, *heldOut), heldRef);
            std::printf("%s peer measured: self {%.6f, %.6f}, held-out {%.6f, %.6f}\n", quality, peerSelf.mean,
                        peerSelf.p95, peerHeld.mean, peerHeld.p95);
        }
        std::printf("%s  self-fit mean %.3f p95 %.3f (peer%s %.3f %.3f); held-out mean %.3f p95 %.3f (peer %.3f %.3f)\n",
                    quality, ourSelf.mean, ourSelf.p95, live ? "" : " kept", peerSelf.mean, peerSelf.p95, ourHeld.mean,
                    ourHeld.p95, peerHeld.mean, peerHeld.p95);
        EXPECT_LE(ourSelf.mean, peerSelf.mean);
        EXPECT_LE(ourSelf.p95, peerSelf.p95);
        EXPECT_LE(ourHeld.mean, peerHeld.mean);
        EXPECT_LE(ourHeld.p95, peerHeld.p95);
    }
}

namespace {

// Black generation as the default parameters ask for it, computed here from its definition: the
// preset curve 4 (linear from position 30 to 100 % at position 100) faded out with chroma (width 50).
double expectedBlack(double position, double chroma)
{
    double curve = position <= 30 ? 0.0 : (position - 30.0) / 70.0;
    return curve * std::max(0.0, 1.0 - chroma / 100.0);
}

// Random CMYK device values (count drawn, seed), those above 300 % ink left out.
Chart randomUnderLimit(int count, unsigned seed)
{
    Chart chart = randomChart(KV_CS_CMYK, count, seed);
    std::vector<std::vector<double>> kept;
    for (const auto& d : chart.device)
        if (d[0] + d[1] + d[2] + d[3] <= 300)
            kept.push_back(d);
    chart.device = kept;
    return chart;
}

struct ProfileHandle {
    explicit ProfileHandle(const QString& path) : h(cmsOpenProfileFromFile(path.toUtf8().constData(), "r")) {}
    ~ProfileHandle()
    {
        if (h)
            cmsCloseProfile(h);
    }
    cmsHPROFILE h;
};

// A transform from Lab (doubles) into the profile's CMYK (doubles); null when Little CMS makes none.
cmsHTRANSFORM labToCmyk(cmsHPROFILE profile, cmsUInt32Number intent, cmsUInt32Number flags)
{
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, intent, flags);
    cmsCloseProfile(lab);
    return t;
}

} // namespace

// Every entry of every B2A table keeps the ink limit (300 %), and its black follows the black curve at
// the near-neutral entries of all intents exactly (elsewhere black rises above the curve where the
// colour needs it: the next test). The darkest position is the darkest neutral the A2B table reaches
// under the limit.
TEST_F(PrinterProfileTest, EveryB2AEntryKeepsTheInkLimitAndTheBlackCurve)
{
    struct Case {
        int version;
        cmsTagSignature tag;
        const char* name;
    };
    const Case cases[] = {{4, cmsSigBToA0Tag, "v4 perceptual"}, {4, cmsSigBToA1Tag, "v4 colorimetric"},
                          {4, cmsSigBToA2Tag, "v4 saturation"}, {2, cmsSigBToA0Tag, "v2 perceptual"},
                          {2, cmsSigBToA1Tag, "v2 colorimetric"}, {2, cmsSigBToA2Tag, "v2 saturation"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileHandle profile(profilePath(c.version));
        ASSERT_TRUE(profile.h);
        auto* a2b = static_cast<cmsPipeline*>(cmsReadTag(profile.h, cmsSigAToB1Tag));
        auto* b2a = static_cast<cmsPipeline*>(cmsReadTag(profile.h, c.tag));
        ASSERT_TRUE(a2b && b2a);
        ASSERT_EQ(3u, cmsPipelineInputChannels(b2a));
        ASSERT_EQ(4u, cmsPipelineOutputChannels(b2a));
        // The entries themselves (the points below see them interpolated).
        EXPECT_LE(largestEntryInk(b2a), 3.0 + 1e-6);
        // The darkest neutral: the A2B grid (17 points) under the limit.
        const double blackL = darkestUnderLimit(a2b, c.version);
        const int n = 33;
        double worstSum = 0, worstNeutral = 0;
        int raised = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k) {
                    float in[3] = {float(i) / (n - 1), float(j) / (n - 1), float(k) / (n - 1)}, out[4];
                    cmsPipelineEvalFloat(in, out, b2a);
                    worstSum = std::max(worstSum, double(out[0] + out[1] + out[2] + out[3]));
                    const auto lab = decodeLab(in, c.version);
                    const double chroma = std::hypot(lab[1], lab[2]);
                    // Perceptual and saturation: the position along the PCS scale from its black (version
                    // 4: the perceptual reference medium's, L* 3.1373) to white.
                    const double scaleBlack = c.version >= 4 ? 3.1373 : 0.0;
                    const double position = c.tag == cmsSigBToA1Tag
                                                ? std::clamp(100.0 * (100.0 - lab[0]) / (100.0 - blackL), 0.0, 100.0)
                                                : std::clamp(100.0 * (100.0 - lab[0]) / (100.0 - scaleBlack), 0.0, 100.0);
                    const double k100 = out[3];
                    raised += k100 > expectedBlack(position, chroma) + 0.01 ? 1 : 0;
                    if (chroma < 1.0)
                        worstNeutral = std::max(worstNeutral, std::fabs(k100 - expectedBlack(position, chroma)));
                }
        std::printf("%s: %d of %d entries with black above the curve\n", c.name, raised, n * n * n);
        EXPECT_LE(worstSum, 3.0 + 1e-6);
        // Perceptual and saturation entries are placed after the lightness mapping the test does not
        // repeat exactly for chroma; their neutral black still follows the curve.
        EXPECT_LE(worstNeutral, 0.02);
    }
}

// Colours that CMY reach with the curve's black get the curve's black: random CMY (up to 70 % each)
// printed, through the A2B1 table, with the black the curve gives at the printed colour (found by
// repeating the print), go through B2A1 and come back with that black, both versions.
TEST_F(PrinterProfileTest, ColoursTheCurvesBlackReachesKeepIt)
{
    std::mt19937 random(4110);
    std::uniform_real_distribution<double> ink(0.0, 70.0);
    for (int version : {2, 4}) {
        SCOPED_TRACE(version);
        ProfileHandle profile(profilePath(version));
        ASSERT_TRUE(profile.h);
        auto* a2b = static_cast<cmsPipeline*>(cmsReadTag(profile.h, cmsSigAToB1Tag));
        ASSERT_TRUE(a2b);
        const double blackL = darkestUnderLimit(a2b, version);
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toLab = cmsCreateTransform(profile.h, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
        cmsHTRANSFORM toInk = cmsCreateTransform(lab, TYPE_Lab_DBL, profile.h, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
        ASSERT_TRUE(toLab && toInk);
        auto curveAt = [&](const cmsCIELab& v) {
            const double position = std::clamp(100.0 * (100.0 - v.L) / (100.0 - blackL), 0.0, 100.0);
            return expectedBlack(position, std::hypot(v.a, v.b));
        };
        std::vector<double> off;
        for (int n = 0; n < 300; ++n) {
            double cmyk[4] = {ink(random), ink(random), ink(random), 0.0};
            cmsCIELab printed;
            for (int it = 0; it < 8; ++it) {
                cmsDoTransform(toLab, cmyk, &printed, 1);
                cmyk[3] = 100.0 * curveAt(printed);
            }
            cmsDoTransform(toLab, cmyk, &printed, 1);
            double back[4];
            cmsDoTransform(toInk, &printed, back, 1);
            off.push_back(std::fabs(back[3] / 100.0 - curveAt(printed)));
        }
        cmsDeleteTransform(toLab);
        cmsDeleteTransform(toInk);
        cmsCloseProfile(lab);
        std::sort(off.begin(), off.end());
        double mean = 0;
        for (double v : off)
            mean += v;
        mean /= double(off.size());
        std::printf("v%d: black off the curve by mean %.4f, 95th percentile %.4f, worst %.4f\n", version, mean,
                    off[off.size() * 95 / 100], off.back());
        EXPECT_LT(mean, 0.01);
        EXPECT_LT(off[off.size() * 95 / 100], 0.03);
    }
}

// Lab inside the gamut (printed colours under the limit) survives Lab -> CMYK -> Lab through the
// colorimetric tables with a mean CIEDE2000 below 1.
TEST_F(PrinterProfileTest, ColorimetricRoundTripInsideTheGamut)
{
    for (int version : {2, 4}) {
        SCOPED_TRACE(version);
        const Chart inside = randomUnderLimit(1000, 7);
        const auto labs = forward(profilePath(version).toStdString(), INTENT_RELATIVE_COLORIMETRIC, inside);
        ProfileHandle profile(profilePath(version));
        cmsHTRANSFORM toDevice = labToCmyk(profile.h, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        ASSERT_TRUE(toDevice);
        Chart back;
        for (const auto& v : labs) {
            cmsCIELab in{v[0], v[1], v[2]};
            double cmyk[4];
            cmsDoTransform(toDevice, &in, cmyk, 1);
            back.device.push_back({cmyk[0], cmyk[1], cmyk[2], cmyk[3]});
        }
        cmsDeleteTransform(toDevice);
        const Stats s = deltaE2000(forward(profilePath(version).toStdString(), INTENT_RELATIVE_COLORIMETRIC, back), labs);
        std::printf("v%d round trip over %zu colours: mean %.3f p95 %.3f max %.3f\n", version, labs.size(), s.mean, s.p95,
                    s.max);
        EXPECT_LT(s.mean, 1.0);
    }
}

// Paper white prints no ink in version 2, whose lightness encoding reaches past L* 100: L* 100
// comes out of each B2A table as no ink (Little CMS), and a neutral just below it as hardly any.
// (Version 4 keeps a trace, up to 0.22 % of an ink at L* 100: neutral a* and b* fall just beside
// its middle nodes.)
TEST_F(PrinterProfileTest, PaperWhitePrintsNoInkInVersion2)
{
    ProfileHandle profile(profilePath(2));
    ASSERT_TRUE(profile.h);
    for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION}) {
        cmsHTRANSFORM toDevice = labToCmyk(profile.h, cmsUInt32Number(intent), cmsFLAGS_NOOPTIMIZE);
        ASSERT_TRUE(toDevice);
        const cmsCIELab whites[2] = {{100, 0, 0}, {99.9, 0, 0}};
        double cmyk[2][4];
        cmsDoTransform(toDevice, whites, cmyk, 2);
        cmsDeleteTransform(toDevice);
        std::printf("intent %d: L* 100 to %.3f %.3f %.3f %.3f, L* 99.9 to %.3f %.3f %.3f %.3f\n", intent, cmyk[0][0],
                    cmyk[0][1], cmyk[0][2], cmyk[0][3], cmyk[1][0], cmyk[1][1], cmyk[1][2], cmyk[1][3]);
        for (int c = 0; c < 4; ++c) {
            EXPECT_LT(cmyk[0][c], 0.02) << "intent " << intent << ", ink " << c << " at L* 100";
            EXPECT_LT(cmyk[1][c], 0.2) << "intent " << intent << ", ink " << c << " at L* 99.9";
        }
    }
}

namespace {

double hueAngle(const std::array<double, 3>& lab)
{
    return std::atan2(lab[2], lab[1]) * 180.0 / 3.14159265358979323846;
}

double hueDifference(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::fabs(std::remainder(hueAngle(a) - hueAngle(b), 360.0));
}

// Lab colours through a profile with Little CMS: to device values by one intent, back by another.
std::vector<std::array<double, 3>> throughProfile(cmsHPROFILE profile, int toDevice, int toLab,
                                                  const std::vector<std::array<double, 3>>& labs)
{
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM in = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, cmsUInt32Number(toDevice),
                                          cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM out = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, cmsUInt32Number(toLab),
                                           cmsFLAGS_NOOPTIMIZE);
    std::vector<std::array<double, 3>> result;
    if (in && out)
        for (const auto& v : labs) {
            double cmyk[4];
            cmsCIELab back;
            cmsDoTransform(in, v.data(), cmyk, 1);
            cmsDoTransform(out, cmyk, &back, 1);
            result.push_back({back.L, back.a, back.b});
        }
    if (in)
        cmsDeleteTransform(in);
    if (out)
        cmsDeleteTransform(out);
    cmsCloseProfile(lab);
    return result;
}

} // namespace

// The perceptual and saturation intents map into the printer's gamut, judged by Little CMS: what the
// perceptual B2A prints (read back by the colorimetric A2B) keeps in-gamut colours close and hue, puts
// out-of-gamut colours inside the gamut and near its boundary (the boundary found from 184,000 device
// values printed through the colorimetric A2B, under the ink limit), and the perceptual and saturation
// A2B tables undo their B2A mappings (not copies of the colorimetric table).
TEST_F(PrinterProfileTest, PerceptualIntentsMapIntoTheGamut)
{
    for (int version : {2, 4}) {
        SCOPED_TRACE(version);
        ProfileHandle profile(profilePath(version));
        ASSERT_TRUE(profile.h);

        // The gamut's largest chroma per 2 L* and 5 degrees of hue, from printed device values.
        std::map<std::pair<int, int>, double> boundary;
        Chart lattice;
        for (int c = 0; c <= 25; ++c)
            for (int m = 0; m <= 25; ++m)
                for (int y = 0; y <= 25; ++y)
                    for (int k = 0; k <= 100; k += 10)
                        if (4 * (c + m + y) + k <= 300)
                            lattice.device.push_back({4.0 * c, 4.0 * m, 4.0 * y, double(k)});
        const auto printed = forward(profilePath(version).toStdString(), INTENT_RELATIVE_COLORIMETRIC, lattice);
        const auto binOf = [](const std::array<double, 3>& lab) {
            const double h = hueAngle(lab);
            return std::make_pair(int(std::lround(lab[0] / 2.0)), int(std::lround((h < 0 ? h + 360 : h) / 5.0)) % 72);
        };
        for (const auto& lab : printed) {
            double& c = boundary[binOf(lab)];
            c = std::max(c, std::hypot(lab[1], lab[2]));
        }
        // The boundary at a colour: the largest chroma over the neighbouring bins.
        const auto boundaryAt = [&](const std::array<double, 3>& lab) {
            const auto bin = binOf(lab);
            double best = 0;
            for (int dl = -1; dl <= 1; ++dl)
                for (int dh = -1; dh <= 1; ++dh) {
                    auto it = boundary.find({bin.first + dl, (bin.second + dh + 72) % 72});
                    if (it != boundary.end())
                        best = std::max(best, it->second);
                }
            return best;
        };

        // In-gamut colours: what random device values under the limit print (lightness 20 and above, so
        // that the black-point mapping does not rule).
        const Chart inside = randomUnderLimit(800, 11);
        std::vector<std::array<double, 3>> inGamut;
        for (const auto& lab : forward(profilePath(version).toStdString(), INTENT_RELATIVE_COLORIMETRIC, inside))
            if (lab[0] >= 20)
                inGamut.push_back(lab);
        // Out-of-gamut colours: chroma 100 at every 15 degrees over mid lightnesses.
        std::vector<std::array<double, 3>> outside;
        for (int L = 30; L <= 80; L += 10)
            for (int h = 0; h < 360; h += 15)
                outside.push_back({double(L), 100.0 * std::cos(h * 3.14159265358979323846 / 180.0),
                                   100.0 * std::sin(h * 3.14159265358979323846 / 180.0)});

        struct Case {
            int intent;
            const char* name;
            double inMean;   // in-gamut colours: CIEDE2000 mean of what prints
            double nearest;  // out-of-gamut colours: mean chroma as a fraction of the boundary's
        };
        // The black curve is black's ceiling: the darkest saturated colours reach about four fifths of the
        // chroma the printer gives with any black.
        const Case cases[] = {{INTENT_PERCEPTUAL, "perceptual", 1.5, 0.85}, {INTENT_SATURATION, "saturation", 3.0, 0.85}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Stats close = deltaE2000(throughProfile(profile.h, c.intent, INTENT_RELATIVE_COLORIMETRIC, inGamut),
                                          inGamut);
            const auto mapped = throughProfile(profile.h, c.intent, INTENT_RELATIVE_COLORIMETRIC, outside);
            ASSERT_EQ(outside.size(), mapped.size());
            double worstHue = 0, leastShare = 1e9, mostShare = 0, meanShare = 0;
            for (std::size_t i = 0; i < outside.size(); ++i) {
                ASSERT_GT(std::hypot(outside[i][1], outside[i][2]), boundaryAt(outside[i]) + 5.0)
                    << "not outside the gamut: " << outside[i][0] << " " << outside[i][1] << " " << outside[i][2];
                worstHue = std::max(worstHue, hueDifference(outside[i], mapped[i]));
                const double share = std::hypot(mapped[i][1], mapped[i][2]) / boundaryAt(mapped[i]);
                leastShare = std::min(leastShare, share);
                meanShare += share / double(outside.size());
                mostShare = std::max(mostShare, share);
            }
            // The perceptual round trip through the intent's own A2B: the B2A's mapping undone.
            const Stats undone = deltaE2000(throughProfile(profile.h, c.intent, c.intent, inGamut), inGamut);
            std::printf("v%d %s: in-gamut kept mean %.2f p95 %.2f; out-of-gamut chroma %.2f-%.2f (mean %.2f) of the "
                        "boundary, hue within %.2f deg; own round trip mean %.2f p95 %.2f\n",
                        version, c.name, close.mean, close.p95, leastShare, mostShare, meanShare, worstHue, undone.mean,
                        undone.p95);
            EXPECT_LT(close.mean, c.inMean);
            EXPECT_GT(leastShare, 0.7);
            EXPECT_GT(meanShare, c.nearest);
            EXPECT_LT(mostShare, 1.05);
            EXPECT_LT(worstHue, 4.0);
            EXPECT_LT(undone.mean, 1.0);
        }

        // The darkest printable colour: the colorimetric A2B gives the printer's black, the perceptual A2B
        // the PCS scale's black (version 4: the reference medium's L* 3.1373). The tables are read as they
        // are (Little CMS's transforms add a black-point compensation of their own to version 4 profiles).
        double darkest[2];
        for (int t = 0; t < 2; ++t) {
            auto* table = static_cast<cmsPipeline*>(cmsReadTag(profile.h, t == 0 ? cmsSigAToB0Tag : cmsSigAToB1Tag));
            ASSERT_TRUE(table);
            darkest[t] = darkestUnderLimit(table, version);
        }
        std::printf("v%d darkest: perceptual L* %.2f, colorimetric L* %.2f\n", version, darkest[0], darkest[1]);
        EXPECT_NEAR(version >= 4 ? 3.1373 : 0.0, darkest[0], 0.2);
    }
}

namespace {

// Whether the peer tools read version 4 profiles at all: some builds refuse every one (the probe is
// Little CMS's own sRGB profile).
bool peerReadsVersion4(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("probe-v4.icc"));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(srgb, 4.3);
    cmsSaveProfileToFile(srgb, path.toUtf8().constData());
    cmsCloseProfile(srgb);
    const bool reads = run(QStringLiteral("iccdump"), {path}, folder, 60);
    if (!reads)
        std::printf("the peer tools read no version 4 profile: version 4 is checked with Little CMS only\n");
    return reads;
}

} // namespace

// Both versions open in Little CMS with every intent in both directions, and the peer's checker reads
// them against the chart.
TEST_F(PrinterProfileTest, LittleCmsAndThePeerCheckerReadBothVersions)
{
    writeTi3(*chart, dir->filePath(QStringLiteral("check.ti3")));
    for (int version : {2, 4}) {
        SCOPED_TRACE(version);
        ProfileHandle profile(profilePath(version));
        ASSERT_TRUE(profile.h);
        EXPECT_EQ(version, int(cmsGetProfileVersion(profile.h)));
        lumeroc::test::expectProfileIdOfFile(profilePath(version));
        EXPECT_TRUE(cmsIsTag(profile.h, cmsSigGamutTag));
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        for (int intent = 0; intent < 3; ++intent) {
            EXPECT_TRUE(cmsIsIntentSupported(profile.h, cmsUInt32Number(intent), LCMS_USED_AS_OUTPUT));
            cmsHTRANSFORM in = cmsCreateTransform(profile.h, TYPE_CMYK_16, lab, TYPE_Lab_DBL, cmsUInt32Number(intent), 0);
            cmsHTRANSFORM out = cmsCreateTransform(lab, TYPE_Lab_DBL, profile.h, TYPE_CMYK_16, cmsUInt32Number(intent), 0);
            EXPECT_TRUE(in && out);
            if (in)
                cmsDeleteTransform(in);
            if (out)
                cmsDeleteTransform(out);
        }
        cmsCloseProfile(lab);
        if (haveTool(QStringLiteral("profcheck")) && (version == 2 || peerReadsVersion4(dir->path()))) {
            QString log;
            EXPECT_TRUE(run(QStringLiteral("profcheck"), {QStringLiteral("check.ti3"), profilePath(version)}, dir->path(),
                            120, &log))
                << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("Profile check complete"))) << log.toStdString();
        }
    }
}

namespace {

// A third of the chart (with its paper patch): enough for a profile, quick to fit. Printed and
// measured once for the program; each test takes its own copy.
const Chart& smallChart()
{
    static const Chart small = [] {
        Chart all = cmykFixture(), chart;
        for (std::size_t i = 0; i < all.device.size(); i += 3)
            chart.device.push_back(all.device[i]);
        measure(chart);
        return chart;
    }();
    return small;
}

// The version 4 profile of the small chart with the default parameters (default table sizes), which
// several tests read: built once for the program, on first use, into a folder of its own.
QString plainSmallProfile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("plain-v4.icc"));
        Params params = printerParams(4);
        return buildProfile(smallChart(), file, params.get()) == CX_SUCCESS ? file : QString();
    }();
    return path;
}

using Control = corvextest::Owned<KvProgressControl, KvProgressControlObjectRelease>;

} // namespace

// A stop during a build ends it with CX_ABORTED and leaves no file (nor a temporary one) behind; an
// unstopped build runs its control up to the maximum, never backwards.
TEST(PrinterProfileRun, StopLeavesNoFileAndProgressRisesToTheMaximum)
{
    const Chart& chart = smallChart();
    QTemporaryDir dir;
    Params params = smallTableParams(4);
    int status = -1;
    {
        Control control(KvProgressControlObjectCreate(100, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        std::atomic<int> result{-1};
        std::thread build([&] { result = buildProfile(chart, dir.filePath(QStringLiteral("stopped.icc")), params.get(), control.get()); });
        // Stop once the build has begun its work.
        while (KvProgressControlGetCurrentValue(control.get(), &status) == 0 && result.load() == -1)
            std::this_thread::yield();
        KvProgressControlStopProcess(control.get(), &status);
        EXPECT_EQ(CX_SUCCESS, status);
        build.join();
        EXPECT_EQ(CX_ABORTED, result.load());
        EXPECT_EQ(1, KvProgressControlIsStopped(control.get(), &status));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
    {
        // Stopped before it starts.
        Control control(KvProgressControlObjectCreate(100, &status));
        KvProgressControlStopProcess(control.get(), &status);
        EXPECT_EQ(CX_ABORTED, buildProfile(chart, dir.filePath(QStringLiteral("early.icc")), params.get(), control.get()));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
    {
        Control control(KvProgressControlObjectCreate(100, &status));
        std::atomic<bool> done{false};
        std::vector<int> seen;
        std::thread build([&] {
            EXPECT_EQ(CX_SUCCESS, buildProfile(chart, dir.filePath(QStringLiteral("done.icc")), params.get(), control.get()));
            done = true;
        });
        while (!done.load()) {
            int v = KvProgressControlGetCurrentValue(control.get(), &status);
            if (seen.empty() || seen.back() != v)
                seen.push_back(v);
            std::this_thread::yield();
        }
        build.join();
        seen.push_back(KvProgressControlGetCurrentValue(control.get(), &status));
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(100, seen.back());
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("done.icc"))));
    }
    int bad = -1;
    EXPECT_EQ(nullptr, KvProgressControlObjectCreate(0, &bad));
    EXPECT_EQ(CX_BAD_PARAMETER, bad);
}

// Spectral measurements (seen under D50) give the profile that their Lab values give; an RGB printer
// chart makes an RGB profile that fits its held-out patches.
TEST(PrinterProfileRun, SpectralInputAndRgbPrinter)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    Params params = printerParams(4);
    const QString fromLab = plainSmallProfile();
    ASSERT_FALSE(fromLab.isEmpty());
    ASSERT_EQ(CX_SUCCESS, buildProfile(chart, dir.filePath(QStringLiteral("spectral.icc")), params.get(), nullptr, true));
    const Stats same = deltaE2000(forward(fromLab.toStdString(), 1, chart),
                                  forward(dir.filePath(QStringLiteral("spectral.icc")).toStdString(), 1, chart));
    EXPECT_LT(same.max, 0.5);

    Chart rgb = randomChart(KV_CS_RGB, 600, 11);
    rgb.device.push_back({255, 255, 255});
    for (int v : {0, 64, 128, 192})
        rgb.device.push_back({double(v), double(v), double(v)});
    measure(rgb);
    Chart rgbHeld = randomChart(KV_CS_RGB, 300, 12);
    measure(rgbHeld);
    int status = -1;
    Params rgbParams(KvProfilePrinterParamsCreate(&status));
    KvProfilePrinterParamsSetColorSpace(rgbParams.get(), KV_CS_RGB, &status);
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(rgbParams.get(), 1, &status);
    const QString path = dir.filePath(QStringLiteral("rgb.icc"));
    ASSERT_EQ(CX_SUCCESS, buildProfile(rgb, path, rgbParams.get()));
    const std::array<double, 3> paper = rgb.xyz[600];
    const Stats held = deltaE2000(forward(path.toStdString(), INTENT_RELATIVE_COLORIMETRIC, rgbHeld), relativeLab(rgbHeld, paper));
    std::printf("RGB printer held-out: mean %.3f p95 %.3f\n", held.mean, held.p95);
    EXPECT_LT(held.mean, 0.5);
    EXPECT_LT(held.p95, 1.0);
}

// Values set on printer parameters read back through the read-back calls (a perceptual rendering
// outside the three refused); black curves of fewer than two points are refused, since a reader takes the black start from the second point.
TEST(PrinterParams, ReadBackAndCurves)
{
    int status = -1;
    Params p(KvProfilePrinterParamsCreate(&status));
    EXPECT_EQ(4, KvProfilePrinterParamsGetProfileVersion(p.get(), &status));
    EXPECT_EQ(0, KvProfilePrinterParamsHasInkLimit(p.get(), &status));
    EXPECT_EQ(nullptr, KvProfilePrinterParamsInkLimitCopy(p.get(), &status));
    EXPECT_EQ(CX_ERROR_GET_INK_LIMIT, status);
    KvProfilePrinterParamsSetSaturation(p.get(), 61, &status);
    KvProfilePrinterParamsSetTableBitDepth(p.get(), 8, &status);
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(p.get(), 3, &status);
    KvProfilePrinterParamsSetGeometry(p.get(), 0, &status);
    EXPECT_EQ(61.0, KvProfilePrinterParamsGetSaturation(p.get(), &status));
    EXPECT_EQ(8, KvProfilePrinterParamsGetTableBitDepth(p.get(), &status));
    EXPECT_EQ(3, KvProfilePrinterParamsGetTableSizeBToAEnum(p.get(), &status));
    EXPECT_EQ(0.0, KvProfilePrinterParamsGetGeometry(p.get(), &status));
    // The perceptual rendering: the standard one until set; a code outside the three is refused.
    EXPECT_EQ(KV_PERCEPTUAL_STANDARD, KvProfilePrinterParamsGetPerceptualType(p.get(), &status));
    KvProfilePrinterParamsSetPerceptualType(p.get(), KV_PERCEPTUAL_SATURATED, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    for (int bad : {-1, 3}) {
        KvProfilePrinterParamsSetPerceptualType(p.get(), bad, &status);
        EXPECT_EQ(CX_BAD_PARAMETER, status);
    }
    EXPECT_EQ(KV_PERCEPTUAL_SATURATED, KvProfilePrinterParamsGetPerceptualType(p.get(), &status));
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 280, &status);
    KvProfilePrinterParamsSetInkLimit(p.get(), limit, &status);
    KvInkLimitRelease(limit);
    limit = KvProfilePrinterParamsInkLimitCopy(p.get(), &status);
    EXPECT_EQ(280.0, KvInkLimitGetInkValue(limit, &status));
    KvInkLimitRelease(limit);

    const double* k = nullptr;
    const double* l = nullptr;
    int count = 0;
    ASSERT_EQ(CX_SUCCESS, KvBlackGenerationGetPresetBlackCurve(30, 90, 4, &k, &l, &count));
    ASSERT_GE(count, 3);
    EXPECT_EQ(30.0, l[1]);
    EXPECT_EQ(90.0, k[count - 1]);
    KvBlackGenerationRef black = KvBlackGenerationCreate(1, 0, 40, k, l, count, 4, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvProfilePrinterParamsSetBlackGeneration(p.get(), black, &status);
    KvBlackGenerationRelease(black);
    EXPECT_EQ(1, KvProfilePrinterParamsHasBlackGeneration(p.get(), &status));
    black = KvProfilePrinterParamsBlackGenerationCopy(p.get(), &status);
    EXPECT_EQ(0, KvBlackGenerationGetBlackType(black, &status));
    EXPECT_EQ(40.0, KvBlackGenerationGetBlackWidth(black, &status));
    ASSERT_EQ(count, KvBlackGenerationGetCurveNumberOfPoints(black, &status));
    std::vector<double> kk(static_cast<std::size_t>(count), 0.0), ll(static_cast<std::size_t>(count), 0.0);
    KvBlackGenerationGetCurvePoints(black, kk.data(), ll.data(), count, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(std::vector<double>(k, k + count), kk);
    KvBlackGenerationGetCurvePoints(black, kk.data(), ll.data(), count - 1, &status);
    EXPECT_EQ(CX_BUFFER_TOO_SMALL, status);
    KvBlackGenerationRelease(black);

    const double positions[3] = {0, 65, 100};
    double results[3];
    ASSERT_EQ(CX_SUCCESS, KvBlackGenerationGetCurveInterpolation(k, l, count, positions, results, 3));
    EXPECT_EQ(0.0, results[0]);
    EXPECT_NEAR(45.0, results[1], 1e-9); // preset 4 is linear from the start to the maximum
    EXPECT_EQ(90.0, results[2]);

    for (int points : {0, 1}) {
        SCOPED_TRACE(points);
        const double one[1] = {50};
        EXPECT_EQ(nullptr, KvBlackGenerationCreate(0, 1, 50, one, one, points, 4, &status));
        EXPECT_EQ(CX_BAD_PARAMETER, status);
        EXPECT_EQ(CX_BAD_PARAMETER, KvBlackGenerationGetCurveInterpolation(one, one, points, positions, results, 3));
    }
    EXPECT_EQ(CX_BAD_PARAMETER, KvBlackGenerationGetPresetBlackCurve(30, 100, 9, &k, &l, &count));
}

// The profile built from a CxF3 stream carries that document, which reads back as a stream.
TEST(PrinterProfileRun, CxfStreamIsEmbedded)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    Params params = smallTableParams(2);
    int status = -1;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    KvColorRef* t = targets(chart);
    KvColorRef* m = measurements(chart);
    const int count = int(chart.device.size());
    ASSERT_EQ(1, KvCxf3AddData(stream, count, m, t, params.get(), nullptr, 0, &status));
    char* written = nullptr;
    int length = 0;
    ASSERT_EQ(1, KvCxf3WriteStream(stream, &written, &length, &status));
    const std::string text(written, std::size_t(length));
    KvUniCStringRelease(written);
    const QString path = dir.filePath(QStringLiteral("cxf.icc"));
    corvextest::String file(KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status));
    KvProfileRef profile = KvCxf3CreateProfileAdv(stream, t, m, file.get(), count, params.get(), nullptr, nullptr, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_TRUE(profile);
    EXPECT_EQ(KV_CS_CMYK, KvProfileGetColorSpace(profile, &status));
    lumeroc::test::expectProfileIdOfFile(path);
    KvProfileRelease(profile);
    KvColorArrayRelease(t, count);
    KvColorArrayRelease(m, count);
    KvCxf3CloseStream(stream, &status);

    KvUniStringRef embedded = KvProfileGetCxfDataBuffer(file.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    char* back = KvUniStringCopyCStringData(embedded, &status);
    // The document is written again for the profile: the same but for its creation dates.
    const std::regex dates("<cc:CreationDate>[^<]*</cc:CreationDate>");
    EXPECT_EQ(std::regex_replace(text, dates, ""), std::regex_replace(std::string(back), dates, ""));
    KvUniCStringRelease(back);
    KvUniStringRelease(embedded);
    KvStreamHandle reread = KvCxf3ProfileOpenStream(file.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    KvColorRef* colors = nullptr;
    int n = 0;
    corvextest::String group(KvUniStringCreateWithUTF8("Target", &status));
    KvCxf3GetColors(reread, group.get(), &colors, &n, &status);
    EXPECT_EQ(count, n);
    KvColorArrayRelease(colors, n);
    KvCxf3CloseStream(reread, &status);
}

// A profile built from a workflow document with OBC data gives the chart, its measurements, the OBC data
// and the custom attributes back out of its embedded document.
TEST(PrinterProfileRun, WorkflowDataReadBackFromABuiltProfile)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    Params params = smallTableParams(4);
    int status = -1;
    Params obc(KvProfileOBCParamsCreate(&status));
    corvextest::Color m0a = corvextest::color(KV_CS_LAB, {96, 2, -9}), m0b = corvextest::color(KV_CS_LAB, {50, 1, -4});
    corvextest::Color m2a = corvextest::color(KV_CS_LAB, {95, 0, -2}), m2b = corvextest::color(KV_CS_LAB, {50, 0, -1});
    const KvColorRef m0[] = {m0a.get(), m0b.get()}, m2[] = {m2a.get(), m2b.get()};
    KvProfileOBCParamsSetGrayPatches(obc.get(), m2, m0, m2, 2, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvNameValueMapRef attributes = KvNameValueMapCreate(&status);
    KvNameValueMapAddValue(attributes, corvextest::string("GrayRow").get(), corvextest::string("K").get(), &status);
    KvProfileOBCParamsSetOBCCustomAttributes(obc.get(), attributes, &status);
    KvNameValueMapRelease(attributes);
    KvProfilePrinterParamsSetOBCParams(params.get(), obc.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);

    KvStreamHandle stream = KvCxf3OpenStream(&status);
    KvColorRef* t = targets(chart);
    KvColorRef* m = measurements(chart);
    const int count = int(chart.device.size());
    ASSERT_EQ(1, KvCxf3AddData(stream, count, m, t, params.get(), nullptr, 0, &status));
    const QString path = dir.filePath(QStringLiteral("obc.icc"));
    corvextest::String file(KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status));
    KvProfileRef profile = KvCxf3CreateProfileAdv(stream, t, m, file.get(), count, params.get(), nullptr, nullptr, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvProfileRelease(profile);
    KvCxf3CloseStream(stream, &status);

    KvUniStringRef embedded = KvProfileGetCxfDataBuffer(file.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    char* text = KvUniStringCopyCStringData(embedded, &status);
    KvUniStringRelease(embedded);
    KvStreamHandle read = KvCxf3OpenStream(&status);
    KvColorRef *readM = nullptr, *readT = nullptr;
    KvProfileParamsRef readParams = nullptr;
    int n = 0;
    EXPECT_EQ(1, KvDataUnmarshalFromCxf3(read, text, &readM, &readT, &n, &readParams, nullptr, nullptr, &status));
    KvUniCStringRelease(text);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(count, n);
    ASSERT_TRUE(readM && readT && readParams);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(corvextest::coordinates(t[i]), corvextest::coordinates(readT[i])) << i;
        EXPECT_EQ(corvextest::coordinates(m[i]), corvextest::coordinates(readM[i])) << i;
    }
    KvColorArrayRelease(t, count);
    KvColorArrayRelease(m, count);

    Params readObc(KvProfilePrinterParamsGetOBCParams(readParams, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    const corvextest::GreyPatches greys = corvextest::greyPatchesOf(readObc.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(2u, greys.targets.size());
    for (std::size_t i = 0; i < greys.targets.size(); ++i) {
        EXPECT_EQ(corvextest::coordinates(m0[i]), greys.m0[i]);
        EXPECT_EQ(corvextest::coordinates(m2[i]), greys.m2[i]);
    }
    KvNameValueMapRef readAttributes = KvProfilePrinterParamsGetCustomAttributes(readParams, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvUniStringRef row = KvNameValueMapGetValue(readAttributes, corvextest::string("GrayRow").get(), &status);
    ASSERT_TRUE(row);
    EXPECT_EQ("K", corvextest::text(row));
    KvUniStringRelease(row);
    KvNameValueMapRelease(readAttributes);
    KvProfileParamsRelease(readParams);
    KvCxf3CloseStream(read, &status);
}

// CMYK with orange and green: the profile fits held-out patches, the B2A tables of all three intents
// keep the ink limit in every entry (read from the tables) and B2A1 uses the extra inks for the colours
// of their hues.
TEST(PrinterProfileRun, CmykPlusTwoInks)
{
    QTemporaryDir dir;
    Chart all = cmykFixture(), chart;
    chart.space = KV_CS_CMYK2;
    chart.channels = 6;
    for (std::size_t i = 0; i < all.device.size(); i += 3) {
        std::vector<double> d = all.device[i];
        d.push_back(0);
        d.push_back(0);
        chart.device.push_back(d);
    }
    Chart extra = randomChart(KV_CS_CMYK, 500, 31);
    std::mt19937 random(32);
    std::uniform_real_distribution<double> ink(0, 100);
    for (auto d : extra.device) {
        d.push_back(ink(random));
        d.push_back(ink(random));
        chart.device.push_back(d);
    }
    measure(chart);
    Chart held;
    held.space = KV_CS_CMYK2;
    held.channels = 6;
    for (int i = 0; i < 300; ++i) {
        std::vector<double> d(6);
        for (double& v : d)
            v = ink(random);
        held.device.push_back(d);
    }
    measure(held);

    Params params = printerParams(4);
    int status = -1;
    KvProfilePrinterParamsSetColorSpace(params.get(), KV_CS_CMYK2, &status);
    KvProfilePrinterParamsSetTableSizeAToBWithEnum(params.get(), 1, KV_CS_CMYK2, &status);
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(params.get(), 1, &status); // 17 points: quick to invert
    const QString path = dir.filePath(QStringLiteral("cmyk2.icc"));
    ASSERT_EQ(CX_SUCCESS, buildProfile(chart, path, params.get()));

    ProfileHandle profile(path);
    ASSERT_TRUE(profile.h);
    EXPECT_EQ(cmsSig6colorData, cmsGetColorSpace(profile.h));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(profile.h, (FLOAT_SH(1) | COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(0)), lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                             cmsFLAGS_NOOPTIMIZE);
    ASSERT_TRUE(toLab);
    std::vector<std::array<double, 3>> predicted;
    for (const auto& d : held.device) {
        cmsCIELab v;
        cmsDoTransform(toLab, d.data(), &v, 1);
        predicted.push_back({{v.L, v.a, v.b}});
    }
    cmsDeleteTransform(toLab);
    const Stats s = deltaE2000(predicted, relativeLab(held, chart.xyz[0]));
    std::printf("CMYK+2 held-out: mean %.3f p95 %.3f\n", s.mean, s.p95);
    EXPECT_LT(s.mean, 1.0);
    EXPECT_LT(s.p95, 2.5);

    auto* b2a = static_cast<cmsPipeline*>(cmsReadTag(profile.h, cmsSigBToA1Tag));
    ASSERT_TRUE(b2a);
    ASSERT_EQ(6u, cmsPipelineOutputChannels(b2a));
    double worstSum = 0, orangeUse = 0, greenInBlue = 0;
    for (int i = 0; i < 17 * 17 * 17; ++i) {
        float in[3] = {float(i / 289) / 16, float(i / 17 % 17) / 16, float(i % 17) / 16}, out[6];
        cmsPipelineEvalFloat(in, out, b2a);
        double sum = 0;
        for (float v : out)
            sum += v;
        worstSum = std::max(worstSum, sum);
        const double L = in[0] * 100, a = in[1] * 255 - 128, b = in[2] * 255 - 128;
        if (L > 55 && L < 75 && a > 30 && b > 50)   // orange
            orangeUse = std::max(orangeUse, double(out[4]));
        if (a > 30 && b < -60)                      // violet-blue: no green
            greenInBlue = std::max(greenInBlue, double(out[5]));
    }
    cmsCloseProfile(lab);
    EXPECT_LE(worstSum, 3.0 + 1e-6);
    EXPECT_GT(orangeUse, 0.3);
    EXPECT_EQ(0.0, greenInBlue);
    // Every entry of every intent's table, black raised where the colour needs it included.
    for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag}) {
        const auto* table = static_cast<const cmsPipeline*>(cmsReadTag(profile.h, tag));
        ASSERT_TRUE(table);
        const double largest = largestEntryInk(table);
        EXPECT_GT(largest, 2.5) << std::hex << tag;
        EXPECT_LE(largest, 3.0 + 1e-6) << std::hex << tag;
    }
}

// Brightener compensation: the chosen grey rows set the fraction between the M2 and the M0 reading of
// every patch (the row table of the grey chart), read here on the virtual lab's brightened paper.
TEST(PrinterObc, ChosenGreyRowsMixM2AndM0)
{
    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    const virtuallab::Paper* paper = nullptr;
    ASSERT_NO_FATAL_FAILURE(testLab.loadPrinter(lab, paper));
    KvSpectralRange range{380, 730, 10};
    auto spectral = [&](const std::vector<double>& coverage, virtuallab::MeasurementCondition c) {
        int status = -1;
        const virtuallab::Spectrum s = lab->printer().reflectance(coverage, *paper, c);
        return KvColorCreate(s.values().data(), 36, KV_CS_SPECTRAL, &range, &status);
    };
    const std::vector<std::vector<double>> patches = {{}, {0.5, 0, 0, 0}, {0, 0.3, 0.6, 0}};
    std::vector<KvColorRef> m0, m2, gray;
    for (const auto& p : patches) {
        m0.push_back(spectral(p, virtuallab::MeasurementCondition::M0));
        m2.push_back(spectral(p, virtuallab::MeasurementCondition::M2));
    }
    // Not a whole grey chart: the rows count by the share they were printed for.
    const int grayCount = KV_OBC_GRAY_COLUMNS;
    for (int i = 0; i < grayCount; ++i) {
        gray.push_back(spectral({0.2, 0.2, 0.2, 0}, virtuallab::MeasurementCondition::M0));
        gray.push_back(spectral({0.2, 0.2, 0.2, 0}, virtuallab::MeasurementCondition::M2));
    }
    struct Case {
        std::vector<int> indices;
        double fraction;
        int status;
    };
    const Case cases[] = {
        {{0, -1, -1, -1}, 0.0, CX_SUCCESS},                 // row A: M2
        {{18, 18, -1, 18}, 1.0, CX_SUCCESS},                // row S: M0
        {{9, 3}, (9.0 + 3.0) / 2 / 18, CX_SUCCESS},         // rows J and D: their mean
        {{-1, -1, -1, -1}, 0, CX_BAD_PARAMETER},            // none chosen
        {{KV_OBC_GRAY_ROWS}, 0, CX_OUT_OF_RANGE},           // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indices.front());
        int status = -1, count = 0;
        KvColorRef* out = KvOpticalBrightenerSpectralValuesCreate(m0.data(), m2.data(), int(patches.size()), grayCount,
                                                                  gray.data(), &count, c.indices.data(),
                                                                  int(c.indices.size()), &status);
        ASSERT_EQ(c.status, status);
        if (status != CX_SUCCESS) {
            EXPECT_EQ(nullptr, out);
            continue;
        }
        ASSERT_EQ(int(patches.size()), count);
        for (int i = 0; i < count; ++i) {
            const auto a = corvextest::coordinates(m0[std::size_t(i)]), b = corvextest::coordinates(m2[std::size_t(i)]),
                       r = corvextest::coordinates(out[i]);
            ASSERT_EQ(36u, r.size());
            for (std::size_t k = 0; k < r.size(); ++k)
                EXPECT_NEAR(b[k] + c.fraction * (a[k] - b[k]), r[k], 1e-12);
        }
        KvColorArrayRelease(out, count);
    }
    corvextest::releaseEach<KvColorRelease>(m0);
    corvextest::releaseEach<KvColorRelease>(m2);
    corvextest::releaseEach<KvColorRelease>(gray);
}

// A black curve cut to one point in a parameters document is refused when it is read back, as one
// made with a single point is refused when it is created.
TEST(PrinterParams, OnePointCurveFromADocumentIsRefused)
{
    int status = -1;
    Params p(KvProfilePrinterParamsCreate(&status));
    const double k[3] = {0, 0, 100}, l[3] = {0, 30, 100};
    KvBlackGenerationRef black = KvBlackGenerationCreate(0, 1, 50, k, l, 3, 4, &status);
    KvProfilePrinterParamsSetBlackGeneration(p.get(), black, &status);
    KvBlackGenerationRelease(black);
    KvUniStringRef message = nullptr;
    KvUniStringRef text = KvMarshalProfileParamsToCxf3(p.get(), &message, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    char* utf8 = KvUniStringCopyCStringData(text, &status);
    std::string document(utf8);
    KvUniCStringRelease(utf8);
    KvUniStringRelease(text);
    for (const char* name : {"BlackGeneration.K\">0 0 100<", "BlackGeneration.L\">0 30 100<"}) {
        const std::string from(name), to = from.substr(0, from.find('>') + 1) + "0<"; // one point left
        std::size_t at = document.find(from);
        ASSERT_NE(std::string::npos, at) << document;
        document.replace(at, from.size(), to);
    }
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    Params read(KvUnmarshalProfileParamsFromCxf3(stream, document.c_str(), &message, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(nullptr, KvProfilePrinterParamsBlackGenerationCopy(read.get(), &status));
    EXPECT_EQ(CX_ERROR_GET_BLACKGEN, status);
    KvCxf3CloseStream(stream, &status);
}

// A document's perceptual rendering the engine does not know is refused, not guessed: no profile.
TEST(PrinterParams, UnknownPerceptualTypeIsRefused)
{
    QTemporaryDir dir;
    Params params = printerParams(4);
    int status = -1;
    KvProfileParamsSetNumber(params.get(), "PerceptualType", 7, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const QString path = dir.filePath(QStringLiteral("refused.icc"));
    EXPECT_EQ(CX_BAD_PARAMETER, buildProfile(smallChart(), path, params.get()));
    EXPECT_FALSE(QFile::exists(path));
}

// The auxiliary CMYK+N profile from the Lab colours of paper and solids: its A2B gives the paper and
// each solid back; other counts are refused.
TEST(PrinterProfileRun, CmykPlusNProfileFromSolids)
{
    QTemporaryDir dir;
    const std::vector<std::vector<double>> labs = {{95, 0, -3},  {55, -37, -50}, {48, 74, -3}, {89, -5, 93},
                                                   {16, 0, 0},   {65, 55, 75}};
    std::vector<KvColorRef> colors;
    int status = -1;
    for (const auto& v : labs)
        colors.push_back(KvColorCreate(v.data(), 3, KV_CS_LAB, nullptr, &status));
    const QString path = dir.filePath(QStringLiteral("plus1.icc"));
    corvextest::String file(KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status));
    KvProfileCmykPlusNCreate(colors.data(), 5, file.get(), &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvProfileCmykPlusNCreate(colors.data(), int(colors.size()), file.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ProfileHandle profile(path);
    ASSERT_TRUE(profile.h);
    EXPECT_EQ(cmsSig5colorData, cmsGetColorSpace(profile.h));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(profile.h, FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5) | CHANNELS_SH(5) | BYTES_SH(0),
                                             lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    ASSERT_TRUE(toLab);
    for (std::size_t i = 0; i < labs.size(); ++i) {
        double device[5] = {0, 0, 0, 0, 0};
        if (i > 0)
            device[i - 1] = 100;
        cmsCIELab v;
        cmsDoTransform(toLab, device, &v, 1);
        cmsCIELab expected{labs[i][0], labs[i][1], labs[i][2]};
        EXPECT_LT(cmsCIE2000DeltaE(&v, &expected, 1, 1, 1), 1.0) << i;
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    corvextest::releaseEach<KvColorRelease>(colors);
}

namespace {

// The lab's printer after its cyan and magenta gained dot (0.12 to 0.20 and 0.18).
const std::vector<std::pair<QString, QJsonValue>> kDrifted = {{QStringLiteral("printer.colorants[0].dotGain"), 0.20},
                                                             {QStringLiteral("printer.colorants[1].dotGain"), 0.18}};

Chart chartOf(KvColorRef* colors, int count)
{
    Chart chart;
    for (int i = 0; i < count; ++i)
        chart.device.push_back(corvextest::coordinates(colors[i]));
    return chart;
}

} // namespace

// A profile of the printer as it was, a verification chart chosen from it and measured on the printer
// after its dot gain drifted: the optimised profile predicts the drifted printer (noise-free, 400
// held-out patches within the ink limit, relative colorimetric, as Little CMS evaluates both profiles)
// far better than the original; a stopped optimisation leaves no file.
TEST_F(PrinterProfileTest, OptimisationFollowsADriftedPrinter)
{
    // The original: the suite's version 4 profile of the measured fixture (the default parameters).
    QTemporaryDir out;
    Params params = printerParams(4);
    const QString originalPath = profilePath(4);

    int status = -1;
    corvextest::String input(KvUniStringCreateWithUTF8(originalPath.toUtf8().constData(), &status));
    KvColorRef* chosen = KvOptimizedTargetCreateFromProfile(input.get(), 500, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Chart verification = chartOf(chosen, 500);
    KvReleaseChart(chosen, 500);
    EXPECT_EQ(std::vector<double>(4, 0.0), verification.device[0]);
    for (const auto& d : verification.device)
        EXPECT_LE(d[0] + d[1] + d[2] + d[3], 300.5);
    measure(verification, -1.0, kDrifted);

    KvColorRef* t = targets(verification);
    KvColorRef* m = measurements(verification);
    const QString optimisedPath = out.filePath(QStringLiteral("optimised.icc"));
    corvextest::String output(KvUniStringCreateWithUTF8(optimisedPath.toUtf8().constData(), &status));
    Control stopped(KvProgressControlObjectCreate(100, &status));
    KvProgressControlStopProcess(stopped.get(), &status);
    EXPECT_EQ(nullptr, KvProfileCreateOptimizedAdv(input.get(), t, m, output.get(), 500, params.get(), stopped.get(),
                                                   nullptr, nullptr, &status));
    EXPECT_EQ(CX_ABORTED, status);
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    KvProfileRef optimised = KvProfileCreateOptimizedAdv(input.get(), t, m, output.get(), 500, params.get(), nullptr,
                                                         nullptr, nullptr, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvProfileRelease(optimised);
    KvColorArrayRelease(t, 500);
    KvColorArrayRelease(m, 500);

    Chart drifted, all = randomChart(KV_CS_CMYK, 800, 424242);
    for (const auto& d : all.device)
        if (d[0] + d[1] + d[2] + d[3] <= 300 && drifted.device.size() < 400)
            drifted.device.push_back(d);
    drifted.device.push_back({0, 0, 0, 0});
    measure(drifted, 0.0, kDrifted);
    const auto truth = relativeLab(drifted, drifted.xyz.back());
    const Stats before = deltaE2000(forward(originalPath.toStdString(), INTENT_RELATIVE_COLORIMETRIC, drifted), truth);
    const Stats after = deltaE2000(forward(optimisedPath.toStdString(), INTENT_RELATIVE_COLORIMETRIC, drifted), truth);
    std::printf("drifted printer: original mean %.3f p95 %.3f; optimised mean %.3f p95 %.3f\n", before.mean,
                before.p95, after.mean, after.p95);
    EXPECT_LT(after.mean, 0.4 * before.mean);
    EXPECT_LT(after.p95, 0.5 * before.p95);
    EXPECT_LT(after.mean, 1.0);
}

// 8-bit tables: version 2 writes them as lut8 and version 4 as 8-bit lutAtoB/lutBtoA tables, both smaller
// than the 16-bit ones; Little CMS reads them and predicts the chart as well as the quantisation allows,
// and the peer's tools read them.
TEST(PrinterProfileRun, EightBitTablesReadByLittleCmsAndThePeers)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    const std::array<double, 3> paper = chart.xyz[0];
    writeTi3(chart, dir.filePath(QStringLiteral("check.ti3")));
    struct Case {
        int version;
        cmsTagTypeSignature type;
    };
    for (const Case k : {Case{2, cmsSigLut8Type}, Case{4, cmsSigLutAtoBType}}) {
        SCOPED_TRACE(k.version);
        const QString wide = dir.filePath(QStringLiteral("v%1-16.icc").arg(k.version));
        const QString narrow = dir.filePath(QStringLiteral("v%1-8.icc").arg(k.version));
        Params params = smallTableParams(k.version);
        ASSERT_EQ(CX_SUCCESS, buildProfile(chart, wide, params.get()));
        int status = -1;
        KvProfilePrinterParamsSetTableBitDepth(params.get(), 8, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        ASSERT_EQ(CX_SUCCESS, buildProfile(chart, narrow, params.get()));
        EXPECT_LT(QFileInfo(narrow).size(), QFileInfo(wide).size() * 3 / 4);

        ProfileHandle profile(narrow);
        ASSERT_TRUE(profile.h);
        for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag,
                                    cmsSigBToA2Tag}) {
            unsigned char type[4] = {0, 0, 0, 0};
            ASSERT_EQ(4u, cmsReadRawTag(profile.h, tag, type, 4));
            const cmsUInt32Number read = (cmsUInt32Number(type[0]) << 24) | (cmsUInt32Number(type[1]) << 16) |
                                         (cmsUInt32Number(type[2]) << 8) | type[3];
            const cmsTagTypeSignature expected =
                k.type == cmsSigLutAtoBType && (tag == cmsSigBToA0Tag || tag == cmsSigBToA1Tag || tag == cmsSigBToA2Tag)
                    ? cmsSigLutBtoAType
                    : k.type;
            EXPECT_EQ(cmsUInt32Number(expected), read);
        }
        const Stats self = deltaE2000(forward(narrow.toStdString(), INTENT_RELATIVE_COLORIMETRIC, chart),
                                      relativeLab(chart, paper));
        std::printf("8-bit tables, version %d: self-fit mean %.3f p95 %.3f\n", k.version, self.mean, self.p95);
        // 8-bit Lab steps by 0.4 in L* and by 1 in a* and b*.
        EXPECT_LT(self.mean, 0.8);
        EXPECT_LT(self.p95, 1.5);

        if (k.version == 2 || peerReadsVersion4(dir.path())) {
            EXPECT_TRUE(run(QStringLiteral("iccdump"), {narrow}, dir.path(), 60));
            if (haveTool(QStringLiteral("profcheck"))) {
                QString log;
                EXPECT_TRUE(run(QStringLiteral("profcheck"), {QStringLiteral("check.ti3"), narrow}, dir.path(), 120,
                                &log))
                    << log.toStdString();
                EXPECT_TRUE(log.contains(QStringLiteral("Profile check complete"))) << log.toStdString();
            }
        }
    }
}

namespace {

// A CIE table of data/colorimetry (wavelength, then columns), by whole nanometre.
std::map<int, std::vector<double>> cieTable(const char* file)
{
    std::map<int, std::vector<double>> rows;
    QFile in(QDir(qEnvironmentVariable("LUMEROC_DATA_DIR")).filePath(QStringLiteral("colorimetry/%1").arg(file)));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    in.readLine();
    while (!in.atEnd()) {
        const QList<QByteArray> fields = in.readLine().trimmed().split(',');
        std::vector<double> values;
        for (int i = 1; i < fields.size(); ++i)
            values.push_back(fields[i].toDouble());
        rows[fields[0].toInt()] = values;
    }
    return rows;
}

} // namespace

// Spectra seen under a viewing illuminant (CIE A): the profile's colours are those the chart shows under A,
// carried to D50 by Bradford's adaptation (what the eye does), not by scaling XYZ. Judged against XYZ
// integrated here from the CIE tables and adapted here, paper-relative as the relative intent shows them.
TEST(PrinterProfileRun, ViewingIlluminantAdaptsBySpectra)
{
    const auto cmf = cieTable("cie1931_2deg_1nm.csv");
    const auto lightA = cieTable("cie_illuminant_A_1nm.csv");
    ASSERT_FALSE(cmf.empty());
    ASSERT_FALSE(lightA.empty());
    const Chart& chart = smallChart();

    QTemporaryDir dir;
    Params params = printerParams(4);
    int status = -1;
    KvIlluminantRef illuminant = KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status);
    KvViewingEnvironmentRef environment = KvViewingEnvironmentCreateWithIlluminant(illuminant, &status);
    KvProfilePrinterParamsSetViewIlluminant(params.get(), environment, &status);
    KvViewingEnvironmentRelease(environment);
    KvIlluminantRelease(illuminant);
    ASSERT_EQ(CX_SUCCESS, status);
    const QString path = dir.filePath(QStringLiteral("under-a.icc"));
    ASSERT_EQ(CX_SUCCESS, buildProfile(chart, path, params.get(), nullptr, true));

    // XYZ under A (reflectance interpolated to 1 nm), A's white, Bradford to D50, then paper-relative Lab.
    using V = std::array<double, 3>;
    const auto underA = [&](const std::array<double, 36>* reflectance) {
        V xyz{0, 0, 0};
        double norm = 0;
        for (int nm = 380; nm <= 730; ++nm) {
            const int band = std::min(34, (nm - 380) / 10);
            const double f = (nm - 380 - band * 10) / 10.0;
            const double r = reflectance ? (*reflectance)[std::size_t(band)] * (1 - f) +
                                               (*reflectance)[std::size_t(band + 1)] * f
                                         : 1.0;
            const double s = lightA.at(nm)[0];
            const std::vector<double>& c = cmf.at(nm);
            for (std::size_t i = 0; i < 3; ++i)
                xyz[i] += s * r * c[i];
            norm += s * c[1];
        }
        for (double& v : xyz)
            v *= 100.0 / norm;
        return xyz;
    };
    const double bradford[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    const auto cone = [&](const V& v) {
        V out{0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[std::size_t(i)] += bradford[i][j] * v[std::size_t(j)];
        return out;
    };
    const V white = underA(nullptr), d50{96.42, 100.0, 82.49};
    const V coneWhite = cone(white), coneD50 = cone(d50);
    // The inverse of the cone matrix by cofactors.
    double inverseCone[3][3];
    {
        const double(&m)[3][3] = bradford;
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
                inverseCone[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
            }
    }
    const auto adapted = [&](const V& xyz) {
        V c = cone(xyz);
        for (std::size_t i = 0; i < 3; ++i)
            c[i] *= coneD50[i] / coneWhite[i];
        V out{0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[std::size_t(i)] += inverseCone[i][j] * c[std::size_t(j)];
        return out;
    };
    const auto scaled = [&](const V& xyz) {
        return V{xyz[0] * d50[0] / white[0], xyz[1] * d50[1] / white[1], xyz[2] * d50[2] / white[2]};
    };
    const auto relative = [&](const std::function<V(const V&)>& toD50) {
        const V paper = toD50(underA(&chart.spectra[0]));
        std::vector<std::array<double, 3>> labs;
        const cmsCIEXYZ d50White{0.9642, 1.0, 0.8249};
        for (const auto& spectrum : chart.spectra) {
            const V xyz = toD50(underA(&spectrum));
            cmsCIEXYZ rel{xyz[0] / paper[0] * 0.9642, xyz[1] / paper[1], xyz[2] / paper[2] * 0.8249};
            cmsCIELab lab;
            cmsXYZ2Lab(&d50White, &lab, &rel);
            labs.push_back({lab.L, lab.a, lab.b});
        }
        return labs;
    };
    const auto built = forward(path.toStdString(), INTENT_RELATIVE_COLORIMETRIC, chart);
    const Stats byBradford = deltaE2000(built, relative(adapted));
    const Stats byScaling = deltaE2000(built, relative(scaled));
    std::printf("viewing illuminant A: against Bradford mean %.3f p95 %.3f, against XYZ scaling mean %.3f p95 %.3f\n",
                byBradford.mean, byBradford.p95, byScaling.mean, byScaling.p95);

    // The chad tag holds that adaptation (the matrix worked out here), read by Little CMS and by the
    // peer's dump; a profile of colorimetric measurements adapts nothing and has none.
    {
        ProfileHandle profile(path);
        ASSERT_TRUE(profile.h);
        const auto* chad = static_cast<const double*>(cmsReadTag(profile.h, cmsSigChromaticAdaptationTag));
        ASSERT_TRUE(chad);
        double worst = 0;
        for (int col = 0; col < 3; ++col) {
            V unit{0, 0, 0};
            unit[std::size_t(col)] = 1.0;
            const V expected = adapted(unit);
            for (int row = 0; row < 3; ++row)
                worst = std::max(worst, std::fabs(chad[row * 3 + col] - expected[std::size_t(row)]));
        }
        std::printf("chad against the Bradford matrix: largest difference %.5f\n", worst);
        EXPECT_LT(worst, 2e-3);
        // The peer's dump reads version 2 only here: the same build as version 2.
        Params v2 = printerParams(2);
        illuminant = KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status);
        environment = KvViewingEnvironmentCreateWithIlluminant(illuminant, &status);
        KvProfilePrinterParamsSetViewIlluminant(v2.get(), environment, &status);
        KvViewingEnvironmentRelease(environment);
        KvIlluminantRelease(illuminant);
        const QString pathV2 = dir.filePath(QStringLiteral("under-a-v2.icc"));
        ASSERT_EQ(CX_SUCCESS, buildProfile(chart, pathV2, v2.get(), nullptr, true));
        QString dump;
        ASSERT_TRUE(run(QStringLiteral("iccdump"), {QStringLiteral("-v3"), QStringLiteral("-t"), QStringLiteral("chad"), pathV2},
                        dir.path(), 60, &dump));
        // Its nine numbered S15Fixed16 elements, row by row, equal the matrix Little CMS reads.
        ProfileHandle profileV2(pathV2);
        const auto* chadV2 = static_cast<const double*>(cmsReadTag(profileV2.h, cmsSigChromaticAdaptationTag));
        ASSERT_TRUE(chadV2);
        const std::regex element(R"(^\s*([0-8]):\s*(-?[0-9.]+)\s*$)");
        int found = 0;
        for (const QString& line : dump.split(QLatin1Char('\n'))) {
            std::smatch m;
            const std::string text = line.toStdString();
            if (!std::regex_match(text, m, element))
                continue;
            ++found;
            EXPECT_NEAR(chadV2[std::stoi(m[1].str())], std::stod(m[2].str()), 1e-4) << text;
        }
        EXPECT_EQ(9, found) << dump.toStdString();
        const QString plain = plainSmallProfile();
        ASSERT_FALSE(plain.isEmpty());
        ProfileHandle colorimetric(plain);
        EXPECT_FALSE(cmsIsTag(colorimetric.h, cmsSigChromaticAdaptationTag));
    }
    EXPECT_LT(byBradford.mean, 0.3);
    EXPECT_LT(byBradford.p95, 0.6);
    EXPECT_GT(byScaling.p95, byBradford.p95 + 0.3);
}

// Maximum black and neutral grey reach the built tables, not only the preview: maximum black puts more K
// on the grey axis in every intent, neutral grey moves a near-grey toward the press's grey in the
// perceptual table and leaves the colorimetric one as it was; the ink limit holds throughout (Little CMS
// judging).
TEST(PrinterProfileRun, MaximumBlackAndNeutralGreyReachTheTables)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    struct Case {
        const char* what;
        bool maximumBlack;
        double neutral;
    };
    struct Result {
        double k[2];           // K (percent) of the grey L* 60 by the perceptual and colorimetric tables
        double chroma;         // C* printed (colorimetric) of the perceptual separation of a near-grey
        double colorimetric[4];
        double mostInk;
    };
    const Case cases[] = {{"defaults", false, 0}, {"maximum black", true, 0}, {"neutral grey", false, 100}};
    std::vector<Result> results;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString path;
        if (!k.maximumBlack && k.neutral == 0) {
            // The defaults (no neutral grey is the parameters' own default): the shared plain build.
            path = plainSmallProfile();
            ASSERT_FALSE(path.isEmpty());
        } else {
            Params params = printerParams(4);
            int status = -1;
            if (k.maximumBlack) {
                KvBlackGenerationRef black = KvBlackGenerationCreate(1, 0, 50, nullptr, nullptr, -1, 4, &status);
                KvProfilePrinterParamsSetBlackGeneration(params.get(), black, &status);
                KvBlackGenerationRelease(black);
            }
            KvProfilePrinterParamsSetNeutralizeGray(params.get(), k.neutral, &status);
            ASSERT_EQ(CX_SUCCESS, status);
            path = dir.filePath(QStringLiteral("case%1.icc").arg(results.size()));
            ASSERT_EQ(CX_SUCCESS, buildProfile(chart, path, params.get()));
        }
        ProfileHandle profile(path);
        ASSERT_TRUE(profile.h);
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toInk[3], toLab = cmsCreateTransform(profile.h, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                                          INTENT_RELATIVE_COLORIMETRIC, 0);
        for (int intent = 0; intent < 3; ++intent)
            toInk[intent] = cmsCreateTransform(lab, TYPE_Lab_DBL, profile.h, TYPE_CMYK_DBL, cmsUInt32Number(intent), 0);
        Result r{};
        const double grey[3] = {60, 0, 0}, nearGrey[3] = {60, 4, 3};
        double ink[4];
        for (int intent = 0; intent < 2; ++intent) {
            cmsDoTransform(toInk[intent], grey, ink, 1);
            r.k[intent] = ink[3];
        }
        cmsDoTransform(toInk[0], nearGrey, ink, 1);
        cmsCIELab printed;
        cmsDoTransform(toLab, ink, &printed, 1);
        r.chroma = std::hypot(printed.a, printed.b);
        cmsDoTransform(toInk[1], nearGrey, r.colorimetric, 1);
        for (int intent = 0; intent < 3; ++intent)
            for (int L = 0; L <= 100; L += 10)
                for (int a = -120; a <= 120; a += 24)
                    for (int b = -120; b <= 120; b += 24) {
                        const double in[3] = {double(L), double(a), double(b)};
                        cmsDoTransform(toInk[intent], in, ink, 1);
                        r.mostInk = std::max(r.mostInk, ink[0] + ink[1] + ink[2] + ink[3]);
                    }
        for (cmsHTRANSFORM t : toInk)
            cmsDeleteTransform(t);
        cmsDeleteTransform(toLab);
        cmsCloseProfile(lab);
        std::printf("%s: K of grey %.1f/%.1f, near-grey chroma %.2f, most ink %.1f\n", k.what, r.k[0], r.k[1],
                    r.chroma, r.mostInk);
        EXPECT_LE(r.mostInk, 300.5);
        results.push_back(r);
    }
    const Result &plain = results[0], &maximum = results[1], &neutral = results[2];
    for (int intent = 0; intent < 2; ++intent)
        EXPECT_GT(maximum.k[intent], plain.k[intent] + 10) << intent;
    // The pull (1 - C*/10 of the chroma, as the preview) is made at the table's nodes, 8 units apart in a* and
    // b*, so a near-grey between them loses less than the preview takes from it.
    EXPECT_GT(plain.chroma, 4.0);
    EXPECT_LT(neutral.chroma, plain.chroma - 0.3);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(plain.colorimetric[c], neutral.colorimetric[c], 0.5) << c;
}

// Intelligent black: where the black curve's black cannot reach a colour the printer can print (a mid
// blue), the entry takes less black and reaches it; a neutral keeps the curve's black exactly, and
// black never goes above the curve. Without it the entry keeps the curve's black and misses the colour
// (Little CMS judging the colorimetric round trip).
TEST(PrinterProfileRun, IntelligentBlackLowersBlackOnlyWhereTheCurveFallsShort)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    const std::vector<std::array<double, 3>> probes = {{50, 8, -28}, {40, 10, -35}, {60, 0, 0}};
    struct Result {
        std::vector<std::array<double, 4>> ink;
        Stats missed;   // CIEDE2000 of the two blues' round trip
    };
    std::vector<Result> results;
    for (int intelligent : {0, 1}) {
        SCOPED_TRACE(intelligent);
        Params params = printerParams(4);
        int status = -1;
        KvBlackGenerationRef black = KvBlackGenerationCreate(0, intelligent, 50, nullptr, nullptr, -1, 4, &status);
        KvProfilePrinterParamsSetBlackGeneration(params.get(), black, &status);
        KvBlackGenerationRelease(black);
        ASSERT_EQ(CX_SUCCESS, status);
        const QString path = dir.filePath(QStringLiteral("intelligent%1.icc").arg(intelligent));
        ASSERT_EQ(CX_SUCCESS, buildProfile(chart, path, params.get()));
        ProfileHandle profile(path);
        ASSERT_TRUE(profile.h);
        cmsHTRANSFORM toInk = labToCmyk(profile.h, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        ASSERT_TRUE(toInk);
        Result r;
        for (const auto& probe : probes) {
            std::array<double, 4> ink;
            cmsDoTransform(toInk, probe.data(), ink.data(), 1);
            r.ink.push_back(ink);
        }
        cmsDeleteTransform(toInk);
        const std::vector<std::array<double, 3>> blues(probes.begin(), probes.begin() + 2);
        r.missed = deltaE2000(throughProfile(profile.h, INTENT_RELATIVE_COLORIMETRIC, INTENT_RELATIVE_COLORIMETRIC, blues),
                              blues);
        std::printf("intelligent black %d: blues missed by mean %.2f max %.2f; K %.1f %.1f, grey K %.1f\n", intelligent,
                    r.missed.mean, r.missed.max, r.ink[0][3], r.ink[1][3], r.ink[2][3]);
        results.push_back(r);
    }
    const Result &curve = results[0], &intelligent = results[1];
    // The blues lie near the gamut's edge, where the table's 8-unit spacing and the weighing against
    // leaving the curve keep a remainder of under 2.
    EXPECT_GT(curve.missed.max, 3.0);
    EXPECT_LT(intelligent.missed.max, 2.0);
    EXPECT_LT(3.0 * intelligent.missed.mean, curve.missed.mean);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(intelligent.ink[std::size_t(i)][3], curve.ink[std::size_t(i)][3] - 5.0) << i;
    EXPECT_NEAR(curve.ink[2][3], intelligent.ink[2][3], 0.5);
    EXPECT_GT(curve.ink[2][3], 10.0);
}

// The engine keeps the forward fits of its last builds: a build from the same patches gives the profile
// of a first build to the byte (header date and ID aside), while a changed measurement or another
// smoothness is fitted again.
TEST(PrinterProfileRun, AKeptFitServesOnlyTheSameMeasurements)
{
    QTemporaryDir dir;
    const Chart& chart = smallChart();
    Chart changed = chart;
    changed.lab[40][0] += 1.0;
    auto build = [&](const Chart& c, double smoothness, const char* name) {
        Params params = smallTableParams(4);
        int status = -1;
        KvProfilePrinterParamsSetSmoothness(params.get(), smoothness, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(CX_SUCCESS, buildProfile(c, path, params.get()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        EXPECT_GT(bytes.size(), 128);
        bytes.replace(24, 12, QByteArray(12, '\0')); // creation date
        bytes.replace(84, 16, QByteArray(16, '\0')); // profile ID
        return bytes;
    };
    const QByteArray first = build(chart, 50, "first.icc");
    const QByteArray other = build(changed, 50, "changed.icc");
    const QByteArray smoother = build(chart, 60, "smoother.icc");
    const QByteArray again = build(chart, 50, "again.icc");
    EXPECT_NE(first, other);
    EXPECT_NE(first, smoother);
    EXPECT_EQ(first, again);
}
