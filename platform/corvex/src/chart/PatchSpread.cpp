#include "PatchSpread.h"

#include "Colorimetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace corvex {
namespace chart {

namespace {

constexpr double kTypicalDotGain = 0.12;
constexpr int kRelaxationRounds = 8;
// The patches among which a candidate's nearest is sought again in each round of the relaxation.
constexpr std::size_t kNeighbours = 24;
// Candidates moved onto a face of the device space or onto the limit find the gamut's boundary; they
// stand for fewer of the printer's colours than the candidates drawn freely.
constexpr double kMovedWeight = 0.3;
// How much more a candidate of L* 0 weighs than one of L* 50 at a dark-to-light ratio of 100 (and one of
// L* 100 less), in the relaxation and, over the largest weight, in the farthest-point sampling; 1 at a
// ratio of 50, between by the power of the ratio's distance from 50.
constexpr double kDarkLightWeight = 4.0;
// Where candidates are drawn: the share left where it fell, then (cumulative) with one, two or three
// channels moved onto a face of the device space, the rest onto a corner.
constexpr double kFaceShare[4] = {0.4, 0.65, 0.85, 0.95};
constexpr double kPi = 3.14159265358979323846;
// How far a full step of one channel counts beside the perceptual coordinates (lightness 0-100), for
// RGB and for CMYK(+N), by the chart's size (between two sizes, by the logarithm of the size): chosen
// by the profiles built from the charts, on printers of either kind, each size on its own. A CMYK
// chart of 50 patches gains most from patches that follow the printer's ink mixtures (its profile has
// few patches to go by between the solids' overprints); from 100 to 1600 patches less weight does
// better, and by 3000 patches the mixtures are followed closely anyway and the chart's covering of
// the printer's colours comes first.
struct ScaleKnot {
    double size, scale;
};
constexpr ScaleKnot kRgbDeviceScale[] = {{100, 90.0}, {400, 75.0}};
constexpr ScaleKnot kInkDeviceScale[] = {{50, 140.0}, {100, 90.0}, {400, 80.0}, {1600, 80.0}, {3000, 65.0}};

template <std::size_t N>
double scaleAt(const ScaleKnot (&knots)[N], int chartSize)
{
    const double x = std::log(double(chartSize));
    if (x <= std::log(knots[0].size))
        return knots[0].scale;
    for (std::size_t i = 1; i < N; ++i)
        if (x <= std::log(knots[i].size)) {
            const double low = std::log(knots[i - 1].size), high = std::log(knots[i].size);
            const double t = (x - low) / (high - low);
            return knots[i - 1].scale + (knots[i].scale - knots[i - 1].scale) * t;
        }
    return knots[N - 1].scale;
}

double deviceScaleOf(bool rgb, int chartSize)
{
    return rgb ? scaleAt(kRgbDeviceScale, chartSize) : scaleAt(kInkDeviceScale, chartSize);
}

// In the farthest-point sampling a candidate's squared distance counts this many times for each
// channel it has blank or solid. The farthest candidates lie on the device space's boundary, and the
// relaxation keeps a patch on the part of the boundary it was picked on: taken as they come, the
// faces hold more patches than the colours there need. CMYK(+N) without a limit: the cube's faces took
// patches from the dark mixtures of all the inks inside it, where most of such a printer's colours
// lie. RGB: at 50 patches the faces took them from the colours between the greys and the solids; from
// 100 patches the boundary is wanted as it comes. Under an ink limit the faces of the chromatic inks
// and the limit's surface are the printer's gamut and keep what they take; black's two faces (none and
// solid) are not, and around 400 patches they took patches from the mixtures with some black, where
// most of the printer's colours under the limit lie: there a candidate on one counts 0.85 times. Up
// to 100 patches the profile needs black's faces more than the mixtures between, and by 1600 the
// faces' patches hold the gamut's edge that the 95th percentile of a press's errors depends on: as
// they are at both.
constexpr ScaleKnot kRgbFaceFactor[] = {{50, 0.95}, {100, 1.0}};
constexpr double kUnlimitedFaceFactor = 0.95;
constexpr ScaleKnot kLimitedBlackFaceFactor[] = {{100, 1.0}, {400, 0.85}, {1600, 1.0}};

// Lab D50 of typical process inks on a white paper: paper, cyan, magenta, yellow, black.
constexpr Vec3 kPaperLab{{95.0, 0.0, -2.0}};
constexpr std::array<Vec3, 4> kProcessLab{{{{55.0, -37.0, -50.0}}, {{48.0, 74.0, -3.0}}, {{89.0, -5.0, 93.0}},
                                           {{16.0, 0.0, 0.0}}}};
// An RGB printer's driver takes its values as a display's: encoded with a gamma of 2.2, mixed from
// primaries of the print gamut (Lab D50 of red, green and blue as printed) down to the black of the
// paper's densest print.
constexpr double kRgbGamma = 2.2;
constexpr std::array<Vec3, 3> kRgbPrimaryLab{{{{48.0, 68.0, 46.0}}, {{52.0, -64.0, 30.0}}, {{26.0, 24.0, -54.0}}}};
constexpr Vec3 kRgbBlackLab{{14.0, 0.0, 0.0}};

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

// Where a candidate lies: its perceptual coordinates, then its device values scaled (every channel
// of the widest device space). Distances between patches are taken in both: in perceptual terms alone
// a printer's many ink mixtures of one colour would all count as one, and the profile built from the
// chart must still follow each of them.
constexpr std::size_t kDims = 3 + 8;
using Point = std::array<double, kDims>;

double distance2(const Point& a, const Point& b)
{
    double s = 0;
    for (std::size_t k = 0; k < kDims; ++k) {
        const double d = a[k] - b[k];
        s += d * d;
    }
    return s;
}

// The squared distance as distance2 gives it where it is at most `bound`; beyond, a partial sum that
// already exceeds the bound (the terms are never negative: the rest could only add to it). The three
// perceptual coordinates come first and mostly decide.
inline __attribute__((always_inline)) double distance2Within(const Point& a, const Point& b, double bound)
{
    double s = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double d = a[k] - b[k];
        s += d * d;
    }
    if (s > bound)
        return s;
    for (std::size_t k = 3; k < kDims; ++k) {
        const double d = a[k] - b[k];
        s += d * d;
    }
    return s;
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

// The points near a place, through a uniform grid of cells over the points' first three coordinates:
// the distance within those is never more than the whole, so a cell that lies too far in them holds
// no point within reach.
class PointGrid
{
public:
    explicit PointGrid(const std::vector<Point>& points)
    {
        m_low = m_high = points.front();
        for (const Point& p : points)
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

    // Calls visit(i, point i) for every point i within the distance sqrt(r2) of q, and for some beyond
    // it: all the points of every cell whose box comes that near, cell by cell, by index in a cell.
    template <class Visit>
    void forEachNear(const Point& q, double r2, Visit visit) const
    {
        forEachCellNear(q, r2, [&](std::size_t run, double) {
            for (std::size_t at = m_start[run], end = m_start[run + 1]; at < end; ++at)
                visit(std::size_t(m_ids[at]), m_sorted[at]);
        });
    }

    // Calls visit(cell, gap2) for every cell whose box comes within the distance sqrt(r2) of q, in
    // the order forEachNear reads them; gap2 is the squared distance from q to the box in the first
    // three coordinates, no more than from q to any point of the cell (but for rounding, which
    // withMargin covers).
    template <class Visit>
    void forEachCellNear(const Point& q, double r2, Visit visit) const
    {
        // A small margin, so that rounding never leaves out a cell that holds a point within reach.
        const double reach = reachOf(r2);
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
                    const double gap2 = gx * gx + gy * gy + gz * gz;
                    if (gap2 > reach * reach)
                        continue;
                    visit(index({{x, y, z}}), gap2);
                }
            }
        }
    }

