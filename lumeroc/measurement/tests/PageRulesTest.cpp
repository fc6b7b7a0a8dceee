// The measurement pages' rules that need no instrument: rows are stored whole, a reading for a
// place without a patch is refused, short rows follow the chart's layout, the container refuses a
// drop of several files it cannot average, and an export that cannot be saved says why.
#include "MeasurementModel.h"
#include "MeasuredRgbChart.h"
#include "MeasurementWidgetForm.h"
#include "SpectrelGen2MeasurementView.h"

#include "LabColorValue.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "BoxRecorder.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "RgbColorValue.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TabDelimitedFileDialog.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include "FileDialogAnswer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace KvCT;
using lumeroc::test::ScopedWorkflowType;
using measurementtest::laidOutModel;

namespace {

// The page's storing steps, reachable for the test.
class StoringPage : public SpectrelGen2MeasurementView
{
public:
    using SpectrelGen2MeasurementView::SpectrelGen2MeasurementView;
    using SpectrelBaseMeasurementView::storeRow;
    using SpectrelBaseMeasurementView::updatePatchWithMeasurement;
};

// n RGB patches on a hand-held chart of `columns` columns (one page).
void fill(TestChartInfo& chart, int n, int rows, int columns)
{
    PatchList_t patches;
    for (int i = 0; i < n; ++i) {
        Patch patch;
        patch.setTargetColor(new RgbColorValue(10.0 * i, 20, 30));
        patches << patch;
    }
    chart.setColorSpace(ChartColorSpaceRGB);
    chart.setMeasurementDevice(1);
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
    chart.setCorePatches(patches);
}

MeasuredColor reading(double L)
{
    MeasuredColor colour;
    auto* value = new MeasuredColorValue(2, nullptr);
    value->addColorValue(new LabColorValue(L, 1, 2));
    colour.insert(value);
    return colour;
}

int measuredCount(const TestChartInfo& chart)
{
    int n = 0;
    for (const Patch& p : chart.patchList())
        n += p.measurementCount() > 0;
    return n;
}

} // namespace

TEST(MeasurementPageRules, RowsAreStoredWholeAndSpotsNeedAPatch)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    TestChartInfo chart;
    fill(chart, 6, 2, 3);
    const auto model = laidOutModel(chart);
    StoringPage page(model.get());
    const MeasuredColor a = reading(40), b = reading(50), c = reading(60);

    // A row whose third cell has no patch: nothing of it is stored.
    EXPECT_FALSE(page.storeRow({{0, &a}, {1, &b}, {5, &c}}, 1, 0));
    EXPECT_EQ(measuredCount(chart), 0);
    EXPECT_TRUE(page.storeRow({{0, &a}, {1, &b}, {2, &c}}, 1, 0));
    EXPECT_EQ(measuredCount(chart), 3);

    // A spot where no patch is, on this page or another, is refused.
    EXPECT_FALSE(page.updatePatchWithMeasurement(a, 1, 1, 7));
    EXPECT_FALSE(page.updatePatchWithMeasurement(a, 2, 0, 0));
    EXPECT_TRUE(page.updatePatchWithMeasurement(a, 1, 1, 0));
    EXPECT_EQ(measuredCount(chart), 4);
}

TEST(MeasurementPageRules, ShortRowsFollowTheChartLayout)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    // Ten patches in three columns: rows of 4 (column-major), the last column holds two, so rows
    // 2 and 3 (from 0) hold two patches from column 0 on.
    TestChartInfo chart;
    fill(chart, 10, 4, 3);
    const auto model = laidOutModel(chart);
    const int expected[] = {3, 3, 2, 2};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(model->expectedPatchesInRow(1, row), expected[row]) << row;
        EXPECT_EQ(model->rowColumnOffset(1, row), 0) << row;
    }
    EXPECT_EQ(model->expectedPatchesInRow(1, 4), 0);
}

TEST(MeasurementPageRules, SeveralFilesThatCannotBeAveragedAreRefused)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"one.txt", "two.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CGATS.17\n");
        files << f.fileName();
    }
    TestChartInfo chart;
    fill(chart, 6, 2, 3);
    chart.setTitleString("kept");
    MeasurementModel model(nullptr, &chart);
    MeasurementWidgetForm container(&model);
    ASSERT_NE(container.shownPage(), nullptr) << "a hand-held chart shows its page";
    QSignalSpy green(&container, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
    QStringList boxes;
    {
        const lumeroc::test::BoxRecorder recorder{QMessageBox::Ok};
        container.onMeasurementsDropped(files);
        boxes = recorder.texts();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("can be averaged")) << boxes.first().toStdString();
    EXPECT_EQ(green.count(), 0) << "the step is not marked done";
    EXPECT_EQ(chart.titleString(), "kept");
    EXPECT_EQ(chart.patchCount(), 6);

    // Charts laid out for the scanning table and the chart reader get their own pages.
    struct Case { int device; const char* page; };
    for (const Case c : {Case{2, "KeltMeasurementView"}, Case{4, "KeltMeasurementView"},
                         Case{3, "KeltGen2MeasurementView"}, Case{5, "TabroMeasurementView"},
                         Case{8, "TabroMeasurementView"}}) {
        chart.setMeasurementDevice(c.device);
        container.onUpdateDeviceView();
        ASSERT_NE(container.shownPage(), nullptr) << c.device;
        EXPECT_STREQ(container.shownPage()->metaObject()->className(), c.page) << c.device;
    }
}

// The Save button's CGATS and tab-delimited exports into a folder that takes no file: the page's
// message names the chosen file and the system's cause, and nothing is left in the folder.
TEST(MeasurementPageRules, AnExportThatCannotBeSavedSaysWhichFileAndWhy)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    TestChartInfo chart;
    fill(chart, 6, 2, 3);
    PatchList_t measured = chart.corePatches();
    for (int i = 0; i < measured.size(); ++i)
        measured[i].addMeasuredColor(2, new LabColorValue(20.0 + 10 * i, 1, 2));
    chart.setCorePatches(measured);
    const auto model = laidOutModel(chart);
    MeasurementWidgetForm container(model.get());
    ASSERT_NE(container.shownPage(), nullptr);
    chart.setSelectedMeasurementCondition(2);   // the condition read, as the page shows it
    // The fields dialog of the tab-delimited export, taken as offered.
    const lumeroc::test::ScopedOverride<TabDelimitedFileDialog::Runner> fields{
        &TabDelimitedFileDialog::setRunner, [](TabDelimitedFileDialog&) { return int(QDialog::Accepted); }};

    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("run.txt"));
    const lumeroc::test::ScopedReadOnlyFolder locked(folder.toStdString());
    for (const char* filter : {"Quorlen CGATS CIELab (*.txt)", "Tab Delimited Text files (TDT) (*.txt)"}) {
        SCOPED_TRACE(filter);
        const lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
        lumeroc::test::answerFileDialog(target, QString::fromLatin1(filter));
        container.onSaveButtonPressed(StepMeasurement);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Error saving measurement data to file.\n\n%1: %2")
                                                 .arg(target, QString::fromLocal8Bit(std::strerror(EACCES)))})
            << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}
