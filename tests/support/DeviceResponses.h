// What the tests' own clients of the device services keep of a command's response (its command,
// code, message and measurement set), and how they send a command to one device. For test targets
// that link torvanedevice. Header only.
#pragma once

#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumeroc::test {

struct DeviceResponse
{
    std::string command;
    int code = 0;
    std::string message;
    std::shared_ptr<const KvHolder<KvMeasurementSetRef>> set;
    KvMeasurementSetRef measurements() const { return set ? set->get() : nullptr; }
};

inline std::string deviceText(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

// The response r to command, its measurement set held for as long as a copy of the record lives.
inline DeviceResponse deviceResponse(KvDeviceCommandResponseRef r, KvDeviceCommandRef command)
{
    DeviceResponse record;
    record.command = deviceText(KvDeviceCommandGetCommandName(command));
    record.code = KvDeviceCommandResponseGetCode(r);
    record.message = deviceText(KvDeviceCommandResponseGetMessage(r));
    if (KvDeviceCommandResponseContainsMeasurementSet(r))
        if (auto set = KvAdopt(KvDeviceCommandResponseCopyMeasurementSet(r)))
            record.set = std::make_shared<const KvHolder<KvMeasurementSetRef>>(std::move(set));
    return record;
}

// Sends the command `name` with its arguments to the device (its family's name and its path)
// through the distributed device centre; the response comes to the centre's observers.
inline void sendDeviceCommand(const char* device, const char* path, const char* name,
                              const std::vector<std::pair<std::string, std::string>>& arguments)
{
    const auto command = KvAdopt(KvDeviceCommandCreate(KvConstStringCreateWithCString(name)));
    KvDeviceCommandSetDeviceName(command.get(), KvConstStringCreateWithCString(device));
    KvDeviceCommandSetDevicePath(command.get(), KvConstStringCreateWithCString(path));
    for (const auto& [k, v] : arguments)
        KvDeviceCommandSetArgument(command.get(), KvConstStringCreateWithCString(k.c_str()),
                                   KvConstStringCreateWithCString(v.c_str()));
    __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
}

} // namespace lumeroc::test
