#include "DistributedCenter.h"

#include "CenterConnection.h"
#include "Coder.h"
#include "KvDeviceConstants.h"
#include "KvLog.h"
#include "Protocol.h"
#include "RunLoop.h"
#include "RunLoopTimer.h"
#include "ServiceSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unistd.h>

namespace kv {

namespace {

constexpr double kReconnectDelay = 1.0;
// While no daemon listens yet, the tries come quickly at first and slow down to kReconnectDelay: a
// daemon started just after this process is found at once, an absent one costs a try a second.
constexpr double kFirstConnectDelay = 0.02;
constexpr size_t kRetiredPerDevice = 16;
constexpr int32_t kAckTypeServesDevice = 2;
constexpr int kResyncPolls = 10;
// Commands a client sends in any one second. The daemon's limit is 51 per second of its own clock;
// the margin covers commands that wait in the socket and reach it together.
constexpr size_t kCommandsPerSecond = 40;

std::string makeProcessIdentifier()
{
    char host[256] = "localhost";
    ::gethostname(host, sizeof host - 1);
    std::random_device random;
    char text[320];
    std::snprintf(text, sizeof text, "%d@%s-%08x", static_cast<int>(::getpid()), host, random());
    return text;
}

std::string deviceKey(const KvDeviceObject& d)
{
    return d.path->text().empty() ? "name:" + d.name->text() : d.path->text();
}

} // namespace

DistributedCenter* DistributedCenter::instance()
{
    static DistributedCenter* center = [] {
        auto* c = new DistributedCenter();
        std::atexit([] { instance()->shutdown(); });
        return c;
    }();
    return center;
}

DistributedCenter::DistributedCenter()
    : KvObject(kType), m_loop(new RunLoop()), m_uid(makeProcessIdentifier()),
      m_uidText(Ref<KvString>::adopt(new KvString(m_uid))), m_resyncPolls(kResyncPolls),
      m_connectDelay(kFirstConnectDelay)
{
    // The first connection polls too: a daemon that was running before this process started has
    // published its devices already and does not publish them again for a newcomer.
    m_thread = std::thread([this] { m_loop->run(); });
    m_threadId = m_thread.get_id();
    m_loop->schedule([this] { tryConnect(); });
}

void DistributedCenter::shutdown()
{
    m_loop->stop();
    if (m_thread.joinable()) {
        if (onLibraryThread())
            m_thread.detach();   // the process ends from a callback: the thread cannot wait for itself
        else
            m_thread.join();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_connection)
        m_connection->forceDisconnect();
}

void DistributedCenter::tryConnect()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_connection)
            return;
    }
    auto connection = std::make_shared<CenterConnection>(this);
    const unsigned short port = ServiceSettings::load().port;
    if (!connection->connectTo("127.0.0.1", port)) {
        // No daemon yet: try again shortly.
        const double delay = m_connectDelay;
        m_connectDelay = std::min(kReconnectDelay, m_connectDelay * 2);
        callLater([](CFRunLoopTimerRef, void* info) { static_cast<DistributedCenter*>(info)->tryConnect(); }, delay);
        return;
    }
    m_connectDelay = kFirstConnectDelay;
    {
        // The acknowledgement goes first, before any other thread can send on the connection: the
        // daemon serves commands only in the name the connection acknowledged. Under the
        // acknowledgement lock, a source name registered meanwhile is in this one or sent after it.
        std::lock_guard<std::mutex> sending(m_ackLock);
        const std::string ack = acknowledgement();
        connection->write(ack.data(), ack.size());
        for (int32_t kind = kProtocolNotificationCommand; kind <= kProtocolNotificationDeviceClose; ++kind) {
            std::string bytes = Protocol::frame(nullptr, 0, 3, kProtocolTypeRegister, kind, ::getpid(), Protocol::wallClockSeconds());
            connection->write(bytes.data(), bytes.size());
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_connection = connection;
    }
    connection->attach();
    KvLogInfo("[DeviceCenter] - connected to the device daemon on port %u\n", port);
    resync();
}