    std::size_t cells() const { return m_start.size() - 1; }
    // Cell c holds the points at m_start[c] up to m_start[c + 1].
    std::size_t begin(std::size_t cell) const { return m_start[cell]; }
    std::size_t end(std::size_t cell) const { return m_start[cell + 1]; }
    const Point& point(std::size_t at) const { return m_sorted[at]; }
    std::size_t id(std::size_t at) const { return std::size_t(m_ids[at]); }

    // The distance sqrt(r2) with the small margin of forEachCellNear, and its square (for gap2).
    static double reachOf(double r2) { return std::sqrt(r2) * (1 + 1e-9) + 1e-9; }
    static double withMargin(double r2)
    {
        const double reach = reachOf(r2);
        return reach * reach;
    }

private:
    // How far q lies from the cell's slab along axis k (0 inside it).
    double gap(const Point& q, std::size_t k, int cell) const
    {
        const double low = m_low[k] + cell * m_cell, high = low + m_cell;
        return q[k] < low ? low - q[k] : q[k] > high ? q[k] - high : 0.0;
    }

    std::array<int, 3> cellOf(const Point& p) const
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

    Point m_low, m_high;
    double m_cell = 1;
    std::array<int, 3> m_size{{1, 1, 1}};
    // Cell c holds the points m_sorted[m_start[c]] up to m_sorted[m_start[c + 1]], whose indices
    // are in m_ids.
    std::vector<std::size_t> m_start;
    std::vector<Point> m_sorted;
    std::vector<int> m_ids;
};

