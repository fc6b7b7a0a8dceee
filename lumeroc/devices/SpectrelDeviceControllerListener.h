#pragma once

#include "IDeviceControllerListener.h"

namespace TorvaneDevice {

// Listeners of the hand-held spectrophotometer that want to know when a measurement begins.
class SpectrelDeviceControllerListener : public IDeviceControllerListener
{
public:
    virtual void deviceControllerDidBeginMeasurement(DeviceController* controller, bool fromButton) = 0;
};

} // namespace TorvaneDevice
