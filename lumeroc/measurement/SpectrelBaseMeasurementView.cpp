/*
 * Runs the measurement page for the shared Spectrel controller: it follows the controller's
 * states, asks for spot or scan mode, and writes readings into the model's chart. The strip
 * helpers feed one another: convertMeasurements() yields the colours,
 * getReferenceAndMeasuredQColors() makes two lists of them, and tryStoreStrip() checks their order
 * and stores the row. A spot goes directly to its patch. afterStoredReading() then refreshes the
 * view, turns the page or completes the chart. The scene's selection is the reading position they
 * share; it counts rows and columns from 1, while patch locations count from 0.
 */
#include "SpectrelBaseMeasurementView.h"

#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "DeviceConstants.h"
#include "DeviceStatusControlBase.h"
#include "Exception.h"
#include "Logger.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "QueuedSpectrelListener.h"
#include "RgbColorValue.h"
#include "SpectrelCalibration.h"
#include "SpectrelDeviceController.h"
#include "SpectrelGen2DeviceController.h"
#include "SpectrelInstructions.h"
#include "TestChartInfo.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

namespace dc = DeviceConstants;
using TorvaneDevice::DeviceController;
using TorvaneDevice::SpectrelDeviceController;
using TorvaneDevice::SpectrelGen2DeviceController;

namespace {

void logMeasurementError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->measurementLogFileName())
        ->error(where, message);
}

} // namespace

SpectrelBaseMeasurementView::SpectrelBaseMeasurementView(DeviceStatusControlBase* statusPanel,
                                                         MeasurementModel* model, QWidget* parent)
    : MeasurementViewBase(model, statusPanel, new PatchGridScene, new SpectrelInstructions, new SpectrelCalibration)
{
    setParent(parent);
    setFamily([]() -> DeviceController* { return sharedController(); }, std::make_unique<QueuedSpectrelListener>(this, this));
    // A constructor reaches this class's version whatever a subclass overrides, and the qualified
    // name says so. showEvent() runs the setup again on the finished object.
    SpectrelBaseMeasurementView::setupWidgets();
    connect(m_scene, &PatchGridScene::sgColorSelected, this, &SpectrelBaseMeasurementView::onColorPatchSelected);
    setMessage(QString());
}

SpectrelBaseMeasurementView::~SpectrelBaseMeasurementView()
{
    // Taken off the controller while the page is still whole; a later callback would otherwise
    // reach a page that is being destroyed.
    stopListening(listenedController(), pageListener());
}

// Gives null when there is no controller for the device or when it is of another type, so callers
// must be ready for null.
SpectrelDeviceController* SpectrelBaseMeasurementView::sharedController()
{
    return dynamic_cast<SpectrelDeviceController*>(
        DeviceController::sharedControllerForDevice(SpectrelDeviceController::DeviceConstants_spectrel()));
}

// ---- showing, attaching ---------------------------------------------------------------------------

void SpectrelBaseMeasurementView::showEvent(QShowEvent* event)
{
    MeasurementViewBase::showEvent(event);
    // Repeated on each show, because the mode buttons on offer depend on the workflow type, which
    // may have changed since the page was built.
    setupWidgets();
    SpectrelDeviceController* controller = sharedController();
    if (controller)
        applyEasySpotRule();
    // The flag keeps a single connection. A second show without a hide in between would otherwise
    // connect again, and onFocusChanged() would run twice for one change.
    if (!m_focusWatch) {
        connect(qApp, &QApplication::focusChanged, this, &SpectrelBaseMeasurementView::onFocusChanged);
        m_focusWatch = true;
    }
    // State 0 counts as disconnected, as it does in deviceControllerDidChangeState(); with any
    // other state the calibrate button is enabled and the panel shows the device.
    m_connected = controller && controller->state() != 0;
    m_ui.calibrateButton->setEnabled(m_connected);
    if (m_connected)
        updateDeviceStatus(controller);
    else if (m_statusPanel)
        m_statusPanel->deviceNotFound();
}

void SpectrelBaseMeasurementView::hideEvent(QHideEvent* event)
{
    MeasurementViewBase::hideEvent(event);
    // Lets a hardware error open its message box again the next time the page is shown.
    m_hardwareErrorShown = false;
    if (m_focusWatch) {
        disconnect(qApp, &QApplication::focusChanged, this, &SpectrelBaseMeasurementView::onFocusChanged);
        m_focusWatch = false;
    }
}

// Lets go of the device while the program is in the background and takes it up again afterwards. A
// null old widget is taken as the program gaining the focus and a null new one as losing it; a
// move between two of its own widgets carries both and changes nothing.
void SpectrelBaseMeasurementView::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!old && now) {
        attachToDevice();
        if (SpectrelDeviceController* controller = sharedController()) {
            controller->announceConnectionState();
            // A calibration may have ended while the page was detached, without its end being
            // reported here. Status 1, which the page requires before it frames a row, then shows
            // that the wait cursor has to come down now.
            if (m_calibrating && controller->calibrationStatus() == 1) {
                QApplication::restoreOverrideCursor();
                m_calibrating = false;
            }
        }
    } else if (old && !now) {
        detachFromDevice();
    }
}

void SpectrelBaseMeasurementView::setupWidgets()
{
    // The casts give the braced list one element type; the differing widget classes would leave
    // none to deduce.
    for (QWidget* w : {static_cast<QWidget*>(m_ui.measureBtn), static_cast<QWidget*>(m_ui.measureButton),
                       static_cast<QWidget*>(m_ui.cancelButton), static_cast<QWidget*>(m_ui.dualSpotMode),
                       static_cast<QWidget*>(m_ui.lblBarcode), static_cast<QWidget*>(m_ui.barcodeCheckBox),
                       static_cast<QWidget*>(m_ui.numberOfMeasurementPerPatch),
                       static_cast<QWidget*>(m_ui.averagingButton),
                       static_cast<QWidget*>(m_ui._averageMeasurementLineFrame), static_cast<QWidget*>(m_ui.lblMpp)})
        w->hide();
    // The easy profile workflow offers no spot reading, and the OBC workflow no single scan.
    // applyEasySpotRule() holds the model to the first of these.
    m_ui.spotMode->setVisible(WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileEasy);
    m_ui.singleScan->setVisible(WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileOBC);
    if (m_scene)
        m_scene->setClickSelects(true);
}

