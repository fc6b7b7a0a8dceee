#include "LinkBuild.h"

#include "Colorimetry.h"
#include "CorvexLink.h"
#include "IccFile.h"
#include "ProfileMetadata.h"
#include "PrinterModel.h"
#include "PrinterObjects.h"
#include "ThreadPool.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace corvex {
namespace link {

using namespace printer;
using namespace printer::model;

namespace {

// Forward grid points per channel count (3-8): as the printer engine's A2B tables of the medium size.
int forwardPoints(int channels)
{
    static const int points[6] = {33, 17, 11, 9, 7, 5};
    return points[std::min(5, std::max(0, channels - 3))];
}

// The printer engine's smoothness (0..100, 50 its default) of a smoothing in percent of the default.
double smoothnessOf(double percent)
{
    if (!(percent > 0))
        return 0.0;
    // Ten times the smoothing for every 25 steps: percent 100 is 50, 1000 % would be 75.
    return std::min(100.0, std::max(0.0, 50.0 + 25.0 * std::log10(percent / 100.0)));
}

// The darkest lightness a grid prints under a cap on its total.
double darkestLightness(const DeviceGrid& grid, double cap)
{
    double darkest = 100;
    std::vector<double> x(std::size_t(grid.dim()), 0.0);
    for (std::size_t i = 0; i < grid.nodes(); ++i) {
        grid.coordinates(i, x.data());
        double sum = 0;
        for (double v : x)
            sum += v;
        if (sum > cap + 1e-9)
            continue;
        darkest = std::min(darkest, grid.node(i)[0]);
    }
    return std::min(darkest, 99.0);
}

cmsColorSpaceSignature signatureOf(int space)
{
    switch (space) {
    case KV_CS_RGB:
        return cmsSigRgbData;
    case KV_CS_CMYK:
        return cmsSigCmykData;
    case KV_CS_CMYK1:
        return cmsSig5colorData;
    case KV_CS_CMYK2:
        return cmsSig6colorData;
    case KV_CS_CMYK3:
        return cmsSig7colorData;
    case KV_CS_CMYK4:
        return cmsSig8colorData;
    default:
        fail(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(space) +
                                         " is neither RGB nor CMYK with up to four extra inks");
    }
}

// Maps a media-relative colour of the input printer into the output printer by the gamut mapping.
class ColourMapping
{
public:
    ColourMapping(int mapping, const Vec3& inPaper, const Vec3& outPaper, double inBlackL, double outBlackL,
                  const GamutMapping* perceptual)
        : m_mapping(mapping), m_inPaper(inPaper), m_outPaper(outPaper), m_perceptual(perceptual)
    {
        const Vec3 d50 = Colorimetry::instance().d50White();
        m_d50 = d50;
        m_inBlackY = ColorMath::labToXyz({{inBlackL, 0, 0}}, d50)[1] / d50[1];
        m_outBlackY = ColorMath::labToXyz({{outBlackL, 0, 0}}, d50)[1] / d50[1];
    }

    Vec3 operator()(const Vec3& lab) const
    {
        switch (m_mapping) {
        case KV_LINK_GAMUT_ABSOLUTE: {
            // Media-relative to absolute under the input's paper, then relative to the output's paper.
            Vec3 xyz = ColorMath::labToXyz(lab, m_d50);
            for (std::size_t c = 0; c < 3; ++c)
                xyz[c] = xyz[c] / m_d50[c] * m_inPaper[c] / m_outPaper[c] * m_d50[c];
            return ColorMath::xyzToLab(xyz, m_d50);
        }
        case KV_LINK_GAMUT_RELATIVE:
            return lab;
        case KV_LINK_GAMUT_PERCEPTUAL:
            if (m_perceptual)
                return m_perceptual->toPrinter(lab);
            return compensate(lab);
        default:
            return compensate(lab);
        }
    }

private:
    // Black-point compensation: XYZ scaled toward the white so that the input's black lands on the output's.
    Vec3 compensate(const Vec3& lab) const
    {
        Vec3 xyz = ColorMath::labToXyz(lab, m_d50);
        const double scale = (1.0 - m_outBlackY) / std::max(1e-6, 1.0 - m_inBlackY);
        for (std::size_t c = 0; c < 3; ++c)
            xyz[c] = (xyz[c] / m_d50[c] - m_inBlackY) * scale * m_d50[c] + m_outBlackY * m_d50[c];
        return ColorMath::xyzToLab(xyz, m_d50);
    }

