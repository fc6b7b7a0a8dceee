// The display profile object: patches to show, measured patches, the calibrated profile.
#include "Colorimetry.h"
#include "CorvexCxf3.h"
#include "Cxf3Document.h"
#include "DisplayCalibration.h"
#include "EngineObjects.h"

#include <cmath>
#include <memory>
#include <mutex>

using namespace corvex;

struct KvDisplayProfileObject {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::DisplayProfileObject;
    // Every call holds the lock: the pages fill the object on one thread and the profile is built and
    // saved on another.
    std::mutex mutex;
    ParamsData params;
    std::vector<DisplayPatch> patches;
    bool built = false;
    DisplayCalibration calibration;
};

namespace {

constexpr std::size_t kMaxPatches = 100000;

double number(const ParamsData& p, const char* name, double fallback)
{
    auto it = p.numbers.find(name);
    return it == p.numbers.end() ? fallback : it->second;
}

ParamsData displayParams(KvProfileParamsRef params)
{
    const ParamsData& data = object(params).data;
    if (data.kind != KV_PARAMS_DISPLAY)
        fail(CX_TYPE_MISMATCH);
    return data;
}

// The calibration target of display parameters; unset values take the defaults D65, the display's
// maximum luminance, gamma 2.2, Bradford and version 2.
DisplayTarget targetOf(const ParamsData& p)
{
    DisplayTarget t;
    const int whiteType = int(number(p, "WhitePointType", 0));
    switch (whiteType) {
    case 0: {
        static const double kelvin[4] = {5003.0, 5503.0, 6504.0, 7504.0};
        const int index = int(number(p, "WhitePointIlluminant", 2));
        if (index < 0 || index > 3 || !daylightChromaticity(kelvin[index], t.whiteX, t.whiteY))
            fail(CX_OUT_OF_RANGE);
        break;
    }
    case 1:
        t.nativeWhite = true;
        break;
    case 3: case 4: case 7:
        t.whiteX = number(p, "WhiteX", 0);
        t.whiteY = number(p, "WhiteYy", 0);
        break;
    case 5:
        if (!daylightChromaticity(number(p, "WhitePointTemperature", 0), t.whiteX, t.whiteY))
            fail(CX_OUT_OF_RANGE);
        break;
    default: // a measured white point is given as a colour, which these parameters do not hold yet
        fail(CX_NOT_IMPLEMENTED);
    }
    const int luminanceType = int(number(p, "LuminanceType", 0));
    t.luminance = luminanceType == 2 ? 0.0 : number(p, "TargetLuminosity", 0.0);
    t.hitLuminance = number(p, "HitTargetLuminosity", 1) != 0;
    t.gammaType = int(number(p, "GammaType", KV_DISPLAY_GAMMA));
    t.gamma = number(p, "Gamma", 2.2);
    t.blackLuminance = number(p, "BlackLuminance", 0.0);
    t.contrastRatio = number(p, "ContrastRatio", 0.0);
    t.adaptation = int(number(p, "ChromaticAdaptation", KV_CAT_BRADFORD));
    t.version = int(number(p, "ProfileVersion", 2));
    // Table profiles and CIECAM02 viewing conditions are not built yet.
    if (number(p, "ProfileType", 1) != 1 || number(p, KV_DISPLAY_USE_CIECAM02, 0) != 0)
        fail(CX_NOT_IMPLEMENTED);
    return t;
}

Vec3 measuredXyz(KvColorRef color)
{
    const KvColor& c = object(color);
    if (c.space == KV_CS_XYZ && c.values.size() == 3)
        return {{c.values[0], c.values[1], c.values[2]}};
    if (c.space == KV_CS_SPECTRAL)
        return Colorimetry::instance().emissiveXYZ(c.values.data(), c.layout, KV_OBSERVER_2_DEGREE);
    fail(CX_COLORSPACE_MISMATCH);
}

template <typename F>
int statusOf(F&& body)
{
    int status = CX_FAILURE;
    guardedVoid(&status, body);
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

int KvDisplayProfileObjectModifyParameters(KvDisplayProfileObjectRef handle, KvProfileParamsRef params)
{
    return statusOf([&] {
        ParamsData data = displayParams(params);
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        o.params = std::move(data);
        o.built = false;
    });
}

KvColorRef* KvDisplayProfileObjectGetTargetPreview(KvDisplayProfileObjectRef handle, int* count, int which,
                                                   int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(count);
        KvDisplayProfileObject& o = object(handle);
        std::vector<Vec3> rgb;
        {
            std::lock_guard<std::mutex> lock(o.mutex);
            rgb = which ? displayGridPatches(int(number(o.params, "NumIterativeGridPoints", 4)))
                        : initialDisplayPatches(int(number(o.params, "NumInitialPatchSet", 11)));
        }
        if (rgb.empty())
            fail(CX_OUT_OF_RANGE);
        std::unique_ptr<KvColorRef[]> out(new KvColorRef[rgb.size()]());
        try {
            for (std::size_t i = 0; i < rgb.size(); ++i)
                out[i] = newColor(KV_CS_RGB, {rgb[i][0] * 255.0, rgb[i][1] * 255.0, rgb[i][2] * 255.0});
        } catch (...) {
            for (std::size_t i = 0; i < rgb.size(); ++i)
                releaseHandle(out[i]);
            throw;
        }
        *count = int(rgb.size());
        return out.release();
    });
}

