#include "Glimra3.h"

#include "PluginValues.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;
using pluginvalues::text;

constexpr size_t kPathBufferSize = 4096;
constexpr size_t kSerialBufferSize = 255;
constexpr size_t kMaxCalibrationFileName = 255;

KvHolder<KvStringRef> owned(const std::string& value)
{
    return KvAdopt(KvStringCreateWithCString(value.c_str()));
}

std::string format(const char* spec, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, spec, value);
    return buffer;
}

// A command argument as a library object (a number or a text), null when absent.
KvTypeRef objectArgument(KvDeviceCommandRef command, const char* key)
{
    KvDictionaryRef arguments = KvDeviceCommandGetArguments(command);
    return arguments ? KvDictionaryGetObjectForCKey(arguments, key) : nullptr;
}

bool isNumber(KvTypeRef value)
{
    return value && KvGetTypeID(value) == KvNumberGetTypeID();
}

bool isText(KvTypeRef value)
{
    return value && KvGetTypeID(value) == KvStringGetTypeID();
}

KvNumberRef asNumber(KvTypeRef value)
{
    return static_cast<KvNumberRef>(const_cast<void*>(value));
}

KvStringRef asText(KvTypeRef value)
{
    return static_cast<KvStringRef>(const_cast<void*>(value));
}

// A whole number written as text (blanks around it allowed); none for anything else.
std::optional<long long> integerText(const std::string& value)
{
    const char* begin = value.c_str();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE)
        return std::nullopt;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return std::nullopt;
    return n;
}

// An integer argument in [min, max]: a number (a fractional one is refused) or its text; none when
// absent, of another type or out of range, so that no value is cut to fit silently.
std::optional<long long> integerInRange(KvTypeRef object, const std::string& textValue, long long min, long long max)
{
    std::optional<long long> n;
    if (isNumber(object)) {
        const double d = KvNumberGetDouble(asNumber(object));
        if (std::isfinite(d) && d == std::floor(d) && d >= double(min) && d <= double(max))
            n = static_cast<long long>(d);
        return n;
    }
    n = integerText(textValue);
    if (n && (*n < min || *n > max))
        return std::nullopt;
    return n;
}

double doubleArgument(KvTypeRef object, const std::string& textValue)
{
    if (isNumber(object))
        return KvNumberGetDouble(asNumber(object));
    return std::atof(textValue.c_str());
}

const char* const kModeNames[] = {"CRT", "LCD", "LCDsim", "LCDseq", "CRTFixed", "CRTAutoDark", "LCDsimFixed", "Burst", "AIO"};

const char* const kTechnologyNames[] = {
    "CMF",           "CUSTOM",        "CRT",           "CCFL_IPS",    "CCFL_VPA",    "CCFL_TFT",
    "CCFL_WG_IPS",   "CCFL_WG_VPA",   "CCFL_WG_TFT",   "LED_WHITE_IPS", "LED_WHITE_VPA", "LED_WHITE_TFT",
    "LED_RGB_IPS",   "LED_RGB_VPA",   "LED_RGB_TFT",   "LED_OLED",    "LED_AMOLED",  "PLASMA",
};

const char* const kSourceNames[] = {"CS_FACTORY", "CS_GENERIC_CMF", "CS_CUSTOM_CMF", "CS_GENERIC_DISPLAY", "CS_USER_SUPPLIED"};

} // namespace

