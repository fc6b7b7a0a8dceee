#pragma once

// What the printer bridges' tests share: the main log, the printer profile they print through, and a
// run stopped while it works.
#include "MainLogText.h"
#include "ProfilesDirectory.h"

#include <QString>

#include <atomic>
#include <thread>

namespace cxftest {

using lumeroc::test::mainLogText;

// The printer profile the tests print through: the modelled press of the Lab preview.
inline QString printerProfile()
{
    return ProfilesDirectory::instance()->labPreviewProfilePath();
}

// Runs run on a thread of its own and sends stop once progress reads 0 or more (the run's control
// exists); the run has ended on return. True when the stop was sent before the run ended.
template <class Run, class Progress, class Stop>
bool stopWhileRunning(Run run, Progress progress, Stop stop)
{
    std::atomic<bool> done{false};
    std::thread thread([&] {
        run();
        done = true;
    });
    while (!done && progress() < 0)
        std::this_thread::yield();
    const bool sent = done ? false : stop();
    thread.join();
    return sent;
}

} // namespace cxftest
