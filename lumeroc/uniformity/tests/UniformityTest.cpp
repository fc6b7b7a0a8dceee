// Screen uniformity on the virtual lab's display: the grid page paints each cell's greys on the X
// screen, the simulated instrument reads the lab's display under the cell, and the results model
// must report what the lab's uniformity model predicts, computed here on its own.
#include "PagesTestSupport.h"

#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityPageModel.h"
#include "DisplayUniformityPageView.h"
#include "DisplayUniformityResultsModel.h"
#include "DisplayPageIndicator.h"
#include "GridWidget.h"

#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "LabUniformity.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "ScreenReader.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <functional>
#include <memory>

using displaytest::AnsweringPage;
using displaytest::EmissionController;
using lumeroc::test::ScreenPatch;
using lumeroc::test::TestLab;

namespace {

constexpr double kLuminanceLoss = 0.2;
const double kChannelLoss[3] = {0.0, 0.04, 0.12};

using Xyz3 = lumeroc::test::Emission;

Xyz3 expectedXyz(const virtuallab::VirtualLab& lab, const QPoint& at, int grey)
{
    return lumeroc::test::labEmissionAt(lab, {kLuminanceLoss, {kChannelLoss[0], kChannelLoss[1], kChannelLoss[2]}}, at, grey);
}

double de2000(const Xyz3& a, const Xyz3& b, const Xyz3& white)
{
    return lumeroc::test::labDeltaE2000(a, b, white);
}

class UniformityTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (CTest runs it on an X server of its own)";
        testLab.set(QStringLiteral("display.uniformity.luminance"), kLuminanceLoss);
        testLab.set(QStringLiteral("display.uniformity.channels"),
                    QJsonArray{kChannelLoss[0], kChannelLoss[1], kChannelLoss[2]});
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        // The pause after a paint lasts until the X screen shows the grey in the current cell.
        DisplayPacing pacing = displaytest::fastPacing();
        pacing.paintSettle = [this](const QColor& colour) {
            const QPoint centre = page->currentCellRect().center();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    std::vector<virtuallab::ScreenReader::Rgb> pixels;
                    QString problem;
                    return reader.readPixels(centre, 1, pixels, &problem) && pixels.size() == 1
                        && pixels[0] == virtuallab::ScreenReader::Rgb{colour.red(), colour.green(), colour.blue()};
                },
                20000));
        };
        oldPacing = DisplayPacing::exchange(pacing);
    }

    void TearDown() override
    {
        if (lab)
            DisplayPacing::exchange(oldPacing);
    }

    // The simulated instrument: the lab's display under the cell being measured.
    displaytest::Answer labInstrument()
    {
        return [this](const QColor&, int) -> std::optional<TorvaneDevice::Measurement> {
            virtuallab::Spectrum radiance;
            QString error;
            if (!lab->readScreen(page->currentCellRect().center(), radiance, &error)) {
                ADD_FAILURE() << error.toStdString();
                return std::nullopt;
            }
            const virtuallab::Xyz xyz = lab->colorimetry().absoluteXyz(radiance);
            return displaytest::instrumentReading({xyz.X, xyz.Y, xyz.Z});
        };
    }

    TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    virtuallab::ScreenReader reader;
    DisplayPacing oldPacing;
    DisplayUniformityInfo record;
    EmissionController controller;
    AnsweringPage<DisplayUniformityPageView>* page = nullptr;
};

} // namespace

