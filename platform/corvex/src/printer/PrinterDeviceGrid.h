// The printer model's forward grid: Lab over device space, evaluated as Little CMS evaluates a CLUT
// (with the model's min and max by value and its pi).
#pragma once

#include "ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace corvex {
namespace printer {
namespace model {

constexpr double kPi = 3.14159265358979323846;

// std::min and std::max by value, comparing as they do: in the sanitizer build every temporary that
// those bind to a reference gets a poisoned stack slot of its own, on each call of the inversion's
// innermost functions.
template <class T>
inline T minOf(T a, T b)
{
    return b < a ? b : a;
}
template <class T>
inline T maxOf(T a, T b)
{
    return a < b ? b : a;
}

// A regular grid of Lab values over device space, evaluated the way Little CMS evaluates a CLUT:
// linear along the leading channels, tetrahedral over the last three.
class DeviceGrid
{
public:
    DeviceGrid(int dim, int points) : m_dim(dim), m_points(points)
    {
        std::size_t n = 1;
        for (int d = 0; d < dim; ++d)
            n *= std::size_t(points);
        m_values.assign(n * 3, 0.0);
        m_stride.assign(std::size_t(dim), 1);
        for (int d = dim - 2; d >= 0; --d)
            m_stride[std::size_t(d)] = m_stride[std::size_t(d + 1)] * std::size_t(points);
    }
    std::size_t nodes() const { return m_values.size() / 3; }
    // Lab of every node, three values a node in node order.
    const std::vector<double>& values() const { return m_values; }
    int dim() const { return m_dim; }
    int points() const { return m_points; }
    double* node(std::size_t i) { return &m_values[i * 3]; }
    const double* node(std::size_t i) const { return &m_values[i * 3]; }
    // The device coordinates of node i.
    void coordinates(std::size_t i, double* x) const
    {
        for (int d = 0; d < m_dim; ++d) {
            std::size_t s = m_stride[std::size_t(d)];
            x[d] = double((i / s) % std::size_t(m_points)) / double(m_points - 1);
        }
    }

    Vec3 operator()(const double* x) const
    {
        if (m_dim == 4)
            return cmyk(x[0], x[1], x[2], x[3]);
        if (m_dim == 5)
            return five(x[0], x[1], x[2], x[3], x[4]);
        if (m_dim == 6)
            return six(x[0], x[1], x[2], x[3], x[4], x[5]);
        return eval(x, 0, 0);
    }

    // A CMYK grid (one channel before the last three) without recursion, the inks by value: the
    // inversion's inner loop.
    [[gnu::always_inline]] inline Vec3 cmyk(double c, double m, double y, double k) const
    {
        const double p = minOf(1.0, maxOf(0.0, c)) * (m_points - 1);
        const int i = minOf(int(p), m_points - 2);
        const double f = p - i;
        const Walk w = walk(m, y, k, std::size_t(i) * m_stride[0]);
        const Triple a = along(w.at, w.s0, w.s1, w.s2, w.f0, w.f1, w.f2);
        if (f == 0)
            return {{a.v0, a.v1, a.v2}};
        // The other slice of cyan takes the same walk through its cell.
        const Triple b = along(w.at + m_stride[0], w.s0, w.s1, w.s2, w.f0, w.f1, w.f2);
        return {{a.v0 + f * (b.v0 - a.v0), a.v1 + f * (b.v1 - a.v1), a.v2 + f * (b.v2 - a.v2)}};
    }

    // What eval gives, to the bit, for three channels (RGB): the tetrahedral interpolation alone,
    // without the recursion's frame.
    [[gnu::always_inline]] inline Vec3 three(double r, double g, double b) const
    {
        const Triple t = tetrahedralTriple(r, g, b, 0);
        return {{t.v0, t.v1, t.v2}};
    }

