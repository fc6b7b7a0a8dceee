#include "Colorimetry.h"

#include "Corvex.h"
#include "StandardTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace corvex {

namespace {

// Linear interpolation of a tabulated function onto the 1 nm grid; outside the table the value is
// `outside` (or the nearest end value when holdEnds is true).
Spectrum onGrid(const std::vector<double>& wavelengths, const std::vector<double>& values, bool holdEnds,
                double outside = 0.0)
{
    Spectrum s;
    std::size_t j = 0;
    for (int i = 0; i < Spectrum::kCount; ++i) {
        double wl = Spectrum::kFirst + i;
        if (wl < wavelengths.front() || wl > wavelengths.back()) {
            s[i] = holdEnds ? (wl < wavelengths.front() ? values.front() : values.back()) : outside;
            continue;
        }
        while (j + 1 < wavelengths.size() && wavelengths[j + 1] < wl)
            ++j;
        if (j + 1 >= wavelengths.size() || wavelengths[j] == wl) {
            s[i] = values[j];
            continue;
        }
        double t = (wl - wavelengths[j]) / (wavelengths[j + 1] - wavelengths[j]);
        s[i] = values[j] + t * (values[j + 1] - values[j]);
    }
    return s;
}

std::vector<double> withZeros(std::vector<double> values)
{
    for (double& v : values)
        if (std::isnan(v))
            v = 0.0;
    return values;
}

const std::vector<double>& column(const StandardTables::Table& table, const std::string& name)
{
    auto it = table.columns.find(name);
    if (it == table.columns.end())
        throw std::runtime_error("missing column in colorimetric table: " + name);
    return it->second;
}

constexpr double kC2 = 1.4388e-2;     // second radiation constant, m K (ITS-90)
constexpr double kKm = 683.0;         // maximum luminous efficacy, lm/W

double planck(double wavelengthNm, double kelvin)
{
    double l = wavelengthNm * 1e-9;
    return 1.0 / (std::pow(l, 5) * (std::exp(kC2 / (l * kelvin)) - 1.0));
}

// The standard illuminants by name and engine code (0: a name without a code), in the order of
// m_illuminants.
struct IlluminantName {
    const char* name;
    int code;
};
const IlluminantName kIlluminants[] = {
    {"D50", 1}, {"D55", 2}, {"D65", 3}, {"D75", 4}, {"Tungsten", 6}, {"A", 7}, {"E", 9},
    {"F1", 10}, {"F2", 11}, {"F3", 12}, {"F4", 0}, {"F5", 0}, {"F6", 0}, {"F7", 13},
    {"F8", 14}, {"F9", 15}, {"F10", 16}, {"F11", 17}, {"F12", 18},
};
constexpr std::size_t kIlluminantCount = sizeof kIlluminants / sizeof kIlluminants[0];
constexpr std::size_t kFirstFluorescent = 7;

// Reflective weights a thread used last. Per thread, so without a lock; an illuminant that is not
// the engine's own is kept as a copy and compared by value, so a changed or freed spectrum at the
// same address never meets old weights.
struct WeightCache {
    struct Entry {
        SpectralLayout layout;
        int observer = -1;
        const Spectrum* own = nullptr;     // the engine's illuminant, or
        std::unique_ptr<Spectrum> values;  // a copy of any other
        std::shared_ptr<const ReflectiveWeights> weights;
        std::uint64_t used = 0;
    };
    std::array<Entry, 16> entries;
    std::uint64_t clock = 0;
    Entry* last = nullptr; // the entry found or made last, looked at first
};

thread_local WeightCache weightCache;

bool sameLayout(const SpectralLayout& a, const SpectralLayout& b)
{
    return a.first == b.first && a.interval == b.interval && a.count == b.count;
}

} // namespace

const Colorimetry& Colorimetry::instance()
{
    static const Colorimetry* colorimetry = new Colorimetry;
    return *colorimetry;
}

