// Display matching and the illuminant helpers of display calibration (CorvexDisplayMatching.h).
#include "CorvexDisplayMatching.h"

#include "Colorimetry.h"
#include "DisplayMatchingModel.h"
#include "CorvexViewing.h"
#include "EngineObjects.h"

#include <cmath>
#include <cstdio>
#include <functional>

using namespace corvex;

// The parameter handle is a mutable set of targets: each setter edits it in place and checks its
// own value, while rules that tie two values together wait until a matching object is created.
struct KvDisplayMatchingParams {
    static constexpr HandleKind kind = HandleKind::DisplayMatchingParams;
    DisplayTargets targets;
};

struct KvDisplayMatchingObject {
    static constexpr HandleKind kind = HandleKind::DisplayMatchingObject;
    explicit KvDisplayMatchingObject(const DisplayTargets& t) : model(t) {}
    DisplayMatchingModel model;
    DisplayTargets targets;
};

namespace corvex {

// xy of a chromaticity handed over as xy, Yxy or XYZ.
std::array<double, 2> chromaticityOf(KvColorRef color)
{
    // The order of the values depends on the space: Yxy carries Y first, so x and y are its second
    // and third values. An XYZ colour is projected by its sum; X, Y, Z of 95, 100, 109 sum to 304
    // and give x = 0.3125, y = 0.3289.
    const KvColor& c = object(color);
    std::array<double, 2> xy{};
    if (c.space == KV_CS_XY && c.values.size() == 2) {
        xy = {c.values[0], c.values[1]};
    } else if (c.space == KV_CS_YXY && c.values.size() == 3) {
        xy = {c.values[1], c.values[2]};
    } else if (c.space == KV_CS_XYZ && c.values.size() == 3) {
        const double sum = c.values[0] + c.values[1] + c.values[2];
        // Written as a negated comparison so that a NaN sum is refused along with zero and
        // negative ones, before the division below.
        if (!(sum > 0.0))
            failArgument(CX_BAD_VALUE, "an XYZ white has no positive X + Y + Z");
        xy = {c.values[0] / sum, c.values[1] / sum};
    } else {
        failArgument(CX_COLORSPACE_MISMATCH, "a white is neither xy, Yxy nor XYZ of its number of values");
    }
    // The model later divides by y and derives Z from 1 - x - y, so both must be strictly
    // positive. NaN fails this test too.
    if (!(xy[0] > 0.0 && xy[1] > 0.0 && xy[0] + xy[1] < 1.0))
        failArgument(CX_BAD_VALUE, "chromaticity x, y is outside the spectrum locus's triangle (x, y > 0, x + y < 1)");
    return xy;
}

// XYZ of a measurement given as XYZ or Yxy.
Xyz3 measuredXyz(KvColorRef color)
{
    // Unlike a white, a measurement may be black, so zero XYZ values pass here. Finiteness is not
    // tested either; the model's setPatches does that for the whole set.
    const KvColor& c = object(color);
    if (c.values.size() != 3)
        failArgument(CX_NUM_COORDS_MISMATCH, "a measurement has " + std::to_string(c.values.size()) + " values, not 3");
    if (c.space == KV_CS_XYZ)
        return {c.values[0], c.values[1], c.values[2]};
    if (c.space == KV_CS_YXY) {
        // A black reading may come without a usable chromaticity. With y at or below zero, or NaN,
        // the conversion would divide by it, so the reading counts as zero light.
        if (!(c.values[2] > 0.0))
            return {0.0, 0.0, 0.0};
        // X = xY/y and Z = (1 - x - y)Y/y. For Y = 100, x = 0.25, y = 0.5 this gives X = 50, Y =
        // 100, Z = 50.
        return {c.values[0] * c.values[1] / c.values[2], c.values[0],
                (1.0 - c.values[1] - c.values[2]) * c.values[0] / c.values[2]};
    }
    failArgument(CX_COLORSPACE_MISMATCH, "a measurement is neither XYZ nor Yxy");
}

// Values pass through unscaled. The model expects drive codes in which 255 is full output, and
// rounds them to whole codes when it groups the patches.
std::array<double, 3> targetRgb(KvColorRef color)
{
    const KvColor& c = object(color);
    if (c.space != KV_CS_RGB || c.values.size() != 3)
        failArgument(CX_COLORSPACE_MISMATCH, "a target colour is no RGB colour of three values");
    return {c.values[0], c.values[1], c.values[2]};
}

} // namespace corvex

