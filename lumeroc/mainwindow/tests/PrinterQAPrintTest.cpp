// The Wedge Layout step prints to the virtual printer behind a private CUPS scheduler: the sheet in
// the lab's paper tray holds the wedge's patches, the wedge read off that sheet (its printed ink
// coverage through the lab's printer model, as an instrument reads it) passes against the lab
// reference on the QA Report step. The wedge saved as PDF and sent to the printer with lp prints
// the same sheet, each patch in the cell the Measurement step reads it from.
#include "ColorValue.h"
#include "ControlWedgeView.h"
#include "CxfWrapper.h"
#include "DataAnalysisView.h"
#include "DemoWorkflowButton.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchWedgeView.h"
#include "PrintDialogs.h"
#include "PrinterModel.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReferenceQASettingsView.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "VirtualLab.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include "PaperTray.h"
#include "LabPrinterReadings.h"
#include "PrintedSheet.h"
#include "PrintedChart.h"
#include "LandingEntries.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "ShownMainWindowTest.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualPrinterQueue.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using lumeroc::test::ScopedOverride;

namespace {
const char* const kQueue = "Lumeroc-Virtual-Printer";
constexpr int kWaitMs = 120000;

// The lab's printer as the print queue on a private CUPS scheduler (the print dialog answered with
// it), the window shown once the printer answers; questions answered Yes.
class PrinterQAPrint : public lumeroc::test::ShownMainWindowTest
{
protected:
    PrinterQAPrint() : ShownMainWindowTest(QMessageBox::Yes) {}

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(cups.start(&error)) << error.toStdString();
        qputenv("LUMEROC_VIRTUAL_LAB", lab.write().toUtf8());
        std::string why;
        ASSERT_TRUE(printer.start(cups, kQueue, 300, &why)) << why;
        ASSERT_NO_FATAL_FAILURE(openWindow());
    }

    void TearDown() override
    {
        ShownMainWindowTest::TearDown();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    lumeroc::test::PrivateCups cups;
    lumeroc::test::TestLab lab;
    lumeroc::test::VirtualPrinterQueue printer;
    ScopedOverride<PrintDialogPresenter> printDialog{&setPrintDialogPresenter, lumeroc::test::printDialogChoosing(kQueue)};
};
} // namespace

