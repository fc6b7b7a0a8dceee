/*
 * Runs the measurement page of the display and projector workflows, from choosing options and
 * calibrating the instrument to starting a run and saving or loading the readings. showEvent
 * rebuilds the page for the current workflow and wires the sequencer, the model and the instrument
 * panel; hideEvent drops those connections again. A run begins in on_btnStartMeasurement_clicked,
 * is carried out by the sequencer and comes back through onMeasurementsDone, which updates the
 * model, the buttons and the instruction text. Imported, dropped and externally opened files meet
 * in onMeasurementsLoaded. The flags for calibration, display connection, a fresh result and an
 * unexplained failure carry state between these separately arriving signals.
 */
#include "DisplayMeasurementView.h"

#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayUniformityMeasurementModel.h"

#include <algorithm>

#include "DeviceDisplayMeasurementBase.h"
#include "DisplayLog.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "BaseDisplayController.h"
#include "DisplayControllerTable.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayProfileOptionsInfo.h"
#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "Logger.h"
#include "PageBoxes.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include "ConfirmationMessage.h"
#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "QuorlenSettings.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelGen2DeviceController.h"
#include "SlidingStackedWidget.h"
#include "Utilities.h"
#include "WaitCursorCall.h"

#include "Patch.h"
#include "RgbColorValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QtMath>

#include <cmath>
#include <exception>

