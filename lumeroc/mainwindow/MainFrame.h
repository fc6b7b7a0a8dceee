#pragma once

#include "DisplayInfo.h"
#include "ui_MainFrameForm.h"
#include "WorkflowTypes.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// Stack indices of the left pane's pages (leftAssetStackWidget of the form).
enum LeftPanePage : int {
    AssetsPageIndex = 0,
    WorkflowPageIndex = 1,
    BasicPageIndex = 2,
    MyWorkflowPageIndex = 3,
    DastrinWorkflowPageIndex = 4,
    HelpPageIndex = 5,
    PatchViewerPageIndex = 6,
};

class WorkFlow;
class LinkProfileSettingsView;
class LinkProfileView;
class SelectProfilesView;
class AssetsModel;
class CxfWrapper;
class iPhotoButton;
class LogMessageObserver;
class ModelFactory;
class PatchViewerWidget;
class MeasurementDetailControl;   // patch viewer
class QModelIndex;                // patch viewer
class TestChartInfo;              // patch viewer
class DataAnalysisModel;
class DataAnalysisView;
class DataSetView;
class DisplayQAMeasurementModel;
class QTimer;
class WorkflowModel;
class PatchSetModel;     // the Test Chart step's wiring
class PatchSetView;      // the Test Chart step's wiring
class TestChartWrapper;  // the Test Chart step's wiring
class Management;        // the proof and partner printer pages
class SievegridModel;    // the proof and partner printer pages
class SievegridView;     // the proof and partner printer pages
class ControlWedgeView;            // printer QA
class PatchWedgeView;              // printer QA
class ReferenceQASettingsModel;    // printer QA
class ReferenceQASettingsView;     // printer QA
class TestChartModel;              // printer QA
class EasyModePrinterSelectView; // installed printers
class MeasurementModel;          // consumer spectrophotometer

// The code of a workflow-file button of the bar navigator, as the pages ask for it.
enum eWorkflowButton : int { WorkflowButtonLoad = 1, WorkflowButtonSave = 2 };

// What a main window is built with beside its factories; the program uses the defaults.
struct MainFrameOptions {
    // The attached displays the display precondition asks for; empty: the colour engine's list.
    std::function<QList<DisplayInfo>()> displays;
    // Runs after the window's own page builders (test builds add pages or fail here).
    std::function<void(class MainFrame&)> extraPages;
};

