// The test chart generator behind KvTestChartGeneratorRef: the chart's colours and settings, the layout
// of its patches on pages for one instrument, and each page as a list of shapes that every output (the
// RGB preview, TIFF, PDF, EPS) draws the same way. All lengths inside are millimetres, y downwards from
// the page's top edge.
#pragma once

#include "CorvexChart.h"
#include "HandleRegistry.h"

#include <array>
#include <string>
#include <vector>

namespace corvex {
namespace chart {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
};

// How the patches of a chart run over its pages, columns and rows; the order in which the
// measurement side places them for the instrument the layout is for.
enum class PatchOrder {
    // Hand-held strips: down the columns of ceil(n / columns) overall rows, the rows running on from
    // page to page, so that a column is as long as the chart and only the last one is short.
    StripColumns,
    // Scanning table: down the columns of pages x rows overall rows, a column running through every
    // page; pages after the last column ends hold fewer columns.
    TableColumns,
    // Down the columns of each page in turn (table compatibility, meter, chart reader, fixed grids and
    // the grey chart).
    PageColumns,
};

// One instrument layout: the range of patch sizes, how rows are read, and how much header it needs.
struct LayoutRules {
    int type;
    double minWidth, maxWidth, minHeight, maxHeight; // patch sizes
    double leadIn;       // white paper before the first and after the last patch of each row (strips)
    double rowGap;       // paper between rows
    bool chartReader;    // the chart reader's geometry (bar, markers, fixed header)
    double maxChartWidth; // chart reader: the widest chart its feed takes
    bool grayChart;      // the OBC grey chart: 4 columns x 19 rows, filled column by column
    int fixedColumns;    // a fixed grid filled column by column (0: as many as fit, row by row)
    int fixedRows;
    double columnGap;    // paper between columns of a fixed grid
    PatchOrder order;
    // Scanning table: whether its head's reach from the sheet's top-left corner, which lies at the
    // table's origin, bounds the patches (the reach is the settings', the table's own travel).
    bool withinReach = false;
};

// Null for a layout code the generator does not know.
const LayoutRules* layoutRules(int type);

// Portrait width and height of a paper format of the chart record's table; false for the others
// (format 0, the custom size, included).
bool paperSize(int format, double& width, double& height);

// The scanning table's travel (millimetres) across the table and along it, until a table says
// its own.
constexpr double kTableTravelWidth = 330.0;
constexpr double kTableTravelHeight = 240.0;

// The chart reader's fixed geometry (millimetres).
constexpr double kReaderEdgeToBar = 35.0;     // paper top edge to the bar
constexpr double kReaderBarHeight = 6.0;
constexpr double kReaderBarToPatches = 9.0;   // bar's lower edge to the first row's upper edge
constexpr double kReaderSide = 14.0;          // chart edge to the first patch column (bar start)
constexpr double kReaderMarkerWidth = 7.0;    // markers centred 7 mm from the chart edges
constexpr double kReaderMarkerPatchDistance = 10.5; // chart edge to the marker's inner edge

struct Settings {
    std::u16string name;
    std::u16string infoFormat = u"Page: %d of %d; Size: %.3lg x %.3lg %s";
    std::u16string copyright;
    int layout = KV_CHART_LAYOUT_HANDHELD;
    int orientation = 0;
    int paperFormat = 16;
    double customWidth = 210.0, customHeight = 297.0; // portrait
    double marginTop = 5.0, marginBottom = 5.0, marginLeft = 5.0, marginRight = 5.0;
    double tableReachWidth = kTableTravelWidth, tableReachHeight = kTableTravelHeight;
    bool tightMargins = false;
    bool barcode = false;
    double patchWidthPercent = 0.0, patchHeightPercent = 0.0;
    int headerPercent = 0;
    std::vector<std::u16string> inkNames;      // extra inks, ink 1 first
    std::vector<std::array<double, 3>> inkLab; // their Lab (D50)
    bool lzw = true;
    std::vector<int> gamutMarkers; // empty, or one per colour: 0 none, 1 black mark, 2 white mark
};

// The laid-out chart; valid only when status is 0, else reason says why it cannot be laid out.
struct Layout {
    int status = 0;
    std::string reason;
    double pageWidth = 0, pageHeight = 0;     // after the orientation
    double patchWidth = 0, patchHeight = 0;
    double headerMin = 0, headerMax = 0, header = 0; // top margin to the first row
    int rows = 0, columns = 0, pages = 0, strips = 0, maxRows = 0;
    double gridLeft = 0, gridTop = 0;         // the first patch's upper-left corner
    double pitchY = 0;                        // row to row
    double chartLeft = 0, chartWidth = 0;     // chart reader only
};

enum class ShapeKind { Patch, Black, White, Text };

struct Shape {
    ShapeKind kind;
    Rect rect;           // Patch and Black
    int patch = -1;      // Patch: index into the chart's colours
    double x = 0, baseline = 0, size = 0; // Text: start, baseline and em size
    std::u16string text;
};

// Text of the page-information line from the format (see KvTestChartGeneratorSetInfoFormat).
std::u16string formatInfoLine(const std::u16string& format, int page, int pages, double width, double height,
                              const std::u16string& unit);
// The barcode text of a page: the chart name (characters outside printable ASCII as '?', at most 20 of
// them) and the page number.
std::string barcodeText(const std::u16string& name, int page);

} // namespace chart
} // namespace corvex

struct KvTestChartGenerator {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::ChartGenerator;

    int space = KV_CS_RGB; // 5, 9, 13-16
    int channels = 3;
    int count = 0;
    std::vector<double> values; // count x channels, as given
    corvex::chart::Settings settings;

    int extraInks() const { return channels - 4 > 0 ? channels - 4 : 0; }
    // The layout of the current settings (throws the layout's status when it fails).
    const corvex::chart::Layout& layout() const;
    // The current settings' layout without throwing.
    const corvex::chart::Layout& tryLayout() const { return m_layout; }
    // Lays the chart out again after a change of colours or settings. The layout is made here, not on
    // first use, so that getters on one handle from several threads only read.
    void changed() { computeLayout(); }
    // Where patch index lies.
    void placement(int index, int& page, corvex::chart::Rect& rect) const;
    // Page (1-based), row and column of patch index in the layout's order.
    void cell(int index, int& page, int& row, int& column) const;
    // The shapes of page (1-based): patches first, then the header's marks and texts.
    std::vector<corvex::chart::Shape> pageShapes(int page) const;
    // Name of ink channel c (Cyan, Magenta, Yellow, Black, then the extra inks).
    std::u16string inkName(int channel) const;

private:
    void computeLayout();
    corvex::chart::Layout m_layout;
};

struct KvTestChartImage {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::ChartImage;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels; // RGB rows, top first
};
