/*
 * Drives a one-shot panel from the colorimeter's notifications. Each callback queues its arguments
 * to the panel's thread, where handleState, handleMode and handleReading do the work. State
 * changes choose the page, mode changes choose the picture, text, LED signal and Measure button,
 * and a reading passes through conversion to Yxy and the delegate's test before it counts as
 * valid. Derived panels must call setPanelPicture, since updateImages has no picture area to fill
 * before that, and they supply the required mode and the instruction label.
 */
#include "Glimra3DisplayMeasurementBase.h"

#include "ChromaticityWidget.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceStatusControlBase.h"
#include "DisplayLog.h"
#include "DisplayPatchMeasureDelegate.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DeviceStatusControl.h"
#include "Logger.h"
#include "ReflectionContainerWidget.h"
#include "Utilities.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace dc = DeviceConstants;

namespace {

void logError(const QString& message)
{
    displayLog()->error(QStringLiteral("Sources/Display/DeviceMeasurement/Glimra3DisplayMeasurementBase"), message);
}

} // namespace

Glimra3DisplayMeasurementBase::Glimra3DisplayMeasurementBase(bool hideSave, bool whitePoint)
    : DeviceDisplayMeasurementBase(hideSave, whitePoint, new Glimra3DeviceStatusControl, dc::kGlimra3FamilyName),
      m_calibrationLabel(new QLabel(this)), m_measurementLabel(new QLabel(this)),
      m_ambientPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-AmbientMeasurement_sm.png")),
      m_displayPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-DisplayMeasure01_sm.png")),
      m_projectorPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-ProjectorMeasure01_sm.png"))
{
    // Condition 5 marks the reading as emissive from the start, before any measurement has been
    // taken.
    m_reading.setMeasurementCondition(5);
    m_calibrationLabel->setAlignment(Qt::AlignCenter);
    m_measurementLabel->setAlignment(Qt::AlignCenter);
}

Glimra3DisplayMeasurementBase::~Glimra3DisplayMeasurementBase()
{
    // Must happen here and not in the base destructor: the listener part of this object is
    // destroyed before DeviceDisplayMeasurementBase, and listener() is pure virtual there.
    disconnectDevice();
}

TorvaneDevice::Glimra3DeviceController* Glimra3DisplayMeasurementBase::glimra3(TorvaneDevice::DeviceController* controller)
{
    // Gives null for a null controller as well as for one of another family, so callers test the
    // result once for both cases.
    return dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller);
}

QString Glimra3DisplayMeasurementBase::measurementsFolder() const
{
    return WorkspaceUtilities::ambientMeasurementsFolderGlimra();
}

void Glimra3DisplayMeasurementBase::setPanelPicture(const QString& resource, ReflectionContainerWidget* measureContainer)
{
    m_panelPicture = QPixmap(resource);
    // handleMode replaces only m_currentPicture; m_panelPicture keeps the panel's own picture to
    // return to when the diffuser is right again.
    m_currentPicture = m_panelPicture;
    m_measureContainer = measureContainer;
    if (measureContainer)
        measureContainer->setWidget(m_measurementLabel);
}

void Glimra3DisplayMeasurementBase::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    DeviceDisplayMeasurementBase::deviceConnected(controller);
}

void Glimra3DisplayMeasurementBase::updateImages()
{
    // The panel can be shown or resized without a picture area having been set; there is then
    // nothing to scale.
    if (!m_measureContainer)
        return;
    m_measurementLabel->setPixmap(m_measureContainer->scaledToFit(m_currentPicture));
    // An edition without the instrument pictures shows the instructions alone.
    m_measureContainer->setVisible(!m_currentPicture.isNull());
    m_measureContainer->updateReflection();
}

void Glimra3DisplayMeasurementBase::showEvent(QShowEvent* event)
{
    DeviceDisplayMeasurementBase::showEvent(event);
    Utilities::processEvents();
}

void Glimra3DisplayMeasurementBase::showMeasurementPage()
{
    deviceStackedWidget->setCurrentWidget(measurementPage);
    measurementStackedWidget->show();
}

void Glimra3DisplayMeasurementBase::onCancel()
{
    // A wrong diffuser position leaves the LED flashing fast, so cancelling puts it back to the
    // slow pulse. With no instrument the cast gives null and only the base's cancel runs.
    if (TorvaneDevice::Glimra3DeviceController* instrument = glimra3(controller()))
        instrument->pulseWaiting();
    DeviceDisplayMeasurementBase::onCancel();
}

// Notifications arrive on the device library's threads: each is queued to this panel's thread and
// dropped when the panel has gone by then.
void Glimra3DisplayMeasurementBase::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    QMetaObject::invokeMethod(this, [this, controller, state] { handleState(controller, state); }, Qt::QueuedConnection);
}

void Glimra3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The measurements are captured by value, because the caller's vector may be gone when the
    // queued call runs.
    QMetaObject::invokeMethod(this, [this, controller, measurements] { handleReading(controller, measurements); },
                              Qt::QueuedConnection);
}

void Glimra3DisplayMeasurementBase::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller,
                                                                  std::string mode)
{
    QMetaObject::invokeMethod(this, [this, controller, mode] { handleMode(controller, mode); }, Qt::QueuedConnection);
}

