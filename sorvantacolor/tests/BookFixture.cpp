/*
 * Builds the decks and swatches that the tests save and search, and turns files, search results
 * and child processes into plain strings and sets that can be compared. The book builders use
 * fixed values, so two books built with the same title hold the same data. Callers own the
 * returned decks and usually hand them to a Deck, while a swatch passed to SvFandeckAppendSwatch
 * is not destroyed here. The dump and the checksum report failure as a text in angle brackets.
 */
#include "BookFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvanta::test {

TempFolder::TempFolder()
{
    // A TMPDIR that is set but empty counts as unset; otherwise the folder would be made in the
    // root directory.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/sorvanta-XXXXXX";
    // mkdtemp() replaces the X characters in place, so it needs the string's own writable buffer.
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// Gives the owner full rights to the folder again first, because entries can't be removed from a
// folder that is not writable.
TempFolder::~TempFolder()
{
    ::chmod(path_.c_str(), 0700);
    // FTW_DEPTH visits the contents before their folder, so remove() finds each folder already
    // empty; FTW_PHYS removes a symbolic link itself and does not follow it.
    nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
}

// Hidden files are listed too, so leftovers with a leading dot show up. The order is whatever
// readdir() gives, and a folder that can't be opened gives an empty list.
std::vector<std::string> TempFolder::entries() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

SvSwatch* namedSwatch(const char* name, const char* number)
{
    SvSwatch* swatch = SvSwatchCreate();
    // A null name or number is never passed on, so the field stays unset.
    if (name)
        SvSwatchSetName(swatch, name);
    if (number)
        SvSwatchSetNumber(swatch, number);
    return swatch;
}

SvFandeck* makeBook(const char* title)
{
    SvFandeck* deck = SvFandeckCreateEmpty();
    SvFandeckSetTitle(deck, title);
    SvFandeckSetCreationDate(deck, 1700000000123LL);
    SuperSneakyUniqueNameSetter(deck, "6f1c2a10-8d3e-11ee-b9d1-0242ac120002");
    SvFandeckSetSpectralDataInfo(deck, 380, 730, 10);
    const char* inks[] = {"Cyan", "Magenta"};
    SvFandeckSetInkBases(deck, 2, inks);
    // Byte i holds (7i + 3) mod 256; the last one, at 1023, is 7164 mod 256 = 252.
    std::vector<unsigned char> cover(1024);
    for (size_t i = 0; i < cover.size(); ++i)
        cover[i] = static_cast<unsigned char>(i * 7 + 3);
    SvFandeckSetVerticalCoverData(deck, int(cover.size()), cover.data());

    for (int i = 0; i < 3; ++i) {
        SvSwatch* swatch = SvSwatchCreate();
        const std::string number = "S-" + std::to_string(100 + i);
        SvSwatchSetNumber(swatch, number.c_str());
        // The second swatch gets no name, so that tests can tell an unset name from an empty one.
        if (i != 1) {
            const std::string name = "Colour " + std::to_string(i + 1);
            SvSwatchSetName(swatch, name.c_str());
        }
        SvSwatchSetCompanyName(swatch, "Acme");
        SvSwatchSetPageDisplayNumber(swatch, "1");
        SvSwatchSetHTML(swatch, "#102030");
        const double lab[] = {50.5 + i, -12.25, 33.125};
        SvSwatchSetColor(swatch, 0, 3, lab);
        const double lch[] = {50.5 + i, 35.375, 110.0625};
        SvSwatchSetColor(swatch, 1, 3, lch);
        const double rgb[] = {0.1, 0.2, 0.3 + 0.1 * i};
        SvSwatchSetColor(swatch, 2, 3, rgb);
        const double cmyk[] = {10.0, 20.0, 30.0, 40.0 + i};
        SvSwatchSetColor(swatch, 3, 4, cmyk);
        // One value for each step of the book's range: (730 - 380) / 10 + 1 = 36.
        std::vector<double> reflectance(36);
        for (size_t k = 0; k < reflectance.size(); ++k)
            reflectance[k] = k == 0 ? 0.5 : k == 1 ? 0.25 : 0.01 * double(k) + 0.001 * i;
        SvSwatchSetSpectralData(swatch, int(reflectance.size()), reflectance.data());
        // "Black" is deliberately absent from the ink bases set above, so the file has no base to
        // refer to for it.
        const char* names[] = {"Magenta", "Black"};
        const double percentages[] = {25.0 + i, 10.0};
        SvSwatchSetInkFormulation(swatch, 2, names, percentages);
        if (i == 2) {
            SvSwatchSetSourceDataOrigin(swatch, 4);
            SvSwatchSetSourceDataName(swatch, "Measured");
            // This range differs from the book's 380-730/10, so mixing up the two would show.
            SvSwatchSetSourceDataSpectralRange(swatch, 400, 700, 20);
            const double source[] = {0.125, 0.375};
            SvSwatchSetSourceDataSpectralData(swatch, 2, source);
        }
        SvFandeckAppendSwatch(deck, swatch);
    }
    return deck;
}

SvFandeck* namedDeck(std::initializer_list<std::pair<const char*, const char*>> swatches)
{
    SvFandeck* deck = SvFandeckCreateEmpty();
    for (const auto& swatch : swatches)
        SvFandeckAppendSwatch(deck, namedSwatch(swatch.first, swatch.second));
    return deck;
}

std::set<std::string> hitNames(SvSearchResults* results)
{
    // A set drops order and repeats: two hits with the same name count once.
    std::set<std::string> names;
    for (int i = 0; i < SvSearchResultsGetCount(results); ++i) {
        SvSwatch* swatch = SvSearchResultsGetSwatch(results, unsigned(i));
        names.insert(swatch ? (SvSwatchGetName(swatch) ? SvSwatchGetName(swatch) : "<no name>") : "<null>");
    }
    return names;
}

// Works in two passes: the first writes each schema entry and collects the table names, the second
// writes the rows of those tables.
std::string dumpDatabase(const std::string& path)
{
    sqlite3* db = nullptr;
    std::ostringstream out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, so it is closed here as
        // well.
        sqlite3_close(db);
        return "<cannot open>";
    }
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master ORDER BY name;", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        // SQLite keeps no SQL text for the indexes it makes itself, so this can be null.
        const unsigned char* sql = sqlite3_column_text(list, 1);
        out << name << ": " << (sql ? reinterpret_cast<const char*>(sql) : "") << "\n";
        // Indexes hold no rows to select. They are recognised by name, so a table with "Index" in
        // its name would be left out of the row dump too.
        if (std::strncmp(name, "sqlite_autoindex", 16) != 0 && !std::strstr(name, "Index"))
            tables.emplace_back(name);
    }
    sqlite3_finalize(list);
    for (const std::string& table : tables) {
        sqlite3_stmt* rows = nullptr;
        const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY rowid;";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            out << table << ":";
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                // The type is read before the value, because sqlite3_column_text() may convert the
                // value. Integer 7 prints as "1=7" and text 7 as "3=7"; NULL prints as "5=" with
                // nothing after it.
                const int type = sqlite3_column_type(rows, i);
                out << " " << type << "=";
                if (type == SQLITE_BLOB) {
                    const int size = sqlite3_column_bytes(rows, i);
                    // Copied by length, since a blob may contain zero bytes.
                    if (size > 0)
                        out << std::string(static_cast<const char*>(sqlite3_column_blob(rows, i)), size_t(size));
                }
                else if (type != SQLITE_NULL)
                    out << sqlite3_column_text(rows, i);
            }
            out << "\n";
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return out.str();
}

std::string fileChecksum(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    // FNV-1a over the whole file, with its size.
    uint64_t hash = 1469598103934665603ULL;
    size_t size = 0;
    char c;
    while (in.get(c)) {
        // Without the cast, a byte from 0x80 up could be sign-extended and change the upper bits
        // of the hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        ++size;
    }
    return std::to_string(size) + ":" + std::to_string(hash);
}

bool exists(const std::string& path)
{
    struct stat info;
    // lstat() does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

ProgramResult runProgram(const std::vector<std::string>& arguments)
{
    ProgramResult result;
    int pipeFds[2];
    if (arguments.empty() || ::pipe(pipeFds) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    // The parent's copy of the write end is closed by now, or end of file would never arrive.
    // Reading to the end before waitpid() keeps a child with much output from blocking on a full
    // pipe.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    // 127 is what the child exits with when execvp() fails, so it is reported as -1, even if the
    // program itself returned 127. A child ended by a signal also leaves -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    return result;
}

} // namespace sorvanta::test
