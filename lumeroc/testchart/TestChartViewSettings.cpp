// The settings panel of the Test Chart page: the full refresh from the chart, each control written
// back through the model, the patch-size warnings and the automatic adjustment.
#include "TestChartView.h"

#include "ChartNames.h"
#include "ConfirmationMessage.h"
#include "DeviceConstants.h"
#include "DravikStyleSliderWidget.h"
#include "KvShrinkWidget.h"
#include "PaperFormats.h"
#include "SpectrelDeviceController.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "Utilities.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace dc = DeviceConstants;

namespace {

// Both ends are included, so 5 and 8 count and 4 and 9 do not. The barcode, tight-margin and
// header-length controls depend on this test, and onUpdateView also rules out
// WorkflowPrinterProfileEasy.
bool isChartReaderDevice(int device)
{
    return device >= 5 && device <= 8;
}

// Declared ahead because onUpdateView calls it while the body stands at the end of the file. Both
// unnamed namespace blocks are the same namespace within one source file, so the two match.
void showAdjustmentNote(QWidget* parent, const QString& title, const QString& text);

} // namespace

QString TestChartView::unitName() const
{
    return dimensionUnitNames().value(m_model->dimensionUnit(), QStringLiteral("??"));
}

// Copies the model into the controls, but it is not a pure display step. It can write the custom
// page size back, raise patch sizes that are too small, and rebuild the generator, so calling it
// may change the chart.
void TestChartView::onUpdateView()
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartInfo* chart = m_model->testChartInfo();
    // 1, 2 title and instrument
    m_form._testChartLabel->setText(m_model->title());
    const int device = m_model->measurementDevice();
    // The list depends on the workflow. A device the workflow does not offer gives an empty name,
    // and the combo box then keeps its present selection.
    const QString deviceName = measurementDevicesForWorkflow(type).value(device);
    const int deviceIndex = m_form.deviceTypeComboBox->findText(deviceName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!deviceName.isEmpty() && deviceIndex >= 0)
        m_form.deviceTypeComboBox->setCurrentIndex(deviceIndex);
    // 3 measurement modes
    m_form.MModeWidget->setVisible(device == 3 && type != WorkflowPrinterQA);
    // The empty first slot lets the mode number serve directly as the index: 1 single scan, 2 dual
    // scan, 3 spot, 4 dual spot. The same numbers are passed by the four click handlers to
    // measurementModeClicked.
    QRadioButton* modes[] = {nullptr, m_form.singleScan, m_form.dualScan, m_form.spotMode, m_form.dualSpotMode};
    const int mode = m_model->measurementMode();
    if (mode >= 1 && mode <= 4) {
        modes[mode]->setChecked(true);
    } else {
        // With a mode outside 1 to 4 no button may stay checked. Qt refuses to uncheck the checked
        // button of an auto-exclusive group, so exclusivity is lifted for the moment of the change
        // and then restored.
        for (int i = 1; i <= 4; ++i) {
            modes[i]->setAutoExclusive(false);
            modes[i]->setChecked(false);
            modes[i]->setAutoExclusive(true);
        }
    }
    // 4-9 chart reader options and output
    const bool reader = isChartReaderDevice(device) && type != WorkflowPrinterProfileEasy;
    updateShowLegacyMode(device);
    for (QWidget* w : {static_cast<QWidget*>(m_form.dscaBarCodeEnabledCheckBox),
                       static_cast<QWidget*>(m_form.labelBarCodeEnable),
                       static_cast<QWidget*>(m_form.labelTightMarginsEnable),
                       static_cast<QWidget*>(m_form.dscaTightMarginsEnabledCheckBox)})
        w->setVisible(reader);
    m_form.dscaBarCodeEnabledCheckBox->setChecked(m_model->barCodeEnabled());
    // Tight margins lock the barcode box, yet its check mark still shows the model's value.
    m_form.dscaBarCodeEnabledCheckBox->setEnabled(!m_model->tightMarginsEnabled());
    m_form.dscaTightMarginsEnabledCheckBox->setChecked(m_model->tightMarginsEnabled());
    // A barcoded chart-reader chart has to be saved before output. With device 5, the barcode on
    // and no save yet, the warning appears and both output buttons go grey; with device 2 reader
    // is false and nothing is demanded.
    const bool mustSave = reader && m_model->barCodeEnabled() && !m_model->isSaved();
    m_form.barcodeWarningIcon->setVisible(mustSave);
    m_form.lblSaveSettings->setVisible(mustSave);
    // A chart without patches has nothing to print or save as images, nor one that cannot be laid
    // out for its instrument (the preview says why).
    const bool fits = m_model->layoutRefusal().isEmpty();
    const bool allowed = !mustSave && canOutputChart() && m_model->hasPatches() && fits;
    m_form._btnPrint->setEnabled(allowed);
    m_form._btnSaveAs->setEnabled(allowed);
    for (QWidget* w : {static_cast<QWidget*>(m_form.lblHeaderLength), static_cast<QWidget*>(m_form.headerLengthTss),
                       static_cast<QWidget*>(m_form._unitLabelHeaderLength)})
        w->setVisible(reader);
    // 10-12 paper size
    const int decimals = m_model->dimensionUnit() == DimensionInches ? 3 : 1;
    // Format 0 is the custom size: it brings up the width and height sliders in place of the
    // orientation buttons.
    showCustomPaperSize(m_model->paperFormat() == 0);
    for (DravikStyleSliderWidget* s : {m_form._paperWidthSlider, m_form._paperHeightSlider}) {
        s->setNumDecimal(decimals);
        s->setLowerLimit(float(m_model->minPageSize()));
        s->setUpperLimit(float(m_model->maxPageSize()));
    }
    m_form._paperWidthSlider->setData(float(m_model->pageWidthValue()));
    m_form._paperHeightSlider->setData(float(m_model->pageHeightValue()));
    // For a custom size the values are read back from the sliders, so the model takes what they
    // hold once precision, limits and data are set. The last argument is false here, while the
    // slider handlers pass true.
    if (m_model->paperFormat() == 0)
        m_model->setCustomPageSize(m_form._paperWidthSlider->data(), m_form._paperHeightSlider->data(), false);
    // 13 paper list
    fillPaperList();
    // This has to follow fillPaperList, which empties the combo box and would lose a selection
    // made earlier. Any unit other than inches uses the metric names.
    const QString paperName =
        paperFormatNames(m_model->dimensionUnit() != DimensionInches).value(m_model->paperFormat());
    const int paperIndex = paperName.isEmpty() ? -1 : m_form.paperFormatComboBox->findText(paperName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (paperIndex >= 0)
        m_form.paperFormatComboBox->setCurrentIndex(paperIndex);
    // 14 margins
    const struct {
        DravikStyleSliderWidget* slider;
        double value;
    } margins[] = {{m_form._topMarginSlider, m_model->marginTop()},
                   {m_form._leftMarginSlider, m_model->marginLeft()},
                   {m_form._bottomMarginSlider, m_model->marginBottom()},
                   {m_form._rightMarginSlider, m_model->marginRight()}};
    // The four margins share one range, from zero to the model's maximum, expressed in the display
    // unit like the values themselves.
    for (const auto& m : margins) {
        m.slider->setNumDecimal(decimals);
        m.slider->setLowerLimit(0.0f);
        m.slider->setUpperLimit(float(m_model->maxMargin()));
        m.slider->setData(float(m.value));
    }
    // 15
    m_form.patchLayoutDefaultCheckBox->setChecked(m_model->usePatchSettingDefaults());

    // 16-19 patch sizes. Without a patch range (no chart) the sliders keep their state; the rest of
    // the refresh still runs, so the page never shows another chart's lists or offers output.
    const bool qa = type == WorkflowPrinterQA;
    // adjusted means a stored size was raised to its lower limit; changed means a size differs
    // from the one shown at the previous refresh. They lead to different steps below: the note
    // with the reset, and the rebuild.
    bool adjusted = false, changed = false;
    bool haveRange = true;
    double heightValue = 0, widthValue = 0;
    // Handles one patch dimension. The lower limit is the minimum plus the mode's offset: with min
    // 6, offset 2 and a stored 7.5, the limit is 8, the slider shows 8 and adjusted is set. A
    // stored 9 passes unaltered.
    auto patchSlider = [&](DravikStyleSliderWidget* slider, double min, double max, double offset, double stored,
                           double& last, double& value) {
        slider->setNumDecimal(decimals);
        // A range narrower than 0.01 counts as no range. Returning here leaves the limits, the
        // data and the remembered size untouched, and the flag steers the rest of the refresh.
        if (std::fabs(max - min) < 0.01) {
            haveRange = false;
            return;
        }
        const double lower = min + offset;
        slider->setLowerLimit(float(lower));
        slider->setUpperLimit(float(max));
        value = stored;
        // The small tolerance keeps rounding noise from counting as too small. In the
        // WorkflowPrinterQA workflow the stored size is never raised, so its charts are shown as
        // they are.
        if (!qa && value < lower - 0.00001) {
            value = lower;
            adjusted = true;
        }
        // last refers to a member that outlives the call, so a refresh with the same sizes does
        // not trigger another rebuild and redraw.
        if (std::fabs(value - last) > 0.0001)
            changed = true;
        slider->setData(float(value));
        last = value;
    };
    patchSlider(m_form._patchHeightSlider, m_model->minPatchHeight(), m_model->maxPatchHeight(),
                m_model->patchHeightModeOffset(), m_model->storedPatchHeightValue(), m_lastPatchHeight, heightValue);
    // Height goes first; if it has no range, the width slider is not touched at all, not even its
    // decimals.
    if (haveRange)
        patchSlider(m_form._patchWidthSlider, m_model->minPatchWidth(), m_model->maxPatchWidth(),
                    m_model->patchWidthModeOffset(), m_model->storedPatchWidthValue(), m_lastPatchWidth, widthValue);
    if (haveRange) {
        if (adjusted && !qa) {
            // Takes one override cursor off Qt's stack, so a busy pointer set by a caller does not
            // stay over the note. With an empty stack the call does nothing.
            QApplication::restoreOverrideCursor();
            showAdjustmentNote(Utilities::findMainWindow(), tr("The patch size in the selected test chart is too small."),
                               tr("Quorlen will adjusted the patch size of your test chart to meet the device "
                                  "requirements."));
            // So far only the sliders carry the raised value. This stores the minimum sizes in the
            // model and updates both warnings, which is why the other branch sets them itself.
            resetPatchSizesToMinimum();
        } else {
            updateHeightWarningLabel(float(heightValue));
            updateWidthWarningLabel(float(widthValue));
        }
        // Placed after the reset so that the generator is rebuilt from the sizes finally stored,
        // and before the drawing, which follows the rebuild.
        if (changed && !qa) {
            m_model->rebuildGenerator();
            drawPage();
        }
        // 20 header length
        m_form.headerLengthTss->setNumDecimal(decimals);
        m_form.headerLengthTss->setLowerLimit(float(m_model->minHeaderEdge()));
        m_form.headerLengthTss->setUpperLimit(float(m_model->maxHeaderEdge()));
        m_form.headerLengthTss->setData(float(m_model->headerEdgeValue()));
    } else {
        // Without a range there is no value to judge, so warnings left over from an earlier chart
        // are taken down.
        for (QWidget* w : {static_cast<QWidget*>(m_form._patchWidthWarningIcon),
                           static_cast<QWidget*>(m_form._patchWidthWarningLabel),
                           static_cast<QWidget*>(m_form._patchHeightWarningIcon),
                           static_cast<QWidget*>(m_form._patchHeightWarningLabel)})
            w->hide();
    }
    // 21 units
    m_form.paperDimensionUnitsComboBox->clear();
    m_form.paperDimensionUnitsComboBox->addItems(dimensionUnitNames().values());
    const QString name = unitName();
    setUnitLabels(name);
    int unitIndex = m_form.paperDimensionUnitsComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (unitIndex < 0) {
        m_form.paperDimensionUnitsComboBox->addItem(name);
        unitIndex = m_form.paperDimensionUnitsComboBox->count() - 1;
    }
    m_form.paperDimensionUnitsComboBox->setCurrentIndex(unitIndex);
    // 22 page number and the workflow buttons
    const int pages = std::max(1, m_model->numberOfPages());
    m_form._pageLabel->setText(tr("Page %1 of %2").arg(m_model->currentPage()).arg(pages));
    emit sgUpdatePageNumInfo(QString::number(pages));
    emit sgEnableWorkflowButton(1, true);
    emit sgEnableWorkflowButton(2, true);
    // 23
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    // Visibility depends only on colour space and workflow; whether the button can be pressed was
    // settled separately above.
    m_form._btnPrint->setVisible((space == ChartColorSpaceRGB || space == ChartColorSpaceCMYK) && !qa);
    Q_UNUSED(chart)
}

