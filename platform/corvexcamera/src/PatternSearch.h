#pragma once

#include "Correlation.h"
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
// scales 0.8 to 1.25 on the coarsest level (in a large image, every place on a coarser level still,
// then each finer level's places around the best of the one below), the best distinct places then
// refined level by level in position, scale and turn (-6 to +6 degrees) to a fraction of a pixel.
class PatternSearch
{
public:
    static constexpr double kMinScore = 0.6;
    static constexpr double kAmbiguity = 0.05;

    // The image side of a search (the image less its local means, and its pyramid) depends only on
    // what the pattern's size makes of it, its key: searches of several patterns of one key in one
    // image share it.
    struct Key {
        int radius = 0;     // of the local means
        int levels = 0;
        int searched = 0;   // the level looked at in every place: levels - 1, or coarser in a large image
        bool operator==(const Key& o) const { return radius == o.radius && levels == o.levels && searched == o.searched; }
    };
    static Key keyOf(int imageWidth, int imageHeight, const GreyImage& pattern);
    struct ImageLevels {
        Key key;
        std::vector<GreyImage> pyramid;     // level 0 first, to key.searched
        WindowSums sums;                    // of the searched level, whole
    };
    // An image's levels: of a copy, or of the image itself (its values become the first level, the
    // image is left empty), so that no copy of it is held beside them.
    static std::shared_ptr<const ImageLevels> levelsOf(const GreyImage& image, const Key& key);
    static std::shared_ptr<const ImageLevels> levelsOf(GreyImage&& image, const Key& key);

    // A search of the pattern in the image of the levels (made for the pattern's key).
    PatternSearch(std::shared_ptr<const ImageLevels> image, const GreyImage& pattern);

    // 0 found, 79 nothing scores kMinScore, 80 a second place scores within kAmbiguity of the best,
    // 14 a pattern without contrast.
    int run(PatternMatch& best);

    // The pattern's outer corners in the image for a match: top-left, top-right, bottom-left,
    // bottom-right.
    std::array<Point2, 4> corners(const PatternMatch& match) const;

private:
    struct Candidate {
        double x, y, scale, score;
    };
    // The top level's local maxima at each scale (the pattern resampled to it, or no pixels where it
    // does not fit or has no contrast), from every place, or from the places around the best places
    // of the levels below.
    void everyPlace(const std::vector<ScaledPattern>& patterns, std::vector<Candidate>& found) const;
    void throughCoarser(const std::vector<ScaledPattern>& patterns, std::vector<Candidate>& found) const;
    static std::vector<Candidate> bestPlaces(std::vector<Candidate> maxima, int level);
    // The local maxima of a level around places of the level below, at each scale (the pattern
    // resampled to it, or none), scoring floor at least.
    void around(const std::vector<Candidate>& places, int level, const std::vector<ScaledPattern>& patterns, float floor,
                std::vector<Candidate>& found) const;

    double score(int level, const PatternMatch& m) const;
    void refine(PatternMatch& m, int level) const;

    // What a level's score takes of the pattern: the places of its pixels less the outermost ring
    // (level-0 pixels from the pattern's centre, along a row and down a column), their sum and the
    // sum of their squares.
    struct ScoredPixels {
        int ring = 0;
        std::vector<double> qx, qy;
        double sum = 0.0;
        double squares = 0.0;
    };

    // The levels over a first level made (the image less its local means).
    static std::shared_ptr<const ImageLevels> pyramidOf(GreyImage&& levelZero, const Key& key);

    Key m_key;
    std::shared_ptr<const ImageLevels> m_image;
    std::vector<GreyImage> m_pattern;
    std::vector<ScoredPixels> m_pixels;       // level 0 first, to the top
    int m_levels = 1;
};

} // namespace corvexcamera
