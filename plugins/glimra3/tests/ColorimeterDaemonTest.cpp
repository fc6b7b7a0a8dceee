// The three display colorimeter plug-ins end to end: "kvdd app" with glimra3, glimra2 and pmdl as
// its only plug-ins (DaemonProcess: a free loopback port, the test's temporary home), with a private
// copy of the virtual lab (noise off) that adds one colorimeter of each family. This process is the
// client, through the device-services library. Readings read this X display (xvfb-run); the truth
// they are judged by is computed here from the display model's spectrum with the engine's CIE
// functions, not by the lab's sensor code.

#include "Corvex.h"
#include "DaemonProcess.h"
#include "DeviceClient.h"
#include "LabDaemonSuite.h"
#include "InstrumentControl.h"
#include "KvHolder.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The vendor id, product id and serial in each path must match an instrument that SetUpTestSuite
// adds to the lab, because waitForDevices, send and device look the colorimeters up by these exact
// strings.
const char* kGlimra3Path = "\\\\?\\usb#vid_7e57&pid_0701#G3-3001#{virtuallab}";
const char* kGlimra2Path = "\\\\?\\usb#vid_7e57&pid_0711#G2-4001#{virtuallab}";
const char* kPmdlPath = "\\\\?\\usb#vid_7e58&pid_0721#PM-5001#{virtuallab}";
// The same colour is shown on the screen and fed to truth(), so a change here moves the reading
// and its expected value together.
const QColor kPatch(200, 120, 60);

using namespace lumeroc::test::kv;

// Comparing with std::string compares text, not pointers. A path that is neither of the first two
// falls through to "pmdl". The result must be spelled like the names the observers are registered
// under, since send() finds a response by it.
const char* deviceNameOf(const std::string& path)
{
    if (path == kGlimra3Path)
        return "glimra3";
    return path == kGlimra2Path ? "Glimra" : "pmdl";
}

// Copies share the set and the decoded data through the shared pointers, so a Response taken out
// of Heard stays usable while the vector there grows.
struct Response
{
    std::string device;
    std::string command;
    int code = 0;
    std::string message;
    std::shared_ptr<const KvHolder<KvMeasurementSetRef>> set;
    std::shared_ptr<const KvHolder<KvTypeRef>> data;   // the decoded data block

    // Null when the response carried no measurement set.
    KvMeasurementSetRef measurements() const { return set ? set->get() : nullptr; }
};

// Everything the daemon tells this process: responses, and each device's status announcements.
struct Heard
{
    // Guards both containers below. It is not recursive, so code that already holds it must not
    // call size() or announced().
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Response> responses;
    std::map<std::string, int> announcements;   // by device name

    size_t size()
    {
        std::lock_guard<std::mutex> guard(lock);
        return responses.size();
    }

    // Looking up a device that has not announced anything inserts a count of 0, which is why even
    // this reader needs the lock.
    int announced(const std::string& device)
    {
        std::lock_guard<std::mutex> guard(lock);
        return announcements[device];
    }
};

// One record for the whole suite: responses of earlier tests stay in it, so a test must search
// from a remembered index or compare counts before and after.
Heard heard;

// The context is the device name given at registration. Reading and decoding happen before the
// lock is taken, so a thread waiting on Heard is held up only for the append.
void observeResponse(void* context, KvDeviceCommandResponseRef r)
{
    Response record;
    record.device = static_cast<const char*>(context);
    readResponse(r, record);
    if (KvDataRef data = KvDeviceCommandResponseGetData(r)) {
        // A block that cannot be decoded leaves data null, which the tests see as a response
        // without data.
        if (auto decoded = KvAdopt(KvCoderCopyDecodedObjectFromData(data)))
            record.data = std::make_shared<const KvHolder<KvTypeRef>>(std::move(decoded));
    }
    std::lock_guard<std::mutex> guard(heard.lock);
    heard.responses.push_back(std::move(record));
    heard.changed.notify_all();
}

// Only the number of announcements per device is kept; what changed is read from the device
// itself.
void observeDevice(void* context, KvDeviceRef, int)
{
    std::lock_guard<std::mutex> guard(heard.lock);
    ++heard.announcements[static_cast<const char*>(context)];
    heard.changed.notify_all();
}

