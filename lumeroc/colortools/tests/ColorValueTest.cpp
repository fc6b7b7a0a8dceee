#include "ColorToolsTestSupport.h"

#include "CmykColorValue.h"
#include "Color.h"
#include "DensityColorValue.h"
#include "FiveColorValue.h"
#include "LabColorValue.h"
#include "LchColorValue.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"
#include "SixColorValue.h"
#include "SpectralColorValue.h"
#include "UVPrimeColorValue.h"
#include "ViewingIlluminant.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"
#include "xyColorValue.h"

#include <QFile>
#include <QTemporaryDir>

#include <lcms2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace KvCT;
using colortoolstest::ColorToolsTest;
using colortoolstest::referenceProfiles;

namespace {

QVector<double> flat(int count, double value)
{
    return QVector<double>(count, value);
}

// A smooth reflectance on 10 nm bands from first (nm).
QVector<double> ramp(int count, double first)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values << 0.2 + 0.6 * (first + 10 * i - 380) / 350.0;
    return values;
}

TEST_F(ColorToolsTest, PerfectReflectorIsLab100UnderD50)
{
    SpectralColorValue white(flat(36, 1.0), 1);
    LabColorValue lab(10, 10, 10, 3, 1);
    ASSERT_TRUE(white.convertTo(lab, 1, 0));
    EXPECT_NEAR(lab.L(), 100.0, 0.01);
    EXPECT_NEAR(lab.a(), 0.0, 0.01);
    EXPECT_NEAR(lab.b(), 0.0, 0.01);
    EXPECT_EQ(lab.illuminant(), 1);
    EXPECT_EQ(lab.observer(), 0);

    // Under D65 and the 10 degree observer the codes follow the conversion.
    ASSERT_TRUE(white.convertTo(lab, 3, 1));
    EXPECT_EQ(lab.illuminant(), 3);
    EXPECT_EQ(lab.observer(), 1);
    EXPECT_NEAR(lab.L(), 100.0, 0.01);

    EXPECT_FALSE(white.convertTo(lab, 1, 2));
    EXPECT_TRUE(log.contains("SpectralColorValue::convertTo(Lab): Unsupported observer 2."));
    EXPECT_FALSE(white.convertTo(lab, 5, 0));
    EXPECT_TRUE(log.contains("SpectralColorValue::convertTo(Lab): Unsupported illuminant 5."));
    // D55 and D75 (codes 2 and 4) are named like the other standard illuminants.
    for (int code : {2, 4}) {
        ASSERT_TRUE(white.convertTo(lab, code, 0)) << code;
        EXPECT_NEAR(lab.L(), 100.0, 0.01);
        EXPECT_EQ(lab.illuminant(), code);
    }
}

TEST_F(ColorToolsTest, XyzToLabIsLabelledWithItsIlluminant)
{
    XYZColorValue d65White(95.047, 100.0, 108.883);
    LabColorValue lab;
    ASSERT_TRUE(d65White.convertTo(lab, 3, 0));
    EXPECT_EQ(lab.illuminant(), 3);
    EXPECT_EQ(lab.observer(), 0);
    EXPECT_NEAR(lab.L(), 100.0, 0.05);
    EXPECT_NEAR(lab.a(), 0.0, 0.05);
    EXPECT_NEAR(lab.b(), 0.0, 0.05);

    XYZColorValue d50White(96.422, 100.0, 82.521);
    ASSERT_TRUE(d50White.convertTo(lab, 1, 0));
    EXPECT_EQ(lab.illuminant(), 1);
    EXPECT_NEAR(lab.a(), 0.0, 0.01);
}

TEST_F(ColorToolsTest, D65WhiteChromaticityInUPrimeVPrime)
{
    UVPrimeColorValue fromXy;
    ASSERT_TRUE(fromXy.setFromxy(0.3127, 0.3290));
    EXPECT_NEAR(fromXy.uPrime(), 0.1978, 0.00005);
    EXPECT_NEAR(fromXy.vPrime(), 0.4683, 0.00005);
    double x = 0, y = 0;
    ASSERT_TRUE(fromXy.toxy(x, y));
    EXPECT_NEAR(x, 0.3127, 1e-9);
    EXPECT_NEAR(y, 0.3290, 1e-9);

    UVPrimeColorValue fromXyz;
    ASSERT_TRUE(XYZColorValue(95.047, 100.0, 108.883).toUVPrime(fromXyz));
    EXPECT_NEAR(fromXyz.uPrime(), 0.1978, 0.00005);
    EXPECT_NEAR(fromXyz.vPrime(), 0.4683, 0.00005);
}

