// The display profile options as engine display-profile parameters: written and read back, the
// custom attributes a stored document may carry, and a profile built from such parameters.
#include "CorvexTarget.h"
#include "DisplayProfileObjectHolder.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileWrapper.h"
#include "FileUtilities.h"
#include "PatchVec.h"
#include "ProfilesDirectory.h"
#include "SimulatedDisplay.h"
#include "ScopedOverride.h"
#include "TempHome.h"

#include "CorvexCxf3.h"
#include "CorvexString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

using DisplayProfileParamsTest = lumeroc::test::TempHomeTest;

struct ParamsDeleter {
    void operator()(KvProfileParams* params) const { KvProfileDisplayParamsRelease(params); }
};
using Params = std::unique_ptr<KvProfileParams, ParamsDeleter>;

// Replaces one custom attribute of the parameters.
void setAttribute(KvProfileParamsRef params, const QString& key, const QString& value)
{
    int status = 0;
    KvNameValueMapRef map = KvProfileDisplayParamsGetCustomAttributes(params, &status);
    ASSERT_EQ(0, status);
    CorvexString name(key), text(value);
    KvNameValueMapAddValue(map, name.uniString(), text.uniString(), &status);
    KvProfileDisplayParamsSetCustomAttributes(params, map, &status);
    KvNameValueMapRelease(map);
    ASSERT_EQ(0, status);
}

QString dictValue(KvProfileParamsRef params, const QString& key)
{
    int status = 0;
    KvNameValueMapRef map = KvProfileDisplayParamsGetDictTagMap(params, &status);
    CorvexString name(key);
    KvUniStringRef value = KvNameValueMapGetValue(map, name.uniString(), &status);
    const QString text = status == 0 ? uniStringToQString(value) : QString();
    KvUniStringRelease(value);
    KvNameValueMapRelease(map);
    return text;
}

// A file made in the user's data folder (the private home of the test), by its path.
QString ownFile(const QString& name)
{
    const QString folder = FileUtilities::instance()->userDataFolder();
    FileUtilities::instance()->ensureFolder(folder);
    QFile file(folder + name);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("II*\0");
    return QFileInfo(file).canonicalFilePath();
}

// Options that differ from the display defaults in every field the parameters carry back. Not
// DisplayRunRecords.h's setDisplayRunOptions: that one fills the fields a saved run's document
// carries, these the display parameters'; the two lists and their values differ.
void reference(DisplayProfileOptionsInfo& o)
{
    o.reset(1);
    o.luminanceChoice = 1;
    o.luminance = 90.0;
    o.ambientIlluminance = 64.0;
    o.contrastRatioType = 1;
    o.contrastRatio = 800;
    o.profileVersion = 0;
    o.chromaticAdaptation = 2;
    o.profileType = 0;
    o.standardChartType = 1;
    o.extractedImageFilePath = ownFile(QStringLiteral("chart image.tif"));
    o.measuredWhiteResult = KvCT::XYZColorValue(95.25, 100.0, 108.5);
    o.measuredBlackResult = KvCT::XYZColorValue(0.125, 0.13, 0.2);
}

// The display parameters the reference options make.
Params referenceParams()
{
    DisplayProfileOptionsInfo written;
    reference(written);
    return Params(written.createDisplayParams(1));
}