// Uses the same minimum plus offset as the slider limits in onUpdateView. It sets the sizes
// outright, so a larger size also comes down to the minimum, which is what a change to or from
// dual scan relies on.
void TestChartView::resetPatchSizesToMinimum()
{
    const double height = m_model->minPatchHeight() + m_model->patchHeightModeOffset();
    m_model->setPatchHeight(height);
    updateHeightWarningLabel(float(height));
    const double width = m_model->minPatchWidth() + m_model->patchWidthModeOffset();
    m_model->setPatchWidth(width);
    updateWidthWarningLabel(float(width));
}

void TestChartView::updateWidthWarningLabel(float value)
{
    // %1 becomes the minimum and %2 the unit name, both filled in by showBelowMinimum. The model
    // makes the comparison, so no limit is kept here.
    showBelowMinimum(value, &TestChartModel::isPatchWidthBelowMinimum, m_form._patchWidthWarningIcon,
                     m_form._patchWidthWarningLabel,
                     QStringLiteral("The chosen value is below the recommended minimum patch width of %1 %2. The "
                                    "device will not be able to measure in scan mode."));
}

void TestChartView::updateHeightWarningLabel(float value)
{
    showBelowMinimum(value, &TestChartModel::isPatchHeightBelowMinimum, m_form._patchHeightWarningIcon,
                     m_form._patchHeightWarningLabel,
                     QStringLiteral("The chosen value is below the recommended minimum patch height of %1 %2. This "
                                    "setting may have a negative impact on the reliability of your measurements."));
}

