// One instrument of "kvdd app" seen by this process as a client of the device services, for the
// end-to-end tests of the plug-ins and of the programs that read through the daemon: every command
// response the device centre hands over kept in order (its code, message, data and measurement
// set), commands sent to the instrument, and waits for states: an answer to a command, or a
// condition checked again at every answer and device announcement (a minute at most unless said).
// The test registers the observers with the client as context (listen) and removes them before the
// daemon goes (stopListening). For test targets that link lumeroc_test_daemon. Header only.
#pragma once

#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lumeroc::test {

// The device-services values as text and numbers (a test says `using namespace lumeroc::test::kv`).
namespace kv {

inline KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

inline std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

// A colour's attribute as text ("" when it has none).
inline std::string colourAttribute(KvMeasurementColorRef c, const char* key)
{
    return text(KvMeasurementColorGetAttribute(c, str(key)));
}

// A colour's values (none for no colour).
inline std::vector<double> values(KvMeasurementColorRef c)
{
    std::vector<double> v(c ? KvMeasurementColorGetNumberOfValues(c) : 0);
    if (c)
        KvMeasurementColorGetDoubleValues(c, v.data());
    return v;
}

// A response's command name, code, message and measurement set (none when it carries none), into
// a record of the test's own with those four fields (a test that observes several devices itself).
template <class Record>
void readResponse(KvDeviceCommandResponseRef r, Record& record)
{
    const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(r));
    record.command = text(KvDeviceCommandGetCommandName(command.get()));
    record.code = KvDeviceCommandResponseGetCode(r);
    record.message = text(KvDeviceCommandResponseGetMessage(r));
    if (KvDeviceCommandResponseContainsMeasurementSet(r)) {
        if (auto set = KvAdopt(KvDeviceCommandResponseCopyMeasurementSet(r)))
            record.set = std::make_shared<const KvHolder<KvMeasurementSetRef>>(std::move(set));
    }
}

} // namespace kv

using kv::str;
using kv::text;

class DeviceClient
{
public:
    // One answer as the client saw it.
    struct Answer
    {
        std::string command;
        int code = 0;
        std::string message;
        std::string data;
        std::shared_ptr<const KvHolder<KvMeasurementSetRef>> set;
    };

    using Arguments = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::chrono::seconds kMinute{60};

    // The instrument by the plug-in's device name and the device path it publishes.
    DeviceClient(const char* deviceName, const char* path) : m_name(deviceName), m_path(path) {}
    DeviceClient(const DeviceClient&) = delete;
    DeviceClient& operator=(const DeviceClient&) = delete;

    const char* path() const { return m_path; }

    // Registers this process at the device centre as `source`, and this client as the observer of
    // the device's responses and, with `devices`, of its announcements.
    void listen(const char* source, bool devices = false)
    {
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterRegisterSourceName(centre, str(source));
        KvDeviceCenterRegisterCommandResponseObserver(centre, this, str(m_name), &observe, 1);
        if (devices)
            KvDeviceCenterRegisterDeviceObserver(centre, this, str(m_name), &observeDevice);
    }

    void stopListening()
    {
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterUnregisterCommandResponseObserver(centre, this, str(m_name));
        KvDeviceCenterUnregisterDeviceObserver(centre, this, str(m_name));
    }

