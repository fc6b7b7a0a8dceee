// The C interface of the target patches of printer charts (CorvexChart.h): fixed and variable patch
// sets, linearisation wedges.
#include "CorvexChart.h"

#include "ColorConverter.h"
#include "Cxf3Document.h"
#include "EngineObjects.h"
#include "PatchSpread.h"
#include "PrinterObjects.h"
#include "RecentResults.h"
#include "StandardCharts.h"

#include <cmath>
#include <cstring>

using namespace corvex;
using namespace corvex::chart;

namespace {

// The limits apply to every chart that goes through variableChart; the fixed charts, with 50 to
// 2989 patches, pass the same check.
constexpr int kMinRequested = 20;
constexpr int kMaxRequested = 10000;
// The comparison is strict, so a coverage of exactly 0.5 % is still blank. In RGB the threshold
// lies 1.275 steps below 255: 254 (coverage 0.0039) counts as paper, 253 (0.0078) as inked.
constexpr double kPaperCoverage = 0.005; // below this a channel counts as blank

// Turns a channel count back into a space code: 5 gives KV_CS_CMYK1, 8 gives KV_CS_CMYK1 + 3. The
// default branch checks nothing, so callers must pass 3, 4 or a valid CMYK+N count.
int spaceOfChannels(int channels)
{
    switch (channels) {
    case 3: return KV_CS_RGB;
    case 4: return KV_CS_CMYK;
    default: return KV_CS_CMYK1 + channels - 5;
    }
}

// The colour space of a variable chart type (13-18), KV_CS_UNKNOWN for another type.
int variableChartSpace(int chartType)
{
    if (chartType == 18)
        return KV_CS_RGB;
    if (chartType == 17)
        return KV_CS_CMYK;
    // Relies on the CMYK+N space codes being consecutive: type 13 gives KV_CS_CMYK1, type 16 gives
    // KV_CS_CMYK1 + 3.
    if (chartType >= 13 && chartType <= 16)
        return KV_CS_CMYK1 + chartType - 13;
    return KV_CS_UNKNOWN;
}

// Ink limit as a total coverage in fractions of one ink; 0 for none (no object, 0 %, or a limit every
// device value keeps).
double inkLimitOf(KvInkLimitRef inkLimit, int channels)
{
    // A three-channel chart is never limited, even when the caller passes an ink limit object.
    if (!inkLimit || channels == 3)
        return 0.0;
    const int total = object(inkLimit).total;
    // The channels cannot add up to more than channels * 100, so for four inks 400 % or more
    // restricts nothing and becomes 0, while 300 % becomes 3.0. All forms of "no limit" therefore
    // give variableChart the same cache key.
    if (total == 0 || total >= channels * 100)
        return 0.0;
    // Negative totals also end here, because only 0 was accepted as "no limit" above.
    if (total < 100)
        failArgument(CX_OUT_OF_RANGE, "the ink limit of " + std::to_string(total) +
                                          " % is below 100 %, the solid of one ink");
    return total / 100.0;
}

// Coverage 0..1 of a device value of the space, and back.
std::vector<double> coverageOf(const KvColor& color, int space)
{
    std::vector<double> v(color.values.begin(), color.values.end());
    for (double& x : v) {
        // This has to come before the clamp, which would turn a NaN into coverage 0 and let a
        // broken value pass for blank.
        if (!std::isfinite(x))
            failArgument(CX_BAD_VALUE, "a device value of a linearisation patch is not finite");
        // RGB runs the other way from ink: 255 is blank paper (0) and 0 is full coverage (1), so
        // 63.75 becomes 0.75. In the CMYK spaces 75 % becomes 0.75.
        x = space == KV_CS_RGB ? 1.0 - x / 255.0 : x / 100.0;
        x = std::min(1.0, std::max(0.0, x));
    }
    return v;
}

// Applies the reverse of coverageOf to a copy of the rows, without rounding: coverage 0.5 becomes
// 127.5 in RGB and 50 in the CMYK spaces. count is written only once the array exists, so a
// failure while creating it leaves the caller's count untouched.
KvColorRef* deviceColors(int space, const std::vector<std::vector<double>>& coverage, int* count)
{
    std::vector<std::vector<double>> rows = coverage;
    for (auto& row : rows)
        for (double& x : row)
            x = space == KV_CS_RGB ? 255.0 * (1.0 - x) : 100.0 * x;
    KvColorRef* array = printer::newColorArray(space, rows);
    *count = int(rows.size());
    return array;
}

std::vector<Vec3> extraInkLabs(const KvColorRef* extraInks, int extraCount, int channels)
{
    // The first four channels are never extra inks: 3 and 4 channels require extraCount 0, 6
    // channels require 2. A mismatch fails even if the surplus inks would not be needed.
    if (extraCount != channels - std::min(channels, 4) || extraCount < 0)
        failArgument(CX_WRONG_NUM_COMP, "extraCount is " + std::to_string(extraCount) + ", but the chart's colour space (" +
                                            spaceText(spaceOfChannels(channels)) + ") has " +
                                            std::to_string(channels - std::min(channels, 4)) + " extra inks");
    // Charts without extra inks may pass a null array, as KvChartCreate does.
    if (extraCount > 0)
        requirePointer(extraInks);
    std::vector<Vec3> labs;
    for (int i = 0; i < extraCount; ++i) {
        const KvColor& c = object(extraInks[i]);
        if (c.space != KV_CS_LAB || c.values.size() != 3)
            failArgument(CX_COLORSPACE_MISMATCH, "extra ink " + std::to_string(i) + " is a colour in " +
                                                     spaceText(c.space) + ", not Lab");
        Vec3 lab{{c.values[0], c.values[1], c.values[2]}};
        // Only L has a range check; a and b merely have to be finite.
        if (!std::isfinite(lab[0]) || !std::isfinite(lab[1]) || !std::isfinite(lab[2]) || lab[0] < 0 || lab[0] > 100)
            failArgument(CX_BAD_VALUE, "the solid of extra ink " + std::to_string(i) + " (Lab " + numberText(lab[0]) +
                                           ", " + numberText(lab[1]) + ", " + numberText(lab[2]) +
                                           ") is not finite or its L is outside 0-100");
        labs.push_back(lab);
    }
    return labs;
}

// The measured wedges of a linearisation set: the paper (every channel blank) and each colorant alone.
void applyLinearization(SpreadModel& model, int space, const KvColorRef* targets, const KvColorRef* spectra, int count)
{
    requirePointers(targets, spectra);
    if (count < 1 || count > 100000)
        failArgument(CX_BAD_PARAMETER, "linearCount " + std::to_string(count) + " is outside 1-100000 patches");
    const int channels = deviceChannels(space);
    Vec3 paper{{0, 0, 0}};
    int papers = 0;
    // Starts with one empty wedge per channel, so a colorant that was not measured alone reaches
    // the model as an empty list.
    std::vector<std::vector<std::pair<double, Vec3>>> wedges{std::size_t(channels)};
    for (int i = 0; i < count; ++i) {
        const KvColor& target = object(targets[i]);
        const KvColor& spectrum = object(spectra[i]);
        if (target.space != space || spectrum.space != KV_CS_SPECTRAL)
            failArgument(CX_COLORSPACE_MISMATCH,
                         "linearisation patch " + std::to_string(i) + " is a target in " + spaceText(target.space) +
                             " measured in " + spaceText(spectrum.space) + ", not a target in " + spaceText(space) +
                             " with a spectrum");
        const std::vector<double> c = coverageOf(target, space);
        const Vec3 xyz = ColorConverter::toXYZ(spectrum);
        // inked holds the last channel above the threshold and is meaningful only when inks ends
        // up as 1.
        int inked = -1, inks = 0;
        for (int k = 0; k < channels; ++k)
            if (c[std::size_t(k)] > kPaperCoverage) {
                inked = k;
                ++inks;
            }
        if (inks == 0) {
            // Paper patches are summed here and averaged after the loop, so repeated paper
            // measurements all carry equal weight.
            for (std::size_t k = 0; k < 3; ++k)
                paper[k] += xyz[k];
            ++papers;
        } else if (inks == 1) {
            // Patches with two or more inks are skipped without an error, so a mixed chart can be
            // passed as it is. Points stay in input order, and repeated steps are not merged.
            wedges[std::size_t(inked)].push_back({c[std::size_t(inked)], xyz});
        }
    }
    // Besides reporting the missing paper, this protects the division by papers below.
    if (papers == 0)
        failArgument(CX_TARGET_INVALID_DATA, "none of the " + std::to_string(count) +
                                                 " linearisation patches is the paper (every channel blank)");
    for (double& x : paper)
        x /= papers;
    model.useMeasured(paper, wedges);
}

// A spread request in full: the request and the extra inks' solids, compared bit for bit so that a kept
// answer is only ever handed back for exactly the inputs it was computed from.
struct SpreadInputs {
    SpreadRequest request;
    std::vector<Vec3> extraLabs;

