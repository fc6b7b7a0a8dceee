/*
 * Checks how printed charts are parsed, how the paper tray stores and finds them, and how the lab
 * reads their patches. TestLab supplies the chart JSON and the tray folder. Charts pass through
 * PrintedChart::parse, which maps patches to positions and ink coverages or explains what is
 * wrong. The tray tests then place and load charts by file name, and the last test hands parsed
 * charts to the lab to compare measurement conditions on two papers.
 */
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using lumeroc::test::TestLab;
using virtuallab::MeasurementCondition;
using virtuallab::PaperTray;
using virtuallab::PrintedChart;

TEST(PrintedChart, LayoutMapsPatchesToTablePositions)
{
    // 3 rows of 4, the last row holding 2.
    const QByteArray json = TestLab::chart(QStringLiteral("CMYK"), 3, 4,
                                           {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0},
                                            {0, 0, 0, 100}, {50, 50, 50, 0}, {10, 20, 30, 40}, {1, 2, 3, 4},
                                            {5, 5, 5, 5}, {6, 6, 6, 6}});
    QString error;
    const auto chart = PrintedChart::parse(json, &error);
    ASSERT_TRUE(chart) << error.toStdString();
    EXPECT_EQ(chart->patchCount(), 10);
    EXPECT_EQ(chart->lastRowColumns(), 2);
    EXPECT_EQ(chart->columnsInRow(1), 4);
    EXPECT_EQ(chart->columnsInRow(2), 2);
    // Row 2, column 1 is 2 * 4 + 1 = 9, the last patch. The next column would be 10, which does
    // not exist, so the answer is -1.
    EXPECT_EQ(chart->patchIndex(2, 1), 9);
    EXPECT_EQ(chart->patchIndex(2, 2), -1);
    EXPECT_EQ(chart->patchIndex(3, 0), -1);
    // Default layout: first patch centre at (20, 20) mm, 7 mm pitch.
    EXPECT_EQ(chart->patchCentre(6), QPointF(34.0, 27.0));
    // A patch reaches half a pitch, 3.5 mm, from its centre, so 3.4 mm off in both directions is
    // still patch 6.
    EXPECT_EQ(chart->patchAt(QPointF(34.0 + 3.4, 27.0 - 3.4)), 6);
    EXPECT_EQ(chart->patchAt(QPointF(20.0 + 7 * 2, 20.0 + 7 * 2)), -1);    // beyond the short last row
    // The first column starts at 20 - 3.5 = 16.5 mm, so 5 mm lies left of the chart.
    EXPECT_EQ(chart->patchAt(QPointF(5.0, 20.0)), -1);
    const std::vector<double> coverage = chart->coverage(6);
    // Percentages in the file become fractions from 0 to 1.
    EXPECT_EQ(coverage, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
}

TEST(PrintedChart, RgbPrintsAsInvertedCmy)
{
    QString error;
    const auto chart = PrintedChart::parse(TestLab::chart(QStringLiteral("RGB"), 1, 2, {{255, 255, 255}, {0, 255, 51}}), &error);
    ASSERT_TRUE(chart) << error.toStdString();
    EXPECT_EQ(chart->coverage(0), (std::vector<double>{0.0, 0.0, 0.0}));
    // Each channel becomes 1 - value / 255, so 51 gives 0.8. No black is generated, hence three
    // coverages.
    EXPECT_EQ(chart->coverage(1), (std::vector<double>{1.0, 0.0, 0.8}));
}

// A chart with a fault, and a part of the error text that must name it.
struct BadChart
{
    const char* colorSpace;
    int rows;
    int columns;
    std::vector<std::vector<double>> patches;
    const char* message;
};

class PrintedChartErrors : public ::testing::TestWithParam<BadChart> {};

TEST_P(PrintedChartErrors, AreExplained)
{
    const BadChart& c = GetParam();
    QString error;
    EXPECT_FALSE(PrintedChart::parse(TestLab::chart(QLatin1String(c.colorSpace), c.rows, c.columns, c.patches), &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
}

// The charts are meant to be right apart from the fault named. CMYK+5 brings its full nine values,
// so the colour space itself is what gets refused, and the CMYK+2 chart has a good first patch, so
// the message must point to index 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintedChartErrors,
    ::testing::Values(BadChart{"Lab", 1, 1, {{0, 0, 0}}, "colorSpace: expected RGB, CMYK"},
                      BadChart{"CMYK+5", 1, 1, {{0, 0, 0, 0, 0, 0, 0, 0, 0}}, "colorSpace"},
                      BadChart{"RGB", 1, 1, {{0, 0, 256}}, "patches[0]: values must be 0..255"},
                      BadChart{"CMYK", 1, 1, {{0, 0, 101, 0}}, "patches[0]: values must be 0..100"},
                      BadChart{"CMYK+2", 1, 2, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, "patches[1]: expected 6 values"},
                      BadChart{"CMYK", 2, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}}, "2 patches do not fill 2 rows of 2"},
                      BadChart{"CMYK", 1, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, "3 patches do not fill"},
                      BadChart{"CMYK", 0, 2, {}, "rows: 0 is outside"}));