namespace {

// The controller's account of a failed calibration in the page's box: its question whether to
// accept the result reached (true when the user does), else why the run stopped.
bool goesOnAfterCalibrationFailure(const BaseDisplayController::CalibrationFailure& failure)
{
    const QString title = QApplication::applicationName();
    // A question takes precedence over a plain failure text, and its answer is final: Cancel
    // returns false at once, so the user does not get a second box with the failure text.
    if (!failure.question.isEmpty())
        return showWarningMessage(QApplication::activeWindow(), title, failure.question,
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               == QMessageBox::Ok;
    if (!failure.failure.isEmpty())
        showCriticalMessage(QApplication::activeWindow(), title, failure.failure, QMessageBox::Ok);
    // Reached both after the failure box was closed and when the controller gave neither text. In
    // each case the run must not go on.
    return false;
}

// Side of the square in which the patch chart is laid out, in scene units rather than pixels.
// fitInView scales this square to the view, so the patch positions need no recalculation when the
// page is resized.
constexpr int kChartExtent = 10000;

// True for the two projector profiling workflows only. WorkflowProjectorQA is not included, so
// showEvent gives that workflow the display set of option rows, though it picks its icon
// separately.
bool isProjectorType(eWorkflowType type)
{
    return type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile;
}

bool isEasyType(eWorkflowType type)
{
    return type == WorkflowEasyDisplayProfile || type == WorkflowEasyProjectorProfile;
}

QString applicationName()
{
    return QCoreApplication::applicationName();
}

// The patch's screen colour: its RGB target, grey when it has none.
QColor patchColor(const KvCT::Patch& patch)
{
    // The out parameter starts as null and is tested along with the return value, so a patch
    // without an RGB target falls through to grey.
    KvCT::ColorValue* value = nullptr;
    if (patch.targetColorValue(KV_CS_RGB, value) && value) {
        const QVector<double> c = value->coordinates();
        // The coordinates are on a 0 to 255 scale, while fromRgbF expects 0 to 1, hence the
        // division and the clamp: 51 becomes 0.2, 300 becomes 1.0 and -4 becomes 0. With fewer
        // than three coordinates the patch is drawn grey.
        if (c.size() >= 3)
            return QColor::fromRgbF(qBound(0.0, c[0] / 255.0, 1.0), qBound(0.0, c[1] / 255.0, 1.0),
                                    qBound(0.0, c[2] / 255.0, 1.0));
    }
    return Qt::gray;
}

} // namespace

// Stores both pointers without taking ownership; the destructor leaves them alone, so they must
// stay valid while the page can use them. Either may be null, since each later use tests its
// pointer first.
void DisplayMeasurementView::setUniformityCorrectionTargets(DisplayUniformityMeasurementModel* uniformity,
                                                            DisplayMeasureTestPatchesModel* testPatches)
{
    m_uniformity = uniformity;
    m_testPatchesModel = testPatches;
}

DisplayMeasurementView::DisplayMeasurementView(DisplayMeasurementModel* model, DisplayMeasurementSequence* sequencer,
                                               QWidget* parent)
    : BaseDisplayMeasurementView(parent)
    , m_model(model)
    , m_sequencer(sequencer)
{
    // Must come first: it creates the widgets, the chart scene and the connections that the rest
    // of the constructor relies on, including the live connection of the preset box.
    setupForm();
    setObjectName(QStringLiteral("_displayMeasurementsView"));
    m_form.btnRetryUsbConnection->setEnabled(true);

    // Calibration presets; every change of the current item stores the shown preset.
    const int stored = WorkflowSettings::instance()->calibrationPreset();
    // The stored preset has to be read before this first item goes in. Adding an item to an empty
    // combo box makes it current, which fires the slot connected in setupForm and overwrites the
    // setting with preset 1.
    m_form.cbxCalibrationPreset->addItem(tr("Calibration 1"), 1);
    m_form.cbxCalibrationPreset->addItem(tr("Calibration 2"), 2);
    if (Customization::instance()->offersThirdCalibrationPreset())
        m_form.cbxCalibrationPreset->addItem(tr("Calibration 3"), 3);
    const int index = m_form.cbxCalibrationPreset->findData(stored);
    // Selecting the entry found writes the original preset back. A stored value that is not in the
    // list, such as 3 in an edition without the third preset, gives index -1 and falls back to
    // index 1, which is Calibration 2.
    m_form.cbxCalibrationPreset->setCurrentIndex(index >= 0 ? index : 1);

    m_form.controlStackedWidget->setCurrentWidget(m_form.measurementPage);
    m_form.lblDisplayMeasurementIcon->setPixmap(
        QPixmap(Customization::instance()->workflowButtonResourcePrefix() + QStringLiteral("Display-Measurement-75x75.png")));
    setAcceptDrops(true);
}

DisplayMeasurementView::~DisplayMeasurementView()
{
    // Quitting in the middle of a run: let the machine sleep again.
    m_runHold.release();
    // Drops the panel's connections before members go away, so a late signal from the instrument
    // cannot reach a half-destroyed page.
    disconnectMeasurementWidget();
    // The scene was created without a parent, and a QGraphicsView does not own the scene it shows,
    // so it has to be deleted here.
    delete m_chartScene;
}

// The three section buttons show the folding picture, closed while unchecked and open while
// checked (made at run time, so the form cannot carry it).
void DisplayMeasurementView::showFoldingIcons()
{
    for (QPushButton* b : {m_form.instrumentButton, m_form.measurementOptionsButton, m_form.calibrationOptionsButton})
        b->setIcon(formwidgets::foldingIcon());
}

void DisplayMeasurementView::setupForm()
{
    m_form.setupUi(this);
    showFoldingIcons();
    connect(m_form.preCalCheckBox, &QCheckBox::stateChanged, this,
            &DisplayMeasurementView::on_preCalCheckBox_stateChanged);
    connect(m_form.enableDDCCheckBox, &QCheckBox::stateChanged, this,
            &DisplayMeasurementView::on_enableDDCCheckBox_stateChanged);
    connect(m_form.chbAcceleratedMode, &QCheckBox::stateChanged, this,
            &DisplayMeasurementView::on_chbAcceleratedMode_stateChanged);
    connect(m_form.instrumentButton, &QPushButton::clicked, this, &DisplayMeasurementView::on_instrumentButton_clicked);
    connect(m_form.measurementOptionsButton, &QPushButton::clicked, this,
            &DisplayMeasurementView::on_measurementOptionsButton_clicked);
    connect(m_form.calibrationOptionsButton, &QPushButton::clicked, this,
            &DisplayMeasurementView::on_calibrationOptionsButton_clicked);
    connect(m_form.btnStartMeasurement, &QPushButton::clicked, this,
            &DisplayMeasurementView::on_btnStartMeasurement_clicked);
    connect(m_form.btnCalibrate, &QPushButton::clicked, this, &DisplayMeasurementView::on_btnCalibrate_clicked);
    connect(m_form.btnRetryUsbConnection, &QPushButton::clicked, this,
            &DisplayMeasurementView::on_btnRetryUsbConnection_clicked);
    // currentIndexChanged has more than one overload in Qt 5, so qOverload picks the one that
    // passes the index; the slot needs the index to look up the item's data.
    connect(m_form.cbxCalibrationPreset, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DisplayMeasurementView::on_cbxCalibrationPreset_currentIndexChanged);
    connect(m_form.cbxUniformityCorrectionGrid, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DisplayMeasurementView::on_cbxUniformityCorrectionGrid_currentIndexChanged);
    setMeasurementContainers(m_form.measurementStatusWidget, m_form.deviceCalibrationPage, true);
    m_chartScene = new QGraphicsScene(nullptr);
    m_form._colorChartView->setInteractive(true);
    m_form._colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_form._colorChartView->setRenderHint(QPainter::Antialiasing);
    m_form.label_4->hide();
    m_form.calDateLabel->hide();
    m_form._colorChartView->setScene(m_chartScene);
    // Start stays off until something vouches for it: showEvent when the page appears, or
    // onDeviceCalibrationChanged once the instrument reports that it is calibrated.
    m_form.btnStartMeasurement->setEnabled(false);
    // Without a full-screen sequence there is nothing Start could run: it stays off and says so.
    if (!m_sequencer)
        m_form.btnStartMeasurement->setToolTip(tr("The full-screen measurement is not part of this build yet."));
    // relayout uses this label without a null test, and it runs from every resize and show event,
    // so the label must exist before the page can get either.
    m_connectionLabel = new QLabel(this);
    m_connectionLabel->setAlignment(Qt::AlignCenter);
    m_form.usbPixmapWidget->setWidget(m_connectionLabel);
    m_connectionPicture = QPixmap(Customization::instance()->imageFolder() + QStringLiteral("USB-connect.png"));
    m_form.btnRetryUsbConnection->setEnabled(true);
    m_form.controlStackedWidget->setCurrentWidget(m_form.measurementPage);
    m_form.connectErrorWidget->hide();
    // Shown only when the instrument reports that it cannot measure ambient light.
    m_form.ambientWarningWidget->hide();
}

// --- showing and hiding ----------------------------------------------------------------------

void DisplayMeasurementView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setShown();
    Customization* edition = Customization::instance();
    const eWorkflowType type = CurrentWorkflow::type();
    // The display and projector workflows share this page: a run's last word belongs to its own
    // workflow, not to the next one (of the same type or not).
    if (type != m_instructionsWorkflow || CurrentWorkflow::setUps() != m_instructionsSetUp)
        m_form.lblInstructions->clear();
    const bool projector = isProjectorType(type);
    // The query is optional. Without one the ambient warning keeps its present state here, and a
    // run later assumes that ambient light can be measured.
    if (m_ambientQuery)
        onAmbientModeAvailable(m_ambientQuery());
    updateInstrumentArea(projector);
    connectWhileShown(true);

    m_form.line->setVisible(!projector);
    m_form.measurementOptionsButtonWidget->setVisible(!projector);
    m_form.measurementOptionsWidget->setVisible(!projector && !Customization::editionSwitchA());
    m_form.measurementOptionsWidget->setEnabled(!projector && !edition->isMonitorBoundEdition());

