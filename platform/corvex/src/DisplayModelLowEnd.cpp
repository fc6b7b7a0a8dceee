// The display model's low ends (what the model misses at each channel's darkest levels, fitted by a
// ridge over hat functions that predicts held-out patches best) and the table model's colours on them.
#include "DisplayCalibration.h"
#include "DisplayFitMath.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace corvex {

using displayfit::cubeRootDistance;
using displayfit::cubeRoots;
using displayfit::solveSmall;

namespace {

// Where a channel's low end is followed: levels 0 to 64 of 255, closest at the darkest; 0 at both ends.
constexpr double kLowEndKnots[] = {0, 1, 2, 3, 4, 6, 8, 11, 15, 20, 27, 36, 48, 64};
constexpr std::size_t kLowEndCount = sizeof kLowEndKnots / sizeof kLowEndKnots[0];

// The weight of inner knot j (1 to kLowEndCount - 2) at v: the hat that is 1 at the knot.
double lowEndHat(std::size_t j, double v)
{
    const double at = kLowEndKnots[j] / 255.0, below = kLowEndKnots[j - 1] / 255.0, above = kLowEndKnots[j + 1] / 255.0;
    if (v <= below || v >= above)
        return 0.0;
    return v < at ? (v - below) / (at - below) : (above - v) / (above - at);
}

} // namespace

double DisplayModel::lowEnd(int channel, double v) const
{
    const std::vector<double>& knots = m_lowEnd[channel];
    if (knots.empty())
        return 0.0;
    double sum = 0.0;
    for (std::size_t j = 1; j + 1 < kLowEndCount; ++j)
        sum += knots[j - 1] * lowEndHat(j, v);
    return sum;
}

double DisplayModel::tableCurve(int channel, double v) const
{
    const DisplayModel& base = tableModel();
    return base.curve(channel, v) + base.lowEnd(channel, v);
}

Vec3 DisplayModel::lowXyz(const Vec3& rgb) const
{
    if (m_lowEnd[0].empty() && m_lowEnd[1].empty() && m_lowEnd[2].empty())
        return xyz(rgb);
    Vec3 c;
    for (int i = 0; i < 3; ++i)
        c[std::size_t(i)] = curve(i, rgb[std::size_t(i)]) + lowEnd(i, rgb[std::size_t(i)]);
    Vec3 out = ColorMath::multiply(m_primaries, c);
    const double gain = m_load.gain(c);
    for (int k = 0; k < 3; ++k)
        out[std::size_t(k)] = gain * out[std::size_t(k)] + m_black[std::size_t(k)];
    return out;
}

