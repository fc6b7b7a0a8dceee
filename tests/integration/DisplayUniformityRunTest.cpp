// Screen uniformity end to end through the program's pages: "kvdd app" with the spectrel plug-in on
// a private copy of the default virtual lab whose display loses light and colour towards the
// corners, this process its client, under xvfb-run. The uniformity measurement page's Start runs
// the full-screen sequencer, which shows the device factory's uniformity grid page; a driver
// stands in for the person: at every cell it moves the instrument to where the positioning ring
// is (the instrument's control file, as a hand would) and presses Next. The instrument reads the
// screen under itself, so each cell's luminance and CIEDE2000 against the centre must follow the
// lab's uniformity model, computed here on its own (Little CMS for the colour difference). Every
// wait is bounded and driven by the event loop.
#include "SequencedRunTest.h"
#include "LabUniformity.h"
#include "StyledSnapshot.h"

#include "FullScreenStackedWidget.h"

#include "CurrentWorkflow.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityMeasurementView.h"
#include "DisplayUniformityPageView.h"
#include "DisplayUniformityResultsModel.h"
#include "GridWidget.h"
#include "InstrumentControl.h"
#include "MessageBoxes.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include "VirtualLab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 30000;
const lumeroc::test::LabFallOff kFallOff{0.2, {0.0, 0.04, 0.12}};
constexpr const char* kSerial = "SP2-1001";

// Stands in for the person at the grid page: whenever the page waits at a cell, the instrument is
// moved onto that cell's centre and Next is pressed. Looks every 20 ms while the run lasts.
class GridDriver : public QObject
{
public:
    GridDriver(DisplayDeviceFactory& devices, QString controlFile)
        : m_devices(devices)
        , m_controlFile(std::move(controlFile))
    {
        connect(&m_timer, &QTimer::timeout, this, &GridDriver::look);
        m_timer.start(20);
    }

    // Where each cell (row, column) was measured, in screen pixels.
    QMap<QPair<int, int>, QPoint> places;
    std::function<void(int)> halfWay;
    // Previous instead of Next once this many cells were measured (-1: never).
    int cancelAfter = -1;

private:
    void look()
    {
        DisplayUniformityPageView* page = m_devices.uniformityPageView();
        if (!page || !page->isVisible() || page->isMeasuring() || page->currentCell() >= page->gridCells().size())
            return;
        if (places.size() == cancelAfter) {
            cancelAfter = -1;
            QMetaObject::invokeMethod(page, "onPreviousPageClicked", Qt::QueuedConnection);
            return;
        }
        const UniformityCell cell = page->gridCells()[page->currentCell()];
        const QPair<int, int> key{cell.row, cell.column};
        if (places.contains(key))
            return;   // pressed for this cell already; the page moves on by itself
        const QPoint at = page->mapToGlobal(cell.rect.center());
        virtuallab::InstrumentControl hand = virtuallab::InstrumentControl::read(m_controlFile);
        hand.screen = at;
        QString error;
        ASSERT_TRUE(hand.write(m_controlFile, &error)) << error.toStdString();
        places.insert(key, at);
        if (halfWay)
            halfWay(places.size());
        QMetaObject::invokeMethod(page, "onNextPageClicked", Qt::QueuedConnection);
    }

    DisplayDeviceFactory& m_devices;
    QString m_controlFile;
    QTimer m_timer;
};

class DisplayUniformityRun : public lumeroc::test::SequencedRunTest, public ::testing::WithParamInterface<int>
{
protected:
    static void SetUpTestSuite()
    {
        startSession([](lumeroc::test::TestLab& lab) {
            lab.set(QStringLiteral("display.uniformity.luminance"), kFallOff.luminance);
            lab.set(QStringLiteral("display.uniformity.channels"),
                    QJsonArray{kFallOff.channels[0], kFallOff.channels[1], kFallOff.channels[2]});
        });
    }

