/*
 * Checks how the pixels under a patch are chosen and averaged, and how four crop points are put in
 * order. A sampler is built from two quads, fills up through addSample with one sample per point,
 * and then gives its colour through GetPatchRGB. The expected values are worked out by hand, so a
 * change to the rounding, the rejection share or the averaging exponent shows up here. The sorter
 * tests feed points one at a time and read the corners back once four are held.
 */
#include "CropPointSorter.h"
#include "PixelSampler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Corners go top-left, top-right, bottom-left, bottom-right: row by row, not around the ring.
std::array<double, 8> axisQuad(double x0, double y0, double x1, double y1)
{
    return {x0, y0, x1, y0, x0, y1, x1, y1};
}

TEST(PixelSampler, CollectsThePixelRowsBothBoundingScanLinesCross)
{
    struct Case {
        double x0, y0, x1, y1;
        int count, firstX, firstY, lastX, lastY;
    } cases[] = {
        {10.5, 20.5, 14.5, 24.5, 18, 10, 21, 15, 23},    // partly covered rows 20 and 24 skipped, spans round outwards
        {10, 20, 14, 24, 20, 10, 20, 14, 23},
        {10, 10.2, 20, 11.5, 0, 0, 0, 0, 0},            // crossed by one scan line only
    };
    for (const Case& c : cases) {
        PixelSampler s(axisQuad(0, 0, 1, 1), axisQuad(c.x0, c.y0, c.x1, c.y1));
        ASSERT_EQ(s.samplePointCount(), c.count) << c.x0;
        qint16 x, y;
        if (c.count == 0) {
            EXPECT_FALSE(s.samplePoint(0, x, y));
            double r, g, b;
            EXPECT_FALSE(s.GetPatchRGB(r, g, b));
            continue;
        }
        ASSERT_TRUE(s.samplePoint(0, x, y));
        EXPECT_EQ(x, c.firstX);
        EXPECT_EQ(y, c.firstY);
        ASSERT_TRUE(s.samplePoint(unsigned(c.count - 1), x, y));
        EXPECT_EQ(x, c.lastX);
        EXPECT_EQ(y, c.lastY);
        EXPECT_FALSE(s.samplePoint(unsigned(c.count), x, y));
    }
}

// A sampler with exactly n points: an n x 1 strip of pixels.
PixelSampler strip(int n)
{
    return PixelSampler(axisQuad(0, 0, 1, 1), axisQuad(0, 0, n - 1, 1));
}

TEST(PixelSampler, RejectsOneSampleInSixteenFarthestFromTheMean)
{
    // One odd sample among equal ones: rejected from 16 samples on, kept below.
    for (int n : {15, 16, 31, 32}) {
        PixelSampler s = strip(n);
        ASSERT_EQ(s.samplePointCount(), n);
        s.setRejectOutliers(true);
        for (int i = 0; i < n - 1; ++i)
            ASSERT_TRUE(s.addSample(0.5, 0.5, 0.5));
        ASSERT_TRUE(s.addSample(1, 1, 1));
        // The strip already holds its n samples, so one more is refused and cannot shift the mean.
        EXPECT_FALSE(s.addSample(0, 0, 0));
        double r, g, b;
        ASSERT_TRUE(s.GetPatchRGB(r, g, b));
        if (n < 16) {
            // The mean is taken on values raised to 1 / 1.6 and then raised back by 1.6.
            const double mean = ((n - 1) * std::pow(0.5, 1 / 1.6) + 1) / n;
            EXPECT_NEAR(r, std::pow(mean, 1.6), 1e-12) << n;
        } else {
            EXPECT_NEAR(r, 0.5, 1e-12) << n;
        }
    }
    // 32 samples: two rejected (the two odd ones), a mild and a strong outlier.
    PixelSampler s = strip(32);
    s.setRejectOutliers(true);
    for (int i = 0; i < 30; ++i)
        s.addSample(0.25, 0.25, 0.25);
    s.addSample(0.9, 0.9, 0.9);
    s.addSample(0.3, 0.3, 0.3);
    double r, g, b;
    ASSERT_TRUE(s.GetPatchRGB(r, g, b));
    EXPECT_NEAR(r, 0.25, 1e-12);
}

TEST(PixelSampler, WithoutRejectionTheGammaWeightedMean)
{
    PixelSampler s = strip(16);
    for (int i = 0; i < 15; ++i)
        s.addSample(0.5, 0.5, 0.5);
    // 0.5 becomes 0.6484, the mean of the 16 is 0.6704, and back that is 0.5274; a plain mean
    // would give 0.5313.
    s.addSample(1, 1, 1);
    double r, g, b;
    ASSERT_TRUE(s.GetPatchRGB(r, g, b));
    EXPECT_NEAR(r, 0.5274, 5e-5);
    EXPECT_DOUBLE_EQ(r, g);
    PixelSampler equal = strip(20);
    equal.setRejectOutliers(true);
    for (int i = 0; i < 20; ++i)
        equal.addSample(0.3, 0.6, 0.9);
    ASSERT_TRUE(equal.GetPatchRGB(r, g, b));
    EXPECT_NEAR(r, 0.3, 1e-12);
    EXPECT_NEAR(g, 0.6, 1e-12);
    EXPECT_NEAR(b, 0.9, 1e-12);
}

TEST(CropPointSorter, AnyOrderGivesTheSameCornerOrder)
{
    const QPoint points[4] = {{500, 40}, {30, 400}, {10, 10}, {450, 420}};
    const QList<QPoint> expected{{10, 10}, {500, 40}, {30, 400}, {450, 420}};
    int order[4] = {0, 1, 2, 3};
    // The order starts ascending because next_permutation stops after the last arrangement; only
    // so are all 24 visited.
    do {
        CropPointSorter sorter;
        for (int i : order)
            ASSERT_TRUE(sorter.addPoint(points[i].x(), points[i].y(), 0, 0, 600, 600));
        EXPECT_EQ(sorter.sortedCorners(), expected);
        EXPECT_EQ(sorter.count(), 4);
    } while (std::next_permutation(order, order + 4));
}

TEST(CropPointSorter, RefusesAFifthARepeatedAndAnOutsidePoint)
{
    CropPointSorter sorter;
    EXPECT_TRUE(sorter.addPoint(600, 600, 0, 0, 600, 600));     // on the bounds: accepted
    EXPECT_FALSE(sorter.addPoint(601, 0, 0, 0, 600, 600));
    EXPECT_FALSE(sorter.addPoint(0, -1, 0, 0, 600, 600));
    EXPECT_FALSE(sorter.addPoint(600, 600, 0, 0, 600, 600));
    EXPECT_TRUE(sorter.addPoint(0, 0, 0, 0, 600, 600));
    EXPECT_TRUE(sorter.addPoint(600, 0, 0, 0, 600, 600));
    EXPECT_TRUE(sorter.sortedCorners().isEmpty());              // three points
    EXPECT_TRUE(sorter.addPoint(0, 600, 0, 0, 600, 600));
    // New and inside the bounds, so only the four points already held can refuse it.
    EXPECT_FALSE(sorter.addPoint(300, 300, 0, 0, 600, 600));
    EXPECT_EQ(sorter.sortedCorners().size(), 4);
    sorter.clear();
    EXPECT_EQ(sorter.count(), 0);
}

} // namespace
