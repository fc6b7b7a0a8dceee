#include "OxelProbe.h"

#include <gtest/gtest.h>

namespace lumeroc::test {

std::string OxelProbe::option(OXEL_DeviceHandle device, const char* key)
{
    const char* value = OXEL_GetOptionD(device, key);
    return value ? value : "<none>";
}

virtuallab::Spectrum OxelProbe::spectrum(OXEL_DeviceHandle device, int sample, const char* index)
{
    EXPECT_EQ(OXEL_SetOption(device, "ResultIndexKey", index), OXEL_SUCCESS);
    float values[36] = {};
    EXPECT_EQ(OXEL_GetSpectrum(device, values, sample), OXEL_SUCCESS);
    virtuallab::Spectrum s;
    for (std::size_t i = 0; i < virtuallab::Spectrum::kBands; ++i)
        s[i] = values[i];
    return s;
}

} // namespace lumeroc::test