    // Called with each new answer, under the client's lock: a test may react at once (with a
    // command of its own, sent without post(), which takes the lock).
    void setOnAnswer(std::function<void(const Answer&)> react)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_onAnswer = std::move(react);
    }

    std::size_t answerCount()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_answers.size();
    }

    // Sends a command to the instrument; the number of answers before it.
    std::size_t post(const char* name, const Arguments& arguments = {}, const std::string* data = nullptr)
    {
        const std::size_t before = answerCount();
        const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
        KvDeviceCommandSetDeviceName(command.get(), str(m_name));
        KvDeviceCommandSetDevicePath(command.get(), str(m_path));
        for (const auto& [k, v] : arguments)
            KvDeviceCommandSetArgument(command.get(), str(k.c_str()), KvAdopt(KvStringCreateWithCString(v.c_str())).get());
        if (data)
            KvDeviceCommandSetData(command.get(), KvAdopt(KvDataCreateWithBytes(data->data(), data->size())).get());
        __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
        return before;
    }

    // The answers to `command` from index `from` on, once `enough` holds for them (or after `limit`).
    std::vector<Answer> answersTo(const std::string& command, std::size_t from,
                                  const std::function<bool(const std::vector<Answer>&)>& enough,
                                  std::chrono::seconds limit = kMinute)
    {
        std::vector<Answer> found;
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, limit, [&] {
            found.clear();
            for (std::size_t i = from; i < m_answers.size(); ++i)
                if (m_answers[i].command == command)
                    found.push_back(m_answers[i]);
            return enough(found);
        });
        return found;
    }

    // The first answer to `command` from index `from` on for which `wanted` holds; code 9999 when
    // none came within `limit`.
    Answer answerTo(const std::string& command, std::size_t from,
                    const std::function<bool(const Answer&)>& wanted = {}, std::chrono::seconds limit = kMinute)
    {
        Answer found{command, 9999, {}, {}, nullptr};
        answersTo(
            command, from,
            [&](const std::vector<Answer>& answers) {
                for (const Answer& a : answers)
                    if (!wanted || wanted(a)) {
                        found = a;
                        return true;
                    }
                return false;
            },
            limit);
        return found;
    }

    // Sends a command and waits for its answer (code 9999 when none came within a minute).
    Answer send(const char* name, const Arguments& arguments = {}, const std::string* data = nullptr)
    {
        return answerTo(name, post(name, arguments, data));
    }

    // Waits (woken by every answer and device announcement, and with `recheck` at least that often;
    // at most `limit`) until `done` holds.
    bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = kMinute,
                   std::chrono::milliseconds recheck = std::chrono::milliseconds::zero())
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::unique_lock<std::mutex> guard(m_lock);
        const auto holds = [&] {
            guard.unlock();
            const bool ok = done();
            guard.lock();
            return ok;
        };
        if (recheck == std::chrono::milliseconds::zero())
            return m_changed.wait_until(guard, deadline, holds);
        while (!holds()) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            m_changed.wait_until(guard, std::min(now + recheck, deadline));
        }
        return true;
    }

    // The instrument as the device centre publishes it (null before it is announced).
    KvHolder<KvDeviceRef> device() const
    {
        return KvRetainHeld(KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), str(m_path)));
    }

    std::string attribute(const char* key) const
    {
        const auto d = device();
        return d ? text(KvDeviceGetAttribute(d.get(), str(key))) : "";
    }

private:
    // Keeps a response (the device centre's thread calls it).
    static void observe(void* context, KvDeviceCommandResponseRef r)
    {
        auto* self = static_cast<DeviceClient*>(context);
        const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(r));
        Answer a;
        a.command = text(KvDeviceCommandGetCommandName(command.get()));
        a.code = KvDeviceCommandResponseGetCode(r);
        a.message = text(KvDeviceCommandResponseGetMessage(r));
        if (KvDataRef data = KvDeviceCommandResponseGetData(r))
            a.data.assign(static_cast<const char*>(KvDataGetBytes(data)), KvDataGetLength(data));
        if (KvDeviceCommandResponseContainsMeasurementSet(r))
            a.set = std::make_shared<const KvHolder<KvMeasurementSetRef>>(KvAdopt(KvDeviceCommandResponseCopyMeasurementSet(r)));
        std::lock_guard<std::mutex> guard(self->m_lock);
        self->m_answers.push_back(a);
        if (self->m_onAnswer)
            self->m_onAnswer(a);
        self->m_changed.notify_all();
    }

    static void observeDevice(void* context, KvDeviceRef, int)
    {
        auto* self = static_cast<DeviceClient*>(context);
        std::lock_guard<std::mutex> guard(self->m_lock);
        self->m_changed.notify_all();
    }

    const char* m_name;
    const char* m_path;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Answer> m_answers;
    std::function<void(const Answer&)> m_onAnswer;
};

} // namespace lumeroc::test
