// The facade's picture controls, records, target getters, diagnostics and demonstration data, on
// the lab's monitor (its state file tells what the monitor took) and without a display.
#include "LabMonitorFixture.h"
#include "DisplayColorSpace.h"
#include "Velmire.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using caldraketest::LabMeter;
using caldraketest::LabMonitorTest;

namespace {

constexpr const char* kNoDisplay = "Current display is not set.";

class FacadeTest : public LabMonitorTest
{
};

} // namespace

TEST_F(FacadeTest, WithoutADisplayGuardedOperationsLogOnceAndAnswerTheirDefault)
{
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> lut(1024, 0);
    std::uint8_t major = 0, minor = 0;
    double x = 0.25, y = 0.5, value = 7;
    QString name;
    QDateTime time;
    Velmire::eCIEIlluminant illuminant = Velmire::CIE_D65;
    std::uint16_t code = 77;
    int delay = 9;
    struct Case
    {
        const char* name;
        std::function<int()> call;
        int expected;
    };
    const Case cases[] = {
        {"setHue", [&] { return int(velmire->setHue(Velmire::AC_RED, 1)); }, 0},
        {"setSaturation", [&] { return int(velmire->setSaturation(Velmire::AC_YELLOW, 1)); }, 0},
        {"getHueSaturation", [&] { return int(velmire->getHueSaturation(bytes)); }, 0},
        {"firmwareVersion", [&] { return int(velmire->firmwareVersion(major, minor)); }, 0},
        {"isFirmwareVersionSupported", [&] { return int(velmire->isFirmwareVersionSupported()); }, 0},
        {"setCalTimeForCurrentPreset", [&] { return int(velmire->setCalTimeForCurrentPreset()); }, 0},
        {"getCalibrationTime", [&] { return int(velmire->getCalibrationTime(&time, Velmire::DP_CAL1)); }, 0},
        {"currentPreset", [&] { return int(velmire->currentPreset()); }, -1},
        {"colorSpace", [&] { return int(velmire->colorSpace()); }, -1},
        {"colorSpaceName", [&] { return int(velmire->colorSpaceName(name)); }, 0},
        {"whitePoint", [&] { return int(velmire->whitePoint(x, y)); }, 0},
        {"whitePointIlluminant", [&] { return int(velmire->whitePointIlluminant(illuminant)); }, 0},
        {"gamma", [&] { return int(velmire->gamma(value)); }, 0},
        {"redPrimary", [&] { return int(velmire->redPrimary(x, y)); }, 0},
        {"luminance", [&] { return int(velmire->luminance(value)); }, 0},
        {"setDemoData", [&] { return int(velmire->setDemoData({CVAL::CalibrationPatch{}})); }, 0},
        {"testSetPreLUT", [&] { return int(velmire->testSetPreLUT()); }, 0},
        {"testSendRedPostLUT", [&] { return int(velmire->testSendRedPostLUT(lut)); }, 0},
        {"testInitColorSpace", [&] { return int(velmire->testInitColorSpace()); }, 0},
        {"test_sendBackLight", [&] { return int(velmire->test_sendBackLight(40)); }, 0},
        {"sendLiteral", [&] { return int(velmire->sendLiteral({0x6E, 0x51, 0x80, 0xBF})); }, 0},
        {"setCalibrationFlag", [&] { return int(velmire->setCalibrationFlag(true)); }, 0},
        {"sendFactoryScreen", [&] { return int(velmire->sendFactoryScreen()); }, 0},
        {"setDestination", [&] { return int(velmire->setDestination(Velmire::SS_DISPLAY)); }, 1},
        {"encode", [&] { return int(velmire->encode(0.5, code)); }, 0},
        {"testCompression", [&] { return int(velmire->testCompression(lut, bytes, bytes)); }, 0},
        {"testBadLengthCommand", [&] { return int(velmire->testBadLengthCommand()); }, 0},
        {"testSetByteDelay", [&] { return int(velmire->testSetByteDelay(5)); }, 0},
        {"testGetByteDelay", [&] { return int(velmire->testGetByteDelay(delay)); }, 0},
        {"checkHybridModeOn", [&] { return int(velmire->checkHybridModeOn()); }, 0},
        {"finalizeCalibration", [&] { return int(velmire->finalizeCalibration()); }, 0},
        {"isSaveCalibrationSupported", [&] { return int(velmire->isSaveCalibrationSupported()); }, 0},
        {"uniformityQuickScaling", [&] { return int(velmire->uniformityQuickScaling(lut)); }, 0},
        {"testReset", [&] { return int(velmire->testReset()); }, 0},
        {"testMatrixEncode", [&] { return int(velmire->testMatrixEncode(0.5, code)); }, 0},
        {"testPreEncode", [&] { return int(velmire->testPreEncode(0.5, code)); }, 0},
        {"testPostEncode", [&] { return int(velmire->testPostEncode(0.5, code)); }, 0},
        {"testSetEncodingSignMagnitude", [&] { return int(velmire->testSetEncodingSignMagnitude()); }, 0},
        {"testSetEncodingTwosComplement", [&] { return int(velmire->testSetEncodingTwosComplement()); }, 0},
        {"testInitUniformity", [&] { return int(velmire->testInitUniformity()); }, 0},
        {"testSendUniformity", [&] { return int(velmire->testSendUniformity()); }, 0},
        {"readCalibrationHeader", [&] { return int(velmire->readCalibrationHeader(QStringLiteral("/nonexistent"), name, name, name)); }, 0},
    };
    for (const Case& c : cases) {
        const std::size_t from = messages.lines.size();
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_EQ(logged(from, kNoDisplay), 1) << c.name;
    }
    // Outputs stay as they were.
    EXPECT_EQ(x, 0.25);
    EXPECT_EQ(y, 0.5);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(illuminant, Velmire::CIE_D65);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(code, 77);
    EXPECT_EQ(delay, 9);
    EXPECT_TRUE(name.isEmpty());

    // The library-wide bridge settings work without a display.
    const std::size_t from = messages.lines.size();
    EXPECT_TRUE(velmire->testSetClockSpeed(400));
    int speed = 0;
    EXPECT_TRUE(velmire->testGetClockSpeed(speed));
    EXPECT_EQ(speed, 400);
    EXPECT_TRUE(velmire->testSetLatencyTimer(16));
    int latency = 0;
    EXPECT_TRUE(velmire->testGetLatencyTimer(latency));
    EXPECT_EQ(latency, 16);
    EXPECT_FALSE(velmire->testFactoryReset());
    EXPECT_FALSE(velmire->isUsingContrastAdjustment());
    EXPECT_FALSE(velmire->setModelOption(true)) << "no display to keep it for";
    EXPECT_FALSE(velmire->modelOption());
    EXPECT_FALSE(velmire->stateIsCalibrationLoaded());
    // Silent without a display: the library's end, the matrix bounds and the uniformity format.
    EXPECT_FALSE(velmire->shutDown());
    velmire->setMaxMatrixCoefficient(0.5);
    EXPECT_EQ(velmire->maxMatrixCoefficient(), 0.0);
    EXPECT_EQ(velmire->minMatrixCoefficient(), 0.0);
    EXPECT_FALSE(velmire->useCoefficientScaling());
    EXPECT_FALSE(velmire->uniformitySetFormat(Velmire::UDF_SCALING));
    EXPECT_EQ(logged(from, kNoDisplay), 0);
}

