/*
 * Drives a Spectrel instrument from connection through calibration to a stored reading. Device
 * notifications are queued to the panel's thread, where handleState() steps the set-up: clear the
 * old calibration if asked, set the required mode, then show the calibration or measurement page.
 * Readings pass through handleReading(), which derives XYZ and Yxy and lets a delegate refuse
 * them. m_calibrating, the wait cursor and the Calibrate button are kept in step by the
 * calibration handlers, and the workflow settings carry the request to clear a calibration.
 */
#include "SpectrelDisplayMeasurementBase.h"

#include "ChromaticityWidget.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceStatusControlBase.h"
#include "DisplayLog.h"
#include "DisplayPatchMeasureDelegate.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "SpectralColorValue.h"
#include "SpectrelDeviceController.h"
#include "SpectrelDeviceStatusControl.h"
#include "ReflectionContainerWidget.h"
#include "Utilities.h"
#include "WorkspaceUtilities.h"
#include "WorkflowSettings.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace dc = DeviceConstants;

namespace {

// The location is passed in by the caller, so the log names the place that failed and not this
// helper.
void logSpectrelError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

// Gives null for a null controller and for one of another device class; callers use that as their
// test.
TorvaneDevice::SpectrelDeviceController* spectrel(TorvaneDevice::DeviceController* controller)
{
    return dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller);
}

} // namespace

SpectrelDisplayMeasurementBase::SpectrelDisplayMeasurementBase(bool hideSave, bool whitePoint)
    : DeviceDisplayMeasurementBase(hideSave, whitePoint, new SpectrelDeviceStatusControl,
                                   dc::kKvDeviceIdentifierSpectrel)
{
}

// The derived part is already destroyed here, so no override of a subclass can run in this call;
// subclasses need their own clean-up if they hold on to the device.
SpectrelDisplayMeasurementBase::~SpectrelDisplayMeasurementBase()
{
    disconnectDevice();
}

void SpectrelDisplayMeasurementBase::connectDevice()
{
    // Calibrate is offered once the instrument has been set up for this run (handleState): a
    // calibration taken while it still clears the last run's calibration or changes its mode is
    // answered before the set-up has ended, and the instrument is then never stepped to measuring.
    offerCalibration(false);
    // The flag keeps a repeated connectDevice() from adding a second connection, which would run
    // onCalibrateDevice() twice for one click.
    if (!m_calibrateConnected) {
        m_calibrateConnected = true;
        connect(calibrateButton, &QPushButton::clicked, this, &SpectrelDisplayMeasurementBase::onCalibrateDevice);
    }
    DeviceDisplayMeasurementBase::connectDevice();
}

void SpectrelDisplayMeasurementBase::disconnectDevice()
{
    if (m_calibrateConnected) {
        m_calibrateConnected = false;
        disconnect(calibrateButton, &QPushButton::clicked, this, &SpectrelDisplayMeasurementBase::onCalibrateDevice);
        // A panel that has let go of the instrument (the program behind another application, the
        // page hidden) offers no Calibrate its click could not start; connectDevice offers it
        // again once the instrument waits for a calibration.
        offerCalibration(false);
    }
    DeviceDisplayMeasurementBase::disconnectDevice();
    // A calibration that can no longer report its end leaves no wait cursor behind.
    stopWaiting();
}

// Asks the instrument to announce its state, so the panel is brought up to date through the usual
// notifications rather than by setting pages here.
void SpectrelDisplayMeasurementBase::refreshDeviceState()
{
    if (TorvaneDevice::SpectrelDeviceController* instrument = spectrel(controller()))
        instrument->announceConnectionState();
}

void SpectrelDisplayMeasurementBase::recalibrate()
{
    // A calibration under way is the new one.
    if (m_calibrating)
        return;
    // The set-up's clearing step (state 201) sends ClearCalibration while this is set.
    WorkflowSettings::instance()->setNeedToClearCalibration(true);
    TorvaneDevice::SpectrelDeviceController* instrument = spectrel(controller());
    // The flag set above stays set on this return, so a panel that is not listening or has no
    // connected instrument still gets the old calibration cleared at the next set-up.
    if (!isListening() || !instrument || !instrument->isConnected())
        return;
    offerCalibration(false);
    showCalibrationPage();
    // Announced last, when the clear flag is set and the calibration page is up: a state handled
    // earlier could still find the old calibration acceptable.
    instrument->announceConnectionState();
}

