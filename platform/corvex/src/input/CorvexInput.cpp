// The C interface of input profiling: parameter and profile handles, the checks of the patch lists,
// the file written atomically.
#include "CorvexInput.h"

#include "ColorConverter.h"
#include "EngineObjects.h"
#include "InputBuild.h"
#include "PrinterObjects.h"

#include <cmath>
#include <map>
#include <utility>

using namespace corvex;

// Settings for a build together with the figures it leaves behind. Both create functions reset
// stats when they start and the build fills it step by step, so after a refused build the getters
// still give whatever was worked out before the refusal.
struct KvProfileInputParams {
    int version = 4;
    KvProgressControlRef progress = nullptr; // checked again when a build starts
    input::BuildStatistics stats;
    std::vector<int> missing; // of the last refused build, as indices into its scan list
};

// Holds the quality figures only. The ICC data goes to the file during the build, so releasing
// this handle leaves the written profile in place.
struct KvInputProfile {
    input::ProfileStatistics stats;
};

namespace {

// Input handles live in a registry of their own, so that their kinds need no entry in the engine's
// table; a handle of another kind is never live here.
HandleRegistry& registry()
{
    static HandleRegistry* r = new HandleRegistry(); // lives until the process ends, like the engine's
    return *r;
}

// The two numbers need only differ from each other, since they are looked up in this registry
// alone.
constexpr HandleKind kParamsKind = HandleKind(1);
constexpr HandleKind kProfileKind = HandleKind(2);

// Every entry point that reads or changes parameters comes through here before touching the
// object. The reference is good only until the handle is released, because release deletes the
// object.
KvProfileInputParams& params(KvProfileInputParamsRef p)
{
    if (!registry().contains(p, kParamsKind))
        failArgument(CX_INVALID_HANDLE,
                     p ? "the input profile parameters handle is not live (released, or never one of that kind)"
                       : "the input profile parameters handle is null");
    return *p;
}

KvInputProfile& profile(KvInputProfileRef p)
{
    if (!registry().contains(p, kProfileKind))
        failArgument(CX_INVALID_HANDLE, p ? "the input profile handle is not live (released, or never one of that kind)"
                                          : "the input profile handle is null");
    return *p;
}

// Gives the reference side of a patch as Lab. Device spaces such as RGB or CMYK are refused, as
// they name no definite colour without a profile.
Vec3 referenceLab(KvColorRef handle)
{
    const KvColor& c = object(handle);
    switch (c.space) {
    case KV_CS_LAB:
    case KV_CS_LCH:
    case KV_CS_XYZ:
    case KV_CS_SPECTRAL:
        break;
    default:
        failArgument(CX_COLORSPACE_NOTSUPPORTED, "a reference colour is in colour space " + std::to_string(c.space) +
                                                 ", not Lab, LCh, XYZ or spectral");
    }
    const Vec3 lab = ColorConverter::toLab(c);
    // One NaN or infinity would enter the least-squares sums, which run over all patches, and
    // spoil the whole matrix.
    for (double v : lab)
        if (!std::isfinite(v))
            failArgument(CX_BAD_VALUE, "a reference colour has no finite Lab");
    return lab;
}

// Gives the scan side of a patch on the 0-255 scale, fractions allowed; the build divides by 255
// itself, so values scaled to 0-1 would pass here but be read as almost black.
Vec3 scanRgb(KvColorRef handle)
{
    const KvColor& c = object(handle);
    if (c.space != KV_CS_RGB)
        failArgument(CX_BAD_COLOR_ENCODING, "a scanned colour is not RGB");
    const Vec3 rgb = ColorConverter::vec3(c);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    for (double v : rgb)
        if (!(v >= 0.0 && v <= 255.0))
            failArgument(CX_BAD_COLOR_ENCODING, "a scanned colour has a value outside 0-255");
    return rgb;
}

// Builds from the paired patches and writes path; the parameters receive the statistics. scanIndex gives
// each patch's index in the caller's scan list (empty: the same index).
KvInputProfileRef build(std::vector<input::Patch> patches, KvProfileInputParams& p, KvUniStringRef path, int* status,
                        const std::vector<int>& scanIndex = {})
{
    // The path is read first, so a bad one fails before any fitting. Clip and ramp figures are
    // then taken ahead of the build, which keeps them readable when the fit is refused.
    const std::string file = pathOf(path);
    p.missing.clear();
    input::dataStatistics(patches, p.stats);
    std::string description = file;
    const std::size_t slash = description.find_last_of('/');
    if (slash != std::string::npos)
        description.erase(0, slash + 1);
    // Only the last extension goes: "/out/scan.v2.icc" becomes "scan.v2". A dot in first place is
    // kept, so ".icc" does not end up empty.
    const std::size_t dot = description.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        description.erase(dot);
    // The parameters hold a bare handle, and its owner may have released it since it was set.
    if (p.progress && !isLive(p.progress))
        failArgument(CX_INVALID_HANDLE,
            "the progress control handle is not live (released, or never one of that kind)");
    const printer::Progress progress(p.progress);
    input::BuildResult result;
    try {
        result = input::buildInputProfile(patches, p.version, description, p.stats, progress);
    } catch (const EngineError&) {
        // The fit numbers patches by their place in the paired list, which skips unmatched scans.
        // With scans 0, 2 and 3 paired, scanIndex is {0, 2, 3} and missing patch 1 is reported as
        // scan 2.
        for (int i : p.stats.missing)
            p.missing.push_back(scanIndex.empty() ? i : scanIndex[std::size_t(i)]);
        throw;
    }
    // The file is written before the handle exists, so a failed write returns no handle.
    writeFileAtomically(file, result.icc, CX_FILE_CREATE_ERROR);
    progress.advance(1.0);
    auto made = std::make_unique<KvInputProfile>();
    made->stats = result.profile;
    KvInputProfile* raw = made.release();
    registry().add(raw, kProfileKind);
    setStatus(status, result.paperWhiteClipped ? KV_INPUT_PAPER_WHITE_CLIPPED : CX_SUCCESS);
    return raw;
}

// Runs a build body; keeps the status the body set on success (0 or the paper-white warning).
template <typename F>
KvInputProfileRef guardedBuild(int* status, F&& body, const char* entry = __builtin_FUNCTION())
{
    // The body's status is held here and passed on only once a handle has come back. That way the
    // paper-white warning is the last thing written on success, and the error code of a failed
    // build is not overwritten.
    int own = CX_SUCCESS;
    KvInputProfileRef made = guarded<KvInputProfileRef>(status, nullptr, [&] { return body(&own); }, entry);
    if (made)
        setStatus(status, own);
    return made;
}

// Shared body of the four average getters; the member pointer picks the figure. The default of
// entry is evaluated at the call, so it names the C function that called.
int statistic(KvInputProfileRef handle, double* value, int* status, double input::ProfileStatistics::*member,
              bool inGamutOnly, const char* entry = __builtin_FUNCTION())
{
    return guarded<int>(status, 0, [&] {
        const KvInputProfile& p = profile(handle);
        requirePointer(value, "value");
        // With no patch in gamut there is nothing to divide by and the in-gamut means were never
        // computed; value is left untouched.
        if (inGamutOnly && p.stats.inGamut == 0)
            fail(CX_NOT_PRESENT, "no patch of the build was in gamut");
        *value = p.stats.*member;
        return 1;
    }, entry);
}

} // namespace

