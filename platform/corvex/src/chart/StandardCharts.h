// The standard CMYK charts (ECI 2002, IT8.7/3, IT8.7/4): their published device values, read when
// they are asked for from the characterisation data installed in the system's colour folder.
#pragma once

#include <string>
#include <vector>

namespace corvex {
namespace chart {

// One standard chart: the file of published data that holds its device values and its patch count.
struct StandardChart {
    const char* name;     // for messages: "ECI 2002"
    const char* fileName; // looked for as color/icc/<fileName> in the XDG data folders
    int patches;
};

// The chart of KvChartCreate's chart type 10 (ECI 2002), 11 (IT8.7/3) or 12 (IT8.7/4); null for
// another type.
const StandardChart* standardChart(int chartType);

// The colour folders a data file is looked for in, first to last: color/icc of $XDG_DATA_HOME (else
// ~/.local/share), then of each folder of $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
// Folders that are not absolute are left out, as the XDG rules ask.
std::vector<std::string> colorFolders();

// The device values (C, M, Y, K in percent, as the file writes them) of the chart in its patch order,
// from the first colour folder that holds its file. CX_NOT_PRESENT when none does, with a reason that
// names the file, the folders and the package that installs it; otherwise what readChartValues says.
std::vector<std::vector<double>> standardChartValues(const StandardChart& chart);

// The bounds of the reader. The published files are 50 to 130 kB with 11 fields a row; the bounds
// leave room for a file that carries more columns (spectra) and still keep a hostile file cheap.
constexpr long kMaxDataFileBytes = 4L << 20;
constexpr int kMaxDataFields = 128;
constexpr int kMaxDataSets = 10000;

// The CMYK values of a CGATS characterisation file ("CTI3") of the given chart: a regular file of at
// most kMaxDataFileBytes, NUMBER_OF_FIELDS (when given) matching its data format of at most
// kMaxDataFields fields, among them SAMPLE_ID, CMYK_C, CMYK_M, CMYK_Y and CMYK_K (found by name),
// NUMBER_OF_SETS the chart's patch count, then exactly that many rows, each with every field, its
// SAMPLE_ID the row's number (1 to N, in order) and its four CMYK values numbers from 0 to 100, then
// END_DATA. Anything else fails (CX_FILE_OPEN_ERROR, CX_FILE_READ_ERROR, CX_FILE_DATA_ERROR) with a
// reason that names the file, the line, what was found and what was allowed; nothing is kept from a
// file that fails.
std::vector<std::vector<double>> readChartValues(const std::string& path, const StandardChart& chart);

} // namespace chart
} // namespace corvex
