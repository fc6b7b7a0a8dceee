// The monitor-interface controller on the virtual lab's monitor: the monitor-control library runs
// on the controller's worker thread and asks for readings, which the test's instrument answers with
// what the lab's monitor emits for full white (the lab's spectrum through the CIE functions).
#include "DdcCalibratorThreads.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MonitorControl.h"
#include "MonitorInterfaceController.h"
#include "MonitorSettingsUtil.h"
#include "PagesTestSupport.h"

#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"

#include "Colorimetry.h"
#include "MonitorState.h"
#include "TestLab.h"
#include "VcgtProfile.h"
#include "VirtualLab.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The chromaticity of D50 white, used as the calibration target and as the white of the test
// profile.
constexpr double kD50x = 0.3457, kD50y = 0.3585;

// Computed anew from the lab on each call, so it follows what a calibration has changed in the
// monitor. The values are absolute, so Y can be compared directly with the luminance target.
std::array<double, 3> whiteXyz(const virtuallab::VirtualLab& lab)
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(255, 255, 255, 0.5, 0.5, light, &error)) << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    return {xyz.X, xyz.Y, xyz.Z};
}

// The controller with the instrument the test holds: every reading it asks for is answered on the
// GUI thread, by `answer` when set, else with the lab monitor's white.
class LabController : public WinDisplayController
{
public:
    LabController(DisplayProfileOptionsInfo* options, const virtuallab::VirtualLab& lab)
        : WinDisplayController(options, "Spectrel")
        , m_lab(lab)
    {
    }
    void onTakeMeasurement() override
    {
        // Counted before answering, so a callback sees 1 on the first request; the tests pick
        // their moment by this number.
        ++readings;
        if (answer)
            answer(*this);
        else
            answerWith(whiteXyz(m_lab));
    }
    // Goes through the same entry point as an instrument's reading. The colour space can be chosen
    // so that a test can send a reading that yields no Yxy.
    void answerWith(const std::array<double, 3>& values, const char* space = "XYZ")
    {
        deviceControllerDidReceiveMeasurement(&instrument, {displaytest::instrumentReading(values, space)});
    }

    int readings = 0;
    // Gets the controller so that it can answer, cancel, report a device failure or try another
    // start.
    std::function<void(LabController&)> answer;
    displaytest::EmissionController instrument;

private:
    // Only a reference: the lab must live longer than the controller, so each test creates its
    // controller after startLab.
    const virtuallab::VirtualLab& m_lab;
};

using lumeroc::test::displayLogLines;

// Compares only the end of a line, leaving room for whatever the log puts before the message.
bool logHas(const QStringList& lines, const QString& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(text); });
}

// Holds the lab and the options for one test. A test calls startLab first, then builds a
// controller on that lab and passes it to run, which returns true for a failed calibration.
class MonitorInterfaceControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty pause function keeps the monitor-control code from spending real time waiting;
        // TearDown takes it out again.
        monitorcontrol::setPause([](int) {});
        qunsetenv("DISPLAY");   // no X screen: the lab's monitor is under every point
        options.whitePointKind = 1;
        // Only x and y of this white reach the calibrator; the luminance target comes from the
        // options separately.
        options.setCustomWhiteYxy(1.0, kD50x, kD50y);
        options.luminanceChoice = 0;
        options.luminance = 100.0;
    }
    void TearDown() override
    {
        monitorcontrol::setPause(nullptr);
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }
    void startLab(const QString& route, bool gains = true)
    {
        testLab.set(QStringLiteral("display.monitor.route"), route);
        testLab.set(QStringLiteral("display.monitor.rgbGains"), gains);
        // The code under test finds the lab through the environment, while the test loads its own
        // copy to measure the result.
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.write().toUtf8());
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        // Drops the monitor state left by an earlier run, so each start begins from the factory
        // settings.
        QFile::remove(lab->monitorStateFile());
    }
    // Starts a run and waits for its end; the failed flag of sgFinished(bool).
    bool run(LabController& controller)
    {
        // Created before the start, so that the end signal cannot be missed.
        QSignalSpy finished(&controller, QOverload<bool>::of(&BaseDisplayController::sgFinished));
        EXPECT_TRUE(controller.attachObservers());
        controller.startCalibration();
        // Waiting runs the event loop, which also delivers the worker's queued requests for
        // readings. Blocking this thread instead would leave the run without answers.
        EXPECT_TRUE(finished.wait(60000));
        EXPECT_EQ(finished.count(), 1);
        // Holds because onFinished waits for the thread before it emits the signal.
        EXPECT_FALSE(controller.isRunning());
        // No signal within the time limit counts as failure, and first() is not called on an empty
        // list.
        return finished.isEmpty() || finished.first().first().toBool();
    }
    std::array<double, 3> whiteYxy()
    {
        const auto xyz = whiteXyz(*lab);
        const double sum = xyz[0] + xyz[1] + xyz[2];
        // In the order Y, x, y: XYZ of 96.42, 100, 82.49 has the sum 278.91 and gives x 0.3457 and
        // y 0.3585.
        return {xyz[1], xyz[0] / sum, xyz[1] / sum};
    }

    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    DisplayProfileOptionsInfo options;
};

} // namespace

