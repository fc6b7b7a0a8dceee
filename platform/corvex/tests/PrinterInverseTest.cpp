// The inverse tables of printer profiles judged on printers the project did not define: a CMYK output
// profile's colorimetry as Little CMS evaluates it, and a Neugebauer model with strong dot gain, each
// measured on the 1617-patch chart with noise, ink limit 300 %. In-gamut colours through B2A1 and
// printed come back as closely as the peer profiler's best quality gives them (its figures measured
// once on the same measurements: the peer's own run takes minutes and lives in bench/); the ink limit
// holds in every entry of every intent; black changes smoothly between neighbouring entries.
#include "OutsidePrinters.h"
#include "PrinterTestData.h"

#include <QTemporaryDir>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace printertest;

namespace {

// The peer's best quality on each printer's measurements (colprof -qh -kr -l300, the media-relative
// white as ours): 500 in-gamut targets through its B2A1 and printed, CIEDE2000 mean, 95th percentile
// and worst. Measured once (ArgyllCMS 2.3.1; half an hour of the peer's time) with
//   bench_printer_inverse --benchmark_filter='BM_OutsidePrinter_Peer/[01]/1'
// from its counters trip_mean, trip_p95 and trip_max; its summary prints beside them the mean Lab of
// the chart it profiled and of the targets, kept here to check that the measurements are these.
struct PeerFigures {
    double mean, p95, max;
    std::array<double, 3> chartMean, targetMean;
};
const PeerFigures kPeerBest[2] = {
    {0.288302, 0.560848, 0.994798, {{38.0284, 3.2873, 2.8105}}, {{38.9025, 3.5529, 3.2084}}},
    {0.429426, 1.03472, 1.57676, {{22.2812, 3.5632, 3.0661}}, {{22.5908, 3.0942, 4.5733}}},
};

struct Printer {
    const char* name;
    OutsideCase data;
    std::vector<int> versions;   // the profile versions built
};

class PrinterInverseTest : public ::testing::Test
{
protected:
    // Version 4 of both printers: two builds keep the program to tens of seconds under the sanitizers.
    // Version 2 (the same inversion in the other PCS encoding) is judged on the virtual lab's printer
    // (PrinterProfileTest: every entry of every intent under the limit, round trip, black curve).
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        printers = new std::vector<Printer>(2);
        (*printers)[0].name = "output profile's colorimetry";
        (*printers)[0].versions = {4};
        (*printers)[1].name = "Neugebauer with dot gain";
        (*printers)[1].versions = {4};
        for (std::size_t p = 0; p < printers->size(); ++p) {
            Printer& printer = (*printers)[p];
            printer.data = outsideCase(int(p));
            ASSERT_TRUE(printer.data.printer) << printer.name;
            for (int version : printer.versions)
                ASSERT_EQ(CX_SUCCESS, buildOurs(printer.data.chart, ours(p, version), version)) << printer.name;
        }
    }
    static void TearDownTestSuite()
    {
        delete printers;
        delete dir;
        printers = nullptr;
        dir = nullptr;
    }
    static QString ours(std::size_t printer, int version)
    {
        return dir->filePath(QStringLiteral("ours%1-v%2.icc").arg(printer).arg(version));
    }

    static QTemporaryDir* dir;
    static std::vector<Printer>* printers;
};

QTemporaryDir* PrinterInverseTest::dir = nullptr;
std::vector<Printer>* PrinterInverseTest::printers = nullptr;

} // namespace

