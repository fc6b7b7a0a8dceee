/*
 * Opens the display away from the GUI thread and emits the result on success, on failure and after
 * a caught exception alike, so the waiting page gets an answer.
 */
#include "ConnectionThread.h"

#include "BaseDisplayController.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "Exception.h"
#include "Logger.h"

#include <QDebug>

void ConnectionThread::run()
{
    qDebug() << "ConnectionThread::run()";
    bool success = false;
    try {
        if (!m_controller)
            throw Exception(QStringLiteral("No controller."));
        int status = 0;
        success = m_controller->openDisplay(status);
        // Stored before the signal goes out, so that a receiver finds it set.
        m_errorCode = status;
    } catch (const std::exception& e) {
        displayLog()->error(LOG_HERE,
                            QString::fromUtf8(e.what()));
        success = false;
    }
    emit sgConnectFinished(success);
}
