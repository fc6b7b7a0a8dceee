/*
 * Turns compiled-in CSV text into columns of doubles, keeping each parsed table for the life of
 * the process. A lookup by name returns the cached table, or fetches the text and parses it under
 * the same lock. A failure throws and caches nothing, so a later call tries again.
 */
#include "StandardTables.h"

#include "StandardTableData.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace corvex {

namespace {

std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    // getline yields no cell after a final comma: "380,1," gives two cells, and this adds the
    // empty third.
    if (!line.empty() && line.back() == ',')
        cells.emplace_back();
    return cells;
}

double parseCell(const std::string& cell)
{
    std::size_t begin = cell.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::nan("");
    const char* start = cell.c_str() + begin;
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start)
        throw std::runtime_error("bad number in colorimetric table: " + cell);
    return value;
}

} // namespace

StandardTables::Table StandardTables::parse(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line))
        throw std::runtime_error("empty colorimetric table");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> header = splitLine(line);
    if (header.size() < 2)
        throw std::runtime_error("colorimetric table without columns");
    Table table;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> cells = splitLine(line);
        // Pads a short row with empty cells, which parse to NaN, and drops cells beyond the
        // header, so entry k of a column belongs to wavelengths[k].
        cells.resize(header.size());
        table.wavelengths.push_back(parseCell(cells[0]));
        for (std::size_t i = 1; i < header.size(); ++i)
            table.columns[header[i]].push_back(parseCell(cells[i]));
    }
    return table;
}

const StandardTables::Table& StandardTables::table(const std::string& name)
{
    static std::mutex mutex;
    // Never deleted, so returned references stay valid during static destruction; map nodes do not
    // move when other tables are added.
    static std::map<std::string, Table>* tables = new std::map<std::string, Table>;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = tables->find(name);
    if (it != tables->end())
        return it->second;
    const char* text = standardTableText(name);
    if (!text)
        throw std::runtime_error("colorimetric table not compiled in: " + name);
    return tables->emplace(name, parse(text)).first->second;
}

} // namespace corvex
