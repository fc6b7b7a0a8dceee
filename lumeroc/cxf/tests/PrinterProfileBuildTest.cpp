// The bridge's printer profile builds through the profile documents: a CMYK chart printed and measured on
// a modelled press (the print preview's CMYK profile, read by lcms2) builds a profile that lcms2 finds
// predicting the press and honouring the settings' ink limit; the profile reads back as a document of the
// current version; a stop ends the build with the engine's stop status and no file; refused builds; the
// CMYK+N auxiliary profile; profiles made elsewhere read through their A2B table.
#include "PrinterProfileBuildBridge.h"

#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "CorvexString.h"
#include "Customization.h"
#include "CorvexSDKWrapper.h"
#include "Cxf3OBCProfileFile.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "Cxf3ProfileFile.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "SpectralColorValue.h"
#include "CmykColorValue.h"
#include "CmykProfileChart.h"
#include "Patch.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "ProfileSettingsText.h"
#include "ProfilesDirectory.h"
#include "PrinterBridgeTestSupport.h"
#include "TestChartInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using Lab = std::array<double, 3>;

using cxftest::mainLogText;
using cxftest::printerProfile;

// Device values (CMYK percent, or n channels) through a profile to Lab D50 by lcms2.
class LcmsLab
{
public:
    LcmsLab(const QString& profile, int intent)
    {
        m_device = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        if (m_device) {
            m_channels = int(cmsChannelsOf(cmsGetColorSpace(m_device)));
            const cmsUInt32Number format =
                COLORSPACE_SH(_cmsLCMScolorSpace(cmsGetColorSpace(m_device))) | CHANNELS_SH(m_channels) | BYTES_SH(0) |
                FLOAT_SH(1);
            m_transform = cmsCreateTransform(m_device, format, lab, TYPE_Lab_DBL, cmsUInt32Number(intent), 0);
        }
        cmsCloseProfile(lab);
    }
    ~LcmsLab()
    {
        if (m_transform)
            cmsDeleteTransform(m_transform);
        if (m_device)
            cmsCloseProfile(m_device);
    }
    bool valid() const { return m_transform != nullptr; }
    int channels() const { return m_channels; }
    Lab operator()(const QVector<double>& device) const
    {
        cmsCIELab out{};
        if (m_transform)
            cmsDoTransform(m_transform, device.constData(), &out, 1);
        return {out.L, out.a, out.b};
    }

private:
    cmsHPROFILE m_device = nullptr;
    cmsHTRANSFORM m_transform = nullptr;
    int m_channels = 0;
};

using cxftest::DocumentLog;

double labDistance(const Lab& a, const Lab& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A CMYK chart printed on the press and measured under M2 (absolute Lab): a 4-step grid and a seeded
// spread of steps in between.
QList<KvCT::Patch> pressChart()
{
    const LcmsLab press(printerProfile(), INTENT_ABSOLUTE_COLORIMETRIC);
    return lumeroc::test::cmykProfileChart([&press](const QVector<double>& cmyk) { return press(cmyk); });
}

void chartOf(TestChartInfo& chart, const QList<KvCT::Patch>& patches)
{
    lumeroc::test::setCmykChart(chart, patches);
}

ProfileSettingsInfo cmykSettings(double inkLimit)
{
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(inkLimit);
    settings.setAToBTableSize(0);
    settings.setBToATableSize(0);
    return settings;
}

} // namespace