namespace {

KvColorRef xyColor(const std::array<double, 2>& xy)
{
    return newColor(KV_CS_XY, xy.data(), 2);
}

// Shared body of the setters: it resolves the handle and runs the change inside the guard, so a
// failure in either is reported through status. The default for entry is evaluated at the call
// site, which makes it the name of the exported function; helpers in between have to pass their
// own entry on.
void setParam(KvDisplayMatchingParamsRef params, int* status, const std::function<void(DisplayTargets&)>& change,
              const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] { change(object(params).targets); }, entry);
}

// Sets one of the four matrix limits, chosen by member pointer. A minimum is not compared with its
// maximum here, because the two arrive in separate calls and may cross for a moment;
// KvDisplayMatchingObjectRefCreate compares them.
void setLimit(KvDisplayMatchingParamsRef params, double v, double DisplayTargets::*field, int* status,
              const char* entry = __builtin_FUNCTION())
{
    setParam(
        params, status,
        [&](DisplayTargets& t) {
            // NaN needs its own test, since it would slip through the magnitude comparison.
            if (!std::isfinite(v) || std::abs(v) > 4.0)
                failArgument(CX_OUT_OF_RANGE, "limit " + numberText(v) + " is outside -4 to 4");
            t.*field = v;
        },
        entry);
}

// The target chromaticity of a primary; x = y = 0 when the display keeps its native primaries.
KvColorRef primaryColor(KvDisplayMatchingParamsRef params, std::size_t channel, int* status,
                        const char* entry = __builtin_FUNCTION())
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const DisplayTargets& t = object(params).targets;
        return xyColor(t.nativePrimaries ? std::array<double, 2>{} : t.primaries[channel]);
    }, entry);
}

// Replaces one primary, with channel 0, 1, 2 for red, green, blue. The colour is converted before
// any target is touched, so a bad one leaves the parameters as they were.
void setPrimary(KvDisplayMatchingParamsRef params, std::size_t channel, KvColorRef xy, int* status,
                const char* entry = __builtin_FUNCTION())
{
    setParam(params, status, [&](DisplayTargets& t) {
        const auto v = chromaticityOf(xy);
        if (t.nativePrimaries) {
            // The first explicit primary ends the native gamut; the others start as sRGB's. The
            // white stays what it was.
            const int whiteType = t.whiteType;
            // setRgbSpace(0) overwrites the white and its type as well as the primaries, so both
            // are saved around the call. After native primaries, setting only red to 0.68, 0.32
            // gives green 0.30, 0.60 and blue 0.15, 0.06, and a native white stays native.
            const auto white = t.white;
            t.setRgbSpace(0);
            t.whiteType = whiteType;
            t.white = white;
        }
        t.nativePrimaries = false;
        t.primaries[channel] = v;
    }, entry);
}

// Copies the three pre or post tables into the caller's arrays. The result is the status itself,
// not an out parameter as in the creating functions.
int luts(KvDisplayMatchingObjectRef object, double* red, double* green, double* blue, int entries, bool pre,
         const char* entry = __builtin_FUNCTION())
{
    int status = CX_SUCCESS;
    guardedVoid(&status, [&] {
        // The qualified name is needed because the parameter object hides the function of the same
        // name.
        const auto& model = ::corvex::object(object).model;
        if (!model.built())
            failArgument(CX_OBJECT_NOT_INITIALIZED,
                "the matching transforms are not built yet (KvDisplayMatchingObjectBuildMatchingTransforms)");
        CORVEX_REQUIRE_POINTERS(red, green, blue);
        const auto& tables = pre ? model.preLuts() : model.postLuts();
        // The count must match exactly, neither more nor less: it is the caller's statement of how
        // long each array is, and the copy below writes a full table into each. It equals the pre
        // or post step count set in the parameters.
        if (entries != int(tables[0].size()))
            failArgument(CX_BAD_PARAMETER, "entries " + std::to_string(entries) + " is not the LUTs' " +
                                           std::to_string(tables[0].size()) + " entries");
        double* out[3] = {red, green, blue};
        for (std::size_t c = 0; c < 3; ++c)
            std::copy(tables[c].begin(), tables[c].end(), out[c]);
    }, entry);
    return status;
}

} // namespace