// The candidate farthest from a growing set of points, by squared distance.
class FarthestCandidate
{
public:
    // factor: per candidate, how many times its squared distance counts in choosing the farthest (at
    // most 1; the distances themselves are the true ones).
    FarthestCandidate(const std::vector<Point>& candidates, std::vector<double> factor)
        : m_grid(candidates), m_nearest(candidates.size(), std::numeric_limits<double>::max()),
          m_factor(std::move(factor)),
          m_owner(candidates.size(), -1), m_cellReach2(m_grid.cells(), std::numeric_limits<double>::infinity())
    {
        while (m_leaves < candidates.size())
            m_leaves *= 2;
        m_tree.assign(2 * m_leaves, kNone);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            m_tree[m_leaves + i] = i;
        for (double f : m_factor)
            m_leastFactor = std::min(m_leastFactor, f);
        // Where every distance counts as it is, the tree compares the distances themselves.
        if (m_leastFactor < 1) {
            m_counted.assign(candidates.size(), std::numeric_limits<double>::max());
            m_score = m_counted.data();
        } else {
            m_factor.clear();
            m_score = m_nearest.data();
        }
        for (std::size_t n = m_leaves - 1; n > 0; --n)
            m_tree[n] = better(m_tree[2 * n], m_tree[2 * n + 1]);
    }
    FarthestCandidate(const FarthestCandidate&) = delete;
    FarthestCandidate& operator=(const FarthestCandidate&) = delete;

    // The farthest candidate by its counted distance; the lowest index among equals.
    std::size_t index() const { return m_tree[1]; }
    // The point taken nearest to candidate i (the first of equals; -1 before any), and the squared
    // distance to it.
    int owner(std::size_t i) const { return m_owner[i]; }
    double reach2(std::size_t i) const { return m_nearest[i]; }

