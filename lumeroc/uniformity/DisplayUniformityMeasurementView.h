#pragma once

#include "BaseDisplayMeasurementView.h"
#include "ui_DisplayUniformityMeasurementForm.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class DisplayMeasurementSequence;
class DisplayUniformityMeasurementModel;
class GridWidget;

// The uniformity measurement step: the default instrument's panel, Start (the full-screen run of
// the uniformity grid page through the sequencer), and after the run the measured cells in a grid
// for one grey level at a time. A complete run is saved as a ".duxf" document in the workspace
// folder of its grid size and marks the step green; a failed or cancelled run drops the record's
// readings and leaves the step not green.
//
// The sequencer belongs to the display workflow layer above this folder; the page reaches it
// through DisplayMeasurementSequence (its start and its sgMeasurementsDone(bool)). GUI thread only.
class DisplayUniformityMeasurementView : public BaseDisplayMeasurementView
{
    Q_OBJECT

public:
    DisplayUniformityMeasurementView(DisplayUniformityMeasurementModel* model, DisplayMeasurementSequence* sequencer,
                                     QWidget* parent = nullptr);
    ~DisplayUniformityMeasurementView() override;

    const Ui::DisplayUniformityMeasurementForm& form() const { return m_form; }
    GridWidget* gridWidget() const { return m_gridWidget; }
    int greyLevel() const { return m_greyLevel; }
    bool isConnected() const { return m_connected; }
    QList<QWidget*> spectrophotometerOnlyWidgets() override;

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableSaveButton(bool enable);

public slots:
    void onDeviceCalibrationChanged(bool isCalibrated);
    void onDeviceModeChanged(const QString& deviceMode) override;
    virtual void onDeviceOnline(bool online);
    void onMeasurementsDone(bool success);

private slots:
    void on_instrumentButton_clicked(bool checked);
    void onUpdateView();
    void on_btnStartMeasurement_clicked();
    void on_btnRecalibrate_clicked();
    void on_chbAcceleratedMode_stateChanged(int state);
    void on_cbGreyLevels_activated(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void connectPage();
    void disconnectPage();
    // Saves a complete record; false (with the message) when it cannot.
    bool save();

    Ui::DisplayUniformityMeasurementForm m_form;
    QPointer<DisplayUniformityMeasurementModel> m_model;   // cleared when the model goes away first
    DisplayMeasurementSequence* m_sequencer;
    GridWidget* m_gridWidget = nullptr;
    bool m_connected = false;
    bool m_running = false;
    int m_greyLevel = 0;
    QList<int> m_valueKinds;
    QList<QMetaObject::Connection> m_connections;
};