// 500 in-gamut Lab colours (the colorimetry of random printable CMYK) through B2A1 and printed:
// CIEDE2000 mean below 0.3, 95th percentile below 1 and worst below 2, and no worse than the peer's
// -qh profile in mean and 95th percentile; the A2B1 fits 1,000 held-out patches as closely as it did
// before the inverse changed.
TEST_F(PrinterInverseTest, InGamutColoursComeBackThroughTheInverse)
{
    for (std::size_t p = 0; p < printers->size(); ++p) {
        const Printer& printer = (*printers)[p];
        const OutsideCase& data = printer.data;
        SCOPED_TRACE(printer.name);
        // The peer's figures are of these very measurements.
        const PeerFigures& peer = kPeerBest[p];
        const std::array<double, 3> chartMean = meanLab(data.chart.lab), targetMean = meanLab(data.targets);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(chartMean[c], peer.chartMean[c], 5e-4);
            EXPECT_NEAR(targetMean[c], peer.targetMean[c], 5e-4);
        }
        for (int version : printer.versions) {
            const std::string path = ours(p, version).toStdString();
            const Stats trip = deltaE2000(printThrough(path, INTENT_RELATIVE_COLORIMETRIC, *data.printer, data.targets),
                                          data.targets);
            const Stats fit = deltaE2000(forward(path, INTENT_RELATIVE_COLORIMETRIC, data.heldOut), data.heldOutLab);
            std::printf("%s, ours v%d: round trip mean %.3f p95 %.3f max %.3f (peer -qh %.3f %.3f %.3f); "
                        "held-out A2B1 mean %.3f p95 %.3f\n",
                        printer.name, version, trip.mean, trip.p95, trip.max, peer.mean, peer.p95, peer.max, fit.mean,
                        fit.p95);
            EXPECT_LT(trip.mean, 0.3);
            EXPECT_LT(trip.p95, 1.0);
            EXPECT_LT(trip.max, 2.0);
            EXPECT_LE(trip.mean, peer.mean);
            EXPECT_LE(trip.p95, peer.p95);
            // The forward fit as it was before the inverse changed (0.19 / 0.36 and 0.18 / 0.35).
            EXPECT_LT(fit.mean, 0.2);
            EXPECT_LT(fit.p95, 0.4);
        }
    }
}

// The colours the inverse used to miss: dark saturated yellows and olives, which need more black than
// the black curve gives (the colour of CMYK 2/4/99/62 on the output profile's printer came back 4.7 off
// while black could only fall below its curve), and dark colours below L* 30. Printed by the inks
// given, through B2A1 of each profile built and printed again: each within 1 CIEDE2000.
TEST_F(PrinterInverseTest, DarkYellowsAndDarkColoursComeBack)
{
    const std::vector<std::vector<double>> inks = {
        {2, 4, 99, 62},  {0, 0, 100, 75}, {10, 20, 100, 55}, {30, 10, 90, 60}, {0, 30, 100, 65}, // yellows, olives
        {80, 70, 60, 85}, {40, 90, 30, 70}, {90, 30, 40, 80}, {60, 60, 20, 90}, {100, 0, 100, 70}, // below L* 30
    };
    for (std::size_t p = 0; p < printers->size(); ++p) {
        const Printer& printer = (*printers)[p];
        std::vector<std::array<double, 3>> targets;
        for (const auto& v : inks) {
            ASSERT_LE(v[0] + v[1] + v[2] + v[3], 300.0);
            targets.push_back(printer.data.printer->relativeLab(v.data()));
        }
        for (int version : printer.versions) {
            SCOPED_TRACE(testing::Message() << printer.name << " v" << version);
            const auto printed = printThrough(ours(p, version).toStdString(), INTENT_RELATIVE_COLORIMETRIC,
                                              *printer.data.printer, targets);
            ASSERT_EQ(targets.size(), printed.size());
            double worst = 0;
            for (std::size_t i = 0; i < targets.size(); ++i) {
                cmsCIELab a{targets[i][0], targets[i][1], targets[i][2]}, b{printed[i][0], printed[i][1], printed[i][2]};
                const double d = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
                worst = std::max(worst, d);
                EXPECT_LT(d, 1.0) << "Lab " << a.L << " " << a.a << " " << a.b;
            }
            std::printf("%s v%d: dark yellows and dark colours, worst %.3f\n", printer.name, version, worst);
        }
    }
}

