// The steps and checks of the hardware-calibration window tests (HardwareCalibrationWindowTest.cpp,
// HardwareCalibrationRoutesWindowTest.cpp): Display Profiling walked to its Measurement step from
// the landing page, a run with "Automatic Display Control (ADC)" ticked or not, the profile made
// after it; and, from outside the program, the lab monitor's state file, what the lab's monitor
// model emits and the video LUT the display shows through. Header only; on the window-test
// support (WindowTest.h, WindowSteps.h).
#pragma once

#include "LabCommand.h"
#include "TestLab.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include "FileUtilities.h"
#include "MonitorControl.h"
#include "ProfilesDirectory.h"
#include "VcgtProfile.h"
#include "Velmire.h"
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
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

namespace lumeroc::test::hardwarecal {

constexpr int kWaitMs = 120000;
constexpr int kRunMs = 900000;
// The display options' defaults: D65 at 120 cd/m2.
constexpr double kTargetX = 0.3127, kTargetY = 0.3290, kTargetLuminance = 120.0;

// The room of these tests: no printer; a panel whose factory white is bluish and too bright for
// the default target, so that a calibration has to move it.
inline ProgramRoom::Options roomWithAnUncalibratedPanel()
{
    return ProgramRoom::Options::withoutPrinter([](TestLab& lab) {
        lab.set(QStringLiteral("display.whitePoint"), QJsonArray{0.300, 0.315});
        lab.set(QStringLiteral("display.whiteLuminance"), 150.0);
    });
}

inline void skipWaits(int) {}

// The lab's monitor takes every DDC/CI command at once: the waits a real monitor needs after each
// write (the calibration library's second for each of a calibration's 768 table blocks, the
// monitor-control loop's pauses after a write and before a reading) are left out.
inline void withoutMonitorWaits()
{
    Velmire::testSetSleep(skipWaits);
    monitorcontrol::setPause(skipWaits);
}

// The lab's operator command on the room's lab.
inline bool lab(const QStringList& arguments)
{
    return labCommand(room().labPath(), arguments);
}

// Home, the landing page's Advanced selector, and there the workflow of that button.
inline void fromLanding(WindowDriver& window, const QString& button)
{
    ASSERT_TRUE(toLandingPage(window));
    ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("calibration-landing"));
    ASSERT_TRUE(window.clickName(button));
    ASSERT_TRUE(window.settle());
}

// From the landing page to the Measurement step of Display Profiling.
inline void toMeasurementStep(WindowDriver& window)
{
    ASSERT_NO_FATAL_FAILURE(fromLanding(window, QStringLiteral("btnDisplayProfiling")));
    for (int step = 0; step < 6 && window.title() != QLatin1String("Measurement"); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(QStringLiteral("Measurement"), window.title());
}

// ADC ticked or not (as the page shows it), Calibrate, Start, the full-screen pages answered with
// their Next until the run gives the window back, its patches paced by the screen
// (patchesPacedByTheScreen). The texts the run's pages showed on the way in `seen`; `look` is
// called whenever the run's pages are looked at (where a user steps in).
inline void runMeasurement(WindowDriver& window, bool withAdc, const QString& shot, QStringList* seen,
                           const std::function<void()>& look = {})
{
    const ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, patchesPacedByTheScreen());
    auto* adc = window.byName<QCheckBox>(QStringLiteral("enableDDCCheckBox"));
    ASSERT_NE(adc, nullptr);
    auto* setup = window.byName<QPushButton>(QStringLiteral("measurementOptionsButton"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(WindowDriver::visibleText(setup), QStringLiteral("Display Hardware Setup"));
    if (!adc->isVisible()) {
        ASSERT_TRUE(window.click(setup));
    }
    ASSERT_TRUE(window.settle());
    EXPECT_NE(window.byText(QStringLiteral("Automatic Display Control (ADC):")), nullptr);
    // Calibration Setup: the monitor's preset, Calibration 1 to 3.
    EXPECT_NE(window.byText(QStringLiteral("Calibration Setup")), nullptr);
    if (auto* presets = window.byName<QComboBox>(QStringLiteral("cbxCalibrationPreset"))) {
        QStringList offered;
        for (int i = 0; i < presets->count(); ++i)
            offered << presets->itemText(i);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Calibration 1"), QStringLiteral("Calibration 2"),
                                        QStringLiteral("Calibration 3")}));
    } else {
        ADD_FAILURE() << "no preset offered under Calibration Setup";
    }
    if (adc->isChecked() != withAdc) {
        ASSERT_TRUE(window.click(adc));
    }
    ASSERT_EQ(adc->isChecked(), withAdc);
    window.screenshot(shot + QStringLiteral("-options"));
    ASSERT_NO_FATAL_FAILURE(calibrateThenStart(window, kWaitMs));
    bool shotTaken = false;
    const bool ended = answerFullScreenRun(kRunMs, [&] {
        if (look)
            look();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !top->inherits("MainFrame"))
                for (QLabel* label : top->findChildren<QLabel*>())
                    if (label->isVisible() && !label->text().isEmpty() && !seen->contains(label->text())) {
                        seen->append(label->text());
                        // The hardware-calibration page once it shows its first step.
                        if (!shotTaken && label->text().contains(QLatin1String("Automatic Display Control"))) {
                            window.screenshot(shot + QStringLiteral("-running"));
                            shotTaken = true;
                        }
                    }
    });
    ASSERT_TRUE(ended) << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(shot + QStringLiteral("-measured"));
}

