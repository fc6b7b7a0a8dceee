// The plug-in end to end: "kvdd app" with only this plug-in (DaemonProcess: a free loopback port, the
// test's temporary home), with a private copy of the virtual lab (noise off). This process is the client,
// through the device-services library. Emission readings read this X display (xvfb-run).

#include "Corvex.h"
#include "CorvexDisplays.h"
#include "DaemonProcess.h"
#include "DeviceClient.h"
#include "LabDaemonSuite.h"
#include "DisplayPrediction.h"
#include "KvHolder.h"
#include "PrintJobs.h"
#include "Rip.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// post() and send() compare the path argument with kTablePath by pointer, not by text. Pass these
// constants themselves: a copy of the table's path would be addressed to "Spectrel" instead of
// "Kelt".
const char* kHandheldPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
const char* kTablePath = "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}";
// Compared as a whole with the message of the LampRestore response, so a change to the plug-in's
// wording has to be made here too.
const char* kLampText = "Restoring standard lamp conditions. This is infrequently necessary. Please leave the "
                        "instrument on the Calibration Plate during the process.";

using namespace lumeroc::test::kv;

// A response copied into plain values, so that a test can examine it after the observer callback
// has returned. Code 0 means success; the tests expect device errors such as 40 or 36, and -1023
// for a cancelled measurement.
struct Response
{
    std::string device;
    std::string command;
    int code = 0;
    std::string message;
    std::shared_ptr<const KvHolder<KvMeasurementSetRef>> set;   // shared by the copies of the record

    // Null when the response carried no measurements. The pointer is borrowed: it stays good only
    // while some copy of this record is alive, so keep the Response in a variable while using it.
    KvMeasurementSetRef measurements() const { return set ? set->get() : nullptr; }
};

// The log of everything the observers received, shared between the callback and the test. Entries
// are only appended, so an index taken earlier keeps its meaning and can serve as the starting
// point of a later search.
struct Responses
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Response> all;

    size_t size()
    {
        std::lock_guard<std::mutex> guard(lock);
        return all.size();
    }

    // The responses to `command` of `device` from index `from` on, once there are `count` of them.
    std::vector<Response> waitFor(const std::string& device, const std::string& command, size_t from, size_t count,
                                  const std::function<bool(const std::vector<Response>&)>& done = {})
    {
        std::vector<Response> found;
        std::unique_lock<std::mutex> guard(lock);
        // The list is rebuilt from the log at each wake-up, under the lock. A given `done`
        // replaces the count test altogether, which is why callers that use it pass a count of 0.
        // After 60 seconds the matches so far are returned, possibly none, so the caller has to
        // check the size.
        changed.wait_for(guard, std::chrono::seconds(60), [&] {
            found.clear();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].device == device && all[i].command == command)
                    found.push_back(all[i]);
            return done ? done(found) : found.size() >= count;
        });
        // Holds every match present at that moment, not just the first `count`; a test can
        // therefore detect a surplus answer by asking for one and comparing the size with 1.
        return found;
    }
};

Responses responses;

void observe(void* context, KvDeviceCommandResponseRef r)
{
    Response record;
    // The context is the device name given at registration. It becomes the key by which waitFor()
    // tells the table's responses from the hand-held's.
    record.device = static_cast<const char*>(context);
    readResponse(r, record);
    // Taken only once the record is complete, so the lock covers just the append and the wake-up
    // of the waiting test.
    std::lock_guard<std::mutex> guard(responses.lock);
    responses.all.push_back(std::move(record));
    responses.changed.notify_all();
}

// The colour of that space read under that result index ("M0", "M2", "Emission").
KvMeasurementColorRef colourOf(KvMeasurementRef measurement, const char* space, const char* illumination)
{
    // Both the space and the illumination have to match, because one measurement can hold the same
    // space several times, for example Spectral under M0, M1 and M2. The first match is returned,
    // and null when there is none.
    for (size_t i = 0; i < KvMeasurementGetColorCount(measurement); ++i) {
        KvMeasurementColorRef c = KvMeasurementGetColorAtIndex(measurement, i);
        if (text(KvMeasurementColorGetColorSpace(c)) == space
            && text(KvMeasurementColorGetAttribute(c, str("Illumination"))) == illumination)
            return c;
    }
    return nullptr;
}

std::array<double, 3> coordinates(KvColorRef colour)
{
    std::array<double, 3> out{};
    KvColorGetCoordinates(colour, out.data(), nullptr);
    // The argument is consumed: callers hand over a freshly created colour and must not use or
    // release it afterwards.
    KvColorRelease(colour);
    return out;
}

std::array<double, 3> emissiveXyz(const double* spectrum)
{
    // Reads 36 values from the pointer, so a shorter spectrum would be read past its end; the
    // tests check the size of a measured spectrum first.
    return coordinates(KvConvertSpectralToXyz(spectrum, nullptr, 0, 36, nullptr));
}

KvColorRef labD50(const double* reflectance)
{
    // The range 380 to 730 in steps of 10 gives (730 - 380) / 10 + 1 = 36 values, which the
    // pointer must supply. The caller owns the returned colour; here it is passed to deltaE2000(),
    // which releases it.
    return KvConvertSpectralToLabWithIlluminant(reflectance, "D50", 2, 380, 730, 10, nullptr);
}

