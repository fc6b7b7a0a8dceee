// The colour-book file: round trip, the stored forms, failed saves, read-only loads and searches,
// concurrent saves and the database search.
#include "BookFixture.h"

#include "SaveFaults.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

using namespace sorvanta::test;
using lumeroc::test::fileBytes;

namespace {

// One value of a database file, as text; "<NULL>" for NULL.
std::string query(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Stays as the result when the statement can't be prepared or finds nothing, so a wrong query
    // fails the comparison instead of passing for an empty value.
    std::string result = "<no row>";
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // Copied into the string before sqlite3_finalize(), which frees the text SQLite returned.
        result = text ? reinterpret_cast<const char*>(text) : "<NULL>";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Changes a saved book behind the library's back, to plant values that the tests could not get by
// saving. The path must name an existing book, since sqlite3_open() would create a missing file.
// It returns void because ASSERT_EQ needs that.
void execute(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // sqlite3_exec() runs several statements separated by ";" in one call.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Saves the fixture book and returns its path; the deck itself is gone afterwards, so tests must
// load the file or build another deck.
std::string savedBook(const TempFolder& folder, const char* name = "book.svc")
{
    Deck deck(makeBook());
    const std::string path = folder.file(name);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
    return path;
}

// Every item of the fixture book comes back after a save and a load.
TEST(ColourBookFile, RoundTripsEveryItem)
{
    // Declared before the decks, so it is destroyed after them and the folder outlives their use
    // of the file.
    TempFolder folder;
    const std::string path = savedBook(folder);
    Deck deck(SvFandeckCreate(path.c_str(), 1));
    ASSERT_NE(deck, nullptr);
    EXPECT_STREQ(SvFandeckGetTitle(deck.get()), "Test Book");
    EXPECT_STREQ(SvFandeckGetUniqueName(deck.get()), "6f1c2a10-8d3e-11ee-b9d1-0242ac120002");
    EXPECT_EQ(SvFandeckGetCreationDate(deck.get()), 1700000000123LL);
    EXPECT_EQ(SvFandeckGetSpectralDataStart(deck.get()), 380);
    EXPECT_EQ(SvFandeckGetSpectralDataEnd(deck.get()), 730);
    EXPECT_EQ(SvFandeckGetSpectralDataStep(deck.get()), 10);
    EXPECT_EQ(SvFandeckGetVersionNumber(deck.get()), 1);
    // Three swatches at the default of seven to a page fill one page.
    EXPECT_EQ(SvFandeckGetMaxPageValue(deck.get()), 1);
    EXPECT_STREQ(SvFandeckGetDeckPath(deck.get()), path.c_str());
    int size = 0;
    const unsigned char* cover = SvFandeckGetVerticalCoverData(deck.get(), &size);
    ASSERT_EQ(size, 1024);
    // Checking the last byte, 7164 mod 256 = 252, shows that the cover was not cut short.
    EXPECT_EQ(cover[1023], static_cast<unsigned char>(1023 * 7 + 3));
    // The fixture swatches have CMYK channels and the book has no bridge profile, which makes it
    // analog and not digital.
    EXPECT_TRUE(SvFandeckIsAnalogBridge(deck.get()));
    EXPECT_FALSE(SvFandeckIsDigitalBridge(deck.get()));

    ASSERT_EQ(SvFandeckGetSwatchCount(deck.get()), 3);
    // The saved deck no longer exists, so a second one with the same fixed values serves as the
    // reference.
    Deck original(makeBook());
    for (unsigned i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SvSwatch* loaded = SvFandeckGetSwatch(deck.get(), i);
        SvSwatch* made = SvFandeckGetSwatch(original.get(), i);
        EXPECT_EQ(SvSwatchGetUniqueID(loaded), int(i + 1));
        // Compares pointers: the lookup by id must give the very swatch found by index, not a
        // copy.
        EXPECT_EQ(SvFandeckGetSwatchByID(deck.get(), int(i + 1)), loaded);
        EXPECT_EQ(SvSwatchGetBookOrderNumber(loaded), int(i + 1));
        EXPECT_EQ(SvSwatchGetPageNumber(loaded), 1);
        EXPECT_EQ(SvSwatchGetPageOffsetNumber(loaded), int(i + 1));
        EXPECT_STREQ(SvSwatchGetNumber(loaded), SvSwatchGetNumber(made));
        // The second fixture swatch has no name and must come back as null, not as an empty
        // string.
        if (SvSwatchGetName(made))
            EXPECT_STREQ(SvSwatchGetName(loaded), SvSwatchGetName(made));
        else
            EXPECT_EQ(SvSwatchGetName(loaded), nullptr);
        EXPECT_STREQ(SvSwatchGetCompanyName(loaded), "Acme");
        EXPECT_STREQ(SvSwatchGetHTML(loaded), "#102030");
        for (int space : {0, 1, 2, 3}) {
            // Both arrays start at zero, so a fourth slot that neither call fills, as may happen
            // for the three-value spaces, still compares equal.
            double a[4] = {}, b[4] = {};
            EXPECT_TRUE(SvSwatchGetColor(loaded, space, 4, a));
            SvSwatchGetColor(made, space, 4, b);
            // Reals are stored with six decimals, so a value may move by up to half of the last
            // one.
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(a[k], b[k], 5e-7) << "space " << space;
        }
        ASSERT_EQ(SvSwatchGetSpectralDataCount(loaded), 36);
        // 0.5 is a binary fraction, so it must survive the trip through text exactly.
        EXPECT_EQ(SvSwatchGetSpectralData(loaded, 0), 0.5);
        EXPECT_NEAR(SvSwatchGetSpectralData(loaded, 35), SvSwatchGetSpectralData(made, 35), 5e-7);
        // Black is no ink base of the book: only Magenta survives.
        ASSERT_EQ(SvSwatchGetInkFormulationCount(loaded), 1);
        const char* ink = nullptr;
        double percentage = 0;
        SvSwatchGetInkFormulation(loaded, 0, &ink, &percentage);
        EXPECT_STREQ(ink, "Magenta");
        EXPECT_EQ(percentage, 25.0 + i);
        EXPECT_EQ(bool(SvSwatchHasSourceData(loaded)), i == 2);
    }
    SvSwatch* sourced = SvFandeckGetSwatch(deck.get(), 2);
    EXPECT_EQ(SvSwatchGetSourceDataOrigin(sourced), 4);
    EXPECT_STREQ(SvSwatchGetSourceDataName(sourced), "Measured");
    int start = 0, end = 0, step = 0;
    SvSwatchGetSourceDataSpectralRange(sourced, &start, &end, &step);
    // A single comparison covers all three outputs; the sum is 1120.
    EXPECT_EQ(start + end + step, 400 + 700 + 20);
    EXPECT_EQ(SvSwatchGetSourceDataSpectralData(sourced, 1), 0.375);
}

// Values that were never set come back unset: a swatch without reference channels in an analog
// book, and a swatch without bridge colours in a digital-bridge book.
TEST(ColourBookFile, UnsetValuesStayUnset)
{
    TempFolder folder;
    const std::string path = folder.file("bridge.svc");
    {
        // The inner scope destroys the saved deck before the file is loaded, so nothing below can
        // come from memory.
        Deck deck(SvFandeckCreateEmpty());
        const unsigned char profile[] = {9, 8, 7};
        // The bridge profile is what makes this a digital-bridge book; its three bytes serve as
        // mere content.
        SvFandeckSetBridgeProfileData(deck.get(), 3, profile);
        SvSwatch* first = namedSwatch("First", "1");
        const double cmyk[] = {1, 2, 3, 4};
        SvSwatchSetColor(first, 3, 4, cmyk);
        // The first swatch gets a bridge Lab colour but no bridge RGB, so a partly filled bridge
        // record is tested as well.
        const double lab[] = {70, 1, 2};
        SvSwatchSetBridgeColor(first, 0, 3, lab);
        SvFandeckAppendSwatch(deck.get(), first);
        SvFandeckAppendSwatch(deck.get(), namedSwatch("Second", "2"));
        ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
    }
    Deck deck(SvFandeckCreate(path.c_str(), 1));
    ASSERT_NE(deck, nullptr);
    EXPECT_TRUE(SvFandeckIsDigitalBridge(deck.get()));
    SvSwatch* first = SvFandeckGetSwatch(deck.get(), 0);
    SvSwatch* second = SvFandeckGetSwatch(deck.get(), 1);
    double v[4];
    EXPECT_TRUE(SvSwatchGetBridgeColor(first, 0, 3, v));
    EXPECT_EQ(v[0], 70.0);
    // Space 2 was never set for this swatch, so it must be reported as missing although the record
    // itself exists.
    EXPECT_FALSE(SvSwatchGetBridgeColor(first, 2, 3, v));
    EXPECT_FALSE(SvSwatchIsAnalogBridge(second));
    // The second swatch has no CMYK channels, and the call must say so instead of handing out
    // placeholder numbers.
    EXPECT_FALSE(SvSwatchGetColor(second, 3, 4, v));
    EXPECT_TRUE(SvSwatchIsDigitalBridge(second)); // every swatch of such a book has a bridge record
    EXPECT_FALSE(SvSwatchGetBridgeColor(second, 0, 3, v));
}

// Reads the file through SQLite directly. A change in the stored form that the library both writes
// and reads would pass a round trip but fail here.
TEST(ColourBookFile, StoresTheDocumentedForms)
{
    TempFolder folder;
    const std::string path = savedBook(folder);
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%';"),
              "17");
    // Counts the indexes whose SQL ends in "(colorID)", which leaves out those SQLite makes
    // itself, as they have no SQL text.
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%(colorID)';"),
              "9");
    // The limit of 7 was never set by the fixture, so this is the default; typeof() shows that the
    // range is stored as text.
    EXPECT_EQ(query(path, "SELECT id || ',' || version || ',' || maxPatchPerPage || ',' || typeof(nmStart) FROM Fandeck;"),
              "1,1,7,text");
    EXPECT_EQ(query(path, "SELECT group_concat(id) FROM Color;"), "1,2,3");
    // An unset name is stored as NULL, not as an empty string.
    EXPECT_EQ(query(path, "SELECT displayName FROM Color WHERE id = 2;"), "<NULL>");
    EXPECT_EQ(query(path, "SELECT L || '|' || typeof(L) FROM LabData WHERE colorID = '1';"), "50.500000|text");
    // Two values of eight characters with a comma after each make 18 characters.
    EXPECT_EQ(query(path, "SELECT substr(reflectance, 1, 18) FROM SpectralData WHERE colorID = '1';"),
              "0.500000,0.250000,");
    // The horizontal cover was never set and is stored with length 0. Had it been NULL, the whole
    // joined text would be NULL and the query would give "<NULL>".
    EXPECT_EQ(query(path, "SELECT length(verticalCover) || ',' || length(horizontalCover) FROM Fandeck;"), "1024,0");
    EXPECT_EQ(query(path, "SELECT group_concat(id || '=' || name) FROM InkBases;"), "1=Cyan,2=Magenta");
    // Base 2 is Magenta, with 25, 26 and 27 percent for the three swatches; Black, which is no ink
    // base, has no row.
    EXPECT_EQ(query(path, "SELECT group_concat(base || ':' || percentage) FROM Formulation;"),
              "2:25.000000,2:26.000000,2:27.000000");
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM SourceData;"), "1");
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM ReferenceCMYK;"), "3");
}

// Numbers are written and read in the C locale whatever LC_NUMERIC says.
TEST(ColourBookFile, CommaDecimalLocaleChangesNothing)
{
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8", "it_IT.UTF-8"};
    // Copied into a string, because later setlocale() calls may overwrite the text that the
    // returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    for (const char* name : candidates) {
        // A locale may be installed and still use a point, so the decimal sign itself is checked.
        if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
            chosen = name;
            break;
        }
    }
    // The search leaves a candidate locale set; it is undone here so that a skip does not change
    // the tests that follow.
    std::setlocale(LC_ALL, previous.c_str());
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE.UTF-8 and others tried)";

    TempFolder folder;
    const std::string plain = savedBook(folder, "plain.svc");
    std::setlocale(LC_ALL, chosen);
    const std::string german = savedBook(folder, "german.svc");
    // Loaded while the comma locale is still active, so reading is tested as well as writing.
    Deck loaded(SvFandeckCreate(german.c_str(), 1));
    // Restored before the first ASSERT, since a failing one leaves the test at once and would keep
    // the comma locale for the rest of the process.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(dumpDatabase(german), dumpDatabase(plain));
    ASSERT_NE(loaded, nullptr);
    double lab[3];
    SvSwatchGetColor(SvFandeckGetSwatch(loaded.get(), 0), 0, 3, lab);
    // A reader that followed the locale would stop at the point in "50.500000" and give 50.
    EXPECT_EQ(lab[0], 50.5);
    EXPECT_EQ(lab[1], -12.25);
}

