// The main window's construction: the form, the printer and display sides' records and models, the
// workflow objects of the pages' folders in the workflow factory, the workflow model, the bar
// navigator, the menu, the signal wiring, the log channels and the selector's labels; the printer
// workflows' Patch Set page (each side's pages are made when first needed, their builders in their
// own files); and the window's small questions (the first step of a workflow, whether one is in
// this build, the bar's buttons, the leave question of an easy-mode workflow).
#include "MainFrame.h"

#include "AdvancedEditorWorkflow.h"
#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "CGATSFile.h"
#include "ColorToolsLogger.h"
#include "ControlWedgeTypes.h"
#include "CreateProfileWorkflowModel.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DataAnalysisModel.h"
#include "DemoWorkflowButton.h"
#include "DisplayControllerTable.h"
#include "DisplayIccProfileView.h"
#include "FadeWhenDisabled.h"
#include "IccProfileModel.h"
#include "InfoView.h"
#include "KvSplitter.h"
#include "LandingsView.h"
#include "LinkProfileWorkflow.h"
#include "LoadCalibrationWorkflow.h"
#include "LogMessageObserver.h"
#include "LogStream.h"
#include "Logger.h"
#include "MainFrameDisplaySide.h"
#include "MainFramePrinterProfile.h"
#include "MainFramePrinterSide.h"
#include "MainFrameResources.h"
#include "MainFrameShared.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasureReferenceChartWorkflow.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "TestChartModel.h"
#include "PrinterListUtil.h"
#include "QDravikCheckableButton.h"
#include "ScannerProfileWorkflow.h"
#include "SlidingStackedWidget.h"
#include "WorkFlow.h"
#include "WorkflowAssetTreeView.h"
#include "WorkflowAssetView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"
#include "iPhotoButton.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTimer>

