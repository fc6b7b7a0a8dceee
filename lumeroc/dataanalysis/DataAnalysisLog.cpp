/*
 * Passes error and information lines to the logger of the customization's log file, looked up anew
 * per call.
 */
#include "DataAnalysisLog.h"

#include "Customization.h"
#include "Logger.h"

namespace DataAnalysisLog {

void error(const QMessageLogContext& where, const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, text);
}

void info(const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->info(text);
}

} // namespace DataAnalysisLog
