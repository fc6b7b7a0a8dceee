#pragma once

#include <QList>
#include <QPoint>

// Collects the four crop points of a target, placed by hand or by the automatic crop, and puts
// them into corner order: top-left, top-right, bottom-left, bottom-right.
class CropPointSorter
{
public:
    static CropPointSorter* instance();

    // False for a fifth point, a point outside the inclusive bounds or a point already held.
    bool addPoint(int x, int y, int left, int top, int width, int height);
    void clear() { m_points.clear(); }
    int count() const { return m_points.size(); }
    // Empty for fewer than four points; the held list is not changed.
    QList<QPoint> sortedCorners() const;

private:
    QList<QPoint> m_points;
};