// Shared by width and height: the member pointer selects which model check runs, and the other
// arguments name the widgets and the text that go with it.
void TestChartView::showBelowMinimum(float value, bool (TestChartModel::*isBelow)(double, double&) const,
                                     QWidget* icon, QLabel* label, const QString& text)
{
    double minimum = 0;
    // The raw pointer is fetched because the member pointer is applied to it with ->*. The check
    // fills minimum, which is used only when it reports true.
    const bool below = (m_model.data()->*isBelow)(value, minimum);
    icon->setVisible(below);
    label->setVisible(below);
    // The text is renewed only for a visible warning. Format 'g' drops trailing zeros, so a
    // minimum of 6.0 reads "6" and 0.394 stays "0.394".
    if (below)
        label->setText(text.arg(QString::number(minimum, 'g'), unitName()));
}

void TestChartView::updateShowLegacyMode(int device)
{
    // The legacy option is offered for device 1 alone, and not in WorkflowPrinterProfileOBC.
    if (device != 1 || WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC) {
        m_form.legacyChartWidget->hide();
    } else {
        m_form.legacyChartWidget->show();
        bool forced = false;
        // The cast yields null when there is no controller or it is of another type, and the
        // option then stays enabled. It is locked only for a second-generation device with a
        // non-zero state and no UV LED.
        if (auto* spectrel = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
                TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel)))
            forced = spectrel->isSecondGeneration() && spectrel->state() != 0 && !spectrel->hasUVLed();
        m_form.legacyChartWidget->setEnabled(!forced);
    }
    // Set in both branches, so the box already agrees with the model when the widget is shown
    // again.
    m_form.chbLegacyCharts->setChecked(m_model->useLegacyTestChart());
}

