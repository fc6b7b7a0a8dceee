#pragma once

#include "KvDeviceCenter.h"
#include "KvDeviceObject.h"
#include "KvResponse.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kv {

class RunLoop;
class CenterConnection;

// The process's distributed device centre: observers, the cache of published devices, the
// library's thread with its run loop, and the connection to the daemon (see KvDeviceCenter.h).
class DistributedCenter : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::DeviceCenter;
    static DistributedCenter* instance();

    RunLoop* runLoop() const { return m_loop; }
    bool onLibraryThread() const { return std::this_thread::get_id() == m_threadId; }
    const std::string& processIdentifier() const { return m_uid; }
    KvString* processIdentifierText() const { return m_uidText.get(); }
    void registerSourceName(const std::string& name, bool asServer);

    void addDeviceObserver(void* context, const KvString* name, KvDeviceObserverCallBack callback);
    void removeDeviceObserver(void* context, const KvString* name);
    // `commandOnly`: the observer reads no more of a response than which command it answers (its
    // command's name, device name, path and receipt, the code and the message); while every
    // response observer of the process is such, responses are decoded only that far (see
    // Coder::decodeResponseHead). The daemon's own observer is one: it relays every response.
    void addResponseObserver(void* context, const KvString* name, KvCommandResponseObserverCallBack callback, bool all,
                             bool commandOnly = false);
    void removeResponseObserver(void* context, const KvString* name);
    void addCommandObserver(void* context, const KvString* name, KvCommandObserverCallBack callback);
    void removeCommandObserver(void* context, const KvString* name);

    KvDeviceObject* deviceByName(const std::string& name);
    KvDeviceObject* deviceByPath(const std::string& path);
    KvArray* copyDevices(const std::string* name);

    // Fills in a new receipt naming this process and sends the command.
    KvReceipt* send(KvCommand* command);
    void forward(KvCommand* command);
    void postStatus(KvDeviceObject* device);
    void postClose(KvDeviceObject* device);
    void postResponse(KvResponse* response);

    bool isConnected();
    void runUntilStopped();
    void stopRunning();

    // Called on the library's thread with each notification that arrived (or was posted locally).
    void deliver(int32_t notification, const unsigned char* payload, size_t length);
    void connectionLost();

private:
    DistributedCenter();
    // The known device whose field (its name or path) is text.
    KvDeviceObject* deviceWith(Ref<KvString> KvDeviceObject::*field, const std::string& text);
    struct Observer
    {
        void* context;
        std::string name;   // empty: every device
        bool anyName;
        void* callback;
        bool allResponses;
        bool commandOnly;   // responses: reads only which command was answered
    };
    void broadcast(int32_t notification, const KvObject* object);
    void tryConnect();
    void resync();
    // Calls `callback` with this centre on the library's thread after `delay` seconds.
    void callLater(CFRunLoopTimerCallBack callback, double delay);
    void sendAcknowledgement();
    std::string acknowledgement();   // the packet that tells the daemon who this process is
    static void removeObserver(std::vector<Observer>& list, void* context, const KvString* name);
    std::vector<Observer> matching(const std::vector<Observer>& list, const std::string& deviceName);
    void deliverStatus(KvDeviceObject* device, bool gone);
    void announceKnownDevices(const Observer& observer);
    void wakeIfGhost(KvDeviceObject* device);
    void shutdown();

    RunLoop* m_loop;
    std::thread m_thread;
    std::thread::id m_threadId;
    std::string m_uid;
    Ref<KvString> m_uidText;

    std::mutex m_lock;                       // observers, devices, names, connection pointer
    std::recursive_mutex m_deliveryLock;     // held while callbacks run; unregistering waits for it
    std::mutex m_ackLock;                    // one acknowledgement at a time, built and written together
    // The daemon drops every command of a client that sends more than 51 in one of its seconds, and
    // then all it sends for 30 seconds: the times of the last commands sent, to stay well below.
    std::mutex m_paceLock;
    std::deque<std::chrono::steady_clock::time_point> m_commandTimes;
    std::string m_sourceName;
    bool m_server = false;
    std::vector<Observer> m_deviceObservers;
    std::vector<Observer> m_responseObservers;
    std::vector<Observer> m_commandObservers;
    std::vector<std::pair<std::string, Ref<KvDeviceObject>>> m_devices;   // key: path, else name
    std::map<std::string, std::deque<Ref<KvDeviceObject>>> m_retired;     // keeps borrowed devices valid
    std::set<std::string> m_woken;   // ghosts asked to start their plug-in process
    std::shared_ptr<CenterConnection> m_connection;
    bool m_connecting = false;
    int m_resyncPolls = 0;   // polls still to send after connecting
    double m_connectDelay;   // before the next try while no daemon listens (library thread)

    std::mutex m_runLock;
    std::vector<RunLoop*> m_waitingLoops;    // loops served by KvDeviceCenterRunLoop callers
    bool m_runStopped = false;
};

} // namespace kv
