// Whole calibration runs on the lab's monitor, measured in-process through the lab model: the full
// calibration converges, the luminance search lands, a saved calibration comes back after a
// factory reset, and failures and cancels end a run exactly once.
#include "LabMonitorFixture.h"
#include "IMessageObserver.h"
#include "LabDisplayController.h"
#include "Velmire.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using caldraketest::LabMeter;
using caldraketest::LabMonitorTest;

namespace {

constexpr double kD50x = 0.34567, kD50y = 0.35850;

class CalibrationRunTest : public LabMonitorTest
{
protected:
    // The lab monitor with the targets: native gamut, D50, gamma 2.2 into CAL1.
    void selectWithTargets()
    {
        selectMonitor();
        ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
        ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
        ASSERT_TRUE(velmire->setWhitePointIlluminant(Velmire::CIE_D50));
        ASSERT_TRUE(velmire->setGamma(2.2));
    }

    // A full calibration to the targets set, at the native contrast ratio, run to its end.
    void runAtNativeContrast()
    {
        ASSERT_TRUE(velmire->setContrastRatioNative());
        ASSERT_TRUE(velmire->start());
        waitForRun();
        ASSERT_EQ(meter->completions, std::vector<int>{1});
    }

    // A full calibration, then 100 cd/m2.
    void calibrate()
    {
        selectWithTargets();
        ASSERT_NO_FATAL_FAILURE(runAtNativeContrast());
        ASSERT_TRUE(velmire->startLuminanceCalibration(100.0));
        waitForRun();
        ASSERT_EQ(meter->completions, (std::vector<int>{1, 1}));
    }
};

} // namespace

TEST_F(CalibrationRunTest, FullCalibrationThenLuminanceHitTheTargets)
{
    calibrate();
    const CVAL::YxyColorValue white = measureNow(255, 255, 255);
    EXPECT_NEAR(white.x(), kD50x, 0.003);
    EXPECT_NEAR(white.y(), kD50y, 0.003);
    EXPECT_NEAR(white.Y(), 100.0, 1.0);
    const CVAL::YxyColorValue grey = measureNow(128, 128, 128);
    const double gamma = std::log(grey.Y() / white.Y()) / std::log(128.0 / 255.0);
    EXPECT_NEAR(gamma, 2.2, 0.1);
    const virtuallab::MonitorState s = monitor();
    EXPECT_FALSE(s.osdLocked);
    EXPECT_EQ(s.pipelinePreset, 0);
    EXPECT_EQ(s.preset, virtuallab::MonitorState::kPresetCal1);
    double achieved = 0;
    EXPECT_TRUE(velmire->achievedLuminance(achieved));
    EXPECT_NEAR(achieved, white.Y(), 1e-9);
    float progress = 0;
    EXPECT_TRUE(velmire->lutProgress(progress));
    EXPECT_FLOAT_EQ(progress, 1.0f);
}

// The host finalizes a run's calibration when its profiling run is complete, after the run has
// ended: the tables the run applied stay in the preset, whose calibration time is recorded; there
// is nothing more to keep afterwards.
TEST_F(CalibrationRunTest, FinalizingAfterTheRunKeepsItsTablesAndRecordsTheTime)
{
    const std::uint32_t before = std::uint32_t(QDateTime::currentSecsSinceEpoch() - 1);
    calibrate();
    const std::vector<std::uint16_t> kept = monitor().presets[0].postLut[0];
    const std::size_t from = messages.lines.size();
    ASSERT_TRUE(velmire->finalizeCalibration());
    EXPECT_EQ(logged(from, "Error: "), 0);
    const virtuallab::MonitorState s = monitor();
    EXPECT_EQ(s.preset, virtuallab::MonitorState::kPresetCal1);
    EXPECT_EQ(s.pipelinePreset, 0);
    EXPECT_EQ(s.presets[0].postLut[0], kept);
    EXPECT_GE(s.calibrationTimes[0], before);
    EXPECT_FALSE(velmire->finalizeCalibration()) << "kept once";
}

