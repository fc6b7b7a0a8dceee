// The generator bridge on the real engine: set-up from the chart record, the layout written back, the
// failures it reports, and its files (read with libtiff and Ghostscript).
#include "TestChartWrapper.h"

#include "CmykColorValue.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLogCapture.h"
#include "Patch.h"
#include "RgbColorValue.h"
#include "SixColorValue.h"
#include "TestChartInfo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <tiffio.h>

#include <cmath>

namespace {

// count patches with target values of the chart's colour space, each different.
void fill(TestChartInfo& chart, TestChartColorSpace space, int count)
{
    chart.setColorSpace(space);
    PatchList_t list;
    // The values come from the index alone, so a test can work out what a given patch must show.
    // Patch 0 is RGB (0, 255, 0) or CMYK (0, 10, 20, 0), and the page image and TIFF tests look
    // for exactly these.
    for (int i = 0; i < count; ++i) {
        KvCT::Patch patch;
        patch.setIndex(i);
        // 37 shares no factor with 256, so step takes each value from 0 to 255 once in 256
        // patches: 0, 37, 74 and so on, with patch 7 wrapping from 259 to 3.
        const double step = double((i * 37) % 256);
        if (space == ChartColorSpaceRGB) {
            KvCT::RgbColorValue rgb(step, double(255 - (i % 256)), double((i * 7) % 256));
            patch.setTargetColor(&rgb);
        } else if (space == ChartColorSpaceCMYK) {
            // The step is scaled from 0-255 to the 0-100 range of ink percentages: patch 1 has
            // step 37 and so about 14.5 % in the first ink.
            KvCT::CmykColorValue cmyk(QVector<double>{step * 100 / 255, 10, 20, double(i % 100)});
            patch.setTargetColor(&cmyk);
        } else {
            // Every space other than RGB and CMYK ends up here with six coordinates, so a caller
            // may pass only a six-ink space such as ChartColorSpaceCMYK2.
            KvCT::SixColorValue six(QVector<double>{step * 100 / 255, 10, 20, 0, 50, double(i % 100)});
            patch.setTargetColor(&six);
        }
        list << patch;
    }
    chart.setCorePatches(list);
}

using chartstest::logged;
using chartstest::logText;

// Ghostscript's txtwrite device writes the page text to standard output, which is read as UTF-8.
// On failure text is left as it was, so callers assert the result before they look at it.
bool gsText(const QString& file, QString& text)
{
    QProcess gs;
    gs.start("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-sDEVICE=txtwrite", "-sOutputFile=-", file});
    // A gs that cannot be started, or runs longer than 60 seconds, fails the wait; one that ran
    // but rejected the file is caught by its exit code.
    if (!gs.waitForFinished(60000) || gs.exitCode() != 0)
        return false;
    text = QString::fromUtf8(gs.readAllStandardOutput());
    return true;
}

} // namespace

TEST(TestChartWrapper, ChartWithoutPatchesHasNoGeneratorAndGettersSaySo)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    // A chart without patches answers 0, which is distinct from the -1 that a refused setting
    // gives.
    EXPECT_EQ(0, wrapper.createTestChartGenerator(&chart));
    EXPECT_FALSE(wrapper.hasGenerator());
    const QString log = logged([&] {
        EXPECT_EQ(-1.0, wrapper.patchWidthAbsolute());
        EXPECT_EQ(-1, wrapper.numberPatchColumns());
        EXPECT_EQ(-1.0, wrapper.printMarginRight());
    });
    // One line for each of the three getters above: the count would also catch a getter that logs
    // twice or stays silent.
    EXPECT_EQ(3, log.count("Test chart not initialized: 47"));
    // The page and strip counts answer -1 without a line.
    EXPECT_TRUE(logged([&] {
                    EXPECT_EQ(-1, wrapper.numberOfPages());
                    EXPECT_EQ(-1, wrapper.stripCount());
                }).isEmpty());
    // The size bounds ask the engine, which refuses the missing generator.
    EXPECT_TRUE(logged([&] { EXPECT_EQ(-1.0, wrapper.minimalPatchWidth()); })
                    .contains(QStringLiteral("Unable to retrieve minimum patch width. kvStatus: %1").arg(CX_INVALID_HANDLE)));
    EXPECT_TRUE(wrapper.pageImage(&chart, 1, 100, 100).isNull());
    EXPECT_EQ(0, wrapper.saveTestChart(QStringLiteral("/tmp/never.tif"), 0));
}

