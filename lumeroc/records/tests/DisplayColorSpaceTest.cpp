// The display colour spaces: the engine colour space each one sets, and the white point, standard
// illuminant and gamma the options page takes from it.
#include "DisplayColorSpace.h"

#include "RGBPrimaries.h"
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
        // The colour space owns a primaries object of its type, custom exactly when it is.
        ASSERT_NE(nullptr, space->getPrimaries());
        EXPECT_EQ(c.type, space->getPrimaries()->type());
        EXPECT_EQ(c.custom, space->getPrimaries()->isCustom());
    }
}

// Only the two custom presets keep chromaticities; the others refuse them and leave the caller's
// points alone. The name table lists the eleven presets in identifier order.
TEST(RGBPrimaries, CustomPointsAndNames)
{
    const QPointF red(0.0, 1.5), green(0.21, 0.71), blue(0.15, 0.06);
    for (int type = -1; type <= 11; ++type) {
        SCOPED_TRACE(type);
        RGBPrimaries primaries(type);
        const bool custom = type == 7 || type == 8;
        EXPECT_EQ(custom, primaries.isCustom());
        EXPECT_EQ(custom, primaries.setCustomPrimaries(red, green, blue));
        QPointF r(9, 9), g(9, 9), b(9, 9);
        EXPECT_EQ(custom, primaries.customPrimaries(r, g, b));
        EXPECT_EQ(custom ? red : QPointF(9, 9), r);
        EXPECT_EQ(custom ? green : QPointF(9, 9), g);
        EXPECT_EQ(custom ? blue : QPointF(9, 9), b);
    }
    const QStringList expected{"AdobeRGB", "sRGB", "Rec. 601", "Rec. 709", "DCI-P3 Emulation", "SMPTE-C",
                               "Native", "Custom xy...", "Custom u'v'...", "NTSC", "PAL/SECAM"};
    EXPECT_EQ(expected, RGBPrimaries::names().values());
    EXPECT_EQ((QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), RGBPrimaries::names().keys());
    EXPECT_EQ(&RGBPrimaries::names(), &RGBPrimaries::names());
    EXPECT_EQ(QString(), RGBPrimaries::names().value(11));
    EXPECT_EQ(QString(), RGBPrimaries::names().value(-1));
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
