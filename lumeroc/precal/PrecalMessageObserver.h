#pragma once

#include "IMessageObserver.h"

#include <QPointer>

#include <atomic>

// The page that shows a hardware calibration's status: a status code, and for each lookup-table
// block (status 9) the progress count. Called on the receiver's own (GUI) thread.
class PrecalStatusReceiver
{
public:
    virtual ~PrecalStatusReceiver() = default;
    virtual void onCalibrationStatus(int code) = 0;
    // Shows the progress bar (making it visible) at that value, 0 to kTableUploadTicks.
    virtual void setCalibrationProgress(int value) = 0;
    // The share of the tables' blocks sent so far, 0 to 1, with every block.
    virtual void setTableFraction(float) {}
    // The ticks of the table uploads of one calibration.
    static constexpr int kTableUploadTicks = 12;
};

// The calibration library's message observer for the hardware-calibration page. The library may
// call it on any thread: every status is queued to the receiver's thread, and is dropped when no
// receiver is set or the receiver has gone.
class PrecalMessageObserver : public IMessageObserver
{
public:
    PrecalMessageObserver() = default;

    // receiver: a QObject that is also a PrecalStatusReceiver (else none is set). Restarts the
    // progress count at 0.
    void setReceiver(QObject* receiver);

    void update(const std::string& text) override;
    void statusUpdate(int code) override;

    static int progressCounter() { return s_progress.load(); }

private:
    QPointer<QObject> m_receiver;
    PrecalStatusReceiver* m_target = nullptr;
    static std::atomic<int> s_progress;
};
