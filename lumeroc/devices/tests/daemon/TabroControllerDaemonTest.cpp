// The chart reader's shared controller end to end: "kvdd app" with the Tabro plug-in on a private
// copy of the virtual lab with one chart reader and a barcode chart in its feed; this process a
// client through the device-services library. The controller reads the layout and the barcode the
// reader publishes after its prescan.

#include "DaemonProcess.h"
#include "DeviceConstants.h"
#include "TabroDeviceController.h"
#include "TabroDeviceControllerListener.h"
#include "TableScannerDaemon.h"
#include "TestLab.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <atomic>
#include <map>
#include <memory>
#include <string>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

// The path has to match the instrument added to the lab below: vendor 0x7e57, product 0x0611,
// serial TR-3001. If one side changes alone, waitForDevices waits for a device the lab does not
// offer.
const char* kPath = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";
// Upper limit in milliseconds for each of the two waits below. qWaitFor returns as soon as its
// condition holds, so a normal run does not spend the 30 seconds.
constexpr int kWaitMs = 30000;

// Counts the chart reads; the controller calls it from the device centre's thread.
class ChartListener : public TabroDeviceControllerListener
{
public:
    // Atomic because the notifying thread writes while the test's thread polls.
    std::atomic<int> chartsRead{0};
    std::atomic<int> lastFailure{0};

    void deviceControllerDidReadChart(DeviceController*) override { ++chartsRead; }
    void deviceControllerDidChangeState(DeviceController*, int) override {}
    void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<Measurement>&) override {}
    void deviceControllerDidBeginCalibration(DeviceController*) override {}
    void deviceControllerDidCalibrate(DeviceController*, bool, int) override {}
    void deviceControllerDidChangeMode(DeviceController*, std::string) override {}
    void deviceControllerDidChangeCalibrationStatus(DeviceController*, int) override {}
    void deviceControllerDidFail(DeviceController*, int errorCode) override { lastFailure = errorCode; }
    void deviceControllerDidChangeAttributes(DeviceController*, const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(DeviceController*) override {}
};

TEST(TabroControllerDaemon, ReadsTheLayoutAndTheBarcodeOfAPrescannedChart)
{
    lumeroc::test::TestLab lab;
    lab.addInstrument(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                  {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}}});
    const QString labPath = lab.write();
    // The generated chart is parsed back into an object so that a barcode and a layout can be
    // added. It is placed in the lab before the daemon starts.
    QJsonObject chart = QJsonDocument::fromJson(lumeroc::test::TestLab::chart(
        QStringLiteral("CMYK"), 2, 4, {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100}},
        QStringLiteral("Bright white"))).object();
    chart[QStringLiteral("barcode")] = QStringLiteral("LMR-7");
    chart[QStringLiteral("layout")] = QJsonObject{{"left", 25}, {"top", 30}, {"pitchX", 8}, {"pitchY", 9}};
    lab.placeChart(QStringLiteral("barcode.chart.json"), QJsonDocument(chart).toJson());

    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    // An ASSERT inside a helper leaves just the helper; this macro makes such a failure end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startTableScannerDaemon(daemon, labPath));
    ASSERT_TRUE(daemon.waitForDevices({kPath}));

    // The cast yields null both for a missing controller and for one of another class, so one
    // assertion covers the two cases.
    auto* controller = dynamic_cast<TabroDeviceController*>(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierTabro));
    ASSERT_NE(controller, nullptr);
    ChartListener listener;
    // Registered before prescan() so that the read notification cannot come while nobody listens.
    controller->addListener(&listener);
    TabroChartInfo info;
    // Just these two flags are set. Rows, columns and distances are left out, so the values
    // checked below are not the test's own input handed back.
    info.barcodeChart = true;
    info.severalIlluminations = true;
    controller->setChartInfo(info);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isChartInDevice(); }, kWaitMs)) << "the reader's chart attribute";
    controller->prescan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.chartsRead > 0; }, kWaitMs)) << "failure " << listener.lastFailure;
    const TabroChartInfo read = controller->chartInfo();
    EXPECT_EQ(read.rows, 2);
    EXPECT_EQ(read.columns, 4);
    EXPECT_FLOAT_EQ(read.patchWidth, 8);
    EXPECT_FLOAT_EQ(read.patchHeight, 9);
    // The expected distances lie half a pitch before the layout's left and top: 25 - 8/2 = 21
    // across and 30 - 9/2 = 25.5 down.
    EXPECT_FLOAT_EQ(read.distanceToFirstField, 21);
    EXPECT_FLOAT_EQ(read.distanceToFirstLineY, 25.5);
    EXPECT_EQ(controller->barCodeText(), "LMR-7");
    EXPECT_FALSE(controller->isXl());
    EXPECT_TRUE(controller->supportsM1());
    // The controller was given the address of a stack object, so the listener is taken off before
    // it goes out of scope.
    controller->removeListener(&listener);
}

} // namespace
