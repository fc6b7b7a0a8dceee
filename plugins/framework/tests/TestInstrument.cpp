/*
 * Stands in for an instrument with no hardware behind it, so its behaviour depends only on the
 * device name and on the commands it receives. copyInfo() lists two models, and connect() tells
 * them apart by name. processCommand() can set hangInMeasure, which measure() reads on entry
 * before it builds a result. Measured colours go into the set that the caller passes in.
 */
#include "TestInstrument.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using namespace TorvaneDevice;

namespace {

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

} // namespace

TestInstrument::TestInstrument(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
    : DevicePlugin(devicePath, pluginPath, sid)
{
    // Without both paths the object registers no commands of its own.
    if (devicePath && pluginPath) {
        registerCommandArgument("Echo", "Code");
        registerCommand("Crash");
    }
}

KvArrayRef TestInstrument::copyInfo()
{
    auto entries = KvAdopt(KvArrayCreate());
    appendUsbInfoEntry(entries.get(), kVendorID, kProductID, kName, "Test instrument");
    // A model whose instrument never connects: its child ends during start-up.
    appendUsbInfoEntry(entries.get(), kVendorID, kBrokenProductID, kBrokenName, nullptr);
    return entries.release();
}

DevicePluginConnectResult TestInstrument::connect()
{
    std::string name;
    deviceName(name);
    if (name == kBrokenName)
        return kConnectFailed;
    KvDeviceRef device = deviceObject();
    KvDeviceSetCalibrationStatus(device, 1);
    KvDeviceSetSoftwareMeasureAvailable(device, 1);
    return kConnectOK;
}

bool TestInstrument::disconnect()
{
    ++disconnects;
    return true;
}

Error TestInstrument::calibrate()
{
    KvDeviceSetCalibrationStatus(deviceObject(), 1);
    return kErrorNone;
}

Error TestInstrument::measure(KvMeasurementSetRef set)
{
    if (hangInMeasure) {
        // The attribute has to be posted before the loop, since nothing after it runs.
        KvDeviceSetAttributeForKey(deviceObject(), str("InMeasure"), str("yes"));
        KvDevicePostStatus(deviceObject());
        for (;;)
            pause();   // until a signal ends the process
    }
    const auto measurement = KvAdopt(KvMeasurementCreate(str("Reflective")));
    const auto lab = KvAdopt(KvMeasurementColorCreate(str("Lab")));
    const double values[3] = {50.0, 1.0, -2.0};
    KvMeasurementColorSetDoubleValues(lab.get(), values, 3);
    KvMeasurementAddColor(measurement.get(), lab.get());
    KvMeasurementSetAddMeasurement(set, measurement.get());
    return kErrorNone;
}

bool TestInstrument::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    if (commandIs(command, "Echo")) {
        // atoi gives 0 for text that does not start with a number, so "12" answers 12 and "abc"
        // answers 0.
        KvDeviceCommandResponseSetCode(response, std::atoi(argument(command, "Code").c_str()));
        return true;
    }
    if (commandIs(command, "Crash"))
        raise(SIGKILL);
    if (commandIs(command, "SetAttribute") && argument(command, "key") == "HangInMeasure") {
        // Any value other than "yes" clears the flag again. Other keys fall through to the false
        // return.
        hangInMeasure = argument(command, "value") == "yes";
        return true;
    }
    return false;
}

bool TestInstrument::isPresentWithoutHardwareManager()
{
    return presentWithoutHardware || DevicePlugin::isPresentWithoutHardwareManager();
}
