/*
 * Keeps the list of attached devices that fit the criteria and calls back with what changed.
 * Opening, closing, new criteria and explicit rescans hand their work to the device centre's run
 * loop, where the udev and lab folder watches also report. These paths meet in rescanOnLoop, which
 * scans everything again and compares the result with the stored list. The lock guards callbacks,
 * criteria, open flag and list, and is not held while callbacks run. The C functions at the end
 * check the handle's type and pass the call on.
 */
#include "HardwareManager.h"

#include "DistributedCenter.h"
#include "HardwareScan.h"
#include "KvArray.h"
#include "KvLog.h"
#include "RunLoop.h"

#include <algorithm>
#include <libudev.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kv {

HardwareManager::HardwareManager() : KvObject(kType), m_loop(DistributedCenter::instance()->runLoop()) {}

HardwareManager::~HardwareManager()
{
    unwatch();
}

void HardwareManager::setCallbacks(KvHardwareManagerCallBack matched, KvHardwareManagerCallBack removed, void* context)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_matched = matched;
    m_removed = removed;
    m_context = context;
}

void HardwareManager::setCriteria(std::vector<Ref<KvDictionary>> criteria)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // An empty list fits no device, because a device needs at least one criterion that accepts
        // it. The rescan then reports the devices known so far as removed.
        m_criteria = std::move(criteria);
    }
    // The block above ends first because rescanOnLoop takes the same lock, which is not recursive.
    rescan();
}

bool HardwareManager::open()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A second open succeeds without scheduling another watch, which would overwrite the
        // handles of the first.
        if (m_open)
            return true;
        m_open = true;
    }
    // This reference keeps the manager alive until the scheduled function has run. The function
    // gives it back as its last step, since the release may destroy the object.
    retain();
    m_loop->schedule([this] {
        watch();
        rescanOnLoop();
        release();
    });
    return true;
}

void HardwareManager::close()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Closing empties the list without calling the removed callback. A rescan still queued
        // finds the flag false and reports nothing, and after a new open the devices are reported
        // as arrivals again.
        m_open = false;
        m_devices.clear();
    }
    retain();
    m_loop->schedule([this] {
        unwatch();
        release();
    });
}

void HardwareManager::rescan()
{
    retain();
    m_loop->schedule([this] {
        rescanOnLoop();
        release();
    });
}

void HardwareManager::rescanOnLoop()
{
    // The scan reads udev and the lab file, so it is done before taking the lock and does not hold
    // up other threads that ask for devices.
    std::vector<Ref<HardwareDevice>> attached = HardwareScan::attached();
    std::vector<Ref<HardwareDevice>> arrived, gone;
    KvHardwareManagerCallBack matched, removed;
    void* context;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_open)
            return;
        // The callbacks are copied here and called after the lock is released, so they may
        // themselves call functions that take it, such as the one that copies the device list.
        matched = m_matched;
        removed = m_removed;
        context = m_context;
        std::vector<Ref<HardwareDevice>> now;
        for (const auto& d : attached)
            for (const auto& c : m_criteria)
                if (d->matches(*c)) {
                    now.push_back(d);
                    // Stops at the first criterion that fits, so a device that fits several is
                    // listed once.
                    break;
                }
        // Each scan creates new objects, so devices are compared by value. By pointer, each rescan
        // would report everything as removed and matched again.
        auto contains = [](const std::vector<Ref<HardwareDevice>>& list, const HardwareDevice& d) {
            return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e->equals(d); });
        };
        // With A and B stored and B and C found now, A goes to gone, C to arrived, and the new
        // list is the old B object followed by C.
        for (const auto& d : m_devices)
            if (!contains(now, *d))
                gone.push_back(d);
        for (const auto& d : now)
            if (!contains(m_devices, *d))
                arrived.push_back(d);
        // Keep the objects already reported, so that references handed out stay the same.
        std::vector<Ref<HardwareDevice>> kept;
        for (const auto& d : m_devices)
            if (contains(now, *d))
                kept.push_back(d);
        for (const auto& d : arrived)
            kept.push_back(d);
        m_devices.swap(kept);
    }
    auto self = ref<KvHardwareManagerRef>(this);
    // Removals are reported before arrivals. The local lists hold references, so a removed device
    // stays valid during its callback although it has left the stored list.
    for (const auto& d : gone) {
        KvLogInfo("[HardwareManager] - removed %s\n", d->describe().c_str());
        if (removed)
            removed(self, ref<KvHardwareDeviceRef>(d.get()), context);
    }
    for (const auto& d : arrived) {
        KvLogInfo("[HardwareManager] - matched %s\n", d->describe().c_str());
        if (matched)
            matched(self, ref<KvHardwareDeviceRef>(d.get()), context);
    }
}

