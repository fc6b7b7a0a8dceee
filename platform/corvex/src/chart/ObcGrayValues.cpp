// The targets of the OBC grey chart from a printed chart measured with (M0) and without (M2) ultraviolet:
// a smoothed fit of both readings over the device values, inverted for every row's mix of the two.
#include "CorvexChart.h"
#include "CorvexObcGrayRows.h"

#include "ColorConverter.h"
#include "Colorimetry.h"
#include "EngineObjects.h"
#include "PatchSpread.h"
#include "PrinterObjects.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace corvex;
using corvex::printer::Progress;
using corvex::printer::ScatteredFit;
using corvex::printer::ThreadPool;
using corvex::chart::deviceChannels;

namespace {

constexpr int kBands = 36; // predicted readings: 380-730 nm by 10 nm
constexpr int kChromatic = 3;
constexpr double kSmoothing = 2e-4;

// A measured spectrum on 380-730 nm by 10 nm: linear between its bands, held at its ends.
std::array<double, kBands> resampled(const KvColor& c)
{
    std::array<double, kBands> out{};
    const SpectralLayout& l = c.layout;
    const int n = int(c.values.size());
    for (int b = 0; b < kBands; ++b) {
        const double x = (380.0 + 10.0 * b - l.first) / l.interval;
        if (x <= 0) {
            out[std::size_t(b)] = c.values[0];
        } else if (x >= n - 1) {
            out[std::size_t(b)] = c.values[std::size_t(n - 1)];
        } else {
            const int i = int(x);
            const double t = x - i;
            out[std::size_t(b)] = c.values[std::size_t(i)] * (1 - t) + c.values[std::size_t(i) + 1] * t;
        }
    }
    return out;
}

void checkSpectral(const KvColor& c, const KvColor& first)
{
    if (c.space != KV_CS_SPECTRAL)
        failArgument(CX_COLORSPACE_MISMATCH, "a measurement is not spectral");
    if (c.values.size() != first.values.size() || c.layout.first != first.layout.first ||
        c.layout.interval != first.layout.interval)
        failArgument(CX_SPECTRAL_PARAMS_MISMATCH, "a measurement's spectral layout is not the first measurement's");
    for (double v : c.values)
        if (!std::isfinite(v))
            failArgument(CX_BAD_VALUE, "a spectral value of a measurement is not finite");
}

// Solves A x = b (n unknowns, A row-major) by Gaussian elimination with partial pivoting; false when
// singular.
bool solve(std::vector<double> a, std::vector<double>& b, int n)
{
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::abs(a[std::size_t(r * n + c)]) > std::abs(a[std::size_t(pivot * n + c)]))
                pivot = r;
        if (std::abs(a[std::size_t(pivot * n + c)]) < 1e-12)
            return false;
        if (pivot != c) {
            for (int k = 0; k < n; ++k)
                std::swap(a[std::size_t(c * n + k)], a[std::size_t(pivot * n + k)]);
            std::swap(b[std::size_t(c)], b[std::size_t(pivot)]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = a[std::size_t(r * n + c)] / a[std::size_t(c * n + c)];
            for (int k = c; k < n; ++k)
                a[std::size_t(r * n + k)] -= f * a[std::size_t(c * n + k)];
            b[std::size_t(r)] -= f * b[std::size_t(c)];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = b[std::size_t(r)];
        for (int k = r + 1; k < n; ++k)
            s -= a[std::size_t(r * n + k)] * b[std::size_t(k)];
        b[std::size_t(r)] = s / a[std::size_t(r * n + r)];
    }
    return true;
}

class GrayChartSolver
{
public:
    GrayChartSolver(int channels, const std::vector<double>& device, const std::vector<double>& m0Xyz,
                    const std::vector<double>& m2Xyz, ThreadPool& pool, const Progress& progress)
        : m_channels(channels),
          m_m0(channels, device, m0Xyz, kSmoothing, pool, progress),
          m_m2(channels, device, m2Xyz, kSmoothing, pool, progress)
    {
    }

    // Lab D50 of the reading M2 + f (M0 - M2) predicted for the chromatic coverages x.
    Vec3 lab(const std::array<double, kChromatic>& x, double f) const
    {
        std::vector<double> d(std::size_t(m_channels), 0.0);
        std::copy(x.begin(), x.end(), d.begin());
        const std::array<double, 3> a = m_m0(d.data());
        const std::array<double, 3> b = m_m2(d.data());
        Vec3 mix;
        for (std::size_t k = 0; k < 3; ++k)
            mix[k] = std::max(1e-6, b[k] + f * (a[k] - b[k]));
        return ColorMath::xyzToLab(mix, Colorimetry::instance().d50White());
    }