    void setUpRun() override
    {
        ASSERT_TRUE(model);
        ASSERT_NO_FATAL_FAILURE(prepareInstrument());
        CurrentWorkflow::set(WorkflowDisplayUniformity, CurrentWorkflow::colorSpace());
        makeFactories();
        makeSequencer(false);
        sequencer->setPageSource(FullScreenPage::Uniformity, [this] { return devices->uniformityPageView(); });
        ASSERT_TRUE(factoryHearsInstrument()) << "the factory hears the connected instrument";
        const virtuallab::LabInstrument* instrument = model->instrument(QLatin1String(kSerial));
        ASSERT_TRUE(instrument);
        controlFile = instrument->controlFile;
    }

    void TearDown() override
    {
        SequencedRunTest::TearDown();
        if (!controlFile.isEmpty())
            QFile::remove(controlFile);   // the instrument hangs where the lab file says again
    }

    // No fixed pause: a painted grey has settled when the X screen shows it under the instrument.
    DisplayPacing screenPacing()
    {
        DisplayPacing pacing = lumeroc::test::unpausedPacing([this](const QColor& colour) {
            const std::optional<QPoint> at = virtuallab::InstrumentControl::read(controlFile).screen;
            ASSERT_TRUE(at);
            EXPECT_TRUE(lumeroc::test::screenShowsAt(reader, *at, colour, kWaitMs))
                << "the screen shows " << colour.name().toStdString() << " under the instrument";
        });
        pacing.readingTimeoutMs = kWaitMs;
        return pacing;
    }

    static void snapshot(QWidget& widget, const QString& name)
    {
        lumeroc::test::styledSnapshot(widget, name, QString::fromUtf8(LUMEROC_STYLESHEET));
    }

    QString controlFile;
};

// The same set-up for the single cancelled run.
class DisplayUniformityCancel : public DisplayUniformityRun
{
};

} // namespace

TEST_P(DisplayUniformityRun, EachCellFollowsTheLabsFallOffThroughTheDaemon)
{
    const int choice = GetParam();
    DisplayUniformityMeasurementModel* measurement = models->uniformityMeasurementModel();
    DisplayUniformityInfo* record = measurement->record();
    record->displayName = QStringLiteral("Lab Display");
    measurement->setGridSize(choice);
    measurement->buildCells(1);
    const int n = record->gridDimension();
    ASSERT_EQ(n, choice == 2 ? 5 : 3);

    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    DisplayUniformityMeasurementView start(measurement, sequencer->measurementSequence());
    start.resize(1200, 800);
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    start.onDeviceCalibrationChanged(true);   // what the instrument panel reports
    ASSERT_EQ(start.form().colorGridStackWidget->currentWidget(), start.form().ColorGridPage);
    snapshot(start, QStringLiteral("uniformity_measurement_before_%1x%1.png").arg(n));
    QSignalSpy green(&start, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
    QSignalSpy assets(&start, &DisplayUniformityMeasurementView::sgRebuildAssetView);
    GridDriver driver(*devices, controlFile);
    driver.halfWay = [&](int count) {
        if (count == n * n / 2 + 1)
            QTimer::singleShot(0, [&] {
                if (DisplayUniformityPageView* page = devices->uniformityPageView())
                    snapshot(*page, QStringLiteral("uniformity_grid_page_%1x%1.png").arg(n));
            });
    };
    start.form().btnStartMeasurement->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, 600000)) << "the run ends by itself";
    ASSERT_EQ(green.size(), 1);
    EXPECT_EQ(green[0][0].value<eWorkflowStep>(), StepDisplayUniformityMeasurement);
    EXPECT_TRUE(green[0][1].toBool()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(assets.size(), 1) << "the saved document announced";
    ASSERT_EQ(driver.places.size(), n * n);
    ASSERT_TRUE(record->isMeasurementComplete());
    // The page's grid: one framed cell per place, and the document in the grid size's folder.
    ASSERT_TRUE(start.gridWidget());
    EXPECT_EQ(start.gridWidget()->gridLayout()->count(), n * n);
    const QDir folder(WorkspaceUtilities::displayUniformityMeasurementsFile(n));
    EXPECT_EQ(folder.entryList({QStringLiteral("uni_Lab Display_*.duxf")}, QDir::Files).size(), 1)
        << folder.path().toStdString();
    snapshot(start, QStringLiteral("uniformity_measurement_after_%1x%1.png").arg(n));

    DisplayUniformityResultsModel results(record);
    const int centre = (n * n - 1) / 2;
    const int levels[3] = {255, 127, 63};
    double worstLuminance = 0, worstDeltaE = 0;
    for (int level = 0; level < 3; ++level) {
        const QPoint middle = driver.places[{n / 2, n / 2}];
        const auto white = lumeroc::test::labEmissionAt(*model, kFallOff, middle, 255);
        const auto reference = lumeroc::test::labEmissionAt(*model, kFallOff, middle, levels[level]);
        for (int cell = 0; cell < n * n; ++cell) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << " grey " << levels[level]);
            const auto expected =
                lumeroc::test::labEmissionAt(*model, kFallOff, driver.places[{cell / n, cell % n}], levels[level]);
            double luminance = 0, deltaE = 0;
            ASSERT_TRUE(results.luminance(cell, level, luminance));
            EXPECT_NEAR(luminance, expected.Y, expected.Y * 0.01);
            ASSERT_TRUE(results.deltaE(cell, level, deltaE));
            const double expectedDeltaE = lumeroc::test::labDeltaE2000(expected, reference, white);
            EXPECT_NEAR(deltaE, expectedDeltaE, 0.5);
            worstLuminance = std::max(worstLuminance, std::abs(luminance - expected.Y) / expected.Y);
            worstDeltaE = std::max(worstDeltaE, std::abs(deltaE - expectedDeltaE));
            if (cell == centre) {
                EXPECT_EQ(deltaE, 0.0);
            }
        }
    }
    // The fall-off is there to be found: the corners are darker and off in colour.
    lumeroc::test::CornerFallOff fallOff;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectCornerFallOff(results, centre, fallOff));
    std::cout << n << "x" << n << " through kvdd: corner " << fallOff.corner << " cd/m2, centre " << fallOff.middle
              << " cd/m2, corner dE2000 " << fallOff.cornerDeltaE << "; worst luminance error " << worstLuminance * 100
              << " %, worst dE2000 error " << worstDeltaE << "\n";
}