// ---- controls

void TestChartView::on__portraitButton_clicked()
{
    m_model->setPaperOrientation(PaperPortrait);
}

void TestChartView::on__landscapeButton_clicked()
{
    m_model->setPaperOrientation(PaperLandscape);
}

void TestChartView::on_dscaBarCodeEnabledCheckBox_released()
{
    // Qt toggles the box before it emits released, so isChecked gives the new state. A setChecked
    // from onUpdateView does not emit released and so does not come back here.
    m_model->setBarCodeEnabled(m_form.dscaBarCodeEnabledCheckBox->isChecked());
}

void TestChartView::on_dscaTightMarginsEnabledCheckBox_released()
{
    m_model->setTightMarginsEnabled(m_form.dscaTightMarginsEnabledCheckBox->isChecked());
}

void TestChartView::on__paperWidthSlider_dataChanged(float value)
{
    // The slider that moved supplies one side and the other slider the second, so both reach the
    // model together. The list is then refilled because its custom entry spells out the size.
    m_model->setCustomPageSize(value, m_form._paperHeightSlider->data(), true);
    fillPaperList();
}

void TestChartView::on__paperHeightSlider_dataChanged(float value)
{
    m_model->setCustomPageSize(m_form._paperWidthSlider->data(), value, true);
    fillPaperList();
}

