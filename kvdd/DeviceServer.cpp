#include "DeviceServer.h"

#include "Coder.h"
#include "DeviceClient.h"
#include "IDeviceServerManager.h"
#include "KvCommand.h"
#include "KvDeviceCenter.h"
#include "KvLog.h"
#include "KvReceipt.h"
#include "KvResponse.h"
#include "PeerCredentials.h"
#include "Protocol.h"
#include "RunLoop.h"
#include "ServiceSettings.h"

#include <algorithm>
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string deviceKey(const kv::KvDeviceObject& device)
{
    const std::string path = device.path ? device.path->text() : std::string();
    return path.empty() ? "name:" + (device.name ? device.name->text() : std::string()) : path;
}

// How a connection is named in the log: its peer and what it said about itself.
std::string describe(DeviceClient& client)
{
    std::string text = client.peerAddress();
    if (client.peer().known)
        text += " uid " + std::to_string(client.peer().uid);
    if (!client.name().empty())
        text += " (" + client.name() + ")";
    return text.empty() ? "(unknown peer)" : text;
}

// A second listening socket whose connections the server takes as its own.
class ListenerOf : public Networking::Socket
{
public:
    ListenerOf(kv::RunLoop* loop, DeviceServer& server) : Socket(loop), m_server(server) {}
    Socket* socketCreateNewClientSocket(int fd) override { return m_server.socketCreateNewClientSocket(fd); }
    void socketAccepted(Socket* client) override { m_server.socketAccepted(client); }
    void socketAcceptPaused(int error) override { m_server.socketAcceptPaused(error); }

private:
    DeviceServer& m_server;
};

} // namespace

DeviceServer::Options DeviceServer::Options::fromSettings(bool service)
{
    kv::ServiceSettings settings = kv::ServiceSettings::load();
    Options options;
    options.networkService = settings.networkService;
    options.allowedPeers = settings.allowedPeers;
    if (service)
        options.serviceGroup = settings.serviceGroup;
    options.maxConnections = settings.maxConnections;
    options.maxConnectionsPerPeer = settings.maxConnectionsPerPeer;
    options.memoryBudget = size_t(settings.memoryBudgetMiB) << 20;
    options.idleTimeout = settings.idleTimeout;
    return options;
}

DeviceServer::DeviceServer(kv::RunLoop* loop, IDeviceServerManager* manager, Options options)
    : Socket(loop), m_manager(manager), m_options(std::move(options))
{
    KvLogRuntime("[DeviceServer] => <%p> - %s\n", static_cast<void*>(this),
                 "DeviceServer::DeviceServer(RunLoop*, IDeviceServerManager*, Options)");
    if (!m_options.serviceGroup.empty()) {
        m_haveServiceGroup = groupIdOf(m_options.serviceGroup, m_serviceGroup);
        if (!m_haveServiceGroup)
            KvLogError("[DeviceServer] - there is no group \"%s\" (ServiceGroup); serving only this daemon's user\n",
                       m_options.serviceGroup.c_str());
    }
}

DeviceServer::~DeviceServer()
{
    m_loopback6.reset();
    if (m_sweepTimer) {
        CFRunLoopTimerInvalidate(m_sweepTimer);
        CFRelease(m_sweepTimer);
    }
    forceDisconnect();
    std::lock_guard<std::mutex> guard(m_lock);
    for (DeviceClient* c : m_clients)
        delete c;
    m_clients.clear();
}

bool DeviceServer::serve(uint16_t port)
{
    // Network service: every interface of both families; otherwise both loopbacks, on one port.
    const char* address = m_options.networkService ? nullptr : "127.0.0.1";
    if (!Socket::serve(address, port))
        return false;
    KvLogInfo("[DeviceServer::serve] - listening on %s:%u\n", address ? address : "*", localPort());
    if (address) {
        auto loopback6 = std::make_unique<ListenerOf>(runLoop(), *this);
        if (loopback6->serve("::1", localPort())) {
            KvLogInfo("[DeviceServer::serve] - listening on [::1]:%u\n", localPort());
            loopback6->attach();
            m_loopback6 = std::move(loopback6);
        } else {
            KvLogInfo("[DeviceServer::serve] - no IPv6 loopback here: serving 127.0.0.1 only\n");
        }
    }
    attach();
    if (!m_sweepTimer && m_options.idleTimeout > 0) {
        const double every = std::max(0.05, std::min(5.0, m_options.idleTimeout / 4));
        CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
        m_sweepTimer = CFRunLoopTimerCreate(every, every, sweepTimerCallback, &context);
        CFRunLoopAddTimer(kv::ref<CFRunLoopRef>(runLoop()), m_sweepTimer, "");
    }
    return true;
}

