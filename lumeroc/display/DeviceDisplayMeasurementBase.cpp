/*
 * Builds the form of a one-shot measurement panel and ties it to the shared controller of one
 * device family. reset() prepares the reading and connects the buttons and the listener; Measure
 * then asks the controller for a reading, whose result comes back through the listener of the
 * derived panel. That panel records the outcome with setMeasurementValid() and shows it with
 * showValidity(). Keep and Cancel report by signal and then disconnect, so the panel needs another
 * reset() or connectDevice() before its buttons work again.
 */
#include "DeviceDisplayMeasurementBase.h"

#include "ChromaticityWidget.h"
#include "DeviceController.h"
#include "DeviceStatusControlBase.h"
#include "DisplayPatchMeasureDelegate.h"
#include "ReflectionContainerWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Adds an empty named page and returns it for the caller to lay out. The widget starts without a
// parent; the stack becomes its owner on addWidget.
QWidget* page(QStackedWidget* stack, const QString& name)
{
    auto* widget = new QWidget;
    widget->setObjectName(name);
    stack->addWidget(widget);
    return widget;
}

// The label has no parent yet and gets one from the layout it is put in. The text may be empty for
// labels that are filled later.
QLabel* instruction(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setStyleSheet(QStringLiteral("mac_btn_single"));
    return b;
}

} // namespace

// Builds the form but does not connect: listener() is pure virtual here, and the derived part that
// implements it does not exist until this constructor has finished.
DeviceDisplayMeasurementBase::DeviceDisplayMeasurementBase(bool hideSave, bool whitePoint,
                                                           DeviceStatusControlBase* statusPanel,
                                                           const std::string& familyName)
    : m_reading(5, nullptr), m_whitePoint(whitePoint), m_hideSave(hideSave), m_family(familyName),
      m_statusPanel(statusPanel)
{
    setupForm();
}

DeviceDisplayMeasurementBase::~DeviceDisplayMeasurementBase()
{
    // The panel owns the status panel it was given, so the caller must not delete it as well.
    delete m_statusPanel;
}

