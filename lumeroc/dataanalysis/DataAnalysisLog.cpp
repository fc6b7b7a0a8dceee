#include "DataAnalysisLog.h"

#include "Customization.h"
#include "Logger.h"

namespace DataAnalysisLog {

void error(const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(QStringLiteral("DataAnalysis"), text);
}

void info(const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->info(text);
}

} // namespace DataAnalysisLog
