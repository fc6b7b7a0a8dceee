#include "TestLab.h"
#include "VirtualLab.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using lumeroc::test::TestLab;
using virtuallab::Colorimetry;
using virtuallab::Spectrum;
using virtuallab::ToneCurve;
using virtuallab::Xyz;

namespace {

double chromaticityX(const Xyz& v) { return v.X / (v.X + v.Y + v.Z); }
double chromaticityY(const Xyz& v) { return v.Y / (v.X + v.Y + v.Z); }

// A colour's luminance and chromaticity x, y, each within tolerance.
void expectYxy(const Xyz& v, double Y, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(v.Y, Y, tolerance);
    EXPECT_NEAR(chromaticityX(v), x, tolerance);
    EXPECT_NEAR(chromaticityY(v), y, tolerance);
}

class DisplayModelTest : public ::testing::Test
{
protected:
    std::unique_ptr<virtuallab::VirtualLab> load()
    {
        QString error;
        auto lab = testLab.load(&error);
        EXPECT_TRUE(lab) << error.toStdString();
        return lab;
    }
    Xyz xyz(const Spectrum& s) const { return Colorimetry::instance()->absoluteXyz(s); }

    TestLab testLab;
};

} // namespace

// The default display is a panel that does not add up: its white is the file's, its black a little
// blue, its channels together give less light than each alone would, and its curves have a toe.
TEST_F(DisplayModelTest, DefaultDisplayKeepsItsWhiteButDoesNotAddUp)
{
    const auto lab = load();
    ASSERT_TRUE(lab);
    const auto& display = lab->display();
    const Xyz white = xyz(display.emission8(255, 255, 255));
    expectYxy(white, 120.0, 0.3127, 0.3290);
    const Xyz black = xyz(display.emission8(0, 0, 0));
    expectYxy(black, 0.2, 0.29, 0.30);
    const double red = xyz(display.emission8(255, 0, 0)).Y, green = xyz(display.emission8(0, 255, 0)).Y,
                 blue = xyz(display.emission8(0, 0, 255)).Y;
    EXPECT_GT(red + green + blue - 2 * black.Y, white.Y * 1.004);
    EXPECT_LT(xyz(display.emission8(255, 255, 0)).Y, red + green - black.Y);
    // Each channel follows the sRGB curve, whose toe is linear (full drive holds back a little more
    // light to the brightness limit than the toe does: within half a per cent).
    const double full[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        const int drive[3] = {c == 0 ? 8 : 0, c == 1 ? 8 : 0, c == 2 ? 8 : 0};
        const double toe = xyz(display.emission8(drive[0], drive[1], drive[2])).Y - black.Y;
        EXPECT_NEAR(toe / (full[c] - black.Y), 8.0 / 255.0 / 12.92, 8.0 / 255.0 / 12.92 * 0.005) << c;
    }
}

TEST_F(DisplayModelTest, WhiteBlackAndPrimariesHitTheLabFile)
{
    // An additive panel: no tinted black, channels that add up, gamma 2.2 on all three.
    for (const char* key : {"display.blackPoint", "display.channelInteraction", "display.brightnessLimit"})
        testLab.set(QString::fromLatin1(key), QJsonValue(QJsonValue::Undefined));
    testLab.set(QStringLiteral("display.toneCurves"), QJsonObject{{"red", 2.2}, {"green", 2.2}, {"blue", 2.2}});
    const auto lab = load();
    ASSERT_TRUE(lab);
    const auto& display = lab->display();

    expectYxy(xyz(display.emission8(255, 255, 255)), 120.0, 0.3127, 0.3290);

    // The black level leaks with the white's spectrum.
    const Xyz black = xyz(display.emission8(0, 0, 0));
    EXPECT_NEAR(black.Y, 0.2, 1e-12);
    EXPECT_NEAR(chromaticityX(black), 0.3127, 1e-9);

    // Full red is the red primary over the black; the three primaries add up to white.
    const Xyz red = xyz(display.emission8(255, 0, 0));
    EXPECT_NEAR(red.Y, xyz(display.primary(0)).Y + 0.2, 1e-9);
    EXPECT_GT(chromaticityX(red), 0.62);
    const double sum = xyz(display.primary(0)).Y + xyz(display.primary(1)).Y + xyz(display.primary(2)).Y;
    EXPECT_NEAR(sum, 119.8, 1e-9);

    // A mid grey through gamma 2.2.
    const Xyz grey = xyz(display.emission8(128, 128, 128));
    EXPECT_NEAR(grey.Y, 0.2 + 119.8 * std::pow(128.0 / 255.0, 2.2), 1e-9);
}

TEST_F(DisplayModelTest, ObserverTableIsTheCie1931TwoDegreeObserver)
{
    const Colorimetry* cie = Colorimetry::instance();
    ASSERT_TRUE(cie);
    // Values of the CIE 1931 table at the 10 nm points.
    EXPECT_NEAR(cie->ybar()[17], 0.995, 1e-3);          // 550 nm
    EXPECT_NEAR(cie->xbar()[6], 0.3483, 1e-4);          // 440 nm
    EXPECT_NEAR(cie->zbar()[7], 1.77211, 1e-5);         // 450 nm
    // A flat radiance of 1 W/(sr m^2 nm): 683 lm/W times the area under ybar (106.86 nm at 1 nm).
    const double perUnit = cie->absoluteXyz(Spectrum(1.0)).Y;
    EXPECT_NEAR(perUnit / (683.0 * 106.857), 1.0, 2e-3);
}