// Turns mode 3 (spot) into mode 1 (single scan) in the easy workflow. A model still carrying mode
// 3 would otherwise ask the device for a mode whose button is hidden. It has to run before
// desiredMode() is compared with the device's mode.
void SpectrelBaseMeasurementView::applyEasySpotRule()
{
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileEasy && m_model->measurementMode() == 3)
        m_model->setMeasurementMode(1);
}

void SpectrelBaseMeasurementView::deviceBecameOffline()
{
    // The easy printer workflow goes back to its connection page, while the others keep the chart
    // in sight.
    m_ui.stackedWidget->setCurrentWidget(m_model && m_model->isEasyPrinterWorkflow() ? m_ui.connectionPage
                                                                                     : m_ui.measurementPage);
    if (m_statusPanel)
        m_statusPanel->deviceNotFound();
    m_connected = false;
    m_hardwareErrorShown = false;
    // Clearing the selection also prepares the return: when the device is ready again, a chart
    // with readings but no selection is what makes the page look for the first unread place.
    if (m_scene)
        m_scene->clearSelection();
    // What was read stays in the chart; once the instrument is back and calibrated the page frames
    // the first row (or spot) not yet read.
    if (m_model && chart()->hasAnyMeasurements() && !chart()->isCompletelyMeasured())
        setMessage(tr("The instrument was disconnected. The patches measured so far are kept: connect it again and "
                      "calibrate it to continue."));
    else
        setMessage(QString());
    m_ui.calibrateButton->setEnabled(false);
    // Qt keeps override cursors on a stack, so the wait cursor is taken off only if a calibration
    // put it there, and the flag is cleared so that it happens once.
    if (m_calibrating) {
        QApplication::restoreOverrideCursor();
        m_calibrating = false;
    }
}

void SpectrelBaseMeasurementView::deviceBecameOnline(DeviceController* controller)
{
    m_connected = true;
    m_ui.calibrateButton->setEnabled(true);
    // The static cast holds because the constructor passed a SpectrelCalibration to the base class
    // as the calibration widget.
    if (m_calibrationWidget)
        static_cast<SpectrelCalibration*>(m_calibrationWidget)->refreshImage();
    if (auto* spectrel = dynamic_cast<SpectrelDeviceController*>(controller)) {
        updateDeviceStatus(spectrel);
        applyEasySpotRule();
        m_ui.deviceInfoWidget->setEnabled(true);
        m_ui.calibrateButton->setEnabled(true);
    }
}

// ---- state ----------------------------------------------------------------------------------------

void SpectrelBaseMeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    auto* spectrel = dynamic_cast<SpectrelDeviceController*>(controller);
    if (!spectrel)
        return;
    // State 0 takes the page offline and 1 online, 2 asks for a calibration, and 3 and 4 make it
    // ready for spots and for rows. States 6, 200 and 201 bring the device's mode or state up to
    // date without changing the framed place here.
    switch (state) {
    case 0: deviceBecameOffline(); break;
    case 1:
        deviceBecameOnline(controller);
        controller->updateState();
        break;
    case 2:
        applyEasySpotRule();
        // A device in another mode than the model wants is not asked to calibrate yet. Its
        // connection state is announced instead, and the page stays as it is.
        if (controller->mode() != desiredMode()) {
            spectrel->announceConnectionState();
            break;
        }
        setMessage(QString());
        if (m_scene)
            m_scene->clearSelection();
        showDeviceReadyPage(false);
        if (m_statusPanel)
            m_statusPanel->setStatusText(
                dynamic_cast<SpectrelGen2DeviceController*>(controller) && spectrel->isSecondGeneration()
                    ? tr("Open the protective slider for the white reference tile and place the Spectrel 2 device "
                         "over it. Press \"Calibrate\" to begin calibration")
                    : tr("Please place the device on the white calibration plaque and press \"Calibrate\" to begin "
                         "calibration"));
        break;
    case 3:
    case 4:
        showDeviceReadyPage(true);
        // A place is framed only with calibration status 1 and the device in the wanted mode. If
        // either is missing, the ready page is shown, but the connection state is announced again
        // and no row is named.
        if (controller->calibrationStatus() == 1 && controller->mode() == desiredMode()) {
            checkMeasurementModeButton(m_model->measurementMode());
            if (m_scene) {
                // Worked out before the calls below set a selection, since afterwards it could no
                // longer be seen that there was none. A selection that is still there, such as a
                // patch the user picked, is therefore not moved.
                const bool resume = chart()->hasAnyMeasurements() && !m_scene->hasSelection();
                if (!chart()->hasAnyMeasurements())
                    m_scene->redrawSelection();
                else
                    m_scene->ensureSelection();
                // State 3 goes with spot reading: the frame takes mode 3, and resuming looks for a
                // single patch. In state 4 the frame takes mode 0, and resuming looks for a row.
                m_scene->setFrameMode(state == 3 ? 3 : 0);
                // Back after a disconnection or a new calibration: on where the reading stopped.
                if (resume)
                    frameFirstUnreadPlace(state == 3);
                // Called directly, so that the message names the framed place whether or not the
                // scene sent its signal.
                onColorPatchSelected(m_scene->selectedRow(), m_scene->selectedColumn());
            }
        } else {
            spectrel->announceConnectionState();
        }
        break;
    case 6:
        applyEasySpotRule();
        // Without the hasMode() test, a device that lacks the wanted mode would have its
        // connection state announced each time state 6 arrives.
        if (controller->hasMode(desiredMode()) && controller->mode() != desiredMode())
            spectrel->announceConnectionState();
        break;
    case 200:
        checkMeasurementModeButton(m_model->measurementMode());
        // Passing the model its own mode leaves the choice as it was; the call is made for its
        // last step, the request to the device.
        handleDeviceMeasurementMode(m_model->measurementMode());
        break;
    case 201: controller->updateState(); break;
    default: break;
    }
}

