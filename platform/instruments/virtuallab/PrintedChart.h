#pragma once

#include "RasterPage.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace virtuallab {

// A chart printed on the virtual printer and lying in the paper tray. Version 1 holds the device
// values of its patches in reading order (row by row, left to right; the last row may be shorter)
// and where the patches lie on the scanning table. Version 2 holds printed sheets: 8-bit colorant
// rasters beside the chart file, of which one lies on the table with its top-left corner at the
// table's origin; its patches are those the lab finds on the sheet. The file format is described
// in README.md ("charts").
class PrintedChart
{
public:
    enum class ColorSpace { RGB, CMYK, CMYKN };

    // A sheet of a version 2 chart: its raster file (a plain name beside the chart file), size in
    // mm and resolution.
    struct Page
    {
        QString file;
        double width = 0.0;
        double height = 0.0;
        double dpi = 0.0;
    };
    static constexpr int kMaxPages = 256;

    // Loads a chart file; of a version 2 chart the sheet `page` (from 0) is read, `turned` a quarter
    // turn clockwise as it lies (RasterPage::turnedClockwise; a version 1 chart lies as it is).
    static std::unique_ptr<PrintedChart> load(const QString& path, QString* error, int page = 0, bool turned = false);
    // Checks a chart file's contents (a version 2 chart without reading its sheets).
    static std::unique_ptr<PrintedChart> parse(const QByteArray& json, QString* error);
    // The chart file's contents for printed sheets.
    static QByteArray rasterChart(const QString& colorSpace, const QString& paper, const QString& title,
                                  const std::vector<Page>& pages);

    int version() const { return m_raster ? 2 : m_version; }
    const std::vector<Page>& pages() const { return m_pages; }
    // The sheet read (version 2 only; null otherwise).
    const RasterPage* raster() const { return m_raster.get(); }
    QString title() const { return m_title; }

    ColorSpace colorSpace() const { return m_colorSpace; }
    int channelCount() const { return m_channels; }
    QString paperName() const { return m_paper; }
    // The barcode printed beside the patches ("barcode", optional, at most 64 characters).
    QString barcode() const { return m_barcode; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int patchCount() const { return int(m_patches.size()); }
    int lastRowColumns() const;
    // Patches of a row: of a sheet as many as the lab finds there (rows near the end of a chart
    // that ends in a short last column hold one fewer); otherwise all but in a short last row.
    int columnsInRow(int row) const;

    // Patch index in reading order, -1 outside the chart.
    int patchIndex(int row, int column) const;
    // Row and column of a patch index (reading order).
    int rowOf(int index) const;
    int columnOf(int index) const;
    // The device values of a patch as printed (RGB 0..255, inks 0..100).
    const std::vector<double>& deviceValues(int index) const { return m_patches[std::size_t(index)]; }
    // Colorant coverage 0..1 in process order (RGB prints as C = 1 - R and so on); of a sheet the
    // coverage at the patch's centre.
    std::vector<double> coverage(int index) const;

    // Centre of a patch on the table (mm) and the patch under a table position (-1: none).
    QPointF patchCentre(int index) const;
    int patchAt(const QPointF& position) const;
    double pitchX() const { return m_pitchX; }
    double pitchY() const { return m_pitchY; }

private:
    PrintedChart() = default;
    // Reads the sheet `page` from its file, or from the file's contents read before.
    bool readPage(const QString& folder, int page, bool turned, QString* error, const QByteArray* contents = nullptr);

    int m_version = 1;
    std::vector<Page> m_pages;
    QString m_title;
    std::shared_ptr<const RasterPage> m_raster;
    std::vector<QPointF> m_centres;   // of a sheet: the found patches, row by row
    std::vector<int> m_rowStarts;     // of a sheet: the index of each row's first patch, and the count
    ColorSpace m_colorSpace = ColorSpace::CMYK;
    int m_channels = 4;
    QString m_paper;
    QString m_barcode;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::vector<double>> m_patches;
    double m_left = 20.0, m_top = 20.0, m_pitchX = 7.0, m_pitchY = 7.0;
};

} // namespace virtuallab