glimra3::glimra3(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
    : DevicePlugin(devicePath, pluginPath, sid)
    , m_pluginFile(text(pluginPath))
{
    setAutoCalibrateOnButtonPress(false);
    if (devicePath && pluginPath) {
        registerCommand("GetCalibrations");
        registerCommand("AddCalibration");
        registerCommand("AddCalibrationFromFile");
    }
}

KvArrayRef glimra3::copyInfo()
{
    auto entries = KvAdopt(KvArrayCreate());
    for (const auto& [product, display] : {std::pair<int, const char*>{kRetailProductId, "Glimra 3"},
                                           std::pair<int, const char*>{kConsumerProductId, "Pembrel Display"}}) {
        KvDictionaryRef entry = appendUsbInfoEntry(entries.get(), kUsbVendorId, product, "glimra3", display);
        // One SDK for every instrument of the family: their children connect one at a time.
        KvDictionarySetObjectForCKey(entry, DevicePlugin::kSharedFamilyLockName, str("glimra3"));
    }
    return entries.release();
}

// --- names and codes ---

int32_t glimra3::measurementModeFromName(const std::string& name)
{
    for (int32_t code = 0; code < int32_t(std::size(kModeNames)); ++code) {
        if (name == kModeNames[code])
            return code;
    }
    return -1;
}

const char* glimra3::measurementModeName(int32_t code)
{
    return code >= 0 && code < int32_t(std::size(kModeNames)) ? kModeNames[code] : "Unknown";
}

int32_t glimra3::ledConfigFromName(const std::string& name)
{
    if (name == "FLASH")
        return 1;
    if (name == "PULSE")
        return 3;
    return 0;
}

const char* glimra3::ledConfigName(int32_t code)
{
    return code == 1 ? "FLASH" : code == 3 ? "PULSE" : "OFF";
}

const char* glimra3::displayTechnologyName(int code)
{
    return code >= 0 && code < int(std::size(kTechnologyNames)) ? kTechnologyNames[code] : "Unknown";
}

const char* glimra3::calibrationSourceName(int code)
{
    return code >= 0 && code < int(std::size(kSourceNames)) ? kSourceNames[code] : "Invalid";
}

std::string glimra3::supportPathFor(const std::string& pluginFile)
{
    const size_t slash = pluginFile.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return pluginFile.substr(0, slash) + "/Calibrations/";
}

std::optional<std::string> glimra3::calibrationFileIn(const std::string& folder, const std::string& name)
{
    if (folder.empty() || name.empty() || name.size() > kMaxCalibrationFileName || name == "." || name == "..")
        return std::nullopt;
    for (const unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return std::nullopt;
    }
    return folder + name;
}

// --- SDK results ---

Error glimra3::sdkError2Error(int status)
{
    switch (status) {
    case 0:
    case -508:
        return 0;
    case -102:
        return 2;
    case -505:
    case -509:
        return 3;
    case -517:
        return 9;
    case 128:
    case -504:
        return 15;
    case -101:
    case -510:
    case -519:
        return 29;
    case 129:
    case -512:
        return 54;
    case -513:
        return 55;
    case -520:
        return 56;
    case 80:
    case 81:
    case 96:
        return 59;
    default:
        break;
    }
    if (status >= -606 && status <= -600)
        return 57;
    if (status >= -714 && status <= -700)
        return 58;
    return kErrorUnknownDeviceError;
}

void glimra3::respond(KvDeviceCommandResponseRef response, int sdkStatus)
{
    KvDeviceCommandResponseSetCode(response, sdkError2Error(sdkStatus));
}

// --- attributes ---

void glimra3::setAttribute(const char* key, KvTypeRef value)
{
    KvDeviceSetAttributeForKey(deviceObject(), str(key), value);
}

void glimra3::setText(const char* key, const std::string& value)
{
    setAttribute(key, owned(value).get());
}

std::string glimra3::attributeText(const char* key)
{
    return text(KvDeviceGetAttribute(deviceObject(), str(key)));
}

void glimra3::clearAttributes()
{
    KvDictionaryRef attributes = KvDeviceGetAttributes(deviceObject());
    if (!attributes)
        return;
    const auto keys = KvAdopt(KvDictionaryCopyAllKeys(attributes));
    for (size_t i = 0; keys && i < KvArrayGetCount(keys.get()); ++i)
        KvDeviceSetAttributeForKey(deviceObject(), asText(KvArrayGetValueAtIndex(keys.get(), i)), nullptr);
}

void glimra3::displayName(std::string& out)
{
    glimra3DeviceInfo info;
    std::memset(&info, 0, sizeof info);
    const int status = glimra3GetDeviceInfo(m_handle, &info);
    logIfError("glimra3GetDeviceInfo", status);
    if (status != 0) {
        out = "Unknown Device";
        return;
    }
    info.productName[sizeof info.productName - 1] = '\0';
    if (info.productType == 1)
        out = "Glimra 3";
    else if (info.productType == 2)
        out = "Pembrel Display";
    else
        out = info.productName[0] ? info.productName : "Unknown Device";
}

bool glimra3::updateLEDInfo()
{
    int32_t config = 0;
    double offTime = 0.0, onTime = 0.0;
    uint8_t repetition = 0;
    const int status = glimra3GetLEDControlSettings(m_handle, &config, &offTime, &onTime, &repetition);
    logIfError("glimra3GetLEDControlSettings", status);
    if (status != 0)
        return false;
    KvLogInfo("updateLEDInfo\n");
    setText("LEDConfig", ledConfigName(config));
    KvLogInfo("    LEDConfig: %s\n", attributeText("LEDConfig").c_str());
    setText("LEDOffTime", format("%f", offTime));
    KvLogInfo("    LEDOffTime: %s\n", attributeText("LEDOffTime").c_str());
    setText("LEDOnTime", format("%f", onTime));
    KvLogInfo("    LEDOnTime: %s\n", attributeText("LEDOnTime").c_str());
    setText("LEDRepetition", std::to_string(int(repetition)));
    KvLogInfo("    LEDRepetition: %s\n", attributeText("LEDRepetition").c_str());
    return true;
}

bool glimra3::updateDiffuserPosition(bool force)
{
    uint8_t position = 0;
    const int status = glimra3ReadDiffuserPosition(m_handle, &position);
    logIfError("glimra3ReadDiffuserPosition", status);
    // A failed read tells nothing about the diffuser: the stored position stands, so that a
    // passing read error does not flip the device to emission.
    if (status != 0)
        position = m_diffuserPosition;
    if (force || position != m_diffuserPosition) {
        m_diffuserPosition = position;
        const bool over = position != 0;
        setText("DiffuserPosition", over ? "on" : "off");
        const char* mode = over ? "SingleAmbientLight" : "SingleEmission";
        const auto modes = KvAdopt(KvArrayCreate());
        KvArrayAppendValue(modes.get(), str(mode));
        KvDeviceSetModes(deviceObject(), modes.get());
        KvDeviceSetMode(deviceObject(), str(mode));
        return true;
    }
    setText("DiffuserPosition", m_diffuserPosition != 0 ? "on" : "off");
    return false;
}

void glimra3::updateAttributes()
{
    KvLogInfo("updateAttributes\n");
    clearAttributes();

    int32_t mode = 0;
    const int modeStatus = glimra3GetMeasurementMode(m_handle, &mode);
    logIfError("glimra3GetMeasurementMode", modeStatus);
    setText("MeasurementMode", modeStatus == 0 ? measurementModeName(mode) : "CRT");
    KvLogInfo("    glimra3GetMeasurementMode MeasurementMode: %s\n", attributeText("MeasurementMode").c_str());

    updateLEDInfo();

    glimra3CalibrationEntry* entry = nullptr;
    const int calibrationStatus = glimra3GetCalibration(m_handle, &entry);
    logIfError("glimra3GetCalibration", calibrationStatus);
    if (calibrationStatus == 0 && entry) {
        const std::string key(entry->key, strnlen(entry->key, sizeof entry->key));
        if (!key.empty()) {
            setText("Calibration_InternalKey", key);
            KvLogInfo("    glimra3GetCalibration Calibration_InternalKey: %s\n", attributeText("Calibration_InternalKey").c_str());
        }
    }

    glimra3DeviceInfo info;
    std::memset(&info, 0, sizeof info);
    const int infoStatus = glimra3GetDeviceInfo(m_handle, &info);
    logIfError("glimra3GetDeviceInfo", infoStatus);
    if (infoStatus == 0) {
        const std::string name(info.productName, strnlen(info.productName, sizeof info.productName));
        const std::string version(info.firmwareVersion, strnlen(info.firmwareVersion, sizeof info.firmwareVersion));
        const std::string date(info.firmwareDate, strnlen(info.firmwareDate, sizeof info.firmwareDate));
        setText("ProductName", info.productType == 1 ? "Glimra3 " : info.productType == 2 ? "Pembrel Display " : name);
        KvLogInfo("    glimra3GetDeviceInfo ProductName: %s\n", attributeText("ProductName").c_str());
        setText("ProductType", std::to_string(int(info.productType)));
        KvLogInfo("    glimra3GetDeviceInfo ProductType: %s\n", attributeText("ProductType").c_str());
        setText("Firmware", version);
        KvLogInfo("    glimra3GetDeviceInfo Firmware: %s\n", attributeText("Firmware").c_str());
        setText("ProductFirmwareVersion", version);
        KvLogInfo("    glimra3GetDeviceInfo ProductFirmwareVersion: %s\n", attributeText("ProductFirmwareVersion").c_str());
        setText("ProductFirmwareDate", date);
        KvLogInfo("    glimra3GetDeviceInfo ProductFirmwareDate: %s\n", attributeText("ProductFirmwareDate").c_str());
    } else {
        for (const char* key : {"ProductName", "ProductType", "ProductFirmwareVersion", "ProductFirmwareDate"})
            setText(key, "");
    }

    char serial[kSerialBufferSize] = {};
    const int serialStatus = glimra3GetSerialNumber(m_handle, serial);
    logIfError("glimra3GetSerialNumber", serialStatus);
    if (serialStatus == 0) {
        serial[sizeof serial - 1] = '\0';
        KvDeviceSetSerialNumber(deviceObject(), owned(serial).get());
    }

    updateDiffuserPosition(false);

    // The instrument's two times, each -1 when the SDK cannot tell it.
    const struct {
        const char* call;
        glimra3Status (*read)(glimra3Handle, double*);
        KvStringRef attribute;
        const char* logName;
    } times[] = {
        {"glimra3GetIntegrationTime", glimra3GetIntegrationTime, kKvDeviceAttributeIntegrationTime, "IntegrationTime"},
        {"glimra3GetTargetLCDTime", glimra3GetTargetLCDTime, kKvDeviceAttributeTargetLCDTime, "TargetLDCTime"},
    };
    for (const auto& t : times) {
        double seconds = 0.0;
        const int status = t.read(m_handle, &seconds);
        logIfError(t.call, status);
        const double value = status == 0 ? seconds : -1.0;
        setAttribute(KvStringGetCString(t.attribute), KvAdopt(KvNumberCreateWithDouble(value)).get());
        KvLogInfo("    %s %s: %f\n", t.call, t.logName, value);
    }

    const int aio = glimra3SupportsAIOMode(m_handle);
    logIfError("glimra3SupportsAIOMode", aio);
    setAttribute(KvStringGetCString(kKvDeviceGlimra3AIOModeSupported), KvAdopt(KvNumberCreateWithBoolean(aio == 0)).get());

    uint16_t frequency = 0;
    const int frequencyStatus = glimra3GetBacklightFreq(m_handle, &frequency);
    logIfError("glimra3GetBacklightFreq", frequencyStatus);
    if (frequencyStatus == 0)
        setAttribute(KvStringGetCString(kKvDeviceGlimra3BacklightFrequency), KvAdopt(KvNumberCreateWithInteger(frequency)).get());

    uint8_t sync = 0;
    const int syncStatus = glimra3GetBacklightFreqSync(m_handle, &sync);
    logIfError("glimra3GetBacklightFreqSync", syncStatus);
    if (syncStatus == 0)
        setAttribute(KvStringGetCString(kKvDeviceGlimra3BacklightFrequencySync), KvAdopt(KvNumberCreateWithBoolean(sync == 1)).get());

    announceStatusNoRunLoop();
}

void glimra3::updateSupportPath()
{
    KvLogInfo("updateSupportPath\n");
    m_supportPath = supportPathFor(m_pluginFile);
    KvLogInfo("glimra3SetSupportFilePath '%s'\n", m_supportPath.c_str());
    logIfError("glimra3SetSupportFilePath", glimra3SetSupportFilePath(m_handle, m_supportPath.c_str()));
}

// --- connect and disconnect ---

DevicePluginConnectResult glimra3::connect()
{
    logIfError("glimra3Destroy", glimra3Destroy());
    const int initialised = glimra3Initialize();
    logIfError("glimra3Initialize", initialised);
    if (initialised != 0)
        return 2;
    const int32_t count = glimra3GetNumberOfDevices();
    if (count <= 0)
        return 1;
    const std::string path = devicePath();
    m_handle = 0;
    for (int32_t index = 0; index < count; ++index) {
        glimra3Handle handle = 0;
        const int found = glimra3GetDeviceHandle(index, &handle);
        logIfError("glimra3GetDeviceHandle", found);
        if (found != 0)
            continue;
        std::vector<char> buffer(kPathBufferSize, '\0');
        const int pathStatus = glimra3FuncGetDevicePath(handle, buffer.data(), int32_t(buffer.size()));
        logIfError("glimra3FuncGetDevicePath", pathStatus);
        buffer.back() = '\0';
        if (pathStatus == 0 && strncasecmp(buffer.data(), path.c_str(), kPathBufferSize) == 0) {
            KvLogInfo("Found device at index %d with path: %s\n", index, buffer.data());
            m_handle = handle;
            break;
        }
    }
    if (!m_handle) {
        KvLogInfo("NO DEVICES FOUND\n");
        return 1;
    }
    const int quick = glimra3DeviceQuickOpen(m_handle);
    logIfError("glimra3DeviceQuickOpen", quick);
    if (quick != 0) {
        m_handle = 0;
        return 1;
    }
    const int opened = glimra3DeviceOpen(m_handle);
    logIfError("glimra3DeviceOpen", opened);
    if (opened == 0)
        updateSupportPath();

    char serial[kSerialBufferSize] = {};
    logIfError("glimra3GetSerialNumber", glimra3GetSerialNumber(m_handle, serial));
    serial[sizeof serial - 1] = '\0';
    KvDeviceSetSerialNumber(deviceObject(), owned(serial).get());
    logIfError("glimra3SetLEDControl", glimra3SetLEDControl(m_handle, 3, 7.5, 1.4, 128));
    KvDeviceSetCalibrationStatus(deviceObject(), 1);
    KvDeviceSetSoftwareMeasureAvailable(deviceObject(), 1);
    updateAttributes();
    updateDiffuserPosition(true);
    announceStatusNoRunLoop();
    return kConnectOK;
}

bool glimra3::disconnect()
{
    stopPolling();
    logIfError("glimra3DeviceClose", glimra3DeviceClose(m_handle));
    m_handle = 0;
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    KvDeviceSetModes(device, KvAdopt(KvArrayCreate()).get());
    clearAttributes();
    logIfError("glimra3Destroy", glimra3Destroy());
    return true;
}

void glimra3::poll()
{
    if (updateDiffuserPosition(false))
        announceStatusNoRunLoop();
}

// --- measuring ---

namespace {

KvHolder<KvMeasurementColorRef> colour(const char* space, const std::vector<double>& values)
{
    auto c = KvAdopt(KvMeasurementColorCreate(str(space)));
    KvMeasurementColorSetDoubleValues(c.get(), values.data(), values.size());
    KvMeasurementColorSetAttribute(c.get(), str("LuminanceUnits"), str("Foot Lamberts"));
    return c;
}

} // namespace

Error glimra3::measure(KvMeasurementSetRef set)
{
    const bool wasPolling = isPolling();
    stopPolling();
    const std::string mode = text(KvDeviceGetMode(deviceObject()));
    const auto measurement = KvAdopt(KvMeasurementCreate(owned(mode).get()));
    Error result = 7;
    if (mode == "SingleAmbientLight") {
        double values[4] = {};
        const int status = glimra3MeasureAmbient(m_handle, values);
        logIfError("glimra3MeasureAmbient", status);
        result = sdkError2Error(status);
        if (status == 0) {
            KvLogInfo("glimra3MeasureAmbient: { Y:%f, x: %f, y: %f, z: %f }\n", values[0], values[1], values[2], values[3]);
            KvMeasurementAddColor(measurement.get(), colour("yxY", {values[2], values[1], values[0]}).get());
            KvMeasurementAddColor(measurement.get(), colour("LUX", {values[0]}).get());
            KvMeasurementSetAddMeasurement(set, measurement.get());
        }
    } else if (mode == "SingleEmission") {
        double xyz[3] = {};
        const int status = glimra3MeasureXYZ(m_handle, xyz);
        logIfError("glimra3MeasureXYZ", status);
        result = sdkError2Error(status);
        if (status == 0) {
            KvLogInfo("glimra3MeasureXYZ: { X:%f, Y: %f, Z: %f }\n", xyz[0], xyz[1], xyz[2]);
            KvMeasurementAddColor(measurement.get(), colour("XYZ", {xyz[0], xyz[1], xyz[2]}).get());
            KvMeasurementSetAddMeasurement(set, measurement.get());
        }
    }
    if (wasPolling)
        beginPolling();
    return result;
}

// --- commands ---

bool glimra3::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    if (name == "MeasureBacklightFrequency") {
        measureBacklightFrequency(response);
        return true;
    }
    if (name == "SetLed") {
        setLed(command, response);
        return true;
    }
    if (name == "SetAttribute") {
        const std::string key = argument(command, "key");
        if (key == "LuminanceUnits")
            return false;
        processSetAttribute(command, response, key);
        updateAttributes();
        announceStatusNoRunLoop();
        return true;
    }
    if (name == "GetCalibrations") {
        getCalibrations(response);
        return true;
    }
    if (name == "AddCalibration") {
        KvDataRef data = KvDeviceCommandGetData(command);
        if (!data || KvDataGetLength(data) == 0) {
            // Nothing to add: the SDK is not handed an empty block.
            KvDeviceCommandResponseSetCode(response, 9);
        } else {
            const int status = glimra3SetCalibrationFromBuffer(m_handle, static_cast<const uint8_t*>(KvDataGetBytes(data)),
                                                               KvDataGetLength(data));
            logIfError("glimra3SetCalibrationFromBuffer", status);
            respond(response, status);
        }
        updateAttributes();
        return true;
    }
    if (name == "AddCalibrationFromFile") {
        // The client names a file of the plug-in's calibration folder, never a path of its choosing.
        const auto file = calibrationFileIn(m_supportPath, argument(command, "filename"));
        if (!file) {
            KvDeviceCommandResponseSetCode(response, 9);
        } else {
            const int status = glimra3SetCalibrationFromFile(m_handle, file->c_str());
            logIfError("glimra3SetCalibrationFromFile", status);
            respond(response, status);
        }
        updateAttributes();
        return true;
    }
    return false;
}