TEST_P(UniformityTest, ResultsFollowTheLabsCornerFallOff)
{
    const int choice = GetParam();
    DisplayUniformityMeasurementModel measurement(&record);
    measurement.setGridSize(choice);
    measurement.buildCells(1);
    const int n = record.gridDimension();
    ASSERT_EQ(n, choice == 2 ? 5 : 3);

    DisplayUniformityPageModel model(&record);
    AnsweringPage<DisplayUniformityPageView> view(&model, std::string("Spectrel"));
    page = &view;
    view.controller = &controller;
    view.answer = labInstrument();
    QSignalSpy done(&view, qOverload<int, eWorkflowType>(&DisplayUniformityPageView::sgChangePage));
    view.showPage(PageActionNext);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.gridCells().size(), n * n);

    // The places the cells were measured at.
    QMap<QPair<int, int>, QPoint> places;
    for (int k = 0; k < n * n; ++k) {
        const UniformityCell cell = view.gridCells()[view.currentCell()];
        places.insert({cell.row, cell.column}, cell.rect.center());
        view.onNextPageClicked();
        ASSERT_TRUE(view.isMeasuring());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isMeasuring(); }, 60000)) << "cell " << k;
        ASSERT_TRUE(view.messageText().isEmpty()) << view.messageText().toStdString();
        // A picture of the page half-way, under the program's style sheet, for looking at it.
        const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
        if (k == n * n / 2 && !folder.isEmpty()) {
            QFile sheet(QString::fromUtf8(LUMEROC_STYLESHEET));
            if (sheet.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
            QCoreApplication::processEvents();
            view.grab().save(QDir(folder).filePath(QStringLiteral("uniformity_page_%1x%1.png").arg(n)));
            qApp->setStyleSheet(QString());
        }
    }
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0][0].toInt(), int(PageActionNext));
    EXPECT_EQ(view.commands, n * n * 3);
    ASSERT_TRUE(record.isMeasurementComplete());

    DisplayUniformityResultsModel results(&record);
    const int centre = (n * n - 1) / 2;
    const int levels[3] = {255, 127, 63};
    for (int level = 0; level < 3; ++level) {
        const Xyz3 white = expectedXyz(*lab, places[{n / 2, n / 2}], 255);
        const Xyz3 reference = expectedXyz(*lab, places[{n / 2, n / 2}], levels[level]);
        auto uv = [](const Xyz3& c) {
            const double d = c.X + 15 * c.Y + 3 * c.Z;
            return std::pair(4 * c.X / d, 9 * c.Y / d);
        };
        for (int cell = 0; cell < n * n; ++cell) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << " grey " << levels[level]);
            const Xyz3 expected = expectedXyz(*lab, places[{cell / n, cell % n}], levels[level]);
            double luminance = 0, deltaE = 0, deltaUv = 0, kelvin = 0;
            ASSERT_TRUE(results.luminance(cell, level, luminance));
            EXPECT_NEAR(luminance, expected.Y, expected.Y * 0.01);
            ASSERT_TRUE(results.deltaE(cell, level, deltaE));
            EXPECT_NEAR(deltaE, de2000(expected, reference, white), 0.5);
            ASSERT_TRUE(results.deltaUV(cell, level, deltaUv));
            const auto a = uv(expected), b = uv(reference);
            EXPECT_NEAR(deltaUv, std::hypot(a.first - b.first, a.second - b.second), 0.002);
            EXPECT_TRUE(results.colorTemperature(cell, level, kelvin));
            if (cell == centre) {
                EXPECT_EQ(deltaE, 0.0);
                EXPECT_EQ(deltaUv, 0.0);
            }
        }
    }
    // The corners lose light and turn: the fall-off is there to be found.
    lumeroc::test::CornerFallOff fallOff;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectCornerFallOff(results, centre, fallOff));
}

INSTANTIATE_TEST_SUITE_P(Grids, UniformityTest, ::testing::Values(1, 2));

// The record's grid and cells as the pages rely on them.
TEST(UniformityRecordTest, CellsFollowTheGridChoice)
{
    struct Case
    {
        int choice;
        int mode;
        int cells;
        int levels;
        int probe, row, column;
    };
    const Case cases[] = {{0, 1, 9, 3, 5, 1, 2}, {2, 0, 25, 1, 24, 4, 4}, {7, 1, 9, 3, 4, 1, 1}, {1, 0, 9, 1, 2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " mode " << c.mode);
        DisplayUniformityInfo record;
        if (c.choice != 0)
            record.setGridChoice(c.choice);
        ASSERT_TRUE(record.buildCells(c.mode));
        ASSERT_EQ(record.cells().size(), c.cells);
        const auto& cell = record.cells()[c.probe];
        ASSERT_EQ(cell.size(), c.levels);
        for (auto it = cell.begin(); it != cell.end(); ++it) {
            EXPECT_EQ(it->location().row(), c.row);
            EXPECT_EQ(it->location().column(), c.column);
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(it->targetColorValue(KV_CS_RGB, target));
            EXPECT_EQ(target->coordinates().value(0), (QList<double>{255, 127, 63})[it.key()]);
        }
        EXPECT_FALSE(record.isMeasurementComplete());
    }
    DisplayUniformityInfo record;
    EXPECT_EQ(record.gridChoice(), 0);
    EXPECT_FALSE(record.buildCells(2));
    EXPECT_TRUE(record.cells().isEmpty());
    record.displayName = QStringLiteral("Lab Display");
    EXPECT_EQ(record.measurementDisplayName(), QStringLiteral("Lab Display"));
    record.measurementDisplayNameValue = QStringLiteral("Older");
    EXPECT_EQ(record.measurementDisplayName(), QStringLiteral("Older"));
    EXPECT_EQ(DisplayUniformityInfo::resultTypeNames().keys(), (QList<int>{0, 1, 4}));
}

