#include "Glimra3Sdk.h"

#include "InstrumentControl.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using lumeroc::test::ScreenPatch;
using lumeroc::test::TestLab;
using virtuallab::InstrumentControl;
using virtuallab::Xyz;

namespace {

struct Chromaticity
{
    double x, y, Y;
};

Chromaticity chromaticity(double X, double Y, double Z)
{
    const double sum = X + Y + Z;
    return {X / sum, Y / sum, Y};
}

// A private lab with a retail and a consumer colorimeter, which the SDK loads on initialisation.
class Glimra3SdkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testLab.addInstrument(QJsonObject{{"family", "Glimra3"}, {"name", "Glimra3"}, {"serial", "G3-3001"},
                                          {"vendorId", "0x7e57"}, {"productId", "0x0701"}, {"firmware", "3.1.0"}});
        testLab.addInstrument(QJsonObject{{"family", "Glimra3"}, {"name", "Pembrel Display"}, {"serial", "G3-3002"},
                                          {"vendorId", "0x7e57"}, {"productId", "0x0702"}, {"productType", 2}});
    }

    void TearDown() override
    {
        glimra3Destroy();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    // Writes the lab, points the SDK at it and opens the retail instrument.
    glimra3Handle open()
    {
        QString error;
        lab = testLab.load(&error);
        EXPECT_TRUE(lab) << error.toStdString();
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.path().toUtf8());
        glimra3Destroy();
        EXPECT_EQ(glimra3Initialize(), GLIMRA3_SUCCESS);
        glimra3Handle handle = 0;
        EXPECT_EQ(glimra3GetDeviceHandle(0, &handle), GLIMRA3_SUCCESS);
        EXPECT_EQ(glimra3DeviceQuickOpen(handle), GLIMRA3_SUCCESS);
        return handle;
    }

    QString controlFile(const char* serial) const
    {
        return lab->instrument(QLatin1String(serial))->controlFile;
    }

    Chromaticity measure(glimra3Handle h)
    {
        double xyz[3] = {};
        EXPECT_EQ(glimra3MeasureXYZ(h, xyz), GLIMRA3_SUCCESS);
        return chromaticity(xyz[0], xyz[1], xyz[2]);
    }

    glimra3Status select(glimra3Handle h, const char* key)
    {
        glimra3CalibrationEntry entry{};
        std::snprintf(entry.key, sizeof(entry.key), "%s", key);
        return glimra3SetCalibration(h, &entry);
    }

    TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

} // namespace

TEST_F(Glimra3SdkTest, ListsTheLabsColorimetersWithTheirPathsAndInformation)
{
    const glimra3Handle h = open();
    ASSERT_EQ(glimra3GetNumberOfDevices(), 2);
    char path[4096] = {};
    ASSERT_EQ(glimra3FuncGetDevicePath(h, path, sizeof path), GLIMRA3_SUCCESS);
    EXPECT_EQ(QString::fromUtf8(path), lab->instrument(QStringLiteral("G3-3001"))->devicePath);
    char tiny[8] = {};
    EXPECT_EQ(glimra3FuncGetDevicePath(h, tiny, sizeof tiny), GLIMRA3_ERR_INVALID_PARAMETER);

    char serial[255] = {};
    ASSERT_EQ(glimra3GetSerialNumber(h, serial), GLIMRA3_SUCCESS);
    EXPECT_STREQ(serial, "G3-3001");
    glimra3DeviceInfo info{};
    ASSERT_EQ(glimra3GetDeviceInfo(h, &info), GLIMRA3_SUCCESS);
    EXPECT_EQ(info.productType, 1);
    EXPECT_STREQ(info.firmwareVersion, "3.1.0");
    EXPECT_EQ(glimra3SupportsAIOMode(h), GLIMRA3_SUCCESS);

    glimra3Handle consumer = 0;
    ASSERT_EQ(glimra3GetDeviceHandle(1, &consumer), GLIMRA3_SUCCESS);
    EXPECT_EQ(glimra3GetDeviceInfo(consumer, &info), GLIMRA3_ERR_NOT_OPEN);
    ASSERT_EQ(glimra3DeviceQuickOpen(consumer), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3GetDeviceInfo(consumer, &info), GLIMRA3_SUCCESS);
    EXPECT_EQ(info.productType, 2);
    EXPECT_STREQ(info.productName, "Pembrel Display");
    EXPECT_NE(glimra3SupportsAIOMode(consumer), GLIMRA3_SUCCESS);
    EXPECT_EQ(glimra3GetDeviceHandle(2, &consumer), GLIMRA3_ERR_NOT_FOUND);

    // After destroy the old handles are unknown, also to a new initialisation.
    glimra3Destroy();
    EXPECT_EQ(glimra3GetNumberOfDevices(), 0);
    ASSERT_EQ(glimra3Initialize(), GLIMRA3_SUCCESS);
    EXPECT_EQ(glimra3GetSerialNumber(h, serial), GLIMRA3_ERR_NOT_FOUND);
}

