/*
 * Carries printer profile settings both ways between the page's controls and the model. A
 * control's slot hands the new value to a model setter, and the model's signals come back to
 * refill controls, ink swatches, curve plot and print preview. Black and the extra inks share one
 * set of separation controls; m_selectedInk says whose values they hold, so it has to be right
 * before a slot reads them. Two flags remember that a group of defaults is in force, so that the
 * first later change takes its check mark away. Construction runs in a fixed order: widgets,
 * connections, slider ranges, then the values of the record.
 */
#include "PrinterProfileSettingsView.h"

#include "BlackCurveEditor.h"
#include "PrintPreviewPanel.h"
#include "DravikStyleSliderWidget.h"
#include "IlluminationConditionWidget.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "OverrideCursor.h"
#include "PatchVec.h"
#include "PrinterProfileSettingsModel.h"
#include "ProfilePageSupport.h"
#include "ProfileSettingsChoices.h"
#include "ProfileSettingsInfo.h"
#include "ReflectionContainerWidget.h"
#include "RgbColorValue.h"
#include "TestChartInfo.h"
#include "WorkflowSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
// The combo box item whose text is exactly text; the box stays as it is when none is.
void selectText(QComboBox* box, const QString& text)
{
    // findText gives -1 when no item has this text, and setting -1 would leave the box without a
    // selection, hence the test below.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Refills a box from a code-to-name map in ascending order of the codes and stores each code as
// the item's data. Slots can therefore read the code with itemData instead of relying on the row.
// The item of the current code is then selected by its name.
void fillCodes(QComboBox* box, const QMap<int, QString>& names, int current)
{
    // Clearing and then adding the first item moves the current index, which emits
    // currentIndexChanged. A box connected to that signal must be blocked by the caller.
    box->clear();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        box->addItem(it.value(), it.key());
    selectText(box, names.value(current));
}

// Builds the style sheet of a colour swatch; pure red gives "background-color: rgb( 255, 0, 0)"
// with the same rounded corners as the fixed swatches.
QString swatchStyle(const QColor& color)
{
    return QStringLiteral("background-color: rgb( %1, %2, %3); border-radius: 3px;")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

// The same look as swatchStyle gives for black, kept as a constant for the places where no ink
// colour has to be converted.
const QString kBlackSwatch = QStringLiteral("background-color: rgb(0,0,0); border-radius: 3px;");

// An ink's colour as the screen shows it; white when its L*a*b* has no sRGB value.
QColor inkColor(const PlusNColor& ink)
{
    // The ink is stored as L*a*b*, so it has to pass through sRGB before Qt can paint it.
    KvCT::LabColorValue lab(ink.L, ink.a, ink.b, 1, 0);
    KvCT::RgbColorValue rgb;
    return lab.convertToSrgb(rgb) ? rgb.toQColor() : QColor(Qt::white);
}

// A plain square of 14 by 14 pixels, the icon size setupButtons gives the ink buttons, so the icon
// needs no scaling.
QIcon inkIcon(const QColor& color)
{
    QImage image(14, 14, QImage::Format_RGB32);
    image.fill(color);
    return QIcon(QPixmap::fromImage(image));
}
} // namespace

// Creates the page for a model that must already have its settings record, because the last steps
// read it. Signals are connected before the first values are shown, and the slider ranges are set
// before the values that lie in them.
PrinterProfileSettingsView::PrinterProfileSettingsView(PrinterProfileSettingsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_profileSettingsTitle(tr("Default Settings"))
{
    // Creates the widgets named with a leading underscore; each connection below needs them to
    // exist.
    setupUi(this);
    // stateChanged is also emitted when code changes a check box, not just on a click. Code that
    // merely shows a stored value in one of these boxes therefore blocks its signals, or the slot
    // would write the value back and take the default mark away.
    connect(_maxBlackCheckBox, &QCheckBox::stateChanged, this,
            &PrinterProfileSettingsView::on__maxBlackCheckBox_stateChanged);
    connect(_intelligentBlackCheckBox, &QCheckBox::stateChanged, this,
            &PrinterProfileSettingsView::on__intelligentBlackCheckBox_stateChanged);
    connect(_defaultSeparationsCheckBox, &QCheckBox::stateChanged, this,
            &PrinterProfileSettingsView::on__defaultSeparationsCheckBox_stateChanged);
    connect(_defaultAdvancedCheckBox, &QCheckBox::stateChanged, this,
            &PrinterProfileSettingsView::on__defaultAdvancedCheckBox_stateChanged);
    connect(_separationSettingsButton, &QPushButton::clicked, this,
            &PrinterProfileSettingsView::on__separationSettingsButton_clicked);
    connect(_perceptualRenderingButton, &QPushButton::clicked, this,
            &PrinterProfileSettingsView::on__perceptualRenderingButton_clicked);
    connect(_tablesButton, &QPushButton::clicked, this, &PrinterProfileSettingsView::on__tablesButton_clicked);
    connect(_advancedSettingsButton, &QPushButton::clicked, this,
            &PrinterProfileSettingsView::on__advancedSettingsButton_clicked);
    connect(_curveButton, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__curveButton_toggled);
    connect(_previewButton, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__previewButton_toggled);
    connect(_curveButton2, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__curveButton2_toggled);
    connect(_previewButton2, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__previewButton2_toggled);
    connect(_cmyk0Button, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__cmyk0Button_toggled);
    connect(_cmyk1Button, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__cmyk1Button_toggled);
    connect(_cmyk2Button, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__cmyk2Button_toggled);
    connect(_cmyk3Button, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__cmyk3Button_toggled);
    connect(_cmyk4Button, &QPushButton::toggled, this, &PrinterProfileSettingsView::on__cmyk4Button_toggled);
    // activated is emitted for a choice by the user and not for setCurrentIndex. The page can
    // select an item in these boxes from the record without starting the slot.
    connect(_perceptualRenderingComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrinterProfileSettingsView::on__perceptualRenderingComboBox_activated);
    connect(_tableSizeComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrinterProfileSettingsView::on__tableSizeComboBox_activated);
    connect(_aToBTableSizeComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrinterProfileSettingsView::on__aToBTableSizeComboBox_activated);
    connect(_bToATableSizeComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrinterProfileSettingsView::on__bToATableSizeComboBox_activated);
    connect(_bitDepthComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrinterProfileSettingsView::on__bitDepthComboBox_activated);
    // Unlike activated, currentIndexChanged also reports changes made by code. The advanced
    // defaults use this to pass the ICC version to the model, while onProfileSettingsUpdated has
    // to block it.
    connect(_versionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PrinterProfileSettingsView::on__versionComboBox_currentIndexChanged);
    connect(_chromeAdaptComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PrinterProfileSettingsView::on__chromeAdaptComboBox_currentIndexChanged);
    connect(_whitePointComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrinterProfileSettingsView::on__whitePointComboBox_activated);
    connect(_loadWhitePointButton, &QPushButton::clicked, this,
            &PrinterProfileSettingsView::on__loadWhitePointButton_clicked);
    connect(_LSlider, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::on__LSlider_dataChanged);
    connect(_ASlider, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::on__ASlider_dataChanged);
    connect(_BSlider, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::on__BSlider_dataChanged);
    // This slider shows words in place of numbers; the words come from
    // setupBlackGenerationControls for black and from showExtraInkControls for an extra ink.
    _separationRangeTss->setUseText(true);
    // The black curve: the plot, its mouse and keys, and the editing of the custom curve.
    m_editor = new BlackCurvePlot(this);
    auto* picker = new BlackCurvePicker(m_editor);
    m_editor->setupPlot();
    new BlackCurveEditing(m_editor, picker, m_model);
    _reflectionContainerWidgetCurve->setWidget(m_editor);
    // The print preview under the preview page's title bar (made a child at once: a panel without a
    // parent that shows or hides itself for the colour space would be a window of its own).
    m_previewPanel = new PrintPreviewPanel(m_model, _previewWidget);
    _previewWidget->layout()->addWidget(m_previewPanel);
    // The white point sliders work in tenths: L* from 20 to 100, a* and b* from -40 to 40. They
    // start at 100, 0, 0 until onUpdateWhitePointValues runs at the end of
    // onProfileSettingsUpdated.
    _LSlider->setNumDecimal(1);
    _LSlider->setLowerLimit(20);
    _LSlider->setUpperLimit(100);
    _LSlider->setData(100);
    for (DravikStyleSliderWidget* s : {_ASlider, _BSlider}) {
        s->setNumDecimal(1);
        s->setLowerLimit(-40);
        s->setUpperLimit(40);
        s->setData(0);
    }
    setObjectName(QStringLiteral("_profileSettingsView"));

    connect(model, &PrinterProfileSettingsModel::sgRefreshPreviewImage, this,
            &PrinterProfileSettingsView::onRefreshPreviewImage);
    connect(model, &PrinterProfileSettingsModel::sgColorSpaceChanged, this,
            &PrinterProfileSettingsView::onColorSpaceChanged);
    connect(model, &PrinterProfileSettingsModel::sgProfileSettingsUpdated, this,
            &PrinterProfileSettingsView::onProfileSettingsUpdated);
    connect(model, &PrinterProfileSettingsModel::sgUpdateCurve, this, &PrinterProfileSettingsView::onUpdateCurve);
    connect(model, &PrinterProfileSettingsModel::sgShowBlackgenerationControls, this,
            &PrinterProfileSettingsView::onShowBlackgenerationControls);
    // The index of the selected point is not used here: the black curve is built again, and its
    // samples reach the plot through sgUpdateCurve.
    connect(model, &PrinterProfileSettingsModel::sgSelectKLPoint, this, [this](int) { m_model->updateCurve(0); });
    connect(_inkLimitTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onInkLimitDataChanged);
    connect(_smoothnessTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onSmoothnessDataChanged);
    connect(_contrastTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onContrastDataChanged);
    connect(_saturationTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onSaturationDataChanged);
    connect(_neutralizeGrayTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onNeutralizeGrayDataChanged);
    connect(_blackStartHueLikenessTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onBlackStartHueLikenessDataChanged);
    connect(_separationRangeTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onSeparationsRangeDataChanged);
    connect(_maxBlackNeutralAmountTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onMaxBlackNeutralAmountDataChanged);
    connect(_blackWidthTss, &DravikStyleSliderWidget::dataChanged, this,
            &PrinterProfileSettingsView::onBlackWidthDataChanged);
    // The signal is the view's own, emitted when the chromatic adaptation changes. The empty
    // qOverload picks the overload without arguments, since onUpdateWhitePointValues has more than
    // one.
    connect(this, &PrinterProfileSettingsView::sgUpdateWhitePointValues, this,
            qOverload<>(&PrinterProfileSettingsView::onUpdateWhitePointValues));
    connect(_illuminationWidget, &IlluminationConditionWidget::sgActiveIllumination, this,
            &PrinterProfileSettingsView::onUpdateWhitePointCondition);
    // Fills the boxes and sets the slider ranges, so it has to come before
    // onProfileSettingsUpdated, which selects items and positions in them.
    setupButtons();
    setAcceptDrops(true);
    applyStoredSectionStates();
    // The colour space decides which controls and which page exist for the user, so it is applied
    // before the values are filled in.
    onColorSpaceChanged();
    onProfileSettingsUpdated();
    // Comes last because the samples arrive by signal: sgUpdateCurve is connected by now and the
    // plot is ready to draw them.
    m_model->updateCurve(0);
}

PrinterProfileSettingsView::~PrinterProfileSettingsView() = default;

// Prepares the buttons, exclusive groups and coded boxes once, at construction. Values that depend
// on the record are completed afterwards by onProfileSettingsUpdated.
void PrinterProfileSettingsView::setupButtons()
{
    for (QPushButton* b : {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button})
        b->setIconSize(QSize(14, 14));
    setupBlackGenerationControls();
    // In an exclusive group, checking one button unchecks the former one, and both emit toggled.
    // This is why the toggled slots return at once for an unchecked button. The group is a child
    // of the view and goes with it.
    const auto group = [this](std::initializer_list<QPushButton*> buttons) {
        auto* g = new QButtonGroup(this);
        g->setExclusive(true);
        for (QPushButton* b : buttons)
            g->addButton(b);
        return g;
    };
    // Two pairs of buttons offer the same choice of curve or preview. They are separate groups,
    // and on__curveButton_toggled and on__previewButton_toggled keep them alike.
    m_viewGroup = group({_curveButton, _previewButton});
    m_viewGroup2 = group({_curveButton2, _previewButton2});
    m_inkGroup = group({_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button});
    const ProfileSettingsInfo* s = m_model->settings();
    // Filling the box emits currentIndexChanged as soon as its first item becomes current. Without
    // the block, that would write an adaptation into the record before the stored one has been
    // shown.
    const QSignalBlocker blockAdaptation(_chromeAdaptComboBox);
    // Code 0 is a provisional selection; onProfileSettingsUpdated selects the adaptation of the
    // record later in the constructor. The next two boxes react to activated alone and need no
    // block.
    fillCodes(_chromeAdaptComboBox, ProfileSettingsChoices::chromaticAdaptationNames(), 0);
    fillCodes(_tableSizeComboBox, ProfileSettingsChoices::tableTypeNames(), s->tableType());
    fillCodes(_perceptualRenderingComboBox, ProfileSettingsChoices::perceptualTypeNames(), s->perceptualType());
}

// Gives the shared separation controls their meaning for black: ranges, words, labels and help
// keys. It runs again whenever black is selected, because showExtraInkControls changes the same
// controls for an extra ink.
void PrinterProfileSettingsView::setupBlackGenerationControls()
{
    // Contrast and saturation run from -50 to 50 on the slider and from 0 to 100 in the record, so
    // 0 in the middle stands for a stored 50. The black curve has the positions 0 to 7, one for
    // each word set below.
    const struct {
        DravikStyleSliderWidget* slider;
        float lower, upper;
    } ranges[] = {{_blackWidthTss, 0, 100},    {_blackStartHueLikenessTss, 0, 90}, {_maxBlackNeutralAmountTss, 0, 100},
                  {_separationRangeTss, 0, 7}, {_contrastTss, -50, 50},             {_saturationTss, -50, 50},
                  {_neutralizeGrayTss, 0, 100}, {_smoothnessTss, 0, 100}};
    for (const auto& r : ranges) {
        r.slider->setLowerLimit(r.lower);
        r.slider->setUpperLimit(r.upper);
    }
    // The position is the index into this list and also the black curve type: 4 reads "med+" and
    // is stored as type 4. The list and the range 0 to 7 must change together.
    _separationRangeTss->setTextList({tr("min"), tr("light"), tr("light+"), tr("med"), tr("med+"), tr("heavy"),
                                      tr("heavy+"), tr("max")});
    _separationsLabel->setText(tr("Black curve:"));
    _separationsLabel->setWhatsThis(QStringLiteral("separationrange"));
    _maxBlackNeutralAmountLabel->setText(tr("Maximum black:"));
    _maxBlackNeutralAmountLabel->setWhatsThis(QStringLiteral("klmaximum"));
    _blackStartHueLikenessLabel->setText(tr("Black start:"));
    _blackStartHueLikenessLabel->setWhatsThis(QStringLiteral("klstart"));
}

// Opens or closes three sections as they were last left. The separation section is not among them:
// its state is not stored, and showEvent opens it.
void PrinterProfileSettingsView::applyStoredSectionStates()
{
    WorkflowSettings* settings = WorkflowSettings::instance();
    const struct {
        QPushButton* button;
        KvShrinkWidget* body;
        bool open;
    } sections[] = {{_perceptualRenderingButton, _perceptualRenderingWidget, settings->perceptualNodeExpanded()},
                    {_tablesButton, _tablesWidget, settings->tablesNodeExpanded()},
                    {_advancedSettingsButton, _advancedSettingsWidget, settings->advancedNodeExpanded()}};
    for (const auto& s : sections) {
        // setChecked does not emit clicked, so the slots that store a section's state do not run
        // while the stored state is being applied.
        s.button->setChecked(s.open);
        if (s.open)
            s.body->expand();
        else
            s.body->collapse();
    }
}

// --- colour space, inks ---------------------------------------------------------------------------

void PrinterProfileSettingsView::resetInkControls()
{
    // Everything that depends on the colour space is hidden first; onColorSpaceChanged then shows
    // what the new one needs. A change from five inks to four thus leaves no button of the missing
    // ink behind.
    for (QPushButton* b : {_curveButton, _previewButton, _curveButton2, _previewButton2})
        b->hide();
    for (QLabel* l : {_CLabel, _MLabel, _YLabel, _KLabel, _5Label, _6Label, _7Label, _8Label}) {
        // The label takes ownership of the effect and deletes the one it had, so repeated colour
        // space changes do not pile up effects.
        auto* shadow = new QGraphicsDropShadowEffect(l);
        shadow->setOffset(3);
        l->setGraphicsEffect(shadow);
    }
    // These are the colours for cyan, magenta and yellow; for colour space 0 onColorSpaceChanged
    // replaces them with red, green and blue.
    _CLabel->setStyleSheet(QStringLiteral("background-color: rgb(0, 213, 213); border-radius: 3px;"));
    _MLabel->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 128); border-radius: 3px;"));
    _YLabel->setStyleSheet(QStringLiteral("background-color: rgb(234, 234, 0); border-radius: 3px;"));
    _KLabel->setStyleSheet(kBlackSwatch);
    for (QWidget* w : {static_cast<QWidget*>(_KLabel), static_cast<QWidget*>(_5Label), static_cast<QWidget*>(_6Label),
                       static_cast<QWidget*>(_7Label), static_cast<QWidget*>(_8Label)})
        w->hide();
    for (QPushButton* b : {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button})
        b->hide();
}

// Rebuilds the page for the colour space of the record. 0 is RGB without black controls, 1 is
// CMYK, and 2 to 5 are CMYK with one to four extra inks. It first resets all ink widgets, then
// shows those in use, and at the end selects a view and the ink limit.
void PrinterProfileSettingsView::onColorSpaceChanged()
{
    const int cs = m_model->settings()->colorSpace();
    resetInkControls();
    QLabel* inkSwatches[] = {_5Label, _6Label, _7Label, _8Label};
    QPushButton* inkButtons[] = {_cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button};
    if (cs == 0) {
        // RGB has neither a black curve nor a preview here, so the stack shows its empty page.
        _stackedWidget->setCurrentWidget(_emptyWidgetPage);
        _CLabel->setStyleSheet(QStringLiteral("background-color: rgb(180,0,0); border-radius: 3px;"));
        _MLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,180,0); border-radius: 3px;"));
        _YLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,180); border-radius: 3px;"));
    } else if (cs == 1) {
        for (QPushButton* b : {_curveButton, _previewButton, _curveButton2, _previewButton2})
            b->show();
        // The page is set directly as well as through the button below: a button that is already
        // checked emits no toggled, and its slot would then not change the page.
        _stackedWidget->setCurrentWidget(_previewWidgetPage);
        _inkCurveImageLabel->setStyleSheet(kBlackSwatch);
        _KLabel->show();
        _previewButton->setChecked(true);
    } else if (cs >= 2 && cs <= 5) {
        _stackedWidget->setCurrentWidget(_curveWidgetPage);
        _KLabel->show();
        _cmyk0Button->show();
        // Colour space 3, for example, gives k = 0 and 1: the swatches _5Label and _6Label and the
        // buttons for inks 1 and 2 appear.
        for (int k = 0; k < cs - 1; ++k) {
            inkSwatches[k]->show();
            inkButtons[k]->show();
        }
    }
    updateInkButtons();
    // Includes the plot and the preview panel, so for RGB these are hidden even though they are
    // children of other pages.
    onShowBlackgenerationControls(cs >= 1);
    for (QWidget* w : {static_cast<QWidget*>(_maxBlackCheckBox), static_cast<QWidget*>(_separationSettingsWidget),
                       static_cast<QWidget*>(_separationSettingsButton),
                       static_cast<QWidget*>(_defaultSeparationsCheckBox), static_cast<QWidget*>(line_15)})
        w->setVisible(cs >= 1);
    if (cs == 1) {
        _previewButton->setChecked(true);
    } else if (cs > 1) {
        // Leads to the curve page with both button pairs in step. Checking the black button next
        // brings the shared controls back to black if an extra ink was selected under the former
        // colour space.
        _curveButton->setChecked(true);
        _curveButton2->setChecked(true);
        _cmyk0Button->setChecked(true);
    }
    // A new colour space also sets the ink limit the record holds.
    showInkLimit();
}

