// The Tessary chart reader: a chart made by the engine's chart generator, written as a Tessary file
// by the test's own writer, comes back patch for patch in measuring order; the layouts of both
// reading orders are placed as an independent computation says; hostile files (mutated, huge
// counts, overflowing layouts, values that are no numbers or out of range, a document type) are
// refused without touching the process-wide chart colour space.
#include "CorvexChart.h"
#include "Corvex.h"
#include "CorvexCxf3.h"
#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "HostileInput.h"
#include "Logger.h"
#include "XMLTessaryFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <tuple>
#include <utility>

using namespace KvCT;

namespace {

// Describes one targetPage of a test file and carries no checks, so a test can state a page that
// contradicts itself, such as a count that differs from its values. tessaryText turns it into XML,
// and expectedPlaces works out from the same fields where its patches must lie.
struct Page {
    Page(int r, int c, bool byRow, int page, QList<QVector<double>> v = {})
        : rows(r), columns(c), rowFirst(byRow), index(page), values(std::move(v))
    {
    }
    int rows = 0;
    int columns = 0;
    bool rowFirst = true;
    // Written to the file as it stands. Page numbers start at 1, and a page with index 0 is one of
    // the refused cases.
    int index = 1;
    QList<QVector<double>> values;
    // Negative values fall back to the number of values, so a negative claim cannot be made here;
    // the refused case that needs one edits the finished text instead.
    int totalPatches = -1;   // -1: the number of values
    QString extraChildren;   // written before the patches
};

// 17 significant digits are enough for any finite double to survive the trip to text and back
// unchanged, which is what lets the tests compare device values with == and no tolerance.
QString number(double v) { return QString::number(v, 'g', 17); }

// Puts the strings in without escaping, so header and extraChildren may hold raw markup, broken or
// not. rootExtra lands inside the root start tag and has to bring its own leading blank. The
// refused cases search this text for exact pieces such as Rows="2" with its trailing blank; if
// attribute order or spacing changes here, those replacements find nothing and the unchanged,
// loadable file makes the cases fail.
QString tessaryText(const QString& colorSpace, const QList<Page>& pages, const QString& header = QString(),
                    const QString& rootExtra = QString())
{
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<root colorSpace=\"" << colorSpace << "\" targetName=\"Generated\" CreationDate=\"2026-12-19\"" << rootExtra
        << ">\n";
    out << header;
    out << "  <pages>\n";
    for (const Page& page : pages) {
        // A claim of 0 is written as 0; just values below zero mean the real number.
        const int total = page.totalPatches >= 0 ? page.totalPatches : page.values.size();
        out << "    <targetPage totalPatches=\"" << total << "\" Priority=\"" << (page.rowFirst ? "Row" : "Column")
            << "\" Rows=\"" << page.rows << "\" Columns=\"" << page.columns << "\" index=\"" << page.index << "\">\n";
        out << page.extraChildren;
        // Patch IDs start again at 1 on each page, so an ID names a patch only together with its
        // page.
        int id = 1;
        for (const QVector<double>& v : page.values) {
            QStringList parts;
            // An empty value list ends up as deviceValues="", which the case with two blanks
            // relies on as the place to put its own text.
            for (double d : v)
                parts << number(d);
            out << "      <patchSpec Patch_ID=\"" << id++ << "\" deviceValues=\"" << parts.join(' ') << "\"/>\n";
        }
        out << "    </targetPage>\n";
    }
    out << "  </pages>\n</root>\n";
    return text;
}

class TessaryFileTest : public ::testing::Test
{
protected:
    // The chart colour space is shared by the whole process, so each test starts from the known
    // value 4. The tests of refused files look for this same 4 after a load to show that nothing
    // was written.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        logger = std::make_unique<Logger>(QStringLiteral("TessaryTest.txt"));
        CurrentWorkflow::set(WorkflowPatchSetEditor, 4);
    }

    // Replaces a file of the same name, so loops can reuse one name per test. The QFile is closed,
    // and with that flushed, when the function returns, before the caller hands the path to a
    // reader.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QString write(const QString& name, const QString& text) { return write(name, text.toUtf8()); }

