#include "Dimvale.h"
#include "FeedServer.h"
#include "UpdateCheck.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using dimvale::AppcastItem;
using dimvale::UpdateCheck;

namespace {

// Builds a feed whose first item carries the given version in its title, file name and
// sparkle:version. The second item, 0.0.1, is there so that a parser taking the wrong item gives a
// visibly wrong version.
QByteArray appcast(const QByteArray& version, const QByteArray& link = "https://example.org/lumeroc/download")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n"
           " <channel><title>Lumeroc</title>\n"
           "  <item><title>Lumeroc " + version + "</title><link>" + link + "</link>\n"
           "   <enclosure url=\"https://example.org/lumeroc/Lumeroc-" + version + ".tar.gz\" sparkle:version=\""
           + version + "\" length=\"100\" type=\"application/octet-stream\"/></item>\n"
           "  <item><title>older</title><enclosure url=\"https://example.org/old\" sparkle:version=\"0.0.1\"/></item>\n"
           " </channel>\n</rss>\n";
}

// Parts compare as numbers, so 2.10 is above 2.9 although it sorts lower as text, and missing
// parts count as zero, so 2.1 equals 2.1.0.0. An empty text, an empty part, a letter, a trailing
// space or a part too big for 32 bits makes the comparison invalid, with order 0.
TEST(DimvaleVersions, DottedNumbersCompareByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
        bool valid;
    } cases[] = {
        {"2.1.0", "2.1.0", 0, true},     {"2.1", "2.1.0.0", 0, true},   {"2.10", "2.9", 1, true},
        {"1.9.9", "2.0", -1, true},      {"0.1.0.345", "0.1.0.344", 1, true},
        {"", "1.0", 0, false},           {"1.0-beta", "1.0", 0, false}, {"1..0", "1.0", 0, false},
        {"9999999999", "1", 0, false},   {"1.0 ", "1.0", 0, false},
    };
    for (const Case& c : cases) {
        bool valid = true;
        const int order = dimvale::compareVersions(c.a, c.b, &valid);
        EXPECT_EQ(valid, c.valid) << c.a << " vs " << c.b;
        // Only the sign matters: the function may return any positive or negative number.
        EXPECT_EQ(order > 0 ? 1 : order < 0 ? -1 : 0, c.order) << c.a << " vs " << c.b;
    }
}

// The accepted feeds cover the places a version can stand in: the enclosure's sparkle:version, its
// sparkle:shortVersionString, or an element of its own. The refused ones lack an item, a web
// address or a valid version, or are not a complete feed at all.
TEST(DimvaleFeed, TheNewestItemGivesVersionAndPage)
{
    const QByteArray sparkle = "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"";
    struct Case {
        QByteArray feed;
        bool ok;
        const char* version;
        const char* page;
    } cases[] = {
        {appcast("3.2.1"), true, "3.2.1", "https://example.org/lumeroc/download"},
        // no page link: the enclosure's address; a link that is no web address is not taken
        {"<rss " + sparkle + "><channel><item><enclosure url=\"http://h/x\" sparkle:version=\"1.2\"/></item></channel></rss>",
         true, "1.2", "http://h/x"},
        {"<rss " + sparkle + "><channel><item><link>javascript:alert(1)</link>"
         "<enclosure url=\"https://h/y\" sparkle:shortVersionString=\"4.0\"/></item></channel></rss>",
         true, "4.0", "https://h/y"},
        // the version as an element of its own
        {"<rss " + sparkle + "><channel><item><sparkle:version>5.1</sparkle:version><link>https://h/z</link>"
         "</item></channel></rss>", true, "5.1", "https://h/z"},
        {"<rss><channel><item><enclosure url=\"file:///etc/passwd\" version=\"9\"/></item></channel></rss>", false, "", ""},
        {"<rss " + sparkle + "><channel><item><enclosure url=\"ftp://h/x\" sparkle:version=\"2\"/></item></channel></rss>",
         false, "", ""},
        {"<rss><channel><title>nothing</title></channel></rss>", false, "", ""},
        {"<html><body>Not found</body></html>", false, "", ""},
        {"<rss><channel><item><title>cut off", false, "", ""},
        {"", false, "", ""},
        {"<rss " + sparkle + "><channel><item><enclosure url=\"https://h\" sparkle:version=\"1.0b2\"/></item></channel></rss>",
         false, "", ""},
    };
    for (const Case& c : cases) {
        AppcastItem item;
        QString reason;
        const bool ok = dimvale::parseAppcast(c.feed, &item, &reason);
        EXPECT_EQ(ok, c.ok) << c.feed.constData() << " : " << reason.toStdString();
        // The item is looked at only after a success; a failure has to give a reason instead.
        if (ok) {
            EXPECT_EQ(item.version, QString(c.version));
            EXPECT_EQ(item.downloadPage, QString(c.page));
        } else {
            EXPECT_FALSE(reason.isEmpty());
        }
    }
}

