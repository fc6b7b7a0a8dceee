// The chart's spot colours and their correction patches: the "Spot" group of the chart holds the
// engine's cluster around the spot colours, printed through the printer profile (judged by lcms2), or
// the spot colours themselves when no cluster is asked for or none can be made.
#include "TestChartInfo.h"

#include "CmykColorValue.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "Patch.h"
#include "PrinterProfileLab.h"

#include <QFile>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>

namespace {

using recordstest::printerProfile;

using recordstest::mainLogText;

using recordstest::Lab;
// Lab D50 of CMYK values through the printer profile (lcms2).
Lab printed(const QVector<double>& cmyk)
{
    return recordstest::cmykToLab(cmyk);
}

// The same, absolute colorimetric: the Lab an engine colour is turned into device values for.
Lab printedAbsolute(const QVector<double>& cmyk)
{
    return recordstest::cmykToLab(cmyk, INTENT_ABSOLUTE_COLORIMETRIC);
}

double de2000(const Lab& a, const Lab& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// The spot colours are patches with CMYK targets.
const auto cmykOf = recordstest::targetCmyk;
const auto spot = recordstest::cmykPatch;

const PatchList_t kSpots{spot(10, 80, 90, 0), spot(70, 10, 20, 5), spot(30, 30, 30, 20)};

} // namespace

TEST(SpotColorCorrection, TheSpotGroupIsTheEnginesClusterAroundTheSpotColours)
{
    TestChartInfo chart;
    chart.setOptimizeProfile(printerProfile());
    chart.setSpotColors(kSpots);
    // Index 0: the spot colours themselves.
    ASSERT_EQ(3, chart.numberSpotPatches());
    EXPECT_EQ(3, chart.patchCount());

    chart.setColorCorrectionPatchCount(2);
    const PatchList_t cluster = chart.spotCorrectionPatches();
    // Each spot colour with its six axis steps and eight corners, less those that print alike.
    EXPECT_GT(cluster.size(), 3 * 7);
    EXPECT_LE(cluster.size(), 3 * 15);
    EXPECT_EQ(cluster.size(), chart.patchCount());
    std::vector<Lab> spotLabs;
    for (const KvCT::Patch& s : kSpots)
        spotLabs.push_back(printed(cmykOf(s)));
    for (const KvCT::Patch& patch : cluster) {
        const Lab lab = printed(cmykOf(patch));
        double nearest = 1e9;
        for (const Lab& s : spotLabs)
            nearest = std::min(nearest, de2000(s, lab));
        EXPECT_LE(nearest, 10.0);
    }

    // Back to none: the spot colours again; cleared: nothing.
    chart.setColorCorrectionPatchCount(0);
    EXPECT_EQ(3, chart.numberSpotPatches());
    chart.clearSpotColors();
    EXPECT_EQ(0, chart.numberSpotPatches());
    EXPECT_EQ(0, chart.patchCount());
}

TEST(SpotColorCorrection, ARefusedClusterLeavesTheSpotColours)
{
    for (const QString& profile : {QString(), QStringLiteral("/nonexistent/printer.icc")}) {
        SCOPED_TRACE(profile.toStdString());
        TestChartInfo chart;
        chart.setOptimizeProfile(profile);
        chart.setColorCorrectionPatchCount(2);
        chart.setSpotColors(kSpots);
        const PatchList_t group = chart.spotCorrectionPatches();
        ASSERT_EQ(3, group.size());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cmykOf(kSpots[i]), cmykOf(group[i]));
        EXPECT_TRUE(mainLogText().contains(QStringLiteral("Spot color correction patch generation failed.")));
    }
}

TEST(SpotColorCorrection, EngineColoursBecomeSpotColoursThroughTheProfile)
{
    TestChartInfo chart;
    chart.setOptimizeProfile(printerProfile());
    const double orange[3] = {62, 45, 60}, teal[3] = {55, -35, -10};
    int status = -1;
    const QVector<KvColorRef> colors{KvColorCreate(orange, 3, KV_CS_LAB, nullptr, &status),
                                     KvColorCreate(teal, 3, KV_CS_LAB, nullptr, &status)};
    ASSERT_TRUE(chart.addSpotColorsFromEngineColors(colors));
    for (KvColorRef c : colors)
        KvColorRelease(c);
    const PatchList_t spots = chart.spotColors();
    ASSERT_EQ(2, spots.size());
    // The device values print near the colours asked for (in gamut), judged as they were converted:
    // absolute colorimetric (relative to the paper they sit some 3 units lighter).
    EXPECT_LT(de2000({{62, 45, 60}}, printedAbsolute(cmykOf(spots[0]))), 1.0);
    EXPECT_LT(de2000({{55, -35, -10}}, printedAbsolute(cmykOf(spots[1]))), 1.0);
    EXPECT_EQ(2, chart.numberSpotPatches());

    // Without a usable profile nothing is added.
    chart.setOptimizeProfile(QStringLiteral("/nonexistent/printer.icc"));
    const double grey[3] = {50, 0, 0};
    KvColorRef one = KvColorCreate(grey, 3, KV_CS_LAB, nullptr, &status);
    EXPECT_FALSE(chart.addSpotColorsFromEngineColors({one}));
    KvColorRelease(one);
    EXPECT_EQ(2, chart.spotColors().size());
    EXPECT_FALSE(chart.convertSpotColorsWithProfile());
    EXPECT_EQ(cmykOf(spots[0]), cmykOf(chart.spotColors()[0]));
}
