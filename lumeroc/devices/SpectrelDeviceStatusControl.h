/*
 * Declares the panel that a second-generation variant derives from. The title and the device
 * picture are the two virtual points a variant replaces; the event handling is shared.
 */
#pragma once

#include "DeviceStatusControlBase.h"

// The status panel of the hand-held spectrophotometer (first or second generation, told apart by
// the controller).
class SpectrelDeviceStatusControl : public DeviceStatusControlBase
{
public:
    explicit SpectrelDeviceStatusControl(QWidget* parent = nullptr);

    void deviceNotFound() override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void calibrationStarted(TorvaneDevice::DeviceController* controller) override;
    void calibrationFinished(TorvaneDevice::DeviceController* controller, int error) override;
    void calibrationStatusChanged(TorvaneDevice::DeviceController* controller, int status) override;
    virtual QString notFoundTitle() const;
    virtual void updateDeviceImage(TorvaneDevice::DeviceController* controller);

protected:
    void showModeImage(TorvaneDevice::DeviceController* controller);
    void refreshFromController(TorvaneDevice::DeviceController* controller) override;
    void deviceBecameReady(TorvaneDevice::DeviceController* controller);

    // Both pictures are loaded once in the constructor, and are protected because the derived
    // panel shows this one without asking the controller.
    QPixmap m_secondGenerationImage;
    QPixmap m_firstGenerationImage;
};
