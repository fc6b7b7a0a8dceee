#pragma once

#include "PembrelDeviceControllerListener.h"
#include "SpectrophotometerController.h"

namespace TorvaneDevice {

// The consumer spectrophotometer with its position dial and single button: steps 1 -> 201 -> 200 ->
// 2 (until calibrated) -> 3 (spot) or 4 (scanning).
class PembrelDeviceController : public SpectrophotometerController<PembrelDeviceControllerListener>
{
public:
    explicit PembrelDeviceController(std::unique_ptr<ICommandTimer> timer = nullptr);

    int calibrationStatus() override;
    bool needsCalibration() override;

protected:
    void didConnect() override;
    void modeDidChange(const std::string& mode) override;
    void modesDidChange(const std::vector<std::string>& modes) override;
    int stepAfterCalibration(const Device& device) override;
    int measuringStep(const Device& device) const override;

private:
    void enableAutoCalibration();

    const std::string m_requestedMode;
};

} // namespace TorvaneDevice
