// The perspective quad map: the documented edge cases, and 1000 random convex quads against the
// homography solved directly from the four corners (the square-to-quad closed form).
#include "PerspectiveQuadMap.h"
#include "PixelSampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

PerspectiveQuadMap quad(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, int rows = 1, int columns = 1)
{
    PerspectiveQuadMap map;
    map.addGridRegion(0, 0, 1, 1, rows, columns);
    map.setCorners(qint16(x0), qint16(y0), qint16(x1), qint16(y1), qint16(x2), qint16(y2), qint16(x3), qint16(y3));
    return map;
}

// The projective map of the unit square onto p0 (0,0), p1 (1,0), p2 (0,1), p3 (1,1), by the
// closed form of the square-to-quadrilateral mapping.
QPointF squareToQuad(const double p[4][2], double u, double v)
{
    const double x0 = p[0][0], y0 = p[0][1], x1 = p[1][0], y1 = p[1][1], x2 = p[3][0], y2 = p[3][1], x3 = p[2][0],
                 y3 = p[2][1];
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    const double g = (sx * dy2 - dx2 * sy) / den, h = (dx1 * sy - sx * dy1) / den;
    const double a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
    const double d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
    const double w = g * u + h * v + 1;
    return {(a * u + b * v + c) / w, (d * u + e * v + f) / w};
}

TEST(PerspectiveQuadMap, AnAxisParallelRectangleMapsLinearly)
{
    PerspectiveQuadMap map = quad(10, 20, 110, 20, 10, 220, 110, 220);
    ASSERT_TRUE(map.isValid());
    QPointF p;
    ASSERT_TRUE(map.mapPoint(0.5, 0.5, p));
    EXPECT_DOUBLE_EQ(p.x(), 60);
    EXPECT_DOUBLE_EQ(p.y(), 120);
    ASSERT_TRUE(map.mapPoint(0.25, 0.75, p));
    EXPECT_DOUBLE_EQ(p.x(), 35);
    EXPECT_DOUBLE_EQ(p.y(), 170);
}

TEST(PerspectiveQuadMap, ATrapezoidShortensTowardsItsVanishingPoint)
{
    PerspectiveQuadMap map = quad(100, 100, 300, 100, 0, 300, 400, 300);
    QPointF p;
    ASSERT_TRUE(map.mapPoint(0.5, 0.5, p));
    EXPECT_NEAR(p.x(), 200, 1e-9);
    EXPECT_NEAR(p.y(), 500.0 / 3, 1e-9);
    ASSERT_TRUE(map.mapPoint(0.25, 0.75, p));
    EXPECT_NEAR(p.x(), 120, 1e-9);
    EXPECT_NEAR(p.y(), 220, 1e-9);
}

TEST(PerspectiveQuadMap, InvalidAndDegenerateQuadsHaveNoPatches)
{
    // Crossed: the centre maps far outside.
    PerspectiveQuadMap crossed = quad(0, 0, 100, 10, 110, 100, 5, 90, 12, 22);
    EXPECT_EQ(crossed.patchCount(), 0);
    EXPECT_FALSE(crossed.getPixelSampler(0));
    // The vanishing point on a side: three corners on a line, and a quad folded over itself. The map
    // must neither divide by zero nor give a sampler (which could read outside the image).
    const int degenerate[][8] = {{0, 0, 100, 0, 0, 100, 100, 100 - 100},    // bottom-right on the top side's line
                                 {0, 0, 100, 0, 100, 100, 0, 100},         // Z order of a ring: folded
                                 {0, 0, 50, 0, 100, 0, 60, 50},            // bottom-left on the top side
                                 {0, 0, 0, 0, 0, 100, 100, 100}};          // two corners in one place
    for (const auto& q : degenerate) {
        PerspectiveQuadMap map = quad(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], 4, 6);
        EXPECT_EQ(map.patchCount(), 0) << q[4] << "," << q[5];
        for (int i = 0; i < 24; ++i)
            EXPECT_FALSE(map.getPixelSampler(i));
    }
}

TEST(PerspectiveQuadMap, AGridIsNumberedRowByRowFromTheTopLeftCorner)
{
    PerspectiveQuadMap map = quad(0, 0, 2200, 0, 0, 1200, 2200, 1200, 12, 22);
    EXPECT_EQ(map.patchCount(), 264);
    EXPECT_FALSE(map.getPixelSampler(264));
    EXPECT_FALSE(map.getPixelSampler(-1));
    // Patch 23: row 1, column 1; its sample area the central 40 % of the cell.
    std::unique_ptr<PixelSampler> s = map.getPixelSampler(23);
    ASSERT_TRUE(s);
    double q[8];
    s->copyImageQuad(q);
    EXPECT_NEAR(q[0], 130, 1e-9);
    EXPECT_NEAR(q[1], 130, 1e-9);
    EXPECT_NEAR(q[6], 170, 1e-9);
    EXPECT_NEAR(q[7], 170, 1e-9);
}

TEST(PerspectiveQuadMap, RandomConvexQuadsMapAsTheDirectlySolvedHomography)
{
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> jitter(-0.45, 0.45), unit(0.0, 1.0), size(50, 3000);
    int tested = 0;
    double worst = 0;
    while (tested < 1000) {
        // A square of random size with each corner moved by up to 45 % of its side: convex when the
        // corners keep their turn.
        const double s = size(random), ox = unit(random) * 20000, oy = unit(random) * 20000;
        int c[4][2];
        const double base[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int k = 0; k < 4; ++k) {
            c[k][0] = int(std::lround(ox + s * (base[k][0] + jitter(random))));
            c[k][1] = int(std::lround(oy + s * (base[k][1] + jitter(random))));
        }
        const int ring[4] = {0, 1, 3, 2};
        bool convex = true;
        for (int k = 0; k < 4; ++k) {
            const int* a = c[ring[k]];
            const int* b = c[ring[(k + 1) % 4]];
            const int* d = c[ring[(k + 2) % 4]];
            const long long cross = (long long)(b[0] - a[0]) * (d[1] - b[1]) - (long long)(b[1] - a[1]) * (d[0] - b[0]);
            convex = convex && cross > 0;
        }
        if (!convex)
            continue;
        PerspectiveQuadMap map = quad(c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1], c[3][0], c[3][1]);
        ASSERT_TRUE(map.isValid());
        const double p[4][2] = {{double(c[0][0]), double(c[0][1])}, {double(c[1][0]), double(c[1][1])},
                                {double(c[2][0]), double(c[2][1])}, {double(c[3][0]), double(c[3][1])}};
        for (int i = 0; i < 5; ++i) {
            const double u = unit(random), v = unit(random);
            QPointF got;
            ASSERT_TRUE(map.mapPoint(u, v, got));
            const QPointF want = squareToQuad(p, u, v);
            const double d = std::hypot(got.x() - want.x(), got.y() - want.y());
            worst = std::max(worst, d);
            ASSERT_LT(d, 1e-6) << "quad " << tested << " (" << u << ", " << v << ")";
        }
        ++tested;
    }
    RecordProperty("worstDistancePx", std::to_string(worst));
    std::printf("1000 convex quads: largest distance from the homography %.3g px\n", worst);
}

} // namespace
