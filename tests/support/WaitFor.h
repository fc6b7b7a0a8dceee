// Waits for a state, bounded: a condition looked at again until it holds. eventually runs the
// process's events between looks (for what the event loop delivers: signals, queued replies);
// waitUntil only sleeps between them (for the state of another process or thread). Both answer
// false when the time ran out first. Header only.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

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

} // namespace lumeroc::test
