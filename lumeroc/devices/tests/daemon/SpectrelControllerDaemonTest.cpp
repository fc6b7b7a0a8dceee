// The hand-held spectrophotometer's shared controller end to end: "kvdd app" with the spectrel
// plug-in on a private copy of the virtual lab (noise off), this process a client through the
// device-services library. The listener works as a page does: it hands every callback to the GUI
// thread, where a reading becomes a KvCT::MeasuredColor. Emission readings read this X display
// (xvfb-run); unplugging is a lab file without the instrument, which the daemon's hardware
// manager watches.

#include "DaemonProcess.h"
#include "DeviceConstants.h"
#include "LabColorValue.h"
#include "LabCommand.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "ScreenPatch.h"
#include "SpectralColorValue.h"
#include "SpectrelDeviceControllerListener.h"
#include "SpectrelPageListener.h"
#include "SpectrelGen2DeviceController.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "XYZColorValue.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

const char* kHandheldPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 30000;

// The operator's hand rests on the first patch of the chart: 20 % cyan, 40 % magenta, 60 % yellow
// on the paper with brightener, so that M0, M1 and M2 differ.
const std::vector<double> kPatchCoverage = {0.2, 0.4, 0.6, 0.0};
const QColor kScreenColour(200, 120, 60);

using PageListener = lumeroc::test::SpectrelPageListener;

KvCT::LabColorValue labOf(const KvCT::MeasuredColorValue& value)
{
    KvCT::LabColorValue lab;
    EXPECT_TRUE(value.labValue(lab));
    return lab;
}

KvCT::LabColorValue labOfReflectance(const virtuallab::Spectrum& spectrum)
{
    KvCT::SpectralColorValue reflectance(QVector<double>(spectrum.values().begin(), spectrum.values().end()),
                                         KvCT::WavelengthRange(), 0);
    KvCT::LabColorValue lab;
    EXPECT_TRUE(reflectance.convertTo(lab, 1, 0)) << "D50, 2 degrees";
    return lab;
}

KvCT::XYZColorValue xyzOfEmission(KvCT::SpectralColorValue& spectrum)
{
    KvCT::XYZColorValue xyz;
    EXPECT_TRUE(spectrum.convertTo(xyz, 0)) << "emissive";
    return xyz;
}

class SpectrelControllerDaemon : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lab = std::make_unique<lumeroc::test::TestLab>();
        const QString labPath = lab->write();
        lab->placeChart(QStringLiteral("paper.chart.json"),
                        lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 1, 2, {{20, 40, 60, 0}, {0, 0, 0, 0}},
                                                      QStringLiteral("Bright white")));
        QString error;
        model = lab->load(&error);
        ASSERT_TRUE(model) << error.toStdString();

        daemon = std::make_unique<lumeroc::test::DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        labFile = labPath.toStdString();
        std::string failure;
        ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labFile}}, &failure)) << failure;
        ASSERT_TRUE(daemon->waitForDevices({kHandheldPath})) << "the lab's free instrument";

        controller = dynamic_cast<SpectrelGen2DeviceController*>(
            DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel));
        ASSERT_NE(controller, nullptr);
        listener = std::make_unique<PageListener>();
        controller->addListener(listener.get());
    }

    static void TearDownTestSuite()
    {
        if (controller)
            controller->removeListener(listener.get());
        listener.reset();
        daemon.reset();
        model.reset();
        lab.reset();
    }

    // Lets the GUI thread take the queued callbacks until `condition` holds (or the time limit).
    static bool heard(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

    static bool heardState(int state)
    {
        return heard([state] { return !listener->states.empty() && listener->states.back() == state; });
    }

    // Whether `value` was heard in `heardValues` at or after position `from` (within the time limit).
    static bool heardAfter(const std::vector<int>& heardValues, size_t from, int value, int limitMs = kWaitMs)
    {
        return QTest::qWaitFor(
            [&] { return std::find(heardValues.begin() + std::min(from, heardValues.size()), heardValues.end(), value) != heardValues.end(); },
            limitMs);
    }

    static std::string labFile;
    static std::unique_ptr<lumeroc::test::TestLab> lab;
    static std::unique_ptr<virtuallab::VirtualLab> model;
    static std::unique_ptr<lumeroc::test::DaemonProcess> daemon;
    static SpectrelGen2DeviceController* controller;
    static std::unique_ptr<PageListener> listener;
};