Colorimetry::Colorimetry()
{
    const char* cmfTables[2] = {"cie1931_2deg_1nm", "cie1964_10deg_1nm"};
    const char* cmfColumns[3] = {"xbar", "ybar", "zbar"};
    for (int o = 0; o < 2; ++o) {
        const auto& t = StandardTables::table(cmfTables[o]);
        for (int c = 0; c < 3; ++c)
            m_cmf[o][c] = onGrid(t.wavelengths, withZeros(column(t, cmfColumns[c])), false);
    }
    const auto& a = StandardTables::table("cie_illuminant_A_1nm");
    const Spectrum illuminantA = onGrid(a.wavelengths, column(a, "A"), true);
    const auto& d50 = StandardTables::table("cie_illuminant_D50_1nm");
    const Spectrum illuminantD50 = onGrid(d50.wavelengths, column(d50, "D50"), true);
    m_d50White = whitePoint(illuminantD50, KV_OBSERVER_2_DEGREE);
    const auto& d65 = StandardTables::table("cie_illuminant_D65_1nm");
    const Spectrum illuminantD65 = onGrid(d65.wavelengths, column(d65, "D65"), true);
    const auto& s = StandardTables::table("cie_daylight_components_5nm");
    m_s0 = onGrid(s.wavelengths, column(s, "S0"), true);
    m_s1 = onGrid(s.wavelengths, column(s, "S1"), true);
    m_s2 = onGrid(s.wavelengths, column(s, "S2"), true);
    // D55 and D75 at their nominal temperatures on today's scale of the radiation constant.
    const double scale = 1.4388 / 1.4380;
    Spectrum d55, d75, equalEnergy;
    daylight(5500.0 * scale, d55);
    daylight(7500.0 * scale, d75);
    equalEnergy.v.fill(100.0);
    m_illuminants = {illuminantD50, d55, illuminantD65, d75, illuminantA, illuminantA, equalEnergy};
    const auto& f = StandardTables::table("cie_illuminants_F1_F12_5nm");
    for (std::size_t i = kFirstFluorescent; i < kIlluminantCount; ++i)
        m_illuminants.push_back(onGrid(f.wavelengths, column(f, kIlluminants[i].name), false));

    // ISO 5-3 spectral products (log10, peak 5.000) as linear weights. Status T and E are the
    // linear tables written as log10, Status I a narrow-band approximation: see
    // data/colorimetry/README.md, "Derived table".
    const auto& iso = StandardTables::table("iso5_3_density_10nm");
    const auto& derived = StandardTables::table("iso5_3_density_derived_10nm");
    if (iso.wavelengths.size() != 50 || derived.wavelengths.size() != 50)
        throw std::runtime_error("density tables must cover 340-830 nm by 10 nm");
    struct Source {
        const StandardTables::Table* table;
        const char* b;
        const char* g;
        const char* r;
    };
    const Source sources[8] = {
        {&iso, "iso_visual_log10", "iso_visual_log10", "iso_visual_log10"},
        {&iso, "type1_log10", "type1_log10", "type1_log10"},
        {&iso, "type2_log10", "type2_log10", "type2_log10"},
        {&iso, "statusA_B_log10", "statusA_G_log10", "statusA_R_log10"},
        {&iso, "statusM_B_log10", "statusM_G_log10", "statusM_R_log10"},
        {&derived, "statusT_B_log10", "statusT_G_log10", "statusT_R_log10"},
        {&derived, "statusE_B_log10", "statusE_G_log10", "statusE_R_log10"},
        {&derived, "statusI_B_log10", "statusI_G_log10", "statusI_R_log10"},
    };
    for (int k = 0; k < 8; ++k) {
        const char* names[3] = {sources[k].b, sources[k].g, sources[k].r};
        for (int c = 0; c < 3; ++c) {
            const auto& col = column(*sources[k].table, names[c]);
            for (int i = 0; i < 50; ++i)
                m_density[k][c][i] = std::isnan(col[i]) ? 0.0 : std::pow(10.0, col[i] - 5.0);
        }
    }
}

bool Colorimetry::daylight(double kelvin, Spectrum& out) const
{
    if (!(kelvin >= 4000.0 && kelvin <= 25000.0))
        return false;
    double t = kelvin;
    double xd = t <= 7000.0 ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                            : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    double yd = -3.000 * xd * xd + 2.870 * xd - 0.275;
    double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
    // CIE 15:2004 rounds M1 and M2 to three decimals; this reproduces the tabulated D50 and D65.
    double m1 = std::round((-1.3515 - 1.7703 * xd + 5.9114 * yd) / m * 1000.0) / 1000.0;
    double m2 = std::round((0.0300 - 31.4424 * xd + 30.0717 * yd) / m * 1000.0) / 1000.0;
    for (int i = 0; i < Spectrum::kCount; ++i)
        out[i] = m_s0[i] + m1 * m_s1[i] + m2 * m_s2[i];
    return true;
}

bool Colorimetry::blackbody(double kelvin, Spectrum& out)
{
    if (!(kelvin >= 1000.0 && kelvin <= 100000.0))
        return false;
    double norm = planck(560.0, kelvin);
    for (int i = 0; i < Spectrum::kCount; ++i)
        out[i] = 100.0 * planck(Spectrum::kFirst + i, kelvin) / norm;
    return true;
}