// ---- modes ----------------------------------------------------------------------------------------

void SpectrelBaseMeasurementView::on_spotMode_clicked()
{
    handleDeviceMeasurementMode(3);
}

void SpectrelBaseMeasurementView::on_dualScan_clicked()
{
    handleDeviceMeasurementMode(2);
}

void SpectrelBaseMeasurementView::on_singleScan_clicked()
{
    handleDeviceMeasurementMode(1);
}

// The model is set first, because requestDesiredMode() derives the device's mode from it. A click
// on spot stores 3, desiredMode() then gives spot reflectance, and a controller still in scanning
// mode receives that as its pending mode.
void SpectrelBaseMeasurementView::handleDeviceMeasurementMode(int mode)
{
    m_model->setMeasurementMode(mode);
    checkMeasurementModeButton(mode);
    requestDesiredMode();
}

// Brings the buttons in line with a mode number; a number without a case checks single scan.
// setChecked() does not emit clicked(), so the slots that request a mode are not run again from
// here.
void SpectrelBaseMeasurementView::checkMeasurementModeButton(int mode)
{
    switch (mode) {
    case 2: m_ui.dualScan->setChecked(true); break;
    case 3: m_ui.spotMode->setChecked(true); break;
    case 4: m_ui.dualSpotMode->setChecked(true); break;
    default: m_ui.singleScan->setChecked(true); break;
    }
}

// Single scan (1) and dual scan (2) both give scanning reflectance, so changing between them asks
// for no other device mode.
std::string SpectrelBaseMeasurementView::desiredMode()
{
    return m_model->measurementMode() == 3 ? dc::kKvDeviceModeSpotReflectance : dc::kKvDeviceModeScanningReflectance;
}

bool SpectrelBaseMeasurementView::isSpotMode(const std::string& mode)
{
    return mode == dc::kKvDeviceModeSpotReflectance || mode == dc::kKvDeviceModeSpotReflectanceDual;
}

bool SpectrelBaseMeasurementView::isScanMode(const std::string& mode)
{
    return mode == dc::kKvDeviceModeScanningReflectance || mode == dc::kKvDeviceModeScanningReflectanceDual;
}

void SpectrelBaseMeasurementView::requestDesiredMode()
{
    SpectrelDeviceController* controller = sharedController();
    if (!controller)
        return;
    const std::string desired = desiredMode();
    // A device already in the wanted mode gets no mode request; its state is brought up to date
    // instead.
    if (controller->mode() != desired)
        controller->setPendingMode(desired);
    else
        controller->updateState();
}

// ---- reading position -----------------------------------------------------------------------------

int SpectrelBaseMeasurementView::rowIndexOnPage() const
{
    // Turns the scene's row, counted from 1, into a patch row, counted from 0. Without a scene the
    // answer is -1, which matches no row.
    return m_scene ? m_scene->selectedRow() - 1 : -1;
}

// Numbers the rows through all pages, for messages. With 20 rows to a page, the third row of page
// 2 gives 2 + 20 + 1 = 23. Patches are looked up with rowIndexOnPage() and the page, not with this
// number.
int SpectrelBaseMeasurementView::currentRowNumber() const
{
    int r = rowIndexOnPage();
    if (m_currentPage > 1)
        r += m_model->numberPatchRows() * (m_currentPage - 1);
    return r + 1;
}

// Takes a column counted from 0. After 26 columns the letters start again behind a number that
// begins at 2: 0 gives A, 25 gives Z, 26 gives 2A and 53 gives 3B.
QString SpectrelBaseMeasurementView::columnName(int column)
{
    const QChar letter(QLatin1Char(char('A' + column % 26)));
    if (column < 26)
        return QString(letter);
    return QString::number(column / 26 + 1) + letter;
}

// Writes the message for a framed place and stores nothing. Row and column come from the scene and
// count from 1, so columnName() gets the column less one. On later pages the row is numbered as in
// currentRowNumber().
void SpectrelBaseMeasurementView::onColorPatchSelected(int row, int column)
{
    if (!m_scene || !m_scene->hasSelection())
        return;
    // A read chart keeps saying so: a cell picked on it (a double-click opens its patch data) or
    // the instrument coming back ready is not a row being measured.
    if (m_model->isChartCompletelyMeasured()) {
        setMessage(completedText());
        return;
    }
    int chartRow = row;
    if (m_currentPage > 1)
        chartRow += m_model->numberPatchRows() * (m_currentPage - 1);
    if (checkedMeasurementMode() == 3)
        setMessage(tr("Measuring row %1 column %2 on page %3").arg(chartRow).arg(columnName(column - 1)).arg(m_currentPage));
    else
        setMessage(tr("Measuring row %1 on page %2").arg(chartRow).arg(m_currentPage));
}

// ---- readings -------------------------------------------------------------------------------------

bool SpectrelBaseMeasurementView::readingsMayBeStored()
{
    if (useKvgaCalibration())
        return true;
    // A refused reading ends here, so the signal sent when the measurement began has to be taken
    // back, or its receivers would go on as if a reading were running.
    emit sgMeasurementInProgress(false);
    return false;
}