double deltaE2000(KvColorRef a, KvColorRef b)
{
    const double d = KvCalculateDeltaE2000(a, b, 1, 1, 1, nullptr);
    // Both colours are released here, so calls such as deltaE2000(labD50(a), labD50(b)) leak
    // nothing. Each argument must be a colour of its own: the same one passed twice would be
    // released twice.
    KvColorRelease(a);
    KvColorRelease(b);
    return d;
}

KvColorRef labColour(const std::vector<double>& lab)
{
    // Takes the first three values, so the vector must hold at least L, a and b. The result is
    // owned by the caller, like that of labD50().
    return KvColorCreate(lab.data(), 3, 1, nullptr, nullptr);
}

// A 3 x 4 CMYK chart; the first patch is bare paper.
const std::vector<std::vector<double>> kPatches = {
    {0, 0, 0, 0},   {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0},
    {0, 0, 0, 100}, {50, 50, 0, 0}, {0, 50, 50, 0}, {50, 0, 50, 0},
    {20, 40, 60, 0}, {70, 10, 30, 10}, {10, 10, 10, 50}, {5, 0, 0, 0},
};

// One lab, one daemon and one set of observers serve the whole suite. Modes, calibrations and
// attributes left by one test are therefore still there in the next, and an injected fault is met
// by whichever test makes that call first.
class SpectrelDaemon : public lumeroc::test::LabDaemonSuite<SpectrelDaemon>
{
protected:
    static void SetUpTestSuite()
    {
        lab = std::make_unique<lumeroc::test::TestLab>();
        // Injected faults: the hand-held's first calibration finds a dirty white tile; the table's
        // first position read cannot reach the head.
        lab->set(QStringLiteral("instruments[0].faults"),
                 QJsonArray{QJsonObject{{"call", "OXEL_Calibrate"}, {"result", 2005}}});
        lab->set(QStringLiteral("instruments[2].faults"),
                 QJsonArray{QJsonObject{{"call", "OXEL_GetPosition"}, {"result", 2002}}});
        const QString labPath = lab->write();
        lab->placeChart(QStringLiteral("chart-bright.chart.json"),
                        lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 3, 4, kPatches, QStringLiteral("Bright white")));
        lab->placeChart(QStringLiteral("chart-natural.chart.json"),
                        lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 3, 4, kPatches, QStringLiteral("Natural")));
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes the
        // set-up itself stop, instead of going on without a model or a daemon.
        ASSERT_NO_FATAL_FAILURE(loadModel());

        // The instrument of an ended child is matched again after 0.2 s instead of 4: the test that
        // ends the table's child waits for the table to come back, not for the daemon's pause.
        makeDaemon({{QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice")}});
        ASSERT_NO_FATAL_FAILURE(startDaemon(labPath, {{"KVDD_RESTART_DELAY", "0.2"}}));

        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterRegisterSourceName(centre, str("spectrel-test"));
        // All responses: also those to commands nobody sent (the lamp restore).
        KvDeviceCenterRegisterCommandResponseObserver(centre, const_cast<char*>("Spectrel"), str("Spectrel"), observe, 1);
        // The context text has to equal the name that send() waits for; otherwise the table's
        // answers would be logged but never matched.
        KvDeviceCenterRegisterCommandResponseObserver(centre, const_cast<char*>("Kelt"), str("Kelt"), observe, 1);
        ASSERT_TRUE(daemon->waitForDevices({kHandheldPath, kTablePath})) << "the lab's free instrument and its table";
    }

    static KvDeviceRef device(const char* path)
    {
        // Looked up anew at each call instead of being kept, as the table's device can go and come
        // back when its child ends. The polling callers test the result for null.
        return KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), str(path));
    }

    // Sends a command; returns the index of the first response that may belong to it.
    static size_t post(const char* name, const char* path, std::vector<std::pair<const char*, const char*>> arguments = {})
    {
        // Taken before the command is sent, so that even an immediate answer lies at or after this
        // index. Unrelated responses may land there too, which is why waitFor() also filters by
        // device and command.
        const size_t before = responses.size();
        const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
        KvDeviceCommandSetDeviceName(command.get(), str(path == kTablePath ? "Kelt" : "Spectrel"));
        KvDeviceCommandSetDevicePath(command.get(), str(path));
        for (auto& [k, v] : arguments)
            KvDeviceCommandSetArgument(command.get(), str(k), str(v));
        __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
        return before;
    }

    // Sends a command and waits for its one response.
    static Response send(const char* name, const char* path, std::vector<std::pair<const char*, const char*>> arguments = {})
    {
        const size_t from = post(name, path, std::move(arguments));
        // Fits commands with a single answer. A whole-chart Measure answers once per row, and the
        // later rows could be mistaken for the answer to the next Measure, so those tests use
        // post() with waitFor().
        auto found = responses.waitFor(path == kTablePath ? "Kelt" : "Spectrel", name, from, 1);
        if (found.empty()) {
            ADD_FAILURE() << name << ": no response";
            // The code 9999 makes a caller's check for 0 or for a particular error fail as well,
            // and the null set stops a test that asserts on it before it reads measurements.
            return Response{"", name, 9999, "", nullptr};
        }
        return found.front();
    }

    // Device states arrive without a response: look again at each response or half second.
    static bool waitUntil(const std::function<bool()>& condition)
    {
        // The condition runs with this lock held, and the mutex is not recursive: a condition that
        // calls post(), send() or responses.size() would deadlock. The lock is given up only
        // during wait_for, which is when observe() can append.
        std::unique_lock<std::mutex> guard(responses.lock);
        // At most 120 turns of half a second, so 60 seconds. Each response that arrives uses up a
        // turn early, which shortens the limit when there is much traffic.
        for (int i = 0; i < 120; ++i) {
            if (condition())
                return true;
            responses.changed.wait_for(guard, std::chrono::milliseconds(500));
        }
        return condition();
    }

    static bool waitForAttribute(const char* path, const char* key, const std::string& value)
    {
        // A device that is not there counts as "not yet", so the wait carries on through its
        // absence rather than failing at once.
        return waitUntil([&] {
            KvDeviceRef d = device(path);
            return d && text(KvDeviceGetAttribute(d, str(key))) == value;
        });
    }

    // Gives the corner centres of the 3 x 4 chart: the last row lies at 20 + 2 * 7 = 34 and the
    // last column at 20 + 3 * 7 = 41. A null `rowToScan` leaves the argument out, which asks for
    // the whole chart with one response per row; "0" asks for the first row alone.
    static std::vector<std::pair<const char*, const char*>> chartArguments(const char* rowToScan)
    {
        // Layout of the chart file: first patch centre (20, 20), pitch 7 mm.
        std::vector<std::pair<const char*, const char*>> a = {
            {"Rows", "3"}, {"Columns", "4"}, {"TopLeftX", "20"}, {"TopLeftY", "20"}, {"BotLeftX", "20"},
            {"BotLeftY", "34"}, {"BotRightX", "41"}, {"BotRightY", "34"},
        };
        if (rowToScan)
            a.emplace_back("RowToScan", rowToScan);
        return a;
    }
};