    void take(const Point& p)
    {
        const int taken = m_taken++;
        // A candidate beyond the farthest distance standing keeps its own, which is no larger; so does
        // every candidate of a cell whose box lies beyond the largest such distance among the cell's
        // own candidates (kept, with the grid's margin, each time the cell is read: it only shrinks).
        // The farthest by counted distance stands for all: no true distance exceeds its counted one
        // over the least factor.
        const double counted = m_score[index()];
        const double standing =
            counted == std::numeric_limits<double>::max() ? counted : counted / m_leastFactor;
        m_grid.forEachCellNear(p, standing, [&](std::size_t cell, double gap2) {
            if (gap2 > m_cellReach2[cell])
                return;
            double farthest = 0;
            for (std::size_t at = m_grid.begin(cell), end = m_grid.end(cell); at < end; ++at) {
                const std::size_t i = m_grid.id(at);
                const double d = distance2Within(m_grid.point(at), p, m_nearest[i]);
                if (d < m_nearest[i]) {
                    m_nearest[i] = d;
                    if (!m_counted.empty())
                        m_counted[i] = d * m_factor[i];
                    m_owner[i] = taken;
                    for (std::size_t n = (m_leaves + i) / 2; n > 0; n /= 2)
                        m_tree[n] = better(m_tree[2 * n], m_tree[2 * n + 1]);
                }
                farthest = std::max(farthest, m_nearest[i]);
            }
            m_cellReach2[cell] = PointGrid::withMargin(farthest);
        });
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::size_t better(std::size_t a, std::size_t b) const
    {
        if (a == kNone || b == kNone)
            return a == kNone ? b : a;
        return m_score[b] > m_score[a] ? b : a; // a holds the lower index
    }

    PointGrid m_grid;
    std::vector<double> m_nearest;
    std::vector<double> m_factor;
    std::vector<double> m_counted; // m_nearest times m_factor, where a factor is below 1
    const double* m_score = nullptr; // what the tree compares: m_counted's or m_nearest's
    double m_leastFactor = 1;
    std::vector<int> m_owner;
    // Per cell of the grid: the largest of its candidates' squared distances to their nearest point,
    // widened by the grid's margin (infinite before the cell is first read).
    std::vector<double> m_cellReach2;
    int m_taken = 0;
    std::size_t m_leaves = 1;
    std::vector<std::size_t> m_tree;
};

} // namespace

SpreadModel::SpreadModel(int channels, const std::vector<Vec3>& extraLabs) : m_channels(channels)
{
    const Vec3 d50 = Colorimetry::instance().d50White();
    m_paper = ColorMath::labToXyz(kPaperLab, d50);
    if (channels == 3) {
        // The primaries' columns, scaled so that all three at full make the paper.
        m_black = ColorMath::labToXyz(kRgbBlackLab, d50);
        Mat3 columns;
        for (std::size_t c = 0; c < 3; ++c) {
            const Vec3 p = ColorMath::labToXyz(kRgbPrimaryLab[c], d50);
            for (std::size_t k = 0; k < 3; ++k)
                columns[k][c] = p[k] - m_black[k];
        }
        bool ok = false;
        const Mat3 inverse = ColorMath::inverse(columns, ok);
        const Vec3 scale = ColorMath::multiply(
            inverse, Vec3{{m_paper[0] - m_black[0], m_paper[1] - m_black[1], m_paper[2] - m_black[2]}});
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t c = 0; c < 3; ++c)
                m_primaries[k][c] = columns[k][c] * (ok ? scale[c] : 1.0 / 3.0);
        m_additive = true;
    }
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
    m_additive = false;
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
    if (m_additive) {
        Vec3 light;
        for (std::size_t c = 0; c < 3; ++c)
            light[c] = std::pow(std::min(1.0, std::max(0.0, 1.0 - coverage[c])), kRgbGamma);
        Vec3 out = m_black;
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t c = 0; c < 3; ++c)
                out[k] += m_primaries[k][c] * light[c];
        return out;
    }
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

