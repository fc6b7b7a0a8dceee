// The standard CMYK charts (KvChartCreate 10-12): every patch is the published device value in the
// published order, read from the system's colour folders in their XDG order; without the data each
// chart fails naming the package that installs it, and a file that does not fit is refused with the
// line and the reason.
#include "CorvexChart.h"
#include "EngineTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

using namespace corvextest;

namespace {

using ChartRows = std::vector<std::vector<double>>;

// Where Debian's icc-profiles-free puts its characterisation data (scripts/setup installs it).
const std::string kColorFolder = "/usr/share/color/icc/";

// What one chart type must match. The first name in files matters beyond the comparison: the test
// without data expects the failure reason to contain files[0], so reordering a list changes what
// that test asks for.
struct StandardSet {
    int type;
    int patches;
    std::vector<std::string> files; // every file of the package measured on this chart
};
// The patch number is checked twice, against the count the engine reports and against the rows
// read from each listed file. A file added here must therefore carry exactly that many rows, such
// as 1485 for type 10.
const StandardSet kStandardSets[] = {
    {10, 1485, {"FOGRA28L.ti3", "FOGRA29L.ti3", "FOGRA30L.ti3"}},
    {11, 928, {"TR002.ti3"}},
    {12, 1617, {"FOGRA39L.ti3", "FOGRA40L.ti3", "TR003.ti3", "TR005.ti3", "TR006.ti3"}},
};

// A file that cannot be opened gives an empty string and no failure, so callers test for emptiness
// or for the number of rows. Binary mode keeps the carriage returns, which withRowField searches
// for to find the end of a row.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The CMYK columns of a published file, read here on their own: the files give SAMPLE_ID and the
// four CMYK fields first, one row a line between BEGIN_DATA and END_DATA.
ChartRows publishedValues(const std::string& path)
{
    std::istringstream text(fileText(path));
    text.imbue(std::locale::classic());
    ChartRows rows;
    std::string line, format;
    bool data = false;
    while (std::getline(text, line)) {
        // getline stops at the line feed only, so a file with CRLF endings leaves a carriage
        // return on the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The order of these tests matters. BEGIN_DATA is a prefix of BEGIN_DATA_FORMAT, so the
        // format has to be caught first or its field names would be read as patches.
        // END_DATA_FORMAT is kept out of the END_DATA branch for the same reason and falls through
        // unused, as data is still false there.
        if (line.rfind("BEGIN_DATA_FORMAT", 0) == 0) {
            std::getline(text, format);
        } else if (line.rfind("END_DATA", 0) == 0 && line.rfind("END_DATA_FORMAT", 0) != 0) {
            data = false;
        } else if (line.rfind("BEGIN_DATA", 0) == 0) {
            data = true;
        } else if (data) {
            std::istringstream row(line);
            // A new stream takes the global locale, not that of the outer stream, so each row sets
            // the classic one itself; a locale with a decimal comma would otherwise stop at the
            // point in 12.5.
            row.imbue(std::locale::classic());
            int id = 0;
            std::vector<double> cmyk(4);
            row >> id >> cmyk[0] >> cmyk[1] >> cmyk[2] >> cmyk[3];
            // The ids must run 1, 2, 3 without a gap. A line that does not begin with a number
            // leaves id at 0 and so fails here too, while its row is still added and the later ids
            // stay in step.
            EXPECT_EQ(int(rows.size()) + 1, id) << path;
            rows.push_back(cmyk);
        }
    }
    std::istringstream fields(format);
    const std::vector<std::string> names{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    const std::vector<std::string> leading{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    // The size is tested first because std::equal walks all five leading names and would run past
    // the end of a shorter list.
    EXPECT_TRUE(names.size() >= 5 && std::equal(leading.begin(), leading.end(), names.begin())) << path << ": " << format;
    return rows;
}

// Takes over the array: the coordinates are copied out before the release, so the caller must not
// touch colors afterwards.
ChartRows chartValuesOf(KvColorRef* colors, int count)
{
    ChartRows rows;
    for (int i = 0; i < count; ++i) {
        int status = -1;
        EXPECT_EQ(KV_CS_CMYK, KvColorGetColorSpace(colors[i], &status));
        rows.push_back(coordinates(colors[i]));
    }
    KvColorArrayRelease(colors, count);
    return rows;
}

// A chart made now, or the status and reason it failed with.
struct MadeChart {
    // The starting values are ones that success does not leave behind. A count still at -7 after a
    // failure shows that the engine did not write to it, and the tests for missing and refused
    // files check just that.
    ChartRows rows;
    int status = -1;
    int count = -7;
    std::string reason;
};

// Makes one chart and turns the outcome into plain values, so a test has nothing to release. The
// reason is fetched directly after the failing call, and an array must come back exactly when the
// status is success.
MadeChart makeChart(int type, KvInkLimitRef limit = nullptr)
{
    MadeChart m;
    KvColorRef* colors = KvChartCreate(type, limit, &m.count, &m.status);
    if (m.status == CX_SUCCESS)
        m.rows = chartValuesOf(colors, m.count);
    else
        m.reason = KvLastErrorReason();
    EXPECT_EQ(m.status == CX_SUCCESS, colors != nullptr);
    return m;
}

// Points the XDG data folders where a test wants them and puts the process's own back afterwards.
class StandardCharts : public ::testing::Test
{
protected:
    // The values are copied into strings because setenv may invalidate what getenv returned. An
    // unset variable is stored as nullopt, which is not the same as one set to an empty text.
    void SetUp() override
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"})
            if (const char* v = std::getenv(name))
                m_saved.emplace_back(name, std::string(v));
            else
                m_saved.emplace_back(name, std::nullopt);
        // A fatal failure here skips the test body, but TearDown still runs, so the variables have
        // to be saved before this check.
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

    // A folder under the test's own, with its colour folder made.
    std::string dataFolder(const std::string& name)
    {
        // Returns the folder above color/icc, since that is what the XDG variables take; put adds
        // the rest of the path itself. Asking for the same name again is harmless, as mkpath also
        // succeeds on a folder that exists.
        const std::string base = m_dir.path().toStdString() + "/" + name;
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(base + "/color/icc")));
        return base;
    }
    static void put(const std::string& base, const std::string& file, const std::string& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the next chart is made.
        std::ofstream(base + "/color/icc/" + file, std::ios::binary) << bytes;
    }
    static void useFolders(const std::string& home, const char* dirs)
    {
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        // A null dirs unsets the variable instead of emptying it, which leaves the engine to its
        // default system folders.
        dirs ? ::setenv("XDG_DATA_DIRS", dirs, 1) : ::unsetenv("XDG_DATA_DIRS");
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The published file with row `id`'s field `field` (0 the SAMPLE_ID) set to value.
std::string withRowField(std::string text, int id, int field, const std::string& value)
{
    // The line feed before and the space after keep id 1 from matching inside 11 or 100. The text
    // must hold that row and end its lines with CRLF; the carriage return itself stays in place.
    // The row is split into words and joined again with single spaces, so an empty value removes a
    // field: field 10 of 11 set to "" leaves ten values.
    const std::string start = "\n" + std::to_string(id) + " ";
    const std::size_t at = text.find(start) + 1;
    const std::size_t end = text.find('\r', at);
    std::istringstream row(text.substr(at, end - at));
    std::vector<std::string> words{std::istream_iterator<std::string>(row), std::istream_iterator<std::string>()};
    words[std::size_t(field)] = value;
    std::string line;
    for (const std::string& w : words)
        line += (line.empty() ? "" : " ") + w;
    return text.replace(at, end - at, line);
}

// Changes the first occurrence only. A text that lacks it is reported, so a case cannot go on
// unnoticed with an unaltered file.
std::string withReplaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

// Compares the engine's charts with an independent reading of the same files. The doubles are
// compared without tolerance, so a chart that rounds or rescales a value fails.
TEST_F(StandardCharts, EachChartIsThePublishedDeviceValuesInPatchOrderWhateverTheInkLimit)
{
    // The user's own data folder empty, the system's folders as a desktop without XDG_DATA_DIRS has them.
    useFolders(dataFolder("home"), nullptr);
    int status = -1;
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 200, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    for (const StandardSet& s : kStandardSets) {
        SCOPED_TRACE("chart type " + std::to_string(s.type));
        const MadeChart made = makeChart(s.type);
        ASSERT_EQ(CX_SUCCESS, made.status) << made.reason;
        // Both this count and the published one are asserted before the loop over the patches,
        // which indexes the two lists without further checks.
        ASSERT_EQ(s.patches, made.count);
        // Every file measured on the chart lists the same values: the chart's, not one print's.
        for (const std::string& file : s.files) {
            // Checked ahead of the reading, because a missing file would otherwise only show as
            // zero rows.
            ASSERT_EQ(0, ::access((kColorFolder + file).c_str(), R_OK))
                << kColorFolder << file << " is missing: scripts/setup installs icc-profiles-free";
            const ChartRows published = publishedValues(kColorFolder + file);
            ASSERT_EQ(std::size_t(s.patches), published.size()) << file;
            for (int i = 0; i < s.patches; ++i)
                ASSERT_EQ(published[std::size_t(i)], made.rows[std::size_t(i)]) << file << ", patch " << i + 1;
        }
        // An ink limit under the chart's heaviest patches (400 %) changes nothing.
        EXPECT_EQ(made.rows, makeChart(s.type, limit).rows);
    }
    KvInkLimitRelease(limit);
}

// Tells the copies apart by patch 1's black, which is 5, 7 or 3 depending on the folder the file
// came from.
TEST_F(StandardCharts, TheUsersDataFolderComesFirstThenEachSystemFolderInOrder)
{
    const std::string published = fileText(kColorFolder + "TR002.ti3");
    ASSERT_FALSE(published.empty()) << "TR002.ti3 is missing: scripts/setup installs icc-profiles-free";
    const std::string home = dataFolder("home"), first = dataFolder("first"), second = dataFolder("second");
    put(second, "TR002.ti3", withRowField(published, 1, 4, "7"));
    put(first, "TR002.ti3", withRowField(published, 1, 4, "5"));
    struct Case {
        const char* what;
        std::string dirs;
        double black; // patch 1's CMYK_K: which file was read
    };
    // In the first case the relative entry and the home folder, which has no file yet, are passed
    // over and first gives 5. In the second case second stands in front, so its 7 wins although
    // first has a copy as well.
    const Case cases[] = {
        {"the first system folder that has it", "relative/folder:" + home + ":" + first + ":" + second, 5},
        {"a later system folder", second + ":" + first, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFolders(home, c.dirs.c_str());
        const MadeChart made = makeChart(11);
        ASSERT_EQ(CX_SUCCESS, made.status) << made.reason;
        EXPECT_EQ(c.black, made.rows[0][3]);
    }
    // The folders are still those of the last case, with home as the user's folder. Adding the
    // file there is the only change, so 3 in place of 7 comes from the search order.
    put(home, "TR002.ti3", withRowField(published, 1, 4, "3"));
    EXPECT_EQ(3, makeChart(11).rows[0][3]) << "the user's folder before the system's";
}

TEST_F(StandardCharts, WithoutTheDataEachChartFailsNamingTheFileAndThePackage)
{
    const std::string empty = dataFolder("empty");
    // The same empty folder serves as the user's and the system's. With XDG_DATA_DIRS unset the
    // search could reach the installed package and succeed.
    useFolders(empty, empty.c_str());
    for (const StandardSet& s : kStandardSets) {
        SCOPED_TRACE("chart type " + std::to_string(s.type));
        const MadeChart made = makeChart(s.type);
        EXPECT_EQ(CX_NOT_PRESENT, made.status) << KvStatusName(made.status);
        EXPECT_EQ(-7, made.count);
        EXPECT_NE(std::string::npos, made.reason.find(s.files[0])) << made.reason;
        EXPECT_NE(std::string::npos, made.reason.find("icc-profiles-free")) << made.reason;
        EXPECT_NE(std::string::npos, made.reason.find(empty + "/color/icc")) << made.reason;
    }
}

TEST_F(StandardCharts, AFileThatDoesNotFitIsRefusedWithItsNameAndTheReason)
{
    const std::string published = fileText(kColorFolder + "TR002.ti3");
    ASSERT_FALSE(published.empty()) << "TR002.ti3 is missing: scripts/setup installs icc-profiles-free";
    // The position of the line feed before row 928. Cutting one character after it keeps that line
    // feed, so END_DATA starts a line of its own right behind row 927.
    const std::size_t lastRow = published.find("\n928 ");
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", published.substr(0, published.size() / 2), CX_FILE_DATA_ERROR, "cut short"},
        {"a count that is not the chart's", withReplaced(published, "NUMBER_OF_SETS     928", "NUMBER_OF_SETS     927"),
         CX_FILE_DATA_ERROR, "NUMBER_OF_SETS 927, the chart has 928"},
        {"a huge count", withReplaced(published, "NUMBER_OF_SETS     928", "NUMBER_OF_SETS 99999999999"),
         CX_FILE_DATA_ERROR, "1 to 10000"},
        {"a row short", published.substr(0, lastRow + 1) + "END_DATA\r\n", CX_FILE_DATA_ERROR, "after 927 of the 928"},
        {"a row with a field missing", withRowField(published, 40, 10, ""), CX_FILE_DATA_ERROR,
         "line 74: 10 values, the data format has 11"},
        {"a value that is no number", withRowField(published, 40, 2, "1O0"), CX_FILE_DATA_ERROR,
         "line 74: CMYK_M \"1O0\" is not a number"},
        {"a CMYK value of 250", withRowField(published, 40, 3, "250"), CX_FILE_DATA_ERROR, "CMYK_Y 250"},
        {"patches out of order", withRowField(published, 40, 0, "41"), CX_FILE_DATA_ERROR, "SAMPLE_ID 41"},
        {"no black field", withReplaced(published, "CMYK_K", "CMYK_X"), CX_FILE_DATA_ERROR, "no CMYK_K field"},
        {"fields not counted right", withReplaced(published, "NUMBER_OF_FIELDS   11", "NUMBER_OF_FIELDS   12"),
         CX_FILE_DATA_ERROR, "NUMBER_OF_FIELDS 12"},
        {"another kind of file", "<?xml version=\"1.0\"?>\n" + published, CX_FILE_DATA_ERROR, "CTI3"},
        {"over the size cap", published + std::string(std::size_t(5) << 20, '#'), CX_FILE_DATA_ERROR, "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The label doubles as the folder name, so it must be unique and hold no slash. The system
        // folder still offers a good copy, so an engine that fell back to it would succeed and
        // fail the test.
        const std::string home = dataFolder(c.what);
        useFolders(home, "/usr/share");
        put(home, "TR002.ti3", c.bytes);
        const MadeChart made = makeChart(11);
        EXPECT_EQ(c.status, made.status) << KvStatusName(made.status) << ": " << made.reason;
        EXPECT_EQ(-7, made.count);
        EXPECT_NE(std::string::npos, made.reason.find(home + "/color/icc/TR002.ti3")) << made.reason;
        EXPECT_NE(std::string::npos, made.reason.find(c.reason)) << made.reason;
    }
    // Found where the file should be but no file to read: the system's copy is not taken in its place.
    for (const char* kind : {"FIFO", "folder"}) {
        SCOPED_TRACE(kind);
        const std::string home = dataFolder(kind);
        const std::string path = home + "/color/icc/TR002.ti3";
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so
        // an engine that simply opened the path would hang instead of failing. Both calls return 0
        // on success.
        ASSERT_EQ(0, std::string(kind) == "FIFO" ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700));
        useFolders(home, "/usr/share");
        const MadeChart made = makeChart(11);
        EXPECT_EQ(CX_FILE_OPEN_ERROR, made.status) << KvStatusName(made.status);
        EXPECT_NE(std::string::npos, made.reason.find(path)) << made.reason;
        EXPECT_NE(std::string::npos, made.reason.find(kind)) << made.reason;
    }
}
