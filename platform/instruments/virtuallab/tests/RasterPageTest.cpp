// Printed sheets in the paper tray: what the lab finds on a raster, how it reads it, and how the
// tray takes sheets in. The rasters are drawn here pixel by pixel, so the expected patches,
// centres and spectra are known independently of the finder.

#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>

using lumeroc::test::TestLab;
using virtuallab::MeasurementCondition;
using virtuallab::PaperTray;
using virtuallab::PrintedChart;
using virtuallab::RasterPage;

namespace {

constexpr double kDpi = 100.0;   // 1 mm = 3.937 pixels
int px(double mm)
{
    return int(mm * kDpi / 25.4 + 0.5);
}

void fill(RasterPage& page, double leftMm, double topMm, double sizeMm, std::vector<std::uint8_t> values)
{
    for (int y = px(topMm); y < px(topMm + sizeMm); ++y)
        for (int x = px(leftMm); x < px(leftMm + sizeMm); ++x)
            for (int c = 0; c < page.channels(); ++c)
                page.pixel(x, y)[c] = values[std::size_t(c)];
}

// 3 rows of 4 patches of 6 mm at a 10 mm pitch from (20, 20) mm; the last row has 2 patches, and
// the patch at row 1, column 2 is left bare (paper). A thin bar (a barcode's) lies beside them and
// a wide one (a chart reader's start bar) above them (not with `bars` false).
RasterPage gridSheet(bool bars = true)
{
    RasterPage page(px(120), px(80), 4, kDpi);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < (r == 2 ? 2 : 4); ++c)
            if (!(r == 1 && c == 2))
                fill(page, 20 + 10 * c, 20 + 10 * r, 6, {std::uint8_t(10 + 40 * c), std::uint8_t(30 * r), 7, std::uint8_t(r + c)});
    if (!bars)
        return page;
    for (int y = px(20); y < px(50); ++y)
        page.pixel(px(90), y)[3] = 255;   // 1 pixel wide: no patch
    for (int x = px(20); x < px(56); ++x)
        for (int y = px(8); y < px(11); ++y)
            page.pixel(x, y)[3] = 255;
    return page;
}

// A tray in a fresh test lab, and the grid sheet saved in a scratch folder to be placed in it.
struct TrayAndSheet
{
    TestLab testLab;
    QTemporaryDir scratch;
    const PaperTray tray{testLab.trayFolder()};
    const QString sheet = scratch.filePath(QStringLiteral("sheet.tif"));
    QString error;
    const bool saved = gridSheet().save(sheet, &error);
};

} // namespace

TEST(RasterPage, FindsThePatchGridInReadingOrder)
{
    const RasterPage page = gridSheet();
    const RasterPage::Grid grid = page.findPatches();
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.columns, 4);
    ASSERT_EQ(grid.centres.size(), 10u) << "two full rows, a short last row, the bare cell counted";
    EXPECT_EQ(grid.rowLengths, (std::vector<int>{4, 4, 2}));
    for (int i = 0; i < 10; ++i) {
        const int r = i / 4, c = i % 4;
        EXPECT_NEAR(grid.centres[std::size_t(i)].x(), 23 + 10 * c, 0.3) << i;
        EXPECT_NEAR(grid.centres[std::size_t(i)].y(), 23 + 10 * r, 0.3) << i;
    }
    EXPECT_EQ(page.valuesAt(grid.centres[6]), (std::vector<std::uint8_t>{0, 0, 0, 0})) << "the bare cell reads paper";
    EXPECT_EQ(page.valuesAt(grid.centres[9]), (std::vector<std::uint8_t>{50, 60, 7, 3}));
    EXPECT_NEAR(grid.pitchX, 10.0, 0.3);
    EXPECT_NEAR(grid.pitchY, 10.0, 0.3);
}

TEST(RasterPage, StripsSplitWhereTheColourChanges)
{
    const RasterPage page = gridSheet();
    // Along row 0 from the margin to past the bar: four patches, paper between them included,
    // the margins and the bar (thinner than a stretch) left out.
    const auto middles = page.stripSegments({5, 23}, {100, 23});
    std::vector<double> xs;
    for (const QPointF& m : middles)
        xs.push_back(m.x());
    ASSERT_EQ(xs.size(), 7u) << "4 patches and the 3 gaps between them";
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(xs[std::size_t(2 * c)], 23 + 10 * c, 0.4) << c;
    EXPECT_TRUE(page.stripSegments({5, 75}, {100, 75}).empty()) << "bare paper only";
}

