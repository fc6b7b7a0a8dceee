#include "DevicePlugin.h"
#include "DevicePluginCommandCall.h"

#include "GlobalLock.h"
#include "NamedEvent.h"
#include "PluginValues.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <dlfcn.h>
#include <exception>
#include <thread>
#include <unordered_map>
#include <unistd.h>

namespace TorvaneDevice {

namespace {

using pluginvalues::str;
using pluginvalues::text;

KvHolder<KvStringRef> copyString(KvStringRef s)
{
    return KvAdopt(s ? static_cast<KvStringRef>(const_cast<void*>(KvCopy(s))) : nullptr);
}

// The plug-in's information entry that names this instrument's vendor and product id.
KvHolder<KvDictionaryRef> copyMatchedEntry(KvLibraryRef library, KvHardwareDeviceRef device)
{
    if (!library || !device)
        return nullptr;
    auto vendor = KvAdopt(KvNumberCreateWithInteger(KvHardwareDeviceGetVendorID(device)));
    auto product = KvAdopt(KvNumberCreateWithInteger(KvHardwareDeviceGetProductID(device)));
    KvHolder<KvDictionaryRef> matched;
    auto info = KvAdopt(static_cast<KvArrayRef>(const_cast<void*>(KvLibraryCopyPropertyForKey(library, str(DevicePlugin::kInfoKey)))));
    if (info && KvGetTypeID(info.get()) == KvArrayGetTypeID()) {
        for (size_t i = 0; i < KvArrayGetCount(info.get()) && !matched; ++i) {
            auto entry = static_cast<KvDictionaryRef>(const_cast<void*>(KvArrayGetValueAtIndex(info.get(), i)));
            if (KvGetTypeID(entry) != KvDictionaryGetTypeID())
                continue;
            KvTypeRef v = KvDictionaryGetObjectForCKey(entry, DevicePlugin::kVendorID);
            KvTypeRef p = KvDictionaryGetObjectForCKey(entry, DevicePlugin::kProductID);
            if (v && p && KvEqual(v, vendor.get()) && KvEqual(p, product.get()))
                matched = KvAdopt(static_cast<KvDictionaryRef>(const_cast<void*>(KvCopy(entry))));
        }
    }
    return matched;
}

std::string entryText(KvDictionaryRef entry, const char* key)
{
    if (!entry)
        return {};
    KvTypeRef value = KvDictionaryGetObjectForCKey(entry, key);
    return value && KvGetTypeID(value) == KvStringGetTypeID() ? text(static_cast<KvStringRef>(const_cast<void*>(value))) : "";
}

const void* retainPlugin(const void* info)
{
    static_cast<DevicePlugin*>(const_cast<void*>(info))->retain();
    return info;
}

void releasePlugin(const void* info)
{
    static_cast<DevicePlugin*>(const_cast<void*>(info))->release();
}

void invalidate(CFRunLoopTimerRef& timer)
{
    if (!timer)
        return;
    CFRunLoopTimerInvalidate(timer);
    CFRelease(timer);
    timer = nullptr;
}

CFRunLoopRef centreLoop()
{
    return KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter());
}

} // namespace

DevicePlugin::DevicePlugin(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
{
    m_hardwareManager = KvAdopt(KvHardwareManagerCreate());
    m_devicePath = copyString(devicePath);
    m_pluginPath = copyString(pluginPath);
    m_sid = text(sid);
    m_library = KvAdopt(pluginPath ? KvLibraryCreate(pluginPath) : nullptr);
    m_information = KvAdopt(KvDictionaryCreate());
    // Made here, not on first use: the centre's thread and the instrument's threads reach it.
    m_device = KvAdopt(KvDeviceCreate());
    KvDeviceSetProxy(m_device.get(), 0);
    KvDeviceSetEnabled(m_device.get(), 1);
    KvDeviceSetAvailable(m_device.get(), 1);
    KvDeviceSetConnected(m_device.get(), 1);
    KvLogRuntime("[DevicePlugin::DevicePlugin(KvStringRef, KvStringRef, KvStringRef)]\n");
    if (!devicePath || !pluginPath)
        return;
    m_matchedEntry = copyMatchedEntry(m_library.get(), KvAdopt(KvHardwareDeviceCreateWithPath(devicePath)).get());
    if (m_matchedEntry) {
        KvTypeRef flag = KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kHandlesDisconnection);
        m_handlesDisconnection = flag && KvGetTypeID(flag) == KvNumberGetTypeID()
            && KvNumberGetBoolean(static_cast<KvNumberRef>(const_cast<void*>(flag)));
    }
    std::string name;
    deviceName(name);
    m_logFileName = "device_" + name + "_" + std::to_string(getpid()) + ".log";
    if (m_logFileName.size() > 1023)
        m_logFileName.resize(1023);
    KvLogSetOutputFile(m_logFileName.c_str());
    KvLogInfo("[DevicePlugin::DevicePlugin] - Plugin Device Path: %s\n", text(m_devicePath.get()).c_str());
    KvLogInfo("[DevicePlugin::DevicePlugin] - Plugin: %s\n", text(m_pluginPath.get()).c_str());
    KvLogBuildInformationForPlatform(0);
    KvHardwareManagerRegisterCallbacks(m_hardwareManager.get(), __hardwareManagerMatchCallback,
                                       __hardwareManagerRemovalCallback, this);
    registerDefaultCommands();
}

