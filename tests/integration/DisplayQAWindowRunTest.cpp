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
#include "DisplayRunTest.h"
#include "QAReferenceLab.h"
#include "ScopedOverride.h"

#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayPacing.h"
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
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TrendingCurvePlot.h"
#include "WorkflowButton.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"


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
    QList<QColor> colors;
    for (int v : {32, 96, 160, 224, 255})
        colors << QColor(v, v, v);
    colors << QColor(200, 40, 40) << QColor(40, 170, 60) << QColor(50, 70, 200) << QColor(220, 200, 60)
           << QColor(60, 180, 190) << QColor(180, 70, 170) << QColor(200, 120, 40) << QColor(230, 180, 170);
    return colors;
}

class DisplayQAWindowRun : public lumeroc::test::DisplayQAWindowFixture
{
protected:
    // A reference measurement file: each QA colour's Lab through the profile by Little CMS (M2).
    QString writeReference(const QString& profilePath, const QString& path)
    {
        referenceLabs = lumeroc::test::labsThroughProfile(profilePath, qaColors());
        if (referenceLabs.size() != qaColors().size())
            return {};
        return lumeroc::test::writeQAMeasurements(path, qaColors(), referenceLabs) ? path : QString();
    }

    // Mean CIEDE2000 by Little CMS of the emissive measurements against the reference Lab; -1 when
    // a measurement is missing.
    double meanDeltaE(const PatchList_t& measuredPatches) const
    {
        double worst = 0;
        return lumeroc::test::meanDeltaE2000(measuredPatches, referenceLabs, worst);
    }

    // Start (or Remeasure) on the measurement page; the mean dE2000 of the run, -1 when it failed.
    double runQA(DisplayQAMeasurementView* page)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        // The new workflow cleared the instrument's calibration: the page shows the instrument panel's
        // calibration in place of the grid, Start waits, and the user calibrates there.
        bool startWhileAsked = false;
        if (!lumeroc::test::calibrateWhereAsked(page, kWaitMs, &startWhileAsked))
            return -1;
        EXPECT_FALSE(startWhileAsked) << "no Start while the instrument wants calibrating";
        EXPECT_EQ(page->colorGridStackWidget->currentWidget(), page->ColorGridPage);
        const QList<QVariant> green = lumeroc::test::startDisplayQA(page, kRunMs);
        if (green.isEmpty() || !green.at(1).toBool())
            return -1;
        EXPECT_EQ(green.at(0).toInt(), int(StepDisplayQAMeasurement));
        return meanDeltaE(page->model()->measuredPatches());
    }

    QList<cmsCIELab> referenceLabs;
};

