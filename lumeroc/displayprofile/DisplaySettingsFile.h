#pragma once

#include <QString>

class DisplayProfileOptionsInfo;

// A display or projector settings file: the options' display-profile parameters for the workflow
// type as CxF3 text in UTF-8, written beside the file and renamed over it, so a failed save keeps
// the old file. The hardware-calibrated flag is left out of the parameters.
namespace DisplaySettingsFile {

enum class Saved { Yes, NoData, NotWritten };
Saved write(DisplayProfileOptionsInfo& options, int workflowType, const QString& path);
// Writes as write() does and tells why a save failed: empty when saved, else the sentence for the
// log, with the path.
QString save(DisplayProfileOptionsInfo& options, int workflowType, const QString& path);

} // namespace DisplaySettingsFile