TEST_F(FacadeTest, NumberFormatsOfTheMonitor)
{
    selectMonitor();
    // Matrix coefficients: two's complement with 13 fraction bits; table entries: 0 to 1 in 16 bits.
    struct Case
    {
        const char* format;
        double value;
        bool ok;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"matrix", 0.5, true, 4096},          {"matrix", -1.0, true, 0xE000},   {"matrix", 4.0, false, 77},
        {"pre", 0.0, true, 0},                {"pre", 1.0, true, 65535},        {"pre", 0.5, true, 32768},
        {"pre", 1.5, false, 77},              {"post", 0.25, true, 16384},      {"post", -0.1, false, 77},
    };
    for (const Case& c : cases) {
        std::uint16_t code = 77;
        const std::string format = c.format;
        const bool ok = format == "matrix" ? velmire->testMatrixEncode(c.value, code)
            : format == "pre"              ? velmire->testPreEncode(c.value, code)
                                           : velmire->testPostEncode(c.value, code);
        EXPECT_EQ(ok, c.ok) << c.format << " " << c.value;
        EXPECT_EQ(code, c.code) << c.format << " " << c.value;
    }
    EXPECT_TRUE(velmire->testSetEncodingTwosComplement());
    const std::size_t from = messages.lines.size();
    EXPECT_FALSE(velmire->testSetEncodingSignMagnitude());
    EXPECT_EQ(logged(from, "two's complement only"), 1);
    EXPECT_FALSE(velmire->testReset());
    EXPECT_EQ(logged(from, "This operation does not apply to the selected display."), 1);
}

