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
    m_display->devices.setStepPageParent(pageParent());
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
    // The first page of the display and projector profiling workflows; the other steps' pages come
    // when first shown or when a file reaches them (createDisplayProfilePages).
    auto* optionsView = new DisplayProfileOptionsView(&m_display->optionsModel, pageParent());
    addOwnPage(StepDisplayProfileOptions, optionsView);
    // The settings and patch set records as their pages find them, set now as the workflows start
    // (their pages, made later, find them so).
    m_display->settingsModel.prepareForPage();
    m_display->patchSetModel.prepareForPage();
    m_display->optionsView = optionsView;
    // The projector workflows' steps show the same pages (the window lists them, not owns them).
    listPage(StepProjectorProfileOptions, optionsView);
    DisplayDeviceFactory& devices = m_display->devices;
    m_display->sequencer.setPageSource(FullScreenPage::Instruction, [&devices] { return devices.instructionPageView(); });
    m_display->sequencer.setPageSource(FullScreenPage::DiffuserInstruction, [&devices] { return devices.diffuserPageView(); });
    m_display->sequencer.setPageSource(FullScreenPage::QAPatches, [&devices] { return devices.measureQAPatchesView(); });
    m_display->sequencer.setPageSource(FullScreenPage::Uniformity, [&devices] { return devices.uniformityPageView(); });
    m_display->sequencer.setPageSource(FullScreenPage::HardwareCalibration, [&devices] { return devices.ddcPageView(); });
    // A hardware calibration that fails ends the run: the measurement page tells the user why (and
    // a luminance short of its target may be accepted there), rather than going on as a manual run.
    m_display->sequencer.setStopAfterFailedCalibration(true);
    // The uniformity-correction grid of the measurement step: chosen there, measured and applied
    // inside the run by the sequencer's pages.
    DisplayUniformityMeasurementModel* uniformity = m_display->models.uniformityMeasurementModel();
    DisplayMeasureTestPatchesModel* testPatchesModel = m_display->models.measureTestPatchesModel();
    m_display->sequencer.setUniformityQueries([uniformity] { return uniformity->isUniformityCorrectionEnabled(); },
                                              [testPatchesModel] { return testPatchesModel->uniformityPhase(); });

    // The window's Load and Save act on the page of the current step; each page checks the step.
    connect(this, &MainFrame::sgImportButtonPressed, optionsView, &DisplayProfileOptionsView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, optionsView, &DisplayProfileOptionsView::onSaveButtonPressed);
    connect(this, &MainFrame::sgMoveApplication, optionsView, &DisplayProfileOptionsView::sgMoveMainFrame);
    connectDisplayPages();
    // A profile dropped on the display profile step reaches the window first (connectSignals), then
    // the pages that read it; one the asset tree sends reaches those pages first, then the window.
    // The other steps' pages are made first.
    WorkflowButton* profileButton = m_ui._workflowFrame->iccDisplayProfileButton();
    connect(profileButton, &WorkflowButton::sgIccProfileDropped, this, [this](const QString& path) {
        if (!ensureFeature(FeatureDisplayPages))
            return;
        m_display->optionsView->onIccProfileDropped(path);
        m_display->measurementView->onIccProfileDropped(path);
        m_display->settingsView->onIccProfileDropped(path);
    });
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInDisplayProfilePage, this, &MainFrame::onIccProfileDropped);
}

