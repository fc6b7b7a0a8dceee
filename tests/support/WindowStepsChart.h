// Steps of a printer run that several window tests take the same way: Printer > Profiling opened
// with a number of patches, the Test Chart laid out upright on a paper, saved, printed into the
// virtual lab's paper tray (the printed sheets loaded as the lab has them), the Measurement step's
// page of the connected instrument (the chart reader awaited idle), the hand-held instrument
// calibrated and its strips read through the lab's operator command (LabCommand.h), and the chart's
// readings taken to compare. Header only; on the window-test support (WindowDriver).
#pragma once

#include "DemoWorkflowButton.h"
#include "DualScan.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "Patch.h"
#include "PatchSetView.h"
#include "SpectrelGen2DeviceController.h"
#include "TabroDeviceController.h"
#include "TabroMeasurementView.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "WindowDriver.h"
#include "WorkflowModel.h"

#include "LabCommand.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "SliderEntry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace lumeroc::test {

// A printer workflow or tool of the landing page (its button, `workflow`) started on `colorSpace`,
// which offers it. A main window opened in the test's own process is the display edition's, whose landing
// page keeps the printer workflows hidden: the button is pressed as the suite edition's list would
// press it (no user click, which the driver refuses on a hidden button).
inline void startPrinterWorkflow(WindowDriver& window, QWidget* workflow, TestChartColorSpace colorSpace)
{
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), colorSpace);
    ASSERT_TRUE(workflow->isEnabled()) << workflow->objectName().toStdString() << " is offered";
    QTest::mouseClick(workflow, Qt::LeftButton);
    ASSERT_TRUE(window.settle());
}

// Printer > Quality from the landing page: a CMYK printer chosen in the selector (printer QA is
// offered then), the entry pressed (see startPrinterWorkflow).
inline void startPrinterQA(WindowDriver& window)
{
    const Ui::MainFrameForm& f = window.window().form();
    f.cbColorSpace->setCurrentIndex(ChartColorSpaceCMYK);
    emit f.cbColorSpace->activated(ChartColorSpaceCMYK);
    ASSERT_NO_FATAL_FAILURE(startPrinterWorkflow(window, f.btnPrinterQA, ChartColorSpaceCMYK));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterQA);
}

// Printer > Profiling on `colorSpace` from the landing page (see startPrinterWorkflow).
inline void startPrinterProfiling(WindowDriver& window, TestChartColorSpace colorSpace = ChartColorSpaceCMYK)
{
    ASSERT_NO_FATAL_FAILURE(startPrinterWorkflow(window, window.window().form().btnPrinterProfiling, colorSpace));
}

