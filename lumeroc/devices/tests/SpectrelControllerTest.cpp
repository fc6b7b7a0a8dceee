// The hand-held spectrophotometer controllers against a scripted instrument.

#include "ControllerTestSupport.h"

#include "DeviceException.h"
#include "DeviceMessagePresenter.h"
#include "SpectrelGen2DeviceController.h"

#include "ScopedOverride.h"

#include <QCoreApplication>
#include <QThread>

using namespace devicetest;
using namespace TorvaneDevice;
using lumeroc::test::ScopedOverride;
namespace dc = DeviceConstants;

namespace {

using SpectrelRig = ControllerRig<SpectrelGen2DeviceController, SpectrelRecorder>;

// Offers three modes and starts in spot reflectance, so a test can connect it as it is. The
// calibration status is left to each test, because whether it is set before or after connecting
// decides which step the controller reaches.
struct SpectrelInstrument : ScriptedSpectrel
{
    // The letter decides the generation: the default "E" counts as second-generation hardware,
    // while the "B" passed further down counts as first.
    explicit SpectrelInstrument(const std::string& revision = "E")
        : ScriptedSpectrel("spectrel", revision)
    {
        setModes({dc::kKvDeviceModeSpotReflectance, dc::kKvDeviceModeSpotEmission, dc::kKvDeviceModeScanningReflectance});
        setMode(dc::kKvDeviceModeSpotReflectance);
    }
};

TEST(SpectrelController, StepsFromConnectedThroughCalibrationToMeasuring)
{
    SpectrelRig rig;
    SpectrelInstrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    auto& c = *rig.controller;
    // Each updateState() moves a single step, so the checks must keep this order: 201, then 200,
    // then 2.
    c.updateState();
    EXPECT_EQ(c.state(), 201);
    c.updateState();
    EXPECT_EQ(c.state(), 200);
    c.updateState();
    EXPECT_EQ(c.state(), 2) << "not calibrated yet";
    // Called again on purpose: 2 is a waiting state, and without a reported calibration a further
    // step must leave the controller there.
    c.updateState();
    EXPECT_EQ(c.state(), 2);

    // The instrument reports its calibration; the page advances to spot measuring.
    instrument.setCalibrationStatus(1);
    // The new status counts for the controller once it is published, so post() has to come before
    // the wait and the next step.
    instrument.post();
    ASSERT_TRUE(rig.listener.waitFor("calibration status 1"));
    c.updateState();
    EXPECT_EQ(c.state(), 3);

    // The reply must be scripted before measure(), since the instrument answers as soon as the
    // command arrives. The default reply carries no measurement, which the next test shows is
    // taken as a failure.
    instrument.script("Measure", ScriptedReply::reading());
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("measurements 1"));
    ASSERT_EQ(rig.listener.measurements.size(), 1u);
    EXPECT_EQ(rig.listener.measurements[0].mode(), "SpotReflectance");

    // One step on from 3 leads to state 1, in which the controller passes no readings to its
    // listeners.
    c.updateState();
    EXPECT_EQ(c.state(), 1);
    c.measure();
    // A dropped reading produces no event to wait for. Once everything sent has been delivered,
    // "state 1" still being the last event shows that nothing followed it.
    instrument.settle();
    EXPECT_EQ(rig.listener.events().back(), "state 1") << "measurements in state 1 are dropped";

    rig.expectStateStays(instrument, 5);
}

TEST(SpectrelController, FailedCommandsReportTheirCodeAndState6)
{
    SpectrelRig rig;
    SpectrelInstrument instrument;
    instrument.setCalibrationStatus(1);
    ASSERT_TRUE(rig.connect(instrument));
    // The checks below compare the whole event list, so whatever the connection recorded has to go
    // first. This also resets the position from which waitFor() searches.
    rig.listener.clear();

    instrument.script("Calibrate", ScriptedReply::failing(5));
    rig.controller->calibrate();
    // Waits for the last of the expected events, so the list is complete when it is compared.
    // Waiting for "fail 5" could compare it too early.
    ASSERT_TRUE(rig.listener.waitFor("calibrated software 5"));
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail 5", "state 6", "calibrated software 5"}));

    rig.listener.clear();
    // The failed calibration left state 6, so the controller is put back into the spot measuring
    // state. With false as the second argument no state event is recorded, which is why the list
    // below holds just two entries.
    rig.controller->setState(3, false);
    instrument.script("Measure", ScriptedReply{});   // no error, no measurement
    rig.controller->measure();
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail 0", "state 6"}));

    rig.listener.clear();
    instrument.script("SetMode", ScriptedReply::failing(4));
    // Sends the SetMode command scripted above. The failure follows the same order as the others:
    // first the code, then state 6.
    rig.controller->setPendingMode(dc::kKvDeviceModeSpotEmission);
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail 4", "state 6"}));

    // A calibration the instrument's button started.
    rig.listener.clear();
    // The "source" argument is what turns the event into "calibrated button 0" instead of
    // "calibrated software 0". A successful answer of this kind is expected to bring no state
    // event with it.
    instrument.answerUnasked("Calibrate", {{"source", "hardware"}}, ScriptedReply{});
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"calibrated button 0"}));
}