    const bool presets = edition->offersCalibrationPresets();
    const bool uniformity = edition->offersUniformityOption();
    const bool correction = edition->offersUniformityCorrection();
    // When this holds, the calibration options, the preset row and the uniformity row are all
    // hidden, whatever the edition offers. Both conditions are needed: colour space type 6 alone
    // does not hide them.
    const bool native = m_model->options()->colorSpaceType == 6 && m_model->options()->isLuminanceFromMeasurement();
    m_form.calibrationOptionsButtonWidget->setVisible((presets || uniformity || correction) && !native);
    m_form.calibrationOptionsWidget->setVisible((presets || uniformity || correction) && !native);
    m_form.calibrationPresetWidget->setVisible(!projector && presets && !native);
    m_form.uniformityWidget->setVisible(!projector && uniformity && !native);
    m_form.uniformityCheckBox->setChecked(QuorlenSettings::instance()->uniformityCalibration());
    m_form.errorCheckWidget->setVisible(edition->offersGammaErrorCheck());
    // The correction grid where the edition offers it, showing the record's grid when the
    // correction is on.
    if (correction) {
        m_form.uniformityCorrectionWidget->setVisible(!projector);
        // Refilling the box without this blocker would run the slot with "No Correction" as soon
        // as the first item became current. That would switch the correction off in the uniformity
        // model just before its state is read below, and the user's grid would be lost each time
        // the page is shown.
        const QSignalBlocker blocker(m_form.cbxUniformityCorrectionGrid);
        m_form.cbxUniformityCorrectionGrid->clear();
        m_form.cbxUniformityCorrectionGrid->addItem(tr("No Correction"), 0);
        QMap<int, QString> grids;
        if (edition->uniformityCorrectionGrids(grids))
            for (auto it = grids.cbegin(); it != grids.cend(); ++it)
                m_form.cbxUniformityCorrectionGrid->addItem(it.value(), it.key());
        // A grid size counts only while the correction is enabled. A disabled correction gives 0,
        // which selects "No Correction" even though the model still remembers a size.
        const int grid = m_uniformity && m_uniformity->isUniformityCorrectionEnabled() ? m_uniformity->gridSize() : 0;
        // findData returns -1 for a grid that this edition does not list; the max turns that into
        // index 0, the "No Correction" entry, instead of leaving the box blank.
        m_form.cbxUniformityCorrectionGrid->setCurrentIndex(
            std::max(0, m_form.cbxUniformityCorrectionGrid->findData(grid)));
    } else {
        m_form.uniformityCorrectionWidget->hide();
    }
    m_form.blockADCWidget->setVisible(m_model->isDisplayBlockedForDDC());

    drawPatchChart();
    m_model->onPageShown();

    if (isEasyType(type)) {
        m_form.lblDisplayMeasurementIcon->hide();
        m_form.displayMeasurementTitleLabel->setText(tr("Measure color patches"));
    } else if (!Customization::editionSwitchA()) {
        if (type == WorkflowDisplayProfile || type == WorkflowDisplayQA)
            m_form.lblDisplayMeasurementIcon->setPixmap(QPixmap(QStringLiteral(":/DragIcons/DMXF-Icon-16x16.png")));
        else if (type == WorkflowProjectorProfile || type == WorkflowProjectorQA)
            m_form.lblDisplayMeasurementIcon->setPixmap(QPixmap(QStringLiteral(":/DragIcons/PMXF-Icon-16x16.png")));
        m_form.lblDisplayMeasurementIcon->show();
        m_form.displayMeasurementTitleLabel->setText(m_model->options()->settingsName);
    }

    const bool complete = m_model->measurementsComplete();
    emit sgEnableSaveButton(complete);
    relayout();
    // The connection check runs from the event loop a moment later, so showEvent can finish before
    // the display is queried. Until it has run, m_displayConnected still holds the result of the
    // previous check.
    QTimer::singleShot(50, this, &DisplayMeasurementView::checkUSBConnection);
    // A complete set that was measured just now needs no repeat, so Start goes off. Otherwise the
    // button reads "Remeasure" over a complete set and "Start Measurement" over an incomplete one.
    // The flag is cleared afterwards, so it affects one showing at most.
    if (complete && m_justMeasured) {
        m_form.btnStartMeasurement->setEnabled(false);
    } else {
        m_form.btnStartMeasurement->setText(complete ? tr("Remeasure") : tr("Start Measurement"));
        m_form.btnStartMeasurement->setEnabled(m_sequencer != nullptr);
    }
    m_justMeasured = false;
}

void DisplayMeasurementView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setHidden();
    connectWhileShown(false);
    m_justMeasured = false;
    m_failedRunUnexplained = false;
    // The page may have turned Save off because its readings were incomplete. Turning it on again
    // when leaving keeps that state from outlasting the page.
    emit sgEnableSaveButton(true);
}

void DisplayMeasurementView::connectWhileShown(bool on)
{
    // Start calls this again on a page that is normally connected already. Without the early
    // return each run would add another set of connections, and onMeasurementsDone would then run
    // several times for one result.
    if (on == m_connectedWhileShown)
        return;
    m_connectedWhileShown = on;
    if (on) {
        if (m_sequencer) {
            // The sequencer announces its end through two overloads of one signal, one with a
            // result and a status code, the other with a plain success flag. Both are connected;
            // the bool version is translated into the int version.
            connect(m_sequencer, QOverload<int, int>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                    QOverload<int, int>::of(&DisplayMeasurementView::onMeasurementsDone));
            connect(m_sequencer, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                    QOverload<bool>::of(&DisplayMeasurementView::onMeasurementsDone));
        }
        connect(m_model, &DisplayMeasurementModel::sgUpdateView, this, &DisplayMeasurementView::onUpdateView);
        connect(m_model, &DisplayMeasurementModel::sgDDC, this, &DisplayMeasurementView::onDDC);
        connect(m_model, &DisplayMeasurementModel::sgPreCal, this, &DisplayMeasurementView::onPreCal);
        connectMeasurementWidget();
    } else {
        if (m_sequencer)
            disconnect(m_sequencer, nullptr, this, nullptr);
        // Null for signal and slot removes everything that runs from the model to this page, so a
        // connection added above needs no matching line here.
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        disconnectMeasurementWidget();
    }
    // While a run is going its full-screen pages hold the instrument; the page follows the focus
    // again when the run has ended.
    followApplicationFocus(on && !m_runHold.isHeld());
}

