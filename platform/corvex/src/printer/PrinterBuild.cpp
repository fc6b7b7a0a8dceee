#include "PrinterBuild.h"

#include "Colorimetry.h"
#include "IccFile.h"
#include "PrinterObjects.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace corvex {
namespace printer {

namespace {

constexpr double kPi = 3.14159265358979323846;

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

    Vec3 operator()(const double* x) const { return eval(x, 0, 0); }

private:
    Vec3 eval(const double* x, int d, std::size_t base) const
    {
        if (m_dim - d > 3) {
            double p = std::min(1.0, std::max(0.0, x[d])) * (m_points - 1);
            int i = std::min(int(p), m_points - 2);
            double f = p - i;
            Vec3 a = eval(x, d + 1, base + std::size_t(i) * m_stride[std::size_t(d)]);
            if (f == 0)
                return a;
            Vec3 b = eval(x, d + 1, base + std::size_t(i + 1) * m_stride[std::size_t(d)]);
            return {{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])}};
        }
        // Tetrahedral over the last three channels: walk from the cell's low corner along the
        // channels in the order of falling fractions.
        double f[3];
        std::size_t at = base;
        std::size_t step[3];
        for (int k = 0; k < 3; ++k) {
            double p = std::min(1.0, std::max(0.0, x[d + k])) * (m_points - 1);
            int i = std::min(int(p), m_points - 2);
            f[k] = p - i;
            step[k] = m_stride[std::size_t(d + k)];
            at += std::size_t(i) * step[k];
        }
        int order[3] = {0, 1, 2};
        std::sort(order, order + 3, [&](int a, int b) { return f[a] > f[b]; });
        const double* c0 = &m_values[at * 3];
        Vec3 out{{c0[0], c0[1], c0[2]}};
        const double* last = c0;
        std::size_t pos = at;
        for (int k = 0; k < 3; ++k) {
            pos += step[order[k]];
            const double* c = &m_values[pos * 3];
            double w = f[order[k]];
            for (int j = 0; j < 3; ++j)
                out[std::size_t(j)] += w * (c[j] - last[j]);
            last = c;
        }
        return out;
    }

    int m_dim, m_points;
    std::vector<double> m_values;
    std::vector<std::size_t> m_stride;
};

Vec3 lchOf(const Vec3& lab)
{
    return {{lab[0], std::hypot(lab[1], lab[2]), std::atan2(lab[2], lab[1])}};
}

// Largest chroma of the printer's gamut over lightness (1 unit) and hue (4 degree) bins.
class GamutShell
{
public:
    static constexpr int kL = 101, kH = 90;
    void add(const Vec3& lab)
    {
        Vec3 lch = lchOf(lab);
        int l = int(std::lround(std::min(100.0, std::max(0.0, lch[0]))));
        double h = lch[2] < 0 ? lch[2] + 2 * kPi : lch[2];
        int hb = int(h / (2 * kPi) * kH) % kH;
        double& c = m_max[std::size_t(l * kH + hb)];
        c = std::max(c, lch[1]);
    }
    // Smooths holes: each bin takes the largest chroma of its neighbours' within one bin, scaled down.
    void finish()
    {
        std::vector<double> out(m_max.size(), 0.0);
        for (int l = 0; l < kL; ++l)
            for (int h = 0; h < kH; ++h) {
                double best = m_max[std::size_t(l * kH + h)];
                for (int dl = -1; dl <= 1; ++dl)
                    for (int dh = -1; dh <= 1; ++dh) {
                        int ll = l + dl, hh = (h + dh + kH) % kH;
                        if (ll < 0 || ll >= kL)
                            continue;
                        best = std::max(best, 0.97 * m_max[std::size_t(ll * kH + hh)]);
                    }
                out[std::size_t(l * kH + h)] = best;
            }
        m_max.swap(out);
    }
    double chroma(double lightness, double hue) const
    {
        double l = std::min(100.0, std::max(0.0, lightness));
        double h = hue < 0 ? hue + 2 * kPi : hue;
        double hp = h / (2 * kPi) * kH;
        int l0 = std::min(int(l), kL - 2), h0 = int(hp) % kH, h1 = (h0 + 1) % kH;
        double fl = l - l0, fh = hp - std::floor(hp);
        auto at = [&](int li, int hi) { return m_max[std::size_t(li * kH + hi)]; };
        return (1 - fl) * ((1 - fh) * at(l0, h0) + fh * at(l0, h1)) + fl * ((1 - fh) * at(l0 + 1, h0) + fh * at(l0 + 1, h1));
    }

private:
    std::vector<double> m_max = std::vector<double>(std::size_t(kL * kH), 0.0);
};

