/*
 * Handles one client connection of the daemon: bytes gather in a buffer, are cut into packets and
 * are dispatched by type to the acknowledgement, the list of registrations or the server. An
 * acknowledgement gives the connection its type, process id, uid and name, once the server admits
 * it. Commands are counted per second first, and a client over the limit is paused by a timer.
 * While m_penaltyTimer is set, incoming bytes are dropped and parsing stops. The server's run loop
 * supplies the clock for the counting and for the stall check.
 */
#include "DeviceClient.h"

#include "DeviceServer.h"
#include "KvLog.h"
#include "RunLoop.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

constexpr size_t kAckUidOffset = 8;
constexpr size_t kAckUidSize = 1024;
// An acknowledgement holds two 32-bit numbers in bytes 0 to 7, the uid field in bytes 8 to 1031,
// and the name from byte 1032 to the payload's end.
constexpr size_t kAckNameOffset = kAckUidOffset + kAckUidSize;

// A NUL-terminated text at offset, read no further than the field's room and the payload's end.
std::string textAt(const unsigned char* payload, size_t length, size_t offset, size_t room)
{
    // Must come before the subtraction, which is unsigned and would wrap for an offset past the
    // end. With a payload of 1040 bytes, the name at 1032 gets at most 8 bytes.
    if (offset >= length)
        return {};
    size_t limit = std::min(room, length - offset);
    auto* start = reinterpret_cast<const char*>(payload + offset);
    return std::string(start, strnlen(start, limit));
}

} // namespace

// m_lastHeard copies m_openedAt, so the class has to declare m_openedAt first: members are
// initialised in order of declaration.
DeviceClient::DeviceClient(int fd, DeviceServer* server, const PeerCredentials& peer)
    : Socket(server->runLoop(), fd), m_server(server), m_peer(peer), m_openedAt(server->runLoop()->now()),
      m_lastHeard(m_openedAt)
{
    KvLogRuntime("[DeviceClient] ==> <%p>(%s) - %s\n", static_cast<void*>(this), m_name.c_str(),
                 "DeviceClient::DeviceClient(int, DeviceServer*)");
}

DeviceClient::~DeviceClient()
{
    KvLogRuntime("DeviceClient::~DeviceClient <%p>\n", static_cast<void*>(this));
    // The timer's context holds a bare pointer to this object, so a pending timer is invalidated
    // before the object goes. The release gives back the reference from its creation.
    if (m_penaltyTimer) {
        CFRunLoopTimerInvalidate(m_penaltyTimer);
        CFRelease(m_penaltyTimer);
    }
}

void DeviceClient::socketConnected()
{
    KvLogRuntime("DeviceClient::socketConnected <%p>\n", static_cast<void*>(this));
}

void DeviceClient::socketDisconnected()
{
    KvLogRuntime("DeviceClient::socketDisconnected <%p>\n", static_cast<void*>(this));
    m_server->didReceiveClientDisconnect(this);
}

void DeviceClient::socketDataAvailable()
{
    // One slice of at most one packet's size per event (poll reports the rest), cut into packets
    // at once: the buffer never holds more than two packets' worth.
    if (!readAvailable(m_buffer, Protocol::kMaxLength)) {
        closeAndNotify();
        return;
    }
    if (m_penaltyTimer)
        m_buffer.clear();   // everything sent during the pause is discarded unread
    else
        parseBuffer();
    // Last: the budget may end this very connection.
    m_server->enforceMemoryBudget();
}

// Takes bytes the caller already holds instead of reading the socket. A pause drops them as well,
// but the memory budget is not enforced here.
void DeviceClient::receive(const void* bytes, size_t n)
{
    if (m_penaltyTimer)
        return;
    m_buffer.append(bytes, n);
    parseBuffer();
}

void DeviceClient::parseBuffer()
{
    Protocol packet;
    // Paired with endRelays at the end of the method; an early return in between would leave the
    // pair open.
    m_server->beginRelays();
    // The pause and the open state are tested again before each packet, because handling the
    // previous one may have started the pause or closed the connection.
    while (!m_penaltyTimer && isOpen() && packet.parse(m_buffer)) {
        m_completedPacket = true;
        m_partialSince = -1;
        m_lastHeard = m_server->runLoop()->now();
        handleProtocol(packet);
    }
    if (!isOpen())
        m_buffer.clear();
    // m_partialSince is when the current incomplete packet was first seen, or -1 if none waits.
    // Further bytes that do not complete it leave the time alone: a rest seen at 10 s and fed at
    // 14 s still counts from 10 s.
    if (m_buffer.length() == 0)
        m_partialSince = -1;
    else if (m_partialSince < 0)
        m_partialSince = m_server->runLoop()->now();
    m_server->endRelays();
}

bool DeviceClient::isStalled(double now, double timeout) const
{
    // A connection that has not completed a single packet is measured from its opening, even if it
    // sent nothing at all.
    if (!m_completedPacket && now - m_openedAt >= timeout)
        return true;
    return m_partialSince >= 0 && now - m_partialSince >= timeout;
}

