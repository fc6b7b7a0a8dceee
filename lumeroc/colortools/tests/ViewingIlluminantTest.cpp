/*
 * Checks the ways to build a ViewingIlluminant, from a standard code, a temperature or a spectrum,
 * and the tables behind the white point lists. Codes without an entry give "Unknown", -1 or an
 * empty list.
 */
#include "ViewingIlluminant.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewingIlluminantTest, KindsNamesAndSpectra)
{
    const ViewingIlluminant d65(3);
    EXPECT_EQ(d65.name(), "CIE Illuminant D65");
    EXPECT_EQ(d65.kind(), 0);
    EXPECT_EQ(d65.standardIlluminant(), 3);
    EXPECT_EQ(d65.temperature(), -1.0);
    ASSERT_EQ(d65.spectrum().coordinates().size(), 36);
    // D65 is bluer than D50: more power at 450 nm than at 650 nm, relative to 560 nm.
    const ViewingIlluminant d50(1);
    const auto& s65 = d65.spectrum().coordinates();
    const auto& s50 = d50.spectrum().coordinates();
    // Bands start at 380 nm in steps of 10, so index 7 is 450 nm and index 27 is 650 nm. Dividing
    // the two cancels the scale of each spectrum.
    EXPECT_GT(s65[7] / s65[27], s50[7] / s50[27]);

    // The decimal point matters: a double selects the temperature constructor, while an int is
    // taken as an illuminant code.
    const ViewingIlluminant daylight(6500.0);
    EXPECT_EQ(daylight.kind(), 1);
    EXPECT_TRUE(daylight.name().isEmpty());
    EXPECT_EQ(daylight.standardIlluminant(), -1);
    EXPECT_EQ(daylight.temperature(), 6500.0);
    EXPECT_EQ(daylight.spectrum().coordinates().size(), 36);

    EXPECT_EQ(ViewingIlluminant(6).name(), "Unknown");
    const ViewingIlluminant none;
    EXPECT_EQ(none.kind(), -1);
    EXPECT_EQ(ViewingIlluminant(d65.spectrum()).kind(), 2);
}

TEST(ViewingIlluminantTest, WhitePointChoices)
{
    const WhitePointChoices plain = whitePointChoices(false, false);
    EXPECT_EQ(plain.last().first, 9);
    EXPECT_EQ(plain.last().second, "Measure...");
    const WhitePointChoices full = whitePointChoicesForList(1, true, true);
    EXPECT_EQ(full.last(), qMakePair(10, QString("From Measurement")));
    EXPECT_TRUE(whitePointChoicesForList(7, true, true).isEmpty());
    EXPECT_EQ(whitePointChoicesForList(2, true, true).size(), 10);
    EXPECT_EQ(engineWhitePointTypeToKind(5), 0);
    EXPECT_EQ(engineWhitePointTypeToKind(8), -1);
    EXPECT_EQ(cieIlluminantIndex(4), -1);
    EXPECT_EQ(illuminantPositionToEngineCode().value(2), 3);
}

} // namespace
