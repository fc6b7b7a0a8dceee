// The display profile object: patches to show, measured patches, the calibrated profile.
#include "Colorimetry.h"
#include "CorvexCxf3.h"
#include "Cxf3Document.h"
#include "DisplayCalibration.h"
#include "EngineObjects.h"
#include "IccFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>

using namespace corvex;

// Patches, flare and parameters are the inputs; model and calibration are derived from them by the
// build. The calls that change an input clear built, and the getters of derived data refuse to run
// until the next successful build, so a stale fit is not handed out. The helpers below that take
// this object do not lock; their callers must already hold the mutex.
struct KvDisplayProfileObject {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::DisplayProfileObject;
    // Every call holds the lock: the pages fill the object on one thread and the profile is built and
    // saved on another.
    std::mutex mutex;
    ParamsData params;
    std::vector<DisplayPatch> patches;
    // Stays zero until flare is measured, so the subtraction in modelOf then changes nothing.
    Vec3 flare{};        // mean flare measurement, subtracted from the patches
    double ambient = -1; // lux under which the flare was measured
    // True only between a build that succeeded and the next change of an input; model and
    // calibration may be out of step with the inputs, or with each other, while it is false.
    bool built = false;
    DisplayModel model; // fitted by the last build
    DisplayCalibration calibration;
};

// Filled completely before its handle is created and only read afterwards, which is why it carries
// no mutex. Entry i of luts belongs to the i-th profile passed to the create call.
struct KvDisplayProfileMatch {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::DisplayProfileMatch;
    DisplayMatchTarget target;
    std::vector<std::array<std::vector<double>, 3>> luts; // per display
};