TEST_F(ColorToolsTest, FailedConversionsSayFalse)
{
    // No luminance at all.
    UVPrimeColorValue target(QVector<double>{0.1, 0.2});
    EXPECT_FALSE(XYZColorValue(0.00004, 0, 0).toUVPrime(target));
    // u' of pure X is 4/1 = 4, outside the u'v' range: refused, so not a success.
    EXPECT_FALSE(XYZColorValue(10, 0, 0).toUVPrime(target));
    EXPECT_EQ(target.coordinates(), (QVector<double>{0.1, 0.2}));

    // An LCh without coordinates gives a negative L that the Lab value refuses.
    LabColorValue lab(50, 1, 2);
    EXPECT_FALSE(LchColorValue().convertTo(lab));
    EXPECT_EQ(lab.coordinates(), (QVector<double>{50, 1, 2}));
    ASSERT_TRUE(LchColorValue(50, 20, 90, 1, 0).convertTo(lab));
    EXPECT_NEAR(lab.a(), 0.0, 1e-9);
    EXPECT_NEAR(lab.b(), 20.0, 1e-9);

    // Illuminance of a spectrum the engine refuses (neither 31 nor 36 bands) is undefined.
    SpectralColorValue odd(flat(10, 0.5), WavelengthRange(10, 380, 10), 0);
    EXPECT_EQ(odd.lux(), -1.0);
    EXPECT_TRUE(log.contains("SpectralColorValue::lux. Failed to convert spectral to LUX."));
}

TEST_F(ColorToolsTest, ChromaticityAndDensityValuesCanBeCloned)
{
    const std::unique_ptr<ColorValue> xy(xyColorValue(QVector<double>{0.3, 0.4}).clone());
    const std::unique_ptr<ColorValue> uv(UVPrimeColorValue(QVector<double>{0.2, 0.45}).clone());
    const std::unique_ptr<ColorValue> density(DensityColorValue(0.1, 1.2, 0.3, 25).clone());
    ASSERT_TRUE(xy && uv && density);
    EXPECT_EQ(xy->coordinates(), (QVector<double>{0.3, 0.4}));
    EXPECT_EQ(uv->colorSpace(), 19);
    EXPECT_EQ(density->colorSpace(), 25);
    EXPECT_EQ(density->coordinates(), (QVector<double>{0.1, 1.2, 0.3}));
    // There is still no default value of these spaces.
    EXPECT_EQ(ColorValue::colorValueFactory(18), nullptr);
    EXPECT_EQ(ColorValue::colorValueFactory(25), nullptr);
    EXPECT_TRUE(log.contains("ColorValue::factoryHelper(): Create class failed for colorspace 25."));
}

// A 31-band spectrum (400-700 nm) must give what the same spectrum on the 36 standard bands gives.
TEST_F(ColorToolsTest, ThirtyOneBandSpectraAreResampledNotShifted)
{
    QVector<double> standard = ramp(36, 380);
    // Beyond 400-700 the short spectrum holds its end values.
    for (int i = 0; i < 2; ++i)
        standard[i] = standard[2];
    for (int i = 33; i < 36; ++i)
        standard[i] = standard[32];
    SpectralColorValue full(standard, 1);
    SpectralColorValue short31(ramp(31, 400), WavelengthRange(31, 400, 10), 1);

    for (int code : {21, 25, 26}) {
        DensityColorValue a(code), b(code);
        ASSERT_TRUE(full.convertTo(a));
        ASSERT_TRUE(short31.convertTo(b));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.coordinates()[c], b.coordinates()[c], 1e-9) << code;
    }
    // XYZ of a spectrum outside the engine's default layouts (41 bands from 360 nm).
    QVector<double> wide = ramp(41, 360);
    SpectralColorValue from360(wide, WavelengthRange(41, 360, 10), 1);
    XYZColorValue xyzWide, xyzStandard;
    ASSERT_TRUE(from360.convertTo(xyzWide, 1));
    ASSERT_TRUE(SpectralColorValue(ramp(36, 380), 1).convertTo(xyzStandard, 1));
    EXPECT_NEAR(xyzWide.Y(), xyzStandard.Y(), 1e-6);
    EXPECT_NEAR(SpectralColorValue(flat(31, 0.01), WavelengthRange(31, 400, 10), 0).lux(),
                SpectralColorValue(flat(36, 0.01), 0).lux(), 1.0);

    const ViewingIlluminant d65(3);
    LabColorValue a, b;
    ASSERT_TRUE(full.convertTo(a, d65, 1));
    ASSERT_TRUE(short31.convertTo(b, d65, 1));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(a.coordinates()[c], b.coordinates()[c], 1e-9);
    EXPECT_EQ(b.illuminant(), 1);
}

