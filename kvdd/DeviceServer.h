#pragma once

#include "DeviceClient.h"
#include "ILegacyKvDHandler.h"
#include "Socket.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

class IDeviceServerManager;
class Protocol;

namespace kv {
class KvCommand;
class RunLoop;
}

// The daemon's listening endpoint. Keeps the connected clients, relays every broadcast packet to
// all of them (the sender included) in each client's own protocol version, and tells the service
// manager when plug-in children connect and when clients go away.
//
// By default it listens on loopback only. With network service on, it listens on every interface
// but serves remote peers only when their address is on the allowed list. A loopback peer is
// served when the kernel's socket table names a user this daemon serves: its own user, and in the
// service role the members of the configured group.
//
// What a connection may do is bound to the connection: an ordinary client broadcasts commands only,
// and each must carry its own process identifier (the one it acknowledged, which no other live
// connection may claim); responses, messages and devices come only from the daemon's own device
// centre and the plug-in children it started, which publish devices a child at most
// kMaxDevicesPerSender of them, and a child's devices are closed when its connection ends; only a
// child of this daemon may register as the plug-in of a device path.
//
// Bounds: at most maxConnections connections, at most maxConnectionsPerPeer of one peer (a local
// user, or a remote address), and none in the last kReservedDescriptors descriptors below the
// process's limit. Where a new connection finds no room, it takes the place of the registered
// client heard from least recently that holds no lock and no device, or has sent nothing for the
// idle time-out; only without such a client is it refused. Also a memory budget over all unsent output and partial
// input (the largest holder is dropped first), and an idle time-out for connections that keep an
// incomplete packet.
class DeviceServer : public Networking::Socket, public ILegacyKvDHandler
{
public:
    static constexpr size_t kMaxDevicesPerSender = 16;
    // Broadcasts held until the daemon's own centre has connected (see holdUntilOwnCentre).
    static constexpr size_t kMaxHeldBytes = 16u << 20;
    // Descriptors kept from connections for the daemon's own work: checking a peer (a netlink
    // socket), the process watcher's look at /proc, launching a plug-in, its log.
    static constexpr int kReservedDescriptors = 16;

    struct Options
    {
        bool networkService = false;
        std::vector<std::string> allowedPeers;
        // Local users served besides the daemon's own: the members of this group (service role).
        std::string serviceGroup;
        size_t maxConnections = 256;
        // 0: three quarters of maxConnections (at least one), so that one user never fills them all.
        size_t maxConnectionsPerPeer = 0;
        size_t memoryBudget = size_t(128) << 20;
        double idleTimeout = 30;
        // The process whose connections are the daemon's own device centre (0: none).
        pid_t self = ::getpid();
        // Broadcasts of clients wait until the own centre has connected and acknowledged: a command
        // sent right after the port opened then still reaches the service manager.
        bool holdUntilOwnCentre = false;
        // The device-services settings file; the service role serves its group's users too.
        static Options fromSettings(bool service = false);
    };

    DeviceServer(kv::RunLoop* loop, IDeviceServerManager* manager, Options options);
    ~DeviceServer() override;

    // Starts listening (port 0: any free port; see localPort()): on 127.0.0.1 and ::1, or with
    // network service on every interface of both families.
    bool serve(uint16_t port);

    Socket* socketCreateNewClientSocket(int fd) override;
    void socketAccepted(Socket* client) override;

    void didReceiveClientRegisteredAsServer(DeviceClient* client);
    void didReceiveClientDisconnect(DeviceClient* client);
    void handleReceivedProtocolFromClient(DeviceClient* sender, const Protocol& packet);
    // Relays made between these two calls are queued and sent together at the end (one pass of
    // one client's data: many packets, one write per client).
    void beginRelays();
    void endRelays();

    // Adopts a connection made elsewhere (tests use a socket pair), as `peer` when given.
    DeviceClient* adoptClient(int fd);
    DeviceClient* adoptClient(int fd, const PeerCredentials& peer);
    // Whether a new connection of this peer may be served, after closing a quiet client to make
    // room for it where the connections, or the peer's own, are at their bound.
    bool admitsConnection(const std::string& address, const PeerCredentials& peer);
    size_t maxConnectionsPerPeer() const;
    std::vector<DeviceClient*> clients();
    bool isPeerAllowed(const std::string& address) const;
    bool isUserAllowed(uid_t uid) const;
    // A command refused because its receipt is not the sender's is answered with this code.
    static constexpr int32_t kRefusedCommandCode = -1022;
    // Who a connection counts against: its local user, or its remote address.
    static std::string peerKey(const std::string& address, const PeerCredentials& peer);
    static std::string keyOf(DeviceClient& client);

    // Whether a connection may take on what its acknowledgement says (a uid no other connection
    // holds, the role of a plug-in child). False: the connection is closed.
    bool admitsAcknowledgement(DeviceClient& client, int32_t type, const std::string& uid, const std::string& name);
    // Drops the connections that hold the most, while all together hold more than the budget.
    void enforceMemoryBudget();
    // Closes the connections that sat on an incomplete packet for the idle time-out (a timer of
    // serve() calls it).
    void sweepStalledClients();
    DeviceClient::Trust trustOf(DeviceClient& client);

    // Programs have ended (the process watcher's thread): only noted in the log, at info level.
    void legacyHandlerProcessDidDie(LegacyKvDHandler* handler) override;

private:
    // Stops both listening sockets accepting for a while (out of descriptors).
    void pauseListeners(int error);
    struct Held
    {
        std::string payload;
        int32_t notification;
        int32_t processId;
    };
    bool admits(DeviceClient& sender, const Protocol& packet);
    bool admitsDevice(DeviceClient& sender, const Protocol& packet);
    bool admitsCommand(DeviceClient& sender, const Protocol& packet);
    // Responses, messages and notifications of no kind: the daemon's centre's and plug-ins' only.
    bool admitsOnlyFromServices(DeviceClient& sender, const Protocol& packet);
    void relay(const unsigned char* payload, size_t n, int32_t notification, int32_t processId);
    void closeDevicesOf(DeviceClient& client);
    // Answers a refused command to its sender alone, with `code`, so that nobody waits for it.
    void answerRefused(DeviceClient& sender, kv::KvCommand& command, int32_t code);
    // Closes the quietest client that may give up its place (of `peerKey` only, when not empty);
    // false when there is none.
    bool closeQuietestClient(const std::string& peerKey);
    bool holdsLockOrDevice(const std::string& uid);
    void releaseHeld();
    size_t memoryInUse();
    static void sweepTimerCallback(CFRunLoopTimerRef timer, void* server);

    IDeviceServerManager* m_manager;
    Options m_options;
    bool m_haveServiceGroup = false;
    gid_t m_serviceGroup = 0;
    bool m_ownCentreReady = false;
    std::deque<Held> m_held;
    size_t m_heldBytes = 0;
    CFRunLoopTimerRef m_sweepTimer = nullptr;
    // Local service: the IPv6 loopback's listening socket beside the IPv4 one (this object); its
    // connections are this server's.
    std::unique_ptr<Networking::Socket> m_loopback6;
    std::mutex m_lock;
    std::vector<DeviceClient*> m_clients;
    int m_relayDepth = 0;   // only touched on the run loop's thread
};