// Shows the ink limit of the record within the range the colour space allows, 100 percent for each
// ink: colour space 0 ends at 300, 1 at 400 and 5 at 800. With colour space 1 and a stored limit
// of 320, the slider runs from 120 to 400 and stands at 320.
void PrinterProfileSettingsView::showInkLimit()
{
    const ProfileSettingsInfo* s = m_model->settings();
    int upper = (s->colorSpace() + 3) * 100;
    const int limit = int(s->inkLimit());
    // A stored limit above the range narrows the slider to 300, unless the range ends between 200
    // and 300 already. With colour space 2 the range ends at 500; a stored 520 gives an upper
    // limit of 300, and the slider stands at 300.
    if (limit > upper && (upper > 300 || upper < 200))
        upper = 300;
    _inkLimitTss->setUpperLimit(upper);
    _inkLimitTss->setLowerLimit(120);
    _inkLimitTss->setData(std::min(limit, upper));
}

// Colours the buttons and swatches of the extra inks in use and leaves the others untouched, as
// these are hidden. Colour space 4 gives three inks; 0 and 1 give none, since the count is held
// between 0 and 4.
void PrinterProfileSettingsView::updateInkButtons()
{
    const int extra = std::clamp(m_model->settings()->colorSpace() - 1, 0, 4);
    _cmyk0Button->setIcon(inkIcon(Qt::black));
    QLabel* inkSwatches[] = {_5Label, _6Label, _7Label, _8Label};
    QPushButton* inkButtons[] = {_cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button};
    for (int k = extra; k >= 1; --k) {
        const QColor color = inkColor(m_model->plusNColor(k));
        inkButtons[k - 1]->setIcon(inkIcon(color));
        inkSwatches[k - 1]->setStyleSheet(swatchStyle(color));
    }
}

