#include "BvoSdk.h"

#include "InstrumentControl.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using lumeroc::test::ScreenPatch;
using lumeroc::test::TestLab;

namespace {

// A private lab with a second-generation colorimeter (ambient head) and a consumer one, which the
// SDK opens by their USB ids.
class BvoSdkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testLab.addInstrument(QJsonObject{{"family", "Glimra2"}, {"serial", "G2-4001"}, {"vendorId", "0x7e57"},
                                          {"productId", "0x0711"}, {"productType", 3},
                                          {"features", QJsonObject{{"ambientLight", true}}}});
        testLab.addInstrument(QJsonObject{{"family", "Pmdl"}, {"serial", "PM-5001"}, {"vendorId", "0x7e58"},
                                          {"productId", "0x0721"}});
    }

    void TearDown() override
    {
        bvoCloseCalibrator();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    // Writes the lab, points the SDK at it and opens the instrument with these ids.
    bvoStatus open(uint16_t vendor, uint16_t product)
    {
        QString error;
        lab = testLab.load(&error);
        EXPECT_TRUE(lab) << error.toStdString();
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.path().toUtf8());
        bvoSetVendorProduct(vendor, product);
        return bvoOpenUSBChromaPW();
    }

    TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

} // namespace

TEST_F(BvoSdkTest, OpensTheInstrumentWithTheIdsAndTellsWhatItIs)
{
    EXPECT_EQ(open(0x7e57, 0x0799), BVO_ERR_NOT_FOUND);
    EXPECT_EQ(bvoGetDevicePath(nullptr, 0), BVO_ERR_NOT_OPEN);

    ASSERT_EQ(open(0x7e57, 0x0711), BVO_SUCCESS);
    char path[4096] = {};
    ASSERT_EQ(bvoGetDevicePath(path, sizeof path), BVO_SUCCESS);
    EXPECT_EQ(QString::fromUtf8(path), lab->instrument(QStringLiteral("G2-4001"))->devicePath);
    char tiny[8] = {};
    EXPECT_EQ(bvoGetDevicePath(tiny, sizeof tiny), BVO_ERR_INVALID_PARAMETER);
    EXPECT_EQ(bvoGetCalibratorSerialNumber(), 24001ul);
    EXPECT_EQ(bvoGetCalibratorEdition(), BVO_EDITION_LITE);
    EXPECT_NE(bvoSupportsFunction(BVO_FUNCTION_AMBIENT), 0);

    ASSERT_EQ(open(0x7e58, 0x0721), BVO_SUCCESS);
    char serial[1024] = {};
    ASSERT_EQ(bvoGetCustomerSerialNumber(serial), BVO_SUCCESS);
    EXPECT_STREQ(serial, "PM-5001");
    EXPECT_EQ(bvoSupportsFunction(BVO_FUNCTION_AMBIENT), 0);
    double result[3] = {};
    EXPECT_EQ(bvoMeasureAmbient(BVO_UNITS_CANDELAS, result), BVO_ERR_INVALID_PARAMETER) << "no ambient head";

    // Unplugged through the lab: calls fail, and it cannot be opened again.
    virtuallab::InstrumentControl control;
    control.attached = false;
    ASSERT_TRUE(control.write(lab->instrument(QStringLiteral("PM-5001"))->controlFile));
    EXPECT_EQ(bvoAutoMeasureYxy(BVO_UNITS_CANDELAS, result), BVO_ERR_COMMUNICATION);
    EXPECT_EQ(bvoOpenUSBChromaPW(), BVO_ERR_NOT_FOUND);
}