DevicePlugin::~DevicePlugin()
{
    KvLogRuntime("[DevicePlugin::~DevicePlugin()]\n");
    killLockTimer();
    if (m_registered) {
        std::string name;
        deviceName(name);
        KvDeviceCenterUnregisterCommandObserver(KvDeviceCenterGetDistributedCenter(), this,
                                                KvAdopt(KvStringCreateWithCString(name.c_str())).get());
    }
    stop();
    KvHardwareManagerRegisterCallbacks(m_hardwareManager.get(), nullptr, nullptr, nullptr);
}

// --- defaults of the virtual operations ---

void DevicePlugin::displayName(std::string& out)
{
    KvLogRuntime("[DevicePlugin::displayName(std::string&)]\n");
    if (m_matchedEntry && KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kDisplayName))
        out = entryText(m_matchedEntry.get(), kDisplayName);
}

void DevicePlugin::logIfError(const char* function, int sdkError)
{
    if (sdkError != 0)
        KvLogError("[DevicePlugin::logIfError] - { func: %s, err: %d, msg: %s }\n", function, sdkError, sdkErrorString());
}

Error DevicePlugin::sdkError2Error(int)
{
    KvLogRuntime("[DevicePlugin::sdkError2Error(int)]\n");
    return kErrorUnknownDeviceError;
}

const char* DevicePlugin::sdkErrorString()
{
    return "<No error string, see KvError for the meaning of this error>";
}

DevicePluginConnectResult DevicePlugin::connect()
{
    KvLogRuntime("[DevicePlugin::connect()]\n");
    return kConnectFailed;
}

bool DevicePlugin::disconnect()
{
    KvLogRuntime("[DevicePlugin::disconnect()]\n");
    return false;
}

Error DevicePlugin::calibrate()
{
    KvLogRuntime("[DevicePlugin::calibrate()]\n");
    return kErrorNotImplemented;
}

Error DevicePlugin::measure(KvMeasurementSetRef)
{
    KvLogRuntime("[DevicePlugin::measure(KvMeasurementSetRef)]\n");
    return kErrorNotImplemented;
}

Error DevicePlugin::setMode(const std::string&)
{
    return kErrorNotImplemented;
}

bool DevicePlugin::usesAdvancedMeasure()
{
    return false;
}

void DevicePlugin::advancedMeasure(KvDeviceCommandRef)
{
    KvLogRuntime("[DevicePlugin::advancedMeasure(KvDeviceCommandRef)]\n");
}

bool DevicePlugin::measuresWithoutCalibration()
{
    return false;
}

void DevicePlugin::clearCalibration()
{
    KvLogRuntime("[DevicePlugin::clearCalibration()]\n");
}

bool DevicePlugin::processCommand(KvDeviceCommandRef, KvDeviceCommandResponseRef)
{
    KvLogRuntime("[DevicePlugin::processCommand(KvDeviceCommandRef, KvDeviceCommandResponseRef)]\n");
    return false;
}

bool DevicePlugin::wantsPolling()
{
    return false;
}

void DevicePlugin::poll() {}

void DevicePlugin::didStart()
{
    KvLogRuntime("[DevicePlugin::didStart()]\n");
}

void DevicePlugin::didStop()
{
    KvLogRuntime("[DevicePlugin::didStop()]\n");
}

bool DevicePlugin::isPresentWithoutHardwareManager()
{
    return m_handlesDisconnection;
}

double DevicePlugin::lockTimeout()
{
    return kMaxLockTimeout;
}

// --- names and the command registry ---

