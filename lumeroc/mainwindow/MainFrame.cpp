#include "MainFrame.h"

#include "AppPreferencesDialog.h"
#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "AutoUpdater.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayWorkflowDocumentModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayModelFactory.h"
#include "DisplayPatchSetModel.h"
#include "DisplayPatchSetView.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplayProfileOptionsView.h"
#include "DisplayController.h"
#include "DisplayControllerTable.h"
#include "BaseDisplayController.h"
#include "IccProfileModel.h"
#include "MainLog.h"
#include "MonitorInterfaceController.h"
#include "BaseDisplayMeasurementView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayDDCPageView.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayUniformityPageView.h"
#include "DisplayUniformityMeasurementView.h"
#include "DisplayUniformityResultsView.h"
#include "DisplayUniformitySelectView.h"
#include "FullScreenStackedWidget.h"
#include "Glimra3DisplayMeasurement.h"
#include "SpectrelDisplayMeasurement.h"
#include "DisplayProfileSettingsModel.h"
#include "DisplayProfileSettingsView.h"
#include "DataAnalysisModel.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQAReferenceModel.h"
#include "DisplayQAReferenceView.h"
#include "DisplayQATrendsModel.h"
#include "DisplayQATrendsView.h"
#include "DisplayStoreReadings.h"
#include "DisplaySelector.h"
#include "MultipleDisplaySelectorWidget.h"
#include "AdvancedEditorView.h"
#include "AdvancedEditorWorkflow.h"
#include "LoadCalibrationView.h"
#include "LinkProfileWorkflow.h"
#include "LoadCalibrationWorkflow.h"
#include "ChartColorSpaces.h"
#include "ColorToolsLogger.h"
#include "CreateProfileWorkflowModel.h"
#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DemoWorkflowButton.h"
#include "Exception.h"
#include "HelpView.h"
#include "InfoView.h"
#include "KvSplitter.h"
#include "LandingsView.h"
#include "LogMessageObserver.h"
#include "LogStream.h"
#include "Logger.h"
#include "MainFrameDisplaySide.h"
#include "MainFramePrinterProfile.h"
#include "MainFrameResources.h"
#include "MainFrameShared.h"
#include "MessageBoxes.h"
#include "MainFramePrinterSide.h"
#include "ModelFactory.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "QDravikCheckableButton.h"
#include "QuorlenSettings.h"
#include "SlidingStackedWidget.h"
#include "StringsFactory.h"
#include "WorkFlow.h"
#include "WorkflowAssetTreeView.h"
#include "WorkflowAssetView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "TestChartWrapper.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"
#include "iPhotoButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace MainFrameShared {

void restyle(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

eWorkflowType s_lastSetUpType = WorkflowUnknown;
bool s_helpPaneShown = false;

QString here(int line)
{
    return QStringLiteral("MainFrame.cpp:%1").arg(line);
}

} // namespace MainFrameShared

using namespace MainFrameShared;

namespace {

WorkflowModel* s_workflowModel = nullptr;

const char* const kUnavailable = "This workflow is not part of this build yet.";

// How a step changes the action bar under its page (after the base state of every switch).
enum class ActionBar { Unchanged, PairHidden, PairShown, LoadAlone, ImportReference, DefineChart, Report, DataSet,
                       ImportSaveHidden, ImportSaveShown };

struct StepEntry {
    bool hasRow = false;        // false: a step without a page (the default row)
    const char* title = "";
    ActionBar bar = ActionBar::Unchanged;
};

StepEntry stepEntry(eWorkflowStep step, eWorkflowType type)
{
    const bool projector = type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile
                        || type == WorkflowProjectorQA;
    switch (step) {
    case StepTintgrid: return {true, "Tintgrid Proof", ActionBar::PairHidden};
    case StepEasyModePrinterSelect: return {true, "Printer", ActionBar::PairHidden};
    case StepPatchSet:
        return type == WorkflowPrinterQA ? StepEntry{true, "", ActionBar::PairHidden} : StepEntry{true, "Patch Set"};
    case StepTestChart:
        return type == WorkflowPrinterQA ? StepEntry{true, "", ActionBar::PairHidden} : StepEntry{true, "Test Chart"};
    case StepMeasurement: return {true, "Measurement"};
    case StepPrinterQAReference: return {true, "Reference", ActionBar::ImportReference};
    case StepLinearization: return {true, "Linearization", ActionBar::PairHidden};
    case StepOBC: return {true, "OBC"};
    case StepLightingParameters: return {true, "Lighting"};
    case StepProfileSettings: return {true, "Profile Settings"};
    case StepIccProfile: return {true, "ICC Profile", ActionBar::PairHidden};
    case StepQAReport: return {true, "Report", ActionBar::Report};
    case StepDisplayProfileOptions:
    case StepProjectorProfileOptions:
        return {true, projector ? "Projector Settings" : "Display Settings"};
    case StepDisplayProfileSettings:
    case StepProjectorProfileSettings: return {true, "Profile Settings"};
    case StepMonitorPatchSet:
    case StepNone23: return {true, "Patch Set"};
    case StepDisplayMeasurement:
    case StepProjectorMeasurement: return {true, "Measurement"};
    case StepIccDisplayProfile:
    case StepIccProjectorProfile: return {true, "ICC Profile", ActionBar::PairHidden};
    case StepDisplayQAReference: return {true, "Display QA Reference", ActionBar::PairShown};
    case StepDisplayQAMeasurement:
    case StepProjectorQAMeasurement:
        return {true, type == WorkflowProjectorQA ? "Projector QA Measurement" : "Display QA Measurement",
                ActionBar::PairHidden};
    case StepTrending: return {true, "Display QA Trending", ActionBar::PairHidden};
    case StepDisplayUniformity: return {true, "Select Display", ActionBar::PairHidden};
    case StepDisplayUniformityMeasurement: return {true, "Display Uniformity Measurement", ActionBar::PairHidden};
    case StepDisplayUniformityResults: return {true, "Display Uniformity Results", ActionBar::PairHidden};
    case StepProjectorQAReference: return {true, "Projector QA Reference", ActionBar::PairShown};
    case StepDataSetA:
    case StepDataSetB: return {true, "Measurement Data Analysis", ActionBar::DataSet};
    case StepComparison: return {true, "Measurement Data Analysis", ActionBar::Report};
    case StepDeviceLinkProfile: return {true, "Create and Save Device Link Profile", ActionBar::PairHidden};
    case StepDeviceLinkProfileSettings: return {true, "Select DeviceLink Profile Settings"};
    case StepSelectDestinationProfile: return {true, "Select Destination Profile", ActionBar::LoadAlone};
    case StepSelectSourceProfile: return {true, "Select Source Profile", ActionBar::LoadAlone};
    case StepScannerLoadTarget: return {true, "Load Target"};
    case StepScannerReference: return {true, "Select Reference"};
    case StepScannerTarget: return {true, "Crop Target"};
    case StepIccScannerProfile: return {true, "Scanner Profile", ActionBar::ImportSaveHidden};
    case StepDefineChart: return {true, "Define Chart", ActionBar::DefineChart};
    case StepPatchSetEditor: return {true, "Patch Set Editor", ActionBar::ImportSaveShown};
    default: return {};
    }
}

} // namespace