// Each test gets a fresh server, so the count of streamed bytes starts at zero.
class DimvaleServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        server.addDocument("/newer.xml", appcast("0.2.0"));
        server.addDocument("/equal.xml", appcast("0.1.0.7"));
        server.addDocument("/older.xml", appcast("0.0.9"));
        server.addDocument("/malformed.xml", "<rss><channel><item><enclosure url=\"https://h\"");
        // The two big feeds differ only in the Content-Length header: one can be refused from its
        // header, the other only by counting what arrives.
        server.addLargeDocument("/big.xml", 50LL * 1024 * 1024, true);
        server.addLargeDocument("/big-unannounced.xml", 50LL * 1024 * 1024, false);
        server.addSilentPath("/silent.xml");
    }

    // One check of the path; waits on the event loop for its answer.
    UpdateCheck::Outcome run(const QString& path, AppcastItem* item = nullptr, int timeoutMs = UpdateCheck::kTimeoutMs)
    {
        UpdateCheck check;
        check.setTimeoutMs(timeoutMs);
        QSignalSpy spy(&check, &UpdateCheck::finished);
        EXPECT_TRUE(check.start(server.url(path), "0.1.0.7"));
        // The wait below reacts to a signal that comes after it begins, so an answer given inside
        // start() would be missed there.
        EXPECT_TRUE(spy.isEmpty()) << "start() returns before the answer";
        EXPECT_TRUE(spy.wait(30000));
        EXPECT_EQ(spy.count(), 1);
        // Without a signal there is no argument list to read; the expectations above have already
        // failed the test.
        if (spy.isEmpty())
            return UpdateCheck::NetworkError;
        if (item)
            *item = spy.at(0).at(1).value<AppcastItem>();
        return spy.at(0).at(0).value<UpdateCheck::Outcome>();
    }

    FeedServer server;
};

TEST_F(DimvaleServer, OutcomeOfEachFeed)
{
    AppcastItem item;
    EXPECT_EQ(run("/newer.xml", &item), UpdateCheck::UpdateAvailable);
    EXPECT_EQ(item.version, "0.2.0");
    EXPECT_EQ(item.downloadPage, "https://example.org/lumeroc/download");
    EXPECT_EQ(run("/equal.xml"), UpdateCheck::UpToDate);
    EXPECT_EQ(run("/older.xml"), UpdateCheck::UpToDate);
    EXPECT_EQ(run("/malformed.xml"), UpdateCheck::Malformed);
    EXPECT_EQ(run("/missing.xml"), UpdateCheck::NetworkError);
}

TEST_F(DimvaleServer, AFiftyMegabyteFeedIsRefusedWithoutReadingIt)
{
    EXPECT_EQ(run("/big.xml"), UpdateCheck::TooLarge);
    EXPECT_EQ(run("/big-unannounced.xml"), UpdateCheck::TooLarge);
    // The unannounced one is cut off once the cap is passed: far less than 50 MB went out.
    EXPECT_LT(server.bytesStreamed(), 20LL * 1024 * 1024);
}

TEST_F(DimvaleServer, ASilentServerTimesOutAndAnAddressOtherThanHttpIsRefused)
{
    // 50 ms replaces the default timeout so that the test does not sit through the full one.
    EXPECT_EQ(run("/silent.xml", nullptr, 50), UpdateCheck::TimedOut);

    UpdateCheck check;
    QSignalSpy spy(&check, &UpdateCheck::finished);
    EXPECT_FALSE(check.start(QUrl("file:///etc/passwd"), "1.0"));
    // No event loop has run since start(), so the refusal must be signalled before start()
    // returns, unlike the answers that run() waits for.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<UpdateCheck::Outcome>(), UpdateCheck::BadAddress);
}