void DevicePlugin::deviceName(std::string& out) const
{
    if (m_matchedEntry && KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kDeviceName))
        out = entryText(m_matchedEntry.get(), kDeviceName);
}

std::string DevicePlugin::devicePath() const
{
    return text(m_devicePath.get());
}

bool DevicePlugin::commandIs(KvDeviceCommandRef command, const char* name)
{
    return text(KvDeviceCommandGetCommandName(command)) == name;
}

std::string DevicePlugin::argument(KvDeviceCommandRef command, const char* key)
{
    return text(KvDeviceCommandGetArgument(command, str(key)));
}

void DevicePlugin::registerCommand(const std::string& name)
{
    KvLogRuntime("[DevicePlugin::registerCommand(const std::string&)]\n");
    registerDefaultCommands();
    if (KvDictionaryGetObjectForCKey(m_commands.get(), name.c_str()))
        return;
    KvDictionarySetObjectForCKey(m_commands.get(), name.c_str(), KvAdopt(KvArrayCreate()).get());
}

void DevicePlugin::registerCommandArgument(const std::string& name, const std::string& argument)
{
    registerCommand(name);
    auto arguments = static_cast<KvArrayRef>(const_cast<void*>(KvDictionaryGetObjectForCKey(m_commands.get(), name.c_str())));
    KvArrayAppendValue(arguments, KvAdopt(KvStringCreateWithCString(argument.c_str())).get());
}

void DevicePlugin::registerDefaultCommands()
{
    if (m_commands)
        return;
    m_commands = KvAdopt(KvDictionaryCreate());
    for (const char* name : {"GetCommands", "Poll", "poll", "Status", "Disable", "Enable", "Quit"})
        registerCommand(name);
    registerCommandArgument("Measure", "source");
    registerCommandArgument("SetMode", "Mode");
    registerCommandArgument("Calibrate", "source");
    registerCommandArgument("SetAttribute", "Key");
    registerCommandArgument("SetAttribute", "value");
}

KvDeviceRef DevicePlugin::deviceObject()
{
    return m_device.get();
}

void DevicePlugin::commandObserver(void* context, KvDeviceCommandRef command)
{
    auto* plugin = static_cast<DevicePlugin*>(context);
    const auto held = KvRetainHeld(command);
    plugin->didReceiveCommand(held.get());
}

void DevicePlugin::registerIfNeeded()
{
    if (m_registered)
        return;
    m_registered = true;
    std::string name;
    deviceName(name);
    const auto nameRef = KvAdopt(KvStringCreateWithCString(name.c_str()));
    KvDeviceRef device = deviceObject();
    KvDeviceSetName(device, nameRef.get());
    if (m_devicePath)
        KvDeviceSetPath(device, m_devicePath.get());
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    KvDeviceSetAttributeForKey(device, str("_sid_"), KvAdopt(KvStringCreateWithCString(m_sid.c_str())).get());
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    if (m_devicePath)
        KvDeviceCenterRegisterSourceNameAsServer(centre, m_devicePath.get());
    KvDeviceCenterRegisterCommandObserver(centre, this, nameRef.get(), commandObserver, 1);

    const auto criteria = KvAdopt(KvDictionaryCreate());
    if (m_matchedEntry) {
        if (KvTypeRef v = KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kVendorID))
            KvDictionarySetObjectForKey(criteria.get(), kKvHardwareVendorID, v);
        if (KvTypeRef p = KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kProductID))
            KvDictionarySetObjectForKey(criteria.get(), kKvHardwareProductID, p);
        // Linux builds are 64-bit: the x64 class applies.
        if (KvTypeRef c = KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kDeviceClassx64))
            KvDictionarySetObjectForKey(criteria.get(), kKvHardwareDeviceClass, c);
    }
    KvHardwareManagerSetDeviceMatchingCriteria(m_hardwareManager.get(), criteria.get());
}

// --- commands ---

bool DevicePlugin::deviceExistsAndIsStillPluggedIn()
{
    if (isPresentWithoutHardwareManager())
        return true;
    if (m_devicePath && KvHardwareManagerGetDeviceWithPath(m_hardwareManager.get(), m_devicePath.get()))
        return true;
    KvLogDebug("--------> [DevicePlugin::deviceExistsAndIsStillPluggedIn] - device not connnected to computer anymore!\n");
    return false;
}

