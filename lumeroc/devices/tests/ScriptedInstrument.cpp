/*
 * Plays a measuring instrument towards the device services, so that controllers can be tested
 * without hardware. A command arrives on the services' delivery thread in onCommand(), which
 * records it, looks up a scripted reply and then answers through respond(), holds the command back
 * or stays silent. The test thread changes the device object and publishes it with post(). Both
 * threads share the script, the records and the marker counters under m_lock. settle() sends
 * marker commands through the same queue, so the test knows when earlier traffic has been handled.
 * ManualTimer is a timer that expires only when the test fires it.
 */
#include "ScriptedInstrument.h"

#include "DeviceCenter.h"
#include "KvHolder.h"

#include <chrono>

namespace devicetest {

namespace {

// Nothing here releases the result, so it can be passed straight into a call. A text that needs
// releasing comes from ownedText() instead.
KvStringRef str(const std::string& text)
{
    return KvConstStringCreateWithCString(text.c_str());
}

// A text of its own for one call: the setter it is handed to keeps a reference of its own.
KvHolder<KvStringRef> ownedText(const std::string& value)
{
    return KvAdopt(KvStringCreateWithCString(value.c_str()));
}

// All instruments listen to this one device name; the command name of a marker is the path of the
// instrument that sent it.
const char* const kMarkerDevice = "ScriptedInstrumentMarker";

} // namespace

ScriptedInstrument::ScriptedInstrument(const std::string& name, const std::string& path)
    : m_name(name)
    , m_path(path)
    , m_device(KvDeviceCreate())
    , m_features(KvDictionaryCreate())
{
    TorvaneDevice::DeviceCenter::instance();   // the cache hears every device from the start
    KvDeviceSetName(m_device, str(name));
    KvDeviceSetPath(m_device, str(path));
    KvDeviceSetSerialNumber(m_device, str("SN-" + path));
    setUsable(true);
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    // The centre gets the bare address of this object as context, so the instrument must stay
    // where it is until the destructor has unregistered both observers.
    KvDeviceCenterRegisterCommandObserver(centre, this, str(name), &ScriptedInstrument::onCommand, 1);
    KvDeviceCenterRegisterCommandObserver(centre, this, str(kMarkerDevice), &ScriptedInstrument::onCommand, 1);
}

ScriptedInstrument::~ScriptedInstrument()
{
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    // Closing comes before unregistering because close() settles, and settling needs the marker
    // observer. Without it each of the 8 passes would wait out its 20 seconds, 160 in all. The
    // references are released last, when no observer is registered to use them.
    close();
    KvDeviceCenterUnregisterCommandObserver(centre, this, str(m_name));
    KvDeviceCenterUnregisterCommandObserver(centre, this, str(kMarkerDevice));
    for (auto& held : m_held)
        KvRelease(held.first);
    for (auto& last : m_last)
        KvRelease(last.second);
    KvRelease(m_features);
    KvRelease(m_device);
}

void ScriptedInstrument::setUsable(bool usable)
{
    KvDeviceSetConnected(m_device, usable);
    KvDeviceSetAvailable(m_device, usable);
    KvDeviceSetEnabled(m_device, usable);
}

void ScriptedInstrument::setAttribute(const std::string& key, const std::string& value)
{
    KvDeviceSetAttributeForKey(m_device, str(key), ownedText(value).get());
}

void ScriptedInstrument::removeAttribute(const std::string& key)
{
    KvDeviceSetAttributeForKey(m_device, str(key), nullptr);
}

void ScriptedInstrument::setArrayAttribute(const std::string& key, const std::vector<std::string>& values)
{
    KvArrayRef array = KvArrayCreate();
    for (const std::string& value : values)
        KvArrayAppendValue(array, str(value));
    KvDeviceSetAttributeForKey(m_device, str(key), array);
    KvRelease(array);
}

void ScriptedInstrument::setFeature(const std::string& key, bool on)
{
    KvNumberRef number = KvNumberCreateWithBoolean(on);
    KvDictionarySetObjectForKey(m_features, str(key), number);
    KvRelease(number);
    // The dictionary is kept for the life of the instrument and handed over whole, so features set
    // earlier remain when another one is added or switched off.
    KvDeviceSetAttributeForKey(m_device, str("Features"), m_features);
}

void ScriptedInstrument::setMode(const std::string& mode)
{
    KvDeviceSetMode(m_device, str(mode));
}

void ScriptedInstrument::setModes(const std::vector<std::string>& modes)
{
    // An empty list still sends an array, one with no entries, rather than null.
    KvArrayRef array = KvArrayCreate();
    for (const std::string& mode : modes)
        KvArrayAppendValue(array, str(mode));
    KvDeviceSetModes(m_device, array);
    KvRelease(array);
}

void ScriptedInstrument::setCalibrationStatus(int status)
{
    KvDeviceSetCalibrationStatus(m_device, status);
}

void ScriptedInstrument::post()
{
    KvDevicePostStatus(m_device);
    settle();
}

void ScriptedInstrument::close()
{
    KvDevicePostClose(m_device);
    settle();
}

// A reply stays in force for every later command of that name until it is replaced, since
// onCommand() copies it and does not use it up. The name may also carry the "key" argument, as in
// "SetAttribute Name".
void ScriptedInstrument::script(const std::string& command, ScriptedReply reply)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_script[command] = std::move(reply);
}

