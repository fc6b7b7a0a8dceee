/*
 * Looks up the Logger by the configured scanner log name on each call.
 */
#include "ScannerLog.h"

#include "Customization.h"
#include "Logger.h"

#include <QFileInfo>

void scannerLogError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->scannerLogFileName())->error(where, message);
}