    // All members that influence the spread must take part here; one left out would let a request
    // receive another request's chart. The space needs no entry, since among the variable charts
    // the channel count determines it. The emptiness test keeps memcmp away from the possibly null
    // data() of an empty vector.
    bool operator==(const SpreadInputs& o) const
    {
        return request.channels == o.request.channels && sameBits(request.inkLimit, o.request.inkLimit) &&
               request.requested == o.request.requested && request.darkLight == o.request.darkLight &&
               request.quality == o.request.quality && extraLabs.size() == o.extraLabs.size() &&
               (extraLabs.empty() ||
                std::memcmp(extraLabs.data(), o.extraLabs.data(), extraLabs.size() * sizeof(Vec3)) == 0);
    }
    static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// The charts of the last few requests without measured wedges: the same chart is asked for again
// each time a window sets up a printer workflow, and the spread is deterministic. At most eight
// charts of at most 10000 patches of 8 channels (5 MB).
printer::RecentResults<SpreadInputs, std::vector<std::vector<double>>, 8>& recentSpreads()
{
    // Allocated on first use and never deleted, so no destructor runs at program exit while
    // another static object or thread might still use it.
    static auto* spreads = new printer::RecentResults<SpreadInputs, std::vector<std::vector<double>>, 8>;
    return *spreads;
}

// The common path of the three chart functions. It checks the arguments, builds the model from the
// extra inks' solids, refines it with measured wedges if there are some, and then either computes
// the spread or takes it from the recent results. Failures leave through failArgument, so callers
// wrap it in guarded.
KvColorRef* variableChart(int chartType, KvInkLimitRef inkLimit, const KvColorRef* extraInks, int extraCount,
                          int quality, int darkLight, int requested, int* count, const KvColorRef* linearTargets,
                          const KvColorRef* linearSpectra, int linearCount)
{
    requirePointer(count);
    const int space = variableChartSpace(chartType);
    if (space == KV_CS_UNKNOWN)
        failArgument(CX_INVALID_TARGET_TYPE,
                     "chart type " + std::to_string(chartType) + " is no variable chart (13-16 CMYK+N, 17 CMYK, 18 RGB)");
    if (requested < kMinRequested || requested > kMaxRequested)
        failArgument(CX_OUT_OF_RANGE, "requested " + std::to_string(requested) + " is outside " +
                                          std::to_string(kMinRequested) + "-" + std::to_string(kMaxRequested) + " patches");
    if (darkLight < 0 || darkLight > 100)
        failArgument(CX_OUT_OF_RANGE, "darkLight " + std::to_string(darkLight) + " is outside 0-100");
    if (quality < 1 || quality > 3)
        failArgument(CX_OUT_OF_RANGE, "quality " + std::to_string(quality) + " is outside 1-3");
    const int channels = deviceChannels(space);
    SpreadInputs inputs;
    // The colours' Lab values are read out here because they serve twice: as input to the model
    // and as part of the cache key.
    inputs.extraLabs = extraInkLabs(extraInks, extraCount, channels);
    SpreadModel model(channels, inputs.extraLabs);
    // One pointer is enough to select the measured path; applyLinearization then requires both.
    const bool measured = linearTargets || linearSpectra;
    if (measured)
        applyLinearization(model, space, linearTargets, linearSpectra, linearCount);
    SpreadRequest& request = inputs.request;
    request.channels = channels;
    request.inkLimit = inkLimitOf(inkLimit, channels);
    request.requested = requested;
    request.darkLight = darkLight;
    request.quality = quality;
    // The wedges are not part of SpreadInputs, so a measured chart must bypass the cache in both
    // directions. Otherwise it could be handed out later for an unmeasured request with the same
    // settings.
    if (measured)
        return deviceColors(space, spreadPatches(request, model), count);
    std::vector<std::vector<double>> rows;
    // The cache holds coverages and not colour objects, so each call builds its own array from the
    // rows, whether they were found or computed.
    if (!recentSpreads().find(inputs, rows)) {
        rows = spreadPatches(request, model);
        recentSpreads().keep(inputs, rows);
    }
    return deviceColors(space, rows, count);
}

} // namespace

extern "C" {

// Standard charts are looked up first and returned directly; the other types are translated into a
// variable chart of type 17 (CMYK) or 18 (RGB). Type 3, for example, becomes type 18 with 729
// patches, and type 5 becomes type 17 with 328.
KvColorRef* KvChartCreate(int chartType, KvInkLimitRef inkLimit, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&]() -> KvColorRef* {
        requirePointer(count);
        // The standard charts are their published values: the ink limit does not change them.
        if (const StandardChart* standard = standardChart(chartType)) {
            const std::vector<std::vector<double>> rows = standardChartValues(*standard);
            KvColorRef* array = printer::newColorArray(KV_CS_CMYK, rows);
            *count = int(rows.size());
            return array;
        }
        // The fixed charts are spreads of their sizes (the sizes of the cubes of 7, 9 and 12 steps an RGB
        // chart once had): a spread covers a printer's colours more closely than a grid of as many.
        static const int kRgbSizes[] = {343, 729, 1728};
        static const int kCmykSizes[] = {328, 530, 917, 1379, 2989};
        int type = -1, requested = 0;
        if (chartType == 0) {
            type = 17;
            requested = 50;
        } else if (chartType == 1) {
            type = 18;
            requested = 50;
        } else if (chartType >= 2 && chartType <= 4) {
            type = 18;
            requested = kRgbSizes[chartType - 2];
        } else if (chartType >= 5 && chartType <= 9) {
            type = 17;
            requested = kCmykSizes[chartType - 5];
        } else {
            failArgument(CX_INVALID_TARGET_TYPE, "chart type " + std::to_string(chartType) +
                                                     " is none of the predefined charts (0-12)");
        }
        // Quality 3 and darkLight 50 are fixed here. A KvChartCreateAdv call with the same type,
        // size, limit and these two values shares the cached spread.
        return variableChart(type, inkLimit, nullptr, 0, 3, 50, requested, count, nullptr, nullptr, 0);
    });
}

