#include "BridgeTestProfiles.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"
#include "Profile.h"
#include "ProfilesDirectory.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <lcms2.h>

#include <functional>
#include <vector>

using lumeroc::test::ScopedOverride;

namespace {

using lumeroc::test::displayLogText;
using lumeroc::test::mainLogText;

TEST(CorvexSDKWrapperTest, StatusNamesComeFromTheEngineTable)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {{0, "CX_SUCCESS"},   {45, "CX_NOT_IMPLEMENTED"}, {46, "CX_BAD_VALUE"},
                 {99, "CX_IMAGE_PROFILE_ERROR"}, {125, "CX_UNSUPPORTED_PLATFORM"},
                 {126, "CX_TARGET_DOES_NOT_FIT"}, {14, "Unknown Error"}, {127, "Unknown Error"}, {-1, "Unknown Error"}};
    for (const auto& c : cases)
        EXPECT_EQ(CorvexSDKWrapper::statusName(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(CorvexSDKWrapperTest, ColorSpaceNamesFallBackToUnknown)
{
    CorvexSDKWrapper::instance();
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(1), QStringLiteral("L*a*b*"));
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(16), QStringLiteral("CMYK+4"));
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(11), QStringLiteral("-Unknown-"));
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(99), QStringLiteral("-Unknown-"));
}

TEST(CorvexSDKWrapperTest, ProfileKindsAndVersions)
{
    BridgeTestProfiles profiles;
    cmsHPROFILE link = cmsCreateLinearizationDeviceLink(cmsSigRgbData, nullptr);
    ASSERT_TRUE(BridgeTestProfiles::save(link, profiles.path("link.icc")));
    cmsHPROFILE labPrinter = cmsCreateLab4Profile(nullptr);
    cmsSetDeviceClass(labPrinter, cmsSigOutputClass);
    ASSERT_TRUE(BridgeTestProfiles::save(labPrinter, profiles.path("lab-printer.icc")));
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const struct {
        QString path;
        int kind;
        QString version;
    } cases[] = {{profiles.srgb(), CorvexSDKWrapper::DisplayKind, "0x4300000"},
                 {profiles.cmyk(), CorvexSDKWrapper::PrinterCmykKind, "0x2200000"},
                 {profiles.rgbPrinter(), CorvexSDKWrapper::PrinterRgbKind, "0x4300000"},
                 {profiles.path("link.icc"), CorvexSDKWrapper::DeviceLinkKind, "0x4300000"},
                 {profiles.path("lab-printer.icc"), 0, "0x4300000"},
                 {profiles.srgbV2(), CorvexSDKWrapper::DisplayKind, "0x2100000"},
                 {profiles.path("missing.icc"), 0, "0x0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(bridge->profileKindFlags(c.path), c.kind) << c.path.toStdString();
        EXPECT_EQ(bridge->profileVersion(c.path), c.version) << c.path.toStdString();
    }
    EXPECT_TRUE(mainLogText().contains(QStringLiteral("Failed to open profile: %1; error: %2")
                                           .arg(profiles.path("missing.icc"))
                                           .arg(CX_FILE_OPEN_ERROR)));
}

TEST(CorvexSDKWrapperTest, ColourDifferences)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const QVector<double> a{50, 2.6772, -79.7751}, b{50, 0, -82.7485};
    double de = -1;
    for (int formula = 0; formula < 4; ++formula) {
        de = -1;
        const bool ok = formula == 0   ? bridge->calculateDeltaE2000(a, a, 1, 1, 1, de)
                        : formula == 1 ? bridge->calculateDeltaE94(a, a, 1, 1, 1, de)
                        : formula == 2 ? bridge->calculateDeltaECMC(a, a, 1, 1, de)
                                       : bridge->calculateDeltaE76(a, a, de);
        ASSERT_TRUE(ok) << formula;
        EXPECT_NEAR(de, 0.0, 1e-12) << formula;
    }
    ASSERT_TRUE(bridge->calculateDeltaE2000(a, b, 1, 1, 1, de));
    EXPECT_NEAR(de, 2.0425, 1e-4); // the first published CIEDE2000 pair
    ASSERT_TRUE(bridge->calculateDeltaE76({50, 0, 0}, {53, 4, 0}, de));
    EXPECT_NEAR(de, 5.0, 1e-12);
    de = 7;
    EXPECT_FALSE(bridge->calculateDeltaE76({50, 0}, {53, 4, 0}, de));
    EXPECT_FALSE(bridge->calculateDeltaE2000(a, b, 0, 1, 1, de)); // weights must be positive
    EXPECT_EQ(de, 7) << "a failure leaves the caller's value";
}