// The program's one top-level window. Its constructor builds the form, the records and models the
// workflows share, the workflow model, the signal wiring of the window, the workflow selector (its
// entries offered as the edition allows), the bar navigator and the log channels. A workflow's
// pages, with their own models and wiring, are made the first time that workflow or one of its
// pages is needed (see ensureFeature). Every change of the page in the centre goes through
// onWorkflowButtonPressed; pages are moved in and out of the scroll area, never rebuilt. The
// window owns its pages; they outlive every switch.
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    MainFrame(ModelFactory* models, CxfWrapper* cxf, const MainFrameOptions& options = MainFrameOptions());
    ~MainFrame() override;

    // The last workflow type set up (also 0), for the pages that ask.
    static eWorkflowType lastSetUpWorkflowType();
    // The window's workflow model (null before a window is built and after it is destroyed).
    static WorkflowModel* workflowModel();
    // Whether the left pane shows, or is to return to, the help page.
    static bool helpPaneShown();

    const Ui::MainFrameForm& form() const { return m_ui; }
    eWorkflowStep currentStep() const { return m_currentStep; }
    // The page shown for a step (made with its workflow's pages when they are not made yet); null
    // for a step without a page in this build.
    QWidget* pageForStep(eWorkflowStep step);
    // Hands a page to the window for a step (the window owns it from now on); the step keeps it
    // when the pages of its workflow are made later.
    void addPage(eWorkflowStep step, QWidget* page);
    // Hands a profile path to the display workflow's ICC profile model.
    void loadDisplayProfile(const QString& profilePath);
    // Whether a workflow of the type can be started in this build.
    bool isWorkflowAvailable(eWorkflowType type) const;
    // The first step a workflow of the type opens on.
    static eWorkflowStep firstStep(eWorkflowType type);

    enum BarButton { BarFullScreen, BarAssets, BarHelp, BarHome, BarLoadWorkflow, BarSaveWorkflow };
    iPhotoButton* barButton(BarButton which) const;

    void startWorkflow(eWorkflowType type, TestChartColorSpace colorSpace);
    void setUpWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace);
    void updateNavigationButtons();
    void updateWorkflowFileButtons(eWorkflowType type);
    void applyEasyModeSetting(bool easy);
    void setEasyModeLayout(bool easy);
    // Slides the left pane to help, or away from it: to the workflow selector that help covered on
    // the landing page, to the asset pane on a workflow step.
    void showHelpPane(bool show);
    void returnToAssetPane(eWorkflowStep step);
    void showWorkflowSelector();
    void fillColorSpaceCombo();
    void restoreColorSpaceSelection();
    void enablePrinterWorkflowButtons(TestChartColorSpace colorSpace);
    void slideToPatchViewer(bool show);

    // Device link (MainFrameDeviceLink.cpp): the pages of the device-link steps (made when asked for),
    // the wiring of a device-link workflow that becomes current, and where a profile or a settings
    // document dropped in this workflow goes.
    SelectProfilesView* deviceLinkSelectionPage(int side);
    LinkProfileSettingsView* deviceLinkSettingsPage();
    LinkProfileView* deviceLinkProfilePage();
    void setUpDeviceLinkWorkflow(eWorkflowType type);
    bool takeDeviceLinkProfile(const QString& path);
    bool takeDeviceLinkSettings(const QString& path);

signals:
    void sgImportButtonPressed(eWorkflowStep step);
    void sgSaveButtonPressed(eWorkflowStep step);
    void sgSaveWorkFlow(const QString& path);
    void sgLoadWorkFlow(const QString& path);
    void sgRebuildAssetView(eWorkflowType type);
    void sgColorSpaceChanged(TestChartColorSpace colorSpace);
    void sgMoveApplication();

public slots:
    void onWorkflowButtonPressed(eWorkflowStep step);
    void onWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace);
    void onHomeButtonClicked();
    void onLandingsButtonClicked();
    void onHelpButtonClicked();
    void onAssetsButtonClicked();
    void onMaxButtonClicked();
    void onInfoButtonClicked();
    void onLockUI(bool lock);
    void updateHelp();
    void updateHelpForStep();
    void onWorkflowLoaded(eWorkflowStep step);
    void onEnableWorkflowButton(eWorkflowButton button, bool enable);
    void onIccProfileDropped(const QString& profileName);
    void onUpdateWriteProtection(bool lockWriteProtection, bool isWriteProtected);
    // Opens a workflow document (dropped, chosen or sent by a step button) once the precondition holds.
    void openWorkflowDocument(const QString& path);
    // Opens a file as if dropped on the window (a workflow document, a profile, or a file the
    // current step takes); any other file gets a message and changes nothing.
    void loadDropped(const QString& path);
    void onSaveWorkFlowButtonClicked();
    void onLoadWorkFlowButtonClicked();
    // A file double-clicked in the asset tree goes to the page of the current step that reads it.
    void onFileSelectedForLoading(const QModelIndex& index);
    void onShowPreferences();
    void onCheckForUpdates();

    // The selector's starters.
    void on_btnDisplayProfiling_clicked();
    void on_btnDisplayQA_clicked();
    void on_btnDisplayUniformity_clicked();
    void on_btnLoadCalibration_clicked();
    void on_btnAdvancedEditor_clicked();
    void on_btnProjectorProfiling_clicked();
    void on_btnProjectorQA_clicked();
    void on_btnPrinterLinearization_clicked();
    void on_btnPrinterProfiling_clicked();
    void on_btnPrinterOBCProfiling_clicked();
    void on_btnPrinterProfileOptimization_clicked();
    void on_btnPrinterQA_clicked();
    void on_btnTintgridProof_clicked();
    void on_btnDataAnalysis_clicked();
    void on_btnPrinterMeasureChart_clicked();
    void on_btnPrinterMeasureReference_clicked();
    void on_btnLinkProfiling_clicked();
    void on_btnScannerProfiling_clicked();
    void on_btnLighting_clicked();
    void on_btnPatchSetEditor_clicked();
    void on_cbColorSpace_activated(int index);
    void on_displayWidgetButton_clicked(bool checked);
    void on_projectorWidgetButton_clicked(bool checked);
    void on_printerWidgetButton_clicked(bool checked);
    void on_scannerWidgetButton_clicked(bool checked);
    void on_toolsWidgetButton_clicked(bool checked);
    void onEasyModeDisplayProfilingButtonClicked();
    void onEasyModeProjectorProfilingButtonClicked();
    void onEasyModePrinterProfilingButtonClicked();
    void onEasyModeScannerProfilingButtonClicked();
    void onIterativeDisplay();
    void onIterativeDisplayQA();
    void onIterativeProjector();
    void onIterativeProjectorQA();
    void onEasyModeButtonToggled(bool checked);
    void onDodModeButtonToggled(bool checked);
    void onShowAdvancedEditor(bool& show);
    void switchBtnImg();
    void onSwitchWorkflowSelectorClicked();

    // The action bar.
    void on__backButton_clicked();
    void on__nextButton_clicked();
    void on__importButton_clicked();
    void on__saveButton_clicked();
    void on_assetsRefresh_clicked();

    // Patch viewer (MainFramePatchViewer.cpp): shows the patch of that index of the printer chart.
    void onShowPatchViewerDialog(int index);

