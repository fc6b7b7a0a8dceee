// The full-screen test-patch page over its model, with a simulated instrument that reads the
// painted colour from a display model: a whole run, and each way out of a run (no reply, a lost
// instrument, Cancel with a reading still on its way). And the device factory, which hands the
// instrument's callbacks from the device library's threads to the GUI thread.
#include "BaseDisplayController.h"
#include "BoxTexts.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayTestSupport.h"
#include "ScopedOverride.h"
#include "UniformityColorSource.h"

#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayProfileOptionsInfo.h"
#include "MessageBoxes.h"
#include "YxyColorValue.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

TorvaneDevice::DeviceController* spectrelController()
{
    return TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
}

// The page with a simulated instrument: each measure command is answered, queued as a device
// callback would be, with the display model's XYZ of the painted colour, until `answers` runs out.
class SimulatedPage : public DisplayMeasureTestPatchesView
{
public:
    using DisplayMeasureTestPatchesView::DisplayMeasureTestPatchesView;

    int answers = 1 << 30;
    int commands = 0;
    std::function<void(int)> onCommand;   // called with the command number before it is answered

    bool takeMeasurement() override
    {
        ++commands;
        if (onCommand)
            onCommand(commands);
        if (answers-- <= 0)
            return true;
        const auto xyz = displayXyz(patchColor());
        QMetaObject::invokeMethod(
            this, [this, xyz] { deviceControllerDidReceiveMeasurement(spectrelController(), {instrumentReading(xyz)}); },
            Qt::QueuedConnection);
        return true;
    }
};

class TestPatchesView : public ::testing::Test
{
protected:
    TestPatchesView()
    {
        options.reset(1);
        options.standardChartType = 0;
        model.setLutLoader([](const QString&, int) { return true; });
    }

    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, fastPacing()};
    lumeroc::test::BoxTexts shown;
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayMeasureTestPatchesModel model{&options, &store};
    SimulatedPage page{&model, DeviceConstants::kKvDeviceIdentifierSpectrel};
    QSignalSpy done{&page, &DisplayMeasureTestPatchesView::sgMeasurementsDone};
};

TEST_F(TestPatchesView, ARunMeasuresBothPassesBuildsAndTakesWhiteAndBlack)
{
    page.showPage();
    ASSERT_TRUE(done.wait(180000));
    EXPECT_EQ(done.takeFirst().at(0).toBool(), true);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(store.isComplete(0));
    EXPECT_TRUE(store.isComplete(1));
    EXPECT_NEAR(options.measuredWhiteResult.Y(), displayXyz(255, 255, 255)[1], 1e-6);
    EXPECT_NEAR(options.measuredBlackResult.Y(), displayXyz(0, 0, 0)[1], 1e-6);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.commands, store.measurements(0).size() + store.measurements(1).size() + 2);
}

