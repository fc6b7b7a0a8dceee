// The tables of the printer model's profiles: the B2A input scale and the 16-bit CLUT pipelines the
// tables are written with.
#pragma once

#include "ColorMath.h"
#include "EngineObjects.h"
#include "IccFile.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace corvex {
namespace printer {
namespace model {

// The input scale of a B2A table: per PCS channel, a curve from the encoded value (0..1) to the grid
// position (0..1) that puts more nodes where the inks change fastest with the colour: lightness just
// above the darkest black the table prints (fewer nodes below it, where nothing prints), a* and b*
// near neutral. Tabulated as Little CMS interpolates its curves. The last node of lightness is the
// paper white, L* 100: the version 2 encoding reaches L* 100.39, so there lightness stays at the
// last node from the last entry below L* 100 on (99.996 with 256 entries); otherwise white would
// lie between the last two nodes and print with a trace of every ink.
class PcsScale
{
public:
    PcsScale(double darkL, int version, int entries) : m_version(version)
    {
        for (int c = 0; c < 3; ++c) {
            std::vector<double>& t = m_position[std::size_t(c)];
            t.assign(std::size_t(entries), 0.0);
            double previous = density(c, decode(c, 0.0), darkL);
            for (int e = 1; e < entries; ++e) {
                const double u = double(e) / (entries - 1);
                if (c == 0 && decode(c, u) > 100.0 + 1e-9) {
                    t[std::size_t(e)] = t[std::size_t(e - 1)];
                    continue;
                }
                const double w = density(c, decode(c, u), darkL);
                t[std::size_t(e)] = t[std::size_t(e - 1)] + 0.5 * (w + previous);
                previous = w;
            }
            for (double& v : t)
                v /= t.back();
        }
    }

    // The curve of a channel in 16 bits.
    std::vector<cmsUInt16Number> curve(int channel) const
    {
        std::vector<cmsUInt16Number> out;
        for (double v : m_position[std::size_t(channel)])
            out.push_back(cmsUInt16Number(std::lround(v * 65535.0)));
        return out;
    }

    // Lab of a grid node (i, j, k of points per channel).
    Vec3 node(int i, int j, int k, int points) const
    {
        const int at[3] = {i, j, k};
        Vec3 lab;
        for (int c = 0; c < 3; ++c) {
            // The encoded value whose curve position is the node's (the curve rises: by bisection on
            // its table, then within the segment).
            const std::vector<double>& t = m_position[std::size_t(c)];
            const double want = double(at[c]) / (points - 1);
            const std::size_t e = std::size_t(std::upper_bound(t.begin(), t.end(), want) - t.begin());
            double u = 1.0;
            if (e == 0)
                u = 0.0;
            else if (e < t.size()) {
                const double span = t[e] - t[e - 1];
                const double f = span > 0 ? (want - t[e - 1]) / span : 0.0;
                u = (double(e - 1) + f) / double(t.size() - 1);
            }
            lab[std::size_t(c)] = decode(c, u);
        }
        lab[0] = std::min(100.0, lab[0]);
        return lab;
    }

    // The grid position (0..1) of a PCS value of a channel, as the curve gives it (linear between
    // its entries, as Little CMS evaluates a tabulated curve).
    double position(int channel, double value) const
    {
        const std::vector<double>& t = m_position[std::size_t(channel)];
        const double u = std::min(1.0, std::max(0.0, encode(channel, value))) * double(t.size() - 1);
        const std::size_t e = std::min(t.size() - 2, std::size_t(u));
        return t[e] + (u - double(e)) * (t[e + 1] - t[e]);
    }

private:
    double encode(int channel, double v) const
    {
        if (m_version >= 4)
            return channel == 0 ? v / 100.0 : (v + 128.0) / 255.0;
        return channel == 0 ? v * 652.80 / 65535.0 : (v + 128.0) * 256.0 / 65535.0;
    }
    double decode(int channel, double u) const
    {
        if (m_version >= 4)
            return channel == 0 ? u * 100.0 : u * 255.0 - 128.0;
        return channel == 0 ? u * 65535.0 / 652.80 : u * 65535.0 / 256.0 - 128.0;
    }
    static double density(int channel, double value, double darkL)
    {
        // Five times the nodes just above the dark end, fading over 12 units of L*; four times the nodes
        // at neutral a* and b*, fading over 20 units.
        if (channel == 0)
            return value < darkL ? 0.6 : 1.0 + 4.0 * std::exp(-(value - darkL) / 12.0);
        return 1.0 + 3.0 * std::exp(-std::fabs(value) / 20.0);
    }

