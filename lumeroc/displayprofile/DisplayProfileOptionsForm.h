/*
 * A bare set of widget pointers for one settings page, with one call to build the tree and another
 * for its texts. The class has no constructor, destructor or initialisers, so destroying the form
 * deletes no widget. All members are public, so the code that drives the page reaches each control
 * directly. Three stacked widgets swap the controls under the white point, luminance and contrast
 * choosers, and a fourth swaps the right-hand side.
 */
#pragma once

#include "DisplayInfo.h"

#include <QtWidgets>

// Forward declarations are enough because the members are pointers; code that calls into these
// widgets must include their own headers.
class ChromaticityWidget;
class MultipleDisplaySelectorWidget;
class DravikStyleSliderWidget;
class RGBPrimariesWidget;

// The display and projector settings page's widget tree: a 450-pixel column of sections on the
// left (display, preset, primaries, white point, luminance, tone response, contrast ratio, flare,
// ambient light, warm-up note) and the target diagram or the instrument page on the right. It only
// builds the widgets; DisplayProfileOptionsView fills and drives them. The display chooser, the
// target diagram and the primaries chooser (shown only by editions that calibrate in hardware)
// are the display folder's widgets.
class DisplayProfileOptionsForm
{
public:
    // No pointer below has an initial value, so reading one before this has run gives an
    // indeterminate address.
    void setupUi(QWidget* host);
    // By Qt's convention texts are set apart from construction, so a language change can be
    // applied to the existing widgets without rebuilding them. It therefore needs the widgets to
    // exist.
    void retranslateUi(QWidget* host);

    QHBoxLayout* horizontalLayout_11;
    QWidget* widget;
    QVBoxLayout* verticalLayout_2;
    QHBoxLayout* horizontalLayout;
    QLabel* lblDisplayProfileOptionsIcon;
    QLabel* displayProfileOptionsTitleLabel;
    QFrame* line_2;
    MultipleDisplaySelectorWidget* multiDisplayWidget;
    QWidget* presetWidget;
    QPushButton* presetButton;
    QComboBox* presetCombobox;
    QFrame* line;
    RGBPrimariesWidget* primariesWidget;
    QWidget* whitePointWidget;
    QPushButton* whitePointButton;
    QComboBox* whitePointComboBox;
    // A page's index follows the order in which it is added to the stack, not the order of the
    // members here. Switching by page pointer keeps working when pages are reordered.
    QStackedWidget* whitePointStackedWidget;
    QWidget* colorTempPage;
    QLabel* label_2;
    DravikStyleSliderWidget* colorTempSliderTss;
    QWidget* emptyPage;
    QWidget* xyPage;
    QLabel* label_6;
    DravikStyleSliderWidget* xTss;
    QLabel* label_7;
    DravikStyleSliderWidget* yTss;
    QWidget* uvPrimePage;
    QLabel* label_13;
    DravikStyleSliderWidget* uTss;
    QLabel* label_15;
    DravikStyleSliderWidget* vTss;
    QWidget* measureWhitePage;
    QLabel* label_4;
    QComboBox* cbWhitePointMeasurements;
    QPushButton* rmWhiteMeasureButton;
    QWidget* takeMeasurementPage;
    QComboBox* cbMeasureModes;
    QWidget* fromMeasurementPage;
    QLabel* label_3;
    QLabel* lblFromMeasurementType;
    QWidget* deviceStatusForWhitePoint;
    QVBoxLayout* verticalLayout_13;
    QFrame* line_3;
    QWidget* luminanceControlsWidget;
    QPushButton* luminanceButton_2;
    QComboBox* luminanceComboBox;
    // Only one page shows at a time, but widgets on the hidden pages live on and keep their
    // values.
    QStackedWidget* luminanceStackedWidget;
    QWidget* manualLumPage;
    QLabel* lblTargetLuminance;
    DravikStyleSliderWidget* luminanceSliderTss;
    QLabel* label_5;
    QWidget* fromMeasurementLumPage;
    QLabel* label_8;
    QLabel* lblFromLumMeasurementType;
    QWidget* takeLumMeasurementPage;
    QComboBox* cbLumMeasureModes;
    QWidget* emptyLumPage;
    QWidget* measureLumPage;
    QLabel* label_10;
    QComboBox* cbLuminanceMeasurements;
    QPushButton* rmLumMeasureButton;
    QWidget* luminanceWarningWidget;
    QLabel* luminanceWarningIcon;
    QLabel* luminanceWarningLabel;
    QWidget* sameAsWhiteWidget;
    QLabel* label;
    QCheckBox* chkSameAsWhite;
    QWidget* deviceStatusForLuminance;
    QVBoxLayout* verticalLayout_48;
    QWidget* gammaWidget;
    QPushButton* gammaButton;
    QLabel* label_17;
    QComboBox* gammaComboBox;
    QLabel* gammaLabel;
    DravikStyleSliderWidget* gammaTss;
    QFrame* line_9;
    QWidget* contrastRatioWidget;
    QPushButton* contrastRatioButton;
    QComboBox* cbContrastRatio;
    QStackedWidget* contrastRatioStackedWidget;
    QWidget* customRatioPage;
    QWidget* widget_3;
    QLabel* label_11;
    DravikStyleSliderWidget* contrastRatioTss;
    QWidget* fromPrinterProfilePage;
    QLabel* label_12;
    QComboBox* cbProfileContrastRatio;
    QLabel* label_14;
    QLabel* lblExtractedContrastRatio;
    QWidget* customBlackPointPage;
    QLabel* lblCustomBlackPoint;
    // A line edit yields text, so its content has to be parsed before it can serve as a luminance,
    // and the text may be empty or not a number.
    QLineEdit* edCustomBlackPointLum;
    QLabel* lblblackUnits;
    QWidget* measuredBlackPointPage;
    QLabel* lblMeasuredBlackPoint;
    QLabel* lblMeasuredBlackPointLuminance;
    QFrame* line_6;
    QWidget* veilgardWidget;
    QPushButton* veilgardButton;
    QLabel* lblFlare;
    QCheckBox* chkFlare;
    QFrame* line_7;
    QWidget* roomtuneWidget;
    QPushButton* roomtuneButton;
    QLabel* lblRoomtune;
    QCheckBox* chkRoomtune;
    QFrame* line_8;
    QWidget* warmupMessageWidget;
    QGridLayout* grdWarmup;
    QCheckBox* chkWarmupMessage;
    QLabel* lblWarmupMessage;
    QLabel* lblWarning;
    QWidget* widget_2;
    QStackedWidget* deviceStackedWidget;
    QWidget* shoeSolePage;
    ChromaticityWidget* chromaticityWidget;
    QWidget* devicePage;
    QGridLayout* gridLayout_2;
    QGridLayout* gridLayout;
};
