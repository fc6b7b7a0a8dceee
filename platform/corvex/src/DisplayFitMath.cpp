#include "DisplayFitMath.h"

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
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i * n + k]) > std::fabs(a[pivot * n + k]))
                pivot = i;
        if (!(std::fabs(a[pivot * n + k]) > 1e-300))
            return false;
        if (pivot != k) {
            for (std::size_t j = 0; j < n; ++j)
                std::swap(a[k * n + j], a[pivot * n + j]);
            std::swap(b[k], b[pivot]);
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i * n + k] / a[k * n + k];
            for (std::size_t j = k; j < n; ++j)
                a[i * n + j] -= f * a[k * n + j];
            b[i] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double v = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            v -= a[k * n + j] * b[j];
        b[k] = v / a[k * n + k];
    }
    return std::all_of(b.begin(), b.end(), [](double v) { return std::isfinite(v); });
}

Vec3 cubeRoots(const Vec3& xyz, const Vec3& white)
{
    return {{std::cbrt(xyz[0] / white[0]), std::cbrt(xyz[1] / white[1]), std::cbrt(xyz[2] / white[2])}};
}

} // namespace displayfit
} // namespace corvex
