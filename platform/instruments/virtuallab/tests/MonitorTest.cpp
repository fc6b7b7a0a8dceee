/*
 * Drives a simulated monitor from two sides and checks that they agree. Host frames go through
 * DdcResponder, which answers on the bus and changes settings. Light comes back through the lab's
 * monitorEmission, turned into XYZ by Colorimetry. The two sides meet in the monitor state file,
 * which the helpers also read and write directly, so a test can send a command and then look at
 * the stored setting or at the emitted white. SetUp deletes that file first, so no test inherits
 * settings from another.
 */
#include "DdcResponder.h"

#include <QElapsedTimer>
#include "MonitorModel.h"
#include "LoadedLabTest.h"
#include "MonitorState.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using virtuallab::Colorimetry;
using virtuallab::DdcResponder;
using virtuallab::MonitorModel;
using virtuallab::MonitorState;
using virtuallab::MonitorTables;
using virtuallab::Spectrum;
using virtuallab::Xyz;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A host message as it goes on the bus after the address: 0x51, length, payload, checksum.
Bytes message(const Bytes& payload)
{
    // The top bit of the length byte is a fixed flag and the low seven bits hold the payload size,
    // so {0x01, 0x10} gives 0x82.
    Bytes m{0x51, std::uint8_t(0x80 | payload.size())};
    m.insert(m.end(), payload.begin(), payload.end());
    // The sum starts from 0x6E, the address byte, which is on the bus but not in the buffer. For
    // {0x01, 0x10}: 0x6E ^ 0x51 ^ 0x82 ^ 0x01 ^ 0x10 = 0xAC.
    m.push_back(DdcResponder::checksum(0x6E, m.data(), m.size()));
    return m;
}

class MonitorTest : public lumeroc::test::LoadedLabTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function. The wrapper stops here
        // too, before lab is dereferenced below.
        ASSERT_NO_FATAL_FAILURE(LoadedLabTest::SetUp());
        ASSERT_TRUE(lab->monitor().present);
        // Must come before the responder is built, so that it starts from factory settings. The
        // result is ignored because the file need not exist.
        QFile::remove(lab->monitorStateFile());
        responder = std::make_unique<DdcResponder>(lab->monitor(), lab->monitorStateFile());
    }

    // Returns whether the monitor acknowledged the frame, not whether it obeyed. A value out of
    // range or a refused command still gives true, so tests check the effect through state() or
    // white().
    bool send(const Bytes& payload)
    {
        const Bytes m = message(payload);
        return responder->write(DdcResponder::kDdcAddress, m.data(), m.size());
    }
    Bytes receive(std::size_t size)
    {
        Bytes r(size);
        EXPECT_TRUE(responder->read(DdcResponder::kDdcAddress, r.data(), r.size()));
        return r;
    }
    // Reads the file rather than asking the responder, so it sees what was really stored. EXPECT
    // is used because ASSERT can't be used in a function that returns a value.
    MonitorState state()
    {
        MonitorState s;
        QString error;
        EXPECT_TRUE(MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
        return s;
    }
    // Full white at the middle of the screen, under whatever settings the state file holds at that
    // moment.
    Xyz white()
    {
        Spectrum s;
        QString error;
        EXPECT_TRUE(lab->monitorEmission(255, 255, 255, 0.5, 0.5, s, &error)) << error.toStdString();
        return Colorimetry::instance()->absoluteXyz(s);
    }
    // Changes the state behind the responder's back. The fault test relies on a responder that
    // already exists picking this up.
    void setState(const MonitorState& s)
    {
        QString error;
        ASSERT_TRUE(s.save(lab->monitorStateFile(), &error)) << error.toStdString();
    }

    std::unique_ptr<DdcResponder> responder;
};

} // namespace

TEST_F(MonitorTest, FactoryStateEmitsTheLabDisplay)
{
    const int codes[][3] = {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {255, 0, 0}, {12, 200, 90}, {1, 254, 33}};
    for (const auto& c : codes) {
        Spectrum viaMonitor;
        QString error;
        ASSERT_TRUE(lab->monitorEmission(c[0], c[1], c[2], 0.5, 0.5, viaMonitor, &error));
        const Xyz a = Colorimetry::instance()->absoluteXyz(viaMonitor);
        const Xyz b = Colorimetry::instance()->absoluteXyz(lab->display().emission8(c[0], c[1], c[2]));
        // The tolerance is absolute near black and relative for bright colours: 1e-9 at 0, about
        // 1e-7 at 100.
        EXPECT_NEAR(a.X, b.X, 1e-9 * (1 + b.X)) << c[0] << "," << c[1] << "," << c[2];
        EXPECT_NEAR(a.Y, b.Y, 1e-9 * (1 + b.Y));
        EXPECT_NEAR(a.Z, b.Z, 1e-9 * (1 + b.Z));
    }
}