void DeviceServer::sweepTimerCallback(CFRunLoopTimerRef, void* server)
{
    static_cast<DeviceServer*>(server)->sweepStalledClients();
}

void DeviceServer::pauseListeners(int error)
{
    pauseAccepting(error);
    if (m_loopback6)
        m_loopback6->pauseAccepting(error);
}

bool DeviceServer::isUserAllowed(uid_t uid) const
{
    return uid == ::geteuid() || (m_haveServiceGroup && userIsInGroup(uid, m_serviceGroup));
}

bool DeviceServer::isPeerAllowed(const std::string& address) const
{
    if (Networking::Socket::isLoopbackAddress(address))
        return true;
    if (!m_options.networkService || address.empty())
        return false;
    // Each entry in the form the peer's address has ("::ffff:10.0.0.2" is 10.0.0.2, IPv6 in its
    // short form).
    return std::any_of(m_options.allowedPeers.begin(), m_options.allowedPeers.end(), [&](const std::string& allowed) {
        return Networking::Socket::canonicalAddress(allowed) == address;
    });
}

void DeviceServer::legacyHandlerProcessDidDie(LegacyKvDHandler* handler)
{
    KvLogInfo("[DeviceServer::legacyHandlerProcessDidDie] <%p> - programs have ended\n", static_cast<void*>(handler));
}

Networking::Socket* DeviceServer::socketCreateNewClientSocket(int fd)
{
    KvLogRuntime("[DeviceServer::socketCreateNewClientSocket]\n");
    // The listening socket closes a refused handle, once.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(fd) + kReservedDescriptors >= limit.rlim_cur) {
        // Descriptors are handed out lowest first: all below this one are taken.
        KvLogWarning("[DeviceServer::socketCreateNewClientSocket] - refusing a connection: the last %d descriptors are "
                     "kept for the daemon's own work\n", kReservedDescriptors);
        pauseListeners(EMFILE);
        return nullptr;
    }
    const std::string peer = Networking::Socket::peerAddressOf(fd);
    if (!isPeerAllowed(peer)) {
        KvLogWarning("[DeviceServer::socketCreateNewClientSocket] - refusing peer %s: not on the allowed list\n",
                     peer.empty() ? "(unknown)" : peer.c_str());
        return nullptr;
    }
    const PeerCredentials credentials = PeerCredentials::of(fd);
    if (!credentials.known && (credentials.error == EMFILE || credentials.error == ENFILE)) {
        // The peer cannot be checked without a descriptor: refuse it, and take no more for a while.
        KvLogWarning("[DeviceServer::socketCreateNewClientSocket] - refusing peer %s: out of descriptors\n", peer.c_str());
        pauseListeners(credentials.error);
        return nullptr;
    }
    if (Networking::Socket::isLoopbackAddress(peer) && (!credentials.known || !isUserAllowed(credentials.uid))) {
        if (credentials.known)
            KvLogWarning("[DeviceServer::socketCreateNewClientSocket] - refusing peer %s: user %u is not served\n", peer.c_str(),
                         static_cast<unsigned>(credentials.uid));
        else
            KvLogWarning("[DeviceServer::socketCreateNewClientSocket] - refusing peer %s: its user is unknown\n", peer.c_str());
        return nullptr;
    }
    if (!admitsConnection(peer, credentials))
        return nullptr;
    return new DeviceClient(fd, this, credentials);
}

std::string DeviceServer::peerKey(const std::string& address, const PeerCredentials& peer)
{
    return peer.known ? "user " + std::to_string(peer.uid) : "address " + address;
}

std::string DeviceServer::keyOf(DeviceClient& client)
{
    return peerKey(client.peerAddress(), client.peer());
}

size_t DeviceServer::maxConnectionsPerPeer() const
{
    if (m_options.maxConnectionsPerPeer > 0)
        return m_options.maxConnectionsPerPeer;
    return std::max<size_t>(1, m_options.maxConnections * 3 / 4);
}