namespace MainFrameShared {

void restyle(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

eWorkflowType s_lastSetUpType = WorkflowUnknown;
bool s_helpPaneShown = false;


} // namespace MainFrameShared

using MainFrameShared::s_helpPaneShown;
using MainFrameShared::s_lastSetUpType;

namespace {

WorkflowModel* s_workflowModel = nullptr;

const char* const kUnavailable = "This workflow is not part of this build yet.";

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
    // The pages that list the printers share one reading of them while they are built.
    const PrinterListUtil::SharedReading printerReading;
    initMainFrameResources();
    Customization* profile = Customization::instance();
    m_ui.setupUi(this);
    // The page host shows the scroll area's colour where no page covers it, as the scroll area did
    // behind a page of its own (the scroll area fills its widget's background when it takes it).
    m_ui.scrollAreaWidgetContents->setAutoFillBackground(false);
    // The sections' folding buttons fade while the selector is locked.
    for (QPushButton* toggle : {m_ui.displayWidgetButton, m_ui.projectorWidgetButton, m_ui.printerWidgetButton,
                                m_ui.scannerWidgetButton, m_ui.toolsWidgetButton})
        FadeWhenDisabled::install(toggle);
    connect(m_ui.btnDisplayProfiling, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnDisplayProfiling_clicked);
    connect(m_ui.btnDisplayQA, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnDisplayQA_clicked);
    connect(m_ui.btnDisplayUniformity, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnDisplayUniformity_clicked);
    connect(m_ui.btnLoadCalibration, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnLoadCalibration_clicked);
    connect(m_ui.btnAdvancedEditor, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnAdvancedEditor_clicked);
    connect(m_ui.btnProjectorProfiling, &DemoWorkflowButton::clicked, this,
            &MainFrame::on_btnProjectorProfiling_clicked);
    connect(m_ui.btnProjectorQA, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnProjectorQA_clicked);
    connect(m_ui.btnPrinterLinearization, &DemoWorkflowButton::clicked, this,
            &MainFrame::on_btnPrinterLinearization_clicked);
    connect(m_ui.btnPrinterProfiling, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnPrinterProfiling_clicked);
    connect(m_ui.btnPrinterOBCProfiling, &DemoWorkflowButton::clicked, this,
            &MainFrame::on_btnPrinterOBCProfiling_clicked);
    connect(m_ui.btnPrinterProfileOptimization, &DemoWorkflowButton::clicked, this,
            &MainFrame::on_btnPrinterProfileOptimization_clicked);
    connect(m_ui.btnPrinterQA, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnPrinterQA_clicked);
    connect(m_ui.btnTintgridProof, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnTintgridProof_clicked);
    connect(m_ui.btnDataAnalysis, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnDataAnalysis_clicked);
    connect(m_ui.btnPrinterMeasureChart, &DemoWorkflowButton::clicked, this,
            &MainFrame::on_btnPrinterMeasureChart_clicked);
    connect(m_ui.btnPrinterMeasureReference, &DemoWorkflowButton::clicked, this,
            &MainFrame::on_btnPrinterMeasureReference_clicked);
    connect(m_ui.btnLinkProfiling, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnLinkProfiling_clicked);
    connect(m_ui.btnScannerProfiling, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnScannerProfiling_clicked);
    connect(m_ui.btnLighting, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnLighting_clicked);
    connect(m_ui.btnPatchSetEditor, &DemoWorkflowButton::clicked, this, &MainFrame::on_btnPatchSetEditor_clicked);
    connect(m_ui.cbColorSpace, qOverload<int>(&QComboBox::activated), this, &MainFrame::on_cbColorSpace_activated);
    connect(m_ui.displayWidgetButton, &QPushButton::clicked, this, &MainFrame::on_displayWidgetButton_clicked);
    connect(m_ui.projectorWidgetButton, &QPushButton::clicked, this, &MainFrame::on_projectorWidgetButton_clicked);
    connect(m_ui.printerWidgetButton, &QPushButton::clicked, this, &MainFrame::on_printerWidgetButton_clicked);
    connect(m_ui.scannerWidgetButton, &QPushButton::clicked, this, &MainFrame::on_scannerWidgetButton_clicked);
    connect(m_ui.toolsWidgetButton, &QPushButton::clicked, this, &MainFrame::on_toolsWidgetButton_clicked);
    connect(m_ui._backButton, &QPushButton::clicked, this, &MainFrame::on__backButton_clicked);
    connect(m_ui._nextButton, &QPushButton::clicked, this, &MainFrame::on__nextButton_clicked);
    connect(m_ui._importButton, &QPushButton::clicked, this, &MainFrame::on__importButton_clicked);
    connect(m_ui._saveButton, &QPushButton::clicked, this, &MainFrame::on__saveButton_clicked);
    connect(m_ui.assetsRefresh, &QPushButton::clicked, this, &MainFrame::on_assetsRefresh_clicked);
    connect(m_ui.btnPembrelPrinterProfiling, &QPushButton::clicked, this,
            &MainFrame::on_btnPembrelPrinterProfiling_clicked);
    connect(m_ui.btnDastrinCalibration, &QPushButton::clicked, this, &MainFrame::on_btnDastrinCalibration_clicked);
    connect(m_ui.btnManageProfiles, &QPushButton::clicked, this, &MainFrame::on_btnManageProfiles_clicked);
    connect(m_ui.btnLinkProfile, &QPushButton::clicked, this, &MainFrame::on_btnLinkProfile_clicked);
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

