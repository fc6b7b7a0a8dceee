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
        // The black the smoothing last tried and refused since the entry last changed (-1: none):
        // the same try again would be refused again.
        double refused;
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
                constexpr double kBlackStep = 0.1;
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
            for (std::size_t n = 0; n < bNodes; ++n) {
                const Entry& entry = entries[n];
                cmsUInt16Number* o = &b2a[std::size_t(table)][n * std::size_t(outputs)];
                for (int c = 0; c < 3; ++c)
                    o[c] = cmsUInt16Number(std::lround(entry.x[c] * 65535.0));
                for (int d = 3; d < channels; ++d)
                    o[d] = cmsUInt16Number(std::lround(entry.fixed[d - 3] * 65535.0));
                // Rounding must not push the sum over the limit; only cyan, magenta and yellow give
                // way, black and the extra inks keeping the amounts fixed by their rules.
                if (cmyk)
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
            PipelinePtr inverse = clutPipeline(3, outputs, bp, b2a[std::size_t(t)], s.bits, scales[t]);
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