TEST_F(ColorToolsTest, CmykToSrgbMatchesLittleCms)
{
    const auto& profiles = referenceProfiles();
    cmsHPROFILE cmyk = cmsOpenProfileFromFile(profiles.cmyk().toUtf8().constData(), "r");
    cmsHPROFILE srgb = cmsOpenProfileFromFile(profiles.srgb().toUtf8().constData(), "r");
    ASSERT_TRUE(cmyk && srgb);
    cmsHTRANSFORM plain = cmsCreateTransform(cmyk, TYPE_CMYK_DBL, srgb, TYPE_RGB_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    ASSERT_NE(plain, nullptr);
    const QVector<QVector<double>> inks{{0, 0, 0, 0}, {20, 40, 60, 10}, {100, 0, 0, 0}, {0, 70, 30, 50}};
    for (const QVector<double>& ink : inks) {
        CmykColorValue value(ink);
        RgbColorValue rgb(1, 2, 3);
        ASSERT_TRUE(value.convertToSrgb(rgb));
        double theirs[3];
        cmsDoTransform(plain, ink.constData(), theirs, 1);
        // The engine clips device values to 0-255; plain Little CMS in doubles does not.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb.coordinates()[c], std::min(1.0, std::max(0.0, theirs[c])) * 255.0, 0.5)
                << ink[0] << " " << ink[1];
    }
    cmsDeleteTransform(plain);
    cmsCloseProfile(cmyk);
    cmsCloseProfile(srgb);

    // Round trip of a Lab value through the printer profile.
    LabColorValue lab(60, 10, -20);
    QVector<double> device;
    ASSERT_TRUE(lab.exportWithProfile(profiles.cmyk(), device));
    ASSERT_EQ(device.size(), 4);
    LabColorValue back;
    ASSERT_TRUE(back.importWithProfile(profiles.cmyk(), device));
    EXPECT_NEAR(back.L(), 60, 3);
    EXPECT_EQ(ColorValue::profileColorSpace(profiles.cmyk()), 1);
    EXPECT_EQ(ColorValue::profileKindFlags(profiles.cmyk()), 8);
    EXPECT_EQ(ColorValue::profileKindFlags(profiles.path("CMYK_2-Profile.icc")), 32);
    EXPECT_EQ(ColorValue::profileKindFlags(profiles.path("missing.icc")), 0);

    // The extra-colorant values convert through their own profile.
    SixColorValue six(QVector<double>{0, 0, 0, 0, 0, 0});
    RgbColorValue white;
    ASSERT_TRUE(six.convertToSrgb(white));
    EXPECT_GT(white.red(), 250);
}

// The engine's result of a colour through a transform made for this call alone.
QVector<double> freshlyConverted(const QString& source, const QString& destination, KvColorRef color)
{
    int error = 0;
    KvTransformRef transform = ColorValue::createTransform(source, destination, &error);
    KvColorRef result = error ? nullptr : KvTransformDoTransform(transform, color, &error);
    QVector<double> values(error || !result ? 0 : KvColorGetNumberOfCoordinates(result, &error));
    if (!values.isEmpty())
        KvColorGetCoordinates(result, values.data(), &error);
    KvColorRelease(result);
    KvTransformRelease(transform);
    return error ? QVector<double>() : values;
}

// Conversions through the shared transforms give to the bit what a transform made for each one
// gives; a transform is shared while its files stay as they are and made anew for other files,
// a file written anew at the same path, or once it fell out of the kept set.
TEST_F(ColorToolsTest, SharedTransformsGiveTheSameNumbersAndFollowTheirFiles)
{
    const auto& profiles = referenceProfiles();
    const QString srgb = profiles.srgb(), cmyk = profiles.cmyk(), six = profiles.path("CMYK_2-Profile.icc");
    struct Case {
        ColorValue* value;
        QString profile;
    };
    CmykColorValue ink(QVector<double>{20, 40, 60, 10});
    SixColorValue sixInks(QVector<double>{10, 0, 30, 5, 60, 20});
    const Case cases[] = {{&ink, cmyk}, {&sixInks, six}};
    for (const Case& c : cases) {
        const QVector<double> fresh = freshlyConverted(c.profile, srgb, c.value->kvUpdate());
        ASSERT_EQ(fresh.size(), 3);
        for (int round = 0; round < 2; ++round) {
            RgbColorValue rgb;
            ASSERT_TRUE(c.value->convertToSrgb(rgb));
            EXPECT_EQ(rgb.coordinates(), fresh) << c.profile.toStdString() << " round " << round;
        }
    }
    LabColorValue lab(60, 10, -20);
    QVector<double> device;
    ASSERT_TRUE(lab.exportWithProfile(cmyk, device));
    EXPECT_EQ(device, freshlyConverted(profiles.lab(), cmyk, lab.kvUpdate()));

    int error = -1;
    const std::shared_ptr<KvTransform> first = ColorValue::sharedTransform(cmyk, srgb, &error);
    ASSERT_TRUE(first);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ColorValue::sharedTransform(cmyk, srgb, nullptr), first);
    EXPECT_NE(ColorValue::sharedTransform(six, srgb, nullptr), first) << "another source profile";
    EXPECT_NE(ColorValue::sharedTransform(cmyk, profiles.lab(), nullptr), first) << "another destination";
    EXPECT_FALSE(ColorValue::sharedTransform(profiles.path("missing.icc"), srgb, &error));
    EXPECT_NE(error, 0);

    // A profile written anew at the same path (a temporary renamed over it) is read again: here it
    // turns from a CMYK printer's into an RGB display's, so the new transform takes RGB and refuses
    // CMYK, and the profile's colour space and kind are those of the new file.
    QTemporaryDir dir;
    const QString changing = dir.filePath("changing.icc"), staged = dir.filePath("staged.icc");
    ASSERT_TRUE(QFile::copy(cmyk, changing));
    const std::shared_ptr<KvTransform> before = ColorValue::sharedTransform(changing, srgb, nullptr);
    ASSERT_TRUE(before);
    EXPECT_EQ(ColorValue::profileColorSpace(changing), 1);
    EXPECT_EQ(ColorValue::profileKindFlags(changing), 8);
    ASSERT_TRUE(QFile::copy(srgb, staged));
    ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(changing).constData()), 0);
    EXPECT_EQ(ColorValue::profileColorSpace(changing), 0);
    EXPECT_EQ(ColorValue::profileKindFlags(changing), 1);
    const std::shared_ptr<KvTransform> after = ColorValue::sharedTransform(changing, srgb, nullptr);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    // A file that is no profile any more is refused, not answered from what it was.
    ASSERT_TRUE(QFile::copy(cmyk, staged));
    ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(changing).constData()), 0);
    EXPECT_EQ(ColorValue::profileColorSpace(changing), 1);
    {
        QFile broken(changing);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(broken.write("not a profile"), 13);
    }
    EXPECT_EQ(ColorValue::profileColorSpace(changing), -1);
    EXPECT_EQ(ColorValue::profileKindFlags(changing), 0);
    ASSERT_TRUE(QFile::copy(srgb, staged));
    ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(changing).constData()), 0);
    const double red[3] = {255, 0, 0};
    KvColorRef redColor = KvColorCreate(red, 3, KV_CS_RGB, nullptr, nullptr);
    int status = -1;
    KvColorRef converted = KvTransformDoTransform(after.get(), redColor, &status);
    EXPECT_EQ(status, 0);
    KvColorRelease(converted);
    status = 0;
    converted = KvTransformDoTransform(after.get(), ink.kvUpdate(), &status);
    EXPECT_NE(status, 0) << "the new file's transform takes RGB";
    KvColorRelease(converted);
    KvColorRelease(redColor);

    // Only so many pairs are kept: after as many others, the first is made anew.
    for (int i = 0; i < ColorValue::kSharedTransforms; ++i) {
        const QString copy = dir.filePath(QString("copy%1.icc").arg(i));
        ASSERT_TRUE(QFile::copy(cmyk, copy));
        ASSERT_TRUE(ColorValue::sharedTransform(copy, srgb, nullptr));
    }
    EXPECT_NE(ColorValue::sharedTransform(cmyk, srgb, nullptr), first);

    // Conversions on several threads while other pairs push theirs out.
    RgbColorValue expected;
    ASSERT_TRUE(ink.convertToSrgb(expected));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                CmykColorValue mine(QVector<double>{20, 40, 60, 10});
                RgbColorValue rgb;
                if (!mine.convertToSrgb(rgb) || rgb.coordinates() != expected.coordinates())
                    ++wrong;
                if (i % 4 == 0 && !ColorValue::sharedTransform(dir.filePath(QString("copy%1.icc").arg((i + t) % ColorValue::kSharedTransforms)),
                                                               srgb, nullptr))
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(ColorToolsTest, ToleranceEqualityAndArithmetic)
{
    RgbColorValue a(10, 20, 30);
    EXPECT_FALSE(a.withinTolerance(RgbColorValue(10.5, 20, 30), 0.5));
    EXPECT_TRUE(a.withinTolerance(RgbColorValue(10.4999, 20, 30), 0.5));
    EXPECT_FALSE(a.withinTolerance(LabColorValue(10, 20, 30), 0.5));
    EXPECT_TRUE(log.contains("Attempted to compare incompatible ColorValues (colorspace1=5, colorspace2=1)"));

    struct Case { double own, engine; bool equal; };
    for (const Case& c : {Case{0.12345, 0.12349, true}, Case{-0.00009, 0.00009, true}, Case{0.1, 0.10011, false}}) {
        LabColorValue own(50, c.own, 0);
        const double values[3] = {50, c.engine, 0};
        KvColorRef engine = KvColorCreate(values, 3, 1, nullptr, nullptr);
        EXPECT_EQ(own.isEqual(engine), c.equal) << c.own;
        KvColorRelease(engine);
    }

    a += RgbColorValue(1, 2, 3);
    EXPECT_EQ(a.coordinates(), (QVector<double>{11, 22, 33}));
    a += LabColorValue(1, 2, 3);
    EXPECT_TRUE(log.contains("ColorValue::operator+=(): colorspace mismatch (5, 1)."));
    a /= 0.00005;
    EXPECT_TRUE(log.contains("ColorValue::operator/=(): Attempted to divide by zero."));
    EXPECT_EQ(a.red(), 11);
    a /= -0.0001;
    EXPECT_NEAR(a.red(), -110000, 1e-6);
}

