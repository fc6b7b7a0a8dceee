/*
 * Drives a handheld colour instrument and its scanning table through the Oxel SDK and shows either
 * one to the device framework as a device with modes, attributes and commands. connect picks the
 * SDK handle that matches the framework's device path; the later SDK work goes through that
 * handle, under the recursive m_deviceLock. SDK events are turned into jobs on the device centre's
 * run loop, commands arrive through processCommand, and table scans run on the ScanController's
 * thread. That thread and the rest share the measuring, scan and cancel flags, and disconnect
 * waits on the first two before it closes the handle. A mode change goes to the SDK first and to
 * the framework after it, and the published attributes are then rebuilt from the SDK's options.
 */
#include "Spectrel.h"

#include "KeltSdk.h"
#include "PluginValues.h"
#include "ScanController.h"
#include "RemoteObjectPerformer.h"
#include "ResponseSendRemoteObjectPerformer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <strings.h>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;
using pluginvalues::text;
using pluginvalues::setNumber;

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// The array comes back in its holder, so the caller must keep that holder alive for as long as it
// uses the raw reference. An empty list gives an empty array, which is how disconnect takes the
// modes away.
KvHolder<KvArrayRef> copyTextArray(const std::vector<std::string>& items)
{
    auto array = KvAdopt(KvArrayCreate());
    for (const std::string& item : items)
        KvArrayAppendValue(array.get(), KvAdopt(KvStringCreateWithCString(item.c_str())).get());
    return array;
}

// Each pair holds the framework's mode name first and the SDK's second. The constructor loads the
// table in both directions, so a name may appear only once in its column, or the later pair would
// replace the earlier one in that map.
const char* const kPairs[][2] = {
    {"SingleReflectance", "ReflectanceSpot"},
    {"ScanningReflectance", "ReflectanceScan"},
    {"SingleEmission", "EmissionSpot"},
    {"SingleAmbientLight", "AmbientLightSpot"},
    {"ScanningAmbientLight", "AmbientLightScan"},
    {"SingleReflectanceDual", "DualReflectanceSpot"},
    {"ScanningReflectanceDual", "DualReflectanceScan"},
    {"MeasurementModeUndefined", "MeasurementModeUndefined"},
    {"", ""},
};

} // namespace

// The name maps are filled for every instance, but commands are registered only for one that has
// both a device path and a plugin path. Registration does not depend on the kind of device, which
// is not known until connect; processCommand sorts out which commands the table alone answers.
Spectrel::Spectrel(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
    : DevicePlugin(devicePath, pluginPath, sid)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "Spectrel::Spectrel(KvStringRef, KvStringRef, KvStringRef)");
    for (const auto& pair : kPairs) {
        m_sdkModeForMode[pair[0]] = pair[1];
        m_modeForSdkMode[pair[1]] = pair[0];
    }
    if (devicePath && pluginPath) {
        registerCommand("CancelMeasure");
        registerCommand("MeasureCancel");
        registerCommandArgument("SetDevicePosition", "x");
        registerCommandArgument("SetDevicePosition", "y");
        registerCommand("GetDevicePosition");
        registerCommand("GoHome");
        registerCommandArgument("GetOption", "key");
        registerCommand("GetCalibrationMatrixToken");
        registerCommand("CalibrateBlack");
    }
    // With this off, a button press on an uncalibrated device asks for a measurement instead of a
    // calibration; see buttonPressed.
    setAutoCalibrateOnButtonPress(false);
}

Spectrel::~Spectrel()
{
    // The controller keeps a plain pointer to this object. Destroying it here, in the destructor's
    // body, means it goes while the locks and flags it reaches through that pointer still exist.
    m_scanController.reset();
}

// Lists the two USB products this plugin serves, both under the same vendor ID. The array is
// released from its holder, so the caller owns it.
KvArrayRef Spectrel::copyInfo()
{
    auto entries = KvAdopt(KvArrayCreate());
    auto add = [&](int productId, const char* name, const char* display) {
        KvDictionaryRef entry = appendUsbInfoEntry(entries.get(), kVendorID, productId, name, display);
        // Instrument and table share the SDK: one family lock keeps their children from racing.
        KvDictionarySetObjectForCKey(entry, DevicePlugin::kSharedFamilyLockName, str("Spectrel"));
    };
    add(kHandheldProductID, "Spectrel", "Spectrel");
    add(kTableProductID, "Kelt", "Kelt");
    return entries.release();
}

// --- small helpers ---

bool Spectrel::cancelRequested()
{
    return pluginvalues::flag(m_cancelLock, m_cancelRequested);
}

// The flag stays set until someone lowers it: advancedMeasure does so before each scan and connect
// does so for a new connection.
void Spectrel::setCancelRequested(bool value)
{
    pluginvalues::setFlag(m_cancelLock, m_cancelRequested, value);
}

bool Spectrel::isMeasuring()
{
    return pluginvalues::flag(m_measuringLock, m_isMeasuring);
}

// Lowering the flag also wakes disconnect, which may be waiting for the measurement to end. The
// flag is stored before the notification, because a waiter woken earlier would still read the old
// value and go back to sleep.
void Spectrel::setMeasuring(bool value)
{
    pluginvalues::setFlag(m_measuringLock, m_isMeasuring, value);
    if (!value)
        m_measuringEnded.notify_all();
}

// Uses the lock and the condition variable of the measuring flag, so that disconnect can test both
// flags together. The two are separate because a scan may have stopped measuring and still have a
// response to hand over.
void Spectrel::setScanActive(bool value)
{
    pluginvalues::setFlag(m_measuringLock, m_scanActive, value);
    if (!value)
        m_measuringEnded.notify_all();
}

// Returns a copy, since the SDK's text lives only until the thread's next option read. A null
// answer becomes an empty string, so callers can't tell an absent option from an empty one. Needs
// an open device in m_sdkDevice.
std::string Spectrel::option(const char* key)
{
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    const char* value = OXEL_GetOptionD(m_sdkDevice, key);
    return value ? value : "";
}

// Returns the SDK's own code, which must go through sdkError2Error before it is used as a response
// code. Taking the lock here is fine for callers that already hold it, because the mutex is
// recursive.
int Spectrel::setOption(const char* key, const std::string& value)
{
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    return OXEL_SetOption(m_sdkDevice, key, value.c_str());
}

bool Spectrel::pollingActive()
{
    return isPolling();
}

