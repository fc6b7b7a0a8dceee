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
#include <QSlider>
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
// the monitor's second preset. The advanced calibration editor shows what the monitor holds for
// "Calibration 1"; one click in the red hue's groove moves that slider alone and its value alone
// reaches the monitor; a write the monitor refuses is said on the page and the slider shows the
// monitor's value again. Both pages show their pictures and every control in view.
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
    for (const char* name : {"btnLoadCalibration", "cbxCalFile", "lblTitleIcon"})
        ASSERT_NO_FATAL_FAILURE(expectWhollyInView(window.byName(QLatin1String(name))));
    auto* loadTile = window.byName<QAbstractButton>(QStringLiteral("loadCalibrationButton"));
    ASSERT_NE(loadTile, nullptr);
    EXPECT_FALSE(loadTile->icon().pixmap(75, 75).isNull()) << "the workflow's step button has its picture";
    EXPECT_TRUE(window.byText(QStringLiteral("Calibration loaded successfully.")) != nullptr)
        << window.takeMessages().join('\n').toStdString();
    const virtuallab::MonitorState loaded = monitor();
    EXPECT_TRUE(loaded.presets[1].loaded);
    EXPECT_EQ(loaded.presets[1].preLut, calibrated.presets[0].preLut);
    EXPECT_EQ(loaded.presets[1].postLut, calibrated.presets[0].postLut);
    EXPECT_EQ(loaded.preset, virtuallab::MonitorState::kPresetCal1 + 1);

    // The advanced calibration editor: "Calibration 1"; the sliders show what the monitor holds.
    ASSERT_NO_FATAL_FAILURE(fromLanding(window, QStringLiteral("btnAdvancedEditor")));
    QComboBox* preset = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] { return (preset = window.byName<QComboBox>(QStringLiteral("cbxCalPreset"))) && preset->isEnabled(); }, kWaitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.choose(preset, QStringLiteral("Calibration 1")));
    const std::array<DravikStyleSliderWidget*, 12> sliders = editorSliders(window);
    for (DravikStyleSliderWidget* slider : sliders)
        ASSERT_NE(slider, nullptr);
    DravikStyleSliderWidget* hueRed = sliders[0];
    ASSERT_TRUE(WindowDriver::waitFor([&] { return hueRed->isEnabled(); }, kWaitMs));
    ASSERT_TRUE(window.settle());
    const int cal1 = 1;   // hueSaturation's index of "Calibration 1"
    const virtuallab::MonitorState before = monitor();
    EXPECT_EQ(before.preset, virtuallab::MonitorState::kPresetCal1);
    std::array<float, 12> shown{};
    for (std::size_t i = 0; i < 12; ++i) {
        shown[i] = sliders[i]->data();
        EXPECT_EQ(shown[i], float(before.hueSaturation[cal1][i])) << "slider " << i << " against the monitor";
    }
    // The page's sentence about a value the monitor did not take: none so far.
    auto* message = hueRed->window()->findChild<QLabel*>(QStringLiteral("lblEditMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->isVisible()) << message->text().toStdString();
    // The test image fills the panel beside the sliders, and every control is in view.
    auto* testImage = window.byName<QLabel>(QStringLiteral("lblTestImage"));
    ASSERT_NE(testImage, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return testImage->pixmap() && !testImage->pixmap()->isNull(); }, kWaitMs));
    for (const char* name : {"btnSetDefaultValues", "btnEditingDone", "tssSaturationYellow", "cbxCalPreset"})
        ASSERT_NO_FATAL_FAILURE(expectWhollyInView(window.byName(QLatin1String(name))));
    auto* tile = window.byName<QAbstractButton>(QStringLiteral("btnAdvancedEditor2"));
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->icon().pixmap(75, 75).isNull()) << "the workflow's step button has its picture";

    // Everything of the monitor's state but CAL1's red hue, against the state before.
    auto expectOnlyRedHueMoved = [&](const virtuallab::MonitorState& now, int redHue) {
        EXPECT_EQ(now.hueSaturation[cal1][0], redHue);
        for (std::size_t p = 0; p < now.hueSaturation.size(); ++p)
            for (std::size_t i = 0; i < now.hueSaturation[p].size(); ++i) {
                if (p != std::size_t(cal1) || i != 0) {
                    EXPECT_EQ(now.hueSaturation[p][i], before.hueSaturation[p][i]) << "preset " << p << " value " << i;
                }
            }
        EXPECT_EQ(now.preset, before.preset);
        EXPECT_EQ(now.backlight, before.backlight);
        EXPECT_EQ(now.contrast, before.contrast);
        EXPECT_EQ(now.gains, before.gains);
        for (std::size_t p = 0; p < now.presets.size(); ++p) {
            EXPECT_EQ(now.presets[p].loaded, before.presets[p].loaded) << p;
            EXPECT_EQ(now.presets[p].preLut, before.presets[p].preLut) << p;
            EXPECT_EQ(now.presets[p].postLut, before.presets[p].postLut) << p;
            EXPECT_EQ(now.presets[p].matrix, before.presets[p].matrix) << p;
        }
    };

    // One click in the red hue's groove, right of its handle: that slider alone moves, and the
    // monitor holds its new value.
    auto* groove = hueRed->findChild<QSlider*>(QStringLiteral("horizontalSlider"));
    ASSERT_NE(groove, nullptr);
    const QPoint right(groove->width() - 4, groove->height() / 2);
    ASSERT_TRUE(window.clickAt(groove, right));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return hueRed->data() != shown[0]; }, kWaitMs));
    ASSERT_TRUE(window.settle());
    const float clicked = hueRed->data();
    EXPECT_GT(clicked, shown[0]) << "towards the click";
    for (std::size_t i = 1; i < 12; ++i)
        EXPECT_EQ(sliders[i]->data(), shown[i]) << "slider " << i << " kept its value";
    EXPECT_FALSE(message->isVisible()) << message->text().toStdString();
    window.screenshot(QStringLiteral("advanced-editor-clicked"));
    const virtuallab::MonitorState edited = monitor();
    expectOnlyRedHueMoved(edited, int(clicked));
    std::cout << "editor: CAL1 red hue " << before.hueSaturation[cal1][0] << " -> "
              << edited.hueSaturation[cal1][0] << " after one click in the groove\n";

    // The monitor refuses the next write (the lab's operator): the page says so and the slider
    // shows what the monitor holds again.
    ASSERT_TRUE(lab({QStringLiteral("monitor"), QStringLiteral("refuse"), QStringLiteral("1")}));
    ASSERT_TRUE(window.clickAt(groove, right));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return message->isVisible(); }, kWaitMs))
        << "hue R shows " << hueRed->data();
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("advanced-editor-refused"));
    const QString said = WindowDriver::visibleText(message);
    std::cout << "editor: refused write, page says \"" << said.toStdString() << "\"\n";
    EXPECT_TRUE(said.contains(QStringLiteral("did not take hue R"))) << said.toStdString();
    EXPECT_EQ(hueRed->data(), clicked) << "the slider shows the monitor's value again";
    const virtuallab::MonitorState refused = monitor();
    expectOnlyRedHueMoved(refused, int(clicked));
    EXPECT_EQ(refused.pendingRefusals, 0) << "the refusal was used by the click's write";
    ASSERT_TRUE(window.clickName(QStringLiteral("btnEditingDone")));
    ASSERT_TRUE(window.settle());
}

// A plain profiling run on the monitor the calibration library serves, ADC off: the page ends the
// run with the display's calibration controller, which has nothing in the monitor to keep; the
// profile's calibration reaches the display through its video LUT, the library's log stays free
// of errors, and the profile predicts what the user sees.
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

    // The profile against what the user sees: the monitor as it is, through the video LUT.
    const std::unique_ptr<virtuallab::VirtualLab> now = loadLab();
    ASSERT_TRUE(now);
    auto through = [&](int channel, int value) { return int(std::lround(luts[std::size_t(channel)][std::size_t(value)] / 257.0)); };
    const lumeroc::test::PredictionError prediction = lumeroc::test::predictionError(
        profile, [&](int r, int g, int b) { return emittedXyz(*now, through(0, r), through(1, g), through(2, b)); }, 50, 211);
    std::cout << "plain profile against the monitor through its video LUT: mean dE00 " << prediction.mean << ", max "
              << prediction.max << " (50 colours)\n";
    EXPECT_GE(prediction.mean, 0.0) << "the profile cannot be read";
    EXPECT_LE(prediction.mean, 0.5);
    EXPECT_LE(prediction.max, 1.5);
}