struct MainFrame::Observers {
    // The n-th observer belongs to channel n.
    std::vector<std::unique_ptr<LogMessageObserver>> list;

    ~Observers()
    {
        for (size_t channel = 0; channel < list.size(); ++channel)
            if (LogStream* stream = KvCT::ColorToolsLogger::stream(static_cast<int>(channel)))
                stream->removeObserver(list[channel].get());
    }
};

MainFrame::MainFrame(ModelFactory* models, CxfWrapper* cxf, const MainFrameOptions& options)
    : QMainWindow(nullptr)
    , m_models(models)
    , m_cxf(cxf)
    , m_options(options)
{
    initMainFrameResources();
    Customization* profile = Customization::instance();
    m_ui.setupUi(this);
    createMenu();
    m_ui._layoutSaveWorkflow->addWidget(m_ui._savedWorkflowView->treeView());
    m_ui._layoutAssetTree->addWidget(m_ui._assetView->treeView());

    bool restoredGeometry = false;
    {
        QSettings settings(profile->organizationName(), profile->applicationName());
        restoredGeometry = restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        restoreState(settings.value(QStringLiteral("state")).toByteArray(), 0);
    }

    m_missingPage = std::make_unique<QLabel>(tr("This page is not part of this build yet."));
    m_missingPage->setObjectName(QStringLiteral("missingPage"));
    static_cast<QLabel*>(m_missingPage.get())->setAlignment(Qt::AlignCenter);
    m_missingPage->setStyleSheet(QStringLiteral("setuppage"));

    createPrinterPages();
    createPrinterProfilePages();
    createOBCPages();
    createDisplayPages();
    createDataAnalysisPages();
    createPrinterQAPages();
    createWorkflowViews();
    createEasyModePrinterPage();
    createLinkProfilePages();
    createScannerPages();
    createProofPages();
    createPatchViewer();
    createPatchSetEditorPage();
    createMeasureChartPages();
    if (m_options.extraPages)
        m_options.extraPages(*this);
    createBarNavigator();

    m_ui._settingsLabel->setToolTip(tr("Load or save page data."));
    m_ui._importButton->setToolTip(tr("Load data for this page."));
    m_ui._saveButton->setToolTip(tr("Save data from this page."));
    m_ui.splitter->setStretchFactor(0, 0);
    m_ui.splitter->setStretchFactor(1, 1);
    m_ui.splitter_2->setStretchFactor(1, 0);
    m_ui.splitter_2->setStretchFactor(0, 1);
    // Once the splitters know which side takes the room a larger window gives.
    fitToScreen(!restoredGeometry);
    m_ui.leftAssetStackWidget->setAnimation(QEasingCurve::InOutCubic);

    m_helpTimer = new QTimer(this);
    connect(m_helpTimer, &QTimer::timeout, this, &MainFrame::updateHelp);
    m_helpTimer->setSingleShot(true);

    connectSignals();
    connectPrinterPages();
    connectPrinterQAPages();
    connectPrinterProfilePages();
    connectOBCPages();
    connectPatchSetEditorPage();
    connectProofPages();
    connectMeasureChartPages();
    createLoggers();
    // The selector is complete before it is first drawn: which entries this build offers, then
    // which of them the stored printer's colour space allows.
    setSelectorLabels();
    markUnavailableWorkflows();
    fillColorSpaceCombo();
    showWorkflowSelector();
    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(true);
}

MainFrame::~MainFrame()
{
    m_helpTimer->stop();
    // The page on show goes back to the window's ownership, so the scroll area deletes none.
    QWidget* shown = m_ui._scrollArea->takeWidget();
    if (shown == m_ui.scrollAreaWidgetContents)
        delete shown;
    m_observers.reset();
    m_ownedPages.clear();
    if (m_previousWorkflowFactory)
        WorkFlow::setFactory(std::move(m_previousWorkflowFactory));
    m_display.reset();
    m_missingPage.reset();
}

MainFrame::PublishedWorkflowModel::~PublishedWorkflowModel()
{
    if (s_workflowModel == model.get())
        s_workflowModel = nullptr;
}

eWorkflowType MainFrame::lastSetUpWorkflowType() { return s_lastSetUpType; }
WorkflowModel* MainFrame::workflowModel() { return s_workflowModel; }
bool MainFrame::helpPaneShown() { return s_helpPaneShown; }

void MainFrame::addPage(eWorkflowStep step, QWidget* page)
{
    m_ownedPages.emplace_back(page);
    m_pages.insert(step, page);
}

eWorkflowStep MainFrame::firstStep(eWorkflowType type)
{
    switch (type) {
    case WorkflowDisplayProfile:
    case WorkflowProjectorProfile:
    case WorkflowEasyDisplayProfile:
    case WorkflowEasyProjectorProfile: return StepDisplayProfileOptions;
    case WorkflowPrinterProfileEasy:
    case WorkflowPartnerPrinterCalibration:
    case WorkflowEasyPrinterMeasurement:
    case WorkflowConsumerPrinterProfile: return StepEasyModePrinterSelect;
    case WorkflowDisplayQA: return StepDisplayQAReference;
    case WorkflowDisplayUniformity: return StepDisplayUniformity;
    case WorkflowProjectorQA: return StepProjectorQAReference;
    case WorkflowTintgridProof: return StepTintgrid;
    case WorkflowDataAnalysis: return StepDataSetA;
    case WorkflowEasyScannerProfile:
    case WorkflowScannerProfile: return StepScannerLoadTarget;
    case WorkflowMeasureChart:
    case WorkflowMeasureReferenceChart: return StepDefineChart;
    case WorkflowDeviceLinkProfile: return StepSelectSourceProfile;
    case WorkflowManagePartnerProfiles: return StepNone41;
    case WorkflowLighting: return StepLightingParameters;
    case WorkflowPatchSetEditor: return StepPatchSetEditor;
    case WorkflowLoadCalibration: return StepNone32;
    case WorkflowAdvancedDisplayEditor: return StepNone33;
    default: return StepPatchSet;
    }
}

