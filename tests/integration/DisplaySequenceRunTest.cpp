// The program's full-screen sequencer end to end: "kvdd app" with the spectrel plug-in on a private
// copy of the default virtual lab, this process its client, under xvfb-run. The measurement page's
// Start runs FullScreenStackedWidget through DisplayMeasurementSequence; the pages come from the
// display device factory (flare, contrast clip test, maximum contrast, pre-calibration, test
// patches) and the sequencer (white point). A driver stands in for the user: it answers each page
// when it shows (Next, or Previous on a page to cancel). A whole run with flare and
// pre-calibration builds a profile judged through Little CMS against the lab's display model;
// Cancel on each page the user sees ends the run there; a run whose instrument is unplugged in the
// test patches ends and hands the measurement page back in a state that can start again. Every
// wait is bounded and driven by the event loop.
#include "SequencedRunTest.h"

#include "FullScreenStackedWidget.h"

#include "BaseDeviceView.h"
#include "CurrentWorkflow.h"
#include "DeviceConstants.h"
#include "DisplayDeviceFactory.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayMeasurementView.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MessageBoxes.h"

#include "VirtualLab.h"

#include <QFile>
#include <QJsonValue>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;   // a whole run of the "Medium" set through the daemon

// Every page the sequencer may show in these runs.
const FullScreenPage kRunPages[] = {
    FullScreenPage::Instruction,   FullScreenPage::Flare,          FullScreenPage::ContrastClipTest,
    FullScreenPage::MaxContrast,   FullScreenPage::PreCalContrast, FullScreenPage::WhitePoint,
    FullScreenPage::PreCalBrightness, FullScreenPage::TestPatches,
};

// Stands in for the user: whenever a page of the run has come up (visible) it is answered once,
// Previous on the page kind to cancel, Next on the others. Looks every 20 ms while the run lasts.
class PageDriver : public QObject
{
public:
    PageDriver(FullScreenStackedWidget& sequencer, std::optional<FullScreenPage> cancelOn)
        : m_sequencer(sequencer)
        , m_cancelOn(cancelOn)
    {
        connect(&m_timer, &QTimer::timeout, this, &PageDriver::look);
        m_timer.start(20);
    }

    std::vector<FullScreenPage> answered;

private:
    void look()
    {
        for (FullScreenPage kind : kRunPages) {
            auto* page = qobject_cast<BaseDeviceView*>(m_sequencer.page(kind));
            const bool up = page && page->isVisible();
            if (!up) {
                m_up.erase(kind);
                continue;
            }
            if (!m_up.insert(kind).second)
                continue;   // answered while it has been up
            answer(kind, page);
        }
    }

    void answer(FullScreenPage kind, BaseDeviceView* page)
    {
        const bool cancel = m_cancelOn && *m_cancelOn == kind;
        if (!cancel && (kind == FullScreenPage::ContrastClipTest || kind == FullScreenPage::TestPatches))
            return;   // these measure and leave on their own
        answered.push_back(kind);
        if (cancel && kind == FullScreenPage::TestPatches) {
            // The test-patch page's way out is its Cancel button; it has no Previous.
            QMetaObject::invokeMethod(page, "onCancel", Qt::QueuedConnection);
            return;
        }
        if (auto* instruction = qobject_cast<DisplayInstructionPageView*>(page)) {
            QPushButton* button = cancel ? instruction->previousButton() : instruction->nextButton();
            QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(page, cancel ? "onPreviousPageClicked" : "onNextPageClicked", Qt::QueuedConnection);
    }

    FullScreenStackedWidget& m_sequencer;
    std::optional<FullScreenPage> m_cancelOn;
    std::set<FullScreenPage> m_up;
    QTimer m_timer;
};

class DisplaySequenceRun : public lumeroc::test::SequencedRunTest
{
protected:
    void setUpRun() override
    {
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0));
        ASSERT_NO_FATAL_FAILURE(prepareInstrument());
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        useMediumSet(QStringLiteral("Sequenced display %1"));
        options.enableDDC = false;
        makeFactories();
        makeSequencer(true);
        ASSERT_TRUE(factoryHearsInstrument()) << "the factory hears the connected instrument";
    }

    void TearDown() override
    {
        SequencedRunTest::TearDown();
        DisplayProfileUtil::setLinearLuts(0);
    }

    // No fixed pause: a painted patch has settled when the X screen shows it.
    DisplayPacing screenPacing()
    {
        return lumeroc::test::unpausedPacing([this](const QColor& colour) {
            ++painted;
            // A page cancelled while its patch is being painted is hidden before the screen shows it.
            const bool settled = QTest::qWaitFor(
                [&] { return lumeroc::test::screenShows(reader, colour, 0) || (cancelling && !pageUp()); }, kWaitMs);
            EXPECT_TRUE(settled) << "the screen shows " << colour.name().toStdString();
            if (onPainted)
                onPainted(painted);
        });
    }

    bool pageUp() const
    {
        return std::any_of(std::begin(kRunPages), std::end(kRunPages), [this](FullScreenPage kind) {
            QWidget* page = sequencer->page(kind);
            return page && page->isVisible();
        });
    }

    struct Outcome {
        bool ended = false;
        bool success = false;
        std::vector<FullScreenPage> answered;
    };

    // Start on the measurement page; the driver answers the pages. Also checks what the page must
    // be after any end: the machine no longer held awake, no full-screen page left up.
    Outcome run(std::optional<FullScreenPage> cancelOn, int limitMs = kRunMs)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        DisplayMeasurementView start(models->measurementModel(), sequencer->measurementSequence());
        start.show();
        start.onDeviceCalibrationChanged(true);   // what the instrument panel reports
        EXPECT_TRUE(start.form().btnStartMeasurement->isEnabled());
        QSignalSpy green(&start, &DisplayMeasurementView::sgWorkflowStepSetGreen);
        PageDriver driver(*sequencer, cancelOn);
        start.form().btnStartMeasurement->click();
        EXPECT_TRUE(start.isRunHeld()) << "the machine is kept awake during the run";
        Outcome outcome;
        outcome.ended = QTest::qWaitFor([&] { return !green.isEmpty(); }, limitMs);
        EXPECT_TRUE(outcome.ended) << "the run ends by itself";
        outcome.success = outcome.ended && green.first().at(1).toBool();
        outcome.answered = driver.answered;
        EXPECT_FALSE(start.isRunHeld()) << "the keep-awake hold is let go";
        for (FullScreenPage kind : kRunPages) {
            if (QWidget* page = sequencer->page(kind)) {
                EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isVisible(); }, kWaitMs))
                    << "page " << int(kind) << " left up";
            }
        }
        EXPECT_EQ(devices->currentPage(), nullptr) << "no page hears the instrument after the run";
        if (!outcome.success) {
            EXPECT_TRUE(start.form().btnStartMeasurement->isEnabled() || !outcome.ended)
                << "a failed run can be started again";
        }
        return outcome;
    }

    bool cancelling = false;
};

