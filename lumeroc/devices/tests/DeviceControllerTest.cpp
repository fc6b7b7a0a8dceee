// The controller base, its registry and the device centre, against instruments scripted through the
// device-services library in this process (no daemon: the centre delivers to its own process).

#include "ControllerTestSupport.h"

#include "DeviceCenter.h"
#include "DeviceException.h"
#include "RunLoopCommandTimer.h"
#include "SpectrelDeviceControllerListener.h"
#include "KeltDeviceController.h"
#include "PembrelDeviceController.h"
#include "SpectrelGen2DeviceController.h"
#include "TabroDeviceController.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace devicetest;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

using SpectrelRig = ControllerRig<SpectrelGen2DeviceController, SpectrelRecorder>;

// Throws from every event; counts the events that reached it.
struct ThrowingObserver : IDeviceObserver
{
    std::atomic<int> calls{0};
    void deviceDidChange(const Device&, int) override
    {
        ++calls;
        TORVANE_THROW("observer failure");
    }
};

TEST(DeviceCenter, CachesTheNewestStateOfEachPathUntilItGoes)
{
    DeviceCenter* centre = DeviceCenter::instance();
    EXPECT_EQ(centre, DeviceCenter::instance());
    const std::string path = uniquePath("centre");
    const size_t before = centre->cachedDeviceCount();
    std::shared_ptr<const Device> held;
    {
        ScriptedInstrument instrument("CentreFamily", path);
        instrument.post();
        instrument.setCalibrationStatus(1);
        instrument.post();
        EXPECT_EQ(centre->cachedDeviceCount(), before + 1);
        held = centre->deviceByPath(path);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->calibrationStatus(), 1) << "the cache follows the newest status";
    }
    EXPECT_EQ(centre->deviceByPath(path), nullptr);
    EXPECT_EQ(centre->cachedDeviceCount(), before);
    EXPECT_EQ(held->path(), path) << "a device looked up before it went stays readable";
}

TEST(DeviceCenter, AnObserverThatThrowsKeepsHearingLaterEvents)
{
    ThrowingObserver observer;
    DeviceCenter* centre = DeviceCenter::instance();
    centre->registerDeviceObserver(&observer, "ThrowingFamily");
    ScriptedInstrument instrument("ThrowingFamily", uniquePath("throwing"));
    instrument.post();
    instrument.setMode(dc::kKvDeviceModeSpotEmission);
    instrument.post();
    EXPECT_EQ(observer.calls, 2);
    centre->unregisterDeviceObserver(&observer, "ThrowingFamily");
}

TEST(DeviceCenter, NullObserversAreRefusedBeforeTheLibrarySeesThem)
{
    DeviceCenter* centre = DeviceCenter::instance();
    try {
        centre->registerCommandResponseObserver(nullptr, "x", true);
        FAIL() << "no exception";
    } catch (const DeviceException& e) {
        EXPECT_EQ(e.message, "NULL value");
    }
    EXPECT_THROW(centre->unregisterDeviceObserver(nullptr, ""), DeviceException);
}

TEST(DeviceController, AListenerIsAddedOnceAndHearsTheStateAlone)
{
    SpectrelRig rig;
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"state 0"}));
    rig.controller->addListener(&rig.listener);
    EXPECT_EQ(rig.controller->listeners().size(), 1u);
    EXPECT_EQ(rig.listener.events().size(), 1u) << "the second addition announces nothing";

    ScriptedSpectrel instrument("listener");
    ASSERT_TRUE(rig.connect(instrument));
    SpectrelRecorder late;
    rig.controller->addListener(&late);
    EXPECT_EQ(late.events(), (std::vector<std::string>{"state 1"}));
    EXPECT_EQ(rig.listener.events().size(), 2u);
    rig.controller->removeListener(&late);
}