// A missing level, an index past the end and a centre without a reading answer false and add
// nothing to the record.
TEST(UniformityResultsModelTest, MissingReadingsAnswerFalse)
{
    DisplayUniformityInfo record;
    record.buildCells(0);
    DisplayUniformityResultsModel results(&record);
    double out = 7;
    EXPECT_FALSE(results.luminance(9, 0, out));
    EXPECT_EQ(out, 0);
    out = 7;
    EXPECT_FALSE(results.luminance(0, 1, out));
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(record.cells()[0].contains(1));
    // A corner with a reading and a centre without one.
    record.cells()[0][0].setMeasuredColor(new KvCT::MeasuredColorValue(displaytest::emissiveXyz(90, 95, 100)));
    EXPECT_TRUE(results.luminance(0, 0, out));
    EXPECT_EQ(out, 95);
    out = 7;
    EXPECT_FALSE(results.deltaUV(0, 0, out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(results.deltaE(0, 0, out));
    // Its colour temperature was never worked out.
    EXPECT_FALSE(results.colorTemperature(0, 0, out));
}

// A reading that does not come ends the cell with a message after the time limit; Previous while
// a cell is measured cancels that cell only. Either way the cell is measured again with Next and
// the record keeps nothing of the broken attempt.
namespace {

// A 3 x 3 grid's record and its grid page with a spectrophotometer that answers as `view.answer`
// says.
struct ThreeByThreePage {
    ThreeByThreePage()
    {
        record.setGridChoice(1);
        record.buildCells(1);
        view.controller = &controller;
    }
    DisplayUniformityInfo record;
    DisplayUniformityPageModel model{&record};
    EmissionController controller;
    AnsweringPage<DisplayUniformityPageView> view{&model, std::string("Spectrel")};
};

} // namespace

// The profiling run's models go before the uniformity page's model (the factory deletes them
// first): the correction then has no primaries to start from and says so, touching neither.
TEST(UniformityPageTest, TheCorrectionAfterTheProfilingModelsWentFailsWithoutThem)
{
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayUniformityInfo record;
    record.uniformityCorrectionEnabled = true;
    DisplayUniformityPageModel model(&record);
    auto measurement = std::make_unique<DisplayMeasurementModel>(&options, &store);
    auto testPatches = std::make_unique<DisplayMeasureTestPatchesModel>(&options, &store);
    model.setMeasurementModel(measurement.get());
    model.setTestPatchesModel(testPatches.get());
    measurement.reset();
    testPatches.reset();
    QSignalSpy complete(&model, &DisplayUniformityPageModel::sgUniformityComplete);
    EXPECT_FALSE(model.isCorrectionDue());
    EXPECT_FALSE(model.applyUniformityCorrection());
    ASSERT_EQ(complete.count(), 1);
    EXPECT_FALSE(complete.first().first().toBool());
}

TEST(UniformityPageTest, AReadingThatDoesNotComeOrACancelLeavesTheCellToMeasureAgain)
{
    DisplayPacing pacing = displaytest::fastPacing();
    pacing.readingTimeoutMs = 50;
    const DisplayPacing old = DisplayPacing::exchange(pacing);
    ThreeByThreePage grid;
    DisplayUniformityInfo& record = grid.record;
    auto& view = grid.view;
    // The instrument answers the first grey and then falls silent.
    view.answer = [](const QColor&, int command) -> std::optional<TorvaneDevice::Measurement> {
        if (command == 1)
            return displaytest::instrumentReading({95, 100, 108});
        return std::nullopt;
    };
    QSignalSpy pages(&view, qOverload<int, eWorkflowType>(&DisplayUniformityPageView::sgChangePage));
    view.showPage(PageActionNext);
    const UniformityCell first = view.gridCells()[0];
    view.onNextPageClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isMeasuring(); }, 20000));
    EXPECT_TRUE(view.messageText().contains(QLatin1String("did not answer"))) << view.messageText().toStdString();
    EXPECT_EQ(view.currentCell(), 0);
    EXPECT_EQ(view.commands, 2);
    EXPECT_TRUE(view.indicator()->nextButton()->isEnabled());
    EXPECT_FALSE(record.cells()[first.row * 3 + first.column][0].measurementCount() > 0);

    // Cancel while waiting: the page stays, on the same cell.
    view.answer = nullptr;
    view.onNextPageClicked();
    ASSERT_TRUE(view.isMeasuring());
    view.onPreviousPageClicked();
    EXPECT_FALSE(view.isMeasuring());
    EXPECT_EQ(view.currentCell(), 0);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_FALSE(record.isMeasurementComplete());
    // A reading arriving after the cancel is dropped.
    view.deviceControllerDidReceiveMeasurement(&grid.controller, {displaytest::instrumentReading({95, 100, 108})});
    EXPECT_EQ(record.cells()[first.row * 3 + first.column][0].measurementCount(), 0);
    // Previous on the first cell leaves the page backwards.
    view.onPreviousPageClicked();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toInt(), int(PageActionPrevious));
    DisplayPacing::exchange(old);
}