// Paints all ink buttons and swatches, whether in use or not, and the swatch beside the curve,
// which it sets to black. showEvent calls it after checking the black button, so that the swatch
// agrees with the ink selected.
void PrinterProfileSettingsView::updateInkSwatches()
{
    const int extra = std::clamp(m_model->settings()->colorSpace() - 1, 0, 4);
    QLabel* inkSwatches[] = {_5Label, _6Label, _7Label, _8Label};
    QPushButton* inkButtons[] = {_cmyk0Button, _cmyk1Button, _cmyk2Button, _cmyk3Button, _cmyk4Button};
    // k is the ink number, 0 for black; the swatches have no entry for black, hence k - 1 below.
    for (int k = 0; k <= 4; ++k) {
        // Black, and an ink the workflow lacks, paint black.
        const QColor color = k >= 1 && k <= extra ? inkColor(m_model->plusNColor(k)) : QColor(Qt::black);
        inkButtons[k]->setIcon(inkIcon(color));
        if (k == 0) {
            _inkCurveImageLabel->setStyleSheet(swatchStyle(color));
            _KLabel->setStyleSheet(swatchStyle(color));
        } else {
            inkSwatches[k - 1]->setStyleSheet(swatchStyle(color));
        }
    }
}

// Shows or hides the controls that need a black ink. The model's signal and onColorSpaceChanged
// both lead here.
void PrinterProfileSettingsView::onShowBlackgenerationControls(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             _inkLimitTss, _inkCoverageLabel, _separationsLabel, _separationRangeTss, _blackWidthLabel, _blackWidthTss,
             _intelligentBlackLabel, _intelligentBlackCheckBox, _useMaxBlackLabel, _maxBlackNeutralAmountLabel,
             _maxBlackNeutralAmountTss, _inkCurveLabel, m_editor, _blackStartHueLikenessLabel, _blackStartHueLikenessTss,
             m_previewPanel})
        w->setVisible(show);
}

