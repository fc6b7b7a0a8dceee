#pragma once

class ColorChartView;
class DravikStyleSliderWidget;
class IlluminationConditionWidget;
class KvShrinkWidget;
class MeasurementConditionWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

// The form every chart-measurement page shows: on the left the title, the instrument section
// (status panel, measurement mode, chart options), the data parameters (calibration standard,
// geometry, condition), averaging, printer and paper; on the right a stack of the measurement page
// (page navigation, message line, chart preview, Calibrate / Measure / Cancel), the connection
// page, the calibration page and the instructions page. Built in code; the object names are the
// ones the pages and the style sheet address.
class MeasurementForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QWidget* _controlWidget = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* _measurementTitleLabel = nullptr;
    QPushButton* instrumentButton = nullptr;
    KvShrinkWidget* measurementInstrumentWidget = nullptr;
    QWidget* measurmentStatusWidget = nullptr;
    QWidget* deviceInfoWidget = nullptr;
    QWidget* MModeWidget = nullptr;
    QLabel* lblMeasurementMode = nullptr;
    QRadioButton* spotMode = nullptr;
    QRadioButton* singleScan = nullptr;
    QRadioButton* dualSpotMode = nullptr;
    QRadioButton* dualScan = nullptr;
    QWidget* WidgetChkBox = nullptr;
    QLabel* lblLowResolutionTestChart = nullptr;
    QLabel* lblBarcode = nullptr;
    QCheckBox* lowResolutionTestChartCheckBox = nullptr;
    QCheckBox* barcodeCheckBox = nullptr;
    QPushButton* btnMeasurementConditions = nullptr;
    QWidget* measurementCondWidget = nullptr;
    MeasurementConditionWidget* measurementConditionWidget = nullptr;
    QLabel* lblMeasurementBacking_2 = nullptr;
    QLabel* lblMeasGeo = nullptr;
    IlluminationConditionWidget* illuminationWidget = nullptr;
    QFrame* _averageMeasurementLineFrame = nullptr;
    QWidget* AveraginBtnWidget = nullptr;
    QPushButton* averagingButton = nullptr;
    KvShrinkWidget* averagingButtonWidget = nullptr;
    QLabel* lblMpp = nullptr;
    DravikStyleSliderWidget* numberOfMeasurementPerPatch = nullptr;
    QWidget* _paperPrinterWidget = nullptr;
    QPushButton* printerButton = nullptr;
    QComboBox* cbPrinter = nullptr;
    QPushButton* btnPrinterPlus = nullptr;
    QPushButton* btnPrinterMinus = nullptr;
    QWidget* printerWidget = nullptr;
    QLabel* lblPrinterType = nullptr;
    QComboBox* cbPrinterType = nullptr;
    QPushButton* paperButton = nullptr;
    QComboBox* cbPaper = nullptr;
    QPushButton* btnPaperPlus = nullptr;
    QPushButton* btnPaperMinus = nullptr;
    QWidget* paperWidget = nullptr;
    QLabel* lblPaperType = nullptr;
    QComboBox* cbPaperType = nullptr;

    QWidget* _colorChartWidget = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* measurementPage = nullptr;
    QLabel* _pageLabel = nullptr;
    QPushButton* _pageBackButton = nullptr;
    QPushButton* _pageForwardButton = nullptr;
    QLabel* _messageLabel = nullptr;
    ColorChartView* _colorChartView = nullptr;
    QPushButton* calibrateButton = nullptr;
    QPushButton* measureButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QWidget* connectionPage = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* calibrationPage = nullptr;
    QWidget* calibrationContent = nullptr;
    QPushButton* calibrateBtn = nullptr;
    QWidget* instructionsPage = nullptr;
    QWidget* instructionsContent = nullptr;
    QPushButton* measureBtn = nullptr;
};
