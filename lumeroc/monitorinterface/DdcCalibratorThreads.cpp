/*
 * Runs a monitor calibration on one thread while the readings it needs are taken on another. The
 * run holds the shared mutex and passes itself to the library, whose calls to `measure` emit a
 * request and wait on the condition until `deliver` or `cancel` wakes them. The library's error
 * word is then logged and reduced to a result number, and the finished signal goes out once the
 * mutex is free.
 */
#include "DdcCalibratorThreads.h"

#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MonitorControl.h"
#include "YxyColorValue.h"

#include "Corvex.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

namespace {

// The index is the bit number in the error word, so the order matters; a null entry is a bit that
// is not logged.
const char* const kErrorNames[16] = {
    "MEASUREMENT_DID_NOT_SETTLE", "MAX_LUMINANCE_TOO_LOW", "MIN_LUMINANCE_TOO_HIGH",
    "DESIRED_LUMINANCE_LIMIT_NOT_REACHED", "NO_CAP_STRING", "NO_SELECT_COLOR_PRESET", "NO_USER_COLOR_PRESET",
    "NO_USER1_PRESET", "NO_RGB_GAINS", "RGB_CAL_BAD", "NO_CONTRAST_CONTROL", "NO_USER_PRESET1",
    "RGB_CAL_NOT_ENOUGH_RESOLUTION", "SAT_NO_CONTROLS", nullptr, "FAIL",
};

} // namespace

VormDDCCalibratorThread::VormDDCCalibratorThread(DisplayProfileOptionsInfo* options, QMutex* mutex,
                                                 QWaitCondition* condition)
    : m_options(options)
    , m_mutex(mutex)
    , m_condition(condition)
{
}

VormDDCCalibratorThread::~VormDDCCalibratorThread() = default;

KvCT::MeasuredColorValue& VormDDCCalibratorThread::sharedMeasurement()
{
    // Created once on first use and never deleted, so it outlives every thread that may still
    // touch it.
    static auto* value = [] {
        auto* v = new KvCT::MeasuredColorValue();
        v->clear();
        return v;
    }();
    return *value;
}

void VormDDCCalibratorThread::deliver(const KvCT::MeasuredColorValue& reading)
{
    // During a run this blocks until `measure` waits or pauses, so the value never changes while
    // the run reads it.
    QMutexLocker locker(m_mutex);
    sharedMeasurement() = reading;
    m_arrived = true;
    m_condition->wakeAll();
}

void VormDDCCalibratorThread::cancel()
{
    // Set before locking, so a run that is busy holding the mutex already sees it. Taking the
    // mutex before waking closes the gap between the run's check of the flag and its wait, where a
    // wake would be lost.
    m_cancelled = true;
    QMutexLocker locker(m_mutex);
    m_condition->wakeAll();
}

bool VormDDCCalibratorThread::measure(double* out, std::int32_t)
{
    // Called on the calibrating thread, which holds the shared mutex.
    if (m_cancelled || QThread::currentThread()->isInterruptionRequested())
        return false;
    // Cleared before the request goes out, so a late reading from an earlier request cannot end
    // this wait.
    m_arrived = false;
    sharedMeasurement().clear();
    emit sgTakeMeasurement();
    // One deadline covers the whole loop: a wake without a reading does not start the time anew.
    const QDeadlineTimer deadline{qint64(m_readingTimeLimit)};
    while (!m_arrived && !m_cancelled && !QThread::currentThread()->isInterruptionRequested()) {
        if (!m_condition->wait(m_mutex, deadline))
            break;
    }
    // The flag decides, not the reason the wait ended: a reading that arrived together with a
    // cancel is still used.
    if (!m_arrived) {
        Logger::display()->error(LOG_HERE,
                            m_cancelled ? QStringLiteral("The reading was cancelled")
                                        : QStringLiteral("No reading arrived in time"));
        m_cancelled = true;   // the run is over: later calls answer at once
        return false;
    }
    KvCT::ColorValue* held = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    if (!sharedMeasurement().colorValue(KV_CS_YXY, held) || !held || !held->asYxy(yxy) || !yxy) {
        Logger::display()->error(LOG_HERE,
                            QStringLiteral("Failed to get Yxy color value from measurement"));
        return false;
    }
    out[0] = yxy->Y();
    out[1] = yxy->x();
    out[2] = yxy->y();
    // The values are already copied out, so `deliver` and `cancel` may take the mutex during the
    // pause. It must be locked again before returning, because the caller's locker still counts on
    // holding it.
    m_mutex->unlock();
    monitorcontrol::pause(kAfterReadingPause);
    m_mutex->lock();
    return true;
}

