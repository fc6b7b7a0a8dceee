#include "kd400.h"
#include "kd400Values.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

using namespace TorvaneDevice;
using namespace kd400values;

namespace {

constexpr int kBufferSize = 4096;
constexpr const char* kMode = "SingleReflectance";

const char* apertureName(int32_t code)
{
    switch (code) {
    case 0: return "Small";
    case 1: return "Medium";
    case 2: return "Auto";
    default: return "Unknown";
    }
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The argument's text without its leading and trailing blanks; false when the command has no such
// argument or only blanks in it.
bool argumentText(KvDeviceCommandRef command, const char* key, std::string& out)
{
    KvStringRef value = KvDeviceCommandGetArgument(command, str(key));
    out = trimmed(text(value));
    return value && !out.empty();
}

} // namespace

kd400::kd400(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid) : DevicePlugin(devicePath, pluginPath, sid)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "kd400::kd400(KvStringRef, KvStringRef, KvStringRef)");
    setAutoCalibrateOnButtonPress(true);
    registerCommand("Reboot");
    registerCommand("BeginSync");
    registerCommand("EndSync");
    registerCommand("SetSyncImage");
    registerCommandArgument("EnableFandeck", "DeviceFileID");
    for (const char* a : {"Year", "Month", "Day", "Hour", "Minute", "Second"})
        registerCommandArgument("SetClock", a);
    registerCommandArgument("DisableFandeck", "DeviceFileID");
    registerCommandArgument("Download", "filename");
    for (const char* a : {"SKU", "Description", "VersionString", "Edition", "Supplier", "FileID", "FileType"})
        registerCommandArgument("Upload", a);
    registerCommand("GetMeasurements");
    registerCommand("GetFiles");
    registerCommand("DeleteAllMeasurements");
    registerCommandArgument("DeleteMeasurementAtIndex", "index");
    registerCommandArgument("DeleteFile", "FileID");
    registerCommandArgument("DeleteFile", "DeviceFileID");
    registerCommand("GetPreferredFandeck");
    registerCommandArgument("SetPreferredFandeck", "DeviceFileID");
    for (const char* a : kDeltaEKeys)
        registerCommandArgument("SetDeltaE", a);
    registerCommandArgument("GetMeasurementImageAtIndex", "index");
}

kd400::~kd400()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "kd400::~kd400()");
}

KvArrayRef kd400::copyInfo()
{
    auto entries = KvAdopt(KvArrayCreate());
    KvDictionaryRef entry = appendUsbInfoEntry(entries.get(), kVendorID, kProductID, "kd400", "KD400");
    KvDictionarySetObjectForCKey(entry, DevicePlugin::kHandlesDisconnection, KvAdopt(KvNumberCreateWithBoolean(1)).get());
    return entries.release();
}

// --- helpers ---

const char* kd400::eventName(int32_t event)
{
    switch (event) {
    case 0: return "eDeviceButtonPressed";
    case 1: return "eDeviceButtonReleased";
    case 3: return "eDeviceDisconnected";
    case 4: return "eDeviceAttached";
    case 6: return "eMeasurementStarted";
    case 7: return "eMeasurementDataAvailable";
    case 9: return "ePreviewOn";
    case 10: return "ePreviewOff";
    case 11: return "eEnterBootLoader";
    case 12: return "eLeaveBootLoader";
    case 13: return "eApertureChanged";
    case 14: return "eDeviceModeChanged";
    case 15: return "eCalibrationStarted";
    case 16: return "eCalibrationFinished";
    case 17: return "eCalibrationExpired";
    case 18: return "eCalibrationFailed";
    case 19: return "eDeviceNotCalibrated";
    case 20: return "eAmbientLightDetected";
    case 21: return "eWhiteTileNotOpen";
    case 22: return "eMeasurementComplete";
    case 99: return "eUnknownDeviceEvent";
    default: return "<NULL EVENT MESSAGE>";
    }
}

