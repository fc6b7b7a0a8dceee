// Shared helpers of the colour-book tests: a temporary folder, a small book built through the C
// interface, a dump of a database file's rows, and running a program with an argument list.
#pragma once

#include "SorvantaColor.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sorvanta::test {

// A fresh folder under TMPDIR (or /tmp), removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> entries() const;

private:
    std::string path_;
};

struct DeckDeleter {
    void operator()(SvFandeck* deck) const { SvFandeckDestroy(deck); }
};
using Deck = std::unique_ptr<SvFandeck, DeckDeleter>;

// Three swatches (one with a source record), two ink bases Cyan and Magenta, the range 380-730/10,
// a 1 KiB vertical cover, a fixed unique name and creation date.
SvFandeck* makeBook(const char* title = "Test Book");
// A swatch with a name and number, for search tests.
SvSwatch* namedSwatch(const char* name, const char* number);
// An empty deck given a named swatch for each name and number.
SvFandeck* namedDeck(std::initializer_list<std::pair<const char*, const char*>> swatches);
// A search text and the names of the swatches it finds.
struct SearchCase {
    const char* text;
    std::set<std::string> expected;
};

// The names of the result swatches; "<null>" for a result without swatch, "<no name>" for a
// swatch without name.
std::set<std::string> hitNames(SvSearchResults* results);

// Every row of every table, tables in name order, rows in rowid order, values with their types.
std::string dumpDatabase(const std::string& path);
std::string fileChecksum(const std::string& path);
bool exists(const std::string& path);

struct ProgramResult {
    int status = -1; // exit code, or -1 when it could not be run
    std::string output;
};
ProgramResult runProgram(const std::vector<std::string>& arguments);

} // namespace sorvanta::test
