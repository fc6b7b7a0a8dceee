#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvexcamera {

// An RGB image with 16 bits a sample, as read from a TIFF file or made in memory.
class ScanImage
{
public:
    static constexpr int kMaxSide = 32767;                 // the scanner pipeline's 16-bit coordinates
    static constexpr std::uint64_t kMaxPixels = 64ull << 20;
    // The most a read scan may hold (about 22 million pixels): with the grey levels a pattern search
    // makes of it, a search stays within 256 MB.
    static constexpr std::uint64_t kMaxHeldBytes = 128ull << 20;

    ScanImage(int width, int height, int bitsPerSample);   // black; sizes must be checked first
    ScanImage(ScanImage&&) = default;
    ScanImage& operator=(ScanImage&&) = default;

    // Reads a TIFF; false (image untouched) when the file cannot be read or is too large.
    static bool read(const std::string& path, ScanImage& out);
    static bool sizeAllowed(long long width, long long height);

    bool write(const std::string& path) const;
    ScanImage rotated(double degreesClockwise) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerSample() const { return m_bits; }
    const std::uint16_t* pixel(int x, int y) const { return &m_data[(std::size_t(y) * m_width + x) * 3]; }
    std::uint16_t* pixel(int x, int y) { return &m_data[(std::size_t(y) * m_width + x) * 3]; }

    bool compressed = false;
    double xPpi = 0.0;       // 0: unknown
    double yPpi = 0.0;

private:
    struct Uncleared {};
    ScanImage(int width, int height, int bitsPerSample, Uncleared);   // every sample to be written

    int m_width;
    int m_height;
    int m_bits;
    // Not a vector: a decoded or turned image overwrites every sample, so only a new black image
    // pays for clearing its memory.
    std::unique_ptr<std::uint16_t[]> m_data;
};

// A picture reduced to one channel of reals 0..1 (the mean of red, green and blue).
struct GreyImage
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float at(int x, int y) const { return values[std::size_t(y) * width + x]; }
    // Bilinear; false outside the image. (Here, so that the pattern search's inner loop inlines it.)
    __attribute__((always_inline)) bool sample(double x, double y, float& value) const
    {
        if (!(x >= 0.0 && y >= 0.0 && x <= width - 1 && y <= height - 1))
            return false;
        value = sampleInside(x, y);
        return true;
    }
    // The same, for a point known to lie inside the image.
    __attribute__((always_inline)) float sampleInside(double x, double y) const
    {
        const int x0 = std::min(int(x), width - 2 < 0 ? 0 : width - 2);
        const int y0 = std::min(int(y), height - 2 < 0 ? 0 : height - 2);
        const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
        const float fx = float(x - x0), fy = float(y - y0);
        return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x1, y0)) + fy * ((1 - fx) * at(x0, y1) + fx * at(x1, y1));
    }
    GreyImage halved() const;               // 2 x 2 means
    // Each value less the mean of the (2 radius + 1)^2 square around it (clipped at the borders).
    GreyImage lessLocalMean(int radius) const;
    void subtractLocalMean(int radius);     // the same, in place
    // A scan read as ScanImage::read reads it (the same files refused), straight into its grey values
    // (the mean of the three 16-bit samples it would hold): four bytes a pixel held, not six.
    static bool readScan(const std::string& path, GreyImage& out);
    // A PNG file (any colour type, 8 or 16 bits); false when it cannot be read or exceeds
    // kMaxPatternSide a side (a pattern's cost grows with its area at every place it is tried).
    static bool readPng(const std::string& path, GreyImage& out);
    static constexpr unsigned kMaxPatternSide = 512;
};

} // namespace corvexcamera
