#include "TabroDeviceStatusControl.h"

#include "DeviceConstants.h"
#include "DeviceController.h"
#include "MeasurementDeviceSource.h"

namespace dc = DeviceConstants;

TabroDeviceStatusControl::TabroDeviceStatusControl(const MeasurementDeviceSource* model, QWidget* parent)
    : DeviceStatusControlBase(parent)
    , m_model(model)
    , m_standardImage(loadImage(":/oxelg2style/Devices/DSD-Tabro-332x92.png"))
    , m_wideImage(loadImage(":/oxelg2style/Devices/DSD-TabroXL-332x92.png"))
    , m_dualScanImage(loadImage(":/oxelg2style/Devices/DSD-Dual-Scan-332x92.png"))
{
    // The form's barcode picture stays until the page tells whether the chart has a barcode.
    TabroDeviceStatusControl::deviceNotFound();
}

QString TabroDeviceStatusControl::modelName() const
{
    switch (m_model ? m_model->measurementDevice() : -1) {
    case 8:
        return "Tabro 2 XL";
    case 7:
        return "Tabro 2";
    case 6:
        return "Tabro XL";
    default:
        return "Tabro";
    }
}

void TabroDeviceStatusControl::deviceNotFound()
{
    showNoDevice(QWidget::tr("%1 not found").arg(modelName()));
}

void TabroDeviceStatusControl::showModeImage(const std::string& mode)
{
    if (mode == dc::kKvDeviceModeSpotReflectance)
        setModeImage(image(SingleScan));
    else if (mode == dc::kKvDeviceModeScanningReflectance)
        setModeImage(m_dualScanImage);
    else
        setModeImage(QPixmap());
}

void TabroDeviceStatusControl::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    const int type = m_model ? m_model->measurementDevice() : -1;
    showConnected(type == 6 || type == 8 ? m_wideImage : m_standardImage);
    showModeImage(controller->mode());
    showCalibrationState(controller->calibrationStatus());
}

void TabroDeviceStatusControl::measurementStarted(TorvaneDevice::DeviceController*)
{
    setStatusText(QWidget::tr("...measuring"));
}

void TabroDeviceStatusControl::setStatusMessage(int, const QString& text)
{
    setStatusText(text);
}

void TabroDeviceStatusControl::showMeasurementCondition(int mode)
{
    setFilterImages(QPixmap(), image(mode == 2 ? M0M2 : UVCut));
}

void TabroDeviceStatusControl::showObcCondition()
{
    setFilterImages(QPixmap(), image(Obc));
}

void TabroDeviceStatusControl::showBarcode(bool shown)
{
    setBarcodeImage(shown ? image(Barcode) : QPixmap());
}