// A book is the old file or the whole new one under every fault; a failed save leaves no temporary
// file, names the file and the system's cause, and does not give the deck the path.
TEST(ColourBookFile, SavedWholeOrNotAtAllAndAFailureSaysWhy)
{
    TempFolder folder;
    const std::string old = fileBytes(savedBook(folder, "old.svc"));
    // The old book is needed just as bytes; with its file gone, the folder is empty before the
    // fault runs start.
    ASSERT_EQ(0, std::remove(folder.file("old.svc").c_str()));
    const std::string target = folder.file("book.svc");
    lumeroc::test::expectSaveSurvivesFaults(target, old, [&](std::string& message) {
        // A deck is saved once: a new one each time.
        Deck deck(makeBook("Replacement"));
        const bool saved = SvFandeckSaveToDatabase(deck.get(), target.c_str());
        // Copied into the string while the deck, which provides the text, still exists.
        message = SvFandeckGetSaveError(deck.get());
        // A deck that kept the path after a failed save replaces the system's cause with this
        // text.
        if (!saved && SvFandeckGetDeckPath(deck.get()))
            message = "the deck took the path";
        return saved;
    });
    Deck deck(makeBook());
    ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), target.c_str()));
    // After a successful save the error is an empty string, not null; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ("", SvFandeckGetSaveError(deck.get()));
}