// The build through the bridge: the profile predicts the press on the chart and between its patches (as
// lcms2 reads both), every colorimetric B2A separation stays within the settings' ink limit, and the
// profile reads back as a current document carrying the chart.
TEST(PrinterProfileBuild, ProfilePredictsThePressAndHonoursTheSettings)
{
    QTemporaryDir dir;
    const QList<KvCT::Patch> patches = pressChart();
    TestChartInfo chart;
    chartOf(chart, patches);
    ProfileSettingsInfo settings = cmykSettings(260);
    LightingInfo lighting;
    // Named as the user named it, in any script.
    const QString path = dir.filePath(QString::fromUtf8("Presse \u00e9t\u00e9 12.icc"));
    int status = -1;
    PrinterProfileBuildBridge* bridge = PrinterProfileBuildBridge::instance();
    ASSERT_TRUE(bridge->createPrinterProfile(path, &settings, &lighting, &chart, chart.patches(), &status));
    EXPECT_EQ(CX_SUCCESS, status);
    {
        cmsHPROFILE written = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(nullptr, written);
        wchar_t description[64] = {};
        cmsGetProfileInfo(written, cmsInfoDescription, "en", "US", description, 64);
        EXPECT_EQ(QString::fromWCharArray(description), QString::fromUtf8("Presse \u00e9t\u00e9 12"));
        cmsCloseProfile(written);
    }
    EXPECT_EQ(-1, bridge->buildProgress()) << "the build's control goes with the build";
    EXPECT_TRUE(mainLogText().contains(QStringLiteral("Done with createPrinterProfile()")));

    const LcmsLab built(path, INTENT_ABSOLUTE_COLORIMETRIC), press(printerProfile(), INTENT_ABSOLUTE_COLORIMETRIC);
    ASSERT_TRUE(built.valid());
    double selfFit = 0;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* cmyk = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, cmyk));
        selfFit += labDistance(built(cmyk->coordinates()), press(cmyk->coordinates()));
    }
    selfFit /= patches.size();
    double heldOut = 0;
    unsigned seed = 99;
    const int heldOutCount = 200;
    for (int i = 0; i < heldOutCount; ++i) {
        QVector<double> cmyk;
        for (int c = 0; c < 4; ++c) {
            seed = seed * 1664525u + 1013904223u;
            cmyk << double(seed >> 8) / double(1u << 24) * (c == 3 ? 60.0 : 100.0);
        }
        heldOut += labDistance(built(cmyk), press(cmyk));
    }
    heldOut /= heldOutCount;
    RecordProperty("self_fit_mean_dE76", QString::number(selfFit, 'f', 3).toStdString());
    RecordProperty("held_out_mean_dE76", QString::number(heldOut, 'f', 3).toStdString());
    EXPECT_LT(selfFit, 0.5);
    EXPECT_LT(heldOut, 0.75);

    // Every Lab of a coarse grid separated by the profile stays within 260 % total ink.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(nullptr, printer);
    cmsHTRANSFORM separate =
        cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_NE(nullptr, separate);
    double most = 0;
    for (double l = 0; l <= 100; l += 10)
        for (double a = -100; a <= 100; a += 20)
            for (double b = -100; b <= 100; b += 20) {
                const cmsCIELab in{l, a, b};
                double out[4] = {};
                cmsDoTransform(separate, &in, out, 1);
                most = std::max(most, out[0] + out[1] + out[2] + out[3]);
            }
    cmsDeleteTransform(separate);
    cmsCloseProfile(printer);
    cmsCloseProfile(lab);
    EXPECT_LE(most, 260.5);
    EXPECT_GT(most, 240.0) << "the limit is reached, not undercut";

    int code = -1;
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openForRead(path, code));
    ASSERT_TRUE(document);
    EXPECT_EQ(int(CxfVersion1_1), code);
    EXPECT_TRUE(dynamic_cast<Cxf3ProfileFile1_1*>(document.get()));
    EXPECT_TRUE(document->carriesProfileSettings());
    int space = -1;
    EXPECT_TRUE(document->colorSpace(space));
    EXPECT_EQ(int(KV_CS_CMYK), space);
    EXPECT_EQ(QString::fromUtf8("Presse \u00e9t\u00e9 12"), document->name());
    TestChartInfo back;
    ASSERT_TRUE(document->load(back, 6));
    ASSERT_EQ(patches.size(), back.patchCount());
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    ASSERT_TRUE(back.patches()[5].measuredColor(2, measured));
    ASSERT_TRUE(measured->colorValue(KV_CS_LAB, value));
    KvCT::MeasuredColorValue* original = nullptr;
    KvCT::ColorValue* originalValue = nullptr;
    ASSERT_TRUE(patches[5].measuredColor(2, original));
    ASSERT_TRUE(original->colorValue(KV_CS_LAB, originalValue));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(originalValue->coordinates()[i], value->coordinates()[i], 1e-3);
}

