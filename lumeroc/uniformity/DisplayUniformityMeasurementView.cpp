/*
 * Drives the measurement page: it follows the instrument while the page is visible, starts a run
 * through the sequencer and shows and saves what the run left in the model. Showing the page
 * connects it and hiding it disconnects it, with m_connected keeping the two in step. The panel's
 * calibration reports decide whether the grid page or the calibration page is in front. A run goes
 * from the Start slot to startSequence and comes back through onMeasurementsDone, with m_running
 * set in between. The grid widget is rebuilt from the model's cells on each update that finds
 * cells.
 */
#include "DisplayUniformityMeasurementView.h"
#include "Utilities.h"

#include "DeviceDisplayMeasurementBase.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "GridWidget.h"

#include "Cxf3UniformityFile1_1.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "FoldingSectionIcon.h"
#include "KvShrinkWidget.h"
#include "MessageBoxes.h"
#include "SlidingStackedWidget.h"
#include "SpectrelDeviceController.h"
#include "SpectrelGen2DeviceController.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace {

TorvaneDevice::DeviceController* spectrelController()
{
    return TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
}

// Null when there is no shared controller or when it is of another class, since dynamic_cast gives
// null in both cases. The callers use that as their test for this device generation.
TorvaneDevice::SpectrelGen2DeviceController* gen2Controller()
{
    return dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(spectrelController());
}

// The instrument section's button gets the shared folding picture, which comes through the
// program's pixmap cache (addPicture) and so is not written in the form.
void giveFoldingIcon(const Ui::DisplayUniformityMeasurementForm& form)
{
    form.instrumentButton->setIcon(foldingSectionIcon());
}

} // namespace

DisplayUniformityMeasurementView::DisplayUniformityMeasurementView(DisplayUniformityMeasurementModel* model,
                                                                   DisplayMeasurementSequence* sequencer, QWidget* parent)
    : BaseDisplayMeasurementView(parent)
    , m_model(model)
    , m_sequencer(sequencer)
{
    m_form.setupUi(this);
    giveFoldingIcon(m_form);
    // The connections made here last as long as the page. Those to the sequencer and the panel are
    // kept in m_connections and come and go with showing and hiding.
    connect(m_form.instrumentButton, &QPushButton::clicked, this,
            &DisplayUniformityMeasurementView::on_instrumentButton_clicked);
    connect(m_form.btnStartMeasurement, &QPushButton::clicked, this,
            &DisplayUniformityMeasurementView::on_btnStartMeasurement_clicked);
    connect(m_form.btnRecalibrate, &QPushButton::clicked, this,
            &DisplayUniformityMeasurementView::on_btnRecalibrate_clicked);
    // stateChanged also fires when code changes the box, so setChecked in showEvent can reach this
    // slot too.
    connect(m_form.chbAcceleratedMode, &QCheckBox::stateChanged, this,
            &DisplayUniformityMeasurementView::on_chbAcceleratedMode_stateChanged);
    // activated fires on a user's choice only, so filling the box and setting its index below do
    // not run the slot.
    connect(m_form.cbGreyLevels, qOverload<int>(&QComboBox::activated), this,
            &DisplayUniformityMeasurementView::on_cbGreyLevels_activated);
    setMeasurementContainers(m_form.measurementStatusWidget, m_form.deviceCalibrationPage, false);
    m_form.lblBackingStatus->hide();
    m_form.lblMeasurementBacking->hide();
    m_form.selectCalibrationMatrixWidget->hide();
    m_form.controlStackedWidget->setCurrentWidget(m_form.measurementPage);
    m_form.lblUniformityMeasurementIcon->setPixmap(
        QPixmap(Customization::instance()->imageFolder() + QStringLiteral("workflowbuttons/Display-Measurement-75x75.png")));
    m_form.cbGreyLevels->clear();
    // QMap iterates in ascending key order, so index 0 is the smallest key. m_greyLevel starts at
    // 0 and is not set from the box here, so box and grid agree at first as long as the smallest
    // key is 0.
    const QMap<int, QString> levels = DisplayUniformityInfo::greyLevelNames();
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        m_form.cbGreyLevels->addItem(it.value(), it.key());
    m_form.cbGreyLevels->setCurrentIndex(0);
    m_valueKinds = {Luminance, UVPrime};
    // Start has nothing to run without a sequencer.
    if (!m_sequencer)
        m_form.btnStartMeasurement->setToolTip(tr("No measurement sequence is available."));
}