INSTANTIATE_TEST_SUITE_P(Grids, DisplayUniformityRun, ::testing::Values(1, 2));

// Leaving the grid page backwards from its first cell cancels the run: the measurement page gets
// a failed run, the step stays not green, the cells are fresh and no document is written.
TEST_F(DisplayUniformityCancel, PreviousOnTheFirstCellEndsTheRunWithoutADocument)
{
    DisplayUniformityMeasurementModel* measurement = models->uniformityMeasurementModel();
    DisplayUniformityInfo* record = measurement->record();
    record->displayName = QStringLiteral("Cancelled Display");
    measurement->setGridSize(1);
    measurement->buildCells(1);
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    DisplayUniformityMeasurementView start(measurement, sequencer->measurementSequence());
    start.show();
    start.onDeviceCalibrationChanged(true);
    QSignalSpy green(&start, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
    GridDriver driver(*devices, controlFile);
    driver.cancelAfter = 0;
    start.form().btnStartMeasurement->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kWaitMs)) << "the run ends";
    EXPECT_FALSE(green[0][1].toBool());
    EXPECT_TRUE(driver.places.isEmpty());
    EXPECT_EQ(record->cells().size(), 9);
    EXPECT_FALSE(record->isMeasurementComplete());
    const QDir folder(WorkspaceUtilities::displayUniformityMeasurementsFile(3));
    EXPECT_TRUE(folder.entryList({QStringLiteral("uni_Cancelled Display_*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    DisplayUniformityPageView* page = devices->uniformityPageView();
    ASSERT_TRUE(page);
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isVisible(); }, kWaitMs)) << "the grid page is gone";
    EXPECT_TRUE(start.form().btnStartMeasurement->isEnabled()) << "a new run can start";
}