void glimra3::measureBacklightFrequency(KvDeviceCommandResponseRef response)
{
    const bool wasPolling = isPolling();
    stopPolling();
    uint16_t frequency = 0;
    const int status = glimra3MeasureBacklightFrequency(m_handle, &frequency);
    logIfError("glimra3MeasureBacklightFrequency", status);
    respond(response, status);
    const auto number = KvAdopt(KvNumberCreateWithInteger(frequency));
    KvDeviceCommandResponseSetData(response, KvAdopt(KvCoderCopyEncodedDataWithRootObject(number.get())).get());
    if (wasPolling)
        beginPolling();
}

void glimra3::setLed(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    double offTime = 0.0, onTime = 0.0;
    long long repetition = 0;
    bool valid = true;
    for (auto [key, target] : {std::pair<const char*, double*>{"LEDOffTime", &offTime}, {"LEDOnTime", &onTime}}) {
        KvTypeRef value = objectArgument(command, key);
        if (isNumber(value))
            *target = KvNumberGetDouble(asNumber(value));
        else if (isText(value))
            *target = KvStringGetDoubleValue(asText(value));
    }
    KvTypeRef count = objectArgument(command, "LEDRepetition");
    if (count) {
        // A count the instrument cannot hold is refused rather than cut to 8 bits.
        const auto n = integerInRange(count, isText(count) ? text(asText(count)) : std::string(), 0, 255);
        valid = n.has_value();
        repetition = n.value_or(0);
    }
    if (!valid) {
        KvDeviceCommandResponseSetCode(response, 9);
    } else {
        const int32_t config = ledConfigFromName(argument(command, "LEDConfig"));
        const int status = glimra3SetLEDControl(m_handle, config, offTime, onTime, uint8_t(repetition));
        logIfError("glimra3SetLEDControl", status);
        respond(response, status);
    }
    updateAttributes();
    announceStatusNoRunLoop();
}

