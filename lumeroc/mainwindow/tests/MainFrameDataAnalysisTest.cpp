// The data compare and QA report pages in the window under xvfb: Tools > Data Analysis starts on the
// data-set A page, the asset tree's loads fill both data-set pages, the compare step compares them,
// and a finished display QA run ends on the QA report page with the verdict. Pictures of both pages
// when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CGATSFile.h"
#include "ColorValue.h"
#include "CriteriaPassFailWidget.h"
#include "CxfWrapper.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisTestSupport.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "DemoWorkflowButton.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceInfo.h"
#include "LabColorValue.h"
#include "LinearizationView.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchGridScene.h"
#include "PatchSetModel.h"
#include "PatchVariant.h"
#include "PatchSetView.h"
#include "PrinterModel.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "StandardCriteria.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "Tolerance.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "XYZColorValue.h"

#include "ScopedOverride.h"
#include "ShownMainWindowTest.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "QAReferenceLab.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <algorithm>

using lumeroc::test::ScopedOverride;

namespace {

// Fixture for both tests. Each test gets its own instance, so the override below lasts exactly as
// long as one test, and the base class is handed Ok as the message box answer.
class DataAnalysisWindowTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    DataAnalysisWindowTest() : ShownMainWindowTest(QMessageBox::Ok) {}

    // Stands in for the condition question of CGATSFile and answers 0 at once, so no load here has
    // to wait for a user.
    ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 0; }};
};

} // namespace

TEST_F(DataAnalysisWindowTest, DataAnalysisComparesTheSetsTheAssetTreeLoads)
{
    QTemporaryDir dir;
    const datest::Chart chart = datest::makeChart();
    // The columns are crossed: run1 carries chart.b and goes into data set A, run2 carries chart.a
    // and goes into B.
    datest::writeTi3(dir.filePath("run1.ti3"), chart, chart.b);
    datest::writeTi3(dir.filePath("run2.ti3"), chart, chart.a);
    // QTest delivers no click to a disabled button, so this is checked first; otherwise the
    // failure would only show as a wrong workflow type.
    ASSERT_TRUE(window->form().btnDataAnalysis->isEnabled());
    QTest::mouseClick(window->form().btnDataAnalysis, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDataAnalysis);
    DataSetView* a = window->dataSetView(1);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(shows(a));

    auto* tree = qobject_cast<AssetTreeView*>(window->form()._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    // The signals are emitted directly, without opening the tree's menu. The labels are read
    // straight after with no event loop in between, so the loads must be finished when emit
    // returns.
    emit tree->sgLoadInDataSetAPage(dir.filePath("run1.ti3"));
    emit tree->sgLoadInDataSetBPage(dir.filePath("run2.ti3"));
    EXPECT_EQ(a->_nameLabel->text(), QStringLiteral("run1.ti3")) << qPrintable(a->_messageLabel->text());
    EXPECT_EQ(window->dataSetView(2)->_nameLabel->text(), QStringLiteral("run2.ti3"));

    window->onWorkflowButtonPressed(StepComparison);
    DataAnalysisView* compare = window->dataCompareView();
    ASSERT_TRUE(shows(compare));
    ASSERT_TRUE(compare->btnCompare->isEnabled());
    QTest::mouseClick(compare->btnCompare, Qt::LeftButton);
    // There is no compared set until a comparison succeeds; the page's message then tells why, and
    // the dereferences below depend on this stop.
    ASSERT_NE(compare->comparedSet(), nullptr) << qPrintable(compare->messageText());
    EXPECT_EQ(compare->comparedSet()->rowCount(), chart.a.size());
    EXPECT_TRUE(compare->btnSaveReport->isEnabled());
    EXPECT_FALSE(compare->_rowValue[1]->text().isEmpty());
    lumeroc::test::styledSnapshot(*window, "dataanalysis-window.png", QStringLiteral(LUMEROC_STYLESHEET));
}

TEST_F(DataAnalysisWindowTest, AFinishedDisplayQARunEndsOnTheQAReportPage)
{
    auto* measurementView = qobject_cast<DisplayQAMeasurementView*>(window->pageForStep(StepDisplayQAMeasurement));
    ASSERT_NE(measurementView, nullptr);
    DisplayQAMeasurementModel* model = measurementView->model();
    DisplayQAReferenceInfo* record = model->record();
    // The name holds angle brackets and a %2, which rich text and a later QString::arg() call
    // would treat as their own syntax.
    record->displayName = QStringLiteral("Lab <Display> %2");
    // Both lists are emptied first so that the record holds the six added patches alone; the row
    // count of 6 below relies on it.
    record->referencePatches.clear();
    record->measuredPatches.clear();
    const auto& labs = lumeroc::test::kSixColourLabs;
    // The lambda gives what is added to L, a and b of patch i to make its measured value: patch 3
    // gets +0.8, -1.5 and +0.3. The expected values below repeat these offsets, so change both
    // together.
    lumeroc::test::addSixColourRun(record->referencePatches, record->measuredPatches, [](int i) {
        return std::array<double, 3>{{0.8, -0.5 * i, 0.3}};
    });
    // The workflow type is set before the run is reported as done, because the test did not enter
    // display QA through the landing page. The colour space stays as it was.
    WorkflowModel::setCurrentWorkflowType(WorkflowDisplayQA, WorkflowModel::currentColorSpace());
    model->onMeasurementsDone(true);
    DataAnalysisView* report = window->qaReportView();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_EQ(report->comparedSet()->rowCount(), 6);
    EXPECT_EQ(report->currentCriteria()->name(), QStringLiteral("Display Quality"));
    // Per patch the difference of the run's own values: reference against measured, delta E 2000.
    for (int i = 0; i < 6; ++i) {
        // Patch 0 differs by (0.8, 0, 0.3) and patch 5 by (0.8, -2.5, 0.3), so a mix-up of rows
        // would show. Column 2 of the set must match Little CMS with all weights at 1.
        cmsCIELab ref{labs[i][0], labs[i][1], labs[i][2]};
        cmsCIELab meas{labs[i][0] + 0.8, labs[i][1] - 0.5 * i, labs[i][2] + 0.3};
        EXPECT_NEAR(report->comparedSet()->item(i, 2)->data(Qt::DisplayRole).toDouble(),
                    cmsCIE2000DeltaE(&ref, &meas, 1, 1, 1), 1e-6)
            << i;
    }
    // The report step is pressed only further down, so isVisibleTo() asks whether the widget would
    // show along with its page, whether or not the page itself is on screen yet.
    EXPECT_TRUE(report->_deltaESettingsWidget->isVisibleTo(report));
    EXPECT_TRUE(report->btnAddToTrending->isVisibleTo(report));
    // The label is held to the page's own verdict and not to a fixed word, so changed tolerances
    // do not break this line.
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), report->overallPass() ? "PASS" : "FAIL");
    window->onWorkflowButtonPressed(StepQAReport);
    EXPECT_TRUE(shows(report));
    lumeroc::test::styledSnapshot(*window, "qareport-window.png", QStringLiteral(LUMEROC_STYLESHEET));

    // A failed run clears the page.
    model->onMeasurementsDone(false);
    // The set is gone after a failed run, so a pointer taken from comparedSet() earlier must not
    // be used past this point.
    EXPECT_EQ(report->comparedSet(), nullptr);
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), QStringLiteral("N/A"));
}
