// Helpers of the display-profile tests: owned display objects and profiles, and the Lab D50 that a
// measured display colour shows relative to the display's white.
#pragma once

#include "Corvex.h"
#include "OwnedHandle.h"

#include <lcms2.h>

#include <array>
#include <memory>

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

} // namespace corvextest
