#include "Device.h"

#include "DeviceException.h"

#include "KvDevice.h"

#include <cstdlib>

namespace TorvaneDevice {

namespace {
KvDeviceRef deviceOf(void* ref)
{
    return static_cast<KvDeviceRef>(ref);
}

bool isKind(const void* object, KvTypeID kind)
{
    return object && KvGetTypeID(object) == kind;
}

KvStringRef asString(const void* object)
{
    return static_cast<KvStringRef>(const_cast<void*>(object));
}

KvNumberRef asNumber(const void* object)
{
    return static_cast<KvNumberRef>(const_cast<void*>(object));
}
} // namespace

Device::Device(void* ref, bool owned)
    : Type(ref, owned)
{
}

std::string Device::path() const { return text(KvDeviceGetPath(deviceOf(TORVANE_REF()))); }
std::string Device::serialNumber() const { return text(KvDeviceGetSerialNumber(deviceOf(TORVANE_REF()))); }
std::string Device::mode() const { return text(KvDeviceGetMode(deviceOf(TORVANE_REF()))); }
bool Device::connected() const { return KvDeviceGetConnected(deviceOf(TORVANE_REF())) != 0; }
bool Device::enabled() const { return KvDeviceGetEnabled(deviceOf(TORVANE_REF())) != 0; }
bool Device::available() const { return KvDeviceGetAvailable(deviceOf(TORVANE_REF())) != 0; }
bool Device::softwareMeasurementAvailable() const
{
    return KvDeviceGetSoftwareMeasureAvailable(deviceOf(TORVANE_REF())) != 0;
}
int Device::calibrationStatus() const { return KvDeviceGetCalibrationStatus(deviceOf(TORVANE_REF())); }
unsigned int Device::changesSinceLastUpdate() const { return KvDeviceGetChanges(deviceOf(TORVANE_REF())); }

std::vector<std::string> Device::modes() const
{
    std::vector<std::string> result;
    KvArrayRef modes = KvDeviceGetModes(deviceOf(TORVANE_REF()));
    if (modes) {
        for (size_t i = 0; i < KvArrayGetCount(modes); ++i)
            result.push_back(text(KvArrayGetValueAtIndex(modes, i)));
    }
    return result;
}

std::map<std::string, std::string> Device::attributes() const
{
    std::map<std::string, std::string> result;
    KvDictionaryRef dictionary = KvDeviceGetAttributes(deviceOf(TORVANE_REF()));
    if (!dictionary)
        return result;
    for (size_t i = 0; i < KvDictionaryGetCount(dictionary); ++i) {
        KvStringRef key = KvDictionaryGetKeyAtIndex(dictionary, i);
        const void* value = KvDictionaryGetObjectForKey(dictionary, key);
        if (isKind(value, KvStringGetTypeID()))
            result[text(key)] = text(value);
    }
    return result;
}

std::map<std::string, bool> Device::features() const
{
    std::map<std::string, bool> result;
    KvDictionaryRef dictionary = KvDeviceGetAttributes(deviceOf(TORVANE_REF()));
    const void* features = dictionary ? KvDictionaryGetObjectForCKey(dictionary, "Features") : nullptr;
    if (!isKind(features, KvDictionaryGetTypeID()))
        return result;
    KvDictionaryRef map = static_cast<KvDictionaryRef>(const_cast<void*>(features));
    for (size_t i = 0; i < KvDictionaryGetCount(map); ++i) {
        KvStringRef key = KvDictionaryGetKeyAtIndex(map, i);
        const void* value = KvDictionaryGetObjectForKey(map, key);
        if (isKind(value, KvNumberGetTypeID()))
            result[text(key)] = KvNumberGetBoolean(asNumber(value)) != 0;
    }
    return result;
}

const void* Device::attribute(const std::string& key) const
{
    return KvDeviceGetAttributeForKey(deviceOf(TORVANE_REF()), static_cast<KvStringRef>(constString(key)));
}

std::string Device::stringAttributeForKey(const std::string& key) const
{
    const void* value = attribute(key);
    return isKind(value, KvStringGetTypeID()) ? text(value) : std::string();
}

bool Device::intAttributeForKey(const std::string& key, int& value) const
{
    value = -1;
    const void* object = attribute(key);
    if (!object) {
        value = 14;
        return false;
    }
    if (isKind(object, KvNumberGetTypeID()))
        value = static_cast<int>(KvNumberGetInteger(asNumber(object)));
    else if (isKind(object, KvStringGetTypeID()))
        value = std::atoi(stringAttributeForKey(key).c_str());
    return true;
}

int Device::intAttributeForKey(const std::string& key) const
{
    int value = -1;
    return intAttributeForKey(key, value) ? value : -1;
}

float Device::floatAttributeForKey(const std::string& key) const
{
    const void* object = attribute(key);
    if (isKind(object, KvNumberGetTypeID()))
        return KvNumberGetFloat(asNumber(object));
    if (isKind(object, KvStringGetTypeID()))
        return static_cast<float>(std::atof(stringAttributeForKey(key).c_str()));
    return -1;
}

bool Device::boolAttributeForKey(const std::string& key) const
{
    const void* object = attribute(key);
    if (!object)
        return true;
    if (isKind(object, KvNumberGetTypeID()))
        return KvNumberGetBoolean(asNumber(object)) != 0;
    if (isKind(object, KvStringGetTypeID()))
        return KvStringGetBoolValue(asString(object)) != 0;
    return false;
}

std::string Device::calibrationMatrix() const
{
    return stringAttributeForKey("CalibrationMatrixToken");
}

Receipt Device::sendCommand(const Command& command)
{
    KvDeviceRef device = deviceOf(TORVANE_REF());
    if (!command.ref())
        TORVANE_THROW("NULL KvTypeRef");
    return Receipt(KvDeviceSendCommand(device, static_cast<KvDeviceCommandRef>(command.ref())), false);
}

} // namespace TorvaneDevice
