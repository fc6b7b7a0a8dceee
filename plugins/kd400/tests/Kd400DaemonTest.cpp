// The handheld colour-capture device end to end: "kvdd app" with only this plug-in (DaemonProcess), a
// private copy of the virtual lab (noise off) with one Kd400 and a CMYK chart in the paper tray. The
// patch under the head and the button are set through the instrument's control file, as a person at
// the lab would; this process is the client through the device-services library. Fan decks are
// written with the colour engine's CxF3 calls; the Lab the device reports is judged against the CIE
// tables of the data folder, integrated here at 1 nm.

#include "Corvex.h"
#include "CorvexCxf3.h"
#include "DaemonProcess.h"
#include "LabDaemonSuite.h"
#include "DeviceClient.h"
#include "InstrumentControl.h"
#include "KvCoder.h"
#include "KvHolder.h"
#include "LabPaths.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "VirtualLab.h"
#include "kd400.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTextStream>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* kPath = "\\\\?\\usb#vid_7e57&pid_0631#KD-1001#{virtuallab}";

using namespace lumeroc::test::kv;
using Answer = lumeroc::test::DeviceClient::Answer;
using Arguments = lumeroc::test::DeviceClient::Arguments;

lumeroc::test::DeviceClient client{"kd400", kPath};

int calibrationStatus()
{
    const auto d = client.device();
    return d ? KvDeviceGetCalibrationStatus(d.get()) : 0;
}

// The files GetFiles lists, by DeviceFileID, each entry's keys and texts.
std::map<std::string, std::map<std::string, std::string>> fileList(const Answer& a)
{
    std::map<std::string, std::map<std::string, std::string>> files;
    const auto root = KvAdopt(KvCoderCopyDecodedObjectFromBytes(a.data.data(), a.data.size()));
    if (!root || KvGetTypeID(root.get()) != KvArrayGetTypeID())
        return files;
    auto* list = static_cast<KvArrayRef>(const_cast<void*>(root.get()));
    for (size_t i = 0; i < KvArrayGetCount(list); ++i) {
        auto* entry = static_cast<KvDictionaryRef>(const_cast<void*>(KvArrayGetValueAtIndex(list, i)));
        std::map<std::string, std::string> fields;
        for (size_t k = 0; k < KvDictionaryGetCount(entry); ++k) {
            KvStringRef key = KvDictionaryGetKeyAtIndex(entry, k);
            fields[text(key)] = text(static_cast<KvStringRef>(const_cast<void*>(KvDictionaryGetObjectForKey(entry, key))));
        }
        files[fields["DeviceFileID"]] = fields;
    }
    return files;
}

// --- an independent colorimetric computation from the data folder's CIE tables ---