// A reading that cannot be the patch the cell shows stops the cell with its reason; nothing of it
// is stored, the cell waits to be measured again, and the run does not end.
struct ImplausibleReading
{
    const char* name;
    // The reading of a painted colour; `centreDone` once the centre cell is stored.
    std::function<std::array<double, 3>(const QColor& painted, bool centreDone)> reading;
    const char* reason;
};

void PrintTo(const ImplausibleReading& row, std::ostream* out)
{
    *out << row.name;
}

class UniformityImplausibleReadingTest : public ::testing::TestWithParam<ImplausibleReading>
{
};

TEST_P(UniformityImplausibleReadingTest, StopsTheCellWithItsReason)
{
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, displaytest::fastPacing());
    ThreeByThreePage grid;
    DisplayUniformityInfo& record = grid.record;
    auto& view = grid.view;
    auto centreDone = [&record] { return record.cells()[4][0].measurementCount() > 0; };
    view.answer = [&](const QColor& painted, int) {
        return std::optional(displaytest::instrumentReading(GetParam().reading(painted, centreDone())));
    };
    QSignalSpy pages(&view, qOverload<int, eWorkflowType>(&DisplayUniformityPageView::sgChangePage));
    view.showPage(PageActionNext);
    int stored = 0;
    for (int cell = 0; cell < 9 && view.messageText().isEmpty(); ++cell) {
        view.onNextPageClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isMeasuring(); }, 20000));
        if (view.messageText().isEmpty())
            ++stored;
    }
    ASSERT_TRUE(view.messageText().contains(QLatin1String(GetParam().reason))) << view.messageText().toStdString();
    EXPECT_EQ(view.currentCell(), stored) << "the refused cell waits to be measured again";
    const UniformityCell refused = view.gridCells()[view.currentCell()];
    EXPECT_EQ(record.cells()[refused.row * 3 + refused.column][0].measurementCount(), 0);
    EXPECT_TRUE(view.indicator()->nextButton()->isEnabled());
    EXPECT_TRUE(pages.isEmpty());
}

std::array<double, 3> displayLight(const QColor& painted)
{
    return displaytest::displayXyz(painted);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, UniformityImplausibleReadingTest,
    ::testing::Values(
        ImplausibleReading{"NoLight", [](const QColor&, bool) { return std::array<double, 3>{0, 0, 0}; }, "no light"},
        ImplausibleReading{"EqualAtEveryGrey", [](const QColor&, bool) { return std::array<double, 3>{38, 40, 43}; },
                           "read the same"},
        // After the centre: a corner's white at a tenth of the centre's.
        ImplausibleReading{"FarBelowTheCentre",
                           [](const QColor& painted, bool centreDone) {
                               std::array<double, 3> xyz = displayLight(painted);
                               if (centreDone)
                                   for (double& v : xyz)
                                       v *= 0.1;
                               return xyz;
                           },
                           "far below"}),
    [](const ::testing::TestParamInfo<ImplausibleReading>& row) { return std::string(row.param.name); });

