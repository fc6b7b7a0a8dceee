#include "DeviceServiceManager.h"

#include "ChildProcess.h"
#include "DeviceClient.h"
#include "DevicePluginHandler.h"
#include "DevicePluginInstance.h"
#include "DistributedCenter.h"
#include "KvResponse.h"
#include "KvServiceSettings.h"
#include "NetworkAdvertisement.h"
#include "PowerNotificationWatcher.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

void matchCallback(KvHardwareManagerRef, KvHardwareDeviceRef device, void* context)
{
    if (KvLogGetLevel() < 2)
        KvLogDebug("[DeviceServiceManager::__hardwareManagerMatchCallback] - %s\n", text(KvHardwareDeviceGetName(device)).c_str());
    const auto held = KvRetainHeld(device);
    static_cast<DeviceServiceManager*>(context)->didAttach(held.get());
}

void removalCallback(KvHardwareManagerRef, KvHardwareDeviceRef device, void* context)
{
    if (KvLogGetLevel() < 2)
        KvLogDebug("[DeviceServiceManager::__hardwareManagerRemovalCallback] - %s\n", text(KvHardwareDeviceGetName(device)).c_str());
    const auto held = KvRetainHeld(device);
    static_cast<DeviceServiceManager*>(context)->didDetach(held.get());
}

void commandObserver(void* context, KvDeviceCommandRef command)
{
    static_cast<DeviceServiceManager*>(context)->receivedCommand(command);
}

void responseObserver(void* context, KvDeviceCommandResponseRef response)
{
    static_cast<DeviceServiceManager*>(context)->receivedResponse(response);
}

struct RestartJob
{
    DeviceServiceManager* manager;
    std::string path;
};

void restartTimer(CFRunLoopTimerRef timer, void* info)
{
    auto* job = static_cast<RestartJob*>(info);
    CFRunLoopTimerInvalidate(timer);
    job->manager->tryToBringCrashedPluginBackUp(job->path);
}

void releaseRestartJob(const void* info)
{
    delete static_cast<const RestartJob*>(info);
}

// Device paths compare without regard to case (as the instances compare them).
std::string pathKey(std::string path)
{
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return path;
}

// Codes the daemon answers a held command with (texts "Device not available" and "Failure to find
// hardware in device instance" at the client).
constexpr int kDeviceNotAvailable = 23;
constexpr int kHardwareNotFound = -1020;

void answer(KvDeviceCommandRef command, int code)
{
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
    KvDeviceCommandResponseSetCode(response.get(), code);
    KvDeviceCommandResponsePost(response.get());
}

} // namespace

DeviceServiceManager::Options DeviceServiceManager::Options::fromEnvironment()
{
    Options options;
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        options.executable.assign(buffer, static_cast<size_t>(n));
        options.pluginFolder = options.executable.substr(0, options.executable.find_last_of('/')) + "/plugins";
    }
    auto seconds = [](const char* variable, double& value) {
        if (const char* text = std::getenv(variable); text && std::atof(text) > 0)
            value = std::atof(text);
    };
    seconds("KVDD_LAUNCH_TIMEOUT", options.launchTimeout);
    seconds("KVDD_DEATH_WATCH_TIMEOUT", options.deathWatchTimeout);
    seconds("KVDD_RESTART_DELAY", options.restartDelay);
    seconds("KVDD_RESUME_DELAY", options.resumeDelay);
    if (const char* address = std::getenv("KVDD_POWER_BUS_ADDRESS"))
        options.powerBusAddress = address;
    return options;
}

DeviceServiceManager::DeviceServiceManager(Options options) : m_options(std::move(options))
{
    m_hardwareManager = KvAdopt(KvHardwareManagerCreate());
    KvHardwareManagerRegisterCallbacks(m_hardwareManager.get(), matchCallback, removalCallback, this);
    m_powerWatcher = std::make_unique<PowerNotificationWatcher>(powerCallback, this,
                                                                QString::fromStdString(m_options.powerBusAddress));
}

DeviceServiceManager::~DeviceServiceManager()
{
    m_powerWatcher.reset();
    cancelResume();
    KvHardwareManagerRegisterCallbacks(m_hardwareManager.get(), nullptr, nullptr, nullptr);
    m_handlers.clear();
}