// When a visible page is destroyed, QWidget's destructor can no longer reach this class's
// hideEvent, so the page disconnects here. After an earlier hide the call does nothing.
DisplayUniformityMeasurementView::~DisplayUniformityMeasurementView()
{
    disconnectPage();
}

QList<QWidget*> DisplayUniformityMeasurementView::spectrophotometerOnlyWidgets()
{
    return {m_form.btnRecalibrate};
}

// --- showing and hiding ----------------------------------------------------------------------

void DisplayUniformityMeasurementView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setShown();
    connectPage();
    const int type = DeviceSettings::instance()->defaultDisplayDeviceType();
    // Types 0 and 1 show the row if the controller has the expected class, and type 11 hides it.
    // Any other type leaves the row as it was.
    if (type == 0 || type == 1) {
        if (auto* controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(spectrelController())) {
            m_form.acceleratedModeWidget->show();
            // If this changes the box, on_chbAcceleratedMode_stateChanged runs before the next
            // line. With a gen2 controller it sets the device's mode first, and mode() is read
            // after that.
            m_form.chbAcceleratedMode->setChecked(m_model->isFastMode());
            applyAcceleratedMode(controller->mode(), m_form.chbAcceleratedMode->isChecked());
        }
    } else if (type == 11) {
        m_form.acceleratedModeWidget->hide();
    }
    // A page shown again during a run keeps Start disabled.
    m_form.btnStartMeasurement->setEnabled(m_sequencer != nullptr && !m_running);
    onUpdateView();
}

void DisplayUniformityMeasurementView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setHidden();
    disconnectPage();
}

void DisplayUniformityMeasurementView::connectPage()
{
    // Without this guard a second show would double the connections, and one finished run would be
    // handled and saved twice.
    if (m_connected)
        return;
    // Starts on the calibration page. It comes before the panel is connected, so a report from the
    // panel arrives later and wins.
    onDeviceCalibrationChanged(false);
    if (m_sequencer)
        m_connections << connect(m_sequencer, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                                 &DisplayUniformityMeasurementView::onMeasurementsDone);
    if (DeviceDisplayMeasurementBase* panel = measurementWidget())
        connectPanel(panel, m_connections, &DisplayUniformityMeasurementView::onDeviceOnline,
                     &DisplayUniformityMeasurementView::onDeviceCalibrationChanged);
    // Back from another application, the instrument announces its state again (not while a run's
    // full-screen pages hold it).
    followApplicationFocus(!m_running);
    m_connected = true;
}

void DisplayUniformityMeasurementView::disconnectPage()
{
    if (!m_connected)
        return;
    // Dropping the stored handles leaves the constructor's button connections in place, which a
    // blanket disconnect of the page would not guarantee.
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    BaseDisplayMeasurementView::disconnectMeasurementWidget();
    if (DeviceDisplayMeasurementBase* panel = measurementWidget())
        panel->disconnectDevice();
    followApplicationFocus(false);
    m_connected = false;
}

// --- the instrument ---------------------------------------------------------------------------

void DisplayUniformityMeasurementView::onDeviceCalibrationChanged(bool isCalibrated)
{
    if (isCalibrated) {
        // The page is switched before scrolling, because the Start button lies on the grid page
        // and is not visible while the calibration page is in front.
        m_form.colorGridStackWidget->setCurrentWidget(m_form.ColorGridPage);
        onUpdateView();
        // On a short screen Start lies below the page area's fold.
        Utilities::scrollIntoView(m_form.btnStartMeasurement);
    } else {
        m_form.colorGridStackWidget->setCurrentWidget(m_form.deviceCalibrationPage);
    }
}

// The argument is ignored, so going online and going offline are treated alike. For type 0 without
// a gen2 controller the row stays as it was.
void DisplayUniformityMeasurementView::onDeviceOnline(bool)
{
    if (DeviceSettings::instance()->defaultDisplayDeviceType() != 0) {
        m_form.acceleratedModeWidget->hide();
        return;
    }
    if (auto* gen2 = gen2Controller()) {
        m_form.acceleratedModeWidget->show();
        applyAcceleratedMode(gen2->mode(), m_form.chbAcceleratedMode->isChecked());
    }
}

void DisplayUniformityMeasurementView::onDeviceModeChanged(const QString& deviceMode)
{
    if (DeviceSettings::instance()->defaultDisplayDeviceType() == 0 && gen2Controller()) {
        // The check box is the source for the model's fast mode here; the mode the device reports
        // goes to applyAcceleratedMode and the label.
        m_model->setFastMode(m_form.chbAcceleratedMode->isChecked());
        applyAcceleratedMode(deviceMode.toStdString(), m_form.chbAcceleratedMode->isChecked());
    }
    m_form.lblBackingStatus->setText(deviceMode);
}

