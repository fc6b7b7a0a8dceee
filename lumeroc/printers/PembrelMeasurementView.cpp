/*
 * Turns presses of the instrument's button into the readings of one chart, patch by patch. Many
 * controller callbacks end in refreshForDevice, which picks the page, the enabled buttons and the
 * message from connection, calibration and dial position, in that order. nextPatchIndex alone
 * decides where a reading goes, so the framed patch, the prompt and the stored reading agree. A
 * click overrides it through m_chosenPatch until a reading is stored or the page is shown anew.
 * Once no patch is left to read, finishChart hands the chart to the model.
 */
#include "PembrelMeasurementView.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "Logger.h"
#include "MeasuredColor.h"
#include "ColorChartView.h"
#include "MeasurementModel.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PembrelDeviceController.h"
#include "PembrelPanels.h"
#include "PembrelPatchesWidget.h"
#include "RgbColorValue.h"
#include "QueuedDeviceListener.h"
#include "SpectrelDeviceStatusControl.h"
#include "TestChartInfo.h"
#include "WorkflowTypes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>

#include <QEvent>
#include <QGraphicsView>

#include <algorithm>
#include <utility>

namespace dc = DeviceConstants;
using TorvaneDevice::DeviceController;
using TorvaneDevice::PembrelDeviceController;

namespace {

// The caller passes its own LOG_HERE, so that the log entry names the place of the failure and not
// this helper.
void logMeasurementError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->measurementLogFileName())
        ->error(where, message);
}

// The dial positions as the controller reports them.
constexpr int kDialWhiteTile = 0;
// The dial has further positions: the calibration panel draws 0 to 3. With a calibrated instrument
// each value other than this one leads to a request to turn the dial.
constexpr int kDialSubstrate = 1;

} // namespace

PembrelMeasurementView::PembrelMeasurementView(MeasurementModel* model, QWidget* parent)
    : MeasurementViewBase(model, new SpectrelDeviceStatusControl, new PatchGridScene, new PembrelInstructions,
                          new PembrelCalibration)
{
    setParent(parent);
    setObjectName(QStringLiteral("_pembrelMeasurementView"));
    // The panels (plain widgets) as the base placed them.
    m_instructions = nullptr;
    m_calibration = nullptr;
    // The panels were created in the call to the base constructor, which leaves no typed pointer
    // here, so they are looked up among the children and the first match is kept. A panel that is
    // not found stays null; later uses in this class test for that.
    for (QObject* child : m_ui.instructionsContent->children())
        if (!m_instructions)
            m_instructions = dynamic_cast<PembrelInstructions*>(child);
    for (QObject* child : m_ui.calibrationContent->children())
        if (!m_calibration)
            m_calibration = dynamic_cast<PembrelCalibration*>(child);
    // This instrument reads one patch at a time: the panel's text tells that, not a strip scan.
    if (m_instructions && m_instructions->text())
        m_instructions->text()->setText(
            tr("Please make sure the test chart is dry before starting.\n\nTurn the dial to the measuring position. "
               "Place the instrument's head on the patch framed on the chart and press its button; the next patch "
               "is framed. Click a patch on the chart to measure it again."));
    setFamily([]() -> DeviceController* { return sharedController(); }, std::make_unique<QueuedPembrelListener>(this, this));
    // A patch is read where the user puts the head: the frame marks one patch and a click moves it.
    m_scene->setFrameMode(3);
    m_scene->setClickSelects(true);
    connect(m_scene, &PatchGridScene::sgColorSelected, this, &PembrelMeasurementView::onColorPatchSelected);
    // Only a click picks a patch: the scene also announces the frame's own moves.
    m_ui._colorChartView->viewport()->installEventFilter(this);
    m_ui.calibrateBtn->setText(tr("Calibrate"));
    // Measure under the instructions goes on to the chart.
    connect(m_ui.measureBtn, &QPushButton::clicked, this, &PembrelMeasurementView::on_measureButton_clicked);
    setMessage(QString());
}

PembrelMeasurementView::~PembrelMeasurementView()
{
    // Listening ends here, while this class is still whole: once this destructor is done, its
    // overrides and fields are gone and a callback could no longer be handled.
    stopListening(listenedController(), pageListener());
}

// Gives null when the instrument is not supported or the shared controller is of another type.
// Callers test for null, and the listener callbacks compare their controller with this result
// before they touch the page.
PembrelDeviceController* PembrelMeasurementView::sharedController()
{
    if (!DeviceController::isDeviceSupported(dc::kKvDeviceIdentifierPembrel))
        return nullptr;
    return dynamic_cast<PembrelDeviceController*>(
        DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierPembrel));
}

