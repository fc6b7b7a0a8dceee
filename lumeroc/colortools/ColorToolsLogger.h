#pragma once

#include "LogLocation.h"
#include "MultiLogger.h"

#include <QString>

class LogStream;

namespace KvCT {

// The colour value library's logger: the process's one MultiLogger, with the streams 0 to 3
// named "ColorTools". The library reports on stream 0.
class ColorToolsLogger : public MultiLogger
{
public:
    ColorToolsLogger();
    ~ColorToolsLogger() override;

    // Sets up the process's logger (once) and returns it; null when another kind of MultiLogger
    // is already the process's, or when one of the four streams exists already.
    static ColorToolsLogger* setUp();
    static LogStream* stream(int id);

    // The library's reports on stream 0; dropped when the logger was never set up.
    static void reportError(const QMessageLogContext& where, const QString& text);
    static void reportMessage(const QString& text);
};

} // namespace KvCT

// Reports an error of the colour value library with the source location of the statement.
#define KVCT_LOG_ERROR(text) ::KvCT::ColorToolsLogger::reportError(LOG_HERE, (text))
