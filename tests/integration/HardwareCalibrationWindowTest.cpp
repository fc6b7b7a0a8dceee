// Hardware calibration as a new user takes it in the suite edition, through the window of the
// program started the real way: Display Profiling, "Automatic Display Control (ADC)" ticked on the
// Measurement page, Calibrate, Start. The lab's display is shown on its DDC/CI monitor, whose
// factory white is away from the profile's target, so the calibration has to move it. Judged from
// outside the program: the monitor's state file the lab writes, and what the lab's monitor model
// emits now (through the video LUT the display shows through). Then the calibration kept with the
// profile is loaded into another preset from the landing page's Load Calibration, and the advanced
// calibration editor's change reaches the monitor. Last, a plain run (ADC off) on the same monitor.
// After each run the video LUT the display shows through (the lab's LUT store) is the profile's
// vcgt and the calibration library's log holds no error.
#include "DisplayPrediction.h"
#include "HardwareCalibrationWindowSteps.h"
#include "SliderEntry.h"

#include "DravikStyleSliderWidget.h"

#include <QComboBox>
#include <QTextEdit>
#include <QDateTime>
#include <QMessageBox>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;
using namespace lumeroc::test::hardwarecal;

LUMEROC_WINDOW_TEST_ROOM({ return roomWithAnUncalibratedPanel(); })

// The monitor refuses every setting and table it is sent (the lab's operator command): the run
// ends, the Measurement page says why, and no calibration file is kept.
TEST(HardwareCalibrationWindow, ARefusedCalibrationSaysWhyAndKeepsNoFile)
{
    withoutMonitorWaits();
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    ASSERT_TRUE(lab({QStringLiteral("monitor"), QStringLiteral("refuse"), QStringLiteral("1000")}));
    window.takeMessages();
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(runMeasurement(window, true, QStringLiteral("adc-refused"), &seen));
    ASSERT_TRUE(lab({QStringLiteral("monitor"), QStringLiteral("refuse"), QStringLiteral("0")}));

    const QString shown = WindowDriver::visibleText(window.byName(QStringLiteral("lblInstructions")));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The display could not be calibrated: "))) << shown.toStdString();
    const QStringList boxes = window.takeMessages();
    EXPECT_FALSE(boxes.isEmpty()) << "the reason in a box as well";
    std::cout << "refused calibration: page says \"" << shown.toStdString() << "\"\n";
    EXPECT_TRUE(seen.filter(QStringLiteral("manually adjustable")).isEmpty()) << seen.join('\n').toStdString();
    EXPECT_TRUE(calibrationFiles().isEmpty()) << calibrationFiles().join(' ').toStdString();
    EXPECT_NE(window.byName<QPushButton>(QStringLiteral("btnStartMeasurement")), nullptr);
}

// ADC calibrates the monitor: its state file moves away from the factory state and its white then
// meets the target; the profile made after the run predicts what the user sees.
TEST(HardwareCalibrationWindow, AdcCalibratesTheMonitorToTheTarget)
{
    withoutMonitorWaits();
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    const std::unique_ptr<virtuallab::VirtualLab> before = loadLab();
    ASSERT_TRUE(before);
    const std::array<double, 3> factoryWhite = emittedXyz(*before, 255, 255, 255);
    QStringList seen;
    const qint64 started = QDateTime::currentSecsSinceEpoch() - 1;
    ASSERT_NO_FATAL_FAILURE(runMeasurement(window, true, QStringLiteral("adc-calibrated"), &seen));
    EXPECT_FALSE(seen.filter(QStringLiteral("hang the device at the center")).isEmpty()) << "the instruction page";
    EXPECT_TRUE(seen.filter(QStringLiteral("manually adjustable")).isEmpty()) << seen.join('\n').toStdString();
    const QString shown = WindowDriver::visibleText(window.byName(QStringLiteral("lblInstructions")));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Measurement finished"))) << shown.toStdString()
                                                                          << window.takeMessages().join('\n').toStdString();

    // The state file the lab's monitor wrote, and the white it emits now.
    virtuallab::MonitorState state;
    ASSERT_NO_FATAL_FAILURE(monitorState(&state));
    EXPECT_TRUE(awayFromFactory(state));
    std::cout << "ADC: factory white Y " << factoryWhite[1] << "\n";
    ASSERT_NO_FATAL_FAILURE(expectWhiteOnTarget("ADC"));
    const std::unique_ptr<virtuallab::VirtualLab> after = loadLab();
    ASSERT_TRUE(after);

    // The profile step: Create; the installed profile against what the user sees (the monitor as
    // calibrated, through the video LUT the output shows through).
    QString profile;
    std::array<std::vector<std::uint16_t>, 3> luts;
    int fromIdentity = 0;
    ASSERT_NO_FATAL_FAILURE(createProfileAndCheckTheDisplay(window, QStringLiteral("adc"), &profile, &luts, &fromIdentity));
    EXPECT_FALSE(calibrationFiles().isEmpty()) << "the calibration the monitor took is kept";
    ASSERT_NO_FATAL_FAILURE(monitorState(&state));
    EXPECT_GE(qint64(state.calibrationTimes[0]), started) << "the run's calibration time recorded in its preset (CAL1)";
    auto through = [&](int channel, int value) { return int(std::lround(luts[std::size_t(channel)][std::size_t(value)] / 257.0)); };
    const lumeroc::test::PredictionError prediction = lumeroc::test::predictionError(
        profile, [&](int r, int g, int b) { return emittedXyz(*after, through(0, r), through(1, g), through(2, b)); }, 50, 103);
    std::cout << "ADC profile against the calibrated monitor: mean dE00 " << prediction.mean << ", max " << prediction.max
              << " (50 colours)\n";
    EXPECT_GE(prediction.mean, 0.0) << "the profile cannot be read";
    EXPECT_LE(prediction.mean, 0.5);
    EXPECT_LE(prediction.max, 1.5);
}