void DisplayModel::fitLowEnd(const std::vector<DisplayPatch>& points)
{
    // What the model misses at the channels' low ends, by linear least squares of its cube roots (the
    // model linearised about its curves), the ridge that predicts held-out patches best (four folds);
    // kept only where it predicts them better (by a twentieth) than none.
    for (auto& knots : m_lowEnd)
        knots.clear();
    constexpr std::size_t perChannel = kLowEndCount - 2, n = 3 * perChannel;
    constexpr std::size_t kFolds = 4;
    std::vector<std::vector<double>> normal(kFolds, std::vector<double>(n * n, 0.0)), right(kFolds, std::vector<double>(n, 0.0));
    std::vector<std::size_t> affected;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DisplayPatch& p = points[i];
        Vec3 c;
        for (int ch = 0; ch < 3; ++ch)
            c[std::size_t(ch)] = curve(ch, p.rgb[std::size_t(ch)]);
        std::array<double, n> hats{};
        bool any = false;
        for (int ch = 0; ch < 3; ++ch)
            for (std::size_t j = 1; j + 1 < kLowEndCount; ++j) {
                hats[std::size_t(ch) * perChannel + j - 1] = lowEndHat(j, p.rgb[std::size_t(ch)]);
                any = any || hats[std::size_t(ch) * perChannel + j - 1] > 0.0;
            }
        if (!any)
            continue;
        affected.push_back(i);
        const Vec3 model = xyz(p.rgb);
        const double gain = m_load.gain(c);
        std::vector<double>& a = normal[affected.size() % kFolds];
        std::vector<double>& b = right[affected.size() % kFolds];
        for (int k = 0; k < 3; ++k) {
            const double w = m_white[std::size_t(k)];
            const double rel = std::max(1e-4, model[std::size_t(k)] / w);
            const double slope = 116.0 / (3.0 * std::cbrt(rel * rel) * w);
            const double residual = 116.0 * (std::cbrt(std::max(0.0, p.xyz[std::size_t(k)]) / w) - std::cbrt(rel));
            std::array<double, n> row{};
            for (std::size_t q = 0; q < n; ++q)
                row[q] = slope * gain * m_primaries[std::size_t(k)][q / perChannel] * hats[q];
            for (std::size_t q = 0; q < n; ++q) {
                if (row[q] == 0.0)
                    continue;
                b[q] += row[q] * residual;
                for (std::size_t r = 0; r < n; ++r)
                    a[q * n + r] += row[q] * row[r];
            }
        }
    }
    if (affected.size() < 8)
        return;
    auto solve = [&](double ridge, std::size_t leftOut, std::vector<double>& x) {
        std::vector<double> a(n * n, 0.0);
        x.assign(n, 0.0);
        for (std::size_t f = 0; f < kFolds; ++f) {
            if (f == leftOut)
                continue;
            for (std::size_t q = 0; q < n * n; ++q)
                a[q] += normal[f][q];
            for (std::size_t q = 0; q < n; ++q)
                x[q] += right[f][q];
        }
        // The ridge on each channel's second differences (its ends held at 0), so that a knot no
        // patch shows follows its neighbours; a thousandth of it on the values themselves.
        for (std::size_t ch = 0; ch < 3; ++ch)
            for (std::size_t j = 0; j < perChannel; ++j) {
                double d[3] = {1.0, -2.0, 1.0};
                for (int u = 0; u < 3; ++u)
                    for (int w = 0; w < 3; ++w) {
                        const std::ptrdiff_t qu = std::ptrdiff_t(j) + u - 1, qw = std::ptrdiff_t(j) + w - 1;
                        if (qu < 0 || qw < 0 || qu >= std::ptrdiff_t(perChannel) || qw >= std::ptrdiff_t(perChannel))
                            continue;
                        a[(ch * perChannel + std::size_t(qu)) * n + ch * perChannel + std::size_t(qw)] += ridge * d[u] * d[w];
                    }
                a[(ch * perChannel + j) * (n + 1)] += 1e-3 * ridge;
            }
        return solveSmall(a, x, n);
    };
    auto error = [&](const std::vector<double>* x, std::size_t fold) {
        for (int ch = 0; ch < 3; ++ch)
            m_lowEnd[ch] = x ? std::vector<double>(x->begin() + std::ptrdiff_t(ch * perChannel),
                                                   x->begin() + std::ptrdiff_t((ch + 1) * perChannel))
                             : std::vector<double>();
        double sum = 0.0;
        for (std::size_t at = 0; at < affected.size(); ++at) {
            if ((at + 1) % kFolds != fold)
                continue;
            const DisplayPatch& p = points[affected[at]];
            const Vec3 a = cubeRoots(p.xyz, m_white), b = cubeRoots(lowXyz(p.rgb), m_white);
            sum += cubeRootDistance(a.data(), b.data());
        }
        return sum;
    };
    double none = 0.0;
    for (std::size_t f = 0; f < kFolds; ++f)
        none += error(nullptr, f);
    static const double kRidges[] = {10.0, 100.0, 1e3, 1e4, 1e5};
    double bestError = 0.95 * none, bestRidge = 0.0;
    for (double ridge : kRidges) {
        double sum = 0.0;
        std::vector<double> x;
        for (std::size_t f = 0; f < kFolds && std::isfinite(sum); ++f)
            sum = solve(ridge, f, x) ? sum + error(&x, f) : HUGE_VAL;
        if (sum < bestError) {
            bestError = sum;
            bestRidge = ridge;
        }
    }
    std::vector<double> x;
    if (bestRidge > 0.0 && solve(bestRidge, kFolds, x))
        error(&x, kFolds);
    else
        error(nullptr, kFolds);
}

Vec3 DisplayModel::tableXyz(const Vec3& rgb) const
{
    if (m_tableBase)
        return m_tableBase->tableXyz(rgb);
    const Vec3 plain = lowXyz(rgb);
    if (m_correction.empty())
        return plain;
    const Vec3 roots = cubeRoots(plain, m_white), d = correction(rgb);
    Vec3 out;
    for (int k = 0; k < 3; ++k) {
        const double v = roots[std::size_t(k)] + d[std::size_t(k)];
        out[std::size_t(k)] = v * v * v * m_white[std::size_t(k)];
    }
    return out;
}

} // namespace corvex
