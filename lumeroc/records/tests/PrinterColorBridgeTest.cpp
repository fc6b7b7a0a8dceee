// The printer-side colour services of the bridge, judged by lcms2 and by computations of their own: an
// image's dominant colours, spot-colour correction patches, brightener-corrected measurements, the print
// preview picture and the patches of an optimisation chart. The printer profile is the print preview's
// CMYK profile that the build writes.
#include "PrinterColorBridge.h"

#include "CmykColorValue.h"
#include "Color.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "ProfileSettingsInfo.h"
#include "PrinterProfileLab.h"
#include "ProfilesDirectory.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>

namespace {

using recordstest::mainLogText;

using recordstest::printerProfile;

using Lab = std::array<double, 3>;

double deltaE(const Lab& a, const Lab& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Lab D50 of an 8-bit sRGB colour by lcms2.
Lab srgbToLab(int r, int g, int b)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const unsigned char in[3] = {(unsigned char)r, (unsigned char)g, (unsigned char)b};
    cmsCIELab out;
    cmsDoTransform(t, in, &out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    return {out.L, out.a, out.b};
}

using recordstest::cmykToLab;

Lab targetLab(const KvCT::Patch& patch)
{
    KvCT::ColorValue* value = nullptr;
    EXPECT_TRUE(patch.targetColorValue(KV_CS_LAB, value));
    return value ? Lab{value->coordinates()[0], value->coordinates()[1], value->coordinates()[2]} : Lab{};
}

using recordstest::cmykPatch;
using recordstest::targetCmyk;

} // namespace

// The dominant colours of a picture three-quarters orange and one quarter blue, most frequent first, as
// lcms2 converts them from sRGB; refused counts and files leave the list as it was.
TEST(PrinterColorBridge, ExtractsAPicturesDominantColors)
{
    QTemporaryDir dir;
    QImage picture(40, 20, QImage::Format_RGB888);
    picture.fill(QColor(230, 120, 30));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, QColor(30, 60, 200));
    const QString path = dir.filePath(QStringLiteral("two.tif"));
    ASSERT_TRUE(picture.save(path, "TIFF"));

    struct Case {
        const char* what;
        QString path;
        int count;
        bool ok;
        QString logLine;
    };
    const Case refused[] = {
        {"no colours", path, 0, false,
         QStringLiteral("CorvexSDKWrapper::extractColorsFromImage(): Attempted to extract 0 colors from image. Ignored.")},
        {"more colours than the engine gives", path, 1001, false,
         QStringLiteral("Error extracting colors from the image: %1").arg(path)},
        {"missing picture", dir.filePath(QStringLiteral("none.tif")), 2, false,
         QStringLiteral("Error extracting colors from the image: %1").arg(dir.filePath(QStringLiteral("none.tif")))},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.what);
        QList<KvCT::Patch> patches{KvCT::Patch()};
        EXPECT_FALSE(PrinterColorBridge::extractColorsFromImage(patches, k.path, k.count));
        EXPECT_EQ(1, patches.size());
        EXPECT_TRUE(mainLogText().contains(k.logLine));
    }

    QList<KvCT::Patch> patches{KvCT::Patch()};
    ASSERT_TRUE(PrinterColorBridge::extractColorsFromImage(patches, path, 2));
    ASSERT_EQ(3, patches.size());
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(1, patches[i].targetColors().size());
    EXPECT_LT(deltaE(srgbToLab(230, 120, 30), targetLab(patches[1])), 1.0);
    EXPECT_LT(deltaE(srgbToLab(30, 60, 200), targetLab(patches[2])), 1.0);
}