bool MainFrame::isQAReferenceStep(eWorkflowStep step)
{
    return step == StepDisplayQAReference || step == StepProjectorQAReference;
}

bool MainFrame::isWorkflowAvailable(eWorkflowType type) const
{
    // Display profiling runs through its steps (the step bar, workflow files, the profile page)
    // while its own pages are still being added; every other workflow needs its first page.
    if (type == WorkflowDisplayProfile || type == WorkflowEasyDisplayProfile)
        return true;
    // Printer QA starts on the Patch Set step too, but shows its control wedge there: it needs its
    // reference page, which comes with the printer QA folder.
    if (type == WorkflowPrinterQA)
        return m_pages.contains(StepPrinterQAReference);
    if (!printerStepServes(type))
        return false;
    return m_pages.contains(firstStep(type));
}

iPhotoButton* MainFrame::barButton(BarButton which) const
{
    switch (which) {
    case BarFullScreen: return m_fullScreenButton;
    case BarAssets: return m_assetsButton;
    case BarHelp: return m_helpButton;
    case BarHome: return m_homeButton;
    case BarLoadWorkflow: return m_loadWorkflowButton;
    case BarSaveWorkflow: return m_saveWorkflowButton;
    }
    return nullptr;
}

// ---- Construction -------------------------------------------------------------------------------

void MainFrame::createMenu()
{
    QMenu* menu = m_ui.menuBar->addMenu(Customization::instance()->applicationName());
    menu->setObjectName(QStringLiteral("programMenu"));
    menu->addAction(tr("Settings..."), this, &MainFrame::onShowPreferences);
    menu->addAction(tr("Check for Updates..."), this, &MainFrame::onCheckForUpdates);
    menu->addSeparator();
    menu->addAction(tr("Quit"), qApp, &QApplication::quit, QKeySequence::Quit);
}


void MainFrame::createPrinterPages()
{
    m_assetsModel = new AssetsModel;
    m_assetsModel->setParent(this);
    m_ui._assetView->setAssetsModel(m_assetsModel);
    m_ui._savedWorkflowView->setAssetsModel(m_assetsModel);
    auto* landing = new LandingsView;
    landing->setObjectName(QStringLiteral("landingsView"));
    addPage(StepLandingsPage, landing);

    // The printer pages after the patch set (test chart, measurement, linearization, OBC, lighting,
    // profile settings, printer ICC profile, printer QA, Sievegrid, patch set editor, data compare
    // and QA report) come with their folders; until then their steps show the page that says so.
    // The measurement page asks for the current workflow while it is built, so a printer workflow is
    // made current here as it will be then.
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    if (!m_models)
        return;
    m_printer = std::make_unique<PrinterSide>(m_models, m_cxf);
    m_printer->patchSetView = new PatchSetView(&m_printer->patchSetModel);
    addPage(StepPatchSet, m_printer->patchSetView);
    createTestChartPage(&m_printer->generator);
    createMeasurementPage();
}


// The Patch Set page and its model with the window, the step bar, the asset tree and the workflow
// model.
void MainFrame::connectPrinterPages()
{
    if (!m_printer)
        return;
    PatchSetModel* model = &m_printer->patchSetModel;
    PatchSetView* page = m_printer->patchSetView;
    WorkflowView* view = m_ui._workflowFrame;
    const MainFrameForm& f = m_ui;
    connect(model, &PatchSetModel::sgUpdateWriteProtection, this, [this](bool locked, bool writeProtected) {
        Q_UNUSED(locked)
        const bool shown = writeProtected && m_currentStep == StepPatchSet;
        m_ui._lockButton->setVisible(shown);
        m_ui._lblWriteProtect->setVisible(shown);
    });
    connect(m_workflowModel.get(), &WorkflowModel::sgInitializePatches, model, &PatchSetModel::onInitializePatches);
    connect(model, &PatchSetModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(this, &MainFrame::sgColorSpaceChanged, model, &PatchSetModel::onColorSpaceChanged);
    connect(page, &PatchSetView::sgRebuildAssetView, f._assetView, &AssetView::onRebuildAssetView);
    connect(page, &PatchSetView::sgEnableWorkflowButton, this,
            [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); });
    connect(page, &PatchSetView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &PatchSetView::sgUpdateMetaInfo, view->formWidgetD(), &KvGlossyButton::onUpdateMetaInfo);
    connect(page, &PatchSetView::sgUpdatePageNumInfo, view->formWidgetE(), &KvGlossyButton::onUpdateMetaInfo);
    connect(view->formWidgetD(), &WorkflowButton::sgPatchSetDropped, page, &PatchSetView::onPatchSetDropped);
    connect(view->formWidgetD(), &WorkflowButton::sgIccProfileDropped, page, &PatchSetView::onProfileDropped);
    connect(this, &MainFrame::sgImportButtonPressed, page, &PatchSetView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &PatchSetView::onSaveButtonPressed);
    if (auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInPatchSetPage, page, &PatchSetView::onLoadInPatchSetPage);
    connect(m_helpButton, SIGNAL(sgClicked()), page, SLOT(onHelpButtonClicked()));
    PatchSetView::setHelpModeQuery([] { return MainFrame::helpPaneShown(); });
    connectTestChartPage(model, page);
    connectMeasurementPage();
}

