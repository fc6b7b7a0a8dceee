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

std::vector<int> stratifiedFolds(const std::vector<DisplayPatch>& patches, int folds)
{
    constexpr double kSame = 1e-6;
    // Groups 0-2: a channel alone; 3: greys; 4: the rest. The order within a group: the drive (the
    // sum of the three), then the RGB itself, so that equal drives still sort one way.
    auto groupOf = [&](const Vec3& v) {
        const bool r = v[0] > kSame, g = v[1] > kSame, b = v[2] > kSame;
        if (r + g + b == 1)
            return r ? 0 : g ? 1 : 2;
        if (std::fabs(v[0] - v[1]) < kSame && std::fabs(v[1] - v[2]) < kSame)
            return 3;
        return 4;
    };
    std::vector<int> out(patches.size(), -1);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const Vec3& v = patches[i].rgb;
        const bool white = v[0] > 1.0 - kSame && v[1] > 1.0 - kSame && v[2] > 1.0 - kSame;
        const bool black = v[0] < kSame && v[1] < kSame && v[2] < kSame;
        if (!white && !black)
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Vec3 &u = patches[a].rgb, &v = patches[b].rgb;
        const int gu = groupOf(u), gv = groupOf(v);
        if (gu != gv)
            return gu < gv;
        const double su = u[0] + u[1] + u[2], sv = v[0] + v[1] + v[2];
        if (su != sv)
            return su < sv;
        return std::lexicographical_compare(u.begin(), u.end(), v.begin(), v.end());
    });
    for (std::size_t k = 0; k < order.size(); ++k)
        out[order[k]] = int(k % std::size_t(std::max(1, folds)));
    return out;
}

} // namespace displayfit
} // namespace corvex