TEST_F(TestPatchesView, EveryWayOutEndsTheRunAndKeepsTheFirstPass)
{
    struct Case {
        const char* name;
        // Acts at the given measure command (the first of the second pass is first + 1).
        std::function<void(SimulatedPage&, int)> act;
        QString message;   // the box the user sees; empty: none
        bool backToPrevious;
    };
    const int first = options.numInitialPatchSet();
    const Case cases[] = {
        {"no reply",
         [](SimulatedPage& p, int) {
             p.answers = 0;
             DisplayPacing noWait = DisplayPacing::current();
             noWait.readingTimeoutMs = 0;
             DisplayPacing::exchange(noWait);
         },
         QStringLiteral("The instrument did not answer. Please make sure that it is connected and start over..."), false},
        {"instrument unplugged",
         [](SimulatedPage& p, int) {
             p.answers = 0;
             QMetaObject::invokeMethod(&p, [&p] { p.deviceControllerDidChangeState(spectrelController(), 0); },
                                       Qt::QueuedConnection);
         },
         QString(), true},
        {"instrument error", [](SimulatedPage& p, int) {
             p.answers = 0;
             QMetaObject::invokeMethod(&p, [&p] { p.deviceControllerDidFail(spectrelController(), 5); },
                                       Qt::QueuedConnection);
         },
         QString(), true},
        {"instrument mode changed", [](SimulatedPage& p, int) {
             p.answers = 0;
             QMetaObject::invokeMethod(&p, [&p] { p.deviceControllerDidChangeMode(spectrelController(), "SingleReflection"); },
                                       Qt::QueuedConnection);
         },
         QString(), true},
        {"cancel with a reading on its way", [](SimulatedPage& p, int) {
             QMetaObject::invokeMethod(p.cancelButton(), [&p] { p.cancelButton()->click(); }, Qt::QueuedConnection);
         },
         QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedOverride<DisplayPacing> restored(&DisplayPacing::exchange, fastPacing());
        shown.clear();
        done.clear();
        page.answers = 1 << 30;
        page.commands = 0;
        page.onCommand = [&](int n) {
            if (n == first + 2)
                c.act(page, n);
        };
        QSignalSpy back(&page, &BaseDeviceView::sgChangePage);
        page.showPage();
        ASSERT_TRUE(done.wait(60000));
        EXPECT_EQ(done.takeFirst().at(0).toBool(), false);
        QCoreApplication::processEvents();   // a reading still queued arrives now, and is dropped
        EXPECT_TRUE(done.isEmpty());
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(!back.isEmpty() && back.first().at(0).toInt() == PageActionPrevious, c.backToPrevious);
        EXPECT_FALSE(page.isRunning());
        EXPECT_FALSE(page.isVisible());
        EXPECT_TRUE(store.isComplete(0)) << "the first pass stays measured";
        EXPECT_FALSE(store.isComplete(1));
        page.onCommand = nullptr;
    }
}

// The monitor's uniformity colour source without a monitor: what it was asked to paint, and the
// switch of the monitor's uniformity.
class RecordingColorSource : public UniformityColorSource
{
public:
    RecordingColorSource(QList<QColor>& requested, QList<bool>& switches)
        : m_requested(requested)
        , m_switches(switches)
    {
    }
    void colorToPaint(const QColor& requested, QColor& paint) override
    {
        m_requested << requested;
        paint = requested == QColor(Qt::black) ? QColor(Qt::black) : QColor(Qt::white);
    }
    bool setUniformityEnabled(bool on) override
    {
        m_switches << on;
        return true;
    }

private:
    QList<QColor>& m_requested;
    QList<bool>& m_switches;
};

// The display's calibration controller in the luminance adjustment: its library asks for three
// readings of white (the page's instrument delivers them) and then reports the end.
class LuminanceController : public BaseDisplayController
{
public:
    LuminanceController(DisplayProfileOptionsInfo* options, DisplayMeasureTestPatchesView& page)
        : BaseDisplayController(options, DeviceConstants::kKvDeviceIdentifierSpectrel)
        , m_page(page)
    {
    }
    bool attachObservers() override { return true; }
    void startCalibration() override {}
    void startLuminanceCalibration(double target) override
    {
        targets << target;
        requestReading();
    }
    void observerDone(KvCT::YxyColorValue* measured) override
    {
        luminances << (measured ? measured->Y() : -1.0);
        if (luminances.size() < 3)
            requestReading();
        else if (QObject* handler = luminanceCompletionHandler())
            QMetaObject::invokeMethod(handler, "onLuminanceCalibrationComplete", Qt::QueuedConnection, Q_ARG(int, 1));
    }
    // The end of a complete run, with the number of finished runs the page had announced then.
    bool finalizeCalibration() override
    {
        ends << QStringLiteral("finalize %1").arg(announced ? announced->size() : -1);
        return true;
    }
    bool closeDisplay() override
    {
        ends << QStringLiteral("close %1").arg(announced ? announced->size() : -1);
        return true;
    }
    QList<double> targets;
    QList<double> luminances;
    QStringList ends;
    QSignalSpy* announced = nullptr;

private:
    void requestReading()
    {
        const auto xyz = displayXyz(m_page.patchColor());
        QMetaObject::invokeMethod(
            &m_page, [this, xyz] { m_page.deviceControllerDidReceiveMeasurement(spectrelController(), {instrumentReading(xyz)}); },
            Qt::QueuedConnection);
    }
    DisplayMeasureTestPatchesView& m_page;
};

// A run with the uniformity grid measured from inside, its primaries recorded, the luminance
// adjusted by `controller` to 90 cd/m2.
void prepareUniformityRun(DisplayMeasureTestPatchesView& page, DisplayMeasureTestPatchesModel& model,
                          DisplayProfileOptionsInfo& options, LuminanceController& controller,
                          QList<QColor>& requested, QList<bool>& switches)
{
    page.setUniformityColorSource(std::make_unique<RecordingColorSource>(requested, switches));
    model.setControllerSource([&controller] { return &controller; });
    model.setUniformityRequested(true);
    page.setUniformityInsideRun(true);
    options.luminance = 90.0;
    options.luminanceChoice = 0;
}

// A run whose grid is measured from inside (after a hardware calibration): after both passes the
// monitor makes the 15 uniformity primaries on painted white, the monitor's uniformity is switched
// off and the grid asked for while the profile is built; back from the correction the controller
// brings white to the target luminance from the page's readings, then white and black end the run.
TEST_F(TestPatchesView, UniformityPrimariesThenTheLuminanceAdjustmentThenWhiteAndBlack)
{
    QList<QColor> requested;
    QList<bool> switches;
    LuminanceController controller(&options, page);
    controller.announced = &done;
    prepareUniformityRun(page, model, options, controller, requested, switches);
    QSignalSpy grid(&page, &DisplayMeasureTestPatchesView::sgGetUniformityMeasurements);
    page.showPage();
    ASSERT_TRUE(grid.wait(180000));
    EXPECT_TRUE(done.isEmpty());
    EXPECT_FALSE(page.isVisible()) << "hidden while the grid is measured";
    EXPECT_EQ(model.uniformityPhase(), 2);
    ASSERT_EQ(store.uniformityMeasurements().size(), 15);
    ASSERT_EQ(requested.size(), 15) << "every primary made by the monitor";
    EXPECT_EQ(requested.mid(0, 5), (QList<QColor>{Qt::white, Qt::red, Qt::green, Qt::blue, Qt::black}));
    EXPECT_EQ(switches, QList<bool>{false}) << "the grid is measured with the monitor's uniformity off";
    EXPECT_TRUE(store.isComplete(0));
    EXPECT_TRUE(store.isComplete(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.isProfilingDone(); }, 180000));
    EXPECT_TRUE(done.isEmpty()) << "the build alone does not measure white";

    page.resumeAfterUniformity();
    ASSERT_TRUE(done.wait(60000));
    EXPECT_TRUE(done.takeFirst().at(0).toBool());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(controller.targets, QList<double>{options.targetLuminance()});
    ASSERT_EQ(controller.luminances.size(), 3);
    EXPECT_NEAR(controller.luminances[0], displayXyz(255, 255, 255)[1], 1e-6);
    EXPECT_EQ(controller.luminanceCompletionHandler(), nullptr) << "the page takes its handler back";
    EXPECT_NEAR(options.measuredWhiteResult.Y(), displayXyz(255, 255, 255)[1], 1e-6);
    EXPECT_NEAR(options.measuredBlackResult.Y(), displayXyz(0, 0, 0)[1], 1e-6);
    EXPECT_EQ(controller.ends, (QStringList{QStringLiteral("finalize 0"), QStringLiteral("close 0")}))
        << "the monitor's calibration kept and its connection closed before the run is announced";

    // The next run measures its own primaries again (the phase does not carry over).
    page.setUniformityInsideRun(false);
    page.showPage();
    ASSERT_TRUE(done.wait(180000));
    EXPECT_TRUE(done.takeFirst().at(0).toBool());
    EXPECT_EQ(model.uniformityPhase(), 0);
    EXPECT_EQ(grid.size(), 1) << "without the monitor's calibration no primaries, no grid from inside";
    EXPECT_EQ(requested.size(), 15);
    EXPECT_EQ(controller.ends.size(), 4) << "every complete run ends the same way";
}