// Returns whether polling was running. Hand that value to resumePolling, so that polling which was
// off before is not switched on afterwards.
bool Spectrel::pausePolling()
{
    const bool was = isPolling();
    if (was)
        stopPolling();
    return was;
}

void Spectrel::resumePolling(bool wasActive)
{
    if (wasActive)
        beginPolling();
}

// Takes framework mode names, not SDK ones, and gives the kind text that new measurements are
// created with. A name outside the list gives "Unknown".
const char* Spectrel::measurementKind(const std::string& mode)
{
    if (mode == "SingleEmission")
        return "Emissive";
    if (mode == "SingleReflectance" || mode == "ScanningReflectance")
        return "Reflective";
    if (mode == "SingleAmbientLight" || mode == "ScanningAmbientLight")
        return "Ambient";
    if (mode == "SingleReflectanceDual" || mode == "ScanningReflectanceDual")
        return "OBC";
    return "Unknown";
}

bool Spectrel::isScanningMode(const std::string& mode)
{
    return mode == "ScanningReflectance" || mode == "ScanningReflectanceDual" || mode == "ScanningAmbientLight";
}

// Only the first character decides: "yes" and "True" become "1", "no" and "False" become "0".
// Texts that begin with another character, such as "1" or "380", pass unchanged, and so does an
// empty one.
std::string Spectrel::normalisedBoolean(const std::string& value)
{
    if (value.empty())
        return value;
    const char c = value[0];
    if (c == 'y' || c == 'Y' || c == 't' || c == 'T')
        return "1";
    if (c == 'n' || c == 'N' || c == 'f' || c == 'F')
        return "0";
    return value;
}

