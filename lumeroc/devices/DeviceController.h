#pragma once

#include "Command.h"
#include "CommandResponse.h"
#include "Device.h"
#include "ICommandResponseObserver.h"
#include "ICommandTimer.h"
#include "IDeviceControllerListener.h"
#include "IDeviceObserver.h"
#include "Measurement.h"
#include "Receipt.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TorvaneDevice {

// One shared controller per instrument family: follows the first usable device of its family in the
// device centre, sends commands with receipt tracking, pairs each response with its command, keeps
// the family's step (the state word) and tells its listeners.
//
// Threads: device events and responses arrive on the device-services thread, page calls come from the
// GUI thread. The controller's fields are guarded by one lock, never held while a listener or a
// family hook runs. A tracked command that gets no answer within the command time-out is answered
// by the controller itself with the error code kCommandTimedOut, so a lost reply never blocks it.
class DeviceController : public IDeviceObserver, public ICommandResponseObserver
{
public:
    // The error code of a command that was not answered in time ("Device Command timed out").
    static constexpr int kCommandTimedOut = -1024;
    // The error code of a command that cannot reach the device daemon ("device services not running").
    static constexpr int kDeviceServicesNotRunning = 17;
    static constexpr double kDefaultCommandTimeout = 120.0;

    // Registry.
    static DeviceController* sharedControllerForDevice(const std::string& familyName);
    static bool isDeviceSupported(const std::string& familyName);
    static DeviceController* createController(const std::string& familyName);
    // Ends every shared controller (each is unregistered from the device centre first, so no
    // callback reaches it while it is destroyed); the next request creates a new one. For the end
    // of the program and for tests: pointers handed out before are invalid afterwards.
    static void destroySharedControllers();

    // A null timer selects the program's run-loop timer.
    explicit DeviceController(const std::string& familyName, std::unique_ptr<ICommandTimer> timer = nullptr);
    DeviceController(const DeviceController&) = delete;
    DeviceController& operator=(const DeviceController&) = delete;

    void deviceDidChange(const Device& device, int event) override;
    virtual void measure();
    virtual void enable();
    virtual bool isEnabled();
    virtual void disable();
    virtual void calibrate();
    virtual void calibrateBlack();
    virtual int calibrationStatus();
    virtual bool isBlackCalibrated();
    virtual int sensorPosition();
    virtual std::string mode();
    virtual void setMode(std::string mode);
    virtual bool hasMode(std::string mode);
    virtual std::vector<std::string> modes();
    virtual int illuminationCondition();
    virtual void setRecognitionAttribute(const std::string& value);
    virtual int lastLaunchErrorCode();
    virtual std::string serialNumber();
    virtual std::string calibrationMatrix();
    virtual ~DeviceController();

    void didReceiveCommandResponse(const CommandResponse& response) override;

    void addListener(IDeviceControllerListener* listener);
    void removeListener(IDeviceControllerListener* listener);
    std::vector<IDeviceControllerListener*> listeners() const;
    // Advances the step machine and announces the new state. A step without a successor keeps the
    // state word and announces nothing (it is logged); never throws.
    void updateState();
    int state() const;
    void setState(int value, bool announce);
    std::string familyName() const;
    std::shared_ptr<const Device> currentDevice() const;
    std::string devicePath() const;
    bool isConnected() const;
    bool isCommandPending() const;
    void sendCommand(const Command& command);
    void notifyListeners(int errorCode);
    void notifyDeviceChanged();
    bool hasFeature(const std::string& key);
    bool availableDevicesWithName(std::vector<Device>& devices);
    bool deviceForPath(const std::string& path);
    void registerWithDeviceCenter();

    void setCommandTimeout(double seconds);
    double commandTimeout() const;

