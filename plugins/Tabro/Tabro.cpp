/*
 * Drives a chart reader: after a successful prescan, a scan reads the chart two rows at a time and
 * sends one response per light condition. The scan runs on its own thread and hands each response
 * to the run loop, waiting until it is posted. m_sdkLock serialises the SDK calls; m_measuringLock
 * guards the flags behind busy() and the cancels waiting for an answer. While busy() holds,
 * settings, prescans and further scans are refused. The order is connect, prescan, measure, and a
 * scan uses up its prescan however it ends.
 */
#include "Tabro.h"

#include "PluginValues.h"
#include "ResponseSendRemoteObjectPerformer.h"
#include "TabroSdk.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <strings.h>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;
using pluginvalues::copyString;
using pluginvalues::flag;
using pluginvalues::setFlag;
using pluginvalues::split;

// The one mode of this device; connect publishes it both as the list of modes and as the current
// mode.
constexpr const char* kMode = "ScanningReflectance";
// How long disconnect waits for a scan to stop at its next pass before it gives up waiting (and
// then still joins the thread, which has no more passes to start).
constexpr auto kScanStopWait = std::chrono::seconds(60);

// The published attributes that are SDK options of the same text, in publication order; Firmware
// reads "FirmwareVersion" as well.
const char* const kOptionAttributes[] = {
    "Version", "Firmware", "FirmwareVersion", "WhiteTileID", "CalibrationDate", "ChartType", "ChartSizeX",
    "NumberOfRows", "NumberOfColumns", "PatchSizeX", "PatchSizeY", "LargeBarSizeX", "LargeBarSizeY",
    "DistToLargeBar", "DistToBarcode", "MarkerDistance", "DistToFirstField", "DistToFirstLineY", "PhysicalFilter",
};

} // namespace

// The argument names registered here are the ones setAttributes reads back, so the two places have
// to agree.
Tabro::Tabro(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid) : DevicePlugin(devicePath, pluginPath, sid)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "Tabro::Tabro(KvStringRef, KvStringRef, KvStringRef)");
    if (devicePath && pluginPath) {
        registerCommandArgument("SetAttributes", "keys");
        registerCommandArgument("SetAttributes", "values");
        registerCommand("Prescan");
        registerCommand("CancelMeasure");
    }
}

// A std::thread destroyed while joinable ends the program, hence the join. The cancel flag lets a
// running scan stop before its next pass instead of reading the chart to its end.
Tabro::~Tabro()
{
    if (m_scanThread.joinable()) {
        setFlag(m_cancelLock, m_cancelRequested, true);
        m_scanThread.join();
    }
}

// The caller owns the array: release() hands over the holder's reference without dropping it.
KvArrayRef Tabro::copyInfo()
{
    auto entries = KvAdopt(KvArrayCreate());
    appendUsbInfoEntry(entries.get(), kVendorID, kProductID, "Tabro", "Tabro");
    return entries.release();
}

// --- flags ---

bool Tabro::busy()
{
    // m_measuring covers the scan itself; m_scanActive lasts a little longer, until scanThreadMain
    // has taken the waiting cancels. This mutex is not recursive, so code that holds it must not
    // call busy().
    std::lock_guard<std::mutex> guard(m_measuringLock);
    return m_measuring || m_scanActive;
}

std::string Tabro::option(const char* name)
{
    // The text is copied while the lock is held, so the result does not hang on the SDK's buffer
    // afterwards. Null becomes "", which the atoi callers read as 0. The mutex is recursive
    // because many callers already hold it.
    std::lock_guard<std::recursive_mutex> guard(m_sdkLock);
    const char* value = TABRO_GetOption(name);
    return value ? value : "";
}

// --- SDK results ---

Error Tabro::sdkError2Error(int sdkError)
{
    // The index is the SDK's code: 1 becomes 3, 3 becomes 10 and 10 becomes 9. Codes outside 0 to
    // 15, negative ones included, give kErrorUnknownDeviceError. The position of an entry is its
    // meaning, so a new one can only go at the end.
    static const Error map[] = {0, 3, 1, 10, 24, 40, 41, 19, 42, 27, 9, 29, 43, 44, 45, 46};
    if (sdkError < 0 || sdkError >= int(sizeof(map) / sizeof(map[0])))
        return kErrorUnknownDeviceError;
    return map[sdkError];
}

