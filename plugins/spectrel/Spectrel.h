#pragma once

#include "DevicePlugin.h"
#include "SpectrelSdk.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ScanController;

// The device class of the spectrophotometer plug-in. One class serves the hand-held
// spectrophotometer (kind 1) and the scanning table with the instrument seated in it (kind 2),
// over the Spectrel SDK and its table extensions. SDK calls are made under the device-class lock.
class Spectrel : public TorvaneDevice::DevicePlugin
{
public:
    static constexpr int kVendorID = 0x7e57;
    static constexpr int kHandheldProductID = 0x0601;
    static constexpr int kTableProductID = 0x0602;

    enum Kind { kUnknown = 0, kHandheld = 1, kTable = 2 };

    Spectrel(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);
    ~Spectrel() override;

    static KvArrayRef copyInfo();   // the information entries (owned)

    // --- operations of the framework ---
    void displayName(std::string& out) override;
    void logIfError(const char* function, int sdkError) override;
    TorvaneDevice::Error sdkError2Error(int sdkError) override;
    const char* sdkErrorString() override;
    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    TorvaneDevice::Error setMode(const std::string& mode) override;
    bool usesAdvancedMeasure() override { return true; }
    void advancedMeasure(KvDeviceCommandRef command) override;
    bool measuresWithoutCalibration() override;
    void clearCalibration() override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;

    // --- device class ---
    TorvaneDevice::Error changeMode(const std::string& mode);
    std::vector<std::string> availableModes();
    void publishDeviceAttributes();
    std::string scanDirection();
    void calibrateBlack(KvDeviceCommandResponseRef response);
    void measurePosition(KvDeviceCommandRef command);
    int ReadMeasurementsFromDeviceIntoMeasurementSet(KvMeasurementSetRef set, int row, int firstColumn);
    void updateSoftwareMeasurementAvailable();
    void buttonPressed();
    void deviceConfigurationChanged();
    void announceLampRestore();
    // Hands a response to the run loop and waits until it was posted. Not on the run loop's thread.
    void sendResponseOnRunLoop(KvDeviceCommandResponseRef response);

    static void eventHandler(OXEL_DeviceHandle device, int32_t event, void* context);

    // --- state shared with the scan engine ---
    std::recursive_mutex& deviceLock() { return m_deviceLock; }
    OXEL_DeviceHandle sdkDevice() const { return m_sdkDevice; }
    int kind() const { return m_kind; }
    bool cancelRequested();
    void setCancelRequested(bool value);
    bool isMeasuring();
    void setMeasuring(bool value);
    // The scan thread runs (until it has handed over its last response).
    void setScanActive(bool value);
    // The SDK option's text ("" when the SDK has none), read under the device-class lock.
    std::string option(const char* key);
    int setOption(const char* key, const std::string& value);
    bool pollingActive();
    // Stops polling; returns whether it ran.
    bool pausePolling();
    void resumePolling(bool wasActive);

    static const char* measurementKind(const std::string& mode);
    static bool isScanningMode(const std::string& mode);
    static std::string illuminationMode(const std::string& resultIndex) { return resultIndex == "M2" ? "0" : "1"; }
    // Maps yes/true to "1", no/false to "0"; other values pass unchanged.
    static std::string normalisedBoolean(const std::string& value);
    // Splits at ';': empty pieces between separators stay, an empty remainder does not.
    static std::vector<std::string> split(const std::string& text);

private:
    std::string currentMode();   // the device object's mode
    // The SDK's measurement mode (spot reflectance when it has none), the modes on offer, the
    // mode set and the device attributes published, as the instrument is now (connected or
    // moved into or out of the table).
    void refreshModes();
    void setModes(const std::vector<std::string>& modes);
    void setDeviceMode(const std::string& mode);
    void publishBlackCalibrated();
    void setAttribute(const std::string& key, KvTypeRef value);
    void setTextAttribute(const std::string& key, const std::string& value);
    void clearPublishedAttributes();
    std::string frameworkMode(const std::string& sdkMode) const;
    bool onRunLoopThread() const;

    std::recursive_mutex m_deviceLock;
    std::atomic<int> m_kind{kUnknown};
    OXEL_DeviceHandle m_sdkDevice = 0;
    std::map<std::string, std::string> m_sdkModeForMode;
    std::map<std::string, std::string> m_modeForSdkMode;
    bool m_isBlackCalibrated = false;
    std::mutex m_cancelLock;
    bool m_cancelRequested = false;
    std::mutex m_measuringLock;
    std::condition_variable m_measuringEnded;
    bool m_isMeasuring = false;
    bool m_scanActive = false;
    std::unique_ptr<ScanController> m_scanController;
    std::set<std::string> m_publishedKeys;
    std::string m_lastErrorText;
};
