#pragma once

#include <QVector>

class DravikStyleSliderWidget;
class KvShrinkWidget;
class MeasurementDetailControl;
class QComboBox;
class QFrame;
class QGraphicsView;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The form "DataAnalysisForm" of the data compare and QA report page, written in C++. The 450 pixel
// left column: title, the two data sets (or reference and measurement), the host of the criteria
// selector, the delta E formula and the two display thresholds, and the fifteen result rows of the
// average, standard deviation, maximum and hue statistics (caption, value, tolerance, pass/fail mark)
// in the groups and row widgets the page shows and hides, then the calibration warning. The right
// column: the detail tree and the patch grid on two pages, the two blocks of data of the patch under
// the mouse, and the Analyze, Save report, Add to Trending and ICMXL buttons. The form holds no
// logic: the page fills and drives the widgets; setupUi connects the page's slots by object name.
// Widgets and layouts belong to their parents; the pointers below only name them.
class DataAnalysisForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QHBoxLayout* horizontalLayout = nullptr;

    // ---- left column
    QWidget* _containerWidget2 = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    QHBoxLayout* _titleHdrLayout = nullptr;
    QLabel* lblDataAnalysisIcon = nullptr;
    QLabel* _pageTitleLbl = nullptr;
    QFrame* line_a = nullptr;
    QHBoxLayout* _dataSetHdrLayout = nullptr;
    QLabel* label_6 = nullptr;
    QWidget* _dataCompareSelectorWidget = nullptr;
    QHBoxLayout* horizontalLayout_16 = nullptr;
    QGridLayout* _dataSetLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* _datasetALabel = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* _datasetBLabel = nullptr;
    QWidget* _refMeasurementWidget = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* refLbl = nullptr;
    QLabel* _referenceFileLbl = nullptr;
    QLabel* measLbl = nullptr;
    QLabel* _measurementCompleteLbl = nullptr;
    QWidget* _criteriaWidgetContainer = nullptr;
    QWidget* deltaESelectorWidget = nullptr;
    QVBoxLayout* verticalLayout_13 = nullptr;
    QFrame* line_b = nullptr;
    QHBoxLayout* deltaEHeaderSelectorHBox = nullptr;
    QLabel* label_12 = nullptr;
    QComboBox* _cbxQADeltaE = nullptr;
    KvShrinkWidget* _deltaESettingsWidget = nullptr;
    QVBoxLayout* verticalLayout_11 = nullptr;
    QHBoxLayout* avgDeltaEHBox = nullptr;
    QLabel* _aveargeDeltaEThresholdLabel = nullptr;
    DravikStyleSliderWidget* _aveargeDeltaEThresholdSlider = nullptr;
    QHBoxLayout* maxDeltaEHBox = nullptr;
    QLabel* _maxDeltaEThresholdLabel = nullptr;
    DravikStyleSliderWidget* _maxDeltaEThresholdSlider = nullptr;
    QFrame* line_d = nullptr;
    QHBoxLayout* _avgDeltaEHdrLayout = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* measuredPatchesHdrLbl = nullptr;
    QWidget* _toleranceHdrWidget = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_9 = nullptr;

    // result row 1
    QWidget* _deltaETotalLineWidget = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* _meanDELabelLine1 = nullptr;
    QLabel* _deltaEValLbl = nullptr;
    QWidget* _avgDeltaETotalTolWidget = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* _deltaETolLbl = nullptr;
    QLabel* _deltaETotalTestLbl = nullptr;
    // rows 2 to 4
    QWidget* _deltaEExtraStatWidget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* _avgDeltaEPaperLayout = nullptr;
    QLabel* _meanDELabelLine2 = nullptr;
    QLabel* _avgDeltaEPaperValLbl = nullptr;
    QWidget* _avgDeltaEPaperTolWidget = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* _avgDeltaEPaperTolLbl = nullptr;
    QLabel* _deltaEPaperTotalTestLbl = nullptr;
    QHBoxLayout* _avgDeltaEPrimariesLayout = nullptr;
    QWidget* _avgDeltaEPrimariesWidget = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* _meanDELabelLine3 = nullptr;
    QLabel* _avgDeltaEPrimariesValLbl = nullptr;
    QLabel* _avgDeltaEPrimariesTolLbl = nullptr;
    QLabel* _avgDeltaEPrimariesTestLbl = nullptr;
    QHBoxLayout* _avgDeltaEOuterGamutLayout = nullptr;
    QWidget* _avgDeltaEOuterGamutWidget = nullptr;
    QHBoxLayout* horizontalLayout_15 = nullptr;
    QLabel* _meanDELabelLine4 = nullptr;
    QLabel* _avgDeltaEOuterGamutValLbl = nullptr;
    QLabel* _avgDeltaEOuterGamutTolLbl = nullptr;
    QLabel* _avgDeltaEOuterGamutTestLbl = nullptr;
    // rows 5 and 6
    QWidget* _avgDeltaE9010Widget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* _avgDeltaE90Layout = nullptr;
    QLabel* _deltaEBest90Label = nullptr;
    QLabel* _avgDeltaEBest90ValLbl = nullptr;
    QLabel* _avgDeltaEBest90TolLbl = nullptr;
    QLabel* _avgDeltaEBest90TestLbl = nullptr;
    QHBoxLayout* _avgDeltaE10Layout = nullptr;
    QLabel* _deltaEWorst10Label = nullptr;
    QLabel* _avgDeltaEWorst10ValLbl = nullptr;
    QWidget* _avgDeltaEHigh10Widget = nullptr;
    QHBoxLayout* horizontalLayout_19 = nullptr;
    QLabel* _avgDeltaEWorst10TolLbl = nullptr;
    QLabel* _avgDeltaEWorst10TestLbl = nullptr;
    // rows 7 to 9
    QWidget* _stdDevGroupWidget = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QWidget* _stdDevHdrWidget = nullptr;
    QHBoxLayout* _stdDevHdrLayout = nullptr;
    QLabel* label_15 = nullptr;
    QHBoxLayout* stdDevLayoutAll = nullptr;
    QLabel* _sdevLabelLine1 = nullptr;
    QLabel* _sigmaTotalValLabel = nullptr;
    QLabel* _avgDeltaEOuterGamutTolLbl_4 = nullptr;
    QLabel* _avgDeltaEOuterGamutTestLbl_4 = nullptr;
    QWidget* _stdDev9010Widget = nullptr;
    QVBoxLayout* verticalLayout_12 = nullptr;
    QHBoxLayout* stdDevLayout90 = nullptr;
    QLabel* _sigmaBest90Label = nullptr;
    QLabel* _sigmaBest90ValLabel = nullptr;
    QLabel* _avgDeltaEOuterGamutTolLbl_5 = nullptr;
    QLabel* _avgDeltaEOuterGamutTestLbl_5 = nullptr;
    QHBoxLayout* stdDevLayout10 = nullptr;
    QLabel* _sigmaWorst10Label = nullptr;
    QLabel* _sigmaWorst10ValLabel = nullptr;
    QLabel* _avgDeltaEOuterGamutTolLbl_6 = nullptr;
    QLabel* _avgDeltaEOuterGamutTestLbl_6 = nullptr;
    // rows 10 to 12
    QHBoxLayout* _maxDeltaEHdrLayout = nullptr;
    QLabel* label_19 = nullptr;
    QWidget* _maxDeltaEGrpWidget = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QHBoxLayout* _avgDeltaEMaxLayout = nullptr;
    QLabel* _maxDELabelLine1 = nullptr;
    QLabel* _avgDeltaEMaxValLbl = nullptr;
    QWidget* _avgDeltaEMaxWidget = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* _avgDeltaEMaxTolLbl = nullptr;
    QLabel* _avgDeltaEMaxTestLbl = nullptr;
    QWidget* _deMaxWidgetLine2 = nullptr;
    QHBoxLayout* horizontalLayout_17 = nullptr;
    QLabel* _maxBest90Label = nullptr;
    QLabel* _maxBest90ValLbl = nullptr;
    QWidget* _maxDeltaELow90Widget = nullptr;
    QHBoxLayout* horizontalLayout_18 = nullptr;
    QLabel* _maxBest90TolLbl = nullptr;
    QLabel* _maxBestTestLbl = nullptr;
    QWidget* _deMaxWidgetLine3 = nullptr;
    QHBoxLayout* horizontalLayout_27 = nullptr;
    QLabel* _deMaxLabelLine3 = nullptr;
    QLabel* _deMaxLine3ValLbl = nullptr;
    QLabel* _deMaxLine3TolLbl = nullptr;
    QLabel* _deMaxLine3TestLbl = nullptr;
    // rows 13 to 15
    QWidget* _deltaHExtraStatWidget = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QHBoxLayout* _avgDeltaHHdrLayout = nullptr;
    QLabel* _deltaHResultsLbl = nullptr;
    QHBoxLayout* _avgDeltaHLayout = nullptr;
    QLabel* _dhLabelLine1 = nullptr;
    QLabel* _avgDeltaHValLbl = nullptr;
    QWidget* _avgDeltaHTotalWidget = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    QLabel* _avgDeltaHTolLbl = nullptr;
    QLabel* _avgDeltaHTestLbl = nullptr;
    QHBoxLayout* _avgDeltaHPrimariesLayout = nullptr;
    QLabel* _dhLabelLine2 = nullptr;
    QLabel* _avgDeltaHPrimariesValLbl = nullptr;
    QWidget* _avgDeltaHPrimariesWidget = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    QLabel* _avgDeltaHPrimariesTolLbl = nullptr;
    QLabel* _avgDeltaHPrimariesTestLbl = nullptr;
    QWidget* _dhWidgetLine3 = nullptr;
    QHBoxLayout* horizontalLayout_26 = nullptr;
    QLabel* _dhLabelLine3 = nullptr;
    QLabel* _avgDeltaHGraysValLbl = nullptr;
    QLabel* _avgDeltaHGraysTolLbl = nullptr;
    QLabel* _avgDeltaHGraysTestLbl = nullptr;

    QFrame* line_c = nullptr;
    QHBoxLayout* horizontalLayout_23 = nullptr;
    QWidget* calibrationWarningWidget = nullptr;
    QHBoxLayout* horizontalLayout_24 = nullptr;
    QLabel* _KVGAwarningImageLabel = nullptr;
    QLabel* _KVGAwarningLabel = nullptr;

    // ---- right column
    QWidget* _containerWidget1 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_21 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_10 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    // The two pages sit in a tab widget whose page stack is `_dataViewStackedWidget`; its tab bar
    // lets the user turn between the patch grid and the detail tree.
    QTabWidget* _dataViewTabs = nullptr;
    QStackedWidget* _dataViewStackedWidget = nullptr;
    QWidget* _dataViewStackedWidgetPage1 = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    MeasurementDetailControl* _measurementDetailControl = nullptr;
    QWidget* _dataViewStackedWidgetPage2 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QGraphicsView* _graphicsView = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QLabel* _currentPatchDataLeft = nullptr;
    QLabel* _currentPatchDataRight = nullptr;
    QWidget* widget_2 = nullptr;
    QHBoxLayout* horizontalLayout_14 = nullptr;
    QHBoxLayout* horizontalLayout_13 = nullptr;
    QPushButton* _AnalyzeButton = nullptr;
    QPushButton* btnSaveReport = nullptr;
    QPushButton* btnAddToTrending = nullptr;
    QPushButton* btnIDEAlliance = nullptr;

    // The result rows 1 to 15 by their parts (index 0 unused).
    QLabel* rowCaption[16] = {};
    QLabel* rowValue[16] = {};
    QLabel* rowTolerance[16] = {};
    QLabel* rowTest[16] = {};

    // Every spacer of the form, in the order setupUi adds them.
    QVector<QSpacerItem*> spacers;
};
