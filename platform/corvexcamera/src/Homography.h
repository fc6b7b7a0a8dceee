#pragma once

#include <array>
#include <vector>

namespace corvexcamera {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

// A plane projective map (x, y) -> (X, Y), h[8] = 1.
class Homography
{
public:
    // The map taking each from[i] to to[i]; false when the points are degenerate.
    static bool fit(const std::vector<Point2>& from, const std::vector<Point2>& to, Homography& out);
    Point2 map(Point2 p) const;
    bool inverse(Homography& out) const;

    std::array<double, 9> h{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
};

} // namespace corvexcamera
