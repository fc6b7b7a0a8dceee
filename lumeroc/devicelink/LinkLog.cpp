#include "LinkLog.h"

#include "Logger.h"

#include <QCoreApplication>

namespace {

Logger* linkLogger()
{
    return Logger::instance(QCoreApplication::applicationName() + QStringLiteral("LinkLogger.txt"));
}

} // namespace

void linkLogInfo(const QString& message)
{
    linkLogger()->info(message);
}

void linkLogError(const QMessageLogContext& location, const QString& message)
{
    linkLogger()->error(location, message);
}