TEST_F(CalibrationRunTest, ASavedCalibrationComesBackAfterAFactoryReset)
{
    calibrate();
    const CVAL::YxyColorValue before = measureNow(255, 255, 255);
    QTemporaryDir folder;
    ASSERT_TRUE(velmire->stateSetCalibrationPath(folder.path()));
    QString identifier;
    ASSERT_TRUE(velmire->displayIdentifier(identifier));
    EXPECT_EQ(identifier, QStringLiteral("LM-0001"));
    ASSERT_TRUE(velmire->stateSave(QStringLiteral("Lab D50"), identifier));
    QString variant, schema, fileIdentifier;
    ASSERT_TRUE(velmire->readCalibrationHeader(folder.filePath(QStringLiteral("Lab D50.xml")), variant, schema,
                                               fileIdentifier));
    EXPECT_EQ(variant, QStringLiteral("calibration_velkar"));
    EXPECT_EQ(schema, QStringLiteral("1.0"));
    EXPECT_EQ(fileIdentifier, identifier);

    ASSERT_TRUE(velmire->factoryReset());
    const CVAL::YxyColorValue reset = measureNow(255, 255, 255);
    EXPECT_GT(std::abs(reset.x() - before.x()) + std::abs(reset.Y() - before.Y()), 0.01);

    EXPECT_FALSE(velmire->stateLoad(QStringLiteral("Lab D50"), QStringLiteral("LM-0002")));
    ASSERT_TRUE(velmire->stateLoad(QStringLiteral("Lab D50"), identifier));
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->startSendCalibration());
    waitForRun();
    EXPECT_EQ(meter->completions.back(), 1);
    EXPECT_EQ(meter->completions.size(), 3u);
    const CVAL::YxyColorValue after = measureNow(255, 255, 255);
    EXPECT_NEAR(after.x(), before.x(), 0.002);
    EXPECT_NEAR(after.y(), before.y(), 0.002);
    EXPECT_NEAR(after.Y(), before.Y(), before.Y() * 0.01);
    EXPECT_FALSE(monitor().osdLocked);
}

// A send cut off half-way (the program ended while the monitor's pipeline was open) leaves the
// pipeline open; the next send drops what it held and loads the calibration all the same.
TEST_F(CalibrationRunTest, ASendCutOffHalfWayDoesNotBlockTheNext)
{
    calibrate();
    QTemporaryDir folder;
    ASSERT_TRUE(velmire->stateSetCalibrationPath(folder.path()));
    QString identifier;
    ASSERT_TRUE(velmire->displayIdentifier(identifier));
    ASSERT_TRUE(velmire->stateSave(QStringLiteral("Lab"), identifier));
    virtuallab::MonitorState cut = monitor();
    cut.pipelinePreset = 1;
    cut.pipelineApplied = false;
    cut.staging = cut.presets[0];
    setMonitor(cut);

    ASSERT_TRUE(velmire->stateLoad(QStringLiteral("Lab"), identifier));
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL2));
    ASSERT_TRUE(velmire->startSendCalibration());
    waitForRun();
    EXPECT_EQ(meter->completions.back(), 1);
    const virtuallab::MonitorState after = monitor();
    EXPECT_EQ(after.pipelinePreset, 0);
    EXPECT_TRUE(after.presets[1].loaded);
    EXPECT_EQ(after.preset, virtuallab::MonitorState::kPresetCal1 + 1);
}

