/* The colour-book interface used from C: saves a small book, checks the file with the sqlite3 tool,
 * reads it back, and shows that a book saved under a comma-decimal locale dumps byte for byte like
 * one saved in the C locale. Exit 0 passed, 1 failed, 77 skipped (no sqlite3 tool). */
#define _POSIX_C_SOURCE 200809L

#include "SorvantaColor.h"

#include <locale.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

/* Raised by CHECK and turned into the exit code at the end of main(). */
static int failures = 0;

/* Counts a failure and carries on, so one run reports as many problems as it can. The do/while
   wrapper makes it a single statement, usable in an if without braces. */
#define CHECK(condition)                                                                                \
    do {                                                                                                \
        if (!(condition)) {                                                                             \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            ++failures;                                                                                 \
        }                                                                                               \
    } while (0)

/* Runs a program with an argument list; returns its output (to be freed) or NULL when it could not
 * be run or failed. */
static char* run(const char* const* argv)
{
    /* The child's standard output goes into this pipe; its standard error stays that of the test. */
    int fds[2];
    if (pipe(fds) != 0)
        return NULL;
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(argv[0], (char* const*)argv);
        _exit(127);
    }
    close(fds[1]);
    size_t size = 0, capacity = 4096;
    char* out = malloc(capacity);
    ssize_t n;
    /* One byte is always held back for the terminating zero written at the end. */
    while (out && (n = read(fds[0], out + size, capacity - size - 1)) > 0) {
        size += (size_t)n;
        /* Doubles the buffer once less than 2048 bytes are free: with 3000 of 4096 bytes used,
           1096 remain and the capacity becomes 8192. */
        if (capacity - size < 2048) {
            char* bigger = realloc(out, capacity * 2);
            if (!bigger) {
                free(out);
                out = NULL;
                break;
            }
            out = bigger;
            capacity *= 2;
        }
    }
    /* Closed before waiting: if the loop stopped early for lack of memory, a child still writing
       gets an error instead of blocking for ever. */
    close(fds[0]);
    int status = 0;
    /* A failed execvp() is covered too, as the child then exits with 127. */
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        free(out);
        return NULL;
    }
    if (out)
        out[size] = '\0';
    return out;
}

/* The first line the sqlite3 tool prints for sql on the file, without its line end. */
static char* sql(const char* path, const char* statement)
{
    /* The arguments reach the tool without a shell, so quotes and spaces in the path or the SQL
       need no escaping. */
    const char* argv[] = {"sqlite3", "-batch", path, statement, NULL};
    char* out = run(argv);
    /* strcspn() gives the full length when there is no line end, so the write then just repeats
       the terminating zero. */
    if (out)
        out[strcspn(out, "\n")] = '\0';
    return out;
}

/* Returns 1 on a match. On a mismatch it prints the statement with both values, which the CHECK
   around it could not show; a failed run counts as a mismatch. */
static int sqlEquals(const char* path, const char* statement, const char* expected)
{
    char* out = sql(path, statement);
    const int same = out && strcmp(out, expected) == 0;
    if (!same)
        fprintf(stderr, "  %s\n  gave \"%s\", expected \"%s\"\n", statement, out ? out : "(failed)", expected);
    free(out);
    return same;
}

/* Fixed and shared by makeBook() and checkLoaded(); a fresh name for each book would make the two
   dumps in main() differ. */
static const char* const kUniqueName = "0b5e8c2e-8d3f-11ee-a1b2-0242ac120003";

/* Uses no clock and no random value, because main() builds this book twice and expects equal
   dumps. The caller destroys the deck. */