    // What eval gives, to the bit, for five and six channels (CMYK and one or two extra inks): the
    // recursion over the leading channels unrolled (the same operations in the same order, a slice
    // whose fraction is 0 left out as eval leaves it out), the inks by value and the tetrahedral walk
    // worked out once for every slice, as in cmyk.
    [[gnu::always_inline]] inline Vec3 five(double c, double m, double y, double k, double e) const
    {
        const Lead l0 = lead(c, 0), l1 = lead(m, 1);
        const Walk w = walk(y, k, e, 0);
        const Triple a = alongLast(w.at + l0.at, w.s0, w.s1, w.s2, w.f0, w.f1, w.f2, l1.at, l1.f);
        if (l0.f == 0)
            return {{a.v0, a.v1, a.v2}};
        const Triple b = lerp(a.v0, a.v1, a.v2,
                              alongLast(w.at + l0.at + m_stride[0], w.s0, w.s1, w.s2, w.f0, w.f1, w.f2, l1.at, l1.f), l0.f);
        return {{b.v0, b.v1, b.v2}};
    }
    [[gnu::always_inline]] inline Vec3 six(double c, double m, double y, double k, double e1, double e2) const
    {
        const Lead l0 = lead(c, 0), l1 = lead(m, 1), l2 = lead(y, 2);
        const Walk w = walk(k, e1, e2, 0);
        const Triple a = alongMiddle(w.at + l0.at, w.s0, w.s1, w.s2, w.f0, w.f1, w.f2, l1.at, l1.f, l2.at, l2.f);
        if (l0.f == 0)
            return {{a.v0, a.v1, a.v2}};
        const Triple b = lerp(a.v0, a.v1, a.v2,
                              alongMiddle(w.at + l0.at + m_stride[0], w.s0, w.s1, w.s2, w.f0, w.f1, w.f2, l1.at, l1.f,
                                          l2.at, l2.f),
                              l0.f);
        return {{b.v0, b.v1, b.v2}};
    }

    // The tetrahedral part of one set of values of the last three channels, worked out at each node
    // of the leading channels as it is first needed; evaluations at points with those last values
    // then only interpolate along the leading channels. For grids of six channels or more, where the
    // inversion holds the last three (black and the extra inks) while it moves the first three.
private:
    // The walk of the tetrahedral interpolation through one cell of the last three channels: the cell's
    // low corner, then the strides and fractions in the order of falling fractions. The same walk holds
    // in every slice of the leading channels.
    struct Walk {
        std::size_t at, s0, s1, s2;
        double f0, f1, f2;
    };

public:
    // The inversion makes one for every solve, of which a build runs many thousands, and
    // touches a few of its nodes: the node tables come from a few kept for each thread (no
    // allocation and no clearing of a whole table per solve), and a table taken again is emptied
    // by a new generation number.
    class Tail
    {
    public:
        Tail(const DeviceGrid& grid, const double* last)
            : m_walk(grid.walk(last[0], last[1], last[2], 0)),
              m_store(takeStore(grid.nodes() / grid.m_stride[std::size_t(grid.m_dim - 4)]))
        {
            m_values = m_store->values.data();
            m_made = m_store->made.data();
            m_generation = m_store->generation;
        }
        ~Tail() { giveBack(std::move(m_store)); }
        Tail(const Tail&) = delete;
        Tail& operator=(const Tail&) = delete;

    private:
        friend class DeviceGrid;
        struct Store {
            std::vector<Vec3> values;
            std::vector<std::uint32_t> made;   // a node is made when it holds the current generation
            std::uint32_t generation = 0;
        };
        static std::vector<std::unique_ptr<Store>>& spares()
        {
            thread_local std::vector<std::unique_ptr<Store>> kept;
            return kept;
        }
        static std::unique_ptr<Store> takeStore(std::size_t nodes)
        {
            std::vector<std::unique_ptr<Store>>& kept = spares();
            std::unique_ptr<Store> store;
            if (!kept.empty()) {
                store = std::move(kept.back());
                kept.pop_back();
            } else {
                store = std::make_unique<Store>();
            }
            if (store->made.size() != nodes) {
                store->values.assign(nodes, Vec3{});
                store->made.assign(nodes, 0);
                store->generation = 0;
            }
            if (++store->generation == 0) {
                std::fill(store->made.begin(), store->made.end(), 0);
                store->generation = 1;
            }
            return store;
        }
        static void giveBack(std::unique_ptr<Store> store)
        {
            std::vector<std::unique_ptr<Store>>& kept = spares();
            if (kept.size() < 4)
                kept.push_back(std::move(store));
        }