extern "C" {

KvDisplayMatchingParamsRef KvDisplayMatchingParamsCreate(int* status)
{
    return guarded<KvDisplayMatchingParamsRef>(status, nullptr, [] { return makeHandle<KvDisplayMatchingParams>(); });
}

void KvDisplayMatchingParamsRelease(KvDisplayMatchingParamsRef params)
{
    releaseHandle(params);
}

// Sets the length of the tables that apply the target tone curve. At least two steps are needed
// because the model spaces its samples by 1 / (steps - 1).
void KvDisplayMatchingParamsSetNumberOfPreLutSteps(KvDisplayMatchingParamsRef params, int steps, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        if (steps < 2 || steps > 65536)
            failArgument(CX_OUT_OF_RANGE, "steps " + std::to_string(steps) + " is outside 2-65536");
        t.preSteps = steps;
    });
}

// Sets the length of the tables that turn linear light into drive values, independently of the pre
// tables. The lower bound of two has the same cause: the model divides by steps - 1.
void KvDisplayMatchingParamsSetNumberOfPostLutSteps(KvDisplayMatchingParamsRef params, int steps, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        if (steps < 2 || steps > 65536)
            failArgument(CX_OUT_OF_RANGE, "steps " + std::to_string(steps) + " is outside 2-65536");
        t.postSteps = steps;
    });
}

void KvDisplayMatchingParamsSetRedChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status)
{
    setPrimary(params, 0, xy, status);
}

void KvDisplayMatchingParamsSetGreenChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status)
{
    setPrimary(params, 1, xy, status);
}

void KvDisplayMatchingParamsSetBlueChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status)
{
    setPrimary(params, 2, xy, status);
}

// Chooses primaries and white together, so a white set earlier is replaced; call the white setters
// afterwards to combine a space with another white. The tone curve is not affected.
void KvDisplayMatchingParamsSetRGBColorSpace(KvDisplayMatchingParamsRef params, int code, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        if (!t.setRgbSpace(code))
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "RGB colour space " + std::to_string(code) +
                                                     " is no known colour space");
    });
}

// This and KvDisplayMatchingParamsSetGamma override each other, so the later call decides the
// curve. The stored gamma is kept but not used while the sRGB curve is on.
void KvDisplayMatchingParamsSetSRGBGamma(KvDisplayMatchingParamsRef params, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) { t.srgbCurve = true; });
}

void KvDisplayMatchingParamsSetGamma(KvDisplayMatchingParamsRef params, double gamma, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        // The negated range test also refuses NaN. On failure the curve chosen before stays in
        // force.
        if (!(gamma >= 0.3 && gamma <= 5.0))
            failArgument(CX_OUT_OF_RANGE, "gamma " + numberText(gamma) + " is outside 0.3-5");
        t.srgbCurve = false;
        t.gamma = gamma;
    });
}

void KvDisplayMatchingParamsSetWhiteChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        // The conversion comes before the type changes, so a refused colour keeps the old white
        // and its type. Type 0 marks a white given by its coordinates.
        t.white = chromaticityOf(xy);
        t.whiteType = 0;
    });
}

void KvDisplayMatchingParamsSetWhiteChromaticityToStandard(KvDisplayMatchingParamsRef params, int illuminant,
                                                           int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        // standardWhite writes t.white only for the illuminants it knows, 1 to 4, so a refused
        // number leaves white and type consistent with each other.
        if (!DisplayTargets::standardWhite(illuminant, t.white))
            failArgument(CX_WRONG_ILLUMINANT, "illuminant " + std::to_string(illuminant) + " is no standard white");
        t.whiteType = illuminant;
    });
}

// Type 5 makes the model use the mix of the panel's own full channels as white. Passing 0 does not
// switch back: it does nothing for another white and fails for a native one, since the earlier
// type is not remembered. To leave the native white, set a chromaticity, an illuminant or an RGB
// space.
void KvDisplayMatchingParamsSetWhiteChromaticityToNative(KvDisplayMatchingParamsRef params, int native, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        if (native)
            t.whiteType = 5;
        else if (t.whiteType == 5)
            failArgument(CX_WHITEPOINT_ERROR,
                         "the white is the display's native one: there is no other white to use instead");
    });
}

void KvDisplayMatchingParamsSetBlackPointToMinimumNeutral(KvDisplayMatchingParamsRef params, int* status)
{
    // Zero stands for no contrast target: the model then adds no lift, and its tone curve starts
    // at zero light.
    setParam(params, status, [&](DisplayTargets& t) { t.contrastRatio = 0.0; });
}

