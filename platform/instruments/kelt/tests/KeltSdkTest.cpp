/*
 * Drives the simulated scanning table through its C interface and checks every reading against the
 * chart that the virtual lab holds. A test first adjusts the lab description if it needs to, then
 * calls useLab(), then table() for an open and calibrated handle, and only then moves, measures or
 * scans. Samples are turned back into patch indexes by comparing spectra, so most expectations are
 * short lists such as 4, 5, 6, 7. Chart scans report through two callbacks that share one log
 * passed as their context. Two tests also run the operator's command as a separate process, which
 * meets the SDK only through the lab's files.
 */
#include "KeltSdk.h"
#include "OxelEventRecorder.h"
#include "OxelLabTest.h"
#include "OxelProbe.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include "InstrumentControl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

using lumeroc::test::OxelEventRecorder;
using lumeroc::test::TestLab;
using virtuallab::MeasurementCondition;
using virtuallab::Spectrum;

namespace {

using lumeroc::test::OxelProbe;

// 3 rows of 4 patches (the last row holds 2), first patch centre (20, 20) mm, 7 mm pitch.
const std::vector<std::vector<double>> kPatches = {{5, 0, 0, 0},  {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0},
                                                   {0, 0, 0, 100}, {50, 0, 0, 0},  {0, 50, 0, 0},  {0, 0, 50, 0},
                                                   {20, 20, 20, 0}, {60, 60, 0, 0}};

// Holds one chart in two forms: the JSON that goes into the paper tray and the parsed object from
// which the expected spectra are read. Both come from the same bytes, so a change to the patches
// reaches both sides of each comparison.
class KeltSdkTest : public lumeroc::test::OxelLabTest
{
protected:
    void SetUp() override
    {
        // Three rows of four make 12 cells for 10 patches, so cells 10 and 11 at the end of the
        // last row stay bare paper. Several tests rely on that short row.
        chartJson = TestLab::chart(QStringLiteral("CMYK"), 3, 4, kPatches);
        QString error;
        chart = virtuallab::PrintedChart::parse(chartJson, &error);
        ASSERT_TRUE(chart) << error.toStdString();
    }

    // The lab with this test's chart in the paper tray.
    void useLab()
    {
        OxelLabTest::useLab();
        // A fatal assertion in the base's useLab() only returns from that function, so the failure
        // has to be asked for here before the tray is touched.
        if (!HasFatalFailure())
            testLab.placeChart(QStringLiteral("chart.chart.json"), chartJson);
    }

    // The open table, calibrated in the given mode.
    OXEL_DeviceHandle table(const char* mode = "ReflectanceScan")
    {
        // EXPECT is used throughout because gtest's ASSERT macros cannot stand in a function that
        // returns a value. The registration has to come before OXEL_GetDevices, which lists tables
        // only after it.
        EXPECT_EQ(OXEL_RegisterTableExtensions(), OXEL_SUCCESS);
        const OXEL_DeviceHandle* devices = nullptr;
        int32_t count = 0;
        EXPECT_EQ(OXEL_GetDevices(&devices, &count), OXEL_SUCCESS);
        EXPECT_EQ(count, 3);
        // The serial number is read from an open handle, so the devices are opened one after the
        // other until the table answers. One that does not open is skipped, one that is not the
        // table is closed again, and the table stays open for the caller.
        for (int32_t i = 0; i < count; ++i) {
            if (OXEL_OpenDevice(devices[i]) != OXEL_SUCCESS)
                continue;
            if (option(devices[i], "OXELT_SerialNumber") == "KT-2001") {
                EXPECT_EQ(OXEL_SetOption(devices[i], "MeasurementMode", mode), OXEL_SUCCESS);
                EXPECT_EQ(OXEL_Calibrate(devices[i]), OXEL_SUCCESS);
                return devices[i];
            }
            OXEL_CloseDevice(devices[i]);
        }
        ADD_FAILURE() << "no table";
        return 0;
    }

    // M2 is the default index because samplePatches() compares against M2 readings of the lab; the
    // two must stay the same condition.
    static Spectrum spectrum(OXEL_DeviceHandle d, int sample, const char* index = "M2")
    {
        return OxelProbe::spectrum(d, sample, index);
    }