TEST_F(MonitorInterfaceControllerTest, DdcRouteReachesD50At100)
{
    startLab(QStringLiteral("ddc"));
    LabController controller(&options, *lab);
    // Set beforehand to show that a successful run clears it.
    options.ddcCalibrationFailed = true;
    EXPECT_FALSE(run(controller));
    // The result is 1 after a successful run and 2 after a failed one.
    EXPECT_EQ(controller.calibrator()->result(), 1);
    EXPECT_FALSE(options.ddcCalibrationFailed);
    EXPECT_FALSE(options.isHardwareCalibrated()) << "a monitor reached over DDC keeps the card's tables";
    // Measured from the lab after the run, independently of what the calibrator reports.
    const auto white = whiteYxy();
    EXPECT_NEAR(white[1], kD50x, 0.003);
    EXPECT_NEAR(white[2], kD50y, 0.003);
    EXPECT_NEAR(white[0], 100.0, 2.0);
}

// Each case breaks the run in a different way and must end with the failed flag, result 2 and its
// own log line.
TEST_F(MonitorInterfaceControllerTest, FailedRunsReportTheirReason)
{
    struct Case
    {
        const char* name;
        bool gains;
        // Null gives the normal white reading. The last case cancels directly, as the controller's
        // own onTakeMeasurement does when no reading can be taken.
        std::function<void(LabController&)> answer;
        const char* logLine;
    } cases[] = {
        {"without gains", false, nullptr, "DDC error: DDC_NO_RGB_GAINS"},
        {"a reading without Yxy", true, [](LabController& c) { c.answerWith({50, 10, -5}, "Lab"); },
         "Failed to get Yxy color value from measurement"},
        {"no instrument", true, [](LabController& c) { c.calibrator()->cancel(); }, "The reading was cancelled"},
    };
    for (const Case& c : cases) {
        startLab(QStringLiteral("ddc"), c.gains);
        // A new controller for each case, since startLab has just replaced the lab the previous
        // one referred to.
        LabController controller(&options, *lab);
        controller.answer = c.answer;
        // Only lines added after this point are searched, so messages of an earlier case cannot
        // satisfy the check.
        const int before = displayLogLines().size();
        EXPECT_TRUE(run(controller)) << c.name;
        EXPECT_TRUE(options.ddcCalibrationFailed) << c.name;
        EXPECT_EQ(controller.calibrator()->result(), 2) << c.name;
        EXPECT_TRUE(logHas(displayLogLines().mid(before), QString::fromLatin1(c.logLine))) << c.name;
        // At most one request, as a run may fail before it measures anything.
        EXPECT_LE(controller.readings, 1) << c.name << ": nothing is measured after the failure";
    }
}

TEST_F(MonitorInterfaceControllerTest, InstrumentFailureMidRunEndsItAndARerunSucceeds)
{
    startLab(QStringLiteral("ddc"));
    LabController controller(&options, *lab);
    QSignalSpy offScreen(&controller, &BaseDisplayController::sgDeviceOffScreen);
    controller.answer = [this](LabController& c) {
        // Two readings have been accepted by then, so the failure hits a run that is well under
        // way.
        if (c.readings == 3)
            c.deviceControllerDidFail(&c.instrument, 7);
        else
            c.answerWith(whiteXyz(*lab));
    };
    EXPECT_TRUE(run(controller));
    EXPECT_EQ(offScreen.count(), 1);
    // Still 3: no reading was requested after the failure.
    EXPECT_EQ(controller.readings, 3);
    EXPECT_TRUE(options.ddcCalibrationFailed);

    // The same controller is used again, so this also covers attachObservers returning early
    // because the libraries are ready.
    controller.answer = nullptr;
    EXPECT_FALSE(run(controller)) << "the next run starts afresh";
    EXPECT_NEAR(whiteYxy()[1], kD50x, 0.003);
}

