// The standard CMYK charts' device values from the published characterisation files: where they are
// looked for, and a small bounded reader of their CGATS tables.
#include "StandardCharts.h"

#include "CorvexStatus.h"
#include "EngineObjects.h"
#include "RegularFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace corvex {
namespace chart {

namespace {

// The charts and the files that hold them. The three ECI 2002 files of the package (FOGRA28L, 29L,
// 30L) share one list of device values, and so do its IT8.7/4 files (FOGRA39L, 40L, TR003, TR005,
// TR006); one file of each is read.
const StandardChart kCharts[] = {
    {"ECI 2002", "FOGRA28L.ti3", 1485},
    {"IT8.7/3", "TR002.ti3", 928},
    {"IT8.7/4", "FOGRA39L.ti3", 1617},
};

// Used only in the error text of standardChartValues, to tell the user what to install; no path is
// built from it.
constexpr const char* kPackage = "icc-profiles-free";
// In the order C, M, Y, K, which is the order of the four values in each returned row, whatever
// order the file's own columns have.
const char* const kCmykFields[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

// False for a null pointer and for an empty string, so a getenv result can be passed in unchecked.
bool absolute(const char* path) { return path && path[0] == '/'; }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The whitespace-separated words of a line (the published files quote no value in their data).
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !blank(line[end]))
            ++end;
        // Trailing blanks leave end equal to at, and no word is added. A word is therefore never
        // empty, and a blank line gives an empty list; read() relies on both when it looks at
        // words[0][0].
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool wholeNumber(const std::string& word, long* value)
{
    const char* end = word.data() + word.size();
    const std::from_chars_result r = std::from_chars(word.data(), end, *value);
    // The whole word has to be consumed: "12.5" stops at the point and "12x" at the x, so both are
    // refused. A number too large for long sets ec and is refused as well.
    return r.ec == std::errc() && r.ptr == end;
}

// A number as CGATS writes it ("12", "12.5", "1e2"), independent of the process's locale.
bool realNumber(const std::string& word, double* value)
{
    const char* end = word.data() + word.size();
    const std::from_chars_result r = std::from_chars(word.data(), end, *value);
    // from_chars also accepts "inf" and "nan". The finite test matters for NaN above all, since it
    // would pass both comparisons of the range check in row().
    return r.ec == std::errc() && r.ptr == end && std::isfinite(*value);
}

// The file's bytes: a regular file of at most kMaxDataFileBytes, read whole. Read in pieces up to one
// byte over the cap, so that a file that grows while it is read is held to the cap as well.
std::string fileBytes(const std::string& path)
{
    std::string why;
    const int fd = os::openRegularFile(path.c_str(), &why);
    if (fd < 0)
        fail(CX_FILE_OPEN_ERROR, path + ": " + why);
    std::string bytes;
    char piece[65536];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        // A signal that interrupts the read is no failure; the same piece is asked for again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0 || bytes.size() > std::size_t(kMaxDataFileBytes))
            break;
        bytes.append(piece, std::size_t(got));
    }
    ::close(fd);
    if (error)
        fail(CX_FILE_READ_ERROR, path + ": " + std::strerror(error));
    if (bytes.size() > std::size_t(kMaxDataFileBytes))
        fail(CX_FILE_DATA_ERROR, path + ": more than " + std::to_string(kMaxDataFileBytes) +
                                     " bytes, a characterisation file is read up to that size");
    return bytes;
}

// Reads the table of one file; every refusal names the file and the line.
class TableReader
{
public:
    // Path and chart are kept as references, so both must outlive the reader, as they do in
    // readChartValues.
    TableReader(const std::string& path, const StandardChart& chart) : m_path(path), m_chart(chart) {}

    // Splits the bytes into lines and hands the words of each to take(), which acts by the current
    // state. Blank lines and those starting with # are skipped but still counted, so that refusals
    // give the line an editor shows. Reading stops at END_DATA; whatever follows it is not looked
    // at.
    std::vector<std::vector<double>> read(const std::string& bytes)
    {
        std::size_t at = 0;
        bool first = true;
        // The bound is <= so that a last line without a newline is read and the loop still ends:
        // for "A\nB", at goes 0, 2, 4 against a size of 3. Empty input gives one empty line and
        // ends in the refusal for a file without a table.
        while (at <= bytes.size() && m_state != State::Done) {
            std::size_t end = bytes.find('\n', at);
            if (end == std::string::npos)
                end = bytes.size();
            std::string line = bytes.substr(at, end - at);
            at = end + 1;
            ++m_line;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // A UTF-8 byte order mark would otherwise stick to the first word, and the signature
            // test below would refuse the file.
            if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);
            const std::vector<std::string> words = wordsOf(line);
            if (words.empty() || words[0][0] == '#')
                continue;
            if (first) {
                first = false;
                if (words[0] != "CTI3" && words[0].compare(0, 5, "CGATS") != 0)
                    refuse("\"" + words[0] + "\" where a characterisation file begins with CTI3 or CGATS");
                continue;
            }
            take(words);
        }
        if (first)
            refuse(0, "the file holds no CGATS table");
        if (m_state != State::Done)
            refuse(0, "the file ends after " + std::to_string(m_rows.size()) + " of " + std::to_string(m_sets) +
                          " rows, without END_DATA: it is cut short");
        // A member is not moved implicitly on return, so the move spares a copy of all rows. It
        // also empties the reader, which serves for one read.
        return std::move(m_rows);
    }

private:
    // The normal path is Header, Format, back to Header, Data, Done. Only END_DATA with the full
    // number of rows leads to Done, so any other state at the end of the bytes means a truncated
    // table.
    enum class State { Header, Format, Data, Done };