    // Reads the log back from disk as a whole. It grows with each load that shares the logger, so
    // a test that wants the lines of one load has to remember the length before it. A log that
    // cannot be opened reads as empty.
    QString log() const
    {
        QFile f(logger->filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    // The readers get this as a raw pointer, so it has to outlive them; they are locals of the
    // test bodies and are gone before the fixture is torn down.
    std::unique_ptr<Logger> logger;
};

// Where each patch of a page lies, as the file's reading order describes it, computed on its own:
// row-first pages fill columns top to bottom (once column Columns - empty is full, the later
// columns hold one patch fewer); column-first pages fill lines of Rows places from the last place.
QList<std::pair<int, int>> expectedPlaces(const Page& page)
{
    // Pairs of row and column, both counted from 0, in the order in which the file lists the
    // patches.
    QList<std::pair<int, int>> places;
    const int n = page.values.size();
    if (page.rowFirst) {
        // For 10 rows, 5 columns and 47 patches 3 places are empty, so columns 1 and 2 hold 10
        // patches and the other three hold 9: 20 + 27 = 47. For 5 x 20 with 88 patches 12 are
        // empty: 8 columns of 5 and 12 of 4.
        const int empty = page.rows * page.columns - n;
        // The loop ends by the number of places and not by the column, so a count that does not
        // fit the page still gives one place per patch.
        for (int c = 0; places.size() < n; ++c) {
            const int height = (c + 1 <= page.columns - empty) ? page.rows : page.rows - 1;
            for (int r = 0; r < height && places.size() < n; ++r)
                places << std::make_pair(r, c);
        }
    } else {
        // Here Rows is the length of a line, not the number of lines. With Rows 6, patch 0 lies at
        // row 0, column 5, patch 5 at row 0, column 0, and patch 6 starts the next line at row 1,
        // column 5. With 22 patches the last line has four, in columns 5 down to 2.
        for (int i = 0; i < n; ++i)
            places << std::make_pair(i / page.rows, page.rows - 1 - i % page.rows);
    }
    return places;
}

// A patch without a target colour gives an empty vector instead of a null pointer, so a comparison
// with the expected values fails without ending the test program.
QVector<double> targetCoordinates(const Patch& patch)
{
    ColorValue* value = nullptr;
    return patch.targetColor(value) && value ? value->coordinates() : QVector<double>();
}

// The generator's 328-patch CMYK chart in percent.
QList<QVector<double>> generatorChart()
{
    int status = 0;
    int count = 0;
    KvColorRef* colors = KvChartCreate(5, nullptr, &count, &status);
    // This does not stop the function; the caller's check for 328 colours is what ends the test
    // when the chart did not come out as expected.
    EXPECT_EQ(status, 0);
    QList<QVector<double>> out;
    for (int i = 0; i < count; ++i) {
        // The vector gets its full length first because the next call writes through the bare
        // pointer and cannot make it grow.
        QVector<double> v(KvColorGetNumberOfCoordinates(colors[i], &status));
        KvColorGetCoordinates(colors[i], v.data(), &status);
        out << v;
    }
    // The colours are released once their coordinates are in out, so nothing the function returns
    // refers to the generator's array.
    KvColorArrayRelease(colors, count);
    return out;
}

} // namespace

// Takes the chart through the whole chain: generate, split into two pages, write, load, then
// compare with a list whose order is computed without the reader. The second page is short on
// purpose of the comparison, since a full page would not show how empty places are shared out
// among the columns.
TEST_F(TessaryFileTest, GeneratorChartComesBackPatchForPatchInMeasuringOrder)
{
    const QList<QVector<double>> chart = generatorChart();
    // The split below depends on this number: 12 x 20 = 240 patches on the first page leave 88 for
    // the second. ASSERT stops here, so a chart of another size does not lead to a row of
    // misleading place errors.
    ASSERT_EQ(chart.size(), 328);
    // Two row-first pages of 20 columns: 12 full rows, then 5 rows with 12 empty places.
    Page first{12, 20, true, 1, chart.mid(0, 240)};
    Page second{5, 20, true, 2, chart.mid(240)};
    // The four margins and the two patch sides all differ, so a value read from the wrong
    // attribute shows up in the checks.
    const QString header = QStringLiteral(
        "  <VerlundReference InkLimit=\"320\"/>\n"
        "  <basePageDescription topMargin=\"7.5\" leftMargin=\"8\" bottomMargin=\"9\" rightMargin=\"10\" "
        "Orientation=\"Portrait\" Width=\"210\"/>\n"
        "  <patchSpec patchHeight=\"8\" patchWidth=\"9\" intendedInstrument=\"Oxel\"/>\n");
    const QString path = write("generated.xml", tessaryText("CMYK", {first, second}, header));

    XMLTessaryFile reader(TestChartInfo(), logger.get());
    ASSERT_TRUE(reader.load(path)) << log().toStdString();
    const TestChartInfo read = reader.testChartInfo();
    EXPECT_EQ(read.testChartType(), 14);
    EXPECT_EQ(read.colorSpace(), 1);
    // A load that succeeds does change the shared colour space, here from the 4 of SetUp to 1,
    // while the workflow type stays as it was.
    EXPECT_EQ(CurrentWorkflow::colorSpace(), 1);
    EXPECT_EQ(CurrentWorkflow::type(), WorkflowPatchSetEditor);
    EXPECT_EQ(read.titleString(), QStringLiteral("Generated"));
    EXPECT_EQ(read.inkLimit(), 320);
    EXPECT_EQ(read.paperOrientation(), 0);
    EXPECT_DOUBLE_EQ(read.patchSizeHeightMm(), 8.0);
    EXPECT_DOUBLE_EQ(read.patchSizeWidthMm(), 9.0);
    // The file's 7.5 comes back as 0.75 because this getter speaks of centimetres while the patch
    // sizes above are in millimetres.
    EXPECT_DOUBLE_EQ(read.printMarginTopCm(), 0.75);
    EXPECT_EQ(read.numberPatchPages(), 2);
    EXPECT_EQ(read.numberPatchRows(), 12);
    EXPECT_EQ(read.numberPatchColumns(), 20);
    // The chart has a single row count, 12, although its second page has 5 rows; the count for
    // each page has to be asked from the reader.
    EXPECT_EQ(reader.pageRowCounts(), (QList<int>{12, 5}));

    // Expected: every patch with its place, sorted page by page, row by row.
    struct Expected {
        // page and id count from 1, row and column from 0, just as the patch locations are
        // compared below.
        int page, row, column, id;
        QVector<double> values;
    };
    QList<Expected> expected;
    int pageNumber = 1;
    for (const Page& page : {first, second}) {
        const auto places = expectedPlaces(page);
        for (int i = 0; i < page.values.size(); ++i)
            expected.append({pageNumber, places[i].first, places[i].second, i + 1, page.values[i]});
        ++pageNumber;
    }
    // The file runs down the columns, but measuring runs along the rows, so the order changes. On
    // page 1 the second patch measured is the one at row 0, column 1, which is patch 13 of the
    // file because column 0 took the first 12.
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        return std::tie(a.page, a.row, a.column) < std::tie(b.page, b.row, b.column);
    });
    const PatchList_t patches = read.patchList();
    ASSERT_EQ(patches.size(), expected.size());
    for (int i = 0; i < patches.size(); ++i) {
        const PatchLocation& loc = patches[i].location();
        SCOPED_TRACE(i);
        EXPECT_EQ(loc.page(), expected[i].page);
        EXPECT_EQ(loc.row(), expected[i].row);
        EXPECT_EQ(loc.column(), expected[i].column);
        // The sample ID stays the patch's number in the file and starts again on page 2; after
        // sorting it is what ties a measured patch to its patchSpec.
        EXPECT_EQ(loc.sampleId(), expected[i].id);
        EXPECT_EQ(targetCoordinates(patches[i]), expected[i].values);   // exact: 17 digits both ways
    }
    TabroChartLayout layout;
    // The header above has no TargetConfiguration, and a chart can load well without yielding a
    // layout.
    EXPECT_FALSE(reader.chartLayout(layout));   // no chart-reader geometry in the file
}

