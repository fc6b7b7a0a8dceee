#pragma once

#include "SpectrelSdk.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace spectrelsim {

// The SDK's event thread: device events are handed to the registered handler in order, on this
// thread only. Events raised while no handler is registered are dropped.
class EventDispatcher
{
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void setHandler(OXEL_DeviceEventHandler handler, void* context);
    void post(OXEL_DeviceHandle device, int32_t event);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<OXEL_DeviceHandle, int32_t>> m_queue;
    OXEL_DeviceEventHandler m_handler = nullptr;
    void* m_context = nullptr;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace spectrelsim
