#pragma once

#include "BaseDisplayMeasurementView.h"
#include "DisplayMeasurementModel.h"
#include "MeasurementRunHold.h"
#include "WorkflowTypes.h"
#include "ui_DisplayMeasurementForm.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class DisplayMeasureTestPatchesModel;
class DisplayMeasurementSequence;
class DisplayUniformityMeasurementModel;
class QGraphicsScene;

// The measurement step of the display and projector profiling workflows: the attached instrument
// and its state, the measurement options (accelerated mode, hardware calibration over DDC,
// pre-calibration by hand), the calibration set-up where the edition offers it, the patches to be
// measured as a chart, and Start, which prepares the display and hands over to the full-screen
// sequence. It loads measurements from a measurement document or a display profile (Load, drop,
// asset browser) and saves them.
//
// While a run it started is going on the page holds the machine and the screen awake (logind idle
// and sleep lock, screen-saver inhibition); the run's end, in whatever way, lets go, and so does the
// page when it is destroyed in the middle of one.
//
// The instrument panel of the default display instrument (status, calibration, mode; made by the
// base's panel maker) reaches the page through the device slots below while the page is shown:
// Start waits for a calibrated instrument and goes off when the instrument goes offline. Without a
// panel the slots keep their initial state. After a run the instrument announces its state again.
// GUI thread only.
class DisplayMeasurementView : public BaseDisplayMeasurementView
{
    Q_OBJECT

public:
    DisplayMeasurementView(DisplayMeasurementModel* model, DisplayMeasurementSequence* sequencer,
                           QWidget* parent = nullptr);
    ~DisplayMeasurementView() override;

    const Ui::DisplayMeasurementForm& form() const { return m_form; }
    DisplayMeasurementModel* model() const { return m_model; }
    bool isRunHeld() const { return m_runHold.isHeld(); }
    bool justMeasured() const { return m_justMeasured; }
    int displayIndexAtStart() const { return m_displayIndexAtStart; }
    QGraphicsScene* chartScene() const { return m_chartScene; }

    // Whether the instrument can measure ambient light (the instrument widget's answer); without an
    // answer the options that need it are left as the user chose them.
    void setAmbientQuery(std::function<bool()> query) { m_ambientQuery = std::move(query); }
    // The uniformity-correction grid's choice goes through the uniformity measurement model to the
    // shared uniformity record (a grid switches the correction on and sets the grid size, "No
    // Correction" switches it off and keeps the grid) and to the test-patch model (the primaries are
    // measured after the test patches). The sequencer reads the correction flag from the same
    // model. Without them the choice changes nothing.
    void setUniformityCorrectionTargets(DisplayUniformityMeasurementModel* uniformity,
                                        DisplayMeasureTestPatchesModel* testPatches);

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableSaveButton(bool enable);

public slots:
    void onUpdateView();
    void onImportButtonPressed(eWorkflowStep workflowStep);
    void onSaveButtonPressed(eWorkflowStep workflowStep);
    void onLoadInDisplayMeasurementPage(QString fileName);
    void onDisplayMeasurementsDropped(QString displayMeasurementsPath);
    void onDisplayPatchSetDropped(QString filePath);
    void onIccProfileDropped(QString profilePath);
    void onDeviceOnline(bool deviceIsOnline);
    void onDeviceCalibrationChanged(bool isCalibrated);
    void onAmbientModeAvailable(bool available);
    void onDeviceModeChanged(const QString& deviceMode) override;
    void onMeasurementsDone(int result, int statusCode);
    void onMeasurementsDone(bool success);
    void on_preCalCheckBox_stateChanged(int state);
    void on_enableDDCCheckBox_stateChanged(int state);
    void on_chbAcceleratedMode_stateChanged(int state);
    void on_instrumentButton_clicked(bool checked);
    void on_measurementOptionsButton_clicked(bool checked);
    void on_calibrationOptionsButton_clicked(bool checked);
    void on_btnStartMeasurement_clicked();
    void on_btnCalibrate_clicked();
    void on_btnRetryUsbConnection_clicked(bool clicked);
    void on_cbxCalibrationPreset_currentIndexChanged(int index);
    void on_cbxUniformityCorrectionGrid_currentIndexChanged(int index);
    void onPreCal(bool perform, bool enable);
    void onDDC(bool perform, bool enable);
    bool checkUSBConnection();

public:
    QList<QWidget*> spectrophotometerOnlyWidgets() override;
    void connectMeasurementWidget() override;
    void disconnectMeasurementWidget() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showInstrumentLostDuringRun();
    void setupForm();
    void showFoldingIcons();
    bool panelOffersCalibration();
    void connectWhileShown(bool connect);
    void updateInstrumentArea(bool projector);
    void updateResultPage();
    void relayout();
    void drawPatchChart();
    void onMeasurementsLoaded(const QString& path);
    void updateSaveButton();
    // Holds the machine and the screen awake for a run, and lets go (once) when it ends.

    Ui::DisplayMeasurementForm m_form;
    QPointer<DisplayMeasurementModel> m_model;   // cleared when the model goes away first
    QPointer<DisplayMeasurementSequence> m_sequencer;
    int m_displayIndexAtStart = -1;
    class QLabel* m_connectionLabel = nullptr;
    QPixmap m_connectionPicture;
    QPixmap m_scaledConnectionPicture;
    bool m_justMeasured = false;
    // A run ended without success and the instrument's state has not come since.
    bool m_failedRunUnexplained = false;
    // The workflow whose run last wrote the instructions line.
    eWorkflowType m_instructionsWorkflow = WorkflowUnknown;
    int m_instructionsSetUp = -1;   // CurrentWorkflow::setUps() when the text was set
    QGraphicsScene* m_chartScene = nullptr;
    bool m_deviceCalibrated = false;
    bool m_displayConnected = false;
    bool m_connectedWhileShown = false;
    MeasurementRunHold m_runHold;
    std::function<bool()> m_ambientQuery;
    // The shared models the page was given; cleared when they go away first.
    QPointer<DisplayUniformityMeasurementModel> m_uniformity;
    QPointer<DisplayMeasureTestPatchesModel> m_testPatchesModel;
    QList<QMetaObject::Connection> m_panelConnections;
};