namespace {

// Limits the patches of one call, the patches an object holds in total, and also the number of
// flare readings or Lab colours taken in one call.
constexpr std::size_t kMaxPatches = 100000;
constexpr int kMaxMatchedDisplays = 16;

// The fallback stands in only for a name that is absent. A stored value is returned as it is, so
// range checks are left to the caller.
double number(const ParamsData& p, const char* name, double fallback)
{
    auto it = p.numbers.find(name);
    return it == p.numbers.end() ? fallback : it->second;
}

ParamsData displayParams(KvProfileParamsRef params)
{
    // The result is a copy, so later edits to the caller's parameter handle do not reach a display
    // profile object. They take effect only through KvDisplayProfileObjectModifyParameters.
    const ParamsData& data = object(params).data;
    if (data.kind != KV_PARAMS_DISPLAY)
        failArgument(CX_TYPE_MISMATCH, "the parameters are not display parameters");
    return data;
}

// The chromaticity of a measured light kept in display parameters under name.
void storedChromaticity(const ParamsData& p, const char* name, double& x, double& y)
{
    auto it = p.colors.find(name);
    if (it == p.colors.end() || it->second.empty())
        fail(CX_ID_NOT_FOUND, std::string("the display parameters hold no measured colour ") + name);
    // Only the first colour stored under the name counts; further ones are ignored.
    const CxfColor& c = it->second.front();
    Vec3 xyz;
    if (!lightXyz(c.space, c.values.data(), c.values.size(), c.layout, xyz))
        fail(CX_BAD_VALUE, std::string("the measured colour ") + name + " is no light the engine can take to XYZ");
    const double sum = xyz[0] + xyz[1] + xyz[2];
    // Written as a negated comparison so that a NaN sum is refused along with zero and negative
    // ones. For XYZ 95, 100, 109 the sum is 304, giving x = 0.3125 and y = 0.3289.
    if (!(sum > 0.0))
        fail(CX_BAD_VALUE, std::string("the measured colour ") + name + " has no positive X + Y + Z");
    x = xyz[0] / sum;
    y = xyz[1] / sum;
}

// The calibration target of display parameters; unset values take the defaults D65, the display's
// maximum luminance, gamma 2.2, Bradford, version 2 and a matrix/shaper profile.
DisplayTarget targetOf(const ParamsData& p)
{
    DisplayTarget t;
    t.linearLut = number(p, "ApplyLinearVideoLuts", 0) != 0;
    // The white point type decides which other parameters are read at all: a stored WhiteX, for
    // instance, has no effect under type 0 or 5.
    const int whiteType = integerValue(number(p, "WhitePointType", 0));
    switch (whiteType) {
    case 0: {
        static const double kelvin[4] = {5003.0, 5503.0, 6504.0, 7504.0};
        const int index = integerValue(number(p, "WhitePointIlluminant", 2));
        // The order of the tests matters: the index is checked before it is used on the four-entry
        // table. Without a WhitePointIlluminant the index is 2, which selects 6504 K.
        if (index < 0 || index > 3 || !daylightChromaticity(kelvin[index], t.whiteX, t.whiteY))
            fail(CX_OUT_OF_RANGE, "WhitePointIlluminant " + std::to_string(index) + " is outside 0-3");
        break;
    }
    case 1:
        t.nativeWhite = true;
        break;
    // These three types share one source, the chromaticity stored as plain numbers. Missing
    // numbers become 0 here and are not rejected at this point.
    case 3: case 4: case 7:
        t.whiteX = number(p, "WhiteX", 0);
        t.whiteY = number(p, "WhiteYy", 0);
        break;
    case 5:
        // There is no default temperature: a missing value is passed on as 0 K, and whatever
        // daylightChromaticity cannot convert ends in the error below.
        if (!daylightChromaticity(number(p, "WhitePointTemperature", 0), t.whiteX, t.whiteY))
            fail(CX_OUT_OF_RANGE, "WhitePointTemperature " + numberText(number(p, "WhitePointTemperature", 0)) +
                                  " K has no daylight chromaticity");
        break;
    case 6:
        storedChromaticity(p, "MeasuredWhitePoint", t.whiteX, t.whiteY);
        break;
    default:
        fail(CX_OUT_OF_RANGE, "white point type " + std::to_string(whiteType) + " is none of 0-6");
    }
    const int luminanceType = integerValue(number(p, "LuminanceType", 0));
    // Zero stands for the display's maximum luminance. Type 2 forces it even if a TargetLuminosity
    // is stored; with other types it results when that number is missing.
    t.luminance = luminanceType == 2 ? 0.0 : number(p, "TargetLuminosity", 0.0);
    t.hitLuminance = number(p, "HitTargetLuminosity", 1) != 0;
    t.gammaType = integerValue(number(p, "GammaType", KV_DISPLAY_GAMMA));
    t.gamma = number(p, "Gamma", 2.2);
    t.blackLuminance = number(p, "BlackLuminance", 0.0);
    t.contrastRatio = number(p, "ContrastRatio", 0.0);
    t.adaptation = integerValue(number(p, "ChromaticAdaptation", KV_CAT_BRADFORD));
    t.version = integerValue(number(p, "ProfileVersion", 2));
    // Only an explicit 0 asks for a table profile; a missing ProfileType counts as 1 and gives
    // matrix/shaper.
    t.table = number(p, "ProfileType", 1) == 0;
    t.ciecam02 = number(p, KV_DISPLAY_USE_CIECAM02, 0) != 0;
    t.ambientLux = number(p, KV_DISPLAY_AMBIENT_LUX, -1.0);
    t.metadata = displayDictionary(p);
    return t;
}

// Patches and flare readings both pass through here, so they end up as XYZ by the same conversion
// and can be subtracted component by component.
Vec3 measuredXyz(KvColorRef color)
{
    const KvColor& c = object(color);
    if (c.space != KV_CS_XYZ && c.space != KV_CS_SPECTRAL)
        fail(CX_COLORSPACE_MISMATCH, "a measured colour is neither XYZ nor spectral");
    Vec3 xyz;
    if (!lightXyz(c.space, c.values.data(), c.values.size(), c.layout, xyz))
        fail(CX_BAD_VALUE, "a measured colour is no light the engine can take to XYZ");
    return xyz;
}

// The display model of the object's patches (flare taken out); throws when they define none.
DisplayModel modelOf(const KvDisplayProfileObject& o)
{
    // Works on a copy because the stored patches must stay as measured. Were flare subtracted in
    // place, every further build would take it off again, and a new flare measurement could not
    // replace the old one.
    std::vector<DisplayPatch> patches = o.patches;
    // Nothing is clamped: with a flare Y of 0.12, a measured 0.50 becomes 0.38 and a measured 0.10
    // becomes -0.02, which goes to the fit as it is.
    for (DisplayPatch& p : patches)
        for (int k = 0; k < 3; ++k)
            p.xyz[k] -= o.flare[k];
    DisplayModel model;
    std::string error;
    // KvDisplayProfileObjectGetTargetForColors recognises this status and falls back to sRGB, so
    // changing it here would turn that fallback into an error.
    if (!model.fit(patches, error))
        fail(CX_TARGET_INVALID_DATA, "the display model does not fit the measurements: " + error);
    return model;
}

// The calibration of a fitted model for the object's parameters; throws when they give none.
DisplayCalibration calibrationOf(const KvDisplayProfileObject& o, const DisplayModel& model,
                                 const std::string& description)
{
    // Takes the model as an argument and leaves the object untouched, so it serves both a stored
    // model and one fitted just for a single call. The object contributes only its parameters.
    const DisplayTarget target = targetOf(o.params);
    std::string error;
    DisplayCalibration calibration;
    if (!calibrateDisplay(model, target, description, calibration, error))
        fail(CX_BAD_VALUE, "the display cannot be calibrated to its target: " + error);
    return calibration;
}

// Closes the profile on every way out of the scope, including a thrown error. Use it as a local
// and do not copy it, since two copies would close the same handle twice.
struct LcmsProfile {
    cmsHPROFILE h;
    ~LcmsProfile()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

// New RGB colours (0-255) of RGB values 0-1, clipped; the caller owns the array.
KvColorRef* rgbColors(const std::vector<Vec3>& rgb)
{
    return newHandleArray<KvColor>(rgb.size(), [&](std::size_t i) {
        std::vector<double> v(3);
        // Values are scaled but not rounded: 0.5 becomes 127.5, 1.02 becomes 255 and -0.1 becomes
        // 0. With the arguments of max in this order a NaN also comes out as 0.
        for (std::size_t k = 0; k < 3; ++k)
            v[k] = 255.0 * std::min(1.0, std::max(0.0, rgb[i][k]));
        return newColor(KV_CS_RGB, v);
    });
}

// The video LUT of tables (values 0-1 per channel), resampled to entries per channel.
void resampleLuts(const std::vector<double>* luts, double* out, int entries)
{
    // The output is planar: all entries of channel 0, then channel 1, then channel 2, so out must
    // have room for 3 * entries doubles. Each source table needs at least two values, because
    // interpolation uses a pair of neighbours.
    requirePointer(out, "out");
    // The lower limit of 2 also keeps the division by entries - 1 below from being a division by
    // zero.
    if (entries < 2 || entries > 65536)
        failArgument(CX_OUT_OF_RANGE, "entries " + std::to_string(entries) + " is outside 2-65536");
    for (int c = 0; c < 3; ++c) {
        const std::vector<double>& lut = luts[c];
        for (int i = 0; i < entries; ++i) {
            // Maps the first and last output entry exactly onto the ends of the table. Going from
            // 3 values to 5 entries, i = 1 gives position 0.5, halfway between lut[0] and lut[1].
            const double pos = double(i) / (entries - 1) * double(lut.size() - 1);
            // Capping at size - 2 keeps lut[j + 1] inside the table for the last entry. With 3
            // values and 5 entries, i = 4 gives position 2 and j = 1, so the fraction is 1 and the
            // result is lut[2].
            const std::size_t j = std::min(lut.size() - 2, std::size_t(pos));
            out[c * entries + i] = lut[j] + (pos - double(j)) * (lut[j + 1] - lut[j]);
        }
    }
}

// Adapts guardedVoid to entry points that return their status instead of writing it through a
// pointer. The default argument is evaluated at the call, so entry names the function that called
// statusOf.
template <typename F>
int statusOf(F&& body, const char* entry = __builtin_FUNCTION())
{
    int status = CX_FAILURE;
    guardedVoid(&status, body, entry);
    return status;
}

} // namespace

extern "C" {

KvDisplayProfileObjectRef KvDisplayProfileObjectRefCreate(KvProfileParamsRef params, int* status)
{
    return guarded<KvDisplayProfileObjectRef>(status, nullptr, [&] {
        auto o = std::make_unique<KvDisplayProfileObject>();
        o->params = displayParams(params);
        return newHandle(std::move(o));
    });
}

void KvDisplayProfileObjectRefRelease(KvDisplayProfileObjectRef object) { releaseHandle(object); }

// Replaces the whole parameter set and does not merge: a number absent from the new set goes back
// to its default. Patches and flare stay, so a new target needs a new build but no new
// measurement.
int KvDisplayProfileObjectModifyParameters(KvDisplayProfileObjectRef handle, KvProfileParamsRef params)
{
    return statusOf([&] {
        // Copied and checked before the lock is taken, so parameters of the wrong kind leave the
        // object and its last build as they were.
        ParamsData data = displayParams(params);
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        o.params = std::move(data);
        o.built = false;
    });
}

// A nonzero which gives the grid patches, zero the initial set, each sized by its own parameter.
// The caller owns the returned array.
KvColorRef* KvDisplayProfileObjectGetTargetPreview(KvDisplayProfileObjectRef handle, int* count, int which,
                                                   int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(count, "count");
        KvDisplayProfileObject& o = object(handle);
        std::vector<Vec3> rgb;
        {
            // The lock covers only the reading of the parameters and the patch list made from
            // them; the colour handles are created after it is released.
            std::lock_guard<std::mutex> lock(o.mutex);
            rgb = which ? displayGridPatches(integerValue(number(o.params, "NumIterativeGridPoints", 4)))
                        : initialDisplayPatches(integerValue(number(o.params, "NumInitialPatchSet", 11)));
        }
        if (rgb.empty())
            fail(CX_OUT_OF_RANGE,
                "the patch set is empty: NumIterativeGridPoints or NumInitialPatchSet is out of range");
        // The array is made before count is written, so a failure here leaves the caller's count
        // unchanged.
        KvColorRef* out = rgbColors(rgb);
        *count = int(rgb.size());
        return out;
    });
}