bool DeviceServiceManager::isTrustedPath(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid != 0 && st.st_uid != geteuid())
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void DeviceServiceManager::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const std::string& folder = m_options.pluginFolder;
    KvLogInfo("[DeviceServiceManager] - Load plugins from %s\n", folder.c_str());
    const auto criteria = KvAdopt(KvArrayCreate());
    std::vector<std::string> files;
    if (!isTrustedPath(folder)) {
        KvLogError("[DeviceServiceManager] - The plugin folder %s is missing or others may change it; no plugins loaded\n", folder.c_str());
    } else if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 9 && name.compare(name.size() - 9, 9, ".kvdevice") == 0)
                files.push_back(name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) {
        const std::string path = folder + "/" + name;
        if (!isTrustedPath(path)) {
            KvLogError("[DeviceServiceManager] - Refusing plugin %s: others may change it\n", path.c_str());
            continue;
        }
        const auto library = KvAdopt(KvLibraryCreate(KvAdopt(KvStringCreateWithCString(path.c_str())).get()));
        if (!library)
            continue;
        KvLogInfo("[DeviceServiceManager] - Found plugin %s\n", text(KvLibraryGetFileName(library.get())).c_str());
        const auto info = KvAdopt(
            static_cast<KvArrayRef>(const_cast<void*>(KvLibraryCopyPropertyForKey(library.get(), str("KvDevicePluginInfo")))));
        if (!info || KvGetTypeID(info.get()) != KvArrayGetTypeID()) {
            KvLogError("[DeviceServiceManager] - Device does not handle new style device info\n");
        } else {
            for (size_t i = 0; i < KvArrayGetCount(info.get()); ++i) {
                auto entry = static_cast<KvDictionaryRef>(const_cast<void*>(KvArrayGetValueAtIndex(info.get(), i)));
                if (KvGetTypeID(entry) == KvDictionaryGetTypeID())
                    loadPluginAndMatchingArrayWithInfo(library.get(), criteria.get(), entry);
            }
        }
    }
    KvHardwareManagerSetDeviceMultipleMatchingCriteria(m_hardwareManager.get(), criteria.get());
}

void DeviceServiceManager::loadPluginAndMatchingArrayWithInfo(KvLibraryRef library, KvArrayRef criteria, KvDictionaryRef entry)
{
    auto number = [&](const char* key) -> KvNumberRef {
        KvTypeRef v = KvDictionaryGetObjectForCKey(entry, key);
        return v && KvGetTypeID(v) == KvNumberGetTypeID() ? static_cast<KvNumberRef>(const_cast<void*>(v)) : nullptr;
    };
    KvNumberRef vendor = number("KvDevicePluginVendorID");
    KvNumberRef product = number("KvDevicePluginProductID");
    // Linux builds are 64-bit: the x64 device class applies.
    KvTypeRef cls = KvDictionaryGetObjectForCKey(entry, "KvDevicePluginDeviceClassx64");
    if (!cls || KvGetTypeID(cls) != KvStringGetTypeID()) {
        KvLogError("[DeviceServiceManager] - Plugin has no device class, cannot load\n");
        return;
    }
    const int vendorId = vendor ? static_cast<int>(KvNumberGetInteger(vendor)) : 0;
    const int productId = product ? static_cast<int>(KvNumberGetInteger(product)) : 0;
    const std::string deviceClass = text(static_cast<KvStringRef>(const_cast<void*>(cls)));
    KvLogInfo("[DeviceServiceManager] - Plugin handles %s, VID_%x, PID_%x\n", deviceClass.c_str(), vendorId, productId);
    m_handlers.push_back(std::make_unique<DevicePluginHandler>(this, library, vendorId, productId, deviceClass, entry));
    const auto c = KvAdopt(KvDictionaryCreate());
    KvDictionarySetObjectForKey(c.get(), kKvHardwareDeviceClass, cls);
    if (vendor)
        KvDictionarySetObjectForKey(c.get(), kKvHardwareVendorID, vendor);
    if (product)
        KvDictionarySetObjectForKey(c.get(), kKvHardwareProductID, product);
    KvArrayAppendValue(criteria, c.get());
}

