/*
 * Shows one patch in six foldable panels: target, colour sample, reflectance, Lab, density and
 * XYZ. showPatch stores the patch, derives flags from what it holds, shows the panels that have
 * data and then fills them, the measured ones once for each of the conditions M0 to M2. The combo
 * boxes and the minus-paper box change a field or a setting and run updateMeasuredPanels again on
 * the stored patch. Densities can be taken relative to the chart's paper patch, which has to be
 * found before the measured panels are filled.
 */
#include "PatchViewerWidget.h"

#include "ChromaticityWidget.h"
#include "ColorValue.h"
#include "DensityColorValue.h"
#include "DeviceBaseCalibration.h"
#include "LabColorValue.h"
#include "LchColorValue.h"
#include "MeasuredColorValue.h"
#include "PaperPatchFinder.h"
#include "QuorlenSettings.h"
#include "SpectralColorValue.h"
#include "SpectralCurvePlot.h"
#include "TestChartInfo.h"
#include "ViewingIlluminant.h"
#include "WorkflowModel.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {
// The neutral names of the density standards, stored in the settings (key order).
const char* const kDensityNames[7] = {"Status T", "Status E", "Status I", "Status A", "Status M", "Type 1", "Type 2"};

// Infinite and NaN values count as missing, as does anything from -9999 down. Small negative
// numbers are kept, since a density less the paper's can fall below zero.
bool missing(double value)
{
    return !std::isfinite(value) || value <= -9999.0;
}

// The measurement's value in one colour space, as that space's type; null where it holds none.
template <class T>
T* storedValue(const KvCT::MeasuredColorValue* measured, int space, bool (KvCT::ColorValue::*as)(T*&))
{
    // The member pointer passed as the last argument fixes T, so space and conversion must belong
    // together, such as KV_CS_LAB with asLab. A null measurement is allowed and gives null, which
    // lets callers pass on a failed lookup.
    KvCT::ColorValue* value = nullptr;
    T* typed = nullptr;
    return measured && measured->colorValue(space, value) && value && (value->*as)(typed) ? typed : nullptr;
}
} // namespace

