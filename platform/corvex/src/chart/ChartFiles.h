// The chart's files: TIFF, PDF and EPS pages.
#pragma once

#include "ChartGenerator.h"

#include <string>

namespace corvex {
namespace chart {

// Writes the chart in format (KvChartFileFormat) to path (UTF-8), as KvTestChartSaveBitmapFilesAs
// describes; returns the number of files. Throws a status on failure, leaving no file changed.
int saveChart(const KvTestChartGenerator& generator, const std::string& path, int format);

// A PDF or PostScript string literal, parentheses included: printable ASCII as it is with "(", ")" and
// "\" escaped, Latin-1 letters as octal escapes, everything else as "?".
std::string postScriptString(const std::u16string& text);

} // namespace chart
} // namespace corvex
