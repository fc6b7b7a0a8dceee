/*
 * Supplies the neutral behaviour of a display controller and the shutdown of its calibration
 * worker. Most operations just return a fixed answer and leave their output arguments alone, for
 * subclasses to override. Instrument trouble takes one path: the listener callbacks call
 * deviceOffScreen, which ends the worker through stopWorkerThread and then emits
 * sgDeviceOffScreen. Readings take another: processMeasurements turns an instrument record into a
 * colour value that also carries Yxy where XYZ is available.
 */
#include "BaseDisplayController.h"

#include "Customization.h"
#include "DeviceReading.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include "Corvex.h"

#include <QDebug>
#include <QThread>

#include <memory>


// With a null painter displayPatchColor does nothing unless a subclass sets one, and with no Qt
// parent the creator has to see to deletion.
BaseDisplayController::BaseDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceFamily)
    : BaseDeviceView(nullptr, deviceFamily, nullptr)
    , m_options(options)
{
}

BaseDisplayController::~BaseDisplayController()
{
    // During base destruction a virtual call no longer reaches the subclass, so the empty
    // stopWorker runs here. A subclass that relies on its own hook must stop the thread earlier,
    // for instance in its own destructor.
    stopWorkerThread();
}

void BaseDisplayController::stopWorkerThread()
{
    // The pointer is not cleared afterwards, so a second call goes through the same steps again;
    // on a finished thread they return at once. The thread object must therefore stay valid for as
    // long as it is registered here.
    if (!m_workerThread)
        return;
    stopWorker();
    // Ask the worker to end first, then wake it where it waits for a reading (under the mutex, so
    // a worker between its check and its wait cannot miss the wake-up).
    m_workerThread->requestInterruption();
    {
        // The caller must not hold measurementMutex, since it is not recursive and this would
        // deadlock.
        QMutexLocker locker(&measurementMutex);
        measurementReady.wakeAll();
    }
    // quit() ends only an event loop, so a worker busy in its own loop has to check for
    // interruption. wait() has no time limit: a worker that never ends, or that blocks on the
    // calling thread, hangs the caller here.
    m_workerThread->quit();
    m_workerThread->wait();
}

// Reports success without writing the status, so a caller should initialise it before the call.
bool BaseDisplayController::openDisplay(int&) { return true; }
bool BaseDisplayController::closeDisplay() { return true; }
void BaseDisplayController::observerDone(KvCT::YxyColorValue*) {}
void BaseDisplayController::startLuminanceCalibration(double) {}
bool BaseDisplayController::stateSetCalibrationPath(const QString&) { return true; }
// This and the following queries return false with the argument untouched; its content means
// something only after true.
bool BaseDisplayController::stateCalibrationPath(QString&) { return false; }
bool BaseDisplayController::stateProfileName(QString&) { return false; }
bool BaseDisplayController::colorSpaceName(QString&) { return false; }
bool BaseDisplayController::whitePointName(QString&) { return false; }
bool BaseDisplayController::whitePoint(double&, double&) { return false; }
bool BaseDisplayController::redPrimary(double&, double&) { return false; }
bool BaseDisplayController::greenPrimary(double&, double&) { return false; }
bool BaseDisplayController::bluePrimary(double&, double&) { return false; }
bool BaseDisplayController::stateColorMatrix(std::vector<double>&) { return false; }
bool BaseDisplayController::luminanceName(QString&) { return false; }
bool BaseDisplayController::luminance(double&) { return false; }
bool BaseDisplayController::gammaName(QString&) { return false; }
bool BaseDisplayController::gamma(double&) { return false; }
bool BaseDisplayController::isSaveCalibrationSupported() { return false; }
bool BaseDisplayController::isUsingContrastAdjustment() { return true; }
bool BaseDisplayController::stateSave(const QString&) { return true; }
bool BaseDisplayController::stateLoad(const QString&) { return true; }
bool BaseDisplayController::stateIsCalibrationLoaded() { return false; }
bool BaseDisplayController::readCalibrationHeaders(const QString&, QStringList&, QList<QStringList>&) { return false; }
bool BaseDisplayController::sendStoredCalibration() { return false; }
bool BaseDisplayController::cancelCalibration() { return false; }
bool BaseDisplayController::setHue(int, float) { return false; }
bool BaseDisplayController::setSaturation(int, float) { return false; }
bool BaseDisplayController::applyCurrentPreset() { return false; }
bool BaseDisplayController::getHueSaturation(std::vector<unsigned char>&) { return false; }
bool BaseDisplayController::firmwareVersion(int&, int&) { return false; }
bool BaseDisplayController::isFirmwareVersionSupported() { return false; }
bool BaseDisplayController::sendDisableOsdControls() { return false; }
bool BaseDisplayController::sendEnableOsdControls() { return false; }
bool BaseDisplayController::scan(const QString&, std::vector<unsigned short>&) { return false; }
bool BaseDisplayController::setCurrentDisplayDirect(const QString&, int) { return false; }
void BaseDisplayController::setMessageReceiver(QObject*) {}

