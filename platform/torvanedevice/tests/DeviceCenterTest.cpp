// The device centre of one process with no daemon to reach (the test runs with the daemon's port
// pointed at a closed one): what the process posts reaches its own observers, on the library's
// thread, with the same filtering as through the daemon.

#include "DistributedCenter.h"
#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using kvtest::Owned;
using kvtest::str;

// A device of this name and path, published to the centre (its first status posted).
Owned publishedDevice(const char* name, const char* path)
{
    KvDeviceRef d = KvDeviceCreate();
    KvDeviceSetName(d, str(name));
    KvDeviceSetPath(d, str(path));
    KvDevicePostStatus(d);
    return Owned{d};
}

struct Seen
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void add(std::string what)
    {
        std::lock_guard<std::mutex> guard(lock);
        events.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
    }
    // Waits (at most 20 s) for the library's thread to deliver `n` events in all.
    bool waitForCount(size_t n)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return events.size() >= n; });
    }
    // Sends a marker command through the centre and waits until it is seen: everything sent
    // before it has been delivered by then (one thread delivers, in order).
    void flush(KvDeviceCenterRef center, const char* name)
    {
        Owned marker{KvDeviceCommandCreate(str(name))};
        KvDeviceCommandSetDeviceName((KvDeviceCommandRef)marker.ref, str("CentreTestDevice"));
        __KvDeviceCenterSendCommand(center, (KvDeviceCommandRef)marker.ref);
        std::unique_lock<std::mutex> guard(lock);
        const std::string expected = std::string("command ") + name;
        // Later deliveries may follow the marker: each marker name is used once.
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(20), [&] {
            return std::find(events.begin(), events.end(), expected) != events.end();
        }));
    }
};

void onCommand(void* context, KvDeviceCommandRef command)
{
    auto* seen = static_cast<Seen*>(context);
    std::string name = KvStringGetCString(KvDeviceCommandGetCommandName(command));
    seen->add("command " + name);
    if (name == "Measure") {
        Owned response{KvDeviceCommandResponseCreate(command)};
        KvDeviceCommandResponseSetCode((KvDeviceCommandResponseRef)response.ref, 5);
        KvDeviceCommandResponsePost((KvDeviceCommandResponseRef)response.ref);
    }
}

void onResponse(void* context, KvDeviceCommandResponseRef response)
{
    Owned command{KvDeviceCommandResponseCopyCommand(response)};
    KvReceiptRef receipt = KvDeviceCommandGetReceipt((KvDeviceCommandRef)command.ref);
    static_cast<Seen*>(context)->add(std::string("response ") + std::to_string(KvDeviceCommandResponseGetCode(response))
                                     + (receipt ? " mine" : " foreign"));
}

void onDevice(void* context, KvDeviceRef device, int kind)
{
    static_cast<Seen*>(context)->add("device " + std::to_string(kind) + " changes " + std::to_string(KvDeviceGetChanges(device)));
}

// The version comes from the library itself: no daemon runs here, and it is the build's version.
TEST(DeviceCenter, VersionIsTheLibrarysOwnWithoutADaemon)
{
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    ASSERT_FALSE(KvDeviceCenterIsConnected(center));
    KvStringRef version = KvDeviceCenterGetVersion(center);
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(KvStringGetCString(version), PROJECT_VERSION_TEXT);
    EXPECT_EQ(version, KvDeviceCenterGetVersion(center));
    EXPECT_EQ(KvDeviceCenterGetVersion(nullptr), nullptr);
}