PatchViewerWidget::PatchViewerWidget(TestChartInfo* chart, int plotKind, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
    , m_plotKind(plotKind)
{
    setupUi(this);
    // activated is emitted when the user picks an entry, not by setCurrentIndex, so the code below
    // can set these boxes without running the slots.
    connect(_cbDensityStandards, qOverload<int>(&QComboBox::activated), this,
            &PatchViewerWidget::on__cbDensityStandards_activated);
    connect(_cbCieIlluminants, qOverload<int>(&QComboBox::activated), this,
            &PatchViewerWidget::on__cbCieIlluminants_activated);
    connect(_cbCieObservers, qOverload<int>(&QComboBox::activated), this,
            &PatchViewerWidget::on__cbCieObservers_activated);
    connect(_cbLabLch, qOverload<int>(&QComboBox::activated), this, &PatchViewerWidget::on__cbLabLch_activated);
    connect(_cbXYZxyY, qOverload<int>(&QComboBox::activated), this, &PatchViewerWidget::on__cbXYZxyY_activated);
    // Unlike activated, stateChanged is also emitted by setChecked. That is why code that clears
    // this box uses a QSignalBlocker and stores the setting itself.
    connect(_checkBoxMinusPaper, &QCheckBox::stateChanged, this,
            &PatchViewerWidget::on__checkBoxMinusPaper_stateChanged);
    for (int& f : m_flags)
        f = -1;
    // -1 differs from both 0 and 1, so the first applyPanelVisibility sets every panel whatever
    // the flags are.
    for (int& f : m_applied)
        f = -1;
    // Must be read before fillDensityStandards, which selects this entry in the box.
    m_densityStandard = densityStandardOfSetting(QuorlenSettings::instance()->selectedDensityType());
    setObjectName(QStringLiteral("_patchViewerWidget"));

    _chromaticityWidget->hideExtraLabels();
    _chromaticityWidget->setViewButtonsVisible(false);

    _cbCieIlluminants->clear();
    // The illuminant's code travels as item data because it is not the row: row 1 holds code 3.
    for (const auto& choice : illuminantChoices())
        _cbCieIlluminants->addItem(choice.second, choice.first);
    setPlotKind(m_plotKind);
    fillDensityStandards();
    connectPanelButtons();

    // The first index is the measurement condition, the same number that measuredColor takes.
    QWidget* cards[3][4] = {{_widgetLabM0, _widgetXxzM0, _widgetVisualSampleM0, _widgetDensityM0},
                            {_widgetLabM1, _widgetXxzM1, _widgetVisualSampleM1, _widgetDensityM1},
                            {_widgetLabM2, _widgetXxzM2, _widgetVisualSampleM2, _widgetDensityM2}};
    // The initialisers leave the cards empty; the loop below fills them from the table above. The
    // density labels run visual, red, green, blue, and updateDensity relies on that order.
    const ConditionLabels labels[3] = {
        {{}, _visualLabelM0, {_labelM0L, _labelM0a, _labelM0b}, {_labelM0L_val, _labelM0a_val, _labelM0b_val},
         {_labelM0X, _labelM0Y, _labelM0Z}, {_labelM0X_val, _labelM0Y_val, _labelM0Z_val},
         {_labelM0VISUAL, _labelM0RED, _labelM0GREEN, _labelM0BLUE},
         {_labelM0VISUAL_val, _labelM0RED_val, _labelM0GREEN_val, _labelM0BLUE_val}},
        {{}, _visualLabelM1, {_labelM1L, _labelM1a, _labelM1b}, {_labelM1L_val, _labelM1a_val, _labelM1b_val},
         {_labelM1X, _labelM1Y, _labelM1Z}, {_labelM1X_val, _labelM1Y_val, _labelM1Z_val},
         {_labelM1VISUAL, _labelM1RED, _labelM1GREEN, _labelM1BLUE},
         {_labelM1VISUAL_val, _labelM1RED_val, _labelM1GREEN_val, _labelM1BLUE_val}},
        {{}, _visualLabelM2, {_labelM2L, _labelM2a, _labelM2b}, {_labelM2L_val, _labelM2a_val, _labelM2b_val},
         {_labelM2X, _labelM2Y, _labelM2Z}, {_labelM2X_val, _labelM2Y_val, _labelM2Z_val},
         {_labelM2VISUAL, _labelM2RED, _labelM2GREEN, _labelM2BLUE},
         {_labelM2VISUAL_val, _labelM2RED_val, _labelM2GREEN_val, _labelM2BLUE_val}}};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = labels[i];
        for (int k = 0; k < 4; ++k)
            m_labels[i].cards[k] = cards[i][k];
    }
}

PatchViewerWidget::~PatchViewerWidget() = default;