void TestChartView::on__topMarginSlider_dataChanged(float value)
{
    // setMargins takes top, bottom, left, right, unlike the top, left, bottom, right order of the
    // table in onUpdateView. The three margins that did not move are passed back as the model has
    // them.
    m_model->setMargins(value, m_model->marginBottom(), m_model->marginLeft(), m_model->marginRight());
}

void TestChartView::on__bottomMarginSlider_dataChanged(float value)
{
    m_model->setMargins(m_model->marginTop(), value, m_model->marginLeft(), m_model->marginRight());
}

void TestChartView::on__leftMarginSlider_dataChanged(float value)
{
    m_model->setMargins(m_model->marginTop(), m_model->marginBottom(), value, m_model->marginRight());
}

void TestChartView::on__rightMarginSlider_dataChanged(float value)
{
    m_model->setMargins(m_model->marginTop(), m_model->marginBottom(), m_model->marginLeft(), value);
}

void TestChartView::on__patchWidthSlider_dataChanged(float value)
{
    m_model->setPatchWidth(value);
    updateWidthWarningLabel(value);
    // A size set by hand is no longer the default. setChecked does not emit clicked, so the
    // handler that applies the defaults is not run and cannot overwrite the new value.
    m_form.patchLayoutDefaultCheckBox->setChecked(false);
}

void TestChartView::on__patchHeightSlider_dataChanged(float value)
{
    m_model->setPatchHeight(value);
    updateHeightWarningLabel(value);
    m_form.patchLayoutDefaultCheckBox->setChecked(false);
}

void TestChartView::on_headerLengthTss_dataChanged(float value)
{
    m_model->setHeaderEdge(value);
    m_form.patchLayoutDefaultCheckBox->setChecked(false);
}

void TestChartView::on_patchLayoutDefaultCheckBox_clicked(bool checked)
{
    // Reached by a user's click, not by the setChecked calls elsewhere, so a refresh does not
    // apply the defaults again. The warnings are renewed because the sizes may have changed.
    m_model->applyPatchDefaults(checked, true);
    updateWarnings();
}

void TestChartView::on_chbLegacyCharts_clicked(bool checked)
{
    m_model->setUseLegacyTestChart(checked, true);
    updateWarnings();
}

void TestChartView::widget_Expander(KvShrinkWidget* widget, bool checked)
{
    if (checked)
        widget->expand();
    else
        widget->collapse();
}

