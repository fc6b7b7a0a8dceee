// Printer > Quality on the chart reader through the window: the control wedge made for the reader,
// laid out for it, printed to the virtual printer behind a private CUPS scheduler, fed into the
// reader ("kvdd app" with the reader's plug-in on a private virtual lab) and read on the
// Measurement step's reader page; every patch judged against the lab's printer model of what is
// printed at its place (CIEDE2000 by Little CMS); then the lab's reference and the QA report, which the
// lab's own print passes. Pictures of the layout, the measured page and the report when
// LUMEROC_SCREENSHOT_DIR is set. A program of its own: the print path's scheduler is the process's.
#include "ConditionQuestion.h"
#include "ChartNames.h"
#include "ControlWedgeView.h"
#include "DataAnalysisView.h"
#include "CriteriaPassFailWidget.h"
#include "ReferenceQASettingsView.h"
#include "DeviceController.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchWedgeView.h"
#include "PrintDialogs.h"
#include "TabroDeviceController.h"
#include "TabroMeasurementView.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include "DrivenMainWindow.h"
#include "LabCommand.h"
#include "LabPrinterReadings.h"
#include "PaperTray.h"
#include "PrintRoom.h"
#include "PrintedChart.h"
#include "PrintedSheet.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "VirtualLab.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"

#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using lumeroc::test::DrivenMainWindow;
using lumeroc::test::measuredOnPage;
using lumeroc::test::patchesOnPage;
using lumeroc::test::ReaderRoom;
using lumeroc::test::ScopedOverride;
using lumeroc::test::WindowDriver;
using namespace TorvaneDevice;

namespace {

constexpr int kWaitMs = 240000;

} // namespace

