#pragma once

namespace TorvaneDevice {

class Device;

// Hears the device events of the device names it registered for with the device centre.
// Kind 2: the device has gone; 3: its state has changed; other kinds are passed on unchanged.
class IDeviceObserver
{
public:
    virtual ~IDeviceObserver() = default;
    virtual void deviceDidChange(const Device& device, int changeKind) = 0;
};

} // namespace TorvaneDevice