void DeviceClient::handleProtocol(const Protocol& packet)
{
    m_version = packet.version();
    // The daemon's own clock decides what counts as one second; a client's time stamp is not trusted.
    const uint64_t now = static_cast<uint64_t>(m_server->runLoop()->now());
    // The plug-in processes this daemon started relay their instrument's traffic (every button
    // press is a command and two answers): a pause would drop readings a run waits for. The limit
    // guards against the other clients.
    if (packet.notification() == kProtocolNotificationCommand && m_trust != Trust::Plugin && rateLimit(now)) {
        KvLogError("[DeviceClient::handleProtocol] <%p> - Dropping packet from %s with PID %d due to rate limiting\n",
                   static_cast<void*>(this), m_name.c_str(), packet.processId());
        // rateLimit also answers true during a pause, so this test keeps a second notice and a
        // second timer from being made.
        if (!m_penaltyTimer) {
            sendRateLimitNotice(true);
            CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
            // An interval of 0 makes the timer fire once, after kRateLimitPause.
            m_penaltyTimer = CFRunLoopTimerCreate(kRateLimitPause, 0, penaltyEnded, &context);
            CFRunLoopAddTimer(kv::ref<CFRunLoopRef>(runLoop()), m_penaltyTimer, "");
        }
        m_buffer.clear();
        return;
    }
    switch (packet.type()) {
    case kProtocolTypeAck:
        handleAck(packet);
        break;
    case kProtocolTypeRegister:
        m_registered.push_back(packet.notification());
        KvLogRuntime("<%p> - kProtocolTypeRegister: { notif: %s }\n", static_cast<void*>(this),
                     protocolNotificationName(packet.notification()));
        break;
    case kProtocolTypeUnregister: {
        KvLogRuntime("<%p> - kProtocolTypeUnregister: { notif: %s }\n", static_cast<void*>(this),
                     protocolNotificationName(packet.notification()));
        // Removes one entry only. Registering does not look for duplicates, so a notification
        // registered twice needs two unregister packets.
        auto it = std::find(m_registered.begin(), m_registered.end(), packet.notification());
        if (it != m_registered.end())
            m_registered.erase(it);
        break;
    }
    case kProtocolTypeBroadcast:
        m_server->handleReceivedProtocolFromClient(this, packet);
        break;
    default:
        break;
    }
}

void DeviceClient::handleAck(const Protocol& packet)
{
    const unsigned char* payload = packet.payload();
    const size_t length = packet.payloadLength();
    // Only the two numbers are required; a uid or name beyond the payload's end reads as empty.
    if (length < kAckUidOffset) {
        KvLogError("[DeviceClient] <%p> - acknowledgement of %zu bytes is too short; ignored\n",
                   static_cast<void*>(this), length);
        return;
    }
    int32_t fields[2];
    std::memcpy(fields, payload, sizeof fields);   // native byte order, as the clients write them
    const std::string uid = textAt(payload, length, kAckUidOffset, kAckUidSize);
    const std::string name = textAt(payload, length, kAckNameOffset, length);
    // The new values are passed separately and stored only after admission, so a refused
    // acknowledgement leaves the members as they were.
    if (!m_server->admitsAcknowledgement(*this, fields[0], uid, name)) {
        m_buffer.clear();
        closeAndNotify();
        return;
    }
    m_ackType = fields[0];
    m_pid = fields[1];
    m_uid = uid;
    m_name = name;
    KvLogRuntime("[DeviceClient] - received Ack { type: %d, name: %s, pid: %d, uid: %s }\n", m_ackType,
                 m_name.c_str(), m_pid, m_uid.c_str());
    KvLogRuntime("<%p> - kProtocolTypeAck: { type: %d, name: %s }\n", static_cast<void*>(this), m_ackType,
                 m_name.c_str());
    // Comes after the members are set, so the server sees the new identity on this object.
    if (m_ackType == kAckTypeServesDevice)
        m_server->didReceiveClientRegisteredAsServer(this);
}

bool DeviceClient::rateLimit(uint64_t t)
{
    if (m_penaltyTimer)
        return true;
    // Both times are cut to 32 bits before subtracting, so the difference stays small even across
    // a wrap of the lower half.
    const int diff = static_cast<int>(static_cast<uint32_t>(t) - static_cast<uint32_t>(m_lastTimeStamp));
    KvLogRuntime("[DeviceClient::rateLimit] { <%p>, %s } - count: %u of %u, timestamp diff: %d of %d\n",
                 static_cast<void*>(this), m_name.c_str(), m_count, kRateLimitCount, diff, 1);
    const bool first = !m_haveTimeStamp;
    m_lastTimeStamp = t;
    m_haveTimeStamp = true;
    if (first || diff != 0) {
        m_count = 0;
        return false;
    }
    // The first command of a second sets the count to 0 and passes. With a limit of 3, the next
    // three count 1 to 3 and pass, and the fifth counts 4 and is refused.
    return ++m_count > kRateLimitCount;
}

void DeviceClient::sendRateLimitNotice(bool started)
{
    Protocol::send(*this, nullptr, 0, 3, started ? kProtocolTypeRateLimitStarted : kProtocolTypeRateLimitEnded,
                   kProtocolNotificationStatus, static_cast<int32_t>(::getpid()));
}

void DeviceClient::penaltyEnded(CFRunLoopTimerRef, void* info)
{
    auto* client = static_cast<DeviceClient*>(info);
    client->sendRateLimitNotice(false);
    CFRelease(client->m_penaltyTimer);
    // Clearing the pointer ends the pause, since the reading and parsing code tests it, and keeps
    // the destructor from releasing the timer again.
    client->m_penaltyTimer = nullptr;
}