    int m_version;
    std::array<std::vector<double>, 3> m_position;
};

// Lab of a grid node of a B2A input without a scale, in the encoding of the profile version.
inline Vec3 labOfNode(int i, int j, int k, int points, int version)
{
    double u[3] = {double(i) / (points - 1), double(j) / (points - 1), double(k) / (points - 1)};
    if (version >= 4)
        return {{u[0] * 100.0, u[1] * 255.0 - 128.0, u[2] * 255.0 - 128.0}};
    return {{u[0] * 65535.0 / 652.80, u[1] * 65535.0 / 256.0 - 128.0, u[2] * 65535.0 / 256.0 - 128.0}};
}

inline cmsUInt16Number encodeLab(double v, int channel, int version)
{
    double e;
    if (channel == 0)
        e = std::min(100.0, std::max(0.0, v)) * (version >= 4 ? 655.35 : 652.80);
    else
        e = (std::min(127.0, std::max(-128.0, v)) + 128.0) * (version >= 4 ? 257.0 : 256.0);
    return cmsUInt16Number(std::lround(std::min(65535.0, std::max(0.0, e))));
}

// Takes back what rounding a table entry to 16 bits put over the cap on its total (1 a full
// channel): a step at a time from the largest of its first `givingWay` channels, `rounds` steps at
// the most. A printer profile's B2A tables give way on cyan, magenta and yellow only (black and the
// extra inks are fixed by their rules); a device link's on any output channel.
inline void trimRoundedTotal(cmsUInt16Number* entry, int channels, int givingWay, double cap, int rounds)
{
    for (int guard = 0; guard < rounds; ++guard) {
        double sum = 0;
        for (int d = 0; d < channels; ++d)
            sum += entry[d];
        if (sum / 65535.0 <= cap + 1e-12)
            break;
        cmsUInt16Number* largest = std::max_element(entry, entry + givingWay);
        if (*largest > 0)
            --*largest;
    }
}

struct PipelineDeleter {
    void operator()(cmsPipeline* p) const { cmsPipelineFree(p); }
};
using PipelinePtr = std::unique_ptr<cmsPipeline, PipelineDeleter>;

// The output curves of a B2A table whose first channels' entries reach beyond the device's range by
// `reach` at either end: an entry e (0..1) stands for e (1 + 2 reach) - reach, and the curve clamps
// that to 0..1. A table interpolates its entries before the curves: between a node inside the gamut
// and one outside, the inks go on changing at the rate they do inside up to where they reach 0 or
// 1, as a printed colour's inks do across the gamut's surface, instead of stopping short of it.
class ReachCurves
{
public:
    static constexpr int kEntries = 4096; // the most a 16-bit table's curves may hold
    ReachCurves(double reach, int extended) : m_reach(reach), m_extended(extended) {}
    double reach() const { return m_reach; }
    int extended() const { return m_extended; }
    // The entry of a device value (reach..1 + reach), and the device value an entry stands for.
    double entryOf(double device) const { return (device + m_reach) / (1.0 + 2.0 * m_reach); }
    double deviceOf(double entry) const
    {
        return std::min(1.0, std::max(0.0, entry * (1.0 + 2.0 * m_reach) - m_reach));
    }
    std::vector<cmsUInt16Number> curve(bool extended) const
    {
        std::vector<cmsUInt16Number> out(kEntries);
        for (int e = 0; e < kEntries; ++e) {
            const double v = double(e) / (kEntries - 1);
            out[std::size_t(e)] = cmsUInt16Number(std::lround((extended ? deviceOf(v) : v) * 65535.0));
        }
        return out;
    }

private:
    double m_reach;
    int m_extended;
};

// A pipeline of input curves (identity, or the scale's), a CLUT of the given 16-bit table, identity
// curves (or the reach's).
inline PipelinePtr clutPipeline(int inputs, int outputs, int points, const std::vector<cmsUInt16Number>& table, int bits,
                         const PcsScale* scale = nullptr, const ReachCurves* reach = nullptr)
{
    cmsContext ctx = IccFile::context();
    PipelinePtr lut(cmsPipelineAlloc(ctx, cmsUInt32Number(inputs), cmsUInt32Number(outputs)));
    if (!lut)
        fail(CX_MEM_ALLOC_ERROR, "Little CMS cannot make the pipeline of a " + std::to_string(inputs) + "-to-" +
                                     std::to_string(outputs) + " table" + littleCmsSuffix());
    cmsStage* in = nullptr;
    if (scale) {
        cmsToneCurve* curves[3] = {nullptr, nullptr, nullptr};
        bool made = true;
        for (int c = 0; c < 3; ++c) {
            const std::vector<cmsUInt16Number> values = scale->curve(c);
            curves[c] = cmsBuildTabulatedToneCurve16(ctx, cmsUInt32Number(values.size()), values.data());
            made = made && curves[c];
        }
        if (made)
            in = cmsStageAllocToneCurves(ctx, 3, curves);
        for (cmsToneCurve* c : curves)
            if (c)
                cmsFreeToneCurve(c);
    } else {
        in = cmsStageAllocToneCurves(ctx, cmsUInt32Number(inputs), nullptr);
    }
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, cmsUInt32Number(points), cmsUInt32Number(inputs),
                                            cmsUInt32Number(outputs), table.data());
    cmsStage* out = nullptr;
    if (reach) {
        std::vector<cmsToneCurve*> curves(std::size_t(outputs), nullptr);
        bool made = true;
        for (int c = 0; c < outputs; ++c) {
            const std::vector<cmsUInt16Number> values = reach->curve(c < reach->extended());
            curves[std::size_t(c)] = cmsBuildTabulatedToneCurve16(ctx, cmsUInt32Number(values.size()), values.data());
            made = made && curves[std::size_t(c)];
        }
        if (made)
            out = cmsStageAllocToneCurves(ctx, cmsUInt32Number(outputs), curves.data());
        for (cmsToneCurve* c : curves)
            if (c)
                cmsFreeToneCurve(c);
    } else {
        out = cmsStageAllocToneCurves(ctx, cmsUInt32Number(outputs), nullptr);
    }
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
        fail(CX_MEM_ALLOC_ERROR, "Little CMS cannot make the curves and the table of " + std::to_string(points) +
                                     " points a side of a " + std::to_string(inputs) + "-to-" + std::to_string(outputs) +
                                     " table" + littleCmsSuffix());
    if (bits == 8)
        cmsPipelineSetSaveAs8bitsFlag(lut.get(), TRUE);
    return lut;
}

} // namespace model
} // namespace printer
} // namespace corvex
