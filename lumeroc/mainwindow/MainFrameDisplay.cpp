// The main window's display side: the records and models the display workflows share (made with
// the window), the display profiling steps' pages (settings, patch set, measurement, profile) on
// them, display QA's and uniformity's pages, the load-calibration and editor pages, their wiring
// with the step bar, the window's Load and Save, drops and the asset tree, and the display side's
// files of the asset tree on their page.
#include "MainFrame.h"

#include "AdvancedEditorView.h"
#include "AssetTreeView.h"
#include "AssetView.h"
#include "BaseDisplayController.h"
#include "BaseDisplayMeasurementView.h"
#include "DisplayController.h"
#include "DisplayControllerTable.h"
#include "DisplayDDCPageView.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementView.h"
#include "DisplayPatchSetModel.h"
#include "DisplayPatchSetView.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplayProfileOptionsView.h"
#include "DisplayProfileSettingsModel.h"
#include "DisplayProfileSettingsView.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceView.h"
#include "DisplayQATrendsView.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityMeasurementView.h"
#include "DisplayUniformityPageView.h"
#include "DisplayUniformityResultsView.h"
#include "DisplayUniformitySelectView.h"
#include "DisplayWorkflowDocumentModel.h"
#include "Glimra3DisplayMeasurement.h"
#include "IccProfileModel.h"
#include "LoadCalibrationView.h"
#include "MainFrameDisplaySide.h"
#include "MonitorInterfaceController.h"
#include "SpectrelDisplayMeasurement.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include <QString>

void MainFrame::createDisplaySide()
{
    // The records and models, which the workflow model's display documents and the display
    // controllers use before any display page is made.
    m_display = std::make_unique<DisplaySide>();
    m_display->iccProfileModel.setMeasurementStore(&m_display->store);
    m_display->models.setQAReference(&m_display->qaReference);
    // The hardware-calibration controller of each display: the calibration library's where a
    // display is routed to it (no switch here: the table follows the lab monitor's route), else
    // the monitor-control libraries'.
    DisplayControllerTable::instance().setMakers(
        [](DisplayProfileOptionsInfo* options, const std::string& family) -> BaseDisplayController* {
            return new DisplayController(options, family);
        },
        [](DisplayProfileOptionsInfo* options, const std::string& family) -> BaseDisplayController* {
            return new WinDisplayController(options, family);
        },
        nullptr);
    // The set-up page's instrument panel of the default display instrument's family.
    BaseDisplayMeasurementView::setPanelMaker([](int deviceType) -> DeviceDisplayMeasurementBase* {
        if (deviceType == 0 || deviceType == 1)
            return new SpectrelDisplayMeasurement;
        if (deviceType == 11)
            return new Glimra3DisplayMeasurement;
        return nullptr;
    });
}

