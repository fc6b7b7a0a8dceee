// Named locks and events between two processes: a forked child holds the lock or signals the event.

#include "ChildProcess.h"
#include "GlobalLock.h"
#include "NamedEvent.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using NamedLockTest = lumeroc::test::TempHomeTest;

TEST_F(NamedLockTest, AnotherProcessWaitsForTheLockUntilItIsGiven)
{
    const std::string path = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
    int release[2], held[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    if (child == 0) {
        os::GlobalLock lock(path, 0);
        char c = lock.obtained() ? 'y' : 'n';
        (void)!write(held[1], &c, 1);
        (void)!read(release[0], &c, 1);   // hold it until the parent says so
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(held[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        os::GlobalLock busy(path, 0);
        EXPECT_FALSE(busy.obtained()) << "held by the other process";
        os::GlobalLock other("\\\\?\\usb#vid_7e57&pid_0601#SP2-1002#{virtuallab}", 0);
        EXPECT_TRUE(other.obtained()) << "another instrument's lock is free";
    }
    (void)!write(release[1], "x", 1);
    waitpid(child, nullptr, 0);
    os::GlobalLock free(path, 0);
    EXPECT_TRUE(free.obtained());
    os::GlobalLock again(path, 0);
    EXPECT_TRUE(again.obtained()) << "recursive within one process";
}

TEST_F(NamedLockTest, EventsAreSignalledAcrossProcessesAndResetByWaiting)
{
    const std::string name = os::GlobalLock::nameFor("12345sim-path");
    os::NamedEvent request(name);
    ASSERT_TRUE(request.isValid());
    EXPECT_FALSE(request.wait(0));
    const pid_t child = fork();
    if (child == 0) {
        os::NamedEvent(name).signal();
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(request.wait(5000));
    EXPECT_FALSE(request.wait(0)) << "auto-reset";
    request.signal();
    request.signal();
    EXPECT_TRUE(request.wait(0));
    EXPECT_FALSE(request.wait(0)) << "two signals before a wait count once";
}

TEST_F(NamedLockTest, ChildProcessReportsItsExitCodeOrThatItCannotStart)
{
    std::string error;
    EXPECT_EQ(os::ChildProcess::start("/nonexistent/program", {}, 0, &error), -1);
    EXPECT_FALSE(error.empty());
    const pid_t child = os::ChildProcess::start("/bin/sh", {"-c", "exit 3"}, 0, &error);
    ASSERT_GT(child, 0);
    int code = -1;
    while (!os::ChildProcess::hasEnded(child, &code))
        usleep(1000);   // a real process ends in its own time
    EXPECT_EQ(code, 3);
}

} // namespace