// Spot colours printed through the profile: count code 0 gives each spot colour's own separation, which
// prints (lcms2, relative colorimetric) as the Lab value the engine was given for the spot colour;
// another count adds steps around it. A spot
// colour without a value of the profile's colour space or an empty path leaves the patches as they were.
TEST(PrinterColorBridge, SpotColorCorrectionPatchesPrintTheLabAsked)
{
    const QList<KvCT::Patch> spots{cmykPatch(10, 80, 90, 0), cmykPatch(70, 10, 20, 5)};
    QList<KvCT::Patch> correction{KvCT::Patch()};
    EXPECT_FALSE(PrinterColorBridge::generateSpotColorCorrection(QString(), 0, spots, correction));
    EXPECT_EQ(1, correction.size());

    KvCT::Patch labOnly;
    labOnly.addTargetColor(new KvCT::LabColorValue(50, 10, 10));
    EXPECT_FALSE(PrinterColorBridge::generateSpotColorCorrection(printerProfile(), 0, {labOnly}, correction));
    EXPECT_EQ(1, correction.size());
    EXPECT_FALSE(
        PrinterColorBridge::generateSpotColorCorrection(QStringLiteral("/nonexistent.icc"), 0, spots, correction));
    EXPECT_EQ(1, correction.size());

    ASSERT_TRUE(PrinterColorBridge::generateSpotColorCorrection(printerProfile(), 0, spots, correction));
    ASSERT_EQ(2, correction.size());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The engine gets the spot colour as the colour values convert it (absolute colorimetric) and
        // separates it relative colorimetric.
        KvCT::LabColorValue spot;
        ASSERT_TRUE(spot.importWithProfile(printerProfile(), targetCmyk(spots[i])));
        const Lab asked{spot.coordinates()[0], spot.coordinates()[1], spot.coordinates()[2]};
        EXPECT_LT(deltaE(asked, cmykToLab(targetCmyk(correction[i]))), 1.0);
    }
    // 7 is no count code: the engine's default (steps of 2 along L, a and b) applies.
    ASSERT_TRUE(PrinterColorBridge::generateSpotColorCorrection(printerProfile(), 7, spots, correction));
    EXPECT_GT(correction.size(), 2);
    EXPECT_LE(correction.size(), 14);
}

namespace {

Lab mixInXyz(const Lab& m2, const Lab& m0, double f)
{
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    cmsCIELab a{m2[0], m2[1], m2[2]}, b{m0[0], m0[1], m0[2]};
    cmsCIEXYZ xa, xb;
    cmsLab2XYZ(d50, &xa, &a);
    cmsLab2XYZ(d50, &xb, &b);
    cmsCIEXYZ mix{xa.X + f * (xb.X - xa.X), xa.Y + f * (xb.Y - xa.Y), xa.Z + f * (xb.Z - xa.Z)};
    cmsCIELab out;
    cmsXYZ2Lab(d50, &out, &mix);
    return {out.L, out.a, out.b};
}

KvCT::Patch measuredPatch(const QVector<std::pair<int, Lab>>& measurements)
{
    KvCT::Patch patch = cmykPatch(20, 30, 40, 0);
    for (const auto& m : measurements)
        patch.addMeasuredColor(m.first, new KvCT::LabColorValue(m.second[0], m.second[1], m.second[2]));
    return patch;
}

} // namespace

