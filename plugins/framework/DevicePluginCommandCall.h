// What a device plug-in's command handlers take (DevicePlugin.cpp dispatches a received command,
// DevicePluginCommands.cpp holds the default handlers).
#pragma once

#include "DevicePlugin.h"

#include <string>

namespace TorvaneDevice {

// What one command's handler works with, and what it decides about the response.
struct DevicePlugin::CommandCall
{
    CommandCall(KvDeviceCommandRef received, const std::string& commandName) : command(received), name(commandName) {}
    KvDeviceCommandRef command;
    const std::string& name;
    KvDeviceCommandResponseRef response = nullptr;   // null for the commands that get no answer
    std::string sender;                              // the sending process's identifier
    KvDeviceRef device = nullptr;
    Error code = kErrorNone;
    bool post = true;
};

} // namespace TorvaneDevice
