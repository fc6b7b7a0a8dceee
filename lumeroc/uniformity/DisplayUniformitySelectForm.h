#pragma once

class MultipleDisplaySelectorWidget;
class QComboBox;
class QGraphicsView;
class QLabel;
class QWidget;
class ReflectionContainerWidget;

// The widget tree of the uniformity selection page: the left column (title, display chooser,
// current profile, grid size) and the framed preview of the grid. One pointer per widget the page
// drives, named as the widget's object name; the page connects its on_<name>_<signal> slots.
struct DisplayUniformitySelectForm
{
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QLabel* lblDisplaySelectIcon = nullptr;
    QLabel* displayNameTitleLabel = nullptr;
    MultipleDisplaySelectorWidget* multipleDisplayWidget = nullptr;
    QLabel* lblMeasurementCondition_5 = nullptr;
    QLabel* displayProfileLabel = nullptr;
    QWidget* gridSizeWidget = nullptr;
    QLabel* lblMeasurementCondition_6 = nullptr;
    QComboBox* cbGridType = nullptr;
    QLabel* lblMeasurementCondition_3 = nullptr;
    QLabel* chartNameLabel = nullptr;
    QWidget* measurementInstrumentWidget = nullptr;
    QWidget* deltaEWidget = nullptr;
    QWidget* toleranceWidget = nullptr;
    QWidget* _colorChartWidget = nullptr;
    QWidget* widget = nullptr;
    ReflectionContainerWidget* reflectionContainerWidget = nullptr;
    QGraphicsView* _colorChartView = nullptr;
};
