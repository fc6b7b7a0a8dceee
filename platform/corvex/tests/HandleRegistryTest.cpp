// The handle registry when a removal races with a writer that rebuilds the table in place, and the
// parked handles whose flags say whether they are live.
#include "HandleRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using corvex::HandleKind;
using corvex::HandleRegistry;

namespace {

constexpr int kResidents = 250;   // long-lived handles, a quarter of the first table
constexpr int kRaces = 200;       // removals that a writer interrupts
constexpr int kChurnPerRace = 1024; // short-lived handles the writer makes and releases meanwhile

// Fake handles: the registry keeps addresses and never touches what they point at.
std::vector<char> block(int count)
{
    return std::vector<char>(std::size_t(count) * 16);
}

const void* at(const std::vector<char>& handles, int index)
{
    return &handles[std::size_t(index % int(handles.size() / 16)) * 16];
}

// The hand-over between the racing remover and the writer.
std::atomic<int> turn{0}; // 0 remover runs, 1 remover waits between lookup and mark, 2 writer done
std::atomic<int> races{0};
thread_local bool racingRemover = false;

void letTheWriterRun()
{
    if (!racingRemover)
        return;
    turn.store(1, std::memory_order_release);
    while (turn.load(std::memory_order_acquire) != 2)
        std::this_thread::yield();
    turn.store(0, std::memory_order_relaxed);
    races.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

TEST(HandleRegistry, RemovalsRacingInPlaceRebuildsLoseNoHandle)
{
    // A remover finds its handle's slot; before it marks the slot removed, a writer releases the
    // residents, makes and releases short-lived handles until the table has been rebuilt in place (the
    // live handles are few, so it does not grow) and registers the residents again, so that other
    // handles may now sit where the remover's handle was. Two more threads make and release handles all
    // the while. No handle may be lost and every removal of a live handle must succeed.
    HandleRegistry registry;
    const std::vector<char> residents = block(kResidents), own = block(4096), churn = block(4096);
    const std::vector<std::vector<char>> others{block(4096), block(4096)};
    for (int i = 0; i < kResidents; ++i)
        registry.add(at(residents, i), HandleKind::Color);
    turn = 0;
    races = 0;
    registry.setAfterLookup(letTheWriterRun);
    std::atomic<bool> done{false};
    std::atomic<int> failedRemovals{0};
    auto remove = [&](const void* h) {
        if (!registry.remove(h, HandleKind::Color))
            failedRemovals.fetch_add(1, std::memory_order_relaxed);
    };

    std::thread writer([&] {
        int next = 0;
        while (!done.load(std::memory_order_acquire)) {
            if (turn.load(std::memory_order_acquire) != 1) {
                std::this_thread::yield();
                continue;
            }
            for (int i = 0; i < kResidents; ++i)
                remove(at(residents, i));
            for (int k = 0; k < kChurnPerRace; ++k) {
                registry.add(at(churn, next), HandleKind::Color);
                remove(at(churn, next++));
            }
            for (int i = kResidents - 1; i >= 0; --i)
                registry.add(at(residents, i), HandleKind::Color);
            turn.store(2, std::memory_order_release);
        }
    });
    std::vector<std::thread> bystanders;
    for (const std::vector<char>& mine : others)
        bystanders.emplace_back([&] {
            for (int next = 0; !done.load(std::memory_order_acquire); ++next) {
                registry.add(at(mine, next), HandleKind::Color);
                remove(at(mine, next));
            }
        });
    std::thread remover([&] {
        racingRemover = true;
        // A removal takes the lock-free path only when no writer is busy; repeat until enough did.
        for (int next = 0; races.load(std::memory_order_relaxed) < kRaces; ++next) {
            registry.add(at(own, next), HandleKind::Color);
            remove(at(own, next));
        }
        done.store(true, std::memory_order_release);
    });
    remover.join();
    writer.join();
    for (std::thread& t : bystanders)
        t.join();

    EXPECT_EQ(0, failedRemovals.load());
    int lost = 0;
    for (int i = 0; i < kResidents; ++i)
        lost += registry.contains(at(residents, i), HandleKind::Color) ? 0 : 1;
    EXPECT_EQ(0, lost) << "residents lost";
    for (int i = 0; i < 4096; ++i)
        EXPECT_FALSE(registry.contains(at(own, i), HandleKind::Color));
}

TEST(HandleRegistry, ParkedHandlesAreLiveOnlyWhileTheirFlagIsSet)
{
    HandleRegistry registry;
    const std::vector<char> blocks = block(3000);
    std::vector<std::atomic<unsigned char>*> flags;
    // More than the first table holds: the handles and their flags go through the table's growth.
    for (int i = 0; i < 3000; ++i) {
        flags.push_back(&registry.addParked(at(blocks, i), HandleKind::Color));
        EXPECT_FALSE(registry.contains(at(blocks, i), HandleKind::Color)) << i;
        if (i % 2 == 0)
            flags.back()->store(1, std::memory_order_release);
    }
    int wrong = 0;
    for (int i = 0; i < 3000; ++i)
        wrong += registry.contains(at(blocks, i), HandleKind::Color) != (i % 2 == 0) ? 1 : 0;
    EXPECT_EQ(0, wrong);
    EXPECT_FALSE(registry.contains(at(blocks, 0), HandleKind::String)); // another kind
    EXPECT_FALSE(registry.remove(at(blocks, 1), HandleKind::Color));   // parked: not live, stays
    flags[1]->store(1, std::memory_order_release);
    EXPECT_TRUE(registry.contains(at(blocks, 1), HandleKind::Color));
    EXPECT_TRUE(registry.remove(at(blocks, 1), HandleKind::Color)); // live: removed, flag given back
    EXPECT_FALSE(registry.contains(at(blocks, 1), HandleKind::Color));
    for (int i = 2; i < 3000; ++i)
        registry.removeParked(at(blocks, i));
    EXPECT_FALSE(registry.contains(at(blocks, 2), HandleKind::Color));
    // A flag given back starts clear for the block that takes it next.
    const std::vector<char> others = block(3000);
    wrong = 0;
    for (int i = 0; i < 3000; ++i)
        wrong += registry.addParked(at(others, i), HandleKind::Color).load() != 0 ? 1 : 0;
    EXPECT_EQ(0, wrong);
    EXPECT_TRUE(registry.contains(at(blocks, 0), HandleKind::Color)); // kept its flag throughout
}

TEST(HandleRegistry, ParkedFlagsSurviveWritersOnOtherThreads)
{
    // Owners set and clear the flags of their parked blocks while another thread makes and releases
    // enough handles for the table to grow and be rebuilt in place: each owner always sees its own
    // blocks as its flags say.
    HandleRegistry registry;
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    const std::vector<char> churn = block(4096);
    std::thread writer([&] {
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < 4096; ++i)
                registry.add(at(churn, i), HandleKind::String);
            for (int i = 0; i < 4096; ++i)
                registry.remove(at(churn, i), HandleKind::String);
        }
        done.store(true, std::memory_order_release);
    });
    std::vector<std::thread> owners;
    for (int t = 0; t < 2; ++t)
        owners.emplace_back([&] {
            const std::vector<char> mine = block(64);
            std::vector<std::atomic<unsigned char>*> flags;
            for (int i = 0; i < 64; ++i)
                flags.push_back(&registry.addParked(at(mine, i), HandleKind::Color));
            for (unsigned step = 0; !done.load(std::memory_order_acquire); ++step) {
                const int i = int(step % 64);
                const bool live = (step / 64) % 2 == 0;
                flags[std::size_t(i)]->store(live ? 1 : 0, std::memory_order_release);
                if (registry.contains(at(mine, i), HandleKind::Color) != live)
                    wrong.fetch_add(1, std::memory_order_relaxed);
            }
            for (int i = 0; i < 64; ++i)
                registry.removeParked(at(mine, i));
            for (int i = 0; i < 64; ++i)
                if (registry.contains(at(mine, i), HandleKind::Color))
                    wrong.fetch_add(1, std::memory_order_relaxed);
        });
    writer.join();
    for (std::thread& t : owners)
        t.join();
    EXPECT_EQ(0, wrong.load());
}
