/*
 * Exercises the bridge to the colour engine through its shared instance and holds the answers
 * against something outside it: sums done here, Little CMS, ArgyllCMS's iccdump or fixed values.
 * Most inputs are profiles written to a temporary folder, which are then edited, read, damaged or
 * removed. Failures are checked from several sides: the returned value, the caller's output left
 * alone, the file's bytes and the line in the log. Because the instance outlives a test, those
 * that switch off warnings, load a preview or change the profiles folder put that state back
 * before they end.
 */
#include "BoxRecorder.h"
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

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

using lumeroc::test::ScopedOverride;

namespace {

using lumeroc::test::displayLogText;
using lumeroc::test::mainLogText;

// The table has holes as well as an end: 14 lies inside the range of known codes, 127 is one past
// the last named one and -1 is below zero. These three must give the fallback text.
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

// A column of a colorimetric table of the data folder (wavelength, value...), by wavelength.
std::map<int, double> tableColumn(const QString& file, int column)
{
    std::map<int, double> values;
    QFile table(QDir(qEnvironmentVariable("LUMEROC_DATA_DIR")).filePath(QStringLiteral("colorimetry/") + file));
    // A table that cannot be opened gives an empty map. The spectral test asserts on that before
    // it reads values with at(), which throws for a missing wavelength.
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    table.readLine();   // the heading
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().trimmed().split(',');
        // Column 3 needs at least four fields. A shorter row, such as an empty line at the end, is
        // skipped and not stored as wavelength 0.
        if (fields.size() > column)
            values[fields[0].toInt()] = fields[column].toDouble();
    }
    return values;
}

