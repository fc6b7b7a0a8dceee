#include "PatchSpread.h"

#include "Colorimetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace corvex {
namespace chart {

namespace {

constexpr double kTypicalDotGain = 0.12;
constexpr int kRelaxationRounds = 8;
// Candidates moved onto a face of the device space or onto the limit find the gamut's boundary; they
// stand for fewer of the printer's colours than the candidates drawn freely.
constexpr double kMovedWeight = 0.3;
constexpr double kPi = 3.14159265358979323846;

// Lab D50 of typical process inks on a white paper: paper, cyan, magenta, yellow, black.
constexpr Vec3 kPaperLab{{95.0, 0.0, -2.0}};
constexpr std::array<Vec3, 4> kProcessLab{{{{55.0, -37.0, -50.0}}, {{48.0, 74.0, -3.0}}, {{89.0, -5.0, 93.0}},
                                           {{16.0, 0.0, 0.0}}}};

// splitmix64: the same numbers on every platform and library (std's distributions are not).
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    double next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t m_state;
};

double sample(const std::array<double, SpreadModel::kSamples>& table, double c)
{
    const double x = std::min(1.0, std::max(0.0, c)) * (SpreadModel::kSamples - 1);
    const int i = std::min(SpreadModel::kSamples - 2, int(x));
    const double t = x - i;
    return table[std::size_t(i)] * (1 - t) + table[std::size_t(i) + 1] * t;
}

double distance2(const Vec3& a, const Vec3& b)
{
    const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

double total(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

// Brings a device value under the limit: the chromatic inks give way (black, channel 3 of CMYK, keeps
// its amount while it fits alone).
void limitInk(std::vector<double>& v, double limit)
{
    if (limit <= 0 || total(v) <= limit)
        return;
    const bool cmyk = v.size() >= 4;
    if (cmyk)
        v[3] = std::min(v[3], limit);
    const double black = cmyk ? v[3] : 0.0;
    const double others = total(v) - black;
    const double scale = others > 0 ? std::max(0.0, limit - black) / others : 0.0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!(cmyk && i == 3))
            v[i] *= scale;
}

// Device values go out in steps of 0.1 %, rounded down so that a value under the limit stays there.
double quantize(double v)
{
    return std::floor(std::min(1.0, std::max(0.0, v)) * 1000.0 + 1e-6) / 1000.0;
}

// Nearest-neighbour search among points in three dimensions through a uniform grid of cells.
class PointGrid
{
public:
    explicit PointGrid(const std::vector<Vec3>& points)
    {
        m_low = m_high = points.front();
        for (const Vec3& p : points)
            for (std::size_t k = 0; k < 3; ++k) {
                m_low[k] = std::min(m_low[k], p[k]);
                m_high[k] = std::max(m_high[k], p[k]);
            }
        double volume = 1;
        for (std::size_t k = 0; k < 3; ++k)
            volume *= std::max(1.0, m_high[k] - m_low[k]);
        m_cell = std::max(0.5, std::cbrt(volume / double(points.size())) * 1.5);
        for (std::size_t k = 0; k < 3; ++k)
            m_size[k] = std::max(1, int((m_high[k] - m_low[k]) / m_cell) + 1);
        // The points of each cell lie together, in the order of their indices: a cell is one run of
        // the arrays, read straight through.
        const std::size_t cells = std::size_t(m_size[0]) * std::size_t(m_size[1]) * std::size_t(m_size[2]);
        std::vector<std::size_t> cellOfPoint(points.size());
        m_start.assign(cells + 1, 0);
        for (std::size_t i = 0; i < points.size(); ++i) {
            cellOfPoint[i] = index(cellOf(points[i]));
            ++m_start[cellOfPoint[i] + 1];
        }
        for (std::size_t c = 0; c < cells; ++c)
            m_start[c + 1] += m_start[c];
        std::vector<std::size_t> next(m_start.begin(), m_start.end() - 1);
        m_sorted.resize(points.size());
        m_ids.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t at = next[cellOfPoint[i]]++;
            m_sorted[at] = points[i];
            m_ids[at] = int(i);
        }
    }

    int nearest(const Vec3& q) const
    {
        const std::array<int, 3> c = cellOf(q);
        int best = -1;
        double bestD = std::numeric_limits<double>::max();
        const int maxRing = std::max(m_size[0], std::max(m_size[1], m_size[2]));
        // A cell whose box lies farther than the best found holds no nearer point (a small margin for
        // rounding); the cells of a ring are visited in the same order whatever is left out.
        auto beyond = [&](double gap2) { return gap2 > bestD * (1 + 1e-9); };
        auto visit = [&](int x, int y, int z) {
            const std::size_t run = index({{x, y, z}});
            for (std::size_t at = m_start[run], end = m_start[run + 1]; at < end; ++at) {
                const double d = distance2(q, m_sorted[at]);
                if (d < bestD) {
                    bestD = d;
                    best = m_ids[at];
                }
            }
        };
        for (int ring = 0; ring <= maxRing; ++ring) {
            const int z0 = c[2] - ring, z1 = c[2] + ring;
            for (int x = std::max(0, c[0] - ring); x <= std::min(m_size[0] - 1, c[0] + ring); ++x) {
                const double gx = gap(q, 0, x);
                if (beyond(gx * gx))
                    continue;
                for (int y = std::max(0, c[1] - ring); y <= std::min(m_size[1] - 1, c[1] + ring); ++y) {
                    const double gy = gap(q, 1, y), gxy = gx * gx + gy * gy;
                    if (beyond(gxy))
                        continue;
                    auto cell = [&](int z) {
                        const double gz = gap(q, 2, z);
                        if (!beyond(gxy + gz * gz))
                            visit(x, y, z);
                    };
                    if (std::abs(x - c[0]) == ring || std::abs(y - c[1]) == ring) {
                        for (int z = std::max(0, z0); z <= std::min(m_size[2] - 1, z1); ++z)
                            cell(z);
                    } else {
                        if (z0 >= 0)
                            cell(z0);
                        if (z1 < m_size[2] && z1 != z0)
                            cell(z1);
                    }
                }
            }
            // Every point outside the rings searched lies beyond their box's nearest face (at least
            // ring cells away); faces at the grid's edge have nothing beyond them.
            if (best >= 0) {
                double reach = std::numeric_limits<double>::max();
                for (std::size_t k = 0; k < 3; ++k) {
                    if (c[k] - ring > 0)
                        reach = std::min(reach, q[k] - (m_low[k] + (c[k] - ring) * m_cell));
                    if (c[k] + ring + 1 < m_size[k])
                        reach = std::min(reach, m_low[k] + (c[k] + ring + 1) * m_cell - q[k]);
                }
                if (reach == std::numeric_limits<double>::max() || bestD <= reach * reach)
                    break;
            }
        }
        return best;
    }

    // Calls visit(i, point i) for every point i within the distance sqrt(r2) of q, and for some beyond
    // it: all the points of every cell whose box comes that near, cell by cell, by index in a cell.
    template <class Visit>
    void forEachNear(const Vec3& q, double r2, Visit visit) const
    {
        // A small margin, so that rounding never leaves out a cell that holds a point within reach.
        const double reach = std::sqrt(r2) * (1 + 1e-9) + 1e-9;
        std::array<int, 3> lo, hi;
        for (std::size_t k = 0; k < 3; ++k) {
            const double top = double(m_size[k] - 1);
            lo[k] = int(std::min(top, std::max(0.0, std::floor((q[k] - reach - m_low[k]) / m_cell))));
            hi[k] = int(std::min(top, std::max(0.0, std::floor((q[k] + reach - m_low[k]) / m_cell))));
        }
        for (int x = lo[0]; x <= hi[0]; ++x) {
            const double gx = gap(q, 0, x);
            for (int y = lo[1]; y <= hi[1]; ++y) {
                const double gy = gap(q, 1, y);
                for (int z = lo[2]; z <= hi[2]; ++z) {
                    const double gz = gap(q, 2, z);
                    if (gx * gx + gy * gy + gz * gz > reach * reach)
                        continue;
                    const std::size_t run = index({{x, y, z}});
                    for (std::size_t at = m_start[run], end = m_start[run + 1]; at < end; ++at)
                        visit(std::size_t(m_ids[at]), m_sorted[at]);
                }
            }
        }
    }

private:
    // How far q lies from the cell's slab along axis k (0 inside it).
    double gap(const Vec3& q, std::size_t k, int cell) const
    {
        const double low = m_low[k] + cell * m_cell, high = low + m_cell;
        return q[k] < low ? low - q[k] : q[k] > high ? q[k] - high : 0.0;
    }

    std::array<int, 3> cellOf(const Vec3& p) const
    {
        std::array<int, 3> c;
        for (std::size_t k = 0; k < 3; ++k)
            c[k] = std::min(m_size[k] - 1, std::max(0, int((p[k] - m_low[k]) / m_cell)));
        return c;
    }
    std::size_t index(const std::array<int, 3>& c) const
    {
        return (std::size_t(c[0]) * std::size_t(m_size[1]) + std::size_t(c[1])) * std::size_t(m_size[2]) +
               std::size_t(c[2]);
    }

    Vec3 m_low, m_high;
    double m_cell = 1;
    std::array<int, 3> m_size{{1, 1, 1}};
    // Cell c holds the points m_sorted[m_start[c]] up to m_sorted[m_start[c + 1]], whose indices
    // are in m_ids.
    std::vector<std::size_t> m_start;
    std::vector<Vec3> m_sorted;
    std::vector<int> m_ids;
};

// The candidate farthest from a growing set of points, by squared distance.
class FarthestCandidate
{
public:
    explicit FarthestCandidate(const std::vector<Vec3>& candidates)
        : m_grid(candidates), m_nearest(candidates.size(), std::numeric_limits<double>::max())
    {
        while (m_leaves < candidates.size())
            m_leaves *= 2;
        m_tree.assign(2 * m_leaves, kNone);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            m_tree[m_leaves + i] = i;
        for (std::size_t n = m_leaves - 1; n > 0; --n)
            m_tree[n] = better(m_tree[2 * n], m_tree[2 * n + 1]);
    }