TEST_F(BvoSdkTest, CalibrationsAndIntegrationTime)
{
    ASSERT_EQ(open(0x7e57, 0x0711), BVO_SUCCESS);
    int32_t which = -1;
    ASSERT_EQ(bvoReturnActiveCalibration(&which), BVO_SUCCESS);
    EXPECT_EQ(which, 0) << "the generic fit after opening";
    const int count = int(lab->displayTechnologies().size());
    EXPECT_EQ(bvoSelectCalibration(count), BVO_SUCCESS) << "the last technology";
    EXPECT_EQ(bvoSelectCalibration(count + 1), BVO_ERR_INVALID_PARAMETER);
    EXPECT_EQ(bvoSelectCalibration(-1), BVO_ERR_INVALID_PARAMETER);
    ASSERT_EQ(bvoReturnActiveCalibration(&which), BVO_SUCCESS);
    EXPECT_EQ(which, count);

    for (double bad : {0.0, -1.0, 61.0, std::nan("")})
        EXPECT_EQ(bvoSetIntegrationTime(bad), BVO_ERR_INVALID_PARAMETER) << bad;
    ASSERT_EQ(bvoSetIntegrationTime(1.5), BVO_SUCCESS);
    double seconds = 0.0;
    ASSERT_EQ(bvoGetIntegrationTime(&seconds), BVO_SUCCESS);
    EXPECT_EQ(seconds, 1.5);
}

TEST_F(BvoSdkTest, DisplaysTechnologyCalibrationReadsTheTrueColour)
{
    if (!ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (CTest runs it on an X server of its own)";
    ASSERT_EQ(open(0x7e57, 0x0711), BVO_SUCCESS);
    ScreenPatch patch;
    ASSERT_TRUE(patch.show(QColor(200, 120, 60)));
    const virtuallab::Xyz t = lab->colorimetry().absoluteXyz(lab->display().emission8(200, 120, 60));
    const double sum = t.X + t.Y + t.Z;
    const double tx = t.X / sum, ty = t.Y / sum;

    double generic[3] = {};
    ASSERT_EQ(bvoAutoMeasureYxy(BVO_UNITS_CANDELAS, generic), BVO_SUCCESS);
    EXPECT_GT(std::hypot(generic[1] - tx, generic[2] - ty), 0.002);

    // Calibration 1 is the lab's first technology, the display's own.
    ASSERT_EQ(lab->displayTechnologies().front().key, QStringLiteral("LED_WHITE_IPS"));
    ASSERT_EQ(bvoSelectCalibration(1), BVO_SUCCESS);
    double own[3] = {};
    ASSERT_EQ(bvoAutoMeasureYxy(BVO_UNITS_CANDELAS, own), BVO_SUCCESS);
    EXPECT_NEAR(own[0], t.Y, 0.005 * t.Y);
    EXPECT_NEAR(own[1], tx, 0.002);
    EXPECT_NEAR(own[2], ty, 0.002);
    double footLamberts[3] = {};
    ASSERT_EQ(bvoAutoMeasureYxy(BVO_UNITS_FOOT_LAMBERTS, footLamberts), BVO_SUCCESS);
    EXPECT_NEAR(footLamberts[0] * 3.4262591, own[0], 1e-6 * own[0]);
    EXPECT_EQ(bvoAutoMeasureYxy(7, own), BVO_ERR_INVALID_PARAMETER) << "unknown units";

    double room[3] = {};
    ASSERT_EQ(bvoMeasureAmbient(BVO_UNITS_CANDELAS, room), BVO_SUCCESS);
    EXPECT_NEAR(room[0], 250.0, 2.5) << "the default lab's room: 250 lx";
}

TEST_F(BvoSdkTest, LabFaultsReplaceAReadingOrFailTheCall)
{
    testLab.set(QStringLiteral("instruments[3].faults"),
                QJsonArray{QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"values", QJsonArray{120, 0.3, 0}}},
                           QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"result", 4}, {"skip", 1}}});
    ASSERT_EQ(open(0x7e57, 0x0711), BVO_SUCCESS);
    double result[3] = {};
    ASSERT_EQ(bvoAutoMeasureYxy(BVO_UNITS_CANDELAS, result), BVO_SUCCESS);
    EXPECT_EQ(result[0], 120);
    EXPECT_EQ(result[1], 0.3);
    EXPECT_EQ(result[2], 0.0);
    EXPECT_EQ(bvoAutoMeasureYxy(BVO_UNITS_CANDELAS, result), BVO_ERR_COMMUNICATION);
    EXPECT_STREQ(bvoGetErrorText(BVO_ERR_COMMUNICATION), "The colorimeter does not answer");
}