// Names come in the order of the measurement's colours, so position i here is also the index for
// KvMeasurementGetColorAtIndex. The tests check this list first and then pick a colour by
// position.
std::vector<std::string> colourSpaces(KvMeasurementRef m)
{
    std::vector<std::string> spaces;
    for (size_t i = 0; i < KvMeasurementGetColorCount(m); ++i)
        spaces.push_back(text(KvMeasurementColorGetColorSpace(KvMeasurementGetColorAtIndex(m, i))));
    return spaces;
}

struct Chromaticity
{
    double x, y, Y;
};

// Turns XYZ into x, y and luminance: {20, 30, 50} sums to 100 and gives x = 0.2, y = 0.3, Y = 30.
// Fewer than three values throw at the sum, before the unchecked indexing. An all-zero colour
// gives NaN coordinates, which fail the comparisons in the tests.
Chromaticity chromaticity(const std::vector<double>& xyz)
{
    const double sum = xyz.at(0) + xyz.at(1) + xyz.at(2);
    return {xyz[0] / sum, xyz[1] / sum, xyz[1]};
}

// One lab and one daemon serve every test here, so instrument settings and the count of injected
// readings carry over from test to test. Tests that change a setting others rely on put it back,
// and an extra "Measure" on the second or third colorimeter shifts which reading meets an injected
// value.
class ColorimeterDaemon : public lumeroc::test::LabDaemonSuite<ColorimeterDaemon>
{
protected:
    static void SetUpTestSuite()
    {
        // The lab is described in full before it is written, the daemon object exists before its
        // plug-in path is asked for, and the calibration file is in place before the daemon
        // starts.
        lab = std::make_unique<lumeroc::test::TestLab>();
        lab->addInstrument(QJsonObject{{"family", "Glimra3"}, {"name", "Glimra3"}, {"serial", "G3-3001"},
                                       {"vendorId", "0x7e57"}, {"productId", "0x0701"}, {"firmware", "3.1.0"}});
        // The second generation with its ambient head; its second automatic reading reports y = 0.
        lab->addInstrument(QJsonObject{{"family", "Glimra2"}, {"serial", "G2-4001"}, {"vendorId", "0x7e57"},
                                       {"productId", "0x0711"}, {"features", QJsonObject{{"ambientLight", true}}},
                                       {"faults", QJsonArray{QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"skip", 1},
                                                                         {"values", QJsonArray{120, 0.31, 0}}}}}});
        // The consumer colorimeter: its first reading fails in the SDK, its second and fourth report y = 0.
        lab->addInstrument(QJsonObject{{"family", "Pmdl"}, {"serial", "PM-5001"}, {"vendorId", "0x7e58"},
                                       {"productId", "0x0721"},
                                       {"faults", QJsonArray{QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"result", 4}},
                                                             QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"skip", 1},
                                                                         {"values", QJsonArray{50, 0.25, 0}}},
                                                             QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"skip", 3},
                                                                         {"values", QJsonArray{50, 0.25, 0}}}}}});
        // Differs from the 120 that the settings test stores as BacklightFrequency, so a measured
        // 240 cannot be that stored attribute handed back.
        lab->set(QStringLiteral("display.backlightFrequency"), 240);
        const QString labPath = lab->write();
        // An ASSERT inside a called function leaves only that function; this wrapper ends the
        // setup too.
        ASSERT_NO_FATAL_FAILURE(loadModel());

        makeDaemon({{QStringLiteral(GLIMRA3_PLUGIN_PATH), QStringLiteral("glimra3.kvdevice")},
                    {QStringLiteral(GLIMRA2_PLUGIN_PATH), QStringLiteral("glimra2.kvdevice")},
                    {QStringLiteral(PMDL_PLUGIN_PATH), QStringLiteral("pmdl.kvdevice")}});
        // A calibration file beside the daemon's glimra3 plug-in, where the SDK's support files live.
        const QString calibrations = QFileInfo(daemon->pluginPath(QStringLiteral("glimra3.kvdevice"))).absolutePath()
            + QStringLiteral("/Calibrations");
        ASSERT_TRUE(QDir().mkpath(calibrations));
        // The file is called desk.json but its key is "Desk"; the calibration test expects the
        // key, which shows that the name comes from the content.
        QFile file(calibrations + QStringLiteral("/desk.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"key": "Desk", "technology": 12, "matrix": [1, 0, 0, 0, 1, 0, 0, 0, 1]})");
        // Flushes QFile's buffer, so the whole file is on disk before the daemon starts.
        file.close();

        // The plug-ins poll their instruments every 0.2 s instead of every 3 s: the diffuser test
        // waits for the poll that sees the diffuser move, not for the user's interval.
        ASSERT_NO_FATAL_FAILURE(startDaemon(labPath, {{"KVDD_POLL_INTERVAL", "0.2"}}));
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterRegisterSourceName(centre, str("colorimeter-test"));
        // The context pointers are string literals, so they outlive this loop and stay valid for
        // later callbacks. The names are the ones deviceNameOf() returns.
        for (const char* name : {"glimra3", "Glimra", "pmdl"}) {
            KvDeviceCenterRegisterCommandResponseObserver(centre, const_cast<char*>(name), str(name), observeResponse, 1);
            KvDeviceCenterRegisterDeviceObserver(centre, const_cast<char*>(name), str(name), observeDevice);
        }
        // After this, tests can look up all three devices; attributes may still arrive later,
        // hence waitForAttribute().
        ASSERT_TRUE(daemon->waitForDevices({kGlimra3Path, kGlimra2Path, kPmdlPath})) << "the lab's three colorimeters";
    }

    // The observers are taken off before the suite is closed.
    static void TearDownTestSuite()
    {
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        for (const char* name : {"glimra3", "Glimra", "pmdl"}) {
            KvDeviceCenterUnregisterCommandResponseObserver(centre, const_cast<char*>(name), str(name));
            KvDeviceCenterUnregisterDeviceObserver(centre, const_cast<char*>(name), str(name));
        }
        closeSuite();
    }

    // Looked up afresh on each call, so a test sees the current device state; attribute() allows
    // for a null result.
    static KvDeviceRef device(const char* path)
    {
        return KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), str(path));
    }

    // Sends a command and waits for its one response.
    static Response send(const char* name, const char* path, std::vector<std::pair<const char*, const char*>> arguments = {},
                         KvDataRef data = nullptr)
    {
        // Taken before the command goes out. Taken later, a quick response could already lie below
        // the index and be missed; without it, the second of two "Measure" commands would find the
        // first one's response.
        const size_t from = heard.size();
        const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
        KvDeviceCommandSetDeviceName(command.get(), str(deviceNameOf(path)));
        KvDeviceCommandSetDevicePath(command.get(), str(path));
        for (auto& [k, v] : arguments)
            KvDeviceCommandSetArgument(command.get(), str(k), str(v));
        // Without a block the command carries none, which the "AddCalibration" test relies on.
        if (data)
            KvDeviceCommandSetData(command.get(), data);
        // Sent before the lock is taken, because observeResponse needs the same lock to store the
        // response.
        __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
        std::unique_lock<std::mutex> guard(heard.lock);
        // Returned as it stands when nothing arrives in 60 seconds: code 9999 matches no code the
        // tests expect, so a silent daemon shows up as a failed comparison and not as a hang.
        Response found{"", name, 9999, "no response", nullptr, nullptr};
        // The predicate runs once before the first wait, so a response that came between sending
        // and locking is found. The lock is released during each wait.
        heard.changed.wait_for(guard, std::chrono::seconds(60), [&] {
            for (size_t i = from; i < heard.responses.size(); ++i) {
                // Matching is by device and command name only, first hit wins, so two commands of
                // the same name must not be under way on one device at once.
                if (heard.responses[i].device == deviceNameOf(path) && heard.responses[i].command == name) {
                    found = heard.responses[i];
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Device states arrive without a response: look again at each event or half second.
    static bool waitUntil(const std::function<bool()>& condition, int halfSeconds = 120)
    {
        // The condition runs with this lock held, so it must not call heard.size(),
        // heard.announced() or send(), which lock the same mutex. The conditions used here read
        // device attributes only.
        std::unique_lock<std::mutex> guard(heard.lock);
        for (int i = 0; i < halfSeconds; ++i) {
            if (condition())
                return true;
            // Each wake-up, by event or by timeout, uses one round, so the default of 120 rounds
            // waits at most 60 seconds.
            heard.changed.wait_for(guard, std::chrono::milliseconds(500));
        }
        // One last look, for a state that arrived during the final wait.
        return condition();
    }

    // An unknown device gives an empty string, so a comparison fails normally without touching a
    // null device.
    static std::string attribute(const char* path, const char* key)
    {
        KvDeviceRef d = device(path);
        return d ? text(KvDeviceGetAttribute(d, str(key))) : "";
    }

    static bool waitForAttribute(const char* path, const char* key, const std::string& value)
    {
        return waitUntil([&] { return attribute(path, key) == value; });
    }

    // The first measurement of a successful "Measure".
    static KvMeasurementRef measured(const Response& response)
    {
        // EXPECT and ADD_FAILURE are used because gtest's ASSERT macros cannot return a value from
        // a function; callers stop on the null result themselves.
        EXPECT_EQ(response.code, 0) << response.message;
        if (!response.set || KvMeasurementSetGetCount(response.measurements()) != 1) {
            ADD_FAILURE() << "one measurement expected";
            return nullptr;
        }
        // The measurement belongs to the response's set. Callers pass a temporary Response, and
        // the pointer outlives it because the copy kept in heard.responses shares the same set.
        return KvMeasurementSetGetMeasurementAtIndex(response.measurements(), 0);
    }

    // The patch's XYZ from the display model's spectrum through the engine's CIE functions.
    static Chromaticity truth()
    {
        const virtuallab::Spectrum emission = model->display().emission8(kPatch.red(), kPatch.green(), kPatch.blue());
        KvColorRef xyz = KvConvertSpectralToXyz(emission.values().data(), nullptr, 0, 36, nullptr);
        // The coordinates are copied out before the colour is released.
        double c[3] = {};
        KvColorGetCoordinates(xyz, c, nullptr);
        KvColorRelease(xyz);
        return chromaticity({c[0], c[1], c[2]});
    }

    // Moves the diffuser by writing the instrument's control file. Both fields are written each
    // time, so a call with the default argument also attaches an instrument that an earlier call
    // detached.
    static void setDiffuser(bool over, bool attached = true)
    {
        virtuallab::InstrumentControl control;
        control.diffuser = over;
        control.attached = attached;
        QString error;
        ASSERT_TRUE(control.write(model->instrument(QStringLiteral("G3-3001"))->controlFile, &error)) << error.toStdString();
    }
};

TEST_F(ColorimeterDaemon, Glimra3ReadsThePatchRightOnlyWithTheDisplaysTechnology)
{
    ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
    lumeroc::test::ScreenPatch patch;
    ASSERT_TRUE(patch.show(kPatch));
    const Chromaticity expected = truth();
    const std::string own = model->display().settings().technology.toStdString();
    // The loop below treats CCFL_IPS and LED_OLED as wrong for this display, so the test makes
    // sense only while the display's own technology is a third one.
    ASSERT_EQ(own, "LED_WHITE_IPS");

    // The match is exact, including the trailing space. Waiting here lets the following lines read
    // the connected state at once.
    EXPECT_TRUE(waitForAttribute(kGlimra3Path, "ProductName", "Glimra3 ")) << "the connected instrument's state";
    EXPECT_EQ(attribute(kGlimra3Path, "DisplayName"), "Glimra 3");
    EXPECT_EQ(text(KvDeviceGetSerialNumber(device(kGlimra3Path))), "G3-3001");
    EXPECT_EQ(text(KvDeviceGetMode(device(kGlimra3Path))), "SingleEmission");

    // The lower-case key comes last on purpose of order: the check after the loop reads the
    // attribute it leaves behind, spelled LED_OLED.
    for (const std::string& key : {own, std::string("CCFL_IPS"), std::string("led_oled")}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "Calibration_InternalKey"}, {"value", key.c_str()}}).code, 0);
        KvMeasurementRef m = measured(send("Measure", kGlimra3Path));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(colourSpaces(m), std::vector<std::string>{"XYZ"});
        const Chromaticity got = chromaticity(values(KvMeasurementGetColorAtIndex(m, 0)));
        // The right key must come within 0.5 % in luminance and 0.002 in x and y. A wrong key must
        // miss by more than 0.005 in at least one of x and y, well outside that tolerance, so no
        // reading can satisfy both branches.
        if (key == own) {
            EXPECT_NEAR(got.Y, expected.Y, 0.005 * expected.Y);
            EXPECT_NEAR(got.x, expected.x, 0.002);
            EXPECT_NEAR(got.y, expected.y, 0.002);
        } else {
            EXPECT_GT(std::max(std::abs(got.x - expected.x), std::abs(got.y - expected.y)), 0.005);
        }
    }
    EXPECT_EQ(attribute(kGlimra3Path, "Calibration_InternalKey"), "LED_OLED") << "the key matched ignoring case";
    EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "Calibration_InternalKey"}, {"value", "NoSuchKey"}}).code, 9);
    // Later tests share the instrument, so the display's own calibration is selected again.
    ASSERT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "Calibration_InternalKey"}, {"value", own.c_str()}}).code, 0);
}