TEST(DeviceCenter, WithoutADaemonTheProcessHearsItself)
{
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    ASSERT_FALSE(KvDeviceCenterIsConnected(center));
    Seen seen;
    Seen all;   // every response of the device, also to commands nobody in this process sent
    KvDeviceCenterRegisterSourceName(center, str("CentreTest"));
    KvDeviceCenterRegisterCommandObserver(center, &seen, str("CentreTestDevice"), onCommand, 1);
    KvDeviceCenterRegisterCommandResponseObserver(center, &seen, str("CentreTestDevice"), onResponse, 0);
    KvDeviceCenterRegisterCommandResponseObserver(center, &all, str("CentreTestDevice"), onResponse, 1);
    KvDeviceCenterRegisterDeviceObserver(center, &seen, str("CentreTestDevice"), onDevice);

    // A device is published, changes, and ends.
    Owned device = publishedDevice("CentreTestDevice", "sim:centre-test");
    auto d = (KvDeviceRef)device.ref;
    ASSERT_TRUE(seen.waitForCount(1));
    KvDeviceSetCalibrationStatus(d, 1);
    KvDeviceSetMode(d, kKvDeviceModeSpotEmission);
    KvDevicePostStatus(d);
    ASSERT_TRUE(seen.waitForCount(2));
    KvDeviceRef cached = KvDeviceCenterGetDeviceByPath(center, str("sim:centre-test"));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(KvDeviceGetCalibrationStatus(cached), 1);
    Owned named{KvDeviceCenterCopyDevicesWithName(center, str("CentreTestDevice"))};
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)named.ref), 1u);

    // A command sent to it is observed, answered, and the answer comes back with our receipt.
    KvReceiptRef receipt = KvDeviceSendMeasureCommand(cached);
    EXPECT_STREQ(KvStringGetCString(KvReceiptGetProcessIdentifier(receipt)),
                 KvStringGetCString(KvDeviceCenterGetProcessIdentifier(center)));
    EXPECT_STREQ(KvStringGetCString(KvReceiptGetSource(receipt)), "CentreTest");
    KvRelease(receipt);
    ASSERT_TRUE(seen.waitForCount(4));
    ASSERT_TRUE(all.waitForCount(1));

    // A forwarded command keeps its (missing) receipt: its answer is nobody's here, so only the
    // observer of all responses hears it.
    Owned forwarded{KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    KvDeviceCommandSetDeviceName((KvDeviceCommandRef)forwarded.ref, str("CentreTestDevice"));
    KvDeviceCenterForwardCommand(center, (KvDeviceCommandRef)forwarded.ref);
    ASSERT_TRUE(all.waitForCount(2));

    KvDevicePostClose(d);
    seen.flush(center, "Marker1");
    EXPECT_EQ(KvDeviceCenterGetDeviceByPath(center, str("sim:centre-test")), nullptr);

    // After unregistering, nothing more arrives.
    KvDeviceCenterUnregisterDeviceObserver(center, &seen, str("CentreTestDevice"));
    KvDeviceCenterUnregisterCommandResponseObserver(center, &all, str("CentreTestDevice"));
    KvDevicePostStatus(d);
    seen.flush(center, "Marker2");

    const std::vector<std::string> expected = {
        "device 1 changes 0",
        "device 3 changes " + std::to_string(kKvDeviceChangeCalibrationStatus | kKvDeviceChangeMode),
        "command Measure",
        "response 5 mine",
        "command Measure",
        "device 2 changes 0",
        "command Marker1",
        "command Marker2",
    };
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        EXPECT_EQ(seen.events, expected);
        for (std::thread::id id : seen.threads)
            EXPECT_NE(id, std::this_thread::get_id()) << "callbacks come on the library's thread";
    }
    {
        std::lock_guard<std::mutex> guard(all.lock);
        EXPECT_EQ(all.events, (std::vector<std::string>{"response 5 mine", "response 5 foreign"}));
    }
    KvDeviceCenterUnregisterCommandObserver(center, &seen, str("CentreTestDevice"));
    KvDeviceCenterUnregisterCommandResponseObserver(center, &seen, str("CentreTestDevice"));
}

