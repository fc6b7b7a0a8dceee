/*
 * Carries one automatic display control run from start() to its end signal. start() opens the
 * display, attaches the observers, wires the controller's signals to this object and starts the
 * calibration; the end comes back through onFinishDDC, onLuminanceCalibrationComplete or
 * onDeviceOffScreen. m_connected doubles as the running flag, and m_running holds the run's
 * controller for exactly as long. finish() and onDeviceOffScreen() disconnect before they emit, so
 * a receiver already sees the model idle and may start again.
 */
#include "DisplayDDCPageModel.h"

#include "BaseDisplayController.h"
#include "DisplayController.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"

DisplayDDCPageModel::DisplayDDCPageModel(DisplayProfileOptionsInfo* options) : m_options(options)
{
    // Lets the result type travel through queued connections, which look it up by its registered
    // name.
    qRegisterMetaType<eCalibrationResult>("eCalibrationResult");
}

DisplayDDCPageModel::~DisplayDDCPageModel()
{
    // Signal connections would end with the object anyway, but the luminance completion handler is
    // a separate registration that has to be withdrawn here.
    connectController(false);
}

void DisplayDDCPageModel::setController(BaseDisplayController* controller)
{
    m_controller = controller;
}

BaseDisplayController* DisplayDDCPageModel::controller() const
{
    return m_controller.data();
}

void DisplayDDCPageModel::setStatusPage(QObject* page)
{
    // Goes to the controller set at this moment and does nothing without one, so setController()
    // comes first.
    if (m_controller)
        m_controller->setMessageReceiver(page);
}

void DisplayDDCPageModel::connectController(bool on)
{
    // Reads m_running, not m_controller, so a controller replaced during the run is not
    // disconnected in place of the one in use. It is null if that controller has been deleted; the
    // flags are still cleared then.
    BaseDisplayController* c = m_running.data();
    if (on && !m_connected && c) {
        connect(c, &BaseDisplayController::sgDeviceOffScreen, this, &DisplayDDCPageModel::onDeviceOffScreen);
        connect(c, qOverload<bool>(&BaseDisplayController::sgFinished), this,
                qOverload<bool>(&DisplayDDCPageModel::onFinishDDC));
        connect(c, qOverload<bool, int>(&BaseDisplayController::sgFinished), this,
                qOverload<bool, int>(&DisplayDDCPageModel::onFinishDDC));
        connect(c, &BaseDisplayController::sgMeasurementError, this, &DisplayDDCPageModel::onMeasurementError);
        connect(c, &BaseDisplayController::sgDisplayPatchForDDC, this, &DisplayDDCPageModel::sgDisplayPatchForDDC);
        connect(c, &BaseDisplayController::sgDisplayColor, this, &DisplayDDCPageModel::sgDisplayColor);
        m_connected = true;
    } else if (!on && m_connected) {
        // Withdraws the handler only if it is this object, leaving another one's registration
        // alone.
        if (c && c->luminanceCompletionHandler() == this)
            c->setLuminanceCompletionHandler(nullptr);
        if (c)
            disconnect(c, nullptr, this, nullptr);
        m_connected = false;
        m_running = nullptr;
    }
}

void DisplayDDCPageModel::start()
{
    m_ready = false;
    if (m_connected) {
        // A run is in progress: a second start would give the page two ends.
        displayLog()->error(LOG_HERE, QStringLiteral("Automatic display control is already running."));
        return;
    }
    BaseDisplayController* c = m_controller.data();
    if (!c) {
        displayLog()->error(LOG_HERE, QStringLiteral("Display DDC Controller is not initialized"));
        finish(CalibrationNoController, 0);
        return;
    }
    int status = 0;
    // A refused opening ends the run before anything is connected; status carries the reason to
    // the page.
    if (!c->openDisplay(status)) {
        finish(CalibrationDisplayNotOpened, status);
        return;
    }
    if (!c->attachObservers()) {
        displayLog()->error(LOG_HERE, QStringLiteral("DDC initialization failed."));
        finish(CalibrationNoController, 0);
        return;
    }
    m_ready = true;
    // Must precede connectController(true), which takes its controller from m_running and connects
    // nothing when that is null.
    m_running = c;
    connectController(true);
    emit sgIsAppleDisplay(false, c->isUsingContrastAdjustment());
    emit sgDisplayHasInternalLUTs(false);
    emit sgDisplayPatchForDDC(255, 255, 255);
    // Comes last, so the title and the white patch are in place and the signals connected before
    // the controller can report anything.
    c->startCalibration();
}