DevicePluginHandler* DeviceServiceManager::handlerFor(KvHardwareDeviceRef device)
{
    for (auto& h : m_handlers)
        if (h->matches(device))
            return h.get();
    return nullptr;
}

void DeviceServiceManager::start()
{
    KvLogInfo("[DeviceServiceManager] - start\n");
    load();
    if (!m_powerWatcher->isStarted())
        m_powerWatcher->start();
    for (auto& h : m_handlers)
        h->setEnabled(true);
    prepareForResume();
    KvDeviceCenterRegisterCommandObserver(KvDeviceCenterGetDistributedCenter(), this, nullptr, commandObserver, 1);
    // Every response, so that the instances know which commands their children still owe; of each
    // only which command it answers (receivedResponse), so that the daemon does not build the
    // readings it relays.
    if (auto* center = kv::as<kv::DistributedCenter>(KvDeviceCenterGetDistributedCenter()))
        center->addResponseObserver(this, nullptr, responseObserver, true, true);
}

void DeviceServiceManager::stop()
{
    KvLogInfo("[DeviceServiceManager] - stop\n");
    KvDeviceCenterUnregisterCommandObserver(KvDeviceCenterGetDistributedCenter(), this, nullptr);
    KvDeviceCenterUnregisterCommandResponseObserver(KvDeviceCenterGetDistributedCenter(), this, nullptr);
    m_powerWatcher->stop();
    cancelResume();
    prepareForSuspend();
}

void DeviceServiceManager::powerCallback(int kind, void* manager)
{
    if (kind != PowerNotificationWatcher::kEnteringSuspend && kind != PowerNotificationWatcher::kResumingFromSuspend)
        return;
    struct Event
    {
        DeviceServiceManager* manager;
        int kind;
    };
    CFRunLoopScheduleSource(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), [](void* info) {
        auto* event = static_cast<Event*>(info);
        event->manager->handlePowerEvent(event->kind);
        delete event;
    }, new Event{static_cast<DeviceServiceManager*>(manager), kind});
}

void DeviceServiceManager::handlePowerEvent(int kind)
{
    if (kind == PowerNotificationWatcher::kEnteringSuspend) {
        KvLogInfo("\n");
        KvLogInfo(">>>>>>>>>>>>>>>>>>>>>>>> [DeviceServiceManager] - kEnteringSuspend\n");
        // A resume still waiting from an earlier wake-up must not open the hardware while asleep.
        cancelResume();
        prepareForSuspend();
        m_powerWatcher->suspendCompleted();
    } else if (kind == PowerNotificationWatcher::kResumingFromSuspend) {
        KvLogInfo("\n");
        KvLogInfo(">>>>>>>>>>>>>>>>>>>>>>>> [DeviceServiceManager] - kResumingFromSuspend\n");
        cancelResume();
        CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
        m_resumeTimer = CFRunLoopTimerCreate(m_options.resumeDelay, 0, resumeTimerCallback, &context);
        CFRunLoopAddTimer(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), m_resumeTimer, "");
    }
}

void DeviceServiceManager::resumeTimerCallback(CFRunLoopTimerRef timer, void* manager)
{
    KvLogInfo("Resume timer callback fired.  Going to prepare for resume.\n");
    CFRunLoopTimerInvalidate(timer);
    static_cast<DeviceServiceManager*>(manager)->prepareForResume();
}

void DeviceServiceManager::cancelResume()
{
    if (!m_resumeTimer)
        return;
    CFRunLoopTimerInvalidate(m_resumeTimer);
    CFRelease(m_resumeTimer);
    m_resumeTimer = nullptr;
}

void DeviceServiceManager::prepareForResume()
{
    KvLogInfo("[DeviceServiceManager] - prepareForResume\n");
    // Only a daemon that serves the network says so on it (a loopback daemon has nothing to offer).
    if (KvGetBonjourEnabled()) {
        KvLogInfo("[DeviceServiceManager] - starting up bonjour\n");
        if (!m_advertisement)
            m_advertisement = std::make_unique<NetworkAdvertisement>(NetworkAdvertisement::kServiceType, KvGetServicePort());
        m_advertisement->start();
    } else {
        KvLogInfo("[DeviceServiceManager] - running with bonjour off\n");
    }
    KvHardwareManagerOpen(m_hardwareManager.get());
    __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), KvDeviceCommandWithName(str("poll")));
}

