#include "ScatteredFit.h"

#include "PrinterObjects.h"
#include "ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace corvex {
namespace printer {

namespace {

inline double kernel(const double* a, const double* b, int dim)
{
    double s = 0;
    for (int d = 0; d < dim; ++d) {
        double t = a[d] - b[d];
        s += t * t;
    }
    return s * std::sqrt(s); // r^3
}

// Sixteen doubles as one value of the compiler's vector types: their arithmetic is lane by lane, each
// lane's product and difference those of plain doubles.
typedef double Doubles16 __attribute__((vector_size(16 * sizeof(double))));

// to[j] -= f * from[j] for count values, sixteen at a time: the same products and differences as one
// value at a time, to the bit. The elimination spends nearly all its time here, and in the sanitizer
// build each access of a plain loop is checked on its own, where a block of sixteen is checked once.
void subtractMultiple(double* to, const double* from, double f, std::size_t count)
{
    Doubles16 factor;
    for (int i = 0; i < 16; ++i)
        factor[i] = f;
    std::size_t j = 0;
    for (; j + 16 <= count; j += 16) {
        Doubles16 a, b;
        std::memcpy(&a, to + j, sizeof a);
        std::memcpy(&b, from + j, sizeof b);
        a -= factor * b;
        std::memcpy(to + j, &a, sizeof a);
    }
    for (; j < count; ++j)
        to[j] -= f * from[j];
}

// Solves the dense system a x = b (n x n, row-major; b holds n rows of m right-hand sides) by Gaussian
// elimination with partial pivoting, the row updates of each step in parallel.
void solve(std::vector<double>& a, std::vector<double>& b, std::size_t n, std::size_t m, ThreadPool& pool,
           const Progress& progress)
{
    for (std::size_t k = 0; k < n; ++k) {
        if (k % 64 == 0) {
            progress.check();
            double done = 1.0 - std::pow(double(n - k) / double(n), 3.0);
            progress.advance(0.05 + 0.35 * done);
        }
        std::size_t pivot = k;
        double best = std::fabs(a[k * n + k]);
        for (std::size_t i = k + 1; i < n; ++i) {
            double v = std::fabs(a[i * n + k]);
            if (v > best) {
                best = v;
                pivot = i;
            }
        }
        if (!(best > 1e-300))
            fail(CX_SINGULAR, "the smoothed fit of the patches has no unique solution: its linear system of " +
                                  std::to_string(n) + " equations is singular at equation " + std::to_string(k + 1) +
                                  " (device values that repeat, or that do not vary every channel)");
        if (pivot != k) {
            std::swap_ranges(a.begin() + std::ptrdiff_t(k * n), a.begin() + std::ptrdiff_t(k * n + n),
                             a.begin() + std::ptrdiff_t(pivot * n));
            std::swap_ranges(b.begin() + std::ptrdiff_t(k * m), b.begin() + std::ptrdiff_t(k * m + m),
                             b.begin() + std::ptrdiff_t(pivot * m));
        }
        const double* rowK = &a[k * n];
        const double* rhsK = &b[k * m];
        const double diagonal = rowK[k];
        std::size_t rows = n - k - 1;
        auto update = [&](std::size_t begin, std::size_t end) {
            for (std::size_t r = begin; r < end; ++r) {
                std::size_t i = k + 1 + r;
                double* rowI = &a[i * n];
                double f = rowI[k] / diagonal;
                if (f == 0)
                    continue;
                rowI[k] = 0;
                subtractMultiple(rowI + k + 1, rowK + k + 1, f, n - k - 1);
                for (std::size_t j = 0; j < m; ++j)
                    b[i * m + j] -= f * rhsK[j];
            }
        };
        if (rows * (n - k) > 200000)
            pool.parallelFor(rows, std::max<std::size_t>(8, rows / (4 * pool.size())), update);
        else
            update(0, rows);
    }
    for (std::size_t k = n; k-- > 0;) {
        for (std::size_t j = 0; j < m; ++j) {
            double s = b[k * m + j];
            for (std::size_t c = k + 1; c < n; ++c)
                s -= a[k * n + c] * b[c * m + j];
            b[k * m + j] = s / a[k * n + k];
        }
    }
}

} // namespace

ScatteredFit::ScatteredFit(int dim, const std::vector<double>& points, const std::vector<double>& values,
                           double smoothing, ThreadPool& pool, const Progress& progress)
    : ScatteredFit(dim, points, values, std::vector<double>(points.size() / std::size_t(dim), smoothing), pool,
                   progress)
{
}

std::vector<double> ScatteredFit::solveSystem(int dim, const std::vector<double>& points,
                                              const std::vector<double>& values, const std::vector<double>& probes,
                                              std::size_t probeCount, const std::vector<double>& pointSmoothing,
                                              ThreadPool& pool, const Progress& progress)
{
    const std::size_t n = points.size() / std::size_t(dim), p = std::size_t(dim) + 1, size = n + p;
    const std::size_t m = 3 + probeCount;
    if (n < p || values.size() != n * 3 || pointSmoothing.size() != n || probes.size() != n * probeCount)
        fail(CX_BAD_PARAMETER, "the smoothed fit in " + std::to_string(dim) + " device channels needs at least " +
                                   std::to_string(p) + " patches, each with three values and a smoothing; it has " +
                                   std::to_string(n) + " patches, " + std::to_string(values.size()) + " values and " +
                                   std::to_string(pointSmoothing.size()) + " smoothings");
    std::vector<double> a(size * size, 0.0), b(size * m, 0.0);
    pool.parallelFor(n, 64, [&](std::size_t begin, std::size_t end) {
        progress.check(); // a stop during the fill ends the build before the solve
        for (std::size_t i = begin; i < end; ++i) {
            double* row = &a[i * size];
            const double* xi = &points[i * std::size_t(dim)];
            for (std::size_t j = 0; j < n; ++j)
                row[j] = kernel(xi, &points[j * std::size_t(dim)], dim);
            row[i] += pointSmoothing[i];
            row[n] = 1.0;
            for (int d = 0; d < dim; ++d)
                row[n + 1 + std::size_t(d)] = xi[d];
        }
    });
    for (std::size_t j = 0; j < n; ++j) {
        a[n * size + j] = 1.0;
        for (int d = 0; d < dim; ++d)
            a[(n + 1 + std::size_t(d)) * size + j] = points[j * std::size_t(dim) + std::size_t(d)];
        for (int c = 0; c < 3; ++c)
            b[j * m + std::size_t(c)] = values[j * 3 + std::size_t(c)];
        for (std::size_t q = 0; q < probeCount; ++q)
            b[j * m + 3 + q] = probes[q * n + j];
    }
    solve(a, b, size, m, pool, progress);
    for (double v : b)
        if (!std::isfinite(v))
            fail(CX_SINGULAR, "the smoothed fit of " + std::to_string(n) +
                                  " patches gave a weight that is not finite: its linear system is too close to "
                                  "singular (device values that nearly repeat) or a value is not finite");
    return b;
}

void ScatteredFit::take(const std::vector<double>& solution, std::size_t columns)
{
    const std::size_t p = std::size_t(m_dim) + 1;
    m_weights.resize(m_count * 3);
    m_polynomial.resize(p * 3);
    for (std::size_t i = 0; i < m_count + p; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            (i < m_count ? m_weights[i * 3 + c] : m_polynomial[(i - m_count) * 3 + c]) = solution[i * columns + c];
}

ScatteredFit::ScatteredFit(int dim, const std::vector<double>& points, const std::vector<double>& values,
                           const std::vector<double>& pointSmoothing, ThreadPool& pool, const Progress& progress)
    : m_dim(dim), m_count(points.size() / std::size_t(dim)), m_centres(points)
{
    take(solveSystem(dim, points, values, {}, 0, pointSmoothing, pool, progress), 3);
}

ScatteredFit ScatteredFit::followingNoise(int dim, const std::vector<double>& points, const std::vector<double>& values,
                                          double smoothing, int steps, ThreadPool& pool, const Progress& progress,
                                          double* chosen)
{
    const std::size_t all = points.size() / std::size_t(dim);
    // The smoothing is a ratio of the noise's variance to the function's, not a matter of how many
    // points there are: on a large set the search runs on an even share of some 400 of its points
    // (a small part of the work of a solve), the fit taken on all of them.
    constexpr std::size_t kSearched = 400;
    const std::size_t every = std::max<std::size_t>(1, all / kSearched);
    std::vector<double> searchPoints, searchValues;
    for (std::size_t i = 0; i < all; i += every) {
        searchPoints.insert(searchPoints.end(), points.begin() + std::ptrdiff_t(i * std::size_t(dim)),
                            points.begin() + std::ptrdiff_t((i + 1) * std::size_t(dim)));
        searchValues.insert(searchValues.end(), values.begin() + std::ptrdiff_t(i * 3),
                            values.begin() + std::ptrdiff_t(i * 3 + 3));
    }
    const std::size_t n = searchPoints.size() / std::size_t(dim);
    // Rademacher probes (each value +1 or -1) from a fixed sequence: the trace of the fit's residual
    // operator is the mean of z . (I - A) z over them, and the same probes for every smoothing tried
    // keep the comparison between the scores steadier than their values.
    constexpr std::size_t kProbes = 12;
    std::vector<double> probes(n * kProbes);
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    for (double& v : probes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        v = (state >> 40) & 1 ? 1.0 : -1.0;
    }
    const std::size_t columns = 3 + kProbes;
    ScatteredFit best(dim, points);
    double bestScore = 0, bestSmoothing = smoothing;
    double lambda = smoothing;
    for (int step = 0; step <= std::max(0, steps); ++step, lambda *= std::sqrt(10.0)) {
        std::vector<double> solution;
        try {
            solution = solveSystem(dim, searchPoints, searchValues, probes, kProbes, std::vector<double>(n, lambda),
                                   pool, progress);
        } catch (const EngineError& e) {
            // A share of the points that does not span the space: the search ends with what it has
            // (the least smoothing at the start), the fit on all the points decides.
            if (e.status != CX_SINGULAR || every == 1)
                throw;
            break;
        }
        // The residual at point i is lambda times its weight; z . (I - A) z is lambda times z . w(z).
        double residual = 0, trace = 0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t c = 0; c < 3; ++c)
                residual += solution[i * columns + c] * solution[i * columns + c];
            for (std::size_t q = 0; q < kProbes; ++q)
                trace += probes[q * n + i] * solution[i * columns + 3 + q];
        }
        residual *= lambda * lambda;
        trace *= lambda / double(kProbes);
        const double left = trace / double(n);
        const double score = left > 0 ? residual / double(n) / (left * left) : HUGE_VAL;
        if (step > 0 && !(score < bestScore))
            break;
        bestScore = score;
        bestSmoothing = lambda;
        if (every == 1)
            best.take(solution, columns);
    }
    if (every > 1)
        best.take(solveSystem(dim, points, values, {}, 0, std::vector<double>(all, bestSmoothing), pool, progress), 3);
    if (chosen)
        *chosen = bestSmoothing;
    return best;
}