// --- instrument area --------------------------------------------------------------------------

void DisplayMeasurementView::updateInstrumentArea(bool projector)
{
    // The instrument widget decides about the accelerated mode and the calibration matrix once it
    // is wired; until then neither row has anything to show.
    m_form.acceleratedModeWidget->hide();
    m_form.selectCalibrationMatrixWidget->hide();
    if (projector)
        m_form.selectedCalibrationMatrix->setText(tr("Projector"));
}

void DisplayMeasurementView::onDeviceOnline(bool deviceIsOnline)
{
    m_form.acceleratedModeWidget->hide();
    // Calibrating needs an instrument that is online and a panel that would accept the command.
    // Start goes off on the next line even for an instrument that has just come online, because it
    // has to report itself calibrated first; onDeviceCalibrationChanged then turns Start on.
    m_form.btnCalibrate->setEnabled(deviceIsOnline && panelOffersCalibration());
    m_form.btnStartMeasurement->setEnabled(false);
    if (!deviceIsOnline)
        m_form.ambientWarningWidget->hide();
    // A run that ends because its instrument went away ends first (its test-patch page sees the
    // failed reading), and the panel hears of the instrument's going just after: the failed run
    // that nothing else explained is then said to be the instrument's loss.
    if (!deviceIsOnline && m_failedRunUnexplained)
        showInstrumentLostDuringRun();
    // Cleared in both directions: either the loss has just been explained, or the instrument is
    // present and some other cause ended the run. A later unplugging is then not blamed for that
    // old failure.
    m_failedRunUnexplained = false;
}

// This page's Calibrate runs the panel's: it is offered while the panel's is (an instrument still
// being set up for the run takes no calibration).
bool DisplayMeasurementView::panelOffersCalibration()
{
    DeviceDisplayMeasurementBase* panel = measurementWidget();
    // A missing panel or missing button counts as an offer, so only an existing, disabled button
    // holds this page's Calibrate back.
    return !panel || !panel->calibrateButton || panel->calibrateButton->isEnabled();
}

// The panel says the instrument is not found; the page says when it went and that the run's readings
// went with it (the model keeps none of a failed run).
void DisplayMeasurementView::showInstrumentLostDuringRun()
{
    m_form.lblInstructions->setText(
        tr("The instrument was disconnected during the measurement. None of this run's readings were kept: "
           "connect it again, then Calibrate and Start Measurement."));
    // Records which workflow and set-up the message belongs to. showEvent compares both and clears
    // the text once either has changed.
    m_instructionsWorkflow = CurrentWorkflow::type();
    m_instructionsSetUp = CurrentWorkflow::setUps();
}

void DisplayMeasurementView::onDeviceCalibrationChanged(bool isCalibrated)
{
    if (isCalibrated)
        m_failedRunUnexplained = false;   // the instrument is there
    m_form.btnCalibrate->setEnabled(panelOffersCalibration());
    // Three conditions must hold: a calibrated instrument, no result that has only just been
    // measured, and a sequencer to run. The middle one keeps a state refresh after a successful
    // run from turning Start on again.
    m_form.btnStartMeasurement->setEnabled(isCalibrated && !m_justMeasured && m_sequencer);
    m_deviceCalibrated = isCalibrated;
    updateResultPage();
}

void DisplayMeasurementView::onAmbientModeAvailable(bool available)
{
    QString text;
    // The warning needs both a missing ambient mode and a text from the model. If the model
    // supplies no text the row is hidden, so an empty warning is not shown.
    if (!available && m_model->ambientUnavailableText(text)) {
        m_form.lblAmbientWarning->setText(text);
        m_form.ambientWarningWidget->show();
    } else {
        m_form.ambientWarningWidget->hide();
    }
}

void DisplayMeasurementView::onDeviceModeChanged(const QString& deviceMode)
{
    // Goes on only when the default device type is 0 and the shared controller really is a
    // SpectrelGen2DeviceController. The dynamic_cast yields null for another controller class as
    // well as for a null pointer, and both cases leave the mode untouched.
    if (DeviceSettings::instance()->defaultDisplayDeviceType() != 0
        || !dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
            TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel)))
        return;
    m_model->setFastModeOn(m_form.chbAcceleratedMode->isChecked());
    applyAcceleratedMode(deviceMode.toStdString(), m_form.chbAcceleratedMode->isChecked());
}

QList<QWidget*> DisplayMeasurementView::spectrophotometerOnlyWidgets()
{
    return {m_form.acceleratedModeWidget};
}

// The panel's state reaches the page while it is shown; the panel listens to its instrument then.
void DisplayMeasurementView::connectMeasurementWidget()
{
    DeviceDisplayMeasurementBase* panel = measurementWidget();
    // A non-empty list means that the panel is already connected; connecting again would deliver
    // each of its signals twice. disconnectMeasurementWidget hands the same list to
    // dropPanelConnections.
    if (!panel || !m_panelConnections.isEmpty())
        return;
    m_panelConnections << connect(panel, &DeviceDisplayMeasurementBase::sgAmbientModeAvailable, this,
                                  &DisplayMeasurementView::onAmbientModeAvailable)
                       << connect(panel, &DeviceDisplayMeasurementBase::sgCalibrationOffered, m_form.btnCalibrate,
                                  &QPushButton::setEnabled);
    connectPanel(panel, m_panelConnections, &DisplayMeasurementView::onDeviceOnline,
                 &DisplayMeasurementView::onDeviceCalibrationChanged);
}

