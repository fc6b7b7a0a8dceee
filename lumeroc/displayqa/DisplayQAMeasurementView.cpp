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
#include "SetupPageForm.h"
#include "SlidingStackedWidget.h"
#include "SpectrelGen2DeviceController.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSceneSize = 10000;

using SetupPageForm::caption;
using SetupPageForm::sunkenLine;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

TorvaneDevice::SpectrelGen2DeviceController* gen2Controller()
{
    return dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel));
}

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
    setupForm();
    m_patchScene = new ColorChart(this);
    _colorChartView->setInteractive(true);
    m_patchScene->setSceneRect(0, 0, kSceneSize, kSceneSize);
    _colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _colorChartView->setRenderHint(QPainter::Antialiasing);
    _colorChartView->setScene(m_patchScene);
    setMeasurementContainers(measurementStatusWidget, deviceCalibrationPage, false);
    btnRecalibrate->setVisible(DeviceSettings::instance()->defaultDisplayDeviceType() <= 1);
    lblBackingStatus->hide();
    lblMeasurementBacking->hide();
    selectCalibrationMatrixWidget->hide();
    lblDisplayMeasurementIcon->setPixmap(
        QPixmap(Customization::instance()->workflowButtonResourcePrefix() + QStringLiteral("Display-Measurement-75x75.png")));
    controlStackedWidget->setCurrentWidget(measurementPage);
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

