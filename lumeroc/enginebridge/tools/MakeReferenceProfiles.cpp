// Writes the program's colour-space reference profiles into the folder it is given (the "Profiles"
// folder beside the binaries): the Lab (D50), XYZ and sRGB profiles that colour values
// are converted through, and the linear display profile of the image previews. Run by the build.
#include "IccFile.h"
#include "ProfilesFolderArgument.h"

#include <lcms2.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool write(cmsHPROFILE profile, const char* description, const std::string& path)
{
    if (!profile)
        return false;
    // Version 2: every colour tool reads it.
    cmsSetProfileVersion(profile, 2.1);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUsetASCII(text, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigCopyrightTag, text);
    cmsMLUfree(text);
    // The engine's own form of a profile file: no primary platform, the Profile ID stamped.
    std::vector<std::uint8_t> bytes;
    bool saved = corvex::IccFile::save(profile, bytes);
    cmsCloseProfile(profile);
    // Written under a temporary name and renamed, so an interrupted build leaves no half profile.
    const std::string partial = path + ".part";
    if (saved) {
        std::FILE* out = std::fopen(partial.c_str(), "wb");
        saved = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (out)
            saved = std::fclose(out) == 0 && saved;
        saved = saved && std::rename(partial.c_str(), path.c_str()) == 0;
    }
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return saved;
}

// A display class RGB profile with sRGB primaries and white and a plain 2.2 tone curve: the
// display with linear video LUTs that previews assume when it has no profile of its own.
cmsHPROFILE linearDisplayProfile()
{
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = gamma ? cmsCreateRGBProfile(&white, &primaries, curves) : nullptr;
    cmsFreeToneCurve(gamma);
    return profile;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    if (!profilesFolderArgument(argc, argv, folder))
        return 2;
    const bool ok = write(cmsCreateLab2Profile(cmsD50_xyY()), "Lab reference (D50)", folder + "/Lab-Profile.icm")
        && write(cmsCreateXYZProfile(), "XYZ reference", folder + "/XYZ-Profile.icc")
        && write(cmsCreate_sRGBProfile(), "sRGB reference", folder + "/sRGB-Profile.icc")
        && write(linearDisplayProfile(), "Linear display", folder + "/Torvane_LinearProfile.icc");
    return ok ? 0 : 1;
}
