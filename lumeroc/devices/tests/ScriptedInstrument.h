#pragma once

#include "DeviceController.h"
#include "Glimra3DeviceControllerListener.h"
#include "PembrelDeviceControllerListener.h"
#include "SpectrelDeviceControllerListener.h"
#include "TabroDeviceControllerListener.h"
#include "ICommandTimer.h"

#include "TorvaneDevice.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devicetest {

// One measurement of a scripted answer: a colour with its values and attributes.
struct ScriptedMeasurement
{
    std::string mode = "SpotReflectance";
    std::string colorSpace = "XYZ";
    std::vector<double> values = {41.2, 21.3, 1.9};
    std::map<std::string, std::string> attributes;
};

struct ScriptedReply
{
    int code = 0;
    std::vector<ScriptedMeasurement> measurements;
    bool hasData = false;
    std::string data;                                           // raw bytes
    std::vector<std::map<std::string, std::string>> dictionaries; // encoded as an array of dictionaries
    bool silent = false;                                        // no answer at all
    bool held = false;                                          // answered when the test says (answerHeld)

    static ScriptedReply failing(int value)
    {
        ScriptedReply reply;
        reply.code = value;
        return reply;
    }
    static ScriptedReply none()
    {
        ScriptedReply reply;
        reply.silent = true;
        return reply;
    }
    static ScriptedReply reading(std::vector<ScriptedMeasurement> measurements = {ScriptedMeasurement{}})
    {
        ScriptedReply reply;
        reply.measurements = std::move(measurements);
        return reply;
    }
    static ScriptedReply heldReading()
    {
        ScriptedReply reply = reading();
        reply.held = true;
        return reply;
    }
};

// A simulated instrument published through the device-services library in this process: the
// device centre delivers what it posts to this process's own observers. It answers every command of
// its device name on the library's thread by the script (code 0 and nothing else by default) and
// records the commands with their arguments.
class ScriptedInstrument
{
public:
    struct Received
    {
        std::string name;
        std::map<std::string, std::string> arguments;
    };

    ScriptedInstrument(const std::string& name, const std::string& path);
    ~ScriptedInstrument();
    ScriptedInstrument(const ScriptedInstrument&) = delete;
    ScriptedInstrument& operator=(const ScriptedInstrument&) = delete;

    void setUsable(bool usable);
    void setAttribute(const std::string& key, const std::string& value);
    void removeAttribute(const std::string& key);
    void setArrayAttribute(const std::string& key, const std::vector<std::string>& values);
    void setFeature(const std::string& key, bool on);
    void setMode(const std::string& mode);
    void setModes(const std::vector<std::string>& modes);
    void setCalibrationStatus(int status);
    void post();   // publishes the status and waits until this process has heard it
    void close();  // publishes the device's end and waits until this process has heard it

    void script(const std::string& command, ScriptedReply reply);
    // Sends a response for a command the instrument started itself (the button), through its own command.
    void answerUnasked(const std::string& command, const std::map<std::string, std::string>& arguments,
                       ScriptedReply reply);

    // Answers the commands whose replies were held, in the order they came.
    void answerHeld();
    // Answers the last command named `command` once more (a chart scan answers row by row), and
    // waits until the answer has been delivered.
    void answerAgain(const std::string& command, const ScriptedReply& reply);

    std::vector<Received> received() const;
    std::vector<std::string> receivedNames() const;
    bool waitForCommands(size_t count);
    // Waits until everything sent so far (and the answers to it) has been delivered.
    void settle();
    const std::string& path() const { return m_path; }

    static void onCommand(void* context, KvDeviceCommandRef command);

private:
    void respond(KvDeviceCommandRef command, const ScriptedReply& reply);
    void flushOnce();

    std::string m_name;
    std::string m_path;
    KvDeviceRef m_device;
    KvDictionaryRef m_features;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::string, ScriptedReply> m_script;
    std::vector<Received> m_received;
    std::vector<std::pair<KvDeviceCommandRef, ScriptedReply>> m_held;   // retained
    std::map<std::string, KvDeviceCommandRef> m_last;                   // by name, retained
    int m_markers = 0;
    int m_markersSeen = 0;
};

