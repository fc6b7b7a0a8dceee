#pragma once

#include "KvDeviceObject.h"
#include "PeerCredentials.h"
#include "Protocol.h"
#include "Socket.h"
#include "SocketData.h"

#include <cstdint>
#include <string>
#include <vector>

#include "KvRunLoop.h"

class DeviceServer;

// One accepted connection of the daemon: cuts packets from the stream, keeps what the client said
// about itself (its acknowledgement), hands broadcasts to the server, and rate-limits commands.
class DeviceClient : public Networking::Socket
{
public:
    static constexpr uint32_t kRateLimitCount = 50;     // command packets per second beyond the first
    static constexpr double kRateLimitPause = 30.0;    // seconds of silence after the limit is hit
    static constexpr int32_t kAckTypeServesDevice = 2;

    // What the connection may do, decided by the kernel's word on the peer, never by its packets:
    // the daemon's own device centre and the plug-in children the daemon started publish devices
    // and may relay commands of others; every other client sends commands in its own name only.
    enum class Trust { Unknown, Client, Own, Plugin };

    DeviceClient(int fd, DeviceServer* server, const PeerCredentials& peer = {});
    ~DeviceClient() override;

    void socketConnected() override;
    void socketDisconnected() override;
    void socketDataAvailable() override;

    // Hands bytes that arrived to the client as if read from its socket (the receive path).
    void receive(const void* bytes, size_t n);
    bool rateLimit(uint64_t seconds);
    void handleProtocol(const Protocol& packet);
    void sendRateLimitNotice(bool started);

    int32_t ackType() const { return m_ackType; }
    const std::string& name() const { return m_name; }
    const std::string& uid() const { return m_uid; }
    int32_t pid() const { return m_pid; }
    int protocolVersion() const { return m_version; }
    bool isRateLimited() const { return m_penaltyTimer != nullptr; }
    const std::vector<int32_t>& registeredNotifications() const { return m_registered; }
    size_t bufferedBytes() const { return m_buffer.length(); }
    const PeerCredentials& peer() const { return m_peer; }
    Trust trust() const { return m_trust; }
    void setTrust(Trust trust) { m_trust = trust; }
    // Whether the connection has held an incomplete packet, or sent nothing complete since it
    // opened, for `timeout` seconds at `now`.
    bool isStalled(double now, double timeout) const;
    // When the connection last sent a complete packet (when it opened, if it has sent none).
    double lastHeard() const { return m_lastHeard; }
    // Whether the client has said who it is (an acknowledgement) or what it listens to.
    bool isRegistered() const { return !m_uid.empty() || !m_registered.empty(); }
    // The devices this connection published and has not closed (plug-ins and the daemon's centre).
    std::vector<std::pair<std::string, kv::Ref<kv::KvDeviceObject>>>& publishedDevices() { return m_devices; }

private:
    void parseBuffer();
    void handleAck(const Protocol& packet);
    static void penaltyEnded(CFRunLoopTimerRef timer, void* info);

    DeviceServer* m_server;
    Networking::SocketData m_buffer;
    uint32_t m_count = 0;
    uint64_t m_lastTimeStamp = 0;
    bool m_haveTimeStamp = false;
    int32_t m_ackType = 0;
    std::string m_name;
    std::string m_uid;
    int32_t m_pid = 0;
    int m_version = 1;
    std::vector<int32_t> m_registered;
    CFRunLoopTimerRef m_penaltyTimer = nullptr;
    PeerCredentials m_peer;
    Trust m_trust = Trust::Unknown;
    double m_openedAt = 0;
    double m_lastHeard = 0;
    double m_partialSince = -1;   // when the buffer last began to hold an incomplete packet; -1: empty
    bool m_completedPacket = false;
    std::vector<std::pair<std::string, kv::Ref<kv::KvDeviceObject>>> m_devices;
};