bool DeviceServer::admitsConnection(const std::string& address, const PeerCredentials& peer)
{
    const std::string key = peerKey(address, peer);
    size_t total = 0, ofPeer = 0;
    for (DeviceClient* client : clients()) {
        if (!client->isOpen())
            continue;
        ++total;
        // The daemon's own centre and its plug-ins count in the total only.
        if (client->trust() != DeviceClient::Trust::Own && client->trust() != DeviceClient::Trust::Plugin
            && keyOf(*client) == key)
            ++ofPeer;
    }
    if (total < m_options.maxConnections && ofPeer < maxConnectionsPerPeer())
        return true;
    // The daemon's own device centre is always served (a look at /proc: only when short of room).
    if (m_options.self > 0 && peer.belongsTo(m_options.self))
        return true;
    if (ofPeer >= maxConnectionsPerPeer() && !closeQuietestClient(key)) {
        KvLogWarning("[DeviceServer] - refusing a connection of %s: it has %zu connections, all in use\n", key.c_str(), ofPeer);
        return false;
    }
    if (ofPeer >= maxConnectionsPerPeer())
        --total;
    if (total >= m_options.maxConnections && !closeQuietestClient(std::string())) {
        KvLogWarning("[DeviceServer] - refusing a connection of %s: %zu connections are served already, all in use\n",
                     key.c_str(), total);
        return false;
    }
    return true;
}

bool DeviceServer::holdsLockOrDevice(const std::string& uid)
{
    if (m_manager && m_manager->clientUsesDevice(uid))
        return true;
    std::lock_guard<std::mutex> guard(m_lock);
    for (DeviceClient* client : m_clients) {
        for (const auto& entry : client->publishedDevices()) {
            const kv::KvDeviceObject& device = *entry.second;
            std::lock_guard<std::mutex> fields(device.lock());
            if (device.lockHolder && device.lockHolder->text() == uid)
                return true;
        }
    }
    return false;
}

bool DeviceServer::closeQuietestClient(const std::string& key)
{
    const double now = runLoop()->now();
    DeviceClient* quietest = nullptr;
    for (DeviceClient* client : clients()) {
        if (!client->isOpen() || !client->isRegistered() || trustOf(*client) != DeviceClient::Trust::Client)
            continue;
        if (!key.empty() && keyOf(*client) != key)
            continue;
        const bool silent = m_options.idleTimeout > 0 && now - client->lastHeard() >= m_options.idleTimeout;
        if (!silent && holdsLockOrDevice(client->uid()))
            continue;
        if (!quietest || client->lastHeard() < quietest->lastHeard())
            quietest = client;
    }
    if (!quietest)
        return false;
    KvLogWarning("[DeviceServer] - closing %s to make room for a new connection: nothing heard from it for %.0f seconds\n",
                 describe(*quietest).c_str(), now - quietest->lastHeard());
    quietest->closeAndNotify();
    return true;
}

void DeviceServer::socketAccepted(Socket* socket)
{
    auto* client = dynamic_cast<DeviceClient*>(socket);
    if (!client)
        return;
    KvLogRuntime("[DeviceServer::socketAccepted] <%p>\n", static_cast<void*>(client));
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_clients.push_back(client);
    }
    client->attach();
}

DeviceClient* DeviceServer::adoptClient(int fd)
{
    return adoptClient(fd, PeerCredentials::of(fd));
}

DeviceClient* DeviceServer::adoptClient(int fd, const PeerCredentials& peer)
{
    auto* client = new DeviceClient(fd, this, peer);
    socketAccepted(client);
    return client;
}

std::vector<DeviceClient*> DeviceServer::clients()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_clients;
}

void DeviceServer::didReceiveClientRegisteredAsServer(DeviceClient* client)
{
    KvLogRuntime("[DeviceServer::didReceiveClientRegisteredAsServer] - %s\n", client->name().c_str());
    if (m_manager)
        m_manager->pluginSocketConnected(client);
}