TEST_F(FacadeTest, MatrixBoundsAreTheMonitorsAndMayOnlyBeNarrowed)
{
    selectMonitor();
    EXPECT_TRUE(velmire->useCoefficientScaling());
    EXPECT_EQ(velmire->minMatrixCoefficient(), -2.0);
    EXPECT_EQ(velmire->maxMatrixCoefficient(), 2.0);
    velmire->setMinMatrixCoefficient(-0.25);
    velmire->setMaxMatrixCoefficient(0.75);
    EXPECT_EQ(velmire->minMatrixCoefficient(), -0.25);
    EXPECT_EQ(velmire->maxMatrixCoefficient(), 0.75);
    const std::size_t from = messages.lines.size();
    velmire->setMaxMatrixCoefficient(9.0);
    EXPECT_EQ(velmire->maxMatrixCoefficient(), 2.0) << "the monitor takes no more";
    EXPECT_EQ(logged(from, "outside the display's range"), 1);
}

TEST_F(FacadeTest, FinalizingKeepsTheAppliedPipelineInThePreset)
{
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL2));
    ASSERT_TRUE(velmire->sendCurrentPreset());
    EXPECT_TRUE(velmire->isSaveCalibrationSupported());
    const std::size_t from = messages.lines.size();
    EXPECT_FALSE(velmire->finalizeCalibration()) << "no pipeline is open";
    EXPECT_GE(logged(from, "Error: "), 1);

    // A halved red output table sent and finalized: the preset keeps it, the pipeline is closed,
    // the preset is shown again and its calibration time recorded.
    ASSERT_TRUE(velmire->testInitColorSpace());
    ASSERT_TRUE(velmire->testSetPostLUT(1));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(velmire->finalizeCalibration());
    const virtuallab::MonitorState s = monitor();
    EXPECT_EQ(s.preset, virtuallab::MonitorState::kPresetCal1 + 1);
    EXPECT_EQ(s.pipelinePreset, 0) << "closed";
    ASSERT_EQ(s.presets[1].postLut[0].size(), 1024u);
    EXPECT_EQ(s.presets[1].postLut[0].back(), 32767);
    EXPECT_EQ(s.presets[1].postLut[1].back(), 65535);
    QDateTime calibrated;
    ASSERT_TRUE(velmire->getCalibrationTime(&calibrated, Velmire::DP_CAL2));
    EXPECT_GE(calibrated, before);
}

TEST_F(FacadeTest, ShuttingDownDropsAnUnappliedPipelineAndUnlocksTheMenu)
{
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->sendDisableOsdControls());
    const std::vector<std::uint16_t> before = monitor().presets[0].postLut[0];
    ASSERT_TRUE(velmire->testInitColorSpace());
    ASSERT_TRUE(velmire->testSetPostLUT(7));
    ASSERT_TRUE(velmire->shutDown());
    const virtuallab::MonitorState s = monitor();
    EXPECT_FALSE(s.osdLocked);
    EXPECT_EQ(s.pipelinePreset, 0);
    EXPECT_EQ(s.presets[0].postLut[0], before) << "the halved tables were never applied";
    // A closed display has nothing left to give back.
    velmire->closeCurrentDisplay();
    const std::size_t from = messages.lines.size();
    EXPECT_TRUE(velmire->shutDown());
    EXPECT_EQ(logged(from, "Error: "), 0);
}

TEST_F(FacadeTest, SingleColumnsAreNoRunProgress)
{
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->testInitColorSpace());
    std::vector<std::uint16_t> lut(1024);
    for (std::size_t i = 0; i < lut.size(); ++i)
        lut[i] = std::uint16_t(i * 64);
    const std::size_t codes = messages.codes.size();
    ASSERT_TRUE(velmire->testSendGreenPreLUT(lut));
    float progress = -1.0f;
    ASSERT_TRUE(velmire->lutProgress(progress));
    EXPECT_EQ(progress, 0.0f);
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(messages.codes.begin() + long(codes), messages.codes.end(),
                         int(IMessageObserver::CAL_LUT_DATA_BLOCK)),
              0);
    // The uniformity steps of a run as diagnostics: nothing to prepare, the correction switched off.
    EXPECT_TRUE(velmire->testCloseColorSpace());
    EXPECT_TRUE(velmire->testInitUniformity());
    EXPECT_TRUE(velmire->testSendUniformity());
    bool on = true;
    ASSERT_TRUE(velmire->getUniformity(on));
    EXPECT_FALSE(on);
    std::vector<std::uint16_t> scaling;
    EXPECT_FALSE(velmire->uniformityQuickScaling(scaling)) << "the monitor offers none";
    EXPECT_TRUE(scaling.empty());
    EXPECT_FALSE(velmire->checkHybridModeOn());
}