bool Colorimetry::standardIlluminant(int code, Spectrum& out, std::string& name) const
{
    for (std::size_t i = 0; i < kIlluminantCount; ++i)
        if (code != 0 && kIlluminants[i].code == code) {
            out = m_illuminants[i];
            name = kIlluminants[i].name;
            return true;
        }
    return false;
}

const Spectrum* Colorimetry::namedIlluminant(const char* name) const
{
    // Names are a few letters: compared in place, a library call each would cost more.
    const auto same = [](const char* a, const char* b) {
        for (; *a && *a == *b; ++a, ++b) {
        }
        return *a == *b;
    };
    for (std::size_t i = 0; i < kIlluminantCount; ++i)
        if (same(name, kIlluminants[i].name))
            return &m_illuminants[i];
    return nullptr;
}

bool Colorimetry::owns(const Spectrum& illuminant) const
{
    std::less<const Spectrum*> before;
    const Spectrum* first = m_illuminants.data();
    return !before(&illuminant, first) && before(&illuminant, first + m_illuminants.size());
}

Spectrum Colorimetry::resample(const double* values, const SpectralLayout& layout)
{
    Spectrum s;
    const int n = layout.count;
    for (int i = 0; i < Spectrum::kCount; ++i) {
        double pos = (Spectrum::kFirst + i - layout.first) / double(layout.interval);
        if (pos <= 0.0) {
            s[i] = values[0];
        } else if (pos >= n - 1) {
            s[i] = values[n - 1];
        } else {
            int k = int(pos);
            double t = pos - k;
            s[i] = values[k] + t * (values[k + 1] - values[k]);
        }
    }
    return s;
}

Vec3 Colorimetry::whitePoint(const Spectrum& illuminant, int observer) const
{
    Vec3 xyz{{0, 0, 0}};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < Spectrum::kCount; ++i)
            xyz[c] += illuminant[i] * m_cmf[observer][c][i];
    double k = xyz[1] > 0 ? 100.0 / xyz[1] : 0.0;
    for (double& v : xyz)
        v *= k;
    return xyz;
}

namespace {

// The bands after the last whole four, one by one onto the sums, for both widths of apply.
inline Vec3 addRemainingBands(const double* values, const double* wx, const double* wy, const double* wz,
                              std::size_t k, std::size_t count, double sx, double sy, double sz)
{
    for (; k < count; ++k) {
        sx += values[k] * wx[k];
        sy += values[k] * wy[k];
        sz += values[k] * wz[k];
    }
    return {{sx, sy, sz}};
}

// The sums of apply in four-lane registers: lanes 0, 1 hold what the two-lane sums of bands k, k+1
// hold there, lanes 2, 3 those of k+2, k+3, each lane the same multiplications and additions in the
// same order, and the total adds the halves as apply adds its two registers. Three operands an
// instruction: the weights load into the multiplication and no register is copied. Separate
// multiplications and additions (the target has no fused ones), so the numbers are apply's to the bit.
#if defined(__x86_64__) && defined(__GNUC__)
#define CORVEX_WIDE_SUMS 1
__attribute__((target("avx"))) inline double wideTotal(__m256d a)
{
    const __m128d s = _mm_add_pd(_mm256_castpd256_pd128(a), _mm256_extractf128_pd(a, 1));
    return _mm_cvtsd_f64(_mm_add_sd(s, _mm_unpackhi_pd(s, s)));
}

__attribute__((target("avx"))) Vec3 wideSums(const double* values, const double* wx, const double* wy,
                                              const double* wz, std::size_t count)
{
    std::size_t k = 0;
    __m256d x = _mm256_setzero_pd(), y = x, z = x;
    for (; k + 3 < count; k += 4) {
        const __m256d v = _mm256_loadu_pd(values + k);
        x = _mm256_add_pd(x, _mm256_mul_pd(v, _mm256_loadu_pd(wx + k)));
        y = _mm256_add_pd(y, _mm256_mul_pd(v, _mm256_loadu_pd(wy + k)));
        z = _mm256_add_pd(z, _mm256_mul_pd(v, _mm256_loadu_pd(wz + k)));
    }
    double sx = wideTotal(x), sy = wideTotal(y), sz = wideTotal(z);
    return addRemainingBands(values, wx, wy, wz, k, count, sx, sy, sz);
}

// Chosen once, when the engine is loaded (a plain test of the processor, no resolver).
const bool kWideSums = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
#endif

} // namespace