void DisplayDDCPageModel::finish(eCalibrationResult result, int status)
{
    connectController(false);
    m_ready = false;
    if (m_options)
        m_options->ddcCalibrationFailed = result != CalibrationSucceeded;
    emit sgCalibrationDone(result, status);
}

void DisplayDDCPageModel::onFinishDDC(bool ddcFailed, int statusCode)
{
    // A successful calibration is not yet the end when a luminance search follows: finish() then
    // waits for onLuminanceCalibrationComplete().
    if (!ddcFailed && startLuminanceStep())
        return;
    finish(ddcFailed ? CalibrationFailed : CalibrationSucceeded, statusCode);
}

bool DisplayDDCPageModel::startLuminanceStep()
{
    auto* library = qobject_cast<DisplayController*>(m_running.data());
    // The negated comparison also turns away a NaN target. A target of 120 not taken from
    // measurement starts the search; 0 ends the run with the calibration's own result.
    if (!library || !m_options || m_options->isLuminanceFromMeasurement() || !(m_options->targetLuminance() > 0.0))
        return false;
    displayLog()->info(QStringLiteral("DisplayDDCPageModel: luminance search towards %1 cd/m2.").arg(m_options->targetLuminance()));
    library->setLuminanceCompletionHandler(this);
    library->startLuminanceCalibration(m_options->targetLuminance());
    return true;
}

// Only status 1 counts as success. Status 9 is passed on as CalibrationFailed with its number, by
// which the receiver can tell it from other failures.
void DisplayDDCPageModel::onLuminanceCalibrationComplete(int status)
{
    if (m_running && m_running->luminanceCompletionHandler() == this)
        m_running->setLuminanceCompletionHandler(nullptr);
    // 9: the target was not reached; the measurement page offers to go on with what was.
    finish(status == 1 ? CalibrationSucceeded : CalibrationFailed, status);
}

// For a controller that reports no status code: no luminance search follows and the status is 0.
void DisplayDDCPageModel::onFinishDDC(bool ddcFailed)
{
    finish(ddcFailed ? CalibrationFailed : CalibrationSucceeded, 0);
}

void DisplayDDCPageModel::onDeviceOffScreen()
{
    // The controller has ended its run (its worker stopped, the library's wait cancelled); its
    // late end of the run no longer reaches this page.
    connectController(false);
    m_ready = false;
    // Stands in for sgCalibrationDone, so ddcCalibrationFailed keeps its previous value.
    emit sgDDCError();
}

void DisplayDDCPageModel::onMeasurementError(int errorCode)
{
    // Runs first so that the full-screen, always-on-top page is hidden before the message appears
    // and cannot cover it.
    onDeviceOffScreen();
    emit sgMeasurementFailed(tr("The device encountered an error while taking measurements. Please try again."));
    displayLog()->error(LOG_HERE,
                        QStringLiteral("The device encountered an error while taking measurements. Error code: %1")
                            .arg(errorCode));
}

void DisplayDDCPageModel::onDisplayPatchForDDC(int red, int green, int blue)
{
    emit sgDisplayPatchForDDC(red, green, blue);
}

void DisplayDDCPageModel::cancel()
{
    if (isRunning() && m_controller) {
        displayLog()->info(QStringLiteral("DisplayDDCPageModel::cancel: the user stopped the calibration."));
        // Only a request: the run stays connected until the controller reports its end, which then
        // goes through finish().
        m_controller->cancelCalibration();
    }
}
