#pragma once

#include <string>
#include <sys/types.h>

class DeviceClient;

// What the daemon's service manager hears from the server about client connections.
class IDeviceServerManager
{
public:
    virtual ~IDeviceServerManager() = default;
    // A client acknowledged itself as a plug-in child (acknowledgement type 2).
    virtual void pluginSocketConnected(DeviceClient* client) = 0;
    // A plug-in child's connection ended; name is its device path.
    virtual void pluginSocketDisconnected(const std::string& name) = 0;
    // A connection of a process other than a daemon ended; uid is its process identifier.
    virtual void clientSocketDisconnected(const std::string& uid) = 0;
    // The process this daemon started to serve the device at `path`, or 0 when none runs: only that
    // process may register as the device's plug-in.
    virtual pid_t pluginProcessFor(const std::string& /*path*/) { return 0; }
    // Whether the client with process identifier `uid` uses an instrument (has sent it commands,
    // and has not gone since).
    virtual bool clientUsesDevice(const std::string& /*uid*/) { return false; }
};
