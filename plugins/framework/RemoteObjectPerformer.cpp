#include "RemoteObjectPerformer.h"

#include "TorvaneDevice.h"

#include <utility>

namespace TorvaneDevice {

void RemoteObjectPerformer::schedule(bool wait)
{
    retain();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_done = false;
    }
    if (wait)
        retain();   // this call still looks at the performer after the job has run
    CFRunLoopScheduleSource(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), run, this);
    if (!wait)
        return;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_finished.wait(guard, [this] { return m_done; });
    }
    release();
}

bool RemoteObjectPerformer::isDone()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_done;
}

void RemoteObjectPerformer::run(void* info)
{
    auto* performer = static_cast<RemoteObjectPerformer*>(info);
    performer->perform();
    {
        std::lock_guard<std::mutex> guard(performer->m_lock);
        performer->m_done = true;
    }
    performer->m_finished.notify_all();
    performer->release();
}

RunLoopCall::RunLoopCall(RefCountable* owner, std::function<void()> call)
    : m_owner(owner)
    , m_call(std::move(call))
{
    m_owner->retain();
}

RunLoopCall::~RunLoopCall()
{
    m_owner->release();
}

void RunLoopCall::perform()
{
    m_call();
}

void RunLoopCall::post(RefCountable* owner, std::function<void()> call)
{
    auto* job = new RunLoopCall(owner, std::move(call));
    job->schedule(false);
    job->release();
}

} // namespace TorvaneDevice
