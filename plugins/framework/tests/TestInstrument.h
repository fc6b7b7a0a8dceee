#pragma once

#include "DevicePlugin.h"

#include <atomic>

// The device class of the tests' plug-in: serves the virtual lab's hand-held spectrophotometer
// model, connects at once, is calibrated, and measures one fixed Lab colour. "Crash" kills its
// process (a plug-in that crashes); "Echo" answers with the code given in its argument "Code". A second model never connects.
// After "SetAttribute" HangInMeasure=yes the next Measure publishes the attribute InMeasure=yes and
// never returns (a plug-in stuck in its instrument's measurement, for the tests that end it then).
class TestInstrument : public TorvaneDevice::DevicePlugin
{
public:
    static constexpr int kVendorID = 0x7e57;
    static constexpr int kProductID = 0x0601;
    static constexpr const char* kName = "TestInstrument";
    // The second model (the lab's scanning table): connecting always fails.
    static constexpr int kBrokenProductID = 0x0602;
    static constexpr const char* kBrokenName = "TestBroken";

    TestInstrument(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);

    static KvArrayRef copyInfo();   // the information entries

    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;
    bool isPresentWithoutHardwareManager() override;
    double lockTimeout() override { return lockSeconds; }

    double lockSeconds = 30.0;
    bool presentWithoutHardware = false;
    bool hangInMeasure = false;
    std::atomic<int> disconnects{0};
};