// The mode the device is in now decides how the readings are understood, not the mode the model
// asks for: a scan fills a row, a spot one patch. In any other mode the readings are refused.
bool SpectrelBaseMeasurementView::processMeasurements(DeviceController* controller,
                                                      const std::vector<TorvaneDevice::Measurement>& readings)
{
    const std::string mode = controller->mode();
    emit sgMeasurementInProgress(false);
    if (isScanMode(mode))
        return processMeasurementsReceivedPerRow(readings);
    if (isSpotMode(mode))
        return processMeasurementReceivedPerSpot(readings);
    return false;
}

bool SpectrelBaseMeasurementView::processMeasurementReceivedPerSpot(const std::vector<TorvaneDevice::Measurement>& readings)
{
    emit sgMeasurementInProgress(false);
    // Two row numbers are kept: row is the place on the page and finds the patch, while chartRow
    // runs through all pages and appears only in messages.
    const int row = m_scene->selectedRow() - 1;
    const int column = m_scene->selectedColumn() - 1;
    int chartRow = row;
    if (m_currentPage > 1)
        chartRow += m_model->numberPatchRows() * (m_currentPage - 1);
    // Exactly one reading is accepted, since with several it would be open which of them belongs
    // to the selected patch.
    if (readings.size() != 1) {
        setMessage(tr("Invalid measurement: Expected to find %1 patches but got %2. Please try scanning row %3 and "
                      "column %4 again.")
                       .arg(1)
                       .arg(int(readings.size()))
                       .arg(chartRow + 1)
                       .arg(columnName(column)));
        // Each refusal in this method sets code 2, and a stored reading sets code 1.
        setIndicatorLed(2);
        return false;
    }
    KvCT::MeasuredColor colour;
    if (!colour.setMeasuredColorValues(readings.front())) {
        logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::processMeasurementReceivedPerSpot. Error "
                                           "converting KvD Measurements"));
        setIndicatorLed(2);
        return false;
    }
    if (!updatePatchWithMeasurement(colour, m_currentPage, row, column)) {
        logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::processMeasurementReceivedPerSpot. Updating "
                                           "patch into measurement"));
        setMessage(tr("No patch of the chart is at row %1, column %2 on page %3. Please select a patch and measure "
                      "it again.")
                       .arg(chartRow + 1)
                       .arg(columnName(column))
                       .arg(m_currentPage));
        setIndicatorLed(2);
        return false;
    }
    setIndicatorLed(1);
    return true;
}

// Holds the strip's length against the framed row before any colour is compared. With 15 patches
// expected, 14 readings ask for a slower scan and 16 simply for another one; both beep and return
// false.
bool SpectrelBaseMeasurementView::checkRowPatchCount(const std::vector<TorvaneDevice::Measurement>& readings)
{
    const int rowNumber = currentRowNumber();
    // What the chart lays out on this row: full rows hold one patch per column, a short row fewer.
    int expected = m_model->expectedPatchesInRow(m_currentPage, rowIndexOnPage());
    // When the model gives no count for the row, a full row is assumed.
    if (expected <= 0)
        expected = m_model->patchColumns();
    const int got = int(readings.size());
    if (got == expected)
        return true;
    if (got < expected)
        setMessage(tr("Error: Expected to find %1 patches but got %2. Please try scanning row number %3 at a slower "
                      "speed.")
                       .arg(expected)
                       .arg(got)
                       .arg(rowNumber));
    else
        setMessage(tr("Error: Expected to find %1 patches but got %2. Please try scanning row number %3 again.")
                       .arg(expected)
                       .arg(got)
                       .arg(rowNumber));
    Utilities::beepThreeTimes();
    return false;
}

// Appends to out without clearing it first. On failure the colour that could not be set remains as
// the last entry, so out is of use only when the method returns true.
bool SpectrelBaseMeasurementView::convertMeasurements(const std::vector<TorvaneDevice::Measurement>& readings,
                                                      QVector<KvCT::MeasuredColor>& out)
{
    for (const TorvaneDevice::Measurement& reading : readings) {
        out.append(KvCT::MeasuredColor());
        if (!out.last().setMeasuredColorValues(reading)) {
            logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::convertMeasurements. Error converting KvD "
                                               "Measurements"));
            return false;
        }
    }
    return true;
}

// Judges the whole chart by its first patch. An empty chart has no targets, and testing for it
// first keeps first() from being called on an empty list.
bool SpectrelBaseMeasurementView::hasTargetColors() const
{
    if (chart()->patchCount() == 0)
        return false;
    KvCT::ColorValue* target = nullptr;
    return chart()->patches().first().targetColorByIndex(0, target);
}

// Builds the two lists that the order check compares. Each reading adds a measured colour, and its
// place adds the target's colour or, within the columns, a placeholder. With 15 columns, 16
// readings and no patch at the sixteenth place, measured holds 16 entries and reference 15. Both
// lists are appended to, and they stay incomplete when the method returns false.
bool SpectrelBaseMeasurementView::getReferenceAndMeasuredQColors(const QVector<KvCT::MeasuredColor>& colours, int row,
                                                                 QList<QColor>& reference, QList<QColor>& measured)
{
    const bool targets = hasTargetColors();
    // A row need not start at column 0: reading i belongs to column offset + i.
    const int offset = m_model->rowColumnOffset(m_currentPage, row);
    for (int i = 0; i < colours.size(); ++i) {
        KvCT::MeasuredColorValue* first = nullptr;
        if (!colours.at(i).first(first)) {
            logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::getReferenceAndMeasuredQColors. Could not "
                                               "find any measured color values"));
            return false;
        }
        KvCT::RgbColorValue rgb;
        if (!first->convertTo(rgb)) {
            logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::getReferenceAndMeasuredQColors. Could not "
                                               "convert spectrals to srgb"));
            return false;
        }
        measured << rgb.toQColor();
        bool added = false;
        if (targets) {
            for (const KvCT::Patch& patch : chart()->patches()) {
                const KvCT::PatchLocation& at = patch.location();
                if (at.page() != m_currentPage || at.row() != row || at.column() != offset + i)
                    continue;
                KvCT::ColorValue* target = nullptr;
                KvCT::RgbColorValue targetRgb;
                if (!patch.targetColorByIndex(0, target) || !target->convertToSrgb(targetRgb)) {
                    logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::getReferenceAndMeasuredQColors. "
                                                       "Could not convert target to srgb"));
                    return false;
                }
                reference << targetRgb.toQColor();
                added = true;
                break;
            }
        }
        // A place without a target still takes an entry, so that the colours after it keep the
        // same index in both lists.
        if (!added && i < m_model->patchColumns())
            reference << placeholderReferenceColor();
    }
    return true;
}

