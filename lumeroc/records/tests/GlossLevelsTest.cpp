// The built-in grey-standard spectra: values, calibration standard, filled on first use only.
#include "GlossLevels.h"
#include "LabColorValue.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GlossLevels, CurvesFillOnFirstUseWithTheirValuesAndKvga)
{
    GlossLevels levels;
    using Getter = KvCT::SpectralColorValue& (GlossLevels::*)();
    const Getter getters[] = {&GlossLevels::highGlossN8, &GlossLevels::highGlossN65, &GlossLevels::highGlossN5,
                              &GlossLevels::highGlossN35, &GlossLevels::matteN8, &GlossLevels::matteN65,
                              &GlossLevels::matteN5, &GlossLevels::matteN35};
    // Asking for the first leaves the others empty.
    KvCT::SpectralColorValue& first = (levels.*getters[0])();
    EXPECT_EQ(36, first.coordinates().size());
    int column = 0;
    for (Getter getter : getters) {
        KvCT::SpectralColorValue& curve = (levels.*getter)();
        const QVector<double> expected = GlossLevels::tableColumn(column++);
        EXPECT_EQ(expected, curve.coordinates()) << column;
        EXPECT_EQ(1, curve.calibrationStandard());
        EXPECT_EQ(380.0, curve.range().firstWavelength);
        EXPECT_EQ(&curve, &(levels.*getter)());   // the same object again
    }
    // Spot values of the table.
    EXPECT_DOUBLE_EQ(0.1054, levels.highGlossN8().coordinates().first());
    EXPECT_DOUBLE_EQ(0.0852, levels.matteN35().coordinates().last());
    EXPECT_DOUBLE_EQ(0.3755, levels.highGlossN65().coordinates().at(7));   // 450 nm
}

TEST(GlossLevels, GreysGetDarkerFromN8ToN35AndStayNeutral)
{
    // An independent check of the table: each standard's D50 lightness follows its Munsell value
    // (L* about 10 x value) within a few units, and its chroma is small.
    GlossLevels levels;
    const struct {
        KvCT::SpectralColorValue& curve;
        double munsellValue;
    } cases[] = {{levels.highGlossN8(), 8.0}, {levels.highGlossN65(), 6.5}, {levels.highGlossN5(), 5.0},
                 {levels.highGlossN35(), 3.5}, {levels.matteN8(), 8.0}, {levels.matteN65(), 6.5},
                 {levels.matteN5(), 5.0}, {levels.matteN35(), 3.5}};
    for (const auto& c : cases) {
        KvCT::LabColorValue lab;
        ASSERT_TRUE(c.curve.convertTo(lab, 1, 0));
        const QVector<double> v = lab.coordinates();
        EXPECT_NEAR(c.munsellValue * 10.0, v[0], 5.0);
        EXPECT_LT(std::hypot(v[1], v[2]), 6.0);
    }
}

TEST(GlossLevels, NamesOfTheThreeCodes)
{
    EXPECT_EQ(QStringLiteral("Unknown"), glossLevelNames().value(-1));
    EXPECT_EQ(QStringLiteral("High Gloss"), glossLevelNames().value(0));
    EXPECT_EQ(QStringLiteral("Matte"), glossLevelNames().value(1));
    EXPECT_FALSE(glossLevelNames().contains(2));
}
