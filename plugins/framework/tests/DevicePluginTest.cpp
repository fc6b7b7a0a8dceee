// The plug-in framework inside one process: no daemon (the device centre delivers what this process
// posts to its own observers), the virtual lab's free spectrophotometer as the instrument, and the
// tests' plug-in module for the information entries. Timers are fired by hand.

#include "DevicePlugin.h"
#include "GlobalLock.h"
#include "KvCommand.h"
#include "KvObject.h"
#include "KvReceipt.h"
#include "RunLoop.h"
#include "ScopedOverride.h"
#include "TempHome.h"
#include "TestInstrument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace TorvaneDevice;

namespace {

const char* kLabPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

struct Response
{
    std::string command;
    int code = 0;
    bool hasSet = false;
    KvDataRef data = nullptr;   // held by Observed
};

// Responses and status announcements of the test instrument, as other processes would see them.
struct Observed
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Response> responses;
    int statuses = 0;
    int brokenStatuses = 0;   // without the instrument's name or its identity
    std::string lockHolder;
    std::string progress;     // the attribute "Progress" of the last status
    std::vector<KvHolder<KvDataRef>> data;

    bool waitForResponses(size_t n)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return responses.size() >= n; });
    }
};

void onResponse(void* context, KvDeviceCommandResponseRef response)
{
    auto* o = static_cast<Observed*>(context);
    const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(response));
    Response r;
    r.command = KvStringGetCString(KvDeviceCommandGetCommandName(command.get()));
    r.code = KvDeviceCommandResponseGetCode(response);
    r.hasSet = KvDeviceCommandResponseContainsMeasurementSet(response);
    auto data = KvRetainHeld(KvDeviceCommandResponseGetData(response));
    r.data = data.get();
    std::lock_guard<std::mutex> guard(o->lock);
    o->data.push_back(std::move(data));
    o->responses.push_back(r);
    o->changed.notify_all();
}

void onDevice(void* context, KvDeviceRef device, int)
{
    auto* o = static_cast<Observed*>(context);
    std::lock_guard<std::mutex> guard(o->lock);
    ++o->statuses;
    KvStringRef holder = KvDeviceGetLockHolder(device);
    o->lockHolder = holder ? KvStringGetCString(holder) : "";
    KvStringRef sid = KvDeviceGetAttribute(device, str("_sid_"));
    if (std::string(KvStringGetCString(KvDeviceGetName(device))) != TestInstrument::kName || !sid
        || std::string(KvStringGetCString(sid)) != "sid-1")
        ++o->brokenStatuses;
    KvStringRef progress = KvDeviceGetAttribute(device, str("Progress"));
    o->progress = progress ? KvStringGetCString(progress) : "";
    o->changed.notify_all();
}

class DevicePluginTest : public lumeroc::test::TempHomeTest
{
protected:
    DevicePluginTest()
    {
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterRegisterCommandResponseObserver(centre, &observed, str(TestInstrument::kName), onResponse, 1);
        KvDeviceCenterRegisterDeviceObserver(centre, &observed, str(TestInstrument::kName), onDevice);
        plugin = new TestInstrument(str(kLabPath), str(TEST_PLUGIN_PATH), str("sid-1"));
    }
    ~DevicePluginTest() override
    {
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        onCentreThread([&] { plugin->release(); });
        KvDeviceCenterUnregisterCommandResponseObserver(centre, &observed, str(TestInstrument::kName));
        KvDeviceCenterUnregisterDeviceObserver(centre, &observed, str(TestInstrument::kName));
    }

    // Attaches the instrument as the hardware manager would report it.
    void attach()
    {
        plugin->registerIfNeeded();
        const auto device = KvAdopt(KvHardwareDeviceCreateWithPath(str(kLabPath)));
        ASSERT_NE(device.get(), nullptr);
        onCentreThread([&] { plugin->hardwareWasMatched(device.get()); });
        ASSERT_TRUE(plugin->isConnected());
        plugin->presentWithoutHardware = true;   // the manager itself is not opened here
    }

    // A command as it arrives from the client with that process identifier.
    void send(const char* name, const char* client, std::vector<std::pair<const char*, const char*>> arguments = {})
    {
        const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
        for (auto& [key, value] : arguments)
            KvDeviceCommandSetArgument(command.get(), str(key), str(value));
        kv::as<kv::KvCommand>(command.get())->receipt =
            kv::Ref<kv::KvReceipt>::adopt(new kv::KvReceipt(client, "client", kv::KvReceipt::nextSerial()));
        onCentreThread([&] { plugin->didReceiveCommand(command.get()); });
    }