// A page that starts listening hears a state of its own; the state the others see stays, and the
// instrument is sent nothing again.
TEST(DeviceController, ANewListenerChangesNothingForTheOthersNorForTheInstrument)
{
    SpectrelRig rig;
    rig.controller->setState(200, false);   // a mode change waits for the instrument
    SpectrelRecorder whileDisconnected;
    rig.controller->addListener(&whileDisconnected);
    EXPECT_EQ(whileDisconnected.events(), (std::vector<std::string>{"state 0"}));
    EXPECT_EQ(rig.controller->state(), 200);
    rig.controller->removeListener(&whileDisconnected);
    rig.controller->setState(0, false);

    ScriptedSpectrel instrument("newlistener", "C");   // first generation: settings on connect
    instrument.post();
    const auto sentOnConnect = instrument.receivedNames();
    EXPECT_FALSE(sentOnConnect.empty());
    rig.controller->setState(6, false);   // the last command failed
    rig.listener.clear();

    SpectrelRecorder whileConnected;
    rig.controller->addListener(&whileConnected);
    instrument.settle();
    EXPECT_EQ(whileConnected.events(), (std::vector<std::string>{"state 1"}));
    EXPECT_EQ(rig.controller->state(), 6);
    EXPECT_TRUE(rig.listener.events().empty());
    EXPECT_EQ(instrument.receivedNames(), sentOnConnect);
    rig.controller->removeListener(&whileConnected);
}

// This test program has no device daemon: a command with no device to go to says so.
TEST(DeviceController, ACommandWithoutADeviceOrADaemonReportsThatTheServicesAreNotRunning)
{
    SpectrelRig rig;
    rig.listener.clear();
    rig.controller->measure();
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail 17"})) << rig.controller->devicePath();
    EXPECT_FALSE(rig.controller->isCommandPending());
    EXPECT_FALSE(rig.timer->running());
}

// The instrument posted with `command` left unanswered and the controller, put in state 3, sending it
// through `send`; returns once the instrument has it.
void sendUnanswered(SpectrelRig& rig, ScriptedInstrument& instrument, const char* command,
                    void (DeviceController::*send)())
{
    instrument.script(command, ScriptedReply::none());
    instrument.post();
    rig.controller->setState(3, false);
    (rig.controller.get()->*send)();
    instrument.waitForCommands(1);
}

TEST(DeviceController, WhilePendingForeignAnswersAreDroppedButABeginCalibrateIsNot)
{
    SpectrelRig rig;
    ScriptedSpectrel instrument("pending");
    sendUnanswered(rig, instrument, "Calibrate", &DeviceController::calibrate);
    EXPECT_TRUE(rig.controller->isCommandPending());
    rig.listener.clear();

    instrument.answerUnasked("Measure", {}, ScriptedReply::reading());
    EXPECT_TRUE(rig.listener.events().empty()) << "a measurement nobody here asked for is dropped while pending";

    instrument.answerUnasked("BeginCalibrate", {{"source", "hardware"}}, ScriptedReply{});
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"begin calibration"}));
    EXPECT_FALSE(rig.controller->isCommandPending());
}

TEST(DeviceController, ALostReplyTimesOutAndTheControllerMovesOn)
{
    SpectrelRig rig;
    ScriptedSpectrel instrument("timeout");
    instrument.setCalibrationStatus(1);
    sendUnanswered(rig, instrument, "Measure", &DeviceController::measure);
    ASSERT_TRUE(rig.timer->running());
    EXPECT_EQ(rig.controller->commandTimeout(), DeviceController::kDefaultCommandTimeout);

    rig.listener.clear();
    rig.timer->fire();
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail -1024", "state 6"}));
    EXPECT_FALSE(rig.controller->isCommandPending());

    // The next command is sent and answered as usual.
    instrument.script("Measure", ScriptedReply::reading());
    rig.controller->updateState();   // 6 -> 1
    rig.controller->setState(3, false);
    rig.controller->measure();
    ASSERT_TRUE(rig.listener.waitFor("measurements 1"));
    EXPECT_FALSE(rig.timer->running()) << "an answered command stops its watch";
}

TEST(DeviceController, ACommandInFlightWhenItsDeviceGoesStillTimesOut)
{
    SpectrelRig rig;
    auto instrument = std::make_unique<ScriptedSpectrel>("vanishing");
    instrument->setCalibrationStatus(1);
    sendUnanswered(rig, *instrument, "Measure", &DeviceController::measure);
    instrument.reset();   // gone, its answer with it
    ASSERT_TRUE(rig.listener.waitFor("state 0"));
    ASSERT_TRUE(rig.timer->running()) << "the lost command is still watched";
    rig.listener.clear();
    rig.timer->fire();
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail -1024", "state 6"}));
}