// A stop sent while the build works: result true, the engine's stop status, one line each for the stop
// and the cancelled build, no file, and the control gone.
TEST(PrinterProfileBuild, StopEndsTheBuildWithoutAFile)
{
    QTemporaryDir dir;
    TestChartInfo chart;
    chartOf(chart, pressChart());
    ProfileSettingsInfo settings = cmykSettings(300);
    settings.setAToBTableSize(3);
    settings.setBToATableSize(3);
    LightingInfo lighting;
    const QString path = dir.filePath(QStringLiteral("stopped.icc"));
    PrinterProfileBuildBridge* bridge = PrinterProfileBuildBridge::instance();
    bool result = false;
    int status = -1;
    const DocumentLog documentLog;
    const bool sent = cxftest::stopWhileRunning(
        [&] { result = bridge->createPrinterProfile(path, &settings, &lighting, &chart, chart.patches(), &status); },
        [bridge] { return bridge->buildProgress(); }, [bridge] { return bridge->cancelProfileBuild(); });
    ASSERT_TRUE(sent) << "the build ended before the stop";
    EXPECT_TRUE(result);
    EXPECT_EQ(PrinterProfileBuildBridge::CanceledStatus, status);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    EXPECT_EQ(-1, bridge->buildProgress());
    const QString log = mainLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("Sending <Cancel profile build> command successful")));
    EXPECT_TRUE(documentLog.contains(QStringLiteral("KvCxf3CreateProfileAdv() canceled by user. %1")
                                 .arg(PrinterProfileBuildBridge::CanceledStatus)));
}

// Builds refused before or inside the document, each with its line and without a file; progress and
// cancel without a build.
TEST(PrinterProfileBuild, RefusedBuilds)
{
    PrinterProfileBuildBridge* bridge = PrinterProfileBuildBridge::instance();
    EXPECT_EQ(-1, bridge->buildProgress());
    const QString before = mainLogText();
    EXPECT_TRUE(bridge->cancelProfileBuild());
    EXPECT_TRUE(PrinterProfileBuildBridge::cancelBuild(nullptr));
    EXPECT_EQ(before, mainLogText()) << "no stop line without a build";
    EXPECT_EQ(-1, PrinterProfileBuildBridge::progressValue(nullptr, 0));

    QTemporaryDir dir;
    QList<KvCT::Patch> unmeasured = pressChart().mid(0, 20);
    unmeasured[7] = KvCT::Patch();
    unmeasured[7].addTargetColor(new KvCT::CmykColorValue(QVector<double>{10, 10, 10, 10}));
    ProfileSettingsInfo badBlack = cmykSettings(300);
    badBlack.setBlackType(5);
    struct Case {
        const char* what;
        QList<KvCT::Patch> patches;
        ProfileSettingsInfo settings;
        int status;
        QString line;
    };
    const Case cases[] = {
        {"empty chart", {}, cmykSettings(300), CX_BAD_PARAMETER, QString()},
        {"a patch without a measurement", unmeasured, cmykSettings(300), CX_SUCCESS,
         QStringLiteral("Failed to create measurement KvColor Array from list of patches in createPrinterProfile()")},
        {"black type outside 0-2", pressChart().mid(0, 20), badBlack, CX_SUCCESS,
         QStringLiteral("Error saving profile settings info")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestChartInfo chart;
        chartOf(chart, k.patches);
        ProfileSettingsInfo settings = k.settings;
        LightingInfo lighting;
        const QString path = dir.filePath(QStringLiteral("refused.icc"));
        int status = -1;
        const DocumentLog log;
        EXPECT_FALSE(bridge->createPrinterProfile(path, &settings, &lighting, &chart, k.patches, &status));
        EXPECT_EQ(k.status, status);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(-1, bridge->buildProgress());
        if (!k.line.isEmpty()) {
            EXPECT_TRUE(log.contains(k.line)) << qPrintable(k.line);
        }
    }

    // A 1.0 document refuses to build.
    std::unique_ptr<Cxf3ProfileFile> earlier(Cxf3ProfileFile::create(dir.filePath(QStringLiteral("v10.icc")), 2));
    ASSERT_TRUE(earlier);
    TestChartInfo chart;
    chartOf(chart, pressChart().mid(0, 20));
    ProfileSettingsInfo settings = cmykSettings(300);
    LightingInfo lighting;
    int status = 0;
    const DocumentLog log;
    EXPECT_FALSE(earlier->saveProfile(chart, settings, lighting, nullptr, &status));
    EXPECT_TRUE(log.contains(QStringLiteral("creating v1.0 profiles is not supported.")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("v10.icc"))));
    for (int code : {0, 1, 4})
        EXPECT_EQ(nullptr, Cxf3ProfileFile::create(dir.filePath(QStringLiteral("x.icc")), code));
}

