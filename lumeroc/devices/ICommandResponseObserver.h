#pragma once

namespace TorvaneDevice {

class CommandResponse;

// Hears the command responses of the device names it registered for with the device centre.
class ICommandResponseObserver
{
public:
    virtual ~ICommandResponseObserver() = default;
    virtual void didReceiveCommandResponse(const CommandResponse& response) = 0;
};

} // namespace TorvaneDevice
