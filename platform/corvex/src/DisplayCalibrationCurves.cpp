#include "DisplayCalibrationCurves.h"

#include "DisplayCalibration.h"

#include <algorithm>
#include <cmath>

namespace corvex {
namespace displaycurves {

double interpolate(const std::vector<double>& table, double v)
{
    v = std::min(1.0, std::max(0.0, v));
    const double pos = v * double(table.size() - 1);
    const std::size_t i = std::min(table.size() - 2, std::size_t(pos));
    const double t = pos - double(i);
    return table[i] + t * (table[i + 1] - table[i]);
}

// The input (0-1) at which a non-decreasing table over 0-1 reaches v.
double inverseTable(const std::vector<double>& t, double v)
{
    if (v <= t.front())
        return 0.0;
    if (v >= t.back())
        return 1.0;
    const auto it = std::lower_bound(t.begin(), t.end(), v);
    const std::size_t i = std::size_t(it - t.begin());
    if (i == 0)
        return 0.0;
    const double lo = t[i - 1], hi = t[i];
    const double frac = hi > lo ? (v - lo) / (hi - lo) : 0.0;
    return (double(i - 1) + frac) / double(t.size() - 1);
}

Vec3 scaled(const Vec3& v, double k) { return {{v[0] * k, v[1] * k, v[2] * k}}; }
std::vector<double> scaled(std::vector<double> v, double k)
{
    for (double& x : v)
        x *= k;
    return v;
}

cmsUInt16Number encodeUnit(double v) { return cmsUInt16Number(std::lround(std::min(1.0, std::max(0.0, v)) * 65535.0)); }

// A curve as Little CMS reads it back (16-bit entries between which it interpolates, its output
// rounded to 16 bits) rises on every level of an 8-bit drive when its entries rise by this many codes
// over each 1/255 of input. Much more would bend dark levels visibly on a steep display.
constexpr double kRampCodes = 1.5;

// The 16-bit entries of a curve over 0-1 (its last value 1 or less) that rise on every such level: where the curve itself rises less, it rises by that least step, and the whole is scaled about
// its first value to end where it ended.
// A video LUT (one entry per 8-bit level) made to rise on every level as its 16-bit 'vcgt' entries.
void riseLikeLevels(std::vector<double>& lut)
{
    riseStrictly(lut, kRampCodes / 65535.0, lut.back());
}

std::vector<cmsUInt16Number> risingCurve(std::vector<double> f)
{
    const double end = std::min(1.0, f.back());
    riseStrictly(f, kRampCodes / 65535.0 * 255.0 / double(f.size() - 1), end);
    std::vector<cmsUInt16Number> out(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        out[i] = encodeUnit(f[i]);
    return out;
}

} // namespace displaycurves
} // namespace corvex
