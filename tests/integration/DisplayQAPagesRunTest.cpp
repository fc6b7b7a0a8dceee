// Display QA through the program's own QA pages: "kvdd app" with the spectrel plug-in on a private
// copy of the default virtual lab, under xvfb-run. The lab display is profiled and the profile
// installed; on the reference page the display is chosen (its active profile qualifies) and a
// reference measurement file is dropped whose Lab values Little CMS computed through that profile;
// the measurement page's Start runs the full-screen sequencer (instruction page, then the QA patch
// page). The mean CIEDE2000 (Little CMS's) of the measured against the reference Lab is below 1 and
// goes into the display's trend file. A damaged reference file dropped on the page is refused and
// keeps its bytes. Every wait is bounded.
#include "SequencedRunTest.h"
#include "ProgramOutput.h"
#include "QAReferenceLab.h"

#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "DeviceConstants.h"
#include "DisplayDeviceFactory.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQAReferenceModel.h"
#include "DisplayQAReferenceView.h"
#include "DisplayQATrendingFile.h"
#include "FullScreenStackedWidget.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "MultipleDisplaySelectorWidget.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using lumeroc::test::fileBytes;
using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;

QList<QColor> qaColors()
{
    return lumeroc::test::qaColoursThen({QColor(60, 140, 200), QColor(230, 180, 170), QColor(90, 160, 60)});
}

class DisplayQAPagesRun : public lumeroc::test::SequencedRunTest
{
protected:
    void setUpRun() override
    {
        ASSERT_NO_FATAL_FAILURE(startMediumRun(QStringLiteral("QA pages display %1")));
        makeSequencer(true);
        sequencer->setPageSource(FullScreenPage::QAPatches, [this] { return devices->measureQAPatchesView(); });
        ASSERT_TRUE(factoryHearsInstrument()) << "the factory hears the connected instrument";
    }

    void TearDown() override
    {
        SequencedRunTest::TearDown();
        DisplayProfileUtil::setLinearLuts(0);
    }

    // A reference measurement file: each QA colour's Lab through the profile by Little CMS (M2).
    QString writeReference(const QString& profilePath, const QString& path)
    {
        return lumeroc::test::writeQAReference(profilePath, qaColors(), path, referenceLabs);
    }

    // Answers the instruction page with Next whenever it is up.
    void answerInstructionPage()
    {
        if (instruction->isVisible() && !instructionAnswered) {
            instructionAnswered = true;
            QMetaObject::invokeMethod(instruction->nextButton(), &QPushButton::click, Qt::QueuedConnection);
        }
        if (!instruction->isVisible())
            instructionAnswered = false;
    }

    QList<cmsCIELab> referenceLabs;
    bool instructionAnswered = false;
};