QList<QPair<int, QString>> PatchViewerWidget::illuminantChoices()
{
    QList<QPair<int, QString>> choices;
    // Code 1 has to stay first: updateMeasuredPanels goes back to row 0 when no spectrum could be
    // converted.
    for (int code : {1, 3, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        choices.append({code, ViewingIlluminant::standardName(code)});
    return choices;
}

// Returns a key from 0 to 6 for a neutral name. These are tried first, so the stored text does not
// depend on the language of the program.
int PatchViewerWidget::densityStandardOfSetting(const QString& text)
{
    for (int key = 0; key < 7; ++key) {
        if (text == QLatin1String(kDensityNames[key]))
            return key;
    }
    // A name as an older version stored it (translated).
    const QMap<int, QString>& names = DeviceBaseCalibration::densityStatusNames();
    // The default of -1 tells an unknown name from key 0; an unknown name then falls back to key
    // 0.
    const int key = names.key(text, -1);
    return key >= 0 ? key : 0;
}

// The inverse of densityStandardOfSetting for keys 0 to 6: key 5 gives "Type 1", which reads back
// as 5. Other keys give the name of key 0.
QString PatchViewerWidget::densityStandardSettingName(int key)
{
    return key >= 0 && key < 7 ? QLatin1String(kDensityNames[key]) : QLatin1String(kDensityNames[0]);
}

// Turns a missing value into "-", so callers need not test for it. With width 0 and two decimals,
// 1.375 less 0.125 prints as 1.25.
QString PatchViewerWidget::number(double value, int width, int decimals)
{
    if (missing(value))
        return QStringLiteral("-");
    return QString("%1").arg(value, width, 'f', decimals);
}

// Taking the arrays by reference fixes their size at three, so a longer list does not compile.
void PatchViewerWidget::showTriple(QLabel* const (&names)[3], QLabel* const (&values)[3],
                                   const char* const (&texts)[3], const double (&numbers)[3], int decimals)
{
    for (int k = 0; k < 3; ++k) {
        names[k]->setText(QLatin1String(texts[k]));
        values[k]->setText(number(numbers[k], 0, decimals));
    }
}

// x and y are written even when the result is false, so the caller must check it. They belong to
// the last point that could be plotted, which may come from an earlier patch.
bool PatchViewerWidget::plottedPoint(double& x, double& y) const
{
    x = m_pointX;
    y = m_pointY;
    return m_pointPlotted;
}

void PatchViewerWidget::setPlotKind(int kind)
{
    _spectralCurvePlot->setPlotType(kind, true);
}

void PatchViewerWidget::fillDensityStandards()
{
    _cbDensityStandards->clear();
    const QMap<int, QString>& names = DeviceBaseCalibration::densityStatusNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        _cbDensityStandards->addItem(it.value());
    // Uses the key as a row number. This holds because QMap iterates in ascending key order,
    // provided the keys run from 0 without gaps; on__cbDensityStandards_activated relies on the
    // same match.
    _cbDensityStandards->setCurrentIndex(m_densityStandard);
}

// ---- Showing a patch -----------------------------------------------------------------------------

void PatchViewerWidget::showPatch(const KvCT::Patch& patch)
{
    // The copy comes first because the steps below read m_patch, and the flags must be computed
    // before the panels are shown or filled.
    m_patch = patch;
    computePanelFlags();
    applyPanelVisibility();
    updateTargetPanel();
    // Without a chart there is no paper. The search has to run before updateMeasuredPanels, since
    // updateDensity subtracts the densities of m_paper.
    const bool found = m_chart && PaperPatchFinder::findPaperPatch(m_paper, m_chart->patchList());
    if (!found)
        m_paper = KvCT::Patch();
    _checkBoxMinusPaper->setEnabled(found);
    if (!found && _checkBoxMinusPaper->isChecked()) {
        // Without the blocker, setChecked would run the slot and refill the measured panels before
        // their turn below. The blocked slot would also have stored the setting, so that is done
        // by hand.
        const QSignalBlocker block(_checkBoxMinusPaper);
        _checkBoxMinusPaper->setChecked(false);
        QuorlenSettings::instance()->setValue(kMinusPaperKey, false);
    }
    updateMeasuredPanels();

    const int id = patch.location().sampleId();
    const QString idText = id < 0 ? tr("N/A") : QString::number(id);
    const QString nameText = patch.sampleName().isEmpty() ? tr("N/A") : patch.sampleName();
    // Both texts go into one arg call, which replaces the markers in a single pass; a sample name
    // that itself contains %1 or %2 stays as it is.
    _sampleLabel->setText(tr("ID: %1    Name: %2").arg(idText, nameText));
    // A patch of a data set read without a chart has no place: "N/A" rather than row 0, page -1.
    const KvCT::PatchLocation& at = patch.location();
    const auto place = [this](int value, bool known) { return known ? QString::number(value) : tr("N/A"); };
    // Row and column count from 0 and are shown from 1, so row 0 appears as 1. The page already
    // counts from 1 and is shown unchanged.
    _locationLabel->setText(tr("Row: %1    Column: %2    Page:%3")
                                .arg(place(at.row() + 1, at.row() >= 0), place(at.column() + 1, at.column() >= 0),
                                     place(at.page(), at.page() >= 1)));
    updateReflectancePlot();
}

void PatchViewerWidget::computePanelFlags()
{
    KvCT::ColorValue* target = nullptr;
    // The limits of 3 and 8 protect updateTargetPanel, which has eight pairs of labels.
    const bool hasTarget = m_patch.targetColor(target) && target && target->coordinates().size() >= 3
                           && target->coordinates().size() <= 8;
    m_flags[Target] = WorkflowModel::currentWorkflowType() != 18 && hasTarget ? 1 : 0;
    KvCT::MeasuredColorValue* found = nullptr;
    m_flags[Reflectance] = m_patch.findMeasuredColorValue(KvCT::ColorTypeList({KV_CS_SPECTRAL}), found) ? 1 : 0;
    // Densities are computed from a spectrum, so they need exactly what the reflectance panel
    // needs. Lab and XYZ can also be stored without one, hence the second lookup below.
    m_flags[Density] = m_flags[Reflectance];
    m_flags[LabFlag] =
        m_flags[Reflectance] || m_patch.findMeasuredColorValue(KvCT::ColorTypeList({KV_CS_LAB}), found) ? 1 : 0;
    m_flags[XyzFlag] =
        m_flags[Reflectance] || m_patch.findMeasuredColorValue(KvCT::ColorTypeList({KV_CS_XYZ}), found) ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        // Relies on M0, M1 and M2 being consecutive flags, as applyPanelVisibility and
        // updateMeasuredPanels do.
        m_flags[M0 + i] = m_patch.measuredColor(i, measured) && measured ? 1 : 0;
    }
    m_flags[Visual] = m_flags[M0] || m_flags[M1] || m_flags[M2] ? 1 : 0;
}

PatchViewerWidget::PanelParts PatchViewerWidget::panelParts(Panel panel) const
{
    // The rows must follow the order of the Panel values, because the panel is used as the index.
    // The list of flags in applyPanelVisibility has to keep the same order.
    const PanelParts parts[PanelCount] = {
        {_targetButton, _targetWidget, _lineTarget},
        {_sampleVisualizationButton, _sampleVisualizationWidget, _lineSampleVisualization},
        {_reflectanceButton, _spectralWidget, _lineReflectance},
        {_cieLabButton, _cieLabWidget, _lineLab},
        {_densityButton, _densityWidget, _lineDensity},
        {_cieXYZButton, _cieXYZWidget, _lineXYZ}};
    return parts[panel];
}

void PatchViewerWidget::setPanelShown(Panel panel, bool shown)
{
    const PanelParts parts = panelParts(panel);
    parts.button->setVisible(shown);
    // setChecked does not emit clicked, so the handler from connectPanelButtons does not run; that
    // is why the contents are shown or hidden explicitly here.
    parts.button->setChecked(shown);
    parts.contents->setVisible(shown);
    parts.line->setVisible(shown);
    if (panel == PanelLab)
        _cbLabLch->setVisible(shown);
    if (panel == PanelXyz)
        _cbXYZxyY->setVisible(shown);
}

void PatchViewerWidget::applyPanelVisibility()
{
    const int current[PanelCount] = {m_flags[Target],   m_flags[Visual],  m_flags[Reflectance],
                                     m_flags[LabFlag], m_flags[Density], m_flags[XyzFlag]};
    for (int p = 0; p < PanelCount; ++p) {
        // Only a changed flag touches its panel, so a panel the user has folded stays folded. If
        // Lab is folded and the next patch has Lab values too, current and applied are both 1 and
        // nothing happens.
        if (current[p] != m_applied[p])
            setPanelShown(Panel(p), current[p] != 0);
    }
    // Filled in ascending order, so first() is the lowest measured condition. The chromaticity
    // point is taken from that one.
    m_conditions.clear();
    for (int i = 0; i < 3; ++i) {
        if (m_flags[M0 + i])
            m_conditions.append(i);
    }
    _cbCieIlluminants->setEnabled(m_flags[Reflectance] != 0);
    _cbCieObservers->setEnabled(m_flags[Reflectance] != 0);
    for (int i = 0; i < 3; ++i) {
        for (QWidget* w : m_labels[i].cards)
            w->setVisible(m_flags[M0 + i] != 0);
    }
    for (int p = 0; p < PanelCount; ++p)
        m_applied[p] = current[p];
}

// ---- Target --------------------------------------------------------------------------------------

void PatchViewerWidget::updateTargetPanel()
{
    KvCT::ColorValue* target = nullptr;
    // Leaving early keeps the old texts, which does not show because a flag of 0 hides the whole
    // panel.
    if (m_flags[Target] != 1 || !m_patch.targetColor(target) || !target)
        return;
    const QColor rgb = target->displayRGB(-1);
    _targetColorLabel->setStyleSheet(
        QString("background-color:rgb(%1, %2, %3);").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue()));
    const QVector<double> values = target->coordinates();
    const int n = values.size();
    QLabel* names[8] = {_label1Color, _label2Color, _label3Color, _label4Color,
                        _label5Color, _label6Color, _label7Color, _label8Color};
    QLabel* texts[8] = {_label1Color_val, _label2Color_val, _label3Color_val, _label4Color_val,
                        _label5Color_val, _label6Color_val, _label7Color_val, _label8Color_val};
    if (n == 3) {
        _targetButton->setText(tr("RGB"));
        const char* const rgbNames[4] = {"R:", "G:", "B:", ""};
        for (int i = 0; i < 4; ++i)
            names[i]->setText(QLatin1String(rgbNames[i]));
        for (int i = 4; i < 8; ++i)
            names[i]->clear();
    } else {
        _targetButton->setText(n == 4 ? tr("CMYK") : tr("%1 Color").arg(n));
        const char* const cmyk[4] = {"C:", "M:", "Y:", "K:"};
        for (int i = 0; i < 4; ++i)
            names[i]->setText(QLatin1String(cmyk[i]));
        // k counts the inks beyond CMYK and goes to label index 3 + k. With n = 6, k = 1 and 2 get
        // the chart's ink names, or "5:" and "6:" where it has none, while 3 and 4 are cleared.
        for (int k = 1; k <= 4; ++k) {
            QLabel* l = names[3 + k];
            if (k > n - 4) {
                l->clear();
                continue;
            }
            const QString ink = m_chart ? m_chart->plusNColor(k).name : QString();
            l->setText(ink.isEmpty() ? tr("%1:").arg(4 + k) : QString("%1:").arg(ink));
        }
    }
    // Labels past the last value are blanked, since the patch shown before may have had more inks.
    for (int i = 0; i < 8; ++i)
        texts[i]->setText(i < n ? number(values.at(i), 4, 2) : QString());
}

