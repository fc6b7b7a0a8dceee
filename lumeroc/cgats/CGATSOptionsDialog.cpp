/*
 * Lets the user pick the columns and number format of a CGATS export, working on a copy of the
 * caller's options. The constructor connects the slots before it fills the controls, so setting a
 * control in code can run a slot and change that copy. The chart's first patch decides which boxes
 * are enabled, and the options are then laid over the controls. Density and minus-paper choices
 * also go to the shared QuorlenSettings, and the density type goes only there. One button gives
 * the patches target colours from a profile, which changes the chart itself.
 */
#include "CGATSOptionsDialog.h"

#include "CGATSLog.h"

#include "ColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementConditionNames.h"
#include "OverrideCursor.h"
#include "QuorlenSettings.h"
#include "ViewingIlluminant.h"
#include "DeviceBaseCalibration.h"

#include <QFileDialog>
#include <QGuiApplication>

// The options pointer must not be null, as it is dereferenced for the copy; the chart may be null.
CGATSOptionsDialog::CGATSOptionsDialog(TestChartInfo* chart, CGATSOptionsInfo* options, QWidget* parent)
    : QDialog(parent)
    , m_chart(chart)
{
    m_options = *options;
    setupUi(this);
    // This signal also fires for changes made in code, as does stateChanged of the check boxes.
    // The activated signal of the other combo boxes and clicked of the radio buttons fire only
    // when the user acts.
    connect(_measurementConditionComboBox, qOverload<const QString&>(&QComboBox::currentIndexChanged), this,
            &CGATSOptionsDialog::on__measurementConditionComboBox_currentIndexChanged);
    connect(_idCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__idCheckBox_stateChanged);
    connect(_nameCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__nameCheckBox_stateChanged);
    connect(_sampleNameComboBox, qOverload<int>(&QComboBox::activated), this,
            &CGATSOptionsDialog::on__sampleNameComboBox_activated);
    connect(_xyzCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__xyzCheckBox_stateChanged);
    connect(_xyYCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__xyYCheckBox_stateChanged);
    connect(_inkColorsCheckBox, &QCheckBox::stateChanged, this,
            &CGATSOptionsDialog::on__inkColorsCheckBox_stateChanged);
    connect(_LabCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__LabCheckBox_stateChanged);
    connect(_LchCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__LchCheckBox_stateChanged);
    connect(_spectrumCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__spectrumCheckBox_stateChanged);
    connect(_densityCheckBox, &QCheckBox::stateChanged, this, &CGATSOptionsDialog::on__densityCheckBox_stateChanged);
    connect(_densityStandardsComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &CGATSOptionsDialog::on__densityStandardsComboBox_activated);
    connect(_cbCieIlluminants, qOverload<int>(&QComboBox::activated), this,
            &CGATSOptionsDialog::on__cbCieIlluminants_activated);
    connect(_cbCieObservers, qOverload<int>(&QComboBox::activated), this,
            &CGATSOptionsDialog::on__cbCieObservers_activated);
    connect(_minusPaperCheckBox, &QCheckBox::stateChanged, this,
            &CGATSOptionsDialog::on__minusPaperCheckBox_stateChanged);
    connect(_zeroToOneRadioButton, &QRadioButton::clicked, this, &CGATSOptionsDialog::on__zeroToOneRadioButton_clicked);
    connect(_zeroToHundredRadioButton, &QRadioButton::clicked, this,
            &CGATSOptionsDialog::on__zeroToHundredRadioButton_clicked);
    connect(_380To730RadioButton, &QRadioButton::clicked, this, &CGATSOptionsDialog::on__380To730RadioButton_clicked);
    connect(_400To700RadioButton, &QRadioButton::clicked, this, &CGATSOptionsDialog::on__400To700RadioButton_clicked);
    connect(_periodRadioButton, &QRadioButton::clicked, this, &CGATSOptionsDialog::on__periodRadioButton_clicked);
    connect(_commaRadioButton, &QRadioButton::clicked, this, &CGATSOptionsDialog::on__commaRadioButton_clicked);
    connect(_generateTargetColorsButton, &QPushButton::clicked, this,
            &CGATSOptionsDialog::on__generateTargetColorsButton_clicked);
    // Comes last: the controls must exist, and their slots must be connected to carry the chart's
    // limits into the options.
    initControls();
}

CGATSOptionsDialog::~CGATSOptionsDialog() = default;

