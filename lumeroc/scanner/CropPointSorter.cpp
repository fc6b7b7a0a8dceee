/*
 * Gathers up to four distinct crop points in one process-wide list and orders them by position, so
 * they may be placed in any sequence. addPoint fills the list; sortedCorners needs it full and
 * works on it without changing it.
 */
#include "CropPointSorter.h"

#include <limits>
#include <utility>

CropPointSorter* CropPointSorter::instance()
{
    static CropPointSorter sorter;
    return &sorter;
}

bool CropPointSorter::addPoint(int x, int y, int left, int top, int width, int height)
{
    if (m_points.size() >= 4 || x < left || y < top || x > left + width || y > top + height)
        return false;
    const QPoint p(x, y);
    // sortedCorners tells points apart by value, so a repeated point would leave it short of a
    // corner.
    if (m_points.contains(p))
        return false;
    m_points.append(p);
    return true;
}

QList<QPoint> CropPointSorter::sortedCorners() const
{
    if (m_points.size() < 4)
        return {};
    // The two leftmost points (the upper of them first), then the two uppermost of the others.
    int minA = std::numeric_limits<int>::max(), minB = minA;
    QPoint first(0, 0), second(0, 0);
    for (const QPoint& p : m_points) {
        if (p.x() < minA) {
            // At the first point both limits still hold the maximum, so the (0, 0) placeholder is
            // not passed down to second.
            if (minA < minB) {
                minB = minA;
                second = first;
            }
            minA = p.x();
            first = p;
        }
        if (p.x() < minB && p != first) {
            minB = p.x();
            second = p;
        }
    }
    if (second.y() < first.y())
        std::swap(first, second);
    int minC = std::numeric_limits<int>::max(), minD = minC;
    QPoint third(0, 0), fourth(0, 0);
    for (const QPoint& p : m_points) {
        if (p.y() < minC && p != first && p != second) {
            if (minC < minD) {
                minD = minC;
                fourth = third;
            }
            minC = p.y();
            third = p;
        }
        if (p.y() < minD && p != first && p != second && p != third) {
            minD = p.y();
            fourth = p;
        }
    }
    if (fourth.y() < third.y())
        std::swap(third, fourth);
    // Points (10, 90), (100, 10), (12, 8), (98, 95) come back as (12, 8), (100, 10), (10, 90),
    // (98, 95).
    return {first, third, second, fourth};
}