namespace {

struct FileType
{
    int number;
    const char* name;
    const char* deviceFile;   // "" when the plug-in does not write files of the type
    bool uploadable;
};

const FileType kFileTypes[] = {
    {1, "Bootloader", "Bootloader.bin", true},
    {2, "Firmware", "Firmware.bin", true},
    {6, "WelcomeScreen", "Welcome.bmp", true},
    {7, "Fandeck", "", true},
    {8, "DataFile", "", false},
    {9, "Preview", "", false},
    {10, "Sound", "", false},
    {11, "EncryptedData", "", false},
    {12, "MeasurementScreen", "Wallpaper.bmp", true},
    {13, "StartSound", "StartSound.wav", true},
    {14, "EndSound", "EndSound.wav", true},
    {15, "MulticolorSound", "Multicolor.wav", true},
    {16, "OpaqueFile", "Opaque.bin", true},
    {17, "BinaryFandeck", "", false},
    {18, "SyncImage", "", false},
    {19, "DeviceSettings", "DeviceConfig.dat", true},
    {20, "InversionMatrix", "InvMatrix_complete.dat", true},
    {21, "CSVFile", "", true},
};

const FileType* fileType(int number)
{
    for (const FileType& t : kFileTypes)
        if (t.number == number)
            return &t;
    return nullptr;
}

} // namespace

const char* kd400::fileTypeName(int type)
{
    const FileType* t = fileType(type);
    return t ? t->name : "Unknown";
}

int kd400::fileTypeFromName(const std::string& name)
{
    if (name == "Fan deck")
        return 7;
    for (const FileType& t : kFileTypes)
        if (t.uploadable && name == t.name)
            return t.number;
    return -1;
}

std::string kd400::deviceFileName(const FR_FileMetaData& meta)
{
    if (meta.type == 7) {
        const std::string sku = field(meta.sku, sizeof meta.sku);
        return sku.empty() ? "" : sku + ".cxf";
    }
    const FileType* t = fileType(meta.type);
    return t ? t->deviceFile : "";
}

std::string kd400::numericVersionToken(const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string token = text.substr(start, end - start);
        if (std::atof(token.c_str()) != 0.0)
            return token;
        start = end + 1;
    }
    return "";
}

bool kd400::isPlainName(const std::string& name)
{
    if (name.empty() || name.size() > 200 || name[0] == '.' || name[0] == ' ')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr(" _.()+-", c) != nullptr;
    });
}

