#include "KeltDeviceStatusControl.h"

#include "DeviceConstants.h"
#include "DeviceController.h"

namespace dc = DeviceConstants;

KeltDeviceStatusControl::KeltDeviceStatusControl(QWidget* parent)
    : DeviceStatusControlBase(parent)
    , m_instrumentImage(loadImage(":/oxelg2style/Devices/DSD-Kelt-332x92.png"))
{
    setBarcodeImage(QPixmap());
    KeltDeviceStatusControl::deviceNotFound();
}

void KeltDeviceStatusControl::deviceNotFound()
{
    showNoDevice(QWidget::tr("Kelt not found"));
}

void KeltDeviceStatusControl::showModeImage(const std::string& mode)
{
    if (mode == dc::kKvDeviceModeSpotReflectance) {
        setModeImage(image(Spot));
        setFilterImages(QPixmap(), QPixmap());
    } else if (mode == dc::kKvDeviceModeSpotReflectanceDual) {
        setModeImage(image(Spot));
        setFilterImages(QPixmap(), image(M012));
    } else if (mode == dc::kKvDeviceModeScanningReflectance) {
        setModeImage(image(SingleScan));
        setFilterImages(QPixmap(), image(UVIncluded));
    } else if (mode == dc::kKvDeviceModeScanningReflectanceDual) {
        setModeImage(image(SingleScan));
        setFilterImages(QPixmap(), image(M012));
    } else {
        setModeImage(QPixmap());
    }
}

void KeltDeviceStatusControl::deviceBecameReady(TorvaneDevice::DeviceController* controller)
{
    showIlluminationCondition(controller->illuminationCondition(), "KeltDeviceStatusControl");
}

void KeltDeviceStatusControl::refreshFromController(TorvaneDevice::DeviceController* controller)
{
    // The condition first: the mode's own overlay wins in the modes that have one.
    deviceBecameReady(controller);
    showModeImage(controller->mode());
    showCalibrationState(controller->calibrationStatus());
}

void KeltDeviceStatusControl::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    showConnected(m_instrumentImage);
    deviceBecameReady(controller);
    refreshFromController(controller);
}

void KeltDeviceStatusControl::deviceModeChanged(TorvaneDevice::DeviceController* controller)
{
    showModeImage(controller->mode());
}

void KeltDeviceStatusControl::calibrationStarted(TorvaneDevice::DeviceController*)
{
    showCalibrating();
}

void KeltDeviceStatusControl::calibrationFinished(TorvaneDevice::DeviceController* controller, int error)
{
    refreshFromController(controller);
    showCalibrationEnd(controller, error, QWidget::tr("...error with calibration"));
}

void KeltDeviceStatusControl::measurementStarted(TorvaneDevice::DeviceController*)
{
    setStatusText(QWidget::tr("...measuring"));
}