// ---- showing ---------------------------------------------------------------------------------------

void PembrelMeasurementView::showEvent(QShowEvent* event)
{
    MeasurementViewBase::showEvent(event);
    // Set again after the base has handled the event, so that single-patch framing and selection
    // by click hold on every showing.
    m_scene->setFrameMode(3);
    m_scene->setClickSelects(true);
    // One patch per press is this instrument's only way to read a chart: no mode to choose, and no
    // label over an empty choice.
    m_ui.lblMeasurementMode->setVisible(false);
    m_ui.spotMode->setVisible(false);
    m_ui.singleScan->setVisible(false);
    m_ui.dualScan->setVisible(false);
    m_ui.dualSpotMode->setVisible(false);
    // A patch clicked before the page was hidden is forgotten; the next reading goes to the first
    // patch without one.
    m_chosenPatch = -1;
    refreshPatchesWidget();
    // Only a connected controller (state other than 0) is asked to move on. A null one may go to
    // refreshForDevice, which then shows the page for a missing instrument.
    PembrelDeviceController* controller = sharedController();
    if (controller && controller->state() != 0)
        controller->updateState();
    refreshForDevice(controller);
}

void PembrelMeasurementView::refreshPatchesWidget()
{
    if (!m_model)
        return;
    const PatchList_t& patches = chart()->patches();
    // Down each chart column, as the widget fills its columns.
    QList<int> order = readingOrder(patches);
    // The list comes in by page, row and column. Sorting it stably by page and column alone keeps
    // the rows in order inside each column: (row, column) places (0,0) (0,1) (1,0) (1,1) become
    // (0,0) (1,0) (0,1) (1,1). An unstable sort could mix the rows.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const KvCT::PatchLocation& x = patches.at(a).location();
        const KvCT::PatchLocation& y = patches.at(b).location();
        if (x.page() != y.page())
            return x.page() < y.page();
        return x.column() < y.column();
    });
    QList<QColor> colours;
    for (int index : order) {
        // Each patch adds exactly one colour, white when it has no target or the target cannot be
        // converted. Leaving one out would move all later patches up by one place in the widget's
        // columns.
        KvCT::ColorValue* target = nullptr;
        KvCT::RgbColorValue rgb;
        colours << (patches.at(index).targetColorByIndex(0, target) && target && target->convertToSrgb(rgb)
                        ? rgb.toQColor()
                        : QColor(Qt::white));
    }
    // One widget column per chart column: the chart's rows on its first page.
    const int perColumn = std::max(1, m_model->rowsOnPage(1));
    // Made once and refilled on later showings, because showEvent comes here each time. The scroll
    // area belongs to the instructions content and takes ownership of the widget, so neither is
    // deleted by this class.
    if (!m_patches) {
        // In a frame of its own, so that a tall chart leaves the Measure button in view.
        auto* frame = new QScrollArea(m_ui.instructionsContent);
        frame->setObjectName(QStringLiteral("pembrelPatchesArea"));
        frame->setFrameShape(QFrame::NoFrame);
        frame->setAlignment(Qt::AlignHCenter);
        frame->setMaximumHeight(260);
        m_patches = new PembrelPatchesWidget(perColumn, colours, false);
        m_patches->setObjectName(QStringLiteral("pembrelPatchesWidget"));
        frame->setWidget(m_patches);
        m_ui.instructionsContent->layout()->addWidget(frame);
    } else {
        m_patches->buildColumns(perColumn, colours, false);
    }
}

// ---- reading order --------------------------------------------------------------------------------

QList<int> PembrelMeasurementView::readingOrder(const PatchList_t& patches)
{
    // Chart indexes are sorted and not the patches, so a result can be used directly in the
    // chart's list. Patches that share a location keep their list order.
    QList<int> order;
    for (int i = 0; i < patches.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const KvCT::PatchLocation& x = patches.at(a).location();
        const KvCT::PatchLocation& y = patches.at(b).location();
        if (x.page() != y.page())
            return x.page() < y.page();
        if (x.row() != y.row())
            return x.row() < y.row();
        return x.column() < y.column();
    });
    return order;
}

// A clicked patch comes first, even when it already holds a reading; the range test ignores a
// choice that does not fit the list. Otherwise it is the first patch in reading order without a
// reading. With patches listed in reading order and 0 and 1 measured, the result is 2; after a
// click on patch 0 it is 0, and once that reading is stored it is 2 again.
int PembrelMeasurementView::nextPatchIndex() const
{
    if (!m_model)
        return -1;
    const PatchList_t& patches = chart()->patches();
    if (m_chosenPatch >= 0 && m_chosenPatch < patches.size())
        return m_chosenPatch;
    for (int index : readingOrder(patches))
        if (patches.at(index).measurementCount() == 0)
            return index;
    return -1;
}