// A profile made elsewhere (no embedded document) opens as an external profile; its patches are its
// colorimetric A2B sampled on a grid, measured under the condition the user names (out of range: M2).
TEST(PrinterProfileBuild, ExternalProfilesReadThroughTheirTable)
{
    int code = -1;
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openForRead(printerProfile(), code));
    ASSERT_TRUE(document);
    EXPECT_EQ(int(CxfVersionIccWithoutCxf), code);
    EXPECT_FALSE(document->carriesProfileSettings());
    const LcmsLab press(printerProfile(), INTENT_RELATIVE_COLORIMETRIC);
    for (int asked : {1, 7}) {
        SCOPED_TRACE(asked);
        const auto old = Cxf3ExternalProfileFile::setConditionQuestion([asked] { return asked; });
        TestChartInfo chart;
        ASSERT_TRUE(document->load(chart, 6));
        Cxf3ExternalProfileFile::setConditionQuestion(old);
        const int condition = asked == 1 ? 1 : 2;
        EXPECT_EQ(condition, chart.selectedMeasurementCondition());
        ASSERT_EQ(6 * 6 * 6 * 6, chart.patchCount());
        for (int i : {0, 431, 1295}) {
            KvCT::ColorValue* cmyk = nullptr;
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* lab = nullptr;
            ASSERT_TRUE(chart.patches()[i].targetColorValue(KV_CS_CMYK, cmyk));
            ASSERT_TRUE(chart.patches()[i].measuredColor(condition, measured));
            ASSERT_TRUE(measured->colorValue(KV_CS_LAB, lab));
            const Lab expected = press(cmyk->coordinates());
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(expected[std::size_t(c)], lab->coordinates()[c], 1e-3);
        }
    }
    EXPECT_EQ(nullptr, Cxf3ProfileFile::openForRead(QStringLiteral("/nonexistent/none.icc"), code));
}

// The CMYK+N auxiliary profile: 6-9 patches (paper, C, M, Y, K, the extra inks) give the profile of that
// many extra inks in the common profiles folder, which lcms2 reads with the right channel count and
// which prints paper and solids as given; other counts are refused with the error text untouched.
TEST(PrinterProfileBuild, CmykPlusNProfile)
{
    auto lab = [](double l, double a, double b) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::LabColorValue(l, a, b));
        return patch;
    };
    const QList<KvCT::Patch> inks = {lab(95, 0, -2),  lab(55, -37, -50), lab(48, 74, -3), lab(89, -5, 93),
                                     lab(16, 0, 0),   lab(65, 55, 70),   lab(55, -70, 20), lab(30, 20, -60),
                                     lab(60, 60, -40), lab(70, 0, 0)};
    for (int count : {5, 10}) {
        QList<KvCT::Patch> some = inks.mid(0, count);
        QString errorText = QStringLiteral("unchanged");
        EXPECT_FALSE(PrinterProfileBuildBridge::createCmykPlusNProfile(&some, &errorText));
        EXPECT_EQ(QStringLiteral("unchanged"), errorText);
    }
    QList<KvCT::Patch> one = inks.mid(0, 6);
    QString errorText;
    ASSERT_TRUE(PrinterProfileBuildBridge::createCmykPlusNProfile(&one, &errorText));
    EXPECT_TRUE(errorText.isEmpty());
    const QString path = ProfilesDirectory::instance()->cmykPlus1ProfilePath();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(path.endsWith(QStringLiteral("CMYK_1-Profile.icc")));
    const LcmsLab profile(path, INTENT_ABSOLUTE_COLORIMETRIC);
    ASSERT_TRUE(profile.valid());
    EXPECT_EQ(5, profile.channels());
    const Lab paper = profile({0, 0, 0, 0, 0});
    const Lab orange = profile({0, 0, 0, 0, 100});
    RecordProperty("paper_dE76", QString::number(labDistance(paper, {95, 0, -2}), 'f', 2).toStdString());
    RecordProperty("orange_dE76", QString::number(labDistance(orange, {65, 55, 70}), 'f', 2).toStdString());
    EXPECT_LT(labDistance(paper, {95, 0, -2}), 1.0);
    EXPECT_LT(labDistance(orange, {65, 55, 70}), 3.0);
}

