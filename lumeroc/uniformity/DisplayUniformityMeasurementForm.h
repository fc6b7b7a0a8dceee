#pragma once

class KvShrinkWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class SlidingStackedWidget;

// The widget tree of the uniformity measurement page: the left column (title, the instrument's
// status and the accelerated-mode choice) and the right area with two pages, the measured grid
// (grey-level choice, the grid, Re-calibrate and Start) and the instrument panel's page. One
// pointer per widget the page drives, named as the widget's object name; the page connects its
// on_<name>_<signal> slots to them.
struct DisplayUniformityMeasurementForm
{
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    SlidingStackedWidget* controlStackedWidget = nullptr;
    QWidget* measurementPage = nullptr;
    QLabel* lblUniformityMeasurementIcon = nullptr;
    QLabel* displayMeasurementTitleLabel = nullptr;
    QPushButton* instrumentButton = nullptr;
    KvShrinkWidget* measurementInstrumentWidget = nullptr;
    QWidget* measurementStatusWidget = nullptr;
    QLabel* lblMeasurementBacking = nullptr;
    QLabel* lblBackingStatus = nullptr;
    QWidget* selectCalibrationMatrixWidget = nullptr;
    QLabel* labelCalMatrix = nullptr;
    QLabel* selectedCalibrationMatrix = nullptr;
    QWidget* acceleratedModeWidget = nullptr;
    QLabel* lblAcceleratedMode = nullptr;
    QCheckBox* chbAcceleratedMode = nullptr;
    QWidget* measurementOptionsButtonWidget = nullptr;
    KvShrinkWidget* measurementOptionsWidget = nullptr;
    QWidget* calibrationWidget = nullptr;
    QWidget* _colorChartWidget = nullptr;
    QStackedWidget* colorGridStackWidget = nullptr;
    QWidget* ColorGridPage = nullptr;
    QComboBox* cbGreyLevels = nullptr;
    QWidget* measurementGridWidget = nullptr;
    QPushButton* btnRecalibrate = nullptr;
    QPushButton* btnStartMeasurement = nullptr;
    QWidget* deviceCalibrationPage = nullptr;
};
