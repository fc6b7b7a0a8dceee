/*
 * Checks what the base controller does on its own, through one subclass with trivial overrides and
 * one whose worker thread blocks on the base's measurement condition. The tests cover the default
 * answers, the off-screen signal, the end of a waiting worker and the Yxy value added to an XYZ
 * reading. The worker shares the base's mutex and wait condition, so the test can tell whether the
 * base wakes it and leaves the mutex free.
 */
#include "BaseDisplayController.h"
#include "DisplayTestSupport.h"

#include "MeasuredColorValue.h"
#include "YxyColorValue.h"

#include "Corvex.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The smallest controller: a worker thread that waits for a reading as the monitor-interface
// controller's does, until it is woken.
class WaitingController : public BaseDisplayController
{
public:
    WaitingController() : BaseDisplayController(nullptr, "Spectrel") {}

    bool attachObservers() override { return true; }
    void startCalibration() override
    {
        auto* thread = QThread::create([this] {
            QMutexLocker locker(&measurementMutex);
            // Set with the mutex held, which the worker gives up only inside wait. A waker that
            // locks the mutex therefore cannot slip in between the interruption test and the wait.
            waiting = true;
            while (!QThread::currentThread()->isInterruptionRequested())
                measurementReady.wait(&measurementMutex);
            finished = true;
        });
        thread->setParent(this);   // a child outlives the base's destructor, which stops it
        setWorkerThread(thread);
        thread->start();
        // Returns only once the worker has reached its locked section, so a test that goes on to
        // stop it does not stop a thread that has yet to start.
        while (!waiting)
            QThread::yieldCurrentThread();
    }

    bool mutexIsFree()
    {
        // tryLock does not block, so a mutex left locked shows up as a failed expectation and not
        // as a hanging test.
        if (!measurementMutex.tryLock())
            return false;
        measurementMutex.unlock();
        return true;
    }

    std::atomic<bool> waiting{false};
    std::atomic<bool> finished{false};
};

class PlainController : public BaseDisplayController
{
public:
    PlainController() : BaseDisplayController(nullptr, "Spectrel") {}
    bool attachObservers() override { return true; }
    void startCalibration() override {}
};

} // namespace

TEST(BaseDisplayController, DefaultsLetAPageCallAnythingWithoutEffect)
{
    PlainController controller;
    int status = 42;
    EXPECT_TRUE(controller.openDisplay(status));
    EXPECT_EQ(status, 42);
    // These start values would show a write: the checks at the end expect x and value still at -1,
    // just as status keeps its 42.
    double x = -1, y = -1, value = -1;
    QString name;
    std::vector<unsigned char> hueSaturation;
    EXPECT_FALSE(controller.whitePoint(x, y));
    EXPECT_FALSE(controller.luminance(value));
    EXPECT_FALSE(controller.stateIsCalibrationLoaded());
    EXPECT_FALSE(controller.getHueSaturation(hueSaturation));
    EXPECT_FALSE(controller.colorSpaceName(name));
    EXPECT_TRUE(controller.stateLoad(QStringLiteral("any")));
    EXPECT_TRUE(controller.isUsingContrastAdjustment());
    EXPECT_TRUE(controller.resetUniformity());
    // The base always stops the run, asking and saying nothing.
    EXPECT_TRUE(controller.calibrationFailure(3).question.isEmpty());
    EXPECT_TRUE(controller.calibrationFailure(3).failure.isEmpty());
    EXPECT_EQ(x, -1);
    EXPECT_EQ(value, -1);
}

TEST(BaseDisplayController, InstrumentStatesReportItOffScreenOnlyWhenItIsLost)
{
    PlainController controller;
    QSignalSpy offScreen(&controller, &BaseDisplayController::sgDeviceOffScreen);
    controller.deviceControllerDidChangeState(nullptr, 0);   // no controller: nothing
    EXPECT_EQ(offScreen.count(), 0);
    controller.deviceOffScreen();                            // no worker: only the signal
    EXPECT_EQ(offScreen.count(), 1);
    controller.deviceControllerDidFail(nullptr, 7);
    controller.deviceControllerDidChangeMode(nullptr, "ambient");
    // The failure and the mode change together add two signals to the first one, although both
    // pass a null controller.
    EXPECT_EQ(offScreen.count(), 3);
}

TEST(BaseDisplayController, OffScreenEndsAWorkerThatWaitsForAReading)
{
    WaitingController controller;
    QSignalSpy offScreen(&controller, &BaseDisplayController::sgDeviceOffScreen);
    controller.startCalibration();
    controller.deviceOffScreen();
    // Checked without any waiting, so deviceOffScreen must return only after the worker has ended.
    EXPECT_TRUE(controller.finished);
    EXPECT_TRUE(controller.workerThread()->isFinished());
    EXPECT_EQ(offScreen.count(), 1);
    EXPECT_TRUE(controller.mutexIsFree());
}

TEST(BaseDisplayController, AReadingWithXyzGainsYxyAndOneWithoutIsLeftAsDelivered)
{
    PlainController controller;
    KvCT::MeasuredColorValue value(5, nullptr);
    ASSERT_TRUE(controller.processMeasurements(displaytest::instrumentReading({38.0, 40.0, 42.0}), value));
    KvCT::ColorValue* held = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    ASSERT_TRUE(value.colorValue(KV_CS_YXY, held));
    ASSERT_TRUE(held->asYxy(yxy));
    // X + Y + Z is 38 + 40 + 42 = 120, so x is about 0.3167 and y about 0.3333, while Y is carried
    // over as 40.
    EXPECT_NEAR(yxy->Y(), 40.0, 1e-9);
    EXPECT_NEAR(yxy->x(), 38.0 / 120.0, 1e-9);
    EXPECT_NEAR(yxy->y(), 40.0 / 120.0, 1e-9);

    KvCT::MeasuredColorValue labOnly(5, nullptr);
    ASSERT_TRUE(controller.processMeasurements(displaytest::instrumentReading({50.0, 10.0, -5.0}, "Lab"), labOnly));
    // Processing a Lab reading succeeds, but no Yxy value is derived from it.
    EXPECT_FALSE(labOnly.colorValue(KV_CS_YXY, held));
}
