// The printer model's constrained inversion of its forward grid: damped least squares under the ink
// limit with black and the extra inks fixed or free, seeded from a k-d tree of device samples.
#pragma once

#include "ColorMath.h"
#include "PrinterDeviceGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace corvex {
namespace printer {
namespace model {

// Projects x (three values) onto the box 0..1 with a cap on their sum.
inline void project(double* x, double cap)
{
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        x[i] = minOf(1.0, maxOf(0.0, x[i]));
        sum += x[i];
    }
    if (sum <= cap)
        return;
    if (cap <= 0) {
        x[0] = x[1] = x[2] = 0;
        return;
    }
    // The same amount t taken from each, none below zero: the m largest less m t sum to the cap, with t
    // at or above the next largest (in scalars: this runs in every step of the inversion).
    double v0 = x[0], v1 = x[1], v2 = x[2], t;
    if (v1 > v0)
        t = v0, v0 = v1, v1 = t;
    if (v2 > v1) {
        t = v1, v1 = v2, v2 = t;
        if (v1 > v0)
            t = v0, v0 = v1, v1 = t;
    }
    t = v0 - cap;
    if (t < v1) {
        t = (v0 + v1 - cap) / 2;
        if (t < v2)
            t = (v0 + v1 + v2 - cap) / 3;
    }
    // A hair more, so that rounding leaves the sum at or under the cap.
    t += 1e-12;
    for (int i = 0; i < 3; ++i)
        x[i] = maxOf(0.0, x[i] - t);
}

// Projects x (N values) onto the box -reach..1 + reach with a cap on the sum of their positive
// parts: the entries of a table read through curves that clamp them to 0..1, whose interpolation
// then keeps the clamped inks under the cap (the positive part of a weighted mean is at most the
// mean of the positive parts).
template <int N>
void projectReaching(double* x, double cap, double reach)
{
    double sum = 0;
    for (int i = 0; i < N; ++i) {
        x[i] = minOf(1.0 + reach, maxOf(-reach, x[i]));
        sum += maxOf(0.0, x[i]);
    }
    if (sum <= cap)
        return;
    // The same amount t taken from each positive one, none below zero, by bisection on t.
    double lo = 0, hi = 1.0 + reach;
    for (int it = 0; it < 50; ++it) {
        const double t = 0.5 * (lo + hi);
        double s = 0;
        for (int i = 0; i < N; ++i)
            s += maxOf(0.0, x[i] - t);
        (s > cap ? lo : hi) = t;
    }
    for (int i = 0; i < N; ++i)
        if (x[i] > 0)
            x[i] = maxOf(0.0, x[i] - hi);
}

// The step of the damped normal equations (JtJ + mu diag) step = -Jtr, by Gauss-Jordan elimination
// with partial pivoting (of equally large pivots, the upper row); false when a pivot is below 1e-15.
// Written out in scalars for the sizes the inversion solves: in the sanitizer build, a matrix in a
// stack array indexed in loops checks every access, and this runs in every trial of every inversion.
// Only the columns still to be eliminated are swapped and updated: the others are never read again.
template <int N>
bool dampedStep(const double (&jtj)[N][N], const double (&jtr)[N], double mu, double* step)
{
    static_assert(N == 3 || N == 4, "three or four unknowns");
    // The matrix in m, the right-hand side in v; with three unknowns, row and column 3 stay unused.
    constexpr int k3 = N > 3 ? 3 : 0;
    double m00, m01, m02, m03 = 0, m10, m11, m12, m13 = 0, m20, m21, m22, m23 = 0, m30 = 0, m31 = 0, m32 = 0, m33 = 0;
    double v0, v1, v2, v3 = 0, t;
    m00 = jtj[0][0] + (mu * (jtj[0][0] + 1e-9) + 1e-12), m01 = jtj[0][1] + 0.0, m02 = jtj[0][2] + 0.0, v0 = -jtr[0];
    m10 = jtj[1][0] + 0.0, m11 = jtj[1][1] + (mu * (jtj[1][1] + 1e-9) + 1e-12), m12 = jtj[1][2] + 0.0, v1 = -jtr[1];
    m20 = jtj[2][0] + 0.0, m21 = jtj[2][1] + 0.0, m22 = jtj[2][2] + (mu * (jtj[2][2] + 1e-9) + 1e-12), v2 = -jtr[2];
    if constexpr (N > 3) {
        m03 = jtj[0][k3] + 0.0;
        m13 = jtj[1][k3] + 0.0;
        m23 = jtj[2][k3] + 0.0;
        m30 = jtj[k3][0] + 0.0, m31 = jtj[k3][1] + 0.0, m32 = jtj[k3][2] + 0.0, m33 = jtj[k3][k3] + (mu * (jtj[k3][k3] + 1e-9) + 1e-12), v3 = -jtr[k3];
    }
    // Column 0.
    {
        int pivot = 0;
        double largest = std::fabs(m00);
        if (std::fabs(m10) > largest) { pivot = 1; largest = std::fabs(m10); }
        if (std::fabs(m20) > largest) { pivot = 2; largest = std::fabs(m20); }
        if constexpr (N > 3)
            if (std::fabs(m30) > largest) { pivot = 3; largest = std::fabs(m30); }
        if (largest < 1e-15)
            return false;
        if (pivot == 1) { t = m00, m00 = m10, m10 = t; t = m01, m01 = m11, m11 = t; t = m02, m02 = m12, m12 = t; t = m03, m03 = m13, m13 = t; t = v0, v0 = v1, v1 = t; }
        if (pivot == 2) { t = m00, m00 = m20, m20 = t; t = m01, m01 = m21, m21 = t; t = m02, m02 = m22, m22 = t; t = m03, m03 = m23, m23 = t; t = v0, v0 = v2, v2 = t; }
        if constexpr (N > 3)
            if (pivot == 3) { t = m00, m00 = m30, m30 = t; t = m01, m01 = m31, m31 = t; t = m02, m02 = m32, m32 = t; t = m03, m03 = m33, m33 = t; t = v0, v0 = v3, v3 = t; }
    }
    { const double q = m10 / m00; m11 -= q * m01; m12 -= q * m02; m13 -= q * m03; v1 -= q * v0; }
    { const double q = m20 / m00; m21 -= q * m01; m22 -= q * m02; m23 -= q * m03; v2 -= q * v0; }
    if constexpr (N > 3)
        { const double q = m30 / m00; m31 -= q * m01; m32 -= q * m02; m33 -= q * m03; v3 -= q * v0; }
    // Column 1.
    {
        int pivot = 1;
        double largest = std::fabs(m11);
        if (std::fabs(m21) > largest) { pivot = 2; largest = std::fabs(m21); }
        if constexpr (N > 3)
            if (std::fabs(m31) > largest) { pivot = 3; largest = std::fabs(m31); }
        if (largest < 1e-15)
            return false;
        if (pivot == 2) { t = m11, m11 = m21, m21 = t; t = m12, m12 = m22, m22 = t; t = m13, m13 = m23, m23 = t; t = v1, v1 = v2, v2 = t; }
        if constexpr (N > 3)
            if (pivot == 3) { t = m11, m11 = m31, m31 = t; t = m12, m12 = m32, m32 = t; t = m13, m13 = m33, m33 = t; t = v1, v1 = v3, v3 = t; }
    }
    { const double q = m01 / m11; m02 -= q * m12; m03 -= q * m13; v0 -= q * v1; }
    { const double q = m21 / m11; m22 -= q * m12; m23 -= q * m13; v2 -= q * v1; }
    if constexpr (N > 3)
        { const double q = m31 / m11; m32 -= q * m12; m33 -= q * m13; v3 -= q * v1; }
    // Column 2.
    {
        [[maybe_unused]] int pivot = 2;
        double largest = std::fabs(m22);
        if constexpr (N > 3)
            if (std::fabs(m32) > largest) { pivot = 3; largest = std::fabs(m32); }
        if (largest < 1e-15)
            return false;
        if constexpr (N > 3)
            if (pivot == 3) { t = m22, m22 = m32, m32 = t; t = m23, m23 = m33, m33 = t; t = v2, v2 = v3, v3 = t; }
    }
    { const double q = m02 / m22; m03 -= q * m23; v0 -= q * v2; }
    { const double q = m12 / m22; m13 -= q * m23; v1 -= q * v2; }
    if constexpr (N > 3)
        { const double q = m32 / m22; m33 -= q * m23; v3 -= q * v2; }
    // Column 3.
    if constexpr (N > 3) {
        if (std::fabs(m33) < 1e-15)
            return false;
        { const double q = m03 / m33; v0 -= q * v3; }
        { const double q = m13 / m33; v1 -= q * v3; }
        { const double q = m23 / m33; v2 -= q * v3; }
    }
    step[0] = v0 / m00, step[1] = v1 / m11, step[2] = v2 / m22;
    if constexpr (N > 3)
        step[k3] = v3 / m33;
    return true;
}


// Jt J and Jt r of an N by N Jacobian, written out as dampedStep is and for the same reason. Each sum
// runs from zero over the rows in order, as a loop adds them; with three unknowns row 3 adds +0,
// which leaves such a sum as it is, to the bit.
template <int N>
void normalEquations(const double (&jac)[N][N], const double* r, double (&jtj)[N][N], double (&jtr)[N])
{
    static_assert(N == 3 || N == 4, "three or four unknowns");
    constexpr int k3 = N > 3 ? 3 : 0;
    const double j00 = jac[0][0], j01 = jac[0][1], j02 = jac[0][2], j03 = N > 3 ? jac[0][k3] : 0.0;
    const double j10 = jac[1][0], j11 = jac[1][1], j12 = jac[1][2], j13 = N > 3 ? jac[1][k3] : 0.0;
    const double j20 = jac[2][0], j21 = jac[2][1], j22 = jac[2][2], j23 = N > 3 ? jac[2][k3] : 0.0;
    const double j30 = N > 3 ? jac[k3][0] : 0.0, j31 = N > 3 ? jac[k3][1] : 0.0, j32 = N > 3 ? jac[k3][2] : 0.0;
    const double j33 = N > 3 ? jac[k3][k3] : 0.0;
    const double r0 = r[0], r1 = r[1], r2 = r[2], r3 = N > 3 ? r[k3] : 0.0;
    jtr[0] = 0.0 + j00 * r0 + j10 * r1 + j20 * r2 + j30 * r3;
    jtr[1] = 0.0 + j01 * r0 + j11 * r1 + j21 * r2 + j31 * r3;
    jtr[2] = 0.0 + j02 * r0 + j12 * r1 + j22 * r2 + j32 * r3;
    jtj[0][0] = 0.0 + j00 * j00 + j10 * j10 + j20 * j20 + j30 * j30;
    jtj[0][1] = 0.0 + j00 * j01 + j10 * j11 + j20 * j21 + j30 * j31;
    jtj[0][2] = 0.0 + j00 * j02 + j10 * j12 + j20 * j22 + j30 * j32;
    jtj[1][1] = 0.0 + j01 * j01 + j11 * j11 + j21 * j21 + j31 * j31;
    jtj[1][2] = 0.0 + j01 * j02 + j11 * j12 + j21 * j22 + j31 * j32;
    jtj[2][2] = 0.0 + j02 * j02 + j12 * j12 + j22 * j22 + j32 * j32;
    jtj[1][0] = jtj[0][1], jtj[2][0] = jtj[0][2], jtj[2][1] = jtj[1][2];
    if constexpr (N > 3) {
        jtr[k3] = 0.0 + j03 * r0 + j13 * r1 + j23 * r2 + j33 * r3;
        jtj[0][k3] = 0.0 + j00 * j03 + j10 * j13 + j20 * j23 + j30 * j33;
        jtj[1][k3] = 0.0 + j01 * j03 + j11 * j13 + j21 * j23 + j31 * j33;
        jtj[2][k3] = 0.0 + j02 * j03 + j12 * j13 + j22 * j23 + j32 * j33;
        jtj[k3][k3] = 0.0 + j03 * j03 + j13 * j13 + j23 * j23 + j33 * j33;
        jtj[k3][0] = jtj[0][k3];
        jtj[k3][1] = jtj[1][k3];
        jtj[k3][2] = jtj[2][k3];
    }
}


// The trial of leastSquares with the unknowns that constrain held in place left out: their columns of
// the Jacobian dropped, the damped step of the others solved again, then constrained. y: the trial of
// the full step (x + step, constrained), replaced when an unknown was held.
template <int N, class Constrain>
void holdBoundUnknowns(const double* x, const double (&jac)[N][N], const double* r, double mu, const double* step,
                       double* y, const Constrain& constrain)
{
    bool held[N], any = false;
    for (int a = 0; a < N; ++a) {
        held[a] = step[a] != 0 && std::fabs(y[a] - x[a]) < 1e-12;
        any = any || held[a];
    }
    if (!any)
        return;
    double reduced[N][N], jtj[N][N], jtr[N], free[N];
    for (int k = 0; k < N; ++k)
        for (int c = 0; c < N; ++c)
            reduced[k][c] = held[c] ? 0.0 : jac[k][c];
    normalEquations<N>(reduced, r, jtj, jtr);
    if (!dampedStep<N>(jtj, jtr, mu, free))
        return;
    for (int a = 0; a < N; ++a)
        y[a] = x[a] + (held[a] ? 0.0 : free[a]);
    constrain(y);
}

// Inverts the forward grid with the channels after the third fixed (black, extra inks): the CMY (or
// RGB) whose Lab is closest to the target under the box and the cap on their sum.
// Damped least squares over n unknowns (at most 4) with n residuals: x moves while the sum of squared
// residuals falls, each trial drawn back by constrain. The Jacobian by differences, stepping inward at
// the upper edge of the box. Stops once the sum is at most enough. Gives the final sum.
// holdAtBounds: an unknown that constrain keeps where it is (the step pushes it past its bound) leaves
// the trial, and the others take the step of the system without it; otherwise their step is the one
// that counted on it moving, and a search along a bound creeps toward the closest point in many small
// steps.
template <int N, class Residuals, class Constrain>
double leastSquares(double* x, const Residuals& residuals, const Constrain& constrain, double enough = 1e-10,
                    bool holdAtBounds = false)
{
    auto sum = [](const double* r) {
        double e = 0;
        for (int k = 0; k < N; ++k)
            e += r[k] * r[k];
        return e;
    };
    double r[N];
    residuals(x, r);
    double e = sum(r);
    double mu = 1e-3;
    for (int it = 0; it < 40 && e > enough; ++it) {
        double jac[N][N];
        for (int c = 0; c < N; ++c) {
            // Element by element, here and below: the sanitizer build turns a copy of these few values
            // into a call of its checked memcpy.
            double y[N], g[N];
            for (int a = 0; a < N; ++a)
                y[a] = x[a];
            const double h = y[c] > 0.5 ? -1e-4 : 1e-4;
            y[c] += h;
            residuals(y, g);
            for (int k = 0; k < N; ++k)
                jac[k][c] = (g[k] - r[k]) / h;
        }
        double jtj[N][N], jtr[N];
        normalEquations<N>(jac, r, jtj, jtr);
        bool improved = false;
        for (int tries = 0; tries < 8 && !improved; ++tries) {
            double step[N];
            if (!dampedStep<N>(jtj, jtr, mu, step)) {
                mu *= 10;
                continue;
            }
            double y[N], g[N];
            for (int a = 0; a < N; ++a)
                y[a] = x[a] + step[a];
            constrain(y);
            if (holdAtBounds)
                holdBoundUnknowns<N>(x, jac, r, mu, step, y, constrain);
            residuals(y, g);
            const double ge = sum(g);
            if (ge < e) {
                double moved = 0;
                for (int a = 0; a < N; ++a)
                    moved += std::fabs(y[a] - x[a]);
                for (int a = 0; a < N; ++a) {
                    x[a] = y[a];
                    r[a] = g[a];
                }
                // Done when the point stops moving or the sum stops falling (a colour out of reach).
                const bool stalled = e - ge < 1e-4 * e;
                e = ge;
                mu = maxOf(1e-6, mu / 4);
                improved = true;
                if (moved < 1e-7 || stalled)
                    it = 1000;
            } else {
                mu *= 6;
            }
        }
        if (!improved)
            break;
    }
    return e;
}

// Orders order[begin, end) about its middle by key (as std::nth_element does) and gives the middle:
// the split of the trees below.
template <class Key>
std::uint32_t splitAtMedian(std::vector<std::uint32_t>& order, std::uint32_t begin, std::uint32_t end, const Key& key)
{
    const std::uint32_t mid = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end,
                     [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    return mid;
}

// The seeds of one black level in a k-d tree over Lab: the seeds nearest a colour are found by visiting
// only the cells whose bounding box could hold one as near as the nearest found so far. The box, not
// only the splitting plane, bounds the distance: a colour far outside the seeds' range (most of a B2A
// grid) would otherwise visit nearly every cell.
class SeedTree
{
public:
    SeedTree() = default;
    explicit SeedTree(const std::vector<Vec3>& labs) : m_labs(labs)
    {
        m_order.resize(labs.size());
        for (std::size_t i = 0; i < labs.size(); ++i)
            m_order[i] = std::uint32_t(i);
        if (!labs.empty())
            split(0, std::uint32_t(labs.size()));
    }

    // Calls consider(index) for every seed whose squared Lab distance to target is at most bestError,
    // as consider lowers bestError (and for some farther ones).
    template <class Consider>
    void search(const Vec3& target, const double& bestError, const Consider& consider) const
    {
        if (m_nodes.empty())
            return;
        const double t0 = target[0], t1 = target[1], t2 = target[2];
        // Room for one pending cell a level (far more than the levels of these trees: at most a few
        // thousand seeds in cells of eight); a deeper one is searched at once below. Small, as the
        // frame of this search (once per inversion) is one the sanitizer build takes from its fake
        // stack on each call.
        constexpr int kDepth = 16;
        std::uint32_t pending[kDepth];
        double bound[kDepth];
        int top = 0;
        pending[top] = 0;
        bound[top++] = m_nodes[0].distance(t0, t1, t2);
        while (top > 0) {
            --top;
            if (bound[top] > bestError)
                continue;
            const Node* node = &m_nodes[pending[top]];
            while (node->axis >= 0) {
                const Node* low = &m_nodes[node->low];
                const Node* high = &m_nodes[node->high];
                const double dl = low->distance(t0, t1, t2), dh = high->distance(t0, t1, t2);
                const bool lowFirst = dl <= dh;
                const Node* nearer = lowFirst ? low : high;
                const double dn = lowFirst ? dl : dh, df = lowFirst ? dh : dl;
                if (df <= bestError) {
                    if (top < kDepth) {
                        pending[top] = lowFirst ? node->high : node->low;
                        bound[top++] = df;
                    } else {
                        // Deeper than any tree of these sizes: the farther side is searched at once.
                        search(t0, t1, t2, bestError, consider, lowFirst ? node->high : node->low);
                    }
                }
                if (dn > bestError) {
                    node = nullptr;
                    break;
                }
                node = nearer;
            }
            if (!node)
                continue;
            for (std::uint32_t at = node->begin; at < node->end; ++at)
                consider(std::size_t(m_order[at]));
        }
    }

private:
    struct Node {
        int axis;                  // -1 for a leaf
        std::uint32_t low, high;   // children (inner nodes)
        std::uint32_t begin, end;  // seeds in m_order (leaves)
        double lo0, lo1, lo2, hi0, hi1, hi2; // the box of the node's seeds

        // The squared distance from a colour to the box, in the operations of a seed's distance: no
        // seed inside gives less, to the bit.
        double distance(double t0, double t1, double t2) const
        {
            const double d0 = t0 < lo0 ? lo0 - t0 : t0 > hi0 ? t0 - hi0 : 0.0;
            const double d1 = t1 < lo1 ? lo1 - t1 : t1 > hi1 ? t1 - hi1 : 0.0;
            const double d2 = t2 < lo2 ? lo2 - t2 : t2 > hi2 ? t2 - hi2 : 0.0;
            return d0 * d0 + d1 * d1 + d2 * d2;
        }
    };
    static constexpr std::uint32_t kLeaf = 8;

    template <class Consider>
    void search(double t0, double t1, double t2, const double& bestError, const Consider& consider,
                std::uint32_t from) const
    {
        const Node& node = m_nodes[from];
        if (node.distance(t0, t1, t2) > bestError)
            return;
        if (node.axis < 0) {
            for (std::uint32_t at = node.begin; at < node.end; ++at)
                consider(std::size_t(m_order[at]));
            return;
        }
        search(t0, t1, t2, bestError, consider, node.low);
        search(t0, t1, t2, bestError, consider, node.high);
    }

    // Splits m_order[begin, end) at the median of its widest axis; gives the node's index.
    std::uint32_t split(std::uint32_t begin, std::uint32_t end)
    {
        const std::uint32_t index = std::uint32_t(m_nodes.size());
        Vec3 lo{{1e300, 1e300, 1e300}}, hi{{-1e300, -1e300, -1e300}};
        for (std::uint32_t at = begin; at < end; ++at)
            for (std::size_t c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], m_labs[m_order[at]][c]);
                hi[c] = std::max(hi[c], m_labs[m_order[at]][c]);
            }
        m_nodes.push_back(Node{-1, 0, 0, begin, end, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]});
        if (end - begin <= kLeaf)
            return index;
        std::size_t axis = 0;
        for (std::size_t c = 1; c < 3; ++c)
            if (hi[c] - lo[c] > hi[axis] - lo[axis])
                axis = c;
        const std::uint32_t mid = splitAtMedian(m_order, begin, end, [&](std::uint32_t i) { return m_labs[i][axis]; });
        const std::uint32_t low = split(begin, mid), high = split(mid, end);
        m_nodes[index].axis = int(axis);
        m_nodes[index].low = low;
        m_nodes[index].high = high;
        return index;
    }

    std::vector<Vec3> m_labs;
    std::vector<std::uint32_t> m_order;
    std::vector<Node> m_nodes;
};