TEST(SpectrelController, AModeChangeAdvancesToTheModesMeasuringStep)
{
    SpectrelRig rig;
    SpectrelInstrument instrument;
    instrument.setCalibrationStatus(1);
    ASSERT_TRUE(rig.connect(instrument));

    // The mode answer arrives before the instrument's new status: the mode is looked up afresh.
    instrument.setMode(dc::kKvDeviceModeScanningReflectance);
    instrument.post();
    rig.controller->setPendingMode(dc::kKvDeviceModeScanningReflectance);
    ASSERT_TRUE(rig.listener.waitFor("mode ScanningReflectance"));
    // The mode decides the measuring step: scanning reflectance leads to 4, where spot modes lead
    // to 3.
    ASSERT_TRUE(rig.listener.waitFor("state 4"));
    EXPECT_EQ(instrument.received().back().arguments.at("Mode"), "ScanningReflectance");

    // Emissive modes count the black calibration only.
    SpectrelGen2DeviceController& c = *rig.controller;
    rig.controller->setPendingMode(dc::kKvDeviceModeSpotEmission);
    ASSERT_TRUE(rig.listener.waitFor("state 2"));
    EXPECT_EQ(c.calibrationStatus(), 0);
    instrument.setAttribute("IsBlackCalibrated", "true");
    // The general status is set to -1 so that the 1 expected below can come from the black
    // calibration alone.
    instrument.setCalibrationStatus(-1);
    instrument.post();
    EXPECT_EQ(c.calibrationStatus(), 1);
    EXPECT_FALSE(c.needsCalibration());

    // The instrument already in the mode asked for, stepped to ready (a calibration's answer)
    // before the mode's answer came: the answer tells the mode and leaves the instrument ready, and
    // a reading still reaches the listeners.
    instrument.setMode(dc::kKvDeviceModeSpotEmission);
    instrument.post();
    // Holding the answer back opens a gap between command and answer, in which the test can step
    // the controller itself.
    ScriptedReply heldMode;
    heldMode.held = true;
    instrument.script("SetMode", heldMode);
    // Counting the commands beforehand lets the wait below prove that SetMode has reached the
    // instrument before updateState() runs.
    const size_t sent = instrument.received().size();
    rig.controller->setPendingMode(dc::kKvDeviceModeSpotEmission);
    ASSERT_TRUE(instrument.waitForCommands(sent + 1));
    ASSERT_EQ(instrument.receivedNames().back(), "SetMode");
    // Moves from 2 to 3, because the black calibration reported above now counts for the emissive
    // mode.
    c.updateState();
    ASSERT_TRUE(rig.listener.waitFor("state 3"));
    // Removes the earlier mode events, so the one awaited next must come from the held answer.
    rig.listener.clear();
    instrument.answerHeld();
    ASSERT_TRUE(rig.listener.waitFor(std::string("mode ") + dc::kKvDeviceModeSpotEmission));
    EXPECT_EQ(c.state(), 3) << "not taken round the connection steps again";
    instrument.script("Measure", ScriptedReply::reading());
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("measurements 1"));
}

TEST(SpectrelController, ClearingTheCalibrationStepsThrough201And200)
{
    SpectrelRig rig;
    SpectrelInstrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    rig.controller->clearCalibration(true);
    ASSERT_TRUE(rig.listener.waitFor("state 200"));
    EXPECT_EQ(instrument.receivedNames().back(), "ClearCalibration");

    // Starting from state 1 shows that the 200 below comes from this call and was not left over
    // from the first one. The state is read without waiting, so it must be set by the time the
    // call returns.
    rig.controller->setState(1, false);
    rig.controller->clearCalibration(false);
    EXPECT_EQ(rig.controller->state(), 200);
}

