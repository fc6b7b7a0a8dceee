// Display QA through the program's main window: "kvdd app" with the spectrel plug-in on a private
// copy of the default virtual lab, under xvfb-run. The lab display is profiled and the profile
// installed, and its trend file holds yesterday's check; then a user's path through the window, on
// the window-test driver: Display QA on the landing page, the lab display clicked in the selector,
// a reference measurement file dropped on the window (its Lab values Little CMS computed through
// the profile), Next, Calibrate where the measurement step asks for it, Start (the instruction
// page's Next clicked as a user clicks it). The mean CIEDE2000 (Little CMS's) of measured against
// reference is below 1; Next to the report and "Add to Trending". After the lab display's white
// gets brighter, Remeasure gives a worse check, added to the trend too, and the window's trending
// step plots yesterday's point and today's last, the second higher. Every wait is bounded.
#include "DisplayQASteps.h"
#include "EmissionInstrument.h"
#include "QAReferenceLab.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "WindowDriver.h"
#include "WindowSteps.h"

#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceView.h"
#include "DisplayQATrendingFile.h"
#include "DisplayQATrendsView.h"
#include "DragIntroWidget.h"
#include "EditionChoice.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "MultipleDisplaySelectorWidget.h"
#include "ModelFactory.h"
#include "RgbColorValue.h"
#include "StringsFactory.h"
#include "TrendingCurvePlot.h"
#include "WorkflowButton.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;

QList<QColor> qaColors()
{
    return lumeroc::test::qaColoursThen({QColor(230, 180, 170)});
}

class DisplayQAWindowRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!lumeroc::test::ScreenPatch::available())
            return;
        spectrel = std::make_unique<lumeroc::test::SpectrelLab>();
        const std::string failure = spectrel->start(QStringLiteral(KVDD_PATH), QStringLiteral(SPECTREL_PLUGIN_PATH));
        ASSERT_TRUE(failure.empty()) << failure;
    }

    static void TearDownTestSuite() { spectrel.reset(); }

    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        previousEdition = Customization::exchange(suite.get());
        lumeroc::test::prepareQAWindowRun();
    }

    void TearDown() override
    {
        driver.reset();
        window.reset();
        if (previousEdition)
            Customization::exchange(previousEdition);
        DisplayProfileUtil::setLinearLuts(0);
    }

    DisplayPacing screenPacing()
    {
        DisplayPacing pacing;
        pacing.modelSettleMs = 0;
        pacing.firstPatchMs = 0;
        pacing.measureDelayMs = 0;
        pacing.paintSettleMs = 0;
        pacing.paintSettle = [this](const QColor& colour) {
            EXPECT_TRUE(lumeroc::test::screenShows(reader, colour, kWaitMs))
                << "the screen shows " << colour.name().toStdString();
        };
        return pacing;
    }

    // The lab display profiled by the program's test-patch page, with factories of the test's own.
    QString profileTheDisplay()
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        DisplayProfileOptionsInfo options;
        options.reset(1);
        options.standardChartType = 1;   // "Medium"
        options.displayIndex = 0;
        options.setName(QStringLiteral("QA window display %1").arg(QCoreApplication::applicationPid()));
        DisplayMeasurementInfo store;
        DisplayModelFactory displayModels(&options, &store);
        DisplayDeviceFactory devices(&displayModels);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !devices.connectedControllers().isEmpty(); }, kWaitMs));
        EXPECT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs));
        DisplayMeasureTestPatchesView* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (page = devices.measureTestPatchesView()) != nullptr; }, kWaitMs));
        if (!page)
            return {};
        QSignalSpy done(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone);
        page->showPage();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, kRunMs)) << "the profiling run ends by itself";
        devices.forgetCurrentPage();
        if (done.isEmpty() || !done.first().first().toBool())
            return {};
        // The run's profile lives in the measurement model's own temporary folder, which goes with
        // the model: keep a copy in the test's home.
        const QString kept = QDir::homePath() + QStringLiteral("/measured-display.icc");
        QFile::remove(kept);
        if (!QFile::copy(displayModels.measureTestPatchesModel()->profilePath(), kept))
            return {};
        return kept;
    }

    // A reference measurement file: each QA colour's Lab through the profile by Little CMS (M2).
    QString writeReference(const QString& profilePath, const QString& path)
    {
        return lumeroc::test::writeQAReference(profilePath, qaColors(), path, referenceLabs);
    }

    // Mean CIEDE2000 by Little CMS of the emissive measurements against the reference Lab; -1 when
    // a measurement is missing.
    double meanDeltaE(const PatchList_t& measuredPatches) const
    {
        double worst = 0;
        return lumeroc::test::meanDeltaE2000(measuredPatches, referenceLabs, worst);
    }

    // Start (or Remeasure) on the measurement page, as a user: Calibrate where the page asks for
    // it (a new workflow cleared the instrument's calibration, so the page shows the instrument
    // panel's calibration in place of the grid and Start waits), then Start, the instruction pages'
    // Next clicked, until the run ends; the mean dE2000 of the run, -1 when it failed. Waiting with
    // QTest::qWaitFor: on the driver's wait the second check, after the daemon's restart, ended
    // without a measurement now and then in parallel runs (the cause not found).
    double runQA(DisplayQAMeasurementView* page)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        QPushButton* start = page->btnStartMeasurement;
        TorvaneDevice::DeviceController* instrument =
            TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
        auto* calibrate = page->findChild<QPushButton*>(QStringLiteral("calibrateButton"));
        EXPECT_TRUE(instrument && calibrate) << "the instrument and its panel on the page";
        if (!instrument || !calibrate)
            return -1;
        // What the instrument panel shows: the instrument connected and calibrated.
        const auto ready = [instrument] { return instrument->state() == 3 || instrument->state() == 4; };
        const auto asksForCalibration = [&] {
            return page->colorGridStackWidget->currentWidget() == page->deviceCalibrationPage && calibrate->isVisible()
                && calibrate->isEnabled();
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !WorkflowSettings::instance()->needToClearCalibration()
                    && (asksForCalibration() || (ready() && start->isEnabled()));
            },
            kWaitMs))
            << "the instrument's old calibration cleared; the page asks for a new one or offers Start";
        if (asksForCalibration()) {
            EXPECT_FALSE(start->isVisible() && start->isEnabled()) << "no Start while the instrument wants calibrating";
            if (!driver->click(calibrate))
                return -1;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return ready() && start->isVisible() && start->isEnabled(); }, kWaitMs))
            << "Start is offered";
        EXPECT_EQ(page->colorGridStackWidget->currentWidget(), page->ColorGridPage);
        QSignalSpy green(page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
        lumeroc::test::InstructionAnswerer answerer;
        if (!driver->click(start))
            return -1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the run ends by itself";
        if (green.isEmpty())
            return -1;
        EXPECT_TRUE(green.first().at(1).toBool())
            << "the check succeeded: " << shown.texts().join('\n').toStdString() << "; measured "
            << page->model()->measuredPatches().size() << " of " << page->model()->referencePatches().size();
        if (!green.first().at(1).toBool())
            return -1;
        EXPECT_EQ(green.first().at(0).toInt(), int(StepDisplayQAMeasurement));
        return meanDeltaE(page->model()->measuredPatches());
    }

    // From the measurement step, Next until the report step shows "Add to Trending", then the
    // button; the box it answers with is kept in `shown`.
    void addToTrending(const char* shot)
    {
        for (int step = 0; step < 3 && !driver->byName(QStringLiteral("btnAddToTrending")); ++step) {
            ASSERT_TRUE(driver->clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(driver->settle());
        }
        auto* add = driver->byName<QPushButton>(QStringLiteral("btnAddToTrending"));
        ASSERT_NE(add, nullptr) << "at step " << driver->currentStep();
        ASSERT_TRUE(QTest::qWaitFor([add] { return add->isEnabled(); }, kWaitMs)) << "offered once compared";
        shown.clear();
        screenshot(*window, shot);
        ASSERT_TRUE(driver->click(add));
        ASSERT_TRUE(driver->settle());
        EXPECT_EQ(shown.texts(), QStringList{QStringLiteral("This measurement was successfully added to the trend file.")});
    }

    void screenshot(MainFrame& frame, const char* name)
    {
        const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
        if (shots.isEmpty())
            return;
        QTest::qWait(0);
        frame.grab().save(QStringLiteral("%1/%2.png").arg(shots, QLatin1String(name)));
    }

    static std::unique_ptr<lumeroc::test::SpectrelLab> spectrel;

    // Questions declined, every other box closed with OK.
    lumeroc::test::BoxRecorder shown{
        [](int kind) { return int(kind == kMessageQuestion ? QMessageBox::No : QMessageBox::Ok); }};
    virtuallab::ScreenReader reader;
    QList<cmsCIELab> referenceLabs;
    ModelFactory models;
    // The suite edition, whose landing page lists every workflow in its Advanced list.
    const std::unique_ptr<Customization> suite{Customization::create(Edition::Suite)};
    Customization* previousEdition = nullptr;
    std::unique_ptr<MainFrame> window;
    std::unique_ptr<WindowDriver> driver;
};

