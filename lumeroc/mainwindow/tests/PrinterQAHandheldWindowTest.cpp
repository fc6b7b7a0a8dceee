// The printer quality check through the window as a new user takes it, on "kvdd app" with the
// spectrel plug-in (the hand-held instrument of a private virtual lab) and the virtual printer
// behind a private CUPS scheduler: Printer > Quality on CMYK; Control Wedge: the 54-patch wedge;
// Wedge Layout: Print; Measurement: the printed sheet in the lab's paper tray read strip by strip
// through the operator's hands file (no sheet laid in the tray by the test); Reference: the lab
// reference; QA Report: PASS with a mean delta E below 1, saved as HTML. The lab's cyan dot gain
// raised, the same run gives FAIL and pdftotext reads the failed criteria in the saved PDF. Pictures
// of the steps when LUMEROC_SCREENSHOT_DIR is set. Every wait is bounded.
#include "ControlWedgeView.h"
#include "CriteriaPassFailWidget.h"
#include "CxfWrapper.h"
#include "DataAnalysisView.h"
#include "DemoWorkflowButton.h"
#include "DeviceController.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PatchWedgeView.h"
#include "PrintDialogs.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReferenceQASettingsView.h"
#include "ResolveMismatchDialog.h"
#include "SpectrelDeviceController.h"
#include "SpectrelGen2DeviceController.h"
#include "SpectrelBaseMeasurementView.h"
#include "StandardCriteria.h"
#include "StringsFactory.h"
#include "TestChartForm.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include "DaemonProcess.h"
#include "InstrumentControl.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using lumeroc::test::ScopedOverride;

namespace {

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* const kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 120000;

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the measurement-condition mismatch question as a user does: the same condition on both
// sides (the first one both offer), then OK. Looks every 50 ms; keeps what it chose.
class MismatchAnswerer : public QObject
{
public:
    MismatchAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &MismatchAnswerer::look);
        m_timer.start(50);
    }
    QStringList chosen;

private:
    void look()
    {
        auto* dialog = qobject_cast<ResolveMismatchDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QList<QComboBox*> boxes;
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            if (box->isVisibleTo(dialog) && box->count() > 0)
                boxes << box;
        QStringList common;
        for (QComboBox* box : boxes) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            if (box == boxes.first()) {
                common = items;
            } else {
                QStringList both;
                for (const QString& item : common)
                    if (items.contains(item))
                        both << item;
                common = both;
            }
        }
        common.sort();
        if (!common.isEmpty()) {
            for (QComboBox* box : boxes)
                box->setCurrentIndex(box->findText(common.first()));
            chosen << common.first();
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (buttons && buttons->button(QDialogButtonBox::Ok))
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            dialog->accept();
    }

    QTimer m_timer;
};