void DeviceServiceManager::prepareForSuspend()
{
    KvLogInfo("[DeviceServiceManager] - prepareForSuspend\n");
    if (m_advertisement)
        m_advertisement->stop();
    KvHardwareManagerClose(m_hardwareManager.get());
    for (auto& h : m_handlers)
        h->killAllHardwareNow();
    KvLogInfo("[DeviceServiceManager] - prepareForSuspend completed\n");
}

void DeviceServiceManager::didAttach(KvHardwareDeviceRef device)
{
    const std::string name = text(KvHardwareDeviceGetName(device));
    KvLogInfo("DeviceServiceManager::didAttach - name: %s path: %s\n", name.c_str(),
              text(KvAdopt(KvHardwareDeviceCopyPath(device)).get()).c_str());
    DevicePluginHandler* handler = handlerFor(device);
    if (!handler) {
        KvLogError("[DeviceServiceManager] - didAttach, cannot find handler for hardware: %s\n", name.c_str());
        return;
    }
    KvLogInfo("[DeviceServiceManager] - didAttach, Found handler {%s} for hardware: %s\n",
              text(KvLibraryGetFileName(handler->library())).c_str(), name.c_str());
    if (!handler->isEnabled()) {
        KvLogInfo("[DeviceServiceManager] - didAttach, Handler is not enabled, will not launch device plugin {%s}\n",
                  handler->pluginDeviceName().c_str());
        return;
    }
    KvLogInfo("[DeviceServiceManager] - didAttach, handling hardware {%s}\n", handler->pluginDeviceName().c_str());
    if (!handler->handleHardwareAttached(device))
        KvLogInfo("[DeviceServiceManager] - didAttach, hardware not handled {%s}\n", handler->pluginDeviceName().c_str());
}

void DeviceServiceManager::didDetach(KvHardwareDeviceRef device)
{
    if (DevicePluginHandler* handler = handlerFor(device))
        handler->handleHardwareDetached(device);
}

void DeviceServiceManager::receivedCommand(KvDeviceCommandRef command)
{
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(command);
    KvStringRef source = receipt ? KvReceiptGetSource(receipt) : nullptr;
    KvStringRef path = KvDeviceCommandGetDevicePath(command);
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    KvLogInfo("[DeviceServiceManager::receivedCommand] - name: %s, from: %s, for: %s\n", name.c_str(),
              source ? KvStringGetCString(source) : "Unknown Source", path ? KvStringGetCString(path) : "no device specified");
    if (KvStringCompare(KvDeviceCommandGetCommandName(command), str("poll"), 1) == 0) {
        for (auto& h : m_handlers)
            h->sendStatusIfProxy();
        return;
    }
    if (!path || KvStringGetLength(path) == 0)
        return;
    if (auto restarting = m_restarting.find(pathKey(text(path))); restarting != m_restarting.end()) {
        auto& held = restarting->second;
        if (held.size() < kMaxHeldDuringRestart) {
            KvLogInfo("[DeviceServiceManager::receivedCommand] - holding '%s' until the plug-in of %s is back\n",
                      name.c_str(), KvStringGetCString(path));
            held.push_back(KvRetainHeld(command));
        } else {
            KvLogWarning("[DeviceServiceManager::receivedCommand] - answering '%s' with %d: %zu commands wait for the "
                         "plug-in of %s already\n", name.c_str(), kDeviceNotAvailable, held.size(), KvStringGetCString(path));
            answer(command, kDeviceNotAvailable);
        }
        return;
    }
    KvHardwareDeviceRef device = KvHardwareManagerGetDeviceWithPath(m_hardwareManager.get(), path);
    if (!device)
        return;
    if (DevicePluginHandler* handler = handlerFor(device))
        handler->handleCommand(command);
}