void ScriptedInstrument::onCommand(void* context, KvDeviceCommandRef command)
{
    auto* self = static_cast<ScriptedInstrument*>(context);
    const std::string name = KvStringGetCString(KvDeviceCommandGetCommandName(command));
    const std::string device = KvStringGetCString(KvDeviceCommandGetDeviceName(command));
    // Markers return before anything is recorded, so they never show up in received() or count in
    // waitForCommands().
    if (device == kMarkerDevice) {
        if (name != self->m_path)
            return;   // another instrument's marker
        std::lock_guard<std::mutex> guard(self->m_lock);
        ++self->m_markersSeen;
        self->m_changed.notify_all();
        return;
    }
    Received received{name, {}};
    if (KvDictionaryRef arguments = KvDeviceCommandGetArguments(command)) {
        for (size_t i = 0; i < KvDictionaryGetCount(arguments); ++i) {
            KvStringRef key = KvDictionaryGetKeyAtIndex(arguments, i);
            // The cast relies on each argument value being a string.
            received.arguments[KvStringGetCString(key)] =
                KvStringGetCString((KvStringRef)KvDictionaryGetObjectForKey(arguments, key));
        }
    }
    // A command without a script entry is answered with this default reply.
    ScriptedReply reply;
    {
        std::lock_guard<std::mutex> guard(self->m_lock);
        self->m_received.push_back(received);
        // A reply scripted for the command with its "key" argument ("SetAttribute Name") comes first.
        const auto key = received.arguments.find("key");
        // Without a "key" argument the search starts as failed and goes straight on to the plain
        // command name.
        auto it = key == received.arguments.end() ? self->m_script.end() : self->m_script.find(name + " " + key->second);
        if (it == self->m_script.end())
            it = self->m_script.find(name);
        if (it != self->m_script.end())
            reply = it->second;
        // The command must outlive this callback, so a reference is taken here; answerHeld() gives
        // it back after answering, or the destructor does if the command was never answered.
        if (reply.held)
            self->m_held.emplace_back(static_cast<KvDeviceCommandRef>(const_cast<void*>(KvRetain(command))), reply);
        // Holds the latest command of each name for answerAgain(). The first lookup inserts a null
        // entry; later ones release the older command before it is replaced.
        KvDeviceCommandRef& last = self->m_last[name];
        if (last)
            KvRelease(last);
        last = static_cast<KvDeviceCommandRef>(const_cast<void*>(KvRetain(command)));
        self->m_changed.notify_all();
    }
    // The answer is posted after the lock has been given up. The mutex is not recursive, so
    // anything that the answer sets off must be able to take it again.
    if (!reply.silent && !reply.held)
        self->respond(command, reply);
}

void ScriptedInstrument::answerHeld()
{
    std::vector<std::pair<KvDeviceCommandRef, ScriptedReply>> held;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Swapping empties the member under the lock, so the answers go out without it. A command
        // that is held while these are sent lands in the new list and waits for the next call.
        // This method does not settle; the caller does that if needed.
        held.swap(m_held);
    }
    for (auto& [command, reply] : held) {
        respond(command, reply);
        KvRelease(command);
    }
}

// Sends a further answer to the latest command of this name, even if it has been answered already.
// If none has come, it returns without posting or settling.
void ScriptedInstrument::answerAgain(const std::string& command, const ScriptedReply& reply)
{
    KvDeviceCommandRef last = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_last.find(command);
        // A reference of its own is needed, because a newer command of the same name makes
        // onCommand() release the stored one while this answer is being built.
        if (it != m_last.end())
            last = static_cast<KvDeviceCommandRef>(const_cast<void*>(KvRetain(it->second)));
    }
    if (!last)
        return;
    respond(last, reply);
    KvRelease(last);
    settle();
}

