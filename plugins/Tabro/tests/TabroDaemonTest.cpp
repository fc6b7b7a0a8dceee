// The chart reader end to end: "kvdd app" with only this plug-in (DaemonProcess), a private copy of
// the virtual lab (noise off) with one chart reader, a 5-row CMYK chart on brightened paper in its
// feed. This process is the client through the device-services library. The readings are judged
// against the lab's printer model and the library's own colorimetry.

#include "Corvex.h"
#include "DaemonProcess.h"
#include "LabDaemonSuite.h"
#include "ReaderTestChart.h"
#include "DeviceClient.h"
#include "InstrumentControl.h"
#include "KvHolder.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* kPath = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";
using lumeroc::test::readerchart::kColumns;

using namespace lumeroc::test::kv;
using Answer = lumeroc::test::DeviceClient::Answer;

lumeroc::test::DeviceClient client{"Tabro", kPath};

// A command's first answer; none within a minute fails the test.
Answer send(const char* name, const lumeroc::test::DeviceClient::Arguments& arguments = {})
{
    const auto found = client.answersTo(name, client.post(name, arguments), [](const auto& a) { return !a.empty(); });
    if (found.empty()) {
        ADD_FAILURE() << name << ": no answer";
        return Answer{name, 9999, "", "", nullptr};
    }
    return found.front();
}

// Waits (a minute at most, looking again every half second) until the reader shows `value`.
bool waitForAttribute(const char* key, const std::string& value)
{
    return client.waitUntil([&] { return client.attribute(key) == value; }, std::chrono::seconds(60),
                            std::chrono::milliseconds(500));
}

using lumeroc::test::readerchart::kPatches;

class TabroDaemon : public lumeroc::test::LabDaemonSuite<TabroDaemon>
{
protected:
    static void SetUpTestSuite()
    {
        lab = std::make_unique<lumeroc::test::TestLab>();
        addInstrument(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                  {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}},
                                  // The first scan's first M1 read-out (after 12 patches of M2 and M0)
                                  // cannot compute a colour.
                                  {"faults", QJsonArray{QJsonObject{{"call", "TABRO_GetTriStimulus"},
                                                                    {"result", 11}, {"skip", 12}}}}});
        const QString labPath = writeLab("TR-3001");
        placeChart(QStringLiteral("five-rows.chart.json"), 5, kPatches);
        ASSERT_NO_FATAL_FAILURE(loadModel());

        // The plug-in sees a chart fed in or taken out at its next poll: soon, rather than up to
        // the three seconds a user waits.
        makeDaemon({{QStringLiteral(TABRO_PLUGIN_PATH), QStringLiteral("Tabro.kvdevice")}});
        ASSERT_NO_FATAL_FAILURE(startDaemon(labPath, {{"KVDD_POLL_INTERVAL", "0.2"}}));
        client.listen("tabro-test");
        ASSERT_TRUE(daemon->waitForDevices({kPath}));
    }

    void SetUp() override
    {
        setChartInFeed(true);
        client.setOnAnswer(nullptr);
    }

    static void placeChart(const QString& name, int rows, const std::vector<std::vector<double>>& patches)
    {
        lumeroc::test::readerchart::place(*lab, name, rows, patches);
    }

    static void setChartInFeed(bool inFeed)
    {
        virtuallab::InstrumentControl control;
        control.chart = inFeed;
        ASSERT_TRUE(control.write(controlFile));
    }

    static virtuallab::Spectrum modelOf(int index, virtuallab::MeasurementCondition condition)
    {
        return lumeroc::test::readerchart::modelOf(*model, index, condition);
    }

    // Prescans and scans; the answers of the Measure until `enough` holds for them.
    static std::vector<Answer> scan(const char* scanKind, const std::function<bool(const std::vector<Answer>&)>& enough)
    {
        // A scan that has just answered may still be sending the head home: busy (3) until it is.
        int code = 3;
        for (int i = 0; i < 200 && code == 3; ++i)
            code = send("SetAttributes", {{"keys", "IlluminationMode,ChartType"}, {"values", scanKind}}).code;
        EXPECT_EQ(code, 9) << "one value for two keys";
        const std::string values = std::string(scanKind) + ",41";
        EXPECT_EQ(send("SetAttributes", {{"keys", "IlluminationMode,ChartType"}, {"values", values.c_str()}}).code, 0);
        EXPECT_EQ(send("Prescan").code, 0);
        return client.answersTo("Measure", client.post("Measure"), enough);
    }
};

