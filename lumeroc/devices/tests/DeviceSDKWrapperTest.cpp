// The Qt-side instrument wrapper: only answers to its last command become signals.

#include "ControllerTestSupport.h"

#include "Customization.h"
#include "DeviceSDKWrapper.h"
#include "KvMeasurementSetWrapper.h"
#include "Logger.h"
#include "MainLogText.h"

#include <QFile>

using namespace devicetest;
namespace dc = DeviceConstants;

namespace {

struct Signals
{
    std::mutex lock;
    std::vector<std::string> seen;
    void add(const std::string& text)
    {
        std::lock_guard<std::mutex> guard(lock);
        seen.push_back(text);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(seen, {});
    }
};

void listen(DeviceSDKWrapper& wrapper, Signals& out)
{
    QObject::connect(&wrapper, &DeviceSDKWrapper::sgDeviceError, &wrapper,
                     [&](int code, int device) { out.add("error " + std::to_string(code) + " " + std::to_string(device)); },
                     Qt::DirectConnection);
    QObject::connect(&wrapper, &DeviceSDKWrapper::sgMeasurementSetReceived, &wrapper,
                     [&](KvMeasurementSetWrapper* set, int device) {
                         delete set;
                         out.add("set " + std::to_string(device));
                     },
                     Qt::DirectConnection);
    QObject::connect(&wrapper, &DeviceSDKWrapper::sgLockCommand, &wrapper,
                     [&](bool ok) { out.add(std::string("lock ") + (ok ? "ok" : "failed")); }, Qt::DirectConnection);
}

TEST(DeviceSDKWrapper, OnlyAnswersToTheLastCommandBecomeSignals)
{
    DeviceSDKWrapper wrapper;
    Signals out;
    listen(wrapper, out);
    wrapper.registerWithDeviceCenter();
    ScriptedInstrument instrument(dc::kKvDeviceIdentifierSpectrel, uniquePath("wrapper"));
    instrument.setAttribute("IsBlackCalibrated", "TRUE");
    instrument.post();
    EXPECT_TRUE(wrapper.isBlackCalibrated(0));
    EXPECT_EQ(DeviceSDKWrapper::deviceTypeForName(KvConstStringCreateWithCString("Pembrel")), 10);
    EXPECT_EQ(DeviceSDKWrapper::deviceTypeForName(KvConstStringCreateWithCString("Other")), -1);

    ScriptedReply reading = ScriptedReply::reading();
    reading.code = 5;
    instrument.script("Measure", reading);
    ASSERT_TRUE(wrapper.measure(0));
    instrument.settle();
    EXPECT_EQ(out.take(), (std::vector<std::string>{"error 5 0", "set 0"}));

    // A lock answered with an error; then an unlock, which keeps the lock's receipt as the last one.
    instrument.script("Lock", ScriptedReply::failing(3));
    instrument.script("Unlock", ScriptedReply::failing(9));
    ASSERT_TRUE(wrapper.lock(0));
    instrument.settle();
    ASSERT_TRUE(wrapper.unlock(0));
    instrument.settle();
    EXPECT_EQ(out.take(), (std::vector<std::string>{"error 3 0", "lock failed"}));

    // An answer to a command sent by someone else: nothing, even with an error.
    instrument.answerUnasked("Measure", {}, ScriptedReply::failing(6));
    EXPECT_TRUE(out.take().empty());

    EXPECT_FALSE(wrapper.measure(5));
    EXPECT_TRUE(lumeroc::test::mainLogText().contains("DeviceSDKWrapper::getDevice(): device 5 not handled"));
}

} // namespace
