/*
 * Sends the profile page's errors to the log or a message box and looks up the current workflow's
 * type.
 */
#include "ProfilePageSupport.h"

#include "Logger.h"
#include "MessageBoxes.h"
#include "WorkFlow.h"

#include <QApplication>

namespace ProfilePageSupport {

void logError(const QMessageLogContext& where, const QString& message)
{
    // The log's name is built from the application name on each call.
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))->error(where, message);
}

void showError(const QString& text)
{
    showCriticalMessage(QApplication::activeWindow(), QCoreApplication::applicationName(), text, QMessageBox::Ok);
}

eWorkflowType currentWorkflowType()
{
    WorkFlow* workflow = WorkFlow::current();
    return workflow ? workflow->workflowType() : WorkflowUnknown;
}

} // namespace ProfilePageSupport
