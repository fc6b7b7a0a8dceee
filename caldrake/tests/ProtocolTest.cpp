// The DDC/CI frames, the retried and verified transfers and the bridge connection, against the
// lab's monitor through the bridge library.
#include <QElapsedTimer>
#include "DisplayController.h"
#include "DynamicLibrary.h"
#include "LabMonitorFixture.h"
#include "LoopbackConnection.h"
#include "TI3410DisplayConnection.h"
#include "Velmire.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using caldraketest::LabMonitorTest;
using caldraketest::MessageLog;

namespace {

// Works out the expected checksum apart from the code under test, as the XOR of all bytes before
// it. For 0x6E 0x51 0x82 0x01 0x10 the running value is 0x3F, 0xBD, 0xBC and finally 0xAC.
std::uint8_t xorOf(std::initializer_list<int> bytes)
{
    std::uint8_t sum = 0;
    for (int b : bytes)
        sum ^= std::uint8_t(b);
    return sum;
}

} // namespace

TEST(DdcFrame, PacketsCarryLengthAndChecksum)
{
    using caldrake::Bytes;
    // The third byte is 0x80 plus the payload length: two bytes give 0x82, and the four-byte
    // payload below gives 0x84. The checksum covers the two address bytes as well.
    const Bytes get = caldrake::DisplayController::packet({0x01, 0x10});
    EXPECT_EQ(get, (Bytes{0x6E, 0x51, 0x82, 0x01, 0x10, xorOf({0x6E, 0x51, 0x82, 0x01, 0x10})}));
    const Bytes set = caldrake::DisplayController::packet({0x03, 0x12, 0x00, 0x32});
    EXPECT_EQ(set, (Bytes{0x6E, 0x51, 0x84, 0x03, 0x12, 0x00, 0x32, xorOf({0x6E, 0x51, 0x84, 0x03, 0x12, 0x00, 0x32})}));
    // The last byte is shown as a placeholder whatever its value, and the others without zero
    // padding. A single byte is therefore nothing but a checksum.
    EXPECT_EQ(caldrake::LoopbackConnection::render(get), QStringLiteral("0x6e 0x51 0x82 0x1 0x10 <cksum>"));
    EXPECT_EQ(caldrake::LoopbackConnection::render({0x42}), QStringLiteral("<cksum>"));
}

TEST(DdcFrame, LoopbackRefusesAnEmptyPacketAndAMissingObserver)
{
    caldrake::LoopbackConnection loopback;
    // The packet is not empty, so the missing observer is the only reason left to refuse it.
    EXPECT_FALSE(loopback.write({0x6E, 0x51}, QString(), false));   // no observer
    MessageLog log;
    loopback.setObserver(&log);
    EXPECT_FALSE(loopback.write({}, QString(), false));
    caldrake::Bytes buffer(11);
    EXPECT_TRUE(loopback.read(0x6F, buffer, QString(), false));
    // One line in all: the read is logged with its buffer size, while the refused empty write
    // leaves no trace.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "<read 11 bytes from display>");
}

TEST(BridgeConnection, SenseBlocksDecodeToTheirConditions)
{
    using C = caldrake::TI3410DisplayConnection;
    // The block is changed step by step, each check building on the one before. Byte 13 chooses
    // the text while byte 2 is 0x0E; once byte 2 is 0x01, the 9 still in byte 13 no longer
    // matters.
    std::array<std::uint8_t, 32> sense{};
    EXPECT_EQ(C::senseText(sense), QByteArray("I2C_NO_RESPONSE_ERROR"));
    sense[2] = 0x0E;
    sense[13] = 3;
    EXPECT_EQ(C::senseText(sense), QByteArray("I2C_SEND_WRITE_DATA_NO_ACK"));
    sense[13] = 9;
    EXPECT_EQ(C::senseText(sense), QByteArray("I2C_OTHER_SENSE_KEY_ERROR"));
    sense[2] = 0x01;
    EXPECT_EQ(C::senseText(sense), QByteArray("I2C_ERROR_DATA_UNRECOGNIZED"));
}

