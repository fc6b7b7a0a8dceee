#include "PrinterBuild.h"

#include "Colorimetry.h"
#include "IccFile.h"
#include "ProfileMetadata.h"
#include "PrinterModel.h"
#include "PrinterObjects.h"
#include "RecentResults.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace corvex {
namespace printer {

using namespace model;

namespace {

// What a build's gamut shell and A2B tables depend on: the forward grid and the settings that the
// inversion and the perceptual and saturation mappings read.
struct ShellInputs {
    int channels = 0, points = 0;
    bool cmyk = false;
    std::shared_ptr<const std::vector<double>> grid; // Lab of the grid's nodes
    double inkLimit = 0;
    BlackRule black;
    bool intelligentBlack = false;
    std::vector<InkRule> extraInks;
    double saturation = 0, contrast = 0, neutralizeGray = 0;
    int perceptualType = 0;
    int version = 0;

    bool operator==(const ShellInputs& o) const
    {
        auto sameRule = [](const InkRule& a, const InkRule& b) {
            return a.demand == b.demand && a.percent == b.percent && a.hueLikeness == b.hueLikeness &&
                   a.neutralAmount == b.neutralAmount && a.preserveGamut == b.preserveGamut;
        };
        return channels == o.channels && points == o.points && cmyk == o.cmyk && inkLimit == o.inkLimit &&
               black.position == o.black.position && black.k == o.black.k && black.width == o.black.width &&
               intelligentBlack == o.intelligentBlack && extraInks.size() == o.extraInks.size() &&
               std::equal(extraInks.begin(), extraInks.end(), o.extraInks.begin(), sameRule) &&
               saturation == o.saturation && contrast == o.contrast && neutralizeGray == o.neutralizeGray &&
               perceptualType == o.perceptualType && version == o.version && (grid == o.grid || *grid == *o.grid);
    }
};

// What a build's B2A and gamut tables depend on besides: their size and whether they have input curves.
struct TableInputs {
    ShellInputs shell;
    int bits = 0, points = 0;
    bool operator==(const TableInputs& o) const { return bits == o.bits && points == o.points && shell == o.shell; }
};

struct KeptShell {
    GamutShell shell;
    std::vector<std::vector<cmsUInt16Number>> a2b;
};
struct KeptTables {
    std::vector<std::vector<cmsUInt16Number>> b2a;
    std::vector<cmsUInt16Number> gamut;
};

// The shells and tables of the last few builds: a printer's profile is built again from the same
// measurements with settings the inversion does not read (description, embedded documents, the A2B
// table's precision), and the inversion is most of a build. Kept as the forward fits are: by their
// full inputs, for grids of at most 16 MB.
RecentResults<ShellInputs, KeptShell>& recentShells()
{
    static auto* shells = new RecentResults<ShellInputs, KeptShell>;
    return *shells;
}
RecentResults<TableInputs, KeptTables>& recentTables()
{
    static auto* tables = new RecentResults<TableInputs, KeptTables>;
    return *tables;
}
constexpr std::size_t kLargestKeptNodes = (std::size_t(16) << 20) / (3 * sizeof(double));

// How far the colorimetric table's entries reach beyond the device's range (a full channel 1): a
// cell or two of the table's change of ink across the gamut's surface. A third puts the curves'
// corners on entries of their tables (0 at entry 819 of 4096, as the 16-bit entry 13107 reads): no
// ink prints as none.
constexpr double kReach = 1.0 / 3.0;

// trimRoundedTotal for a table read through ReachCurves: the sum of the inks the curves give kept
// under the cap, a step at a time from the largest of the first three entries.
void trimReachingTotal(cmsUInt16Number* entry, int channels, double cap, const ReachCurves& curves)
{
    for (int guard = 0; guard < 64; ++guard) {
        double sum = 0;
        for (int d = 0; d < channels; ++d)
            sum += d < curves.extended() ? curves.deviceOf(entry[d] / 65535.0) : entry[d] / 65535.0;
        if (sum <= cap + 1e-12)
            break;
        cmsUInt16Number* largest = std::max_element(entry, entry + 3);
        if (*largest > 0)
            --*largest;
    }
}

// The grid position (0..1) of a PCS value in a B2A table without input curves: its encoding in the
// profile's version.
double plainPosition(int channel, double v, int version)
{
    double u;
    if (version >= 4)
        u = channel == 0 ? v / 100.0 : (v + 128.0) / 255.0;
    else
        u = channel == 0 ? v * 652.80 / 65535.0 : (v + 128.0) * 256.0 / 65535.0;
    return std::min(1.0, std::max(0.0, u));
}

// A colour of the gamut and the eight nodes of the colorimetric table's cell that holds it, with their
// weights as the table is interpolated: trilinearly (Little CMS reads a Lab table of an output
// profile so, as ArgyllCMS does).
struct SurfaceSample {
    Vec3 lab, target; // where it lies, and the colour the table should print there
    double scale;     // of its residual
    // The residual of a difference from the target as a linear map of its Lab: on the paper's faces the
    // three terms whose squares sum to its CIEDE2000 (a trilinear cell's compromise falls where that
    // weighs it least, mostly in chroma), elsewhere Lab itself.
    double metric[3][3];
    bool paper = false; // on the paper's faces or their edges (CMYK without black)
    std::uint32_t node[8];
    double weight[8];
};

// The nodes of the colorimetric table about the gamut's surface and the colours that place them.
struct SurfaceNodes {
    int dim = 0;
    std::vector<SurfaceSample> samples;
    // The table's device values, dim a node (cyan, magenta, yellow and black may reach beyond 0..1).
    std::vector<double> device;
    // The nodes that move, and for each one its uses (sample * 8 + corner) from first[m] on, the most
    // its inks may sum to and the colour it printed as solved.
    std::vector<std::size_t> moving, first;
    std::vector<std::uint32_t> uses;
    std::vector<double> rest, low, high; // low and high: four a node
    std::vector<Vec3> held;
};

// SurfaceSample::metric at a colour, by central differences of Inverter::deltaE2000Terms; about a
// neutral, where its hue is not defined and its chroma term not linear, the lightness term and a* and b*
// as CIEDE2000 scales them there.
void setDeltaE2000Metric(const Vec3& lab, double (&m)[3][3])
{
    const double chroma = std::hypot(lab[1], lab[2]);
    if (chroma < 0.5) {
        const double l50 = (lab[0] - 50) * (lab[0] - 50);
        const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
        for (int c = 0; c < 3; ++c)
            for (int a = 0; a < 3; ++a)
                m[c][a] = c != a ? 0.0 : c == 0 ? 1.0 / sl : c == 1 ? 1.5 : 1.0;
        return;
    }
    constexpr double h = 1e-3;
    for (int a = 0; a < 3; ++a) {
        Vec3 up = lab, down = lab;
        up[std::size_t(a)] += h;
        down[std::size_t(a)] -= h;
        double ru[3], rd[3];
        Inverter::deltaE2000Terms(up, lab, chroma, ru);
        Inverter::deltaE2000Terms(down, lab, chroma, rd);
        for (int c = 0; c < 3; ++c)
            m[c][a] = (ru[c] - rd[c]) / (2 * h);
    }
}

// SurfaceSample::metric of Lab itself.
void setLabMetric(double (&m)[3][3])
{
    for (int c = 0; c < 3; ++c)
        for (int a = 0; a < 3; ++a)
            m[c][a] = c == a ? 1.0 : 0.0;
}

// An entry with an ink of the first three below this lies on the device's face: the search leaves an
// ink it drives to the face up to some thousandths above none, and an entry so close carries the
// other inks' balance of the face into the cells about it as one on it does.
constexpr double kOnDeviceFace = 1e-2;

// The most black may change between neighbouring entries of a table beyond what the curve asks.
constexpr double kBlackStep = 0.1;

// The inks the table's curves give for device values.
inline void clampedInks(const double* y, int dim, int moved, double* z)
{
    for (int a = 0; a < dim; ++a)
        z[a] = a < moved ? std::min(1.0, std::max(0.0, y[a])) : y[a];
}

// One moving node solved with its neighbours held: the N channels that move (CMY, or CMY and black)
// that bring its samples back closest in Lab, with a pull of weight hold toward the colour it printed
// as solved, by damped Gauss-Newton steps under its box and ink cap.
template <int N>
void solveSurfaceNode(const DeviceGrid& grid, SurfaceNodes& nodes, std::size_t m, double reach, double hold)
{
    const int dim = nodes.dim;
    const std::size_t n = nodes.moving[m], begin = nodes.first[m], count = nodes.first[m + 1] - begin;
    double* own = &nodes.device[n * std::size_t(dim)];
    // Each sample's device values with this node's moving channels left out, this node's weight in
    // it, its target, scale and metric, side by side (the samples themselves lie all over a large
    // table, and every evaluation reads each of them); last, the node itself (the pull). Then what each
    // prints at the point last evaluated in full, and at a step tried. The thread's own buffers, kept
    // from node to node: a build solves thousands of nodes a sweep.
    struct Use {
        double base[4]; // CMYK at most (placeSurfaceNodes)
        Vec3 target;
        double metric[3][3];
        double scale, weight;
    };
    thread_local std::vector<Use> terms;
    thread_local std::vector<Vec3> printed, stepped;
    terms.assign(count + 1, Use{});
    printed.resize(count + 1);
    stepped.resize(count + 1);
    for (std::size_t u = 0; u < count; ++u) {
        const std::uint32_t code = nodes.uses[begin + u];
        const SurfaceSample& s = nodes.samples[code / 8];
        Use& t = terms[u];
        for (int v = 0; v < 8; ++v) {
            const double* c = &nodes.device[std::size_t(s.node[v]) * std::size_t(dim)];
            for (int a = 0; a < dim; ++a)
                t.base[a] += s.weight[v] * (s.node[v] == n && a < N ? 0.0 : c[a]);
        }
        t.weight = s.weight[code % 8];
        t.target = s.target;
        t.scale = s.scale;
        std::memcpy(t.metric, s.metric, sizeof t.metric);
    }
    const double pull = std::sqrt(hold);
    {
        Use& t = terms[count];
        for (int a = N; a < dim; ++a)
            t.base[a] = own[a];
        t.weight = 1.0;
        t.target = nodes.held[m];
        t.scale = pull;
    }
    // The squared error at x (the colours it prints into at); with jtj and jtr, the normal equations
    // there too, from the colours already in at when known (a step taken starts the next Gauss-Newton
    // iteration where the step's own evaluation left off). With a bound, the sum stops as soon as it
    // reaches the bound (the terms are squares: it cannot fall back below it), and at is left partly
    // written: only a step that comes out below the bound is taken.
    auto evaluate = [&](const double* x, double (*jtj)[N], double* jtr, std::vector<Vec3>& at, bool known,
                        double bound) {
        double e = 0;
        // The sums in locals, the lower triangle of Jt J from the upper (the same products in the
        // same order), copied out at the end.
        double sumJtj[N][N] = {}, sumJtr[N] = {};
        for (std::size_t u = 0; u <= count; ++u) {
            const bool self = u == count;
            const Use& term = terms[u];
            const Vec3& target = term.target;
            const double scale = term.scale, w = term.weight;
            double y[8], z[8];
            for (int a = 0; a < dim; ++a)
                y[a] = term.base[a] + (a < N ? w * x[a] : 0.0);
            clampedInks(y, dim, N, z);
            if (!known)
                at[u] = grid(z);
            const Vec3& f = at[u];
            // The samples' residuals in CIEDE2000's terms, the pull's in Lab.
            auto weigh = [&](const double* d, double* out) {
                for (int c = 0; c < 3; ++c)
                    out[c] = self ? d[c] : term.metric[c][0] * d[0] + term.metric[c][1] * d[1] + term.metric[c][2] * d[2];
            };
            double r[3], d[3];
            for (int c = 0; c < 3; ++c)
                d[c] = scale * (f[std::size_t(c)] - target[std::size_t(c)]);
            weigh(d, r);
            e += r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
            if (!jtj) {
                if (e >= bound)
                    return e;
                continue;
            }
            double jac[3][N];
            for (int a = 0; a < N; ++a) {
                const double h = y[a] > 0.5 ? -1e-4 : 1e-4;
                const double keep = z[a];
                z[a] = std::min(1.0, std::max(0.0, y[a] + h));
                // An ink held at 0 or 1 by the curves on both sides of the step prints the same colour.
                const Vec3 g = z[a] == keep ? f : grid(z);
                z[a] = keep;
                double column[3];
                for (int c = 0; c < 3; ++c)
                    d[c] = scale * w * (g[std::size_t(c)] - f[std::size_t(c)]) / h;
                weigh(d, column);
                for (int c = 0; c < 3; ++c)
                    jac[c][a] = column[c];
            }
            for (int a = 0; a < N; ++a) {
                for (int c = 0; c < 3; ++c)
                    sumJtr[a] += jac[c][a] * r[c];
                for (int b = a; b < N; ++b)
                    for (int c = 0; c < 3; ++c)
                        sumJtj[a][b] += jac[c][a] * jac[c][b];
            }
        }
        if (jtj)
            for (int a = 0; a < N; ++a) {
                jtr[a] = sumJtr[a];
                for (int b = 0; b < N; ++b)
                    jtj[a][b] = b >= a ? sumJtj[a][b] : sumJtj[b][a];
            }
        return e;
    };
    double x[N];
    for (int a = 0; a < N; ++a)
        x[a] = own[a];
    double mu = 1e-3;
    bool known = false;
    for (int it = 0; it < 3; ++it) {
        double jtj[N][N], jtr[N];
        const double e = evaluate(x, jtj, jtr, printed, known, std::numeric_limits<double>::infinity());
        bool improved = false;
        for (int tries = 0; tries < 6 && !improved; ++tries) {
            double step[N], y[N];
            if (!dampedStep<N>(jtj, jtr, mu, step)) {
                mu *= 10;
                continue;
            }
            for (int a = 0; a < N; ++a)
                y[a] = x[a] + step[a];
            const double* low = &nodes.low[m * 4];
            const double* high = &nodes.high[m * 4];
            if constexpr (N > 3)
                y[3] = std::min(high[3], std::max(low[3], y[3]));
            projectReaching<3>(y, nodes.rest[m] - (N > 3 ? std::max(0.0, y[N - 1]) : 0.0), reach);
            for (int a = 0; a < 3; ++a)
                y[a] = std::min(high[a], std::max(low[a], y[a]));
            if (evaluate(y, nullptr, nullptr, stepped, false, e) < e) {
                std::copy(y, y + N, x);
                printed.swap(stepped);
                known = true;
                mu = std::max(1e-6, mu / 4);
                improved = true;
            } else {
                mu *= 6;
            }
        }
        if (!improved)
            break;
    }
    std::copy(x, x + N, own);
}

// The colorimetric table's nodes outside the gamut next to nodes inside, placed with their
// neighbours. Each such node is solved alone as the closest printable colour to its own Lab, but a
// colour between it and a node inside interpolates their device values, and what that prints is not
// the colour: the one- and two-ink tints on the paper, the gamut's surface, came back half a unit of
// CIEDE2000 off. Here the evidence is the printable colours of the device's faces, of its ink limit
// and of a coarser lattice inside, at every eighth of black (those the black curve allows), that fall
// in a cell with a node outside, and the middles of the edges from those nodes to their neighbours
// with what the table's own solve prints for them (the closest printable colour, for a middle beyond
// the surface; the farther out, the less it counts). Each such node takes the inks that bring this
// evidence back as closely as they can, by least squares (the paper's faces in CIEDE2000's own terms,
// the rest in Lab), with the colour it printed as solved as a weak pull: cyan, magenta and yellow in
// the curves' reach beyond 0..1, under its share of the ink limit, and black only lower than it was
// (not below the curve without intelligent black, not at all near neutral). The nodes move a parity
// class at a time: nodes of one class share no cell, so each solves with the others fixed and the
// result does not depend on the order of the work. Nodes inside the gamut stay as solved, but for those
// on a face of the device (an ink at none) in a cell with a colour of the paper's faces and next to a
// node outside: kept as solved, they carried an ink the tint has none of (black from the curve among
// them) into the tints beside them, up to a quarter unit off. These move with the others, their own
// colour counting forty times a ridge's colour, so that they give up little of it (the colours inside
// about them come back as closely as before). RGB and CMYK printers: the extra inks' rules would not
// print the faces' colours as they are.
template <class Entry, class CurveBlack, class Printed>
void placeSurfaceNodes(const Inverter& inverter, int bp, const PcsScale* scale, int version, double cap,
                       const ReachCurves& curves, bool intelligentBlack, const CurveBlack& curveBlack,
                       const Printed& printedOf, std::vector<Entry>& entries, ThreadPool& pool,
                       const Progress& progress)
{
    const DeviceGrid& grid = inverter.grid;
    const int dim = grid.dim();
    if (dim > 4)
        return;
    const int moved = curves.extended();
    const std::size_t count = entries.size();
    // Inside: printed within 0.045 (the search stops within 0.01, the smoothing of black allows 0.03).
    constexpr double kInside = 2e-3;
    std::vector<char> outside(count);
    for (std::size_t n = 0; n < count; ++n)
        outside[n] = entries[n].error > kInside;
    // The nodes that may move: those outside, and those inside on the device's faces (an ink of the
    // first three at none) next to one outside (of these, only the ones of a cell with a colour of the
    // paper's faces move: below).
    const std::size_t points = std::size_t(bp);
    std::vector<char> moves(outside);
    for (std::size_t n = 0; n < count; ++n) {
        if (outside[n] || std::min({entries[n].x[0], entries[n].x[1], entries[n].x[2]}) > kOnDeviceFace)
            continue;
        const std::size_t at[3] = {n / (points * points), (n / points) % points, n % points};
        bool beside = false;
        for (int o = 0; o < 27 && !beside; ++o) {
            const int step[3] = {o / 9 - 1, (o / 3) % 3 - 1, o % 3 - 1};
            std::size_t other = 0;
            bool in = true;
            for (int c = 0; c < 3; ++c) {
                const long v = long(at[c]) + step[c];
                in = in && v >= 0 && v < long(points);
                other = other * points + std::size_t(std::max(0L, v));
            }
            beside = in && outside[other];
        }
        moves[n] = beside;
    }

    SurfaceNodes nodes;
    nodes.dim = dim;
    // The samples: device values whose colours fall in a cell with a node outside.
    const std::size_t strideL = std::size_t(bp) * std::size_t(bp), strideA = std::size_t(bp);
    const std::size_t stride[3] = {strideL, strideA, 1};
    // The cell of a sample's Lab and its corners' weights; whether a corner is outside.
    auto place = [&](SurfaceSample& s) {
        int at[3];
        double f[3];
        for (int c = 0; c < 3; ++c) {
            const double g = (scale ? scale->position(c, s.lab[std::size_t(c)])
                                    : plainPosition(c, s.lab[std::size_t(c)], version)) *
                             double(bp - 1);
            at[c] = std::min(bp - 2, std::max(0, int(std::floor(g))));
            f[c] = std::min(1.0, std::max(0.0, g - at[c]));
        }
        bool touches = false;
        for (int v = 0; v < 8; ++v) {
            const int o[3] = {v >> 2, (v >> 1) & 1, v & 1};
            std::size_t corner = 0;
            double w = 1;
            for (int c = 0; c < 3; ++c) {
                corner += std::size_t(at[c] + o[c]) * stride[c];
                w *= o[c] ? f[c] : 1.0 - f[c];
            }
            s.node[v] = std::uint32_t(corner);
            s.weight[v] = w;
            touches = touches || (moves[corner] && w > 1e-9);
        }
        return touches;
    };
    // CMYK: the faces on the paper without black are the gamut's surface in the light and bright colours,
    // their edges (the one-ink ramps) its ridges, which a trilinear cell follows least well: they
    // count the most, the faces next, so that the colours printed there with one or two inks come
    // back through the table rather than the compromise of everything else in their cells.
    constexpr double kRidgeScale = 10.0, kPaperFaceScale = 4.0, kInsideNodeScale = 400.0;
    auto add = [&](const double* d) {
        SurfaceSample s;
        s.lab = s.target = grid(d);
        s.scale = 1.0;
        if (dim > 3 && d[3] == 0) {
            const int zeros = int(d[0] == 0) + int(d[1] == 0) + int(d[2] == 0);
            s.scale = zeros >= 2 ? kRidgeScale : zeros == 1 ? kPaperFaceScale : 1.0;
            s.paper = zeros >= 1;
        }
        if (s.paper)
            setDeltaE2000Metric(s.target, s.metric);
        else
            setLabMetric(s.metric);
        // Without intelligent black, a colour is printed with at least the curve's black.
        if (dim > 3 && !intelligentBlack && d[3] < curveBlack(s.lab) - 1e-3)
            return;
        if (place(s))
            nodes.samples.push_back(s);
    };
    // Per level of black (CMYK: every eighth), the faces of the first three channels' cube (at 1/64
    // without black, else 1/32), the face of the ink limit and the cube's inside at 1/16 and 1/8.
    const int levels = dim > 3 ? 9 : 1;
    for (int level = 0; level < levels; ++level) {
        const double black = double(level) / 8;
        const int steps = level == 0 ? 64 : 32, inner = 4;
        const double room = dim > 3 ? cap - 1e-4 - black : 3.0;
        if (room < 0)
            break;
        double d[4] = {0, 0, 0, black};
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j)
                for (int k = 0; k <= steps; ++k) {
                    const bool face = i == 0 || j == 0 || k == 0 || i == steps || j == steps || k == steps;
                    if (!face && (i % inner || j % inner || k % inner))
                        continue;
                    d[0] = double(i) / steps, d[1] = double(j) / steps, d[2] = double(k) / steps;
                    if (d[0] + d[1] + d[2] <= room)
                        add(d);
                }
        if (room >= 3.0)
            continue;
        for (int free = 0; free < 3; ++free)
            for (int i = 0; i <= steps; ++i)
                for (int j = 0; j <= steps; ++j) {
                    const int a = (free + 1) % 3, b = (free + 2) % 3;
                    d[a] = double(i) / steps, d[b] = double(j) / steps;
                    d[free] = room - d[a] - d[b];
                    if (d[free] >= 0 && d[free] <= 1)
                        add(d);
                }
    }
    // Of the nodes inside, only those of cells that hold a colour of the paper's faces move.
    {
        std::vector<char> paperCell(count);
        for (const SurfaceSample& s : nodes.samples)
            if (s.paper)
                for (int v = 0; v < 8; ++v)
                    if (s.weight[v] > 1e-9)
                        paperCell[s.node[v]] = 1;
        for (std::size_t n = 0; n < count; ++n)
            moves[n] = outside[n] || (moves[n] && paperCell[n]);
    }
    // The moving nodes inside print their own colours, far more firmly than any tint is held.
    for (std::size_t n = 0; n < count; ++n) {
        if (!moves[n] || outside[n])
            continue;
        SurfaceSample s;
        s.lab = s.target = entries[n].target;
        s.scale = kInsideNodeScale;
        setLabMetric(s.metric);
        if (place(s))
            nodes.samples.push_back(s);
    }
    if (nodes.samples.empty())
        return;
    progress.check();
    // Beside the nodes outside that these colours reach, the middles of the edges from them to their
    // neighbours, each with the colour the table's own solve prints for it: itself inside the gamut,
    // the closest printable colour outside (so the colours beyond the surface keep being mapped near
    // where the nodes as solved map them).
    {
        std::vector<char> near(count);
        for (const SurfaceSample& s : nodes.samples)
            for (int v = 0; v < 8; ++v)
                if (outside[s.node[v]] && s.weight[v] > 1e-9)
                    near[s.node[v]] = 1;
        std::vector<SurfaceSample> middles;
        for (std::size_t n = 0; n < count; ++n) {
            if (!near[n])
                continue;
            for (int axis = 0; axis < 3; ++axis) {
                const std::size_t at = (n / stride[axis]) % std::size_t(bp);
                for (int side = -1; side <= 1; side += 2) {
                    if ((side < 0 && at == 0) || (side > 0 && at + 1 >= std::size_t(bp)))
                        continue;
                    const std::size_t other = side < 0 ? n - stride[axis] : n + stride[axis];
                    if (near[other] && other < n)
                        continue; // the edge is the other node's
                    SurfaceSample s;
                    for (int c = 0; c < 3; ++c)
                        s.lab[std::size_t(c)] =
                            0.5 * (entries[n].target[std::size_t(c)] + entries[other].target[std::size_t(c)]);
                    middles.push_back(s);
                }
            }
        }
        pool.parallelFor(middles.size(), 16, [&](std::size_t begin, std::size_t end) {
            progress.check();
            for (std::size_t i = begin; i < end; ++i)
                middles[i].target = printedOf(middles[i].lab);
        });
        for (SurfaceSample& s : middles) {
            double miss = 0;
            for (int c = 0; c < 3; ++c)
                miss += std::pow(s.target[std::size_t(c)] - s.lab[std::size_t(c)], 2.0);
            // Outside, the farther from the gamut the less it counts: the colours just beyond the
            // surface are the ones printed nearly as asked.
            s.scale = miss <= kInside ? 1.0 : 1.0 / (1.0 + std::sqrt(miss));
            setLabMetric(s.metric);
            if (place(s))
                nodes.samples.push_back(s);
        }
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> uses; // node, sample * 8 + corner
    for (std::size_t s = 0; s < nodes.samples.size(); ++s)
        for (int v = 0; v < 8; ++v)
            if (moves[nodes.samples[s].node[v]] && nodes.samples[s].weight[v] > 1e-9)
                uses.emplace_back(nodes.samples[s].node[v], std::uint32_t(s * 8 + std::size_t(v)));
    std::sort(uses.begin(), uses.end());
    for (std::size_t u = 0; u < uses.size(); ++u) {
        if (u == 0 || uses[u].first != uses[u - 1].first) {
            nodes.moving.push_back(uses[u].first);
            nodes.first.push_back(u);
        }
        nodes.uses.push_back(uses[u].second);
    }
    nodes.first.push_back(uses.size());
    nodes.device.resize(count * std::size_t(dim));
    for (std::size_t n = 0; n < count; ++n)
        for (int a = 0; a < dim; ++a)
            nodes.device[n * std::size_t(dim) + std::size_t(a)] = a < 3 ? entries[n].x[a] : entries[n].fixed[a - 3];
    for (std::size_t n : nodes.moving) {
        const Entry& e = entries[n];
        nodes.rest.push_back(dim > 3 ? e.free + e.fixed[0] : 1e9);
        for (int a = 0; a < 4; ++a) {
            double lo = -curves.reach(), hi = 1.0 + curves.reach();
            if (a >= moved) {
                lo = hi = 0;
            } else if (a == 3) {
                // Black moves down only, and without intelligent black not below the curve (where it
                // gives any); near-neutral entries keep the black they have (the curve's, as the
                // smoothing leaves them).
                const double v = e.fixed[0];
                const bool neutral = std::hypot(e.target[1], e.target[2]) < 2.0;
                lo = neutral ? v : !intelligentBlack && e.curve > 0 ? e.curve : lo;
                hi = v;
            }
            nodes.low.push_back(lo);
            nodes.high.push_back(hi);
        }
        nodes.held.push_back(grid(&nodes.device[n * std::size_t(dim)]));
    }
    // Where the curve's black begins, the moving nodes inside on a device face start with less black
    // (black free to rise again to what it was): less by as much as the curve's black there falls short
    // of a step of black (a step where the curve gives none, nothing where it gives a step or more), as
    // far as their colour still prints so. As solved they hold the most black that reaches
    // their colour, which on a face falls to none only at the gamut's surface, and from an ink at none
    // the solve does not see that the others could take black's place: a tint between them and the
    // surface took black it has none of from them (0.9 %, 0.27 CIEDE2000 off, for CM 33 % where the
    // curve begins). Deeper in, where black is the curve's, the tints come back as they are, and less
    // black there would print the colours inside about them with inks unlike their neighbours'.
    if (moved == 4)
        pool.parallelFor(nodes.moving.size(), 16, [&](std::size_t begin, std::size_t end) {
            progress.check();
            for (std::size_t m = begin; m < end; ++m) {
                const std::size_t n = nodes.moving[m];
                const Entry& e = entries[n];
                const double black = e.fixed[0];
                const double start = std::max({0.0, nodes.low[m * 4 + 3], black - (kBlackStep - e.curve)});
                if (outside[n] || black <= start + 1e-4 || std::min({e.x[0], e.x[1], e.x[2]}) > kOnDeviceFace)
                    continue;
                double fixed[5], x[3];
                std::copy(e.fixed, e.fixed + 5, fixed);
                fixed[0] = start;
                if (inverter.solveFrom(e.target, fixed, e.free + black - start, e.x, x) > kInside)
                    continue;
                double* own = &nodes.device[n * std::size_t(dim)];
                std::copy(x, x + 3, own);
                own[3] = start;
            }
        });

    // The pull toward the colour as solved, against the sum of the squared errors of its samples.
    constexpr double kHold = 0.01;
    constexpr int kSweeps = 5;
    for (int sweep = 0; sweep < kSweeps; ++sweep)
        for (int parity = 0; parity < 8; ++parity) {
            progress.check();
            pool.parallelFor(nodes.moving.size(), 16, [&](std::size_t begin, std::size_t end) {
                for (std::size_t m = begin; m < end; ++m) {
                    const std::size_t n = nodes.moving[m];
                    const std::size_t i = n / strideL, j = (n / strideA) % strideA, k = n % strideA;
                    if (int((i & 1) << 2 | (j & 1) << 1 | (k & 1)) != parity)
                        continue;
                    if (moved == 4)
                        solveSurfaceNode<4>(grid, nodes, m, curves.reach(), kHold);
                    else
                        solveSurfaceNode<3>(grid, nodes, m, curves.reach(), kHold);
                }
            });
        }
    for (std::size_t n : nodes.moving) {
        for (int a = 0; a < 3; ++a)
            entries[n].x[a] = nodes.device[n * std::size_t(dim) + std::size_t(a)];
        if (moved > 3)
            entries[n].fixed[0] = nodes.device[n * std::size_t(dim) + 3];
    }
}

} // namespace


double BlackRule::curve(double at) const
{
    if (position.empty())
        return 0;
    if (at <= position.front())
        return k.front();
    for (std::size_t i = 1; i < position.size(); ++i)
        if (at <= position[i]) {
            double span = position[i] - position[i - 1];
            double f = span > 0 ? (at - position[i - 1]) / span : 1.0;
            return k[i - 1] + f * (k[i] - k[i - 1]);
        }
    return k.back();
}

double InkRule::amount(double at) const
{
    double v = percent.back();
    if (at <= demand.front())
        v = percent.front();
    else
        for (std::size_t i = 1; i < demand.size(); ++i)
            if (at <= demand[i]) {
                double span = demand[i] - demand[i - 1];
                double f = span > 0 ? (at - demand[i - 1]) / span : 1.0;
                v = percent[i - 1] + f * (percent[i] - percent[i - 1]);
                break;
            }
    return std::min(1.0, std::max(0.0, v / 100.0));
}

double BlackRule::operator()(double at, double chroma) const
{
    double fade = width <= 0 ? (chroma < 1e-6 ? 1.0 : 0.0) : std::max(0.0, 1.0 - chroma / (2.0 * width));
    return std::min(1.0, std::max(0.0, curve(at) / 100.0 * fade));
}

void presetBlackCurve(double start, double maximum, int type, std::vector<double>& k, std::vector<double>& position)
{
    // From "Light-" (black comes in late) to "Max" (black early): a smaller exponent gives more black at
    // every tone past the start; preset 4 is linear.
    static const double kExponent[9] = {2.5, 2.0, 1.5, 1.25, 1.0, 0.85, 0.7, 0.55, 0.4};
    if (type < 0 || type > 8)
        failArgument(CX_BAD_PARAMETER, "black curve type " + std::to_string(type) + " is outside 0-8");
    if (!(start >= 0 && start < 100))
        failArgument(CX_BAD_PARAMETER, "the black start " + numberText(start) + " % is outside 0-100 % (100 excluded)");
    if (!(maximum >= 0 && maximum <= 100))
        failArgument(CX_BAD_PARAMETER, "the maximum black " + numberText(maximum) + " % is outside 0-100 %");
    k = {0.0, 0.0};
    position = {0.0, start};
    for (int i = 1; i <= 10; ++i) {
        double t = i / 10.0;
        position.push_back(start + (100.0 - start) * t);
        k.push_back(maximum * std::pow(t, kExponent[type]));
    }
}

std::vector<std::uint8_t> buildPrinterProfile(const BuildInput& input, const BuildSettings& s, const Progress& progress)
{
    const int channels = input.channels;
    const bool cmyk = input.space != KV_CS_RGB; // CMYK and CMYK+N: inks on paper
    const int extras = cmyk ? channels - 4 : 0;
    const std::size_t count = input.xyz.size();
    if ((cmyk ? channels < 4 || channels > 8 : channels != 3) || count < 20 || input.device.size() != count * std::size_t(channels))
        fail(CX_BAD_PARAMETER, "a printer profile needs at least 20 patches of 3 (RGB) or 4-8 (CMYK, CMYK+N) device "
                               "channels; it has " + std::to_string(count) + " patches with " +
                                   std::to_string(input.device.size()) + " device values of " + std::to_string(channels) +
                                   " channels in " + spaceText(input.space));
    if (s.version != 2 && s.version != 4)
        fail(CX_INVALID_VERSION, "profile version " + std::to_string(s.version) + " is neither 2 nor 4");
    ThreadPool pool;
    progress.advance(0.01);

    // The forward model: the paper and media-relative Lab of every patch, fitted and evaluated onto the grid.
    const ForwardModel model = fitForwardModel(input, s.smoothness, s.a2bPoints, pool, progress);
    const Vec3 paper = model.paper;
    const Vec3 d50 = Colorimetry::instance().d50White();
    const DeviceGrid& grid = model.grid;
    progress.advance(0.5);
    progress.check();

    // Darkest neutral.
    const double cap = cmyk ? s.inkLimit : 3.0;
    double blackL = 100;
    {
        std::vector<double> x(static_cast<std::size_t>(channels), 0.0);
        for (std::size_t i = 0; i < grid.nodes(); ++i) {
            grid.coordinates(i, x.data());
            double sum = 0;
            for (double v : x)
                sum += v;
            if (cmyk && sum > s.inkLimit + 1e-9)
                continue;
            const double* n = grid.node(i);
            blackL = std::min(blackL, n[0]);
        }
    }
    blackL = std::min(blackL, 99.0);

    // Hue and chroma of each extra ink's solid on the paper.
    std::vector<Vec3> extraSolid;
    for (int e = 0; e < extras; ++e) {
        std::vector<double> x(static_cast<std::size_t>(channels), 0.0);
        x[std::size_t(4 + e)] = 1.0;
        extraSolid.push_back(lchOf(grid(x.data())));
    }
    // Each extra ink's rule (the default where none is set), looked up at every B2A entry: kept
    // once here, not copied (with its curve's two arrays) at each look.
    std::vector<InkRule> extraRules(static_cast<std::size_t>(std::max(0, extras)));
    for (std::size_t e = 0; e < extraRules.size() && e < s.extraInks.size(); ++e)
        extraRules[e] = s.extraInks[e];
    auto ruleOf = [&](int e) -> const InkRule& { return extraRules[std::size_t(e)]; };
    auto extraAmounts = [&](double position, double chroma, double hue, double* out) {
        for (int e = 0; e < extras; ++e) {
            const InkRule& rule = ruleOf(e);
            double range = (20.0 + 0.8 * std::min(100.0, std::max(0.0, rule.hueLikeness))) * kPi / 180.0;
            double dh = std::fabs(std::remainder(hue - extraSolid[std::size_t(e)][2], 2 * kPi));
            double demand = std::max(0.0, 1.0 - dh / range) *
                            std::min(1.0, chroma / std::max(1.0, extraSolid[std::size_t(e)][1]));
            // Near-neutrals: the neutral amount's share, none on the paper, fading out with chroma.
            const double neutral = std::min(100.0, std::max(0.0, rule.neutralAmount)) / 100.0 *
                                   std::max(0.0, 1.0 - chroma / 15.0) *
                                   std::min(1.0, std::max(0.0, position / 100.0));
            demand = std::max(demand, neutral);
            double amount = rule.amount(demand);
            if (rule.preserveGamut)
                amount = std::max(amount, std::min(1.0, std::max(0.0, (demand - 0.75) / 0.25)));
            out[e] = amount;
        }
    };

    // The inks a B2A entry fixes before the inversion (black, then the extra inks) at a position along
    // the grey axis, chroma and hue; gives what is left of the ink limit for the first three channels.
    auto fixedFor = [&](double position, double chroma, double hue, double* fixed) {
        std::fill(fixed, fixed + 5, 0.0);
        if (!cmyk)
            return 3.0;
        fixed[0] = s.black(position, chroma);
        extraAmounts(position, chroma, hue, fixed + 1);
        // The extra inks give way to black and CMY under the limit: at most half of what is left. An
        // ink that preserves its gamut keeps its amount as long as it fits.
        double room = std::max(0.0, 0.5 * (cap - fixed[0])), used = 0, kept = 0;
        for (int e = 0; e < extras; ++e) {
            if (ruleOf(e).preserveGamut) {
                fixed[1 + e] = std::min(fixed[1 + e], std::max(0.0, cap - fixed[0] - kept));
                kept += fixed[1 + e];
            } else {
                used += fixed[1 + e];
            }
        }
        room = std::max(0.0, std::min(room, cap - fixed[0] - kept));
        if (used > room)
            for (int e = 0; e < extras; ++e)
                if (!ruleOf(e).preserveGamut)
                    fixed[1 + e] *= room / used;
        double fixedSum = 0;
        for (int d = 3; d < channels; ++d)
            fixedSum += fixed[d - 3];
        return cap - fixedSum - 1e-4;
    };

    // B2A tables: relative colorimetric (1), perceptual (0), saturation (2).
    const int bp = s.b2aPoints;
    const std::size_t bNodes = std::size_t(bp) * std::size_t(bp) * std::size_t(bp);
    const int outputs = channels;
    std::vector<std::vector<cmsUInt16Number>> b2a(3, std::vector<cmsUInt16Number>(bNodes * std::size_t(outputs)));
    std::vector<cmsUInt16Number> gamut(bNodes);
    Inverter inverter(grid, cap);
    const EntrySolver solveEntry{inverter, channels, cmyk, s.intelligentBlack};
    const double contrast = std::min(1.0, std::max(-1.0, (s.contrast - 50.0) / 50.0));
    const double chromaScale = 1.0 + (s.saturation - 50.0) / 100.0;
    // Version 4 places the perceptual intents' black at the reference medium's (L* 3.1373).
    const double referenceBlack = s.version >= 4 ? 3.1373 : 0.0;
    ShellInputs shellInputs;
    shellInputs.channels = channels;
    shellInputs.points = grid.points();
    shellInputs.cmyk = cmyk;
    shellInputs.grid = std::make_shared<const std::vector<double>>(grid.values());
    shellInputs.inkLimit = s.inkLimit;
    shellInputs.black = s.black;
    shellInputs.intelligentBlack = s.intelligentBlack;
    shellInputs.extraInks = s.extraInks;
    shellInputs.saturation = s.saturation;
    shellInputs.contrast = s.contrast;
    shellInputs.neutralizeGray = s.neutralizeGray;
    shellInputs.perceptualType = s.perceptualType;
    shellInputs.version = s.version;
    const bool keep = grid.nodes() <= kLargestKeptNodes;
    KeptShell kept;
    const bool shellKept = keep && recentShells().find(shellInputs, kept);
    GamutShell& shell = kept.shell;
    const Rendering rendering = s.perceptualType == 1   ? Rendering::Colorful
                                : s.perceptualType == 2 ? Rendering::Saturated
                                                        : Rendering::Perceptual;
    const GamutMapping perceptual(shell, blackL, referenceBlack, contrast, chromaScale, s.neutralizeGray, rendering);
    const GamutMapping saturation(shell, blackL, referenceBlack, contrast, chromaScale, s.neutralizeGray,
                                  Rendering::SaturationIntent);
    // The boundary the perceptual and saturation tables map to is the gamut they can reach: per lightness
    // and hue, the largest chroma the inversion prints within 1 unit with the black and extra inks those
    // tables give it there (the two share their lightness scale, so their positions on the grey axis).
    if (!shellKept) {
        const CellBounds cells(grid, cap);
        pool.parallelFor(std::size_t(GamutShell::kL * GamutShell::kH), 16, [&](std::size_t begin, std::size_t end) {
            progress.check();
            for (std::size_t n = begin; n < end; ++n) {
                const int l = int(n) / GamutShell::kH, hb = int(n) % GamutShell::kH;
                const double hue = GamutShell::hueOf(hb);
                const double position = 100.0 * (1.0 - perceptual.scaleOf(double(l)));
                double lo = 0, hi = 130;
                for (int it = 0; it < 9; ++it) {
                    const double c = 0.5 * (lo + hi);
                    double fixed[5], x[3];
                    const double free = fixedFor(position, c, hue, fixed);
                    const Vec3 target{{double(l), c * std::cos(hue), c * std::sin(hue)}};
                    // A colour clearly more than 1 from every cell under the limit is out of reach.
                    const bool inReach = cells.comesWithin(target, kShellReachBound) &&
                                         solveEntry(target, fixed, free, x, 1.0) < 1.0;
                    (inReach ? lo : hi) = c;
                }
                shell.set(l, hb, lo);
            }
        });
    }
    progress.check();
    // The tables' input scales (16-bit tables only: 8-bit curves would move the nodes): the colorimetric
    // table's dark end is the printer's darkest neutral, the other two's the PCS black they map to it.
    const PcsScale colorimetricScale(blackL, s.version, 256), mappedScale(referenceBlack, s.version, 256);
    const PcsScale* scales[3] = {nullptr, nullptr, nullptr};
    if (s.bits == 16) {
        scales[0] = scales[2] = &mappedScale;
        scales[1] = &colorimetricScale;
    }
    // One table's entries as solved, before they are written.
    struct Entry {
        Vec3 target;
        double x[3], fixed[5], free, error;
        double curve; // the black curve's black for the entry
        // The black the smoothing last tried and refused since the entry last changed (-1: none):
        // the same try again would be refused again.
        double refused;
    };
    // The colorimetric table's inks (RGB; CMYK without extra inks) reach beyond the device's range
    // (16-bit tables: an 8-bit table's curves would move its entries): its nodes outside the gamut
    // continue the inks of the nodes inside (placeSurfaceNodes).
    const ReachCurves colorimetricReach(kReach, cmyk ? 4 : 3);
    const ReachCurves* reachOf[3] = {nullptr, s.bits == 16 && channels <= 4 ? &colorimetricReach : nullptr, nullptr};
    // The black curve's black at a colour of the colorimetric table.
    auto curveBlack = [&](const Vec3& lab) {
        if (!cmyk)
            return 0.0;
        const double position = std::min(100.0, std::max(0.0, 100.0 * (100.0 - lab[0]) / (100.0 - blackL)));
        return s.black(position, std::hypot(lab[1], lab[2]));
    };
    // What the colorimetric table's solve prints for a colour.
    auto printedOf = [&](const Vec3& target) {
        const double position = std::min(100.0, std::max(0.0, 100.0 * (100.0 - target[0]) / (100.0 - blackL)));
        double fixed[5], device[8];
        const double free =
            fixedFor(position, std::hypot(target[1], target[2]), std::atan2(target[2], target[1]), fixed);
        solveEntry(target, fixed, free, device, 1e-4);
        for (int d = 3; d < channels; ++d)
            device[d] = fixed[d - 3];
        return grid(device);
    };
    const TableInputs tableInputs{shellInputs, s.bits, bp};
    KeptTables keptTables;
    if (keep && recentTables().find(tableInputs, keptTables)) {
        b2a = std::move(keptTables.b2a);
        gamut = std::move(keptTables.gamut);
        progress.advance(0.95);
    } else {
        std::vector<Entry> entries(bNodes);
        std::vector<double> black(bNodes);
        for (int intent = 0; intent < 3; ++intent) {
            const int table = intent == 0 ? 1 : intent == 1 ? 0 : 2; // order of work: colorimetric first
            pool.parallelFor(bNodes, 64, [&](std::size_t begin, std::size_t end) {
                progress.check();
                for (std::size_t n = begin; n < end; ++n) {
                    int i = int(n / std::size_t(bp * bp)), j = int((n / std::size_t(bp)) % std::size_t(bp)), k = int(n % std::size_t(bp));
                    Vec3 lab = scales[table] ? scales[table]->node(i, j, k, bp) : labOfNode(i, j, k, bp, s.version);
                    Vec3 target = lab;
                    double position;
                    if (table == 1) {
                        position = std::min(100.0, std::max(0.0, 100.0 * (100.0 - lab[0]) / (100.0 - blackL)));
                    } else {
                        const GamutMapping& mapping = table == 0 ? perceptual : saturation;
                        target = mapping.toPrinter(lab);
                        position = 100.0 * (1.0 - mapping.scalePosition(lab[0]));
                    }
                    Entry& entry = entries[n];
                    entry.target = target;
                    entry.refused = -1;
                    entry.free = fixedFor(position, std::hypot(target[1], target[2]), std::atan2(target[2], target[1]),
                                          entry.fixed);
                    const double curve = entry.fixed[0];
                    entry.curve = curve;
                    entry.error = solveEntry(target, entry.fixed, entry.free, entry.x, table == 1 ? 1e-4 : 0.25);
                    // What is left under the limit for the first three channels with the black chosen.
                    entry.free -= entry.fixed[0] - curve;
                }
            });
            progress.check();
            // Smooth black: where black rises steeply from the curve to what a neighbouring colour needs, the
            // entries on the low side take more (as long as they still print their colour, or miss it by no
            // more than before), so that black changes between neighbouring entries by at most kBlackStep
            // beyond what the curve asks. Near-neutral entries keep the curve's black.
            for (int pass = 0; cmyk && pass < 12; ++pass) {
                for (std::size_t n = 0; n < bNodes; ++n)
                    black[n] = entries[n].fixed[0];
                std::atomic<int> raised{0};
                pool.parallelFor(bNodes, 256, [&](std::size_t begin, std::size_t end) {
                    const std::size_t stride[3] = {std::size_t(bp) * std::size_t(bp), std::size_t(bp), 1};
                    for (std::size_t n = begin; n < end; ++n) {
                        Entry& entry = entries[n];
                        if (std::hypot(entry.target[1], entry.target[2]) < 2.0)
                            continue;
                        double need = 0;
                        for (int axis = 0; axis < 3; ++axis) {
                            const std::size_t at = (n / stride[axis]) % std::size_t(bp);
                            if (at > 0)
                                need = std::max(need, black[n - stride[axis]] - kBlackStep);
                            if (at + 1 < std::size_t(bp))
                                need = std::max(need, black[n + stride[axis]] - kBlackStep);
                        }
                        const double rest = entry.free + entry.fixed[0];
                        const double k = std::min({need, 1.0, rest});
                        if (k <= entry.fixed[0] + 1e-4 || k == entry.refused)
                            continue;
                        double fixed[5], x[3];
                        std::copy(entry.fixed, entry.fixed + 5, fixed);
                        fixed[0] = k;
                        const double e = inverter.solveFrom(entry.target, fixed, rest - k, entry.x, x);
                        if (e <= std::max(1e-3, entry.error + 1e-3)) {
                            std::copy(x, x + 3, entry.x);
                            entry.fixed[0] = k;
                            entry.free = rest - k;
                            entry.error = e;
                            entry.refused = -1;
                            ++raised;
                        } else {
                            entry.refused = k;
                        }
                    }
                });
                if (raised.load() == 0)
                    break;
            }
            if (reachOf[table])
                placeSurfaceNodes(inverter, bp, scales[1], s.version, cap, *reachOf[table], s.intelligentBlack,
                                  curveBlack, printedOf, entries, pool, progress);
            for (std::size_t n = 0; n < bNodes; ++n) {
                const Entry& entry = entries[n];
                cmsUInt16Number* o = &b2a[std::size_t(table)][n * std::size_t(outputs)];
                const ReachCurves* curves = reachOf[std::size_t(table)];
                for (int c = 0; c < 3; ++c)
                    o[c] = cmsUInt16Number(
                        std::lround((curves ? curves->entryOf(entry.x[c]) : entry.x[c]) * 65535.0));
                for (int d = 3; d < channels; ++d)
                    o[d] = cmsUInt16Number(std::lround(
                        (curves && d < curves->extended() ? curves->entryOf(entry.fixed[d - 3]) : entry.fixed[d - 3]) *
                        65535.0));
                // Rounding must not push the sum over the limit; only cyan, magenta and yellow give
                // way, black and the extra inks keeping the amounts fixed by their rules.
                if (cmyk && curves)
                    trimReachingTotal(o, channels, cap, *curves);
                else if (cmyk)
                    trimRoundedTotal(o, channels, 3, cap, 16);
                if (table == 1)
                    gamut[n] = std::sqrt(entry.error) > 1.0 ? 65535 : 0;
            }
            progress.advance(0.5 + 0.15 * (intent + 1));
        }
        if (keep)
            recentTables().keep(tableInputs, KeptTables{b2a, gamut});
    }
    progress.check();

    // A2B tables in the PCS encoding of the version: colorimetric (1) as the model prints, perceptual (0)
    // and saturation (2) through the inverse of their mappings.
    std::vector<std::vector<cmsUInt16Number>> a2b(3, std::vector<cmsUInt16Number>(grid.nodes() * 3));
    if (shellKept) {
        a2b = std::move(kept.a2b);
    } else {
        // The two mappings share their lightness scale: the lightness (two bisections) and the colour's
        // LCh worked out once a node.
        const bool sharedLightness = perceptual.sameLightness(saturation);
        pool.parallelFor(grid.nodes(), 256, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                const double* n = grid.node(i);
                const Vec3 printed{{n[0], n[1], n[2]}};
                const Vec3 lch = lchOf(printed);
                const double lightness = perceptual.lightnessFromPrinter(printed[0]);
                const double saturationLightness =
                    sharedLightness ? lightness : saturation.lightnessFromPrinter(printed[0]);
                const Vec3 byIntent[3] = {perceptual.fromPrinter(printed, lch, lightness), printed,
                                          saturation.fromPrinter(printed, lch, saturationLightness)};
                for (int t = 0; t < 3; ++t)
                    for (int c = 0; c < 3; ++c)
                        a2b[std::size_t(t)][i * 3 + std::size_t(c)] = encodeLab(byIntent[t][std::size_t(c)], c, s.version);
            }
        });
        if (keep)
            recentShells().keep(shellInputs, KeptShell{shell, a2b});
    }

    cmsContext ctx = IccFile::context();
    static const cmsColorSpaceSignature inkSpaces[5] = {cmsSigCmykData, cmsSig5colorData, cmsSig6colorData,
                                                        cmsSig7colorData, cmsSig8colorData};
    IccFile::BuiltProfile profile = IccFile::startBuilt(s.version, cmsSigOutputClass,
                                                        cmyk ? inkSpaces[extras] : cmsSigRgbData, cmsSigLabData,
                                                        INTENT_PERCEPTUAL);
    cmsHPROFILE h = profile.get();
    bool ok = true;
    {
        std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> desc(cmsMLUalloc(ctx, 1), cmsMLUfree);
        std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> copyright(cmsMLUalloc(ctx, 1), cmsMLUfree);
        // The description as the user named the profile, in any script.
        const std::string text = s.description.empty() ? std::string("Printer profile") : s.description;
        const std::wstring named = wide(utf16(text));
        ok = desc && copyright && cmsMLUsetWide(desc.get(), "en", "US", named.c_str()) &&
             cmsMLUsetASCII(copyright.get(), "en", "US", "No copyright, use freely") &&
             cmsWriteTag(h, cmsSigProfileDescriptionTag, desc.get()) &&
             cmsWriteTag(h, cmsSigCopyrightTag, copyright.get());
    }
    cmsCIEXYZ white{paper[0] / d50[1], paper[1] / d50[1], paper[2] / d50[1]};
    ok = ok && cmsWriteTag(h, cmsSigMediaWhitePointTag, &white);
    if (ok && s.adapted) {
        cmsFloat64Number chad[9]; // rows, as Little CMS lays out its matrices
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                chad[r * 3 + c] = s.adaptation[std::size_t(r)][std::size_t(c)];
        ok = cmsWriteTag(h, cmsSigChromaticAdaptationTag, chad);
    }
    {
        const cmsTagSignature a2bTags[3] = {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag};
        for (int t = 0; t < 3 && ok; ++t) {
            PipelinePtr forward = clutPipeline(channels, 3, s.a2bPoints, a2b[std::size_t(t)], s.bits);
            ok = cmsWriteTag(h, a2bTags[t], forward.get());
        }
        const cmsTagSignature b2aTags[3] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
        for (int t = 0; t < 3 && ok; ++t) {
            PipelinePtr inverse = clutPipeline(3, outputs, bp, b2a[std::size_t(t)], s.bits, scales[t], reachOf[t]);
            ok = cmsWriteTag(h, b2aTags[t], inverse.get());
        }
        if (ok) {
            PipelinePtr gamutLut = clutPipeline(3, 1, bp, gamut, 8, scales[1]);
            ok = cmsWriteTag(h, cmsSigGamutTag, gamutLut.get());
        }
    }
    // In the form the profile's version allows.
    ok = ok && writeProfileMetadata(h, s.metadata);
    if (ok && !s.cxf.empty()) {
        std::vector<char> tag(8 + s.cxf.size() + 1, '\0');
        std::memcpy(tag.data(), "text", 4);
        std::memcpy(tag.data() + 8, s.cxf.data(), s.cxf.size());
        ok = cmsWriteRawTag(h, cmsTagSignature(KV_TAG_CXF), tag.data(), cmsUInt32Number(tag.size()));
    }
    std::vector<std::uint8_t> bytes = IccFile::saveBuilt(h, ok);
    progress.advance(1.0);
    return bytes;
}

} // namespace printer
} // namespace corvex