    // Levenberg-Marquardt from start toward the Lab goal, the coverages kept within 0..1. Not the
    // damped search of printer/OptimizedTarget.cpp's solve, though it reads alike: this one scales the
    // diagonal (times 1 + lambda, plus 1e-9), divides lambda by 10 on a better step and runs to an
    // error of 1e-8; that one adds its damping times 1 + the diagonal, divides it by 3 and may hold a
    // channel fixed. One search for both would move the grey rows' coverages.
    std::array<double, kChromatic> invert(std::array<double, kChromatic> x, const Vec3& goal, double f) const
    {
        auto error = [&](const std::array<double, kChromatic>& p, Vec3& r) {
            const Vec3 l = lab(p, f);
            double e = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                r[k] = l[k] - goal[k];
                e += r[k] * r[k];
            }
            return e;
        };
        Vec3 r;
        double e = error(x, r);
        double lambda = 1e-3;
        for (int iteration = 0; iteration < 60 && e > 1e-8; ++iteration) {
            double jac[3][kChromatic];
            for (int j = 0; j < kChromatic; ++j) {
                std::array<double, kChromatic> p = x;
                const double h = p[std::size_t(j)] > 0.5 ? -1e-4 : 1e-4;
                p[std::size_t(j)] += h;
                const Vec3 l = lab(p, f);
                for (std::size_t k = 0; k < 3; ++k)
                    jac[k][j] = (l[k] - goal[k] - r[k]) / h;
            }
            bool improved = false;
            for (int attempt = 0; attempt < 8 && !improved; ++attempt) {
                std::vector<double> a(kChromatic * kChromatic, 0.0), g(kChromatic, 0.0);
                for (int i = 0; i < kChromatic; ++i) {
                    for (int j = 0; j < kChromatic; ++j)
                        for (std::size_t k = 0; k < 3; ++k)
                            a[std::size_t(i * kChromatic + j)] += jac[k][i] * jac[k][j];
                    a[std::size_t(i * kChromatic + i)] *= 1 + lambda;
                    a[std::size_t(i * kChromatic + i)] += 1e-9;
                    for (std::size_t k = 0; k < 3; ++k)
                        g[std::size_t(i)] -= jac[k][i] * r[k];
                }
                if (!solve(a, g, kChromatic)) {
                    lambda *= 10;
                    continue;
                }
                std::array<double, kChromatic> p;
                for (std::size_t j = 0; j < kChromatic; ++j)
                    p[j] = std::min(1.0, std::max(0.0, x[j] + g[j]));
                Vec3 rp;
                const double ep = error(p, rp);
                if (ep < e) {
                    x = p;
                    r = rp;
                    e = ep;
                    lambda = std::max(1e-7, lambda / 10);
                    improved = true;
                } else {
                    lambda *= 10;
                }
            }
            if (!improved)
                break;
        }
        return x;
    }

private:
    int m_channels;
    ScatteredFit m_m0;
    ScatteredFit m_m2;
};

// A reading as the logarithm of its reflectance in each band (above a floor of 1e-4).
std::array<double, kBands> logReflectance(std::array<double, kBands> r)
{
    for (double& v : r)
        v = std::log(std::max(1e-4, v));
    return r;
}

