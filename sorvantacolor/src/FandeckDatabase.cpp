/*
 * Writes a fandeck to a file as an SQLite database, reads one back and searches its colours.
 * Saving builds the database in memory inside one transaction, serializes it and passes the bytes
 * to os::saveFile. Reading goes the other way: the whole file is taken into memory, opened
 * read-only and checked for the expected tables before a deck is filled. The header must be read
 * before the layout, since the layout is selected by the deck's id and laid out by its patches per
 * page. Apart from the image and profile blobs, values cross into and out of SQLite as text.
 */
#include "FandeckDatabase.h"

#include "InternalFandeck.h"
#include "InternalSwatch.h"
#include "RegularFile.h"
#include "SaveFile.h"
#include "ValueText.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <unistd.h>

namespace sorvanta {

namespace {

// Run in this order on an empty database, so each index follows its table. A column dropped or
// renamed here must change in expectedTables() too, or saved books are refused on reading. The
// colorID columns have no declared type, so an id bound as text stays text, and searches by text
// rely on that. bookOrder is INTEGER, so its text is turned into a number and MAX puts 10 above 9.
const char* const kSchema[] = {
    "CREATE TABLE Fandeck (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, name NOT NULL, "
    "dataURL DEFAULT \"https://www.sorvanta.com\", nmStart, nmEnd, nmStepSize, verticalCover BLOB, "
    "horizontalCover BLOB, profileData BLOB, creationDate INTEGER, uniqueName NOT NULL, sourceImageData BLOB, "
    "maxPatchPerPage INTEGER, version INTEGER);",
    "CREATE TABLE FandeckLayout (fandeckID NOT NULL, colorID NOT NULL, pageNumDisplay, bookOrder INTEGER);",
    "CREATE TABLE Color (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, company DEFAULT \"Sorvanta\", "
    "number NOT NULL, displayName);",
    "CREATE TABLE ViewingConditions (id INTEGER PRIMARY KEY NOT NULL, illuminant, observer, uv_index DEFAULT -1);",
    "CREATE TABLE MeasurementConditions (id INTEGER PRIMARY KEY NOT NULL, name, geometry, uv_included, polarized);",
    "CREATE TABLE LabData (id INTEGER PRIMARY KEY NOT NULL, colorID, viewingConditionsId, "
    "measurementConditionsId, L, a, b, C, H);",
    "CREATE TABLE sRGBData (id INTEGER PRIMARY KEY NOT NULL, colorID, red, green, blue);",
    "CREATE TABLE HTML (id, colorID, HTMLData);",
    "CREATE TABLE AdobeRGBData (id INTEGER PRIMARY KEY NOT NULL, colorID, AdobeRed, AdobeGreen, AdobeBlue);",
    "CREATE TABLE SpectralData (id INTEGER PRIMARY KEY NOT NULL, colorID, viewingConditionsID, "
    "measurementConditionsID, reflectance);",
    "CREATE TABLE InkBases (id INTEGER PRIMARY KEY NOT NULL, name);",
    "CREATE TABLE Formulation (id INTEGER PRIMARY KEY NOT NULL, priority, colorID, base, percentage);",
    "CREATE TABLE ReferenceCMYK (colorID, refC, refM, refY, refK);",
    "CREATE TABLE BridgeLab (colorID, bridgeL, bridgea, bridgeb);",
    "CREATE TABLE BridgeCMYK (colorID, numberOfChannels, bridgeCMYKValues);",
    "CREATE TABLE BridgeRGB (colorID, bridgeRed, bridgeGreen, bridgeBlue);",
    "CREATE TABLE SourceData (colorID, origin, sourceName, sourceSpectralStart, sourceSpectralEnd, "
    "sourceSpectralStep, sourceSpectralData);",
    "CREATE INDEX labIndex ON LabData (colorID);",
    "CREATE INDEX rgbIndex ON sRGBData (colorID);",
    "CREATE INDEX htmlIndex ON HTML (colorID);",
    "CREATE INDEX spectralIndex ON SpectralData (colorID);",
    "CREATE INDEX referenceCMYKIndex ON ReferenceCMYK (colorID);",
    "CREATE INDEX bridgeLabIndex ON BridgeLab (colorID);",
    "CREATE INDEX bridgeCMYKIndex ON BridgeCMYK (colorID);",
    "CREATE INDEX bridgeRGBIndex ON BridgeRGB (colorID);",
    "CREATE INDEX sourceDataIndex ON SourceData (colorID);",
};

// sqlite3_close refuses a connection that still has unfinalized statements and leaves it open. A
// Database must therefore be declared before the Statements that use it, so that they are
// destroyed first.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

int openDatabase(const std::string& name, int flags, Database& db)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    // SQLite can give a handle even when opening fails, and it still has to be closed. The handle
    // is therefore owned before the result is looked at; on failure db ends up empty.
    db.reset(handle);
    if (rc != SQLITE_OK)
        db.reset();
    return rc;
}

// The work one step of a statement may do, in virtual-machine instructions, checked every kTick
// instructions: far above what a step over a book of a million swatches needs, and reached in a
// fraction of a second.
constexpr int kTick = 1000;
constexpr long kStepBudget = 50000000;

// One prepared statement; parameters are bound as text (or blobs), columns are read by name. Each
// step is ended (SQLITE_INTERRUPT) once it has used its budget of work.
class Statement {
public:
    // The SQL text may be a temporary, as in ColorTable, because SQLite keeps its own copy. If
    // preparing fails, stmt_ stays null, there are no column names, and each bind returns false,
    // which stops the writers' chains of conditions before run().
    Statement(sqlite3* db, const char* sql)
    {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
        // The names once: asked for on every row, they cost a lookup (and the connection's lock) each.
        for (int i = 0, n = ok_ ? sqlite3_column_count(stmt_) : 0; i < n; ++i) {
            const char* name = sqlite3_column_name(stmt_, i);
            // SQLite returns a null name when it runs out of memory, and a std::string must not be
            // built from null.
            names_.emplace_back(name ? name : "");
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return ok_; }
    void reset()
    {
        // The reset has to come first: SQLite rejects new bindings on a statement that has been
        // stepped and not reset. Clearing sets every parameter to NULL, so that one row's value
        // can't carry over into the next.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // index counts from 1. An absent value is stored as NULL, which stays distinct from an empty
    // string when the book is read again.
    bool bind(int index, const std::optional<std::string>& value)
    {
        if (!value)
            return sqlite3_bind_null(stmt_, index) == SQLITE_OK;
        // SQLITE_TRANSIENT makes SQLite copy the text during the call. bindFields passes field
        // texts that are gone before run() executes the statement, so a mere pointer to them would
        // dangle.
        return sqlite3_bind_text(stmt_, index, value->data(), int(value->size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // Reserves a blob of the given size filled with zeros; writeHeader puts the real bytes in
    // afterwards through the blob interface.
    bool bindZeroBlob(int index, int size) { return sqlite3_bind_zeroblob(stmt_, index, size) == SQLITE_OK; }
    int step()
    {
        sqlite3* db = sqlite3_db_handle(stmt_);
        // 50000000 / 1000 gives 50000 ticks. The count starts afresh on each step, so a query with
        // many rows is not limited as a whole, just the work between one row and the next.
        ticks_ = kStepBudget / kTick;
        sqlite3_progress_handler(db, kTick, &Statement::tick, this);
        const int rc = sqlite3_step(stmt_);
        // The handler holds a pointer to this object, and a connection has room for one handler.
        // Removing it here keeps a destroyed Statement from being called, and lets statements that
        // are stepped in turn, like those of loadLayout, each install their own.
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        return rc;
    }
    // Runs a statement that yields no rows; true when it completed.
    bool run()
    {
        // Rows count as failure here, since just SQLITE_DONE is accepted. The reset afterwards
        // ends the statement and empties its parameters, so the same object can be bound for the
        // next row at once.
        const bool done = ok_ && step() == SQLITE_DONE;
        reset();
        return done;
    }
    int columnCount() const { return int(names_.size()); }
    const std::string& columnName(int i) const { return names_[std::size_t(i)]; }
    // Ask for the type before the text: SQLite leaves the type undefined once reading the value
    // has converted it.
    int columnType(int i) const { return sqlite3_column_type(stmt_, i); }
    // The text belongs to the statement and is valid until its next step or reset, so copy
    // whatever must last longer.
    const char* columnText(int i) const { return reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)); }
    // The column's text, or null for NULL or an unknown column.
    const char* text(const char* column) const
    {
        for (int i = 0, n = int(names_.size()); i < n; ++i) {
            // Names are compared exactly and the first match wins, which matters where a query
            // yields the same column twice, as "colorID, *" does in ColorTable.
            if (names_[std::size_t(i)] == column) {
                if (sqlite3_column_type(stmt_, i) == SQLITE_NULL)
                    return nullptr;
                return reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            }
        }
        return nullptr;
    }

private:
    // A nonzero answer makes SQLite end the step with SQLITE_INTERRUPT. With 50000 ticks to spend,
    // the 50001st call takes the count to -1 and stops it.
    static int tick(void* self) { return --static_cast<Statement*>(self)->ticks_ < 0 ? 1 : 0; }

    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
    long ticks_ = 0;
    std::vector<std::string> names_;
};

// The tables a book holds and the columns the reader relies on.
struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
};

// The reader's counterpart of kSchema. schemaIsBook demands each table and column listed here but
// accepts further ones, so adding a name makes books without it unreadable.
const std::vector<TableColumns>& expectedTables()
{
    static const std::vector<TableColumns> tables = {
        {"Fandeck", {"id", "name", "dataURL", "nmStart", "nmEnd", "nmStepSize", "verticalCover", "horizontalCover",
                     "profileData", "creationDate", "uniqueName", "sourceImageData", "maxPatchPerPage", "version"}},
        {"FandeckLayout", {"fandeckID", "colorID", "pageNumDisplay", "bookOrder"}},
        {"Color", {"id", "company", "number", "displayName"}},
        {"ViewingConditions", {"id", "illuminant", "observer", "uv_index"}},
        {"MeasurementConditions", {"id", "name", "geometry", "uv_included", "polarized"}},
        {"LabData", {"id", "colorID", "viewingConditionsId", "measurementConditionsId", "L", "a", "b", "C", "H"}},
        {"sRGBData", {"id", "colorID", "red", "green", "blue"}},
        {"HTML", {"id", "colorID", "HTMLData"}},
        {"AdobeRGBData", {"id", "colorID", "AdobeRed", "AdobeGreen", "AdobeBlue"}},
        {"SpectralData", {"id", "colorID", "viewingConditionsID", "measurementConditionsID", "reflectance"}},
        {"InkBases", {"id", "name"}},
        {"Formulation", {"id", "priority", "colorID", "base", "percentage"}},
        {"ReferenceCMYK", {"colorID", "refC", "refM", "refY", "refK"}},
        {"BridgeLab", {"colorID", "bridgeL", "bridgea", "bridgeb"}},
        {"BridgeCMYK", {"colorID", "numberOfChannels", "bridgeCMYKValues"}},
        {"BridgeRGB", {"colorID", "bridgeRed", "bridgeGreen", "bridgeBlue"}},
        {"SourceData", {"colorID", "origin", "sourceName", "sourceSpectralStart", "sourceSpectralEnd",
                        "sourceSpectralStep", "sourceSpectralData"}},
    };
    return tables;
}

// Whether every table of a book is an ordinary table (not a view, nor a virtual table) with its
// columns, none of them computed (a generated column runs an expression on every read).
bool schemaIsBook(sqlite3* db)
{
    Statement kind(db, "SELECT type, sql FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE;");
    // table_xinfo is used because, unlike table_info, it also lists hidden and generated columns.
    // Its hidden value is 0 for an ordinary column.
    Statement columns(db, "SELECT name, hidden FROM pragma_table_xinfo(?1);");
    if (!kind.ok() || !columns.ok())
        return false;
    for (const TableColumns& expected : expectedTables()) {
        kind.reset();
        kind.bind(1, std::string(expected.table));
        if (kind.step() != SQLITE_ROW)
            return false;
        const char* type = kind.text("type");
        const char* sql = kind.text("sql");
        // A virtual table has the type "table" as well, so the type alone does not tell it apart.
        // Its SQL starts with "CREATE VIRTUAL TABLE", which differs from "CREATE TABLE" within the
        // 12 characters compared.
        if (!type || std::strcmp(type, "table") != 0 || !sql || sqlite3_strnicmp(sql, "CREATE TABLE", 12) != 0)
            return false;
        // A second row means that another object, such as a trigger, shares the table's name; the
        // book is then refused.
        if (kind.step() != SQLITE_DONE)
            return false;
        columns.reset();
        columns.bind(1, std::string(expected.table));
        std::vector<std::string> present;
        int rc;
        while ((rc = columns.step()) == SQLITE_ROW) {
            const char* name = columns.text("name");
            const char* hidden = columns.text("hidden");
            // One computed or hidden column refuses the book, even a column the reader does not
            // ask for, because SELECT * would evaluate a generated one.
            if (!name || !hidden || std::strcmp(hidden, "0") != 0)
                return false;
            present.emplace_back(name);
        }
        // The loop also ends on an error or a spent step budget. A list cut short must not be
        // judged, so anything but a full read is a refusal.
        if (rc != SQLITE_DONE)
            return false;
        for (const char* column : expected.columns) {
            bool found = false;
            for (const std::string& name : present)
                found = found || sqlite3_stricmp(name.c_str(), column) == 0;
            // Column names match without regard to case, as in SQL itself.
            if (!found)
                return false;
        }
    }
    kind.reset();
    columns.reset();
    return true;
}

// The largest text or blob a book may hand the reader (covers, profiles, lists of values).
constexpr int kMaxValueBytes = 256 * 1024 * 1024;

// The largest book the reader takes: it holds the whole file in memory while it reads it. The size
// SQLite itself lets an in-memory database grow to; a book of a million swatches with their spectra
// is well within it.
constexpr sqlite3_int64 kMaxBookBytes = sqlite3_int64(1) << 30;

// The buffer comes from sqlite3_malloc64 and has to go back through sqlite3_free; delete would
// hand it to the wrong allocator.
struct SqliteFree {
    void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
};
using BookBytes = std::unique_ptr<unsigned char, SqliteFree>;

// Both stats come from the same open descriptor, so device and inode need no comparing. The change
// time is compared as well as the modification time because a program can set the latter back
// after writing.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Reads the book at path in one pass into memory from sqlite3_malloc64 (for sqlite3_deserialize to
// own): SQLite reading the file itself reads its pages at different times, and a book another
// program rewrites in place meanwhile would be read as pages of two versions. A file that changed
// while it was read (it ended early, went on, or its size or times differ afterwards) is
// SQLITE_BUSY; a book caught part-written is shorter than its header says, which SQLite refuses
// when it opens it (SQLITE_CORRUPT). No regular file (a FIFO would hold the read for good) or none
// at all is SQLITE_CANTOPEN, a file over kMaxBookBytes SQLITE_TOOBIG.
int readBook(const char* path, BookBytes& bytes, sqlite3_int64& size)
{
    const int fd = os::openRegularFile(path, nullptr);
    if (fd < 0)
        return SQLITE_CANTOPEN;
    // Closes the descriptor on each of the returns below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return SQLITE_IOERR;
    // Checked before the allocation, so the file's size can't ask for more than 1 GiB and one
    // byte.
    if (before.st_size > kMaxBookBytes)
        return SQLITE_TOOBIG;
    size = before.st_size;
    // One byte more than the file holds: an empty book is a buffer too, and a book that grows while
    // it is read is seen to.
    bytes.reset(static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size) + 1)));
    if (!bytes)
        return SQLITE_NOMEM;
    sqlite3_int64 got = 0;
    // A read may return less than was asked for, hence the loop. For a file of 4096 bytes up to
    // 4097 are requested: an unchanged file gives 4096 and then 0, which ends the loop with got
    // equal to size. A file that grew fills the extra byte, so got becomes 4097 and the test below
    // reports SQLITE_BUSY; one that shrank stops short and is reported the same way.
    while (got <= size) {
        const ssize_t n = ::read(fd, bytes.get() + got, std::size_t(size + 1 - got));
        // A signal interrupted the call before any byte arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return SQLITE_IOERR;
        if (n == 0)
            break;
        got += n;
    }
    struct stat after {};
    if (::fstat(fd, &after) != 0)
        return SQLITE_IOERR;
    if (got != size || !sameFile(before, after))
        return SQLITE_BUSY;
    // A book kept in write-ahead-log mode is read as its file holds it (SQLite opens no such log for
    // a database in memory, and refuses the book unless its header names the rollback journal).
    if (size >= 20 && bytes.get()[18] == 2 && bytes.get()[19] == 2)
        bytes.get()[18] = bytes.get()[19] = 1;
    return SQLITE_OK;
}