// The Lab boxes of a forward grid's cells that hold device values under an ink limit, in a tree of
// boxes: whether a colour comes within a distance of any. The grid interpolates within a cell (along
// the leading channels, then tetrahedrally), so every colour it gives for device values in the cell
// lies in the box of the cell's nodes; device values under the limit lie in a cell whose low corner
// is under it. A colour farther than some distance from every such box is that far from every
// colour the inversion can print under the limit, whatever its search finds: the gamut shell's
// search needs no inversion to refuse it.
class CellBounds
{
public:
    CellBounds(const DeviceGrid& grid, double inkLimit)
    {
        const int dim = grid.dim(), points = grid.points();
        const std::size_t nodes = grid.nodes();
        // Each node's box grows over the cell whose low corner it is, one channel at a time: after
        // channel d it spans the node and the next along d of every box before.
        std::vector<double> lo(grid.values()), hi(grid.values());
        std::vector<std::size_t> stride(std::size_t(dim), 1);
        for (int d = dim - 2; d >= 0; --d)
            stride[std::size_t(d)] = stride[std::size_t(d + 1)] * std::size_t(points);
        for (int d = 0; d < dim; ++d) {
            const std::size_t s = stride[std::size_t(d)];
            for (std::size_t i = 0; i < nodes; ++i) {
                if ((i / s) % std::size_t(points) + 1 >= std::size_t(points))
                    continue;
                for (std::size_t c = 0; c < 3; ++c) {
                    lo[i * 3 + c] = minOf(lo[i * 3 + c], lo[(i + s) * 3 + c]);
                    hi[i * 3 + c] = maxOf(hi[i * 3 + c], hi[(i + s) * 3 + c]);
                }
            }
        }
        std::vector<double> x(static_cast<std::size_t>(dim));
        for (std::size_t i = 0; i < nodes; ++i) {
            grid.coordinates(i, x.data());
            double sum = 0;
            bool cell = true;
            for (int d = 0; d < dim; ++d) {
                sum += x[std::size_t(d)];
                cell = cell && (i / stride[std::size_t(d)]) % std::size_t(points) + 1 < std::size_t(points);
            }
            if (cell && sum <= inkLimit + 1e-9)
                m_boxes.push_back(
                    Box{lo[i * 3], lo[i * 3 + 1], lo[i * 3 + 2], hi[i * 3], hi[i * 3 + 1], hi[i * 3 + 2]});
        }
        m_order.resize(m_boxes.size());
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            m_order[i] = std::uint32_t(i);
        if (!m_boxes.empty())
            split(0, std::uint32_t(m_boxes.size()));
    }