// The video LUT the display at the screen's centre shows through, as the lab's LUT store keeps it;
// false when the store cannot be read.
inline bool storedVideoLut(std::array<std::vector<std::uint16_t>, 3>& tables, QString* error)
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

// The farthest entry of video LUTs from the identity, in 16-bit codes.
inline int farthestFromIdentity(const std::array<std::vector<std::uint16_t>, 3>& luts)
{
    int farthest = 0;
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < luts[c].size(); ++i)
            farthest = std::max(farthest, std::abs(int(luts[c][i]) - int(i * 257)));
    return farthest;
}

// The error lines the calibration library wrote into its log files since its last run began (the
// files are made again at the first text of each run).
inline QStringList libraryErrors()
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

// After a run: Next, Create, the build saved and installed; the installed profile in `profile`, the
// video LUT the display shows through then (the lab's LUT store) in `luts`.
inline void createProfile(WindowDriver& window, const QString& shot, QString* profile,
                          std::array<std::vector<std::uint16_t>, 3>* luts)
{
    ASSERT_NO_FATAL_FAILURE(createDisplayProfile(window, shot + QStringLiteral("-profile"), kWaitMs, kRunMs));
    *profile = ProfilesDirectory::instance()->displayProfilePath(0);
    ASSERT_TRUE(QFileInfo(*profile).isFile()) << profile->toStdString();
    QString error;
    ASSERT_TRUE(storedVideoLut(*luts, &error)) << error.toStdString();
}

// createProfile, then: the profile's calibration reached the display (the LUT it shows through is
// the profile's vcgt) and the calibration library knew its display all the way (no error line in
// its log). `fromIdentity`: the farthest LUT entry from the identity, in 16-bit codes.
inline void createProfileAndCheckTheDisplay(WindowDriver& window, const QString& shot, QString* profile,
                                            std::array<std::vector<std::uint16_t>, 3>* luts, int* fromIdentity)
{
    ASSERT_NO_FATAL_FAILURE(createProfile(window, shot, profile, luts));
    const int differing = vcgtDifferences(*profile, *luts);
    *fromIdentity = farthestFromIdentity(*luts);
    std::cout << shot.toStdString() << ": video LUT entries off the profile's vcgt " << differing
              << " of 768; farthest entry from the identity " << *fromIdentity << " codes\n";
    EXPECT_EQ(differing, 0) << "the LUT store holds the profile's vcgt";
    const QStringList errors = libraryErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

inline std::unique_ptr<virtuallab::VirtualLab> loadLab()
{
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> loaded = virtuallab::VirtualLab::load(room().labPath(), &error);
    EXPECT_TRUE(loaded) << error.toStdString();
    return loaded;
}

// XYZ (cd/m2) the lab's monitor emits at the screen's centre for 8-bit drive values.
inline std::array<double, 3> emittedXyz(const virtuallab::VirtualLab& lab, int r, int g, int b)
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(r, g, b, 0.5, 0.5, light, &error)) << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    return {xyz.X, xyz.Y, xyz.Z};
}