TEST(TestChartWrapper, InstrumentLayoutFollowsDeviceLegacyFlagAndScanMode)
{
    struct Case {
        int device;
        bool legacy;
        int mode;
        int layout;
    };
    // The legacy flag moves device 1 from layout 4 to 3 but leaves device 3 at 7. The mode matters
    // for device 3: mode 1 gives 6, modes 2 to 4 give 7. Devices 9 and -1 have no layout and
    // answer -1.
    const Case cases[] = {
        {0, false, 2, 3}, {1, true, 2, 3}, {1, false, 2, 4}, {2, false, 1, 6}, {3, false, 1, 6}, {3, false, 2, 7},
        {3, false, 3, 7}, {3, false, 4, 7}, {3, true, 2, 7}, {4, false, 2, 2}, {5, false, 2, 9}, {7, false, 2, 9},
        {6, false, 2, 10}, {8, false, 2, 10}, {10, false, 2, 13}, {9, false, 2, -1}, {-1, false, 2, -1},
    };
    for (const Case& c : cases) {
        TestChartInfo chart;
        chart.setMeasurementDevice(c.device);
        chart.setUseLegacyTestChart(c.legacy);
        chart.setMeasurementMode(c.mode);
        EXPECT_EQ(c.layout, TestChartWrapper::instrumentLayout(chart)) << c.device << " " << c.legacy << " " << c.mode;
    }
    // The engine lays a legacy hand-held chart out with its larger patches.
    TestChartWrapper wrapper;
    TestChartInfo chart;
    fill(chart, ChartColorSpaceCMYK, 20);
    chart.setMeasurementDevice(1);
    chart.setUseLegacyTestChart(true);
    ASSERT_EQ(20, wrapper.createTestChartGenerator(&chart));
    EXPECT_DOUBLE_EQ(1.0, wrapper.minimalPatchWidth());
    // The switch acts on the generator that already exists: the minimum drops from 1.0 to 0.7
    // without the chart being set up again.
    EXPECT_TRUE(wrapper.setSpectrelLegacyLayout(false));
    EXPECT_DOUBLE_EQ(0.7, wrapper.minimalPatchWidth());
}