void KvDisplayMatchingParamsSetContrastRatio(KvDisplayMatchingParamsRef params, double ratio, int* status)
{
    setParam(params, status, [&](DisplayTargets& t) {
        if (!(ratio >= 2.0 && ratio <= 1e7))
            failArgument(CX_OUT_OF_RANGE, "contrast ratio " + numberText(ratio) + " is outside 2-10000000");
        t.contrastRatio = ratio;
    });
}

void KvDisplayMatchingParamsSetMinimumMatrixDiagonalValue(KvDisplayMatchingParamsRef params, double v, int* status)
{
    setLimit(params, v, &DisplayTargets::diagonalMin, status);
}

void KvDisplayMatchingParamsSetMaximumMatrixDiagonalValue(KvDisplayMatchingParamsRef params, double v, int* status)
{
    setLimit(params, v, &DisplayTargets::diagonalMax, status);
}

void KvDisplayMatchingParamsSetMinimumMatrixNonDiagonalValue(KvDisplayMatchingParamsRef params, double v,
                                                             int* status)
{
    setLimit(params, v, &DisplayTargets::offDiagonalMin, status);
}

void KvDisplayMatchingParamsSetMaximumMatrixNonDiagonalValue(KvDisplayMatchingParamsRef params, double v,
                                                             int* status)
{
    setLimit(params, v, &DisplayTargets::offDiagonalMax, status);
}

KvColorRef KvDisplayMatchingParamsGetRedChromaticity(KvDisplayMatchingParamsRef params, int* status)
{
    return primaryColor(params, 0, status);
}

KvColorRef KvDisplayMatchingParamsGetGreenChromaticity(KvDisplayMatchingParamsRef params, int* status)
{
    return primaryColor(params, 1, status);
}

KvColorRef KvDisplayMatchingParamsGetBlueChromaticity(KvDisplayMatchingParamsRef params, int* status)
{
    return primaryColor(params, 2, status);
}

// A native white is known only once the panel is measured, so it is reported as x = y = 0, which
// no setter accepts as a real chromaticity.
KvColorRef KvDisplayMatchingParamsGetWhiteChromaticity(KvDisplayMatchingParamsRef params, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const DisplayTargets& t = object(params).targets;
        return xyColor(t.whiteType == 5 ? std::array<double, 2>{} : t.white);
    });
}

int KvDisplayMatchingParamsGetWhiteChromaticityIlluminantType(KvDisplayMatchingParamsRef params, int* status)
{
    // The failure value -1 lies outside the types the setters store: 0 for coordinates, 1 to 4 for
    // a standard illuminant, 5 for native.
    return guarded<int>(status, -1, [&] { return object(params).targets.whiteType; });
}

int KvDisplayMatchingParamsGetWhiteChromaticityToNative(KvDisplayMatchingParamsRef params, int* status)
{
    // A failure also returns 0, so only status tells it apart from a white that is not native.
    return guarded<int>(status, 0, [&] { return object(params).targets.whiteType == 5 ? 1 : 0; });
}

KvDisplayMatchingObjectRef KvDisplayMatchingObjectRefCreate(KvDisplayMatchingParamsRef params, int* status)
{
    return guarded<KvDisplayMatchingObjectRef>(status, nullptr, [&] {
        const DisplayTargets& t = object(params).targets;
        // The model clamps matrix entries between these limits, and std::clamp is undefined when
        // the lower bound exceeds the upper. This is the first point at which both ends are final.
        if (t.diagonalMin > t.diagonalMax || t.offDiagonalMin > t.offDiagonalMax)
            failArgument(CX_BAD_PARAMETER, "a minimum of the matrix limits is above its maximum");
        return makeHandle<KvDisplayMatchingObject>(t);
    });
}

void KvDisplayMatchingObjectRefRelease(KvDisplayMatchingObjectRef object)
{
    releaseHandle(object);
}

// Each call moves on to the next round: 26 colours first, then 27, and after that a null result
// with count 0 and no error. Null alone therefore does not mean failure; check status.
KvColorRef* KvDisplayMatchingObjectGetNextTarget(KvDisplayMatchingObjectRef matching, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&]() -> KvColorRef* {
        requirePointer(count, "count");
        const auto targets = object(matching).model.nextTargets();
        *count = int(targets.size());
        if (targets.empty())
            return nullptr;
        return newRgbColors(targets);
    });
}