void DisplayMeasurementView::disconnectMeasurementWidget()
{
    dropPanelConnections(m_panelConnections);
}

void DisplayMeasurementView::updateResultPage()
{
    const eWorkflowType type = CurrentWorkflow::type();
    // The order of these tests sets the priority. In an easy workflow an uncalibrated instrument
    // comes before everything else, even a missing display connection. After that the patch grid
    // needs a connected display, and the USB page is what remains.
    if (isEasyType(type) && !m_deviceCalibrated) {
        m_form.colorGridStackWidget->setCurrentWidget(m_form.deviceCalibrationPage);
    } else if (m_displayConnected) {
        m_form.colorGridStackWidget->setCurrentWidget(m_form.ColorGridPage);
        drawPatchChart();
        // On a short screen Start lies below the page area's fold.
        Utilities::scrollIntoView(m_form.btnStartMeasurement);
    } else {
        m_form.colorGridStackWidget->setCurrentWidget(m_form.usbConnectionPage);
    }
    relayout();
}

void DisplayMeasurementView::relayout()
{
    m_form._colorChartView->fitInView(QRectF(0, 0, kChartExtent, kChartExtent), Qt::KeepAspectRatio);
    QSize room = m_form.usbPixmapWidget->mainWidgetSize();
    // If either side is too small, the whole size is replaced, not just that side: 800 by 150
    // becomes 350 by 200. This also covers a widget that has not yet been given a useful size.
    if (room.width() < 350 || room.height() < 200)
        room = QSize(350, 200);
    // Scales from the untouched original each time. Scaling the previous result instead would blur
    // the picture a little more with each resize.
    if (!m_connectionPicture.isNull())
        m_scaledConnectionPicture = m_connectionPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_connectionLabel->setPixmap(m_scaledConnectionPicture);
    m_form.usbPixmapWidget->updateReflection();
}

void DisplayMeasurementView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DisplayMeasurementView::drawPatchChart()
{
    // clear deletes the rectangles as well, since the scene owns its items. No pointer to a sample
    // may therefore be kept across a redraw, and an empty patch list leaves a blank chart.
    m_chartScene->clear();
    const PatchList_t patches = m_model->allPatches();
    if (!patches.isEmpty()) {
        // Rounding the root down and adding one gives enough columns for a roughly square grid.
        // With 24 patches the root 4.89 gives 5 columns and a cell of 10000 / 6 = 1666; patch 7
        // lands in column 2, row 1, at x 3432 and y 1766. The last row ends at 8430, inside the
        // 10000 square.
        const int columns = int(std::sqrt(double(patches.size()))) + 1;
        const int cell = kChartExtent / (columns + 1);
        for (int i = 0; i < patches.size(); ++i) {
            const int x = (i % columns) * cell + 100;
            const int y = (i / columns) * cell + 100;
            auto* sample = m_chartScene->addRect(0, 0, cell, cell, QPen(Qt::NoPen), QBrush(patchColor(patches[i])));
            sample->setPos(x, y);
        }
    }
    m_form._colorChartView->fitInView(QRectF(0, 0, kChartExtent, kChartExtent), Qt::KeepAspectRatio);
    update();
}

// --- options ----------------------------------------------------------------------------------

void DisplayMeasurementView::on_preCalCheckBox_stateChanged(int state)
{
    // Pre-calibration and DDC calibration exclude each other. Ticking this box unticks the other,
    // whose own slot then stores its off state before this choice is stored as on.
    if (state == Qt::Checked) {
        m_form.enableDDCCheckBox->setChecked(false);
        // An unchecked box sends no signal: store the other choice off all the same, so the two never
        // stay on together.
        m_model->setDDCCalibration(false);
    }
    m_model->setPreCalibration(state == Qt::Checked);
}

// Mirror of the pre-calibration slot. If pre-calibration was on, ticking this box first runs that
// slot with the unchecked state, so the model goes through both off and then gets DDC on; it does
// not hold both at once.
void DisplayMeasurementView::on_enableDDCCheckBox_stateChanged(int state)
{
    if (state == Qt::Checked) {
        m_form.preCalCheckBox->setChecked(false);
        m_model->setPreCalibration(false);
    }
    m_model->setDDCCalibration(state == Qt::Checked);
}

void DisplayMeasurementView::onPreCal(bool perform, bool enable)
{
    // The second argument works as a lock: true greys out the box and its label, false lets the
    // user change it. The tick follows the first argument either way.
    m_form.preCalCheckBox->setEnabled(!enable);
    m_form.label_2->setEnabled(!enable);
    // A changed tick fires the box's slot, so the value reported by the model is stored back into
    // it and, when it is on, the DDC choice is cleared as well.
    m_form.preCalCheckBox->setChecked(perform);
}

void DisplayMeasurementView::onDDC(bool perform, bool enable)
{
    m_form.enableDDCCheckBox->setEnabled(!enable);
    m_form.labelADC->setEnabled(!enable);
    m_form.enableDDCCheckBox->setChecked(perform);
}

void DisplayMeasurementView::on_chbAcceleratedMode_stateChanged(int)
{
    // Only the second-generation spectrophotometer has an accelerated mode; its widget applies it.
}

void DisplayMeasurementView::on_instrumentButton_clicked(bool checked)
{
    m_form.measurementInstrumentWidget->setVisible(checked);
}

void DisplayMeasurementView::on_measurementOptionsButton_clicked(bool checked)
{
    m_form.measurementOptionsWidget->setVisible(checked && !Customization::editionSwitchA());
}

void DisplayMeasurementView::on_calibrationOptionsButton_clicked(bool checked)
{
    m_form.calibrationOptionsWidget->setVisible(checked);
}

