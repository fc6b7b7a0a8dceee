// The test chart generator: its contract, its layouts, and its files judged by outside tools
// (Ghostscript, poppler, libtiff, zbar).
#include "ChartGenerator.h"
#include "ChartTestSupport.h"
#include "SaveFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <set>

using namespace charttest;
using namespace corvextest;

namespace {

// These layouts go through the full file check in the CMYK output test. Each page of a layout
// costs two Ghostscript runs and one TIFF read, so an entry added here makes the suite noticeably
// slower. Layouts 2, 11 and 12 are checked by placement alone, in the layout tests.
const int kHandheldLayouts[] = {3, 4, 6, 7, 9, 10, 13};

// The check is not fatal, so the caller runs on after a failure. The failure is reported at the
// line below and not at the caller's line, which is why the loops over layouts set a SCOPED_TRACE.
void expectOk(int status)
{
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
}

// A chart of the values in space for an instrument's layout.
Generator layoutChart(int space, const std::vector<std::vector<double>>& values, int layout)
{
    Generator g = generator(space, values);
    // The status starts at -1 so that a setter which leaves it untouched is not mistaken for one
    // that succeeded.
    int status = -1;
    KvTestChartGeneratorSetInstrumentLayoutType(g.get(), layout, &status);
    expectOk(status);
    return g;
}

// A 530-patch CMYK chart on Letter for layout.
Generator letterCmykChart(int layout, int count = 530)
{
    // Tests that judge pixels call spreadValues again with the same arguments instead of reading
    // the values back from the generator. It therefore has to give the same values for the same
    // arguments, and a change of the arguments here has to be repeated in those tests.
    Generator g = layoutChart(KV_CS_CMYK, spreadValues(count, 4, false), layout);
    int status = -1;
    KvTestChartGeneratorSetPaperFormat(g.get(), 16, &status);
    expectOk(status);
    return g;
}

// Saves the chart and returns the file names, page order.
QStringList save(KvTestChartGeneratorRef g, const QString& path, int format, int expectedFiles)
{
    int status = -1;
    String name = string(path.toStdString());
    // A refused save returns 0 files. The list of names then stays empty, so callers that loop
    // over it check nothing and have to catch that through their count of checked patches.
    const int files = KvTestChartSaveBitmapFilesAs(g, name.get(), format, &status);
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    EXPECT_EQ(expectedFiles, files);
    QStringList names;
    // A chart of one page keeps the path it was given. With more pages the page number and the
    // page count go before the suffix, so chart.tif with 3 pages becomes chart_1_3.tif,
    // chart_2_3.tif and chart_3_3.tif.
    if (files == 1) {
        names << path;
    } else {
        // completeBaseName cuts off the last suffix and keeps earlier dots, so proof.v2.eps gives
        // proof.v2_1_2.eps and not proof_1_2.eps.
        const QFileInfo info(path);
        for (int p = 1; p <= files; ++p)
            names << info.path() + '/' + QStringLiteral("%1_%2_%3.%4").arg(info.completeBaseName()).arg(p).arg(files).arg(info.suffix());
    }
    for (const QString& n : names)
        EXPECT_TRUE(QFile::exists(n)) << n.toStdString();
    return names;
}

// Every patch of page in image holds the chart's 8-bit values at its centre.
int expectPatchValues(KvTestChartGeneratorRef g, const std::vector<std::vector<double>>& values, int page,
                      const Image& image, bool rgb, const std::string& what)
{
    // The count of patches found on this page is returned so that the caller can add it up over
    // the pages and compare the sum with the size of the chart. Without that sum, a page whose
    // patches were all skipped would pass unnoticed.
    int checked = 0;
    int wrong = 0;
    for (int i = 0; i < int(values.size()); ++i) {
        const Placement p = placement(g, i);
        if (p.page != page)
            continue;
        // Placements and image lookups are both in centimetres from the page's top-left corner,
        // and the image turns them into pixels by its own resolution. The same call therefore
        // serves rasters of 50, 100 and 300 dpi. The centre is the point furthest from edges that
        // rendering may blur or shift by a pixel.
        const std::uint8_t* pixel = image.at(p.x + p.w / 2, p.y + p.h / 2);
        EXPECT_NE(nullptr, pixel) << what << " patch " << i;
        if (!pixel)
            continue;
        // The loop runs over the channels of the image and indexes the chart's values with them,
        // so the image must not have more channels than a patch has values. The TIFF check asserts
        // 4 channels before it gets here.
        for (int c = 0; c < image.channels; ++c) {
            // The order in this condition matters: wrong goes up for a mismatch alone, and it goes
            // up for each one, while the message is printed for the first four. A page that is
            // wrong throughout then gives four examples and one total instead of thousands of
            // lines.
            if (pixel[c] != byteOf(values[std::size_t(i)][std::size_t(c)], rgb) && ++wrong < 5)
                ADD_FAILURE() << what << " patch " << i << " channel " << c << ": " << int(pixel[c]) << " instead of "
                              << byteOf(values[std::size_t(i)][std::size_t(c)], rgb);
        }
        // A patch with wrong values still counts as checked. The count answers whether the patch
        // was found, and wrong answers whether it was right.
        ++checked;
    }
    EXPECT_EQ(0, wrong) << what;
    return checked;
}

// gs renders a PDF's pages or one EPS into raw 8-bit rasters of its bit devices at dpi.
std::vector<Image> ghostscript(const QString& file, const QString& device, int channels, int pages, double dpi,
                               double widthCm, double heightCm, const QString& dir)
{
    // Ghostscript puts the page number, from 1, in place of %d. The loop below makes the same
    // replacement to find the files again.
    const QString out = dir + "/gs-%d.raw";
    QByteArray errors;
    // UseFastColor keeps ICC profiles out of the conversion and GrayValues=256 asks the bit
    // devices for 8 bits a component, so that the raster holds the numbers in the file and not
    // colour-managed ones. EPSCrop makes the page as large as the EPS bounding box; without it the
    // raster would have the device's default page size.
    const bool ran = run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-dUseFastColor=true",
                                "-dGrayValues=256", "-sDEVICE=" + device, "-r" + QString::number(dpi),
                                "-sOutputFile=" + out, file},
                         nullptr, &errors);
    EXPECT_TRUE(ran) << errors.toStdString();
    std::vector<Image> images;
    // The raw file has no header, so its size has to be worked out exactly. The page is first
    // rounded to whole points and then scaled: 21.59 cm is 612 points, and 612 * 100 / 72 is 850
    // pixels at 100 dpi. The multiplication comes before the integer division, as 100 / 72 on its
    // own would be cut to 1. A fraction in dpi is dropped.
    const int width = int(std::lround(widthCm / 2.54 * 72)) * int(dpi) / 72;
    const int height = int(std::lround(heightCm / 2.54 * 72)) * int(dpi) / 72;
    for (int p = 1; p <= pages; ++p) {
        QFile raw(QString(out).replace("%d", QString::number(p)));
        EXPECT_TRUE(raw.open(QIODevice::ReadOnly)) << raw.fileName().toStdString();
        images.push_back(rawImage(raw.readAll(), width, height, channels, dpi));
        EXPECT_FALSE(images.back().data.empty()) << "raster size of " << file.toStdString();
        // The next call in the same folder uses the same names. With the raster removed, a run
        // that writes no page fails at the open above instead of being judged by the raster of an
        // earlier file.
        raw.remove();
    }
    return images;
}

} // namespace