KvHolder<KvDeviceCommandRef> DevicePlugin::copyButtonCommand(const char* name) const
{
    std::string deviceNameText;
    deviceName(deviceNameText);
    auto command = KvAdopt(KvDeviceCommandCreateForDevice(
        str(name), KvAdopt(KvStringCreateWithCString(deviceNameText.c_str())).get(), m_devicePath.get(), nullptr));
    KvDeviceCommandSetArgument(command.get(), str("source"), str("hardware"));
    return command;
}

void DevicePlugin::postBeginResponse(const char* name)
{
    const auto begin = copyButtonCommand(name);
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(begin.get()));
    KvDeviceCommandResponseSetCode(response.get(), 0);
    KvDeviceCommandResponsePost(response.get());
    if (m_runLoopMode)
        KvDeviceCenterRunLoopOnce(KvDeviceCenterGetDistributedCenter());
}

void DevicePlugin::didReceiveCommand(KvDeviceCommandRef command)
{
    struct CommandEntry
    {
        void (DevicePlugin::*handler)(CommandCall&);
        bool answered;   // false: handled before the response is made and the lock is checked
    };
    // The default commands by name (the names are case-sensitive). Any other name goes to the
    // device class (processCommand).
    static const std::unordered_map<std::string, CommandEntry> kCommands = {
        {"_KillInstanceNow", {&DevicePlugin::ignoreCommand, false}},
        {"__Unproxy__", {&DevicePlugin::ignoreCommand, false}},
        {"DieAQuickDeath", {&DevicePlugin::dieCommand, false}},
        {"Lock", {&DevicePlugin::lockCommand, true}},
        {"Unlock", {&DevicePlugin::unlockCommand, true}},
        {"ClearCalibration", {&DevicePlugin::clearCalibrationCommand, true}},
        {"GetCommands", {&DevicePlugin::getCommandsCommand, true}},
        {"Poll", {&DevicePlugin::statusCommand, true}},
        {"poll", {&DevicePlugin::statusCommand, true}},
        {"Status", {&DevicePlugin::statusCommand, true}},
        {"Disable", {&DevicePlugin::deprecatedCommand, true}},
        {"Enable", {&DevicePlugin::deprecatedCommand, true}},
        {"SetAttribute", {&DevicePlugin::setAttributeCommand, true}},
        {"Quit", {&DevicePlugin::ignoreCommand, true}},
        {"Calibrate", {&DevicePlugin::calibrateCommand, true}},
        {"Measure", {&DevicePlugin::measureCommand, true}},
        {"SetMode", {&DevicePlugin::setModeCommand, true}},
    };
    static const CommandEntry kDeviceClassCommand{&DevicePlugin::deviceClassCommand, true};

    if (!deviceExistsAndIsStillPluggedIn()) {
        die_a_QuickDeath();
        return;
    }
    KvStringRef theirPath = KvDeviceCommandGetDevicePath(command);
    if (theirPath && KvStringGetLength(theirPath) > 0 && m_devicePath && KvStringGetLength(m_devicePath.get()) > 0
        && KvStringCompare(m_devicePath.get(), theirPath, 1) != 0)
        return;
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    if (strcasecmp(name.c_str(), "poll") != 0)
        KvLogDebug("[DevicePlugin::didReceiveCommand] %s\n", name.c_str());
    const auto found = kCommands.find(name);
    const CommandEntry& entry = found == kCommands.end() ? kDeviceClassCommand : found->second;
    CommandCall call(command, name);
    // Ending the instrument's process passes the lock no more than any other command: a client
    // that does not hold the lock cannot end the instrument under its holder.
    const bool deathRefused = entry.handler == &DevicePlugin::dieCommand && checkLockAndRespondAccordinglyForCommand(command);
    if (!entry.answered && !deathRefused) {
        (this->*entry.handler)(call);
        return;
    }

    std::string deviceNameText;
    deviceName(deviceNameText);
    const auto nameRef = KvAdopt(KvStringCreateWithCString(deviceNameText.c_str()));
    KvDeviceCommandSetDeviceName(command, nameRef.get());
    KvDeviceCommandSetArgument(command, str("Device"), nameRef.get());
    KvDeviceCommandSetDevicePath(command, m_devicePath.get());
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    call.response = response.get();
    KvDeviceCommandResponseSetCode(call.response, 0);

    if (deathRefused || checkLockAndRespondAccordinglyForCommand(command)) {
        KvDeviceCommandResponseSetCode(call.response, kErrorDeviceLocked);
        KvDeviceCommandResponsePost(call.response);
        return;
    }

    KvReceiptRef receipt = KvDeviceCommandGetReceipt(command);
    call.sender = receipt ? text(KvReceiptGetProcessIdentifier(receipt)) : "";
    call.device = deviceObject();
    (this->*entry.handler)(call);
    announceStatus();
    if (call.post) {
        KvLogInfo("[DevicePlugin::didReceiveCommand] - posting response for cmd %s\n", name.c_str());
        KvDeviceCommandResponseSetCode(call.response, call.code);
        if (call.code != 0) {
            if (const char* message = sdkErrorString())
                KvDeviceCommandResponseSetMessage(call.response, str(message));
        }
        KvDeviceCommandResponsePost(call.response);
    }
}