void MainFrame::createWorkflowViews()
{
    m_workflowModel.model = std::make_unique<WorkflowModel>(m_models ? m_models->printerQAInfo() : nullptr,
                                                      m_display ? &m_display->documents : nullptr,
                                                      m_models ? m_models->createProfileWorkflowModel() : nullptr);
    // The create-profile workflow model is the window's; it lives as long as the workflow model.
    if (m_workflowModel->printerWorkflowModel())
        m_workflowModel->printerWorkflowModel()->setParent(m_workflowModel.get());
    s_workflowModel = m_workflowModel.get();
    m_ui._workflowFrame->setWorkflowModel(m_workflowModel.get());
    m_ui._workflowFrame->setLeaveQuestion([this] { return confirmLeaveWithoutProfile(); });
    m_ui._infoDetails->setAssetsModel(m_assetsModel);
}

bool MainFrame::confirmLeaveWithoutProfile()
{
    // Leaving an easy-mode display, projector or printer workflow whose measurements are complete
    // but whose profile has not been created yet: Yes creates it on the profile step and keeps the
    // user there, No leaves.
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    IccProfileView* page = nullptr;
    IccProfileModel* model = nullptr;
    eWorkflowStep profileStep = StepUnknown;
    if ((type == WorkflowEasyDisplayProfile || type == WorkflowEasyProjectorProfile) && m_display) {
        page = m_display->profileView;
        model = &m_display->iccProfileModel;
        profileStep = type == WorkflowEasyDisplayProfile ? StepIccDisplayProfile : StepIccProjectorProfile;
    } else if (type == WorkflowPrinterProfileEasy && m_printerProfile) {
        page = m_printerProfile->iccView;
        model = &m_printerProfile->iccModel;
        profileStep = StepIccProfile;
    }
    if (!page || !model->isDataComplete() || page->isBuildStarted())
        return true;
    const int answer = showQuestionMessage(
        QApplication::activeWindow(), Customization::instance()->applicationName(),
        tr("A profile file has not yet been created from your measurement data.\n"
           "Do you want to create a profile before leaving this workflow?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return true;
    if (m_workflowModel->currentStep() != profileStep)
        onWorkflowButtonPressed(profileStep);
    page->onCreateAndSaveProfile();
    return false;
}

void MainFrame::createBarNavigator()
{
    QStatusBar* bar = m_ui.statusBar;
    bar->setFixedHeight(48);
    const QString images = QStringLiteral(":/oxelg2style/BarNavigator/");
    auto button = [&](const char* text, const char* normal, const char* pushed) {
        auto* b = new iPhotoButton(nullptr, images + QLatin1String(normal), images + QLatin1String(pushed), tr(text), false);
        b->setObjectName(QStringLiteral("bar") + QString::fromLatin1(text).remove(QLatin1Char(' ')));
        return b;
    };
    m_fullScreenButton = button("Full Screen", "Full-screen-mode-32x20.png", "Full-screen-mode-pushed-32x20.png");
    m_assetsButton = button("Assets", "Assets-32x20.png", "Assets-pushed32x20.png");
    m_helpButton = button("Help", "Help-32x20.png", "Help-pushed32x20.png");
    m_homeButton = button("Home", "Home-32x20.png", "Home-pushed32x20.png");
    m_loadWorkflowButton = button("Load Workflow", "Import-workflow-32x20.png", "Import-workflow-pushed32x20.png");
    m_saveWorkflowButton = button("Save Workflow", "Save-workflow-32x20.png", "Save-workflow-pushed32x20.png");

    auto* left = new QWidget;
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(15);
    leftLayout->addSpacing(30);
    for (iPhotoButton* b : {m_fullScreenButton, m_assetsButton, m_helpButton, m_homeButton})
        leftLayout->addWidget(b);
    leftLayout->addStretch();
    bar->addWidget(left, 1);
    m_statusLabel = new QLabel;
    bar->addWidget(m_statusLabel, 1);
    auto* right = new QWidget;
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(15);
    rightLayout->addStretch();
    rightLayout->addWidget(m_loadWorkflowButton);
    rightLayout->addWidget(m_saveWorkflowButton);
    rightLayout->addSpacing(10);
    bar->addPermanentWidget(right, 1);
    m_helpButton->setFixedWidth(45);

    connect(m_helpButton, &iPhotoButton::sgClicked, this, &MainFrame::onHelpButtonClicked);
    connect(m_homeButton, &iPhotoButton::sgClicked, this, &MainFrame::onBarHomeClicked);
    connect(m_assetsButton, &iPhotoButton::sgClicked, this, &MainFrame::onAssetsButtonClicked);
    connect(m_fullScreenButton, &iPhotoButton::sgClicked, this, &MainFrame::onMaxButtonClicked);
    connect(m_loadWorkflowButton, &iPhotoButton::sgClicked, this, &MainFrame::onLoadWorkFlowButtonClicked);
    connect(m_saveWorkflowButton, &iPhotoButton::sgClicked, this, &MainFrame::onSaveWorkFlowButtonClicked);
}

void MainFrame::connectSignals()
{
    const MainFrameForm& f = m_ui;
    connect(f._displayProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModeDisplayProfilingButtonClicked);
    connect(f._projectorProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModeProjectorProfilingButtonClicked);
    connect(f._printerProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModePrinterProfilingButtonClicked);
    connect(f._scannerProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModeScannerProfilingButtonClicked);
    for (QPushButton* b : {f.btnSwitchToPresetWorkflow, f.btnSwitchToSavedWorkflow}) {
        connect(b, &QPushButton::released, this, &MainFrame::onSwitchWorkflowSelectorClicked);
        connect(b, &QPushButton::pressed, this, &MainFrame::switchBtnImg);
    }
    connect(Customization::instance(), &Customization::sgShowAdvancedEditorWorkflow, this, &MainFrame::onShowAdvancedEditor);
    if (auto* landing = qobject_cast<LandingsView*>(m_pages.value(StepLandingsPage))) {
        connect(landing, &LandingsView::sgEasyModeButtonToggled, this, &MainFrame::onEasyModeButtonToggled);
        connect(landing, &LandingsView::sgDodModeButtonToggled, this, &MainFrame::onDodModeButtonToggled);
    }

    // The asset panel, its tree and the saved-workflow list.
    AssetView* assets = f._assetView;
    connect(assets, &BaseAssetView::sgSetWidth, this, [](int) {});
    if (auto* tree = qobject_cast<AssetTreeView*>(assets->treeView())) {
        connect(tree, &BaseAssetTreeView::sgAssetDragged, f._workflowFrame, &WorkflowView::onAssetDragged);
        connect(tree, &BaseAssetTreeView::sgAssetReleased, f._workflowFrame, &WorkflowView::onAssetReleased);
        connect(tree, &QAbstractItemView::clicked, f._infoDetails, &InfoView::onFileSelected);
        connect(tree, &QAbstractItemView::doubleClicked, this, &MainFrame::onFileSelectedForLoading);
        connect(tree, &AssetTreeView::sgLoadWorkFlow, this, &MainFrame::openWorkflowDocument);
        connect(tree, &AssetTreeView::sgLoadInPrinterProfilePage, this, &MainFrame::onIccProfileDropped);
        connect(tree, &AssetTreeView::sgLoadInDisplayProfilePage, this, &MainFrame::onIccProfileDropped);
        connect(tree, &BaseAssetTreeView::sgAnimateUpdate, f._workflowFrame, &WorkflowView::onAnimateUpdate);
    }
    connect(m_assetsModel, &AssetsModel::sgRebuildWorkflowSelector, f._savedWorkflowView,
            &WorkflowAssetView::onRebuildWorkflowSelector);
    connect(f._workflowFrame, &WorkflowView::sgRefreshAssetView, assets,
            qOverload<eWorkflowType, eWorkflowStep>(&AssetView::onRefreshAssetView));
    connect(f._savedWorkflowView, &WorkflowAssetView::sgLoadWorkFlow, this, &MainFrame::openWorkflowDocument);
    if (auto* savedTree = f._savedWorkflowView->workflowTreeView())
        connect(savedTree, &WorkflowAssetTreeView::sgLoadWorkFlow, this, &MainFrame::openWorkflowDocument);
    connect(this, &MainFrame::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);

    WorkflowView* view = f._workflowFrame;
    WorkflowModel* model = m_workflowModel.get();
    connect(view, &WorkflowView::sgWorkflowButtonPressed, this, &MainFrame::onWorkflowButtonPressed);
    connect(view, &WorkflowView::sgHomeButtonClicked, this, &MainFrame::onHomeButtonClicked);
    connect(view, &WorkflowView::sgNextWorkflowStep, this, &MainFrame::on__nextButton_clicked);
    connect(view, &WorkflowView::sgPeviousWorkflowStep, this, &MainFrame::on__backButton_clicked);
    connect(view, &WorkflowView::sgIterativeDisplayQA, this, &MainFrame::onIterativeDisplayQA);
    connect(view, &WorkflowView::sgIterativeDisplay, this, &MainFrame::onIterativeDisplay);
    connect(view, &WorkflowView::sgIterativeProjector, this, &MainFrame::onIterativeProjector);
    connect(view, &WorkflowView::sgDisplayWorkflowDropped, this, &MainFrame::openWorkflowDocument);
    connect(this, &MainFrame::sgSaveWorkFlow, model, &WorkflowModel::onSaveWorkFlow);
    connect(this, &MainFrame::sgLoadWorkFlow, model, &WorkflowModel::onWorkflowDropped);
    connect(model, &WorkflowModel::sgWorkFlowTypeChanged, this, &MainFrame::onWorkFlowTypeChanged);
    connect(model, &WorkflowModel::sgJumpToWorkflowStep, this, &MainFrame::onWorkflowLoaded);
    connect(model, &WorkflowModel::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(model, &WorkflowModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(model, &WorkflowModel::sgRebuildWorkflowSelector, f._savedWorkflowView,
            &WorkflowAssetView::onRebuildWorkflowSelector);
    connect(model, &WorkflowModel::sgRebuildAssetView, f._assetView, &AssetView::onRebuildAssetView);
    connect(model, &WorkflowModel::sgInitializePatches, this, [this](bool initialize) { m_initializePatches = initialize; });

    // Workflow documents dropped on any step button open through the workflow model; ICC profiles
    // dropped on the profile steps go to the window's profile handling.
    for (WorkflowButton* button : view->findChildren<WorkflowButton*>()) {
        connect(button, &WorkflowButton::sgWorkflowDropped, this, &MainFrame::openWorkflowDocument);
        connect(button, &WorkflowButton::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
        connect(button, &WorkflowButton::sgRebuildAssetView, f._assetView, &AssetView::onRebuildAssetView);
    }
    for (WorkflowButton* button : {view->iccProfileButton(), view->iccDisplayProfileButton()})
        connect(button, &WorkflowButton::sgIccProfileDropped, this, &MainFrame::onIccProfileDropped);
    // A profile dropped on the display profile step reaches the window first, then the pages that
    // read it.
    if (m_display) {
        WorkflowButton* profileButton = view->iccDisplayProfileButton();
        connect(profileButton, &WorkflowButton::sgIccProfileDropped, m_display->optionsView,
                &DisplayProfileOptionsView::onIccProfileDropped);
        connect(profileButton, &WorkflowButton::sgIccProfileDropped, m_display->measurementView,
                &DisplayMeasurementView::onIccProfileDropped);
        connect(profileButton, &WorkflowButton::sgIccProfileDropped, m_display->settingsView,
                &DisplayProfileSettingsView::onIccProfileDropped);
    }
}

void MainFrame::createLoggers()
{
    MultiLogger* logger = KvCT::ColorToolsLogger::setUp();
    if (!logger)
        logger = MultiLogger::instance();
    const struct {
        int id;
        const char* name;
        QString file;
    } channels[] = {
        {0, "MAIN", Customization::instance()->loggerFileName()},
        {1, "DISPLAY", Customization::instance()->displayLoggerFileName()},
        {2, "LINKPROFILE", Customization::instance()->linkLogFileName()},
        {3, "SCANNER", Customization::instance()->scannerLogFileName()},
        {4, "MEASUREMENT", Customization::instance()->measurementLogFileName()},
    };
    m_observers = std::make_unique<Observers>();
    for (const auto& channel : channels) {
        logger->addStream(channel.id, QString::fromLatin1(channel.name));
        auto observer = std::make_unique<LogMessageObserver>(Logger::instance(channel.file));
        if (LogStream* stream = KvCT::ColorToolsLogger::stream(channel.id))
            stream->addObserver(observer.get());
        m_observers->list.push_back(std::move(observer));
    }
}

void MainFrame::setSelectorLabels()
{
    const MainFrameForm& f = m_ui;
    auto label = [this](DemoWorkflowButton* button, const char* text) { button->setCaption(tr(text)); };
    label(f.btnDisplayProfiling, "Profiling");
    label(f.btnDisplayQA, "Quality");
    label(f.btnDisplayUniformity, "Uniformity");
    label(f.btnLoadCalibration, "Load Calibration");
    f.DisplayLoadCalibration->setVisible(Customization::instance()->offersLoadCalibration()
                                         && DisplayControllerTable::instance().hasCalibrationLibraryDisplay());
    label(f.btnAdvancedEditor, "Advanced Calibration Editor");
    f.DisplayAdvancedEditor->hide();
    // The edition says whether the editor is listed (onShowAdvancedEditor).
    Customization::instance()->announceAdvancedEditor();
    label(f.btnPrinterQA, "Quality");
    label(f.btnProjectorProfiling, "Profiling");
    label(f.btnProjectorQA, "Quality");
    label(f.btnPrinterLinearization, "Linearization");
    label(f.btnPrinterProfiling, "Profiling");
    label(f.btnPrinterOBCProfiling, "OBC Profiling");
    label(f.btnPrinterProfileOptimization, "Optimization");
    label(f.btnPrinterMeasureChart, "Measure Chart");
    label(f.btnPrinterMeasureReference, "Measure Reference Chart");
    label(f.btnLinkProfiling, "Device Link Profiling");
    label(f.btnTintgridProof, "Tintgrid Proof");
    label(f.btnDataAnalysis, "Data Analysis");
    label(f.btnLighting, "Lighting");
    f.btnLighting->hide();
    label(f.btnPatchSetEditor, "Patch Set Editor");
    label(f.btnScannerProfiling, "Basic Profiling");
}

void MainFrame::markUnavailableWorkflows()
{
    // A workflow whose pages this build lacks keeps its entry, disabled and saying why.
    const MainFrameForm& f = m_ui;
    const struct {
        QPushButton* button;
        eWorkflowType type;
    } entries[] = {
        {f.btnDisplayProfiling, WorkflowDisplayProfile}, {f.btnDisplayQA, WorkflowDisplayQA},
        {f.btnDisplayUniformity, WorkflowDisplayUniformity}, {f.btnLoadCalibration, WorkflowLoadCalibration},
        {f.btnAdvancedEditor, WorkflowAdvancedDisplayEditor}, {f.btnProjectorProfiling, WorkflowProjectorProfile},
        {f.btnProjectorQA, WorkflowProjectorQA}, {f.btnPrinterLinearization, WorkflowPrinterProfileLinearization},
        {f.btnPrinterProfiling, WorkflowPrinterProfileDod}, {f.btnPrinterOBCProfiling, WorkflowPrinterProfileOBC},
        {f.btnPrinterProfileOptimization, WorkflowPrinterProfileOptimization}, {f.btnPrinterQA, WorkflowPrinterQA},
        {f.btnPrinterMeasureChart, WorkflowMeasureChart}, {f.btnPrinterMeasureReference, WorkflowMeasureReferenceChart},
        {f.btnLinkProfiling, WorkflowDeviceLinkProfile}, {f.btnTintgridProof, WorkflowTintgridProof},
        {f.btnLighting, WorkflowLighting}, {f.btnDataAnalysis, WorkflowDataAnalysis},
        {f.btnPatchSetEditor, WorkflowPatchSetEditor}, {f.btnScannerProfiling, WorkflowEasyScannerProfile},
        {f._displayProfilingButton, WorkflowEasyDisplayProfile},
        {f._projectorProfilingButton, WorkflowEasyProjectorProfile},
        {f._printerProfilingButton, WorkflowPrinterProfileEasy}, {f._scannerProfilingButton, WorkflowEasyScannerProfile},
        {f.btnDastrinCalibration, WorkflowPartnerPrinterCalibration},
        {f.btnPembrelPrinterProfiling, WorkflowConsumerPrinterProfile},
        {f.btnManageProfiles, WorkflowManagePartnerProfiles}, {f.btnLinkProfile, WorkflowDeviceLinkProfile},
        {f.btnPembrelDisplayProfiling, WorkflowDisplayProfile},
        {f.btnPembrelPrinterProfileOptimization, WorkflowPrinterProfileOptimization},
    };
    for (const auto& e : entries) {
        const bool available = isWorkflowAvailable(e.type);
        e.button->setProperty("workflowAvailable", available);
        if (!available) {
            e.button->setEnabled(false);
            e.button->setToolTip(tr(kUnavailable));
        }
    }
}

// ---- Starting workflows and switching pages ------------------------------------------------------

bool MainFrame::displayPrecondition()
{
    const QList<DisplayInfo> displays = m_options.displays ? m_options.displays()
                                                           : CorvexSDKWrapper::instance()->getDisplayList();
    if (!displays.isEmpty()) {
        // The display chooser offers the same displays, their names told apart.
        QList<DisplayInfo> listed = displays;
        MultipleDisplaySelectorWidget::makeDisplayNamesUnique(listed);
        DisplaySelector::instance()->setDisplays(listed);
        return true;
    }
    showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                        Customization::instance()->noDisplayMessage(), QMessageBox::Ok);
    return false;
}

void MainFrame::startWorkflow(eWorkflowType type, TestChartColorSpace colorSpace)
{
    // The precondition comes first: a refused start leaves the workflow object, the page, the step
    // and the step buttons as they were.
    if (!displayPrecondition()) {
        if (m_workflowModel->currentStep() == StepLandingsPage)
            restyle(m_ui.splitter, QStringLiteral("splitterHorWorkflow"));
        return;
    }
    if (!isWorkflowAvailable(type)) {
        mainLog()->error(here(__LINE__), QStringLiteral("Workflow type %1 is not part of this build.").arg(type));
        return;
    }
    WorkFlow::setCurrentWorkflow(type);
    switchWorkflowType(type, colorSpace);
    restyle(m_ui.splitter, m_workflowModel->currentStep() == StepLandingsPage ? QStringLiteral("splitterHorWorkflow")
                                                                              : QStringLiteral("splitterHorAssets"));
}

void MainFrame::onWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace)
{
    if (!displayPrecondition())
        return;
    switchWorkflowType(type, colorSpace);
}

void MainFrame::switchWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpWorkflowType(type, colorSpace);
    const bool easy = WorkflowSettings::instance()->useEasyMode();
    applyEasyModeSetting(easy);
    updateWorkflowFileButtons(type);
    m_ui._workflowFrame->selectFirstStep(false);
    updateNavigationButtons();
    if (easy)
        showHelpPane(true);
    QApplication::restoreOverrideCursor();
}

void MainFrame::setUpWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
{
    s_lastSetUpType = type;
    if (type == WorkflowUnknown)
        return;
    WorkflowModel::setCurrentWorkflowType(type, colorSpace);
    m_workflowModel->emitWorkflowTypeChanged();
    // The asset tree lists what the workspace holds for the new type (whatever the last one left).
    m_assetsModel->requestAssetViewRebuild();
    setUpDeviceLinkWorkflow(type);
    if (type == WorkflowDisplayQA || type == WorkflowProjectorQA) {
        WorkFlow::getInstance()->setConditionCheckEnabled(0, false);
        if (m_display)
            m_display->models.qaReferenceModel()->workflowTypeChanged();
    }
    // The printer patch set starts afresh, except while a workflow document brings its own. Printer
    // QA's control wedge comes with its own pages (its patch set is not generated here until then).
    if (m_printer) {
        if (type == WorkflowPrinterProfileEasy)
            m_printer->patchSetModel.workflowTypeChanged(true);
        else if (type >= WorkflowPrinterProfileDod && type <= WorkflowPrinterProfileLinearization)
            m_printer->patchSetModel.workflowTypeChanged(m_initializePatches && !m_loadingWorkflow);
    }
    resetTestChartForWorkflow(type);
    // The display and projector profiling models start afresh; the resets of the other pages'
    // models come with those pages.
    if (m_display && !m_loadingWorkflow && type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile) {
        m_display->optionsModel.initiateWorkflow(true);
        m_display->iccProfileModel.resetProfileName();
    }
    setUpPrinterQAWorkflow(type);
    m_initializePatches = true;
    onWorkflowButtonPressed(firstStep(type));
    m_homeButton->show();
    m_assetsButton->show();
}

void MainFrame::onWorkflowButtonPressed(eWorkflowStep step)
{
    const MainFrameForm& f = m_ui;
    m_workflowModel->setCurrentStep(step);
    m_currentStep = step;
    if (QWidget* leaving = f._scrollArea->widget()) {
        QEvent leave(static_cast<QEvent::Type>(QEvent::User + 1));
        QCoreApplication::sendEvent(leaving, &leave);
    }
    QWidget* previous = f._scrollArea->takeWidget();
    if (previous)
        previous->hide();
    f._titleWidget->show();
    f._resultsWidget->hide();

    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool basicTypes = type == WorkflowEasyDisplayProfile || type == WorkflowEasyProjectorProfile
                         || type == WorkflowPrinterProfileEasy || type == WorkflowEasyScannerProfile
                         || type == WorkflowLighting || Customization::isPembrelMode();
    bool backHidden = type == WorkflowLighting;
    if (basicTypes) {
        for (QWidget* w : {static_cast<QWidget*>(f.frame), static_cast<QWidget*>(f._settingsLabel),
                           static_cast<QWidget*>(f.frame_2), static_cast<QWidget*>(f._importButton),
                           static_cast<QWidget*>(f._saveButton)})
            w->hide();
        m_loadWorkflowButton->setEnabled(false);
        m_saveWorkflowButton->setEnabled(false);
    } else {
        f.frame->hide();
        f.frame_2->hide();
        f._settingsLabel->show();
        f._importButton->setText(tr("Load"));
        restyle(f._importButton, QStringLiteral("mac_btn_left"));
        f._importButton->show();
        f._saveButton->show();
        m_loadWorkflowButton->setEnabled(true);
        m_saveWorkflowButton->setEnabled(true);
        returnToAssetPane(step);
    }
    f._lockButton->hide();
    f._lblWriteProtect->hide();
    f._workflowFrame->show();
    f._workflowActionFrame->show();
    WorkFlow* workflow = WorkFlow::getInstance();

    if (step == StepLandingsPage) {
        f._titleWidget->hide();
        f._workflowFrame->hide();
        f._workflowActionFrame->hide();
        if (QWidget* landing = m_pages.value(StepLandingsPage)) {
            f._scrollArea->setWidget(landing);
            landing->show();
        }
        f._importButton->hide();
        f._saveButton->hide();
        // The landing page has its help topic like every step (F1 shows it over the selector).
        updateHelpForStep();
        return;
    }

    showStepPage(step, type);
    // The load-calibration and editor workflows are one page each: Home is the only way on, and
    // they have no page data to load or save.
    const bool onePageWorkflow = (step == StepNone32 || step == StepNone33) && m_pages.contains(step);
    f._nextButton->setVisible(!onePageWorkflow);
    f._nextLabel->setVisible(!onePageWorkflow);
    if (onePageWorkflow) {
        f._importButton->hide();
        f._saveButton->hide();
        f._settingsLabel->hide();
    }
    const StepEntry entry = stepEntry(step, type);
    if ((step == StepNone32 || step == StepNone33) && !m_pages.contains(step)) {
        mainLog()->error(here(__LINE__), step == StepNone32
                                             ? QStringLiteral("LoadCalibrationView is not defined for this configuration.")
                                             : QStringLiteral("AdvancedEditorView is not defined for this configuration."));
    } else if (!entry.hasRow) {
        f._titleWidget->hide();
        f._titleLabel->setText(QString());
        m_currentStep = StepUnknown;
    } else {
        QString title = tr(entry.title);
        if (type == WorkflowPrinterQA && step == StepPatchSet)
            title = StringsFactory::instance()->controlWedge;
        else if (type == WorkflowPrinterQA && step == StepTestChart)
            title = StringsFactory::instance()->wedgeLayout;
        f._titleLabel->setText(title);
        auto pair = [&](bool shown) {
            f._settingsLabel->setVisible(shown);
            f._importButton->setVisible(shown);
            f._saveButton->setVisible(shown);
        };
        auto loadAlone = [&] {
            restyle(f._importButton, QStringLiteral("mac_btn_single"));
            f._saveButton->hide();
        };
        switch (entry.bar) {
        case ActionBar::Unchanged: break;
        case ActionBar::PairHidden: pair(false); break;
        case ActionBar::PairShown: pair(true); break;
        case ActionBar::LoadAlone: loadAlone(); break;
        case ActionBar::ImportReference:
            f._settingsLabel->hide();
            f._importButton->setText(tr("Import Reference"));
            restyle(f._importButton, QStringLiteral("mac_btn_single"));
            f._importButton->show();
            f._saveButton->hide();
            break;
        case ActionBar::DefineChart:
            f._settingsLabel->hide();
            restyle(f._importButton, QStringLiteral("mac_btn_single"));
            f._importButton->setVisible(workflow->handlesStep(StepDefineChart));
            f._saveButton->hide();
            break;
        case ActionBar::Report:
            pair(false);
            f._resultsWidget->show();
            break;
        case ActionBar::DataSet:
            f._settingsLabel->show();
            loadAlone();
            break;
        case ActionBar::ImportSaveHidden:
            f._importButton->hide();
            f._saveButton->hide();
            break;
        case ActionBar::ImportSaveShown:
            f._importButton->show();
            f._saveButton->show();
            backHidden = true;
            break;
        }
        if (step == StepTintgrid)
            backHidden = true;
    }

    f._workflowFrame->rebuildButtonChain();
    updateWorkflowFileButtons(WorkflowModel::currentWorkflowType());
    f._workflowFrame->selectStep(step);
    updateNavigationButtons();
    f._backButton->setVisible(!backHidden);
    f._backLabel->setVisible(!backHidden);
    updateHelpForStep();
}

void MainFrame::showStepPage(eWorkflowStep step, eWorkflowType type)
{
    Q_UNUSED(type)
    const StepEntry entry = stepEntry(step, type);
    const bool calibrationPage = (step == StepNone32 || step == StepNone33 || step == StepNone41) && m_pages.contains(step);
    if (!calibrationPage && (!entry.hasRow || step == StepNone32 || step == StepNone33))
        return;
    // A step whose page this build lacks says so in the centre instead of showing nothing.
    QWidget* page = printerStepPage(step, type, m_pages.value(step, m_missingPage.get()));
    if (QWidget* qa = printerQAPageFor(step, type))
        page = qa;
    m_ui._scrollArea->setWidget(page);
    page->show();
}

void MainFrame::updateNavigationButtons()
{
    const MainFrameForm& f = m_ui;
    if (f._workflowFrame->canGoForward()) {
        restyle(f._nextButton, QStringLiteral("wizard_btn_next"));
        f._nextLabel->setText(tr("Next"));
    } else {
        restyle(f._nextButton, QStringLiteral("wizard_btn_home"));
        f._nextLabel->setText(tr("Home"));
    }
    if (f._workflowFrame->canGoBack()) {
        f._backLabel->setText(tr("Previous"));
        restyle(f._backButton, QStringLiteral("wizard_btn_back"));
    } else {
        restyle(f._backButton, QStringLiteral("wizard_btn_home"));
        f._backLabel->setText(tr("Home"));
    }
}

void MainFrame::on__backButton_clicked()
{
    m_ui._workflowFrame->previousStep();
    updateNavigationButtons();
}

void MainFrame::on__nextButton_clicked()
{
    m_ui._workflowFrame->nextStep();
    updateNavigationButtons();
}

void MainFrame::on__importButton_clicked() { emit sgImportButtonPressed(m_currentStep); }
void MainFrame::on__saveButton_clicked() { emit sgSaveButtonPressed(m_currentStep); }

void MainFrame::updateWorkflowFileButtons(eWorkflowType type)
{
    bool hidden = WorkflowSettings::instance()->useEasyMode();
    switch (type) {
    case WorkflowDisplayQA: case WorkflowDisplayUniformity: case WorkflowProjectorQA: case WorkflowTintgridProof:
    case WorkflowLighting: case WorkflowPatchSetEditor: case WorkflowLoadCalibration: case WorkflowAdvancedDisplayEditor:
        hidden = true;
        break;
    default: break;
    }
    m_loadWorkflowButton->setVisible(!hidden);
    m_saveWorkflowButton->setVisible(!hidden);
}

void MainFrame::applyEasyModeSetting(bool easy)
{
    setEasyModeLayout(easy);
    if (!easy) {
        m_ui.leftAssetStackWidget->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
        m_helpButton->show();
    }
}

void MainFrame::setEasyModeLayout(bool easy)
{
    m_ui._workflowFrame->setWorkflowActive(easy);
    s_helpPaneShown = easy;
    m_helpButton->setVisible(!easy);
    m_assetsButton->setVisible(!easy);
}

void MainFrame::showHelpPane(bool show)
{
    SlidingStackedWidget* stack = m_ui.leftAssetStackWidget;
    if (show) {
        // Help covers the selector on the landing page; closing it brings that selector back.
        const int shown = stack->currentIndex();
        if (shown != HelpPageIndex)
            m_selectorBeforeHelp = isSelectorPage(shown) ? shown : -1;
    }
    s_helpPaneShown = show;
    stack->slideInIdx(show ? HelpPageIndex : paneWithoutHelp(), SlidingStackedWidget::Automatic);
}

bool MainFrame::isSelectorPage(int index)
{
    return index == WorkflowPageIndex || index == BasicPageIndex || index == MyWorkflowPageIndex
        || index == DastrinWorkflowPageIndex;
}

int MainFrame::selectorPageIndex()
{
    if (Customization::isPembrelMode())
        return DastrinWorkflowPageIndex;
    return WorkflowSettings::instance()->useEasyMode() ? BasicPageIndex : WorkflowPageIndex;
}

int MainFrame::paneWithoutHelp() const
{
    if (m_currentStep != StepLandingsPage)
        return AssetsPageIndex;
    return m_selectorBeforeHelp >= 0 ? m_selectorBeforeHelp : selectorPageIndex();
}

void MainFrame::returnToAssetPane(eWorkflowStep step)
{
    SlidingStackedWidget* stack = m_ui.leftAssetStackWidget;
    if (stack->currentIndex() == MyWorkflowPageIndex && step > StepLandingsPage) {
        stack->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
        m_assetsButton->show();
        m_homeButton->show();
        m_helpButton->show();
    } else if (step > StepLandingsPage && step != StepPatchSet && step != StepTestChart && step != StepMeasurement
               && stack->currentIndex() == PatchViewerPageIndex) {
        stack->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
    }
}
