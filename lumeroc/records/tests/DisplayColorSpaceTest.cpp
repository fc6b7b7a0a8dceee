// The display colour spaces: the engine colour space each one sets, and the white point, standard
// illuminant and gamma the options page takes from it.
#include "DisplayColorSpace.h"

#include "xyColorValue.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DisplayColorSpace, AnswersPerType)
{
    struct Case {
        int type;
        bool illuminant;       // D65
        double x, y;           // 0: no white point
        double gamma;          // 0: the sRGB curve
        bool custom, native;
    };
    const Case cases[] = {
        {0, true, 0.3127, 0.329, 2.2f, false, false},  {1, true, 0.3127, 0.329, 0, false, false},
        {2, true, 0.3127, 0.329, 2.2f, false, false},  {3, true, 0.3127, 0.329, 2.2f, false, false},
        {4, false, 0.314, 0.351, 2.6f, false, false},  {5, true, 0.3127, 0.329, 2.2f, false, false},
        {6, false, 0, 0, 2.2f, false, true},           {7, false, 0, 0, 2.2f, true, false},
        {8, false, 0, 0, 2.2f, true, false},           {9, false, 0.31, 0.316, 2.2f, false, false},
        {10, true, 0.3127, 0.329, 2.8f, false, false}, {-1, false, 0, 0, 2.2f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<DisplayColorSpace> space(DisplayColorSpace::factory(c.type));
        ASSERT_NE(nullptr, space);
        EXPECT_EQ(c.type, space->getSpaceType());
        EXPECT_EQ(c.custom, space->getIsCustom());
        EXPECT_EQ(c.native, space->getNativeWhitePoint());
        EXPECT_EQ(c.type == 1, space->isSRGB());
        int illuminant = -1;
        EXPECT_EQ(c.illuminant, space->standardIlluminant(illuminant));
        if (c.illuminant) {
            EXPECT_EQ(2, illuminant);
        }
        KvCT::xyColorValue white;
        EXPECT_EQ(c.x != 0, space->whitePoint(white));
        if (c.x != 0) {
            EXPECT_DOUBLE_EQ(c.x, white.x());
            EXPECT_DOUBLE_EQ(c.y, white.y());
        }
        double gamma = 0;
        EXPECT_EQ(c.gamma != 0, space->gamma(gamma));
        EXPECT_EQ(c.gamma, gamma);
    }
}

// The matching parameters take the colour space's white from the engine: D65 for sRGB, the DCI
// white for DCI-P3; a custom space keeps the engine's default, the native white (read as 0, 0).
TEST(DisplayColorSpace, ConfiguresTheEngineColourSpace)
{
    struct Case {
        int type;
        double x, y;
    };
    for (const Case& c : {Case{1, 0.3127, 0.329}, Case{4, 0.314, 0.351}, Case{6, 0, 0}, Case{7, 0, 0}}) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<DisplayColorSpace> space(DisplayColorSpace::factory(c.type));
        ASSERT_NE(nullptr, space);
        int status = 0;
        EXPECT_EQ(c.x == 0 ? 1 : 0,
                  KvDisplayMatchingParamsGetWhiteChromaticityToNative(space->getMatchingParams(), &status));
        KvColorRef white = KvDisplayMatchingParamsGetWhiteChromaticity(space->getMatchingParams(), &status);
        ASSERT_EQ(0, status);
        ASSERT_NE(nullptr, white);
        ASSERT_EQ(2, KvColorGetNumberOfCoordinates(white, &status));
        double xy[2] = {-1, -1};
        KvColorGetCoordinates(white, xy, &status);
        EXPECT_NEAR(c.x, xy[0], 1e-4);
        EXPECT_NEAR(c.y, xy[1], 1e-4);
        KvColorRelease(white);
    }
}
