/*
 * Lists the pixels under a patch's sample area and reduces their colours to one. The constructor
 * scans the image quad row by row into m_points; a caller then reads the points by index, hands in
 * one colour for each through addSample, and ends with GetPatchRGB. Samples are stored and summed
 * in linearised form, and the result is raised back at the end. Only the number of samples is
 * checked, not which point a sample belongs to.
 */
#include "PixelSampler.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Marks a row that no side of the quad crosses; as a left bound it loses every std::min against a
// real one.
constexpr double kEmpty = 1e20;

struct Entry {
    double weight;
    int index;
};

// Moves the k entries of smallest weight to the end (the first extracted at n - 1): a heap selection
// on a min-heap of weights.
void selectFarthestSamples(int n, std::vector<Entry>& e, int k)
{
    // The loop ends when last equals stop, after k extractions: for n = 32 and k = 2, last goes
    // from 31 to 29. k must be at least 1, or last starts out level with stop and steps past it.
    const int stop = std::max(0, n - k - 1);
    int next = n / 2;
    int last = n - 1;
    for (;;) {
        Entry held;
        // While next is above 0 the heap is still being built from its last parent upwards; after
        // that each pass moves the root behind the shrinking heap.
        if (next > 0) {
            --next;
            held = e[std::size_t(next)];
        } else {
            held = e[std::size_t(last)];
            e[std::size_t(last)] = e[0];
            --last;
            if (last == stop) {
                e[0] = held;
                return;
            }
        }
        int i = next, j = 2 * next + 1;
        while (j <= last) {
            if (j < last && e[std::size_t(j)].weight > e[std::size_t(j + 1)].weight)
                ++j;
            if (held.weight > e[std::size_t(j)].weight) {
                e[std::size_t(i)] = e[std::size_t(j)];
                i = j;
                j = 2 * j + 1;
            } else {
                break;
            }
        }
        e[std::size_t(i)] = held;
    }
}

} // namespace

PixelSampler::PixelSampler(const std::array<double, 8>& unitQuad, const std::array<double, 8>& imageQuad)
    : m_unitQuad(unitQuad), m_imageQuad(imageQuad)
{
    double lx = imageQuad[0], hx = imageQuad[0], ly = imageQuad[1], hy = imageQuad[1];
    for (int i = 1; i < 4; ++i) {
        lx = std::min(lx, imageQuad[std::size_t(2 * i)]);
        hx = std::max(hx, imageQuad[std::size_t(2 * i)]);
        ly = std::min(ly, imageQuad[std::size_t(2 * i + 1)]);
        hy = std::max(hy, imageQuad[std::size_t(2 * i + 1)]);
    }
    m_minX = int(std::floor(lx));
    m_minY = int(std::floor(ly));
    m_maxX = int(std::ceil(hx));
    m_maxY = int(std::ceil(hy));
    // The reserved size also serves collectSamplePoints as its upper limit, so this has to come
    // before the call.
    m_points.reserve(std::size_t(m_maxX - m_minX + 1) * std::size_t(m_maxY - m_minY + 1));
    collectSamplePoints();
    m_samples.reserve(std::size_t(m_pointCount));
}

