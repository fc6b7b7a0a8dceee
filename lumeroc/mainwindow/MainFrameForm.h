/*
 * Holds the raw pointers through which the main window's code reaches its widgets, and the page
 * numbers of the left stack. The pointers start null and get their objects in setupUi; after that
 * the window's connect functions take the asset view, the step-button bar and the page stack from
 * here and wire the workflow pages to them. The class declares no destructor, so destroying a form
 * deletes no widget, and a copied form points at the same widgets. A const reference to the form
 * still hands out modifiable widgets, which connectMeasurementPage relies on.
 */
#pragma once

#include "KvPageHost.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

// Forward declarations are enough here because these types appear only as pointers. A source file
// that calls their methods, connects their signals or passes them as QWidget* must include the
// full header, as the window's sources do with AssetView.h and WorkflowView.h.
class AssetView;
class DemoWorkflowButton;
class HelpView;
class InfoView;
class KvSplitter;
class QDravikCheckableButton;
class QMainWindow;
class SlidingStackedWidget;
class WorkflowAssetView;
class WorkflowView;

// The main window's form, written in C++ in the shape a Designer form has: one pointer per object,
// named by its object name (the style sheet and the by-name slot binding rely on the names). setupUi
// builds the left pane's page stack (assets, the four workflow selectors, help, patch viewer), the
// right pane (title bar, the scroll area of the current page, the action bar, the step-button bar),
// the menu bar and the status bar; retranslateUi sets the texts (context "MainFrameForm").
//
// The asset panel and the saved-workflow list get the layouts their tree views are put into by the
// window; the workflow buttons of the selector carry their captions in a label of their own.
class MainFrameForm
{
public:
    // Must run before the window's connect functions: they test their own page pointers for null
    // but use _workflowFrame and _assetView unchecked, so calling them first would dereference
    // null.
    void setupUi(QMainWindow* window);
    // Works on objects that already exist, so setupUi has to come first. Qt looks a text up by
    // context and source string together; changing either one drops the existing translation and
    // shows the source text.
    void retranslateUi(QMainWindow* window);

    // Frame.
    QWidget* centerMainWidget = nullptr;
    QHBoxLayout* horizontalLayout_18 = nullptr;
    KvSplitter* splitter = nullptr;
    QWidget* leftMainWidget = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    // Pages are addressed by position, so their order in the stack has to match LeftPanePage. When
    // a chart reading starts, the window compares currentIndex() with PatchViewerPageIndex to
    // decide whether to slide the patch viewer away.
    SlidingStackedWidget* leftAssetStackWidget = nullptr;

    // Page 0: assets.
    QWidget* assetsPage = nullptr;
    QVBoxLayout* verticalLayout_13 = nullptr;
    QWidget* assetTitle = nullptr;
    QHBoxLayout* horizontalLayout_24 = nullptr;
    QLabel* titleWorkflowAdvanced_3 = nullptr;
    // By-name binding uses the object name, not this member: Qt would look for a slot called
    // on_assetsRefresh_clicked. Renaming only one side still compiles, and the slot then simply
    // stops being called.
    QPushButton* assetsRefresh = nullptr;
    QSplitter* splitter_2 = nullptr;
    QWidget* widget_3 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    // Rebuilds when a workflow page emits sgRebuildAssetView. The window also casts its treeView()
    // to AssetTreeView to connect the "load in page" signals; if the cast gives null, those
    // connections are skipped and the rest still work.
    AssetView* _assetView = nullptr;
    QVBoxLayout* _assetViewLayout = nullptr;
    QVBoxLayout* _layoutAssetTree = nullptr;
    QWidget* _infoDockWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* _infoTitle = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* _infoLabel = nullptr;
    InfoView* _infoDetails = nullptr;