// --- lock ---

bool DevicePlugin::checkLockAndRespondAccordinglyForCommand(KvDeviceCommandRef command)
{
    KvLogRuntime("[DevicePlugin::checkLockAndRespondAccordinglyForCommand(KvDeviceCommandRef)]\n");
    const std::string holder = lockHolder();
    if (holder.empty())
        return false;
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(command);
    // Only the instrument's own button passes the lock: its commands come from this very process.
    // A client that writes "source" = "hardware" into a command gains nothing.
    const std::string sender = receipt ? text(KvReceiptGetProcessIdentifier(receipt)) : "";
    const std::string self = text(KvDeviceCenterGetProcessIdentifier(KvDeviceCenterGetDistributedCenter()));
    if (argument(command, "source") == "hardware" && !sender.empty() && sender == self)
        return false;
    if (sender == holder) {
        startLockTimer();
        return false;
    }
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    return !(name == "GetCommands" || name == "Poll" || name == "poll" || name == "Status");
}

std::string DevicePlugin::lockHolder() const
{
    std::lock_guard<std::mutex> guard(m_lockHolderLock);
    return m_lockHolder;
}

void DevicePlugin::setLockHolder(const std::string& holder)
{
    std::lock_guard<std::mutex> guard(m_lockHolderLock);
    m_lockHolder = holder;
}

void DevicePlugin::startLockTimer()
{
    KvLogRuntime("[DevicePlugin::startLockTimer()]\n");
    invalidate(m_lockTimer);
    double t = lockTimeout();
    t = t < 0 ? 0 : (t > kMaxLockTimeout ? kMaxLockTimeout : t);
    CFRunLoopTimerContext context{0, this, retainPlugin, releasePlugin, nullptr};
    m_lockTimer = CFRunLoopTimerCreate(t, 0, deviceLockTimerCallback, &context);
    CFRunLoopAddTimer(centreLoop(), m_lockTimer, "");
}

void DevicePlugin::deviceLockTimerCallback(CFRunLoopTimerRef, void* info)
{
    KvLogRuntime("[DevicePlugin::deviceLockTimerCallback(CFRunLoopTimerRef, void*)]\n");
    auto* plugin = static_cast<DevicePlugin*>(info);
    if (!plugin)
        return;
    plugin->retain();
    invalidate(plugin->m_lockTimer);
    plugin->setLockHolder("");
    plugin->announceStatus();
    plugin->release();
}

void DevicePlugin::killLockTimer()
{
    KvLogRuntime("[DevicePlugin::killLockTimer()]\n");
    invalidate(m_lockTimer);
}

// --- status and polling ---

void DevicePlugin::announceStatus()
{
    KvLogRuntime("[DevicePlugin::announceStatus()]\n");
    announceStatusNoRunLoop();
}

void DevicePlugin::announceStatusNoRunLoop()
{
    KvLogRuntime("[DevicePlugin::announceStatusNoRunLoop()]\n");
    std::lock_guard<std::mutex> guard(m_statusLock);
    if (!m_connected || KvStringGetLength(KvDeviceGetName(m_device.get())) == 0) {
        KvLogDebug("[DevicePlugin::announceStatusNoRunLoop] - Cannot annouce status at this time.\n");
        return;
    }
    auto setText = [this](const char* key, const std::string& value) {
        KvDeviceSetAttributeForKey(m_device.get(), str(key), KvAdopt(KvStringCreateWithCString(value.c_str())).get());
    };
    setText("AutoCalibratesOnButtonPress", m_autoCalibratesOnButtonPress ? "true" : "false");
    std::string display;
    displayName(display);
    setText("DisplayName", display);
    setText("_sid_", m_sid);
    const std::string holderText = lockHolder();
    const auto holder = KvAdopt(holderText.empty() ? nullptr : KvStringCreateWithCString(holderText.c_str()));
    KvDeviceSetLockHolder(m_device.get(), holder.get());
    setText("DevicePath", text(m_devicePath.get()));
    setText("DeviceProcessPID", std::to_string(getpid()));
    setText("DeviceLogName", m_logFileName);
    std::string version;
    serviceVersion(version);
    KvDeviceSetServiceVersion(m_device.get(), KvAdopt(KvStringCreateWithCString(version.c_str())).get());
    KvDevicePostStatus(m_device.get());
}