void DistributedCenter::connectionLost()
{
    KvLogWarning("[DeviceCenter] - lost the connection to the device daemon; reconnecting\n");
    std::shared_ptr<CenterConnection> gone;
    std::vector<Ref<KvDeviceObject>> devices;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        gone.swap(m_connection);
        for (auto& [key, device] : m_devices)
            devices.push_back(device);
        m_resyncPolls = kResyncPolls;
    }
    // The daemon's devices went with it: each observer hears every one of them go at once, and
    // hears them again from the daemon that comes back (see tryConnect).
    // Under the delivery lock, as every delivery: an observer that unregisters meanwhile (its
    // object about to go, perhaps from a stack frame) must not be called after it has returned.
    {
        std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
        for (const auto& device : devices)
            deliverStatus(device.get(), true);
    }
    // The connection is still on the call stack: let it go on the next pass. The next try waits a
    // moment: a daemon that refused this process (all its places taken) would otherwise be asked
    // again and again as fast as it can refuse.
    m_loop->schedule([gone] {});
    callLater([](CFRunLoopTimerRef, void* info) { static_cast<DistributedCenter*>(info)->tryConnect(); }, kReconnectDelay);
}

// On connecting (the first time and after a lost connection): asks the daemon for the status of
// its devices ("poll") until one is heard or kResyncPolls polls have gone out, a second apart (a
// daemon that has just started may not yet hear them).
void DistributedCenter::resync()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_resyncPolls <= 0 || !m_connection)
            return;
        --m_resyncPolls;
    }
    auto poll = Ref<KvCommand>::adopt(new KvCommand("poll"));
    send(poll.get());
    callLater([](CFRunLoopTimerRef, void* info) { static_cast<DistributedCenter*>(info)->resync(); }, kReconnectDelay);
}

void DistributedCenter::callLater(CFRunLoopTimerCallBack callback, double delay)
{
    CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(delay, 0, callback, &context);
    m_loop->addTimer(as<RunLoopTimer>(timer));
    CFRelease(timer);
}

bool DistributedCenter::isConnected()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_connection != nullptr;
}

std::string DistributedCenter::acknowledgement()
{
    std::string payload(8 + 1024, '\0');
    {
        std::lock_guard<std::mutex> guard(m_lock);
        int32_t fields[2] = {m_server ? kAckTypeServesDevice : 0, static_cast<int32_t>(::getpid())};
        std::memcpy(&payload[0], fields, sizeof fields);   // native byte order, as the daemon reads them
        std::memcpy(&payload[8], m_uid.data(), std::min<size_t>(m_uid.size(), 1023));
        payload += m_sourceName;
        payload.push_back('\0');
    }
    return Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeAck, 0, ::getpid(), Protocol::wallClockSeconds());
}

void DistributedCenter::sendAcknowledgement()
{
    // The daemon keeps the last acknowledgement it reads. Built and written under one lock, the last
    // one written carries the latest name and role: otherwise the library thread's acknowledgement
    // on connecting, built before registerSourceName changed them, could be written after the one
    // registerSourceName sends, and the daemon would take this process for a plain client.
    std::lock_guard<std::mutex> sending(m_ackLock);
    std::shared_ptr<CenterConnection> connection;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        connection = m_connection;
    }
    if (!connection)
        return;
    const std::string bytes = acknowledgement();
    connection->write(bytes.data(), bytes.size());
}

void DistributedCenter::registerSourceName(const std::string& name, bool asServer)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_sourceName = name;
        m_server = asServer;
    }
    sendAcknowledgement();
}

void DistributedCenter::addDeviceObserver(void* context, const KvString* name, KvDeviceObserverCallBack callback)
{
    Observer observer{context, name ? name->text() : "", !name, reinterpret_cast<void*>(callback), false, false};
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_deviceObservers.push_back(observer);
    }
    // A late observer still learns of the devices already published: each reaches it as having
    // appeared, on the library's thread, like any device event.
    m_loop->schedule([this, observer] { announceKnownDevices(observer); });
}