// The reading at a device value predicted from the chart's nearest patches: a weighted linear fit per
// band over them, of the logarithms of their reflectances (logReflectance). Overprinted inks multiply
// the light each lets through, so that the logarithms add: a linear fit follows them closely, even
// where it has to reach beyond its neighbours (a grey of the chromatic inks alone lies on the face of
// the device space, its neighbours all on one side), and the readings it predicts stay positive.
std::array<double, kBands> predictSpectrum(const std::vector<std::vector<double>>& device,
                                           const std::vector<std::array<double, kBands>>& spectra,
                                           const std::vector<double>& at)
{
    const std::size_t n = device.size();
    const int dim = int(at.size());
    std::vector<std::pair<double, std::size_t>> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        double d = 0;
        for (int k = 0; k < dim; ++k)
            d += (device[i][std::size_t(k)] - at[std::size_t(k)]) * (device[i][std::size_t(k)] - at[std::size_t(k)]);
        order[i] = {d, i};
    }
    // The nearest distinct device values: a chart reads some (the paper) several times, and those
    // readings count as one patch of their mean, so that they weigh as much as any other patch.
    const std::size_t wanted = std::size_t(std::max(16, 3 * (dim + 1)));
    const std::size_t sorted = std::min(n, 2 * wanted);
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(sorted), order.end());
    std::vector<double> repeats(sorted, 1.0);
    std::size_t neighbours = 0, distinct = 0;
    while (neighbours < sorted && distinct < wanted) {
        std::size_t same = 0;
        for (std::size_t j = 0; j < neighbours; ++j)
            same += device[order[j].second] == device[order[neighbours].second];
        distinct += same == 0;
        ++neighbours;
    }
    for (std::size_t j = 0; j < neighbours; ++j)
        for (std::size_t k = 0; k < neighbours; ++k)
            repeats[j] += k != j && device[order[j].second] == device[order[k].second];
    const double scale = std::max(1e-6, order[neighbours - 1].first);
    // The weights fall to none at the nearest patch left out, so that the prediction does not jump
    // where one patch takes another's place among the neighbours.
    const double cut = neighbours < sorted ? std::max(order[neighbours].first, 1e-12) : 2 * scale;
    const int unknowns = dim + 1;
    std::vector<double> a(std::size_t(unknowns * unknowns), 0.0);
    std::vector<std::vector<double>> rhs(kBands, std::vector<double>(std::size_t(unknowns), 0.0));
    for (std::size_t j = 0; j < neighbours; ++j) {
        const std::size_t i = order[j].second;
        const double taper = std::max(0.0, 1.0 - order[j].first / cut);
        const double w = std::exp(-2.0 * order[j].first / scale) * taper * taper / repeats[j];
        std::vector<double> basis{1.0};
        for (int k = 0; k < dim; ++k)
            basis.push_back(device[i][std::size_t(k)] - at[std::size_t(k)]);
        for (int r = 0; r < unknowns; ++r) {
            for (int c = 0; c < unknowns; ++c)
                a[std::size_t(r * unknowns + c)] += w * basis[std::size_t(r)] * basis[std::size_t(c)];
            for (int b = 0; b < kBands; ++b)
                rhs[std::size_t(b)][std::size_t(r)] += w * basis[std::size_t(r)] * spectra[i][std::size_t(b)];
        }
    }
    for (int r = 0; r < unknowns; ++r)
        a[std::size_t(r * unknowns + r)] += 1e-6;
    std::array<double, kBands> out{};
    for (int b = 0; b < kBands; ++b) {
        std::vector<double> x = rhs[std::size_t(b)];
        // The intercept is the value at the query; without a solution, the nearest patch's.
        out[std::size_t(b)] = std::exp(solve(a, x, unknowns) ? x[0] : spectra[order[0].second][std::size_t(b)]);
    }
    return out;
}

} // namespace