void MainFrame::createDisplayPages()
{
    auto* optionsView = new DisplayProfileOptionsView(&m_display->optionsModel);
    auto* settingsView = new DisplayProfileSettingsView(&m_display->settingsModel);
    auto* patchSetView = new DisplayPatchSetView(&m_display->patchSetModel, m_cxf);
    addOwnPage(StepDisplayProfileOptions, optionsView);
    addOwnPage(StepDisplayProfileSettings, settingsView);
    addOwnPage(StepMonitorPatchSet, patchSetView);
    DisplayDeviceFactory& devices = m_display->devices;
    m_display->sequencer.setPageSource(FullScreenPage::Instruction, [&devices] { return devices.instructionPageView(); });
    m_display->sequencer.setPageSource(FullScreenPage::DiffuserInstruction, [&devices] { return devices.diffuserPageView(); });
    m_display->sequencer.setPageSource(FullScreenPage::QAPatches, [&devices] { return devices.measureQAPatchesView(); });
    m_display->sequencer.setPageSource(FullScreenPage::Uniformity, [&devices] { return devices.uniformityPageView(); });
    m_display->sequencer.setPageSource(FullScreenPage::HardwareCalibration, [&devices] { return devices.ddcPageView(); });
    // A hardware calibration that fails ends the run: the measurement page tells the user why (and
    // a luminance short of its target may be accepted there), rather than going on as a manual run.
    m_display->sequencer.setStopAfterFailedCalibration(true);
    auto* measurementView = new DisplayMeasurementView(m_display->models.measurementModel(),
                                                       m_display->sequencer.measurementSequence());
    addOwnPage(StepDisplayMeasurement, measurementView);
    // The uniformity-correction grid of the measurement step: chosen there, measured and applied
    // inside the run by the sequencer's pages.
    DisplayUniformityMeasurementModel* uniformity = m_display->models.uniformityMeasurementModel();
    DisplayMeasureTestPatchesModel* testPatchesModel = m_display->models.measureTestPatchesModel();
    measurementView->setUniformityCorrectionTargets(uniformity, testPatchesModel);
    m_display->sequencer.setUniformityQueries([uniformity] { return uniformity->isUniformityCorrectionEnabled(); },
                                              [testPatchesModel] { return testPatchesModel->uniformityPhase(); });
    auto* profileView = new DisplayIccProfileView(&m_display->iccProfileModel);
    addOwnPage(StepIccDisplayProfile, profileView);
    m_display->optionsView = optionsView;
    m_display->settingsView = settingsView;
    m_display->patchSetView = patchSetView;
    m_display->measurementView = measurementView;
    m_display->profileView = profileView;
    // The projector workflows' steps show the same pages (the window lists them, not owns them).
    listPage(StepProjectorProfileOptions, optionsView);
    listPage(StepProjectorProfileSettings, settingsView);
    listPage(StepNone23, patchSetView);
    listPage(StepProjectorMeasurement, measurementView);
    listPage(StepIccProjectorProfile, profileView);

    // The window's Load and Save act on the page of the current step; each page checks the step.
    connect(this, &MainFrame::sgImportButtonPressed, optionsView, &DisplayProfileOptionsView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, optionsView, &DisplayProfileOptionsView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, settingsView, &DisplayProfileSettingsView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, settingsView, &DisplayProfileSettingsView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, patchSetView, &DisplayPatchSetView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, patchSetView, &DisplayPatchSetView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, measurementView, &DisplayMeasurementView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, measurementView, &DisplayMeasurementView::onSaveButtonPressed);
    connect(this, &MainFrame::sgMoveApplication, optionsView, &DisplayProfileOptionsView::sgMoveMainFrame);
    connectDisplayPages();
    // A profile dropped on the display profile step reaches the window first (connectSignals), then
    // the pages that read it; one the asset tree sends reaches those pages first, then the window.
    WorkflowButton* profileButton = m_ui._workflowFrame->iccDisplayProfileButton();
    connect(profileButton, &WorkflowButton::sgIccProfileDropped, optionsView,
            &DisplayProfileOptionsView::onIccProfileDropped);
    connect(profileButton, &WorkflowButton::sgIccProfileDropped, measurementView,
            &DisplayMeasurementView::onIccProfileDropped);
    connect(profileButton, &WorkflowButton::sgIccProfileDropped, settingsView,
            &DisplayProfileSettingsView::onIccProfileDropped);
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInDisplayProfilePage, this, &MainFrame::onIccProfileDropped);
}

