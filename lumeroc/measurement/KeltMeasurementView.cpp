#include "KeltMeasurementView.h"

#include "ChartDeviceInstructions.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DravikStyleSliderWidget.h"
#include "KeltDeviceController.h"
#include "KeltDeviceStatusControl.h"
#include "KeltPatchGridScene.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessageBoxRequest.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "QueuedDeviceListener.h"
#include "RgbColorValue.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineF>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace dc = DeviceConstants;
using TorvaneDevice::DeviceController;
using TorvaneDevice::KeltDeviceController;
using KvCT::LabColorValue;

namespace {

// The instrument layer's code of a device that is not (or no longer) connected.
constexpr int kDeviceNotConnected = 1;
// The table is still measuring: a stopped scan that has not yet ended refuses other commands.
constexpr int kDeviceBusyStopping = 23;
// Positions the table's arm does not reach ("Position not reached", "Illegal Position").
constexpr int kArmNotThere = 37;
constexpr int kArmCannotReach = 38;

void logMeasurementError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->measurementLogFileName())
        ->error(where, message);
}

void logMainError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

// sRGB (0-255) to CIELAB under D50 (Bradford-adapted from D65), the rough estimate of a target's
// appearance that the wrong-page check needs.
LabColorValue estimatedLab(const KvCT::RgbColorValue& rgb)
{
    auto linear = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(rgb.red()), g = linear(rgb.green()), b = linear(rgb.blue());
    // sRGB to XYZ, already adapted to D50 (the ICC's matrix).
    const double X = 0.4360747 * r + 0.3850649 * g + 0.1430804 * b;
    const double Y = 0.2225045 * r + 0.7168786 * g + 0.0606169 * b;
    const double Z = 0.0139322 * r + 0.0971045 * g + 0.7141733 * b;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(X / 0.9642), fy = f(Y / 1.0), fz = f(Z / 0.8249);
    return LabColorValue(116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz));
}

} // namespace

KeltMeasurementView::KeltMeasurementView(MeasurementModel* model, QWidget* parent)
    : MeasurementViewBase(model, new KeltDeviceStatusControl, new KeltPatchGridScene, new KeltInstructions, nullptr)
{
    setParent(parent);
    setObjectName(QStringLiteral("KeltMeasurementView"));
    setFamily([]() -> DeviceController* { return sharedController(); }, std::make_unique<QueuedKeltListener>(this, this));
    KeltMeasurementView::setupMeasurementControls();
    connect(m_ui.measureBtn, &QPushButton::clicked, this, &KeltMeasurementView::onMeasureButtonFromInstructions);
}

KeltMeasurementView::~KeltMeasurementView()
{
    stopListening(listenedController(), pageListener());
}

KeltDeviceController* KeltMeasurementView::sharedController()
{
    return dynamic_cast<KeltDeviceController*>(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierKelt));
}

int KeltMeasurementView::nextPageToRead(MeasurementModel* model, int page)
{
    const int pages = model->numberPatchPages();
    for (int step = 1; step <= pages; ++step) {
        const int candidate = (page - 1 + step) % pages + 1;
        for (const KvCT::Patch& patch : model->patches())
            if (patch.location().page() == candidate && patch.measurementCount() == 0)
                return candidate;
    }
    return 0;
}

KeltPatchGridScene* KeltMeasurementView::keltScene() const
{
    return dynamic_cast<KeltPatchGridScene*>(m_scene);
}

// ---- attaching, showing ---------------------------------------------------------------------------

void KeltMeasurementView::showEvent(QShowEvent* event)
{
    MeasurementViewBase::showEvent(event);
    setupMeasurementControls();
    KeltDeviceController* controller = sharedController();
    if (!controller) {
        m_ui.measureButton->setEnabled(false);
        m_ui.cancelButton->setEnabled(false);
        if (m_statusPanel)
            m_statusPanel->deviceNotFound();
        return;
    }
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileEasy) {
        chart()->setLowTestChartResolution(false);
        m_ui.singleScan->setChecked(true);
        setMeasurementMode(1);
        controller->setRecognitionAttribute(dc::kKvDeviceSpectrelRecognitionBasic);
    }
    const int state = controller->state();
    if (state == 0 || state == 1) {
        m_ui.measureButton->setEnabled(m_deviceReady);
        m_ui.cancelButton->setEnabled(false);
    }
    if (state != 0)
        updateDeviceControls(controller);
    else if (m_statusPanel)
        m_statusPanel->deviceNotFound();
}

