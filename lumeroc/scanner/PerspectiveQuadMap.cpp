/*
 * Maps the unit square onto four crop corners and cuts sample areas for the patches out of it.
 * setCorners comes first: it resets the sides, finds their vanishing points and probes the centre,
 * and until it has accepted a quad mapPoint, patchCount and sampleArea give false or zero. A patch
 * index is turned into a grid cell in unit coordinates, and the corners of its sample area go
 * through mapPoint, which crosses two lines drawn between opposite sides. The grid regions do not
 * depend on the corners and stay when these change.
 */
#include "PerspectiveQuadMap.h"

#include "PixelSampler.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

// Patch indices follow the order of these calls: after a first region of 2 rows by 3 columns (0 to
// 5) the next one starts at 6. When memory runs out the list stays as it was.
bool PerspectiveQuadMap::addGridRegion(double top, double left, double bottom, double right, int rows, int columns)
{
    try {
        m_regions.push_back({top, left, bottom, right, rows, columns});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void PerspectiveQuadMap::setCorners(qint16 x0, qint16 y0, qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 x3,
                                    qint16 y3)
{
    m_corners[0] = QPointF(x0, y0);
    m_corners[1] = QPointF(x1, y1);
    m_corners[2] = QPointF(x2, y2);
    m_corners[3] = QPointF(x3, y3);
    // Each side is reset because setUp only ever turns perspective on; a parallel pair would
    // otherwise keep the distances of the previous corners.
    m_top = {false, 0, 0, 0, 0, 1};
    m_bottom = {false, 0, 0, 0, 2, 3};
    m_left = {false, 0, 0, 0, 0, 2};
    m_right = {false, 0, 0, 0, 1, 3};
    m_valid = true;
    computeVanishingPoints();
    QPointF centre;
    m_valid = m_valid && mapPoint(0.5, 0.5, centre);
}

// The cross-product form of the two lines' meeting point: the same point as the slope form, without
// its loss of precision on steep lines.
bool PerspectiveQuadMap::intersectLines(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF& out)
{
    const double dax = a2.x() - a1.x(), day = a2.y() - a1.y();
    const double dbx = b2.x() - b1.x(), dby = b2.y() - b1.y();
    const double den = dax * dby - day * dbx;
    const double scale = std::hypot(dax, day) * std::hypot(dbx, dby);
    // The limit grows with both lengths, so the test depends on the angle and not on the size of
    // the quad. A line of zero length or a NaN fails the negated comparison too and counts as
    // parallel.
    if (!(std::fabs(den) > 1e-13 * scale)) {
        out = a1;
        return false;
    }
    const double t = ((b1.x() - a1.x()) * dby - (b1.y() - a1.y()) * dbx) / den;
    out = QPointF(a1.x() + t * dax, a1.y() + t * day);
    return true;
}

void PerspectiveQuadMap::computeVanishingPoints()
{
    QPointF v1, v2;
    // Top and bottom meet in v1, left and right in v2. A parallel pair has no such point and its
    // sides stay linear, as both pairs do in a rectangle.
    m_hasRowVanishingPoint = intersectLines(m_corners[0], m_corners[1], m_corners[2], m_corners[3], v1);
    m_hasColumnVanishingPoint = intersectLines(m_corners[0], m_corners[2], m_corners[1], m_corners[3], v2);
    auto setUp = [this](Side& side, QPointF v) {
        const QPointF a = m_corners[side.a], b = m_corners[side.b];
        side.length = std::hypot(a.x() - b.x(), a.y() - b.y());
        const double da = std::hypot(a.x() - v.x(), a.y() - v.y()), db = std::hypot(b.x() - v.x(), b.y() - v.y());
        side.farCorner = db > da ? side.b : side.a;
        side.farDistance = std::max(da, db);
        side.perspective = true;
        // A vanishing point on the side itself (between its ends or at one) has no interpolation:
        // such a quad is folded or degenerate and gets no patches.
        if (!(side.farDistance > side.length * (1.0 + 1e-12)) || !std::isfinite(side.farDistance))
            m_valid = false;
    };
    if (m_hasRowVanishingPoint) {
        setUp(m_top, v1);
        setUp(m_bottom, v1);
    }
    if (m_hasColumnVanishingPoint) {
        setUp(m_left, v2);
        setUp(m_right, v2);
    }
}

QPointF PerspectiveQuadMap::pointOnSide(const Side& side, double t) const
{
    const QPointF a = m_corners[side.a], b = m_corners[side.b];
    if (!side.perspective)
        return a + t * (b - a);
    const double s = side.farCorner == side.a ? t : 1.0 - t;
    const QPointF far = side.farCorner == side.a ? a : b, near = side.farCorner == side.a ? b : a;
    // d = (1 - 1 / (k s + 1)) D / L with k = 1 / (1 - L / D) - 1, in a form without cancellation.
    const double D = side.farDistance, L = side.length;
    // The fraction of the way from the far end to the near one. With D = 200, L = 100 and s = 0.5
    // it is 100 / 150, so the first half of the target takes two thirds of the side. As setUp
    // demands D > L, the divisor stays positive for s from 0 to 1.
    const double d = s * D / (D - L + L * s);
    return (1.0 - d) * far + d * near;
}

// Tests against the upright box around the corners, not against the quad itself.
bool PerspectiveQuadMap::inBounds(QPointF p) const
{
    double lx = m_corners[0].x(), hx = lx, ly = m_corners[0].y(), hy = ly;
    for (const QPointF& c : m_corners) {
        lx = std::min(lx, c.x());
        hx = std::max(hx, c.x());
        ly = std::min(ly, c.y());
        hy = std::max(hy, c.y());
    }
    return p.x() >= lx && p.x() <= hx && p.y() >= ly && p.y() <= hy;
}

bool PerspectiveQuadMap::mapPoint(double u, double v, QPointF& out) const
{
    if (!m_valid)
        return false;
    const QPointF top = pointOnSide(m_top, u), bottom = pointOnSide(m_bottom, u);
    const QPointF left = pointOnSide(m_left, v), right = pointOnSide(m_right, v);
    intersectLines(top, bottom, left, right, out);
    if (!std::isfinite(out.x()) || !std::isfinite(out.y()))
        return false;
    // Only points of the target itself must land within the corners' box; u or v outside 0..1 may
    // map beyond it.
    if (u >= 0 && u <= 1 && v >= 0 && v <= 1)
        return inBounds(out);
    return true;
}

int PerspectiveQuadMap::patchCount() const
{
    if (!m_valid)
        return 0;
    int n = 0;
    for (const GridRegion& r : m_regions)
        n += r.rows * r.columns;
    return n;
}

// Indices run row by row through the regions. In a single region of 2 rows by 4 columns over the
// whole unit square, index 5 is row 1, column 1 with its centre at (0.375, 0.75), and its area
// spans 0.325 to 0.425 across and 0.65 to 0.85 down. When a corner fails to map, unit is already
// filled and image may be partly written.
bool PerspectiveQuadMap::sampleArea(int index, std::array<double, 8>& unit, std::array<double, 8>& image) const
{
    if (!m_valid || index < 0)
        return false;
    int number = 0;
    const double h = 0.5 * sampleSizeFraction;
    for (const GridRegion& r : m_regions) {
        if (r.rows < 1 || r.columns < 1)
            continue;
        const double sy = (r.bottom - r.top) / r.rows, sx = (r.right - r.left) / r.columns;
        if (!(sy > 0) || !(sx > 0))
            continue;
        if (index >= number + r.rows * r.columns) {
            number += r.rows * r.columns;
            continue;
        }
        // The centres by repeated addition, as the grid is walked row by row.
        const int row = (index - number) / r.columns, column = (index - number) % r.columns;
        double y = r.top + sy / 2;
        for (int i = 0; i < row; ++i)
            y += sy;
        double x = r.left + sx / 2;
        for (int i = 0; i < column; ++i)
            x += sx;
        unit = {x - h * sx, y - h * sy, x + h * sx, y - h * sy, x - h * sx, y + h * sy, x + h * sx, y + h * sy};
        for (int k = 0; k < 4; ++k) {
            QPointF p;
            if (!mapPoint(unit[std::size_t(2 * k)], unit[std::size_t(2 * k + 1)], p))
                return false;
            image[std::size_t(2 * k)] = p.x();
            image[std::size_t(2 * k + 1)] = p.y();
        }
        return true;
    }
    return false;
}

std::unique_ptr<PixelSampler> PerspectiveQuadMap::getPixelSampler(int index) const
{
    std::array<double, 8> unit{}, image{};
    if (!sampleArea(index, unit, image))
        return nullptr;
    return std::make_unique<PixelSampler>(unit, image);
}