void DistributedCenter::announceKnownDevices(const Observer& observer)
{
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::vector<Ref<KvDeviceObject>> known;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const bool registered = std::any_of(m_deviceObservers.begin(), m_deviceObservers.end(), [&](const Observer& o) {
            return o.context == observer.context && o.anyName == observer.anyName && o.name == observer.name
                   && o.callback == observer.callback;
        });
        if (!registered)
            return;   // unregistered meanwhile
        for (auto& [key, device] : m_devices)
            if (observer.anyName || device->name->text() == observer.name)
                known.push_back(device);
    }
    for (const auto& device : known) {
        reinterpret_cast<KvDeviceObserverCallBack>(observer.callback)(observer.context, ref<KvDeviceRef>(device.get()),
                                                                     kKvDeviceEventAppeared);
        wakeIfGhost(device.get());
    }
}

void DistributedCenter::addResponseObserver(void* context, const KvString* name,
                                            KvCommandResponseObserverCallBack callback, bool all, bool commandOnly)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_responseObservers.push_back(
            Observer{context, name ? name->text() : "", !name, reinterpret_cast<void*>(callback), all, commandOnly});
    }
    if (all) {
        m_loop->schedule([this] {
            std::vector<Ref<KvDeviceObject>> known;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                for (auto& [key, device] : m_devices)
                    known.push_back(device);
            }
            for (const auto& device : known)
                wakeIfGhost(device.get());
        });
    }
}

// A process that follows a device (it observes the events of that device name and all the device's
// responses, as the program's instrument controllers do) keeps the device served: a ghost, which the
// daemon publishes for an instrument whose plug-in process has not started, is asked to start it
// with "__Unproxy__", once per ghost. Not after a failed launch: that code is for the client to
// report, and its next command tries again. Daemon processes wake nothing.
void DistributedCenter::wakeIfGhost(KvDeviceObject* device)
{
    const std::string key = deviceKey(*device);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!device->proxy) {
            m_woken.erase(key);
            return;
        }
        if (m_server || m_sourceName == kKvDaemonSourceName || m_woken.count(key))
            return;
        auto* launchError = device->attributes ? as<KvString>(device->attributes->get(KvStringGetCString(kKvDeviceLastLaunchErrorCode)))
                                               : nullptr;
        if (launchError && std::atoi(launchError->text().c_str()) != 0)
            return;
        const std::string name = device->name->text();
        const bool watched = std::any_of(m_deviceObservers.begin(), m_deviceObservers.end(),
                                         [&](const Observer& o) { return !o.anyName && o.name == name; });
        const bool answered = std::any_of(m_responseObservers.begin(), m_responseObservers.end(),
                                          [&](const Observer& o) { return o.allResponses && (o.anyName || o.name == name); });
        if (!watched || !answered)
            return;
        m_woken.insert(key);
    }
    KvLogInfo("[DeviceCenter] - asking the daemon to serve %s\n", key.c_str());
    auto command = Ref<KvCommand>::adopt(new KvCommand("__Unproxy__"));
    command->deviceName = device->name;
    command->devicePath = device->path;
    send(command.get());
}

void DistributedCenter::addCommandObserver(void* context, const KvString* name, KvCommandObserverCallBack callback)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_commandObservers.push_back(Observer{context, name ? name->text() : "", !name, reinterpret_cast<void*>(callback), false, false});
}

void DistributedCenter::removeObserver(std::vector<Observer>& list, void* context, const KvString* name)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->context == context && it->anyName == !name && (!name || it->name == name->text())) {
            list.erase(it);
            return;
        }
    }
}

// Unregistering waits for a callback in progress on the library's thread, so that none reaches
// the observer afterwards.
void DistributedCenter::removeDeviceObserver(void* context, const KvString* name)
{
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> guard(m_lock);
    removeObserver(m_deviceObservers, context, name);
}

void DistributedCenter::removeResponseObserver(void* context, const KvString* name)
{
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> guard(m_lock);
    removeObserver(m_responseObservers, context, name);
}

void DistributedCenter::removeCommandObserver(void* context, const KvString* name)
{
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> guard(m_lock);
    removeObserver(m_commandObservers, context, name);
}

std::vector<DistributedCenter::Observer> DistributedCenter::matching(const std::vector<Observer>& list,
                                                                    const std::string& deviceName)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Observer> out;
    for (const Observer& o : list)
        if (o.anyName || o.name == deviceName)
            out.push_back(o);
    return out;
}

