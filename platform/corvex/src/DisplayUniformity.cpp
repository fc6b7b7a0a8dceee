// Display uniformity of display calibration (CorvexDisplayMatching.h).
#include "CorvexDisplayMatching.h"

#include "DisplayMatchingModel.h"
#include "EngineObjects.h"

#include <cmath>
#include <vector>

using namespace corvex;

namespace corvex {
std::array<double, 2> chromaticityOf(KvColorRef color);
Xyz3 measuredXyz(KvColorRef color);
std::array<double, 3> targetRgb(KvColorRef color);
} // namespace corvex

struct KvDisplayUniformObject {
    // newHandle registers the object under this kind, and object() and releaseHandle() look it up
    // by the same one, so a handle of another type is refused.
    static constexpr HandleKind kind = HandleKind::DisplayUniformObject;
    DisplayUniformityModel model;
};

namespace {

// Appends to rgb and xyz in step, so entry i of both describes the same patch. It reports by
// throwing, so it has to run inside a guarded body.
void readPatches(const KvColorRef* targets, const KvColorRef* measurements, int count,
                 std::vector<std::array<double, 3>>& rgb, std::vector<Xyz3>& xyz)
{
    // Checked before the pointers: a count of 0 gives CX_BAD_PARAMETER even when both arrays are
    // null.
    if (count < 1 || count > 10000)
        failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-10000");
    CORVEX_REQUIRE_POINTERS(targets, measurements);
    for (int i = 0; i < count; ++i) {
        rgb.push_back(targetRgb(targets[i]));
        xyz.push_back(measuredXyz(measurements[i]));
    }
}

} // namespace

extern "C" {

KvDisplayUniformObjectRef KvDisplayUniformObjectRefCreate(int* status)
{
    return guarded<KvDisplayUniformObjectRef>(status, nullptr, [] { return makeHandle<KvDisplayUniformObject>(); });
}

void KvDisplayUniformObjectRefRelease(KvDisplayUniformObjectRef object)
{
    // Deletes only what the registry still lists, so a second release of the same handle does
    // nothing.
    releaseHandle(object);
}

void KvDisplayUniformityObjectSetWhitePointType(KvDisplayUniformObjectRef uniform, int custom, int* status)
{
    guardedVoid(status, [&] { object(uniform).model.setCustomWhiteEnabled(custom != 0); });
}

void KvDisplayUniformityObjectSetWhiteChromaticity(KvDisplayUniformObjectRef uniform, KvColorRef xy, int* status)
{
    // The handle is resolved before the colour is read, so a dead handle is the failure reported
    // when both are bad. Converting inside the body turns its errors into a status.
    guardedVoid(status, [&] { object(uniform).model.setWhite(chromaticityOf(xy)); });
}

void KvDisplayUniformityObjectSetWhiteChromaticityToStandard(KvDisplayUniformObjectRef uniform, int illuminant,
                                                             int* status)
{
    guardedVoid(status, [&] {
        std::array<double, 2> xy;
        // An unknown illuminant ends the call before setWhite, so the model keeps the white it
        // had.
        if (!DisplayTargets::standardWhite(illuminant, xy))
            failArgument(CX_WRONG_ILLUMINANT, "illuminant " + std::to_string(illuminant) + " is no standard white");
        object(uniform).model.setWhite(xy);
    });
}

void KvDisplayUniformityObjectSetPrimaryTarget(KvDisplayUniformObjectRef uniform, const KvColorRef* targets,
                                               const KvColorRef* measurements, int count, double, double, int* status)
{
    guardedVoid(status, [&] {
        auto& model = object(uniform).model;
        std::vector<std::array<double, 3>> rgb;
        std::vector<Xyz3> xyz;
        // The patches are gathered in local vectors first; an unreadable colour halfway through
        // throws before the model is touched.
        readPatches(targets, measurements, count, rgb, xyz);
        if (!model.setPrimary(rgb, xyz))
            failArgument(CX_BAD_VALUE,
                "the primary patches are not usable: a value is not finite, or the patches are too few or repeat");
    });
}

void KvDisplayUniformityObjectSetSecondaryPatches(KvDisplayUniformObjectRef uniform, const KvColorRef* targets,
                                                  const KvColorRef* measurements, int count, double column,
                                                  double row, int* status)
{
    guardedVoid(status, [&] {
        auto& model = object(uniform).model;
        std::vector<std::array<double, 3>> rgb;
        std::vector<Xyz3> xyz;
        readPatches(targets, measurements, count, rgb, xyz);
        // The position is tested first, so setSecondary never sees one outside 0-1; the edges are
        // allowed, and the negated form refuses NaN as well.
        if (!(column >= 0.0 && column <= 1.0 && row >= 0.0 && row <= 1.0) || !model.setSecondary(rgb, xyz, column, row))
            failArgument(CX_BAD_VALUE, "the secondary patches are not usable, or column or row is outside 0-1");
    });
}

// Builds the patch list to show and measure: white, red, green, blue and black, then greys from
// light to dark until count is reached.
KvColorRef* KvDisplayUniformityGetPrimaryTarget(int count, int colorSpace, int* number, int* status)
{
    // Cleared before anything can fail, so a caller that gets a null array also reads a length of
    // 0.
    if (number)
        *number = 0;
    return guarded<KvColorRef*>(status, nullptr, [&]() -> KvColorRef* {
        requirePointer(number, "number");
        // Five is the number of fixed patches, which leaves greys at 0 or more.
        if (colorSpace != KV_CS_RGB || count < 5 || count > 64)
            failArgument(CX_BAD_PARAMETER, "colorSpace is not RGB, or count " + std::to_string(count) +
                                           " is outside 5-64");
        std::vector<std::array<double, 3>> rgb{{{255, 255, 255}}, {{255, 0, 0}}, {{0, 255, 0}}, {{0, 0, 255}},
                                               {{0, 0, 0}}};
        const int greys = count - 5;
        for (int k = greys; k >= 1; --k) {
            // Dividing by greys + 1 keeps the steps off white and black, which are in the list
            // already. For count 8 there are 3 greys: 191.25, 127.5 and 63.75 round to 191, 128
            // and 64. At count 64 the step is still 4.25, so no grey repeats.
            const double v = std::round(255.0 * k / (greys + 1));
            rgb.push_back({{v, v, v}});
        }
        // number is set only after this succeeds. The caller frees the array with
        // KvColorArrayRelease.
        KvColorRef* out = newRgbColors(rgb);
        *number = int(rgb.size());
        return out;
    });
}

KvColorRef KvDisplayUniformityObjectGetScalingValues(KvDisplayUniformObjectRef uniform, double column, double row,
                                                     int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        Xyz3 f;
        if (!(column >= 0.0 && column <= 1.0 && row >= 0.0 && row <= 1.0))
            failArgument(CX_OUT_OF_RANGE, "column " + numberText(column) + " or row " + numberText(row) +
                                          " is outside 0-1");
        // False means the model lacks patches, which is reported apart from a bad position: both a
        // primary and a secondary set must be given before asking.
        if (!object(uniform).model.scaling(column, row, f))
            failArgument(CX_OBJECT_NOT_INITIALIZED, "the primary and a secondary patch set are not given yet");
        // The three factors travel as the channels of a new RGB colour, a handle the caller has to
        // release.
        return newColor(KV_CS_RGB, f.data(), 3);
    });
}

} // extern "C"