// Greys out the controls that have no effect while maximum black is used. Ink limit, black width
// and the maximum black value are not in the list and stay usable.
void PrinterProfileSettingsView::onEnableBlackgenerationControls(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{_separationsLabel, _separationRangeTss, _intelligentBlackLabel,
                                                      _intelligentBlackCheckBox, m_editor, _blackStartHueLikenessLabel,
                                                      _blackStartHueLikenessTss, m_previewPanel})
        w->setEnabled(enable);
}

// Turns the shared controls back to black and fills them from the record. The uncheck that follows
// the choice of another ink is ignored, and so is RGB, which has no black curve.
void PrinterProfileSettingsView::on__cmyk0Button_toggled(bool checked)
{
    if (!checked || m_model->settings()->colorSpace() < 1)
        return;
    // Set before the sliders are filled: their slots ask m_selectedInk whether a value belongs to
    // black or to an extra ink.
    m_selectedInk = 0;
    _inkCurveLabel->setText(tr("Black curve"));
    m_editor->setYAxisTitle(QStringLiteral("K%"));
    _intelligentBlackLabel->setText(tr("Intelligent black:"));
    _intelligentBlackLabel->setWhatsThis(QStringLiteral("useintelligentblack"));
    // An extra ink has these controls enabled at all times, so the state that maximum black calls
    // for must be restored.
    onEnableBlackgenerationControls(!_maxBlackCheckBox->isChecked());
    // Brings back what showExtraInkControls hid because it applies to black alone.
    for (QWidget* w : std::initializer_list<QWidget*>{_inkCoverageLabel, _inkLimitTss, _useMaxBlackLabel,
                                                      _maxBlackCheckBox, _maxBlackNeutralAmountLabel, _blackWidthLabel,
                                                      _blackWidthTss})
        w->show();
    _inkCurveImageLabel->setStyleSheet(kBlackSwatch);
    // Must come before the values below: an extra ink leaves the curve slider with a range of 0 to
    // 3, too short for black types up to 7.
    setupBlackGenerationControls();
    m_model->updateCurve(0);
    {
        // The check mark changes from the extra ink's value to black's. Without the block, the
        // slot would take this for a change by the user and clear the default mark.
        const QSignalBlocker block(_intelligentBlackCheckBox);
        _intelligentBlackCheckBox->setChecked(m_model->useIntelligentBlack());
    }
    // A type outside 0 to 7 has no position on the slider, which then keeps the one it had.
    if (m_model->blackCurveType() >= 0 && m_model->blackCurveType() <= 7)
        _separationRangeTss->setData(m_model->blackCurveType());
    _maxBlackNeutralAmountTss->setData(float(m_model->maximumBlack()));
    _blackStartHueLikenessTss->setData(m_model->blackStart());
}