bool kd400::integerArgument(KvDeviceCommandRef command, const char* key, long& out)
{
    std::string t;
    if (!argumentText(command, key, t))
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(t.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool kd400::numberArgument(KvDeviceCommandRef command, const char* key, double& out)
{
    std::string t;
    if (!argumentText(command, key, t))
        return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// --- SDK results ---

Error kd400::sdkError2Error(int sdkError)
{
    if (sdkError != 0)
        KvLogError("error: %s\n", sdkErrorString());
    return sdkError;
}

const char* kd400::sdkErrorString()
{
    char buffer[kBufferSize] = {};
    FR_GetGlobalInfo("LastErrorText", buffer, sizeof buffer);
    m_lastError = buffer;
    return m_lastError.c_str();
}

int kd400::answer(const char* call, int result)
{
    logIfError(call, result);
    return sdkError2Error(result);
}

// --- device record ---

void kd400::publish(const char* key, const std::string& value)
{
    KvDeviceSetAttributeForKey(deviceObject(), str(key), copyString(value).get());
}

bool kd400::readCalibrated()
{
    uint8_t calibrated = 0;
    const int result = FR_GetCalibrationStatus(m_deviceHandle, &calibrated);
    logIfError("FR_GetCalibrationStatus", result);
    // A status that cannot be read is no calibration.
    return result == 0 && calibrated != 0;
}

void kd400::setCalibration(int status)
{
    KvDeviceRef device = deviceObject();
    KvDeviceSetCalibrationStatus(device, status);
    KvDeviceSetSoftwareMeasureAvailable(device, status == 1 && !m_inSyncMode);
}

void kd400::updateCalibrationInternallyAndPost()
{
    KvLogInfo("updateCalibrationInternallyAndPost\n");
    if (KvDeviceGetCalibrationStatus(deviceObject()) == -1)
        return;
    setCalibration(readCalibrated() ? 1 : 0);
    announceStatus();
}

void kd400::refreshDiskSpaceAttributes()
{
    FR_DiskSpace space{};
    const int result = FR_GetDiskSpace(m_deviceHandle, &space);
    logIfError("FR_GetDiskSpace", result);
    const bool ok = result == 0;
    publish("TotalDiskSpace", ok ? std::to_string(space.total) : "0");
    publish("FreeDiskSpace", ok ? std::to_string(space.free) : "0");
    publish("UsedDiskSpace", ok ? std::to_string(space.used) : "0");
}

void kd400::refreshDeltaEAttributes()
{
    FR_DeltaESettings s{};
    const bool ok = FR_GetDeltaE(m_deviceHandle, &s) == 0;
    const float values[] = {s.matchPerformanceTolerance, s.priorityFandeckOffset, s.weightL, s.weightC, s.weightH};
    for (int i = 0; i < 5; ++i)
        publish(kDeltaEKeys[i], ok ? formatted("%f", double(values[i])) : "");
}

// --- lifecycle ---

DevicePluginConnectResult kd400::connect()
{
    KvLogInfo("FerrantDeviceService::connect\n");
    const int32_t count = FR_GetDeviceCount();
    if (count <= 0) {
        KvLogError("FerrantDeviceService::connect - no device: %s\n", sdkErrorString());
        return 1;
    }
    m_deviceHandle = nullptr;
    const std::string path = devicePath();
    for (int32_t index = 0; index < count; ++index) {
        FR_Handle handle = nullptr;
        const int opened = FR_OpenDevice(index, &handle);
        if (opened != 0) {
            logIfError("FR_OpenDevice", opened);
            continue;
        }
        char identifier[kBufferSize] = {};
        const int result = FR_GetInfo(handle, "MosselDeviceIdentifier", identifier, sizeof identifier);
        const std::size_t length = strnlen(identifier, sizeof identifier);
        if (result != 0 || length == 0) {
            FR_CloseDevice(handle);
            continue;
        }
        KvLogInfo("SDK Path: %s\n", identifier);
        KvLogInfo("Mossel Path: %s\n", path.c_str());
        if (path.size() >= length && strncasecmp(path.c_str(), identifier, length) == 0) {
            m_deviceHandle = handle;
            break;
        }
        FR_CloseDevice(handle);
    }
    if (!m_deviceHandle)
        return 1;

    int32_t mode = 0;
    logIfError("FR_GetDeviceMode", FR_GetDeviceMode(m_deviceHandle, &mode));
    m_inSyncMode = mode == FR_MODE_SYNC;
    logIfError("FR_EnableDeviceInterrupt", FR_EnableDeviceInterrupt(m_deviceHandle, 1));
    FR_SetMessageCallback(onDeviceMessage, this);

    KvDeviceRef device = deviceObject();
    char buffer[kBufferSize] = {};
    logIfError("FR_GetInfo", FR_GetInfo(m_deviceHandle, "SerialNumber", buffer, sizeof buffer));
    KvDeviceSetSerialNumber(device, copyString(field(buffer, sizeof buffer)).get());
    setCalibration(readCalibrated() ? 1 : 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    const auto modes = KvAdopt(KvArrayCreate());
    KvArrayAppendValue(modes.get(), str(kMode));
    KvDeviceSetModes(device, modes.get());
    KvDeviceSetMode(device, str(kMode));

    std::string versions[3];
    const char* keys[] = {"FirmwareVersion", "BootloaderVersion", "ChipId"};
    for (int i = 0; i < 3; ++i) {
        std::memset(buffer, 0, sizeof buffer);
        logIfError("FR_GetInfo", FR_GetInfo(m_deviceHandle, keys[i], buffer, sizeof buffer));
        versions[i] = mode == 8 ? "" : field(buffer, sizeof buffer);
    }
    publish("FirmwareVersion", versions[0]);
    publish("Firmware", versions[0]);
    publish("BootloaderVersion", versions[1]);
    publish("Bootloader", versions[1]);
    publish("ChipId", versions[2]);
    publish("ModelName", "KD400");
    publish("IsInSync", m_inSyncMode ? "true" : "false");
    refreshDiskSpaceAttributes();
    refreshDeltaEAttributes();
    setCalibration(KvDeviceGetCalibrationStatus(device));
    setShouldHoldDeviceHandle(false);
    return kConnectOK;
}

bool kd400::disconnect()
{
    KvLogInfo("FerrantDeviceService::disconnect\n");
    m_pendingMeasureCommand.reset();
    int32_t mode = 0;
    const int result = FR_GetDeviceMode(m_deviceHandle, &mode);
    KvLogDebug("FR_GetDeviceMode mode: %d, err: %d\n", mode, result);
    if (result == 0 && shouldHoldDeviceHandle())
        return false;
    KvLogInfo("kd400 Device is now quitting\n");
    FR_EnableDeviceInterrupt(m_deviceHandle, 0);
    FR_SetMessageCallback(nullptr, nullptr);
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    if (KvDictionaryRef attributes = KvDeviceGetAttributes(device)) {
        const auto keys = KvAdopt(KvDictionaryCopyAllKeys(attributes));
        for (size_t i = 0; i < KvArrayGetCount(keys.get()); ++i)
            KvDeviceSetAttributeForKey(device, static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(keys.get(), i))), nullptr);
    }
    KvDeviceSetModes(device, KvAdopt(KvArrayCreate()).get());
    KvDeviceSetMode(device, str(""));
    if (m_deviceHandle)
        FR_CloseDevice(m_deviceHandle);
    m_deviceHandle = nullptr;
    // The reset closes every device of the SDK: after our own close.
    FR_SetGlobalOption("Reset", "All");
    return true;
}

bool kd400::isPresentWithoutHardwareManager()
{
    return DevicePlugin::isPresentWithoutHardwareManager() && shouldHoldDeviceHandle();
}

void kd400::setShouldHoldDeviceHandle(bool flag)
{
    std::lock_guard<std::mutex> guard(m_lock);
    KvLogInfo("kd400::setShouldHoldDeviceHandle: { flag = %d }\n", flag ? 1 : 0);
    m_shouldHoldDeviceHandle = flag;
}

bool kd400::shouldHoldDeviceHandle()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_shouldHoldDeviceHandle;
}

Error kd400::calibrate()
{
    if (m_inSyncMode)
        return kErrorCannotMeasureInSync;
    m_ignoringCalibrationCallbacks = true;
    m_skipNextCalibrationCallback = true;
    setCalibration(-1);
    announceStatus();
    const int sdk = FR_CalibrateDevice(m_deviceHandle);
    logIfError("FR_CalibrateDevice", sdk);
    const Error result = sdkError2Error(sdk);
    // A calibration the device refused sends no events that would end the absorbing.
    if (sdk != 0) {
        m_ignoringCalibrationCallbacks = false;
        m_skipNextCalibrationCallback = false;
    }
    setCalibration(readCalibrated() ? 1 : 0);
    announceStatus();
    return result;
}

Error kd400::setMode(const std::string&)
{
    return kErrorModeNotSupported;
}

// --- measuring ---

Error kd400::measure(KvMeasurementSetRef set)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "TorvaneDevice::Error kd400::measure(KvMeasurementSetRef)");
    if (m_inSyncMode)
        return kErrorSyncMode;
    int32_t count = 0;
    int result = FR_GetMultiColorData(m_deviceHandle, &count, nullptr);
    logIfError("FR_GetMultiColorData", result);
    if (result != 0)
        return sdkError2Error(result);
    // A measurement without colours is no measurement: "no data", not an empty success.
    if (count <= 0)
        return kErrorNoData;
    std::vector<FR_MultiColorItem> items(static_cast<std::size_t>(count));
    result = FR_GetMultiColorData(m_deviceHandle, &count, items.data());
    logIfError("FR_GetMultiColorData", result);
    if (result != 0)
        return sdkError2Error(result);
    if (count <= 0)
        return kErrorNoData;
    for (int32_t i = 0; i < count && std::size_t(i) < items.size(); ++i) {
        const auto measurement = KvAdopt(KvMeasurementCreate(str("Reflective")));
        if (i == 0) {
            float labA[3] = {}, labD65[3] = {};
            int32_t aperture = -1;
            const int lab = FR_GetLab(m_deviceHandle, labA, labD65, &aperture);
            logIfError("FR_GetLab", lab);
            if (lab == 0) {
                for (const auto& [values, illuminant] : {std::pair<const float*, const char*>{labA, "A"}, {labD65, "D65"}}) {
                    const double v[3] = {double(values[0]), double(values[1]), double(values[2])};
                    const auto c = colour("Lab");
                    KvMeasurementColorSetDoubleValues(c.get(), v, 3);
                    setAttribute(c.get(), "Ill", illuminant);
                    setAttribute(c.get(), "Obs", "10");
                    setAttribute(c.get(), "Aperture", apertureName(aperture));
                    KvMeasurementAddColor(measurement.get(), c.get());
                }
            }
        }
        const FR_MultiColorItem& item = items[std::size_t(i)];
        const auto info = colour("ColorInfo");
        setAttribute(info.get(), "DeviceFileID", field(item.deviceFileId, sizeof item.deviceFileId));
        setAttribute(info.get(), "ColorId", field(item.colorId, sizeof item.colorId));
        KvMeasurementAddColor(measurement.get(), info.get());
        KvMeasurementSetAddMeasurement(set, measurement.get());
    }
    return kErrorNone;
}

