#pragma once

#include "IDeviceServerManager.h"
#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

class DevicePluginHandler;
class NetworkAdvertisement;
class PowerNotificationWatcher;

// The daemon's central object: loads the plug-ins of the plug-in folder, matches attached hardware
// to them (one handler per information entry), routes commands to the instances, follows plug-in
// children and clients as they connect and go, and ends every child on suspend and at shut-down.
// Everything runs on the device centre's thread; power events from the power watcher's thread are
// handed to it.
class DeviceServiceManager : public IDeviceServerManager
{
public:
    struct Options
    {
        std::string pluginFolder;      // "plugins" beside the executable
        std::string executable;        // this program, started again as the plug-in child
        // Time limits in seconds; each can be set from the environment (KVDD_LAUNCH_TIMEOUT,
        // KVDD_DEATH_WATCH_TIMEOUT, KVDD_RESTART_DELAY, KVDD_RESUME_DELAY) with a positive number.
        double launchTimeout = 30.0;       // until a child must have registered and attached
        double deathWatchTimeout = 2.0;    // for a child to answer the request to end, then to end
        double restartDelay = 4.0;         // before the device of a crashed plug-in is matched again
        double resumeDelay = 8.0;          // after the machine wakes up, before the hardware is opened
        // The D-Bus address where logind's power events come from (KVDD_POWER_BUS_ADDRESS); empty:
        // the system bus.
        std::string powerBusAddress;
        static Options fromEnvironment();
    };

    explicit DeviceServiceManager(Options options);
    ~DeviceServiceManager() override;

    void start();
    void stop();
    void prepareForSuspend();
    void prepareForResume();
    void receivedCommand(KvDeviceCommandRef command);
    void receivedResponse(KvDeviceCommandResponseRef response);
    void didAttach(KvHardwareDeviceRef device);
    void didDetach(KvHardwareDeviceRef device);
    // Matches the device of a crashed plug-in again and hands it the commands held meanwhile; when
    // the device is gone or no instance takes it, each held command is answered instead.
    void tryToBringCrashedPluginBackUp(const std::string& path);
    // A power event (PowerNotificationWatcher's kinds), on the device centre's thread.
    void handlePowerEvent(int kind);

    void pluginSocketConnected(DeviceClient* client) override;
    void pluginSocketDisconnected(const std::string& path) override;
    void clientSocketDisconnected(const std::string& uid) override;
    pid_t pluginProcessFor(const std::string& path) override;
    bool clientUsesDevice(const std::string& uid) override;

    const Options& options() const { return m_options; }
    KvHardwareManagerRef hardwareManager() const { return m_hardwareManager.get(); }
    // The process group of the plug-in children, 0 before the first. Each child joins the group
    // of the children before it, or leads a new one when they have all ended: the latest child's
    // group holds every living child.
    pid_t childGroup() const { return m_childGroup; }
    // Never the daemon's own group, which ending the children's group would end too.
    void setChildGroup(pid_t group) { if (group > 0 && group != getpgrp()) m_childGroup = group; }
    size_t handlerCount() const { return m_handlers.size(); }

    // Commands for the device of a crashed plug-in, from the crash until the device is matched
    // again (restartDelay), are held for it, at most this many; those beyond are answered 23.
    static constexpr size_t kMaxHeldDuringRestart = 16;

    // Whether a plug-in file may be loaded: a regular file (or the folder) that only its owner
    // (this user or root) may change.
    static bool isTrustedPath(const std::string& path);

private:
    void load();
    void loadPluginAndMatchingArrayWithInfo(KvLibraryRef library, KvArrayRef criteria, KvDictionaryRef entry);
    DevicePluginHandler* handlerFor(KvHardwareDeviceRef device);
    static void powerCallback(int kind, void* manager);
    static void resumeTimerCallback(CFRunLoopTimerRef timer, void* manager);
    void cancelResume();

    Options m_options;
    KvHolder<KvHardwareManagerRef> m_hardwareManager;
    std::unique_ptr<NetworkAdvertisement> m_advertisement;   // with network service on
    std::vector<std::unique_ptr<DevicePluginHandler>> m_handlers;
    pid_t m_childGroup = 0;
    bool m_loaded = false;
    std::unique_ptr<PowerNotificationWatcher> m_powerWatcher;
    CFRunLoopTimerRef m_resumeTimer = nullptr;
    // Device path (lower case) of each crashed plug-in waiting for its restart → commands held.
    std::map<std::string, std::vector<KvHolder<KvDeviceCommandRef>>> m_restarting;
};
