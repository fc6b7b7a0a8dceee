#pragma once

#include "RefCountable.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace TorvaneDevice {

// A job that an instrument thread hands to the plug-in's run loop (the device centre's thread).
// Subclasses hold what the job needs and implement perform(). schedule(true) waits until it ran.
class RemoteObjectPerformer : public RefCountable
{
public:
    void schedule(bool wait);
    virtual void perform() = 0;
    bool isDone();

private:
    static void run(void* info);

    std::mutex m_lock;
    std::condition_variable m_finished;
    bool m_done = false;
};

// A call of a device class handed to the run loop (an SDK event's work): the owner stays retained
// while the job exists, so a call on its way still finds it.
class RunLoopCall : public RemoteObjectPerformer
{
public:
    RunLoopCall(RefCountable* owner, std::function<void()> call);
    ~RunLoopCall() override;
    void perform() override;

    // Hands the call to the run loop without waiting for it.
    static void post(RefCountable* owner, std::function<void()> call);

private:
    RefCountable* m_owner;
    std::function<void()> m_call;
};

} // namespace TorvaneDevice
