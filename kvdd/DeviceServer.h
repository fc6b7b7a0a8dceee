#pragma once

#include "ILegacyKvDHandler.h"
#include "Socket.h"

#include <mutex>
#include <string>
#include <vector>

class DeviceClient;
class IDeviceServerManager;
class Protocol;

namespace kv {
class RunLoop;
}

// The daemon's listening endpoint. Keeps the connected clients, relays every broadcast packet to
// all of them (the sender included) in each client's own protocol version, and tells the service
// manager when plug-in children connect and when clients go away.
//
// By default it listens on loopback only. With network service on, it listens on every interface
// but serves remote peers only when their address is on the allowed list; loopback peers are
// always served.
class DeviceServer : public Networking::Socket, public ILegacyKvDHandler
{
public:
    struct Options
    {
        bool networkService = false;
        std::vector<std::string> allowedPeers;
        static Options fromSettings();   // the device-services settings file
    };

    DeviceServer(kv::RunLoop* loop, IDeviceServerManager* manager, Options options);
    ~DeviceServer() override;

    // Starts listening (port 0: any free port; see localPort()).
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

    // Adopts a connection made elsewhere (tests use a socket pair).
    DeviceClient* adoptClient(int fd);
    std::vector<DeviceClient*> clients();
    bool isPeerAllowed(const std::string& address) const;

    // Programs have ended (the process watcher's thread): only noted in the log, at info level.
    void legacyHandlerProcessDidDie(LegacyKvDHandler* handler) override;

private:
    IDeviceServerManager* m_manager;
    Options m_options;
    std::mutex m_lock;
    std::vector<DeviceClient*> m_clients;
    int m_relayDepth = 0;   // only touched on the run loop's thread
};