    // Runs work on the device centre's thread, where a plug-in gets its commands and timers.
    static void onCentreThread(const std::function<void()>& work)
    {
        struct Job
        {
            const std::function<void()>* work;
            std::mutex lock;
            std::condition_variable done;
            bool finished = false;
        } job{&work, {}, {}, false};
        CFRunLoopScheduleSource(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), [](void* info) {
            auto* j = static_cast<Job*>(info);
            (*j->work)();
            std::lock_guard<std::mutex> guard(j->lock);
            j->finished = true;
            j->done.notify_all();
        }, &job);
        std::unique_lock<std::mutex> guard(job.lock);
        job.done.wait(guard, [&] { return job.finished; });
    }

    // The lock holder once the centre's loop has served its due timers.
    std::string lockHolderAfterTimers()
    {
        onCentreThread([] {});   // the timers of this pass run after its jobs
        std::string holder;
        onCentreThread([&] { holder = plugin->lockHolder(); });
        return holder;
    }

    // Sends the command and a probe ("Quit", always answered 0) and returns the responses between.
    std::vector<Response> answersTo(const char* name, const char* client,
                                    std::vector<std::pair<const char*, const char*>> arguments = {})
    {
        size_t before;
        {
            std::lock_guard<std::mutex> guard(observed.lock);
            before = observed.responses.size();
        }
        send(name, client, arguments);
        send("Quit", "probe");
        std::vector<Response> out;
        EXPECT_TRUE(observed.waitForResponses(before + 1));
        std::unique_lock<std::mutex> guard(observed.lock);
        observed.changed.wait_for(guard, std::chrono::seconds(20), [&] {
            return !observed.responses.empty() && observed.responses.back().command == "Quit";
        });
        // Everything up to the probe's answer, which is the last one.
        for (size_t i = before; i + 1 < observed.responses.size(); ++i)
            out.push_back(observed.responses[i]);
        return out;
    }

    Observed observed;
    TestInstrument* plugin = nullptr;
};

TEST(GlobalLockName, KeepsTheWholeInstanceText)
{
    struct Case
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"\\\\?\\USB#VID_1234&PID_5678#AB12#{X}", "Global\\__?_usb#vid_1234&pid_5678#ab12"},
        {"\\\\?\\usb#vid_1234&pid_5678#ab12#{x}", "Global\\__?_usb#vid_1234&pid_5678#ab12"},
        {"\\\\?\\USB#VID_1234&PID_5678#SN42#{...}", "Global\\__?_usb#vid_1234&pid_5678#sn42"},
        {"Sim\\Path#One", "Global\\sim_path#one"},
        {"", "Global\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::GlobalLock::nameFor(c.path), c.name) << c.path;
    // Two instruments whose serials differ only in the last character get different locks.
    EXPECT_NE(os::GlobalLock::nameFor("\\\\?\\usb#vid_1&pid_2#SN41#{x}"),
              os::GlobalLock::nameFor("\\\\?\\usb#vid_1&pid_2#SN42#{x}"));
}

TEST_F(DevicePluginTest, MatchesItsInformationEntryAndPublishesTheDefaultCommands)
{
    std::string name;
    plugin->deviceName(name);
    EXPECT_EQ(name, TestInstrument::kName);
    std::string display;
    plugin->displayName(display);
    EXPECT_EQ(display, "Test instrument");

    attach();
    auto answers = answersTo("GetCommands", "client-a");
    ASSERT_EQ(answers.size(), 1u) << "one response per command";
    EXPECT_EQ(answers[0].code, 0);
    ASSERT_NE(answers[0].data, nullptr);
    const auto held = KvAdopt(static_cast<KvDictionaryRef>(const_cast<void*>(KvCoderCopyDecodedObjectFromData(answers[0].data))));
    KvDictionaryRef commands = held.get();
    ASSERT_NE(commands, nullptr);
    for (const char* c : {"GetCommands", "Poll", "poll", "Status", "Disable", "Enable", "Quit", "Measure", "SetMode",
                          "Calibrate", "SetAttribute", "Echo", "Crash"})
        EXPECT_NE(KvDictionaryGetObjectForCKey(commands, c), nullptr) << c;
    EXPECT_EQ(KvDictionaryGetObjectForCKey(commands, "Lock"), nullptr) << "understood but not published";
    auto setAttribute = static_cast<KvArrayRef>(const_cast<void*>(KvDictionaryGetObjectForCKey(commands, "SetAttribute")));
    EXPECT_EQ(KvArrayGetCount(setAttribute), 2u);

    plugin->registerCommandArgument("Measure", "source");
    auto measure = static_cast<KvArrayRef>(const_cast<void*>(KvDictionaryGetObjectForCKey(plugin->commands(), "Measure")));
    EXPECT_EQ(KvArrayGetCount(measure), 2u) << "a repeated argument is appended again";
}