const char* Tabro::sdkErrorString()
{
    std::lock_guard<std::recursive_mutex> guard(m_sdkLock);
    // The member keeps the text alive after the return; the pointer holds until the next call
    // replaces it.
    m_lastError = option("LastError");
    return m_lastError.c_str();
}

// --- lifecycle ---

DevicePluginConnectResult Tabro::connect()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "DevicePluginConnectResult Tabro::connect()");
    setFlag(m_chartLock, m_chartPrescanned, false);
    setFlag(m_cancelLock, m_cancelRequested, false);
    setFlag(m_measuringLock, m_measuring, false);
    // A unique_lock, because the success path gives the lock up before polling starts, while the
    // failure path keeps it for the reset at the end.
    std::unique_lock<std::recursive_mutex> sdk(m_sdkLock);
    const int code = TABRO_IsConnected();
    logIfError("TABRO_IsConnected", code);
    if (code != 0) {
        KvLogError("[Tabro::connect] - TABRO_IsConnected err: %d, %s\n", code, option("LastError").c_str());
    } else {
        const char* identifier = TABRO_GetOption("MosselDeviceIdentifier");
        const std::string id = identifier ? identifier : "";
        const std::string path = devicePath();
        KvLogInfo("[Tabro::connect] - mossel path: %s\n", id.c_str());
        KvLogInfo("[Tabro::connect] - dev path: %s\n", path.c_str());
        // The SDK's identifier has to be the beginning of this object's path, ignoring case;
        // otherwise the instrument the SDK holds is another one. The empty identifier is ruled out
        // first, since comparing zero characters would match every path.
        if (identifier && !id.empty() && path.size() >= id.size() && strncasecmp(path.c_str(), id.c_str(), id.size()) == 0) {
            KvDeviceRef device = deviceObject();
            KvDeviceSetSerialNumber(device, copyString(option("SerialNumber")).get());
            KvDeviceSetCalibrationStatus(device, 1);
            KvDeviceSetSoftwareMeasureAvailable(device, 1);
            const auto modes = KvAdopt(KvArrayCreate());
            KvArrayAppendValue(modes.get(), str(kMode));
            KvDeviceSetModes(device, modes.get());
            KvDeviceSetMode(device, str(kMode));
            logIfError("TABRO_MoveHome", TABRO_MoveHome());
            // Set before updateAttributes, so that the attributes published there already show
            // these values. m_illuminationMode is the class's own copy of the scan kind, which
            // scanChart and the published attribute use.
            TABRO_SetOption("MeasurementFlow", "0");
            TABRO_SetOption("IlluminationMode", "1");
            TABRO_SetOption("ChartType", "41");
            m_illuminationMode = "1";
            updateAttributes(true);
            sdk.unlock();
            beginPolling();
            return kConnectOK;
        }
    }
    // Reached both when the SDK reports no connection and when its instrument is not the one of
    // this path.
    TABRO_SetOption("Reset", "All");
    return 1;
}

// Does nothing if no scan was ever started or the last one is already joined. The caller raises
// the cancel flag first, as disconnect does, and must not hold m_sdkLock, which the scan needs to
// finish its pass.
void Tabro::waitForScanThread()
{
    if (!m_scanThread.joinable())
        return;
    const bool onRunLoop = CFRunLoopGetCurrent() == KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter());
    const auto deadline = std::chrono::steady_clock::now() + kScanStopWait;
    // The scan thread hands every response to the run loop and waits until it is posted; when this
    // is the run loop, serve it until the thread has handed over its last one.
    while (busy() && std::chrono::steady_clock::now() < deadline) {
        if (onRunLoop)
            KvDeviceCenterRunLoopOnce(KvDeviceCenterGetDistributedCenter());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (busy())
        KvLogError("[Tabro::disconnect] - the scan did not stop within %d s\n", int(kScanStopWait.count()));
    // Cancelled, the thread starts no further pass: what is left is its last hand-over.
    while (onRunLoop && busy())
        KvDeviceCenterRunLoopOnce(KvDeviceCenterGetDistributedCenter());
    m_scanThread.join();
}

bool Tabro::disconnect()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "bool Tabro::disconnect()");
    if (busy())
        setFlag(m_cancelLock, m_cancelRequested, true);
    // Has to come before stopPolling: a scan that found polling on starts it again as it ends,
    // which would undo an earlier stop.
    waitForScanThread();
    setFlag(m_chartLock, m_chartPrescanned, false);
    stopPolling();
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    clearAttributes();
    // With an empty list setMode answers 7 to every mode until the next connect.
    KvDeviceSetModes(device, KvAdopt(KvArrayCreate()).get());
    std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
    TABRO_SetOption("Reset", "All");
    return true;
}

