#include "DisplayFitMath.h"

#include "DenseSolve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvex {
namespace displayfit {

// The difference of a predicted from a measured cube-root triple (X, Y, Z relative to white) as CIELAB
// sees it above its linear part near black, its chroma and hue weighted as CIE94 does.
double cubeRootDistance(const double* measured, const double* predicted)
{
    const double dx = predicted[0] - measured[0], dy = predicted[1] - measured[1], dz = predicted[2] - measured[2];
    const double dl = 116.0 * dy, da = 500.0 * (dx - dy), db = 200.0 * (dy - dz);
    const double a = 500.0 * (measured[0] - measured[1]), b = 200.0 * (measured[1] - measured[2]);
    const double chroma = std::hypot(a, b);
    if (chroma < 1e-3)
        return std::sqrt(dl * dl + da * da + db * db);
    const double radial = (da * a + db * b) / chroma / (1.0 + 0.045 * chroma);
    const double tangential = (db * a - da * b) / chroma / (1.0 + 0.015 * chroma);
    return std::sqrt(dl * dl + radial * radial + tangential * tangential);
}

// Solves the small dense system a x = b (n x n, row-major) in place; false when singular.
bool solveSmall(std::vector<double>& a, std::vector<double>& b, std::size_t n)
{
    if (!solveDense(a, b, n, [](double pivot) { return !(pivot > 1e-300); }))
        return false;
    return std::all_of(b.begin(), b.end(), [](double v) { return std::isfinite(v); });
}

Vec3 cubeRoots(const Vec3& xyz, const Vec3& white)
{
    return {{std::cbrt(xyz[0] / white[0]), std::cbrt(xyz[1] / white[1]), std::cbrt(xyz[2] / white[2])}};
}

} // namespace displayfit
} // namespace corvex