static SvFandeck* makeBook(void)
{
    SvFandeck* deck = SvFandeckCreateEmpty();
    SvFandeckSetTitle(deck, "C Book");
    SvFandeckSetCreationDate(deck, (SvDate)1700000000LL);
    SuperSneakyUniqueNameSetter(deck, kUniqueName);
    SvFandeckSetSpectralDataInfo(deck, 380, 730, 10);
    const char* inks[] = {"Yellow", "Red"};
    SvFandeckSetInkBases(deck, 2, inks);
    unsigned char cover[1024];
    /* The pattern repeats every 251 bytes, so it does not line up with powers of two; byte 1000 is
       1000 - 3 * 251 = 247. */
    for (int i = 0; i < 1024; ++i)
        cover[i] = (unsigned char)(i % 251);
    SvFandeckSetVerticalCoverData(deck, 1024, cover);
    for (int i = 0; i < 3; ++i) {
        SvSwatch* swatch = SvSwatchCreate();
        char text[32];
        snprintf(text, sizeof text, "C-%d", i + 1);
        SvSwatchSetNumber(swatch, text);
        snprintf(text, sizeof text, "Colour %d", i + 1);
        SvSwatchSetName(swatch, text);
        SvSwatchSetCompanyName(swatch, "Acme");
        SvSwatchSetHTML(swatch, "#a0b0c0");
        const double lab[3] = {61.5 + i, -3.25, 17.125};
        SvSwatchSetColor(swatch, 0, 3, lab);
        const double rgb[3] = {0.75, 0.5, 0.125 * i};
        SvSwatchSetColor(swatch, 2, 3, rgb);
        double reflectance[36];
        /* For the first swatch the third value is 0.015625 * 2 = 0.03125, which main() looks for
           in the file as "0.031250". */
        for (int k = 0; k < 36; ++k)
            reflectance[k] = k == 0 ? 0.5 : k == 1 ? 0.25 : 0.015625 * k + 0.001 * i;
        SvSwatchSetSpectralData(swatch, 36, reflectance);
        /* "Red" is the second ink base of the book; "Blue" is none of them and does not come back
           after a load. */
        const char* names[] = {"Red", "Blue"};
        const double percentages[] = {25.0, 10.0};
        SvSwatchSetInkFormulation(swatch, 2, names, percentages);
        SvFandeckAppendSwatch(deck, swatch);
    }
    return deck;
}

/* Called under the C locale and again under a comma-decimal one, so it tests reading in both. */
static void checkLoaded(const char* path)
{
    SvFandeck* deck = SvFandeckCreate(path, 1);
    CHECK(deck != NULL);
    /* The checks below need a deck, so this failure ends the function. */
    if (!deck)
        return;
    CHECK(strcmp(SvFandeckGetTitle(deck), "C Book") == 0);
    CHECK(strcmp(SvFandeckGetUniqueName(deck), kUniqueName) == 0);
    CHECK(SvFandeckGetCreationDate(deck) == 1700000000LL);
    CHECK(SvFandeckGetSpectralDataStart(deck) == 380 && SvFandeckGetSpectralDataEnd(deck) == 730
          && SvFandeckGetSpectralDataStep(deck) == 10);
    int size = 0;
    const unsigned char* cover = SvFandeckGetVerticalCoverData(deck, &size);
    CHECK(size == 1024 && cover && cover[1000] == 1000 % 251);
    CHECK(SvFandeckGetSwatchCount(deck) == 3);
    /* Also bounded by the real count, so a short book fails the count check without asking for
       swatches it lacks. */
    for (unsigned i = 0; i < 3 && i < (unsigned)SvFandeckGetSwatchCount(deck); ++i) {
        SvSwatch* swatch = SvFandeckGetSwatch(deck, i);
        char text[32];
        snprintf(text, sizeof text, "C-%u", i + 1);
        CHECK(strcmp(SvSwatchGetNumber(swatch), text) == 0);
        /* Ids and book order start at 1 and follow the order in which the swatches were appended. */
        CHECK(SvSwatchGetUniqueID(swatch) == (int)i + 1);
        CHECK(SvSwatchGetBookOrderNumber(swatch) == (int)i + 1);
        double lab[3] = {0, 0, 0}, rgb[3] = {0, 0, 0};
        CHECK(SvSwatchGetColor(swatch, 0, 3, lab));
        /* Exact comparison works because 61.5, -3.25 and 17.125 are binary fractions that "%f"
           writes without loss. */
        CHECK(lab[0] == 61.5 + i && lab[1] == -3.25 && lab[2] == 17.125);
        CHECK(SvSwatchGetColor(swatch, 2, 3, rgb));
        CHECK(rgb[0] == 0.75 && rgb[2] == 0.125 * i);
        CHECK(SvSwatchGetSpectralDataCount(swatch) == 36);
        CHECK(SvSwatchGetSpectralData(swatch, 1) == 0.25);
        /* "%f" keeps six decimals, so a stored value may be off by half of the last one, 5e-7. */
        CHECK(fabs(SvSwatchGetSpectralData(swatch, 35) - (0.015625 * 35 + 0.001 * i)) < 5e-7);
        const char* ink = NULL;
        double percentage = 0.0;
        CHECK(SvSwatchGetInkFormulationCount(swatch) == 1);
        SvSwatchGetInkFormulation(swatch, 0, &ink, &percentage);
        CHECK(ink && strcmp(ink, "Red") == 0 && percentage == 25.0);
    }
    SvFandeckDestroy(deck);
}

/* Returns the first installed candidate that really uses a decimal comma, or NULL. Either way the
   process is back in the C locale, so the caller must set the returned one itself. */