Error Tabro::calibrate()
{
    if (busy())
        return 5;
    // The prescan is dropped even when the device already counts as calibrated and the method
    // returns below, so the next measurement needs a new one.
    setFlag(m_chartLock, m_chartPrescanned, false);
    KvDeviceRef device = deviceObject();
    if (KvDeviceGetCalibrationStatus(device) == 1)
        return kErrorNone;
    // No SDK call is involved; calibrating is a change of status here. Software measuring stays
    // off until setMode finds the status at 1 and turns it on again.
    KvDeviceSetCalibrationStatus(device, 1);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    announceStatus();
    return kErrorNone;
}

Error Tabro::setMode(const std::string& mode)
{
    if (busy())
        return 4;
    KvDeviceRef device = deviceObject();
    KvArrayRef modes = KvDeviceGetModes(device);
    // The mode has to be in the list the device object publishes, compared by exact text. Both
    // refusals, 4 for busy and 7 for an unlisted mode, come before anything is changed.
    bool known = false;
    for (size_t i = 0; modes && i < KvArrayGetCount(modes); ++i) {
        const auto name = static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(modes, i)));
        known = known || (name && mode == KvStringGetCString(name));
    }
    if (!known)
        return 7;
    KvDeviceSetMode(device, copyString(mode).get());
    KvDeviceSetSoftwareMeasureAvailable(device, KvDeviceGetCalibrationStatus(device) == 1);
    announceStatus();
    return kErrorNone;
}

// Publishes and announces just the changes. After a prescan the SDK is not asked: code stays 0 and
// the chart counts as present. With no attribute yet, before is "", so the first answer is
// published whichever it is.
void Tabro::poll()
{
    KvDeviceRef device = deviceObject();
    KvStringRef current = KvDeviceGetAttribute(device, str("ChartInDevice"));
    const std::string before = current ? KvStringGetCString(current) : "";
    int code = 0;
    if (!flag(m_chartLock, m_chartPrescanned)) {
        // Held for the query alone, so that announceStatus below runs without the SDK lock.
        std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
        code = TABRO_IsChartInserted();
    }
    const char* now = code == 0 ? "YES" : "NO";
    if (before != now) {
        KvDeviceSetAttributeForKey(device, str("ChartInDevice"), str(now));
        announceStatus();
    }
}

// --- attributes ---

std::vector<std::string> Tabro::offeredConditions()
{
    // A list that ends in ';' can leave an empty last part, for example "M0;M2;" giving "M0", "M2"
    // and "". It is dropped so that it is not published as a condition.
    std::vector<std::string> conditions = split(option("IlluminationModesKey"), ';');
    if (!conditions.empty() && conditions.back().empty())
        conditions.pop_back();
    return conditions;
}

// With queryChart false the SDK is not asked about the chart, and ChartInDevice keeps its value
// unless a prescan stands, which makes it "YES". The connect passes true, as no prescan can stand
// at that point.
void Tabro::updateAttributes(bool queryChart)
{
    std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
    KvDeviceRef device = deviceObject();
    auto set = [device](const char* key, const std::string& value) {
        KvDeviceSetAttributeForKey(device, str(key), copyString(value).get());
    };
    for (const char* key : kOptionAttributes)
        set(key, option(std::string(key) == "Firmware" ? "FirmwareVersion" : key));
    set("IlluminationMode", m_illuminationMode);
    set("MeasurementFlow", option("MeasurementFlow"));
    set("IlluminationCondition", option("IlluminationCondition"));
    const auto conditions = KvAdopt(KvArrayCreate());
    for (const std::string& c : offeredConditions())
        KvArrayAppendValue(conditions.get(), copyString(c).get());
    KvDeviceSetAttributeForKey(device, str("AvailableIlluminations"), conditions.get());
    // Without a barcode text the attribute keeps its former value. For IsXL below, a MaxChartSizeX
    // of 320 still gives "NO" and 321 gives "YES"; an empty text counts as 0.
    if (const char* barcode = TABRO_GetBarcodeText())
        set("BarcodeText", barcode);
    set("IsXL", std::atoi(option("MaxChartSizeX").c_str()) > 320 ? "YES" : "NO");
    if (flag(m_chartLock, m_chartPrescanned))
        set("ChartInDevice", "YES");
    else if (queryChart)
        set("ChartInDevice", TABRO_IsChartInserted() == 0 ? "YES" : "NO");
}