TEST(DeviceCenter, ALateObserverFirstHearsTheDevicesAlreadyKnown)
{
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    Seen early;
    KvDeviceCenterRegisterDeviceObserver(center, &early, str("LateTestDevice"), onDevice);
    Owned device = publishedDevice("LateTestDevice", "sim:centre-late");
    auto d = (KvDeviceRef)device.ref;
    ASSERT_TRUE(early.waitForCount(1));

    // Registered after the device was published: of its name, of every name, of another name.
    Seen late, other;
    KvDeviceCenterRegisterCommandObserver(center, &late, str("CentreTestDevice"), onCommand, 1);
    KvDeviceCenterRegisterDeviceObserver(center, &late, str("LateTestDevice"), onDevice);
    KvDeviceCenterRegisterDeviceObserver(center, &other, str("OtherDevice"), onDevice);
    late.flush(center, "Marker3");
    KvDevicePostClose(d);
    late.flush(center, "Marker4");
    {
        std::lock_guard<std::mutex> guard(late.lock);
        EXPECT_EQ(late.events, (std::vector<std::string>{"device 1 changes 0", "command Marker3", "device 2 changes 0",
                                                          "command Marker4"}));
        for (std::thread::id id : late.threads)
            EXPECT_NE(id, std::this_thread::get_id()) << "on the library's thread";
    }
    {
        std::lock_guard<std::mutex> guard(other.lock);
        EXPECT_TRUE(other.events.empty());
    }
    KvDeviceCenterUnregisterDeviceObserver(center, &early, str("LateTestDevice"));
    KvDeviceCenterUnregisterDeviceObserver(center, &late, str("LateTestDevice"));
    KvDeviceCenterUnregisterDeviceObserver(center, &other, str("OtherDevice"));
    KvDeviceCenterUnregisterCommandObserver(center, &late, str("CentreTestDevice"));
}

// A process that follows a device name (its events and all its responses) asks the daemon once to
// start the plug-in process of a ghost; not after a failed launch, and not for a mere watcher.
TEST(DeviceCenter, AFollowerWakesAGhostOnceAndNotAfterAFailedLaunch)
{
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    Seen seen;   // the commands of the ghost's name, which without a daemon come back here
    KvDeviceCenterRegisterCommandObserver(center, &seen, str("GhostDevice"), onCommand, 1);
    KvDeviceCenterRegisterCommandObserver(center, &seen, str("CentreTestDevice"), onCommand, 1);
    auto ghost = [](const char* path, const char* launchError) {
        KvDeviceRef d = KvDeviceCreate();
        KvDeviceSetName(d, str("GhostDevice"));
        KvDeviceSetPath(d, str(path));
        KvDeviceSetProxy(d, 1);
        KvDeviceSetAttributeForKey(d, kKvDeviceLastLaunchErrorCode, str(launchError));
        KvDevicePostStatus(d);
        return Owned{d};
    };
    Owned watched = ghost("sim:ghost-watched", "0");
    KvDeviceCenterRegisterDeviceObserver(center, &seen, str("GhostDevice"), onDevice);
    seen.flush(center, "Marker5");

    Seen responses;
    KvDeviceCenterRegisterCommandResponseObserver(center, &responses, str("GhostDevice"), onResponse, 1);
    seen.flush(center, "Marker6");
    KvDevicePostStatus((KvDeviceRef)watched.ref);   // the same ghost again
    Owned failed = ghost("sim:ghost-failed", "-1021");
    seen.flush(center, "Marker7");
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "command __Unproxy__"), 1);
        const auto woken = std::find(seen.events.begin(), seen.events.end(), "command __Unproxy__");
        EXPECT_GT(woken - std::find(seen.events.begin(), seen.events.end(), "command Marker5"), 0)
            << "only once it also follows the responses";
    }
    KvDevicePostClose((KvDeviceRef)watched.ref);
    KvDevicePostClose((KvDeviceRef)failed.ref);
    seen.flush(center, "Marker8");
    KvDeviceCenterUnregisterDeviceObserver(center, &seen, str("GhostDevice"));
    KvDeviceCenterUnregisterCommandResponseObserver(center, &responses, str("GhostDevice"));
    KvDeviceCenterUnregisterCommandObserver(center, &seen, str("GhostDevice"));
    KvDeviceCenterUnregisterCommandObserver(center, &seen, str("CentreTestDevice"));
}

