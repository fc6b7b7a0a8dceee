#pragma once

#include "SpectrelSdk.h"
#include "Spectrum.h"

#include <string>

namespace lumeroc::test {

// Short ways for tests to read the simulated SDK.
class OxelProbe
{
public:
    // The option's text, or "<none>" when the SDK has no such option.
    static std::string option(OXEL_DeviceHandle device, const char* key);
    // One sample's spectrum under a result index; test failures when the SDK refuses.
    static virtuallab::Spectrum spectrum(OXEL_DeviceHandle device, int sample, const char* index);
};

} // namespace lumeroc::test