TEST_F(MonitorInterfaceControllerTest, ASecondStartDuringARunIsRefused)
{
    startLab(QStringLiteral("ddc"));
    LabController controller(&options, *lab);
    // The callback runs on the GUI thread while the worker waits for its first reading, so the
    // thread is certain to be running when the second start comes.
    controller.answer = [this](LabController& c) {
        if (c.readings == 1)
            c.startCalibration();   // refused: the run goes on on its own thread
        c.answerWith(whiteXyz(*lab));
    };
    const int before = displayLogLines().size();
    // run also checks for exactly one end signal, so the refused start must neither end the run
    // nor add a signal.
    EXPECT_FALSE(run(controller));
    EXPECT_TRUE(logHas(displayLogLines().mid(before), QStringLiteral("A calibration is already running; the start is refused.")));
}

TEST_F(MonitorInterfaceControllerTest, MonitorInterfaceKeepsSettingsAndTakesTheProfilesTables)
{
    // On this route the interface knows the monitor, so startCalibration saves the settings first
    // and marks the options as hardware calibrated.
    startLab(QStringLiteral("makerInterface"));
    LabController controller(&options, *lab);
    options.whitePointKind = 4;   // native white: only the luminance
    options.luminance = 90.0;
    EXPECT_FALSE(run(controller));
    EXPECT_TRUE(options.isHardwareCalibrated());
    // The tolerance is 2 percent of the target: 0.02 times 90 is 1.8.
    EXPECT_NEAR(whiteYxy()[0], 90.0, 1.8);
    virtuallab::MonitorState state;
    QString error;
    ASSERT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), state, &error));
    EXPECT_TRUE(state.snapshots[0].valid) << "the settings before the run were kept";
    // The snapshot must hold the factory backlight while the live value has moved; otherwise the
    // restore below would prove nothing.
    EXPECT_EQ(state.snapshots[0].backlight, virtuallab::MonitorState::kFactoryBacklight);
    EXPECT_NE(state.backlight, virtuallab::MonitorState::kFactoryBacklight);
    // Uses the snapshot that the shared MonitorSettingsUtil took when the run started.
    ASSERT_TRUE(MonitorSettingsUtil::instance()->restoreSettings(0, true));
    ASSERT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), state, &error));
    EXPECT_EQ(state.backlight, virtuallab::MonitorState::kFactoryBacklight);

    // A profile's video tables go into the monitor: the 768 values read back by lcms2.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("built.icc"));
    // The three values differ, so channel tables loaded in the wrong order would show up as
    // differences.
    ASSERT_TRUE(lumeroc::test::writeVcgtProfile(path, {0.8, 1.0, 1.25}, kD50x, kD50y));
    QString message;
    ASSERT_TRUE(MonitorSettingsUtil::instance()->setInternalLuts(0, path, message)) << message.toStdString();
    ASSERT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), state, &error));
    ASSERT_TRUE(state.internalLutLoaded());
    EXPECT_EQ(lumeroc::test::vcgtDifferences(path, state.internalLut), 0);

    // Fails while reading the profile, before anything is sent to the monitor.
    EXPECT_FALSE(
        MonitorSettingsUtil::instance()->setInternalLuts(0, dir.filePath(QStringLiteral("missing.icc")), message));
    EXPECT_EQ(message, QStringLiteral("Failed to extract the Display LUTs from the profile %1").arg(dir.filePath(QStringLiteral("missing.icc"))));
}

TEST_F(MonitorInterfaceControllerTest, SettingsOfAMonitorWithoutTheInterfacePassThrough)
{
    startLab(QStringLiteral("ddc"));
    // Makes sure of the precondition: on the DDC route the interface cannot be initialised.
    ASSERT_FALSE(Cbqs_MonitorIF_win::getInstance()->MonitorIF_Init());
    const int before = displayLogLines().size();
    EXPECT_TRUE(MonitorSettingsUtil::instance()->saveSettings(3, false));
    // Succeeds whether or not a snapshot is valid, because the monitor look-up comes before that
    // check. The 3 shows up only in the log text.
    EXPECT_TRUE(MonitorSettingsUtil::instance()->restoreSettings(3, true));
    const QStringList added = displayLogLines().mid(before);
    EXPECT_TRUE(logHas(added, QStringLiteral("Save Settings for a non-interface pass through for monitor index: 3")));
    EXPECT_TRUE(logHas(added, QStringLiteral("Restore Settings for a non-interface pass through for monitor index: 3")));
    // The old text shows that the message is cleared even on the path that sets none.
    QString message = QStringLiteral("old");
    EXPECT_FALSE(MonitorSettingsUtil::instance()->setInternalLuts(3, QStringLiteral("/nonexistent.icc"), message));
    EXPECT_TRUE(message.isEmpty());
}