void DeviceServer::didReceiveClientDisconnect(DeviceClient* client)
{
    // Its devices go with it (before the manager posts its stand-in for a plug-in's device).
    closeDevicesOf(*client);
    bool daemon = __KvDeviceGetIsRunningKVDD(client->name().c_str());
    KvLogRuntime("[DeviceServer::didReceiveClientDisconnect] <%p>, isNonUnproxyingProcess: %d\n",
                 static_cast<void*>(client), daemon);
    if (m_manager && !daemon)
        m_manager->clientSocketDisconnected(client->uid());
    if (m_manager && client->ackType() == DeviceClient::kAckTypeServesDevice)
        m_manager->pluginSocketDisconnected(client->name());
    bool found = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = std::find(m_clients.begin(), m_clients.end(), client);
        if (it != m_clients.end()) {
            KvLogRuntime("[DeviceServer::didReceiveClientDisconnect] erasing client: <%p>\n", static_cast<void*>(client));
            m_clients.erase(it);
            found = true;
        }
    }
    // The client is still on the call stack (its own event): delete it on the next pass.
    if (found)
        runLoop()->schedule([client] { delete client; });
}

void DeviceServer::handleReceivedProtocolFromClient(DeviceClient* sender, const Protocol& packet)
{
    if (packet.type() != kProtocolTypeBroadcast)
        return;
    if (sender && !admits(*sender, packet))
        return;
    if (sender && m_options.holdUntilOwnCentre && !m_ownCentreReady && trustOf(*sender) != DeviceClient::Trust::Own) {
        if (m_heldBytes + packet.payloadLength() > kMaxHeldBytes) {
            KvLogWarning("[DeviceServer] - dropping a %s sent before the daemon was ready: %zu bytes wait already\n",
                         protocolNotificationName(packet.notification()), m_heldBytes);
            return;
        }
        m_held.push_back(Held{std::string(reinterpret_cast<const char*>(packet.payload()), packet.payloadLength()),
                              packet.notification(), packet.processId()});
        m_heldBytes += packet.payloadLength();
        return;
    }
    relay(packet.payload(), packet.payloadLength(), packet.notification(), packet.processId());
}

void DeviceServer::relay(const unsigned char* payload, size_t n, int32_t notification, int32_t processId)
{
    // The budget is kept while relaying: one large packet for many clients that do not read would
    // otherwise be copied to all of them first. A client closed meanwhile stays allocated until
    // the loop's next pass, so the list taken here stays valid.
    size_t inUse = memoryInUse();
    for (DeviceClient* client : clients()) {
        if (!client->isOpen())
            continue;
        Protocol::send(*client, payload, n, client->protocolVersion(), kProtocolTypeBroadcast, notification, processId,
                       m_relayDepth > 0);
        inUse += n + 32;
        if (inUse > m_options.memoryBudget) {
            enforceMemoryBudget();
            inUse = memoryInUse();
        }
    }
}

size_t DeviceServer::memoryInUse()
{
    size_t total = m_heldBytes;
    std::lock_guard<std::mutex> guard(m_lock);
    for (DeviceClient* client : m_clients)
        if (client->isOpen())
            total += client->bufferedBytes() + client->queuedBytes();
    return total;
}

void DeviceServer::releaseHeld()
{
    m_ownCentreReady = true;
    if (m_held.empty())
        return;
    KvLogInfo("[DeviceServer] - the daemon is ready: relaying %zu packets that came before\n", m_held.size());
    std::deque<Held> held;
    held.swap(m_held);
    m_heldBytes = 0;
    beginRelays();
    for (const Held& h : held)
        relay(reinterpret_cast<const unsigned char*>(h.payload.data()), h.payload.size(), h.notification, h.processId);
    endRelays();
}

DeviceClient::Trust DeviceServer::trustOf(DeviceClient& client)
{
    if (client.trust() == DeviceClient::Trust::Unknown)
        client.setTrust(m_options.self > 0 && client.peer().belongsTo(m_options.self) ? DeviceClient::Trust::Own
                                                                                       : DeviceClient::Trust::Client);
    return client.trust();
}

