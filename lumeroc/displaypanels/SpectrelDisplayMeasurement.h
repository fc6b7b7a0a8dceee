#pragma once

#include "SpectrelDisplayMeasurementBase.h"

#include <QPixmap>

// The spectrophotometer's instrument panel on the measurement set-up pages: connection and
// calibration state with the calibration page and its Calibrate button; it takes no reading.
// sgDeviceCalibrationChanged tells the page whether the instrument is ready to measure.
// Glimra3DisplayMeasurement has the same place and overrides on the colorimeter's base, which
// needs no calibration.
class SpectrelDisplayMeasurement : public SpectrelDisplayMeasurementBase
{
    Q_OBJECT

public:
    explicit SpectrelDisplayMeasurement(QWidget* parent = nullptr);
    ~SpectrelDisplayMeasurement() override;

    void setProjectorMode(bool projector) override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void updateImages() override;
    void showMeasurementPage() override;
    void showCalibrationPage() override;
    std::string requiredDeviceMode() const override;

protected:
    void handleReading(TorvaneDevice::DeviceController*, const std::vector<TorvaneDevice::Measurement>&) override {}
    void handleCalibrated(TorvaneDevice::DeviceController* controller, bool fromButton, int errorCode) override;
    void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap m_calibrationPicture;
    QPixmap m_calibrationScaled;
    QPixmap m_measurementPicture;
    QPixmap m_measurementScaled;
    QLabel* m_pictureLabel;
};
