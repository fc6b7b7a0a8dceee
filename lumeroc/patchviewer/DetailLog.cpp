/*
 * Looks up the logger by the customization's log file name on every call.
 */
#include "DetailLog.h"

#include "Customization.h"
#include "Logger.h"

void detailLogError(const QString& module, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(module, message);
}
