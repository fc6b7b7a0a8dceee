// The printer model's forward fit on 1617 scattered CMYK patches of a smooth synthetic printer (one
// thread): the dense elimination with its rows updated sixteen values at a time beside the plain loop
// of one value at a time it replaced, and the fit evaluated onto a 17-point CMYK grid four nodes at a
// time beside one node at a time. Both pairs give the same numbers to the bit.
// Run: bench_printer_fit
#include "ScatteredFit.h"
#include "PrinterObjects.h"
#include "ThreadPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace corvex::printer;

namespace {

// Two pairs of benchmarks work on the same random patches: one solves for the weights of a
// scattered-data fit, the other evaluates that fit on a grid. The solve pair hands the patches
// either to the ScatteredFit constructor or to plainFitWeights, which assembles a bordered kernel
// system, eliminates with row pivoting and substitutes back. The grid pair builds a GridCase
// before timing, so its loops measure evaluation alone. The block evaluation is first checked
// against the fit called node by node.
constexpr int kDim = 4;
constexpr std::size_t kPatches = 1617;

struct Patches {
    Patches()
    {
        std::mt19937 random(1617);
        std::uniform_real_distribution<double> ink(0.0, 1.0);
        for (std::size_t i = 0; i < kPatches; ++i) {
            double x[kDim];
            for (double& v : x)
                v = ink(random);
            points.insert(points.end(), x, x + kDim);
            // A smooth subtractive response, as Lab-like values.
            const double k = 1 - 0.9 * x[3];
            values.push_back(100 * (1 - 0.3 * x[0] - 0.5 * x[1] - 0.1 * x[2]) * k);
            values.push_back(60 * (x[1] - 0.6 * x[0]) * k);
            values.push_back(70 * (x[2] - 0.4 * x[1] - 0.3 * x[0]) * k);
        }
    }
    // Flat arrays in step with each other: patch i has its inks from points[4 * i] and its three
    // values from values[3 * i].
    std::vector<double> points, values;
};

const Patches& patches()
{
    static const Patches p;
    return p;
}

// Every fit here takes this same value; with different ones the two solve benchmarks would work on
// different systems.
constexpr double kSmoothing = 2e-4;

// The cube of the distance between two points, from the squared distance s as s * sqrt(s). Points
// 0.5 apart in one ink give 0.25 * 0.5 = 0.125, and a point with itself gives 0.
double kernel(const double* a, const double* b)
{
    double s = 0;
    for (int d = 0; d < kDim; ++d) {
        const double t = a[d] - b[d];
        s += t * t;
    }
    return s * std::sqrt(s);
}

// The fit's system and its elimination as they were: every row updated one value at a time.
std::vector<double> plainFitWeights(const std::vector<double>& points, const std::vector<double>& values,
                                    ThreadPool& pool)
{
    // The unknowns are one weight per patch and p = 5 polynomial coefficients (a constant and one
    // per ink), so size is 1617 + 5 = 1622. The m = 3 right-hand columns are solved in one
    // elimination.
    const std::size_t n = points.size() / kDim, p = kDim + 1, size = n + p, m = 3;
    std::vector<double> a(size * size, 0.0), b(size * m, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double* row = &a[i * size];
        for (std::size_t j = 0; j < n; ++j)
            row[j] = kernel(&points[i * kDim], &points[j * kDim]);
        // The kernel is zero on the diagonal, so the smoothing is all that stands there.
        row[i] += kSmoothing;
        row[n] = 1.0;
        for (int d = 0; d < kDim; ++d)
            row[n + 1 + std::size_t(d)] = points[i * kDim + std::size_t(d)];
    }
    // The bottom rows mirror the right-hand border and require the weights to sum to zero, alone
    // and multiplied by each ink. Their right-hand sides and the 5 x 5 corner keep the zeros they
    // were initialised with.
    for (std::size_t j = 0; j < n; ++j) {
        a[n * size + j] = 1.0;
        for (int d = 0; d < kDim; ++d)
            a[(n + 1 + std::size_t(d)) * size + j] = points[j * kDim + std::size_t(d)];
        for (std::size_t c = 0; c < m; ++c)
            b[j * m + c] = values[j * m + c];
    }
    for (std::size_t k = 0; k < size; ++k) {
        // Pivoting is needed because the diagonal starts at just 2e-4, while kernel entries can
        // approach 8 (a distance of 2, cubed). The strict comparison keeps the earliest row on a
        // tie.
        std::size_t pivot = k;
        double best = std::fabs(a[k * size + k]);
        for (std::size_t i = k + 1; i < size; ++i)
            if (std::fabs(a[i * size + k]) > best) {
                best = std::fabs(a[i * size + k]);
                pivot = i;
            }
        // The right-hand sides move with their rows. Row swaps leave the order of the unknowns
        // alone, so no permutation has to be undone at the end.
        if (pivot != k) {
            std::swap_ranges(a.begin() + std::ptrdiff_t(k * size), a.begin() + std::ptrdiff_t(k * size + size),
                             a.begin() + std::ptrdiff_t(pivot * size));
            std::swap_ranges(b.begin() + std::ptrdiff_t(k * m), b.begin() + std::ptrdiff_t(k * m + m),
                             b.begin() + std::ptrdiff_t(pivot * m));
        }
        const double* rowK = &a[k * size];
        const double* rhsK = &b[k * m];
        const double diagonal = rowK[k];
        // Index r counts from the row below the pivot. A call writes just the rows of its own
        // range and reads the pivot row, which nobody changes during the step, so ranges can run
        // side by side without locks.
        auto update = [&](std::size_t begin, std::size_t end) {
            for (std::size_t r = begin; r < end; ++r) {
                const std::size_t i = k + 1 + r;
                double* rowI = &a[i * size];
                const double f = rowI[k] / diagonal;
                if (f == 0)
                    continue;
                rowI[k] = 0;
                for (std::size_t j = k + 1; j < size; ++j)
                    rowI[j] -= f * rowK[j];
                for (std::size_t j = 0; j < m; ++j)
                    b[i * m + j] -= f * rhsK[j];
            }
        };
        const std::size_t rows = size - k - 1;
        // The product is roughly the number of entries to update. With 1622 rows it passes the
        // limit until 447 * 448 = 200256, at k = 1174; smaller remainders are updated directly.
        if (rows * (size - k) > 200000)
            pool.parallelFor(rows, std::max<std::size_t>(8, rows / (4 * pool.size())), update);
        else
            update(0, rows);
    }
    // Back substitution overwrites b with the solution from the last row up, so the rows below k
    // already hold solved unknowns. Testing before the decrement lets the unsigned k stop after 0
    // without wrapping.
    for (std::size_t k = size; k-- > 0;)
        for (std::size_t j = 0; j < m; ++j) {
            double s = b[k * m + j];
            for (std::size_t c = k + 1; c < size; ++c)
                s -= a[k * size + c] * b[c * m + j];
            b[k * m + j] = s / a[k * size + k];
        }
    return b;
}

void BM_FitSolve_SixteenAtATime(benchmark::State& state)
{
    ThreadPool pool(1);
    const Patches& p = patches();
    for (auto _ : state) {
        // The fit is constructed inside the loop because the constructor does the solving being
        // timed.
        const ScatteredFit fit(kDim, p.points, p.values, kSmoothing, pool, Progress(nullptr));
        benchmark::DoNotOptimize(&fit);
    }
}
BENCHMARK(BM_FitSolve_SixteenAtATime)->Unit(benchmark::kMillisecond);

void BM_FitSolve_PlainRowLoop(benchmark::State& state)
{
    ThreadPool pool(1);
    const Patches& p = patches();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainFitWeights(p.points, p.values, pool));
}
BENCHMARK(BM_FitSolve_PlainRowLoop)->Unit(benchmark::kMillisecond);