// Covers the shared table and the seven keys updateAttributes sets beside it. A key added there
// outside the table has to be added here too, or it outlives the connection.
void Tabro::clearAttributes()
{
    KvDeviceRef device = deviceObject();
    for (const char* key : kOptionAttributes)
        KvDeviceSetAttributeForKey(device, str(key), nullptr);
    for (const char* key : {"IlluminationMode", "MeasurementFlow", "IlluminationCondition", "AvailableIlluminations",
                            "BarcodeText", "IsXL", "ChartInDevice"})
        KvDeviceSetAttributeForKey(device, str(key), nullptr);
}

// --- commands ---

bool Tabro::isSettableKey(const std::string& key)
{
    // Exact names, case included. Options that are published but not listed, such as "Version" or
    // "WhiteTileID", are refused with code 9, and so is "Reset".
    static const char* const keys[] = {
        "ChartType", "ChartSizeX", "NumberOfRows", "NumberOfColumns", "PatchSizeX", "PatchSizeY", "LargeBarSizeX",
        "LargeBarSizeY", "DistToLargeBar", "DistToBarcode", "MarkerDistance", "DistToFirstField", "DistToFirstLineY",
        "PhysicalFilter", "MeasurementFlow", "IlluminationMode",
    };
    for (const char* k : keys) {
        if (key == k)
            return true;
    }
    return false;
}

// True means the command was recognised, even if its handler refused it; the refusal is in the
// response's code. False leaves the command to the caller.
bool Tabro::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    if (commandIs(command, "Prescan"))
        prescan(response);
    else if (commandIs(command, "CancelMeasure"))
        cancelMeasure(response);
    else if (commandIs(command, "SetAttributes"))
        setAttributes(command, response);
    else if (commandIs(command, "SetAttribute"))
        setAttribute(command, response);
    else
        return false;
    return true;
}

void Tabro::prescan(KvDeviceCommandResponseRef response)
{
    if (busy()) {
        KvDeviceCommandResponseSetCode(response, 3);
        return;
    }
    // An earlier prescan is dropped before the new attempt, so a failure leaves none standing.
    // Polling pauses meanwhile, which keeps poll from asking about the chart during the prescan,
    // and comes back below if it was on.
    setFlag(m_chartLock, m_chartPrescanned, false);
    const bool wasPolling = isPolling();
    stopPolling();
    {
        std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
        const int code = TABRO_TriggerPreScan();
        logIfError("TABRO_TriggerPreScan", code);
        if (code != 0) {
            KvLogError("[Tabro::prescan] - TABRO_TriggerPreScan extended error: %s\n",
                       option("ExtendedErrorInformation").c_str());
            KvDeviceCommandResponseSetCode(response, sdkError2Error(code));
            // Read before the head is sent home, so that the text belongs to the failed prescan
            // and not to a later SDK call.
            KvDeviceCommandResponseSetMessage(response, copyString(option("LastError")).get());
            logIfError("TABRO_MoveHome", TABRO_MoveHome());
        } else {
            KvDeviceCommandResponseSetCode(response, 0);
            // Set before updateAttributes, which reads the flag and publishes ChartInDevice as
            // "YES" without asking the SDK.
            setFlag(m_chartLock, m_chartPrescanned, true);
            updateAttributes(false);
        }
    }
    if (KvDeviceCommandResponseGetCode(response) == 0)
        announceStatus();
    if (wasPolling)
        beginPolling();
}

void Tabro::cancelMeasure(KvDeviceCommandResponseRef response)
{
    const bool prescanned = flag(m_chartLock, m_chartPrescanned);
    // A standing prescan with no scan running is undone on the spot: head home, flag cleared.
    // Otherwise the request is noted; scanChart looks at it before each pass, and advancedMeasure
    // clears a leftover one.
    if (!prescanned || busy()) {
        setFlag(m_cancelLock, m_cancelRequested, true);
    } else {
        std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
        TABRO_MoveHome();
        setFlag(m_chartLock, m_chartPrescanned, false);
    }
    KvDeviceCommandResponseSetCode(response, 0);
}

int Tabro::applySetting(const std::string& key, const std::string& value)
{
    // Kept as the scan kind and not sent to the SDK, because the scan switches that SDK option
    // itself between read-outs. Values other than "1" count as "0", so "2" selects the dual scan.
    if (key == "IlluminationMode") {
        m_illuminationMode = value == "1" ? "1" : "0";
        return 0;
    }
    std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
    const int code = TABRO_SetOption(key.c_str(), value.c_str());
    logIfError("TABRO_SetOption", code);
    return code;
}

