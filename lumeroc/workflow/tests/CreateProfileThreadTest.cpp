#include "CreateProfileThread.h"
#include "WorkFlow.h"

#include <QSemaphore>
#include <QSignalSpy>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Display engine calls that the test steers: a build waits until the test lets it go.
class SteeredBuilder : public IDisplayProfileBuilder
{
public:
    bool buildResult = true;
    bool saveResult = true;
    bool holdBuild = false;
    QSemaphore entered;
    QSemaphore proceed;
    std::atomic<int> builds{0};
    std::atomic<int> saves{0};
    std::atomic<bool> buildFinished{false};

    bool buildProfile(KvDisplayProfileObjectRef) override
    {
        ++builds;
        if (holdBuild) {
            entered.release();
            proceed.acquire();
        }
        buildFinished = true;
        return buildResult;
    }
    bool saveProfile(KvDisplayProfileObjectRef, const QString&, const QString&) override
    {
        ++saves;
        return saveResult;
    }
};

struct Outcome
{
    bool result;
    int status;
};

Outcome finish(CreateProfileThread& thread, QSignalSpy& spy)
{
    if (spy.isEmpty()) {
        EXPECT_TRUE(spy.wait(60000));
    }
    EXPECT_EQ(spy.count(), 1);
    thread.wait();
    return spy.isEmpty() ? Outcome{false, -1} : Outcome{spy.at(0).at(0).toBool(), spy.at(0).at(1).toInt()};
}

TEST(CreateProfileThreadTest, BuildsByWorkflowType)
{
    const struct
    {
        const char* what;
        eWorkflowType type;
        bool saveOnly, buildOk, saveOk;
        bool result;
        int builds, saves;
    } cases[] = {
        {"display build and save", WorkflowDisplayProfile, false, true, true, true, 1, 1},
        {"save only: no build", WorkflowProjectorProfile, true, true, true, true, 0, 1},
        {"save only, failed save", WorkflowEasyDisplayProfile, true, true, false, false, 0, 1},
        {"failed build: no save", WorkflowEasyProjectorProfile, false, false, true, false, 1, 0},
        {"display QA: nothing to build", WorkflowDisplayQA, false, true, true, true, 0, 0},
        {"device link without its workflow", WorkflowDeviceLinkProfile, false, true, true, false, 0, 0},
        {"scanner without its workflow", WorkflowScannerProfile, false, true, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto builder = std::make_shared<SteeredBuilder>();
        builder->buildResult = c.buildOk;
        builder->saveResult = c.saveOk;
        CreateProfileThread thread(c.type);
        thread.setDisplayProfileBuilder(builder);
        QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        ASSERT_TRUE(thread.startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/none.icc"), c.saveOnly));
        const Outcome outcome = finish(thread, spy);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(builder->builds, c.builds);
        EXPECT_EQ(builder->saves, c.saves);
    }
}

TEST(CreateProfileThreadTest, SwitchingWorkflowWhileABuildRunsThenTheResultArrives)
{
    auto builder = std::make_shared<SteeredBuilder>();
    builder->holdBuild = true;
    WorkFlow::setCurrentWorkflow(WorkflowDisplayProfile);
    CreateProfileThread thread(WorkflowDisplayProfile);
    thread.setDisplayProfileBuilder(builder);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    ASSERT_TRUE(thread.startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/none.icc"), false));
    builder->entered.acquire();

    // The user switches workflow back and forth while the engine works; a second start is refused.
    for (eWorkflowType type : {WorkflowPrinterProfileDod, WorkflowDeviceLinkProfile, WorkflowDisplayQA, WorkflowDisplayProfile})
        WorkFlow::setCurrentWorkflow(type);
    EXPECT_FALSE(thread.startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/other.icc"), true));

    builder->proceed.release();
    const Outcome outcome = finish(thread, spy);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(builder->saves, 1);
    delete WorkFlow::current();
}

// A page that drops its thread mid-build (or the program quitting) cancels the build and waits for
// the engine call that runs: the thread is never destroyed running, and nothing after the call starts.
TEST(CreateProfileThreadTest, DroppingARunningBuildCancelsAndWaits)
{
    const struct
    {
        const char* what;
        bool viaQuit;
    } cases[] = {{"the page drops it", false}, {"the program quits", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto builder = std::make_shared<SteeredBuilder>();
        builder->holdBuild = true;
        auto* thread = new CreateProfileThread(WorkflowDisplayProfile);
        thread->setDisplayProfileBuilder(builder);
        ASSERT_TRUE(thread->startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/none.icc"), false));
        builder->entered.acquire();
        // The engine call ends on its own while the GUI thread is already waiting for it.
        std::thread engine([&] { builder->proceed.release(); });
        if (c.viaQuit) {
            CreateProfileThread::cancelAllAndWait();
            EXPECT_TRUE(thread->isFinished());
        }
        delete thread;
        engine.join();
        EXPECT_TRUE(builder->buildFinished);
        EXPECT_EQ(builder->saves, 0) << "the cancelled build went on to save";
    }
}

TEST(CreateProfileThreadTest, ASlotRefusesASecondBuildWhileTheFirstRuns)
{
    auto builder = std::make_shared<SteeredBuilder>();
    builder->holdBuild = true;
    ProfileBuildSlot slot;
    CreateProfileThread* first = slot.take(new CreateProfileThread(WorkflowDisplayProfile));
    ASSERT_NE(first, nullptr);
    first->setDisplayProfileBuilder(builder);
    QSignalSpy spy(first, &CreateProfileThread::sgProfilingThreadFinished);
    ASSERT_TRUE(first->startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/none.icc"), false));
    builder->entered.acquire();

    EXPECT_EQ(slot.take(new CreateProfileThread(WorkflowDisplayProfile)), nullptr);
    EXPECT_EQ(slot.thread(), first) << "the running build was replaced";

    builder->proceed.release();
    const Outcome outcome = finish(*first, spy);
    EXPECT_TRUE(outcome.result);
    CreateProfileThread* second = slot.take(new CreateProfileThread(WorkflowDisplayQA));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(slot.thread(), second);
}

} // namespace
