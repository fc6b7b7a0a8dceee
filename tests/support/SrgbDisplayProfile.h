// A matrix display profile made by Little CMS: sRGB primaries, D65 white, gamma 2.2, v4 (so it
// carries 'chad'); with a luminance tag of 120 cd/m² when asked, and the application that made it
// ("CreatorApp" in its metadata) when given. For the display QA tests; header only, Little CMS.
#pragma once

#include <QString>

#include <lcms2.h>

#include <cstring>
#include <string>

namespace lumeroc::test {

inline QString writeSrgbDisplayProfile(const QString& path, bool withLuminance = true, const char* creator = nullptr)
{
    constexpr double kWhiteLuminance = 120.0;
    cmsCIExyY white = {0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsSetProfileVersion(profile, 4.3);
    if (withLuminance) {
        cmsCIEXYZ lumi = {0.9505 * kWhiteLuminance, kWhiteLuminance, 1.089 * kWhiteLuminance};
        cmsWriteTag(profile, cmsSigLuminanceTag, &lumi);
    }
    if (creator) {
        cmsHANDLE dict = cmsDictAlloc(nullptr);
        const std::wstring value(creator, creator + std::strlen(creator));
        cmsDictAddEntry(dict, L"CreatorApp", value.c_str(), nullptr, nullptr);
        cmsWriteTag(profile, cmsSigMetaTag, dict);
        cmsDictFree(dict);
    }
    cmsSaveProfileToFile(profile, path.toLocal8Bit().constData());
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return path;
}

} // namespace lumeroc::test
