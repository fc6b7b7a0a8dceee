#pragma once

#include "IDeviceControllerListener.h"

namespace TorvaneDevice {

// Listeners of the gen-3 display colorimeter that read its calibration list or want its disconnect notice.
class Glimra3DeviceControllerListener : public IDeviceControllerListener
{
public:
    virtual void deviceControllerDidReceiveCalibrationKeys(DeviceController* controller,
                                                           const std::vector<std::string>& keys) = 0;
    virtual void deviceControllerDidDisconnect() {}
};

} // namespace TorvaneDevice
