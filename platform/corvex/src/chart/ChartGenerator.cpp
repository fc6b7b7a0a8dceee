/*
 * Works out how a chart's patches fall on its pages and turns a page into shapes in millimetres,
 * measured from its upper left corner with y downwards. computeLayout joins the rules of the
 * chosen layout with the settings and stores the page size, grid and page count; a failure is kept
 * there as a status, which layout() throws. cell maps a patch index to page, row and column,
 * placement makes that a rectangle, and pageShapes collects the patches with the header texts,
 * bars and barcode. These methods depend on a layout computed for the current settings and count.
 */
#include "ChartGenerator.h"

#include "Code128.h"
#include "EngineObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvex {
namespace chart {

namespace {

constexpr PatchOrder kStrips = PatchOrder::StripColumns;
constexpr PatchOrder kTable = PatchOrder::TableColumns;
constexpr PatchOrder kPage = PatchOrder::PageColumns;

// minW maxW minH maxH leadIn rowGap reader maxChartWidth grey fixedColumns fixedRows columnGap order
// withinReach
const LayoutRules kLayouts[] = {
    {KV_CHART_LAYOUT_KELT_COMPATIBLE, 6, 20, 6, 20, 0, 0, false, 0, false, 0, 0, 0, kPage, true},
    {KV_CHART_LAYOUT_HANDHELD_LEGACY, 10, 25, 10, 25, 10, 4, false, 0, false, 0, 0, 0, kStrips},
    {KV_CHART_LAYOUT_HANDHELD, 7, 25, 8, 25, 8, 3, false, 0, false, 0, 0, 0, kStrips},
    {KV_CHART_LAYOUT_KELT, 6, 20, 6, 20, 0, 0, false, 0, false, 0, 0, 0, kTable, true},
    {KV_CHART_LAYOUT_KELT2, 5, 20, 5, 20, 0, 0, false, 0, false, 0, 0, 0, kTable, true},
    {KV_CHART_LAYOUT_CHART_READER, 6, 16, 5, 15, 0, 0, true, 320, false, 0, 0, 0, kPage},
    {KV_CHART_LAYOUT_CHART_READER_XL, 6, 16, 5, 15, 0, 0, true, 480, false, 0, 0, 0, kPage},
    {KV_CHART_LAYOUT_OBC_HANDHELD, 10, 25, 8, 20, 10, 3, false, 0, true, 0, 0, 0, kPage},
    {KV_CHART_LAYOUT_OBC_TABLE, 6, 20, 6, 20, 0, 0, false, 0, true, 0, 0, 0, kPage, true},
    {KV_CHART_LAYOUT_METER, 6, 20, 6, 20, 6, 2, false, 0, false, 0, 0, 0, kPage},
    {KV_CHART_LAYOUT_TINTGRID, 22.8, 30, 22.8, 30, 0, 2.5, false, 0, false, 6, 4, 2.5, kPage},
};

struct Paper {
    int format;
    double width, height; // portrait, mm
};

const Paper kPapers[] = {
    {1, 148, 210},      {2, 210, 297},      {3, 297, 420},      {4, 420, 594},       {5, 279.4, 431.8},
    {6, 330.2, 482.6},  {7, 250, 353},      {8, 182, 257},      {9, 176, 250},       {10, 162, 229},
    {13, 184.15, 266.7}, {15, 215.9, 355.6}, {16, 215.9, 279.4}, {17, 203.2, 254.0}, {18, 203.2, 304.8},
};

constexpr double kClearance = 3.0;   // between the margins and the patches, unless tight
constexpr double kHeaderMin = 12.0;  // top margin to the first row, other layouts
constexpr double kHeaderMax = 40.0;
// Allows for rounding in sums of decimal fractions, so that patches that fill the space exactly
// still count as fitting.
constexpr double kEpsilon = 1e-9;
constexpr int kGrayColumns = 4;
constexpr int kGrayRows = 19;

// Header texts: em size and baseline below the top margin.
constexpr double kTitleSize = 4.2, kTitleBaseline = 4.0;
constexpr double kInfoSize = 3.2, kInfoBaseline = 8.0;
constexpr double kCopyrightSize = 2.8, kCopyrightBaseline = 11.2;
constexpr double kBarcodeModule = 0.33;
constexpr int kBarcodeQuiet = 10;

double roundMicron(double mm)
{
    return std::round(mm * 1000.0) / 1000.0;
}

int fitCount(double space, double size, double gap)
{
    if (space <= 0 || size <= 0)
        return 0;
    // n patches need n sizes but only n - 1 gaps, so one gap is added to the space: 100 mm with
    // size 8 and gap 3 gives 103 / 11 = 9.36, thus 9 patches taking 96 mm.
    return int(std::floor((space + gap + kEpsilon) / (size + gap)));
}

std::u16string number(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return utf16(buffer);
}

} // namespace

const LayoutRules* layoutRules(int type)
{
    for (const LayoutRules& rules : kLayouts) {
        if (rules.type == type)
            return &rules;
    }
    return nullptr;
}

bool paperSize(int format, double& width, double& height)
{
    for (const Paper& paper : kPapers) {
        if (paper.format == format) {
            width = paper.width;
            height = paper.height;
            return true;
        }
    }
    // width and height keep what the caller put in them; computeLayout passes its custom size,
    // which then stays in force.
    return false;
}

std::u16string formatInfoLine(const std::u16string& format, int page, int pages, double width, double height,
                              const std::u16string& unit)
{
    std::u16string out;
    int argument = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char16_t c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion; only the precision is used.
        std::size_t j = i + 1;
        while (j < format.size() && std::u16string(u"-+ #0").find(format[j]) != std::u16string::npos)
            ++j;
        while (j < format.size() && format[j] >= u'0' && format[j] <= u'9')
            ++j;
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            ++j;
            precision = 0;
            while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
                // Capped at 10, which keeps a long run of digits from overflowing the int and the
                // result short enough for number()'s buffer.
                precision = std::min(precision * 10 + (format[j] - u'0'), 10);
                ++j;
            }
        }
        while (j < format.size() && std::u16string(u"hlLqjzt").find(format[j]) != std::u16string::npos)
            ++j;
        const char16_t conversion = j < format.size() ? format[j] : u'\0';
        const bool known = conversion != u'\0' && std::u16string(u"diufFeEgGs").find(conversion) != std::u16string::npos;
        // An unknown conversion or a sixth one is copied as written and uses up no argument.
        if (!known || argument >= 5) {
            out.append(format, i, j < format.size() ? j - i + 1 : j - i);
            i = j + 1;
            continue;
        }
        i = j + 1;
        const int which = argument++;
        if (which == 4) {
            out += unit;
            continue;
        }
        if (which < 2) {
            out += utf16(std::to_string(which == 0 ? page : pages));
            continue;
        }
        const double value = which == 2 ? width : height;
        std::string conversionFormat = "%.";
        conversionFormat += std::to_string(precision < 0 ? 6 : precision);
        switch (conversion) {
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
            conversionFormat += char(conversion);
            break;
        case u'd': case u'i': case u'u':
            conversionFormat = "%.0f";
            break;
        default:
            // %s lands here for a width or height and drops trailing zeros: 21 prints as 21, 29.7
            // as 29.7.
            conversionFormat += 'g';
            break;
        }
        out += number(conversionFormat.c_str(), value);
    }
    return out;
}

