// The display measurement sequence end to end: "kvdd app" with the spectrel plug-in on a private
// copy of the default virtual lab, this process its client, under xvfb-run. The program's own
// test-patch page (from the display device factory) paints every patch full screen, the daemon's
// instrument reads the X screen, and the page's model stores the readings and builds the profile,
// which must predict the lab's display (seen through the video LUT the run loaded) within a mean
// CIEDE2000 of 0.5. The same through the whole sequence from the measurement page's Start
// (instruction page, no pre-calibration, flare off, the test patches), also with the lab's
// measurement noise on; runs that are quit in the middle (under ASan: nothing leaks, nothing is
// used after it is freed) and a run whose instrument is unplugged (the lab file rewritten without
// it). Every wait is bounded and driven by the event loop.
#include "DisplayRunTest.h"
#include "WaitFor.h"

#include "BaseDeviceView.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayInstructionPageView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayMeasurementView.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MessageBoxes.h"
#include "SpectrelDeviceController.h"

#include "CurrentWorkflow.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;
using TorvaneDevice::SpectrelDeviceController;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;   // a whole run of the "Medium" set through the daemon

bool waitFor(const std::function<bool()>& condition, int limitMs = kWaitMs)
{
    return QTest::qWaitFor(condition, limitMs);
}

// Looks at the condition after every pass of the event loop, for a moment inside a run (a command
// out, a quit meant for the middle): a run's events follow one another without a pause (a reply,
// the next patch, its command), and QTest::qWaitFor looks only when a pass finds nothing left to
// do, which may be after the whole run. For the start of a run only: unpaced and unslept, a run
// would send its commands faster than the daemon takes them from one client.
bool waitForEveryPass(const std::function<bool()>& condition, int limitMs = kWaitMs)
{
    return lumeroc::test::waitEachPass(condition, limitMs);
}

// The page sequence of a display profiling run with flare off and no pre-calibration, as the
// workflow's sequencer runs it: the instruction page (its Next pressed as soon as it shows), then
// the test-patch page from the display device factory; the end of either page ends the sequence.
class PageSequence : public DisplayMeasurementSequence
{
public:
    PageSequence(DisplayDeviceFactory* devices, DisplayInstructionPageModel* instructionModel)
        : instruction(instructionModel)
        , m_devices(devices)
    {
        connect(&instruction, QOverload<int, eWorkflowType>::of(&DisplayInstructionPageView::sgChangePage), this,
                [this](int action, eWorkflowType) {
                    if (action == PageActionNext)
                        showTestPatches();
                    else
                        finish(false);
                });
    }

    void startSequence(int) override { showInstruction(); }
    void startSequenceWithCalibration(bool ddc, bool preCalibration) override
    {
        withCalibration = ddc || preCalibration;
        showInstruction();
    }
    void onCalibrationDone(int, int) override {}

    lumeroc::test::PlainInstructionPage instruction;
    DisplayMeasureTestPatchesView* testPatches = nullptr;
    bool withCalibration = false;
    bool instructionPassed = false;

private:
    void showInstruction()
    {
        instruction.setStoreWhiteLuminance(true);
        m_devices->makeCurrent(&instruction);
        instruction.showPage(PageActionNext);
        QMetaObject::invokeMethod(instruction.nextButton(), &QPushButton::click, Qt::QueuedConnection);
    }

    void showTestPatches()
    {
        instructionPassed = true;
        testPatches = m_devices->measureTestPatchesView();
        if (!testPatches) {
            finish(false);
            return;
        }
        connect(testPatches, &DisplayMeasureTestPatchesView::sgMeasurementsDone, this, [this](bool ok) { finish(ok); });
        testPatches->showPage();
    }

    void finish(bool ok)
    {
        m_devices->forgetCurrentPage();
        emit sgMeasurementsDone(ok);
    }

    DisplayDeviceFactory* m_devices;
};

class DisplayMeasurementRun : public lumeroc::test::DisplayRunTest
{
protected:
    void setUpRun() override
    {
        ASSERT_NO_FATAL_FAILURE(startMediumRun(QStringLiteral("Lab display %1")));
    }

    void TearDown() override
    {
        DisplayRunTest::TearDown();
        DisplayProfileUtil::setLinearLuts(0);
    }

    DisplayMeasureTestPatchesView* startRun()
    {
        DisplayMeasureTestPatchesView* page = nullptr;
        EXPECT_TRUE(waitFor([&] { return (page = devices->measureTestPatchesView()) != nullptr; }))
            << "the factory hears the connected instrument";
        if (page)
            page->showPage();
        return page;
    }

