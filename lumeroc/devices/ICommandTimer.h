#pragma once

#include <functional>

namespace TorvaneDevice {

// Watches the command a controller waits for. start() replaces any running watch; the callback runs
// once, on the device-services thread in the program, unless stop() or another start() came first.
class ICommandTimer
{
public:
    virtual ~ICommandTimer() = default;
    virtual void start(double seconds, std::function<void()> expired) = 0;
    virtual void stop() = 0;
};

} // namespace TorvaneDevice