// Splits at semicolons. "a;b" gives two pieces and "a;;b" three, the middle one empty. "a;" gives
// only "a", because start then equals the size and the loop ends; an empty text gives no pieces.
std::vector<std::string> Spectrel::split(const std::string& textToSplit)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < textToSplit.size()) {
        const size_t end = textToSplit.find(';', start);
        if (end == std::string::npos) {
            pieces.push_back(textToSplit.substr(start));
            break;
        }
        pieces.push_back(textToSplit.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// An SDK mode without a pair keeps its SDK name, so a mode the table doesn't know still shows up
// in the framework's list.
std::string Spectrel::frameworkMode(const std::string& sdkMode) const
{
    auto it = m_modeForSdkMode.find(sdkMode);
    return it == m_modeForSdkMode.end() ? sdkMode : it->second;
}

// Asks the framework's device object, not the SDK. During changeMode this is still the old mode,
// because setMode stores the new one only after the SDK has taken it.
std::string Spectrel::currentMode()
{
    return text(KvDeviceGetMode(deviceObject()));
}

void Spectrel::setModes(const std::vector<std::string>& modes)
{
    KvDeviceSetModes(deviceObject(), copyTextArray(modes).get());
}

void Spectrel::setDeviceMode(const std::string& mode)
{
    KvDeviceSetMode(deviceObject(), KvAdopt(KvStringCreateWithCString(mode.c_str())).get());
}

// Remembers the key as well as setting the value. clearPublishedAttributes removes just the
// remembered keys, so an attribute set past this method would outlive a refresh and a disconnect.
void Spectrel::setAttribute(const std::string& key, KvTypeRef value)
{
    KvDeviceSetAttributeForKey(deviceObject(), KvAdopt(KvStringCreateWithCString(key.c_str())).get(), value);
    m_publishedKeys.insert(key);
}

void Spectrel::setTextAttribute(const std::string& key, const std::string& value)
{
    setAttribute(key, KvAdopt(KvStringCreateWithCString(value.c_str())).get());
}

void Spectrel::clearPublishedAttributes()
{
    // The framework's own attributes (sid, process id, status texts) stay; ours are rewritten.
    for (const std::string& key : m_publishedKeys) {
        KvDeviceSetAttributeForKey(deviceObject(), KvAdopt(KvStringCreateWithCString(key.c_str())).get(), nullptr);
    }
    m_publishedKeys.clear();
}

void Spectrel::publishBlackCalibrated()
{
    setTextAttribute("IsBlackCalibrated", boolText(m_isBlackCalibrated));
}

// Tells disconnect whether it is itself blocking the run loop that the scan thread needs for its
// responses.
bool Spectrel::onRunLoopThread() const
{
    return CFRunLoopGetCurrent() == KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter());
}

// --- SDK results ---

Error Spectrel::sdkError2Error(int sdkError)
{
    // Several SDK codes share one framework code, for example 2 and 10 both give 9, so the mapping
    // can't be turned round. Success needs its own entry {0, 0}: a code that is not listed comes
    // out as kErrorUnknownDeviceError.
    static const std::map<int, Error> table = {
        {0, 0}, {1, 27}, {2, 9}, {9, 70}, {10, 9}, {11, 3}, {12, 1}, {13, 11}, {14, 10}, {15, 16}, {17, 33},
        {18, 24}, {19, 34}, {20, 69}, {51, 29}, {52, 29}, {53, 62}, {54, 68}, {60, 25}, {61, 32}, {62, 63},
        {63, 64}, {64, 20}, {65, 49}, {66, 66}, {67, 67}, {71, 28}, {72, 65}, {2002, 36}, {2003, 37},
        {2004, 71}, {2005, 40}, {2007, 72}, {2008, 73}, {2009, 74},
    };
    auto it = table.find(sdkError);
    return it == table.end() ? kErrorUnknownDeviceError : it->second;
}

// The pointer leads into m_lastErrorText and holds only until the next call of this method.
// Callers log it or make a string of it at once.
const char* Spectrel::sdkErrorString()
{
    const char* value = OXEL_GetOptionD(0, "LastErrorText");
    // The SDK's text lives until this thread's next option read: keep a copy.
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    m_lastErrorText = value ? value : "";
    return m_lastErrorText.c_str();
}

// Does more than log. When the SDK says that calibration is needed, the device is also marked
// uncalibrated and its status announced, so passing a result through here can change what hosts
// see. A result of 0 does nothing.
void Spectrel::logIfError(const char* function, int sdkError)
{
    if (sdkError == 0)
        return;
    KvLogError("[DevicePlugin::logIfError] - { func: %s, err: %d, msg: %s }\n", function, sdkError, sdkErrorString());
    if (sdkError == OXEL_ERR_CALIBRATION_NEEDED) {
        KvDeviceSetCalibrationStatus(deviceObject(), 0);
        updateSoftwareMeasurementAvailable();
        announceStatusNoRunLoop();
    }
}

// --- names ---

void Spectrel::displayName(std::string& out)
{
    if (m_kind == kTable) {
        DevicePlugin::displayName(out);
        return;
    }
    // Without an open handle there is no revision to read, so before connect the name is
    // "Spectrel". The comparison ignores case: "e" and "E" both give "Spectrel 2".
    const std::string revision = m_sdkDevice ? option("HWRevision") : "";
    out = strcasecmp(revision.c_str(), "E") == 0 ? "Spectrel 2" : "Spectrel";
}

// --- connect and disconnect ---

DevicePluginConnectResult Spectrel::connect()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "DevicePluginConnectResult Spectrel::connect()");
    if (KvHardwareDeviceRef hardware = hardwareDevice()) {
        const int vendor = KvHardwareDeviceGetVendorID(hardware);
        const int product = KvHardwareDeviceGetProductID(hardware);
        if (vendor == kVendorID && product == kHandheldProductID)
            m_kind = kHandheld;
        else if (vendor == kVendorID && product == kTableProductID)
            m_kind = kTable;
        // An instrument sitting in the table shows the table as its USB sibling. It is refused
        // here, which leaves it to the table's own plugin instance instead of having two instances
        // drive it.
        if (m_kind == kHandheld) {
            const auto info = KvAdopt(KvDictionaryCreate());
            setNumber(info.get(), KvStringGetCString(kKvHardwareVendorID), kVendorID);
            setNumber(info.get(), KvStringGetCString(kKvHardwareProductID), kTableProductID);
            if (KvAdopt(KvHardwareDeviceCopyFirstSiblingWithInfo(hardware, info.get()))) {
                KvLogInfo("Cannot use this device since it is connnected to the Kelt\n");
                return kConnectFailed;
            }
        }
    }
    // Reached both when the framework has no hardware device for this path and when the product is
    // neither of the two.
    if (m_kind == kUnknown) {
        KvLogError("Unknown device type, cannot use device\n");
        return kConnectFailed;
    }
    // The extensions are registered before the devices are listed, since the matching below
    // already reads a table option, OXELT_DevicePath.
    if (m_kind == kTable) {
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        const int result = OXEL_RegisterTableExtensions();
        if (result != 0) {
            logIfError("OXEL_RegisterTableExtensions", result);
            return kConnectFailed;
        }
    }
    // Disconnecting during a scan raises the cancel flag and leaves it up. Without this reset the
    // next connection would begin with a cancel already requested.
    setCancelRequested(false);
    setMeasuring(false);

    const std::string path = devicePath();
    {
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        const OXEL_DeviceHandle* handles = nullptr;
        int32_t count = 0;
        const int listed = OXEL_GetDevices(&handles, &count);
        if (listed != 0) {
            KvLogError("Cannot use this device since OXEL_GetDevices returned %d\n", listed);
            return kConnectFailed;
        }
        // The handle array belongs to the SDK, and the loop makes further SDK calls, so it works
        // on a copy. With a count of 0 the copy is empty and the search ends without a match.
        const std::vector<OXEL_DeviceHandle> candidates(handles, handles + count);
        for (int i = 0; i < count; ++i) {
            KvLogInfo("Checking device %d of %d\n", i + 1, count);
            const OXEL_DeviceHandle handle = candidates[size_t(i)];
            // A device has to be open before its path can be read, so the candidates are opened
            // one after the other. One that won't open is logged and skipped, and the rest are
            // still tried.
            const int opened = OXEL_OpenDevice(handle);
            if (opened != 0) {
                KvLogInfo("Could not open device at index: %d\n", i);
                logIfError("OXEL_OpenDevice", opened);
                const char* number = OXEL_GetOptionD(0, "LastErrorNumber");
                KvLogInfo("OXEL_LAST_ERROR_NUMBER: %s\n", number ? number : "");
                continue;
            }
            // Read directly and not through option(), which uses m_sdkDevice; that is not set
            // until a candidate has matched.
            const char* sdkPathText = OXEL_GetOptionD(handle, m_kind == kTable ? "OXELT_DevicePath" : "DevicePath");
            const std::string sdkPath = sdkPathText ? sdkPathText : "";
            KvLogInfo("OXEL Path: %s\n", sdkPath.c_str());
            KvLogInfo("Dev Path: %s\n", path.c_str());
            // The framework's path must be the beginning of the SDK's path, without regard to
            // case. A path "ABC" accepts "abc/1" but not "ab", which the size test turns away
            // before the characters are compared.
            if (sdkPathText && sdkPath.size() >= path.size() && strncasecmp(sdkPath.c_str(), path.c_str(), path.size()) == 0) {
                m_sdkDevice = handle;
                break;
            }
            KvLogInfo("Wrong device, paths don't match\n");
            // Leaves only the matching device open when the loop ends.
            OXEL_CloseDevice(handle);
        }
    }
    if (!m_sdkDevice) {
        KvLogError("Could not find matching device path.\n");
        return 1;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        // The handler gets this object as its context and casts it back, so the object must stay
        // alive until disconnect has removed the handler. It is registered after m_sdkDevice is
        // set, because the jobs it posts read options through that handle.
        OXEL_RegisterDeviceEventHandler(&Spectrel::eventHandler, this);
    }
    KvDeviceRef device = deviceObject();
    const std::string serial = option(m_kind == kHandheld ? "SerialNumber" : "OXELT_SerialNumber");
    KvDeviceSetSerialNumber(device, KvAdopt(KvStringCreateWithCString(serial.c_str())).get());
    // A new connection counts as uncalibrated and not ready for software measurement. refreshModes
    // then works out the real availability, so these two defaults have to come before it.
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    refreshModes();
    if (m_kind == kTable) {
        // Held over all three calls, so that no other thread's SDK call guarded by this lock gets
        // between them. setOption takes the lock again inside.
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        setOption("OXELT_HoldPosition", "0");
        OXEL_MoveToHomePosition(m_sdkDevice);
        setOption("OXELT_HoldPosition", "0");
    }
    return kConnectOK;
}

