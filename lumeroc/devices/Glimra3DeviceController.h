#pragma once

#include "DeviceController.h"

#include <functional>

namespace TorvaneDevice {

// The third-generation display colorimeter: LED guidance, measuring screen patches, the instrument's
// calibration list and the calibration key / screen measure mode of the selected display's technology.
class Glimra3DeviceController : public DeviceController
{
public:
    explicit Glimra3DeviceController(std::unique_ptr<ICommandTimer> timer = nullptr);

    void measure() override;

    void announceConnectionState();
    void getCalibrations();
    std::string calibrationKey();
    bool setCalibrationKey(const std::string& key, bool thenMeasure);
    void setScreenMeasureMode(const std::string& technology);
    bool isAioModeSupported();
    bool isProductTypeSupported();
    // awaited: the controller waits for the answer (and times it out); otherwise sent untracked.
    void setLed(const std::string& config, const std::string& offTime, const std::string& onTime,
                const std::string& repetition, bool awaited = false);
    void flashForMeasurement();
    void flashTwice();
    void pulseWaiting();
    void blinkWaiting();

    // The display technology of the selected display (its correction-matrix name, e.g. "Generic Type 2");
    // the display selector provides it.
    void setDisplayTechnologyProvider(std::function<std::string()> provider);
    // The number of a "Generic Type N" technology name; 0 for any other name.
    static int technologyNumber(const std::string& technology);
    // The calibration keys of a calibration list.
    static std::vector<std::string> calibrationKeys(const std::vector<std::map<std::string, std::string>>& entries);

protected:
    void didCalibrate(const Command& command, int errorCode) override;
    void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int errorCode) override;
    void didCompleteCommand(const Command& command, int errorCode) override;
    void announceConnectedTo(IDeviceControllerListener* listener) override;
    void didConnect() override;
    void didDisconnect() override;
    void modeDidChange(const std::string& mode) override;
    void refreshForState() override;
    int nextStep() override;
    bool handleResponse(const CommandResponse& response) override;

private:
    bool takeFlag(bool& flag);

    bool m_measureAfterMode = false;
    bool m_modeAfterKey = false;
    bool m_measureAfterLed = false;
    std::function<std::string()> m_technologyProvider;
};

} // namespace TorvaneDevice
