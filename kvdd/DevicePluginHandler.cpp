#include "DevicePluginHandler.h"

#include "DevicePluginInstance.h"
#include "DeviceServiceManager.h"

#include <algorithm>
#include <strings.h>

namespace {

std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

std::string entryText(KvDictionaryRef entry, const char* key)
{
    KvTypeRef v = KvDictionaryGetObjectForCKey(entry, key);
    return v && KvGetTypeID(v) == KvStringGetTypeID() ? text(static_cast<KvStringRef>(const_cast<void*>(v))) : "";
}

std::string pathOf(KvHardwareDeviceRef device)
{
    return text(KvAdopt(KvHardwareDeviceCopyPath(device)).get());
}

// The virtual lab's spectrophotometer and the scanning table it may be seated in.
constexpr int kSpectrelVendor = 0x7e57;
constexpr int kSpectrelProduct = 0x0601;
constexpr int kKeltProduct = 0x0602;

} // namespace

DevicePluginHandler::DevicePluginHandler(DeviceServiceManager* owner, KvLibraryRef library, int vendorId, int productId,
                                         const std::string& deviceClass, KvDictionaryRef entry)
    : m_owner(owner)
    , m_library(KvRetainHeld(library))
    , m_entry(KvAdopt(static_cast<KvDictionaryRef>(const_cast<void*>(KvCopy(entry)))))
    , m_vendorId(vendorId)
    , m_productId(productId)
    , m_deviceClass(deviceClass)
{
    KvTypeRef flag = KvDictionaryGetObjectForCKey(entry, "KvDevicePluginHandlesDisconnection");
    m_handlesDisconnection = flag && KvGetTypeID(flag) == KvNumberGetTypeID()
        && KvNumberGetBoolean(static_cast<KvNumberRef>(const_cast<void*>(flag)));
    m_pluginDeviceName = entryText(entry, "KvPluginDeviceName");
    m_pluginDisplayName = entryText(entry, "KvPluginDeviceDisplayName");
}

DevicePluginHandler::~DevicePluginHandler()
{
    m_instances.clear();
}

bool DevicePluginHandler::matches(KvHardwareDeviceRef device) const
{
    const int vendor = KvHardwareDeviceGetVendorID(device);
    const int product = KvHardwareDeviceGetProductID(device);
    if (m_vendorId > 0 || m_productId > 0)
        return vendor == m_vendorId && product == m_productId;
    return text(KvHardwareDeviceGetDeviceClass(device)) == m_deviceClass && vendor == 0 && product == 0;
}

DevicePluginInstance* DevicePluginHandler::instanceForPath(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (auto& i : m_instances)
        if (strcasecmp(i->devicePath().c_str(), path.c_str()) == 0)
            return i.get();
    return nullptr;
}

DevicePluginInstance* DevicePluginHandler::instanceForHardware(KvHardwareDeviceRef device)
{
    return instanceForPath(pathOf(device));
}

bool DevicePluginHandler::handleHardwareAttached(KvHardwareDeviceRef device)
{
    DevicePluginInstance* instance = instanceForHardware(device);
    if (m_handlesDisconnection && instance) {
        KvLogInfo("[DevicePluginHandler] - Found a plugin instance {%s} that is already handling this device {%s}\n",
                  instance->devicePath().c_str(), m_pluginDeviceName.c_str());
        instance->setHardware(device);
        return true;
    }
    if (KvHardwareDeviceGetVendorID(device) == kSpectrelVendor && KvHardwareDeviceGetProductID(device) == kSpectrelProduct) {
        const auto info = KvAdopt(KvDictionaryCreate());
        KvDictionarySetObjectForKey(info.get(), kKvHardwareVendorID, KvAdopt(KvNumberCreateWithInteger(kSpectrelVendor)).get());
        KvDictionarySetObjectForKey(info.get(), kKvHardwareProductID, KvAdopt(KvNumberCreateWithInteger(kKeltProduct)).get());
        if (KvAdopt(KvHardwareDeviceCopyFirstSiblingWithInfo(device, info.get()))) {
            KvLogInfo("[DevicePluginHandler] - Cannot use this device since it is connnected to the Kelt\n");
            return false;
        }
    }
    if (!instance)
        instance = createAndStoreGhostPluginInstanceForHardware(device);
    if (!instance)
        return false;
    instance->postDeviceStatus();
    return true;
}

