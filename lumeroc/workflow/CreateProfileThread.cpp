/*
 * Runs one profile build on a worker thread and reports the outcome by signal. A starter stores
 * its inputs while the thread is idle, startOnce takes what it needs from the current workflow,
 * and run picks the build by workflow type. A cancel sets a flag and, where there is one, stops
 * the engine control or the printer bridge; the build functions test the flag between steps, and
 * run tests it once more at the end. A static set of the existing objects lets the static
 * functions find the builds to stop. ProfileBuildSlot owns one thread and refuses another while it
 * runs.
 */
#include "CreateProfileThread.h"

#include "CorvexPrinter.h"
#include "LightingInfo.h"
#include "Logger.h"
#include "OBCInfo.h"
#include "PrinterOptimizationBridge.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {
// Guards s_live. It is held only to change or copy from the set, never during a wait, so that
// other threads of this class can still be created and destroyed meanwhile.
QMutex s_liveMutex;
QSet<CreateProfileThread*> s_live;

void logMain(const QString& message)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))->info(message);
}

void connectQuitOnce()
{
    // Becomes true only once an application object exists, so a thread constructed earlier leaves
    // the connection to a later one. Without the flag each construction would add a connection,
    // and the handler would run that many times at quit.
    static bool connected = false;
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     &CreateProfileThread::cancelAllAndWait);
}
} // namespace

CreateProfileThread::CreateProfileThread(eWorkflowType type)
    : m_workflowType(type)
    , m_displayBuilder(std::make_shared<EngineDisplayProfileBuilder>())
{
    connectQuitOnce();
    QMutexLocker lock(&s_liveMutex);
    s_live.insert(this);
}

CreateProfileThread::~CreateProfileThread()
{
    {
        QMutexLocker lock(&s_liveMutex);
        // Leaves the set first, so that a list taken from now on no longer holds this object.
        s_live.remove(this);
    }
    // run uses members of this class and a QThread must not be destroyed while running, so the
    // wait has to end before the members go.
    cancel();
    wait();
}

void CreateProfileThread::cancelAllAndWait()
{
    QList<CreateProfileThread*> live;
    {
        QMutexLocker lock(&s_liveMutex);
        live = s_live.values();
    }
    // Every entry is alive: only the GUI thread deletes threads, and this runs on it.
    for (CreateProfileThread* thread : live)
        thread->cancel();
    // A separate loop after all the cancels: the builds wind down side by side instead of one
    // after another.
    for (CreateProfileThread* thread : live)
        thread->wait();
}

void CreateProfileThread::setDisplayProfileBuilder(std::shared_ptr<IDisplayProfileBuilder> builder)
{
    // A null builder is ignored because runDisplayBuild calls the builder without testing it; a
    // change during a build is ignored because the worker reads the same pointer.
    if (!isRunning() && builder)
        m_displayBuilder = std::move(builder);
}

void CreateProfileThread::cancelAndWaitForWorkflow(const WorkFlow* workflow)
{
    // Builds that took nothing from a workflow have a null m_buildOwner, so a null argument let
    // through here would match them.
    if (!workflow)
        return;
    QList<CreateProfileThread*> live;
    {
        QMutexLocker lock(&s_liveMutex);
        // A match may have finished already, since m_buildOwner stays until the next start. For
        // such a thread cancel only sets the flag and wait returns at once.
        for (CreateProfileThread* thread : s_live)
            if (thread->m_buildOwner == workflow)
                live.append(thread);
    }
    for (CreateProfileThread* thread : live)
        thread->cancel();
    for (CreateProfileThread* thread : live)
        thread->wait();
}