extern "C" {

KvProfileInputParamsRef KvProfileInputParamsCreate(int* status)
{
    return guarded<KvProfileInputParamsRef>(status, nullptr, [] {
        auto made = std::make_unique<KvProfileInputParams>();
        KvProfileInputParams* raw = made.release();
        registry().add(raw, kParamsKind);
        return raw;
    });
}

// The object is deleted only if the registry gave it up, so releasing the same handle twice does
// not free it twice.
void KvProfileInputParamsRelease(KvProfileInputParamsRef p)
{
    if (registry().remove(p, kParamsKind))
        delete p;
}

// A refused version leaves the earlier setting in force.
void KvProfileInputParamsSetProfileVersion(KvProfileInputParamsRef p, int version, int* status)
{
    guardedVoid(status, [&] {
        KvProfileInputParams& o = params(p);
        if (version != 2 && version != 4)
            failArgument(CX_INVALID_VERSION, "profile version " + std::to_string(version) + " is neither 2 nor 4");
        o.version = version;
    });
}

// Returns 0 on failure, which cannot be mistaken for a version.
int KvProfileInputParamsGetProfileVersion(KvProfileInputParamsRef p, int* status)
{
    return guarded<int>(status, 0, [&] { return params(p).version; });
}

// Null takes the control away. Otherwise object() is called just for its liveness check. The
// control stays the caller's: releasing the parameters does not release it.
void KvProfileInputParamsSetProgressControl(KvProfileInputParamsRef p, KvProgressControlRef control, int* status)
{
    guardedVoid(status, [&] {
        KvProfileInputParams& o = params(p);
        if (control)
            object(control);
        o.progress = control;
    });
}

// Share of patches with at least one channel at 254.5 or above, each patch counted once: 6 of 240
// give 2.5. The -1 of a failure lies outside the range.
double KvProfileInputParamsGetHighlightClipPercent(KvProfileInputParamsRef p, int* status)
{
    return guarded<double>(status, -1.0, [&] { return params(p).stats.highlightClipPercent; });
}

// The same share for channels at 0.5 or below; a patch with one channel at each end counts in both
// figures.
double KvProfileInputParamsGetShadowClipPercent(KvProfileInputParamsRef p, int* status)
{
    return guarded<double>(status, -1.0, [&] { return params(p).stats.shadowClipPercent; });
}

// A count, not a percentage. Neutrals of L* 20, 50 and 80 scanned at mean values 60, 55 and 200
// give 1, for the step where the scan gets darker.
double KvProfileInputParamsGetNeutralRampBumps(KvProfileInputParamsRef p, int* status)
{
    return guarded<double>(status, -1.0, [&] { return params(p).stats.neutralRampBumps; });
}

// Mean CIE76 difference of the tone curves and matrix alone, before the table corrects the
// remainder. It is stored before the fit is judged, so it can be read after a refusal.
double KvProfileInputParamsGetInitialDeltaE(KvProfileInputParamsRef p, int* status)
{
    return guarded<double>(status, -1.0, [&] { return params(p).stats.initialDeltaE; });
}

// Taken over all patches, including those later reported as missing.
double KvProfileInputParamsGetMaximumInitialDeltaE(KvProfileInputParamsRef p, int* status)
{
    return guarded<double>(status, -1.0, [&] { return params(p).stats.maximumInitialDeltaE; });
}

// Returns the full count whatever the capacity: with 5 missing and room for 3, it writes 3 and
// returns 5. Capacity 0 with null indices asks for the count alone. A target refused as a whole
// names no patches and gives 0.
int KvProfileInputParamsGetMissingPatches(KvProfileInputParamsRef p, int* indices, int capacity, int* status)
{
    return guarded<int>(status, -1, [&] {
        const KvProfileInputParams& o = params(p);
        if (capacity < 0 || (capacity > 0 && !indices))
            failArgument(CX_BAD_PARAMETER, "capacity " + std::to_string(capacity) + " is negative, or indices is null");
        const int count = int(o.missing.size());
        for (int i = 0; i < count && i < capacity; ++i)
            indices[i] = o.missing[std::size_t(i)];
        return count;
    });
}

// Pairs references and scans by index. The target code is only checked; all four accepted codes
// lead to the same build.
KvInputProfileRef KvProfileScannerCreate(int targetCode, const KvColorRef* references, const KvColorRef* scans,
                                         int referenceCount, int scanCount, KvProfileInputParamsRef p,
                                         KvUniStringRef path, int* status)
{
    return guardedBuild(status, [&](int* own) {
        KvProfileInputParams& o = params(p);
        // Reset ahead of the other checks, so that a call refused by them does not leave the
        // figures of an earlier build.
        o.stats = input::BuildStatistics();
        switch (targetCode) {
        case KV_INPUT_TARGET_TINTGRID:
        case KV_INPUT_TARGET_TINTGRID_CAMERA:
        case KV_INPUT_TARGET_IT8_REFLECTIVE:
        case KV_INPUT_TARGET_IT8_TRANSMISSIVE:
            break;
        default:
            failArgument(CX_UNSUPPORTED_INPUT_TARGET_TYPE, "target code " + std::to_string(targetCode) +
                                                           " is no scanner target");
        }
        CORVEX_REQUIRE_POINTERS(references, scans);
        if (referenceCount != scanCount)
            failArgument(CX_NUM_COORDS_MISMATCH, "referenceCount " + std::to_string(referenceCount) +
                                                 " is not scanCount " + std::to_string(scanCount));
        // Must come before the resize, where a negative count would turn into a huge unsigned
        // size.
        if (referenceCount < 0)
            failArgument(CX_BAD_PARAMETER, "referenceCount " + std::to_string(referenceCount) + " is negative");
        std::vector<input::Patch> patches;
        patches.resize(std::size_t(referenceCount));
        for (int i = 0; i < referenceCount; ++i)
            patches[std::size_t(i)] = {referenceLab(references[i]), scanRgb(scans[i])};
        return build(std::move(patches), o, path, own);
    });
}

// Pairs by position instead of index. Each position is two consecutive ints, so entry i sits at 2i
// and 2i+1. References and scans without a partner are dropped, and the patches follow scan order.
KvInputProfileRef KvProfileScannerGenericCreate(const KvColorRef* references, const KvColorRef* scans,
                                                int referenceCount, int scanCount, const int* referencePositions,
                                                const int* scanPositions, KvProfileInputParamsRef p,
                                                KvUniStringRef path, int* status)
{
    return guardedBuild(status, [&](int* own) {
        KvProfileInputParams& o = params(p);
        o.stats = input::BuildStatistics();
        CORVEX_REQUIRE_POINTERS(references, scans, referencePositions, scanPositions);
        if (referenceCount < 0 || scanCount < 0)
            failArgument(CX_BAD_PARAMETER, "referenceCount " + std::to_string(referenceCount) + " or scanCount " +
                                           std::to_string(scanCount) + " is negative");
        std::map<std::pair<int, int>, int> byPosition;
        for (int i = 0; i < referenceCount; ++i)
            if (!byPosition.emplace(std::make_pair(referencePositions[2 * i], referencePositions[2 * i + 1]), i).second)
                failArgument(CX_DUPLICATE_ID, "reference " + std::to_string(i) +
                                              " stands at the position of an earlier reference");
        std::map<std::pair<int, int>, int> seen;
        std::vector<input::Patch> patches;
        std::vector<int> scanIndex;
        for (int j = 0; j < scanCount; ++j) {
            const std::pair<int, int> at(scanPositions[2 * j], scanPositions[2 * j + 1]);
            // Tested before the partner lookup, so duplicate scans are refused even where no
            // reference stands.
            if (!seen.emplace(at, j).second)
                failArgument(CX_DUPLICATE_ID, "scan " + std::to_string(j) +
                                              " stands at the position of an earlier scan");
            const auto partner = byPosition.find(at);
            // Colours are converted only for matched pairs; an unusable colour at an unmatched
            // position does not stop the build.
            if (partner != byPosition.end()) {
                patches.push_back({referenceLab(references[partner->second]), scanRgb(scans[j])});
                scanIndex.push_back(j);
            }
        }
        // The minimum of 9 patches is applied to the pairs found, not to the counts passed in.
        return build(std::move(patches), o, path, own, scanIndex);
    });
}

void KvInputProfileRelease(KvInputProfileRef p)
{
    if (registry().remove(p, kProfileKind))
        delete p;
}

// Mean CIEDE2000 over all patches, measured by running the scans through the finished profile.
int KvInputProfileGetAverageDeltaEAll(KvInputProfileRef p, double* value, int* status)
{
    return statistic(p, value, status, &input::ProfileStatistics::meanDeltaE2000, false);
}

// The same comparison by CMC with lightness 2 and chroma 1.
int KvInputProfileGetAverageDeltaECMC(KvInputProfileRef p, double* value, int* status)
{
    return statistic(p, value, status, &input::ProfileStatistics::meanCmc, false);
}

// Covers only patches whose reference colour the curves and matrix can reach with channel values
// from 0 to 1.
int KvInputProfileGetAverageDeltaEInGamut(KvInputProfileRef p, double* value, int* status)
{
    return statistic(p, value, status, &input::ProfileStatistics::meanDeltaE2000InGamut, true);
}

int KvInputProfileGetAverageDeltaECMCInGamut(KvInputProfileRef p, double* value, int* status)
{
    return statistic(p, value, status, &input::ProfileStatistics::meanCmcInGamut, true);
}

// Gives patch counts, not percentages; together they make up the number of patches built from.
int KvInputProfileGetPercentInAndOutGamut(KvInputProfileRef p, int* inCount, int* outCount, int* status)
{
    return guarded<int>(status, 0, [&] {
        const KvInputProfile& o = profile(p);
        // Both pointers are checked before either is written, so a failure leaves no half result.
        CORVEX_REQUIRE_POINTERS(inCount, outCount);
        *inCount = o.stats.inGamut;
        *outCount = o.stats.outOfGamut;
        return 1;
    });
}

} // extern "C"