void DeviceServiceManager::receivedResponse(KvDeviceCommandResponseRef response)
{
    // Registered as reading only which command was answered: the command has its name, path and
    // receipt but neither arguments nor data, and the response no readings (see start()).
    auto* answer = kv::as<kv::KvResponse>(response);
    auto command = answer && answer->command ? kv::ref<KvDeviceCommandRef>(answer->command.get()) : nullptr;
    KvStringRef path = command ? KvDeviceCommandGetDevicePath(command) : nullptr;
    if (!path || KvStringGetLength(path) == 0)
        return;
    const std::string devicePath = text(path);
    for (auto& h : m_handlers)
        h->commandAnswered(command, devicePath);
}

void DeviceServiceManager::tryToBringCrashedPluginBackUp(const std::string& path)
{
    KvLogInfo("[DeviceServiceManager::tryToBringCrashedPluginBackUp] %s\n", path.c_str());
    std::vector<KvHolder<KvDeviceCommandRef>> held;
    if (auto restarting = m_restarting.find(pathKey(path)); restarting != m_restarting.end()) {
        held = std::move(restarting->second);
        m_restarting.erase(restarting);
    }
    KvHardwareDeviceRef device =
        KvHardwareManagerGetDeviceWithPath(m_hardwareManager.get(), KvAdopt(KvStringCreateWithCString(path.c_str())).get());
    if (!device) {
        KvLogInfo("[DeviceServiceManager::tryToBringCrashedPluginBackUp] no plugged in device %s\n", path.c_str());
        for (const auto& command : held)
            answer(command.get(), kHardwareNotFound);
        return;
    }
    KvLogInfo("[DeviceServiceManager::tryToBringCrashedPluginBackUp] found plugged in device %s\n", path.c_str());
    didAttach(device);
    DevicePluginHandler* handler = handlerFor(device);
    const bool served = handler && handler->isEnabled() && handler->instanceForPath(path);
    // The new instance starts its child with the first and holds the others until it is up.
    for (const auto& command : held) {
        if (served)
            handler->handleCommand(command.get());
        else
            answer(command.get(), kDeviceNotAvailable);
    }
}

void DeviceServiceManager::pluginSocketConnected(DeviceClient* client)
{
    KvLogInfo("[DeviceServiceManager::pluginSocketConnected] %s\n", client->name().c_str());
    for (auto& h : m_handlers) {
        if (DevicePluginInstance* instance = h->instanceForPath(client->name())) {
            instance->setPluginClient(client);
            return;
        }
    }
}

pid_t DeviceServiceManager::pluginProcessFor(const std::string& path)
{
    for (auto& h : m_handlers)
        if (DevicePluginInstance* instance = h->instanceForPath(path))
            return instance->process();
    return 0;
}

bool DeviceServiceManager::clientUsesDevice(const std::string& uid)
{
    return std::any_of(m_handlers.begin(), m_handlers.end(), [&](auto& h) { return h->isUsedBy(uid); });
}

void DeviceServiceManager::pluginSocketDisconnected(const std::string& path)
{
    KvLogInfo("[DeviceServiceManager::pluginSocketDisconnected] %s\n", path.c_str());
    for (auto& h : m_handlers) {
        DevicePluginInstance* instance = h->instanceForPath(path);
        if (!instance)
            continue;
        instance->setPluginClient(nullptr);
        if (h->handleHardwarePluginSocketWithHardwarePathDisconnected(m_hardwareManager.get(), path)) {
            KvLogInfo("[DeviceServiceManager::pluginSocketDisconnected] - will try and reboot plugin %s\n", path.c_str());
            m_restarting.emplace(pathKey(path), std::vector<KvHolder<KvDeviceCommandRef>>());
            CFRunLoopTimerContext context{0, new RestartJob{this, path}, nullptr, releaseRestartJob, nullptr};
            CFRunLoopTimerRef timer = CFRunLoopTimerCreate(m_options.restartDelay, 0, restartTimer, &context);
            CFRunLoopAddTimer(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), timer, "");
            CFRelease(timer);
        }
        return;
    }
}

void DeviceServiceManager::clientSocketDisconnected(const std::string& uid)
{
    KvLogInfo("[DeviceServiceManager::clientSocketDisconnected] - %s\n", uid.c_str());
    for (auto& h : m_handlers)
        h->clientDisconnected(uid);
}