void DisplayQAMeasurementView::setupForm()
{
    QHBoxLayout* root = SetupPageForm::setUpPage(this, QStringLiteral("DisplayQAMeasurementForm"), QSize(888, 441));

    controlStackedWidget = new SlidingStackedWidget;
    controlStackedWidget->setObjectName(QStringLiteral("controlStackedWidget"));
    SetupPageForm::fixColumnWidth(controlStackedWidget);
    measurementPage = new QWidget;
    measurementPage->setObjectName(QStringLiteral("measurementPage"));
    QVBoxLayout* left = SetupPageForm::columnLayout(measurementPage, 0);

    const SetupPageForm::Title title =
        SetupPageForm::addTitle(left, QStringLiteral("lblDisplayMeasurementIcon"),
                                QStringLiteral("displayMeasurementTitleLabel"), tr("Default Measurement"));
    lblDisplayMeasurementIcon = title.icon;
    displayMeasurementTitleLabel = title.label;

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_10"));
    instrumentButton = new QPushButton(tr("Measurement Instrument"));
    instrumentButton->setObjectName(QStringLiteral("instrumentButton"));
    instrumentButton->setFixedHeight(24);
    QFont bold = instrumentButton->font();
    bold.setBold(true);
    instrumentButton->setFont(bold);
    instrumentButton->setCheckable(true);
    instrumentButton->setChecked(true);
    instrumentButton->setStyleSheet(QStringLiteral("expandablebutton"));
    instrumentButton->setIcon(formwidgets::foldingIcon());
    buttonRow->addWidget(instrumentButton);
    buttonRow->addStretch();
    left->addLayout(buttonRow);

    measurementInstrumentWidget = new KvShrinkWidget;
    measurementInstrumentWidget->setObjectName(QStringLiteral("measurementInstrumentWidget"));
    auto* instrument = new QVBoxLayout(measurementInstrumentWidget);
    instrument->setObjectName(QStringLiteral("verticalLayout_2"));
    instrument->setSpacing(0);
    instrument->setContentsMargins(0, 0, 0, 0);
    auto* statusRow = new QHBoxLayout;
    statusRow->setObjectName(QStringLiteral("horizontalLayout_16"));
    statusRow->setContentsMargins(0, 0, 0, 6);
    measurementStatusWidget = new QWidget;
    measurementStatusWidget->setObjectName(QStringLiteral("measurementStatusWidget"));
    // As wide as the instrument panel's pictures (332 pixels): narrower cuts their right edge.
    measurementStatusWidget->setMinimumSize(332, 90);
    measurementStatusWidget->setMaximumSize(332, 120);
    auto* statusLayout = new QVBoxLayout(measurementStatusWidget);
    statusLayout->setObjectName(QStringLiteral("verticalLayout_8"));
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusRow->addStretch();
    statusRow->addWidget(measurementStatusWidget);
    statusRow->addStretch();
    instrument->addLayout(statusRow);

    auto* backingRow = new QHBoxLayout;
    backingRow->setObjectName(QStringLiteral("horizontalLayout_9"));
    lblMeasurementBacking = caption(QStringLiteral("lblMeasurementBacking"), tr("Measurement Condition:"));
    lblBackingStatus = new QLabel(tr("emissive"));
    lblBackingStatus->setObjectName(QStringLiteral("lblBackingStatus"));
    lblBackingStatus->setStyleSheet(QStringLiteral("datalabel"));
    backingRow->addWidget(lblMeasurementBacking);
    backingRow->addWidget(lblBackingStatus);
    backingRow->addStretch();
    instrument->addLayout(backingRow);

    selectCalibrationMatrixWidget = new QWidget;
    selectCalibrationMatrixWidget->setObjectName(QStringLiteral("selectCalibrationMatrixWidget"));
    auto* matrixRow = new QHBoxLayout(selectCalibrationMatrixWidget);
    matrixRow->setObjectName(QStringLiteral("horizontalLayout_8"));
    auto* selected = new QLabel;
    selected->setObjectName(QStringLiteral("selectedCalibrationMatrix"));
    selected->setFont(bold);
    matrixRow->addWidget(caption(QStringLiteral("labelCalMatrix"), tr("Selected calibration matrix:")));
    matrixRow->addWidget(selected);
    instrument->addWidget(selectCalibrationMatrixWidget);

    acceleratedModeWidget = new QWidget;
    acceleratedModeWidget->setObjectName(QStringLiteral("acceleratedModeWidget"));
    acceleratedModeWidget->setMaximumHeight(50);
    acceleratedModeWidget->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
    auto* acceleratedRow = new QHBoxLayout(acceleratedModeWidget);
    acceleratedRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    chbAcceleratedMode = new QCheckBox;
    chbAcceleratedMode->setObjectName(QStringLiteral("chbAcceleratedMode"));
    chbAcceleratedMode->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
    acceleratedRow->addWidget(
        caption(QStringLiteral("lblAcceleratedMode"), tr("Accelerated measurement mode:"), QStringLiteral("acceleratedmeasurementmode")));
    acceleratedRow->addWidget(chbAcceleratedMode);
    acceleratedRow->addStretch();
    instrument->addWidget(acceleratedModeWidget);
    left->addWidget(measurementInstrumentWidget);
    left->addWidget(sunkenLine(QStringLiteral("line_2")));
    left->addStretch();
    controlStackedWidget->addWidget(measurementPage);
    devicePage = new QWidget;
    devicePage->setObjectName(QStringLiteral("devicePage"));
    devicePage->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    controlStackedWidget->addWidget(devicePage);
    root->addWidget(controlStackedWidget);

    auto* chart = new QWidget;
    chart->setObjectName(QStringLiteral("_colorChartWidget"));
    QVBoxLayout* right = SetupPageForm::chartLayout(chart, QStringLiteral("verticalLayout"));
    colorGridStackWidget = new QStackedWidget;
    colorGridStackWidget->setObjectName(QStringLiteral("colorGridStackWidget"));
    colorGridStackWidget->setStyleSheet(QStringLiteral("miniframe"));
    ColorGridPage = new QWidget;
    ColorGridPage->setObjectName(QStringLiteral("ColorGridPage"));
    QVBoxLayout* grid = SetupPageForm::framedLayout(ColorGridPage);
    grid->setObjectName(QStringLiteral("verticalLayout_10"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("widget"));
    holder->setMinimumSize(200, 200);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    holderLayout->setContentsMargins(0, 0, 0, 0);
    _colorChartView = new ColorChartView(holder);
    _colorChartView->setObjectName(QStringLiteral("_colorChartView"));
    _colorChartView->setStyleSheet(QStringLiteral("background-color: transparent;"));
    _colorChartView->setFrameShape(QFrame::NoFrame);
    _colorChartView->setFocusPolicy(Qt::NoFocus);
    _colorChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _colorChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A graphics view asks for three quarters of the screen: the page would be that tall, and on a
    // short screen the page area would scroll the instrument column away to show Start. The grid
    // fits whatever room its holder gets.
    _colorChartView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    holderLayout->addWidget(_colorChartView);
    grid->addWidget(holder, 1);
    lblInstructions = new QLabel;
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setStyleSheet(QStringLiteral("gray_text"));
    lblInstructions->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblInstructions);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_5"));
    btnRecalibrate = new QPushButton(tr("Re-calibrate"));
    btnRecalibrate->setObjectName(QStringLiteral("btnRecalibrate"));
    btnRecalibrate->setStyleSheet(QStringLiteral("mac_btn_single"));
    btnStartMeasurement = new QPushButton(tr("Start Measurement..."));
    btnStartMeasurement->setObjectName(QStringLiteral("btnStartMeasurement"));
    btnStartMeasurement->setStyleSheet(QStringLiteral("mac_btn_single"));
    buttons->addStretch();
    buttons->addWidget(btnRecalibrate);
    buttons->addWidget(btnStartMeasurement);
    buttons->addStretch();
    grid->addLayout(buttons);
    colorGridStackWidget->addWidget(ColorGridPage);
    deviceCalibrationPage = new QWidget;
    deviceCalibrationPage->setObjectName(QStringLiteral("deviceCalibrationPage"));
    auto* calibration = new QGridLayout(deviceCalibrationPage);
    calibration->setObjectName(QStringLiteral("gridLayout_2"));
    calibration->setSpacing(0);
    calibration->setContentsMargins(20, 20, 20, 20);
    colorGridStackWidget->addWidget(deviceCalibrationPage);
    colorGridStackWidget->setCurrentWidget(ColorGridPage);
    formwidgets::sizeByCurrentPage(colorGridStackWidget);
    right->addWidget(colorGridStackWidget);
    root->addWidget(chart, 1);

    connect(instrumentButton, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_instrumentButton_clicked);
    connect(chbAcceleratedMode, &QCheckBox::stateChanged, this, &DisplayQAMeasurementView::on_chbAcceleratedMode_stateChanged);
    connect(btnStartMeasurement, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_btnStartMeasurement_clicked);
    connect(btnRecalibrate, &QPushButton::clicked, this, &DisplayQAMeasurementView::on_btnRecalibrate_clicked);
}