void CGATSOptionsDialog::initControls()
{
    // Fixes the dialect to code 2, the Custom flavour, whatever version the caller's options had.
    m_options.version = 2;
    // Radio buttons with the same parent exclude one another by default; separate groups keep the
    // three pairs independent.
    m_scaleGroup.addButton(_zeroToOneRadioButton);
    m_scaleGroup.addButton(_zeroToHundredRadioButton);
    m_rangeGroup.addButton(_380To730RadioButton);
    m_rangeGroup.addButton(_400To700RadioButton);
    m_separatorGroup.addButton(_periodRadioButton);
    m_separatorGroup.addButton(_commaRadioButton);
    // Starting states only: applyOptionsToControls() sets each pair again from the options.
    _zeroToOneRadioButton->setChecked(true);
    _380To730RadioButton->setChecked(true);
    _periodRadioButton->setChecked(true);
    applyOptionsToControls();
    fillDensityStandards();
    fillIlluminants();
}

void CGATSOptionsDialog::applyOptionsToControls()
{
    // Must be taken before setupForChartData(), which refills the combo box. Its slot then sets
    // m_options.measurementCondition to -1, and the caller's choice would be lost.
    const int condition = m_options.measurementCondition;
    setupForChartData();
    static const QMap<int, const char*> names{{0, "M0 (UV Included)"}, {1, "M1 (D50)"}, {2, "M2 (UV Excluded)"}};
    int index = 0;
    // The entry is found by text because its position depends on the data sets in the chart.
    // Condition 1 looks for the M1 entry; if the chart has none, or the condition is -1, entry 0
    // (all data sets) is taken.
    if (names.contains(condition)) {
        const int found = _measurementConditionComboBox->findText(tr(names.value(condition)), Qt::MatchContains);
        index = found < 0 ? 0 : found;
    }
    _measurementConditionComboBox->setCurrentIndex(index);
    // Each flag is read only when its box is set, so changes the slots made above count.
    _idCheckBox->setChecked(m_options.writeSampleId);
    _nameCheckBox->setChecked(m_options.writeSampleName);
    _xyzCheckBox->setChecked(m_options.writeXyz);
    _xyYCheckBox->setChecked(m_options.writeXyY);
    _inkColorsCheckBox->setChecked(m_options.writeInkColorValues);
    _LabCheckBox->setChecked(m_options.writeLab);
    _LchCheckBox->setChecked(m_options.writeLch);
    _spectrumCheckBox->setChecked(m_options.writeSpectrum);
    _densityCheckBox->setChecked(m_options.writeDensity);
    _minusPaperCheckBox->setChecked(m_options.writeMinusPaper);
    // Mirrors the mapping in the activated slot, which this call does not run.
    _sampleNameComboBox->setCurrentIndex(m_options.writeSampleNameLocationCode ? 1 : 0);
    (m_options.use0To1Scale ? _zeroToOneRadioButton : _zeroToHundredRadioButton)->setChecked(true);
    (m_options.use380To730Range ? _380To730RadioButton : _400To700RadioButton)->setChecked(true);
    (m_options.usePeriodSeparator ? _periodRadioButton : _commaRadioButton)->setChecked(true);
}

// Fits the controls to the first patch, which stands for the whole chart. Without patches only the
// entry for all data sets is offered and the other controls stay as they are. A box whose state
// changes here writes its flag to m_options through its slot.
void CGATSOptionsDialog::setupForChartData()
{
    _measurementConditionComboBox->clear();
    _measurementConditionComboBox->addItem(tr("Save all available data sets"));
    if (!m_chart || m_chart->patches().isEmpty())
        return;
    const KvCT::Patch& first = m_chart->patches().first();
    const QMap<int, QString>& names = KvCT::MeasurementConditionNames::instance()->names(1);
    QList<int> conditions;
    first.measurementConditions(conditions);
    // A condition without a name is listed with the error text, which the slot reads as -1, like
    // the entry for all data sets.
    for (int condition : conditions)
        _measurementConditionComboBox->addItem(names.value(condition, tr("<error>")));
    _measurementConditionComboBox->setCurrentIndex(0);
    showDeviceColorSpace();

    // Without ink values the box is locked and the button that generates target colours is shown
    // instead.
    const bool ink = m_options.writeInkColorValues;
    lblColorSpace->setEnabled(ink);
    _generateTargetColorsButton->setVisible(!ink);
    _inkColorsCheckBox->setEnabled(ink);
    _inkColorsCheckBox->setChecked(ink);

    KvCT::MeasuredColorValue* found = nullptr;
    // A spectrum is enough for both Lab and XYZ, so S skips the other two searches. A patch with
    // only a stored Lab value gives S false, L true and X false: Lab is ticked, Lch is offered,
    // and the XYZ, xyY, spectrum and density boxes are disabled.
    const bool S = first.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{KV_CS_SPECTRAL}), found);
    const bool L = S || first.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{1}), found);
    const bool X = S || first.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{0}), found);
    _xyzCheckBox->setChecked(false);
    _xyYCheckBox->setChecked(false);
    for (QWidget* widget : {static_cast<QWidget*>(_xyzCheckBox), static_cast<QWidget*>(_xyYCheckBox),
                            static_cast<QWidget*>(_xyzLabel), static_cast<QWidget*>(_xyYLabel)})
        widget->setEnabled(X);
    _LabCheckBox->setEnabled(L);
    _LabCheckBox->setChecked(L);
    _LchCheckBox->setEnabled(L);
    _LchCheckBox->setChecked(false);
    _LabLabel->setEnabled(L);
    _LchLabel->setEnabled(L);
    _spectrumCheckBox->setChecked(S);
    _spectrumCheckBox->setEnabled(S);
    _spectrumLabel->setEnabled(S);
    // Illuminant, observer, density and wavelength range are applied to a spectrum, so without one
    // these controls have nothing to act on.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             _cbCieIlluminants, _cbCieObservers, _label_Illuminant, _label_Observer, _label_Density, _densityCheckBox,
             _densityStandardsComboBox, _minusPaperCheckBox, _minusPaperLabel, _label_Range, _380To730RadioButton,
             _400To700RadioButton})
        widget->setEnabled(S);
    _densityCheckBox->setChecked(false);
    // Does not emit clicked, so use380To730Range keeps its value and applyOptionsToControls() can
    // still show it.
    _380To730RadioButton->setChecked(true);
    if (!S) {
        _cbCieIlluminants->setCurrentIndex(0);
        _cbCieObservers->setCurrentIndex(0);
    }
}

