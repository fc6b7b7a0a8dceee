// Hardware calibration through the window on the monitor-control routes of the lab's monitor: the
// operator switches the monitor to its own DDC/CI loop ("ddc") or to the maker's monitor interface
// ("makerInterface") with the lab's command, and a new user runs Display Profiling in the suite
// edition with "Automatic Display Control (ADC)" ticked on the Measurement page: Calibrate, Start,
// the run to its end, Create. The lab's display is bluish and too bright for the profile's target,
// so the calibration has to move it. Judged from outside the program: the monitor's state file the
// lab writes, what the lab's monitor model emits through the video LUT the display shows through,
// where the profile's calibration went, and the program's logs.
#include "HardwareCalibrationWindowSteps.h"

#include <string>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;
using namespace lumeroc::test::hardwarecal;

namespace {

struct Route
{
    const char* name;
    // Whether the monitor takes the profile's calibration into its own tables (the monitor
    // interface); else the graphics card's video LUT carries it.
    bool monitorHoldsTheCalibration;
};

class HardwareCalibrationRouteWindow : public ::testing::TestWithParam<Route>
{
};

} // namespace

LUMEROC_WINDOW_TEST_ROOM({ return roomWithAnUncalibratedPanel(); })

// The route set, ADC on: the run calibrates the monitor (its state file away from the factory
// state, its white on the target), the profile saved after it carries the rest of the calibration
// in one place only, and no log holds an error.
TEST_P(HardwareCalibrationRouteWindow, AdcCalibratesTheMonitorToTheTarget)
{
    const Route route = GetParam();
    const QString name = QString::fromLatin1(route.name);
    withoutMonitorWaits();
    WindowDriver& window = program();
    // On the landing page (the last route's profile page left behind), the operator puts the
    // monitor back in its factory state (its state file gone) and switches its route.
    ASSERT_TRUE(toLandingPage(window));
    {
        const std::unique_ptr<virtuallab::VirtualLab> factory = loadLab();
        ASSERT_TRUE(factory);
        QFile::remove(factory->monitorStateFile());
    }
    ASSERT_TRUE(lab({QStringLiteral("monitor"), QStringLiteral("route"), name}));
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    window.takeMessages();
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(runMeasurement(window, true, name, &seen));
    EXPECT_TRUE(seen.filter(QStringLiteral("manually adjustable")).isEmpty()) << seen.join('\n').toStdString();
    const QString shown = WindowDriver::visibleText(window.byName(QStringLiteral("lblInstructions")));
    const QStringList boxes = window.takeMessages();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Measurement finished"))) << shown.toStdString() << "\n"
                                                                          << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // Saved: the monitor as calibrated (through the monitor interface it holds its settings from
    // before the run until the profile goes on top of those of the run), the white as the user
    // sees it, and the profile's calibration in the monitor's tables or in the video LUT, never in
    // both.
    QString profile;
    std::array<std::vector<std::uint16_t>, 3> luts;
    ASSERT_NO_FATAL_FAILURE(createProfile(window, name, &profile, &luts));
    virtuallab::MonitorState state;
    ASSERT_NO_FATAL_FAILURE(monitorState(&state));
    EXPECT_TRUE(awayFromFactory(state));
    std::cout << route.name << ": gains " << state.gains[0] << "/" << state.gains[1] << "/" << state.gains[2]
              << ", backlight " << state.backlight << "\n";
    ASSERT_NO_FATAL_FAILURE(expectWhiteOnTarget(route.name, &luts));
    if (route.monitorHoldsTheCalibration) {
        EXPECT_EQ(lumeroc::test::vcgtDifferences(profile, state.internalLut), 0) << "the monitor's tables";
        EXPECT_EQ(farthestFromIdentity(luts), 0) << "the video LUT stays the identity";
    } else {
        EXPECT_FALSE(state.internalLutLoaded());
        EXPECT_EQ(lumeroc::test::vcgtDifferences(profile, luts), 0) << "the video LUT";
    }
    const QStringList errors = lumeroc::test::loggedErrors() + libraryErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, HardwareCalibrationRouteWindow,
                         ::testing::Values(Route{"ddc", false}, Route{"makerInterface", true}),
                         [](const ::testing::TestParamInfo<Route>& route) { return std::string(route.param.name); });
