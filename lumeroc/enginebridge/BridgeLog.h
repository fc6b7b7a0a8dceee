#pragma once

#include <QString>

class Logger;

// The two log files of the engine bridge: the main log and the display log (the display-side
// operations). Lines go nowhere when the log file cannot be made.
namespace BridgeLog {

Logger* main();
Logger* display();
void error(Logger* log, const QString& location, const QString& message);
void info(Logger* log, const QString& message);

} // namespace BridgeLog