TEST_F(Glimra3SdkTest, CalibrationListHoldsTheGenericFitAndTheLabsTechnologies)
{
    const glimra3Handle h = open();
    int32_t count = 0;
    glimra3CalibrationEntry** entries = nullptr;
    ASSERT_EQ(glimra3GetCalibrationList(h, &count, &entries), GLIMRA3_SUCCESS);
    ASSERT_EQ(count, 4);
    struct Expected { const char* key; int source; int technology; };
    const Expected expected[] = {{"__Generic CMF__", GLIMRA3_CS_GENERIC_CMF, 0},
                                 {"LED_WHITE_IPS", GLIMRA3_CS_GENERIC_DISPLAY, 9},
                                 {"CCFL_IPS", GLIMRA3_CS_GENERIC_DISPLAY, 3},
                                 {"LED_OLED", GLIMRA3_CS_GENERIC_DISPLAY, 15}};
    for (int i = 0; i < count; ++i) {
        EXPECT_STREQ(entries[i]->key, expected[i].key);
        EXPECT_EQ(entries[i]->source, expected[i].source) << expected[i].key;
        EXPECT_EQ(entries[i]->displayTechnology, expected[i].technology) << expected[i].key;
    }
    glimra3CalibrationEntry* current = nullptr;
    ASSERT_EQ(glimra3GetCalibration(h, &current), GLIMRA3_SUCCESS);
    EXPECT_STREQ(current->key, "__Generic CMF__");

    ASSERT_EQ(glimra3SetCalibration(h, entries[2]), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3GetCalibration(h, &current), GLIMRA3_SUCCESS);
    EXPECT_STREQ(current->key, "CCFL_IPS");
    EXPECT_EQ(select(h, "ccfl_ips"), GLIMRA3_ERR_INVALID_PARAMETER);   // the SDK's keys are exact
    EXPECT_EQ(glimra3SetCalibration(h, nullptr), GLIMRA3_ERR_INVALID_PARAMETER);
}

