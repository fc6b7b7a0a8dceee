#pragma once

#include "SpectrelDeviceStatusControl.h"

// The status panel of the second-generation chart page: always the second-generation picture.
class Spectrel2DeviceStatusControl : public SpectrelDeviceStatusControl
{
public:
    explicit Spectrel2DeviceStatusControl(QWidget* parent = nullptr);

    QString notFoundTitle() const override;
    void updateDeviceImage(TorvaneDevice::DeviceController* controller) override;
};