TEST(TestChartWrapper, RefusedSettingLeavesNoGeneratorSoNothingIsSavedOrShown)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::function<void(TestChartInfo&)> change;
        QString logLine;
    };
    const Case cases[] = {
        {"display colorimeter", [](TestChartInfo& c) { c.setMeasurementDevice(9); },
         QStringLiteral("Error setting the device: %1").arg(CX_OUT_OF_RANGE)},
        {"margins wider than the page", [](TestChartInfo& c) { c.setPrintMarginLeft(120); c.setPrintMarginRight(120); },
         QStringLiteral("Error setting the print margins: %1").arg(CX_OUT_OF_RANGE)},
        {"unknown paper", [](TestChartInfo& c) { c.setPaperFormat(14); },
         QStringLiteral("Error setting the paper type: %1").arg(CX_OUT_OF_RANGE)},
    };
    for (const Case& c : cases) {
        // A new wrapper for each case, so that hasGenerator() cannot answer for a generator left
        // by the case before.
        TestChartWrapper wrapper;
        TestChartInfo chart;
        fill(chart, ChartColorSpaceCMYK, 30);
        c.change(chart);
        QString log = logged([&] { EXPECT_EQ(-1, wrapper.createTestChartGenerator(&chart)) << c.what; });
        EXPECT_TRUE(log.contains(c.logLine)) << c.what << ": " << log.toStdString();
        EXPECT_FALSE(wrapper.hasGenerator()) << c.what;
        // pageImage() sets up a generator from the chart by itself, so it runs into the same
        // refused setting and must come back empty too.
        EXPECT_TRUE(wrapper.pageImage(&chart, 1, 200, 150).isNull()) << c.what;
        const QString file = dir.filePath(QString::fromLatin1(c.what) + ".pdf");
        // The second argument is the file format: these tests use 0 for TIFF, 1 for PDF and 2 for
        // EPS. Without a generator the call returns 0 and must not leave even an empty file
        // behind.
        EXPECT_EQ(0, wrapper.saveTestChart(file, 1)) << c.what;
        EXPECT_FALSE(QFile::exists(file)) << c.what;
    }

    // A CMYK + 2 chart whose two inks have one name: the engine refuses the inks, the chart is not made.
    TestChartWrapper wrapper;
    TestChartInfo chart;
    fill(chart, ChartColorSpaceCMYK2, 30);
    chart.setTestChartType(16);
    // Both slots get this one record, so the inks share their colour values as well as the name.
    // Further down only the second name changes and the chart is accepted, which shows that the
    // refusal is about the name and not about equal colours.
    PlusNColor ink = chart.plusNColor(1);
    ink.name = QStringLiteral("Orange");
    chart.setPlusNColor(1, ink);
    chart.setPlusNColor(2, ink);
    const QString log = logged([&] { EXPECT_EQ(-1, wrapper.createTestChartGenerator(&chart)); });
    EXPECT_TRUE(log.contains(QStringLiteral("Error setting target N Channels names and values: %1").arg(CX_BAD_PARAMETER)));
    EXPECT_EQ(0, wrapper.saveTestChart(dir.filePath("inks.eps"), 2));

    // With two names the chart is saved as EPS with both inks as separations, a linearisation chart of
    // the space as well.
    ink.name = QStringLiteral("Green");
    chart.setPlusNColor(2, ink);
    chart.setTestChartType(22);
    // The same wrapper recovers from the refusal above. The 30 patches from fill() are laid out as
    // they are, although the chart type is now that of a linearisation chart.
    ASSERT_EQ(30, wrapper.createTestChartGenerator(&chart));
    ASSERT_EQ(1, wrapper.saveTestChart(dir.filePath("inks.eps"), 2));
    QProcess gs;
    // The tiffsep device writes a file for each separation and puts the ink's name in brackets, so
    // the two file names checked below prove that the EPS names both inks. 20 dpi is enough, as no
    // pixel is read.
    gs.start("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-sDEVICE=tiffsep", "-r20",
                    "-sOutputFile=" + dir.filePath("sep.tif"), dir.filePath("inks.eps")});
    ASSERT_TRUE(gs.waitForFinished(60000));
    EXPECT_EQ(0, gs.exitCode());
    EXPECT_TRUE(QFile::exists(dir.filePath("sep(Orange).tif")));
    EXPECT_TRUE(QFile::exists(dir.filePath("sep(Green).tif")));
}

