#pragma once

// A test of an OXEL SDK (the hand-held spectrophotometer's, the scanning table's) over a lab of its
// own: the test sets its lab up, then points the SDK at it with useLab; the SDK is reset after it.
#include "LoadedLabTest.h"
#include "OxelProbe.h"

#include <string>

namespace lumeroc::test {

class OxelLabTest : public LoadedLabFixture<>
{
protected:
    // Nothing is loaded before the test: useLab loads the lab once it is set up.
    void SetUp() override {}
    void TearDown() override { OXEL_SetOption(0, "Reset", "All"); }

    // Points the SDK at this test's lab (which resets it) and loads the same lab for expectations.
    void useLab()
    {
        ASSERT_EQ(OXEL_SetOption(0, "Sim.LabFile", testLab.write().toUtf8().constData()), OXEL_SUCCESS);
        loadLab();
    }

    static std::string option(OXEL_DeviceHandle device, const char* key) { return OxelProbe::option(device, key); }
};

} // namespace lumeroc::test
