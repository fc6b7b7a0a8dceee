// Helpers of the display-profile tests: owned display objects and profiles, and the Lab D50 that a
// measured display colour shows relative to the display's white.
#pragma once

#include "Corvex.h"
#include "LabTransforms.h"
#include "OwnedHandle.h"

#include <lcms2.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace corvextest {

using DisplayObject = Owned<KvDisplayProfileObject, KvDisplayProfileObjectRefRelease>;
using LcmsProfile = Owned<void, cmsCloseProfile>;

// Lab D50 of absolute XYZ relative to a white, adapted with Bradford (Little CMS's own).
inline cmsCIELab labD50(const std::array<double, 3>& xyz, const std::array<double, 3>& white)
{
    cmsCIEXYZ src{xyz[0] / white[1], xyz[1] / white[1], xyz[2] / white[1]}, adapted;
    cmsCIEXYZ w{white[0] / white[1], 1.0, white[2] / white[1]};
    cmsAdaptToIlluminant(&adapted, &w, cmsD50_XYZ(), &src);
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &adapted);
    return lab;
}

// A relative colorimetric transform from the RGB of the profile at path (doubles, 0-1) to Lab D50
// (doubles), or null.
inline cmsHTRANSFORM rgbToLabOf(const std::string& path)
{
    return labTransformOf(path, false, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
}

// What a failed step of a display profile's build reports: the step and the engine's status.
inline std::string stepFailed(const char* step, int status)
{
    return std::string(step) + ": " + KvStatusName(status);
}

// Hands the object its patches: the RGB levels shown (0-255) and the XYZ measured of each; false with
// the failed step in error.
inline bool setDisplayPatches(KvDisplayProfileObjectRef object, const std::vector<std::array<double, 3>>& levels,
                              const std::vector<std::array<double, 3>>& xyz, std::string& error)
{
    int status = -1;
    std::vector<KvColorRef> shown, measured;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        shown.push_back(KvColorCreate(levels[i].data(), 3, KV_CS_RGB, nullptr, &status));
        measured.push_back(KvColorCreate(xyz[i].data(), 3, KV_CS_XYZ, nullptr, &status));
    }
    status = KvDiplayProfileObjectSetPatches(object, shown.data(), measured.data(), int(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        KvColorRelease(shown[i]);
        KvColorRelease(measured[i]);
    }
    if (status != CX_SUCCESS) {
        error = stepFailed("patches", status);
        return false;
    }
    return true;
}

// Builds the object's profile and saves it under name at path (UTF-8); false with the failed step in
// error.
inline bool buildAndSaveDisplayProfile(KvDisplayProfileObjectRef object, const char* name, const std::string& path,
                                       std::string& error)
{
    int status = KvDiplayProfileObjectBuildProfile(object);
    if (status != CX_SUCCESS) {
        error = stepFailed("build", status);
        return false;
    }
    Owned<KvUniString, KvUniStringRelease> profileName(KvUniStringCreateWithUTF8(name, &status));
    Owned<KvUniString, KvUniStringRelease> file(KvUniStringCreateWithUTF8(path.c_str(), &status));
    status = KvDisplayProfileObjectSaveProfile(object, profileName.get(), file.get());
    if (status != CX_SUCCESS) {
        error = stepFailed("save", status);
        return false;
    }
    return true;
}

} // namespace corvextest
