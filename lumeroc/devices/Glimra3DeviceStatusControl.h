/*
 * Declares a panel whose public overrides are called through the base class, while the mode
 * picture and the refresh from the controller stay private helpers of those calls.
 */
#pragma once

#include "DeviceStatusControlBase.h"

// The status panel of the gen-3 display colorimeter.
class Glimra3DeviceStatusControl : public DeviceStatusControlBase
{
public:
    explicit Glimra3DeviceStatusControl(QWidget* parent = nullptr);

    void deviceNotFound() override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void calibrationStarted(TorvaneDevice::DeviceController* controller) override;
    void calibrationFinished(TorvaneDevice::DeviceController* controller, int error) override;
    void calibrationStatusChanged(TorvaneDevice::DeviceController* controller, int status) override;

private:
    void showModeImage(const std::string& mode);
    void refreshFromController(TorvaneDevice::DeviceController* controller) override;

    // Loaded once in the constructor and reused for each connection.
    QPixmap m_instrumentImage;
};