    // The farthest candidate; the lowest index among equals.
    std::size_t index() const { return m_tree[1]; }

    void take(const Vec3& p)
    {
        // A candidate beyond the farthest distance standing keeps its own, which is no larger.
        m_grid.forEachNear(p, m_nearest[index()], [&](std::size_t i, const Vec3& candidate) {
            const double d = distance2(candidate, p);
            if (d < m_nearest[i]) {
                m_nearest[i] = d;
                for (std::size_t n = (m_leaves + i) / 2; n > 0; n /= 2)
                    m_tree[n] = better(m_tree[2 * n], m_tree[2 * n + 1]);
            }
        });
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::size_t better(std::size_t a, std::size_t b) const
    {
        if (a == kNone || b == kNone)
            return a == kNone ? b : a;
        return m_nearest[b] > m_nearest[a] ? b : a; // a holds the lower index
    }

    PointGrid m_grid;
    std::vector<double> m_nearest;
    std::size_t m_leaves = 1;
    std::vector<std::size_t> m_tree;
};

} // namespace

SpreadModel::SpreadModel(int channels, const std::vector<Vec3>& extraLabs) : m_channels(channels)
{
    const Vec3 d50 = Colorimetry::instance().d50White();
    m_paper = ColorMath::labToXyz(kPaperLab, d50);
    m_response.resize(std::size_t(channels));
    for (int i = 0; i < channels; ++i) {
        Vec3 lab = i < 4 ? kProcessLab[std::size_t(i)] : extraLabs.at(std::size_t(i - 4));
        const Vec3 solid = ColorMath::labToXyz(lab, d50);
        for (std::size_t k = 0; k < 3; ++k) {
            const double t = std::sqrt(std::min(1.0, std::max(1e-4, solid[k] / m_paper[k])));
            for (int s = 0; s < kSamples; ++s) {
                const double c = double(s) / (kSamples - 1);
                const double a = std::min(1.0, c + 4 * kTypicalDotGain * c * (1 - c));
                const double f = 1 - a + a * t;
                m_response[std::size_t(i)][k][std::size_t(s)] = f * f;
            }
        }
    }
}

void SpreadModel::useMeasured(const Vec3& paper, const std::vector<std::vector<std::pair<double, Vec3>>>& wedges)
{
    if (paper[1] <= 0)
        return;
    m_paper = paper;
    for (std::size_t i = 0; i < wedges.size() && i < m_response.size(); ++i) {
        std::vector<std::pair<double, Vec3>> points = wedges[i];
        if (points.size() < 2)
            continue;
        std::sort(points.begin(), points.end(),
                  [](const std::pair<double, Vec3>& a, const std::pair<double, Vec3>& b) { return a.first < b.first; });
        points.insert(points.begin(), {0.0, paper});
        for (std::size_t k = 0; k < 3; ++k)
            for (int s = 0; s < kSamples; ++s) {
                const double c = double(s) / (kSamples - 1);
                std::size_t j = 1;
                while (j + 1 < points.size() && points[j].first < c)
                    ++j;
                const auto& a = points[j - 1];
                const auto& b = points[j];
                double t = b.first > a.first ? (c - a.first) / (b.first - a.first) : 1.0;
                t = std::min(1.0, std::max(0.0, t));
                const double v = (a.second[k] * (1 - t) + b.second[k] * t) / paper[k];
                m_response[i][k][std::size_t(s)] = std::min(1.5, std::max(1e-4, v));
            }
    }
}

Vec3 SpreadModel::xyz(const double* coverage) const
{
    Vec3 out = m_paper;
    for (int i = 0; i < m_channels; ++i)
        for (std::size_t k = 0; k < 3; ++k)
            out[k] *= sample(m_response[std::size_t(i)][k], coverage[i]);
    return out;
}

PerceptualSpace::PerceptualSpace(int darkLight) : m_gamma(std::pow(2.0, -(darkLight - 50) / 50.0)) {}

Vec3 PerceptualSpace::operator()(const Vec3& xyz) const
{
    const Vec3 lab = ColorMath::xyzToLab(xyz, Colorimetry::instance().d50White());
    // DIN99o: a lightness and chroma compressed so that distances follow perceived differences.
    const double l99 = 303.67 * std::log(1 + 0.0039 * std::max(0.0, lab[0]));
    const double angle = 26.0 * kPi / 180.0;
    const double e = lab[1] * std::cos(angle) + lab[2] * std::sin(angle);
    const double f = 0.83 * (-lab[1] * std::sin(angle) + lab[2] * std::cos(angle));
    const double g = std::sqrt(e * e + f * f);
    const double c99 = std::log(1 + 0.075 * g) / 0.0435;
    const double h = std::atan2(f, e) + angle;
    const double lightness = 100.0 * std::pow(std::min(1.5, l99 / 100.0), m_gamma);
    return {{lightness, c99 * std::cos(h), c99 * std::sin(h)}};
}

std::vector<std::vector<double>> spreadPatches(const SpreadRequest& request, const SpreadModel& model)
{
    const int n = request.channels;
    const double limit = request.inkLimit > 0 && request.inkLimit < n ? request.inkLimit : 0.0;
    const bool rgb = n == 3;
    auto fits = [limit](const std::vector<double>& v) { return limit <= 0 || total(v) <= limit + 1e-9; };

    // The fixed patches: the paper, every solid, the overprints of the first three inks, the darkest
    // four-colour black and a ramp of greys.
    std::vector<std::vector<double>> fixed;
    auto addFixed = [&](std::vector<double> v) {
        limitInk(v, limit);
        for (double& x : v)
            x = quantize(x);
        if (std::find(fixed.begin(), fixed.end(), v) == fixed.end())
            fixed.push_back(v);
    };
    addFixed(std::vector<double>(std::size_t(n), 0.0));
    for (int i = 0; i < n; ++i) {
        std::vector<double> v(std::size_t(n), 0.0);
        v[std::size_t(i)] = 1;
        addFixed(v);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            std::vector<double> v(std::size_t(n), 0.0);
            v[std::size_t(i)] = v[std::size_t(j)] = 1;
            if (fits(v))
                addFixed(v);
        }
    {
        std::vector<double> v(std::size_t(n), 0.0);
        v[0] = v[1] = v[2] = 1;
        if (!rgb)
            v[3] = 1;
        addFixed(v);
    }
    const int ramp = std::min(12, std::max(3, request.requested / 80));
    for (int j = 1; j <= ramp; ++j) {
        std::vector<double> v(std::size_t(n), 0.0);
        const double level = double(j) / (ramp + 1);
        if (rgb)
            v[0] = v[1] = v[2] = level;
        else
            v[3] = level;
        addFixed(v);
    }
    if (int(fixed.size()) >= request.requested) {
        fixed.resize(std::size_t(request.requested));
        return fixed;
    }

    // Candidates: device values drawn evenly under the limit, some on the faces of the device cube and
    // on the limit's surface, where the gamut's boundary lies.
    const int perPatch = request.quality <= 1 ? 12 : request.quality == 2 ? 25 : 40;
    const std::size_t candidates =
        std::size_t(std::min(150000, std::max(20000, perPatch * request.requested)));
    Random random(0x4C756D65726F63ull + std::uint64_t(n) * 131 + std::uint64_t(request.requested));
    // The drawn ones stand for the printer's colours as they come; those moved to a face or to the
    // limit weigh less when the patches settle.
    std::vector<std::vector<double>> device;
    std::vector<double> weight;
    device.reserve(candidates);
    weight.reserve(candidates);
    while (device.size() < candidates) {
        std::vector<double> v(static_cast<std::size_t>(n));
        for (double& x : v)
            x = random.next();
        double w = 1.0;
        const double face = random.next();
        if (face < 0.3) {
            const int faces = face < 0.08 ? 2 : 1;
            for (int f = 0; f < faces; ++f)
                v[std::size_t(std::min(n - 1, int(random.next() * n)))] = random.next() < 0.5 ? 0.0 : 1.0;
            w = kMovedWeight;
        }
        if (!fits(v)) {
            if (random.next() < 0.6)
                continue;
            limitInk(v, limit);
            w = kMovedWeight;
        }
        for (double& x : v)
            x = quantize(x);
        device.push_back(std::move(v));
        weight.push_back(w);
    }
    const PerceptualSpace space(request.darkLight);
    std::vector<Vec3> where(device.size());
    for (std::size_t i = 0; i < device.size(); ++i)
        where[i] = space(model.xyz(device[i].data()));

    // Farthest-point sampling: each new patch is the candidate farthest from all chosen so far (the
    // first of equals). A new patch can only come nearer to the candidates within the largest distance
    // still standing, which the candidates' cells find; a tree of maxima keeps the farthest.
    FarthestCandidate farthest(where);
    std::vector<Vec3> chosen;
    for (const auto& v : fixed) {
        chosen.push_back(space(model.xyz(v.data())));
        farthest.take(chosen.back());
    }
    std::vector<std::size_t> picked;
    while (int(chosen.size()) < request.requested) {
        const std::size_t best = farthest.index();
        picked.push_back(best);
        chosen.push_back(where[best]);
        farthest.take(where[best]);
    }

    // Relaxation (Lloyd): each spread patch moves to the candidate nearest the weighted centre of the
    // candidates nearest to it, which evens the cells out; the fixed patches stay.
    const std::size_t first = fixed.size();
    for (int round = 0; round < kRelaxationRounds; ++round) {
        PointGrid grid(chosen);
        std::vector<Vec3> sum(chosen.size(), Vec3{{0, 0, 0}});
        std::vector<double> members(chosen.size(), 0.0);
        std::vector<int> owner(where.size());
        for (std::size_t i = 0; i < where.size(); ++i) {
            const int o = grid.nearest(where[i]);
            owner[i] = o;
            for (std::size_t k = 0; k < 3; ++k)
                sum[std::size_t(o)][k] += weight[i] * where[i][k];
            members[std::size_t(o)] += weight[i];
        }
        std::vector<Vec3> goal(chosen.size());
        for (std::size_t p = first; p < chosen.size(); ++p) {
            if (members[p] <= 0) {
                goal[p] = chosen[p];
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k)
                goal[p][k] = sum[p][k] / members[p];
        }
        std::vector<double> bestD(chosen.size(), std::numeric_limits<double>::max());
        std::vector<std::size_t> best(chosen.size());
        for (std::size_t p = first; p < chosen.size(); ++p)
            best[p] = picked[p - first];
        for (std::size_t i = 0; i < where.size(); ++i) {
            const std::size_t o = std::size_t(owner[i]);
            if (o < first)
                continue;
            const double d = distance2(where[i], goal[o]);
            if (d < bestD[o]) {
                bestD[o] = d;
                best[o] = i;
            }
        }
        for (std::size_t p = first; p < chosen.size(); ++p) {
            picked[p - first] = best[p];
            chosen[p] = where[best[p]];
        }
    }

    std::vector<std::vector<double>> out = fixed;
    for (std::size_t i : picked)
        out.push_back(device[i]);
    return out;
}

std::vector<std::vector<double>> gridPatches(int n)
{
    std::vector<std::vector<double>> out;
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b)
                out.push_back({double(r) / (n - 1), double(g) / (n - 1), double(b) / (n - 1)});
    return out;
}

} // namespace chart
} // namespace corvex
