#include "RunProgressControl.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "Exception.h"

KvProgressControlRef RunProgressControl::restart(int* status, const QMessageLogContext& location)
{
    QMutexLocker lock(&m_lock);
    if (m_control) {
        // A run that ended by an exception may have left its control.
        KvProgressControlStopProcess(m_control, status);
        if (*status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Failed calling KvProgressControlStopProcess()").arg(logLocation(location)));
        KvProgressControlObjectRelease(m_control);
        m_control = nullptr;
    }
    m_control = KvProgressControlObjectCreate(100, status);
    m_lastProgress = 0;
    return m_control;
}

bool RunProgressControl::stopRun(KvProgressControlRef control, const QMessageLogContext& location, const QString& succeeded,
                                 const QString& failed)
{
    if (!control)
        return true;
    int status = CX_SUCCESS;
    KvProgressControlStopProcess(control, &status);
    BridgeLog::error(BridgeLog::main(), location, status == CX_SUCCESS ? succeeded : failed);
    return status == CX_SUCCESS;
}

void RunProgressControl::release()
{
    QMutexLocker lock(&m_lock);
    if (m_control)
        KvProgressControlObjectRelease(m_control);
    m_control = nullptr;
}
