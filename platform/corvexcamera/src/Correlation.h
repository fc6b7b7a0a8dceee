#pragma once

// The exhaustive part of the corner-pattern search: the normalised cross-correlation of a pattern
// at every place of a rectangle of places in an image, and the local maxima of what it gives.

#include "ScanImage.h"

#include <vector>

namespace corvexcamera {

// A pattern at one of the exhaustive search's scales: resampled (each side at least 2 pixels),
// less its mean, with the root of its squares' sum (0: no contrast).
struct ScaledPattern {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    double norm = 0.0;

    static ScaledPattern of(const GreyImage& pattern, double scale);
};

// Summed-area tables of a rectangle of an image, of its values and of their squares: the sums of
// the windows under a pattern, which its correlation at each place is divided by.
class WindowSums
{
public:
    WindowSums() = default;
    WindowSums(const GreyImage& image, int left, int top, int width, int height);

    // The sum and the sum of squares of the w x h window whose top-left pixel is (x, y) (image
    // pixels, the window inside the rectangle).
    void of(int x, int y, int w, int h, double& sum, double& squares) const
    {
        sum = box(m_sum, x - m_left, y - m_top, w, h);
        squares = box(m_squares, x - m_left, y - m_top, w, h);
    }

private:
    double box(const std::vector<double>& t, int x, int y, int w, int h) const
    {
        const std::size_t s = std::size_t(m_stride);
        return t[std::size_t(y + h) * s + std::size_t(x + w)] - t[std::size_t(y) * s + std::size_t(x + w)]
             - t[std::size_t(y + h) * s + std::size_t(x)] + t[std::size_t(y) * s + std::size_t(x)];
    }

    int m_left = 0;
    int m_top = 0;
    int m_stride = 1;
    std::vector<double> m_sum, m_squares;
};

// A rectangle of places: a place is where the pattern's top-left pixel lies.
struct Places {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The correlation of the pattern at each of the places (every window inside the image and inside
// what sums covers), row by row into out (width x height); places under a window without contrast,
// and those that correlate negatively (no floor of a local maximum is below 0), score 0.
// `threaded`: the rows are shared out among threads (the result is that of one thread).
void correlate(const GreyImage& image, const WindowSums& sums, const ScaledPattern& pattern, const Places& places,
               float* out, bool threaded);

// A local maximum of a correlation: its place and score.
struct Peak {
    int x, y;
    float score;
};

// The places of `look` (inside `computed`, whose scores `scores` holds row by row) that score at
// least floor and that no neighbour in `computed` outscores, in the order of the rows; only the best
// `most` of them when there are more.
std::vector<Peak> peaks(const float* scores, const Places& computed, const Places& look, float floor,
                        std::size_t most);

} // namespace corvexcamera
