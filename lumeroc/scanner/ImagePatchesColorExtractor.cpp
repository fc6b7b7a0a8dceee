/*
 * Samples a grid of patches inside a four-cornered crop and averages no state between calls: each
 * call builds its own quad map. Both public methods go through setUpQuadMap, which lays the grid
 * region and then sets the corners. For colours, every patch gets a sampler whose points are read
 * from the image and fed back to it before the patch colour is asked for. For outlines, the sample
 * areas are taken straight from the map, without an image.
 */
#include "ImagePatchesColorExtractor.h"

#include "ImageProcessor.h"
#include "PerspectiveQuadMap.h"
#include "PixelSampler.h"
#include "ScannerLog.h"

#include <limits>

namespace {

// The cap also keeps the arithmetic in int: 1024 x 1024 patches with four points each make 4194304
// points.
constexpr int kMaxGridSide = 1024;     // rows or columns of a patch grid

bool fitsShort(const QPoint& p)
{
    return p.x() >= std::numeric_limits<qint16>::min() && p.x() <= std::numeric_limits<qint16>::max()
        && p.y() >= std::numeric_limits<qint16>::min() && p.y() <= std::numeric_limits<qint16>::max();
}

} // namespace

ImagePatchesColorExtractor* ImagePatchesColorExtractor::instance()
{
    static ImagePatchesColorExtractor extractor;
    return &extractor;
}

// Corners outside the 16-bit range would wrap into other places of the image: such a quad has no map.
bool ImagePatchesColorExtractor::setUpQuadMap(PerspectiveQuadMap& map, int rows, int columns, const QPoint& c0,
                                              const QPoint& c1, const QPoint& c2, const QPoint& c3,
                                              bool gridFillsCropArea)
{
    if (rows < 1 || columns < 1 || rows > kMaxGridSide || columns > kMaxGridSide)
        return false;
    // A grid that fills the crop gets a region reaching slightly past its edges. Otherwise half a
    // patch step is left free on each side: with 4 rows the region runs from 0.5 / 5 = 0.1 to 4.5
    // / 5 = 0.9, which gives each row 0.2.
    if (gridFillsCropArea)
        map.addGridRegion(-0.01, -0.01, 1.02, 1.01, rows, columns);
    else
        map.addGridRegion(0.5 / (rows + 1), 0.5 / (columns + 1), (rows + 0.5) / (rows + 1),
                          (columns + 0.5) / (columns + 1), rows, columns);
    if (!fitsShort(c0) || !fitsShort(c1) || !fitsShort(c2) || !fitsShort(c3))
        return false;
    map.setCorners(qint16(c0.x()), qint16(c0.y()), qint16(c1.x()), qint16(c1.y()), qint16(c2.x()), qint16(c2.y()),
                   qint16(c3.x()), qint16(c3.y()));
    return map.isValid();
}

QList<QColor> ImagePatchesColorExtractor::extractPatchColors(int rows, int columns, const QPoint& c0, const QPoint& c1,
                                                             const QPoint& c2, const QPoint& c3,
                                                             const ImageProcessor* image) const
{
    if (!image || !image->isOpen()) {
        SCANNER_LOG_ERROR(QStringLiteral("Error extracting color patches. [no image]"));
        return {};
    }
    PerspectiveQuadMap map;
    if (!setUpQuadMap(map, rows, columns, c0, c1, c2, c3, image->gridFillsCropArea()))
        return {};
    // The crop must lie on the image: the sample areas (inside it) then never reach outside, and no
    // sampler is sized by a quad larger than the image.
    for (const QPoint& c : {c0, c1, c2, c3})
        if (c.x() < 0 || c.y() < 0 || c.x() > image->width() || c.y() > image->height()) {
            SCANNER_LOG_ERROR(QStringLiteral("Pixel out of range."));
            return {};
        }
    const int n = map.patchCount();
    QList<QColor> colours;
    colours.reserve(n);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<PixelSampler> sampler = map.getPixelSampler(i);
        if (!sampler) {
            // One failing patch empties the whole result. A shorter list would shift the later
            // colours to the wrong patches, as callers can tell a patch by its index alone.
            SCANNER_LOG_ERROR(QStringLiteral("Error getting Pixel Sampler at pixel %1").arg(i));
            return {};
        }
        sampler->setRejectOutliers(true);
        for (int j = 0; j < sampler->samplePointCount(); ++j) {
            qint16 x = 0, y = 0;
            sampler->samplePoint(unsigned(j), x, y);
            double r, g, b;
            if (!image->pixelColor(x, y, r, g, b)) {
                SCANNER_LOG_ERROR(QStringLiteral("Pixel out of range."));
                return {};
            }
            sampler->addSample(r, g, b);
        }
        double r, g, b;
        if (!sampler->GetPatchRGB(r, g, b)) {
            SCANNER_LOG_ERROR(QStringLiteral("Error extracting color patches. [GetPatchRGB returns false]"));
            return {};
        }
        QColor colour;
        // The samples were scaled to 0..1 by pixelColor, which is the range setRgbF expects.
        colour.setRgbF(r, g, b, 1.0);
        colours.append(colour);
    }
    return colours;
}

QList<QPoint> ImagePatchesColorExtractor::patchSampleQuads(int rows, int columns, const QPoint& c0, const QPoint& c1,
                                                           const QPoint& c2, const QPoint& c3,
                                                           bool gridFillsCropArea) const
{
    QList<QPoint> points;
    // setUpQuadMap makes the same check, but its failure does not end this method: rows * columns
    // is still computed and reserved below, so bad counts have to stop here.
    if (rows < 1 || columns < 1 || rows > kMaxGridSide || columns > kMaxGridSide)
        return points;
    PerspectiveQuadMap map;
    const bool valid = setUpQuadMap(map, rows, columns, c0, c1, c2, c3, gridFillsCropArea);
    const int n = rows * columns;
    points.reserve(n * 4);
    // The outlines only: no sampler collects the pixels of an area it will not read.
    for (int i = 0; i < n; ++i) {
        std::array<double, 8> unit{}, quad{};
        // An invalid map is not asked for areas. Each patch still yields four zero points, so a 4
        // x 6 grid gives 96 points either way and patch i starts at index 4 * i.
        if (!valid || !map.sampleArea(i, unit, quad))
            quad.fill(0.0);
        // Corner k lies at quad[2k] and quad[2k + 1]; the cast turns 12.9 into 12.
        for (int k = 0; k < 4; ++k)
            points.append(QPoint(int(quad[std::size_t(2 * k)]), int(quad[std::size_t(2 * k + 1)])));
    }
    return points;
}
