#pragma once

#include "HardwareDevice.h"
#include "KvHardware.h"

#include <mutex>
#include <vector>

struct udev;
struct udev_monitor;

namespace kv {

class RunLoop;

// Follows attached devices that match its criteria and reports arrivals and removals on the
// device centre's run loop (see KvHardware.h). While open it rescans when udev reports a USB event
// or the virtual lab file changes.
class HardwareManager : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::HardwareManager;
    HardwareManager();
    ~HardwareManager() override;

    void setCallbacks(KvHardwareManagerCallBack matched, KvHardwareManagerCallBack removed, void* context);
    void setCriteria(std::vector<Ref<KvDictionary>> criteria);
    bool open();
    void close();
    // Compares what is attached now with what was reported and reports the difference; runs on the
    // centre's run loop (scheduled from other threads).
    void rescan();
    std::vector<Ref<HardwareDevice>> devices();
    HardwareDevice* deviceWithPath(const std::string& path);

private:
    void rescanOnLoop();
    void watch();
    void unwatch();

    RunLoop* m_loop;
    std::mutex m_lock;
    KvHardwareManagerCallBack m_matched = nullptr;
    KvHardwareManagerCallBack m_removed = nullptr;
    void* m_context = nullptr;
    std::vector<Ref<KvDictionary>> m_criteria;
    std::vector<Ref<HardwareDevice>> m_devices;
    bool m_open = false;
    ::udev* m_udev = nullptr;
    ::udev_monitor* m_monitor = nullptr;
    int m_inotify = -1;
};

} // namespace kv