int KvDiplayProfileObjectSetPatches(KvDisplayProfileObjectRef handle, const KvColorRef* rgb,
                                    const KvColorRef* measured, int count)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        if (count <= 0 || std::size_t(count) > kMaxPatches)
            fail(CX_OUT_OF_RANGE);
        requirePointer(rgb);
        requirePointer(measured);
        std::vector<DisplayPatch> added;
        for (int i = 0; i < count; ++i) {
            const KvColor& shown = object(rgb[i]);
            if (shown.space != KV_CS_RGB || shown.values.size() != 3)
                fail(CX_COLORSPACE_MISMATCH);
            DisplayPatch p{{{shown.values[0] / 255.0, shown.values[1] / 255.0, shown.values[2] / 255.0}},
                           measuredXyz(measured[i])};
            for (int k = 0; k < 3; ++k)
                if (!(p.rgb[k] >= 0.0 && p.rgb[k] <= 1.0) || !std::isfinite(p.xyz[k]))
                    fail(CX_BAD_VALUE);
            added.push_back(p);
        }
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.patches.size() + added.size() > kMaxPatches)
            fail(CX_OUT_OF_RANGE);
        o.patches.insert(o.patches.end(), added.begin(), added.end());
        o.built = false;
    });
}

int KvDiplayProfileObjectBuildProfile(KvDisplayProfileObjectRef handle)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        o.built = false;
        const DisplayTarget target = targetOf(o.params);
        DisplayModel model;
        std::string error;
        if (!model.fit(o.patches, error))
            fail(CX_TARGET_INVALID_DATA);
        DisplayCalibration calibration;
        if (!calibrateDisplay(model, target, "Display", calibration, error))
            fail(CX_BAD_VALUE);
        o.calibration = std::move(calibration);
        o.built = true;
    });
}

int KvDisplayProfileObjectSaveProfile(KvDisplayProfileObjectRef handle, KvUniStringRef name, KvUniStringRef path)
{
    return statusOf([&] {
        KvDisplayProfileObject& o = object(handle);
        const std::string description = utf8(object(name).text);
        const std::string file = pathOf(path);
        std::lock_guard<std::mutex> lock(o.mutex);
        if (!o.built)
            fail(CX_FAILURE);
        // The description is the profile's name: rebuild with it from the same model and target.
        DisplayModel model;
        std::string error;
        DisplayCalibration calibration;
        if (!model.fit(o.patches, error) || !calibrateDisplay(model, targetOf(o.params), description, calibration, error))
            fail(CX_FAILURE);
        writeFileAtomically(file, calibration.profile, CX_FILE_CREATE_ERROR);
    });
}

void KvDisplayProfileObjectGetVideoLuts(KvDisplayProfileObjectRef handle, double* out, int entries, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(out);
        if (entries < 2 || entries > 65536)
            fail(CX_OUT_OF_RANGE);
        KvDisplayProfileObject& o = object(handle);
        std::lock_guard<std::mutex> lock(o.mutex);
        if (!o.built)
            fail(CX_FAILURE);
        for (int c = 0; c < 3; ++c) {
            const std::vector<double>& lut = o.calibration.luts[c];
            for (int i = 0; i < entries; ++i) {
                const double pos = double(i) / (entries - 1) * double(lut.size() - 1);
                const std::size_t j = std::min(lut.size() - 2, std::size_t(pos));
                out[c * entries + i] = lut[j] + (pos - double(j)) * (lut[j + 1] - lut[j]);
            }
        }
    });
}

} // extern "C"