// The white the lab's monitor emits now against the target: within 0.002 in x and y and 2 % of
// the target luminance. With `luts`, the white as the user sees it: the white code through those
// video LUTs. `what` names the run in the printed figures.
inline void expectWhiteOnTarget(const std::string& what, const std::array<std::vector<std::uint16_t>, 3>* luts = nullptr)
{
    const std::unique_ptr<virtuallab::VirtualLab> now = loadLab();
    ASSERT_TRUE(now);
    const auto code = [luts](std::size_t channel) {
        return luts ? int(std::lround((*luts)[channel].back() / 257.0)) : 255;
    };
    const std::array<double, 3> white = emittedXyz(*now, code(0), code(1), code(2));
    const double sum = white[0] + white[1] + white[2];
    const double x = white[0] / sum, y = white[1] / sum;
    std::cout << what << ": white x " << x << " y " << y << " Y " << white[1] << " (target " << kTargetX << " "
              << kTargetY << " " << kTargetLuminance << "; off by " << std::hypot(x - kTargetX, y - kTargetY)
              << " in xy, " << 100.0 * (white[1] - kTargetLuminance) / kTargetLuminance << " % in Y)\n";
    EXPECT_NEAR(x, kTargetX, 0.002);
    EXPECT_NEAR(y, kTargetY, 0.002);
    EXPECT_NEAR(white[1], kTargetLuminance, 0.02 * kTargetLuminance);
}

inline QStringList calibrationFiles()
{
    return QDir(WorkspaceUtilities::calibrationsFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
}

// Whether the monitor's settings or calibration tables are away from its factory state.
inline bool awayFromFactory(const virtuallab::MonitorState& state)
{
    const virtuallab::MonitorState factory;
    if (state.gains != factory.gains || state.backlight != factory.backlight || state.contrast != factory.contrast)
        return true;
    for (const virtuallab::MonitorTables& tables : state.presets)
        if (tables.loaded)
            return true;
    return state.internalLutLoaded();
}

// The lab monitor's state file as the lab wrote it; fails the test when there is none.
inline void monitorState(virtuallab::MonitorState* state)
{
    const std::unique_ptr<virtuallab::VirtualLab> now = loadLab();
    ASSERT_TRUE(now);
    const QString file = now->monitorStateFile();
    ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    QString error;
    ASSERT_TRUE(virtuallab::MonitorState::load(file, *state, &error)) << error.toStdString();
}

} // namespace lumeroc::test::hardwarecal

// The monitor colour editor's sliders and what the user sees of a page.
#include "DravikStyleSliderWidget.h"

#include <QRect>
#include <QScrollArea>

namespace lumeroc::test::hardwarecal {

// The monitor colour editor's twelve sliders by their names: hue red ... yellow, then saturation
// red ... yellow (the order of the monitor's hueSaturation values); null where one is missing.
inline std::array<DravikStyleSliderWidget*, 12> editorSliders(const WindowDriver& window)
{
    static const char* const axes[6] = {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};
    std::array<DravikStyleSliderWidget*, 12> sliders{};
    for (std::size_t i = 0; i < 12; ++i)
        sliders[i] = window.byName<DravikStyleSliderWidget>(
            QStringLiteral("tss%1%2").arg(i < 6 ? QStringLiteral("Hue") : QStringLiteral("Saturation"),
                                          QLatin1String(axes[i % 6])));
    return sliders;
}

// The widget lies whole where the user sees it without scrolling: inside every scroll area that
// holds it (as the page shows now) and inside its window.
inline void expectWhollyInView(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    const QRect own(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            QWidget* view = area->viewport();
            const QRect seen(view->mapTo(widget->window(), QPoint(0, 0)), view->size());
            EXPECT_TRUE(seen.contains(own)) << widget->objectName().toStdString() << " at " << own.x() << "," << own.y()
                                            << " " << own.width() << "x" << own.height() << " outside the view "
                                            << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
        }
    EXPECT_TRUE(widget->window()->rect().contains(own)) << widget->objectName().toStdString();
}

} // namespace lumeroc::test::hardwarecal
