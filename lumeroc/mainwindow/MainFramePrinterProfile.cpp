// The main window's printer profile pages: Profile Settings and ICC Profile of the printer
// workflows, the Linearization step of the linearization workflow, their drops and asset-tree loads,
// the second iteration, the profiling workflow started on a linearization result, and a printer
// profile taken back into the records.
#include "MainFramePrinterProfile.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "CorvexSDKWrapper.h"
#include "CreateProfileWorkflowModel.h"
#include "Cxf3ProfileFile.h"
#include "CxfWrapper.h"
#include "Customization.h"
#include "LightingInfo.h"
#include "KvGlossyButton.h"
#include "Logger.h"
#include "ui_MainFrameForm.h"
#include "MainFramePrinterSide.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

// Sets up the printer profile models first and their pages separately, so a dropped file or an
// asset-tree load asks for the pages before it is handed on. Both models are built over the same
// chart, settings and extra-ink or lighting records of the ModelFactory, and a profile taken back
// is written into those records. The path of a built profile is kept in the side object and drives
// the second iteration. Models have to be created before they are connected, and pages before
// theirs; each connecting function returns early when its objects are missing.
MainFrame::PrinterProfileSide::PrinterProfileSide(ModelFactory* models, CxfWrapper* cxf)
    : settingsModel(cxf, models->profileSettings(), models->chart(), models->obcInfo(), models->extraInks())
    , iccModel(models->chart(), models->profileSettings(), models->lighting(), models->obcInfo())
{
    settingsModel.setLighting(models->lighting());
}

void MainFrame::createPrinterProfileModels()
{
    if (!m_models)
        return;
    m_printerProfile = std::make_unique<PrinterProfileSide>(m_models, m_cxf);
}

void MainFrame::connectPrinterProfileModels()
{
    if (!m_printerProfile)
        return;
    // The colour-space lambda further down captures this reference. It names the heap object and
    // not a local, and the connection ends with settingsModel, which is part of that same object.
    PrinterProfileSide& side = *m_printerProfile;
    WorkflowView* view = m_ui._workflowFrame;
    connect(&side.settingsModel, &PrinterProfileSettingsModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&side.iccModel, &IccProfileModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(view, &WorkflowView::sgIterativeProcessButtonClicked, this, &MainFrame::startSecondIteration);

    // Files dropped on the steps and opened from the asset tree go to their pages, made for them
    // when they are not yet.
    auto toSettings = [this](void (PrinterProfileSettingsView::*take)(const QString&)) {
        // The inner lambda copies the member pointer, so it outlives this call. The page pointer
        // is read only when a file arrives, after ensureFeature has succeeded; read at connection
        // time it could still be null.
        return [this, take](const QString& path) {
            if (ensureFeature(FeaturePrinterProfilePages))
                (m_printerProfile->settingsView->*take)(path);
        };
    };
    connect(view->profileSettingsButton(), &WorkflowButton::sgProfileSettingsDropped, this,
            toSettings(&PrinterProfileSettingsView::onProfileSettingsDropped));
    connect(view->profileSettingsButton(), &WorkflowButton::sgIccProfileDropped, this,
            toSettings(&PrinterProfileSettingsView::onIccProfileDropped));
    auto toLinearization = [this](const QString& path) {
        // The linearization page needs its own test: createPrinterProfilePages leaves it out when
        // there is no measurement model, even though the other two pages are made.
        if (ensureFeature(FeaturePrinterProfilePages) && m_printerProfile->linearizationView)
            m_printerProfile->linearizationView->onLinearizationMeasurementDropped(path);
    };
    connect(view->linearizationButton(), &WorkflowButton::sgLinearizationResultsDropped, this, toLinearization);
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView())) {
        connect(tree, &AssetTreeView::sgLoadInProfileSettingsPage, this,
                toSettings(&PrinterProfileSettingsView::onLoadInProfileSettingsPage));
        connect(tree, &AssetTreeView::sgLoadInLinearizationResultsPage, this, toLinearization);
    }

    // A new chart or colour space: the settings follow the chart's colour space.
    connect(this, &MainFrame::sgColorSpaceChanged, &side.settingsModel,
            [&side](TestChartColorSpace space) { side.settingsModel.setColorSpace(int(space)); });
    connect(m_models->chart(), &TestChartInfo::sgTestChartUpdated, &side.settingsModel,
            &PrinterProfileSettingsModel::onTestChartInfoUpdated);
    connect(m_workflowModel.get(), &WorkflowModel::sgWorkFlowTypeChangedUpdateView, &side.settingsModel,
            [this](eWorkflowType type, TestChartColorSpace space) {
                // The test relies on the order of the enum values: the printer profile workflows
                // have to stay contiguous, from Easy to Linearization, or this handler skips some
                // or takes in others.
                if (type < WorkflowPrinterProfileEasy || type > WorkflowPrinterProfileLinearization)
                    return;
                // A new printer workflow starts from the default settings and proposes its profile's
                // name afresh (from its chart); an opened document keeps its own settings and name.
                if (!m_loadingWorkflow) {
                    m_models->profileSettings()->setDefaults(true);
                    m_printerProfile->iccModel.resetProfileName();
                    m_printerProfile->iccModel.clearProfileName();
                }
                // These two calls run for an opened document as well; m_loadingWorkflow holds back
                // just the reset above.
                m_printerProfile->settingsModel.setColorSpace(int(space));
                m_printerProfile->settingsModel.onTestChartInfoUpdated();
            });
}