TEST_F(FacadeTest, FakeOpenSelectsWithoutOpening)
{
    EXPECT_FALSE(velmire->testSetFakeOpen(true));
    EXPECT_TRUE(velmire->testSetFakeOpen(true));
    ASSERT_TRUE(velmire->setCurrentDisplayDirect(QStringLiteral("LMR"), 0));
    QString serial;
    EXPECT_FALSE(velmire->getSerialNumber(serial)) << "no connection was opened";
    EXPECT_TRUE(velmire->testSetFakeOpen(false));
    selectMonitor();
    EXPECT_TRUE(velmire->getSerialNumber(serial));
}

TEST_F(FacadeTest, HueAndSaturationBelongToThePresetAndALockedMenuKeepsThem)
{
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL2));
    ASSERT_TRUE(velmire->sendCurrentPreset());
    EXPECT_EQ(velmire->currentPreset(), Velmire::DP_CAL2);
    ASSERT_TRUE(velmire->setHue(Velmire::AC_CYAN, 140));
    ASSERT_TRUE(velmire->setSaturation(Velmire::AC_BLUE, 90));
    std::vector<std::uint8_t> values;
    ASSERT_TRUE(velmire->getHueSaturation(values));
    std::vector<std::uint8_t> expected(12, 128);
    expected[3] = 140;       // hue, cyan
    expected[6 + 2] = 90;    // saturation, blue
    EXPECT_EQ(values, expected);
    const virtuallab::MonitorState s = monitor();
    EXPECT_EQ(s.hueSaturation[2][3], 140);
    EXPECT_EQ(s.hueSaturation[2][8], 90);
    EXPECT_EQ(s.hueSaturation[0][3], 128) << "the standard preset keeps its own";

    // A locked menu ignores the value; the read-back tells.
    ASSERT_TRUE(velmire->sendDisableOsdControls());
    EXPECT_FALSE(velmire->setHue(Velmire::AC_CYAN, 10));
    ASSERT_TRUE(velmire->sendEnableOsdControls());
    EXPECT_EQ(monitor().hueSaturation[2][3], 140);

    const std::size_t from = messages.lines.size();
    EXPECT_FALSE(velmire->setHue(Velmire::eAxisColor(6), 1));
    EXPECT_EQ(logged(from, "Unknown axis color 6."), 1);
}

TEST_F(FacadeTest, FirmwareVersionComesFromTheMonitor)
{
    struct Case
    {
        const char* firmware;   // null: the lab's default
        int major, minor;
        bool supported;
    };
    const Case cases[] = {{nullptr, 1, 4, true}, {"2.17", 2, 17, true}, {"0.9", 0, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware ? c.firmware : "default");
        if (c.firmware) {
            testLab.set(QStringLiteral("display.monitor.firmware"), QString::fromLatin1(c.firmware));
            reloadLab();
        }
        selectMonitor();
        std::uint8_t major = 0, minor = 0;
        ASSERT_TRUE(velmire->firmwareVersion(major, minor));
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(velmire->isFirmwareVersionSupported(), c.supported);
    }
    testLab.set(QStringLiteral("display.monitor.firmware"), QStringLiteral("1.x"));
    testLab.write();
    QString error;
    EXPECT_FALSE(testLab.load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("firmware"))) << error.toStdString();
}

