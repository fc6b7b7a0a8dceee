#pragma once

#include "ICommandTimer.h"

#include <functional>
#include <memory>
#include <mutex>

namespace TorvaneDevice {

// The program's command timer: a one-shot timer on the device centre's run loop, so that a time-out
// is handled on the same thread, one at a time, as the responses.
class RunLoopCommandTimer : public ICommandTimer
{
public:
    RunLoopCommandTimer();
    ~RunLoopCommandTimer() override;
    void start(double seconds, std::function<void()> expired) override;
    void stop() override;

    struct Watch;

private:
    static void fired(void* timer, void* info);
    void stopLocked();

    std::mutex m_lock;
    void* m_timer = nullptr;
    std::shared_ptr<Watch> m_watch;
};

} // namespace TorvaneDevice