TEST_F(SpectrelDaemon, CalibratesAndMeasuresTheScreenInEmission)
{
    ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
    // Needs the injected fault to be unspent, so no earlier test may calibrate the hand-held. The
    // second Calibrate below meets no fault and succeeds.
    const Response failed = send("Calibrate", kHandheldPath);
    EXPECT_EQ(failed.code, 40) << "the injected dirty white tile, as the device error";
    EXPECT_TRUE(waitForAttribute(kHandheldPath, "IsBlackCalibrated", "false")) << "a failed calibration is no black calibration";
    // Status 0 is what the plug-in sets after a failed calibration; -1 would mean that it was
    // still running.
    EXPECT_EQ(KvDeviceGetCalibrationStatus(device(kHandheldPath)), 0);

    EXPECT_EQ(send("Calibrate", kHandheldPath).code, 0);
    EXPECT_TRUE(waitForAttribute(kHandheldPath, "IsBlackCalibrated", "true"));
    EXPECT_EQ(send("SetMode", kHandheldPath, {{"Mode", "SingleEmission"}}).code, 0);

    // Declared at test scope so that the patch stays on the screen until the reading has been
    // taken.
    lumeroc::test::ScreenPatch patch;
    ASSERT_TRUE(patch.show(QColor(200, 120, 60)));
    const Response measured = send("Measure", kHandheldPath);
    ASSERT_EQ(measured.code, 0) << measured.message;
    ASSERT_TRUE(measured.set);
    ASSERT_EQ(KvMeasurementSetGetCount(measured.measurements()), 1u);
    KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(measured.measurements(), 0);
    EXPECT_EQ(text(KvMeasurementGetMode(m)), "Emissive");
    KvMeasurementColorRef spectral = colourOf(m, "Spectral", "Emission");
    ASSERT_NE(spectral, nullptr);
    const std::vector<double> spectrum = values(spectral);
    // Checked as fatal because emissiveXyz() below reads 36 values without knowing the vector's
    // length.
    ASSERT_EQ(spectrum.size(), 36u);
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(spectral, str("Range"))), "380,730");
    EXPECT_EQ(text(KvMeasurementColorGetAttribute(spectral, str("Row"))), "") << "a spot reading has no row";

    const auto got = emissiveXyz(spectrum.data());
    const auto expected = emissiveXyz(model->display().emission8(200, 120, 60).values().data());
    // Luminance is compared relatively, within 0.5 %: an expected Y of 100 accepts 99.5 to 100.5.
    // The chromaticities below, x = X / (X + Y + Z) and y = Y / (X + Y + Z), do not depend on
    // brightness and get an absolute tolerance.
    EXPECT_NEAR(got[1], expected[1], expected[1] * 0.005) << "Y in cd/m2";
    const double sumGot = got[0] + got[1] + got[2], sumExpected = expected[0] + expected[1] + expected[2];
    EXPECT_NEAR(got[0] / sumGot, expected[0] / sumExpected, 0.002) << "x";
    EXPECT_NEAR(got[1] / sumGot, expected[1] / sumExpected, 0.002) << "y";
}