extern "C" {

KvColorRef* KvOpticalBrightenerValuesCreate(const KvColorRef* m0, const KvColorRef* m2, int count,
                                            const KvColorRef* targets, int grayCount, const KvColorRef* grays,
                                            int* resultCount, KvColorRef** measured, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        CORVEX_REQUIRE_POINTERS(m0, m2, targets, resultCount, measured);
        if (count < 20 || count > 100000 || grayCount < 0 || grayCount > 1000)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 20-100000, or grayCount " +
                                           std::to_string(grayCount) + " outside 0-1000");
        if (grayCount > 0 && grayCount < KV_OBC_GRAY_COLUMNS)
            failArgument(CX_WRONG_NUM_SPECTRALS, "grayCount " + std::to_string(grayCount) + " is fewer than the " +
                                                 std::to_string(KV_OBC_GRAY_COLUMNS) + " gray columns");
        if (grayCount > 0)
            requirePointer(grays, "grays");

        const int space = object(targets[0]).space;
        const int channels = deviceChannels(space);
        if (channels == 0)
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(space) +
                                                     " of the first target is no device space a chart prints");
        const KvColor& firstSpectrum = object(m0[0]);
        std::vector<std::vector<double>> device(static_cast<std::size_t>(count));
        std::vector<double> flat, m0Xyz, m2Xyz;
        std::vector<std::array<double, kBands>> m0Logs, m2Logs;
        for (int i = 0; i < count; ++i) {
            const KvColor& t = object(targets[i]);
            if (t.space != space)
                failArgument(CX_COLORSPACE_MISMATCH, "target " + std::to_string(i) +
                                                     " is not in the first target's colour space");
            const KvColor& a = object(m0[i]);
            const KvColor& b = object(m2[i]);
            checkSpectral(a, firstSpectrum);
            checkSpectral(b, firstSpectrum);
            for (double v : t.values) {
                if (!std::isfinite(v))
                    failArgument(CX_BAD_VALUE, "a device value of target " + std::to_string(i) + " is not finite");
                const double c = space == KV_CS_RGB ? 1.0 - v / 255.0 : v / 100.0;
                device[std::size_t(i)].push_back(std::min(1.0, std::max(0.0, c)));
            }
            flat.insert(flat.end(), device[std::size_t(i)].begin(), device[std::size_t(i)].end());
            const Vec3 xa = ColorConverter::toXYZ(a), xb = ColorConverter::toXYZ(b);
            m0Xyz.insert(m0Xyz.end(), xa.begin(), xa.end());
            m2Xyz.insert(m2Xyz.end(), xb.begin(), xb.end());
            m0Logs.push_back(logReflectance(resampled(a)));
            m2Logs.push_back(logReflectance(resampled(b)));
        }

        // The grey standards: Lab D50 of their spectra, or neutral greys of the table's lightness.
        std::array<Vec3, KV_OBC_GRAY_COLUMNS> standards;
        for (int k = 0; k < KV_OBC_GRAY_COLUMNS; ++k) {
            if (grayCount == 0) {
                standards[std::size_t(k)] = {{kvObcGrayColumnLightness[k], 0.0, 0.0}};
                continue;
            }
            const KvColor& g = object(grays[k]);
            if (g.space != KV_CS_SPECTRAL)
                failArgument(CX_COLORSPACE_MISMATCH, "gray measurement " + std::to_string(k) + " is not spectral");
            for (double v : g.values)
                if (!std::isfinite(v))
                    failArgument(CX_BAD_VALUE, "a spectral value of gray measurement " + std::to_string(k) +
                                               " is not finite");
            standards[std::size_t(k)] =
                ColorMath::xyzToLab(ColorConverter::toXYZ(g), Colorimetry::instance().d50White());
        }

        ThreadPool pool;
        const Progress quiet(nullptr);
        const GrayChartSolver solver(channels, flat, m0Xyz, m2Xyz, pool, quiet);

        // Starting points: the chart's patches printed with the chromatic inks alone.
        std::vector<std::size_t> chromaticOnly;
        for (std::size_t i = 0; i < device.size(); ++i) {
            bool only = true;
            for (int k = kChromatic; k < channels; ++k)
                only = only && device[i][std::size_t(k)] < 0.005;
            if (only)
                chromaticOnly.push_back(i);
        }

        std::vector<std::vector<double>> rows, readings;
        // Column by column, the order the grey chart lays its patches out in.
        for (int k = 0; k < KV_OBC_GRAY_COLUMNS; ++k) {
            const Vec3& goal = standards[std::size_t(k)];
            for (int r = 0; r < KV_OBC_GRAY_ROWS; ++r) {
                const double f = kvObcGrayRowFraction[r];
                std::array<double, kChromatic> start;
                start.fill(std::min(1.0, std::max(0.0, 1.0 - goal[0] / 100.0)));
                double best = std::numeric_limits<double>::max();
                for (std::size_t i : chromaticOnly) {
                    Vec3 mix;
                    for (std::size_t c = 0; c < 3; ++c)
                        mix[c] = m2Xyz[i * 3 + c] + f * (m0Xyz[i * 3 + c] - m2Xyz[i * 3 + c]);
                    const Vec3 lab = ColorMath::xyzToLab(mix, Colorimetry::instance().d50White());
                    double d = 0;
                    for (std::size_t c = 0; c < 3; ++c)
                        d += (lab[c] - goal[c]) * (lab[c] - goal[c]);
                    if (d < best) {
                        best = d;
                        for (std::size_t c = 0; c < kChromatic; ++c)
                            start[c] = device[i][c];
                    }
                }
                const std::array<double, kChromatic> x = solver.invert(start, goal, f);
                std::vector<double> coverage(std::size_t(channels), 0.0);
                std::copy(x.begin(), x.end(), coverage.begin());
                std::vector<double> target = coverage;
                for (double& v : target)
                    v = space == KV_CS_RGB ? 255.0 * (1.0 - v) : 100.0 * v;
                rows.push_back(target);
                const auto b = predictSpectrum(device, m2Logs, coverage);
                const auto a = predictSpectrum(device, m0Logs, coverage);
                std::vector<double> reading(b.begin(), b.end());
                reading.insert(reading.end(), a.begin(), a.end());
                readings.push_back(reading);
            }
        }
        KvColorRef* out = printer::newColorArray(space, rows);
        KvColorRef* predicted = nullptr;
        try {
            predicted = printer::newColorArray(KV_CS_SPECTRAL, readings);
        } catch (...) {
            KvColorArrayRelease(out, int(rows.size()));
            throw;
        }
        *measured = predicted;
        *resultCount = int(rows.size());
        return out;
    });
}

} // extern "C"
