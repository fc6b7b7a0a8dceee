/*
 * Runs a monitor's hardware calibration on a worker thread and feeds it with readings.
 * attachObservers readies the libraries; startCalibration picks the monitor and targets and starts
 * the thread, whose started signal launches the calibrator. Requests for readings arrive in
 * onTakeMeasurement, and results go back through the calibrator's deliver until its end signal
 * reaches onFinished. The calibrator uses this controller's m_ddc, mutex and wait condition, so
 * these must outlive the run.
 */
#include "MonitorInterfaceController.h"

#include "DdcCalibratorThreads.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MonitorControl.h"
#include "MonitorSettingsUtil.h"
#include "ProfiledDisplayScreen.h"
#include "SharedConstants.h"

#include <QThread>

#include <algorithm>

WinDisplayController::WinDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceSettingsName)
    : BaseDisplayController(options, deviceSettingsName)
    , m_ddc(new Cbqs_ddc_win())
{
    m_calibrator = new WinDDCCalibratorThread(options, &measurementMutex, &measurementReady, m_ddc);
    m_worker = new QThread(this);
    setWorkerThread(m_worker);
    // Qt moves only objects without a parent to another thread, so the destructor has to delete
    // the calibrator itself.
    m_calibrator->moveToThread(m_worker);
    // An automatic connection is queued when the signal comes from another thread than the
    // receiver's. Thus this controller's slots run on its own thread, while the calibration runs
    // on the worker.
    checkedConnect(m_calibrator, SIGNAL(sgFinished(bool)), this, SLOT(onFinished(bool)), Qt::AutoConnection);
    checkedConnect(m_calibrator, SIGNAL(sgTakeMeasurement()), this, SLOT(onTakeMeasurement()), Qt::AutoConnection);
    checkedConnect(m_worker, SIGNAL(started()), m_calibrator, SLOT(onPerformDDCCalibration()), Qt::AutoConnection);
}

WinDisplayController::~WinDisplayController()
{
    // The run uses the calibrator and the library: end it before they go.
    stopWorkerThread();
    // The QThread itself goes later, as a child of this object.
    delete m_calibrator;
    if (m_ddc) {
        m_ddc->ddc_CleanUp();
        delete m_ddc;
    }
}

bool WinDisplayController::isRunning() const
{
    return m_worker->isRunning();
}

bool WinDisplayController::attachObservers()
{
    // Returning here keeps a second call from cleaning up libraries that are already in use.
    if (m_interfacesReady)
        return true;
    bool result = false;
    if (Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance()) {
        monitorInterface->MonitorIF_CleanUp();
        if (monitorInterface->MonitorIF_Init()) {
            m_interfacesReady = true;
            result = true;
        }
    }
    if (!m_ddc)
        return result;
    // The DDC library is started even when the interface is ready; its failure then does not undo
    // that success.
    m_ddc->ddc_CleanUp();
    if (m_ddc->ddc_Init()) {
        m_interfacesReady = true;
        return true;
    }
    if (!m_ddc->InitMessage().empty())
        Logger::display()->error(LOG_HERE, QString::fromStdString(m_ddc->InitMessage()));
    return result;
}

void WinDisplayController::startCalibration()
{
    // The thread runs from start() until onFinished has ended it, so its state serves as the guard
    // against a second run.
    if (m_worker->isRunning()) {
        Logger::display()->error(LOG_HERE, QStringLiteral("A calibration is already running; the start is refused."));
        return;
    }
    DisplayProfileOptionsInfo* opts = options();
    const QRect screen = profiledDisplayGeometry(opts);
    // The look-up point lies 10 pixels inside the corner: a screen at (1920, 0) is probed at
    // (1930, 10).
    const int x = screen.x() + 10, y = screen.y() + 10;
    short index = -1;
    if (Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance())
        monitorInterface->GetDisplayIndex(&index, x, y);
    const int monitor = opts ? opts->displayIndex : 0;
    // The interface knows this monitor, so its settings are saved before the run changes them. A
    // failed save is logged and the run still starts.
    if (index != -1) {
        if (opts)
            opts->setHardwareCalibrated(true);
        if (!MonitorSettingsUtil::instance()->saveSettings(monitor, true))
            Logger::display()->error(LOG_HERE,
                                QStringLiteral("Failed to save the state of the monitor-interface display at index %1").arg(monitor));
    } else {
        if (opts)
            opts->setHardwareCalibrated(false);
        // The DDC look-up takes unsigned coordinates; a negative one would wrap to a huge value,
        // so it is raised to 0.
        if (m_ddc)
            m_ddc->GetDisplayIndex(&index, (unsigned long)(std::max(0, x)), (unsigned long)(std::max(0, y)));
    }
    // Both stay -1 for a native white point or when the coordinates cannot be read. The list holds
    // Y, x, y, and luminance is passed separately.
    double whiteX = -1.0, whiteY = -1.0;
    if (opts && !opts->isWhitePointNative()) {
        const QList<double> white = opts->whitePointCoordinates();
        if (white.size() == 3) {
            whiteX = white[1];
            whiteY = white[2];
        } else {
            Logger::display()->error(LOG_HERE, QStringLiteral("ADC Failed to get white Yxy"));
        }
    }
    const double luminance = opts ? opts->targetLuminance() : 0.0;
    if (!m_calibrator)
        return;
    // The parameters must be set before the thread starts, since its started signal launches the
    // calibration at once.
    m_calibrator->setParameters(index, opts && opts->isHardwareCalibrated(), luminance, whiteX, whiteY);
    m_worker->start();
}

void WinDisplayController::deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                                                 const std::vector<TorvaneDevice::Measurement>& records)
{
    if (!controller)
        return;
    KvCT::MeasuredColorValue value(5, nullptr);
    if (records.empty() || !processMeasurements(records[0], value))
        Logger::display()->error(LOG_HERE,
                            QStringLiteral("WinDisplayController::received measurement(). Error with measurement data"));
    // Delivered even after an error: the run is waiting for an answer, and a value without Yxy
    // ends it as failed.
    m_calibrator->deliver(value);
}

void WinDisplayController::onTakeMeasurement()
{
    // No instrument to ask: the run cannot go on.
    if (!takeMeasurement())
        m_calibrator->cancel();
}

void WinDisplayController::onFinished(bool failed)
{
    // The thread is ended before sgFinished goes out, so a listener can normally start the next
    // run straight away.
    m_worker->quit();
    if (!m_worker->wait(kWorkerStopTime))
        Logger::display()->error(LOG_HERE, QStringLiteral("The calibration thread did not end in time."));
    // Takes back the flag that startCalibration set ahead of the result.
    if (options() && options()->isHardwareCalibrated() && failed)
        options()->setHardwareCalibrated(false);
    emit sgFinished(failed);
}

void WinDisplayController::stopWorker()
{
    m_calibrator->cancel();
}