void MainFrame::createDisplayProfilePages()
{
    DisplaySide& d = *m_display;
    auto* settingsView = new DisplayProfileSettingsView(&d.settingsModel, pageParent());
    auto* patchSetView = new DisplayPatchSetView(&d.patchSetModel, m_cxf, pageParent());
    addOwnPage(StepDisplayProfileSettings, settingsView);
    addOwnPage(StepMonitorPatchSet, patchSetView);
    auto* measurementView = new DisplayMeasurementView(d.models.measurementModel(), d.sequencer.measurementSequence(),
                                                      pageParent());
    addOwnPage(StepDisplayMeasurement, measurementView);
    measurementView->setUniformityCorrectionTargets(d.models.uniformityMeasurementModel(),
                                                    d.models.measureTestPatchesModel());
    auto* profileView = new DisplayIccProfileView(&d.iccProfileModel, pageParent());
    addOwnPage(StepIccDisplayProfile, profileView);
    d.settingsView = settingsView;
    d.patchSetView = patchSetView;
    d.measurementView = measurementView;
    d.profileView = profileView;
    listPage(StepProjectorProfileSettings, settingsView);
    listPage(StepNone23, patchSetView);
    listPage(StepProjectorMeasurement, measurementView);
    listPage(StepIccProjectorProfile, profileView);
    // The titles the models gave before these pages were made.
    if (d.settingsTitle)
        settingsView->onSetDisplayProfileSettingsTitleString(*d.settingsTitle);
    if (d.patchSetTitle)
        patchSetView->onSetPageTitle(*d.patchSetTitle);

    connect(this, &MainFrame::sgImportButtonPressed, settingsView, &DisplayProfileSettingsView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, settingsView, &DisplayProfileSettingsView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, patchSetView, &DisplayPatchSetView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, patchSetView, &DisplayPatchSetView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, measurementView, &DisplayMeasurementView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, measurementView, &DisplayMeasurementView::onSaveButtonPressed);
    connectDisplayProfilePages();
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
        addOwnPage(StepTrending, new DisplayQATrendsView(m_display->trendsModel.get(), pageParent()));

    // Screen uniformity: grid selection, measurement (its runs go through the window's sequencer)
    // and results. The device factory keeps the first two pages, so the window only lists them.
    DisplayUniformitySelectView* uniformitySelect = devices.uniformitySelectView();
    DisplayUniformityMeasurementView* uniformityMeasurement =
        devices.uniformityMeasurementView(m_display->sequencer.measurementSequence());
    listPage(StepDisplayUniformity, uniformitySelect);
    listPage(StepDisplayUniformityMeasurement, uniformityMeasurement);
    auto* uniformityResults = new DisplayUniformityResultsView(m_display->models.uniformityResultsModel(), pageParent());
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
    addOwnPage(StepNone32, new LoadCalibrationView(pageParent()));
    addOwnPage(StepNone33, new AdvancedEditorView(pageParent()));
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
// other pages show. Made with the options page: what reaches the other steps' pages makes them
// first (files) or waits for them (updates, which they read when shown).
void MainFrame::connectDisplayPages()
{
    DisplaySide& d = *m_display;
    WorkflowView* view = m_ui._workflowFrame;
    DisplayMeasurementModel* measurementModel = d.models.measurementModel();
    DisplayProfileOptionsView* options = d.optionsView;
    const auto made = [this] { return m_display->profileView != nullptr; };
    // The other pages, made for a file that reaches them.
    const auto pages = [this]() -> DisplaySide* { return ensureFeature(FeatureDisplayPages) ? m_display.get() : nullptr; };

    connect(options, &DisplayProfileOptionsView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);

    // Step-button animations.
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&d.settingsModel, &DisplayProfileSettingsModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&d.patchSetModel, &DisplayPatchSetModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(measurementModel, &DisplayMeasurementModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(&d.iccProfileModel, &IccProfileModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);

    // The lock while a reading is taken, the step buttons and Save the page enables.
    connect(options, &DisplayProfileOptionsView::sgMeasurementInProgress, this, &MainFrame::onLockUI);
    auto workflowButton = [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); };
    connect(options, &DisplayProfileOptionsView::sgEnableWorkflowButton, this, workflowButton);
    connect(options, &DisplayProfileOptionsView::sgEnableSaveButton, m_ui._saveButton, &QWidget::setEnabled);
    AssetView* assets = m_ui._assetView;
    connect(options, &DisplayProfileOptionsView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);

    // Files dropped on the display step buttons.
    connect(view->displayPatchSetButton(), &WorkflowButton::sgPatchSetDropped, this, [pages](const QString& path) {
        if (DisplaySide* p = pages()) {
            p->patchSetView->onDisplayPatchSetDropped(path);
            p->measurementView->onDisplayPatchSetDropped(path);
        }
    });
    connect(view->displayPatchSetButton(), &WorkflowButton::sgIccProfileDropped, this, [pages](const QString& path) {
        if (DisplaySide* p = pages()) {
            p->patchSetView->onIccProfileDropped(path);
            p->measurementView->onDisplayPatchSetDropped(path);
        }
    });
    connect(view->displayProfileOptionsButton(), &WorkflowButton::sgDisplayProfileOptionsDropped, options,
            &DisplayProfileOptionsView::onDisplayProfileOptionsDropped);
    connect(view->displayProfileOptionsButton(), &WorkflowButton::sgIccProfileDropped, options,
            &DisplayProfileOptionsView::onIccProfileDropped);
    connect(view->displayProfileSettingsButton(), &WorkflowButton::sgDisplayProfileSettingsDropped, this,
            [pages](const QString& path) {
                if (DisplaySide* p = pages())
                    p->settingsView->onDisplayProfileSettingsDropped(path);
            });
    connect(view->displayProfileSettingsButton(), &WorkflowButton::sgIccProfileDropped, this,
            [pages](const QString& path) {
                if (DisplaySide* p = pages())
                    p->settingsView->onIccProfileDropped(path);
            });
    connect(view->displayMeasurementButton(), &WorkflowButton::sgDisplayMeasurementsDropped, this,
            [pages](const QString& path) {
                if (DisplaySide* p = pages())
                    p->measurementView->onDisplayMeasurementsDropped(path);
            });
    connect(view->displayMeasurementButton(), &WorkflowButton::sgIccProfileDropped, this, [pages](const QString& path) {
        if (DisplaySide* p = pages())
            p->measurementView->onIccProfileDropped(path);
    });

    // Files the asset tree sends to the display pages.
    if (auto* tree = qobject_cast<AssetTreeView*>(assets->treeView())) {
        const auto toPatchSet = [pages](const QString& path) {
            if (DisplaySide* p = pages())
                p->patchSetView->onLoadInDisplayPatchSetPage(path);
        };
        connect(tree, &AssetTreeView::sgLoadInPatchSetPage, this, toPatchSet);
        connect(tree, &AssetTreeView::sgLoadInDisplayProfileOptionsPage, options,
                &DisplayProfileOptionsView::onLoadInDisplayProfileOptionsPage);
        connect(tree, &AssetTreeView::sgLoadInDisplayProfileSettingsPage, this, [pages](const QString& path) {
            if (DisplaySide* p = pages())
                p->settingsView->onLoadInDisplayProfileSettingsPage(path);
        });
        connect(tree, &AssetTreeView::sgLoadInDisplayPatchSetPage, this, toPatchSet);
        connect(tree, &AssetTreeView::sgLoadInDisplayMeasurementPage, this, [pages](const QString& path) {
            if (DisplaySide* p = pages())
                p->measurementView->onLoadInDisplayMeasurementPage(path);
        });
        connect(tree, &AssetTreeView::sgLoadInDisplayProfilePage, this, [pages](const QString& path) {
            if (DisplaySide* p = pages()) {
                p->optionsView->onIccProfileDropped(path);
                p->settingsView->onIccProfileDropped(path);
                p->measurementView->onIccProfileDropped(path);
            }
        });
    }

    // The models' updates that other pages show; the titles are kept for the pages made later.
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgSetDisplaySettingsTitleString, options,
            &DisplayProfileOptionsView::onSetDisplaySettingsTitleString);
    const auto settingsTitle = [this](const QString& title) {
        m_display->settingsTitle = title;
        if (m_display->settingsView)
            m_display->settingsView->onSetDisplayProfileSettingsTitleString(title);
    };
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgSetDisplayProfileSettingsTitleString, this, settingsTitle);
    const auto independentTitle = [this, settingsTitle](const QString& title) {
        DisplaySide& side = *m_display;
        side.optionsView->onSetDisplaySettingsTitleString(title);
        settingsTitle(title);
        side.patchSetTitle = title;
        if (side.patchSetView)
            side.patchSetView->onSetPageTitle(title);
        else if (title != side.patchSetModel.title())
            side.patchSetModel.setTitle(title);
    };
    connect(&d.iccProfileModel, &IccProfileModel::sgUpdateIndependentTitleString, this, independentTitle);
    connect(measurementModel, &DisplayMeasurementModel::sgUpdateIndependentTitleString, this, independentTitle);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgUpdateIndependentTitleString, this, independentTitle);
    connect(measurementModel, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated, this, [this, made](const QString& path) {
        if (made())
            m_display->patchSetView->onDisplayMeasurementsUpdated(path);
    });
    connect(measurementModel, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated, &d.iccProfileModel,
            &DisplayIccProfileModel::onDisplayMeasurementsUpdated);
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgDisplayNameChanged, &d.iccProfileModel,
            &DisplayIccProfileModel::onDisplayNameChanged);
    connect(&d.documents, &DisplayWorkflowDocumentModel::sgWorkflowDropped, this, [this, made] {
        DisplaySide& side = *m_display;
        if (made())
            side.measurementView->onUpdateView();
        side.optionsView->onUpdateView();
        if (made()) {
            side.patchSetView->onWorkflowDropped();
            side.settingsView->onUpdateView();
            side.profileView->onUpdateView();
        }
    });
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgUpdateView, this, [this, made] {
        if (made()) {
            m_display->measurementView->onUpdateView();
            m_display->profileView->onUpdateView();
        }
    });
    connect(&d.optionsModel, &DisplayProfileOptionsModel::sgResetProfile, this, [this, made] {
        if (made())
            m_display->profileView->onResetView();
    });
    connect(&d.settingsModel, &DisplayProfileSettingsModel::sgUpdateView, this, [this, made] {
        m_display->optionsView->onUpdateView();
        if (made()) {
            m_display->measurementView->onUpdateView();
            m_display->profileView->onUpdateView();
        }
    });
    connect(measurementModel, &DisplayMeasurementModel::sgUpdateView, this, [this, made] {
        m_display->optionsView->onUpdateView();
        if (made())
            m_display->profileView->onUpdateView();
    });
}

