#include "PembrelDeviceController.h"

#include "DeviceConstants.h"

namespace TorvaneDevice {

namespace dc = DeviceConstants;

PembrelDeviceController::PembrelDeviceController(std::unique_ptr<ICommandTimer> timer)
    : SpectrophotometerController(dc::kKvDeviceIdentifierPembrel, std::move(timer))
    , m_requestedMode(dc::kKvDeviceModeScanningReflectance)
{
}

int PembrelDeviceController::calibrationStatus()
{
    return calibrationStatusForMode(m_requestedMode);
}

bool PembrelDeviceController::needsCalibration()
{
    return needsCalibrationForMode(m_requestedMode);
}

int PembrelDeviceController::measuringStep(const Device& device) const
{
    const std::string mode = device.mode();
    if (mode == dc::kKvDeviceModeSpotEmission || mode == dc::kKvDeviceModeSpotReflectance || mode == dc::kKvDeviceModeSpotAmbientLight)
        return 3;
    return 4;
}

// Not the hand-held spectrophotometer's way, though it looks alike: only state 200 checks the
// calibration here, and a step from state 2 goes on to measuring without checking it again.
int PembrelDeviceController::stepAfterCalibration(const Device& device)
{
    return measuringStep(device);
}

void PembrelDeviceController::modeDidChange(const std::string& mode)
{
    tellMode(mode);
}

void PembrelDeviceController::modesDidChange(const std::vector<std::string>& modes)
{
    if (modes.empty())
        setState(2, true);
}

void PembrelDeviceController::enableAutoCalibration()
{
    auto device = currentDevice();
    if (device && device->stringAttributeForKey("AutoCalibratesOnButtonPress") == "false")
        sendDirectly(attributeCommand("AutoCalibratesOnButtonPress", "true"));
}

void PembrelDeviceController::didConnect()
{
    if (reannounceRunningState())
        return;
    setState(1, true);
    enableAutoCalibration();
}

} // namespace TorvaneDevice