void CreateProfileThread::cancel()
{
    // The flag is set before the control is looked at, while runSelfContainedBuild publishes its
    // control before it reads the flag. Whichever side comes first, the stop is seen: through the
    // flag if no control was there yet, through the control otherwise.
    m_cancelled.storeRelease(1);
    QMutexLocker lock(&m_controlMutex);
    if (m_control) {
        int status = 0;
        KvProgressControlStopProcess(m_control, &status);
    }
    // The bridges are single shared instances and their cancel calls name no build, so an idle or
    // finished object must not reach them: the stop could hit a build that another object has
    // running.
    if (!isRunning())
        return;
    switch (m_workflowType) {
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
    case WorkflowConsumerPrinterProfile:
        PrinterProfileBuildBridge::instance()->cancelProfileBuild();
        break;
    case WorkflowPrinterProfileOptimization:
        PrinterOptimizationBridge::instance()->cancelProfileOptimization();
        break;
    // Display and device-link builds rely on the flag alone; a scanner build also has the control
    // stopped above.
    default:
        break;
    }
}

bool CreateProfileThread::startOnce()
{
    if (isRunning())
        return false;
    // A cancel made while the object was idle ends here; the new build begins with a clear flag
    // and no failure text.
    m_cancelled.storeRelease(0);
    m_failureMessage.clear();
    WorkFlow* workflow = WorkFlow::current();
    // -1 stands for no current workflow. The optimisation tests for >= 0, so 0 counts as a
    // condition.
    m_conditionRole1 = workflow ? workflow->measurementCondition(1) : -1;
    switch (m_workflowType) {
    case WorkflowDeviceLinkProfile:
        // inherits compares class names through the meta-object, so the concrete class need not be
        // included here. Any other workflow leaves the flag false, and run then logs an error and
        // reports failure.
        m_hasBuildWorkflow = workflow && workflow->inherits("LinkProfileWorkflow");
        break;
    case WorkflowEasyScannerProfile:
    case WorkflowScannerProfile:
        // The scanner workflow hands over a build holding copies of its patches and choices.
        m_selfContainedBuild = workflow && workflow->inherits("ScannerProfileWorkflow") ? workflow->profileBuild()
                                                                                        : WorkFlow::ProfileBuild();
        // False also when the workflow handed over an empty build; runSelfContainedBuild then
        // answers CX_BAD_VALUE.
        m_hasBuildWorkflow = static_cast<bool>(m_selfContainedBuild);
        break;
    default:
        m_hasBuildWorkflow = false;
        break;
    }
    // The QPointer turns null when the workflow object is deleted, which run tests for;
    // m_buildOwner keeps the bare address for comparing.
    m_buildWorkflow = m_hasBuildWorkflow ? workflow : nullptr;
    m_buildOwner = m_hasBuildWorkflow ? workflow : nullptr;
    // The worker reads the members above without a lock, so they have to be set before this call.
    start();
    return true;
}

bool CreateProfileThread::startPrinterBuild(TestChartInfo* chart, ProfileSettingsInfo* profileSettings,
                                            LightingInfo* lighting, const QString& profilePath)
{
    // Tested here as well as in startOnce, because the assignments below would replace objects
    // that a running worker is using.
    if (isRunning())
        return false;
    m_chart = chart;
    m_patches = chart ? chart->patchList() : PatchList_t();
    // A null record gives a null copy and the thread still starts; the failure is then found by
    // runPrinterBuild and arrives with the signal.
    m_chartCopy.reset(chart ? new TestChartInfo(*chart) : nullptr);
    m_settingsCopy.reset(profileSettings ? new ProfileSettingsInfo(*profileSettings) : nullptr);
    m_lightingCopy.reset(lighting ? new LightingInfo(*lighting) : nullptr);
    m_obcCopy.reset(m_obc ? new OBCInfo(*m_obc) : nullptr);
    m_profilePath = profilePath;
    return startOnce();
}