TEST_F(FacadeTest, AMonitorWithoutMakerCommandsAnswersThatTheyDoNotApply)
{
    // The same monitor under another maker's name gets the generic controller.
    testLab.set(QStringLiteral("display.monitor.maker"), QStringLiteral("DEL"));
    reloadLab();
    ASSERT_TRUE(velmire->setCurrentDisplayDirect(QStringLiteral("DEL"), 0));
    std::uint8_t major = 0, minor = 0;
    std::vector<std::uint8_t> values;
    QDateTime time;
    const std::size_t from = messages.lines.size();
    EXPECT_FALSE(velmire->firmwareVersion(major, minor));
    EXPECT_FALSE(velmire->getHueSaturation(values));
    EXPECT_FALSE(velmire->setHue(Velmire::AC_RED, 100));
    EXPECT_FALSE(velmire->getCalibrationTime(&time, Velmire::DP_CAL1));
    EXPECT_FALSE(velmire->isFirmwareVersionSupported());
    EXPECT_EQ(logged(from, "This operation does not apply to the selected display."), 4);
    EXPECT_TRUE(velmire->setBacklight(40)) << "the standard controls still work";
    EXPECT_EQ(monitor().backlight, 40);
}

TEST_F(FacadeTest, CalibrationTimesAreKeptPerPreset)
{
    selectMonitor();
    QDateTime time;
    EXPECT_FALSE(velmire->getCalibrationTime(&time, Velmire::DP_CAL2)) << "never calibrated";
    EXPECT_FALSE(velmire->setCalTimeForCurrentPreset()) << "no calibration preset selected";
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL2));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(velmire->setCalTimeForCurrentPreset());
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(velmire->getCalibrationTime(&time, Velmire::DP_CAL2));
    EXPECT_EQ(time.timeSpec(), Qt::UTC);
    EXPECT_GE(time.toSecsSinceEpoch(), before);
    EXPECT_LE(time.toSecsSinceEpoch(), after);
    EXPECT_EQ(qint64(monitor().calibrationTimes[1]), time.toSecsSinceEpoch());
    EXPECT_FALSE(velmire->getCalibrationTime(&time, Velmire::DP_CAL1));
    EXPECT_FALSE(velmire->getCalibrationTime(nullptr, Velmire::DP_CAL2));
    ASSERT_TRUE(velmire->factoryReset());
    EXPECT_FALSE(velmire->getCalibrationTime(&time, Velmire::DP_CAL2)) << "a factory reset forgets it";
}

TEST_F(FacadeTest, TargetsReadBackAsSet)
{
    selectMonitor();
    double x = -1, y = -1, value = -1;
    QString name;
    EXPECT_FALSE(velmire->whitePoint(x, y)) << "no colour space yet";
    ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
    EXPECT_FALSE(velmire->redPrimary(x, y)) << "the native gamut has no primaries to read";
    EXPECT_EQ(x, -1);
    ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_CUSTOM));
    ASSERT_TRUE(velmire->colorSpaceName(name));
    EXPECT_EQ(name, caldrake::DisplayColorSpace::nameOf(0));
    ASSERT_TRUE(velmire->setRedPrimary(0.64, 0.33));
    ASSERT_TRUE(velmire->redPrimary(x, y));
    EXPECT_EQ(x, 0.64);
    EXPECT_EQ(y, 0.33);

    ASSERT_TRUE(velmire->setWhitePointIlluminant(Velmire::CIE_D65));
    Velmire::eCIEIlluminant illuminant = Velmire::CIE_NONE;
    ASSERT_TRUE(velmire->whitePointIlluminant(illuminant));
    EXPECT_EQ(illuminant, Velmire::CIE_D65);
    ASSERT_TRUE(velmire->whitePoint(x, y));
    EXPECT_NEAR(x, 0.3127, 1e-4);
    EXPECT_NEAR(y, 0.3290, 1e-4);
    ASSERT_TRUE(velmire->setWhitePoint(0.30, 0.31));
    EXPECT_FALSE(velmire->whitePointIlluminant(illuminant));
    ASSERT_TRUE(velmire->whitePoint(x, y));
    EXPECT_EQ(x, 0.30);
    ASSERT_TRUE(velmire->setWhitePointNative());
    EXPECT_TRUE(velmire->isWhitePointNative());
    x = 9;
    EXPECT_FALSE(velmire->whitePoint(x, y));
    EXPECT_EQ(x, 9);

    ASSERT_TRUE(velmire->setGamma(2.4));
    ASSERT_TRUE(velmire->gamma(value));
    EXPECT_EQ(value, 2.4);
    ASSERT_TRUE(velmire->setGammaSrgb());
    EXPECT_TRUE(velmire->isGammaSrgb());
    EXPECT_FALSE(velmire->gamma(value));
    ASSERT_TRUE(velmire->setLuminance(120));
    ASSERT_TRUE(velmire->luminance(value));
    EXPECT_EQ(value, 120);
    ASSERT_TRUE(velmire->setNativeLuminance());
    EXPECT_TRUE(velmire->isNativeLuminance());
    EXPECT_TRUE(velmire->isUsingContrastAdjustment());
    ASSERT_TRUE(velmire->setUsingContrastAdjustment(false));
    EXPECT_FALSE(velmire->isUsingContrastAdjustment());
    EXPECT_FALSE(velmire->modelOption());
    ASSERT_TRUE(velmire->setModelOption(true));
    EXPECT_TRUE(velmire->modelOption());
}