// A command timer the test fires by hand. A test may run something once at the next start, before
// the watch is armed.
class ManualTimer : public TorvaneDevice::ICommandTimer
{
public:
    void start(double seconds, std::function<void()> expired) override;
    void stop() override;
    bool running() const;
    void fire();
    int starts() const;
    void beforeNextStart(std::function<void()> call);

private:
    mutable std::mutex m_lock;
    std::function<void()> m_expired;
    std::function<void()> m_beforeStart;
    int m_starts = 0;
};

// Records what a controller tells its listeners (device-change notices are only counted).
template <typename Interface>
class RecorderT : public Interface
{
public:
    using Controller = TorvaneDevice::DeviceController;
    void deviceControllerDidChangeState(Controller*, int state) override { add("state " + std::to_string(state)); }
    void deviceControllerDidReceiveMeasurement(Controller*, const std::vector<TorvaneDevice::Measurement>& m) override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            measurements = m;
        }
        add("measurements " + std::to_string(m.size()));
    }
    void deviceControllerDidBeginCalibration(Controller*) override { add("begin calibration"); }
    void deviceControllerDidCalibrate(Controller*, bool fromButton, int errorCode) override
    {
        add(std::string("calibrated ") + (fromButton ? "button " : "software ") + std::to_string(errorCode));
    }
    void deviceControllerDidChangeMode(Controller*, std::string mode) override { add("mode " + mode); }
    void deviceControllerDidChangeCalibrationStatus(Controller*, int status) override
    {
        add("calibration status " + std::to_string(status));
    }
    void deviceControllerDidFail(Controller*, int errorCode) override { add("fail " + std::to_string(errorCode)); }
    void deviceControllerDidChangeAttributes(Controller*, const std::map<std::string, std::string>& changes) override
    {
        std::string text = "attributes";
        for (const auto& [key, value] : changes)
            text += " " + key + "=" + value;
        add(text);
    }
    void deviceControllerDidChangeDevice(Controller*) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++deviceChanges;
        m_changed.notify_all();
    }

    void add(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back(event);
        m_changed.notify_all();
    }
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events;
    }
    // Waits (at most 20 s) for the event after the last one waited for; true when it came.
    bool waitFor(const std::string& event)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(20), [&] {
            for (size_t i = m_cursor; i < m_events.size(); ++i)
                if (m_events[i] == event) {
                    m_cursor = i + 1;
                    return true;
                }
            return false;
        });
    }
    void clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.clear();
        m_cursor = 0;
    }

    std::vector<TorvaneDevice::Measurement> measurements;
    int deviceChanges = 0;

protected:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    size_t m_cursor = 0;
};

using Recorder = RecorderT<TorvaneDevice::IDeviceControllerListener>;

struct SpectrelRecorder : RecorderT<TorvaneDevice::SpectrelDeviceControllerListener>
{
    void deviceControllerDidBeginMeasurement(Controller*, bool fromButton) override
    {
        add(std::string("begin measurement ") + (fromButton ? "button" : "software"));
    }
};

struct PembrelRecorder : RecorderT<TorvaneDevice::PembrelDeviceControllerListener>
{
    void deviceControllerDidBeginMeasurement(Controller*, bool fromButton) override
    {
        add(std::string("begin measurement ") + (fromButton ? "button" : "software"));
    }
};

struct Glimra3Recorder : RecorderT<TorvaneDevice::Glimra3DeviceControllerListener>
{
    void deviceControllerDidReceiveCalibrationKeys(Controller*, const std::vector<std::string>& keys) override
    {
        std::string text = "keys";
        for (const std::string& key : keys)
            text += " " + key;
        add(text);
    }
    void deviceControllerDidDisconnect() override { add("disconnected"); }
};

struct TabroRecorder : RecorderT<TorvaneDevice::TabroDeviceControllerListener>
{
    void deviceControllerDidReadChart(Controller*) override { add("read chart"); }
};

} // namespace devicetest
