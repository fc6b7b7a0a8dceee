/*
 * Drives one USB colorimeter through the bvo SDK. Connecting opens the instrument, publishes its
 * serial number and selects the SingleEmission mode; measuring asks the SDK for one Yxy reading
 * and turns it into a measurement object. The last SDK status links the methods: an incoming
 * command clears it, a failed reading sets it, and the error text is chosen by it.
 */
#include "Pmdl.h"

#include "BvoColorimeter.h"
#include "BvoSdk.h"
#include "PluginValues.h"

#include <vector>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;

constexpr size_t kSerialBufferSize = 1024;

} // namespace

pmdl::pmdl(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
    : BvoColorimeter(devicePath, pluginPath, sid)
{
    bvoSetVendorProduct(kUsbVendorId, kUsbProductId);
}

const char* pmdl::sdkErrorString()
{
    // The SDK's text belongs to a failed reading only; other failures keep the base text.
    return m_lastStatus != 0 ? bvoGetErrorText(m_lastStatus) : DevicePlugin::sdkErrorString();
}

void pmdl::didReceiveCommand(KvDeviceCommandRef command)
{
    // Each command's failure message is about that command.
    m_lastStatus = 0;
    DevicePlugin::didReceiveCommand(command);
}

DevicePluginConnectResult pmdl::connect()
{
    if (!openInstrumentOnPath())
        return 2;
    m_measurementType = kMeasurementType;
    m_units = kUnits;
    // Filled with zeros, so the buffer holds terminated text even if the SDK call writes nothing
    // into it.
    std::vector<char> serial(kSerialBufferSize, '\0');
    bvoGetCustomerSerialNumber(serial.data());
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, KvAdopt(KvStringCreateWithCString(
                                        BvoColorimeter::bufferText(serial.data(), serial.size()).c_str())).get());
    KvDeviceSetCalibrationStatus(device, 1);
    KvDeviceSetSoftwareMeasureAvailable(device, 1);
    setModes(device, {"SingleEmission"});
    changeMode("SingleEmission");
    KvDeviceSetMode(device, str("SingleEmission"));
    refreshAttributes();
    return kConnectOK;
}

Error pmdl::measure(KvMeasurementSetRef set)
{
    KvLogInfo("Measuring with units: %d and type: %d\n", m_units, m_measurementType);
    double result[3] = {};
    const int status = bvoAutoMeasureYxy(uint16_t(m_units), result);
    if (status != 0) {
        // The SDK's own number means nothing to clients: they get 14 and the SDK's text.
        m_lastStatus = status;
        return sdkError2Error(status);
    }
    const char* type = measurementTypeForMode(deviceMode(deviceObject()));
    const auto measurement = BvoColorimeter::measurement(std::string(type) == "Ambient" ? "Unknown" : type, result);
    // A status of 0 is not enough, because the three values may still give no measurement. Storing
    // a status here makes sdkErrorString() look up the SDK's text for this case too.
    if (!measurement) {
        KvLogError("pmdl: the reading Y %f x %f y %f is no colour\n", result[0], result[1], result[2]);
        m_lastStatus = BVO_ERR_MEASUREMENT;
        return kErrorUnknownDeviceError;
    }
    KvMeasurementSetAddMeasurement(set, measurement.get());
    return kErrorNone;
}

bool pmdl::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    // A command with another name gets false, with the response left untouched.
    if (KvStringCompare(KvDeviceCommandGetCommandName(command), str("SetAttribute"), 0) != 0)
        return false;
    processSetAttribute(command, response);
    return true;
}