bool DisplayMeasurementView::checkUSBConnection()
{
    OverrideCursor wait(Qt::WaitCursor);
    int status = 0;
    const bool connected = Customization::instance()->checkDisplayConnection(status);
    // Must be set before updateResultPage, which chooses between the patch grid and the USB page
    // by this flag.
    m_displayConnected = connected;
    updateResultPage();
    // Called directly because the index has not changed and the combo box would send no signal.
    // The slot then looks up the calibration date again for the preset on show.
    if (connected && Customization::instance()->showsPresetCalibrationDates())
        on_cbxCalibrationPreset_currentIndexChanged(m_form.cbxCalibrationPreset->currentIndex());
    m_form.txtErrorHelp->setHtml(QStringLiteral("<table width=\"100%\"><tr><td align=\"center\">%1</td></tr></table>")
                                     .arg(Customization::instance()->displayConnectionMessage(status)));
    m_form.connectErrorWidget->setVisible(!connected);
    return connected;
}

void DisplayMeasurementView::on_btnRetryUsbConnection_clicked(bool)
{
    if (!checkUSBConnection())
        showCriticalMessage(QApplication::activeWindow(), applicationName(),
                            tr("Failed to establish connection to the display. Please make sure that the USB cable is "
                               "connected and try again."),
                            QMessageBox::Ok);
}

void DisplayMeasurementView::on_cbxCalibrationPreset_currentIndexChanged(int index)
{
    bool ok = false;
    // With no current item the index is -1 and the data is an invalid variant, so the conversion
    // fails and the stored preset stays as it is. This happens, for example, when the box is
    // emptied.
    const uint preset = m_form.cbxCalibrationPreset->itemData(index).toUInt(&ok);
    if (!ok)
        return;
    WorkflowSettings::instance()->setCalibrationPreset(int(preset));
    if (!Customization::instance()->showsPresetCalibrationDates())
        return;
    QDateTime date;
    // A preset for which the edition knows no valid date hides both the caption and the date, so
    // the date of the preset chosen before does not stay on show.
    if (!Customization::instance()->presetCalibrationDate(date, int(preset)) || !date.isValid()) {
        m_form.label_4->hide();
        m_form.calDateLabel->hide();
        return;
    }
    date = date.addYears(100);
    const QString text = date.date() == QDate::currentDate()
        ? QStringLiteral("Today, ") + date.toString(QStringLiteral("h':'mm ap"))
        : date.toString(QStringLiteral("ddd MMMM d yyyy"));
    m_form.calDateLabel->setText(text);
    m_form.label_4->show();
    m_form.calDateLabel->show();
}

void DisplayMeasurementView::on_cbxUniformityCorrectionGrid_currentIndexChanged(int index)
{
    bool converted = false;
    const uint code = m_form.cbxUniformityCorrectionGrid->itemData(index).toUInt(&converted);
    if (!converted || !m_uniformity)
        return;
    // 2 is the five by five grid; every other grid is three by three.
    if (code != 0)
        m_uniformity->setGridSize(code == 2 ? 2 : 1);
    // Told before the correction itself is switched, and told false for code 0 too, so the test
    // patch model follows the box in both directions. Code 0 leaves the grid size alone; only the
    // enabled state changes.
    if (m_testPatchesModel)
        m_testPatchesModel->setUniformityRequested(code != 0);
    m_uniformity->setUniformityCorrectionEnabled(code != 0);
}

// --- a run --------------------------------------------------------------------------------------

void DisplayMeasurementView::on_btnStartMeasurement_clicked()
{
    // Stored before the sequencer test, so the user's choice is kept even when no run can start.
    QuorlenSettings::instance()->setUniformityCalibration(m_form.uniformityCheckBox->isChecked());
    if (!m_sequencer)
        return;
    // The hold is taken before anything else of the run, because connectWhileShown looks at it to
    // decide about following the application focus. onMeasurementsDone releases it.
    m_runHold.hold();
    m_failedRunUnexplained = false;
    m_form.lblInstructions->clear();
    // The grid of a correction inside this run: white only.
    if (m_uniformity && m_uniformity->isUniformityCorrectionEnabled())
        m_uniformity->buildCells(0);
    connectWhileShown(isVisible());
    followApplicationFocus(false);
    // Without a query the instrument is taken to measure ambient light, and the model prepares the
    // run on that basis.
    const bool ambient = m_ambientQuery ? m_ambientQuery() : true;
    m_model->onStartMeasure(ambient);
    m_displayIndexAtStart = m_model->displayIndex();
    const eWorkflowType type = CurrentWorkflow::type();
    // Only the two display profiling workflows can calibrate the monitor first, and only when the
    // workflow settings ask for it. Projector and QA workflows go straight to measuring, on the
    // display index that the model reports after onStartMeasure.
    if ((type == WorkflowDisplayProfile || type == WorkflowEasyDisplayProfile)
        && WorkflowSettings::instance()->performCalibration()) {
        const bool preCal = m_model->effectivePreCalibration();
        m_sequencer->startSequenceWithCalibration(m_model->effectiveDDCCalibration(), preCal);
    } else {
        m_sequencer->startSequence(m_displayIndexAtStart);
    }
}

void DisplayMeasurementView::on_btnCalibrate_clicked()
{
    // Easy workflows have the instrument's calibration page inside this page, so the button merely
    // brings it to the front and the user calibrates there.
    if (isEasyType(CurrentWorkflow::type())) {
        m_form.colorGridStackWidget->setCurrentWidget(m_form.deviceCalibrationPage);
        return;
    }
    // The instrument panel is not on show in these workflows: its calibration runs from here, and
    // the new state comes back through onDeviceCalibrationChanged.
    DeviceDisplayMeasurementBase* panel = measurementWidget();
    if (!panel || !panel->calibrateButton || !panel->calibrateButton->isEnabled())
        return;
    // Turned off before the click so that a second press cannot start another calibration
    // meanwhile. It comes back on when the panel offers calibration again or reports a new
    // calibration state.
    m_form.btnCalibrate->setEnabled(false);
    panel->calibrateButton->click();
}