// Appends to the patches already held, so a set can be delivered in several calls. Repeated
// colours are kept as separate patches.
int KvDiplayProfileObjectSetPatches(KvDisplayProfileObjectRef handle, const KvColorRef* rgb,
                                    const KvColorRef* measured, int count)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        if (count <= 0 || std::size_t(count) > kMaxPatches)
            failArgument(CX_OUT_OF_RANGE, "count " + std::to_string(count) + " is outside 1-" +
                                          std::to_string(kMaxPatches));
        CORVEX_REQUIRE_POINTERS(rgb, measured);
        // Patches are gathered here first and join the object only once all have passed, so one
        // bad patch means that none of the call is added.
        std::vector<DisplayPatch> added;
        for (int i = 0; i < count; ++i) {
            const KvColor& shown = object(rgb[i]);
            if (shown.space != KV_CS_RGB || shown.values.size() != 3)
                failArgument(CX_COLORSPACE_MISMATCH, "patch colour " + std::to_string(i) +
                                                     " is no RGB colour of three values");
            DisplayPatch p{{{shown.values[0] / 255.0, shown.values[1] / 255.0, shown.values[2] / 255.0}},
                           measuredXyz(measured[i])};
            // The negated range test also rejects NaN. Measured values need only be finite here;
            // unlike flare readings they may be negative.
            for (int k = 0; k < 3; ++k)
                if (!(p.rgb[k] >= 0.0 && p.rgb[k] <= 1.0) || !std::isfinite(p.xyz[k]))
                    failArgument(CX_BAD_VALUE, "patch " + std::to_string(i) +
                                               " has an RGB value outside 0-255 or a measured value that is not finite");
            added.push_back(p);
        }
        std::lock_guard<std::mutex> lock(o.mutex);
        // Has to be tested under the lock, as another thread may be adding patches too. With 99990
        // held, a call bringing 20 is refused whole rather than cut to 10.
        if (o.patches.size() + added.size() > kMaxPatches)
            failArgument(CX_OUT_OF_RANGE, "the object would hold more than " + std::to_string(kMaxPatches) +
                                          " patches");
        o.patches.insert(o.patches.end(), added.begin(), added.end());
        o.built = false;
    });
}

