// The Measurement step's hand-held pages read with the lab's hand-held through "kvdd app", for the
// page tests of the folders that show them (lumeroc/measurement, lumeroc/printerqa): a chart in the
// lab's tray, the daemon with the spectrel plug-in, the page's controller waited for until it is connected and calibrated
// (Calibrate clicked as a user does when it is not), the patches of a row that hold a reading, and
// the message boxes shown meanwhile; strips are read by the operator's hands on the hand-held
// (HandheldHands, LabCommand.h). For test targets that link the
// measurement pages, lumeroc_test_lab and lumeroc_test_daemon, with KVDD_PATH and
// SPECTREL_PLUGIN_PATH defined. Header only.
#pragma once

#include "BoxRecorder.h"
#include "DaemonProcess.h"
#include "DeviceController.h"
#include "LabCommand.h"
#include "PatchGridScene.h"
#include "PrintedChart.h"
#include "SpectrelDeviceController.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumeroc::test {

// The lab's hand-held as the daemon publishes it.
inline const char* const kHandheldPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

// A lab with a CMYK chart in its tray, as the page tests read it by hand: the lab's file, its
// model and the chart as printed.
struct TrayChart
{
    QString labPath;
    std::unique_ptr<virtuallab::VirtualLab> model;
    std::unique_ptr<virtuallab::PrintedChart> printed;
};

// `patches` (`rows` x `columns`, in reading order) placed in the lab's tray as `name`, and the lab
// written and read back into `tray`.
inline void placeTrayChart(TestLab& lab, const QString& name, int rows, int columns,
                           const std::vector<std::vector<double>>& patches, TrayChart& tray)
{
    const QByteArray chartFile = TestLab::chart(QStringLiteral("CMYK"), rows, columns, patches);
    lab.placeChart(name, chartFile);
    tray.labPath = lab.write();
    QString error;
    tray.model = lab.load(&error);
    ASSERT_TRUE(tray.model) << error.toStdString();
    tray.printed = virtuallab::PrintedChart::parse(chartFile, &error);
    ASSERT_TRUE(tray.printed) << error.toStdString();
}

// "kvdd app" with the spectrel plug-in on the lab at `labPath`, until the hand-held is announced.
inline void startHandheldDaemon(DaemonProcess& daemon, const QString& labPath)
{
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
    ASSERT_TRUE(daemon.waitForDevices({kHandheldPath}));
}

// The hand-held's controller of `page` (a Controller) once it is connected and calibrated, Calibrate
// clicked when it is not, and the page frames the chart's first row.
template <class Controller, class Page>
void waitForReadyHandheld(Page& page, Controller*& controller)
{
    controller = dynamic_cast<Controller*>(TorvaneDevice::DeviceController::sharedControllerForDevice(
        TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 2 || controller->state() == 4; }, 60000))
        << "state " << controller->state();
    if (controller->calibrationStatus() != 1) {
        QTest::mouseClick(const_cast<QPushButton*>(page.form().calibrateButton), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->calibrationStatus() == 1 && controller->state() == 4; },
                                    60000))
            << "state " << controller->state();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.scene()->selectedRow() == 1; }, 30000)) << page.scene()->selectedRow();
}

// `page` drawn at 1280x860 and shown, then its hand-held's controller once ready, as
// waitForReadyHandheld.
template <class Controller, class Page>
void showReadyHandheld(Page& page, Controller*& controller)
{
    page.resize(1280, 860);
    page.show();
    waitForReadyHandheld(page, controller);
}

// How many patches of `row` of the chart hold a reading.
template <class Chart>
int measuredInRow(Chart& chart, int row)
{
    int count = 0;
    for (const auto& p : chart.patches())
        count += p.location().row() == row && p.measurementCount() > 0;
    return count;
}

// The message boxes shown while the object lives (or until restore()), answered with OK and kept as
// "title: text", on the shared BoxRecorder.
class RecordedBoxes
{
public:
    RecordedBoxes() : m_recorder(std::make_unique<BoxRecorder>(QMessageBox::Ok)) {}
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    // The program's own boxes back; the boxes kept so far stay readable.
    void restore()
    {
        if (!m_recorder)
            return;
        m_kept = m_recorder->titledTexts();
        m_recorder.reset();
    }

    QStringList boxes() const { return m_recorder ? m_recorder->titledTexts() : m_kept; }

private:
    std::unique_ptr<BoxRecorder> m_recorder;
    QStringList m_kept;
};

} // namespace lumeroc::test