// The first matching flag wins: no capability string together with no controls gives 3, not 4. A
// word with none of the tested flags gives 1.
int VormDDCCalibratorThread::ddcResult(unsigned int word)
{
    if (word & DDC_FAIL)
        return 13;
    if (word & DDC_NO_CAP_STRING)
        return 3;
    if (word & DDC_NO_SELECT_COLOR_PRESET)
        return 12;
    if (word & DDC_SAT_NO_CONTROLS)
        return 4;
    return 1;
}

int VormDDCCalibratorThread::interfaceResult(unsigned int word)
{
    if (word & MONITORIF_FAIL)
        return 13;
    if (word & MONITORIF_SAT_NO_CONTROLS)
        return 4;
    return 1;
}

void VormDDCCalibratorThread::logErrorWord(unsigned int word, bool monitorInterface)
{
    // For example, 0x4021 has bits 0, 5 and 14 set and logs two lines, as bit 14 has no name.
    for (int bit = 0; bit < 16; ++bit) {
        if (!(word & (1u << bit)) || !kErrorNames[bit])
            continue;
        Logger::display()->info(QStringLiteral("DDC error: %1_%2")
                               .arg(monitorInterface ? QStringLiteral("MONITORIF") : QStringLiteral("DDC"),
                                    QLatin1String(kErrorNames[bit])));
    }
}

WinDDCCalibratorThread::WinDDCCalibratorThread(DisplayProfileOptionsInfo* options, QMutex* mutex,
                                               QWaitCondition* condition, Cbqs_ddc_win* ddc)
    : VormDDCCalibratorThread(options, mutex, condition)
    , m_ddc(ddc)
{
}

void WinDDCCalibratorThread::setParameters(short displayIndex, bool monitorInterface, double luminance, double whiteX,
                                           double whiteY)
{
    m_displayIndex = displayIndex;
    m_monitorInterface = monitorInterface;
    m_luminance = luminance;
    m_whiteX = whiteX;
    m_whiteY = whiteY;
    parametersUpdated();
}

void WinDDCCalibratorThread::onPerformDDCCalibration()
{
    bool failed = true;
    {
        QMutexLocker locker(m_mutex);
        beginRun();
        bool ok = false;
        Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
        if (monitorInterface && m_monitorInterface) {
            ok = monitorInterface->PreCalibrate(this, m_displayIndex, m_luminance, m_whiteX, m_whiteY);
            const unsigned int word = monitorInterface->GetError();
            logErrorWord(word, true);
            m_result = interfaceResult(word);
            failed = !(ok && m_result == 1);
        }
        // A cancelled run goes no further: the instrument is gone.
        if (!ok && m_ddc && !isCancelRequested()) {
            // Reached only when the monitor interface was not used or returned false; a true
            // return with a bad error word stays failed without a second try.
            ok = m_ddc->PreCalibrate(this, m_displayIndex, m_luminance, m_whiteX, m_whiteY);
            const unsigned int word = m_ddc->GetError();
            logErrorWord(word, false);
            m_result = ddcResult(word);
            failed = !(ok && m_result == 1);
        }
        // This replaces the number taken from the error word, so 3, 4, 12 and 13 survive only when
        // the library returned true.
        if (!ok) {
            m_result = 2;
            failed = true;
        }
        if (m_options)
            m_options->ddcCalibrationFailed = failed;
    }
    // Emitted after the locker's scope has ended, so a directly connected slot can take the mutex
    // without deadlock.
    emit sgFinished(failed);
    // On the worker thread: end its event loop once this run is over (a quit asked for before the
    // loop started would be lost).
    if (thread() == QThread::currentThread() && QCoreApplication::instance()
        && thread() != QCoreApplication::instance()->thread())
        QTimer::singleShot(0, this, [] { QThread::currentThread()->quit(); });
}
