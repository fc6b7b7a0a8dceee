// Display uniformity through the window of the program started the real way, the instrument moved
// as the person at the lab moves it: with the lab's command (lumeroc-lab hold ... --cell), onto the
// cell whose orange ring the grid page shows. The lab's display loses light towards the corners;
// each cell's reading in the saved document must be that of its own part of the screen, as the
// lab's display model gives it (computed here on its own). A second run on the same page paints and
// reads every cell anew, and a reading that cannot be the cell's patch (the instrument held
// elsewhere) stops the cell with its reason on the page; Escape and the program's Quit shortcut reach
// the full-screen page. Re-calibrate withdraws the instrument's calibration until the operator
// calibrates it again with its button.
#include "CalibrationAsked.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "FullScreenUp.h"
#include "LabCommand.h"
#include "LabUniformity.h"
#include "MainFrame.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 180000;
// The hand-held instrument that is not seated in the table.
const char* const kInstrument = "SP2-1001";
const lumeroc::test::LabFallOff kFallOff{0.3, {0.05, 0.2, 0.1}};

bool lab(const QStringList& arguments)
{
    return lumeroc::test::labCommand(room().labPath(), arguments);
}

// The centre of the orange ring on the screen, as a person finds it; none when no ring shows.
std::optional<QPoint> ringOnScreen()
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 90 && c.green() < 190 && c.blue() < 80) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (n < 10)
        return std::nullopt;
    return QPoint(int(sx / n), int(sy / n));
}

constexpr int n = 3;

QString instrument()
{
    return QLatin1String(kInstrument);
}

// Holds the instrument at the centre of a cell of the Display Uniformity grid (three cells a side,
// the command's own grid, inside a border of half a cell), as the operator does.
bool holdOnCell(int row, int column)
{
    return lab({QStringLiteral("hold"), instrument(), QStringLiteral("--cell"), QString::number(row),
                QString::number(column), QStringLiteral("--inset")});
}

// The measurement page with Start enabled: from wherever the window is, through the advanced
// list, the selection step (the lab's display, the default grid) and Calibrate.
void toStart(WindowDriver& window, QPushButton** start)
{
    *start = window.byName<QPushButton>(QStringLiteral("btnStartMeasurement"));
    if (!*start || !(*start)->isVisible()) {
        // Advanced, Uniformity; on Select the lab's display and the "3x3 Grid" as they come.
        ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
        EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("btnDisplayUniformity"))), QStringLiteral("Uniformity"));
        ASSERT_TRUE(window.clickName(QStringLiteral("btnDisplayUniformity")));
        ASSERT_TRUE(window.settle());
        EXPECT_EQ(lumeroc::test::stepNames(window),
                  (QStringList{QStringLiteral("Select"), QStringLiteral("Measurement"), QStringLiteral("Results")}));
        auto* grid = window.byName<QComboBox>(QStringLiteral("cbGridType"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->currentText(), QStringLiteral("3x3 Grid"));
        EXPECT_NE(window.byText(QStringLiteral("Lab Display")), nullptr) << "the lab's display on Select";
        window.screenshot(QStringLiteral("uniformity-window-select"));
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrate(window, kWaitMs, start));
        return;
    }
    ASSERT_TRUE(WindowDriver::waitFor([&] { return (*start)->isEnabled(); }, kWaitMs));
}

// The grid page's Next once it is enabled and the ring shows; `row` and `column` are the ring's
// cell of the grid (from 1).
void waitForRing(WindowDriver& window, QPushButton** next, int* row, int* column, QPoint* at)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::optional<QPoint> ring;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            *next = window.byName<QPushButton>(QStringLiteral("nextButton"));
            return *next && (*next)->isEnabled() && (ring = ringOnScreen());
        },
        kWaitMs))
        << window.takeMessages().join('\n').toStdString();
    *row = int(std::lround(ring->y() / double(screen.height() / (n + 1))));
    *column = int(std::lround(ring->x() / double(screen.width() / (n + 1))));
    *at = *ring;
    ASSERT_TRUE(*row >= 1 && *row <= n && *column >= 1 && *column <= n) << ring->x() << ", " << ring->y();
}

// One run on the full-screen grid page: at each cell the instrument goes onto the ring the page
// shows, then Next. The ring's place of each cell goes to `places`.
void measureEachCell(WindowDriver& window, QMap<QPair<int, int>, QPoint>& places, const QString& shot = QString())
{
    places.clear();
    for (int step = 0; step < n * n; ++step) {
        SCOPED_TRACE(step);
        QPushButton* next = nullptr;
        int row = 0, column = 0;
        QPoint ring;
        ASSERT_NO_FATAL_FAILURE(waitForRing(window, &next, &row, &column, &ring));
        ASSERT_FALSE(places.contains({row, column})) << "each cell once";
        if (step == n * n / 2 && !shot.isEmpty())
            window.screenshot(shot);
        ASSERT_TRUE(holdOnCell(row, column));
        places.insert({row, column}, ring);
        ASSERT_TRUE(window.click(next));
    }
}