TEST_F(ColorToolsTest, SpectralValuesScalePercentAndCutRanges)
{
    // Percent where the caller says so, whatever the values are.
    const WavelengthRange bands3(3, 400, 10);
    SpectralColorValue three(QVector<double>{50, 60, 70}, bands3, 0, SpectralScale::Percent);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(three.coordinates()[i], 0.5 + 0.1 * i, 1e-12);
    three.setCoordinates(QVector<double>{2, 1, 0.5});
    EXPECT_EQ(three.coordinates(), (QVector<double>{2, 1, 0.5}));
    // A black patch in percent is no 180 % reflector; an emission above 2 is not divided by 100.
    SpectralColorValue black(QVector<double>{1.8, 1.2, 0.6}, bands3, 0, SpectralScale::Percent);
    EXPECT_NEAR(black.coordinates()[0], 0.018, 1e-12);
    ASSERT_TRUE(black.setCoordinates(QVector<double>{0.9, 1.9, 0.3}, 2, SpectralScale::Percent));
    EXPECT_NEAR(black.coordinates()[1], 0.019, 1e-12);
    EXPECT_EQ(black.calibrationStandard(), 2);
    EXPECT_EQ(SpectralColorValue(QVector<double>{5, 6, 7}, bands3, 0).coordinates(), (QVector<double>{5, 6, 7}));
    const QVector<double> radiance(36, 4.5);
    KvColorRef lamp = KvColorCreate(radiance.constData(), 36, 12, nullptr, nullptr);
    const std::unique_ptr<ColorValue> fromEngine(ColorValue::colorValueFactory(lamp));
    KvColorRelease(lamp);
    ASSERT_TRUE(fromEngine);
    EXPECT_EQ(fromEngine->coordinates(), radiance);

    SpectralColorValue standard(ramp(36, 380), 1);
    EXPECT_FALSE(standard.setCoordinates(flat(31, 0.5)));
    EXPECT_TRUE(log.contains("SpectralColorValue: Expected 36 coordinates, got 31."));
    EXPECT_EQ(standard.coordinates(), ramp(36, 380));

    QVector<double> cut;
    ASSERT_TRUE(standard.coordinates(WavelengthRange(31, 400, 10), cut));
    EXPECT_EQ(cut, standard.coordinates().mid(2, 31));
    QVector<double> longer;
    ASSERT_TRUE(standard.coordinates(WavelengthRange(41, 360, 10), longer));
    ASSERT_EQ(longer.size(), 41);
    EXPECT_EQ(longer[0], longer[2]);
    EXPECT_EQ(longer[40], standard.coordinates().last());
    QVector<double> none;
    EXPECT_FALSE(standard.coordinates(WavelengthRange(5000, 380, 10), none));

    // Another interval: each band takes the spectrum at its own wavelength.
    SpectralColorValue twenty(ramp(18, 380), WavelengthRange(18, 380, 20), 1);
    QVector<double> tenNm;
    ASSERT_TRUE(twenty.coordinates(WavelengthRange(36, 380, 10), tenNm));
    ASSERT_EQ(tenNm.size(), 36);
    for (int i = 0; i < 35; ++i)
        EXPECT_NEAR(tenNm[i], i % 2 ? (twenty.coordinates()[i / 2] + twenty.coordinates()[i / 2 + 1]) / 2
                                    : twenty.coordinates()[i / 2], 1e-12) << 380 + 10 * i << " nm";
    EXPECT_EQ(tenNm[35], twenty.coordinates().last()); // 730 nm, past the last band at 720 nm
    QVector<double> twentyNm;
    ASSERT_TRUE(standard.coordinates(WavelengthRange(16, 400, 20), twentyNm));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(twentyNm[i], standard.coordinates()[2 + 2 * i]) << 400 + 20 * i << " nm";
    SpectralColorValue converted;
    ASSERT_TRUE(twenty.convertToRange(converted, WavelengthRange(), 1));
    EXPECT_EQ(converted.coordinates(), tenNm);

    // Range and values go together: refused values leave the old range as well.
    SpectralColorValue kept(ramp(36, 380), 1);
    EXPECT_FALSE(kept.setSpectrum(flat(30, 0.5), WavelengthRange(31, 400, 10), 1));
    EXPECT_EQ(kept.range().count(), 36);
    EXPECT_EQ(kept.range().firstWavelength, 380);

    // Calibration standards: nothing to do for the same standard; no correction from KVDI to KVGA
    // is known, so the spectrum keeps its values and its standard.
    EXPECT_FALSE(standard.convertCalibration(1));
    SpectralColorValue legacy(ramp(36, 380), 3);
    EXPECT_FALSE(SpectralColorValue::canConvertCalibration(3, 1));
    EXPECT_FALSE(legacy.convertCalibration(1));
    EXPECT_EQ(legacy.calibrationStandard(), 3);
    EXPECT_EQ(legacy.coordinates(), SpectralColorValue(ramp(36, 380), 3).coordinates());
}