// ---- Measured panels -----------------------------------------------------------------------------

void PatchViewerWidget::clearCondition(int condition, bool lab, bool xyz, bool density)
{
    // Puts "-" in the chosen groups of one condition and leaves the names alone. Clearing Lab also
    // turns the swatch neutral grey, as its colour comes from the Lab value.
    ConditionLabels& l = m_labels[condition];
    if (lab) {
        for (QLabel* v : l.labValues)
            v->setText(QStringLiteral("-"));
        l.swatch->setStyleSheet(QStringLiteral("background-color: rgb( 128, 128, 128 );"));
    }
    if (xyz) {
        for (QLabel* v : l.xyzValues)
            v->setText(QStringLiteral("-"));
    }
    if (density) {
        for (QLabel* v : l.densityValues)
            v->setText(QStringLiteral("-"));
    }
}

void PatchViewerWidget::updateMeasuredPanels()
{
    // A call made while the panels are being filled returns at once.
    if (m_refreshing)
        return;
    m_refreshing = true;
    // updateDensity can clear the box halfway through the loop, after earlier conditions were
    // already shown less paper. The old state is kept so that this can be noticed at the end.
    const bool minusPaperBefore = _checkBoxMinusPaper->isChecked();
    bool spectrumConverted = false;
    for (int i = 0; i < 3; ++i) {
        if (!m_flags[M0 + i])
            continue;
        ConditionLabels& l = m_labels[i];
        KvCT::MeasuredColorValue* measured = nullptr;
        m_patch.measuredColor(i, measured);
        KvCT::LabColorValue lab;
        KvCT::XYZColorValue xyz;
        bool haveLab = false;
        bool haveXyz = false;
        // The sources are tried in order: spectrum, stored Lab, stored XYZ. Just the spectrum
        // follows the chosen illuminant and observer; stored values are shown as they were
        // measured.
        if (KvCT::SpectralColorValue* spectral = storedValue(measured, KV_CS_SPECTRAL, &KvCT::ColorValue::asSpectral)) {
            if (spectral->convertTo(lab, m_illuminant, m_observer)) {
                spectrumConverted = true;
                haveLab = true;
                haveXyz = lab.convertTo(xyz);
            }
            updateDensity(i, spectral);
        } else {
            clearCondition(i, false, false, true);
            if (const KvCT::LabColorValue* storedLab = storedValue(measured, KV_CS_LAB, &KvCT::ColorValue::asLab)) {
                lab = *storedLab;
                haveLab = true;
                haveXyz = lab.convertTo(xyz);
            } else if (const KvCT::XYZColorValue* storedXyz =
                           storedValue(measured, KV_CS_XYZ, &KvCT::ColorValue::asXYZ)) {
                // Lab is not derived from stored XYZ, so haveLab stays false and the Lab card
                // shows "-" with a grey swatch.
                xyz = *storedXyz;
                haveXyz = true;
            }
        }
        // Each card shows its first form, then the second where that is chosen and can be had; a card
        // whose chosen form cannot be had keeps the first form's names over "-".
        const bool asLch = _cbLabLch->currentIndex() == 1;
        const bool asYxy = _cbXYZxyY->currentIndex() == 1;
        KvCT::LchColorValue lch;
        KvCT::YxyColorValue yxy;
        if (haveLab) {
            // The L, a, b form is written even when Lch is chosen. It supplies the names that
            // remain if the conversion below fails, and the swatch is set along with it.
            showTriple(l.labNames, l.labValues, {"L:", "a:", "b:"}, {lab.L(), lab.a(), lab.b()}, 2);
            const QColor rgb = lab.displayRGB(-1);
            l.swatch->setStyleSheet(
                QString("background-color: rgb( %1, %2, %3 );").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue()));
        }
        // There are three outcomes: Lch replaces the first form, a missing Lab or failed Lch
        // clears the card, and a plain Lab choice passes both tests and leaves the card as
        // written. The XYZ card below works the same way.
        if (haveLab && asLch && lab.convertTo(lch))
            showTriple(l.labNames, l.labValues, {"L:", "c:", "h:"}, {lch.L(), lch.C(), lch.h()}, 2);
        else if (!haveLab || asLch)
            clearCondition(i, true, false, false);
        if (haveXyz)
            showTriple(l.xyzNames, l.xyzValues, {"X:", "Y:", "Z:"}, {xyz.X(), xyz.Y(), xyz.Z()}, 3);
        if (haveXyz && asYxy && xyz.toYxy(yxy))
            showTriple(l.xyzNames, l.xyzValues, {"x:", "y:", "Y:"}, {yxy.x(), yxy.y(), yxy.Y()}, 3);
        else if (!haveXyz || asYxy)
            clearCondition(i, false, true, false);
    }
    if (spectrumConverted) {
        _cbCieIlluminants->setEnabled(true);
        _cbCieObservers->setEnabled(true);
    } else {
        // setCurrentIndex does not run the slots, so m_illuminant and m_observer are reset by hand
        // to match. The user's choice is therefore gone when the next patch with a spectrum is
        // shown.
        _cbCieIlluminants->setCurrentIndex(0);
        _cbCieObservers->setCurrentIndex(0);
        _cbCieIlluminants->setEnabled(false);
        _cbCieObservers->setEnabled(false);
        m_illuminant = _cbCieIlluminants->count() > 0 ? _cbCieIlluminants->itemData(0).toInt() : 1;
        m_observer = 0;
    }
    // Comes after the reset above because the point is computed with the same illuminant and
    // observer.
    if (!m_conditions.isEmpty())
        updateChromaticityPoint(m_conditions.first());
    // Must be cleared before the repeat below, which would otherwise return at once. The repeat
    // starts with the box unchecked, so it does not trigger another.
    m_refreshing = false;
    // The paper could not be had under some condition: every condition is shown without it.
    if (minusPaperBefore && !_checkBoxMinusPaper->isChecked())
        updateMeasuredPanels();
}