// Each case breaks one rule and expects that rule's own status, so the cases also fix which check
// answers first. No array at all gives CX_INVALID_PTR although the count is 0 as well, and an
// array with a count of 0 gives CX_BAD_PARAMETER.
TEST(ChartGenerator, CreationRefusesNoColoursOtherSpacesAndMixedSpaces)
{
    Color rgb = color(KV_CS_RGB, {1, 2, 3});
    Color cmyk = color(KV_CS_CMYK, {1, 2, 3, 4});
    Color lab = color(KV_CS_LAB, {50, 0, 0});
    // The count is kept apart from the vector's size so that a real array can be passed together
    // with a count of 0.
    struct Case {
        std::vector<KvColorRef> colors;
        int count;
        int status;
    };
    const Case cases[] = {
        {{}, 0, CX_INVALID_PTR},
        {{rgb.get()}, 0, CX_BAD_PARAMETER},
        {{lab.get()}, 1, CX_COLORSPACE_NOTSUPPORTED},
        {{rgb.get(), cmyk.get()}, 2, CX_COLORSPACE_MISMATCH},
        {{cmyk.get(), nullptr}, 2, CX_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        int status = -1;
        // The pointer is chosen by hand because data() of an empty vector may or may not be null,
        // and the first case needs a null one.
        KvTestChartGeneratorRef g = KvTestChartGeneratorCreate(c.colors.empty() ? nullptr : c.colors.data(), c.count, &status);
        EXPECT_EQ(nullptr, g);
        EXPECT_EQ(c.status, status) << KvStatusName(status);
    }
    int status = -1;
    // The page getter reports failure in two ways, by -1 as its result and by the status. A null
    // generator has to give both.
    EXPECT_EQ(-1, KvTestChartGeneratorGetNumberOfPages(nullptr, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
}

// The refused calls all run one after the other on a single generator, and its settings are read
// once at the end. One call that stored its value before refusing it would show up there.
TEST(ChartGenerator, RefusedSettingsKeepThePreviousOnes)
{
    Generator g = letterCmykChart(6);
    struct Case {
        const char* what;
        std::function<void(int*)> call;
        int status;
    };
    // The values lie just outside what is accepted, or in gaps of the numbering: layout 5 sits
    // between the valid layouts 4 and 6. The margins of 9 and 8.59 cm leave 21.59 - 17.59 = 4 cm
    // of the Letter width. NaN has its own case because it compares false with everything, so a
    // check written as "below 0 or above 100" would let it through.
    const Case cases[] = {
        {"layout 5", [&](int* s) { KvTestChartGeneratorSetInstrumentLayoutType(g.get(), 5, s); }, CX_OUT_OF_RANGE},
        {"layout -1", [&](int* s) { KvTestChartGeneratorSetInstrumentLayoutType(g.get(), -1, s); }, CX_OUT_OF_RANGE},
        {"paper 11", [&](int* s) { KvTestChartGeneratorSetPaperFormat(g.get(), 11, s); }, CX_OUT_OF_RANGE},
        {"paper -1", [&](int* s) { KvTestChartGeneratorSetPaperFormat(g.get(), -1, s); }, CX_OUT_OF_RANGE},
        {"paper 20", [&](int* s) { KvTestChartGeneratorSetPaperFormat(g.get(), 20, s); }, CX_OUT_OF_RANGE},
        {"orientation -1", [&](int* s) { KvTestChartGeneratorSetPaperOrientation(g.get(), -1, s); }, CX_OUT_OF_RANGE},
        {"margin -0.1", [&](int* s) { KvTestChartGeneratorSetPrintMargins(g.get(), -0.1, 1, 1, 1, s); }, CX_OUT_OF_RANGE},
        {"margins leave 4 cm", [&](int* s) { KvTestChartGeneratorSetPrintMargins(g.get(), 1, 1, 9, 8.59, s); }, CX_OUT_OF_RANGE},
        {"width 101 %", [&](int* s) { KvTestChartGeneratorSetPatchWidthPercent(g.get(), 101, s); }, CX_OUT_OF_RANGE},
        {"height NaN", [&](int* s) { KvTestChartGeneratorSetPatchHeightPercent(g.get(), std::nan(""), s); }, CX_OUT_OF_RANGE},
        {"header -1", [&](int* s) { KvChartGeneratorSetHeaderEdgePercent(g.get(), -1, s); }, CX_OUT_OF_RANGE},
        {"page 4 cm", [&](int* s) { KvTestChartGeneratorSetPageDimensions(g.get(), 4, 20, s); }, CX_OUT_OF_RANGE},
        {"inks on CMYK", [&](int* s) { KvChartGenerationSetNChannelsColorValues(g.get(), nullptr, nullptr, 0, s); }, CX_WRONG_NUM_COMP},
    };
    for (const Case& c : cases) {
        int status = -1;
        c.call(&status);
        EXPECT_EQ(c.status, status) << c.what << ": " << KvStatusName(status);
    }
    int status = -1;
    double top = 0, bottom = 0, left = 0, right = 0;
    KvTestChartGeneratorGetPrintMargins(g.get(), &top, &bottom, &left, &right, &status);
    expectOk(status);
    // These values are the ones from before the refused calls. The two margin calls would have
    // left -0.1 or 1 as the top margin and 1 or 8.59 as the right one, and the page call would
    // have made the paper 4 cm wide.
    EXPECT_DOUBLE_EQ(0.5, top);
    EXPECT_DOUBLE_EQ(0.5, right);
    EXPECT_DOUBLE_EQ(21.59, doubleOf(KvTestChartGeneratorGetAbsolutePaperWidth, g.get()));
    EXPECT_DOUBLE_EQ(0.6, doubleOf(KvTestChartGeneratorGetPatchWidthAbsolute, g.get()));
    EXPECT_EQ(0, intOf(KvTestChartGeneratorGetPaperOrientation, g.get()));
}

// Where the measurement side puts patch i of n on a chart of pages x rows x columns: hand-held strips
// (layouts 3, 4) run down the columns of ceil(n / columns) overall rows that run on from page to page;
// the scanning table (6, 7) down columns of pages x rows overall rows, one column through all pages;
// the table's compatibility layout (2), the meter (13) and the chart reader (9, 10) down the columns
// of each page.
struct Cell {
    // Pages count from 1, as in the file names and the placements, while rows and columns count
    // from 0.
    int page, row, column;
};

// This repeats the placement rule independently of the generator, so the test compares two sources
// and not the generator with itself. rows and columns have to be above 0, since both branches
// divide by values made from them.
Cell measuredCell(int layout, int i, int n, int pages, int rows, int columns)
{
    // Zero stands for layouts that fill one page completely before they start the next. The other
    // layouts get the length of a column that runs through several pages.
    int overallRows = 0;
    if (layout == 3 || layout == 4)
        overallRows = (n + columns - 1) / columns;
    else if (layout == 6 || layout == 7)
        overallRows = pages * rows;
    if (overallRows == 0) {
        // With 19 rows and 4 columns a page holds 76 patches. Patch 96 is then on page 96 / 76 + 1
        // = 2 with k = 20, which is row 20 % 19 = 1 of column 20 / 19 = 1.
        const int k = i % (rows * columns);
        return {i / (rows * columns) + 1, k % rows, k / rows};
    }
    // With 2 pages of 10 rows there are 20 overall rows. Patch 15 has j = 15 and lies on page 2,
    // row 5, column 0; patch 25 has j = 5 and lies back on page 1, row 5, column 1. Neighbouring
    // patch numbers can therefore be on different pages, and a higher number may be on an earlier
    // page.
    const int j = i % overallRows;
    return {j / rows + 1, j % rows, i / overallRows};
}

TEST(ChartLayout, EveryPatchLiesWhereTheMeasurementSidePlacesItForItsInstrument)
{
    // 530 patches on landscape Letter; 61 on a portrait A5 page with large patches (two pages, a short
    // last column); 7 (fewer patches than rows).
    struct Case {
        int count, paper, orientation;
        double widthPercent, heightPercent;
    };
    const Case cases[] = {{530, 16, 1, 0, 0}, {61, 1, 0, 100, 60}, {7, 16, 0, 0, 0}};
    for (const Case& c : cases) {
        for (int layout : {2, 3, 4, 6, 7, 9, 10, 13}) {
            SCOPED_TRACE("layout " + std::to_string(layout) + ", " + std::to_string(c.count) + " patches");
            Generator g = letterCmykChart(layout, c.count);
            int status = -1;
            KvTestChartGeneratorSetPaperFormat(g.get(), c.paper, &status);
            KvTestChartGeneratorSetPaperOrientation(g.get(), c.orientation, &status);
            KvTestChartGeneratorSetPatchWidthPercent(g.get(), c.widthPercent, &status);
            KvTestChartGeneratorSetPatchHeightPercent(g.get(), c.heightPercent, &status);
            expectOk(status);
            const int rows = intOf(KvTestChartGeneratorGetNumberPatchRows, g.get());
            const int columns = intOf(KvTestChartGeneratorGetNumberPatchColumns, g.get());
            const int pages = intOf(KvTestChartGeneratorGetNumberOfPages, g.get());
            // The check is fatal because the next line divides by this product and measuredCell
            // takes remainders by it.
            ASSERT_GT(rows * columns, 0);
            EXPECT_EQ((c.count + rows * columns - 1) / (rows * columns), pages);
            const double w = doubleOf(KvTestChartGeneratorGetPatchWidthAbsolute, g.get());
            const double h = doubleOf(KvTestChartGeneratorGetPatchHeightAbsolute, g.get());
            const Placement first = placement(g.get(), 0);
            // Some layouts may leave a gap between rows, so the distance from row to row is
            // measured and not assumed to be the patch height. The loop looks for the patch right
            // below the first one. Column 0 is filled first, so if there is no such patch the rows
            // need no distance and h does as the starting value.
            double pitch = h;
            std::set<std::pair<int, std::pair<long, long>>> seen;
            std::set<std::pair<int, int>> strips; // page, row
            for (int i = 0; i < c.count; ++i) {
                const Cell cell = measuredCell(layout, i, c.count, pages, rows, columns);
                if (i > 0 && cell.page == 1 && cell.row == 1 && cell.column == 0)
                    pitch = placement(g.get(), i).y - first.y;
            }
            // A distance smaller than the patch height would mean that rows overlap.
            EXPECT_GE(pitch, h - 1e-9);
            for (int i = 0; i < c.count; ++i) {
                const Placement p = placement(g.get(), i);
                const Cell cell = measuredCell(layout, i, c.count, pages, rows, columns);
                ASSERT_LT(cell.column, columns) << i;
                EXPECT_EQ(cell.page, p.page) << i;
                // Columns touch each other without a gap, so the patch width is also the distance
                // from column to column. The first patch's position is used for every page, which
                // also checks that the field starts at the same place on each of them.
                EXPECT_NEAR(first.x + cell.column * w, p.x, 1e-9) << i;
                EXPECT_NEAR(first.y + cell.row * pitch, p.y, 1e-9) << i;
                EXPECT_DOUBLE_EQ(w, p.w);
                EXPECT_DOUBLE_EQ(h, p.h);
                // Inside the page's 0.5 cm margins.
                EXPECT_GE(p.x, 0.5 - 1e-9);
                EXPECT_GE(p.y, 0.5);
                EXPECT_LE(p.x + p.w, doubleOf(KvTestChartGeneratorGetAbsolutePaperWidth, g.get()) - 0.5 + 1e-9);
                EXPECT_LE(p.y + p.h, doubleOf(KvTestChartGeneratorGetAbsolutePaperHeight, g.get()) - 0.5 + 1e-9);
                // Positions go into the set as whole thousandths of a centimetre, because doubles
                // that differ by rounding would count as two places. If two patches shared a
                // place, the set would end up smaller than the chart.
                seen.insert({p.page, {std::lround(p.x * 1000), std::lround(p.y * 1000)}});
                // A strip is one row on one page, and it counts once it holds a patch. Rows left
                // empty on a short last page do not enter the set and must not be in the
                // generator's strip count either.
                strips.insert({cell.page, cell.row});
                // The generator names the same cell.
                int page = 0, row = 0, column = 0;
                KvTestChartGeneratorGetPatchCell(g.get(), i, &page, &row, &column, &status);
                expectOk(status);
                EXPECT_EQ(cell.page, page) << i;
                EXPECT_EQ(cell.row, row) << i;
                EXPECT_EQ(cell.column, column) << i;
            }
            int page = 0, row = 0, column = 0;
            // The number of patches is the first index past the end, as patches count from 0.
            KvTestChartGeneratorGetPatchCell(g.get(), c.count, &page, &row, &column, &status);
            EXPECT_EQ(CX_OUT_OF_RANGE, status);
            EXPECT_EQ(std::size_t(c.count), seen.size());
            EXPECT_EQ(int(strips.size()), intOf(KvTestChartGeneratorGetStripCount, g.get()));
        }
    }
}

// A scanning-table chart keeps every patch within the table's travel, 330 x 240 mm from the sheet's
// top-left corner where the sheet lies at the table's origin: a taller or wider page holds fewer rows
// or columns and the chart runs on to more pages. A page that lies within the travel keeps the layout
// it had (the rows and columns its printable area takes).
TEST(ChartLayout, TableChartsStayWithinTheTablesTravel)
{
    // A paper of 0 is this test's own mark for a page of 60 x 90 cm set by its dimensions. It is
    // not handed on as a format number.
    struct Case {
        int paper, orientation;
        double patchPercent;
        bool beyondTravel; // the page reaches past the table's travel
    };
    const Case cases[] = {
        {2, 0, 0, true},     {2, 0, 100, true}, {2, 1, 0, false}, {2, 1, 100, false},
        {16, 0, 50, true},   {3, 0, 0, true},   {3, 1, 0, true},  {0, 1, 0, true}, // 90 x 60 cm
    };
    for (int layout : {2, 6, 7}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("layout " + std::to_string(layout) + ", paper " + std::to_string(c.paper) + ", orientation "
                         + std::to_string(c.orientation) + ", patches at " + std::to_string(c.patchPercent) + " %");
            // The number of patches has to be large enough to fill the rows and columns of a page.
            // A short chart would stay within the travel whatever the layout did.
            Generator g = letterCmykChart(layout, 2033);
            int status = -1;
            if (c.paper == 0)
                KvTestChartGeneratorSetPageDimensions(g.get(), 60, 90, &status);
            else
                KvTestChartGeneratorSetPaperFormat(g.get(), c.paper, &status);
            expectOk(status);
            KvTestChartGeneratorSetPaperOrientation(g.get(), c.orientation, &status);
            KvTestChartGeneratorSetPatchWidthPercent(g.get(), c.patchPercent, &status);
            KvTestChartGeneratorSetPatchHeightPercent(g.get(), c.patchPercent, &status);
            expectOk(status);
            // The getters answer in centimetres and the table's travel is in millimetres, so
            // everything from here on is multiplied by 10.
            const double pageW = doubleOf(KvTestChartGeneratorGetAbsolutePaperWidth, g.get()) * 10;
            const double pageH = doubleOf(KvTestChartGeneratorGetAbsolutePaperHeight, g.get()) * 10;
            const double w = doubleOf(KvTestChartGeneratorGetPatchWidthAbsolute, g.get()) * 10;
            const double h = doubleOf(KvTestChartGeneratorGetPatchHeightAbsolute, g.get()) * 10;
            // The printable field: 5 mm margins, 3 mm clearance, a 12 mm header.
            const int pageColumns = int(std::floor((pageW - 16 + 1e-9) / w));
            // The 1e-9 keeps a quotient that should be whole, but comes out a hair below it, from
            // losing a row. For the height the margins, clearance and header take 25 mm, so a page
            // 297 mm high with patches of 6 mm would have room for 272 / 6 = 45 rows.
            const int pageRows = int(std::floor((pageH - 5 - 3 - 5 - 12 + 1e-9) / h));
            const int rows = intOf(KvTestChartGeneratorGetNumberPatchRows, g.get());
            const int columns = intOf(KvTestChartGeneratorGetNumberPatchColumns, g.get());
            const int pages = intOf(KvTestChartGeneratorGetNumberOfPages, g.get());
            ASSERT_GT(rows * columns, 0);
            EXPECT_EQ((2033 + rows * columns - 1) / (rows * columns), pages);
            if (!c.beyondTravel) {
                EXPECT_EQ(pageRows, rows);
                EXPECT_EQ(pageColumns, columns);
            } else {
                EXPECT_LT(rows, pageRows) << "the travel, not the page, ends the rows";
                // Travel is measured from the top of the sheet, so the top margin and the header
                // use it up, while the bottom margin and the clearance do not. That leaves 223 mm,
                // or 37 rows of 6 mm, where the page itself would take more.
                EXPECT_EQ(int(std::floor((240 - 5 - 12 + 1e-9) / h)), rows);
                // The smaller of the two limits applies. A page can be too tall for the travel and
                // still be narrower than it: portrait Letter offers 215.9 - 16 = 199.9 mm, well
                // under the 322 mm that the travel leaves.
                EXPECT_EQ(std::min(pageColumns, int(std::floor((330 - 5 - 3 + 1e-9) / w))), columns);
                // The largest possible number of rows follows from the smallest patch height the
                // layout allows, not from the height now set, and the travel has to limit it in
                // the same way.
                const double minH = doubleOf(KvTestChartGeneratorGetMinimalPatchHeight, g.get()) * 10;
                EXPECT_EQ(int(std::floor((240 - 5 - 12 + 1e-9) / minH)),
                          intOf(KvTestChartGeneratorGetMaximumNumberPatchRows, g.get()));
            }
            // The outermost edges are taken over all patches on all pages. This checks the drawn
            // positions themselves, apart from the row and column counts above, which could be
            // right while the field started too far down.
            double right = 0, bottom = 0;
            for (int i = 0; i < 2033; ++i) {
                const Placement p = placement(g.get(), i);
                right = std::max(right, (p.x + p.w) * 10);
                bottom = std::max(bottom, (p.y + p.h) * 10);
            }
            EXPECT_LE(right, 330 + 1e-6);
            EXPECT_LE(bottom, 240 + 1e-6);
        }
    }
}

// A table that says its own travel gets its charts laid out within it, smaller or larger than the
// default; a reach no table has is refused and the last one kept.
TEST(ChartLayout, TableChartsStayWithinTheReachTheTableGives)
{
    struct Case {
        double width, height;
        int status;
    };
    // The first two cases lie on either side of the default travel, so a generator that ignored
    // the setting would fail one or the other. The remaining three are too narrow, too high and
    // not a number.
    const Case cases[] = {{250, 200, CX_SUCCESS}, {430, 320, CX_SUCCESS}, {99, 200, CX_OUT_OF_RANGE},
                          {250, 2001, CX_OUT_OF_RANGE}, {std::nan(""), 200, CX_OUT_OF_RANGE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " mm");
        Generator g = letterCmykChart(7, 2033);
        int status = -1;
        KvTestChartGeneratorSetPaperFormat(g.get(), 3, &status);   // A3: past every reach here
        expectOk(status);
        KvTestChartGeneratorSetTableReach(g.get(), c.width, c.height, &status);
        EXPECT_EQ(c.status, status);
        // After a refusal the limits must still be the default 330 x 240 mm, since nothing else
        // was set on this generator.
        const double reachW = c.status == CX_SUCCESS ? c.width : 330, reachH = c.status == CX_SUCCESS ? c.height : 240;
        const double h = doubleOf(KvTestChartGeneratorGetPatchHeightAbsolute, g.get()) * 10;
        EXPECT_EQ(int(std::floor((reachH - 5 - 12 + 1e-9) / h)), intOf(KvTestChartGeneratorGetNumberPatchRows, g.get()));
        double right = 0, bottom = 0;
        for (int i = 0; i < 2033; ++i) {
            const Placement p = placement(g.get(), i);
            right = std::max(right, (p.x + p.w) * 10);
            bottom = std::max(bottom, (p.y + p.h) * 10);
        }
        EXPECT_LE(right, reachW + 1e-6);
        EXPECT_LE(bottom, reachH + 1e-6);
        // The upper limits alone would also pass for a chart that stopped far too early. Rounding
        // down to whole rows leaves less than one patch height unused, so two patch heights are a
        // loose lower limit.
        EXPECT_GT(bottom, reachH - 2 * h) << "the rows run on to the reach's end";
    }
}

TEST(ChartLayout, GrayChartFillsFourColumnsOfNineteenRowsColumnByColumn)
{
    for (int layout : {11, 12}) {
        Generator g = letterCmykChart(layout, 76);
        EXPECT_EQ(19, intOf(KvTestChartGeneratorGetNumberPatchRows, g.get()));
        EXPECT_EQ(4, intOf(KvTestChartGeneratorGetNumberPatchColumns, g.get()));
        EXPECT_EQ(1, intOf(KvTestChartGeneratorGetNumberOfPages, g.get()));
        // Patch 19 is the first of the second column, because patches 0 to 18 fill the first one.
        const Placement a1 = placement(g.get(), 0), a2 = placement(g.get(), 1), b1 = placement(g.get(), 19);
        EXPECT_DOUBLE_EQ(a1.x, a2.x);
        EXPECT_GT(a2.y, a1.y);
        EXPECT_DOUBLE_EQ(a1.y, b1.y);
        EXPECT_NEAR(a1.x + a1.w, b1.x, 1e-9);
        const Placement last = placement(g.get(), 75);
        // Patch 75 is 3 * 19 + 18, so it belongs in column 3 and row 18. The distance between rows
        // is taken from the first two patches, as it may be larger than the patch height.
        EXPECT_NEAR(a1.x + 3 * a1.w, last.x, 1e-9);
        EXPECT_NEAR(a1.y + 18 * (a2.y - a1.y), last.y, 1e-9);
    }
}

TEST(ChartLayout, PercentSizesSpanTheLayoutRangeAndAPageTooSmallIsReported)
{
    Generator g = letterCmykChart(4);
    int status = -1;
    KvTestChartGeneratorSetPatchWidthPercent(g.get(), 50, &status);
    KvTestChartGeneratorSetPatchHeightPercent(g.get(), 100, &status);
    KvChartGeneratorSetHeaderEdgePercent(g.get(), 100, &status);
    const double minW = doubleOf(KvTestChartGeneratorGetMinimalPatchWidth, g.get());
    const double maxW = doubleOf(KvTestChartGeneratorGetMaximumPatchWidth, g.get());
    // A percentage runs from the smallest size at 0 to the largest at 100 and not from zero size,
    // so 50 % gives the mean of the two.
    EXPECT_NEAR((minW + maxW) / 2, doubleOf(KvTestChartGeneratorGetPatchWidthAbsolute, g.get()), 1e-4);
    EXPECT_DOUBLE_EQ(doubleOf(KvTestChartGeneratorGetMaximumPatchHeight, g.get()),
                     doubleOf(KvTestChartGeneratorGetPatchHeightAbsolute, g.get()));
    EXPECT_DOUBLE_EQ(doubleOf(KvTestChartGeneratorGetMaximumHeaderEdgeSize, g.get()),
                     doubleOf(KvTestChartGeneratorGetHeaderEdgeAbsolute, g.get()));
    EXPECT_EQ(100, intOf(KvChartGeneratorGetHeaderEdgePercent, g.get()));
    // The first row starts the header edge below the top margin.
    EXPECT_NEAR(0.5 + doubleOf(KvTestChartGeneratorGetHeaderEdgeAbsolute, g.get()), placement(g.get(), 0).y, 1e-9);

    // A 5 x 5 cm page takes no 2.5 cm patch with its lead-ins: the layout getters say so.
    KvTestChartGeneratorSetPageDimensions(g.get(), 5, 5, &status);
    // The page is accepted although no patch fits on it. Whether a layout exists is decided when
    // something asks for it, so callers must be ready for the page count and the preview to fail
    // after setters that all succeeded.
    expectOk(status);
    KvTestChartGeneratorSetPrintMargins(g.get(), 0, 0, 0, 0, &status);
    expectOk(status);
    EXPECT_EQ(-1, KvTestChartGeneratorGetNumberOfPages(g.get(), &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    EXPECT_EQ(nullptr, KvTestChartImageCreate(g.get(), 1, 100, 100, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    // The paper size does not depend on a layout, so it can still be read while the page count
    // cannot.
    EXPECT_DOUBLE_EQ(5.0, doubleOf(KvTestChartGeneratorGetAbsolutePaperWidth, g.get()));
}

TEST(ChartOutput, CmykChartFilesHoldTheChartValuesAtEveryPatchCentre)
{
    QTemporaryDir dir;
    const auto values = spreadValues(530, 4, false);
    for (int layout : kHandheldLayouts) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        Generator g = letterCmykChart(layout);
        const int pages = intOf(KvTestChartGeneratorGetNumberOfPages, g.get());
        // Each format starts again from 0 and has to reach 530 over its pages. A patch missing
        // from its page, or a page missing from the files, makes the sum fall short.
        int checked = 0;

        // One PDF file per page, as for the other formats.
        const QStringList pdf = save(g.get(), dir.filePath("chart.pdf"), KV_CHART_FILE_PDF, pages);
        for (int p = 1; p <= pdf.size(); ++p) {
            // Each file holds a single page, so Ghostscript is asked for one raster, while p still
            // names the chart page whose patches are looked up in it.
            const auto image = ghostscript(pdf[p - 1], "bitcmyk", 4, 1, 100, 21.59, 27.94, dir.path());
            if (!image.empty())
                checked += expectPatchValues(g.get(), values, p, image[0], false, "PDF");
        }
        EXPECT_EQ(530, checked);

        checked = 0;
        const QStringList tiffs = save(g.get(), dir.filePath("chart.tif"), KV_CHART_FILE_TIFF, pages);
        for (int p = 1; p <= tiffs.size(); ++p) {
            int photometric = 0;
            float resolution = 0;
            const Image image = readTiff(tiffs[p - 1].toStdString(), &photometric, &resolution);
            EXPECT_EQ(PHOTOMETRIC_SEPARATED, photometric);
            EXPECT_FLOAT_EQ(300.0f, resolution);
            ASSERT_EQ(4, image.channels);
            // These are the Letter page's pixels at 300 dpi: 21.59 / 2.54 * 300 = 2550 and 27.94 /
            // 2.54 * 300 = 3300.
            EXPECT_EQ(2550, image.width);
            EXPECT_EQ(3300, image.height);
            checked += expectPatchValues(g.get(), values, p, image, false, "TIFF");
        }
        EXPECT_EQ(530, checked);

        checked = 0;
        const QStringList eps = save(g.get(), dir.filePath("chart.eps"), KV_CHART_FILE_EPS, pages);
        for (int p = 1; p <= eps.size(); ++p) {
            const auto image = ghostscript(eps[p - 1], "bitcmyk", 4, 1, 100, 21.59, 27.94, dir.path());
            checked += expectPatchValues(g.get(), values, p, image.at(0), false, "EPS");
        }
        EXPECT_EQ(530, checked);
    }
}

TEST(ChartOutput, RgbChartPdfThroughPopplerAndThePreviewAgreeWithTheChart)
{
    QTemporaryDir dir;
    const auto values = spreadValues(2989, 3, true);
    Generator g = layoutChart(KV_CS_RGB, values, 6);
    int status = -1;
    KvTestChartGeneratorSetPaperOrientation(g.get(), 1, &status);
    expectOk(status);
    const int pages = intOf(KvTestChartGeneratorGetNumberOfPages, g.get());

    const QStringList pdfs = save(g.get(), dir.filePath("rgb.pdf"), KV_CHART_FILE_PDF, pages);
    int checked = 0;
    for (int p = 1; p <= pdfs.size(); ++p) {
        QByteArray ppm, errors;
        ASSERT_TRUE(run("pdftoppm", {"-r", "100", pdfs[p - 1]}, &ppm, &errors))
            << errors.toStdString();
        const Image image = readPpm(ppm, 100);
        // The landscape page is 27.94 cm wide, which is 11 inches or 1100 pixels at 100 dpi. The
        // width would be 850 if the orientation had not reached the PDF.
        ASSERT_EQ(1100, image.width);
        checked += expectPatchValues(g.get(), values, p, image, true, "pdftoppm");
    }
    EXPECT_EQ(2989, checked);

    // The preview of page 1 at 1000 x 773 shows each patch as the TIFF holds it.
    const QStringList tiffs = save(g.get(), dir.filePath("rgb.tif"), KV_CHART_FILE_TIFF, pages);
    const Image tiff = readTiff(tiffs.value(0).toStdString());
    KvTestChartImageRef preview = KvTestChartImageCreate(g.get(), 1, 1000, 773, &status);
    ASSERT_NE(nullptr, preview) << KvStatusName(status);
    int width = 0, height = 0, stride = 0;
    const unsigned char* pixels = KvTestChartImageGetPixels(preview, &width, &height, &stride, &status);
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ(1000, width);
    EXPECT_EQ(773, height);
    for (int i = 0; i < 2989; ++i) {
        const Placement p = placement(g.get(), i);
        if (p.page != 1)
            break;
        // The preview has no resolution of its own, so centimetres are scaled by its size over the
        // page's size. A centre at 13.97 cm, half the page width, falls on pixel column 500 of
        // 1000.
        const int x = int((p.x + p.w / 2) / 27.94 * 1000), y = int((p.y + p.h / 2) / 21.59 * 773);
        // Rows are stride bytes apart, which need not be 3 * width, so the row offset has to use
        // stride. A pixel is three bytes in the same channel order as the TIFF.
        const unsigned char* shown = pixels + y * stride + x * 3;
        const std::uint8_t* printed = tiff.at(p.x + p.w / 2, p.y + p.h / 2);
        ASSERT_NE(nullptr, printed);
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(int(printed[c]), int(shown[c])) << "patch " << i;
    }
    // The release comes after the last use of pixels, which point into the preview.
    KvTestChartImageRelease(preview);
}

TEST(ChartOutput, CmykPlusTwoEpsSeparatesIntoInksNamedAfterTheChart)
{
    QTemporaryDir dir;
    const auto values = spreadValues(60, 6, false);
    Generator g = layoutChart(KV_CS_CMYK2, values, 6);
    int status = -1;
    // The parentheses in the second name are deliberate. PostScript uses them to delimit strings,
    // so the name survives as far as the separation's file name only if the EPS writes it
    // properly.
    String orange = string("Orange"), green = string("Green (light)");
    Color orangeLab = color(KV_CS_LAB, {65, 50, 70}), greenLab = color(KV_CS_LAB, {60, -60, 20});
    const KvUniStringRef names[] = {orange.get(), green.get()};
    const KvColorRef labs[] = {orangeLab.get(), greenLab.get()};
    // A process name or a repeated name cannot name an ink.
    String cyan = string("Cyan");
    const KvUniStringRef clash[] = {orange.get(), cyan.get()};
    KvChartGenerationSetNChannelsColorValues(g.get(), clash, labs, 2, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    // The chart has six channels, four of them CMYK, so exactly two inks have to be described. One
    // is refused even though its name and colour are valid.
    KvChartGenerationSetNChannelsColorValues(g.get(), names, labs, 1, &status);
    EXPECT_EQ(CX_WRONG_NUM_COMP, status);
    KvChartGenerationSetNChannelsColorValues(g.get(), names, labs, 2, &status);
    expectOk(status);

    String tif = string(dir.filePath("n.tif").toStdString());
    EXPECT_EQ(0, KvTestChartSaveBitmapFilesAs(g.get(), tif.get(), KV_CHART_FILE_TIFF, &status));
    EXPECT_EQ(CX_COLORSPACE_NOTSUPPORTED, status);

    const QStringList eps = save(g.get(), dir.filePath("n.eps"), KV_CHART_FILE_EPS, 1);
    QByteArray errors;
    ASSERT_TRUE(run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-sDEVICE=tiffsep", "-r100",
                           "-sOutputFile=" + dir.filePath("sep.tif"), eps.value(0)},
                    nullptr, &errors))
        << errors.toStdString();
    // The device also writes a composite under the plain name sep.tif. The pattern asks for the
    // parentheses and so picks the separations alone.
    const QStringList separations = QDir(dir.path()).entryList({"sep(*).tif"}, QDir::Files, QDir::Name);
    EXPECT_EQ(QStringList({"sep(Black).tif", "sep(Cyan).tif", "sep(Green (light)).tif", "sep(Magenta).tif",
                           "sep(Orange).tif", "sep(Yellow).tif"}),
              separations);
    // The list above is sorted by file name, whereas the values are indexed by channel. This array
    // gives the channel order, with the added inks last and in the order in which they were set.
    const char* order[] = {"Cyan", "Magenta", "Yellow", "Black", "Orange", "Green (light)"};
    for (int c = 0; c < 6; ++c) {
        int photometric = -1;
        const Image image = readTiff(dir.filePath(QStringLiteral("sep(%1).tif").arg(order[c])).toStdString(), &photometric);
        ASSERT_EQ(1, image.channels) << order[c];
        int wrong = 0;
        for (int i = 0; i < 60; ++i) {
            const Placement p = placement(g.get(), i);
            const std::uint8_t* pixel = image.at(p.x + p.w / 2, p.y + p.h / 2);
            // The photometric tag decides how a byte is read: with white as zero the byte is the
            // ink itself, otherwise 255 stands for no ink and has to be subtracted from.
            ASSERT_NE(nullptr, pixel);
            // The separations hold ink coverage (0 is no ink) unless they say white is zero.
            const int ink = photometric == PHOTOMETRIC_MINISWHITE ? *pixel : 255 - *pixel;
            if (ink != byteOf(values[std::size_t(i)][std::size_t(c)], false))
                ++wrong;
        }
        EXPECT_EQ(0, wrong) << order[c];
    }
}

TEST(ChartReader, TwentyEightColumnsOfEightMillimetrePatchesDrawTheReaderGeometry)
{
    Generator g = layoutChart(KV_CS_CMYK, spreadValues(600, 4, false), 9);
    int status = -1;
    KvTestChartGeneratorSetPageDimensions(g.get(), 27.0, 21.59, &status);
    expectOk(status);
    KvTestChartGeneratorSetPaperOrientation(g.get(), 1, &status);
    expectOk(status);
    // 8 x 6 mm: 20 % of 6-16 mm, 10 % of 5-15 mm.
    KvTestChartGeneratorSetPatchWidthPercent(g.get(), 20, &status);
    KvTestChartGeneratorSetPatchHeightPercent(g.get(), 10, &status);
    expectOk(status);
    KvNameValueMapRef map = KvChartGenerationGetTabroTestChartInfo(g.get(), &status);
    ASSERT_NE(nullptr, map) << KvStatusName(status);
    std::map<std::string, std::string> info;
    for (const char* key : {"NumberOfRows", "NumberOfColumns", "ChartSizeX", "BarSizeX", "BarSizeY",
                            "DistancePaperEdgeToBar", "DistanceBarToFirstLine", "MarkerDistance", "PatchSizeX",
                            "PatchSizeY", "MarkerPatchDistance"}) {
        String k = string(key);
        // Each value returned is a reference of its own and is released after its text has been
        // copied. The map is released once the last key has been read.
        KvUniStringRef value = KvNameValueMapGetValue(map, k.get(), &status);
        EXPECT_EQ(CX_SUCCESS, status) << key;
        info[key] = text(value);
        KvUniStringRelease(value);
    }
    KvNameValueMapRelease(map);
    EXPECT_EQ("28", info["NumberOfColumns"]);
    EXPECT_EQ("252", info["ChartSizeX"]);
    // The sizes depend on each other. The bar spans the columns, 28 * 8 = 224 mm. The marker
    // centres lie 7 mm beyond each end of it, which gives 238, and the chart reaches another 7 mm
    // further on each side, which gives 252.
    EXPECT_EQ("224", info["BarSizeX"]);
    EXPECT_EQ("238", info["MarkerDistance"]);
    EXPECT_EQ("12", info["DistanceBarToFirstLine"]);
    EXPECT_EQ("35", info["DistancePaperEdgeToBar"]);
    EXPECT_EQ("8", info["PatchSizeX"]);
    EXPECT_EQ("6", info["PatchSizeY"]);
    EXPECT_EQ(std::to_string(intOf(KvTestChartGeneratorGetNumberPatchRows, g.get())), info["NumberOfRows"]);

    // In the printed raster (300 dpi): the bar is black over 224 mm at 35-41 mm from the top edge, the
    // markers' centres lie 238 mm apart, and the first row's centres lie 12 mm below the bar.
    QTemporaryDir dir;
    const QStringList tiffs = save(g.get(), dir.filePath("reader.tif"), KV_CHART_FILE_TIFF,
                                   intOf(KvTestChartGeneratorGetNumberOfPages, g.get()));
    const Image image = readTiff(tiffs.value(0).toStdString());
    ASSERT_EQ(4, image.channels);
    const double dot = 25.4 / 300; // mm a pixel
    // This takes millimetres and converts them to the centimetres the image expects. Black here
    // means full black ink with no cyan, magenta or yellow, so a dark patch mixed from several
    // inks does not count, nor does a point outside the image.
    auto black = [&](double xMm, double yMm) {
        const std::uint8_t* p = image.at(xMm / 10, yMm / 10);
        return p && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255;
    };
    // Black runs along the bar's centre line.
    std::vector<std::pair<double, double>> runs;
    // The line at 38 mm is halfway down a bar that reaches from 35 to 41 mm, so it crosses the bar
    // and both markers even if the drawing is off by a pixel or two.
    for (int x = 0; x < image.width; ++x) {
        const bool on = black((x + 0.5) * dot, 38.0);
        // The end of the last run is x * dot when the previous pixel was black, and at most (x -
        // 1) * dot when there was a white one between. Comparing with a point half a pixel back
        // tells the two apart without relying on exact equality of doubles.
        if (on && (runs.empty() || runs.back().second < (x - 0.5) * dot))
            runs.push_back({x * dot, (x + 1) * dot});
        else if (on)
            runs.back().second = (x + 1) * dot;
    }
    // The three runs are the left marker, the bar and the right marker, in that order. The lines
    // below index them directly, so any other number has to end the test here.
    ASSERT_EQ(3u, runs.size());
    EXPECT_NEAR(224.0, runs[1].second - runs[1].first, 2 * dot);
    const double markerDistance = (runs[2].first + runs[2].second) / 2 - (runs[0].first + runs[0].second) / 2;
    EXPECT_NEAR(238.0, markerDistance, 2 * dot);
    // From outer edge to outer edge the markers cover 238 mm plus one marker width of 7 mm, which
    // is 245. With 3.5 mm of clear space at each end this makes the 252 mm reported as ChartSizeX.
    EXPECT_NEAR(252.0, runs[2].second - runs[0].first + 2 * 3.5, 2 * dot);
    // The bar's vertical extent in its middle.
    const double barX = (runs[1].first + runs[1].second) / 2;
    // A top of -1 means that no black has been met yet. The scan stops at the first pixel after
    // the bar that is not black, so that nothing printed lower on the page can extend it.
    double top = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        if (black(barX, (y + 0.5) * dot)) {
            if (top < 0)
                top = y * dot;
            bottom = (y + 1) * dot;
        } else if (top >= 0) {
            break;
        }
    }
    EXPECT_NEAR(35.0, top, 2 * dot);
    EXPECT_NEAR(41.0, bottom, 2 * dot);
    // Patch centres: column c of row 0 at bar start + (c + 0.5) x 8 mm, 12 mm below the bar; the
    // patches run down the columns, so row 0 holds every rows-th patch.
    const int rows = intOf(KvTestChartGeneratorGetNumberPatchRows, g.get());
    ASSERT_GT(rows, 0);
    // This guards the loop below, which ends early when the patches run out. With too many rows in
    // a column it would compare a few columns and still pass.
    EXPECT_GE(600 / rows, 20) << "most of the 28 columns hold patches";
    // Patch c * rows is the first one of column c, because this layout fills each page column by
    // column. The positions expected are taken from the bar found in the raster and not from the
    // settings, which ties the placements to what is really printed.
    for (int c = 0; c < 28 && c * rows < 600; ++c) {
        const Placement p = placement(g.get(), c * rows);
        EXPECT_NEAR(runs[1].first + (c + 0.5) * 8.0, (p.x + p.w / 2) * 10, 2 * dot) << c;
        EXPECT_NEAR(bottom + 12.0, (p.y + p.h / 2) * 10, 2 * dot) << c;
    }

    // Other layouts have no reader geometry.
    KvTestChartGeneratorSetInstrumentLayoutType(g.get(), 6, &status);
    EXPECT_EQ(nullptr, KvChartGenerationGetTabroTestChartInfo(g.get(), &status));
    EXPECT_EQ(CX_INVALID_TABRO_TARGET, status);
}

TEST(ChartOutput, BarcodeDecodesToTheChartNameAndPage)
{
    QTemporaryDir dir;
    Generator g = letterCmykChart(9, 1500);
    int status = -1;
    String name = string("Glossy Proof");
    KvTestChartGeneratorSetTestChartName(g.get(), name.get(), &status);
    KvTestChartGeneratorSetDSCABarcode(g.get(), 1, &status);
    expectOk(status);
    const int pages = intOf(KvTestChartGeneratorGetNumberOfPages, g.get());
    // The loop below reads two pages. Two are needed to show that the page number in the barcode
    // changes from page to page.
    ASSERT_GE(pages, 2);
    const QStringList pdfs = save(g.get(), dir.filePath("bar.pdf"), KV_CHART_FILE_PDF, pages);
    for (int p = 1; p <= 2; ++p) {
        const QString png = dir.filePath(QStringLiteral("bar%1").arg(p));
        // With -singlefile pdftoppm adds just .png to the given name and no page number, so the
        // file to be decoded has a name known beforehand.
        ASSERT_TRUE(run("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdfs.value(p - 1), png}));
        QByteArray decoded, errors;
        EXPECT_TRUE(run("zbarimg", {"--quiet", "--raw", "-Scode128.enable", png + ".png"}, &decoded, &errors))
            << errors.toStdString();
        // zbarimg --raw prints the bare content and a line end for each symbol. The exact
        // comparison therefore also fails if a second barcode is found on the page.
        EXPECT_EQ(QByteArray("Glossy Proof ") + QByteArray::number(p) + "\n", decoded);
    }
}

TEST(ChartOutput, TitleAndCopyrightAreStringsInPdfAndEpsNotCode)
{
    QTemporaryDir dir;
    Generator g = letterCmykChart(6, 40);
    int status = -1;
    // Written into the file unescaped, this text could end its own string, run showpage and put
    // out the page before the patches are drawn, and then turn the rest of the line into a
    // comment.
    String title = string("(x) showpage %");
    // This adds a backslash, which is the escape sign in PDF and PostScript strings, a closing
    // parenthesis without a partner, and a letter of two bytes in UTF-8.
    String copyright = string("Copyright \\ Lab) 2026 \xC3\xA9");
    KvTestChartGeneratorSetTestChartName(g.get(), title.get(), &status);
    KvTestChartGeneratorSetCopyrightString(g.get(), copyright.get(), &status);
    expectOk(status);
    save(g.get(), dir.filePath("t.pdf"), KV_CHART_FILE_PDF, 1);
    save(g.get(), dir.filePath("t.eps"), KV_CHART_FILE_EPS, 1);
    for (const QString& file : {dir.filePath("t.pdf"), dir.filePath("t.eps")}) {
        QByteArray textOut, errors;
        ASSERT_TRUE(run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-sDEVICE=txtwrite",
                               "-sOutputFile=-", file},
                        &textOut, &errors))
            << file.toStdString() << errors.toStdString();
        // Ghostscript may recover from a damaged PDF and still exit normally with just a message,
        // so the error output has to be empty as well.
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString shown = QString::fromUtf8(textOut);
        EXPECT_TRUE(shown.contains("(x) showpage %")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8("Copyright \\ Lab) 2026 \xC3\xA9"))) << shown.toStdString();
        // The patches are still drawn after the title: one page of 40 patches.
        const auto image = ghostscript(file, "bitcmyk", 4, 1, 50, 21.59, 27.94, dir.path());
        // The text could be right while the page was cut short, so the patches are checked too. At
        // 50 dpi the raster is still fine enough, since one pixel at each centre is read.
        expectPatchValues(g.get(), spreadValues(40, 4, false), 1, image.at(0), false, file.toStdString());
    }
}

TEST(ChartText, InfoLineFillsItsOwnPlaceholdersAndNeverFormatsOthers)
{
    using corvex::chart::formatInfoLine;
    struct Case {
        std::u16string format;
        std::u16string line;
    };
    // The values are used up in a fixed order, page, pages, width, height and unit, whatever
    // letter the placeholder has. That is why five %s in a row give all five values and the sixth
    // stays as text. Unknown placeholders and a single % are copied as they stand, %% becomes %,
    // and a huge field width is dropped instead of producing a huge line.
    const Case cases[] = {
        {u"Quorlen Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s", u"Quorlen Test Chart Page: 2 of 3; Size: 27.9 x 21.6 cm"},
        {u"%s %s %s %s %s %s", u"2 3 27.94 21.59 cm %s"},
        {u"%n%x%p 100%% %", u"%n%x%p 100% %"},
        {u"Seite %d/%d (%.1f x %.1f)", u"Seite 2/3 (27.9 x 21.6)"},
        {u"%99999999999d", u"2"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, formatInfoLine(c.format, 2, 3, 27.94, 21.59, u"cm"));
}

TEST(ChartOutput, SeveralPagesAreNamedByPageAndAFailedSaveChangesNothing)
{
    QTemporaryDir dir;
    Generator g = letterCmykChart(3);
    const int pages = intOf(KvTestChartGeneratorGetNumberOfPages, g.get());
    ASSERT_GE(pages, 2);
    const QStringList files = save(g.get(), dir.filePath("proof.v2.eps"), KV_CHART_FILE_EPS, pages);
    // value(1) is the second page, as the list counts from 0 and the file names from 1.
    EXPECT_EQ(dir.filePath(QStringLiteral("proof.v2_2_%1.eps").arg(pages)), files.value(1));
    EXPECT_FALSE(QFile::exists(dir.filePath("proof.v2.eps")));

    int status = -1;
    String path = string(dir.filePath("proof.pdf").toStdString());
    EXPECT_EQ(0, KvTestChartSaveBitmapFilesAs(g.get(), path.get(), -1, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    // Saving does not create folders that are missing; it fails and reports that the file could
    // not be created.
    String missing = string(dir.filePath("no/such/folder/proof.tif").toStdString());
    EXPECT_EQ(0, KvTestChartSaveBitmapFilesAs(g.get(), missing.get(), KV_CHART_FILE_TIFF, &status));
    EXPECT_EQ(CX_FILE_CREATE_ERROR, status);
    // A page that does not exist has no image.
    EXPECT_EQ(nullptr, KvTestChartImageCreate(g.get(), pages + 1, 100, 100, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    // The page exists this time, so it is the width of 30000 pixels that is refused, with the same
    // status as a page out of range.
    EXPECT_EQ(nullptr, KvTestChartImageCreate(g.get(), 1, 30000, 10, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    // The folder must still hold just the EPS pages saved at the start. A file begun by one of the
    // refused saves and left behind would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), pages);

    // TIFF pages without compression when asked, LZW otherwise.
    for (int lzw : {0, 1}) {
        KvTestChartGeneratorSetImageCompression(g.get(), lzw, &status);
        expectOk(status);
        // Both rounds save under the same names, so the second one also has to replace the files
        // of the first, or the compression read back would be the old one.
        const QStringList tiffs = save(g.get(), dir.filePath("plain.tif"), KV_CHART_FILE_TIFF, pages);
        TIFF* tiff = TIFFOpen(tiffs.value(0).toLocal8Bit().constData(), "r");
        ASSERT_NE(nullptr, tiff);
        std::uint16_t compression = 0;
        TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
        EXPECT_EQ(lzw ? COMPRESSION_LZW : COMPRESSION_NONE, compression);
        TIFFClose(tiff);
    }
}

// A page in each format, saved over an old file and to a new name with the disk full, the folder
// read-only or the program killed halfway: the old file or the whole page, and the file and the
// system's cause in the reason of a save that failed.
TEST(ChartOutput, APageIsSavedWholeOrNotAtAllWithTheReason)
{
    QTemporaryDir dir;
    Generator g = generator(KV_CS_RGB, spreadValues(24, 3, true));
    // A single page is required because the fault test watches one path. A chart of several pages
    // would be saved under numbered names, and the file at target would not be touched.
    ASSERT_EQ(1, intOf(KvTestChartGeneratorGetNumberOfPages, g.get()));
    const struct {
        int format;
        const char* name;
    } formats[] = {{KV_CHART_FILE_TIFF, "chart.tif"}, {KV_CHART_FILE_PDF, "chart.pdf"}, {KV_CHART_FILE_EPS, "chart.eps"}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        // Each format gets a folder of its own, named by its number, so that files left from one
        // format cannot affect the checks of the next.
        const QString folder = dir.filePath(QString::number(f.format));
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::string target = (folder + '/' + f.name).toStdString();
        lumeroc::test::expectSaveSurvivesFaults(target, "an older chart", [&](std::string& message) {
            int status = -1;
            const String path = string(target);
            const int files = KvTestChartSaveBitmapFilesAs(g.get(), path.get(), f.format, &status);
            // The reason is fetched directly after the save, before another library call could
            // replace it. It is handed over for saves that succeed as well, and the result below
            // tells the two apart.
            message = KvLastErrorReason();
            // A save counts as done when the status and the number of files both say so. Either
            // one alone could hide a half-reported failure.
            return status == CX_SUCCESS && files == 1;
        });
    }
}