int KvDiplayProfileObjectAddFlareMeasurements(KvDisplayProfileObjectRef handle, const KvColorRef* flare,
                                              const KvColorRef* second, int count, double ambient)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        if (count <= 0 || std::size_t(count) > kMaxPatches)
            failArgument(CX_OUT_OF_RANGE, "count " + std::to_string(count) + " is outside 1-" +
                                          std::to_string(kMaxPatches));
        requirePointer(flare, "flare");
        // Only one flare set is supported, so second must be null.
        if (second || !std::isfinite(ambient))
            failArgument(CX_BAD_VALUE, "a second flare set is not taken, and ambient must be finite");
        Vec3 mean{};
        for (int i = 0; i < count; ++i) {
            const Vec3 xyz = measuredXyz(flare[i]);
            for (int k = 0; k < 3; ++k) {
                if (!(std::isfinite(xyz[k]) && xyz[k] >= 0.0))
                    failArgument(CX_BAD_VALUE, "flare measurement " + std::to_string(i) +
                                               " has an XYZ value that is negative or not finite");
                // Each reading adds its share of the mean: Y values of 0.10 and 0.14 add 0.05 and
                // 0.07, giving 0.12.
                mean[k] += xyz[k] / count;
            }
        }
        std::lock_guard<std::mutex> lock(o.mutex);
        // Overwrites the earlier flare instead of averaging with it, so all readings that belong
        // together must come in one call. A rejected reading leaves the former value in place.
        o.flare = mean;
        o.ambient = ambient;
        o.built = false;
    });
}