void TestChartView::on_deviceSetupButton_clicked(bool checked)
{
    widget_Expander(m_form.deviceSetupWidget, checked);
    // The expanded state is handed to the settings as well as to the widget; the paper and patch
    // sections below do the same with their own entries.
    WorkflowSettings::instance()->setDeviceNodeExpanded(checked);
}

void TestChartView::on_paperSetupButton_clicked(bool checked)
{
    widget_Expander(m_form.paperSetupWidget, checked);
    WorkflowSettings::instance()->setPaperNodeExpanded(checked);
}

void TestChartView::on_patchLayoutButton_clicked(bool checked)
{
    widget_Expander(m_form.patchLayoutWidget, checked);
    WorkflowSettings::instance()->setPatchNodeExpanded(checked);
}

void TestChartView::measurementModeClicked(bool checked, int mode)
{
    // Only the button being switched on matters; a click that leaves it unchecked changes nothing.
    if (!checked)
        return;
    // Read before the setter runs, since the comparison below needs the previous mode.
    const int old = m_model->measurementMode();
    m_model->setMeasurementMode(mode);
    // Sizes are reset only on entering or leaving dual scan: 1 to 2 and 2 to 3 reset them, 1 to 3
    // and 2 to 2 do not. The new mode is already set, so the minimum and offset are asked for
    // under it.
    if ((old == 2) != (mode == 2))
        resetPatchSizesToMinimum();
    m_model->onTestChartInfoUpdated();
}

void TestChartView::on_spotMode_clicked(bool checked) { measurementModeClicked(checked, 3); }
void TestChartView::on_singleScan_clicked(bool checked) { measurementModeClicked(checked, 1); }
void TestChartView::on_dualSpotMode_clicked(bool checked) { measurementModeClicked(checked, 4); }
void TestChartView::on_dualScan_clicked(bool checked) { measurementModeClicked(checked, 2); }

void TestChartView::on_paperFormatComboBox_activated(const QString& text)
{
    if (text.isEmpty())
        return;
    const QMap<int, QString> names = paperFormatNames(m_model->dimensionUnit() != DimensionInches);
    // The custom entry carries its size, as in "Custom Paper Size  210 x 297 mm", so it matches no
    // plain name and falls back to 0, which is the custom format.
    const int format = names.key(text, 0);
    m_model->setStandardPaper(format);
    showCustomPaperSize(format == 0);
}

void TestChartView::on_deviceTypeComboBox_activated(const QString& text)
{
    if (text.isEmpty())
        return;
    const int old = m_model->measurementDevice();
    // Looks in the full device list, not the workflow's; a name found nowhere gives 0.
    const int device = measurementDeviceNames().key(text, 0);
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterQA) {
        const TestChartInfo* chart = m_model->testChartInfo();
        // For WorkflowPrinterQA the orientation follows the choice: device 6 with the control
        // wedge selected and 72 patches gives portrait, while 71 patches or device 5 gives
        // landscape. It is set even if the device stays the same.
        const bool portrait = QList<int>{2, 4, 6, 8}.contains(device) && chart->controlWedgeSelected()
                           && chart->patchCount() == 72;
        m_model->setPaperOrientation(portrait ? PaperPortrait : PaperLandscape);
    }
    // Stands before the comparison so that picking the device already in use still counts as a
    // choice.
    m_model->setInstrumentChosen(true);
    if (device != old) {
        m_model->setMeasurementDevice(device);
        // Kept for fillDeviceList, which selects its entry from this member and not from the
        // model.
        m_currentDevice = device;
        updateWarnings();
        drawPage();
    }
}