TEST_F(MonitorTest, VcpGetAndSetFollowTheStandardFrames)
{
    ASSERT_TRUE(send({0x01, 0x10}));
    const Bytes r = receive(11);
    // 0x6E, 0x88, reply 0x02, no error, code 0x10, type, max 255, current 128, checksum.
    const Bytes expected{0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, 0x00, 0xFF, 0x00, 0x80};
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 10), expected);
    // Replies are summed from 0x50, while host frames start from 0x6E.
    EXPECT_EQ(r[10], DdcResponder::checksum(0x50, r.data(), 10));

    // Taken before any change, as the reference for the ratios below.
    const double factoryY = white().Y;
    ASSERT_TRUE(send({0x03, 0x10, 0x00, 0x40}));     // backlight 64 of the factory 128
    EXPECT_EQ(state().backlight, 64);
    EXPECT_NEAR(white().Y, factoryY / 2, 1e-9);
    ASSERT_TRUE(send({0x03, 0x10, 0x00, 0xFF}));     // full backlight: headroom of about twice the white
    EXPECT_NEAR(white().Y / factoryY, 255.0 / 128.0, 1e-9);
    // White is proportional to the backlight, so one step is worth factoryY / 128.
    EXPECT_LT(factoryY / 128.0, 2.0);                // steps below 2 cd/m2

    // The value is sent high byte first, so 0x01 0x00 is 256. The frame is still acknowledged;
    // only the stored 255 shows the refusal.
    ASSERT_TRUE(send({0x03, 0x10, 0x01, 0x00}));     // above the maximum: refused
    EXPECT_EQ(state().backlight, 255);
    ASSERT_TRUE(send({0x01, 0x55}));                 // unsupported code
    // Byte 3 is the result code, which was 0x00 in the good reply above.
    EXPECT_EQ(receive(11)[3], 0x01);
}

TEST_F(MonitorTest, ABrokenHostFrameIsDroppedWithoutReply)
{
    Bytes m = message({0x03, 0x10, 0x00, 0x20});
    // Inverting the checksum leaves the rest of the frame valid, so nothing else can be the reason
    // for dropping it.
    m.back() ^= 0xff;
    ASSERT_TRUE(responder->write(DdcResponder::kDdcAddress, m.data(), m.size()));
    EXPECT_EQ(state().backlight, MonitorState::kFactoryBacklight);
    // Length 0x80 means no payload, and the checksum is 0x50 ^ 0x6E ^ 0x80 = 0xBE.
    const Bytes nullMessage{0x6E, 0x80, 0xBE};
    EXPECT_EQ(receive(3), nullMessage);
}

// The monitor acts on a message for its answer time: meanwhile it takes no write and answers a
// read with the null message, and the reply it owes comes with the first read after that time.
TEST_F(MonitorTest, TheMonitorAnswersInItsAnswerTime)
{
    // A copy, so the lab keeps its own answer time and only the new responder is slow.
    virtuallab::MonitorSettings settings = lab->monitor();
    settings.answerTime = 40;
    responder = std::make_unique<DdcResponder>(settings, lab->monitorStateFile());
    QElapsedTimer clock;
    // Started before the message is sent, so the elapsed time can't come out shorter than the
    // monitor's own wait.
    clock.start();
    ASSERT_TRUE(send({0xF0, DdcResponder::QueryAnswerTime}));
    EXPECT_FALSE(send({0x03, 0x10, 0x00, 0x40})) << "a write while the monitor acts on the last one";
    const Bytes nullMessage{0x6E, 0x80, 0xBE};
    EXPECT_EQ(receive(3), nullMessage);
    Bytes r;
    // Polls until the length byte is no longer that of a null message. The 5 second limit keeps a
    // monitor that never answers from hanging the test.
    while ((r = receive(7))[1] == 0x80 && clock.elapsed() < 5000) {
    }
    EXPECT_GE(clock.elapsed(), 40);
    // Four payload bytes, hence 0x84, ending in the answer time of 40 as two bytes, high byte
    // first. The seventh byte read is the checksum.
    const Bytes expected{0x6E, 0x84, 0xF1, DdcResponder::QueryAnswerTime, 0x00, 40};
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 6), expected);
    EXPECT_EQ(state().backlight, MonitorState::kFactoryBacklight) << "the refused write was not taken";
    ASSERT_TRUE(send({0x03, 0x10, 0x00, 0x40}));
    EXPECT_EQ(state().backlight, 64);
}

