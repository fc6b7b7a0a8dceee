#pragma once

#include "IDeviceControllerListener.h"

namespace TorvaneDevice {

// Listeners of the automatic chart reader that want to know when the chart has been analysed.
class TabroDeviceControllerListener : public IDeviceControllerListener
{
public:
    virtual void deviceControllerDidReadChart(DeviceController* controller) = 0;
};

} // namespace TorvaneDevice
