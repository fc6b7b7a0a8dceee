#include "CorvexCxf3.h"
#include "CreateProfileThread.h"
#include "WorkFlow.h"

#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <lcms2.h>
#include <vector>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Display engine calls that the test steers: a build waits until the test lets it go.
class SteeredBuilder : public IDisplayProfileBuilder
{
public:
    // The plain flags are read on the build thread, so set them before the start. The counters and
    // buildFinished are atomic because that thread writes them while the test may read them.
    bool buildResult = true;
    bool saveResult = true;
    bool holdBuild = false;
    QSemaphore entered;
    QSemaphore proceed;
    std::atomic<int> builds{0};
    std::atomic<int> saves{0};
    std::atomic<bool> buildFinished{false};

    // A held build first releases entered, then blocks on proceed. A test that has acquired
    // entered therefore knows the engine call is running and stays there until it releases
    // proceed. The count goes up before the hold, buildFinished is set only after it.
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
    // Writes no file; the paths the tests pass with this builder are only placeholders.
    bool saveProfile(KvDisplayProfileObjectRef, const QString&, const QString&, QString*) override
    {
        ++saves;
        return saveResult;
    }
};

// The two arguments of the finished signal, in their order; status -1 stands for a signal that
// never came.
struct Outcome
{
    bool result;
    int status;
};

Outcome finish(CreateProfileThread& thread, QSignalSpy& spy)
{
    // The signal may have arrived already. Waiting then would look for a second one and run into
    // the 60-second limit.
    if (spy.isEmpty()) {
        EXPECT_TRUE(spy.wait(60000));
    }
    EXPECT_EQ(spy.count(), 1);
    // The signal alone does not prove that the thread has ended. After this the counters are final
    // and the thread object can be destroyed.
    thread.wait();
    return spy.isEmpty() ? Outcome{false, -1} : Outcome{spy.at(0).at(0).toBool(), spy.at(0).at(1).toInt()};
}