TEST_F(MonitorTest, InjectedFaultsFireOnceEach)
{
    // The counters are used up by different events: the first two writes are not acknowledged, the
    // third is acknowledged but ignored, and the bad checksum waits for the first reply that is
    // read. The order of the sends below follows from this.
    MonitorState s;
    s.pendingNaks = 2;
    s.pendingBadChecksums = 1;
    s.pendingRefusals = 1;
    setState(s);
    EXPECT_FALSE(send({0x03, 0x10, 0x00, 0x20}));
    EXPECT_FALSE(send({0x03, 0x10, 0x00, 0x20}));
    EXPECT_TRUE(send({0x03, 0x10, 0x00, 0x20}));     // acknowledged, refused
    EXPECT_EQ(state().backlight, MonitorState::kFactoryBacklight);
    EXPECT_TRUE(send({0x03, 0x10, 0x00, 0x20}));
    EXPECT_EQ(state().backlight, 0x20);
    ASSERT_TRUE(send({0x01, 0x10}));
    Bytes r = receive(11);
    EXPECT_NE(r[10], DdcResponder::checksum(0x50, r.data(), 10));
    ASSERT_TRUE(send({0x01, 0x10}));
    r = receive(11);
    EXPECT_EQ(r[10], DdcResponder::checksum(0x50, r.data(), 10));
}

// Follows tables through their stages: written to an open pipeline, applied to the picture, stored
// in a preset on closing, left and chosen again, and wiped by a factory reset.
TEST_F(MonitorTest, PipelineTablesShapeThePictureAndStayInTheirPreset)
{
    const double factoryY = white().Y;
    ASSERT_TRUE(send({0xF0, DdcResponder::OpenPipeline, 1}));
    // Post-LUT of red: half of every entry; matrix halves green.
    for (int block = 0; block < 128; ++block) {
        // After the command come the table number, 3 for the red post-LUT, and the block number.
        // 128 blocks of 8 entries fill 1024 entries.
        Bytes p{0xF0, DdcResponder::WriteLutBlock, 3, std::uint8_t(block)};
        for (int i = 0; i < 8; ++i) {
            // Halving is an integer division, so the last entry, 65535, becomes 32767 and is sent
            // as 0x7F, 0xFF.
            const int v = MonitorTables::identityLut()[std::size_t(block * 8 + i)] / 2;
            p.push_back(std::uint8_t(v >> 8));
            p.push_back(std::uint8_t(v & 0xff));
        }
        ASSERT_TRUE(send(p));
    }
    Bytes matrix{0xF0, DdcResponder::WriteMatrix};
    // Row by row in fixed point, with 8192 standing for 1.0, so 4096 is one half.
    const int coefficients[9] = {8192, 0, 0, 0, 4096, 0, 0, 0, 8192};
    for (int c : coefficients) {
        matrix.push_back(std::uint8_t(c >> 8));
        matrix.push_back(std::uint8_t(c & 0xff));
    }
    ASSERT_TRUE(send(matrix));
    EXPECT_NEAR(white().Y, factoryY, 1e-9);          // open, not applied: the native panel
    ASSERT_TRUE(send({0xF0, DdcResponder::ReadLutBlock, 3, 127}));
    const Bytes block = receive(24);
    EXPECT_EQ(block[2], 0xF1);
    // Block 127 holds entries 1016 to 1023, and the last of them sits in bytes 20 and 21. Reading
    // it back shows that the final block arrived whole.
    EXPECT_EQ((block[20] << 8) | block[21], 65535 / 2);   // the last entry

    ASSERT_TRUE(send({0xF0, DdcResponder::ApplyPipeline}));
    const double y = white().Y;
    // A loose bound on purpose: halving red and green must darken white clearly, but the exact
    // amount depends on the display's primaries.
    EXPECT_LT(y, factoryY * 0.8);
    ASSERT_TRUE(send({0xF0, DdcResponder::ClosePipeline, 1}));
    // Closing with 1 stores the tables and selects the first calibrated preset, so the picture
    // stays as it was when applied.
    EXPECT_EQ(state().preset, MonitorState::kPresetCal1);
    EXPECT_NEAR(white().Y, y, 1e-9);
    ASSERT_TRUE(send({0x03, 0x14, 0x00, 0x05}));     // back to the native preset
    EXPECT_NEAR(white().Y, factoryY, 1e-9);
    // Code 0x14 selects the preset, and 0x0B is the calibrated one. Getting y again shows that the
    // tables survived the switch to the native preset.
    ASSERT_TRUE(send({0x03, 0x14, 0x00, 0x0B}));
    EXPECT_NEAR(white().Y, y, 1e-9);
    ASSERT_TRUE(send({0xF0, DdcResponder::FactoryReset}));
    EXPECT_NEAR(white().Y, factoryY, 1e-9);
    // The reset drops the stored tables too, not just the choice of preset.
    EXPECT_FALSE(state().presets[0].loaded);
}