// A listener that measures again, from the answer's thread, when it hears the first reading; the
// instrument leaves that second Measure unanswered.
struct MeasuresAgain : SpectrelRecorder
{
    ScriptedInstrument* instrument = nullptr;
    void deviceControllerDidReceiveMeasurement(Controller* c, const std::vector<Measurement>& m) override
    {
        SpectrelRecorder::deviceControllerDidReceiveMeasurement(c, m);
        if (ScriptedInstrument* again = std::exchange(instrument, nullptr)) {
            again->script("Measure", ScriptedReply::none());
            c->measure();
        }
    }
};

TEST(DeviceController, AnAnswerThatOvertakesItsWatchLeavesTheNextCommandsWatchRunning)
{
    ControllerRig<SpectrelGen2DeviceController, MeasuresAgain> rig;
    ScriptedInstrument instrument(dc::kKvDeviceIdentifierSpectrel, uniquePath("overtaken"));
    rig.listener.instrument = &instrument;
    instrument.setAttribute(dc::kKvDeviceHardwareRevision, "E");
    instrument.setCalibrationStatus(1);
    instrument.script("Measure", ScriptedReply::reading());
    instrument.post();
    rig.controller->setState(3, false);

    // Whatever was sent before the watch is armed is answered first: the reading, and with it the
    // second Measure, which gets no answer.
    rig.timer->beforeNextStart([&] { instrument.settle(); });
    rig.controller->measure();
    ASSERT_TRUE(rig.listener.waitFor("measurements 1"));
    instrument.settle();
    ASSERT_EQ(instrument.receivedNames(), (std::vector<std::string>{"Measure", "Measure"}));
    EXPECT_TRUE(rig.controller->isCommandPending());
    ASSERT_TRUE(rig.timer->running()) << "the unanswered second command is watched";
    rig.timer->fire();
    EXPECT_TRUE(rig.listener.waitFor("fail -1024")) << "its time-out is reported";
}

// The program's own command timer, on the device centre's run loop: it fires once, on the library's
// thread; a stopped or replaced one never fires, and ending it frees its share of the watch.
TEST(RunLoopCommandTimer, FiresOnceOnTheCentresLoopAndNeverOnceStoppedOrReplaced)
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> fired;
    std::thread::id firedOn;
    auto expiry = [&](const std::string& name) {
        return [&, name] {
            std::lock_guard<std::mutex> guard(lock);
            fired.push_back(name);
            firedOn = std::this_thread::get_id();
            changed.notify_all();
        };
    };
    auto waitForFired = [&](size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return fired.size() >= count; });
    };
    {
        RunLoopCommandTimer timer;
        timer.start(0, expiry("first"));
        ASSERT_TRUE(waitForFired(1));
        timer.start(3600, expiry("stopped"));
        timer.stop();
        timer.start(3600, expiry("replaced"));
        timer.start(0, expiry("last"));
        ASSERT_TRUE(waitForFired(2));
        timer.start(3600, expiry("ended with the timer"));
    }
    // A marker on the same loop runs after the ended timers have been let go.
    RunLoopCommandTimer marker;
    marker.start(0, expiry("marker"));
    ASSERT_TRUE(waitForFired(3));
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "last", "marker"}));
    EXPECT_NE(firedOn, std::this_thread::get_id());
}

TEST(DeviceController, AnAnswerThatComesAfterItsTimeOutIsNotReportedAgain)
{
    SpectrelRig rig;
    ScriptedSpectrel instrument("late");
    instrument.script("Calibrate", ScriptedReply::none());
    instrument.post();
    rig.controller->calibrate();
    instrument.waitForCommands(1);
    rig.timer->fire();
    ASSERT_TRUE(rig.listener.waitFor("calibrated software -1024"));
    rig.listener.clear();

    // The instrument answers the old command late: dropped.
    instrument.script("Calibrate", ScriptedReply{});
    rig.controller->calibrate();   // a new command gets its own answer
    instrument.settle();
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"calibrated software 0"}));
}

