// The main window's files: workflow documents saved and opened (the Load and Save buttons with
// their dialogs, a document sent by a step), profiles taken by the current workflow, files dropped
// on the window, files double-clicked in the asset tree, and the write-protection mark.
#include "MainFrame.h"

#include "AssetsModel.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DisplayQAReferenceView.h"
#include "Exception.h"
#include "Logger.h"
#include "MainFrameDisplaySide.h"
#include "MainFramePrinterSide.h"
#include "MainFrameShared.h"
#include "MainLog.h"
#include "MessageBoxes.h"
#include "PageBoxes.h"
#include "PatchSetView.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"
#include "iPhotoButton.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QModelIndex>
#include <QUrl>


QString MainFrame::workflowDialogFilter(bool forSave, QString& folder, QString* extensionOut) const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    const char* text = QT_TR_NOOP("Printer Workflow Files (*%1)");
    QString extension = QStringLiteral(".pwxf");
    if (type == WorkflowDisplayProfile) {
        folder = WorkspaceUtilities::displayWorkflowsFolder();
        text = QT_TR_NOOP("Display Workflow Files (*%1)");
        extension = QStringLiteral(".dwxf");
    } else if (type == WorkflowProjectorProfile) {
        folder = WorkspaceUtilities::projectorWorkflowsFolder();
        text = QT_TR_NOOP("Projector Workflow Files (*%1)");
        extension = QStringLiteral(".pjxf");
    } else if (type == WorkflowPrinterQA && forSave) {
        folder = WorkspaceUtilities::printerQAWorkflowsFolder(ChartColorSpaceCMYK);
        text = QT_TR_NOOP("PrinterQA Workflow Files (*%1)");
    } else if (type == WorkflowMeasureChart) {
        folder = WorkspaceUtilities::measureChartWorkflowsFolder(cs);
        text = QT_TR_NOOP("Measure Chart Workflow Files (*%1)");
        extension = QStringLiteral(".cwxf");
    } else if (type == WorkflowMeasureReferenceChart) {
        folder = WorkspaceUtilities::measureReferenceWorkflowsFolder(cs);
        text = QT_TR_NOOP("Measure Reference Workflow Files (*%1)");
        extension = QStringLiteral(".rwxf");
    } else if (type == WorkflowDeviceLinkProfile) {
        folder = WorkspaceUtilities::deviceLinkProfilingWorkflowsFolder();
        text = QT_TR_NOOP("Device Link Profiling Workflow Files (*%1)");
        extension = QStringLiteral(".lwxf");
    } else {
        folder = WorkspaceUtilities::printerWorkflowsFolder(type, cs);
    }
    if (extensionOut)
        *extensionOut = extension;
    return tr(text).arg(extension, 0, QLatin1Char(' '));
}