std::string barcodeText(const std::u16string& name, int page)
{
    std::string text;
    for (char16_t c : name) {
        // At most 20 characters of the name go in, which limits the barcode's length; the page
        // number is added after the cut and is therefore never lost.
        if (text.size() >= 20)
            break;
        text += c >= 32 && c <= 126 ? char(c) : '?';
    }
    // The name "Proof" on page 2 gives "Proof 2", an empty name just "2".
    if (!text.empty())
        text += ' ';
    return text + std::to_string(page);
}

} // namespace chart
} // namespace corvex

using namespace corvex;
using namespace corvex::chart;

// Gives out only a layout that worked, so callers can divide by its rows and columns, which are
// then at least 1.
const Layout& KvTestChartGenerator::layout() const
{
    const Layout& l = tryLayout();
    if (l.status != CX_SUCCESS)
        fail(l.status, l.reason);
    return l;
}

// Fills a local Layout and stores it in one piece at the end. Failures are noted in status and
// reason rather than thrown; the first one found is kept, and pages and strips are worked out only
// on success.
void KvTestChartGenerator::computeLayout()
{
    const Settings& s = settings;
    Layout l;
    const LayoutRules& rules = *layoutRules(s.layout);
    double w = s.customWidth, h = s.customHeight;
    if (s.paperFormat != 0)
        paperSize(s.paperFormat, w, h);
    const double shortSide = std::min(w, h), longSide = std::max(w, h);
    l.pageWidth = s.orientation == 1 ? longSide : shortSide;
    l.pageHeight = s.orientation == 1 ? shortSide : longSide;
    // The percentage runs between the layout's limits: 50 % of 7 to 25 mm gives 16 mm.
    l.patchWidth = roundMicron(rules.minWidth + s.patchWidthPercent / 100.0 * (rules.maxWidth - rules.minWidth));
    l.patchHeight = roundMicron(rules.minHeight + s.patchHeightPercent / 100.0 * (rules.maxHeight - rules.minHeight));
    const double clearance = s.tightMargins ? 0.0 : kClearance;
    const double printableWidth = l.pageWidth - s.marginLeft - s.marginRight;
    const double bottom = l.pageHeight - s.marginBottom - clearance;
    const double pageFieldWidth = printableWidth - 2 * clearance;

    if (rules.chartReader) {
        // The reader's own distances fix where the patches start, so a larger top margin shortens
        // the header and does not move the grid.
        l.gridTop = kReaderEdgeToBar + kReaderBarHeight + kReaderBarToPatches;
        l.headerMin = l.headerMax = l.header = l.gridTop - s.marginTop;
        const double available = std::min(pageFieldWidth, rules.maxChartWidth) - 2 * kReaderSide;
        l.columns = fitCount(available, l.patchWidth, 0);
        l.chartWidth = l.columns * l.patchWidth + 2 * kReaderSide;
        l.chartLeft = s.marginLeft + (printableWidth - l.chartWidth) / 2;
        l.gridLeft = l.chartLeft + kReaderSide;
        l.pitchY = l.patchHeight;
        l.rows = fitCount(bottom - l.gridTop, l.patchHeight, 0);
        l.maxRows = fitCount(bottom - l.gridTop, rules.minHeight, 0);
        if (s.marginTop > kReaderEdgeToBar - kTitleBaseline) {
            l.status = CX_OUT_OF_RANGE;
            l.reason = "the top margin of " + numberText(s.marginTop) + " mm leaves no room for the chart reader's "
                       "header above its bar (at most " + numberText(kReaderEdgeToBar - kTitleBaseline) + " mm)";
        }
    } else {
        l.headerMin = kHeaderMin;
        l.headerMax = kHeaderMax;
        l.header = roundMicron(kHeaderMin + s.headerPercent / 100.0 * (kHeaderMax - kHeaderMin));
        l.gridTop = s.marginTop + l.header;
        // A table's head reaches only so far from the sheet's corner: the patches stay inside its
        // travel (centred within the part of the page it reaches), the rest runs on to more pages.
        const double fieldWidth = rules.withinReach
                                      ? std::min(pageFieldWidth, s.tableReachWidth - s.marginLeft - clearance)
                                      : pageFieldWidth;
        // The reach counts from the sheet's edge, so what lies above the patches is subtracted:
        // bottom 280, reach 230 and gridTop 30 leave 200 mm.
        const double fieldHeight = (rules.withinReach ? std::min(bottom, s.tableReachHeight) : bottom) - l.gridTop;
        if (rules.grayChart) {
            // The 4 x 19 grid fits whole or the layout fails. With patches of 10 x 8 mm, lead-ins
            // of 10 and row gaps of 3 it needs 60 x 206 mm.
            const bool fits = kGrayColumns * l.patchWidth + 2 * rules.leadIn <= fieldWidth + kEpsilon
                && kGrayRows * l.patchHeight + (kGrayRows - 1) * rules.rowGap <= fieldHeight + kEpsilon;
            l.columns = fits ? kGrayColumns : 0;
            l.rows = fits ? kGrayRows : 0;
        } else if (rules.fixedColumns > 0) {
            const bool fits = rules.fixedColumns * l.patchWidth + (rules.fixedColumns - 1) * rules.columnGap
                    <= fieldWidth + kEpsilon
                && rules.fixedRows * l.patchHeight + (rules.fixedRows - 1) * rules.rowGap <= fieldHeight + kEpsilon;
            l.columns = fits ? rules.fixedColumns : 0;
            l.rows = fits ? rules.fixedRows : 0;
        } else {
            // Both lead-ins come off the width; as the grid is centred later, at least leadIn
            // stays free on each side. Column gaps are 0 in the layouts that get here.
            l.columns = fitCount(fieldWidth - 2 * rules.leadIn, l.patchWidth, 0);
            l.rows = fitCount(fieldHeight, l.patchHeight, rules.rowGap);
        }
        l.maxRows = fitCount(fieldHeight, rules.minHeight, rules.rowGap);
        l.pitchY = l.patchHeight + rules.rowGap;
        if (rules.fixedColumns > 0 && l.rows > 0) {
            // A fixed grid stands in the middle of the printable area, as the target it copies lies on
            // the page (never into the header).
            const double gridHeight = l.rows * l.patchHeight + (l.rows - 1) * rules.rowGap;
            const double middle = s.marginTop + (l.pageHeight - s.marginTop - s.marginBottom - gridHeight) / 2;
            l.gridTop = std::max(l.gridTop, middle);
        }
        const double gridWidth = l.columns * l.patchWidth + (l.columns > 0 ? (l.columns - 1) * rules.columnGap : 0.0);
        l.gridLeft = s.marginLeft + clearance + (fieldWidth - gridWidth) / 2;
    }
    if (l.status == CX_SUCCESS && (l.rows < 1 || l.columns < 1)) {
        l.status = CX_OUT_OF_RANGE;
        l.reason = "no patch of " + numberText(l.patchWidth) + " x " + numberText(l.patchHeight) + " mm fits on the " +
                   numberText(l.pageWidth) + " x " + numberText(l.pageHeight) + " mm page within its margins and " +
                   "header (" + std::to_string(l.columns) + " columns, " + std::to_string(l.rows) + " rows)";
    }
    if (l.status == CX_SUCCESS) {
        const int perPage = l.rows * l.columns;
        l.pages = (count + perPage - 1) / perPage;
        // The strips (rows holding at least one patch) of the whole chart.
        switch (rules.order) {
        case PatchOrder::StripColumns:
            l.strips = (count + l.columns - 1) / l.columns; // the first column is as long as the chart
            break;
        case PatchOrder::TableColumns:
            // A column runs through the rows of all pages, so 250 patches on 3 pages of 10 rows
            // touch all 30; with fewer patches than rows each patch has a row to itself.
            l.strips = std::min(count, l.pages * l.rows);
            break;
        case PatchOrder::PageColumns:
            // Full pages use every row and the last as many as its first column holds: 245 patches
            // on pages of 10 rows and 12 columns give 2 x 10 + 5 = 25.
            l.strips = count / perPage * l.rows + std::min(count % perPage, l.rows);
            break;
        }
    }
    m_layout = l;
}

