#pragma once

#include "LogLocation.h"
#include "WorkflowTypes.h"

#include <QString>

// What the profile page's model and view share: the main log, the error box and the workflow they
// serve.
namespace ProfilePageSupport {

// An error line in the main log.
void logError(const QMessageLogContext& where, const QString& message);
// A critical box titled with the application name, over the active window.
void showError(const QString& text);
// The current workflow's type; WorkflowUnknown when there is none.
eWorkflowType currentWorkflowType();

} // namespace ProfilePageSupport
