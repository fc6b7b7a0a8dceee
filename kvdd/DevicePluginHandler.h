#pragma once

#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DevicePluginInstance;
class DeviceServiceManager;

// One information entry of a plug-in: the instruments it serves and their instances.
class DevicePluginHandler
{
public:
    DevicePluginHandler(DeviceServiceManager* owner, KvLibraryRef library, int vendorId, int productId,
                        const std::string& deviceClass, KvDictionaryRef entry);
    ~DevicePluginHandler();

    bool matches(KvHardwareDeviceRef device) const;
    bool handleHardwareAttached(KvHardwareDeviceRef device);
    DevicePluginInstance* createAndStoreGhostPluginInstanceForHardware(KvHardwareDeviceRef device);
    DevicePluginInstance* instanceForHardware(KvHardwareDeviceRef device);
    DevicePluginInstance* instanceForPath(const std::string& path);
    void killAllHardwareNow();
    void instanceWasSomehowRemovedSoDeleteIt(DevicePluginInstance* instance);
    bool handleHardwarePluginSocketWithHardwarePathDisconnected(KvHardwareManagerRef manager, const std::string& path);
    void handleHardwareDetached(KvHardwareDeviceRef device);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void handleCommand(KvDeviceCommandRef command);
    // A response to `command` passed: the instance of its device no longer waits for it.
    void commandAnswered(KvDeviceCommandRef command, const std::string& path);
    void sendStatusIfProxy();
    void clientDisconnected(const std::string& uid);
    bool isUsedBy(const std::string& uid);

    KvLibraryRef library() const { return m_library.get(); }
    const std::string& pluginDeviceName() const { return m_pluginDeviceName; }
    DeviceServiceManager* owner() const { return m_owner; }

private:
    DeviceServiceManager* m_owner;
    KvHolder<KvLibraryRef> m_library;
    KvHolder<KvDictionaryRef> m_entry;
    int m_vendorId;
    int m_productId;
    std::string m_deviceClass;
    bool m_handlesDisconnection = false;
    std::string m_pluginDeviceName;
    std::string m_pluginDisplayName;
    bool m_enabled = true;
    std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<DevicePluginInstance>> m_instances;
};