    // The patch (or -1 for paper) each current sample shows, by comparing the M2 spectra.
    std::vector<int> samplePatches(OXEL_DeviceHandle d)
    {
        // Patches are tried in the order paper, 0, 1, 2 and so on, and the first match wins. A
        // blank patch is therefore reported as -1, and of two equal patches the lower index is
        // reported, so the test patches must differ from each other and from paper to be told
        // apart.
        std::vector<int> patches;
        for (int s = 0; s < OXEL_GetNumberOfAvailableSamples(d); ++s) {
            const Spectrum read = spectrum(d, s);
            // -2 means that nothing matched, which keeps an unexpected spectrum apart from paper
            // (-1). It also serves as the loop's condition to go on searching.
            int found = -2;
            for (int p = -1; p < chart->patchCount() && found == -2; ++p) {
                const Spectrum expected = p < 0 ? lab->readPaper(*chart, MeasurementCondition::M2)
                                                : lab->readPatch(*chart, p, MeasurementCondition::M2);
                bool same = true;
                // All bands must agree; the small tolerance lets the SDK's values differ from the
                // lab's by rounding but not by a visible amount of ink.
                for (std::size_t i = 0; i < Spectrum::kBands; ++i)
                    same = same && std::abs(read[i] - expected[i]) < 1e-6;
                if (same)
                    found = p;
            }
            patches.push_back(found);
        }
        return patches;
    }

    // The operator's command (lumeroc-lab) on the test's lab: its exit code, what it said in `out`.
    int operatorDoes(const QStringList& arguments, QString* out = nullptr)
    {
        // The command is a process of its own, so what it changes reaches the test only through
        // the lab folder given with --lab. A run that ends abnormally gives -1, which differs from
        // the exit codes 0 and 1 that the tests expect.
        QProcess command;
        command.start(QStringLiteral(LAB_COMMAND_PATH), QStringList{QStringLiteral("--lab"), testLab.path()} + arguments);
        EXPECT_TRUE(command.waitForFinished(30000));
        // Standard output comes first and standard error after it, whatever order they were
        // written in, so one string serves both for results and for refusals.
        if (out)
            *out = QString::fromLocal8Bit(command.readAllStandardOutput() + command.readAllStandardError());
        return command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1;
    }

    QByteArray chartJson;
    std::unique_ptr<virtuallab::PrintedChart> chart;
};

// What the chart-scan callbacks saw.
struct ScanLog
{
    std::vector<int> started;
    std::vector<int> ended;
    std::vector<std::vector<int>> rows;
    // Row indexes start at 0, so -1 matches no row and the scan runs to its end unless a test sets
    // this.
    int cancelAtRow = -1;
    // Must be set before a scan that uses rowEnd, which calls it without a check; an empty
    // std::function throws.
    std::function<std::vector<int>(OXEL_DeviceHandle)> read;
};

// The row is logged before the decision to cancel, so a cancelled row appears in `started` but not
// in `ended`.
int32_t rowStart(OXEL_DeviceHandle, int32_t row, void* context)
{
    auto* log = static_cast<ScanLog*>(context);
    log->started.push_back(row);
    return row == log->cancelAtRow ? OXEL_SCAN_CANCELLED : 0;
}

// Has to read the samples now, while they are those of the row just finished, and keeps them as
// patch indexes in the log. It always returns 0, so only rowStart can cancel a scan.
int32_t rowEnd(OXEL_DeviceHandle device, int32_t row, void* context)
{
    auto* log = static_cast<ScanLog*>(context);
    log->ended.push_back(row);
    log->rows.push_back(log->read(device));      // reads back into the SDK
    return 0;
}

} // namespace

TEST_F(KeltSdkTest, TableCarriesItsSeatedInstrument)
{
    useLab();
    const OXEL_DeviceHandle t = table();
    // The table and its instrument answer on one handle: the device path carries the table's
    // serial KT-2001, while the plain SerialNumber option gives that of the seated instrument,
    // SP2-1002.
    EXPECT_EQ(option(t, "OXELT_DevicePath"), "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}");
    EXPECT_EQ(option(t, "SerialNumber"), "SP2-1002");
    EXPECT_EQ(option(t, "OXELT_SuggestedMaxScanSpeed"), "100");
    EXPECT_EQ(option(t, "AvailableMeasurementModes"),
              "ReflectanceSpot;ReflectanceScan;DualReflectanceSpot;DualReflectanceScan");
    // The seated instrument cannot be opened on its own while the table drives it.
    const OXEL_DeviceHandle* devices = nullptr;
    int32_t count = 0;
    ASSERT_EQ(OXEL_GetDevices(&devices, &count), OXEL_SUCCESS);
    // Opens every listed device again while the table is open and counts the busy answers. Exactly
    // one is expected, so the table, itself already open, must not answer busy as well.
    int busy = 0;
    for (int32_t i = 0; i < count; ++i)
        busy += OXEL_OpenDevice(devices[i]) == OXEL_ERR_DEVICE_BUSY;
    EXPECT_EQ(busy, 1);
}