void DisplayMeasurementView::onMeasurementsDone(bool success)
{
    // Maps the plain flag to the result codes of the other overload: true becomes 1, finished, and
    // false becomes 0, failed. The codes 2 to 4 can therefore only come from the two-number
    // signal.
    onMeasurementsDone(success ? 1 : 0, 1);
}

// Takes the end of a run apart by result: 1 finished, 0 failed, 2 checks the display connection
// again, 3 and 4 mean a calibration that missed its targets. The hold is released first because
// the instrument is handed back to the page from here on.
void DisplayMeasurementView::onMeasurementsDone(int result, int statusCode)
{
    m_runHold.release();
    // What the page says of this run belongs to this workflow.
    m_instructionsWorkflow = CurrentWorkflow::type();
    m_instructionsSetUp = CurrentWorkflow::setUps();
    followApplicationFocus(m_connectedWhileShown);
    // A failed run stays unexplained until the instrument's state comes (the refresh asks for it).
    m_failedRunUnexplained = result == 0;
    // Comes after the unexplained flag is set, so a report that the instrument is gone can still
    // be tied to this run. It also comes before Start is turned off below, since a refreshed
    // calibration state may turn Start on.
    refreshDeviceState();
    if (result == 1) {
        m_form.btnStartMeasurement->setEnabled(false);
        m_justMeasured = true;
    }
    emit sgWorkflowStepSetGreen(StepDisplayMeasurement, result == 1);
    emit sgEnableSaveButton(m_model->measurementsComplete());
    // A profiling run that did not end well leaves no calibration of its own in the monitor.
    QString undone;
    // Applies to result 0 only. Results 3 and 4 are left out because the user may still accept the
    // calibration reached, and undoing it here would take that choice away.
    if (result == 0 && m_model->options() && m_model->options()->isHardwareCalibrated())
        if (BaseDisplayController* controller = DisplayControllerTable::instance().displayController())
            undone = controller->undoCalibration();
    m_model->onMeasurementsDone(result == 1);
    if (!undone.isEmpty())
        m_form.lblInstructions->setText(
            tr("The run did not finish, so the monitor keeps no calibration from it. %1").arg(undone));
    if (result == 1) {
        QString finished = tr("Measurement finished: %1 patches measured.").arg(m_model->measuredPatchCount());
        if (BaseDisplayController* controller = DisplayControllerTable::instance().displayController()) {
            // The controller's remarks follow the patch count only for a hardware calibrated
            // profile; in other runs they would describe a calibration that this run did not make.
            const QString remarks = controller->calibrationRemarks();
            if (!remarks.isEmpty() && m_model->options() && m_model->options()->isHardwareCalibrated())
                finished += QLatin1Char(' ') + remarks;
        }
        m_form.lblInstructions->setText(finished);
        drawPatchChart();
        if (Customization::instance()->showsPresetCalibrationDates())
            on_cbxCalibrationPreset_currentIndexChanged(m_form.cbxCalibrationPreset->currentIndex());
    } else if (result == 2) {
        checkUSBConnection();
    } else if ((result == 3 || result == 4) && m_sequencer) {
        // A hardware calibration that did not reach its targets: the display's controller tells the
        // user; when the user accepts the reached result the run goes on as after a successful
        // calibration, otherwise it ends here.
        BaseDisplayController* controller = DisplayControllerTable::instance().displayController();
        const QString reason = controller ? controller->calibrationFailureText(statusCode).trimmed() : QString();
        m_form.lblInstructions->setText(reason.isEmpty()
                                            ? tr("The display could not be calibrated (status %1).").arg(statusCode)
                                            : tr("The display could not be calibrated: %1").arg(reason));
        // The reason is already on the page when the question appears. Accepting clears it and
        // reports result 1 to the sequencer, with the original status code, so the sequence
        // continues; refusing leaves the reason standing.
        if (controller && goesOnAfterCalibrationFailure(controller->calibrationFailure(statusCode))) {
            m_form.lblInstructions->clear();
            m_sequencer->onCalibrationDone(1, statusCode);
        }
    }
}

// --- files --------------------------------------------------------------------------------------

void DisplayMeasurementView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    // The signal carries the step it is meant for, and requests for other steps are ignored.
    // Workflows other than display and projector profiling open no dialog, so the path stays empty
    // and nothing is loaded.
    if (workflowStep != StepDisplayMeasurement && workflowStep != StepProjectorMeasurement)
        return;
    const eWorkflowType type = CurrentWorkflow::type();
    QString file;
    if (type == WorkflowDisplayProfile)
        file = QFileDialog::getOpenFileName(this, tr("Select Display Measurements"),
                                            WorkspaceUtilities::displayMeasurementsFolder(), tr("Measurements (*.dmxf )"));
    else if (type == WorkflowProjectorProfile)
        file = QFileDialog::getOpenFileName(this, tr("Select Projector Measurements"),
                                            WorkspaceUtilities::projectorMeasurementsFolder(), tr("Measurements (*.pmxf )"));
    if (!file.isEmpty())
        onDisplayMeasurementsDropped(file);
}