TEST_F(SpectrelDaemon, TheLibrarysSettingNamesReachTheInstrument)
{
    // The program sets the instrument through the library's names; the plug-in hands them to the
    // instrument and publishes what it holds under the same names.
    auto named = [](KvStringRef s) { return text(s); };
    const std::pair<std::string, std::string> settings[] = {
        {named(kKvDeviceSpectrelAttributeNumberOfPatchesPerLine), "7"},
        {named(kKvDeviceSpectrelAttributeAdaptiveMeasurements), named(kKvDeviceTrue)},
        {named(kKvDeviceSpectrelAttributeScanningDirection), named(kKvDeviceSpectrelScanningDirectionBackward)},
        {named(kKvDeviceSpectrelAttributeRecognition), named(kKvDeviceSpectrelRecognitionBasic)},
        {named(kKvDeviceSpectrelAttributeIndicatorLed), named(kKvDeviceSpectrelIndicatorLedMeasureFailed)},
    };
    // A response code of 0 shows only that the command was accepted. The published attribute is
    // awaited as well, because it arrives separately from the response.
    for (const auto& [key, value] : settings) {
        EXPECT_EQ(send("SetAttribute", kHandheldPath, {{"key", key.c_str()}, {"value", value.c_str()}}).code, 0) << key;
        EXPECT_TRUE(waitForAttribute(kHandheldPath, key.c_str(), value)) << key;
    }
    // No command sets this attribute here; the value is expected to follow from the backward
    // scanning direction set in the loop above.
    EXPECT_TRUE(waitForAttribute(kHandheldPath, named(kKvDeviceSpectrelAttributeLastScanningDirection).c_str(),
                                 named(kKvDeviceSpectrelLastScanningDirectionRightToLeft)));
    KvDictionaryRef attributes = KvDeviceGetAttributes(device(kHandheldPath));
    const void* features = attributes ? KvDictionaryGetObjectForCKey(attributes, "Features") : nullptr;
    // Fatal, since the next lookup goes into this nested dictionary and needs it to exist.
    ASSERT_NE(features, nullptr);
    EXPECT_NE(KvDictionaryGetObjectForKey(static_cast<KvDictionaryRef>(const_cast<void*>(features)),
                                          kKvDeviceSpectrelFeatureHasUVCutFilter),
              nullptr);
    // Back to the defaults the other tests expect.
    send("SetAttribute", kHandheldPath, {{"key", "PatchesPerLine"}, {"value", "0"}});
    send("SetAttribute", kHandheldPath, {{"key", "AdaptiveMeasurement"}, {"value", "0"}});
    send("SetAttribute", kHandheldPath, {{"key", "ScanDirectionKey"}, {"value", "0"}});
    send("SetAttribute", kHandheldPath, {{"key", "RecognitionKey"}, {"value", "RecognitionDisabled"}});
    send("SetAttribute", kHandheldPath, {{"key", "IndicatorLedKey"}, {"value", "IndicatorLedOff"}});
}

TEST_F(SpectrelDaemon, TableReadsStripsAndChartsOfThePaperTray)
{
    EXPECT_EQ(send("Calibrate", kTablePath).code, 0);
    EXPECT_EQ(send("SetMode", kTablePath, {{"Mode", "ScanningReflectance"}}).code, 0);

    // One strip per paper: the model's D50 Lab, and M0 against M2.
    for (const char* chart : {"chart-bright.chart.json", "chart-natural.chart.json"}) {
        SCOPED_TRACE(chart);
        const bool brightener = std::string(chart) == "chart-bright.chart.json";
        ASSERT_EQ(send("SetAttribute", kTablePath, {{"key", "Sim.Chart"}, {"value", chart}}).code, 0);
        const Response row = send("Measure", kTablePath, chartArguments("0"));
        ASSERT_EQ(row.code, 0) << row.message;
        ASSERT_TRUE(row.set);
        ASSERT_EQ(KvMeasurementSetGetCount(row.measurements()), 4u) << "one measurement per patch of the row";
        // The model's paper has to be the one named when the chart was placed, otherwise the
        // reference spectra would belong to another sheet.
        const virtuallab::Paper* paper = model->printer().paper(QString::fromLatin1(brightener ? "Bright white" : "Natural"));
        ASSERT_NE(paper, nullptr);
        for (size_t column = 0; column < 4; ++column) {
            KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(row.measurements(), column);
            // Two colour spaces under three conditions make 2 * 3 = 6 colours.
            EXPECT_EQ(KvMeasurementGetColorCount(m), 6u) << "Spectral and Lab under M0, M1 and M2";
            KvMeasurementColorRef m2 = colourOf(m, "Spectral", "M2");
            KvMeasurementColorRef m0 = colourOf(m, "Spectral", "M0");
            ASSERT_TRUE(m2 && m0);
            EXPECT_EQ(text(KvMeasurementColorGetAttribute(m2, str("Row"))), "0");
            EXPECT_EQ(text(KvMeasurementColorGetAttribute(m2, str("Column"))), std::to_string(column));
            // The plug-in derives this from the result index: M2 gives "0" and every other index
            // gives "1".
            EXPECT_EQ(text(KvMeasurementColorGetAttribute(m2, str("IlluminationMode"))), "0");
            EXPECT_EQ(text(KvMeasurementColorGetAttribute(m0, str("IlluminationMode"))), "1");
            const std::vector<double> m2Values = values(m2), m0Values = values(m0);
            ASSERT_EQ(m2Values.size(), 36u);

            std::vector<double> coverage;
            // Row 0 was scanned, so the column is also the index into kPatches. The model wants
            // fractions where the chart holds percentages: {0, 100, 0, 0} becomes {0, 1, 0, 0}.
            for (double percent : kPatches[column])
                coverage.push_back(percent / 100.0);
            const auto reference = model->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2);
            // Both spectra pass through the same conversion, so a difference comes from the
            // spectra themselves. The Lab colour that the plug-in reports is checked separately
            // below.
            EXPECT_LT(deltaE2000(labD50(reference.values().data()), labD50(m2Values.data())), 0.5) << "column " << column;
            KvMeasurementColorRef labM2 = colourOf(m, "Lab", "M2");
            ASSERT_NE(labM2, nullptr);
            EXPECT_LT(deltaE2000(labD50(reference.values().data()), labColour(values(labM2))), 0.5) << "the Lab colour";

            const double m0m2 = deltaE2000(labD50(m0Values.data()), labD50(m2Values.data()));
            // With brightener only the bare patch is tested; the inked columns of that paper have
            // no expectation for the gap between M0 and M2. On the paper without brightener all
            // four columns are tested.
            if (brightener && column == 0) {
                EXPECT_GT(m0m2, 1.0) << "on bare paper the brightener glows under M0, not under M2";
            } else if (!brightener) {
                EXPECT_LT(m0m2, 0.01) << "without brightener M0 and M2 agree";
            }
        }
    }

    // The whole chart: one response per row, in order.
    const size_t from = post("Measure", kTablePath, chartArguments(nullptr));
    const auto rows = responses.waitFor("Kelt", "Measure", from, 3);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].code, 0) << rows[r].message;
        ASSERT_TRUE(rows[r].set);
        ASSERT_EQ(KvMeasurementSetGetCount(rows[r].measurements()), 4u);
        KvMeasurementRef first = KvMeasurementSetGetMeasurementAtIndex(rows[r].measurements(), 0);
        // The row attribute is compared with the position in the log, so this checks the order of
        // arrival as well as the labels.
        EXPECT_EQ(text(KvMeasurementColorGetAttribute(colourOf(first, "Spectral", "M2"), str("Row"))), std::to_string(r));
    }

    // A row command is answered once.
    const size_t rowFrom = post("Measure", kTablePath, chartArguments("2"));
    EXPECT_EQ(responses.waitFor("Kelt", "Measure", rowFrom, 1).size(), 1u);
    // The answer to Quit serves as a marker: a second Measure response sent before it would
    // already be in the log, and the next search would then return two.
    EXPECT_EQ(send("Quit", kTablePath).code, 0);
    EXPECT_EQ(responses.waitFor("Kelt", "Measure", rowFrom, 1).size(), 1u) << "and only once";
}