void MainFrame::onSaveWorkFlowButtonClicked()
{
    QString folder, extension;
    const QString filter = workflowDialogFilter(true, folder, &extension);
    // A document is opened, and listed among the saved workflows, by its extension: a name typed
    // without one gets it from the dialog, which then asks before it replaces a file of that name.
    QFileDialog dialog(this, tr("Save Workflow File"), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension.mid(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return;
    // A name that ends in another extension ("run.2") keeps it and gets the workflow's after it.
    if (!path.endsWith(extension)) {
        path += extension;
        if (QFileInfo::exists(path)
            && showQuestionMessage(this, tr("Save Workflow File"),
                                   tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes)
            return;
    }
    emit sgSaveWorkFlow(path);
    emit m_assetsModel->sgRebuildAssetView(WorkflowModel::currentWorkflowType());
}

void MainFrame::onLoadWorkFlowButtonClicked()
{
    QString folder;
    const QString filter = workflowDialogFilter(false, folder);
    const QString path = QFileDialog::getOpenFileName(this, tr("Load Workflow File"), folder, filter);
    if (!path.isEmpty())
        openWorkflowDocument(path);
}

void MainFrame::openWorkflowDocument(const QString& path)
{
    // Every workflow needs a display: refused before the document replaces the current workflow.
    if (!displayPrecondition())
        return;
    ensureDocumentFeatures(path);
    // The document's records are read before the window switches to its workflow type: that
    // switch must not start them afresh.
    const bool wasLoading = m_loadingWorkflow;
    m_loadingWorkflow = true;
    emit sgLoadWorkFlow(path);
    m_loadingWorkflow = wasLoading;
}

void MainFrame::onWorkflowLoaded(eWorkflowStep step)
{
    // The measurement model takes the loaded chart before its page shows; the OBC model that is
    // told about a loaded workflow comes with its page. The window shows the stored step.
    refreshMeasurementAfterWorkflowLoad();
    refreshOBCAfterWorkflowLoad();
    onWorkflowButtonPressed(step);
}

void MainFrame::onEnableWorkflowButton(eWorkflowButton button, bool enable)
{
    if (button == WorkflowButtonLoad)
        m_loadWorkflowButton->setEnabled(enable);
    else if (button == WorkflowButtonSave)
        m_saveWorkflowButton->setEnabled(enable);
    else
        mainLog()->error(LOG_HERE, QStringLiteral("MainFrame::onEnableWorkflowButton(): Unknown button code."));
}

void MainFrame::onIccProfileDropped(const QString& profileName)
{
    takeProfile(profileName);
}

void MainFrame::loadDisplayProfile(const QString& profilePath)
{
    if (m_display)
        m_display->iccProfileModel.loadProfile(profilePath);
}

bool MainFrame::takeProfile(const QString& profileName)
{
    Logger* log = mainLog();
    try {
        const eWorkflowType type = WorkflowModel::currentWorkflowType();
        if (type == WorkflowDeviceLinkProfile)
            return takeDeviceLinkProfile(profileName);
        if (!PageBoxes::acceptDroppedProfile(profileName, WorkflowModel::currentColorSpace(), type)
            && type != WorkflowDeviceLinkProfile)
            return false;
        if (type == WorkflowDisplayProfile || type == WorkflowProjectorProfile) {
            QString colorDirectory = WorkspaceUtilities::colorDirectory(false);
            if (WorkspaceUtilities::copyIntoAssets(colorDirectory, profileName))
                emit sgRebuildAssetView(type);
            loadDisplayProfile(profileName);
            return true;
        }
        if (type >= WorkflowPrinterProfileEasy && type <= WorkflowPrinterProfileLinearization && takePrinterProfile(profileName)) {
            refreshOBCFromProfile(profileName);
            return true;
        }
        log->error(LOG_HERE, QStringLiteral("Failed to load measurements from Profile."));
    } catch (const Exception& exception) {
        log->error(LOG_HERE, QStringLiteral("CMD caught exception; command canceled."));
        showWarningMessage(this, Customization::instance()->applicationName(),
                           tr("The profile could not be loaded:\n%1").arg(QString::fromUtf8(exception.what())),
                           QMessageBox::Ok, QMessageBox::Ok);
    } catch (...) {
        log->error(LOG_HERE, QStringLiteral("CMD caught unexpected exception; command canceled."));
        showWarningMessage(this, Customization::instance()->applicationName(), tr("The profile could not be loaded."),
                           QMessageBox::Ok, QMessageBox::Ok);
    }
    return false;
}

void MainFrame::onUpdateWriteProtection(bool lockWriteProtection, bool isWriteProtected)
{
    Q_UNUSED(lockWriteProtection)
    m_ui._lblWriteProtect->setVisible(isWriteProtected);
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile() && !urls.first().toLocalFile().isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    loadDropped(urls.first().toLocalFile());
}

void MainFrame::loadDropped(const QString& path)
{
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    static const QStringList workflowExtensions = {QStringLiteral(".dwxf"), QStringLiteral(".pjxf"), QStringLiteral(".pwxf"),
                                                   QStringLiteral(".cwxf"), QStringLiteral(".rwxf"), QStringLiteral(".lwxf")};
    if (workflowExtensions.contains(suffix)) {
        openWorkflowDocument(path);
        return;
    }
    if (suffix == QLatin1String(".icc") || suffix == QLatin1String(".icm")) {
        dropProfile(path);
        return;
    }
    if (suffix == QLatin1String(".lsxf") && takeDeviceLinkSettings(path))
        return;
    if (suffix == QLatin1String(".pxf") && m_workflowModel->currentStep() == StepPatchSet
        && ensureFeature(FeatureChartPages)) {
        m_printer->patchSetView->onPatchSetDropped(path);
        return;
    }
    if (suffix == QLatin1String(".mxf") && isQAReferenceStep(m_workflowModel->currentStep())
        && ensureFeature(FeatureDisplayTools)) {
        m_display->qaReferenceView->onMeasurementDropped(path);
        return;
    }
    showWarningMessage(this, Customization::instance()->applicationName(),
                       tr("This file cannot be opened here:\n%1").arg(QFileInfo(path).fileName()), QMessageBox::Ok,
                       QMessageBox::Ok);
}

void MainFrame::dropProfile(const QString& path)
{
    // A display profile opens in display profiling (started when another workflow runs); a profile
    // of another kind goes to the current workflow. The profile's own checks decide whether it is
    // taken; a damaged or foreign profile gets their message and changes nothing.
    const bool display = (CorvexSDKWrapper::instance()->profileKindFlags(path) & CorvexSDKWrapper::DisplayKind) != 0;
    eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool displayWorkflow = type == WorkflowDisplayProfile || type == WorkflowProjectorProfile;
    if (display && !displayWorkflow) {
        if (!PageBoxes::acceptDroppedProfile(path, WorkflowModel::currentColorSpace(), WorkflowDisplayProfile))
            return;
        startWorkflow(WorkflowDisplayProfile, WorkflowModel::currentColorSpace());
        type = WorkflowModel::currentWorkflowType();
        if (type != WorkflowDisplayProfile)
            return;     // refused (no display): the message has been shown
    }
    if (type == WorkflowTintgridProof && openProofProfile(path))
        return;
    if (!takeProfile(path))
        return;
    if (type == WorkflowDisplayProfile)
        onWorkflowButtonPressed(StepIccDisplayProfile);
    else if (type == WorkflowProjectorProfile)
        onWorkflowButtonPressed(StepIccProjectorProfile);
}

void MainFrame::onFileSelectedForLoading(const QModelIndex& index)
{
    // The tree shows bare file names; a name that could reach another folder is not a file of the
    // workspace and is ignored.
    const QString name = index.data(Qt::DisplayRole).toString();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        return;
    const QString lower = name.toLower();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    const eWorkflowStep step = m_workflowModel->currentStep();
    if (openPatchSetEditorAsset(lower, name, step))
        return;
    if (lower.endsWith(QLatin1String(".icc")) || lower.endsWith(QLatin1String(".icm"))) {
        const QString folder = m_assetsModel->folderOfFile(name);
        if (folder.isEmpty())
            return;
        if (type == WorkflowDeviceLinkProfile) {
            takeDeviceLinkProfile(folder + name);
            return;
        }
        if (step == StepTintgrid && openProofProfile(folder + name))
            return;
        // The pages that read a profile's data on other steps come with their folders.
        if (step == StepIccProfile || step == StepIccDisplayProfile || step == StepIccProjectorProfile)
            onIccProfileDropped(folder + name);
        return;
    }
    const struct {
        const char* extension;
        QString folder;
    } workflows[] = {
        {".dwxf", WorkspaceUtilities::displayWorkflowsFolder()},
        {".pjxf", WorkspaceUtilities::projectorWorkflowsFolder()},
        {".pwxf", WorkspaceUtilities::printerWorkflowsFolder(type, cs)},
        {".cwxf", WorkspaceUtilities::measureChartWorkflowsFolder(cs)},
        {".rwxf", WorkspaceUtilities::measureReferenceWorkflowsFolder(cs)},
        {".lwxf", WorkspaceUtilities::deviceLinkProfilingWorkflowsFolder()},
    };
    for (const auto& row : workflows) {
        if (lower.endsWith(QLatin1String(row.extension))) {
            QString folder = row.folder;
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            openWorkflowDocument(folder + name);
            return;
        }
    }
    // A reference measurement for the display QA reference step.
    if (lower.endsWith(QLatin1String(".mxf")) && isQAReferenceStep(step)
        && (type == WorkflowDisplayQA || type == WorkflowProjectorQA) && ensureFeature(FeatureDisplayTools)) {
        QString folder = WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        m_display->qaReferenceView->onMeasurementDropped(folder + name);
        return;
    }
    if (m_display && openDisplayAsset(lower, name, step))
        return;
    // Patch sets, charts, other measurements and settings files of the printer side go to pages
    // that come with their folders.
}