void Tabro::setAttributes(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    if (busy()) {
        KvDeviceCommandResponseSetCode(response, 3);
        KvDeviceCommandResponseSetMessage(response, copyString(option("LastError")).get());
        return;
    }
    const std::vector<std::string> keys = split(argument(command, "keys"), ',');
    const std::vector<std::string> values = split(argument(command, "values"), ',');
    // Keys "ChartSizeX,NumberOfRows" with values "210" are two against one: code 9, and nothing is
    // set.
    if (keys.size() != values.size()) {
        KvDeviceCommandResponseSetCode(response, 9);
        KvDeviceCommandResponseSetMessage(response, str("Number of keys is not equal to number of values"));
        return;
    }
    // Only chart and scan settings reach the SDK: a reset or the instrument's identity do not.
    for (const std::string& key : keys) {
        // The whole list is checked before the first value is applied, so one refused key leaves
        // the settings as they were.
        if (!isSettableKey(key)) {
            KvDeviceCommandResponseSetCode(response, 9);
            KvDeviceCommandResponseSetMessage(response, copyString("\"" + key + "\" cannot be set").get());
            return;
        }
    }
    // Applies keys[i] with values[i] in the given order up to the first failure; the settings
    // before it stay applied.
    for (size_t i = 0; i < keys.size(); ++i) {
        const int code = applySetting(keys[i], values[i]);
        if (code != 0) {
            std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
            const std::string extended = option("ExtendedErrorInformation");
            KvLogError("[Tabro::setAttributes] - TABRO_SetOption2 extended error: %s\n", extended.c_str());
            KvDeviceCommandResponseSetCode(response, sdkError2Error(code));
            KvDeviceCommandResponseSetMessage(response, copyString(extended).get());
            return;
        }
    }
    updateAttributes(false);
    KvDeviceCommandResponseSetCode(response, 0);
}

void Tabro::setAttribute(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    if (busy()) {
        KvDeviceCommandResponseSetCode(response, 3);
        KvDeviceCommandResponseSetMessage(response, copyString(option("LastError")).get());
        return;
    }
    const std::string key = argument(command, "key");
    if (!isSettableKey(key)) {
        KvDeviceCommandResponseSetCode(response, 9);
        KvDeviceCommandResponseSetMessage(response, copyString("\"" + key + "\" cannot be set").get());
        return;
    }
    const int code = applySetting(key, argument(command, "value"));
    // Done after a failure too. Apart from the scan kind the values are read back from the SDK, so
    // the attributes show what it holds and not what was asked for.
    updateAttributes(false);
    KvDeviceCommandResponseSetCode(response, sdkError2Error(code));
}

// --- scan ---

void Tabro::postError(KvDeviceCommandRef command, int code, const std::string& message)
{
    // Posts straight from the calling thread, unlike postResponseOnRunLoop, which the scan thread
    // uses.
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    KvDeviceCommandResponseSetCode(response.get(), code);
    KvDeviceCommandResponseSetMessage(response.get(), copyString(message).get());
    KvDeviceCommandResponsePost(response.get());
}

void Tabro::advancedMeasure(KvDeviceCommandRef command)
{
    if (busy()) {
        postError(command, 6, option("LastError"));
        return;
    }
    // A cancel may have come with no scan running, or just as the last one ended. Its flag would
    // stop this scan before the first pass.
    setFlag(m_cancelLock, m_cancelRequested, false);
    const bool wasPolling = isPolling();
    stopPolling();
    if (!flag(m_chartLock, m_chartPrescanned)) {
        // A missing prescan is answered as SDK code 1, which the table turns into 3.
        postError(command, sdkError2Error(1), "");
        if (wasPolling)
            beginPolling();
        return;
    }
    if (wasPolling)
        beginPolling();
    if (m_scanThread.joinable())
        m_scanThread.join();   // the previous scan has ended (not busy)
    {
        // Both flags go up before the thread exists, so busy() holds from here on and a second
        // measurement cannot start before the thread has run its first line.
        std::lock_guard<std::mutex> guard(m_measuringLock);
        m_measuring = true;
        m_scanActive = true;
    }
    // The scan outlives this call, so the thread gets a reference of its own, which scanThreadMain
    // releases.
    auto copy = static_cast<KvDeviceCommandRef>(const_cast<void*>(KvCopy(command)));
    m_scanThread = std::thread(scanThreadMain, this, copy);
}