void kd400::advancedMeasure(KvDeviceCommandRef command)
{
    const std::string source = argument(command, "source");
    KvLogInfo("FerrantDeviceService::advancedMeasure, source: %s\n", source.c_str());
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    KvDeviceCommandResponseSetCode(response.get(), 0);
    KvDeviceCommandResponseSetMessage(response.get(), str(""));
    if (m_inSyncMode) {
        KvDeviceCommandResponseSetCode(response.get(), kErrorCannotMeasureInSync);
    } else if (source == "hardware") {
        const auto set = KvAdopt(KvMeasurementSetCreate());
        const Error code = measure(set.get());
        KvDeviceCommandResponseSetCode(response.get(), code);
        if (code == kErrorNone)
            KvDeviceCommandResponseSetMeasurementSet(response.get(), set.get());
    } else if (m_pendingMeasureCommand) {
        // The device is still measuring for an earlier command: its colours are not this one's.
        KvDeviceCommandResponseSetCode(response.get(), kErrorBusy);
    } else {
        m_pendingMeasureCommand = KvRetainHeld(command);
        int32_t parameter = 0;
        FR_GetTriggerParameter(m_deviceHandle, &parameter);
        const int result = FR_TriggerMeasurement(m_deviceHandle, parameter);
        logIfError("FR_TriggerMeasurement", result);
        if (result == 0)
            return;   // answered on event 22
        m_pendingMeasureCommand.reset();
        KvDeviceCommandResponseSetCode(response.get(), sdkError2Error(result));
    }
    KvDeviceCommandResponsePost(response.get());
}

