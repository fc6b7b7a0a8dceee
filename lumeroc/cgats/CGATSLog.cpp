/*
 * Passes messages on to one application-wide logger and turns exceptions into a logged false.
 */
#include "CGATSLog.h"

#include "Exception.h"
#include "Logger.h"

#include <QCoreApplication>

namespace {
Logger* mainLog()
{
    // The name is put together on each call, so the application name should be set before the
    // first message.
    return Logger::instance(QCoreApplication::applicationName() + "Logger.txt");
}
} // namespace

void CGATSLog::error(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

void CGATSLog::error(const QString& location, const QString& message)
{
    mainLog()->error(location, message);
}

void CGATSLog::info(const QString& message)
{
    mainLog()->info(message);
}

bool CGATSLog::guarded(const QMessageLogContext& location, const QString& unknown, const std::function<bool()>& body)
{
    try {
        return body();
    } catch (const Exception& e) {
        info(QString::fromUtf8(e.what()));
    } catch (...) {
        error(location, unknown);
    }
    return false;
}
