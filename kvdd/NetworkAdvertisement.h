#pragma once

#include <cstdint>
#include <mutex>
#include <string>

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiThreadedPoll;

// The daemon's service on the local network, published through the Avahi daemon (its client
// library, on a thread of its own). Published only while started; a name taken on the network is
// replaced by Avahi's alternative; an Avahi daemon that is not running (or restarts) is waited for
// and the service published when it comes.
class NetworkAdvertisement
{
public:
    static constexpr const char* kServiceType = "_kvdovertcp._tcp";

    NetworkAdvertisement(std::string type, std::uint16_t port);
    ~NetworkAdvertisement();
    NetworkAdvertisement(const NetworkAdvertisement&) = delete;
    NetworkAdvertisement& operator=(const NetworkAdvertisement&) = delete;

    // False (logged) when the client library could not start.
    bool start();
    void stop();
    // The name published (empty until Avahi has taken the service).
    std::string publishedName();

    // Avahi's calls on its poll thread (states of AvahiClientState and AvahiEntryGroupState).
    void clientChanged(AvahiClient* client, int state);
    void groupChanged(AvahiEntryGroup* group, int state);

private:
    // On the poll's thread.
    void publish(AvahiClient* client);
    AvahiClient* newClient(int& error);

    std::string m_type;
    std::uint16_t m_port;
    std::string m_name;
    std::mutex m_lock;   // m_published
    std::string m_published;
    AvahiThreadedPoll* m_poll = nullptr;
    AvahiClient* m_client = nullptr;
    AvahiEntryGroup* m_group = nullptr;
};