// The display side's pages of the workflows other than profiling (display and projector QA,
// uniformity, load calibration, the editor), made after the profiling pages, whose measurement
// sequencer their runs go through.
void MainFrame::createDisplayToolPages()
{
    DisplayDeviceFactory& devices = m_display->devices;
    // Display and projector QA: one reference page and one measurement page serve both workflows
    // (the device factory keeps them, so the window only lists them), then the trends step.
    m_display->qaReferenceView = devices.qaReferenceView();
    m_display->qaMeasurementView = devices.qaMeasurementView(m_display->sequencer.measurementSequence());
    for (eWorkflowStep step : {StepDisplayQAReference, StepProjectorQAReference})
        listPage(step, m_display->qaReferenceView);
    for (eWorkflowStep step : {StepDisplayQAMeasurement, StepProjectorQAMeasurement})
        listPage(step, m_display->qaMeasurementView);
    m_display->trendsModel = m_display->models.makeQATrendsModel();
    if (m_display->trendsModel)
        addOwnPage(StepTrending, new DisplayQATrendsView(m_display->trendsModel.get()));

    // Screen uniformity: grid selection, measurement (its runs go through the window's sequencer)
    // and results. The device factory keeps the first two pages, so the window only lists them.
    DisplayUniformitySelectView* uniformitySelect = devices.uniformitySelectView();
    DisplayUniformityMeasurementView* uniformityMeasurement =
        devices.uniformityMeasurementView(m_display->sequencer.measurementSequence());
    listPage(StepDisplayUniformity, uniformitySelect);
    listPage(StepDisplayUniformityMeasurement, uniformityMeasurement);
    auto* uniformityResults = new DisplayUniformityResultsView(m_display->models.uniformityResultsModel());
    addOwnPage(StepDisplayUniformityResults, uniformityResults);
    WorkflowView* stepBar = m_ui._workflowFrame;
    connect(uniformitySelect, &DisplayUniformitySelectView::sgWorkflowStepSetGreen, stepBar,
            &WorkflowView::onWorkflowStepSetGreen);
    connect(uniformityMeasurement, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen, stepBar,
            &WorkflowView::onWorkflowStepSetGreen);
    connect(uniformityResults, &DisplayUniformityResultsView::sgWorkflowStepSetGreen, stepBar,
            &WorkflowView::onWorkflowStepSetGreen);
    connect(uniformityMeasurement, &DisplayUniformityMeasurementView::sgRebuildAssetView, m_ui._assetView,
            &AssetView::onRebuildAssetView);
    connect(uniformityResults, &DisplayUniformityResultsView::sgRebuildAssetView, m_ui._assetView,
            &AssetView::onRebuildAssetView);

    // Sending a stored calibration back to the monitor and editing its presets: the workflows of
    // a display served by the calibration library (their workflow objects come from the window's
    // workflow factory); their landing entries show only while such a display is attached.
    addOwnPage(StepNone32, new LoadCalibrationView);
    addOwnPage(StepNone33, new AdvancedEditorView);
    connectDisplayQAPages();
}