class PrinterQAHandheldWindow : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(cups.start(&error)) << error.toStdString();
        // Only the hand-held instrument is attached (no scanning table), so that the wedge is laid out
        // for it and its page shows.
        const QJsonArray all = lab.json().value(QStringLiteral("instruments")).toArray();
        lab.json()[QStringLiteral("instruments")] = QJsonArray{all.at(0)};
        labPath = lab.write();
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        const auto model = lab.load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        handsFile = model->instrument(QStringLiteral("SP2-1001"))->controlFile;
        std::string why;
        ASSERT_TRUE(printer.start(cups, kQueue, 300, &why)) << why;
        daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
        ASSERT_TRUE(daemon.waitForDevices({kHandheld}));

        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        window = lumeroc::test::showMainWindow(models, 1500, 1000);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        TorvaneDevice::DeviceController::destroySharedControllers();
        daemon.stop();
        printer.stop();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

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
        // The user chooses a CMYK printer in the selector: printer QA is offered.
        window->form().cbColorSpace->setCurrentIndex(ChartColorSpaceCMYK);
        emit window->form().cbColorSpace->activated(ChartColorSpaceCMYK);
        QTest::mouseClick(window->form().btnPrinterQA, Qt::LeftButton);
        EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterQA);
        // Control Wedge: the 54-patch wedge of the hand-held instrument.
        QComboBox* chooser = window->patchWedgeView()->wedgeChooser();
        const int index = chooser->findData(0);
        EXPECT_GE(index, 0);
        chooser->setCurrentIndex(index);
        emit chooser->activated(index);
        EXPECT_EQ(models.chart()->patchCount(), 54);
        snapshot("printerqa-kvdd-control-wedge.png", pictures);

        // Wedge Layout: Print to the virtual printer.
        window->onWorkflowButtonPressed(StepTestChart);
        ControlWedgeView* layout = window->controlWedgeView();
        EXPECT_TRUE(QTest::qWaitFor([layout] { return layout->isVisible(); }, 5000));
        // The wedge is laid out for the hand-held once the program has found it (after a restart of
        // the daemon it takes a moment), as a user sees it listed before printing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return models.chart()->measurementDevice() == 1; }, kWaitMs))
            << "the second-generation hand-held chosen: " << models.chart()->measurementDevice();
        EXPECT_TRUE(layout->form()._btnPrint->isEnabled());
        snapshot("printerqa-kvdd-wedge-layout.png", pictures);
        const virtuallab::PaperTray tray(lab.trayFolder());
        const QStringList before = tray.charts();
        QTest::mouseClick(layout->form()._btnPrint, Qt::LeftButton);
        QString printed;
        const bool landed = QTest::qWaitFor(
            [&] {
                for (const QString& name : tray.charts())
                    if (!before.contains(name))
                        printed = name;
                return !printed.isEmpty();
            },
            kWaitMs);
        EXPECT_TRUE(landed) << cups.errorLog().right(3000).toStdString();
        if (!landed)
            return none;
        EXPECT_TRUE(QTest::qWaitFor([&] { return cups.idle(); }, kWaitMs));
        QString error;
        const std::unique_ptr<virtuallab::PrintedChart> sheet = tray.load(printed, &error);
        EXPECT_TRUE(sheet) << error.toStdString();
        if (!sheet)
            return none;
        std::cout << "printed wedge: " << sheet->rows() << " rows, " << sheet->columns() << " columns, "
                  << sheet->patchCount() << " patches" << std::endl;

        // Measurement: the hand-held page; calibrate through its button; every strip read.
        QTest::mouseClick(window->form()._nextButton, Qt::LeftButton);
        EXPECT_EQ(window->currentStep(), StepMeasurement);
        auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
        EXPECT_NE(form, nullptr);
        if (!form)
            return none;
        // The hand-held page of the instrument's generation.
        SpectrelBaseMeasurementView* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (page = qobject_cast<SpectrelBaseMeasurementView*>(form->shownPage())); },
                                    kWaitMs))
            << (form->shownPage() ? form->shownPage()->metaObject()->className() : "no page");
        if (!page)
            return none;
        QSignalSpy green(form, SIGNAL(sgWorkflowStepSetGreen(eWorkflowStep, bool)));
        auto* controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
            TorvaneDevice::DeviceController::sharedControllerForDevice(
                TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
        EXPECT_NE(controller, nullptr);
        if (!controller)
            return none;
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->state() == 2 || controller->state() == 4; }, kWaitMs))
            << "state " << controller->state();
        if (controller->calibrationStatus() != 1) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return page->form().calibrateButton->isEnabled(); }, kWaitMs));
            QTest::mouseClick(const_cast<QPushButton*>(page->form().calibrateButton), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return controller->calibrationStatus() == 1 && controller->state() == 4; },
                                        kWaitMs))
                << "state " << controller->state();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs))
            << page->scene()->selectedRow();
        TestChartInfo* chart = models.chart();
        const int rows = chart->rowsOnPage(1);
        auto measuredInRow = [&](int row) {
            int count = 0, inRow = 0;
            for (const KvCT::Patch& p : chart->patches())
                if (p.location().row() == row) {
                    ++inRow;
                    count += p.measurementCount() > 0;
                }
            return inRow > 0 && count == inRow;
        };
        // Where each strip of the chart lies on the printed sheet: a row, or (the landscape wedge
        // printed across the upright sheet) a column, the operator turning the sheet; in which
        // direction its patches run there. Found from the printed ink, as a user sees the strips.
        struct Place {
            int line = -1;
            bool turned = false, reversed = false;
        };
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
                            return Place{line, turned, reversed};
                        std::reverse(indexes.begin(), indexes.end());
                    }
                }
            return Place{};
        };
        auto* gen2 = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(controller);
        const bool dual = gen2 && chart->measurementMode() == 2;
        auto press = [&](const Place& at, bool fromRight) {
            hands.row = at.line;
            hands.column = 0;
            hands.page = 0;
            hands.turned = at.turned;
            hands.fromRight = fromRight != at.reversed;
            ++hands.buttonPresses;
            QString why;
            EXPECT_TRUE(hands.write(handsFile, &why)) << why.toStdString();
        };
        for (int r = 0; r < rows; ++r) {
            const Place at = stripOnSheet(r);
            EXPECT_GE(at.line, 0) << "strip " << r << " is printed on the sheet";
            if (at.line < 0)
                return none;
            const bool fromRight = r % 2 == 1;
            press(at, fromRight);
            if (dual) {
                // Dual scan: there and back along the strip.
                EXPECT_TRUE(QTest::qWaitFor([&] { return gen2->scanningDirection() == 2; }, 30000))
                    << "row " << r << ": " << page->form()._messageLabel->text().toStdString();
                press(at, !fromRight);
            }
            const bool read = QTest::qWaitFor([&] { return measuredInRow(r); }, 30000);
            EXPECT_TRUE(read) << "row " << r << ": " << page->form()._messageLabel->text().toStdString();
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return green.count() >= 1; }, kWaitMs))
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
            MismatchAnswerer answerer;
            list->setCurrentIndex(at);
            if (!answerer.chosen.isEmpty())
                std::cout << "condition question answered with " << answerer.chosen.join(", ").toStdString() << std::endl;
        }
        snapshot("printerqa-kvdd-reference.png", pictures);

        // QA Report.
        window->onWorkflowButtonPressed(StepQAReport);
        DataAnalysisView* report = window->printerQAReportView();
        EXPECT_TRUE(QTest::qWaitFor([report] { return report->isVisible(); }, 5000));
        return report;
    }

    lumeroc::test::PrivateCups cups;
    lumeroc::test::TestLab lab;
    QString labPath, handsFile;
    lumeroc::test::VirtualPrinterQueue printer;
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    virtuallab::InstrumentControl hands;   // its button count runs on through the test
    QStringList boxes;
    ScopedOverride<MessagePresenter> messages{&setMessagePresenter,
                                              [this](int kind, QWidget*, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                  boxes << title + ": " + text;
                                                  return int(kind == kMessageQuestion ? QMessageBox::No : QMessageBox::Ok);
                                              }};
    ScopedOverride<PrintDialogPresenter> printDialog{&setPrintDialogPresenter,
                                                     lumeroc::test::printDialogChoosing(kQueue)};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

} // namespace

TEST_F(PrinterQAHandheldWindow, APrintedWedgeReadByHandPassesAndFailsOnceTheCyanSpreads)
{
    DataAnalysisView* report = runToVerdict(true);
    ASSERT_NE(report, nullptr) << qPrintable(boxes.join('\n'));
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
    daemon.stop();
    lab.set(QStringLiteral("printer.colorants[0].dotGain"), 0.25);
    lab.write();
    std::string why;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
    ASSERT_TRUE(daemon.waitForDevices({kHandheld}));
    report = runToVerdict(false);
    ASSERT_NE(report, nullptr) << qPrintable(boxes.join('\n'));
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