// Projects x (n values) onto the box 0..1 with a cap on their sum.
void project(double* x, int n, double cap)
{
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        x[i] = std::min(1.0, std::max(0.0, x[i]));
        sum += x[i];
    }
    if (sum <= cap)
        return;
    double lo = 0, hi = 1;
    for (int it = 0; it < 50; ++it) {
        double t = 0.5 * (lo + hi), s = 0;
        for (int i = 0; i < n; ++i)
            s += std::min(1.0, std::max(0.0, x[i] - t));
        (s > cap ? lo : hi) = t;
    }
    for (int i = 0; i < n; ++i)
        x[i] = std::min(1.0, std::max(0.0, x[i] - hi));
}

// Inverts the forward grid with the channels after the third fixed (black, extra inks): the CMY (or
// RGB) whose Lab is closest to the target under the box and the cap on their sum.
struct Inverter {
    const DeviceGrid& grid;
    int dim;
    // Seeds: per black level (extra inks at 0), device samples and their Lab.
    static constexpr int kBlackLevels = 11;
    static constexpr int kSeedPoints = 9;
    std::vector<std::vector<double>> seedDevice;
    std::vector<std::vector<Vec3>> seedLab;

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
    }

    Vec3 forward(const double* free, const double* fixed) const
    {
        double x[8];
        x[0] = free[0];
        x[1] = free[1];
        x[2] = free[2];
        for (int d = 3; d < dim; ++d)
            x[d] = fixed[d - 3];
        return grid(x);
    }
    static double error(const Vec3& a, const Vec3& b)
    {
        double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
        return d0 * d0 + d1 * d1 + d2 * d2;
    }

    // Returns the squared Lab error; out receives the free channels. fixed holds dim - 3 values.
    double solve(const Vec3& target, const double* fixed, double cap, double* out) const
    {
        const bool inks = dim > 3;
        const std::size_t level = inks ? std::size_t(std::lround(fixed[0] * (kBlackLevels - 1))) : 0;
        bool extras = false;
        for (int d = 4; d < dim; ++d)
            extras = extras || fixed[d - 3] > 0;
        const std::vector<double>& devices = seedDevice[level];
        const std::vector<Vec3>& labs = seedLab[level];
        std::size_t best = 0;
        double bestError = 1e300;
        for (std::size_t i = 0; i < labs.size(); ++i) {
            // With extra inks on, the seeds are looked at with them (every other seed suffices).
            if (extras && i % 2)
                continue;
            double e = error(extras ? forward(&devices[i * 3], fixed) : labs[i], target);
            if (e < bestError) {
                bestError = e;
                best = i;
            }
        }
        double x[3] = {devices[best * 3], devices[best * 3 + 1], devices[best * 3 + 2]};
        project(x, 3, cap);
        Vec3 f = forward(x, fixed);
        double e = error(f, target);
        double mu = 1e-3;
        for (int it = 0; it < 40 && e > 1e-10; ++it) {
            // Jacobian by differences, stepping inward at the box's upper edge.
            double jac[3][3];
            for (int c = 0; c < 3; ++c) {
                double y[3] = {x[0], x[1], x[2]};
                double h = y[c] > 0.5 ? -1e-4 : 1e-4;
                y[c] += h;
                Vec3 g = forward(y, fixed);
                for (int r = 0; r < 3; ++r)
                    jac[r][c] = (g[std::size_t(r)] - f[std::size_t(r)]) / h;
            }
            double jtj[3][3], jtr[3];
            for (int a = 0; a < 3; ++a) {
                jtr[a] = 0;
                for (int r = 0; r < 3; ++r)
                    jtr[a] += jac[r][a] * (f[std::size_t(r)] - target[std::size_t(r)]);
                for (int b = 0; b < 3; ++b) {
                    jtj[a][b] = 0;
                    for (int r = 0; r < 3; ++r)
                        jtj[a][b] += jac[r][a] * jac[r][b];
                }
            }
            bool improved = false;
            for (int tries = 0; tries < 8 && !improved; ++tries) {
                Mat3 m;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        m[std::size_t(a)][std::size_t(b)] = jtj[a][b] + (a == b ? mu * (jtj[a][a] + 1e-9) + 1e-12 : 0.0);
                bool ok = false;
                Mat3 inv = ColorMath::inverse(m, ok);
                if (!ok) {
                    mu *= 10;
                    continue;
                }
                Vec3 step = ColorMath::multiply(inv, {{-jtr[0], -jtr[1], -jtr[2]}});
                double y[3] = {x[0] + step[0], x[1] + step[1], x[2] + step[2]};
                project(y, 3, cap);
                Vec3 g = forward(y, fixed);
                double ge = error(g, target);
                if (ge < e) {
                    double moved = std::fabs(y[0] - x[0]) + std::fabs(y[1] - x[1]) + std::fabs(y[2] - x[2]);
                    std::copy(y, y + 3, x);
                    f = g;
                    e = ge;
                    mu = std::max(1e-6, mu / 4);
                    improved = true;
                    if (moved < 1e-7)
                        it = 1000;
                } else {
                    mu *= 6;
                }
            }
            if (!improved)
                break;
        }
        std::copy(x, x + 3, out);
        return e;
    }
};

