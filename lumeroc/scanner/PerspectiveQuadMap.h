#pragma once

#include <QPointF>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

class PixelSampler;

// One rectangular block of patches in unit target coordinates.
struct GridRegion {
    double top = 0, left = 0, bottom = 0, right = 0;
    int rows = 0, columns = 0;
};

// Maps unit target coordinates (u across, v down, 0..1) into the image through four crop corners
// (Z order: top-left, top-right, bottom-left, bottom-right), each side interpolated towards its
// vanishing point, so that equal steps on the target's plane shorten towards it: for a convex quad
// this is the homography taking the unit square onto the corners. Holds the patch grid and makes one
// sampler per patch.
class PerspectiveQuadMap
{
public:
    static constexpr double sampleSizeFraction = 0.4;

    bool addGridRegion(double top, double left, double bottom, double right, int rows, int columns);
    void setCorners(qint16 x0, qint16 y0, qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 x3, qint16 y3);
    bool isValid() const { return m_valid; }
    int patchCount() const;
    // A new sampler for the patch (the caller owns it), or null.
    std::unique_ptr<PixelSampler> getPixelSampler(int index) const;
    // The corners of the patch's sample area (x, y in Z order) in unit and image coordinates,
    // without collecting its pixels; false where getPixelSampler gives none.
    bool sampleArea(int index, std::array<double, 8>& unit, std::array<double, 8>& image) const;
    bool mapPoint(double u, double v, QPointF& out) const;

    // Intersection of the lines a1-a2 and b1-b2; false for parallel lines.
    static bool intersectLines(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF& out);

private:
    struct Side {
        bool perspective = false;
        double length = 0, farDistance = 0;
        int farCorner = 0;      // index of the end farther from the vanishing point
        int a = 0, b = 0;       // the side's corner indices
    };
    void computeVanishingPoints();
    QPointF pointOnSide(const Side& side, double t) const;
    bool inBounds(QPointF p) const;

    std::vector<GridRegion> m_regions;
    QPointF m_corners[4];
    bool m_valid = false;
    bool m_hasRowVanishingPoint = false;
    bool m_hasColumnVanishingPoint = false;
    Side m_top, m_bottom, m_left, m_right;
};
