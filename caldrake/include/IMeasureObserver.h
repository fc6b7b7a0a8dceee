#pragma once

#include "CalibrationValues.h"
#include "CaldrakeExport.h"

#include <QObject>

#include <mutex>

namespace caldrake {
class CalibrateThread;
class DisplayController;
}

// The host's half of the measurement handshake. The calibration thread sets the target, emits
// display() and measure() as queued calls, and sleeps until the host hands the measurement back
// through done() or stops the run through cancel().
class CALDRAKE_EXPORT IMeasureObserver : public QObject
{
    Q_OBJECT
public:
    explicit IMeasureObserver(QObject* parent = nullptr);

    virtual unsigned targetNumber() const { return m_targetNumber; }
    virtual unsigned targetCount() const { return m_targetCount; }
    virtual bool target(CVAL::RgbColorValue& value) const;
    // Stores a measurement for the waiting thread and wakes it; true when stored (or when the run
    // was cancelled meanwhile), false when no patch is waiting.
    virtual bool done(CVAL::YxyColorValue& value);
    // Stops the waiting run with `code` as its completion code.
    virtual void cancel(unsigned int code);

public slots:
    virtual void display() = 0;
    virtual void measure() = 0;
    virtual void complete(int statusCode) = 0;

signals:
    void sgRefreshMonitor();

private:
    friend class caldrake::CalibrateThread;
    friend class caldrake::DisplayController;
    void setTarget(const CVAL::RgbColorValue& target);
    void setMeasurement(CVAL::YxyColorValue* slot);
    void setTargetCount(unsigned count) { m_targetCount = count; }
    void setTargetNumber(unsigned number) { m_targetNumber = number; }
    void setThread(caldrake::CalibrateThread* thread);

    mutable std::mutex m_lock;   // target and measurement slot, shared with the run's thread
    CVAL::RgbColorValue m_target;
    CVAL::YxyColorValue* m_measurement = nullptr;   // the waiting patch's slot
    caldrake::CalibrateThread* m_thread = nullptr;
    unsigned m_targetNumber = 1;
    unsigned m_targetCount = 1;
};