bool Spectrel::disconnect()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "bool Spectrel::disconnect()");
    KvLogInfo("Spectrel::disconnect called\n");
    bool busy;
    {
        // Both flags are read under one lock, so the answer can't mix an old value of one with a
        // new value of the other.
        std::lock_guard<std::mutex> guard(m_measuringLock);
        busy = m_isMeasuring || m_scanActive;
    }
    if (busy) {
        KvLogInfo("We're measuring, so we will wait until measuring is finished\n");
        // Asks the scan to stop early; the loop below still waits until both flags are down.
        setCancelRequested(true);
        // The scan thread hands its responses to the run loop and waits for them to be posted.
        // When this runs on the run loop, serve it while waiting, or neither side would move.
        const bool serveRunLoop = onRunLoopThread();
        std::unique_lock<std::mutex> guard(m_measuringLock);
        // Until the scan thread has handed over its last response, not only until it stops measuring.
        while (m_isMeasuring || m_scanActive) {
            if (serveRunLoop) {
                // m_measuringLock is not recursive, and work served by the run loop may take it,
                // for instance a command that asks isMeasuring. The scan thread also needs it to
                // lower its flags. Serving the loop with the lock held would therefore block.
                guard.unlock();
                KvDeviceCenterRunLoopOnce(KvDeviceCenterGetDistributedCenter());
                guard.lock();
            }
            // On the run loop the wait is cut into slices of 20 ms, so that queued responses are
            // served soon. On another thread 1000 ms is only a fallback, since lowering a flag
            // notifies at once.
            m_measuringEnded.wait_for(guard, std::chrono::milliseconds(serveRunLoop ? 20 : 1000),
                                      [this] { return !m_isMeasuring && !m_scanActive; });
        }
        KvLogInfo("Measuring finished, can continue disconnecting\n");
    }
    if (m_sdkDevice) {
        // Removing the handler waits for a running one, which may want the device-class lock:
        // remove it before taking the lock.
        OXEL_RegisterDeviceEventHandler(nullptr, nullptr);
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        OXEL_CloseDevice(m_sdkDevice);
        // Zero marks the device as closed: displayName then reads no option, and a second
        // disconnect skips the closing.
        m_sdkDevice = 0;
    }
    // This part runs even if no SDK device was open, so a connection that failed halfway also
    // leaves no modes or attributes behind.
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    clearPublishedAttributes();
    setModes({});
    KvLogInfo("Telling the Oxel SDK to reset everything\n");
    {
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        OXEL_SetOption(0, "Reset", "All");
    }
    return true;
}

// --- modes ---

std::vector<std::string> Spectrel::availableModes()
{
    std::vector<std::string> modes;
    for (const std::string& piece : split(option("AvailableMeasurementModes")))
        modes.push_back(frameworkMode(piece));
    return modes;
}

// Switches the SDK's mode and the options that go with it, but doesn't touch the mode of the
// framework's device; setMode does that after success. Refused while a measurement runs. The lock
// is held from start to end, so no guarded SDK call of another thread sees the new mode with the
// old options.
Error Spectrel::changeMode(const std::string& mode)
{
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    KvLogDebug("[Spectrel::changeMode] - %s\n", mode.c_str());
    if (isMeasuring())
        return kErrorDeviceNotAvailable;
    // Has to be read before the switch, which may cost the instrument its calibration. A negative
    // time means that there is none.
    const bool wasCalibrated = std::atoi(option("TimeSinceLastCalibration").c_str()) >= 0;
    bool listed = false;
    KvArrayRef modes = KvDeviceGetModes(deviceObject());
    for (size_t i = 0; modes && i < KvArrayGetCount(modes); ++i)
        listed = listed || text(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(modes, i)))) == mode;
    // Only modes the device currently lists are accepted, so the list must be set before the mode.
    // A device with no list at all refuses every mode here.
    if (!listed)
        return 7;
    if (m_kind == kTable)
        setOption("OXELT_HoldPosition", "0");
    const int result = setOption("MeasurementMode", m_sdkModeForMode[mode]);
    logIfError("OXEL_SetOption", result);
    if (result != 0)
        return sdkError2Error(result);
    // Patch recognition is wanted in one mode only. It is written on each change, in both
    // directions, so that the setting of the previous mode doesn't stay in force.
    setOption("RecognitionKey", mode == "ScanningReflectance" ? "RecognitionBasic" : "RecognitionDisabled");
    setOption("OXELT_IsVisorCoordinate", mode == "ScanningReflectance" || mode == "SingleReflectanceDual" ? "0" : "1");
    setOption("ColorSpaceDescription.Type", "CIELab");
    setOption("Colorimetric.Illumination", "D50");
    setOption("Colorimetric.Observer", "TwoDegree");
    // Recalibrates only if the switch itself lost the calibration. With 12 before and -1 after, it
    // calibrates; with -1 before, the device was uncalibrated anyway and is left so.
    if (wasCalibrated && std::atoi(option("TimeSinceLastCalibration").c_str()) < 0) {
        const int calibrated = OXEL_Calibrate(m_sdkDevice);
        logIfError("OXEL_Calibrate", calibrated);
        // A failed calibration does not undo the mode change or make it fail. The device keeps the
        // new mode and is shown as uncalibrated.
        if (calibrated != 0) {
            KvDeviceSetCalibrationStatus(deviceObject(), 0);
            m_isBlackCalibrated = false;
            publishBlackCalibrated();
        }
    }
    // Comes last so that the attributes show the options of the new mode and the outcome of the
    // calibration.
    publishDeviceAttributes();
    return kErrorNone;
}

// Takes a framework mode name. The framework's device learns the mode only after the SDK has
// accepted it, so after an error both keep what they had there and nothing is announced.
Error Spectrel::setMode(const std::string& mode)
{
    if (isMeasuring())
        return 4;
    const Error error = changeMode(mode);
    if (error != kErrorNone)
        return error;
    setDeviceMode(mode);
    updateSoftwareMeasurementAvailable();
    announceStatusNoRunLoop();
    return kErrorNone;
}

// Unlike option(), this gives "0" when the SDK has no value, so the published direction is then a
// number and not an empty text.
std::string Spectrel::scanDirection()
{
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    const char* value = OXEL_GetOptionD(m_sdkDevice, "ScanDirectionKey");
    return value ? value : "0";
}