void KeltMeasurementView::setupMeasurementControls()
{
    const bool a = WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileEasy && (!m_model || m_model->measurementDevice() != 4);
    const bool b = checkedMeasurementMode() == 3;
    m_ui.calibrateButton->hide();
    m_ui.averagingButtonWidget->setVisible(a && b);
    m_ui.averagingButton->setVisible(a && b);
    m_ui._averageMeasurementLineFrame->setVisible(a && b);
    m_ui.lblLowResolutionTestChart->show();
    m_ui.lowResolutionTestChartCheckBox->show();
    m_ui.lblBarcode->hide();
    m_ui.barcodeCheckBox->hide();
    m_ui.spotMode->setVisible(a);
    m_ui.singleScan->setVisible(a);
    m_ui.lblMeasurementMode->setVisible(a);
    m_ui.dualSpotMode->hide();
    m_ui.dualScan->hide();
    m_ui.numberOfMeasurementPerPatch->setLowerLimit(1.0f);
    m_ui.numberOfMeasurementPerPatch->setUpperLimit(5.0f);
    if (m_model)
        m_ui.numberOfMeasurementPerPatch->setData(float(chart()->measurementPerPatch()));
}

void KeltMeasurementView::setMeasurementMode(int mode)
{
    if (!m_model)
        return;
    if (mode == 4)
        return;   // the first generation has no dual spot
    applyMeasurementMode(mode, mode == 3);
}

void KeltMeasurementView::applyMeasurementMode(int mode, bool spot)
{
    if (spot) {
        if (chart()->measurementPerPatch() < 1)
            chart()->setMeasurementPerPatch(1);
        m_ui.lblLowResolutionTestChart->hide();
        m_ui.lowResolutionTestChartCheckBox->hide();
        m_ui.averagingButtonWidget->show();
        m_ui.averagingButton->show();
        m_ui._averageMeasurementLineFrame->show();
    } else {
        chart()->setMeasurementPerPatch(0);
        const bool lowResolution = WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileEasy;
        m_ui.lblLowResolutionTestChart->setVisible(lowResolution);
        m_ui.lowResolutionTestChartCheckBox->setVisible(lowResolution);
        m_ui.averagingButtonWidget->hide();
        m_ui.averagingButton->hide();
        m_ui._averageMeasurementLineFrame->hide();
    }
    m_model->setMeasurementMode(mode);
}

void KeltMeasurementView::updateDeviceControls(KeltDeviceController* controller)
{
    if (m_statusPanel)
        m_statusPanel->deviceConnected(controller);
    if (controller->isIlluminationModeZero()) {
        m_ui.spotMode->setText(tr("Spot (M2)"));
        m_ui.singleScan->setText(tr("Single scan (M2)"));
    } else {
        m_ui.spotMode->setText(tr("Spot (M0)"));
        m_ui.singleScan->setText(tr("Single scan (M0)"));
    }
}

QRadioButton* KeltMeasurementView::modeButton(int mode) const
{
    switch (mode) {
    case 2: return m_ui.dualScan;
    case 3: return m_ui.spotMode;
    default: return m_ui.singleScan;
    }
}

void KeltMeasurementView::onUpdateView()
{
    MeasurementViewBase::onUpdateView();
    if (!m_model)
        return;
    if (m_model->measurementDevice() == 4) {
        chart()->setMeasurementPerPatch(1);
    } else {
        const int mode = m_model->measurementMode();
        modeButton(mode)->setChecked(true);
        setMeasurementMode(mode);
    }
    m_ui.numberOfMeasurementPerPatch->setData(float(chart()->measurementPerPatch()));
    m_ui.lowResolutionTestChartCheckBox->setChecked(chart()->lowTestChartResolution());
}

