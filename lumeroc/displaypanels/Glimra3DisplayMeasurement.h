#pragma once

#include "Glimra3DisplayMeasurementBase.h"

// The colorimeter's instrument panel on the measurement set-up pages: connection state and picture
// only. It takes no reading; the instrument's mode is passed on (sgDeviceModeChanged) for the page
// to decide, with no diffuser check, LED pattern or button of its own. SpectrelDisplayMeasurement
// has the same place and overrides on the spectrophotometer's base, which calibrates.
class Glimra3DisplayMeasurement : public Glimra3DisplayMeasurementBase
{
    Q_OBJECT

public:
    explicit Glimra3DisplayMeasurement(QWidget* parent = nullptr);
    ~Glimra3DisplayMeasurement() override;

    void setProjectorMode(bool projector) override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void updateImages() override;
    void showMeasurementPage() override;
    std::string requiredDeviceMode() const override;
    QLabel* instructionLabel() const override { return secondDisplayMeasureInstructionsLabel; }

protected:
    void handleReading(TorvaneDevice::DeviceController*, const std::vector<TorvaneDevice::Measurement>&) override {}
    void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
};
