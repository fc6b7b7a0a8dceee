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
#include "LabCommand.h"
#include "SliderEntry.h"
#include "TestLab.h"
#include "WindowSteps.h"
#include "WindowTest.h"

#include "DravikStyleSliderWidget.h"
#include "FileUtilities.h"
#include "ProfilesDirectory.h"
#include "Velmire.h"
#include "VcgtProfile.h"
#include "VideoLutStore.h"
#include "WorkspaceUtilities.h"

#include "Colorimetry.h"
#include "MonitorState.h"
#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <memory>

using lumeroc::test::fullScreenUp;
using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kLandingStep = 2;
constexpr int kWaitMs = 120000;
constexpr int kRunMs = 900000;
// The display options' defaults: D65 at 120 cd/m2.
constexpr double kTargetX = 0.3127, kTargetY = 0.3290, kTargetLuminance = 120.0;

void skipWaits(int) {}

// The lab's monitor takes every DDC/CI command at once: the waits a real monitor needs after each
// write (a second for each of a calibration's 768 table blocks) are left out.
void withoutMonitorWaits()
{
    Velmire::testSetSleep(skipWaits);
}

bool lab(const QStringList& arguments)
{
    return lumeroc::test::labCommand(room().labPath(), arguments);
}

// Home, the landing page's Advanced selector, and there the workflow of that button.
void fromLanding(WindowDriver& window, const QString& button)
{
    if (window.currentStep() != kLandingStep) {
        ASSERT_TRUE(window.clickName(QStringLiteral("barHome")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_TRUE(window.waitForStep(kLandingStep));
    ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("calibration-landing"));
    ASSERT_TRUE(window.clickName(button));
    ASSERT_TRUE(window.settle());
}

// From the landing page to the Measurement step of Display Profiling.
void toMeasurementStep(WindowDriver& window)
{
    ASSERT_NO_FATAL_FAILURE(fromLanding(window, QStringLiteral("btnDisplayProfiling")));
    for (int step = 0; step < 6 && window.title() != QLatin1String("Measurement"); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(QStringLiteral("Measurement"), window.title());
}

// ADC ticked or not (as the page shows it), Calibrate, Start, the full-screen pages answered with
// their Next until the run gives the window back. The instruction page's texts seen on the way in
// `instructions`.
void runMeasurement(WindowDriver& window, bool withAdc, const QString& shot, QStringList* instructions)
{
    auto* adc = window.byName<QCheckBox>(QStringLiteral("enableDDCCheckBox"));
    ASSERT_NE(adc, nullptr);
    if (!adc->isVisible()) {
        ASSERT_TRUE(window.clickName(QStringLiteral("measurementOptionsButton")));
    }
    ASSERT_TRUE(window.settle());
    if (adc->isChecked() != withAdc) {
        ASSERT_TRUE(window.click(adc));
    }
    ASSERT_EQ(adc->isChecked(), withAdc);
    window.screenshot(shot + QStringLiteral("-options"));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateThenStart(window, kWaitMs));
    const bool ended = lumeroc::test::answerFullScreenRun(kRunMs, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !top->inherits("MainFrame"))
                for (QLabel* label : top->findChildren<QLabel*>())
                    if (label->isVisible() && !label->text().isEmpty() && !instructions->contains(label->text()))
                        instructions->append(label->text());
    });
    ASSERT_TRUE(ended) << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(shot + QStringLiteral("-measured"));
}

// The video LUT the display at the screen's centre shows through, as the lab's LUT store keeps it;
// false when the store cannot be read.
bool storedVideoLut(std::array<std::vector<std::uint16_t>, 3>& tables, QString* error)
{
    virtuallab::ScreenReader reader;
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    std::vector<std::uint16_t> luts;
    if (!os::VideoLutStore::read(reader.displayName(error), reader.outputAt(centre, error), luts, error)
        || luts.size() != std::size_t(os::VideoLutStore::kEntries))
        return false;
    for (std::size_t c = 0; c < 3; ++c)
        tables[c].assign(luts.begin() + std::ptrdiff_t(c * 256), luts.begin() + std::ptrdiff_t(c * 256 + 256));
    return true;
}

// The error lines the calibration library wrote into its log files since its last run began (the
// files are made again at the first text of each run).
QStringList libraryErrors()
{
    QStringList errors;
    const QDir folder(FileUtilities::instance()->userDataFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("Error:")))
                errors << name + QStringLiteral(": ") + line;
    }
    return errors;
}

