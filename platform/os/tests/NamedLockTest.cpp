// Named locks and events between two processes: a forked child holds the lock or signals the event.

#include "ChildProcess.h"
#include "GlobalLock.h"
#include "NamedEvent.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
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

// The daemon's children share one group, which it ends when it stops. Once every child of that
// group has ended the group cannot be joined: the next child leads a new group (not this
// process's, which ending the group would end too), and later children join that one.
TEST_F(NamedLockTest, ChildrenShareALiveGroupAfterTheFirstHasEnded)
{
    std::string error;
    const pid_t first = os::ChildProcess::start("/bin/sh", {"-c", "exit 0"}, 0, &error);
    ASSERT_GT(first, 0) << error;
    EXPECT_EQ(os::ChildProcess::groupOf(first), first);
    ASSERT_EQ(waitpid(first, nullptr, 0), first);

    const pid_t second = os::ChildProcess::start("/bin/sleep", {"60"}, first, &error);
    ASSERT_GT(second, 0) << error;
    const pid_t group = os::ChildProcess::groupOf(second);
    const pid_t third = os::ChildProcess::start("/bin/sleep", {"60"}, group, &error);
    ASSERT_GT(third, 0) << error;
    const bool ownGroup = group == second && os::ChildProcess::groupOf(third) == second;
    EXPECT_TRUE(ownGroup) << "group " << group << ", third in " << os::ChildProcess::groupOf(third)
                          << ", this process's " << getpgid(0);
    if (ownGroup) {
        // Ended and reaped together: none of the group is left when it returns.
        EXPECT_TRUE(os::ChildProcess::terminateGroup(group, 2000));
        for (pid_t child : {second, third})
            EXPECT_TRUE(kill(child, 0) != 0 && errno == ESRCH) << child << " ended with the group";
        return;
    }
    kill(second, SIGTERM);
    kill(third, SIGTERM);
    int status = 0;
    for (pid_t child : {second, third}) {
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "ended";
    }
}

} // namespace
