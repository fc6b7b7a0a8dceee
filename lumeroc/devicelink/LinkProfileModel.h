#pragma once

#include "IccProfileModel.h"
#include "TestChartInfo.h"
#include "WorkflowTypes.h"

// The link profile page's model: the profile page machinery (naming, the build on the
// profile-creation thread, saving and copying, hot folders) answered from the current device-link
// workflow. Without one every operation gives the empty value or does nothing.
class LinkProfileModel : public IccProfileModel
{
    Q_OBJECT

public:
    LinkProfileModel();
    ~LinkProfileModel() override;

    void setDefaultProfileName();
    void clearProfileName() override;
    void setProfileName(const QString& name) override;
    QString profileName() override;
    // Both sides loaded from existing profile files, each with measurements.
    bool isDataComplete() override;
    void startProfilingThread(const QString& name) override;
    void cancelProfileCreation() override;
    QString hotFolderPath() override;
    bool isHotFolderUsed() override;
    int measuredPatchCount() override { return 0; }
    bool hasMeasurements() override { return false; }
    PatchList_t measuredPatches() override { return m_chart.patchList(); }
    bool isAmbientMonitoringAvailable() override { return false; }

signals:
    void sgWorkflowButtonPressed(eWorkflowStep step);
    void sgUpdateView();
    void sgEnableIterativeWorkflow(bool clicked);

public slots:
    void onInitializeData(bool ok) { m_initialized = ok; }

private:
    TestChartInfo m_chart;
    bool m_initialized = true;
};