void DisplayMeasurementView::onSaveButtonPressed(eWorkflowStep workflowStep)
{
    if (workflowStep != StepDisplayMeasurement && workflowStep != StepProjectorMeasurement)
        return;
    const eWorkflowType type = CurrentWorkflow::type();
    QString folder, extension, filter;
    if (type == WorkflowProjectorProfile) {
        folder = WorkspaceUtilities::projectorMeasurementsFolder();
        extension = QStringLiteral(".pmxf");
        filter = tr("Projector Measurement Files (*%1)").arg(extension);
    } else if (type == WorkflowDisplayProfile) {
        folder = WorkspaceUtilities::displayMeasurementsFolder();
        extension = QStringLiteral(".dmxf");
        filter = tr("Display Measurement Files (*%1)").arg(extension);
    } else {
        return;
    }
    // The parts are joined as they are, so the folder text has to end with its separator. The page
    // title serves as the proposed file name.
    const QString proposed = folder + m_form.displayMeasurementTitleLabel->text() + extension;
    const QString file = QFileDialog::getSaveFileName(this, tr("Save File"), proposed, filter);
    if (file.isEmpty())
        return;
    const bool saved = underWaitCursor([&] { return m_model->saveMeasurements(file); });
    if (saved) {
        // The settings take the name of the saved file up to its last dot, so "Panel.v2.dmxf"
        // becomes "Panel.v2". A failed save leaves the name, the step state and the asset list as
        // they were.
        m_model->options()->settingsName = QFileInfo(file).completeBaseName();
        emit sgWorkflowStepSetGreen(StepDisplayMeasurement, true);
        emit sgRebuildAssetView(type);
    } else {
        showInformationMessage(QApplication::activeWindow(), tr("Error"), tr("Unable to save the measurements."),
                               QMessageBox::Ok, QMessageBox::NoButton);
    }
}

void DisplayMeasurementView::onLoadInDisplayMeasurementPage(QString fileName)
{
    // Suffixes are compared without regard to case, so "Studio.DMXF" loads as well. A file with
    // any other suffix is ignored without a message.
    const auto endsWith = [&](const char* suffix) { return fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); };
    if (endsWith(".dmxf") || endsWith(".pmxf"))
        onDisplayMeasurementsDropped(fileName);
    else if (endsWith(".icc") || endsWith(".icm"))
        onIccProfileDropped(fileName);
}

void DisplayMeasurementView::onDisplayMeasurementsDropped(QString displayMeasurementsPath)
{
    const eWorkflowType type = CurrentWorkflow::type();
    QString folder = type == WorkflowProjectorProfile ? WorkspaceUtilities::projectorMeasurementsFolder()
                                                      : WorkspaceUtilities::displayMeasurementsFolder();
    // A copy that cannot be offered (no workflow yet) still lets the document load.
    try {
        // The asset list is rebuilt only when the copy reports success. Loading below reads the
        // path that was handed in, not the copy, which is why it does not depend on this step.
        if (WorkspaceUtilities::copyIntoAssets(folder, displayMeasurementsPath))
            emit sgRebuildAssetView(type);
    } catch (const std::exception& e) {
        displayLog()->error(LOG_HERE, QString::fromLocal8Bit(e.what()));
    }
    const bool loaded = underWaitCursor([&] { return m_model->loadMeasurements(displayMeasurementsPath); });
    if (loaded)
        onMeasurementsLoaded(displayMeasurementsPath);
    else
        showWarningMessage(QApplication::activeWindow(), applicationName(), tr("Cannot load display settings file."),
                           QMessageBox::Ok, QMessageBox::NoButton);
}

void DisplayMeasurementView::onIccProfileDropped(QString profilePath)
{
    // The profile is checked against the colour space and type of the current workflow before the
    // model reads it, so a refused profile leaves the present measurements untouched.
    if (!PageBoxes::acceptDroppedProfile(profilePath, CurrentWorkflow::colorSpace(), CurrentWorkflow::type()))
        return;
    const bool loaded = underWaitCursor([&] { return m_model->loadMeasurementsFromProfile(profilePath); });
    if (loaded)
        onMeasurementsLoaded(profilePath);
    else
        showWarningMessage(QApplication::activeWindow(), applicationName(), tr("Cannot load profile"), QMessageBox::Ok,
                           QMessageBox::NoButton);
}

void DisplayMeasurementView::onDisplayPatchSetDropped(QString)
{
    drawPatchChart();
    // New patches have no readings yet, so the step loses its green mark and Save is set again
    // from the model's completeness.
    emit sgWorkflowStepSetGreen(StepDisplayMeasurement, false);
    updateSaveButton();
}

void DisplayMeasurementView::onMeasurementsLoaded(const QString& path)
{
    const QString base = QFileInfo(path).completeBaseName();
    // The name goes into the settings as well as the title, because showEvent and onUpdateView
    // take the title from the settings and would otherwise bring the old name back.
    m_model->options()->settingsName = base;
    m_form.displayMeasurementTitleLabel->setText(base);
    m_form.lblInstructions->clear();
    emit sgWorkflowStepSetGreen(StepDisplayMeasurement, true);
    ConfirmationMessage note(QMessageBox::Information, applicationName(),
                             tr("Please note: It is not recommended to use saved measurements to create display "
                                "profiles."),
                             tr("Do not remind me again"), QMessageBox::Ok, Utilities::findMainWindow());
    // exec waits until the note is closed. By then the page may have been hidden, which is why
    // Save is updated through updateSaveButton with its visibility test.
    note.exec();
    updateSaveButton();
}

void DisplayMeasurementView::updateSaveButton()
{
    // A hidden page stays silent, because hideEvent has already turned Save on and a late signal
    // from here would change the button for whatever is shown instead.
    if (isVisible())
        emit sgEnableSaveButton(m_model->measurementsComplete());
}

void DisplayMeasurementView::onUpdateView()
{
    m_form.displayMeasurementTitleLabel->setText(m_model->options()->settingsName);
    m_form.colorGridStackWidget->setCurrentWidget(m_form.ColorGridPage);
    drawPatchChart();
}

void DisplayMeasurementView::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts any drag without looking at its content; the choice is made on the drop, where
    // unsuitable data is simply ignored.
    event->acceptProposedAction();
}

void DisplayMeasurementView::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (!dropped || !dropped->hasUrls() || dropped->urls().isEmpty())
        return;
    // A local path from the URL itself, never by cutting its text.
    const QString path = dropped->urls().first().toLocalFile();
    // toLocalFile gives an empty string for a URL that is not a local file, such as a web link,
    // and such a drop does nothing. When several files are dropped, only the first is used.
    if (!path.isEmpty())
        onLoadInDisplayMeasurementPage(path);
}
