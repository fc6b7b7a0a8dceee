/*
 * Drives run loops pass by pass, so that timers, jobs and context releases happen at known points.
 * The fixture gives its loop a clock that reads now; advance moves that value and makes one pass
 * that does not wait. Two tests use a second thread, one to queue jobs and one to serve the loop
 * until it is stopped. The last two create their loop through the C interface and do without the
 * fixture.
 */
#include "KvRunLoop.h"
#include "RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A run loop whose clock only moves when the test says so.
class RunLoopTest : public ::testing::Test
{
protected:
    RunLoopTest()
    {
        // The clock reads now through this, so the loop must not be served after the fixture is
        // gone.
        loop->setClock([this] { return now; });
    }
    ~RunLoopTest() override { loop->release(); }

    CFRunLoopRef ref() const { return kv::ref<CFRunLoopRef>(loop); }
    void advance(double seconds)
    {
        now += seconds;
        loop->runOnce(0);
    }

    // A timer added to the loop that counts its firings in fired (the caller releases it).
    CFRunLoopTimerRef countingTimer(double delay, double interval, int& fired)
    {
        // The timer is given only the address of fired, so that variable must live as long as the
        // timer can still fire.
        CFRunLoopTimerContext context{0, &fired, nullptr, nullptr, nullptr};
        CFRunLoopTimerRef timer = CFRunLoopTimerCreate(delay, interval, countFire, &context);
        CFRunLoopAddTimer(ref(), timer, "");
        return timer;
    }

    kv::RunLoop* loop = new kv::RunLoop();
    double now = 1000.0;

private:
    static void countFire(CFRunLoopTimerRef, void* info)
    {
        ++*static_cast<int*>(info);
    }
};

TEST_F(RunLoopTest, OneShotTimerFiresOnceAtItsTime)
{
    int fired = 0;
    CFRunLoopTimerRef timer = countingTimer(30.0, 0, fired);
    advance(29.9);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(CFRunLoopTimerIsValid(timer));
    advance(60);
    EXPECT_EQ(fired, 1);
    CFRelease(timer);
}

TEST_F(RunLoopTest, RepeatingTimerUntilInvalidated)
{
    int fired = 0;
    // Due at 1000, 1003 and 1006; the pass at 1009 comes after the invalidation.
    CFRunLoopTimerRef timer = countingTimer(0, 3.0, fired);
    advance(0);
    EXPECT_EQ(fired, 1) << "a delay of 0 fires at once";
    advance(3);
    advance(3);
    EXPECT_EQ(fired, 3);
    CFRunLoopTimerInvalidate(timer);
    advance(3);
    EXPECT_EQ(fired, 3);
    CFRelease(timer);
}

TEST_F(RunLoopTest, TimerContextIsRetainedAndReleasedOnce)
{
    // Static because the context takes plain function pointers, and a lambda that captures locals
    // cannot become one. The values outlive the test, hence the reset before use.
    static int retains, releases;
    retains = releases = 0;
    CFRunLoopTimerContext context{0, &retains,
                                  [](const void* info) { ++retains; return info; },
                                  [](const void*) { ++releases; }, nullptr};
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(1.0, 0, nullptr, &context);
    CFRunLoopAddTimer(ref(), timer, "");
    // Leaves the loop as the only holder, so the context release seen later comes from the loop
    // dropping the timer.
    CFRelease(timer);
    EXPECT_EQ(releases, 0) << "the loop holds the timer until it has fired";
    advance(1.0);
    advance(0);
    EXPECT_EQ(retains, 1);
    EXPECT_EQ(releases, 1);
}

// The last release of a timer's context may schedule work on the same loop (a plug-in that ends
// with its timer does): that must not deadlock against the loop's own lock.
TEST_F(RunLoopTest, TimerContextReleaseMaySchedule)
{
    static kv::RunLoop* target;
    static bool ran;
    target = loop;
    ran = false;
    CFRunLoopTimerContext context{0, &ran, nullptr,
                                  [](const void*) { target->schedule([] { ran = true; }); }, nullptr};
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(5.0, 0, nullptr, &context);
    CFRunLoopAddTimer(ref(), timer, "");
    CFRunLoopTimerInvalidate(timer);
    CFRelease(timer);
    advance(0);             // drops the invalid timer; its context schedules a job
    // A job queued while a pass is under way may be left for the next one, hence a second pass.
    advance(0);
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, JobsFromOtherThreadsRunOnTheLoopThreadInOrder)
{
    std::vector<int> order;
    std::thread::id ranOn;
    std::thread producer([&] {
        for (int i = 0; i < 3; ++i)
            loop->schedule([&, i] { order.push_back(i); ranOn = std::this_thread::get_id(); });
    });
    // Joining first means that all three jobs are queued before the pass. order needs no lock,
    // because the jobs that fill it run on this thread.
    producer.join();
    loop->runOnce(0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RunLoopTest, StopEndsRunFromAnotherThread)
{
    std::atomic<bool> ended{false};
    std::thread server([&] {
        KvRunLoopRun(ref());
        ended = true;
    });
    // The job proves the loop is being served before it is stopped.
    std::atomic<bool> served{false};
    loop->schedule([&] { served = true; });
    while (!served)
        std::this_thread::yield();
    CFRunLoopStop(ref());
    // This would wait for ever if the stop did not end KvRunLoopRun.
    server.join();
    EXPECT_TRUE(ended);
}

TEST(RunLoop, CurrentIsTheLoopBeingServed)
{
    CFRunLoopRef loop = KvRunLoopCreate();
    CFRunLoopRef seen = nullptr;
    CFRunLoopScheduleSource(loop, [](void* info) { *static_cast<CFRunLoopRef*>(info) = CFRunLoopGetCurrent(); }, &seen);
    KvRunLoopRunOnce(loop, 0);
    EXPECT_EQ(seen, loop) << "a timer added to CFRunLoopGetCurrent() from a job fires on the same loop";
    // The loop is current only while it is being served, so the end of the pass must undo it.
    EXPECT_NE(CFRunLoopGetCurrent(), loop);
    CFRelease(loop);
}

TEST(RunLoop, ScheduleSourceRunsTheCallbackWithItsInfo)
{
    CFRunLoopRef loop = KvRunLoopCreate();
    int value = 0;
    CFRunLoopScheduleSource(loop, [](void* info) { *static_cast<int*>(info) = 42; }, &value);
    EXPECT_TRUE(KvRunLoopRunOnce(loop, 0));
    EXPECT_EQ(value, 42);
    CFRelease(loop);
}

} // namespace
