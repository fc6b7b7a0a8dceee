/*
 * Decides what the panel shows for this instrument by handing pictures and texts to the base
 * class's setters. Connecting puts up the instrument picture and then reads mode and calibration
 * state from the controller, the same refresh that a mode change or an error goes through in the
 * base.
 */
#include "Glimra3DeviceStatusControl.h"

#include "DeviceConstants.h"
#include "DeviceController.h"

namespace dc = DeviceConstants;

Glimra3DeviceStatusControl::Glimra3DeviceStatusControl(QWidget* parent)
    : DeviceStatusControlBase(parent)
    , m_instrumentImage(loadImage(":/oxelg2style/Devices/DSD-Glimra3-332x92.png"))
{
    setBarcodeImage(QPixmap());
    // The class name pins the call to this version: virtual dispatch in a constructor does not
    // reach a subclass.
    Glimra3DeviceStatusControl::deviceNotFound();
}

void Glimra3DeviceStatusControl::deviceNotFound()
{
    showNoDevice(QWidget::tr("Glimra not found"));
    setPageNumber(-1);
}

void Glimra3DeviceStatusControl::showModeImage(const std::string& mode)
{
    if (mode == dc::kKvDeviceModeSpotEmission)
        setModeImage(image(Screen));
    else if (mode == dc::kKvDeviceModeSpotReflectance)
        setModeImage(image(Spot));
    else if (mode == dc::kKvDeviceModeSpotAmbientLight)
        setModeImage(image(Ambient));
    else if (mode == dc::kKvDeviceModeScanningReflectance)
        setModeImage(image(SingleScan));
    else
        setModeImage(QPixmap());
}

void Glimra3DeviceStatusControl::refreshFromController(TorvaneDevice::DeviceController* controller)
{
    showModeImage(controller->mode());
    showCalibrationState(controller->calibrationStatus());
}

void Glimra3DeviceStatusControl::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    showConnected(m_instrumentImage);
    refreshFromController(controller);
}

void Glimra3DeviceStatusControl::calibrationStarted(TorvaneDevice::DeviceController*)
{
    showCalibrating();
}

void Glimra3DeviceStatusControl::calibrationFinished(TorvaneDevice::DeviceController* controller, int error)
{
    showCalibrationEnd(controller, error, QWidget::tr("...error with calibration"));
}

// The status argument is ignored; the controller's current value is read again, so a notice
// handled late shows the newest state.
void Glimra3DeviceStatusControl::calibrationStatusChanged(TorvaneDevice::DeviceController* controller, int)
{
    showCalibrationState(controller->calibrationStatus());
}