// spectral must not be null; the caller calls this only for a condition that has a spectrum.
void PatchViewerWidget::updateDensity(int condition, KvCT::SpectralColorValue* spectral)
{
    ConditionLabels& l = m_labels[condition];
    const int code = DeviceBaseCalibration::densityStatusToColorSpace(m_densityStandard);
    // The paper densities start at zero, so the subtraction below changes nothing when the box is
    // unchecked.
    KvCT::DensityColorValue paperVisual(0, 0, 0, KV_CS_DENSITY_VISUAL);
    KvCT::DensityColorValue paperStandard(0, 0, 0, code);
    if (_checkBoxMinusPaper->isChecked()) {
        if (PaperPatchFinder::paperDensity(m_paper, condition, paperVisual)
            && PaperPatchFinder::paperDensity(m_paper, condition, paperStandard)) {
            _checkBoxMinusPaper->setEnabled(true);
        } else {
            // Both are set to zero again because the first lookup may have filled its value before
            // the second one failed.
            paperVisual = KvCT::DensityColorValue(0, 0, 0, KV_CS_DENSITY_VISUAL);
            paperStandard = KvCT::DensityColorValue(0, 0, 0, code);
            {
                // Blocked so that the slot does not run in the middle of the loop;
                // updateMeasuredPanels sees the cleared box at its end and repeats the pass.
                const QSignalBlocker block(_checkBoxMinusPaper);
                _checkBoxMinusPaper->setChecked(false);
            }
            _checkBoxMinusPaper->setEnabled(false);
            QuorlenSettings::instance()->setValue(kMinusPaperKey, false);
        }
    }
    KvCT::DensityColorValue visual(KV_CS_DENSITY_VISUAL);
    KvCT::DensityColorValue standard(code);
    if (!spectral->convertTo(visual) || !spectral->convertTo(standard)) {
        clearCondition(condition, false, false, true);
        return;
    }
    // A missing sample is passed through unchanged so that number() prints "-". Otherwise a sample
    // of 1.45 on paper of 0.08 gives 1.37.
    auto difference = [](double sample, double paper) { return missing(sample) ? sample : sample - paper; };
    // Keys 0 to 4 fill four rows: visual, then red, green and blue as C, M and Y. Keys 5 and 6
    // have a single density, read from blue() as the visual one is, and the other rows are
    // blanked.
    if (m_densityStandard < 5) {
        l.densityNames[0]->setText(tr("Visual:"));
        l.densityNames[1]->setText(QStringLiteral("C:"));
        l.densityNames[2]->setText(QStringLiteral("M:"));
        l.densityNames[3]->setText(QStringLiteral("Y:"));
        l.densityValues[0]->setText(number(difference(visual.blue(), paperVisual.blue()), 0, 2));
        l.densityValues[1]->setText(number(difference(standard.red(), paperStandard.red()), 0, 2));
        l.densityValues[2]->setText(number(difference(standard.green(), paperStandard.green()), 0, 2));
        l.densityValues[3]->setText(number(difference(standard.blue(), paperStandard.blue()), 0, 2));
    } else {
        l.densityNames[0]->setText(m_densityStandard == 5 ? tr("Type 1:") : tr("Type 2:"));
        l.densityValues[0]->setText(number(difference(standard.blue(), paperStandard.blue()), 0, 2));
        for (int k = 1; k < 4; ++k) {
            l.densityNames[k]->clear();
            l.densityValues[k]->clear();
        }
    }
}