// The fit of the patches and the nodes of a 17-point CMYK grid to evaluate it at.
struct GridCase {
    GridCase() : fit(kDim, patches().points, patches().values, kSmoothing, pool, Progress(nullptr))
    {
        // The digits of i in base 17 are the node's ink steps, the first ink running fastest. For
        // i = 20 they are 3, 1, 0, 0, which gives inks of 0.1875, 0.0625, 0, 0. There are 83521
        // nodes.
        for (int i = 0; i < 17 * 17 * 17 * 17; ++i)
            for (int d = 0, at = i; d < kDim; ++d, at /= 17)
                x.push_back(double(at % 17) / 16);
        out.resize(nodes() * 3);
    }
    std::size_t nodes() const { return x.size() / kDim; }
    // The pool must stay declared before fit: members are initialised in declaration order, and
    // the fit's constructor uses the pool.
    ThreadPool pool{1};
    const ScatteredFit fit;
    std::vector<double> x, out;
};

void BM_FitGrid17_FourAtATime(benchmark::State& state)
{
    GridCase g;
    g.fit.evaluate(g.x.data(), g.nodes(), g.out.data(), g.pool, Progress(nullptr));
    // This untimed check compares exactly, without a tolerance, so a difference in one value skips
    // the benchmark.
    for (std::size_t i = 0; i < g.nodes(); ++i) {
        const std::array<double, 3> v = g.fit(&g.x[i * kDim]);
        if (!std::equal(v.begin(), v.end(), g.out.begin() + std::ptrdiff_t(i * 3))) {
            state.SkipWithError("the grid differs from the fit node by node");
            return;
        }
    }
    for (auto _ : state) {
        g.fit.evaluate(g.x.data(), g.nodes(), g.out.data(), g.pool, Progress(nullptr));
        benchmark::DoNotOptimize(g.out.data());
    }
}
BENCHMARK(BM_FitGrid17_FourAtATime)->Unit(benchmark::kMillisecond);

void BM_FitGrid17_OneAtATime(benchmark::State& state)
{
    GridCase g;
    for (auto _ : state) {
        for (std::size_t i = 0; i < g.nodes(); ++i) {
            const std::array<double, 3> v = g.fit(&g.x[i * kDim]);
            // Storing each result keeps the output work in the timing, in the same layout of three
            // values per node as the block evaluation.
            std::copy(v.begin(), v.end(), g.out.begin() + std::ptrdiff_t(i * 3));
        }
        benchmark::DoNotOptimize(g.out.data());
    }
}
BENCHMARK(BM_FitGrid17_OneAtATime)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