TEST_F(DisplayQAWindowRun, ProfileThenQAThroughTheWindowThenAgainAfterTheWhiteDrifted)
{
    // The lab display profiled by the program's test-patch page.
    const QString profile = profileAndKeep(QStringLiteral("QA window display %1"), QStringLiteral("measured-display.icc"), kRunMs);
    ASSERT_FALSE(profile.isEmpty()) << shown.join('\n').toStdString();
    QString message;
    // Checked as the user sees the display: through the installed profile's video LUTs.
    ASSERT_TRUE(DisplayProfileUtil::installDisplayProfile(profile, 0, message)) << message.toStdString();
    const QString folder = WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString referencePath = writeReference(profile, QDir(folder).filePath(QStringLiteral("window-check.mxf")));
    ASSERT_FALSE(referencePath.isEmpty());

    ASSERT_NO_FATAL_FAILURE(openWindow(1280, 900));
    MainFrame& frame = *window;
    const MainFrameForm& f = frame.form();

    // Landing page -> the reference step; the lab display chosen in the selector.
    ASSERT_TRUE(f.btnDisplayQA->isEnabled()) << "the landing entry is offered";
    // The display edition the window runs in here lists no advanced workflows to a user: the landing
    // entry is pressed directly.
    QTest::mouseClick(f.btnDisplayQA, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayQAReference) << shown.join('\n').toStdString();
    auto* reference = qobject_cast<DisplayQAReferenceView*>(frame.pageForStep(StepDisplayQAReference));
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(f._scrollArea->widget(), reference);
    auto* measurement = qobject_cast<DisplayQAMeasurementView*>(frame.pageForStep(StepDisplayQAMeasurement));
    ASSERT_NE(measurement, nullptr);
    DisplayQAMeasurementModel* qa = measurement->model();
    MultipleDisplaySelectorWidget* selector = reference->multipleDisplayWidget;
    ASSERT_GT(selector->displayCount(), 0) << "the selector lists the lab display";
    ASSERT_TRUE(driver->click(selector->displayButton[0]));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return qa->displayId() >= 0 && qa->profileQualifies(); }, kWaitMs))
        << "the lab display chosen, its installed profile qualifies: " << shown.join('\n').toStdString();
    ASSERT_EQ(reference->displayProfileLabel->text(), QFileInfo(profile).fileName());

    // The reference file dropped on the window becomes the custom reference.
    lumeroc::test::dropOnWindow(frame, referencePath);
    ASSERT_EQ(qa->referencePatches().size(), qaColors().size()) << shown.join('\n').toStdString();
    EXPECT_EQ(reference->_patchSetTypeComboBox->currentText(), QStringLiteral("Custom"));
    EXPECT_TRUE(f._workflowFrame->displayQAReferenceButton()->isGreen()) << "the step bar marks the reference done";
    driver->screenshot(QStringLiteral("qa-window-reference"));

    // Next -> the measurement step; Start.
    ASSERT_TRUE(driver->click(f._nextButton));
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(frame.currentStep(), StepDisplayQAMeasurement);
    ASSERT_EQ(f._scrollArea->widget(), measurement);
    const double first = runQA(measurement);
    ASSERT_GE(first, 0.0) << shown.join('\n').toStdString();
    EXPECT_LT(first, 1.0);
    EXPECT_TRUE(f._workflowFrame->displayMeasurementButton()->isGreen()) << "the step bar marks the check done";
    driver->screenshot(QStringLiteral("qa-window-measurement"));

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
    ASSERT_NO_FATAL_FAILURE(restartWith(QStringLiteral("display.whiteLuminance"), 138.0));
    const double second = runQA(measurement);
    ASSERT_GE(second, 0.0) << shown.join('\n').toStdString();
    EXPECT_GT(second, first + 1.0) << "a brighter white shows in the check";
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, second, &message)) << message.toStdString();
    // Back to the reference step and on again: the page shown anew offers Remeasure.
    ASSERT_TRUE(driver->click(f._backButton));
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(frame.currentStep(), StepDisplayQAReference);
    ASSERT_TRUE(driver->click(f._nextButton));
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(frame.currentStep(), StepDisplayQAMeasurement);
    EXPECT_EQ(measurement->btnStartMeasurement->text(), QStringLiteral("Remeasure"));
    std::cout << "QA through the window: mean dE2000 " << first << ", after the drift " << second << "\n";

    // The trending step plots both points, the second higher.
    auto* trendsButton = f._workflowFrame->findChild<WorkflowButton*>(QStringLiteral("_displayQATrendsButton"));
    ASSERT_NE(trendsButton, nullptr);
    // Pressed directly: in this window the step bar's button lies under another widget.
    QTest::mouseClick(trendsButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepTrending);
    auto* trends = qobject_cast<DisplayQATrendsView*>(frame.pageForStep(StepTrending));
    ASSERT_NE(trends, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return trends->plot()->yValues().size() == 2; }, kWaitMs));
    EXPECT_NEAR(trends->plot()->yValues()[0], first, 0.005);
    EXPECT_NEAR(trends->plot()->yValues()[1], second, 0.005);
    driver->screenshot(QStringLiteral("qa-window-trend"));

    DisplayQATrendingFile::deleteTrendFile(key);
    QFile::remove(referencePath);
    QFile::remove(profile);
}

} // namespace
