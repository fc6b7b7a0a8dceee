#pragma once

#include "BaseDeviceView.h"
#include "DisplayMeasureTestPatchesModel.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class UniformityColorSource;
class QLabel;
class QProgressBar;
class QPushButton;

// The full-screen page that shows the test patches of a display profiling run and reads them: it
// paints the model's current patch, asks the instrument to measure, hands each reading to the model
// and follows the status it answers, through both passes, the profile build and the white and black
// points. Ends with sgMeasurementsDone: true after the black point, false after Cancel, an error,
// a lost instrument or a measure command that got no reply within the pacing's time limit.
class DisplayMeasureTestPatchesView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayMeasureTestPatchesView(DisplayMeasureTestPatchesModel* model, std::string deviceFamily,
                                  QWidget* parent = nullptr);
    ~DisplayMeasureTestPatchesView() override;

    // Starts a profiling run (unless a luminance adjustment asked to show the page only).
    virtual void showPage();
    using BaseDeviceView::showPage;
    void hidePage() override;
    virtual void showPatchColor(const QColor& color);
    virtual void onMeasurementsFinished(bool ok, const QString& message);

    DisplayMeasureTestPatchesModel* model() const { return m_model; }
    bool isRunning() const { return m_running; }
    QString statusText() const;
    // "Patch n of N" while the test patches are measured, empty otherwise.
    QString patchCounterText() const;
    QPushButton* cancelButton() const { return m_cancelButton; }

    // Whether this run measures the uniformity primaries after its test patches (and then hands
    // over to the uniformity grid): only when a correction grid is chosen and the monitor's own
    // calibration runs in this run, since the primaries are made by the monitor's uniformity
    // hardware. The sequencer says so before it starts the page; off by default.
    Q_INVOKABLE void setUniformityInsideRun(bool inside) { m_uniformityInside = inside; }
    bool uniformityInsideRun() const;
    // Replaces the monitor's uniformity colour source (tests).
    void setUniformityColorSource(std::unique_ptr<UniformityColorSource> source);

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;

signals:
    void sgMeasurementsDone(bool ok);
    void sgGetUniformityMeasurements();

public slots:
    // After the uniformity correction: paints white, shows the page without starting a run and
    // 250 ms later lets the display's calibration controller bring white back to the target
    // luminance (once the profile build has answered and its tables are in the monitor); then
    // the white and black points are measured and the run ends as usual.
    void resumeAfterUniformity();
    void startLuminanceAdjustment();
    void onSetTargetLuminance();
    // The end of the controller's luminance calibration (its completion handler's slot).
    void onLuminanceCalibrationComplete(int status);
    void onLuminanceComplete(int status);
    void onMeasureWhitePatch();
    void showPageOnly();
    void hidePageOnly();
    void onShowMessage(const QString& text);
    void onHideMessage();
    void onCancel();
    void hideCursor();
    void onMeasureNextPatch();
    void onStatusMessage(const QString& text);
    void onPatchProgress(int patch, int total);
    void onProfilingDone(int code);
    void onShowDummyPatches();
    void onDelayedMeasureNextPatch();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void measureAfterDelay();
    void adjustLuminanceAfterDelay();
    void onReadingTimedOut();
    void stopTimers();
    // Ends the run without a message box (a lost instrument): back to the previous page.
    void endWithDeviceError();

    QPointer<DisplayMeasureTestPatchesModel> m_model;   // cleared when the model goes away first
    TorvaneDevice::DeviceController* m_deviceController = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_patchCounter = nullptr;
    QLabel* m_statusLine = nullptr;
    QProgressBar* m_busy = nullptr;
    QTimer m_cursorTimer;
    QTimer m_firstPatchTimer;
    QTimer m_measureTimer;
    QTimer m_readingTimer;
    int m_displayIndex = -1;
    int m_dummyPatchIndex = 0;
    bool m_startOnShow = true;
    bool m_running = false;
    bool m_awaitingReading = false;
    bool m_uniformityInside = false;
    bool m_inLuminanceStep = false;
    // Set once the profile build has answered in this run (-1: not yet).
    int m_profilingCode = -1;
    // Back from the uniformity correction before the build answered: the luminance adjustment
    // waits for the build, whose tables go into the monitor and change its white.
    bool m_luminanceAfterBuild = false;
    std::unique_ptr<UniformityColorSource> m_uniformitySource;
};