public:
    // The viewer once it has been shown (built then); null before.
    PatchViewerWidget* patchViewer() const { return m_patchViewer; }
    static bool showsPatchViewerFor(eWorkflowType type);

    // The compare pages' detail tables: a double-click shows the row's patch in the viewer, and
    // "Measurement Details..." opens the compared patches in a window of their own.
    void connectMeasurementDetails(DataAnalysisView* page);
    void onShowMeasurementDetails(DataAnalysisView* page);
    void showComparedPatch(MeasurementDetailControl* control, const QModelIndex& index);

private:
    // The viewer, built on its page the first time a patch is shown in it: until then the left
    // pane's hidden page stays empty, and the window starts and restyles without its widgets.
    PatchViewerWidget* builtPatchViewer();
    PatchViewerWidget* m_patchViewer = nullptr;
    // The data set a compared patch came from, for the viewer's paper patch; the printer chart
    // takes its place again for the next chart patch.
    std::shared_ptr<TestChartInfo> m_patchViewerDataSet;
    // End of the patch viewer block.

    // Data compare and QA reports (MainFrameDataAnalysis.cpp): the data-set pages, the compare page and
    // the display/projector QA report page, each page with a compare model of its own.
public:
    void onDataset_A_Dropped(const QString& path);
    void onDataset_B_Dropped(const QString& path);
    // The pages (made when asked for): the data sets and the comparison of data analysis, the
    // report of display and projector QA.
    DataSetView* dataSetView(int set);
    DataAnalysisView* dataCompareView();
    DataAnalysisView* qaReportView();

private:
    void createDataAnalysisPages();
    void connectDataAnalysisToDisplayQA(DisplayQAMeasurementModel* model);
    std::unique_ptr<DataAnalysisModel> m_dataCompareModel;
    std::unique_ptr<DataAnalysisModel> m_qaReportModel;
    DataSetView* m_dataSetAView = nullptr;
    DataSetView* m_dataSetBView = nullptr;
    DataAnalysisView* m_dataCompareView = nullptr;
    DataAnalysisView* m_qaReportView = nullptr;
    // End of the data compare block.

    // Printer QA (MainFramePrinterQA.cpp): the reference QA model and the printer QA pages; the
    // Control Wedge, Wedge Layout and QA report pages show on the steps printer profiling shares.