void expectSame(const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b)
{
    EXPECT_EQ(a.whitePointKind, b.whitePointKind);
    EXPECT_EQ(a.luminanceChoice, b.luminanceChoice);
    if (a.luminanceChoice != 3) {
        EXPECT_DOUBLE_EQ(a.luminance, b.luminance);
    }
    EXPECT_DOUBLE_EQ(a.ambientIlluminance, b.ambientIlluminance);
    EXPECT_EQ(a.gammaType, b.gammaType);
    if (a.gammaType != 2) {
        EXPECT_DOUBLE_EQ(a.gammaValue, b.gammaValue);
    }
    EXPECT_EQ(a.contrastRatioType, b.contrastRatioType);
    EXPECT_EQ(a.contrastRatio, b.contrastRatio);
    EXPECT_EQ(a.useCIECAM02, b.useCIECAM02);
    EXPECT_EQ(a.veilmend, b.veilmend);
    EXPECT_EQ(a.profileVersion, b.profileVersion);
    EXPECT_EQ(a.chromaticAdaptation, b.chromaticAdaptation);
    EXPECT_EQ(a.profileType, b.profileType);
    EXPECT_EQ(a.hardwareCalibrated, b.hardwareCalibrated);
    EXPECT_EQ(a.standardChartType, b.standardChartType);
    EXPECT_EQ(a.extractedImageFilePath, b.extractedImageFilePath);
    for (auto pair : {std::make_pair(&a.measuredWhiteResult, &b.measuredWhiteResult),
                      std::make_pair(&a.measuredBlackResult, &b.measuredBlackResult)}) {
        EXPECT_DOUBLE_EQ(pair.first->X(), pair.second->X());
        EXPECT_DOUBLE_EQ(pair.first->Y(), pair.second->Y());
        EXPECT_DOUBLE_EQ(pair.first->Z(), pair.second->Z());
    }
}

} // namespace

TEST_F(DisplayProfileParamsTest, OptionsSurviveTheParameters)
{
    struct Case {
        const char* name;
        std::function<void(DisplayProfileOptionsInfo&)> change;
        std::function<void(const DisplayProfileOptionsInfo&, const DisplayProfileOptionsInfo&)> check;
    };
    const auto none = [](const DisplayProfileOptionsInfo&, const DisplayProfileOptionsInfo&) {};
    const Case cases[] = {
        {"D50 illuminant, gamma 2.4",
         [](DisplayProfileOptionsInfo& o) { o.whitePointKind = 3; o.illuminantIndex = 0; o.gammaValue = 2.4; },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_EQ(a.illuminantIndex, b.illuminantIndex);
         }},
        {"daylight 6500 K, sRGB curve, CIECAM02, flare",
         [](DisplayProfileOptionsInfo& o) {
             o.whitePointKind = 0; o.colorTemperature = 6500; o.gammaType = 2; o.useCIECAM02 = true; o.veilmend = true;
             o.chromaticAdaptation = 1; o.profileVersion = 1; o.profileType = 1;
         },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_EQ(a.colorTemperature, b.colorTemperature);
         }},
        {"custom Yxy white, custom curve, custom primaries",
         [](DisplayProfileOptionsInfo& o) {
             o.whitePointKind = 1; o.setCustomWhiteYxy(1.0, 0.3, 0.32); o.gammaType = 1; o.gammaValue = 2.0;
             o.colorSpaceType = 7; o.setRedPrimary(0.68, 0.31); o.setGreenPrimary(0.26, 0.69);
             o.setBluePrimary(0.15, 0.05); o.chromaticAdaptation = 3;
         },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_EQ(a.customWhiteYxy, b.customWhiteYxy);
             EXPECT_EQ(7, b.colorSpaceType);
             EXPECT_EQ(a.redPrimary(), b.redPrimary());
             EXPECT_EQ(a.greenPrimary(), b.greenPrimary());
             EXPECT_EQ(a.bluePrimary(), b.bluePrimary());
         }},
        {"native white and luminance",
         [](DisplayProfileOptionsInfo& o) { o.whitePointKind = 4; o.luminanceChoice = 3; },
         none},
        {"white and luminance matched to a measurement of a second display",
         [](DisplayProfileOptionsInfo& o) {
             o.whitePointKind = 6; o.setCustomWhiteYxy(1.0, 0.31, 0.33); o.whiteMeasurementMode = 1;
             o.luminanceChoice = 5; o.luminanceMeasurementMode = 1; o.luminance = 140.0;
         },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_EQ(a.customWhiteYxy, b.customWhiteYxy);
             EXPECT_EQ(1, b.whiteMeasurementMode);
             EXPECT_EQ(1, b.luminanceMeasurementMode);
         }},
        {"measured white and luminance (Y x y)",
         [](DisplayProfileOptionsInfo& o) {
             o.whitePointKind = 5; o.measuredWhiteName = QStringLiteral("Booth"); o.measuredWhiteCoordinates = {1.0, 0.34, 0.35};
             o.luminanceChoice = 2; o.measuredLuminanceName = QStringLiteral("Paper");
             o.measuredLuminanceCoordinates = {110.0, 0.34, 0.35}; o.luminance = 110.0;
         },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_EQ(a.measuredWhiteCoordinates, b.customWhiteYxy);
             EXPECT_EQ(a.measuredLuminanceName, b.measuredLuminanceName);
             EXPECT_EQ(a.measuredLuminanceCoordinates, b.measuredLuminanceCoordinates);
         }},
        {"custom black point", [](DisplayProfileOptionsInfo& o) { o.contrastRatioType = 4; o.customBlackLuminance = 0.5; },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_DOUBLE_EQ(a.customBlackLuminance, b.customBlackLuminance);
         }},
        {"measured black point", [](DisplayProfileOptionsInfo& o) { o.contrastRatioType = 5; o.measuredBlackLuminance = 0.2; },
         [](const DisplayProfileOptionsInfo& a, const DisplayProfileOptionsInfo& b) {
             EXPECT_DOUBLE_EQ(a.measuredBlackLuminance, b.measuredBlackLuminance);
         }},
        {"calibrated in the display's own tables",
         [](DisplayProfileOptionsInfo& o) { o.setHardwareCalibrated(true); },
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayProfileOptionsInfo written;
        reference(written);
        c.change(written);
        Params params(written.createDisplayParams(1));
        ASSERT_NE(nullptr, params);
        EXPECT_EQ(QStringLiteral("False"), dictValue(params.get(), QStringLiteral("ProjectorProfile")));
        EXPECT_EQ(QString::number(written.ambientIlluminance, 'g', 6),
                  dictValue(params.get(), QStringLiteral("MeasuredAmbient")));

        DisplayProfileOptionsInfo read;
        read.reset(2);   // projector defaults: every field starts elsewhere
        ASSERT_TRUE(read.readDisplayParams(params.get(), 0));
        if (written.isHardwareCalibrated()) {
            EXPECT_TRUE(read.isHardwareCalibrated());
            EXPECT_EQ(written.profileVersion, read.profileVersion);
            EXPECT_EQ(written.standardChartType, read.standardChartType);
            continue;
        }
        expectSame(written, read);
        c.check(written, read);
    }
}

