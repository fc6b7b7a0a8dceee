// The simulated handheld colour-capture SDK over a private lab: what its storage refuses (names that
// are not plain, calendar times that do not exist, fan decks that are no CxF3), and that a file
// whose transfer is abandoned leaves the device as it was.
#include "FerrantSdk.h"

#include "TestLab.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The result of the query is ignored: the zeroed buffer then gives an empty text, so this can be
// streamed into any assertion message.
std::string lastError()
{
    char text[4096] = {};
    FR_GetGlobalInfo("LastErrorText", text, sizeof text);
    return text;
}

// Each test gets a fresh fixture with its own lab and one attached instrument, KD-1001, whose
// serial also names its storage folder.
class FerrantSdk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lab.addInstrument(QJsonObject{{"family", "Kd400"}, {"serial", "KD-1001"}, {"vendorId", "0x7e57"},
                                      {"productId", "0x0631"}});
        labPath = lab.write();
        // The lab file must be written and named in the environment before the reset and the first
        // device call, which are expected to find exactly this lab's one device.
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        ASSERT_EQ(FR_SetGlobalOption("Reset", "All"), FR_OK);
        ASSERT_EQ(FR_GetDeviceCount(), 1);
        ASSERT_EQ(FR_OpenDevice(0, &handle), FR_OK) << lastError();
    }

    void TearDown() override
    {
        // GoogleTest runs this also after a fatal failure in SetUp, when the handle may still be
        // null; the results are therefore not checked.
        FR_CloseDevice(handle);
        FR_SetGlobalOption("Reset", "All");
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    // Writes a file whole; the result of the close.
    FR_ResultType write(const char* name, int type, const QByteArray& bytes)
    {
        FR_FileOpenRecord record{};
        record.meta.type = type;
        std::strcpy(record.meta.sku, "SKU");
        int32_t chunk = 0;
        const FR_ResultType opened = FR_FileOpen(handle, name, 1, &chunk, &record);
        if (opened != FR_OK)
            return opened;
        // FR_FileOpen gave the largest chunk, so the bytes go out in pieces: 10000 bytes with a
        // chunk of 4096 are written as 4096, 4096 and 1808. The offset moves by the count the call
        // hands back, not by the count asked for.
        for (int offset = 0; offset < bytes.size();) {
            int32_t count = std::min<int32_t>(chunk, bytes.size() - offset);
            const FR_ResultType wrote = FR_FileWrite(&record, reinterpret_cast<const uint8_t*>(bytes.constData()) + offset, &count);
            if (wrote != FR_OK) {
                // A failed write must still end the transfer; discarding it keeps the partial file
                // from being stored, and the caller sees the write's error.
                FR_FileDiscard(&record);
                return wrote;
            }
            offset += count;
        }
        return FR_FileClose(&record);
    }

    std::vector<std::string> files()
    {
        int32_t count = 0;
        EXPECT_EQ(FR_GetVersionInfo(handle, &count, nullptr), FR_OK);
        // One element more than needed keeps data() non-null when the device has no files. A null
        // pointer would turn the second call into another count query.
        std::vector<FR_FileMetaData> info(std::size_t(count) + 1);
        EXPECT_EQ(FR_GetVersionInfo(handle, &count, info.data()), FR_OK);
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i)
            names.push_back(info[std::size_t(i)].deviceFileId);
        return names;
    }

    // The folder on disk behind the simulated device, next to the lab file; tests look here for
    // files the SDK itself would not list.
    QString storage() const { return QFileInfo(labPath).dir().filePath(QStringLiteral("storage/KD-1001")); }

    lumeroc::test::TestLab lab;
    QString labPath;
    FR_Handle handle = nullptr;
};

