#pragma once

class DravikStyleSliderWidget;
class IlluminationConditionWidget;
class KvShrinkWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;

// The form "ProfileSettingsForm" of the printer Profile Settings step, written in C++. The left
// column holds the page title and four sections, each folded by its checkable section button:
// Separations (ink limit, black generation, the extra inks' curves), Perceptual, Tables and Advanced
// (smoothness, chromatic adaptation, ICC version, the profile white point). The right column is a
// stacked widget with the ink curve, the image preview, the no-preview picture and an empty page.
// The form holds no behaviour: slider limits, the entries of the name-table combo boxes, what is
// shown or enabled and the ink colours are the page's. setupUi ends with the texts and the by-name
// slot connections.
class Ui_ProfileSettingsForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    // Control column.
    QWidget* _controlWidget = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* _printerProfileSettingsLabel = nullptr;
    QFrame* line_15 = nullptr;

    QPushButton* _separationSettingsButton = nullptr;
    QCheckBox* _defaultSeparationsCheckBox = nullptr;
    KvShrinkWidget* _separationSettingsWidget = nullptr;
    QLabel* _CLabel = nullptr;
    QLabel* _MLabel = nullptr;
    QLabel* _YLabel = nullptr;
    QLabel* _KLabel = nullptr;
    QLabel* _5Label = nullptr;
    QLabel* _6Label = nullptr;
    QLabel* _7Label = nullptr;
    QLabel* _8Label = nullptr;
    QLabel* label_3 = nullptr;
    QPushButton* _cmyk0Button = nullptr;
    QPushButton* _cmyk1Button = nullptr;
    QPushButton* _cmyk2Button = nullptr;
    QPushButton* _cmyk3Button = nullptr;
    QPushButton* _cmyk4Button = nullptr;
    QLabel* _inkCoverageLabel = nullptr;
    DravikStyleSliderWidget* _inkLimitTss = nullptr;
    QLabel* _useMaxBlackLabel = nullptr;
    QCheckBox* _maxBlackCheckBox = nullptr;
    QLabel* _intelligentBlackLabel = nullptr;
    QCheckBox* _intelligentBlackCheckBox = nullptr;
    QLabel* _blackStartHueLikenessLabel = nullptr;
    DravikStyleSliderWidget* _blackStartHueLikenessTss = nullptr;
    QLabel* _maxBlackNeutralAmountLabel = nullptr;
    DravikStyleSliderWidget* _maxBlackNeutralAmountTss = nullptr;
    QLabel* _separationsLabel = nullptr;
    DravikStyleSliderWidget* _separationRangeTss = nullptr;
    QLabel* _blackWidthLabel = nullptr;
    DravikStyleSliderWidget* _blackWidthTss = nullptr;
    QFrame* line_19 = nullptr;

    QPushButton* _perceptualRenderingButton = nullptr;
    QComboBox* _perceptualRenderingComboBox = nullptr;
    KvShrinkWidget* _perceptualRenderingWidget = nullptr;
    QLabel* label_14 = nullptr;
    DravikStyleSliderWidget* _contrastTss = nullptr;
    QLabel* label_15 = nullptr;
    DravikStyleSliderWidget* _saturationTss = nullptr;
    QLabel* label = nullptr;
    DravikStyleSliderWidget* _neutralizeGrayTss = nullptr;
    QFrame* line_16 = nullptr;

    QPushButton* _tablesButton = nullptr;
    QComboBox* _tableSizeComboBox = nullptr;
    KvShrinkWidget* _tablesWidget = nullptr;
    QLabel* label_22 = nullptr;
    QComboBox* _aToBTableSizeComboBox = nullptr;
    QLabel* label_27 = nullptr;
    QComboBox* _bToATableSizeComboBox = nullptr;
    QLabel* label_19 = nullptr;
    QComboBox* _bitDepthComboBox = nullptr;
    QFrame* _inkLimitingLine = nullptr;

    QPushButton* _advancedSettingsButton = nullptr;
    QCheckBox* _defaultAdvancedCheckBox = nullptr;
    KvShrinkWidget* _advancedSettingsWidget = nullptr;
    QLabel* _smoothnessLabel = nullptr;
    DravikStyleSliderWidget* _smoothnessTss = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* _chromeAdaptComboBox = nullptr;
    QLabel* label_10 = nullptr;
    QComboBox* _versionComboBox = nullptr;
    QLabel* lblProfileWhitePoint = nullptr;
    QComboBox* _whitePointComboBox = nullptr;
    QPushButton* _loadWhitePointButton = nullptr;
    KvShrinkWidget* _whitePointWidget = nullptr;
    QLabel* _label_L = nullptr;
    QLabel* _Llabel = nullptr;
    DravikStyleSliderWidget* _LSlider = nullptr;
    QLabel* _label_A = nullptr;
    QLabel* _Alabel = nullptr;
    DravikStyleSliderWidget* _ASlider = nullptr;
    QLabel* _label_B = nullptr;
    QLabel* _Blabel = nullptr;
    DravikStyleSliderWidget* _BSlider = nullptr;
    IlluminationConditionWidget* _illuminationWidget = nullptr;
    QFrame* line_18 = nullptr;

    // View column.
    QWidget* widget_3 = nullptr;
    QStackedWidget* _stackedWidget = nullptr;
    QWidget* _curveWidgetPage = nullptr;
    QWidget* _curveWidget = nullptr;
    QWidget* widget_5 = nullptr;
    QPushButton* _curveButton2 = nullptr;
    QPushButton* _previewButton2 = nullptr;
    QLabel* _inkCurveImageLabel = nullptr;
    QLabel* _inkCurveLabel = nullptr;
    QWidget* widget = nullptr;
    QWidget* widget_6 = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
    QWidget* _previewWidgetPage = nullptr;
    QWidget* _previewWidget = nullptr;
    QWidget* widget_2 = nullptr;
    QPushButton* _curveButton = nullptr;
    QPushButton* _previewButton = nullptr;
    QWidget* _noEntryPage = nullptr;
    QLabel* label_4 = nullptr;
    QWidget* _emptyWidgetPage = nullptr;
    QWidget* _emptyWidget = nullptr;

private:
    // The steps of setupUi, in the order it takes them. The control column: the title row (the
    // column's layout returned, for the sections below it), then each section with its divider.
    QVBoxLayout* setupControlColumn(QWidget* page);
    void setupSeparations(QVBoxLayout* column);
    void setupPerceptual(QVBoxLayout* column);
    void setupTables(QVBoxLayout* column);
    void setupAdvanced(QVBoxLayout* column);
    // In the Advanced section: the profile white point's choice, its L, a and b sliders and the
    // illumination condition.
    void setupWhitePoint(QVBoxLayout* advanced);
    // The view column and its stacked widget (the column's layout returned), then its pages: the ink
    // curve, the image preview's title bar, the no-preview picture and the empty page.
    QVBoxLayout* setupViewColumn(QWidget* page);
    void setupCurvePage();
    void setupPreviewPage();
    void setupSparePages();
};

namespace Ui {
class ProfileSettingsForm : public Ui_ProfileSettingsForm
{
};
} // namespace Ui