    [[noreturn]] void refuse(int line, const std::string& what) const
    {
        fail(CX_FILE_DATA_ERROR, m_path + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + what +
                                     " (the " + m_chart.name + " chart's published data)");
    }
    [[noreturn]] void refuse(const std::string& what) const { refuse(m_line, what); }

    void take(const std::vector<std::string>& words)
    {
        switch (m_state) {
        case State::Header: header(words); break;
        case State::Format: format(words); break;
        case State::Data: row(words); break;
        case State::Done: break;
        }
    }

    // Takes a keyword line of exactly two words and returns its number within 1 to most. As 0 is
    // never returned, a 0 in m_declaredFields or m_sets means that the keyword has not been seen.
    long count(const std::vector<std::string>& words, long most)
    {
        long n = 0;
        if (words.size() != 2 || !wholeNumber(words[1], &n))
            refuse(words[0] + " without a whole number");
        if (n < 1 || n > most)
            refuse(words[0] + " " + words[1] + ", this reader takes 1 to " + std::to_string(most));
        return n;
    }

    // Keywords other than the four handled here are passed over, so descriptive header lines need
    // no entry.
    void header(const std::vector<std::string>& words)
    {
        const std::string& key = words[0];
        if (key == "NUMBER_OF_FIELDS") {
            m_declaredFields = int(count(words, kMaxDataFields));
        } else if (key == "NUMBER_OF_SETS") {
            m_sets = int(count(words, kMaxDataSets));
            if (m_sets != m_chart.patches)
                refuse("NUMBER_OF_SETS " + words[1] + ", the chart has " + std::to_string(m_chart.patches) +
                       " patches");
        } else if (key == "BEGIN_DATA_FORMAT") {
            if (!m_fields.empty())
                refuse("a second BEGIN_DATA_FORMAT");
            // The state must change before the rest of the line is handed on: if END_DATA_FORMAT
            // stands on this same line, endFormat() sets the state back to Header, and a later
            // assignment would undo that.
            m_state = State::Format;
            format({words.begin() + 1, words.end()});
        } else if (key == "BEGIN_DATA") {
            beginData();
        }
    }

    // Collects field names over as many lines as the file uses, until END_DATA_FORMAT.
    void format(const std::vector<std::string>& words)
    {
        for (const std::string& w : words) {
            if (w == "END_DATA_FORMAT") {
                endFormat();
                return;
            }
            if (int(m_fields.size()) == kMaxDataFields)
                refuse("more than " + std::to_string(kMaxDataFields) + " fields in the data format");
            // Columns are found by name and fieldIndex() takes the first match, so a repeated name
            // would leave open which column is meant.
            for (const std::string& f : m_fields)
                if (f == w)
                    refuse("the field " + w + " twice in the data format");
            m_fields.push_back(w);
        }
    }