TEST_F(KeltSdkTest, PositionsAndTheirLimits)
{
    useLab();
    const OXEL_DeviceHandle t = table();
    ASSERT_EQ(OXEL_SetPosition(t, 12.5f, 40.0f), OXEL_SUCCESS);
    float x = 0, y = 0;
    ASSERT_EQ(OXEL_GetPosition(t, &x, &y), OXEL_SUCCESS);
    // Exact comparison works because 12.5 and 40 have exact float representations; a value such as
    // 0.1 passed as a double literal would not compare equal.
    EXPECT_EQ(x, 12.5f);
    EXPECT_EQ(y, 40.0f);
    EXPECT_EQ(OXEL_SetPosition(t, 400.0f, 10.0f), OXEL_ERR_ILLEGAL_POSITION);
    EXPECT_EQ(OXEL_SetPosition(t, 10.0f, -1.0f), OXEL_ERR_ILLEGAL_POSITION);
    ASSERT_EQ(OXEL_MoveToHomePosition(t), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_GetPosition(t, &x, &y), OXEL_SUCCESS);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(OXEL_GetPosition(t, nullptr, &y), OXEL_ERR_INVALID_ARGUMENT);
}

TEST_F(KeltSdkTest, SpotReadAtTheHead)
{
    useLab();
    const OXEL_DeviceHandle t = table("ReflectanceSpot");
    // Patch 6 is row 1, column 2 of four columns (1 * 4 + 2), so its centre is x = 20 + 2 * 7 = 34
    // and y = 20 + 1 * 7 = 27. The second trigger below must replace this sample, not add to it,
    // as the list again has one entry.
    ASSERT_EQ(OXEL_SetPosition(t, 34.0f, 27.0f), OXEL_SUCCESS);     // patch 6
    ASSERT_EQ(OXEL_TriggerMeasurement(t), OXEL_SUCCESS);
    EXPECT_EQ(samplePatches(t), std::vector<int>{6});
    ASSERT_EQ(OXEL_SetPosition(t, 5.0f, 5.0f), OXEL_SUCCESS);       // beside the chart: paper
    ASSERT_EQ(OXEL_TriggerMeasurement(t), OXEL_SUCCESS);
    EXPECT_EQ(samplePatches(t), std::vector<int>{-1});
}