// ---- slots ----------------------------------------------------------------------------------------

void KeltMeasurementView::on_numberOfMeasurementPerPatch_dataChanged(float value)
{
    if (m_model)
        chart()->setMeasurementPerPatch(int(value));
}

void KeltMeasurementView::on_lowResolutionTestChartCheckBox_toggled(bool on)
{
    if (m_model)
        m_model->setLowResolutionTestChart(on);
}

void KeltMeasurementView::on_spotMode_clicked()
{
    setMeasurementMode(3);
}

void KeltMeasurementView::on_singleScan_clicked()
{
    setMeasurementMode(1);
}

void KeltMeasurementView::on_dualScan_clicked()
{
    setMeasurementMode(2);
}

void KeltMeasurementView::onMeasureButtonFromInstructions()
{
    showMeasurementPage();
    on_measureButton_clicked();
}

void KeltMeasurementView::onShowErrorDialog()
{
    const QString text = m_errorText.isEmpty() ? m_ui._messageLabel->text() : m_errorText;
    showInformationMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), text,
                           QMessageBox::Ok, QMessageBox::NoButton);
}

void KeltMeasurementView::showErrorBoxLater(int milliseconds)
{
    QTimer::singleShot(milliseconds, this, &KeltMeasurementView::onShowErrorDialog);
}

void KeltMeasurementView::on_measureButton_clicked()
{
    KeltDeviceController* controller = sharedController();
    if (!startMeasureOn(controller, 107, tr("Error initializing device. Please restart.")))
        return;
    setMessage(tr("Initializing device. Please wait..."));
    setMeasuring(true);
    m_abortRequested = false;
    m_stopPending = false;
    m_stopIssued = false;
    m_errorText.clear();
    rememberPage();
    if (m_scene) {
        m_scene->setFrameMode(0);
        m_scene->clearSelection();
    }
    controller->updateState();
}

void KeltMeasurementView::on_cancelButton_clicked()
{
    MeasurementViewBase::on_cancelButton_clicked();
    // While the table waits for a corner nothing is being read: the page starts over at once.
    auto* table = sharedController();
    if (table && table->state() >= 100 && table->state() <= 103) {
        m_abortRequested = false;
        m_restoreOnStop = false;
        restartCornerCapture(table);
        return;
    }
    m_abortRequested = true;
    m_restoreOnStop = false;
    m_ui.cancelButton->setEnabled(false);
}

// ---- following the controller -----------------------------------------------------------------------

void KeltMeasurementView::setDoubleClickSelection(bool on)
{
    if (m_scene)
        m_scene->setClickSelects(on);
}

void KeltMeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    auto* table = dynamic_cast<KeltDeviceController*>(controller);
    if (!table)
        return;
    KeltPatchGridScene* targeting = keltScene();
    switch (state) {
    case 0: showDeviceDisconnected(); break;
    case 1: showDeviceReady(controller); break;
    case 2: controller->calibrate(); break;
    case 4: checkCorners(table); break;
    case 6:
        if (m_statusPanel)
            m_statusPanel->deviceConnected(controller);
        setDoubleClickSelection(true);
        break;
    case 100:
        controller->setMode(dc::kKvDeviceModeSpotReflectance);
        setDoubleClickSelection(false);
        controller->updateState();
        break;
    case 101:
    case 102:
    case 103: {
        // The corner prompts, each with the scene's picture of its corner.
        static const struct
        {
            void (KeltPatchGridScene::*target)();
            const char* prompt;
        } corners[] = {
            {&KeltPatchGridScene::targetTopLeft,
             QT_TR_NOOP("Set position 1: Move the arm of the Kelt and place the crosshair over the center of the patch "
                        "located at the TOP LEFT of the test chart. To record the patch position, click the "
                        "measurement button on the Oxel.")},
            {&KeltPatchGridScene::targetBottomLeft,
             QT_TR_NOOP("Set position 2: Move the arm of the Kelt and place the crosshair over the center of the patch "
                        "located at the BOTTOM LEFT of the test chart. To record the patch position, click the "
                        "measurement button on the Oxel.")},
            {&KeltPatchGridScene::targetBottomRight,
             QT_TR_NOOP("Set position 3: Move the arm of the Kelt and place the crosshair over the center of the patch "
                        "located at the BOTTOM RIGHT of the test chart. To record the patch position, click the "
                        "measurement button on the Oxel.")},
        };
        // The corner prompts wait for the operator: Cancel takes the page back to its start.
        if (state == 101)
            m_ui.cancelButton->setEnabled(true);
        const auto& corner = corners[state - 101];
        if (targeting)
            (targeting->*corner.target)();
        setMessage(tr(corner.prompt));
        break;
    }
    case 104: {
        // Rows whose last cells hold no patch (a chart ending in a short last column, a page after
        // the last column ended) are read whole over the grid, and the bare cells are not stored;
        // only a last row whose empty cells come first is read from its first patch.
        const int rows = m_model->rowsOnPage(m_currentPage);
        // The page's grid as printed, whose corners the scene points at: the table reads
        // `columns` points between the corners.
        const int columns = m_model->tableColumnsOnPage(m_currentPage);
        const int lastRow = rows > 0 ? m_model->expectedPatchesInRow(m_currentPage, rows - 1) : 0;
        const bool emptyFirst = rows > 0 && m_model->rowColumnOffset(m_currentPage, rows - 1) > 0;
        table->setChart(rows, columns, chart()->lowTestChartResolution(), chart()->measurementPerPatch(),
                        emptyFirst && lastRow < columns ? lastRow : 0);
        break;
    }
    case 105:
        applyScanningMode(controller);
        setDoubleClickSelection(false);
        controller->updateState();
        break;
    case 106:
        resetToIdle(controller);
        setDoubleClickSelection(true);
        break;
    case 107:
        finishPage(controller);
        setDoubleClickSelection(true);
        break;
    default:
        setDoubleClickSelection(true);
        break;
    }
}

void KeltMeasurementView::applyScanningMode(DeviceController* controller)
{
    controller->setMode(dc::kKvDeviceModeScanningReflectance);
}

void KeltMeasurementView::showDeviceDisconnected()
{
    showInstrumentGone();
    // What was read so far stays: an unplugged table ends the page's reading, not its rows.
    m_stopPending = false;
    m_abortRequested = false;
    m_measuring = false;
    const QString kept = keptAfterInstrumentGone();
    setMessage(kept.isEmpty() ? tr("Device not connected") : tr("Device not connected.") + QLatin1Char(' ') + kept);
    m_deviceReady = false;
    showMeasuringStopped();
}

void KeltMeasurementView::hideDeviceMarks()
{
    if (KeltPatchGridScene* targeting = keltScene())
        targeting->hideTargets();
}

void KeltMeasurementView::showDeviceReady(DeviceController* controller)
{
    showDeviceReadyPage(true);
    if (m_statusPanel)
        m_statusPanel->deviceConnected(controller);
    // A reading that was refused or failed keeps saying why until the next Measure.
    if (!m_measuring)
        setMessage(m_errorText.isEmpty()
                       ? tr("Press \"Measure\" to begin measuring. The Kelt will calibrate automatically.")
                       : m_errorText);
    m_deviceReady = true;
    m_ui.cancelButton->setEnabled(false);
    m_ui.measureButton->setEnabled(true);
}

// ---- corners --------------------------------------------------------------------------------------