std::unique_ptr<lumeroc::test::SpectrelLab> DisplayQAWindowRun::spectrel;

TEST_F(DisplayQAWindowRun, ProfileThenQAThroughTheWindowThenAgainAfterTheWhiteDrifted)
{
    const QString profile = profileTheDisplay();
    ASSERT_FALSE(profile.isEmpty()) << shown.texts().join('\n').toStdString();
    QString message;
    // Checked as the user sees the display: through the installed profile's video LUTs.
    ASSERT_TRUE(DisplayProfileUtil::installDisplayProfile(profile, 0, message)) << message.toStdString();
    const QString folder = WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString referencePath = writeReference(profile, QDir(folder).filePath(QStringLiteral("window-check.mxf")));
    ASSERT_FALSE(referencePath.isEmpty());
    // The display's trend file holds yesterday's check (the plot draws one point a day).
    QString key;
    for (const DisplayInfo& d : CorvexSDKWrapper::instance()->getDisplayList())
        key = key.isEmpty() ? d.hardwareId : key;
    ASSERT_FALSE(key.isEmpty()) << "the trend key from the EDID";
    DisplayQATrendingFile::deleteTrendFile(key);
    const double yesterday = 0.4;
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, yesterday, QDateTime::currentDateTime().addDays(-1), &message))
        << message.toStdString();

    window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
    MainFrame& frame = *window;
    const Ui::MainFrameForm& f = frame.form();
    frame.resize(1280, 900);
    frame.show();
    driver = std::make_unique<WindowDriver>(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    // Landing page -> the reference step; the lab display clicked in the selector, whose
    // installed profile the page names.
    ASSERT_TRUE(driver->waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(*driver, QStringLiteral("btnDisplayQA")));
    ASSERT_TRUE(driver->waitForStep(StepDisplayQAReference)) << shown.texts().join('\n').toStdString();
    auto* reference = qobject_cast<DisplayQAReferenceView*>(frame.pageForStep(StepDisplayQAReference));
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), reference);
    auto* measurement = qobject_cast<DisplayQAMeasurementView*>(frame.pageForStep(StepDisplayQAMeasurement));
    ASSERT_NE(measurement, nullptr);
    MultipleDisplaySelectorWidget* selector = reference->multipleDisplayWidget;
    ASSERT_GT(selector->displayCount(), 0) << "the selector lists the lab display";
    ASSERT_TRUE(driver->click(selector->displayButton[0]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reference->displayProfileLabel->text() == QFileInfo(profile).fileName(); }, kWaitMs))
        << "the lab display chosen, its installed profile named: " << reference->displayProfileLabel->text().toStdString()
        << "\n" << shown.texts().join('\n').toStdString();
    EXPECT_TRUE(measurement->model()->profileQualifies()) << "the installed profile qualifies for the check";

    // The reference file dropped on the window becomes the custom reference.
    lumeroc::test::dropOnWindow(frame, referencePath);
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(measurement->model()->referencePatches().size(), qaColors().size()) << shown.texts().join('\n').toStdString();
    EXPECT_EQ(reference->_patchSetTypeComboBox->currentText(), QStringLiteral("Custom"));
    EXPECT_TRUE(f._workflowFrame->displayQAReferenceButton()->isGreen()) << "the step bar marks the reference done";
    screenshot(frame, "qa-window-reference");

    // Next -> the measurement step; Start.
    ASSERT_TRUE(driver->clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(driver->waitForStep(StepDisplayQAMeasurement));
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), measurement);
    const double first = runQA(measurement);
    ASSERT_GE(first, 0.0) << shown.texts().join('\n').toStdString();
    EXPECT_LT(first, 1.0);
    EXPECT_TRUE(f._workflowFrame->displayMeasurementButton()->isGreen()) << "the step bar marks the check done";
    screenshot(frame, "qa-window-measurement");
    ASSERT_NO_FATAL_FAILURE(addToTrending("qa-window-report"));

    // The display drifts: its white gets 15 % brighter. Back on the measurement step, Remeasure
    // shows it, and its result goes into the trend too.
    spectrel->daemon().stop();
    spectrel->lab().set(QStringLiteral("display.whiteLuminance"), 138.0);
    spectrel->lab().write();
    const std::string failure = spectrel->startDaemon();
    ASSERT_TRUE(failure.empty()) << failure;
    for (int step = 0; step < 3 && driver->currentStep() != StepDisplayQAMeasurement; ++step) {
        ASSERT_TRUE(driver->clickName(QStringLiteral("_backButton")));
        ASSERT_TRUE(driver->settle());
    }
    ASSERT_TRUE(driver->waitForStep(StepDisplayQAMeasurement));
    EXPECT_EQ(measurement->btnStartMeasurement->text(), QStringLiteral("Remeasure"));
    const double second = runQA(measurement);
    ASSERT_GE(second, 0.0) << shown.texts().join('\n').toStdString();
    EXPECT_GT(second, first + 1.0) << "a brighter white shows in the check";
    ASSERT_NO_FATAL_FAILURE(addToTrending("qa-window-report-drifted"));
    const QMap<QString, double> entries = DisplayQATrendingFile::measurements(key);
    ASSERT_EQ(entries.size(), 3) << "yesterday's and both of today's";
    std::cout << "QA through the window: mean dE2000 " << first << ", after the drift " << second << "; trend entries";
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        std::cout << " " << it.key().toStdString() << " = " << it.value();
    std::cout << "\n";
    EXPECT_NEAR(entries.last(), second, 0.05) << "the report's average of the drifted check";

    // The trending step plots yesterday's point and today's last, the second higher.
    auto* trendsButton = f._workflowFrame->findChild<WorkflowButton*>(QStringLiteral("_displayQATrendsButton"));
    ASSERT_NE(trendsButton, nullptr);
    // The assets help that the step bar shows at a workflow's start lies over it: closed with its
    // close button, as a user closes it.
    if (auto* intro = frame.findChild<DragIntroWidget*>(); intro && intro->isVisible()) {
        ASSERT_TRUE(driver->click(intro->_closeButton));
        ASSERT_TRUE(QTest::qWaitFor([intro] { return !intro->isVisible(); }, kWaitMs)) << "the help closes";
    }
    ASSERT_TRUE(driver->click(trendsButton));
    ASSERT_TRUE(driver->waitForStep(StepTrending));
    auto* trends = qobject_cast<DisplayQATrendsView*>(frame.pageForStep(StepTrending));
    ASSERT_NE(trends, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trends->plot()->yValues().size() == 2; }, kWaitMs));
    EXPECT_NEAR(trends->plot()->yValues()[0], yesterday, 0.005);
    EXPECT_NEAR(trends->plot()->yValues()[1], entries.last(), 0.005);
    screenshot(frame, "qa-window-trend");

    DisplayQATrendingFile::deleteTrendFile(key);
    QFile::remove(referencePath);
    QFile::remove(profile);
}

} // namespace