namespace {

// A device value whose channels are quantized (steps of 0.1 %, at most eight of them) as a key, ten
// bits a channel: two values have the same key exactly when they are the same.
struct DeviceKey {
    std::uint64_t low = 0, high = 0;
    bool operator==(const DeviceKey& o) const { return low == o.low && high == o.high; }
};
struct DeviceKeyHash {
    std::size_t operator()(const DeviceKey& k) const
    {
        return std::size_t((k.low * 0x9E3779B97F4A7C15ull) ^ (k.high * 0xC2B2AE3D27D4EB4Full) ^ (k.low >> 29));
    }
};
DeviceKey keyOf(const std::vector<double>& v)
{
    DeviceKey key;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto step = std::uint64_t(std::lround(v[i] * 1000.0));
        if (i < 6)
            key.low |= step << (10 * i);
        else
            key.high |= step << (10 * (i - 6));
    }
    return key;
}

// The patches of a request, each device value once; deviceScale as deviceScaleOf gives it.
std::vector<std::vector<double>> distinctPatches(const SpreadRequest& request, const SpreadModel& model,
                                                 double deviceScale)
{
    const int n = request.channels;
    const double limit = request.inkLimit > 0 && request.inkLimit < n ? request.inkLimit : 0.0;
    const bool rgb = n == 3;
    auto fits = [limit](const std::vector<double>& v) { return limit <= 0 || total(v) <= limit + 1e-9; };

    // The fixed patches: the paper, every solid, the overprints (RGB: of the three; CMYK: of the four
    // process inks' solids, within the limit), the darkest four-colour black and a ramp of greys.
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
    // The corners of the printer's gamut, which a profile's fit finds from no patch inside them.
    const int process = rgb ? 3 : 4;
    for (unsigned corner = 3; corner < (1u << process); ++corner) {
        if ((corner & (corner - 1)) == 0 || (rgb && corner == 7))
            continue; // a solid; RGB's three together are the black below
        std::vector<double> v(std::size_t(n), 0.0);
        for (int k = 0; k < process; ++k)
            if (corner & (1u << k))
                v[std::size_t(k)] = 1;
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
    // Without a limit, the middle of every edge of the process inks' cube: half of one ink over each
    // overprint of the others' solids, the ramps between the overprints that a printer's colours
    // follow, once the chart has at least twice as many patches as the cube has edges.
    const int edges = process * (1 << (process - 1));
    if (limit <= 0 && !rgb && request.requested >= 2 * edges)
        for (unsigned corner = 0; corner < (1u << process); ++corner)
            for (int k = 0; k < process; ++k) {
                if (corner & (1u << k))
                    continue;
                std::vector<double> v(std::size_t(n), 0.0);
                for (int j = 0; j < process; ++j)
                    if (corner & (1u << j))
                        v[std::size_t(j)] = 1;
                v[std::size_t(k)] = 0.5;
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

    // Candidates: device values drawn evenly, many of them moved onto the faces, edges and corners of
    // the device cube, and those over the limit brought onto its surface: where the gamut's boundary
    // lies, which a profile cannot find from patches inside it. No device value is a candidate twice.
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
    std::unordered_set<DeviceKey, DeviceKeyHash> seen;
    seen.reserve(candidates + fixed.size());
    for (const auto& v : fixed)
        seen.insert(keyOf(v));
    while (device.size() < candidates) {
        std::vector<double> v(static_cast<std::size_t>(n));
        for (double& x : v)
            x = random.next();
        double w = 1.0;
        const double face = random.next();
        int faces = 0;
        while (faces < 4 && face >= kFaceShare[faces])
            ++faces;
        if (faces == 4)
            faces = n;
        for (int f = 0; f < faces; ++f)
            v[std::size_t(std::min(n - 1, int(random.next() * n)))] = random.next() < 0.5 ? 0.0 : 1.0;
        if (faces > 0)
            w = kMovedWeight;
        if (!fits(v)) {
            limitInk(v, limit);
            w = kMovedWeight;
        }
        for (double& x : v)
            x = quantize(x);
        // A candidate met before (a corner drawn again, a fixed patch) would be a patch twice.
        if (!seen.insert(keyOf(v)).second)
            continue;
        device.push_back(std::move(v));
        weight.push_back(w);
    }
    // Which faces of the device space (each channel blank or solid) and whether the limit a candidate
    // lies on: a patch on the gamut's boundary stays on the same part of it as it settles.
    std::vector<std::uint32_t> boundary(device.size(), 0);
    for (std::size_t i = 0; i < device.size(); ++i) {
        for (int k = 0; k < n; ++k) {
            if (device[i][std::size_t(k)] <= 0)
                boundary[i] |= 1u << (2 * k);
            else if (device[i][std::size_t(k)] >= 1)
                boundary[i] |= 2u << (2 * k);
        }
        if (limit > 0 && total(device[i]) >= limit - 0.002 * n)
            boundary[i] |= 1u << 20;
    }
    const PerceptualSpace space(request.darkLight);
    auto place = [&](const std::vector<double>& v) {
        const Vec3 p = space(model.xyz(v.data()));
        Point out{};
        for (std::size_t k = 0; k < 3; ++k)
            out[k] = p[k];
        for (std::size_t k = 0; k < v.size(); ++k)
            out[3 + k] = deviceScale * v[k];
        return out;
    };
    std::vector<Point> where(device.size());
    for (std::size_t i = 0; i < device.size(); ++i)
        where[i] = place(device[i]);
    // The dark-to-light ratio weighs the candidates by their lightness too: the bend of the perceptual
    // lightness alone moves few patches once the device values count beside it.
    std::vector<double> lightWeight(device.size(), 1.0);
    if (request.darkLight != 50) {
        const double bend = (request.darkLight - 50) / 50.0;
        const Vec3 d50 = Colorimetry::instance().d50White();
        double most = 0;
        for (std::size_t i = 0; i < device.size(); ++i) {
            const double lightness = ColorMath::xyzToLab(model.xyz(device[i].data()), d50)[0];
            lightWeight[i] = std::pow(kDarkLightWeight, bend * (50.0 - lightness) / 50.0);
            weight[i] *= lightWeight[i];
            most = std::max(most, lightWeight[i]);
        }
        for (double& w : lightWeight)
            w /= most;
    }

    // Farthest-point sampling: each new patch is the candidate farthest from all chosen so far (the
    // first of equals). A new patch can only come nearer to the candidates within the largest distance
    // still standing, which the candidates' cells find; a tree of maxima keeps the farthest.
    // How many times a candidate's squared distance counts for each channel it has on a face: under a
    // limit only black's (channel 3) count less.
    const bool blackFacesOnly = !rgb && limit > 0;
    const double faceFactor = rgb ? scaleAt(kRgbFaceFactor, request.requested)
                              : blackFacesOnly ? scaleAt(kLimitedBlackFaceFactor, request.requested)
                                               : kUnlimitedFaceFactor;
    std::vector<double> factor = lightWeight;
    for (std::size_t i = 0; i < where.size() && faceFactor < 1; ++i)
        for (int k = blackFacesOnly ? 3 : 0; k < (blackFacesOnly ? 4 : n); ++k)
            if ((boundary[i] >> (2 * k)) & 3u)
                factor[i] *= faceFactor;
    FarthestCandidate farthest(where, std::move(factor));
    std::vector<Point> chosen;
    for (const auto& v : fixed) {
        chosen.push_back(place(v));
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
    // candidates nearest to it, which evens the cells out; the fixed patches stay, and a patch on a
    // face or on the limit stays there. The patches move little from one round to the next: a
    // candidate's nearest patch is sought among the neighbours of the one it had.
    const std::size_t first = fixed.size();
    std::vector<int> owner(where.size());
    for (std::size_t i = 0; i < where.size(); ++i)
        owner[i] = farthest.owner(i);
    const std::size_t neighbours = std::min<std::size_t>(kNeighbours, chosen.size() - 1);
    std::vector<std::size_t> near(chosen.size() * neighbours);
    // No candidate lies farther from its nearest patch than the farthest one left: the patches' own
    // neighbours lie within a few times that.
    const double spacing2 = std::max(1e-6, farthest.reach2(farthest.index()));
    for (int round = 0; round < kRelaxationRounds; ++round) {
        const PointGrid grid(chosen);
        std::vector<std::pair<double, std::size_t>> found;
        for (std::size_t p = 0; p < chosen.size(); ++p) {
            for (double reach2 = 4 * spacing2;; reach2 *= 4) {
                found.clear();
                grid.forEachNear(chosen[p], reach2, [&](std::size_t q, const Point& at) {
                    const double d = distance2Within(chosen[p], at, reach2);
                    if (q != p && d <= reach2)
                        found.push_back({d, q});
                });
                if (found.size() >= neighbours)
                    break;
            }
            std::nth_element(found.begin(), found.begin() + std::ptrdiff_t(neighbours - 1), found.end());
            for (std::size_t k = 0; k < neighbours; ++k)
                near[p * neighbours + k] = found[k].second;
        }
        std::vector<Point> sum(chosen.size(), Point{});
        std::vector<double> members(chosen.size(), 0.0);
        for (std::size_t i = 0; i < where.size(); ++i) {
            const std::size_t was = std::size_t(owner[i]);
            std::size_t o = was;
            double d = distance2(where[i], chosen[was]);
            for (std::size_t k = 0; k < neighbours; ++k) {
                const std::size_t q = near[was * neighbours + k];
                const double e = distance2Within(where[i], chosen[q], d);
                if (e < d) {
                    d = e;
                    o = q;
                }
            }
            owner[i] = int(o);
            for (std::size_t k = 0; k < kDims; ++k)
                sum[o][k] += weight[i] * where[i][k];
            members[o] += weight[i];
        }
        std::vector<Point> goal(chosen.size());
        for (std::size_t p = first; p < chosen.size(); ++p) {
            if (members[p] <= 0) {
                goal[p] = chosen[p];
                continue;
            }
            for (std::size_t k = 0; k < kDims; ++k)
                goal[p][k] = sum[p][k] / members[p];
        }
        std::vector<double> bestD(chosen.size(), std::numeric_limits<double>::max());
        std::vector<std::size_t> best(chosen.size());
        for (std::size_t p = first; p < chosen.size(); ++p)
            best[p] = picked[p - first];
        for (std::size_t i = 0; i < where.size(); ++i) {
            const std::size_t o = std::size_t(owner[i]);
            if (o < first || boundary[i] != boundary[picked[o - first]])
                continue;
            const double d = distance2Within(where[i], goal[o], bestD[o]);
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

// How many times a chart of so many patches holds the paper. Every colour of a profile is taken
// relative to the paper, so that a reading's noise on the paper moves all of them: a few more
// readings of it are worth more than as many more colours, the more so the more patches the chart has,
// and even the smallest chart reads it four times.
int paperReadings(int requested)
{
    return std::min(16, std::max(4, int(std::lround(std::sqrt(double(requested)) / 2.5))));
}

} // namespace

std::vector<std::vector<double>> spreadPatches(const SpreadRequest& request, const SpreadModel& model)
{
    const int papers = paperReadings(request.requested);
    SpreadRequest distinct = request;
    distinct.requested -= papers - 1;
    std::vector<std::vector<double>> out =
        distinctPatches(distinct, model, deviceScaleOf(request.channels == 3, request.requested));
    // The paper first, its other readings spread evenly over the chart.
    const std::vector<double> paper = out.front();
    for (int k = 1; k < papers; ++k)
        out.insert(out.begin() + std::ptrdiff_t(std::size_t(k) * std::size_t(request.requested) / std::size_t(papers)),
                   paper);
    return out;
}

} // namespace chart
} // namespace corvex