TEST_F(PrinterQAPrint, TheWedgePrintsToTheVirtualPrinterAndItsReadingPasses)
{
    QString error;

    // Printer > Quality (CMYK); Control Wedge: the 2013 wedge for the hand-held instrument.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterQA(*window, 1));
    ASSERT_EQ(models.chart()->patchCount(), 84);

    // Wedge Layout: Print.
    window->onWorkflowButtonPressed(StepTestChart);
    ControlWedgeView* layout = window->controlWedgeView();
    ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor([layout] { return layout->isVisible(); }, 5000));
    ASSERT_TRUE(layout->form()._btnPrint->isVisible());
    ASSERT_TRUE(layout->form()._btnPrint->isEnabled());
    const virtuallab::PaperTray tray(lab.trayFolder());
    // The chart a job leaves in the tray once the scheduler is done with it.
    auto nextChart = [&](const QStringList& before, std::unique_ptr<virtuallab::PrintedChart>* chart) {
        QString printed;
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::awaitPrintedChart(tray, cups, before, &printed, kWaitMs));
        *chart = tray.load(printed, &error);
        ASSERT_TRUE(*chart) << error.toStdString();
    };
    std::unique_ptr<virtuallab::PrintedChart> sheet;
    const QStringList before = tray.charts();
    QTest::mouseClick(layout->form()._btnPrint, Qt::LeftButton);
    nextChart(before, &sheet);
    ASSERT_TRUE(sheet);
    // The hand-held layout adds its own strip patches; every wedge patch must be among them.
    ASSERT_GE(sheet->patchCount(), 84);

    // Save as... PDF, and the saved file printed as a user sends it to the printer (lp).
    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("wedge.pdf"));
    driver->answerNextFileDialog(saved, QStringLiteral("Adobe PDF Files (*.pdf)"));
    QTest::mouseClick(layout->form()._btnSaveAs, Qt::LeftButton);
    ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor([&] { return QFileInfo::exists(saved); }, kWaitMs)) << qPrintable(messages().join('\n'));
    std::unique_ptr<virtuallab::PrintedChart> savedSheet;
    const QStringList beforeSaved = tray.charts();
    ASSERT_FALSE(cups.print(QString::fromLatin1(kQueue), saved, {}, &error).isEmpty()) << error.toStdString();
    nextChart(beforeSaved, &savedSheet);
    ASSERT_TRUE(savedSheet);
    // The same patches (the printer turns the pages "Print..." sends in landscape onto the sheet;
    // the saved PDF's page is landscape itself).
    ASSERT_EQ(savedSheet->patchCount(), sheet->patchCount());
    ASSERT_EQ(savedSheet->rows(), sheet->columns());

    // Measurement: each wedge patch read off the sheet where its inks are (the printed coverage).
    QString labError;
    const auto labModel = lab.load(&labError);
    ASSERT_TRUE(labModel) << labError.toStdString();
    const virtuallab::PrinterModel& model = labModel->printer();
    PatchList_t patches = models.chart()->patchList();
    std::vector<bool> used(std::size_t(sheet->patchCount()), false);
    for (KvCT::Patch& p : patches) {
        KvCT::ColorValue* v = nullptr;
        ASSERT_TRUE(p.targetColorValue(9, v) && v);
        int best = -1;
        double bestDistance = 1e9;
        for (int i = 0; i < sheet->patchCount(); ++i) {
            const std::vector<double> c = sheet->coverage(i);
            double d = 0;
            for (int k = 0; k < 4; ++k)
                d += std::fabs(c[std::size_t(k)] * 100 - v->coordinates()[k]);
            if (!used[std::size_t(i)] && d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        ASSERT_GE(best, 0);
        ASSERT_LT(bestDistance, 4 * 1.0) << "a wedge patch is missing on the sheet";
        used[std::size_t(best)] = true;
        const virtuallab::Paper* paper = model.paper(QString());
        ASSERT_NE(paper, nullptr);
        lumeroc::test::readUnderEveryCondition(p, model, *paper, sheet->coverage(best));
    }
    models.chart()->setCorePatches(patches);
    window->onWorkflowButtonPressed(StepMeasurement);
    auto* page = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(page, nullptr);
    emit page->sgWorkflowStepSetGreen(StepMeasurement, true);
    ASSERT_EQ(models.printerQAInfo()->controlWedgeType(), 1);
    ASSERT_EQ(models.printerQAInfo()->controlWedgePatches().size(), 84);
    // Each patch is read from the cell of the sheet (printed from the saved file) that holds its inks.
    for (const KvCT::Patch& p : models.chart()->patchList()) {
        KvCT::ColorValue* v = nullptr;
        ASSERT_TRUE(p.targetColorValue(9, v) && v);
        ASSERT_EQ(p.location().page(), 1);
        const int at = savedSheet->patchIndex(p.location().row(), p.location().column());
        ASSERT_GE(at, 0) << "row " << p.location().row() << ", column " << p.location().column();
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(savedSheet->coverage(at)[std::size_t(k)] * 100, v->coordinates()[k], 0.5)
                << "row " << p.location().row() << ", column " << p.location().column();
    }

    // Reference and QA Report.
    window->onWorkflowButtonPressed(StepPrinterQAReference);
    ReferenceQASettingsView* reference = window->referenceQAView();
    QComboBox* list = reference->form()._referenceMeasurementComboBox;
    const int at = list->findText(QStringLiteral("Lab reference - Bright white.mxf"));
    ASSERT_GE(at, 0) << qPrintable(reference->noticeText());
    list->setCurrentIndex(at);
    window->onWorkflowButtonPressed(StepQAReport);
    DataAnalysisView* report = window->printerQAReportView();
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_EQ(report->comparedSet()->rowCount(), 84);
    EXPECT_TRUE(report->overallPass()) << report->averageDeltaEAll();
    EXPECT_LT(report->averageDeltaEAll(), 1.0);
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printerqa-printed-report.png"), QStringLiteral(LUMEROC_STYLESHEET));
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('\n'));
}