public:
    // The model and the pages (made when asked for).
    ReferenceQASettingsModel* referenceQASettingsModel();
    PatchWedgeView* patchWedgeView();
    ControlWedgeView* controlWedgeView();
    ReferenceQASettingsView* referenceQAView();
    DataAnalysisView* printerQAReportView();

private:
    void createPrinterQAPages();
    void connectPrinterQAPages();
    void setUpPrinterQAWorkflow(eWorkflowType type);
    QWidget* printerQAPageFor(eWorkflowStep step, eWorkflowType type) const;
    void onPrinterQAMeasured(eWorkflowStep step, bool green);
    TestChartModel* testChartModel() const;
    struct PrinterQASide;
    struct PrinterQASideDeleter {
        void operator()(PrinterQASide* side) const;
    };
    std::unique_ptr<PrinterQASide, PrinterQASideDeleter> m_printerQA;
    // End of the printer QA block.

    // ---- Installed printers (MainFramePrinters.cpp): the colour-space combo's printers after a
    // separator (read again each time the combo is opened), the colour space a printer's charts
    // print in, the basic-mode printer page of step 5 and the consumer-instrument printer entry.
public:
    // The basic-mode printer page (made when asked for).
    EasyModePrinterSelectView* easyModePrinterPage();
    // Lists the installed printers in the colour-space combo again when they changed.
    void refreshInstalledPrinters();

private slots:
    void on_btnPembrelPrinterProfiling_clicked();
    void on_btnDastrinCalibration_clicked();
    void on_btnManageProfiles_clicked();
    void on_btnLinkProfile_clicked();