// The measurement page's grid once it shows every cell's white: a cell shows its figures as
// caption and value side by side ("Luminance:", then the value).
bool readGrid(WindowDriver& window, QMap<QPair<int, int>, double>& shown)
{
    shown.clear();
    QWidget* grid = window.byName(QStringLiteral("measurementGridWidget"));
    if (!grid || !grid->isVisible() || lumeroc::test::fullScreenUp())
        return false;
    for (QLabel* caption : grid->findChildren<QLabel*>()) {
        if (caption->text() != QLatin1String("Luminance:") || !caption->isVisible())
            continue;
        const QList<QLabel*> line = caption->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        const int i = line.indexOf(caption);
        bool number = false;
        const double value = i + 1 < line.size() ? line.at(i + 1)->text().trimmed().toDouble(&number) : 0;
        const QPoint at = caption->parentWidget()->mapTo(grid, caption->parentWidget()->rect().center());
        if (number)
            shown.insert({1 + at.y() * n / grid->height(), 1 + at.x() * n / grid->width()}, value);
    }
    return shown.size() == n * n;
}

// Each cell's luminance against what the lab's display emits at that cell.
void expectTheLabsFigures(const QMap<QPair<int, int>, double>& shown, const QMap<QPair<int, int>, QPoint>& places)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QString error;
    const auto model = virtuallab::VirtualLab::load(room().labPath(), &error);
    ASSERT_TRUE(model) << error.toStdString();
    ASSERT_EQ(n * n, shown.size());
    const double centre = shown.value({2, 2});
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        SCOPED_TRACE(testing::Message() << "cell " << it.key().first << ", " << it.key().second);
        // Where the command held it: the cell's centre on the workflow's grid.
        const QPoint held(it.key().second * (screen.width() / (n + 1)), it.key().first * (screen.height() / (n + 1)));
        EXPECT_LE((held - places.value(it.key())).manhattanLength(), 8) << "the ring is at the cell's centre";
        const double expected = lumeroc::test::labEmissionAt(*model, kFallOff, held, 255).Y;
        // The page shows whole candelas.
        EXPECT_NEAR(it.value(), expected, expected * 0.01 + 1.0);
        if (it.key() != qMakePair(2, 2)) {
            EXPECT_LT(it.value(), centre) << "the outer cells are darker than the centre";
        }
    }
}

} // namespace

LUMEROC_WINDOW_TEST_ROOM({
    return lumeroc::test::ProgramRoom::Options::withoutPrinter([](lumeroc::test::TestLab& lab) {
        lab.set(QStringLiteral("display.uniformity.luminance"), kFallOff.luminance);
        lab.set(QStringLiteral("display.uniformity.channels"),
                QJsonArray{kFallOff.channels[0], kFallOff.channels[1], kFallOff.channels[2]});
    });
})

TEST(UniformityWindow, EachCellReadsItsOwnPartOfTheScreen)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    // Measurement: Calibrate, then Start: the full-screen grid page, its patches paced by the screen.
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                              lumeroc::test::patchesPacedByTheScreen());
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(toStart(window, &start));
    ASSERT_TRUE(window.click(start));
    QMap<QPair<int, int>, QPoint> places;
    ASSERT_NO_FATAL_FAILURE(measureEachCell(window, places, QStringLiteral("uniformity-window-grid")));
    // The run ends on the measurement page, its grid filled with each cell's white.
    QMap<QPair<int, int>, double> shown;
    ASSERT_TRUE(WindowDriver::waitFor([&] { return readGrid(window, shown); }, kWaitMs))
        << shown.size() << " cells shown; " << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("uniformity-window-measured"));
    ASSERT_NO_FATAL_FAILURE(expectTheLabsFigures(shown, places));
    EXPECT_EQ(window.takeMessages(), QStringList());
}

// Start again on the same page: the cells are painted and read anew, so the second run's figures
// are the lab's again (not the page's grey read under readings kept from the first run).
TEST(UniformityWindow, ASecondRunOnThePageMeasuresEveryCellAgain)
{
    WindowDriver& window = program();
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                              lumeroc::test::patchesPacedByTheScreen());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        QPushButton* start = nullptr;
        ASSERT_NO_FATAL_FAILURE(toStart(window, &start));
        ASSERT_TRUE(window.click(start));
        QMap<QPair<int, int>, QPoint> places;
        ASSERT_NO_FATAL_FAILURE(measureEachCell(window, places, run == 2 ? QStringLiteral("uniformity-window-second-run")
                                                                         : QString()));
        QMap<QPair<int, int>, double> shown;
        ASSERT_TRUE(WindowDriver::waitFor([&] { return readGrid(window, shown); }, kWaitMs))
            << shown.size() << " cells shown; " << window.takeMessages().join('\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(expectTheLabsFigures(shown, places));
        if (run == 1) {
            // A look at the results between the runs, as a user takes it: each cell's difference
            // from the centre, and the tolerances.
            ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(window.settle());
            EXPECT_EQ(window.title(), QStringLiteral("Display Uniformity Results"));
            EXPECT_NE(window.byText(QStringLiteral("Tolerance Level")), nullptr);
            EXPECT_NE(window.byText(QStringLiteral("Luminance % \u2206:")), nullptr);
            window.screenshot(QStringLiteral("uniformity-window-results"));
            ASSERT_TRUE(window.clickName(QStringLiteral("_backButton")));
            ASSERT_TRUE(window.settle());
        }
    }
    EXPECT_EQ(window.takeMessages(), QStringList());
}