// A monitor whose contrast is left alone: the calibration neither reads nor stores nor sends it,
// and the file it saves loads and goes back to the monitor with the contrast untouched.
TEST_F(CalibrationRunTest, WithoutContrastAdjustmentTheContrastIsLeftAlone)
{
    selectWithTargets();
    ASSERT_TRUE(velmire->setContrastRatioNative());
    ASSERT_TRUE(velmire->setUsingContrastAdjustment(false));
    ASSERT_TRUE(velmire->start());
    waitForRun();
    ASSERT_EQ(meter->completions, std::vector<int>{1});
    double contrast = 0;
    EXPECT_FALSE(velmire->stateContrast(contrast));
    const CVAL::YxyColorValue before = measureNow(255, 255, 255);
    QTemporaryDir folder;
    ASSERT_TRUE(velmire->stateSetCalibrationPath(folder.path()));
    ASSERT_TRUE(velmire->stateSave(QStringLiteral("Fixed contrast"), QStringLiteral("LM-0001")));

    ASSERT_TRUE(velmire->factoryReset());
    ASSERT_TRUE(velmire->stateLoad(QStringLiteral("Fixed contrast"), QStringLiteral("LM-0001")));
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    const int factoryContrast = monitor().contrast;
    ASSERT_TRUE(velmire->startSendCalibration());
    waitForRun();
    EXPECT_EQ(meter->completions.back(), 1);
    EXPECT_EQ(monitor().contrast, factoryContrast);
    const CVAL::YxyColorValue after = measureNow(255, 255, 255);
    EXPECT_NEAR(after.x(), before.x(), 0.002);
    EXPECT_NEAR(after.Y(), before.Y(), before.Y() * 0.01);

    // With adjustment back on, a calibration without a contrast is refused rather than sent half.
    ASSERT_TRUE(velmire->setUsingContrastAdjustment(true));
    ASSERT_TRUE(velmire->startSendCalibration());
    waitForRun();
    EXPECT_EQ(meter->completions.back(), 10);
}

TEST_F(CalibrationRunTest, ASilentMonitorEndsTheRunOnceWithItsError)
{
    selectWithTargets();
    setMonitorNaks(1000);
    ASSERT_TRUE(velmire->start());
    waitForRun();
    EXPECT_EQ(meter->completions, std::vector<int>{25});   // the preset could not be set
    EXPECT_EQ(meter->measurements, 0);
}

TEST_F(CalibrationRunTest, AfterACancelTheNextRunStartsClean)
{
    selectWithTargets();
    // The host cancels at the third patch, and a late value arrives after the cancel.
    meter->beforeMeasure = [](LabMeter& m) {
        if (m.measurements != 3)
            return true;
        m.cancel(77);
        CVAL::YxyColorValue late({50, 0.3, 0.3});
        EXPECT_TRUE(m.done(late));
        return false;
    };
    ASSERT_TRUE(velmire->start());
    waitForRun();
    EXPECT_EQ(meter->completions, std::vector<int>{77});
    EXPECT_FALSE(monitor().osdLocked);
    EXPECT_EQ(monitor().pipelinePreset, 0);

    meter->beforeMeasure = nullptr;
    ASSERT_TRUE(velmire->startLuminanceCalibration(80.0));
    waitForRun();
    EXPECT_EQ(meter->completions, (std::vector<int>{77, 1}));
    EXPECT_NEAR(measureNow(255, 255, 255).Y(), 80.0, 1.0);
}

namespace {
// Every wait of the library at most 5 ms: the monitor's few milliseconds are waited for, the
// run's long pauses cut short.
void shortWaitsOnly(int milliseconds)
{
    QThread::msleep(unsigned(std::min(milliseconds, 5)));
}

void noWaits(int) {}

bool sameCalibration(const virtuallab::MonitorState& a, const virtuallab::MonitorState& b)
{
    const virtuallab::MonitorTables &x = a.presets[0], &y = b.presets[0];
    return a.preset == b.preset && a.calibrationTimes == b.calibrationTimes
        && x.loaded == y.loaded && x.preLut == y.preLut && x.postLut == y.postLut && x.matrix == y.matrix;
}
} // namespace

