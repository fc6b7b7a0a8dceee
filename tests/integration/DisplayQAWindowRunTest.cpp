// Display QA through the program's main window: "kvdd app" with the spectrel plug-in on a private
// copy of the default virtual lab, under xvfb-run. The lab display is profiled and the profile
// installed; then a user's path through the window: Display QA on the landing page, a reference
// measurement file dropped on the window (its Lab values Little CMS computed through the profile),
// Next, Calibrate where the measurement step asks for it, Start (the instruction page answered as a
// user would). The mean CIEDE2000 (Little CMS's) of measured against reference is below 1 and goes
// into the display's trend file. After the lab display's white gets brighter, Remeasure gives a
// worse check, and the window's trending step plots both points, the second higher. Every wait is
// bounded.
#include "DisplayQASteps.h"
#include "EmissionInstrument.h"
#include "QAReferenceLab.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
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
        lumeroc::test::prepareQAWindowRun();
    }

    void TearDown() override
    {
        window.reset();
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

    // Start (or Remeasure) on the measurement page; the mean dE2000 of the run, -1 when it failed.
    // DisplayQASteps.h's steps, waiting with QTest::qWaitFor as this run's own copy of them did: on
    // the driver's wait its second check, after the daemon's restart, ended without a measurement
    // now and then in parallel runs (the cause not found).
    double runQA(DisplayQAMeasurementView* page)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        const auto waitFor = [](const std::function<bool()>& condition, int limitMs) {
            return QTest::qWaitFor(condition, limitMs);
        };
        // The new workflow cleared the instrument's calibration: the page shows the instrument panel's
        // calibration in place of the grid, Start waits, and the user calibrates there.
        bool startWhileAsked = false;
        if (!lumeroc::test::calibrateWhereAsked(page, kWaitMs, &startWhileAsked, waitFor))
            return -1;
        EXPECT_FALSE(startWhileAsked) << "no Start while the instrument wants calibrating";
        EXPECT_EQ(page->colorGridStackWidget->currentWidget(), page->ColorGridPage);
        const QList<QVariant> green = lumeroc::test::startDisplayQA(page, kRunMs, waitFor);
        if (green.isEmpty() || !green.at(1).toBool())
            return -1;
        EXPECT_EQ(green.at(0).toInt(), int(StepDisplayQAMeasurement));
        return meanDeltaE(page->model()->measuredPatches());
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
    std::unique_ptr<MainFrame> window;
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

    window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
    MainFrame& frame = *window;
    const MainFrameForm& f = frame.form();
    frame.resize(1280, 900);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    // Landing page -> the reference step; the lab display chosen in the selector.
    ASSERT_TRUE(f.btnDisplayQA->isEnabled()) << "the landing entry is offered";
    QTest::mouseClick(f.btnDisplayQA, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayQAReference) << shown.texts().join('\n').toStdString();
    auto* reference = qobject_cast<DisplayQAReferenceView*>(frame.pageForStep(StepDisplayQAReference));
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), reference);
    auto* measurement = qobject_cast<DisplayQAMeasurementView*>(frame.pageForStep(StepDisplayQAMeasurement));
    ASSERT_NE(measurement, nullptr);
    DisplayQAMeasurementModel* qa = measurement->model();
    MultipleDisplaySelectorWidget* selector = reference->multipleDisplayWidget;
    ASSERT_GT(selector->displayCount(), 0) << "the selector lists the lab display";
    QTest::mouseClick(selector->displayButton[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qa->displayId() >= 0 && qa->profileQualifies(); }, kWaitMs))
        << "the lab display chosen, its installed profile qualifies: " << shown.texts().join('\n').toStdString();
    ASSERT_EQ(reference->displayProfileLabel->text(), QFileInfo(profile).fileName());

    // The reference file dropped on the window becomes the custom reference.
    lumeroc::test::dropOnWindow(frame, referencePath);
    ASSERT_EQ(qa->referencePatches().size(), qaColors().size()) << shown.texts().join('\n').toStdString();
    EXPECT_EQ(reference->_patchSetTypeComboBox->currentText(), QStringLiteral("Custom"));
    EXPECT_TRUE(f._workflowFrame->displayQAReferenceButton()->isGreen()) << "the step bar marks the reference done";
    screenshot(frame, "qa-window-reference");

    // Next -> the measurement step; Start.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayQAMeasurement);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), measurement);
    const double first = runQA(measurement);
    ASSERT_GE(first, 0.0) << shown.texts().join('\n').toStdString();
    EXPECT_LT(first, 1.0);
    EXPECT_TRUE(f._workflowFrame->displayMeasurementButton()->isGreen()) << "the step bar marks the check done";
    screenshot(frame, "qa-window-measurement");

    // The result into the display's trend file, as "Add to Trending" does (the first a day back,
    // one point per day in the plot).
    QString key;
    for (const DisplayInfo& d : CorvexSDKWrapper::instance()->getDisplayList())
        if (d.displayId == qa->displayId())
            key = d.hardwareId;
    ASSERT_FALSE(key.isEmpty()) << "the trend key from the EDID";
    DisplayQATrendingFile::deleteTrendFile(key);
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, first, QDateTime::currentDateTime().addDays(-1), &message))
        << message.toStdString();

    // The display drifts: its white gets 15 % brighter. Remeasure shows it.
    spectrel->daemon().stop();
    spectrel->lab().set(QStringLiteral("display.whiteLuminance"), 138.0);
    spectrel->lab().write();
    const std::string failure = spectrel->startDaemon();
    ASSERT_TRUE(failure.empty()) << failure;
    const double second = runQA(measurement);
    ASSERT_GE(second, 0.0) << shown.texts().join('\n').toStdString();
    EXPECT_GT(second, first + 1.0) << "a brighter white shows in the check";
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, second, &message)) << message.toStdString();
    // Back to the reference step and on again: the page shown anew offers Remeasure.
    QTest::mouseClick(f._backButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayQAReference);
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayQAMeasurement);
    EXPECT_EQ(measurement->btnStartMeasurement->text(), QStringLiteral("Remeasure"));
    std::cout << "QA through the window: mean dE2000 " << first << ", after the drift " << second << "\n";

    // The trending step plots both points, the second higher.
    auto* trendsButton = f._workflowFrame->findChild<WorkflowButton*>(QStringLiteral("_displayQATrendsButton"));
    ASSERT_NE(trendsButton, nullptr);
    QTest::mouseClick(trendsButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepTrending);
    auto* trends = qobject_cast<DisplayQATrendsView*>(frame.pageForStep(StepTrending));
    ASSERT_NE(trends, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trends->plot()->yValues().size() == 2; }, kWaitMs));
    EXPECT_NEAR(trends->plot()->yValues()[0], first, 0.005);
    EXPECT_NEAR(trends->plot()->yValues()[1], second, 0.005);
    screenshot(frame, "qa-window-trend");

    DisplayQATrendingFile::deleteTrendFile(key);
    QFile::remove(referencePath);
    QFile::remove(profile);
}

} // namespace