TEST_F(KeltSdkTest, WholeChartScanAnswersRowByRow)
{
    useLab();
    const OXEL_DeviceHandle t = table();
    // The corners follow from the pitch: the right column is at 20 + 3 * 7 = 41 and the bottom row
    // at 20 + 2 * 7 = 34. The point (41, 34) is thus cell 11, which has no patch.
    ScanLog log;
    log.read = [this](OXEL_DeviceHandle d) { return samplePatches(d); };
    // Corners: centres of the grid's top-left, bottom-left and bottom-right cells; the last of
    // these lies past the short last row.
    ASSERT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 3, 4, rowStart, rowEnd, &log), OXEL_SUCCESS);
    EXPECT_EQ(log.started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.ended, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(log.rows.size(), 3u);
    EXPECT_EQ(log.rows[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(log.rows[1], (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(log.rows[2], (std::vector<int>{8, 9, -1, -1}));     // the short last row, then paper
}

TEST_F(KeltSdkTest, OtherThreadsReachTheSdkDuringTheScanCallbacks)
{
    // The row callbacks of a whole-chart scan may wait for another thread that uses the SDK (the
    // plug-in hands each row to its run loop): the scan must not hold the SDK while they run.
    useLab();
    const OXEL_DeviceHandle t = table();
    ScanLog log;
    std::vector<bool> answered;
    log.read = [&](OXEL_DeviceHandle d) {
        // The option is read on a second thread while the callback waits for it, so the answer can
        // arrive in time only if the scan has released the SDK. The static OxelProbe call keeps
        // the lambda free of the fixture.
        auto other = std::async(std::launch::async, [d] { return OxelProbe::option(d, "OXELT_SerialNumber"); });
        const bool ready = other.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        answered.push_back(ready && other.get() == "KT-2001");
        // The samples do not matter here; an empty list satisfies rowEnd, and each of the three
        // rows adds one entry to `answered`.
        return std::vector<int>();
    };
    ASSERT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 3, 4, rowStart, rowEnd, &log), OXEL_SUCCESS);
    EXPECT_EQ(answered, (std::vector<bool>{true, true, true}));
}

TEST_F(KeltSdkTest, CallbacksStopTheChartScan)
{
    useLab();
    const OXEL_DeviceHandle t = table();
    ScanLog log;
    log.read = [this](OXEL_DeviceHandle d) { return samplePatches(d); };
    // Row 0 runs in full, then rowStart refuses row 1: two rows started, one ended, and the scan
    // returns the callback's own value. The two calls after it are refused for their arguments,
    // zero rows and a bottom edge at y = 340, so they need no callbacks.
    log.cancelAtRow = 1;
    EXPECT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 3, 4, rowStart, rowEnd, &log), OXEL_SCAN_CANCELLED);
    EXPECT_EQ(log.started, (std::vector<int>{0, 1}));
    EXPECT_EQ(log.ended, (std::vector<int>{0}));
    EXPECT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 0, 4, nullptr, nullptr, nullptr), OXEL_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(OXEL_ScanChart(t, 20, 20, 20, 340, 41, 340, 3, 4, nullptr, nullptr, nullptr), OXEL_ERR_ILLEGAL_POSITION);
}

// The operator's command (lumeroc-lab) lays a chart of the tray on the table: the table reads that
// chart, not the newest one, until the sheet is taken away; the button is pressed over a cell. A
// command that does not fit the lab changes nothing and says why.
TEST_F(KeltSdkTest, TheTableReadsTheSheetTheOperatorPlaced)
{
    // The second chart has the same layout but no ink in any patch, so the two charts give
    // different first rows at the same positions.
    useLab();
    // A newer chart of other inks, which the table reads when nothing is placed.
    const std::vector<std::vector<double>> others(kPatches.size(), {0, 0, 0, 0});
    testLab.placeChart(QStringLiteral("newer.chart.json"), TestLab::chart(QStringLiteral("CMYK"), 3, 4, others));
    {
        QFile newer(QDir(testLab.trayFolder()).filePath(QStringLiteral("newer.chart.json")));
        // QFile::setFileTime needs an open file, and ReadWrite opens it without emptying it. The
        // time is set a minute ahead so that this chart is the newest even where both files were
        // written within the clock's resolution; the block closes the file before the table reads
        // it.
        ASSERT_TRUE(newer.open(QIODevice::ReadWrite));
        ASSERT_TRUE(newer.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    const OXEL_DeviceHandle t = table();
    ScanLog log;
    log.read = [this](OXEL_DeviceHandle d) { return samplePatches(d); };
    // Scans the whole chart but returns only row 0, which is enough to tell the charts apart. The
    // rows are cleared first because the log keeps adding to them, and the first entry would
    // otherwise still be from the previous scan.
    auto firstRow = [&] {
        log.rows.clear();
        EXPECT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 3, 4, nullptr, rowEnd, &log), OXEL_SUCCESS);
        return log.rows.empty() ? std::vector<int>() : log.rows[0];
    };
    const std::vector<int> unknown{-1, -1, -1, -1};   // blank patches: the bare paper
    EXPECT_EQ(firstRow(), unknown) << "the newest chart";

    QString said;
    ASSERT_EQ(operatorDoes({QStringLiteral("sheets")}, &said), 0);
    EXPECT_TRUE(said.split(QLatin1Char('\n')).contains(QStringLiteral("chart.chart.json\t1"))) << said.toStdString();
    ASSERT_EQ(operatorDoes({QStringLiteral("place"), QStringLiteral("KT-2001"), QStringLiteral("chart.chart.json")}, &said), 0)
        << said.toStdString();
    EXPECT_EQ(firstRow(), (std::vector<int>{0, 1, 2, 3})) << "the placed chart";

    // Refused, and the placed chart stays.
    const struct {
        QStringList arguments;
        QString reason;
    } refused[] = {
        {{QStringLiteral("place"), QStringLiteral("KT-2001"), QStringLiteral("missing.chart.json")}, QStringLiteral("missing")},
        {{QStringLiteral("place"), QStringLiteral("KT-2001"), QStringLiteral("../chart.chart.json")}, QStringLiteral("not a chart")},
        {{QStringLiteral("place"), QStringLiteral("KT-2001"), QStringLiteral("chart.chart.json"), QStringLiteral("2")},
         QStringLiteral("1 printed sheet")},
        {{QStringLiteral("place"), QStringLiteral("XX-0001"), QStringLiteral("chart.chart.json")}, QStringLiteral("XX-0001")},
        {{QStringLiteral("press"), QStringLiteral("KT-2001"), QStringLiteral("0"), QStringLiteral("1")}, QStringLiteral("from 1")},
        {{QStringLiteral("fly"), QStringLiteral("KT-2001")}, QStringLiteral("unknown command")},
    };
    // Each refusal must exit with 1 and name its reason after the command's prefix. The scan after
    // the loop then shows that none of them moved the placed sheet, including those that named
    // another file or page.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(operatorDoes(c.arguments, &said), 1);
        EXPECT_TRUE(said.startsWith(QStringLiteral("lumeroc-lab: ")) && said.contains(c.reason)) << said.toStdString();
    }
    EXPECT_EQ(firstRow(), (std::vector<int>{0, 1, 2, 3}));

    // The button over row 2, column 3 of the sheet: the seated instrument's hands file says so.
    const QString hands = lab->instrument(QStringLiteral("SP2-1002"))->controlFile;
    // Taken before the press, so that the check is on one more press and not on an absolute count.
    // The file belongs to the seated instrument SP2-1002, although the command names the table
    // KT-2001.
    const int pressed = virtuallab::InstrumentControl::read(hands).buttonPresses;
    ASSERT_EQ(operatorDoes({QStringLiteral("press"), QStringLiteral("KT-2001"), QStringLiteral("2"), QStringLiteral("3")}, &said), 0);
    EXPECT_EQ(said.trimmed(), hands);
    const virtuallab::InstrumentControl after = virtuallab::InstrumentControl::read(hands);
    EXPECT_EQ(after.buttonPresses, pressed + 1);
    // The command counts rows and columns from 1 and the file from 0, so "2" and "3" are stored as
    // 1 and 2. This is also why row "0" is refused above.
    EXPECT_EQ(after.row, 1);
    EXPECT_EQ(after.column, 2);
    EXPECT_EQ(after.sheet, QStringLiteral("chart.chart.json")) << "the sheet stays placed";

    ASSERT_EQ(operatorDoes({QStringLiteral("take"), QStringLiteral("KT-2001")}), 0);
    EXPECT_EQ(firstRow(), unknown) << "the newest chart again";
}