// Turns Lab colours into the RGB values that show them on this display. Here count is an input,
// and the returned array has the same length and order.
KvColorRef* KvDisplayProfileObjectGetTargetForColors(KvDisplayProfileObjectRef handle, const KvColorRef* colors,
                                                     int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        CORVEX_REQUIRE_POINTERS(count, colors);
        const int n = *count;
        if (n <= 0 || std::size_t(n) > kMaxPatches)
            failArgument(CX_OUT_OF_RANGE, "*count " + std::to_string(n) + " is outside 1-" +
                                          std::to_string(kMaxPatches));
        // Packed as consecutive L, a, b triples, the layout TYPE_Lab_DBL reads.
        std::vector<double> lab(std::size_t(n) * 3);
        for (int i = 0; i < n; ++i) {
            const KvColor& c = object(colors[i]);
            if (c.space != KV_CS_LAB || c.values.size() != 3)
                failArgument(CX_COLORSPACE_MISMATCH, "colour " + std::to_string(i) +
                                                     " is no Lab colour of three values");
            for (int k = 0; k < 3; ++k)
                lab[std::size_t(i) * 3 + std::size_t(k)] = c.values[k];
        }
        KvDisplayProfileObject& o = object(handle);
        std::vector<std::uint8_t> bytes;
        {
            std::lock_guard<std::mutex> lock(o.mutex);
            try {
                // An object that is not built gets a model fitted for this call alone; it is not
                // stored, and built stays false. The profile is made anew either way, since the
                // build does not keep one for later use.
                bytes = calibrationOf(o, o.built ? o.model : modelOf(o), "Display").profile;
            } catch (const EngineError& error) {
                // Only a failed fit is tolerated, and it leaves bytes empty, which selects sRGB
                // below. A target that cannot be met or bad parameters still reach the caller as
                // errors.
                if (error.status != CX_TARGET_INVALID_DATA) // too few patches: sRGB
                    throw;
            }
        }
        LcmsProfile display{bytes.empty() ? cmsCreate_sRGBProfile()
                                          : cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()))};
        LcmsProfile labProfile{cmsCreateLab4Profile(nullptr)};
        if (!display.h || !labProfile.h)
            fail(CX_MEM_ALLOC_ERROR, "Little CMS cannot open the display's profile or make a Lab profile" +
                                     littleCmsSuffix());
        // The relative colorimetric intent maps Lab 100, 0, 0 to the display's own white.
        // TYPE_RGB_DBL yields values of 0-1, the range rgbColors expects.
        cmsHTRANSFORM transform = cmsCreateTransform(labProfile.h, TYPE_Lab_DBL, display.h, TYPE_RGB_DBL,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        if (!transform)
            fail(CX_FAILURE, "Little CMS cannot make a transform from Lab to the display's profile" +
                             littleCmsSuffix());
        // The transform writes n packed RGB triples straight into this vector, so Vec3 has to
        // remain exactly three contiguous doubles.
        std::vector<Vec3> rgb(static_cast<std::size_t>(n));
        cmsDoTransform(transform, lab.data(), rgb.data(), cmsUInt32Number(n));
        cmsDeleteTransform(transform);
        return rgbColors(rgb);
    });
}

