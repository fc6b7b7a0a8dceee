#include "printer/PrinterModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using corvex::Vec3;
using corvex::printer::model::DeviceGrid;

namespace {

// The grid's interpolation written out plainly: linear along the leading channels (a slice whose
// fraction is 0 not read), tetrahedral over the last three, walking from the cell's low corner along
// the channels in the order of falling fractions, of equal ones the earlier channel first.
Vec3 plainEvaluation(const DeviceGrid& grid, const double* x, int d, std::size_t base)
{
    const int dim = grid.dim(), points = grid.points();
    std::vector<std::size_t> stride(std::size_t(dim), 1);
    for (int c = dim - 2; c >= 0; --c)
        stride[std::size_t(c)] = stride[std::size_t(c + 1)] * std::size_t(points);
    auto cell = [&](double v, int& i) {
        const double p = std::min(1.0, std::max(0.0, v)) * (points - 1);
        i = std::min(int(p), points - 2);
        return p - i;
    };
    if (dim - d > 3) {
        int i = 0;
        const double f = cell(x[d], i);
        const Vec3 a = plainEvaluation(grid, x, d + 1, base + std::size_t(i) * stride[std::size_t(d)]);
        if (f == 0)
            return a;
        const Vec3 b = plainEvaluation(grid, x, d + 1, base + std::size_t(i + 1) * stride[std::size_t(d)]);
        return {{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])}};
    }
    double f[3];
    std::size_t at = base;
    for (int k = 0; k < 3; ++k) {
        int i = 0;
        f[k] = cell(x[d + k], i);
        at += std::size_t(i) * stride[std::size_t(d + k)];
    }
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int a, int b) { return f[a] > f[b]; });
    Vec3 out;
    for (int c = 0; c < 3; ++c) {
        std::size_t from = at;
        double v = grid.node(from)[c];
        for (int step : order) {
            const std::size_t to = from + stride[std::size_t(d + step)];
            v += f[step] * (grid.node(to)[c] - grid.node(from)[c]);
            from = to;
        }
        out[std::size_t(c)] = v;
    }
    return out;
}

} // namespace

// Every evaluation of the grid gives the plain interpolation to the bit, for CMYK and one to three
// extra inks (the five and six channels have their own written-out paths, six channels and more a
// tail that keeps the last three channels' part): at random points, points outside the box, on
// nodes (fractions of 0) and with equal fractions in the last three channels.
TEST(DeviceGrid, EveryEvaluationGivesThePlainInterpolationToTheBit)
{
    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> value(-100, 100), inside(0, 1), around(-0.2, 1.2);
    const struct {
        int dim, points;
    } grids[] = {{4, 9}, {5, 7}, {6, 6}, {7, 5}};
    for (const auto& g : grids) {
        DeviceGrid grid(g.dim, g.points);
        for (std::size_t i = 0; i < grid.nodes(); ++i)
            for (int c = 0; c < 3; ++c)
                grid.node(i)[c] = value(random);
        std::unique_ptr<DeviceGrid::Tail> previous;
        std::vector<double> previousX;
        Vec3 previousExpected{};
        for (int t = 0; t < 4000; ++t) {
            std::vector<double> x(std::size_t(g.dim));
            for (double& v : x) {
                switch (t % 4) {
                case 0: v = inside(random); break;
                case 1: v = around(random); break;
                default: v = double(std::uniform_int_distribution<int>(0, g.points - 1)(random)) / (g.points - 1);
                }
            }
            if (t % 4 == 3) {
                // Equal fractions in the last three, nodes or not in the others.
                const double same = inside(random);
                for (int k = g.dim - 3; k < g.dim; ++k)
                    x[std::size_t(k)] = same;
                x[0] = inside(random);
            }
            const Vec3 expected = plainEvaluation(grid, x.data(), 0, 0);
            const Vec3 got = grid(x.data());
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(expected[std::size_t(c)], got[std::size_t(c)]) << "dim " << g.dim << ", point " << t;
            if (g.dim >= 6) {
                // The tails' node tables are kept and taken again (one after the other and, with the
                // previous point's tail still alive, two at once): none gives another's values.
                auto tail = std::make_unique<DeviceGrid::Tail>(grid, x.data() + (g.dim - 3));
                const Vec3 viaTail = grid(x.data(), *tail);
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(expected[std::size_t(c)], viaTail[std::size_t(c)]) << "dim " << g.dim << ", point " << t;
                if (previous) {
                    const Vec3 again = grid(previousX.data(), *previous);
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(previousExpected[std::size_t(c)], again[std::size_t(c)])
                            << "dim " << g.dim << ", point " << t - 1 << " beside " << t;
                }
                previous = t % 2 == 0 ? std::move(tail) : nullptr;
                previousX = x;
                previousExpected = expected;
            }
        }
    }
}
