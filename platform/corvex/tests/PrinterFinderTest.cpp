// The printer finder against a private CUPS scheduler: a CMYK PostScript queue (the virtual
// printer's PPD), a CMYK raster queue and an RGB raw queue. lpstat, asked of the same scheduler,
// judges the list.
#include "CorvexPrinterFinder.h"
#include "CorvexStatus.h"

#include "PrivateCups.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The finder's reason of this thread's last failed call.
std::string reason()
{
    // The text is returned as a std::string of its own, so a later call on this thread cannot
    // alter a reason already taken.
    return KvPrinterFinderLastErrorReason();
}

// Copies the characters out and frees the C copy, while the string itself stays the caller's to
// release. A null copy becomes an empty string, because building a std::string from a null pointer
// is undefined.
std::string text(KvUniStringRef s)
{
    int status = 0;
    char* data = KvUniStringCopyCStringData(s, &status);
    std::string out = data ? data : "";
    KvUniCStringRelease(data);
    return out;
}

// Owns one finder for a scope. The member initialisers run before the constructor body, so the -1
// in status is replaced by the result of the creation, which a test can check before it uses the
// handle.
struct Finder {
    Finder() { handle = KvPrinterFinderObjectCreate(&status); }
    ~Finder() { KvPrinterFinderObjectRelease(handle); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        int st = 0;
        // The count is asked once and the valid indexes run from 0 to n - 1. Each name is released
        // here after text() has copied it.
        const int n = KvPrinterFinderGetNumberOfPrinters(handle, &st);
        for (int i = 0; i < n; ++i) {
            KvUniStringRef s = KvPrinterFinderGetPrinterName(handle, i, &st);
            out.push_back(text(s));
            KvUniStringRelease(s);
        }
        return out;
    }
    KvPrinterFinderRef handle = nullptr;
    int status = -1;
};

// Keeps a queue name alive for as long as a test passes s to the finder's calls, and releases it
// at the end of the scope.
struct Name {
    explicit Name(const char* n) { s = KvUniStringCreateWithUTF8(n, &status); }
    ~Name() { KvUniStringRelease(s); }
    KvUniStringRef s = nullptr;
    int status = 0;
};

class PrinterFinderTest : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the tests share one scheduler, and a queue that
    // one of them adds is still there for those after it.
    static void SetUpTestSuite()
    {
        s_cups = new lumeroc::test::PrivateCups;
        s_folder = new QTemporaryDir;
        QString error;
        ASSERT_TRUE(s_cups->start(&error)) << error.toStdString();
        const QString rasterPpd =
            lumeroc::test::PrivateCups::writeRasterPpd(s_folder->filePath(QStringLiteral("cmyk-raster.ppd")), true);
        // The numeric loopback host lets the address test get an answer without any name lookup.
        ASSERT_TRUE(s_cups->addQueue(QStringLiteral("Lab-CMYK-PS"), QStringLiteral("socket://127.0.0.1:9/?snmp=false"),
                                     QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
            << error.toStdString();
        ASSERT_TRUE(s_cups->addQueue(QStringLiteral("Lab-CMYK-Raster"), QStringLiteral("ipp://printer.invalid:631/ipp/print"),
                                     rasterPpd, &error))
            << error.toStdString();
        // A file URI names no host, which the host name test relies on for its CX_NOT_PRESENT
        // case.
        ASSERT_TRUE(s_cups->addQueue(QStringLiteral("Lab-RGB-Raw"), QStringLiteral("file:///dev/null"), QString(), &error))
            << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        // The scheduler goes before the folder that holds the raster PPD it was given.
        delete s_cups;
        delete s_folder;
    }
    // The destinations as lpstat -e lists them.
    static std::vector<std::string> lpstatNames()
    {
        QProcess p;
        // With -h the question goes to the private scheduler instead of the machine's default one,
        // so both lists describe the same queues.
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), s_cups->server(), QStringLiteral("-e")});
        p.waitForFinished(30000);
        std::vector<std::string> out;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out.push_back(line.trimmed().toStdString());
        return out;
    }

    static lumeroc::test::PrivateCups* s_cups;
    static QTemporaryDir* s_folder;
};
lumeroc::test::PrivateCups* PrinterFinderTest::s_cups = nullptr;
QTemporaryDir* PrinterFinderTest::s_folder = nullptr;

} // namespace

TEST_F(PrinterFinderTest, ListsWhatTheSchedulerListsAndALaterQueueOnTheNextFinder)
{
    {
        // The inner block releases this finder before the new queue is added, so the second list
        // comes from a finder made afterwards.
        Finder finder;
        ASSERT_EQ(CX_SUCCESS, finder.status);
        std::vector<std::string> names = finder.names(), expected = lpstatNames();
        // Both lists are sorted because only their contents are compared, not the order in which
        // the queues are reported.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, names);
        // Equality alone would also hold for two empty lists; the count ties them to the three
        // queues of the setup.
        EXPECT_EQ(3u, names.size());
    }
    QString error;
    ASSERT_TRUE(s_cups->addQueue(QStringLiteral("Lab-Later"), QStringLiteral("file:///dev/null"), QString(), &error));
    Finder later;
    std::vector<std::string> names = later.names(), expected = lpstatNames();
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, names);
    // Looks for the queue by name, since the two lists would also agree if both had missed it.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Lab-Later"));
}