TEST_F(DisplayProfileParamsTest, ProjectorWorkflowMarksTheProfile)
{
    DisplayProfileOptionsInfo options;
    options.reset(2);
    Params params(options.createDisplayParams(2));
    ASSERT_NE(nullptr, params);
    EXPECT_EQ(QStringLiteral("True"), dictValue(params.get(), QStringLiteral("ProjectorProfile")));
    int status = 0;
    EXPECT_EQ(0, int(KvProfileParamsGetNumber(params.get(), "DisplayType", &status)));
    EXPECT_EQ(0, status);
}

TEST_F(DisplayProfileParamsTest, StoredAttributesReadBack)
{
    struct Case {
        const char* name;
        QString key;
        QString value;
        bool readable;
        std::function<void(const DisplayProfileOptionsInfo&)> check;
    };
    const Case cases[] = {
        {"primaries of three parts", QStringLiteral("RGBPrimaries"), QStringLiteral("7|0.6|0.3"), false, nullptr},
        {"measured white of two parts resets both", QStringLiteral("MeasuredWhiteResult"), QStringLiteral("95|100"), true,
         [](const DisplayProfileOptionsInfo& o) {
             EXPECT_EQ(0.0, o.measuredWhiteResult.Y());
             EXPECT_EQ(0.0, o.measuredBlackResult.Y());
         }},
        {"contrast profile that is gone", QStringLiteral("ContrastRatioType"), QStringLiteral("3"), true,
         [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(1, o.contrastRatioType); }},
        {"contrast by name", QStringLiteral("ContrastRatioType"), QStringLiteral("ISO_287"), true,
         [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(2, o.contrastRatioType); }},
        {"flare ignoring case", QStringLiteral("FlareCorrect"), QStringLiteral("TRUE"), true,
         [](const DisplayProfileOptionsInfo& o) { EXPECT_TRUE(o.veilmend); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = referenceParams();
        ASSERT_NE(nullptr, params);
        setAttribute(params.get(), c.key, c.value);
        DisplayProfileOptionsInfo read;
        read.reset(2);
        const int before = read.profileVersion;
        EXPECT_EQ(c.readable, read.readDisplayParams(params.get(), 0));
        if (c.check)
            c.check(read);
        else
            EXPECT_EQ(before, read.profileVersion);   // a failed read changes nothing
    }
    DisplayProfileOptionsInfo options;
    EXPECT_FALSE(options.readDisplayParams(nullptr, 0));
}

// Paths a document names are followed only to files inside the program's folders (the profile folders
// for the contrast profile, the data folders for the picture); anything else is dropped and the
// document still reads.
TEST_F(DisplayProfileParamsTest, DocumentPathsStayInsideTheProgramsFolders)
{
    const QString image = ownFile(QStringLiteral("picture.tif"));
    const QString colorFolder = ProfilesDirectory::colorReadFolders().first();
    ASSERT_TRUE(QDir().mkpath(colorFolder));
    const QString profile = QDir(colorFolder).filePath(QStringLiteral("press.icc"));
    {
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("icc");
    }
    const QString outside = QDir(QDir::homePath()).filePath(QStringLiteral("outside.tif"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString link = FileUtilities::instance()->userDataFolder() + QStringLiteral("link.tif");
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), link));
    const QString data = FileUtilities::instance()->userDataFolder();
    const QString escape = data + QDir(data).relativeFilePath(outside);
    const QString escapeColor = QDir(colorFolder).filePath(QDir(colorFolder).relativeFilePath(outside));
    ASSERT_TRUE(escape.contains(QStringLiteral("../")));
    ASSERT_TRUE(QFileInfo(escape).isFile());
    ASSERT_TRUE(QFileInfo(escapeColor).isFile());

    struct Case {
        const char* name;
        QString image;         // ExtractedImageFilePath
        QString contrast;      // ProfileForContrastRatio, with ContrastRatioType 3
        QString imageRead;     // what the options take
        QString contrastRead;
    };
    const Case cases[] = {
        {"inside the folders", image, profile, image, QFileInfo(profile).canonicalFilePath()},
        {"system file", QStringLiteral("/etc/passwd"), QStringLiteral("/etc/passwd"), QString(), QString()},
        {"another folder", outside, outside, QString(), QString()},
        {"up and out of the folder", escape, escapeColor, QString(), QString()},
        {"link out of the folder", link, link, QString(), QString()},
        {"plain names", QStringLiteral("picture.tif"), QStringLiteral("press.icc"), image,
         QFileInfo(profile).canonicalFilePath()},
        {"relative path", QStringLiteral("./picture.tif"), QStringLiteral("x/../press.icc"), QString(), QString()},
        {"dot names", QStringLiteral(".."), QStringLiteral("."), QString(), QString()},
        {"a folder", FileUtilities::instance()->userDataFolder(), colorFolder, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = referenceParams();
        ASSERT_NE(nullptr, params);
        setAttribute(params.get(), QStringLiteral("ExtractedImageFilePath"), c.image);
        setAttribute(params.get(), QStringLiteral("ContrastRatioType"), QStringLiteral("3"));
        setAttribute(params.get(), QStringLiteral("ProfileForContrastRatio"), c.contrast);
        DisplayProfileOptionsInfo read;
        read.reset(2);
        ASSERT_TRUE(read.readDisplayParams(params.get(), 0));
        EXPECT_EQ(read.extractedImageFilePath, c.imageRead);
        EXPECT_EQ(read.contrastProfilePath, c.contrastRead);
        EXPECT_EQ(read.contrastRatioType, c.contrastRead.isEmpty() ? 1 : 3);
    }
}

TEST_F(DisplayProfileParamsTest, MeasuredValuesNeedAKnownCoordinateCount)
{
    DisplayProfileOptionsInfo options;
    reference(options);
    options.luminanceChoice = 2;
    options.measuredLuminanceName = QStringLiteral("Paper");
    options.measuredLuminanceCoordinates = {1.0, 2.0, 3.0, 4.0};
    EXPECT_EQ(nullptr, options.createDisplayParams(1));

    QList<double> spectrum;
    for (int i = 0; i < 36; ++i)
        spectrum << 0.5 + i * 0.01;
    options.measuredLuminanceCoordinates = spectrum;
    Params params(options.createDisplayParams(1));
    ASSERT_NE(nullptr, params);
    KvColorRef color = nullptr;
    int status = 0;
    KvProfileDisplayParamsGetMeasuredLuminance(params.get(), nullptr, &color, &status);
    ASSERT_EQ(0, status);
    EXPECT_EQ(KV_CS_SPECTRAL, KvColorGetColorSpace(color, &status));
    KvColorRelease(color);
}

namespace {

// The white a display profile describes: in version 2 its media white; in version 4 the media
// white is D50, brought back to the display's white through the inverse of the adaptation matrix.
cmsCIExyY profileWhite(cmsHPROFILE profile)
{
    cmsCIEXYZ white = *static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    const auto* chad = static_cast<const cmsFloat64Number*>(cmsReadTag(profile, cmsSigChromaticAdaptationTag));
    if (cmsGetProfileVersion(profile) >= 4.0) {
        EXPECT_NE(nullptr, chad);
        if (!chad)
            return {};
        // Solve chad * w = white by Cramer's rule.
        const auto det = [](const double* a) {
            return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6])
                   + a[2] * (a[3] * a[7] - a[4] * a[6]);
        };
        const double d = det(chad);
        EXPECT_GT(std::abs(d), 1e-9);
        const double rhs[3] = {white.X, white.Y, white.Z};
        double solved[3];
        for (int col = 0; col < 3; ++col) {
            double m[9];
            for (int i = 0; i < 9; ++i)
                m[i] = i % 3 == col ? rhs[i / 3] : chad[i];
            solved[col] = det(m) / d;
        }
        white = {solved[0], solved[1], solved[2]};
    }
    cmsCIExyY xyY;
    cmsXYZ2xyY(&xyY, &white);
    return xyY;
}

// A metadata value: from the 'meta' dictionary of a version 4 profile, or from the percent-encoded
// "name=value" lines of the private text tag 'LMmd' that version 2 profiles carry instead.
QString metaValue(cmsHPROFILE profile, const wchar_t* key)
{
    const QString wanted = QString::fromWCharArray(key);
    auto* dict = static_cast<cmsHANDLE>(cmsReadTag(profile, cmsSigMetaTag));
    for (const cmsDICTentry* e = dict ? cmsDictGetEntryList(dict) : nullptr; e; e = cmsDictNextEntry(e))
        if (QString::fromWCharArray(e->Name) == wanted)
            return QString::fromWCharArray(e->Value);
    const auto tag = cmsTagSignature(0x4C4D6D64);
    const cmsUInt32Number size = cmsReadRawTag(profile, tag, nullptr, 0);
    if (size <= 8)
        return QString();
    QByteArray raw(int(size), '\0');
    cmsReadRawTag(profile, tag, raw.data(), size);
    for (const QByteArray& line : raw.mid(8, raw.indexOf('\0', 8) - 8).split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0 && QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(equals))) == wanted)
            return QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(equals + 1)));
    }
    return QString();
}

} // namespace