private:
    // The selector's printer parts, made with the window: the printer list read again each time the
    // colour-space combo opens, and the partner printers' entries.
    void setUpPrinterEntries();
    // Where the partner printers' selector is not the workflow selector itself: an entry in the
    // printer section that opens it, and a way back.
    void addPartnerPrinterEntries();
    void appendInstalledPrinters();
    TestChartColorSpace installedPrinterColorSpace(const QString& name) const;
    // Whether the pages of step 5 this build has (or makes) serve the workflow (the partner-printer
    // workflows need a page of their own).
    bool printerStepServes(eWorkflowType type) const;
    // The page step 5 shows for a workflow: the consumer-instrument page for its workflow, else the
    // step's own.
    QWidget* printerStepPage(eWorkflowStep step, eWorkflowType type, QWidget* page) const;
    EasyModePrinterSelectView* m_easyModePrinterPage = nullptr;   // owned by the page list
    struct ConsumerSide;
    struct ConsumerSideDeleter {
        void operator()(ConsumerSide* side) const;
    };
    std::unique_ptr<ConsumerSide, ConsumerSideDeleter> m_consumer;
    // ---- end of installed printers

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct StepRow;

    // ---- Pages made when first needed (MainFrameFeatures.cpp). A feature is the pages of a group
    // of workflows with their own models and wiring; it is made (its create...Pages, then its
    // connect...Pages) the first time one of its workflows starts, a workflow document of its kind
    // is opened, one of its steps is shown or asked for, or before a feature whose wiring reaches
    // its pages. The records and models the features share are the window's from its construction.
    // The later printer steps' models come with their workflows, their pages when first shown.
    enum Feature {
        FeaturePrinter,          // the printer workflows' test chart model and Measurement page
        FeatureChartPages,       // their Patch Set page (the basic mode has none)
        FeatureTestChartPage,    // their Test Chart page
        FeaturePrinterProfile,   // the models of Profile Settings and ICC Profile, their drops
        FeaturePrinterProfilePages,   // Profile Settings, ICC Profile, Linearization
        FeatureOBC,              // the OBC and lighting models, their drops
        FeatureOBCPages,         // OBC, Lighting
        FeatureDisplay,          // the display and projector profiling workflows' first page, their wiring
        FeatureDisplayPages,     // their other steps' pages
        FeatureDisplayTools,     // display and projector QA (its report among them), uniformity,
                                 // load calibration and the editor
        FeatureDataAnalysis,     // the data sets and the comparison
        FeaturePrinterQA,        // the printer QA pages
        FeaturePrinterSelect,    // step 5: the basic-mode printer page, the consumer-instrument pages
        FeatureDeviceLink,
        FeatureScanner,
        FeatureProof,            // the proof and the partner profile management
        FeaturePatchSetEditor,
        FeatureMeasureChart,
        FeatureCount,
        FeatureNone = FeatureCount
    };
    // Makes the feature unless it is made (or this build cannot have it); true when it is there.
    bool ensureFeature(Feature feature);
    // The features a workflow of the type shows pages of; those a workflow document of the path's
    // kind reaches while it is read.
    void ensureWorkflowFeatures(eWorkflowType type);
    void ensureDocumentFeatures(const QString& path);
    // The feature that makes the page of a step; FeatureNone for a step no feature has.
    static Feature featureOfStep(eWorkflowStep step);
    // Whether this build has the feature (its models and wrappers are there).
    bool canMake(Feature feature) const;
    // Whether the step has a page, made or to be made with its feature.
    bool hasPageFor(eWorkflowStep step) const;
    // A feature's page for a step, owned by the window; listPage lists a page owned elsewhere. A
    // step keeps a page handed to the window through addPage.
    void addOwnPage(eWorkflowStep step, QWidget* page);
    void listPage(eWorkflowStep step, QWidget* page);
    // The parent a page is made with: the centre's page host. A page made without a parent gets
    // one when first shown, and under the application style sheet Qt then sends every widget of
    // the page a style change and polishes again each that has a style sheet of its own (the
    // better part of a first opening); made in the host, it is only polished when shown.
    QWidget* pageParent() const;
    // The window's parts that do not wait for the pages: the landing page and the asset model, the
    // printer and display sides' records and models with the hooks the layers below call, and the
    // workflow objects of the pages' folders in the workflow factory.
    void createSides();
    void createDisplaySide();
    void installWorkflowFactory();
    std::array<bool, FeatureCount> m_made{};
    QSet<int> m_handedSteps;

    void createPrinterPages();
    void connectPrinterPages();
    void createChartPages();
    void connectChartPages();
    // The Patch Set page's word to the Linearization page, once both are made.
    void connectPatchSetToLinearization();

    // ---- Chart measurement (MainFrameMeasurement.cpp): the printer side's measurement model and
    // the Measurement step's page, their signals, and the model's refresh after a workflow opens.
    void createMeasurementPage();
    void connectMeasurementPage();
    void refreshMeasurementAfterWorkflowLoad();

    // ---- Measure chart and measure reference chart (MainFrameMeasureChart.cpp): the Define Chart
    // page, the two workflow objects in the workflow factory, and their signals.
    void createMeasureChartPages();
    void connectMeasureChartPages();
    class DefinePatchChartView* m_defineChartPage = nullptr;   // owned by the window's page list
    // ---- end of the measure chart workflows

    void createDisplayPages();
    void createDisplayProfilePages();
    void createDisplayToolPages();
    void connectDisplayPages();
    void connectDisplayProfilePages();
    void connectDisplayQAPages();
    void createWorkflowViews();
    void createEasyModePrinterPage();
    void createLinkProfilePages();
    // Scanner pages (MainFrameScanner.cpp).
    void createScannerPages();
    // ---- the stand-alone Patch Set Editor (MainFramePatchSetEditor.cpp)
    void createPatchSetEditorPage();
    void connectPatchSetEditorPage();
    void startPatchSetEditor();
    bool openPatchSetEditorAsset(const QString& lower, const QString& name, eWorkflowStep step);
    struct PatchSetEditorSide;
    struct PatchSetEditorSideDeleter {
        void operator()(PatchSetEditorSide* side) const;
    };
    std::unique_ptr<PatchSetEditorSide, PatchSetEditorSideDeleter> m_patchSetEditor;
    // ---- end of the Patch Set Editor
    void createBarNavigator();
    void createMenu();
    void connectSignals();
    void createLoggers();
    void setSelectorLabels();
    void markUnavailableWorkflows();
    bool displayPrecondition();
    void switchWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace);
    void showStepPage(eWorkflowStep step, eWorkflowType type);
    // The centre's page, `page` in place of the one on show.
    void showCentrePage(QWidget* page);
    static bool isQAReferenceStep(eWorkflowStep step);
    void dropProfile(const QString& path);
    // The display side's files of the asset tree (settings, profile settings, patch sets,
    // measurements) on their page; false when the name is none of them.
    bool openDisplayAsset(const QString& lower, const QString& name, eWorkflowStep step);
    // The question asked before an easy-mode display, projector or printer workflow is left (Next
    // after its last step, the bar's Home); true leaves.
    bool confirmLeaveWithoutProfile();
    // The bar's Home: the leave question first, then Home.
    void onBarHomeClicked();
    bool takeProfile(const QString& profileName);
    void saveGeometryAndState();
    // Sizes the window to the screen it is on: at the first start (nothing kept) as large as the
    // screen leaves it, else the kept geometry brought inside the screen.
    void fitToScreen(bool firstStart);
    // The Save and Load dialogs' filter for the current workflow, its start folder and (when asked)
    // the extension of its documents (".dwxf", ".pwxf", ...).
    QString workflowDialogFilter(bool forSave, QString& folder, QString* extension = nullptr) const;
    static bool isSelectorPage(int index);
    // The selector page the edition and the user mode show on the landing page.
    static int selectorPageIndex();
    int paneWithoutHelp() const;

    Ui::MainFrameForm m_ui;
    AssetsModel* m_assetsModel = nullptr;     // a child of the window, shared by the asset lists
    ModelFactory* m_models;
    CxfWrapper* m_cxf;
    MainFrameOptions m_options;
    QTimer* m_helpTimer = nullptr;
    QPointer<QWidget> m_hoveredWidget;

    // The printer workflows' chart generator and patch-set model on the factory's chart record.
    struct PrinterSide;
    std::unique_ptr<PrinterSide> m_printer;
    // ---- Test Chart step (MainFrameTestChart.cpp): its model on the printer side's generator and
    // the factory's chart record, and its page (owned by the page list, which goes first).
    struct TestChartSide;
    struct TestChartSideDeleter {
        void operator()(TestChartSide* side) const;
    };
    std::unique_ptr<TestChartSide, TestChartSideDeleter> m_testChart;
    void createTestChartModel(TestChartWrapper* generator);
    void connectTestChartModel(PatchSetModel* patchSetModel);
    void createTestChartPage();
    void connectTestChartPage();
    void resetTestChartForWorkflow(eWorkflowType type);
    // ---- end of the Test Chart step
    // Printer profile settings and ICC profile pages (MainFramePrinterProfile.cpp): their models on
    // the model factory's shared records, the pages in the window's page list.
    struct PrinterProfileSide;
    std::unique_ptr<PrinterProfileSide> m_printerProfile;
    void createPrinterProfileModels();
    void connectPrinterProfileModels();
    void createPrinterProfilePages();
    void connectPrinterProfilePages();
    // The second iteration: the optimisation workflow on the profile just built.
    void startSecondIteration();
    // The Linearization step's page and its connections; the profiling workflow started on a
    // linearization result (its patch set then uses the result).
    void connectLinearizationPage();
    void startProfilingWithLinearization(const QString& path, eWorkflowType type);
    // A printer profile of this program back into the records: its chart with the measurements, its
    // settings and its viewing light (each only when the whole document reads); false otherwise.
    bool takePrinterProfile(const QString& profilePath);
    // ---- OBC and Lighting steps (MainFrameOBC.cpp): their models on the factory's chart, OBC and
    // lighting records, and their pages (owned by the page list).
    struct OBCSide;
    struct OBCSideDeleter {
        void operator()(OBCSide* side) const;
    };
    std::unique_ptr<OBCSide, OBCSideDeleter> m_obc;
    void createOBCModels();
    void connectOBCModels();
    void createOBCPages();
    void connectOBCPages();
    void refreshOBCAfterWorkflowLoad();
    // An OBC profile dropped in the OBC workflow restores the OBC record's grey standards.
    void refreshOBCFromProfile(const QString& profilePath);
    // ---- end of the OBC and Lighting steps
    // The display workflows' records and models (declared before the pages, so they outlive them).
    struct DisplaySide;
    std::unique_ptr<DisplaySide> m_display;
    // The device-link pages and the link profile page's own model (MainFrameDeviceLink.cpp).
    struct DeviceLinkSide;
    struct DeviceLinkSideDeleter {
        void operator()(DeviceLinkSide* side) const;
    };
    std::unique_ptr<DeviceLinkSide, DeviceLinkSideDeleter> m_deviceLink;
    // ---- Consumer spectrophotometer (MainFrameConsumer.cpp): the printer side's measurement model
    // and the Measurement step's page for the consumer instrument.
    std::unique_ptr<MeasurementModel> makePrinterMeasurementModel(TestChartWrapper* generator, TestChartInfo* chart);
    static QWidget* consumerMeasurementPage(int kind, MeasurementModel* model);
    // ---- end of consumer spectrophotometer
    // ---- Proof and partner printers (MainFrameProof.cpp): the proof model and page, the partner
    // profile management page, their wiring with the step bar and the asset tree.
