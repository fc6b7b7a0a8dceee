// The measure-chart and measure-reference-chart workflows through the window under xvfb, as a new
// user goes: Printer > Measure Chart, a 6 x 8 chart on the Define Chart page, the Measurement step
// on the chart's own model, Save Workflow, Home, the document opened again with its step and every
// measurement; then Measure Reference Chart with a Tessary chart imported by the Import button,
// measured and exported as CGATS that lcms2's IT8 parser reads. Pictures of the Define Chart page
// of both workflows when LUMEROC_SCREENSHOT_DIR is set.
#include "CGATSFile.h"
#include "CGATSOptionsInfo.h"
#include "CxfWrapper.h"
#include "DefinePatchChartView.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "MainFrame.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasureReferenceChartWorkflow.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "NoTestChartMeasurementModel.h"
#include "Patch.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include "ChartReadings.h"
#include "ScopedOverride.h"
#include "ShownMainWindowTest.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <lcms2.h>

#include <cmath>

using lumeroc::test::ScopedOverride;

namespace {

// Drives the shown main window through two chart workflows and checks the results on the workflow
// objects, the page widgets and the files written. Each test clicks a Printer entry, fetches the
// workflow that the click made current, and reaches pages through `pageForStep`. The chart must
// have its patches before the Measurement step is opened, because that step is expected to keep
// them, and every patch is measured before anything is saved or exported. Files live in a
// temporary folder that is removed when the test ends.
class MeasureChartWindowTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    MeasureChartWindowTest() : ShownMainWindowTest(QMessageBox::Yes) {}
    // Stands in for typing a value and leaving the field. The slider and its inner line edit are
    // used unchecked, so `name` must match an existing child of `page`.
    void setSlider(QWidget* page, const char* name, const char* text)
    {
        auto* edit = page->findChild<DravikStyleSliderWidget*>(QLatin1String(name))->findChild<QLineEdit*>("lineEdit");
        edit->setText(QLatin1String(text));
        // `setText` clears the modified flag, so the flag has to be set after it. `setText`
        // doesn't emit `editingFinished` either, hence the explicit emit that follows.
        edit->setModified(true);
        emit edit->editingFinished();
    }

};

} // namespace

TEST_F(MeasureChartWindowTest, MeasureChartSavedAndOpenedAgainWithEveryMeasurement)
{
    QTemporaryDir dir;
    auto* entry = window->form().btnPrinterMeasureChart;
    // A click on a disabled button does nothing, so the test stops here and prints the tooltip.
    ASSERT_TRUE(entry->isEnabled()) << entry->toolTip().toStdString();
    QTest::mouseClick(entry, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowMeasureChart);
    auto* workflow = WorkFlow::currentMeasurePrintChartWorkflow();
    ASSERT_NE(workflow, nullptr);
    auto* page = qobject_cast<DefinePatchChartView*>(window->pageForStep(StepDefineChart));
    ASSERT_TRUE(shows(page));
    EXPECT_EQ(window->currentStep(), StepDefineChart);
    EXPECT_FALSE(window->form()._importButton->isVisible());
    EXPECT_EQ(page->findChild<QLabel*>("_patchGridCount")->text(), "504");

    // Each call commits on its own, so the chart has its final size only after the second one: 6 x
    // 8 = 48 patches in place of the 504 shown at first.
    setSlider(page, "_tssRowCount", "6");
    setSlider(page, "_tssColCount", "8");
    EXPECT_EQ(workflow->chart().patchCount(), 48);
    EXPECT_EQ(page->findChild<QLabel*>("_patchGridCount")->text(), "48");
    lumeroc::test::styledSnapshot(*window, "define-chart-measure-chart.png", QStringLiteral(LUMEROC_STYLESHEET));

    // The Measurement step works on the workflow's own chart.
    window->onWorkflowButtonPressed(StepMeasurement);
    auto* measurement = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_TRUE(shows(measurement));
    ASSERT_NE(measurement->shownPage(), nullptr);
    // Compares pointers: the page must hold the workflow's own model, not an equal copy.
    EXPECT_EQ(measurement->shownPage()->measurementModel(), workflow->model());
    EXPECT_EQ(workflow->chart().patchCount(), 48);
    lumeroc::test::measureEveryPatch(workflow->chart());
    // Device 1 and mode 3 are set here so that the reopened document can be checked for the same
    // two values.
    workflow->chart().setMeasurementDevice(1);
    workflow->chart().setMeasurementMode(3);
    lumeroc::test::styledSnapshot(*window, "measure-chart-measurement.png", QStringLiteral(LUMEROC_STYLESHEET));

    const QString saved = dir.filePath("six-by-eight.cwxf");
    emit window->sgSaveWorkFlow(saved);
    // Nothing waits between the emit and this check, so the save has to finish inside the signal's
    // handlers.
    ASSERT_TRUE(QFileInfo::exists(saved));
    window->onHomeButtonClicked();

    window->openWorkflowDocument(saved);
    // Fetched again after opening the document; the checks below use this pointer and no longer
    // touch `workflow`.
    auto* reopened = WorkFlow::currentMeasurePrintChartWorkflow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowMeasureChart);
    // A reopened document lands on Measurement, whereas a newly started workflow opens on Define
    // Chart.
    EXPECT_EQ(window->currentStep(), StepMeasurement);
    EXPECT_EQ(reopened->numberPatchRows(), 6);
    EXPECT_EQ(reopened->numberPatchColumns(), 8);
    EXPECT_EQ(reopened->chart().measurementDevice(), 1);
    EXPECT_EQ(reopened->chart().measurementMode(), 3);
    ASSERT_EQ(reopened->chart().patchCount(), 48);
    EXPECT_TRUE(reopened->chart().isCompletelyMeasured());
    EXPECT_TRUE(window->form()._workflowFrame->measurementButton()->isGreen());
    auto* shown = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement))->shownPage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->measurementModel(), reopened->model());

    // Home and another printer workflow: the measure-chart workflow and its model are gone, and a
    // file sent to the Measurement page goes to the printer side's own model.
    window->onHomeButtonClicked();
    window->startWorkflow(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    ASSERT_EQ(WorkFlow::currentMeasurePrintChartWorkflow(), nullptr);
    auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    // Takes the messages gathered so far, leaving the drop below to start from an empty list.
    driver->takeMessages();
    // No file of this name was ever written, so nothing can be loaded; what matters is which model
    // the page shows afterwards.
    form->onMeasurementDropped(dir.filePath("missing.mxf"));
    ASSERT_NE(form->shownPage(), nullptr);
    EXPECT_EQ(form->shownPage()->measurementModel(), WorkFlow::current()->measurementModel());
}