void Tabro::scanThreadMain(Tabro* self, KvDeviceCommandRef command)
{
    self->scanChart(command);
    KvRelease(command);
    std::vector<KvDeviceCommandRef> cancels;
    {
        // Clearing m_scanActive and taking the list happen under one lock, the one
        // didReceiveCommand holds while it checks the flag and appends. So a cancel is either in
        // this list or goes the usual way, and none stays behind unanswered.
        std::lock_guard<std::mutex> guard(self->m_measuringLock);
        self->m_scanActive = false;
        cancels.swap(self->m_cancelsToAnswer);
    }
    // The scan has stopped: the reader takes the next sheet's settings now.
    for (KvDeviceCommandRef cancel : cancels) {
        // Answered after m_measuringLock is released: posting waits for the run loop, and commands
        // served there call busy(), which takes that lock.
        const auto response = KvAdopt(KvDeviceCommandResponseCreate(cancel));
        KvDeviceCommandResponseSetCode(response.get(), 0);
        self->postResponseOnRunLoop(response.get());
        KvRelease(cancel);
    }
}

void Tabro::didReceiveCommand(KvDeviceCommandRef command)
{
    // A cancel during a sheet's scan is answered when the scan has stopped, not at once: until
    // then the reader refuses settings and prescans as busy, and a page that starts the next sheet
    // on the cancel's answer would be refused. A cancel the lock refuses goes the usual way.
    if (commandIs(command, "CancelMeasure") && !checkLockAndRespondAccordinglyForCommand(command)) {
        std::lock_guard<std::mutex> guard(m_measuringLock);
        if (m_scanActive) {
            // This path goes past DevicePlugin::didReceiveCommand, so the device's name and path
            // are put on the command here, before it is kept for its answer.
            std::string name;
            deviceName(name);
            const auto nameRef = copyString(name);
            KvDeviceCommandSetDeviceName(command, nameRef.get());
            KvDeviceCommandSetArgument(command, str("Device"), nameRef.get());
            KvDeviceCommandSetDevicePath(command, copyString(devicePath()).get());
            // The list owns this reference until scanThreadMain has answered the cancel and
            // releases it.
            m_cancelsToAnswer.push_back(static_cast<KvDeviceCommandRef>(const_cast<void*>(KvCopy(command))));
            setFlag(m_cancelLock, m_cancelRequested, true);
            return;
        }
    }
    // Reached with m_measuringLock released, since its guard ends with the block above. The
    // command handlers call busy() and would otherwise lock the same mutex twice.
    DevicePlugin::didReceiveCommand(command);
}

void Tabro::restoreAfterScan(const std::string& scanKind)
{
    std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
    // After a single scan the light stands at "0" although the scan kind is "1", so it is set back
    // here.
    TABRO_SetOption("IlluminationMode", scanKind == "0" ? "0" : "1");
    logIfError("TABRO_MoveHome", TABRO_MoveHome());
}