// Three chart patches corrected by a grey list of eight patches (not a whole chart): row B matched for N8 (1/18)
// moves each M2 reading 1/18 of the way to M0 in XYZ; the grey patches may keep M2 before M0. A patch
// without M2 fails and leaves the corrected list as it was.
TEST(PrinterColorBridge, BrightenerCorrectionMixesByTheChosenGreyRow)
{
    const QVector<std::pair<Lab, Lab>> chart = {{{90, 1, -12}, {90, 0.5, -4}},
                                                {{60, 30, -20}, {60, 29, -16}},
                                                {{30, -5, -3}, {30, -5, -2}}};
    QList<KvCT::Patch> measured;
    for (const auto& m : chart)
        measured << measuredPatch({{0, m.first}, {2, m.second}});
    QList<KvCT::Patch> grays;
    for (int i = 0; i < 8; ++i)
        grays << measuredPatch({{2, {80.0 - i, 0, -1}}, {0, {80.0 - i, 0, -4}}});
    const int indices[] = {1, -1, -1, -1}; // row B of the N8 column

    QList<KvCT::Patch> corrected{KvCT::Patch()};
    QList<KvCT::Patch> missingM2 = measured;
    missingM2 << measuredPatch({{0, {50, 0, 0}}});
    EXPECT_FALSE(PrinterColorBridge::getOBCCorrectedMeasurements(missingM2, grays, indices, 4, corrected));
    EXPECT_EQ(1, corrected.size());
    EXPECT_TRUE(mainLogText().contains(
        QStringLiteral("CorvexSDKWrapper::getOBCCorrectedMeasurements(): Error extracting M2 measurements.")));

    ASSERT_TRUE(PrinterColorBridge::getOBCCorrectedMeasurements(measured, grays, indices, 4, corrected));
    ASSERT_EQ(3, corrected.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(1, corrected[i].measurementCount());
        KvCT::MeasuredColorValue* m2 = nullptr;
        ASSERT_TRUE(corrected[i].measuredColor(2, m2));
        KvCT::ColorValue* value = nullptr;
        ASSERT_TRUE(m2->colorValue(KV_CS_LAB, value));
        const Lab got{value->coordinates()[0], value->coordinates()[1], value->coordinates()[2]};
        EXPECT_LT(deltaE(mixInXyz(chart[i].second, chart[i].first, 1.0 / 18), got), 0.01);
        EXPECT_EQ(targetCmyk(measured[i]), targetCmyk(corrected[i]));
    }
}