void TestChartView::on_paperDimensionUnitsComboBox_activated(const QString& text)
{
    const int unit = dimensionUnitNames().key(text, 0);
    m_model->setDimensionUnit(unit);
    const QString paperName = paperFormatNames(unit != DimensionInches).value(m_model->paperFormat());
    int index = m_form.paperFormatComboBox->findText(paperName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        index = 0;
    fillPaperList();
    m_form.paperFormatComboBox->setCurrentIndex(index);
    setUnitLabels(text);
}

// ---- lists

void TestChartView::fillDeviceList()
{
    m_form.deviceTypeComboBox->clear();
    const QMap<int, QString> devices = measurementDevicesForWorkflow(WorkflowModel::currentWorkflowType());
    m_form.deviceTypeComboBox->addItems(devices.values());
    // If the workflow does not offer the remembered device the name is empty, and the combo box
    // stays on the first entry, which Qt selects when items are added to an empty list.
    const QString current = devices.value(m_currentDevice);
    if (!current.isEmpty()) {
        const int index = m_form.deviceTypeComboBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            m_form.deviceTypeComboBox->setCurrentIndex(index);
    }
}

void TestChartView::fillPaperList()
{
    const bool inches = m_model->dimensionUnit() == DimensionInches;
    // Saved first because clear drops the selection. It is restored by position, not by name,
    // since the names may differ between metric and inches.
    const int current = m_form.paperFormatComboBox->currentIndex();
    m_form.paperFormatComboBox->clear();
    m_form.paperFormatComboBox->addItems(paperFormatNames(!inches).values());
    const QString custom = tr("Custom Paper Size");
    for (int i = 0; i < m_form.paperFormatComboBox->count(); ++i) {
        const QString text = m_form.paperFormatComboBox->itemText(i);
        // Adds the current page size to the custom entry. The list was just rebuilt from plain
        // names, so sizes do not pile up over repeated calls.
        if (text.contains(custom)) {
            const QString size = (inches ? tr("  %1 x %2 in") : tr("  %1 x %2 mm"))
                                     .arg(QString::number(m_model->pageWidthValue(), 'g'),
                                          QString::number(m_model->pageHeightValue(), 'g'));
            m_form.paperFormatComboBox->setItemText(i, text + size);
        }
    }
    // Skips the restore when nothing was selected before or the new list is too short for the old
    // position.
    if (current >= 0 && current < m_form.paperFormatComboBox->count())
        m_form.paperFormatComboBox->setCurrentIndex(current);
}

// The two groups are never visible together: a custom page gets its shape from width and height, a
// standard one from the orientation buttons.
void TestChartView::showCustomPaperSize(bool custom)
{
    for (QWidget* w : {static_cast<QWidget*>(m_form._paperWidthLabel), static_cast<QWidget*>(m_form._paperWidthSlider),
                       static_cast<QWidget*>(m_form._unitLabelWidth), static_cast<QWidget*>(m_form._paperHeightLabel),
                       static_cast<QWidget*>(m_form._paperHeightSlider), static_cast<QWidget*>(m_form._unitLabelHeight)})
        w->setVisible(custom);
    for (QWidget* w : {static_cast<QWidget*>(m_form.lblPaperOrientation), static_cast<QWidget*>(m_form._portraitButton),
                       static_cast<QWidget*>(m_form._landscapeButton)})
        w->setVisible(!custom);
}

void TestChartView::setUnitLabels(const QString& text)
{
    for (QLabel* l : {m_form._unitLabelWidth, m_form._unitLabelHeight, m_form._unitLabelTop, m_form._unitLabelLeft,
                      m_form._unitLabelRight, m_form._unitLabelBottom, m_form._unitLabePatchWidth,
                      m_form._unitLabePatchHeight, m_form._unitLabelHeaderLength})
        l->setText(text);
}

namespace {

void showAdjustmentNote(QWidget* parent, const QString& title, const QString& text)
{
    // The installed note (tests) or the confirmation with its "Do not show again." option.
    TestChartView::AdjustmentNote note = TestChartView::setAdjustmentNote(nullptr);
    // The setter hands back the previous note, so reading it means taking it out and putting it
    // straight back. Without this line the installed note would serve only once.
    TestChartView::setAdjustmentNote(note);
    if (note) {
        note(parent, title, text);
        return;
    }
    ConfirmationMessage box(QMessageBox::Information, title, text, QObject::tr("Do not show again."), QMessageBox::Ok,
                            parent);
    // Waits until the user closes the box, so onUpdateView resets the patch sizes only after that.
    box.exec();
}

} // namespace