// Common path of the four extra ink buttons, ink being 1 to 4. The selection is stored first, so
// that slots run while the controls are filled address this ink.
void PrinterProfileSettingsView::selectExtraInk(int ink, bool checked)
{
    if (!checked || m_model->settings()->colorSpace() < 1)
        return;
    m_selectedInk = ink;
    showExtraInkControls(ink);
}

void PrinterProfileSettingsView::on__cmyk1Button_toggled(bool checked) { selectExtraInk(1, checked); }
void PrinterProfileSettingsView::on__cmyk2Button_toggled(bool checked) { selectExtraInk(2, checked); }
void PrinterProfileSettingsView::on__cmyk3Button_toggled(bool checked) { selectExtraInk(3, checked); }
void PrinterProfileSettingsView::on__cmyk4Button_toggled(bool checked) { selectExtraInk(4, checked); }

// Gives the shared controls another meaning for an extra ink: the check box stands for preserving
// the gamut, the curve slider for the ink's curve, maximum black for its saturation range and
// black start for its hue range. on__cmyk0Button_toggled reverses all of this.
void PrinterProfileSettingsView::showExtraInkControls(int ink)
{
    // The ink is returned by value, so the controls filled below all show the state from before
    // this switch, even if one of them changes the record.
    const PlusNColor color = m_model->plusNColor(ink);
    _inkCurveLabel->setText(tr("Ink-L Curve"));
    m_editor->setYAxisTitle(QStringLiteral("Ink%"));
    _intelligentBlackLabel->setText(tr("Intelligent ink:"));
    _intelligentBlackLabel->setWhatsThis(QStringLiteral("useintelligentink"));
    for (QWidget* w : std::initializer_list<QWidget*>{_inkCoverageLabel, _inkLimitTss, _useMaxBlackLabel,
                                                      _maxBlackCheckBox, _blackWidthLabel, _blackWidthTss})
        w->hide();
    _separationsLabel->setText(tr("Ink curve:"));
    _separationsLabel->setWhatsThis(QStringLiteral("inkcurve"));
    // Four words for the positions 0 to 3; black uses eight words on the same slider.
    _separationRangeTss->setLowerLimit(0);
    _separationRangeTss->setUpperLimit(3);
    _separationRangeTss->setTextList({tr("min"), tr("light"), tr("med"), tr("heavy")});
    _maxBlackNeutralAmountLabel->setText(tr("Saturation range:"));
    _maxBlackNeutralAmountLabel->setWhatsThis(QStringLiteral("neutralamount"));
    _blackStartHueLikenessLabel->setText(tr("Hue range:"));
    _blackStartHueLikenessLabel->setWhatsThis(QStringLiteral("huelikeness"));
    // The hue range goes up to 100, while black start on the same slider ends at 90.
    _blackStartHueLikenessTss->setUpperLimit(100);
    // Maximum black may have disabled these controls. It does not apply to extra inks, so they are
    // enabled again.
    for (QWidget* w : std::initializer_list<QWidget*>{_intelligentBlackLabel, _intelligentBlackCheckBox,
                                                      _separationsLabel, _separationRangeTss, _maxBlackNeutralAmountLabel,
                                                      _maxBlackNeutralAmountTss, _blackStartHueLikenessLabel,
                                                      _blackStartHueLikenessTss})
        w->setEnabled(true);
    {
        const QSignalBlocker block(_intelligentBlackCheckBox);
        _intelligentBlackCheckBox->setChecked(color.preserveGamut);
    }
    _inkCurveImageLabel->setStyleSheet(swatchStyle(inkColor(color)));
    m_model->updateCurve(ink);
    // The model knows curve kinds up to 4 but the slider ends at 3, so kind 4 is shown as "heavy".
    _separationRangeTss->setData(std::min(color.curveKind, 3));
    _maxBlackNeutralAmountTss->setData(float(color.neutralAmount));
    _blackStartHueLikenessTss->setData(float(color.hueLikeness));
}

// --- separations ----------------------------------------------------------------------------------

void PrinterProfileSettingsView::showMaximumBlackPage(bool on)
{
    // Swaps the page of the stack for one without entries while maximum black is used, and back
    // again afterwards. Calling it twice with the same value changes nothing the second time.
    if (on) {
        // The page to return to is remembered just once, on the way in. Storing it again while the
        // page without entries is shown would make that page its own way back.
        if (_stackedWidget->currentWidget() != _noEntryPage) {
            m_savedCurvePage = _stackedWidget->currentWidget();
            _stackedWidget->setCurrentWidget(_noEntryPage);
        }
    } else if (_stackedWidget->currentWidget() == _noEntryPage) {
        // When no page has been remembered, the curve page is shown.
        _stackedWidget->setCurrentWidget(m_savedCurvePage ? m_savedCurvePage : _curveWidgetPage);
    }
}

void PrinterProfileSettingsView::on__maxBlackCheckBox_stateChanged(int state)
{
    if (!m_model)
        return;
    const bool on = state == Qt::Checked;
    // The record is changed first, then the controls and the page follow. onProfileSettingsUpdated
    // repeats the last two steps by itself, because it blocks this slot.
    m_model->setUseMaximumBlack(on);
    onEnableBlackgenerationControls(!on);
    showMaximumBlackPage(on);
    clearDefaultSeparations();
}