// Back from the correction while the profile is still being built: the build's tables go into
// the monitor first (they change its white), and only then is white brought to the target.
TEST_F(TestPatchesView, BackFromTheCorrectionBeforeTheBuildEndsTheLuminanceWaitsForTheTables)
{
    QList<QColor> requested;
    QList<bool> switches;
    LuminanceController controller(&options, page);
    prepareUniformityRun(page, model, options, controller, requested, switches);
    int adjustmentsWhenLoaded = -1;
    model.setLutLoader([&](const QString&, int) {
        adjustmentsWhenLoaded = controller.targets.size();
        return true;
    });
    QSignalSpy grid(&page, &DisplayMeasureTestPatchesView::sgGetUniformityMeasurements);
    page.showPage();
    ASSERT_TRUE(grid.wait(180000));
    ASSERT_FALSE(model.isProfilingDone()) << "the build has only just started";

    page.resumeAfterUniformity();
    ASSERT_TRUE(done.wait(180000));
    EXPECT_TRUE(done.takeFirst().at(0).toBool());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(adjustmentsWhenLoaded, 0) << "the tables are in before the luminance adjustment starts";
    EXPECT_EQ(controller.targets, QList<double>{options.targetLuminance()});
    EXPECT_EQ(controller.luminances.size(), 3);
    EXPECT_NEAR(options.measuredWhiteResult.Y(), displayXyz(255, 255, 255)[1], 1e-6);
}

