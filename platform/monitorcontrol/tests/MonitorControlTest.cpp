/*
 * Runs the monitor-control libraries against the virtual lab's monitor and checks the light it
 * emits, its saved state and its command log. startLab writes a lab file, names it in the
 * environment and loads the same file for the test, so both sides work on one monitor.
 * LabCalibrator plays the instrument: its readings come from the lab's present emission, which
 * closes the loop between a control write and the next reading. The fixture replaces the pause and
 * afterwards cleans up the process-wide interface object, so that one test does not carry over
 * into the next.
 */
#include "MccsLink.h"
#include "MonitorControl.h"

#include "Colorimetry.h"
#include "MonitorState.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The instrument in front of the lab's monitor: Yxy of the full white it emits now, computed from
// the lab's spectrum with the CIE functions.
struct Yxy
{
    double Y, x, y;
};

// Computes the white afresh from the lab at each call, so it follows control changes made in
// between. The chromaticity is X and Y over the sum X + Y + Z.
Yxy whiteOf(const virtuallab::VirtualLab& lab)
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(255, 255, 255, 0.5, 0.5, light, &error)) << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    const double sum = xyz.X + xyz.Y + xyz.Z;
    return {xyz.Y, xyz.X / sum, xyz.Y / sum};
}

class LabCalibrator : public CGenericCalibrator
{
public:
    explicit LabCalibrator(const virtuallab::VirtualLab& lab) : m_lab(lab) {}

    bool setDisplayNumber(std::int32_t) override { return true; }
    bool beginCalibration() override { return true; }
    bool endCalibration() override { return true; }
    bool setProgress(std::int32_t) override { return true; }
    bool setStatus(std::int32_t) override { return true; }
    bool setResult(std::int32_t) override { return true; }
    bool measure(double* out, std::int32_t) override
    {
        // Counts the failing call too: with failAfter = 2 the first two calls answer, the third
        // returns false and readings stands at 3.
        ++readings;
        if (failAfter >= 0 && readings > failAfter)
            return false;
        const Yxy w = whiteOf(m_lab);
        out[0] = w.Y;
        out[1] = w.x;
        out[2] = w.y;
        return true;
    }

    int readings = 0;
    int failAfter = -1;   // readings answered before the instrument fails; -1 never

private:
    const virtuallab::VirtualLab& m_lab;
};

class MonitorControlTest : public ::testing::Test
{
protected:
    // An empty pause removes the real waits; at 600 ms for each reading they would dominate the
    // run time.
    void SetUp() override
    {
        monitorcontrol::setPause([](int) {});
        qunsetenv("DISPLAY");   // no X screen: the lab's monitor is the one under every point
    }
    // The null pause restores the real sleep. The interface object outlives the test, so its
    // initialised state has to be cleared here.
    void TearDown() override
    {
        monitorcontrol::setPause(nullptr);
        Cbqs_MonitorIF_win::getInstance()->MonitorIF_CleanUp();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }
    // Can be called more than once in a test. testLab keeps its settings between calls, so all
    // three are written each time and a call without gains does not affect the next one.
    void startLab(const QString& route, bool gains = true, bool commandLog = false)
    {
        testLab.set(QStringLiteral("display.monitor.route"), route);
        testLab.set(QStringLiteral("display.monitor.rgbGains"), gains);
        testLab.set(QStringLiteral("display.monitor.commandLog"), commandLog);
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.write().toUtf8());
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        // The paths come from the loaded lab, so the files are removed after the load. Without
        // this, gains, tables or commands left by an earlier case would still count.
        QFile::remove(lab->monitorStateFile());
        QFile::remove(virtuallab::MonitorState::commandLogFile(lab->monitor().serial));
    }
    // Loads the state file at each call, so the result is a copy of that moment; a test calls it
    // again after a change.
    virtuallab::MonitorState monitor()
    {
        virtuallab::MonitorState s;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
        return s;
    }
    // The lab monitor behind its maker's interface, the interface opened on it; `index` is its display.
    void openMakerInterface(short& index)
    {
        startLab(QStringLiteral("makerInterface"));
        // A failed ASSERT leaves just this function, not the test, which is why callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Cbqs_MonitorIF_win::getInstance()->MonitorIF_Init());
        index = -1;
        Cbqs_MonitorIF_win::getInstance()->GetDisplayIndex(&index, 10, 10);
    }
    // Initialises before the lookup and gives -1 when no monitor is found. It uses EXPECT because
    // ASSERT needs a function that returns void.
    short labIndex(Cbqs_ddc_win& ddc)
    {
        short index = -1;
        EXPECT_TRUE(ddc.ddc_Init());
        ddc.GetDisplayIndex(&index, 10, 10);
        return index;
    }

    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

} // namespace