// Loading and searching open the file read-only: a missing path stays missing.
TEST(ColourBookFile, MissingPathCreatesNoFile)
{
    TempFolder folder;
    const std::string missing = folder.file("missing.svc");
    // With 1 the contents are wanted at once, so a missing file gives no deck. With 0, as below, a
    // deck is returned that just remembers the path.
    EXPECT_EQ(SvFandeckCreate(missing.c_str(), 1), nullptr);
    Deck header(SvFandeckCreate(missing.c_str(), 0));
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(SvFandeckGetDeckPath(header.get()), missing.c_str());
    // Zero means success here, so a missing file must give something else.
    EXPECT_NE(SvFandeckLoadDeckContentsFromDatabase(header.get(), nullptr), 0);
    SvSearchResults* results = SvFandeckPerformSearch(header.get(), "x");
    EXPECT_EQ(SvSearchResultsGetCount(results), 0);
    SvSearchResultsRelease(results);
    // A deck made from a path can't be saved, even though no file exists there.
    EXPECT_FALSE(SvFandeckSaveToDatabase(header.get(), missing.c_str()));
    // Checks the whole folder and not just the path, so a stray temporary or journal file would be
    // noticed too.
    EXPECT_TRUE(folder.entries().empty());
}

// Follows a deck opened without its contents: a search already works on the file, and its results
// get their swatches once the contents are loaded.
TEST(ColourBookFile, HeaderFirstThenContents)
{
    TempFolder folder;
    const std::string path = savedBook(folder);
    Deck deck(SvFandeckCreate(path.c_str(), 0));
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 0);
    SvSearchResults* early = SvFandeckPerformSearch(deck.get(), "S-1");
    // "S-1" is part of all three numbers, S-100 to S-102, so the file gives three hits while the
    // deck itself is still empty.
    EXPECT_EQ(SvSearchResultsGetCount(early), 3);
    EXPECT_EQ(SvSearchResultsGetSwatch(early, 0), nullptr);
    EXPECT_EQ(SvFandeckLoadDeckContentsFromDatabase(deck.get(), nullptr), 0);
    EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 3);
    // The same result object now gives a swatch, so it looks the swatch up when asked and does not
    // fix it at search time.
    EXPECT_NE(SvSearchResultsGetSwatch(early, 0), nullptr);
    SvSearchResultsRelease(early);
    // Loading again reports success and must not append the swatches a second time.
    EXPECT_EQ(SvFandeckLoadDeckContentsFromDatabase(deck.get(), nullptr), 0);
    EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 3);
}

