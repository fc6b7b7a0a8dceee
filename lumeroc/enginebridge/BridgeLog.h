#pragma once

#include "LogLocation.h"
#include <QString>

class Logger;

// The two log files of the engine bridge: the main log and the display log (the display-side
// operations). Lines go nowhere when the log file cannot be made.
namespace BridgeLog {

Logger* main();
Logger* display();
void error(Logger* log, const QMessageLogContext& location, const QString& message);
void info(Logger* log, const QString& message);

// What the engine says of its call that has just failed on this thread with status: "<status
// name>: <the engine's reason>" (the file and the system's cause, Little CMS's explanation of a
// damaged profile), or the status name alone when the engine gave no reason of its own. The engine
// keeps the reason of the thread's last failure only: this is read right after the failed call,
// and only for a status the engine gave (never one the bridge set itself).
QString engineFailure(int status);
// A report's text followed by the engine's account of the failed call: "<text> (<engineFailure>)".
QString withEngineFailure(const QString& text, int status);

} // namespace BridgeLog