TEST_F(ColorToolsTest, DeviceValuesCheckTheirCoordinates)
{
    EXPECT_TRUE(CmykColorValue(QVector<double>{0.004, 0, 0, 0}).isWhite());
    EXPECT_FALSE(CmykColorValue(QVector<double>{0.01, 0, 0, 0}).isWhite());
    EXPECT_TRUE(RgbColorValue(255, 255, 255.009).isWhite());
    EXPECT_FALSE(RgbColorValue(254.999, 255, 255).isWhite());

    CmykColorValue five(QVector<double>{1, 2, 3, 4, 5});
    EXPECT_TRUE(log.contains("Expected 4 coordinates, got 5."));
    CmykColorValue bad(QVector<double>{10, 120, 0, 0});
    EXPECT_TRUE(log.contains("Bad CMYK value in coordinate 2 of 4: (10 120 0 0)."));

    FiveColorValue plus;
    EXPECT_EQ(plus.colorSpace(), 13);
    EXPECT_FALSE(plus.hasCoordinates());
    EXPECT_TRUE(plus.setCoordinates(QVector<double>{1, 2, 3, 4, 5}));
    plus.setName(4, "Orange");
    FiveColorValue copy(plus);
    QString name;
    EXPECT_FALSE(copy.name(4, name));
    EXPECT_EQ(copy.plus1(), 5);

    RgbColorValue rgb(QColor(12, 34, 56));
    EXPECT_EQ(rgb.coordinates(), (QVector<double>{12, 34, 56}));
    EXPECT_EQ(rgb.toQColor(), QColor(12, 34, 56));
}

