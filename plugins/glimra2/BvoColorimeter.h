#pragma once

#include "DevicePlugin.h"

#include <array>
#include <optional>
#include <string>

// What the second-generation (glimra2) and consumer (pmdl) colorimeter device classes share over
// the bvo SDK: disconnecting, the calibration step that only cycles the published status, mode
// changes within the device object's mode list, the measurement type of a mode, the two published
// attributes, "SetAttribute" for the active calibration and the integration time, and turning the
// SDK's luminance and chromaticity into the published colours.
class BvoColorimeter : public TorvaneDevice::DevicePlugin
{
public:
    BvoColorimeter(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid)
        : DevicePlugin(devicePath, pluginPath, sid)
    {
    }

    // One information entry (owned array) for the USB ids, device name and display name.
    static KvArrayRef copyInfo(int vendorId, int productId, const char* deviceName, const char* displayName);

    // Ends any earlier connection and opens the instrument of the plug-in's USB ids; true when its
    // device path is the plug-in's (ignoring case), else it is closed again.
    bool openInstrumentOnPath();
    bool disconnect() override;
    // The instrument needs no calibration: status -1 and an announcement, then 1 and another.
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error setMode(const std::string& mode) override;
    virtual void refreshAttributes();
    TorvaneDevice::Error changeMode(const std::string& mode);
    // "SetAttribute" (see setAttribute below), refreshing and announcing after an SDK call.
    void processSetAttribute(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);

protected:
    int32_t m_measurementType = kMeasurementType;
    int32_t m_units = kUnits;

public:
    static constexpr int32_t kUnits = 1;            // cd/m2 (lux for ambient readings)
    static constexpr int32_t kMeasurementType = 1;

    // 0 when `mode` is (exactly) one of the device object's modes, which it then becomes; else 7.
    static TorvaneDevice::Error selectListedMode(KvDeviceRef device, const std::string& mode);
    // The device object's modes.
    static void setModes(KvDeviceRef device, std::initializer_list<const char*> modes);
    // "SingleEmission" "Emissive", "SingleAmbientLight" "Ambient", anything else "Unknown".
    static const char* measurementTypeForMode(const std::string& mode);
    // Publishes the SDK's active calibration and integration time.
    static void publishAttributes(KvDeviceRef device);

    // "SetAttribute" for the active calibration and the integration time: the response code; a key
    // or value that is absent, another key, or a value that is no number (nor a number's text)
    // answers 9 without an SDK call. `changed` tells whether the SDK was asked (the caller then
    // refreshes the attributes).
    static TorvaneDevice::Error setAttribute(KvDeviceCommandRef command, bool& changed);

    // X, Y, Z of a luminance and its chromaticity; none when y is not above 0 or a value is not
    // finite (the reading is then no colour).
    static std::optional<std::array<double, 3>> xyzFromYxy(double Y, double x, double y);
    // A published colour: its values as number texts in the given order.
    static KvHolder<KvMeasurementColorRef> colour(const char* space, std::initializer_list<double> values);
    // A measurement of the given type with "yxY" [y, x, Y] and then "XYZ", or for the type "Ambient"
    // "LUX" [Y]; null when an emissive reading has no XYZ.
    static KvHolder<KvMeasurementRef> measurement(const char* type, const double result[3]);

    // A text of at most `size` bytes from a zero-filled buffer.
    static std::string bufferText(const char* buffer, size_t size);
    static std::string deviceMode(KvDeviceRef device);
};
