// The C interface of device links: the build parameters, the build, and reading a link back.
#include "CorvexLink.h"

#include "ColorConverter.h"
#include "Colorimetry.h"
#include "Cxf3Document.h"
#include "IccFile.h"
#include "LinkBuild.h"
#include "PrinterObjects.h"

#include <lcms2_plugin.h>

#include <cmath>
#include <memory>

using namespace corvex;
using namespace corvex::printer;

// Collects the settings and measured patches of two printers, builds a device link profile from
// them and reads finished links back. The setters store into this object, and each checks its
// value first, so a refused call leaves the earlier setting in place. KvLinkProfileCreateAdv needs
// the patches of both sides, then builds, writes the file and returns the profile as a new handle.
// Source and target run against the usual reading: source is the printer the link's output goes
// to, target the one its input values were made for. KvLinkOpen takes the other direction, copying
// curves and table out of a link file into a KvLink that the getters expose.
struct KvLinkProfileParams {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::LinkProfileParams;
    int sourceSpace = KV_CS_CMYK; // the output printer's
    int targetSpace = KV_CS_CMYK; // the input printer's
    link::LinkSettings settings;
    // Set only after sideOf has accepted a whole side. The build refuses to start until both are
    // true.
    bool hasSource = false, hasTarget = false;
    BuildInput source, target;
};

// A link opened for reading. KvLinkOpen fills it once and the getters hand out pointers into its
// vectors, so these must not be resized while the handle lives.
struct KvLink {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Link;
    std::unique_ptr<IccFile> icc;
    int input = KV_CS_UNKNOWN, output = KV_CS_UNKNOWN;
    // curve holds 256 samples per input channel, one channel after the other, so channel c starts
    // at 256 * c. table holds the lookup table's values in the order the file's pipeline keeps
    // them.
    std::vector<double> curve, table;
    // Grid points along the table's first input channel.
    int points = 0;
};

namespace {

// Gives the channel count and doubles as the check that a space is supported, since any other code
// fails. The formula relies on the codes KV_CS_CMYK1 to KV_CS_CMYK4 being consecutive: CMYK1 gives
// 4 + 0 + 1 = 5 channels and CMYK4 gives 8.
int channelsOf(int space)
{
    if (space == KV_CS_RGB)
        return 3;
    if (space == KV_CS_CMYK)
        return 4;
    if (space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4)
        return 4 + space - KV_CS_CMYK1 + 1;
    failArgument(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(space) +
                                             " is neither RGB nor CMYK with up to four extra inks");
}

void checkPercent(double v, double high = 100.0)
{
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too.
    if (!(v >= 0 && v <= high))
        failArgument(CX_BAD_PARAMETER, "percentage " + numberText(v) + " is outside 0-" + numberText(high));
}

// One printer's patches: device values (engine units) of space and their XYZ D50.
BuildInput sideOf(int space, const KvColorRef* targets, const KvColorRef* measurements, int count)
{
    CORVEX_REQUIRE_POINTERS(targets, measurements);
    // Checked before the loop, because count is the only statement of how long the two arrays are.
    if (count < 20 || count > 100000)
        failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 20-100000 patches");
    BuildInput input;
    input.space = space;
    input.channels = channelsOf(space);
    for (int i = 0; i < count; ++i) {
        const KvColor& t = object(targets[i]);
        const KvColor& m = object(measurements[i]);
        // Extra values beyond the space's channels are tolerated and ignored; too few would make
        // the loop below read past the end.
        if (t.space != space || int(t.values.size()) < input.channels)
            failArgument(CX_COLORSPACE_MISMATCH, "target " + std::to_string(i) +
                                                 " is not in the side's colour space or has too few values");
        for (int c = 0; c < input.channels; ++c) {
            // Device values are scaled to 0-1: an RGB value of 127.5 and an ink value of 50 both
            // become 0.5.
            const double v = t.values[std::size_t(c)] / (space == KV_CS_RGB ? 255.0 : 100.0);
            // The small tolerance lets through values that rounding pushed just past an end, such
            // as 100.00000001 percent; the clamp below then brings them back to exactly 0 or 1.
            // NaN fails the test.
            if (!(v >= -1e-9 && v <= 1 + 1e-9))
                failArgument(CX_BAD_VALUE, "target " + std::to_string(i) + " has a device value outside 0-" +
                                           (space == KV_CS_RGB ? std::string("255") : std::string("100")));
            // Values are appended patch by patch, so patch i starts at i * channels in device and
            // matches xyz[i].
            input.device.push_back(std::min(1.0, std::max(0.0, v)));
        }
        // Spectral measurements are turned into XYZ under D50, while other colour spaces go
        // through the general conversion.
        const Vec3 xyz = m.space == KV_CS_SPECTRAL ? ColorConverter::spectralXYZ(m, Colorimetry::instance().d50(), 0)
                                                   : ColorConverter::toXYZ(m);
        // A single infinite or NaN component would spread through any fit over the patches, so it
        // is stopped here with the patch's index.
        for (double v : xyz)
            if (!std::isfinite(v))
                failArgument(CX_BAD_VALUE, "measurement " + std::to_string(i) + " has no finite XYZ");
        input.xyz.push_back(xyz);
    }
    return input;
}

// The profile's name in a metadata entry that holds a path: its file name without the folder.
std::string baseName(const std::u16string& path)
{
    std::string p = utf8(path);
    // Both separators count, whatever the platform, as the entry may hold a path from another
    // system: "C:\a\b.icc" and "/a/b.icc" both give "b.icc".
    const std::size_t slash = p.find_last_of("/\\");
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Runs body on the parameters inside the guard, so that a failure in resolving the handle is
// treated like one in body. The default argument is evaluated where the call is written, which
// makes entry the name of the calling function.
template <typename F>
void withParams(KvLinkProfileParamsRef params, int* status, F&& body, const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] { body(object(params)); }, entry);
}

