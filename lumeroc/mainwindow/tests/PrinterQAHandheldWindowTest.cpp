// The printer quality check through the window as a new user takes it, on "kvdd app" with the
// spectrel plug-in (the hand-held instrument of a private virtual lab) and the virtual printer
// behind a private CUPS scheduler: Printer > Quality on CMYK; Control Wedge: the 54-patch wedge;
// Wedge Layout: Print; Measurement: the printed sheet in the lab's paper tray read strip by strip
// through the lab's operator command (no sheet laid in the tray by the test); Reference: the lab
// reference; QA Report: PASS with a mean delta E below 1, saved as HTML. The lab's cyan dot gain
// raised, the same run gives FAIL and pdftotext reads the failed criteria in the saved PDF. Pictures
// of the steps when LUMEROC_SCREENSHOT_DIR is set. Every wait is bounded.
#include "ConditionQuestion.h"
#include "ControlWedgeView.h"
#include "CriteriaPassFailWidget.h"
#include "DataAnalysisView.h"
#include "DemoWorkflowButton.h"
#include "MeasuredColorValue.h"
#include "PatchWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReferenceQASettingsView.h"
#include "ResolveMismatchDialog.h"
#include "StandardCriteria.h"
#include "WorkflowModel.h"

#include "HandheldPrintRoom.h"
#include "PdfText.h"
#include "PrintedChart.h"
#include "LandingEntries.h"
#include "StyledSnapshot.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using lumeroc::test::SheetStrip;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 120000;

using lumeroc::test::chooseCommonCondition;
using lumeroc::test::pdfText;