void glimra3::processSetAttribute(KvDeviceCommandRef command, KvDeviceCommandResponseRef response, const std::string& key)
{
    const std::string value = argument(command, "value");
    KvTypeRef object = objectArgument(command, "value");
    const KvTypeRef numberObject = isNumber(object) ? object : nullptr;
    int status = 0;
    if (key == "BacklightFrequency") {
        const auto f = integerInRange(numberObject, value, 0, 65535);
        if (!f) {
            KvDeviceCommandResponseSetCode(response, 9);
            return;
        }
        status = glimra3SetBacklightFreq(m_handle, uint16_t(*f));
        logIfError("glimra3SetBacklightFreq", status);
    } else if (key == "BacklightFrequencySync") {
        const bool on = numberObject ? KvNumberGetBoolean(asNumber(numberObject)) != 0 : std::atoi(value.c_str()) != 0;
        status = glimra3SetBacklightFreqSync(m_handle, on ? 1 : 0);
        logIfError("glimra3SetBacklightFreqSync", status);
    } else if (key == "IntegrationTime") {
        status = glimra3SetIntegrationTime(m_handle, doubleArgument(numberObject, value));
        logIfError("glimra3SetIntegrationTime", status);
    } else if (key == "TargetLDCTime") {
        status = glimra3SetTargetLCDTime(m_handle, doubleArgument(numberObject, value));
        logIfError("glimra3SetTargetLCDTime", status);
    } else if (key == "LEDConfig" || key == "LEDOffTime" || key == "LEDOnTime" || key == "LEDRepetition") {
        int32_t config = 0;
        double offTime = 0.0, onTime = 0.0;
        uint8_t repetition = 0;
        status = glimra3GetLEDControlSettings(m_handle, &config, &offTime, &onTime, &repetition);
        logIfError("glimra3GetLEDControlSettings", status);
        if (status == 0) {
            if (key == "LEDConfig") {
                config = ledConfigFromName(value);
            } else if (key == "LEDOffTime") {
                offTime = std::atof(value.c_str());
            } else if (key == "LEDOnTime") {
                onTime = std::atof(value.c_str());
            } else {
                const auto n = integerInRange(nullptr, value, 0, 255);
                if (!n) {
                    KvDeviceCommandResponseSetCode(response, 9);
                    return;
                }
                repetition = uint8_t(*n);
            }
            status = glimra3SetLEDControl(m_handle, config, offTime, onTime, repetition);
            logIfError("glimra3SetLEDControl", status);
        }
    } else if (key == "MeasurementMode") {
        const int32_t mode = measurementModeFromName(value);
        if (mode < 0) {
            // An unknown name selects nothing (it would otherwise fall back to "CRT").
            KvDeviceCommandResponseSetCode(response, 9);
            return;
        }
        status = glimra3SetMeasurementMode(m_handle, mode);
        logIfError("glimra3SetMeasurementMode", status);
    } else if (key == "Calibration_InternalKey") {
        status = setCalibrationByKey(value);
    } else {
        KvDeviceCommandResponseSetCode(response, 9);
        return;
    }
    respond(response, status);
}

