/*
 * Shows the reference patches as a grid, with readings once a full set exists, and starts the
 * full-screen measuring sequence. A click on Start drops the instrument panel's connections, marks
 * the run in m_running and calls the sequencer; its sgMeasurementsDone comes back to
 * onMeasurementsDone(), which redraws the grid and marks the workflow step. The full-screen pages
 * hide this page during a run, so the show and hide handlers check m_running before they touch
 * what the run still needs. updateStartButton() gathers all the conditions for Start and is called
 * after each change to one of them that this class handles.
 */
#include "DisplayQAMeasurementView.h"
#include "Utilities.h"

#include "ColorChart.h"
#include "ColorChartView.h"
#include "ColorSample.h"
#include "DeviceDisplayMeasurementBase.h"
#include "DisplayMeasurementSequence.h"
#include "FormWidgets.h"
#include "DisplayQAMeasurementModel.h"

#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "KvShrinkWidget.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SlidingStackedWidget.h"
#include "SpectrelGen2DeviceController.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <cmath>

namespace {

// Scene units, not pixels: resizeView() scales the whole square to the size of the view.
constexpr int kSceneSize = 10000;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

// Gives null when the shared controller is of another class, so callers have to test the result
// before use.
TorvaneDevice::SpectrelGen2DeviceController* gen2Controller()
{
    return dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel));
}

// The same page serves projector and display QA; every workflow other than projector QA counts as
// the display step.
eWorkflowStep measurementStep()
{
    return CurrentWorkflow::type() == WorkflowProjectorQA ? StepProjectorQAMeasurement : StepDisplayQAMeasurement;
}

} // namespace

DisplayQAMeasurementView::DisplayQAMeasurementView(DisplayQAMeasurementModel* model, DisplayMeasurementSequence* sequencer,
                                                   QWidget* parent)
    : BaseDisplayMeasurementView(parent)
    , m_model(model)
    , m_sequencer(sequencer)
{
    // Creates the form's widgets, so it has to come before anything below that uses them.
    setupUi(this);
    // The section's folding picture comes through the program's pixmap cache, not the form.
    instrumentButton->setIcon(formwidgets::foldingIcon());
    // The stack is as tall as the page it shows: the calibration page's panel does not stretch the
    // grid page.
    formwidgets::sizeByCurrentPage(colorGridStackWidget);
    connect(instrumentButton, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_instrumentButton_clicked);
    connect(chbAcceleratedMode, &QCheckBox::stateChanged, this, &DisplayQAMeasurementView::on_chbAcceleratedMode_stateChanged);
    connect(btnStartMeasurement, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_btnStartMeasurement_clicked);
    connect(btnRecalibrate, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_btnRecalibrate_clicked);
    m_patchScene = new ColorChart(this);
    _colorChartView->setInteractive(true);
    m_patchScene->setSceneRect(0, 0, kSceneSize, kSceneSize);
    _colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _colorChartView->setRenderHint(QPainter::Antialiasing);
    _colorChartView->setScene(m_patchScene);
    setMeasurementContainers(measurementStatusWidget, deviceCalibrationPage, false);
    lblBackingStatus->hide();
    lblMeasurementBacking->hide();
    selectCalibrationMatrixWidget->hide();
    lblDisplayMeasurementIcon->setPixmap(
        QPixmap(Customization::instance()->workflowButtonResourcePrefix() + QStringLiteral("Display-Measurement-75x75.png")));
    controlStackedWidget->setCurrentWidget(measurementPage);
    // Without a sequencer updateStartButton() keeps Start disabled for good, and the tooltip tells
    // the user why.
    if (!m_sequencer)
        btnStartMeasurement->setToolTip(tr("The full-screen measurement is not part of this build yet."));
    updateStartButton();
}

DisplayQAMeasurementView::~DisplayQAMeasurementView()
{
    // Destroyed in the middle of a run: let the machine sleep again.
    m_runHold.release();
    disconnectMeasurementWidget();
}

// --- the patch grid ------------------------------------------------------------------------------

