// The inverse tables of printer profiles judged on printers the project did not define: a CMYK output
// profile's colorimetry as Little CMS evaluates it, and a Neugebauer model with strong dot gain, each
// measured on the 1617-patch chart with noise, ink limit 300 %. In-gamut colours through B2A1 and
// printed come back as closely as the peer profiler's best quality gives them; the ink limit holds in
// every entry of every intent of both versions; black changes smoothly between neighbouring entries.
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"
#include "OutsidePrinters.h"
#include "PrinterTestData.h"

#include <QProcess>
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

const char* const kProfilePrinter = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
// CIELAB noise per coordinate: 0.3 CIELAB units in all.
const double kNoise = 0.3 / std::sqrt(3.0);

struct Printer {
    const char* name;
    std::unique_ptr<OutsidePrinter> model;
    Chart chart;
    std::vector<std::array<double, 3>> targets;   // 500 in-gamut colours
    Chart heldOut;                                // 1,000 printable patches, their colorimetry beside
    std::vector<std::array<double, 3>> heldOutLab;
    std::unique_ptr<QProcess> peer;               // colprof -qh on the same measurements
};

int buildOurs(const Chart& chart, const QString& path, int version)
{
    int status = -1;
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvProfilePrinterParamsSetProfileVersion(params, version, &status);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    KvProfilePrinterParamsSetInkLimit(params, limit, &status);
    KvInkLimitRelease(limit);
    KvColorRef* t = targets(chart);
    KvColorRef* m = measurements(chart);
    corvextest::String file(KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status));
    KvProfileRef profile = KvPrinterProfileCreate(t, m, int(chart.device.size()), file.get(), params, nullptr, nullptr,
                                                  &status);
    if (profile)
        KvProfileRelease(profile);
    KvColorArrayRelease(t, int(chart.device.size()));
    KvColorArrayRelease(m, int(chart.device.size()));
    KvProfileParamsRelease(params);
    return status;
}

class PrinterInverseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        printers = new std::vector<Printer>(2);
        (*printers)[0].name = "output profile's colorimetry";
        (*printers)[0].model = profilePrinter(kProfilePrinter);
        (*printers)[1].name = "Neugebauer with dot gain";
        (*printers)[1].model = neugebauerPrinter();
        const bool peer = haveTool(QStringLiteral("colprof"));
        for (std::size_t p = 0; p < printers->size(); ++p) {
            Printer& printer = (*printers)[p];
            ASSERT_TRUE(printer.model) << printer.name;
            printer.chart = cmykFixture();
            measureOn(*printer.model, printer.chart, kNoise, 1617u + unsigned(p));
            for (const auto& inks : printableInks(500, 300, 49u + unsigned(p)))
                printer.targets.push_back(printer.model->relativeLab(inks.data()));
            printer.heldOut.device = printableInks(1000, 300, 1000u + unsigned(p));
            for (const auto& inks : printer.heldOut.device)
                printer.heldOutLab.push_back(printer.model->relativeLab(inks.data()));
            // The peer works beside our builds (it takes minutes at its best quality).
            if (peer) {
                writeTi3(printer.chart, dir->filePath(QStringLiteral("peer%1.ti3").arg(p)));
                printer.peer = std::make_unique<QProcess>();
                printer.peer->setWorkingDirectory(dir->path());
                printer.peer->setProcessChannelMode(QProcess::MergedChannels);
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP"), QStringLiteral("1"));
                printer.peer->setProcessEnvironment(env);
                printer.peer->start(QStringLiteral("colprof"), {QStringLiteral("-qh"), QStringLiteral("-kr"), QStringLiteral("-l300"),
                                                               QStringLiteral("peer%1").arg(p)});
            }
            for (int version : {2, 4})
                ASSERT_EQ(CX_SUCCESS, buildOurs(printer.chart, ours(p, version), version)) << printer.name;
        }
    }
    static void TearDownTestSuite()
    {
        for (Printer& printer : *printers)
            if (printer.peer) {
                printer.peer->kill();
                printer.peer->waitForFinished(5000);
            }
        delete printers;
        delete dir;
        printers = nullptr;
        dir = nullptr;
    }
    static QString ours(std::size_t printer, int version)
    {
        return dir->filePath(QStringLiteral("ours%1-v%2.icc").arg(printer).arg(version));
    }
    // The peer's profile of a printer, waited for (empty when the peer is not installed or failed).
    static QString peer(std::size_t p)
    {
        Printer& printer = (*printers)[p];
        if (!printer.peer)
            return QString();
        if (printer.peer->state() != QProcess::NotRunning)
            printer.peer->waitForFinished(1800 * 1000);
        if (printer.peer->exitStatus() != QProcess::NormalExit || printer.peer->exitCode() != 0) {
            ADD_FAILURE() << "colprof failed: " << printer.peer->readAll().toStdString();
            return QString();
        }
        return dir->filePath(QStringLiteral("peer%1.icc").arg(p));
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
// before (the peer's fit printed beside).
TEST_F(PrinterInverseTest, InGamutColoursComeBackThroughTheInverse)
{
    for (std::size_t p = 0; p < printers->size(); ++p) {
        const Printer& printer = (*printers)[p];
        SCOPED_TRACE(printer.name);
        for (int version : {4, 2}) {
            const std::string path = ours(p, version).toStdString();
            const Stats trip = deltaE2000(printThrough(path, INTENT_RELATIVE_COLORIMETRIC, *printer.model, printer.targets),
                                          printer.targets);
            const Stats fit = deltaE2000(forward(path, INTENT_RELATIVE_COLORIMETRIC, printer.heldOut), printer.heldOutLab);
            std::printf("%s, ours v%d: round trip mean %.3f p95 %.3f max %.3f; held-out A2B1 mean %.3f p95 %.3f\n",
                        printer.name, version, trip.mean, trip.p95, trip.max, fit.mean, fit.p95);
            EXPECT_LT(trip.mean, 0.3);
            EXPECT_LT(trip.p95, 1.0);
            EXPECT_LT(trip.max, 2.0);
            // The forward fit as it was before the inverse changed (0.19 / 0.36 and 0.18 / 0.35).
            EXPECT_LT(fit.mean, 0.2);
            EXPECT_LT(fit.p95, 0.4);
        }
        const QString peerPath = peer(p);
        if (peerPath.isEmpty())
            continue;
        const std::string path = ours(p, 4).toStdString();
        const Stats ourTrip = deltaE2000(printThrough(path, INTENT_RELATIVE_COLORIMETRIC, *printer.model, printer.targets),
                                         printer.targets);
        const std::string peerFile = peerPath.toStdString();
        const Stats peerTrip = deltaE2000(
            printThrough(peerFile, INTENT_RELATIVE_COLORIMETRIC, *printer.model, printer.targets), printer.targets);
        const Stats peerFit = deltaE2000(forward(peerFile, INTENT_RELATIVE_COLORIMETRIC, printer.heldOut), printer.heldOutLab);
        std::printf("%s, peer -qh: round trip mean %.3f p95 %.3f max %.3f; held-out A2B1 mean %.3f p95 %.3f\n",
                    printer.name, peerTrip.mean, peerTrip.p95, peerTrip.max, peerFit.mean, peerFit.p95);
        EXPECT_LE(ourTrip.mean, peerTrip.mean);
        EXPECT_LE(ourTrip.p95, peerTrip.p95);
    }
}

// Every entry of every B2A table of both versions keeps the 300 % limit: Lab over a 65^3 grid (the
// tables' own nodes and the points between them) through each intent with Little CMS.
TEST_F(PrinterInverseTest, EveryIntentOfBothVersionsKeepsTheInkLimit)
{
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    for (std::size_t p = 0; p < printers->size(); ++p)
        for (int version : {2, 4}) {
            cmsHPROFILE profile = cmsOpenProfileFromFile(ours(p, version).toUtf8().constData(), "r");
            ASSERT_TRUE(profile);
            for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION}) {
                SCOPED_TRACE(testing::Message() << (*printers)[p].name << " v" << version << " intent " << intent);
                cmsHTRANSFORM toInk = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, cmsUInt32Number(intent),
                                                         cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
                ASSERT_TRUE(toInk);
                const int n = 65;
                std::vector<cmsCIELab> in;
                in.reserve(std::size_t(n) * n * n);
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        for (int k = 0; k < n; ++k)
                            in.push_back({100.0 * i / (n - 1), -128.0 + 255.0 * j / (n - 1), -128.0 + 255.0 * k / (n - 1)});
                std::vector<double> out(in.size() * 4);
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

// The nodes of a version 4 profile's B2A1 table as Little CMS holds them: black per node and the node
// nearest a Lab value (through the table's input curves).
class B2ANodes
{
public:
    explicit B2ANodes(const QString& path) : m_profile(cmsOpenProfileFromFile(path.toUtf8().constData(), "r"))
    {
        auto* b2a = m_profile ? static_cast<cmsPipeline*>(cmsReadTag(m_profile, cmsSigBToA1Tag)) : nullptr;
        for (cmsStage* stage = b2a ? cmsPipelineGetPtrToFirstStage(b2a) : nullptr; stage; stage = cmsStageNext(stage)) {
            if (cmsStageType(stage) == cmsSigCurveSetElemType && !m_clut)
                m_curves = static_cast<_cmsStageToneCurvesData*>(cmsStageData(stage));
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
        return m_clut->Tab.T[((std::size_t(i) * n + std::size_t(j)) * n + std::size_t(k)) * 4 + 3] / 65535.0;
    }

private:
    cmsHPROFILE m_profile;
    _cmsStageToneCurvesData* m_curves = nullptr;
    _cmsStageCLutData* m_clut = nullptr;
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