int KvDiplayProfileObjectBuildProfile(KvDisplayProfileObjectRef handle)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        // Cleared first because the model is overwritten before the calibration can fail. If it
        // stayed true, a failed build would leave the new model paired with the old calibration
        // and both would be handed out as valid.
        o.built = false;
        o.model = modelOf(o);
        // The video LUT is kept; the profile is made when it is saved, under its name.
        std::string error;
        DisplayCalibration calibration;
        // Fills a local, so an attempt that fails does not disturb the stored calibration.
        if (!calibrateDisplay(o.model, targetOf(o.params), calibration, error))
            fail(CX_BAD_VALUE, "the display cannot be calibrated to its target: " + error);
        o.calibration = std::move(calibration);
        o.built = true;
    });
}

KvUniStringRef KvDisplayProfileObjectCopyFitNote(KvDisplayProfileObjectRef handle, int* status)
{
    std::string note;
    // The note is copied out under the lock, and the string handle is made after the lock is
    // released.
    const int result = statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        if (!o.built)
            failArgument(CX_FAILURE, "the display profile is not built yet (KvDiplayProfileObjectBuildProfile)");
        note = o.model.lowEndNote();
    });
    if (status)
        *status = result;
    // On failure the result is null and no string is made. On success the string creation gets
    // status as well, so it can report its own outcome there.
    return result == CX_SUCCESS ? KvUniStringCreateWithUTF8(note.c_str(), status) : nullptr;
}

int KvDisplayProfileObjectSaveProfile(KvDisplayProfileObjectRef handle, KvUniStringRef name, KvUniStringRef path)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        const std::string description = utf8(object(name).text);
        const std::string file = pathOf(path);
        std::lock_guard<std::mutex> lock(o.mutex);
        // Since changing parameters, patches or flare clears built, passing this test also means
        // that the parameters are still those of the build, so the saved profile and the video
        // LUTs share one target.
        if (!o.built)
            failArgument(CX_FAILURE, "the display profile is not built yet (KvDiplayProfileObjectBuildProfile)");
        // The description is the profile's name: rebuild with it from the same fitted model and target.
        writeFileAtomically(file, calibrationOf(o, o.model, description).profile, CX_FILE_CREATE_ERROR);
    });
}

void KvDisplayProfileObjectGetVideoLuts(KvDisplayProfileObjectRef handle, double* out, int entries, int* status)
{
    guardedVoid(status, [&] {
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        if (!o.built)
            failArgument(CX_FAILURE, "the display profile is not built yet (KvDiplayProfileObjectBuildProfile)");
        // Reads the tables kept by the last build without calibrating again; out needs room for 3
        // * entries doubles.
        resampleLuts(o.calibration.luts, out, entries);
    });
}