TEST(CorvexSDKWrapperTest, ViewingEnvironmentsOfEachIlluminantKind)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    int status = -1;
    KvViewingEnvironmentRef standard = bridge->createViewingEnvRef(0, KV_ILLUMINANT_D50, 0, nullptr, QString(), status);
    EXPECT_NE(standard, nullptr);
    EXPECT_EQ(status, CX_SUCCESS);
    KvViewingEnvironmentRelease(standard);
    KvViewingEnvironmentRef daylight = bridge->createViewingEnvRef(1, 0, 6504, nullptr, QString(), status);
    EXPECT_NE(daylight, nullptr);
    KvViewingEnvironmentRelease(daylight);
    std::vector<double> flat(36, 1.0);
    KvColorRef spectrum = KvColorCreate(flat.data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    KvViewingEnvironmentRef custom = bridge->createViewingEnvRef(2, 0, 0, spectrum, QStringLiteral("Booth"), status);
    EXPECT_NE(custom, nullptr);
    KvViewingEnvironmentRelease(custom);
    KvColorRelease(spectrum);
    EXPECT_EQ(bridge->createViewingEnvRef(1, 0, 100, nullptr, QString(), status), nullptr) << "no daylight at 100 K";
    EXPECT_EQ(bridge->createViewingEnvRef(3, 0, 0, nullptr, QString(), status), nullptr);
    EXPECT_EQ(mainLogText().count(QStringLiteral("Unknown illuminant type")), 1);
}

// A display profile's luminance ('lumi', cd/m2) and chromatic adaptation ('chad') as display QA
// reads them; a profile without either answers false, says why in the display log and leaves the
// lists as they were.
TEST(CorvexSDKWrapperTest, ProfileLuminanceAndChromaticAdaptation)
{
    BridgeTestProfiles profiles;
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    const QString display = profiles.path("Display.icc");
    cmsHPROFILE d65 = BridgeTestProfiles::makeRgb(primaries, {0.3127, 0.3290, 1}, 2.2);
    const cmsCIEXYZ lumi{0.9505 * 120.0, 120.0, 1.089 * 120.0};
    ASSERT_TRUE(cmsWriteTag(d65, cmsSigLuminanceTag, &lumi));
    ASSERT_TRUE(BridgeTestProfiles::save(d65, display));
    const QString bare = profiles.path("Bare.icc");
    cmsHPROFILE d50 = BridgeTestProfiles::makeRgb(primaries, {0.3457, 0.3585, 1}, 2.2);
    cmsWriteTag(d50, cmsSigChromaticAdaptationTag, nullptr);
    ASSERT_TRUE(BridgeTestProfiles::save(d50, bare, 2.1));

    CorvexSDKWrapper* engine = CorvexSDKWrapper::instance();
    QList<double> xyz, matrix;
    ASSERT_TRUE(engine->getProfileLuminanceXYZ(display, xyz));
    ASSERT_EQ(xyz.size(), 3);
    EXPECT_NEAR(xyz[0], lumi.X, 1e-2);
    EXPECT_NEAR(xyz[1], 120.0, 1e-2);
    EXPECT_NEAR(xyz[2], lumi.Z, 1e-2);
    ASSERT_TRUE(engine->getChromaticAdaptationMatrix(display, matrix));
    ASSERT_EQ(matrix.size(), 9);
    // The Bradford matrix from D65 to D50, row by row.
    EXPECT_NEAR(matrix[0], 1.0479, 1e-3);
    EXPECT_NEAR(matrix[4], 0.9904, 1e-3);
    EXPECT_NEAR(matrix[8], 0.7519, 1e-3);

    const QList<double> keptXyz = xyz, keptMatrix = matrix;
    EXPECT_FALSE(engine->getProfileLuminanceXYZ(bare, xyz));
    EXPECT_FALSE(engine->getChromaticAdaptationMatrix(bare, matrix));
    EXPECT_FALSE(engine->getProfileLuminanceXYZ(profiles.path("Missing.icc"), xyz));
    EXPECT_EQ(xyz, keptXyz);
    EXPECT_EQ(matrix, keptMatrix);
    const QString log = displayLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to read the Lumi tag from profile - %1").arg(bare))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to read Chromatic Adaptation Matrix from %1").arg(bare)));
}

