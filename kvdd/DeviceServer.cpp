#include "DeviceServer.h"

#include "DeviceClient.h"
#include "IDeviceServerManager.h"
#include "KvDeviceCenter.h"
#include "KvLog.h"
#include "Protocol.h"
#include "RunLoop.h"
#include "ServiceSettings.h"

#include <algorithm>
#include <unistd.h>

DeviceServer::Options DeviceServer::Options::fromSettings()
{
    kv::ServiceSettings settings = kv::ServiceSettings::load();
    return Options{settings.networkService, settings.allowedPeers};
}

DeviceServer::DeviceServer(kv::RunLoop* loop, IDeviceServerManager* manager, Options options)
    : Socket(loop), m_manager(manager), m_options(std::move(options))
{
    KvLogRuntime("[DeviceServer] => <%p> - %s\n", static_cast<void*>(this),
                 "DeviceServer::DeviceServer(RunLoop*, IDeviceServerManager*, Options)");
}

DeviceServer::~DeviceServer()
{
    forceDisconnect();
    std::lock_guard<std::mutex> guard(m_lock);
    for (DeviceClient* c : m_clients)
        delete c;
    m_clients.clear();
}

bool DeviceServer::serve(uint16_t port)
{
    const char* address = m_options.networkService ? nullptr : "127.0.0.1";
    if (!Socket::serve(address, port))
        return false;
    KvLogInfo("[DeviceServer::serve] - listening on %s:%u\n", address ? address : "*", localPort());
    attach();
    return true;
}

bool DeviceServer::isPeerAllowed(const std::string& address) const
{
    if (address.rfind("127.", 0) == 0)
        return true;
    if (!m_options.networkService)
        return false;
    return std::find(m_options.allowedPeers.begin(), m_options.allowedPeers.end(), address)
           != m_options.allowedPeers.end();
}

void DeviceServer::legacyHandlerProcessDidDie(LegacyKvDHandler* handler)
{
    KvLogInfo("[DeviceServer::legacyHandlerProcessDidDie] <%p> - programs have ended\n", static_cast<void*>(handler));
}

Networking::Socket* DeviceServer::socketCreateNewClientSocket(int fd)
{
    KvLogRuntime("[DeviceServer::socketCreateNewClientSocket]\n");
    const std::string peer = Networking::Socket::peerAddressOf(fd);
    if (!isPeerAllowed(peer)) {
        KvLogWarning("[DeviceServer::socketCreateNewClientSocket] - refusing peer %s: not on the allowed list\n",
                     peer.empty() ? "(unknown)" : peer.c_str());
        return nullptr;   // the listening socket closes the handle, once
    }
    return new DeviceClient(fd, this);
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
    auto* client = new DeviceClient(fd, this);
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

void DeviceServer::handleReceivedProtocolFromClient(DeviceClient*, const Protocol& packet)
{
    if (packet.type() != kProtocolTypeBroadcast)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    for (DeviceClient* client : m_clients)
        Protocol::send(*client, packet.payload(), packet.payloadLength(), client->protocolVersion(), packet.type(),
                       packet.notification(), packet.processId(), m_relayDepth > 0);
}

void DeviceServer::beginRelays()
{
    ++m_relayDepth;
}

void DeviceServer::endRelays()
{
    if (--m_relayDepth > 0)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    for (DeviceClient* client : m_clients)
        client->flush();
}
