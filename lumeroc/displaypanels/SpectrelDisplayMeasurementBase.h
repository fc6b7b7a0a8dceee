#pragma once

#include "DeviceDisplayMeasurementBase.h"
#include "SpectrelDeviceControllerListener.h"

#include <memory>

class OverrideCursor;

namespace TorvaneDevice {
class SpectrelDeviceController;
}

// The spectrophotometer family of the one-shot panels: the instrument is brought into the panel's
// mode (clearing a calibration the workflow asked to clear once), calibrated on the panel's
// calibration page and then measures; XYZ and Yxy come from the spectrum. Notifications are queued
// to the GUI thread. One wait cursor at most is held, from the start of a calibration to its end.
class SpectrelDisplayMeasurementBase : public DeviceDisplayMeasurementBase,
                                       public TorvaneDevice::SpectrelDeviceControllerListener
{
    Q_OBJECT

public:
    SpectrelDisplayMeasurementBase(bool hideSave, bool whitePoint);
    ~SpectrelDisplayMeasurementBase() override;

    TorvaneDevice::IDeviceControllerListener* listener() override { return this; }
    void connectDevice() override;
    void disconnectDevice() override;
    // The instrument announces its connection state again.
    void refreshDeviceState() override;
    // The instrument's calibration is withdrawn and a new one asked for: the page hears at once
    // that the instrument cannot measure (sgDeviceCalibrationChanged(false) through the calibration
    // page), the instrument goes through its set-up again, which clears its calibration
    // (ClearCalibration), and Calibrate is offered once it waits for the new one. A calibration
    // under way is left to end as the new one; while the panel does not listen, or the instrument is
    // not there, its next set-up clears the calibration.
    void recalibrate() override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    bool isAmbientModeAvailable();
    bool isCalibrating() const { return m_calibrating; }
    bool holdsWaitCursor() const { return m_wait != nullptr; }
    QString measurementsFolder() const override;
    // Whether the family's shared controller is a second-generation instrument.
    bool isSecondGeneration() const;

    virtual std::string requiredDeviceMode() const = 0;
    virtual void showMeasurementPage();
    virtual void showCalibrationPage() = 0;

    // The listener callbacks (on the device-services thread). Each listener restates the
    // callbacks it handles; what each does is its own:
    // here each is queued to the GUI thread and handled there (handleState, handleReading, ...).
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

public slots:
    void onCalibrateDevice();

protected:
    // What each notification does, on the GUI thread.
    virtual void handleState(TorvaneDevice::DeviceController* controller, int state);
    virtual void handleReading(TorvaneDevice::DeviceController* controller,
                               const std::vector<TorvaneDevice::Measurement>& measurements);
    virtual void handleCalibrated(TorvaneDevice::DeviceController* controller, bool fromButton, int errorCode);
    virtual void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode);

private:
    void startWaiting();
    void stopWaiting();

    bool m_calibrating = false;
    bool m_calibrateConnected = false;
    std::unique_ptr<OverrideCursor> m_wait;
};