std::string SpectrelControllerDaemon::labFile;
std::unique_ptr<lumeroc::test::TestLab> SpectrelControllerDaemon::lab;
std::unique_ptr<virtuallab::VirtualLab> SpectrelControllerDaemon::model;
std::unique_ptr<lumeroc::test::DaemonProcess> SpectrelControllerDaemon::daemon;
SpectrelGen2DeviceController* SpectrelControllerDaemon::controller = nullptr;
std::unique_ptr<PageListener> SpectrelControllerDaemon::listener;

TEST_F(SpectrelControllerDaemon, StepsThroughCalibrationAndMeasuresPaperAndScreen)
{
    ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
    SpectrelGen2DeviceController& c = *controller;
    ASSERT_TRUE(heardState(1)) << "the instrument is connected and idle";
    EXPECT_EQ(c.devicePath(), kHandheldPath);
    EXPECT_TRUE(c.isSecondGeneration());

    // The page's steps: reset the calibration, check the mode, calibrate.
    c.updateState();
    EXPECT_EQ(c.state(), 201);
    c.updateState();
    EXPECT_EQ(c.state(), 200);
    c.updateState();
    EXPECT_EQ(c.state(), 2) << "a fresh instrument needs its white calibration";
    EXPECT_TRUE(c.needsCalibration());

    c.calibrate();
    ASSERT_TRUE(heard([] { return !listener->calibrations.empty(); }));
    EXPECT_EQ(listener->calibrations, std::vector<int>{0});
    ASSERT_TRUE(heard([&] { return !c.needsCalibration(); })) << "the calibration status reached this process";
    c.updateState();
    EXPECT_EQ(c.state(), 3) << "calibrated in a spot mode: ready to measure";
    ASSERT_TRUE(heardState(3));

    // A reflective reading of the patch under the operator's hand, in M0, M1 and M2.
    c.measure();
    ASSERT_TRUE(heard([] { return listener->colours.size() == 1; }));
    ASSERT_NE(listener->colours[0], nullptr) << "the reading became a measured colour";
    const KvCT::MeasuredColor& paper = *listener->colours[0];
    const virtuallab::Paper* brightWhite = model->printer().paper(QStringLiteral("Bright white"));
    ASSERT_NE(brightWhite, nullptr);
    const std::pair<int, virtuallab::MeasurementCondition> conditions[] = {
        {0, virtuallab::MeasurementCondition::M0},
        {1, virtuallab::MeasurementCondition::M1},
        {2, virtuallab::MeasurementCondition::M2},
    };
    for (const auto& [code, condition] : conditions) {
        SCOPED_TRACE(virtuallab::conditionName(condition).toStdString());
        KvCT::MeasuredColorValue* value = nullptr;
        ASSERT_TRUE(paper.measuredColorValue(code, value));
        const KvCT::LabColorValue expected =
            labOfReflectance(model->printer().reflectance(kPatchCoverage, *brightWhite, condition));
        EXPECT_LT(labOf(*value).deltaE(4, expected), 0.5) << "dE2000 to the lab's printer model";
    }
    KvCT::MeasuredColorValue *m0 = nullptr, *m2 = nullptr;
    ASSERT_TRUE(paper.measuredColorValue(0, m0) && paper.measuredColorValue(2, m2));
    EXPECT_GT(labOf(*m0).deltaE(4, labOf(*m2)), 0.1) << "three readings: the brightener glows under M0, not M2";

    // Emission: the page asks for the mode; the mode answer advances the step to measuring.
    lumeroc::test::ScreenPatch screen;
    ASSERT_TRUE(screen.show(kScreenColour));
    const size_t statesBefore = listener->states.size();
    c.setPendingMode(dc::kKvDeviceModeSpotEmission);
    // The daemon's answer comes on its own thread and may already have arrived: until it does the
    // step is the pending mode's.
    const int pendingState = c.state();
    EXPECT_TRUE(pendingState == 200 || (pendingState == 3 && c.mode() == dc::kKvDeviceModeSpotEmission))
        << "state " << pendingState;
    ASSERT_TRUE(heard([&] { return listener->states.size() > statesBefore && listener->states.back() == 3; }));
    EXPECT_EQ(listener->modes.back(), dc::kKvDeviceModeSpotEmission);
    EXPECT_EQ(c.mode(), dc::kKvDeviceModeSpotEmission);

    c.measure();
    ASSERT_TRUE(heard([] { return listener->colours.size() == 2; }));
    ASSERT_NE(listener->colours[1], nullptr);
    KvCT::MeasuredColorValue* emitted = nullptr;
    ASSERT_TRUE(listener->colours[1]->measuredColorValue(5, emitted)) << "an emissive measured colour";
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    ASSERT_TRUE(emitted->colorValue(KV_CS_SPECTRAL, value) && value->asSpectral(spectrum));
    const KvCT::XYZColorValue got = xyzOfEmission(*spectrum);
    const virtuallab::Spectrum emission =
        model->display().emission8(kScreenColour.red(), kScreenColour.green(), kScreenColour.blue());
    KvCT::SpectralColorValue modelled(QVector<double>(emission.values().begin(), emission.values().end()),
                                      KvCT::WavelengthRange(), 0);
    const KvCT::XYZColorValue expected = xyzOfEmission(modelled);
    EXPECT_NEAR(got.Y(), expected.Y(), expected.Y() * 0.005) << "Y in cd/m2";
    const double sumGot = got.X() + got.Y() + got.Z(), sumExpected = expected.X() + expected.Y() + expected.Z();
    EXPECT_NEAR(got.X() / sumGot, expected.X() / sumExpected, 0.002) << "x";
    EXPECT_NEAR(got.Y() / sumGot, expected.Y() / sumExpected, 0.002) << "y";

    // A display measurement sequence: 300 emissive readings back to back, each one read from the
    // screen by the plug-in's child; none fails.
    const size_t readings = listener->colours.size();
    for (size_t i = 1; i <= 300; ++i) {
        c.measure();
        ASSERT_TRUE(heard([&] { return listener->colours.size() == readings + i || !listener->failures.empty(); }))
            << "reading " << i;
        ASSERT_TRUE(listener->failures.empty()) << "reading " << i << " failed with " << listener->failures.front();
    }

    EXPECT_TRUE(listener->failures.empty());
    EXPECT_EQ(listener->steps(), (std::vector<int>{1, 201, 200, 2, 3}));
}

