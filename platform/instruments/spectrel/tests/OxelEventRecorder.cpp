#include "OxelEventRecorder.h"

#include <chrono>

namespace lumeroc::test {

OxelEventRecorder& OxelEventRecorder::instance()
{
    static OxelEventRecorder* recorder = new OxelEventRecorder;     // never destroyed: see the class comment
    return *recorder;
}

void OxelEventRecorder::start()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }
    OXEL_RegisterDeviceEventHandler(&OxelEventRecorder::handler, this);
}

void OxelEventRecorder::handler(OXEL_DeviceHandle device, int32_t event, void* context)
{
    auto* self = static_cast<OxelEventRecorder*>(context);
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_events.push_back({device, event, std::this_thread::get_id()});
    }
    self->m_arrived.notify_all();
}

std::vector<OxelEventRecorder::Event> OxelEventRecorder::waitFor(std::size_t count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return m_events.size() >= count; });
    return m_events;
}

std::vector<OxelEventRecorder::Event> OxelEventRecorder::events()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

} // namespace lumeroc::test