    // Page 1: the workflow selector.
    QWidget* workflowPage = nullptr;
    QVBoxLayout* verticalLayout_16 = nullptr;
    QWidget* workflowTitle_2 = nullptr;
    QLabel* titleWorkflowAdvanced = nullptr;
    QWidget* advancedWorkflowWidget = nullptr;
    QScrollArea* advancedWorkflowScroll = nullptr;
    QVBoxLayout* verticalLayout_24 = nullptr;
    QWidget* displaySectionWidget = nullptr;
    QLabel* lblDisplaySectionIcon = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* displayWidgetButton = nullptr;
    QWidget* displayWidget = nullptr;
    QWidget* DisplayProfiling = nullptr;
    DemoWorkflowButton* btnDisplayProfiling = nullptr;
    QWidget* DisplayAdvancedEditor = nullptr;
    DemoWorkflowButton* btnAdvancedEditor = nullptr;
    QWidget* DisplayLoadCalibration = nullptr;
    DemoWorkflowButton* btnLoadCalibration = nullptr;
    QWidget* DisplayQA = nullptr;
    DemoWorkflowButton* btnDisplayQA = nullptr;
    QWidget* DisplayUniformity = nullptr;
    DemoWorkflowButton* btnDisplayUniformity = nullptr;
    QWidget* projectorSectionWidget = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QPushButton* projectorWidgetButton = nullptr;
    QWidget* projectorWidget = nullptr;
    QWidget* ProjectorQA = nullptr;
    // Neighbours in this list are not pairs: this button follows ProjectorQA, and btnProjectorQA
    // follows ProjectorProfiling. Look in setupUi for the real parent before moving or hiding a
    // container.
    DemoWorkflowButton* btnProjectorProfiling = nullptr;
    QWidget* ProjectorProfiling = nullptr;
    DemoWorkflowButton* btnProjectorQA = nullptr;
    QWidget* printerSectionWidget = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* lblColorSpacePixmap = nullptr;
    QPushButton* printerWidgetButton = nullptr;
    QWidget* printerWorkflows = nullptr;
    QLabel* label_10 = nullptr;
    QComboBox* cbColorSpace = nullptr;
    QLabel* label_11 = nullptr;
    QWidget* Linearization = nullptr;
    DemoWorkflowButton* btnPrinterLinearization = nullptr;
    QWidget* PrinterProfiling = nullptr;
    DemoWorkflowButton* btnPrinterProfiling = nullptr;
    QWidget* OBCProfiling = nullptr;
    DemoWorkflowButton* btnPrinterOBCProfiling = nullptr;
    QWidget* PrinterOptimization = nullptr;
    DemoWorkflowButton* btnPrinterProfileOptimization = nullptr;
    QWidget* PrinterQA = nullptr;
    // The similarly named buttons, btnTintgridProof and btnDataAnalysis, are declared with the
    // tools section further down, not beside these containers.
    QWidget* TintgridProof = nullptr;
    QWidget* DataAnalysis = nullptr;
    QWidget* PrinterMeasureChart = nullptr;
    DemoWorkflowButton* btnPrinterMeasureChart = nullptr;
    DemoWorkflowButton* btnPrinterMeasureReference = nullptr;
    DemoWorkflowButton* btnLinkProfiling = nullptr;
    DemoWorkflowButton* btnPrinterQA = nullptr;
    QWidget* PrinterMeasureReference = nullptr;
    QWidget* LinkProfiling = nullptr;
    QWidget* scannerSectionWidget = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_12 = nullptr;
    QPushButton* scannerWidgetButton = nullptr;
    // This section has no body widget pointer like displayWidget, projectorWidget,
    // printerWorkflows or toolsWidget, so code that handles the sections alike needs a separate
    // case here.
    DemoWorkflowButton* btnScannerProfiling = nullptr;
    QWidget* toolsSectionWidget = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* label_14 = nullptr;
    QPushButton* toolsWidgetButton = nullptr;
    QWidget* toolsWidget = nullptr;
    QWidget* ProjectorQA_2 = nullptr;
    DemoWorkflowButton* btnTintgridProof = nullptr;
    DemoWorkflowButton* btnLighting = nullptr;
    DemoWorkflowButton* btnDataAnalysis = nullptr;
    DemoWorkflowButton* btnPatchSetEditor = nullptr;
    QWidget* ProjectorProfiling_2 = nullptr;
    QWidget* widget_4 = nullptr;
    QPushButton* btnSwitchToSavedWorkflow = nullptr;