void DisplayQAMeasurementView::drawPatchView()
{
    // Cleared before the early returns, so a missing model or an empty reference leaves an empty
    // grid and not the old one.
    m_patchScene->clear();
    if (!m_model)
        return;
    displayMeasurementTitleLabel->setText(m_model->measurementName());
    const PatchList_t& references = m_model->referencePatches();
    const int n = references.size();
    if (n < 1)
        return;
    // The grid has side + 1 columns, enough because (side + 1)² is always greater than n. For 24
    // patches side is 4, which gives 5 columns of 2000 units and 5 rows, the last holding 4. The
    // division is a whole-number one: 30 patches give 6 columns of 1666.
    const int side = int(std::sqrt(double(n)));
    const double cell = double(kSceneSize / (side + 1));
    const PatchList_t& measured = m_model->measuredPatches();
    // Readings are paired with references by index, so they are drawn only when both lists have
    // the same length.
    const bool hasMeasurements = !measured.isEmpty() && measured.size() == n;
    int column = 0, row = 0;
    for (int i = 0; i < n; ++i) {
        if (column > side) {
            column = 0;
            ++row;
        }
        KvCT::Patch patch;
        KvCT::ColorValue* target = nullptr;
        // A patch that can't be copied is logged but still takes its cell, so the patches after it
        // keep their places.
        if (!references[i].targetColorByIndex(0, target) || !target || !patch.addTargetColorCopy(target))
            logError(LOG_HERE, QStringLiteral("DisplayQAMeasurementView::drawPatchView(): Couldn't set target color %1.").arg(i));
        if (hasMeasurements) {
            KvCT::MeasuredColorValue* reading = nullptr;
            // The 5 is the value the measuring page creates its readings with.
            if (!measured[i].measuredColor(5, reading) || !reading
                || !patch.insertMeasuredColor(new KvCT::MeasuredColorValue(*reading)))
                logError(LOG_HERE, QStringLiteral("DisplayQAMeasurementView::drawPatchView(): Couldn't set emissive measured color %1.")
                             .arg(i));
        }
        const QPointF at(column * cell, row * cell);
        patch.location().setX(at.x());
        patch.location().setY(at.y());
        ++column;
        auto* sample = new ColorSample(patch, int(cell), _colorChartView);
        sample->setPos(at);
        m_patchScene->addItem(sample);
    }
}

void DisplayQAMeasurementView::resizeView()
{
    // The scale is worked out from the view's present size, so this has to run again whenever that
    // size changes.
    _colorChartView->fitInView(QRectF(0, 0, kSceneSize, kSceneSize), Qt::KeepAspectRatio);
}

void DisplayQAMeasurementView::resizeEvent(QResizeEvent* event)
{
    BaseDisplayMeasurementView::resizeEvent(event);
    resizeView();
}

void DisplayQAMeasurementView::updateStartButton()
{
    const QString& profile = m_model->activeProfilePath();
    // The file test stands last, so the disk is asked only when everything else already allows a
    // start.
    btnStartMeasurement->setEnabled(m_sequencer && !m_running && m_instrumentReady && m_model->profileQualifies()
                                    && !m_model->referencePatches().isEmpty() && !profile.isEmpty()
                                    && QFile::exists(profile));
}

// --- showing -------------------------------------------------------------------------------------

