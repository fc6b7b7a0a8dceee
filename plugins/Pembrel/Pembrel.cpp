/*
 * Runs a measuring instrument through an SDK of named options and status codes, and mirrors its
 * state in the device object: offered modes, current mode, calibration status and attributes.
 * connect checks the instrument, registers for its events and fills in that state; disconnect
 * clears it. setSdkMeasurementMode accepts only modes in the device object's list, so callers set
 * the list before they choose a mode. SDK failures are translated by sdkError2Error, which can
 * also withdraw the calibration. Button and dial events are posted to the run loop and do nothing
 * once disconnected.
 */
#include "Pembrel.h"

#include "PembrelSdk.h"
#include "PluginValues.h"

#include <algorithm>
#include <vector>
#include <strings.h>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;
using pluginvalues::text;
using pluginvalues::copyString;
using pluginvalues::split;

constexpr const char* kScanning = "ScanningReflectance";
// Spread evenly over the 380 to 730 range that measure states, 36 values lie 10 apart: 35 steps of
// 10 make 350.
constexpr int kBands = 36;
// The attributes the class publishes.
const char* const kAttributes[] = {"SensorPosition", "MeasurementMode", "ChipID", "Firmware", "Supplier"};

// A reading's values as the SDK gives them (floats), as the measurement holds them.
void setValues(KvMeasurementColorRef colour, const float* values, int count)
{
    std::vector<double> wide(values, values + count);
    KvMeasurementColorSetDoubleValues(colour, wide.data(), wide.size());
}

} // namespace

Pembrel::Pembrel(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid) : DevicePlugin(devicePath, pluginPath, sid)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "Pembrel::Pembrel(KvStringRef, KvStringRef, KvStringRef)");
    setAutoCalibrateOnButtonPress(true);
}

KvArrayRef Pembrel::copyInfo()
{
    auto entries = KvAdopt(KvArrayCreate());
    appendUsbInfoEntry(entries.get(), kVendorID, kProductID, "Pembrel", "Pembrel");
    return entries.release();
}

// --- modes ---

std::vector<std::string> Pembrel::offeredModes(const std::string& position, const std::vector<std::string>& available)
{
    // wanted fixes both the choice and the order; available can only remove from it. At
    // "Substrate" with "SingleEmission;SingleReflectance" available, the result is
    // SingleReflectance, then SingleEmission. An unknown position gives an empty list.
    std::vector<std::string> wanted;
    if (position == "Substrate")
        wanted = {"SingleReflectance", kScanning, "SingleEmission"};
    else if (position == "Projector")
        wanted = {"SingleEmission"};
    else if (position == "Ambient")
        wanted = {"SingleAmbientLight"};
    std::vector<std::string> offered;
    for (const std::string& mode : wanted) {
        if (std::find(available.begin(), available.end(), mode) != available.end())
            offered.push_back(mode);
    }
    return offered;
}

// Does not look at what the instrument offers; that check is left to setSdkMeasurementMode. An
// unknown position gives an empty string, which modeForSensorPosition takes as no mode to set.
std::string Pembrel::defaultMode(const std::string& position)
{
    if (position == "Substrate")
        return "SingleReflectance";
    if (position == "Projector")
        return "SingleEmission";
    if (position == "Ambient")
        return "SingleAmbientLight";
    return "";
}

const char* Pembrel::measurementModeName(const std::string& mode)
{
    if (mode == "SingleEmission")
        return "Emissive";
    if (mode == "SingleReflectance" || mode == kScanning)
        return "Reflective";
    if (mode == "SingleAmbientLight")
        return "Ambient";
    return "Unknown";
}

std::string Pembrel::option(const char* name)
{
    // A null answer becomes an empty string, as a std::string must not be built from null; callers
    // cannot tell the two apart.
    const char* value = PEMBREL_GetOption(name);
    return value ? value : "";
}

std::vector<std::string> Pembrel::availableModes()
{
    return split(option("AvailableMeasurementModes"), ';');
}

std::vector<std::string> Pembrel::modesForSensorPosition()
{
    const std::vector<std::string> available = availableModes();
    return offeredModes(option("SensorPosition"), available);
}

