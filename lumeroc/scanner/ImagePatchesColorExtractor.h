#pragma once

#include <QColor>
#include <QList>
#include <QPoint>

class ImageProcessor;
class PerspectiveQuadMap;

// Turns a target image and its four crop corners (Z order) into one colour per patch of a rows x
// columns grid, row by row from the top-left corner; and gives the outline of every patch's sample
// area for drawing. Stateless; one instance for the process.
class ImagePatchesColorExtractor
{
public:
    static ImagePatchesColorExtractor* instance();

    // Empty on any failure: an invalid quad, no image, a corner outside the image, a patch without
    // sample points (each logged but the invalid quad, which the caller reports).
    QList<QColor> extractPatchColors(int rows, int columns, const QPoint& c0, const QPoint& c1, const QPoint& c2,
                                     const QPoint& c3, const ImageProcessor* image) const;
    // Four points per patch (top-left, top-right, bottom-left, bottom-right, truncated towards zero),
    // rows x columns x 4 in patch order; (0, 0) for a patch without a sample area.
    QList<QPoint> patchSampleQuads(int rows, int columns, const QPoint& c0, const QPoint& c1, const QPoint& c2,
                                   const QPoint& c3, bool gridFillsCropArea) const;

private:
    ImagePatchesColorExtractor() = default;
    static bool setUpQuadMap(PerspectiveQuadMap& map, int rows, int columns, const QPoint& c0, const QPoint& c1,
                             const QPoint& c2, const QPoint& c3, bool gridFillsCropArea);
};
