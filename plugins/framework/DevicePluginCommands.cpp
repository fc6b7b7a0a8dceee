// The default commands of a device plug-in: lock and unlock, calibration, measurement, mode, status,
// attributes and the commands the device class handles itself.
#include "DevicePlugin.h"
#include "DevicePluginCommandCall.h"

#include <mutex>
#include <string>

namespace TorvaneDevice {

void DevicePlugin::ignoreCommand(CommandCall&) {}

void DevicePlugin::dieCommand(CommandCall&)
{
    bool dying;
    {
        std::lock_guard<std::mutex> guard(m_dyingLock);
        dying = m_dying;
    }
    if (!dying)
        die_a_QuickDeath();
}

void DevicePlugin::lockCommand(CommandCall& call)
{
    setLockHolder(call.sender);
    startLockTimer();
    announceStatus();
}

void DevicePlugin::unlockCommand(CommandCall& call)
{
    if (call.sender == lockHolder()) {
        setLockHolder("");
        killLockTimer();
    }
    announceStatus();
}

void DevicePlugin::clearCalibrationCommand(CommandCall& call)
{
    KvDeviceSetCalibrationStatus(call.device, 0);
    clearCalibration();
    announceStatus();
}

void DevicePlugin::getCommandsCommand(CommandCall& call)
{
    KvDeviceCommandResponseSetData(call.response, KvAdopt(KvCoderCopyEncodedDataWithRootObject(m_commands.get())).get());
}

void DevicePlugin::statusCommand(CommandCall& call)
{
    call.post = false;
    announceStatus();
}

void DevicePlugin::deprecatedCommand(CommandCall& call)
{
    KvLogWarning("[DevicePlugin::didReceiveCommand] - Cmd %s call is deprecated\n", call.name.c_str());
}

void DevicePlugin::setAttributeCommand(CommandCall& call)
{
    const std::string key = argument(call.command, "key");
    const std::string value = argument(call.command, "value");
    if (key == "AutoCalibratesOnButtonPress") {
        const char c = value.empty() ? '\0' : value[0];
        setAutoCalibrateOnButtonPress(c == 't' || c == 'T' || c == 'y' || c == 'Y');
    } else {
        deviceClassCommand(call);
    }
    announceStatus();
}

void DevicePlugin::calibrateCommand(CommandCall& call)
{
    postBeginResponse("BeginCalibrate");
    if (argument(call.command, "source") == "hardware" && !m_autoCalibratesOnButtonPress)
        call.code = kErrorCannotCalibrateOnButtonPress;
    else
        call.code = calibrate();
}

void DevicePlugin::measureCommand(CommandCall& call)
{
    const std::string source = argument(call.command, "source");
    if (KvDeviceGetCalibrationStatus(call.device) == 1 || measuresWithoutCalibration()) {
        if (source != "hardware" && !KvDeviceGetSoftwareMeasureAvailable(call.device)) {
            call.code = kErrorSoftwareCannotMeasure;
        } else if (usesAdvancedMeasure()) {
            call.post = false;
            advancedMeasure(call.command);
        } else {
            const auto set = KvAdopt(KvMeasurementSetCreate());
            call.code = measure(set.get());
            if (call.code == kErrorNone)
                KvDeviceCommandResponseSetMeasurementSet(call.response, set.get());
        }
    } else {
        call.code = m_autoCalibratesOnButtonPress ? kErrorCalibrationNeeded : kErrorCannotCalibrateOnButtonPress;
    }
}

void DevicePlugin::setModeCommand(CommandCall& call)
{
    if (KvDeviceGetCalibrationStatus(call.device) == -1)
        call.code = kErrorCalibrationInProgress;
    else
        call.code = setMode(argument(call.command, "Mode"));
}

void DevicePlugin::deviceClassCommand(CommandCall& call)
{
    // The device class may set the code itself; false means it does not know the command.
    if (!processCommand(call.command, call.response))
        call.code = kErrorUnknownCommand;
    else
        call.code = KvDeviceCommandResponseGetCode(call.response);
}

} // namespace TorvaneDevice