void DisplayUniformityMeasurementView::on_chbAcceleratedMode_stateChanged(int)
{
    if (auto* gen2 = gen2Controller()) {
        gen2->setAcceleratedMode(m_form.chbAcceleratedMode->isChecked());
        m_model->setFastMode(m_form.chbAcceleratedMode->isChecked());
    }
}

void DisplayUniformityMeasurementView::on_instrumentButton_clicked(bool checked)
{
    // clicked carries the state after the toggle, so a click on a folded section arrives as true
    // and opens it.
    m_form.measurementInstrumentWidget->setVisible(checked);
}

void DisplayUniformityMeasurementView::on_btnRecalibrate_clicked()
{
    // The spectrophotometer forgets its calibration and the panel asks for a new one; the colorimeter
    // needs none.
    if (DeviceDisplayMeasurementBase* panel = measurementWidget())
        panel->recalibrate();
    // Switches at once, without waiting for the panel. The grid page comes back when the panel
    // reports a calibration through onDeviceCalibrationChanged(true).
    m_form.colorGridStackWidget->setCurrentWidget(m_form.deviceCalibrationPage);
}

// --- the run ----------------------------------------------------------------------------------

void DisplayUniformityMeasurementView::on_btnStartMeasurement_clicked()
{
    if (!m_sequencer || m_running)
        return;
    // Set before startSequence, so that a sequence ending inside that call would still find the
    // flag set and could clear it for good.
    m_running = true;
    followApplicationFocus(false);
    m_form.btnStartMeasurement->setEnabled(false);
    m_model->disableDesktopComposition();
    m_sequencer->startSequence(m_model->displayId());
}

void DisplayUniformityMeasurementView::onMeasurementsDone(bool success)
{
    m_running = false;
    // Focus following resumes only if the page is still connected; a hidden page gets it back from
    // connectPage.
    followApplicationFocus(m_connected);
    m_form.btnStartMeasurement->setEnabled(m_sequencer != nullptr);
    if (!success)
        m_model->buildCells(WorkflowModel::currentWorkflowType() == WorkflowDisplayUniformity ? 1 : 0);
    // The grid is brought up to date before save() can put up its error message, and once more
    // after the save.
    onUpdateView();
    bool saved = false;
    if (m_model->isMeasurementComplete())
        saved = save();
    // Sent with false as well, so a step that was green from an earlier run loses its mark when
    // this run is incomplete or cannot be saved.
    emit sgWorkflowStepSetGreen(StepDisplayUniformityMeasurement, saved);
    onUpdateView();
}

bool DisplayUniformityMeasurementView::save()
{
    std::unique_ptr<Cxf3UniformityFile1_1> document(Cxf3UniformityFile1_1::create(CxfVersion1_1));
    DisplayUniformityInfo* record = m_model->record();
    // The path depends on the grid size and is written into the record before saving, so it stays
    // there even if the save fails. A null document takes the same failure path as a failed write.
    record->assetFolder = WorkspaceUtilities::displayUniformityMeasurementsFile(record->gridDimension());
    if (document && document->saveAssetFile(*record)) {
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        return true;
    }
    showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                        tr("Unable to save the measurements."), QMessageBox::Ok);
    return false;
}

// --- the grid ---------------------------------------------------------------------------------

void DisplayUniformityMeasurementView::on_cbGreyLevels_activated(int index)
{
    // The item data is the key stored by the constructor, not the position in the list. With keys
    // 0, 2 and 5, index 1 would give level 2.
    m_greyLevel = m_form.cbGreyLevels->itemData(index).toInt();
    onUpdateView();
}

void DisplayUniformityMeasurementView::onUpdateView()
{
    if (m_model->cells().isEmpty())
        return;
    // Deleting the old grid also takes it out of the layout, and on the first call the pointer is
    // null, which delete accepts. With no cells the method has already returned and the old grid
    // stays.
    delete m_gridWidget;
    m_gridWidget = new GridWidget(m_form.measurementGridWidget, &m_model->cells());
    // The value kinds and the grey level are set before buildGrid, which has to find them in
    // place.
    m_gridWidget->setValueTypes(m_valueKinds);
    m_gridWidget->setGreyLevel(m_greyLevel);
    m_gridWidget->buildGrid();
    m_form.measurementGridWidget->layout()->addWidget(m_gridWidget);
}