// The C API: what the program calls.
struct Recorder {
    QStringList infos;
    QStringList errors;
    QStringList offers;
    // The C API takes plain function pointers, so the callbacks are static and find their Recorder
    // through the context pointer.
    static void log(void* context, bool isError, const char* line)
    {
        auto* self = static_cast<Recorder*>(context);
        (isError ? self->errors : self->infos) << QString::fromUtf8(line);
    }
    static bool offer(void* context, const char* version, const char* page)
    {
        static_cast<Recorder*>(context)->offers << QString::fromUtf8(version) + " " + QString::fromUtf8(page);
        return true;
    }
    // Offers are not counted, so a feed with a newer version still has to log a line besides its
    // offer.
    int lines() const { return infos.size() + errors.size(); }
};

// The record points into the bytes of feed and does not own them, so callers keep the QByteArray
// in a named variable and not in a temporary.
DimvaleInitRecord record(Recorder* recorder, const QByteArray& feed)
{
    DimvaleInitRecord r{};
    r.size = sizeof r;
    r.feedUrl = feed.constData();
    r.context = recorder;
    r.currentVersion = "0.1.0.7";
    r.log = &Recorder::log;
    r.offer = &Recorder::offer;
    return r;
}

TEST_F(DimvaleServer, TheLibraryOffersOnlyANewerVersionAndNeverWaits)
{
    EXPECT_EQ(DimvaleInitialize(nullptr), kDimvaleBadRecord);
    Recorder recorder;
    const QByteArray fileFeed = "file:///tmp/feed.xml";
    DimvaleInitRecord bad = record(&recorder, fileFeed);
    EXPECT_EQ(DimvaleInitialize(&bad), kDimvaleBadFeedAddress);
    // The address is still the refused one, so expecting a bad record here also fixes that the
    // size is judged before the address.
    bad.size = 36;
    EXPECT_EQ(DimvaleInitialize(&bad), kDimvaleBadRecord);

    struct Case {
        const char* path;
        int offers;
        int errors;
    } cases[] = {{"/newer.xml", 1, 0}, {"/equal.xml", 0, 0}, {"/malformed.xml", 0, 1}, {"/big.xml", 0, 1},
                 // A feed out of reach is the network's state: a line, not an error.
                 {"/missing.xml", 0, 0}};
    for (const Case& c : cases) {
        Recorder seen;
        const QByteArray feed = server.url(c.path).toEncoded();
        DimvaleInitRecord r = record(&seen, feed);
        ASSERT_EQ(DimvaleInitialize(&r), kDimvaleOk);
        bool ticked = false;
        // Queued before the check starts, this timer can fire only if the event loop runs during
        // the wait.
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        ASSERT_EQ(DimvaleCheckForUpdates(false), kDimvaleOk) << c.path;
        EXPECT_EQ(seen.lines(), 0) << "the answer comes later, on the event loop";
        // The first check is still out because no events have been processed, so a second one is
        // turned away.
        EXPECT_EQ(DimvaleCheckForUpdates(false), kDimvaleBusy);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.lines() > 0; }, 30000)) << c.path;
        EXPECT_TRUE(ticked) << "the event loop ran while the check was out";
        EXPECT_EQ(seen.offers.size(), c.offers) << c.path;
        EXPECT_EQ(seen.errors.size(), c.errors) << c.path << seen.errors.join("|").toStdString();
        EXPECT_EQ(seen.lines(), 1) << c.path;
    }
}

TEST(DimvaleOffer, AnOfferNamesTheVersionAndThePage)
{
    FeedServer server;
    server.addDocument("/feed", appcast("7.0", "https://example.org/get"));
    Recorder seen;
    const QByteArray feed = server.url("/feed").toEncoded();
    DimvaleInitRecord r = record(&seen, feed);
    ASSERT_EQ(DimvaleInitialize(&r), kDimvaleOk);
    ASSERT_EQ(DimvaleCheckForUpdates(false), kDimvaleOk);
    // Waits for the offer itself and not for a log line, since the offer is what is compared
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.offers.isEmpty(); }, 30000));
    EXPECT_EQ(seen.offers, QStringList{"7.0 https://example.org/get"});
}

} // namespace
