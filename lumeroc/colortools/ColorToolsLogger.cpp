/*
 * Registers the library's logger as the process's single MultiLogger and sends the reports to its
 * first stream.
 */
#include "ColorToolsLogger.h"

#include "LogStream.h"

namespace KvCT {

namespace {
const char* const kStreamName = "ColorTools";
}

ColorToolsLogger::ColorToolsLogger() = default;

ColorToolsLogger::~ColorToolsLogger() = default;

ColorToolsLogger* ColorToolsLogger::setUp()
{
    if (MultiLogger* existing = existingInstance())
        return dynamic_cast<ColorToolsLogger*>(existing);

    auto* logger = new ColorToolsLogger;
    // The logger is registered before its streams are added; if one fails, both steps are undone,
    // so a later setUp starts from nothing.
    setInstance(logger);
    for (int id = 0; id < 4; ++id) {
        if (!logger->addStream(id, QString::fromLatin1(kStreamName))) {
            delete logger;
            setInstance(nullptr);
            return nullptr;
        }
    }
    return logger;
}

LogStream* ColorToolsLogger::stream(int id)
{
    return MultiLogger::stream(id);
}

void ColorToolsLogger::reportError(const QMessageLogContext& where, const QString& text)
{
    // Without a stream 0 the report is dropped, so reporting works before setUp.
    if (LogStream* s = stream(0))
        s->error(where, text);
}

void ColorToolsLogger::reportMessage(const QString& text)
{
    if (LogStream* s = stream(0))
        s->message(text);
}

} // namespace KvCT
