// The standard colorimetric tables of data/colorimetry, compiled into the engine: CSV text parsed into
// columns on first use.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace corvex {

class StandardTables
{
public:
    struct Table {
        std::vector<double> wavelengths;
        std::map<std::string, std::vector<double>> columns; // NaN for an empty cell
    };

    // The table of a file in data/colorimetry without its ".csv"; throws std::runtime_error when the
    // table is not compiled in or cannot be parsed.
    static const Table& table(const std::string& name);

    static Table parse(const std::string& text);
};

} // namespace corvex