TEST(MonitorControlCapabilities, FindsCodesAndPresetValues)
{
    // The string sets traps for a plain text search: 05 and 0B stand only as values inside
    // 14(...), and 03 and F3 only in the cmds group, so none of them may count as a listed
    // control.
    const QByteArray caps = "(prot(monitor)type(lcd)cmds(01 02 03 F3)vcp(02 10 12 14(05 0B 0C) 16 18 1A)mccs_ver(2.2))";
    struct Case
    {
        std::uint8_t code;
        bool listed;
    } codes[] = {{0x10, true}, {0x14, true}, {0x1A, true}, {0x05, false}, {0x0B, false}, {0xF3, false}, {0x03, false}};
    for (const Case& c : codes)
        EXPECT_EQ(monitorcontrol::listsVcp(caps, c.code), c.listed) << int(c.code);
    EXPECT_TRUE(monitorcontrol::listsVcpValue(caps, 0x14, 0x0B));
    EXPECT_FALSE(monitorcontrol::listsVcpValue(caps, 0x14, 0x0D));
    // 0x10 is listed but has no value group of its own, so the 0B that belongs to 0x14 must not be
    // found for it.
    EXPECT_FALSE(monitorcontrol::listsVcpValue(caps, 0x10, 0x0B));
    EXPECT_FALSE(monitorcontrol::listsVcp("vcp(10 12", 0x10));   // unclosed group: nothing trusted
}

// The cases run one after another on the same monitor without a reset, so the later ones start
// from the gains and brightness the earlier ones left.
TEST_F(MonitorControlTest, DdcReachesTheTargetWhiteAndLuminance)
{
    startLab(QStringLiteral("ddc"));
    Cbqs_ddc_win ddc;
    const short index = labIndex(ddc);
    ASSERT_GE(index, 0);
    struct Case
    {
        const char* name;
        double luminance, x, y;
    } cases[] = {{"D50 at 100", 100.0, 0.3457, 0.3585}, {"D65 at 80", 80.0, 0.3127, 0.3290}, {"5000 K-ish at 140", 140.0, 0.3450, 0.3520}};
    for (const Case& c : cases) {
        LabCalibrator calibrator(*lab);
        EXPECT_TRUE(ddc.PreCalibrate(&calibrator, index, c.luminance, c.x, c.y)) << c.name << " bits " << ddc.GetError();
        // The missing-contrast bit is a note that can accompany a success, so it is masked out;
        // other bits would mean a failure.
        EXPECT_EQ(ddc.GetError() & ~unsigned(DDC_NO_CONTRAST_CONTROL), 0u) << c.name;
        const Yxy w = whiteOf(*lab);
        EXPECT_NEAR(w.x, c.x, 0.002) << c.name;
        EXPECT_NEAR(w.y, c.y, 0.002) << c.name;
        // The loop's own tolerance of one percent: 1 cd/m2 at 100, 0.8 at 80 and 1.4 at 140.
        EXPECT_NEAR(w.Y, c.luminance, 0.01 * c.luminance) << c.name;
        EXPECT_EQ(monitor().preset, 0x0B) << c.name;
    }
}