void KeltMeasurementView::takePromptedBottomRight(KeltDeviceController* controller)
{
    // The prompt asks for the patch at the bottom right, the scene's crosshair marks the grid's
    // corner; on a page whose bottom row ends short (a chart ending in a short last column, a short
    // last row) they are two places. Either is understood: a third corner one pitch or more short of
    // the grid's corner along the bottom row, at the last patch there, stands for the corner itself.
    const int rows = m_model->rowsOnPage(m_currentPage);
    const int columns = m_model->tableColumnsOnPage(m_currentPage);
    if (rows < 1 || columns < 2 || m_model->rowColumnOffset(m_currentPage, rows - 1) > 0)
        return;
    const int lastRow = m_model->expectedPatchesInRow(m_currentPage, rows - 1);
    if (lastRow < 2 || lastRow >= columns)
        return;
    KeltDeviceController::Corners c = controller->corners();
    const QPointF bottomLeft(c.bottomLeftX, c.bottomLeftY);
    const QPointF pressed(c.bottomRightX, c.bottomRightY);
    const double span = QLineF(bottomLeft, pressed).length();
    const double pitch = chart()->patchSizeWidthMm();
    if (std::fabs(span - (lastRow - 1) * pitch) >= std::fabs(span - (columns - 1) * pitch))
        return;
    const QPointF corner = bottomLeft + (pressed - bottomLeft) * (double(columns - 1) / (lastRow - 1));
    c.bottomRightX = float(corner.x());
    c.bottomRightY = float(corner.y());
    controller->setCorners(c);
}

void KeltMeasurementView::checkCorners(KeltDeviceController* controller)
{
    takePromptedBottomRight(controller);
    int reason = 0;
    const bool pass = controller->checkChartGeometry(chart()->patchSizeWidthMm(), chart()->patchSizeHeightMm(),
                                                     int(WorkflowModel::currentWorkflowType()), reason);
    if (pass) {
        if (confirmCornerPositions()) {
            restartCornerCapture(controller);
        } else {
            startReading(controller);
            setDoubleClickSelection(false);
        }
        return;
    }
    const QString why = reason == 0
                            ? tr("Error detecting the corner positions of the test chart. Please make sure that the cross "
                                 "hairs on the Kelt arm are positioned correctly on the corner patches.")
                            : tr("Test chart appears to have incorrect dimensions. It may be in the wrong orientation.");
    MessageBoxRequest box(2, tr("Warning"),
                          tr("Incorrect corner point selection. Press 'Retry' to try again or 'Cancel' to continue "
                             "anyway."),
                          QMessageBox::Retry | QMessageBox::Cancel, QApplication::activeWindow());
    box.appendText(QLatin1Char(' ') + why);
    if (box.exec() == QMessageBox::Retry) {
        // The corners are recorded in the spot mode. The scanning mode asked for in state 105 may
        // not have reached the controller's copy of the device yet, so the controller could skip
        // its own mode step: the spot mode is asked for here first.
        controller->setMode(dc::kKvDeviceModeSpotReflectance);
        controller->setIdle();
        controller->updateState();
    } else {
        // Read anyway: the check left the table in state 104, where a scan's rows are not taken.
        controller->acceptChartGeometry();
        startReading(controller);
        setDoubleClickSelection(false);
    }
}

bool KeltMeasurementView::confirmCornerPositions()
{
    MessageBoxRequest box(1, tr("Kelt info"), tr("The corner patches have been located."),
                          QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.appendText(QLatin1Char(' ') + tr("If the corner patch locations are correct, click 'OK' to read all patches, or 'Cancel' to start "
                      "over."));
    return box.exec() == QMessageBox::Cancel;
}

void KeltMeasurementView::restartCornerCapture(DeviceController* controller)
{
    auto* table = dynamic_cast<KeltDeviceController*>(controller);
    if (!table)
        return;
    table->setCancelled();
    resetToIdle(controller);
    if (KeltPatchGridScene* targeting = keltScene())
        targeting->hideTargets();
}

void KeltMeasurementView::startReading(DeviceController* controller)
{
    if (KeltPatchGridScene* targeting = keltScene())
        targeting->hideTargets();
    if (m_scene)
        m_scene->redrawSelection();
    showRowProgress();
    controller->measure();
    m_ui.cancelButton->setEnabled(true);
}

void KeltMeasurementView::showRowProgress()
{
    int row = m_scene ? m_scene->selectedRow() : 1;
    if (m_currentPage > 1)
        row += chart()->numberPatchRows() * (m_currentPage - 1);
    setMessage(tr("Measuring row %1 on page %2").arg(row).arg(m_currentPage));
}

// ---- rows -------------------------------------------------------------------------------------------

bool KeltMeasurementView::readIntegerAttribute(TorvaneDevice::MeasurementRep& rep, const std::string& key, int& value)
{
    const std::string text = rep.attributeForKey(key);
    if (text.empty())
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || parsed < 0 || parsed > 100000)
        return false;
    value = int(parsed);
    return true;
}

