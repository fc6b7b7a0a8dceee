#pragma once

#include "GenericCalibrator.h"

#include <QObject>

#include <atomic>
#include <cstdint>

class Cbqs_ddc_win;
class DisplayProfileOptionsInfo;
class QMutex;
class QWaitCondition;

namespace KvCT {
class MeasuredColorValue;
}

// The host's side of a monitor-control library's calibration: answers its callbacks and hands
// each reading it asks for (`measure`, on the calibrating thread) over from the controller, which
// takes it on the GUI thread. The controller's mutex and wait condition are shared: the run holds
// the mutex, `measure` releases it only while it waits.
//
// A wait ends with a reading (`deliver`), with `cancel` (the instrument failed or the run is being
// stopped) or after the reading time limit; without a Yxy reading `measure` answers false, so the
// library ends the run as failed instead of going on with a stale value.
class VormDDCCalibratorThread : public QObject, public CGenericCalibrator
{
    Q_OBJECT

public:
    VormDDCCalibratorThread(DisplayProfileOptionsInfo* options, QMutex* mutex, QWaitCondition* condition);
    ~VormDDCCalibratorThread() override;

    // The last run's result: 1 success, 2 no library could run, 3, 4, 12, 13 from the error word.
    int result() const { return m_result; }
    virtual void parametersUpdated() {}

    // The reading the controller took (locks the shared mutex, wakes the waiting run).
    void deliver(const KvCT::MeasuredColorValue& reading);
    // Ends a waiting `measure` without a reading; the run then fails. Cleared by the next run.
    void cancel();
    bool isCancelRequested() const { return m_cancelled; }

    // The longest wait for one reading (milliseconds; a test may shorten it).
    void setReadingTimeLimit(unsigned long milliseconds) { m_readingTimeLimit = milliseconds; }
    static constexpr unsigned long kReadingTimeLimit = 120000;
    static constexpr int kAfterReadingPause = 200;

    // The process-wide measured value the controller writes and the run reads (under the mutex).
    static KvCT::MeasuredColorValue& sharedMeasurement();

    // The error words' log lines and results (rules of the DDC library and of the monitor interface).
    static int ddcResult(unsigned int word);
    static int interfaceResult(unsigned int word);
    static void logErrorWord(unsigned int word, bool monitorInterface);

    // CGenericCalibrator
    bool setDisplayNumber(std::int32_t) override { return true; }
    bool beginCalibration() override { return true; }
    bool endCalibration() override { return true; }
    bool setProgress(std::int32_t) override { return true; }
    bool measure(double* Yxy, std::int32_t channel) override;
    bool setStatus(std::int32_t) override { return true; }
    bool setResult(std::int32_t) override { return true; }
    bool setWhiteTarget(std::int32_t, std::int32_t) override { return false; }
    bool setWhiteTarget(double) override { return false; }
    bool setLuminanceTarget(std::int32_t) override { return false; }
    std::int32_t timeOutSeconds() override { return 9999; }

signals:
    void sgFinished(bool failed);
    void sgTakeMeasurement();

protected:
    void beginRun() { m_cancelled = false; }

    DisplayProfileOptionsInfo* m_options;
    int m_result = 0;
    QMutex* m_mutex;
    QWaitCondition* m_condition;

private:
    std::atomic<bool> m_cancelled{false};
    bool m_arrived = false;   // under the shared mutex
    unsigned long m_readingTimeLimit = kReadingTimeLimit;
};

// One calibration run through the monitor interface (when the monitor was found there) or the
// DDC library. Lives on the controller's worker thread; ends that thread's event loop itself when
// a run is over, so the controller's waits for the thread are short.
class WinDDCCalibratorThread : public VormDDCCalibratorThread
{
    Q_OBJECT

public:
    WinDDCCalibratorThread(DisplayProfileOptionsInfo* options, QMutex* mutex, QWaitCondition* condition,
                           Cbqs_ddc_win* ddc);

    virtual void setParameters(short displayIndex, bool monitorInterface, double luminance, double whiteX, double whiteY);

public slots:
    void onPerformDDCCalibration();

private:
    Cbqs_ddc_win* m_ddc;
    short m_displayIndex = -1;
    bool m_monitorInterface = false;
    double m_luminance = 0.0;
    double m_whiteX = -1.0, m_whiteY = -1.0;
};