void KvTestChartGenerator::cell(int index, int& page, int& row, int& column) const
{
    const Layout& l = layout();
    const LayoutRules& rules = *layoutRules(settings.layout);
    const int perPage = l.rows * l.columns;
    if (rules.order == PatchOrder::PageColumns) {
        page = index / perPage + 1;
        // With 10 rows and 12 columns patch 125 is number 5 on page 2: row 5, column 0, all
        // counted from 0 except the page.
        const int k = index % perPage;
        row = k % l.rows;
        column = k / l.rows;
        return;
    }
    // One column runs over every overall row; overall row j lies on page j / rows.
    const int overallRows = rules.order == PatchOrder::StripColumns ? (count + l.columns - 1) / l.columns
                                                                     : l.pages * l.rows;
    // For 250 patches on 3 pages of 10 rows and 12 columns, strip order has 21 overall rows and
    // puts patch 50 at overall row 8, column 2, on page 1; table order has 30 and puts it at
    // overall row 20, column 1, which is row 0 of page 3.
    const int j = index % overallRows;
    column = index / overallRows;
    page = j / l.rows + 1;
    row = j % l.rows;
}

void KvTestChartGenerator::placement(int index, int& page, Rect& rect) const
{
    const Layout& l = layout();
    const LayoutRules& rules = *layoutRules(settings.layout);
    int row = 0, column = 0;
    cell(index, page, row, column);
    rect = Rect{l.gridLeft + column * (l.patchWidth + rules.columnGap), l.gridTop + row * l.pitchY, l.patchWidth,
                l.patchHeight};
}

