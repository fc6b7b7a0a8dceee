// The bridge's printer-profile optimisation and the CxF3 data it reads back from profiles: OBC grey
// patches and attributes embedded in a profile, the object types of the embedded document, the run's
// refusals, a run judged by lcms2, and its progress and cancel without a run. The printer profile is the
// print preview's CMYK profile that the build writes.
#include "PrinterOptimizationBridge.h"

#include "CmykColorValue.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PrinterColorBridge.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"
#include "PrinterBridgeTestSupport.h"
#include "TestChartInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>

namespace {

using cxftest::mainLogText;
using cxftest::printerProfile;

KvUniStringRef engineString(const char* text)
{
    int status = CX_SUCCESS;
    return KvUniStringCreateWithUTF8(text, &status);
}

KvColorRef labColor(double l, double a, double b)
{
    const double v[3] = {l, a, b};
    int status = CX_SUCCESS;
    return KvColorCreate(v, 3, KV_CS_LAB, nullptr, &status);
}

// A copy of the printer profile in dir carrying a CxF3 document with printer parameters: with OBC
// parameters (three grey standards and their attributes) when obc is set, written as the current
// document version when current is set.
QString profileWithDocument(const QTemporaryDir& dir, const char* name, bool obc, bool current)
{
    int status = CX_SUCCESS;
    KvProfileParamsRef printer = KvProfilePrinterParamsCreate(&status);
    if (obc) {
        KvProfileParamsRef obcParams = KvProfileOBCParamsCreate(&status);
        KvColorRef targets[3] = {labColor(81, 0, 0), labColor(66, 0, 0), labColor(51, 0, 0)};
        KvColorRef m0[3] = {labColor(82, 0, -5), labColor(67, 0, -4), labColor(52, 0, -3)};
        KvColorRef m2[3] = {labColor(81, 0, -1), labColor(66, 0, -1), labColor(51, 0, -1)};
        KvProfileOBCParamsSetGrayPatches(obcParams, targets, m0, m2, 3, &status);
        KvNameValueMapRef attributes = KvNameValueMapCreate(&status);
        const std::pair<const char*, const char*> entries[] = {
            {"TitleString", "Bright paper"}, {"N8Index", "8"}, {"N65Index", "13"}, {"GlossLevel", "1"}};
        for (const auto& entry : entries) {
            KvUniStringRef key = engineString(entry.first), value = engineString(entry.second);
            KvNameValueMapAddValue(attributes, key, value, &status);
            KvUniStringRelease(key);
            KvUniStringRelease(value);
        }
        KvProfileOBCParamsSetOBCCustomAttributes(obcParams, attributes, &status);
        KvProfilePrinterParamsSetOBCParams(printer, obcParams, &status);
        KvNameValueMapRelease(attributes);
        for (int i = 0; i < 3; ++i) {
            KvColorRelease(targets[i]);
            KvColorRelease(m0[i]);
            KvColorRelease(m2[i]);
        }
        KvProfileParamsRelease(obcParams);
    }
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    KvCxf3AddProfileParams(stream, printer, &status);
    if (current) {
        KvUniStringRef application = engineString("Quorlen"), version = engineString("1.1.0");
        KvCxf3SetAppVersion(stream, application, version, &status);
        KvUniStringRelease(application);
        KvUniStringRelease(version);
    }
    char* text = nullptr;
    int length = 0;
    KvCxf3WriteStream(stream, &text, &length, &status);
    const std::string document = text ? std::string(text, std::size_t(length)) : std::string();
    KvUniCStringRelease(text);
    KvCxf3CloseStream(stream, &status);
    KvProfilePrinterParamsRelease(printer);
    EXPECT_EQ(CX_SUCCESS, status);

    const QString path = dir.filePath(QLatin1String(name));
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(printerProfile(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CorvexString input(path), output(path);
    KvProfileEmbedCxfData(input.uniString(), output.uniString(), document.c_str(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return path;
}

KvCT::Patch cmykPatch(const QVector<double>& cmyk)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(cmyk));
    return patch;
}

} // namespace

TEST(PrinterOptimizationBridge, ObcDataComesOutOfTheProfile)
{
    QTemporaryDir dir;
    const QString obcProfile = profileWithDocument(dir, "obc.icc", true, true);
    OBCInfo obc;
    ASSERT_TRUE(PrinterOptimizationBridge::readOBCInfoFromProfile(obcProfile, obc));
    ASSERT_EQ(3, obc.patches().size());
    for (const KvCT::Patch& patch : obc.patches()) {
        EXPECT_EQ(1, patch.targetColors().size());
        KvCT::MeasuredColorValue* m = nullptr;
        EXPECT_TRUE(patch.measuredColor(0, m));
        EXPECT_TRUE(patch.measuredColor(2, m));
    }
    KvCT::MeasuredColorValue* m0 = nullptr;
    KvCT::ColorValue* value = nullptr;
    ASSERT_TRUE(obc.patches()[1].measuredColor(0, m0));
    ASSERT_TRUE(m0->colorValue(KV_CS_LAB, value));
    EXPECT_EQ(QVector<double>({67, 0, -4}), value->coordinates());
    EXPECT_EQ(QStringLiteral("Bright paper"), obc.title());
    EXPECT_EQ(QVector<int>({8, 13, -1, -1}), obc.grayPatchIndices());
    EXPECT_EQ(1, obc.glossLevel());

    // Without OBC parameters, or without a document, the record stays as it was.
    struct Case {
        const char* what;
        QString profile;
        QString logLine;
    };
    const Case cases[] = {
        {"no OBC parameters", profileWithDocument(dir, "plain.icc", false, true),
         QStringLiteral("Failed to get OBC Params Reference (must not be an OBC profile; Error Code: %1")
             .arg(CX_ID_NOT_FOUND)},
        {"no document", printerProfile(),
         QStringLiteral("Failed to extract cxf data from the profile - %1").arg(printerProfile())},
        {"no file", dir.filePath(QStringLiteral("none.icc")), QStringLiteral("Failed to extract cxf data")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(PrinterOptimizationBridge::readOBCInfoFromProfile(k.profile, obc));
        EXPECT_EQ(3, obc.patches().size());
        EXPECT_TRUE(mainLogText().contains(k.logLine));
    }
}

// Process-file parameters exist only for a profile whose embedded document is of the current version.
TEST(PrinterOptimizationBridge, ProcessFileParametersOnlyForCurrentDocuments)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QString profile;
        bool made;
    };
    const Case cases[] = {
        {"current document", profileWithDocument(dir, "current.icc", false, true), true},
        {"earlier document", profileWithDocument(dir, "earlier.icc", false, false), false},
        {"no document", printerProfile(), false},
        {"no file", dir.filePath(QStringLiteral("none.icc")), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        KvCxf3ProcessFileParamsRef params = PrinterOptimizationBridge::createCxf3ProcessFileParams(k.profile);
        EXPECT_EQ(k.made, params != nullptr);
        KvCxf3ProcessFileParamsRelease(params);
    }
}

// Runs refused before the engine: an empty chart (status 27), an OBC profile with a chart lacking M2, a
// profile measured under another condition than the one asked for. Progress and cancel without a run.
TEST(PrinterOptimizationBridge, RefusedRunsAndNoRun)
{
    QTemporaryDir dir;
    PrinterOptimizationBridge* bridge = PrinterOptimizationBridge::instance();
    EXPECT_EQ(-1, bridge->optimizationProgress());
    const QString before = mainLogText();
    EXPECT_TRUE(bridge->cancelProfileOptimization());
    EXPECT_EQ(before, mainLogText());

    const QString obcProfile = profileWithDocument(dir, "obc.icc", true, true);
    ASSERT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(obcProfile, QStringLiteral("CreatorType"),
                                                                      QStringLiteral("OBCPrinter")));
    ProfileSettingsInfo settings;
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    KvCT::Patch m1Only = cmykPatch({10, 20, 30, 0});
    m1Only.addMeasuredColor(1, new KvCT::LabColorValue(70, 5, 5));
    KvCT::Patch m0Only = cmykPatch({10, 20, 30, 0});
    m0Only.addMeasuredColor(0, new KvCT::LabColorValue(70, 5, 5));

    struct Case {
        const char* what;
        QString input;
        QList<KvCT::Patch> patches;
        int condition;
        int status;
        QString errorText;
    };
    const Case cases[] = {
        {"empty chart", printerProfile(), {}, 2, CX_BAD_PARAMETER, QString()},
        {"OBC profile without M2", obcProfile, {m0Only}, 2, CX_SUCCESS,
         QStringLiteral("The measured data does not contain M0 and M2 measurement. To optimize an OBC profile, you "
                        "need both.")},
        {"other condition", printerProfile(), {m1Only}, 0, CX_SUCCESS,
         QStringLiteral("The profile's measurement condition does not match the selected measurement condition. To "
                        "optimize a profile the same measurement condition is required.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString output = dir.filePath(QStringLiteral("out.icc"));
        QString errorText;
        int status = -1;
        EXPECT_FALSE(bridge->optimizePrinterProfile(output, k.input, &settings, &chart, k.patches, &errorText,
                                                    k.condition, 6, &status));
        EXPECT_EQ(k.status, status);
        EXPECT_EQ(k.errorText, errorText);
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_EQ(-1, bridge->optimizationProgress());
    }
}

namespace {

using Lab = std::array<double, 3>;

// Lab D50 of CMYK (percent) through a profile's A2B, absolute colorimetric (as a measurement reads it),
// by lcms2.
Lab printedLab(const QString& profile, const QVector<double>& cmyk)
{
    cmsHPROFILE printer = cmsOpenProfileFromFile(profile.toUtf8().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = printer ? cmsCreateTransform(printer, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                                   INTENT_ABSOLUTE_COLORIMETRIC, 0)
                              : nullptr;
    const double in[4] = {cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
    cmsCIELab out{};
    if (t)
        cmsDoTransform(t, in, &out, 1);
    cmsDeleteTransform(t);
    if (printer)
        cmsCloseProfile(printer);
    cmsCloseProfile(lab);
    return {out.L, out.a, out.b};
}

double deltaE(const Lab& a, const Lab& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

// A printer that now prints 3 units yellower than its profile says: a verification chart measured so
// (M2) optimises the profile, and lcms2 finds the new profile predicting the chart where the old one
// missed by 3. The run leaves no control behind.
TEST(PrinterOptimizationRun, OptimisedProfilePredictsTheNewMeasurements)
{
    QTemporaryDir dir;
    QList<KvCT::Patch> patches;
    ASSERT_TRUE(PrinterColorBridge::generateOptimizationPatchesFromProfile(CorvexString(printerProfile()), 120,
                                                                          patches));
    QVector<Lab> measured;
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* cmyk = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, cmyk));
        Lab lab = printedLab(printerProfile(), cmyk->coordinates());
        lab[2] += 3.0;
        measured << lab;
        patch.addMeasuredColor(2, new KvCT::LabColorValue(lab[0], lab[1], lab[2]));
    }
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setEnableCxfData(false);
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    const QString output = dir.filePath(QStringLiteral("optimised.icc"));
    QString errorText;
    int status = -1;
    PrinterOptimizationBridge* bridge = PrinterOptimizationBridge::instance();
    ASSERT_TRUE(bridge->optimizePrinterProfile(output, printerProfile(), &settings, &chart, patches, &errorText, 2, 6,
                                               &status));
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_EQ(-1, bridge->optimizationProgress());
    double before = 0, after = 0;
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::ColorValue* cmyk = nullptr;
        ASSERT_TRUE(patches[i].targetColorValue(KV_CS_CMYK, cmyk));
        before += deltaE(printedLab(printerProfile(), cmyk->coordinates()), measured[i]);
        after += deltaE(printedLab(output, cmyk->coordinates()), measured[i]);
    }
    before /= patches.size();
    after /= patches.size();
    EXPECT_NEAR(3.0, before, 0.01);
    EXPECT_LT(after, 1.0);
}

// A cancel sent while the run works ends it with result true, the engine's stop status, one error line
// and no file; the control goes with the run.
TEST(PrinterOptimizationRun, CancelEndsTheRunWithItsStatus)
{
    QTemporaryDir dir;
    QList<KvCT::Patch> patches;
    ASSERT_TRUE(PrinterColorBridge::generateOptimizationPatchesFromProfile(CorvexString(printerProfile()), 60,
                                                                          patches));
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* cmyk = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, cmyk));
        const Lab lab = printedLab(printerProfile(), cmyk->coordinates());
        patch.addMeasuredColor(2, new KvCT::LabColorValue(lab[0], lab[1] + 2.0, lab[2]));
    }
    ProfileSettingsInfo settings;
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    const QString output = dir.filePath(QStringLiteral("cancelled.icc"));
    PrinterOptimizationBridge* bridge = PrinterOptimizationBridge::instance();
    bool result = false;
    int status = -1;
    QString errorText;
    // The run's control exists once its progress reads 0 or more; a stop sent before the engine starts
    // ends the run as well.
    const bool sent = cxftest::stopWhileRunning(
        [&] {
            result = bridge->optimizePrinterProfile(output, printerProfile(), &settings, &chart, patches, &errorText, 2,
                                                    6, &status);
        },
        [bridge] { return bridge->optimizationProgress(); }, [bridge] { return bridge->cancelProfileOptimization(); });
    ASSERT_TRUE(sent) << "the run ended before the cancel";
    EXPECT_TRUE(result);
    EXPECT_EQ(PrinterOptimizationBridge::CanceledStatus, status);
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(-1, bridge->optimizationProgress());
    const QString log = mainLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("Sending <Cancel profile optimization> command successful")));
    EXPECT_TRUE(log.contains(QStringLiteral("KvProfileCreateOptimizedAdv() canceled by user. %1")
                                 .arg(PrinterOptimizationBridge::CanceledStatus)));
}
