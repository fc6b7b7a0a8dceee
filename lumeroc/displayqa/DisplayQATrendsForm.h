#pragma once

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class ReflectionContainerWidget;

// The widget tree of the display QA trends page: the title row, then a mini title bar with the
// display chooser and Reset above the framed trend plot. One pointer per widget the page drives,
// named as the widget's object name; the page connects its on_<name>_<signal> slots.
struct DisplayQATrendsForm
{
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QLabel* lblTrendingIcon = nullptr;
    QLabel* _titleLabel = nullptr;
    QStackedWidget* _stackedWidget = nullptr;
    QWidget* _trendViewPage = nullptr;
    QWidget* _curveWidget = nullptr;
    QComboBox* _displayNamesComboBox = nullptr;
    QPushButton* _resetTrendDataButton = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
    QWidget* _noEntryPage = nullptr;
    QWidget* _emptyWidgetPage = nullptr;
};
