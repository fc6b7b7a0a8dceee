/*
 * Runs a chart page on which a row is read in one pass or in two opposite passes, or patches are
 * read as spots. A mode choice goes through handleDeviceMeasurementMode to the base, and readings
 * arrive in deviceControllerDidReceiveMeasurement, which hands them to processMeasurements and
 * moves on only after an accepted, complete reading. In dual scan the controller's scanning
 * direction tells the passes apart: at 1 a row is checked but not stored, at 2 it is stored. The
 * callbacks share two flags that keep a state change from resetting this direction at the wrong
 * moment.
 */
#include "SpectrelGen2MeasurementView.h"

#include "DeviceConstants.h"
#include "MeasuredColor.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "PatchGridScene.h"
#include "Spectrel2DeviceStatusControl.h"
#include "SpectrelGen2DeviceController.h"
#include "TestChartInfo.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace dc = DeviceConstants;
using TorvaneDevice::DeviceController;
using TorvaneDevice::SpectrelDeviceController;
using TorvaneDevice::SpectrelGen2DeviceController;

namespace {

// Null when the shared controller is missing or of another class. inDualScan takes null as not
// being in dual scan, so its callers need no separate null test.
SpectrelGen2DeviceController* gen2Controller()
{
    return dynamic_cast<SpectrelGen2DeviceController*>(
        DeviceController::sharedControllerForDevice(SpectrelDeviceController::DeviceConstants_spectrel()));
}

bool inDualScan(DeviceController* controller)
{
    return controller && controller->mode() == dc::kKvDeviceModeScanningReflectanceDual;
}

} // namespace

SpectrelGen2MeasurementView::SpectrelGen2MeasurementView(MeasurementModel* model, QWidget* parent)
    : SpectrelBaseMeasurementView(new Spectrel2DeviceStatusControl, model, parent)
{
    setObjectName(QStringLiteral("spectrelGen2MeasurementView"));
}

SpectrelGen2MeasurementView::~SpectrelGen2MeasurementView() = default;

// The UV LED is required as well as the generation flag, so an instrument that reports the second
// generation without the LED is turned away. A null controller fails the cast and gives false.
bool SpectrelGen2MeasurementView::isSecondGenerationInstrument(DeviceController* controller)
{
    auto* spectrel = dynamic_cast<SpectrelDeviceController*>(controller);
    return spectrel && spectrel->isSecondGeneration() && spectrel->hasUVLed();
}

// Any measurement mode other than 3 and 1 falls to the dual scan, not only 2.
std::string SpectrelGen2MeasurementView::desiredMode()
{
    switch (m_model->measurementMode()) {
    case 3: return dc::kKvDeviceModeSpotReflectanceDual;
    case 1: return dc::kKvDeviceModeScanningReflectance;
    default: return dc::kKvDeviceModeScanningReflectanceDual;
    }
}

// Tells the instrument how long the coming row is. The count belongs to the row that is current at
// the time of the call, so this has to run again whenever that row may have changed: after a
// stored reading, after a dropped file and at state 4.
void SpectrelGen2MeasurementView::prepareStripScanning(DeviceController* controller)
{
    auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(controller);
    if (!gen2 || !isScanMode(gen2->mode()))
        return;
    gen2->usePositionRecognition();
    // The strip about to be scanned: rows near the end of a chart that ends in a short last
    // column hold one patch fewer.
    const int expected = m_model->expectedPatchesInRow(m_currentPage, rowIndexOnPage());
    // On a chart with 10 patch columns, a row expected to hold 9 sets 9; an expected count of 0
    // falls back to 10.
    gen2->setPatchesPerLine(expected > 0 ? expected : m_model->patchColumns());
}

// Takes a row left between its two passes back to the forward pass. The mode buttons call this
// before they change the mode, because it acts only while the controller is still in dual scan.
void SpectrelGen2MeasurementView::resetScanningDirection()
{
    SpectrelGen2DeviceController* gen2 = gen2Controller();
    if (inDualScan(gen2) && gen2->scanningDirection() != 1)
        gen2->setScanningDirection(1);
}

void SpectrelGen2MeasurementView::on_spotMode_clicked()
{
    resetScanningDirection();
    handleDeviceMeasurementMode(3);
}

void SpectrelGen2MeasurementView::on_singleScan_clicked()
{
    resetScanningDirection();
    handleDeviceMeasurementMode(1);
}

