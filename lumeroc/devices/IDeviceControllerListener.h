#pragma once

#include "Measurement.h"

#include <map>
#include <string>
#include <vector>

namespace TorvaneDevice {

class DeviceController;

// What an instrument controller tells the pages that listen to it. Calls arrive on the
// device-services thread (or the thread of the page that drove the controller): a listener that
// touches widgets queues the work to the GUI thread first. Every listener handles the state,
// readings, mode and failures; the calibration, attribute and device notices are for the
// listeners that follow them and do nothing unless overridden.
class IDeviceControllerListener
{
public:
    virtual ~IDeviceControllerListener() = default;
    virtual void deviceControllerDidChangeState(DeviceController* controller, int state) = 0;
    virtual void deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                       const std::vector<Measurement>& measurements) = 0;
    virtual void deviceControllerDidBeginCalibration(DeviceController*) {}
    virtual void deviceControllerDidCalibrate(DeviceController*, bool /*fromButton*/, int /*errorCode*/) {}
    virtual void deviceControllerDidChangeMode(DeviceController* controller, std::string mode) = 0;
    virtual void deviceControllerDidChangeCalibrationStatus(DeviceController*, int /*status*/) {}
    virtual void deviceControllerDidFail(DeviceController* controller, int errorCode) = 0;
    virtual void deviceControllerDidChangeAttributes(DeviceController*,
                                                     const std::map<std::string, std::string>& /*changes*/)
    {
    }
    virtual void deviceControllerDidChangeDevice(DeviceController*) {}
};

} // namespace TorvaneDevice