        // The last three values' walk, the same at every node of the leading channels.
        Walk m_walk;
        std::unique_ptr<Store> m_store;
        Vec3* m_values = nullptr;
        std::uint32_t* m_made = nullptr;
        std::uint32_t m_generation = 0;
    };

    // What operator() gives, to the bit, for a point whose last three values are the tail's.
    Vec3 operator()(const double* x, Tail& tail) const
    {
        if (m_dim != 6)
            return evalWithTail(x, 0, 0, tail);
        // Six channels: the recursion of eval over the three leading channels, unrolled (the same
        // operations in the same order), the tail's node found by its leading indices. All by value:
        // the sanitizer build gives locals that are referred to a stack slot of their own.
        const double p0 = minOf(1.0, maxOf(0.0, x[0])) * (m_points - 1);
        const double p1 = minOf(1.0, maxOf(0.0, x[1])) * (m_points - 1);
        const double p2 = minOf(1.0, maxOf(0.0, x[2])) * (m_points - 1);
        const int i0 = minOf(int(p0), m_points - 2), i1 = minOf(int(p1), m_points - 2), i2 = minOf(int(p2), m_points - 2);
        const double f0 = p0 - i0, f1 = p1 - i1, f2 = p2 - i2;
        const Triple a = alongM(tail, i0, i1, i2, f1, f2);
        if (f0 == 0)
            return {{a.v0, a.v1, a.v2}};
        const Triple b = lerp(a.v0, a.v1, a.v2, alongM(tail, i0 + 1, i1, i2, f1, f2), f0);
        return {{b.v0, b.v1, b.v2}};
    }

private:
    Vec3 evalWithTail(const double* x, int d, std::size_t base, Tail& tail) const
    {
        if (m_dim - d > 3) {
            double p = minOf(1.0, maxOf(0.0, x[d])) * (m_points - 1);
            int i = minOf(int(p), m_points - 2);
            double f = p - i;
            Vec3 a = evalWithTail(x, d + 1, base + std::size_t(i) * m_stride[std::size_t(d)], tail);
            if (f == 0)
                return a;
            Vec3 b = evalWithTail(x, d + 1, base + std::size_t(i + 1) * m_stride[std::size_t(d)], tail);
            return {{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])}};
        }
        const std::size_t at = base / m_stride[std::size_t(m_dim - 4)];
        if (tail.m_made[at] != tail.m_generation)
            makeTailNode(tail, at, base);
        return tail.m_values[at];
    }