void SpectrelGen2MeasurementView::onMeasurementDropped(const QString& fileName)
{
    MeasurementViewBase::onMeasurementDropped(fileName);
    // Comes after the base has handled the file, so that the length is taken from the row that is
    // current then.
    prepareStripScanning(gen2Controller());
}

void SpectrelGen2MeasurementView::updateDeviceStatus(SpectrelDeviceController* controller)
{
    if (controller && controller->isSecondGeneration() && m_statusPanel)
        m_statusPanel->deviceConnected(controller);
}

void SpectrelGen2MeasurementView::beepAfterDelay(int milliseconds)
{
    SpectrelGen2DeviceController* gen2 = gen2Controller();
    // At direction 2 the row is waiting for its backward pass, so a requested delay of, say, 500
    // becomes 1 and the beep comes almost at once.
    if (inDualScan(gen2) && gen2->scanningDirection() == 2)
        milliseconds = 1;
    SpectrelBaseMeasurementView::beepAfterDelay(milliseconds);
}

void SpectrelGen2MeasurementView::showEvent(QShowEvent* event)
{
    // Calls MeasurementViewBase directly and then setupWidgets by hand, so work put into a
    // showEvent of SpectrelBaseMeasurementView would not run for this page.
    MeasurementViewBase::showEvent(event);
    SpectrelBaseMeasurementView::setupWidgets();
    SpectrelGen2DeviceController* controller = gen2Controller();
    m_connected = controller && controller->state() != 0;
    m_ui.calibrateButton->setEnabled(m_connected);
    if (!m_connected && m_statusPanel)
        m_statusPanel->deviceNotFound();
    // Without an accepted instrument the page stops here, and neither the measurement mode nor the
    // choice of visible buttons is settled until it is shown again with one.
    if (!isSecondGenerationInstrument(controller)) {
        m_ui.spotMode->setText(tr("Spot (M0)"));
        return;
    }
    updateDeviceStatus(controller);
    m_ui.dualSpotMode->hide();
    m_ui.spotMode->setText(tr("Spot (M0,M1,M2 and OBC)"));
    int mode = m_model->measurementMode();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    // The workflow can overrule the mode kept in the model: OBC forces 2 and hides the single
    // scan, linearization forces 1 and leaves only the single scan. Other workflows offer all
    // three buttons and keep the model's mode.
    if (type == WorkflowPrinterProfileOBC) {
        mode = 2;
        m_ui.spotMode->show();
        m_ui.singleScan->hide();
        m_ui.dualScan->show();
        m_ui.dualScan->setChecked(true);
    } else if (type == WorkflowPrinterProfileLinearization) {
        mode = 1;
        m_ui.spotMode->hide();
        m_ui.singleScan->show();
        m_ui.dualScan->hide();
        m_ui.singleScan->setChecked(true);
    } else {
        m_ui.spotMode->show();
        m_ui.singleScan->show();
        m_ui.dualScan->show();
        (mode == 1 ? m_ui.singleScan : m_ui.dualScan)->setChecked(true);
    }
    m_ui.dualSpotMode->hide();
    // This is the override below, so a forced mode can raise its question about lost data: with 1
    // in the model and OBC forcing 2, a chart that already has readings asks first.
    handleDeviceMeasurementMode(mode);
    refreshSelectionFrame(controller);
}

void SpectrelGen2MeasurementView::handleDeviceMeasurementMode(int mode)
{
    if (gen2Controller()) {
        const int current = m_model->measurementMode();
        // Modes 2 and 3 both use dual device modes, so a change between them keeps the readings.
        // Any change into or out of 1 asks first: 2 to 3 passes silently, while 3 to 1 and 1 to 2
        // do not. Choosing the current mode again never asks.
        const bool risky = current == 1 || (current == 2 && mode == 1) || (current == 3 && mode == 1);
        if (mode != current && risky && chart()->hasAnyMeasurements()) {
            const int answer = showQuestionMessage(QApplication::activeWindow(), tr("Clear measured data"),
                                                   tr("Warning: All measured data will be lost. Change measurement "
                                                      "mode?"),
                                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                // The button of the refused mode is already checked by now, so the check has to go
                // back to the mode still in force.
                checkMeasurementModeButton(current);
                return;
            }
            m_model->clearMeasurements();
            if (m_scene)
                m_scene->redrawSelection();
            onUpdateView();
        }
    }
    SpectrelBaseMeasurementView::handleDeviceMeasurementMode(mode);
    m_ui.WidgetChkBox->hide();
}