double KeltMeasurementView::targetToMeasurementDeltaE(const KvCT::Patch& patch)
{
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColor(target) || !target || target->coordinates().size() < 3) {
        logMainError(LOG_HERE, QStringLiteral("KeltMeasurementView::getTarget2MeasurementDeltaE(): Couldn't get target color."));
        return -1;
    }
    if (target->coordinates().size() > 4)
        return 0;
    KvCT::RgbColorValue rgb;
    if (!target->convertToSrgb(rgb)) {
        logMainError(LOG_HERE, QStringLiteral("KeltMeasurementView::convertTargetColorToEstimatedLab(): Couldn't get estimated Lab"));
        return -1;
    }
    const LabColorValue estimate = estimatedLab(rgb);
    KvCT::MeasuredColorValue* measured = nullptr;
    LabColorValue lab;
    if (!patch.measuredColorByIndex(0, measured) || !measured || !measured->labValue(lab)) {
        logMainError(LOG_HERE, QStringLiteral("KeltMeasurementView::getTarget2MeasurementDeltaE(): Couldn't get Lab values."));
        return -1;
    }
    return estimate.deltaE(1, lab);
}

int KeltMeasurementView::processMeasurementsReceived(const std::vector<TorvaneDevice::Measurement>& readings)
{
    // The whole delivery is checked and converted before anything is stored: a bad reading leaves
    // every patch as it was.
    PatchList_t& patches = m_model->patches();
    QList<QPair<KvCT::Patch*, KvCT::MeasuredColor>> cells;
    for (const TorvaneDevice::Measurement& reading : readings) {
        TorvaneDevice::MeasurementRep rep = reading.representationForColorspace("Spectral");
        int row = 0, column = 0;
        if (!readIntegerAttribute(rep, "Row", row) || !readIntegerAttribute(rep, "Column", column)) {
            m_errorText = tr("The table delivered a reading without its row and column. Nothing of this row was "
                             "stored.");
            logMeasurementError(LOG_HERE, QStringLiteral("KeltMeasurementView::processMeasurementsReceived. A reading without "
                                               "Row or Column"));
            return 1;
        }
        KvCT::Patch* found = patchOnShownPage(patches, row, column);
        if (!found)
            continue;   // a place without a patch (a short row): not stored, not counted
        KvCT::MeasuredColor colour;
        if (!colour.setMeasuredColorValues(reading)) {
            m_errorText = tr("A reading of row %1 could not be converted. Nothing of this row was stored.").arg(row + 1);
            logMeasurementError(LOG_HERE, QStringLiteral("KeltMeasurementView::processMeasurementsReceived. Error converting KvD "
                                               "Measurements"));
            return 1;
        }
        cells.append({found, colour});
    }
    double sum = 0;
    int counted = 0;
    for (const auto& cell : cells) {
        if (!cell.first->setMeasuredColors(cell.second)) {
            m_errorText = tr("A reading could not be stored in its patch.");
            logMeasurementError(LOG_HERE, QStringLiteral("KeltMeasurementView::processMeasurementsReceived. Error Adding "
                                               "MeasureColor into patch"));
            return 1;
        }
        if (WorkflowModel::currentWorkflowType() == WorkflowMeasureChart)
            continue;
        const double d = targetToMeasurementDeltaE(*cell.first);
        if (d < 0) {
            m_errorText = tr("The readings could not be compared with the test chart's colors.");
            logMeasurementError(LOG_HERE, QStringLiteral("KeltMeasurementView::processMeasurementsReceived. Error calling "
                                               "getTarget2MeasurementDeltaE()"));
            return 1;
        }
        sum += d;
        ++counted;
    }
    const double average = counted > 0 ? sum / counted : 0.0;
    double threshold = 50;
    KvCT::ColorValue* first = nullptr;
    if (!patches.isEmpty() && patches.first().targetColor(first) && first && first->coordinates().size() == 4)
        threshold = 40;
    return average > threshold ? 2 : 0;
}