TEST_F(ColorimeterDaemon, Glimra3SettingsAnswerWhatTheyDo)
{
    // The controller's names reach the instrument and come back as attributes.
    EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "MeasurementMode"}, {"value", "LCDsim"}}).code, 0);
    // Read straight after the response without waiting: the new attribute has to be visible to the
    // client by the time the response is.
    EXPECT_EQ(attribute(kGlimra3Path, "MeasurementMode"), "LCDsim");
    EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "BacklightFrequency"}, {"value", "120"}}).code, 0);
    EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "LEDRepetition"}, {"value", "200"}}).code, 0);
    EXPECT_EQ(attribute(kGlimra3Path, "LEDRepetition"), "200");

    // Values that would wrap or fall back silently are refused and change nothing.
    struct Case { const char* key; const char* value; int code; };
    // Cut to eight bits, 300 would become 44 and -1 would become 255; cut to sixteen, 70000 would
    // become 4464. Each would look like a valid setting. Mode names are case-sensitive, unlike
    // calibration keys, so "lcd" is refused. LuminanceUnits answers 15, unlike an unknown key,
    // which answers 9.
    const Case refused[] = {
        {"LEDRepetition", "300", 9},
        {"LEDRepetition", "-1", 9},
        {"MeasurementMode", "lcd", 9},
        {"MeasurementMode", "Turbo", 9},
        {"BacklightFrequency", "70000", 9},
        {"BacklightFrequency", "fast", 9},
        {"NoSuchKey", "1", 9},
        {"LuminanceUnits", "cd", 15},
    };
    for (const Case& c : refused)
        EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", c.key}, {"value", c.value}}).code, c.code) << c.key << " " << c.value;
    // Here 256 would be 0 in eight bits. The LEDConfig beside it is valid, yet the command as a
    // whole is refused; the next lines check that the values accepted earlier are still in place.
    EXPECT_EQ(send("SetLed", kGlimra3Path, {{"LEDConfig", "FLASH"}, {"LEDRepetition", "256"}}).code, 9);
    EXPECT_EQ(attribute(kGlimra3Path, "LEDRepetition"), "200");
    EXPECT_EQ(attribute(kGlimra3Path, "MeasurementMode"), "LCDsim");
    // This attribute is a number, not text, so it is fetched as an object and must still hold the
    // accepted 120 after 70000 and "fast" were refused.
    KvTypeRef frequency = KvDeviceGetAttributeForKey(device(kGlimra3Path), str("BacklightFrequency"));
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(KvNumberGetInteger(static_cast<KvNumberRef>(const_cast<void*>(frequency))), 120);

    EXPECT_EQ(send("SetLed", kGlimra3Path, {{"LEDConfig", "PULSE"}, {"LEDOffTime", "7.5"}, {"LEDOnTime", "1.4"}, {"LEDRepetition", "128"}}).code, 0);
    EXPECT_EQ(attribute(kGlimra3Path, "LEDConfig"), "PULSE");
    EXPECT_EQ(send("SetMode", kGlimra3Path, {{"Mode", "SingleAmbientLight"}}).code, 4) << "the mode follows the diffuser";
    const Response backlight = send("MeasureBacklightFrequency", kGlimra3Path);
    EXPECT_EQ(backlight.code, 0);
    ASSERT_TRUE(backlight.data);
    // The type is checked before the cast, since the decoded block could hold any kind of object.
    ASSERT_EQ(KvGetTypeID(backlight.data->get()), KvNumberGetTypeID());
    EXPECT_EQ(KvNumberGetInteger(static_cast<KvNumberRef>(const_cast<void*>(backlight.data->get()))), 240)
        << "the lab display's backlight";
    // Puts back the LCD mode for the tests that follow.
    EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "MeasurementMode"}, {"value", "LCD"}}).code, 0);
}