bool DeviceServer::admitsAcknowledgement(DeviceClient& client, int32_t type, const std::string& uid, const std::string& name)
{
    if (!uid.empty()) {
        if (!client.uid().empty() && client.uid() != uid) {
            KvLogWarning("[DeviceServer] - refusing %s: it acknowledged as %s before, now as %s\n", describe(client).c_str(),
                         client.uid().c_str(), uid.c_str());
            return false;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        for (DeviceClient* other : m_clients) {
            if (other != &client && other->isOpen() && other->uid() == uid) {
                KvLogWarning("[DeviceServer] - refusing %s: another connection is %s\n", describe(client).c_str(), uid.c_str());
                return false;
            }
        }
    }
    const DeviceClient::Trust trust = trustOf(client);
    if (type == DeviceClient::kAckTypeServesDevice && trust != DeviceClient::Trust::Plugin) {
        const pid_t child = m_manager ? m_manager->pluginProcessFor(name) : 0;
        if (child <= 0 || !client.peer().belongsTo(child)) {
            KvLogWarning("[DeviceServer] - refusing %s: it is not the plug-in process this daemon started for %s\n",
                         describe(client).c_str(), name.c_str());
            return false;
        }
        client.setTrust(DeviceClient::Trust::Plugin);
    }
    if (trust == DeviceClient::Trust::Own && !m_ownCentreReady) {
        m_ownCentreReady = !m_options.holdUntilOwnCentre;
        if (!m_ownCentreReady)
            runLoop()->schedule([this] { releaseHeld(); });   // after this packet's pass
    }
    return true;
}

bool DeviceServer::admits(DeviceClient& sender, const Protocol& packet)
{
    switch (packet.notification()) {
    case kProtocolNotificationStatus:
    case kProtocolNotificationDeviceClose:
        return admitsDevice(sender, packet);
    case kProtocolNotificationCommand:
        return admitsCommand(sender, packet);
    default:
        return admitsOnlyFromServices(sender, packet);
    }
}

bool DeviceServer::admitsOnlyFromServices(DeviceClient& sender, const Protocol& packet)
{
    const DeviceClient::Trust trust = trustOf(sender);
    if (trust == DeviceClient::Trust::Own || trust == DeviceClient::Trust::Plugin)
        return true;
    // A forged response would answer another client's command (a Measure "done" with no
    // measurement, a Lock granted); a client has nothing to say but commands.
    KvLogWarning("[DeviceServer] - refusing a %s from %s: clients send commands only\n",
                 protocolNotificationName(packet.notification()), describe(sender).c_str());
    return false;
}

bool DeviceServer::admitsDevice(DeviceClient& sender, const Protocol& packet)
{
    const DeviceClient::Trust trust = trustOf(sender);
    if (trust != DeviceClient::Trust::Own && trust != DeviceClient::Trust::Plugin) {
        KvLogWarning("[DeviceServer] - refusing a %s from %s: only plug-ins publish devices\n",
                     protocolNotificationName(packet.notification()), describe(sender).c_str());
        return false;
    }
    kv::Owned<kv::KvObject> object(kv::Coder::decode(packet.payload(), packet.payloadLength()));
    auto* device = kv::as<kv::KvDeviceObject>(object.get());
    if (!device && trust == DeviceClient::Trust::Own)
        return true;   // the daemon's own word; its devices are followed when they decode
    if (!device) {
        KvLogWarning("[DeviceServer] - refusing a %s from %s: not a device\n", protocolNotificationName(packet.notification()),
                     describe(sender).c_str());
        return false;
    }
    const std::string key = deviceKey(*device);
    auto& devices = sender.publishedDevices();
    auto it = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.first == key; });
    if (packet.notification() == kProtocolNotificationDeviceClose) {
        if (it != devices.end())
            devices.erase(it);
        return true;
    }
    if (it != devices.end()) {
        it->second = kv::Ref<kv::KvDeviceObject>(device);
        return true;
    }
    if (trust == DeviceClient::Trust::Plugin && devices.size() >= kMaxDevicesPerSender) {
        KvLogWarning("[DeviceServer] - refusing device %s from %s: it publishes %zu devices already\n", key.c_str(),
                     describe(sender).c_str(), devices.size());
        return false;
    }
    devices.emplace_back(key, kv::Ref<kv::KvDeviceObject>(device));
    return true;
}