public:
    // The proof's model and the pages (made when asked for).
    SievegridModel* proofModel();
    SievegridView* proofPage();
    Management* partnerProfilesPage();

private:
    struct ProofSide;
    struct ProofSideDeleter {
        void operator()(ProofSide* side) const;
    };
    std::unique_ptr<ProofSide, ProofSideDeleter> m_proof;
    void createProofPages();
    void connectProofPages();
    // The step bar's "Verify with Tintgrid Proof": the proof of the profile just built.
    void openProofWithBuiltProfile();
    // A profile opened or dropped while the proof is current goes to its page; false otherwise.
    bool openProofProfile(const QString& path);
    // ---- end of the proof block
    // The workflow factory this window replaced (put back when the window goes).
    std::function<WorkFlow*(eWorkflowType)> m_previousWorkflowFactory;
    bool m_loadingWorkflow = false;   // a workflow document is being opened
    // The pages made so far, one per step; owned here, shown one at a time.
    QHash<int, QWidget*> m_pages;
    std::vector<std::unique_ptr<QWidget>> m_ownedPages;
    std::unique_ptr<QWidget> m_missingPage;
    // The workflow model, published process-wide while it exists (also when a later builder throws
    // and the window is never finished).
    struct PublishedWorkflowModel {
        std::unique_ptr<WorkflowModel> model;
        ~PublishedWorkflowModel();
        WorkflowModel* get() const { return model.get(); }
        WorkflowModel* operator->() const { return model.get(); }
    };
    PublishedWorkflowModel m_workflowModel;
    // The log channels' observers, detached and deleted with the window.
    struct Observers;
    std::unique_ptr<Observers> m_observers;

    QLabel* m_statusLabel = nullptr;
    iPhotoButton* m_fullScreenButton = nullptr;
    iPhotoButton* m_assetsButton = nullptr;
    iPhotoButton* m_helpButton = nullptr;
    iPhotoButton* m_homeButton = nullptr;
    iPhotoButton* m_loadWorkflowButton = nullptr;
    iPhotoButton* m_saveWorkflowButton = nullptr;

    eWorkflowStep m_currentStep = StepUnknown;
    bool m_fullScreen = false;
    bool m_initializePatches = true;
    bool m_scannerEasyMode = false;
    int m_selectorBeforeHelp = -1;   // the selector page that help covers, or -1
};
