#include "Glimra2.h"

#include "BvoColorimeter.h"
#include "BvoSdk.h"
#include "PluginValues.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;

} // namespace

glimra2::glimra2(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
    : BvoColorimeter(devicePath, pluginPath, sid)
{
    KvLogInfo("%s\n", "glimra2::glimra2(KvStringRef, KvStringRef, KvStringRef)");
    bvoSetVendorProduct(kUsbVendorId, kUsbProductId);
}

glimra2::Edition glimra2::editionFromCode(int32_t code)
{
    switch (code) {
    case BVO_EDITION_STANDARD:
        return Edition::Standard;
    case BVO_EDITION_DISPLAY_MAKER:
        return Edition::DisplayMaker;
    case BVO_EDITION_LITE:
        return Edition::Lite;
    case BVO_EDITION_DOD:
        return Edition::Dod;
    case BVO_EDITION_CONSUMER:
        return Edition::Consumer;
    default:
        return Edition::None;
    }
}

const char* glimra2::editionName(Edition edition)
{
    switch (edition) {
    case Edition::DisplayMaker:
        return "Maldry Lumivane";
    case Edition::Lite:
        return "Glimra LT";
    case Edition::Dod:
        return "Glimra Dod";
    case Edition::Consumer:
        return "Pembrel Calibrator";
    case Edition::Standard:
    case Edition::None:
        break;
    }
    return "Glimra";
}

DevicePluginConnectResult glimra2::connect()
{
    KvLogInfo("%s\n", "DevicePluginConnectResult glimra2::connect()");
    if (!openInstrumentOnPath())
        return 2;
    m_edition = editionFromCode(bvoGetCalibratorEdition());
    m_measurementType = kMeasurementType;
    m_units = kUnits;
    char serial[32];
    std::snprintf(serial, sizeof serial, "%lu", bvoGetCalibratorSerialNumber());
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, KvAdopt(KvStringCreateWithCString(serial)).get());
    KvDeviceSetCalibrationStatus(device, 1);
    KvDeviceSetSoftwareMeasureAvailable(device, 1);
    if (bvoSupportsFunction(BVO_FUNCTION_AMBIENT) != 0)
        setModes(device, {"SingleAmbientLight", "SingleEmission"});
    else
        setModes(device, {"SingleEmission"});
    changeMode("SingleEmission");
    KvDeviceSetMode(device, str("SingleEmission"));
    refreshAttributes();
    return kConnectOK;
}

bool glimra2::disconnect()
{
    KvLogInfo("%s\n", "bool glimra2::disconnect()");
    return BvoColorimeter::disconnect();
}

Error glimra2::calibrate()
{
    KvLogInfo("%s\n", "Error glimra2::calibrate()");
    return BvoColorimeter::calibrate();
}

Error glimra2::measure(KvMeasurementSetRef set)
{
    KvLogInfo("%s\n", "Error glimra2::measure(KvMeasurementSetRef)");
    const char* type = measurementTypeForMode(deviceMode(deviceObject()));
    double result[3] = {};
    const bool ambient = std::strcmp(type, "Ambient") == 0;
    const int status = ambient ? bvoMeasureAmbient(uint16_t(m_units), result) : bvoAutoMeasureYxy(uint16_t(m_units), result);
    if (status != 0)
        return sdkError2Error(status);
    if (std::strcmp(type, "Unknown") == 0) {
        KvMeasurementSetAddMeasurement(set, KvAdopt(KvMeasurementCreate(str(type))).get());
        return kErrorNone;
    }
    const auto measurement = BvoColorimeter::measurement(type, result);
    if (!measurement) {
        // y = 0 (or a value that is no number) has no XYZ: no reading rather than inf or NaN.
        KvLogError("glimra2: the reading Y %f x %f y %f is no colour\n", result[0], result[1], result[2]);
        return kErrorUnknownDeviceError;
    }
    KvMeasurementSetAddMeasurement(set, measurement.get());
    return kErrorNone;
}

Error glimra2::setMode(const std::string& mode)
{
    KvLogInfo("%s\n", "Error glimra2::setMode(const std::string&)");
    return BvoColorimeter::setMode(mode);
}

bool glimra2::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    KvLogInfo("%s\n", "bool glimra2::processCommand(KvDeviceCommandRef, KvDeviceCommandResponseRef)");
    const std::string name = KvStringGetCString(KvDeviceCommandGetCommandName(command));
    const std::string value = argument(command, "value");
    if (name == "SetDisplayMeasureType") {
        KvLogWarning("SetDisplayMeasureType\n");
        return false;
    }
    if (name == "SetScreenType") {
        // The selection's own status is the answer (a failed selection is no success).
        const int status = bvoSelectCalibration(value == "LCD" ? 1 : 0);
        KvDeviceCommandResponseSetCode(response, sdkError2Error(status));
        announceStatusNoRunLoop();
        return true;
    }
    if (name == "SetAttribute") {
        processSetAttribute(command, response);
        return true;
    }
    return false;
}