// The rest of what the operator does by hand: a sheet laid turned under the hand-held instrument, a
// strip scanned from its right end, the newest print placed whichever it is, a dial instrument's
// dial turned and its head put on a patch. Each lands in the instrument's hands file; an option of
// another command or instrument is refused with the reason.
TEST_F(KeltSdkTest, TheOperatorTurnsTheSheetScansFromTheRightAndTurnsTheDial)
{
    // Added ahead of useLab() so that the lab contains the dial instrument; the lookup of PB-1001
    // below dereferences its result at once.
    testLab.addInstrument(QJsonObject{{"family", "Pembrel"}, {"serial", "PB-1001"}, {"vendorId", "0x7e57"},
                                      {"productId", "0x0621"}});
    useLab();
    const QString hands = lab->instrument(QStringLiteral("SP2-1001"))->controlFile;
    const QString dialHands = lab->instrument(QStringLiteral("PB-1001"))->controlFile;
    auto does = [this](const QStringList& arguments) {
        QString said;
        EXPECT_EQ(operatorDoes(arguments, &said), 0) << said.toStdString();
    };
    const QString chartName = QStringLiteral("chart.chart.json");

    does({QStringLiteral("place"), QStringLiteral("SP2-1001"), chartName, QStringLiteral("--turned")});
    // `now` is a snapshot of the file, so it has to be read again after each command before
    // anything is checked.
    virtuallab::InstrumentControl now = virtuallab::InstrumentControl::read(hands);
    EXPECT_EQ(now.sheet, chartName);
    EXPECT_EQ(now.page, 0);
    EXPECT_TRUE(now.turned);
    does({QStringLiteral("press"), QStringLiteral("SP2-1001"), QStringLiteral("2"), QStringLiteral("1"),
          QStringLiteral("--from-right")});
    now = virtuallab::InstrumentControl::read(hands);
    EXPECT_EQ(now.row, 1);
    EXPECT_EQ(now.column, 0);
    // The scan direction belongs to one press and falls back to left-to-right at the next, while
    // the turned sheet belongs to the placement and lasts until the sheet is laid again or taken
    // away.
    EXPECT_TRUE(now.fromRight);
    EXPECT_TRUE(now.turned) << "the sheet stays turned";
    EXPECT_EQ(now.buttonPresses, 1);
    does({QStringLiteral("press"), QStringLiteral("SP2-1001"), QStringLiteral("2"), QStringLiteral("1")});
    now = virtuallab::InstrumentControl::read(hands);
    EXPECT_FALSE(now.fromRight) << "from the left unless said";
    EXPECT_EQ(now.buttonPresses, 2);
    does({QStringLiteral("place"), QStringLiteral("SP2-1001"), chartName});
    EXPECT_FALSE(virtuallab::InstrumentControl::read(hands).turned) << "laid anew upright";
    does({QStringLiteral("place"), QStringLiteral("SP2-1001"), QStringLiteral("--newest"), QStringLiteral("--turned")});
    now = virtuallab::InstrumentControl::read(hands);
    // With --newest the file names no sheet, which leaves the choice of chart open until it is
    // read. That is why page 3, stored as 2, is accepted below, while a named chart of one sheet
    // refuses page 2.
    EXPECT_FALSE(now.sheet) << "whichever chart is newest when read";
    EXPECT_EQ(now.page, 0);
    EXPECT_TRUE(now.turned);
    does({QStringLiteral("place"), QStringLiteral("SP2-1001"), QStringLiteral("--newest"), QStringLiteral("3")});
    now = virtuallab::InstrumentControl::read(hands);
    EXPECT_FALSE(now.sheet);
    EXPECT_EQ(now.page, 2) << "a sheet of a chart not printed yet";
    EXPECT_FALSE(now.turned);
    does({QStringLiteral("take"), QStringLiteral("SP2-1001")});
    EXPECT_FALSE(virtuallab::InstrumentControl::read(hands).turned);

    does({QStringLiteral("place"), QStringLiteral("PB-1001"), chartName});
    does({QStringLiteral("dial"), QStringLiteral("PB-1001"), QStringLiteral("WhiteTile")});
    EXPECT_EQ(virtuallab::InstrumentControl::read(dialHands).dial, QStringLiteral("WhiteTile"));
    does({QStringLiteral("press"), QStringLiteral("PB-1001"), QStringLiteral("--patch"), QStringLiteral("5")});
    now = virtuallab::InstrumentControl::read(dialHands);
    // Patches are counted from 1 on the command line too, so "5" is stored as 4. The press changes
    // the patch and the count but keeps the dial and the sheet set by the two commands before it.
    EXPECT_EQ(now.patch, 4);
    EXPECT_EQ(now.buttonPresses, 1);
    EXPECT_EQ(now.dial, QStringLiteral("WhiteTile"));
    EXPECT_EQ(now.sheet, chartName);

    const struct {
        QStringList arguments;
        QString reason;
    } refused[] = {
        {{QStringLiteral("press"), QStringLiteral("KT-2001"), QStringLiteral("--from-right")}, QStringLiteral("hand-held")},
        {{QStringLiteral("place"), QStringLiteral("PB-1001"), chartName, QStringLiteral("--turned")},
         QStringLiteral("a hand-held instrument, a table or a chart reader")},
        {{QStringLiteral("place"), QStringLiteral("SP2-1001"), chartName, QStringLiteral("--newest")},
         QStringLiteral("not both")},
        {{QStringLiteral("place"), QStringLiteral("SP2-1001"), QStringLiteral("--newest"), QStringLiteral("0")},
         QStringLiteral("from 1")},
        {{QStringLiteral("take"), QStringLiteral("SP2-1001"), QStringLiteral("--turned")},
         QStringLiteral("goes with place")},
        {{QStringLiteral("place"), QStringLiteral("SP2-1001"), chartName, QStringLiteral("--from-right")},
         QStringLiteral("goes with press")},
        {{QStringLiteral("press"), QStringLiteral("SP2-1001"), QStringLiteral("--patch"), QStringLiteral("2")},
         QStringLiteral("dial instrument")},
        {{QStringLiteral("press"), QStringLiteral("PB-1001"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("--patch"), QStringLiteral("2")},
         QStringLiteral("not both")},
        {{QStringLiteral("press"), QStringLiteral("PB-1001"), QStringLiteral("--patch"), QStringLiteral("0")},
         QStringLiteral("from 1")},
        {{QStringLiteral("dial"), QStringLiteral("PB-1001"), QStringLiteral("Sideways")}, QStringLiteral("WhiteTile")},
        {{QStringLiteral("dial"), QStringLiteral("SP2-1001"), QStringLiteral("WhiteTile")}, QStringLiteral("no dial")},
    };
    // The cases cover options given to the wrong command, to the wrong kind of instrument, or
    // together with one that excludes them. For the unknown dial position the reason looked for is
    // WhiteTile, a position that does exist.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QString said;
        EXPECT_EQ(operatorDoes(c.arguments, &said), 1);
        EXPECT_TRUE(said.startsWith(QStringLiteral("lumeroc-lab: ")) && said.contains(c.reason)) << said.toStdString();
    }
    // Two of the refused presses named this instrument with patches 2 and 0. Had the first gone
    // through, the patch would now be 1 and the count 2.
    now = virtuallab::InstrumentControl::read(dialHands);
    EXPECT_EQ(now.patch, 4) << "a refused command changes nothing";
    EXPECT_EQ(now.buttonPresses, 1);
    EXPECT_EQ(now.dial, QStringLiteral("WhiteTile"));
}