// After the calibrated run: Load Calibration from the landing page sends the kept calibration into
// the monitor's second preset, and the advanced calibration editor's red saturation, typed into its
// slider, reaches the monitor.
TEST(HardwareCalibrationWindow, LoadCalibrationAndTheEditorReachTheMonitor)
{
    withoutMonitorWaits();
    WindowDriver& window = program();
    ASSERT_FALSE(calibrationFiles().isEmpty()) << "runs after the calibrated run";
    const std::unique_ptr<virtuallab::VirtualLab> labNow = loadLab();
    ASSERT_TRUE(labNow);
    const QString stateFile = labNow->monitorStateFile();
    QString error;
    auto monitor = [&] {
        virtuallab::MonitorState state;
        EXPECT_TRUE(virtuallab::MonitorState::load(stateFile, state, &error)) << error.toStdString();
        return state;
    };

    // Load Calibration into "Calibration 2".
    const virtuallab::MonitorState calibrated = monitor();
    ASSERT_TRUE(calibrated.presets[0].loaded);
    ASSERT_FALSE(calibrated.presets[1].loaded && calibrated.presets[1].preLut == calibrated.presets[0].preLut);
    ASSERT_NO_FATAL_FAILURE(fromLanding(window, QStringLiteral("btnLoadCalibration")));
    QComboBox* files = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] { return (files = window.byName<QComboBox>(QStringLiteral("cbxCalFile"))) && files->count() > 1; }, kWaitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbxCalPreset")), QStringLiteral("Calibration 2")));
    ASSERT_TRUE(window.choose(files, files->itemText(1)));
    auto* load = window.byName<QPushButton>(QStringLiteral("btnLoadCalibration"));
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return load->isEnabled(); }, kWaitMs));
    window.screenshot(QStringLiteral("load-calibration-chosen"));
    // The calibration names the profile the run saved (in the ICC folder, not beside the file).
    auto* parameters = window.byName<QTextEdit>(QStringLiteral("txtSelectedFileData"));
    ASSERT_NE(parameters, nullptr);
    EXPECT_FALSE(parameters->toPlainText().contains(QStringLiteral("Could not find the associated profile")))
        << parameters->toPlainText().toStdString();
    ASSERT_TRUE(window.click(load));
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] { return load->isEnabled() && WindowDriver::visibleText(load) == QLatin1String("Load Calibration"); }, kRunMs));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("load-calibration-done"));
    EXPECT_TRUE(window.byText(QStringLiteral("Calibration loaded successfully.")) != nullptr)
        << window.takeMessages().join('\n').toStdString();
    const virtuallab::MonitorState loaded = monitor();
    EXPECT_TRUE(loaded.presets[1].loaded);
    EXPECT_EQ(loaded.presets[1].preLut, calibrated.presets[0].preLut);
    EXPECT_EQ(loaded.presets[1].postLut, calibrated.presets[0].postLut);
    EXPECT_EQ(loaded.preset, virtuallab::MonitorState::kPresetCal1 + 1);

    // The advanced calibration editor: "Calibration 1", red saturation 30.
    ASSERT_NO_FATAL_FAILURE(fromLanding(window, QStringLiteral("btnAdvancedEditor")));
    QComboBox* preset = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] { return (preset = window.byName<QComboBox>(QStringLiteral("cbxCalPreset"))) && preset->isEnabled(); }, kWaitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.choose(preset, QStringLiteral("Calibration 1")));
    auto* red = window.byName<DravikStyleSliderWidget>(QStringLiteral("tssSaturationRed"));
    if (!red) {
        ASSERT_TRUE(window.clickName(QStringLiteral("btnSaturationControls")));
        ASSERT_TRUE(window.settle());
        red = window.byName<DravikStyleSliderWidget>(QStringLiteral("tssSaturationRed"));
    }
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return red->isEnabled(); }, kWaitMs));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::enter(red, 30));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("advanced-editor-edited"));
    const virtuallab::MonitorState edited = monitor();
    EXPECT_EQ(edited.hueSaturation[1][virtuallab::MonitorState::kAxes + 0], 30);
    std::cout << "editor: CAL1 red saturation " << calibrated.hueSaturation[1][virtuallab::MonitorState::kAxes]
              << " -> " << edited.hueSaturation[1][virtuallab::MonitorState::kAxes] << "\n";
    ASSERT_TRUE(window.clickName(QStringLiteral("btnEditingDone")));
    ASSERT_TRUE(window.settle());
}

// A plain profiling run on the monitor the calibration library serves, ADC off: the page ends the
// run with the display's calibration controller, which has nothing in the monitor to keep; the
// profile's calibration reaches the display through its video LUT and the library's log stays free
// of errors.
TEST(HardwareCalibrationWindow, APlainRunReachesTheDisplayThroughItsVideoLut)
{
    withoutMonitorWaits();
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(runMeasurement(window, false, QStringLiteral("plain"), &seen));
    const QString shown = WindowDriver::visibleText(window.byName(QStringLiteral("lblInstructions")));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Measurement finished"))) << shown.toStdString()
                                                                          << window.takeMessages().join('\n').toStdString();
    QString profile;
    std::array<std::vector<std::uint16_t>, 3> luts;
    int fromIdentity = 0;
    ASSERT_NO_FATAL_FAILURE(createProfileAndCheckTheDisplay(window, QStringLiteral("plain"), &profile, &luts, &fromIdentity));
    EXPECT_GT(fromIdentity, 257) << "the lab's display is away from the targets: its vcgt corrects it";
}
