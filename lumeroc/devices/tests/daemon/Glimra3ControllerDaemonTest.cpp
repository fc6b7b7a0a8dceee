// The third-generation colorimeter's shared controller end to end: "kvdd app" with the glimra3
// plug-in on a private copy of the virtual lab with one such colorimeter, this process a client
// through the device-services library. The listener works as a page does: it hands every callback
// to the GUI thread. Readings read this X display (xvfb-run).

#include "DaemonProcess.h"
#include "Glimra3Lab.h"
#include "DeviceConstants.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DeviceControllerListener.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

constexpr int kWaitMs = 30000;

// What a page keeps of the controller's callbacks, written on the GUI thread only (the
// calibration, attribute and device notices are the base's, which ignores them).
class PageListener : public Glimra3DeviceControllerListener
{
public:
    std::vector<int> states;
    std::vector<int> failures;
    std::vector<size_t> readings;   // the measurements of each delivery
    std::vector<std::vector<std::string>> keyLists;

    void deviceControllerDidChangeState(DeviceController*, int state) override
    {
        onGuiThread([this, state] { states.push_back(state); });
    }
    void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<Measurement>& measurements) override
    {
        const size_t count = measurements.size();
        onGuiThread([this, count] { readings.push_back(count); });
    }
    void deviceControllerDidReceiveCalibrationKeys(DeviceController*, const std::vector<std::string>& keys) override
    {
        onGuiThread([this, keys] { keyLists.push_back(keys); });
    }
    void deviceControllerDidChangeMode(DeviceController*, std::string) override {}
    void deviceControllerDidFail(DeviceController*, int errorCode) override
    {
        onGuiThread([this, errorCode] { failures.push_back(errorCode); });
    }

private:
    void onGuiThread(std::function<void()> call)
    {
        QMetaObject::invokeMethod(&m_receiver, std::move(call), Qt::QueuedConnection);
    }

    QObject m_receiver;
};

TEST(Glimra3ControllerDaemon, AChangedKeyDeliversExactlyOneReading)
{
    ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
    lumeroc::test::TestLab lab;
    lumeroc::test::addGlimra3(lab);
    const QString labPath = lab.write();
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startGlimra3Daemon(daemon, labPath));

    auto* controller = dynamic_cast<Glimra3DeviceController*>(DeviceController::sharedControllerForDevice(dc::kGlimra3FamilyName));
    ASSERT_NE(controller, nullptr);
    PageListener listener;
    controller->addListener(&listener);
    struct Detach
    {
        DeviceController* controller;
        PageListener* listener;
        ~Detach() { controller->removeListener(listener); }
    } detach{controller, &listener};
    controller->setDisplayTechnologyProvider([] { return std::string("Generic Type 9"); });

    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->calibrationKey() == "__Generic CMF__"; }, kWaitMs))
        << "the connected instrument's current calibration";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.states.empty() && listener.states.back() == 1; }, kWaitMs));
    controller->updateState();
    ASSERT_EQ(controller->state(), 3) << "ready to measure";

    lumeroc::test::ScreenPatch patch;
    ASSERT_TRUE(patch.show(QColor(200, 120, 60)));
    // Key, screen mode, LED, Measure: one chain, one reading.
    ASSERT_TRUE(controller->setCalibrationKey("LED_WHITE_IPS", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.readings.empty() || !listener.failures.empty(); }, kWaitMs));
    EXPECT_TRUE(listener.failures.empty()) << "first failure " << (listener.failures.empty() ? 0 : listener.failures.front());
    // A later round trip orders after anything the chain could still send.
    controller->getCalibrations();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.keyLists.empty(); }, kWaitMs));
    EXPECT_EQ(listener.readings, std::vector<size_t>{1}) << "exactly one reading with one measurement";
    EXPECT_EQ(controller->calibrationKey(), "LED_WHITE_IPS");
    const std::vector<std::string>& keys = listener.keyLists.back();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "__Generic CMF__"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "CCFL_IPS"), keys.end());

    EXPECT_FALSE(controller->setCalibrationKey("LED_WHITE_IPS", true)) << "the instrument holds it already";
}

} // namespace