TEST_F(MonitorControlTest, NativeWhiteKeepsTheGains)
{
    startLab(QStringLiteral("ddc"));
    Cbqs_ddc_win ddc;
    const short index = labIndex(ddc);
    LabCalibrator calibrator(*lab);
    // A white of -1, -1 skips the gain step, so only the brightness may move; the gains are
    // checked below to be still at 255.
    ASSERT_TRUE(ddc.PreCalibrate(&calibrator, index, 90.0, -1.0, -1.0)) << ddc.GetError();
    const virtuallab::MonitorState s = monitor();
    EXPECT_EQ(s.gains, (std::array<int, 3>{{255, 255, 255}}));
    EXPECT_NEAR(whiteOf(*lab).Y, 90.0, 0.9);
}

// Each case starts a new lab, so a failure leaves nothing behind for the next case. Only the
// expected bits are compared, and further bits may be set beside them.
TEST_F(MonitorControlTest, FailuresGiveTheirBits)
{
    struct Case
    {
        const char* name;
        bool gains;
        double luminance;
        int failAfter;
        unsigned int bits;
    } cases[] = {
        {"no gains", false, 100.0, -1, DDC_NO_RGB_GAINS},
        {"too bright a target", true, 5000.0, -1, DDC_MAX_LUMINANCE_TOO_LOW},
        {"instrument fails", true, 100.0, 2, DDC_MEASUREMENT_DID_NOT_SETTLE | DDC_FAIL},
    };
    for (const Case& c : cases) {
        startLab(QStringLiteral("ddc"), c.gains);
        Cbqs_ddc_win ddc;
        const short index = labIndex(ddc);
        LabCalibrator calibrator(*lab);
        calibrator.failAfter = c.failAfter;
        EXPECT_FALSE(ddc.PreCalibrate(&calibrator, index, c.luminance, 0.3457, 0.3585)) << c.name;
        EXPECT_EQ(ddc.GetError() & c.bits, c.bits) << c.name << " bits " << ddc.GetError();
        if (c.failAfter >= 0) {
            // The third call is the one that fails, so the count is 3. A higher count would mean
            // that the loop went on measuring after a failed reading.
            EXPECT_EQ(calibrator.readings, c.failAfter + 1) << c.name << ": no reading after the failure";
        }
    }
    // A new object that never had ddc_Init called: the initialisation of the objects in the loop
    // above does not carry over to it.
    Cbqs_ddc_win ddc;
    LabCalibrator calibrator(*lab);
    EXPECT_FALSE(ddc.PreCalibrate(&calibrator, 0, 100.0, 0.3457, 0.3585)) << "not initialised";
    EXPECT_EQ(ddc.GetError(), DDC_FAIL);
}

TEST_F(MonitorControlTest, MonitorInterfaceOnlyOnMonitorsThatOfferIt)
{
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    for (const char* route : {"ddc", "library"}) {
        startLab(QString::fromLatin1(route));
        EXPECT_FALSE(monitorInterface->MonitorIF_Init()) << route;
        // Starts at a value that is not -1, so the check shows that the lookup itself writes the
        // -1.
        short index = 7;
        monitorInterface->GetDisplayIndex(&index, 10, 10);
        EXPECT_EQ(index, -1) << route;
    }
    short index = -1;
    ASSERT_NO_FATAL_FAILURE(openMakerInterface(index));
    ASSERT_GE(index, 0);
    LabCalibrator calibrator(*lab);
    EXPECT_TRUE(monitorInterface->PreCalibrate(&calibrator, index, 100.0, 0.3457, 0.3585)) << monitorInterface->GetError();
    const Yxy w = whiteOf(*lab);
    EXPECT_NEAR(w.x, 0.3457, 0.002);
    EXPECT_NEAR(w.Y, 100.0, 1.0);
}