bool KeltMeasurementView::confirmColorDifference()
{
    if (m_colorWarningShown)
        return true;
    m_colorWarningShown = true;
    MessageBoxRequest box(1, Customization::instance()->applicationName(),
                          tr("The test chart colors differ significantly from the measurements."),
                          QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.appendText(QLatin1Char(' ') + tr("Please make sure that you are measuring the correct test chart page and press 'OK' to continue"));
    return box.exec() == QMessageBox::Ok;
}

void KeltMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                const std::vector<TorvaneDevice::Measurement>& readings)
{
    auto* table = dynamic_cast<KeltDeviceController*>(controller);
    if (!table || !m_model)
        return;
    if (m_stopPending)
        return;   // the reading is being stopped: later rows are not stored
    if (!useKvgaCalibration()) {
        m_errorText = tr("The readings were not stored: the chart keeps its measurements of another calibration "
                         "standard.");
        m_abortRequested = true;
        m_restoreOnStop = false;
    } else {
        const int r = processMeasurementsReceived(readings);
        if (r == 2) {
            if (confirmColorDifference()) {
                if (m_scene)
                    m_scene->advanceSelection();
            } else {
                m_abortRequested = true;
                m_restoreOnStop = true;
                m_errorText = tr("The readings of page %1 do not match its colors and were not kept. Lay page %1 "
                                 "on the table and press \"Measure\" to read it again.")
                                  .arg(m_currentPage);
            }
        } else if (r == 0) {
            bool number = false;
            const int serial = QString::fromStdString(controller->serialNumber()).toInt(&number, 10);
            m_model->setMeasurementDeviceSerialNumber(number ? serial : 0);
            if (m_scene)
                m_scene->advanceSelection();
        } else {
            showErrorBoxLater(50);
            m_abortRequested = true;
            m_restoreOnStop = true;
        }
    }
    if (m_abortRequested) {
        stopReading(table, m_restoreOnStop);
        return;
    }
    // A delivery that arrives after the page was finished keeps the page's closing text.
    if (table->state() == 4)
        showRowProgress();
}

void KeltMeasurementView::stopReading(KeltDeviceController* controller, bool restore)
{
    controller->requestStop();
    m_stopPending = true;
    m_stopIssued = true;
    // A cancel keeps every stored row; a failed or refused row puts the page being read back.
    if (restore)
        restorePage();
    m_abortRequested = false;
    m_restoreOnStop = false;
    MeasurementViewBase::onUpdateView();
    setMessage(restore ? m_errorText : tr("Canceling measurements. Please wait..."));
}

// ---- end of a page, idle ----------------------------------------------------------------------------

void KeltMeasurementView::finishPage(DeviceController* controller)
{
    // A page is finished once: the controller tells the finished state again to a listener that
    // attaches meanwhile (a page shown again, an instrument found again), with no reading going on.
    if (!m_measuring)
        return;
    if (m_stopPending) {
        // The last row's delivery asked for the stop: the page is not finished.
        m_stopPending = false;
        resetToIdle(controller);
        return;
    }
    // A page whose readings do not fit the chart (read out of step: a corner on the wrong cell)
    // goes back as it was before this run unless the user keeps it.
    QString refusal;
    const int readIn = controller->illuminationCondition();
    if (readIn != -1 && !keepPageReadings(readIn, m_currentPage, &refusal)) {
        restorePage();
        MeasurementViewBase::onUpdateView();
        m_errorText = refusal;
        setMessage(refusal);
        setMeasuring(false);
        m_measuring = false;
        return;
    }
    // The chart is finished once every page is read, else the next page still to read is asked for.
    const int next = m_model->isChartCompletelyMeasured() ? 0 : nextPageToRead(m_model, m_currentPage);
    if (next > 0) {
        setMessage(tr("Please place page %1 on the Kelt table and press \"Measure\" to continue...").arg(next));
        turnToPage(next);
    } else {
        m_model->finalizeMeasurement();
        const int condition = controller->illuminationCondition();
        bool ok = true;
        if (condition != -1)
            ok = verifyMeasurements(condition);
        showChartFinished(controller, ok);
    }
    setMeasuring(false);
    m_measuring = false;
}