TEST_F(PrinterFinderTest, ColourSpaceAndPostScriptFromEachQueuesPpd)
{
    Finder finder;
    const struct {
        const char* queue;
        int cmyk;
        int postScript;
    } cases[] = {{"Lab-CMYK-PS", 1, 1}, {"Lab-CMYK-Raster", 1, 0}, {"Lab-RGB-Raw", 0, 0}};
    for (const auto& c : cases) {
        Name name(c.queue);
        int status = -1;
        EXPECT_EQ(c.cmyk, KvPrinterFinderIsCMYKPrinter(finder.handle, name.s, &status)) << c.queue;
        // A refused call answers 0 too, as for an unknown queue, so only the status tells a real
        // "no" from a failure.
        EXPECT_EQ(CX_SUCCESS, status);
        // Reset so that the success of the first question cannot pass for that of the second.
        status = -1;
        EXPECT_EQ(c.postScript, KvPrinterFinderIsPostscriptPrinter(finder.handle, name.s, &status)) << c.queue;
        EXPECT_EQ(CX_SUCCESS, status);
    }
}

TEST_F(PrinterFinderTest, DriverAndHostFromTheQueuesAttributes)
{
    Finder finder;
    int status = -1;
    Name raster("Lab-CMYK-Raster");
    KvUniStringRef driver = KvPrinterFinderGetDriverName(finder.handle, raster.s, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ("Ink Raster CMYK", text(driver));
    KvUniStringRelease(driver);
    KvUniStringRef host = KvPrinterFinderGetHostName(finder.handle, raster.s, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ("printer.invalid", text(host));
    KvUniStringRelease(host);
    // ".invalid" never resolves.
    EXPECT_EQ(nullptr, KvPrinterFinderGetIPAddress(finder.handle, raster.s, &status));
    EXPECT_EQ(CX_SYSTEM_ERROR, status);
    // rfind with position 0 can match only at the start, so a result of 0 means the reason begins
    // with this text; what follows the colon is left open.
    EXPECT_EQ(0u, reason().rfind("the host \"printer.invalid\" of the printer has no address: ", 0)) << reason();

    Name ps("Lab-CMYK-PS");
    host = KvPrinterFinderGetIPAddress(finder.handle, ps.s, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ("127.0.0.1", text(host));
    KvUniStringRelease(host);

    Name raw("Lab-RGB-Raw");
    EXPECT_EQ(nullptr, KvPrinterFinderGetHostName(finder.handle, raw.s, &status));
    EXPECT_EQ(CX_NOT_PRESENT, status);
    EXPECT_EQ("printer \"Lab-RGB-Raw\" has no network host in its device URI", reason());
    // A call that succeeds leaves the reason of the one before.
    KvUniStringRelease(KvPrinterFinderGetDriverName(finder.handle, raster.s, &status));
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ("printer \"Lab-RGB-Raw\" has no network host in its device URI", reason());
}

TEST_F(PrinterFinderTest, BadIndexesNamesAndHandlesAreRefused)
{
    Finder finder;
    int status = 0;
    EXPECT_EQ(nullptr, KvPrinterFinderGetPrinterName(finder.handle, -1, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    // The suite makes at most four queues, so 99 is past the end whether or not Lab-Later has been
    // added.
    EXPECT_EQ(nullptr, KvPrinterFinderGetPrinterName(finder.handle, 99, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    EXPECT_EQ(0u, reason().rfind("KvPrinterFinderGetPrinterName: printer index 99 is outside the ", 0)) << reason();
    Name unknown("No-Such-Queue");
    EXPECT_EQ(0, KvPrinterFinderIsCMYKPrinter(finder.handle, unknown.s, &status));
    EXPECT_EQ(CX_NOT_PRESENT, status);
    EXPECT_EQ("the print scheduler listed no printer \"No-Such-Queue\" when the finder was made", reason());
    // A name that would be a path or a request in the scheduler is no printer of the snapshot.
    Name hostile("../admin?op=x");
    EXPECT_EQ(0, KvPrinterFinderIsPostscriptPrinter(finder.handle, hostile.s, &status));
    EXPECT_EQ(CX_NOT_PRESENT, status);

    KvPrinterFinderRef released = KvPrinterFinderObjectCreate(&status);
    KvPrinterFinderObjectRelease(released);
    // The handle is used after its release on purpose: the call has to recognise it as no longer
    // live and answer 0 with CX_INVALID_HANDLE.
    EXPECT_EQ(0, KvPrinterFinderGetNumberOfPrinters(released, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    EXPECT_EQ("KvPrinterFinderGetNumberOfPrinters: the printer finder handle is not live (released, or never one)",
              reason());
    KvPrinterFinderObjectRelease(released);   // twice: nothing happens
    // Null is refused with the same status as a released handle, but with a reason of its own.
    EXPECT_EQ(0, KvPrinterFinderGetNumberOfPrinters(nullptr, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    EXPECT_EQ("KvPrinterFinderGetNumberOfPrinters: the printer finder handle is null", reason());
}