// Initialised while no monitor offered it, the interface still finds a monitor that offers it
// later (here the lab's monitor switched over to it); after the clean-up it finds none.
TEST_F(MonitorControlTest, MonitorInterfaceFindsAMonitorThatOffersItSinceTheInitialisation)
{
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    startLab(QStringLiteral("ddc"));
    // The call answers false because no monitor offers the interface yet, but it still counts as
    // the initialisation that the later lookup needs.
    ASSERT_FALSE(monitorInterface->MonitorIF_Init());
    startLab(QStringLiteral("makerInterface"));
    short index = -1;
    monitorInterface->GetDisplayIndex(&index, 10, 10);
    ASSERT_GE(index, 0);
    LabCalibrator calibrator(*lab);
    EXPECT_TRUE(monitorInterface->PreCalibrate(&calibrator, index, 100.0, 0.3457, 0.3585)) << monitorInterface->GetError();
    monitorInterface->MonitorIF_CleanUp();
    // The monitor still offers the interface at this point, so the -1 comes from the clean-up
    // alone.
    monitorInterface->GetDisplayIndex(&index, 10, 10);
    EXPECT_EQ(index, -1);
}

// The operator's route (kept in the monitor's state) stands in for the lab file's: the route the
// program asks for and the interface the monitor offers follow it; without it the file's holds.
TEST_F(MonitorControlTest, TheOperatorsRouteStandsInForTheLabFiles)
{
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    startLab(QStringLiteral("ddc"));
    EXPECT_EQ(monitorcontrol::labMonitorRoute(), "ddc");
    virtuallab::MonitorState state = monitor();
    // Saved to the monitor's state file only; the lab file still says "ddc", so a changed answer
    // below can come only from the state.
    state.route = QStringLiteral("makerInterface");
    QString error;
    ASSERT_TRUE(state.save(lab->monitorStateFile(), &error)) << error.toStdString();
    EXPECT_EQ(monitorcontrol::labMonitorRoute(), "makerInterface");
    ASSERT_TRUE(monitorInterface->MonitorIF_Init());
    short index = -1;
    monitorInterface->GetDisplayIndex(&index, 10, 10);
    EXPECT_GE(index, 0);
    monitorInterface->MonitorIF_CleanUp();

    // Removing the state file drops the operator's route, and the next call already answers with
    // the lab file's route because it is read each time.
    QFile::remove(lab->monitorStateFile());
    EXPECT_EQ(monitorcontrol::labMonitorRoute(), "ddc");
    EXPECT_FALSE(monitorInterface->MonitorIF_Init());
}

// Gives each channel a different curve, so that swapped or shifted tables would show. At full
// white, entry 255 holds 32767 for red, 65535 for green and 0 for blue.
TEST_F(MonitorControlTest, InternalTablesReachTheMonitorOnCommit)
{
    short index = -1;
    ASSERT_NO_FATAL_FAILURE(openMakerInterface(index));
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    std::vector<unsigned short> tables(768);
    for (int i = 0; i < 256; ++i) {
        tables[std::size_t(i)] = static_cast<unsigned short>(i * 257 / 2);   // red at half
        // 257 spreads the 256 entries over the full 16-bit range, as 255 * 257 = 65535.
        tables[std::size_t(256 + i)] = static_cast<unsigned short>(i * 257);
        tables[std::size_t(512 + i)] = static_cast<unsigned short>(65535 - i * 257);   // blue reversed
    }
    const double before = whiteOf(*lab).Y;
    ASSERT_TRUE(monitorInterface->SetInternalLUTs(index, tables.data(), tables.data() + 256, tables.data() + 512));
    EXPECT_FALSE(monitor().internalLutLoaded()) << "shown only once committed";
    ASSERT_TRUE(monitorInterface->CommitSettings(index));
    const virtuallab::MonitorState s = monitor();
    ASSERT_TRUE(s.internalLutLoaded());
    // Compares each channel with its own 256 entries: red from 0, green from 256, blue from 512.
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_TRUE(std::equal(s.internalLut[c].begin(), s.internalLut[c].end(), tables.begin() + long(256 * c))) << c;
    EXPECT_LT(whiteOf(*lab).Y, before * 0.9) << "the tables shape what the monitor shows";
}