// The room of a printed wedge read by hand (HandheldPrintRoom.h), the printer at 300 dpi.
class PrinterQAHandheldWindow : public lumeroc::test::HandheldPrintWindowTest
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openRoom(300)); }

    void snapshot(const char* name, bool pictures)
    {
        if (pictures)
            lumeroc::test::styledSnapshot(*window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
    }

    // Printer > Quality from the landing page through Print, the hand-held reading of the printed
    // sheet and the lab reference, to the QA Report page.
    DataAnalysisView* runToVerdict(bool pictures)
    {
        DataAnalysisView* none = nullptr;
        // Printer > Quality (CMYK); Control Wedge: the 54-patch wedge of the hand-held instrument.
        lumeroc::test::openPrinterQA(*window, 0);
        if (::testing::Test::HasFatalFailure())
            return none;
        EXPECT_EQ(models.chart()->patchCount(), 54);
        snapshot("printerqa-kvdd-control-wedge.png", pictures);

        // Wedge Layout: Print to the virtual printer.
        window->onWorkflowButtonPressed(StepTestChart);
        ControlWedgeView* layout = window->controlWedgeView();
        EXPECT_TRUE(WindowDriver::waitFor([layout] { return layout->isVisible(); }, 5000));
        // The wedge is laid out for the hand-held once the program has found it (after a restart of
        // the daemon it takes a moment), as a user sees it listed before printing.
        EXPECT_TRUE(WindowDriver::waitFor([&] { return models.chart()->measurementDevice() == 1; }, kWaitMs))
            << "the second-generation hand-held chosen: " << models.chart()->measurementDevice();
        EXPECT_TRUE(layout->form()._btnPrint->isEnabled());
        snapshot("printerqa-kvdd-wedge-layout.png", pictures);
        const virtuallab::PaperTray tray(lab.trayFolder());
        const QStringList before = tray.charts();
        EXPECT_TRUE(driver->click(layout->form()._btnPrint));
        QString printed;
        awaitPrintedSheet(tray, before, &printed, kWaitMs);
        if (printed.isEmpty())
            return none;
        QString error;
        const std::unique_ptr<virtuallab::PrintedChart> sheet = tray.load(printed, &error);
        EXPECT_TRUE(sheet) << error.toStdString();
        if (!sheet)
            return none;
        std::cout << "printed wedge: " << sheet->rows() << " rows, " << sheet->columns() << " columns, "
                  << sheet->patchCount() << " patches" << std::endl;

        // Measurement: the hand-held page; calibrate through its button; every strip read.
        EXPECT_TRUE(driver->click(window->form()._nextButton));
        EXPECT_TRUE(driver->settle());
        EXPECT_EQ(window->currentStep(), StepMeasurement);
        auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
        EXPECT_NE(form, nullptr);
        if (!form)
            return none;
        // The hand-held page of the instrument's generation.
        page = nullptr;
        awaitHandheldPage(form, kWaitMs);
        if (!page)
            return none;
        QSignalSpy green(form, SIGNAL(sgWorkflowStepSetGreen(eWorkflowStep, bool)));
        calibrateHandheld(kWaitMs);
        if (!controller)
            return none;
        TestChartInfo* chart = models.chart();
        const int rows = chart->rowsOnPage(1);
        // Where each strip of the chart lies on the printed sheet: a row, or (the landscape wedge
        // printed across the upright sheet) a column, the operator turning the sheet; in which
        // direction its patches run there. Found from the printed ink, as a user sees the strips.
        auto stripOnSheet = [&](int row) {
            QVector<QVector<double>> strip(chart->numberPatchColumns());
            for (const KvCT::Patch& p : chart->patches()) {
                KvCT::ColorValue* v = nullptr;
                if (p.location().row() == row && p.targetColorValue(9, v) && v && p.location().column() < strip.size())
                    strip[p.location().column()] = v->coordinates();
            }
            while (!strip.isEmpty() && strip.last().isEmpty())
                strip.removeLast();
            auto matches = [&](const std::vector<int>& indexes) {
                if (int(indexes.size()) != strip.size())
                    return false;
                for (int i = 0; i < strip.size(); ++i) {
                    if (indexes[std::size_t(i)] < 0 || strip[i].size() < 4)
                        return false;
                    const std::vector<double> c = sheet->coverage(indexes[std::size_t(i)]);
                    for (int k = 0; k < 4; ++k)
                        if (std::fabs(c[std::size_t(k)] * 100 - strip[i][k]) > 1.0)
                            return false;
                }
                return true;
            };
            for (bool turned : {false, true})
                for (int line = 0; line < (turned ? sheet->columns() : sheet->rows()); ++line) {
                    std::vector<int> indexes;
                    const int length = turned ? sheet->rows() : sheet->columnsInRow(line);
                    for (int i = 0; i < length; ++i) {
                        const int at = turned ? sheet->patchIndex(i, line) : sheet->patchIndex(line, i);
                        if (at >= 0)
                            indexes.push_back(at);
                    }
                    for (bool reversed : {false, true}) {
                        if (matches(indexes))
                            return SheetStrip{line, turned, reversed};
                        std::reverse(indexes.begin(), indexes.end());
                    }
                }
            return SheetStrip{};
        };
        for (int r = 0; r < rows; ++r) {
            const SheetStrip at = stripOnSheet(r);
            EXPECT_GE(at.line, 0) << "strip " << r << " is printed on the sheet";
            if (at.line < 0)
                return none;
            const bool fromRight = r % 2 == 1;
            // Each strip the other way than the one before (a dual scan: there and back).
            const bool read = readStrip(r, at, fromRight, 30000);
            if (!read) {
                snapshot("printerqa-kvdd-refused-strip.png", true);
                return none;
            }
            if (r == 0)
                std::cout << "strip 1 on the sheet: " << (at.turned ? "column " : "row ") << at.line
                          << (at.reversed ? ", reversed" : "") << std::endl;
            if (r == 1)
                snapshot("printerqa-kvdd-measurement.png", pictures);
        }
        EXPECT_TRUE(WindowDriver::waitFor([&] { return green.count() >= 1; }, kWaitMs))
            << page->form()._messageLabel->text().toStdString();
        EXPECT_TRUE(chart->isCompletelyMeasured());
        EXPECT_EQ(models.printerQAInfo()->controlWedgeType(), 0);
        EXPECT_EQ(models.printerQAInfo()->controlWedgePatches().size(), 54);

        // Reference: the lab reference on the lab's default paper.
        window->onWorkflowButtonPressed(StepPrinterQAReference);
        ReferenceQASettingsView* reference = window->referenceQAView();
        QComboBox* list = reference->form()._referenceMeasurementComboBox;
        const int at = list->findText(QStringLiteral("Lab reference - Bright white.mxf"));
        EXPECT_GE(at, 0) << qPrintable(reference->noticeText());
        {
            // The wedge was read under M0, M1 and M2 and the reference holds them too: if the program
            // asks which pair to compare, the user picks one both hold.
            const int asked = conditionsChosen.size();
            if (!conditionAnswerWaiting) {
                conditionAnswerWaiting = true;
                driver->answerNextDialog(QStringLiteral("ResolveMismatchDialog"), [this](QDialog& dialog) {
                    conditionAnswerWaiting = false;
                    chooseCommonCondition(dialog, &conditionsChosen);
                });
            }
            list->setCurrentIndex(at);
            // The first time, the wedge's condition and the reference's differ: the program asks.
            if (pictures) {
                EXPECT_GT(conditionsChosen.size(), asked) << "the measurement-condition question";
            }
            if (conditionsChosen.size() > asked) {
                std::cout << "condition question answered with " << conditionsChosen.mid(asked).join(", ").toStdString()
                          << std::endl;
                // The choice is taken: both sets under the condition chosen, the page warns of no mismatch.
                auto* warning = reference->findChild<QWidget*>(QStringLiteral("illumWarningWidget"));
                EXPECT_NE(warning, nullptr);
                if (warning) {
                    QStringList shown;
                    for (QLabel* label : warning->findChildren<QLabel*>())
                        shown << label->text();
                    EXPECT_FALSE(warning->isVisible()) << shown.join('|').toStdString();
                }
            }
        }
        snapshot("printerqa-kvdd-reference.png", pictures);

        // QA Report.
        window->onWorkflowButtonPressed(StepQAReport);
        DataAnalysisView* report = window->printerQAReportView();
        EXPECT_TRUE(WindowDriver::waitFor([report] { return report->isVisible(); }, 5000));
        return report;
    }

    // The conditions chosen in the mismatch questions so far; whether an answer waits for the next.
    QStringList conditionsChosen;
    bool conditionAnswerWaiting = false;
};

} // namespace

