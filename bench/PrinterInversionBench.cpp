// The printer inversion on a synthetic CMYK printer (a smooth subtractive model on the 17-point grid of
// a CMYK profile): the nearest seed over every black level for the colours of a 33-point Lab grid (most
// of them out of the gamut), found in the seeds' k-d trees (cells bounded by their seeds' box) beside
// the same trees bounded only by their splitting planes and the scan outward in lightness that the
// trees replaced; and the colorimetric entries of a 17-point B2A grid solved on one thread, the searches
// holding an unknown at its bound beside the ones that did not.
// Run: bench_printer_inversion
#include "printer/PrinterModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using namespace corvex;
using namespace corvex::printer::model;

namespace {

// Three bands' reflectance under the inks, taken as linear sRGB, to Lab D50.
Vec3 printed(const double* x)
{
    const double k = 1 - 0.92 * x[3];
    const double r = (1 - 0.85 * x[0]) * (1 - 0.12 * x[1]) * (1 - 0.04 * x[2]) * k;
    const double g = (1 - 0.25 * x[0]) * (1 - 0.82 * x[1]) * (1 - 0.10 * x[2]) * k;
    const double b = (1 - 0.10 * x[0]) * (1 - 0.30 * x[1]) * (1 - 0.88 * x[2]) * k;
    const Vec3 d50{{96.42, 100.0, 82.49}};
    const Vec3 xyz{{100 * (0.4361 * r + 0.3851 * g + 0.1431 * b), 100 * (0.2225 * r + 0.7169 * g + 0.0606 * b),
                    100 * (0.0139 * r + 0.0971 * g + 0.7141 * b)}};
    return ColorMath::xyzToLab(xyz, d50);
}

struct Printer {
    Printer() : grid(4, 17)
    {
        double x[4];
        for (std::size_t i = 0; i < grid.nodes(); ++i) {
            grid.coordinates(i, x);
            const Vec3 lab = printed(x);
            std::copy(lab.begin(), lab.end(), grid.node(i));
        }
        inverter = std::make_unique<Inverter>(grid, 3.0);
    }
    DeviceGrid grid;
    std::unique_ptr<Inverter> inverter;
};

Printer& printer()
{
    static Printer p;
    return p;
}

std::vector<Vec3> labGrid(int points)
{
    std::vector<Vec3> out;
    for (int i = 0; i < points; ++i)
        for (int j = 0; j < points; ++j)
            for (int k = 0; k < points; ++k)
                out.push_back(labOfNode(i, j, k, points, 4));
    return out;
}

// The search the trees replaced: per level the seeds ordered by L*, looked at outward from the target's
// lightness for as long as lightness alone leaves a seed nearer than the best.
class LightnessScan
{
public:
    explicit LightnessScan(const Inverter& inverter) : m_labs(inverter.seedLab)
    {
        for (const std::vector<Vec3>& labs : m_labs) {
            std::vector<std::uint32_t> order(labs.size());
            for (std::size_t i = 0; i < labs.size(); ++i)
                order[i] = std::uint32_t(i);
            std::stable_sort(order.begin(), order.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return labs[a][0] < labs[b][0]; });
            std::vector<double> lightness;
            for (std::uint32_t i : order)
                lightness.push_back(labs[i][0]);
            m_order.push_back(order);
            m_lightness.push_back(lightness);
        }
    }
    void nearest(std::size_t level, const Vec3& target, double& bestError, std::size_t& bestLevel, std::size_t& best) const
    {
        const std::vector<Vec3>& labs = m_labs[level];
        const std::vector<std::uint32_t>& order = m_order[level];
        const std::vector<double>& lightness = m_lightness[level];
        auto consider = [&](std::size_t at) {
            const std::size_t i = order[at];
            const double e = Inverter::error(labs[i], target);
            if (e < bestError || (e == bestError && (level < bestLevel || (level == bestLevel && i < best)))) {
                bestError = e;
                bestLevel = level;
                best = i;
            }
        };
        const std::size_t start =
            std::size_t(std::lower_bound(lightness.begin(), lightness.end(), target[0]) - lightness.begin());
        for (std::size_t at = start; at < order.size(); ++at) {
            const double d = lightness[at] - target[0];
            if (d * d > bestError)
                break;
            consider(at);
        }
        for (std::size_t at = start; at-- > 0;) {
            const double d = lightness[at] - target[0];
            if (d * d > bestError)
                break;
            consider(at);
        }
    }

private:
    std::vector<std::vector<Vec3>> m_labs;
    std::vector<std::vector<std::uint32_t>> m_order;
    std::vector<std::vector<double>> m_lightness;
};

