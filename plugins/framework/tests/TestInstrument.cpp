#include "TestInstrument.h"

#include <csignal>
#include <cstdlib>

using namespace TorvaneDevice;

namespace {

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

void setNumber(KvDictionaryRef entry, const char* key, long long value)
{
    KvNumberRef number = KvNumberCreateWithInteger(value);
    KvDictionarySetObjectForCKey(entry, key, number);
    KvRelease(number);
}

} // namespace

TestInstrument::TestInstrument(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
    : DevicePlugin(devicePath, pluginPath, sid)
{
    if (devicePath && pluginPath) {
        registerCommandArgument("Echo", "Code");
        registerCommand("Crash");
    }
}

KvArrayRef TestInstrument::copyInfo()
{
    KvArrayRef entries = KvArrayCreate();
    KvDictionaryRef entry = KvDictionaryCreate();
    setNumber(entry, DevicePlugin::kVendorID, kVendorID);
    setNumber(entry, DevicePlugin::kProductID, kProductID);
    KvDictionarySetObjectForCKey(entry, DevicePlugin::kDeviceClassx64, str("USB"));
    KvDictionarySetObjectForCKey(entry, DevicePlugin::kDeviceName, str(kName));
    KvDictionarySetObjectForCKey(entry, DevicePlugin::kDisplayName, str("Test instrument"));
    KvArrayAppendValue(entries, entry);
    KvRelease(entry);
    // A model whose instrument never connects: its child ends during start-up.
    KvDictionaryRef broken = KvDictionaryCreate();
    setNumber(broken, DevicePlugin::kVendorID, kVendorID);
    setNumber(broken, DevicePlugin::kProductID, kBrokenProductID);
    KvDictionarySetObjectForCKey(broken, DevicePlugin::kDeviceClassx64, str("USB"));
    KvDictionarySetObjectForCKey(broken, DevicePlugin::kDeviceName, str(kBrokenName));
    KvArrayAppendValue(entries, broken);
    KvRelease(broken);
    return entries;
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
    KvMeasurementRef measurement = KvMeasurementCreate(str("Reflective"));
    KvMeasurementColorRef lab = KvMeasurementColorCreate(str("Lab"));
    const double values[3] = {50.0, 1.0, -2.0};
    KvMeasurementColorSetDoubleValues(lab, values, 3);
    KvMeasurementAddColor(measurement, lab);
    KvMeasurementSetAddMeasurement(set, measurement);
    KvRelease(lab);
    KvRelease(measurement);
    return kErrorNone;
}

bool TestInstrument::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    if (commandIs(command, "Echo")) {
        KvDeviceCommandResponseSetCode(response, std::atoi(argument(command, "Code").c_str()));
        return true;
    }
    if (commandIs(command, "Crash"))
        raise(SIGKILL);
    return false;
}

bool TestInstrument::isPresentWithoutHardwareManager()
{
    return presentWithoutHardware || DevicePlugin::isPresentWithoutHardwareManager();
}
