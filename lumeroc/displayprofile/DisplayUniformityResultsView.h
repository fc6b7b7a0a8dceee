#pragma once

#include "DisplayUniformityResultsModel.h"
#include "WorkflowTypes.h"
#include "ui_DisplayUniformityResultsForm.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class GridWidget;

// The results step of the uniformity workflow: every showing lists the uniformity documents of
// the record's display and grid size (name order, so the last is the newest), loads the last into
// the shared record and shows its cells in a numeric grid (one quantity, its difference from the
// centre cell, passed or failed against the page's tolerances) or in the 3-D view. The tolerances
// are kept in the application settings.
//
// A document is read into a scratch record first and replaces the shared record's readings only
// when all of it could be read, so a damaged file leaves the grid and the record as they were.
// GUI thread only.
class DisplayUniformityResultsView : public QWidget
{
    Q_OBJECT

public:
    explicit DisplayUniformityResultsView(DisplayUniformityResultsModel* model, QWidget* parent = nullptr);
    ~DisplayUniformityResultsView() override;

    const Ui::DisplayUniformityResultsForm& form() const { return m_form; }
    const QStringList& measurementFiles() const { return m_files; }
    GridWidget* gridWidget() const { return m_grid; }
    double luminanceThreshold() const { return m_luminanceThreshold; }
    double temperatureThreshold() const { return m_temperatureThreshold; }
    double uvThreshold() const { return m_uvThreshold; }
    int displayMode() const { return m_displayMode; }
    const QList<int>& valueTypes() const { return m_valueTypes; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);

public slots:
    void onUpdateView();
    void onDeltaLThresholdChanged(float value);
    void onDeltaTThresholdChanged(float value);
    void onDeltaUVThresholdChanged(float value);
    void onLoadFileDataChanged(int lastIndex);

private slots:
    void on__dataGridButton_toggled(bool checked);
    void on__dataGrid3DButton_toggled(bool checked);
    void on__cbGreyLevels_activated(int index);
    void on__cbResultsType_activated(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool loadFile(const QString& path);
    void rebuildGrid();
    void relayout();
    void rebuild3D();

    Ui::DisplayUniformityResultsForm m_form;
    QPointer<DisplayUniformityResultsModel> m_model;   // cleared when the model goes away first
    QStringList m_files;
    GridWidget* m_grid = nullptr;
    double m_luminanceThreshold = 75;
    double m_temperatureThreshold = 250;
    double m_uvThreshold = 0.01;
    int m_displayMode = 0;
    int m_greyLevel = 0;
    int m_resultsType = 0;
    QList<int> m_valueTypes;
};