void Glimra3DisplayMeasurementBase::deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode)
{
    QMetaObject::invokeMethod(this, [this, controller, errorCode] { statusPanel()->deviceError(controller, errorCode); },
                              Qt::QueuedConnection);
}

void Glimra3DisplayMeasurementBase::handleState(TorvaneDevice::DeviceController* controller, int state)
{
    TorvaneDevice::Glimra3DeviceController* instrument = glimra3(controller);
    if (!instrument)
        return;
    switch (state) {
    case 0:
        showInstrumentGone();
        break;
    case 1:
        deviceConnected(instrument);
        instrument->updateState();
        break;
    case 3:
        statusPanel()->deviceConnected(instrument);
        // The page comes before the mode: Glimra3Ambient enables Measure while showing its page,
        // and handleMode must be able to disable it afterwards. In the reverse order Measure would
        // stay enabled with the diffuser in the wrong position.
        showMeasurementPage();
        handleMode(instrument, instrument->mode());
        break;
    case 6:
        // offersMode is asked first because it also shows the error page when the mode is lacking.
        // The connection state is announced again only if the mode is offered but is not the
        // current one.
        if (offersMode(instrument, requiredDeviceMode()) && instrument->mode() != requiredDeviceMode())
            instrument->announceConnectionState();
        break;
    default:
        break;
    }
}

void Glimra3DisplayMeasurementBase::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    if (!controller)
        return;
    statusPanel()->deviceModeChanged(controller);
    TorvaneDevice::Glimra3DeviceController* instrument = glimra3(controller);
    if (mode != requiredDeviceMode()) {
        QLabel* label = instructionLabel();
        // The mode is already known to be wrong, so the reported mode alone tells which way to
        // turn. For example, the ambient panel receiving the spot emission mode asks for the
        // diffuser over the lens, while a panel that needs emission and receives the ambient mode
        // asks for it to be moved away.
        if (mode != dc::kKvDeviceModeSpotAmbientLight) {
            m_currentPicture = m_ambientPicture;
            label->setText(tr("Ambient diffuser is not covering the lens. Please rotate."));
        } else if (isProjectorMode()) {
            m_currentPicture = m_projectorPicture;
            label->setText(tr("Ambient diffuser is covering the lens. Please rotate to projector measurement position."));
        } else {
            m_currentPicture = m_displayPicture;
            label->setText(tr("Ambient diffuser is covering the lens. Please rotate to the rear position."));
        }
        if (instrument)
            instrument->blinkWaiting();
        measureButton->setEnabled(false);
    } else {
        if (instrument)
            instrument->pulseWaiting();
        // Only the picture is restored here; the label keeps its last text until a derived panel
        // resets it, as Glimra3Ambient does.
        m_currentPicture = m_panelPicture;
        measureButton->setEnabled(true);
    }
    emit sgDeviceModeChanged(QString::fromStdString(mode));
    // Comes last because the branches above only choose m_currentPicture; this call scales it and
    // puts it on the label.
    updateImages();
}

void Glimra3DisplayMeasurementBase::handleReading(TorvaneDevice::DeviceController* controller,
                                                  const std::vector<TorvaneDevice::Measurement>& measurements)
{
    measurementStackedWidget->setCurrentWidget(shoeSolePage);
    if (!controller)
        return;
    if (!takeReading(measurements)) {
        logError(QStringLiteral("Glimra3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> "
                                "the measurement could not be taken."));
        return;
    }
    KvCT::YxyColorValue yxy;
    KvCT::ColorValue* stored = nullptr;
    KvCT::YxyColorValue* storedYxy = nullptr;
    KvCT::XYZColorValue* storedXyz = nullptr;
    bool found = false;
    // A stored Yxy value (kind 4) is preferred; only without one is the XYZ value (kind 0)
    // converted.
    if (m_reading.colorValue(4, stored) && stored && stored->asYxy(storedYxy) && storedYxy) {
        yxy = *storedYxy;
        found = true;
    } else if (m_reading.colorValue(0, stored) && stored && stored->asXYZ(storedXyz) && storedXyz) {
        found = storedXyz->toYxy(yxy);
    }
    if (!found) {
        logError(QStringLiteral("Glimra3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> Error XYZ "
                                "measurement were not found or failed to convert to Yxy"));
        return;
    }
    // Starts as invalid, so a reading the delegate refuses cannot inherit the validity of the one
    // before it. The result widget is filled in either case, and the user sees the values of a
    // refused reading too.
    setMeasurementValid(false);
    chromaticityWidget->setLuminance(yxy.Y());
    chromaticityWidget->setWhitePoint(yxy.x(), yxy.y(), Qt::black);
    DisplayPatchMeasureDelegate* delegate = measureDelegate();
    // Without a delegate every converted reading is accepted. With the black luminance delegate, Y
    // = 12 is refused, the reading is emptied and the valid flag stays false.
    if (!delegate || delegate->acceptsMeasurement(yxy)) {
        // Stored even when it was computed from XYZ, so that later lookups of kind 4, such as the
        // ambient panel's choice of page, find a value.
        m_reading.addColorValue(new KvCT::YxyColorValue(yxy));
        setMeasurementValid(true);
    } else {
        clearReading();
    }
    if (m_valid)
        statusPanel()->deviceConnected(controller);
    // Runs for accepted and refused readings alike, after the flag is final, since Keep
    // Measurement follows that flag.
    showValidity();
}