// Takes two snapshots, one before and one after the changes, and restores them in turn. Restoring
// the first must leave the second usable, so both of the monitor's slots are in play.
TEST_F(MonitorControlTest, SettingsSnapshotsComeBack)
{
    short index = -1;
    ASSERT_NO_FATAL_FAILURE(openMakerInterface(index));
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    KV_MONITOR_SETTINGS before, never;
    EXPECT_FALSE(monitorInterface->RestoreSettings(index, &never)) << "a block never saved";
    ASSERT_TRUE(monitorInterface->SaveSettings(index, &before));
    {
        monitorcontrol::MccsLink link(index);
        ASSERT_TRUE(link.setVcp(0x10, 40));
        ASSERT_TRUE(link.setVcp(0x18, 100));
    }
    // The snapshot carries the internal tables too: none when it was taken.
    std::vector<unsigned short> flat(768, 0x8000);
    ASSERT_TRUE(monitorInterface->SetInternalLUTs(index, flat.data(), flat.data() + 256, flat.data() + 512));
    ASSERT_TRUE(monitorInterface->CommitSettings(index));
    KV_MONITOR_SETTINGS withTables;
    ASSERT_TRUE(monitorInterface->SaveSettings(index, &withTables));
    // Restoring has to undo the brightness of 40, the green gain of 100 and the loaded tables at
    // once; no commit follows it.
    ASSERT_TRUE(monitorInterface->RestoreSettings(index, &before));
    const virtuallab::MonitorState s = monitor();
    EXPECT_EQ(s.backlight, virtuallab::MonitorState::kFactoryBacklight);
    EXPECT_EQ(s.gains[1], 255);
    EXPECT_FALSE(s.internalLutLoaded());
    // Goes the other way: the tables come back from the monitor's snapshot, since the host's block
    // has no field for them.
    ASSERT_TRUE(monitorInterface->RestoreSettings(index, &withTables));
    const virtuallab::MonitorState t = monitor();
    EXPECT_EQ(t.backlight, 40);
    ASSERT_TRUE(t.internalLutLoaded());
    EXPECT_EQ(t.internalLut[2][255], 0x8000);
}

TEST_F(MonitorControlTest, CommandLogKeepsTheCommandsInOrder)
{
    startLab(QStringLiteral("ddc"), true, true);
    Cbqs_ddc_win ddc;
    const short index = labIndex(ddc);
    LabCalibrator calibrator(*lab);
    ASSERT_TRUE(ddc.PreCalibrate(&calibrator, index, 100.0, 0.3457, 0.3585));
    QFile log(virtuallab::MonitorState::commandLogFile(lab->monitor().serial));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QList<QByteArray> commands;
    qint64 last = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        // A line break at the end of the log makes split() return an empty last part.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split(' ');
        ASSERT_GE(parts.size(), 2) << line.toStdString();
        EXPECT_GE(parts[0].toLongLong(), last) << "times never go back";
        last = parts[0].toLongLong();
        // Cuts off the time and the one space after it: "1234 03 14 00 0b" becomes "03 14 00 0b".
        commands.append(line.mid(parts[0].size() + 1));
    }
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), QByteArray("f3 00 00")) << "capabilities first";
    // Bytes in order: 03 sets a control, 14 is its code, and 00 0b is the value, high byte first.
    const int preset = commands.indexOf("03 14 00 0b");
    // The loop first writes all gains at their maximum, so red at 255 is its first gain command.
    // indexOf gives the first match, or -1 for none, which the two checks below rule out before
    // the order is compared.
    const int gain = commands.indexOf("03 16 00 ff");
    ASSERT_GE(preset, 0);
    ASSERT_GE(gain, 0);
    EXPECT_LT(preset, gain) << "the user preset is chosen before its gains change";
}