TEST_F(ColorimeterDaemon, Glimra3CalibrationsListAndAddOnlyFromItsFolder)
{
    const Response listed = send("GetCalibrations", kGlimra3Path);
    ASSERT_EQ(listed.code, 0);
    ASSERT_TRUE(listed.data);
    KvTypeRef root = listed.data->get();
    // The casts below are valid only for an array, so a different root ends the test here.
    ASSERT_EQ(KvGetTypeID(root), KvArrayGetTypeID());
    auto* entries = static_cast<KvArrayRef>(const_cast<void*>(root));
    std::vector<std::string> keys, types;
    for (size_t i = 0; i < KvArrayGetCount(entries); ++i) {
        auto* entry = static_cast<KvDictionaryRef>(const_cast<void*>(KvArrayGetValueAtIndex(entries, i)));
        keys.push_back(text(static_cast<KvStringRef>(const_cast<void*>(KvDictionaryGetObjectForCKey(entry, "InternalKey")))));
        types.push_back(text(static_cast<KvStringRef>(const_cast<void*>(KvDictionaryGetObjectForCKey(entry, "TypeString")))));
    }
    // The generic entry comes first, followed by the lab's technologies in the model's order.
    std::vector<std::string> expected = {"__Generic CMF__"};
    for (const auto& t : model->displayTechnologies())
        expected.push_back(t.key.toStdString());
    // Keeps the range in the next comparison inside keys. A longer list is accepted, because
    // further calibrations may follow the built-in ones.
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + long(expected.size())), expected);
    EXPECT_EQ(types[0], "CMF");
    EXPECT_EQ(types[1], "LED_WHITE_IPS");

    // A client names a file of the plug-in's calibration folder and nothing else.
    for (const char* name : {"/etc/passwd", "../glimra3.kvdevice", "..", "", "sub/desk.json", "a\\b"})
        EXPECT_EQ(send("AddCalibrationFromFile", kGlimra3Path, {{"filename", name}}).code, 9) << name;
    EXPECT_EQ(send("AddCalibration", kGlimra3Path).code, 9) << "no data block";
    // The one accepted form: a plain file name, found in the folder that SetUpTestSuite filled.
    const Response added = send("AddCalibrationFromFile", kGlimra3Path, {{"filename", "desk.json"}});
    EXPECT_EQ(added.code, 0) << added.message;
    EXPECT_EQ(attribute(kGlimra3Path, "Calibration_InternalKey"), "Desk");

    // Same content as desk.json under another key, so the attribute can change to "Sent" only if
    // this block was taken.
    const QByteArray block = R"({"key": "Sent", "technology": 12, "matrix": [1, 0, 0, 0, 1, 0, 0, 0, 1]})";
    const auto data = KvAdopt(KvDataCreateWithBytes(block.constData(), size_t(block.size())));
    EXPECT_EQ(send("AddCalibration", kGlimra3Path, {}, data.get()).code, 0);
    EXPECT_EQ(attribute(kGlimra3Path, "Calibration_InternalKey"), "Sent");
    // Broken JSON gets its own code, 58, apart from the 9 for a command with no block at all.
    const QByteArray bad = "{";
    const auto badData = KvAdopt(KvDataCreateWithBytes(bad.constData(), size_t(bad.size())));
    EXPECT_EQ(send("AddCalibration", kGlimra3Path, {}, badData.get()).code, 58) << "calibration data error";
    // Leaves the instrument on the display's calibration and not on the identity matrix just sent.
    ASSERT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "Calibration_InternalKey"}, {"value", "LED_WHITE_IPS"}}).code, 0);
}