bool SpectrelDisplayMeasurementBase::isAmbientModeAvailable()
{
    TorvaneDevice::DeviceController* shared = controller();
    return shared && shared->hasMode(dc::kKvDeviceModeSpotAmbientLight);
}

void SpectrelDisplayMeasurementBase::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    // The signal and the pictures come after the base call because both depend on the connected
    // instrument: its modes and its generation.
    DeviceDisplayMeasurementBase::deviceConnected(controller);
    emit sgAmbientModeAvailable(isAmbientModeAvailable());
    updateImages();
}

void SpectrelDisplayMeasurementBase::showMeasurementPage()
{
    deviceStackedWidget->setCurrentWidget(measurementPage);
    measurementStackedWidget->show();
}

// Called both on a click and when the device reports a calibration begun. One cursor object is
// held at most, so the two calls do not stack and a single stopWaiting() ends the wait.
void SpectrelDisplayMeasurementBase::startWaiting()
{
    if (!m_wait)
        m_wait = std::make_unique<OverrideCursor>(Qt::WaitCursor);
}

void SpectrelDisplayMeasurementBase::stopWaiting()
{
    m_wait.reset();
}

// Notifications arrive on the device library's threads: each is queued to this panel's thread and
// dropped when the panel has gone by then.
void SpectrelDisplayMeasurementBase::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    // A state queued before the panel stopped listening (a run took over the instrument) is
    // dropped: its steps would act on a state that has moved on meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, controller, state] {
            if (isListening())
                handleState(controller, state);
        },
        Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The lambda holds its own copy of the measurements, since it runs after the library's call
    // has returned and the referenced list may be gone.
    QMetaObject::invokeMethod(this, [this, controller, measurements] { handleReading(controller, measurements); },
                              Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController*)
{
    // A calibration started on the instrument itself never passes through onCalibrateDevice(), so
    // the cursor and buttons are set here too. m_calibrating changes inside the queued call, which
    // keeps it on the panel's thread with the code that reads it.
    QMetaObject::invokeMethod(this,
                              [this] {
                                  startWaiting();
                                  offerCalibration(false);
                                  cancelCalibrationButton->setEnabled(false);
                                  m_calibrating = true;
                              },
                              Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller,
                                                                  bool fromButton, int errorCode)
{
    QMetaObject::invokeMethod(
        this,
        [=] {
            // Tested when the queued call runs, not when it is queued, so a panel that stopped
            // listening in between ignores the result.
            if (isListening())
                handleCalibrated(controller, fromButton, errorCode);
        },
        Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller,
                                                                   std::string mode)
{
    QMetaObject::invokeMethod(this, [this, controller, mode] { handleMode(controller, mode); }, Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::handleMode(TorvaneDevice::DeviceController* controller, const std::string&)
{
    statusPanel()->deviceModeChanged(controller);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller,
                                                                               int status)
{
    QMetaObject::invokeMethod(this,
                              [this, controller, status] {
                                  statusPanel()->calibrationStatusChanged(controller, status);
                                  // Only status 0 changes the page; other values reach the status
                                  // panel alone.
                                  if (status == 0)
                                      deviceStackedWidget->setCurrentWidget(calibrationPage);
                              },
                              Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode)
{
    QMetaObject::invokeMethod(this,
                              [this, controller, errorCode] {
                                  // Errors during a calibration are left to handleCalibrated(),
                                  // which gets the error code of its end and decides between
                                  // another attempt and a message. In state 2, the wait for a
                                  // calibration, they are not shown either.
                                  if (!m_calibrating && controller->state() != 2)
                                      statusPanel()->deviceError(controller, errorCode);
                              },
                              Qt::QueuedConnection);
}

void SpectrelDisplayMeasurementBase::deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool)
{
    QMetaObject::invokeMethod(this,
                              [this, controller] {
                                  // The state is read when this runs, so an instrument that has
                                  // left state 6 by then is not stepped again.
                                  if (isListening() && controller->state() == 6)
                                      controller->updateState();
                              },
                              Qt::QueuedConnection);
}

// With a clear requested, state 201 clears the old calibration, state 200 asks for the required
// mode or steps on if it is already set, state 2 shows the calibration page and state 3 the
// measurement page. A state that does not fit the panel leads to a new announcement instead of a
// page.
void SpectrelDisplayMeasurementBase::handleState(TorvaneDevice::DeviceController* controller, int state)
{
    TorvaneDevice::SpectrelDeviceController* instrument = spectrel(controller);
    if (!instrument)
        return;
    WorkflowSettings* settings = WorkflowSettings::instance();
    const bool rightMode = instrument->mode() == requiredDeviceMode();
    // Waiting for a calibration (2) or calibrated (3): held as the panel wants it, the panel's page
    // for that state; otherwise the instrument is asked to tell its state again.
    const auto showWhenReady = [&](bool ready, void (SpectrelDisplayMeasurementBase::*showPage)()) {
        if (!ready) {
            instrument->announceConnectionState();
            return;
        }
        statusPanel()->deviceConnected(instrument);
        // A state can arrive while a calibration runs; the button then stays off until
        // handleCalibrated() offers it again.
        offerCalibration(!m_calibrating);
        (this->*showPage)();
    };
    switch (state) {
    case 0:
        showInstrumentGone();
        // An instrument that is gone cannot report the end of a calibration, so the cursor and the
        // flag are reset here; otherwise recalibrate() would keep returning early.
        stopWaiting();
        m_calibrating = false;
        break;
    case 1:
        deviceConnected(instrument);
        instrument->updateState();
        break;
    case 201: {
        offerCalibration(false);
        const bool clear = settings->needToClearCalibration();
        // Reset once its value is taken, so the request is used up by one clearing. Left set, it
        // would make state 3 announce again and again instead of showing the measurement page.
        settings->setNeedToClearCalibration(false);
        instrument->clearCalibration(clear);
        break;
    }
    case 200:
        offerCalibration(false);
        // In the wrong mode only the change of mode is requested; stepping on is left for when the
        // mode already fits.
        if (!rightMode)
            instrument->setPendingMode(requiredDeviceMode());
        else
            instrument->updateState();
        break;
    case 2:
        showWhenReady(rightMode, &SpectrelDisplayMeasurementBase::showCalibrationPage);
        break;
    case 3:
        // A calibration due to be cleared does not count as ready, even in the right mode: the
        // page is held back and the state announced again.
        showWhenReady(!settings->needToClearCalibration() && rightMode, &SpectrelDisplayMeasurementBase::showMeasurementPage);
        break;
    case 4:
        instrument->announceConnectionState();
        break;
    case 6:
        offerCalibration(!m_calibrating);
        // An instrument that does not offer the required mode is left alone, since its mode would
        // never match. Otherwise a wrong mode or a pending clear starts a new announcement.
        if (offersMode(instrument, requiredDeviceMode()) && (!rightMode || settings->needToClearCalibration()))
            instrument->announceConnectionState();
        break;
    default:
        break;
    }
}

void SpectrelDisplayMeasurementBase::handleReading(TorvaneDevice::DeviceController* controller,
                                                   const std::vector<TorvaneDevice::Measurement>& measurements)
{
    measurementStackedWidget->setCurrentWidget(shoeSolePage);
    if (!controller)
        return;
    // Readings from another device class are not stored; for them only the page and the validity
    // display below are brought up to date.
    if (spectrel(controller)) {
        if (!takeReading(measurements)) {
            logSpectrelError(LOG_HERE, QStringLiteral("SpectrelDisplayMeasurementBase::deviceControllerDidReceiveMeasurement(): "
                                              "addColorValue() failed."));
            return;
        }
        KvCT::ColorValue* value = nullptr;
        KvCT::SpectralColorValue* spectrum = nullptr;
        // colorValue() and asSpectral() hand back their results through the pointers, so both the
        // return value and the pointer are tested before the spectrum is used.
        if (!m_reading.colorValue(12, value) || !value || !value->asSpectral(spectrum) || !spectrum) {
            logSpectrelError(LOG_HERE, QStringLiteral("SpectrelDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() "
                                              "--> Spectral values could not be found for measurement"));
            return;
        }
        KvCT::XYZColorValue xyz;
        KvCT::ColorValue* stored = nullptr;
        KvCT::XYZColorValue* storedXyz = nullptr;
        // An XYZ value that came with the reading is preferred; only without one is the spectrum
        // converted, using the reading's measurement condition. The tests run left to right, so
        // storedXyz is not null whenever hasXyz is true.
        const bool hasXyz = m_reading.colorValue(0, stored) && stored && stored->asXYZ(storedXyz) && storedXyz;
        if (hasXyz) {
            xyz = *storedXyz;
        } else if (!spectrum->convertTo(xyz, Utilities::spectralConversionMode(m_reading.measurementCondition()))) {
            logSpectrelError(LOG_HERE, QStringLiteral("SpectrelDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() "
                                              "--> Error converting spectral to XYZ"));
            return;
        }
        KvCT::YxyColorValue yxy;
        if (!xyz.toYxy(yxy)) {
            logSpectrelError(LOG_HERE, QStringLiteral("SpectrelDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() "
                                              "--> Error converting XYZ to Yxy"));
            return;
        }
        // Drawn before the delegate is asked, so a reading it refuses has also been shown in the
        // chromaticity view.
        chromaticityWidget->setLuminance(yxy.Y());
        chromaticityWidget->setWhitePoint(yxy.x(), yxy.y(), Qt::black);
        DisplayPatchMeasureDelegate* delegate = measureDelegate();
        // No delegate means every converted reading is accepted. A refused one is cleared, so the
        // panel does not keep it as its result.
        if (!delegate || delegate->acceptsMeasurement(yxy)) {
            // XYZ is added only when it was converted here; a stored one is already in the reading
            // and would otherwise be there twice.
            if (!hasXyz)
                m_reading.addColorValue(new KvCT::XYZColorValue(xyz));
            m_reading.addColorValue(new KvCT::YxyColorValue(yxy));
            setMeasurementValid(true);
        } else {
            clearReading();
            setMeasurementValid(false);
        }
    }
    showValidity();
}

// Locks both calibration buttons before the request goes out, so a second click cannot ask again.
// m_calibrating is not set here but when the device reports that the calibration has begun.
void SpectrelDisplayMeasurementBase::onCalibrateDevice()
{
    startWaiting();
    offerCalibration(false);
    cancelCalibrationButton->setEnabled(false);
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->calibrateBlack();
}

void SpectrelDisplayMeasurementBase::handleCalibrated(TorvaneDevice::DeviceController* controller, bool fromButton,
                                                      int errorCode)
{
    if (!spectrel(controller))
        return;
    stopWaiting();
    if (errorCode == 0) {
        // Cleared before updateState(), so the states that follow find no calibration under way
        // and may offer Calibrate again.
        m_calibrating = false;
        // The calibration moves on an instrument that waited for it; a second answer (a
        // calibration asked for twice) finds it ready and leaves it so, rather than taking it
        // round the connection steps while a run may be measuring.
        const int state = controller->state();
        if (state == 2 || state == 200)
            controller->updateState();
        statusPanel()->calibrationFinished(controller, 0);
        offerCalibration(true);
        cancelCalibrationButton->setEnabled(true);
    } else if (fromButton) {
        // A failure reported with fromButton set starts another attempt at once, without an error
        // message. The cursor removed above is put back by that call.
        onCalibrateDevice();
    } else {
        // With errorCode 5 and fromButton false, for example, the calibration counts as ended, the
        // status panel gets the 5 and both buttons come back for the user to try again.
        m_calibrating = false;
        statusPanel()->deviceError(controller, errorCode);
        offerCalibration(true);
        cancelCalibrationButton->setEnabled(true);
    }
}

QString SpectrelDisplayMeasurementBase::measurementsFolder() const
{
    return WorkspaceUtilities::ambientMeasurementsFolderSpectrel();
}

// False without an instrument, so callers choosing pictures and texts fall back to the first
// generation until one is there.
bool SpectrelDisplayMeasurementBase::isSecondGeneration() const
{
    auto* instrument = spectrel(controller());
    return instrument && instrument->isSecondGeneration();
}
