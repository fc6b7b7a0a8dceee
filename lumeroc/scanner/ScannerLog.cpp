#include "ScannerLog.h"

#include "Customization.h"
#include "Logger.h"

#include <QFileInfo>

void scannerLogError(const char* file, int line, const QString& message)
{
    Logger::instance(Customization::instance()->scannerLogFileName())
        ->error(QStringLiteral("%1:%2").arg(QFileInfo(QString::fromUtf8(file)).fileName()).arg(line), message);
}