// Finds the patch by its place and gives it the reading. The page counts from 1, row and column
// from 0, so callers must lower the scene's numbers first.
bool SpectrelBaseMeasurementView::updatePatchWithMeasurement(const KvCT::MeasuredColor& colour, int page, int row,
                                                             int column)
{
    PatchList_t& patches = m_model->patches();
    for (KvCT::Patch& patch : patches) {
        const KvCT::PatchLocation& at = patch.location();
        if (at.page() != page || at.row() != row || at.column() != column)
            continue;
        if (!patch.setMeasuredColors(colour)) {
            logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::updatePatchWithMeasurement(): Failed to set "
                                               "MeasuredColor."));
            return false;
        }
        return true;
    }
    // A reading for a place without a patch is refused: it would be lost without a word.
    return false;
}

bool SpectrelBaseMeasurementView::storeRow(const QList<QPair<int, const KvCT::MeasuredColor*>>& cells, int page,
                                           int row)
{
    // The row is stored whole or not at all: every cell must have its patch, and a patch that
    // refuses its reading puts the row's earlier cells back as they were. The patches stay where
    // they are (the preview's cells point at them).
    PatchList_t& patches = m_model->patches();
    // The first pass only looks the patches up, so a missing one refuses the row before anything
    // is written. The pointers stay valid because nothing below adds or removes patches.
    QList<KvCT::Patch*> targets;
    for (const auto& cell : cells) {
        KvCT::Patch* found = nullptr;
        for (KvCT::Patch& patch : patches) {
            const KvCT::PatchLocation& at = patch.location();
            if (at.page() == page && at.row() == row && at.column() == cell.first) {
                found = &patch;
                break;
            }
        }
        if (!found)
            return false;
        targets << found;
    }
    // All the old colours are copied before the first write, since each write replaces what a
    // later refusal would need to put back.
    QList<KvCT::MeasuredColor> before;
    for (KvCT::Patch* patch : targets)
        before << patch->measuredColors();
    for (int i = 0; i < targets.size(); ++i) {
        if (!targets[i]->setMeasuredColors(*cells[i].second)) {
            logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::updatePatchWithMeasurement(): Failed to set "
                                               "MeasuredColor."));
            // If the patch at index 3 refuses its reading, the patches at 0, 1 and 2 get their old
            // colours back.
            for (int k = 0; k < i; ++k)
                targets[k]->setMeasuredColors(before[k]);
            return false;
        }
    }
    return true;
}

void SpectrelBaseMeasurementView::frameFirstUnreadPlace(bool spot)
{
    if (!m_scene || !m_model)
        return;
    // The first row of the page (or, reading spots, the first patch in reading order) that has no
    // reading yet; nothing to do when the page is read.
    int row = -1, column = -1;
    for (const KvCT::Patch& patch : chart()->patches()) {
        const KvCT::PatchLocation& at = patch.location();
        if (at.page() != m_currentPage || patch.measurementCount() > 0)
            continue;
        // The chart's list is not assumed to be in reading order, so the smallest place is
        // searched for: a lower row wins, and within a row the lower column. Row 1, column 9 comes
        // before row 2, column 5.
        if (row < 0 || at.row() < row || (at.row() == row && at.column() < column)) {
            row = at.row();
            column = at.column();
        }
    }
    // The row is still -1 when no patch of this page is without a reading.
    if (row < 0)
        return;
    // The scene moves its frame one place at a time; a page has fewer places than patches.
    m_scene->redrawSelection();
    const int places = chart()->patchCount() + 1;
    // The bound ends the loop even if the scene never arrives at the wanted place.
    for (int step = 0; step < places; ++step) {
        // An unread patch at row 4, column 2 is reached when the scene reports 5 and 3. When
        // reading rows, the column does not matter.
        const bool there = spot ? m_scene->selectedRow() == row + 1 && m_scene->selectedColumn() == column + 1
                                : m_scene->selectedRow() == row + 1;
        if (there)
            break;
        m_scene->advanceSelection();
    }
}

// Collects the target colours of one row for a comparison. No placeholders are put in, unlike in
// getReferenceAndMeasuredQColors(): a single missing patch or target fails the whole row, and
// fitsAnotherRowBetter() then passes it over.
bool SpectrelBaseMeasurementView::rowReferenceColors(int row, int count, QList<QColor>& out) const
{
    out.clear();
    const int offset = m_model->rowColumnOffset(m_currentPage, row);
    for (int i = 0; i < count; ++i) {
        const KvCT::Patch* found = nullptr;
        for (const KvCT::Patch& patch : chart()->patches()) {
            const KvCT::PatchLocation& at = patch.location();
            if (at.page() == m_currentPage && at.row() == row && at.column() == offset + i) {
                found = &patch;
                break;
            }
        }
        KvCT::ColorValue* target = nullptr;
        KvCT::RgbColorValue rgb;
        if (!found || !found->targetColorByIndex(0, target) || !target->convertToSrgb(rgb))
            return false;
        out << rgb.toQColor();
    }
    return true;
}