void SpectrelGen2MeasurementView::deviceBecameOnline(DeviceController* controller)
{
    SpectrelBaseMeasurementView::deviceBecameOnline(controller);
    // The precision calibration is on unless the user switched it off (it is by default).
    if (auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(controller))
        gen2->requestPrecisionCalibration();
}

// ---- callbacks ------------------------------------------------------------------------------------

void SpectrelGen2MeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    if (!isSecondGenerationInstrument(controller)) {
        if (state == 0)
            SpectrelBaseMeasurementView::deviceControllerDidChangeState(controller, state);
        return;
    }
    SpectrelBaseMeasurementView::deviceControllerDidChangeState(controller, state);
    if (state == 4 && m_model->measurementDevice() == 1) {
        auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(controller);
        // Puts a new row at the forward pass, but leaves the direction alone while a backward pass
        // is awaited or a measurement is just beginning. Without these two tests a state 4 between
        // the passes would turn the 2 back into 1, and the backward pass would be checked as a
        // forward one and not stored.
        if (gen2 && !m_awaitingBackwardScan && !m_measurementStarting && inDualScan(gen2))
            gen2->setScanningDirection(1);
        prepareStripScanning(controller);
    }
}

void SpectrelGen2MeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(controller);
    if (!gen2 || !isSecondGenerationInstrument(controller))
        return;
    // A copy keeps the readings as they arrived even if the caller's vector changes while they are
    // processed.
    const std::vector<TorvaneDevice::Measurement> readings = measurements;
    if (!readingsMayBeStored())
        return;
    const bool accepted = processMeasurements(controller, readings);
    if (inDualScan(gen2)) {
        // Read only after processing, because a refused row may already have set the direction
        // back to 1. Such a backward row ends in the branch below as not accepted, so it does not
        // count as a completed forward pass.
        const int direction = gen2->scanningDirection();
        if (direction == 1) {
            // An accepted forward pass only prepares the backward one. The method returns without
            // afterStoredReading, so the same row stays due for its second pass; a refused forward
            // pass leaves the direction at 1.
            if (accepted) {
                gen2->setScanningDirection(2);
                m_awaitingBackwardScan = true;
                setMessage(tr("Forward scan complete: Please scan the row again in the opposite direction to complete "
                              "the measurement"));
                Utilities::beep(1);
            }
            return;
        }
        // The backward pass is over whether or not it was accepted, so the next row, or the repeat
        // of this one, starts forwards.
        gen2->setScanningDirection(1);
        m_awaitingBackwardScan = false;
    }
    if (!accepted)
        return;
    Utilities::beep(1);
    // Has to precede prepareStripScanning, which counts the patches of whichever row is current
    // when it runs.
    afterStoredReading(controller, true);
    prepareStripScanning(controller);   // the next row's length
}

// Puts a row through its patch count, conversion, colour comparison and order check, stopping at
// the first that fails. True means stored in a single scan or a backward pass, but only checked in
// a forward pass; the caller tells these apart by the scanning direction.
bool SpectrelGen2MeasurementView::processMeasurementsReceivedPerRow(const std::vector<TorvaneDevice::Measurement>& readings)
{
    SpectrelGen2DeviceController* gen2 = gen2Controller();
    if (!gen2)
        return false;
    const int row = rowIndexOnPage();
    const int rowNumber = currentRowNumber();
    if (!checkRowPatchCount(readings))
        return false;
    QVector<KvCT::MeasuredColor> converted;
    if (!convertMeasurements(readings, converted))
        return false;
    QList<QColor> reference, measured;
    if (!getReferenceAndMeasuredQColors(converted, row, reference, measured)) {
        setIndicatorLed(2);
        return false;
    }
    const bool forwardPass = inDualScan(gen2) && gen2->scanningDirection() == 1;
    int order = MeasureOrder_Invalid;
    bool stored = false;
    // The forward pass takes the same checks with storing turned off. A true result can still come
    // with an invalid order, which is handled next.
    if (!tryStoreStrip(converted, reference, measured, !forwardPass, rowNumber, order, stored))
        return false;
    if (order == MeasureOrder_Invalid) {
        askForRowAgain(rowNumber);
        // A row with an invalid order starts over from the forward pass, so a bad backward pass
        // costs both passes.
        if (inDualScan(gen2))
            gen2->setScanningDirection(1);
        setIndicatorLed(3);
        return false;
    }
    // Must come before the test of stored: a forward pass is not meant to store, and would
    // otherwise be reported as a failure.
    if (forwardPass)
        return true;
    if (!stored) {
        setIndicatorLed(2);
        return false;
    }
    setIndicatorLed(1);
    return true;
}

