// The display model's low ends (what the model misses at each channel's darkest levels, fitted by a
// ridge over hat functions at the levels the patches show that predicts held-out patches best, or
// followed along a channel's own ramp) and the table model's colours on them.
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

// The weight at v of inner knot j of knots (0 at the first and last): the hat that is 1 at the knot.
double lowEndHat(const std::vector<double>& knots, std::size_t j, double v)
{
    const double at = knots[j], below = knots[j - 1], above = knots[j + 1];
    if (v <= below || v >= above)
        return 0.0;
    return v < at ? (v - below) / (at - below) : (above - v) / (above - at);
}

// Where a channel's low end may be followed: 0, the levels up to 64/255 at which the patches show the
// channel, between them levels a factor of the square root of 2 apart from 1/255 up (the darkest
// levels, which no patch may show, then follow their neighbours through the smoothing), no two closer
// than a tenth of the higher one or 1/255; and where it ends, at least at 64/255.
std::vector<double> lowEndKnots(const std::vector<DisplayPatch>& points, int channel)
{
    constexpr double kTop = 64.0 / 255.0;
    std::vector<double> levels;
    for (const DisplayPatch& p : points) {
        const double v = p.rgb[std::size_t(channel)];
        if (v > 0.5 / 255.0 && v < kTop)
            levels.push_back(v);
    }
    if (levels.empty())
        return {};
    for (double v = 1.0 / 255.0; v < kTop; v *= std::sqrt(2.0))
        levels.push_back(v);
    std::sort(levels.begin(), levels.end());
    std::vector<double> knots{0.0};
    for (double v : levels)
        if (v - knots.back() >= std::max(1.0 / 255.0, 0.1 * v))
            knots.push_back(v);
    knots.push_back(std::max(kTop, 1.25 * knots.back()));
    return knots;
}

} // namespace

double DisplayModel::lowEnd(int channel, double v) const
{
    const std::vector<double>& values = m_lowEnd[channel];
    const std::vector<double>& at = m_lowEndAt[channel];
    if (values.empty() || at.size() != values.size() + 2)
        return 0.0;
    // Linear between the knots, 0 at both ends.
    for (std::size_t j = 0; j + 1 < at.size(); ++j)
        if (v >= at[j] && v <= at[j + 1]) {
            const double below = j ? values[j - 1] : 0.0, above = j + 2 < at.size() ? values[j] : 0.0;
            const double t = at[j + 1] > at[j] ? (v - at[j]) / (at[j + 1] - at[j]) : 0.0;
            return below + t * (above - below);
        }
    return 0.0;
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
    for (int c = 0; c < 3; ++c) {
        m_lowEnd[c].clear();
        m_lowEndAt[c].clear();
        m_lowEndFromRamp[c] = false;
    }
    std::vector<double> knots[3];
    std::size_t first[4] = {0, 0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        knots[c] = lowEndKnots(points, c);
        first[c + 1] = first[c] + (knots[c].size() >= 3 ? knots[c].size() - 2 : 0);
    }
    const std::size_t n = first[3];
    if (n == 0) {
        followLowRamps(points);
        return;
    }
    constexpr std::size_t kFolds = 4;
    std::vector<std::vector<double>> normal(kFolds, std::vector<double>(n * n, 0.0)), right(kFolds, std::vector<double>(n, 0.0));
    std::vector<std::size_t> affected;
    std::vector<double> hats(n), row(n);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DisplayPatch& p = points[i];
        Vec3 c;
        for (int ch = 0; ch < 3; ++ch)
            c[std::size_t(ch)] = curve(ch, p.rgb[std::size_t(ch)]);
        bool any = false;
        for (int ch = 0; ch < 3; ++ch)
            for (std::size_t j = first[ch]; j < first[ch + 1]; ++j) {
                hats[j] = lowEndHat(knots[ch], j - first[ch] + 1, p.rgb[std::size_t(ch)]);
                any = any || hats[j] > 0.0;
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
            for (int ch = 0; ch < 3; ++ch)
                for (std::size_t q = first[ch]; q < first[ch + 1]; ++q)
                    row[q] = slope * gain * m_primaries[std::size_t(k)][std::size_t(ch)] * hats[q];
            for (std::size_t q = 0; q < n; ++q) {
                if (row[q] == 0.0)
                    continue;
                b[q] += row[q] * residual;
                for (std::size_t r = 0; r < n; ++r)
                    a[q * n + r] += row[q] * row[r];
            }
        }
    }
    if (affected.size() < 8) {
        followLowRamps(points);
        return;
    }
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
        // The ridge on each channel's second differences (its ends held at 0), so that a knot few
        // patches show follows its neighbours; a thousandth of it on the values themselves.
        for (int ch = 0; ch < 3; ++ch) {
            const std::ptrdiff_t from = std::ptrdiff_t(first[ch]), to = std::ptrdiff_t(first[ch + 1]);
            for (std::ptrdiff_t j = from; j < to; ++j) {
                const double d[3] = {1.0, -2.0, 1.0};
                for (int u = 0; u < 3; ++u)
                    for (int w = 0; w < 3; ++w) {
                        const std::ptrdiff_t qu = j + u - 1, qw = j + w - 1;
                        if (qu < from || qw < from || qu >= to || qw >= to)
                            continue;
                        a[std::size_t(qu) * n + std::size_t(qw)] += ridge * d[u] * d[w];
                    }
                a[std::size_t(j) * (n + 1)] += 1e-3 * ridge;
            }
        }
        return solveSmall(a, x, n);
    };
    auto error = [&](const std::vector<double>* x, std::size_t fold) {
        for (int ch = 0; ch < 3; ++ch) {
            const bool on = x && first[ch + 1] > first[ch];
            m_lowEnd[ch] = on ? std::vector<double>(x->begin() + std::ptrdiff_t(first[ch]),
                                                    x->begin() + std::ptrdiff_t(first[ch + 1]))
                              : std::vector<double>();
            m_lowEndAt[ch] = on ? knots[ch] : std::vector<double>();
        }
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
    followLowRamps(points);
}