// Works in stages: check all paths, find a white and luminance common to the displays, match each
// profile in memory, then write the copies into folder under their original file names. The handle
// is created last, so a failure at any stage returns null.
KvDisplayProfileMatchRef KvDisplayProfileMatchDisplaysCreate(KvUniStringRef reference, const KvUniStringRef* profiles,
                                                            int count, KvUniStringRef folder, int* status)
{
    return guarded<KvDisplayProfileMatchRef>(status, nullptr, [&] {
        if (count < 1 || count > kMaxMatchedDisplays)
            failArgument(CX_OUT_OF_RANGE, "count " + std::to_string(count) + " is outside 1-" +
                                          std::to_string(kMaxMatchedDisplays));
        requirePointer(profiles, "profiles");
        const QDir out(QString::fromStdString(pathOf(folder)));
        if (!out.exists())
            fail(CX_FILE_CREATE_ERROR, pathOf(folder) + ": no such folder");
        // Every path is known good before anything is read or written: no output replaces an input,
        // the reference or another output.
        const QFileInfo referenceFile(QString::fromStdString(pathOf(reference)));
        std::vector<std::string> inputs, outputs;
        for (int i = 0; i < count; ++i) {
            const QFileInfo input(QString::fromStdString(pathOf(profiles[i])));
            const QString target = out.absoluteFilePath(input.fileName());
            // Names are compared in the output folder, so a/display.icc and b/display.icc collide
            // although the inputs differ. The empty name catches a path that ends in a slash.
            if (input.fileName().isEmpty() || QFileInfo(target) == input || QFileInfo(target) == referenceFile ||
                std::count(outputs.begin(), outputs.end(), target.toStdString()))
                fail(CX_BAD_PARAMETER, pathOf(profiles[i]) +
                                       ": its copy would overwrite itself, the reference or another profile of the match");
            inputs.push_back(input.filePath().toStdString());
            outputs.push_back(target.toStdString());
        }
        std::string error;
        auto match = std::make_unique<KvDisplayProfileMatch>();
        // The opened reference is a temporary that lives until the whole condition has been
        // evaluated, long enough for its handle to be read. Only its white is used; the luminance
        // comes from the displays.
        if (!displayProfileWhite(IccFile::open(referenceFile.filePath().toStdString())->handle(), match->target.white,
                                 error))
            fail(CX_NOT_VALID_ICC, referenceFile.filePath().toStdString() +
                                   ": no display profile white can be read from it: " + error);
        // Keeps the profiles open from the first pass to the second: matching can start only when
        // the lowest reach of all displays is known.
        std::vector<std::unique_ptr<IccFile>> opened;
        // Starts above any real reach so that the first display sets it. Reaches of 250, 310 and
        // 180 end at 180, the level all three can show at the reference white.
        double luminance = HUGE_VAL;
        for (const std::string& input : inputs) {
            opened.push_back(IccFile::open(input));
            double reach = 0.0;
            const int reached = displayProfileReach(opened.back()->handle(), match->target.white, reach, error);
            if (reached != CX_SUCCESS)
                fail(reached, input + ": " + error);
            luminance = std::min(luminance, reach);
        }
        match->target.luminance = luminance;
        // Results wait in memory until every display has matched, so a failure at a later one
        // leaves the folder untouched.
        std::vector<std::vector<std::uint8_t>> written(opened.size());
        for (std::size_t i = 0; i < opened.size(); ++i) {
            std::array<std::vector<double>, 3> luts;
            if (!matchDisplayProfile(opened[i]->handle(), match->target, luts.data(), written[i], error))
                fail(CX_FAILURE, "the profile of display " + std::to_string(i) +
                                 " cannot be matched to the reference: " + error);
            match->luts.push_back(std::move(luts));
        }
        // Files are written one after another; if one fails, the copies before it remain in the
        // folder.
        for (std::size_t i = 0; i < written.size(); ++i)
            writeFileAtomically(outputs[i], written[i], CX_FILE_CREATE_ERROR);
        return newHandle(std::move(match));
    });
}

void KvDisplayProfileMatchRelease(KvDisplayProfileMatchRef match) { releaseHandle(match); }

// Y is the common luminance of the match, not the Y of the white. All three outputs are required.
void KvDisplayProfileMatchGetTarget(KvDisplayProfileMatchRef match, double* Y, double* x, double* y, int* status)
{
    guardedVoid(status, [&] {
        const KvDisplayProfileMatch& m = object(match);
        CORVEX_REQUIRE_POINTERS(Y, x, y);
        const Vec3& w = m.target.white;
        // The white's XYZ is reduced to chromaticity: 0.9642, 1, 0.8249 has the sum 2.7891 and
        // gives x = 0.3457, y = 0.3585.
        const double sum = w[0] + w[1] + w[2];
        *Y = m.target.luminance;
        *x = w[0] / sum;
        *y = w[1] / sum;
    });
}

// The index follows the order of the profiles given when the match was created, and out is laid
// out by channel as in resampleLuts.
void KvDisplayProfileMatchGetVideoLuts(KvDisplayProfileMatchRef match, int index, double* out, int entries,
                                       int* status)
{
    guardedVoid(status, [&] {
        const KvDisplayProfileMatch& m = object(match);
        if (index < 0 || std::size_t(index) >= m.luts.size())
            failArgument(CX_OUT_OF_RANGE, "index " + std::to_string(index) + " is outside 0-" +
                                          std::to_string(int(m.luts.size()) - 1));
        resampleLuts(m.luts[std::size_t(index)].data(), out, entries);
    });
}

} // extern "C"