// The instrument held where the ring is not: its readings cannot be the cell's patch, so the cell
// is not taken and the page says why; on the ring it is measured, and Escape leaves the page.
TEST(UniformityWindow, AReadingAwayFromTheRingIsRefusedWithItsReason)
{
    WindowDriver& window = program();
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                              lumeroc::test::patchesPacedByTheScreen());
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(toStart(window, &start));
    ASSERT_TRUE(window.click(start));
    QPushButton* next = nullptr;
    int row = 0, column = 0;
    QPoint ring;
    ASSERT_NO_FATAL_FAILURE(waitForRing(window, &next, &row, &column, &ring));
    // The cell across the grid from the ring's: the page's grey at every level.
    ASSERT_TRUE(holdOnCell(n + 1 - row, n + 1 - column));
    ASSERT_TRUE(window.click(next));
    QLabel* reason = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            reason = window.byName<QLabel>(QStringLiteral("messageLabel"));
            return reason && reason->isVisible() && !reason->text().isEmpty() && next->isEnabled();
        },
        kWaitMs));
    EXPECT_TRUE(reason->text().contains(QLatin1String("read the same"))) << reason->text().toStdString();
    window.screenshot(QStringLiteral("uniformity-window-refused"));
    // Still at the same cell; on its ring the cell is taken and the ring moves on.
    int again = 0, againColumn = 0;
    ASSERT_NO_FATAL_FAILURE(waitForRing(window, &next, &again, &againColumn, &ring));
    EXPECT_EQ(qMakePair(row, column), qMakePair(again, againColumn));
    ASSERT_TRUE(holdOnCell(row, column));
    ASSERT_TRUE(window.click(next));
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            int r = 0, c = 0;
            next = window.byName<QPushButton>(QStringLiteral("nextButton"));
            const auto found = next && next->isEnabled() ? ringOnScreen() : std::nullopt;
            if (!found)
                return false;
            r = int(std::lround(found->y() / double(QGuiApplication::primaryScreen()->geometry().height() / (n + 1))));
            c = int(std::lround(found->x() / double(QGuiApplication::primaryScreen()->geometry().width() / (n + 1))));
            return qMakePair(r, c) != qMakePair(row, column);
        },
        kWaitMs));
    EXPECT_FALSE(reason->isVisible());
    QWidget* page = window.byName(QStringLiteral("DisplayUniformityPageView"));
    ASSERT_NE(page, nullptr);
    // The program's Quit shortcut reaches it from the full-screen page (the program goes on here:
    // the test keeps it running).
    auto* quit = window.window().findChild<QAction*>(QStringLiteral("quitAction"));
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(QObject::disconnect(quit, &QAction::triggered, qApp, nullptr));
    QSignalSpy quitting(quit, &QAction::triggered);
    QTest::keyClick(page->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quitting.count(), 1) << "Ctrl+Q on the full-screen page";
    // Escape leaves the run: the window is back, the step not done.
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return !lumeroc::test::fullScreenUp(); }, kWaitMs));
    EXPECT_EQ(window.takeMessages(), QStringList());
}

// Re-calibrate on the measurement page of a calibrated instrument: its calibration is withdrawn
// (it waits for a new one), the page shows the instrument's calibration in place of the grid and
// Start with it; the operator presses the instrument's button (the lab's command), which calibrates
// it again, and the grid with Start comes back.
TEST(UniformityWindow, ReCalibrateAsksForANewCalibrationThatTheInstrumentsButtonGives)
{
    WindowDriver& window = program();
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(toStart(window, &start));
    TorvaneDevice::DeviceController* spectrophotometer =
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(spectrophotometer, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return spectrophotometer->state() == 3; }, kWaitMs)) << "ready to measure";

    ASSERT_TRUE(window.clickName(QStringLiteral("btnRecalibrate")));
    EXPECT_FALSE(start->isVisible()) << "the instrument's calibration in place of the grid";
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectCalibrationAskedAgain(window, kWaitMs));
    EXPECT_FALSE(start->isVisible());
    window.screenshot(QStringLiteral("uniformity-window-recalibrate"));

    ASSERT_TRUE(lab({QStringLiteral("press"), instrument()}));
    EXPECT_TRUE(WindowDriver::waitFor([&] { return start->isVisible() && start->isEnabled(); }, kWaitMs))
        << "the instrument in state " << spectrophotometer->state();
    EXPECT_EQ(spectrophotometer->state(), 3);
    EXPECT_EQ(window.takeMessages(), QStringList());
}