    // Not inlined: its temporaries would give every evaluation (the CMYK one too) a large stack frame,
    // which the sanitizer build poisons and unpoisons on each call.
    [[gnu::noinline]] Vec3 eval(const double* x, int d, std::size_t base) const
    {
        if (m_dim - d > 3) {
            double p = minOf(1.0, maxOf(0.0, x[d])) * (m_points - 1);
            int i = minOf(int(p), m_points - 2);
            double f = p - i;
            Vec3 a = eval(x, d + 1, base + std::size_t(i) * m_stride[std::size_t(d)]);
            if (f == 0)
                return a;
            Vec3 b = eval(x, d + 1, base + std::size_t(i + 1) * m_stride[std::size_t(d)]);
            return {{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])}};
        }
        return tetrahedral(x + d, base);
    }

    // Tetrahedral over the last three channels (x holds them): walk from the cell's low corner along
    // the channels in the order of falling fractions (of equal ones, the earlier channel first). All in
    // scalars: this runs millions of times per profile.
    [[gnu::always_inline]] inline Vec3 tetrahedral(const double* x, std::size_t base) const
    {
        const Triple t = tetrahedralTriple(x[0], x[1], x[2], base);
        return {{t.v0, t.v1, t.v2}};
    }
    // Three values as named members: no subscript operator whose reference would keep them on the
    // stack in the sanitizer build.
    struct Triple {
        double v0, v1, v2;
    };
    // From (a0, a1, a2) toward b by t. The first by its values: a named triple handed to a function by
    // value is copied from its address, which keeps it on the stack in the sanitizer build.
    static Triple lerp(double a0, double a1, double a2, Triple b, double t)
    {
        return {a0 + t * (b.v0 - a0), a1 + t * (b.v1 - a1), a2 + t * (b.v2 - a2)};
    }
    // A six-channel grid's tail node at leading indices c, m, y; then along the second and third
    // leading channels from (c, m, i2) and (c, i1, i2).
    [[gnu::always_inline]] inline Triple tailNode(Tail& tail, int c, int m, int y) const
    {
        const std::size_t n = std::size_t(m_points);
        const std::size_t at = (std::size_t(c) * n + std::size_t(m)) * n + std::size_t(y);
        if (tail.m_made[at] != tail.m_generation)
            makeTailNode(tail, at, at * m_stride[2]);
        const Vec3& v = tail.m_values[at];
        return {v[0], v[1], v[2]};
    }
    // The tail's value at its node at, the grid's node base: the tetrahedral interpolation along the
    // tail's walk. Not inlined: its temporaries, taken once per node, would give every six-channel
    // evaluation a large stack frame in the sanitizer build.
    [[gnu::noinline]] void makeTailNode(Tail& tail, std::size_t at, std::size_t base) const
    {
        const Walk& w = tail.m_walk;
        const Triple t = along(w.at + base, w.s0, w.s1, w.s2, w.f0, w.f1, w.f2);
        tail.m_values[at] = {{t.v0, t.v1, t.v2}};
        tail.m_made[at] = tail.m_generation;
    }
    [[gnu::always_inline]] inline Triple alongY(Tail& tail, int c, int m, int i2, double f2) const
    {
        const Triple a = tailNode(tail, c, m, i2);
        if (f2 == 0)
            return {a.v0, a.v1, a.v2};
        return lerp(a.v0, a.v1, a.v2, tailNode(tail, c, m, i2 + 1), f2);
    }
    [[gnu::always_inline]] inline Triple alongM(Tail& tail, int c, int i1, int i2, double f1, double f2) const
    {
        const Triple a = alongY(tail, c, i1, i2, f2);
        if (f1 == 0)
            return {a.v0, a.v1, a.v2};
        return lerp(a.v0, a.v1, a.v2, alongY(tail, c, i1 + 1, i2, f2), f1);
    }
    [[gnu::always_inline]] inline Triple tetrahedralTriple(double x0, double x1, double x2, std::size_t base) const
    {
        const Walk w = walk(x0, x1, x2, base);
        return along(w.at, w.s0, w.s1, w.s2, w.f0, w.f1, w.f2);
    }
    [[gnu::always_inline]] inline Walk walk(double x0, double x1, double x2, std::size_t base) const
    {
        const std::size_t* stride = &m_stride[m_stride.size() - 3];
        double f0, f1, f2;
        std::size_t s0 = stride[0], s1 = stride[1], s2 = stride[2];
        std::size_t at = base;
        {
            const double last = double(m_points - 1);
            const double p0 = minOf(1.0, maxOf(0.0, x0)) * last;
            const double p1 = minOf(1.0, maxOf(0.0, x1)) * last;
            const double p2 = minOf(1.0, maxOf(0.0, x2)) * last;
            const int i0 = minOf(int(p0), m_points - 2), i1 = minOf(int(p1), m_points - 2),
                      i2 = minOf(int(p2), m_points - 2);
            f0 = p0 - i0;
            f1 = p1 - i1;
            f2 = p2 - i2;
            at += std::size_t(i0) * s0 + std::size_t(i1) * s1 + std::size_t(i2) * s2;
        }
        // Insertion of the second, then the third, keeping equal fractions in channel order.
        // Exchanged by hand: std::swap's references would keep them on the stack in the sanitizer build.
        double tf;
        std::size_t ts;
        if (f1 > f0) {
            tf = f0, f0 = f1, f1 = tf;
            ts = s0, s0 = s1, s1 = ts;
        }
        if (f2 > f1) {
            tf = f1, f1 = f2, f2 = tf;
            ts = s1, s1 = s2, s2 = ts;
            if (f1 > f0) {
                tf = f0, f0 = f1, f1 = tf;
                ts = s0, s0 = s1, s1 = ts;
            }
        }
        return {at, s0, s1, s2, f0, f1, f2};
    }
    // A leading channel's cell as eval finds it: the offset of its low slice and the fraction.
    struct Lead {
        std::size_t at;
        double f;
    };
    [[gnu::always_inline]] inline Lead lead(double x, int d) const
    {
        const double p = minOf(1.0, maxOf(0.0, x)) * (m_points - 1);
        const int i = minOf(int(p), m_points - 2);
        return {std::size_t(i) * m_stride[std::size_t(d)], p - i};
    }
    // The walk's interpolation (its low corner at, strides and fractions) along the last leading
    // channel (its cell's offset lAt and fraction lF); along the last two (cells l1, then l2).
    [[gnu::always_inline]] inline Triple alongLast(std::size_t at, std::size_t s0, std::size_t s1, std::size_t s2,
                                                   double f0, double f1, double f2, std::size_t lAt, double lF) const
    {
        const Triple a = along(at + lAt, s0, s1, s2, f0, f1, f2);
        if (lF == 0)
            return {a.v0, a.v1, a.v2};
        return lerp(a.v0, a.v1, a.v2, along(at + lAt + m_stride[m_stride.size() - 4], s0, s1, s2, f0, f1, f2), lF);
    }
    [[gnu::always_inline]] inline Triple alongMiddle(std::size_t at, std::size_t s0, std::size_t s1, std::size_t s2,
                                                     double f0, double f1, double f2, std::size_t l1At, double l1F,
                                                     std::size_t l2At, double l2F) const
    {
        const Triple a = alongLast(at + l1At, s0, s1, s2, f0, f1, f2, l2At, l2F);
        if (l1F == 0)
            return {a.v0, a.v1, a.v2};
        return lerp(a.v0, a.v1, a.v2, alongLast(at + l1At + m_stride[1], s0, s1, s2, f0, f1, f2, l2At, l2F), l1F);
    }
    // The walk's interpolation from the cell's low corner at. The walks, cells and triples go to these
    // helpers as their values: in the sanitizer build a named struct handed to a function, by reference
    // or by value (a copy from its address), keeps a poisoned stack slot, which gave every evaluation
    // (the CMYK one too) a frame of 2 KB.
    [[gnu::always_inline]] inline Triple along(std::size_t at, std::size_t s0, std::size_t s1, std::size_t s2,
                                               double f0, double f1, double f2) const
    {
        const double* v = m_values.data();
        const double* c0 = v + at * 3;
        const double* c1 = v + (at + s0) * 3;
        const double* c2 = v + (at + s0 + s1) * 3;
        const double* c3 = v + (at + s0 + s1 + s2) * 3;
        // In scalars, not an array indexed in loops, which the sanitizer build keeps on the stack.
        double o0 = c0[0], o1 = c0[1], o2 = c0[2];
        o0 += f0 * (c1[0] - c0[0]);
        o1 += f0 * (c1[1] - c0[1]);
        o2 += f0 * (c1[2] - c0[2]);
        o0 += f1 * (c2[0] - c1[0]);
        o1 += f1 * (c2[1] - c1[1]);
        o2 += f1 * (c2[2] - c1[2]);
        o0 += f2 * (c3[0] - c2[0]);
        o1 += f2 * (c3[1] - c2[1]);
        o2 += f2 * (c3[2] - c2[2]);
        return {o0, o1, o2};
    }

    int m_dim, m_points;
    std::vector<double> m_values;
    std::vector<std::size_t> m_stride;
};

} // namespace model
} // namespace printer
} // namespace corvex