// ---- Reflectance and chromaticity ----------------------------------------------------------------

void PatchViewerWidget::updateReflectancePlot()
{
    // The axis starts at 1.0 for a patch without curves; the loop raises or lowers it to the
    // running maximum once a spectrum is drawn.
    _spectralCurvePlot->setYAxisMaximum(1.0);
    _spectralCurvePlot->clearCurves();
    for (int i = 0; i < 3; ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        const KvCT::SpectralColorValue* spectral = m_patch.measuredColor(i, measured)
            ? storedValue(measured, KV_CS_SPECTRAL, &KvCT::ColorValue::asSpectral)
            : nullptr;
        if (!spectral)
            continue;
        QVector<double> values = spectral->coordinates();
        // Spectra with any other number of samples are not drawn.
        if (values.size() != 36)
            continue;
        for (double& v : values) {
            // The maximum carries over from patch to patch and is never lowered here: after a
            // value of 1.12 the axis stays at 1.12 or more for later curves. Negative readings are
            // drawn as 0.
            if (v > m_reflectanceMaximum)
                m_reflectanceMaximum = v;
            if (v < 0)
                v = 0;
        }
        _spectralCurvePlot->setYAxisMaximum(m_reflectanceMaximum);
        _spectralCurvePlot->addCurve(values, QString("M%1").arg(i));
    }
    if (!m_conditions.isEmpty())
        updateChromaticityPoint(m_conditions.first());
}

