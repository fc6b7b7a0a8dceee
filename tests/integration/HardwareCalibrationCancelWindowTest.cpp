// Hardware calibration stopped by the user, through the window of the program started the real
// way (Display Profiling, ADC ticked, Calibrate, Start): once with the Cancel of the automatic
// display control page while the monitor takes its input tables, once with Escape there, and once
// with the Cancel of the profiling patches after the calibration is done. Each time the monitor,
// judged from its state file as the lab wrote it, is as it was before the run (backlight,
// contrast, preset, its calibration tables and time), the video LUT the display shows through is
// the one from before, and no calibration file is kept. Last, a single write the monitor refuses
// is named on the Measurement page of a run that succeeds (and not on the next workflow's). The lab's monitor takes 3 ms a message
// and the calibration library waits for it (its long pauses cut to 5 ms), so the table upload
// lasts long enough to be stopped.
#include "HardwareCalibrationWindowSteps.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QThread>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;
using namespace lumeroc::test::hardwarecal;

namespace {

lumeroc::test::ProgramRoom::Options roomWithASlowMonitor()
{
    return lumeroc::test::ProgramRoom::Options::withoutPrinter([](lumeroc::test::TestLab& lab) {
        lab.set(QStringLiteral("display.whitePoint"), QJsonArray{0.300, 0.315});
        lab.set(QStringLiteral("display.whiteLuminance"), 150.0);
        lab.set(QStringLiteral("display.monitor.answerTime"), 3);
    });
}

void shortWaits(int milliseconds)
{
    QThread::msleep(unsigned(std::min(milliseconds, 5)));
}

// What the user would find changed on the monitor and the display.
struct Found
{
    virtuallab::MonitorState monitor;
    bool lutStored = false;
    std::array<std::vector<std::uint16_t>, 3> lut;
};

Found lookAtTheMonitor()
{
    Found found;
    const std::unique_ptr<virtuallab::VirtualLab> lab = loadLab();
    QString error;
    EXPECT_TRUE(lab && virtuallab::MonitorState::load(lab->monitorStateFile(), found.monitor, &error))
        << error.toStdString();
    found.lutStored = storedVideoLut(found.lut, &error);
    return found;
}

void expectAsBefore(const Found& before, const Found& after)
{
    const virtuallab::MonitorState &a = before.monitor, &b = after.monitor;
    EXPECT_EQ(a.backlight, b.backlight);
    EXPECT_EQ(a.contrast, b.contrast);
    EXPECT_EQ(a.preset, b.preset);
    EXPECT_EQ(a.calibrationTimes, b.calibrationTimes);
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(a.presets[p].loaded, b.presets[p].loaded) << "CAL" << p + 1;
        EXPECT_EQ(a.presets[p].preLut, b.presets[p].preLut) << "CAL" << p + 1;
        EXPECT_EQ(a.presets[p].postLut, b.presets[p].postLut) << "CAL" << p + 1;
        EXPECT_EQ(a.presets[p].matrix, b.presets[p].matrix) << "CAL" << p + 1;
    }
    EXPECT_FALSE(b.osdLocked);
    EXPECT_EQ(b.pipelinePreset, 0);
    EXPECT_EQ(before.lutStored, after.lutStored);
    if (before.lutStored && after.lutStored) {
        EXPECT_EQ(before.lut, after.lut) << "the video LUT from before the run";
    }
}

// The full-screen page `page` while its label `label` is shown and holds `text`, or null.
QWidget* pageShowing(const char* page, const char* label, const QString& text)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String(page))
            if (auto* shown = top->findChild<QLabel*>(QLatin1String(label)))
                if (shown->isVisible() && shown->text().contains(text))
                    return top;
    return nullptr;
}

QString instructions(WindowDriver& window)
{
    return WindowDriver::visibleText(window.byName(QStringLiteral("lblInstructions")));
}

} // namespace

LUMEROC_WINDOW_TEST_ROOM({ return roomWithASlowMonitor(); })

