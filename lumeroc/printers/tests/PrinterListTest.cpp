// The installed-printer list on the engine's printer finder and a private scheduler.
#include "PrinterListUtil.h"
#include "PrinterQueues.h"

#include <gtest/gtest.h>

#include <algorithm>

using printerstest::queues;

namespace {

// For comparisons where the order of the queues doesn't matter. The list is taken by value, so the
// caller's stays as it was, and duplicates are kept, so a queue listed twice still makes a
// difference.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

TEST(PrinterList, RecordsOfTheThreeQueuesAsTheSchedulerDescribesThem)
{
    ASSERT_TRUE(queues().ok) << queues().cups.errorLog().toStdString();
    PrinterListUtil* list = PrinterListUtil::instance();
    const QList<ThreeStringRecord> records = list->reload();
    QStringList names;
    for (const ThreeStringRecord& r : records)
        names << r.name;
    EXPECT_EQ(sorted(queues().lpstat()), sorted(names));

    // Chart colour space 1 needs both CMYK and PostScript: the raster queue is CMYK and still gets
    // 0.
    const struct {
        QString name;
        QString driver;
        bool cmyk;
        bool postScript;
        int chartColorSpace;
    } cases[] = {
        {printerstest::kCmykPostScript, "Lumeroc Virtual Printer", true, true, 1},
        {printerstest::kCmykRaw, "Ink Raster CMYK", true, false, 0},
        {printerstest::kRgbRaw, "", false, false, 0},
    };
    for (const auto& c : cases) {
        // Looked up by name, since the order of the records is not relied on. The assertion comes
        // before the first use of the iterator, which must not be read at end().
        auto it = std::find_if(records.begin(), records.end(), [&](const ThreeStringRecord& r) { return r.name == c.name; });
        ASSERT_NE(records.end(), it) << c.name.toStdString();
        // A raw queue has no driver: the scheduler calls it "Local Raw Printer" or gives nothing.
        if (!c.driver.isEmpty()) {
            EXPECT_EQ(c.driver, it->driverName) << c.name.toStdString();
        }
        EXPECT_EQ(c.cmyk, it->isCmyk) << c.name.toStdString();
        EXPECT_EQ(c.postScript, it->isPostScript) << c.name.toStdString();
        EXPECT_EQ(c.cmyk, list->isCmykPrinter(c.name));
        EXPECT_EQ(c.postScript, list->isPostScriptPrinter(c.name));
        EXPECT_EQ(c.chartColorSpace, list->chartColorSpace(c.name)) << c.name.toStdString();
    }
    // These exact lists hold while the three queues are the only ones. The test that adds raw
    // queues is defined further down, and gtest runs the tests of a suite in the order of
    // definition unless told to shuffle.
    EXPECT_EQ(sorted({printerstest::kCmykPostScript, printerstest::kCmykRaw}), sorted(list->cmykPrinterNames()));
    EXPECT_EQ(QStringList{printerstest::kRgbRaw}, list->nonCmykPrinterNames());
    EXPECT_TRUE(list->partnerPrinterNames().isEmpty());
    EXPECT_FALSE(list->isCmykPrinter(QStringLiteral("No-Such-Queue")));
    EXPECT_EQ(sorted(queues().lpstat()), sorted(PrinterListUtil::installedPrinterNames()));
}

TEST(PrinterList, KeptUntilReloadedThenALaterQueueIsListed)
{
    ASSERT_TRUE(queues().ok);
    PrinterListUtil* list = PrinterListUtil::instance();
    // The condition is there for its order: reload() has run before printerNames() is asked.
    const QStringList before = list->reload().isEmpty() ? QStringList() : list->printerNames();
    // The number of queues so far goes into the name: with three it is Lab-Later-3. When the test
    // is repeated in the same process the count has grown, so the name is new again.
    const QString later = QStringLiteral("Lab-Later-%1").arg(before.size());
    ASSERT_TRUE(queues().add(later));
    EXPECT_EQ(before, list->printerNames());          // the kept list
    EXPECT_EQ(before.size() + 1, list->printerCount()); // a fresh finder sees it
    list->reload();
    EXPECT_TRUE(list->printerNames().contains(later));
    EXPECT_EQ(sorted(queues().lpstat()), sorted(list->printerNames()));

    // Pages built together share one reading: a queue added meanwhile shows only once the
    // sharing has ended.
    const QStringList shared = list->printerNames();
    const QString meanwhile = QStringLiteral("Lab-Meanwhile-%1").arg(shared.size());
    {
        // The sharing lasts as long as this object, up to the closing brace, so it needs a name: a
        // temporary would end at the semicolon.
        const PrinterListUtil::SharedReading reading;
        EXPECT_EQ(shared, list->reload().isEmpty() ? QStringList() : list->printerNames());
        ASSERT_TRUE(queues().add(meanwhile));
        EXPECT_EQ(shared, list->reload().isEmpty() ? QStringList() : list->printerNames());
    }
    // The same call that returned the old list inside the block now reads the queues anew.
    list->reload();
    EXPECT_TRUE(list->printerNames().contains(meanwhile));
}

TEST(PrinterList, PartnerPattern)
{
    // The accepted texts show what may vary: case, the space before 7800, words in front, and text
    // between the number and PS or directly after it. The order may not, and PS must be there.
    const struct {
        const char* text;
        bool partner;
    } cases[] = {
        {"DASTRIN 7800 PS", true},
        {"dastrin7800 series extra PS3", true},
        {"Maker Dastrin  7800X Pro PS", true},
        {"Dastrin 7800", false},
        {"7800 Dastrin PS", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.partner, PrinterListUtil::isPartnerPrinter(QString::fromLatin1(c.text))) << c.text;
}

TEST(PrinterList, AddressOfANetworkQueue)
{
    ASSERT_TRUE(queues().ok);
    int status = 0;
    KvPrinterFinderRef finder = KvPrinterFinderObjectCreate(&status);
    // The bytes of toUtf8() live until the end of this statement, long enough for the string to be
    // created from them.
    KvUniStringRef name = KvUniStringCreateWithUTF8(printerstest::kCmykPostScript.toUtf8().constData(), &status);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), PrinterListUtil::instance()->printerAddress(false, finder, name));
    EXPECT_EQ(QStringLiteral("127.0.0.1"), PrinterListUtil::instance()->printerAddress(true, finder, name));
    // The variable is used again for the second queue, so the first string is released before it
    // is overwritten.
    KvUniStringRelease(name);
    name = KvUniStringCreateWithUTF8(printerstest::kRgbRaw.toUtf8().constData(), &status);
    EXPECT_TRUE(PrinterListUtil::instance()->printerAddress(true, finder, name).isEmpty());
    KvUniStringRelease(name);
    KvPrinterFinderObjectRelease(finder);
}
