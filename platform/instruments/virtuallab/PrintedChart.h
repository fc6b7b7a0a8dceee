#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

namespace virtuallab {

// A chart printed on the virtual printer and lying in the paper tray: the device values of its
// patches in reading order (row by row, left to right; the last row may be shorter) and where the
// patches lie on the scanning table. The file format is described in README.md ("charts").
class PrintedChart
{
public:
    enum class ColorSpace { RGB, CMYK, CMYKN };

    static std::unique_ptr<PrintedChart> load(const QString& path, QString* error);
    static std::unique_ptr<PrintedChart> parse(const QByteArray& json, QString* error);

    ColorSpace colorSpace() const { return m_colorSpace; }
    int channelCount() const { return m_channels; }
    QString paperName() const { return m_paper; }
    // The barcode printed beside the patches ("barcode", optional, at most 64 characters).
    QString barcode() const { return m_barcode; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int patchCount() const { return int(m_patches.size()); }
    int lastRowColumns() const;
    int columnsInRow(int row) const;

    // Patch index in reading order, -1 outside the chart.
    int patchIndex(int row, int column) const;
    // The device values of a patch as printed (RGB 0..255, inks 0..100).
    const std::vector<double>& deviceValues(int index) const { return m_patches[std::size_t(index)]; }
    // Colorant coverage 0..1 in process order (RGB prints as C = 1 - R and so on).
    std::vector<double> coverage(int index) const;

    // Centre of a patch on the table (mm) and the patch under a table position (-1: none).
    QPointF patchCentre(int index) const;
    int patchAt(const QPointF& position) const;
    double pitchX() const { return m_pitchX; }
    double pitchY() const { return m_pitchY; }

private:
    PrintedChart() = default;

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
