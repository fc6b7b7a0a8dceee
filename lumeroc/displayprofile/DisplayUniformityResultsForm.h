#pragma once

class DisplayUniformityResult3DView;
class DravikStyleSliderWidget;
class KvShrinkWidget;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class ReflectionContainerWidget;

// The widget tree of the uniformity results page: the left column (title, the measurement chooser,
// the three tolerances) and the view area (its title bar with the grid and 3-D buttons and the
// grey-level and result choices, the pages of the numeric grid and the 3-D view). One pointer per
// widget the page drives, named as the widget's object name; the page connects its
// on_<name>_<signal> slots to them.
struct DisplayUniformityResultsForm
{
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QWidget* _controlWidget = nullptr;
    QLabel* lblDataAnalysisIcon = nullptr;
    QLabel* _displayNameLabel = nullptr;
    QFrame* _selectMeasurementLine = nullptr;
    QPushButton* _selectMeasurementButton = nullptr;
    QLabel* _dateTimeLabel = nullptr;
    KvShrinkWidget* _selectMeasurementWidget = nullptr;
    QLabel* label_14 = nullptr;
    DravikStyleSliderWidget* _loadFileTss = nullptr;
    QPushButton* _advancedSettingsButton = nullptr;
    KvShrinkWidget* _advancedSettingsWidget = nullptr;
    QLabel* label = nullptr;
    DravikStyleSliderWidget* _deltaLThresholdSlider = nullptr;
    QLabel* label_2 = nullptr;
    DravikStyleSliderWidget* _deltaTThresholdSlider = nullptr;
    QLabel* label_3 = nullptr;
    DravikStyleSliderWidget* _deltaUVThresholdSlider = nullptr;
    QWidget* widget_7 = nullptr;
    QPushButton* _dataGridButton = nullptr;
    QPushButton* _dataGrid3DButton = nullptr;
    QComboBox* _cbGreyLevels = nullptr;
    QComboBox* _cbResultsType = nullptr;
    QStackedWidget* _stackedWidget = nullptr;
    QWidget* _trendViewPage = nullptr;
    QPushButton* _dataGridButton2 = nullptr;
    QPushButton* _trendViewButton = nullptr;
    QLabel* _inkCurveLabel = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
    QWidget* _dataGridPage = nullptr;
    QWidget* _dataGridWidget = nullptr;
    QStackedWidget* _imageStackedWidget = nullptr;
    QWidget* _standardImagePage = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidgetImage = nullptr;
    QWidget* _customImagePage = nullptr;
    QWidget* _measurementGridWidget = nullptr;
    QWidget* _dataGrid3DPage = nullptr;
    DisplayUniformityResult3DView* _dataGrid3DView = nullptr;
    QWidget* _noEntryPage = nullptr;
    QLabel* label_4 = nullptr;
    QWidget* _emptyWidgetPage = nullptr;
    QWidget* _emptyWidget = nullptr;
};
