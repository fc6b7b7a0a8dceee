/*
 * Adds the second-generation features on top of the common hand-held controller, mostly as device
 * attributes read from or sent to the instrument. connectedDevice() is the gate: without a
 * connection the setters do nothing and the getters return a neutral value. On connection the
 * instrument's own LED indication is switched off, which is what later lets setIndicatorLed() send
 * its codes. Failed dual scans and lamp restore answers get special handling before or instead of
 * the usual path.
 */
#include "SpectrelGen2DeviceController.h"

#include "DeviceConstants.h"
#include "DeviceMessagePresenter.h"
#include "SpectrelDeviceControllerListener.h"

#include <QObject>

namespace TorvaneDevice {

namespace dc = DeviceConstants;

SpectrelGen2DeviceController::SpectrelGen2DeviceController(std::unique_ptr<ICommandTimer> timer)
    : SpectrelDeviceController(std::move(timer))
{
}

std::shared_ptr<const Device> SpectrelGen2DeviceController::connectedDevice()
{
    return connectedFlag() ? currentDevice() : nullptr;
}

void SpectrelGen2DeviceController::setPatchesPerLine(int count)
{
    auto device = connectedDevice();
    // A count the device already reports is not sent again.
    if (device && device->intAttributeForKey(dc::kKvDeviceSpectrelAttributeNumberOfPatchesPerLine) != count)
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributeNumberOfPatchesPerLine, std::to_string(count)));
}

void SpectrelGen2DeviceController::usePositionRecognition()
{
    setRecognitionAttribute(dc::kKvDeviceSpectrelRecognitionPosition);
}

void SpectrelGen2DeviceController::requestPrecisionCalibration()
{
    if (connectedDevice())
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributePrecisionCalibration, "yes"));
}

void SpectrelGen2DeviceController::simulateLampRestore()
{
    if (connectedDevice())
        sendDirectly(attributeCommand("SimulateLampRestore", "yes"));
}

void SpectrelGen2DeviceController::setScanningDirection(int direction)
{
    if (connectedDevice())
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributeScanningDirection, std::to_string(direction)));
}

// Returns 1 for forward and 2 for backward; 0 stands for no connection as well as for any other
// attribute value.
int SpectrelGen2DeviceController::scanningDirection()
{
    auto device = connectedDevice();
    if (!device)
        return 0;
    const std::string direction = device->stringAttributeForKey(dc::kKvDeviceSpectrelAttributeScanningDirection);
    if (direction == dc::kKvDeviceSpectrelScanningDirectionForward)
        return 1;
    if (direction == dc::kKvDeviceSpectrelScanningDirectionBackward)
        return 2;
    return 0;
}

std::string SpectrelGen2DeviceController::lastScanningDirection()
{
    auto device = connectedDevice();
    // Callers get the "undefined" constant when nothing is connected, otherwise the device's own
    // text unchanged.
    if (!device)
        return dc::kKvDeviceSpectrelLastScanningDirectionUndefined;
    return device->stringAttributeForKey(dc::kKvDeviceSpectrelAttributeLastScanningDirection);
}

bool SpectrelGen2DeviceController::isAcceleratedMode()
{
    auto device = connectedDevice();
    // Accelerated is the inverse of the adaptive attribute: setAcceleratedMode(true) sends the
    // false constant. Any value but the true constant, even a missing one, therefore reads as
    // accelerated while connected.
    return device && device->stringAttributeForKey(dc::kKvDeviceSpectrelAttributeAdaptiveMeasurements) != dc::kKvDeviceTrue;
}

void SpectrelGen2DeviceController::setAcceleratedMode(bool on)
{
    if (connectedDevice())
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributeAdaptiveMeasurements, on ? dc::kKvDeviceFalse : dc::kKvDeviceTrue));
}

void SpectrelGen2DeviceController::setIndicatorLed(int code)
{
    if (!isSecondGeneration())
        return;
    std::string value;
    switch (code) {
    case 2: value = dc::kKvDeviceSpectrelIndicatorLedMeasureFailed; break;
    case 3: value = dc::kKvDeviceSpectrelIndicatorLedMeasureWrongRow; break;
    case 4: value = dc::kKvDeviceSpectrelIndicatorLedWaitForScanLeft; break;
    case 5: value = dc::kKvDeviceSpectrelIndicatorLedWaitForScanRight; break;
    case 6: value = dc::kKvDeviceSpectrelIndicatorLedWaitForScan; break;
    case 7: value = dc::kKvDeviceSpectrelIndicatorLedOff; break;
    // Codes outside 2 to 7, such as 1, all mean a successful measurement.
    default: value = dc::kKvDeviceSpectrelIndicatorLedMeasureSucceeded; break;
    }
    auto device = connectedDevice();
    // The LED is driven from here just when the device's own success indication is off;
    // ensureNoLedIndication() arranges that.
    if (device && device->stringAttributeForKey(dc::kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication) == dc::kKvDeviceTrue)
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributeIndicatorLed, value));
}

void SpectrelGen2DeviceController::ensureNoLedIndication()
{
    auto device = connectedDevice();
    if (device && isSecondGeneration()
        && device->stringAttributeForKey(dc::kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication) == dc::kKvDeviceFalse)
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication, dc::kKvDeviceTrue));
}

void SpectrelGen2DeviceController::reset(bool full)
{
    // With full false this recomputes the state and sends nothing. With full true the calibration
    // is cleared by command and the reset attribute follows, if still connected.
    clearCalibration(full);
    if (connectedDevice() && full)
        sendDirectly(attributeCommand("Reset", "All"));
}

void SpectrelGen2DeviceController::didMeasure(const Command& command, const std::vector<Measurement>& measurements,
                                              int errorCode)
{
    // A dual scan that failed or brought no readings starts over in the forward direction, so this
    // is set before the base class handles the result.
    if ((errorCode != 0 || measurements.empty()) && mode() == dc::kKvDeviceModeScanningReflectanceDual)
        setScanningDirection(1);
    SpectrelDeviceController::didMeasure(command, measurements, errorCode);
}

// A launch error is reported by the base (state 6 and its code), for every family.
void SpectrelGen2DeviceController::didConnect()
{
    // Runs first because the base version can return early when a running state is announced
    // again; the LED setting is checked in that case too.
    ensureNoLedIndication();
    SpectrelDeviceController::didConnect();
}

void SpectrelGen2DeviceController::attributesDidChange(const std::map<std::string, std::string>& changes)
{
    forEachListener<SpectrelDeviceControllerListener>(
        [&](SpectrelDeviceControllerListener* listener) { listener->deviceControllerDidChangeAttributes(this, changes); });
}

bool SpectrelGen2DeviceController::handleResponse(const CommandResponse& response)
{
    // False means the response was not handled here. Errors take that way even for a lamp restore,
    // so the message appears just after a success.
    if (response.errorCode() != 0)
        return false;
    if (response.command().name() != "LampRestore")
        return false;
    // One box per listener, as each page that listens asks the user; shown on the GUI thread.
    for (size_t i = 0, count = listeners().size(); i < count; ++i)
        DeviceMessagePresenter::showInformation(
            QObject::tr("Precision Calibration"),
            QObject::tr("A precision calibration is necessary.\n This process can take several minutes."));
    return true;
}

} // namespace TorvaneDevice