KvColorRef* KvChartCreateAdv(int chartType, KvInkLimitRef inkLimit, const KvColorRef* extraInks, int extraCount,
                             int quality, int darkLight, int requested, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        return variableChart(chartType, inkLimit, extraInks, extraCount, quality, darkLight, requested, count, nullptr,
                             nullptr, 0);
    });
}

// Takes no quality argument; measured charts are computed at quality 3, the highest variableChart
// accepts.
KvColorRef* KvChartCreateAdvWithLinearization(int chartType, KvInkLimitRef inkLimit, const KvColorRef* extraInks,
                                              int extraCount, int darkLight, int requested, int* count,
                                              const KvColorRef* linearTargets, const KvColorRef* linearSpectra,
                                              int linearCount, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        // variableChart reads two null pointers as "no measurement" and would return an unmeasured
        // chart, so they are checked before the call.
        requirePointers(linearTargets, linearSpectra);
        return variableChart(chartType, inkLimit, extraInks, extraCount, 3, darkLight, requested, count, linearTargets,
                             linearSpectra, linearCount);
    });
}

// Returns one paper patch followed by the wedges channel by channel, each from its lightest step
// to the solid. That makes 1 + channels * steps patches: CMYK with 10 steps gives 41.
KvColorRef* KvLinearizationPatchesCreate(int colorSpace, int steps, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(count);
        const int channels = deviceChannels(colorSpace);
        if (channels == 0)
            failArgument(CX_COLORSPACE_NOTSUPPORTED,
                         spaceText(colorSpace) + " is no device space of linearisation wedges (RGB, CMYK, CMYK+1 to CMYK+4)");
        if (steps < 2 || steps > 100)
            failArgument(CX_OUT_OF_RANGE, "steps " + std::to_string(steps) + " is outside 2-100");
        // The braces hold a single row, the paper. The wedges share it, which is why their steps
        // start at 1 and not at 0.
        std::vector<std::vector<double>> rows{std::vector<double>(std::size_t(channels), 0.0)};
        for (int k = 0; k < channels; ++k)
            for (int s = 1; s <= steps; ++s) {
                std::vector<double> v(std::size_t(channels), 0.0);
                // With 4 steps the coverages are 0.25, 0.5, 0.75 and exactly 1; in RGB the first
                // red step becomes 191.25, 255, 255.
                v[std::size_t(k)] = double(s) / steps;
                rows.push_back(v);
            }
        return deviceColors(spaceOfChannels(channels), rows, count);
    });
}

} // extern "C"