TEST(PaperTray, PlacesChecksAndPicksCharts)
{
    TestLab testLab;
    const PaperTray tray(testLab.trayFolder());
    QString error;
    // An empty name asks for the newest chart, which an empty tray can't give.
    EXPECT_FALSE(tray.load(QString(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("is empty"))) << error.toStdString();

    // The two charts differ in patch count, so the count tells below which one was loaded.
    const QByteArray first = TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{100, 0, 0, 0}});
    const QByteArray second = TestLab::chart(QStringLiteral("CMYK"), 1, 2, {{0, 100, 0, 0}, {0, 0, 0, 0}});
    ASSERT_TRUE(tray.place(QStringLiteral("b.chart.json"), first, &error)) << error.toStdString();
    ASSERT_TRUE(tray.place(QStringLiteral("a.chart.json"), second, &error)) << error.toStdString();
    // Same modification time: the name decides; make "b" older to be sure.
    QFile older(QDir(testLab.trayFolder()).filePath(QStringLiteral("b.chart.json")));
    // The file time can only be set through an open file. ReadWrite keeps the contents, which
    // WriteOnly would truncate.
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    older.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    older.close();

    // Newest first, so the chart moved back 60 seconds comes last.
    EXPECT_EQ(tray.charts(), (QStringList{QStringLiteral("a.chart.json"), QStringLiteral("b.chart.json")}));
    const auto newest = tray.load(QString(), &error);
    ASSERT_TRUE(newest) << error.toStdString();
    EXPECT_EQ(newest->patchCount(), 2);
    const auto named = tray.load(QStringLiteral("b.chart.json"), &error);
    ASSERT_TRUE(named) << error.toStdString();
    EXPECT_EQ(named->patchCount(), 1);
}

TEST(PaperTray, NamesFromOutsideStayInTheTray)
{
    TestLab testLab;
    const PaperTray tray(testLab.trayFolder());
    const QByteArray chart = TestLab::chart(QStringLiteral("RGB"), 1, 1, {{1, 2, 3}});
    QString error;
    // A parent folder, a subfolder, a wrong suffix, a suffix without a name, a Windows separator
    // and a leading dot. Loading must refuse them just as placing does.
    for (const char* name : {"../escape.chart.json", "sub/x.chart.json", "x.json", ".chart.json", "..\\x.chart.json", ".hidden.chart.json"}) {
        EXPECT_FALSE(tray.place(QLatin1String(name), chart, &error)) << name;
        EXPECT_FALSE(tray.load(QLatin1String(name), &error)) << name;
    }
    EXPECT_FALSE(QFile::exists(QDir(testLab.trayFolder()).filePath(QStringLiteral("../escape.chart.json"))));
    // A bad chart is refused before anything is written.
    EXPECT_FALSE(tray.place(QStringLiteral("bad.chart.json"), "{}", &error));
    EXPECT_TRUE(tray.charts().isEmpty());
}

TEST(PaperTray, LabReadsPatchesOnTheChartsPaper)
{
    TestLab testLab;
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    // Patches without ink, so the readings show the bare paper. The first chart names its paper
    // and the second takes the default.
    const auto natural = PrintedChart::parse(TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{0, 0, 0, 0}}, QStringLiteral("Natural")), &error);
    const auto bright = PrintedChart::parse(TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{0, 0, 0, 0}}), &error);
    ASSERT_TRUE(natural && bright);
    // M2 leaves out the ultraviolet that M0 contains. A paper without brighteners reads the same
    // under both.
    EXPECT_NEAR(lab->readPatch(*natural, 0, MeasurementCondition::M0)[6], lab->readPatch(*natural, 0, MeasurementCondition::M2)[6], 1e-12);
    // On the brightened paper, ultraviolet adds blue light, so the same band must read higher
    // under M0. The margin of 0.03 keeps a rounding difference from passing.
    EXPECT_GT(lab->readPatch(*bright, 0, MeasurementCondition::M0)[6], lab->readPatch(*bright, 0, MeasurementCondition::M2)[6] + 0.03);
}