    int m_mapping;
    Vec3 m_inPaper, m_outPaper, m_d50{};
    const GamutMapping* m_perceptual;
    double m_inBlackY = 0, m_outBlackY = 0;
};

// The amounts of a few channels (the others fixed in y) whose colour on the grid is closest to target
// by CIEDE2000, under the cap on the total: a coarse search, then pattern steps that halve. A kept ink
// seldom reaches the colour it stands for on another printer; by Lab distance the search would trade
// lightness for the hue the ink cannot change, and miss the closest colour the eye sees.
void solveChannels(const DeviceGrid& grid, const std::vector<int>& channels, const Vec3& target, double cap, double* y)
{
    double fixedSum = 0;
    for (int d = 0; d < grid.dim(); ++d)
        if (std::find(channels.begin(), channels.end(), d) == channels.end())
            fixedSum += y[d];
    const double room = std::max(0.0, cap - fixedSum);
    auto allowed = [&](const double* v) {
        double sum = 0;
        for (int c : channels)
            sum += v[c];
        return sum <= room + 1e-12;
    };
    std::vector<double> best(y, y + grid.dim());
    double bestError = 1e300;
    const int steps = channels.size() == 1 ? 40 : 16;
    std::vector<double> v(best);
    // A scan of the first channel, or of the first two on a grid.
    const bool two = channels.size() > 1;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= (two ? steps : 0); ++j) {
            v[std::size_t(channels[0])] = double(i) / steps;
            if (two)
                v[std::size_t(channels[1])] = double(j) / steps;
            if (!allowed(v.data()))
                continue;
            const double e = ColorMath::deltaE2000(grid(v.data()), target, 1, 1, 1);
            if (e < bestError) {
                bestError = e;
                best = v;
            }
        }
    for (double step = 0.5 / steps; step > 1e-5; step *= 0.5) {
        bool moved = true;
        while (moved) {
            moved = false;
            for (int c : channels)
                for (double sign : {1.0, -1.0}) {
                    v = best;
                    v[std::size_t(c)] = std::min(1.0, std::max(0.0, v[std::size_t(c)] + sign * step));
                    if (!allowed(v.data()))
                        continue;
                    const double e = ColorMath::deltaE2000(grid(v.data()), target, 1, 1, 1);
                    if (e < bestError - 1e-12) {
                        bestError = e;
                        best = v;
                        moved = true;
                    }
                }
        }
    }
    std::copy(best.begin(), best.end(), y);
}

} // namespace

std::vector<int> componentChannels(int component)
{
    switch (component) {
    case KV_LINK_COMPONENT_CYAN:
        return {0};
    case KV_LINK_COMPONENT_MAGENTA:
        return {1};
    case KV_LINK_COMPONENT_YELLOW:
        return {2};
    case KV_LINK_COMPONENT_BLACK:
        return {3};
    case KV_LINK_COMPONENT_RED:
        return {1, 2};
    case KV_LINK_COMPONENT_GREEN:
        return {0, 2};
    case KV_LINK_COMPONENT_BLUE:
        return {0, 1};
    default:
        fail(CX_BAD_PARAMETER, "component " + std::to_string(component) + " is no link component");
    }
}