// A deck is saved once; a loaded deck not at all; a clone can be saved as a new book, over
// another book, which is then gone entirely.
TEST(ColourBookFile, SaveOnceAndReplace)
{
    TempFolder folder;
    const std::string path = savedBook(folder);
    // Taken before the refused save, to prove that the refusal does not touch the file.
    const std::string before = fileChecksum(path);
    Deck loaded(SvFandeckCreate(path.c_str(), 1));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(SvFandeckSaveToDatabase(loaded.get(), path.c_str()));
    EXPECT_EQ(fileChecksum(path), before);

    Deck small(SvFandeckCreateEmpty());
    SvFandeckSetTitle(small.get(), "Small");
    SvFandeckAppendSwatch(small.get(), namedSwatch("Only", "1"));
    ASSERT_TRUE(SvFandeckSaveToDatabase(small.get(), path.c_str()));
    // The path is a different one, so the refusal comes from the deck having been saved already.
    EXPECT_FALSE(SvFandeckSaveToDatabase(small.get(), folder.file("again.svc").c_str()));
    EXPECT_FALSE(exists(folder.file("again.svc")));
    // The replaced book had three colours and two ink bases; one and none show that no old rows
    // were merged in.
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM Color;"), "1");
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM InkBases;"), "0");
    EXPECT_EQ(query(path, "SELECT name FROM Fandeck;"), "Small");
}

