// The calibration value classes' conversions: XYZ <-> Yxy at and around their threshold, and the
// white of a colour temperature against CIE 15's daylight locus and Planck's law.
#include "CalibrationValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ValueClasses, XyzToYxyAtTheThreshold)
{
    const struct
    {
        CVAL::XYZColorValue xyz;
        bool converts;
        double Y, x, y;
    } cases[] = {
        {{0, 0, 0}, false, 0, 0, 0},
        {{0.0004, 0.0005, 0}, false, 0, 0, 0},   // sum 0.0009, below the threshold
        {{0.001, 0, 0}, true, 0, 1, 0},          // sum exactly the threshold
        {{0.25, 0.5, 0.25}, true, 0.5, 0.25, 0.5},
        {{95.047, 100.0, 108.883}, true, 100.0, 0.312727, 0.329023},
    };
    for (const auto& c : cases) {
        CVAL::YxyColorValue out{7, 0.7, 0.7};
        EXPECT_EQ(c.xyz.convertTo(out), c.converts) << c.xyz.X << " " << c.xyz.Y << " " << c.xyz.Z;
        if (!c.converts) {
            EXPECT_EQ(out.Y, 7.0) << "untouched";
            continue;
        }
        EXPECT_NEAR(out.Y, c.Y, 1e-9);
        EXPECT_NEAR(out.x, c.x, 1e-6);
        EXPECT_NEAR(out.y, c.y, 1e-6);
    }
}

TEST(ValueClasses, YxyToXyzAtTheThreshold)
{
    const struct
    {
        CVAL::YxyColorValue yxy;
        bool converts;
        double X, Y, Z;
    } cases[] = {
        {{1, 0.3127, 0.329}, true, 0.950456, 1.0, 1.089058},
        {{1, 0.3, 0}, false, 0, 0, 0},
        {{1, 0.3, 0.0009}, false, 0, 0, 0},
        {{2, 0.5, 0.001}, true, 1000.0, 2.0, 998.0},   // y exactly the threshold
        {{0, 0.64, 0.33}, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CVAL::XYZColorValue out{5, 5, 5};
        EXPECT_EQ(c.yxy.convertTo(out), c.converts) << c.yxy.Y << " " << c.yxy.x << " " << c.yxy.y;
        if (!c.converts) {
            EXPECT_EQ(out.X, 5.0) << "untouched";
            continue;
        }
        EXPECT_NEAR(out.X, c.X, 1e-5);
        EXPECT_NEAR(out.Y, c.Y, 1e-9);
        EXPECT_NEAR(out.Z, c.Z, 1e-5);
    }
}

// CIE 15: the daylight locus of 4000 K to 25000 K.
void daylight(double t, double& x, double& y)
{
    x = t <= 7000 ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                  : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    y = -3.000 * x * x + 2.870 * x - 0.275;
}

TEST(ValueClasses, TheWhiteOfAColourTemperatureIsCieDaylight)
{
    for (double t : {5000.0, 5003.0, 6504.0, 7500.0, 9300.0}) {
        CVAL::YxyColorValue white;
        ASSERT_TRUE(white.fromTemperature(t, false)) << t;
        double x = 0, y = 0;
        daylight(t, x, y);
        EXPECT_NEAR(white.x, x, 2e-4) << t << " K";
        EXPECT_NEAR(white.y, y, 2e-4) << t << " K";
    }
    // Tungsten: CIE illuminant A (2856 K) is x 0.44757, y 0.40745.
    CVAL::YxyColorValue a;
    ASSERT_TRUE(a.fromTemperature(2856.0, true));
    EXPECT_NEAR(a.x, 0.44757, 3e-4);
    EXPECT_NEAR(a.y, 0.40745, 3e-4);
    CVAL::YxyColorValue none{3, 0.2, 0.2};
    EXPECT_FALSE(none.fromTemperature(-1.0, false));
    EXPECT_EQ(none.Y, 3.0) << "untouched";
}

TEST(ValueClasses, TheConstantsOfTheConversions)
{
    EXPECT_EQ(CVAL::ColorValue::NOT_A_COORDINATE, -10000.0);
    EXPECT_EQ(CVAL::ColorValue::ZERO_THRESHOLD, 0.001);
    EXPECT_EQ(CVAL::ColorValue::DEFAULT_DISPLAY, -1);
}

} // namespace