// Each failure returns before the fields are written, so the diagram keeps its previous point. The
// sources are tried in the same order as in updateMeasuredPanels.
void PatchViewerWidget::updateChromaticityPoint(int condition)
{
    if (condition < 0 || condition > 2)
        return;
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!m_patch.measuredColor(condition, measured) || !measured)
        return;
    KvCT::LabColorValue lab;
    KvCT::XYZColorValue xyz;
    if (KvCT::SpectralColorValue* spectral = storedValue(measured, KV_CS_SPECTRAL, &KvCT::ColorValue::asSpectral)) {
        if (!spectral->convertTo(lab, m_illuminant, m_observer) || !lab.convertTo(xyz))
            return;
    } else if (const KvCT::LabColorValue* storedLab = storedValue(measured, KV_CS_LAB, &KvCT::ColorValue::asLab)) {
        lab = *storedLab;
        if (!lab.convertTo(xyz))
            return;
    } else if (const KvCT::XYZColorValue* storedXyz = storedValue(measured, KV_CS_XYZ, &KvCT::ColorValue::asXYZ)) {
        xyz = *storedXyz;
    } else {
        return;
    }
    KvCT::YxyColorValue yxy;
    if (!xyz.toYxy(yxy))
        return;
    m_pointX = yxy.x();
    m_pointY = yxy.y();
    // Set together with the coordinates, so plottedPoint reports true only once both hold a real
    // point.
    m_pointPlotted = true;
    _chromaticityWidget->setChromaticity(m_pointX, m_pointY, Qt::black);
}