TEST(DeviceCenter, RunLoopServesTheCallersLoopUntilStopped)
{
    // A job for the main run loop runs on this (the main) thread while it waits in the centre's
    // run loop, and stops it.
    static std::thread::id ranOn;
    CFRunLoopScheduleSource(CFRunLoopGetMain(), [](void*) {
        ranOn = std::this_thread::get_id();
        KvDeviceCenterStopRunLoop(KvDeviceCenterGetDistributedCenter());
    }, nullptr);
    KvDeviceCenterRunLoop(KvDeviceCenterGetDistributedCenter());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Answers "Read" for HeadTestDevice with a reading.
void answerWithAReading(void*, KvDeviceCommandRef command)
{
    if (std::string(KvStringGetCString(KvDeviceCommandGetCommandName(command))) != "Read")
        return;
    Owned response{KvDeviceCommandResponseCreate(command)};
    Owned set{KvMeasurementSetCreate()};
    Owned measurement{KvMeasurementCreate(kKvDeviceModeSpotEmission)};
    KvMeasurementSetAddMeasurement((KvMeasurementSetRef)set.ref, (KvMeasurementRef)measurement.ref);
    KvDeviceCommandResponseSetMeasurementSet((KvDeviceCommandResponseRef)response.ref, (KvMeasurementSetRef)set.ref);
    KvDeviceCommandResponsePost((KvDeviceCommandResponseRef)response.ref);
}

void onResponseParts(void* context, KvDeviceCommandResponseRef response)
{
    Owned command{KvDeviceCommandResponseCopyCommand(response)};
    auto c = (KvDeviceCommandRef)command.ref;
    KvStringRef path = KvDeviceCommandGetDevicePath(c);
    static_cast<Seen*>(context)->add(std::string(KvStringGetCString(KvDeviceCommandGetCommandName(c))) + " for "
                                     + (path ? KvStringGetCString(path) : "-") + ", "
                                     + std::to_string(KvDictionaryGetCount(KvDeviceCommandGetArguments(c))) + " arguments, "
                                     + (KvDeviceCommandResponseContainsMeasurementSet(response) ? "a reading" : "no reading"));
}

// While every response observer of the process reads only which command was answered (as the
// daemon's does), responses reach them without the command's arguments and the readings; once
// another observer reads them too, all observers get the whole response.
TEST(DeviceCenter, ResponsesAreDecodedAsFarAsTheirObserversRead)
{
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    ASSERT_FALSE(KvDeviceCenterIsConnected(center));
    auto* centre = kv::as<kv::DistributedCenter>(center);
    ASSERT_NE(centre, nullptr);
    Seen heads, wholes, commands;
    KvDeviceCenterRegisterCommandObserver(center, &commands, str("HeadTestDevice"), answerWithAReading, 1);
    centre->addResponseObserver(&heads, nullptr, onResponseParts, true, true);
    auto read = [&] {
        Owned command{KvDeviceCommandCreateForDevice(str("Read"), str("HeadTestDevice"), str("sim:head-test"), nullptr)};
        for (const char* key : {"Mode", "Patch", "Chart"})
            KvDeviceCommandSetArgument((KvDeviceCommandRef)command.ref, str(key), str("x"));
        __KvDeviceCenterSendCommand(center, (KvDeviceCommandRef)command.ref);
    };
    read();
    ASSERT_TRUE(heads.waitForCount(1));
    KvDeviceCenterRegisterCommandResponseObserver(center, &wholes, str("HeadTestDevice"), onResponseParts, 1);
    read();
    ASSERT_TRUE(heads.waitForCount(2));
    ASSERT_TRUE(wholes.waitForCount(1));
    KvDeviceCenterUnregisterCommandResponseObserver(center, &wholes, str("HeadTestDevice"));
    read();
    ASSERT_TRUE(heads.waitForCount(3));
    KvDeviceCenterUnregisterCommandResponseObserver(center, &heads, nullptr);
    KvDeviceCenterUnregisterCommandObserver(center, &commands, str("HeadTestDevice"));

    // Read's arguments are its three and "Device" (the device's name).
    const std::string head = "Read for sim:head-test, 0 arguments, no reading";
    const std::string whole = "Read for sim:head-test, 4 arguments, a reading";
    {
        std::lock_guard<std::mutex> guard(heads.lock);
        EXPECT_EQ(heads.events, (std::vector<std::string>{head, whole, head}));
    }
    std::lock_guard<std::mutex> guard(wholes.lock);
    EXPECT_EQ(wholes.events, (std::vector<std::string>{whole}));
}

} // namespace