std::vector<Ref<HardwareDevice>> HardwareManager::devices()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_devices;
}

HardwareDevice* HardwareManager::deviceWithPath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& d : m_devices)
        if (d->path() == path)
            return d.get();
    return nullptr;
}

void HardwareManager::watch()
{
    m_udev = udev_new();
    if (m_udev) {
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
        // The filter is set before receiving is enabled, so that only events of whole USB devices
        // arrive, not those of their interfaces.
        if (m_monitor && udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") >= 0
            && udev_monitor_enable_receiving(m_monitor) >= 0) {
            m_loop->addSource(udev_monitor_get_fd(m_monitor), POLLIN, [this](short) {
                // What the events say does not matter, since the rescan looks at everything. They
                // are read until none is left, or the descriptor would stay readable and wake the
                // loop again.
                while (udev_device* d = udev_monitor_receive_device(m_monitor))
                    udev_device_unref(d);
                rescanOnLoop();
            });
        } else if (m_monitor) {
            udev_monitor_unref(m_monitor);
            // Cleared so that unwatch does not remove a source that was never added.
            m_monitor = nullptr;
        }
    }
    std::string lab = HardwareScan::labFilePath();
    // The folder is watched, not the file, so a file created later or replaced by renaming is
    // noticed too. For "/lab/a.json" the folder is "/lab".
    std::string folder = lab.substr(0, lab.find_last_of('/'));
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0 && !folder.empty()
        && ::inotify_add_watch(m_inotify, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_CREATE) >= 0) {
        m_loop->addSource(m_inotify, POLLIN, [this](short) {
            char buffer[4096];
            // The descriptor is non-blocking, so the loop ends once the queue is empty. Events of
            // other files in the folder also lead here, and the comparison then finds no
            // difference.
            while (::read(m_inotify, buffer, sizeof buffer) > 0) {
            }
            rescanOnLoop();
        });
    } else if (m_inotify >= 0) {
        ::close(m_inotify);   // no folder yet: changes are picked up by KvHardwareManagerRescan
        m_inotify = -1;
    }
}

void HardwareManager::unwatch()
{
    if (m_monitor) {
        // The source leaves the loop before its descriptor is closed, because the number could be
        // reused for another file. Each handle is reset afterwards, so the destructor can run this
        // again after a close.
        m_loop->removeSource(udev_monitor_get_fd(m_monitor));
        udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
    }
    if (m_udev) {
        udev_unref(m_udev);
        m_udev = nullptr;
    }
    if (m_inotify >= 0) {
        m_loop->removeSource(m_inotify);
        ::close(m_inotify);
        m_inotify = -1;
    }
}

} // namespace kv

using namespace kv;