std::array<double, 3> ScatteredFit::operator()(const double* x) const
{
    std::array<double, 3> out{{m_polynomial[0], m_polynomial[1], m_polynomial[2]}};
    for (int d = 0; d < m_dim; ++d)
        for (int c = 0; c < 3; ++c)
            out[std::size_t(c)] += m_polynomial[std::size_t(d + 1) * 3 + std::size_t(c)] * x[d];
    const double* centre = m_centres.data();
    const double* w = m_weights.data();
    for (std::size_t i = 0; i < m_count; ++i, centre += m_dim, w += 3) {
        double k = kernel(x, centre, m_dim);
        out[0] += w[0] * k;
        out[1] += w[1] * k;
        out[2] += w[2] * k;
    }
    return out;
}

namespace {

// Two doubles as one value of the compiler's vector types (SSE2 registers): arithmetic lane by lane,
// each lane's that of a plain double.
typedef double Doubles2 __attribute__((vector_size(2 * sizeof(double))));

// Four points of Dim inputs at once, two a register: lane by lane the operations of operator() in its
// order (the square root is the correctly rounded one of either width). The loops unrolled, every value
// stays in a register: an array the sanitizer build kept in memory would be checked on each access.
template <int Dim>
void evaluateFourOf(const double* x, const double* polynomial, const double* centres, const double* weights,
                    std::size_t count, double* out)
{
    Doubles2 at[Dim][2], o0[2], o1[2], o2[2];
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
#pragma GCC unroll 8
        for (int d = 0; d < Dim; ++d)
            at[d][g] = Doubles2{x[(2 * g) * Dim + d], x[(2 * g + 1) * Dim + d]};
        o0[g] = Doubles2{polynomial[0], polynomial[0]};
        o1[g] = Doubles2{polynomial[1], polynomial[1]};
        o2[g] = Doubles2{polynomial[2], polynomial[2]};
#pragma GCC unroll 8
        for (int d = 0; d < Dim; ++d) {
            o0[g] += polynomial[(d + 1) * 3] * at[d][g];
            o1[g] += polynomial[(d + 1) * 3 + 1] * at[d][g];
            o2[g] += polynomial[(d + 1) * 3 + 2] * at[d][g];
        }
    }
    const double* centre = centres;
    const double* w = weights;
    for (std::size_t i = 0; i < count; ++i, centre += Dim, w += 3) {
        double c[Dim];
#pragma GCC unroll 8
        for (int d = 0; d < Dim; ++d)
            c[d] = centre[d];
        const double w0 = w[0], w1 = w[1], w2 = w[2];
#pragma GCC unroll 2
        for (int g = 0; g < 2; ++g) {
            Doubles2 s{0.0, 0.0};
#pragma GCC unroll 8
            for (int d = 0; d < Dim; ++d) {
                const Doubles2 t = at[d][g] - c[d];
                s += t * t;
            }
            const Doubles2 k = s * Doubles2(_mm_sqrt_pd(__m128d(s)));
            o0[g] += w0 * k;
            o1[g] += w1 * k;
            o2[g] += w2 * k;
        }
    }
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g)
#pragma GCC unroll 2
        for (int l = 0; l < 2; ++l) {
            out[(2 * g + l) * 3] = o0[g][l];
            out[(2 * g + l) * 3 + 1] = o1[g][l];
            out[(2 * g + l) * 3 + 2] = o2[g][l];
        }
}

} // namespace

