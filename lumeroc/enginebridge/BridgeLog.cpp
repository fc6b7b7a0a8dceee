#include "BridgeLog.h"

#include "Customization.h"
#include "Logger.h"

namespace BridgeLog {

Logger* main()
{
    return Logger::instance(Customization::instance()->loggerFileName());
}

Logger* display()
{
    return Logger::instance(Customization::instance()->displayLoggerFileName());
}

void error(Logger* log, const QString& location, const QString& message)
{
    if (log)
        log->error(location, message);
}

void info(Logger* log, const QString& message)
{
    if (log)
        log->info(message);
}

} // namespace BridgeLog