    // Whether some box lies within the squared distance reach2 of the colour (true where unsure).
    bool comesWithin(const Vec3& target, double reach2) const
    {
        if (m_nodes.empty())
            return true;
        const double t0 = target[0], t1 = target[1], t2 = target[2];
        constexpr int kDepth = 64;
        std::uint32_t pending[kDepth];
        int top = 0;
        if (m_nodes[0].box.distance(t0, t1, t2) > reach2)
            return false;
        pending[top++] = 0;
        while (top > 0) {
            const Node& node = m_nodes[pending[--top]];
            if (node.low == kLeaf) {
                for (std::uint32_t at = node.begin; at < node.end; ++at)
                    if (m_boxes[m_order[at]].distance(t0, t1, t2) <= reach2)
                        return true;
                continue;
            }
            const double dl = m_nodes[node.low].box.distance(t0, t1, t2);
            const double dh = m_nodes[node.high].box.distance(t0, t1, t2);
            if (top + 2 > kDepth)
                return true;
            // The nearer is read first: a colour inside the gamut finds its cell at once.
            const bool lowFirst = dl <= dh;
            const double dn = lowFirst ? dl : dh, df = lowFirst ? dh : dl;
            if (df <= reach2)
                pending[top++] = lowFirst ? node.high : node.low;
            if (dn <= reach2)
                pending[top++] = lowFirst ? node.low : node.high;
        }
        return false;
    }

private:
    struct Box {
        double lo0, lo1, lo2, hi0, hi1, hi2;
        double distance(double t0, double t1, double t2) const
        {
            const double d0 = t0 < lo0 ? lo0 - t0 : t0 > hi0 ? t0 - hi0 : 0.0;
            const double d1 = t1 < lo1 ? lo1 - t1 : t1 > hi1 ? t1 - hi1 : 0.0;
            const double d2 = t2 < lo2 ? lo2 - t2 : t2 > hi2 ? t2 - hi2 : 0.0;
            return d0 * d0 + d1 * d1 + d2 * d2;
        }
    };
    struct Node {
        Box box;                   // of every box below
        std::uint32_t low, high;   // children; low is kLeaf for a leaf
        std::uint32_t begin, end;  // boxes in m_order (leaves)
    };
    static constexpr std::uint32_t kLeaf = 0xffffffffu;
    static constexpr std::uint32_t kLeafBoxes = 8;