// The print preview of a small sRGB picture: the composite is the picture printed through the printer
// profile (perceptual) and shown back in sRGB (relative colorimetric), the ink view white with alpha 255
// less magenta's coverage, both as lcms2 computes them; channel 5 leaves the picture. The settings'
// black curve puts black where the profile build would.
TEST(PrinterColorBridge, PrintPreviewAsLcmsPrintsIt)
{
    QTemporaryDir dir;
    int status = -1;
    const std::array<std::array<unsigned char, 3>, 5> colors = {
        {{230, 120, 30}, {30, 60, 200}, {128, 128, 128}, {20, 160, 90}, {255, 255, 255}}};
    KvCorvexImageRef made = KvCorvexImageCreateAndSetup(5, 2, 3, KV_CS_RGB, 0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    unsigned char* data = KvCorvexImageGetData(made, &status);
    for (int i = 0; i < 10; ++i)
        std::copy(colors[std::size_t(i % 5)].begin(), colors[std::size_t(i % 5)].end(), data + i * 3);
    QFile srgb(ProfilesDirectory::instance()->srgbProfilePath());
    ASSERT_TRUE(srgb.open(QIODevice::ReadOnly));
    const QByteArray icc = srgb.readAll();
    KvCorvexImageSetICCProfile(made, icc.constData(), unsigned(icc.size()), &status);
    CorvexString path(dir.filePath(QStringLiteral("picture.tif")));
    KvCorvexImageSaveAsTiff(made, path.uniString(), &status);
    KvCorvexImageRelease(made);
    ASSERT_EQ(CX_SUCCESS, status);

    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setBlackType(3);   // the profile's own black
    QImage image(3, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    bridge->releasePrintPreview();
    PrinterColorBridge::updateProfileSettingsPreview(settings, image, 0);
    EXPECT_EQ(QSize(3, 3), image.size());
    ASSERT_TRUE(bridge->loadPrintPreviewImage(path));
    PrinterColorBridge::updateProfileSettingsPreview(settings, image, 5);
    EXPECT_EQ(QSize(3, 3), image.size());
    EXPECT_TRUE(mainLogText().contains(QStringLiteral("Invalid parameter for CorvexSDKWrapper::updateProfileSettingsPreview()")));

    cmsHPROFILE srgbProfile = cmsCreate_sRGBProfile();
    cmsHPROFILE printer = cmsOpenProfileFromFile(printerProfile().toUtf8().constData(), "r");
    ASSERT_TRUE(printer);
    cmsHTRANSFORM toInks = cmsCreateTransform(srgbProfile, TYPE_RGB_8, printer, TYPE_CMYK_8, INTENT_PERCEPTUAL, 0);
    cmsHTRANSFORM toInks16 = cmsCreateTransform(srgbProfile, TYPE_RGB_8, printer, TYPE_CMYK_16, INTENT_PERCEPTUAL, 0);
    cmsHTRANSFORM back = cmsCreateTransform(printer, TYPE_CMYK_16, srgbProfile, TYPE_RGB_8,
                                            INTENT_RELATIVE_COLORIMETRIC, 0);
    QImage composite = image, magenta = image;
    PrinterColorBridge::updateProfileSettingsPreview(settings, composite, 0);
    PrinterColorBridge::updateProfileSettingsPreview(settings, magenta, 2);
    ASSERT_EQ(QSize(5, 2), composite.size());
    ASSERT_EQ(QSize(5, 2), magenta.size());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        unsigned char inks[4];
        cmsUInt16Number inks16[4];
        unsigned char rgb[3];
        cmsDoTransform(toInks, colors[std::size_t(i)].data(), inks, 1);
        cmsDoTransform(toInks16, colors[std::size_t(i)].data(), inks16, 1);
        cmsDoTransform(back, inks16, rgb, 1);
        const QColor shown = composite.pixelColor(i, 1);
        EXPECT_NEAR(rgb[0], shown.red(), 3);
        EXPECT_NEAR(rgb[1], shown.green(), 3);
        EXPECT_NEAR(rgb[2], shown.blue(), 3);
        EXPECT_EQ(255, shown.alpha());
        const QColor ink = magenta.pixelColor(i, 0);
        EXPECT_EQ(QColor(255, 255, 255).rgb() & 0xffffff, ink.rgb() & 0xffffff);
        EXPECT_NEAR(255 - inks[1], ink.alpha(), 3);
    }

    // The settings' own black (black type 0: their curve, the preset that rises from the paper): no black
    // on white, black in the mid grey.
    ProfileSettingsInfo curve;
    curve.setDefaults(true);
    QImage black = image;
    PrinterColorBridge::updateProfileSettingsPreview(curve, black, 4);
    EXPECT_GE(black.pixelColor(4, 0).alpha(), 254);
    EXPECT_LT(black.pixelColor(2, 0).alpha(), 215);
    cmsDeleteTransform(toInks);
    cmsDeleteTransform(toInks16);
    cmsDeleteTransform(back);
    cmsCloseProfile(printer);
    cmsCloseProfile(srgbProfile);
    bridge->releasePrintPreview();
}

// The patches of an optimisation chart: as many as asked, each one CMYK target within the profile's 300 %
// ink limit; a missing profile appends nothing.
TEST(PrinterColorBridge, OptimizationPatchesComeFromTheProfile)
{
    QList<KvCT::Patch> patches{KvCT::Patch()};
    EXPECT_FALSE(PrinterColorBridge::generateOptimizationPatchesFromProfile(CorvexString(QStringLiteral("/none.icc")),
                                                                           400, patches));
    EXPECT_EQ(1, patches.size());
    EXPECT_TRUE(mainLogText().contains(QStringLiteral(
        "CorvexSDKWrapper::generateOptimizationPatchesFromProfile(): KvOptimizedTargetCreateFromProfile() failed.")));
    ASSERT_TRUE(PrinterColorBridge::generateOptimizationPatchesFromProfile(CorvexString(printerProfile()), 400,
                                                                          patches));
    ASSERT_EQ(401, patches.size());
    for (int i = 1; i < patches.size(); ++i) {
        EXPECT_EQ(1, patches[i].targetColors().size());
        const QVector<double> cmyk = targetCmyk(patches[i]);
        EXPECT_LE(cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3], 300.5);
    }
}