bool PembrelMeasurementView::eventFilter(QObject* watched, QEvent* event)
{
    // The press only leaves a mark and is passed on to the base; onColorPatchSelected uses the
    // mark when the scene announces a cell. A graphics view gets its mouse events through its
    // viewport, so that is the object to compare with.
    if (watched == m_ui._colorChartView->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clicked = true;
    return MeasurementViewBase::eventFilter(watched, event);
}

void PembrelMeasurementView::onColorPatchSelected(int row, int column)
{
    // The exchange stands first in the condition, so each announcement clears the mark, even one
    // that is refused for its row or column. One press can therefore pick at most one patch.
    if (!std::exchange(m_clicked, false) || !m_model || row < 1 || column < 1)
        return;
    // A click on a cell reads that patch next (again, when it holds a reading).
    const PatchList_t& patches = chart()->patches();
    // The scene counts rows and columns from 1, the patch locations from 0: scene row 3, column 5
    // is the patch at row 2, column 4. Page numbers are compared unchanged.
    for (int i = 0; i < patches.size(); ++i) {
        const KvCT::PatchLocation& at = patches.at(i).location();
        if (at.page() == m_currentPage && at.row() == row - 1 && at.column() == column - 1) {
            // A click on the patch that is next anyway sets no choice, and m_chosenPatch stays -1.
            // A click on another patch, or one made while a choice stands, sets it.
            if (i != nextPatchIndex() || m_chosenPatch >= 0)
                m_chosenPatch = i;
            break;
        }
    }
    promptNextPatch();
}

void PembrelMeasurementView::promptNextPatch()
{
    const int next = nextPatchIndex();
    if (next < 0)
        return;
    const KvCT::PatchLocation& at = chart()->patches().at(next).location();
    // The page is switched before the frame is looked at: the frame's row and column say nothing
    // about the page, so the same place on another page would pass for the right patch.
    if (at.page() != m_currentPage)
        setCurrentPage(at.page());
    // Frame the patch: the scene moves its frame one place at a time.
    if (m_scene->selectedRow() != at.row() + 1 || m_scene->selectedColumn() != at.column() + 1) {
        // The scene's signals are held back while the frame walks, so its moves are not announced
        // as selections. The walk takes at most patchCount() + 1 steps, 51 for a chart of 50
        // patches, and so ends even if the place is never reached.
        const QSignalBlocker quiet(m_scene);
        m_scene->redrawSelection();
        const int places = chart()->patchCount() + 1;
        for (int step = 0; step < places; ++step) {
            if (m_scene->selectedRow() == at.row() + 1 && m_scene->selectedColumn() == at.column() + 1)
                break;
            m_scene->advanceSelection();
        }
    }
    setMessage(tr("Place the instrument on patch %1 (row %2, column %3, page %4) and press its button.")
                   .arg(next + 1)
                   .arg(at.row() + 1)
                   .arg(at.column() + 1)
                   .arg(at.page()));
}

// ---- the instrument ---------------------------------------------------------------------------------

void PembrelMeasurementView::refreshForDevice(DeviceController* controller)
{
    // The order of the tests matters: no instrument, not calibrated, wrong dial position, chart
    // full. Each case sets its message and returns, so promptNextPatch is reached only when the
    // instrument is calibrated and in the measuring position.
    if (!controller || controller->state() == 0) {
        showNoDevicePage();
        if (m_statusPanel) {
            m_statusPanel->setTitleText(tr("No consumer spectrophotometer"));
            m_statusPanel->setStatusText(tr("Connect the consumer spectrophotometer to read the chart."));
        }
        m_ui.calibrateButton->setEnabled(false);
        m_ui.calibrateBtn->setEnabled(false);
        setMessage(tr("Connect the consumer spectrophotometer."));
        return;
    }
    auto* pembrel = dynamic_cast<PembrelDeviceController*>(controller);
    // Both the calibration need and the status have to agree, and a controller of another type
    // counts as not calibrated. The result also picks the dial position that the calibration panel
    // asks for.
    const bool calibrated = pembrel && !pembrel->needsCalibration() && controller->calibrationStatus() == 1;
    const int dial = controller->sensorPosition();
    if (m_calibration)
        m_calibration->setDialPositions(dial, calibrated ? kDialSubstrate : kDialWhiteTile);
    if (m_statusPanel) {
        m_statusPanel->setTitleText(QString::fromStdString(controller->serialNumber()));
        m_statusPanel->setStatusText(calibrated ? tr("Calibrated") : tr("Not calibrated"));
    }
    // This button stays enabled at every dial position, since on_calibrateButton_clicked tests the
    // dial itself and answers a wrong position with a message. The other one is enabled on the
    // white tile only.
    m_ui.calibrateButton->setEnabled(true);
    m_ui.calibrateBtn->setEnabled(dial == kDialWhiteTile);
    if (!calibrated) {
        m_ui.stackedWidget->setCurrentWidget(m_ui.calibrationPage);
        m_ui.deviceInfoWidget->setEnabled(true);
        setMessage(dial == kDialWhiteTile
                       ? tr("Press the instrument's button (or Calibrate) to calibrate on the white tile.")
                       : tr("Turn the dial to the white tile to calibrate the instrument."));
        return;
    }
    // Only the calibration page is left here. A user who is already on the instructions or the
    // chart stays there when a refresh comes in.
    if (m_ui.stackedWidget->currentWidget() == m_ui.calibrationPage)
        m_ui.stackedWidget->setCurrentWidget(m_model && m_model->isEasyPrinterWorkflow() ? m_ui.instructionsPage
                                                                                         : m_ui.measurementPage);
    m_ui.deviceInfoWidget->setEnabled(true);
    if (dial != kDialSubstrate) {
        setMessage(tr("Turn the dial to the measuring position to read the chart."));
        return;
    }
    // A full chart alone is not enough: a click on it picks a patch to read again,
    // nextPatchIndex() then gives that patch, and the prompt below must still appear.
    if (nextPatchIndex() < 0 && m_model && m_model->isChartCompletelyMeasured()) {
        setMessage(tr("Measurement completed successfully. Double Click to view Patch Data."));
        return;
    }
    promptNextPatch();
}

void PembrelMeasurementView::on_calibrateButton_clicked()
{
    PembrelDeviceController* controller = sharedController();
    if (!controller || controller->state() == 0)
        return;
    if (controller->sensorPosition() != kDialWhiteTile) {
        setMessage(tr("Turn the dial to the white tile to calibrate the instrument."));
        return;
    }
    controller->calibrate();
}

void PembrelMeasurementView::on_measureButton_clicked()
{
    MeasurementViewBase::on_measureButton_clicked();
    // From the instructions to the chart: the readings come with the instrument's button.
    m_ui.stackedWidget->setCurrentWidget(m_ui.measurementPage);
    m_ui._pageForwardButton->setEnabled(true);
    m_ui._pageBackButton->setEnabled(true);
    // Comes last, so that a missing or uncalibrated instrument replaces the chart page chosen
    // above with its own page.
    refreshForDevice(sharedController());
}

void PembrelMeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    if (controller != sharedController())
        return;
    // The controller's passing steps (connected, mode settled, ready) move on to calibration or
    // measuring when asked.
    if (state == 1 || state == 200 || state == 201)
        controller->updateState();
    // Runs for every state, not just the three above; state 0 brings up the page for a missing
    // instrument this way.
    refreshForDevice(controller);
}

void PembrelMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    if (controller != sharedController())
        return;
    setMessage(tr("Calibrating..."));
    m_ui.calibrateBtn->setEnabled(false);
}

void PembrelMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int errorCode)
{
    if (controller != sharedController())
        return;
    // Returns without a refresh, which would overwrite the error text with the calibration prompt.
    // The button was disabled when the calibration began, so it is enabled again here for another
    // try.
    if (errorCode != 0) {
        setMessage(tr("Calibration failed: %1").arg(decodeError(errorCode)));
        m_ui.calibrateBtn->setEnabled(true);
        return;
    }
    controller->updateState();
    refreshForDevice(controller);
}

void PembrelMeasurementView::deviceControllerDidChangeMode(DeviceController* controller, std::string)
{
    if (controller != sharedController())
        return;
    // A dial turn brings a new mode: from a measuring step the controller goes through its steps
    // again.
    if (controller->state() == 200)
        controller->updateState();
    refreshForDevice(controller);
}

void PembrelMeasurementView::deviceControllerDidChangeCalibrationStatus(DeviceController* controller, int)
{
    if (controller == sharedController())
        refreshForDevice(controller);
}

// Changes of other attributes are ignored and leave the current message in place.
void PembrelMeasurementView::deviceControllerDidChangeAttributes(DeviceController* controller,
                                                                 const std::map<std::string, std::string>& changes)
{
    // The dial turned.
    if (controller == sharedController() && changes.count("SensorPosition"))
        refreshForDevice(controller);
}

void PembrelMeasurementView::deviceControllerDidChangeDevice(DeviceController* controller)
{
    if (controller == sharedController())
        refreshForDevice(controller);
}

void PembrelMeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool)
{
    if (controller != sharedController())
        return;
    // A press of the button goes on from the instructions to the chart.
    if (m_ui.stackedWidget->currentWidget() == m_ui.instructionsPage)
        m_ui.stackedWidget->setCurrentWidget(m_ui.measurementPage);
    // The matching false is sent at the top of deviceControllerDidReceiveMeasurement and
    // deviceControllerDidFail, before their tests, so that a refused reading ends the progress
    // state as well.
    emit sgMeasurementInProgress(true);
}

void PembrelMeasurementView::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    emit sgMeasurementInProgress(false);
    if (controller != sharedController())
        return;
    setMessage(decodeError(errorCode));
}

// Codes 6, 7 and 10 get texts that fit this instrument's dial and single patches; other codes keep
// the base's text.
QString PembrelMeasurementView::decodeError(int code)
{
    switch (code) {
    case 6: return tr("The instrument needs a calibration: turn the dial to the white tile and press its button.");
    case 7: return tr("The dial is not in the position for this step.");
    case 10: return tr("The instrument delivered no reading. Please measure the patch again.");
    default: return MeasurementViewBase::decodeError(code);
    }
}

void PembrelMeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    emit sgMeasurementInProgress(false);
    // A hidden page stores nothing, even though its listener may still be called.
    if (controller != sharedController() || !m_model || !isVisible())
        return;
    if (m_ui.stackedWidget->currentWidget() == m_ui.instructionsPage)
        m_ui.stackedWidget->setCurrentWidget(m_ui.measurementPage);
    // Determined once, before anything is stored, so that the messages and the store below mean
    // the same patch. Every refusal below leaves m_chosenPatch alone, and the next press is meant
    // for that patch again.
    const int index = nextPatchIndex();
    if (index < 0) {
        setMessage(tr("Every patch holds a reading. Click a patch to measure it again."));
        return;
    }
    if (measurements.size() != 1) {
        setMessage(tr("Invalid measurement: expected one patch but got %1. Please measure patch %2 again.")
                       .arg(int(measurements.size()))
                       .arg(index + 1));
        return;
    }
    if (measurements.front().mode() != "Reflective") {
        setMessage(tr("That reading is not a reflectance. Turn the dial to the measuring position and measure patch "
                      "%1 again.")
                       .arg(index + 1));
        return;
    }
    KvCT::MeasuredColor colour;
    // A reading that names no measurement condition gives no colour the chart could keep.
    if (!colour.setMeasuredColorValues(measurements.front()) || colour.size() == 0) {
        logMeasurementError(LOG_HERE, QStringLiteral("The reading of patch %1 could not be converted.").arg(index + 1));
        setMessage(tr("The reading could not be used. Please measure patch %1 again.").arg(index + 1));
        return;
    }
    // Reached with a usable colour but before it is stored, so the test holds for the chart's
    // first reading only.
    if (!chart()->hasAnyMeasurements())
        useKvgaCalibration();
    PatchList_t& patches = m_model->patches();
    // The index was found in the chart's list while the store goes through the model's, so it is
    // checked against the size of the list written to.
    if (index >= patches.size() || !patches[index].setMeasuredColors(colour)) {
        logMeasurementError(LOG_HERE, QStringLiteral("Patch %1 refused its reading.").arg(index + 1));
        setMessage(tr("The reading could not be stored. Please measure patch %1 again.").arg(index + 1));
        return;
    }
    // Dropped only after a successful store and before nextPatchIndex() is asked again. A choice
    // left standing would send each further reading to the same patch and keep the chart from
    // being finished.
    m_chosenPatch = -1;
    onUpdateView();
    if (m_model->isChartCompletelyMeasured() && nextPatchIndex() < 0) {
        finishChart(controller);
        return;
    }
    refreshChartScene();
    promptNextPatch();
}

void PembrelMeasurementView::finishChart(DeviceController* controller)
{
    bool number = false;
    // The whole text has to be a decimal number that fits an int: "10452" gives 10452, while
    // "A-10452" or an empty text gives 0.
    const int serial = QString::fromStdString(controller->serialNumber()).toInt(&number, 10);
    m_model->setMeasurementDeviceSerialNumber(number ? serial : 0);
    // The serial number is set before the model finishes the chart. The scene is refreshed
    // afterwards, because finishing may change the patches the model hands out.
    m_model->finalizeMeasurement();
    refreshChartScene();
    emit sgWorkflowStepSetGreen(StepMeasurement, true);
    setMessage(tr("Measurement completed successfully. Double Click to view Patch Data."));
}
