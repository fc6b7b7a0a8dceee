// The colorimeter device classes' own rules: SDK statuses, mode, LED and technology names, where
// calibration files may come from, and the XYZ of a luminance and chromaticity.

#include "BvoColorimeter.h"
#include "Glimra3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Glimra3Rules, SdkStatusesBecomeDeviceErrors)
{
    auto* plugin = new glimra3(nullptr, nullptr, nullptr);
    const std::pair<int, int> cases[] = {
        {0, 0},    {-508, 0},  {-102, 2},  {-505, 3},  {-509, 3},  {-517, 9},  {128, 15}, {-504, 15},
        {-101, 29}, {-510, 29}, {-519, 29}, {129, 54},  {-512, 54}, {-513, 55}, {-520, 56}, {-600, 57},
        {-603, 57}, {-606, 57}, {-607, 14}, {-700, 58}, {-707, 58}, {-714, 58}, {-715, 14}, {80, 59},
        {81, 59},  {96, 59},   {82, 14},   {-100, 14}, {1, 14},
    };
    for (auto [sdk, error] : cases)
        EXPECT_EQ(plugin->sdkError2Error(sdk), error) << "SDK status " << sdk;
    plugin->release();
}

TEST(Glimra3Rules, NamesAndCodes)
{
    EXPECT_EQ(glimra3::measurementModeFromName("LCDsim"), 2);
    EXPECT_EQ(glimra3::measurementModeFromName("AIO"), 8);
    EXPECT_EQ(glimra3::measurementModeFromName("lcd"), -1) << "names are case-sensitive; no fallback to CRT";
    EXPECT_STREQ(glimra3::measurementModeName(6), "LCDsimFixed");
    EXPECT_STREQ(glimra3::measurementModeName(12), "Unknown");
    EXPECT_STREQ(glimra3::measurementModeName(-1), "Unknown");
    EXPECT_EQ(glimra3::ledConfigFromName("PULSE"), 3);
    EXPECT_EQ(glimra3::ledConfigFromName("pulse"), 0);
    EXPECT_STREQ(glimra3::ledConfigName(2), "OFF");
    EXPECT_STREQ(glimra3::displayTechnologyName(17), "PLASMA");
    EXPECT_STREQ(glimra3::displayTechnologyName(20), "Unknown");
    EXPECT_STREQ(glimra3::displayTechnologyName(-3), "Unknown");
    EXPECT_STREQ(glimra3::calibrationSourceName(4), "CS_USER_SUPPLIED");
    EXPECT_STREQ(glimra3::calibrationSourceName(7), "Invalid");
}

TEST(Glimra3Rules, CalibrationFilesComeOnlyFromThePluginsFolder)
{
    EXPECT_EQ(glimra3::supportPathFor("/opt/lumeroc/bin/plugins/glimra3.kvdevice"), "/opt/lumeroc/bin/plugins/Calibrations/");
    EXPECT_EQ(glimra3::supportPathFor("glimra3.kvdevice"), "");
    const std::string folder = "/opt/p/Calibrations/";
    EXPECT_EQ(glimra3::calibrationFileIn(folder, "desk.json"), folder + "desk.json");
    for (const char* bad : {"/etc/passwd", "../x.json", "..", ".", "", "a/b", "a\\b", "a\nb"})
        EXPECT_FALSE(glimra3::calibrationFileIn(folder, bad)) << bad;
    EXPECT_FALSE(glimra3::calibrationFileIn(folder, std::string(256, 'a'))) << "too long";
    EXPECT_FALSE(glimra3::calibrationFileIn("", "desk.json")) << "no folder known";
}

TEST(BvoColorimeterRules, XyzOfLuminanceAndChromaticity)
{
    const auto d65 = BvoColorimeter::xyzFromYxy(100, 0.3127, 0.3290);
    ASSERT_TRUE(d65);
    EXPECT_NEAR((*d65)[0], 95.05, 0.005);
    EXPECT_NEAR((*d65)[1], 100, 1e-12);
    EXPECT_NEAR((*d65)[2], 108.91, 0.005);
    const auto half = BvoColorimeter::xyzFromYxy(50, 0.25, 0.5);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, (std::array<double, 3>{25, 50, 25}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [Y, x, y] : {std::array<double, 3>{120, 0.31, 0}, {120, 0.31, -0.1}, {nan, 0.3, 0.3}, {100, 0.3, 1e-320}})
        EXPECT_FALSE(BvoColorimeter::xyzFromYxy(Y, x, y)) << Y << " " << x << " " << y;
    EXPECT_STREQ(BvoColorimeter::measurementTypeForMode("SingleAmbientLight"), "Ambient");
    EXPECT_STREQ(BvoColorimeter::measurementTypeForMode("singleEmission"), "Unknown");
}

} // namespace
