// The simulated consumer spectrophotometer over a private lab: what its dial allows, and the
// events its event thread reports when the control file changes (waited for with a bounded wait
// on the callback's condition variable).
#include "PembrelSdk.h"

#include "InstrumentControl.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::string option(const char* name)
{
    const char* value = PEMBREL_GetOption(name);
    return value ? value : "<null>";
}

struct Heard
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<int, int>> events;

    // Whether `count` events have come within a generous bound.
    bool waitFor(size_t count)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(30), [&] { return events.size() >= count; });
    }
};

void hear(int32_t event, int32_t value, void* context)
{
    auto* heard = static_cast<Heard*>(context);
    std::lock_guard<std::mutex> guard(heard->lock);
    heard->events.emplace_back(event, value);
    heard->changed.notify_all();
}

class PembrelSdk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lab.addInstrument(QJsonObject{{"family", "Pembrel"}, {"serial", "PB-1001"}, {"vendorId", "0x7e57"},
                                      {"productId", "0x0621"}});
        const QString labPath = lab.write();
        controlFile = QFileInfo(labPath).dir().filePath(QStringLiteral("controls/PB-1001.json"));
        lab.placeChart(QStringLiteral("one.chart.json"),
                       lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 1, 2, {{0, 0, 0, 0}, {100, 0, 0, 0}}));
        turn("Substrate");
        ASSERT_EQ(PEMBREL_SetOption("Sim.LabFile", labPath.toUtf8().constData()), PEMBREL_OK) << option("LastErrorText");
    }

    void TearDown() override { PEMBREL_UnregisterEventCallback(hear); }

    void turn(const char* position, int presses = 0)
    {
        virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(controlFile);
        control.dial = QString::fromLatin1(position);
        control.buttonPresses += presses;
        ASSERT_TRUE(control.write(controlFile));
    }

    lumeroc::test::TestLab lab;
    QString controlFile;
};

TEST_F(PembrelSdk, MeasuresOnlyWhereTheDialAllowsAndWhenCalibrated)
{
    const struct
    {
        const char* position;
        const char* mode;
        bool calibrateFirst;
        int trigger;
    } cases[] = {
        {"Substrate", "SingleReflectance", false, PEMBREL_ERR_NOT_CALIBRATED},
        {"Ambient", "SingleReflectance", true, PEMBREL_ERR_WRONG_POSITION},
        {"Substrate", "SingleReflectance", true, PEMBREL_OK},
        {"Ambient", "SingleAmbientLight", true, PEMBREL_OK},
        {"WhiteTile", "SingleAmbientLight", true, PEMBREL_ERR_WRONG_POSITION},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(PEMBREL_SetOption("Reset", "All"), PEMBREL_OK);
        ASSERT_EQ(PEMBREL_SetOption("MeasurementMode", c.mode), PEMBREL_OK);
        if (c.calibrateFirst) {
            EXPECT_EQ(PEMBREL_Calibrate(), PEMBREL_ERR_WRONG_POSITION) << "the dial is not on the white tile";
            turn("WhiteTile");
            EXPECT_EQ(PEMBREL_Calibrate(), PEMBREL_OK);
        }
        turn(c.position);
        EXPECT_EQ(PEMBREL_TriggerMeasurement(), c.trigger) << c.position << " " << c.mode;
        EXPECT_EQ(PEMBREL_GetSampleCount(), c.trigger == PEMBREL_OK ? 1 : 0);
        float values[36];
        EXPECT_EQ(PEMBREL_GetSpectrum(values, 1), PEMBREL_ERR_NO_SAMPLE);
        EXPECT_EQ(PEMBREL_GetInstrumentState(),
                  std::string(c.position) == "WhiteTile" ? PEMBREL_STATE_ON_WHITE_TILE : PEMBREL_STATE_READY);
    }
}

TEST_F(PembrelSdk, RefusesOptionsItDoesNotTake)
{
    const std::pair<const char*, const char*> refused[] = {
        {"MeasurementMode", "Transmission"}, {"SensorPosition", "Ambient"}, {"SerialNumber", "X"},
        {"Colorimetric.Observer", "TenDegree"}, {"Reset", "Everything"}, {"Sim.Chart", "../x.chart.json"},
    };
    for (const auto& [name, value] : refused) {
        EXPECT_EQ(PEMBREL_SetOption(name, value), PEMBREL_ERR_INVALID_VALUE) << name << " = " << value;
        EXPECT_NE(option("LastErrorText"), "") << name;
    }
    EXPECT_EQ(option("MeasurementMode"), "SingleReflectance");
}

TEST_F(PembrelSdk, ReportsDialTurnsAndButtonPressesUntilUnregistered)
{
    Heard heard;
    ASSERT_EQ(PEMBREL_RegisterEventCallback(hear, &heard), PEMBREL_OK);
    auto waitFor = [&](size_t count) { return heard.waitFor(count); };
    turn("Ambient");
    ASSERT_TRUE(waitFor(1));
    turn("Ambient", 2);
    ASSERT_TRUE(waitFor(3));
    {
        std::lock_guard<std::mutex> guard(heard.lock);
        const std::vector<std::pair<int, int>> expected = {
            {PEMBREL_EVENT_DIAL, 3}, {PEMBREL_EVENT_BUTTON, 0}, {PEMBREL_EVENT_BUTTON, 0}};
        EXPECT_EQ(heard.events, expected);
    }
    EXPECT_EQ(option("SensorPosition"), "Ambient");

    // Once unregistration has returned, nothing more is heard: a turn made afterwards and then a
    // second registration's first event show that the old callback saw nothing in between.
    ASSERT_EQ(PEMBREL_UnregisterEventCallback(hear), PEMBREL_OK);
    turn("Projector", 1);
    Heard second;
    ASSERT_EQ(PEMBREL_RegisterEventCallback(hear, &second), PEMBREL_OK);
    turn("Substrate");
    {
        std::unique_lock<std::mutex> guard(second.lock);
        ASSERT_TRUE(second.changed.wait_for(guard, std::chrono::seconds(30), [&] { return !second.events.empty(); }));
        EXPECT_EQ(second.events.front(), std::make_pair(int(PEMBREL_EVENT_DIAL), 0));
    }
    std::lock_guard<std::mutex> guard(heard.lock);
    EXPECT_EQ(heard.events.size(), 3u);
}

