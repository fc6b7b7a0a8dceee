#pragma once

#include "LogLocation.h"

#include <QString>

// Error lines of the scanner pipeline, to the scanner log, tagged with the source file and line.
void scannerLogError(const QMessageLogContext& where, const QString& message);

#define SCANNER_LOG_ERROR(message) scannerLogError(LOG_HERE, message)