// The outer stack chooses the phase, and the calibration and measurement pages each hold an inner
// stack for their own steps. Widgets created without a parent are adopted through the layouts, so
// one that is left out of a layout would have no owner.
void DeviceDisplayMeasurementBase::setupForm()
{
    setObjectName(QStringLiteral("SpectrelDisplayMeasurementBaseForm"));
    auto* layout = new QVBoxLayout(this);
    deviceStackedWidget = new QStackedWidget(this);
    deviceStackedWidget->setObjectName(QStringLiteral("deviceStackedWidget"));

    connectionPage = page(deviceStackedWidget, QStringLiteral("connectionPage"));
    auto* connection = new QVBoxLayout(connectionPage);
    connection->addWidget(instruction(QStringLiteral("connectionLabel"), tr("Please connect your device.")), 1);
    cancelDeviceConnectionButton = button(QStringLiteral("cancelDeviceConnectionButton"), tr("Cancel"));
    connection->addWidget(cancelDeviceConnectionButton, 0, Qt::AlignHCenter);

    calibrationPage = page(deviceStackedWidget, QStringLiteral("calibrationPage"));
    auto* calibration = new QVBoxLayout(calibrationPage);
    calibrationStackedWidget = new QStackedWidget;
    calibrationStackedWidget->setObjectName(QStringLiteral("calibrationStackedWidget"));
    ambientPage = page(calibrationStackedWidget, QStringLiteral("ambientPage"));
    auto* ambientCal = new QVBoxLayout(ambientPage);
    reflectionContainerAmbientCalWidget = new ReflectionContainerWidget;
    reflectionContainerAmbientCalWidget->setObjectName(QStringLiteral("reflectionContainerAmbientCalWidget"));
    ambientInstructionsLabel = instruction(QStringLiteral("ambientInstructionsLabel"), QString());
    ambientCal->addWidget(reflectionContainerAmbientCalWidget, 1);
    ambientCal->addWidget(ambientInstructionsLabel, 1);
    calibration->addWidget(calibrationStackedWidget, 1);
    auto* calibrationButtons = new QHBoxLayout;
    calibrateButton = button(QStringLiteral("calibrateButton"), tr("Calibrate"));
    cancelCalibrationButton = button(QStringLiteral("cancelCalibrationButton"), tr("Cancel"));
    calibrationButtons->addStretch();
    calibrationButtons->addWidget(cancelCalibrationButton);
    calibrationButtons->addWidget(calibrateButton);
    calibration->addLayout(calibrationButtons);

    measurementPage = page(deviceStackedWidget, QStringLiteral("measurementPage"));
    auto* measurement = new QVBoxLayout(measurementPage);
    measurementStackedWidget = new QStackedWidget;
    measurementStackedWidget->setObjectName(QStringLiteral("measurementStackedWidget"));
    ambientMeasurePage = page(measurementStackedWidget, QStringLiteral("ambientMeasurePage"));
    auto* ambientMeasure = new QVBoxLayout(ambientMeasurePage);
    ambMeasureReflWidget = new ReflectionContainerWidget;
    ambMeasureReflWidget->setObjectName(QStringLiteral("ambMeasureReflWidget"));
    ambientMeasureInstructionsLabel = instruction(QStringLiteral("ambientMeasureInstructionsLabel"), QString());
    noAmbientWidget = instruction(QStringLiteral("noAmbientWidget"), tr("This device does not support ambient measurements."));
    // Hidden explicitly, because otherwise showing the page would show this line along with the
    // instructions.
    noAmbientWidget->hide();
    ambientMeasure->addWidget(ambMeasureReflWidget, 1);
    ambientMeasure->addWidget(ambientMeasureInstructionsLabel, 1);
    ambientMeasure->addWidget(noAmbientWidget, 1);
    shoeSolePage = page(measurementStackedWidget, QStringLiteral("shoeSolePage"));
    auto* result = new QVBoxLayout(shoeSolePage);
    chromaticityWidget = new ChromaticityWidget;
    chromaticityWidget->setObjectName(QStringLiteral("chromaticityWidget"));
    result->addWidget(chromaticityWidget, 1);
    errMeasureWidget = instruction(QStringLiteral("errMeasureWidget"),
                                   tr("Invalid measurement. Please ensure that the device is positioned correctly "
                                      "and measure again."));
    errMeasureWidget->hide();
    // The error line sits below the inner stack, not on one of its pages, so it can be shown
    // whichever inner page is current.
    measurement->addWidget(measurementStackedWidget, 1);
    measurement->addWidget(errMeasureWidget);
    auto* measurementButtons = new QHBoxLayout;
    measureButton = button(QStringLiteral("measureButton"), tr("Measure"));
    keepMeasurementButton = button(QStringLiteral("keepMeasurementButton"), tr("Keep Measurement"));
    saveButton = button(QStringLiteral("saveButton"), tr("Save As..."));
    cancelMeasurementButton = button(QStringLiteral("cancelMeasurementButton"), tr("Cancel"));
    measurementButtons->addStretch();
    for (QPushButton* b : {cancelMeasurementButton, saveButton, keepMeasurementButton, measureButton})
        measurementButtons->addWidget(b);
    measurement->addLayout(measurementButtons);

    errorPage = page(deviceStackedWidget, QStringLiteral("errorPage"));
    auto* error = new QVBoxLayout(errorPage);
    error->addWidget(instruction(QStringLiteral("errorLabel"), tr("Device does not support single ambient measurements")));
    cancelSingleAmbientButton = button(QStringLiteral("cancelSingleAmbientButton"), tr("Cancel"));
    error->addWidget(cancelSingleAmbientButton, 0, Qt::AlignHCenter);
    layout->addWidget(deviceStackedWidget);
    deviceStackedWidget->setCurrentWidget(connectionPage);
}

// Looked up on each call and not cached. The result may be null, which the callers in this class
// check.
TorvaneDevice::DeviceController* DeviceDisplayMeasurementBase::controller() const
{
    return TorvaneDevice::DeviceController::sharedControllerForDevice(m_family);
}