void glimra3::getCalibrations(KvDeviceCommandResponseRef response)
{
    int32_t count = 0;
    glimra3CalibrationEntry** entries = nullptr;
    const int status = glimra3GetCalibrationList(m_handle, &count, &entries);
    logIfError("glimra3GetCalibrationList", status);
    respond(response, status);
    if (status != 0)
        return;
    const auto list = KvAdopt(KvArrayCreate());
    for (int32_t i = 0; i < count && entries; ++i) {
        const glimra3CalibrationEntry* e = entries[i];
        if (!e)
            continue;
        const auto entry = KvAdopt(KvDictionaryCreate());
        auto put = [&](const char* key, const std::string& value) {
            KvDictionarySetObjectForCKey(entry.get(), key, owned(value).get());
        };
        auto field = [](const char* bytes, size_t size) { return std::string(bytes, strnlen(bytes, size)); };
        put("CalibrationSource", calibrationSourceName(e->source));
        put("Cal_time_t", std::to_string(e->calibrationTime));
        put("FileName", field(e->fileName, sizeof e->fileName));
        put("DisplayName", field(e->displayName, sizeof e->displayName));
        put("DisplayMfg", field(e->displayManufacturer, sizeof e->displayManufacturer));
        put("DisplayModel", field(e->displayModel, sizeof e->displayModel));
        put("InternalKey", field(e->key, sizeof e->key));
        put("Type", std::to_string(e->displayTechnology));
        put("TypeString", displayTechnologyName(e->displayTechnology));
        KvArrayAppendValue(list.get(), entry.get());
    }
    KvDeviceCommandResponseSetData(response, KvAdopt(KvCoderCopyEncodedDataWithRootObject(list.get())).get());
}