void Tabro::scanChart(KvDeviceCommandRef command)
{
    setFlag(m_measuringLock, m_measuring, true);
    const bool wasPolling = isPolling();
    stopPolling();
    // Read once, so that the passes of one scan agree. "0" is the dual scan with M2, M0 and, where
    // offered, M1; "1" reads M2 alone.
    const std::string scanKind = m_illuminationMode;
    const bool dual = scanKind == "0";
    int rows = 0;
    int columns = 0;
    {
        std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
        rows = std::atoi(option("NumberOfRows").c_str());
        columns = std::atoi(option("NumberOfColumns").c_str());
        TABRO_SetOption("MeasurementFlow", dual ? "1" : "0");
    }
    const std::vector<std::string> offered = offeredConditions();
    const bool offersM1 = std::find(offered.begin(), offered.end(), "M1") != offered.end();
    for (int startRow = 0; startRow < rows; startRow += 2) {
        KvLogInfo("[Tabro::scanChart] - Measuring rows %d and %d...\n", startRow + 1, startRow + 2);
        // Looked at between passes, so a pass under way is still read out and answered. With six
        // rows and a cancel during the first pass, the client gets the first two rows and then
        // code -1023.
        if (flag(m_cancelLock, m_cancelRequested)) {
            KvLogInfo("[Tabro::scanChart] - Cancelling measure...\n");
            const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
            KvDeviceCommandResponseSetCode(response.get(), -1023);
            KvDeviceCommandResponseSetMessage(response.get(), str("Measure Cancelled"));
            postResponseOnRunLoop(response.get());
            break;
        }
        int code = 0;
        {
            std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
            // The single flow reads M2 only, under the light without ultraviolet; the previous
            // read-out (or the end of the last scan) may have left the light with it.
            if (!dual)
                code = TABRO_SetOption("IlluminationMode", "0");
            if (code == 0)
                code = TABRO_TriggerMeasurement(0);
            logIfError("TABRO_TriggerMeasurement", code);
        }
        // Handled outside the SDK lock's block: posting waits for the run loop, which may itself
        // be waiting for that lock.
        if (code != 0) {
            KvLogError("[Tabro::scanChart] - TABRO_TriggerMeasurement extended error: %s\n",
                       option("ExtendedErrorInformation").c_str());
            const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
            KvDeviceCommandResponseSetCode(response.get(), sdkError2Error(code));
            KvDeviceCommandResponseSetMessage(response.get(), copyString(option("LastError")).get());
            postResponseOnRunLoop(response.get());
            break;
        }
        // An odd number of rows leaves one for the last pass: with 5 rows, startRow 4 gives 5 - 4
        // = 1. With 4 rows, startRow 2 gives 4 - 2 = 2.
        const int rowCount = startRow + 2 >= rows ? rows - startRow : 2;
        // The result is not looked at: a failed read-out sends its own error response, and the
        // scan goes on with the next condition or pass.
        readOut(command, startRow, rowCount, columns, "M2");
        if (dual) {
            readOut(command, startRow, rowCount, columns, "M0");
            // An instrument without M1 answers two read-outs per pass; a failing M1 read-out is
            // answered like any other.
            if (offersM1)
                readOut(command, startRow, rowCount, columns, "M1");
        }
    }
    // Also after a failed trigger: the light goes back to the scan kind and the head home.
    restoreAfterScan(scanKind);
    setFlag(m_cancelLock, m_cancelRequested, false);
    // The prescan is spent whether the scan was completed, cancelled or failed.
    setFlag(m_chartLock, m_chartPrescanned, false);
    setFlag(m_measuringLock, m_measuring, false);
    if (wasPolling)
        beginPolling();
}

int Tabro::readOut(KvDeviceCommandRef command, int startRow, int rowCount, int columns, const std::string& condition)
{
    ReadOut readings;
    // readRows has given up m_sdkLock when it returns, so the response below is posted without it.
    // On a failure the readings may be incomplete, and the response carries the error without a
    // set.
    const int result = readRows(startRow, rowCount, columns, readings, condition);
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    if (result != 0) {
        KvDeviceCommandResponseSetCode(response.get(), sdkError2Error(result));
        KvDeviceCommandResponseSetMessage(response.get(), copyString(option("LastError")).get());
    } else {
        KvDeviceCommandResponseSetCode(response.get(), 0);
        KvDeviceCommandResponseSetMessage(response.get(), str(""));
        buildMeasurementSet(readings, response.get(), startRow, columns, condition);
    }
    postResponseOnRunLoop(response.get());
    return result;
}

// Returns false for an unknown condition and leaves out as it was. readRows then gives up, while
// buildMeasurementSet keeps its starting values.
bool Tabro::colorimetryForCondition(const std::string& condition, Colorimetry& out)
{
    if (condition == "M2")
        out = {"0", "0"};
    else if (condition == "M0")
        out = {"1", "1"};
    else if (condition == "M1")
        out = {"2", "1"};
    else
        return false;
    return true;
}