void PrinterProfileSettingsView::on__intelligentBlackCheckBox_stateChanged(int state)
{
    // The check box is shared: with an extra ink selected it sets that ink's gamut preservation
    // and leaves black's setting alone.
    if (m_selectedInk > 0)
        m_model->setInkPreserveGamut(m_selectedInk, state != 0);
    else
        m_model->setUseIntelligentBlack(state != 0);
    clearDefaultSeparations();
}

// Called by each slot that changes a separation setting. While the flag is unset it does nothing,
// so the slots can run during the filling in of the defaults without touching the check mark.
void PrinterProfileSettingsView::clearDefaultSeparations()
{
    if (!m_defaultSeparationsActive)
        return;
    // The check box emits stateChanged when it is unchecked here; its slot returns for any state
    // but checked, so no defaults are applied again.
    m_defaultSeparationsActive = false;
    _defaultSeparationsCheckBox->setChecked(false);
}

// The counterpart for the advanced defaults, called when smoothness, ICC version or chromatic
// adaptation changes.
void PrinterProfileSettingsView::clearDefaultAdvanced()
{
    if (!m_defaultAdvancedActive)
        return;
    m_defaultAdvancedActive = false;
    _defaultAdvancedCheckBox->setChecked(false);
}

void PrinterProfileSettingsView::onInkLimitDataChanged(float value)
{
    // The model may store another value than it was given, raising a limit below 120 for instance,
    // so the slider is set again from the record below.
    m_model->setInkLimit(value);
    // The record keeps the limit the colour space allows.
    _inkLimitTss->setData(float(m_model->settings()->inkLimit()));
    clearDefaultSeparations();
}

void PrinterProfileSettingsView::onBlackWidthDataChanged(float value)
{
    m_model->setBlackWidth(value);
    clearDefaultSeparations();
}

void PrinterProfileSettingsView::onBlackStartHueLikenessDataChanged(float value)
{
    // The slider holds the hue range of an extra ink or the black start. The latter is a whole
    // number and loses its fraction: 37.8 is stored as 37.
    if (m_selectedInk > 0)
        m_model->setInkHueLikeness(m_selectedInk, value);
    else
        m_model->setBlackStart(int(value));
    clearDefaultSeparations();
}

void PrinterProfileSettingsView::onMaxBlackNeutralAmountDataChanged(float value)
{
    if (m_selectedInk > 0)
        m_model->setInkNeutralAmount(m_selectedInk, value);
    else
        m_model->setMaximumBlack(value);
    clearDefaultSeparations();
}

void PrinterProfileSettingsView::onSeparationsRangeDataChanged(float value)
{
    // The value is checked against the codes the model knows, 0 to 4 for an extra ink and 0 to 7
    // for black; one outside is dropped. The curve is rebuilt in either case, so the plot shows
    // what the record holds.
    if (m_selectedInk > 0) {
        if (value >= 0 && value <= 4)
            m_model->setInkCurve(m_selectedInk, int(value));
    } else if (value >= 0 && value <= 7) {
        m_model->setBlackCurveType(int(value));
    }
    m_model->updateCurve(m_selectedInk);
    clearDefaultSeparations();
}

// Puts the separation defaults into both the controls and the record. Unchecking the box changes
// no setting. The slots are called directly with each value, so the record gets it whether or not
// the slider announces a position set by code.
void PrinterProfileSettingsView::on__defaultSeparationsCheckBox_stateChanged(int state)
{
    if (state != Qt::Checked)
        return;
    OverrideCursor wait(Qt::WaitCursor);
    const int cs = m_model->settings()->colorSpace();
    if (cs == 1)
        _previewButton->setChecked(true);
    else if (cs >= 2 && cs <= 5)
        _cmyk0Button->setChecked(true);
    if (cs < 0 || cs > 5)
        return;
    // The full range of the colour space, for example 400 for colour space 1 and 600 for 3.
    const float inkLimit = float((cs + 3) * 100);
    _inkLimitTss->setData(inkLimit);
    onInkLimitDataChanged(inkLimit);
    // If maximum black was on, its slot runs here, enables the curve controls and leaves the page
    // without entries before the values are set.
    _maxBlackCheckBox->setChecked(false);
    _intelligentBlackCheckBox->setChecked(true);
    // Black width 50, curve type 4 ("med+"), black start 30 and maximum black 100, each paired
    // with the slot that passes it to the model.
    const struct {
        DravikStyleSliderWidget* slider;
        float value;
        void (PrinterProfileSettingsView::*slot)(float);
    } defaults[] = {{_blackWidthTss, 50, &PrinterProfileSettingsView::onBlackWidthDataChanged},
                    {_separationRangeTss, 4, &PrinterProfileSettingsView::onSeparationsRangeDataChanged},
                    {_blackStartHueLikenessTss, 30, &PrinterProfileSettingsView::onBlackStartHueLikenessDataChanged},
                    {_maxBlackNeutralAmountTss, 100, &PrinterProfileSettingsView::onMaxBlackNeutralAmountDataChanged}};
    for (const auto& d : defaults) {
        d.slider->setData(d.value);
        (this->*d.slot)(d.value);
    }
    // Set last, because the slots above call clearDefaultSeparations, which takes a set flag back
    // together with the check mark.
    m_defaultSeparationsActive = true;
}

// --- perceptual, tables, advanced -----------------------------------------------------------------

void PrinterProfileSettingsView::switchPerceptualToCustom()
{
    // Row 0 is "Custom", the item of code 0. Selecting it from code does not emit activated, so no
    // preset is applied over the value the user has just changed.
    _perceptualRenderingComboBox->setCurrentIndex(0);
    // Changes the type and nothing else; contrast, saturation and neutral grey keep their values,
    // of which one is new.
    m_model->setPerceptualType(0);
}

void PrinterProfileSettingsView::onSmoothnessDataChanged(float value)
{
    m_model->setSmoothness(value);
    clearDefaultAdvanced();
}

void PrinterProfileSettingsView::onContrastDataChanged(float value)
{
    // Moves the slider's -50 to 50 to the 0 to 100 of the record: 20 is stored as 70, and
    // onProfileSettingsUpdated subtracts the 50 again.
    m_model->setContrast(value + 50.0);
    switchPerceptualToCustom();
}

void PrinterProfileSettingsView::onSaturationDataChanged(float value)
{
    m_model->setSaturation(value + 50.0);
    switchPerceptualToCustom();
}

void PrinterProfileSettingsView::onNeutralizeGrayDataChanged(float value)
{
    // Neutral grey has the same scale of 0 to 100 on the slider and in the record, so nothing is
    // added.
    m_model->setNeutralizeGray(value);
    switchPerceptualToCustom();
}

