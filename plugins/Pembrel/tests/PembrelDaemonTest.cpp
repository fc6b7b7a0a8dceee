// The consumer spectrophotometer end to end: "kvdd app" with only this plug-in (DaemonProcess), a
// private copy of the virtual lab (noise off) with one Pembrel, a room light of 250 lx and a CMYK
// chart in the paper tray. The dial and the button are turned and pressed through the
// instrument's control file, as a person at the lab would; this process is the client through the
// device-services library.

#include "DaemonProcess.h"
#include "LabDaemonSuite.h"
#include "DeviceClient.h"
#include "InstrumentControl.h"
#include "KvHolder.h"
#include "Pembrel.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The path carries the vendor id, the product id and the serial number that SetUpTestSuite gives
// the instrument. A change to one of them there has to be made here as well, or the client asks
// for a device that is not there.
const char* kPath = "\\\\?\\usb#vid_7e57&pid_0621#PB-1001#{virtuallab}";
constexpr double kRoomLux = 250.0;

using namespace lumeroc::test::kv;
using Answer = lumeroc::test::DeviceClient::Answer;

lumeroc::test::DeviceClient client{"Pembrel", kPath};

// What the client sees of the instrument.
struct Seen
{
    std::string position;
    std::string mode;
    std::vector<std::string> modes;
    int calibration = 0;
    // Vector equality counts the order too, so the right modes in another order do not match.
    bool operator==(const Seen& o) const
    {
        return position == o.position && mode == o.mode && modes == o.modes && calibration == o.calibration;
    }
};

// Takes one snapshot through the device center. While the device is not there the result keeps its
// defaults, an empty position and mode, so a waitUntil on a position simply goes on waiting.
Seen seen()
{
    Seen s;
    KvDeviceRef d = KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), str(kPath));
    if (!d)
        return s;
    s.position = text(KvDeviceGetAttribute(d, str("SensorPosition")));
    s.mode = text(KvDeviceGetMode(d));
    KvArrayRef modes = KvDeviceGetModes(d);
    for (size_t i = 0; modes && i < KvArrayGetCount(modes); ++i)
        s.modes.push_back(text(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(modes, i)))));
    s.calibration = KvDeviceGetCalibrationStatus(d);
    return s;
}

// One row per patch, in percent of C, M, Y and K. The measuring test puts the head on index 1, the
// full cyan patch, and asks the model for the coverage at that same index.
const std::vector<std::vector<double>> kPatches = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 60, 30, 0}, {0, 0, 0, 80}};

class PembrelDaemon : public lumeroc::test::LabDaemonSuite<PembrelDaemon>
{
protected:
    // The instrument with its fault and the room light are set before writeLab gives the path the
    // daemon starts with. The dial is turned before the start as well, so that Substrate is the
    // position to wait for at the end.
    static void SetUpTestSuite()
    {
        lab = std::make_unique<lumeroc::test::TestLab>();
        addInstrument(QJsonObject{{"family", "Pembrel"}, {"serial", "PB-1001"}, {"vendorId", "0x7e57"},
                                  {"productId", "0x0621"},
                                  // The first trigger delivers no sample.
                                  {"faults", QJsonArray{QJsonObject{{"call", "PEMBREL_TriggerMeasurement"},
                                                                    {"samples", 0}}}}});
        lab->set(QStringLiteral("display.ambient.illuminance"), kRoomLux);
        lab->set(QStringLiteral("display.ambient.spectrum"), QStringLiteral("D65"));
        const QString labPath = writeLab("PB-1001");
        lab->placeChart(QStringLiteral("four.chart.json"),
                        lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 1, 4, kPatches));
        // A fatal assertion inside a helper leaves just that helper. The wrapper turns it into a
        // return from here, so no daemon is started without a model.
        ASSERT_NO_FATAL_FAILURE(loadModel());
        turn("Substrate");