void DisplayQAMeasurementView::showEvent(QShowEvent* event)
{
    BaseDisplayMeasurementView::showEvent(event);
    setShown();
    const int type = DeviceSettings::instance()->defaultDisplayDeviceType();
    if (type == 0 || type == 1) {
        if (TorvaneDevice::SpectrelGen2DeviceController* gen2 = gen2Controller()) {
            acceleratedModeWidget->show();
            // If this changes the box, on_chbAcceleratedMode_stateChanged() runs at once and
            // passes the value to the instrument as well.
            chbAcceleratedMode->setChecked(m_model->acceleratedMode());
            applyAcceleratedMode(gen2->mode(), chbAcceleratedMode->isChecked());
        }
    } else if (type == 11) {
        acceleratedModeWidget->hide();
    }
    const eWorkflowType workflow = CurrentWorkflow::type();
    if ((workflow == WorkflowProjectorProfile || workflow == WorkflowProjectorQA) && !Customization::instance()->editionSwitchA())
        lblDisplayMeasurementIcon->setPixmap(QPixmap(QStringLiteral(":/ProjectorLarge.png")));
    else
        // The display's picture again after a projector's run of the same page.
        lblDisplayMeasurementIcon->setPixmap(QPixmap(Customization::instance()->workflowButtonResourcePrefix()
                                                     + QStringLiteral("Display-Measurement-75x75.png")));
    drawPatchView();
    // The grid is fitted once more after half a second, when the layout has had time to give the
    // view its size. With this object as the receiver, the call is dropped if the page is
    // destroyed first.
    QTimer::singleShot(500, this, &DisplayQAMeasurementView::resizeView);
    // A connection kept through a run is still there when the page comes back; connecting again
    // would call onMeasurementsDone() twice.
    if (m_sequencer && !m_doneConnection)
        m_doneConnection = connect(m_sequencer, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                                   &DisplayQAMeasurementView::onMeasurementsDone);
    // The panel tells the instrument's state again once it is connected; until then Start waits.
    if (m_panelConnections.isEmpty())
        m_instrumentReady = false;
    // Has to follow the reset of m_instrumentReady above: a state reported on connecting would
    // otherwise be wiped out again.
    connectMeasurementWidget();
    // A run's full-screen pages hold the instrument until it ends.
    followApplicationFocus(!m_running);
    if (m_measuredOnce)
        btnStartMeasurement->setText(tr("Remeasure"));
    updateStartButton();
}

void DisplayQAMeasurementView::hideEvent(QHideEvent* event)
{
    BaseDisplayMeasurementView::hideEvent(event);
    setHidden();
    // A run keeps its end connection: the full-screen pages hide this page while they are up.
    if (!m_running && m_doneConnection) {
        disconnect(m_doneConnection);
        m_doneConnection = {};
    }
    disconnectMeasurementWidget();
    followApplicationFocus(false);
}

void DisplayQAMeasurementView::connectMeasurementWidget()
{
    DeviceDisplayMeasurementBase* panel = measurementWidget();
    // A filled list means the panel is already connected; a second round would deliver each of its
    // signals twice.
    if (!panel || !m_panelConnections.isEmpty())
        return;
    connectPanel(panel, m_panelConnections, &DisplayQAMeasurementView::onDeviceOnline,
                 &DisplayQAMeasurementView::onDeviceCalibrationChanged);
}

void DisplayQAMeasurementView::disconnectMeasurementWidget()
{
    dropPanelConnections(m_panelConnections);
}

// --- the run -------------------------------------------------------------------------------------

void DisplayQAMeasurementView::on_btnStartMeasurement_clicked()
{
    // The conditions are checked again at the click, because the profile file may have been
    // removed since the button was last updated.
    updateStartButton();
    if (!btnStartMeasurement->isEnabled())
        return;
    disconnectMeasurementWidget();
    m_runHold.hold();
    m_model->prepareMeasurement();
    // Set before the sequence starts. Its pages hide this one, and hideEvent() would drop the end
    // connection if no run were marked; onMeasurementsDone() would also ignore the result.
    m_running = true;
    followApplicationFocus(false);
    btnStartMeasurement->setEnabled(false);
    // Made before startSequence(), so that even a sequence that ends at once is heard.
    if (!m_doneConnection)
        m_doneConnection = connect(m_sequencer, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                                   &DisplayQAMeasurementView::onMeasurementsDone);
    m_sequencer->startSequence(m_model->displayId());
}