void PrinterProfileSettingsView::on__perceptualRenderingComboBox_activated(int index)
{
    if (m_ignoreSettingsUpdates || index < 0)
        return;
    // A preset's contrast, saturation and neutral grey come with it.
    m_model->applyPerceptualPreset(_perceptualRenderingComboBox->itemData(index).toInt());
    // Shows what the preset brought along: "Colorful" stores 90, 90 and 75, which puts contrast
    // and saturation at 40 and neutral grey at 75.
    onProfileSettingsUpdated();
}

void PrinterProfileSettingsView::on__tableSizeComboBox_activated(int index)
{
    if (m_ignoreSettingsUpdates || index < 0)
        return;
    // A table type's table sizes and bit depth come with it.
    m_model->applyTableType(_tableSizeComboBox->itemData(index).toInt());
    // Remembers whether the custom type in row 0 is selected, which lets switchTableTypeToCustom
    // skip its work.
    m_customTableSizes = index == 0;
    onProfileSettingsUpdated();
}

// Called after a table size or the bit depth was changed singly, since the values then no longer
// follow a named table type. The values themselves stay as chosen.
void PrinterProfileSettingsView::switchTableTypeToCustom()
{
    if (m_customTableSizes)
        return;
    {
        // While this holds, onProfileSettingsUpdated returns at once, so an update announced
        // during the switch cannot refill the boxes halfway. The former value comes back at the
        // end of the block.
        QScopedValueRollback<bool> ignore(m_ignoreSettingsUpdates, true);
        _tableSizeComboBox->setCurrentIndex(0);
        m_model->setTableType(0);
    }
    m_customTableSizes = true;
}

void PrinterProfileSettingsView::on__aToBTableSizeComboBox_activated(int index)
{
    // The code is found through the item's text rather than its row, so the order of the items in
    // the box need not match the codes.
    m_aToBTableSize = ProfileSettingsChoices::indexOf(ProfileSettingsChoices::aToBTableSizeNames(),
                                                      _aToBTableSizeComboBox->itemText(index), 0);
    m_model->setAToBTableSize(m_aToBTableSize);
    switchTableTypeToCustom();
}

void PrinterProfileSettingsView::on__bToATableSizeComboBox_activated(int index)
{
    m_bToATableSize = ProfileSettingsChoices::indexOf(ProfileSettingsChoices::bToATableSizeNames(),
                                                      _bToATableSizeComboBox->itemText(index), 0);
    m_model->setBToATableSize(m_bToATableSize);
    switchTableTypeToCustom();
}

void PrinterProfileSettingsView::on__bitDepthComboBox_activated(int index)
{
    // Row 1 is 8 bit and any other row 16 bit, the same assignment onProfileSettingsUpdated uses
    // in the other direction.
    const int bits = index == 1 ? 8 : 16;
    // Choosing the current depth again must not turn a named table type into the custom one.
    if (bits == m_model->settings()->bitDepth())
        return;
    m_model->setBitDepth(bits);
    switchTableTypeToCustom();
}

void PrinterProfileSettingsView::on__versionComboBox_currentIndexChanged(int index)
{
    // Row 1 is ICC version 4, any other row version 2. The slot also runs when the advanced
    // defaults select the row by code.
    m_model->setIccVersion(index == 1 ? 4 : 2);
    clearDefaultAdvanced();
}

void PrinterProfileSettingsView::on__chromeAdaptComboBox_currentIndexChanged(int index)
{
    // The index is -1 when the box has no current item; there is no code to store then.
    if (index < 0)
        return;
    m_model->setChromaticAdaptation(_chromeAdaptComboBox->itemData(index).toInt());
    clearDefaultAdvanced();
    // A white point depends on the chromatic adaptation, so its shown values are worked out again
    // after the model has the new one.
    emit sgUpdateWhitePointValues();
}

// Sets smoothness 50, chromatic adaptation 0 and ICC version 4. Unchecking the box leaves the
// settings as they are.
void PrinterProfileSettingsView::on__defaultAdvancedCheckBox_stateChanged(int state)
{
    if (state != Qt::Checked)
        return;
    _smoothnessTss->setData(50);
    onSmoothnessDataChanged(50);
    // Stored directly as well, because selecting row 0 emits nothing when that row is current
    // already.
    m_model->setChromaticAdaptation(0);
    _chromeAdaptComboBox->setCurrentIndex(0);
    _versionComboBox->setCurrentIndex(1);
    // Set after the changes above, whose slots call clearDefaultAdvanced and would take the flag
    // back.
    m_defaultAdvancedActive = true;
}

// --- sections and views ---------------------------------------------------------------------------

namespace {
// Opens or closes a section's body to match the checked state that its button's clicked signal
// carries.
void fold(KvShrinkWidget* body, bool open)
{
    if (open)
        body->expand();
    else
        body->collapse();
}
} // namespace

void PrinterProfileSettingsView::on__separationSettingsButton_clicked(bool checked)
{
    // This state is not stored, unlike that of the three sections below, because showEvent checks
    // the button again whenever the page appears.
    fold(_separationSettingsWidget, checked);
}

void PrinterProfileSettingsView::on__perceptualRenderingButton_clicked(bool checked)
{
    fold(_perceptualRenderingWidget, checked);
    // Stored at each click, for applyStoredSectionStates to restore when the page is next created.
    WorkflowSettings::instance()->setPerceptualNodeExpanded(checked);
}

void PrinterProfileSettingsView::on__tablesButton_clicked(bool checked)
{
    fold(_tablesWidget, checked);
    WorkflowSettings::instance()->setTablesNodeExpanded(checked);
}

void PrinterProfileSettingsView::on__advancedSettingsButton_clicked(bool checked)
{
    fold(_advancedSettingsWidget, checked);
    WorkflowSettings::instance()->setAdvancedNodeExpanded(checked);
}

void PrinterProfileSettingsView::on__curveButton_toggled(bool checked)
{
    if (!checked)
        return;
    _stackedWidget->setCurrentWidget(_curveWidgetPage);
    // The width of the curve depends on that of the stack, so it is fitted when its page comes to
    // the front.
    fitPreviewAndCurve();
    // Keeps the two button pairs alike. Checking the other pair's button calls this function once
    // more; by then both are checked, setChecked emits nothing, and the calls end.
    _curveButton->setChecked(true);
    _curveButton2->setChecked(true);
}

void PrinterProfileSettingsView::on__previewButton_toggled(bool checked)
{
    if (!checked)
        return;
    _stackedWidget->setCurrentWidget(_previewWidgetPage);
    // As with the curve buttons, the second call finds both buttons checked and goes no further.
    _previewButton->setChecked(true);
    _previewButton2->setChecked(true);
}