namespace {

// A spectral press on brightened paper: reflectance of the paper times each ink's transmission, and
// under M0 (UV included) the brightener's blue emission where paper shows.
struct SpectralPress {
    static double band(int i) { return 380.0 + 10.0 * i; }
    static double bump(double l, double centre, double width) { return std::exp(-0.5 * std::pow((l - centre) / width, 2)); }
    static QVector<double> spectrum(const QVector<double>& cmyk, bool uv)
    {
        QVector<double> r;
        const double c = cmyk[0] / 100, m = cmyk[1] / 100, y = cmyk[2] / 100, k = cmyk[3] / 100;
        const double paperShows = 1.0 - std::max(std::max(c, m), std::max(y, k));
        for (int i = 0; i < 36; ++i) {
            const double l = band(i);
            double v = 0.88 * (1 - 0.9 * c * bump(l, 630, 60)) * (1 - 0.9 * m * bump(l, 530, 45)) *
                       (1 - 0.9 * y * bump(l, 440, 40)) * (1 - 0.85 * k);
            if (uv)
                v += 0.12 * bump(l, 440, 18) * paperShows;
            r << v;
        }
        return r;
    }
    static KvCT::Patch patch(const QVector<double>& cmyk)
    {
        KvCT::Patch p;
        p.addTargetColor(new KvCT::CmykColorValue(cmyk));
        p.addMeasuredColor(0, new KvCT::SpectralColorValue(spectrum(cmyk, true), 1));
        p.addMeasuredColor(2, new KvCT::SpectralColorValue(spectrum(cmyk, false), 1));
        return p;
    }
    // A patch of the grey chart: black of coverage k, printed so that it reads neutral when the share
    // `share` of the brightener shows (its UV-excluded reading leans yellow by as much).
    static KvCT::Patch grayPatch(double k, double share)
    {
        const QVector<double> plain = spectrum({0, 0, 0, k}, false), lit = spectrum({0, 0, 0, k}, true);
        QVector<double> m0, m2;
        for (int i = 0; i < plain.size(); ++i) {
            m2 << plain[i] - share * (lit[i] - plain[i]);
            m0 << m2.last() + (lit[i] - plain[i]);
        }
        KvCT::Patch p;
        p.addTargetColor(new KvCT::CmykColorValue(QVector<double>{0, 0, 0, k}));
        p.addMeasuredColor(0, new KvCT::SpectralColorValue(m0, 1));
        p.addMeasuredColor(2, new KvCT::SpectralColorValue(m2, 1));
        return p;
    }
    // A small chart: three steps of each ink.
    static QList<KvCT::Patch> chart()
    {
        QList<KvCT::Patch> patches;
        const double steps[] = {0, 50, 100};
        for (double c : steps)
            for (double m : steps)
                for (double y : steps)
                    for (double k : steps)
                        patches << patch({c, m, y, k});
        return patches;
    }
};

double m2At440(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(2, measured) || !measured->colorValue(KV_CS_SPECTRAL, value))
        return -1;
    return value->coordinates()[6];
}

} // namespace

// The OBC build: the chart's M2 spectra move toward M0 by the chosen grey row's fraction (the chart keeps
// the corrected values), the profile is marked as an OBC profile and prints the paper bluer than the
// uncorrected M2 reading says, and its document reads back as OBC data; the 1.0 document refuses.
TEST(PrinterProfileBuild, ObcProfileFromTheCorrectedChart)
{
    QTemporaryDir dir;
    const QList<KvCT::Patch> patches = SpectralPress::chart();
    TestChartInfo chart;
    chartOf(chart, patches);
    const double paperBefore = m2At440(chart.patches()[0]);
    // The grey chart, column by column: 19 rows of the four standards, row r printed to read neutral
    // when r / 18 of the brightener shows.
    OBCInfo obc;
    PatchList_t grays;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 19; ++row)
            grays << SpectralPress::grayPatch(15.0 + 15.0 * column, row / 18.0);
    obc.setPatches(grays);
    QMap<QString, QString> indices{{QStringLiteral("N8Index"), QStringLiteral("9")}};   // row J: half of M0 - M2
    obc.setFromNameValueMap(indices);
    ProfileSettingsInfo settings = cmykSettings(300);
    LightingInfo lighting;
    const QString path = dir.filePath(QStringLiteral("obc.icc"));
    int status = 0;
    PrinterProfileBuildBridge* bridge = PrinterProfileBuildBridge::instance();
    ASSERT_TRUE(bridge->createOBCPrinterProfile(path, &chart, &settings, &lighting, &obc, &status));
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(-1, bridge->buildProgress());
    const double brightener = SpectralPress::spectrum({0, 0, 0, 0}, true)[6] - paperBefore;
    EXPECT_NEAR(paperBefore + 0.5 * brightener, m2At440(chart.patches()[0]), 0.1 * brightener)
        << "the chart keeps the corrected paper";
    EXPECT_TRUE(CorvexSDKWrapper::instance()->isOBCProfile(path));
    const LcmsLab built(path, INTENT_ABSOLUTE_COLORIMETRIC);
    ASSERT_TRUE(built.valid());
    RecordProperty("obc_paper_b", QString::number(built({0, 0, 0, 0})[2], 'f', 2).toStdString());
    EXPECT_LT(built({0, 0, 0, 0})[2], -1.0) << "the paper as the viewer sees it, bluer than under M2";

    // The OBC data reads back from the profile's document: the chart and the grey standards.
    int code = -1;
    std::unique_ptr<Cxf3OBCParametersFile> embedded(Cxf3OBCParametersFile::openForReadFromProfile(path, code));
    ASSERT_TRUE(embedded);
    EXPECT_EQ(int(CxfVersion1_1), code);
    TestChartInfo readChart;
    OBCInfo readObc;
    ASSERT_TRUE(embedded->loadFromProfile(readChart, readObc));
    EXPECT_EQ(patches.size(), readChart.patchCount());
    EXPECT_EQ(grays.size(), readObc.patches().size());
    EXPECT_EQ(QStringLiteral("obc"), embedded->name());

    std::unique_ptr<Cxf3OBCProfileFile> earlier(Cxf3OBCProfileFile::create(dir.filePath(QStringLiteral("v10.icc")), 2));
    ASSERT_TRUE(earlier);
    EXPECT_FALSE(earlier->saveProfile(chart, settings, lighting, obc, nullptr, &status));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("v10.icc"))));
}

