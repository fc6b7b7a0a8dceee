#pragma once

#include "SpectrelBaseMeasurementView.h"

// The chart page of the second-generation hand-held spectrophotometer: strips in single or dual
// scan (a forward pass that is checked and discarded, then a backward pass with M0, M1 and M2 that
// is stored), or spots with M0, M1 and M2.
class SpectrelGen2MeasurementView : public SpectrelBaseMeasurementView
{
    Q_OBJECT

public:
    explicit SpectrelGen2MeasurementView(MeasurementModel* model, QWidget* parent = nullptr);
    ~SpectrelGen2MeasurementView() override;

    // The listener callbacks (on the GUI thread). Each listener restates the callbacks it
    // handles; what each does is its own:
    // here each passes on to the base only for a second-generation instrument (another one's state 0,
    // its disconnect, still passes) and adds the dual scan's passes and scanning direction.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController* controller,
                                             const std::map<std::string, std::string>& changes) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

public slots:
    void onMeasurementDropped(const QString& fileName) override;

protected slots:
    void on_spotMode_clicked() override;
    void on_singleScan_clicked() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool supportsDualScan() override { return true; }
    void deviceBecameOnline(TorvaneDevice::DeviceController* controller) override;
    void handleDeviceMeasurementMode(int mode) override;
    std::string desiredMode() override;
    bool processMeasurementsReceivedPerRow(const std::vector<TorvaneDevice::Measurement>& readings) override;
    bool convertMeasurements(const std::vector<TorvaneDevice::Measurement>& readings,
                             QVector<KvCT::MeasuredColor>& out) override;
    QColor placeholderReferenceColor() override { return QColor(210, 210, 210, 0); }
    void updateDeviceStatus(TorvaneDevice::SpectrelDeviceController* controller) override;
    void beepAfterDelay(int milliseconds) override;

private:
    static bool isSecondGenerationInstrument(TorvaneDevice::DeviceController* controller);
    void prepareStripScanning(TorvaneDevice::DeviceController* controller);
    void resetScanningDirection();

    bool m_awaitingBackwardScan = false;
    bool m_measurementStarting = false;
};
