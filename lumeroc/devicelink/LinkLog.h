#pragma once

#include "LogLocation.h"
#include <QString>

// Device-link code logs to the file logger named after the application followed by "LinkLogger.txt".
void linkLogInfo(const QString& message);
void linkLogError(const QMessageLogContext& location, const QString& message);
