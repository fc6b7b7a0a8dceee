#pragma once

#include "BvoColorimeter.h"

#include <string>

// The device class of the consumer display colorimeter over the bvo SDK: emissive readings only,
// the SDK's calibration selection and integration time. A failed reading answers 14 with the SDK's
// text of its status as message.
class pmdl : public BvoColorimeter
{
public:
    static constexpr int kUsbVendorId = 0x7e58;
    static constexpr int kUsbProductId = 0x0721;

    pmdl(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);

    static KvArrayRef copyInfo() { return BvoColorimeter::copyInfo(kUsbVendorId, kUsbProductId, "pmdl", "Pembrel Vanto"); }

    void displayName(std::string& out) override { out = "Pembrel Vanto"; }
    void didReceiveCommand(KvDeviceCommandRef command) override;
    const char* sdkErrorString() override;
    TorvaneDevice::DevicePluginConnectResult connect() override;
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;

private:
    int m_lastStatus = 0;   // the SDK status of the last failed reading
};