TEST_F(MeasureChartWindowTest, MeasureReferenceChartFromATessaryFileExportsCgats)
{
    QTemporaryDir dir;
    const QString tessary = dir.filePath("lab chart.xml");
    {
        // The inner scope ends before the import. The stream is destroyed first and flushes its
        // text, then the file closes, so the importer finds the complete document.
        QFile file(tessary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root colorSpace=\"RGB\" targetName=\"Lab chart\">\n"
               "  <pages>\n    <targetPage totalPatches=\"48\" Priority=\"Row\" Rows=\"6\" Columns=\"8\" index=\"1\">\n";
        // Gives 48 distinct RGB triples: i = 0 writes patch 1 as "0 128 255" and i = 47 writes
        // patch 48 as "235 128 208". The count has to agree with totalPatches and with Rows x
        // Columns in the header above.
        for (int i = 0; i < 48; ++i)
            out << "      <patchSpec Patch_ID=\"" << i + 1 << "\" deviceValues=\"" << (i * 5) % 256 << " 128 "
                << 255 - i << "\"/>\n";
        out << "    </targetPage>\n  </pages>\n</root>\n";
    }
    auto* entry = window->form().btnPrinterMeasureReference;
    ASSERT_TRUE(entry->isEnabled()) << entry->toolTip().toStdString();
    QTest::mouseClick(entry, Qt::LeftButton);
    auto* workflow = WorkFlow::currentMeasureReferenceChartWorkflow();
    ASSERT_NE(workflow, nullptr);
    auto* page = qobject_cast<DefinePatchChartView*>(window->pageForStep(StepDefineChart));
    ASSERT_TRUE(shows(page));
    ASSERT_TRUE(window->form()._importButton->isVisible());

    QString offered;
    // While `chooser` is in scope, the import gets its path from this lambda and no dialog waits
    // for an answer. The lambda captures `offered` and `tessary` by reference, so both are
    // declared before it and outlive it.
    ScopedOverride<MeasureReferenceChartWorkflow::OpenFileDialog> chooser{
        &MeasureReferenceChartWorkflow::setOpenFileDialog,
        [&](QWidget*, const QString&, const QString&, const QString& filters, QString* selected) {
            // Keeps the filter list for the check after the click, then reports the Tessary filter
            // as the selected one.
            offered = filters;
            *selected = QStringLiteral("Tessary XML files (*.xml)");
            return tessary;
        }};
    QTest::mouseClick(window->form()._importButton, Qt::LeftButton);
    EXPECT_TRUE(offered.contains("Tessary XML files (*.xml)")) << offered.toStdString();
    ASSERT_EQ(workflow->chart().patchCount(), 48) << messages().join('|').toStdString();
    EXPECT_TRUE(workflow->isTessaryReference());
    EXPECT_EQ(page->findChild<QLabel*>("_lblRowCount")->text(), "6");
    EXPECT_EQ(page->findChild<QLabel*>("_patchGridCount")->text(), "48");
    // The scene must hold exactly one item per patch, so any extra decoration item would fail this
    // check.
    EXPECT_EQ(page->scene()->items().size(), 48);
    lumeroc::test::styledSnapshot(*window, "define-chart-measure-reference.png", QStringLiteral(LUMEROC_STYLESHEET));

    window->onWorkflowButtonPressed(StepMeasurement);
    auto* measurement = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_TRUE(shows(measurement));
    EXPECT_EQ(workflow->chart().patchCount(), 48);   // the imported chart is kept
    lumeroc::test::measureEveryPatch(workflow->chart());
    CGATSOptionsInfo options;
    options.version = 2;
    options.writeLab = true;
    ASSERT_TRUE(workflow->model()->saveCgatsFile(dir.filePath("lab.txt"), options));
    // The test sets only `version` and `writeLab`; this flag is read after the save without having
    // been set here.
    EXPECT_TRUE(options.writeInkColorValues);   // the reference's device values are real ones
    // The file is looked up under the name `outputPath` derives from the requested path and the
    // version, so the 2 must match `options.version`. The encoded name is a temporary that lasts
    // until the call returns.
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(CGATSFile::outputPath(dir.filePath("lab.txt"), 2)).constData());
    ASSERT_NE(it8, nullptr);
    EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 48.0);
    // The lookup returns a column index, or -1 when the column is missing, so 0 already counts as
    // found.
    EXPECT_GE(cmsIT8FindDataFormat(it8, "RGB_R"), 0);
    EXPECT_GE(cmsIT8FindDataFormat(it8, "LAB_L"), 0);
    // The checks since the null test are non-fatal, so the handle is freed even when one of them
    // fails.
    cmsIT8Free(it8);
}