    // Splits m_order[begin, end) at the median of its boxes' centres along their widest axis.
    std::uint32_t split(std::uint32_t begin, std::uint32_t end)
    {
        const std::uint32_t index = std::uint32_t(m_nodes.size());
        Box all{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
        for (std::uint32_t at = begin; at < end; ++at) {
            const Box& b = m_boxes[m_order[at]];
            all = Box{minOf(all.lo0, b.lo0), minOf(all.lo1, b.lo1), minOf(all.lo2, b.lo2),
                      maxOf(all.hi0, b.hi0), maxOf(all.hi1, b.hi1), maxOf(all.hi2, b.hi2)};
        }
        m_nodes.push_back(Node{all, kLeaf, kLeaf, begin, end});
        if (end - begin <= kLeafBoxes)
            return index;
        const double w0 = all.hi0 - all.lo0, w1 = all.hi1 - all.lo1, w2 = all.hi2 - all.lo2;
        const int axis = w0 >= w1 && w0 >= w2 ? 0 : w1 >= w2 ? 1 : 2;
        auto centre = [&](std::uint32_t i) {
            const Box& b = m_boxes[i];
            return axis == 0 ? b.lo0 + b.hi0 : axis == 1 ? b.lo1 + b.hi1 : b.lo2 + b.hi2;
        };
        const std::uint32_t mid = splitAtMedian(m_order, begin, end, centre);
        const std::uint32_t low = split(begin, mid), high = split(mid, end);
        m_nodes[index].low = low;
        m_nodes[index].high = high;
        return index;
    }

    std::vector<Box> m_boxes;
    std::vector<std::uint32_t> m_order;
    std::vector<Node> m_nodes;
};

// The squared distance beyond which the gamut shell's search takes a colour as out of reach of every
// cell: its limit of 1, with room for the rounding of the grid's interpolation (far below 1e-9).
constexpr double kShellReachBound = 1.0 + 1e-6;

struct Inverter {
    const DeviceGrid& grid;
    int dim;
    // Seeds: per black level (extra inks at 0), device samples and their Lab.
    static constexpr int kBlackLevels = 11;
    static constexpr int kSeedPoints = 9;
    std::vector<std::vector<double>> seedDevice;
    std::vector<std::vector<Vec3>> seedLab;
    // Per level the seeds in a tree over Lab, for the nearest seed of a colour.
    std::vector<SeedTree> seedTree;
    // The seeds of every level in one tree (inks only), for a search over all levels at once: one
    // descent finds the nearest where a search a level prunes little in each of eleven trees. Seed g
    // of it is seed g - seedStart[seedLevel[g]] of level seedLevel[g].
    SeedTree everyLevel;
    std::vector<std::uint8_t> seedLevel;
    std::vector<std::size_t> seedStart;
    // Whether the searches of inks under a limit (black fixed or free) hold an unknown at its bound out
    // of a step (leastSquares); off only to time them beside the ones that did not. RGB keeps the
    // plain step: its search has no second stage to take over where the held one stops early.
    bool holdAtBounds = true;