// Opens a book to read it: its bytes read once (readBook) and opened in memory read-only,
// defensive (no writes to the schema, no shadow tables), with no trust in functions its schema
// names, bounded in what a statement may be and make, and checked to hold the tables of a book.
// Another file (a view where a table belongs) is SQLITE_CORRUPT.
int openForReading(const char* path, Database& db)
{
    BookBytes bytes;
    sqlite3_int64 size = 0;
    // Codes from readBook go to the caller as they are, so loadContents can report a busy file
    // differently from a missing one.
    int rc = readBook(path, bytes, size);
    if (rc != SQLITE_OK)
        return rc;
    // One thread uses a connection while it is open: SQLite's locks on it are left out.
    rc = openDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, db);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3* handle = db.get();
    // The connection owns the bytes from here on, also when this fails.
    rc = sqlite3_deserialize(handle, "main", bytes.release(), size, size + 1,
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    // Closing the connection and emptying db means the caller does not see a half-opened book; the
    // later failures do the same.
    if (rc != SQLITE_OK) {
        db.reset();
        return rc;
    }
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK ||
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) != SQLITE_OK) {
        db.reset();
        return SQLITE_ERROR;
    }
    // The limits belong to this connection and are set before schemaIsBook prepares its first
    // statement, so the check itself runs under them. A reader query that exceeds one fails to
    // prepare and shows up as ok() being false. New queries must fit: at most 10 parameters, 100
    // result columns and 8 function arguments, for instance.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, 100000);
    sqlite3_limit(handle, SQLITE_LIMIT_COLUMN, 100);
    sqlite3_limit(handle, SQLITE_LIMIT_EXPR_DEPTH, 100);
    sqlite3_limit(handle, SQLITE_LIMIT_COMPOUND_SELECT, 10);
    sqlite3_limit(handle, SQLITE_LIMIT_VDBE_OP, 25000);
    sqlite3_limit(handle, SQLITE_LIMIT_FUNCTION_ARG, 8);
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(handle, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 50000);
    sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, 10);
    sqlite3_limit(handle, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
    // Comes last so that the settings and limits above already hold when the book's schema is
    // first used.
    if (!schemaIsBook(handle)) {
        db.reset();
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Keeps a NULL column apart from the number 0, so the swatch setters can tell a value that is
// absent from one that is zero.
std::optional<double> real(const char* text)
{
    if (!text)
        return std::nullopt;
    return parseReal(text);
}

// Saturates where a plain conversion would change the number: 3000000000 becomes 2147483647, not a
// negative value.
int clampToInt(int64_t value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

// ---------------------------------------------------------------------------------------------
// Writing

class BookWriter {
public:
    // Keeps a pointer and a reference, so the connection and the deck must both outlive the
    // writer. The database must be empty, because creating a table that exists fails.
    BookWriter(sqlite3* db, const InternalFandeck& deck) : db_(db), deck_(deck) {}

    bool write()
    {
        // One transaction spans the tables and all the rows, so the inserts don't each open and
        // commit their own, and a failure anywhere takes back everything.
        if (!exec(db_, "BEGIN TRANSACTION;"))
            return false;
        if (!writeAll()) {
            exec(db_, "ROLLBACK TRANSACTION;");
            return false;
        }
        return exec(db_, "COMMIT TRANSACTION;");
    }

private:
    bool writeAll()
    {
        for (const char* sql : kSchema) {
            if (!exec(db_, sql))
                return false;
        }
        // The order matters: writeHeader sets deckId_ and writeInkBases fills inkBaseIds_, and
        // writeSwatches puts both into its rows.
        return writeHeader() && writeInkBases() && writeSwatches();
    }

    bool writeHeader()
    {
        using Getter = const unsigned char* (InternalFandeck::*)(int*) const;
        // Getters, columns, blocks and sizes run in parallel: index i means the same image in
        // each. loadHeader passes the same order to setBlockFromDatabase, so all these lists must
        // be changed together.
        const Getter getters[] = {&InternalFandeck::GetVerticalCoverData, &InternalFandeck::GetHorizontalCoverData,
                                  &InternalFandeck::GetBridgeProfileData, &InternalFandeck::GetSourceImageData};
        const char* const columns[] = {"verticalCover", "horizontalCover", "profileData", "sourceImageData"};
        const unsigned char* blocks[4];
        int sizes[4];
        for (int i = 0; i < 4; ++i)
            blocks[i] = (deck_.*getters[i])(&sizes[i]);

        // Columns left out here get their defaults: dataURL the one in the schema, the three nm
        // columns NULL until the update further down.
        Statement insert(db_, "INSERT INTO Fandeck (name, creationDate, verticalCover, horizontalCover, profileData, "
                              "uniqueName, sourceImageData, maxPatchPerPage, version) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);");
        const char* title = deck_.GetTitle();
        const char* uniqueName = deck_.GetUniqueName();
        // name and uniqueName are NOT NULL, so a null pointer becomes an empty text. The sizes go
        // to parameters 3, 4, 5 and 7, because uniqueName sits at 6 between the third and fourth
        // blob.
        if (!insert.ok() || !insert.bind(1, std::string(title ? title : ""))
            || !insert.bind(2, int64Text(deck_.GetCreationDate())) || !insert.bindZeroBlob(3, sizes[0])
            || !insert.bindZeroBlob(4, sizes[1]) || !insert.bindZeroBlob(5, sizes[2])
            || !insert.bind(6, std::string(uniqueName ? uniqueName : "")) || !insert.bindZeroBlob(7, sizes[3])
            || !insert.bind(8, intText(deck_.GetMaxPatchPerPage())) || !insert.bind(9, intText(1)) || !insert.run())
            return false;
        // Taken before any other insert on this connection can replace it. In a new database the
        // first row gets id 1, and readBlob counts on that when it opens row 1.
        const sqlite3_int64 row = sqlite3_last_insert_rowid(db_);
        deckId_ = intText(int(row));

        for (int i = 0; i < 4; ++i) {
            if (sizes[i] <= 0)
                continue;
            sqlite3_blob* blob = nullptr;
            // Blob writes can't change a blob's length, so the room has to have been reserved by
            // the insert above with exactly sizes[i] bytes.
            if (sqlite3_blob_open(db_, "main", "Fandeck", columns[i], row, 1, &blob) != SQLITE_OK) {
                sqlite3_blob_close(blob);
                return false;
            }
            const bool written = sqlite3_blob_write(blob, blocks[i], sizes[i], 0) == SQLITE_OK;
            // The close comes first in the condition so that the handle is released even when the
            // write failed; closing can also report an error of its own.
            if (sqlite3_blob_close(blob) != SQLITE_OK || !written)
                return false;
        }

        int start = 0, end = 0, step = 0;
        // Without a spectral range the three columns stay NULL, and loadHeader then keeps whatever
        // range the deck already has.
        if (deck_.GetSpectralDataInfo(start, end, step)) {
            Statement update(db_, "UPDATE Fandeck SET nmStart = ?, nmEnd = ?, nmStepSize = ? WHERE id = ?;");
            if (!update.bind(1, intText(start)) || !update.bind(2, intText(end)) || !update.bind(3, intText(step))
                || !update.bind(4, deckId_) || !update.run())
                return false;
        }
        return true;
    }

    bool writeInkBases()
    {
        std::vector<std::string> names;
        // A deck without ink bases is no failure: the table simply stays empty.
        if (!deck_.GetInkBases(names))
            return true;
        Statement insert(db_, "INSERT INTO InkBases (name) VALUES (?);");
        for (const std::string& name : names) {
            if (!insert.bind(1, name) || !insert.run())
                return false;
            // A later ink base of the same name wins, as a lookup of the last row would give.
            inkBaseIds_[name] = intText(int(sqlite3_last_insert_rowid(db_)));
        }
        return true;
    }

    std::optional<std::string> field(int index, int code) const { return deck_.GetSwatchFieldText(index, code); }

    bool writeSwatches()
    {
        // The statements are prepared once and used again for each swatch, as run() leaves them
        // reset and unbound.
        Statement color(db_, "INSERT INTO Color (number, company) VALUES (?, ?);");
        Statement name(db_, "UPDATE Color SET displayName = ? WHERE id = ?;");
        Statement layout(db_, "INSERT INTO FandeckLayout (fandeckID, colorID, pageNumDisplay, bookOrder) "
                              "VALUES (?, ?, ?, ?);");
        Statement lab(db_, "INSERT INTO LabData (id, colorID, L, a, b, C, H) VALUES (?, ?, ?, ?, ?, ?, ?);");
        Statement rgb(db_, "INSERT INTO sRGBData (id, colorID, red, green, blue) VALUES (?, ?, ?, ?, ?);");
        Statement html(db_, "INSERT INTO HTML (id, colorID, HTMLData) VALUES (?, ?, ?);");
        Statement reference(db_, "INSERT INTO ReferenceCMYK (colorID, refC, refM, refY, refK) VALUES (?, ?, ?, ?, ?);");
        Statement spectral(db_, "INSERT INTO SpectralData (colorID, reflectance) VALUES (?, ?);");
        Statement bridgeLab(db_, "INSERT INTO BridgeLab (colorID, bridgeL, bridgea, bridgeb) VALUES (?, ?, ?, ?);");
        Statement bridgeCmyk(db_, "INSERT INTO BridgeCMYK (colorID, numberOfChannels, bridgeCMYKValues) "
                                  "VALUES (?, ?, ?);");
        Statement bridgeRgb(db_, "INSERT INTO BridgeRGB (colorID, bridgeRed, bridgeGreen, bridgeBlue) "
                                 "VALUES (?, ?, ?, ?);");
        Statement formulation(db_, "INSERT INTO Formulation (colorID, base, percentage) VALUES (?, ?, ?);");
        Statement source(db_, "INSERT INTO SourceData (colorID, origin, sourceName, sourceSpectralStart, "
                              "sourceSpectralEnd, sourceSpectralStep, sourceSpectralData) VALUES (?, ?, ?, ?, ?, ?, ?);");

        const bool analog = deck_.IsAnalogBridge();
        const bool digital = deck_.IsDigitalBridge();
        int start = 0, end = 0, step = 0;
        const bool spectralRange = deck_.GetSpectralDataInfo(start, end, step);
        std::vector<std::string> inkBases;
        const bool withInks = deck_.GetInkBases(inkBases);

        for (int i = 0; i < deck_.GetSwatchCount(); ++i) {
            // number is NOT NULL, so a missing one is stored as an empty text. A missing company
            // is bound as an explicit NULL, which keeps the column's default from being filled in.
            if (!color.bind(1, std::string(field(i, FieldNumber).value_or(""))) || !color.bind(2, field(i, FieldCompany))
                || !color.run())
                return false;
            // The new row's key links the swatch's rows in the other tables. The id a swatch had
            // in the deck is not written: in a new book the first swatch gets 1, the second 2 and
            // so on.
            const std::string id = intText(int(sqlite3_last_insert_rowid(db_)));
            if (const auto displayName = field(i, FieldName)) {
                if (!name.bind(1, displayName) || !name.bind(2, id) || !name.run())
                    return false;
            }
            if (!layout.bind(1, deckId_) || !layout.bind(2, id) || !layout.bind(3, field(i, FieldPageLabel))
                || !layout.bind(4, field(i, FieldBookOrder)) || !layout.run())
                return false;
            // The same text serves as the row's id and as its colorID. SQLite turns it into a
            // number in the INTEGER PRIMARY KEY column and keeps it as text in the untyped
            // colorID, where the reader looks it up as text.
            if (!bindFields(lab, {id, id}, i, {FieldLabL, FieldLabA, FieldLabB, FieldChroma, FieldHue}) || !lab.run())
                return false;
            if (!bindFields(rgb, {id, id}, i, {FieldRed, FieldGreen, FieldBlue}) || !rgb.run())
                return false;
            if (!bindFields(html, {id, id}, i, {FieldHTML}) || !html.run())
                return false;
            if (analog
                && (!bindFields(reference, {id}, i, {FieldRefC, FieldRefM, FieldRefY, FieldRefK}) || !reference.run()))
                return false;
            // When the deck has a range, each swatch gets a row, even one whose list of values is
            // empty.
            if (spectralRange) {
                std::vector<double> values;
                deck_.GetSwatchSpectralData(i, values);
                if (!spectral.bind(1, id) || !spectral.bind(2, realListText(values)) || !spectral.run())
                    return false;
            }
            // The channel count is stored next to the list, but SwatchReader takes the number of
            // channels from the list itself.
            if (digital) {
                std::vector<double> channels;
                deck_.GetSwatchBridgeCMYK(i, channels);
                if (!bindFields(bridgeLab, {id}, i, {FieldBridgeL, FieldBridgeA, FieldBridgeB}) || !bridgeLab.run()
                    || !bridgeCmyk.bind(1, id) || !bridgeCmyk.bind(2, intText(int(channels.size())))
                    || !bridgeCmyk.bind(3, realListText(channels)) || !bridgeCmyk.run()
                    || !bindFields(bridgeRgb, {id}, i, {FieldBridgeRed, FieldBridgeGreen, FieldBridgeBlue})
                    || !bridgeRgb.run())
                    return false;
            }
            if (withInks) {
                std::vector<double> percentages;
                deck_.GetSwatchFormulation(i, percentages);
                // Percentages pair with ink bases by position. Stopping at the shorter list keeps
                // both indexes in range.
                for (size_t k = 0; k < inkBases.size() && k < percentages.size(); ++k) {
                    const auto base = inkBaseIds_.find(inkBases[k]);
                    // Written as a negation so that NaN is skipped too, as it compares false with
                    // everything: 0, -1 and NaN leave no row, 12.5 does.
                    if (!(percentages[k] > 0.0) || base == inkBaseIds_.end())
                        continue;
                    if (!formulation.bind(1, id) || !formulation.bind(2, base->second)
                        || !formulation.bind(3, realText(percentages[k])) || !formulation.run())
                        return false;
                }
            }
            int sourceStart = 0, sourceEnd = 0, sourceStep = 0;
            // This range belongs to the swatch's own source data and is separate from the
            // deck-wide one. A swatch without it gets no SourceData row.
            if (deck_.GetSwatchSourceSpectralRange(i, sourceStart, sourceEnd, sourceStep)) {
                std::vector<double> values;
                deck_.GetSwatchSourceSpectralData(i, values);
                if (!source.bind(1, id) || !source.bind(2, field(i, FieldSourceOrigin))
                    || !source.bind(3, field(i, FieldSourceName)) || !source.bind(4, intText(sourceStart))
                    || !source.bind(5, intText(sourceEnd)) || !source.bind(6, intText(sourceStep))
                    || !source.bind(7, realListText(values)) || !source.run())
                    return false;
            }
        }
        return true;
    }

    // Binds the leading texts, then the swatch's fields, as parameters 1, 2, ...
    bool bindFields(Statement& statement, std::initializer_list<std::string> leading, int index,
                    std::initializer_list<int> codes)
    {
        // Parameters count on from the leading texts into the fields. With {id, id} and three
        // colour codes the ids take 1 and 2 and the codes 3, 4 and 5, so the codes must be listed
        // in the column order of the INSERT.
        int parameter = 1;
        for (const std::string& text : leading) {
            if (!statement.bind(parameter++, text))
                return false;
        }
        for (int code : codes) {
            if (!statement.bind(parameter++, field(index, code)))
                return false;
        }
        return true;
    }

    sqlite3* db_;
    const InternalFandeck& deck_;
    // The Fandeck row's id as text, which each FandeckLayout row repeats and loadLayout selects
    // by.
    std::string deckId_;
    // Ink base name to the id of its InkBases row, both as stored in this book.
    std::map<std::string, std::string> inkBaseIds_;
};

// Syncs the directory that holds path, since syncing a file's data does not by itself make its
// directory entry durable. It is a best effort: a folder that can't be opened or synced does not
// turn the save into a failure.
void syncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "book.db" gives ".", "/book.db" gives "/" and "/a/book.db" gives "/a". The middle case needs
    // its own branch because cutting at position 0 would leave an empty path.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

// What the tables of one layout load may hold in memory in all (see ColorTable).
constexpr std::size_t kCachedTableBytes = 64u * 1024 * 1024;

// The rows of one table a swatch has (the first row of its colorID). Read in one pass over the
// table when the table fits what is left of the load's budget, for every swatch asks for its row:
// a search per swatch was most of a load's time. A table that does not fit (a book holding far more
// than its swatches) is searched row by row instead. Rows are found as the search finds them: by the
// colorID's text, the first one in the table's order.
class ColorTable {
public:
    // key: the column of the swatch's id; "id" of Color is the table's integer key, which a search
    // by text finds as a number too.
    ColorTable(sqlite3* db, const std::string& columns, const std::string& table, std::size_t& budget,
               const std::string& key = "colorID")
        : lookup_(db, ("SELECT " + columns + " FROM " + table + " WHERE " + key + " = ? LIMIT 1;").c_str())
    {
        // The key is put in front, so column 0 is the id and the wanted columns start at 1.
        // Ordering by rowid makes the first row seen for an id the one that counts.
        Statement all(db, ("SELECT " + key + ", " + columns + " FROM " + table + " ORDER BY rowid;").c_str());
        // In a search by text, an untyped column matches stored text but not a stored number, so
        // the one-pass read skips rows of the other type. Color.id is an INTEGER key, where SQLite
        // converts the text to a number, so integers are expected there.
        const int keyType = key == "id" ? SQLITE_INTEGER : SQLITE_TEXT;
        if (!lookup_.ok() || !all.ok())
            return;
        const int n = all.columnCount();
        for (int i = 1; i < n; ++i)
            names_.push_back(all.columnName(i));
        std::size_t used = 0;
        int rc = SQLITE_ROW;
        while ((rc = all.step()) == SQLITE_ROW) {
            if (all.columnType(0) != keyType)
                continue;
            const std::string id = all.columnText(0);
            // A later row with the same id is dropped, just as LIMIT 1 would ignore it.
            if (index_.count(id))
                continue;
            Row row;
            for (int i = 1; i < n; ++i) {
                const char* text = all.columnType(i) == SQLITE_NULL ? nullptr : all.columnText(i);
                // The flag is kept beside the value because a NULL and an empty text both end up
                // as "" in values.
                row.null.push_back(!text);
                row.values.emplace_back(text ? text : "");
                // An estimate of the memory taken: 32 bytes on top of each value's text, and 64 on
                // top of the id for each row. A row for id 7 with the values 7, 7, 255, 0 and 16
                // counts 8 + 160 for the values and 65 for the id, 233 in all.
                used += row.values.back().size() + 32;
            }
            used += id.size() + 64;
            // Leaving here keeps rc at SQLITE_ROW, which the test after the loop recognises as a
            // table not read to its end.
            if (used > budget)
                break;
            index_.emplace(id, rows_.size());
            rows_.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            // Too large, or not read to its end: searched row by row.
            rows_.clear();
            index_.clear();
            return;
        }
        // The budget is the caller's variable, shared by all its tables. It is charged just for a
        // table that is kept, so one that proved too large takes nothing from those after it.
        budget -= used;
        cached_ = true;
    }

    // Makes the row of colorID id current; false when the table holds none.
    bool find(const std::string& id)
    {
        if (cached_) {
            const auto it = index_.find(id);
            // Points into rows_, which does not change after the constructor, so the pointer holds
            // until the next find().
            current_ = it == index_.end() ? nullptr : &rows_[it->second];
            return current_ != nullptr;
        }
        if (!lookup_.ok())
            return false;
        // The previous search may still stand on its row, and it has to be reset before another id
        // can be bound.
        lookup_.reset();
        lookup_.bind(1, id);
        return lookup_.step() == SQLITE_ROW;
    }

    // The current row's column text, or null for NULL or an unknown column.
    const char* text(const char* column) const
    {
        // Either way the text is to be used before the next find(): a searched row's text goes
        // away when its statement is reset.
        if (!cached_)
            return lookup_.text(column);
        for (std::size_t i = 0; current_ && i < names_.size(); ++i)
            if (names_[i] == column)
                return current_->null[i] ? nullptr : current_->values[i].c_str();
        return nullptr;
    }

private:
    // values and null run parallel to names_, one entry for each wanted column.
    struct Row {
        std::vector<std::string> values;
        std::vector<bool> null;
    };
    Statement lookup_;
    bool cached_ = false;
    std::vector<std::string> names_;
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> index_;
    const Row* current_ = nullptr;
};

// The tables that read one swatch, made once per layout load.
class SwatchReader {
public:
    // patchesPerPage must not be 0, because read() divides by it. Building the reader already
    // scans the tables, so make one per load and not one per swatch. The tables claim the shared
    // budget in the order their members are declared, and the formulations get what is left.
    SwatchReader(sqlite3* db, int patchesPerPage)
        : patchesPerPage_(patchesPerPage),
          lab_(db, "*", "LabData", budget_),
          rgb_(db, "*", "sRGBData", budget_),
          spectral_(db, "*", "SpectralData", budget_),
          color_(db, "number, company, displayName", "Color", budget_, "id"),
          html_(db, "HTMLData", "HTML", budget_),
          reference_(db, "refC, refM, refY, refK", "ReferenceCMYK", budget_),
          bridgeLab_(db, "bridgeL, bridgea, bridgeb", "BridgeLab", budget_),
          bridgeRgb_(db, "bridgeRed, bridgeGreen, bridgeBlue", "BridgeRGB", budget_),
          bridgeCmyk_(db, "numberOfChannels, bridgeCMYKValues", "BridgeCMYK", budget_),
          source_(db, "origin, sourceName, sourceSpectralStart, sourceSpectralEnd, sourceSpectralStep, sourceSpectralData",
                  "SourceData", budget_),
          formulation_(db, "SELECT Formulation.base, Formulation.percentage, InkBases.name FROM Formulation "
                           "JOIN InkBases ON InkBases.id = Formulation.base WHERE Formulation.colorID = ?;")
    {
        loadFormulations(db);
    }

    // layout: the swatch's row of FandeckLayout, current in the caller's statement.
    std::unique_ptr<InternalSwatch> read(int colorId, const Statement& layout)
    {
        auto swatch = std::make_unique<InternalSwatch>();
        // The id is set whether or not any table has rows for it; a swatch with no rows comes back
        // with the values it was constructed with.
        swatch->setUniqueId(colorId);
        id_ = intText(colorId);
        InternalSwatch& s = *swatch;

        if (lab_.find(id_)) {
            s.setLab(real(lab_.text("L")), real(lab_.text("a")), real(lab_.text("b")));
            s.setChroma(real(lab_.text("C")), real(lab_.text("H")));
        }
        if (rgb_.find(id_)) {
            // A NULL component falls back to the swatch's current one, so a row that gives only
            // red leaves green and blue unchanged.
            const double values[] = {real(rgb_.text("red")).value_or(s.red()),
                                     real(rgb_.text("green")).value_or(s.green()),
                                     real(rgb_.text("blue")).value_or(s.blue())};
            s.SetColor(2, 3, values);
        }
        if (spectral_.find(id_)) {
            if (const char* text = spectral_.text("reflectance")) {
                const std::vector<double> values = parseRealList(text);
                s.SetSpectralData(int(values.size()), values.data());
            }
        }
        if (color_.find(id_)) {
            s.SetNumber(color_.text("number"));
            s.SetCompanyName(color_.text("company"));
            s.SetName(color_.text("displayName"));
        }
        if (html_.find(id_))
            s.SetHTML(html_.text("HTMLData"));
        // Taken from the layout row, so the caller must not step its statement until this call
        // returns.
        s.SetPageDisplayNumber(layout.text("pageNumDisplay"));
        if (const char* text = layout.text("bookOrder"))
            s.SetBookOrderNumber(parseInt(text));
        if (reference_.find(id_)) {
            const char* const columns[] = {"refC", "refM", "refY", "refK"};
            for (int i = 0; i < 4; ++i) {
                // Channels that are NULL are passed over, not set to 0.
                if (const auto value = real(reference_.text(columns[i])))
                    s.setChannel(i, *value);
            }
        }
        if (bridgeLab_.find(id_)) {
            setBridge(s, bridgeLab_.text("bridgeL"), &SwatchBridgeData::L);
            setBridge(s, bridgeLab_.text("bridgea"), &SwatchBridgeData::a);
            setBridge(s, bridgeLab_.text("bridgeb"), &SwatchBridgeData::b);
        }
        if (bridgeRgb_.find(id_)) {
            setBridge(s, bridgeRgb_.text("bridgeRed"), &SwatchBridgeData::red);
            setBridge(s, bridgeRgb_.text("bridgeGreen"), &SwatchBridgeData::green);
            setBridge(s, bridgeRgb_.text("bridgeBlue"), &SwatchBridgeData::blue);
        }
        if (bridgeCmyk_.find(id_)) {
            if (const char* text = bridgeCmyk_.text("bridgeCMYKValues"))
                s.bridgeRecord().channels = parseRealList(text);
        }
        if (source_.find(id_)) {
            // sourceRecord() is asked for separately under each test, so a row whose columns are
            // all NULL does not touch the record.
            if (const char* text = source_.text("origin"))
                s.sourceRecord().origin = parseInt(text);
            if (const char* text = source_.text("sourceName"))
                s.sourceRecord().name = std::string(text);
            if (const char* text = source_.text("sourceSpectralStart"))
                s.sourceRecord().start = parseInt(text);
            if (const char* text = source_.text("sourceSpectralEnd"))
                s.sourceRecord().end = parseInt(text);
            if (const char* text = source_.text("sourceSpectralStep"))
                s.sourceRecord().step = parseInt(text);
            if (const char* text = source_.text("sourceSpectralData"))
                s.sourceRecord().values = parseRealList(text);
        }

        // Book order counts from 1, so one is taken off before dividing and added back after. With
        // 7 patches a page, order 8 gives 7 / 7 + 1 = 2 and 7 % 7 + 1 = 1, the first patch of page
        // 2; order 7 gives 1 and 7. An order of 0 gives 1 and 0. The 64-bit type keeps the
        // subtraction from overflowing at INT_MIN.
        const int64_t before = int64_t(s.GetBookOrderNumber()) - 1;
        const int64_t n = patchesPerPage_;
        s.setPlace(clampToInt(before / n + 1), clampToInt(before % n + 1));

        // Either branch appends the inks whose percentage is not 0; they differ just in where the
        // rows come from.
        if (formulationsRead_) {
            const auto inks = formulations_.find(id_);
            if (inks != formulations_.end())
                for (const InkFormulationEntry& ink : inks->second)
                    s.appendFormulation(ink);
        } else if (formulation_.ok()) {
            formulation_.reset();
            formulation_.bind(1, id_);
            while (formulation_.step() == SQLITE_ROW) {
                const double percentage = parseReal(formulation_.text("percentage"));
                const char* name = formulation_.text("name");
                if (percentage != 0.0)
                    s.appendFormulation({name ? name : "", percentage});
            }
            formulation_.reset();
        }
        return swatch;
    }

private:
    // Formulation has many rows a swatch: read in one pass like the other tables when it fits the
    // budget, else searched for each swatch.
    void loadFormulations(sqlite3* db)
    {
        // The join drops formulation rows whose base has no InkBases row, as the search for a
        // single swatch does.
        Statement rows(db, "SELECT Formulation.colorID, Formulation.percentage, InkBases.name FROM Formulation "
                           "JOIN InkBases ON InkBases.id = Formulation.base ORDER BY Formulation.rowid;");
        if (!rows.ok())
            return;
        std::size_t used = 0;
        int rc = SQLITE_ROW;
        while ((rc = rows.step()) == SQLITE_ROW) {
            // Only text ids are taken, because the search compares colorID with a bound text.
            if (rows.columnType(0) != SQLITE_TEXT)
                continue;
            const double percentage = parseReal(rows.text("percentage"));
            const char* name = rows.text("name");
            if (percentage == 0.0)
                continue;
            std::vector<InkFormulationEntry>& inks = formulations_[rows.columnText(0)];
            inks.push_back({name ? name : "", percentage});
            // Counts an ink as its name plus 96 bytes, so "Black" costs 101. As in ColorTable, the
            // budget is charged once the whole table has been read.
            used += inks.back().name.size() + 96;
            if (used > budget_)
                break;
        }
        // Stays false when the loop broke off at the budget or the read failed. The partial map is
        // then dropped and read() searches instead, since a half-filled map would quietly lose
        // inks.
        formulationsRead_ = rc == SQLITE_DONE;
        if (formulationsRead_)
            budget_ -= used;
        else
            formulations_.clear();
    }

    // The member pointer says which value of the bridge record to fill. A NULL column returns
    // without asking for the record.
    static void setBridge(InternalSwatch& swatch, const char* text, double SwatchBridgeData::*member)
    {
        if (text)
            swatch.bridgeRecord().*member = parseReal(text);
    }

    int patchesPerPage_;
    std::string id_;
    // Must stay declared above the tables: members are initialised in declaration order, and the
    // tables' constructors read and reduce this value.
    std::size_t budget_ = kCachedTableBytes;
    ColorTable lab_, rgb_, spectral_, color_, html_, reference_, bridgeLab_, bridgeRgb_, bridgeCmyk_, source_;
    Statement formulation_;
    std::unordered_map<std::string, std::vector<InkFormulationEntry>> formulations_;
    bool formulationsRead_ = false;
};

void loadLayout(InternalFandeck& deck, sqlite3* db)
{
    Statement rows(db, "SELECT * FROM FandeckLayout WHERE fandeckID = ?;");
    if (!rows.ok())
        return;
    rows.bind(1, intText(deck.deckId()));
    // Falls back to 7, the same default as loadHeader, so the reader is not given a divisor of 0.
    const int patchesPerPage = deck.GetMaxPatchPerPage() != 0 ? deck.GetMaxPatchPerPage() : 7;
    SwatchReader reader(db, patchesPerPage);
    while (rows.step() == SQLITE_ROW) {
        const char* text = rows.text("colorID");
        // A NULL colorID becomes 0 and still adds a swatch, whereas a row with -1 adds none.
        const int colorId = text ? parseInt(text) : 0;
        if (colorId == -1)
            continue;
        deck.addLoadedSwatch(reader.read(colorId, rows));
    }
}

std::vector<unsigned char> readBlob(sqlite3* db, const char* column)
{
    std::vector<unsigned char> data;
    sqlite3_blob* blob = nullptr;
    // Opens row 1, the id the writer's single Fandeck row gets. A NULL column or an absent row
    // makes the open fail, and the result is then an empty vector.
    if (sqlite3_blob_open(db, "main", "Fandeck", column, 1, 0, &blob) == SQLITE_OK) {
        const int size = sqlite3_blob_bytes(blob);
        // The size comes from the book, so it is bounded before memory is taken for it.
        if (size > 0 && size <= kMaxValueBytes) {
            data.resize(size_t(size));
            // Bytes from a failed read are dropped, so the caller gets the whole block or nothing.
            if (sqlite3_blob_read(blob, data.data(), size, 0) != SQLITE_OK)
                data.clear();
        }
    }
    sqlite3_blob_close(blob);
    return data;
}

// true when the header was read
bool loadHeader(InternalFandeck& deck, sqlite3* db)
{
    Statement header(db, "SELECT * FROM Fandeck;");
    if (!header.ok())
        return false;
    int rc;
    // Each column that is NULL leaves the deck's value as it is. If the table holds several rows,
    // the later ones overwrite the earlier.
    while ((rc = header.step()) == SQLITE_ROW) {
        if (const char* text = header.text("id"))
            deck.setDeckId(parseInt(text));
        if (const char* text = header.text("name"))
            deck.setTitle(text);
        // Starts from the deck's present range, so a book that gives just one of the three numbers
        // changes that one alone.
        int start = deck.GetSpectralDataStart(), end = deck.GetSpectralDataEnd(), step = deck.GetSpectralDataStep();
        if (const char* text = header.text("nmStart"))
            start = parseInt(text);
        if (const char* text = header.text("nmEnd"))
            end = parseInt(text);
        if (const char* text = header.text("nmStepSize"))
            step = parseInt(text);
        deck.SetSpectralDataInfo(start, end, step);
        if (const char* text = header.text("creationDate"))
            deck.SetCreationDate(parseInt64(text));
        if (const char* text = header.text("uniqueName"))
            deck.setUniqueName(text);
        if (const char* text = header.text("maxPatchPerPage"))
            deck.SetMaxPatchPerPage(parseInt(text));
        if (const char* text = header.text("version"))
            deck.setVersion(parseInt(text));
    }
    // An error or a spent step budget ends the loop too. Returning false keeps loadDeck from
    // reading the layout, though fields set from earlier rows remain in the deck.
    if (rc != SQLITE_DONE)
        return false;

    const char* const columns[] = {"verticalCover", "horizontalCover", "profileData", "sourceImageData"};
    for (int i = 0; i < 4; ++i)
        deck.setBlockFromDatabase(i, readBlob(db, columns[i]));

    // 64 bits wide so that adding 1 to a highest order of INT_MAX does not overflow before
    // clampToInt brings it back. It stays 0 for a book with no swatches, whose next order is then
    // 1.
    int64_t highest = 0;
    Statement maxOrder(db, "SELECT MAX(bookOrder) AS highest FROM FandeckLayout WHERE fandeckID = ?;");
    if (maxOrder.ok() && maxOrder.bind(1, intText(deck.deckId())) && maxOrder.step() == SQLITE_ROW) {
        // MAX over no rows still yields one row holding NULL, so getting a row does not mean there
        // is a number.
        if (const char* text = maxOrder.text("highest"))
            highest = parseInt(text);
    }
    deck.setNextBookOrder(clampToInt(highest + 1));
    // The default has to be in place before n is read for the page count.
    if (deck.GetMaxPatchPerPage() == 0)
        deck.SetMaxPatchPerPage(7);
    const int64_t n = deck.GetMaxPatchPerPage();
    // Adding n - 1 rounds the division up: with 7 a page, a highest order of 14 gives 20 / 7 = 2
    // pages and 15 gives 21 / 7 = 3. No swatches, or a negative number a page, gives 0.
    deck.setPageCount(highest > 0 && n > 0 ? clampToInt((highest + n - 1) / n) : 0);

    Statement inkBases(db, "SELECT * FROM InkBases;");
    while (inkBases.ok() && inkBases.step() == SQLITE_ROW) {
        const char* name = inkBases.text("name");
        deck.addInkBase(parseInt(inkBases.text("id")), name ? name : "");
    }

    // Only refC decides: a single row with a non-NULL refC marks the deck as having reference
    // values.
    Statement reference(db, "SELECT COUNT( refC ) AS present FROM ReferenceCMYK WHERE refC IS NOT NULL;");
    if (reference.ok() && reference.step() == SQLITE_ROW)
        deck.setReferenceValues(parseInt(reference.text("present")) != 0);
    return true;
}

} // namespace

bool FandeckDatabase::save(const InternalFandeck& deck, const char* path, std::string* reason)
{
    // reason may be null here and below; the result alone tells whether the book was saved.
    if (!path || !*path) {
        if (reason)
            *reason = "no file name was given";
        return false;
    }
    // The book is made whole in memory, then saved as one file (os::saveFile): the file at path is
    // the old one or the whole new one, never a part.
    std::vector<unsigned char> bytes;
    {
        // The inner block closes the in-memory database before the file is written, so that it and
        // the copied bytes aren't both held during the save.
        Database db;
        bool made = openDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db) == SQLITE_OK
                    && BookWriter(db.get(), deck).write();
        sqlite3_int64 size = 0;
        // Returns a copy that the caller must free with sqlite3_free, or null when it can't be
        // made. made is then set again from that result, so a failed open, write or serialization
        // all reach the same message.
        unsigned char* image = made ? sqlite3_serialize(db.get(), "main", &size, 0) : nullptr;
        if (image)
            bytes.assign(image, image + size);
        made = image != nullptr && size > 0;
        sqlite3_free(image);
        if (!made) {
            // db is empty when opening failed, and then there is no connection to ask for a
            // message.
            if (reason)
                *reason = std::string(path) + ": the book could not be made ("
                          + (db ? sqlite3_errmsg(db.get()) : "no database") + ")";
            return false;
        }
    }
    if (!os::saveFile(path, bytes.data(), bytes.size(), reason))
        return false;
    syncFolderOf(path);
    return true;
}

void FandeckDatabase::loadDeck(InternalFandeck& deck, const char* path, bool loadContents)
{
    if (!path)
        return;
    Database db;
    // A book that can't be opened leaves the deck untouched, and nothing is reported; use
    // loadContents where the cause matters.
    if (openForReading(path, db) != SQLITE_OK)
        return;
    if (loadHeader(deck, db.get()) && loadContents)
        loadLayout(deck, db.get());
}

int FandeckDatabase::loadContents(InternalFandeck& deck, const char* path)
{
    // Returns SQLite result codes throughout, with a null path counted as a file that can't be
    // opened.
    if (!path)
        return SQLITE_CANTOPEN;
    Database db;
    const int rc = openForReading(path, db);
    if (rc != SQLITE_OK)
        return rc;
    // Loads just into a deck without swatches, so a second call does not append them again. The
    // layout is selected by deckId(), so the header must have been loaded into the deck
    // beforehand.
    if (deck.GetSwatchCount() == 0)
        loadLayout(deck, db.get());
    // Ownership is released so that the code from closing can be returned. The statements of
    // loadLayout are finalized by now; an open one would make this SQLITE_BUSY.
    return sqlite3_close(db.release());
}

std::vector<int> FandeckDatabase::search(const char* path, const char* text)
{
    std::vector<int> hits;
    Database db;
    if (!path || openForReading(path, db) != SQLITE_OK)
        return hits;
    std::string pattern = "%";
    // Wildcards in the text are escaped so that they match as themselves: 50%_a becomes %50\%\_a%.
    // A null or empty text gives %%, which matches any value that is not NULL.
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '%' || *c == '_' || *c == '\\')
            pattern += '\\';
        pattern += *c;
    }
    pattern += '%';
    // ?1 stands in both conditions and is bound once. LIKE ignores case for ASCII letters, and a
    // colour whose displayName is NULL can still match by its number.
    Statement query(db.get(), "SELECT id FROM Color WHERE displayName LIKE ?1 ESCAPE '\\' "
                              "OR number LIKE ?1 ESCAPE '\\';");
    if (!query.ok() || !query.bind(1, pattern))
        return hits;
    // An error or a spent step budget ends the loop like the last row does, and the ids found so
    // far are returned.
    while (query.step() == SQLITE_ROW)
        hits.push_back(parseInt(query.text("id")));
    return hits;
}

} // namespace sorvanta