bool CreateProfileThread::runPrinterBuild(int& status)
{
    // status keeps the 0 that run gave it, so this failure shows in the result and the log, not in
    // the status.
    if (!m_chartCopy || !m_settingsCopy || !m_lightingCopy) {
        logMain(QStringLiteral("CreateProfileThread: a printer build needs the chart, the settings and the lighting."));
        return false;
    }
    if (isCancelled()) {
        status = PrinterProfileBuildBridge::CanceledStatus;
        return false;
    }
    QList<KvCT::Patch> patches;
    for (const KvCT::Patch& patch : m_patches)
        patches.append(patch);
    bool result = false;
    switch (m_workflowType) {
    case WorkflowPrinterProfileOptimization:
        if (m_profileToOptimize.isEmpty()) {
            m_failureMessage = QStringLiteral("No profile to optimize was chosen.");
            logMain(QStringLiteral("CreateProfileThread: ") + m_failureMessage);
            return false;
        }
        // The condition the workflow measures in; without one, the chart's own.
        result = PrinterOptimizationBridge::instance()->optimizePrinterProfile(
            m_profilePath, m_profileToOptimize, m_settingsCopy.get(), m_chartCopy.get(), patches,
            &m_failureMessage,
            m_conditionRole1 >= 0 ? m_conditionRole1 : m_chartCopy->selectedMeasurementCondition(),
            int(m_workflowType), &status);
        break;
    case WorkflowPrinterProfileOBC:
        if (!m_obcCopy) {
            logMain(QStringLiteral("CreateProfileThread: an OBC printer build needs the OBC record."));
            return false;
        }
        result = PrinterProfileBuildBridge::instance()->createOBCPrinterProfile(
            m_profilePath, m_chartCopy.get(), m_settingsCopy.get(), m_lightingCopy.get(), m_obcCopy.get(), &status,
            &m_failureMessage);
        break;
    // The easy, linearization and consumer types and WorkflowPrinterProfileDod come here.
    default:
        result = PrinterProfileBuildBridge::instance()->createPrinterProfile(
            m_profilePath, m_settingsCopy.get(), m_lightingCopy.get(), m_chartCopy.get(), patches, &status,
            &m_failureMessage);
        break;
    }
    // The bridges report a stop as success with their stop status; it is no profile.
    if (status == PrinterProfileBuildBridge::CanceledStatus || isCancelled()) {
        // A stop that arrives just after the bridge finished finds its ordinary status, for
        // example true with 0; it is turned into false with CanceledStatus, so both kinds of stop
        // look alike to the receiver.
        status = PrinterProfileBuildBridge::CanceledStatus;
        return false;
    }
    return result;
}

bool CreateProfileThread::startDisplayBuild(KvDisplayProfileObjectRef displayProfile, const QString& displayData,
                                            const QString& profilePath, bool saveOnly)
{
    if (isRunning())
        return false;
    m_displayProfile = displayProfile;
    m_displayData = displayData;
    m_profilePath = profilePath;
    // With saveOnly true, runDisplayBuild skips the build and saves the profile object as it was
    // handed in.
    m_buildFirst = !saveOnly;
    return startOnce();
}

bool CreateProfileThread::startLinkBuild(void*, const QString& profilePath)
{
    if (isRunning())
        return false;
    // createProfile is not given this path. It serves to remove the link after a stop, so it must
    // name the file the workflow writes.
    m_profilePath = profilePath;
    return startOnce();
}

bool CreateProfileThread::startScannerBuild(const QString& profilePath)
{
    if (isRunning())
        return false;
    m_profilePath = profilePath;
    return startOnce();
}

bool CreateProfileThread::runDisplayBuild()
{
    if (isCancelled())
        return false;
    if (m_buildFirst && !m_displayBuilder->buildProfile(m_displayProfile))
        return false;
    // A stop that came during the build ends here, before a file is written.
    if (isCancelled())
        return false;
    QString reason;
    if (m_displayBuilder->saveProfile(m_displayProfile, m_displayData, m_profilePath, &reason))
        return true;
    // Only a failed save that gives a reason sets a text; a failed or stopped build leaves the
    // message empty.
    if (!reason.isEmpty())
        m_failureMessage = tr("The profile could not be saved: %1").arg(reason);
    return false;
}

