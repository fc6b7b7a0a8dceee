#pragma once

#include <QString>

// Error lines of the scanner pipeline, to the scanner log, tagged with the source file and line.
void scannerLogError(const char* file, int line, const QString& message);

#define SCANNER_LOG_ERROR(message) scannerLogError(__FILE__, __LINE__, message)