// The result grid's cells: values, the difference from the centre cell and its tint.
TEST(UniformityGridWidgetTest, DifferencesAreTintedByTheTolerance)
{
    // Three cells in a row; the centre (index 1) reads Y 100 at 6500 K.
    auto cells = [](double y, double kelvin) {
        QList<QMap<int, KvCT::Patch>> list;
        const double ys[3] = {y, 100, 100};
        const double ks[3] = {kelvin, 6500, 6500};
        for (int i = 0; i < 3; ++i) {
            KvCT::Patch patch;
            KvCT::PatchLocation at;
            at.setRow(0);
            at.setColumn(i);
            patch.setLocation(at);
            auto* reading = new KvCT::MeasuredColorValue(displaytest::emissiveXyz(0.95 * ys[i], ys[i], 1.08 * ys[i]));
            reading->setColorTemperature(ks[i]);
            patch.setMeasuredColor(reading);
            list.append(QMap<int, KvCT::Patch>{{0, patch}});
        }
        return list;
    };
    struct Case
    {
        double y, kelvin;
        QList<int> types;
        int luminanceTolerance, kelvinTolerance;
        QString label, value, style;
    };
    const QString pass = GridWidgetItem::kPassStyle, fail = GridWidgetItem::kFailStyle;
    const Case cases[] = {
        {112.9, 6500, {Luminance, LuminanceDelta}, 12, 0, QString::fromUtf8("Luminance % \u2206:"), QStringLiteral("12%"), pass},
        {113.0, 6500, {Luminance, LuminanceDelta}, 12, 0, QString::fromUtf8("Luminance % \u2206:"), QStringLiteral("13%"), fail},
        {100, 6200, {ColorTemperature, ColorTemperatureDelta}, 0, 250, QString::fromUtf8("Kelvin \u2206:"), QStringLiteral("-300"), fail},
        {100, 6700, {ColorTemperature, ColorTemperatureDelta}, 0, 250, QString::fromUtf8("Kelvin \u2206:"), QStringLiteral("200"), pass},
        // Tolerances never set: every difference fails, even none.
        {100, 6500, {Luminance, LuminanceDelta}, -1, -1, QString::fromUtf8("Luminance % \u2206:"), QStringLiteral("0%"), fail},
        {119.8, 6500, {Luminance, UVPrime}, 0, 0, QStringLiteral("Luminance:"), QStringLiteral("119"), GridWidgetItem::kDefaultStyle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " " + c.value.toStdString());
        const auto list = cells(c.y, c.kelvin);
        GridWidget grid(nullptr, &list);
        grid.setValueTypes(c.types);
        grid.setLuminanceTolerance(c.luminanceTolerance);
        grid.setColorTemperatureTolerance(c.kelvinTolerance);
        grid.buildGrid();
        ASSERT_EQ(grid.gridLayout()->count(), 3);
        auto* first = qobject_cast<QFrame*>(grid.gridLayout()->itemAtPosition(0, 0)->widget());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->styleSheet(), c.style);
        QStringList texts;
        for (QLabel* label : first->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(c.label)) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(c.value)) << texts.join(QLatin1Char('|')).toStdString();
        if (c.label == QLatin1String("Luminance:")) {
            // The full-screen page shows the same whole number for the same reading.
            int width = 0;
            const QString shown = DisplayUniformityPageView::readingsText(list[0], QFontMetrics(QFont()), width);
            EXPECT_TRUE(shown.startsWith(QStringLiteral("Luminance:   ") + c.value + QStringLiteral(" cd/m2\n")))
                << shown.toStdString();
            EXPECT_GT(width, 0);
        }
        // The centre cell: an empty difference row, and green when it has a difference at all.
        auto* centre = qobject_cast<QFrame*>(grid.gridLayout()->itemAtPosition(0, 1)->widget());
        EXPECT_EQ(centre->styleSheet(), c.types.contains(LuminanceDelta) || c.types.contains(ColorTemperatureDelta)
                                            ? pass
                                            : GridWidgetItem::kDefaultStyle);
    }
    const QList<QMap<int, KvCT::Patch>> none;
    GridWidget empty(nullptr, &none);
    empty.buildGrid();
    EXPECT_EQ(empty.gridLayout()->count(), 0);
}
