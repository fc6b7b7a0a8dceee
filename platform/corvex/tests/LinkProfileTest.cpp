// Device links between two printers of the virtual lab (the default one, and one with duller paper and
// more dot gain): the colours a link prints judged by measuring them on the lab, against the peer
// linker on the same printer profiles; black kept (mean, 95th percentile and worst patch), pure inks
// kept as close as one ink alone prints, the ink limit at every node as Little CMS evaluates the
// table, both versions and an RGB-to-CMYK link read by Little CMS and the peer's tools, a stop, and
// the link read back.
#include "CorvexLink.h"
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"
#include "LinkTestData.h"
#include "PrinterTestData.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

using namespace printertest;
using namespace linktest;

namespace {

class LinkProfileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        first = new Chart(cmykFixture());
        measure(*first, 0.0);
        second = new Chart(cmykFixture());
        measure(*second, 0.0, dullerPrinter());
        rgb = new Chart(randomChart(KV_CS_RGB, 600, 20261219));
        rgb->device.push_back({255, 255, 255});
        rgb->device.push_back({0, 0, 0});
        measure(*rgb, 0.0);
        ASSERT_EQ(CX_SUCCESS, buildPrinter(*first, path("first.icc")));
        ASSERT_EQ(CX_SUCCESS, buildPrinter(*second, path("second.icc")));
    }
    static void TearDownTestSuite()
    {
        delete first;
        delete second;
        delete rgb;
        delete dir;
    }

    static QString path(const QString& name) { return dir->filePath(name); }

    static int build(const QString& file, const LinkSpec& spec, const Chart* input = nullptr,
                     KvProgressControlRef progress = nullptr)
    {
        return buildLink(file, input ? *input : *first, *second, spec, progress);
    }

    static Stats judge(const QString& link)
    {
        std::size_t inGamut = 0;
        const Stats stats = judgeLink(link, *first, *second, path("second.icc"), &inGamut);
        EXPECT_GT(inGamut, 300u);
        return stats;
    }

    // The peer linker's link from the same two profiles (-qm -G -ir and extra arguments) as judged here.
    // The peer takes minutes on these profiles: its figures (mean, 95th percentile, worst) as measured
    // here are kept, and LUMEROC_PEER_LINK=1 measures them again.
    static Stats peerLink(const QStringList& extra, const char* file, const Stats& kept)
    {
        if (qEnvironmentVariableIsEmpty("LUMEROC_PEER_LINK") || !haveTool(QStringLiteral("collink")))
            return kept;
        QString log;
        const QStringList arguments = QStringList{"-qm", "-G", "-ir"} + extra + QStringList{"first.icc", "second.icc", file};
        EXPECT_TRUE(run(QStringLiteral("collink"), arguments, dir->path(), 900, &log)) << log.toStdString();
        const Stats peer = judge(path(QString::fromLatin1(file)));
        std::printf("peer link %s: mean %.3f p95 %.3f max %.3f\n", file, peer.mean, peer.p95, peer.max);
        return peer;
    }

    static QTemporaryDir* dir;
    static Chart *first, *second, *rgb;
};

QTemporaryDir* LinkProfileTest::dir = nullptr;
Chart* LinkProfileTest::first = nullptr;
Chart* LinkProfileTest::second = nullptr;
Chart* LinkProfileTest::rgb = nullptr;

} // namespace

// Relative colorimetric, colour link type: the in-gamut colours of the first printer print on the
// second within mean 1.0 and 95th percentile 2.0 CIEDE2000, and no worse than the peer linker's link
// (relative colorimetric, from the same two profiles' A2B tables) plus 0.3.
TEST_F(LinkProfileTest, RelativeColorimetricPrintsTheSourceColours)
{
    LinkSpec spec;
    spec.points = 17;
    ASSERT_EQ(CX_SUCCESS, build(path("relative.icc"), spec));
    const Stats ours = judge(path("relative.icc"));
    std::printf("link relative colorimetric: mean %.3f p95 %.3f max %.3f\n", ours.mean, ours.p95, ours.max);
    EXPECT_LE(ours.mean, 1.0);
    EXPECT_LE(ours.p95, 2.0);
    const Stats peer = peerLink({}, "peer.icc", {1.132, 1.553, 2.426});
    EXPECT_LE(ours.mean, peer.mean + 0.3);
}

