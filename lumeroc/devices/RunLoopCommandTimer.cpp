#include "RunLoopCommandTimer.h"

#include "KvDeviceCenter.h"

namespace TorvaneDevice {

struct RunLoopCommandTimer::Watch
{
    std::mutex lock;
    std::function<void()> expired;   // emptied when the watch is stopped
};

namespace {

// The timer's own share of the watch, made for it and ended by its release: the run loop hands the
// context's info itself to the callback and to the release.
void releaseWatch(const void* info)
{
    delete static_cast<const std::shared_ptr<RunLoopCommandTimer::Watch>*>(info);
}

} // namespace

RunLoopCommandTimer::RunLoopCommandTimer() = default;

RunLoopCommandTimer::~RunLoopCommandTimer()
{
    stop();
}

void RunLoopCommandTimer::fired(void*, void* info)
{
    auto watch = *static_cast<std::shared_ptr<Watch>*>(info);
    std::function<void()> expired;
    {
        std::lock_guard<std::mutex> guard(watch->lock);
        expired.swap(watch->expired);
    }
    if (expired)
        expired();
}

void RunLoopCommandTimer::start(double seconds, std::function<void()> expired)
{
    std::lock_guard<std::mutex> guard(m_lock);
    stopLocked();
    m_watch = std::make_shared<Watch>();
    m_watch->expired = std::move(expired);
    CFRunLoopTimerContext context{0, new std::shared_ptr<Watch>(m_watch), nullptr, &releaseWatch, nullptr};
    auto timer = CFRunLoopTimerCreate(seconds, 0, reinterpret_cast<CFRunLoopTimerCallBack>(&RunLoopCommandTimer::fired),
                                      &context);
    CFRunLoopAddTimer(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), timer, nullptr);
    m_timer = timer;
}

void RunLoopCommandTimer::stop()
{
    std::lock_guard<std::mutex> guard(m_lock);
    stopLocked();
}

void RunLoopCommandTimer::stopLocked()
{
    if (m_watch) {
        std::lock_guard<std::mutex> guard(m_watch->lock);
        m_watch->expired = nullptr;
    }
    m_watch.reset();
    if (m_timer) {
        CFRunLoopTimerInvalidate(static_cast<CFRunLoopTimerRef>(m_timer));
        CFRelease(m_timer);
        m_timer = nullptr;
    }
}

} // namespace TorvaneDevice