QString BaseDisplayController::calibrationFailureText(int) const
{
    return QString();
}

QString BaseDisplayController::calibrationRemarks() const
{
    return QString();
}

QString BaseDisplayController::undoCalibration()
{
    return QString();
}

BaseDisplayController::CalibrationFailure BaseDisplayController::calibrationFailure(int) const
{
    displayLog()->error(LOG_HERE,
                        QStringLiteral("<handleCalibrationFailure not yet implemented>"));
    return {};
}

bool BaseDisplayController::setConstantBrightness(bool) { return false; }
// Succeeds although the correction steps below report false, so a page may reset uniformity on a
// display that cannot correct it.
bool BaseDisplayController::resetUniformity() { return true; }
bool BaseDisplayController::uniformitySetPrimaryMeasurements(const std::vector<double>&, const std::vector<double>&)
{
    return false;
}
bool BaseDisplayController::uniformitySetGridMeasurements(unsigned, unsigned, const std::vector<double>&,
                                                          const std::vector<double>&)
{
    return false;
}
bool BaseDisplayController::applyUniformityCorrection() { return false; }
bool BaseDisplayController::testApplyColorSpace() { return false; }
bool BaseDisplayController::finalizeCalibration() { return false; }

void BaseDisplayController::onSendCalibrationFinished(int statusCode)
{
    qDebug().nospace() << "BaseDisplayController::onSendCalibrationFinished(" << statusCode << ")";
}

void BaseDisplayController::updateProgress(int) {}
void BaseDisplayController::updateMessage(int) {}

void BaseDisplayController::deviceOffScreen()
{
    // The worker has ended before the signal goes out, so receivers never run alongside it.
    stopWorkerThread();
    emit sgDeviceOffScreen();
}

void BaseDisplayController::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    if (!controller)
        return;
    // States 0 and 6 end the run and state 1 makes the controller refresh its state; other values
    // are ignored.
    if (state == 0 || state == 6)
        deviceOffScreen();
    else if (state == 1)
        controller->updateState();
}

void BaseDisplayController::deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string)
{
    // Replaces the page's reaction without calling it: no page change is requested, only the
    // off-screen signal is sent.
    deviceOffScreen();
}

void BaseDisplayController::deviceControllerDidFail(TorvaneDevice::DeviceController*, int)
{
    deviceOffScreen();
}

void BaseDisplayController::deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                                                  const std::vector<TorvaneDevice::Measurement>&)
{
}

// This hides the non-virtual function of the same name in BaseDeviceView. The static type of the
// caller's pointer decides which one runs: through a BaseDeviceView pointer the reading gets Lab
// instead of Yxy.
bool BaseDisplayController::processMeasurements(const TorvaneDevice::Measurement& measurement,
                                                KvCT::MeasuredColorValue& value)
{
    KvCT::SpectralColorValue* spectrum = nullptr;
    if (!takeReadingWithXyz(measurement, value, spectrum, "BaseDisplayController", LOG_HERE))
        return false;
    KvCT::ColorValue* held = nullptr;
    // A Yxy value that is already present is kept rather than computed and added a second time.
    if (value.colorValue(KV_CS_YXY, held))
        return true;
    KvCT::XYZColorValue* xyz = nullptr;
    // Missing XYZ is not treated as an error, so after true the caller still has to check that Yxy
    // is there.
    if (!value.colorValue(KV_CS_XYZ, held) || !held->asXYZ(xyz) || !xyz)
        return true;
    auto yxy = std::make_unique<KvCT::YxyColorValue>();
    // The unique_ptr deletes the new value if either step fails; release() below gives it up only
    // once `value` holds it. On failure `value` may still contain the reading taken above.
    if (!xyz->toYxy(*yxy) || !value.addColorValue(yxy.get())) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("BaseDisplayController::processMeasurements(): Convert-XYZ-to-Yxy failed."));
        return false;
    }
    yxy.release();
    return true;
}
