/*
 * Holds a C callback with its context, retaining the context's info on construction and releasing
 * it on destruction when those functions are given.
 */
#include "RunLoopTimer.h"

namespace kv {

RunLoopTimer::RunLoopTimer(double delay, double interval, CFRunLoopTimerCallBack callback,
                           const CFRunLoopTimerContext* context)
    : KvObject(kType), m_delay(delay < 0 ? 0 : delay), m_interval(interval < 0 ? 0 : interval), m_callback(callback)
{
    if (context) {
        m_context = *context;
        if (m_context.retain && m_context.info)
            m_context.retain(m_context.info);
    }
}

RunLoopTimer::~RunLoopTimer()
{
    if (m_context.release && m_context.info)
        m_context.release(m_context.info);
}

void RunLoopTimer::fire()
{
    // Cleared before the callback runs, so a one-shot timer is already spent if its callback runs
    // the loop again.
    if (m_interval <= 0)
        m_valid = false;
    if (m_callback)
        m_callback(ref<CFRunLoopTimerRef>(this), m_context.info);
}

} // namespace kv