// A path beginning with "file:" names a file, not an SQLite URI.
TEST(ColourBookFile, FileColonPathsAreFileNames)
{
    TempFolder folder;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // The name must begin with "file:", which an absolute path can't do, so the test works from
    // inside the folder.
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    Deck deck(makeBook());
    // The result is kept and checked after the return to the previous directory; a failing ASSERT
    // here would leave the process in a folder about to be removed.
    const bool saved = SvFandeckSaveToDatabase(deck.get(), "file:book.svc?mode=memory");
    Deck loaded(SvFandeckCreate("file:book.svc?mode=memory", 1));
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_TRUE(saved);
    // Read as a URI, this name would ask for a database in memory and leave no such file behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"file:book.svc?mode=memory"});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SvFandeckGetSwatchCount(loaded.get()), 3);
}

// Saves a book with four swatches to a page, overwrites the stored limit with 0 or NULL, and
// expects the reader to fall back to seven.
TEST(ColourBookFile, ZeroOrMissingPatchesPerPageReadsAsSeven)
{
    for (const char* value : {"0", "NULL"}) {
        SCOPED_TRACE(value);
        TempFolder folder;
        const std::string path = folder.file("book.svc");
        {
            Deck deck(SvFandeckCreateEmpty());
            for (int i = 0; i < 8; ++i)
                SvFandeckAppendSwatch(deck.get(), namedSwatch("n", "1"));
            SvFandeckSetMaxPatchPerPage(deck.get(), 4);
            ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
        }
        execute(path, std::string("UPDATE Fandeck SET maxPatchPerPage = ") + value + ";");
        Deck deck(SvFandeckCreate(path.c_str(), 1));
        ASSERT_NE(deck, nullptr);
        EXPECT_EQ(SvFandeckGetMaxPatchPerPage(deck.get()), 7);
        // Eight swatches need two pages with either four or seven to a page, so it is the offset
        // checked below that tells the two apart.
        EXPECT_EQ(SvFandeckGetMaxPageValue(deck.get()), 2);
        // With seven to a page, the eighth swatch is the first on page 2; with the saved limit of
        // four it would be the fourth there.
        SvSwatch* eighth = SvFandeckGetSwatchByPosition(deck.get(), 2, 1);
        EXPECT_EQ(SvSwatchGetBookOrderNumber(eighth), 8);
        EXPECT_EQ(SvSwatchGetPageOffsetNumber(eighth), 1);
    }
}