TEST_F(PrinterQAHandheldWindow, APrintedWedgeReadByHandPassesAndFailsOnceTheCyanSpreads)
{
    DataAnalysisView* report = runToVerdict(true);
    ASSERT_NE(report, nullptr) << qPrintable(driver->messages().join('\n'));
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_EQ(report->comparedSet()->rowCount(), 54);
    EXPECT_TRUE(report->overallPass());
    EXPECT_LT(report->averageDeltaEAll(), 1.0);
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), QStringLiteral("PASS"));
    std::cout << "hand-held read, lab printer: mean dE " << report->averageDeltaEAll() << std::endl;
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printerqa-kvdd-report-pass.png"), QStringLiteral(LUMEROC_STYLESHEET));
    QTemporaryDir out;
    QString error;
    ASSERT_TRUE(report->saveReport(out.filePath("pass.html"), false, error)) << qPrintable(error);
    QFile html(out.filePath("pass.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Passed.")));

    // The lab's cyan spreads more: the daemon reads the same kind of sheet on the changed lab.
    ASSERT_NO_FATAL_FAILURE(changeLab(QStringLiteral("printer.colorants[0].dotGain"), 0.25));
    report = runToVerdict(false);
    ASSERT_NE(report, nullptr) << qPrintable(driver->messages().join('\n'));
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_FALSE(report->overallPass());
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), QStringLiteral("FAIL"));
    std::cout << "hand-held read, cyan spread: mean dE " << report->averageDeltaEAll() << std::endl;
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printerqa-kvdd-report-fail.png"), QStringLiteral(LUMEROC_STYLESHEET));
    ASSERT_TRUE(report->saveReport(out.filePath("fail.pdf"), true, error)) << qPrintable(error);
    const QString text = pdfText(out.filePath("fail.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Failed."))) << qPrintable(text.left(2000));
    // The failed criterion's row reads "Fail" in the PDF: the largest difference, over its
    // tolerance once the cyan spreads.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("Maximum \u2206E, all patches"));
    });
    ASSERT_NE(row, lines.end()) << qPrintable(text.left(3000));
    EXPECT_TRUE(row->contains(QStringLiteral("Fail"))) << qPrintable(*row);
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        QFile::copy(out.filePath("fail.pdf"), QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath("printerqa-kvdd-fail.pdf"));
}
