// Transforms of the engine's tests between a profile file and Lab D50, made with Little CMS directly.
#pragma once

#include <lcms2.h>

#include <string>

namespace corvextest {

// From the device values of the profile at path (deviceFormat) to Lab D50 (doubles), or, toDevice,
// from Lab back to them; null when the file does not open or Little CMS makes no transform. The
// profiles are closed again once the transform is made.
inline cmsHTRANSFORM labTransformOf(const std::string& path, bool toDevice, cmsUInt32Number deviceFormat,
                                    cmsUInt32Number intent, cmsUInt32Number flags)
{
    cmsHPROFILE device = cmsOpenProfileFromFile(path.c_str(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform = nullptr;
    if (device && lab)
        transform = toDevice ? cmsCreateTransform(lab, TYPE_Lab_DBL, device, deviceFormat, intent, flags)
                             : cmsCreateTransform(device, deviceFormat, lab, TYPE_Lab_DBL, intent, flags);
    if (device)
        cmsCloseProfile(device);
    if (lab)
        cmsCloseProfile(lab);
    return transform;
}

} // namespace corvextest