// The reading orders and measuring passes of a page, against the independent placement.
TEST_F(TessaryFileTest, BothReadingOrdersArePlacedAndMeasuredRowByRow)
{
    struct Case {
        const char* name;
        int rows, columns, count;
        bool rowFirst;
    };
    // The names state what the counts lead to: 47 of 50 places leave three columns one short, 22
    // of 24 leave a last line of four, and the other two fill their page, so no place is empty.
    const Case cases[] = {
        {"row-first 10 x 5, 47 patches: columns of 10, 10, 9, 9, 9", 10, 5, 47, true},
        {"column-first 6 x 4, 22 patches: a short last line", 6, 4, 22, false},
        {"column-first full page", 5, 3, 15, false},
        {"row-first one row", 1, 7, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page{c.rows, c.columns, c.rowFirst, 1, {}};
        // The first value is the patch's position in the file, which makes it recognisable after
        // sorting. With at most 47 patches both i and 100 - i stay within 0 to 100, the range
        // accepted for CMYK.
        for (int i = 0; i < c.count; ++i)
            page.values << QVector<double>{double(i), 0, 0, 100.0 - i};
        XMLTessaryFile reader(TestChartInfo(), logger.get());
        ASSERT_TRUE(reader.load(write("order.xml", tessaryText("cmyk", {page})))) << log().toStdString();
        const auto places = expectedPlaces(page);
        QList<std::tuple<int, int, double>> expected;
        for (int i = 0; i < c.count; ++i)
            expected << std::make_tuple(places[i].first, places[i].second, double(i));
        // Tuples compare row first, then column, which is the measuring order within a page. No
        // two patches share a place, so the value never decides. In the 6 x 4 case the list starts
        // with value 5, the patch at the end of the first line.
        std::sort(expected.begin(), expected.end());
        const PatchList_t patches = reader.testChartInfo().patchList();
        ASSERT_EQ(patches.size(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(patches[i].location().row(), std::get<0>(expected[i]));
            EXPECT_EQ(patches[i].location().column(), std::get<1>(expected[i]));
            EXPECT_EQ(targetCoordinates(patches[i]).value(0), std::get<2>(expected[i]));
        }
    }
}

// A chart for the chart readers keeps the file order and, with the whole geometry, gives the
// layout the reader needs.
TEST_F(TessaryFileTest, ChartReaderChartKeepsFileOrderAndGivesItsLayout)
{
    // The same 10 x 5 page with 47 patches as in the test of the reading orders, now with a header
    // for a chart reader, so the difference in patch order comes from the header and not from the
    // page.
    Page page{10, 5, true, 1, {}};
    for (int i = 0; i < 47; ++i)
        page.values << QVector<double>{double(i), 10, 20};
    const QString header = QStringLiteral(
        "  <basePageDescription Width=\"210\"/>\n"
        "  <patchSpec patchHeight=\"7.5\" patchWidth=\"8.25\" intendedInstrument=\"Oxel Kelt 2\">"
        "<TargetConfiguration DisplayName=\"Tabro xl\" DeviceClass=\"x\"><DesignSettings LeftMargin=\"12\">"
        "<AlignmentBar Spacing=\"3\" Thickness=\"4\"/></DesignSettings></TargetConfiguration></patchSpec>\n");
    XMLTessaryFile reader(TestChartInfo(), logger.get());
    ASSERT_TRUE(reader.load(write("reader.xml", tessaryText("RGB", {page}, header)))) << log().toStdString();
    const TestChartInfo read = reader.testChartInfo();
    EXPECT_EQ(read.measurementDevice(), 6);
    EXPECT_TRUE(read.tightMarginsEnabled());
    EXPECT_FALSE(read.barCodeEnabled());
    const PatchList_t patches = read.patchList();
    ASSERT_EQ(patches.size(), 47);
    // The value equals the index just when the file order is kept; sorted row by row, value 10
    // from the top of column 1 would come second.
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(targetCoordinates(patches[i]).value(0), double(i));
    TabroChartLayout layout;
    ASSERT_TRUE(reader.chartLayout(layout));
    // The same numbers as in the header, kept as doubles so that T / 2 and the other halves are
    // not cut to whole numbers. They give a chart width of 2 x 12 + 5 x 8.25 = 65.25, a bar of
    // 41.25, 2 + 3 + 3.75 = 8.75 from bar to first line, and 4.125 + 6 = 10.125 from marker to
    // patch.
    const double w = 8.25, h = 7.5, L = 12, S = 3, T = 4;
    const int R = 10, C = 5;
    EXPECT_EQ(layout.NumberOfRows, R);
    EXPECT_EQ(layout.NumberOfColumns, C);
    EXPECT_FLOAT_EQ(layout.ChartSizeX, float(2 * L + C * w));
    EXPECT_FLOAT_EQ(layout.BarSizeX, float(C * w));
    EXPECT_FLOAT_EQ(layout.BarSizeY, float(T));
    EXPECT_FLOAT_EQ(layout.DistancePaperEdgeToBar, 34.0f);
    EXPECT_FLOAT_EQ(layout.DistBarToFirstLine, float(T / 2 + S + h / 2));
    EXPECT_FLOAT_EQ(layout.MarkersDistance, float(C * w + L));
    EXPECT_FLOAT_EQ(layout.PatchSizeX, float(w));
    EXPECT_FLOAT_EQ(layout.PatchSizeY, float(h));
    EXPECT_FLOAT_EQ(layout.MarkerPatchDistance, float(w / 2 + L / 2));
}

// The header's small rules, one file each.
TEST_F(TessaryFileTest, HeaderValuesAsTheFileStatesThem)
{
    // One file and the values expected from it. An inkLimit of 300 is what the chart has before
    // the file says anything usable, and a device of 1 means that the device is not checked.
    struct Case {
        const char* name;
        QString colorSpace;
        QString header;
        int chartType, inkLimit, device;
        bool layout;
    };
    // The smallest configuration that still yields a layout; it goes inside a patchSpec, and the
    // cases that use it differ in patch width or in what stands before it.
    const QString geometry = QStringLiteral(
        "<TargetConfiguration DisplayName=\"A\"><DesignSettings LeftMargin=\"1\"><AlignmentBar Spacing=\"1\" "
        "Thickness=\"1\"/></DesignSettings></TargetConfiguration>");
    // The ink cap grows with the number of colours: 420 is ignored for CMYK, while 650 is taken
    // for eight colours. The two cases with widths 5.9 and 6 mark the edge from which a layout is
    // given; it is the width that decides, as the rest of their headers is the same.
    const Case cases[] = {
        {"mixed case CMYK", "Cmyk", "", 14, 300, 1, false},
        {"rgb is tested before cmyk", "cmyk-rgb", "", 13, 300, 1, false},
        {"six colours", "6Color", "", 16, 300, 1, false},
        {"ink limit above the cap is ignored", "CMYK", "<VerlundReference InkLimit=\"420\"/>", 14, 300, 1, false},
        {"a missing ink limit keeps the chart's", "CMYK", "<VerlundReference/>", 14, 300, 1, false},
        {"an ink limit that is no number keeps the chart's", "CMYK", "<VerlundReference InkLimit=\"x\"/>", 14, 300, 1,
         false},
        {"ink limit within the cap", "8color", "<VerlundReference InkLimit=\"650\"/>", 18, 650, 1, false},
        {"Kelt with more text", "CMYK", "<patchSpec intendedInstrument=\"oxel kelt compat\"/>", 14, 300, 2, false},
        {"patch width 5.9 leaves no layout", "CMYK",
         "<basePageDescription Width=\"1\"/><patchSpec patchHeight=\"8\" patchWidth=\"5.9\" intendedInstrument=\"Tabro\">" +
             geometry + "</patchSpec>",
         14, 300, 5, false},
        {"whole geometry", "CMYK",
         "<basePageDescription Width=\"1\"/><patchSpec patchHeight=\"8\" patchWidth=\"6\" intendedInstrument=\"Tabro\">" +
             geometry + "</patchSpec>",
         14, 300, 5, true},
        {"the configuration only counts as first child", "CMYK",
         "<basePageDescription Width=\"1\"/><patchSpec patchHeight=\"8\" patchWidth=\"8\" intendedInstrument=\"Tabro\">"
         "<Other/>" + geometry + "</patchSpec>",
         14, 300, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of device values has to fit the colour space or the page itself would be
        // refused: type 14 gives 4 values, 16 gives 6, 18 gives 8, and 13 gives 3. The value 1.0
        // lies within the range of each.
        Page page{1, 1, true, 1, {QVector<double>(c.chartType == 13 ? 3 : c.chartType - 10, 1.0)}};
        XMLTessaryFile reader(TestChartInfo(), logger.get());
        ASSERT_TRUE(reader.load(write("header.xml", tessaryText(c.colorSpace, {page}, c.header)))) << log().toStdString();
        const TestChartInfo read = reader.testChartInfo();
        EXPECT_EQ(read.testChartType(), c.chartType);
        EXPECT_EQ(read.inkLimit(), c.inkLimit);
        if (c.device != 1) {
            EXPECT_EQ(read.measurementDevice(), c.device);
        }
        TabroChartLayout layout;
        // Both outcomes are checked, so a layout given where the geometry is incomplete fails just
        // as a missing one does.
        EXPECT_EQ(reader.chartLayout(layout), c.layout);
    }
}

// Files that are refused: the reader keeps the chart it was given, the process-wide chart colour
// space stays as it was, and the log names the reason.
TEST_F(TessaryFileTest, RefusedFilesChangeNothing)
{
    const QVector<double> cmyk{10, 20, 30, 40};
    // A page that loads as it is: four places and four patches. Each case built from it breaks one
    // thing, so the refusal can be put down to that.
    Page ok{2, 2, true, 1, {cmyk, cmyk, cmyk, cmyk}};
    // Works on a copy, so one case never carries the change of another. Faults that Page cannot
    // express, such as a missing attribute or a word instead of a number, are put in afterwards by
    // replacing text.
    auto with = [&](auto change) {
        Page p = ok;
        change(p);
        return tessaryText("CMYK", {p});
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        // Looked for anywhere in what the load added to the log, so it may be just part of a line.
        const char* logLine;   // empty: no line of its own
    };
    // Some cases change a second field so that the intended check is the one reached. Claiming 5
    // patches needs 3 rows, as 2 x 2 has no room for 5 and the layout would be refused first. With
    // one row there are 2 places for 4 patches. 70000 x 70000 is 4,900,000,000, beyond the
    // 2,147,483,647 of a 32-bit int, so the product must not be formed in int.
    const QList<Case> cases = {
        {"not well-formed", "<root colorSpace=\"CMYK\"><pages>", "refused.xml : XML file content error: line 1: the document ends inside an element"},
        {"a document type with entities",
         "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\">]><root colorSpace=\"&a;CMYK\"><pages/></root>",
         "XML file content error"},
        {"another document element", "<chart colorSpace=\"CMYK\"><pages/></chart>", ""},
        {"no colour space word", tessaryText("Lab", {ok}).toUtf8(), "Unsupported color space"},
        {"no pages element", "<root colorSpace=\"CMYK\"/>", "The chart's header or pages cannot be read."},
        {"a comment among the patches", with([](Page& p) { p.extraChildren = "<!-- note -->"; }).toUtf8(),
         "Unequal patch count in parseChartPage()"},
        {"fewer patches than claimed", with([](Page& p) { p.totalPatches = 5; p.rows = 3; }).toUtf8(),
         "Unequal patch count in parseChartPage()"},
        {"two blanks between values",
         with([](Page& p) { p.values[1] = {}; }).replace("deviceValues=\"\"", "deviceValues=\"1  2 3 4\"").toUtf8(), ""},
        {"not a number", with([](Page&) {}).replace("deviceValues=\"10 20", "deviceValues=\"nan 20").toUtf8(), ""},
        {"infinite", with([](Page&) {}).replace("deviceValues=\"10 20", "deviceValues=\"inf 20").toUtf8(), ""},
        {"above 100 in CMYK", with([](Page& p) { p.values[2] = {101, 0, 0, 0}; }).toUtf8(),
         "Device value out of range"},
        {"negative", with([](Page& p) { p.values[3] = {-0.5, 0, 0, 0}; }).toUtf8(), "Device value out of range"},
        {"three values in CMYK", with([](Page& p) { p.values[0] = {1, 2, 3}; }).toUtf8(),
         "Unsupported color space in parseChartPage()"},
        {"totalPatches no number", with([](Page&) {}).replace("totalPatches=\"4\"", "totalPatches=\"four\"").toUtf8(),
         "Error converting -totalPatches- in parseChartPage()"},
        {"Rows missing", with([](Page&) {}).replace("Rows=\"2\" ", "").toUtf8(),
         "Error converting -Rows- in parseChartPage()"},
        {"index missing", with([](Page&) {}).replace("index=\"1\"", "").toUtf8(),
         "Error converting -index- in parseChartPage()"},
        {"page index 0 is never measured", with([](Page& p) { p.index = 0; }).toUtf8(),
         "The chart's patches do not fill its rows and columns in measuring order."},
        {"more patches than places", with([](Page& p) { p.rows = 1; }).toUtf8(), "Page layout out of range"},
        {"Rows x Columns beyond int",
         with([](Page& p) { p.rows = 70000; p.columns = 70000; }).toUtf8(), "Page layout out of range"},
        {"negative count", with([](Page&) {}).replace("totalPatches=\"4\"", "totalPatches=\"-4\"").toUtf8(),
         "Patch count out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Title and colour space are set to recognisable values and the chart has no patches, so
        // the checks after the load notice a replaced chart as well as patches left over from a
        // page read in part.
        TestChartInfo given;
        given.setTitleString(QStringLiteral("given"));
        given.setColorSpace(4);
        XMLTessaryFile reader(given, logger.get());
        // Counted in characters of the decoded text, not in bytes of the file, because mid() below
        // cuts the same decoded text.
        const qint64 before = log().size();
        EXPECT_FALSE(reader.load(write("refused.xml", c.bytes)));
        EXPECT_EQ(CurrentWorkflow::colorSpace(), 4);
        EXPECT_EQ(reader.testChartInfo().titleString(), QStringLiteral("given"));
        EXPECT_EQ(reader.testChartInfo().patchCount(), 0);
        if (*c.logLine) {
            EXPECT_TRUE(log().mid(int(before)).contains(QLatin1String(c.logLine))) << log().mid(int(before)).toStdString();
        }
    }
    XMLTessaryFile missing(TestChartInfo(), logger.get());
    EXPECT_FALSE(missing.load(dir.filePath("none.xml")));
    EXPECT_TRUE(log().contains(QLatin1String("XML file does not exist")));
}

// A page claiming two thousand million patches is refused on its word, before any patch is read;
// so is a file whose pages together claim more than a chart can hold.
TEST_F(TessaryFileTest, HugeClaimsAreRefusedBeforeReading)
{
    // 2,000,000,000 still fits an int and is below the 2,500,000,000 places of the page, so
    // neither reading the number nor the lack of places accounts for the refusal. The page holds a
    // single patch, which keeps the file small.
    Page claim{50000, 50000, true, 1, {QVector<double>{1, 2, 3, 4}}};
    claim.totalPatches = 2000000000;
    // The time printed also covers building and writing the test's own file, as both happen inside
    // the load expression.
    QElapsedTimer timer;
    timer.start();
    XMLTessaryFile reader(TestChartInfo(), logger.get());
    EXPECT_FALSE(reader.load(write("huge.xml", tessaryText("CMYK", {claim}))));
    // Reported, not judged: the refusal reads no patch, so it takes as long as the header.
    std::printf("2e9-patch claim refused in %lld ms\n", static_cast<long long>(timer.elapsed()));
    // The line has to carry the claimed number, which shows that the claim itself was refused and
    // not the one patch present.
    EXPECT_TRUE(log().contains(QLatin1String("Patch count out of range in parseChartPage(): 2000000000")));
    EXPECT_EQ(CurrentWorkflow::colorSpace(), 4);

    // Pages each within the bound, together beyond it.
    QList<Page> pages;
    // Rounding down loses at most 3 over four pages and the added 1 per page gives back 4, so the
    // sum is above the bound whatever its value. A bound of 10 gives 3 per page and 12 in all.
    const int perPage = XMLTessaryFile::kMaxPatches / 4 + 1;
    for (int p = 1; p <= 4; ++p) {
        // One full column per page, with honest counts and valid values, so that each page is
        // acceptable taken alone.
        Page page{perPage, 1, true, p, {}};
        for (int i = 0; i < perPage; ++i)
            page.values << QVector<double>{0, 0, 0, 0};
        pages << page;
    }
    XMLTessaryFile many(TestChartInfo(), logger.get());
    EXPECT_FALSE(many.load(write("many.xml", tessaryText("CMYK", pages))));
    EXPECT_TRUE(log().contains(QLatin1String("Patch count out of range in parseChartPage()")));
}

// 1,000 files mutated from a good one: none crashes; a refused one leaves the colour space as it
// was; an accepted one holds only finite values within the range of its colour space.
TEST_F(TessaryFileTest, MutatedFilesNeverCrashAndRefusalsChangeNothing)
{
    Page page{10, 5, true, 1, {}};
    for (int i = 0; i < 47; ++i)
        page.values << QVector<double>{double(i), 99.5, 0.25, 50};
    // Contains each kind of header element the reader knows from the other tests, so that the
    // edits can hit ink limit, margins and the nested configuration as well as the patches.
    const QString header = QStringLiteral(
        "<VerlundReference InkLimit=\"300\"/><basePageDescription topMargin=\"5\" Width=\"200\"/>"
        "<patchSpec patchHeight=\"8\" patchWidth=\"8\" intendedInstrument=\"Oxel\"><TargetConfiguration "
        "DisplayName=\"a\"><DesignSettings LeftMargin=\"1\"><AlignmentBar Spacing=\"1\" Thickness=\"2\"/>"
        "</DesignSettings></TargetConfiguration></patchSpec>");
    const QByteArray good = tessaryText("CMYK", {page}, header).toUtf8();
    // Characters that matter to XML or to numbers: brackets, quotes and the signs of entities and
    // document types, and the letters for exponents, nan and inf. Edits made of them damage syntax
    // and values more often than arbitrary bytes would.
    const QByteArray alphabet = "<>/=\" 0123456789.-eE+naifx\n!&;[]?";
    // A fixed seed gives the same numbers in each run of the same build, so the round named in a
    // failure leads back to the same file.
    std::mt19937 random(20261219);
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes = good;
        const int edits = 1 + int(random() % 6);
        for (int e = 0; e < edits; ++e) {
            // The remainder needs a text that is not empty. That holds because at most six edits
            // of at most 8 removed bytes each cannot use up a text of many hundred bytes.
            const int at = int(random() % uint32_t(bytes.size()));
            switch (random() % 4) {
            case 0: bytes[at] = alphabet[int(random() % uint32_t(alphabet.size()))]; break;
            case 1: bytes.remove(at, 1 + int(random() % 8)); break;
            // Copies up to 40 bytes from another place, which can double attributes, tags or whole
            // patches and so make files that are well-formed in part but wrong in their counts.
            case 2: bytes.insert(at, bytes.mid(int(random() % uint32_t(bytes.size())), 1 + int(random() % 40))); break;
            default: bytes.insert(at, alphabet.mid(int(random() % uint32_t(alphabet.size())), 1)); break;
            }
        }
        // Set again in each round, because an accepted file leaves its own colour space behind and
        // the check after the next refusal would then not find 4.
        CurrentWorkflow::set(WorkflowPatchSetEditor, 4);
        XMLTessaryFile reader(TestChartInfo(), logger.get());
        const bool ok = reader.load(write("mutated.xml", bytes));
        if (!ok) {
            ASSERT_EQ(CurrentWorkflow::colorSpace(), 4) << "round " << round;
            continue;
        }
        ++accepted;
        const TestChartInfo read = reader.testChartInfo();
        EXPECT_EQ(CurrentWorkflow::colorSpace(), read.colorSpace());
        // Colour space 0 counts in 0 to 255, the others in percent.
        const double maximum = read.colorSpace() == 0 ? 255 : 100;
        for (const Patch& patch : read.patchList())
            for (double v : targetCoordinates(patch))
                ASSERT_TRUE(std::isfinite(v) && v >= 0 && v <= maximum) << "round " << round;
    }
    std::printf("%d of 1000 mutated files accepted\n", accepted);
    // Without an accepted file the range checks above would never have run and the test would pass
    // without showing anything about them.
    EXPECT_GT(accepted, 0);   // the mutations also reach the accepting paths
}

// The shapes the chart reader bounds before its stream reader sees them, made near the file limit:
// nesting of most of the file, an element of very many attributes, and plain elements by the
// million. Each load is refused within the bounds of a hostile file; a FIFO, a device and a folder
// are refused as no file.
TEST_F(TessaryFileTest, HostileShapesAreRefusedInTime)
{
    const qint64 limit = XMLTessaryFile::kMaxFileBytes;
    // Leaves root, pages and targetPage open, so the shapes that follow stand where the reader
    // expects patches.
    const std::string open = "<?xml version=\"1.0\"?><root colorSpace=\"CMYK\"><pages><targetPage>";
    // The 256 bytes held back keep the texts within the file limit, which the loop checks again. A
    // refusal is therefore owed to the shape and not to the size of the file.
    std::vector<lumeroc::test::ShapeCase> cases = lumeroc::test::xmlShapes(open, "", std::size_t(limit) - 256);
    cases.push_back({"an element of 257 attributes", open + lumeroc::test::xmlManyAttributes("x", 257)});
    for (const lumeroc::test::ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(qint64(c.text.size()), limit);
        const QString path = write("shape.xml", QByteArray::fromStdString(c.text));
        // Starts as true, so the last check fails unless the load really ran and returned false.
        bool loaded = true;
        // The file is written before this call, so time and memory measured belong to constructing
        // the reader and loading alone.
        const lumeroc::test::ResourceUse use = lumeroc::test::measureCall([&] {
            XMLTessaryFile reader(TestChartInfo(), logger.get());
            loaded = reader.load(path);
        });
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds);
        EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
        std::printf("[hostile] Tessary: %-36s %.3f s, peak +%ld KiB\n", c.what.c_str(), use.seconds, use.peakKilobytes);
        EXPECT_FALSE(loaded);
    }
    // Where such files are opened for reading like ordinary ones, a FIFO without a writer blocks
    // on POSIX systems. A load that did this would show up as a test that hangs, not as one that
    // fails.
    for (const lumeroc::test::NotAFile& f : lumeroc::test::notRegularFiles(dir.path().toStdString())) {
        XMLTessaryFile reader(TestChartInfo(), logger.get());
        EXPECT_FALSE(reader.load(QString::fromStdString(f.path))) << f.what;
    }
}