void Spectrel::publishDeviceAttributes()
{
    // One lock over the whole refresh keeps other threads from changing options between the reads,
    // so the attributes describe a single state.
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    const std::string direction = scanDirection();
    // Old attributes go first. Otherwise those the current kind or mode no longer publishes would
    // stay with stale values.
    clearPublishedAttributes();
    // Attributes copied from SDK options, in order: the option's text, or for a flag "true" or
    // "false" of its "1".
    struct Copied
    {
        const char* attribute;
        const char* option;
        bool flag;
    };
    // A flag becomes "true" only for the exact text "1"; any other text, an absent option
    // included, gives "false".
    auto copyOptions = [this](std::initializer_list<Copied> copies) {
        for (const Copied& c : copies)
            setTextAttribute(c.attribute, c.flag ? boolText(option(c.option) == "1") : option(c.option));
    };
    auto textArray = [this](const std::string& key, const std::vector<std::string>& items) {
        setAttribute(key, copyTextArray(items).get());
    };
    setTextAttribute("ScanDirectionKey", direction);
    setTextAttribute("CalibrationMatrixToken", "0");
    // The same option appears under two names. Hosts may set it as LowResolutionScan, which
    // processCommand translates to LowResolution, and can read it back under either.
    copyOptions({{"LowResolutionScan", "LowResolution", true}, {"LowResolution", "LowResolution", true}});
    publishBlackCalibrated();
    copyOptions({{"PatchesPerLine", "PatchesPerLine", false}, {"AdaptiveMeasurement", "AdaptiveMeasurement", true},
                 {"LastScanDirectionKey", "LastScanDirectionKey", false},
                 {"PrecisionCalibration", "PrecisionCalibration", false}, {"SimulateLampRestore", "SimulateLampRestore", false}});
    if (m_kind == kTable) {
        // The foil's flags twice: under the SDK's names and under the names hosts set them by.
        copyOptions({{"SpectrelSerialNumber", "SerialNumber", false},
                     {"OXELTEnableElectrostaticFoil", "OXELT_EnableElectrostaticFoil", true},
                     {"OXELTEnableElectrostaticFoilButton", "OXELT_EnableElectrostaticFoilButton", true},
                     {"EnableElectrostaticFoil", "OXELT_EnableElectrostaticFoil", true},
                     {"EnableElectrostaticFoilButton", "OXELT_EnableElectrostaticFoilButton", true},
                     {"OXELT_FirmwareVersion", "OXELT_FirmwareVersion", false}, {"Firmware", "OXELT_FirmwareVersion", false},
                     {"OXELT_HWAppearance", "OXELT_HWAppearance", false},
                     {"OXELT_TravelWidth", "OXELT_TravelWidth", false},
                     {"OXELT_TravelHeight", "OXELT_TravelHeight", false}});
    }
    // The value is inverted: an instrument with the UV cut filter publishes "0", one without it
    // "1".
    setTextAttribute("IlluminationMode", option("HasUVcutFilter") == "1" ? "0" : "1");
    textArray("AvailableRecognitions", split(option("AvailableRecognitionsKey")));
    copyOptions({{"RecognitionKey", "RecognitionKey", false}, {"MaxRulerLength", "MaxRulerLength", false},
                 {"HWRevision", "HWRevision", false}, {"IndicatorLedKey", "IndicatorLedKey", false},
                 {"OnMeasurementSuccessNoLedIndication", "OnMeasurementSuccessNoLedIndication", true},
                 {"SupplierName", "SupplierName", false}, {"Supplier", "SupplierName", false}});
    const auto features = KvAdopt(KvDictionaryCreate());
    // Each string is both the option to read and the key in the dictionary. Changing its spelling
    // would change what is asked of the SDK as well as what hosts find.
    for (const char* key : {"HasUVLed", "HasUVcutFilter", "HasWavelengthLed", "HasZebraRulerSensor", "HasIndicatorLed",
                            "HasAmbientLight", "HasLowResolution", "IsEmssionOnly"})
        KvDictionarySetObjectForCKey(features.get(), key, KvAdopt(KvNumberCreateWithBoolean(option(key) == "1")).get());
    setAttribute("Features", features.get());
    textArray("AvailableIlluminations", split(option("AvailableIlluminationsKey")));
    // This list is fixed here, while the recognitions and illuminations come from the SDK's
    // options.
    textArray("AvailableIndicatorLedKeys",
              {"IndicatorLedSucceeded", "IndicatorLedFailed", "IndicatorLedWrongRow", "IndicatorLedWait4LeftScan",
               "IndicatorLedWait4RightScan", "IndicatorLedWait4Scan", "IndicatorLedOff"});
    // Published as a number and not as text. atoi turns an empty option into 0.
    setAttribute("RecognitionRecognizedPatches",
                 KvAdopt(KvNumberCreateWithInteger(std::atoi(option("RecognitionRecognizedPatches").c_str()))).get());
}

// --- measurement ---

Error Spectrel::measure(KvMeasurementSetRef set)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "TorvaneDevice::Error Spectrel::measure(KvMeasurementSetRef)");
    int result;
    {
        // Only the trigger needs the lock here; the reading below takes it for itself.
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        result = OXEL_TriggerMeasurement(m_sdkDevice);
        logIfError("OXEL_TriggerMeasurement", result);
    }
    if (result != 0)
        return sdkError2Error(result);
    // The two -1 mean a spot outside any row, so the results carry no Row or Column. The
    // attributes are refreshed even if the reading failed, and the reading's code is what the
    // caller gets.
    const int read = ReadMeasurementsFromDeviceIntoMeasurementSet(set, -1, -1);
    publishDeviceAttributes();
    return sdkError2Error(read);
}

// The handheld measures and answers before this returns. The table has three ways: it refuses
// while busy, answers with its position in SingleReflectance, and otherwise hands the command to
// the scan thread, which answers later. In each case the response is posted from here or by the
// code called, not left to the caller.
void Spectrel::advancedMeasure(KvDeviceCommandRef command)
{
    if (m_kind == kTable) {
        if (isMeasuring()) {
            const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
            KvDeviceCommandResponseSetCode(response.get(), kErrorDeviceNotAvailable);
            KvDeviceCommandResponsePost(response.get());
            return;
        }
        if (currentMode() == "SingleReflectance") {
            measurePosition(command);
            return;
        }
        // Lowered before the measuring flag goes up. CancelMeasure raises it only while measuring,
        // so in the opposite order a cancel arriving between the two lines would be wiped out.
        setCancelRequested(false);
        // Measuring from here on: a second Measure or a CancelMeasure that arrives before the scan
        // thread runs already sees the measurement.
        setMeasuring(true);
        // Created at the first scan and kept for later ones until this object is destroyed.
        if (!m_scanController)
            m_scanController = std::make_unique<ScanController>(this);
        m_scanController->start(command);
        return;
    }
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    const auto set = KvAdopt(KvMeasurementSetCreate());
    const Error code = measure(set.get());
    KvDeviceCommandResponseSetCode(response.get(), code);
    if (code != kErrorNone)
        KvDeviceCommandResponseSetMessage(response.get(), KvAdopt(KvStringCreateWithCString(sdkErrorString())).get());
    // The set is attached even after an error and may then be empty, so hosts have to go by the
    // code.
    KvDeviceCommandResponseSetMeasurementSet(response.get(), set.get());
    KvDeviceCommandResponsePost(response.get());
}