// After a run: Next, Create, the build saved and installed. The profile's calibration reached the
// display (the LUT it shows through, read back from the lab's LUT store, is the profile's vcgt) and
// the calibration library knew its display all the way (no error line in its log). `fromIdentity`:
// the farthest LUT entry from the identity, in 16-bit codes.
void createProfileAndCheckTheDisplay(WindowDriver& window, const QString& shot, QString* profile,
                                     std::array<std::vector<std::uint16_t>, 3>* luts, int* fromIdentity)
{
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::createDisplayProfile(window, shot + QStringLiteral("-profile"), kWaitMs, kRunMs));
    *profile = ProfilesDirectory::instance()->displayProfilePath(0);
    ASSERT_TRUE(QFileInfo(*profile).isFile()) << profile->toStdString();

    QString error;
    ASSERT_TRUE(storedVideoLut(*luts, &error)) << error.toStdString();
    const int differing = lumeroc::test::vcgtDifferences(*profile, *luts);
    *fromIdentity = 0;
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < 256; ++i)
            *fromIdentity = std::max(*fromIdentity, std::abs(int((*luts)[c][i]) - int(i * 257)));
    std::cout << shot.toStdString() << ": video LUT entries off the profile's vcgt " << differing
              << " of 768; farthest entry from the identity " << *fromIdentity << " codes\n";
    EXPECT_EQ(differing, 0) << "the LUT store holds the profile's vcgt";
    const QStringList errors = libraryErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

std::unique_ptr<virtuallab::VirtualLab> loadLab()
{
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> loaded = virtuallab::VirtualLab::load(room().labPath(), &error);
    EXPECT_TRUE(loaded) << error.toStdString();
    return loaded;
}

// XYZ (cd/m2) the lab's monitor emits at the screen's centre for 8-bit drive values.
std::array<double, 3> emittedXyz(const virtuallab::VirtualLab& lab, int r, int g, int b)
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(r, g, b, 0.5, 0.5, light, &error)) << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    return {xyz.X, xyz.Y, xyz.Z};
}

QStringList calibrationFiles()
{
    return QDir(WorkspaceUtilities::calibrationsFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
}

bool tablesAwayFromFactory(const virtuallab::MonitorState& state)
{
    const virtuallab::MonitorState factory;
    if (state.gains != factory.gains || state.backlight != factory.backlight || state.contrast != factory.contrast)
        return true;
    for (const virtuallab::MonitorTables& tables : state.presets)
        if (tables.loaded)
            return true;
    return false;
}

} // namespace

LUMEROC_WINDOW_TEST_ROOM({
    lumeroc::test::ProgramRoom::Options options;
    options.printer = false;
    options.lab = [](lumeroc::test::TestLab& lab) {
        // A panel whose factory white is bluish and too bright for the default target.
        lab.set(QStringLiteral("display.whitePoint"), QJsonArray{0.300, 0.315});
        lab.set(QStringLiteral("display.whiteLuminance"), 150.0);
    };
    return options;
})

// The monitor refuses every setting and table it is sent (the lab's operator command): the run
// ends, the Measurement page says why, and no calibration file is kept.
TEST(HardwareCalibrationWindow, ARefusedCalibrationSaysWhyAndKeepsNoFile)
{
    withoutMonitorWaits();
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(kLandingStep));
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

    // The state file the lab's monitor wrote.
    const QString stateFile = before->monitorStateFile();
    ASSERT_TRUE(QFileInfo(stateFile).isFile()) << stateFile.toStdString();
    virtuallab::MonitorState state;
    QString error;
    ASSERT_TRUE(virtuallab::MonitorState::load(stateFile, state, &error)) << error.toStdString();
    EXPECT_TRUE(tablesAwayFromFactory(state));

    // The white it emits now.
    const std::unique_ptr<virtuallab::VirtualLab> after = loadLab();
    ASSERT_TRUE(after);
    const std::array<double, 3> white = emittedXyz(*after, 255, 255, 255);
    const double sum = white[0] + white[1] + white[2];
    const double x = white[0] / sum, y = white[1] / sum;
    std::cout << "ADC: factory white Y " << factoryWhite[1] << "; calibrated white x " << x << " y " << y << " Y "
              << white[1] << " (target " << kTargetX << " " << kTargetY << " " << kTargetLuminance << ")\n";
    EXPECT_NEAR(x, kTargetX, 0.002);
    EXPECT_NEAR(y, kTargetY, 0.002);
    EXPECT_NEAR(white[1], kTargetLuminance, 0.02 * kTargetLuminance);

    // The profile step: Create; the installed profile against what the user sees (the monitor as
    // calibrated, through the video LUT the output shows through).
    QString profile;
    std::array<std::vector<std::uint16_t>, 3> luts;
    int fromIdentity = 0;
    ASSERT_NO_FATAL_FAILURE(createProfileAndCheckTheDisplay(window, QStringLiteral("adc"), &profile, &luts, &fromIdentity));
    EXPECT_FALSE(calibrationFiles().isEmpty()) << "the calibration the monitor took is kept";
    ASSERT_TRUE(virtuallab::MonitorState::load(stateFile, state, &error)) << error.toStdString();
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
