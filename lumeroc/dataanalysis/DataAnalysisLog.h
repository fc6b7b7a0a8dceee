#pragma once

#include "LogLocation.h"

#include <QString>

// Error and information lines of the data-compare folder, into the program's main log.
namespace DataAnalysisLog {
void error(const QMessageLogContext& where, const QString& text);
void info(const QString& text);
} // namespace DataAnalysisLog