void kd400::processMeasurementCallback()
{
    KvLogInfo("FerrantDeviceService::processMeasurementCallback\n");
    if (!m_pendingMeasureCommand) {
        hardwareInitiatedMeasurementCommand();
        return;
    }
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(m_pendingMeasureCommand.get()));
    KvDeviceCommandResponseSetMessage(response.get(), str(""));
    const auto set = KvAdopt(KvMeasurementSetCreate());
    const Error code = measure(set.get());
    KvDeviceCommandResponseSetCode(response.get(), code);
    if (code == kErrorNone)
        KvDeviceCommandResponseSetMeasurementSet(response.get(), set.get());
    m_pendingMeasureCommand.reset();
    KvDeviceCommandResponsePost(response.get());
}

// --- device events ---

void kd400::onDeviceMessage(int32_t event, int32_t, FR_Handle device, void* context)
{
    auto* self = static_cast<kd400*>(context);
    if (!self || device != self->m_deviceHandle)
        return;
    self->deviceMessageFunction(event);
}

void kd400::deviceMessageFunction(int32_t event)
{
    KvLogInfo("FerrantDeviceService::deviceMessageFunction %d ( %s )\n", event, eventName(event));
    if (event == FR_EVENT_ATTACHED) {
        setShouldHoldDeviceHandle(false);
        return;
    }
    if (event == FR_EVENT_DISCONNECTED) {
        setShouldHoldDeviceHandle(true);
        return;
    }
    // Everything else, the calibration events included, changes the device record or posts
    // responses: on the run loop, in the order the device sent it.
    RunLoopCall::post(this, [this, event] { messageCallback(event); });
}