TEST(TestChartWrapper, PageImageWritesTheEngineLayoutBackIntoTheChart)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    fill(chart, ChartColorSpaceRGB, 300);
    chart.setMeasurementDevice(2); // the scanning table: layout 6
    chart.setPaperFormat(16);
    chart.setPaperOrientation(1);
    chart.setPatchSizeWidthPercent(50);
    chart.setPatchSizeHeightPercent(25);
    // No createTestChartGenerator() call is needed first. The chart is not just input here: sizes
    // in mm, page size, rows, columns and pages are written into it, and the checks below read
    // them from there.
    const QPixmap page = wrapper.pageImage(&chart, 1, 1000, 773);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(QSize(1000, 773), page.size());
    EXPECT_DOUBLE_EQ(50, chart.patchSizeWidthPercent());
    EXPECT_NEAR(13.0, chart.patchSizeWidthMm(), 1e-9);   // 6-20 mm at 50 %
    EXPECT_NEAR(9.5, chart.patchSizeHeightMm(), 1e-9);   // 6-20 mm at 25 %
    EXPECT_NEAR(27.94, chart.pageWidthCm(), 1e-9);
    EXPECT_NEAR(21.59, chart.pageHeightCm(), 1e-9);
    const int perPage = chart.numberPatchRows() * chart.numberPatchColumns();
    ASSERT_GT(perPage, 0);
    // Division rounded up, so that a partly filled last page counts: with 200 cells a page, 300
    // patches would give (300 + 199) / 200 = 2 pages.
    EXPECT_EQ((300 + perPage - 1) / perPage, chart.numberPatchPages());
    // 279.4 mm less 10 mm of margins and 6 mm of clearance holds 20 columns of 13 mm.
    EXPECT_EQ(20, chart.numberPatchColumns());

    // The first patch shows its RGB at its centre.
    const QImage image = page.toImage();
    // The columns are centred on the page: 20 of 13 mm take 260 mm, which leaves 9.7 mm on each
    // side. The first row starts 17 mm from the top.
    const double left = (279.4 - 20 * 13.0) / 2, top = 5.0 + 12.0;
    // Half a patch is added to reach the centre, then mm are scaled to pixels: 16.2 mm of 279.4
    // gives x = 57, and 21.75 mm of 215.9 gives y = 77.
    const QColor shown = image.pixelColor(int((left + 6.5) / 279.4 * 1000), int((top + 4.75) / 215.9 * 773));
    EXPECT_EQ(QColor(0, 255, 0), shown);

    // A page the engine cannot lay out leaves the chart as it was.
    chart.setUseStandardPaperFormat(false);
    chart.setPageWidthCm(5);
    chart.setPageHeightCm(5);
    // With the margins at zero the whole 5 cm is available, so the refusal can only come from the
    // patches and not from the margin check.
    chart.setPrintMarginTop(0);
    chart.setPrintMarginBottom(0);
    chart.setPrintMarginLeft(0);
    chart.setPrintMarginRight(0);
    chart.setPatchSizeWidthPercent(100);
    chart.setMeasurementDevice(0); // 25 mm patches with 10 mm lead-ins: none fits 5 cm
    const QString log = logged([&] { EXPECT_TRUE(wrapper.pageImage(&chart, 1, 100, 100).isNull()); });
    EXPECT_TRUE(log.contains(QStringLiteral("Error creating image from test chart: %1").arg(CX_OUT_OF_RANGE)));
    // These are the values of the last layout that worked. The width stays at 13 mm although the
    // percentage is now 100, because the mm sizes are written only with a successful layout; the
    // page width of 5 is the one set above.
    EXPECT_EQ(20, chart.numberPatchColumns());
    EXPECT_DOUBLE_EQ(5.0, chart.pageWidthCm());
    EXPECT_NEAR(13.0, chart.patchSizeWidthMm(), 1e-9);

    // firstPageImage draws the current generator's first page and keeps it.
    EXPECT_TRUE(wrapper.firstPageImage(100, 100).isNull());
    chart.setUseStandardPaperFormat(true);
    chart.setMeasurementDevice(2);
    ASSERT_EQ(300, wrapper.createTestChartGenerator(&chart));
    const QPixmap first = wrapper.firstPageImage(400, 300);
    EXPECT_EQ(QSize(400, 300), first.size());
    // Equal cache keys mean that the wrapper holds the very pixmap it returned, not a second
    // drawing with the same pixels.
    EXPECT_EQ(first.cacheKey(), wrapper.currentPagePixmap().cacheKey());
}