// The delegate is held by a guarded pointer that turns null when the delegate is destroyed;
// keeping a reading then falls back to the panel's own signal. A null delegate or an empty
// instruction leaves the present label text as it is.
void DeviceDisplayMeasurementBase::setMeasureDelegate(DisplayPatchMeasureDelegate* delegate)
{
    m_delegate = delegate;
    if (delegate && !delegate->instructionText.isEmpty())
        ambientMeasureInstructionsLabel->setText(delegate->instructionText);
}

void DeviceDisplayMeasurementBase::reset()
{
    keepMeasurementButton->setEnabled(m_valid);
    // Saving a single reading as a file is not offered by these panels.
    saveButton->setVisible(false);
    m_reading.clear();
    // Set after clear() so that the condition does not depend on what clearing leaves behind.
    m_reading.setMeasurementCondition(5);
    connectDevice();
}

// The flag makes repeated calls harmless: reset() calls this each time, and a second set of
// connections would run every slot twice per click. Without a controller the buttons are still
// wired, so Cancel works with no device there.
void DeviceDisplayMeasurementBase::connectDevice()
{
    if (m_connected)
        return;
    m_connected = true;
    connect(measureButton, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onTakeMeasurement);
    connect(keepMeasurementButton, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onKeepMeasurementClicked);
    for (QPushButton* cancel : {cancelMeasurementButton, cancelCalibrationButton, cancelSingleAmbientButton,
                                cancelDeviceConnectionButton})
        connect(cancel, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onCancel);
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->addListener(listener());
}

// Undoes connectDevice() and does nothing when not connected, so Keep, Cancel and a destructor may
// each call it.
void DeviceDisplayMeasurementBase::disconnectDevice()
{
    if (!m_connected)
        return;
    m_connected = false;
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->removeListener(listener());
    // The null slot drops every clicked connection from these buttons to this object, including
    // those a derived panel has added. Keep the list in step with connectDevice(); calibrateButton
    // is in neither.
    for (QPushButton* b : {measureButton, keepMeasurementButton, cancelMeasurementButton, cancelCalibrationButton,
                           cancelSingleAmbientButton, cancelDeviceConnectionButton})
        disconnect(b, &QPushButton::clicked, this, nullptr);
}

// Called by the derived panel. It uses the status panel without a check, so the constructor must
// have been given one.
void DeviceDisplayMeasurementBase::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    m_statusPanel->deviceConnected(controller);
    emit sgDeviceOnline(true);
}

// Starts a measurement and returns without a result. With no controller the click has no effect.
void DeviceDisplayMeasurementBase::onTakeMeasurement()
{
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->measure();
}

// With a delegate the reading goes to it alone and sgMeasurementKept is not emitted. The reading
// is passed by non-const reference, so a directly connected receiver works on the panel's own
// object. disconnectDevice() runs on this object after the signal, so a receiver that wants to
// dispose of the panel uses deleteLater().
void DeviceDisplayMeasurementBase::onKeepMeasurementClicked()
{
    if (m_delegate)
        emit m_delegate->sgKeepMeasurement(m_reading);
    else
        emit sgMeasurementKept(m_reading, m_whitePoint);
    disconnectDevice();
}

// Shared by the four Cancel buttons. The signal comes from the panel even when a delegate is set,
// and its flag tells receivers whether this was a white point panel.
void DeviceDisplayMeasurementBase::onCancel()
{
    emit sgCancelled(m_whitePoint);
    disconnectDevice();
}

// Stores the flag and leaves the widgets alone; call showValidity() afterwards to bring them in
// line.
void DeviceDisplayMeasurementBase::setMeasurementValid(bool valid)
{
    m_valid = valid;
}

// Meant for after a reading: the flag starts as false, so a call before the first one would
// already show the invalid-measurement line.
void DeviceDisplayMeasurementBase::showValidity()
{
    errMeasureWidget->setVisible(!m_valid);
    keepMeasurementButton->setEnabled(m_valid);
    saveButton->setEnabled(m_valid);
}
