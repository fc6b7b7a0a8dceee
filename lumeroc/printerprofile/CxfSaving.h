// How the printer parameter pages write a CxF document they serialised: through the one save of a
// user's file (a temporary beside the target that replaces it only when complete), each failure a
// line in the main log with its reason.
#pragma once

#include "LogLocation.h"
#include <QString>

namespace CxfSaving {

// Writes text (UTF-8) to path; false, after an error line at location, when text is empty (the
// serialisation failed) or the file cannot be made or written. With a kind, the start and the
// end of the write are logged as "the <kind> file". On a failed save reason (when given) names the
// file and the system's cause: "<path>: Permission denied".
bool writeText(const QMessageLogContext& location, const QString& path, const QString& text, const QString& kind = QString(),
               QString* reason = nullptr);

} // namespace CxfSaving