    // The profile of a finished run against the lab's display seen through the loaded LUT.
    lumeroc::test::PredictionError accuracy(const QString& profilePath)
    {
        QVector<unsigned short> extracted;
        EXPECT_TRUE(DisplayProfileUtil::extractDisplayLuts(profilePath, extracted));
        const std::vector<std::uint16_t> luts(extracted.begin(), extracted.end());
        const std::vector<std::uint16_t> current = [] {
            const QVector<unsigned short> c = DisplayProfileUtil::currentLuts(0);
            return std::vector<std::uint16_t>(c.begin(), c.end());
        }();
        EXPECT_EQ(current, luts) << "the run loaded the profile's LUT into the display";
        return lumeroc::test::profileAccuracy(*model, profilePath);
    }

    // The test-patch page on its own: true when it ended with success.
    bool runTheTestPatches()
    {
        DisplayMeasureTestPatchesView* page = startRun();
        if (!page)
            return false;
        QSignalSpy done(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone);
        EXPECT_TRUE(waitFor([&] { return !done.isEmpty(); }, kRunMs)) << "the run ends by itself";
        return !done.isEmpty() && done.first().at(0).toBool();
    }

    // The whole sequence from the measurement page's Start: instruction page, no pre-calibration,
    // flare off, the test patches; true when the page's step turned green.
    bool runTheSequence()
    {
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        options.preCalibration = false;
        options.enableDDC = false;
        options.veilmend = false;
        EXPECT_TRUE(waitFor([&] { return !devices->connectedControllers().isEmpty(); }))
            << "the factory hears the connected instrument";
        PageSequence sequence(devices.get(), models->instructionPageModel());
        DisplayMeasurementView start(models->measurementModel(), &sequence);
        start.show();
        start.onDeviceCalibrationChanged(true);   // what the instrument widget reports
        // What the test-patch page's counter says while each patch is on the screen.
        QStringList counters;
        onPainted = [&](int) {
            const QString counter = sequence.testPatches ? sequence.testPatches->patchCounterText() : QString();
            if (!counter.isEmpty() && (counters.isEmpty() || counters.last() != counter))
                counters << counter;
        };
        QSignalSpy green(&start, &DisplayMeasurementView::sgWorkflowStepSetGreen);
        start.form().btnStartMeasurement->click();
        EXPECT_TRUE(start.isRunHeld()) << "the machine is kept awake during the run";
        EXPECT_TRUE(waitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the sequence ends by itself";
        onPainted = nullptr;
        EXPECT_TRUE(sequence.instructionPassed) << "the instrument was found on the screen";
        EXPECT_FALSE(sequence.withCalibration) << "pre-calibration skipped";
        EXPECT_GT(options.nativeLuminance, 50) << "the instruction page stored the white luminance";
        EXPECT_FALSE(start.isRunHeld());
        const bool ok = !green.isEmpty() && green.first().at(1).toBool();
        if (ok) {
            // Every patch of both passes was counted on the screen, and the page says the run ended.
            const int patches = store.measurements(0).size() + store.measurements(1).size()
                + store.measurements(2).size() + store.measurements(3).size();
            EXPECT_EQ(counters.size(), patches) << counters.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(counters.value(0).left(8), QStringLiteral("Patch 1 "));
            EXPECT_EQ(counters.value(counters.size() - 1), QStringLiteral("Patch %1 of %1").arg(patches));
            EXPECT_EQ(start.form().lblInstructions->text(),
                      QStringLiteral("Measurement finished: %1 patches measured.").arg(patches));
            // The page shown again in the projector workflow does not speak of the display's run;
            // back in the display workflow it still does not (the line went with the switch).
            const eWorkflowType own = CurrentWorkflow::type();
            const bool wasShown = start.isVisible();
            start.hide();
            CurrentWorkflow::set(WorkflowProjectorProfile, CurrentWorkflow::colorSpace());
            start.show();
            EXPECT_TRUE(start.form().lblInstructions->text().isEmpty()) << start.form().lblInstructions->text().toStdString();
            start.hide();
            CurrentWorkflow::set(own, CurrentWorkflow::colorSpace());
            if (wasShown)
                start.show();
            const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
            if (!shots.isEmpty())
                start.grab().save(shots + QStringLiteral("/measurement-page-finished.png"));
        }
        return ok;
    }

    void fullRunMeetsTheAccuracy(const char* label, bool throughTheSequence = false)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        const bool ok = throughTheSequence ? runTheSequence() : runTheTestPatches();
        EXPECT_TRUE(ok) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(store.isComplete(0));
        EXPECT_TRUE(store.isComplete(1));
        EXPECT_EQ(store.measurements(0).size(), 19) << "the Medium set's first targets";
        EXPECT_GT(options.measuredWhiteResult.Y(), 50.0) << "the white point in cd/m2";
        const QString profile = models->measureTestPatchesModel()->profilePath();
        const lumeroc::test::PredictionError error = accuracy(profile);
        QFile::remove(profile);
        EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
        EXPECT_LT(error.mean, 0.5);
        std::cout << label << ": " << painted << " patches painted, mean dE2000 " << error.mean << ", max "
                  << error.max << "\n";
    }
};

