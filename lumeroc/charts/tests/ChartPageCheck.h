#pragma once

// Judging a printed chart page against the TIFF it was printed from: the TIFF read with libtiff on
// its own (not through the program's reader), the printed page as a device raster (Ghostscript's
// output or a sheet of the virtual printer), the TIFF centred on the page at its physical size,
// turned a quarter anticlockwise when it is wider than tall.
#include "TestChartInfo.h"
#include "TestChartWrapper.h"

#include "CmykColorValue.h"
#include "Patch.h"
#include "TiffPixels.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace chartstest {

// A white RGB page of w x h pixels at 300 dpi, to draw a test page on.
inline QImage whitePage300Dpi(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    return image;
}

struct TiffPage
{
    int width = 0, height = 0, channels = 0;
    double dpi = 0;
    std::vector<std::uint8_t> data;
    const std::uint8_t* pixel(int x, int y) const { return &data[(std::size_t(y) * width + x) * channels]; }
};

inline bool readTiff(const QString& path, TiffPage* page)
{
    lumeroc::test::TiffPixels read;
    const bool ok = lumeroc::test::readTiffPixels(QFile::encodeName(path).toStdString(), &read) && read.complete;
    page->width = read.width;
    page->height = read.height;
    page->channels = read.channels;
    page->dpi = read.dpi;
    page->data = std::move(read.data);
    return ok;
}

// A printed page: width x height device pixels at dpi, 4 colorant bytes a pixel.
struct DeviceRaster
{
    int width = 0, height = 0;
    double dpi = 0;
    std::function<const std::uint8_t*(int x, int y)> pixel;
};

struct PlacementCheck
{
    int compared = 0;
    int mismatches = 0;
    std::string firstMismatch;
    // The inked extent (any colorant above 0) of the TIFF and of the printed page, in mm, across and down
    // the TIFF (the printed one measured along the TIFF's axes).
    double tiffInkMm[2] = {0, 0};
    double printedInkMm[2] = {0, 0};
};

// Compares the TIFF's values where its 5 x 5 neighbourhood is uniform (patch interiors) with the device
// pixel that the page program puts there; the device's page is the printable area.
// The smallest box (pixels, inclusive) that holds every pixel with ink in any of its first four
// channels; x1 and y1 are -1 on a page without ink.
struct InkedBox
{
    int x0, y0, x1 = -1, y1 = -1;
};

template <class Page>
InkedBox inkedBox(const Page& page)
{
    InkedBox box{page.width, page.height};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const std::uint8_t* p = page.pixel(x, y);
            if (p[0] || p[1] || p[2] || p[3]) {
                box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
            }
        }
    return box;
}