TEST(TestChartWrapper, SavedTiffHoldsThePatchesAndTheFormatCodeIsChecked)
{
    QTemporaryDir dir;
    TestChartWrapper wrapper;
    TestChartInfo chart;
    fill(chart, ChartColorSpaceCMYK, 50);
    chart.setMeasurementDevice(2);
    ASSERT_EQ(50, wrapper.createTestChartGenerator(&chart));
    // The unknown code is refused without losing the generator: the next save, with a valid code,
    // works on the same one.
    const QString log = logged([&] { EXPECT_EQ(0, wrapper.saveTestChart(dir.filePath("chart.x"), 3)); });
    EXPECT_TRUE(log.contains(QStringLiteral("Error Saving Test Chart: %1").arg(CX_BAD_PARAMETER)));
    ASSERT_EQ(1, wrapper.saveTestChart(dir.filePath("chart.tif"), 0));

    TIFF* tiff = TIFFOpen(dir.filePath("chart.tif").toLocal8Bit().constData(), "r");
    ASSERT_NE(nullptr, tiff);
    std::uint32_t width = 0, height = 0;
    std::uint16_t photometric = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    EXPECT_EQ(PHOTOMETRIC_SEPARATED, photometric);
    // Letter at 300 dpi in the record's landscape orientation.
    EXPECT_EQ(3300u, width);
    EXPECT_EQ(2550u, height);
    // Patch 0 (C 0, M 10, Y 20, K 0) in the first row, 6 mm patches from the clearance and header.
    const double patch = wrapper.patchWidthAbsolute() * 10;
    const int columns = wrapper.numberPatchColumns();
    const double left = (279.4 - columns * patch) / 2;
    const double top = 5.0 + wrapper.headerEdgeAbsolute() * 10;
    std::vector<std::uint8_t> row(std::size_t(width) * 4);
    // Half the patch width is also used downwards: the line only has to fall inside the first row,
    // not exactly on its centre.
    TIFFReadScanline(tiff, row.data(), std::uint32_t((top + patch / 2) / 25.4 * 300), 0);
    // The position is cut to a whole pixel before it is multiplied by the four bytes of a CMYK
    // pixel. The other way round, the index could land on M, Y or K instead of C.
    const std::size_t x = std::size_t((left + patch / 2) / 25.4 * 300) * 4;
    EXPECT_EQ(0, row[x]);
    // Ink percentages become bytes: 10 % of 255 is 25.5, rounded to 26, and 20 % is 51.
    EXPECT_EQ(26, row[x + 1]);
    EXPECT_EQ(51, row[x + 2]);
    EXPECT_EQ(0, row[x + 3]);
    TIFFClose(tiff);
}

TEST(TestChartWrapper, PdfCarriesThePageInformationLineTheEngineFilledIn)
{
    QTemporaryDir dir;
    TestChartWrapper wrapper;
    TestChartInfo chart;
    fill(chart, ChartColorSpaceCMYK, 40);
    // Brackets delimit a PDF string and the backslash is its escape character, so this title comes
    // out whole only if the writer escapes them.
    chart.setTitleString(QStringLiteral("Matte (proof) \\ 100%"));
    chart.setMeasurementDevice(2);
    // Portrait puts the shorter side first in the size text: 21.59 x 27.94 cm is printed as 21.6 x
    // 27.9.
    chart.setPaperOrientation(0);
    ASSERT_EQ(40, wrapper.createTestChartGenerator(&chart));
    ASSERT_EQ(1, wrapper.saveTestChart(dir.filePath("chart.pdf"), 1));
    QString text;
    ASSERT_TRUE(gsText(dir.filePath("chart.pdf"), text));
    EXPECT_TRUE(text.contains("Quorlen Test Chart Page: 1 of 1; Size: 21.6 x 27.9 cm")) << text.toStdString();
    EXPECT_TRUE(text.contains("Matte (proof) \\ 100%")) << text.toStdString();
    EXPECT_TRUE(text.contains(Customization::instance()->copyrightNotice())) << text.toStdString();
}