KvDeviceObject* DistributedCenter::deviceByName(const std::string& name)
{
    return deviceWith(&KvDeviceObject::name, name);
}

KvDeviceObject* DistributedCenter::deviceByPath(const std::string& path)
{
    return deviceWith(&KvDeviceObject::path, path);
}

KvDeviceObject* DistributedCenter::deviceWith(Ref<KvString> KvDeviceObject::*field, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    KvDeviceObject* proxy = nullptr;
    for (auto& [key, device] : m_devices) {
        if ((device.get()->*field)->text() != text)
            continue;
        if (!device->proxy)
            return device.get();
        if (!proxy)
            proxy = device.get();
    }
    return proxy;   // a real device wins over the daemon's stand-in for it
}

KvArray* DistributedCenter::copyDevices(const std::string* name)
{
    auto* out = new KvArray();
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& [key, device] : m_devices)
        if (!name || device->name->text() == *name)
            out->append(device.get());
    return out;
}

void DistributedCenter::broadcast(int32_t notification, const KvObject* object)
{
    std::string payload;
    Coder::encode(object, payload);
    if (payload.size() + 32 > Protocol::kMaxLength) {
        // The daemon would discard it: say so here instead of losing it silently.
        KvLogError("[DeviceCenter] - not sending a %s of %zu bytes: the limit of one packet is %u bytes\n",
                   protocolNotificationName(notification), payload.size(), Protocol::kMaxLength);
        return;
    }
    std::shared_ptr<CenterConnection> connection;
    bool server;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        connection = m_connection;
        server = m_server;
    }
    if (connection) {
        // A plug-in process relays its instrument's traffic and is not limited; any other waits
        // here rather than have the daemon drop this command and every one after it for 30 seconds
        // (a fast run of readings would then wait forever on an answer).
        std::unique_lock<std::mutex> pacing(m_paceLock, std::defer_lock);
        if (notification == kProtocolNotificationCommand && !server) {
            using clock = std::chrono::steady_clock;
            pacing.lock();
            while (!m_commandTimes.empty() && clock::now() - m_commandTimes.front() >= std::chrono::seconds(1))
                m_commandTimes.pop_front();
            if (m_commandTimes.size() >= kCommandsPerSecond) {
                std::this_thread::sleep_until(m_commandTimes.front() + std::chrono::seconds(1));
                m_commandTimes.pop_front();
            }
            m_commandTimes.push_back(clock::now());
        }
        if (Protocol::send(*connection, payload.data(), payload.size(), 3, kProtocolTypeBroadcast, notification,
                           ::getpid()))
            return;
    }
    // No daemon: this process's own observers still hear it, on the library's thread.
    m_loop->schedule([this, notification, payload] {
        deliver(notification, reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    });
}

KvReceipt* DistributedCenter::send(KvCommand* command)
{
    std::string source;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        source = m_sourceName;
    }
    command->receipt = Ref<KvReceipt>::adopt(new KvReceipt(m_uid, source, KvReceipt::nextSerial()));
    broadcast(kProtocolNotificationCommand, command);
    return command->receipt.get();
}

void DistributedCenter::forward(KvCommand* command)
{
    broadcast(kProtocolNotificationCommand, command);
}

void DistributedCenter::postStatus(KvDeviceObject* device)
{
    broadcast(kProtocolNotificationStatus, device);
}

void DistributedCenter::postClose(KvDeviceObject* device)
{
    broadcast(kProtocolNotificationDeviceClose, device);
}

void DistributedCenter::postResponse(KvResponse* response)
{
    broadcast(kProtocolNotificationResponse, response);
}

