/*
 * Writes the bridge's log lines, dropping them when there is no logger, and puts an engine status
 * into words for them.
 */
#include "BridgeLog.h"

#include "Customization.h"
#include "Logger.h"

#include "Corvex.h"

namespace BridgeLog {

Logger* main()
{
    return Logger::instance(Customization::instance()->loggerFileName());
}

Logger* display()
{
    return Logger::instance(Customization::instance()->displayLoggerFileName());
}

void error(Logger* log, const QMessageLogContext& location, const QString& message)
{
    if (log)
        log->error(location, message);
}

void info(Logger* log, const QString& message)
{
    if (log)
        log->info(message);
}

QString engineFailure(int status)
{
    const QString name = QString::fromLatin1(KvStatusName(status));
    // A call that succeeded leaves the reason of an earlier failure: it is no account of this one.
    if (status == CX_SUCCESS)
        return name;
    const QString reason = QString::fromUtf8(KvLastErrorReason());
    // A reason that only repeats the status name is dropped, so no line reads "name: name".
    if (reason.isEmpty() || reason == name)
        return name;
    return name + QStringLiteral(": ") + reason;
}

QString withEngineFailure(const QString& text, int status)
{
    // Both texts go in with one arg() call, so a "%2" inside a file path is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(text, engineFailure(status));
}

} // namespace BridgeLog