// Correlated colour temperature by Robertson's method (1968): the isotemperature lines of CIE 1960
// uv at 31 reciprocal temperatures, the chromaticity placed between the two it lies between.
double robertsonCct(double x, double y, double z)
{
    // Each row holds a reciprocal temperature in units of 1e6 / K, the point u, v of the Planckian
    // locus there and the slope of the isotemperature line through it. The last row, 600, stands
    // for about 1667 K, which is the coolest light the method can place.
    static const double lines[31][4] = {
        {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
        {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
        {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
        {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
        {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
        {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
        {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
        {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
        {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
        {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
        {600, 0.33724, 0.36051, -116.45},
    };
    // The scale of x, y and z cancels in both quotients, so callers may pass plain sums without
    // normalising them. Equal values of 1 give d = 19, u = 4/19 = 0.2105 and v = 6/19 = 0.3158.
    const double d = x + 15 * y + 3 * z;
    const double u = 4 * x / d, v = 6 * y / d;
    double previous = 0;
    for (int i = 0; i < 31; ++i) {
        // The height of the point above or below the isotemperature line at the same u. Only its
        // sign matters for the search: when it differs from the previous row's, the point lies
        // between the two lines. The first row has no predecessor and so cannot match.
        const double distance = (v - lines[i][2]) - lines[i][3] * (u - lines[i][1]);
        if (i > 0 && ((distance < 0) != (previous < 0))) {
            // Dividing by the square root turns the vertical offset into the perpendicular
            // distance to the line, which is what the method interpolates with. The two distances
            // have opposite signs, so p falls between 0 and 1. With a = 0.003 and b = -0.001 p is
            // 0.75, and between rows 150 and 175 that gives 168.75, or about 5926 K.
            const double a = previous / std::sqrt(1 + lines[i - 1][3] * lines[i - 1][3]);
            const double b = distance / std::sqrt(1 + lines[i][3] * lines[i][3]);
            const double p = a / (a - b);
            return 1e6 / (lines[i - 1][0] + p * (lines[i][0] - lines[i - 1][0]));
        }
        previous = distance;
    }
    // The point lies on the same side of all 31 lines, so there is no pair of rows to interpolate
    // between.
    return -1;
}

// The engine's spectral measures against computations of their own: the colour temperatures of
// Planckian radiators, CIE illuminant A and of reflectances under D50 by Robertson's method from
// XYZ summed here at 10 nm, and the illuminance as 683 lm/W times the sum of E(l) ybar(l) 10 nm.
TEST(CorvexSDKWrapperTest, SpectralMeasuresAgreeWithRobertsonsMethodAndAHandSum)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    const std::map<int, double> xbar = tableColumn(QStringLiteral("cie1931_2deg_1nm.csv"), 1),
                                ybar = tableColumn(QStringLiteral("cie1931_2deg_1nm.csv"), 2),
                                zbar = tableColumn(QStringLiteral("cie1931_2deg_1nm.csv"), 3),
                                a = tableColumn(QStringLiteral("cie_illuminant_A_1nm.csv"), 1),
                                d50 = tableColumn(QStringLiteral("cie_illuminant_D50_5nm.csv"), 1);
    // The ybar and zbar columns come from the same file as xbar, so checking xbar covers them too.
    ASSERT_FALSE(xbar.empty() || a.empty() || d50.empty()) << "the data folder's colorimetric tables";
    // 36 values, 380-730 nm in steps of 10 nm: the engine's layout for that count.
    const auto sampled = [](const std::function<double(int)>& f) {
        // Both ends are included: (730 - 380) / 10 + 1 = 36 values. The lambdas below turn an
        // index back into its wavelength as 380 + 10 * i, so start and step must stay the same in
        // all of them.
        QList<double> values;
        for (int nm = 380; nm <= 730; nm += 10)
            values << f(nm);
        return values;
    };
    const auto xyzOf = [&](const QList<double>& light) {
        // The 10 nm step is left out of these sums because a colour temperature depends on their
        // ratios alone. The illuminance below is an absolute quantity and does multiply by it.
        double x = 0, y = 0, z = 0;
        for (int i = 0; i < light.size(); ++i) {
            const int nm = 380 + 10 * i;
            x += light[i] * xbar.at(nm), y += light[i] * ybar.at(nm), z += light[i] * zbar.at(nm);
        }
        return std::array<double, 3>{x, y, z};
    };
    const auto planck = [](double kelvin) {
        // Planck's law with the wavelength in metres gives power per metre of wavelength; the
        // final 1e-9 makes it per nanometre, the unit the illuminance sum needs. The temperature
        // is captured by value because the returned function outlives this call.
        return [kelvin](int nm) {
            const double l = nm * 1e-9;
            return 3.74183e-16 / std::pow(l, 5) / (std::exp(1.4388e-2 / (l * kelvin)) - 1) * 1e-9;   // W/m2/nm
        };
    };
    QString status;
    // The temperatures run from warm to very cool light, all hotter than the end of Robertson's
    // table. The tolerance is relative: 0.4 percent allows 8 K at 2000 K and 40 K at 10000 K.
    for (const double kelvin : {2000.0, 2856.0, 4000.0, 6500.0, 10000.0}) {
        const QList<double> light = sampled(planck(kelvin));
        const auto xyz = xyzOf(light);
        const double robertson = robertsonCct(xyz[0], xyz[1], xyz[2]);
        const double engine = bridge->colorTemperatureFromEmission(light, status);
        EXPECT_EQ(status, CorvexSDKWrapper::statusName(0)) << kelvin;
        EXPECT_NEAR(engine, robertson, robertson * 0.004) << "Planckian radiator of " << kelvin << " K";
        // Robertson's result is also held against the temperature that went into Planck's law. If
        // the row table or the data files were wrong, this line would fail and show that the
        // reference is at fault, not the engine.
        EXPECT_NEAR(robertson, kelvin, kelvin * 0.004) << "the judge itself";
        // Illuminance: 683 lm/W times the integral with the photopic curve.
        double sum = 0;
        for (int i = 0; i < light.size(); ++i)
            sum += light[i] * ybar.at(380 + 10 * i) * 10;
        // Both sides sum at 10 nm, and the remaining 0.5 percent leaves room for another way of
        // weighting or interpolating the samples.
        EXPECT_NEAR(bridge->luxFromSpectrum(light, status), 683 * sum, 683 * sum * 0.005) << kelvin;
        EXPECT_EQ(status, CorvexSDKWrapper::statusName(0));
    }
    // Illuminant A is tabulated as relative power, which is enough for a colour temperature but
    // would mean nothing as an illuminance, so no lux value is checked for it.
    const QList<double> illuminantA = sampled([&](int nm) { return a.at(nm); });
    const auto xyzA = xyzOf(illuminantA);
    EXPECT_NEAR(bridge->colorTemperatureFromEmission(illuminantA, status), robertsonCct(xyzA[0], xyzA[1], xyzA[2]), 12);
    EXPECT_NEAR(robertsonCct(xyzA[0], xyzA[1], xyzA[2]), 2856, 12) << "illuminant A";

    // Reflectances: the light they reflect of D50.
    const auto d50At = [&](int nm) { return nm % 10 == 0 ? d50.at(nm) : 0.0; };
    for (const auto& reflectance : std::vector<std::function<double(int)>>{
             [](int) { return 0.5; },                                   // grey: D50's own temperature
             [](int nm) { return 0.9 - 0.6 * (nm - 380) / 350.0; },     // bluish
             [](int nm) { return 0.3 + 0.5 * (nm - 380) / 350.0; }}) {   // warm
        const QList<double> values = sampled(reflectance);
        // The reference needs the light that leaves the surface, so each reflectance is multiplied
        // by D50 here. The bridge is given the bare reflectance and has to apply the illuminant
        // itself. The second function falls from 0.9 at 380 nm to 0.3 at 730 nm, the third rises
        // from 0.3 to 0.8.
        const auto xyz = xyzOf(sampled([&](int nm) { return reflectance(nm) * d50At(nm); }));
        const double robertson = robertsonCct(xyz[0], xyz[1], xyz[2]);
        const double engine = bridge->colorTemperatureFromReflectance(values, status);
        EXPECT_EQ(status, CorvexSDKWrapper::statusName(0));
        EXPECT_NEAR(engine, robertson, robertson * 0.005) << "reflectance " << values.first() << ".." << values.last();
    }

    // What makes no spectrum: the engine's reason, -1 or 0.
    EXPECT_EQ(bridge->colorTemperatureFromEmission({1.0}, status), -1);
    EXPECT_NE(status, CorvexSDKWrapper::statusName(0));
    EXPECT_EQ(bridge->luxFromSpectrum({}, status), 0);
    EXPECT_NE(status, CorvexSDKWrapper::statusName(0));
    EXPECT_EQ(bridge->colorTemperatureFromReflectance(sampled([](int) { return 0.0; }), status), 0) << "black reflects nothing";
    EXPECT_NE(status, CorvexSDKWrapper::statusName(0));
}

TEST(CorvexSDKWrapperTest, ColorSpaceNamesFallBackToUnknown)
{
    CorvexSDKWrapper::instance();
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(1), QStringLiteral("L*a*b*"));
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(16), QStringLiteral("CMYK+4"));
    // 11 is a gap between the named spaces 1 and 16, and 99 is past them; both must give the
    // placeholder text.
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(11), QStringLiteral("-Unknown-"));
    EXPECT_EQ(CorvexSDKWrapper::colorSpaceName(99), QStringLiteral("-Unknown-"));
}

TEST(CorvexSDKWrapperTest, ProfileKindsAndVersions)
{
    BridgeTestProfiles profiles;
    cmsHPROFILE link = cmsCreateLinearizationDeviceLink(cmsSigRgbData, nullptr);
    ASSERT_TRUE(BridgeTestProfiles::save(link, profiles.path("link.icc")));
    // A printer profile whose device space is Lab has the output class but is neither RGB nor
    // CMYK. It must get kind 0, which shows that the class alone does not decide.
    cmsHPROFILE labPrinter = cmsCreateLab4Profile(nullptr);
    cmsSetDeviceClass(labPrinter, cmsSigOutputClass);
    ASSERT_TRUE(BridgeTestProfiles::save(labPrinter, profiles.path("lab-printer.icc")));
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    // The version text is the header's version field in hexadecimal without leading zeros: the
    // major number in the top byte, the minor one in the next four bits. Version 4.3 is 0x04300000
    // and so reads "0x4300000", and 2.1 reads "0x2100000". A file that cannot be opened reads
    // "0x0".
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
        // Reset for each formula, so that a call which returns true without writing its result is
        // caught by the comparison with 0.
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
    // The colours differ by 3 in L* and 4 in a*, so the distance is the square root of 9 + 16,
    // exactly 5.
    ASSERT_TRUE(bridge->calculateDeltaE76({50, 0, 0}, {53, 4, 0}, de));
    EXPECT_NEAR(de, 5.0, 1e-12);
    // A value that no formula above produced, so any write by the failing calls shows. The first
    // fails because one colour has two components instead of three, the second because its
    // lightness weight is 0.
    de = 7;
    EXPECT_FALSE(bridge->calculateDeltaE76({50, 0}, {53, 4, 0}, de));
    EXPECT_FALSE(bridge->calculateDeltaE2000(a, b, 0, 1, 1, de)); // weights must be positive
    EXPECT_EQ(de, 7) << "a failure leaves the caller's value";
}

TEST(CorvexSDKWrapperTest, ViewingEnvironmentsOfEachIlluminantKind)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    int status = -1;
    // The first argument selects the kind of illuminant and with it which of the others counts: 0
    // takes the standard illuminant, 1 the daylight temperature in kelvin, 2 the spectrum. The
    // unused ones are passed as 0, null or an empty name.
    KvViewingEnvironmentRef standard = bridge->createViewingEnvRef(0, KV_ILLUMINANT_D50, 0, nullptr, QString(), status);
    EXPECT_NE(standard, nullptr);
    EXPECT_EQ(status, CX_SUCCESS);
    KvViewingEnvironmentRelease(standard);
    KvViewingEnvironmentRef daylight = bridge->createViewingEnvRef(1, 0, 6504, nullptr, QString(), status);
    EXPECT_NE(daylight, nullptr);
    KvViewingEnvironmentRelease(daylight);
    // 36 equal values form an equal-energy spectrum in the engine's 380 to 730 nm layout.
    std::vector<double> flat(36, 1.0);
    KvColorRef spectrum = KvColorCreate(flat.data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    KvViewingEnvironmentRef custom = bridge->createViewingEnvRef(2, 0, 0, spectrum, QStringLiteral("Booth"), status);
    EXPECT_NE(custom, nullptr);
    KvViewingEnvironmentRelease(custom);
    // The spectrum stays the test's to release; handing it to the viewing environment does not
    // relieve the caller of that.
    KvColorRelease(spectrum);
    EXPECT_EQ(bridge->createViewingEnvRef(1, 0, 100, nullptr, QString(), status), nullptr) << "no daylight at 100 K";
    EXPECT_EQ(bridge->createViewingEnvRef(3, 0, 0, nullptr, QString(), status), nullptr);
    // An exact count of one shows that kind 3 is logged once and that the refused temperature of
    // 100 K is not reported under the same text.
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
    // The white differs from D50, so Little CMS writes a chromatic adaptation tag when it creates
    // the profile. The test relies on that and adds just the luminance itself.
    cmsHPROFILE d65 = BridgeTestProfiles::makeRgb(primaries, {0.3127, 0.3290, 1}, 2.2);
    // The XYZ of D65 scaled to a white of 120 cd/m2: X is 114.06 and Z is 130.68. The tag stores
    // fixed-point numbers, hence the comparison with a tolerance and not for equality.
    const cmsCIEXYZ lumi{0.9505 * 120.0, 120.0, 1.089 * 120.0};
    ASSERT_TRUE(cmsWriteTag(d65, cmsSigLuminanceTag, &lumi));
    ASSERT_TRUE(BridgeTestProfiles::save(d65, display));
    const QString bare = profiles.path("Bare.icc");
    cmsHPROFILE d50 = BridgeTestProfiles::makeRgb(primaries, {0.3457, 0.3585, 1}, 2.2);
    // Writing a null pointer deletes the tag. Little CMS adds an adaptation tag to a profile with
    // a D50 white as well, so without this line the bare profile would still have one.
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
    // Element r, c of the matrix is at index 3 * r + c, which puts the diagonal at 0, 4 and 8.
    ASSERT_EQ(matrix.size(), 9);
    // The Bradford matrix from D65 to D50, row by row.
    EXPECT_NEAR(matrix[0], 1.0479, 1e-3);
    EXPECT_NEAR(matrix[4], 0.9904, 1e-3);
    EXPECT_NEAR(matrix[8], 0.7519, 1e-3);

    // The lists still hold the good answers of the first profile. The failing calls below get them
    // as output, so clearing or partly filling a list would show up as a difference.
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
    // Without a map there is nothing to attach to, and the call has to report that through the
    // status instead of using the null pointer.
    CorvexSDKWrapper::attachOBCPrinterMetadata(nullptr, status);
    EXPECT_EQ(status, CX_FAILURE);
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    CorvexSDKWrapper::attachOBCPrinterMetadata(map, status);
    EXPECT_EQ(status, CX_SUCCESS);
    CorvexSDKWrapper::attachDeviceLinkProfileNames(map, "Source.icc", "Destination.icc", status);
    EXPECT_EQ(status, CX_SUCCESS);
    QMap<QString, QString> entries;
    // Both calls add to the same map, two entries each. The count and the full comparison together
    // show that the second call kept the entries of the first.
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
    // Without the tool ran stays false, which callers use to tell "not installed" from "ran and
    // found an error".
    if (QStandardPaths::findExecutable(QStringLiteral("iccdump")).isEmpty())
        return dump;
    QProcess process;
    process.start(QStringLiteral("iccdump"), arguments);
    dump.ran = process.waitForFinished(60000);
    dump.exitCode = process.exitCode();
    // Both streams are joined because the callers search the text for errors and warnings wherever
    // the tool prints them.
    dump.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return dump;
}

QString dumpedText(const QString& path, const char* tag)
{
    const IccDump dump = iccdump({"-v3", "-t", QString::fromLatin1(tag), path});
    for (const QString& line : dump.output.split(QLatin1Char('\n'))) {
        // The tool prints a text as lines that start with their offset. The marker is 8 characters
        // long, so the text begins at at + 8. Only the line at offset 0 is returned, so a text
        // compared this way has to fit on one line of the dump.
        const int at = line.indexOf(QStringLiteral("0x0000: "));
        if (at >= 0)
            return line.mid(at + 8).trimmed();
    }
    return QString();
}

QString lcmsText(cmsHPROFILE h, cmsTagSignature tag)
{
    // The text object belongs to the open profile and goes away with it, so the text is copied
    // into a QString and the pointer is not handed out.
    const cmsMLU* mlu = static_cast<const cmsMLU*>(cmsReadTag(h, tag));
    if (!mlu)
        return QString();
    wchar_t buffer[512] = {};
    // The size is given in bytes, not characters, which is why it is sizeof and not 512.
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
        // The same name serves each case; copy removes the previous file first, so no edit carries
        // over from one profile to the next.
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
        // The white is given as L*a*b* but stored in the profile as fixed-point XYZ, so it comes
        // back with a small rounding difference.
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
        // The conversion back to L*a*b* must use D50, the white of the profile connection space,
        // as its reference. With another white the three numbers would not match the ones written.
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, wtpt);
        EXPECT_NEAR(lab.L, paper[0], 0.01);
        EXPECT_NEAR(lab.a, paper[1], 0.01);
        EXPECT_NEAR(lab.b, paper[2], 0.01);
        cmsCloseProfile(h);

        // ArgyllCMS reads the whole profile without an error and shows the same texts.
        if (!c.argyllReads)
            continue;
        const IccDump whole = iccdump({"-v3", path});
        // The checks with Little CMS come first, so they are made for this profile even where
        // iccdump is absent.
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
    // An ICC header takes 128 bytes and the tag count 4, so 200 bytes leave 68 for the tag table:
    // five entries of 12 bytes and part of a sixth. The file still starts like a profile, but its
    // tag data is gone.
    ASSERT_TRUE(file.resize(200));
    const QByteArray before = [&] { file.open(QIODevice::ReadOnly); return file.readAll(); }();
    // Closed before the bridge touches the path, and opened again at the end to compare the bytes.
    file.close();
    for (const QString& path : {profiles.path("missing.icc"), damaged}) {
        EXPECT_FALSE(bridge->setProfileDescription(path, QStringLiteral("x")));
        EXPECT_FALSE(bridge->setProfileWhitePoint(path, {96, 0, 0}));
        // Recognisable values, so that a failed read which clears or overwrites the vector is
        // noticed.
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
    // A failed edit must not create the file it was asked to change.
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
    // The profile has to be in place before the folder is made read-only, since afterwards no file
    // can be added.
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
    // Declared after the profiles object and therefore destroyed before it, so this guard ends
    // before the temporary folder is removed.
    const lumeroc::test::ScopedReadOnlyFolder readOnly(QFile::encodeName(folder).toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew right before each edit. The four edits give the same reason text, so a log
        // read from its start would let the line of an earlier edit pass for this one.
        const lumeroc::test::LogGrowth log;
        QString reason;
        EXPECT_FALSE(c.edit(&reason));
        EXPECT_EQ(reason, QStringLiteral("CX_FILE_CREATE_ERROR: %1: Permission denied").arg(path));
        EXPECT_TRUE(log.text().contains(reason)) << log.text().toStdString();
        EXPECT_EQ(lumeroc::test::fileBytes(QFile::encodeName(path).toStdString()), before);
        // The listing holds one name, which rules out a half-written or temporary file left next
        // to the profile.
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
    // The readers do not share a log or a wording, so each case carries the file to watch and the
    // full line expected in it. The adaptation matrix reports to the display log, the other two to
    // the main log.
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
    // The CreatorApp entry is what separates these copies from the foreign ones. The unmarked
    // originals stay as they are and serve below as the foreign profiles.
    for (const QString& own : {ownDisplay, ownCmyk, ownObc, ownRgbPrinter, ownWithoutCxf})
        ASSERT_TRUE(bridge->setProfileMetadataValue(own, "CreatorApp", "Quorlen"));
    ASSERT_TRUE(bridge->setProfileMetadataValue(ownObc, "CreatorType", "OBCPrinter"));
    // The display copy gets no CxF data and is still expected to be accepted, which shows that the
    // display workflow does not ask for it. The last CMYK copy goes without so that it is refused
    // for that reason.
    for (const QString& withCxf : {ownCmyk, ownObc, ownRgbPrinter})
        ASSERT_TRUE(BridgeTestProfiles::addCxf(withCxf));
    // Copied after the creator entry and the CxF data were written, so the cut to 300 bytes is its
    // one difference from an accepted profile. It gets the same warning as a foreign one.
    const QString damaged = profiles.copy(ownCmyk, "damaged.icc");
    ASSERT_TRUE(QFile(damaged).resize(300));

    const QString notOurs = "This profile was not created by Torvane\nand cannot be modified or optimized further.";
    const QString notObc = "This profile is not an OBC profile. Hence, cannot be used in this workflow.";
    const QString noCxf = "This profile lacks CxF data\nand cannot be modified or optimized further.";
    const QString rgbNotCmyk = "Profile's color space is RGB, but CMYK was expected.";
    const QString cmykNotRgb = "Profile's color space is CMYK, but RGB was expected.";
    // The chart space is 0 for an RGB chart, 1 for a CMYK chart and -1 where the display workflow
    // has none. Each refused case is meant to hit one warning: the CMYK copy in the OBC workflow,
    // for instance, has the creator and the CxF data and lacks just the OBC entry.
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
    // The bridge opens no box of its own: it gives the warning for the page to show.
    const lumeroc::test::BoxRecorder boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance keeps its quiet state between calls. Without this a refused case would
        // silence the warning of the next one.
        bridge->onEnableProfileErrorDialogs(); // as the timer does, 2000 ms after a warning
        const bool accepted = c.warning.isEmpty();
        // The same drop handled by two views, then a third view at once: one warning, three answers.
        QStringList given;
        for (int view = 0; view < 3; ++view) {
            // The text going in is not empty, so a call that leaves it alone adds "stale" to the
            // list and fails the comparison. A foreign profile gives its text on the first call
            // and an empty one on the second and third, which makes a list of one; an accepted
            // profile gives an empty list.
            QString warning = QStringLiteral("stale");
            EXPECT_EQ(bridge->validateProfile(c.path, c.chartSpace, c.workflow, warning), accepted) << "view " << view;
            if (!warning.isEmpty())
                given << warning;
        }
        EXPECT_EQ(given, accepted ? QStringList() : QStringList{c.warning});
        // A refusal turns the warnings off until onEnableProfileErrorDialogs runs again, while an
        // accepted profile leaves them on.
        EXPECT_EQ(bridge->profileErrorDialogsEnabled(), accepted);
    }
    EXPECT_EQ(boxes.size(), 0) << boxes.texts().join('|').toStdString();
    // Once the quiet time is over the warning is given again.
    bridge->onEnableProfileErrorDialogs();
    QString warning;
    EXPECT_FALSE(bridge->validateProfile(profiles.srgb(), -1, 1, warning));
    EXPECT_EQ(warning, notOurs);
    // Leaves the shared instance with its warnings on for whatever test runs next.
    bridge->onEnableProfileErrorDialogs();
}

// ---------------------------------------------------------------- images and the before profile

TEST(CorvexSDKWrapperTest, ImageFilesWithoutAnEmbeddedProfileGiveNoPreview)
{
    BridgeTestProfiles profiles;
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    // The picture is saved by Qt and given no colour profile, which is the condition under test;
    // its size and colour do not matter.
    QImage image(16, 8, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    const QString plain = profiles.path("plain.tif");
    ASSERT_TRUE(image.save(plain, "TIFF"));
    const QString output = profiles.path("transformed_image.tif");
    EXPECT_TRUE(bridge->transformImage(plain, output, profiles.srgb()).isNull());
    const QString log = displayLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("The image selected does not have an embedded profile.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Transform image failure params: Image [%1] To profile [%2]").arg(plain, profiles.srgb())));
    // A file that is not there takes another path through the log: a line with the engine's status
    // instead of the one about the embedded profile.
    EXPECT_TRUE(bridge->transformImage(profiles.path("none.tif"), output, profiles.srgb()).isNull());
    EXPECT_TRUE(displayLogText().contains(QStringLiteral("Failed to transform image with kvStatus ")));
}

TEST(CorvexSDKWrapperTest, ADisplayWithoutAProfileLeavesNoBeforeProfile)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    // An old cache file is planted first, so the test shows that it is removed and not just that
    // none is written. It relies on the engine reporting no profile for display 0 where the tests
    // run.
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
    // Twice the preview's limit on the longer side, so that loading has to reduce it. The picture
    // is made with the engine because it needs an embedded profile.
    KvCorvexImageRef made = KvCorvexImageCreateAndSetup(2000, 1000, 3, KV_CS_RGB, 0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    QFile srgb(profiles.srgb());
    ASSERT_TRUE(srgb.open(QIODevice::ReadOnly));
    const QByteArray icc = srgb.readAll();
    KvCorvexImageSetICCProfile(made, icc.constData(), unsigned(icc.size()), &status);
    const QString picture = profiles.path("picture.tif");
    // Kept in a variable of its own so that the string is still alive while the engine reads the
    // pointer taken from it.
    CorvexString picturePath(picture);
    KvCorvexImageSaveAsTiff(made, picturePath.uniString(), &status);
    KvCorvexImageRelease(made);
    ASSERT_EQ(CX_SUCCESS, status);
    QImage image(16, 8, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    const QString plain = profiles.path("plain.tif");
    ASSERT_TRUE(image.save(plain, "TIFF"));

    // One folder gets both preview profiles and the other stays empty. The content does not matter
    // here, so both files are copies of the same CMYK profile under the names the program looks
    // for.
    QTemporaryDir withPreview, withoutPreview;
    for (const char* name : {"labpreview.icc", "cmykPreview.icc"})
        ASSERT_TRUE(QFile::copy(BridgeTestProfiles::committedCmyk(), QDir(withPreview.path()).filePath(name)));
    ProfilesDirectory* directory = ProfilesDirectory::instance();
    // The profiles directory is shared by the whole program, so its folder is remembered here and
    // set again at the end.
    const QString previous = directory->programProfilesFolder();

    struct Case {
        const char* what;
        QString picture, folder;
        bool loads;
        QSize size;
        QString logLine;
    };
    // The order matters because one preview is reused throughout: the last case shows that a
    // picture loads again after three failures. 2000 by 1000 pixels are halved to 1000 by 500. A
    // picture without a profile leaves a size of 0 by 0, a missing one the invalid QSize(), which
    // is -1 by -1. With the preview profiles missing the picture's size is known although loading
    // fails.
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
        // Set before the load, which looks for the two preview profiles in this folder.
        directory->setProgramProfilesFolder(k.folder);
        EXPECT_EQ(k.loads, bridge->loadPrintPreviewImage(k.picture));
        EXPECT_EQ(k.size, bridge->printPreviewImageSize());
        if (!k.logLine.isEmpty()) {
            EXPECT_TRUE(mainLogText().contains(k.logLine));
        }
    }
    // The checks in the loop do not end the test when they fail, so the preview is released and
    // the folder restored in that case too.
    bridge->releasePrintPreview();
    directory->setProgramProfilesFolder(previous);
}
