/*
 * Sorts dropped files by extension and tells the rest of the program what they are through
 * signals. A drop runs through handleDrop, which tries handleWorkflowDocument first and goes on to
 * handleStep unless the document was dealt with there. The first method goes by the current
 * workflow type, the second by the button's own step, so setWorkflowStep has to be called before a
 * step-specific file can be recognised. When several files are dropped together, the first one
 * decides what the drop is taken for.
 */
#include "WorkflowButton.h"

#include "CurrentWorkflow.h"
#include "Exception.h"
#include "Logger.h"
#include "WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
// The dot in each extension matters because some extensions end like others: the last four
// characters of "chart.cmxf" are "cmxf", so it does not match ".mxf" and has to be listed as
// ".cmxf". Case is ignored, so "A.ICC" matches ".icc".
bool endsWithAny(const QString& path, std::initializer_list<const char*> extensions)
{
    for (const char* extension : extensions) {
        if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isProfile(const QString& path)
{
    return endsWithAny(path, {".icc", ".icm"});
}
} // namespace

WorkflowButton::WorkflowButton(QWidget* parent)
    : KvGlossyButton(parent)
{
    setObjectName(QStringLiteral("_workflowButton"));
    // Qt delivers drag and drop events only to widgets that accept drops, so without this neither
    // handler below would run.
    setAcceptDrops(true);
}

bool WorkflowButton::isLeftOf(const QWidget* other) const
{
    // geometry() is relative to the parent widget, so the comparison is meaningful for buttons of
    // the same parent. A null widget and an equal left edge both give false.
    return other && geometry().left() < other->geometry().left();
}

void WorkflowButton::dragEnterEvent(QDragEnterEvent* event)
{
    // Each drag is accepted without a look at its content; the sorting waits for the drop. Without
    // accepting here Qt would not send the drop event at all.
    event->acceptProposedAction();
}

void WorkflowButton::dropEvent(QDropEvent* event)
{
    handleDrop(event);
}

// Also called from outside with events this widget did not receive itself, hence the check for a
// null event. A drop without URLs, such as plain text, is left unaccepted.
void WorkflowButton::handleDrop(QDropEvent* event)
{
    if (!event || !event->mimeData())
        return;
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QUrl& first = urls.first();
    // A local file becomes its path the platform's way (a Linux path keeps its leading slash); any
    // other URL goes on as its text, which then matches no extension unless it ends with one.
    QString path = first.isLocalFile() ? first.toLocalFile() : first.toString();
    if (path.isEmpty())
        return;
    // Only a single file on this machine can be copied into the workspace, so a web URL or a drop
    // of two files does not qualify.
    const bool singleLocalFile = first.isLocalFile() && urls.size() == 1;
    // Accepted before the type is known, so the source of the drag sees an accepted drop even when
    // no signal follows.
    event->acceptProposedAction();
    if (handleWorkflowDocument(path, singleLocalFile))
        return;
    handleStep(path, urls);
}

// Answers true when the drop is finished and handleStep must not run. It answers false for a
// workflow type without a document listed here, for another extension, and for a drop that is not
// a single local file. In the last case the document has already been announced.
bool WorkflowButton::handleWorkflowDocument(const QString& path, bool singleLocalFile)
{
    // Read before any signal goes out: a slot that opens the document may change the current
    // workflow, and the folder below must still match the extension tested here.
    const eWorkflowType type = CurrentWorkflow::type();
    const TestChartColorSpace colorSpace = CurrentWorkflow::colorSpace();
    const char* extension = nullptr;
    eWorkflowStep step = StepUnknown;
    // A plain function pointer, so that the branches can give either a folder function directly or
    // a lambda without captures that drops the arguments its function does not take.
    QString (*folder)(eWorkflowType, TestChartColorSpace) = nullptr;
    switch (type) {
    case WorkflowDisplayProfile:
        extension = ".dwxf";
        step = StepIccDisplayProfile;
        folder = [](eWorkflowType, TestChartColorSpace) { return WorkspaceUtilities::displayWorkflowsFolder(); };
        break;
    case WorkflowProjectorProfile:
        extension = ".pjxf";
        step = StepIccProjectorProfile;
        folder = [](eWorkflowType, TestChartColorSpace) { return WorkspaceUtilities::projectorWorkflowsFolder(); };
        break;
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
    case WorkflowPrinterQA:
        extension = ".pwxf";
        step = StepIccProfile;
        folder = &WorkspaceUtilities::printerWorkflowsFolder;
        break;
    case WorkflowMeasureChart:
        extension = ".cwxf";
        step = StepIccProfile;
        folder = [](eWorkflowType, TestChartColorSpace cs) { return WorkspaceUtilities::measureChartWorkflowsFolder(cs); };
        break;
    case WorkflowMeasureReferenceChart:
        extension = ".rwxf";
        step = StepIccProfile;
        folder = [](eWorkflowType, TestChartColorSpace cs) {
            return WorkspaceUtilities::measureReferenceWorkflowsFolder(cs);
        };
        break;
    default:
        return false;
    }
    // The document must belong to the current type: a .pwxf dropped while a display profile is
    // current fails here and goes on to handleStep.
    if (!path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
        return false;
    emit sgAnimateUpdate(step);
    emit sgWorkflowDropped(path);
    // The document has been announced by now; the copy below is what needs a single local file.
    // Returning false lets handleStep run too, which knows none of these document extensions but
    // may still animate the button.
    if (!singleLocalFile)
        return false;
    QString target = folder(type, colorSpace);
    try {
        // The asset view is rebuilt only when the copy reports success, and for the type that was
        // current when the file was dropped.
        if (WorkspaceUtilities::copyIntoAssets(target, path))
            emit sgRebuildAssetView(type);
    } catch (const Exception& e) {
        // The copy asks through the current workflow; without one the document is only opened.
        // Nothing may leave a drop handler by an exception.
        Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
            ->info(QStringLiteral("WorkflowButton: no copy of %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
    return true;
}

// Chooses the signal from the step and the extension. A file the step does not know produces no
// typed signal; the animation at the end then depends on animateAlways.
void WorkflowButton::handleStep(const QString& path, const QList<QUrl>& urls)
{
    const eWorkflowType type = CurrentWorkflow::type();
    const QString firstText = urls.size() > 1 ? urls.first().toString() : path;
    bool accepted = false;
    // Set by steps whose button animates on any drop, even one with an unsuitable file. The other
    // steps animate only once a file has been accepted.
    bool animateAlways = false;
    // Sends one of the signals that carry a single path and notes the drop as accepted, so the two
    // cannot get out of step. A signal with another signature has to set accepted itself.
    auto take = [&](void (WorkflowButton::*signal)(const QString&), const QString& value) {
        emit(this->*signal)(value);
        accepted = true;
    };

    switch (m_step) {
    case StepTintgrid:
        animateAlways = true;
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        break;
    case StepPatchSet:
    case StepPatchSetEditor:
        animateAlways = true;
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (endsWithAny(path, {".pxf", ".txt", ".txf", ".mxf"}))
            take(&WorkflowButton::sgPatchSetDropped, path);
        break;
    case StepTestChart:
        animateAlways = true;
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (endsWithAny(path, {".txf", ".cmxf", ".rmxf", ".mxf"}))
            take(&WorkflowButton::sgTestChartDropped, path);
        break;
    case StepMeasurement:
        // Profiles are tested first. Text files count as measurements only for two of the printer
        // workflow types; with any other type a .txt dropped here is ignored.
        if (isProfile(path)) {
            take(&WorkflowButton::sgIccProfileDropped, path);
        } else if (endsWithAny(path, {".mxf", ".cmxf", ".rmxf", ".rxf", ".cxf"})
                   || (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                       && (type == WorkflowPrinterProfileDod || type == WorkflowPrinterProfileLinearization))) {
            if (urls.size() == 1) {
                take(&WorkflowButton::sgMeasurementDropped, path);
            } else {
                // The first file's extension has decided for the whole drop: a.mxf dropped with
                // b.mxf sends one signal with both paths, in the order of the drop, instead of two
                // signals.
                QStringList paths;
                for (const QUrl& url : urls)
                    paths << url.path(QUrl::FullyDecoded);
                emit sgMeasurementsDropped(paths);
                // The list signal does not go through take, so without this line the button would
                // not animate.
                accepted = true;
            }
        }
        break;
    case StepPrinterQAReference:
    case StepDisplayQAReference:
    case StepProjectorQAReference:
        animateAlways = true;
        if (path.endsWith(QLatin1String(".mxf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgMeasurementDropped, firstText);
        break;
    case StepLinearization:
        if (path.endsWith(QLatin1String(".rxf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgLinearizationResultsDropped, path);
        break;
    case StepOBC:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (path.endsWith(QLatin1String(".oxf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgMeasurementDropped, path);
        break;
    case StepLightingParameters:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (path.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgLightingParametersDropped, path);
        break;
    case StepProfileSettings:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (path.endsWith(QLatin1String(".sxf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgProfileSettingsDropped, path);
        break;
    case StepIccProfile:
    case StepIccDisplayProfile:
    case StepDeviceLinkProfile:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        break;
    case StepDisplayProfileOptions:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (endsWithAny(path, {".dpxf", ".ppxf"}))
            take(&WorkflowButton::sgDisplayProfileOptionsDropped, path);
        break;
    case StepDisplayProfileSettings:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (endsWithAny(path, {".dpsf", ".ppsf"}))
            take(&WorkflowButton::sgDisplayProfileSettingsDropped, path);
        break;
    case StepMonitorPatchSet:
        if (isProfile(path))
            take(&WorkflowButton::sgIccProfileDropped, path);
        else if (path.endsWith(QLatin1String(".dptf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgPatchSetDropped, firstText);
        break;
    case StepDisplayMeasurement:
        if (isProfile(path)) {
            take(&WorkflowButton::sgIccProfileDropped, path);
            // A profile also animates the two steps for settings and options, while a measurement
            // file animates the options alone. The button's own step follows after the switch.
            emit sgAnimateUpdate(StepDisplayProfileSettings);
            emit sgAnimateUpdate(StepDisplayProfileOptions);
        } else if (endsWithAny(path, {".dmxf", ".pmxf"})) {
            take(&WorkflowButton::sgDisplayMeasurementsDropped, path);
            emit sgAnimateUpdate(StepDisplayProfileOptions);
        }
        break;
    case StepDataSetA:
        // Unlike in most steps, profiles and measurement files share one signal here, so the
        // receiver has to tell them apart by the path.
        if (isProfile(path) || endsWithAny(path, {".mxf", ".txt", ".cmxf", ".rmxf"}))
            take(&WorkflowButton::sgDataA_Dropped, path);
        break;
    case StepDataSetB:
        if (isProfile(path) || endsWithAny(path, {".mxf", ".txt", ".cmxf", ".rmxf"}))
            take(&WorkflowButton::sgDataB_Dropped, path);
        break;
    case StepDeviceLinkProfileSettings:
        if (path.endsWith(QLatin1String(".lsxf"), Qt::CaseInsensitive))
            take(&WorkflowButton::sgDeviceLinkProfileSettingsDropped, path);
        break;
    case StepSelectDestinationProfile:
        if (isProfile(path))
            take(&WorkflowButton::sgDestinationProfileDropped, path);
        break;
    case StepSelectSourceProfile:
        if (isProfile(path))
            take(&WorkflowButton::sgSourceProfileDropped, path);
        break;
    case StepDefineChart:
        animateAlways = true;
        if (endsWithAny(path, {".cmxf", ".rmxf"}))
            take(&WorkflowButton::sgDefineChartDropped, path);
        break;
    default:
        break;
    }
    // Comes after the typed signals, so directly connected slots have already handled the file
    // when the animation is asked for.
    if (accepted || animateAlways)
        emit sgAnimateUpdate(m_step);
}