// Sheets printed by the virtual printer's RIP (Ghostscript) on either paper: two gapless rows of six
// patches, as a strip chart is printed. The table's strip and the hand-held's spot read what the
// lab's printer model makes of the job's own colours.
TEST_F(SpectrelDaemon, TableAndSpotReadPrintedSheets)
{
    // Ink amounts from 0 to 255, in two rows of six, so a patch has the index row * 6 + column.
    // Index 0 is the light first patch that the hand-held reads, and indices 6 to 11 form the
    // strip that the table scans.
    const lumeroc::test::Page patches{{13, 0, 0, 0},     {255, 0, 0, 0},   {0, 255, 0, 0},    {0, 0, 255, 0},
                                      {0, 0, 0, 255},    {128, 128, 0, 0}, {0, 128, 128, 0},  {51, 102, 153, 0},
                                      {178, 26, 77, 26}, {26, 26, 26, 128}, {200, 200, 200, 0}, {3, 60, 9, 0}};
    const int size = 30;   // as wide as the pitch: no paper between the patches
    QTemporaryDir work;
    QFile job(work.filePath(QStringLiteral("job.ps")));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.write(lumeroc::test::postScript({patches}, "sheet", "setcmykcolor", {}, size));
    job.close();
    virtualprinter::Rip::Settings settings;
    settings.dpi = 100;
    QStringList colorants;
    for (const auto& colorant : model->printer().settings().colorants)
        colorants << colorant.name;
    const virtualprinter::Rip rip(settings, colorants);
    QDir().mkpath(work.filePath(QStringLiteral("pages")));
    const virtualprinter::Rip::Result rendered = rip.render(job.fileName(), virtualprinter::JobLanguage::PostScript, work.filePath(QStringLiteral("pages")));
    ASSERT_TRUE(rendered.ok) << rendered.error.toStdString();
    QString error;
    // The same rendered sheets are placed on both papers, so any difference between the two passes
    // of the loop comes from the paper and not from the print.
    const QString bright = model->paperTray().placeSheets(QStringLiteral("sheet bright"), rendered.sheets, rendered.colorSpace, QStringLiteral("Bright white"), &error);
    const QString natural = model->paperTray().placeSheets(QStringLiteral("sheet natural"), rendered.sheets, rendered.colorSpace, QStringLiteral("Natural"), &error);
    ASSERT_FALSE(bright.isEmpty() || natural.isEmpty()) << error.toStdString();

    const double first = lumeroc::test::firstCentreMm(size), pitch = lumeroc::test::kPitchMm;
    // Kept as named strings because the argument list below stores only their c_str() pointers;
    // temporaries would be gone before the command is built. With two rows and six columns the far
    // corner lies one pitch down and five pitches across.
    const std::string x0 = std::to_string(first), y1 = std::to_string(first + pitch), x5 = std::to_string(first + 5 * pitch);
    const std::vector<std::pair<const char*, const char*>> sheetArguments = {
        {"Rows", "2"}, {"Columns", "6"}, {"TopLeftX", x0.c_str()}, {"TopLeftY", x0.c_str()}, {"BotLeftX", x0.c_str()},
        {"BotLeftY", y1.c_str()}, {"BotRightX", x5.c_str()}, {"BotRightY", y1.c_str()}, {"RowToScan", "1"}};
    // Returns an owned colour, which deltaE2000() releases, so it has to be called afresh for each
    // comparison.
    auto expectedLab = [&](int index, const char* paperName, virtuallab::MeasurementCondition condition) {
        std::vector<double> coverage;
        for (std::uint8_t v : patches[std::size_t(index)])
            coverage.push_back(v / 255.0);
        const auto reference = model->printer().reflectance(coverage, *model->printer().paper(QLatin1String(paperName)), condition);
        return labD50(reference.values().data());
    };

    EXPECT_EQ(send("Calibrate", kTablePath).code, 0);
    EXPECT_EQ(send("SetMode", kTablePath, {{"Mode", "ScanningReflectance"}}).code, 0);
    EXPECT_EQ(send("SetMode", kHandheldPath, {{"Mode", "SingleReflectance"}}).code, 0);
    // The first calibration of the suite finds the injected dirty tile; the next one works.
    if (send("Calibrate", kHandheldPath).code != 0) {
        EXPECT_EQ(send("Calibrate", kHandheldPath).code, 0);
    }
    for (const auto& [chart, paperName] : {std::pair<QString, const char*>{bright, "Bright white"}, {natural, "Natural"}}) {
        SCOPED_TRACE(paperName);
        const bool brightener = std::string(paperName) == "Bright white";
        // The table: the second row as one strip.
        ASSERT_EQ(send("SetAttribute", kTablePath, {{"key", "Sim.Chart"}, {"value", chart.toUtf8().constData()}}).code, 0);
        const Response row = send("Measure", kTablePath, sheetArguments);
        ASSERT_EQ(row.code, 0) << row.message;
        ASSERT_TRUE(row.set);
        // The patches touch, so the strip has no paper gaps to mark their borders; a count other
        // than six would mean that two patches ran together or that one was split.
        ASSERT_EQ(KvMeasurementSetGetCount(row.measurements()), 6u) << "the strip splits at each colour change";
        for (size_t column = 0; column < 6; ++column) {
            KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(row.measurements(), column);
            const std::vector<double> m2 = values(colourOf(m, "Spectral", "M2"));
            ASSERT_EQ(m2.size(), 36u);
            // RowToScan was "1", so column 0 of the strip is patch 6 and column 5 is patch 11.
            EXPECT_LT(deltaE2000(expectedLab(6 + int(column), paperName, virtuallab::MeasurementCondition::M2), labD50(m2.data())), 0.5)
                << "column " << column;
        }
        // The hand-held: a spot on the first patch (a light cyan), under M0 and M2 alike.
        ASSERT_EQ(send("SetAttribute", kHandheldPath, {{"key", "Sim.Chart"}, {"value", chart.toUtf8().constData()}}).code, 0);
        // Row 0 and column 0 select patch 0, the same index that expectedLab() gets for the spot.
        ASSERT_EQ(send("SetAttribute", kHandheldPath, {{"key", "Sim.Row"}, {"value", "0"}}).code, 0);
        ASSERT_EQ(send("SetAttribute", kHandheldPath, {{"key", "Sim.Column"}, {"value", "0"}}).code, 0);
        const Response spot = send("Measure", kHandheldPath);
        ASSERT_EQ(spot.code, 0) << spot.message;
        ASSERT_TRUE(spot.set);
        ASSERT_EQ(KvMeasurementSetGetCount(spot.measurements()), 1u);
        KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(spot.measurements(), 0);
        KvMeasurementColorRef labM0 = colourOf(m, "Lab", "M0");
        ASSERT_NE(labM0, nullptr);
        EXPECT_LT(deltaE2000(expectedLab(0, paperName, virtuallab::MeasurementCondition::M0), labColour(values(labM0))), 0.5);
        // This gap comes from the model alone. It shows that the patch suits the brightener check,
        // and it is then the value that the gap between the measured M0 and M2 has to match.
        const double m0m2 = deltaE2000(expectedLab(0, paperName, virtuallab::MeasurementCondition::M0),
                                       expectedLab(0, paperName, virtuallab::MeasurementCondition::M2));
        if (brightener) {
            EXPECT_GT(m0m2, 1.0) << "the brightener glows under M0 through the light ink";
        } else {
            EXPECT_LT(m0m2, 0.01) << "without brightener M0 and M2 agree";
        }
        // Runs only when the spot reading carries a Lab colour under M2; the M0 colour above is
        // required.
        if (KvMeasurementColorRef labM2 = colourOf(m, "Lab", "M2")) {
            const double measured = deltaE2000(labColour(values(labM0)), labColour(values(labM2)));
            EXPECT_NEAR(measured, m0m2, 0.5);
        }
    }
    EXPECT_EQ(send("SetAttribute", kTablePath, {{"key", "Sim.Chart"}, {"value", ""}}).code, 0);
    EXPECT_EQ(send("SetAttribute", kHandheldPath, {{"key", "Sim.Chart"}, {"value", ""}}).code, 0);
    // The sheets leave the tray, so that the other tests read their own charts.
    for (const QString& name : QDir(lab->trayFolder()).entryList({QStringLiteral("sheet_*")}, QDir::Files))
        QFile::remove(QDir(lab->trayFolder()).filePath(name));
}

