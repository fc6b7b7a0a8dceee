#pragma once

#include "Homography.h"
#include "ScanImage.h"

#include <array>
#include <memory>
#include <vector>

namespace corvexcamera {

// Where a pattern lies in an image: its centre (image pixels, pixel centres at whole numbers), its
// scale and its clockwise turn, and the normalised cross-correlation found there.
struct PatternMatch {
    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
    double degrees = 0.0;
    double score = -1.0;
};

// Normalised cross-correlation search of a pattern over a pyramid of the image: every place at
// scales 0.8 to 1.25 on the coarsest level, the best distinct places then refined level by level in
// position, scale and turn (-6 to +6 degrees) to a fraction of a pixel.
class PatternSearch
{
public:
    static constexpr double kMinScore = 0.6;
    static constexpr double kAmbiguity = 0.05;

    // The image side of a search (the image less its local means, and its pyramid) depends only on
    // the pattern's size: searches of several patterns in one image share it through `shared`, which
    // keeps what one search made for the next.
    struct ImageLevels {
        int radius = 0;
        int levels = 0;
        std::vector<GreyImage> pyramid;     // level 0 first
        // Summed-area tables of the coarsest level's values and squares ((width + 1) x (height + 1)),
        // for the sums of the exhaustive search's windows.
        std::vector<double> sum, squares;
    };
    using SharedLevels = std::vector<std::shared_ptr<const ImageLevels>>;

    PatternSearch(const GreyImage& image, const GreyImage& pattern, SharedLevels* shared = nullptr);

    // 0 found, 79 nothing scores kMinScore, 80 a second place scores within kAmbiguity of the best,
    // 14 a pattern without contrast.
    int run(PatternMatch& best);

    // The pattern's outer corners in the image for a match: top-left, top-right, bottom-left,
    // bottom-right.
    std::array<Point2, 4> corners(const PatternMatch& match) const;

private:
    double score(int level, const PatternMatch& m) const;
    void refine(PatternMatch& m, int level) const;

    std::shared_ptr<const ImageLevels> m_image;
    std::vector<GreyImage> m_pattern;
    int m_levels = 1;
};

} // namespace corvexcamera