    Inverter(const DeviceGrid& g, double inkLimit) : grid(g), dim(g.dim())
    {
        const bool inks = dim > 3;
        int levels = inks ? kBlackLevels : 1;
        seedDevice.resize(std::size_t(levels));
        seedLab.resize(std::size_t(levels));
        std::vector<double> x(std::size_t(dim), 0.0);
        for (int lv = 0; lv < levels; ++lv) {
            double k = inks ? double(lv) / (levels - 1) : 0;
            for (int i = 0; i < kSeedPoints; ++i)
                for (int j = 0; j < kSeedPoints; ++j)
                    for (int m = 0; m < kSeedPoints; ++m) {
                        x[0] = double(i) / (kSeedPoints - 1);
                        x[1] = double(j) / (kSeedPoints - 1);
                        x[2] = double(m) / (kSeedPoints - 1);
                        if (inks) {
                            x[3] = k;
                            if (x[0] + x[1] + x[2] + k > inkLimit + 1e-9)
                                continue;
                        }
                        seedDevice[std::size_t(lv)].insert(seedDevice[std::size_t(lv)].end(), x.begin(), x.begin() + 3);
                        seedLab[std::size_t(lv)].push_back(grid(x.data()));
                    }
        }
        for (const std::vector<Vec3>& labs : seedLab)
            seedTree.emplace_back(labs);
        if (inks) {
            std::vector<Vec3> all;
            for (int lv = 0; lv < levels; ++lv) {
                seedStart.push_back(all.size());
                all.insert(all.end(), seedLab[std::size_t(lv)].begin(), seedLab[std::size_t(lv)].end());
                seedLevel.insert(seedLevel.end(), seedLab[std::size_t(lv)].size(), std::uint8_t(lv));
            }
            everyLevel = SeedTree(all);
        }
    }