// Every entry of every B2A table keeps the 300 % limit: read from the tables, and Lab over a 65^3 grid
// through each intent with Little CMS.
TEST_F(PrinterInverseTest, EveryIntentKeepsTheInkLimit)
{
    const int n = 65;
    std::vector<cmsCIELab> in;
    in.reserve(std::size_t(n) * n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                in.push_back({100.0 * i / (n - 1), -128.0 + 255.0 * j / (n - 1), -128.0 + 255.0 * k / (n - 1)});
    std::vector<double> out(in.size() * 4);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    for (std::size_t p = 0; p < printers->size(); ++p)
        for (int version : (*printers)[p].versions) {
            cmsHPROFILE profile = cmsOpenProfileFromFile(ours(p, version).toUtf8().constData(), "r");
            ASSERT_TRUE(profile);
            for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION}) {
                SCOPED_TRACE(testing::Message() << (*printers)[p].name << " v" << version << " intent " << intent);
                // The entries themselves (the sweep sees them interpolated).
                const cmsTagSignature tags[3] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
                const double entries = largestEntryInk(static_cast<const cmsPipeline*>(cmsReadTag(profile, tags[intent])));
                EXPECT_GT(entries, 2.5);
                EXPECT_LE(entries, 3.0 + 1e-6);
                cmsHTRANSFORM toInk = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, cmsUInt32Number(intent),
                                                         cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
                ASSERT_TRUE(toInk);
                cmsDoTransform(toInk, in.data(), out.data(), cmsUInt32Number(in.size()));
                cmsDeleteTransform(toInk);
                double worst = 0;
                for (std::size_t e = 0; e < in.size(); ++e)
                    worst = std::max(worst, out[e * 4] + out[e * 4 + 1] + out[e * 4 + 2] + out[e * 4 + 3]);
                EXPECT_LE(worst, 300.0 + 1e-3);
            }
            cmsCloseProfile(profile);
        }
    cmsCloseProfile(lab);
}

namespace {

// The nodes of a version 4 profile's B2A1 table as Little CMS holds them: black per node (through the
// table's output curves) and the node nearest a Lab value (through its input curves).
class B2ANodes
{
public:
    explicit B2ANodes(const QString& path) : m_profile(cmsOpenProfileFromFile(path.toUtf8().constData(), "r"))
    {
        auto* b2a = m_profile ? static_cast<cmsPipeline*>(cmsReadTag(m_profile, cmsSigBToA1Tag)) : nullptr;
        for (cmsStage* stage = b2a ? cmsPipelineGetPtrToFirstStage(b2a) : nullptr; stage; stage = cmsStageNext(stage)) {
            if (cmsStageType(stage) == cmsSigCurveSetElemType && !m_clut)
                m_curves = static_cast<_cmsStageToneCurvesData*>(cmsStageData(stage));
            else if (cmsStageType(stage) == cmsSigCurveSetElemType)
                m_outputs = static_cast<_cmsStageToneCurvesData*>(cmsStageData(stage));
            else if (cmsStageType(stage) == cmsSigCLutElemType)
                m_clut = static_cast<_cmsStageCLutData*>(cmsStageData(stage));
        }
    }
    ~B2ANodes()
    {
        if (m_profile)
            cmsCloseProfile(m_profile);
    }
    bool valid() const { return m_curves && m_clut && m_clut->Params->nOutputs == 4 && !m_clut->HasFloatValues; }
    int points() const { return int(m_clut->Params->nSamples[0]); }
    // The node index nearest a value of a channel (0 L*, 1 a*, 2 b*).
    int nodeOf(int channel, double value) const
    {
        const double u = channel == 0 ? value / 100.0 : (value + 128.0) / 255.0;
        return int(std::lround(cmsEvalToneCurveFloat(m_curves->TheCurves[channel], float(u)) * (points() - 1)));
    }
    // The value of a channel (0 L*, 1 a*, 2 b*) at a node index (the curve rises: by bisection).
    double valueOf(int channel, int node) const
    {
        double lo = 0, hi = 1;
        for (int it = 0; it < 40; ++it) {
            const double mid = 0.5 * (lo + hi);
            (cmsEvalToneCurveFloat(m_curves->TheCurves[channel], float(mid)) * (points() - 1) < node ? lo : hi) = mid;
        }
        const double u = 0.5 * (lo + hi);
        return channel == 0 ? u * 100.0 : u * 255.0 - 128.0;
    }
    double black(int i, int j, int k) const
    {
        const std::size_t n = std::size_t(points());
        const std::size_t at = ((std::size_t(i) * n + std::size_t(j)) * n + std::size_t(k)) * 4 + 3;
        const cmsUInt16Number entry = m_clut->Tab.T[at];
        return (m_outputs ? cmsEvalToneCurve16(m_outputs->TheCurves[3], entry) : entry) / 65535.0;
    }

private:
    cmsHPROFILE m_profile;
    _cmsStageToneCurvesData* m_curves = nullptr;
    _cmsStageCLutData* m_clut = nullptr;
    _cmsStageToneCurvesData* m_outputs = nullptr; // the output curves the entries are read through
};

} // namespace

