// The chart reader through the window as a new user takes it: Printer > Profiling on CMYK, 1617
// patches on the Patch Set step, the Test Chart laid out for the connected chart reader ("kvdd app"
// with the reader's plug-in on a private virtual lab), A4 upright with the barcode. The chart is
// saved twice: as "Other 1617" (its first sheet printed) and as "Reader 1617" (every sheet printed),
// both to the virtual printer behind a private CUPS scheduler; the sheets land in the lab's paper
// tray at their paper's size. On the Measurement step the reader's page reads in dual scan: the
// first sheet with the barcode box off (the page sends the chart's layout), the others with it on
// (the barcode names the chart and the page). A sheet of "Other 1617" fed in between asks before it
// replaces the measured chart; refused, nothing of the chart changes. The step turns green once,
// after the last sheet. Every patch's M0, M1 and M2 is judged against the lab's printer model of
// what is printed at the patch's place (CIEDE2000 by Little CMS); the run is saved as "reader.mxf"
// through the window's Save button and judged by xmllint against the CxF3 schema. No temporary page
// is left. Pictures of the page after the first sheet and complete when LUMEROC_SCREENSHOT_DIR is
// set.
#include "CxfSchemaCheck.h"
#include "CxfWrapper.h"
#include "DeviceController.h"
#include "Folders.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PrintDialogs.h"
#include "PrintedSheet.h"
#include "SpectralColorValue.h"
#include "TabroDeviceController.h"
#include "TabroMeasurementView.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartView.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include "DaemonProcess.h"
#include "LabCommand.h"
#include "LabPrinterReadings.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "RasterPage.h"
#include "ScopedOverride.h"
#include "DrivenMainWindow.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "PrintRoom.h"
#include "VirtualPrinterQueue.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>

using lumeroc::test::ScopedOverride;
using lumeroc::test::spectralReadings;
using lumeroc::test::DrivenMainWindow;
using lumeroc::test::measuredOnPage;
using lumeroc::test::patchesOnPage;
using lumeroc::test::ReaderRoom;
using lumeroc::test::WindowDriver;
using namespace TorvaneDevice;

namespace {

constexpr int kWaitMs = 240000;
// The pages a print leaves in the temporary folders: the chart generator's and the PostScript pages
// it is printed from.
const QStringList kPrintPages{QStringLiteral("oxelchart*"), QStringLiteral("chart-page-*")};

} // namespace