void DisplayModel::followLowRamps(const std::vector<DisplayPatch>& points)
{
    // A channel's lowest levels as its own ramp shows them: the channel's light at each level up to
    // 64/255 shown alone, beyond its curve. Taken where the ramp's levels, each left out in turn and
    // predicted from its neighbours, come out clearly closer (by a quarter) than the curve alone puts
    // them (the curve has a few parameters fitted to every patch: it hardly bends to one); a ramp can
    // thus follow a bump or dip of any shape at its own levels, never at knots set in advance. A
    // channel that no patch shows above the others below 16/255 is noted: its darkest levels follow
    // the fit, whatever the display does there.
    constexpr double kTop = 64.0 / 255.0;
    constexpr double kDarkest = 16.0 / 255.0;
    static const char* const kNames[3] = {"red", "green", "blue"};
    m_lowEndNote.clear();
    for (int c = 0; c < 3; ++c) {
        // The darkest level at which any patch shows this channel above the others.
        double darkest = 1.0;
        std::vector<std::pair<double, const DisplayPatch*>> ramp;
        for (const DisplayPatch& p : points) {
            const double v = p.rgb[std::size_t(c)];
            const double o1 = p.rgb[std::size_t((c + 1) % 3)], o2 = p.rgb[std::size_t((c + 2) % 3)];
            if (v > 1e-6 && o1 <= v && o2 <= v)
                darkest = std::min(darkest, v);
            if (v > 1e-6 && v <= kTop + 1e-9 && o1 < 1e-6 && o2 < 1e-6)
                ramp.push_back({v, &p});
        }
        if (darkest > kDarkest) {
            if (!m_lowEndNote.empty())
                m_lowEndNote += "; ";
            m_lowEndNote += std::string("no patch shows ") + kNames[c] + " below " +
                            std::to_string(int(std::lround(darkest * 255.0))) + "/255";
        }
        std::sort(ramp.begin(), ramp.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (ramp.size() < 3)
            continue;
        // The channel's light each ramp level shows, beyond the curve (the others' share taken out by
        // the inverse primaries).
        std::vector<double> at{0.0}, beyond;
        for (const auto& r : ramp) {
            Vec3 above;
            for (int k = 0; k < 3; ++k)
                above[std::size_t(k)] = r.second->xyz[std::size_t(k)] - m_black[std::size_t(k)];
            Vec3 c3{};
            c3[std::size_t(c)] = curve(c, r.first);
            const double gain = m_load.gain(c3);
            const double shown = ColorMath::multiply(m_inverse, above)[std::size_t(c)] / gain;
            at.push_back(r.first);
            beyond.push_back(shown - curve(c, r.first));
        }
        // The low end ends half as far again beyond the ramp's last level (at most at full drive).
        at.push_back(std::min(1.0, 1.5 * at.back()));
        auto distance = [&](std::size_t i, double extra) {
            Vec3 cv{};
            cv[std::size_t(c)] = curve(c, ramp[i].first) + extra;
            Vec3 model = ColorMath::multiply(m_primaries, cv);
            const double gain = m_load.gain(cv);
            for (int k = 0; k < 3; ++k)
                model[std::size_t(k)] = gain * model[std::size_t(k)] + m_black[std::size_t(k)];
            const Vec3 a = cubeRoots(ramp[i].second->xyz, m_white), b = cubeRoots(model, m_white);
            return cubeRootDistance(a.data(), b.data());
        };
        double followed = 0.0, fitted = 0.0;
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            const double v0 = at[i], v1 = at[i + 2];
            const double d0 = i ? beyond[i - 1] : 0.0, d1 = i + 1 < beyond.size() ? beyond[i + 1] : 0.0;
            const double t = v1 > v0 ? (at[i + 1] - v0) / (v1 - v0) : 0.0;
            followed += distance(i, d0 + t * (d1 - d0));
            fitted += distance(i, 0.0);
        }
        if (followed < 0.75 * fitted) {
            m_lowEnd[c] = beyond;
            m_lowEndAt[c] = at;
            m_lowEndFromRamp[c] = true;
        }
    }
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
