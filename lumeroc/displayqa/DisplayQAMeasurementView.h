#pragma once

#include "BaseDisplayMeasurementView.h"
#include "DisplayQAMeasurementModel.h"
#include "MeasurementRunHold.h"
#include "WorkflowTypes.h"
#include "ui_DisplayQAMeasurementForm.h"

#include <QMetaObject>
#include <QPointer>

class ColorChart;
class DisplayMeasurementSequence;

// The measuring step of display and projector QA: the reference patches as a grid (with the measured
// colours after a run), the default display instrument's panel, the accelerated mode of the
// second-generation spectrophotometer, and Start, which hands over to the full-screen sequence
// (the instruction page, then the QA patch page, whose every reading is time-limited and can be
// cancelled). Start is on only while the instrument panel last reported the instrument calibrated
// (not before its first report after the page is shown, nor while it is gone or being calibrated
// again), the active profile qualifies, reference patches exist and the profile file is there. The
// step turns green only when the run ended with success and every reference patch was measured; any
// other end (Cancel, a lost instrument, a profile that could not be read or used) leaves it not done.
// While a run is going on the machine and the screen are held awake; any end lets go. GUI thread only.
class DisplayQAMeasurementView : public BaseDisplayMeasurementView, public Ui::DisplayQAMeasurementForm
{
    Q_OBJECT

public:
    DisplayQAMeasurementView(DisplayQAMeasurementModel* model, DisplayMeasurementSequence* sequencer,
                             QWidget* parent = nullptr);
    ~DisplayQAMeasurementView() override;

    ColorChart* patchScene() const { return m_patchScene; }
    DisplayQAMeasurementModel* model() const { return m_model; }
    bool measuredOnce() const { return m_measuredOnce; }
    bool isRunHeld() const { return m_runHold.isHeld(); }
    QList<QWidget*> spectrophotometerOnlyWidgets() override { return {acceleratedModeWidget, btnRecalibrate}; }
    void connectMeasurementWidget() override;
    void disconnectMeasurementWidget() override;
    void drawPatchView();

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);

public slots:
    void onDeviceCalibrationChanged(bool isCalibrated);
    void onReferenceFileSelected(const QString& referenceFile);
    void onDeviceModeChanged(const QString& deviceMode) override;

private slots:
    void onMeasurementsDone(bool success);
    void on_instrumentButton_clicked(bool checked);
    void on_chbAcceleratedMode_stateChanged(int state);
    void onDeviceOnline(bool deviceIsOnline);
    void on_btnStartMeasurement_clicked();
    void on_btnRecalibrate_clicked();
    void resizeView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateStartButton();

    QPointer<DisplayQAMeasurementModel> m_model;   // cleared when the model goes away first
    QPointer<DisplayMeasurementSequence> m_sequencer;
    ColorChart* m_patchScene = nullptr;
    bool m_measuredOnce = false;
    MeasurementRunHold m_runHold;
    bool m_running = false;
    // The instrument panel's last word since the page was shown: the instrument is calibrated and
    // can measure. Until it says so (an instrument that is gone, wants calibrating, or has not been
    // heard of yet), a run would measure nothing, so Start waits.
    bool m_instrumentReady = false;
    QMetaObject::Connection m_doneConnection;
    QList<QMetaObject::Connection> m_panelConnections;
};