namespace {
void pollTimerCallback(CFRunLoopTimerRef, void* info)
{
    auto* plugin = static_cast<DevicePlugin*>(info);
    if (plugin)
        plugin->poll();
}
} // namespace

KvDictionaryRef DevicePlugin::appendUsbInfoEntry(KvArrayRef entries, long long vendorId, long long productId,
                                                 const char* deviceName, const char* displayName)
{
    const auto entry = KvAdopt(KvDictionaryCreate());
    pluginvalues::setNumber(entry.get(), kVendorID, vendorId);
    pluginvalues::setNumber(entry.get(), kProductID, productId);
    KvDictionarySetObjectForCKey(entry.get(), kDeviceClassx64, pluginvalues::str("USB"));
    KvDictionarySetObjectForCKey(entry.get(), kDeviceName, pluginvalues::str(deviceName));
    if (displayName)
        KvDictionarySetObjectForCKey(entry.get(), kDisplayName, pluginvalues::str(displayName));
    KvArrayAppendValue(entries, entry.get());
    return entry.get();
}

double DevicePlugin::pollInterval()
{
    const char* text = std::getenv("KVDD_POLL_INTERVAL");
    if (!text)
        return kPollInterval;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    return end != text && *end == '\0' && seconds >= 0.05 && seconds <= 60 ? seconds : kPollInterval;
}

void DevicePlugin::beginPolling()
{
    std::lock_guard<std::mutex> guard(m_pollLock);
    if (++m_pollingCounter == 1) {
        CFRunLoopTimerContext context{0, this, retainPlugin, releasePlugin, nullptr};
        m_pollTimer = CFRunLoopTimerCreate(0, pollInterval(), pollTimerCallback, &context);
        CFRunLoopAddTimer(centreLoop(), m_pollTimer, "");
    }
}

void DevicePlugin::stopPolling()
{
    KvLogRuntime("[DevicePlugin::stopPolling()]\n");
    std::lock_guard<std::mutex> guard(m_pollLock);
    invalidate(m_pollTimer);
    m_pollingCounter = 0;
}

bool DevicePlugin::isPolling()
{
    std::lock_guard<std::mutex> guard(m_pollLock);
    return m_pollingCounter > 0;
}

void DevicePlugin::serviceVersion(std::string& out) const
{
    // The build revision compiled into the plug-in.
#ifdef LUMEROC_BUILD_REVISION
    out = LUMEROC_BUILD_REVISION;
#else
    out.clear();
#endif
}

// --- hardware events ---

void DevicePlugin::__hardwareManagerMatchCallback(KvHardwareManagerRef, KvHardwareDeviceRef device, void* context)
{
    KvLogDebug("[DevicePlugin::__hardwareManagerMatchCallback]\n");
    if (context)
        static_cast<DevicePlugin*>(context)->hardwareWasMatched(device);
}

void DevicePlugin::__hardwareManagerRemovalCallback(KvHardwareManagerRef, KvHardwareDeviceRef device, void* context)
{
    KvLogDebug("[DevicePlugin::__hardwareManagerRemovalCallback]\n");
    if (context)
        static_cast<DevicePlugin*>(context)->hardwareWasRemoved(device);
}

void DevicePlugin::hardwareWasMatched(KvHardwareDeviceRef device)
{
    KvLogDebug("[DevicePlugin::hardwareWasMatched]\n");
    const auto path = KvAdopt(KvHardwareDeviceCopyPath(device));
    if (path && m_devicePath && KvStringCompare(path.get(), m_devicePath.get(), 1) == 0)
        didAttach(device);
}

void DevicePlugin::hardwareWasRemoved(KvHardwareDeviceRef device)
{
    KvLogDebug("[DevicePlugin::hardwareWasRemoved]\n");
    const auto path = KvAdopt(KvHardwareDeviceCopyPath(device));
    if (path && m_devicePath && KvStringCompare(path.get(), m_devicePath.get(), 1) == 0)
        didDetach(device);
}