TEST_F(ColorToolsTest, EngineColoursMakeTheMatchingClass)
{
    const QVector<double> values = ramp(31, 400);
    const KvSpectralRange range{400, 700, 10};
    KvColorRef color = KvColorCreate(values.constData(), 31, 12, &range, nullptr);
    std::unique_ptr<ColorValue> value(ColorValue::colorValueFactory(color));
    SpectralColorValue* spectrum = nullptr;
    ASSERT_TRUE(value && value->asSpectral(spectrum));
    EXPECT_EQ(spectrum->range().count(), 31);
    EXPECT_EQ(spectrum->range().lastWavelength, 700);
    EXPECT_EQ(spectrum->calibrationStandard(), 1);
    KvColorRelease(color);
    EXPECT_EQ(ColorValue::colorValueFactory(KvColorRef(nullptr)), nullptr);

    // Assigning a Lab colour to an XYZ value is refused and leaves it as it was.
    const double lab[3] = {50, 0, 0};
    KvColorRef labColor = KvColorCreate(lab, 3, 1, nullptr, nullptr);
    XYZColorValue xyz(1, 2, 3);
    xyz = labColor;
    EXPECT_TRUE(log.contains("XYZColorValue::operator=(): Attempted to assign from non-XYZ color."));
    EXPECT_EQ(xyz.coordinates(), (QVector<double>{1, 2, 3}));
    KvColorRelease(labColor);

    YxyColorValue yxy(50, 0.3, 0.3);
    XYZColorValue out;
    EXPECT_TRUE(yxy.toXYZ(out));
    EXPECT_NEAR(out.X(), 50, 1e-9);
    EXPECT_FALSE(YxyColorValue(50, 0.3, 0.0005).toXYZ(out));
}

// An RGB value that counts, per screen, how often its display colour is computed.
struct CountingRgb : RgbColorValue
{
    using RgbColorValue::RgbColorValue;
    bool setDisplayRGB(int display, QColor& out) override
    {
        ++computed[display];
        return RgbColorValue::setDisplayRGB(display, out);
    }
    QMap<int, int> computed;
};

TEST_F(ColorToolsTest, DisplayColoursAreCachedPerScreen)
{
    referenceProfiles();
    CountingRgb value(255, 0, 0);
    const QColor& first = value.displayRGB(0);
    EXPECT_EQ(first, QColor(255, 0, 0));
    EXPECT_EQ(&value.displayRGB(0), &first) << "the cached colour itself";
    EXPECT_EQ(value.displayRGB(ColorValue::currentScreen()), first);
    EXPECT_EQ(value.displayRGB(-1), first) << "-1 is the current screen, already computed";
    EXPECT_EQ(value.computed, (QMap<int, int>{{0, 1}}));

    EXPECT_EQ(value.displayRGB(1), QColor(255, 0, 0));
    EXPECT_EQ(value.computed, (QMap<int, int>{{0, 1}, {1, 1}})) << "each screen has its own entry";

    // New coordinates make every cached colour stale; a refresh or a clear computes again.
    ASSERT_TRUE(value.setCoordinates({0, 0, 255}));
    EXPECT_EQ(value.displayRGB(0), QColor(0, 0, 255));
    EXPECT_EQ(value.displayRGB(1), QColor(0, 0, 255));
    EXPECT_EQ(value.computed, (QMap<int, int>{{0, 2}, {1, 2}}));
    QColor refreshed;
    EXPECT_TRUE(value.refreshDisplayRGB(0, refreshed));
    EXPECT_EQ(refreshed, QColor(0, 0, 255));
    value.clearDisplayColors();
    value.displayRGB(1);
    EXPECT_EQ(value.computed, (QMap<int, int>{{0, 3}, {1, 3}}));
}