    // Page 2: the basic-mode selector.
    QWidget* basicPage = nullptr;
    QWidget* workflowTitle = nullptr;
    QLabel* _titleLabel_2 = nullptr;
    QWidget* workflowWidget = nullptr;
    QWidget* widget_2 = nullptr;
    QPushButton* _displayProfilingButton = nullptr;
    QPushButton* _projectorProfilingButton = nullptr;
    QPushButton* _printerProfilingButton = nullptr;
    QPushButton* _scannerProfilingButton = nullptr;

    // Page 3: saved workflows.
    QWidget* myWorkflowPage = nullptr;
    QWidget* workflowTitle_3 = nullptr;
    QLabel* titleWorkflowAdvanced_2 = nullptr;
    WorkflowAssetView* _savedWorkflowView = nullptr;
    QVBoxLayout* verticalLayout_28 = nullptr;
    QVBoxLayout* _layoutSaveWorkflow = nullptr;
    QWidget* widget_8 = nullptr;
    QPushButton* btnSwitchToPresetWorkflow = nullptr;

    // Page 4: the partner-printer selector.
    QWidget* dastrinWorkflowPage = nullptr;
    QWidget* dastrinWorkflowWidget = nullptr;
    QLabel* label_18 = nullptr;
    QPushButton* btnDastrinCalibration = nullptr;
    QLabel* label_4 = nullptr;
    QPushButton* btnPembrelDisplayProfiling = nullptr;
    QPushButton* btnPembrelPrinterProfiling = nullptr;
    QPushButton* btnPembrelPrinterProfileOptimization = nullptr;
    QPushButton* btnLinkProfile = nullptr;
    QLabel* label_20 = nullptr;
    QPushButton* btnManageProfiles = nullptr;

    // Page 5: help; page 6: patch viewer.
    QWidget* helpPage = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    HelpView* _helpDockWidget = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QWidget* patchViewerPage = nullptr;
    QVBoxLayout* verticalLayout_20 = nullptr;
    QVBoxLayout* verticalLayout_17 = nullptr;

    // Right pane.
    QWidget* centerWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* _titleWidget = nullptr;
    QLabel* _titleLabel = nullptr;
    QLabel* _lblWriteProtect = nullptr;
    QDravikCheckableButton* _lockButton = nullptr;
    QScrollArea* _scrollArea = nullptr;
    KvPageHost* scrollAreaWidgetContents = nullptr;
    QFrame* _workflowActionFrame = nullptr;
    QWidget* widget = nullptr;
    QFrame* frame = nullptr;
    QLabel* _settingsLabel = nullptr;
    QFrame* frame_2 = nullptr;
    // The window's sgImportButtonPressed reaches both the Define Chart handler and the measurement
    // page, with the step as argument. The Define Chart handler acts only while the current
    // workflow is a MeasureReferenceChartWorkflow.
    QPushButton* _importButton = nullptr;
    QPushButton* _saveButton = nullptr;
    QWidget* _resultsWidget = nullptr;
    QVBoxLayout* verticalLayout_10 = nullptr;
    QPushButton* _backButton = nullptr;
    QLabel* _backLabel = nullptr;
    QPushButton* _nextButton = nullptr;
    QLabel* _nextLabel = nullptr;
    // Pages report a finished step through its onWorkflowStepSetGreen slot. Its Define Chart and
    // Measurement buttons also accept dropped measurements, which the window routes to the
    // matching page.
    WorkflowView* _workflowFrame = nullptr;

    // QMainWindow has methods named menuBar() and statusBar() too. Reaching the form through a
    // member such as m_ui keeps them apart; a window class inheriting both would make the bare
    // names ambiguous.
    QMenuBar* menuBar = nullptr;
    QStatusBar* statusBar = nullptr;
};

// Stack indices of the left pane's pages.
enum LeftPanePage : int {
    // Written out because the values are positions in the stack: inserting a page means
    // renumbering those after it. The enum is unscoped, so a value compares directly with the int
    // from currentIndex().
    AssetsPageIndex = 0,
    WorkflowPageIndex = 1,
    BasicPageIndex = 2,
    MyWorkflowPageIndex = 3,
    DastrinWorkflowPageIndex = 4,
    HelpPageIndex = 5,
    // With the stack at 6, the start of a reading calls slideToPatchViewer(false); at 5, or when
    // the reading ends, nothing slides.
    PatchViewerPageIndex = 6,
};