// A setting of percent, from 0 to high, kept in the settings' member.
void setPercent(KvLinkProfileParamsRef params, double value, double link::LinkSettings::*member, int* status,
                double high = 100.0, const char* entry = __builtin_FUNCTION())
{
    // entry is passed on by hand; left to its default here, it would name this helper instead of
    // the C function that was called.
    withParams(
        params, status,
        [&](KvLinkProfileParams& p) {
            checkPercent(value, high);
            p.settings.*member = value;
        },
        entry);
}

// A setting that is one of the values low to high, kept in the settings' member.
void setChoice(KvLinkProfileParamsRef params, int value, int low, int high, int link::LinkSettings::*member, int* status,
               const char* entry = __builtin_FUNCTION())
{
    // Any integer between low and high is accepted, so the constants given as bounds must be the
    // lowest and highest of an unbroken run.
    withParams(
        params, status,
        [&](KvLinkProfileParams& p) {
            if (value < low || value > high)
                failArgument(CX_BAD_PARAMETER, "value " + std::to_string(value) + " is outside " +
                                                   std::to_string(low) + "-" + std::to_string(high));
            p.settings.*member = value;
        },
        entry);
}

} // namespace

extern "C" {

KvLinkProfileParamsRef KvLinkProfileParamsCreate(int sourceColorSpace, int targetColorSpace, int* status)
{
    return guarded<KvLinkProfileParamsRef>(status, nullptr, [&] {
        // Called only for their failure on an unsupported space. Later setters can therefore take
        // the channel count of either side without meeting a bad code.
        channelsOf(sourceColorSpace);
        channelsOf(targetColorSpace);
        auto p = std::make_unique<KvLinkProfileParams>();
        p->sourceSpace = sourceColorSpace;
        p->targetSpace = targetColorSpace;
        // Gives the black rule a usable curve from the start; the same preset is the fallback in
        // KvLinkProfileParamsSetBlackGeneration.
        presetBlackCurve(30, 100, 4, p->settings.black.k, p->settings.black.position);
        return newHandle(std::move(p));
    });
}

void KvLinkProfileParamsRelease(KvLinkProfileParamsRef params) { releaseHandle(params); }

void KvLinkProfileParamsSetProfileVersion(KvLinkProfileParamsRef params, int version, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        if (version != 2 && version != 4)
            failArgument(CX_INVALID_VERSION, "profile version " + std::to_string(version) + " is neither 2 nor 4");
        p.settings.version = version;
    });
}

void KvLinkProfileParamsSetGamutMapping(KvLinkProfileParamsRef params, int mapping, int* status)
{
    setChoice(params, mapping, KV_LINK_GAMUT_ABSOLUTE, KV_LINK_GAMUT_PERCEPTUAL, &link::LinkSettings::mapping, status);
}

// The perceptual mapping is into the output printer: its own settings shape it.
void KvLinkProfileParamsSetSourcePerceptualSaturation(KvLinkProfileParamsRef params, double value, int* status)
{
    setPercent(params, value, &link::LinkSettings::saturation, status);
}