TEST_F(DisplayModelTest, FlareAddsReflectedRoomLightAndAmbientReadsTheIlluminance)
{
    testLab.set(QStringLiteral("display.flare"), 0.05);
    testLab.set(QStringLiteral("display.ambient.illuminance"), 400.0);
    testLab.set(QStringLiteral("display.ambient.spectrum"), QStringLiteral("A"));
    const auto lab = load();
    ASSERT_TRUE(lab);
    const Xyz ambient = xyz(lab->display().ambientIrradiance());
    EXPECT_NEAR(ambient.Y, 400.0, 1e-9);
    EXPECT_NEAR(chromaticityX(ambient), 0.4476, 2e-3);   // illuminant A
    const Xyz black = xyz(lab->display().emission8(0, 0, 0));
    EXPECT_NEAR(black.Y, 0.2 + 0.05 * 400.0 / 3.14159265358979, 1e-9);
}

TEST_F(DisplayModelTest, WithoutWhitePointThePrimariesKeepTheirRatios)
{
    testLab.set(QStringLiteral("display.whitePoint"), QJsonValue(QJsonValue::Undefined));
    const auto lab = load();
    ASSERT_TRUE(lab);
    const Spectrum red = lab->display().primary(0);
    const Spectrum green = lab->display().primary(1);
    EXPECT_NEAR(red[23] / green[15], 1.0075 / 0.9872, 1e-9);     // 610 nm and 530 nm of the lab file
    EXPECT_NEAR(xyz(lab->display().emission8(255, 255, 255)).Y, 120.0, 1e-9);
}

// A panel that does not add its channels: full white and the tinted black as configured, the single
// channels together brighter than white by the interaction and the brightness limit, and the limit
// growing with the light shown.
TEST_F(DisplayModelTest, ANonAdditivePanelKeepsItsWhiteAndBlack)
{
    testLab.set(QStringLiteral("display.blackPoint"), QJsonArray{0.26, 0.25});
    testLab.set(QStringLiteral("display.channelInteraction"), 0.02);
    testLab.set(QStringLiteral("display.brightnessLimit"), 0.01);
    testLab.set(QStringLiteral("display.toneCurves"), QJsonObject{{"red", 2.2}, {"green", 2.2}, {"blue", 2.2}});
    const auto lab = load();
    ASSERT_TRUE(lab);
    const auto& display = lab->display();
    const Xyz white = xyz(display.emission8(255, 255, 255)), black = xyz(display.emission8(0, 0, 0));
    expectYxy(white, 120.0, 0.3127, 0.3290);
    expectYxy(black, 0.2, 0.26, 0.25);

    double sum = 0.0;
    for (const auto& rgb : {std::array<int, 3>{255, 0, 0}, {0, 255, 0}, {0, 0, 255}})
        sum += xyz(display.emission8(rgb[0], rgb[1], rgb[2])).Y - black.Y;
    // Each channel alone keeps its whole light but for the limit on its own share; together they
    // lose 2 % and 1 %.
    EXPECT_GT(sum / (white.Y - black.Y), 1.0 / (0.98 * 0.99) - 0.01);
    EXPECT_LT(sum / (white.Y - black.Y), 1.0 / (0.98 * 0.99));
    // Mid grey loses less to the limit than white does: (1/2.2-gamma share)^1.5.
    const double level = std::pow(128.0 / 255.0, 2.2);
    const double grey = (xyz(display.emission8(128, 128, 128)).Y - black.Y) / (white.Y - black.Y);
    const double lit = level * (1.0 - 0.02 * level);
    EXPECT_NEAR(grey, lit / 0.98 * (1.0 - 0.01 * std::pow(lit / 0.98, 1.5)) / 0.99, 1e-9);

    for (const auto& bad : {std::make_pair("display.channelInteraction", QJsonValue(0.5)),
                            std::make_pair("display.brightnessLimit", QJsonValue(-0.1)),
                            std::make_pair("display.blackPoint", QJsonValue(QJsonArray{0.7, 0.1}))}) {
        TestLab other;
        other.set(QString::fromLatin1(bad.first), bad.second);
        QString error;
        EXPECT_FALSE(other.load(&error)) << bad.first;
        EXPECT_FALSE(error.isEmpty()) << bad.first;
    }
}

TEST(ToneCurve, GammaSrgbAndTables)
{
    EXPECT_NEAR(ToneCurve::gamma(2.2).apply(0.5), std::pow(0.5, 2.2), 1e-12);
    EXPECT_NEAR(ToneCurve::srgb().apply(0.5), 0.21404, 1e-5);
    EXPECT_NEAR(ToneCurve::srgb().apply(0.02), 0.02 / 12.92, 1e-12);
    const ToneCurve table = ToneCurve::table({0.0, 0.5, 1.0});
    EXPECT_NEAR(table.apply(0.25), 0.25, 1e-12);
    EXPECT_NEAR(table.apply(1.0), 1.0, 1e-12);
    EXPECT_NEAR(table.apply(2.0), 1.0, 1e-12);           // drive is clamped
    EXPECT_NEAR(table.apply(-1.0), 0.0, 1e-12);
}