// Settings and lighting through a built profile and back: lcms2 finds the ICC version and the colour
// space the settings asked for, and the settings and lighting read back from the profile's embedded
// document equal those the profile was built with.
TEST(PrinterProfileBuild, SettingsReadBackFromTheProfile)
{
    struct Case {
        const char* what;
        int iccVersion;
        std::function<void(ProfileSettingsInfo&)> change;
        LightingInfo lighting;
    };
    const Case cases[] = {
        {"version 2, Sharp, daylight", 2,
         [](ProfileSettingsInfo& s) {
             s.setChromaticAdaptation(2);
             s.setBlackCurveType(6);
             s.setBlackStart(20);
             s.setBlackCurve(CorvexSDKWrapper::presetBlackCurve(100, 20, 6));
             s.setSaturation(65);
         },
         ViewingIlluminant(5000.0)},
        {"version 4, white point, F11", 4,
         [](ProfileSettingsInfo& s) {
             s.setProfileWhitePointType(2);
             s.setProfileWhitePoint(95.0, 0.5, -2.0);
             s.setPerceptualType(1);
             s.setNeutralizeGray(30);
         },
         ViewingIlluminant(int(KV_ILLUMINANT_F11))},
    };
    const QList<KvCT::Patch> patches = SpectralPress::chart();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        TestChartInfo chart;
        chartOf(chart, patches);
        ProfileSettingsInfo settings = cmykSettings(300);
        settings.setIccVersion(k.iccVersion);
        k.change(settings);
        LightingInfo lighting = k.lighting;
        const QString path = dir.filePath(QStringLiteral("settings.icc"));
        int status = -1;
        ASSERT_TRUE(PrinterProfileBuildBridge::instance()->createPrinterProfile(path, &settings, &lighting, &chart,
                                                                                chart.patches(), &status));
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(nullptr, profile);
        EXPECT_EQ(k.iccVersion, int(cmsGetEncodedICCversion(profile) >> 24));
        EXPECT_EQ(cmsSigCmykData, cmsGetColorSpace(profile));
        EXPECT_EQ(cmsSigOutputClass, cmsGetDeviceClass(profile));
        cmsCloseProfile(profile);

        KvProfileParamsRef params =
            CxfWrapper::instance()->profileParamsFromCxf(CxfWrapper::instance()->readCxfFromProfile(path));
        ASSERT_NE(nullptr, params);
        ProfileSettingsInfo back;
        LightingInfo backLighting;
        EXPECT_TRUE(PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params, back, true));
        EXPECT_TRUE(PrinterParamsBridge::populateLightingWithProfileParams(params, backLighting));
        KvProfilePrinterParamsRelease(params);
        EXPECT_EQ(lumeroc::test::settingsText(settings), lumeroc::test::settingsText(back));
        EXPECT_EQ(lighting.kind(), backLighting.kind());
        EXPECT_EQ(lighting.standardIlluminant(), backLighting.standardIlluminant());
        EXPECT_EQ(lighting.temperature(), backLighting.temperature());
    }
}
