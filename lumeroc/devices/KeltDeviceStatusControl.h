#pragma once

#include "DeviceStatusControlBase.h"

// The status panel of the scanning table.
class KeltDeviceStatusControl : public DeviceStatusControlBase
{
public:
    explicit KeltDeviceStatusControl(QWidget* parent = nullptr);

    void deviceNotFound() override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void deviceModeChanged(TorvaneDevice::DeviceController* controller) override;
    void calibrationStarted(TorvaneDevice::DeviceController* controller) override;
    void calibrationFinished(TorvaneDevice::DeviceController* controller, int error) override;
    void measurementStarted(TorvaneDevice::DeviceController* controller) override;

private:
    void showModeImage(const std::string& mode);
    void refreshFromController(TorvaneDevice::DeviceController* controller) override;
    void deviceBecameReady(TorvaneDevice::DeviceController* controller);

    QPixmap m_instrumentImage;
};
