/*
 * Holds the handles through which the step bar reaches every widget it builds. Each pointer is
 * null until setupUi has run, so that call must come before any use of a member. The form has no
 * destructor and deletes nothing: the widgets belong to the root they are built under, and the
 * pointers must not be used once that root is gone. WorkflowView then works on the members
 * directly, showing one container and, inside it, only the buttons, captions and arrows that the
 * current workflow type needs.
 */
#pragma once

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

// Forward declarations are enough here because only pointers are stored. Code that calls a
// WorkflowButton method, or passes one as a QWidget*, needs the full class definition.
class QFrame;
class WorkflowButton;

// The form of the step-button bar, written in C++ in the shape a Designer form would have: one
// pointer per object, named by its object name; setupUi builds every workflow container (exactly
// one is shown at a time by the bar), its step buttons, captions, arrows and link panels under the
// given root, and retranslateUi sets the texts (context "WorkflowViewForm").
class WorkflowViewForm
{
public:
    void setupUi(QFrame* root);
    // Sets texts only and creates nothing, so it needs the widgets from setupUi to exist. Some
    // captions also depend on the workflow type, such as _patchSetLabel, which reads "Patch Set"
    // or "Control Wedge"; WorkflowView sets those itself each time the type changes.
    void retranslateUi(QFrame* root);

    QHBoxLayout* horizontalLayout_7 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    // Gets a printer picture chosen by color space first; workflow types with a picture of their
    // own then replace it.
    QLabel* _iconLabel = nullptr;
    QLabel* _titleLabel = nullptr;

    // Printer workflows.
    QWidget* _printerWorkflowWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    // First step of the easy printer types only. WorkflowView::resetButtons hides it with its
    // caption, and setUpType shows both again for those types.
    WorkflowButton* _easyModePrinterSelectButton = nullptr;
    QLabel* _easyModePrinterSelectLabel = nullptr;
    // Goes with the step before _patchSetButton, so setUpType hides it whenever the patch set is
    // the first step.
    QLabel* _label_19 = nullptr;
    WorkflowButton* _patchSetButton = nullptr;
    QLabel* _patchSetLabel = nullptr;
    QLabel* _label_4 = nullptr;
    WorkflowButton* _testChartButton = nullptr;
    QLabel* _testChartLabel = nullptr;
    QLabel* _label_1 = nullptr;
    WorkflowButton* _measurementButton = nullptr;
    QLabel* _measurementLabel = nullptr;
    QLabel* _label_6 = nullptr;
    WorkflowButton* _printerQAReferenceButton = nullptr;
    QLabel* _printerQAReferenceLabel = nullptr;
    QLabel* _label_13 = nullptr;
    WorkflowButton* _linearizationButton = nullptr;
    QLabel* _linearizationLabel = nullptr;
    QLabel* _label_9 = nullptr;
    WorkflowButton* _obcButton = nullptr;
    QLabel* _obcParametersLabel = nullptr;
    QLabel* _label_3 = nullptr;
    WorkflowButton* _lightingButton = nullptr;
    QLabel* _lightingLabel = nullptr;
    QLabel* _label_2 = nullptr;
    WorkflowButton* _profileSettingsButton = nullptr;
    QLabel* _profileSettingsLabel = nullptr;
    QLabel* _label_5 = nullptr;
    WorkflowButton* _iccProfileButton = nullptr;
    QLabel* _iccProfileLabel = nullptr;
    QLabel* _label_11 = nullptr;
    WorkflowButton* _qaReportButton = nullptr;
    QLabel* _qaReportLabel = nullptr;
    // setUpType hides the labels and buttons in this panel one by one and leaves the panel itself
    // alone, because some types keep the iteration pair but drop the Sievegrid pair.
    QWidget* _iterativeLinkWidget = nullptr;
    QLabel* _iterativeLabel = nullptr;
    QPushButton* _iterativeProcessButton = nullptr;
    QLabel* _linkToSievegridLabel = nullptr;
    QPushButton* _linkToSievegridButton = nullptr;

    // Display and projector workflows.
    QWidget* _displayWorkflowWidget = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    WorkflowButton* _displayQAReferenceButton = nullptr;
    QLabel* _displayQAReferenceLabel = nullptr;
    WorkflowButton* _displayProfileOptionsButton = nullptr;
    QLabel* _displayProfileOptionsLabel = nullptr;
    QLabel* _arrowToProfileSettingsImage = nullptr;
    WorkflowButton* _displayProfileSettingsButton = nullptr;
    QLabel* _displayProfileSettingsLabel = nullptr;
    QLabel* _arrowToPatchSetImage = nullptr;
    WorkflowButton* _displayPatchSetButton = nullptr;
    QLabel* _displayPatchSetLabel = nullptr;
    QLabel* _arrowToMeasurementImage = nullptr;
    WorkflowButton* _displayPatchesMeasurementButton = nullptr;
    QLabel* _displayMeasurementLabel = nullptr;
    // Also stays visible in the QA types, where _iccDisplayProfileButton is hidden. There it
    // stands between the measurement and the report step.
    QLabel* _arrowToIccProfileImage = nullptr;
    WorkflowButton* _iccDisplayProfileButton = nullptr;
    QLabel* _iccDisplayProfileLabel = nullptr;
    WorkflowButton* _displayQAReportButton = nullptr;
    QLabel* _displayQAReportLabel = nullptr;
    QLabel* _arrowToTrendingImage = nullptr;
    WorkflowButton* _displayQATrendsButton = nullptr;
    QLabel* _displayQATrendsLabel = nullptr;
    // Side panel that leads to the related display and projector workflows. resetButtons shows the
    // panel but does not touch the labels and buttons in it, so a workflow type that keeps the
    // panel visible has to set all three pairs itself.
    QWidget* _displayQAWidget = nullptr;
    QLabel* _projectorLabel = nullptr;
    QPushButton* _projectorButton = nullptr;
    QLabel* _displayLabel = nullptr;
    QPushButton* _displayButton = nullptr;
    QLabel* _displayQALabel = nullptr;
    QPushButton* _displayQAButton = nullptr;