// Lab of a grid node of the B2A input, in the encoding of the profile version.
Vec3 labOfNode(int i, int j, int k, int points, int version)
{
    double u[3] = {double(i) / (points - 1), double(j) / (points - 1), double(k) / (points - 1)};
    if (version >= 4)
        return {{u[0] * 100.0, u[1] * 255.0 - 128.0, u[2] * 255.0 - 128.0}};
    return {{u[0] * 65535.0 / 652.80, u[1] * 65535.0 / 256.0 - 128.0, u[2] * 65535.0 / 256.0 - 128.0}};
}

cmsUInt16Number encodeLab(double v, int channel, int version)
{
    double e;
    if (channel == 0)
        e = std::min(100.0, std::max(0.0, v)) * (version >= 4 ? 655.35 : 652.80);
    else
        e = (std::min(127.0, std::max(-128.0, v)) + 128.0) * (version >= 4 ? 257.0 : 256.0);
    return cmsUInt16Number(std::lround(std::min(65535.0, std::max(0.0, e))));
}

struct PipelineDeleter {
    void operator()(cmsPipeline* p) const { cmsPipelineFree(p); }
};
using PipelinePtr = std::unique_ptr<cmsPipeline, PipelineDeleter>;

// A pipeline of identity curves, a CLUT of the given 16-bit table, identity curves.
PipelinePtr clutPipeline(int inputs, int outputs, int points, const std::vector<cmsUInt16Number>& table, int bits)
{
    cmsContext ctx = IccFile::context();
    PipelinePtr lut(cmsPipelineAlloc(ctx, cmsUInt32Number(inputs), cmsUInt32Number(outputs)));
    if (!lut)
        fail(CX_MEM_ALLOC_ERROR);
    cmsStage* in = cmsStageAllocToneCurves(ctx, cmsUInt32Number(inputs), nullptr);
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, cmsUInt32Number(points), cmsUInt32Number(inputs),
                                            cmsUInt32Number(outputs), table.data());
    cmsStage* out = cmsStageAllocToneCurves(ctx, cmsUInt32Number(outputs), nullptr);
    bool ok = in && clut && out;
    if (ok) {
        ok = cmsPipelineInsertStage(lut.get(), cmsAT_END, in) && cmsPipelineInsertStage(lut.get(), cmsAT_END, clut) &&
             cmsPipelineInsertStage(lut.get(), cmsAT_END, out);
        in = clut = out = nullptr;
    }
    if (in)
        cmsStageFree(in);
    if (clut)
        cmsStageFree(clut);
    if (out)
        cmsStageFree(out);
    if (!ok)
        fail(CX_MEM_ALLOC_ERROR);
    if (bits == 8)
        cmsPipelineSetSaveAs8bitsFlag(lut.get(), TRUE);
    return lut;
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
    static const double kExponent[9] = {0.4, 0.55, 0.7, 0.85, 1.0, 1.25, 1.5, 2.0, 2.5};
    if (type < 0 || type > 8 || !(start >= 0 && start < 100) || !(maximum >= 0 && maximum <= 100))
        fail(CX_BAD_PARAMETER);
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
        fail(CX_BAD_PARAMETER);
    if (s.version != 2 && s.version != 4)
        fail(CX_INVALID_VERSION);
    ThreadPool pool;
    progress.advance(0.01);

    // The paper: the patches without ink (RGB: full white), else the lightest patch.
    Vec3 paper{{0, 0, 0}};
    int papers = 0;
    std::size_t lightest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bool blank = true;
        for (int c = 0; c < channels; ++c) {
            double v = input.device[i * std::size_t(channels) + std::size_t(c)];
            blank = blank && (cmyk ? v < 1e-9 : v > 1 - 1e-9);
        }
        if (blank) {
            for (int c = 0; c < 3; ++c)
                paper[std::size_t(c)] += input.xyz[i][std::size_t(c)];
            ++papers;
        }
        if (input.xyz[i][1] > input.xyz[lightest][1])
            lightest = i;
    }
    if (papers)
        for (double& v : paper)
            v /= papers;
    else
        paper = input.xyz[lightest];
    if (!(paper[0] > 0 && paper[1] > 0 && paper[2] > 0))
        fail(CX_BAD_VALUE);
    const Vec3 d50 = Colorimetry::instance().d50White();

    // Media-relative Lab of every patch (XYZ scaled so that the paper becomes D50).
    std::vector<double> labs(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 rel;
        for (int c = 0; c < 3; ++c) {
            double v = input.xyz[i][std::size_t(c)];
            if (!std::isfinite(v))
                fail(CX_BAD_VALUE);
            rel[std::size_t(c)] = v / paper[std::size_t(c)] * d50[std::size_t(c)];
        }
        Vec3 lab = ColorMath::xyzToLab(rel, d50);
        std::copy(lab.begin(), lab.end(), labs.begin() + std::ptrdiff_t(i * 3));
    }

    // Forward model: the smoothing grows by a factor of ten for every 25 steps of smoothness.
    const double smoothing = 2e-4 * std::pow(10.0, (s.smoothness - 50.0) / 25.0);
    ScatteredFit fit(channels, input.device, labs, smoothing, pool, progress);
    progress.check();

    DeviceGrid grid(channels, s.a2bPoints);
    {
        std::vector<double> coords(grid.nodes() * std::size_t(channels));
        for (std::size_t i = 0; i < grid.nodes(); ++i)
            grid.coordinates(i, &coords[i * std::size_t(channels)]);
        std::vector<double> out(grid.nodes() * 3);
        fit.evaluate(coords.data(), grid.nodes(), out.data(), pool, progress);
        for (std::size_t i = 0; i < grid.nodes(); ++i) {
            double* n = grid.node(i);
            n[0] = std::min(100.0, std::max(0.0, out[i * 3]));
            n[1] = std::min(127.0, std::max(-128.0, out[i * 3 + 1]));
            n[2] = std::min(127.0, std::max(-128.0, out[i * 3 + 2]));
        }
        // The paper is the white of the relative intents.
        double* white = grid.node(cmyk ? 0 : grid.nodes() - 1);
        white[0] = 100;
        white[1] = white[2] = 0;
    }
    progress.advance(0.5);
    progress.check();

    // Darkest neutral and the gamut shell.
    const double cap = cmyk ? s.inkLimit : 3.0;
    double blackL = 100;
    GamutShell shell;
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
            shell.add({{n[0], n[1], n[2]}});
        }
        shell.finish();
    }
    blackL = std::min(blackL, 99.0);

    // Hue and chroma of each extra ink's solid on the paper.
    std::vector<Vec3> extraSolid;
    for (int e = 0; e < extras; ++e) {
        std::vector<double> x(static_cast<std::size_t>(channels), 0.0);
        x[std::size_t(4 + e)] = 1.0;
        extraSolid.push_back(lchOf(grid(x.data())));
    }
    auto extraAmounts = [&](double chroma, double hue, double* out) {
        for (int e = 0; e < extras; ++e) {
            const InkRule rule = std::size_t(e) < s.extraInks.size() ? s.extraInks[std::size_t(e)] : InkRule();
            double range = (20.0 + 0.8 * std::min(100.0, std::max(0.0, rule.hueLikeness))) * kPi / 180.0;
            double dh = std::fabs(std::remainder(hue - extraSolid[std::size_t(e)][2], 2 * kPi));
            double demand = std::max(0.0, 1.0 - dh / range) *
                            std::min(1.0, chroma / std::max(1.0, extraSolid[std::size_t(e)][1]));
            out[e] = rule.amount(demand);
        }
    };

    // B2A tables: relative colorimetric (1), perceptual (0), saturation (2).
    const int bp = s.b2aPoints;
    const std::size_t bNodes = std::size_t(bp) * std::size_t(bp) * std::size_t(bp);
    const int outputs = channels;
    std::vector<std::vector<cmsUInt16Number>> b2a(3, std::vector<cmsUInt16Number>(bNodes * std::size_t(outputs)));
    std::vector<cmsUInt16Number> gamut(bNodes);
    Inverter inverter(grid, cap);
    const double contrast = std::min(1.0, std::max(-1.0, (s.contrast - 50.0) / 50.0));
    const double chromaScale = 1.0 + (s.saturation - 50.0) / 100.0;
    for (int intent = 0; intent < 3; ++intent) {
        const int table = intent == 0 ? 1 : intent == 1 ? 0 : 2; // order of work: colorimetric first
        pool.parallelFor(bNodes, 64, [&](std::size_t begin, std::size_t end) {
            progress.check();
            for (std::size_t n = begin; n < end; ++n) {
                int i = int(n / std::size_t(bp * bp)), j = int((n / std::size_t(bp)) % std::size_t(bp)), k = int(n % std::size_t(bp));
                Vec3 lab = labOfNode(i, j, k, bp, s.version);
                Vec3 target = lab;
                double position;
                if (table == 1) {
                    position = std::min(100.0, std::max(0.0, 100.0 * (100.0 - lab[0]) / (100.0 - blackL)));
                } else {
                    double t = std::min(1.0, std::max(0.0, lab[0] / 100.0));
                    t = t + contrast * t * (1 - t) * (2 * t - 1);
                    target[0] = blackL + (100.0 - blackL) * t;
                    position = 100.0 * (1.0 - t);
                    Vec3 lch = lchOf(lab);
                    // Near-greys pulled toward the press's grey by the neutral-grey setting (as the preview).
                    const double neutral = 1.0 - s.neutralizeGray / 100.0 * std::max(0.0, 1.0 - lch[1] / 10.0);
                    double c = lch[1] * chromaScale * (table == 2 ? 1.2 : 1.0) * neutral;
                    double boundary = shell.chroma(target[0], lch[2]);
                    double knee = (table == 2 ? 0.9 : 0.8) * boundary;
                    if (c > knee && boundary > 0) {
                        double room = boundary - knee;
                        c = knee + room * (1.0 - std::exp(-(c - knee) / room));
                    }
                    target[1] = c * std::cos(lch[2]);
                    target[2] = c * std::sin(lch[2]);
                }
                double chroma = std::hypot(target[1], target[2]);
                double fixed[5] = {0, 0, 0, 0, 0};
                if (cmyk) {
                    fixed[0] = s.black(position, chroma);
                    extraAmounts(chroma, std::atan2(target[2], target[1]), fixed + 1);
                    // The extra inks give way to black and CMY under the limit: at most half of what is left.
                    double room = std::max(0.0, 0.5 * (cap - fixed[0])), used = 0;
                    for (int e = 0; e < extras; ++e)
                        used += fixed[1 + e];
                    if (used > room)
                        for (int e = 0; e < extras; ++e)
                            fixed[1 + e] *= room / used;
                }
                double fixedSum = 0;
                for (int d = 3; d < channels; ++d)
                    fixedSum += fixed[d - 3];
                double x[3];
                double e = inverter.solve(target, fixed, cmyk ? cap - fixedSum - 1e-4 : 3.0, x);
                cmsUInt16Number* o = &b2a[std::size_t(table)][n * std::size_t(outputs)];
                for (int c = 0; c < 3; ++c)
                    o[c] = cmsUInt16Number(std::lround(x[c] * 65535.0));
                for (int d = 3; d < channels; ++d)
                    o[d] = cmsUInt16Number(std::lround(fixed[d - 3] * 65535.0));
                // Rounding must not push the sum over the limit.
                if (cmyk) {
                    for (int guard = 0; guard < 16; ++guard) {
                        double sum = 0;
                        for (int d = 0; d < channels; ++d)
                            sum += o[d];
                        if (sum / 65535.0 <= cap + 1e-12)
                            break;
                        int largest = int(std::max_element(o, o + 3) - o);
                        if (o[largest] > 0)
                            --o[largest];
                    }
                }
                if (table == 1)
                    gamut[n] = std::sqrt(e) > 1.0 ? 65535 : 0;
            }
        });
        progress.advance(0.5 + 0.15 * (intent + 1));
    }
    progress.check();

    // A2B tables in the PCS encoding of the version.
    std::vector<cmsUInt16Number> a2b(grid.nodes() * 3);
    for (std::size_t i = 0; i < grid.nodes(); ++i)
        for (int c = 0; c < 3; ++c)
            a2b[i * 3 + std::size_t(c)] = encodeLab(grid.node(i)[c], c, s.version);

    cmsContext ctx = IccFile::context();
    std::unique_ptr<void, int (*)(cmsHPROFILE)> profile(cmsCreateProfilePlaceholder(ctx), cmsCloseProfile);
    cmsHPROFILE h = profile.get();
    if (!h)
        fail(CX_MEM_ALLOC_ERROR);
    cmsSetProfileVersion(h, s.version == 2 ? 2.4 : 4.3);
    cmsSetDeviceClass(h, cmsSigOutputClass);
    static const cmsColorSpaceSignature inkSpaces[5] = {cmsSigCmykData, cmsSig5colorData, cmsSig6colorData,
                                                        cmsSig7colorData, cmsSig8colorData};
    cmsSetColorSpace(h, cmyk ? inkSpaces[extras] : cmsSigRgbData);
    cmsSetPCS(h, cmsSigLabData);
    cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);
    bool ok = true;
    {
        std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> desc(cmsMLUalloc(ctx, 1), cmsMLUfree);
        std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> copyright(cmsMLUalloc(ctx, 1), cmsMLUfree);
        std::string text = s.description.empty() ? std::string("Printer profile") : s.description;
        ok = desc && copyright && cmsMLUsetASCII(desc.get(), "en", "US", text.c_str()) &&
             cmsMLUsetASCII(copyright.get(), "en", "US", "No copyright, use freely") &&
             cmsWriteTag(h, cmsSigProfileDescriptionTag, desc.get()) &&
             cmsWriteTag(h, cmsSigCopyrightTag, copyright.get());
    }
    cmsCIEXYZ white{paper[0] / d50[1], paper[1] / d50[1], paper[2] / d50[1]};
    ok = ok && cmsWriteTag(h, cmsSigMediaWhitePointTag, &white);
    {
        PipelinePtr forward = clutPipeline(channels, 3, s.a2bPoints, a2b, s.bits);
        ok = ok && cmsWriteTag(h, cmsSigAToB1Tag, forward.get()) && cmsLinkTag(h, cmsSigAToB0Tag, cmsSigAToB1Tag) &&
             cmsLinkTag(h, cmsSigAToB2Tag, cmsSigAToB1Tag);
        const cmsTagSignature b2aTags[3] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
        for (int t = 0; t < 3 && ok; ++t) {
            PipelinePtr inverse = clutPipeline(3, outputs, bp, b2a[std::size_t(t)], s.bits);
            ok = cmsWriteTag(h, b2aTags[t], inverse.get());
        }
        if (ok) {
            PipelinePtr gamutLut = clutPipeline(3, 1, bp, gamut, 8);
            ok = cmsWriteTag(h, cmsSigGamutTag, gamutLut.get());
        }
    }
    if (ok && !s.metadata.empty()) {
        std::unique_ptr<void, void (*)(cmsHANDLE)> dict(cmsDictAlloc(ctx), cmsDictFree);
        ok = dict != nullptr;
        for (const auto& entry : s.metadata) {
            std::wstring name(entry.first.begin(), entry.first.end()), value(entry.second.begin(), entry.second.end());
            ok = ok && cmsDictAddEntry(dict.get(), name.c_str(), value.c_str(), nullptr, nullptr);
        }
        ok = ok && cmsWriteTag(h, cmsSigMetaTag, dict.get());
    }
    if (ok && !s.cxf.empty()) {
        std::vector<char> tag(8 + s.cxf.size() + 1, '\0');
        std::memcpy(tag.data(), "text", 4);
        std::memcpy(tag.data() + 8, s.cxf.data(), s.cxf.size());
        ok = cmsWriteRawTag(h, cmsTagSignature(KV_TAG_CXF), tag.data(), cmsUInt32Number(tag.size()));
    }
    if (!ok)
        fail(CX_ICC_ERROR);
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(h, nullptr, &size) || size == 0)
        fail(CX_ICC_ERROR);
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(h, bytes.data(), &size))
        fail(CX_ICC_ERROR);
    bytes.resize(size);
    progress.advance(1.0);
    return bytes;
}

} // namespace printer
} // namespace corvex