bool DeviceServer::admitsCommand(DeviceClient& sender, const Protocol& packet)
{
    const DeviceClient::Trust trust = trustOf(sender);
    if (trust == DeviceClient::Trust::Own || trust == DeviceClient::Trust::Plugin)
        return true;   // the daemon forwards commands of others; a plug-in sends its button's
    kv::Owned<kv::KvObject> object(kv::Coder::decode(packet.payload(), packet.payloadLength()));
    auto* command = kv::as<kv::KvCommand>(object.get());
    const std::string from = command && command->receipt ? command->receipt->processIdentifier()->text() : std::string();
    if (sender.uid().empty() || from != sender.uid()) {
        KvLogWarning("[DeviceServer] - refusing a command from %s: it does not come in the sender's own name (%s)\n",
                     describe(sender).c_str(), command ? from.c_str() : "no command");
        if (command)
            answerRefused(sender, *command, kRefusedCommandCode);
        return false;
    }
    return true;
}

void DeviceServer::answerRefused(DeviceClient& sender, kv::KvCommand& command, int32_t code)
{
    auto response = kv::Ref<kv::KvResponse>::adopt(new kv::KvResponse(&command));
    response->code = code;
    response->message = kv::Ref<kv::KvString>::adopt(
        new kv::KvString("The device daemon refused the command: it does not come in the sender's own name."));
    std::string payload;
    kv::Coder::encode(response.get(), payload);
    Protocol::send(sender, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), sender.protocolVersion(),
                   kProtocolTypeBroadcast, kProtocolNotificationResponse, static_cast<int32_t>(::getpid()), m_relayDepth > 0);
}

void DeviceServer::closeDevicesOf(DeviceClient& client)
{
    if (client.trust() != DeviceClient::Trust::Plugin || client.publishedDevices().empty())
        return;
    // A device the daemon's centre publishes too (the stand-in of a plug-in's instrument) is the
    // service manager's to close or to publish again.
    std::vector<std::string> covered;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (DeviceClient* other : m_clients)
            if (other != &client && other->trust() == DeviceClient::Trust::Own)
                for (const auto& d : other->publishedDevices())
                    covered.push_back(d.first);
    }
    auto devices = std::move(client.publishedDevices());
    client.publishedDevices().clear();
    for (const auto& [key, device] : devices) {
        if (std::find(covered.begin(), covered.end(), key) != covered.end())
            continue;
        KvLogInfo("[DeviceServer] - %s went away: closing its device %s\n", describe(client).c_str(), key.c_str());
        std::string payload;
        kv::Coder::encode(device.get(), payload);
        relay(reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), kProtocolNotificationDeviceClose,
              static_cast<int32_t>(::getpid()));
    }
}

void DeviceServer::enforceMemoryBudget()
{
    while (true) {
        size_t total = m_heldBytes;
        DeviceClient* largest = nullptr;
        size_t largestBytes = 0;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            for (DeviceClient* client : m_clients) {
                if (!client->isOpen())
                    continue;
                const size_t bytes = client->bufferedBytes() + client->queuedBytes();
                total += bytes;
                if (bytes > largestBytes && client->trust() != DeviceClient::Trust::Own) {
                    largest = client;
                    largestBytes = bytes;
                }
            }
        }
        if (total <= m_options.memoryBudget || !largest)
            return;
        KvLogWarning("[DeviceServer] - connections hold %zu bytes, more than the budget of %zu: dropping %s, which holds %zu\n",
                     total, m_options.memoryBudget, describe(*largest).c_str(), largestBytes);
        largest->closeAndNotify();
    }
}

void DeviceServer::sweepStalledClients()
{
    const double now = runLoop()->now();
    for (DeviceClient* client : clients()) {
        if (!client->isOpen() || client->trust() == DeviceClient::Trust::Own || !client->isStalled(now, m_options.idleTimeout))
            continue;
        // Bytes the kernel still holds for the client were sent, but not read yet: the daemon is
        // behind (a busy loop, hundreds of connections at once), not the client. Their read event
        // comes next, and the client is judged on what they hold at the following sweep.
        int unread = 0;
        if (::ioctl(client->handle(), FIONREAD, &unread) == 0 && unread > 0)
            continue;
        KvLogWarning("[DeviceServer] - closing %s: no complete packet for %.0f seconds\n", describe(*client).c_str(),
                     m_options.idleTimeout);
        client->closeAndNotify();
    }
}

void DeviceServer::beginRelays()
{
    ++m_relayDepth;
}

void DeviceServer::endRelays()
{
    if (--m_relayDepth > 0)
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (DeviceClient* client : m_clients)
            client->flush();
    }
    enforceMemoryBudget();
}
