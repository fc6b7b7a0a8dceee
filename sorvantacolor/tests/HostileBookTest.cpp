// Colour books made by someone else: a file whose tables are views (one never ends, one computes
// hundreds of millions of values) or computed columns is refused when opened, within the time and
// memory a hostile file may cost; the book itself stays as it was.
#include "BookFixture.h"

#include "HostileInput.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace sorvanta::test;
using lumeroc::test::kHostileKilobytes;
using lumeroc::test::kHostileSeconds;
using lumeroc::test::measureCall;

namespace {

void execute(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Replaces the file at path with bytes.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::remove(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

TEST(HostileBook, ViewsAndComputedColumnsAreRefusedInTime)
{
    struct Case {
        const char* what;
        const char* sql; // run on a saved book
    };
    const Case cases[] = {
        {"endless view for FandeckLayout",
         "DROP TABLE FandeckLayout; CREATE VIEW FandeckLayout AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
         "SELECT x + 1 FROM n) SELECT 1 AS fandeckID, x AS colorID, '' AS pageNumDisplay, x AS bookOrder FROM n;"},
        {"view of 400 million values for Color",
         "DROP TABLE Color; CREATE VIEW Color AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
         "LIMIT 400000000) SELECT 1 AS id, 'c' AS company, group_concat(x) AS number, group_concat(x) AS "
         "displayName FROM n;"},
        {"view for the header",
         "DROP TABLE Fandeck; CREATE VIEW Fandeck AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
         "FROM n) SELECT x AS id, 'n' AS name FROM n;"},
        {"computed column in Color",
         "DROP TABLE Color; CREATE TABLE Color (id INTEGER PRIMARY KEY, company, number, displayName AS "
         "(printf('%.*c', 100000000, 'x')));"},
        {"missing column in sRGBData", "ALTER TABLE sRGBData DROP COLUMN blue;"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("book.svc");
        {
            Deck deck(makeBook());
            ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
        }
        execute(path, c.sql);
        const std::string before = fileChecksum(path);
        const lumeroc::test::ResourceUse use = measureCall([&] {
            Deck whole(SvFandeckCreate(path.c_str(), 1));
            EXPECT_EQ(whole, nullptr) << c.what;
            Deck header(SvFandeckCreate(path.c_str(), 0));
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(SvFandeckLoadDeckContentsFromDatabase(header.get(), path.c_str()), SQLITE_CORRUPT) << c.what;
            EXPECT_EQ(SvFandeckGetSwatchCount(header.get()), 0) << c.what;
            SvSearchResults* hits = SvFandeckPerformSearch(header.get(), "1");
            EXPECT_EQ(SvSearchResultsGetCount(hits), 0) << c.what;
            SvSearchResultsRelease(hits);
        });
        EXPECT_LT(use.seconds, kHostileSeconds) << c.what;
        EXPECT_LT(use.peakKilobytes, kHostileKilobytes) << c.what;
        std::printf("[hostile] %-40s %.3f s, peak +%ld KiB\n", c.what, use.seconds, use.peakKilobytes);
        EXPECT_EQ(fileChecksum(path), before) << c.what;
    }
}

// The checks take nothing from a book of this library: it reads whole, and its search finds; so
// does the book after another program switched it to write-ahead logging.
TEST(HostileBook, OwnBooksStillRead)
{
    for (const char* sql : {"", "PRAGMA journal_mode=WAL;"}) {
        TempFolder folder;
        const std::string path = folder.file("book.svc");
        {
            Deck deck(makeBook());
            ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
        }
        execute(path, sql);
        Deck deck(SvFandeckCreate(path.c_str(), 1));
        ASSERT_NE(deck, nullptr) << sql;
        EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 3) << sql;
        SvSearchResults* hits = SvFandeckPerformSearch(deck.get(), "S-1");
        EXPECT_EQ(SvSearchResultsGetCount(hits), 3) << sql;
        SvSearchResultsRelease(hits);
    }
}

// A corpus runner over the book reader: mutated copies of a saved book (pages, schema, cells) opened,
// read whole and searched for a bounded time (longer with LUMEROC_FUZZ_SECONDS), each within the
// bounds of a hostile file.
TEST(HostileBook, MutatedBooksStayBounded)
{
    TempFolder folder;
    const std::string saved = folder.file("seed.svc");
    {
        Deck deck(makeBook());
        ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), saved.c_str()));
    }
    const std::vector<std::string> seeds = {lumeroc::test::fileBytes(saved)};
    ASSERT_FALSE(seeds[0].empty());
    const std::vector<std::string> tokens = {"CREATE VIEW", "WITH RECURSIVE", "table", "view", std::string(4, '\xFF'),
                                             std::string(4, '\0')};
    const std::string path = folder.file("fuzz.svc");
    double slowest = 0;
    const int rounds = lumeroc::test::runCorpus(
        seeds, tokens,
        [&](const std::string& bytes) {
            writeFile(path, bytes);
            Deck whole(SvFandeckCreate(path.c_str(), 1));
            Deck header(SvFandeckCreate(path.c_str(), 0));
            SvSearchResults* hits = SvFandeckPerformSearch(header.get(), "S");
            SvSearchResultsRelease(hits);
        },
        &slowest);
    std::printf("[corpus] colour books: %d rounds, slowest %.3f s\n", rounds, slowest);
    EXPECT_GT(rounds, 1);
    EXPECT_LT(slowest, kHostileSeconds);
}

