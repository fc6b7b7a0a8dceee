#pragma once

// For the program's tests with instruments through the daemon (the target links the program's
// instrument layer).
#include "SpectrelDeviceControllerListener.h"

#include <atomic>

namespace lumeroc::test {

// Counts the readings, failures and announced states an instrument controller hands out (on any
// thread).
class ReadingCounter : public TorvaneDevice::SpectrelDeviceControllerListener
{
public:
    std::atomic<int> readings{0};
    std::atomic<int> failures{0};
    std::atomic<int> states{0};
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int) override { ++states; }
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override
    {
        ++readings;
    }
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController*, bool, int) override {}
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string) override {}
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int) override { ++failures; }
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController*,
                                             const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController*, bool) override {}
};

} // namespace lumeroc::test