void DistributedCenter::deliver(int32_t notification, const unsigned char* payload, size_t length)
{
    bool whole = true;
    if (notification == kProtocolNotificationResponse) {
        // The daemon relays every response to every process: one that observes none (a plug-in
        // process, say) leaves them undecoded, and one whose observers read only which command was
        // answered (the daemon itself) decodes no more than that; a response can carry a whole
        // chart's readings.
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_responseObservers.empty())
            return;
        whole = std::any_of(m_responseObservers.begin(), m_responseObservers.end(),
                            [](const Observer& o) { return !o.commandOnly; });
    }
    Owned<KvObject> object(whole ? Coder::decode(payload, length) : Coder::decodeResponseHead(payload, length));
    if (!object.get()) {
        if (notification != kProtocolNotificationNone)
            KvLogWarning("[DeviceCenter] - dropping a %s whose payload does not decode\n", protocolNotificationName(notification));
        return;
    }
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    switch (notification) {
    case kProtocolNotificationCommand:
        if (auto* command = as<KvCommand>(object.get())) {
            std::string name = command->deviceName ? command->deviceName->text() : std::string();
            for (const Observer& o : matching(m_commandObservers, name))
                reinterpret_cast<KvCommandObserverCallBack>(o.callback)(o.context, ref<KvDeviceCommandRef>(command));
        }
        break;
    case kProtocolNotificationResponse:
        if (auto* response = as<KvResponse>(object.get())) {
            KvCommand* command = response->command.get();
            std::string name = command->deviceName ? command->deviceName->text() : std::string();
            bool mine = command->receipt && command->receipt->processIdentifier()->text() == m_uid;
            for (const Observer& o : matching(m_responseObservers, name))
                if (o.allResponses || mine)
                    reinterpret_cast<KvCommandResponseObserverCallBack>(o.callback)(
                        o.context, ref<KvDeviceCommandResponseRef>(response));
        }
        break;
    case kProtocolNotificationStatus:
    case kProtocolNotificationDeviceClose:
        if (auto* device = as<KvDeviceObject>(object.get()))
            deliverStatus(device, notification == kProtocolNotificationDeviceClose);
        break;
    default:
        break;
    }
}

void DistributedCenter::deliverStatus(KvDeviceObject* device, bool gone)
{
    const std::string key = deviceKey(*device);
    int event = gone ? kKvDeviceEventGone : kKvDeviceEventAppeared;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = std::find_if(m_devices.begin(), m_devices.end(), [&](const auto& e) { return e.first == key; });
        if (it != m_devices.end()) {
            auto& retired = m_retired[key];
            retired.push_back(it->second);
            if (retired.size() > kRetiredPerDevice)
                retired.pop_front();
            if (gone) {
                m_devices.erase(it);
            } else {
                device->changes = KvDeviceObject::differences(*it->second, *device);
                it->second = Ref<KvDeviceObject>(device);
                event = kKvDeviceEventChanged;
            }
        } else if (!gone) {
            device->changes = 0;
            m_devices.emplace_back(key, Ref<KvDeviceObject>(device));
        }
        if (gone) {
            m_retired.erase(key);
            m_woken.erase(key);
        } else {
            m_resyncPolls = 0;   // the daemon is heard again
        }
    }
    for (const Observer& o : matching(m_deviceObservers, device->name->text()))
        reinterpret_cast<KvDeviceObserverCallBack>(o.callback)(o.context, ref<KvDeviceRef>(device), event);
    if (!gone)
        wakeIfGhost(device);
}

void DistributedCenter::runUntilStopped()
{
    // On the library's thread this serves the centre's loop; on any other thread it serves that
    // thread's own loop (the main run loop on the main thread), so that jobs and timers scheduled
    // there run while the caller waits. The centre's events stay on the library's thread.
    RunLoop* loop = onLibraryThread() ? m_loop : RunLoop::current();
    {
        std::lock_guard<std::mutex> guard(m_runLock);
        m_waitingLoops.push_back(loop);
    }
    while (true) {
        {
            std::lock_guard<std::mutex> guard(m_runLock);
            if (m_runStopped)
                break;
        }
        loop->runOnce(1.0);
    }
    std::lock_guard<std::mutex> guard(m_runLock);
    m_waitingLoops.erase(std::find(m_waitingLoops.begin(), m_waitingLoops.end(), loop));
    if (m_waitingLoops.empty())
        m_runStopped = false;
}

void DistributedCenter::stopRunning()
{
    std::lock_guard<std::mutex> guard(m_runLock);
    m_runStopped = true;
    for (RunLoop* loop : m_waitingLoops)
        loop->wakeUp();
}

} // namespace kv
