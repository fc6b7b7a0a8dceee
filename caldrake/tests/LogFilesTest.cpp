// The library's log files stay bounded: emptied at each run's first text, a dated folder per run
// with enhanced logging (and transfers dumped byte by byte only then), one rotation at the size cap.
#include "FileObserver.h"
#include "LabMonitorFixture.h"
#include "Velmire.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using caldraketest::LabMonitorTest;

namespace {

// Subfolders are included, so dated run folders and files moved aside count towards the total.
qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// A file that cannot be opened reads as empty, just like one without text.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LogFilesTest : public LabMonitorTest
{
protected:
    void SetUp() override
    {
        // The base class creates the library instance that the file observer is attached to.
        LabMonitorTest::SetUp();
        // The separator at the end is deliberate: a test checks that logDirectory() returns the
        // path without it.
        files.setLogDirectory(folder.path() + QStringLiteral("/"));
        ASSERT_TRUE(velmire->attach(&files));
    }
    void TearDown() override
    {
        // Detached while the instance still exists, since the base class shuts it down.
        velmire->detach(&files);
        LabMonitorTest::TearDown();
    }
    // A full calibration of the lab monitor into CAL1, then `sends` sends of it, each a run.
    void calibrateThenSend(int sends, const std::function<void(int)>& afterSend = nullptr)
    {
        // A failed assertion in here ends only this helper; the calling test goes on to its own
        // checks.
        selectMonitor();
        ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
        ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
        ASSERT_TRUE(velmire->setWhitePointIlluminant(Velmire::CIE_D50));
        ASSERT_TRUE(velmire->setGamma(2.2));
        ASSERT_TRUE(velmire->setContrastRatioNative());
        ASSERT_TRUE(velmire->setUsingContrastAdjustment(false));
        ASSERT_TRUE(velmire->start());
        waitForRun();
        // A completion code of 1 is what these tests take as success, for the calibration and for
        // each send.
        ASSERT_EQ(meter->completions.back(), 1);
        for (int i = 0; i < sends; ++i) {
            ASSERT_TRUE(velmire->startSendCalibration());
            waitForRun();
            ASSERT_EQ(meter->completions.back(), 1);
            if (afterSend)
                afterSend(i);
        }
    }

    // Declared before the observer, so it is destroyed after it and the folder outlives its
    // writer.
    QTemporaryDir folder;
    FileObserver files;
};

} // namespace

// Sends the same calibration ten times and compares the folder after the first and the tenth. Were
// each run's text kept, the second figure would grow with the number of sends; emptying at each
// run keeps it no larger than the first.
TEST_F(LogFilesTest, TenRunsLeaveNoMoreThanOne)
{
    qint64 afterOne = 0, afterTen = 0;
    calibrateThenSend(10, [&](int i) {
        if (i == 0)
            afterOne = folderBytes(folder.path());
        if (i == 9)
            afterTen = folderBytes(folder.path());
    });
    std::printf("log folder after one send %lld bytes, after ten %lld bytes\n", afterOne, afterTen);
    EXPECT_GT(afterOne, 0);
    EXPECT_LE(afterTen, afterOne);
    EXPECT_EQ(files.logDirectory(), QDir::toNativeSeparators(folder.path())) << "no trailing separator";
    EXPECT_TRUE(contents(folder.filePath(QStringLiteral("Default.log"))).contains("CAL_LUT_DATA_BLOCK"));
    EXPECT_FALSE(contents(folder.filePath(QStringLiteral("Connection.log"))).contains("] = 0x"))
        << "no byte dumps without enhanced logging";
    // Without enhanced logging the files lie directly in the log folder, so there must be no
    // subfolder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(LogFilesTest, WithEnhancedLoggingEachRunHasItsDatedFolder)
{
    files.setEnhancedLogging(true);
    QStringList seen;
    // Taken right after each send, while the observer still points at that run's folder.
    calibrateThenSend(2, [&](int) { seen << files.logDirectory(); });
    // Sorting by name puts the folders in run order, which the checks on index 1, the calibration,
    // rely on.
    const QStringList runs = QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(runs.size(), 4) << "what came before the first run (opening the display), the calibration, two sends";
    // The optional last number tells apart runs whose dated part is the same: both 01-02-03-04-05
    // and 01-02-03-04-05-2 match.
    const QRegularExpression dated(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d(-\\d+)?$"));
    for (const QString& run : runs) {
        EXPECT_TRUE(dated.match(run).hasMatch()) << run.toStdString();
        EXPECT_TRUE(QFile::exists(folder.filePath(run + QStringLiteral("/Default.log")))) << run.toStdString();
    }
    EXPECT_EQ(seen.size(), 2);
    // value() gives an empty string for a missing entry, so a short list fails these checks
    // without reading out of range.
    EXPECT_NE(seen.value(0), seen.value(1));
    EXPECT_TRUE(contents(seen.value(1) + QStringLiteral("/Connection.log")).contains("] = 0x"))
        << "transfers dumped byte by byte";
    EXPECT_TRUE(contents(folder.filePath(runs.at(1) + QStringLiteral("/PreLUT.log"))).contains("R G B ="));
    EXPECT_TRUE(contents(folder.filePath(runs.at(1) + QStringLiteral("/CorvexData.log"))).contains("3x3 color matrix"));
}

// Drives the observer directly, without a library or monitor, and writes enough to pass the cap
// more than once.
TEST(FileObserverTest, AFileAtItsCapIsMovedAsideOnce)
{
    QTemporaryDir folder;
    FileObserver files;
    files.setLogDirectory(folder.path());
    const std::string line(64 * 1024, 'x');
    // Three caps' worth of 64 KiB lines: a cap of 1 MiB would give 16 * 3 = 48 lines. One file and
    // one moved aside cannot hold that much, so older text has to be dropped.
    const int lines = int(FileObserver::kMaxFileBytes / qint64(line.size())) * 3;
    for (int i = 0; i < lines; ++i)
        files.update(6, line);
    // Channel 6 goes to Default.log; 7 has no file, and its text must not end up in Default.log
    // instead.
    files.update(7, "a channel of no file");
    const QString log = folder.filePath(QStringLiteral("Default.log"));
    EXPECT_LE(QFileInfo(log).size(), FileObserver::kMaxFileBytes);
    EXPECT_LE(QFileInfo(log + QStringLiteral(".1")).size(), FileObserver::kMaxFileBytes);
    // QFileInfo reports size 0 for a missing file, so the upper bound alone would not show that a
    // file was moved aside.
    EXPECT_GT(QFileInfo(log + QStringLiteral(".1")).size(), 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 8) << "seven logs and one moved aside";
    EXPECT_FALSE(contents(log).contains("a channel of no file"));

    // A new run empties them all, the one moved aside included.
    files.startRun();
    files.update(0, "compressed");
    EXPECT_FALSE(QFile::exists(log + QStringLiteral(".1")));
    EXPECT_EQ(QFileInfo(log).size(), 0);
    // The exact comparison also fixes the format: the text and one newline, with nothing in front.
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("Compression.log"))), QByteArray("compressed\n"));
}