TEST_F(DisplayQAPagesRun, ReferenceAndMeasurementPagesCheckTheProfiledDisplay)
{
    const QString profile = profileTheDisplay(kRunMs);
    ASSERT_FALSE(profile.isEmpty()) << shown.join('\n').toStdString();
    QString message;
    // The check measures the display as the user sees it: with the installed profile's video LUTs,
    // which the profile describes the display through.
    ASSERT_TRUE(DisplayProfileUtil::installDisplayProfile(profile, 0, message)) << message.toStdString();
    const ScopedOverride<std::pair<eWorkflowType, TestChartColorSpace>> workflow(
        [] { return std::make_pair(CurrentWorkflow::type(), CurrentWorkflow::colorSpace()); },
        [](const std::pair<eWorkflowType, TestChartColorSpace>& s) { CurrentWorkflow::set(s.first, s.second); },
        {WorkflowDisplayQA, ChartColorSpaceRGB});
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");

    // The reference page: the display chosen in the selector, then a reference file dropped.
    DisplayQAReferenceView* referencePage = devices->qaReferenceView();
    ASSERT_NE(referencePage, nullptr);
    DisplayQAReferenceInfo& record = *models->qaRecord();
    models->qaReferenceModel()->workflowTypeChanged();
    referencePage->resize(1100, 700);
    referencePage->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(referencePage));
    MultipleDisplaySelectorWidget* selector = referencePage->multipleDisplayWidget;
    ASSERT_GT(selector->displayCount(), 0) << "the selector lists the lab display";
    selector->displayButton[0]->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return record.displayId >= 0; }, kWaitMs)) << "a display is chosen";
    EXPECT_EQ(fileBytes(record.activeProfilePath), fileBytes(profile)) << "the installed profile is the display's active one";
    EXPECT_TRUE(record.profileQualifies) << shown.join('\n').toStdString();
    ASSERT_FALSE(record.displayHardwareId.isEmpty()) << "the trend key from the EDID";
    EXPECT_EQ(referencePage->displayProfileLabel->text(), QFileInfo(profile).fileName());

    const QString folder = WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString referencePath = writeReference(profile, QDir(folder).filePath(QStringLiteral("lab-check.mxf")));
    ASSERT_FALSE(referencePath.isEmpty());
    referencePage->onMeasurementDropped(referencePath);
    ASSERT_EQ(record.referencePatches.size(), qaColors().size()) << shown.join('\n').toStdString();
    EXPECT_EQ(referencePage->_patchSetTypeComboBox->currentText(), QStringLiteral("Custom"));
    if (!shots.isEmpty())
        referencePage->grab().save(shots + QStringLiteral("/qa-reference-page.png"));

    // A damaged reference file is refused and keeps its bytes; the reference stays.
    const QString damagedPath = QDir(folder).filePath(QStringLiteral("damaged.mxf"));
    const QByteArray whole = fileBytes(referencePath);
    {
        QFile damaged(damagedPath);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(whole.left(whole.size() / 3));
    }
    const QByteArray damagedBytes = fileBytes(damagedPath);
    shown.clear();
    referencePage->onMeasurementDropped(damagedPath);
    // One box: the page's words, then the reader's account of where and why.
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Invalid measurement file\n\n"))) << shown.front().toStdString();
    EXPECT_EQ(fileBytes(damagedPath), damagedBytes);
    EXPECT_EQ(record.referencePatches.size(), qaColors().size());
    EXPECT_EQ(record.referenceName, QStringLiteral("lab-check"));
    referencePage->hide();

    // The measurement page: Start runs the instruction page and the QA patch page.
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    ASSERT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs));
    DisplayQAMeasurementView* page = devices->qaMeasurementView(sequencer->measurementSequence());
    ASSERT_NE(page, nullptr);
    page->resize(1100, 600);
    page->show();
    page->onDeviceCalibrationChanged(true);   // what the instrument panel reports
    ASSERT_TRUE(page->btnStartMeasurement->isEnabled());
    QSignalSpy green(page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [this] { answerInstructionPage(); });
    driver.start(20);
    page->btnStartMeasurement->click();
    EXPECT_TRUE(page->isRunHeld());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the run ends by itself";
    driver.stop();
    EXPECT_FALSE(page->isRunHeld());
    EXPECT_EQ(green.first().at(0).value<eWorkflowStep>(), StepDisplayQAMeasurement);
    EXPECT_TRUE(green.first().at(1).toBool()) << shown.join('\n').toStdString();
    ASSERT_EQ(record.measuredPatches.size(), qaColors().size());
    double worst = 0;
    const double mean = lumeroc::test::meanDeltaE2000(record.measuredPatches, referenceLabs, worst);
    std::cout << "QA through the pages: mean dE2000 " << mean << ", max " << worst << "\n";
    ASSERT_GE(mean, 0.0);
    EXPECT_LT(mean, 1.0);
    if (!shots.isEmpty()) {
        QTest::qWait(0);
        page->grab().save(shots + QStringLiteral("/qa-measurement-page.png"));
    }

    // The result into the display's trend file, as "Add to Trending" does.
    const QString key = record.displayHardwareId;
    DisplayQATrendingFile::deleteTrendFile(key);
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, mean, &message)) << message.toStdString();
    const QMap<QString, double> trend = DisplayQATrendingFile::measurements(key);
    ASSERT_EQ(trend.size(), 1);
    EXPECT_NEAR(trend.first(), mean, 0.005);
    DisplayQATrendingFile::deleteTrendFile(key);
    QFile::remove(referencePath);
    QFile::remove(damagedPath);
}

} // namespace