void KvLinkProfileParamsSetSourcePerceptualContrast(KvLinkProfileParamsRef params, double value, int* status)
{
    setPercent(params, value, &link::LinkSettings::contrast, status);
}

// The input printer's perceptual settings are checked and kept with the parameters; the mapping into
// the output printer does not use them.
void KvLinkProfileParamsSetTargetPerceptualSaturation(KvLinkProfileParamsRef params, double value, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams&) { checkPercent(value); });
}

void KvLinkProfileParamsSetTargetPerceptualContrast(KvLinkProfileParamsRef params, double value, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams&) { checkPercent(value); });
}

void KvLinkProfileParamsSetInkLimit(KvLinkProfileParamsRef params, int percent, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        // The limit belongs to the printer that receives the ink, which is the source side here.
        // CMYK allows 100-400 percent and a space with four extra inks up to 800.
        const int channels = channelsOf(p.sourceSpace);
        if (p.sourceSpace == KV_CS_RGB || percent < 100 || percent > 100 * channels)
            failArgument(CX_BAD_PARAMETER, "ink limit " + std::to_string(percent) + "% is outside 100-" +
                                           std::to_string(100 * channels) +
                                           "%, or the source is RGB, which has no ink limit");
        // Kept as a sum of 0-1 device values, so 300 percent is stored as 3.0.
        p.settings.inkLimit = percent / 100.0;
    });
}

void KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(KvLinkProfileParamsRef params, int component,
                                                                     int toneRange, int colorRange, int mapping,
                                                                     int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        // component is used as an index into preserve below, so its range has to be tested before
        // that access.
        if (component < 0 || component > 6 || toneRange < 0 || toneRange > 100 || colorRange < 0 || colorRange > 100 ||
            mapping < KV_LINK_SOLID_COLOR_MANAGED || mapping > KV_LINK_SOLID_PRESERVE_TEXT ||
            (mapping == KV_LINK_SOLID_PRESERVE_TEXT && component != KV_LINK_COMPONENT_BLACK))
            failArgument(CX_BAD_PARAMETER, "component " + std::to_string(component) + " (0-6), tone range " +
                                           std::to_string(toneRange) + " or colour range " +
                                           std::to_string(colorRange) + " (0-100), or mapping " +
                                           std::to_string(mapping) +
                                           " is out of range, or text is preserved for a component other than black");
        // Each component has its own entry. A second call for the same component replaces its
        // ranges and mapping, and other components keep theirs.
        link::Preserve& preserve = p.settings.preserve[component];
        preserve.on = true;
        preserve.toneRange = toneRange;
        preserve.colorRange = colorRange;
        preserve.mapping = mapping;
    });
}

void KvLinkProfileParamsSetSourceSmoothing(KvLinkProfileParamsRef params, double smoothing, int* status)
{
    // The source is the output printer, hence outputSmoothing; the target setter below fills
    // inputSmoothing. Both accept up to 400 percent.
    setPercent(params, smoothing, &link::LinkSettings::outputSmoothing, status, 400.0);
}

void KvLinkProfileParamsSetTargetSmoothing(KvLinkProfileParamsRef params, double smoothing, int* status)
{
    setPercent(params, smoothing, &link::LinkSettings::inputSmoothing, status, 400.0);
}

void KvLinkProfileParamsSetTableDimensions(KvLinkProfileParamsRef params, int points, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        // The table spans the link's input channels, which are the target's. With four channels 37
        // points pass (1874161 nodes) and 38 do not (2085136); with eight the limit is 6 points.
        // The power is taken in double because 65 points over eight channels would overflow an
        // int.
        if (points < 2 || points > 65 || std::pow(double(points), channelsOf(p.targetSpace)) > 2e6)
            failArgument(CX_BAD_PARAMETER, "table of " + std::to_string(points) +
                                           " points is outside 2-65 points or 2000000 nodes over the target's channels");
        p.settings.points = points;
    });
}

void KvLinkProfileParamsSetLinkType(KvLinkProfileParamsRef params, int type, int* status)
{
    setChoice(params, type, kKvLinkType_BlackGenParameters, kKvLinkType_SpectralMatch, &link::LinkSettings::linkType,
              status);
}