// A look at the control file that finds something it cannot read changes nothing: the next good
// look presses the button once for one more press, not again for every press so far. The file is
// a pipe for that one look, so the test knows the event thread has opened it.
TEST_F(PembrelSdk, ALookAtAnUnreadableControlFilePressesNothing)
{
    Heard heard;
    ASSERT_EQ(PEMBREL_RegisterEventCallback(hear, &heard), PEMBREL_OK);
    auto waitFor = [&](size_t count) { return heard.waitFor(count); };
    turn("Ambient", 2);
    ASSERT_TRUE(waitFor(3));
    virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(controlFile);

    const QByteArray path = QFile::encodeName(controlFile);
    ASSERT_TRUE(QFile::remove(controlFile));
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    const int writer = ::open(path.constData(), O_WRONLY);   // returns once the event thread looks
    ASSERT_GE(writer, 0);
    EXPECT_EQ(::write(writer, "{\"button\": ", 12), 12);
    control.dial = QStringLiteral("Projector");
    control.buttonPresses += 1;
    ASSERT_TRUE(control.write(controlFile));   // in place of the pipe, for the look after this one
    ::close(writer);

    ASSERT_TRUE(waitFor(5));
    std::lock_guard<std::mutex> guard(heard.lock);
    const std::vector<std::pair<int, int>> expected = {{PEMBREL_EVENT_DIAL, 3},
                                                       {PEMBREL_EVENT_BUTTON, 0},
                                                       {PEMBREL_EVENT_BUTTON, 0},
                                                       {PEMBREL_EVENT_DIAL, 2},
                                                       {PEMBREL_EVENT_BUTTON, 0}};
    EXPECT_EQ(heard.events, expected);
}

} // namespace

// Printed sheets (drawn here: two rows of three 6 mm patches, the middle of the first row left
// bare) under the head: "patch" n is the n-th patch the lab finds in reading order on the sheet
// "page" names (the bare cell counted), and it reads as the printer model prints that patch's
// coverages.
TEST_F(PembrelSdk, ThePatchUnderTheHeadOfAPrintedSheetIsTheNthTheLabFinds)
{
    const double dpi = 100.0;
    auto px = [&](double mm) { return int(mm * dpi / 25.4 + 0.5); };
    const std::vector<std::vector<std::uint8_t>> patches{{200, 0, 0, 0}, {0, 0, 0, 0}, {0, 180, 40, 0},
                                                         {10, 20, 30, 40}, {0, 0, 255, 0}, {90, 90, 0, 90}};
    // The second sheet holds the same patches in the other order.
    const std::vector<std::vector<std::uint8_t>> second(patches.rbegin(), patches.rend());
    QString error;
    QStringList files;
    for (const auto* drawn : {&patches, &second}) {
        virtuallab::RasterPage sheet(int(80 * dpi / 25.4), int(60 * dpi / 25.4), 4, dpi);
        for (int i = 0; i < 6; ++i)
            for (int y = px(10 + 10 * (i / 3)); y < px(16 + 10 * (i / 3)); ++y)
                for (int x = px(10 + 10 * (i % 3)); x < px(16 + 10 * (i % 3)); ++x)
                    for (int c = 0; c < 4; ++c)
                        sheet.pixel(x, y)[c] = (*drawn)[std::size_t(i)][std::size_t(c)];
        files << QFileInfo(lab.path()).dir().filePath(QStringLiteral("sheet%1.tif").arg(files.size()));
        ASSERT_TRUE(sheet.save(files.last(), &error)) << error.toStdString();
    }
    const auto model = lab.load(&error);
    ASSERT_TRUE(model) << error.toStdString();
    ASSERT_FALSE(model->paperTray().placeSheets(QStringLiteral("sheet"), files, QStringLiteral("CMYK"), QString(), &error).isEmpty());

    ASSERT_EQ(PEMBREL_SetOption("Reset", "All"), PEMBREL_OK);
    ASSERT_EQ(PEMBREL_SetOption("MeasurementMode", "SingleReflectance"), PEMBREL_OK);
    turn("WhiteTile");
    ASSERT_EQ(PEMBREL_Calibrate(), PEMBREL_OK);
    turn("Substrate");
    for (auto [page, n] : {std::pair{-1, 1}, std::pair{-1, 4}, std::pair{1, 4}}) {
        virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(controlFile);
        control.patch = n;
        if (page >= 0)
            control.page = page;
        ASSERT_TRUE(control.write(controlFile));
        ASSERT_EQ(PEMBREL_TriggerMeasurement(), PEMBREL_OK) << option("LastErrorText");
        float values[36];
        ASSERT_EQ(PEMBREL_GetSpectrum(values, 0), PEMBREL_OK);
        std::vector<double> coverage;
        for (std::uint8_t v : (page == 1 ? second : patches)[std::size_t(n)])
            coverage.push_back(v / 255.0);
        const auto expected = model->printer().reflectance(coverage, *model->printer().paper(QString()), virtuallab::MeasurementCondition::M0);
        for (std::size_t band = 0; band < 36; ++band)
            EXPECT_NEAR(values[band], expected[band], 1e-5) << "sheet " << page << " patch " << n << " band " << band;
    }
}