// A recorder of what reaches a page, and on which thread.
class RecordingPage : public BaseDeviceView
{
public:
    RecordingPage()
        : BaseDeviceView(nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel)
    {
    }
    std::vector<int> states;
    int readings = 0;
    bool allOnGuiThread = true;

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int state) override
    {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == thread();
        states.push_back(state);
    }
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override
    {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == thread();
        ++readings;
    }
};

TEST(DisplayDeviceFactory, HandsCallbacksToTheGuiThreadAndDropsThemForAGonePage)
{
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayModelFactory models(&options, &store);
    DisplayDeviceFactory factory(&models);
    TorvaneDevice::DeviceController* controller = spectrelController();
    QCoreApplication::processEvents();   // the controllers' first announcements (not connected)
    auto page = std::make_unique<RecordingPage>();
    factory.makeCurrent(page.get());

    auto fromDeviceThread = [&](std::function<void()> call) {
        std::thread t(std::move(call));
        t.join();
    };
    fromDeviceThread([&] {
        factory.deviceControllerDidChangeState(controller, 1);
        factory.deviceControllerDidChangeState(controller, 1);
        factory.deviceControllerDidReceiveMeasurement(controller, {instrumentReading({1, 2, 3})});
    });
    EXPECT_EQ(page->readings, 0) << "nothing runs on the device thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(page->states, (std::vector<int>{1, 1}));
    EXPECT_EQ(page->readings, 1);
    EXPECT_TRUE(page->allOnGuiThread);
    EXPECT_EQ(factory.connectedControllers().size(), 1) << "a controller connected twice is listed once";

    factory.forgetCurrentPage();
    fromDeviceThread([&] { factory.deviceControllerDidReceiveMeasurement(controller, {instrumentReading({1, 2, 3})}); });
    QCoreApplication::processEvents();
    EXPECT_EQ(page->readings, 1) << "a forgotten page hears nothing";

    factory.makeCurrent(page.get());
    fromDeviceThread([&] {
        factory.deviceControllerDidReceiveMeasurement(controller, {instrumentReading({1, 2, 3})});
        factory.deviceControllerDidChangeState(controller, 0);
    });
    page.reset();   // the page goes while its callbacks wait in the queue
    QCoreApplication::processEvents();
    EXPECT_TRUE(factory.connectedControllers().isEmpty());
    EXPECT_EQ(factory.currentPage(), nullptr);
}

} // namespace