TEST_F(TabroDaemon, ConnectsAndPublishesTheReader)
{
    // The daemon starts the reader's child with the first command.
    EXPECT_EQ(send("SetMode", {{"Mode", "ScanningReflectance"}}).code, 0);
    EXPECT_TRUE(waitForAttribute("IlluminationMode", "1"));
    KvDeviceRef d = KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), str(kPath));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(KvDeviceGetSerialNumber(d)), "TR-3001");
    EXPECT_EQ(KvDeviceGetCalibrationStatus(d), 1);
    EXPECT_EQ(text(KvDeviceGetMode(d)), "ScanningReflectance");
    EXPECT_EQ(client.attribute("IsXL"), "NO");
    EXPECT_EQ(send("SetMode", {{"Mode", "SingleEmission"}}).code, 7) << "not among the reader's modes";
}

TEST_F(TabroDaemon, PrescanPublishesTheLayoutAndTheBarcode)
{
    setChartInFeed(false);
    EXPECT_TRUE(waitForAttribute("ChartInDevice", "NO")) << "polling follows the feed";
    EXPECT_EQ(send("Prescan").code, 10) << "no chart";
    EXPECT_EQ(send("Measure").code, 3) << "nothing prescanned";
    setChartInFeed(true);
    EXPECT_TRUE(waitForAttribute("ChartInDevice", "YES"));

    ASSERT_EQ(send("Prescan").code, 0);
    EXPECT_EQ(client.attribute("NumberOfRows"), "5");
    EXPECT_EQ(client.attribute("NumberOfColumns"), "3");
    EXPECT_EQ(client.attribute("PatchSizeX"), "7.0");
    EXPECT_EQ(client.attribute("BarcodeText"), "LMR-0042");
    EXPECT_EQ(client.attribute("ChartInDevice"), "YES");
    EXPECT_EQ(send("CancelMeasure").code, 0) << "ends the prescanned chart";
}

TEST_F(TabroDaemon, OnlyChartAndScanSettingsReachTheInstrument)
{
    using Case = lumeroc::test::readerchart::SettingCase;
    const Case cases[] = {
        {"Reset", "All", 9},
        {"MosselDeviceIdentifier", "x", 9},
        {"NumberOfRows,Reset", "4,All", 9},
        {"PatchSizeX,NumberOfRows", "6.35,bad", 9},   // the instrument refuses the value
        {"PatchSizeX,PatchSizeY", "6.35,6", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send("SetAttributes", {{"keys", c.name}, {"values", c.value}}).code, c.code) << c.name;
    EXPECT_EQ(client.attribute("PatchSizeY"), "6");
    EXPECT_EQ(send("SetAttribute", {{"key", "Reset"}, {"value", "All"}}).code, 9);
    EXPECT_EQ(client.attribute("PatchSizeX"), "6.35") << "the refused reset changed nothing";
}

TEST_F(TabroDaemon, DualScanAnswersEveryConditionOfEveryRow)
{
    const auto all = scan("0", [](const auto& a) { return a.size() >= 9; });
    ASSERT_EQ(all.size(), 9u) << "three passes of M2, M0, M1";
    const char* const order[] = {"M2", "M0", "M1"};
    std::map<std::string, std::map<std::pair<int, int>, KvMeasurementRef>> read;
    // The injected colour failure is answered (the SDK's 11 as 29), not sent as Lab 0 nor left out.
    EXPECT_EQ(all[2].code, 29);
    EXPECT_FALSE(all[2].set);
    EXPECT_NE(all[2].message, "");
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == 2)
            continue;
        ASSERT_EQ(all[i].code, 0) << all[i].message;
        ASSERT_TRUE(all[i].set);
        KvMeasurementSetRef set = all[i].set->get();
        const int pass = int(i / 3);
        const int rows = pass < 2 ? 2 : 1;
        ASSERT_EQ(KvMeasurementSetGetCount(set), size_t(rows * kColumns)) << "answer " << i;
        for (size_t m = 0; m < KvMeasurementSetGetCount(set); ++m) {
            KvMeasurementRef measurement = KvMeasurementSetGetMeasurementAtIndex(set, m);
            ASSERT_EQ(KvMeasurementGetColorCount(measurement), 2u);
            KvMeasurementColorRef spectral = KvMeasurementGetColorAtIndex(measurement, 0);
            EXPECT_EQ(text(KvMeasurementColorGetColorSpace(spectral)), "Spectral");
            EXPECT_EQ(colourAttribute(spectral, "Illumination"), order[i % 3]);
            const int row = std::stoi(colourAttribute(spectral, "Row"));
            const int column = std::stoi(colourAttribute(spectral, "Column"));
            EXPECT_EQ(row, 2 * pass + int(m) / kColumns);
            EXPECT_EQ(column, int(m) % kColumns);
            read[order[i % 3]][{row, column}] = measurement;
        }
    }
    using virtuallab::MeasurementCondition;
    // Bare brightened paper: the brightener's blue at 440 nm, M0 minus M2.
    const auto m0 = values(KvMeasurementGetColorAtIndex(read["M0"][{0, 0}], 0));
    const auto m2 = values(KvMeasurementGetColorAtIndex(read["M2"][{0, 0}], 0));
    const double expected440 = modelOf(0, MeasurementCondition::M0)[6] - modelOf(0, MeasurementCondition::M2)[6];
    EXPECT_GT(expected440, 0.01);
    EXPECT_NEAR(m0[6] - m2[6], expected440, 0.002);
    // Lab under D50 against the library's own conversion of the model's spectrum.
    for (const auto& [condition, name] : {std::pair{MeasurementCondition::M2, "M2"}, std::pair{MeasurementCondition::M1, "M1"}}) {
        for (int index = 0; index < int(kPatches.size()); ++index) {
            if (!read[name].count({index / kColumns, index % kColumns}))
                continue;   // the failed M1 read-out of the first pass
            KvMeasurementColorRef labColour = KvMeasurementGetColorAtIndex(read[name][{index / kColumns, index % kColumns}], 1);
            EXPECT_EQ(colourAttribute(labColour, "Ill"), "D50");
            const auto got = values(labColour);
            const virtuallab::Spectrum s = modelOf(index, condition);
            KvColorRef expected = KvConvertSpectralToLabWithIlluminant(s.values().data(), "D50", 2, 380, 730, 10, nullptr);
            KvColorRef measured = KvColorCreate(got.data(), 3, 1, nullptr, nullptr);
            EXPECT_LT(KvCalculateDeltaE2000(expected, measured, 1, 1, 1, nullptr), 0.5) << name << " patch " << index;
            KvColorRelease(expected);
            KvColorRelease(measured);
        }
    }
}