// --- the patch grid ------------------------------------------------------------------------------

void DisplayQAMeasurementView::drawPatchView()
{
    m_patchScene->clear();
    if (!m_model)
        return;
    displayMeasurementTitleLabel->setText(m_model->measurementName());
    const PatchList_t& references = m_model->referencePatches();
    const int n = references.size();
    if (n < 1)
        return;
    const int side = int(std::sqrt(double(n)));
    const double cell = double(kSceneSize / (side + 1));
    const PatchList_t& measured = m_model->measuredPatches();
    const bool hasMeasurements = !measured.isEmpty() && measured.size() == n;
    int column = 0, row = 0;
    for (int i = 0; i < n; ++i) {
        if (column > side) {
            column = 0;
            ++row;
        }
        KvCT::Patch patch;
        KvCT::ColorValue* target = nullptr;
        if (!references[i].targetColorByIndex(0, target) || !target || !patch.addTargetColorCopy(target))
            logError(LOG_HERE, QStringLiteral("DisplayQAMeasurementView::drawPatchView(): Couldn't set target color %1.").arg(i));
        if (hasMeasurements) {
            KvCT::MeasuredColorValue* reading = nullptr;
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
    QTimer::singleShot(500, this, &DisplayQAMeasurementView::resizeView);
    if (m_sequencer && !m_doneConnection)
        m_doneConnection = connect(m_sequencer, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                                   &DisplayQAMeasurementView::onMeasurementsDone);
    // The panel tells the instrument's state again once it is connected; until then Start waits.
    if (m_panelConnections.isEmpty())
        m_instrumentReady = false;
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
    updateStartButton();
    if (!btnStartMeasurement->isEnabled())
        return;
    disconnectMeasurementWidget();
    m_runHold.hold();
    m_model->prepareMeasurement();
    m_running = true;
    followApplicationFocus(false);
    btnStartMeasurement->setEnabled(false);
    if (!m_doneConnection)
        m_doneConnection = connect(m_sequencer, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), this,
                                   &DisplayQAMeasurementView::onMeasurementsDone);
    m_sequencer->startSequence(m_model->displayId());
}

void DisplayQAMeasurementView::onMeasurementsDone(bool success)
{
    if (!m_running)
        return;   // another page's run
    m_running = false;
    followApplicationFocus(isVisible());
    m_runHold.release();
    // Done only with a measured patch for every reference patch.
    success = success && m_model && m_model->hasCompleteMeasurement();
    m_measuredOnce = success;
    drawPatchView();
    emit sgWorkflowStepSetGreen(measurementStep(), success);
    if (!isVisible() && m_doneConnection) {
        disconnect(m_doneConnection);
        m_doneConnection = {};
    }
    if (isVisible())
        connectMeasurementWidget();
    refreshDeviceState();
    updateStartButton();
}

// --- instrument ----------------------------------------------------------------------------------

void DisplayQAMeasurementView::onDeviceCalibrationChanged(bool isCalibrated)
{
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
    m_instrumentReady = false;
    updateStartButton();
    // The panel asks for the calibration on its page.
    colorGridStackWidget->setCurrentWidget(deviceCalibrationPage);
}

void DisplayQAMeasurementView::on_chbAcceleratedMode_stateChanged(int)
{
    TorvaneDevice::SpectrelGen2DeviceController* gen2 = gen2Controller();
    if (!gen2)
        return;
    gen2->setAcceleratedMode(chbAcceleratedMode->isChecked());
    m_model->setAcceleratedMode(chbAcceleratedMode->isChecked());
}

void DisplayQAMeasurementView::onDeviceOnline(bool deviceIsOnline)
{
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
        m_model->setAcceleratedMode(chbAcceleratedMode->isChecked());
        applyAcceleratedMode(deviceMode.toStdString(), chbAcceleratedMode->isChecked());
    }
    lblBackingStatus->setText(deviceMode);
}

void DisplayQAMeasurementView::on_instrumentButton_clicked(bool checked)
{
    measurementInstrumentWidget->setVisible(checked);
}

void DisplayQAMeasurementView::onReferenceFileSelected(const QString&)
{
    drawPatchView();
    updateStartButton();
}