TEST_F(ColorimeterDaemon, Glimra3DiffuserSwitchesToAmbientWithOneAnnouncement)
{
    ASSERT_TRUE(waitForAttribute(kGlimra3Path, "DiffuserPosition", "off"));
    // Counted after the starting state has arrived and before the diffuser moves, so the
    // difference holds only what the move caused.
    const int before = heard.announced("glimra3");
    setDiffuser(true);
    // The poll timer sees it; no command is sent meanwhile, so the state that arrives comes
    // with the poll's own announcement.
    ASSERT_TRUE(waitUntil([] { return attribute(kGlimra3Path, "DiffuserPosition") == "on"; }));
    // Position, mode list and mode must change in a single announcement; a client would otherwise
    // see a half-changed device in between.
    EXPECT_EQ(heard.announced("glimra3") - before, 1);
    KvArrayRef modes = KvDeviceGetModes(device(kGlimra3Path));
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(KvArrayGetCount(modes), 1u);
    EXPECT_EQ(text(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(modes, 0)))), "SingleAmbientLight");
    EXPECT_EQ(text(KvDeviceGetMode(device(kGlimra3Path))), "SingleAmbientLight");

    KvMeasurementRef m = measured(send("Measure", kGlimra3Path));
    ASSERT_NE(m, nullptr);
    // Under the diffuser the reading is an illuminance, so LUX stands where emission has XYZ, and
    // the value is read from position 1 below.
    EXPECT_EQ(colourSpaces(m), (std::vector<std::string>{"yxY", "LUX"}));
    const std::vector<double> lux = values(KvMeasurementGetColorAtIndex(m, 1));
    ASSERT_EQ(lux.size(), 1u);
    EXPECT_NEAR(lux[0], 250.0, 2.5) << "a 250 lx room";

    // A diffuser read that fails (the instrument stops answering) tells nothing: the device stays
    // in ambient mode rather than flipping to emission.
    setDiffuser(true, false);
    // The command fails with 29 because the instrument is detached; the checks after it show that
    // the last known position and mode are kept.
    EXPECT_EQ(send("SetAttribute", kGlimra3Path, {{"key", "MeasurementMode"}, {"value", "LCD"}}).code, 29);
    EXPECT_EQ(attribute(kGlimra3Path, "DiffuserPosition"), "on");
    EXPECT_EQ(text(KvDeviceGetMode(device(kGlimra3Path))), "SingleAmbientLight");

    // Attaches the instrument again as well as uncovering it, and the wait below leaves it in
    // emission mode for other tests.
    setDiffuser(false);
    ASSERT_TRUE(waitUntil([] { return attribute(kGlimra3Path, "DiffuserPosition") == "off"; }));
    EXPECT_EQ(text(KvDeviceGetMode(device(kGlimra3Path))), "SingleEmission");
}

