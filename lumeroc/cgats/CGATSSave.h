#pragma once

#include "LogLocation.h"
#include <QString>

#include <functional>

class QTextStream;

// Writes a file whole or not at all: write fills the stream; a refused opening is logged at location
// ("Error opening file for writing: <path>"), then every failed save with the path and the system's
// reason; a failed write or stream leaves the file that was at path as it was. True once the new
// file is in place (os::saveFile).
bool saveWholeFile(const QString& path, const QMessageLogContext& location, const std::function<bool(QTextStream&)>& write);

// Why the last saveWholeFile of this thread failed ("<path>: No space left on device", or that the
// text could not be made), for the page that asked; empty after a save that succeeded, before the
// first one and after clearCgatsSaveError.
QString lastCgatsSaveError();
void clearCgatsSaveError();