// Answers the table's Measure in SingleReflectance with the current position instead of a colour
// reading. There is no early return: a failed step skips the rest, but the response is still
// posted and polling still restored.
void Spectrel::measurePosition(KvDeviceCommandRef command)
{
    const bool polling = pausePolling();
    // If this fails, the position isn't read and the option's error becomes the answer.
    int result = setOption("OXELT_IsVisorCoordinate", "1");
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    if (result == 0) {
        float x = 0, y = 0;
        {
            std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
            result = OXEL_GetPosition(m_sdkDevice, &x, &y);
        }
        logIfError("OXEL_GetPosition", result);
        if (result == 0) {
            // "%f" writes six decimals, so 12.5 becomes "12.500000". Even the largest float needs
            // fewer than 50 characters, so the text can't be cut off.
            char xs[256], ys[256];
            std::snprintf(xs, sizeof xs, "%f", double(x));
            std::snprintf(ys, sizeof ys, "%f", double(y));
            const auto set = KvAdopt(KvMeasurementSetCreate());
            const auto measurement = KvAdopt(KvMeasurementCreate(str(measurementKind(currentMode()))));
            // The same coordinates are attached twice, under both colour names, so a host finds
            // them under either.
            for (const char* space : {"Spectral", "Position"}) {
                const auto colour = KvAdopt(KvMeasurementColorCreate(str(space)));
                KvMeasurementColorSetAttribute(colour.get(), str("x"), str(xs));
                KvMeasurementColorSetAttribute(colour.get(), str("y"), str(ys));
                KvMeasurementAddColor(measurement.get(), colour.get());
            }
            KvMeasurementSetAddMeasurement(set.get(), measurement.get());
            KvDeviceCommandResponseSetMeasurementSet(response.get(), set.get());
        }
    }
    KvDeviceCommandResponseSetCode(response.get(), sdkError2Error(result));
    KvDeviceCommandResponseSetMessage(response.get(), KvAdopt(KvStringCreateWithCString(sdkErrorString())).get());
    KvDeviceCommandResponsePost(response.get());
    resumePolling(polling);
}

// Reads the results of the last measurement for each illumination and adds one measurement per
// sample to the set. A negative row leaves out the row and column labels, and a negative
// firstColumn counts from 0. The SDK's current result index is shared state, which is why the lock
// is held throughout.
int Spectrel::ReadMeasurementsFromDeviceIntoMeasurementSet(KvMeasurementSetRef set, int row, int firstColumn)
{
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    const char* kindText = measurementKind(currentMode());
    const std::string geometry = option("MeasurementGeometryKey");
    // Indexed by sample and shared by the illuminations: the first index creates the entries,
    // later ones add colours to them. With 2 indexes and 3 samples the set gets 3 measurements of
    // 4 colours each, a spectrum and a Lab value per index.
    std::vector<KvHolder<KvMeasurementRef>> measurements;
    int last = 0;
    for (const std::string& index : split(option("AvailableResultIndexesKey"))) {
        // Selects the illumination that the sample count, spectrum and Lab calls below refer to,
        // so it must come first in each round.
        last = OXEL_SetOption(m_sdkDevice, "ResultIndexKey", index.c_str());
        logIfError("OXEL_SetOption filter", last);
        // Starts again for each index, so a sample has the same column under every illumination.
        // With firstColumn 4 the third sample is in column 6.
        int column = firstColumn < 0 ? 0 : firstColumn;
        const int count = OXEL_GetNumberOfAvailableSamples(m_sdkDevice);
        KvLogDebug("ReadMeasurementsFromDeviceIntoMeasurementSet\n");
        KvLogDebug("    Found %d measurements for index %s\n", count, index.c_str());
        const std::string illuminationMode = Spectrel::illuminationMode(index);
        for (int s = 0; s < count; ++s, ++column) {
            // The sample number passes the end of the list by one at most, so a single append
            // always makes room for it.
            if (size_t(s) >= measurements.size())
                measurements.push_back(KvAdopt(KvMeasurementCreate(str(kindText))));
            KvMeasurementRef measurement = measurements[size_t(s)].get();
            // 36 values cover 380 to 730 in steps of 10, which is the range written to the colour
            // below. Array size, count and range text have to change together.
            float spectrum[36] = {};
            const int spectral = OXEL_GetSpectrum(m_sdkDevice, spectrum, s);
            logIfError("OXEL_GetSpectrum", spectral);
            // Leaves before anything has been added to the caller's set, so a failed spectrum
            // never gives a partly filled one.
            if (spectral != 0)
                return spectral;
            // Puts the same labels on the spectrum and on the Lab colour, so that each can be
            // understood by itself.
            auto describe = [&](KvMeasurementColorRef colour) {
                auto setText = [&](const char* key, const std::string& value) {
                    KvMeasurementColorSetAttribute(colour, str(key), KvAdopt(KvStringCreateWithCString(value.c_str())).get());
                };
                setText("IlluminationMode", illuminationMode);
                setText("Illumination", index);
                if (row >= 0) {
                    setText("Row", std::to_string(row));
                    setText("Column", std::to_string(column));
                    KvMeasurementColorSetAttribute(colour, str("SpotIndex"), str("0"));
                }
                setText("Geometry", geometry);
            };
            // The SDK delivers floats, the colour takes doubles, so the values are widened one by
            // one.
            double values[36];
            for (int i = 0; i < 36; ++i)
                values[i] = spectrum[i];
            const auto spectralColour = KvAdopt(KvMeasurementColorCreate(str("Spectral")));
            KvMeasurementColorSetDoubleValues(spectralColour.get(), values, 36);
            KvMeasurementColorSetAttribute(spectralColour.get(), str("Range"), str("380,730"));
            describe(spectralColour.get());
            KvMeasurementAddColor(measurement, spectralColour.get());

            // The Lab reading depends on these options, and hosts can change them with
            // SetAttribute. They are set again for each sample so that the values agree with the
            // "Obs" and "Ill" labels written below.
            OXEL_SetOption(m_sdkDevice, "ColorSpaceDescription.Type", "CIELab");
            OXEL_SetOption(m_sdkDevice, "Colorimetric.Illumination", "D50");
            last = OXEL_SetOption(m_sdkDevice, "Colorimetric.Observer", "TwoDegree");
            float lab[3] = {};
            last = OXEL_GetTriStimulus(m_sdkDevice, lab, s);
            logIfError("OXEL_GetTriStimulus", last);
            const double labValues[3] = {lab[0], lab[1], lab[2]};
            const auto labColour = KvAdopt(KvMeasurementColorCreate(str("Lab")));
            KvMeasurementColorSetDoubleValues(labColour.get(), labValues, 3);
            describe(labColour.get());
            KvMeasurementColorSetAttribute(labColour.get(), str("Obs"), str("2"));
            KvMeasurementColorSetAttribute(labColour.get(), str("Ill"), str("D50"));
            KvMeasurementAddColor(measurement, labColour.get());
        }
    }
    // Added only after the last index, when each measurement has its colours from all
    // illuminations. Without any result index nothing is added and 0 is returned.
    for (const auto& m : measurements)
        KvMeasurementSetAddMeasurement(set, m.get());
    return last;
}