int glimra3::setCalibrationByKey(const std::string& key)
{
    int32_t count = 0;
    glimra3CalibrationEntry** entries = nullptr;
    const int listed = glimra3GetCalibrationList(m_handle, &count, &entries);
    logIfError("glimra3GetCalibrationList", listed);
    if (listed != 0)
        return listed;
    const glimra3CalibrationEntry* chosen = nullptr;
    for (int32_t i = 0; i < count && entries && !chosen; ++i) {
        if (entries[i] && strncasecmp(entries[i]->key, key.c_str(), sizeof entries[i]->key) == 0
            && key.size() < sizeof entries[i]->key)
            chosen = entries[i];
    }
    if (!chosen)
        return GLIMRA3_ERR_INVALID_PARAMETER;
    const std::string chosenKey(chosen->key, strnlen(chosen->key, sizeof chosen->key));
    KvLogInfo("Setting calibration to '%s'\n", key.c_str());
    const int status = glimra3SetCalibration(m_handle, chosen);
    logIfError("glimra3SetCalibration", status);
    KvLogInfo("glimra3SetCalibration: %s\n", chosenKey.c_str());
    glimra3CalibrationEntry* current = nullptr;
    const int checked = glimra3GetCalibration(m_handle, &current);
    logIfError("glimra3GetCalibration", checked);
    if (checked == 0 && current && strncasecmp(current->key, key.c_str(), sizeof current->key) != 0) {
        KvLogWarning("Calibration validation failed, wanted %s but got back %s\n", key.c_str(),
                     std::string(current->key, strnlen(current->key, sizeof current->key)).c_str());
        return -100;
    }
    return status;
}
