#pragma once

#include "CalibrationValues.h"
#include "CorvexDisplayMatching.h"
#include "ObserverThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <vector>

class IMeasureObserver;

namespace caldrake {

class DisplayController;

// Runs the long operations of a display away from the host's thread: 1 full calibration, 2
// luminance search, 3 optimum-contrast search, 4 sending a stored calibration. It asks the host to
// show and measure patches through the measure observer and sleeps until the host answers.
//
// Every run ends with exactly one sgComplete: 1 for success, otherwise the first error's code or the
// host's cancel code. Each run starts with a clean result and cancel flag. All monitor I/O of a run,
// the OSD unlock after a cancel included, happens on this thread.
class CalibrateThread : public ObserverThread
{
    Q_OBJECT
public:
    explicit CalibrateThread(DisplayController* controller);
    ~CalibrateThread() override;

    // Starts an operation; false while one runs.
    bool startOperation(int operation, double luminance = 0.0);

    // From the host's thread (through the measure observer).
    void cancel(int code);
    bool measurementDone();
    bool isCanceled() const { return m_canceled.load(); }

    bool desiredLuminance(double& value) const;
    bool achievedLuminance(double& value) const;

signals:
    void sgDisplay();
    void sgMeasure();
    void sgComplete(int code);
    void sgEnableMonitor(bool enable);

protected:
    void run() override;

private:
    struct Failure
    {
        int code;
    };

    void status(int code) { emit sgMessage(code); }
    void log(const QString& text) { emit sgMessage(text); }
    void logError(const QString& location, const QString& text) { emit sgError(location, text); }
    void fail(int code);                          // throws Failure unless cancelled (then the cancel code)
    void checkCanceled();
    void require(bool done, int code) { if (!done) fail(code); }   // a step that must succeed

    bool measurePatch(IMeasureObserver* observer, CVAL::CalibrationPatch& patch);
    void prepareDisplay();
    void finishDisplay();
    void runFullCalibration(IMeasureObserver* observer);
    void sendCalibration();
    bool findLuminance(IMeasureObserver* observer);

    // The optimum-contrast search: the highest contrast at which white, red, green and blue still
    // differ from their look at contrast 100; the monitor is set to the lowest of the four.
    // `searchStatus` is 10 on a failed search, 11 when its bounds cross, 1 when a start level is
    // accepted at once.
    bool findOptimumContrast(IMeasureObserver* observer, int& searchStatus);
    bool findMaxContrast(IMeasureObserver* observer, double red, double green, double blue, int& upperBound,
                         int& level, int& searchStatus);
    bool checkInitialContrast(IMeasureObserver* observer, CVAL::CalibrationPatch& reference,
                              CVAL::CalibrationPatch& probe, int level, bool& failed);
    std::uint32_t deltaY(const CVAL::CalibrationPatch& probe, const CVAL::CalibrationPatch& reference) const;

    bool createMatching();
    // The three channels' tables of a stage (0 before the matrix, 1 after) sent, failing with `code`,
    // then kept in the state and logged.
    void loadLuts(int stage, const std::vector<std::uint16_t> (&luts)[3], int code, int channel, const QString& header);
    // The three columns of a stage to a log channel (PreLUT.log, PostLUT.log).
    static void logLuts(int channel, const QString& header, const std::vector<std::uint16_t> (&luts)[3]);
    bool getNextTargets(CVAL::PatchList& patches);
    bool setPatches(const CVAL::PatchList& patches);
    bool getLuts(bool pre, std::vector<std::uint16_t> (&luts)[3]);
    void releaseMatching();

    DisplayController* m_controller;
    int m_operation = 0;
    int m_result = 1;
    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_ended{false};   // the run has reported its end; the thread is returning
    std::atomic<int> m_cancelCode{0};

    std::mutex m_waitLock;
    std::condition_variable m_wake;
    bool m_answered = false;    // a measurement or a cancel arrived; guarded by m_waitLock
    bool m_presetKept = false;  // the run kept the preset for undo (operation 1)

    KvDisplayMatchingObjectRef m_matching = nullptr;
    KvDisplayMatchingParamsRef m_params = nullptr;

    // Read by the host's thread while a search runs.
    std::atomic<double> m_targetLuminance{0.0};
    std::atomic<double> m_achievedLuminance{0.0};
    std::atomic<bool> m_luminanceValid{false};
};

} // namespace caldrake