// --- button, events, jobs ---

void Spectrel::buttonPressed()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "void Spectrel::buttonPressed()");
    // Where no calibration is needed, its status doesn't matter and the press measures at once.
    if (measuresWithoutCalibration()) {
        hardwareInitiatedMeasurementCommand();
        return;
    }
    // Status 1 measures. Status 0 calibrates only if automatic calibration is on, which the
    // constructor turns off, and otherwise asks for a measurement too. With any other status the
    // press is ignored.
    switch (KvDeviceGetCalibrationStatus(deviceObject())) {
    case 1:
        hardwareInitiatedMeasurementCommand();
        break;
    case 0:
        if (autoCalibratesOnButtonPress())
            hardwareInitiatedCalibrateCommand();
        else
            hardwareInitiatedMeasurementCommand();
        break;
    default:
        break;
    }
}

void Spectrel::deviceConfigurationChanged()
{
    KvLogInfo("Kelt - device configuration changed\n");
    refreshModes();
}

// Brings the framework in line with the instrument as it is now, when connecting and when the
// instrument is put into the table or taken out. A missing or undefined SDK mode is first replaced
// by ReflectanceSpot, so that there is a mode to carry over.
void Spectrel::refreshModes()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        const std::string mode = option("MeasurementMode");
        if (mode.empty() || mode == "MeasurementModeUndefined")
            setOption("MeasurementMode", "ReflectanceSpot");
    }
    // The list has to be in place before setMode, because changeMode refuses a mode that is not on
    // it.
    setModes(availableModes());
    setMode(frameworkMode(option("MeasurementMode")));
    updateSoftwareMeasurementAvailable();
    // setMode publishes only when it succeeds. This call makes sure that the attributes are fresh
    // after a refused mode too.
    publishDeviceAttributes();
}

// No host asked for this, but a response needs a command to answer. One named LampRestore is made
// up for this device just to carry the notice, and code 0 marks it as information and not as an
// error.
void Spectrel::announceLampRestore()
{
    std::string name;
    deviceName(name);
    const auto command = KvAdopt(KvDeviceCommandCreateForDevice(str("LampRestore"),
                                                                KvAdopt(KvStringCreateWithCString(name.c_str())).get(),
                                                                KvAdopt(KvStringCreateWithCString(devicePath().c_str())).get(),
                                                                nullptr));
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command.get()));
    KvDeviceCommandResponseSetCode(response.get(), 0);
    KvDeviceCommandResponseSetMessage(response.get(), str("Restoring standard lamp conditions. This is infrequently necessary. "
                                                          "Please leave the instrument on the Calibration Plate during the process."));
    KvDeviceCommandResponsePost(response.get());
}

void Spectrel::sendResponseOnRunLoop(KvDeviceCommandResponseRef response)
{
    // The job is reference counted: release gives up the reference that came with new. It must not
    // be deleted here or used after that line.
    auto* job = new ResponseSendRemoteObjectPerformer(response);
    job->schedule(true);
    job->release();
}

// Decides what an event means and leaves the work to jobs on the run loop, where the framework's
// device is handled. Events without a context are dropped.
void Spectrel::eventHandler(OXEL_DeviceHandle, int32_t event, void* context)
{
    auto* self = static_cast<Spectrel*>(context);
    if (!self)
        return;
    // The event's work on the run loop, logged there as it starts.
    auto scheduleJob = [self](const char* performing, void (Spectrel::*job)()) {
        // The job runs after the handler has returned, so everything is captured by value.
        // performing is kept as a bare pointer, so callers must pass text that lasts, such as the
        // literals used below.
        RunLoopCall::post(self, [self, performing, job] {
            KvLogInfo("%s\n", performing);
            (self->*job)();
        });
    };
    // The lamp restore and the instrument's arrival and departure concern the table only.
    auto scheduleTableJob = [&](const char* what, const char* performing, void (Spectrel::*job)()) {
        if (self->m_kind == kTable) {
            KvLogInfo("%s\n", what);
            scheduleJob(performing, job);
        }
    };
    switch (event) {
    case OXEL_EVENT_BUTTON_PRESSED:
        KvLogInfo("Sending Oxel button press to device center runLoop\n");
        scheduleJob("Performing Oxel button press on device center runLoop", &Spectrel::buttonPressed);
        break;
    case OXEL_EVENT_SCAN_READY_TO_MOVE:
        KvLogInfo("event: eSpectrelScanReadyToMove\n");
        break;
    case OXEL_EVENT_LAMP_RESTORE:
        KvLogInfo("event: eSpectrelLampRestore\n");
        // Posting belongs to the run loop, like every other response of this device.
        scheduleTableJob("Sending long calibration event", "Performing long calibration event from Oxel",
                         &Spectrel::announceLampRestore);
        break;
    case OXEL_EVENT_ARRIVAL:
    case OXEL_EVENT_DEPARTURE: {
        // The instrument put into the table or taken out: either way the table reads its modes again.
        const bool arrival = event == OXEL_EVENT_ARRIVAL;
        KvLogInfo("%s\n", arrival ? "event: eSpectrelArrival" : "event: eSpectrelDeparture");
        // This is the lock that disconnect must not hold while it removes the handler: removal
        // waits for this code, and this code would wait for the lock.
        std::lock_guard<std::recursive_mutex> guard(self->m_deviceLock);
        scheduleTableJob(arrival ? "Sending Oxel connect to Kelt" : "Sending Oxel disconnect from Kelt",
                         arrival ? "Performing connect of Oxel from Kelt" : "Performing disconnect of Oxel from Kelt",
                         &Spectrel::deviceConfigurationChanged);
        break;
    }
    default:
        break;
    }
}