TEST_F(ColorimeterDaemon, SecondGenerationReadsYxyAndXyzAndRefusesYZero)
{
    ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
    lumeroc::test::ScreenPatch patch;
    ASSERT_TRUE(patch.show(kPatch));
    const Chromaticity expected = truth();
    EXPECT_TRUE(waitForAttribute(kGlimra2Path, "DisplayName", "Glimra"));
    // The lab's serial G2-4001 reaches the client as its digits only.
    EXPECT_EQ(text(KvDeviceGetSerialNumber(device(kGlimra2Path))), "24001");

    // "LCD" selects calibration 1, the lab's first technology: the display's own.
    EXPECT_EQ(send("SetScreenType", kGlimra2Path, {{"value", "LCD"}}).code, 0);
    // The first automatic reading, which the injected value skips.
    KvMeasurementRef m = measured(send("Measure", kGlimra2Path));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(text(KvMeasurementGetMode(m)), "Emissive");
    ASSERT_EQ(colourSpaces(m), (std::vector<std::string>{"yxY", "XYZ"}));
    // The order is y, x, Y, so index 2 is compared with the luminance, 1 with x and 0 with y.
    const std::vector<double> yxY = values(KvMeasurementGetColorAtIndex(m, 0));
    const Chromaticity got = chromaticity(values(KvMeasurementGetColorAtIndex(m, 1)));
    ASSERT_EQ(yxY.size(), 3u);
    EXPECT_NEAR(yxY[2], expected.Y, 0.005 * expected.Y);
    EXPECT_NEAR(yxY[1], expected.x, 0.002);
    EXPECT_NEAR(yxY[0], expected.y, 0.002);
    EXPECT_NEAR(got.Y, expected.Y, 0.005 * expected.Y);
    EXPECT_NEAR(got.x, expected.x, 0.002);
    EXPECT_NEAR(got.y, expected.y, 0.002);

    // Ambient through the instrument's mode list.
    ASSERT_EQ(send("SetMode", kGlimra2Path, {{"Mode", "SingleAmbientLight"}}).code, 0);
    // The injected y = 0 is tied to the second bvoAutoMeasureYxy call. The test expects it on the
    // next emission reading, so this ambient reading must not count as one.
    KvMeasurementRef room = measured(send("Measure", kGlimra2Path));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(colourSpaces(room), (std::vector<std::string>{"yxY", "LUX"}));
    EXPECT_NEAR(values(KvMeasurementGetColorAtIndex(room, 1)).at(0), 250.0, 2.5);
    ASSERT_EQ(send("SetMode", kGlimra2Path, {{"Mode", "SingleEmission"}}).code, 0);

    // The second automatic reading reports y = 0 (injected): no XYZ of inf or NaN, but 14.
    const Response zero = send("Measure", kGlimra2Path);
    // XYZ needs X = x * Y / y, which for the injected Y = 120, x = 0.31, y = 0 divides by zero;
    // the reading is answered as a failure and brings no measurement.
    EXPECT_EQ(zero.code, 14);
    EXPECT_FALSE(zero.set && KvMeasurementSetGetCount(zero.measurements()) > 0);

    // Settings: the SDK's status is the answer; a value that is no number is refused unasked.
    struct Case { const char* command; const char* key; const char* value; int code; };
    // The accepted "2" comes before the refused "99" and "one", so the attribute check after the
    // loop can show that refusals leave calibration 2 active.
    const Case cases[] = {
        {"SetAttribute", "ActiveCalibration", "2", 0},
        {"SetAttribute", "ActiveCalibration", "99", 9},
        {"SetAttribute", "ActiveCalibration", "one", 9},
        {"SetAttribute", "IntegrationTime", "0.5", 0},
        {"SetAttribute", "IntegrationTime", "slow", 9},
        {"SetAttribute", "Other", "1", 9},
        {"SetDisplayMeasureType", nullptr, "1", 15},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<const char*, const char*>> arguments = {{"value", c.value}};
        // SetDisplayMeasureType is sent with a value only; its null key must not be turned into a
        // string.
        if (c.key)
            arguments.emplace_back("key", c.key);
        const Response r = send(c.command, kGlimra2Path, arguments);
        EXPECT_EQ(r.code, c.code) << c.command << " " << (c.key ? c.key : "") << " " << c.value;
        if (r.code != 0) {
            EXPECT_EQ(r.message, "{ERROR}");
        }
    }
    KvTypeRef active = KvDeviceGetAttributeForKey(device(kGlimra2Path), kKvDeviceAttributeActiveCalibration);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(KvNumberGetInteger(static_cast<KvNumberRef>(const_cast<void*>(active))), 2);
    EXPECT_EQ(send("SetScreenType", kGlimra2Path, {{"value", "lcd"}}).code, 0) << "any other text: calibration 0";
}

