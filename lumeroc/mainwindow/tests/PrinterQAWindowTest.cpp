// The printer quality check through the window under xvfb, as a new user takes it: Printer >
// Quality in CMYK, the Control Wedge step picks a wedge, the Wedge Layout step shows it, the wedge
// is read (lab-made: the virtual lab's printer model under M0, M1 and M2, as the hand-held strip
// reading gives it), the Reference step takes the lab reference, and the QA Report step judges it:
// PASS with a mean delta E below 1 on the lab's own printer, FAIL once the lab's cyan dot gain is
// raised, with the failed criteria in the saved PDF (judged by pdftotext). Pictures of every step
// when LUMEROC_SCREENSHOT_DIR is set.
#include "ControlWedgeTypes.h"
#include "ControlWedgeView.h"
#include "CxfSchemaCheck.h"
#include "CriteriaPassFailWidget.h"
#include "CxfWrapper.h"
#include "DataAnalysisView.h"
#include "DemoWorkflowButton.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchWedgeView.h"
#include "PrinterModel.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReferenceQASettingsView.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TestChartModel.h"
#include "TestChartView.h"
#include "VirtualLab.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"
#include "WorkflowSettings.h"

#include "ScopedOverride.h"
#include "LabPrinterReadings.h"
#include "PdfText.h"
#include "ShownMainWindowTest.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using lumeroc::test::ScopedOverride;

namespace {

class PrinterQAWindowTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    PrinterQAWindowTest() : ShownMainWindowTest(QMessageBox::Yes) {}

    void snapshot(const char* name)
    {
        lumeroc::test::styledSnapshot(*window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
    }

    // The wedge on the shared chart read as the strip reading gives it: the lab printer's spectra of
    // each patch on its default paper under M0, M1 and M2.
    void readWedge(const virtuallab::PrinterModel& printer)
    {
        TestChartInfo* chart = models.chart();
        PatchList_t patches = chart->patchList();
        const virtuallab::Paper* paper = printer.paper(QString());
        ASSERT_NE(paper, nullptr);
        for (KvCT::Patch& p : patches) {
            KvCT::ColorValue* v = nullptr;
            ASSERT_TRUE(p.targetColorValue(9, v) && v);
            const QVector<double> c = v->coordinates();
            lumeroc::test::readUnderEveryCondition(p, printer, *paper, {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100});
        }
        chart->setCorePatches(patches);
    }

    // Printer > Quality through the first steps to a verdict on the lab reference.
    DataAnalysisView* runToVerdict(const virtuallab::PrinterModel& printer, bool pictures)
    {
        // The user chooses a CMYK printer in the selector: printer QA is offered.
        window->form().cbColorSpace->setCurrentIndex(ChartColorSpaceCMYK);
        emit window->form().cbColorSpace->activated(ChartColorSpaceCMYK);
        window->form().btnPrinterQA->click();
        EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterQA);
        PatchWedgeView* wedge = window->patchWedgeView();
        EXPECT_TRUE(shows(wedge));
        // Control Wedge: the 2009 wedge (54 patches, read with the hand-held instrument).
        QComboBox* chooser = wedge->wedgeChooser();
        EXPECT_EQ(chooser->count(), 13);
        const int index = chooser->findData(0);
        chooser->setCurrentIndex(index);
        emit chooser->activated(index);
        EXPECT_EQ(window->referenceQASettingsModel()->controlWedgeType(), 0);
        EXPECT_EQ(models.chart()->patchCount(), 54);
        if (pictures)
            snapshot("printerqa-control-wedge.png");
        // Wedge Layout.
        window->onWorkflowButtonPressed(StepTestChart);
        EXPECT_TRUE(shows(window->controlWedgeView()));
        EXPECT_TRUE(window->controlWedgeView()->form()._btnPrint->isVisible());
        EXPECT_TRUE(window->controlWedgeView()->form()._btnPrint->isEnabled())
            << models.chart()->patchCount() << " core " << models.chart()->numberCorePatches() << " space "
            << models.chart()->colorSpace() << " rebuilt " << window->controlWedgeView()->model()->rebuildGenerator();
        if (pictures)
            snapshot("printerqa-wedge-layout.png");
        // Measurement: the page says the wedge is read.
        window->onWorkflowButtonPressed(StepMeasurement);
        readWedge(printer);
        auto* page = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
        EXPECT_NE(page, nullptr);
        if (page)
            emit page->sgWorkflowStepSetGreen(StepMeasurement, true);
        EXPECT_EQ(models.printerQAInfo()->controlWedgePatches().size(), 54);
        // Reference: the lab's reference on its default paper.
        window->onWorkflowButtonPressed(StepPrinterQAReference);
        ReferenceQASettingsView* reference = window->referenceQAView();
        EXPECT_TRUE(shows(reference));
        QComboBox* list = reference->form()._referenceMeasurementComboBox;
        const int at = list->findText(QStringLiteral("Lab reference - Bright white.mxf"));
        EXPECT_GE(at, 0) << qPrintable(reference->noticeText());
        list->setCurrentIndex(at);
        EXPECT_EQ(reference->referenceFileName(), QStringLiteral("Lab reference - Bright white.mxf"))
            << qPrintable(reference->noticeText());
        if (pictures)
            snapshot("printerqa-reference.png");
        // QA Report.
        window->onWorkflowButtonPressed(StepQAReport);
        DataAnalysisView* report = window->printerQAReportView();
        EXPECT_TRUE(shows(report));
        return report;
    }