// --- commands ---

bool Spectrel::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this),
                 "bool Spectrel::processCommand(KvDeviceCommandRef, KvDeviceCommandResponseRef)");
    KvShow(command);
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    auto setMessage = [&](const char* message) {
        KvDeviceCommandResponseSetMessage(response, KvAdopt(KvStringCreateWithCString(message ? message : "")).get());
    };
    // Uses the SDK's result for both code and message, so the message is set even when the result
    // is 0. GetDevicePosition replaces it afterwards.
    auto answerSdk = [&](int result) {
        KvDeviceCommandResponseSetCode(response, sdkError2Error(result));
        setMessage(sdkErrorString());
    };
    // The bytes go in without a closing zero, so a reader needs the data's length. A null value
    // leaves the response without data.
    auto setData = [&](const char* value) {
        if (!value)
            return;
        KvDeviceCommandResponseSetData(response, KvAdopt(KvDataCreateWithBytes(value, std::strlen(value))).get());
    };
    // Tested before the busy check below, which would otherwise turn a cancel away just when it is
    // needed.
    if (m_kind == kTable && (name == "CancelMeasure" || name == "MeasureCancel")) {
        KvDeviceCommandResponseSetCode(response, 0);
        if (isMeasuring()) {
            // Only raises the flag. The 0 in the response says that the request was taken, not
            // that the scan has ended; the scan's own response follows separately.
            setCancelRequested(true);
        } else {
            // With nothing to cancel, the table is sent home instead.
            std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
            setOption("OXELT_HoldPosition", "0");
            OXEL_MoveToHomePosition(m_sdkDevice);
            setOption("OXELT_HoldPosition", "0");
        }
        return true;
    }
    // While a scan runs, every command but the table's cancel is refused. Returning true marks it
    // as dealt with, since the response already carries the error.
    if (isMeasuring()) {
        KvDeviceCommandResponseSetCode(response, kErrorDeviceNotAvailable);
        setMessage("");
        return true;
    }
    // On a handheld these names match nothing here and end at the log line at the bottom, although
    // they are registered for both kinds.
    if (m_kind == kTable) {
        if (name == "SetDevicePosition") {
            // strtof gives 0 for a text without a number, so an empty argument counts as
            // coordinate 0.
            const float x = std::strtof(argument(command, "x").c_str(), nullptr);
            const float y = std::strtof(argument(command, "y").c_str(), nullptr);
            int result;
            {
                std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
                result = OXEL_SetPosition(m_sdkDevice, x, y);
            }
            logIfError("OXEL_SetPosition", result);
            answerSdk(result);
            // Comes after the answer has been filled in, so a failure here is logged but doesn't
            // change what the host is told about the move.
            logIfError("OXELT_HOLD_POSITION ", setOption("OXELT_HoldPosition", "0"));
            return true;
        }
        if (name == "GetDevicePosition") {
            float x = 0, y = 0;
            int result;
            {
                std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
                result = OXEL_GetPosition(m_sdkDevice, &x, &y);
            }
            logIfError("OXEL_GetPosition", result);
            answerSdk(result);
            // On success the coordinates take the place of the SDK's text: 1.5 and 2 become
            // "1.500000,2.000000". After an error the SDK's text stays.
            if (result == 0) {
                char position[128];
                std::snprintf(position, sizeof position, "%f,%f", double(x), double(y));
                setMessage(position);
            }
            return true;
        }
        if (name == "GoHome") {
            int result;
            {
                std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
                result = OXEL_MoveToHomePosition(m_sdkDevice);
            }
            logIfError("OXEL_GoToHomePosition", result);
            answerSdk(result);
            return true;
        }
    }
    if (name == "GetOption" || name == "GetCalibrationMatrixToken") {
        // GetCalibrationMatrixToken is an option read like GetOption, with a fixed key in place of
        // the argument.
        const std::string key = name == "GetOption" ? argument(command, "key") : "1004";
        // The code is 0 whatever the read gives; a missing option shows only as a response without
        // data.
        KvDeviceCommandResponseSetCode(response, 0);
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        setData(OXEL_GetOptionD(m_sdkDevice, key.c_str()));
        return true;
    }
    if (name == "CalibrateBlack") {
        // Calibration comes first, because the attributes and the status sent after it have to
        // show its outcome.
        calibrateBlack(response);
        publishDeviceAttributes();
        announceStatus();
        return true;
    }
    if (name == "SetAttribute") {
        const std::string key = argument(command, "key");
        const std::string value = normalisedBoolean(argument(command, "value"));
        {
            // Held until the message has been set, so that no other thread's guarded SDK call
            // comes between setting the option and reading the error text. sdkErrorString takes
            // the lock again inside.
            std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
            if (key == "LowResolutionScan") {
                logIfError("OXEL_LOW_RESOLUTION_KEY - yes", setOption("LowResolution", value));
                KvDeviceCommandResponseSetCode(response, 0);
            } else {
                // The table's foil settings reach the SDK under its own option names.
                std::string sdkKey = key;
                if (m_kind == kTable && (key == "EnableElectrostaticFoil" || key == "EnableElectrostaticFoilButton"))
                    sdkKey = "OXELT_" + key;
                const int result = setOption(sdkKey.c_str(), value);
                logIfError("OXEL_SetOption", result);
                KvDeviceCommandResponseSetCode(response, sdkError2Error(result));
            }
            setMessage(sdkErrorString());
        }
        // Hosts read the settings back from the attributes, so these are rebuilt after each
        // change, and before the status is announced.
        publishDeviceAttributes();
        announceStatus();
        return true;
    }
    // Only here is false returned, which tells the caller that the command was not handled; the
    // response has not been touched by then.
    KvLogError("Could not find custom cmd %s\n", name.c_str());
    return false;
}
