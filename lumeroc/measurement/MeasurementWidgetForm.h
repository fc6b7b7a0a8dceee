#pragma once

#include "MeasurementDeviceSource.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class MeasurementModel;
class MeasurementViewBase;
class MeasurementViewSelector;
class QGridLayout;

// The one page of the printer workflows' Measurement step: it holds the instrument page that fits
// the chart's instrument (and the attached instrument), points it at the current measurement
// model, forwards the main window's import, save, load and drop requests to it, and relays its
// announcements.
class MeasurementWidgetForm : public QWidget
{
    Q_OBJECT

public:
    void setVisible(bool visible) override;
    // Builds the page of an instrument kind this folder has no page for (10: the consumer
    // spectrophotometer) on the model; null when there is none.
    using OtherPages = std::function<QWidget*(int kind, MeasurementModel* model)>;

    // The shared model; the selector builds the instrument pages on it.
    explicit MeasurementWidgetForm(MeasurementModel* model, QWidget* parent = nullptr, OtherPages otherPages = nullptr);
    ~MeasurementWidgetForm() override;

    // The current instrument's page: made when the form is first shown or a page is first asked for.
    MeasurementViewBase* shownPage() const;
    virtual void connectMeasurementModel();
    virtual void disconnectMeasurementModel();

signals:
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableIterativeWorkflow(bool enable);
    void sgMeasurementInProgress(bool inProgress);
    void sgUpdatePatchWedgeView();
    void sgEnableWorkflowButton(int button, bool enable);

public slots:
    void onImportButtonPressed(eWorkflowStep step);
    void onMeasurementDropped(const QString& path);
    void onMeasurementsDropped(const QStringList& paths);
    void onLoadInMeasurementPage(const QString& path);
    void onSaveButtonPressed(eWorkflowStep step);
    void onUpdateDeviceView();
    void onUpdateView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MeasurementModel* currentModel() const;
    MeasurementViewBase* syncedPage() const;
    void connectPage(MeasurementViewBase* page);
    void disconnectPage();

    QPointer<MeasurementModel> m_model;   // the page's model; cleared when it goes away first
    // The instrument of the current workflow's model (the measure-chart workflows bring their own),
    // as the page selector asks it.
    struct CurrentDeviceSource : MeasurementDeviceSource {
        const MeasurementWidgetForm* form = nullptr;
        int measurementDevice() const override;
        bool usesLegacyTestChart() const override;
    } m_deviceSource;
    QWidget* m_content = nullptr;
    QGridLayout* m_contentLayout = nullptr;
    std::unique_ptr<MeasurementViewSelector> m_selector;
    MeasurementViewBase* m_shown = nullptr;
    QList<QMetaObject::Connection> m_pageConnections;
};