// Hands over the whole set of patches, target i belonging to measurement i. The set replaces any
// earlier one, so the readings of both target rounds must be passed together, and the transforms
// have to be built again before they can be read.
int KvDisplayMatchingObjectSetPatches(KvDisplayMatchingObjectRef matching, const KvColorRef* targets,
                                      const KvColorRef* measurements, int count)
{
    int status = CX_SUCCESS;
    guardedVoid(&status, [&] {
        auto& model = object(matching).model;
        if (count < 1 || count > 100000)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-100000");
        CORVEX_REQUIRE_POINTERS(targets, measurements);
        // The colours are converted into local vectors first, so one that fails half way through
        // leaves the model's patches untouched.
        std::vector<std::array<double, 3>> rgb;
        std::vector<Xyz3> xyz;
        for (int i = 0; i < count; ++i) {
            rgb.push_back(targetRgb(targets[i]));
            xyz.push_back(measuredXyz(measurements[i]));
        }
        if (!model.setPatches(std::move(rgb), std::move(xyz)))
            failArgument(CX_BAD_VALUE, "a target or measured value is not a finite number");
    });
    return status;
}

// Needs patches with each channel alone at full drive. After a failed build the getters refuse to
// answer, even if an earlier build had succeeded.
int KvDisplayMatchingObjectBuildMatchingTransforms(KvDisplayMatchingObjectRef matching)
{
    int status = CX_SUCCESS;
    guardedVoid(&status, [&] {
        if (!object(matching).model.build())
            fail(CX_COLOR_CALCULATION_ERROR, "the matching transforms cannot be computed from the patches");
    });
    return status;
}

int KvDisplayMatchingGetPreLuts(KvDisplayMatchingObjectRef object, double* red, double* green, double* blue,
                                int entries)
{
    return luts(object, red, green, blue, entries, true);
}

int KvDisplayMatchingGetPostLuts(KvDisplayMatchingObjectRef object, double* red, double* green, double* blue,
                                 int entries)
{
    return luts(object, red, green, blue, entries, false);
}

// Writes nine values in row order: the first three are the weights of linear red, green and blue
// in the panel's red channel. The array carries no length, so the caller must provide room for all
// nine.
int KvDisplayMatchingGetMatrix(KvDisplayMatchingObjectRef matching, double* matrix)
{
    int status = CX_SUCCESS;
    guardedVoid(&status, [&] {
        const auto& model = object(matching).model;
        if (!model.built())
            failArgument(CX_OBJECT_NOT_INITIALIZED,
                "the matching transforms are not built yet (KvDisplayMatchingObjectBuildMatchingTransforms)");
        requirePointer(matrix, "matrix");
        std::copy(model.matrix().begin(), model.matrix().end(), matrix);
    });
    return status;
}

KvIlluminantRef KvIlluminantCreateForTungsten(double kelvin, int* status)
{
    return guarded<KvIlluminantRef>(status, nullptr, [&] {
        Spectrum s;
        // The range is tested first, so the spectrum is computed only for an accepted temperature;
        // NaN fails the test as well.
        if (!(kelvin >= 1000.0 && kelvin <= 25000.0) || !Colorimetry::blackbody(kelvin, s))
            failArgument(CX_OUT_OF_RANGE, "a tungsten lamp of " + numberText(kelvin) + " K is outside 1000-25000 K");
        auto illuminant = std::make_unique<KvIlluminant>();
        illuminant->spd = s;
        illuminant->type = KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP;
        illuminant->cct = kelvin;
        char name[64];
        // The name rounds to whole kelvins while cct keeps the exact value: 2856.4 is named
        // "Tungsten 2856K".
        std::snprintf(name, sizeof name, "Tungsten %.0fK", kelvin);
        illuminant->name = name;
        return newHandle(std::move(illuminant));
    });
}

// Computes the white for the 2 degree observer and returns it in Yxy order, luminance first, which
// chromaticityOf accepts back as a white.
KvColorRef KvComputeIlluminantYxy(KvIlluminantRef illuminant, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const Vec3 xyz = Colorimetry::instance().whitePoint(object(illuminant).spd, KV_OBSERVER_2_DEGREE);
        const double sum = xyz[0] + xyz[1] + xyz[2];
        if (!(sum > 0.0))
            fail(CX_COLOR_CALCULATION_ERROR, "the illuminant's white has no positive X + Y + Z");
        const double yxy[3] = {xyz[1], xyz[0] / sum, xyz[1] / sum};
        return newColor(KV_CS_YXY, yxy, 3);
    });
}

} // extern "C"
