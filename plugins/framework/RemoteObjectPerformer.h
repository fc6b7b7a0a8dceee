#pragma once

#include "RefCountable.h"

#include <condition_variable>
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

} // namespace TorvaneDevice