TEST(CorvexSDKWrapperTest, CreatorMetadataForNewProfiles)
{
    int status = -1;
    CorvexSDKWrapper::attachOBCPrinterMetadata(nullptr, status);
    EXPECT_EQ(status, CX_FAILURE);
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    CorvexSDKWrapper::attachOBCPrinterMetadata(map, status);
    EXPECT_EQ(status, CX_SUCCESS);
    CorvexSDKWrapper::attachDeviceLinkProfileNames(map, "Source.icc", "Destination.icc", status);
    EXPECT_EQ(status, CX_SUCCESS);
    QMap<QString, QString> entries;
    EXPECT_EQ(CorvexUtilities::readNameValueEntries(map, entries), 4);
    EXPECT_EQ(entries, (QMap<QString, QString>{{"CreatorApp", "Quorlen"},
                                               {"CreatorType", "OBCPrinter"},
                                               {"DeviceLinkSourceProfileName", "Source.icc"},
                                               {"DeviceLinkDestinationProfileName", "Destination.icc"}}));
    KvNameValueMapRelease(map);
}

// ---------------------------------------------------------------- editing and outside readers

// The text of one tag as ArgyllCMS's iccdump shows it (the first data line), and whether it read the
// whole profile at its most thorough level without an error.
struct IccDump {
    bool ran = false;
    int exitCode = -1;
    QString output;
};

IccDump iccdump(const QStringList& arguments)
{
    IccDump dump;
    if (QStandardPaths::findExecutable(QStringLiteral("iccdump")).isEmpty())
        return dump;
    QProcess process;
    process.start(QStringLiteral("iccdump"), arguments);
    dump.ran = process.waitForFinished(60000);
    dump.exitCode = process.exitCode();
    dump.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return dump;
}

QString dumpedText(const QString& path, const char* tag)
{
    const IccDump dump = iccdump({"-v3", "-t", QString::fromLatin1(tag), path});
    for (const QString& line : dump.output.split(QLatin1Char('\n'))) {
        const int at = line.indexOf(QStringLiteral("0x0000: "));
        if (at >= 0)
            return line.mid(at + 8).trimmed();
    }
    return QString();
}

QString lcmsText(cmsHPROFILE h, cmsTagSignature tag)
{
    const cmsMLU* mlu = static_cast<const cmsMLU*>(cmsReadTag(h, tag));
    if (!mlu)
        return QString();
    wchar_t buffer[512] = {};
    cmsMLUgetWide(mlu, "en", "US", buffer, sizeof buffer);
    return QString::fromWCharArray(buffer);
}