// Printer > Profiling on CMYK as above, `patches` typed into the Patch Set step's count.
inline void openPrinterProfiling(WindowDriver& window, int patches)
{
    ASSERT_NO_FATAL_FAILURE(startPrinterProfiling(window));
    auto* patchPage = qobject_cast<PatchSetView*>(window.window().pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    ASSERT_NO_FATAL_FAILURE(enter(patchPage->form()._numberPatchesTss, patches));
}

// A button of the step bar pressed where it is. The driver refuses these buttons in a main window
// opened in the test's own process: other widgets of the step bar (the scanner workflow's
// "widget", the hint "_messageLabel") lie over their middle there.
inline void pressStep(QWidget* step)
{
    QTest::mouseClick(step, Qt::LeftButton);
}

// The paper format whose name contains `paper` taken on the Test Chart page, as the list sends it
// when a user picks it.
inline void choosePaper(const Ui::TestChartForm& page, const QString& paper)
{
    QComboBox* formats = page.paperFormatComboBox;
    const int index = formats->findText(paper, Qt::MatchContains);
    ASSERT_GE(index, 0) << paper.toStdString();
    formats->setCurrentIndex(index);
    emit formats->activated(formats->itemText(index));
}

// Upright on the Test Chart page, as the queue's paper is fed: the sheet's rows are the chart's
// strips.
inline void turnUpright(WindowDriver& window, const Ui::TestChartForm& page, const TestChartInfo& chart)
{
    ASSERT_TRUE(page._portraitButton->isVisible());
    ASSERT_TRUE(window.click(page._portraitButton));
    ASSERT_EQ(0, chart.paperOrientation());
}

// The window's Save; the file the save dialog was answered with is there afterwards.
inline void saveChart(WindowDriver& window, const QString& saved)
{
    ASSERT_TRUE(window.click(window.window().form()._saveButton));
    ASSERT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
}

// Next from the Patch Set step to the Test Chart page (to `page`), laid out for the connected
// instrument of layout type `device` once the page has heard it, on the paper whose name contains
// `paper` (none: the page's own) upright, and saved through the window's Save as `saved` (each wait
// at most waitMs).
inline void layOutAndSave(WindowDriver& window, TestChartInfo& chart, int device, const QString& paper,
                          const QString& saved, TestChartView** page, int waitMs)
{
    const Ui::MainFrameForm& f = window.window().form();
    ASSERT_TRUE(window.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window.window().currentStep());
    *page = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(*page, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return chart.measurementDevice() == device; }, waitMs))
        << "instrument " << chart.measurementDevice();
    if (!paper.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(choosePaper((*page)->form(), paper));
    }
    ASSERT_NO_FATAL_FAILURE(turnUpright(window, (*page)->form(), chart));
    window.answerNextFileDialog(saved, QStringLiteral("Test chart files (*.txf)"));
    ASSERT_NO_FATAL_FAILURE(saveChart(window, saved));
}

// A chart page's Print (the print dialog answered as the test set it up): the name of the chart
// the print put into the lab's tray, once the scheduler is idle again (each wait at most waitMs).
inline void printToTray(WindowDriver& window, QPushButton* print, const PrivateCups& cups, const QString& trayFolder,
                        QString* printed, int waitMs)
{
    const virtuallab::PaperTray tray(trayFolder);
    const QStringList before = tray.charts();
    ASSERT_TRUE(print->isEnabled());
    ASSERT_TRUE(window.click(print));
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    *printed = name;
            return !printed->isEmpty();
        },
        waitMs))
        << cups.errorLog().right(3000).toStdString();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return cups.idle(); }, waitMs));
}

// The `pages` sheets of the printed chart as the lab's tray holds them, in order.
inline void loadSheets(const QString& trayFolder, const QString& printed, int pages,
                       std::vector<std::unique_ptr<virtuallab::PrintedChart>>* sheets)
{
    QString error;
    for (int sheet = 0; sheet < pages; ++sheet) {
        sheets->push_back(virtuallab::PrintedChart::load(QDir(trayFolder).filePath(printed), &error, sheet));
        ASSERT_TRUE(sheets->back()) << error.toStdString();
    }
}

// On the Measurement step: its page once it is the connected instrument's (a `Page`), at most
// waitMs.
template <class Page> void shownMeasurementPage(WindowDriver& window, Page** page, int waitMs)
{
    ASSERT_EQ(StepMeasurement, window.window().currentStep());
    auto* form = qobject_cast<MeasurementWidgetForm*>(window.window().pageForStep(StepMeasurement));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return qobject_cast<Page*>(form->shownPage()) != nullptr; }, waitMs))
        << (form->shownPage() ? form->shownPage()->metaObject()->className() : "no page");
    *page = qobject_cast<Page*>(form->shownPage());
}

// `step` clicked (the window's Next), then the Measurement step's page as above.
template <class Page> void openMeasurementPage(WindowDriver& window, QWidget* step, Page** page, int waitMs)
{
    ASSERT_TRUE(window.click(step));
    ASSERT_NO_FATAL_FAILURE(shownMeasurementPage(window, page, waitMs));
}