bool SpectrelGen2MeasurementView::convertMeasurements(const std::vector<TorvaneDevice::Measurement>& readings,
                                                      QVector<KvCT::MeasuredColor>& out)
{
    if (!SpectrelBaseMeasurementView::convertMeasurements(readings, out)) {
        setIndicatorLed(2);
        return false;
    }
    SpectrelGen2DeviceController* gen2 = gen2Controller();
    // A backward pass has to deliver three values per patch, for M0, M1 and M2. Only the first
    // patch is tested: if its size is 1, the whole row is refused and begins again forwards. An
    // empty result passes this test.
    if (inDualScan(gen2) && gen2->scanningDirection() == 2 && !out.isEmpty() && out.first().size() != 3) {
        gen2->setScanningDirection(1);
        setIndicatorLed(2);
        setMessage(tr("Error: Incomplete dual measurement. Wait until the blue light on the device is flashing before "
                      "starting backward scanning. Please scan row %1 again.")
                       .arg(currentRowNumber()));
        return false;
    }
    return true;
}

void SpectrelGen2MeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    if (isSecondGenerationInstrument(controller))
        SpectrelBaseMeasurementView::deviceControllerDidBeginCalibration(controller);
}

void SpectrelGen2MeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool fromButton,
                                                               int errorCode)
{
    if (isSecondGenerationInstrument(controller))
        SpectrelBaseMeasurementView::deviceControllerDidCalibrate(controller, fromButton, errorCode);
}

void SpectrelGen2MeasurementView::deviceControllerDidChangeMode(DeviceController* controller, std::string mode)
{
    if (!isSecondGenerationInstrument(controller))
        return;
    SpectrelBaseMeasurementView::deviceControllerDidChangeMode(controller, mode);
    // A direction of 2 left from earlier would make the first pass in the new mode count as a
    // backward pass and be stored.
    if (mode == dc::kKvDeviceModeScanningReflectanceDual)
        if (auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(controller))
            gen2->setScanningDirection(1);
}

void SpectrelGen2MeasurementView::deviceControllerDidChangeCalibrationStatus(DeviceController* controller, int status)
{
    if (isSecondGenerationInstrument(controller))
        SpectrelBaseMeasurementView::deviceControllerDidChangeCalibrationStatus(controller, status);
}

void SpectrelGen2MeasurementView::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    if (!isSecondGenerationInstrument(controller))
        return;
    SpectrelBaseMeasurementView::deviceControllerDidFail(controller, errorCode);
    // With the wait ended, the next state 4 in dual scan may set the direction back to 1.
    m_awaitingBackwardScan = false;
}

// Shows the direction of the last pass as light 4 for left to right or 5 for right to left. It
// acts only while a backward pass is awaited, and the first matching change ends the wait, so
// later changes leave the light alone until another forward pass is accepted.
void SpectrelGen2MeasurementView::deviceControllerDidChangeAttributes(DeviceController* controller,
                                                                      const std::map<std::string, std::string>& changes)
{
    if (!isSecondGenerationInstrument(controller) || !m_awaitingBackwardScan)
        return;
    auto* gen2 = dynamic_cast<SpectrelGen2DeviceController*>(controller);
    const auto last = changes.find(dc::kKvDeviceSpectrelAttributeLastScanningDirection);
    if (last != changes.end()) {
        setIndicatorLed(last->second == dc::kKvDeviceSpectrelLastScanningDirectionLeftToRight ? 4 : 5);
        m_awaitingBackwardScan = false;
    } else if (changes.count(dc::kKvDeviceSpectrelAttributeScanningDirection) && gen2) {
        // Here the change does not carry the last direction, so the controller is asked for it. A
        // value that is neither direction leaves the light as it was, yet still ends the wait.
        const std::string direction = gen2->lastScanningDirection();
        if (direction == dc::kKvDeviceSpectrelLastScanningDirectionLeftToRight)
            setIndicatorLed(4);
        else if (direction == dc::kKvDeviceSpectrelLastScanningDirectionRightToLeft)
            setIndicatorLed(5);
        m_awaitingBackwardScan = false;
    }
}

void SpectrelGen2MeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool fromButton)
{
    if (!isSecondGenerationInstrument(controller))
        return;
    // Raised only for the length of the base call, so that a state 4 arriving from inside it does
    // not reset the direction of the pass that is starting.
    m_measurementStarting = true;
    SpectrelBaseMeasurementView::deviceControllerDidBeginMeasurement(controller, fromButton);
    m_measurementStarting = false;
}
