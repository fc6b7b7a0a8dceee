#pragma once

#include "DeviceStatusControlBase.h"

class MeasurementDeviceSource;

// The status panel of the automatic chart reader; the picture and title follow the chart's reader model.
class TabroDeviceStatusControl : public DeviceStatusControlBase
{
public:
    // The model must outlive the panel (the page owns both).
    TabroDeviceStatusControl(const MeasurementDeviceSource* model, QWidget* parent = nullptr);

    void deviceNotFound() override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void measurementStarted(TorvaneDevice::DeviceController* controller) override;
    virtual void setStatusMessage(int, const QString& text);

    void showMeasurementCondition(int mode);
    void showObcCondition();
    void showBarcode(bool shown);
    QString modelName() const;

private:
    void showModeImage(const std::string& mode);

    const MeasurementDeviceSource* m_model;
    QPixmap m_standardImage;
    QPixmap m_wideImage;
    QPixmap m_dualScanImage;
};
