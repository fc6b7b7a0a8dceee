#pragma once

#include "IDeviceControllerListener.h"

namespace TorvaneDevice {

// Listeners of a spectrophotometer that may want to know when a measurement begins (started by the
// instrument's button or not; nothing unless overridden). Family makes each family's listener a type of its own: a page that
// listens to one family's instrument hears this notice from that family's controller only.
template <typename Family>
class SpectrophotometerListener : public IDeviceControllerListener
{
public:
    virtual void deviceControllerDidBeginMeasurement(DeviceController*, bool /*fromButton*/) {}
};

} // namespace TorvaneDevice