// Printer > Quality on the chart reader: the Control Wedge step's wedge for the reader, laid out for
// it on the Wedge Layout step, printed to the virtual queue, the sheet fed into the reader sideways
// (the landscape wedge printed across an upright sheet) and read with Measure as any chart: every patch of the wedge holds the lab's model of what is
// printed at its place, under each condition the dual scan reads.
TEST(ReaderQAWindow, APrinterQAWedgeForTheReaderIsPrintedAndReadOnTheReader)
{
    ReaderRoom room;
    ASSERT_NO_FATAL_FAILURE(room.start(false, QStringLiteral(TABRO_PLUGIN_PATH), {{"KVDD_POLL_INTERVAL", "0.1"}}));
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QLatin1String(ReaderRoom::kQueue));
                                                         p->setPrintRange(QPrinter::AllPages);
                                                         return int(QDialog::Accepted);
                                                     });
    DrivenMainWindow opened(DrivenMainWindow::EveryNode, {QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    WindowDriver& driver = opened.driver();
    const Ui::MainFrameForm& f = opened.window->form();

    // Control Wedge (printer QA is on CMYK): the first wedge made for the reader.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterQA(driver));
    auto* wedge = qobject_cast<PatchWedgeView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(wedge, nullptr) << "the Control Wedge step's page is on show";
    QComboBox* chooser = wedge->wedgeChooser();
    int kind = -1;
    for (int i = 0; i < chooser->count() && kind < 0; ++i)
        if (chooser->itemText(i).endsWith(QLatin1String(": Tabro")))
            kind = i;
    ASSERT_GE(kind, 0) << "a wedge for the reader is offered";
    ASSERT_TRUE(driver.choose(chooser, chooser->itemText(kind)));
    TestChartInfo& chart = *models.chart();
    const int patches = chart.patchCount();
    ASSERT_GT(patches, 0);

    // Wedge Layout: the reader's layout, printed.
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, opened.window->currentStep());
    auto* layout = qobject_cast<ControlWedgeView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(layout, nullptr) << "the Wedge Layout page is on show";
    ASSERT_TRUE(driver.choose(layout->form().deviceTypeComboBox, measurementDeviceNames().value(7)));
    ASSERT_EQ(7, chart.measurementDevice());
    QString sheets;
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::printToTray(driver, layout->form()._btnPrint, room.cups, room.lab.trayFolder(), &sheets, kWaitMs));
    ASSERT_FALSE(sheets.isEmpty());
    lumeroc::test::styledSnapshot(*opened.window, QStringLiteral("printerqa-reader-layout.png"),
                                  QStringLiteral(LUMEROC_STYLESHEET));

    // Measurement on the reader: every sheet fed and read in dual scan.
    TabroMeasurementView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openMeasurementPage(driver, f._nextButton, &page, kWaitMs));
    const Ui::MeasurementForm& ui = page->form();
    TabroDeviceController* reader = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::idleReader(ui, &reader, kWaitMs));
    ASSERT_TRUE(driver.click(const_cast<QRadioButton*>(ui.dualScan)));
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 1);
    QString error;
    const virtuallab::PaperTray tray(room.lab.trayFolder());
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> printed;
    // The wedge's page is landscape: printed across an upright sheet, the operator feeds the sheet
    // sideways, so that the wedge runs through the reader upright.
    for (int p = 0; p < pages; ++p) {
        auto sheet = tray.load(sheets, &error, p, true);
        ASSERT_TRUE(sheet) << "sheet " << p + 1 << ": " << error.toStdString();
        printed.push_back(std::move(sheet));
        ASSERT_TRUE(lumeroc::test::labCommand(room.labPath, {QStringLiteral("place"), QStringLiteral("TR-3001"), sheets,
                                                             QString::number(p + 1), QStringLiteral("--turned")}));
        ASSERT_TRUE(WindowDriver::waitFor([&] { return reader->isChartInDevice() && ui.measureButton->isEnabled(); },
                                          kWaitMs));
        ASSERT_TRUE(driver.click(const_cast<QPushButton*>(ui.measureButton)));
        // Read, or refused (the reader's failed state): the page says which.
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] {
                return reader->state() == 6
                    || (measuredOnPage(chart, p + 1) == patchesOnPage(chart, p + 1) && ui.measureButton->isEnabled());
            },
            kWaitMs));
        ASSERT_NE(6, reader->state()) << "sheet " << p + 1 << ": " << ui._messageLabel->text().toStdString();
    }
    ASSERT_TRUE(chart.isCompletelyMeasured()) << ui._messageLabel->text().toStdString();
    lumeroc::test::styledSnapshot(*opened.window, QStringLiteral("printerqa-reader-measured.png"),
                                  QStringLiteral(LUMEROC_STYLESHEET));

    // Each patch against the lab's model of what is printed at its place on its sheet.
    const lumeroc::test::PrintedJudgement judgement = lumeroc::test::judgePrintedPatches(*room.labModel, chart, printed);
    const int judged = judgement.judged;
    const double worst = judgement.worst;
    EXPECT_EQ(patches, judged);
    EXPECT_EQ(0, judgement.misplaced) << "patches whose place on the sheet holds another patch";
    EXPECT_LT(worst, 0.5);
    std::cout << "printer QA on the reader: " << judged << " patches on " << pages << " sheets, worst CIEDE2000 " << worst
              << std::endl;

    // Reference: the lab's reference of its default paper (the conditions question, if asked, answered with
    // one both hold); QA Report: the lab's own print passes.
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepPrinterQAReference, opened.window->currentStep());
    ReferenceQASettingsView* reference = opened.window->referenceQAView();
    ASSERT_NE(reference, nullptr);
    QStringList conditions;
    driver.answerNextDialog(QStringLiteral("ResolveMismatchDialog"),
                            [&](QDialog& dialog) { lumeroc::test::chooseCommonCondition(dialog, &conditions); });
    ASSERT_TRUE(driver.choose(reference->form()._referenceMeasurementComboBox,
                              QStringLiteral("Lab reference - Bright white.mxf")))
        << reference->noticeText().toStdString();
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepQAReport, opened.window->currentStep());
    DataAnalysisView* report = opened.window->printerQAReportView();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([report] { return report->isVisible() && report->comparedSet(); }, kWaitMs))
        << report->messageText().toStdString();
    EXPECT_EQ(patches, report->comparedSet()->rowCount());
    EXPECT_TRUE(report->overallPass());
    EXPECT_EQ(QStringLiteral("PASS"), report->passFailWidget->_resultsPassFailValLabel->text());
    std::cout << "printer QA report on the reader's reading: mean dE " << report->averageDeltaEAll() << std::endl;
    lumeroc::test::styledSnapshot(*opened.window, QStringLiteral("printerqa-reader-report.png"),
                                  QStringLiteral(LUMEROC_STYLESHEET));

    opened.window.reset();
    DeviceController::destroySharedControllers();
    room.daemon.stop();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
