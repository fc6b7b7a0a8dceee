#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct tiff;

namespace virtuallab {

// One printed sheet as the virtual printer's RIP left it: 8-bit colorant coverages per pixel
// (0 no ink, 255 solid) in process order (C, M, Y, K, then extra inks), rows from the top of the
// sheet. Positions on the sheet are in mm from its top-left corner.
class RasterPage
{
public:
    // Sheets larger than this are refused unread (the same bound as the engine's image reader).
    static constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;
    static constexpr int kMaxSide = 65535;
    static constexpr int kMaxChannels = 8;

    // Reads a contiguous TIFF of 1..8 channels, 8-bit or 16-bit (each sample at its nearest level);
    // null with the reason otherwise.
    static std::unique_ptr<RasterPage> load(const QString& path, QString* error);
    // The same from a file's contents read before (`path` names it in the reasons).
    static std::unique_ptr<RasterPage> load(const QString& path, const QByteArray& contents, QString* error);
    // A coverage of 0..65535 at the nearest of the 256 levels the printer prints.
    static std::uint8_t nearestLevel(std::uint16_t coverage)
    {
        return std::uint8_t((std::uint32_t(coverage) * 255u + 32767u) / 65535u);
    }
    // Writes an 8-bit separated TIFF (LZW) with the page's resolution.
    bool save(const QString& path, QString* error) const;

    // A sheet of bare paper (every coverage 0).
    RasterPage(int width, int height, int channels, double dpi);
    // The sheet given a quarter turn clockwise (its bottom-left corner now top left), as an
    // operator lays a landscape page printed across an upright sheet so that it reads upright.
    RasterPage turnedClockwise() const;
    RasterPage(const RasterPage& other);
    RasterPage& operator=(const RasterPage& other);
    RasterPage(RasterPage&& other) noexcept;
    RasterPage& operator=(RasterPage&& other) noexcept;
    ~RasterPage() = default;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int channels() const { return m_channels; }
    double dpi() const { return m_dpi; }
    double widthMm() const { return m_width * 25.4 / m_dpi; }
    double heightMm() const { return m_height * 25.4 / m_dpi; }

    const std::uint8_t* pixel(int x, int y) const { return &m_data[(std::size_t(y) * m_width + x) * m_channels]; }
    std::uint8_t* pixel(int x, int y) { return &m_data[(std::size_t(y) * m_width + x) * m_channels]; }
    // The pixel under a sheet position (mm); false off the sheet.
    bool pixelAt(const QPointF& mm, int* x, int* y) const;
    // The coverages (0..255) under a sheet position; all 0 (bare paper) off the sheet.
    std::vector<std::uint8_t> valuesAt(const QPointF& mm) const;

    // The pixels whose centres lie within a circle (mm) and how often each value occurs there;
    // the part of the circle off the sheet counts as bare paper.
    struct ValueCount
    {
        std::vector<std::uint8_t> values;
        int count = 0;
    };
    std::vector<ValueCount> valuesInCircle(const QPointF& centreMm, double diameterMm) const;

    // The patches printed on the sheet, in reading order (rows from the top, left to right): solid
    // rectangles of one colour at least kMinPatchMm on each side (a rectangle a whole number of
    // patches wide or tall is as many patches of one colour; other rectangles more than three times
    // as wide or tall as the typical patch are bars, no patches, nor are marks in line with a dark
    // bar), arranged into the grid of rows and columns they span. Grid cells without a found patch
    // (a patch of bare paper between printed ones, a row or column of them between printed ones)
    // count as patches too. Rows may end early: each ends at its last printed patch, but holds at
    // least as many cells as the row below it (a chart ending in a short last column or a short
    // last row). Centres in mm.
    struct Grid
    {
        int rows = 0;
        int columns = 0;
        std::vector<int> rowLengths;    // cells of each row, from the top
        std::vector<QPointF> centres;   // the cells, row by row
        double pitchX = 0.0;            // median distances of neighbouring columns and rows (mm)
        double pitchY = 0.0;
        // The index in `centres` of each row's first cell, then the count of cells.
        std::vector<int> rowStarts() const
        {
            std::vector<int> starts(1, 0);
            for (int length : rowLengths)
                starts.push_back(starts.back() + length);
            return starts;
        }
    };
    static constexpr double kMinPatchMm = 2.5;
    static constexpr double kMinBarMm = 20.0;   // a dark bar at least this long is a bar, not a patch
    Grid findPatches() const;

    // Splits the line from a to b (mm) where the colour under it changes: the middle of every
    // stretch of one colour at least minLengthMm long, in order from a; bare paper before the
    // first and after the last printed stretch is left out.
    std::vector<QPointF> stripSegments(const QPointF& a, const QPointF& b, double minLengthMm = 1.5) const;

    // Whether a pixel is dark: black ink, or cyan, magenta and yellow together, at least half.
    bool isDark(int x, int y) const;
    // Solid dark rectangles (mm) at least minWidthMm wide and minHeightMm tall, from the top.
    std::vector<QRectF> darkBars(double minWidthMm, double minHeightMm) const;
    // The text of a Code 128 barcode read along the pixel rows between two heights (mm), empty
    // when none reads there.
    QString readBarcode(double topMm, double bottomMm) const;

private:
    // Leaves the pixels unset: for a reader that sets every one of them.
    struct Unset
    {
    };
    RasterPage(int width, int height, int channels, double dpi, Unset);
    struct TiffSource;
    static std::unique_ptr<RasterPage> decode(struct tiff* file, const QString& path, qint64 fileSize, QString* error);

    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    double m_dpi = 0.0;
    std::size_t m_bytes = 0;
    std::unique_ptr<std::uint8_t[]> m_data;
};

} // namespace virtuallab