bool SpectrelBaseMeasurementView::fitsAnotherRowBetter(int row, const QList<QColor>& reference,
                                                       const QList<QColor>& measured, MeasureOrder order)
{
    // The limits alone cannot tell every wrong row: on charts of device colours a row read in its
    // place may be as far from its targets' sRGB as a neighbouring row is. A strip that matches
    // another row of the page more closely than the framed one is that other row.
    if (!hasTargetColors() || !m_model->checksStripsAgainstTargets())
        return false;
    // A negative result is treated as no usable distance; without one for the framed row there is
    // nothing to measure the others against, and the strip is not turned away.
    const double framed = orderMeanDistance(reference, measured, order);
    if (framed < 0)
        return false;
    const int rows = m_model->rowsOnPage(m_currentPage);
    for (int other = 0; other < rows; ++other) {
        QList<QColor> targets;
        // Only rows with as many patches as there are reference colours are compared, so a short
        // row is no rival to a full one.
        if (other == row || m_model->expectedPatchesInRow(m_currentPage, other) != reference.size()
            || !rowReferenceColors(other, reference.size(), targets))
            continue;
        // The leading colons choose the free function over the model's method. The other row gets
        // an order of its own, which may differ from the framed row's, so a strip read backwards
        // from a neighbouring row is found as well.
        const MeasureOrder fit = ::checkMeasurementOrder(targets, measured, 0, 1e9);
        const double distance = orderMeanDistance(targets, measured, fit);
        // The other row must be strictly closer. With 4.0 for the framed row, a rival at 4.0
        // changes nothing, as with two rows of equal colours, while one at 3.9 turns the strip
        // away.
        if (distance >= 0 && distance < framed)
            return true;
    }
    return false;
}

// The return value and stored answer different questions. False means that an Exception was caught
// and the user has already been told. True means that the check ran through, and stored then says
// whether the strip was accepted, leaving a refusal for the caller to report.
bool SpectrelBaseMeasurementView::tryStoreStrip(const QVector<KvCT::MeasuredColor>& converted,
                                                const QList<QColor>& reference, const QList<QColor>& measured,
                                                bool storeIt, int rowNumber, int& order, bool& stored)
{
    try {
        stored = storeStripByOrder(converted, reference, measured, storeIt, order);
    } catch (const Exception&) {
        setMessage(tr("Invalid measurement: Please try scanning row %1 again.").arg(rowNumber));
        Utilities::beepThreeTimes();
        setIndicatorLed(2);
        return false;
    }
    return true;
}

// Only tells the user; the framed row and the chart stay as they are, so the next scan is taken
// for the same row.
void SpectrelBaseMeasurementView::askForRowAgain(int rowNumber)
{
    setMessage(tr("Error: Reference colors do not match measured values. Make sure you are scanning row %1 and try "
                  "again ")
                   .arg(rowNumber));
    Utilities::beepThreeTimes();
}

// Decides which way the strip was read and, if asked, stores it in that order. With storeIt false
// it stops after the check and returns whether the strip fits, so a strip can be tested without
// touching the chart. The order found is handed back in either case.
bool SpectrelBaseMeasurementView::storeStripByOrder(const QVector<KvCT::MeasuredColor>& converted,
                                                    const QList<QColor>& reference, const QList<QColor>& measured,
                                                    bool storeIt, int& order)
{
    order = m_model->checkMeasurementOrder(reference, measured);
    const int row = rowIndexOnPage();
    // This second test can overrule an order the model has accepted, and the strip is then refused
    // like one that fits nowhere.
    if (order != MeasureOrder_Invalid && fitsAnotherRowBetter(row, reference, measured, MeasureOrder(order))) {
        logMeasurementError(LOG_HERE, QStringLiteral("SpectrelBaseMeasurementView::storeStripByOrder. The strip matches another "
                                           "row better than row %1")
                                .arg(row + 1));
        order = MeasureOrder_Invalid;
    }
    if (order == MeasureOrder_Invalid || !storeIt)
        return order != MeasureOrder_Invalid;
    const int offset = m_model->rowColumnOffset(m_currentPage, row);
    // With three references and offset 0, columns 0, 1, 2 take these readings: forward 0, 1, 2;
    // backward 2, 1, 0; forward shifted 1, 2, 3; backward shifted 3, 2, 1.
    const int n = reference.size();
    // The cells point into converted, which must not change before storeRow() has copied the
    // colours into the patches.
    QList<QPair<int, const KvCT::MeasuredColor*>> cells;
    switch (order) {
    case MeasureOrder_Forward:
        for (int k = 0; k < converted.size() && k < n; ++k)
            cells << qMakePair(offset + k, &converted.at(k));
        break;
    case MeasureOrder_Backward:
        for (int c = n - 1; c >= 0; --c)
            cells << qMakePair(offset + c, &converted.at(n - 1 - c));
        break;
    case MeasureOrder_ForwardShifted:
        // The shifted orders leave out reading 0 and go up to index n, so they need one reading
        // more than there are references.
        for (int c = 0; c < n; ++c)
            cells << qMakePair(offset + c, &converted.at(c + 1));
        break;
    case MeasureOrder_BackwardShifted:
        for (int c = n - 1; c >= 0; --c)
            cells << qMakePair(offset + c, &converted.at(n - c));
        break;
    default: return false;
    }
    return storeRow(cells, m_currentPage, row);
}