// A FIFO, a device or a folder given as a book is refused at once (SQLite would wait on a FIFO
// for good at its first read).
TEST(HostileBook, OnlyRegularFilesAreOpened)
{
    TempFolder folder;
    for (const lumeroc::test::NotAFile& f : lumeroc::test::notRegularFiles(folder.path())) {
        const lumeroc::test::ResourceUse use = measureCall([&] {
            Deck deck(SvFandeckCreate(f.path.c_str(), 1));
            EXPECT_EQ(deck, nullptr) << f.what;
            Deck header(SvFandeckCreate(f.path.c_str(), 0));
            if (header) {
                EXPECT_NE(SvFandeckLoadDeckContentsFromDatabase(header.get(), f.path.c_str()), SQLITE_OK) << f.what;
            }
            SvSearchResults* hits = SvFandeckPerformSearch(header.get(), "1");
            EXPECT_EQ(SvSearchResultsGetCount(hits), 0) << f.what;
            SvSearchResultsRelease(hits);
        });
        EXPECT_LT(use.seconds, kHostileSeconds) << f.what;
    }
}

// A book rewritten in place by another program while it is read (emptied, then written again in
// pieces): each read gives one whole book, or nothing, never the pages of two books mixed. The books
// as this library saves them, and kept in whole 2 MiB chunks as SQLite keeps the file of a writer
// that sets a chunk size (the pages first, then unused space): such a file holds all of its pages
// through most of a rewrite, so a reader that reads them at different times meets two books.
TEST(HostileBook, ABookChangedWhileReadGivesOneVersionOrNone)
{
    TempFolder folder;
    const std::string path = folder.file("changing.svc");
    std::vector<std::string> saved;
    {
        Deck small(makeBook("Small Book"));
        Deck large(SvFandeckCreateEmpty());
        SvFandeckSetTitle(large.get(), "Large Book");
        for (int i = 1; i <= 150; ++i) {
            const std::string name = "Blue " + std::to_string(i), number = "B-" + std::to_string(i);
            SvFandeckAppendSwatch(large.get(), namedSwatch(name.c_str(), number.c_str()));
        }
        for (SvFandeck* deck : {small.get(), large.get()}) {
            ASSERT_TRUE(SvFandeckSaveToDatabase(deck, path.c_str()));
            saved.push_back(lumeroc::test::fileBytes(path));
        }
    }
    const auto answer = [&]() -> std::string {
        Deck deck(SvFandeckCreate(path.c_str(), 1));
        if (!deck)
            return std::string();
        const int count = SvFandeckGetSwatchCount(deck.get());
        const auto nameAt = [&](int i) {
            const char* name = SvSwatchGetName(SvFandeckGetSwatch(deck.get(), unsigned(i)));
            return std::string(name ? name : "<no name>");
        };
        const char* title = SvFandeckGetTitle(deck.get());
        return std::string(title ? title : "<no title>") + ": " + std::to_string(count) + " swatches, " +
               nameAt(0) + " to " + nameAt(count - 1);
    };
    const std::string small = "Small Book: 3 swatches, Colour 1 to Colour 3";
    const std::string large = "Large Book: 150 swatches, Blue 1 to Blue 150";
    for (const std::size_t chunk : {std::size_t(0), std::size_t(2) << 20}) {
        std::vector<std::string> versions = saved;
        for (std::string& bytes : versions) {
            if (chunk)
                bytes.resize(chunk, '\0');
        }
        for (std::size_t i = 0; i < versions.size(); ++i) {
            writeFile(path, versions[i]);
            ASSERT_EQ(answer(), i == 0 ? small : large) << "chunk " << chunk;
        }
        int whole = 0;
        for (const std::string& a : lumeroc::test::readsWhileChanging(path, versions, 200, answer)) {
            EXPECT_TRUE(a.empty() || a == small || a == large) << a << " (chunk " << chunk << ")";
            whole += a.empty() ? 0 : 1;
        }
        std::printf("[changing] colour books, chunk %zu: %d of 200 reads gave a whole book\n", chunk, whole);
    }
}
