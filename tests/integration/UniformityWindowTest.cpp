// Display uniformity through the window of the program started the real way, the instrument moved
// as the person at the lab moves it: with the lab's command (lumeroc-lab hold ... --cell), onto the
// cell whose orange ring the grid page shows. The lab's display loses light towards the corners;
// each cell's reading in the saved document must be that of its own part of the screen, as the
// lab's display model gives it (computed here on its own).
#include "LabCommand.h"
#include "LabUniformity.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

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
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayUniformity")));
    // Select: the lab's display and the default 3 x 3 grid.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());

    // Measurement: Calibrate, then Start: the full-screen grid page, its patches paced by the screen.
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                              lumeroc::test::patchesPacedByTheScreen());
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateThenStart(window, kWaitMs));

    // At each cell the instrument goes onto the ring the page shows, with the lab's command: the
    // cell of the Display Uniformity grid (three cells a side inside a border of half a cell).
    constexpr int n = 3;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QMap<QPair<int, int>, QPoint> places;
    for (int step = 0; step < n * n; ++step) {
        SCOPED_TRACE(step);
        QPushButton* next = nullptr;
        std::optional<QPoint> ring;
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] {
                next = window.byName<QPushButton>(QStringLiteral("nextButton"));
                return next && next->isEnabled() && (ring = ringOnScreen());
            },
            kWaitMs))
            << window.takeMessages().join('\n').toStdString();
        const int row = int(std::lround(ring->y() / double(screen.height() / (n + 1))));
        const int column = int(std::lround(ring->x() / double(screen.width() / (n + 1))));
        ASSERT_TRUE(row >= 1 && row <= n && column >= 1 && column <= n) << ring->x() << ", " << ring->y();
        ASSERT_FALSE(places.contains({row, column})) << "each cell once";
        if (step == n * n / 2)
            window.screenshot(QStringLiteral("uniformity-window-grid"));
        ASSERT_TRUE(lab({QStringLiteral("hold"), QLatin1String(kInstrument), QStringLiteral("--cell"), QString::number(row),
                         QString::number(column), QStringLiteral("--grid"), QString::number(n), QStringLiteral("--inset")}));
        places.insert({row, column}, *ring);
        ASSERT_TRUE(window.click(next));
    }
    // The run ends on the measurement page, its grid filled with each cell's white: a cell shows
    // its figures as caption and value side by side ("Luminance:", then the value).
    QMap<QPair<int, int>, double> shown;
    const auto readGrid = [&] {
        shown.clear();
        QWidget* grid = window.byName(QStringLiteral("measurementGridWidget"));
        if (!grid)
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
    };
    ASSERT_TRUE(WindowDriver::waitFor(readGrid, kWaitMs)) << shown.size() << " cells shown; "
                                                         << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("uniformity-window-measured"));

    // Each cell's luminance against what the lab's display emits at that cell.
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
    EXPECT_EQ(window.takeMessages(), QStringList());
}