TEST_F(DevicePluginTest, DefaultCommandsAnswerOnceOrByStatus)
{
    attach();
    struct Case
    {
        const char* command;
        std::vector<std::pair<const char*, const char*>> arguments;
        size_t responses;
        int code;
    } cases[] = {
        {"Measure", {}, 1, 0},
        {"Calibrate", {}, 2, 0},                     // "BeginCalibrate" first, then the result
        {"Status", {}, 0, 0},
        {"poll", {}, 0, 0},
        {"Poll", {}, 0, 0},
        {"POLL", {}, 1, kErrorUnknownCommand},
        {"Enable", {}, 1, 0},
        {"Disable", {}, 1, 0},
        {"SetMode", {{"Mode", "M1"}}, 1, kErrorNotImplemented},
        {"SetAttribute", {{"key", "Other"}, {"value", "1"}}, 1, kErrorUnknownCommand},
        {"Echo", {{"Code", "6"}}, 1, 6},
        {"NoSuchCommand", {}, 1, kErrorUnknownCommand},
        {"ClearCalibration", {}, 1, 0},
        {"Measure", {}, 1, kErrorCalibrationNeeded},   // the calibration was cleared
        {"_KillInstanceNow", {}, 0, 0},
        {"__Unproxy__", {}, 0, 0},
        {"DieAQuickDeath", {}, 0, 0},
    };
    for (const Case& c : cases) {
        auto answers = answersTo(c.command, "client-a", c.arguments);
        ASSERT_EQ(answers.size(), c.responses) << c.command;
        if (c.responses) {
            EXPECT_EQ(answers.back().code, c.code) << c.command;
        }
    }
}

TEST_F(DevicePluginTest, MeasureAnswersWithTheMeasurementOrTheReason)
{
    attach();
    auto answers = answersTo("Measure", "client-a");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].hasSet);

    KvDeviceSetSoftwareMeasureAvailable(plugin->deviceObject(), 0);
    EXPECT_EQ(answersTo("Measure", "client-a").at(0).code, kErrorSoftwareCannotMeasure);
    KvDeviceSetCalibrationStatus(plugin->deviceObject(), 0);
    EXPECT_EQ(answersTo("Measure", "client-a").at(0).code, kErrorCalibrationNeeded);
    answersTo("SetAttribute", "client-a", {{"key", "AutoCalibratesOnButtonPress"}, {"value", "no"}});
    EXPECT_FALSE(plugin->autoCalibratesOnButtonPress());
    EXPECT_EQ(answersTo("Measure", "client-a").at(0).code, kErrorCannotCalibrateOnButtonPress);
    auto calibrate = answersTo("Calibrate", "client-a", {{"source", "hardware"}});
    ASSERT_EQ(calibrate.size(), 2u);
    EXPECT_EQ(calibrate[0].command, "BeginCalibrate");
    EXPECT_EQ(calibrate[1].code, kErrorCannotCalibrateOnButtonPress);
    answersTo("SetAttribute", "client-a", {{"key", "AutoCalibratesOnButtonPress"}, {"value", "Yes"}});
    EXPECT_TRUE(plugin->autoCalibratesOnButtonPress());
}