std::map<int, std::vector<double>> readTable(const QString& name)
{
    std::map<int, std::vector<double>> table;
    QFile file(QDir(virtuallab::LabPaths::dataFolder()).filePath(QStringLiteral("colorimetry/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QTextStream in(&file);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char(','));
        if (cells.size() < 2)
            continue;
        std::vector<double> row;
        for (int c = 1; c < cells.size(); ++c)
            row.push_back(cells[c].toDouble());
        table[cells[0].toInt()] = row;
    }
    return table;
}

// CIELAB of a reflectance given at 380-730 nm in 10 nm steps, interpolated linearly to 1 nm and
// integrated with the 1964 10 degree observer under the named illuminant's 1 nm table.
std::array<double, 3> referenceLab(const std::vector<double>& reflectance, const QString& illuminantFile)
{
    const auto cmf = readTable(QStringLiteral("cie1964_10deg_1nm.csv"));
    const auto light = readTable(illuminantFile);
    double xyz[3] = {}, white[3] = {};
    for (int nm = 380; nm <= 730; ++nm) {
        const int band = std::min((nm - 380) / 10, 34);
        const double t = (nm - 380 - 10 * band) / 10.0;
        const double r = reflectance[size_t(band)] * (1.0 - t) + reflectance[size_t(band) + 1] * t;
        const double s = light.at(nm)[0];
        for (int c = 0; c < 3; ++c) {
            xyz[c] += r * s * cmf.at(nm)[size_t(c)];
            white[c] += s * cmf.at(nm)[size_t(c)];
        }
    }
    const auto f = [](double q) { return q > 216.0 / 24389.0 ? std::cbrt(q) : (24389.0 / 27.0 * q + 16.0) / 116.0; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// A fan deck of named reflectance colours as a CxF3 document written by the colour engine.
std::string fanDeck(const std::vector<std::pair<std::string, std::vector<double>>>& colours)
{
    int status = 0;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    std::vector<KvColorRef> made;
    const KvSpectralRange range{380, 730, 10};
    for (const auto& [name, spectrum] : colours) {
        KvColorRef c = KvColorCreate(spectrum.data(), int(spectrum.size()), KV_CS_SPECTRAL, &range, &status);
        KvNameValueMapRef map = KvNameValueMapCreate(&status);
        KvUniStringRef key = KvUniStringCreateWithUTF8("ColorId", &status);
        KvUniStringRef value = KvUniStringCreateWithUTF8(name.c_str(), &status);
        KvNameValueMapAddValue(map, key, value, &status);
        KvUniStringRelease(key);
        KvUniStringRelease(value);
        KvUniStringRef mapName = KvUniStringCreateWithUTF8("Fandeck", &status);
        KvColorAddUserMap(c, mapName, map, &status);
        KvUniStringRelease(mapName);
        made.push_back(c);
    }
    KvUniStringRef group = KvUniStringCreateWithUTF8("FanDeck", &status);
    EXPECT_EQ(KvCxf3AddColors(stream, group, made.data(), int(made.size()), nullptr, nullptr, &status), 1);
    KvUniStringRelease(group);
    for (KvColorRef c : made)
        KvColorRelease(c);
    char* out = nullptr;
    int length = 0;
    EXPECT_EQ(KvCxf3WriteStream(stream, &out, &length, &status), 1);
    const std::string document = out ? std::string(out, size_t(length)) : std::string();
    KvUniCStringRelease(out);
    KvCxf3CloseStream(stream, &status);
    return document;
}

const std::vector<std::vector<double>> kPatches = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 60, 30, 0}, {0, 0, 0, 80}};
const char* const kNames[] = {"Paper White", "Deep Cyan", "Coral", "Slate"};

class Kd400Daemon : public lumeroc::test::LabDaemonSuite<Kd400Daemon>
{
protected:
    static void SetUpTestSuite()
    {
        lab = std::make_unique<lumeroc::test::TestLab>();
        const int instrument =
            addInstrument(QJsonObject{{"family", "Kd400"}, {"serial", "KD-1001"}, {"vendorId", "0x7e57"}, {"productId", "0x0631"}});
        QString labPath = writeLab("KD-1001");
        storage = QFileInfo(labPath).dir().filePath(QStringLiteral("storage/KD-1001/files"));
        lab->placeChart(QStringLiteral("four.chart.json"),
                        lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 1, 4, kPatches));
        ASSERT_NO_FATAL_FAILURE(loadModel());
        std::vector<std::pair<std::string, std::vector<double>>> colours;
        for (int i = 0; i < 4; ++i)
            colours.emplace_back(kNames[i], patchSpectrum(i));
        deck = fanDeck(colours);
        ASSERT_FALSE(deck.empty());

        // The third trigger waits for the button; the write of the second chunk of the file
        // uploaded after the fan deck fails; the first fan-deck deletion fails; the second mode
        // switch fails.
        const int deckChunks = int((deck.size() + FR_CHUNK - 1) / FR_CHUNK);
        lab->set(QStringLiteral("instruments[%1].faults").arg(instrument),
                 QJsonArray{
                     QJsonObject{{"call", "FR_TriggerMeasurement"}, {"event", 6}, {"skip", 2}},
                     QJsonObject{{"call", "FR_FileWrite"}, {"result", 106}, {"skip", deckChunks + 1}},
                     QJsonObject{{"call", "FR_DeleteFandeck"}, {"result", 106}},
                     QJsonObject{{"call", "FR_SetDeviceMode"}, {"result", 106}, {"skip", 1}},
                 });
        labPath = writeLab();

        makeDaemon({{QStringLiteral(KD400_PLUGIN_PATH), QStringLiteral("kd400.kvdevice")}});
        ASSERT_NO_FATAL_FAILURE(startDaemon(labPath));
        client.listen("kd400-test", true);
        ASSERT_TRUE(daemon->waitForDevices({kPath}));
        // The daemon starts the instrument's child with the first command.
        client.send("GetPreferredFandeck");
        ASSERT_TRUE(client.waitUntil([] { return client.attribute("ModelName") == "KD400"; }));
    }

    static void TearDownTestSuite()
    {
        client.stopListening();
        closeSuite();
    }

    static std::vector<double> patchSpectrum(int index)
    {
        const auto chart = model->paperTray().load(QStringLiteral("four.chart.json"), nullptr);
        const auto& printer = model->printer();
        const virtuallab::Spectrum s = printer.reflectance(chart->coverage(index), *printer.paper(chart->paperName()),
                                                           virtuallab::MeasurementCondition::M0);
        return std::vector<double>(s.values().begin(), s.values().end());
    }

    static QString storage;
    static std::string deck;
};

QString Kd400Daemon::storage;
std::string Kd400Daemon::deck;

TEST_F(Kd400Daemon, MatchesFanDeckColoursAndKeepsItsFiles)
{
    ASSERT_EQ(client.send("Calibrate").code, 0);
    ASSERT_TRUE(client.waitUntil([] { return calibrationStatus() == 1; }));

    // Without a fan deck the device finds no colour: no data, not an empty success.
    hands([](virtuallab::InstrumentControl& c) { c.patch = 2; });
    EXPECT_EQ(client.send("Measure").code, 10);

    ASSERT_EQ(client.send("Upload", {{"FileType", "Fandeck"}, {"SKU", "DECK1"}, {"FileID", "deck-1"},
                              {"VersionString", "Version 2.1.0 build"}}, &deck).code, 0);
    auto files = fileList(client.send("GetFiles"));
    ASSERT_EQ(files.count("DECK1.cxf"), 1u);
    EXPECT_EQ(files["DECK1.cxf"]["FileType"], "Fandeck");
    EXPECT_EQ(files["DECK1.cxf"]["FileID"], "deck-1");
    EXPECT_EQ(files["DECK1.cxf"]["VersionString"], "2.1.0");

    // The patch under the head is the deck's "Coral": that name comes first, with the Lab the
    // spectrum gives under A and D65 with the 10 degree observer.
    const Answer measured = client.send("Measure");
    ASSERT_EQ(measured.code, 0);
    ASSERT_TRUE(measured.set);
    ASSERT_GE(KvMeasurementSetGetCount(measured.set->get()), 1u);
    KvMeasurementRef first = KvMeasurementSetGetMeasurementAtIndex(measured.set->get(), 0);
    ASSERT_EQ(KvMeasurementGetColorCount(first), 3u);
    KvMeasurementColorRef info = KvMeasurementGetColorAtIndex(first, 2);
    EXPECT_EQ(text(KvMeasurementColorGetColorSpace(info)), "ColorInfo");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(info, str("ColorId"))), "Coral");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(info, str("DeviceFileID"))), "DECK1.cxf");
    const struct
    {
        size_t index;
        const char* illuminant;
        QString table;
    } labs[] = {{0, "A", QStringLiteral("cie_illuminant_A_1nm.csv")}, {1, "D65", QStringLiteral("cie_illuminant_D65_1nm.csv")}};
    for (const auto& l : labs) {
        KvMeasurementColorRef c = KvMeasurementGetColorAtIndex(first, l.index);
        EXPECT_EQ(text(KvMeasurementColorGetColorSpace(c)), "Lab");
        EXPECT_EQ(text(KvMeasurementColorGetAttribute(c, str("Ill"))), l.illuminant);
        EXPECT_EQ(text(KvMeasurementColorGetAttribute(c, str("Obs"))), "10");
        const auto reported = values(c);
        ASSERT_EQ(reported.size(), 3u);
        const auto expected = referenceLab(patchSpectrum(2), l.table);
        const double dE = std::hypot(reported[0] - expected[0], reported[1] - expected[1], reported[2] - expected[2]);
        EXPECT_LT(dE, 0.3) << l.illuminant << ": L " << reported[0] << " a " << reported[1] << " b " << reported[2] << " against "
                           << expected[0] << " " << expected[1] << " " << expected[2];
    }

    // This trigger waits for the button: a second Measure meanwhile is told the device is busy,
    // and the first is answered with the colour under the head once the button is pressed.
    hands([](virtuallab::InstrumentControl& c) { c.patch = 1; });
    const size_t before = client.answerCount();
    client.post("Measure");
    EXPECT_TRUE(client.waitUntil([] { return client.attribute("Measuring") == "true"; }));
    EXPECT_EQ(client.send("Measure").code, 3);
    hands([](virtuallab::InstrumentControl& c) { ++c.buttonPresses; });
    // The busy answer came first; the held command's answer follows.
    const Answer held = client.answerTo("Measure", before, [](const Answer& a) { return a.code != 3; });
    ASSERT_EQ(held.code, 0);
    ASSERT_TRUE(held.set);
    KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(held.set->get(), 0);
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(KvMeasurementGetColorAtIndex(m, 2), str("ColorId"))), "Deep Cyan");

    // The history: every measurement, the last one with its match.
    const Answer history = client.send("GetMeasurements");
    ASSERT_EQ(history.code, 0);
    ASSERT_TRUE(history.set);
    const size_t stored = KvMeasurementSetGetCount(history.set->get());
    ASSERT_GE(stored, 3u);
    KvMeasurementRef last = KvMeasurementSetGetMeasurementAtIndex(history.set->get(), stored - 1);
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(KvMeasurementGetColorAtIndex(last, 0), str("ColorId"))), "Deep Cyan");
    EXPECT_EQ(text(KvMeasurementColorGetColorSpace(KvMeasurementGetColorAtIndex(last, 1))), "sRGB");

    // A write that fails half way answers its error, and the device keeps no part of the file.
    const std::string firmware(10000, 'f');
    EXPECT_EQ(client.send("Upload", {{"FileType", "Firmware"}, {"FileID", "fw"}}, &firmware).code, 106);
    files = fileList(client.send("GetFiles"));
    EXPECT_EQ(files.count("Firmware.bin"), 0u);
    EXPECT_EQ(files.count("DECK1.cxf"), 1u);
    EXPECT_FALSE(QFileInfo::exists(storage + QStringLiteral("/Firmware.bin")));

    // A clean that could not delete a fan deck says so; the next one succeeds.
    EXPECT_EQ(client.send("HiddenClean").code, 106);
    EXPECT_EQ(fileList(client.send("GetFiles")).count("DECK1.cxf"), 1u);
    EXPECT_EQ(client.send("HiddenClean").code, 0);
    files = fileList(client.send("GetFiles"));
    EXPECT_EQ(files.count("DECK1.cxf"), 0u);
    EXPECT_EQ(files.count(FR_RECORDER_FILE), 0u);
}

