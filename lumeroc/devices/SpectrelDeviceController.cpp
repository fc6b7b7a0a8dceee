/*
 * Drives the hand-held instrument through its numbered states, from connection through mode change
 * and calibration to ready. The page asks for a mode with setPendingMode(); the command's answer
 * comes back to didSetMode(), which either announces the mode or takes the next step. The
 * requested mode is kept apart from the one the device reports, and calibration questions are
 * answered for the requested one. Attribute setters send nothing when there is no device.
 */
#include "SpectrelDeviceController.h"

#include "DeviceConstants.h"

namespace TorvaneDevice {

namespace dc = DeviceConstants;

namespace {

// The modes the instrument is ready in at state 3; the others (scanning) at state 4.
bool isSpectrelSpotMode(const std::string& mode)
{
    return mode == dc::kKvDeviceModeSpotEmission || mode == dc::kKvDeviceModeSpotReflectance
           || mode == dc::kKvDeviceModeSpotReflectanceDual || mode == dc::kKvDeviceModeSpotAmbientLight;
}

} // namespace

std::string SpectrelDeviceController::DeviceConstants_spectrel()
{
    return dc::kKvDeviceIdentifierSpectrel;
}

SpectrelDeviceController::SpectrelDeviceController(std::unique_ptr<ICommandTimer> timer, const std::string& familyName)
    : SpectrophotometerController(familyName, std::move(timer))
    , m_requestedMode(dc::kKvDeviceModeSpotReflectance)
{
}

std::string SpectrelDeviceController::requestedMode() const
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    return m_requestedMode;
}

// Uses the requested mode, so the answer can already be about a mode the instrument has not yet
// switched to.
int SpectrelDeviceController::calibrationStatus()
{
    return calibrationStatusForMode(requestedMode());
}

bool SpectrelDeviceController::needsCalibration()
{
    return needsCalibrationForMode(requestedMode());
}

int SpectrelDeviceController::illuminationCondition()
{
    return deviceIlluminationCondition();
}

bool SpectrelDeviceController::isSecondGenerationHardware(const Device& device)
{
    const std::string revision = device.stringAttributeForKey(dc::kKvDeviceHardwareRevision);
    // The first letter of the revision decides: "D2" gives false, "E1" gives true, up to and
    // including 'Z'. An empty revision, a digit or a lower-case letter counts as first generation.
    return !revision.empty() && revision[0] > 'D' && revision[0] <= 'Z';
}

bool SpectrelDeviceController::isSecondGeneration()
{
    auto device = currentDevice();
    return device && isSecondGenerationHardware(*device);
}

void SpectrelDeviceController::useBasicRecognition()
{
    setRecognitionAttribute(dc::kKvDeviceSpectrelRecognitionBasic);
}

bool SpectrelDeviceController::hasUVCutFilter() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasUVCutFilter); }
bool SpectrelDeviceController::hasZebraRulerSensor() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasZebraRulerSensor); }
bool SpectrelDeviceController::hasIndicatorLed() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasIndicatorLed); }
bool SpectrelDeviceController::hasAmbientLight() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasAmbientLight); }
bool SpectrelDeviceController::hasLowResolution() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasLowResolution); }
bool SpectrelDeviceController::hasUVLed() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasUVLed); }
bool SpectrelDeviceController::hasWavelengthLed() { return hasFeature(dc::kKvDeviceSpectrelFeatureHasWavelengthLed); }
bool SpectrelDeviceController::supportsObcMeasurement() { return hasUVLed(); }

void SpectrelDeviceController::enableButtonCalibration()
{
    auto device = currentDevice();
    // Sent just when the attribute reads as the false constant, so a device that already has it
    // on, or reports some other value, is left alone.
    if (device && device->stringAttributeForKey(dc::kKvDeviceAttributeCalibratesOnButtonPress) == dc::kKvDeviceFalse)
        sendDirectly(attributeCommand(dc::kKvDeviceAttributeCalibratesOnButtonPress, dc::kKvDeviceTrue));
}

void SpectrelDeviceController::applyFirstGenerationSetting()
{
    // The device test is needed because isSecondGeneration() also returns false when there is no
    // device.
    if (currentDevice() && !isSecondGeneration() && !hasLowResolution())
        sendDirectly(attributeCommand("Y84389M", dc::kKvDeviceTrue));
}

void SpectrelDeviceController::setPendingMode(const std::string& mode)
{
    {
        // The mode is stored before the state changes and the command goes out, so calibration
        // checks made from then on use the new mode. Without a connection it is still remembered,
        // but not sent.
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_requestedMode = mode;
    }
    setState(200, false);
    if (connectedFlag())
        setMode(mode);
}

void SpectrelDeviceController::clearCalibration(bool send)
{
    setState(201, false);
    // Without sending, the state is worked out again at once. With sending, that waits for the
    // command's successful answer in didCompleteCommand(); an error is reported there instead and
    // the state is not recomputed.
    if (!send)
        updateState();
    else
        sendCommand(Command(dc::kKvDeviceCommandClearCalibration));
}

void SpectrelDeviceController::setLowResolution(bool on)
{
    if (connectedFlag() && currentDevice())
        sendDirectly(attributeCommand(dc::kKvDeviceAttributeLowResolutionScan, on ? dc::kKvDeviceTrue : dc::kKvDeviceFalse));
}

bool SpectrelDeviceController::isLowResolution()
{
    auto device = currentDevice();
    return device && device->stringAttributeForKey(dc::kKvDeviceAttributeLowResolutionScan) == dc::kKvDeviceTrue;
}

int SpectrelDeviceController::announceConnectionState()
{
    // A launch error is returned to the caller and leaves the state untouched; 0 means that state
    // 1 or 0 was set.
    const int code = lastLaunchErrorCode();
    if (code != 0)
        return code;
    setState(connectedFlag() ? 1 : 0, true);
    return 0;
}

int SpectrelDeviceController::measuringStep(const Device& device) const
{
    return isSpectrelSpotMode(device.mode()) ? 3 : 4;
}

void SpectrelDeviceController::didSetMode(const Command&, int errorCode)
{
    // An instrument already stepped to the state its new mode is ready in (a calibration's answer
    // came first) stays there: one more step would take it round the connection steps again,
    // which the pages of a run that has started do not follow, and its readings would be dropped.
    if (errorCode == 0 && readyInCurrentMode()) {
        tellCurrentMode();
        return;
    }
    finishModeChange(errorCode);
}

bool SpectrelDeviceController::readyInCurrentMode()
{
    auto device = currentDevice();
    if (!device || needsCalibration())
        return false;
    // The same choice as in measuringStep(): in a spot mode state 3 is ready and state 4 is not,
    // in a scanning mode the reverse. Change both together, or didSetMode() will misjudge whether
    // another step is due.
    return state() == (isSpectrelSpotMode(device->mode()) ? 3 : 4);
}

void SpectrelDeviceController::didCompleteCommand(const Command& command, int errorCode)
{
    if (errorCode != 0) {
        reportFailure(errorCode);
        return;
    }
    if (command.name() == dc::kKvDeviceCommandClearCalibration)
        updateState();
}

void SpectrelDeviceController::didConnect()
{
    // When a running state could be announced again, the instrument is not taken back to state 1
    // and the two settings below are not sent again.
    if (reannounceRunningState())
        return;
    setState(1, true);
    enableButtonCalibration();
    applyFirstGenerationSetting();
}

} // namespace TorvaneDevice
