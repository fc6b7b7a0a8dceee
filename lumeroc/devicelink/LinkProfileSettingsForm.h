/*
 * Declares a plain class that gives a page access to its widgets through public pointers. setupUi
 * creates the widgets under the page passed in and sets the pointers; retranslateUi then works
 * through the same pointers and can be called again later. The widgets belong to the page's object
 * tree, not to this class, so the pointers must not be used once the page has been destroyed.
 */
#pragma once

#include <QCoreApplication>

// Names are enough here because the class holds just pointers; code that calls methods on the
// widgets has to include their headers itself.
class DravikStyleSliderWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class ReflectionContainerWidget;
class QWidget;

// The link settings page's form: two columns, on the left a title row and three collapsible sections
// (link type and black generation, link preferences, channel preservation), on the right the
// black-curve panel whose container receives the plot. It holds no behaviour; the page's slots are
// connected by object name.
class LinkProfileSettingsForm
{
    // Provides tr() without deriving from QObject. The class name is the translation context, so
    // texts are looked up under it and renaming the class would detach existing translations.
    Q_DECLARE_TR_FUNCTIONS(LinkProfileSettingsForm)

public:
    void setupUi(QWidget* page);
    // Leaves check states and slider values alone but resets the selections of the combo boxes.
    void retranslateUi(QWidget* page);

    // All pointers are null until setupUi has run. Each member carries the same name as the object
    // it points to, so a rename has to be made in both places to keep them in step.
    QLabel* label_4 = nullptr;
    QLabel* displayProfileSettingsTitleLabel = nullptr;
    QFrame* line_8 = nullptr;
    QPushButton* btnLinkType = nullptr;
    QComboBox* cbLinkType = nullptr;
    QWidget* LinkTypeBlackGenWidget = nullptr;
    QWidget* fullBlackWidget = nullptr;
    QLabel* lblMaxBlack = nullptr;
    QCheckBox* chkMaxBlack = nullptr;
    // Holds the intelligent black row, despite its name.
    QWidget* totalInkCoverageWidget_7 = nullptr;
    QLabel* lblIntelligentBlack = nullptr;
    QCheckBox* chkIntelligentBlack = nullptr;
    QWidget* totalInkCoverageWidget_5 = nullptr;
    QLabel* labelBlackStart = nullptr;
    DravikStyleSliderWidget* sliderBlackStart = nullptr;
    QLabel* label_5 = nullptr;
    QWidget* totalInkCoverageWidget_2 = nullptr;
    QLabel* label_35 = nullptr;
    DravikStyleSliderWidget* sliderMaxiumBlack = nullptr;
    QLabel* label_6 = nullptr;
    QWidget* totalInkCoverageWidget_3 = nullptr;
    QLabel* labelBlackCurve = nullptr;
    QComboBox* cbBlackCurve = nullptr;
    QWidget* totalInkCoverageWidget_4 = nullptr;
    QLabel* label_37 = nullptr;
    DravikStyleSliderWidget* sliderBlackWidth = nullptr;
    QFrame* line_7 = nullptr;
    QPushButton* generalSettingsButton = nullptr;
    QWidget* preferencesWidget = nullptr;
    QLabel* label_24 = nullptr;
    QComboBox* cbTableSize = nullptr;
    QLabel* _tableSizeWarningIcon = nullptr;
    QLabel* _tableSizeWarningLabel = nullptr;
    QWidget* widgetVersion = nullptr;
    QLabel* label_11 = nullptr;
    QComboBox* cbVersion = nullptr;
    QWidget* widgetColorMapping = nullptr;
    QLabel* label_23 = nullptr;
    QComboBox* cbColorMapping = nullptr;
    QWidget* totalInkCoverageWidget = nullptr;
    QLabel* label_34 = nullptr;
    DravikStyleSliderWidget* sliderTotalInkCoverage = nullptr;
    QLabel* label_3 = nullptr;
    QFrame* line_6 = nullptr;
    QPushButton* btnColorPurity = nullptr;
    QWidget* colorButtonsWidget = nullptr;
    QPushButton* btnBlack = nullptr;
    QPushButton* btnCyan = nullptr;
    QPushButton* btnMagenta = nullptr;
    QPushButton* btnYellow = nullptr;
    QPushButton* btnRed = nullptr;
    QPushButton* btnGreen = nullptr;
    QPushButton* btnBlue = nullptr;
    QWidget* widgetColorPurity = nullptr;
    QLabel* lblPreserveChannel = nullptr;
    QCheckBox* chkPreserveColor = nullptr;
    QWidget* widgetSpreadColor = nullptr;
    QWidget* widgetPreservationMapping = nullptr;
    QLabel* lblSolidInkMapping = nullptr;
    QComboBox* cbSolidInkMapping = nullptr;
    QWidget* widgetSpreadAlongColor = nullptr;
    QLabel* lblToneRange = nullptr;
    // Sits in the tone range row, beside lblToneRange and lblTonePercent; sliderToneRange is the
    // one for the colour range.
    DravikStyleSliderWidget* sliderColorRange = nullptr;
    QLabel* lblTonePercent = nullptr;
    QWidget* widgetSpreadAwayColor = nullptr;
    QLabel* lblColorRange = nullptr;
    DravikStyleSliderWidget* sliderToneRange = nullptr;
    QLabel* lblColorPercent = nullptr;
    QWidget* _curveWidget = nullptr;
    QWidget* widget_5 = nullptr;
    QLabel* _inkCurveImageLabel = nullptr;
    QLabel* _inkCurveLabel = nullptr;
    QWidget* widget = nullptr;
    QWidget* widget_6 = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
};