TEST(RasterPage, ApertureCountsPixelsAndPaperOffTheSheet)
{
    RasterPage page(px(20), px(20), 1, kDpi);
    fill(page, 0, 0, 20, {200});
    std::vector<RasterPage::ValueCount> inside = page.valuesInCircle({10, 10}, 3.5);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].values, std::vector<std::uint8_t>{200});
    // At the corner three quarters of the aperture lie off the sheet.
    int ink = 0, paper = 0;
    for (const auto& v : page.valuesInCircle({0, 0}, 3.5))
        (v.values[0] ? ink : paper) += v.count;
    EXPECT_NEAR(double(ink) / (ink + paper), 0.25, 0.06);
}

TEST(RasterPage, SavesWhatTheLabReadsBackAndRefusesNonRasters)
{
    TestLab testLab;
    QTemporaryDir scratch;
    const RasterPage page = gridSheet();
    const QString file = scratch.filePath(QStringLiteral("sheet.tif"));
    QString error;
    ASSERT_TRUE(page.save(file, &error)) << error.toStdString();
    const auto back = RasterPage::load(file, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->width(), page.width());
    EXPECT_NEAR(back->dpi(), kDpi, 1e-3);
    EXPECT_EQ(back->valuesAt({23, 43}), page.valuesAt({23, 43}));

    QFile text(file + QStringLiteral(".txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("II*\0 not really a TIFF");
    text.close();
    EXPECT_FALSE(RasterPage::load(text.fileName(), &error));
    EXPECT_FALSE(RasterPage::load(QStringLiteral("/nonexistent.tif"), &error));
}

TEST(PaperTray, PlacesSheetsUnderPlainNamesFromTheTitle)
{
    TrayAndSheet t;
    ASSERT_TRUE(t.saved) << t.error.toStdString();

    const QString first = t.tray.placeSheets(QStringLiteral("../../evil"), {t.sheet, t.sheet}, QStringLiteral("CMYK"), QString(), &t.error);
    EXPECT_EQ(first, QStringLiteral("evil-1.chart.json")) << t.error.toStdString();
    const QString second = t.tray.placeSheets(QStringLiteral("../../evil"), {t.sheet}, QStringLiteral("CMYK"), QStringLiteral("Natural"), &t.error);
    EXPECT_EQ(second, QStringLiteral("evil-2.chart.json")) << t.error.toStdString();
    EXPECT_EQ(QDir(t.testLab.trayFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("evil-1.chart.json"), QStringLiteral("evil-1.page1.tif"), QStringLiteral("evil-1.page2.tif"),
                           QStringLiteral("evil-2.chart.json"), QStringLiteral("evil-2.page1.tif")}));

    // The second sheet is the one asked for; the newest chart is the default.
    const auto chart = t.tray.load(first, &t.error, 1);
    ASSERT_TRUE(chart) << t.error.toStdString();
    EXPECT_EQ(chart->version(), 2);
    EXPECT_EQ(chart->pages().size(), 2u);
    EXPECT_EQ(chart->title(), QStringLiteral("../../evil"));
    EXPECT_EQ(chart->patchCount(), 10);
    EXPECT_EQ(chart->columnsInRow(2), 2);
    EXPECT_EQ(chart->patchAt(chart->patchCentre(5) + QPointF(2, -2)), 5);
    EXPECT_FALSE(t.tray.load(first, &t.error, 2)) << "there is no third sheet";
    const auto newest = t.tray.load(QString(), &t.error);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->paperName(), QStringLiteral("Natural"));

    // A sheet that is no raster places nothing, not even the sheets before it.
    const QStringList before = QDir(t.testLab.trayFolder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(t.tray.placeSheets(QStringLiteral("broken"), {t.sheet, QStringLiteral("/etc/hostname")}, QStringLiteral("CMYK"), QString(), &t.error).isEmpty());
    EXPECT_EQ(QDir(t.testLab.trayFolder()).entryList(QDir::Files | QDir::Hidden), before);
}

// A sheet laid a quarter turned clockwise on the table: its bottom-left corner lies at the table's
// origin, the grid's columns run down the table and its rows across it. Read turned and upright
// from the same file, one after the other (the tray keeps both).
TEST(PaperTray, ASheetLaidTurnedLiesTurnedUnderTheArm)
{
    TrayAndSheet t;
    const QString plain = t.scratch.filePath(QStringLiteral("plain.tif"));
    ASSERT_TRUE(gridSheet(false).save(plain, &t.error)) << t.error.toStdString();
    const QString name = t.tray.placeSheets(QStringLiteral("turn"), {plain}, QStringLiteral("CMYK"), QString(), &t.error);
    ASSERT_FALSE(name.isEmpty()) << t.error.toStdString();
    const auto upright = t.tray.load(name, &t.error, 0);
    ASSERT_TRUE(upright) << t.error.toStdString();
    const auto turned = t.tray.load(name, &t.error, 0, true);
    ASSERT_TRUE(turned) << t.error.toStdString();
    ASSERT_TRUE(turned->raster());
    EXPECT_NEAR(turned->raster()->widthMm(), upright->raster()->heightMm(), 0.01);
    EXPECT_NEAR(turned->raster()->heightMm(), upright->raster()->widthMm(), 0.01);
    // The upright grid's 4 columns are the turned one's 4 rows; its first column (3 patches, the
    // short last row's included) runs along the turned sheet's top row from its right end.
    EXPECT_EQ(turned->rows(), 4);
    EXPECT_EQ(turned->columns(), 3);
    const double height = upright->raster()->heightMm();
    for (int i = 0; i < upright->patchCount(); ++i) {
        const QPointF at = upright->patchCentre(i);
        const QPointF there(height - at.y(), at.x());
        const int index = turned->patchAt(there);
        ASSERT_GE(index, 0) << i;
        EXPECT_EQ(turned->deviceValues(index), upright->deviceValues(i)) << i;
    }
    EXPECT_EQ(t.tray.load(name, &t.error, 0)->rows(), 3) << "upright again from the same file";
}

// Instruments load the sheet under their head for every reading: a sheet is served again as it was
// read while its file is unchanged, and read anew once another raster is written in its place.
TEST(PaperTray, ASheetRewrittenInPlaceIsReadAnew)
{
    TrayAndSheet t;
    ASSERT_TRUE(t.saved) << t.error.toStdString();
    const QString name = t.tray.placeSheets(QStringLiteral("kept"), {t.sheet}, QStringLiteral("CMYK"), QString(), &t.error);
    ASSERT_FALSE(name.isEmpty()) << t.error.toStdString();
    const QString placed = QDir(t.testLab.trayFolder()).filePath(QStringLiteral("kept-1.page1.tif"));
    // The sheet as printed a while ago.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, QFile::encodeName(placed).constData(), old, 0));

    const auto first = t.tray.load(name, &t.error);
    ASSERT_TRUE(first) << t.error.toStdString();
    const auto again = t.tray.load(name, &t.error);
    ASSERT_TRUE(again) << t.error.toStdString();
    ASSERT_EQ(again->patchCount(), first->patchCount());
    for (int i = 0; i < first->patchCount(); ++i) {
        EXPECT_EQ(again->deviceValues(i), first->deviceValues(i)) << i;
        EXPECT_EQ(again->patchCentre(i), first->patchCentre(i)) << i;
    }

    // Another raster written over the same file: its first patch is now full black.
    RasterPage other = gridSheet();
    fill(other, 20, 20, 6, {0, 0, 0, 255});
    ASSERT_TRUE(other.save(placed, &t.error)) << t.error.toStdString();
    const auto reread = t.tray.load(name, &t.error);
    ASSERT_TRUE(reread) << t.error.toStdString();
    ASSERT_EQ(reread->patchCount(), first->patchCount());
    EXPECT_NE(reread->deviceValues(0), first->deviceValues(0));
    EXPECT_DOUBLE_EQ(reread->deviceValues(0).back(), 100.0);
    EXPECT_EQ(reread->deviceValues(1), first->deviceValues(1));
}

// A sheet read before is served again only while its file is unchanged: another raster written
// over it in place, of the same size and with the modification time put back, is read anew, in a
// sheet printed long ago as in one printed just now (which may change within the file system's
// clock step unseen by its times).
TEST(PaperTray, ASheetChangedUnderItsOldTimesIsReadAnew)
{
    TrayAndSheet t;
    const QString otherSheet = t.scratch.filePath(QStringLiteral("other.tif"));
    ASSERT_TRUE(t.saved) << t.error.toStdString();
    RasterPage other = gridSheet();
    fill(other, 20, 20, 6, {0, 0, 0, 255});
    ASSERT_TRUE(other.save(otherSheet, &t.error)) << t.error.toStdString();
    auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Bytes after a TIFF's last part are no part of it: both files get the same size.
    const QByteArray first = contents(t.sheet) + QByteArray(4096, '\0');
    QByteArray second = contents(otherSheet);
    ASSERT_LE(second.size(), first.size());
    second.append(QByteArray(first.size() - second.size(), '\0'));

    for (const bool printedLongAgo : {true, false}) {
        SCOPED_TRACE(printedLongAgo ? "printed long ago" : "printed just now");
        const QString name = t.tray.placeSheets(QStringLiteral("changed"), {t.sheet}, QStringLiteral("CMYK"), QString(), &t.error);
        ASSERT_FALSE(name.isEmpty()) << t.error.toStdString();
        const QString placed = QDir(t.testLab.trayFolder()).filePath(QString(name).replace(QStringLiteral(".chart.json"), QStringLiteral(".page1.tif")));
        const QByteArray path = QFile::encodeName(placed);
        {
            QFile file(placed);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(first), first.size());
        }
        if (printedLongAgo) {
            const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
            ASSERT_EQ(0, utimensat(AT_FDCWD, path.constData(), old, 0));
        }
        struct stat was{};
        ASSERT_EQ(0, ::stat(path.constData(), &was));
        for (int look = 0; look < 2; ++look) {
            const auto chart = t.tray.load(name, &t.error);
            ASSERT_TRUE(chart) << t.error.toStdString();
            ASSERT_GT(chart->patchCount(), 1);
            EXPECT_EQ(chart->deviceValues(0).back(), 0.0) << "look " << look;
        }
        {
            QFile file(placed);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));   // the same file, no truncation
            ASSERT_EQ(file.write(second), second.size());
        }
        const timespec times[2] = {was.st_atim, was.st_mtim};
        ASSERT_EQ(0, utimensat(AT_FDCWD, path.constData(), times, 0));
        struct stat now{};
        ASSERT_EQ(0, ::stat(path.constData(), &now));
        ASSERT_EQ(now.st_ino, was.st_ino);
        ASSERT_EQ(now.st_size, was.st_size);
        const auto reread = t.tray.load(name, &t.error);
        ASSERT_TRUE(reread) << t.error.toStdString();
        EXPECT_DOUBLE_EQ(reread->deviceValues(0).back(), 100.0);
    }
}