// Measurements are attached independently of the data. The data has one source: dictionaries, sent
// as one encoded array, take precedence over raw bytes. Each object created here is released once
// it has been handed on.
void ScriptedInstrument::respond(KvDeviceCommandRef command, const ScriptedReply& reply)
{
    KvDeviceCommandResponseRef response = KvDeviceCommandResponseCreate(command);
    KvDeviceCommandResponseSetCode(response, reply.code);
    if (!reply.measurements.empty()) {
        KvMeasurementSetRef set = KvMeasurementSetCreate();
        for (const ScriptedMeasurement& m : reply.measurements) {
            KvMeasurementRef measurement = KvMeasurementCreate(str(m.mode));
            KvMeasurementColorRef color = KvMeasurementColorCreate(str(m.colorSpace));
            KvMeasurementColorSetDoubleValues(color, m.values.data(), m.values.size());
            for (const auto& [key, value] : m.attributes)
                KvMeasurementColorSetAttribute(color, str(key), ownedText(value).get());
            KvMeasurementAddColor(measurement, color);
            KvMeasurementSetAddMeasurement(set, measurement);
            KvRelease(color);
            KvRelease(measurement);
        }
        KvDeviceCommandResponseSetMeasurementSet(response, set);
        KvRelease(set);
    }
    if (!reply.dictionaries.empty()) {
        KvArrayRef array = KvArrayCreate();
        for (const auto& entries : reply.dictionaries) {
            KvDictionaryRef dictionary = KvDictionaryCreate();
            for (const auto& [key, value] : entries)
                KvDictionarySetObjectForKey(dictionary, str(key), ownedText(value).get());
            KvArrayAppendValue(array, dictionary);
            KvRelease(dictionary);
        }
        KvDataRef data = KvCoderCopyEncodedDataWithRootObject(array);
        KvDeviceCommandResponseSetData(response, data);
        KvRelease(data);
        KvRelease(array);
    } else if (reply.hasData) {
        KvDataRef data = KvDataCreateWithBytes(reply.data.data(), reply.data.size());
        KvDeviceCommandResponseSetData(response, data);
        KvRelease(data);
    }
    KvDeviceCommandResponsePost(response);
    KvRelease(response);
}

void ScriptedInstrument::answerUnasked(const std::string& name, const std::map<std::string, std::string>& arguments,
                                       ScriptedReply reply)
{
    // This command is never sent; it only gives the response a name, a device and arguments, as
    // for a press of the instrument's button. It therefore does not appear in received() either.
    KvDeviceCommandRef command = KvDeviceCommandCreate(str(name));
    KvDeviceCommandSetDeviceName(command, str(m_name));
    KvDeviceCommandSetDevicePath(command, str(m_path));
    for (const auto& [key, value] : arguments)
        KvDeviceCommandSetArgument(command, str(key), ownedText(value).get());
    respond(command, reply);
    KvRelease(command);
    settle();
}

std::vector<ScriptedInstrument::Received> ScriptedInstrument::received() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

std::vector<std::string> ScriptedInstrument::receivedNames() const
{
    std::vector<std::string> names;
    // received() takes the lock and returns a copy, so this method must not lock m_lock itself.
    for (const Received& r : received())
        names.push_back(r.name);
    return names;
}

// Counts all commands since the instrument was built, not since the last call. Returns false if
// the count is not reached within 20 seconds.
bool ScriptedInstrument::waitForCommands(size_t count)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(20), [&] { return m_received.size() >= count; });
}

void ScriptedInstrument::flushOnce()
{
    int expected = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Each marker has a running number: the third flush waits until three markers have been
        // seen. The lock is given up before sending, because onCommand() needs it to count the
        // marker.
        expected = ++m_markers;
    }
    KvDeviceCommandRef marker = KvDeviceCommandCreate(str(m_path));
    KvDeviceCommandSetDeviceName(marker, str(kMarkerDevice));
    __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), marker);
    KvRelease(marker);
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait_for(guard, std::chrono::seconds(20), [&] { return m_markersSeen >= expected; });
}

// Must not be called from a callback on the delivery thread, which would then wait for a marker
// that only it can deliver.
void ScriptedInstrument::settle()
{
    // One thread delivers everything in order: each marker passes what was queued before it, and
    // the answers a callback posts are queued before the next marker. Chains of a few commands and
    // answers settle within these passes.
    for (int i = 0; i < 8; ++i)
        flushOnce();
}

void ManualTimer::beforeNextStart(std::function<void()> call)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_beforeStart = std::move(call);
}

// The duration is ignored. The hook is taken out first, so it runs for one start only, and it runs
// without the lock and before the new callback is stored. A hook that calls fire() or stop()
// therefore acts on the previous callback. Starting a running timer replaces its callback and
// still counts as a start.
void ManualTimer::start(double, std::function<void()> expired)
{
    std::function<void()> before;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        before.swap(m_beforeStart);
    }
    if (before)
        before();
    std::lock_guard<std::mutex> guard(m_lock);
    m_expired = std::move(expired);
    ++m_starts;
}

// Drops the callback without running it; the number of starts is kept.
void ManualTimer::stop()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_expired = nullptr;
}

bool ManualTimer::running() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<bool>(m_expired);
}

int ManualTimer::starts() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_starts;
}

void ManualTimer::fire()
{
    std::function<void()> expired;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The callback is moved out before it runs, so running() is already false inside it, and
        // it can start the timer again without losing the new callback. Firing a stopped timer
        // does nothing.
        expired.swap(m_expired);
    }
    if (expired)
        expired();
}

} // namespace devicetest
