#pragma once

#include "DevicePlugin.h"
#include "RemoteObjectPerformer.h"

#include <cstdint>
#include <string>
#include <vector>

// The consumer spectrophotometer: its dial (sensor position) decides what it measures and so which
// modes the device object offers; its button measures, or calibrates while the dial is on the
// white tile. The SDK's events arrive on its own thread and only schedule performers onto the run
// loop, where every override runs too, so the class needs no lock of its own.
class Pembrel : public TorvaneDevice::DevicePlugin
{
public:
    static constexpr int kVendorID = 0x7e57;
    static constexpr int kProductID = 0x0621;

    Pembrel(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);

    static KvArrayRef copyInfo();   // the information entries, owned

    TorvaneDevice::Error sdkError2Error(int sdkError) override;
    const char* sdkErrorString() override;
    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    TorvaneDevice::Error setMode(const std::string& mode) override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;

    // The modes the dial's position offers, in the order of the instrument's modes, limited to the
    // modes it says it has; and the mode a position starts in ("" for none).
    static std::vector<std::string> offeredModes(const std::string& position, const std::vector<std::string>& available);
    static std::string defaultMode(const std::string& position);
    // The measurement kind of a mode: "Emissive", "Reflective", "Ambient" or "Unknown".
    static const char* measurementModeName(const std::string& mode);

    // Run-loop work of the SDK's events.
    void buttonPressed();
    void sensorPositionChanged();

private:
    static void pembrelEventCallback(int32_t event, int32_t value, void* context);

    std::string option(const char* name);
    std::vector<std::string> availableModes();
    std::vector<std::string> modesForSensorPosition();
    std::string modeForSensorPosition(const std::string& position);
    TorvaneDevice::Error setSdkMeasurementMode(const std::string& mode);
    void setModes(const std::vector<std::string>& modes);
    std::vector<std::string> modes();
    std::string mode();
    void publish(const char* attribute, const char* option);
    void updateSoftwareMeasurement(const std::string& mode);
    void resetSdk();

    std::string m_lastError;
    bool m_callbackRegistered = false;
};
