#pragma once

#include "SpectrelBaseMeasurementView.h"

// The chart page of the first-generation hand-held spectrophotometer: strips in single scan or
// spots, under M2 with a UV-cut filter and M0 otherwise, with low-resolution scanning where the
// instrument has it.
class SpectrelMeasurementView : public SpectrelBaseMeasurementView
{
    Q_OBJECT

public:
    explicit SpectrelMeasurementView(MeasurementModel* model, QWidget* parent = nullptr);
    ~SpectrelMeasurementView() override;

    // The listener callbacks (on the GUI thread). Each listener restates the callbacks it
    // handles; what each does is its own:
    // here only the instrument the page accepts is followed, its recognition mode is applied once
    // it is ready and the low-resolution controls follow calibrations and failures.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;

protected:
    void showEvent(QShowEvent* event) override;
    void setupWidgets() override;
    void deviceBecameOnline(TorvaneDevice::DeviceController* controller) override;
    void handleDeviceMeasurementMode(int mode) override;
    std::string desiredMode() override;
    bool processMeasurementsReceivedPerRow(const std::vector<TorvaneDevice::Measurement>& readings) override;
    QColor placeholderReferenceColor() override { return QColor(255, 255, 255, 0); }
    void updateDeviceStatus(TorvaneDevice::SpectrelDeviceController* controller) override;

private:
    void applyRecognitionMode(TorvaneDevice::SpectrelDeviceController* controller);
    void updateLowResolutionControls(TorvaneDevice::SpectrelDeviceController* controller);
};
