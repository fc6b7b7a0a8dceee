#pragma once

#include "IDeviceControllerListener.h"
#include "MeasurementViewBase.h"

#include <QString>

#include <memory>

class KeltPatchGridScene;
class QRadioButton;

namespace KvCT {
class Patch;
}
namespace TorvaneDevice {
class KeltDeviceController;
class MeasurementRep;
}

// The chart page of the scanning table (first generation; KeltGen2MeasurementView is the second).
// It follows the shared table controller through its steps: calibration, spot mode, the page's
// layout, the three corners (with the scene's targeting pictures), the geometry check and its
// confirmation, the scanning mode and the rows. Each row is stored in the chart's patches by the
// readings' row and column, checked against the target colours, and the page, then the chart, is
// finished. What was stored survives a cancel and an unplugged table; a failed or refused row puts
// only the page being read back as it was when its reading started. Callbacks reach the page on
// the GUI thread through a queued listener.
class KeltMeasurementView : public MeasurementViewBase, public TorvaneDevice::IDeviceControllerListener
{
    Q_OBJECT

public:
    explicit KeltMeasurementView(MeasurementModel* model, QWidget* parent = nullptr);
    ~KeltMeasurementView() override;

    // The listener callbacks (on the GUI thread). Each listener restates the callbacks it
    // handles; what each does is its own:
    // here the table's steps: calibration, corners, geometry check, rows.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& readings) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController* controller,
                                             const std::map<std::string, std::string>& changes) override;

    bool abortRequested() const { return m_abortRequested; }
    bool colorWarningShown() const { return m_colorWarningShown; }
    KeltPatchGridScene* keltScene() const;
    // The text the error box shows (the reason of the last failure).
    QString errorText() const { return m_errorText; }

    // An integer attribute of a reading: false when it is missing or not a whole number.
    static bool readIntegerAttribute(TorvaneDevice::MeasurementRep& rep, const std::string& key, int& value);
    // The CIE 1976 difference between a patch's target (as sRGB, estimated as Lab) and its first
    // measured value; 0 for 5- to 8-colour targets; -1 when either cannot be had.
    static double targetToMeasurementDeltaE(const KvCT::Patch& patch);

    static TorvaneDevice::KeltDeviceController* sharedController();
    // The first page after `page` (wrapping round) of the model's chart that still has unmeasured
    // patches; 0 when none.
    static int nextPageToRead(MeasurementModel* model, int page);

public slots:
    void onUpdateView() override;

protected slots:
    void on_numberOfMeasurementPerPatch_dataChanged(float value) override;
    void on_lowResolutionTestChartCheckBox_toggled(bool on) override;
    void on_measureButton_clicked() override;
    void on_cancelButton_clicked() override;
    void on_dualSpotMode_clicked() override {}
    void on_spotMode_clicked() override;
    void on_singleScan_clicked() override;
    void on_dualScan_clicked() override;
    void onMeasureButtonFromInstructions();
    void onShowErrorDialog();

protected:
    void showEvent(QShowEvent* event) override;

    virtual void updateDeviceControls(TorvaneDevice::KeltDeviceController* controller);
    virtual void setMeasurementMode(int mode);
    // The controls of a spot mode (averaging, no low-resolution chart) or a scanning mode, then the
    // model's mode.
    void applyMeasurementMode(int mode, bool spot);
    // The radio button of a measurement mode of the model (single scan for a mode the page lacks).
    virtual QRadioButton* modeButton(int mode) const;
    virtual void setupMeasurementControls();
    // The scanning mode of state 105 (the second generation chooses among its dual modes).
    virtual void applyScanningMode(TorvaneDevice::DeviceController* controller);

    void showDeviceDisconnected();
    // The targeting pictures hidden with the instrument gone.
    void hideDeviceMarks() override;
    void showDeviceReady(TorvaneDevice::DeviceController* controller);
    void checkCorners(TorvaneDevice::KeltDeviceController* controller);
    // The bottom-right corner as the prompt names it (the bottom row's last patch) taken for the
    // grid's corner the scene marks.
    void takePromptedBottomRight(TorvaneDevice::KeltDeviceController* controller);
    bool confirmCornerPositions();
    void restartCornerCapture(TorvaneDevice::DeviceController* controller);
    void startReading(TorvaneDevice::DeviceController* controller);
    void showRowProgress();
    // 0 stored, 1 failed (the reason in m_errorText, nothing of the delivery stored), 2 stored but
    // far from the targets.
    int processMeasurementsReceived(const std::vector<TorvaneDevice::Measurement>& readings);
    bool confirmColorDifference();
    void finishPage(TorvaneDevice::DeviceController* controller);
    void resetToIdle(TorvaneDevice::DeviceController* controller);
    void setMeasuring(bool on);
    void setDoubleClickSelection(bool on);
    void stopReading(TorvaneDevice::KeltDeviceController* controller, bool restore);
    void showErrorBoxLater(int milliseconds);

    bool m_abortRequested = false;
    bool m_colorWarningShown = false;
    bool m_deviceReady = false;
    bool m_measuring = false;
    bool m_restoreOnStop = false;
    // A stop was asked of the controller: its readings are dropped until it reports the stop.
    bool m_stopPending = false;
    // This page asked the table to stop: its cancelled answer to the scan is no failure.
    bool m_stopIssued = false;
    QString m_errorText;
};
