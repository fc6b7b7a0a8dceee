#pragma once

class KvShrinkWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QWidget;
class ReflectionContainerWidget;
class SlidingStackedWidget;

// The widget tree of the display measurement start page, built over the page itself: a 450-pixel
// settings column (instrument, display hardware set-up, calibration set-up) on a sliding stack, and
// on the right the patch chart with Calibrate and Start, the instrument-connection error with Retry,
// or the instrument's calibration page. One pointer per widget the page drives, named as the
// widget's object name; the page connects its on_<name>_<signal> slots to them.
struct DisplayMeasurementForm
{
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout_3 = nullptr;
    SlidingStackedWidget* controlStackedWidget = nullptr;
    QWidget* measurementPage = nullptr;
    QLabel* lblDisplayMeasurementIcon = nullptr;
    QLabel* displayMeasurementTitleLabel = nullptr;
    QFrame* line_4 = nullptr;
    QPushButton* instrumentButton = nullptr;
    KvShrinkWidget* measurementInstrumentWidget = nullptr;
    QWidget* measurementStatusWidget = nullptr;
    QWidget* selectCalibrationMatrixWidget = nullptr;
    QLabel* labelCalMatrix = nullptr;
    QLabel* selectedCalibrationMatrix = nullptr;
    QWidget* acceleratedModeWidget = nullptr;
    QLabel* lblAcceleratedMode = nullptr;
    QCheckBox* chbAcceleratedMode = nullptr;
    QFrame* line = nullptr;
    QWidget* measurementOptionsButtonWidget = nullptr;
    QPushButton* measurementOptionsButton = nullptr;
    KvShrinkWidget* measurementOptionsWidget = nullptr;
    QWidget* ddcWidget = nullptr;
    QLabel* labelADC = nullptr;
    QCheckBox* enableDDCCheckBox = nullptr;
    QWidget* blockADCWidget = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_2 = nullptr;
    QCheckBox* preCalCheckBox = nullptr;
    QFrame* line_2 = nullptr;
    QWidget* calibrationOptionsButtonWidget = nullptr;
    QPushButton* calibrationOptionsButton = nullptr;
    QWidget* calibrationOptionsWidget = nullptr;
    QWidget* calibrationPresetWidget = nullptr;
    QLabel* lblCalibrationPreset = nullptr;
    QComboBox* cbxCalibrationPreset = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* calDateLabel = nullptr;
    QWidget* uniformityWidget = nullptr;
    QLabel* lblCalibrationPreset_2 = nullptr;
    QCheckBox* uniformityCheckBox = nullptr;
    QWidget* errorCheckWidget = nullptr;
    QLabel* lblUseGammaErrorCheck = nullptr;
    QCheckBox* chkUseGammaErrorCheck = nullptr;
    QWidget* uniformityCorrectionWidget = nullptr;
    QLabel* label = nullptr;
    QComboBox* cbxUniformityCorrectionGrid = nullptr;
    QFrame* line_3 = nullptr;
    QWidget* devicePage = nullptr;
    QWidget* _colorChartWidget = nullptr;
    QStackedWidget* colorGridStackWidget = nullptr;
    QWidget* ColorGridPage = nullptr;
    QWidget* widget = nullptr;
    QGraphicsView* _colorChartView = nullptr;   // the patch chart (plain view until the chart classes exist)
    QLabel* lblInstructions = nullptr;
    QPushButton* btnCalibrate = nullptr;
    QPushButton* btnStartMeasurement = nullptr;
    QWidget* ambientWarningWidget = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* lblAmbientWarning = nullptr;
    QWidget* usbConnectionPage = nullptr;
    QWidget* widget_2 = nullptr;
    ReflectionContainerWidget* usbPixmapWidget = nullptr;
    QWidget* connectErrorWidget = nullptr;
    QLabel* lblConnectUsb = nullptr;
    QLabel* lblConnectErrorIcon = nullptr;
    QLabel* lblConnectError = nullptr;
    QTextEdit* txtErrorHelp = nullptr;
    QWidget* widget_3 = nullptr;
    QPushButton* btnRetryUsbConnection = nullptr;
    QWidget* deviceCalibrationPage = nullptr;
    QGridLayout* gridLayout = nullptr;
};