TEST(CorvexSDKWrapperTest, EditedProfilesReadBackTheSameInLittleCmsAndArgyll)
{
    BridgeTestProfiles profiles;
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    // Matrix and table profiles in versions 2 and 4: their text tags have other types. ArgyllCMS's
    // profile library reads version 2 only.
    const struct {
        QString original;
        bool argyllReads;
    } cases[] = {{profiles.srgbV2(), true}, {profiles.cmyk(), true}, {profiles.srgb(), false}};
    for (const auto& c : cases) {
        const QString& original = c.original;
        SCOPED_TRACE(original.toStdString());
        const QString path = profiles.copy(original, QStringLiteral("edited.icc"));
        const QString description = QStringLiteral("Proof press, matte paper");
        const QString copyright = QStringLiteral("Public domain test profile");
        const QVector<double> paper{95.5, 0.8, -3.2};
        ASSERT_TRUE(bridge->setProfileDescription(path, description));
        ASSERT_TRUE(bridge->setProfileCopyright(path, copyright));
        ASSERT_TRUE(bridge->setProfileWhitePoint(path, paper));
        ASSERT_TRUE(bridge->setProfileMetadataValue(path, QStringLiteral("CreatorApp"), QStringLiteral("Quorlen")));

        // The bridge reads back what it wrote.
        EXPECT_EQ(bridge->profileDescription(path), description);
        EXPECT_EQ(bridge->profileCopyright(path), copyright);
        QVector<double> white;
        ASSERT_TRUE(bridge->getProfileWhitePoint(path, white));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(white[i], paper[i], 0.01) << i;
        EXPECT_TRUE(bridge->isCreatedByApplication(path));

        // Little CMS reads the same texts and the same white.
        cmsHPROFILE h = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(lcmsText(h, cmsSigProfileDescriptionTag), description);
        EXPECT_EQ(lcmsText(h, cmsSigCopyrightTag), copyright);
        const cmsCIEXYZ* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
        ASSERT_NE(wtpt, nullptr);
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, wtpt);
        EXPECT_NEAR(lab.L, paper[0], 0.01);
        EXPECT_NEAR(lab.a, paper[1], 0.01);
        EXPECT_NEAR(lab.b, paper[2], 0.01);
        cmsCloseProfile(h);

        // ArgyllCMS reads the whole profile without an error and shows the same texts.
        if (!c.argyllReads)
            continue;
        const IccDump whole = iccdump({"-v3", path});
        if (!whole.ran)
            GTEST_SKIP() << "iccdump is not installed";
        EXPECT_EQ(whole.exitCode, 0) << whole.output.toStdString();
        EXPECT_FALSE(whole.output.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << whole.output.toStdString();
        EXPECT_FALSE(whole.output.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << whole.output.toStdString();
        EXPECT_EQ(dumpedText(path, "desc"), description);
        EXPECT_EQ(dumpedText(path, "cprt"), copyright);
    }
}

TEST(CorvexSDKWrapperTest, EditsOfAMissingOrDamagedProfileFailAndKeepTheFile)
{
    BridgeTestProfiles profiles;
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const QString damaged = profiles.copy(profiles.srgb(), QStringLiteral("damaged.icc"));
    QFile file(damaged);
    ASSERT_TRUE(file.resize(200));
    const QByteArray before = [&] { file.open(QIODevice::ReadOnly); return file.readAll(); }();
    file.close();
    for (const QString& path : {profiles.path("missing.icc"), damaged}) {
        EXPECT_FALSE(bridge->setProfileDescription(path, QStringLiteral("x")));
        EXPECT_FALSE(bridge->setProfileWhitePoint(path, {96, 0, 0}));
        QVector<double> white{1, 2, 3};
        EXPECT_FALSE(bridge->getProfileWhitePoint(path, white));
        EXPECT_EQ(white, (QVector<double>{1, 2, 3}));
        EXPECT_TRUE(bridge->profileDescription(path).isEmpty());
        EXPECT_EQ(bridge->profileKindFlags(path), 0);
        QVector<QVector<double>> extra;
        EXPECT_FALSE(bridge->getExtraColorData(path, extra));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFile::exists(profiles.path("missing.icc")));
}

// Each edit that saves a profile in place, into a folder that takes no new file: false, the file as
// it was and nothing beside it, and the engine's reason, handed back and in the log's line, names the
// file and the system's cause.
TEST(CorvexSDKWrapperTest, EditsSavedIntoAReadOnlyFolderSayWhichFileAndWhy)
{
    BridgeTestProfiles profiles;
    const QString folder = profiles.path(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Edited.icc"));
    ASSERT_TRUE(QFile::copy(profiles.srgbV2(), path));
    const std::string before = lumeroc::test::fileBytes(QFile::encodeName(path).toStdString());
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const struct {
        const char* what;
        std::function<bool(QString*)> edit;
    } cases[] = {
        {"description", [&](QString* why) { return bridge->setProfileDescription(path, QStringLiteral("Proof"), why); }},
        {"copyright", [&](QString* why) { return bridge->setProfileCopyright(path, QStringLiteral("Mine"), why); }},
        {"metadata",
         [&](QString* why) { return bridge->setProfileMetadataValue(path, "CreatorApp", "Quorlen", why); }},
        {"white point", [&](QString* why) { return bridge->setProfileWhitePoint(path, {95.5, 0.8, -3.2}, why); }},
    };
    const lumeroc::test::ScopedReadOnlyFolder readOnly(QFile::encodeName(folder).toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const lumeroc::test::LogGrowth log;
        QString reason;
        EXPECT_FALSE(c.edit(&reason));
        EXPECT_EQ(reason, QStringLiteral("CX_FILE_CREATE_ERROR: %1: Permission denied").arg(path));
        EXPECT_TRUE(log.text().contains(reason)) << log.text().toStdString();
        EXPECT_EQ(lumeroc::test::fileBytes(QFile::encodeName(path).toStdString()), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Edited.icc")});
    }
}

// A profile file the engine cannot read: the log's line of each reader names the file and the
// system's cause after the status.
TEST(CorvexSDKWrapperTest, ReadsOfAMissingProfileSayWhichFileAndWhy)
{
    BridgeTestProfiles profiles;
    const QString missing = profiles.path(QStringLiteral("Missing.icc"));
    const QString why = QStringLiteral("CX_FILE_OPEN_ERROR: %1: No such file or directory").arg(missing);
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const struct {
        const char* what;
        std::function<void()> read;
        QString logFile;
        QString line;
    } cases[] = {
        {"profile kind", [&] { bridge->profileKindFlags(missing); }, Customization::instance()->loggerFileName(),
         QStringLiteral("Failed to open profile: %1; error: %2 (%3)").arg(missing).arg(CX_FILE_OPEN_ERROR).arg(why)},
        {"chromatic adaptation",
         [&] {
             QList<double> matrix;
             bridge->getChromaticAdaptationMatrix(missing, matrix);
         },
         Customization::instance()->displayLoggerFileName(),
         QStringLiteral("Failed to create KvProfileRef from %1 (%2)").arg(missing, why)},
        {"profile object", [&] { Profile().open(missing); }, Customization::instance()->loggerFileName(),
         QStringLiteral("Failed to open profile: %1 (%2)").arg(missing, why)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const lumeroc::test::LogGrowth log(c.logFile);
        c.read();
        EXPECT_TRUE(log.text().contains(c.line)) << log.text().toStdString();
    }
}

// ---------------------------------------------------------------- validation of dropped profiles

TEST(CorvexSDKWrapperTest, ValidationRejectsEachForeignOrUnfitProfileEveryTimeButWarnsOnce)
{
    BridgeTestProfiles profiles;
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const QString ownDisplay = profiles.copy(profiles.srgb(), "own-display.icc");
    const QString ownCmyk = profiles.copy(profiles.cmyk(), "own-cmyk.icc");
    const QString ownObc = profiles.copy(profiles.cmyk(), "own-obc.icc");
    const QString ownRgbPrinter = profiles.copy(profiles.rgbPrinter(), "own-rgb-printer.icc");
    const QString ownWithoutCxf = profiles.copy(profiles.cmyk(), "own-without-cxf.icc");
    for (const QString& own : {ownDisplay, ownCmyk, ownObc, ownRgbPrinter, ownWithoutCxf})
        ASSERT_TRUE(bridge->setProfileMetadataValue(own, "CreatorApp", "Quorlen"));
    ASSERT_TRUE(bridge->setProfileMetadataValue(ownObc, "CreatorType", "OBCPrinter"));
    for (const QString& withCxf : {ownCmyk, ownObc, ownRgbPrinter})
        ASSERT_TRUE(BridgeTestProfiles::addCxf(withCxf));
    const QString damaged = profiles.copy(ownCmyk, "damaged.icc");
    ASSERT_TRUE(QFile(damaged).resize(300));

    const QString notOurs = "This profile was not created by Torvane\nand cannot be modified or optimized further.";
    const QString notObc = "This profile is not an OBC profile. Hence, cannot be used in this workflow.";
    const QString noCxf = "This profile lacks CxF data\nand cannot be modified or optimized further.";
    const QString rgbNotCmyk = "Profile's color space is RGB, but CMYK was expected.";
    const QString cmykNotRgb = "Profile's color space is CMYK, but RGB was expected.";
    const struct {
        const char* name;
        QString path;
        int chartSpace;
        int workflow;
        QString warning; // empty: accepted
    } cases[] = {
        {"own display profile, display workflow", ownDisplay, -1, 1, {}},
        {"own CMYK profile, CMYK printer workflow", ownCmyk, 1, 5, {}},
        {"own OBC profile, OBC workflow", ownObc, 1, 8, {}},
        {"own RGB printer profile, RGB chart", ownRgbPrinter, 0, 6, {}},
        {"foreign creator", profiles.srgb(), -1, 1, notOurs},
        {"foreign creator in a printer workflow", profiles.cmyk(), 1, 5, notOurs},
        {"not an OBC profile in the OBC workflow", ownCmyk, 1, 8, notObc},
        {"wrong class: a display profile for an RGB chart", ownDisplay, 0, 5, cmykNotRgb},
        {"wrong colour space: RGB printer profile, CMYK chart", ownRgbPrinter, 1, 7, rgbNotCmyk},
        {"printer profile without CxF data", ownWithoutCxf, 1, 5, noCxf},
        {"damaged file", damaged, 1, 5, notOurs},
        {"missing file", profiles.path("missing.icc"), -1, 1, notOurs},
    };
    QStringList shown;
    ScopedOverride<CorvexSDKWrapper::WarningPresenter> presenter(
        &CorvexSDKWrapper::setWarningPresenter, [&shown](const QString&, const QString& text) { shown << text; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bridge->onEnableProfileErrorDialogs(); // as the timer does, 2000 ms after a warning
        shown.clear();
        const bool accepted = c.warning.isEmpty();
        // The same drop handled by two views, then a third view at once: one warning, three answers.
        for (int view = 0; view < 3; ++view)
            EXPECT_EQ(bridge->validateProfile(c.path, c.chartSpace, c.workflow), accepted) << "view " << view;
        EXPECT_EQ(shown, accepted ? QStringList() : QStringList{c.warning});
        EXPECT_EQ(bridge->profileErrorDialogsEnabled(), accepted);
    }
    // Once the quiet time is over the warning shows again.
    bridge->onEnableProfileErrorDialogs();
    shown.clear();
    EXPECT_FALSE(bridge->validateProfile(profiles.srgb(), -1, 1));
    EXPECT_EQ(shown, QStringList{notOurs});
    bridge->onEnableProfileErrorDialogs();
}

// ---------------------------------------------------------------- images and the before profile

TEST(CorvexSDKWrapperTest, ImageFilesWithoutAnEmbeddedProfileGiveNoPreview)
{
    BridgeTestProfiles profiles;
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    QImage image(16, 8, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    const QString plain = profiles.path("plain.tif");
    ASSERT_TRUE(image.save(plain, "TIFF"));
    const QString output = profiles.path("transformed_image.tif");
    EXPECT_TRUE(bridge->transformImage(plain, output, profiles.srgb()).isNull());
    const QString log = displayLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("The image selected does not have an embedded profile.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Transform image failure params: Image [%1] To profile [%2]").arg(plain, profiles.srgb())));
    EXPECT_TRUE(bridge->transformImage(profiles.path("none.tif"), output, profiles.srgb()).isNull());
    EXPECT_TRUE(displayLogText().contains(QStringLiteral("Failed to transform image with kvStatus ")));
}

TEST(CorvexSDKWrapperTest, ADisplayWithoutAProfileLeavesNoBeforeProfile)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    QFile stale(CorvexSDKWrapper::cachedBeforeProfilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    bridge->cacheBeforeProfile(0);
    EXPECT_FALSE(QFile::exists(CorvexSDKWrapper::cachedBeforeProfilePath()));
    EXPECT_TRUE(displayLogText().contains(QStringLiteral("No before profile to cache.")));
}

} // namespace

// ---------------------------------------------------------------- print preview

// The sample picture of the print preview: a picture with a profile loads, reduced to 1000 pixels on its
// longer side; one without a profile, a missing file and missing preview profiles give false.
TEST(CorvexSDKWrapperTest, PrintPreviewLoadsOnlyAPictureWithAProfileAndThePreviewProfiles)
{
    BridgeTestProfiles profiles;
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    int status = -1;
    KvCorvexImageRef made = KvCorvexImageCreateAndSetup(2000, 1000, 3, KV_CS_RGB, 0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    QFile srgb(profiles.srgb());
    ASSERT_TRUE(srgb.open(QIODevice::ReadOnly));
    const QByteArray icc = srgb.readAll();
    KvCorvexImageSetICCProfile(made, icc.constData(), unsigned(icc.size()), &status);
    const QString picture = profiles.path("picture.tif");
    CorvexString picturePath(picture);
    KvCorvexImageSaveAsTiff(made, picturePath.uniString(), &status);
    KvCorvexImageRelease(made);
    ASSERT_EQ(CX_SUCCESS, status);
    QImage image(16, 8, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    const QString plain = profiles.path("plain.tif");
    ASSERT_TRUE(image.save(plain, "TIFF"));

    QTemporaryDir withPreview, withoutPreview;
    for (const char* name : {"labpreview.icc", "cmykPreview.icc"})
        ASSERT_TRUE(QFile::copy(BridgeTestProfiles::committedCmyk(), QDir(withPreview.path()).filePath(name)));
    ProfilesDirectory* directory = ProfilesDirectory::instance();
    const QString previous = directory->programProfilesFolder();

    struct Case {
        const char* what;
        QString picture, folder;
        bool loads;
        QSize size;
        QString logLine;
    };
    const std::vector<Case> cases = {
        {"picture with a profile", picture, withPreview.path(), true, QSize(1000, 500), QString()},
        {"picture without a profile", plain, withPreview.path(), false, QSize(0, 0), QString()},
        {"missing picture", profiles.path("none.tif"), withPreview.path(), false, QSize(),
         QStringLiteral("Error loading image '%1'").arg(profiles.path("none.tif"))},
        {"missing preview profiles", picture, withoutPreview.path(), false, QSize(1000, 500),
         QStringLiteral("in KvGetPrintPreviewTransformPerceptualCMYK()")},
        {"again with a profile", picture, withPreview.path(), true, QSize(1000, 500), QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        directory->setProgramProfilesFolder(k.folder);
        EXPECT_EQ(k.loads, bridge->loadPrintPreviewImage(k.picture));
        EXPECT_EQ(k.size, bridge->printPreviewImageSize());
        if (!k.logLine.isEmpty()) {
            EXPECT_TRUE(mainLogText().contains(k.logLine));
        }
    }
    bridge->releasePrintPreview();
    directory->setProgramProfilesFolder(previous);
}