    // The seed of a level nearest the target in Lab, when nearer than the best so far (or as near and
    // earlier in level, then index: the first of equally near seeds wins, as a plain scan gives it).
    void nearestSeed(std::size_t level, const Vec3& target, double& bestError, std::size_t& bestLevel,
                     std::size_t& best) const
    {
        const std::vector<Vec3>& labs = seedLab[level];
        seedTree[level].search(target, bestError, [&](std::size_t i) {
            const double e = error(labs[i], target);
            if (e < bestError || (e == bestError && (level < bestLevel || (level == bestLevel && i < best)))) {
                bestError = e;
                bestLevel = level;
                best = i;
            }
        });
    }

    Vec3 forward(const double* free, const double* fixed) const
    {
        if (dim == 3)
            return grid.three(free[0], free[1], free[2]);
        if (dim == 4)
            return grid.cmyk(free[0], free[1], free[2], fixed[0]);
        if (dim == 5)
            return grid.five(free[0], free[1], free[2], fixed[0], fixed[1]);
        if (dim == 6)
            return grid.six(free[0], free[1], free[2], fixed[0], fixed[1], fixed[2]);
        return forwardOther(free, fixed);
    }
    // Not inlined: its array would give the CMYK evaluation a stack frame in the sanitizer build.
    [[gnu::noinline]] Vec3 forwardOther(const double* free, const double* fixed) const
    {
        double x[8];
        x[0] = free[0];
        x[1] = free[1];
        x[2] = free[2];
        for (int d = 3; d < dim; ++d)
            x[d] = fixed[d - 3];
        return grid(x);
    }
    // forward with one set of fixed inks for any free values, to the bit; with six channels or more
    // the fixed inks hold the grid's last three channels, whose part is then worked out once.
    class FixedForward
    {
    public:
        FixedForward(const Inverter& inverter, const double* fixed) : m_inverter(inverter), m_fixed(fixed)
        {
            if (inverter.dim >= 6)
                m_tail.emplace(inverter.grid, fixed + (inverter.dim - 6));
        }
        Vec3 operator()(const double* free) const
        {
            if (!m_tail)
                return m_inverter.forward(free, m_fixed);
            return withTail(free);
        }