TEST_F(ColorimeterDaemon, ConsumerColorimeterAnswersFailuresWithTheSdksText)
{
    EXPECT_TRUE(waitForAttribute(kPmdlPath, "DisplayName", "Pembrel Vanto"));
    EXPECT_EQ(text(KvDeviceGetSerialNumber(device(kPmdlPath))), "PM-5001");
    // The readings of this test run in a fixed sequence set by the lab: the first fails with SDK
    // result 4, the second gives y = 0, the third is good, the fourth gives y = 0 again.
    const Response failed = send("Measure", kPmdlPath);
    EXPECT_EQ(failed.code, 14) << "the SDK's own number means nothing to a client";
    EXPECT_EQ(failed.message, "The colorimeter does not answer");
    const Response zero = send("Measure", kPmdlPath);
    EXPECT_EQ(zero.code, 14) << "y = 0 has no XYZ";
    // Third reading: it succeeds, so the SDK's latest reading text is one of success when the
    // refused setting below is answered.
    KvMeasurementRef m = measured(send("Measure", kPmdlPath));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(colourSpaces(m), (std::vector<std::string>{"yxY", "XYZ"}));
    EXPECT_EQ(send("SetScreenType", kPmdlPath, {{"value", "LCD"}}).code, 15);
    const Response refused = send("SetAttribute", kPmdlPath, {{"key", "ActiveCalibration"}, {"value", "99"}});
    EXPECT_EQ(refused.code, 9);
    EXPECT_NE(refused.message, "No error") << "no SDK text of a reading for another failure";
    // Fourth reading, y = 0. It comes just before SetMode so that the text of a failed reading is
    // the most recent one when that command is refused for a different reason.
    EXPECT_EQ(send("Measure", kPmdlPath).code, 14);
    const Response mode = send("SetMode", kPmdlPath, {{"Mode", "SingleAmbientLight"}});
    EXPECT_EQ(mode.code, 7);
    EXPECT_NE(mode.message, "The colorimeter cannot read here") << "the last reading's text belongs to that reading";
    // Calibrate succeeds even right after a failed reading and a refused mode.
    EXPECT_EQ(send("Calibrate", kPmdlPath).code, 0);
}

} // namespace