Vec3 ReflectiveWeights::apply(const double* values) const
{
    const std::size_t count = x.size();
    const double* wx = x.data();
    const double* wy = y.data();
    const double* wz = z.data();
#if defined(CORVEX_WIDE_SUMS)
    if (kWideSums)
        return wideSums(values, wx, wy, wz, count);
#endif
    // Two sums per channel in each of two vector registers (bands k, k+1 and k+2, k+3), so that the
    // additions need not wait on each other.
    std::size_t k = 0;
    double sx = 0, sy = 0, sz = 0;
#if defined(__SSE2__)
    __m128d x0 = _mm_setzero_pd(), x1 = x0, y0 = x0, y1 = x0, z0 = x0, z1 = x0;
    for (; k + 3 < count; k += 4) {
        const __m128d v0 = _mm_loadu_pd(values + k), v1 = _mm_loadu_pd(values + k + 2);
        x0 = _mm_add_pd(x0, _mm_mul_pd(v0, _mm_loadu_pd(wx + k)));
        x1 = _mm_add_pd(x1, _mm_mul_pd(v1, _mm_loadu_pd(wx + k + 2)));
        y0 = _mm_add_pd(y0, _mm_mul_pd(v0, _mm_loadu_pd(wy + k)));
        y1 = _mm_add_pd(y1, _mm_mul_pd(v1, _mm_loadu_pd(wy + k + 2)));
        z0 = _mm_add_pd(z0, _mm_mul_pd(v0, _mm_loadu_pd(wz + k)));
        z1 = _mm_add_pd(z1, _mm_mul_pd(v1, _mm_loadu_pd(wz + k + 2)));
    }
    const auto total = [](__m128d a, __m128d b) {
        const __m128d s = _mm_add_pd(a, b);
        return _mm_cvtsd_f64(_mm_add_sd(s, _mm_unpackhi_pd(s, s)));
    };
    sx = total(x0, x1);
    sy = total(y0, y1);
    sz = total(z0, z1);
#endif
    return addRemainingBands(values, wx, wy, wz, k, count, sx, sy, sz);
}

std::shared_ptr<const ReflectiveWeights> Colorimetry::makeWeights(const Spectrum& illuminant, int observer,
                                                                  const SpectralLayout& layout) const
{
    auto weights = std::make_shared<ReflectiveWeights>();
    std::vector<double>* w[3] = {&weights->x, &weights->y, &weights->z};
    for (std::vector<double>* channel : w)
        channel->assign(std::size_t(layout.count), 0.0);
    const Spectrum* cmf = m_cmf[observer];
    const int n = layout.count;
    double norm = 0.0;
    // Each grid point's share of the light goes to the bands it is made of (see resample).
    auto add = [&](int band, double share, int i) {
        const double e = share * illuminant[i];
        for (int c = 0; c < 3; ++c)
            (*w[c])[std::size_t(band)] += e * cmf[c][i];
    };
    for (int i = 0; i < Spectrum::kCount; ++i) {
        norm += illuminant[i] * cmf[1][i];
        double pos = (Spectrum::kFirst + i - layout.first) / double(layout.interval);
        if (pos <= 0.0) {
            add(0, 1.0, i);
        } else if (pos >= n - 1) {
            add(n - 1, 1.0, i);
        } else {
            int k = int(pos);
            double t = pos - k;
            add(k, 1.0 - t, i);
            add(k + 1, t, i);
        }
    }
    const double k = norm > 0 ? 100.0 / norm : 0.0;
    for (std::vector<double>* channel : w)
        for (double& v : *channel)
            v *= k;
    weights->white = whitePoint(illuminant, observer);
    for (std::size_t c = 0; c < 3; ++c)
        weights->inverseWhite[c] = 1.0 / weights->white[c];
    return weights;
}

const ReflectiveWeights& Colorimetry::reflectiveWeights(const Spectrum& illuminant, int observer,
                                                        const SpectralLayout& layout) const
{
    WeightCache& cache = weightCache;
    // The same weights as the last call (a run of conversions under one light): no search.
    if (cache.last && cache.last->own == &illuminant && cache.last->observer == observer &&
        sameLayout(cache.last->layout, layout))
        return *cache.last->weights;
    const bool own = owns(illuminant);
    WeightCache::Entry* oldest = &cache.entries[0];
    for (WeightCache::Entry& e : cache.entries) {
        if (e.weights && e.observer == observer && sameLayout(e.layout, layout) &&
            (own ? e.own == &illuminant
                 : e.values && std::memcmp(e.values->v.data(), illuminant.v.data(), sizeof illuminant.v) == 0)) {
            e.used = ++cache.clock;
            cache.last = &e;
            return *e.weights;
        }
        if (e.used < oldest->used)
            oldest = &e;
    }
    WeightCache::Entry& e = *oldest;
    e.weights = makeWeights(illuminant, observer, layout);
    e.layout = layout;
    e.observer = observer;
    e.own = own ? &illuminant : nullptr;
    if (own)
        e.values.reset();
    else if (e.values)
        *e.values = illuminant;
    else
        e.values = std::make_unique<Spectrum>(illuminant);
    e.used = ++cache.clock;
    cache.last = &e;
    return *e.weights;
}