TEST_F(SpectrelDaemon, CancelAnInjectedErrorAndTheLampRestoreReachTheClient)
{
    EXPECT_EQ(send("SetMode", kTablePath, {{"Mode", "ScanningReflectance"}}).code, 0);
    // CancelMeasure right behind a whole-chart Measure stops it. The simulated scan of three rows is
    // quick: on a loaded machine the whole scan may be over before the cancel reaches the plug-in
    // (it is then answered and the head sent home), and the pair is sent again.
    std::vector<Response> cancelled;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const size_t from = post("Measure", kTablePath, chartArguments(nullptr));
        post("CancelMeasure", kTablePath);
        cancelled = responses.waitFor("Kelt", "Measure", from, 0, [](const std::vector<Response>& found) {
            // Ends on an error code or on three rows. A scan cancelled after one row gives the
            // codes 0 and -1023, so waiting for a fixed number of responses would run into the
            // timeout.
            return !found.empty() && (found.back().code != 0 || found.size() == 3);
        });
        ASSERT_FALSE(cancelled.empty());
        const auto cancel = responses.waitFor("Kelt", "CancelMeasure", from, 1);
        ASSERT_FALSE(cancel.empty());
        EXPECT_EQ(cancel.front().code, 0);
        // A last code other than 0 means that the cancel took effect. If all ten attempts finish
        // their three rows, the check after the loop fails.
        if (cancelled.back().code != 0)
            break;
    }
    EXPECT_EQ(cancelled.back().code, -1023);
    EXPECT_EQ(cancelled.back().message, "Measure Cancelled");

    // The injected position fault arrives as the device error; the next read works.
    EXPECT_EQ(send("GetDevicePosition", kTablePath).code, 36) << "position not reached";
    // Only the comma between the coordinates is checked, not the numbers, so the test does not
    // depend on where the earlier scans left the head.
    const Response position = send("GetDevicePosition", kTablePath);
    EXPECT_EQ(position.code, 0);
    EXPECT_NE(position.message.find(','), std::string::npos) << position.message;
    EXPECT_EQ(send("GoHome", kHandheldPath).code, 15) << "the hand-held instrument has no head to move";

    // A calibration that restores the lamp tells the clients through an unasked response.
    EXPECT_EQ(send("SetAttribute", kTablePath, {{"key", "SimulateLampRestore"}, {"value", "1"}}).code, 0);
    // Both waits below search from this index, so it does not matter whether the lamp message or
    // the answer to Calibrate arrives first.
    const size_t lampFrom = post("Calibrate", kTablePath);
    const auto lamp = responses.waitFor("Kelt", "LampRestore", lampFrom, 1);
    ASSERT_EQ(lamp.size(), 1u);
    EXPECT_EQ(lamp.front().code, 0);
    EXPECT_EQ(lamp.front().message, kLampText);
    EXPECT_EQ(responses.waitFor("Kelt", "Calibrate", lampFrom, 1).front().code, 0);
}

} // namespace

