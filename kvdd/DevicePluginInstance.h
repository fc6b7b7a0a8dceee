#pragma once

#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <deque>
#include <string>
#include <sys/types.h>
#include <vector>

class DeviceClient;
class DevicePluginHandler;

// One attached instrument that a plug-in serves. It starts as a "ghost": a proxy device published
// on the plug-in's behalf. The first real command starts the plug-in child (kvdd -plugin ...),
// and the command is delivered once the child has registered with the daemon and finished
// attaching (or answered 23 when the child fails or does not come up in time). Every member runs
// on the daemon's run loop (the device centre's thread).
class DevicePluginInstance
{
public:
    DevicePluginInstance(KvHardwareDeviceRef hardware, KvLibraryRef library, const std::string& deviceName,
                         const std::string& displayName, DevicePluginHandler* owner);
    ~DevicePluginInstance();

    bool isValid() const { return m_valid; }
    const std::string& devicePath() const { return m_devicePath; }
    const std::string& sid() const { return m_sid; }
    pid_t process() const { return m_process; }
    int lastLaunchErrorCode() const { return m_lastLaunchErrorCode; }
    std::vector<std::string>& connectedClients() { return m_clients; }
    void setHardware(KvHardwareDeviceRef hardware);

    void handleCommand(KvDeviceCommandRef command);
    bool launchWithCommand(KvDeviceCommandRef command);
    void forceShutDownOfPluginInstance();
    void setProcessIdentifier(pid_t process);
    void setPluginClient(DeviceClient* client) { m_pluginClient = client; }
    DeviceClient* pluginClient() const { return m_pluginClient; }
    void hardwareWasDetached();
    void postDeviceStatus();
    void sendStatusIfProxy();
    void postClose();
    // A client went away: it no longer holds the device's lock.
    void releaseLockOf(const std::string& uid);
    // The child's connection ended while its command waited: answer the command now.
    void finishPendingLaunch();
    // A response to `command` passed: it is no longer in flight.
    void commandAnswered(KvDeviceCommandRef command);
    // The child's connection ended while it served: a child that ended with a non-zero code
    // crashed, which is recorded as the last launch error code; each command still in flight is
    // answered with that code (23 when the child ended normally), so no client waits for it.
    void childEndedWhileServing();

    // The exit status of a child as the plug-in meant it (-1020 does not fit into a status byte).
    static int exitCodeFromStatus(int status);

private:
    static void launchTimerCallback(CFRunLoopTimerRef timer, void* info);
    void checkLaunch();
    void endLaunch(bool launched, int code);
    // Posts the failure and answers each command (but a wake-up) with code 23.
    void reportFailedLaunch(const std::vector<KvDeviceCommandRef>& commands);
    int deathWatchMs() const;
    // Waits (at most the death watch) for the child to end and reaps it; its exit code, or the
    // child is terminated and false returned.
    bool waitForChildEnd(int* exitCode);
    // A command that the running child serves and will answer.
    void trackInFlight(KvDeviceCommandRef command, const std::string& name);

    KvHolder<KvHardwareDeviceRef> m_hardware;
    KvHolder<KvLibraryRef> m_library;
    KvHolder<KvDeviceRef> m_proxy;
    DevicePluginHandler* m_owner;
    std::string m_devicePath;
    std::string m_deviceName;
    std::string m_sid;
    pid_t m_process = 0;
    bool m_valid = false;
    int m_lastLaunchErrorCode = 0;
    std::vector<std::string> m_clients;
    DeviceClient* m_pluginClient = nullptr;
    // A launch in progress: the command to deliver, the timer that watches the child, the deadline.
    KvHolder<KvDeviceCommandRef> m_pendingCommand;
    // Commands that came while the child had not yet connected: it cannot hear them itself, so they
    // are delivered (or refused) with the first, in the order they came.
    std::vector<KvHolder<KvDeviceCommandRef>> m_heldCommands;
    // Commands the child has received and not yet answered, oldest first (bounded).
    std::deque<KvHolder<KvDeviceCommandRef>> m_inFlight;
    CFRunLoopTimerRef m_launchTimer = nullptr;
    double m_launchDeadline = 0;
};
