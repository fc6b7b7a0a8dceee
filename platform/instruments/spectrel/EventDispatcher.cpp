/*
 * Hands queued device events to a callback on one worker thread. post() appends under the mutex
 * and wakes run(), which takes events from the front and calls the handler registered at that
 * moment.
 */
#include "EventDispatcher.h"

namespace spectrelsim {

EventDispatcher::EventDispatcher() : m_thread([this] { run(); }) {}

EventDispatcher::~EventDispatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void EventDispatcher::setHandler(OXEL_DeviceEventHandler handler, void* context)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = handler;
    m_context = context;
}

void EventDispatcher::post(OXEL_DeviceHandle device, int32_t event)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_handler)
            return;             // nobody listens: the event is lost, as with a real instrument
        m_queue.emplace_back(device, event);
    }
    m_wake.notify_all();
}

void EventDispatcher::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // Stop is tested before the queue, so events still waiting at destruction are not
        // delivered.
        if (m_stop)
            return;
        const auto event = m_queue.front();
        m_queue.pop_front();
        const OXEL_DeviceEventHandler handler = m_handler;
        void* const context = m_context;
        if (!handler)
            continue;            // the handler was removed meanwhile
        // The lock is dropped during the call, so a handler may itself use post() or setHandler()
        // without deadlocking on m_mutex.
        lock.unlock();
        handler(event.first, event.second, context);
        lock.lock();
    }
}

} // namespace spectrelsim