void PatchViewerWidget::clearMeasurements()
{
    // Works on the patch held here and redraws just the plot. No spectrum is left for the loop, so
    // the axis goes back to 1.0 and the chromaticity point stays where it was.
    m_patch.clearMeasuredColors();
    _spectralCurvePlot->clearCurves();
    updateReflectancePlot();
}

// ---- Slots ---------------------------------------------------------------------------------------

void PatchViewerWidget::on__cbDensityStandards_activated(int index)
{
    // The row serves as the key of the standard; a row outside 0 to 6 becomes 0. The neutral name
    // is what gets stored, not the translated text of the box.
    m_densityStandard = index >= 0 && index < 7 ? index : 0;
    QuorlenSettings::instance()->setSelectedDensityType(densityStandardSettingName(m_densityStandard));
    updateMeasuredPanels();
}

void PatchViewerWidget::on__cbCieIlluminants_activated(int index)
{
    m_illuminant = _cbCieIlluminants->itemData(index).toInt();
    updateMeasuredPanels();
}

void PatchViewerWidget::on__cbCieObservers_activated(int index)
{
    m_observer = index == 1 ? 1 : 0;
    updateMeasuredPanels();
}

void PatchViewerWidget::on__cbLabLch_activated(int)
{
    // The index is not needed, since updateMeasuredPanels reads the box itself.
    updateMeasuredPanels();
}

void PatchViewerWidget::on__cbXYZxyY_activated(int)
{
    updateMeasuredPanels();
}

void PatchViewerWidget::on__checkBoxMinusPaper_stateChanged(int state)
{
    // The order matters: the update may clear the box when the paper has no density. Testing
    // isChecked() afterwards keeps the old state from being stored as true.
    updateMeasuredPanels();
    QuorlenSettings::instance()->setValue(kMinusPaperKey, state != Qt::Unchecked && _checkBoxMinusPaper->isChecked());
}

void PatchViewerWidget::connectPanelButtons()
{
    for (int p = 0; p < PanelCount; ++p) {
        const PanelParts parts = panelParts(Panel(p));
        // The parts are captured by value because the local goes out of scope with each turn of
        // the loop; the copies are just pointers to widgets.
        connect(parts.button, &QPushButton::clicked, this, [this, p, parts](bool checked) {
            // The diagram redraws itself for its new size before it shows.
            if (p == PanelXyz)
                _chromaticityWidget->refresh();
            parts.contents->setVisible(checked);
            // The target keeps its rule with it; the other panels share the plot's room.
            if (p == PanelTarget)
                parts.line->setVisible(checked);
            else
                fitPlot();
        });
    }
}

void PatchViewerWidget::fitPlot()
{
    const QSize size = _spectralWidget->size();
    // Leaves 40 pixels of the panel's width free. A panel 300 wide gives a plot of 260, and one
    // narrower than 40 gives 0 rather than a negative width.
    _spectralCurvePlot->resize(qMax(0, size.width() - 40), size.height());
}

void PatchViewerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _chromaticityWidget->refresh();
    fitPlot();
}

// Repeats the work of resizeEvent because folding panels or filling the page while it is hidden
// can change the room without the plot having been fitted to it.
void PatchViewerWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _chromaticityWidget->refresh();
    fitPlot();
}