void ScatteredFit::evaluateFour(const double* x, double* out) const
{
    const double* p = m_polynomial.data();
    const double* c = m_centres.data();
    const double* w = m_weights.data();
    switch (m_dim) {
    case 3: evaluateFourOf<3>(x, p, c, w, m_count, out); break;
    case 4: evaluateFourOf<4>(x, p, c, w, m_count, out); break;
    case 5: evaluateFourOf<5>(x, p, c, w, m_count, out); break;
    case 6: evaluateFourOf<6>(x, p, c, w, m_count, out); break;
    case 7: evaluateFourOf<7>(x, p, c, w, m_count, out); break;
    default: evaluateFourOf<8>(x, p, c, w, m_count, out); break;
    }
}

void ScatteredFit::evaluate(const double* x, std::size_t count, double* out, ThreadPool& pool,
                            const Progress& progress) const
{
    pool.parallelFor(count, 256, [&](std::size_t begin, std::size_t end) {
        progress.check();
        // Four points at a time (three to eight inputs), the rest one by one.
        if (m_dim >= 3 && m_dim <= 8)
            for (; begin + 4 <= end; begin += 4)
                evaluateFour(x + begin * std::size_t(m_dim), out + begin * 3);
        for (std::size_t i = begin; i < end; ++i) {
            std::array<double, 3> v = (*this)(x + i * std::size_t(m_dim));
            out[i * 3] = v[0];
            out[i * 3 + 1] = v[1];
            out[i * 3 + 2] = v[2];
        }
    });
}

} // namespace printer
} // namespace corvex
