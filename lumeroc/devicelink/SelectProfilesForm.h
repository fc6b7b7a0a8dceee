#pragma once

#include <QCoreApplication>

class DravikStyleSliderWidget;
class GamutWindow;
class IlluminationConditionWidget;
class MeasurementConditionWidget;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The form of the two profile selection pages: on the left the profile's file name and four
// collapsible sections (measurement data parameters, printer, paper, smoothing), on the right a
// framed area with a prompt page and the gamut view of both profiles with its two show buttons. It
// holds no behaviour; the page connects its slots to them.
class SelectProfilesForm
{
    Q_DECLARE_TR_FUNCTIONS(SelectProfilesForm)

public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QWidget* _controlWidget = nullptr;
    QLabel* label = nullptr;
    QLabel* _titleLabel = nullptr;
    QFrame* measurementLine = nullptr;
    QPushButton* measurementsButton = nullptr;
    QWidget* measurementCondWidget = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;   // the measurement section's rows
    MeasurementConditionWidget* measurementConditionWidget = nullptr;
    QLabel* lblMeasurementBacking = nullptr;
    QLabel* lblMeasGeo = nullptr;
    IlluminationConditionWidget* illuminationWidget = nullptr;
    QFrame* line_3 = nullptr;
    QPushButton* printerButton = nullptr;
    QLabel* lblPrinterInfo = nullptr;
    QWidget* printerWidget = nullptr;
    QLabel* lblMeasurementCondition_3 = nullptr;
    QLabel* lblPrinterType = nullptr;
    QFrame* line_5 = nullptr;
    QPushButton* paperButton = nullptr;
    QLabel* lblPaperInfo = nullptr;
    QWidget* paperWidget = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* lblPaperType = nullptr;
    QFrame* line_4 = nullptr;
    QPushButton* btnSmoothing = nullptr;
    QWidget* smoothingWidget = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* cbSmoothingType = nullptr;
    QWidget* customSmoothingWidget = nullptr;
    QLabel* label_5 = nullptr;
    DravikStyleSliderWidget* sliderSmoothing = nullptr;
    QFrame* line_6 = nullptr;
    QWidget* _colorChartWidget = nullptr;
    QWidget* widgetContainer = nullptr;
    QStackedWidget* profileViewStackedWidget = nullptr;
    QWidget* profilePromptPage = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* lblProfilePrompt = nullptr;
    QWidget* optionsPage = nullptr;
    QWidget* widget_4 = nullptr;
    QStackedWidget* viewStackedWidget = nullptr;
    QWidget* gamutPage = nullptr;
    QWidget* widget_3 = nullptr;
    QWidget* titleBarWidget = nullptr;
    QWidget* widget = nullptr;
    QPushButton* _btnShowSource = nullptr;
    QLabel* label_7 = nullptr;
    QPushButton* _btnShowDestination = nullptr;
    QLabel* label_8 = nullptr;
    GamutWindow* gamutWidget = nullptr;
    QLabel* label_4 = nullptr;
};