    // The same on the printer of `lab` as it loads; null (and a failure) when the lab does not load.
    DataAnalysisView* runToVerdict(lumeroc::test::TestLab& lab, bool pictures)
    {
        QString error;
        const auto loaded = lab.load(&error);
        if (!loaded) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        return runToVerdict(loaded->printer(), pictures);
    }
};

using lumeroc::test::pdfText;

} // namespace

TEST_F(PrinterQAWindowTest, TheLabsOwnPrintPassesAndARaisedCyanDotGainFails)
{
    lumeroc::test::TestLab lab;
    DataAnalysisView* report = runToVerdict(lab, true);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_EQ(report->comparedSet()->rowCount(), 54);
    EXPECT_EQ(report->currentCriteria()->name(), QStringLiteral("IDE Alliance"));
    EXPECT_TRUE(report->overallPass());
    EXPECT_LT(report->averageDeltaEAll(), 1.0);
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), QStringLiteral("PASS"));
    snapshot("printerqa-report-pass.png");
    QTemporaryDir out;
    QString saveError;
    ASSERT_TRUE(report->saveReport(out.filePath("pass.html"), false, saveError)) << qPrintable(saveError);
    ASSERT_TRUE(report->saveReport(out.filePath("pass.pdf"), true, saveError)) << qPrintable(saveError);
    const QString passText = pdfText(out.filePath("pass.pdf"));
    EXPECT_TRUE(passText.contains(QStringLiteral("Passed."))) << qPrintable(passText.left(2000));
    EXPECT_TRUE(passText.contains(QStringLiteral("Lab reference - Bright white.mxf")));

    // The same run on a printer whose cyan spreads more.
    lumeroc::test::TestLab gained;
    gained.set(QStringLiteral("printer.colorants[0].dotGain"), 0.25);
    report = runToVerdict(gained, false);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_FALSE(report->overallPass());
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), QStringLiteral("FAIL"));
    snapshot("printerqa-report-fail.png");
    ASSERT_TRUE(report->saveReport(out.filePath("fail.pdf"), true, saveError)) << qPrintable(saveError);
    const QString failText = pdfText(out.filePath("fail.pdf"));
    EXPECT_TRUE(failText.contains(QStringLiteral("Failed."))) << qPrintable(failText.left(2000));
    EXPECT_TRUE(failText.contains(QStringLiteral("Fail"))) << qPrintable(failText.left(3000));
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        QFile::copy(out.filePath("fail.pdf"), QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath("printerqa-fail.pdf"));
}

// A printer QA workflow saved under one language reopens under another with its wedge kind and
// reference, laid out and matched before its step shows; a document whose reference name climbs out
// of the reference folder reads nothing outside it.
TEST_F(PrinterQAWindowTest, ASavedRunReopensInAnotherLanguageAndReadsNothingOutsideTheReferenceFolder)
{
    lumeroc::test::TestLab lab;
    DataAnalysisView* report = runToVerdict(lab, false);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->overallPass()) << qPrintable(report->messageText());
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("qa.pwxf"));
    MainFrame::workflowModel()->onSaveWorkFlow(saved);
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(displaytest::schemaErrors(saved), QString());

    // Another language: every wedge name reads differently now.
    const QMap<int, QString> english = PrinterQAInfo::controlWedgeTypeNames();
    QMap<int, QString> other;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        other.insert(it.key(), QStringLiteral("Keil ") + it.value());
    PrinterQAInfo::controlWedgeTypeNames() = other;
    window->form().btnPrinterQA->click();
    window->referenceQASettingsModel()->setControlWedgeType(8, false);
    models.printerQAInfo()->reset();
    window->openWorkflowDocument(saved);
    EXPECT_EQ(models.printerQAInfo()->controlWedgeType(), 0);
    EXPECT_EQ(models.printerQAInfo()->referenceFileName(), QStringLiteral("Lab reference - Bright white.mxf"));
    EXPECT_EQ(window->referenceQASettingsModel()->wedgeChartInfo()->patchCount(), 54);
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_TRUE(report->overallPass());
    PrinterQAInfo::controlWedgeTypeNames() = english;

    // The same document naming "../../x.mxf": the file two folders up is never read.
    const QString folder = WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK);
    const QString outside = QDir(folder).absoluteFilePath(QStringLiteral("../../x.mxf"));
    ASSERT_TRUE(QFile::copy(QDir(folder).filePath(QStringLiteral("Lab reference - Bright white.mxf")), outside));
    QFile in(saved);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    const int replaced = text.count(QStringLiteral("\"Lab reference - Bright white.mxf\""));
    ASSERT_GT(replaced, 0);
    text.replace(QStringLiteral("\"Lab reference - Bright white.mxf\""), QStringLiteral("\"../../x.mxf\""));
    const QString climbing = dir.filePath(QStringLiteral("climbing.pwxf"));
    QFile out(climbing);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    window->openWorkflowDocument(climbing);
    // The record keeps the last component; the page looks for it in the reference folder only.
    EXPECT_EQ(models.printerQAInfo()->referenceFileName(), QStringLiteral("x.mxf"));
    EXPECT_EQ(window->referenceQAView()->noticeText(),
              QStringLiteral("Unable to open %1 file").arg(QDir(folder).filePath(QStringLiteral("x.mxf"))));
    EXPECT_TRUE(window->referenceQAView()->referenceFileName().isEmpty());
    EXPECT_EQ(report->comparedSet(), nullptr);
}
