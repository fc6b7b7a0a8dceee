// The adapter between a controller and its page: callbacks from the device services' thread reach
// the page on its own thread in their order, one at a time even when the page lets pending events
// through in the middle of one, and are dropped once the page has gone.
#include "QueuedDeviceListener.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using TorvaneDevice::DeviceController;

namespace {

// A page that records what it hears and, like a page animating its scene, processes pending events
// while it handles a state.
struct RecordingPage : TorvaneDevice::TabroDeviceControllerListener
{
    std::vector<std::string> heard;
    int depth = 0;
    int deepest = 0;
    std::function<void(int)> onState;

    void enter(const std::string& what)
    {
        heard.push_back(what);
        deepest = std::max(deepest, ++depth);
    }
    void deviceControllerDidChangeState(DeviceController*, int state) override
    {
        enter("state " + std::to_string(state));
        if (onState)
            onState(state);
        QCoreApplication::processEvents();
        --depth;
    }
    void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<TorvaneDevice::Measurement>& m) override
    {
        enter("readings " + std::to_string(m.size()));
        QCoreApplication::processEvents();
        --depth;
    }
    void deviceControllerDidBeginCalibration(DeviceController*) override {}
    void deviceControllerDidCalibrate(DeviceController*, bool, int) override {}
    void deviceControllerDidChangeMode(DeviceController*, std::string) override {}
    void deviceControllerDidChangeCalibrationStatus(DeviceController*, int) override {}
    void deviceControllerDidFail(DeviceController*, int code) override
    {
        enter("failed " + std::to_string(code));
        --depth;
    }
    void deviceControllerDidChangeAttributes(DeviceController*, const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(DeviceController*) override {}
    void deviceControllerDidReadChart(DeviceController*) override
    {
        enter("chart");
        --depth;
    }
};

} // namespace

TEST(QueuedDeviceListener, CallbacksFromAnotherThreadComeInOrderAndNeverInsideEachOther)
{
    RecordingPage page;
    QObject alive;
    QueuedTabroListener adapter(&page, &alive);
    std::thread services([&] {
        adapter.deviceControllerDidChangeState(nullptr, 4);
        adapter.deviceControllerDidReceiveMeasurement(nullptr, {});
        adapter.deviceControllerDidReceiveMeasurement(nullptr, {});
        adapter.deviceControllerDidReadChart(nullptr);
        adapter.deviceControllerDidFail(nullptr, 9);
        adapter.deviceControllerDidChangeState(nullptr, 305);
    });
    services.join();
    EXPECT_TRUE(page.heard.empty()) << "nothing runs on the services' thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.heard.size() == 6; }, 5000));
    EXPECT_EQ(page.heard, (std::vector<std::string>{"state 4", "readings 0", "readings 0", "chart", "failed 9", "state 305"}));
    EXPECT_EQ(page.deepest, 1) << "a queued callback waited for the one that let events through";
}

TEST(QueuedDeviceListener, PageThreadCallsRunAtOnceAndQueuedOnesWaitForTheOutermost)
{
    RecordingPage page;
    QObject alive;
    QueuedKeltListener adapter(&page, &alive);
    std::thread services([&] { adapter.deviceControllerDidFail(nullptr, 60); });
    services.join();   // queued behind what follows
    // The page asks for the next step inside its handler: the controller's answer on the page's
    // thread comes at once, inside the handler; the queued failure only after both returned.
    page.onState = [&](int state) {
        if (state == 104)
            adapter.deviceControllerDidChangeState(nullptr, 101);
    };
    adapter.deviceControllerDidChangeState(nullptr, 104);
    EXPECT_EQ(page.heard, (std::vector<std::string>{"state 104", "state 101", "failed 60"}));
    EXPECT_EQ(page.deepest, 2);
}

TEST(QueuedDeviceListener, CallbacksForAPageThatHasGoneAreDropped)
{
    RecordingPage page;
    auto alive = std::make_unique<QObject>();
    QueuedSpectrelListener adapter(nullptr, alive.get());
    auto kept = std::make_unique<QueuedTabroListener>(&page, alive.get());
    std::thread services([&] { kept->deviceControllerDidChangeState(nullptr, 1); });
    services.join();
    alive.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.heard.empty());
    kept->deviceControllerDidChangeState(nullptr, 1);   // on the page's thread, after its end
    EXPECT_TRUE(page.heard.empty());
}
