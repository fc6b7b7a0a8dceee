#pragma once

#include "InkSetupFormWidgets.h"

class ColorChartView;
class DravikStyleSliderWidget;
class DropAreaWidget;
class KvShrinkWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class ReflectionContainerWidget;

// The form "patchSetForm" of the printer Patch Set page, written in C++: the left column of
// sections (source profile, printer colour set-up with the extra-ink editor, smart patch generator,
// spot colours, image, ink limiting, linearisation) and the chart pane with its four group buttons
// and stacked drop pages. Widgets belong to their parents; the page connects its slots.
class PatchSetForm : public InkSetupFormWidgets
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QWidget* _controlWidget = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* _patchSetLabel = nullptr;
    // source profile
    QWidget* sourceProfileWidget = nullptr;
    QFrame* line_15 = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_8 = nullptr;
    QComboBox* cbSourceProfiles = nullptr;
    // printer colour set-up (the rest in InkSetupFormWidgets)
    QFrame* line = nullptr;
    // smart patch generator
    QFrame* lineInkSetup = nullptr;
    QPushButton* _numberOfPatchesButton = nullptr;
    QLabel* _lblNumberOfPatches = nullptr;
    KvShrinkWidget* _numberOfPatchesWidget = nullptr;
    QLabel* _numberOfPatchesLabel = nullptr;
    DravikStyleSliderWidget* _numberPatchesTss = nullptr;
    QLabel* _numberOfPatchesLabel_2 = nullptr;
    QLabel* _totalNumberOfStepsLabel = nullptr;
    QLabel* _patchAmountWarningIcon = nullptr;
    QLabel* _patchAmountWarningLabel = nullptr;
    QLabel* scramblePathchesLabel = nullptr;
    QCheckBox* _scrambleCheckBox = nullptr;
    QLabel* _darkLightRatioLabel = nullptr;
    DravikStyleSliderWidget* _darkLightRatioTss = nullptr;
    // spot colours
    QFrame* lineGeneric = nullptr;
    QPushButton* _additionalPatchesButton = nullptr;
    QLabel* _lblSpotColorTotal = nullptr;
    KvShrinkWidget* _additionalPatchesWidget = nullptr;
    QLabel* _spotColorLabel = nullptr;
    DravikStyleSliderWidget* _spotColorSlider = nullptr;
    // image
    QFrame* lineOptimization = nullptr;
    QPushButton* _patchesFromImageBtn = nullptr;
    QLabel* _lblImageColorTotal = nullptr;
    QWidget* _patchesFromImageWidget = nullptr;
    QLabel* _sorvantaOptimizedLabel = nullptr;
    DravikStyleSliderWidget* _imagesSlider = nullptr;
    // ink limiting
    QPushButton* _inkLimitingButton = nullptr;
    KvShrinkWidget* _inkLimitingWidget = nullptr;
    QLabel* _inkLimitingLabel = nullptr;
    DravikStyleSliderWidget* _inkLimitingTss = nullptr;
    QFrame* lineInkLimiting = nullptr;
    // linearisation
    QPushButton* _linearizationButton = nullptr;
    KvShrinkWidget* _linearizationWidget = nullptr;
    QLabel* _linearizationLabel = nullptr;
    QComboBox* _linearizationComboBox = nullptr;
    QFrame* lineLinearization = nullptr;
    // chart pane
    QWidget* _colorChartWidget = nullptr;
    QWidget* _selectorWidget = nullptr;
    QPushButton* _allBtn = nullptr;
    QPushButton* _genBtn = nullptr;
    QPushButton* _spotBtn = nullptr;
    QPushButton* _imgBtn = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QWidget* _displayWidget = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
    QStackedWidget* _stackWidget = nullptr;
    QWidget* _spotPage = nullptr;
    DropAreaWidget* _spotDropAreaWidget = nullptr;
    QStackedWidget* _spotStackWidget = nullptr;
    QWidget* _spotDropHint = nullptr;
    QLabel* label = nullptr;
    QLabel* spotDropHintLbl = nullptr;
    QWidget* _spotDropDisplay = nullptr;
    ColorChartView* _spotPatchView = nullptr;
    QPushButton* _loadSpotBtn = nullptr;
    QPushButton* _removeSpotBtn = nullptr;
    QWidget* _imgPage = nullptr;
    DropAreaWidget* _imgDropAreaWidget = nullptr;
    QStackedWidget* _imgStackWidget = nullptr;
    QWidget* _imgDropHint = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* imgDropHintLbl = nullptr;
    QWidget* _imgDropDisplay = nullptr;
    QLabel* _imgFilenameLbl = nullptr;
    QGraphicsView* _imgImageView = nullptr;
    QGraphicsView* _imgPatchView = nullptr;
    QPushButton* _loadImgBtn = nullptr;
    QPushButton* _removeImgBtn = nullptr;
};
