#pragma once

#include <QString>

class DisplayProfileOptionsInfo;

// A display or projector settings file: the options' display-profile parameters for the workflow
// type as CxF3 text in UTF-8, saved whole through FileUtilities::saveFile, so a failed save keeps
// the old file. The hardware-calibrated flag is left out of the parameters.
namespace DisplaySettingsFile {

enum class Saved { Yes, NoData, NotWritten };
// NotWritten sets reason (when given) to the file and the system's cause: "<path>: Permission denied".
Saved write(DisplayProfileOptionsInfo& options, int workflowType, const QString& path, QString* reason = nullptr);
// Writes as write() does and tells why a save failed: empty when saved, else the sentence for the
// log (and the page's message), with the path and the system's cause.
QString save(DisplayProfileOptionsInfo& options, int workflowType, const QString& path);

} // namespace DisplaySettingsFile
