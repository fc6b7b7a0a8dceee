#pragma once

#include "DevicePlugin.h"
#include "Glimra3Sdk.h"

#include <cstdint>
#include <optional>
#include <string>

// The device class of the third-generation display colorimeter (retail and consumer models) over
// the glimra3 SDK. The device object's one mode follows the instrument's diffuser: emission while
// it is away from the sensor, ambient light while it covers it; the poll timer watches it.
// Everything runs on the device centre's run-loop thread.
class glimra3 : public TorvaneDevice::DevicePlugin
{
public:
    static constexpr int kUsbVendorId = 0x7e57;
    static constexpr int kRetailProductId = 0x0701;
    static constexpr int kConsumerProductId = 0x0702;

    glimra3(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);

    static KvArrayRef copyInfo();   // the information entries (owned)

    // --- operations of the framework ---
    void displayName(std::string& out) override;
    TorvaneDevice::Error sdkError2Error(int sdkError) override;
    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override { return 0; }
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    TorvaneDevice::Error setMode(const std::string&) override { return 4; }
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;
    bool wantsPolling() override { return true; }
    void poll() override;
    void didStart() override {}
    void didStop() override {}

    // --- device class ---
    void updateAttributes();
    bool updateLEDInfo();
    void updateSupportPath();
    bool updateDiffuserPosition(bool force);
    int setCalibrationByKey(const std::string& key);

    static int32_t measurementModeFromName(const std::string& name);   // -1: no such mode
    static const char* measurementModeName(int32_t code);
    static int32_t ledConfigFromName(const std::string& name);
    static const char* ledConfigName(int32_t code);
    static const char* displayTechnologyName(int code);
    static const char* calibrationSourceName(int code);
    // The folder the SDK reads its support files from: the plug-in file's folder + "/Calibrations/";
    // "" when the plug-in path has no folder.
    static std::string supportPathFor(const std::string& pluginFile);
    // A calibration file the client names: a plain file name (no folder, not "." or "..", no
    // control characters, at most 255 bytes) inside `folder`; none otherwise.
    static std::optional<std::string> calibrationFileIn(const std::string& folder, const std::string& name);

    uint8_t diffuserPosition() const { return m_diffuserPosition; }

private:
    void processSetAttribute(KvDeviceCommandRef command, KvDeviceCommandResponseRef response,
                             const std::string& key);
    void getCalibrations(KvDeviceCommandResponseRef response);
    void measureBacklightFrequency(KvDeviceCommandResponseRef response);
    void setLed(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);
    void setAttribute(const char* key, KvTypeRef value);
    void setText(const char* key, const std::string& value);
    std::string attributeText(const char* key);
    void clearAttributes();
    void respond(KvDeviceCommandResponseRef response, int sdkStatus);

    glimra3Handle m_handle = 0;
    uint8_t m_diffuserPosition = 0;
    std::string m_pluginFile;
    std::string m_supportPath;
};
