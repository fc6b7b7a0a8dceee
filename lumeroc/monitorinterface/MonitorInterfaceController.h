#pragma once

#include "BaseDisplayController.h"

class Cbqs_ddc_win;
class WinDDCCalibratorThread;

// The hardware-calibration controller of monitors calibrated by the monitor-control libraries
// (platform/monitorcontrol): the monitor under the profiled display is found through the monitor
// interface or the DDC library, the interface's monitors get their settings saved first, and the
// calibrator object runs the library's calibration on this controller's worker thread, which asks
// for readings through sgTakeMeasurement. The run ends with sgFinished(failed).
//
// One run at a time: a start while a run goes on is refused. A reading the instrument cannot give
// (no instrument, a failure, a reading without Yxy) ends the run as failed.
class WinDisplayController : public BaseDisplayController
{
    Q_OBJECT

public:
    WinDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceSettingsName);
    ~WinDisplayController() override;

    // Initialises the monitor interfaces once; false when neither library can be used.
    bool attachObservers() override;
    void startCalibration() override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& records) override;

    WinDDCCalibratorThread* calibrator() const { return m_calibrator; }
    Cbqs_ddc_win* ddcLibrary() const { return m_ddc; }
    bool isRunning() const;

    // The longest wait for the worker thread to end once its run reported its end.
    static constexpr unsigned long kWorkerStopTime = 10000;

public slots:
    void onFinished(bool failed);
    virtual void onTakeMeasurement();

protected:
    void stopWorker() override;

private:
    Cbqs_ddc_win* m_ddc = nullptr;
    WinDDCCalibratorThread* m_calibrator = nullptr;
    QThread* m_worker = nullptr;
    bool m_interfacesReady = false;
};