static const char* commaLocale(void)
{
    static const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"};
    for (size_t i = 0; i < sizeof candidates / sizeof candidates[0]; ++i) {
        if (setlocale(LC_ALL, candidates[i]) && localeconv()->decimal_point[0] == ',') {
            setlocale(LC_ALL, "C");
            return candidates[i];
        }
    }
    setlocale(LC_ALL, "C");
    return NULL;
}

int main(void)
{
    /* Asking for the version shows whether the tool can be run at all, before anything is created
       on disk. */
    const char* version[] = {"sqlite3", "-version", NULL};
    char* tool = run(version);
    if (!tool) {
        printf("SKIPPED: the sqlite3 tool is not installed (Debian package sqlite3)\n");
        return 77;
    }
    free(tool);

    const char* base = getenv("TMPDIR");
    char folder[4096];
    snprintf(folder, sizeof folder, "%s/sorvanta-c-XXXXXX", base && *base ? base : "/tmp");
    if (!mkdtemp(folder)) {
        perror("mkdtemp");
        return 1;
    }
    /* Larger than folder, so the longest folder name still fits with the file name: 4095 + 11 + 1
       = 4107 bytes. */
    char plain[4200], german[4200];
    snprintf(plain, sizeof plain, "%s/plain.svc", folder);
    snprintf(german, sizeof german, "%s/german.svc", folder);

    SvFandeck* deck = makeBook();
    CHECK(SvFandeckSaveToDatabase(deck, plain));
    SvFandeckDestroy(deck);

    /* Leaves out the tables SQLite keeps for itself, whose names begin with "sqlite_". */
    CHECK(sqlEquals(plain, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%';",
                    "17"));
    /* Ordering by rowid lists the indexes as they are entered in the schema, so their order is
       checked along with their names. */
    CHECK(sqlEquals(plain,
                    "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'index' "
                    "AND name NOT LIKE 'sqlite_%' ORDER BY rowid);",
                    "labIndex,rgbIndex,htmlIndex,spectralIndex,referenceCMYKIndex,bridgeLabIndex,"
                    "bridgeCMYKIndex,bridgeRGBIndex,sourceDataIndex"));
    CHECK(sqlEquals(plain, "SELECT group_concat(id) FROM (SELECT id FROM Color ORDER BY id);", "1,2,3"));
    /* Each value takes eight characters and a comma, so 27 characters cover exactly the first
       three. */
    CHECK(sqlEquals(plain, "SELECT substr(reflectance, 1, 27) FROM SpectralData WHERE colorID = '1';",
                    "0.500000,0.250000,0.031250,"));
    CHECK(sqlEquals(plain, "SELECT length(verticalCover) FROM Fandeck;", "1024"));
    CHECK(sqlEquals(plain, "SELECT id || ':' || version || ':' || nmStart || '-' || nmEnd || '/' || nmStepSize "
                           "FROM Fandeck;", "1:1:380-730/10"));
    /* Base 2 is "Red", and each of the three swatches has it at 25 percent; comparing with
       '25.000000' also checks the stored text form. */
    CHECK(sqlEquals(plain, "SELECT COUNT(*) FROM Formulation WHERE base = '2' AND percentage = '25.000000';", "3"));
    checkLoaded(plain);

    const char* locale = commaLocale();
    if (!locale) {
        printf("NOTE: no locale with a decimal comma is installed (de_DE.UTF-8 tried): the locale comparison "
               "did not run\n");
    } else {
        /* Set before the book is built, so building, saving and loading all run with the decimal
           comma active. */
        setlocale(LC_ALL, locale);
        deck = makeBook();
        CHECK(SvFandeckSaveToDatabase(deck, german));
        SvFandeckDestroy(deck);
        checkLoaded(german);
        setlocale(LC_ALL, "C");
        const char* dumpPlain[] = {"sqlite3", "-batch", plain, ".dump", NULL};
        const char* dumpGerman[] = {"sqlite3", "-batch", german, ".dump", NULL};
        char* a = run(dumpPlain);
        char* b = run(dumpGerman);
        CHECK(a && b && strcmp(a, b) == 0);
        /* Equal dumps could still be wrong in the same way, so this also looks for the decimal
           points themselves. */
        CHECK(a && strstr(a, "'0.500000,0.250000,"));
        free(a);
        free(b);
        printf("dumps compared under %s\n", locale);
    }

    /* Without a comma locale the second file was never made and its unlink() simply fails; rmdir()
       needs the folder to be empty. */
    unlink(plain);
    unlink(german);
    rmdir(folder);
    if (failures)
        fprintf(stderr, "%d checks failed\n", failures);
    /* The count is reduced to 1, because an exit status keeps just eight bits and 256 failures
       would read as 0. */
    return failures ? 1 : 0;
}