TEST_F(DisplayProfileParamsTest, BuiltProfileCarriesTheOptions)
{
    struct Case {
        const char* name;
        int whitePointKind;
        double x, y;          // the target white
        int profileVersion;   // option index: 0 v2, 1 v4
        int workflowType;
    };
    const Case cases[] = {
        {"D50 illuminant, version 4", 3, 0.3457, 0.3585, 1, 1},
        {"D50 illuminant, version 2", 3, 0.3457, 0.3585, 0, 1},
        {"custom white, version 2, projector", 1, 0.30, 0.32, 0, 2},
        {"custom white, version 4", 1, 0.30, 0.32, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayProfileOptionsInfo options;
        reference(options);
        options.whitePointKind = c.whitePointKind;
        options.illuminantIndex = 0;
        options.setCustomWhiteYxy(1.0, c.x, c.y);
        options.profileVersion = c.profileVersion;
        options.profileType = 1;
        options.standardChartType = 0;
        options.ambientIlluminance = 32.5;
        Params params(options.createDisplayParams(c.workflowType));
        ASSERT_NE(nullptr, params);

        DisplayProfileObjectHolder holder;
        ASSERT_TRUE(holder.adopt(DisplayProfileWrapper::createDisplayProfileObject(params.get())));
        CorvexTarget target;
        target.setProfileObject(holder.object());
        PatchList_t patches;
        ASSERT_TRUE(target.nextList(patches));
        ASSERT_TRUE(target.nextList(patches));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("display.icc"));
        ASSERT_TRUE(lumeroc::test::buildSimulatedDisplayProfile(holder.object(), patches, QStringLiteral("Display"), path));

        cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
        ASSERT_NE(nullptr, profile);
        EXPECT_EQ(c.profileVersion == 0 ? 2 : 4, int(cmsGetProfileVersion(profile)));
        const cmsCIExyY white = profileWhite(profile);
        EXPECT_NEAR(c.x, white.x, 0.002);
        EXPECT_NEAR(c.y, white.y, 0.002);
        EXPECT_EQ(c.workflowType == 2 ? QStringLiteral("True") : QStringLiteral("False"),
                  metaValue(profile, L"ProjectorProfile"));
        EXPECT_EQ(QStringLiteral("32.5"), metaValue(profile, L"MeasuredAmbient"));
        cmsCloseProfile(profile);
    }
}