// Flare and pre-calibration on: instruction, flare, contrast clip test, maximum contrast,
// pre-calibration contrast, white point, pre-calibration brightness, then the "Medium" set.
TEST_F(DisplaySequenceRun, AWholeRunWithFlareAndPreCalibrationBuildsAProfileThatPredictsTheDisplay)
{
    options.veilmend = true;
    options.ambientIlluminance = 40;   // measured before: no ambient page
    options.whitePointKind = 5;
    options.preCalibration = true;
    options.brightnessAdjustable = true;
    options.contrastAdjustable = true;
    const Outcome outcome = run(std::nullopt);
    ASSERT_TRUE(outcome.success) << shown.join(QLatin1Char('\n')).toStdString();
    // The maximum contrast and white point pages pass on at once when their models need nothing
    // (the user never sees them); the clip test and the test patches leave on their own.
    const std::vector<FullScreenPage> expected{FullScreenPage::Flare, FullScreenPage::Instruction,
                                               FullScreenPage::PreCalContrast, FullScreenPage::PreCalBrightness};
    EXPECT_EQ(expected, outcome.answered) << "the pages in the sequencer's order";
    for (FullScreenPage kind : {FullScreenPage::ContrastClipTest, FullScreenPage::MaxContrast, FullScreenPage::WhitePoint,
                                FullScreenPage::TestPatches})
        EXPECT_NE(sequencer->page(kind), nullptr) << "page " << int(kind) << " was entered";
    EXPECT_TRUE(store.isComplete(0));
    EXPECT_TRUE(store.isComplete(1));
    EXPECT_GT(options.measuredWhiteResult.Y(), 50.0) << "the white point in cd/m2";
    const QString profile = models->measureTestPatchesModel()->profilePath();
    const lumeroc::test::PredictionError error = lumeroc::test::profileAccuracy(*model, profile);
    QFile::remove(profile);
    EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
    EXPECT_LT(error.mean, 0.5);
    std::cout << "sequencer run with flare and pre-calibration: " << painted << " patches painted, mean dE2000 "
              << error.mean << ", max " << error.max << "\n";
}

// Cancel (Previous, or the test-patch page's Cancel) on each page the user sees ends the run
// there, once, with failure, on the real pages with the instrument answering; no page is left up,
// the machine is no longer held awake and the run's readings are dropped.
TEST_F(DisplaySequenceRun, CancelOnEachRealPageEndsTheRunThere)
{
    options.veilmend = true;
    options.ambientIlluminance = 40;
    options.whitePointKind = 5;
    options.preCalibration = true;
    options.brightnessAdjustable = true;
    options.contrastAdjustable = true;
    cancelling = true;
    for (FullScreenPage kind : {FullScreenPage::Flare, FullScreenPage::Instruction, FullScreenPage::ContrastClipTest,
                                FullScreenPage::PreCalContrast, FullScreenPage::PreCalBrightness,
                                FullScreenPage::TestPatches}) {
        ASSERT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs)) << "page " << int(kind);
        const Outcome outcome = run(kind, 4 * kWaitMs);
        EXPECT_TRUE(outcome.ended) << "page " << int(kind);
        EXPECT_FALSE(outcome.success) << "page " << int(kind);
        ASSERT_FALSE(outcome.answered.empty()) << "page " << int(kind);
        EXPECT_EQ(kind, outcome.answered.back()) << "the run stops at page " << int(kind);
        EXPECT_FALSE(store.isComplete(0)) << "page " << int(kind);
    }
}

// Runs last: the instrument is taken away in the middle of the test patches' second pass. The
// test-patch page itself keeps the first pass (display_measurement_run_tests shows that); the
// measurement page's model then drops every reading of the failed run, the first pass too, so
// that no half-measured set can be saved or profiled.
TEST_F(DisplaySequenceRun, UnpluggingTheInstrumentMidRunEndsItAndDropsTheRunsReadings)
{
    options.veilmend = false;
    options.preCalibration = false;
    int second = 0;
    onPainted = [&](int) {
        if (store.isComplete(0) && ++second == 10) {   // ten patches into the second pass
            unplugInstrument();
        }
    };
    const Outcome outcome = run(std::nullopt);
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.success);
    EXPECT_GE(second, 10) << "unplugged in the second pass, after a complete first pass";
    EXPECT_FALSE(store.isComplete(0));
    EXPECT_FALSE(store.isComplete(1));
}

} // namespace