// Hostile numbers in a file give defined values, not overflow.
TEST(ColourBookFile, ExtremeBookOrdersAreSafe)
{
    TempFolder folder;
    const std::string path = savedBook(folder);
    // The first value is the smallest 32-bit integer, where subtracting 1 would overflow; the
    // second does not fit in 32 bits at all.
    execute(path, "UPDATE FandeckLayout SET bookOrder = '-2147483648' WHERE colorID = '1';"
                  "UPDATE FandeckLayout SET bookOrder = '99999999999' WHERE colorID = '2';");
    Deck deck(SvFandeckCreate(path.c_str(), 1));
    ASSERT_NE(deck, nullptr);
    // The oversized order is clamped to the largest 32-bit integer, and the swatch keeps its index
    // in the deck.
    EXPECT_EQ(SvSwatchGetBookOrderNumber(SvFandeckGetSwatch(deck.get(), 1)), 2147483647);
    // The exact page is left open; it just has to stay negative, as a wrapped result might not.
    EXPECT_LT(SvSwatchGetPageNumber(SvFandeckGetSwatch(deck.get(), 0)), 0);
}

// Two threads, each saving its own deck 100 times, write what one thread writes.
TEST(ColourBookFile, ConcurrentSavesWriteTheSingleThreadBooks)
{
    TempFolder folder;
    const char* titles[] = {"Alpha", "Beta"};
    std::string expected[2];
    for (int t = 0; t < 2; ++t) {
        Deck deck(makeBook(titles[t]));
        const std::string path = folder.file(std::string("single-") + titles[t]);
        ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
        // The reference dumps are made before the threads start, and the threads then just read
        // them.
        expected[t] = dumpDatabase(path);
    }
    // Each thread counts in its own slot, so no lock is needed; the slots are read after both
    // joins.
    int mismatches[2] = {0, 0};
    auto work = [&](int t) {
        for (int round = 0; round < 100; ++round) {
            Deck deck(makeBook(titles[t]));
            // Title and round make every file name different, so the two saves never aim at the
            // same file.
            const std::string path = folder.file(std::string(titles[t]) + "-" + std::to_string(round));
            // The file is dumped only if the save succeeded; either kind of failure counts as one
            // mismatch.
            if (!SvFandeckSaveToDatabase(deck.get(), path.c_str()) || dumpDatabase(path) != expected[t])
                ++mismatches[t];
        }
    };
    std::thread first(work, 0), second(work, 1);
    // Both joins must come before the locals go out of scope, because the lambda captures them by
    // reference.
    first.join();
    second.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
}

// The database search binds the typed text: "%", "_" and "\" match only themselves, and a saved
// deck finds its own swatches.
TEST(ColourBookFile, DatabaseSearchTakesTheTextLiterally)
{
    TempFolder folder;
    const std::string path = folder.file("search.svc");
    // The texts are chosen to expose wildcards: if "%" in "50%" matched anything, "5000 Blue" and
    // "Green_50" would be found too. "deep red" is expected for "50%" because its number, B50%, is
    // searched as well.
    Deck deck(namedDeck({{"50% Grey", "A1"}, {"5000 Blue", "A2"}, {"Red 150%", "A3"}, {"Green_50", "A4"},
                         {"deep red", "B50%"}, {"Back\\slash", "A6"}, {"x'); DROP TABLE Color; --", "A7"}}));
    ASSERT_TRUE(SvFandeckSaveToDatabase(deck.get(), path.c_str()));
    Deck loaded(SvFandeckCreate(path.c_str(), 1));
    ASSERT_NE(loaded, nullptr);
    const SearchCase cases[] = {
        {"50%", {"50% Grey", "Red 150%", "deep red"}},
        {"n_5", {"Green_50"}},
        {"red", {"Red 150%", "deep red"}},
        {"k\\s", {"Back\\slash"}},
        {"'); DROP", {"x'); DROP TABLE Color; --"}},
        {"zzz", {}},
    };
    // Runs the cases on the deck that was saved and on one loaded from the file, as both must find
    // the same names.
    for (SvFandeck* searched : {deck.get(), loaded.get()}) {
        for (const SearchCase& c : cases) {
            SCOPED_TRACE(c.text);
            SvSearchResults* results = SvFandeckPerformSearch(searched, c.text);
            // "red" also has to find "Red 150%", so the search ignores the case of these letters.
            EXPECT_EQ(hitNames(results), c.expected);
            SvSearchResultsRelease(results);
        }
    }
    // All seven colours are still there, so the DROP TABLE text was handled as data both when
    // saved and when searched for.
    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM Color;"), "7");
}

} // namespace