        makeDaemon({{QStringLiteral(PEMBREL_PLUGIN_PATH), QStringLiteral("Pembrel.kvdevice")}});
        ASSERT_NO_FATAL_FAILURE(startDaemon(labPath));
        client.listen("pembrel-test", true);
        ASSERT_TRUE(daemon->waitForDevices({kPath}));
        // The daemon starts the instrument's child with the first command.
        client.send("SetMode", {{"Mode", "SingleReflectance"}});
        ASSERT_TRUE(client.waitUntil([] { return seen().position == "Substrate"; }));
    }

    static void TearDownTestSuite()
    {
        client.stopListening();
        closeSuite();
    }

    // Changes the dial in the control file and returns; the device object follows some time later.
    // A test that needs the new position waits for it.
    static void turn(const char* position)
    {
        hands([&](virtuallab::InstrumentControl& c) { c.dial = QString::fromLatin1(position); });
    }

    static void turnAndWait(const char* position)
    {
        turn(position);
        ASSERT_TRUE(client.waitUntil([&] { return seen().position == position; })) << position;
    }
};

TEST_F(PembrelDaemon, TheDialDecidesTheModesOnOffer)
{
    // The tests share one daemon, so the status depends on which of them ran before. It is read
    // rather than assumed, and turning the dial has to leave it as it is.
    const int calibration = seen().calibration;
    const struct
    {
        const char* position;
        std::vector<std::string> modes;
        const char* mode;
    } cases[] = {
        {"Ambient", {"SingleAmbientLight"}, "SingleAmbientLight"},
        {"Projector", {"SingleEmission"}, "SingleEmission"},
        {"WhiteTile", {}, ""},
        {"Substrate", {"SingleReflectance", "ScanningReflectance", "SingleEmission"}, "SingleReflectance"},
    };
    // The cases run in sequence on the one instrument, so the last also covers the way back from
    // no mode on the white tile to the start mode of Substrate.
    for (const auto& c : cases) {
        turn(c.position);
        // The whole snapshot has to match at once. One taken when the position has changed but the
        // modes have not is unequal, and the wait goes on.
        const Seen expected{c.position, c.mode, c.modes, calibration};
        EXPECT_TRUE(client.waitUntil([&] { return seen() == expected; })) << c.position << ": mode " << seen().mode;
    }
}

TEST_F(PembrelDaemon, CalibratesOnTheWhiteTileOnly)
{
    turnAndWait("Substrate");
    const Answer refused = client.send("Calibrate");
    EXPECT_NE(refused.code, 0) << "the dial is not on the white tile";
    EXPECT_TRUE(client.waitUntil([] { return seen().calibration == 0; }));

    // The button on the white tile starts a calibration the client hears about.
    turnAndWait("WhiteTile");
    // Counted before the press, so that answerTo passes over the refused Calibrate above and finds
    // the answer the button caused.
    const size_t before = client.answerCount();
    hands([](virtuallab::InstrumentControl& c) { ++c.buttonPresses; });
    EXPECT_EQ(client.answerTo("Calibrate", before).code, 0);
    EXPECT_TRUE(client.waitUntil([] { return seen().calibration == 1; }));
}

TEST_F(PembrelDaemon, SetModeOutsideTheListAnswersSeven)
{
    turnAndWait("Ambient");
    // The instrument has this mode, but not at this position. The refusal must also leave the
    // current mode standing.
    EXPECT_EQ(client.send("SetMode", {{"Mode", "SingleReflectance"}}).code, 7);
    EXPECT_EQ(seen().mode, "SingleAmbientLight");
}