bool CreateProfileThread::runSelfContainedBuild(int& status)
{
    if (!m_selfContainedBuild) {
        logMain(QStringLiteral("CreateProfileThread: the current workflow has no profile build."));
        status = CX_BAD_VALUE;
        return false;
    }
    int controlStatus = 0;
    KvProgressControl* control = KvProgressControlObjectCreate(100, &controlStatus);
    // A null control with status 0 is reported as CX_BAD_VALUE; otherwise the engine's own status
    // is passed on.
    if (!control || controlStatus != 0) {
        status = controlStatus != 0 ? controlStatus : CX_BAD_VALUE;
        return false;
    }
    {
        QMutexLocker lock(&m_controlMutex);
        m_control = control;
    }
    bool result = false;
    if (isCancelled()) {
        status = CX_ABORTED;
    } else {
        result = m_selfContainedBuild(m_profilePath, status, control);
    }
    {
        QMutexLocker lock(&m_controlMutex);
        m_control = nullptr;
    }
    // cancel uses the control with the mutex held, so once the block above has cleared m_control
    // no stop call on it can be under way.
    KvProgressControlObjectRelease(control);
    // The build's copies go with the build.
    m_selfContainedBuild = WorkFlow::ProfileBuild();
    // A stop that comes while the build is writing its file, or just after, still stops it: the
    // thread reports a cancelled build, so no profile of it may stay behind (a warning such as a
    // clipped paper white is no reason to keep it).
    if (isCancelled()) {
        // After a false result the path is left alone, as a file there may be an earlier one.
        if (result)
            QFile::remove(m_profilePath);
        status = CX_ABORTED;
        result = false;
    }
    return result;
}

void CreateProfileThread::run()
{
    bool result = true;
    int status = 0;
    switch (m_workflowType) {
    case WorkflowDisplayProfile:
    case WorkflowProjectorProfile:
    case WorkflowEasyDisplayProfile:
    case WorkflowEasyProjectorProfile:
        // Display builds are not given the status, so it stays 0 whether they succeed, fail or are
        // stopped; the result alone tells.
        result = runDisplayBuild();
        break;
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
    case WorkflowConsumerPrinterProfile:
        result = runPrinterBuild(status);
        break;
    case WorkflowEasyScannerProfile:
    case WorkflowScannerProfile:
        result = runSelfContainedBuild(status);
        break;
    case WorkflowDeviceLinkProfile:
        // The device-link workflow object builds its own profile.
        if (m_hasBuildWorkflow && m_buildWorkflow) {
            result = !isCancelled() && m_buildWorkflow->createProfile(status);
            // The engine sees a stop only between its steps: one that comes before the build, while
            // the engine writes the link or just after still stops it, and like one the engine saw
            // it ends as a stopped build (no error) that leaves no link behind.
            if (isCancelled()) {
                if (result)
                    QFile::remove(m_profilePath);
                status = CX_ABORTED;
                result = false;
            }
        } else {
            result = false;
            if (m_workflowType == WorkflowDeviceLinkProfile)
                logMain(QStringLiteral("LinkProfileWorkflow error."));
        }
        break;
    default:
        break;
    }
    // Catches a stop that came during a display save or after a build function returned. The
    // status is left as it is.
    if (isCancelled())
        result = false;
    // Emitted before run returns, so isRunning may still be true when the receiver acts on it, and
    // a starter called at that moment answers false.
    emit sgProfilingThreadFinished(result, status);
}

ProfileBuildSlot::~ProfileBuildSlot()
{
    // The thread's destructor cancels and waits, so this blocks until a running build has ended.
    delete m_thread;
}

bool ProfileBuildSlot::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

CreateProfileThread* ProfileBuildSlot::take(CreateProfileThread* next)
{
    // The refused thread is deleted here, so the caller must go on with the returned pointer and
    // not the one it passed.
    if (isRunning()) {
        delete next;
        return nullptr;
    }
    // The old thread is null or has ended, so this does not wait for a build. Passing null to an
    // idle slot just empties it.
    delete m_thread;
    m_thread = next;
    return next;
}
