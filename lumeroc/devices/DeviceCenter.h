#pragma once

#include "Device.h"
#include "ICommandResponseObserver.h"
#include "IDeviceObserver.h"
#include "Type.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TorvaneDevice {

// The program's one view of the library's distributed device centre: turns its callbacks into calls
// of the registered observers and keeps the devices it has reported, by path. The cache is written on
// the library's thread and read on any other, under one lock; a looked-up device stays valid for as
// long as the caller holds it, also when the centre reports it gone meanwhile.
class DeviceCenter : public Type
{
public:
    static DeviceCenter* instance();

    DeviceCenter(void* ref, bool owned);
    DeviceCenter(const DeviceCenter&) = delete;
    DeviceCenter& operator=(const DeviceCenter&) = delete;

    std::shared_ptr<const Device> deviceByPath(const std::string& path) const;
    std::size_t cachedDeviceCount() const;

    void registerDeviceObserver(IDeviceObserver* observer, const std::string& name);
    void unregisterDeviceObserver(IDeviceObserver* observer, const std::string& name);
    void registerCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name, bool flag);
    void unregisterCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name);

    // The library's callbacks (context first).
    static void deviceListCallback(void* context, void* device, int changeKind);
    static void deviceObserverCallback(void* context, void* device, int changeKind);
    static void commandResponseObserverCallback(void* context, void* response);

    void updateDevice(void* device, int changeKind);

private:
    void* centreRef(const char* function, int line) const;
    static void* libraryName(const std::string& name);

    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<Device>> m_devices;
    std::map<std::string, std::shared_ptr<Device>> m_devicesByPath;
};

} // namespace TorvaneDevice
