#pragma once

#include "Error.h"
#include "KvHolder.h"
#include "RefCountable.h"
#include "TorvaneDevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace os {
class GlobalLock;
}

namespace TorvaneDevice {

// The base class of every instrument's device class. One instance lives in each plug-in child
// process (started by kvdd, one per attached instrument); it publishes the device object, answers
// the commands addressed to the device's name, holds the device lock and follows the instrument
// through the hardware manager. A device class overrides the virtual operations it needs.
//
// Writing a plug-in
// -----------------
//   class Spectrel : public TorvaneDevice::DevicePlugin {
//   public:
//       Spectrel(KvStringRef path, KvStringRef pluginPath, KvStringRef sid)
//           : DevicePlugin(path, pluginPath, sid)
//       {
//           // Publishing commands: registerCommand(name) adds a command (no arguments) to the list
//           // that "GetCommands" returns; registerCommandArgument(name, argument) adds the command
//           // if needed and appends an argument name. The default commands are already there.
//           registerCommandArgument("SetFilter", "Filter");
//       }
//       DevicePluginConnectResult connect() override;           // open the instrument
//       bool disconnect() override;
//       Error measure(KvMeasurementSetRef set) override;          // fill the set
//       bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override
//       {   // every command that is not a default one arrives here; false answers 15
//           if (commandIs(command, "SetFilter")) { ...; KvDeviceCommandResponseSetCode(response, 0); return true; }
//           return false;
//       }
//   };
//   KvArrayRef spectrelInfo();   // the information entries (KvDevicePluginInfo), owned
//   KV_DEVICE_PLUGIN(Spectrel, spectrelInfo)       // in one source file (DevicePluginExports.h)
//
// and in CMake: lumeroc_add_device_plugin(spectrel SOURCES ...) (cmake/LumerocPlugins.cmake).
//
// Threads: commands, hardware callbacks, timers and scheduled jobs all arrive on the device
// centre's thread, one at a time. Instrument threads hand work over with RemoteObjectPerformer.
// The device object (deviceObject()) and the status are shared: any thread may change the device
// and announce it (announceStatus); an announcement publishes the values set before it began, and
// the last announcement carries the last values.
class DevicePlugin : public RefCountable
{
public:
    // Information entry keys.
    static constexpr const char* kInfoKey = "KvDevicePluginInfo";
    static constexpr const char* kVendorID = "KvDevicePluginVendorID";
    static constexpr const char* kProductID = "KvDevicePluginProductID";
    static constexpr const char* kHandlesDisconnection = "KvDevicePluginHandlesDisconnection";
    static constexpr const char* kSharedFamilyLockName = "KvDevicePluginSharedFamilyLockName";
    static constexpr const char* kDeviceClassx86 = "KvDevicePluginDeviceClassx86";
    static constexpr const char* kDeviceClassx64 = "KvDevicePluginDeviceClassx64";
    static constexpr const char* kDeviceName = "KvPluginDeviceName";
    static constexpr const char* kDisplayName = "KvPluginDeviceDisplayName";
    // Appends a USB instrument's entry to an information list (what a plug-in's info function
    // returns): its vendor and product ids, the device name its commands carry and, unless null,
    // the name shown for it. Returns the entry (borrowed from the list) for the keys a plug-in
    // adds of its own.
    static KvDictionaryRef appendUsbInfoEntry(KvArrayRef entries, long long vendorId, long long productId,
                                              const char* deviceName, const char* displayName);

    static constexpr double kPollInterval = 3.0;
    // Seconds between polls of the instrument: kPollInterval, or the daemon's KVDD_POLL_INTERVAL
    // when that is a number from 0.05 to 60 (the virtual lab's tests feed sheets and want them seen
    // at once).
    static double pollInterval();
    static constexpr double kMaxLockTimeout = 30.0;
    static constexpr double kConnectRetryDelay = 5.0;

    // All three null: only the common part (used for DevicePluginCopyDeviceInfo).
    DevicePlugin(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);
    ~DevicePlugin() override;

    // --- virtual operations a device class overrides ---
    virtual void didReceiveCommand(KvDeviceCommandRef command);
    virtual void displayName(std::string& out);
    virtual void logIfError(const char* function, int sdkError);
    virtual Error sdkError2Error(int sdkError);
    virtual const char* sdkErrorString();
    virtual DevicePluginConnectResult connect();
    virtual bool disconnect();
    virtual Error calibrate();
    virtual Error measure(KvMeasurementSetRef set);
    virtual Error setMode(const std::string& mode);
    virtual bool usesAdvancedMeasure();
    virtual void advancedMeasure(KvDeviceCommandRef command);
    virtual bool measuresWithoutCalibration();
    virtual void clearCalibration();
    virtual bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);
    virtual bool wantsPolling();
    virtual void poll();
    virtual void didStart();
    virtual void didStop();
    virtual bool isPresentWithoutHardwareManager();
    virtual double lockTimeout();
    virtual void die_a_QuickDeath();
    virtual void hardwareWasMatched(KvHardwareDeviceRef device);
    virtual void hardwareWasRemoved(KvHardwareDeviceRef device);

    // --- names, commands, registration ---
    void deviceName(std::string& out) const;
    void registerCommand(const std::string& name);
    void registerCommandArgument(const std::string& name, const std::string& argument);
    void registerDefaultCommands();
    void registerIfNeeded();
    KvDictionaryRef commands() const { return m_commands.get(); }   // borrowed
    static bool commandIs(KvDeviceCommandRef command, const char* name);
    static std::string argument(KvDeviceCommandRef command, const char* key);