    int fieldIndex(const char* name) const
    {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i] == name)
                return int(i);
        refuse("the data format has no " + std::string(name) + " field (it has " + joined(m_fields) + ")");
    }

    // Resolves the needed columns once, so that row() can index directly. Other fields may stand
    // anywhere among them: with SAMPLE_ID CMYK_K CMYK_C CMYK_M CMYK_Y, m_cmyk becomes 2, 3, 4, 1.
    // NUMBER_OF_FIELDS is optional here and is compared only if it was read before.
    void endFormat()
    {
        m_state = State::Header;
        m_sampleId = fieldIndex("SAMPLE_ID");
        for (std::size_t k = 0; k < 4; ++k)
            m_cmyk[k] = fieldIndex(kCmykFields[k]);
        if (m_declaredFields > 0 && m_declaredFields != int(m_fields.size()))
            refuse("NUMBER_OF_FIELDS " + std::to_string(m_declaredFields) + ", the data format names " +
                   std::to_string(m_fields.size()));
    }

    void beginData()
    {
        // Only endFormat() leads from Format back to Header, so field names present at this point
        // mean that the format was completed and the column indices are set.
        if (m_fields.empty())
            refuse("BEGIN_DATA before the data format");
        if (m_sets == 0)
            refuse("BEGIN_DATA without NUMBER_OF_SETS before it");
        m_rows.reserve(std::size_t(m_sets));
        m_state = State::Data;
    }

    // Takes one patch per line. Its checks run in a fixed order: the row count first, then the
    // number of words, which guarantees that the column indices lie within the line, and only then
    // the values.
    void row(const std::vector<std::string>& words)
    {
        if (words[0] == "END_DATA") {
            if (int(m_rows.size()) != m_sets)
                refuse("END_DATA after " + std::to_string(m_rows.size()) + " of the " + std::to_string(m_sets) +
                       " rows");
            m_state = State::Done;
            return;
        }
        if (int(m_rows.size()) == m_sets)
            refuse("a row beyond the " + std::to_string(m_sets) + " of NUMBER_OF_SETS");
        if (words.size() != m_fields.size())
            refuse(std::to_string(words.size()) + " values, the data format has " + std::to_string(m_fields.size()) +
                   " fields");
        // Samples must be numbered from 1 without gaps, so a row's position identifies its patch:
        // after three rows only SAMPLE_ID 4 is accepted. A missing, repeated or reordered line is
        // caught here at once, not at END_DATA.
        const long expected = long(m_rows.size()) + 1;
        long id = 0;
        if (!wholeNumber(words[std::size_t(m_sampleId)], &id) || id != expected)
            refuse("SAMPLE_ID " + words[std::size_t(m_sampleId)] + " where patch " + std::to_string(expected) +
                   " comes");
        std::vector<double> values(4);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string& w = words[std::size_t(m_cmyk[k])];
            if (!realNumber(w, &values[k]))
                refuse(std::string(kCmykFields[k]) + " \"" + w + "\" is not a number");
            // The values stay in percent as the file has them; they are not scaled to fractions.
            if (values[k] < 0.0 || values[k] > 100.0)
                refuse(std::string(kCmykFields[k]) + " " + w + ", an ink's value runs from 0 to 100 %");
        }
        m_rows.push_back(std::move(values));
    }

    const std::string& m_path;
    const StandardChart& m_chart;
    State m_state = State::Header;
    int m_line = 0;
    int m_declaredFields = 0;
    int m_sets = 0;
    std::vector<std::string> m_fields;
    int m_sampleId = -1;
    std::array<int, 4> m_cmyk{{-1, -1, -1, -1}};
    std::vector<std::vector<double>> m_rows;
};

} // namespace

// Types 10, 11 and 12 map to entries 0, 1 and 2 of kCharts, so the order of that table is part of
// the contract. Any other type gives null. The result points into static data and is not to be
// freed.
const StandardChart* standardChart(int chartType)
{
    return chartType >= 10 && chartType <= 12 ? &kCharts[chartType - 10] : nullptr;
}

// Lists the folders in order of precedence, the user's own before the system's, following the XDG
// base directory rules. Whether a folder exists is not checked here.
std::vector<std::string> colorFolders()
{
    std::vector<std::string> bases;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset and falls back to HOME; if that is not absolute
    // either, no user folder is listed.
    if (absolute(dataHome)) {
        bases.push_back(dataHome);
    } else if (const char* home = std::getenv("HOME"); absolute(home)) {
        bases.push_back(std::string(home) + "/.local/share");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t at = 0;
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(at, end - at);
        // Drops relative entries and empty ones, such as the middle one of "/a::/b".
        if (absolute(dir.c_str()))
            bases.push_back(dir);
        at = end + 1;
    }
    std::vector<std::string> folders;
    for (std::string base : bases) {
        // Trailing slashes go, but the root keeps its one: "/usr/share/" gives
        // "/usr/share/color/icc" and "/" gives "/color/icc".
        while (base.size() > 1 && base.back() == '/')
            base.pop_back();
        folders.push_back(base + (base == "/" ? "" : "/") + "color/icc");
    }
    return folders;
}

// Rows come in patch order, each with C, M, Y and K from 0 to 100. A failure is reported through
// fail(), never as an empty result.
std::vector<std::vector<double>> standardChartValues(const StandardChart& chart)
{
    const std::vector<std::string> folders = colorFolders();
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + chart.fileName;
        struct stat info {};
        // The first folder that has the name is the one read: a file there that cannot be read is
        // reported, not passed over for another folder's.
        if (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
            continue;
        return readChartValues(path, chart);
    }
    fail(CX_NOT_PRESENT, std::string("the ") + chart.name + " chart is made from the published data in " +
                             chart.fileName + ", which none of the colour folders holds (" +
                             (folders.empty() ? std::string("none found") : joined(folders)) +
                             "); the Debian package " + kPackage + " installs it");
}

// Also usable with a path found by other means; the chart supplies the expected number of patches
// and the name for messages.
std::vector<std::vector<double>> readChartValues(const std::string& path, const StandardChart& chart)
{
    const std::string bytes = fileBytes(path);
    return TableReader(path, chart).read(bytes);
}

} // namespace chart
} // namespace corvex