void KeltMeasurementView::resetToIdle(DeviceController* controller)
{
    const bool keep = m_stopPending || !m_errorText.isEmpty();
    if (!keep)
        setMessage(tr("Press \"Measure\" to begin measuring. The Kelt will calibrate automatically."));
    m_stopPending = false;
    setMeasuring(false);
    if (m_statusPanel)
        m_statusPanel->deviceConnected(controller);
    m_colorWarningShown = false;
    if (KeltPatchGridScene* targeting = keltScene())
        targeting->hideTargets();
    controller->updateState();
}

void KeltMeasurementView::setMeasuring(bool on)
{
    m_measuring = on;
    m_ui._pageForwardButton->setEnabled(!on && m_currentPage < pageCount());
    m_ui._pageBackButton->setEnabled(!on && m_currentPage > 1);
    m_ui.lowResolutionTestChartCheckBox->setEnabled(!on);
    m_ui.numberOfMeasurementPerPatch->setEnabled(!on);
    m_ui.measureButton->setEnabled(!on);
    m_ui.cancelButton->setEnabled(false);
    emit sgMeasurementInProgress(on);
}

// ---- calibration, errors ----------------------------------------------------------------------------

void KeltMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    if (m_statusPanel)
        m_statusPanel->calibrationStarted(controller);
    m_ui.deviceInfoWidget->setEnabled(false);
}

void KeltMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int errorCode)
{
    if (m_statusPanel)
        m_statusPanel->calibrationFinished(controller, errorCode);
    if (errorCode == 0)
        controller->updateState();
    m_ui.deviceInfoWidget->setEnabled(true);
}

void KeltMeasurementView::deviceControllerDidChangeMode(DeviceController* controller, std::string)
{
    if (m_statusPanel)
        m_statusPanel->deviceModeChanged(controller);
}

void KeltMeasurementView::deviceControllerDidChangeAttributes(DeviceController* controller,
                                                             const std::map<std::string, std::string>& changes)
{
    if (changes.count(dc::kKvDeviceAttributeIlluminationMode))
        if (m_statusPanel)
            m_statusPanel->deviceModeChanged(controller);
}

void KeltMeasurementView::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    // The table's answers to the stop this page asked for: the stopped scan, and the commands that
    // reach it while that scan winds down ("not available" while it is still measuring).
    if (m_stopIssued && (errorCode == -1023 || errorCode == kDeviceBusyStopping))
        return;
    if (controller->state() == 2 && m_statusPanel)
        m_statusPanel->deviceError(controller, errorCode);
    QString text = decodeError(errorCode);
    if (text.isEmpty())
        text = decodeError(14);
    if (errorCode == kArmNotThere || errorCode == kArmCannotReach)
        text += QLatin1Char('\n')
                + tr("The table's arm cannot reach every patch of the chart: lay the page square at the table's "
                     "corner with the chart upright (a landscape chart printed across the sheet turned a quarter), "
                     "and lay a chart out for the table on the Test Chart page.");
    // A page being read when the table fails goes back as it was; the other pages stay. A table
    // that is gone (its cable pulled) ends the reading, not its rows: what was read stays, and
    // the page continues once the table is back and calibrated.
    const bool unplugged = errorCode == kDeviceNotConnected;
    if (m_measuring && m_snapshotPage == m_currentPage && !unplugged)
        restorePage();
    const QString kept = unplugged ? keptAfterInstrumentGone() : QString();
    if (!kept.isEmpty())
        text += (text.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + kept;
    m_stopPending = false;
    m_errorText = text;
    setMessage(text);
    showErrorBoxLater(30);
    setMeasuring(false);
    // The reading the cable pull ended may fail only after the page has shown the table gone:
    // Measure stays off until the table is back.
    if (!m_deviceReady)
        m_ui.measureButton->setEnabled(false);
    MeasurementViewBase::onUpdateView();
    setMessage(text);
}
