#pragma once

#include "Measurement.h"

#include <map>
#include <string>
#include <vector>

namespace TorvaneDevice {

class DeviceController;

// What an instrument controller tells the pages that listen to it. Calls arrive on the
// device-services thread (or the thread of the page that drove the controller): a listener that
// touches widgets queues the work to the GUI thread first.
class IDeviceControllerListener
{
public:
    virtual ~IDeviceControllerListener() = default;
    virtual void deviceControllerDidChangeState(DeviceController* controller, int state) = 0;
    virtual void deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                       const std::vector<Measurement>& measurements) = 0;
    virtual void deviceControllerDidBeginCalibration(DeviceController* controller) = 0;
    virtual void deviceControllerDidCalibrate(DeviceController* controller, bool fromButton, int errorCode) = 0;
    virtual void deviceControllerDidChangeMode(DeviceController* controller, std::string mode) = 0;
    virtual void deviceControllerDidChangeCalibrationStatus(DeviceController* controller, int status) = 0;
    virtual void deviceControllerDidFail(DeviceController* controller, int errorCode) = 0;
    virtual void deviceControllerDidChangeAttributes(DeviceController* controller,
                                                     const std::map<std::string, std::string>& changes) = 0;
    virtual void deviceControllerDidChangeDevice(DeviceController* controller) = 0;
};

} // namespace TorvaneDevice