// Black between neighbouring B2A1 nodes: along the neutral axis it steps as the default black curve
// does between the nodes' lightnesses, and through the dark saturated yellows and olives (L* 25-56,
// b* 40-80, a* -8 to 8), where black has to rise above the curve to reach the colours, it changes by
// at most a tenth between neighbours, along L* and along b*.
TEST_F(PrinterInverseTest, BlackChangesSmoothlyBetweenNeighbouringNodes)
{
    for (std::size_t p = 0; p < printers->size(); ++p) {
        SCOPED_TRACE((*printers)[p].name);
        const B2ANodes nodes(ours(p, 4));
        ASSERT_TRUE(nodes.valid());
        // The darkest neutral under the limit is where the curve reaches full black.
        double blackL = 0;
        {
            cmsHPROFILE profile = cmsOpenProfileFromFile(ours(p, 4).toUtf8().constData(), "r");
            ASSERT_TRUE(profile);
            blackL = darkestUnderLimit(static_cast<cmsPipeline*>(cmsReadTag(profile, cmsSigAToB1Tag)), 4);
            cmsCloseProfile(profile);
        }
        auto curve = [&](double lightness) {
            const double position = std::clamp(100.0 * (100.0 - lightness) / (100.0 - blackL), 0.0, 100.0);
            return position <= 30 ? 0.0 : (position - 30.0) / 70.0;
        };
        double neutralStep = 0, curveStep = 0, yellowStep = 0;
        const int a0 = nodes.nodeOf(1, 0), b0 = nodes.nodeOf(2, 0);
        for (int i = 1; i < nodes.points(); ++i) {
            neutralStep = std::max(neutralStep, std::fabs(nodes.black(i, a0, b0) - nodes.black(i - 1, a0, b0)));
            curveStep = std::max(curveStep, std::fabs(curve(nodes.valueOf(0, i)) - curve(nodes.valueOf(0, i - 1))));
        }
        const int l1 = nodes.nodeOf(0, 25), l2 = nodes.nodeOf(0, 56);
        const int a1 = nodes.nodeOf(1, -8), a2 = nodes.nodeOf(1, 8), b1 = nodes.nodeOf(2, 40), b2 = nodes.nodeOf(2, 80);
        for (int i = l1; i <= l2; ++i)
            for (int j = a1; j <= a2; ++j)
                for (int k = b1; k <= b2; ++k) {
                    if (i > l1)
                        yellowStep = std::max(yellowStep, std::fabs(nodes.black(i, j, k) - nodes.black(i - 1, j, k)));
                    if (k > b1)
                        yellowStep = std::max(yellowStep, std::fabs(nodes.black(i, j, k) - nodes.black(i, j, k - 1)));
                }
        std::printf("%s: largest black step between neighbouring B2A1 nodes: neutral axis %.3f (the curve's %.3f), "
                    "dark yellows %.3f\n",
                    (*printers)[p].name, neutralStep, curveStep, yellowStep);
        EXPECT_LE(neutralStep, curveStep + 0.01);
        EXPECT_LE(yellowStep, 0.1 + 0.001);
    }
}
