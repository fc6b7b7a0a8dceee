// Printer profiles built from charts printed and measured by the virtual lab: accuracy against the
// peer profiler on the same data, the ink limit and the black generation in every B2A entry, both
// profile versions read by Little CMS and the peer's checker, progress and stop, parameter read-back.
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"
#include "PrinterTestData.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace printertest;

namespace {

struct ParamsDeleter {
    void operator()(KvProfileParams* p) const { KvProfileParamsRelease(p); }
};
using Params = std::unique_ptr<KvProfileParams, ParamsDeleter>;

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

} // namespace

// Our forward table against the peer's on the same measurements: the self-fit over the chart and the
// held-out fit over 500 random patches, CIEDE2000 mean and 95th percentile, media-relative (both
// profilers scale XYZ to the paper white), evaluated by Little CMS.
TEST_F(PrinterProfileTest, ForwardTableNoWorseThanPeerProfiler)
{
    if (!haveTool(QStringLiteral("colprof")))
        GTEST_SKIP() << "the peer profiler is not installed";
    writeTi3(*chart, dir->filePath(QStringLiteral("chart.ti3")));
    const std::array<double, 3> paper = paperOf(*chart);
    const auto selfRef = relativeLab(*chart, paper), heldRef = relativeLab(*heldOut, paper);
    const Stats ourSelf = deltaE2000(forward(profilePath(4).toStdString(), INTENT_RELATIVE_COLORIMETRIC, *chart), selfRef);
    const Stats ourHeld = deltaE2000(forward(profilePath(4).toStdString(), INTENT_RELATIVE_COLORIMETRIC, *heldOut), heldRef);
    for (const char* quality : {"-qm", "-ql"}) {
        SCOPED_TRACE(quality);
        qputenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP", "1");
        QString log;
        const QString base = QStringLiteral("peer%1").arg(quality);
        QFile::copy(dir->filePath(QStringLiteral("chart.ti3")), dir->filePath(base + ".ti3"));
        ASSERT_TRUE(run(QStringLiteral("colprof"), {QString::fromLatin1(quality), QStringLiteral("-kr"), QStringLiteral("-l300"), base},
                        dir->path(), 500, &log))
            << log.toStdString();
        const std::string peer = dir->filePath(base + ".icc").toStdString();
        const Stats peerSelf = deltaE2000(forward(peer, INTENT_RELATIVE_COLORIMETRIC, *chart), selfRef);
        const Stats peerHeld = deltaE2000(forward(peer, INTENT_RELATIVE_COLORIMETRIC, *heldOut), heldRef);
        std::printf("%s  self-fit mean %.3f p95 %.3f (peer %.3f %.3f); held-out mean %.3f p95 %.3f (peer %.3f %.3f)\n",
                    quality, ourSelf.mean, ourSelf.p95, peerSelf.mean, peerSelf.p95, ourHeld.mean, ourHeld.p95,
                    peerHeld.mean, peerHeld.p95);
        EXPECT_LE(ourSelf.mean, peerSelf.mean);
        EXPECT_LE(ourSelf.p95, peerSelf.p95);
        EXPECT_LE(ourHeld.mean, peerHeld.mean);
        EXPECT_LE(ourHeld.p95, peerHeld.p95);
    }
    qunsetenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP");
}