TEST_F(DisplayMeasurementRun, TheMediumSetBuildsAProfileThatPredictsTheDisplay)
{
    prepareInstrument();
    // LUMEROC_SCREENSHOT_DIR: a picture of the page in the second pass, for a person to look at.
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        onPainted = [shots](int n) {
            if (n == 40)
                QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QStringLiteral("/test-patch-page.png"));
        };
    fullRunMeetsTheAccuracy("noise off");
}

// Quitting while a measure command is on its way: the factories go as at shut-down, the reply
// that still arrives reaches nothing.
TEST_F(DisplayMeasurementRun, QuittingInTheMiddleOfAMeasurementLeavesNothingBehind)
{
    prepareInstrument();
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    bool quit = false;
    onPainted = [&](int n) { quit = quit || n == 7; };
    DisplayMeasureTestPatchesView* page = startRun();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForEveryPass([&] { return quit; }, kRunMs));
    EXPECT_EQ(painted, 7) << "quit while the seventh patch is measured";
    devices.reset();
    models.reset();
    auto* c = TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    ASSERT_TRUE(waitFor([c] { return !c->isCommandPending(); })) << "the last reply has come";
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
}

// The whole display sequence as the program runs it, from the measurement page's Start.
TEST_F(DisplayMeasurementRun, TheSequenceFromTheMeasurementPageBuildsAProfileThatPredictsTheDisplay)
{
    prepareInstrument();
    fullRunMeetsTheAccuracy("sequence, noise off", true);
}

// Quitting while the instruction page waits for its first reading: the pages and the factories
// go as at shut-down; the reply that still arrives reaches nothing.
TEST_F(DisplayMeasurementRun, QuittingDuringTheInstrumentTestLeavesNothingBehind)
{
    prepareInstrument();
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    auto* c = TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    {
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        options.preCalibration = false;
        ASSERT_TRUE(waitFor([&] { return !devices->connectedControllers().isEmpty(); }))
            << "the factory hears the connected instrument";
        auto sequence = std::make_unique<PageSequence>(devices.get(), models->instructionPageModel());
        auto start = std::make_unique<DisplayMeasurementView>(models->measurementModel(), sequence.get());
        start->show();
        start->onDeviceCalibrationChanged(true);
        start->form().btnStartMeasurement->click();
        ASSERT_TRUE(waitForEveryPass([&] { return c->isCommandPending(); })) << "the black patch is being measured";
        start.reset();   // let go of the keep-awake hold in the middle of the run
        sequence.reset();
        devices.reset();
        models.reset();
    }
    ASSERT_TRUE(waitFor([c] { return !c->isCommandPending(); })) << "the last reply has come";
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
}

// Runs after the noise-free ones: the daemon starts again on the lab file with noise on, and the
// whole sequence runs from the measurement page.
TEST_F(DisplayMeasurementRun, WithMeasurementNoiseTheProfileStillPredictsTheDisplay)
{
    restartWith(QStringLiteral("noise.enabled"), true);
    prepareInstrument();
    fullRunMeetsTheAccuracy("sequence, noise on", true);
}

// Runs last: it takes the instrument away in the middle of the second pass.
TEST_F(DisplayMeasurementRun, UnpluggingTheInstrumentEndsTheRunAndKeepsWhatWasMeasured)
{
    prepareInstrument();
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    onPainted = [&](int n) {
        if (n == 19 + 10) {
            unplugInstrument();
        }
    };
    DisplayMeasureTestPatchesView* page = startRun();
    ASSERT_NE(page, nullptr);
    QSignalSpy done(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone);
    QSignalSpy back(page, &BaseDeviceView::sgChangePage);
    ASSERT_TRUE(waitFor([&] { return !done.isEmpty(); }, kRunMs)) << "the run ends by itself";
    EXPECT_FALSE(done.first().at(0).toBool());
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(back.first().at(0).toInt(), int(PageActionPrevious)) << "back to the page before";
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(shown.isEmpty()) << "a lost instrument shows no box of this page";
    EXPECT_TRUE(store.isComplete(0)) << "the first pass stays in the store";
    EXPECT_FALSE(store.isComplete(1));
    EXPECT_EQ(store.measurements(0).size(), 19);
}

} // namespace