TEST(DeviceController, AttributeChangesListRemovedKeysEmptyAndSkipUnchangedOnes)
{
    EXPECT_EQ(DeviceController::diffAttributes({{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"a", "1"}, {"b", "9"}, {"d", "4"}}),
              (std::map<std::string, std::string>{{"b", "9"}, {"c", ""}, {"d", "4"}}));

    SpectrelRig rig;
    ScriptedSpectrel instrument("attributes");
    instrument.setAttribute("Keep", "same");
    instrument.setAttribute("Gone", "soon");
    instrument.post();
    instrument.setAttribute("Keep", "changed");   // the first change lists every attribute
    instrument.post();
    ASSERT_TRUE(rig.listener.waitFor("attributes Gone=soon " + dc::kKvDeviceHardwareRevision + "=E Keep=changed"));
    rig.listener.clear();
    instrument.removeAttribute("Gone");
    instrument.setAttribute("New", "here");
    instrument.post();
    ASSERT_TRUE(rig.listener.waitFor("attributes Gone= New=here"));
    EXPECT_EQ(rig.listener.events().size(), 1u);
}

// A failed launch of the instrument's driver process is no connected instrument, in every family:
// the listeners hear its code (the launch texts) and state 6, a new page hears the same, a page
// that asks for the next step hears the code again; the instrument that a later launch brings up
// is a new connection (state 1).
template <typename Controller, typename Listener>
void checkLaunchErrorThenRelaunch(const std::string& family)
{
    SCOPED_TRACE(family);
    ControllerRig<Controller, Listener> rig;
    ScriptedInstrument instrument(family, uniquePath("launch"));
    instrument.setAttribute(dc::kKvDeviceLastLaunchErrorCode, "-1021");
    instrument.setUsable(false);   // the daemon's stand-in for the instrument
    instrument.post();
    ASSERT_TRUE(rig.listener.waitFor("fail -1021"));
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    EXPECT_EQ(rig.controller->state(), 6);

    Listener page;
    rig.controller->addListener(&page);
    EXPECT_EQ(page.events(), (std::vector<std::string>{"fail -1021", "state 6"}));
    rig.controller->removeListener(&page);

    rig.listener.clear();
    rig.controller->updateState();
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"fail -1021"}));
    EXPECT_EQ(rig.controller->state(), 6);

    rig.listener.clear();
    instrument.setAttribute(dc::kKvDeviceLastLaunchErrorCode, "0");
    instrument.setUsable(true);
    ASSERT_TRUE(rig.connect(instrument)) << "the launched instrument is connected";
    EXPECT_EQ(rig.controller->state(), 1);
}

TEST(DeviceController, ALaunchErrorIsReportedWithState6AndARelaunchConnects)
{
    checkLaunchErrorThenRelaunch<SpectrelGen2DeviceController, SpectrelRecorder>(dc::kKvDeviceIdentifierSpectrel);
    checkLaunchErrorThenRelaunch<KeltDeviceController, Recorder>(dc::kKvDeviceIdentifierKelt);
    checkLaunchErrorThenRelaunch<TabroDeviceController, TabroRecorder>(dc::kKvDeviceIdentifierTabro);
    checkLaunchErrorThenRelaunch<PembrelDeviceController, PembrelRecorder>(dc::kKvDeviceIdentifierPembrel);
}

TEST(DeviceController, WhenItsDeviceGoesItFollowsAnotherOfTheFamilyOrNone)
{
    SpectrelRig rig;
    auto first = std::make_unique<ScriptedSpectrel>("first");
    ASSERT_TRUE(rig.connect(*first));
    const std::string firstPath = rig.controller->devicePath();
    EXPECT_EQ(firstPath, first->path());

    ScriptedSpectrel second("second");
    second.post();
    EXPECT_EQ(rig.controller->devicePath(), firstPath) << "the first device of the family is followed";

    first.reset();   // gone
    ASSERT_TRUE(rig.listener.waitFor("state 0"));
    ASSERT_TRUE(rig.listener.waitFor("state 1"));
    EXPECT_EQ(rig.controller->devicePath(), second.path());
    EXPECT_EQ(rig.controller->state(), 1);

    second.close();
    ASSERT_TRUE(rig.listener.waitFor("state 0"));
    EXPECT_TRUE(rig.controller->devicePath().empty());
    EXPECT_EQ(rig.controller->state(), 0);
    EXPECT_FALSE(rig.controller->isConnected());
    EXPECT_GT(rig.listener.deviceChanges, 0);
}

} // namespace