// Tries each known device colour type on the first patch. The first match gives the label its
// text, and no match leaves it empty.
void CGATSOptionsDialog::showDeviceColorSpace()
{
    static const QList<QPair<int, QString>> spaces{{5, "RGB"},     {9, "CMYK"},    {13, "5Color"},
                                                   {14, "6Color"}, {15, "7Color"}, {16, "8Color"}};
    QString text;
    if (m_chart && !m_chart->patches().isEmpty()) {
        for (const auto& space : spaces) {
            KvCT::ColorValue* value = nullptr;
            if (m_chart->patches().first().targetColorValue(space.first, value)) {
                text = space.second;
                break;
            }
        }
    }
    lblColorSpace->setText(text);
}

// Lists the names in ascending order of status code, the order of a QMap. A selected type that is
// not in the list shows the first entry but leaves the setting unchanged.
void CGATSOptionsDialog::fillDensityStandards()
{
    _densityStandardsComboBox->clear();
    const QMap<int, QString>& names = DeviceBaseCalibration::densityStatusNames();
    for (const QString& name : names)
        _densityStandardsComboBox->addItem(name);
    const int index = _densityStandardsComboBox->findText(QuorlenSettings::instance()->selectedDensityType());
    _densityStandardsComboBox->setCurrentIndex(index < 0 ? 0 : index);
}