void KvLinkProfileParamsSetBlackGeneration(KvLinkProfileParamsRef params, KvBlackGenerationRef black, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        const KvBlackGeneration& b = object(black);
        // Built apart and stored only at the end, so a refused curve leaves the previous rule
        // untouched.
        BlackRule rule;
        // Maximum black is a straight line from 0 to 100 and takes precedence over any curve
        // points the object also holds.
        if (b.useMaximumBlack) {
            rule.position = {0.0, 100.0};
            rule.k = {0.0, 100.0};
        } else if (b.k.size() >= 2 && b.k.size() == b.l.size()) {
            // Equal neighbours are allowed: positions 0, 50, 50, 100 pass, while 0, 60, 50 fail at
            // point 2.
            for (std::size_t i = 1; i < b.l.size(); ++i)
                if (b.l[i] < b.l[i - 1])
                    failArgument(CX_ERROR_GET_BLACKGEN, "the black curve's positions fall at point " +
                                                        std::to_string(i) + ": they must not decrease");
            rule.k = b.k;
            rule.position = b.l;
        } else {
            // Reached with fewer than two points or with lists of unequal length; this is not an
            // error, and the preset is used in their place.
            presetBlackCurve(30, 100, 4, rule.k, rule.position);
        }
        // The width is taken over in all three cases, including the preset.
        rule.width = b.width;
        p.settings.black = rule;
        p.settings.intelligentBlack = b.useIntelligentBlack;
    });
}

void KvLinkProfileParamsSetSourceData(KvLinkProfileParamsRef params, const KvColorRef* targets,
                                      const KvColorRef* measurements, int count, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        // sideOf returns a complete side or fails, so a refused call keeps the patches and the
        // flag of an earlier successful one.
        p.source = sideOf(p.sourceSpace, targets, measurements, count);
        p.hasSource = true;
    });
}

void KvLinkProfileParamsSetTargetData(KvLinkProfileParamsRef params, const KvColorRef* targets,
                                      const KvColorRef* measurements, int count, int* status)
{
    withParams(params, status, [&](KvLinkProfileParams& p) {
        p.target = sideOf(p.targetSpace, targets, measurements, count);
        p.hasTarget = true;
    });
}

KvProfileRef KvLinkProfileCreateAdv(KvLinkProfileParamsRef params, KvUniStringRef path, KvNameValueMapRef metadata,
                                    KvProgressControlRef progress, int* status)
{
    return guarded<KvProfileRef>(status, nullptr, [&] {
        const KvLinkProfileParams& p = object(params);
        // Progress is optional; without a handle the build runs with a null control.
        KvProgressControl* control = progress ? &object(progress) : nullptr;
        // Resolved before the build, so that a failure here costs no computing time.
        const std::string out = pathOf(path);
        if (!p.hasSource || !p.hasTarget)
            failArgument(CX_OBJECT_NOT_INITIALIZED, "the link parameters have no source or no target printer yet");
        // Works on a copy: the metadata and names of this build do not stay in the parameters,
        // which can be used again for another link.
        link::LinkSettings settings = p.settings;
        if (metadata) {
            settings.metadata = object(metadata).entries;
            for (const auto& entry : settings.metadata) {
                // In these entries source means the link's input side, the reverse of the
                // parameters' use of the word, so the source name becomes inputName. Empty entries
                // leave the names as they were.
                if (entry.first == u"DeviceLinkSourceProfileName" && !entry.second.empty())
                    settings.inputName = baseName(entry.second);
                else if (entry.first == u"DeviceLinkDestinationProfileName" && !entry.second.empty())
                    settings.outputName = baseName(entry.second);
            }
        }
        Progress steps(control);
        // The input printer goes first, which is why target comes before source.
        std::vector<std::uint8_t> bytes = link::buildLinkProfile(p.target, p.source, settings, steps);
        // Stands between build and write so that a stop reported here leaves the file at the path
        // unwritten.
        steps.check();
        writeFileAtomically(out, bytes, CX_FILE_CREATE_ERROR);
        auto profile = std::make_unique<KvProfile>();
        // The bytes are moved away here, so this has to follow the write.
        profile->icc = IccFile::fromMemory(std::move(bytes));
        return newHandle(std::move(profile));
    });
}