TEST_F(FacadeTest, DiagnosticTablesReachTheMonitor)
{
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    std::vector<std::uint16_t> lut(1024, 1000);
    EXPECT_FALSE(velmire->testSendRedPreLUT(lut)) << "no open pipeline";
    ASSERT_TRUE(velmire->testInitColorSpace());
    EXPECT_TRUE(velmire->testReadyToReceive());
    ASSERT_TRUE(velmire->testSetPreLUT());
    ASSERT_TRUE(velmire->testSetPostLUT(5));
    ASSERT_TRUE(velmire->testSendGreenPreLUT(lut));
    ASSERT_TRUE(velmire->testSendColorMatrix(0.9, 0.1, 0, 0, 1, 0, 0, 0.05, 0.95, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(velmire->testGetColorMatrix());
    EXPECT_FALSE(velmire->testSendColorMatrix(3.0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0)) << "beyond the bounds";
    ASSERT_TRUE(velmire->testApplyColorSpace());
    ASSERT_TRUE(velmire->testCloseColorSpace());

    const virtuallab::MonitorState state = monitor();
    const virtuallab::MonitorTables& t = state.presets[0];
    ASSERT_TRUE(t.loaded);
    EXPECT_EQ(t.preLut[0].front(), 0);
    EXPECT_EQ(t.preLut[0].back(), 65535);
    EXPECT_EQ(t.preLut[0][512], std::uint16_t(std::pow(512.0 / 1023.0, 2.2) * 65535.0));
    EXPECT_EQ(t.preLut[1], lut);
    EXPECT_EQ(t.postLut[0].back(), 32767) << "red at half scale";
    EXPECT_EQ(t.postLut[1].back(), 65535);
    EXPECT_EQ(t.postLut[2].back(), 32767) << "blue at half scale";
    EXPECT_EQ(t.postLut[1][100], std::uint16_t(std::pow(100.0 / 1023.0, 0.45) * 65535.0));
    EXPECT_NEAR(t.matrix[1], 0.1, 1.0 / 8192);
    EXPECT_NEAR(t.matrix[7], 0.05, 1.0 / 8192);

    ASSERT_TRUE(velmire->test_sendBackLight(77.9));
    EXPECT_EQ(monitor().backlight, 77);
    ASSERT_TRUE(velmire->test_sendContrast(33));
    EXPECT_EQ(monitor().contrast, 33);
    ASSERT_TRUE(velmire->testFactoryReset());
    EXPECT_FALSE(monitor().presets[0].loaded);
}

TEST_F(FacadeTest, DemonstrationDataCalibratesWithoutMeasuringThePatches)
{
    // A real calibration's readings, then the same calibration from them alone.
    selectMonitor();
    const auto targets = [&] {
        ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
        ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
        ASSERT_TRUE(velmire->setWhitePointIlluminant(Velmire::CIE_D65));
        ASSERT_TRUE(velmire->setGamma(2.2));
    };
    targets();
    ASSERT_TRUE(velmire->start());
    waitForRun();
    ASSERT_EQ(meter->completions, std::vector<int>{1});
    const CVAL::YxyColorValue calibrated = measureNow(255, 255, 255);
    // The last round re-measures every patch: those readings are the engine's patches.
    ASSERT_FALSE(meter->readings.empty());
    const unsigned roundSize = meter->readings.back().roundSize;
    ASSERT_GT(roundSize, 1u);
    CVAL::PatchList demo;
    for (auto it = meter->readings.end() - long(roundSize); it != meter->readings.end(); ++it)
        demo.append(it->patch);

    ASSERT_TRUE(velmire->factoryReset());
    EXPECT_FALSE(velmire->setDemoData({}));
    ASSERT_TRUE(velmire->setDemoData(demo));
    targets();
    meter->readings.clear();
    ASSERT_TRUE(velmire->start());
    waitForRun();
    ASSERT_EQ(meter->completions, (std::vector<int>{1, 1}));
    for (const LabMeter::Reading& r : meter->readings)
        EXPECT_EQ(r.roundSize, 1u) << "only the contrast search reads the screen";
    const CVAL::YxyColorValue again = measureNow(255, 255, 255);
    EXPECT_NEAR(again.x(), calibrated.x(), 0.002);
    EXPECT_NEAR(again.y(), calibrated.y(), 0.002);
}

// The lab monitor's number format: two's complement with 13 fraction bits, -4 up to 4 - 1/8192;
// the codes are worked out by hand from that layout.
TEST_F(FacadeTest, EncodeGivesTheMonitorsFixedPointCodes)
{
    selectMonitor();
    struct Case
    {
        double value;
        bool ok;
        std::uint16_t code;
    };
    const Case cases[] = {
        {0.0, true, 0x0000},
        {1.0, true, 0x2000},
        {-1.0, true, 0xE000},
        {0.5, true, 0x1000},
        {1.0 / 8192.0, true, 0x0001},
        {-1.0 / 8192.0, true, 0xFFFF},
        {0.6 / 8192.0, true, 0x0001},            // to the nearest code
        {4.0 - 1.0 / 8192.0, true, 0x7FFF},
        {-4.0, true, 0x8000},
        {4.0, false, 0},
        {-4.001, false, 0},
        {std::nan(""), false, 0},
    };
    for (const Case& c : cases) {
        std::uint16_t code = 0x1234;
        EXPECT_EQ(velmire->encode(c.value, code), c.ok) << c.value;
        EXPECT_EQ(code, c.ok ? c.code : 0x1234) << c.value;
    }
}

TEST_F(FacadeTest, RawCommandsAndTheBadLengthProbeReachTheMonitor)
{
    selectMonitor();
    // Set VCP 0x10 (backlight) to 77 as one literal packet.
    std::vector<std::uint8_t> set{0x6E, 0x51, 0x84, 0x03, 0x10, 0x00, 77};
    std::uint8_t sum = 0;
    for (std::uint8_t b : set)
        sum ^= b;
    set.push_back(sum);
    ASSERT_TRUE(velmire->sendLiteral(set));
    EXPECT_EQ(monitor().backlight, 77);
    // The same with a wrong checksum changes nothing.
    set[6] = 20;
    EXPECT_TRUE(velmire->sendLiteral(set));
    EXPECT_EQ(monitor().backlight, 77);

    EXPECT_TRUE(velmire->testBadLengthCommand());
    EXPECT_TRUE(velmire->setCalibrationFlag(true));
    const std::size_t from = messages.lines.size();
    EXPECT_FALSE(velmire->sendFactoryScreen());
    EXPECT_FALSE(velmire->testSetByteDelay(3));
    std::vector<std::uint8_t> first{1}, second{2};
    EXPECT_FALSE(velmire->testCompression({1, 2, 3}, first, second));
    EXPECT_EQ(first, std::vector<std::uint8_t>{1});
    EXPECT_EQ(second, std::vector<std::uint8_t>{2});
    EXPECT_FALSE(velmire->setDestination(Velmire::SS_HOST));
    EXPECT_EQ(logged(from, "Not Yet Implemented."), 1);
    EXPECT_EQ(logged(from, "This operation does not apply to the selected display."), 3);
}

TEST_F(FacadeTest, ProbingOrScanningLeavesTheCurrentDisplayAlone)
{
    selectMonitor();
    QString before;
    ASSERT_TRUE(velmire->getSerialNumber(before));
    std::vector<std::uint16_t> indexes{99};
    EXPECT_TRUE(velmire->isMultipleConnectionSupported(QStringLiteral("LMR"), indexes));
    EXPECT_FALSE(indexes.empty());
    EXPECT_EQ(std::count(indexes.begin(), indexes.end(), 99), 0);
    const std::size_t from = messages.lines.size();
    EXPECT_FALSE(velmire->isMultipleConnectionSupported(QStringLiteral(" "), indexes));
    EXPECT_EQ(logged(from, "Failed to create display controller for ' '."), 1);
    // A plain scan opens every bridge device too, and gives the current display its connection back.
    EXPECT_TRUE(velmire->scan(QStringLiteral("LMR"), indexes));
    EXPECT_FALSE(indexes.empty());
    QString after;
    ASSERT_TRUE(velmire->getSerialNumber(after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(velmire->stateIsCalibrationLoaded());
}