TEST(SpectrelController, GenerationFeaturesAndSettings)
{
    struct Case { std::string revision; bool second; };
    // The letters lie on both sides of the boundary: "D" is first generation, "E" and "Z" are
    // second. Lower-case "a" sorts after "E" in ASCII yet must not count, so a bare comparison
    // with "E" would fail here.
    for (const Case& c : {Case{"D", false}, Case{"E", true}, Case{"Z", true}, Case{"", false}, Case{"a", false}}) {
        KvDeviceRef ref = KvDeviceCreate();
        Device device(ref, true);
        // The empty string stands for an instrument without a revision attribute: the key is left
        // out, not set to an empty text.
        if (!c.revision.empty()) {
            KvStringRef text = KvStringCreateWithCString(c.revision.c_str());
            KvDeviceSetAttributeForKey(ref, kKvDeviceHardwareRevision, text);
            KvRelease(text);
        }
        SpectrelGen2DeviceController controller(std::make_unique<ManualTimer>());
        EXPECT_EQ(controller.isSecondGenerationHardware(device), c.second) << "revision '" << c.revision << "'";
    }

    // A first-generation instrument gets its setting and the button calibration on connection, and no LED.
    {
        SpectrelRig rig;
        SpectrelInstrument instrument("B");
        instrument.setAttribute(dc::kKvDeviceAttributeCalibratesOnButtonPress, "false");
        instrument.setAttribute(dc::kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication, "true");
        instrument.post();
        instrument.settle();
        // The expected list has no entry for this call. The no-LED attribute reads "true", which
        // lets LED codes through on second-generation hardware, so it is the generation that stops
        // it here.
        rig.controller->setIndicatorLed(2);
        instrument.settle();
        std::vector<std::string> keys;
        // at() throws when an argument is absent, so this loop also requires that each command
        // received so far carries a key and a value.
        for (const auto& r : instrument.received())
            keys.push_back(r.arguments.at("key") + "=" + r.arguments.at("value"));
        EXPECT_EQ(keys, (std::vector<std::string>{"AutoCalibratesOnButtonPress=true", "Y84389M=true"}));
    }
    // A second-generation one: no LED indication by default, LED codes and accelerated mode.
    {
        SpectrelRig rig;
        SpectrelInstrument instrument("E");
        instrument.setAttribute(dc::kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication, "false");
        instrument.setFeature(dc::kKvDeviceSpectrelFeatureHasUVLed, true);
        instrument.post();
        instrument.settle();
        EXPECT_TRUE(rig.controller->supportsObcMeasurement());
        EXPECT_FALSE(rig.controller->hasUVCutFilter());
        rig.controller->setIndicatorLed(2);   // the no-LED setting still reads false: nothing sent
        // The attribute has the opposite sense: accelerated mode on is sent as
        // AdaptiveMeasurement=false.
        rig.controller->setAcceleratedMode(true);
        rig.controller->setScanningDirection(2);
        instrument.settle();
        std::vector<std::string> keys;
        for (const auto& r : instrument.received())
            keys.push_back(r.arguments.at("key") + "=" + r.arguments.at("value"));
        EXPECT_EQ(keys, (std::vector<std::string>{"OnMeasurementSuccessNoLedIndication=true", "AdaptiveMeasurement=false",
                                                  "ScanDirectionKey=2"}));
        // With the attribute now published as "true", LED codes are sent, and code 3 becomes
        // "IndicatorLedWrongRow". Without the post() the controller would still go by "false".
        instrument.setAttribute(dc::kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication, "true");
        instrument.setAttribute(dc::kKvDeviceSpectrelAttributeScanningDirection,
                                dc::kKvDeviceSpectrelScanningDirectionBackward);
        instrument.post();
        rig.controller->setIndicatorLed(3);
        instrument.settle();
        EXPECT_EQ(instrument.received().back().arguments.at("value"), "IndicatorLedWrongRow");
        EXPECT_EQ(rig.controller->scanningDirection(), 2);
        EXPECT_TRUE(rig.controller->isAcceleratedMode());
    }
}

TEST(SpectrelController, TheLampRestoreBoxIsShownOnTheGuiThreadOncePerListener)
{
    std::vector<Qt::HANDLE> threads;
    // Declared after threads, which the callback refers to, and before rig. Locals are destroyed
    // in reverse order, so the replacement presenter is still in place while the rig is torn down.
    const ScopedOverride presenter(&DeviceMessagePresenter::setPresenter,
                                   [&](const QString& title, const QString&, const QString&) {
                                       EXPECT_EQ(title, "Precision Calibration");
                                       threads.push_back(QThread::currentThreadId());
                                   });
    SpectrelRig rig;
    SpectrelRecorder second;
    rig.controller->addListener(&second);
    SpectrelInstrument instrument;
    instrument.post();
    instrument.answerUnasked("LampRestore", {}, ScriptedReply{});
    EXPECT_TRUE(threads.empty()) << "nothing is shown from the device-services thread";
    // Runs the calls queued for this thread. The two entries expected afterwards are one for each
    // listener: the rig's own and second.
    QCoreApplication::processEvents();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], QThread::currentThreadId());
    // second was declared after rig and is destroyed before it, so it must be unregistered while
    // it still exists.
    rig.controller->removeListener(&second);
}

} // namespace