inline PlacementCheck checkPlacement(const TiffPage& tiff, const DeviceRaster& device, int step = 6)
{
    PlacementCheck out;
    const double pageWidthPt = device.width * 72.0 / device.dpi, pageHeightPt = device.height * 72.0 / device.dpi;
    const bool turned = tiff.width > tiff.height;
    const double wPt = tiff.width * 72.0 / tiff.dpi, hPt = tiff.height * 72.0 / tiff.dpi;
    // The image's extent on the sheet and its lower left corner.
    const double extentX = turned ? hPt : wPt, extentY = turned ? wPt : hPt;
    const double offX = (pageWidthPt - extentX) / 2, offY = (pageHeightPt - extentY) / 2;
    auto toDevice = [&](double col, double row, int* px, int* py) {
        double x, y;
        if (!turned) {
            x = offX + col * wPt / tiff.width;
            y = offY + hPt - row * hPt / tiff.height;
        } else {
            x = offX + row * hPt / tiff.height;
            y = offY + col * wPt / tiff.width;
        }
        *px = int(std::floor(x * device.dpi / 72.0));
        *py = int(std::floor((pageHeightPt - y) * device.dpi / 72.0));
        return *px >= 0 && *py >= 0 && *px < device.width && *py < device.height;
    };
    auto uniform = [&](int x, int y) {
        const std::uint8_t* c = tiff.pixel(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (!std::equal(c, c + 4, tiff.pixel(x + dx, y + dy)))
                    return false;
        return true;
    };
    for (int y = 2; y < tiff.height - 2; y += step)
        for (int x = 2; x < tiff.width - 2; x += step) {
            if (!uniform(x, y))
                continue;
            int px, py;
            if (!toDevice(x + 0.5, y + 0.5, &px, &py))
                continue;
            ++out.compared;
            const std::uint8_t* t = tiff.pixel(x, y);
            const std::uint8_t* d = device.pixel(px, py);
            if (!std::equal(t, t + 4, d)) {
                if (out.mismatches++ == 0)
                    out.firstMismatch = "tiff (" + std::to_string(x) + "," + std::to_string(y) + ") "
                        + std::to_string(t[0]) + "/" + std::to_string(t[1]) + "/" + std::to_string(t[2]) + "/"
                        + std::to_string(t[3]) + " printed " + std::to_string(d[0]) + "/" + std::to_string(d[1]) + "/"
                        + std::to_string(d[2]) + "/" + std::to_string(d[3]);
            }
        }
    // Inked extents.
    const InkedBox tiffInk = inkedBox(tiff), deviceInk = inkedBox(device);
    out.tiffInkMm[0] = (tiffInk.x1 - tiffInk.x0 + 1) * 25.4 / tiff.dpi;
    out.tiffInkMm[1] = (tiffInk.y1 - tiffInk.y0 + 1) * 25.4 / tiff.dpi;
    const double across = (deviceInk.x1 - deviceInk.x0 + 1) * 25.4 / device.dpi,
                 down = (deviceInk.y1 - deviceInk.y0 + 1) * 25.4 / device.dpi;
    out.printedInkMm[0] = turned ? down : across;
    out.printedInkMm[1] = turned ? across : down;
    return out;
}

// The ink values (percent) of patch i of the charts below.
inline std::vector<double> chartPatchCmyk(int i)
{
    return {double((i * 37) % 101), double((i * 53) % 101), double((i * 71) % 101), double((i * 13) % 101)};
}

// What the chart below was made with: its patch count and print margins (cm: top, bottom, left, right).
struct ChartMade
{
    int patches = 0;
    double marginsCm[4] = {0, 0, 0, 0};
};

// A CMYK chart of three pages on A5 in the orientation (0 portrait, 1 landscape), laid out for the
// scanning table and saved as TIFF files into the folder; empty when the generator does not make one.
inline QStringList threePageCmykChart(const QString& folder, int orientation, ChartMade* made = nullptr,
                                      double patchWidthPercent = 100)
{
    TestChartWrapper wrapper;
    for (int count = 150; count <= 1500; count += 50) {
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        PatchList_t list;
        for (int i = 0; i < count; ++i) {
            KvCT::Patch patch;
            patch.setIndex(i);
            const std::vector<double> v = chartPatchCmyk(i);
            KvCT::CmykColorValue cmyk(QVector<double>(v.begin(), v.end()));
            patch.setTargetColor(&cmyk);
            list << patch;
        }
        chart.setCorePatches(list);
        chart.setMeasurementDevice(2);
        chart.setUseStandardPaperFormat(true);
        chart.setPaperFormat(1);
        chart.setPaperOrientation(orientation);
        chart.setPatchSizeWidthPercent(patchWidthPercent);
        if (wrapper.createTestChartGenerator(&chart) != count || wrapper.numberOfPages() < 3)
            continue;
        if (wrapper.numberOfPages() > 3)
            return {};
        if (wrapper.saveTestChart(QDir(folder).filePath(QStringLiteral("chart.tif")), 0) != 3)
            return {};
        if (made) {
            made->patches = count;
            made->marginsCm[0] = chart.printMarginTopCm();
            made->marginsCm[1] = chart.printMarginBottomCm();
            made->marginsCm[2] = chart.printMarginLeftCm();
            made->marginsCm[3] = chart.printMarginRightCm();
        }
        QStringList files;
        for (int page = 1; page <= 3; ++page)
            files << QDir(folder).filePath(QStringLiteral("chart_%1_3.tif").arg(page));
        return files;
    }
    return {};
}

} // namespace chartstest