// Cancel on the page while the input tables go in, then Escape there in a second run: the run
// ends, the page says it was cancelled and that the monitor was put back, and it was.
TEST(HardwareCalibrationCancelWindow, StoppedWhileTheTablesGoInTheMonitorIsAsBefore)
{
    Velmire::testSetSleep(shortWaits);
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    const Found before = lookAtTheMonitor();
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        bool stopped = false;
        QString timeLeft;
        QStringList seen;
        ASSERT_NO_FATAL_FAILURE(runMeasurement(window, true, byEscape ? QStringLiteral("adc-escaped") : QStringLiteral("adc-cancelled"), &seen, [&] {
            QWidget* page =
                stopped ? nullptr : pageShowing("DisplayDDCPageView", "lblStatus", QStringLiteral("Loading input data tables"));
            if (!page)
                return;
            auto* left = page->findChild<QLabel*>(QStringLiteral("lblTimeLeft"));
            if (left && left->isVisible())
                timeLeft = left->text();
            if (timeLeft.isEmpty())
                return;   // the user reads how long it will take, then stops it
            window.screenshot(byEscape ? QStringLiteral("adc-tables-escape") : QStringLiteral("adc-tables-cancel"));
            auto* cancel = page->findChild<QPushButton*>(QStringLiteral("btnCancelCalibration"));
            ASSERT_NE(cancel, nullptr);
            if (byEscape)
                QTest::keyClick(page, Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
            stopped = true;
        }));
        EXPECT_TRUE(stopped) << "the table upload was seen with its time left";
        std::cout << "time left shown: " << timeLeft.toStdString() << "\n";
        EXPECT_TRUE(timeLeft.startsWith(QStringLiteral("About "))) << timeLeft.toStdString();
        const QString shown = instructions(window);
        EXPECT_TRUE(shown.contains(QStringLiteral("The calibration was cancelled."))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("The monitor was put back to its levels from before the run")))
            << shown.toStdString();
        EXPECT_TRUE(window.takeMessages().isEmpty()) << "the user's own cancel needs no box";
        ASSERT_NO_FATAL_FAILURE(expectAsBefore(before, lookAtTheMonitor()));
        EXPECT_TRUE(calibrationFiles().isEmpty());
    }
}

// The calibration done, the profiling patches cancelled: the monitor's calibration of this run is
// dropped again (its preset and levels as before), and the page says so.
TEST(HardwareCalibrationCancelWindow, ProfilingCancelledAfterTheCalibrationLeavesTheMonitorAsBefore)
{
    Velmire::testSetSleep(shortWaits);
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    const Found before = lookAtTheMonitor();
    bool stopped = false;
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(runMeasurement(window, true, QStringLiteral("profiling-cancelled"), &seen, [&] {
        QWidget* page =
            stopped ? nullptr : pageShowing("DisplayMeasureTestPatchesView", "patchCounter", QStringLiteral("Patch 10 of"));
        if (!page)
            return;
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
        stopped = true;
    }));
    ASSERT_TRUE(stopped) << "the profiling patches were reached";
    EXPECT_FALSE(seen.filter(QStringLiteral("Loading output data tables")).isEmpty()) << "the calibration ran";
    const QString shown = instructions(window);
    EXPECT_TRUE(shown.contains(QStringLiteral("The monitor's calibration preset was put back as it was before the run.")))
        << shown.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectAsBefore(before, lookAtTheMonitor()));
    EXPECT_TRUE(calibrationFiles().isEmpty());
}

// One write the monitor refuses (the lab operator's command) in a run into "Calibration 2": the
// library sends it again, the run succeeds into that preset, and the Measurement page names the
// refusal, which the next workflow's page does not repeat.
TEST(HardwareCalibrationCancelWindow, ASingleRefusedWriteIsNamedAfterTheRun)
{
    Velmire::testSetSleep(shortWaits);
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    ASSERT_TRUE(lab({QStringLiteral("monitor"), QStringLiteral("refuse"), QStringLiteral("1")}));
    // Into the monitor's second preset, as the Calibration Setup offers; chosen with the keys: the
    // instrument is in use on this page (chooseWithKeys).
    if (!window.byName<QComboBox>(QStringLiteral("cbxCalibrationPreset"))->isVisible()) {
        ASSERT_TRUE(window.clickName(QStringLiteral("measurementOptionsButton")));
    }
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::chooseWithKeys(window.byName<QComboBox>(QStringLiteral("cbxCalibrationPreset")),
                                                          QStringLiteral("Calibration 2")));
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(runMeasurement(window, true, QStringLiteral("adc-refused-once"), &seen));
    const QString shown = instructions(window);
    std::cout << "after one refused write: " << shown.toStdString() << "\n";
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Measurement finished"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The display refused or did not take 1 of the messages it was sent")))
        << shown.toStdString();
    virtuallab::MonitorState state;
    ASSERT_NO_FATAL_FAILURE(monitorState(&state));
    EXPECT_EQ(state.pendingRefusals, 0);
    EXPECT_TRUE(state.presets[1].loaded) << "the calibration is in the preset chosen";
    EXPECT_EQ(state.preset, virtuallab::MonitorState::kPresetCal1 + 1);
    EXPECT_FALSE(state.presets[0].loaded) << "the first preset untouched";

    // A new profiling workflow's Measurement page does not speak of the last one's run.
    ASSERT_NO_FATAL_FAILURE(toMeasurementStep(window));
    EXPECT_EQ(instructions(window), QString()) << instructions(window).toStdString();
}