    createSides();
    createWorkflowViews();
    setUpPrinterEntries();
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
    createLoggers();
    // The selector is complete before it is first drawn: which entries this build offers (from the
    // edition and the window's models, without making their pages), then which of them the stored
    // printer's colour space allows.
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
    // The page on show is hidden while the window is whole, so that its focus leaves it before any
    // page is deleted; the window's pages go before the page host that holds them.
    m_ui.scrollAreaWidgetContents->takePage();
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
    m_handedSteps.insert(step);
    m_ownedPages.emplace_back(page);
    m_pages.insert(step, page);
}

void MainFrame::addOwnPage(eWorkflowStep step, QWidget* page)
{
    m_ownedPages.emplace_back(page);
    listPage(step, page);
}

QWidget* MainFrame::pageParent() const
{
    return m_ui.scrollAreaWidgetContents;
}

void MainFrame::listPage(eWorkflowStep step, QWidget* page)
{
    if (!m_handedSteps.contains(step))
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
        return hasPageFor(StepPrinterQAReference);
    if (!printerStepServes(type))
        return false;
    return hasPageFor(firstStep(type));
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
    QAction* quit = menu->addAction(tr("Quit"), qApp, &QApplication::quit, QKeySequence::Quit);
    quit->setObjectName(QStringLiteral("quitAction"));
    // Also from the full-screen measurement pages and other windows of the program.
    quit->setShortcutContext(Qt::ApplicationShortcut);
}


void MainFrame::createSides()
{
    m_assetsModel = new AssetsModel;
    m_assetsModel->setParent(this);
    m_ui._assetView->setAssetsModel(m_assetsModel);
    m_ui._savedWorkflowView->setAssetsModel(m_assetsModel);
    auto* landing = new LandingsView(pageParent());
    landing->setObjectName(QStringLiteral("landingsView"));
    addOwnPage(StepLandingsPage, landing);

    // The printer side is made with a printer workflow current and the display side with a
    // projector workflow current, which stays current when the window is built; the pages made
    // later are made with the workflow current then.
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    if (m_models) {
        m_printer = std::make_unique<PrinterSide>(m_models, m_cxf);
        // The CGATS reader asks the same calibration question as the CxF layer (the declare dialog).
        CGATSFile::setCalibrationQuestion([cxf = m_cxf](int& to, int& from, bool hasSpectral) {
            CxfWrapper* wrapper = cxf ? cxf : CxfWrapper::instance();
            return wrapper->confirmCalibrationStandard(to, from, hasSpectral, false, CurrentWorkflow::type());
        });
    }
    // The printer QA record names its control wedges in the documents it reads and writes.
    registerControlWedgeNames();
    WorkFlow::setCurrentWorkflow(WorkflowProjectorProfile);
    createDisplaySide();
    installWorkflowFactory();
}

void MainFrame::installWorkflowFactory()
{
    // The workflow objects whose classes live in the pages' folders (sending a stored calibration
    // back to the monitor and editing its presets, the device link, the scanner and the measure-
    // chart workflows) come from the factory the window sets up; the window's destructor puts back
    // the one it found.
    m_previousWorkflowFactory = WorkFlow::setFactory(nullptr);
    WorkFlow::setFactory([previous = m_previousWorkflowFactory](eWorkflowType type) -> WorkFlow* {
        switch (type) {
        case WorkflowLoadCalibration: return new LoadCalibrationWorkflow;
        case WorkflowAdvancedDisplayEditor: return new AdvancedEditorWorkflow;
        case WorkflowDeviceLinkProfile: return new LinkProfileWorkflow;
        case WorkflowEasyScannerProfile:
        case WorkflowScannerProfile: return new ScannerProfileWorkflow(type);
        case WorkflowMeasureChart: return new MeasurePrintChartWorkflow;
        case WorkflowMeasureReferenceChart: return new MeasureReferenceChartWorkflow;
        default: return previous ? previous(type) : new WorkFlow(type);
        }
    });
}

void MainFrame::createPrinterPages()
{
    // The measurement page asks the current workflow for its measurement model while it is built:
    // the printer pages are made before a workflow with a model of its own (a measure-chart
    // workflow) can be current, so it is built on the printer side's model.
    createTestChartModel(&m_printer->generator);
    createMeasurementPage();
}

void MainFrame::createChartPages()
{
    m_printer->patchSetView = new PatchSetView(&m_printer->patchSetModel, pageParent());
    addOwnPage(StepPatchSet, m_printer->patchSetView);
}

// The printer patch set model with the window, the step bar and the workflow model; until the
// Patch Set page is made (the basic mode never shows it) the window does what that page does with
// the model besides showing it: the messages, the steps marked done, Import and Save enabled, and
// a new workflow's patch set without the last one's image and spot colours or write protection.
void MainFrame::connectPrinterPages()
{
    if (!m_printer)
        return;
    PatchSetModel* model = &m_printer->patchSetModel;
    WorkflowView* view = m_ui._workflowFrame;
    connect(model, &PatchSetModel::sgUpdateWriteProtection, this, [this](bool locked, bool writeProtected) {
        Q_UNUSED(locked)
        const bool shown = writeProtected && m_currentStep == StepPatchSet;
        m_ui._lockButton->setVisible(shown);
        m_ui._lblWriteProtect->setVisible(shown);
    });
    connect(m_workflowModel.get(), &WorkflowModel::sgInitializePatches, model, &PatchSetModel::onInitializePatches);
    connect(model, &PatchSetModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);

    const auto withoutPage = [this] { return !m_printer->patchSetView; };
    PatchSetView::connectMessages(model, this, withoutPage);
    const auto markSteps = [this, view, withoutPage] {
        if (!withoutPage())
            return;
        PatchSetView::markWorkflowSteps(m_printer->patchSetModel, [view](eWorkflowStep step, bool done) {
            view->onWorkflowStepSetGreen(step, done);
        });
    };
    const auto updated = [this, markSteps, withoutPage] {
        if (!withoutPage())
            return;
        markSteps();
        onEnableWorkflowButton(WorkflowButtonLoad, true);
        onEnableWorkflowButton(WorkflowButtonSave, true);
    };
    connect(model, &PatchSetModel::sgUpdateView, this, updated);
    connect(model, &PatchSetModel::sgUpdateSpotColorView, this, updated);
    connect(model, &PatchSetModel::sgUpdateColorPatchesView, this, markSteps);
    connect(model, &PatchSetModel::sgWorkFlowTypeChanged, this, [this, markSteps, withoutPage] {
        if (!withoutPage())
            return;
        markSteps();
        PatchSetView::startWorkflowPatches(&m_printer->patchSetModel);
    });
    connectTestChartModel(model);
    connectMeasurementPage();
}

// The Patch Set page with the window, the step bar, the asset tree and the test chart model.
void MainFrame::connectChartPages()
{
    PatchSetView* page = m_printer->patchSetView;
    WorkflowView* view = m_ui._workflowFrame;
    const Ui::MainFrameForm& f = m_ui;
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
    if (TestChartModel* chart = testChartModel())
        connect(chart, &TestChartModel::sgUpdateColorGroupsView, page, &PatchSetView::onUpdateColorGroupsView);
    connectPatchSetToLinearization();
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
    IccProfileModel* model = nullptr;
    Feature pages = FeatureNone;
    eWorkflowStep profileStep = StepUnknown;
    if ((type == WorkflowEasyDisplayProfile || type == WorkflowEasyProjectorProfile) && m_display) {
        model = &m_display->iccProfileModel;
        pages = FeatureDisplayPages;
        profileStep = type == WorkflowEasyDisplayProfile ? StepIccDisplayProfile : StepIccProjectorProfile;
    } else if (type == WorkflowPrinterProfileEasy && m_printerProfile) {
        model = &m_printerProfile->iccModel;
        pages = FeaturePrinterProfilePages;
        profileStep = StepIccProfile;
    }
    // The profile page is made when first shown: here only when there is something to ask about.
    if (!model || !model->isDataComplete() || !ensureFeature(pages))
        return true;
    IccProfileView* page = pages == FeatureDisplayPages ? static_cast<IccProfileView*>(m_display->profileView)
                                                        : m_printerProfile->iccView;
    if (!page || page->isBuildStarted())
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
    m_fullScreenButton = button(QT_TR_NOOP("Full Screen"), "Full-screen-mode-32x20.png", "Full-screen-mode-pushed-32x20.png");
    m_assetsButton = button(QT_TR_NOOP("Assets"), "Assets-32x20.png", "Assets-pushed32x20.png");
    m_helpButton = button(QT_TR_NOOP("Help"), "Help-32x20.png", "Help-pushed32x20.png");
    m_homeButton = button(QT_TR_NOOP("Home"), "Home-32x20.png", "Home-pushed32x20.png");
    m_loadWorkflowButton = button(QT_TR_NOOP("Load Workflow"), "Import-workflow-32x20.png", "Import-workflow-pushed32x20.png");
    m_saveWorkflowButton = button(QT_TR_NOOP("Save Workflow"), "Save-workflow-32x20.png", "Save-workflow-pushed32x20.png");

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
    const Ui::MainFrameForm& f = m_ui;
    connect(f._displayProfilingButton, &QPushButton::clicked, this,
            &MainFrame::onEasyModeDisplayProfilingButtonClicked);
    connect(f._projectorProfilingButton, &QPushButton::clicked, this,
            &MainFrame::onEasyModeProjectorProfilingButtonClicked);
    connect(f._printerProfilingButton, &QPushButton::clicked, this,
            &MainFrame::onEasyModePrinterProfilingButtonClicked);
    connect(f._scannerProfilingButton, &QPushButton::clicked, this,
            &MainFrame::onEasyModeScannerProfilingButtonClicked);
    for (QPushButton* b : {f.btnSwitchToPresetWorkflow, f.btnSwitchToSavedWorkflow}) {
        connect(b, &QPushButton::released, this, &MainFrame::onSwitchWorkflowSelectorClicked);
        connect(b, &QPushButton::pressed, this, &MainFrame::switchBtnImg);
    }
    connect(Customization::instance(), &Customization::sgShowAdvancedEditorWorkflow, this,
            &MainFrame::onShowAdvancedEditor);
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
    // The printer workflows' "Verify with Tintgrid Proof" opens the proof (with its pages).
    connect(view, &WorkflowView::sgSievegridProcessButtonClicked, this, &MainFrame::openProofWithBuiltProfile);
    // The chart record follows the printer chosen in the selector from the start.
    if (m_printer)
        connect(this, &MainFrame::sgColorSpaceChanged, &m_printer->patchSetModel, &PatchSetModel::onColorSpaceChanged);

    // Workflow documents dropped on any step button open through the workflow model; ICC profiles
    // dropped on the profile steps go to the window's profile handling.
    for (WorkflowButton* button : view->findChildren<WorkflowButton*>()) {
        connect(button, &WorkflowButton::sgWorkflowDropped, this, &MainFrame::openWorkflowDocument);
        connect(button, &WorkflowButton::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
        connect(button, &WorkflowButton::sgRebuildAssetView, f._assetView, &AssetView::onRebuildAssetView);
    }
    // A profile dropped on the display profile step reaches the window first, then the display
    // pages that read it (connected with those pages).
    for (WorkflowButton* button : {view->iccProfileButton(), view->iccDisplayProfileButton()})
        connect(button, &WorkflowButton::sgIccProfileDropped, this, &MainFrame::onIccProfileDropped);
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
    const Ui::MainFrameForm& f = m_ui;
    auto label = [this](DemoWorkflowButton* button, const char* text) { button->setCaption(tr(text)); };
    label(f.btnDisplayProfiling, QT_TR_NOOP("Profiling"));
    label(f.btnDisplayQA, QT_TR_NOOP("Quality"));
    label(f.btnDisplayUniformity, QT_TR_NOOP("Uniformity"));
    label(f.btnLoadCalibration, QT_TR_NOOP("Load Calibration"));
    f.DisplayLoadCalibration->setVisible(Customization::instance()->offersLoadCalibration()
                                         && DisplayControllerTable::instance().hasCalibrationLibraryDisplay());
    label(f.btnAdvancedEditor, QT_TR_NOOP("Advanced Calibration Editor"));
    f.DisplayAdvancedEditor->hide();
    // The edition says whether the editor is listed (onShowAdvancedEditor).
    Customization::instance()->announceAdvancedEditor();
    label(f.btnPrinterQA, QT_TR_NOOP("Quality"));
    label(f.btnProjectorProfiling, QT_TR_NOOP("Profiling"));
    label(f.btnProjectorQA, QT_TR_NOOP("Quality"));
    label(f.btnPrinterLinearization, QT_TR_NOOP("Linearization"));
    label(f.btnPrinterProfiling, QT_TR_NOOP("Profiling"));
    label(f.btnPrinterOBCProfiling, QT_TR_NOOP("OBC Profiling"));
    label(f.btnPrinterProfileOptimization, QT_TR_NOOP("Optimization"));
    label(f.btnPrinterMeasureChart, QT_TR_NOOP("Measure Chart"));
    label(f.btnPrinterMeasureReference, QT_TR_NOOP("Measure Reference Chart"));
    label(f.btnLinkProfiling, QT_TR_NOOP("Device Link Profiling"));
    label(f.btnTintgridProof, QT_TR_NOOP("Tintgrid Proof"));
    label(f.btnDataAnalysis, QT_TR_NOOP("Data Analysis"));
    label(f.btnLighting, QT_TR_NOOP("Lighting"));
    f.btnLighting->hide();
    label(f.btnPatchSetEditor, QT_TR_NOOP("Patch Set Editor"));
    label(f.btnScannerProfiling, QT_TR_NOOP("Basic Profiling"));
}

void MainFrame::markUnavailableWorkflows()
{
    // A workflow whose pages this build lacks keeps its entry, disabled and saying why.
    const Ui::MainFrameForm& f = m_ui;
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
    };
    for (const auto& e : entries) {
        const bool available = isWorkflowAvailable(e.type);
        e.button->setProperty("workflowAvailable", available);
        if (!available) {
            e.button->setEnabled(false);
            e.button->setToolTip(tr(kUnavailable));
        }
    }
    // The partner printers' display profiling and profile optimisation start no workflow of their
    // own: the entries stay in the list, greyed, and say where those workflows are.
    f.btnPembrelDisplayProfiling->setEnabled(false);
    f.btnPembrelDisplayProfiling->setToolTip(
        tr("Partner printers have no display profiling of their own: use Display > Profiling in the workflow list."));
    f.btnPembrelPrinterProfileOptimization->setEnabled(false);
    f.btnPembrelPrinterProfileOptimization->setToolTip(
        tr("Partner printers have no profile optimization of their own: use Printer > Optimization in the workflow "
           "list."));
}
