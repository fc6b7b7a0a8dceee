// How the printer parameter pages write a CxF document they serialised: through a file beside the
// target that replaces it only when complete, each failure a line in the main log.
#pragma once

#include <QString>

namespace CxfSaving {

// Writes text (UTF-8) to path; false, after an error line at location, when text is empty (the
// serialisation failed) or the file cannot be opened or written. With a kind, the start and the
// end of the write are logged as "the <kind> file".
bool writeText(const QString& location, const QString& path, const QString& text, const QString& kind = QString());

} // namespace CxfSaving