TEST_F(DevicePluginTest, LockRefusesOtherClientsUntilItLapsesOrIsReleased)
{
    attach();
    EXPECT_EQ(answersTo("Lock", "client-a").at(0).code, 0);
    EXPECT_EQ(plugin->lockHolder(), "client-a");
    EXPECT_TRUE(plugin->lockTimerPending());

    EXPECT_EQ(answersTo("Measure", "client-b").at(0).code, kErrorDeviceLocked);
    EXPECT_EQ(answersTo("Lock", "client-b").at(0).code, kErrorDeviceLocked);
    EXPECT_EQ(answersTo("Unlock", "client-b").at(0).code, kErrorDeviceLocked);
    EXPECT_EQ(answersTo("DieAQuickDeath", "client-b").at(0).code, kErrorDeviceLocked) << "nor can B end the instrument";
    EXPECT_TRUE(answersTo("Status", "client-b").empty()) << "status requests pass the lock, answered by status";
    EXPECT_EQ(answersTo("GetCommands", "client-b").at(0).code, 0);
    // A client cannot pass the lock by claiming that the instrument's button sent its command.
    EXPECT_EQ(answersTo("Measure", "client-b", {{"source", "hardware"}}).at(0).code, kErrorDeviceLocked);
    EXPECT_EQ(answersTo("Measure", "client-a").at(0).code, 0) << "the holder measures";

    // The lock timer fires: the lock lapses and B measures.
    onCentreThread([&] { TestInstrument::deviceLockTimerCallback(nullptr, plugin); });
    EXPECT_EQ(plugin->lockHolder(), "");
    EXPECT_FALSE(plugin->lockTimerPending());
    EXPECT_EQ(answersTo("Measure", "client-b").at(0).code, 0);

    // Locked again and released by its holder.
    answersTo("Lock", "client-a");
    EXPECT_EQ(answersTo("Unlock", "client-a").at(0).code, 0);
    EXPECT_EQ(plugin->lockHolder(), "");
    EXPECT_FALSE(plugin->lockTimerPending());
    EXPECT_EQ(answersTo("Unlock", "client-b").at(0).code, 0) << "unlocking an unlocked device changes nothing";
}

TEST_F(DevicePluginTest, TheInstrumentsOwnButtonPassesTheLock)
{
    attach();
    answersTo("Lock", "client-a");
    const std::string self = KvStringGetCString(KvDeviceCenterGetProcessIdentifier(KvDeviceCenterGetDistributedCenter()));
    EXPECT_EQ(answersTo("Measure", self.c_str(), {{"source", "hardware"}}).at(0).code, 0);
    EXPECT_EQ(answersTo("Measure", self.c_str()).at(0).code, kErrorDeviceLocked) << "only button commands";
}

TEST_F(DevicePluginTest, LockTimeoutIsCutToThirtySeconds)
{
    attach();
    // The centre's loop on a clock that moves only when the test moves it. Timers added meanwhile
    // (the centre's attempts to reach the closed port) come due that much later once its own clock
    // is back.
    kv::RunLoop* loop = kv::as<kv::RunLoop>(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()));
    const double start = loop->now();
    std::atomic<double> now{start};
    const lumeroc::test::ScopedOverride<kv::RunLoop::Clock> clock(
        [] { return kv::RunLoop::Clock(); },   // none: the loop's own
        [loop](kv::RunLoop::Clock next) { loop->setClock(std::move(next)); }, [&now] { return now.load(); });

    struct Case { double asked; double held; double lapsed; };
    const Case cases[] = {{120.0, 29.99, 30.01}, {10.0, 9.99, 10.01}, {-5.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        plugin->lockSeconds = c.asked;
        now = start;
        answersTo("Lock", "client-a");
        if (c.held > 0) {
            now = start + c.held;
            EXPECT_EQ(lockHolderAfterTimers(), "client-a");
        }
        now = start + c.lapsed;
        EXPECT_EQ(lockHolderAfterTimers(), "");
    }
}

TEST_F(DevicePluginTest, StatusCarriesTheLockHolderAndTheIdentity)
{
    attach();
    answersTo("Lock", "client-a");
    {
        std::unique_lock<std::mutex> guard(observed.lock);
        ASSERT_TRUE(observed.changed.wait_for(guard, std::chrono::seconds(20), [&] { return observed.lockHolder == "client-a"; }));
    }
    KvDeviceRef device = plugin->deviceObject();
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetAttribute(device, str("_sid_"))), "sid-1");
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetAttribute(device, str("DevicePath"))), kLabPath);
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetAttribute(device, str("DisplayName"))), "Test instrument");
    EXPECT_EQ(KvStringGetIntValue(KvDeviceGetAttribute(device, str("DeviceProcessPID"))), getpid());
    onCentreThread([&] { TestInstrument::deviceLockTimerCallback(nullptr, plugin); });
    EXPECT_EQ(KvDeviceGetLockHolder(device), nullptr) << "no holder is a null holder, not an empty text";
}