TEST(CreateProfileThreadTest, BuildsByWorkflowType)
{
    // Rows that leave out the last value expect status 0. "failed build: no save" sets buildOk
    // false and saveOk true: one build, no save and a false result, so a working save must not
    // hide the failed build.
    const struct
    {
        const char* what;
        eWorkflowType type;
        bool saveOnly, buildOk, saveOk;
        bool result;
        int builds, saves;
        int status = 0;
    } cases[] = {
        {"display build and save", WorkflowDisplayProfile, false, true, true, true, 1, 1},
        {"save only: no build", WorkflowProjectorProfile, true, true, true, true, 0, 1},
        {"save only, failed save", WorkflowEasyDisplayProfile, true, true, false, false, 0, 1},
        {"failed build: no save", WorkflowEasyProjectorProfile, false, false, true, false, 1, 0},
        {"display QA: nothing to build", WorkflowDisplayQA, false, true, true, true, 0, 0},
        {"device link without its workflow", WorkflowDeviceLinkProfile, false, true, true, false, 0, 0},
        // A scanner build that cannot start says so with a status.
        {"scanner without its workflow", WorkflowScannerProfile, false, true, true, false, 0, 0, CX_BAD_VALUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new builder for each row starts the counters at zero; the test's own reference lets
        // them be read after the build.
        auto builder = std::make_shared<SteeredBuilder>();
        builder->buildResult = c.buildOk;
        builder->saveResult = c.saveOk;
        CreateProfileThread thread(c.type);
        thread.setDisplayProfileBuilder(builder);
        // Connected before the start, so that even a build that ends at once is recorded.
        QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        // The start succeeds even for rows that cannot build; their failure arrives through the
        // signal.
        ASSERT_TRUE(thread.startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/none.icc"), c.saveOnly));
        const Outcome outcome = finish(thread, spy);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.status, c.status);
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
    // This start asks for a save only. Had it been accepted, its save would come on top of the
    // first build's, and the count of one below would fail.
    EXPECT_FALSE(thread.startDisplayBuild(nullptr, QString(), QStringLiteral("/tmp/other.icc"), true));

    builder->proceed.release();
    const Outcome outcome = finish(thread, spy);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(builder->saves, 1);
    // Deleted only after finish() has joined the thread, so no build is running when the workflow
    // goes.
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
        // The engine call ends on its own once the GUI thread has asked for the cancel and waits for
        // it (ending before the cancel would rightly let the build save).
        std::thread engine([&] {
            // Reading the thread object here is sound while the build is held: the deletion waits
            // for the build, and the build waits for the release that follows the last read.
            while (!thread->isCancelled())
                std::this_thread::yield();
            builder->proceed.release();
        });
        if (c.viaQuit) {
            CreateProfileThread::cancelAllAndWait();
            EXPECT_TRUE(thread->isFinished());
        }
        delete thread;
        // A std::thread destroyed before it is joined ends the program, so put no ASSERT, which
        // returns early, between its creation and this line.
        engine.join();
        // Would be false had the deletion returned without waiting for the engine call.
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
    // Joins the first thread, so the slot is asked again only once that build is over.
    const Outcome outcome = finish(*first, spy);
    EXPECT_TRUE(outcome.result);
    CreateProfileThread* second = slot.take(new CreateProfileThread(WorkflowDisplayQA));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(slot.thread(), second);
}

// A display seen through the engine: sRGB-like primaries, a 2.2 response per channel, a little
// black. Fills the engine's display object with every patch it proposes.
void measureSyntheticDisplay(KvDisplayProfileObjectRef object)
{
    // One row per channel, holding its X, Y and Z at full drive. The Y values add up to 21.3 +
    // 71.5 + 7.2 = 100, so white measures 100.21 with the black added.
    const double primaries[3][3] = {{41.2, 21.3, 1.9}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0}};
    // The second set is requested only after the first set's measurements are stored in the
    // object.
    for (int which = 0; which < 2; ++which) {
        int status = -1, count = 0;
        KvColorRef* rgb = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
        ASSERT_EQ(status, 0);
        std::vector<KvColorRef> measured;
        for (int i = 0; i < count; ++i) {
            double v[3] = {0, 0, 0};
            KvColorGetCoordinates(rgb[i], v, &status);
            double xyz[3] = {0.2, 0.21, 0.25};
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    xyz[k] += std::pow(v[c] / 255.0, 2.2) * primaries[c][k];
            measured.push_back(KvColorCreate(xyz, 3, KV_CS_XYZ, nullptr, nullptr));
        }
        EXPECT_EQ(KvDiplayProfileObjectSetPatches(object, rgb, measured.data(), count), 0);
        for (KvColorRef c : measured)
            KvColorRelease(c);
        // The array came from the engine and is released whole with its count; the measured
        // colours were created here and are released one by one.
        KvColorArrayRelease(rgb, count);
    }
}

// The engine itself builds on the thread while the workflow switches; lcms2 and ArgyllCMS read what
// it saved.
TEST(CreateProfileThreadTest, TheEngineBuildsADisplayProfileWhileTheWorkflowSwitches)
{
    // Starts at -1 so that the check for 0 proves the call wrote it.
    int status = -1;
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    ASSERT_EQ(status, 0);
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params, 2, &status);
    KvProfileDisplayParamsSetGamma(params, 2.2, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params, 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(params, 5, &status);
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
    ASSERT_EQ(status, 0);
    measureSyntheticDisplay(object);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("display.icc"));
    WorkFlow::setCurrentWorkflow(WorkflowDisplayProfile);
    {
        // No builder is set here, so the real engine works. The inner block destroys the thread
        // before the display object it builds from is released.
        CreateProfileThread thread(WorkflowDisplayProfile);
        QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        ASSERT_TRUE(thread.startDisplayBuild(object, QString(), path, false));
        for (eWorkflowType type : {WorkflowPrinterProfileDod, WorkflowDisplayQA, WorkflowDisplayProfile})
            WorkFlow::setCurrentWorkflow(type);
        const Outcome outcome = finish(thread, spy);
        EXPECT_TRUE(outcome.result);
    }
    delete WorkFlow::current();
    KvDisplayProfileObjectRefRelease(object);
    KvProfileParamsRelease(params);

    cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(profile, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_NE(toLab, nullptr);
    const quint8 white[3] = {255, 255, 255};
    cmsCIELab out;
    cmsDoTransform(toLab, white, &out, 1);
    // Relative colorimetric intent maps the display's own white to L 100, so the measured 100.21
    // does not matter here.
    EXPECT_NEAR(out.L, 100.0, 1.0);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);

    QProcess argyll;
    argyll.start(QStringLiteral("iccdump"), {QStringLiteral("-v1"), path});
    // Without iccdump on the machine the start fails and this part is skipped, not failed.
    if (argyll.waitForStarted(10000)) {
        ASSERT_TRUE(argyll.waitForFinished(60000));
        EXPECT_EQ(argyll.exitCode(), 0) << argyll.readAllStandardError().toStdString();
        EXPECT_TRUE(argyll.readAllStandardOutput().contains("Display")) << "iccdump sees a display profile";
    }
}

} // namespace
