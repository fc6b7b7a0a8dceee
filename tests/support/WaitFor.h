// Waits for a state, bounded: a condition looked at again until it holds. eventually runs the
// process's events between looks (for what the event loop delivers: signals, queued replies);
// waitUntil only sleeps between them (for the state of another process or thread); waitEachPass
// looks after every pass of the event loop. All answer false when the time ran out first. Header
// only.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace lumeroc::test {

template <typename F>
bool eventually(F condition, int milliseconds = 300000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds step = std::chrono::milliseconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

// Looks at the condition after every pass of the event loop (QTest::qWaitFor looks only when a pass
// finds nothing left to do), deferred deletes delivered between passes, until it holds or limitMs
// ran out. With heartbeatMs, a timer also wakes a pass that often: for states that other threads
// change, which wake no pass of their own.
inline bool waitEachPass(const std::function<bool()>& condition, int limitMs, int heartbeatMs = 0)
{
    QTimer deadline;   // its timeout also wakes the last pass's wait for events
    deadline.setSingleShot(true);
    deadline.start(limitMs);
    QTimer heartbeat;
    if (heartbeatMs > 0)
        heartbeat.start(heartbeatMs);
    while (!condition()) {
        if (!deadline.isActive())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace lumeroc::test