TEST_F(FerrantSdk, FileNamesMustBePlain)
{
    const struct
    {
        const char* name;
        FR_ResultType result;
    } cases[] = {
        {"../x", FR_ERR_BAD_NAME}, {"a/b.bin", FR_ERR_BAD_NAME}, {".hidden", FR_ERR_BAD_NAME},
        {"", FR_ERR_BAD_NAME},     {"..", FR_ERR_BAD_NAME},      {"Welcome.bmp", FR_OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write(c.name, FR_FILE_WELCOME_SCREEN, "BM"), c.result) << c.name;
        FR_FileOpenRecord record{};
        int32_t size = 0;
        // Reading must refuse the same names as writing. Only the bad-name result is compared, so
        // a plain name may give any other result here.
        EXPECT_EQ(FR_FileOpen(handle, c.name, 0, &size, &record) == FR_ERR_BAD_NAME, c.result == FR_ERR_BAD_NAME) << c.name;
        FR_FileClose(&record);
    }
    // Nothing landed outside the device's folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(storage()).dir().filePath(QStringLiteral("x"))));
    // The refused names must not have left an entry either: the one accepted file is the whole
    // list.
    EXPECT_EQ(files(), std::vector<std::string>{"Welcome.bmp"});
}

TEST_F(FerrantSdk, ClockTakesCalendarTimesOnly)
{
    // Each bad row breaks one rule: months 13 and 0, 29 February in a common year, 31 April, hour
    // 24, year 0. The last row is the latest second of a real leap day and must pass.
    const struct
    {
        FR_ClockRecord clock;
        FR_ResultType result;
    } cases[] = {
        {{2024, 13, 1, 0, 0, 0, 0}, FR_ERR_INVALID_ARGUMENT}, {{2024, 0, 1, 0, 0, 0, 0}, FR_ERR_INVALID_ARGUMENT},
        {{2023, 2, 29, 0, 0, 0, 0}, FR_ERR_INVALID_ARGUMENT}, {{2024, 4, 31, 0, 0, 0, 0}, FR_ERR_INVALID_ARGUMENT},
        {{2024, 1, 1, 24, 0, 0, 0}, FR_ERR_INVALID_ARGUMENT}, {{0, 1, 1, 0, 0, 0, 0}, FR_ERR_INVALID_ARGUMENT},
        {{2024, 2, 29, 23, 59, 59, 0}, FR_OK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FR_SetClock(handle, c.clock), c.result) << c.clock.year << "-" << int(c.clock.month) << "-" << int(c.clock.day);
}

TEST_F(FerrantSdk, AnAbandonedTransferKeepsThePreviousFile)
{
    // The old and the new contents differ in length, 10000 against 100 bytes, so the size reported
    // at the end tells which version the device kept.
    ASSERT_EQ(write("Firmware.bin", FR_FILE_FIRMWARE, QByteArray(10000, 'a')), FR_OK) << lastError();
    FR_FileOpenRecord record{};
    record.meta.type = FR_FILE_FIRMWARE;
    int32_t chunk = 0;
    ASSERT_EQ(FR_FileOpen(handle, "Firmware.bin", 1, &chunk, &record), FR_OK);
    const QByteArray part(100, 'b');
    int32_t count = part.size();
    ASSERT_EQ(FR_FileWrite(&record, reinterpret_cast<const uint8_t*>(part.constData()), &count), FR_OK);
    ASSERT_EQ(FR_FileDiscard(&record), FR_OK);

    FR_FileOpenRecord reading{};
    int32_t size = 0;
    ASSERT_EQ(FR_FileOpen(handle, "Firmware.bin", 0, &size, &reading), FR_OK);
    EXPECT_EQ(size, 10000);
    FR_FileClose(&reading);
    // A closed record is no longer a transfer.
    count = part.size();
    EXPECT_EQ(FR_FileWrite(&record, reinterpret_cast<const uint8_t*>(part.constData()), &count), FR_ERR_INVALID_HANDLE);
}

TEST_F(FerrantSdk, AFanDeckMustBeACxf3DocumentWithColours)
{
    // The rows fail at successive depths: no XML at all, XML with another root element, and the
    // right root element without a single colour.
    const struct
    {
        const char* name;
        QByteArray contents;
        FR_ResultType result;
    } cases[] = {
        {"text.cxf", "not xml at all", FR_ERR_BAD_FILE},
        {"other.cxf", "<?xml version=\"1.0\"?><html/>", FR_ERR_BAD_FILE},
        {"empty.cxf", "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"/>",
         FR_ERR_BAD_FILE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(c.name, FR_FILE_FANDECK, c.contents), c.result) << c.name;
    EXPECT_TRUE(files().empty());
    // Looks at the disk as well, hidden files included, so that a leftover temporary file would
    // also fail the test.
    EXPECT_TRUE(QDir(storage() + QStringLiteral("/files")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
