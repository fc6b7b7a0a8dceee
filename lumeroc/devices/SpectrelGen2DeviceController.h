#pragma once

#include "SpectrelDeviceController.h"

namespace TorvaneDevice {

// The second-generation hand-held spectrophotometer: adds reset, dual-scan direction, indicator LED,
// accelerated mode and the precision calibration (lamp restore). Serves first-generation instruments too.
class SpectrelGen2DeviceController : public SpectrelDeviceController
{
public:
    explicit SpectrelGen2DeviceController(std::unique_ptr<ICommandTimer> timer = nullptr);

    virtual void reset(bool full);

    void setPatchesPerLine(int count);
    void usePositionRecognition();
    void requestPrecisionCalibration();
    void simulateLampRestore();
    void setScanningDirection(int direction);
    int scanningDirection();
    std::string lastScanningDirection();
    bool isAcceleratedMode();
    void setAcceleratedMode(bool on);
    void setIndicatorLed(int code);
    void ensureNoLedIndication();

protected:
    void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int errorCode) override;
    void didConnect() override;
    void attributesDidChange(const std::map<std::string, std::string>& changes) override;
    bool handleResponse(const CommandResponse& response) override;

private:
    // The device while connected, else null.
    std::shared_ptr<const Device> connectedDevice();
};

} // namespace TorvaneDevice
