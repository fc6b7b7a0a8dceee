#include "Command.h"

#include "Data.h"
#include "DeviceException.h"

#include "KvDevice.h"

#include <cstdio>
#include <cstdlib>

namespace TorvaneDevice {

namespace {
KvDeviceCommandRef commandOf(void* ref)
{
    return static_cast<KvDeviceCommandRef>(ref);
}

void* newCommand(const std::string& name)
{
    return KvDeviceCommandCreate(KvConstStringCreateWithCString(name.c_str()));
}
} // namespace

Command::Command(const std::string& name)
    : Type(newCommand(name), true)
{
}

Command::Command(void* ref, bool owned)
    : Type(ref, owned)
{
}

std::string Command::name() const
{
    return text(KvDeviceCommandGetCommandName(commandOf(TORVANE_REF())));
}

std::string Command::devicePath() const
{
    return text(KvDeviceCommandGetDevicePath(commandOf(TORVANE_REF())));
}

Receipt Command::receipt() const
{
    return Receipt(TORVANE_REQUIRED(KvDeviceCommandGetReceipt(commandOf(TORVANE_REF()))), false);
}

std::string Command::argumentForKey(const std::string& key) const
{
    KvDeviceCommandRef command = commandOf(TORVANE_REF());
    return text(KvDeviceCommandGetArgument(command, static_cast<KvStringRef>(constString(key))));
}

float Command::floatAttributeForKey(const std::string& key) const
{
    return static_cast<float>(std::atof(argumentForKey(key).c_str()));
}

void Command::setArgumentForKey(const std::string& value, const std::string& key)
{
    KvDeviceCommandRef command = commandOf(TORVANE_REF());
    KvDeviceCommandSetArgument(command, static_cast<KvStringRef>(constString(key)),
                               static_cast<KvStringRef>(constString(value)));
}

void Command::setIntArgumentForKey(int value, const std::string& key)
{
    char buffer[1024] = {};
    std::snprintf(buffer, sizeof buffer, "%d", value);
    setArgumentForKey(buffer, key);
}

void Command::setFloatArgumentForKey(float value, const std::string& key)
{
    char buffer[1024] = {};
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    setArgumentForKey(buffer, key);
}

void Command::setData(const Data& data)
{
    KvDeviceCommandRef command = commandOf(TORVANE_REF());
    if (!data.ref())
        TORVANE_THROW("NULL KvTypeRef");
    KvDeviceCommandSetData(command, static_cast<KvDataRef>(data.ref()));
}

} // namespace TorvaneDevice