void Pembrel::setModes(const std::vector<std::string>& modes)
{
    const auto array = KvAdopt(KvArrayCreate());
    for (const std::string& mode : modes)
        KvArrayAppendValue(array.get(), copyString(mode).get());
    KvDeviceSetModes(deviceObject(), array.get());
}

std::vector<std::string> Pembrel::modes()
{
    std::vector<std::string> out;
    KvArrayRef array = KvDeviceGetModes(deviceObject());
    const size_t count = array ? KvArrayGetCount(array) : 0;
    for (size_t i = 0; i < count; ++i)
        out.push_back(text(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(array, i)))));
    return out;
}

std::string Pembrel::mode()
{
    return text(KvDeviceGetMode(deviceObject()));
}

std::string Pembrel::modeForSensorPosition(const std::string& position)
{
    // The list must come first, since setSdkMeasurementMode refuses a mode that is not in it. The
    // name returned is the position's default and does not tell whether the SDK took it.
    setModes(modesForSensorPosition());
    const std::string mode = defaultMode(position);
    if (!mode.empty())
        setSdkMeasurementMode(mode);
    return mode;
}

Error Pembrel::setSdkMeasurementMode(const std::string& mode)
{
    const std::vector<std::string> listed = modes();
    if (std::find(listed.begin(), listed.end(), mode) == listed.end())
        return 7;
    const int code = PEMBREL_SetOption("MeasurementMode", mode.c_str());
    logIfError("PEMBREL_SetOption", code);
    if (code != 0)
        return sdkError2Error(code);
    if (mode == kScanning)
        logIfError("PEMBREL_SetOption", PEMBREL_SetOption("Recognition", "RecognitionBasic"));
    // These settings fix the colour values that measure labels as Lab, D50 and observer 2; a
    // change here needs the same change there. The mode is already set by now, so a failure is
    // logged and not returned.
    logIfError("PEMBREL_SetOption", PEMBREL_SetOption("ColorSpaceDescription.Type", "CIELab"));
    logIfError("PEMBREL_SetOption", PEMBREL_SetOption("Colorimetric.Illumination", "D50"));
    logIfError("PEMBREL_SetOption", PEMBREL_SetOption("Colorimetric.Observer", "TwoDegree"));
    return kErrorNone;
}

void Pembrel::publish(const char* attribute, const char* optionName)
{
    KvDeviceSetAttributeForKey(deviceObject(), str(attribute), copyString(option(optionName)).get());
}

void Pembrel::updateSoftwareMeasurement(const std::string& mode)
{
    KvDeviceRef device = deviceObject();
    // Only status 1 counts as calibrated: 0 and the -1 that calibrate sets while it works both
    // leave software measurement unavailable.
    KvDeviceSetSoftwareMeasureAvailable(device, mode != kScanning && KvDeviceGetCalibrationStatus(device) == 1);
    announceStatus();
}

void Pembrel::resetSdk()
{
    PEMBREL_SetOption("Reset", "Pembrel");
    PEMBREL_SetOption("Reset", "All");
}

// --- SDK results ---

Error Pembrel::sdkError2Error(int sdkError)
{
    // The SDK code is the index: 0 gives 0, 6 gives 11 and 12 gives 10, the "no data" that measure
    // also returns. Codes below 0 or above 15 have no entry.
    static const Error map[] = {0, 3, 1, 29, 28, 30, 11, 31, 24, 25, 32, 33, 10, 9, 34, 27};
    if (sdkError < 0 || sdkError >= int(sizeof(map) / sizeof(map[0])))
        return kErrorUnknownDeviceError;
    // This code also cancels the calibration, so a caller that only wants the translation still
    // changes the device's status and announces it.
    if (sdkError == 6) {
        KvDeviceSetCalibrationStatus(deviceObject(), 0);
        announceStatus();
    }
    return map[sdkError];
}

const char* Pembrel::sdkErrorString()
{
    // Kept in a member because the caller gets a bare pointer; it holds until the next call
    // replaces the text.
    m_lastError = option("LastErrorText");
    return m_lastError.c_str();
}

// --- lifecycle ---