int Tabro::readRows(int startRow, int rowCount, int columns, ReadOut& out, const std::string& condition)
{
    // Held for the whole block, so that no other thread changes an option between a patch's
    // spectrum and its Lab. option and readSpectrum lock it again, which works because the mutex
    // is recursive.
    std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
    const std::vector<std::string> offered = offeredConditions();
    Colorimetry colorimetry{};
    // Checked before an option is touched. The 10 is in the SDK's numbering, and readOut turns it
    // into 9 for the client.
    if (std::find(offered.begin(), offered.end(), condition) == offered.end()
        || !colorimetryForCondition(condition, colorimetry))
        return 10;
    out.spectra.clear();
    out.lab.clear();
    // The light of the condition, then the condition itself.
    int code = TABRO_SetOption("IlluminationMode", colorimetry.sdkIlluminationMode);
    if (code == 0)
        code = TABRO_SetOption("IlluminationCondition", condition.c_str());
    if (code != 0)
        return code;
    // Both lists grow patch by patch, along a row and then to the next, so the same index means
    // the same patch. buildMeasurementSet depends on that order.
    for (int row = startRow; row < startRow + rowCount; ++row) {
        for (int column = 0; column < columns; ++column) {
            std::vector<double> spectrum;
            code = readSpectrum(row, column, spectrum);
            if (code != 0)
                return code;
            out.spectra.push_back(std::move(spectrum));
            TABRO_SetOption("ColorSpaceDescription.Type", "CIELab");
            TABRO_SetOption("Colorimetric.Illumination", "D50");
            TABRO_SetOption("Colorimetric.Observer", "TwoDegree");
            float lab[3] = {0, 0, 0};
            code = TABRO_GetTriStimulus(lab, row, column);
            logIfError("OXEL_GetTriStimulus", code);
            // No Lab 0 in place of a colour the instrument could not compute.
            if (code != 0)
                return code;
            out.lab.push_back({lab[0], lab[1], lab[2]});
        }
    }
    return 0;
}

int Tabro::readSpectrum(int row, int column, std::vector<double>& spectrum)
{
    std::lock_guard<std::recursive_mutex> sdk(m_sdkLock);
    float values[36] = {};
    const int code = TABRO_GetSpectrum(values, row, column);
    logIfError("TABRO_GetSpectrum", code);
    // On a failure the caller's vector is left alone; on success the 36 floats are widened to
    // double.
    if (code == 0)
        spectrum.assign(values, values + 36);
    return code;
}

void Tabro::buildMeasurementSet(const ReadOut& readings, KvDeviceCommandResponseRef response, int startRow, int columns,
                                const std::string& condition)
{
    Colorimetry colorimetry{"0", "0"};
    colorimetryForCondition(condition, colorimetry);
    const auto set = KvAdopt(KvMeasurementSetCreate());
    int row = startRow;
    int column = 0;
    // Row and column are counted along with the index, both from 0. With startRow 2 and 3 columns,
    // index 4 is row 3, column 1. The loop ends with the shorter list, so no index runs past
    // either.
    for (size_t i = 0; i < readings.spectra.size() && i < readings.lab.size(); ++i) {
        const auto measurement = KvAdopt(KvMeasurementCreate(str("Reflective")));
        const auto rowText = copyString(std::to_string(row));
        const auto columnText = copyString(std::to_string(column));
        const auto spectral = KvAdopt(KvMeasurementColorCreate(str("Spectral")));
        KvMeasurementColorSetDoubleValues(spectral.get(), readings.spectra[i].data(), readings.spectra[i].size());
        // 36 values from 380 to 730 are steps of 10, so this text has to change together with the
        // array size in readSpectrum.
        KvMeasurementColorSetAttribute(spectral.get(), str("Range"), str("380,730"));
        const auto lab = KvAdopt(KvMeasurementColorCreate(str("Lab")));
        KvMeasurementColorSetDoubleValues(lab.get(), readings.lab[i].data(), readings.lab[i].size());
        for (KvMeasurementColorRef colour : {spectral.get(), lab.get()}) {
            KvMeasurementColorSetAttribute(colour, str("Row"), rowText.get());
            KvMeasurementColorSetAttribute(colour, str("Column"), columnText.get());
            KvMeasurementColorSetAttribute(colour, str("IlluminationMode"), str(colorimetry.illuminationModeValue));
            KvMeasurementColorSetAttribute(colour, str("Illumination"), copyString(condition).get());
        }
        KvMeasurementColorSetAttribute(lab.get(), str("Obs"), str("TwoDegree"));
        KvMeasurementColorSetAttribute(lab.get(), str("Ill"), str("D50"));
        KvMeasurementAddColor(measurement.get(), spectral.get());
        KvMeasurementAddColor(measurement.get(), lab.get());
        KvMeasurementSetAddMeasurement(set.get(), measurement.get());
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    KvDeviceCommandResponseSetMeasurementSet(response, set.get());
}

void Tabro::postResponseOnRunLoop(KvDeviceCommandResponseRef response)
{
    // The caller waits here for the run loop, so it must hold neither m_sdkLock nor
    // m_measuringLock. The release gives up this method's own reference to the job.
    auto* job = new ResponseSendRemoteObjectPerformer(response);
    job->schedule(true);
    job->release();
}