    // --- running (the child's entry) ---
    bool start();                  // run-loop mode: startWithoutRunLoop, then the centre's run loop
    bool startWithoutRunLoop();
    void stop();
    int exitCode() const { return m_exitCode; }
    KvDictionaryRef information() const { return m_information.get(); }
    KvDeviceRef deviceObject();    // borrowed; lives as long as the plug-in

    // --- lock ---
    bool checkLockAndRespondAccordinglyForCommand(KvDeviceCommandRef command);
    void startLockTimer();
    void killLockTimer();
    static void deviceLockTimerCallback(CFRunLoopTimerRef timer, void* plugin);
    std::string lockHolder() const;
    bool lockTimerPending() const { return m_lockTimer != nullptr; }

    // --- status, polling, hardware events ---
    void announceStatus();
    void announceStatusNoRunLoop();
    void beginPolling();
    void stopPolling();
    bool isPolling();              // polling runs (the poll counter is above 0)
    void didAttach(KvHardwareDeviceRef device);
    void didDetach(KvHardwareDeviceRef device);
    bool TestAndSetDying();
    void hardwareInitiatedCalibrateCommand();
    void hardwareInitiatedMeasurementCommand();
    void setAutoCalibrateOnButtonPress(bool flag);
    bool autoCalibratesOnButtonPress() const { return m_autoCalibratesOnButtonPress; }
    bool isConnected() const { return m_connected; }
    void serviceVersion(std::string& out) const;
    const std::string& logFileName() const { return m_logFileName; }
    // The name of the start-up lock that the daemon waits for (os::GlobalLock of the device path).
    std::string devicePath() const;

    static void __hardwareManagerMatchCallback(KvHardwareManagerRef manager, KvHardwareDeviceRef device, void* context);
    static void __hardwareManagerRemovalCallback(KvHardwareManagerRef manager, KvHardwareDeviceRef device, void* context);

protected:
    void exitDeviceService(int code);
    void ResetDying();
    KvHardwareManagerRef hardwareManager() const { return m_hardwareManager.get(); }
    KvHardwareDeviceRef hardwareDevice() const { return m_hardwareDevice.get(); }   // borrowed; null before a match

private:
    // didReceiveCommand looks a command's name up in a table of these handlers; a name it does not
    // hold goes to deviceClassCommand (processCommand).
    struct CommandCall;
    void ignoreCommand(CommandCall& call);
    void dieCommand(CommandCall& call);
    void lockCommand(CommandCall& call);
    void unlockCommand(CommandCall& call);
    void clearCalibrationCommand(CommandCall& call);
    void getCommandsCommand(CommandCall& call);
    void statusCommand(CommandCall& call);
    void deprecatedCommand(CommandCall& call);
    void setAttributeCommand(CommandCall& call);
    void calibrateCommand(CommandCall& call);
    void measureCommand(CommandCall& call);
    void setModeCommand(CommandCall& call);
    void deviceClassCommand(CommandCall& call);

    bool deviceExistsAndIsStillPluggedIn();
    // A command in this device's name as the instrument's button gives it ("source" = "hardware").
    KvHolder<KvDeviceCommandRef> copyButtonCommand(const char* name) const;
    void postBeginResponse(const char* name);
    void sendButtonCommand(const char* name);
    void startDeathWatch();
    void releaseStartupLock();
    static void commandObserver(void* context, KvDeviceCommandRef command);

    KvHolder<KvHardwareManagerRef> m_hardwareManager;
    std::atomic<bool> m_autoCalibratesOnButtonPress{true};
    bool m_registered = false;
    KvHolder<KvDictionaryRef> m_commands;
    int m_pollingCounter = 0;
    CFRunLoopTimerRef m_pollTimer = nullptr;
    std::mutex m_pollLock;
    CFRunLoopTimerRef m_lockTimer = nullptr;
    void setLockHolder(const std::string& holder);
    mutable std::mutex m_lockHolderLock;
    std::string m_lockHolder;              // m_lockHolderLock
    KvHolder<KvDeviceRef> m_device;
    // Held from reading the status's values to posting it, so announcements from different threads
    // leave in the order of their values.
    std::mutex m_statusLock;
    std::atomic<bool> m_connected{false};
    bool m_handlesDisconnection = false;
    KvHolder<KvStringRef> m_devicePath;
    KvHolder<KvStringRef> m_pluginPath;
    std::string m_sid;
    KvHolder<KvLibraryRef> m_library;
    KvHolder<KvHardwareDeviceRef> m_hardwareDevice;
    std::string m_logFileName;
    int m_exitCode = 0;
    std::mutex m_connectionLock;
    KvHolder<KvDictionaryRef> m_information;
    KvHolder<KvDictionaryRef> m_matchedEntry;
    bool m_runLoopMode = false;
    bool m_dying = false;
    std::mutex m_dyingLock;
    std::unique_ptr<os::GlobalLock> m_startupLock;
};

// The runner behind DevicePluginEntry: "-norunloop" as sid with code 3 only starts the instance.
int __InternalDevicePluginRunWithInstance(DevicePlugin* plugin, int code, const wchar_t** args);

} // namespace TorvaneDevice