    private:
        // Not inlined: its array would give each search that inlines this a stack slot for it.
        [[gnu::noinline]] Vec3 withTail(const double* free) const
        {
            double x[8];
            x[0] = free[0];
            x[1] = free[1];
            x[2] = free[2];
            for (int d = 3; d < m_inverter.dim; ++d)
                x[d] = m_fixed[d - 3];
            return m_inverter.grid(x, *m_tail);
        }

        const Inverter& m_inverter;
        const double* m_fixed;
        // In place (a solve allocates nothing for it); the walk fills its node table as it goes.
        mutable std::optional<DeviceGrid::Tail> m_tail;
    };

    static double error(const Vec3& a, const Vec3& b)
    {
        double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
        return d0 * d0 + d1 * d1 + d2 * d2;
    }

    // Returns the squared Lab error; out receives the free channels. fixed holds dim - 3 values. The
    // search ends once the error is at most enough.
    double solve(const Vec3& target, const double* fixed, double cap, double* out, double enough = 1e-10) const
    {
        const bool inks = dim > 3;
        const std::size_t level = inks ? std::size_t(std::lround(fixed[0] * (kBlackLevels - 1))) : 0;
        bool extras = false;
        for (int d = 4; d < dim; ++d)
            extras = extras || fixed[d - 3] > 0;
        const std::vector<double>& devices = seedDevice[level];
        const std::vector<Vec3>& labs = seedLab[level];
        std::size_t best = 0, bestLevel = level;
        double bestError = 1e300;
        const FixedForward printed(*this, fixed);
        if (extras) {
            // With extra inks on, the seeds are looked at with them (every other seed suffices).
            for (std::size_t i = 0; i < labs.size(); i += 2) {
                const double e = error(printed(&devices[i * 3]), target);
                if (e < bestError) {
                    bestError = e;
                    best = i;
                }
            }
        } else {
            nearestSeed(level, target, bestError, bestLevel, best);
        }
        double x[3] = {devices[best * 3], devices[best * 3 + 1], devices[best * 3 + 2]};
        return solveFrom(target, printed, cap, x, out, enough);
    }

    // The same from a given start (three values).
    double solveFrom(const Vec3& target, const double* fixed, double cap, const double* start, double* out,
                     double enough = 1e-10) const
    {
        return solveFrom(target, FixedForward(*this, fixed), cap, start, out, enough);
    }
    double solveFrom(const Vec3& target, const FixedForward& printed, double cap, const double* start, double* out,
                     double enough) const
    {
        double x[3] = {start[0], start[1], start[2]};
        project(x, cap);
        const double e = leastSquares<3>(
            x,
            [&](const double* y, double* r) {
                const Vec3 f = printed(y);
                for (int k = 0; k < 3; ++k)
                    r[k] = f[std::size_t(k)] - target[std::size_t(k)];
            },
            [&](double* y) { project(y, cap); }, enough, holdAtBounds && dim > 3);
        std::copy(x, x + 3, out);
        return e;
    }