// Decides what follows a stored reading. It judges by the place still framed, so it has to run
// before anything moves the selection. Before the last page, a finished page leads on to the next
// one; on the last page, the chart is completed or reading goes on.
void SpectrelBaseMeasurementView::afterStoredReading(DeviceController* controller, bool secondGeneration)
{
    const std::string mode = controller->mode();
    const int pages = pageCount();
    const int rows = m_model->rowsOnPage(m_currentPage);
    bool done = false;
    if (isScanMode(mode)) {
        done = m_currentPage < pages ? m_scene->selectedRow() >= rows : m_scene->selectedRow() == rows;
    } else if (isSpotMode(mode)) {
        // On the last patch of the page's last row (which may be short, its cells at the end bare).
        const int last = m_model->rowColumnOffset(m_currentPage, rows - 1)
            + m_model->expectedPatchesInRow(m_currentPage, rows - 1);
        // The offset counts from 0 and the scene from 1, so their sum is already the scene's
        // number: offset 0 with 7 patches gives 7, the seventh column.
        done = !m_model->patches().isEmpty() && m_scene->selectedRow() == rows && m_scene->selectedColumn() == last;
    }
    if (m_currentPage < pages) {
        if (done) {
            setMessage(tr("Page %1 of %2 completed. Continue with test chart page %3")
                           .arg(m_currentPage)
                           .arg(pages)
                           .arg(m_currentPage + 1));
            // Uses the button's own slot, so that turning the page automatically and by hand takes
            // the same path.
            on__pageForwardButton_clicked();
        } else {
            onUpdateView();
            refreshChartScene();
        }
        return;
    }
    onUpdateView();
    // Standing on the last place is not enough. If a row was passed over earlier, the chart is not
    // completely measured, and the page goes on as after any other reading.
    if (done && m_model->isChartCompletelyMeasured())
        completeChart(controller, secondGeneration);
    else
        refreshChartScene();
}

QString SpectrelBaseMeasurementView::completedText()
{
    return tr("Measurement completed successfully. Double Click to view Patch Data.");
}

void SpectrelBaseMeasurementView::completeChart(DeviceController* controller, bool obcNotice)
{
    bool number = false;
    const int serial = QString::fromStdString(controller->serialNumber()).toInt(&number, 10);
    // A serial number that is not a plain decimal number, or that does not fit an int, is stored
    // as 0. It is set before finalizeMeasurement(), so that the model has it when the chart is
    // finished.
    m_model->setMeasurementDeviceSerialNumber(number ? serial : 0);
    m_model->finalizeMeasurement();
    if (m_scene)
        m_scene->redrawSelection();
    emit sgWorkflowStepSetGreen(StepMeasurement, true);
    setMessage(completedText());
    // The notice comes last, so the step is already green and the message in place while the box
    // is open.
    if (obcNotice && WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC && !m_model->isOpticalBrightenerPresent())
        showInformationMessage(QApplication::activeWindow(), tr("No optical brighteners detected"),
                               tr("OBC is not necessary for this paper."), QMessageBox::Ok, QMessageBox::NoButton);
}

// ---- errors, calibration ----------------------------------------------------------------------------

QString SpectrelBaseMeasurementView::decodeError(int code)
{
    // Numbered through all pages, so that the error names the same row as the message shown while
    // measuring.
    const int row = currentRowNumber();
    switch (code) {
    case 20:
        return tr("Error: The scan was started before the lamp was ready. Press the scan button and wait 2 seconds "
                  "before reading the row. Please scan row %1 again")
            .arg(row);
    case 25:
        return tr("Error reading strip. Make sure the printed target matches the number of columns expected to be "
                  "measured. Please rescan row %1 again.")
            .arg(row);
    case 27: return tr("Error: An internal error has occurred. Please rescan row %1 again.").arg(row);
    case 63:
    case 64:
    case 67:
        return tr("Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please "
                  "scan row %1 again.")
            .arg(row);
    case 66: return tr("Error: Incomplete measurement. Please rescan row %1 at a slower speed.").arg(row);
    default: return MeasurementViewBase::decodeError(code);
    }
}

// Returns true only for codes 28, 62 and 65, which get a message box; deviceControllerDidFail()
// beeps for the others.
bool SpectrelBaseMeasurementView::handleHardwareError(int code, DeviceController* controller)
{
    QString text;
    switch (code) {
    case 28:
        text = tr("The internal diagnostic of your Spectrel 2 has discovered a problem with the instrument. Please "
                  "launch OxelDiagnostics to obtain more information");
        break;
    case 62:
        text = tr("The internal diagnostic of your Spectrel 2 has discovered a problem with the power supply of your "
                  "USB port. if you run the instrument on a self-powered USB hub check the hub`s power supply. If you "
                  "run the instrument on a bus powered USB hub reduce the number of devices on the hub or switch to a "
                  "self-powered USB hub.");
        break;
    case 65:
        text = tr("The internal diagnostic of your Spectrel 2 has discovered a problem with the spectral sensor. Please "
                  "launch OxelDiagnostics to obtain more information");
        break;
    default: return false;
    }
    if (m_statusPanel) {
        m_statusPanel->deviceError(controller, code);
        // Set after deviceError(), so that this title stands whatever title that call has chosen.
        m_statusPanel->setTitleText(tr("Hardware error"));
    }
    // The box opens once, even if the device keeps reporting the error. Hiding the page or losing
    // the device clears the flag, while the status panel is updated each time.
    if (!m_hardwareErrorShown) {
        showCriticalMessage(QApplication::activeWindow(), tr("Hardware Error"), text, QMessageBox::Ok);
        m_hardwareErrorShown = true;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_ui._pageForwardButton), static_cast<QWidget*>(m_ui._pageBackButton),
                       m_ui.deviceInfoWidget, static_cast<QWidget*>(m_ui.lowResolutionTestChartCheckBox),
                       static_cast<QWidget*>(m_ui.calibrateButton)})
        w->setEnabled(false);
    return true;
}