// Black channel preserved under an ink limit of 280 %: the 21 black-only inputs give black only (cyan,
// magenta and yellow at most 0.5 %) with black rising; the in-gamut colours print within mean 0.6,
// 95th percentile 1.5 and, on the worst patch, twice the peer linker's black-preserving link (-kt);
// the limit holds at every node of the table as Little CMS evaluates it.
TEST_F(LinkProfileTest, BlackKeptPrintsTheSourceColoursUnderTheInkLimit)
{
    LinkSpec spec;
    spec.type = kKvLinkType_PreserveBlackChannel;
    spec.points = 17;
    spec.inkLimit = 280;
    ASSERT_EQ(CX_SUCCESS, build(path("black.icc"), spec));

    std::vector<std::vector<double>> blacks;
    for (int i = 0; i <= 20; ++i)
        blacks.push_back({0, 0, 0, 5.0 * i});
    const auto k = through(path("black.icc"), blacks);
    for (std::size_t i = 0; i < k.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(std::max({k[i][0], k[i][1], k[i][2]}), 0.5);
        if (i > 0) {
            EXPECT_GT(k[i][3], k[i - 1][3]);
        }
    }
    EXPECT_NEAR(0.0, k[0][3], 0.5);

    // The worst patch is black-only 100 %: the second printer's black alone is lighter and bluer.
    const Stats ours = judge(path("black.icc"));
    std::printf("link black preserved: mean %.3f p95 %.3f max %.3f\n", ours.mean, ours.p95, ours.max);
    const Stats peer = peerLink({QStringLiteral("-kt")}, "peerk.icc", {1.157, 1.629, 2.444});
    EXPECT_LE(ours.mean, 0.6);
    EXPECT_LE(ours.p95, 1.5);
    EXPECT_LE(ours.max, 2.0 * peer.max);

    std::vector<std::vector<double>> nodes;
    for (int c = 0; c < 9; ++c)
        for (int m = 0; m < 9; ++m)
            for (int y = 0; y < 9; ++y)
                for (int kk = 0; kk < 9; ++kk)
                    nodes.push_back({12.5 * c, 12.5 * m, 12.5 * y, 12.5 * kk});
    double largest = 0;
    for (const auto& o : through(path("black.icc"), nodes))
        largest = std::max(largest, o[0] + o[1] + o[2] + o[3]);
    EXPECT_LE(largest, 280.01);
    EXPECT_GT(largest, 250.0) << "the darkest colours use the room under the limit";
}

// Pure cyan, magenta and yellow preserved beside the black: each ramp of one ink stays that ink alone,
// and prints on the second printer within 0.3 CIEDE2000 of the closest colour that ink alone prints
// there (the second's inks cannot reach the first's pure colours, its paper being yellower).
TEST_F(LinkProfileTest, PureInksKeptAsCloseAsTheInkAlonePrints)
{
    LinkSpec spec;
    spec.type = kKvLinkType_PreserveBlackChannel;
    spec.points = 17;
    spec.inkLimit = 280;
    spec.preserve = {KV_LINK_COMPONENT_CYAN, KV_LINK_COMPONENT_MAGENTA, KV_LINK_COMPONENT_YELLOW};
    ASSERT_EQ(CX_SUCCESS, build(path("pure.icc"), spec));
    for (int ink = 0; ink < 3; ++ink) {
        Chart ramp, alone;
        for (int i = 1; i <= 20; ++i) {
            std::vector<double> v(4, 0.0);
            v[std::size_t(ink)] = 5.0 * i;
            ramp.device.push_back(v);
        }
        for (int i = 0; i <= 200; ++i) {
            std::vector<double> v(4, 0.0);
            v[std::size_t(ink)] = 0.5 * i;
            alone.device.push_back(v);
        }
        Chart printed;
        printed.device = through(path("pure.icc"), ramp.device);
        measure(ramp, 0.0);
        measure(printed, 0.0, dullerPrinter());
        measure(alone, 0.0, dullerPrinter());
        const auto wanted = relativeLab(ramp, paperOf(*first));
        const auto got = relativeLab(printed, paperOf(*second));
        const auto reach = relativeLab(alone, paperOf(*second));
        for (std::size_t i = 0; i < printed.device.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "ink " << ink << " at " << ramp.device[i][std::size_t(ink)] << " %");
            for (int c = 0; c < 4; ++c) {
                if (c != ink) {
                    EXPECT_LE(printed.device[i][std::size_t(c)], 0.5) << "channel " << c;
                }
            }
            double closest = 1e300;
            for (const auto& lab : reach)
                closest = std::min(closest, deltaE2000({wanted[i]}, {lab}).max);
            EXPECT_LE(deltaE2000({wanted[i]}, {got[i]}).max, closest + 0.3);
        }
    }
}