// An instrument's thread changes the device and announces it, commands change the lock holder on
// the centre's thread, a third thread turns a setting and another announces: each status leaves
// whole and the last one carries the last values. (The sanitizers judge the rest: without the
// device's own lock an announcement encoded attributes that another thread was replacing.)
TEST_F(DevicePluginTest, StatusesStayWholeWhileThreadsChangeTheDevice)
{
    attach();
    constexpr int kRounds = 600;
    std::atomic<int> ready{0};
    auto startTogether = [&ready] {
        ++ready;
        while (ready.load() < 4)
            std::this_thread::yield();
    };
    std::vector<std::thread> threads;
    threads.emplace_back([&] {   // the instrument's thread
        startTogether();
        KvDeviceRef device = plugin->deviceObject();
        for (int i = 0; i < kRounds; ++i) {
            const auto value = KvAdopt(KvStringCreateWithCString(std::to_string(i).c_str()));
            KvDeviceSetAttributeForKey(device, str("Progress"), value.get());
            KvDeviceSetMode(device, value.get());
            const auto modes = KvAdopt(KvArrayCreate());
            KvArrayAppendValue(modes.get(), value.get());
            KvDeviceSetModes(device, modes.get());
            KvDeviceSetCalibrationStatus(device, 1);
            plugin->announceStatusNoRunLoop();
        }
    });
    threads.emplace_back([&] {   // clients locking and unlocking
        startTogether();
        for (int i = 0; i < kRounds; ++i)
            send(i % 2 ? "Unlock" : "Lock", "client-a");
    });
    threads.emplace_back([&] {   // a setting turned from yet another thread
        startTogether();
        for (int i = 0; i < kRounds; ++i)
            plugin->setAutoCalibrateOnButtonPress(i % 2 == 1);
    });
    startTogether();
    for (int i = 0; i < kRounds; ++i)
        plugin->announceStatus();
    for (std::thread& t : threads)
        t.join();

    plugin->announceStatus();
    std::unique_lock<std::mutex> guard(observed.lock);
    ASSERT_TRUE(observed.changed.wait_for(guard, std::chrono::seconds(20), [&] {
        return observed.progress == std::to_string(kRounds - 1) && observed.lockHolder.empty();
    })) << "the last status carries the last values";
    EXPECT_GE(observed.statuses, 2 * kRounds);
    EXPECT_EQ(observed.brokenStatuses, 0);
    EXPECT_TRUE(plugin->autoCalibratesOnButtonPress());
}

TEST_F(DevicePluginTest, PollingStopsWithOneStop)
{
    EXPECT_FALSE(plugin->isPolling());
    plugin->beginPolling();
    plugin->beginPolling();
    EXPECT_TRUE(plugin->isPolling());
    plugin->stopPolling();
    EXPECT_FALSE(plugin->isPolling()) << "one stop ends any number of begins";
    plugin->beginPolling();   // starts again from zero
    EXPECT_TRUE(plugin->isPolling());
    plugin->stopPolling();
    EXPECT_FALSE(plugin->isPolling());
}

} // namespace

// The poll interval comes from the daemon's environment only as a plain number in its bounds; any
// other value leaves the instrument's own three seconds.
TEST(DevicePluginPollInterval, TakesOnlyAPlainNumberWithinItsBounds)
{
    const struct {
        const char* value;   // null: unset
        double seconds;
    } cases[] = {{nullptr, 3.0}, {"0.1", 0.1}, {"60", 60.0}, {"0.05", 0.05}, {"0.01", 3.0}, {"61", 3.0},
                 {"0", 3.0},     {"-1", 3.0}, {"", 3.0},    {"0.5s", 3.0},  {"fast", 3.0}, {"nan", 3.0}};
    for (const auto& c : cases) {
        const auto environment = lumeroc::test::scopedEnvironment("KVDD_POLL_INTERVAL", c.value ? QByteArray(c.value) : QByteArray());
        EXPECT_DOUBLE_EQ(DevicePlugin::pollInterval(), c.seconds) << (c.value ? c.value : "unset");
    }
}