TEST_F(MonitorTest, TablesAreRefusedOutsideAnOpenPipelineAndALockedMenuKeepsItsPreset)
{
    // Acknowledged although no pipeline is open; the empty staging area is what shows the refusal.
    ASSERT_TRUE(send({0xF0, DdcResponder::WriteUniformity, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(state().staging.loaded);
    ASSERT_TRUE(send({0xF0, DdcResponder::LockOsd, 1}));
    ASSERT_TRUE(send({0x03, 0x14, 0x00, 0x0B}));
    EXPECT_EQ(state().preset, MonitorState::kPresetStandard);
    ASSERT_TRUE(send({0xF0, DdcResponder::QueryState}));
    const Bytes r = receive(9);
    EXPECT_EQ(r[5], 1);   // locked
}

// The exact values fit a gain of setting / 50: 25 halves 0.8 to 0.4, and 100 doubles 0.3 to 0.6.
// Near the top a plain gain would reach 2.0, so the curve bends to stay below 1.0 while still
// rising, which keeps bright tones apart.
TEST_F(MonitorTest, ContrastIsAGainWithAKnee)
{
    EXPECT_DOUBLE_EQ(MonitorModel::contrastCurve(50, 0.7), 0.7);
    EXPECT_DOUBLE_EQ(MonitorModel::contrastCurve(25, 0.8), 0.4);
    EXPECT_LT(MonitorModel::contrastCurve(100, 1.0), 1.0);
    EXPECT_GT(MonitorModel::contrastCurve(100, 1.0), MonitorModel::contrastCurve(100, 0.6));
    EXPECT_DOUBLE_EQ(MonitorModel::contrastCurve(100, 0.3), 0.6);
}

TEST_F(MonitorTest, EdidCarriesTheLabIdentity)
{
    const Bytes offset{0};
    // Writing one byte sets the offset from which the following read starts.
    ASSERT_TRUE(responder->write(DdcResponder::kEdidAddress, offset.data(), 1));
    Bytes e(128);
    ASSERT_TRUE(responder->read(DdcResponder::kEdidAddress, e.data(), e.size()));
    EXPECT_EQ(Bytes(e.begin(), e.begin() + 8), (Bytes{0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0}));
    int sum = 0;
    for (std::uint8_t b : e)
        sum += b;
    EXPECT_EQ(sum % 256, 0);
    // Three letters packed in five bits each, with A as 1: L, M, R are 12, 13, 18, giving 0x31B2.
    EXPECT_EQ(((e[8] << 8) | e[9]), (('L' - 64) << 10) | (('M' - 64) << 5) | ('R' - 64));
    // The descriptor starts at byte 72, its tag is at 75, and 0xfc marks a display name. The text
    // starts at 77, and that of the next 18-byte descriptor at 95.
    EXPECT_EQ(e[75], 0xfc);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e.data()) + 77, 11), QByteArray("Lab Monitor"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e.data()) + 95, 7), QByteArray("LM-0001"));
}