void DisplayQAMeasurementView::onMeasurementsDone(bool success)
{
    if (!m_running)
        return;   // another page's run
    // Cleared first, because updateStartButton() below keeps Start disabled for as long as a run
    // is marked.
    m_running = false;
    followApplicationFocus(isVisible());
    m_runHold.release();
    // Done only with a measured patch for every reference patch.
    success = success && m_model && m_model->hasCompleteMeasurement();
    m_measuredOnce = success;
    // Drawn after failed runs too: without a full set of readings the grid goes back to the
    // targets alone.
    drawPatchView();
    emit sgWorkflowStepSetGreen(measurementStep(), success);
    // hideEvent() left this connection in place for the run. If the page is still hidden it is
    // dropped here, and showEvent() makes it again.
    if (!isVisible() && m_doneConnection) {
        disconnect(m_doneConnection);
        m_doneConnection = {};
    }
    // The click on Start dropped the panel's connections. A hidden page gets them back in
    // showEvent().
    if (isVisible())
        connectMeasurementWidget();
    refreshDeviceState();
    updateStartButton();
}

// --- instrument ----------------------------------------------------------------------------------

void DisplayQAMeasurementView::onDeviceCalibrationChanged(bool isCalibrated)
{
    // Calibration alone makes the instrument ready. The same answer picks the page of the stack:
    // the patch grid when calibrated, the calibration panel when not.
    m_instrumentReady = isCalibrated;
    updateStartButton();
    if (isCalibrated) {
        colorGridStackWidget->setCurrentWidget(ColorGridPage);
        resizeView();
        // On a short screen Start lies below the page area's fold.
        Utilities::scrollIntoView(btnStartMeasurement);
    } else {
        colorGridStackWidget->setCurrentWidget(deviceCalibrationPage);
    }
}

void DisplayQAMeasurementView::on_btnRecalibrate_clicked()
{
    // Start is blocked before the panel is asked, and stays so until onDeviceCalibrationChanged()
    // reports a calibrated instrument.
    m_instrumentReady = false;
    updateStartButton();
    // The instrument forgets its calibration; the panel asks for the new one on its page.
    if (DeviceDisplayMeasurementBase* panel = measurementWidget())
        panel->recalibrate();
    colorGridStackWidget->setCurrentWidget(deviceCalibrationPage);
}

void DisplayQAMeasurementView::on_chbAcceleratedMode_stateChanged(int)
{
    TorvaneDevice::SpectrelGen2DeviceController* gen2 = gen2Controller();
    // Without such an instrument the model's setting stays unchanged too, so both are set together
    // or not at all.
    if (!gen2)
        return;
    gen2->setAcceleratedMode(chbAcceleratedMode->isChecked());
    m_model->setAcceleratedMode(chbAcceleratedMode->isChecked());
}

void DisplayQAMeasurementView::onDeviceOnline(bool deviceIsOnline)
{
    // Going offline takes readiness away, but coming online does not give it back; that waits for
    // the calibration report.
    if (!deviceIsOnline) {
        m_instrumentReady = false;
        updateStartButton();
    }
    if (DeviceSettings::instance()->defaultDisplayDeviceType() != 0) {
        acceleratedModeWidget->hide();
        return;
    }
    if (TorvaneDevice::SpectrelGen2DeviceController* gen2 = gen2Controller()) {
        acceleratedModeWidget->show();
        applyAcceleratedMode(gen2->mode(), chbAcceleratedMode->isChecked());
    }
}

void DisplayQAMeasurementView::onDeviceModeChanged(const QString& deviceMode)
{
    if (DeviceSettings::instance()->defaultDisplayDeviceType() == 0 && gen2Controller()) {
        // The checkbox is the source here: its state goes to the model and is applied again for
        // the mode just reported.
        m_model->setAcceleratedMode(chbAcceleratedMode->isChecked());
        applyAcceleratedMode(deviceMode.toStdString(), chbAcceleratedMode->isChecked());
    }
    lblBackingStatus->setText(deviceMode);
}

void DisplayQAMeasurementView::on_instrumentButton_clicked(bool checked)
{
    // The button's checked state is the unfolded state of the instrument section.
    measurementInstrumentWidget->setVisible(checked);
}

void DisplayQAMeasurementView::onReferenceFileSelected(const QString&)
{
    // The name is not needed, as the grid is drawn from the model's reference patches, which have
    // to be in place by now. Start is judged again because it depends on that list not being
    // empty.
    drawPatchView();
    updateStartButton();
}
