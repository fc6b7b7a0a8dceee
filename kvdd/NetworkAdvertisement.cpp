/*
 * Registers one service with the Avahi daemon and keeps it registered through name clashes and
 * daemon restarts. start() makes the poll, then the client; Avahi's callbacks lead from
 * clientChanged() to publish() and on to groupChanged(), which records the name once it is
 * established. While the poll's thread runs, the client, the group and m_name belong to it.
 * m_published can be asked for from other threads and is therefore guarded by m_lock.
 */
#include "NetworkAdvertisement.h"

#include "KvLog.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <utility>

namespace {

// The user-data pointer brings the call back to the object. The state travels as an int, since the
// header declares none of Avahi's enumerations.
void onClient(AvahiClient* client, AvahiClientState state, void* self)
{
    static_cast<NetworkAdvertisement*>(self)->clientChanged(client, int(state));
}

void onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self)
{
    static_cast<NetworkAdvertisement*>(self)->groupChanged(group, int(state));
}

} // namespace

AvahiClient* NetworkAdvertisement::newClient(int& error)
{
    // Without an Avahi daemon the client waits for one instead of failing.
    return avahi_client_new(avahi_threaded_poll_get(m_poll), AVAHI_CLIENT_NO_FAIL, onClient, this, &error);
}

NetworkAdvertisement::NetworkAdvertisement(std::string type, std::uint16_t port)
    : m_type(std::move(type)), m_port(port)
{
}

NetworkAdvertisement::~NetworkAdvertisement()
{
    stop();
}

bool NetworkAdvertisement::start()
{
    if (m_poll)
        return true;
    m_poll = avahi_threaded_poll_new();
    if (!m_poll) {
        KvLogError("[NetworkAdvertisement] - cannot make Avahi's poll\n");
        return false;
    }
    int error = 0;
    // avahi_client_new() calls onClient() before it returns, here on the caller's thread, as the
    // poll is not running yet.
    m_client = newClient(error);
    if (!m_client || avahi_threaded_poll_start(m_poll) < 0) {
        KvLogError("[NetworkAdvertisement] - cannot start the Avahi client: %s\n", avahi_strerror(error));
        // Frees what was made so far and clears m_poll, so that a later start() begins afresh.
        stop();
        return false;
    }
    KvLogInfo("[NetworkAdvertisement] - advertising %s on port %u\n", m_type.c_str(), unsigned(m_port));
    return true;
}

void NetworkAdvertisement::stop()
{
    if (!m_poll)
        return;
    // The thread ends first, so that no callback runs while the client is freed. The poll goes
    // last, because the client was made on it.
    avahi_threaded_poll_stop(m_poll);
    // The poll's thread has ended: the client and its group go here. Freeing the client withdraws
    // the service.
    if (m_client)
        avahi_client_free(m_client);
    m_client = nullptr;
    m_group = nullptr;
    avahi_threaded_poll_free(m_poll);
    m_poll = nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_published.empty())
        KvLogInfo("[NetworkAdvertisement] - withdrew \"%s\"\n", m_published.c_str());
    m_published.clear();
}

std::string NetworkAdvertisement::publishedName()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_published;
}

// The client comes as a parameter because the first call arrives from within avahi_client_new(),
// before m_client is set.
void NetworkAdvertisement::clientChanged(AvahiClient* client, int state)
{
    NetworkAdvertisement* ad = this;
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        ad->publish(client);
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The host's name changes: what was published goes, and comes again when running.
        if (ad->m_group)
            avahi_entry_group_reset(ad->m_group);
        break;
    case AVAHI_CLIENT_CONNECTING:
        KvLogInfo("[NetworkAdvertisement] - waiting for the Avahi daemon\n");
        break;
    case AVAHI_CLIENT_FAILURE:
        // The daemon went away: the group went with it. Wait for the next one.
        KvLogWarning("[NetworkAdvertisement] - the Avahi daemon went away: %s\n",
                     avahi_strerror(avahi_client_errno(client)));
        // Freeing the client below takes the group along; with the pointer cleared, publish()
        // makes a new group for the next client.
        ad->m_group = nullptr;
        {
            std::lock_guard<std::mutex> guard(ad->m_lock);
            ad->m_published.clear();
        }
        // A disconnected client does not connect again, so a new one takes its place and reports
        // through this same method.
        if (avahi_client_errno(client) == AVAHI_ERR_DISCONNECTED) {
            avahi_client_free(client);
            int error = 0;
            ad->m_client = newClient(error);
        }
        break;
    default:
        break;
    }
}

void NetworkAdvertisement::groupChanged(AvahiEntryGroup* group, int state)
{
    NetworkAdvertisement* ad = this;
    // The commit in publish() is only a request; the name counts as published from here on.
    if (state == AVAHI_ENTRY_GROUP_ESTABLISHED) {
        KvLogInfo("[NetworkAdvertisement] - published \"%s\" (%s, port %u)\n", ad->m_name.c_str(), ad->m_type.c_str(),
                  unsigned(ad->m_port));
        std::lock_guard<std::mutex> guard(ad->m_lock);
        ad->m_published = ad->m_name;
    } else if (state == AVAHI_ENTRY_GROUP_COLLISION) {
        // Another service has the name: take Avahi's alternative.
        char* other = avahi_alternative_service_name(ad->m_name.c_str());
        KvLogWarning("[NetworkAdvertisement] - \"%s\" is taken on the network; publishing as \"%s\"\n",
                     ad->m_name.c_str(), other);
        ad->m_name = other;
        avahi_free(other);
        // publish() leaves a group with entries alone, so the group is emptied first. "Device
        // services on lab" becomes "Device services on lab #2" and is offered again.
        avahi_entry_group_reset(group);
        publish(avahi_entry_group_get_client(group));
    } else if (state == AVAHI_ENTRY_GROUP_FAILURE) {
        KvLogError("[NetworkAdvertisement] - publishing failed: %s\n",
                   avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(group))));
    }
}

void NetworkAdvertisement::publish(AvahiClient* client)
{
    // Made once: an alternative taken after a clash stays in use through daemon restarts and a
    // later start().
    if (m_name.empty()) {
        const char* host = avahi_client_get_host_name(client);
        m_name = std::string("Device services on ") + (host ? host : "this computer");
    }
    if (!m_group)
        m_group = avahi_entry_group_new(client, onGroup, this);
    if (!m_group) {
        KvLogError("[NetworkAdvertisement] - cannot make an entry group: %s\n", avahi_strerror(avahi_client_errno(client)));
        return;
    }
    if (!avahi_entry_group_is_empty(m_group))
        return;
    const int added = avahi_entry_group_add_service(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                    m_name.c_str(), m_type.c_str(), nullptr, nullptr, m_port, nullptr);
    // A clash with a service on this machine shows up here at once, not through the callback, so
    // the same handling is called directly; it comes back to publish() with the next name.
    if (added == AVAHI_ERR_COLLISION) {
        groupChanged(m_group, AVAHI_ENTRY_GROUP_COLLISION);
        return;
    }
    if (added < 0 || avahi_entry_group_commit(m_group) < 0)
        KvLogError("[NetworkAdvertisement] - cannot publish %s: %s\n", m_type.c_str(),
                   avahi_strerror(avahi_client_errno(client)));
}