TEST_F(Kd400Daemon, RefusesArgumentsItCannotCarryOut)
{
    const std::string notADeck = "<not a fan deck/>";
    const std::string before = client.attribute("MatchPerformanceTolerance");
    const struct
    {
        const char* command;
        Arguments arguments;
        const std::string* data;
        int code;
    } cases[] = {
        {"Upload", {{"FileType", "Fandeck"}, {"SKU", "../x"}}, &notADeck, 9},
        {"Upload", {{"FileType", "Fandeck"}, {"SKU", "ok"}, {"FileID", "a/b"}}, &notADeck, 9},
        {"Upload", {{"FileType", "Fandeck"}}, &notADeck, 9},
        {"Upload", {{"FileType", "fandeck"}, {"SKU", "ok"}}, &notADeck, 13},
        {"Download", {{"filename", "../device.json"}}, nullptr, 9},
        {"DeleteFile", {{"DeviceFileID", "../device.json"}}, nullptr, 9},
        {"EnableFandeck", {{"DeviceFileID", "/etc/passwd"}}, nullptr, 9},
        {"DeleteMeasurementAtIndex", {}, nullptr, 9},
        {"DeleteMeasurementAtIndex", {{"index", "first"}}, nullptr, 9},
        {"SetClock", {{"Year", "2024"}, {"Month", "13"}, {"Day", "1"}, {"Hour", "0"}, {"Minute", "0"}, {"Second", "0"}}, nullptr, 9},
        {"SetClock", {{"Year", "2024"}, {"Month", "2"}, {"Day", "1"}, {"Hour", "0"}, {"Minute", "0"}}, nullptr, 9},
        {"SetClock", {{"Year", "2024"}, {"Month", "2"}, {"Day", "29"}, {"Hour", "23"}, {"Minute", "5"}, {"Second", "0"}}, nullptr, 0},
        {"SetDeltaE", {{"MatchPerformanceTolerance", "5"}, {"DEWeightFactorL", "2"}}, nullptr, 9},
        {"SetDeltaE", {{"MatchPerformanceTolerance", "5"}, {"PriorityFandeckOffset", "x"}, {"DEWeightFactorL", "1"},
                       {"DEWeightFactorC", "1"}, {"DEWeightFactorH", "1"}}, nullptr, 9},
        {"setclock", {}, nullptr, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(client.send(c.command, c.arguments, c.data).code, c.code) << c.command;
    // The refused delta-E settings left the device's as they were.
    EXPECT_EQ(client.attribute("MatchPerformanceTolerance"), before);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(storage).dir().filePath(QStringLiteral("x.cxf"))));
}

