/*
 * Drives a settings page on which the user picks white point, luminance, contrast and gamma
 * targets by hand, from a settings file or ICC profile, or by measuring with an instrument. The
 * model holds the values, and its signals lead back to slots such as onUpdateView, which redraws
 * the controls from it. The current workflow type decides which groups of controls are visible.
 * Measuring uses one panel at a time, tracked by m_panel, m_connectedToPanel and the two measuring
 * flags, and finishes in onSavedMeasurements or onCancelled. Choosing a display or changing the
 * workflow goes through logChange, which also discards earlier measurement info.
 */
#include "DisplayProfileOptionsView.h"

#include "BridgeLog.h"
#include "ConfirmationMessage.h"
#include "CorvexSDKWrapper.h"
#include "CorvexUtilities.h"
#include "DeviceDisplayMeasurementBase.h"
#include "DeviceSettings.h"
#include "DeviceStatusControlBase.h"
#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplaySelector.h"
#include "DravikStyleSliderWidget.h"
#include "Exception.h"
#include "GammaTypes.h"
#include "GuardedSlot.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "MultipleDisplaySelectorWidget.h"
#include "PageBoxes.h"
#include "RGBPrimaries.h"
#include "RGBPrimariesWidget.h"
#include "ProfilesDirectory.h"
#include "ReplaceableFunction.h"
#include "SettingsPageFiles.h"
#include "ViewingIlluminant.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using ReplaceableFileChooser =
    ReplaceableFunction<DisplayProfileOptionsView::FileChooser, &DisplayProfileOptionsView::setFileChooser>;

QString applicationName()
{
    return Customization::instance()->applicationName();
}

bool hardwareCalibrationOnly()
{
    return Customization::instance()->hardwareCalibrationOnly();
}

// QSettings can be neither copied nor moved, so this has to return the temporary directly; putting
// it in a named local first would not compile.
QSettings applicationSettings()
{
    return QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
}

// The workflow type as a plain number, because the switches on this page compare against bare
// values. It is read anew on each call, so a method that needs one consistent answer, such as the
// save slot, keeps it in a local.
int currentType()
{
    return int(WorkflowModel::currentWorkflowType());
}

void logInfo(const QString& text)
{
    BridgeLog::info(BridgeLog::display(), text);
}

template <class F>
void guarded(QWidget* page, F&& body)
{
    guardedSlot(page, LOG_HERE, std::forward<F>(body));
}

} // namespace

// Swaps the function behind chooseFile, so the import and save slots can get their path without
// opening a real dialog.
DisplayProfileOptionsView::FileChooser DisplayProfileOptionsView::setFileChooser(FileChooser chooser)
{
    return ReplaceableFileChooser::replace(std::move(chooser));
}

