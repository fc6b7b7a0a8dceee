#include "CGATSLog.h"

#include "Logger.h"

#include <QCoreApplication>

namespace {
Logger* mainLog()
{
    return Logger::instance(QCoreApplication::applicationName() + "Logger.txt");
}
} // namespace

void CGATSLog::error(const QString& location, const QString& message)
{
    mainLog()->error(location, message);
}

void CGATSLog::info(const QString& message)
{
    mainLog()->info(message);
}