void PrinterProfileSettingsView::on__curveButton2_toggled(bool checked) { on__curveButton_toggled(checked); }
void PrinterProfileSettingsView::on__previewButton2_toggled(bool checked) { on__previewButton_toggled(checked); }

void PrinterProfileSettingsView::fitPreviewAndCurve()
{
    // The label is at least 254 pixels wide: a panel of 200 counts as 270, less 16. A panel of 500
    // gives 484.
    _inkCurveLabel->setFixedWidth(std::max(270, m_previewPanel->width()) - 16);
    // The curve is made no wider than its main widget is high and leaves 30 pixels of the stack
    // free. A height of 400 in a stack 380 wide gives 350; a stack narrower than 30 gives 0 rather
    // than a negative width.
    _reflectionContainerWidgetCurve->setFixedWidth(
        std::max(0, std::min(_reflectionContainerWidgetCurve->mainWidgetSize().height(), _stackedWidget->width() - 30)));
}

void PrinterProfileSettingsView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first; the widths are fitted afterwards.
    QWidget::resizeEvent(event);
    fitPreviewAndCurve();
}

// Brings the page up to date each time it appears, since the shared record can change while the
// page is hidden. It returns to black as the selected ink and opens the separation section.
void PrinterProfileSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_model)
        return;
    // Runs before the colour space is read, so that the steps below work with the updated record.
    m_model->onUpdateProfileSettings();
    const int cs = m_model->settings()->colorSpace();
    if (cs >= 1)
        m_model->updateCurve(0);
    // Agrees with the black curve requested just above: if an extra ink was selected, this turns
    // the shared controls back to black.
    _cmyk0Button->setChecked(true);
    updateInkSwatches();
    _separationSettingsButton->setChecked(true);
    if (cs >= 1)
        _separationSettingsWidget->expand();
    if (cs == 1)
        _previewButton->setChecked(true);
    _separationSettingsButton->setFocus();
}

// --- settings into controls -----------------------------------------------------------------------

void PrinterProfileSettingsView::onProfileSettingsUpdated()
{
    // Set while switchTableTypeToCustom changes the type; the controls hold the user's new values
    // then and must not be refilled.
    if (m_ignoreSettingsUpdates)
        return;
    const ProfileSettingsInfo* s = m_model->settings();
    _printerProfileSettingsLabel->setText(m_profileSettingsTitle);
    showInkLimit();
    // The blocks last to the end of the function. They keep the values shown here from going back
    // to the model as changes and from clearing the default marks. The boxes connected to
    // activated need none.
    const QSignalBlocker blockIntelligent(_intelligentBlackCheckBox);
    const QSignalBlocker blockMaxBlack(_maxBlackCheckBox);
    const QSignalBlocker blockAdaptation(_chromeAdaptComboBox);
    const QSignalBlocker blockVersion(_versionComboBox);
    // With an extra ink selected, the shared controls hold that ink's values, so black's settings
    // are left out here and in the two similar tests below.
    if (m_selectedInk == 0)
        _intelligentBlackCheckBox->setChecked(s->useIntelligentBlack());
    _blackWidthTss->setData(s->blackWidth());
    if (m_selectedInk == 0) {
        _maxBlackNeutralAmountTss->setData(int(s->maximumBlack()));
        _blackStartHueLikenessTss->setData(s->blackStart());
    }
    // Found by code. A code the box lacks gives -1 and leaves it without a selection.
    _chromeAdaptComboBox->setCurrentIndex(_chromeAdaptComboBox->findData(s->chromaticAdaptation()));
    if (m_selectedInk == 0 && s->blackCurveType() >= 0 && s->blackCurveType() <= 7)
        _separationRangeTss->setData(s->blackCurveType());
    selectText(_perceptualRenderingComboBox, ProfileSettingsChoices::perceptualTypeNames().value(s->perceptualType()));
    _smoothnessTss->setData(int(s->smoothness()));
    // Turns the 0 to 100 of the record into the slider's -50 to 50, dropping a fraction first:
    // 70.6 becomes 70 and is shown as 20.
    _contrastTss->setData(int(s->contrast()) - 50);
    _saturationTss->setData(int(s->saturation()) - 50);
    _neutralizeGrayTss->setData(int(s->neutralizeGray()));
    m_aToBTableSize = s->aToBTableSize();
    m_bToATableSize = s->bToATableSize();
    selectText(_aToBTableSizeComboBox, ProfileSettingsChoices::aToBTableSizeNames().value(m_aToBTableSize));
    selectText(_bToATableSizeComboBox, ProfileSettingsChoices::bToATableSizeNames().value(m_bToATableSize));
    selectText(_tableSizeComboBox, ProfileSettingsChoices::tableTypeNames().value(s->tableType()));
    // Its slot is blocked, so the enabling of the controls and the change of page that normally
    // follow are done by the next statements.
    _maxBlackCheckBox->setChecked(s->useMaximumBlack());
    // Maximum black disables the curve controls for black alone; with an extra ink selected they
    // stay enabled even when it is on.
    onEnableBlackgenerationControls(!s->useMaximumBlack() || m_selectedInk > 0);
    // RGB keeps its empty page, whatever the record says about maximum black.
    if (s->colorSpace() >= 1)
        showMaximumBlackPage(s->useMaximumBlack());
    // Version 2 is row 0 and any other version row 1; for the bit depth, 8 is row 1 and any other
    // row 0.
    _versionComboBox->setCurrentIndex(s->iccVersion() == 2 ? 0 : 1);
    _bitDepthComboBox->setCurrentIndex(s->bitDepth() == 8 ? 1 : 0);
    // For CMYK the preview is the page shown first, so it is drawn again right away.
    if (s->colorSpace() == 1)
        onRefreshPreviewImage();
    if (m_selectedInk == 0)
        _cmyk0Button->setChecked(true);
    // Comes after the chromatic adaptation has been selected, as the white point shown depends on
    // it.
    onUpdateWhitePointValues();
}

void PrinterProfileSettingsView::onUpdateCurve(const QList<BlackCoordinate>& samples)
{
    // The samples belong to the ink that updateCurve was last called for, black or extra, and
    // replace the curve on the plot.
    m_editor->setCurve(samples);
}

// --- print preview --------------------------------------------------------------------------------

void PrinterProfileSettingsView::onRefreshPreviewImage()
{
    // Passes the request on to the panel. It arrives by the model's signal after a change of
    // settings, or directly from onProfileSettingsUpdated.
    m_previewPanel->onRefreshPreviewImage();
}