DisplayProfileOptionsView::DisplayProfileOptionsView(DisplayProfileOptionsModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_pageName(tr("Default Display Settings"))
{
    m_form.setupUi(this);
    connect(m_form.multiDisplayWidget, &MultipleDisplaySelectorWidget::displaySelected, this,
            &DisplayProfileOptionsView::on_multiDisplayWidget_displaySelected);
    connect(m_form.multiDisplayWidget, &MultipleDisplaySelectorWidget::noDisplaysFound, this,
            &DisplayProfileOptionsView::on_multiDisplayWidget_noDisplaysFound);
    using View = DisplayProfileOptionsView;
    const std::pair<QComboBox*, void (View::*)(QString)> choices[] = {
        {m_form.whitePointComboBox, &View::on_whitePointComboBox_activated},
        {m_form.cbWhitePointMeasurements, &View::on_cbWhitePointMeasurements_activated},
        {m_form.cbMeasureModes, &View::on_cbMeasureModes_activated},
        {m_form.luminanceComboBox, &View::on_luminanceComboBox_activated},
        {m_form.cbLuminanceMeasurements, &View::on_cbLuminanceMeasurements_activated},
        {m_form.cbLumMeasureModes, &View::on_cbLumMeasureModes_activated},
        {m_form.cbContrastRatio, &View::on_cbContrastRatio_activated},
        {m_form.gammaComboBox, &View::on_gammaComboBox_activated},
        {m_form.presetCombobox, &View::on_presetCombobox_activated}};
    // QComboBox::activated fires only when the user picks an entry, not on setCurrentIndex.
    // Filling the boxes from the model therefore does not come back here as a user's choice.
    for (const auto& [box, slot] : choices)
        connect(box, qOverload<const QString&>(&QComboBox::activated), this, slot);
    const std::pair<DravikStyleSliderWidget*, void (View::*)(float)> sliders[] = {
        {m_form.colorTempSliderTss, &View::on_colorTempSliderTss_dataChanged},
        {m_form.xTss, &View::on_xTss_dataChanged},
        {m_form.yTss, &View::on_yTss_dataChanged},
        {m_form.uTss, &View::on_uTss_dataChanged},
        {m_form.vTss, &View::on_vTss_dataChanged},
        {m_form.luminanceSliderTss, &View::on_luminanceSliderTss_dataChanged},
        {m_form.contrastRatioTss, &View::on_contrastRatioTss_dataChanged},
        {m_form.gammaTss, &View::on_gammaTss_dataChanged}};
    for (const auto& [slider, slot] : sliders)
        connect(slider, &DravikStyleSliderWidget::dataChanged, this, slot);
    const std::pair<QCheckBox*, void (View::*)(bool)> checks[] = {
        {m_form.chkWarmupMessage, &View::on_chkWarmupMessage_clicked},
        {m_form.chkFlare, &View::on_chkFlare_clicked},
        {m_form.chkRoomtune, &View::on_chkRoomtune_clicked}};
    // clicked, unlike stateChanged, is not emitted by setChecked, so onUpdateView can set the
    // flare and room boxes from the model without triggering their slots.
    for (const auto& [box, slot] : checks)
        connect(box, &QCheckBox::clicked, this, slot);
    connect(m_form.rmWhiteMeasureButton, &QPushButton::pressed, this, &View::on_rmWhiteMeasureButton_pressed);
    connect(m_form.rmLumMeasureButton, &QPushButton::pressed, this, &View::on_rmLumMeasureButton_pressed);
    // stateChanged also fires when code changes the box, so this slot must cope with changes that
    // did not come from the user.
    connect(m_form.chkSameAsWhite, &QCheckBox::stateChanged, this, &View::on_chkSameAsWhite_stateChanged);
    connect(m_form.cbProfileContrastRatio, qOverload<int>(&QComboBox::activated), this,
            &View::on_cbProfileContrastRatio_activated);
    connect(m_form.edCustomBlackPointLum, &QLineEdit::returnPressed, this,
            &View::on_edCustomBlackPointLum_returnPressed);
    // Pressing Return in a QLineEdit emits returnPressed and then editingFinished, so both slots
    // run for one key press; losing the focus runs this one alone.
    connect(m_form.edCustomBlackPointLum, &QLineEdit::editingFinished, this,
            &View::on_edCustomBlackPointLum_editingFinished);

    buildWhitePointList(WorkflowModel::currentWorkflowType());
    m_form.colorTempSliderTss->setNumDecimal(0);
    m_form.colorTempSliderTss->setLowerLimit(5000);
    m_form.colorTempSliderTss->setUpperLimit(9300);
    for (DravikStyleSliderWidget* s : {m_form.xTss, m_form.yTss}) {
        s->setNumDecimal(3);
        s->setLowerLimit(0.0f);
        s->setUpperLimit(1.0f);
    }
    for (DravikStyleSliderWidget* s : {m_form.uTss, m_form.vTss}) {
        s->setNumDecimal(3);
        s->setLowerLimit(0.0f);
        s->setUpperLimit(0.6f);
    }
    const QList<double> white = DisplayProfileOptionsInfo::instance()->whitePointCoordinates();
    // The list is used only when it has exactly three values; x is taken from index 1 and y from
    // index 2. With any other length the four sliders keep their initial values.
    if (white.size() == 3) {
        m_form.xTss->setData(float(white.at(1)));
        m_form.yTss->setData(float(white.at(2)));
        // Common denominator for turning CIE 1931 x, y into 1976 u', v'. For x = 0.3127 and y =
        // 0.3290 it is -0.6254 + 3.948 + 3 = 6.3226, which gives u' = 1.2508 / 6.3226 = 0.198 and
        // v' = 2.961 / 6.3226 = 0.468. The test for zero guards the two divisions.
        const double d = -2.0 * white.at(1) + 12.0 * white.at(2) + 3.0;
        if (d != 0.0) {
            m_form.uTss->setData(float(4.0 * white.at(1) / d));
            m_form.vTss->setData(float(9.0 * white.at(2) / d));
        }
    }

    buildLuminanceList(false);
    m_form.luminanceSliderTss->setLowerLimit(40);
    m_form.luminanceSliderTss->setUpperLimit(4000);
    m_form.luminanceSliderTss->setData(float(m_model->luminance()));

    buildContrastList();
    m_form.contrastRatioTss->setLowerLimit(10);
    m_form.contrastRatioTss->setUpperLimit(1000);
    m_form.contrastRatioTss->setData(200);

    m_form.whitePointStackedWidget->hide();
    m_form.luminanceStackedWidget->hide();
    m_form.deviceStatusForLuminance->hide();
    m_form.deviceStatusForWhitePoint->hide();
    m_form.sameAsWhiteWidget->setEnabled(false);
    fillSavedMeasurementLists();

    buildGammaList();
    m_form.gammaTss->setLowerLimit(1.0f);
    m_form.gammaTss->setUpperLimit(3.0f);
    m_form.gammaTss->setNumDecimal(2);
    m_form.lblDisplayProfileOptionsIcon->setPixmap(
        QPixmap(QStringLiteral(":/oxelg2style/workflowbuttons/Display-Profiling-Opt-75x75")));
    // The stored flag has the opposite sense of visibility. With no stored value the default is
    // false, so the message shows until the user ticks the box handled in
    // on_chkWarmupMessage_clicked.
    m_form.warmupMessageWidget->setVisible(
        !applicationSettings().value(QStringLiteral("HideWarmupMessage"), false).toBool());

    // The model is connected after the choice lists and slider ranges are set up, so a model
    // signal that leads to onUpdateView finds the controls already filled.
    connect(m_model, &DisplayProfileOptionsModel::sgInvalidLuminance, this, &DisplayProfileOptionsView::warning);
    connect(m_model, &DisplayProfileOptionsModel::sgWorkflowChanged, this,
            &DisplayProfileOptionsView::onWorkflowChanged);
    connect(m_model, &DisplayProfileOptionsModel::sgUpdateView, this, &DisplayProfileOptionsView::onUpdateView);
    connect(m_model, &DisplayProfileOptionsModel::sgUpdateWhitePoints, this,
            &DisplayProfileOptionsView::onUpdateWhitePoints);
    connect(m_model, &DisplayProfileOptionsModel::sgUpdateAmbientFilenames, this,
            &DisplayProfileOptionsView::fillSavedMeasurementLists);
    connect(m_model, &DisplayProfileOptionsModel::sgWhitePointMeasured, this,
            &DisplayProfileOptionsView::onWhitePointMeasured);
    connect(m_model, &DisplayProfileOptionsModel::sgLuminanceMeasured, this,
            &DisplayProfileOptionsView::onLuminanceMeasured);
    connect(m_model, &DisplayProfileOptionsModel::sgUpdateLuminanceComboBox, this,
            &DisplayProfileOptionsView::onUpdateLuminanceComboBox);

    setObjectName(QStringLiteral("_displayProfileOptionsView"));
    // Starting values for what onCancelled puts back, so there is a valid kind to return to from
    // the beginning.
    m_luminanceKindBeforeMeasuring = m_model->luminanceKind();
    m_whiteKindBeforeMeasuring = m_model->whitePointKind();
    m_form.primariesWidget->loadColorSpaces();
    // Hiding the chooser explicitly matters later: hideEvent uses isHidden() to decide whether the
    // primaries typed here count.
    m_form.primariesWidget->setVisible(hardwareCalibrationOnly());
    m_form.luminanceWarningWidget->hide();

    // With offersSave off, showMeasurementPage creates the black patch panel with its save option
    // hidden; the result comes back through sgKeepMeasurement instead of as a saved file.
    m_blackLuminanceDelegate.offersSave = false;
    m_blackLuminanceDelegate.patchColor = QStringLiteral("rgb(0, 0, 0)");
    m_blackLuminanceDelegate.buttonText = tr("Black Patch...");
    m_blackLuminanceDelegate.instructionText =
        tr("Click the Black Patch button and drag the black patch window to the target display. Mount the device "
           "in the center of the black patch window and click the Measure button.");
    m_whitePatchDelegate.instructionText =
        tr("Click the White Patch button and drag the white patch window to the target display. Mount the device "
           "in the center of the white patch window and click the Measure button.");
    connect(&m_blackLuminanceDelegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement, this,
            &DisplayProfileOptionsView::onKeepMeasuredBlackLuminance);
    connect(&m_whitePatchDelegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement, this,
            &DisplayProfileOptionsView::onKeepWhitePointMeasurement);
    connect(&m_whiteLuminanceDelegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement, this,
            &DisplayProfileOptionsView::onKeepWhiteLuminanceMeasurement);
    connect(this, &DisplayProfileOptionsView::sgMoveMainFrame, this, &DisplayProfileOptionsView::onMoveMainFrame);
    setAcceptDrops(true);
}

DisplayProfileOptionsView::~DisplayProfileOptionsView()
{
    // The panel deletes its status widget, which sits in one of this page's containers: both go
    // before the containers do.
    removeMeasurementPanel();
    // The delegates are members and outlive this body, being destroyed just after it. Cutting
    // their connections first keeps a late signal from calling a slot on a page that is already
    // partly gone.
    m_blackLuminanceDelegate.disconnect(this);
    m_whitePatchDelegate.disconnect(this);
    m_whiteLuminanceDelegate.disconnect(this);
}

// Both open and save requests pass through the replaceable chooser. Callers treat an empty result
// as nothing chosen and stop.
QString DisplayProfileOptionsView::chooseFile(bool save, const QString& caption, const QString& path,
                                              const QString& filter)
{
    return chooseSettingsFile<ReplaceableFileChooser>(this, save, caption, path, filter);
}

// Does more than log: it also drops the measurement info and clears the two workflow steps that
// depend on it. Call it only for changes that make earlier measurements invalid.
void DisplayProfileOptionsView::logChange(const char* operation)
{
    logInfo(QStringLiteral("DisplayProfileOptionsView::%1 ======").arg(QLatin1String(operation)));
    resetDisplayMeasurementInfo();
}

// The box is parented to the active window, so it appears over whatever the user is working in;
// the page itself is the fallback when the application has no active window.
void DisplayProfileOptionsView::critical(const QString& text)
{
    showCriticalMessage(QApplication::activeWindow() ? QApplication::activeWindow() : this, applicationName(), text,
                        QMessageBox::Ok);
}

void DisplayProfileOptionsView::warning(const QString& text)
{
    showWarningMessage(QApplication::activeWindow() ? QApplication::activeWindow() : this, applicationName(), text,
                       QMessageBox::Ok, QMessageBox::Ok);
}

// Frame ------------------------------------------------------------------------------------------

void DisplayProfileOptionsView::setMeasurementInProgress(bool on)
{
    // The casts are needed because a braced list must have a single element type, and the combo
    // boxes, labels and check boxes would otherwise differ from the plain QWidget pages.
    for (QWidget* w : {static_cast<QWidget*>(m_form.whitePointComboBox), m_form.colorTempPage, m_form.xyPage,
                       m_form.measureWhitePage, m_form.fromMeasurementPage, static_cast<QWidget*>(m_form.luminanceComboBox),
                       m_form.manualLumPage, m_form.fromMeasurementLumPage, m_form.measureLumPage,
                       m_form.contrastRatioWidget, static_cast<QWidget*>(m_form.lblFlare),
                       static_cast<QWidget*>(m_form.chkFlare), static_cast<QWidget*>(m_form.lblRoomtune),
                       static_cast<QWidget*>(m_form.chkRoomtune)})
        w->setEnabled(!on);
    // Sent on every call, not only when the state changes. onUpdateView calls this with false on
    // each refresh, so receivers must accept repeated values.
    emit sgMeasurementInProgress(on);
}

// Rebuilds both boxes from the model's file list and selects again the file last used for each. It
// runs at construction, on each show, after a saved measurement and when the model reports changed
// file names.
void DisplayProfileOptionsView::fillSavedMeasurementLists()
{
    m_form.cbWhitePointMeasurements->clear();
    m_form.cbLuminanceMeasurements->clear();
    m_savedMeasurementFiles = m_model->savedMeasurementFiles();
    m_form.cbWhitePointMeasurements->addItems(m_savedMeasurementFiles);
    m_form.cbLuminanceMeasurements->addItems(m_savedMeasurementFiles);
    // findText returns -1 when the last used file is no longer listed; max turns that into 0, so
    // the first file is selected. On an empty list Qt keeps the index at -1.
    m_form.cbWhitePointMeasurements->setCurrentIndex(
        std::max(0, m_form.cbWhitePointMeasurements->findText(m_model->lastWhiteMeasurementFile(), Qt::MatchExactly | Qt::MatchCaseSensitive)));
    m_form.cbLuminanceMeasurements->setCurrentIndex(
        std::max(0, m_form.cbLuminanceMeasurements->findText(m_model->lastLuminanceMeasurementFile(), Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

void DisplayProfileOptionsView::fillMeasureModeLists(bool ambientOnly)
{
    m_form.cbMeasureModes->clear();
    m_form.cbLumMeasureModes->clear();
    const QMap<int, QString> names = measurementKindNames(ambientOnly);
    // Walking a QMap yields the values in ascending key order, so both boxes get the same order.
    // The key is not stored with the item, so a chosen mode can only be traced back through its
    // text or position.
    for (const QString& name : names) {
        m_form.cbMeasureModes->addItem(name);
        m_form.cbLumMeasureModes->addItem(name);
    }
    m_form.cbMeasureModes->setCurrentIndex(0);
    m_form.cbLumMeasureModes->setCurrentIndex(0);
}

// Redraws the whole page from the model. While a measurement is running, the part being measured
// keeps its instrument page and the other part still follows the model, so the measuring flags
// must be right before this is called.
void DisplayProfileOptionsView::onUpdateView()
{
    m_form.luminanceSliderTss->setUpperLimit(4000);
    // Has to come before the measuring branches: for some workflow types it shows
    // sameAsWhiteWidget, which the white point branch below must be able to hide again.
    onUpdateColorSpaceControls();

    m_form.deviceStatusForWhitePoint->hide();
    m_form.deviceStatusForLuminance->hide();
    // Starts from the page without an instrument; either measuring branch below switches to the
    // device page when its flag is set.
    m_form.deviceStackedWidget->setCurrentWidget(m_form.shoeSolePage);
    setMeasurementInProgress(false);

    if (m_measuringWhite) {
        m_form.deviceStatusForWhitePoint->show();
        m_form.deviceStackedWidget->setCurrentWidget(m_form.devicePage);
        m_form.sameAsWhiteWidget->hide();
    } else {
        showModelWhitePoint();
    }
    m_form.deviceStatusForWhitePoint->setVisible(m_measuringWhite);

    if (m_measuringLuminance) {
        m_form.deviceStatusForLuminance->show();
        m_form.deviceStackedWidget->setCurrentWidget(m_form.devicePage);
    } else {
        showModelLuminance();
    }
    m_form.deviceStatusForLuminance->setVisible(m_measuringLuminance);

    showModelContrast();
    showModelGamma();
    m_form.chkFlare->setChecked(m_model->flareCompensation());
    m_form.chkRoomtune->setChecked(m_model->ambientSmartControl());

    // The box is matched by text, through the name belonging to the model's contrast kind. If no
    // entry matches, findText gives -1 and the box shows no selection.
    m_form.cbContrastRatio->setCurrentIndex(m_form.cbContrastRatio->findText(
        contrastTypeNames().value(m_model->contrastKind()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    emit sgEnableWorkflowButton(1, true);
    emit sgEnableWorkflowButton(2, true);
}

// Shows the groups that fit the workflow type, then lets the edition decide on the larger ones.
// Types not listed in the switch leave the type-specific widgets as they were and still get the
// edition's settings.
void DisplayProfileOptionsView::onUpdateColorSpaceControls()
{
    Customization* edition = Customization::instance();
    switch (currentType()) {
    case 1:
        m_form.sameAsWhiteWidget->show();
        m_form.roomtuneWidget->setVisible(edition->showsAmbientLightControl());
        m_form.veilgardWidget->setVisible(edition->showsFlareCorrection());
        m_form.primariesWidget->setVisible(hardwareCalibrationOnly());
        fillMeasureModeLists(false);
        break;
    case 2:
    case 4:
        m_form.sameAsWhiteWidget->setVisible(currentType() == 2);
        m_form.roomtuneWidget->hide();
        m_form.veilgardWidget->hide();
        m_form.primariesWidget->hide();
        break;
    case 3:
        m_form.sameAsWhiteWidget->hide();
        m_form.roomtuneWidget->setVisible(edition->showsAmbientLightControl());
        m_form.veilgardWidget->hide();
        m_form.primariesWidget->setVisible(hardwareCalibrationOnly());
        // A refresh with this type also writes to the model: contrast is set to native each time,
        // whatever was chosen under another type.
        m_model->setNativeContrast();
        fillMeasureModeLists(true);
        break;
    default: break;
    }
    // Set after the switch and for every type, so for these four groups the edition's answer is
    // the one that holds.
    m_form.luminanceControlsWidget->setVisible(edition->showsLuminanceControls());
    m_form.whitePointWidget->setVisible(edition->showsWhitePointControls());
    m_form.gammaWidget->setVisible(edition->showsGammaControls());
    m_form.contrastRatioWidget->setVisible(edition->showsContrastRatioControls());
    m_form.displayProfileOptionsTitleLabel->setText(pageTitle());
    reselectWhitePointFromOptions();
}

// Types 3 and 4 have a fixed sentence as title, while the others show the name of the loaded
// settings. That is why loadOptions leaves the title alone for type 3.
QString DisplayProfileOptionsView::pageTitle() const
{
    switch (currentType()) {
    case 3: return tr("Choose your display's target white point and luminance");
    case 4: return tr("Choose your projector's target white point");
    default: return DisplayProfileOptionsInfo::instance()->settingsName;
    }
}

void DisplayProfileOptionsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_model)
        return;
    Customization* edition = Customization::instance();
    m_form.presetWidget->hide();
    switch (currentType()) {
    case 1:
        m_form.lblDisplayProfileOptionsIcon->show();
        m_form.luminanceControlsWidget->show();
        fillMeasureModeLists(false);
        m_form.whitePointWidget->show();
        m_form.gammaWidget->show();
        break;
    case 2:
    case 4:
        m_form.lblDisplayProfileOptionsIcon->setVisible(currentType() == 2);
        m_form.luminanceControlsWidget->hide();
        break;
    case 3:
        m_form.lblDisplayProfileOptionsIcon->hide();
        m_form.luminanceControlsWidget->show();
        m_model->setNativeContrast();
        fillMeasureModeLists(true);
        // The preset row was hidden above for all types and comes back only here, so its list is
        // filled only when it can be seen.
        if (Customization::editionSwitchA()) {
            m_form.presetWidget->show();
            fillPresetList();
        }
        m_form.whitePointWidget->hide();
        m_form.gammaWidget->hide();
        break;
    default: break;
    }
    m_form.contrastRatioWidget->setVisible(edition->showsContrastRatioControls());
    m_form.roomtuneWidget->setVisible(edition->showsAmbientLightControl());
    m_form.veilgardWidget->setVisible(edition->showsFlareCorrection());
    m_form.displayProfileOptionsTitleLabel->setText(pageTitle());

    fillSavedMeasurementLists();
    // Runs after the visibility choices above. Through onUpdateColorSpaceControls it applies the
    // edition's settings to the luminance, white point and gamma groups, so those take effect
    // last.
    guarded(this, [this] { onUpdateView(); });
    // Takes one override cursor off Qt's stack, if there is one; with an empty stack the call does
    // nothing.
    QApplication::restoreOverrideCursor();

    if (m_displayEnumerationFailed)
        warning(tr("Failed to enumerate the displays correctly. Please re-start the application."));
    // The delay lets this event handler return and the page be painted before the modal box opens.
    // With the page as context object, the call is dropped if the page is destroyed within the 350
    // ms.
    if (m_model->hasMeasuredData())
        QTimer::singleShot(350, this, &DisplayProfileOptionsView::timeout);
}

void DisplayProfileOptionsView::timeout()
{
    ConfirmationMessage message(tr("You currently have measured data."),
                                tr("Any changes made to the display settings will result in invalidating the "
                                   "measurements."),
                                window(), QMessageBox::Ok);
    // exec blocks until the user closes the box, which is why this runs from a timer and not
    // inside showEvent.
    message.exec();
}

void DisplayProfileOptionsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A panel left on the page stops listening to the instrument while the page is away.
    if (m_panel)
        m_panel->disconnectDevice();
    if (!m_model)
        return;
    // Custom primaries typed into the chooser (where the edition shows it) reach the options as
    // the page is left; a primary that cannot be read stops the hand-over there.
    RGBPrimariesWidget* primaries = m_form.primariesWidget;
    const int type = primaries->primariesType();
    // isHidden() is true only for a widget hidden explicitly. isVisible() would not do here,
    // because it is already false for every child of a page being hidden.
    if (primaries->isHidden() || (type != RGBPrimaries::CustomXY && type != RGBPrimaries::CustomUV))
        return;
    double x = 0, y = 0;
    if (!primaries->redPrimaryXy(x, y))
        return;
    m_model->setRedPrimary(x, y);
    // Each primary is stored as soon as it has been read. If green cannot be read, red is already
    // in the model while green and blue keep their former values.
    if (!primaries->greenPrimaryXy(x, y))
        return;
    m_model->setGreenPrimary(x, y);
    if (!primaries->bluePrimaryXy(x, y))
        return;
    m_model->setBluePrimary(x, y);
}

void DisplayProfileOptionsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_model)
        onDrawXyPlot();
}

// Accepts the drag whatever it carries; the sorting by file type happens only on the drop.
void DisplayProfileOptionsView::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void DisplayProfileOptionsView::dropEvent(QDropEvent* event)
{
    // A URL of anything but a local file gives no path and is ignored.
    const QString path = droppedLocalFile(event);
    if (!path.isEmpty())
        onLoadInDisplayProfileOptionsPage(path);
}

// The lower-case copy serves only the comparison, so Monitor.ICC is taken as a profile while the
// handler receives the path as written. Files with other extensions are ignored without a message.
void DisplayProfileOptionsView::onLoadInDisplayProfileOptionsPage(QString filePath)
{
    const QString lower = filePath.toLower();
    if (lower.endsWith(QLatin1String(".dpxf")) || lower.endsWith(QLatin1String(".ppxf")))
        onDisplayProfileOptionsDropped(filePath);
    else if (lower.endsWith(QLatin1String(".icc")) || lower.endsWith(QLatin1String(".icm")))
        onIccProfileDropped(filePath);
}

void DisplayProfileOptionsView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    // Requests for other workflow steps are ignored. 16 is also the step that loadOptions marks
    // green after a successful load.
    if (int(workflowStep) != 16)
        return;
    guarded(this, [this] {
        QString path;
        if (currentType() == 1)
            path = chooseFile(false, tr("Select display settings"), WorkspaceUtilities::displayProfileOptionsFolder(),
                              tr("Display settings (*.dpxf )"));
        else if (currentType() == 2)
            path = chooseFile(false, tr("Select projector settings"),
                              WorkspaceUtilities::projectorProfileOptionsFolder(), tr("Projector settings (*.ppxf )"));
        else
            return;
        // Import shares the path of a dropped file, so the chosen file is copied into the settings
        // folder as well as loaded.
        if (!path.isEmpty())
            onDisplayProfileOptionsDropped(path);
    });
}

void DisplayProfileOptionsView::onSaveButtonPressed(eWorkflowStep workflowStep)
{
    if (int(workflowStep) != 16)
        return;
    guarded(this, [this] {
        // Read once, so the folder, the extension and the asset view rebuilt at the end all belong
        // to the same workflow, even if the type changes while the file dialog is open.
        const int type = currentType();
        QString folder, extension, filter;
        if (type == 1) {
            folder = WorkspaceUtilities::displayProfileOptionsFolder();
            extension = QStringLiteral(".dpxf");
            filter = tr("Display settings files (*%1)").arg(extension);
        } else if (type == 2) {
            folder = WorkspaceUtilities::projectorProfileOptionsFolder();
            extension = QStringLiteral(".ppxf");
            filter = tr("Projector settings files (*%1)").arg(extension);
        } else {
            return;
        }
        // The title doubles as the proposed file name: with the title Studio and type 1, the
        // dialog starts at Studio.dpxf in the display settings folder.
        const QString proposed =
            QDir(folder).filePath(m_form.displayProfileOptionsTitleLabel->text() + extension);
        const QString path = chooseFile(true, tr("Save file"), proposed, filter);
        if (path.isEmpty())
            return;
        QString reason;
        const bool saved = underWaitCursor([&] { return m_model->saveConfigurationFile(path, &reason); });
        if (saved) {
            // The page takes its name from the saved file, and only after the save has succeeded.
            // completeBaseName removes just the last extension, so Studio.v2.dpxf becomes
            // Studio.v2.
            m_pageName = QFileInfo(path).completeBaseName();
            m_model->setSettingsName(m_pageName);
            m_form.displayProfileOptionsTitleLabel->setText(m_pageName);
            emit sgRebuildAssetView(eWorkflowType(type));
        } else {
            showInformationMessage(QApplication::activeWindow() ? QApplication::activeWindow() : this, tr("Error"),
                                   QStringLiteral("%1\n\n%2").arg(tr("Unable to save display settings."), reason),
                                   QMessageBox::Ok, QMessageBox::Ok);
        }
    });
}

void DisplayProfileOptionsView::onDisplayProfileOptionsDropped(QString displayProfileOptionsPath)
{
    // The path is captured by value, so the body works on its own copy. The outcome of copying
    // into the assets decides only whether the asset view is rebuilt; the options are loaded
    // either way, and from the path given rather than from the copy.
    guarded(this, [this, displayProfileOptionsPath] {
        const int type = currentType();
        QString folder = type == 2 ? WorkspaceUtilities::projectorProfileOptionsFolder()
                                   : WorkspaceUtilities::displayProfileOptionsFolder();
        if (WorkspaceUtilities::copyIntoAssets(folder, displayProfileOptionsPath))
            emit sgRebuildAssetView(eWorkflowType(type));
        loadOptions(displayProfileOptionsPath, &DisplayProfileOptionsModel::loadConfigurationFile,
                    tr("Cannot load display settings file."));
    });
}

void DisplayProfileOptionsView::onIccProfileDropped(QString profilePath)
{
    guarded(this, [this, profilePath] {
        // A refusal here leaves the page and the model as they were; no further message comes from
        // this slot.
        if (!PageBoxes::acceptDroppedProfile(profilePath, int(WorkflowModel::currentColorSpace()),
                                             currentType()))
            return;
        loadOptions(profilePath, &DisplayProfileOptionsModel::loadFromProfile, tr("Cannot load profile"));
    });
}

// Shared end of both loading routes; the caller passes the model's load method and the text to
// show if it fails. A failed load leaves the page name, the title and the workflow step unchanged.
void DisplayProfileOptionsView::loadOptions(const QString& path, bool (DisplayProfileOptionsModel::*load)(QString),
                                            const QString& failure)
{
    // Only the load itself runs under the wait cursor, so the warning below is shown outside that
    // call.
    const bool loaded = underWaitCursor([&] { return (m_model->*load)(path); });
    if (!loaded) {
        warning(failure);
        return;
    }
    if (currentType() != 3) {
        m_pageName = QFileInfo(path).completeBaseName();
        m_form.displayProfileOptionsTitleLabel->setText(m_pageName);
    }
    emit sgWorkflowStepSetGreen(eWorkflowStep(16), true);
}

void DisplayProfileOptionsView::on_multiDisplayWidget_displaySelected(DisplayInfo di)
{
    guarded(this, [this, di] {
        // Remembered before the model is asked, so even a selection it declines updates the screen
        // that onMoveMainFrame compares with.
        m_lastScreen = window() ? window()->screen() : nullptr;
        if (!m_model->selectDisplay(di))
            return;
        // The selection is a place in the list: the chosen display's, found by its identifier.
        DisplaySelector::instance()->setSelectedIndex(DisplaySelector::instance()->indexOfDisplayId(di.displayId));
        buildLuminanceList(false);
        logChange("on_multiDisplayWidget_displaySelected");
        resetDisplayMeasurementInfo();
        onUpdateView();
    });
}

void DisplayProfileOptionsView::onMoveMainFrame()
{
    // The window was moved to another screen: the display on that screen becomes the one profiled.
    // Nothing before a display was chosen; a screen belongs to a display as the chooser says.
    guarded(this, [this] {
        QScreen* current = window() ? window()->screen() : nullptr;
        // Screens are compared by name, so a move within the same screen ends here. The first test
        // covers the time before any display was selected.
        if (!m_lastScreen || !current || current->name() == m_lastScreen->name())
            return;
        const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
        for (const DisplayInfo& display : displays) {
            if (MultipleDisplaySelectorWidget::screenOfDisplay(display) == current) {
                // Goes through the same slot as a manual choice, which also updates m_lastScreen.
                // If no display matches the current screen, m_lastScreen stays as it was and the
                // next move searches again.
                on_multiDisplayWidget_displaySelected(display);
                return;
            }
        }
    });
}

void DisplayProfileOptionsView::on_chkWarmupMessage_clicked(bool checked)
{
    // Hides the message at once; the stored value is what the constructor reads the next time the
    // page is created.
    m_form.warmupMessageWidget->setVisible(!checked);
    QSettings settings = applicationSettings();
    settings.setValue(QStringLiteral("HideWarmupMessage"), checked);
}

void DisplayProfileOptionsView::onWorkflowChanged(eWorkflowType workflow)
{
    guarded(this, [this, workflow] {
        buildLuminanceList(false);
        onUpdateWhitePoints(workflow);
        onUpdateView();
        // Only cuts the signals. The panel object stays until showMeasurementPage or the
        // destructor removes it, but its results no longer reach this page.
        disconnectMeasurementPanel();
        m_measuringWhite = false;
        m_measuringLuminance = false;
        logChange("onWorkflowChanged");
    });
}

void DisplayProfileOptionsView::resetDisplayMeasurementInfo()
{
    m_model->resetDisplayMeasurementInfo();
    // Measurement info and the state of these two steps go together: with the info gone, neither
    // step may remain marked as done.
    emit sgWorkflowStepSetGreen(eWorkflowStep(19), false);
    emit sgWorkflowStepSetGreen(eWorkflowStep(20), false);
}

// Instrument panel -------------------------------------------------------------------------------

void DisplayProfileOptionsView::showMeasurementPage(DisplayPatchMeasureDelegate* delegate, int measureMode)
{
    m_form.sameAsWhiteWidget->hide();
    setMeasurementInProgress(true);
    m_form.deviceStackedWidget->setCurrentWidget(m_form.devicePage);
    // The old panel must go before m_panel is overwritten; otherwise it would stay in the grid
    // with nothing left to remove it.
    removeMeasurementPanel();
    // A mode without a panel leaves the controls off and the instrument page empty (the factory
    // logs it).
    const bool hideSave = !delegate->offersSave || delegate->isEasyDisplayWorkflow();
    m_panel = DeviceDisplayMeasurementBase::create(measureMode, DeviceSettings::instance()->defaultDisplayDeviceType(),
                                                   hideSave, delegate);
    if (!m_panel)
        return;
    // Connected before reset() and show(), so the page hears whatever the panel reports from its
    // start onwards.
    connectMeasurementPanel();
    m_form.gridLayout->addWidget(m_panel, 0, 0);
    // The status widget is optional. It goes into the white point or the luminance area depending
    // on what the delegate measures, apart from the panel itself, so it needs its own removal
    // later.
    if (QWidget* status = m_panel->statusPanel()) {
        (delegate->measuresWhitePoint() ? m_form.verticalLayout_13 : m_form.verticalLayout_48)->addWidget(status);
        status->show();
    }
    m_panel->reset();
    m_panel->show();
}

// Takes the panel out of the page and deletes it; without a panel it does nothing. The delete is
// immediate, so this must not be called from a slot that one of the panel's own signals is
// running. onSavedMeasurements and onCancelled only disconnect.
void DisplayProfileOptionsView::removeMeasurementPanel()
{
    if (!m_panel)
        return;
    m_form.gridLayout->removeWidget(m_panel);
    m_panel->hide();
    if (QWidget* status = m_panel->statusPanel()) {
        // Which of the two layouts holds the status widget is not recorded, so both are asked;
        // removeWidget has no effect on a layout that does not contain it.
        for (QVBoxLayout* holder : {m_form.verticalLayout_13, m_form.verticalLayout_48})
            holder->removeWidget(status);
        status->hide();
    }
    // Also clears m_connectedToPanel. Left set, it would make connectMeasurementPanel return early
    // for the next panel, whose results would then never arrive. Coming before disconnectDevice,
    // it also keeps signals sent during shutdown away from the page.
    disconnectMeasurementPanel();
    m_panel->disconnectDevice();
    delete m_panel.data();
    m_panel = nullptr;
}

void DisplayProfileOptionsView::connectMeasurementPanel()
{
    // A second set of connections would run each slot twice per signal, so the flag allows one set
    // per panel.
    if (m_connectedToPanel || !m_panel)
        return;
    connect(m_panel, &DeviceDisplayMeasurementBase::sgSavedMeasurements, this,
            [this](const QString& path, bool whitePoint) { onSavedMeasurements(path, whitePoint); });
    connect(m_panel, &DeviceDisplayMeasurementBase::sgCancelled, this, &DisplayProfileOptionsView::onCancelled);
    connect(m_panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this, &DisplayProfileOptionsView::onDeviceOnline);
    m_connectedToPanel = true;
}

void DisplayProfileOptionsView::disconnectMeasurementPanel()
{
    if (!m_connectedToPanel)
        return;
    if (m_panel)
        m_panel->disconnect(this);
    // Cleared even when the panel no longer exists, so the next one can be connected.
    m_connectedToPanel = false;
}

void DisplayProfileOptionsView::onSavedMeasurements(QString fileName, bool isWhite)
{
    (isWhite ? m_measuringWhite : m_measuringLuminance) = false;
    if (!m_model)
        return;   // the panel's run ended after the model went
    m_form.sameAsWhiteWidget->show();
    // The lists are refilled before the new file name is handed to the model, so the file can
    // already be found in them when the model's change is shown.
    fillSavedMeasurementLists();
    buildWhitePointList(WorkflowModel::currentWorkflowType());
    buildLuminanceList(m_model->hasLuminanceMeasurement());
    if (isWhite) {
        m_model->setWhitePointFile(fileName);
        updateSameAsWhiteWidget(8);
    } else {
        m_model->setLuminanceFile(fileName, 2);
    }
    // Comes last because this slot is running on the panel's signal; the panel stays alive and is
    // merely no longer listened to.
    disconnectMeasurementPanel();
}

void DisplayProfileOptionsView::onCancelled(bool isWhite)
{
    (isWhite ? m_measuringWhite : m_measuringLuminance) = false;
    if (!m_model)
        return;   // the panel's run ended after the model went
    m_form.sameAsWhiteWidget->show();
    if (isWhite) {
        // Returns to the kind that was active before measuring. The luminance list is rebuilt
        // because onDeviceOnline may have taken an entry out of it while the white point was being
        // measured; the other branch does the same the other way round.
        m_model->setWhitePointKind(m_whiteKindBeforeMeasuring);
        buildLuminanceList(m_model->hasLuminanceMeasurement());
    } else {
        m_model->setLuminanceKind(m_luminanceKindBeforeMeasuring);
        buildWhitePointList(WorkflowModel::currentWorkflowType());
    }
    // Works only because the measuring flag was cleared at the top; with it still set, the refresh
    // would bring the instrument page back.
    onUpdateView();
    disconnectMeasurementPanel();
}

// Keeps the list of the quantity not being measured in step with the instrument. Going online
// rebuilds that list in full, and going offline takes one entry out of it. Going offline does not
// switch the disabled controls back on.
void DisplayProfileOptionsView::onDeviceOnline(bool deviceIsOnline)
{
    if (deviceIsOnline) {
        setMeasurementInProgress(true);
        if (m_measuringWhite)
            buildLuminanceList(m_model->hasLuminanceMeasurement());
        if (m_measuringLuminance)
            buildWhitePointList(WorkflowModel::currentWorkflowType());
        return;
    }
    // Finds the entry's text by its id and then the box item by that text, since positions shift
    // as entries are removed. If the item is already gone, findText gives -1 and nothing happens,
    // so a repeated offline signal does no harm.
    auto removeEntry = [](QComboBox* box, const QList<ChoiceEntry>& entries, int id) {
        for (const ChoiceEntry& e : entries)
            if (e.id == id) {
                const int index = box->findText(e.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index >= 0)
                    box->removeItem(index);
                return;
            }
    };
    // The lists are crossed on purpose: while the white point is measured, entry 8 leaves the
    // luminance box, and while luminance is measured, entry 9 leaves the white point box. The
    // entry lists themselves stay complete.
    if (m_measuringWhite)
        removeEntry(m_form.luminanceComboBox, m_luminanceEntries, 8);
    if (m_measuringLuminance)
        removeEntry(m_form.whitePointComboBox, m_whitePointEntries, 9);
}
