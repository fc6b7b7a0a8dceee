#include "printer/ThreadPool.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

using corvex::printer::ThreadPool;

// Loops of changing sizes back to back, each with a body and counters that die when it returns: every
// index is visited exactly once, and no worker is still inside a loop once it has returned (the
// sanitizers see a late worker touching the dead counters, ThreadSanitizer its unordered reads).
TEST(ThreadPool, BackToBackLoopsVisitEveryIndexOnceAndLeaveNothingRunning)
{
    ThreadPool pool(4);
    for (std::size_t round = 0; round < 400; ++round) {
        const std::size_t count = 1 + (round * 7) % 37;
        const std::size_t chunk = 1 + round % 5;
        auto hits = std::make_unique<std::vector<std::atomic<int>>>(count);
        pool.parallelFor(count, chunk, [&](std::size_t begin, std::size_t end) {
            ASSERT_LE(end, count);
            for (std::size_t i = begin; i < end; ++i)
                ++(*hits)[i];
        });
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ((*hits)[i].load(), 1) << "round " << round << " index " << i;
    }
}

// A pool of the default size has one thread for each core the process may run on, not one for each
// core of the machine (taskset, a CPU set): here the calling thread is held to one core, then two.
TEST(ThreadPool, TheDefaultSizeIsTheCoresThisProcessMayRunOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(0, sched_getaffinity(0, sizeof allowed, &allowed));
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            cores.push_back(c);
    for (std::size_t n = 1; n <= std::min<std::size_t>(2, cores.size()); ++n) {
        cpu_set_t held;
        CPU_ZERO(&held);
        for (std::size_t i = 0; i < n; ++i)
            CPU_SET(cores[i], &held);
        ASSERT_EQ(0, sched_setaffinity(0, sizeof held, &held));
        const unsigned size = ThreadPool().size();
        ASSERT_EQ(0, sched_setaffinity(0, sizeof allowed, &allowed));
        EXPECT_EQ(n, size);
    }
}

TEST(ThreadPool, TheFirstExceptionComesBackAndThePoolStaysUsable)
{
    ThreadPool pool(3);
    EXPECT_THROW(pool.parallelFor(100, 1,
                                  [](std::size_t begin, std::size_t) {
                                      if (begin == 42)
                                          throw std::runtime_error("chunk 42");
                                  }),
                 std::runtime_error);
    std::atomic<std::size_t> sum{0};
    pool.parallelFor(100, 3, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            sum += i;
    });
    EXPECT_EQ(sum.load(), 4950u);
}
