// Two processes, this test (the program's side) and a test device process, talk through the real
// daemon server over loopback TCP on a free port.

#include "DeviceServer.h"
#include "IDeviceServerManager.h"
#include "KvHolder.h"
#include "RunLoop.h"
#include "TorvaneDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

// What the library's callbacks saw, guarded for the test thread.
struct Events
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> deviceEvents;
    unsigned int lastChanges = 0;
    std::string lastAttribute;
    std::vector<std::thread::id> callbackThreads;
    KvHolder<KvDeviceCommandResponseRef> response;

    // Waits for a real event from the other process, at most 20 s.
    bool waitFor(const std::function<bool()>& condition, double seconds = 20)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::duration<double>(seconds), condition);
    }
};

void onDevice(void* context, KvDeviceRef device, int kind)
{
    auto* events = static_cast<Events*>(context);
    std::lock_guard<std::mutex> guard(events->lock);
    events->deviceEvents.push_back(kind);
    events->lastChanges = KvDeviceGetChanges(device);
    events->lastAttribute = KvStringGetCString(KvDeviceGetAttribute(device, str("MeasureCount")));
    events->callbackThreads.push_back(std::this_thread::get_id());
    events->changed.notify_all();
}

void onResponse(void* context, KvDeviceCommandResponseRef response)
{
    auto* events = static_cast<Events*>(context);
    std::lock_guard<std::mutex> guard(events->lock);
    events->response = KvRetainHeld(response);
    events->callbackThreads.push_back(std::this_thread::get_id());
    events->changed.notify_all();
}

class PluginWatch : public IDeviceServerManager
{
public:
    void pluginSocketConnected(DeviceClient*) override { set(connected); }
    void pluginSocketDisconnected(const std::string&) override { set(disconnected); }
    void clientSocketDisconnected(const std::string&) override {}
    // The test device is the child this test started (its pid is known once spawned: the server's
    // question waits for it).
    pid_t pluginProcessFor(const std::string&) override
    {
        std::lock_guard<std::mutex> guard(lock);
        return child;
    }
    std::mutex& childLock() { return lock; }
    pid_t child = 0;
    bool wait(bool& flag)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return flag; });
    }
    bool connected = false, disconnected = false;

private:
    void set(bool& flag)
    {
        std::lock_guard<std::mutex> guard(lock);
        flag = true;
        changed.notify_all();
    }
    std::mutex lock;
    std::condition_variable changed;
};