// A second calibration of a calibrated preset, cancelled while its tables go to the monitor: the
// upload stops between blocks and the preset is as the run found it (tables, time, the preset
// selected; the backlight is the host's to put back). A third run that succeeds is dropped afterwards by the host (undoCalibration) with
// the same result.
TEST_F(CalibrationRunTest, ACancelledOrDroppedCalibrationLeavesThePresetAsItWas)
{
    calibrate();
    ASSERT_TRUE(velmire->finalizeCalibration());
    const virtuallab::MonitorState before = monitor();
    ASSERT_TRUE(before.presets[0].loaded);

    // The monitor's answer time and the library's waits for a run to gamma 1.8.
    auto gamma18With = [&](int answerTime, void (*sleep)(int)) {
        testLab.set(QStringLiteral("display.monitor.answerTime"), answerTime);
        reloadLab();
        Velmire::testSetSleep(sleep);
        selectWithTargets();
        ASSERT_TRUE(velmire->setGamma(1.8));
        meter->completions.clear();
    };
    // The monitor takes 3 ms a message, which the library waits for: the upload lasts seconds.
    ASSERT_NO_FATAL_FAILURE(gamma18With(3, shortWaitsOnly));
    messages.codes.clear();
    ASSERT_TRUE(velmire->start());
    auto reported = [&](int code) { return std::find(messages.codes.begin(), messages.codes.end(), code) != messages.codes.end(); };
    while (!reported(IMessageObserver::CAL_LOAD_PRELUT_DATA) && meter->completions.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    meter->cancel(55);
    waitForRun();
    EXPECT_EQ(meter->completions, std::vector<int>{55});
    const long blocks = std::count(messages.codes.begin(), messages.codes.end(), int(IMessageObserver::CAL_LUT_DATA_BLOCK));
    EXPECT_LT(blocks, 6 * 1024 / 8) << "the upload stopped at the cancel";
    EXPECT_TRUE(sameCalibration(monitor(), before));
    EXPECT_EQ(monitor().pipelinePreset, 0);
    EXPECT_FALSE(monitor().osdLocked);

    // The third run as the others: the monitor at once, no waits.
    ASSERT_NO_FATAL_FAILURE(gamma18With(0, noWaits));
    ASSERT_TRUE(velmire->start());
    waitForRun();
    ASSERT_EQ(meter->completions, std::vector<int>{1});
    EXPECT_NE(monitor().presets[0].preLut, before.presets[0].preLut) << "gamma 1.8 is in the preset";
    ASSERT_TRUE(velmire->undoCalibration());
    EXPECT_TRUE(sameCalibration(monitor(), before));
    EXPECT_TRUE(velmire->undoCalibration()) << "nothing more to put back";
}

TEST_F(CalibrationRunTest, AnUnreachableLuminanceFailsTheSearch)
{
    selectMonitor();
    ASSERT_TRUE(velmire->startLuminanceCalibration(1000.0));
    waitForRun();
    EXPECT_EQ(meter->completions, std::vector<int>{9});
    ASSERT_TRUE(velmire->startSendCalibration());   // nothing stored: refused with the missing part
    waitForRun();
    EXPECT_EQ(meter->completions.back(), 9);
}

// The optimum-contrast search on the lab monitor, whose contrast is a gain that clips the top of the
// range above the factory level: each colour's level is judged by reading the monitor's emission
// at that level and at 100, independently of the search.
TEST_F(CalibrationRunTest, OptimumContrastIsTheHighestLevelThatDoesNotClip)
{
    selectMonitor();
    ASSERT_TRUE(velmire->contrastCalibration());
    waitForRun();
    ASSERT_EQ(meter->completions, std::vector<int>{1});
    const int chosen = monitor().contrast;
    double reported = 0;
    ASSERT_TRUE(velmire->contrast(reported));
    EXPECT_EQ(reported, double(chosen));

    const auto yAt = [&](int contrast, double r, double g, double b) {
        virtuallab::MonitorState s = monitor();
        s.contrast = contrast;
        setMonitor(s);
        return measureNow(r, g, b).Y();
    };
    struct Colour
    {
        double r, g, b;
    };
    const Colour colours[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    bool oneClipsAbove = false;
    for (const Colour& c : colours) {
        const double top = yAt(100, c.r, c.g, c.b);
        EXPECT_GE(std::abs(yAt(chosen, c.r, c.g, c.b) - top), 1.5) << c.r << " " << c.g << " " << c.b;
        oneClipsAbove = oneClipsAbove || std::abs(yAt(chosen + 2, c.r, c.g, c.b) - top) < 1.5;
    }
    EXPECT_TRUE(oneClipsAbove) << "contrast " << chosen << " is not the highest level";
    EXPECT_LT(chosen, virtuallab::MonitorState::kFactoryContrast + 1) << "the gain clips above the factory level";

    // The level is what the calibration state keeps and sends back.
    QTemporaryDir folder;
    ASSERT_TRUE(velmire->stateSetCalibrationPath(folder.path()));
    double stored = 0;
    ASSERT_TRUE(velmire->stateContrast(stored));
    EXPECT_EQ(stored, double(chosen));
}

// Searches that cannot end well end once, with the search's status.
TEST_F(CalibrationRunTest, AFailedContrastSearchCompletesWithItsStatus)
{
    struct Case
    {
        const char* name;
        std::function<bool(LabMeter&)> hook;
        int refusals;
        int completion;
        const char* logged;
    };
    const Case cases[] = {
        // A probe never differs from the reference: every level clips.
        {"flat", [](LabMeter& m) { CVAL::YxyColorValue v({80, 0.3, 0.3}); m.done(v); return false; }, 0, 10,
         "[CONTRAST] All contrast levels appear to clip the colors."},
        // The instrument gives no value for the reference.
        {"no reading", [](LabMeter& m) { CVAL::YxyColorValue v; m.done(v); return false; }, 0, 10,
         "[CONTRAST] Error measuring contrast level."},
        // The monitor refuses every contrast value.
        {"refused", nullptr, 1000, 10, "[CONTRAST] findMaxContrast() failed, result = 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectMonitor();
        messages.lines.clear();
        meter->completions.clear();
        meter->beforeMeasure = c.hook;
        virtuallab::MonitorState s;
        s.pendingRefusals = c.refusals;
        setMonitor(s);
        ASSERT_TRUE(velmire->contrastCalibration());
        waitForRun();
        EXPECT_EQ(meter->completions, std::vector<int>{c.completion});
        bool found = false;
        for (const std::string& line : messages.lines)
            found = found || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.logged;
    }
    // The next run starts clean and succeeds.
    meter->beforeMeasure = nullptr;
    meter->completions.clear();
    setMonitor(virtuallab::MonitorState{});
    ASSERT_TRUE(velmire->contrastCalibration());
    waitForRun();
    EXPECT_EQ(meter->completions, std::vector<int>{1});
}

TEST_F(CalibrationRunTest, OperationsNeedADisplayAndAColourSpace)
{
    EXPECT_FALSE(velmire->start());
    EXPECT_FALSE(velmire->setGamma(2.2));
    selectMonitor();
    EXPECT_FALSE(velmire->start());   // no colour space yet
    EXPECT_FALSE(velmire->setGamma(2.2));
    double luminance = 0;
    EXPECT_TRUE(Velmire::standardLuminance(Velmire::DCS_SRGB, luminance));
    EXPECT_EQ(luminance, 120.0);
    EXPECT_FALSE(Velmire::standardLuminance(Velmire::DCS_NTSC, luminance));
}

TEST_F(LabMonitorTest, UniformityCorrectionBringsTheCornersToTheCentre)
{
    testLab.set(QStringLiteral("display.monitor.cornerFallOff"), 0.15);
    ASSERT_NO_FATAL_FAILURE(reloadLab());
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
    ASSERT_TRUE(velmire->setWhitePointNative());

    // A white patch read at a place of the screen.
    QString error;
    const auto whiteAt = [&](double u, double v) {
        virtuallab::Spectrum light;
        EXPECT_TRUE(lab->monitorEmission(255, 255, 255, u, v, light, &error));
        const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
        CVAL::CalibrationPatch p;
        p.setTargetColor(255, 255, 255);
        p.measuredColor()->setValue(xyz.Y, xyz.X / (xyz.X + xyz.Y + xyz.Z), xyz.Y / (xyz.X + xyz.Y + xyz.Z));
        return CVAL::PatchList{p};
    };
    const double before = whiteAt(0, 0)[0].measuredColor()->Y() / whiteAt(0.5, 0.5)[0].measuredColor()->Y();
    EXPECT_NEAR(before, 0.85, 0.002);

    ASSERT_TRUE(velmire->uniformitySetGridSize(3, 3));
    ASSERT_TRUE(velmire->uniformitySetPrimaryMeasurements(whiteAt(0.5, 0.5)));
    std::vector<std::uint16_t> scaling;
    // One cell is not a grid: every cell is needed.
    ASSERT_TRUE(velmire->uniformitySetGridMeasurements(1, 1, whiteAt(0.5, 0.5)));
    EXPECT_FALSE(velmire->uniformityComputeScaling(scaling));
    EXPECT_TRUE(scaling.empty());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            ASSERT_TRUE(velmire->uniformitySetGridMeasurements(r, c, whiteAt((2 * c + 1) / 6.0, (2 * r + 1) / 6.0)));
    ASSERT_TRUE(velmire->uniformityComputeScaling(scaling));
    ASSERT_EQ(scaling.size(), 27u);
    ASSERT_TRUE(velmire->uniformitySetScaling(scaling));

    const double centre = whiteAt(0.5, 0.5)[0].measuredColor()->Y();
    for (const auto& corner : {std::make_pair(0.0, 0.0), std::make_pair(1.0, 0.0), std::make_pair(0.0, 1.0),
                               std::make_pair(1.0, 1.0)})
        EXPECT_NEAR(whiteAt(corner.first, corner.second)[0].measuredColor()->Y() / centre, 1.0, 0.03)
            << corner.first << "," << corner.second;
    EXPECT_FALSE(monitor().osdLocked);
    EXPECT_EQ(monitor().pipelinePreset, 0);
}

namespace {

// The chromaticity of CIE daylight at correlated colour temperature t (CIE 15, 4000 K to 25000 K).
std::pair<double, double> daylightLocus(double t)
{
    const double x = t <= 7000 ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                               : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    return {x, -3.000 * x * x + 2.870 * x - 0.275};
}

// CIEDE2000 between two chromaticities at the same luminance, through Little CMS (D50 reference).
double chromaticityDeltaE2000(double x1, double y1, double x2, double y2)
{
    const cmsCIEXYZ a{x1 / y1, 1.0, (1 - x1 - y1) / y1}, b{x2 / y2, 1.0, (1 - x2 - y2) / y2};
    cmsCIELab la, lb;
    cmsXYZ2Lab(cmsD50_XYZ(), &la, &a);
    cmsXYZ2Lab(cmsD50_XYZ(), &lb, &b);
    return cmsCIE2000DeltaE(&la, &lb, 1, 1, 1);
}

} // namespace

// A white point set as 5000 K is the daylight of 5000 K: the calibrated monitor's white lands on the
// locus as CIE 15 gives it. Such a white has no illuminant name; a standard illuminant has one.
TEST_F(CalibrationRunTest, AWhiteFromAColourTemperatureLandsOnTheDaylightLocus)
{
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
    ASSERT_TRUE(velmire->setWhitePoint(5000.0));
    EXPECT_EQ(velmire->whitePointType(), 0);
    QString name = QStringLiteral("untouched");
    EXPECT_FALSE(velmire->whitePointName(name));
    EXPECT_EQ(name, QStringLiteral("untouched"));
    ASSERT_TRUE(velmire->setGamma(2.2));
    ASSERT_NO_FATAL_FAILURE(runAtNativeContrast());
    const auto [x, y] = daylightLocus(5000.0);
    const CVAL::YxyColorValue white = measureNow(255, 255, 255);
    const double dE = chromaticityDeltaE2000(white.x(), white.y(), x, y);
    std::printf("white %.5f, %.5f; daylight of 5000 K %.5f, %.5f; CIEDE2000 %.3f\n", white.x(), white.y(), x, y, dE);
    EXPECT_LT(dE, 1.0);

    const struct
    {
        Velmire::eCIEIlluminant illuminant;
        const char* name;
    } illuminants[] = {{Velmire::CIE_D50, "D50"}, {Velmire::CIE_D55, "D55"}, {Velmire::CIE_D65, "D65"},
                       {Velmire::CIE_D75, "D75"}};
    for (const auto& i : illuminants) {
        ASSERT_TRUE(velmire->setWhitePointIlluminant(i.illuminant));
        EXPECT_EQ(velmire->whitePointType(), 2);
        ASSERT_TRUE(velmire->whitePointName(name));
        EXPECT_EQ(name, QLatin1String(i.name));
    }
    ASSERT_TRUE(velmire->setWhitePointNative());
    EXPECT_EQ(velmire->whitePointType(), 3);
    EXPECT_FALSE(velmire->setWhitePoint(-50.0)) << "no daylight of a negative temperature";
}

// The table upload reports every block it sent (CAL_LUT_DATA_BLOCK), and the share sent grows to
// one with them; the monitor's own uniformity correction is off while the run measures and
// uploads, and back on afterwards, as its state file shows.
TEST_F(CalibrationRunTest, TheUploadReportsEveryBlockAndUniformityIsOffOnlyDuringTheRun)
{
    // A calibrated preset whose correction is on (a preset never calibrated has none to switch).
    calibrate();
    virtuallab::MonitorState state = monitor();
    ASSERT_TRUE(state.presets[0].loaded);
    ASSERT_TRUE(state.presets[0].uniformityOn);
    meter->completions.clear();
    messages.codes.clear();
    std::vector<bool> uniformityWhileMeasuring;
    meter->beforeMeasure = [&](LabMeter&) {
        uniformityWhileMeasuring.push_back(monitor().presets[0].uniformityOn);
        return true;
    };
    selectWithTargets();
    ASSERT_NO_FATAL_FAILURE(runAtNativeContrast());
    ASSERT_FALSE(uniformityWhileMeasuring.empty());
    EXPECT_EQ(std::count(uniformityWhileMeasuring.begin(), uniformityWhileMeasuring.end(), true), 0)
        << "off for every measurement of the run";
    EXPECT_TRUE(monitor().presets[0].uniformityOn) << "restored";

    const long blocks = std::count(messages.codes.begin(), messages.codes.end(), int(IMessageObserver::CAL_LUT_DATA_BLOCK));
    EXPECT_EQ(blocks, 6 * 1024 / 8) << "six tables of 1024 entries, 8 a block";
    EXPECT_NE(std::find(messages.codes.begin(), messages.codes.end(), int(IMessageObserver::CAL_SET_UNIFORMITY)),
              messages.codes.end());

    // Left off when it was off before the run.
    state = monitor();
    state.presets[0].uniformityOn = false;
    setMonitor(state);
    ASSERT_TRUE(velmire->startSendCalibration());
    waitForRun();
    EXPECT_EQ(meter->completions.back(), 1);
    EXPECT_FALSE(monitor().presets[0].uniformityOn);
}

TEST_F(CalibrationRunTest, NarrowedMatrixBoundsHoldTheComputedMatrix)
{
    // The monitor's own bounds first, then the same calibration with narrower ones.
    std::vector<double> matrices[2];
    const double bound = 0.05;
    for (int run = 0; run < 2; ++run) {
        selectMonitor();
        ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
        ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_SRGB));
        ASSERT_TRUE(velmire->setWhitePointIlluminant(Velmire::CIE_D65));
        ASSERT_TRUE(velmire->setGammaSrgb());
        if (run == 1) {
            velmire->setMinMatrixCoefficient(-bound);
            velmire->setMaxMatrixCoefficient(bound);
        }
        ASSERT_TRUE(velmire->setContrastRatioNative());
        const std::size_t from = messages.lines.size();
        ASSERT_TRUE(velmire->start());
        waitForRun();
        ASSERT_EQ(meter->completions.back(), 1);
        ASSERT_TRUE(velmire->stateColorMatrix(matrices[run]));
        ASSERT_EQ(matrices[run].size(), 9u);
        const auto logged = [&](const std::string& text) {
            return std::any_of(messages.lines.begin() + long(from), messages.lines.end(),
                               [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(logged("Hybrid Mode Not Supported"));
        EXPECT_TRUE(logged(run == 0 ? "off the diagonal -2 to 2." : "off the diagonal -0.05 to 0.05."));
    }
    double widest = 0.0;
    for (int i : {1, 2, 3, 5, 6, 7}) {
        widest = std::max(widest, std::abs(matrices[0][std::size_t(i)]));
        EXPECT_LE(std::abs(matrices[1][std::size_t(i)]), bound + 1e-9) << i;
    }
    EXPECT_GT(widest, bound) << "the monitor's own bounds let the matrix reach further";
}

// A display whose colour changes with its luminance: the full calibration sets the target
// luminance (the backlight search) before it measures, instead of the maximum.
TEST_F(CalibrationRunTest, ADisplayWhoseColourFollowsItsLuminanceIsCalibratedAtTheTarget)
{
    caldrake::LabDisplayController controller;
    ASSERT_TRUE(controller.open(0));
    controller.setLuminanceAffectsCalibration(true);
    controller.setCurrentPreset(Velmire::DP_CAL1);
    ASSERT_TRUE(controller.state()->setColorSpace(Velmire::DCS_NATIVE));
    controller.state()->colorSpace()->setWhitePointIlluminant(Velmire::CIE_D50);
    controller.state()->colorSpace()->setGamma(2.2);
    controller.state()->colorSpace()->setLuminance(80.0);
    ASSERT_TRUE(controller.attachMeasureObserver(meter.get()));
    const std::size_t from = messages.lines.size();
    ASSERT_TRUE(controller.start());
    while (meter->completions.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    controller.thread().wait();
    QCoreApplication::processEvents();
    EXPECT_EQ(meter->completions, std::vector<int>{1});
    EXPECT_TRUE(std::any_of(messages.lines.begin() + long(from), messages.lines.end(), [](const std::string& l) {
        return l.find("luminance affects calibration in this display") != std::string::npos;
    }));
    EXPECT_FALSE(std::any_of(messages.lines.begin() + long(from), messages.lines.end(), [](const std::string& l) {
        return l.find("Setting Max Luminance.") != std::string::npos;
    }));
    // The backlight the search found for 80 cd/m2 of the native white stays; the maximum was not set.
    const int backlight = monitor().backlight;
    EXPECT_LT(backlight, virtuallab::MonitorState::kBacklightMax);
    EXPECT_EQ(double(backlight), controller.state()->brightness());
    ASSERT_TRUE(controller.detachMeasureObserver(meter.get()));
    controller.close();
}

// Channels with curves of their own (red gamma 2.0, green sRGB, blue 2.3) on a monitor whose contrast
// the run lowers: the tables the run builds still bring white and the upper greys onto the target.
TEST_F(CalibrationRunTest, UnlikeChannelCurvesStillGiveTheTargetWhite)
{
    testLab.set(QStringLiteral("display.toneCurves.red"), 2.0);
    testLab.set(QStringLiteral("display.toneCurves.blue"), 2.3);
    ASSERT_NO_FATAL_FAILURE(reloadLab());
    selectMonitor();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
    ASSERT_TRUE(velmire->setWhitePoint(5000.0));
    ASSERT_TRUE(velmire->setGamma(2.2));
    ASSERT_NO_FATAL_FAILURE(runAtNativeContrast());
    EXPECT_NE(monitor().contrast, virtuallab::MonitorState::kFactoryContrast) << "the run set a contrast of its own";
    const auto [x, y] = daylightLocus(5000.0);
    const CVAL::YxyColorValue white = measureNow(255, 255, 255);
    for (int level : {255, 192}) {
        const CVAL::YxyColorValue grey = measureNow(level, level, level);
        EXPECT_LT(chromaticityDeltaE2000(grey.x(), grey.y(), x, y), 1.0) << level;
    }
    const CVAL::YxyColorValue mid = measureNow(128, 128, 128);
    EXPECT_NEAR(std::log(mid.Y() / white.Y()) / std::log(128.0 / 255.0), 2.2, 0.1);
}