void CGATSOptionsDialog::fillIlluminants()
{
    _cbCieIlluminants->clear();
    // Positions and illuminant codes differ, so each entry carries its code as item data: the
    // third entry, index 2, holds 7. Code 1, the default of the options, comes first and is
    // therefore shown at the start.
    for (int code : {1, 3, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        _cbCieIlluminants->addItem(ViewingIlluminant(code).name(), code);
}

// Turns the entry text back into a condition code. Text without M0, M1 or M2, such as the entry
// for all data sets or the empty text after clear(), gives -1.
void CGATSOptionsDialog::on__measurementConditionComboBox_currentIndexChanged(const QString& text)
{
    if (text.contains("M0", Qt::CaseInsensitive))
        m_options.measurementCondition = 0;
    else if (text.contains("M1", Qt::CaseInsensitive))
        m_options.measurementCondition = 1;
    else if (text.contains("M2", Qt::CaseInsensitive))
        m_options.measurementCondition = 2;
    else
        m_options.measurementCondition = -1;
}

// Qt passes 0 for an unticked box, so any other state means that the column is wanted.
void CGATSOptionsDialog::on__idCheckBox_stateChanged(int state) { m_options.writeSampleId = state != 0; }
void CGATSOptionsDialog::on__nameCheckBox_stateChanged(int state) { m_options.writeSampleName = state != 0; }
void CGATSOptionsDialog::on__sampleNameComboBox_activated(int index) { m_options.writeSampleNameLocationCode = index != 0; }
void CGATSOptionsDialog::on__xyzCheckBox_stateChanged(int state) { m_options.writeXyz = state != 0; }
void CGATSOptionsDialog::on__xyYCheckBox_stateChanged(int state) { m_options.writeXyY = state != 0; }
void CGATSOptionsDialog::on__inkColorsCheckBox_stateChanged(int state) { m_options.writeInkColorValues = state != 0; }
void CGATSOptionsDialog::on__LabCheckBox_stateChanged(int state) { m_options.writeLab = state != 0; }
void CGATSOptionsDialog::on__LchCheckBox_stateChanged(int state) { m_options.writeLch = state != 0; }

// The wavelength range concerns only the spectral columns, so its buttons follow this box.
void CGATSOptionsDialog::on__spectrumCheckBox_stateChanged(int state)
{
    m_options.writeSpectrum = state != 0;
    _380To730RadioButton->setEnabled(state != 0);
    _400To700RadioButton->setEnabled(state != 0);
}

// The setting changes at once, not when the dialog is closed.
void CGATSOptionsDialog::on__densityCheckBox_stateChanged(int state)
{
    m_options.writeDensity = state != 0;
    QuorlenSettings::instance()->setIncludeDensity(state != 0);
}

// CGATSQuorlenFile reads the type from the settings when it writes the header and the density
// columns, so it has no place in m_options.
void CGATSOptionsDialog::on__densityStandardsComboBox_activated(const QString& text)
{
    QuorlenSettings::instance()->setSelectedDensityType(text);
}

void CGATSOptionsDialog::on__cbCieIlluminants_activated(int index)
{
    m_options.illuminant = _cbCieIlluminants->itemData(index).toInt();
}

// CGATSQuorlenFile::writeHeader() writes observer 0 as 2 degrees and 1 as 10 degrees.
void CGATSOptionsDialog::on__cbCieObservers_activated(int index) { m_options.observer = index == 1 ? 1 : 0; }

void CGATSOptionsDialog::on__minusPaperCheckBox_stateChanged(int state)
{
    m_options.writeMinusPaper = state != 0;
    QuorlenSettings::instance()->setMinusPaper(state != 0);
}

// A click leaves a button of an exclusive group checked, so the argument is true, and the two
// slots of a pair store opposite values.
void CGATSOptionsDialog::on__zeroToOneRadioButton_clicked(bool checked) { m_options.use0To1Scale = checked; }
void CGATSOptionsDialog::on__zeroToHundredRadioButton_clicked(bool checked) { m_options.use0To1Scale = !checked; }
void CGATSOptionsDialog::on__380To730RadioButton_clicked(bool checked) { m_options.use380To730Range = checked; }
void CGATSOptionsDialog::on__400To700RadioButton_clicked(bool checked) { m_options.use380To730Range = !checked; }
void CGATSOptionsDialog::on__periodRadioButton_clicked(bool checked) { m_options.usePeriodSeparator = checked; }
void CGATSOptionsDialog::on__commaRadioButton_clicked(bool checked) { m_options.usePeriodSeparator = !checked; }

// Gives the patches target colours by converting their measured Lab values to the colour space of
// a chosen profile. The first patch that cannot be converted ends the run with a logged error; the
// label and the chart's colour space are updated only after the last patch.
void CGATSOptionsDialog::on__generateTargetColorsButton_clicked()
{
    const QString profile = QFileDialog::getOpenFileName(this, tr("Select Profile"), QString(),
                                                         tr("Profiles (*.icc *.icm)"));
    // The name is empty when the user cancels the file dialog.
    if (profile.isEmpty() || !m_chart)
        return;
    const int space = KvCT::ColorValue::profileColorSpace(profile);
    const OverrideCursor wait(Qt::WaitCursor);
    if (space == -1) {
        CGATSLog::error(LOG_HERE, "CGATSOptionsDialog::extractImageColors(): colorspace is undefined.");
        return;
    }
    for (KvCT::Patch& patch : m_chart->patches()) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::LabColorValue lab;
        KvCT::ColorValue* device = nullptr;
        // The order matters: the search sets measured, labValue() fills lab from it, and only then
        // can the export produce device.
        if (!patch.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{12, 1}), measured) || !measured->labValue(lab)
            || !lab.exportWithProfile(profile, device)) {
            CGATSLog::error(LOG_HERE,
                            QString("Failed to convert LAB values to profile color space. Profiler[ %1 ]").arg(profile));
            return;
        }
        // Deletes the converted colour at the end of each pass, so the pointer given to
        // setTargetColor() is valid only until then.
        std::unique_ptr<KvCT::ColorValue> owned(device);
        patch.setTargetColor(owned.get());
    }
    // The patches now have target colours, so the box that was locked for lack of ink values can
    // be used; the user still has to tick it.
    _inkColorsCheckBox->setEnabled(true);
    showDeviceColorSpace();
    m_chart->setColorSpace(space);
}