void kd400::messageCallback(int32_t event)
{
    KvLogInfo("FerrantDeviceService::messageCallback( %s )\n", eventName(event));
    if (m_ignoringCalibrationCallbacks && (event == 16 || event == 17 || event == 18)) {
        KvLogInfo("__DeviceMessageFunction - ignoring service calibration: %s\n", eventName(event));
        if (event != 17) {
            m_ignoringCalibrationCallbacks = false;
            KvLogInfo("Done ignoring calibration callbacks\n");
        }
        updateCalibrationInternallyAndPost();
        return;
    }
    if ((event == 15 || event == 16 || event == 18) && (m_ignoringCalibrationCallbacks || m_skipNextCalibrationCallback)) {
        m_skipNextCalibrationCallback = false;
        return;
    }
    switch (event) {
    case 6:
        measuringChanged(true);
        break;
    case 9:
    case 10:
        previewModeChanged(event == 9);
        break;
    case 15:
        KvDeviceSetCalibrationStatus(deviceObject(), -1);
        KvDeviceSetSoftwareMeasureAvailable(deviceObject(), 0);
        postCalibrationNotice("BeginCalibrate", 0);
        announceStatus();
        break;
    case 16:
        KvDeviceSetCalibrationStatus(deviceObject(), 0);
        postCalibrationNotice("Calibrate", 0);
        updateCalibrationInternallyAndPost();
        break;
    case 17:
        updateCalibrationInternallyAndPost();
        break;
    case 18:
        KvDeviceSetCalibrationStatus(deviceObject(), 0);
        KvDeviceSetSoftwareMeasureAvailable(deviceObject(), 0);
        postCalibrationNotice("Calibrate", kErrorCannotMeasureInSync);
        announceStatus();
        break;
    case 22:
        measuringChanged(false);
        processMeasurementCallback();
        break;
    default:
        break;
    }
}

void kd400::postCalibrationNotice(const char* name, int code)
{
    std::string device;
    deviceName(device);
    const auto command = KvAdopt(KvDeviceCommandCreateForDevice(str(name), copyString(device).get(),
                                                               copyString(devicePath()).get(), nullptr));
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command.get()));
    KvDeviceCommandResponseSetCode(response.get(), code);
    KvDeviceCommandResponseSetMessage(response.get(), str(""));
    KvDeviceCommandResponsePost(response.get());
}

void kd400::previewModeChanged(bool on)
{
    publish("Preview", on ? "true" : "false");
    announceStatus();
}

void kd400::measuringChanged(bool on)
{
    publish("Measuring", on ? "true" : "false");
    announceStatus();
}

