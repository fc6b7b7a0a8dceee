#pragma once

#include "ui_LinearizationForm.h"
#include "MeasurementModel.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class LinearizationCurvePlot;

// The Linearization step of the printer linearization workflow. The linearization chart was printed
// and measured on the steps before with the shared printer measurement model; here the user names
// the result and creates it (a CxF3 measurement document ".rxf" in the colour space's
// "LinearizationResults" folder), loads an earlier result or a CGATS text file into the model, saves
// the current one elsewhere and starts the profiling workflow whose next chart uses the result. The
// right-hand frame plots each ink's measured wedge against its nominal tint.
class LinearizationView : public QWidget, public Ui::LinearizationForm
{
    Q_OBJECT

public:
    explicit LinearizationView(MeasurementModel* model, QWidget* parent = nullptr);

    MeasurementModel* model() const { return m_model; }
    LinearizationCurvePlot* curvePlot() const { return m_plot; }
    bool nameSectionExpanded() const { return m_nameExpanded; }

    // The file dialogs (tests answer them): parent, caption, folder or proposal, filter; empty = cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static FileChooser setSaveFileChooser(FileChooser chooser);
    static FileChooser setOpenFileChooser(FileChooser chooser);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sgEnableIterativeWorkflow(bool enable);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgStartIterativeProfileWithProfileName(const QString& path, eWorkflowType type);
    void sgEnableStartButton(bool enable);

public slots:
    void onImportButtonPressed(eWorkflowStep workflowStep);
    void onSaveButtonPressed(eWorkflowStep step);
    // A ".rxf" result or a ".txt" CGATS file (endings in any letter case; "file:" URLs too).
    void onLinearizationMeasurementDropped(QString fileName);
    void onIterativeLinearizationClicked();
    void onCreateButtonClicked();
    void onClearLinearizationMessage();
    void onUpdateView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual void updateReflectionWidth();

private slots:
    void on__linearizationNameButton_clicked();

private:
    void load(const QString& path);
    // Saves the results as path; on failure shows failure (with the system's reason when there is one).
    bool save(const QString& path, const QString& failure);
    void logError(const QMessageLogContext& where, const QString& text) const;

    QPointer<MeasurementModel> m_model;   // cleared when the model goes away first
    LinearizationCurvePlot* m_plot = nullptr;
    bool m_nameExpanded = true;
};