namespace {

// CIE 1931 2 degree colour matching functions by 1 nm from data/colorimetry, read here so that the
// check does not lean on the engine's own tables.
std::map<int, std::array<double, 3>> cie1931()
{
    std::map<int, std::array<double, 3>> cmf;
    QFile file(QStringLiteral(RECORDS_DATA_DIR "/colorimetry/cie1931_2deg_1nm.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cmf;
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> f = file.readLine().trimmed().split(',');
        if (f.size() == 4)
            cmf[f[0].toInt()] = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
    }
    return cmf;
}

// Y (683 lm/W), x, y of a spectrum sampled from `first` nm by 10 nm, linear between the samples and
// summed by 1 nm over the sampled range.
std::array<double, 3> referenceYxy(const QList<double>& s, int first)
{
    const auto cmf = cie1931();
    double X = 0, Y = 0, Z = 0;
    const int last = first + 10 * (s.size() - 1);
    for (int nm = first; nm <= last; ++nm) {
        const int i = (nm - first) / 10;
        const double t = (nm - first - 10 * i) / 10.0;
        const double v = i + 1 < s.size() ? s[i] * (1 - t) + s[i + 1] * t : s[i];
        const auto& c = cmf.at(nm);
        X += v * c[0];
        Y += v * c[1];
        Z += v * c[2];
    }
    const double sum = X + Y + Z;
    return {683.0 * Y, X / sum, Y / sum};
}

} // namespace

// A measured white given as an emissive spectrum reads back with its chromaticity and luminance
// as the custom white, for both band layouts the options accept.
TEST_F(DisplayProfileParamsTest, SpectralMeasuredWhiteGivesItsYxy)
{
    ASSERT_FALSE(cie1931().empty());
    const struct {
        const char* name;
        int bands, first;
        std::function<double(int nm)> radiance;   // W/(sr m2 nm)
    } cases[] = {
        {"warm lamp, 36 bands", 36, 380, [](int nm) { return 0.002 + 0.00001 * (nm - 380); }},
        {"bluish panel, 31 bands", 31, 400,
         [](int nm) { return 0.001 + 0.003 * std::exp(-std::pow((nm - 455) / 20.0, 2))
                             + 0.002 * std::exp(-std::pow((nm - 560) / 60.0, 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayProfileOptionsInfo written;
        reference(written);
        written.whitePointKind = 5;
        written.measuredWhiteName = QStringLiteral("Viewing booth");
        written.measuredWhiteCoordinates.clear();
        for (int b = 0; b < c.bands; ++b)
            written.measuredWhiteCoordinates << c.radiance(c.first + 10 * b);
        Params params(written.createDisplayParams(1));
        ASSERT_NE(nullptr, params);

        DisplayProfileOptionsInfo read;
        read.reset(2);
        ASSERT_TRUE(read.readDisplayParams(params.get(), 0));
        EXPECT_EQ(5, read.whitePointKind);
        EXPECT_EQ(written.measuredWhiteCoordinates, read.measuredWhiteCoordinates);
        const auto expected = referenceYxy(written.measuredWhiteCoordinates, c.first);
        ASSERT_EQ(3, read.customWhiteYxy.size());
        EXPECT_NEAR(expected[0], read.customWhiteYxy[0], 0.005 * expected[0]);
        EXPECT_NEAR(expected[1], read.customWhiteYxy[1], 0.0005);
        EXPECT_NEAR(expected[2], read.customWhiteYxy[2], 0.0005);
    }
}

// Reading the target colour space also remembers it as the workflow setting "LastRGBPrimary"; a
// malformed value stores nothing.
TEST_F(DisplayProfileParamsTest, ReadColourSpaceIsRememberedInTheWorkflowSettings)
{
    const struct {
        const char* name;
        const char* primaries;   // null: no attribute at all
        bool readable;
        int stored;              // -2: nothing stored
    } cases[] = {
        {"absent gives sRGB", nullptr, true, 1},
        {"a plain type", "3", true, 3},
        {"custom with its primaries", "7|0.6|0.3|0.3|0.6|0.15|0.06", true, 7},
        {"malformed", "7|0.6|0.3", false, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap stored;
        lumeroc::test::ScopedOverride<DisplayProfileOptionsInfo::SettingWriter> writer(
            &DisplayProfileOptionsInfo::setWorkflowSettingWriter,
            [&stored](const QString& key, const QVariant& value) { stored.insert(key, value); });
        Params params = referenceParams();
        ASSERT_NE(nullptr, params);
        if (c.primaries) {
            setAttribute(params.get(), QStringLiteral("RGBPrimaries"), QString::fromLatin1(c.primaries));
        } else {
            int status = 0;
            KvNameValueMapRef empty = KvNameValueMapCreate(&status);
            KvProfileDisplayParamsSetCustomAttributes(params.get(), empty, &status);
            KvNameValueMapRelease(empty);
            ASSERT_EQ(0, status);
        }
        DisplayProfileOptionsInfo read;
        EXPECT_EQ(c.readable, read.readDisplayParams(params.get(), 16));
        if (c.stored == -2) {
            EXPECT_FALSE(stored.contains(QStringLiteral("LastRGBPrimary")));
        } else {
            EXPECT_EQ(c.stored, stored.value(QStringLiteral("LastRGBPrimary")).toInt());
            EXPECT_EQ(c.stored, read.colorSpaceType);
        }
    }
}