TEST_F(TabroDaemon, SingleScanAnswersM2OncePerPass)
{
    const auto all = scan("1", [](const auto& a) { return a.size() >= 3; });
    ASSERT_EQ(all.size(), 3u);
    for (const Answer& a : all) {
        ASSERT_EQ(a.code, 0) << a.message;
        KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(a.set->get(), 0);
        EXPECT_EQ(colourAttribute(KvMeasurementGetColorAtIndex(m, 0), "Illumination"), "M2");
    }
}

TEST_F(TabroDaemon, SingleScansOneAfterTheOtherEachReadM2)
{
    // A single scan leaves the reader's light as its scan kind asked; the next single scan must
    // still read M2 from its first pass on (it used to fail that pass with "did not read M2").
    for (int run = 0; run < 2; ++run) {
        const auto all = scan("1", [](const auto& a) { return a.size() >= 3; });
        ASSERT_EQ(all.size(), 3u) << "run " << run;
        for (const Answer& a : all) {
            ASSERT_EQ(a.code, 0) << "run " << run << ": " << a.message;
            ASSERT_TRUE(a.set);
            KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(a.set->get(), 0);
            EXPECT_EQ(colourAttribute(KvMeasurementGetColorAtIndex(m, 0), "Illumination"), "M2");
        }
    }
}

TEST_F(TabroDaemon, CancelEndsTheScanAtAPassBoundary)
{
    // A long chart so that the scan is still running when the cancel arrives: sent as soon as the
    // second pass answers for the first time.
    std::vector<std::vector<double>> patches(size_t(200 * kColumns), std::vector<double>{10, 20, 30, 0});
    placeChart(QStringLiteral("long.chart.json"), 200, patches);
    // Sent from the observer itself (which holds the client's lock, so not through post()).
    client.setOnAnswer([count = 0](const Answer& a) mutable {
        if (a.command != "Measure" || ++count != 4)
            return;
        const auto command = KvAdopt(KvDeviceCommandCreate(str("CancelMeasure")));
        KvDeviceCommandSetDeviceName(command.get(), str("Tabro"));
        KvDeviceCommandSetDevicePath(command.get(), str(kPath));
        __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
    });
    const auto all = scan("0", [](const auto& a) { return !a.empty() && a.back().code == -1023; });
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().code, -1023);
    EXPECT_EQ(all.back().message, "Measure Cancelled");
    ASSERT_GE(all.size(), 7u) << "the second pass finished";
    EXPECT_LT(all.size(), 301u) << "the scan stopped early";
    EXPECT_EQ((all.size() - 1) % 3, 0u) << "every pass answered is whole";
    for (size_t i = 0; i + 1 < all.size(); ++i)
        EXPECT_EQ(all[i].code, 0);
    EXPECT_EQ(client.attribute("IlluminationMode"), "0");
    QFile::remove(QDir(lab->trayFolder()).filePath(QStringLiteral("long.chart.json")));
}

} // namespace