// The display QA pages with each other, the step bar, the window's Load and Save and the asset
// tree. The QA patch page's end of run reaches the measurement model through the device factory.
void MainFrame::connectDisplayQAPages()
{
    DisplaySide& d = *m_display;
    WorkflowView* view = m_ui._workflowFrame;
    DisplayQAReferenceView* reference = d.qaReferenceView;
    DisplayQAMeasurementView* measurement = d.qaMeasurementView;
    DisplayQAMeasurementModel* measurementModel = d.models.qaMeasurementModel();
    connect(reference, &DisplayQAReferenceView::sgReferenceFileSelected, measurement,
            &DisplayQAMeasurementView::onReferenceFileSelected);
    connect(reference, &DisplayQAReferenceView::sgReferenceFileSelected, measurementModel,
            &DisplayQAMeasurementModel::onReferenceFileSelected);
    connect(reference, &DisplayQAReferenceView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(measurement, &DisplayQAMeasurementView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(reference, &DisplayQAReferenceView::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(reference, &DisplayQAReferenceView::sgUpdateMetaInfo, view->displayQAReferenceButton(),
            &KvGlossyButton::onUpdateMetaInfo);
    connect(reference, &DisplayQAReferenceView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
    connect(view->displayQAReferenceButton(), &WorkflowButton::sgMeasurementDropped, reference,
            &DisplayQAReferenceView::onMeasurementDropped);
    connect(this, &MainFrame::sgImportButtonPressed, reference, &DisplayQAReferenceView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, reference, &DisplayQAReferenceView::onSaveButtonPressed);
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInPatchSetPage, reference, &DisplayQAReferenceView::onMeasurementDropped);
    connectDataAnalysisToDisplayQA(measurementModel);
}

// The display profiling pages and models among themselves and with the step bar: steps marked
// done, step-button animations and meta information, the profile build's progress and lock, files
// dropped on the display step buttons or sent from the asset tree, and the models' updates that
// other pages show.
void MainFrame::connectDisplayPages()
{
    DisplaySide& d = *m_display;
    WorkflowView* view = m_ui._workflowFrame;
    DisplayMeasurementModel* measurementModel = d.models.measurementModel();

    // Steps marked done.
    connect(d.optionsView, &DisplayProfileOptionsView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.settingsView, &DisplayProfileSettingsView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.patchSetView, &DisplayPatchSetView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.measurementView, &DisplayMeasurementView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.profileView, &DisplayIccProfileView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);

    // Step-button animations.
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&d.settingsModel, &DisplayProfileSettingsModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&d.patchSetModel, &DisplayPatchSetModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(measurementModel, &DisplayMeasurementModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&d.iccProfileModel, &IccProfileModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);

    // Meta information, the build's spinner and the lock while a profile is built or a reading taken.
    connect(d.patchSetView, &DisplayPatchSetView::sgUpdateMetaInfo, view->displayPatchSetButton(),
            &KvGlossyButton::onUpdateMetaInfo);
    connect(d.profileView, &IccProfileView::sgRunProgressTimer, view->iccDisplayProfileButton(),
            &KvGlossyButton::onRunProgressTimer);
    connect(d.profileView, &IccProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);
    connect(d.profileView, &IccProfileView::sgUpdateProgressValue, view->iccDisplayProfileButton(),
            &KvGlossyButton::onUpdateProgressValue);
    connect(d.profileView, &IccProfileView::sgEnableIterativeWorkflow, view, &WorkflowView::onEnableDisplayQAButton);
    connect(d.optionsView, &DisplayProfileOptionsView::sgMeasurementInProgress, this, &MainFrame::onLockUI);
    auto workflowButton = [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); };
    connect(d.optionsView, &DisplayProfileOptionsView::sgEnableWorkflowButton, this, workflowButton);
    connect(d.settingsView, &DisplayProfileSettingsView::sgEnableWorkflowButton, this, workflowButton);
    connect(d.optionsView, &DisplayProfileOptionsView::sgEnableSaveButton, m_ui._saveButton, &QWidget::setEnabled);
    connect(d.measurementView, &DisplayMeasurementView::sgEnableSaveButton, m_ui._saveButton, &QWidget::setEnabled);
    connect(d.patchSetView, &DisplayPatchSetView::sgEnableSaveButton, m_ui._saveButton, &QWidget::setEnabled);
    AssetView* assets = m_ui._assetView;
    connect(d.optionsView, &DisplayProfileOptionsView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.settingsView, &DisplayProfileSettingsView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.patchSetView, &DisplayPatchSetView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.measurementView, &DisplayMeasurementView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.profileView, &DisplayIccProfileView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);

    // Files dropped on the display step buttons.
    connect(view->displayPatchSetButton(), &WorkflowButton::sgPatchSetDropped, d.patchSetView,
            &DisplayPatchSetView::onDisplayPatchSetDropped);
    connect(view->displayPatchSetButton(), &WorkflowButton::sgPatchSetDropped, d.measurementView,
            &DisplayMeasurementView::onDisplayPatchSetDropped);
    connect(view->displayPatchSetButton(), &WorkflowButton::sgIccProfileDropped, d.patchSetView,
            &DisplayPatchSetView::onIccProfileDropped);
    connect(view->displayPatchSetButton(), &WorkflowButton::sgIccProfileDropped, d.measurementView,
            &DisplayMeasurementView::onDisplayPatchSetDropped);
    connect(view->displayProfileOptionsButton(), &WorkflowButton::sgDisplayProfileOptionsDropped, d.optionsView,
            &DisplayProfileOptionsView::onDisplayProfileOptionsDropped);
    connect(view->displayProfileOptionsButton(), &WorkflowButton::sgIccProfileDropped, d.optionsView,
            &DisplayProfileOptionsView::onIccProfileDropped);
    connect(view->displayProfileSettingsButton(), &WorkflowButton::sgDisplayProfileSettingsDropped, d.settingsView,
            &DisplayProfileSettingsView::onDisplayProfileSettingsDropped);
    connect(view->displayProfileSettingsButton(), &WorkflowButton::sgIccProfileDropped, d.settingsView,
            &DisplayProfileSettingsView::onIccProfileDropped);
    connect(view->displayMeasurementButton(), &WorkflowButton::sgDisplayMeasurementsDropped, d.measurementView,
            &DisplayMeasurementView::onDisplayMeasurementsDropped);
    connect(view->displayMeasurementButton(), &WorkflowButton::sgIccProfileDropped, d.measurementView,
            &DisplayMeasurementView::onIccProfileDropped);

    // Files the asset tree sends to the display pages.
    if (auto* tree = qobject_cast<AssetTreeView*>(assets->treeView())) {
        connect(tree, &AssetTreeView::sgLoadInPatchSetPage, d.patchSetView, &DisplayPatchSetView::onLoadInDisplayPatchSetPage);
        connect(tree, &AssetTreeView::sgLoadInDisplayProfileOptionsPage, d.optionsView,
                &DisplayProfileOptionsView::onLoadInDisplayProfileOptionsPage);
        connect(tree, &AssetTreeView::sgLoadInDisplayProfileSettingsPage, d.settingsView,
                &DisplayProfileSettingsView::onLoadInDisplayProfileSettingsPage);
        connect(tree, &AssetTreeView::sgLoadInDisplayPatchSetPage, d.patchSetView,
                &DisplayPatchSetView::onLoadInDisplayPatchSetPage);
        connect(tree, &AssetTreeView::sgLoadInDisplayMeasurementPage, d.measurementView,
                &DisplayMeasurementView::onLoadInDisplayMeasurementPage);
        for (auto* page : {static_cast<QObject*>(d.optionsView), static_cast<QObject*>(d.settingsView),
                           static_cast<QObject*>(d.measurementView)})
            connect(tree, SIGNAL(sgLoadInDisplayProfilePage(QString)), page, SLOT(onIccProfileDropped(QString)));
    }

    // The models' updates that other pages show.
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgSetDisplaySettingsTitleString, d.optionsView,
            &DisplayProfileOptionsView::onSetDisplaySettingsTitleString);
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgSetDisplayProfileSettingsTitleString, d.settingsView,
            &DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString);
    for (QObject* model : {static_cast<QObject*>(&d.iccProfileModel), static_cast<QObject*>(measurementModel),
                           static_cast<QObject*>(&d.documents)}) {
        connect(model, SIGNAL(sgUpdateIndependentTitleString(QString)), d.optionsView,
                SLOT(onSetDisplaySettingsTitleString(QString)));
        connect(model, SIGNAL(sgUpdateIndependentTitleString(QString)), d.settingsView,
                SLOT(onSetDisplayProfileSettingsTitleString(QString)));
        connect(model, SIGNAL(sgUpdateIndependentTitleString(QString)), d.patchSetView, SLOT(onSetPageTitle(QString)));
    }
    connect(measurementModel, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated, d.patchSetView,
            &DisplayPatchSetView::onDisplayMeasurementsUpdated);
    connect(measurementModel, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated, &d.iccProfileModel,
            &DisplayIccProfileModel::onDisplayMeasurementsUpdated);
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgDisplayNameChanged, &d.iccProfileModel,
            &DisplayIccProfileModel::onDisplayNameChanged);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgWorkflowDropped, d.measurementView,
            &DisplayMeasurementView::onUpdateView);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgWorkflowDropped, d.optionsView,
            &DisplayProfileOptionsView::onUpdateView);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgWorkflowDropped, d.patchSetView,
            &DisplayPatchSetView::onWorkflowDropped);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgWorkflowDropped, d.settingsView,
            &DisplayProfileSettingsView::onUpdateView);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgWorkflowDropped, d.profileView,
            &DisplayIccProfileView::onUpdateView);
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgUpdateView, d.measurementView, &DisplayMeasurementView::onUpdateView);
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgUpdateView, d.profileView, &DisplayIccProfileView::onUpdateView);
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgResetProfile, d.profileView, &IccProfileView::onResetView);
    connect(&d.settingsModel, &DisplayProfileSettingsModel::sgUpdateView, d.optionsView, &DisplayProfileOptionsView::onUpdateView);
    connect(&d.settingsModel, &DisplayProfileSettingsModel::sgUpdateView, d.measurementView,
            &DisplayMeasurementView::onUpdateView);
    connect(&d.settingsModel, &DisplayProfileSettingsModel::sgUpdateView, d.profileView, &DisplayIccProfileView::onUpdateView);
    connect(measurementModel, &DisplayMeasurementModel::sgUpdateView, d.optionsView, &DisplayProfileOptionsView::onUpdateView);
    connect(measurementModel, &DisplayMeasurementModel::sgUpdateView, d.profileView, &DisplayIccProfileView::onUpdateView);
}