TEST_F(MonitorTest, ABadStateFileIsRefusedAndTheScreenReadingSaysSo)
{
    // Numbers out of range, lists of the wrong length, and negative or fractional times. These
    // must fail the reading instead of falling back to factory settings.
    const char* files[] = {
        R"({"format":"lumeroc-monitor-state","backlight":9000})",
        R"({"format":"lumeroc-monitor-state","hueSaturation":[[128,128,128,128,128,128,128,128,128,128,128,300],[],[],[]]})",
        R"({"format":"lumeroc-monitor-state","hueSaturation":[[128]]})",
        R"({"format":"lumeroc-monitor-state","calibrationTimes":[0,-5,0]})",
        R"({"format":"lumeroc-monitor-state","calibrationTimes":[0,1.5,0]})",
        R"({"format":"lumeroc-monitor-state","calibrationTimes":[0,0]})",
    };
    // Nothing has been saved in this test yet, so the folder may not exist and the file could not
    // be opened.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lab->monitorStateFile()).absolutePath()));
    for (const char* contents : files) {
        QFile f(lab->monitorStateFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.errorString().toStdString();
        f.write(contents);
        f.close();
        Spectrum s;
        QString error;
        EXPECT_FALSE(lab->monitorEmission(255, 255, 255, 0.5, 0.5, s, &error)) << contents;
        EXPECT_TRUE(error.contains(QStringLiteral("not a valid monitor state"))) << contents;
    }
}

TEST_F(MonitorTest, CornerFallOffAndItsCorrection)
{
    testLab.set(QStringLiteral("display.monitor.cornerFallOff"), 0.15);
    // The changed setting takes effect only when the lab is loaded again.
    ASSERT_NO_FATAL_FAILURE(loadLab());
    QString error;
    Spectrum centre, corner;
    ASSERT_TRUE(lab->monitorEmission(255, 255, 255, 0.5, 0.5, centre, &error));
    ASSERT_TRUE(lab->monitorEmission(255, 255, 255, 0.0, 0.0, corner, &error));
    const auto y = [](const Spectrum& s) { return Colorimetry::instance()->absoluteXyz(s).Y; };
    // A fall-off of 0.15 leaves 1 - 0.15 = 0.85 of the centre luminance in the corner.
    EXPECT_NEAR(y(corner) / y(centre), 0.85, 0.002);
}

// Six-axis colour control: the expected drive signals are worked out by hand in HSV and shown on
// the factory monitor; the monitor with the control set must emit the same.
TEST_F(MonitorTest, HueAndSaturationTurnAndScaleTheColoursOfTheirAxes)
{
    enum { Red = 0, Green = 1, Yellow = 5, Sat = MonitorState::kAxes };
    // One control set to one value; code and expected are RGB drive signals from 0 to 1.
    struct Case
    {
        const char* name;
        int index;   // hue 0..5, saturation 6..11
        int value;
        std::array<double, 3> code, expected;
    };
    // 128 is neutral. Saturation scales by value / 128, and hue turns by up to 30 degrees, so 192
    // gives 15 degrees, a quarter of the way from red to yellow. A colour between two axes takes a
    // share of each: orange at 30 degrees gets half of red's 0.5, a scale of 0.75, so {1, 0.5, 0}
    // becomes {1, 0.625, 0.25}.
    const Case cases[] = {
        {"red half saturation", Sat + Red, 64, {1, 0, 0}, {1, 0.5, 0.5}},
        {"red no saturation", Sat + Red, 0, {1, 0, 0}, {1, 1, 1}},
        {"red nearly double saturation clips", Sat + Red, 255, {1, 0.25, 0.25}, {1, 0, 0}},
        {"red turned 15 degrees", Red, 192, {1, 0, 0}, {1, 0.25, 0}},
        {"green turned -15 degrees", Green, 64, {0, 1, 0}, {0.25, 1, 0}},
        {"orange halfway to yellow", Sat + Red, 64, {1, 0.5, 0}, {1, 0.625, 0.25}},
        {"yellow's own saturation, darker", Sat + Yellow, 64, {0.8, 0.8, 0}, {0.8, 0.8, 0.4}},
        {"green untouched by red", Sat + Red, 0, {0, 1, 0}, {0, 1, 0}},
        {"grey untouched", Red, 255, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}},
    };
    const MonitorState factory;
    for (const Case& c : cases) {
        MonitorState s;
        s.hueSaturation[std::size_t(s.presetIndex())][std::size_t(c.index)] = c.value;
        const auto got = MonitorModel::channelOutput(lab->display(), lab->monitor(), s, c.code, 0.5, 0.5);
        // Both sides go through the same model, so gamma and panel effects cancel and only the
        // colour control is compared.
        const auto want = MonitorModel::channelOutput(lab->display(), lab->monitor(), factory, c.expected, 0.5, 0.5);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << c.name << " channel " << i;
    }

    // Through the monitor's own state file, in its current preset only.
    MonitorState s;
    s.hueSaturation[std::size_t(s.presetIndex())][Sat + Red] = 0;
    setState(s);
    Spectrum red;
    QString error;
    ASSERT_TRUE(lab->monitorEmission(255, 0, 0, 0.5, 0.5, red, &error)) << error.toStdString();
    const Xyz a = Colorimetry::instance()->absoluteXyz(red);
    const Xyz b = white();
    // White has no saturation to scale, so the setting leaves it alone and it can serve as the
    // reference.
    EXPECT_NEAR(a.Y, b.Y, 1e-9 * (1 + b.Y)) << "red without saturation is white";
}