extern "C" {

KvHardwareManagerRef KvHardwareManagerCreate(void)
{
    return ref<KvHardwareManagerRef>(new HardwareManager());
}

void KvHardwareManagerRegisterCallbacks(KvHardwareManagerRef manager, KvHardwareManagerCallBack matched,
                                        KvHardwareManagerCallBack removed, void* context)
{
    if (auto* m = as<HardwareManager>(manager))
        m->setCallbacks(matched, removed, context);
}

void KvHardwareManagerSetDeviceMatchingCriteria(KvHardwareManagerRef manager, KvDictionaryRef criteria)
{
    auto* m = as<HardwareManager>(manager);
    auto* d = as<KvDictionary>(criteria);
    // No dictionary gives an empty list and so no devices, whereas an empty dictionary accepts
    // every device.
    if (m)
        m->setCriteria(d ? std::vector<Ref<KvDictionary>>{Ref<KvDictionary>(d)} : std::vector<Ref<KvDictionary>>{});
}

void KvHardwareManagerSetDeviceMultipleMatchingCriteria(KvHardwareManagerRef manager, KvArrayRef criteria)
{
    auto* m = as<HardwareManager>(manager);
    auto* a = as<KvArray>(criteria);
    if (!m)
        return;
    std::vector<Ref<KvDictionary>> list;
    // Entries that are not dictionaries are skipped, and without an array the list stays empty.
    for (size_t i = 0; a && i < a->count(); ++i)
        if (auto* d = as<KvDictionary>(a->at(i)))
            list.emplace_back(d);
    m->setCriteria(std::move(list));
}

int KvHardwareManagerOpen(KvHardwareManagerRef manager)
{
    auto* m = as<HardwareManager>(manager);
    return m && m->open();
}

void KvHardwareManagerClose(KvHardwareManagerRef manager)
{
    if (auto* m = as<HardwareManager>(manager))
        m->close();
}

void KvHardwareManagerRescan(KvHardwareManagerRef manager)
{
    if (auto* m = as<HardwareManager>(manager))
        m->rescan();
}

KvArrayRef KvHardwareManagerCopyDevices(KvHardwareManagerRef manager)
{
    // The caller gets an array of its own in every case, empty when the handle is not a manager.
    auto* out = new KvArray();
    if (auto* m = as<HardwareManager>(manager))
        for (const auto& d : m->devices())
            out->append(d.get());
    return ref<KvArrayRef>(out);
}

KvHardwareDeviceRef KvHardwareManagerGetDeviceWithPath(KvHardwareManagerRef manager, KvStringRef path)
{
    auto* m = as<HardwareManager>(manager);
    return m && path ? ref<KvHardwareDeviceRef>(m->deviceWithPath(KvStringGetCString(path))) : nullptr;
}

KvHardwareDeviceRef KvHardwareDeviceCreateWithPath(KvStringRef path)
{
    std::string p = KvStringGetCString(path);
    for (auto& d : HardwareScan::attached())
        if (d->path() == p) {
            // The scan's list drops its references on return, so the caller needs one of its own.
            d->retain();
            return ref<KvHardwareDeviceRef>(d.get());
        }
    return nullptr;
}

KvStringRef KvHardwareDeviceCopyPath(KvHardwareDeviceRef device)
{
    auto* d = as<HardwareDevice>(device);
    return d ? KvStringCreateWithCString(d->path().c_str()) : nullptr;
}

KvStringRef KvHardwareDeviceGetName(KvHardwareDeviceRef device)
{
    auto* d = as<HardwareDevice>(device);
    // Borrowed from the device, unlike the path above, which is a new string for the caller to
    // release.
    return d ? ref<KvStringRef>(d->name()) : nullptr;
}

KvStringRef KvHardwareDeviceGetDeviceClass(KvHardwareDeviceRef device)
{
    auto* d = as<HardwareDevice>(device);
    return d ? ref<KvStringRef>(d->deviceClass()) : nullptr;
}

int KvHardwareDeviceGetVendorID(KvHardwareDeviceRef device)
{
    auto* d = as<HardwareDevice>(device);
    return d ? d->vendorId() : 0;
}

int KvHardwareDeviceGetProductID(KvHardwareDeviceRef device)
{
    auto* d = as<HardwareDevice>(device);
    return d ? d->productId() : 0;
}

KvHardwareDeviceRef KvHardwareDeviceCopyFirstSiblingWithInfo(KvHardwareDeviceRef device, KvDictionaryRef info)
{
    auto* d = as<HardwareDevice>(device);
    auto* criteria = as<KvDictionary>(info);
    // An empty hub means that none is known. Without this check, two such devices would pass as
    // siblings because their empty texts are equal.
    if (!d || !criteria || d->hub().empty())
        return nullptr;
    for (auto& other : HardwareScan::attached())
        if (other->path() != d->path() && other->hub() == d->hub() && other->matches(*criteria)) {
            other->retain();
            return ref<KvHardwareDeviceRef>(other.get());
        }
    return nullptr;
}

} // extern "C"
