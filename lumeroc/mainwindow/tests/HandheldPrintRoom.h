// The room of the window tests that print a chart and read the sheet by hand, in the process on the
// test's models: the virtual printer behind a private CUPS scheduler as the print queue (the print
// dialog answered with it), "kvdd app" with the spectrel plug-in and, of a private virtual lab, only
// the hand-held attached (so that what is printed is laid out for it and its page shows), the main
// window shown once the daemon answers and driven by a WindowDriver, which answers its boxes. And the
// steps of such a run: the printed sheet awaited in the lab's tray, the hand-held page made ready on
// the Measurement step, a strip read by the operator's hands (the lab's command). For programs
// registered with PLUGINS spectrel PRINTER that link lumeroc_test_window_driver.
#pragma once

#include "DeviceController.h"
#include "MainFrame.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PrintDialogs.h"
#include "SpectrelBaseMeasurementView.h"
#include "SpectrelDeviceController.h"
#include "SpectrelGen2DeviceController.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkflowSettings.h"

#include "DaemonProcess.h"
#include "DualScan.h"
#include "LabCommand.h"
#include "PaperTray.h"
#include "PrintedSheet.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "ShownMainWindow.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"
#include "WindowDriver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace lumeroc::test {

inline const char* const kHandheldQueue = "Lumeroc-Virtual-Printer";
inline const char* const kHandheldDevice = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

// Whether the chart's row `row` holds patches and every one of them is measured.
inline bool rowMeasured(TestChartInfo* chart, int row)
{
    int inRow = 0, measured = 0;
    for (const KvCT::Patch& p : chart->patches())
        if (p.location().row() == row) {
            ++inRow;
            measured += p.measurementCount() > 0;
        }
    return inRow > 0 && measured == inRow;
}

// Where a strip of the chart lies on the printed sheet: its row, or its column when the operator
// turned the sheet; `reversed` when its patches run the other way there.
struct SheetStrip
{
    int line = -1;
    bool turned = false, reversed = false;
};

class HandheldPrintWindowTest : public TempHomeTest
{
protected:
    // The room with the printer printing at `dpi`; called from SetUp (ASSERT_NO_FATAL_FAILURE).
    void openRoom(int dpi)
    {
        QString error;
        ASSERT_TRUE(cups.start(&error)) << error.toStdString();
        const QJsonArray all = lab.json().value(QStringLiteral("instruments")).toArray();
        lab.json()[QStringLiteral("instruments")] = QJsonArray{all.at(0)};
        labPath = lab.write();
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        const auto model = lab.load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        hands.emplace(labPath);
        std::string why;
        ASSERT_TRUE(printer.start(cups, kHandheldQueue, dpi, &why)) << why;
        daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
        ASSERT_TRUE(daemon.waitForDevices({kHandheldDevice}));

        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        window = showMainWindow(models, 1500, 1000);
        driver = std::make_unique<WindowDriver>(*window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        driver.reset();
        TorvaneDevice::DeviceController::destroySharedControllers();
        daemon.stop();
        printer.stop();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    // The lab changed at `key` (see TestLab::set) and the daemon started again on it, so that the
    // hand-held reads the next print on the changed lab.
    void changeLab(const QString& key, const QJsonValue& value)
    {
        daemon.stop();
        lab.set(key, value);
        lab.write();
        std::string why;
        ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
        ASSERT_TRUE(daemon.waitForDevices({kHandheldDevice}));
    }

    // Until a chart not among `before` lies in the lab's tray (its name to `printed`) and the
    // scheduler has nothing left to do.
    void awaitPrintedSheet(const virtuallab::PaperTray& tray, const QStringList& before, QString* printed, int limitMs)
    {
        awaitPrintedChart(tray, cups, before, printed, limitMs, driver->messages().join('\n'));
    }

    // On the Measurement step (its page `form`): until the hand-held page of the instrument's
    // generation shows (to `page`).
    void awaitHandheldPage(MeasurementWidgetForm* form, int limitMs)
    {
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] { return (page = qobject_cast<SpectrelBaseMeasurementView*>(form->shownPage())); }, limitMs))
            << (form->shownPage() ? form->shownPage()->metaObject()->className() : "no page");
    }

    // On the hand-held page: its instrument (to `controller`) calibrated through the page's button
    // when it is not, until the first strip is selected.
    void calibrateHandheld(int limitMs)
    {
        controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
            TorvaneDevice::DeviceController::sharedControllerForDevice(
                TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(WindowDriver::waitFor([&] { return controller->state() == 2 || controller->state() == 4; }, limitMs))
            << "state " << controller->state();
        if (controller->calibrationStatus() != 1) {
            ASSERT_TRUE(WindowDriver::waitFor([&] { return page->form().calibrateButton->isEnabled(); }, limitMs));
            ASSERT_TRUE(driver->click(const_cast<QPushButton*>(page->form().calibrateButton)));
            ASSERT_TRUE(WindowDriver::waitFor(
                [&] { return controller->calibrationStatus() == 1 && controller->state() == 4; }, limitMs))
                << "state " << controller->state();
        }
        ASSERT_TRUE(WindowDriver::waitFor([&] { return page->scene()->selectedRow() == 1; }, limitMs))
            << page->scene()->selectedRow();
    }

    // The operator's button pressed over `at` on the first sheet, the instrument moving from the
    // right when `fromRight` (from the other end on a reversed strip).
    void press(const SheetStrip& at, bool fromRight)
    {
        hands->press(0, at.line, fromRight != at.reversed, at.turned);
    }

    // The chart's strip `row`, lying at `at` on the sheet, read on the calibrated hand-held page: the
    // button pressed over it and, when the instrument scans both ways, once more from the other end
    // when it asks; true once every patch of the strip is measured (each wait at most limitMs).
    bool readStrip(int row, const SheetStrip& at, bool fromRight, int limitMs)
    {
        auto* gen2 = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(controller);
        const bool dual = gen2 && models.chart()->measurementMode() == 2;
        if (dual) {
            EXPECT_TRUE(lumeroc::test::waitForPass(*gen2, lumeroc::test::ScanPass::Forward, limitMs))
                << "row " << row << ": " << page->form()._messageLabel->text().toStdString();
        }
        press(at, fromRight);
        if (dual) {
            EXPECT_TRUE(lumeroc::test::waitForPass(*gen2, lumeroc::test::ScanPass::Backward, limitMs))
                << "row " << row << ": " << page->form()._messageLabel->text().toStdString();
            press(at, !fromRight);
        }
        const bool read = WindowDriver::waitFor([&] { return rowMeasured(models.chart(), row); }, limitMs);
        EXPECT_TRUE(read) << "row " << row << ": " << page->form()._messageLabel->text().toStdString();
        return read;
    }

    PrivateCups cups;
    TestLab lab;
    QString labPath;
    VirtualPrinterQueue printer;
    DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    std::optional<HandheldHands> hands; // on the room's lab, once opened
    ScopedOverride<PrintDialogPresenter> printDialog{&setPrintDialogPresenter, printDialogChoosing(kHandheldQueue)};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
    std::unique_ptr<WindowDriver> driver;
    // The hand-held page and its instrument, once awaitHandheldPage and calibrateHandheld found them.
    SpectrelBaseMeasurementView* page = nullptr;
    TorvaneDevice::SpectrelDeviceController* controller = nullptr;
};

} // namespace lumeroc::test
