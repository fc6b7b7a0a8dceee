#pragma once

#include "AssetsModel.h"
#include "ui_ReferenceQASettingsForm.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ColorChart;
class ColorChartView;
class ReferenceQASettingsModel;

// The Reference step of the printer quality check: the reference measurements of the workspace's
// CMYK reference folder, one chosen, dropped or imported; the model reads it and checks that it
// holds every patch of the wedge; the page shows its printer and paper, its measurement condition,
// the test method of the wedge kind and its patches (the wedge's at full strength).
//
// A load never opens a box in its middle (a model signal may run the page's slots re-entrantly):
// notes and failures show in the page's notice line, and a load that starts while one runs waits
// its turn as the last one asked for.
class ReferenceQASettingsView : public QWidget, public Ui::ReferenceQASettingsForm
{
    Q_OBJECT

public:
    ReferenceQASettingsView(ReferenceQASettingsModel* model, AssetsModel* assets, QWidget* parent = nullptr);

    const QString& referenceFileName() const { return m_referenceFileName; }
    const Ui::ReferenceQASettingsForm& form() const { return *this; }
    QString noticeText() const;
    // The import's file dialog (parent, caption, folder, filter); tests install their own.
    using OpenFileDialog = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);
    // The method shown for a wedge kind.
    static QString methodFor(int kind);

signals:
    void sgEnableWorkflowButton(int btn, bool enable);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgUpdateMetaInfo(QString info);
    void sgReferenceFileSelected(QString fileName);
    void sgRebuildAssetView(eWorkflowType type);
    void sgAnimateUpdate(eWorkflowStep step);

public slots:
    void on__referenceMeasurementComboBox_currentIndexChanged(const QString& fileName);
    void on_illumWidget_sgActiveIllumination(int iMode);
    void onMeasurementDropped(const QString& fullfilePath);
    void onImportButtonPressed(eWorkflowStep step);
    void onReferenceChartNameChanged(const QString& fileName);
    void onResetReferenceChart();
    // Shown in the notice line (the model's own failures, such as a re-apply that failed).
    void showNotice(const QString& text, bool error);

protected:
    virtual void connectModelSignals();
    virtual void disconnectModelSignals();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onInitializeReferenceFile();
    void onUpdateView();

private:
    void fillReferenceMeasurementList();
    void drawMeasurementFilePatches();
    void showErrorAndReset(const QString& text);
    void loadReference(const QString& path);
    void showReferenceLabels();

    QPointer<ReferenceQASettingsModel> m_model;   // cleared when the model goes away first
    QPointer<AssetsModel> m_assets;   // cleared when the assets model goes away first
    ColorChart* m_scene = nullptr;
    ColorChartView* m_view = nullptr;
    QString m_referenceFileName;
    bool m_filling = false;
    bool m_connected = false;
    bool m_loading = false;
    QString m_pendingLoad;
};

// The main window's reference page, for the QA report (null before the pages are built).
ReferenceQASettingsView* referenceQASettingsView();
void setReferenceQASettingsView(ReferenceQASettingsView* view);