TEST_F(PembrelDaemon, ReadsTheRoomLightAndThePatchUnderTheHead)
{
    turnAndWait("WhiteTile");
    ASSERT_EQ(client.send("Calibrate").code, 0);
    turnAndWait("Substrate");
    hands([](virtuallab::InstrumentControl& c) { c.patch = 1; });

    // The first trigger of this lab delivers nothing: that is no measurement.
    EXPECT_EQ(client.send("Measure").code, 10);

    const Answer patch = client.send("Measure");
    ASSERT_EQ(patch.code, 0);
    ASSERT_TRUE(patch.set);
    ASSERT_EQ(KvMeasurementSetGetCount(patch.set->get()), 1u);
    KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(patch.set->get(), 0);
    EXPECT_EQ(text(KvMeasurementGetMode(m)), "Reflective");
    ASSERT_EQ(KvMeasurementGetColorCount(m), 2u);
    const auto spectrum = values(KvMeasurementGetColorAtIndex(m, 0));
    // The bands run from 380 to 730 nm in steps of 10: 380 + 35 * 10 = 730, hence 36 values.
    ASSERT_EQ(spectrum.size(), 36u);
    const auto chart = model->paperTray().load(QStringLiteral("four.chart.json"), nullptr);
    const auto& printer = model->printer();
    // The expected values come from the lab's own printer model for the same patch and paper, so
    // they follow a change to the chart. With the noise off, a tolerance of 2e-3 is enough.
    const virtuallab::Spectrum expected = printer.reflectance(
        chart->coverage(1), *printer.paper(chart->paperName()), virtuallab::MeasurementCondition::M0);
    for (size_t i = 0; i < 36; ++i)
        EXPECT_NEAR(spectrum[i], expected[i], 2e-3) << 380 + 10 * i << " nm";
    KvMeasurementColorRef labColour = KvMeasurementGetColorAtIndex(m, 1);
    EXPECT_EQ(text(KvMeasurementColorGetColorSpace(labColour)), "Lab");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(labColour, str("Ill"))), "D50");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(labColour, str("Obs"))), "2");
    // Reflectance under the instrument's own lamp: the spectrum names condition M0.
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(KvMeasurementGetColorAtIndex(m, 0), str("Illumination"))), "M0");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(labColour, str("Illumination"))), "");

    // The room light: illuminance from the spectral irradiance with the CIE 1931 luminous
    // efficiency (the 2 degree y-bar) at the 36 bands.
    turnAndWait("Ambient");
    const Answer room = client.send("Measure");
    ASSERT_EQ(room.code, 0);
    ASSERT_TRUE(room.set);
    KvMeasurementRef r = KvMeasurementSetGetMeasurementAtIndex(room.set->get(), 0);
    EXPECT_EQ(text(KvMeasurementGetMode(r)), "Ambient");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(KvMeasurementGetColorAtIndex(r, 0), str("Illumination"))), "")
        << "light names no reflectance condition";
    const auto irradiance = values(KvMeasurementGetColorAtIndex(r, 0));
    ASSERT_EQ(irradiance.size(), 36u);
    const auto& ybar = model->colorimetry().ybar();
    // The factor 10 is the width of a band in nm, and 683 is the lumens per watt at the peak of
    // the efficiency curve. The tolerance of 1 percent accepts 247.5 to 252.5 lx.
    double lux = 0.0;
    for (size_t i = 0; i < 36; ++i)
        lux += 683.0 * irradiance[i] * ybar[i] * 10.0;
    EXPECT_NEAR(lux, kRoomLux, kRoomLux * 0.01);
}

TEST(PembrelModes, OfferedModesFollowThePositionAndTheInstrument)
{
    const std::vector<std::string> all = {"SingleReflectance", "ScanningReflectance", "SingleEmission", "SingleAmbientLight"};
    // Lacks the scanning mode and lists the others in reverse. The Substrate case still expects
    // SingleReflectance first, so the order of the result does not come from this vector.
    const std::vector<std::string> noScan = {"SingleAmbientLight", "SingleEmission", "SingleReflectance"};
    const struct
    {
        const char* position;
        const std::vector<std::string>& available;
        std::vector<std::string> offered;
    } cases[] = {
        {"Substrate", all, {"SingleReflectance", "ScanningReflectance", "SingleEmission"}},
        {"Substrate", noScan, {"SingleReflectance", "SingleEmission"}},
        {"Projector", all, {"SingleEmission"}},
        {"Ambient", noScan, {"SingleAmbientLight"}},
        {"WhiteTile", all, {}},
        {"Elsewhere", all, {}},
    };
    // Needs no daemon, since offeredModes is static. "Elsewhere" is a position the function does
    // not know, and it has to offer nothing.
    for (const auto& c : cases)
        EXPECT_EQ(Pembrel::offeredModes(c.position, c.available), c.offered) << c.position;
}

} // namespace