TEST_F(Kd400Daemon, SyncModeFollowsWhatTheDeviceDid)
{
    ASSERT_EQ(client.send("BeginSync").code, 0);
    EXPECT_TRUE(client.waitUntil([] { return client.attribute("IsInSync") == "true"; }));
    EXPECT_EQ(client.send("Calibrate").code, 5);
    // The device refuses to leave sync mode once: the answer says so and the device stays in it.
    EXPECT_EQ(client.send("EndSync").code, 106);
    EXPECT_EQ(client.attribute("IsInSync"), "true");
    EXPECT_EQ(client.send("EndSync").code, 0);
    EXPECT_TRUE(client.waitUntil([] { return client.attribute("IsInSync") == "false"; }));
}

TEST(Kd400Helpers, NamesVersionsAndFileTypes)
{
    const struct
    {
        const char* name;
        bool plain;
    } names[] = {{"ABC", true}, {"Deck 2 (matt)", true}, {"../x", false}, {".hidden", false},
                 {"a/b", false}, {"a\\b", false}, {"", false}, {" lead", false}};
    for (const auto& n : names)
        EXPECT_EQ(kd400::isPlainName(n.name), n.plain) << n.name;
    EXPECT_FALSE(kd400::isPlainName(std::string(201, 'a')));

    const struct
    {
        const char* text;
        const char* token;
    } versions[] = {{"Version 2.1.0 build", "2.1.0"}, {"v 0 1.5", "1.5"}, {"none", ""}, {"a  3", "3"}};
    for (const auto& v : versions)
        EXPECT_EQ(kd400::numericVersionToken(v.text), v.token) << v.text;

    const struct
    {
        const char* uploadName;
        int type;
        const char* sku;
        const char* deviceFile;
    } types[] = {{"Fandeck", 7, "ABC", "ABC.cxf"}, {"Fan deck", 7, "ABC", "ABC.cxf"}, {"fandeck", -1, "ABC", ""},
                 {"CSVFile", 21, "", ""}, {"WelcomeScreen", 6, "", "Welcome.bmp"}, {"Preview", -1, "", ""}};
    for (const auto& t : types) {
        EXPECT_EQ(kd400::fileTypeFromName(t.uploadName), t.type) << t.uploadName;
        FR_FileMetaData meta{};
        meta.type = t.type;
        std::strncpy(meta.sku, t.sku, sizeof meta.sku - 1);
        EXPECT_EQ(kd400::deviceFileName(meta), t.deviceFile) << t.uploadName;
    }
}

} // namespace