    static std::map<std::string, std::string> diffAttributes(const std::map<std::string, std::string>& before,
                                                             const std::map<std::string, std::string>& after);

protected:
    virtual void didBeginCalibrate(const Command& command);
    virtual void didCalibrate(const Command& command, int errorCode) = 0;
    virtual void didBeginMeasure(const Command& command);
    virtual void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int errorCode) = 0;
    virtual void didSetMode(const Command& command, int errorCode);
    virtual void didCompleteCommand(const Command& command, int errorCode);
    virtual void didCancelMeasure(const Command& command);
    virtual void didPrescan(const Command& command, int errorCode);
    // A listener added while connected hears state 1, while disconnected state 0; a disconnect sets
    // state 0. Families that announce more say so.
    virtual void announceConnectedTo(IDeviceControllerListener* listener);
    virtual void didConnect() = 0;
    virtual void announceDisconnectedTo(IDeviceControllerListener* listener);
    virtual void didDisconnect();
    virtual void calibrationStatusDidChange(int status);
    virtual void modeDidChange(const std::string& mode);
    virtual void modesDidChange(const std::vector<std::string>& modes);
    virtual void softwareMeasurementAvailabilityDidChange(bool available);
    virtual void attributesDidChange(const std::map<std::string, std::string>& changes);
    virtual void refreshForState() = 0;
    virtual int nextStep() = 0;
    // Every listener hears the state (announceStateToAll).
    virtual void broadcastState();
    virtual bool handleResponse(const CommandResponse& response);
    // Whether an answer the instrument started itself (a press of its button) named so is taken
    // while a command of the controller's is still awaited; by default it is dropped (only a
    // calibration the instrument begins is always taken).
    virtual bool takesUnaskedWhileAwaiting(const std::string& name) const;

    // Sends without receipt tracking (settings the families send on their own).
    void sendDirectly(const Command& command);
    // `command`, just answered, answers once more (a chart scan stopped between its rows ends with
    // one more answer): when it is the command tracked last, it is awaited again under a new watch
    // and true is returned; otherwise nothing is awaited.
    bool awaitAnotherAnswer(const Command& command);
    // True when the response answers the command sent last with tracking, awaited or not: never
    // for an untracked command's answer, nor for one the instrument started itself.
    bool answersLastTracked(const CommandResponse& response);
    // A "SetAttribute" command with "key" and "value".
    static Command attributeCommand(const std::string& key, const std::string& value);
    // The state word without announcement, for the families' connection handling.
    void storeState(int value);
    bool connectedFlag() const;
    // The device's device-calibration mapping shared by the families: 1 -> 1, -1 -> -1, else 0.
    int deviceCalibrationStatus();
    // Calls `call` on every listener (a snapshot) that implements L.
    template <typename L, typename F>
    void forEachListener(F call)
    {
        for (IDeviceControllerListener* listener : listeners())
            if (auto* typed = dynamic_cast<L*>(listener))
                call(typed);
    }
    // Shared by the families: the failure report (listeners hear the code, state 6 announced), the
    // "started by the instrument's button" test, and the plain listener loops.
    void reportFailure(int errorCode);
    static bool isFromButton(const Command& command);
    void announceStateToAll();
    // Tells one (new) listener a state; the state word is not changed.
    void announceStateTo(IDeviceControllerListener* listener, int state);
    void tellBeginCalibration();
    void tellCalibrated(bool fromButton, int errorCode);
    void tellMeasurements(const std::vector<Measurement>& measurements);
    void tellMode(const std::string& mode);
    void tellCurrentMode();
    void tellCalibrationStatus(int status);
    void tellAttributes(const std::map<std::string, std::string>& changes);
    // The spectrophotometers' shared hooks: a calibration answer (a failure reported first, the
    // listeners hear the calibration in every case), a measure answer delivered in states 3 and 4
    // only (an empty one is a failure with code 0), a mode answer (listeners hear the device's mode,
    // then the step advances), a calibration status (0 means calibrate: state 2).
    void finishCalibration(const Command& command, int errorCode);
    void deliverInMeasuringStates(const std::vector<Measurement>& measurements, int errorCode);
    void finishModeChange(int errorCode);
    void takeCalibrationStatus(int status);
    // Calibration status and need for a requested mode: in the emissive modes only the black
    // calibration counts.
    int calibrationStatusForMode(const std::string& requestedMode);
    bool needsCalibrationForMode(const std::string& requestedMode);
    // With a device already in a run (state neither 0 nor 6) the state is announced again unchanged
    // (to all, or to one listener) and true is returned.
    bool reannounceRunningState();
    bool reannounceRunningStateTo(IDeviceControllerListener* listener);
    // The device's integer illumination mode as a measurement condition: 0 -> 2 (UV cut), 1 -> 0
    // (UV included), else -1; -1 without a device.
    int deviceIlluminationCondition();
    // Guards the families' own fields.
    std::recursive_mutex& fieldLock() const { return m_lock; }

    [[noreturn]] static void throwUndefinedStep(const char* file, const char* function, int line);

private:
    void unregisterFromDeviceCenter();
    bool acceptsDevice(const Device& device);
    void updateConnected();
    void dispatchChanges(unsigned int bits);
    void dispatch(const Command& command, int errorCode, const std::vector<Measurement>& measurements,
                  const CommandResponse* response);
    void commandTimedOut(unsigned long serial);
    void clearPending();
    // Without a device: reports kDeviceServicesNotRunning when the device daemon cannot be reached
    // (the command goes nowhere); true when the caller may send.
    bool canSendTo(const std::shared_ptr<const Device>& device);

    mutable std::recursive_mutex m_lock;
    int m_state = 0;
    bool m_connected = false;
    int m_launchError = 0;   // the launch error of the connection, 0 for a usable device
    std::vector<IDeviceControllerListener*> m_listeners;
    std::string m_path;
    std::string m_familyName;
    std::map<std::string, std::string> m_attributes;
    bool m_pending = false;
    Receipt m_lastReceipt;
    Receipt m_timedOutReceipt;   // its late answer is dropped
    std::unique_ptr<Command> m_pendingCommand;
    unsigned long m_commandSerial = 0;
    double m_commandTimeout = kDefaultCommandTimeout;
    std::unique_ptr<ICommandTimer> m_timer;
    bool m_registered = false;
    bool m_followedThroughDaemon = false;   // the followed device was last heard from the daemon
};

} // namespace TorvaneDevice

#define TORVANE_UNDEFINED_STEP() throwUndefinedStep(__FILE__, __PRETTY_FUNCTION__, __LINE__)
