// A hand-held chart printed and read back through the window: Printer > Profiling on CMYK, 410
// patches, the Test Chart laid out for the connected hand-held spectrophotometer ("kvdd app" with
// the spectrel plug-in on a private virtual lab) on A5 upright, which takes two sheets and ends in
// a short last column (the rows after its end hold one patch fewer). Printed with Print to the
// virtual printer behind a private CUPS scheduler; the sheets land in the lab's paper tray as the
// printer's RIP rendered them, and the instrument reads those sheets, every strip in dual scan
// through the operator's hands file. Each reading is judged against the lab's printer model of
// what is printed at the patch's place on its sheet (CIEDE2000 0.5), and what is printed there is
// the patch's own colour. Pictures of the Test Chart page and the measured page when
// LUMEROC_SCREENSHOT_DIR is set.
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceController.h"
#include "DravikStyleSliderWidget.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PatchSetView.h"
#include "PrintDialogs.h"
#include "SliderEntry.h"
#include "SpectralColorValue.h"
#include "SpectrelGen2DeviceController.h"
#include "SpectrelGen2MeasurementView.h"
#include "StringsFactory.h"
#include "TestChartForm.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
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
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using lumeroc::test::ScopedOverride;
using namespace TorvaneDevice;

namespace {

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* const kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 60000;

using lumeroc::test::enter;

void snapshot(QWidget& window, const char* name)
{
    lumeroc::test::styledSnapshot(window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
}

} // namespace

TEST(HandheldPrintRun, EveryStripOfAPrintedChartWithAShortLastColumnIsReadOntoItsOwnPatches)
{
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::TestLab lab;
    // Only the free hand-held instrument (with its UV LED: dual scan reads M0, M1 and M2), so that
    // the chart is laid out for it and its page shows.
    lab.set(QStringLiteral("instruments[0].features.uvLed"), true);
    const QJsonArray all = lab.json().value(QStringLiteral("instruments")).toArray();
    lab.json()[QStringLiteral("instruments")] = QJsonArray{all.at(0)};
    const QString labPath = lab.write();
    const auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();
    const QString handsFile = labModel->instrument(QStringLiteral("SP2-1001"))->controlFile;
    qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
    std::string why;
    lumeroc::test::VirtualPrinterQueue printer;
    ASSERT_TRUE(printer.start(cups, kQueue, 150, &why)) << why;

    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
    ASSERT_TRUE(daemon.waitForDevices({kHandheld}));

    QStringList boxes;
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                              [&](int, QWidget*, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                  boxes << title + ": " + text;
                                                  return int(QMessageBox::Yes);
                                              });
    QTemporaryDir home;
    const QString savedChart = QDir(home.path()).filePath(QStringLiteral("Short column.txf"));
    ScopedOverride<TestChartView::SaveFileDialog> saveDialog(
        &TestChartView::setSaveFileDialog, [&](QWidget*, const QString&, const QString&, const QString&, QString* filter) {
            *filter = QStringLiteral("Test chart files (*.txf)");
            return savedChart;
        });
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     lumeroc::test::printDialogChoosing(kQueue));

    WorkflowSettings::instance()->setUseEasyMode(false);
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
    WorkflowSettings::instance()->setPaperNodeExpanded(true);
    StringsFactory::instance()->initialize();
    ModelFactory models;
    auto window = lumeroc::test::showMainWindow(models, 1500, 1000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    enter(patchPage->form()._numberPatchesTss, 410);
    ASSERT_EQ(410, models.chart()->numberCorePatches());

    // Test Chart: the connected hand-held instrument's layout, A5 upright, saved and printed.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f._scrollArea->widget());
    ASSERT_NE(chartPage, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.chart()->measurementDevice() == 1; }, kWaitMs))
        << "instrument " << models.chart()->measurementDevice();
    const TestChartForm& t = chartPage->form();
    const int a5 = t.paperFormatComboBox->findText(QStringLiteral("A5"), Qt::MatchContains);
    ASSERT_GE(a5, 0);
    t.paperFormatComboBox->setCurrentIndex(a5);
    emit t.paperFormatComboBox->activated(t.paperFormatComboBox->itemText(a5));
    ASSERT_TRUE(t._portraitButton->isVisible());
    QTest::mouseClick(t._portraitButton, Qt::LeftButton);
    ASSERT_EQ(0, models.chart()->paperOrientation());
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(savedChart));
    TestChartInfo* chart = models.chart();
    const int pages = chart->numberPatchPages();
    ASSERT_EQ(pages, 2) << "the chart takes two sheets";
    snapshot(*window, "handheld-print-testchart.png");

    const virtuallab::PaperTray tray(lab.trayFolder());
    const QStringList before = tray.charts();
    ASSERT_TRUE(t._btnPrint->isEnabled());
    QTest::mouseClick(t._btnPrint, Qt::LeftButton);
    QString printed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    printed = name;
            return !printed.isEmpty();
        },
        kWaitMs))
        << cups.errorLog().right(3000).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cups.idle(); }, kWaitMs));
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> sheets;
    for (int sheet = 0; sheet < pages; ++sheet) {
        sheets.push_back(virtuallab::PrintedChart::load(QDir(lab.trayFolder()).filePath(printed), &error, sheet));
        ASSERT_TRUE(sheets.back() && sheets.back()->raster()) << error.toStdString();
    }

    // Measurement: the hand-held page; dual scan; calibrated through the page's button.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepMeasurement, window->currentStep());
    auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<SpectrelGen2MeasurementView*>(form->shownPage()); }, kWaitMs));
    auto* page = qobject_cast<SpectrelGen2MeasurementView*>(form->shownPage());
    auto* controller = dynamic_cast<SpectrelGen2DeviceController*>(
        DeviceController::sharedControllerForDevice(SpectrelDeviceController::DeviceConstants_spectrel()));
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 2 || controller->state() == 4; }, kWaitMs))
        << "state " << controller->state();
    QTest::mouseClick(const_cast<QRadioButton*>(page->form().dualScan), Qt::LeftButton);
    ASSERT_EQ(chart->measurementMode(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form().calibrateButton->isEnabled(); }, kWaitMs));
    QTest::mouseClick(const_cast<QPushButton*>(page->form().calibrateButton), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->calibrationStatus() == 1 && controller->state() == 4; }, kWaitMs))
        << "state " << controller->state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs));

    // The page places the patches: a short last column (the last patch is not in the last row),
    // and the lab finds the page's rows and each row's patches on the printed sheets.
    const KvCT::PatchLocation& last = chart->patches().last().location();
    ASSERT_EQ(last.column(), chart->numberPatchColumns() - 1);
    ASSERT_FALSE(last.page() == pages && last.row() == chart->rowsOnPage(pages) - 1) << "a short last column";
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_EQ(sheets[std::size_t(sheet)]->rows(), chart->rowsOnPage(sheet + 1)) << "sheet " << sheet + 1;
        for (int row = 0; row < sheets[std::size_t(sheet)]->rows(); ++row) {
            int inRow = 0;
            for (const KvCT::Patch& p : chart->patches())
                inRow += p.location().page() == sheet + 1 && p.location().row() == row;
            EXPECT_EQ(inRow, sheets[std::size_t(sheet)]->columnsInRow(row)) << "sheet " << sheet + 1 << " row " << row;
        }
    }

    virtuallab::InstrumentControl hands;
    auto press = [&](int sheet, int row, bool fromRight) {
        hands.page = sheet;
        hands.row = row;
        hands.column = 0;
        hands.fromRight = fromRight;
        ++hands.buttonPresses;
        QString failed;
        ASSERT_TRUE(hands.write(handsFile, &failed)) << failed.toStdString();
    };
    auto measuredInRow = [&](int sheet, int row) {
        int count = 0, inRow = 0;
        for (const KvCT::Patch& p : chart->patches()) {
            const bool here = p.location().page() == sheet + 1 && p.location().row() == row;
            inRow += here;
            count += here && p.measurementCount() > 0;
        }
        return inRow > 0 && count == inRow;
    };
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentPage() == sheet + 1; }, kWaitMs));
        for (int row = 0; row < chart->rowsOnPage(sheet + 1); ++row) {
            SCOPED_TRACE("sheet " + std::to_string(sheet + 1) + " row " + std::to_string(row));
            press(sheet, row, false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller->scanningDirection() == 2; }, kWaitMs))
                << page->form()._messageLabel->text().toStdString();
            press(sheet, row, true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(sheet, row); }, kWaitMs))
                << page->form()._messageLabel->text().toStdString();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->isCompletelyMeasured(); }, kWaitMs))
        << page->form()._messageLabel->text().toStdString();
    snapshot(*window, "handheld-print-measured.png");

    // Each patch's readings against the printer model of what is printed at its place (row and
    // column of its sheet's grid, from the sheet's first patch and pitch), and that print is the
    // patch's own colour.
    const virtuallab::Paper* paper = labModel->printer().paper(QString());
    ASSERT_NE(paper, nullptr);
    double worst = 0;
    int judged = 0, misplaced = 0;
    for (const KvCT::Patch& patch : chart->patches()) {
        const KvCT::PatchLocation& at = patch.location();
        const virtuallab::PrintedChart& sheet = *sheets.at(std::size_t(at.page() - 1));
        const QPointF place = sheet.patchCentre(0) + QPointF(at.column() * sheet.pitchX(), at.row() * sheet.pitchY());
        const std::vector<std::uint8_t> printedValues = sheet.raster()->valuesAt(place);
        std::vector<double> coverage;
        for (std::uint8_t v : printedValues)
            coverage.push_back(v / 255.0);
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target) && target);
        bool same = printedValues.size() >= 4;
        for (int i = 0; same && i < 4; ++i)
            same = std::abs(std::lround(target->coordinates()[i] * 2.55) - printedValues[std::size_t(i)]) <= 1;
        misplaced += !same;
        for (const auto& [condition, which] :
             {std::pair{0, virtuallab::MeasurementCondition::M0}, std::pair{1, virtuallab::MeasurementCondition::M1},
              std::pair{2, virtuallab::MeasurementCondition::M2}}) {
            const auto s = labModel->printer().reflectance(coverage, *paper, which).values();
            KvCT::LabColorValue want, got;
            ASSERT_TRUE(KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1).convertTo(want, 1, 0));
            KvCT::MeasuredColorValue* measured = nullptr;
            ASSERT_TRUE(patch.measuredColor(condition, measured) && measured) << condition;
            ASSERT_TRUE(measured->labValue(got));
            const double dE = want.deltaE(4, got);
            worst = std::max(worst, dE);
            EXPECT_LT(dE, 0.5) << "page " << at.page() << " row " << at.row() << " column " << at.column()
                               << " condition " << condition;
        }
        ++judged;
    }
    EXPECT_EQ(judged, chart->patchCount());
    EXPECT_EQ(0, misplaced) << "patches printed elsewhere than the chart record places them";
    std::cout << "hand-held, printed: " << judged << " patches on " << pages
              << " sheets, worst CIEDE2000 against the printer model of the printed patch " << worst << std::endl;
    EXPECT_TRUE(boxes.filter(QStringLiteral("Error")).isEmpty()) << boxes.join('\n').toStdString();
    window.reset();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