namespace {

// Runs last: it ends the table's child.
TEST_F(SpectrelDaemon, EndingTheChildDuringATableScanStillAnswersTheScan)
{
    ASSERT_EQ(send("SetMode", kTablePath, {{"Mode", "ScanningReflectance"}}).code, 0);
    const size_t from = post("Measure", kTablePath, chartArguments(nullptr));
    // Sent with post() because no answer to this command is awaited; what counts is how the scan
    // before it is answered.
    post("DieAQuickDeath", kTablePath);
    // Disconnecting cancels the scan and waits for it, while its responses still reach the client.
    const auto answered = responses.waitFor("Kelt", "Measure", from, 0, [](const std::vector<Response>& found) {
        return !found.empty() && (found.back().code != 0 || found.size() == 3);
    });
    ASSERT_FALSE(answered.empty()) << "the scan was answered";
    // Two outcomes are accepted: the scan finished all three rows before the child ended, or its
    // last response says that it was cancelled.
    if (answered.back().code != 0) {
        EXPECT_EQ(answered.back().code, -1023);
    }
    EXPECT_TRUE(waitUntil([] {
        // The null check comes first because the table may be absent between the end of its child
        // and the new match. The lambda runs under the lock of the response log, so it only
        // queries the device centre.
        KvDeviceRef table = device(kTablePath);
        return table && KvDeviceGetProxy(table);
    })) << "the child ended";
}

} // namespace

