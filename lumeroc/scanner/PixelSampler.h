#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

// The pixels of one patch's sample area and the patch colour made of them: samples are averaged
// in a linearised form (each channel to the power 1/1.6), optionally after dropping the sixteenth
// farthest from the mean.
class PixelSampler
{
public:
    // unitQuad and imageQuad: the sample area's corners (x, y) in Z order. Throws std::bad_alloc.
    PixelSampler(const std::array<double, 8>& unitQuad, const std::array<double, 8>& imageQuad);

    void setRejectOutliers(bool reject) { m_rejectOutliers = reject; }
    int samplePointCount() const { return m_pointCount; }
    bool samplePoint(unsigned index, qint16& x, qint16& y) const;
    // Channels 0..1; false once every sample point has its sample.
    bool addSample(double r, double g, double b);
    // The patch colour; once, after every sample. False without samples.
    bool GetPatchRGB(double& r, double& g, double& b);
    void copyImageQuad(double out[8]) const;

    int minX() const { return m_minX; }
    int minY() const { return m_minY; }
    int maxX() const { return m_maxX; }
    int maxY() const { return m_maxY; }

    static constexpr double kGamma = 1.6;

private:
    void collectSamplePoints();
    void widenSpanAtRow(double y, double& lo, double& hi) const;

    std::array<double, 8> m_unitQuad;
    std::array<double, 8> m_imageQuad;
    int m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    int m_pointCount = 0;
    int m_samplesAdded = 0;
    std::vector<std::array<int, 2>> m_points;
    double m_sums[3] = {0, 0, 0};
    std::vector<std::array<double, 3>> m_samples;
    bool m_rejectOutliers = false;
};