// The tree as it was before its cells kept their seeds' box: a cell is skipped only when the plane
// that split it off lies farther than the nearest seed so far.
class PlaneBoundTree
{
public:
    explicit PlaneBoundTree(const Inverter& inverter) : m_labs(inverter.seedLab)
    {
        for (const std::vector<Vec3>& labs : m_labs) {
            Level level;
            level.order.resize(labs.size());
            for (std::size_t i = 0; i < labs.size(); ++i)
                level.order[i] = std::uint32_t(i);
            if (!labs.empty())
                split(labs, level, 0, std::uint32_t(labs.size()));
            m_levels.push_back(std::move(level));
        }
    }
    void nearest(std::size_t level, const Vec3& target, double& bestError, std::size_t& bestLevel, std::size_t& best) const
    {
        const std::vector<Vec3>& labs = m_labs[level];
        const Level& tree = m_levels[level];
        if (tree.nodes.empty())
            return;
        std::vector<std::pair<std::uint32_t, double>> pending{{0, 0.0}};
        while (!pending.empty()) {
            const auto [index, bound] = pending.back();
            pending.pop_back();
            if (bound > bestError)
                continue;
            const Node* node = &tree.nodes[index];
            while (node->axis >= 0) {
                const double d = target[std::size_t(node->axis)] - node->split;
                pending.push_back({d < 0 ? node->high : node->low, d * d});
                node = &tree.nodes[d < 0 ? node->low : node->high];
            }
            for (std::uint32_t at = node->begin; at < node->end; ++at) {
                const std::size_t i = tree.order[at];
                const double e = Inverter::error(labs[i], target);
                if (e < bestError || (e == bestError && (level < bestLevel || (level == bestLevel && i < best)))) {
                    bestError = e;
                    bestLevel = level;
                    best = i;
                }
            }
        }
    }

private:
    struct Node {
        int axis;
        double split;
        std::uint32_t low, high, begin, end;
    };
    struct Level {
        std::vector<std::uint32_t> order;
        std::vector<Node> nodes;
    };
    static std::uint32_t split(const std::vector<Vec3>& labs, Level& level, std::uint32_t begin, std::uint32_t end)
    {
        const std::uint32_t index = std::uint32_t(level.nodes.size());
        level.nodes.push_back(Node{-1, 0.0, 0, 0, begin, end});
        if (end - begin <= 8)
            return index;
        Vec3 lo{{1e300, 1e300, 1e300}}, hi{{-1e300, -1e300, -1e300}};
        for (std::uint32_t at = begin; at < end; ++at)
            for (std::size_t c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], labs[level.order[at]][c]);
                hi[c] = std::max(hi[c], labs[level.order[at]][c]);
            }
        std::size_t axis = 0;
        for (std::size_t c = 1; c < 3; ++c)
            if (hi[c] - lo[c] > hi[axis] - lo[axis])
                axis = c;
        const std::uint32_t mid = begin + (end - begin) / 2;
        std::nth_element(level.order.begin() + begin, level.order.begin() + mid, level.order.begin() + end,
                         [&](std::uint32_t a, std::uint32_t b) { return labs[a][axis] < labs[b][axis]; });
        const double at = labs[level.order[mid]][axis];
        const std::uint32_t low = split(labs, level, begin, mid), high = split(labs, level, mid, end);
        level.nodes[index] = Node{int(axis), at, low, high, begin, end};
        return index;
    }

    std::vector<std::vector<Vec3>> m_labs;
    std::vector<Level> m_levels;
};

template <class Search>
void nearestOverLevels(benchmark::State& state, const Search& search)
{
    const std::vector<Vec3> targets = labGrid(33);
    std::size_t sum = 0;
    for (auto _ : state) {
        for (const Vec3& target : targets) {
            double bestError = 1e300;
            std::size_t bestLevel = 0, best = 0;
            for (std::size_t level = 0; level < std::size_t(Inverter::kBlackLevels); ++level)
                search(level, target, bestError, bestLevel, best);
            sum += best + bestLevel;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(targets.size()));
}

void BM_NearestSeedOverLevels_Tree(benchmark::State& state)
{
    const Inverter& inverter = *printer().inverter;
    nearestOverLevels(state, [&](std::size_t level, const Vec3& target, double& e, std::size_t& l, std::size_t& b) {
        inverter.nearestSeed(level, target, e, l, b);
    });
}
BENCHMARK(BM_NearestSeedOverLevels_Tree)->Unit(benchmark::kMillisecond);

void BM_NearestSeedOverLevels_LightnessScan(benchmark::State& state)
{
    const LightnessScan scan(*printer().inverter);
    nearestOverLevels(state, [&](std::size_t level, const Vec3& target, double& e, std::size_t& l, std::size_t& b) {
        scan.nearest(level, target, e, l, b);
    });
}
BENCHMARK(BM_NearestSeedOverLevels_LightnessScan)->Unit(benchmark::kMillisecond);

void BM_NearestSeedOverLevels_PlaneBoundTree(benchmark::State& state)
{
    const PlaneBoundTree tree(*printer().inverter);
    nearestOverLevels(state, [&](std::size_t level, const Vec3& target, double& e, std::size_t& l, std::size_t& b) {
        tree.nearest(level, target, e, l, b);
    });
}
BENCHMARK(BM_NearestSeedOverLevels_PlaneBoundTree)->Unit(benchmark::kMillisecond);

// The colorimetric entries of a 17-point B2A grid: black from a linear curve along the grey axis,
// intelligent black, 300 % ink. Arg 1: the searches (black fixed, then free) hold an unknown at its
// bound out of a step, as the inversion does; arg 0: they step as they did before.
void BM_SolveColorimetricEntries17(benchmark::State& state)
{
    Inverter inverter = *printer().inverter;
    inverter.holdAtBounds = state.range(0) != 0;
    const EntrySolver solve{inverter, 4, true, true};
    const std::vector<Vec3> targets = labGrid(17);
    double sum = 0;
    for (auto _ : state) {
        for (const Vec3& target : targets) {
            double fixed[5] = {0.8 * std::max(0.0, (80.0 - target[0]) / 80.0), 0, 0, 0, 0}, x[3];
            sum += solve(target, fixed, 3.0 - fixed[0] - 1e-4, x, 1e-4);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(targets.size()));
}
BENCHMARK(BM_SolveColorimetricEntries17)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
