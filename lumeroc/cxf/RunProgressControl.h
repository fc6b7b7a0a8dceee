#pragma once

#include "LogLocation.h"
#include "CorvexPrinter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>

// The engine progress control of a bridge's runs, one run at a time: the run replaces it at its start
// and releases it at its end while the program asks for its progress or stops it from another thread.
// Every use holds the one lock.
class RunProgressControl
{
public:
    // Stops and releases the control an earlier run left, then makes this run's with the progress
    // floor back at 0 and returns it. Throws, naming the stop at location, when the earlier run does not
    // stop; status tells whether the engine made the new control.
    KvProgressControlRef restart(int* status, const QMessageLogContext& location);
    void release();
    // Stops the run of a control (true, and no line, for none): one line in the main log at location,
    // succeeded or failed.
    static bool stopRun(KvProgressControlRef control, const QMessageLogContext& location, const QString& succeeded,
                        const QString& failed);
    // Runs use on the control (null without a run) and the last progress a run gave, under the lock.
    template <class Use>
    auto locked(Use use)
    {
        QMutexLocker lock(&m_lock);
        return use(m_control, m_lastProgress);
    }

private:
    QMutex m_lock;
    KvProgressControlRef m_control = nullptr;
    int m_lastProgress = 0;
};