    // Black and the first three channels together (the other fixed inks kept), black between low and
    // high and the four under rest: the closest printable colour to the target, by CIEDE2000 when
    // byDeltaE2000, else by Lab distance, with a slight pull of black toward preferred so that of
    // equally close solutions the one nearest the black curve wins. x (four values, black last) is the
    // start and receives the result; gives the squared CIEDE2000 (or Lab) distance. The search ends once
    // its sum (the distance and the pull) is at most enough. The ink limit and black's range often hold
    // the closest colour on a bound: the search steps with the unknowns held there left out.
    double solveWithBlack(const Vec3& target, const double* fixed, double rest, double low, double high,
                          double preferred, bool byDeltaE2000, double* x, double enough = 1e-10) const
    {
        constexpr double kPull = 1e-3; // a tenth of full black away weighs as 0.003 units of colour
        double inks[5];
        std::copy(fixed, fixed + (dim - 3), inks);
        auto constrain = [&](double* y) {
            y[3] = minOf(high, maxOf(low, y[3]));
            project(y, rest - y[3]);
        };
        constrain(x);
        // The target's own chroma, the same in every difference taken from it.
        const double targetChroma = byDeltaE2000 ? std::hypot(target[1], target[2]) : 0.0;
        leastSquares<4>(
            x,
            [&](const double* y, double* r) {
                inks[0] = y[3];
                const Vec3 f = forward(y, inks);
                if (byDeltaE2000) {
                    deltaE2000Terms(f, target, targetChroma, r);
                } else {
                    for (int k = 0; k < 3; ++k)
                        r[k] = f[std::size_t(k)] - target[std::size_t(k)];
                }
                r[3] = std::sqrt(kPull) * (y[3] - preferred);
            },
            constrain, enough, holdAtBounds);
        inks[0] = x[3];
        const Vec3 f = forward(x, inks);
        if (!byDeltaE2000)
            return error(f, target);
        double r[3];
        deltaE2000Terms(f, target, targetChroma, r);
        return r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
    }

    // The best seed over the black levels from low to high: x receives its four values (unchanged when
    // no level lies in the range).
    // With every level in the range, the one tree over all of them gives the same seed: the nearest,
    // of equally near ones the first by level, then index, whichever cells are read first.
    void seedWithBlack(const Vec3& target, double low, double high, double* x) const
    {
        double bestError = 1e300;
        std::size_t bestLevel = 0, best = 0;
        bool everyLevelInRange = !seedLevel.empty();
        for (int lv = 0; lv < kBlackLevels; ++lv) {
            const double k = double(lv) / (kBlackLevels - 1);
            everyLevelInRange = everyLevelInRange && !(k < low - 0.05 || k > high + 0.05);
        }
        if (everyLevelInRange) {
            everyLevel.search(target, bestError, [&](std::size_t g) {
                const std::size_t level = seedLevel[g], i = g - seedStart[level];
                const double e = error(seedLab[level][i], target);
                if (e < bestError || (e == bestError && (level < bestLevel || (level == bestLevel && i < best)))) {
                    bestError = e;
                    bestLevel = level;
                    best = i;
                }
            });
        } else {
            for (int lv = 0; lv < kBlackLevels; ++lv) {
                const double k = double(lv) / (kBlackLevels - 1);
                if (k < low - 0.05 || k > high + 0.05)
                    continue;
                nearestSeed(std::size_t(lv), target, bestError, bestLevel, best);
            }
        }
        if (bestError < 1e300) {
            const double* device = &seedDevice[bestLevel][best * 3];
            std::copy(device, device + 3, x);
            x[3] = double(bestLevel) / (kBlackLevels - 1);
        }
    }

    // CIEDE2000 of a colour against a reference as three terms whose squares sum to its square: the
    // lightness term, then the chroma and hue terms with the rotation term shared between them.
    // referenceChroma: std::hypot(reference[1], reference[2]).
    static void deltaE2000Terms(const Vec3& lab, const Vec3& reference, double referenceChroma, double* r)
    {
        constexpr double kDeg = kPi / 180.0;
        const double c1 = referenceChroma, c2 = std::hypot(lab[1], lab[2]);
        const double cMean7 = std::pow(0.5 * (c1 + c2), 7.0);
        const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + 6103515625.0)));
        const double a1 = (1 + g) * reference[1], a2 = (1 + g) * lab[1];
        const double cp1 = std::hypot(a1, reference[2]), cp2 = std::hypot(a2, lab[2]);
        double h1 = cp1 > 0 ? std::atan2(reference[2], a1) : 0.0, h2 = cp2 > 0 ? std::atan2(lab[2], a2) : 0.0;
        if (h1 < 0)
            h1 += 2 * kPi;
        if (h2 < 0)
            h2 += 2 * kPi;
        double dh = h2 - h1;
        if (dh > kPi)
            dh -= 2 * kPi;
        else if (dh < -kPi)
            dh += 2 * kPi;
        const double dL = lab[0] - reference[0], dC = cp2 - cp1;
        const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(dh / 2);
        const double lMean = 0.5 * (lab[0] + reference[0]), cpMean = 0.5 * (cp1 + cp2);
        double hMean = h1 + h2;
        if (cp1 * cp2 > 0 && std::fabs(h1 - h2) > kPi)
            hMean += hMean < 2 * kPi ? 2 * kPi : -2 * kPi;
        hMean *= 0.5;
        const double t = 1 - 0.17 * std::cos(hMean - 30 * kDeg) + 0.24 * std::cos(2 * hMean) +
                         0.32 * std::cos(3 * hMean + 6 * kDeg) - 0.20 * std::cos(4 * hMean - 63 * kDeg);
        const double dTheta = 30 * kDeg * std::exp(-std::pow((hMean / kDeg - 275.0) / 25.0, 2.0));
        const double cpMean7 = std::pow(cpMean, 7.0);
        const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + 6103515625.0));
        const double l50 = (lMean - 50) * (lMean - 50);
        const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50), sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
        const double rt = -std::sin(2 * dTheta) * rc;
        const double tc = dC / sc, th = dH / sh;
        r[0] = dL / sl;
        r[1] = tc + 0.5 * rt * th;
        r[2] = std::sqrt(maxOf(0.0, 1 - 0.25 * rt * rt)) * th;
    }
};

} // namespace model
} // namespace printer
} // namespace corvex