Vec3 Colorimetry::reflectiveXYZ(const double* values, const SpectralLayout& layout, const Spectrum& illuminant,
                                int observer) const
{
    return reflectiveWeights(illuminant, observer, layout).apply(values);
}

Vec3 Colorimetry::emissiveXYZ(const double* values, const SpectralLayout& layout, int observer) const
{
    Spectrum s = resample(values, layout);
    // Outside the measured range an emission spectrum is zero, not held.
    for (int i = 0; i < Spectrum::kCount; ++i) {
        int wl = Spectrum::kFirst + i;
        if (wl < layout.first || wl > layout.last())
            s[i] = 0.0;
    }
    Vec3 xyz{{0, 0, 0}};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < Spectrum::kCount; ++i)
            xyz[c] += kKm * s[i] * m_cmf[observer][c][i];
    return xyz;
}

Vec3 Colorimetry::planckXYZ(double kelvin) const
{
    Vec3 xyz{{0, 0, 0}};
    for (int i = 0; i < Spectrum::kCount; ++i) {
        double p = planck(Spectrum::kFirst + i, kelvin);
        for (int c = 0; c < 3; ++c)
            xyz[c] += p * m_cmf[0][c][i];
    }
    return xyz;
}

bool Colorimetry::cctFromUv(double u, double v, double& kelvin) const
{
    if (!std::isfinite(u) || !std::isfinite(v))
        return false;
    auto distance = [&](double mired) {
        Vec3 p = planckXYZ(1e6 / mired);
        double d = p[0] + 15.0 * p[1] + 3.0 * p[2];
        double pu = 4.0 * p[0] / d;
        double pv = 6.0 * p[1] / d;
        return std::hypot(u - pu, v - pv);
    };
    // Coarse scan in mired (reciprocal megakelvin), then golden-section refinement around the best.
    // The search runs well beyond 10-1000 mired (100000-1000 K), so that a colour nearest to the
    // locus outside that range is found there and refused, not taken for the end of the range.
    const double first = 1.0, last = 2001.0;
    double best = first;
    double bestDistance = distance(best);
    for (double m = first + 10.0; m <= last; m += 10.0) {
        double d = distance(m);
        if (d < bestDistance) {
            bestDistance = d;
            best = m;
        }
    }
    double lo = std::max(first, best - 10.0);
    double hi = std::min(last, best + 10.0);
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = distance(x1), f2 = distance(x2);
    while (hi - lo > 1e-7) {
        if (f1 < f2) {
            hi = x2; x2 = x1; f2 = f1; x1 = hi - g * (hi - lo); f1 = distance(x1);
        } else {
            lo = x1; x1 = x2; f1 = f2; x2 = lo + g * (hi - lo); f2 = distance(x2);
        }
    }
    double mired = 0.5 * (lo + hi);
    if (distance(mired) > 0.05)
        return false;
    // 10-1000 mired, with the refinement's own tolerance at the ends.
    const double slack = 1e-6;
    if (mired < 10.0 - slack || mired > 1000.0 + slack)
        return false;
    kelvin = 1e6 / std::min(1000.0, std::max(10.0, mired));
    return true;
}

bool Colorimetry::densities(int code, const double* values, const SpectralLayout& layout, Vec3& out) const
{
    if (code < 21 || code > 28)
        return false;
    const auto& weights = m_density[code - 21];
    for (int c = 0; c < 3; ++c) {
        double sum = 0.0, total = 0.0;
        for (int i = 0; i < 50; ++i) {
            double w = weights[c][i];
            if (w == 0.0)
                continue;
            double pos = (340.0 + 10.0 * i - layout.first) / layout.interval;
            double t;
            if (pos <= 0.0)
                t = values[0];
            else if (pos >= layout.count - 1)
                t = values[layout.count - 1];
            else {
                int k = int(pos);
                t = values[k] + (pos - k) * (values[k + 1] - values[k]);
            }
            sum += w * t;
            total += w;
        }
        // A factor of zero or below (no light, or noise) is read as 10^-6: a density of 6.
        double ratio = std::max(sum / total, 1e-6);
        out[c] = -std::log10(ratio);
    }
    return true;
}

} // namespace corvex
