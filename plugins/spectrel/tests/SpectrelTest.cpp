// The spectrophotometer device class's own rules: SDK results, mode texts, option values and the
// geometry of the scanning table's rows.

#include "ScanController.h"
#include "Spectrel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SpectrelRules, SdkResultsBecomeDeviceErrors)
{
    auto* plugin = new Spectrel(nullptr, nullptr, nullptr);
    const std::pair<int, int> cases[] = {
        {0, 0}, {1, 27}, {10, 9}, {12, 1}, {13, 11}, {60, 25}, {65, 49}, {2002, 36}, {2003, 37}, {2005, 40},
        {2009, 74}, {3, 14}, {2110, 14}, {-1, 14},
    };
    for (auto [sdk, error] : cases)
        EXPECT_EQ(plugin->sdkError2Error(sdk), error) << "SDK result " << sdk;
    plugin->release();
}

TEST(SpectrelRules, OptionTextsAndModes)
{
    const std::pair<const char*, const char*> values[] = {
        {"yes", "1"}, {"True", "1"}, {"T", "1"}, {"no", "0"}, {"False", "0"}, {"2", "2"}, {"", ""}, {"chart-a", "chart-a"},
    };
    for (auto [in, out] : values)
        EXPECT_EQ(Spectrel::normalisedBoolean(in), out) << in;

    EXPECT_EQ(Spectrel::split("ReflectanceSpot;;EmissionSpot;"),
              (std::vector<std::string>{"ReflectanceSpot", "", "EmissionSpot"}))
        << "an empty piece between separators stays, an empty remainder does not";
    EXPECT_TRUE(Spectrel::split("").empty());

    EXPECT_EQ(Spectrel::illuminationMode("M2"), "0");
    EXPECT_EQ(Spectrel::illuminationMode("M2x"), "1");
    EXPECT_EQ(Spectrel::illuminationMode("M0"), "1");

    EXPECT_STREQ(Spectrel::measurementKind("SingleEmission"), "Emissive");
    EXPECT_STREQ(Spectrel::measurementKind("ScanningReflectance"), "Reflective");
    EXPECT_STREQ(Spectrel::measurementKind("ScanningAmbientLight"), "Ambient");
    EXPECT_STREQ(Spectrel::measurementKind("SingleReflectanceDual"), "OBC");
    EXPECT_STREQ(Spectrel::measurementKind("MeasurementModeUndefined"), "Unknown");
}

TEST(ScanGeometry, RowsRunParallelToTheTopRowAndAShortLastRowEndsWhereAFullOneEnds)
{
    const ScanController::Point topLeft{10, 20}, bottomLeft{10, 120}, bottomRight{110, 120};
    const auto row3 = ScanController::rowSegment(topLeft, bottomLeft, bottomRight, 11, 11, 3, 0);
    EXPECT_DOUBLE_EQ(row3.fromX, 10);
    EXPECT_DOUBLE_EQ(row3.fromY, 50);
    EXPECT_DOUBLE_EQ(row3.toX, 110);
    EXPECT_DOUBLE_EQ(row3.toY, 50);
    EXPECT_EQ(row3.expected, 11);
    EXPECT_EQ(row3.firstColumn, 0);

    const auto last = ScanController::rowSegment(topLeft, bottomLeft, bottomRight, 11, 11, 10, 4);
    EXPECT_EQ(last.expected, 4);
    EXPECT_EQ(last.firstColumn, 7);
    EXPECT_NEAR(last.fromX, 80, 1e-9) << "7/10 of the way along";
    EXPECT_DOUBLE_EQ(last.toX, 110);
    EXPECT_DOUBLE_EQ(last.fromY, 120);

    const auto one = ScanController::rowSegment(topLeft, topLeft, topLeft, 1, 1, 0, 1);
    EXPECT_EQ(one.expected, 1) << "a one-patch chart divides by nothing";
    EXPECT_TRUE(std::isfinite(one.fromX));
}

} // namespace