    // Single-purpose rows.
    QWidget* _loadCalibrationWorkflowWidget = nullptr;
    WorkflowButton* loadCalibrationButton = nullptr;
    QLabel* lblLoadCalButton = nullptr;
    QWidget* _advancedEditorWorkflowWidget = nullptr;
    WorkflowButton* btnAdvancedEditor2 = nullptr;
    QLabel* lblAdvancedEdit = nullptr;
    QWidget* _sievegridWorkflowWidget = nullptr;
    // Hidden by resetButtons even though it has a container of its own, so showing
    // _sievegridWorkflowWidget is not enough; setUpType must show the button as well.
    WorkflowButton* _sievegridButton = nullptr;
    QLabel* _sievegridLabel = nullptr;
    QWidget* _dataAnalysisWorkflowWidget = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    WorkflowButton* _dataSetAButton = nullptr;
    QLabel* _dataAnalysisLabel_3 = nullptr;
    QLabel* _arrowToDataSetBImage = nullptr;
    WorkflowButton* _dataSetBButton = nullptr;
    QLabel* _dataAnalysisLabel_2 = nullptr;
    QLabel* _arrowToComparisonImage = nullptr;
    WorkflowButton* _comparisonButton = nullptr;
    QLabel* _dataAnalysisLabel = nullptr;
    QWidget* _displayUniformityWorkflowWidget = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    WorkflowButton* _displayUniformitySelectButton = nullptr;
    QLabel* _dataAnalysisLabel_4 = nullptr;
    QLabel* _label_15 = nullptr;
    WorkflowButton* _displayUniformityMeasurementButton = nullptr;
    QLabel* _dataAnalysisLabel_5 = nullptr;
    QLabel* _label_16 = nullptr;
    WorkflowButton* _displayUniformityResultsButton = nullptr;
    QLabel* _dataAnalysisLabel_6 = nullptr;
    QWidget* _dastrinProfilesWidget = nullptr;
    WorkflowButton* _manageProfilesButton = nullptr;
    QLabel* _sievegridLabel_2 = nullptr;
    QWidget* _quorvelWorkflowWidget = nullptr;
    WorkflowButton* _selectProfilesButton = nullptr;
    QLabel* _sievegridLabel_3 = nullptr;
    QLabel* _label_20 = nullptr;
    WorkflowButton* _createLinkProfileButton = nullptr;
    QLabel* _sievegridLabel_5 = nullptr;
    // Shared by the measure chart and the measure reference chart workflows, which differ in the
    // bar only by their title.
    QWidget* _printerMeasureChartWidget = nullptr;
    QGridLayout* printMeasureGridLayout = nullptr;
    WorkflowButton* _btnDefineChart = nullptr;
    QLabel* lblDefineChart = nullptr;
    QLabel* lblchartNext1 = nullptr;
    WorkflowButton* _btnDefineMeasurement = nullptr;
    QLabel* lblMeasurement = nullptr;
    QWidget* _linkProfileWorkflowWidget = nullptr;
    QGridLayout* linkProfilingGridLayout_2 = nullptr;
    // The link profile step that resetButtons leaves checked; the other three start unchecked.
    WorkflowButton* _btnSourceProfile = nullptr;
    QLabel* lblDefineChart_2 = nullptr;
    QLabel* lblchartNext1_2 = nullptr;
    WorkflowButton* _btnDestinationProfile = nullptr;
    QLabel* lblMeasurement_2 = nullptr;
    QLabel* lblchartNext1_3 = nullptr;
    WorkflowButton* _btnLinkProfileSettings = nullptr;
    QLabel* lblMeasurement_3 = nullptr;
    QLabel* lblchartNext1_4 = nullptr;
    WorkflowButton* _btnICCLinkProfile = nullptr;
    QLabel* lblMeasurement_4 = nullptr;
    QWidget* widget = nullptr;
    QWidget* _scannerProfileWorkflowWidget = nullptr;
    WorkflowButton* _scannerLoadTargetButton = nullptr;
    QLabel* _scanTargetLabel_2 = nullptr;
    QLabel* _label_26 = nullptr;
    WorkflowButton* _scannerReferenceButton = nullptr;
    QLabel* _selectReferenceLabel = nullptr;
    QLabel* _label_24 = nullptr;
    WorkflowButton* _iccScannerProfileButton = nullptr;
    QLabel* _createScannerProfileLabel = nullptr;
    QWidget* _lightingWorkflowWidget = nullptr;
    WorkflowButton* _lightingWorkflowButton = nullptr;
    QLabel* _lightingLabel_2 = nullptr;
    QWidget* _patchSetEditorWidget = nullptr;
    WorkflowButton* _btnPatchSetEditor = nullptr;
    QLabel* lblPatchSetEditor = nullptr;

    QButtonGroup* buttonGroup = nullptr;
};