// The daemon dies while the instrument is calibrated: the page hears at once that the device
// services are not running (state 0 and code 17); the daemon started again publishes the
// instrument, and the controller follows it and calibrates it again.
TEST_F(SpectrelControllerDaemon, WhenTheDaemonDiesThePageHearsItAndTheControllerFollowsItsReturn)
{
    SpectrelGen2DeviceController& c = *controller;
    ASSERT_TRUE(heard([] { return controller->isConnected(); }));
    size_t calibrations = listener->calibrations.size();
    c.calibrate();
    ASSERT_TRUE(heard([&] { return listener->calibrations.size() > calibrations; }));
    ASSERT_TRUE(heard([&] { return !c.needsCalibration(); }));

    const size_t states = listener->states.size(), failures = listener->failures.size();
    ASSERT_EQ(::kill(daemon->pid(), SIGKILL), 0);
    EXPECT_TRUE(heardAfter(listener->states, states, 0, 2000)) << "state 0 within 2 s";
    EXPECT_TRUE(heardAfter(listener->failures, failures, DeviceController::kDeviceServicesNotRunning, 2000))
        << "code 17 within 2 s";
    EXPECT_EQ(c.currentDevice(), nullptr);
    daemon->stop();

    std::string failure;
    ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labFile}}, &failure)) << failure;
    ASSERT_TRUE(heard([&] { return c.isConnected() && c.lastLaunchErrorCode() == 0; }))
        << "the controller follows the instrument of the new daemon";
    EXPECT_EQ(c.devicePath(), kHandheldPath);
    EXPECT_TRUE(heardState(1));
    calibrations = listener->calibrations.size();
    c.calibrate();
    ASSERT_TRUE(heard([&] { return listener->calibrations.size() > calibrations; }));
    EXPECT_EQ(listener->calibrations.back(), 0);
}

// Runs last: it takes the instrument away.
TEST_F(SpectrelControllerDaemon, UnpluggingTheInstrumentReturnsTheControllerToState0)
{
    ASSERT_TRUE(heard([] { return controller->isConnected(); }));
    // The operator pulls the cable (lumeroc-lab unplug).
    const QString serial =
        lab->json().value(QStringLiteral("instruments")).toArray().at(0).toObject().value(QStringLiteral("serial")).toString();
    ASSERT_TRUE(lumeroc::test::labCommand(lab->path(), {QStringLiteral("unplug"), serial}));
    EXPECT_TRUE(heardState(0)) << "the listener hears the instrument go";
    EXPECT_EQ(controller->state(), 0);
    EXPECT_FALSE(controller->isConnected());
    EXPECT_EQ(controller->currentDevice(), nullptr);
}

} // namespace
