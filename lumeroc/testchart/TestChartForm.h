#pragma once

class DravikStyleSliderWidget;
class KvShrinkWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;

// The form "TestChartForm" of the Test Chart page, written in C++: the 450 pixel control column
// (title, "Device setup" with the legacy, barcode and tight-margin options, the measurement modes,
// the easy-mode printer group, "Page setup" with paper, orientation and margins, "Patch layout",
// the two patch-size warnings and the unit) and the preview column (page bar, preview host, Print
// and Save as). Widgets belong to their parents; setupUi connects the page's slots by object name.
class TestChartForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* _controlWidget = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    // title row
    QLabel* label_4 = nullptr;
    QLabel* _testChartLabel = nullptr;
    QLabel* fileLoadedLabel = nullptr;
    QFrame* _ultraVioletLineFrame = nullptr;
    // device set-up
    QPushButton* deviceSetupButton = nullptr;
    QComboBox* deviceTypeComboBox = nullptr;
    QLabel* _deviceLabel = nullptr;
    KvShrinkWidget* deviceSetupWidget = nullptr;
    QWidget* legacyChartWidget = nullptr;
    QLabel* lblLegacyCharts = nullptr;
    QCheckBox* chbLegacyCharts = nullptr;
    QWidget* enableBarcodeWidget = nullptr;
    QLabel* labelBarCodeEnable = nullptr;
    QCheckBox* dscaBarCodeEnabledCheckBox = nullptr;
    QWidget* barcodeWarningIcon = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* lblSaveSettings = nullptr;
    QWidget* enableTightMarginsWidget = nullptr;
    QLabel* labelTightMarginsEnable = nullptr;
    QCheckBox* dscaTightMarginsEnabledCheckBox = nullptr;
    // measurement modes
    QWidget* MModeWidget = nullptr;
    QLabel* lblMeasurementMode = nullptr;
    QRadioButton* spotMode = nullptr;
    QRadioButton* singleScan = nullptr;
    QRadioButton* dualSpotMode = nullptr;
    QRadioButton* dualScan = nullptr;
    QFrame* deviceSetupLine = nullptr;
    // easy-mode printer group
    QWidget* _easyModePrinterSelectWidget = nullptr;
    QLabel* label = nullptr;
    QComboBox* _printerComboBox = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* _colorSpaceLabel = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* _paperComboBox = nullptr;
    QLabel* label_7 = nullptr;
    QComboBox* _testChartSizeComboBox = nullptr;
    QFrame* deviceSetupLine_2 = nullptr;
    // page set-up
    QPushButton* paperSetupButton = nullptr;
    QComboBox* paperFormatComboBox = nullptr;
    KvShrinkWidget* paperSetupWidget = nullptr;
    QWidget* paperSizeWidget = nullptr;
    QLabel* _paperWidthLabel = nullptr;
    DravikStyleSliderWidget* _paperWidthSlider = nullptr;
    QLabel* _unitLabelWidth = nullptr;
    QLabel* _paperHeightLabel = nullptr;
    DravikStyleSliderWidget* _paperHeightSlider = nullptr;
    QLabel* _unitLabelHeight = nullptr;
    QWidget* pageOrientationWidget = nullptr;
    QLabel* lblPaperOrientation = nullptr;
    QPushButton* _portraitButton = nullptr;
    QPushButton* _landscapeButton = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* marginsWidget = nullptr;
    DravikStyleSliderWidget* _topMarginSlider = nullptr;
    QLabel* _unitLabelTop = nullptr;
    DravikStyleSliderWidget* _leftMarginSlider = nullptr;
    QLabel* _unitLabelLeft = nullptr;
    DravikStyleSliderWidget* _rightMarginSlider = nullptr;
    QLabel* _unitLabelRight = nullptr;
    DravikStyleSliderWidget* _bottomMarginSlider = nullptr;
    QLabel* _unitLabelBottom = nullptr;
    QFrame* paperSetupLine = nullptr;
    // patch layout
    QPushButton* patchLayoutButton = nullptr;
    QCheckBox* patchLayoutDefaultCheckBox = nullptr;
    KvShrinkWidget* patchLayoutWidget = nullptr;
    QLabel* label_15 = nullptr;
    DravikStyleSliderWidget* _patchWidthSlider = nullptr;
    QLabel* _unitLabePatchHeight = nullptr; // the unit of the width row (spelt as the form has it)
    QLabel* label_16 = nullptr;
    DravikStyleSliderWidget* _patchHeightSlider = nullptr;
    QLabel* _unitLabePatchWidth = nullptr;  // the unit of the height row
    QLabel* lblHeaderLength = nullptr;
    DravikStyleSliderWidget* headerLengthTss = nullptr;
    QLabel* _unitLabelHeaderLength = nullptr;
    // warnings and unit
    QLabel* _patchWidthWarningIcon = nullptr;
    QLabel* _patchWidthWarningLabel = nullptr;
    QLabel* _patchHeightWarningIcon = nullptr;
    QLabel* _patchHeightWarningLabel = nullptr;
    QFrame* paperSetupLine_2 = nullptr;
    QWidget* widget = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* paperDimensionUnitsComboBox = nullptr;
    QFrame* paperSetupLine_3 = nullptr;
    // preview column
    QWidget* _colorChartWidget = nullptr;
    QWidget* widget_2 = nullptr;
    QLabel* _pageLabel = nullptr;
    QPushButton* pageBackButton = nullptr;
    QPushButton* pageForwardButton = nullptr;
    QWidget* widget_3 = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
    QWidget* widget_4 = nullptr;
    QWidget* widget_5 = nullptr;
    QPushButton* _btnPrint = nullptr;
    QPushButton* _btnSaveAs = nullptr;
};