// Version 2 (lut16Type) and version 4 (lutAtoBType, perceptual) CMYK links and an RGB-to-CMYK link
// (black-point compensation): Little CMS opens
// them as 'link' profiles of the right spaces, the peer's dump and lookup read the version 2 ones
// (table type and sequence); the link read back gives Little CMS's own table.
TEST_F(LinkProfileTest, VersionsAndRgbInputReadByOutsideTools)
{
    struct Case {
        const char* file;
        int version;
        bool rgbInput;
        const char* tableType;
        int mapping;
    };
    const Case cases[] = {{"v2.icc", 2, false, "lut16", KV_LINK_GAMUT_RELATIVE},
                          {"v4.icc", 4, false, "AtoB", KV_LINK_GAMUT_PERCEPTUAL},
                          {"rgb.icc", 2, true, "lut16", KV_LINK_GAMUT_RELATIVE_BPC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LinkSpec spec;
        spec.version = c.version;
        spec.mapping = c.mapping;
        spec.points = 5;
        ASSERT_EQ(CX_SUCCESS, build(path(c.file), spec, c.rgbInput ? rgb : nullptr));
        cmsHPROFILE h = cmsOpenProfileFromFile(path(c.file).toUtf8().constData(), "r");
        ASSERT_TRUE(h);
        EXPECT_EQ(cmsSigLinkClass, cmsGetDeviceClass(h));
        EXPECT_EQ(c.rgbInput ? cmsSigRgbData : cmsSigCmykData, cmsGetColorSpace(h));
        EXPECT_EQ(cmsSigCmykData, cmsGetPCS(h));
        EXPECT_EQ(c.version, int(cmsGetEncodedICCversion(h) >> 24));
        EXPECT_TRUE(cmsIsTag(h, cmsSigProfileSequenceDescTag));
        const auto* seq = static_cast<const cmsSEQ*>(cmsReadTag(h, cmsSigProfileSequenceDescTag));
        char model[64] = {};
        const cmsUInt32Number sequence = seq ? seq->n : 0;
        if (seq)
            cmsMLUgetASCII(seq->seq[0].Model, "en", "US", model, sizeof model);
        cmsCloseProfile(h);
        EXPECT_EQ(2u, sequence);
        EXPECT_STREQ("first.icc", model);
        // The paper stays paper.
        const auto white = through(path(c.file), {c.rgbInput ? std::vector<double>{255, 255, 255} : std::vector<double>{0, 0, 0, 0}},
                                   c.rgbInput);
        EXPECT_LE(std::max({white[0][0], white[0][1], white[0][2], white[0][3]}), 0.5);

        // The peer's tools installed here read version 2 only.
        if (c.version == 2 && haveTool(QStringLiteral("iccdump"))) {
            QString dump;
            ASSERT_TRUE(run(QStringLiteral("iccdump"), {QStringLiteral("-v3"), QString::fromLatin1(c.file)}, dir->path(), 60, &dump));
            EXPECT_TRUE(dump.contains(QStringLiteral("Link"))) << dump.left(600).toStdString();
            EXPECT_TRUE(dump.contains(QLatin1String(c.tableType), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
            EXPECT_TRUE(dump.contains(QStringLiteral("ProfileSequenceDesc"))) << dump.toStdString();
        }
        if (c.version == 2 && haveTool(QStringLiteral("xicclu"))) {
            QString out;
            QFile in(dir->filePath(QStringLiteral("white.txt")));
            ASSERT_TRUE(in.open(QIODevice::WriteOnly));
            in.write(c.rgbInput ? "1 1 1\n" : "0 0 0 0\n");
            in.close();
            ASSERT_TRUE(run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xicclu -ff -s1 %1 < white.txt").arg(c.file)},
                            dir->path(), 60, &out))
                << out.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("->"))) << out.toStdString();
        }

        int status = -1;
        corvextest::String file(KvUniStringCreateWithUTF8(path(c.file).toUtf8().constData(), &status));
        KvLinkRef link = KvLinkOpen(file.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(c.rgbInput ? KV_CS_RGB : KV_CS_CMYK, KvGetLinkInputColorSpace(link, &status));
        EXPECT_EQ(KV_CS_CMYK, KvGetLinkOutputColorSpace(link, &status));
        double* values = nullptr;
        int count = 0, points = 0;
        KvGetLinkInputCurve(link, &values, &count, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_EQ((c.rgbInput ? 3 : 4) * 256, count);
        KvGetLinkRenderedData(link, &values, &count, &points, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(5, points);
        const int dims = c.rgbInput ? 3 : 4;
        ASSERT_EQ(int(std::pow(5, dims)) * 4, count);
        // Node by node against Little CMS (the last input channel fastest).
        std::vector<std::vector<double>> nodes;
        for (int n = 0; n < count / 4; ++n) {
            std::vector<double> v;
            for (int d = dims - 1, rest = n; d >= 0; --d, rest /= 5)
                v.insert(v.begin(), (rest % 5) * (c.rgbInput ? 255.0 : 100.0) / 4.0);
            nodes.push_back(v);
        }
        const auto lcms = through(path(c.file), nodes, c.rgbInput);
        for (int n = 0; n < count / 4; ++n)
            for (int o = 0; o < 4; ++o) {
                ASSERT_NEAR(lcms[std::size_t(n)][std::size_t(o)], 100.0 * values[n * 4 + o], 0.01) << n;
            }
        KvLinkClose(link, &status);
        EXPECT_EQ(CX_SUCCESS, status);
    }
    int status = -1;
    corvextest::String printer(KvUniStringCreateWithUTF8(path("first.icc").toUtf8().constData(), &status));
    EXPECT_EQ(nullptr, KvLinkOpen(printer.get(), &status));
    EXPECT_EQ(CX_NOT_VALID_ICC, status);
}

// A stop during the build returns within a second with CX_ABORTED and leaves no file; a build without
// a side's data is refused.
TEST_F(LinkProfileTest, StopLeavesNoFile)
{
    int status = -1;
    KvProgressControlRef control = KvProgressControlObjectCreate(100, &status);
    std::atomic<int> result{-1};
    LinkSpec spec;
    spec.points = 17;
    std::thread worker([&] { result = build(path("stopped.icc"), spec, nullptr, control); });
    // Bounded wait until the build is under way.
    for (int i = 0; i < 2000000 && KvProgressControlGetCurrentValue(control, &status) < 1; ++i)
        std::this_thread::yield();
    const auto asked = std::chrono::steady_clock::now();
    KvProgressControlStopProcess(control, &status);
    worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_EQ(CX_ABORTED, result.load());
    EXPECT_LT(seconds, 1.0);
    EXPECT_FALSE(QFile::exists(path("stopped.icc")));
    KvProgressControlObjectRelease(control);

    LinkParams empty(KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_CMYK, &status));
    corvextest::String out(KvUniStringCreateWithUTF8(path("empty.icc").toUtf8().constData(), &status));
    EXPECT_EQ(nullptr, KvLinkProfileCreateAdv(empty.get(), out.get(), nullptr, nullptr, &status));
    EXPECT_EQ(CX_OBJECT_NOT_INITIALIZED, status);
    KvLinkProfileParamsSetGamutMapping(empty.get(), 4, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvLinkProfileParamsSetInkLimit(empty.get(), 20, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}