DevicePluginConnectResult Pembrel::connect()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "DevicePluginConnectResult Pembrel::connect()");
    const int code = PEMBREL_IsConnected();
    logIfError("PEMBREL_IsConnected", code);
    if (code != 0) {
        KvLogError("Cannot get connection to pembrel, err: %s\n", option("LastErrorText").c_str());
        resetSdk();
        return 1;
    }
    const char* identifier = PEMBREL_GetOption("MosselDeviceIdentifier");
    const std::string id = identifier ? identifier : "";
    KvLogInfo("Path for pembrel is: %s\n", id.c_str());
    const std::string path = devicePath();
    // The path must start with the identifier, whatever the case: "USB:12:3" passes for "usb:12".
    // A path shorter than the identifier fails on the length check. An empty identifier would
    // match any path, as a comparison of no characters is equal, so it is refused first.
    if (id.empty() || path.size() < id.size() || strncasecmp(path.c_str(), id.c_str(), id.size()) != 0) {
        if (!id.empty())
            KvLogError("Wrong pembrel on bus, quitting\n");
        resetSdk();
        return 1;
    }
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, copyString(option("SerialNumber")).get());
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    // The SDK gets this as the event context, so the callback has to be unregistered before the
    // object goes away.
    logIfError("PEMBREL_RegisterEventCallback", PEMBREL_RegisterEventCallback(pembrelEventCallback, this));
    m_callbackRegistered = true;
    setModes(modesForSensorPosition());
    KvDeviceSetMode(device, copyString(modeForSensorPosition(option("SensorPosition"))).get());
    publish("SensorPosition", "SensorPosition");
    publish("MeasurementMode", "MeasurementMode");
    publish("ChipID", "ChipId");
    publish("Firmware", "VersionString");
    publish("Supplier", "Supplier");
    return kConnectOK;
}

bool Pembrel::disconnect()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "bool Pembrel::disconnect()");
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    // An attribute newly published in connect must be added to kAttributes, or it is not cleared
    // here.
    for (const char* key : kAttributes)
        KvDeviceSetAttributeForKey(device, str(key), nullptr);
    KvDeviceSetModes(device, KvAdopt(KvArrayCreate()).get());
    PEMBREL_UnregisterEventCallback(pembrelEventCallback);
    m_callbackRegistered = false;
    resetSdk();
    return true;
}

Error Pembrel::calibrate()
{
    KvDeviceRef device = deviceObject();
    // -1 marks a calibration under way; it is announced at once and replaced by 1 or 0 at the end.
    KvDeviceSetCalibrationStatus(device, -1);
    announceStatus();
    const std::string savedMode = option("MeasurementMode");
    const std::vector<std::string> savedModes = modes();
    // The loop goes through the modes of all positions, so the list is widened while it runs;
    // otherwise setSdkMeasurementMode would refuse those that do not belong to the present
    // position.
    setModes(availableModes());
    Error result = kErrorNone;
    for (const std::string& mode : availableModes()) {
        result = setSdkMeasurementMode(mode);
        if (result != kErrorNone)
            break;
        const int code = PEMBREL_Calibrate();
        logIfError("PEMBREL_Calibrate", code);
        if (code != 0) {
            result = sdkError2Error(code);
            break;
        }
    }
    // List before mode again, as the saved mode is checked against the restored list. This is done
    // after a failure too, and its outcome does not alter the result.
    setModes(savedModes);
    setSdkMeasurementMode(savedMode);
    KvDeviceSetCalibrationStatus(device, result == kErrorNone ? 1 : 0);
    KvDeviceSetSoftwareMeasureAvailable(device, result == kErrorNone && savedMode != kScanning);
    announceStatus();
    return result;
}

