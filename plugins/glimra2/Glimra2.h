#pragma once

#include "BvoColorimeter.h"

#include <cstdint>
#include <string>

// The device class of the second-generation display colorimeter and its editions over the bvo SDK:
// emissive and, where the instrument has it, ambient readings of luminance and chromaticity, the
// SDK's calibration selection and integration time, and the screen type. SDK statuses reach
// clients unchanged, with the message "{ERROR}". Each operation logs its signature first.
class glimra2 : public BvoColorimeter
{
public:
    static constexpr int kUsbVendorId = 0x7e57;
    static constexpr int kUsbProductId = 0x0711;

    enum class Edition { None, Standard, DisplayMaker, Lite, Dod, Consumer };

    glimra2(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);

    static KvArrayRef copyInfo() { return BvoColorimeter::copyInfo(kUsbVendorId, kUsbProductId, "Glimra", "Glimra"); }
    static const char* editionName(Edition edition);
    static Edition editionFromCode(int32_t code);

    void displayName(std::string& out) override { out = editionName(m_edition); }
    TorvaneDevice::Error sdkError2Error(int sdkError) override { return sdkError; }
    const char* sdkErrorString() override { return "{ERROR}"; }
    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    TorvaneDevice::Error setMode(const std::string& mode) override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;

private:
    Edition m_edition = Edition::None;
};