TEST(BridgeConnection, ALibraryOthersMayWriteIsNotLoaded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libi2cbridge.so"));
    QFile f(path);
    // An empty file is enough, because refusal() is asked about permissions here and not about
    // content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(path).constData(), 0644);
    EXPECT_TRUE(caldrake::DynamicLibrary::refusal(path).isEmpty());
    ::chmod(QFile::encodeName(path).constData(), 0666);
    // Mode 0666 lets group and others write to the file, while its folder still passes.
    EXPECT_TRUE(caldrake::DynamicLibrary::refusal(path).contains(QStringLiteral("written by others")));
    EXPECT_EQ(caldrake::DynamicLibrary::load(path), nullptr);
    ::chmod(QFile::encodeName(path).constData(), 0644);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    // The file is back at 0644, so only the folder, now 0777, can be the reason. Whoever may write
    // to a folder can replace the files in it.
    EXPECT_TRUE(caldrake::DynamicLibrary::refusal(path).contains(QStringLiteral("Folder")));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

TEST_F(LabMonitorTest, TheBridgeFindsTheLabMonitorAndItsSerialNumber)
{
    std::vector<std::uint16_t> indexes;
    // The scan reports the indexes that setCurrentDisplayDirect() takes, and the lab's one monitor
    // is at 0.
    ASSERT_TRUE(velmire->scan(QStringLiteral("LMR"), indexes));
    EXPECT_EQ(indexes, std::vector<std::uint16_t>{0});
    selectMonitor();
    QString serial;
    ASSERT_TRUE(velmire->getSerialNumber(serial));
    EXPECT_EQ(serial, QStringLiteral("LM-0001"));
    // By serial number: exact, not a part of it.
    EXPECT_TRUE(velmire->setCurrentDisplay(QStringLiteral("LMR"), QStringLiteral("LM-0001")));
    EXPECT_FALSE(velmire->setCurrentDisplay(QStringLiteral("LMR"), QStringLiteral("LM-000")));
    // The maker must be the display's own.
    EXPECT_FALSE(velmire->setCurrentDisplayDirect(QStringLiteral("DEL"), 0));
    // A mere beginning of the maker's code is refused, but the next check shows that letter case
    // does not matter.
    EXPECT_FALSE(velmire->setCurrentDisplayDirect(QStringLiteral("LM"), 0));
    EXPECT_TRUE(velmire->setCurrentDisplayDirect(QStringLiteral("lmr"), 0));
    // Selected again, the display still answers: the old connection does not close the new one.
    EXPECT_TRUE(velmire->setBacklight(60));
    // Read from the monitor's state file, so this shows what reached the monitor and not what the
    // library remembers.
    EXPECT_EQ(monitor().backlight, 60);
    // No display at that index: none is selected afterwards.
    EXPECT_FALSE(velmire->setCurrentDisplayDirect(QStringLiteral("LMR"), 5));
    EXPECT_FALSE(velmire->getSerialNumber(serial));
}

// A monitor that acts on a message in 40 ms is waited for that long, not the bridge's second:
// with the library's real waits a backlight is set and verified within a few of its answer times.
TEST_F(LabMonitorTest, TheLabMonitorIsWaitedForItsAnswerTime)
{
    // The order matters: the setting takes effect when reloadLab() writes and loads the lab, and
    // that replaces the meter, so the display is selected only afterwards.
    testLab.set(QStringLiteral("display.monitor.answerTime"), 40);
    reloadLab();
    // Brings back the real waits that SetUp() had replaced, as the time measured below would
    // otherwise mean nothing.
    Velmire::testSetSleep(nullptr);
    selectMonitor();
    for (Velmire::eDelayTime kind : {Velmire::DT_READ_BACK, Velmire::DT_SHORT, Velmire::DT_WRITE}) {
        int milliseconds = 0;
        ASSERT_TRUE(velmire->commandDelay(kind, milliseconds));
        EXPECT_EQ(milliseconds, 40) << kind;
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(velmire->setBacklight(90));
    // With 40 ms per wait, even several waits stay far below the bound, while a single one of the
    // bridge's full second would break it.
    EXPECT_LT(clock.elapsed(), 1000) << "a write, its answer time, a read-back";
    EXPECT_EQ(monitor().backlight, 90);
    double backlight = 0;
    ASSERT_TRUE(velmire->getBacklight(backlight));
    EXPECT_EQ(backlight, 90.0);
}

TEST_F(LabMonitorTest, LoopbackShowsTheBacklightFrame)
{
    selectMonitor();
    MessageLog wire;
    ASSERT_TRUE(velmire->attachLoopback(&wire));
    // The frame goes to the log instead of the monitor, so the read-back cannot confirm the value
    // and the call fails.
    EXPECT_FALSE(velmire->setBacklight(50));
    ASSERT_FALSE(wire.lines.empty());
    // The value travels as two bytes, high byte first: 50 is 0x0 0x32. Only the first line is
    // compared, as further traffic may follow it.
    EXPECT_EQ(wire.lines.front(), "0x6e 0x51 0x84 0x3 0x10 0x0 0x32 <cksum>");
    // What a loopback reads back is no reply: the verification does not pass.
    EXPECT_EQ(monitor().backlight, virtuallab::MonitorState::kFactoryBacklight);
}

TEST_F(LabMonitorTest, TransfersSurviveNaksBadChecksumsAndRefusals)
{
    selectMonitor();
    // Planted after the display is selected, so that the NAKs meet the backlight transfer and not
    // the selection.
    setMonitorNaks(2);
    EXPECT_TRUE(velmire->setBacklight(50));
    EXPECT_EQ(monitor().backlight, 50);
    // A counter back at zero proves that the transfer really ran into the planted NAKs and got
    // past them.
    EXPECT_EQ(monitor().pendingNaks, 0);

    // Changes the current state and does not start a new one, since the backlight of 50 must
    // survive for the read below.
    virtuallab::MonitorState s = monitor();
    s.pendingBadChecksums = 1;
    setMonitor(s);
    double backlight = 0;
    EXPECT_TRUE(velmire->getBacklight(backlight));
    EXPECT_EQ(backlight, 50.0);
    EXPECT_EQ(monitor().pendingBadChecksums, 0);

    s = monitor();
    s.pendingRefusals = 1;
    setMonitor(s);
    // The one refusal is used up within this call, which must still end with the new value in the
    // monitor.
    EXPECT_TRUE(velmire->setBacklight(60));
    EXPECT_EQ(monitor().backlight, 60);
    EXPECT_TRUE(velmire->setContrast(40));
    double contrast = 0;
    EXPECT_TRUE(velmire->contrast(contrast));
    EXPECT_EQ(contrast, 40.0);
}

TEST_F(LabMonitorTest, AMonitorThatNeverAnswersFailsTheTransferAfterItsRetries)
{
    selectMonitor();
    // Must exceed all the packets both calls send with their retries; otherwise the monitor would
    // start answering and a call could succeed.
    setMonitorNaks(1000);
    EXPECT_FALSE(velmire->setBacklight(70));
    double backlight = 0;
    EXPECT_FALSE(velmire->getBacklight(backlight));
    // A lower count shows that packets did reach the monitor, so the calls failed for want of an
    // answer and not before sending.
    EXPECT_LT(monitor().pendingNaks, 1000);
}