std::u16string KvTestChartGenerator::inkName(int channel) const
{
    static const char16_t* const process[] = {u"Cyan", u"Magenta", u"Yellow", u"Black"};
    if (channel < 4)
        return process[channel];
    const std::size_t ink = std::size_t(channel - 4);
    // Inks without a name are numbered from 1 after the process inks: channel 5 becomes Ink2.
    if (ink < settings.inkNames.size())
        return settings.inkNames[ink];
    return u"Ink" + utf16(std::to_string(ink + 1));
}

// Builds the page's shapes afresh at each call and goes through all patches of the chart to find
// those of this page; a page number outside the chart gives no patches but can still give the
// header.
std::vector<Shape> KvTestChartGenerator::pageShapes(int page) const
{
    const Layout& l = layout();
    const Settings& s = settings;
    const LayoutRules& rules = *layoutRules(s.layout);
    std::vector<Shape> shapes;
    shapes.reserve(std::size_t(std::min(count, l.rows * l.columns)) + 64);
    for (int i = 0; i < count; ++i) {
        Shape patch{ShapeKind::Patch, {}, i, 0, 0, 0, {}};
        int p;
        placement(i, p, patch.rect);
        if (p != page)
            continue;
        // Copied before the patch is moved into the list, since the mark needs it afterwards.
        const Rect r = patch.rect;
        shapes.push_back(std::move(patch));
        // An out-of-gamut mark: a square of 30 % of the patch's shorter side in its upper left corner
        // (under a tenth of the patch), black on light patches and white on dark ones.
        const int marker = std::size_t(i) < s.gamutMarkers.size() ? s.gamutMarkers[std::size_t(i)] : 0;
        // A patch beyond the end of gamutMarkers counts as 0 and gets no mark.
        if (marker != 0) {
            const double side = 0.3 * std::min(r.w, r.h);
            shapes.push_back(Shape{marker == 2 ? ShapeKind::White : ShapeKind::Black, Rect{r.x, r.y, side, side}, i,
                                   0, 0, 0, {}});
        }
    }

    // Must stay the same as in computeLayout, or the text no longer lines up with the field of the
    // patches.
    const double clearance = s.tightMargins ? 0.0 : kClearance;
    const double textLeft = rules.chartReader ? l.chartLeft : s.marginLeft + clearance;
    const double textRight = rules.chartReader ? l.chartLeft + l.chartWidth : l.pageWidth - s.marginRight - clearance;
    // The header ends at the reader's bar, or above the first row.
    const double headerBottom = rules.chartReader ? kReaderEdgeToBar - 1.0 : l.gridTop - 0.8;
    auto text = [&](double baseline, double size, const std::u16string& content) {
        if (content.empty() || s.marginTop + baseline > headerBottom)
            return;
        Shape t{ShapeKind::Text, {}, -1, textLeft, s.marginTop + baseline, size, content};
        shapes.push_back(std::move(t));
    };
    text(kTitleBaseline, kTitleSize, s.name);
    text(kInfoBaseline, kInfoSize,
         formatInfoLine(s.infoFormat, page, l.pages, l.pageWidth / 10.0, l.pageHeight / 10.0, u"cm"));
    text(kCopyrightBaseline, kCopyrightSize, s.copyright);

    auto black = [&](double x, double y, double w, double h) {
        shapes.push_back(Shape{ShapeKind::Black, Rect{x, y, w, h}, -1, 0, 0, 0, {}});
    };
    if (rules.chartReader) {
        black(l.gridLeft, kReaderEdgeToBar, l.columns * l.patchWidth, kReaderBarHeight);
        const double markerInset = kReaderMarkerPatchDistance - kReaderMarkerWidth;
        black(l.chartLeft + markerInset, kReaderEdgeToBar, kReaderMarkerWidth, kReaderBarHeight);
        black(l.chartLeft + l.chartWidth - kReaderMarkerPatchDistance, kReaderEdgeToBar, kReaderMarkerWidth,
              kReaderBarHeight);
    }
    if (s.barcode) {
        const std::vector<int> widths = code128Widths(barcodeText(s.name, page));
        int modules = 2 * kBarcodeQuiet;
        for (int w : widths)
            modules += w;
        const double top = s.marginTop + 1.0;
        const double height = std::min(10.0, headerBottom - top);
        // Modules shrink when the text width is too small: 200 modules take 66 mm at full size and
        // 0.25 mm each in a 50 mm field.
        const double module = std::min(kBarcodeModule, (textRight - textLeft) / modules);
        if (height >= 3.0) {
            // Starting here, the last bar ends one quiet zone before textRight.
            double x = textRight - (modules - kBarcodeQuiet) * module;
            for (std::size_t i = 0; i < widths.size(); ++i) {
                // The widths alternate between bar and space beginning with a bar; spaces only
                // move x on.
                if (i % 2 == 0)
                    black(x, top, widths[i] * module, height);
                x += widths[i] * module;
            }
        }
    }
    return shapes;
}