void DevicePlugin::didAttach(KvHardwareDeviceRef device)
{
    const auto path = KvAdopt(KvHardwareDeviceCopyPath(device));
    KvLogDebug("[DevicePlugin::didAttach] - %s\n", path ? KvStringGetCString(path.get()) : "no path");
    const std::string pathText = text(path.get());
    os::GlobalLock deviceLock(pathText);
    m_connected = false;
    m_hardwareDevice = KvRetainHeld(device);
    std::string family;
    deviceName(family);
    if (m_matchedEntry && KvDictionaryGetObjectForCKey(m_matchedEntry.get(), kSharedFamilyLockName))
        family = entryText(m_matchedEntry.get(), kSharedFamilyLockName);

    auto tryConnect = [&](const char* exceptionText) {
        DevicePluginConnectResult result = kConnectFailed;
        os::GlobalLock familyLock(family);
        if (familyLock.obtained()) {
            std::lock_guard<std::mutex> guard(m_connectionLock);
            try {
                result = connect();
            } catch (...) {
                KvLogError("%s", exceptionText);
                result = kConnectFailed;
            }
        } else {
            KvLogError("[DevicePlugin::didAttach] - Failed to aquire connection lock {%s}\n", family.c_str());
        }
        return result;
    };
    DevicePluginConnectResult result = tryConnect("[DevicePlugin::didAttach] - connect 1st try excetion\n");
    if (result == kConnectNotYet) {
        KvLogWarning("[DevicePlugin::didAttach] - Sleeping a bit then trying to connect again in 5 seconds\n");
        std::this_thread::sleep_for(std::chrono::duration<double>(kConnectRetryDelay));
        result = tryConnect("[DevicePlugin::didAttach] - connect 2nd try excetion\n");
    }
    if (result != kConnectOK) {
        KvLogDebug("The connection result was not okay, it was %d\n", result);
        if (TestAndSetDying()) {
            KvLogError("[DevicePlugin::didAttach] - Failed to connect to device, killing with restart error code\n");
            KvHardwareManagerClose(m_hardwareManager.get());
            stopPolling();
            exitDeviceService(kErrorHardwareNotFound);
        }
    } else {
        KvLogDebug("Device is now available\n");
        KvDeviceSetAvailable(deviceObject(), 1);
        m_connected = true;
        announceStatus();
        releaseStartupLock();
    }
    // After a failed attach the start-up lock stays taken until the process has ended, so the
    // daemon never takes a child on its way out for a running one.
}

void DevicePlugin::didDetach(KvHardwareDeviceRef)
{
    KvLogInfo("[DevicePlugin::didDetach]\n");
    if (!TestAndSetDying())
        return;
    m_connected = false;
    bool ended;
    {
        std::lock_guard<std::mutex> guard(m_connectionLock);
        try {
            ended = disconnect();
        } catch (...) {
            KvLogError("[DevicePlugin::didDetach] - disconnect exception\n");
            ended = true;
        }
    }
    if (ended) {
        stop();
        exitDeviceService(0);
    } else {
        m_connected = true;
        ResetDying();
    }
}

void DevicePlugin::die_a_QuickDeath()
{
    KvLogDebug("[DevicePlugin::die_a_QuickDeath]\n");
    if (!TestAndSetDying())
        return;
    KvLogDebug("[DevicePlugin::die_a_QuickDeath] - IN\n");
    m_connected = false;
    {
        std::lock_guard<std::mutex> guard(m_connectionLock);
        try {
            disconnect();
        } catch (...) {
            KvLogError("[DevicePlugin::die_a_QuickDeath()] - disconnect excetion\n");
        }
    }
    KvLogDebug("[DevicePlugin::die_a_QuickDeath] - OUT\n");
    exitDeviceService(0);
}

bool DevicePlugin::TestAndSetDying()
{
    std::lock_guard<std::mutex> guard(m_dyingLock);
    KvLogInfo("[DevicePlugin::TestAndSetDying] - {%s}\n", text(m_devicePath.get()).c_str());
    if (m_dying)
        return false;
    KvLogInfo("[DevicePlugin::TestAndSetDying] - device was not dying, setting it up to die now\n");
    m_dying = true;
    return true;
}

void DevicePlugin::ResetDying()
{
    std::lock_guard<std::mutex> guard(m_dyingLock);
    KvLogInfo("[DevicePlugin::ResetDying] {%s}\n", text(m_devicePath.get()).c_str());
    m_dying = false;
}