void SpectrelBaseMeasurementView::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    // Sent before the device is checked, so that a failure from a device the workflow does not
    // accept also ends the running measurement for the receivers.
    emit sgMeasurementInProgress(false);
    if (!acceptsDevice(controller))
        return;
    // State 2 is the one that asks for a calibration, so a failure there belongs on the status
    // panel. In other states it is put into words as the page's message.
    if (controller->state() == 2) {
        if (m_statusPanel)
            m_statusPanel->deviceError(controller, errorCode);
    } else {
        setMessage(decodeError(errorCode));
        if (!handleHardwareError(errorCode, controller))
            Utilities::beepThreeTimes();
    }
    m_ui._pageForwardButton->setEnabled(true);
    m_ui._pageBackButton->setEnabled(true);
    m_ui.deviceInfoWidget->setEnabled(true);
    m_ui.calibrateButton->setEnabled(m_connected);
}

void SpectrelBaseMeasurementView::on_calibrateButton_clicked()
{
    onCalibrateDevice();
}

void SpectrelBaseMeasurementView::onCalibrateDevice()
{
    SpectrelDeviceController* controller = sharedController();
    if (!controller)
        return;
    // The panel is told first. If the controller reported the end from within calibrate(), a start
    // shown afterwards would cover the result.
    if (m_statusPanel)
        m_statusPanel->calibrationStarted(controller);
    controller->calibrate();
}

void SpectrelBaseMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    if (!acceptsDevice(controller))
        return;
    if (m_statusPanel)
        m_statusPanel->calibrationStarted(controller);
    m_ui.calibrateButton->setEnabled(false);
    m_ui.deviceInfoWidget->setEnabled(false);
    // Qt stacks override cursors, so a second start must not push another one: the end of the
    // calibration takes off only one.
    if (!m_calibrating)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_calibrating = true;
}

void SpectrelBaseMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool fromButton,
                                                               int errorCode)
{
    Q_UNUSED(fromButton)
    if (!acceptsDevice(controller))
        return;
    if (m_statusPanel)
        m_statusPanel->calibrationFinished(controller, errorCode);
    // Only a calibration without error moves the device's state on; an error is left to the status
    // panel, which has received its code above.
    if (errorCode == 0)
        controller->updateState();
    m_ui.calibrateButton->setEnabled(true);
    m_ui.deviceInfoWidget->setEnabled(true);
    // The flag may already be cleared, by a disconnection or by the return of the focus, and the
    // cursor must not be taken off a second time.
    if (m_calibrating)
        QApplication::restoreOverrideCursor();
    m_calibrating = false;
}

void SpectrelBaseMeasurementView::deviceControllerDidChangeMode(DeviceController* controller, std::string mode)
{
    Q_UNUSED(mode)
    emit sgMeasurementInProgress(false);
    if (acceptsDevice(controller) && m_statusPanel)
        m_statusPanel->deviceModeChanged(controller);
}

void SpectrelBaseMeasurementView::deviceControllerDidChangeCalibrationStatus(DeviceController* controller, int status)
{
    if (acceptsDevice(controller) && m_statusPanel)
        m_statusPanel->calibrationStatusChanged(controller, status);
}

void SpectrelBaseMeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool fromButton)
{
    if (!acceptsDevice(controller))
        return;
    showMeasurementPage();
    if (controller->state() == 6)
        controller->updateState();
    emit sgMeasurementInProgress(true);
    // Only a reading begun with the button gets the beep, half a second later; beepAfterDelay()
    // returns at once.
    if (fromButton)
        beepAfterDelay(500);
}

// Stores nothing: at this level the arrival of readings changes neither the chart nor the framed
// place.
void SpectrelBaseMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController*,
                                                                        const std::vector<TorvaneDevice::Measurement>&)
{
}

void SpectrelBaseMeasurementView::on_lowResolutionTestChartCheckBox_toggled(bool on)
{
    SpectrelDeviceController* controller = sharedController();
    if (!controller)
        return;
    // The model keeps the choice even if the device has no low resolution; the device is told only
    // when it has one. Without a controller neither is changed.
    m_model->setLowResolutionTestChart(on);
    if (controller->hasLowResolution())
        controller->setLowResolution(on);
}

void SpectrelBaseMeasurementView::refreshSelectionFrame(DeviceController* controller)
{
    // Fills in a missing frame only and leaves an existing selection alone, so a patch the user
    // picked is kept.
    if (controller && controller->calibrationStatus() == 1 && m_scene && !m_scene->hasSelection())
        m_scene->redrawSelection();
}

// More than a test: outside the OBC workflow any Spectrel controller passes, but within it the
// device must be second generation and have a UV LED. One that does not qualify also has its
// controls disabled and an error put on the status panel. Controllers of another type are refused
// without any such change.
bool SpectrelBaseMeasurementView::acceptsDevice(DeviceController* controller)
{
    auto* spectrel = dynamic_cast<SpectrelDeviceController*>(controller);
    if (!spectrel)
        return false;
    if (WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileOBC)
        return true;
    if (spectrel->isSecondGeneration() && spectrel->hasUVLed())
        return true;
    m_ui.deviceInfoWidget->setEnabled(false);
    if (m_statusPanel) {
        m_statusPanel->deviceError(controller, 9999);
        m_statusPanel->setTitleText(tr("Device not supported for OBC scanning"));
    }
    m_ui.calibrateButton->setEnabled(false);
    return false;
}

// Does nothing when there is no controller or when it is not a SpectrelGen2DeviceController, so
// callers need not check the device first.
void SpectrelBaseMeasurementView::setIndicatorLed(int code)
{
    if (auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(sharedController()))
        gen2->setIndicatorLed(code);
}

void SpectrelBaseMeasurementView::beepAfterDelay(int milliseconds)
{
    // A timer, not a sleep: the GUI thread goes on while the pause runs.
    QTimer::singleShot(milliseconds, this, [] { Utilities::beep(1); });
}
