// The spectrophotometer's ambient-light panel end to end: "kvdd app" with the spectrel plug-in on a
// private copy of the virtual lab (noise off), this process a client through the device-services
// library. The panel brings the instrument into the ambient mode, is calibrated from its Calibrate
// button and measures the lab's room light; the reading's Y is the display luminance that light
// calls for.
#include "ChromaticityWidget.h"
#include "DaemonProcess.h"
#include "DeviceConstants.h"
#include "SpectrelAmbient.h"
#include "SpectrelDeviceController.h"
#include "SpectrelDeviceControllerListener.h"
#include "SpectrelPageListener.h"
#include "TestLab.h"
#include "WorkflowSettings.h"
#include "YxyColorValue.h"

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

const char* kHandheldPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 30000;

// The controller's state words as a page hears them, on the GUI thread.
using StateListener = lumeroc::test::SpectrelPageListener;

TEST(SpectrelAmbientDaemon, CalibratesMeasuresTheRoomAndRecommendsTheLuminance)
{
    struct Case {
        double lux;
        double luminance;
    };
    for (const Case& c : {Case{0, 80}, Case{200, 80}, Case{250, 80}, Case{1000, 170}, Case{2000, 300}})
        EXPECT_NEAR(SpectrelAmbient::recommendedLuminance(c.lux), c.luminance, 1e-9) << c.lux;

    lumeroc::test::TestLab lab;
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    // The lab's room light is read when the daemon starts: each illuminance gets a daemon of its own.
    for (const Case& c : {Case{250, 80}, Case{1000, 170}}) {
        SCOPED_TRACE(c.lux);
        lab.set(QStringLiteral("display.ambient.illuminance"), c.lux);
        const QString labPath = lab.write();
        daemon.stop();
        std::string failure;
        ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
        ASSERT_TRUE(daemon.waitForDevices({kHandheldPath}));
        auto* controller = dynamic_cast<SpectrelDeviceController*>(
            DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel));
        ASSERT_NE(controller, nullptr);
        StateListener states;
        controller->addListener(&states);
        struct Detach {
            DeviceController* controller;
            StateListener* listener;
            ~Detach() { controller->removeListener(listener); }
        } detach{controller, &states};
        WorkflowSettings::instance()->setNeedToClearCalibration(true);

        SpectrelAmbient panel(false, false);
        panel.resize(600, 500);
        panel.show();
        panel.reset();
        // Calibrate is not offered while the instrument is still being set up (its last calibration
        // cleared, its mode changed): a calibration then would leave it short of measuring.
        bool offeredEarly = false;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const bool asked = panel.deviceStackedWidget->currentWidget() == panel.calibrationPage;
                offeredEarly = offeredEarly || (!asked && panel.calibrateButton->isEnabled());
                return asked;
            },
            kWaitMs))
            << "the panel asks for a calibration";
        EXPECT_FALSE(offeredEarly) << "Calibrate offered before the set-up ended";
        EXPECT_TRUE(panel.calibrateButton->isEnabled()) << "offered with the calibration page";
        EXPECT_FALSE(WorkflowSettings::instance()->needToClearCalibration()) << "the clearing is asked for once";
        EXPECT_EQ(controller->mode(), dc::kKvDeviceModeSpotAmbientLight);
        panel.calibrateButton->click();
        EXPECT_NE(QApplication::overrideCursor(), nullptr) << "busy while calibrating";
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.deviceStackedWidget->currentWidget() == panel.measurementPage; },
                                    kWaitMs))
            << "calibrated, the panel offers Measure";
        const std::vector<int> heard = states.steps();
        ASSERT_GE(heard.size(), 5u);
        EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 4), (std::vector<int>{1, 201, 200, 2}));
        EXPECT_EQ(heard.back(), 3);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no wait cursor left after the calibration";

        ASSERT_TRUE(panel.measureButton->isEnabled());
        panel.measureButton->click();
        double lux = -1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isMeasurementValid() && panel.reading().lux(lux); }, kWaitMs));
        EXPECT_NEAR(lux, c.lux, 0.01 * c.lux);
        KvCT::ColorValue* value = nullptr;
        KvCT::YxyColorValue* yxy = nullptr;
        ASSERT_TRUE(panel.reading().colorValue(4, value) && value && value->asYxy(yxy) && yxy);
        EXPECT_NEAR(yxy->Y(), c.luminance, 0.01 * c.luminance);
        EXPECT_NEAR(yxy->x(), 0.3457, 0.005) << "the lab's room light is D50";
        EXPECT_TRUE(panel.keepMeasurementButton->isEnabled());
        EXPECT_TRUE(panel.chromaticityWidget->luminanceText().startsWith(QStringLiteral("Illuminance:")));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        panel.disconnectDevice();
    }
}

} // namespace