bool MainFrame::openDisplayAsset(const QString& lower, const QString& name, eWorkflowStep step)
{
    // The display and projector settings, profile settings, patch sets and measurements: each
    // opens on the page of its step, as if dropped there; on another step the file is ignored.
    // The options and profile settings pages serve the display and the projector step alike.
    enum Target { Options, Settings, PatchSet, Measurement };
    const struct {
        const char* extension;
        QString folder;
        Target target;
        eWorkflowStep step;
        eWorkflowStep otherStep;
    } rows[] = {
        {".dpxf", WorkspaceUtilities::displayProfileOptionsFolder(), Options, StepDisplayProfileOptions,
         StepProjectorProfileOptions},
        {".dpsf", WorkspaceUtilities::displayProfileSettingsFolder(), Settings, StepDisplayProfileSettings,
         StepProjectorProfileSettings},
        {".dptf", WorkspaceUtilities::displayPatchSetsFolder(), PatchSet, StepMonitorPatchSet, StepMonitorPatchSet},
        {".dmxf", WorkspaceUtilities::displayMeasurementsFolder(), Measurement, StepDisplayMeasurement,
         StepDisplayMeasurement},
        {".ppxf", WorkspaceUtilities::projectorProfileOptionsFolder(), Options, StepDisplayProfileOptions,
         StepProjectorProfileOptions},
        {".ppsf", WorkspaceUtilities::projectorProfileSettingsFolder(), Settings, StepDisplayProfileSettings,
         StepProjectorProfileSettings},
        {".pmxf", WorkspaceUtilities::projectorMeasurementsFolder(), Measurement, StepProjectorMeasurement,
         StepProjectorMeasurement},
    };
    for (const auto& row : rows) {
        if (!lower.endsWith(QLatin1String(row.extension)))
            continue;
        if (step != row.step && step != row.otherStep)
            return true;
        QString path = row.folder;
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += name;
        ensureFeature(FeatureDisplay);
        switch (row.target) {
        case Options:
            m_display->optionsView->onDisplayProfileOptionsDropped(path);
            break;
        case Settings:
            m_display->settingsView->onDisplayProfileSettingsDropped(path);
            break;
        case PatchSet:
            m_display->patchSetView->onDisplayPatchSetDropped(path);
            break;
        case Measurement:
            m_display->measurementView->onDisplayMeasurementsDropped(path);
            break;
        }
        return true;
    }
    return false;
}