// The hand-held instrument's shared controller once it is connected (ready or measuring).
inline void handheldController(TorvaneDevice::SpectrelGen2DeviceController** controller, int waitMs)
{
    *controller = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(
            TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    ASSERT_NE(*controller, nullptr);
    auto* connected = *controller;
    ASSERT_TRUE(WindowDriver::waitFor([&] { return connected->state() == 2 || connected->state() == 4; }, waitMs))
        << "state " << connected->state();
}

// The chart reader's shared controller once the reader is idle and its page's Measure enabled.
inline void idleReader(const Ui::MeasurementForm& ui, TorvaneDevice::TabroDeviceController** reader, int waitMs)
{
    *reader = TabroMeasurementView::sharedController();
    ASSERT_NE(*reader, nullptr);
    auto* idle = *reader;
    ASSERT_TRUE(WindowDriver::waitFor([&] { return idle->state() == 1 && ui.measureButton->isEnabled(); }, waitMs))
        << "state " << idle->state() << ": " << ui._messageLabel->text().toStdString();
}

// The hand-held page's Calibrate once it is enabled; until the instrument is calibrated and ready.
inline void calibrateHandheld(WindowDriver& window, QPushButton* calibrate,
                              TorvaneDevice::SpectrelGen2DeviceController& controller, int waitMs)
{
    ASSERT_TRUE(WindowDriver::waitFor([&] { return calibrate->isEnabled(); }, waitMs));
    ASSERT_TRUE(window.click(calibrate));
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] { return controller.calibrationStatus() == 1 && controller.state() == 4; }, waitMs))
        << "state " << controller.state();
}

// The patches of a strip of a printed sheet (from 0), and how many of them have a reading.
inline int patchesInRow(TestChartInfo& chart, int sheet, int row)
{
    int count = 0;
    for (const KvCT::Patch& p : chart.patches())
        count += p.location().page() == sheet + 1 && p.location().row() == row;
    return count;
}
inline int measuredInRow(TestChartInfo& chart, int sheet, int row)
{
    int count = 0;
    for (const KvCT::Patch& p : chart.patches())
        count += p.location().page() == sheet + 1 && p.location().row() == row && p.measurementCount() > 0;
    return count;
}

// A strip read in dual scan as the operator does it: the button pressed at its start, once more
// at its start on the way back when the instrument waits for the second pass, until every patch
// of the strip has its reading (each wait at most waitMs). `said` is what the page says, for the
// failures.
inline void readStrip(HandheldHands& hands, TestChartInfo& chart,
                      TorvaneDevice::SpectrelGen2DeviceController& controller, int sheet, int row, bool fromRight,
                      const std::function<QString()>& said, int waitMs)
{
    ASSERT_TRUE(waitForPass(controller, ScanPass::Forward, waitMs))
        << "sheet " << sheet << " row " << row << ": " << said().toStdString();
    ASSERT_NO_FATAL_FAILURE(hands.press(sheet, row, fromRight));
    ASSERT_TRUE(waitForPass(controller, ScanPass::Backward, waitMs))
        << "sheet " << sheet << " row " << row << ": " << said().toStdString();
    ASSERT_NO_FATAL_FAILURE(hands.press(sheet, row, !fromRight));
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            const int inRow = patchesInRow(chart, sheet, row);
            return inRow > 0 && measuredInRow(chart, sheet, row) == inRow;
        },
        waitMs))
        << "sheet " << sheet << " row " << row << ": " << said().toStdString();
}

// Every reading of every patch, band by band, in the chart's order: each condition's spectrum
// followed by the condition's number (0 to 2), nothing for a patch without readings.
inline QVector<QVector<double>> spectralReadings(TestChartInfo& chart)
{
    QVector<QVector<double>> all;
    for (const KvCT::Patch& patch : chart.patches()) {
        QVector<double> values;
        for (int condition = 0; condition < 3; ++condition) {
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* spectrum = nullptr;
            if (patch.measuredColor(condition, measured) && measured->colorValue(KV_CS_SPECTRAL, spectrum) && spectrum)
                values << spectrum->coordinates() << double(condition);
        }
        all << values;
    }
    return all;
}

} // namespace lumeroc::test