// The settings, patch set, measurement and profile pages with the step bar and the window.
void MainFrame::connectDisplayProfilePages()
{
    DisplaySide& d = *m_display;
    WorkflowView* view = m_ui._workflowFrame;

    // Steps marked done.
    connect(d.settingsView, &DisplayProfileSettingsView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.patchSetView, &DisplayPatchSetView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.measurementView, &DisplayMeasurementView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.profileView, &DisplayIccProfileView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);

    // Meta information, the build's spinner and the lock while a profile is built.
    connect(d.patchSetView, &DisplayPatchSetView::sgUpdateMetaInfo, view->displayPatchSetButton(),
            &KvGlossyButton::onUpdateMetaInfo);
    connect(d.profileView, &IccProfileView::sgRunProgressTimer, view->iccDisplayProfileButton(),
            &KvGlossyButton::onRunProgressTimer);
    connect(d.profileView, &IccProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);
    connect(d.profileView, &IccProfileView::sgUpdateProgressValue, view->iccDisplayProfileButton(),
            &KvGlossyButton::onUpdateProgressValue);
    connect(d.profileView, &IccProfileView::sgEnableIterativeWorkflow, view, &WorkflowView::onEnableDisplayQAButton);
    auto workflowButton = [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); };
    connect(d.settingsView, &DisplayProfileSettingsView::sgEnableWorkflowButton, this, workflowButton);
    connect(d.measurementView, &DisplayMeasurementView::sgEnableSaveButton, m_ui._saveButton, &QWidget::setEnabled);
    connect(d.patchSetView, &DisplayPatchSetView::sgEnableSaveButton, m_ui._saveButton, &QWidget::setEnabled);
    AssetView* assets = m_ui._assetView;
    connect(d.settingsView, &DisplayProfileSettingsView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.patchSetView, &DisplayPatchSetView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.measurementView, &DisplayMeasurementView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.profileView, &DisplayIccProfileView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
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
        if (!ensureFeature(row.target == Options ? FeatureDisplay : FeatureDisplayPages))
            return true;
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