TEST(PaperTray, TitlesBecomePlainNames)
{
    const struct
    {
        const char* title;
        const char* name;
    } cases[] = {{"Chart A", "Chart_A"}, {"../../evil", "evil"}, {"", "print"}, {"...", "print"},
                 {"a/b\\c", "a_b_c"}, {"v1.2 final.ps", "v1.2_final.ps"}, {"\xc3\xa9t\xc3\xa9", "t"}};
    for (const auto& c : cases)
        EXPECT_EQ(PaperTray::nameFromTitle(QString::fromUtf8(c.title)), QLatin1String(c.name)) << c.title;
    EXPECT_EQ(PaperTray::nameFromTitle(QString(200, QLatin1Char('x'))).size(), 64);
}

TEST(PaperTray, LabReadsSheetsThroughItsAperture)
{
    TestLab testLab;
    QTemporaryDir scratch;
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const QString sheet = scratch.filePath(QStringLiteral("sheet.tif"));
    ASSERT_TRUE(gridSheet().save(sheet, &error));
    const QString name = lab->paperTray().placeSheets(QStringLiteral("grid"), {sheet}, QStringLiteral("CMYK"), QString(), &error);
    const auto chart = lab->paperTray().load(name, &error);
    ASSERT_TRUE(chart) << error.toStdString();

    const virtuallab::Paper& paper = *lab->printer().paper(QString());
    // A patch's centre: exactly the model's spectrum of its coverages.
    const auto expected = lab->printer().reflectance({50 / 255.0, 60 / 255.0, 7 / 255.0, 3 / 255.0}, paper, MeasurementCondition::M2);
    const auto read = lab->readPatch(*chart, 9, MeasurementCondition::M2);
    for (std::size_t band = 0; band < 36; ++band)
        EXPECT_NEAR(read[band], expected[band], 1e-12) << band;
    // Across a patch edge the aperture mixes patch and paper.
    const auto bare = lab->printer().reflectance({}, paper, MeasurementCondition::M2);
    const auto edge = lab->readAt(*chart, QPointF(20, 23), MeasurementCondition::M2);
    const auto inside = lab->readAt(*chart, QPointF(23, 23), MeasurementCondition::M2);
    EXPECT_GT(edge[20], std::min(bare[20], inside[20]));
    EXPECT_LT(edge[20], std::max(bare[20], inside[20]));
}