void DevicePlugin::exitDeviceService(int code)
{
    KvLogDebug("[DevicePlugin::exitDeviceService] - error code: %d\n", code);
    m_exitCode = code;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    if (m_runLoopMode)
        KvDeviceCenterRunLoopOnce(centre);
    KvLogDebug("[DevicePlugin::exitDeviceService] - finished running the run loop one last time\n");
    if (m_runLoopMode)
        KvDeviceCenterStopRunLoop(centre);
}

void DevicePlugin::sendButtonCommand(const char* name)
{
    KvDeviceSendCommand(deviceObject(), copyButtonCommand(name).get());
}

void DevicePlugin::hardwareInitiatedCalibrateCommand()
{
    KvLogRuntime("[DevicePlugin::hardwareInitiatedCalibrateCommand()]\n");
    sendButtonCommand("Calibrate");
}

void DevicePlugin::hardwareInitiatedMeasurementCommand()
{
    KvLogRuntime("[DevicePlugin::hardwareInitiatedMeasurementCommand()]\n");
    postBeginResponse("BeginMeasure");
    sendButtonCommand("Measure");
}

void DevicePlugin::setAutoCalibrateOnButtonPress(bool flag)
{
    KvLogRuntime("[DevicePlugin::setAutoCalibrateOnButtonPress(bool)]\n");
    if (m_autoCalibratesOnButtonPress.exchange(flag) == flag)
        return;
    announceStatus();
}

// --- running ---

void DevicePlugin::releaseStartupLock()
{
    m_startupLock.reset();
}

void DevicePlugin::startDeathWatch()
{
    retain();
    std::thread([this] {
        KvLogDebug("About to wait for the death watching event in the death watching thread\n");
        const std::string base = os::GlobalLock::nameFor("12345" + devicePath());
        auto request = std::make_unique<os::NamedEvent>(base);
        // The answer stays open until the process ends, so the daemon can wait for it.
        static os::NamedEvent* answer = nullptr;
        answer = new os::NamedEvent(base + "ret");
        if (!request->isValid() || !answer->isValid()) {
            release();
            return;
        }
        request->wait(-1);
        KvLogInfo("Scheduling the plugin instance to die\n");
        CFRunLoopScheduleSource(centreLoop(), [](void* info) {
            auto* plugin = static_cast<DevicePlugin*>(info);
            KvLogInfo("About to die a quick death because the death watching thread told us to\n");
            plugin->die_a_QuickDeath();
            // The instrument is let go: tell the daemon.
            answer->signal();
            plugin->release();
        }, this);
    }).detach();
}

bool DevicePlugin::startWithoutRunLoop()
{
    // The daemon delivers the first command once this lock is free: held until the instrument is
    // attached (or the start has failed).
    m_startupLock = std::make_unique<os::GlobalLock>(devicePath());
    startDeathWatch();
    registerIfNeeded();
    KvHardwareManagerOpen(m_hardwareManager.get());
    if (!m_devicePath || !KvAdopt(KvHardwareDeviceCreateWithPath(m_devicePath.get()))) {
        m_exitCode = kErrorHardwareNotFound;
        return false;   // the start-up lock goes with the process
    }
    // Matches found on opening are reported on the centre's loop before this job runs.
    retain();
    CFRunLoopScheduleSource(centreLoop(), [](void* info) {
        auto* plugin = static_cast<DevicePlugin*>(info);
        bool dying;
        {
            std::lock_guard<std::mutex> guard(plugin->m_dyingLock);
            dying = plugin->m_dying;
        }
        if (!dying)
            plugin->releaseStartupLock();
        plugin->release();
    }, this);
    didStart();
    announceStatus();
    if (wantsPolling())
        beginPolling();
    return true;
}

bool DevicePlugin::start()
{
    m_runLoopMode = true;
    if (startWithoutRunLoop())
        KvDeviceCenterRunLoop(KvDeviceCenterGetDistributedCenter());
    return true;
}

void DevicePlugin::stop()
{
    stopPolling();
    KvHardwareManagerClose(m_hardwareManager.get());
    didStop();
    announceStatus();
    if (m_runLoopMode)
        KvDeviceCenterStopRunLoop(KvDeviceCenterGetDistributedCenter());
}

int __InternalDevicePluginRunWithInstance(DevicePlugin* plugin, int code, const wchar_t** args)
{
    if (code == 3 && args && args[2] && std::wcscmp(args[2], L"-norunloop") == 0) {
        plugin->startWithoutRunLoop();
        return plugin->exitCode();
    }
    plugin->start();
    return plugin->exitCode();
}

} // namespace TorvaneDevice