TEST_F(Glimra3SdkTest, DisplaysTechnologyCalibrationReadsTheTrueColour)
{
    if (!ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (CTest runs it on an X server of its own)";
    const glimra3Handle h = open();
    ScreenPatch patch;
    ASSERT_TRUE(patch.show(QColor(200, 120, 60)));
    // The truth straight from the display's spectrum and the CIE functions.
    const Xyz t = lab->colorimetry().absoluteXyz(lab->display().emission8(200, 120, 60));
    const Chromaticity truth = chromaticity(t.X, t.Y, t.Z);

    const Chromaticity generic = measure(h);
    EXPECT_GT(std::hypot(generic.x - truth.x, generic.y - truth.y), 0.002);

    ASSERT_EQ(select(h, "LED_WHITE_IPS"), GLIMRA3_SUCCESS);
    const Chromaticity own = measure(h);
    EXPECT_NEAR(own.Y, truth.Y, 0.005 * truth.Y);
    EXPECT_NEAR(own.x, truth.x, 0.002);
    EXPECT_NEAR(own.y, truth.y, 0.002);

    for (const char* other : {"CCFL_IPS", "LED_OLED"}) {
        ASSERT_EQ(select(h, other), GLIMRA3_SUCCESS);
        const Chromaticity off = measure(h);
        EXPECT_GT(std::max(std::abs(off.x - truth.x), std::abs(off.y - truth.y)), 0.005) << other;
    }
}

TEST_F(Glimra3SdkTest, DiffuserAndPlugFollowTheControlFile)
{
    const glimra3Handle h = open();
    uint8_t position = 9;
    ASSERT_EQ(glimra3ReadDiffuserPosition(h, &position), GLIMRA3_SUCCESS);
    EXPECT_EQ(position, 0);
    double values[4] = {};
    EXPECT_EQ(glimra3MeasureAmbient(h, values), GLIMRA3_ERR_DIFFUSER);

    InstrumentControl control;
    control.diffuser = true;
    ASSERT_TRUE(control.write(controlFile("G3-3001")));
    ASSERT_EQ(glimra3ReadDiffuserPosition(h, &position), GLIMRA3_SUCCESS);
    EXPECT_EQ(position, 1);
    double xyz[3] = {};
    EXPECT_EQ(glimra3MeasureXYZ(h, xyz), GLIMRA3_ERR_DIFFUSER);
    ASSERT_EQ(glimra3MeasureAmbient(h, values), GLIMRA3_SUCCESS);
    EXPECT_NEAR(values[0], 250.0, 2.5);   // the default lab's room: 250 lx of D50
    // The diffuser reads through the generic fit, close to the room light's chromaticity.
    const Xyz room = lab->colorimetry().absoluteXyz(lab->display().ambientIrradiance());
    const Chromaticity truth = chromaticity(room.X, room.Y, room.Z);
    EXPECT_NEAR(values[1], truth.x, 0.01);
    EXPECT_NEAR(values[2], truth.y, 0.01);
    EXPECT_NEAR(values[1] + values[2] + values[3], 1.0, 1e-9);

    control.attached = false;
    ASSERT_TRUE(control.write(controlFile("G3-3001")));
    EXPECT_EQ(glimra3ReadDiffuserPosition(h, &position), GLIMRA3_ERR_COMMUNICATION);
}

TEST_F(Glimra3SdkTest, LabFaultsFireForTheirCall)
{
    testLab.set(QStringLiteral("instruments[3].faults"),
                QJsonArray{QJsonObject{{"call", "glimra3GetMeasurementMode"}, {"result", -603}, {"skip", 1}}});
    const glimra3Handle h = open();
    int32_t mode = -1;
    EXPECT_EQ(glimra3GetMeasurementMode(h, &mode), GLIMRA3_SUCCESS);
    EXPECT_EQ(glimra3GetMeasurementMode(h, &mode), -603);
    EXPECT_EQ(glimra3GetMeasurementMode(h, &mode), GLIMRA3_SUCCESS);
}

TEST_F(Glimra3SdkTest, SettingsRefuseValuesOutOfRange)
{
    const glimra3Handle h = open();
    struct Case { const char* what; glimra3Status status; };
    const Case cases[] = {
        {"mode 9", glimra3SetMeasurementMode(h, 9)},
        {"mode -1", glimra3SetMeasurementMode(h, -1)},
        {"LED configuration 2", glimra3SetLEDControl(h, 2, 1.0, 1.0, 3)},
        {"negative LED time", glimra3SetLEDControl(h, 1, -1.0, 1.0, 3)},
        {"sync 2", glimra3SetBacklightFreqSync(h, 2)},
        {"integration time 0", glimra3SetIntegrationTime(h, 0.0)},
        {"NaN LCD time", glimra3SetTargetLCDTime(h, std::nan(""))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, GLIMRA3_ERR_INVALID_PARAMETER) << c.what;

    ASSERT_EQ(glimra3SetMeasurementMode(h, GLIMRA3_MODE_LCD_SIM), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3SetLEDControl(h, 1, 2.5, 0.5, 200), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3SetBacklightFreq(h, 60000), GLIMRA3_SUCCESS);
    int32_t mode = 0, config = 0;
    double off = 0, on = 0;
    uint8_t repetition = 0;
    uint16_t frequency = 0;
    ASSERT_EQ(glimra3GetMeasurementMode(h, &mode), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3GetLEDControlSettings(h, &config, &off, &on, &repetition), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3GetBacklightFreq(h, &frequency), GLIMRA3_SUCCESS);
    EXPECT_EQ(mode, GLIMRA3_MODE_LCD_SIM);
    EXPECT_EQ(config, 1);
    EXPECT_EQ(off, 2.5);
    EXPECT_EQ(on, 0.5);
    EXPECT_EQ(repetition, 200);
    EXPECT_EQ(frequency, 60000);
}

TEST_F(Glimra3SdkTest, AddedCalibrationsBecomeCurrentAndBadDataIsRefused)
{
    const glimra3Handle h = open();
    const QByteArray good = R"({"key": "Mine", "displayName": "Desk", "technology": 12,
                                "matrix": [2, 0, 0, 0, 2, 0, 0, 0, 2]})";
    struct Case { const char* what; QByteArray data; glimra3Status status; };
    const Case cases[] = {
        {"not JSON", "{", GLIMRA3_ERR_CALIBRATION_DATA},
        {"no key", R"({"matrix": [1,0,0,0,1,0,0,0,1]})", GLIMRA3_ERR_CALIBRATION_DATA},
        {"key too long", R"({"key": "0123456789012345678901234567890123", "matrix": [1,0,0,0,1,0,0,0,1]})",
         GLIMRA3_ERR_CALIBRATION_DATA},
        {"eight numbers", R"({"key": "k", "matrix": [1,0,0,0,1,0,0,0]})", GLIMRA3_ERR_CALIBRATION_DATA},
        {"a text in the matrix", R"({"key": "k", "matrix": [1,0,0,0,1,0,0,0,"1"]})", GLIMRA3_ERR_CALIBRATION_DATA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glimra3SetCalibrationFromBuffer(h, reinterpret_cast<const uint8_t*>(c.data.constData()),
                                                  size_t(c.data.size())),
                  c.status)
            << c.what;
    }
    EXPECT_EQ(glimra3SetCalibrationFromBuffer(h, nullptr, 0), GLIMRA3_ERR_INVALID_PARAMETER);
    int32_t count = 0;
    glimra3CalibrationEntry** entries = nullptr;
    ASSERT_EQ(glimra3GetCalibrationList(h, &count, &entries), GLIMRA3_SUCCESS);
    EXPECT_EQ(count, 4);

    ASSERT_EQ(glimra3SetCalibrationFromBuffer(h, reinterpret_cast<const uint8_t*>(good.constData()), size_t(good.size())),
              GLIMRA3_SUCCESS);
    glimra3CalibrationEntry* current = nullptr;
    ASSERT_EQ(glimra3GetCalibration(h, &current), GLIMRA3_SUCCESS);
    EXPECT_STREQ(current->key, "Mine");
    EXPECT_STREQ(current->displayName, "Desk");
    EXPECT_EQ(current->source, GLIMRA3_CS_USER_SUPPLIED);
    EXPECT_EQ(current->displayTechnology, 12);

    // A file name is taken from the support folder; the same key replaces the entry.
    QDir folder(QFileInfo(testLab.path()).absolutePath());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("Calibrations")));
    QFile file(folder.filePath(QStringLiteral("Calibrations/mine.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"key": "Mine", "technology": 13, "matrix": [1, 0, 0, 0, 1, 0, 0, 0, 1]})");
    file.close();
    ASSERT_EQ(glimra3SetSupportFilePath(h, folder.filePath(QStringLiteral("Calibrations/")).toUtf8().constData()),
              GLIMRA3_SUCCESS);
    EXPECT_EQ(glimra3SetCalibrationFromFile(h, "missing.json"), GLIMRA3_ERR_INVALID_PARAMETER);
    ASSERT_EQ(glimra3SetCalibrationFromFile(h, "mine.json"), GLIMRA3_SUCCESS);
    ASSERT_EQ(glimra3GetCalibrationList(h, &count, &entries), GLIMRA3_SUCCESS);
    ASSERT_EQ(count, 5);
    EXPECT_STREQ(entries[4]->key, "Mine");
    EXPECT_EQ(entries[4]->displayTechnology, 13);
    EXPECT_STREQ(entries[4]->fileName, "mine.json");
}
