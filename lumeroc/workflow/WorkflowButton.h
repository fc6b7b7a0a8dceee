#pragma once

#include "KvGlossyButton.h"
#include "WorkflowTypes.h"

#include <QString>
#include <QStringList>

class QDropEvent;

// A step button of the step-button bar. Besides being clicked it takes files dropped on it: from
// the file's extension, its own step and the current workflow type it tells what the file is
// through one of its typed signals (the pages of the step load it); a workflow document of the
// current workflow, dropped on any button, is announced to be opened and offered for copying into
// the workspace. The button itself loads nothing.
class WorkflowButton : public KvGlossyButton
{
    Q_OBJECT

public:
    explicit WorkflowButton(QWidget* parent = nullptr);

    eWorkflowStep workflowStep() const { return m_step; }
    void setWorkflowStep(eWorkflowStep step) { m_step = step; }
    // True when this button's left edge lies left of the other widget's.
    virtual bool isLeftOf(const QWidget* other) const;

    // Handles a drop as dropEvent does (the bar hands on drops that land on its mask).
    void handleDrop(QDropEvent* event);

signals:
    void sgPatchSetDropped(const QString& path);
    void sgTestChartDropped(const QString& path);
    void sgMeasurementDropped(const QString& path);
    void sgDataA_Dropped(const QString& path);
    void sgDataB_Dropped(const QString& path);
    void sgMeasurementsDropped(const QStringList& paths);
    void sgLinearizationResultsDropped(const QString& path);
    void sgProfileSettingsDropped(const QString& path);
    void sgLightingParametersDropped(const QString& path);
    void sgIccProfileDropped(const QString& path);
    void sgDeviceLinkProfileSettingsDropped(const QString& path);
    void sgSourceProfileDropped(const QString& path);
    void sgDestinationProfileDropped(const QString& path);
    void sgDefineChartDropped(const QString& path);
    void sgDisplayProfileOptionsDropped(const QString& path);
    void sgDisplayProfileSettingsDropped(const QString& path);
    void sgDisplayMeasurementsDropped(const QString& path);
    void sgWorkflowDropped(const QString& path);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool handleWorkflowDocument(const QString& path, bool singleLocalFile);
    void handleStep(const QString& path, const QList<QUrl>& urls);

    eWorkflowStep m_step = StepUnknown;
};
