#pragma once

#include "Corvex.h"
#include "IDisplayProfileBuilder.h"
#include "PatchList.h"
#include "PrinterRecordsFwd.h"
#include "WorkFlow.h"
#include "WorkflowTypes.h"

#include <QAtomicInt>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>

#include <memory>

// Builds one ICC profile off the user-interface thread: a page fills it through one starter and
// receives the outcome through the queued sgProfilingThreadFinished. Display builds (types 1-4)
// go to the display engine; printer builds (types 5, 6, 7 and 9) to the printer profile bridge, on
// copies of the chart, the settings and the lighting taken when the build starts (the user may go on
// editing them while it runs); device-link and scanner builds to their workflow objects.
//
// Lifetime: a thread is never deleted while it runs. Its destructor cancels the build and waits
// for it (the engine call that runs is finished, nothing after it starts); a cancelled build
// reports false, a cancelled printer build with the bridge's CanceledStatus. When the application quits, every running build is cancelled and waited for.
// Use ProfileBuildSlot to keep one build per page.
class CreateProfileThread : public QThread
{
    Q_OBJECT

public:
    explicit CreateProfileThread(eWorkflowType type);
    ~CreateProfileThread() override;

    // Replaces the display engine calls (for the program's own wrapper, and for tests).
    void setDisplayProfileBuilder(std::shared_ptr<IDisplayProfileBuilder> builder);

    // Each starter stores its inputs and starts the thread; false (nothing started) while a build
    // of this object still runs.
    // A printer build: the chart's measured patches, the settings and the lighting (copies). The
    // optimisation workflow corrects setProfileToOptimize's profile; the OBC workflow needs setObcInfo.
    bool startPrinterBuild(TestChartInfo* chart, ProfileSettingsInfo* profileSettings, LightingInfo* lighting,
                           const QString& profilePath);
    void setProfileToOptimize(const QString& path) { m_profileToOptimize = path; }
    void setObcInfo(OBCInfo* obc) { m_obc = obc; }
    // The user-facing text of a failed build (empty otherwise): why a printer build or optimisation
    // failed, or why a display profile could not be saved (the file and the system's cause). Set on
    // the build's thread before it reports; read after the finish.
    QString failureMessage() const { return m_failureMessage; }
    bool startDisplayBuild(KvDisplayProfileObjectRef displayProfile, const QString& displayData,
                           const QString& profilePath, bool saveOnly);
    bool startLinkBuild(void* linkSettings, const QString& profilePath);
    bool startScannerBuild(const QString& profilePath);

    // Asks a running build to stop at its next step; it then reports false.
    void cancel();
    bool isCancelled() const { return m_cancelled.loadAcquire() != 0; }
    eWorkflowType workflowType() const { return m_workflowType; }

    // Cancels every running build and waits for it (connected to the application's aboutToQuit).
    static void cancelAllAndWait();
    // Cancels and waits for the running builds started from that workflow object (GUI thread).
    static void cancelAndWaitForWorkflow(const WorkFlow* workflow);

signals:
    void sgProfilingThreadFinished(bool result, int status);

protected:
    void run() override;

private:
    bool startOnce();
    bool runDisplayBuild();
    bool runSelfContainedBuild(int& status);
    bool runPrinterBuild(int& status);

    PatchList_t m_patches;
    TestChartInfo* m_chart = nullptr;
    std::unique_ptr<TestChartInfo> m_chartCopy;
    std::unique_ptr<ProfileSettingsInfo> m_settingsCopy;
    std::unique_ptr<LightingInfo> m_lightingCopy;
    std::unique_ptr<OBCInfo> m_obcCopy;
    OBCInfo* m_obc = nullptr;
    QString m_profilePath;
    QString m_profileToOptimize;
    eWorkflowType m_workflowType;
    bool m_buildFirst = true;
    KvDisplayProfileObjectRef m_displayProfile = nullptr;
    QString m_displayData;
    QString m_failureMessage;
    // Taken on the user-interface thread when the build starts: the worker never reads the
    // current workflow, which the user may switch while it runs.
    int m_conditionRole1 = -1;
    bool m_hasBuildWorkflow = false;
    // The workflow object that builds its own profile (device link, scanner), taken at the start.
    QPointer<WorkFlow> m_buildWorkflow;
    // The workflow object the build was taken from (compared only, never used from the worker).
    const WorkFlow* m_buildOwner = nullptr;
    // A self-contained build taken from the workflow object (scanner), and the engine's stop
    // control it runs with while it runs (guarded by m_controlMutex).
    WorkFlow::ProfileBuild m_selfContainedBuild;
    QMutex m_controlMutex;
    KvProgressControl* m_control = nullptr;
    std::shared_ptr<IDisplayProfileBuilder> m_displayBuilder;
    QAtomicInt m_cancelled{0};
};

// One page's profile build: starts a new thread only when the previous one has ended (a second
// request while one runs is refused), and deletes the ended one before it keeps the next.
class ProfileBuildSlot
{
public:
    ProfileBuildSlot() = default;
    ~ProfileBuildSlot();
    ProfileBuildSlot(const ProfileBuildSlot&) = delete;
    ProfileBuildSlot& operator=(const ProfileBuildSlot&) = delete;

    bool isRunning() const;
    // Takes ownership of a new thread when no build runs and answers it (to connect and start);
    // null, with the given thread deleted, while the previous build still runs.
    CreateProfileThread* take(CreateProfileThread* next);
    CreateProfileThread* thread() const { return m_thread; }

private:
    CreateProfileThread* m_thread = nullptr;
};