TEST(TestChartWrapper, ChartReaderLayoutIsReadWholeOrNotAtAll)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    fill(chart, ChartColorSpaceCMYK, 200);
    chart.setMeasurementDevice(5);
    chart.setPaperOrientation(1);
    chart.setPatchSizeWidthPercent(20);
    chart.setPatchSizeHeightPercent(10);
    ASSERT_EQ(200, wrapper.createTestChartGenerator(&chart));
    TabroTestChartInfo info;
    ASSERT_TRUE(wrapper.tabroTestChartInfo(info));
    const int columns = wrapper.numberPatchColumns();
    EXPECT_EQ(columns, info.NumberOfColumns);
    EXPECT_EQ(wrapper.numberPatchRows(), info.NumberOfRows);
    // The widths follow from the column count at 8 mm a patch: 30 columns would give a bar of 240,
    // markers 254 apart and a chart of 268, the same numbers as in the hand-made map below.
    EXPECT_FLOAT_EQ(float(columns * 8 + 28), info.ChartSizeX);
    EXPECT_FLOAT_EQ(float(columns * 8), info.BarSizeX);
    EXPECT_FLOAT_EQ(float(columns * 8 + 14), info.MarkersDistance);
    EXPECT_FLOAT_EQ(12.0f, info.DistBarToFirstLine);
    EXPECT_FLOAT_EQ(35.0f, info.DistancePaperEdgeToBar);
    EXPECT_FLOAT_EQ(6.0f, info.BarSizeY);
    EXPECT_FLOAT_EQ(10.5f, info.MarkerPatchDistance);

    // A scanning-table chart has no reader layout: the record keeps its values.
    chart.setMeasurementDevice(2);
    ASSERT_EQ(200, wrapper.createTestChartGenerator(&chart));
    // The copy shows that a refused read leaves the caller's record alone instead of clearing it
    // or filling it halfway.
    const TabroTestChartInfo before = info;
    EXPECT_TRUE(logged([&] { EXPECT_FALSE(wrapper.tabroTestChartInfo(info)); })
                    .contains(QStringLiteral("Unable to get tabro test chart info : %1").arg(CX_INVALID_TABRO_TARGET)));
    EXPECT_EQ(before.ChartSizeX, info.ChartSizeX);

    // A map without "MarkerDistance" is not a layout; "12.5" for an int key reads as 12.
    int status = -1;
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    // The keys are the engine's and differ from the record's field names in places:
    // "DistanceBarToFirstLine" fills DistBarToFirstLine, and "MarkerDistance" fills
    // MarkersDistance.
    const char* entries[][2] = {{"NumberOfRows", "12.5"}, {"NumberOfColumns", "30"}, {"ChartSizeX", "268"},
                                {"BarSizeX", "240"}, {"BarSizeY", "6"}, {"DistancePaperEdgeToBar", "35"},
                                {"DistanceBarToFirstLine", "12"}, {"PatchSizeX", "8"}, {"PatchSizeY", "6"},
                                {"MarkerPatchDistance", "10.5"}};
    for (const auto& entry : entries) {
        KvUniStringRef key = KvUniStringCreateWithUTF8(entry[0], &status);
        KvUniStringRef value = KvUniStringCreateWithUTF8(entry[1], &status);
        KvNameValueMapAddValue(map, key, value, &status);
        // The strings made here are released by this code once they are added; the map can still
        // be read afterwards, so it does not depend on these references.
        KvUniStringRelease(key);
        KvUniStringRelease(value);
    }
    TabroTestChartInfo partial;
    EXPECT_FALSE(TestChartWrapper::readTabroLayout(map, partial));
    // "NumberOfRows" is in the map, yet the field is still 0: nothing is stored until every key
    // has been found.
    EXPECT_EQ(0, partial.NumberOfRows);
    KvUniStringRef key = KvUniStringCreateWithUTF8("MarkerDistance", &status);
    KvUniStringRef value = KvUniStringCreateWithUTF8("254", &status);
    KvNameValueMapAddValue(map, key, value, &status);
    KvUniStringRelease(key);
    KvUniStringRelease(value);
    EXPECT_TRUE(TestChartWrapper::readTabroLayout(map, partial));
    EXPECT_EQ(12, partial.NumberOfRows);
    EXPECT_FLOAT_EQ(254.0f, partial.MarkersDistance);
    // readTabroLayout() only reads the map, here even twice, so whoever created it releases it.
    KvNameValueMapRelease(map);
}