Error Pembrel::measure(KvMeasurementSetRef set)
{
    const int code = PEMBREL_TriggerMeasurement();
    logIfError("PEMBREL_TriggerMeasurement", code);
    if (code != 0)
        return sdkError2Error(code);
    const KvHolder<KvStringRef> kind = copyString(measurementModeName(mode()));
    const int samples = PEMBREL_GetSampleCount();
    // A trigger that produced nothing is no measurement: answer "no data" rather than an empty
    // success.
    if (samples < 1)
        return 10;
    // Reflectance is read under the instrument's own lamp (with its ultraviolet share): condition
    // M0. The spectrum says so, as the program files reflectance by measurement condition (the Lab
    // beside it is the instrument's own conversion, not a condition of its own).
    const bool reflective = std::string(measurementModeName(mode())) == "Reflective";
    for (int i = 0; i < samples; ++i) {
        float spectrum[kBands] = {};
        int sdk = PEMBREL_GetSpectrum(spectrum, i);
        logIfError("PEMBREL_GetSpectrum", sdk);
        if (sdk != 0)
            return sdkError2Error(sdk);
        const auto measurement = KvAdopt(KvMeasurementCreate(kind.get()));
        const auto spectral = KvAdopt(KvMeasurementColorCreate(str("Spectral")));
        KvMeasurementColorSetAttribute(spectral.get(), str("Range"), str("380,730"));
        if (reflective)
            KvMeasurementColorSetAttribute(spectral.get(), str("Illumination"), str("M0"));
        setValues(spectral.get(), spectrum, kBands);
        KvMeasurementAddColor(measurement.get(), spectral.get());
        float lab[3] = {};
        sdk = PEMBREL_GetTriStimulus(lab, i);
        logIfError("PEMBREL_GetTriStimulus", sdk);
        if (sdk != 0)
            return sdkError2Error(sdk);
        const auto colour = KvAdopt(KvMeasurementColorCreate(str("Lab")));
        setValues(colour.get(), lab, 3);
        KvMeasurementColorSetAttribute(colour.get(), str("Ill"), str("D50"));
        KvMeasurementColorSetAttribute(colour.get(), str("Obs"), str("2"));
        KvMeasurementAddColor(measurement.get(), colour.get());
        // A sample joins the set only when both its readings succeeded. If sample 2 fails, samples
        // 0 and 1 stay in the set though an error is returned.
        KvMeasurementSetAddMeasurement(set, measurement.get());
    }
    return kErrorNone;
}

Error Pembrel::setMode(const std::string& newMode)
{
    const Error result = setSdkMeasurementMode(newMode);
    // Published after a failure too, so the attribute shows the mode the SDK reports rather than
    // the one asked for.
    publish("MeasurementMode", "MeasurementMode");
    if (result != kErrorNone)
        return result;
    KvDeviceSetMode(deviceObject(), copyString(newMode).get());
    updateSoftwareMeasurement(newMode);
    return kErrorNone;
}

bool Pembrel::processCommand(KvDeviceCommandRef, KvDeviceCommandResponseRef)
{
    return false;
}

// --- instrument events ---

void Pembrel::pembrelEventCallback(int32_t event, int32_t, void* context)
{
    auto* self = static_cast<Pembrel*>(context);
    if (!self)
        return;
    // The handlers make further SDK calls and change the device object, so they are posted to the
    // run loop instead of being run inside the SDK's callback. Other events are ignored.
    if (event == PEMBREL_EVENT_BUTTON)
        RunLoopCall::post(self, [self] { self->buttonPressed(); });
    else if (event == PEMBREL_EVENT_DIAL)
        RunLoopCall::post(self, [self] { self->sensorPositionChanged(); });
}

void Pembrel::buttonPressed()
{
    // An event that was on its way when the instrument went away finds nothing to do.
    if (!m_callbackRegistered)
        return;
    // With the instrument on its white tile, the same button asks for a calibration.
    if (PEMBREL_GetInstrumentState() == PEMBREL_STATE_ON_WHITE_TILE)
        hardwareInitiatedCalibrateCommand();
    else
        hardwareInitiatedMeasurementCommand();
}

void Pembrel::sensorPositionChanged()
{
    if (!m_callbackRegistered)
        return;
    // Switches the SDK first, so that the MeasurementMode published below is read after the
    // change. At an unknown position newMode is empty: the SDK keeps its mode while the device
    // object's list and mode become empty.
    const std::string newMode = modeForSensorPosition(option("SensorPosition"));
    publish("SensorPosition", "SensorPosition");
    setModes(modesForSensorPosition());
    KvDeviceSetMode(deviceObject(), copyString(newMode).get());
    publish("MeasurementMode", "MeasurementMode");
    updateSoftwareMeasurement(newMode);
}