DevicePluginInstance* DevicePluginHandler::createAndStoreGhostPluginInstanceForHardware(KvHardwareDeviceRef device)
{
    auto instance = std::make_unique<DevicePluginInstance>(device, m_library.get(), m_pluginDeviceName, m_pluginDisplayName, this);
    if (!instance->isValid()) {
        KvLogError("[DevicePluginHandler::createAndStoreGhostPluginInstanceForHardware] - DevicePluginInstance is not valid, probably because we could not get a path for the device\n");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_instances.push_back(std::move(instance));
    return m_instances.back().get();
}

void DevicePluginHandler::killAllHardwareNow()
{
    KvLogInfo("[DevicePluginHandler] - killAllHardwareNow %s\n", m_pluginDeviceName.c_str());
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (auto& i : m_instances)
        i->forceShutDownOfPluginInstance();
    m_instances.clear();
}

void DevicePluginHandler::instanceWasSomehowRemovedSoDeleteIt(DevicePluginInstance* instance)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    KvLogInfo("[DevicePluginHandler] - instanceWasSomehowRemovedSoDeleteIt {%s}\n", instance->devicePath().c_str());
    m_instances.erase(std::remove_if(m_instances.begin(), m_instances.end(), [&](auto& i) { return i.get() == instance; }),
                      m_instances.end());
}

bool DevicePluginHandler::handleHardwarePluginSocketWithHardwarePathDisconnected(KvHardwareManagerRef manager,
                                                                                const std::string& path)
{
    KvLogInfo("DevicePluginHandler::handleHardwarePluginSocketWithHardwarePathDisconnected - %s\n", path.c_str());
    DevicePluginInstance* instance = instanceForPath(path);
    if (!instance)
        return false;
    KvHardwareDeviceRef device = KvHardwareManagerGetDeviceWithPath(manager, KvAdopt(KvStringCreateWithCString(path.c_str())).get());
    if (!device || instance->process()) {
        instance->finishPendingLaunch();
        instance->childEndedWhileServing();
        instance->hardwareWasDetached();
        instanceWasSomehowRemovedSoDeleteIt(instance);
        return true;
    }
    instance->sendStatusIfProxy();
    return false;
}

void DevicePluginHandler::handleHardwareDetached(KvHardwareDeviceRef device)
{
    const std::string path = pathOf(device);
    KvLogInfo("DevicePluginHandler::handleHardwareDetached - {%s} - %s\n", path.c_str(), text(KvHardwareDeviceGetName(device)).c_str());
    DevicePluginInstance* instance = instanceForPath(path);
    if (!instance)
        return;
    if (m_handlesDisconnection && instance->process()) {
        KvLogInfo("DevicePluginHandler::handleHardwareDetached - this plugin handles its own disconections\n");
        return;
    }
    instance->hardwareWasDetached();
    instanceWasSomehowRemovedSoDeleteIt(instance);
}

void DevicePluginHandler::handleCommand(KvDeviceCommandRef command)
{
    std::vector<DevicePluginInstance*> instances;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (auto& i : m_instances)
            instances.push_back(i.get());
    }
    for (DevicePluginInstance* i : instances)
        i->handleCommand(command);
}

void DevicePluginHandler::commandAnswered(KvDeviceCommandRef command, const std::string& path)
{
    if (DevicePluginInstance* instance = instanceForPath(path))
        instance->commandAnswered(command);
}

void DevicePluginHandler::sendStatusIfProxy()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (auto& i : m_instances)
        i->sendStatusIfProxy();
}

bool DevicePluginHandler::isUsedBy(const std::string& uid)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return std::any_of(m_instances.begin(), m_instances.end(), [&](const auto& i) {
        const auto& clients = i->connectedClients();
        return std::find(clients.begin(), clients.end(), uid) != clients.end();
    });
}

void DevicePluginHandler::clientDisconnected(const std::string& uid)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (auto& i : m_instances) {
        auto& clients = i->connectedClients();
        auto it = std::find(clients.begin(), clients.end(), uid);
        if (it == clients.end())
            continue;
        KvLogInfo("[DevicePluginInstance] {%p} - removing connected client %s for device {%s}\n", static_cast<void*>(i.get()),
                  uid.c_str(), i->devicePath().c_str());
        clients.erase(it);
        if (clients.empty()) {
            KvLogInfo("[DevicePluginInstance] {%p} - connected clients is empty, need to shut down instance for device {%s}\n",
                      static_cast<void*>(i.get()), i->devicePath().c_str());
            if (i->process())
                i->forceShutDownOfPluginInstance();
            i->postDeviceStatus();
        } else {
            i->releaseLockOf(uid);
        }
    }
}
