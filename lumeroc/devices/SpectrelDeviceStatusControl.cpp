#include "SpectrelDeviceStatusControl.h"

#include "DeviceConstants.h"
#include "SpectrelGen2DeviceController.h"

namespace dc = DeviceConstants;

SpectrelDeviceStatusControl::SpectrelDeviceStatusControl(QWidget* parent)
    : DeviceStatusControlBase(parent)
    , m_secondGenerationImage(loadImage(":/oxelg2style/Devices/DSD-Spectrel2-332x92.png"))
    , m_firstGenerationImage(loadImage(":/oxelg2style/Devices/DSD-Spectrel-332x92.png"))
{
    setBarcodeImage(QPixmap());
    SpectrelDeviceStatusControl::deviceNotFound();
}

QString SpectrelDeviceStatusControl::notFoundTitle() const
{
    return QWidget::tr("Spectrel not found");
}

void SpectrelDeviceStatusControl::deviceNotFound()
{
    showNoDevice(notFoundTitle());
    setPageNumber(-1);
}

void SpectrelDeviceStatusControl::updateDeviceImage(TorvaneDevice::DeviceController* controller)
{
    auto* spectrel = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(controller);
    if (!spectrel)
        setDeviceImage(QPixmap());
    else
        setDeviceImage(spectrel->isSecondGeneration() ? m_secondGenerationImage : m_firstGenerationImage);
}

void SpectrelDeviceStatusControl::deviceBecameReady(TorvaneDevice::DeviceController* controller)
{
    showIlluminationCondition(controller->illuminationCondition(), "SpectrelDeviceStatusControl");
}

void SpectrelDeviceStatusControl::showModeImage(TorvaneDevice::DeviceController* controller)
{
    const std::string mode = controller->mode();
    if (mode == dc::kKvDeviceModeSpotEmission) {
        setModeImage(image(Screen));
        setFilterImages(QPixmap(), QPixmap());
    } else if (mode == dc::kKvDeviceModeSpotReflectance) {
        setModeImage(image(Spot));
        deviceBecameReady(controller);
    } else if (mode == dc::kKvDeviceModeSpotReflectanceDual) {
        setModeImage(image(Spot));
        setFilterImages(QPixmap(), image(M012));
    } else if (mode == dc::kKvDeviceModeSpotAmbientLight) {
        setModeImage(image(Ambient));
        setFilterImages(QPixmap(), QPixmap());
    } else if (mode == dc::kKvDeviceModeScanningReflectance) {
        setModeImage(image(SingleScan));
        deviceBecameReady(controller);
    } else if (mode == dc::kKvDeviceModeScanningReflectanceDual) {
        setModeImage(image(DualScan));
        setFilterImages(QPixmap(), image(M012));
    } else {
        setModeImage(QPixmap());
        setFilterImages(QPixmap(), QPixmap());
    }
}

void SpectrelDeviceStatusControl::refreshFromController(TorvaneDevice::DeviceController* controller)
{
    showModeImage(controller);
    showCalibrationState(controller->calibrationStatus());
}

void SpectrelDeviceStatusControl::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    updateDeviceImage(controller);
    setCalibrationStandardImage(image(CalibrationStandard));
    clearDeviceError();
    deviceBecameReady(controller);
    refreshFromController(controller);
}

void SpectrelDeviceStatusControl::calibrationStarted(TorvaneDevice::DeviceController*)
{
    showCalibrating();
}

void SpectrelDeviceStatusControl::calibrationFinished(TorvaneDevice::DeviceController* controller, int error)
{
    auto* spectrel = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller);
    showCalibrationEnd(controller, error,
                       spectrel && spectrel->isSecondGeneration()
                           ? QWidget::tr("...error during calibration. Make sure the white tile protector is in "
                                         "the open position and white tile is clean.")
                           : QWidget::tr("...error during calibration."));
}

void SpectrelDeviceStatusControl::calibrationStatusChanged(TorvaneDevice::DeviceController* controller, int)
{
    showCalibrationState(controller->calibrationStatus());
}