std::vector<std::uint8_t> buildLinkProfile(const BuildInput& input, const BuildInput& output, const LinkSettings& s,
                                           const Progress& progress)
{
    if (s.version != 2 && s.version != 4)
        fail(CX_INVALID_VERSION, "profile version " + std::to_string(s.version) + " is neither 2 nor 4");
    const int inDim = input.channels, outDim = output.channels;
    const bool inInks = input.space != KV_CS_RGB, outInks = output.space != KV_CS_RGB;
    if (s.points < 2 || s.points > 65)
        fail(CX_BAD_PARAMETER, "a table of " + std::to_string(s.points) + " points is outside 2-65");
    std::size_t nodes = 1;
    for (int d = 0; d < inDim; ++d)
        nodes *= std::size_t(s.points);
    if (nodes > 2000000)
        fail(CX_BAD_PARAMETER, "a table of " + std::to_string(s.points) + " points over " + std::to_string(inDim) +
                               " channels has more than 2000000 nodes");
    ThreadPool pool;
    progress.advance(0.01);

    // Both printers' forward models.
    const ForwardModel in = fitForwardModel(input, smoothnessOf(s.inputSmoothing), forwardPoints(inDim), pool, progress);
    progress.advance(0.2);
    progress.check();
    const ForwardModel out =
        fitForwardModel(output, smoothnessOf(s.outputSmoothing), forwardPoints(outDim), pool, progress);
    progress.advance(0.4);
    progress.check();

    const double cap = outInks ? (s.inkLimit > 0 ? std::min(double(outDim), s.inkLimit) : double(outDim)) : 3.0;
    const double inBlackL = darkestLightness(in.grid, double(inDim));
    const double outBlackL = darkestLightness(out.grid, cap);
    const Inverter inverter(out.grid, cap);
    const EntrySolver solveEntry{inverter, outDim, outInks, s.intelligentBlack};

    // The perceptual mapping: the input's black to the output's, chroma compressed into the output's
    // gamut as its black generation reaches it.
    GamutShell shell;
    const double contrast = std::min(1.0, std::max(-1.0, (s.contrast - 50.0) / 50.0));
    const double chromaScale = 1.0 + (s.saturation - 50.0) / 100.0;
    const GamutMapping perceptual(shell, outBlackL, inBlackL, contrast, chromaScale, 0.0, Rendering::Perceptual);
    auto blackAt = [&](const Vec3& target) {
        const double position = std::min(100.0, std::max(0.0, 100.0 * (100.0 - target[0]) / (100.0 - outBlackL)));
        return outInks ? std::min(cap, s.black(position, std::hypot(target[1], target[2]))) : 0.0;
    };
    if (s.mapping == KV_LINK_GAMUT_PERCEPTUAL) {
        const CellBounds cells(out.grid, cap);
        pool.parallelFor(std::size_t(GamutShell::kL * GamutShell::kH), 16, [&](std::size_t begin, std::size_t end) {
            progress.check();
            for (std::size_t n = begin; n < end; ++n) {
                const int l = int(n) / GamutShell::kH, hb = int(n) % GamutShell::kH;
                const double hue = GamutShell::hueOf(hb);
                double lo = 0, hi = 130;
                for (int it = 0; it < 9; ++it) {
                    const double c = 0.5 * (lo + hi);
                    const Vec3 target{{double(l), c * std::cos(hue), c * std::sin(hue)}};
                    double fixed[5] = {blackAt(target), 0, 0, 0, 0}, x[3];
                    // A colour clearly more than 1 from every cell under the limit is out of reach.
                    const bool inReach = cells.comesWithin(target, kShellReachBound) &&
                                         solveEntry(target, fixed, cap - fixed[0] - 1e-4, x, 1.0) < 1.0;
                    (inReach ? lo : hi) = c;
                }
                shell.set(l, hb, lo);
            }
        });
    }
    const ColourMapping mapColour(s.mapping, in.paper, out.paper, inBlackL, outBlackL,
                                  s.mapping == KV_LINK_GAMUT_PERCEPTUAL ? &perceptual : nullptr);
    progress.advance(0.5);
    progress.check();

    // Black to black: the output's black whose lightness matches the mapped lightness of the input's.
    auto blackToBlack = [&](double k) {
        std::vector<double> x(std::size_t(inDim), 0.0);
        x[3] = k;
        const double wanted = mapColour(in.grid(x.data()))[0];
        std::vector<double> y(std::size_t(outDim), 0.0);
        double lo = 0, hi = std::min(1.0, cap);
        for (int it = 0; it < 40; ++it) {
            y[3] = 0.5 * (lo + hi);
            (out.grid(y.data())[0] > wanted ? lo : hi) = y[3];
        }
        return k <= 0 ? 0.0 : 0.5 * (lo + hi);
    };

    std::vector<cmsUInt16Number> table(nodes * std::size_t(outDim));
    std::vector<std::size_t> stride(std::size_t(inDim), 1);
    for (int d = inDim - 2; d >= 0; --d)
        stride[std::size_t(d)] = stride[std::size_t(d + 1)] * std::size_t(s.points);
    std::atomic<std::size_t> done{0};
    pool.parallelFor(nodes, 64, [&](std::size_t begin, std::size_t end) {
        progress.check();
        std::vector<double> x(static_cast<std::size_t>(inDim)), y(static_cast<std::size_t>(outDim));
        for (std::size_t n = begin; n < end; ++n) {
            for (int d = 0; d < inDim; ++d)
                x[std::size_t(d)] = double((n / stride[std::size_t(d)]) % std::size_t(s.points)) / (s.points - 1);
            std::fill(y.begin(), y.end(), 0.0);
            const Vec3 target = mapColour(in.grid(x.data()));
            bool solved = false;
            // A preserved component: the output holds only its inks (and the other inks as they came,
            // when its colour range lets them in).
            if (inInks && outInks) {
                for (int comp = 0; comp < 7 && !solved; ++comp) {
                    const Preserve& p = s.preserve[comp];
                    if (!p.on)
                        continue;
                    const std::vector<int> set = componentChannels(comp);
                    bool any = false, pure = true;
                    for (int d = 0; d < inDim; ++d) {
                        const bool member = std::find(set.begin(), set.end(), d) != set.end();
                        if (member)
                            any = any || x[std::size_t(d)] > 0;
                        else
                            pure = pure && x[std::size_t(d)] <= p.colorRange / 100.0 + 1e-9;
                    }
                    // Red, green and blue are two-ink colours: both inks present.
                    if (set.size() == 2)
                        any = x[std::size_t(set[0])] > 0 && x[std::size_t(set[1])] > 0;
                    if (!any || !pure)
                        continue;
                    for (int d = 0; d < std::min(inDim, outDim); ++d)
                        if (std::find(set.begin(), set.end(), d) == set.end())
                            y[std::size_t(d)] = x[std::size_t(d)];
                    if (comp == KV_LINK_COMPONENT_BLACK && p.mapping == KV_LINK_SOLID_PRESERVE_TEXT) {
                        y[3] = x[3];
                    } else {
                        solveChannels(out.grid, set, target, cap, y.data());
                        if (p.mapping == KV_LINK_SOLID_FORCE_100) {
                            const double band = std::max(1e-6, p.toneRange / 100.0);
                            for (int c : set) {
                                const double v = x[std::size_t(c)];
                                const double w = std::min(1.0, std::max(0.0, (v - (1.0 - band)) / band));
                                y[std::size_t(c)] = (1 - w) * y[std::size_t(c)] + w * v;
                            }
                        }
                    }
                    solved = true;
                }
            }
            if (!solved && !outInks) {
                double fixed[5] = {0, 0, 0, 0, 0};
                solveEntry(target, fixed, 3.0, y.data(), 1e-4);
                solved = true;
            }
            if (!solved && s.linkType == kKvLinkType_PreserveBlackChannel && inInks) {
                // The input's black goes to black; colours without CMY stay without.
                const double k = blackToBlack(x[3]);
                bool blackOnly = true;
                for (int d = 0; d < inDim; ++d)
                    blackOnly = blackOnly && (d == 3 || x[std::size_t(d)] <= 0);
                y[3] = k;
                if (!blackOnly) {
                    // Black stays where the colour allows it; where it does not, it moves as little as
                    // reaching the colour needs.
                    double fixed[5] = {k, 0, 0, 0, 0}, free[3];
                    solveEntry(target, fixed, std::max(0.0, cap - k - 1e-4), free, 1e-2);
                    std::copy(free, free + 3, y.begin());
                    y[3] = fixed[0];
                }
                solved = true;
            }
            if (!solved) {
                double fixed[5] = {blackAt(target), 0, 0, 0, 0}, free[3];
                solveEntry(target, fixed, std::max(0.0, cap - fixed[0] - 1e-4), free, 1e-4);
                std::copy(free, free + 3, y.begin());
                y[3] = fixed[0];
            }
            cmsUInt16Number* o = &table[n * std::size_t(outDim)];
            for (int d = 0; d < outDim; ++d)
                o[d] = cmsUInt16Number(std::lround(std::min(1.0, std::max(0.0, y[std::size_t(d)])) * 65535.0));
            // Rounding must not push the total over the limit; any output channel may give way.
            if (outInks)
                trimRoundedTotal(o, outDim, outDim, cap, 64);
        }
        const std::size_t total = done.fetch_add(end - begin) + (end - begin);
        progress.advance(0.5 + 0.48 * double(total) / double(nodes));
    });
    progress.check();

    cmsContext ctx = IccFile::context();
    const int intent = s.mapping == KV_LINK_GAMUT_PERCEPTUAL ? INTENT_PERCEPTUAL
                       : s.mapping == KV_LINK_GAMUT_ABSOLUTE ? INTENT_ABSOLUTE_COLORIMETRIC
                                                             : INTENT_RELATIVE_COLORIMETRIC;
    IccFile::BuiltProfile profile = IccFile::startBuilt(s.version, cmsSigLinkClass, signatureOf(input.space),
                                                        signatureOf(output.space), cmsUInt32Number(intent));
    cmsHPROFILE h = profile.get();
    using Mlu = std::unique_ptr<cmsMLU, void (*)(cmsMLU*)>;
    auto text = [&](const std::string& t) {
        Mlu m(cmsMLUalloc(ctx, 1), cmsMLUfree);
        if (!m || !cmsMLUsetASCII(m.get(), "en", "US", t.c_str()))
            fail(CX_MEM_ALLOC_ERROR, "out of memory for a text of the link");
        return m;
    };
    bool ok = true;
    {
        Mlu desc = text("Device link: " + s.inputName + " to " + s.outputName);
        Mlu copyright = text("No copyright, use freely");
        ok = cmsWriteTag(h, cmsSigProfileDescriptionTag, desc.get()) && cmsWriteTag(h, cmsSigCopyrightTag, copyright.get());
    }
    if (ok) {
        PipelinePtr lut = clutPipeline(inDim, outDim, s.points, table, 16);
        ok = cmsWriteTag(h, cmsSigAToB0Tag, lut.get());
    }
    if (ok && s.version == 2) {
        // The two printers the link joins, in order. Version 2 embeds textDescriptionType records, written
        // here byte by byte (Little CMS does not lay them out as readers expect).
        std::vector<std::uint8_t> tag{'p', 's', 'e', 'q', 0, 0, 0, 0};
        auto put32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                tag.push_back(std::uint8_t(v >> shift));
        };
        auto description = [&](const std::string& t) {
            tag.insert(tag.end(), {'d', 'e', 's', 'c', 0, 0, 0, 0});
            put32(std::uint32_t(t.size() + 1));
            tag.insert(tag.end(), t.begin(), t.end());
            tag.push_back(0);
            put32(0); // Unicode language
            put32(0); // Unicode count
            tag.insert(tag.end(), 3 + 67, 0); // ScriptCode code, count and its 67 bytes
        };
        put32(2);
        for (const std::string& name : {s.inputName, s.outputName}) {
            put32(0);                          // device manufacturer
            put32(0);                          // device model
            put32(0);                          // attributes: reflective, glossy
            put32(0);
            put32(std::uint32_t(cmsSigInkJetPrinter));
            description("Printer");
            description(name);
        }
        ok = cmsWriteRawTag(h, cmsSigProfileSequenceDescTag, tag.data(), cmsUInt32Number(tag.size()));
    } else if (ok) {
        std::unique_ptr<cmsSEQ, void (*)(cmsSEQ*)> seq(cmsAllocProfileSequenceDescription(ctx, 2),
                                                      cmsFreeProfileSequenceDescription);
        if (!seq)
            fail(CX_MEM_ALLOC_ERROR, "out of memory for the link's profile sequence");
        const std::string names[2] = {s.inputName, s.outputName};
        for (int i = 0; i < 2; ++i) {
            cmsPSEQDESC& d = seq->seq[i];
            d.deviceMfg = 0;
            d.deviceModel = 0;
            d.attributes = 0; // reflective, glossy
            d.technology = cmsSigInkJetPrinter;
            d.Manufacturer = text("Printer").release();
            d.Model = text(names[i]).release();
            d.Description = text(names[i]).release();
        }
        ok = cmsWriteTag(h, cmsSigProfileSequenceDescTag, seq.get());
    }
    // In the form the profile's version allows.
    ok = ok && writeProfileMetadata(h, s.metadata);
    std::vector<std::uint8_t> bytes = IccFile::saveBuilt(h, ok);
    progress.advance(1.0);
    return bytes;
}

} // namespace link
} // namespace corvex