// The virtual display profiled through the daemon: each patch the colour engine proposes is painted
// full screen and measured by the plug-in in emission; the profile built from those readings, with
// its video LUT in the display, predicts 500 random colours of the display seen through that LUT
// (the lab's model truth) with mean CIEDE2000 below 0.5 and none above 2.
TEST_F(SpectrelDaemon, ProfilesTheVirtualDisplayThroughThePlugin)
{
    ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
    if (send("Calibrate", kHandheldPath).code != 0) {   // the injected dirty tile, when this runs first
        ASSERT_EQ(send("Calibrate", kHandheldPath).code, 0);
    }
    ASSERT_EQ(send("SetMode", kHandheldPath, {{"Mode", "SingleEmission"}}).code, 0);
    int status = -1;
    // The patches have to be measured through a linear LUT; a correction left in the display would
    // become part of the readings from which the profile is built.
    KvSetLinearLUTs(0, &status);
    ASSERT_EQ(status, 0);

    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params, 2, &status);
    KvProfileDisplayParamsSetGamma(params, 2.2, &status);
    KvProfileDisplayParamsSetLuminanceType(params, 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params, 100.0, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(params, 1, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params, 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(params, 5, &status);
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
    KvProfileDisplayParamsRelease(params);
    ASSERT_EQ(status, 0);

    lumeroc::test::ScreenPatch patch;
    // The second list of patches is requested only after the readings for the first have been
    // handed back. Keep the two rounds in this order.
    for (int which : {0, 1}) {
        int count = 0;
        KvColorRef* rgb = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
        ASSERT_EQ(status, 0);
        std::vector<KvColorRef> measured;
        for (int i = 0; i < count; ++i) {
            double v[3];
            KvColorGetCoordinates(rgb[i], v, nullptr);
            // Rounds to the nearest whole level, as a plain cast would cut 254.9999 down to 254
            // and show a colour other than the one requested.
            ASSERT_TRUE(patch.show(QColor(int(std::lround(v[0])), int(std::lround(v[1])), int(std::lround(v[2])))));
            const Response reading = send("Measure", kHandheldPath);
            ASSERT_EQ(reading.code, 0) << reading.message;
            KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(reading.measurements(), 0);
            const std::vector<double> spectrum = values(colourOf(m, "Spectral", "Emission"));
            ASSERT_EQ(spectrum.size(), 36u);
            const auto xyz = emissiveXyz(spectrum.data());
            // Appended in the order of `rgb`, since the engine receives two parallel lists and
            // pairs them by index. A failed reading ends the test, so the lists can never shift
            // against each other.
            measured.push_back(KvColorCreate(xyz.data(), 3, 0, nullptr, nullptr));
        }
        EXPECT_EQ(KvDiplayProfileObjectSetPatches(object, rgb, measured.data(), count), 0);
        // Both lists belong to the test: its own colours are released one by one, the engine's
        // preview together with its array.
        for (KvColorRef c : measured)
            KvColorRelease(c);
        KvColorArrayRelease(rgb, count);
    }
    ASSERT_EQ(KvDiplayProfileObjectBuildProfile(object), 0);
    // The process id keeps test runs going on at the same time from overwriting each other's
    // profile.
    const QString path = QDir::temp().filePath(QStringLiteral("lumeroc-daemon-profile-%1.icc").arg(QCoreApplication::applicationPid()));
    KvUniStringRef name = KvUniStringCreateWithUTF8("Virtual display", nullptr);
    KvUniStringRef file = KvUniStringCreateWithUTF8(path.toUtf8().constData(), nullptr);
    ASSERT_EQ(KvDisplayProfileObjectSaveProfile(object, name, file), 0);
    KvDisplayProfileObjectRefRelease(object);

    // Passed by pointer along with the buffer, so it has to start out equal to the size of the
    // vector.
    int count = 768;
    std::vector<uint16_t> luts(768);
    KvProfileExtractDisplayLutData(file, luts.data(), &count, &status);
    KvUniStringRelease(name);
    KvUniStringRelease(file);
    ASSERT_EQ(status, 0);
    // The profile describes the display together with its LUT, so the LUT must be loaded before
    // the display is read again. The model is given the same table below.
    KvSetLUTs(0, luts.data(), 768, &status);
    ASSERT_EQ(status, 0);

    // The daemon's instrument now reads the screen through the loaded LUT, as the model says.
    ASSERT_TRUE(patch.show(QColor(180, 90, 30)));
    // Links the instrument to the model: the prediction check that follows uses only the model, so
    // this reading confirms that the real measuring path sees the same corrected display.
    const Response through = send("Measure", kHandheldPath);
    ASSERT_EQ(through.code, 0);
    const auto read = emissiveXyz(values(colourOf(KvMeasurementSetGetMeasurementAtIndex(through.measurements(), 0),
                                                  "Spectral", "Emission")).data());
    const auto modelled = emissiveXyz(model->display().emissionThroughLut(180, 90, 30, luts).values().data());
    EXPECT_NEAR(read[1], modelled[1], modelled[1] * 0.005);

    // Each colour's truth comes from the model through the LUT, not from a new measurement, so 500
    // colours need no painting or reading.
    const lumeroc::test::PredictionError error = lumeroc::test::predictionError(
        path, [&](int r, int g, int b) { return emissiveXyz(model->display().emissionThroughLut(r, g, b, luts).values().data()); },
        500, 2021);
    // Removed before the checks, once the prediction has read it, so that a profile that misses
    // the limits leaves no file behind.
    QFile::remove(path);
    // A negative mean stands for a profile that could not be read. Without this check such a
    // result would pass the upper limit below.
    EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
    EXPECT_LT(error.mean, 0.5);
    EXPECT_LT(error.max, 2.0);
    std::cout << "profile measured through the daemon: mean dE2000 " << error.mean << ", max " << error.max << "\n";
    // The LUT belongs to the shared display and would outlast this test, changing any emission
    // reading taken afterwards.
    KvSetLinearLUTs(0, &status);
}