void MainFrame::createPrinterProfilePages()
{
    if (!m_printerProfile)
        return;
    m_printerProfile->settingsView = new PrinterProfileSettingsView(&m_printerProfile->settingsModel, pageParent());
    m_printerProfile->iccView = new PrinterIccProfileView(&m_printerProfile->iccModel, pageParent());
    m_printerProfile->iccView->setObjectName(QStringLiteral("PrinterIccProfileView"));
    addOwnPage(StepProfileSettings, m_printerProfile->settingsView);
    addOwnPage(StepIccProfile, m_printerProfile->iccView);
    // This page works on the printer side's measurement model, so that side has to exist before
    // the pages are made; otherwise no page is added for the step.
    if (m_printer && m_printer->measurementModel) {
        m_printerProfile->linearizationView = new LinearizationView(m_printer->measurementModel.get(), pageParent());
        addOwnPage(StepLinearization, m_printerProfile->linearizationView);
    }
}

void MainFrame::connectPrinterProfilePages()
{
    // A set settingsView is the sign that the pages were made; the ICC view is created in the same
    // call and needs no test of its own.
    if (!m_printerProfile || !m_printerProfile->settingsView)
        return;
    PrinterProfileSide& side = *m_printerProfile;
    PrinterProfileSettingsView* settings = side.settingsView;
    PrinterIccProfileView* icc = side.iccView;
    WorkflowView* view = m_ui._workflowFrame;
    AssetView* assets = m_ui._assetView;

    connect(this, &MainFrame::sgImportButtonPressed, settings, &PrinterProfileSettingsView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, settings, &PrinterProfileSettingsView::onSaveButtonPressed);
    connect(settings, &PrinterProfileSettingsView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(icc, &PrinterIccProfileView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    // The signal reaches the settings page only from now on, so the name of a profile already
    // present is set directly below. The complete base name drops just the last suffix:
    // "Press.v2.icc" shows as "Press.v2".
    connect(&side.iccModel, &IccProfileModel::sgUpdateIndependentTitleString, settings,
            &PrinterProfileSettingsView::onSetProfileSettingsTitleString);
    // A page made after a profile was built or opened shows its name as the others do.
    if (!side.iccModel.profilePath().isEmpty())
        settings->onSetProfileSettingsTitleString(QFileInfo(side.iccModel.profilePath()).completeBaseName());
    connect(icc, &PrinterIccProfileView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(icc, &IccProfileView::sgRunProgressTimer, view->iccProfileButton(), &KvGlossyButton::onRunProgressTimer);
    // The same signal drives the step button's progress timer and the window's lock, so the two
    // change together.
    connect(icc, &IccProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);
    connect(icc, &IccProfileView::sgUpdateProgressValue, view->iccProfileButton(),
            &KvGlossyButton::onUpdateProgressValue);
    connect(icc, &IccProfileView::sgEnableIterativeWorkflow, view, &WorkflowView::onEnableIterativeWorkflow);
    // startSecondIteration reads the path kept here and does nothing while it is empty.
    connect(icc, &PrinterIccProfileView::sgProfileBuilt, this,
            [this](const QString& path) { m_printerProfile->builtProfile = path; });
    connectLinearizationPage();
}

void MainFrame::connectLinearizationPage()
{
    LinearizationView* page = m_printerProfile ? m_printerProfile->linearizationView : nullptr;
    if (!page)
        return;
    WorkflowView* view = m_ui._workflowFrame;
    connect(this, &MainFrame::sgImportButtonPressed, page, &LinearizationView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &LinearizationView::onSaveButtonPressed);
    connect(page, &LinearizationView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
    connect(page, &LinearizationView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &LinearizationView::sgEnableIterativeWorkflow, view, &WorkflowView::onEnableIterativeWorkflow);
    connect(view, &WorkflowView::sgIterativeLinearizationProcessButtonClicked, page,
            &LinearizationView::onIterativeLinearizationClicked);
    connect(page, &LinearizationView::sgStartIterativeProfileWithProfileName, this,
            &MainFrame::startProfilingWithLinearization);
    connectPatchSetToLinearization();
}

// A step the patch-set page marks done starts a new chart: the old success message goes.
void MainFrame::connectPatchSetToLinearization()
{
    LinearizationView* page = m_printerProfile ? m_printerProfile->linearizationView : nullptr;
    // Both pages have to exist at the time of the call. If either is missing nothing is connected,
    // and this function does not catch up by itself when the page is made later.
    if (!page || !m_printer || !m_printer->patchSetView)
        return;
    connect(m_printer->patchSetView, &PatchSetView::sgWorkflowStepSetGreen, page, [page](eWorkflowStep, bool done) {
        if (done)
            page->onClearLinearizationMessage();
    });
}

void MainFrame::startProfilingWithLinearization(const QString& path, eWorkflowType type)
{
    if (!m_printer)
        return;
    // Read before the switch, so that the results folder and the new workflow use the same colour
    // space.
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    // The profiling chart finds a result by its name in the colour space's results folder: a result
    // loaded from elsewhere is copied there first (an other file of that name only when the user
    // agrees to replace it).
    QString result = path;
    if (!result.isEmpty()) {
        const QString folder = WorkspaceUtilities::linearizationResultsFolder(space);
        const QFileInfo source(result);
        const QString inFolder = QDir(folder).filePath(source.fileName());
        // Absolute paths are compared, so a result given by a relative path is still recognised as
        // lying in the folder. Otherwise the user would be asked to replace a file with itself.
        if (source.absoluteFilePath() != QFileInfo(inFolder).absoluteFilePath()) {
            bool placed = false;
            if (!QFileInfo::exists(inFolder)) {
                // QFile::copy does not overwrite, which is why an existing name takes the other
                // branch.
                placed = QFile::copy(result, inFolder);
            } else if (showQuestionMessage(this, Customization::instance()->applicationName(),
                                           tr("The linearization results \"%1\" exist already.\n\nDo you want to "
                                              "replace them?")
                                               .arg(source.fileName()),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
                // The new results are copied beside the old ones first, for example to
                // "a.cxf.part" for "a.cxf". A leftover of that name has to go beforehand, or the
                // copy would fail.
                const QString partial = inFolder + QStringLiteral(".part");
                QFile::remove(partial);
                // The order matters: the old file is removed only after a complete copy, so a
                // failed copy leaves it in place, and it has to be gone before the rename, which
                // does not overwrite either.
                placed = QFile::copy(result, partial) && QFile::remove(inFolder) && QFile::rename(partial, inFolder);
                QFile::remove(partial);
            }
            // Answering No also leads here, since placed is still false.
            if (!placed) {
                Logger::instance(Customization::instance()->loggerFileName())
                    ->error(LOG_HERE,
                            QStringLiteral("The linearization result %1 was not placed in %2.").arg(result, folder));
                // The empty path makes the selection after the switch fall away, while the
                // workflow itself still starts.
                result.clear();
            }
        }
    }
    // From here on result is either empty or the path as it was passed in, not that of the copy;
    // the file name is the same in both.
    switchWorkflowType(type, space);
    // The profiling chart is generated on the result (none kept: the chart stays plain).
    if (!result.isEmpty())
        m_printer->patchSetModel.selectLinearizationResultsFile(result);
}

void MainFrame::startSecondIteration()
{
    if (!m_printerProfile || m_printerProfile->builtProfile.isEmpty())
        return;
    // The path and the colour space are taken before the switch, because the handler for a
    // workflow change can put the profile settings back to their defaults.
    const QString profile = m_printerProfile->builtProfile;
    const TestChartColorSpace space = TestChartColorSpace(m_models->profileSettings()->colorSpace());
    switchWorkflowType(WorkflowPrinterProfileOptimization, space);
    // Set after the switch, as the workflow-change handler resets the profile name in this same
    // model.
    m_printerProfile->iccModel.setProfileToOptimize(profile);
    // The optimisation chart is made for that profile: the patch-set page takes it as a dropped one.
    if (m_printer && m_printer->patchSetView)
        m_printer->patchSetView->onProfileDropped(profile);
}

bool MainFrame::takePrinterProfile(const QString& profilePath)
{
    // Comes first because the last step uses m_printerProfile, and a failure here must end the
    // call before anything is read.
    if (!ensureFeature(FeaturePrinterProfilePages))
        return false;
    int code = -1;
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openForRead(profilePath, code));
    if (!document || !document->carriesProfileSettings())
        return false;
    // Everything is read into copies first: a profile that does not read whole changes nothing.
    TestChartInfo chart(*m_models->chart());
    if (!document->load(chart, int(WorkflowModel::currentWorkflowType())))
        return false;
    // The text is read once and used twice, for the settings and then for the lighting parameters.
    const QString text = m_cxf->readCxfFromProfile(profilePath);
    ProfileSettingsInfo settings(*m_models->profileSettings());
    // The extra inks get a copy of their own, so that reading the document works on that copy and
    // the shared record keeps its values if a later check fails.
    settings.setPlusNColorInfoCopy(m_models->profileSettings()->plusNColorInfo());
    if (text.isEmpty() || !m_cxf->deSerializeProfileSettings(text, settings, true))
        return false;
    LightingInfo lighting(*m_models->lighting());
    KvProfileParamsRef params = m_cxf->profileParamsFromCxf(text);
    // Missing parameters give false here, the same result as lighting that cannot be filled. The
    // outcome is stored rather than returned at once, because params has to be released on both
    // paths.
    const bool lit = params && PrinterParamsBridge::populateLightingWithProfileParams(params, lighting);
    if (params)
        KvProfilePrinterParamsRelease(params);
    if (!lit)
        return false;

    // The shared records are written only from here on, and no later step returns false. A new
    // check that can fail belongs above this line.
    std::unique_ptr<CreateProfileWorkflowModel> documents(m_models->createProfileWorkflowModel());
    documents->adoptChart(chart);
    // settingsModel was built with this extra-ink object, so its contents are replaced and the
    // object itself stays.
    PlusNColorInfo* shared = m_models->extraInks();
    if (settings.plusNColorInfo())
        *shared = *settings.plusNColorInfo();
    *m_models->profileSettings() = settings;
    // After the assignment the settings are pointed at the shared extra-ink object again, not at
    // the one belonging to the local settings, which ends with this function.
    m_models->profileSettings()->setPlusNColorInfo(shared, false);
    *m_models->lighting() = lighting;
    // Called last, when chart, settings and lighting are all in place; earlier, the model would
    // update from records that are only partly replaced.
    m_printerProfile->settingsModel.onTestChartInfoUpdated();
    return true;
}