// Reaps the child within 20 s; a child that is still there then is killed (and reaped), so a lost
// Quit fails the test instead of hanging it.
bool reapWithin(pid_t child, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

void sendTo(const char* deviceName, KvStringRef commandName)
{
    const auto command = KvAdopt(KvDeviceCommandCreate(commandName));
    KvDeviceCommandSetDeviceName(command.get(), str(deviceName));
    __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
}

TEST(Loopback, CommandResponseAndStatusBetweenTwoProcesses)
{
    // The daemon's server on its own thread, on a free loopback port.
    PluginWatch watch;
    kv::RunLoop* loop = new kv::RunLoop();
    auto* server = new DeviceServer(loop, &watch, {});
    ASSERT_TRUE(server->serve(0));
    const std::string port = std::to_string(server->localPort());
    std::thread serverThread([loop] { loop->run(); });
    ::setenv("TORVANE_DEVICE_PORT", port.c_str(), 1);

    // The program's side: this process.
    Events events;
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceName(center, str("Quorlen"));
    KvDeviceCenterRegisterDeviceObserver(center, &events, str("TestDevice"), onDevice);
    KvDeviceCenterRegisterCommandResponseObserver(center, &events, str("TestDevice"), onResponse, 0);

    // The device's side: the other process.
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(TEST_DEVICE_PATH), nullptr};
    {
        std::lock_guard<std::mutex> guard(watch.childLock());
        ASSERT_EQ(::posix_spawn(&child, TEST_DEVICE_PATH, nullptr, nullptr, argv, environ), 0);
        watch.child = child;
    }
    ASSERT_TRUE(watch.wait(watch.connected)) << "the test device acknowledged itself as a device server";
    ASSERT_TRUE(events.waitFor([&] { return KvDeviceCenterIsConnected(center) != 0; }) || KvDeviceCenterIsConnected(center));

    // Status on request: the device appears. A request that reaches the daemon before the device's
    // process has told it what it listens to is relayed to no one, as a program's first polls may
    // be: the program asks again, as the centre's own resync does.
    bool appeared = false;
    for (int i = 0; i < 20 && !appeared; ++i) {
        sendTo("TestDevice", kKvDeviceCommandStatus);
        appeared = events.waitFor([&] { return !events.deviceEvents.empty(); }, 1);
    }
    ASSERT_TRUE(appeared);
    EXPECT_EQ(events.deviceEvents[0], kKvDeviceEventAppeared);
    KvDeviceRef device = KvDeviceCenterGetDeviceByName(center, str("TestDevice"));
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetPath(device)), "sim:test-device-1");
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetSerialNumber(device)), "SN-0001");
    EXPECT_TRUE(KvDeviceGetConnected(device));

    // Command and response with a measurement set.
    const auto receipt = KvAdopt(KvDeviceSendMeasureCommand(device));
    ASSERT_TRUE(events.waitFor([&] { return events.response.get() != nullptr; }));
    {
        std::lock_guard<std::mutex> guard(events.lock);
        const auto answered = KvAdopt(KvDeviceCommandResponseCopyCommand(events.response.get()));
        EXPECT_TRUE(KvEqual(KvDeviceCommandGetReceipt(answered.get()), receipt.get())) << "the response names our command";
        EXPECT_STREQ(KvStringGetCString(KvReceiptGetSource(KvDeviceCommandGetReceipt(answered.get()))), "Quorlen");
        EXPECT_EQ(KvDeviceCommandResponseGetCode(events.response.get()), 0);
        const auto set = KvAdopt(KvDeviceCommandResponseCopyMeasurementSet(events.response.get()));
        ASSERT_EQ(KvMeasurementSetGetCount(set.get()), 2u);
        KvMeasurementColorRef spectral =
            KvMeasurementGetColorForColorSpace(KvMeasurementSetGetMeasurementAtIndex(set.get(), 1), str("Spectral"));
        ASSERT_EQ(KvMeasurementColorGetNumberOfValues(spectral), 36u);
        double values[36];
        ASSERT_TRUE(KvMeasurementColorGetDoubleValues(spectral, values));
        EXPECT_DOUBLE_EQ(values[35], 0.5 + 0.35 + 1);
    }

    // The status broadcast after the measurement reports what changed.
    ASSERT_TRUE(events.waitFor([&] { return events.lastAttribute == "1"; }));
    EXPECT_EQ(events.deviceEvents.back(), kKvDeviceEventChanged);
    EXPECT_EQ(events.lastChanges, unsigned(kKvDeviceChangeAttributes));

    // The end of the device, and of its process.
    sendTo("TestDevice", str("Quit"));
    ASSERT_TRUE(events.waitFor([&] { return events.deviceEvents.back() == kKvDeviceEventGone; }));
    EXPECT_EQ(KvDeviceCenterGetDeviceByName(center, str("TestDevice")), nullptr);
    int status = -1;
    ASSERT_TRUE(reapWithin(child, status)) << "the test device did not end after Quit";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(watch.wait(watch.disconnected));

    // Every callback came on the library's own thread, not on this one.
    {
        std::lock_guard<std::mutex> guard(events.lock);
        for (std::thread::id id : events.callbackThreads)
            EXPECT_NE(id, std::this_thread::get_id());
    }

    KvDeviceCenterUnregisterDeviceObserver(center, &events, str("TestDevice"));
    KvDeviceCenterUnregisterCommandResponseObserver(center, &events, str("TestDevice"));
    loop->schedule([loop, server] {
        delete server;
        loop->stop();
    });
    serverThread.join();
    loop->release();
}

} // namespace