KvLinkRef KvLinkOpen(KvUniStringRef path, int* status)
{
    return guarded<KvLinkRef>(status, nullptr, [&] {
        auto link = std::make_unique<KvLink>();
        link->icc = IccFile::open(pathOf(path));
        cmsHPROFILE h = link->icc->handle();
        // The class is checked first because the header's PCS field names the output device space
        // only in a link profile.
        if (cmsGetDeviceClass(h) != cmsSigLinkClass)
            fail(CX_NOT_VALID_ICC, pathOf(path) + ": not a device link profile");
        link->input = IccFile::colorSpaceCode(cmsGetColorSpace(h));
        link->output = IccFile::colorSpaceCode(cmsGetPCS(h));
        // The pipeline belongs to the profile and must not be freed here.
        const cmsPipeline* lut = static_cast<const cmsPipeline*>(cmsReadTag(h, cmsSigAToB0Tag));
        if (!lut)
            fail(CX_ICC_MISS_TAG, pathOf(path) + ": the device link has no A2B0 table");
        const int inputs = int(cmsPipelineInputChannels(lut)), outputs = int(cmsPipelineOutputChannels(lut));
        bool haveCurves = false, haveClut = false;
        // Walks the stages in processing order and keeps the first curve set before the table and
        // the first table. Curves after the table act on output values and are passed over.
        for (cmsStage* stage = cmsPipelineGetPtrToFirstStage(lut); stage; stage = cmsStageNext(stage)) {
            if (!haveCurves && !haveClut && cmsStageType(stage) == cmsSigCurveSetElemType &&
                int(cmsStageInputChannels(stage)) == inputs) {
                const auto* curves = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(stage));
                // Samples each curve at i / 255, which gives 1024 values for a CMYK input.
                for (cmsUInt32Number c = 0; c < curves->nCurves; ++c)
                    for (int i = 0; i < 256; ++i)
                        link->curve.push_back(double(cmsEvalToneCurveFloat(curves->TheCurves[c], cmsFloat32Number(i / 255.0))));
                haveCurves = true;
            } else if (!haveClut && cmsStageType(stage) == cmsSigCLutElemType) {
                const auto* clut = static_cast<const _cmsStageCLutData*>(cmsStageData(stage));
                // Readers of the table step through it by the number of output channels, so a
                // table of another width would be misread.
                if (int(cmsStageOutputChannels(stage)) != outputs)
                    fail(CX_NOT_VALID_ICC, pathOf(path) + ": the device link's table gives " +
                                           std::to_string(cmsStageOutputChannels(stage)) + " channels, not " +
                                           std::to_string(outputs));
                link->points = int(clut->Params->nSamples[0]);
                // nEntries counts single values, not nodes: 9 points over four inputs and four
                // outputs give 6561 * 4 = 26244. Tables stored as 16-bit integers are scaled so
                // that 65535 becomes 1.0.
                for (cmsUInt32Number i = 0; i < clut->nEntries; ++i)
                    link->table.push_back(clut->HasFloatValues ? double(clut->Tab.TFloat[i]) : clut->Tab.T[i] / 65535.0);
                haveClut = true;
            }
        }
        if (!haveClut)
            fail(CX_NOT_VALID_ICC, pathOf(path) + ": the device link has no colour lookup table");
        // A link without input curves gets straight lines, so callers find 256 samples per input
        // channel either way.
        if (!haveCurves)
            for (int c = 0; c < inputs; ++c)
                for (int i = 0; i < 256; ++i)
                    link->curve.push_back(i / 255.0);
        return newHandle(std::move(link));
    });
}

void KvLinkClose(KvLinkRef link, int* status)
{
    guardedVoid(status, [&] {
        // The result is unused; the call is there so that a handle object() rejects is reported
        // through status before anything is released.
        object(link);
        releaseHandle(link);
    });
}

int KvGetLinkInputColorSpace(KvLinkRef link, int* status)
{
    // KV_CS_UNKNOWN is the result on failure, so status tells a failed call from a link whose
    // space is unknown.
    return guarded<int>(status, KV_CS_UNKNOWN, [&] { return object(link).input; });
}

int KvGetLinkOutputColorSpace(KvLinkRef link, int* status)
{
    return guarded<int>(status, KV_CS_UNKNOWN, [&] { return object(link).output; });
}

void KvGetLinkInputCurve(KvLinkRef link, double** values, int* count, int* status)
{
    // Hands out the link's own storage without copying. The caller must not free it, and the
    // pointer is dead once KvLinkClose has run.
    guardedVoid(status, [&] {
        KvLink& l = object(link);
        CORVEX_REQUIRE_POINTERS(values, count);
        *values = l.curve.data();
        *count = int(l.curve.size());
    });
}

void KvGetLinkRenderedData(KvLinkRef link, double** values, int* count, int* gridPoints, int* status)
{
    // Ownership is as for the input curve. count is the number of single values, so dividing it by
    // the output channels gives the number of nodes.
    guardedVoid(status, [&] {
        KvLink& l = object(link);
        CORVEX_REQUIRE_POINTERS(values, count, gridPoints);
        *values = l.table.data();
        *count = int(l.table.size());
        *gridPoints = l.points;
    });
}

} // extern "C"