TEST_F(KeltSdkTest, StripScansReadInReadingOrderEitherWay)
{
    useLab();
    const OXEL_DeviceHandle t = table();
    // Started before the scan so that the event it sends is recorded.
    OxelEventRecorder::instance().start();
    ASSERT_EQ(OXEL_Scan(t, 20, 27, 41, 27), OXEL_SUCCESS);
    EXPECT_EQ(samplePatches(t), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(OxelEventRecorder::instance().waitFor(1).at(0).code, OXEL_EVENT_SCAN_READY_TO_MOVE);
    // The same strip from right to left: the samples still come as 4, 5, 6, 7, so a caller need
    // not reverse them.
    ASSERT_EQ(OXEL_Scan(t, 41, 27, 20, 27), OXEL_SUCCESS);
    EXPECT_EQ(samplePatches(t), (std::vector<int>{4, 5, 6, 7}));
    // Bare paper gives no sample in a strip scan, so the short row yields two, where
    // OXEL_ScanChart reports four with paper at the end. A strip wholly below the chart, as at y =
    // 100, succeeds with none.
    ASSERT_EQ(OXEL_Scan(t, 20, 34, 41, 34), OXEL_SUCCESS);
    EXPECT_EQ(samplePatches(t), (std::vector<int>{8, 9}));
    ASSERT_EQ(OXEL_Scan(t, 20, 100, 41, 100), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_GetNumberOfAvailableSamples(t), 0);
    EXPECT_EQ(OXEL_Scan(t, 20, 27, 500, 27), OXEL_ERR_ILLEGAL_POSITION);
    // Scans need a scanning mode.
    ASSERT_EQ(OXEL_SetOption(t, "MeasurementMode", "ReflectanceSpot"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_Scan(t, 20, 27, 41, 27), OXEL_ERR_WRONG_MODE);
    // The recorder is one instance shared by the tests, so no handler is left registered when this
    // one ends.
    OXEL_RegisterDeviceEventHandler(nullptr, nullptr);
}

TEST_F(KeltSdkTest, DualScanReadsThePatchesPerLineFromInsideTheRow)
{
    useLab();
    const OXEL_DeviceHandle t = table("DualReflectanceScan");
    // The scan line runs only from the centre of patch 1 (x = 27) to that of patch 2 (x = 34), yet
    // all four patches are expected. The number and length of the patches must therefore be set
    // before the scan, as the end points alone do not give them.
    ASSERT_EQ(OXEL_SetOption(t, "PatchesPerLine", "4"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_SetOption(t, "OXELT_PatchLength", "7"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_Scan(t, 27, 20, 34, 20), OXEL_SUCCESS);      // one pitch in from each end
    EXPECT_EQ(option(t, "AvailableResultIndexesKey"), "M0;M1;M2");   // its instrument has the UV LED
    EXPECT_EQ(samplePatches(t), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(KeltSdkTest, LabFileInjectsTableFaults)
{
    // Index 2 counts from 0 and is the table, the third of the three devices. Each fault strikes
    // once: the repeated chart scan and the repeated move home below succeed. "skip": 1 lets the
    // first strip scan pass, so that one comes back with three samples and the second one fails.
    testLab.set(QStringLiteral("instruments[2].faults"),
                QJsonArray{QJsonObject{{"call", "OXEL_ScanChart"}, {"row", 1}, {"result", OXEL_SCAN_ROW_FAILED}},
                           QJsonObject{{"call", "OXEL_Scan"}, {"samples", 3}},
                           QJsonObject{{"call", "OXEL_Scan"}, {"result", OXEL_ERR_STRIP_READ}, {"skip", 1}},
                           QJsonObject{{"call", "OXEL_MoveToHomePosition"}, {"result", OXEL_ERR_POSITION_NOT_REACHED}}});
    useLab();
    const OXEL_DeviceHandle t = table();
    ScanLog log;
    log.read = [this](OXEL_DeviceHandle d) { return samplePatches(d); };
    EXPECT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 3, 4, rowStart, rowEnd, &log), OXEL_SCAN_ROW_FAILED);
    // Row 0 was finished before the fault struck in row 1, and rowEnd is not called for the failed
    // row.
    EXPECT_EQ(log.ended, (std::vector<int>{0}));
    EXPECT_EQ(OXEL_ScanChart(t, 20, 20, 20, 34, 41, 34, 3, 4, rowStart, rowEnd, &log), OXEL_SUCCESS);

    ASSERT_EQ(OXEL_Scan(t, 20, 27, 41, 27), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_GetNumberOfAvailableSamples(t), 3);            // a patch short
    EXPECT_EQ(OXEL_Scan(t, 20, 27, 41, 27), OXEL_ERR_STRIP_READ);
    // The failed strip also drops the three samples of the scan before it, so old readings cannot
    // be taken for new ones.
    EXPECT_EQ(OXEL_GetNumberOfAvailableSamples(t), 0);
    EXPECT_EQ(OXEL_MoveToHomePosition(t), OXEL_ERR_POSITION_NOT_REACHED);
    EXPECT_EQ(OXEL_MoveToHomePosition(t), OXEL_SUCCESS);
}

TEST_F(KeltSdkTest, TakingTheInstrumentOutSendsEventsAndStopsCalibration)
{
    useLab();
    const OXEL_DeviceHandle t = table();
    OxelEventRecorder& recorder = OxelEventRecorder::instance();
    recorder.start();
    // With the instrument out, the same handle still takes options, but the errors differ by call:
    // calibration answers "not seated" and a scan "not connected". Setting the option back to 1
    // makes calibration work again without opening the table anew.
    ASSERT_EQ(OXEL_SetOption(t, "Sim.Seated", "0"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_Calibrate(t), OXEL_ERR_NOT_SEATED);
    EXPECT_EQ(OXEL_Scan(t, 20, 27, 41, 27), OXEL_ERR_NOT_CONNECTED);
    ASSERT_EQ(OXEL_SetOption(t, "Sim.Seated", "1"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_Calibrate(t), OXEL_SUCCESS);
    const auto events = recorder.waitFor(2);
    // Fatal, because the two lines after it index the list. The order matters as well: the
    // departure must be reported before the arrival.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, OXEL_EVENT_DEPARTURE);
    EXPECT_EQ(events[1].code, OXEL_EVENT_ARRIVAL);
    OXEL_RegisterDeviceEventHandler(nullptr, nullptr);
}

TEST_F(KeltSdkTest, TableCallsNeedATable)
{
    useLab();
    const OXEL_DeviceHandle* devices = nullptr;
    int32_t count = 0;
    ASSERT_EQ(OXEL_GetDevices(&devices, &count), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_OpenDevice(devices[0]), OXEL_SUCCESS);
    // Two different refusals: a connected instrument that is no table makes the call an invalid
    // argument, while a handle that belongs to no device, here the first one plus 1000, counts as
    // not connected.
    EXPECT_EQ(OXEL_SetPosition(devices[0], 1, 1), OXEL_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(OXEL_MoveToHomePosition(devices[0] + 1000), OXEL_ERR_NOT_CONNECTED);
}