TEST_F(ColorToolsTest, DisplayColoursOfOtherSpaces)
{
    referenceProfiles();
    RgbColorValue red(255, 0, 0);
    const QColor shown = red.displayRGB(0);
    EXPECT_EQ(shown, QColor(255, 0, 0));
    LabColorValue white(100, 0, 0);
    const QColor paper = white.displayRGB(-1);
    EXPECT_GT(paper.red(), 250);
    EXPECT_GT(paper.blue(), 250);
    XYZColorValue xyz(95.0, 100.0, 108.9);
    EXPECT_GT(xyz.displayRGB(0).green(), 250);
    xyz.setDisplayMethod(2);
    QColor out;
    EXPECT_FALSE(xyz.setDisplayRGB(0, out));
    EXPECT_EQ(out, QColor(255, 255, 255));
}

// Display whites and display transforms are shared by the whole process.
TEST_F(ColorToolsTest, SharedDisplayStateStaysValid)
{
    // A white read before another registration is the caller's own.
    XYZColorValue::setDisplayWhite(XYZColorValue(90, 100, 100), 41);
    const XYZColorValue& before = XYZColorValue::displayWhite(41);
    XYZColorValue::setDisplayWhite(XYZColorValue(80, 100, 110), 41);
    EXPECT_EQ(before.coordinates(), (QVector<double>{90, 100, 100}));
    EXPECT_EQ(XYZColorValue::displayWhite(41).X(), 80);
    EXPECT_EQ(XYZColorValue::displayWhite(42).coordinates(), (QVector<double>{95.0, 100.0, 108.9}));

    // A transform handed out stays usable after the cache dropped it.
    referenceProfiles();
    RgbColorValue rgb(10, 200, 30);
    KvTransformRef transform = rgb.displayTransform(7);
    ASSERT_NE(transform, nullptr);
    ColorValue::clearDisplayTransforms({KV_CS_RGB});
    int status = -1;
    KvColorRef result = KvTransformDoTransform(transform, rgb.kvUpdate(), &status);
    EXPECT_EQ(status, 0);
    KvColorRelease(result);
    EXPECT_NE(rgb.displayTransform(7), transform);

    // Display colours computed on several threads while the cache is cleared and whites change.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 40; ++i) {
                RgbColorValue value(255, 0, 0);
                LabColorValue paper(100, 0, 0);
                if (value.displayRGB(t) != QColor(255, 0, 0) || paper.displayRGB(t + 4).red() < 250)
                    ++wrong;
                XYZColorValue::setDisplayWhite(XYZColorValue(95 + t, 100, 100 + i), 43);
                if (XYZColorValue::displayWhite(43).Y() != 100)
                    ++wrong;
                if (i % 8 == t)
                    ColorValue::clearDisplayTransforms({KV_CS_RGB, KV_CS_LAB});
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

// Display transforms made ahead (the start does, on a thread of its own) are the ones the values then
// use, unless the cache was cleared between the profiles' lookup and the making: a profile installed
// meanwhile is not passed over. The prepared destination here is the CMYK profile, which tells the
// prepared transform from the display's own by the colour space it gives.
TEST_F(ColorToolsTest, PreparedDisplayTransformsServeUnlessTheCacheWasClearedMeanwhile)
{
    referenceProfiles();
    const QString cmyk = ProfilesDirectory::instance()->cmykProfilePath();
    const auto givenSpace = [](int display) {
        RgbColorValue rgb(10, 200, 30);
        int status = -1;
        KvColorRef result = KvTransformDoTransform(rgb.displayTransform(display), rgb.kvUpdate(), &status);
        const int space = result ? KvColorGetColorSpace(result, &status) : -1;
        KvColorRelease(result);
        return space;
    };
    ColorValue::clearDisplayTransforms({KV_CS_RGB, KV_CS_CMYK});
    ColorValue::PreparedDisplays prepared = ColorValue::displayTransformsToPrepare({11, 12});
    ASSERT_EQ(prepared.profiles.keys(), (QList<int>{11, 12}));
    prepared.profiles[11] = cmyk;
    ColorValue::prepareDisplayTransforms(prepared);
    EXPECT_EQ(givenSpace(11), KV_CS_CMYK) << "the prepared transform";
    EXPECT_EQ(givenSpace(12), KV_CS_RGB);

    prepared = ColorValue::displayTransformsToPrepare({13});
    prepared.profiles[13] = cmyk;
    ColorValue::clearDisplayTransforms({KV_CS_RGB});
    ColorValue::prepareDisplayTransforms(prepared);
    EXPECT_EQ(givenSpace(13), KV_CS_RGB) << "made anew after the clear";
}

// Each class takes only engine colours of its own space: anything else is refused before the value
// changes, so the value can still be cloned and copied with its list.
TEST_F(ColorToolsTest, EngineColoursOfAnotherSpaceAreRefused)
{
    const double xyzValues[3] = {20, 30, 40};
    KvColorRef xyzColor = KvColorCreate(xyzValues, 3, KV_CS_XYZ, nullptr, nullptr);
    const double labValues[3] = {50, 10, 20};
    KvColorRef labColor = KvColorCreate(labValues, 3, KV_CS_LAB, nullptr, nullptr);
    struct Case {
        std::function<ColorValue*()> make;
        KvColorRef wrong;
    };
    const Case cases[] = {
        {[] { return new LabColorValue(60, 1, 2, 3, 1); }, xyzColor},
        {[] { return new YxyColorValue(50, 0.3, 0.3); }, xyzColor},
        {[] { return new LchColorValue(50, 20, 90, 1, 0); }, xyzColor},
        {[] { return new UVPrimeColorValue(QVector<double>{0.2, 0.45}); }, xyzColor},
        {[] { return new xyColorValue(QVector<double>{0.3, 0.4}); }, xyzColor},
        {[] { return new DensityColorValue(0.1, 1.2, 0.3, 25); }, xyzColor},
        {[] { return new RgbColorValue(1, 2, 3); }, xyzColor},
        {[] { return new SpectralColorValue(flat(36, 0.5), 1); }, xyzColor},
        {[] { return new XYZColorValue(1, 2, 3); }, labColor},
    };
    for (const Case& c : cases) {
        Color list;
        list.append(c.make());
        ColorValue& value = *list.first();
        const int space = value.colorSpace();
        const QVector<double> before = value.coordinates();
        value = c.wrong;
        EXPECT_EQ(value.colorSpace(), space);
        EXPECT_EQ(value.coordinates(), before) << space;
        EXPECT_TRUE(log.contains(QString("(found colorspace=%1)").arg(c.wrong == xyzColor ? 0 : 1))) << space;
        const Color copy(list);
        ASSERT_EQ(copy.size(), 1) << "colour space " << space << " dropped from the copy";
        EXPECT_EQ(copy.first()->coordinates(), before);
        log.clear();
    }
    // The subclasses' own assignments refuse the same way; the Lab value keeps its codes.
    LabColorValue lab(60, 1, 2, 3, 1);
    lab = xyzColor;
    EXPECT_EQ(lab.coordinates(), (QVector<double>{60, 1, 2}));
    EXPECT_EQ(lab.illuminant(), 3);
    lab = labColor;
    EXPECT_EQ(lab.coordinates(), (QVector<double>{50, 10, 20}));
    EXPECT_EQ(lab.illuminant(), 1);
    DensityColorValue statusT(0.1, 0.2, 0.3, 26);
    statusT = xyzColor;
    EXPECT_EQ(statusT.colorSpace(), 26);
    KvColorRelease(xyzColor);
    KvColorRelease(labColor);
}

TEST_F(ColorToolsTest, LchKeepsItsIlluminantAndObserver)
{
    // Saturated colours have chroma above 100 (sRGB blue about 131) on every path.
    LchColorValue blue(32.3, 133.8, 306.3, 3, 1);
    EXPECT_TRUE(blue.setCoordinates(QVector<double>{32.3, 131.2, 306.3}));
    EXPECT_FALSE(log.contains("LchColorValue: bad coordinate value(s)"));
    EXPECT_FALSE(blue.setCoordinates(QVector<double>{32.3, -1, 306.3}));
    EXPECT_FALSE(blue.setCoordinates(QVector<double>{32.3, 131.2, 360.5}));

    const LchColorValue copy(blue);
    EXPECT_EQ(copy.illuminant(), 3);
    EXPECT_EQ(copy.observer(), 1);
    LchColorValue assigned;
    assigned = blue;
    EXPECT_EQ(assigned.illuminant(), 3);

    LabColorValue lab;
    ASSERT_TRUE(copy.convertTo(lab));
    EXPECT_EQ(lab.illuminant(), 3);
    EXPECT_EQ(lab.observer(), 1);
    EXPECT_NEAR(std::hypot(lab.a(), lab.b()), 131.2, 1e-9);
    LchColorValue back;
    ASSERT_TRUE(lab.convertTo(back));
    EXPECT_EQ(back.illuminant(), 3);
    EXPECT_EQ(back.observer(), 1);
    EXPECT_NEAR(back.C(), 131.2, 1e-9);
    EXPECT_NEAR(back.h(), 306.3, 1e-9);
}

TEST_F(ColorToolsTest, UPrimeVPrimeFromChromaticityReplaces)
{
    UVPrimeColorValue uv;
    ASSERT_TRUE(uv.setFromxy(0.64, 0.33));
    ASSERT_TRUE(uv.setFromxy(0.3127, 0.3290));
    ASSERT_EQ(uv.coordinates().size(), 2);
    EXPECT_NEAR(uv.uPrime(), 0.19783, 0.00001);
    EXPECT_NEAR(uv.vPrime(), 0.46832, 0.00001);
    EXPECT_TRUE(uv.checkCoordinates(uv.coordinates()));
}

} // namespace
