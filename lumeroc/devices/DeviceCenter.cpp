#include "DeviceCenter.h"

#include "CommandResponse.h"
#include "DeviceException.h"

#include "KvDeviceCenter.h"

#include <algorithm>

namespace TorvaneDevice {

DeviceCenter* DeviceCenter::instance()
{
    // Built on the first call, which the first controller set-up makes on the GUI thread before any
    // callback can arrive; a function-local static is also safe should two threads race to it.
    static DeviceCenter* centre = new DeviceCenter(KvDeviceCenterGetDistributedCenter(), false);
    return centre;
}

DeviceCenter::DeviceCenter(void* ref, bool owned)
    : Type(ref, owned)
{
    if (ref)
        KvDeviceCenterRegisterDeviceObserver(static_cast<KvDeviceCenterRef>(ref), this, nullptr,
                                             reinterpret_cast<KvDeviceObserverCallBack>(&DeviceCenter::deviceListCallback));
}

void* DeviceCenter::centreRef(const char* function, int line) const
{
    return checkedRef(__FILE__, function, line);
}

void* DeviceCenter::libraryName(const std::string& name)
{
    return name.empty() ? nullptr : constString(name);
}

std::shared_ptr<const Device> DeviceCenter::deviceByPath(const std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_devicesByPath.find(path);
    return it == m_devicesByPath.end() ? nullptr : it->second;
}

std::size_t DeviceCenter::cachedDeviceCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_devices.size();
}

void DeviceCenter::registerDeviceObserver(IDeviceObserver* observer, const std::string& name)
{
    auto* centre = static_cast<KvDeviceCenterRef>(centreRef(__PRETTY_FUNCTION__, __LINE__));
    if (!observer)
        TORVANE_THROW("NULL value");
    KvDeviceCenterRegisterDeviceObserver(centre, observer, static_cast<KvStringRef>(libraryName(name)),
                                         reinterpret_cast<KvDeviceObserverCallBack>(&DeviceCenter::deviceObserverCallback));
}

void DeviceCenter::unregisterDeviceObserver(IDeviceObserver* observer, const std::string& name)
{
    auto* centre = static_cast<KvDeviceCenterRef>(centreRef(__PRETTY_FUNCTION__, __LINE__));
    if (!observer)
        TORVANE_THROW("NULL value");
    KvDeviceCenterUnregisterDeviceObserver(centre, observer, static_cast<KvStringRef>(libraryName(name)));
}

void DeviceCenter::registerCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name, bool flag)
{
    auto* centre = static_cast<KvDeviceCenterRef>(centreRef(__PRETTY_FUNCTION__, __LINE__));
    if (!observer)
        TORVANE_THROW("NULL value");
    KvDeviceCenterRegisterCommandResponseObserver(
        centre, observer, static_cast<KvStringRef>(libraryName(name)),
        reinterpret_cast<KvCommandResponseObserverCallBack>(&DeviceCenter::commandResponseObserverCallback), flag);
}

void DeviceCenter::unregisterCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name)
{
    auto* centre = static_cast<KvDeviceCenterRef>(centreRef(__PRETTY_FUNCTION__, __LINE__));
    if (!observer)
        TORVANE_THROW("NULL value");
    KvDeviceCenterUnregisterCommandResponseObserver(centre, observer, static_cast<KvStringRef>(libraryName(name)));
}

void DeviceCenter::deviceListCallback(void* context, void* device, int changeKind)
{
    if (!device || !context)
        return;
    try {
        static_cast<DeviceCenter*>(context)->updateDevice(device, changeKind);
    } catch (const std::exception&) {
    }
}

void DeviceCenter::deviceObserverCallback(void* context, void* device, int changeKind)
{
    if (!context || !device)
        return;
    try {
        Device wrapped(device, false);
        static_cast<IDeviceObserver*>(context)->deviceDidChange(wrapped, changeKind);
    } catch (const std::exception&) {
    }
}

void DeviceCenter::commandResponseObserverCallback(void* context, void* response)
{
    if (!context || !response)
        return;
    try {
        CommandResponse wrapped(response, false);
        static_cast<ICommandResponseObserver*>(context)->didReceiveCommandResponse(wrapped);
    } catch (const std::exception&) {
    }
}

void DeviceCenter::updateDevice(void* device, int changeKind)
{
    auto fresh = std::make_shared<Device>(device, false);
    const std::string path = fresh->path();
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_devicesByPath.find(path);
    if (changeKind == kKvDeviceEventGone) {
        if (it != m_devicesByPath.end()) {
            auto pos = std::find(m_devices.begin(), m_devices.end(), it->second);
            if (pos != m_devices.end())
                m_devices.erase(pos);
            m_devicesByPath.erase(it);
        }
        return;
    }
    // The library replaces its device object with every status announcement: the cache follows the
    // newest one, so lookups see the device's current flags, mode and attributes.
    if (it == m_devicesByPath.end()) {
        m_devices.push_back(fresh);
        m_devicesByPath.emplace(path, fresh);
    } else {
        auto pos = std::find(m_devices.begin(), m_devices.end(), it->second);
        if (pos != m_devices.end())
            *pos = fresh;
        it->second = fresh;
    }
}

} // namespace TorvaneDevice