TEST(ReaderRunWindow, ANewUserPrintsA1617PatchChartAndReadsEverySheetOnTheChartReader)
{
    // A sheet fed to the reader is seen at the next poll: polled often, the run does not sit out
    // the instrument's three seconds after each feed.
    ReaderRoom room;
    ASSERT_NO_FATAL_FAILURE(room.start(false, QStringLiteral(TABRO_PLUGIN_PATH), {{"KVDD_POLL_INTERVAL", "0.1"}}));
    QString error;

    const QString chartsFolder = WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK);
    int firstPage = 0, lastPage = 0;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QLatin1String(ReaderRoom::kQueue));
                                                         if (firstPage > 0) {
                                                             p->setPrintRange(QPrinter::PageRange);
                                                             p->setFromTo(firstPage, lastPage);
                                                         } else {
                                                             p->setPrintRange(QPrinter::AllPages);
                                                         }
                                                         return int(QDialog::Accepted);
                                                     });

    // Start Lumeroc: Printer > Profiling with CMYK, 1617 patches.
    DrivenMainWindow opened(DrivenMainWindow::EveryNode, {QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    // Message boxes: the other chart's question is refused, every other box answered Yes / Ok.
    const QString otherChart = QStringLiteral("not to the chart being measured");
    driver.setMessageAnswer(otherChart, QMessageBox::Cancel);
    const auto boxes = [&] {
        QStringList others;
        for (const QString& box : driver.messages())
            if (!box.contains(otherChart))
                others << box;
        return others;
    };
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, 1617));
    ASSERT_EQ(1617, models.chart()->numberCorePatches());

    // Test Chart: laid out for the connected reader, A4 upright, barcode on.
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(chartPage, nullptr);
    const Ui::TestChartForm& t = chartPage->form();
    // The connected reader is chosen.
    ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->measurementDevice() == 7; }, kWaitMs))
        << "instrument " << models.chart()->measurementDevice();
    ASSERT_EQ(7, models.chart()->measurementDevice());
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::choosePaper(t, QStringLiteral("A4")));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::turnUpright(driver, t, *models.chart()));
    ASSERT_TRUE(t.dscaBarCodeEnabledCheckBox->isVisible());
    if (!models.chart()->barCodeEnabled()) {
        ASSERT_TRUE(driver.click(t.dscaBarCodeEnabledCheckBox));
    }
    ASSERT_TRUE(models.chart()->barCodeEnabled());
    TestChartInfo& chart = *models.chart();
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 2) << "1617 patches take more than one A4 sheet";
    std::cout << "reader chart: " << chart.patchCount() << " patches, " << chart.numberPatchRows() << " x "
              << chart.numberPatchColumns() << " a page, " << pages << " pages" << std::endl;

    const int layoutRows = chart.numberPatchRows(), layoutColumns = chart.numberPatchColumns();
    const virtuallab::PaperTray tray(room.lab.trayFolder());
    auto print = [&](int from, int to, QString* added) {
        firstPage = from;
        lastPage = to;
        lumeroc::test::printToTray(driver, t._btnPrint, room.cups, room.lab.trayFolder(), added, kWaitMs);
    };
    auto save = [&](const QString& name) {
        const QString saveAs = QDir(chartsFolder).filePath(name);
        driver.answerNextFileDialog(saveAs, QStringLiteral("Test chart files (*.txf)"));
        lumeroc::test::saveChart(driver, saveAs);
    };

    // "Other 1617": the same patches under another name; its first sheet printed.
    ASSERT_NO_FATAL_FAILURE(save(QStringLiteral("Other 1617.txf")));
    QString otherSheet;
    ASSERT_NO_FATAL_FAILURE(print(1, 1, &otherSheet));
    ASSERT_FALSE(otherSheet.isEmpty());
    // "Reader 1617": saved, every sheet printed.
    ASSERT_NO_FATAL_FAILURE(save(QStringLiteral("Reader 1617.txf")));
    ASSERT_EQ(QStringLiteral("Reader 1617"), chart.titleString());
    QString readerSheets;
    ASSERT_NO_FATAL_FAILURE(print(0, 0, &readerSheets));
    ASSERT_FALSE(readerSheets.isEmpty());
    EXPECT_EQ(QStringList(), lumeroc::test::temporaryPages(kPrintPages));

    ASSERT_EQ(7, chart.measurementDevice()) << "the layout stays the reader's";
    ASSERT_EQ(layoutRows, chart.numberPatchRows());
    ASSERT_EQ(layoutColumns, chart.numberPatchColumns());

    // The sheets as printed: A4 (the chart's paper, whatever the print path's own default is),
    // each holding its page's rows and columns.
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> sheets;
    for (int p = 0; p < pages; ++p) {
        auto sheet = tray.load(readerSheets, &error, p);
        ASSERT_TRUE(sheet) << "sheet " << p + 1 << ": " << error.toStdString();
        ASSERT_NE(sheet->raster(), nullptr);
        EXPECT_NEAR(210.0, sheet->raster()->widthMm(), 1.0) << "sheet " << p + 1;
        EXPECT_NEAR(297.0, sheet->raster()->heightMm(), 1.0) << "sheet " << p + 1;
        EXPECT_EQ(chart.rowsOnPage(p + 1), sheet->rows()) << "sheet " << p + 1;
        // The patches run down the columns: a last sheet holds only the columns its patches fill.
        const int rows = chart.rowsOnPage(p + 1);
        const int onPage = std::min(rows * chart.numberPatchColumns(), chart.patchCount() - p * rows * chart.numberPatchColumns());
        const int filled = (onPage + rows - 1) / rows;
        EXPECT_EQ(std::min(chart.numberPatchColumns(), filled), sheet->columns()) << "sheet " << p + 1;
        sheets.push_back(std::move(sheet));
    }
    {
        auto other = tray.load(otherSheet, &error, 1);
        EXPECT_FALSE(other) << "the other chart was printed on one sheet";
    }

    // Measurement: the reader's page, dual scan.
    QSignalSpy green(window->pageForStep(StepMeasurement), SIGNAL(sgWorkflowStepSetGreen(eWorkflowStep, bool)));
    // How often the step was turned green (a refresh may say "not green" any time).
    auto greens = [&] {
        int n = 0;
        for (const QList<QVariant>& call : green)
            n += call.at(1).toBool();
        return n;
    };
    TabroMeasurementView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openMeasurementPage(driver, f._nextButton, &page, kWaitMs));
    const Ui::MeasurementForm& ui = page->form();
    TabroDeviceController* reader = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::idleReader(ui, &reader, kWaitMs));
    ASSERT_TRUE(ui.dualScan->isVisible());
    ASSERT_TRUE(driver.click(const_cast<QRadioButton*>(ui.dualScan)));
    ASSERT_EQ(2, chart.measurementMode());

    // Feeds sheet `index` (from 0) of a tray chart to the reader, as the operator lays it into the
    // feed, and presses Measure; waits until the reader is done with it.
    auto feedAndMeasure = [&](const QString& trayChart, int index) {
        ASSERT_TRUE(lumeroc::test::labCommand(room.labPath, {QStringLiteral("place"), QStringLiteral("TR-3001"), trayChart,
                                                             QString::number(index + 1)}));
        ASSERT_TRUE(WindowDriver::waitFor([&] { return reader->isChartInDevice(); }, kWaitMs));
        ASSERT_TRUE(WindowDriver::waitFor([&] { return ui.measureButton->isEnabled(); }, kWaitMs))
            << "state " << reader->state() << ": " << ui._messageLabel->text().toStdString();
        ASSERT_TRUE(driver.click(const_cast<QPushButton*>(ui.measureButton)));
        ASSERT_FALSE(ui.measureButton->isEnabled()) << "measuring";
        // Done with the sheet: idle, or resting after it (the next Measure goes on from there).
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] {
                const int state = reader->state();
                return (state == 1 || state == 305) && ui.measureButton->isEnabled();
            },
            kWaitMs))
            << trayChart.toStdString() << " sheet " << index + 1 << ": state " << reader->state() << ": "
            << ui._messageLabel->text().toStdString();
    };

    // Sheet 1 without the barcode: the page sends the chart's layout and reads the whole sheet.
    if (ui.barcodeCheckBox->isChecked()) {
        ASSERT_TRUE(driver.click(const_cast<QCheckBox*>(ui.barcodeCheckBox)));
    }
    ASSERT_FALSE(ui.barcodeCheckBox->isChecked());
    ASSERT_EQ(1, page->currentPage());
    feedAndMeasure(readerSheets, 0);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(patchesOnPage(chart, 1), measuredOnPage(chart, 1))
        << ui._messageLabel->text().toStdString() << "\n" << boxes().join('\n').toStdString();
    EXPECT_EQ(2, page->currentPage()) << "the page still to read is shown";
    EXPECT_TRUE(ui._messageLabel->text().startsWith(QStringLiteral("Please insert page 2")))
        << ui._messageLabel->text().toStdString();
    lumeroc::test::styledSnapshot(*window, QStringLiteral("reader-run-first-sheet.png"), QStringLiteral(LUMEROC_STYLESHEET));
    EXPECT_EQ(0, greens()) << "not green with sheets to read";
    const QVector<QVector<double>> afterFirst = spectralReadings(chart);

    // The barcode on. A sheet of the other chart first: asked, refused, nothing of the measured
    // chart changes.
    ASSERT_TRUE(driver.click(const_cast<QCheckBox*>(ui.barcodeCheckBox)));
    ASSERT_TRUE(ui.barcodeCheckBox->isChecked());
    feedAndMeasure(otherSheet, 0);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(1, driver.messages().filter(otherChart).size());
    EXPECT_EQ(QStringLiteral("Other 1617"), page->barcodeChartName());
    EXPECT_EQ(QStringLiteral("Reader 1617"), chart.titleString());
    EXPECT_TRUE(ui._messageLabel->text().contains(QStringLiteral("Other 1617"))) << ui._messageLabel->text().toStdString();
    EXPECT_TRUE(spectralReadings(chart) == afterFirst) << "the measured chart is kept bit for bit";
    EXPECT_EQ(0, greens());

    // The chart's last sheet, then those in between: the page follows each barcode.
    std::vector<int> order{pages - 1};
    for (int index = 1; index < pages - 1; ++index)
        order.push_back(index);
    for (int index : order) {
        SCOPED_TRACE(index + 1);
        feedAndMeasure(readerSheets, index);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(index + 1, page->barcodePage());
        EXPECT_EQ(QStringLiteral("Reader 1617"), page->barcodeChartName());
        ASSERT_EQ(patchesOnPage(chart, index + 1), measuredOnPage(chart, index + 1))
            << ui._messageLabel->text().toStdString();
    }
    ASSERT_TRUE(chart.isCompletelyMeasured());
    ASSERT_EQ(1, greens()) << "green once, after the last sheet";
    EXPECT_TRUE(green.last().at(1).toBool()) << "and green it stays";
    {
        // The first sheet's readings are as they were read.
        const QVector<QVector<double>> now = spectralReadings(chart);
        int firstSheetPatches = 0;
        for (int i = 0; i < now.size(); ++i) {
            if (chart.patches().at(i).location().page() != 1)
                continue;
            ++firstSheetPatches;
            EXPECT_EQ(afterFirst.at(i), now.at(i)) << "patch " << i;
        }
        EXPECT_EQ(patchesOnPage(chart, 1), firstSheetPatches);
    }
    lumeroc::test::styledSnapshot(*window, QStringLiteral("reader-run-complete.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Every patch's M0, M1 and M2 against the lab model of what is printed at its place; the patch
    // printed there is the patch's own (its device values at 8 bits).
    const lumeroc::test::PrintedJudgement judgement = lumeroc::test::judgePrintedPatches(*room.labModel, chart, sheets);
    const int judged = judgement.judged;
    const double worst = judgement.worst;
    EXPECT_EQ(1617, judged);
    EXPECT_EQ(0, judgement.misplaced) << "patches whose place on the sheet holds another patch";
    std::cout << "worst CIEDE2000 against the lab model of the printed patch over " << judged << " patches: " << worst
              << std::endl;

    // Saved through the window's Save button; the CxF3 schema accepts the file.
    const QString run = QDir(WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK)).filePath(QStringLiteral("reader.mxf"));
    driver.answerNextFileDialog(run);
    ASSERT_TRUE(driver.click(f._saveButton));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(run) && QFileInfo(run).size() > 0; }, kWaitMs));
    EXPECT_EQ(QString(), displaytest::schemaErrors(run));
    EXPECT_EQ(QStringList(), lumeroc::test::temporaryPages(kPrintPages));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();

    window.reset();
    DeviceController::destroySharedControllers();
    room.daemon.stop();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