void PixelSampler::widenSpanAtRow(double y, double& lo, double& hi) const
{
    static const int sides[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
    for (const auto& s : sides) {
        const double ax = m_imageQuad[std::size_t(2 * s[0])], ay = m_imageQuad[std::size_t(2 * s[0] + 1)];
        const double bx = m_imageQuad[std::size_t(2 * s[1])], by = m_imageQuad[std::size_t(2 * s[1] + 1)];
        if (y < std::min(ay, by) || y > std::max(ay, by))
            continue;
        // Upright and level sides are handled apart, because the slope form below would divide by
        // zero for either.
        if (ax == bx) {
            lo = std::min(lo, ax);
            hi = std::max(hi, ax);
        } else if (ay == by) {
            lo = std::min({lo, ax, bx});
            hi = std::max({hi, ax, bx});
        } else {
            const double m = (by - ay) / (bx - ax);
            const double x = (y - (by - m * bx)) / m;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
}

void PixelSampler::collectSamplePoints()
{
    const std::size_t capacity = m_points.capacity();
    int y = m_minY;
    double prevLo = kEmpty, prevHi = -1;
    widenSpanAtRow(y, prevLo, prevHi);
    // With a fractional top edge the first line lies above the quad, so the scan starts one line
    // lower.
    if (prevLo == kEmpty) {
        ++y;
        widenSpanAtRow(y, prevLo, prevHi);
    }
    for (++y; y <= m_maxY + 1; ++y) {
        double lo = kEmpty, hi = -1;
        widenSpanAtRow(y, lo, hi);
        // Pixel row y - 1 lies between the lines y - 1 and y and takes the wider span of both. A
        // row is kept only if the quad reaches its lower line: a rectangle from 10.5 to 13.5 gives
        // rows 11 and 12.
        const int left = int(std::floor(std::min(prevLo, lo))), right = int(std::ceil(std::max(prevHi, hi)));
        if (lo != kEmpty)
            for (int x = left; x <= right && m_points.size() < capacity; ++x)
                m_points.push_back({x, y - 1});
        prevLo = lo;
        prevHi = hi;
    }
    m_pointCount = int(m_points.size());
}

bool PixelSampler::samplePoint(unsigned index, qint16& x, qint16& y) const
{
    if (index >= unsigned(m_pointCount))
        return false;
    x = qint16(m_points[index][0]);
    y = qint16(m_points[index][1]);
    return true;
}

bool PixelSampler::addSample(double r, double g, double b)
{
    if (m_samplesAdded >= m_pointCount)
        return false;
    const std::array<double, 3> s{std::pow(r, 1.0 / kGamma), std::pow(g, 1.0 / kGamma), std::pow(b, 1.0 / kGamma)};
    m_samples.push_back(s);
    for (int c = 0; c < 3; ++c)
        m_sums[c] += s[std::size_t(c)];
    ++m_samplesAdded;
    return true;
}

bool PixelSampler::GetPatchRGB(double& r, double& g, double& b)
{
    const int n = m_samplesAdded;
    if (n < 1)
        return false;
    double mean[3];
    // The sums are overwritten with the means, so a second call would divide them again. Averaging
    // takes place in linearised form: channel samples 0 and 1 give 0.5 raised to 1.6, about 0.33.
    for (int c = 0; c < 3; ++c)
        mean[c] = m_sums[c] = m_sums[c] / n;
    if (m_rejectOutliers) {
        // Rounded down, so fewer than 16 samples drop none and 100 drop 6.
        const int k = int(n * 0.0625);
        if (k > 0) {
            std::vector<Entry> entries;
            try {
                entries.resize(std::size_t(n));
            } catch (const std::bad_alloc&) {
                return false;
            }
            for (int i = 0; i < n; ++i) {
                double d2 = 0;
                for (int c = 0; c < 3; ++c) {
                    const double d = m_samples[std::size_t(i)][std::size_t(c)] - mean[c];
                    d2 += d * d;
                }
                // The inverse squared distance makes the farthest samples the lightest, which the
                // selection moves to the end. A sample exactly on the mean gets a huge weight
                // instead of a division by zero.
                entries[std::size_t(i)] = {d2 == 0.0 ? 1e20 : 1.0 / d2, i};
            }
            selectFarthestSamples(n, entries, k);
            double kept[3] = {0, 0, 0};
            // The first n - k entries are the kept ones, in no useful order; index leads back to
            // the sample, as only the entries were moved.
            for (int i = 0; i < n - k; ++i)
                for (int c = 0; c < 3; ++c)
                    kept[c] += m_samples[std::size_t(entries[std::size_t(i)].index)][std::size_t(c)];
            for (int c = 0; c < 3; ++c)
                mean[c] = kept[c] / (n - k);
        }
    }
    r = std::pow(mean[0], kGamma);
    g = std::pow(mean[1], kGamma);
    b = std::pow(mean[2], kGamma);
    return true;
}

void PixelSampler::copyImageQuad(double out[8]) const
{
    std::copy(m_imageQuad.begin(), m_imageQuad.end(), out);
}
