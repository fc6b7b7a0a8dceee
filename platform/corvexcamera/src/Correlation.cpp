// The exhaustive correlation: sixteen neighbouring places at a time in four-float lanes, the
// windows' sums from summed-area tables, and the local maxima of the scores.
#include "Correlation.h"
#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvexcamera {

namespace {

// Four floats side by side, for the correlation's inner loop (four of them a step).
constexpr int kLanes = 4;
typedef float Lanes __attribute__((vector_size(kLanes * sizeof(float))));
typedef int Mask __attribute__((vector_size(kLanes * sizeof(int))));

Lanes loadLanes(const float* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// acc[p] = the sum over the pattern's pixels of each one's weight times the image under it, the
// pattern's top-left pixel on rows[p], for the `count` places p of one row (rows: the image from
// the first place on, `stride` values a line). Sixteen neighbouring places at a time: every pattern
// pixel adds its weight times the image under it to each place's sum, pixel by pixel in the same
// order for every place (the lanes hold the sixteen sums while the pattern is walked).
void rowOfPlaces(const float* rows, std::size_t stride, const ScaledPattern& pattern, int count, float* acc)
{
    const int tw = pattern.width, th = pattern.height;
    const float* t = pattern.values.data();
    int place = 0;
    for (; place + 4 * kLanes <= count; place += 4 * kLanes) {
        Lanes a0 = {}, a1 = {}, a2 = {}, a3 = {};
        for (int j = 0; j < th; ++j) {
            const float* row = rows + std::size_t(j) * stride + place;
            const float* tr = t + std::size_t(j) * tw;
            int i = 0;
            // Four pattern pixels a step: the image under the sixteen places for all four is five
            // loads (the last one ends where the fourth pixel's last place reads), each pixel's
            // lanes shifted out of them; the products and sums are those of one pixel at a time.
            for (; i + kLanes <= tw; i += kLanes) {
                const Lanes w = loadLanes(tr + i);
                const Lanes l0 = loadLanes(row + i), l1 = loadLanes(row + i + kLanes),
                            l2 = loadLanes(row + i + 2 * kLanes), l3 = loadLanes(row + i + 3 * kLanes),
                            l4 = loadLanes(row + i + 4 * kLanes - 1);
                Lanes b = __builtin_shuffle(w, Mask{0, 0, 0, 0});
                a0 += b * l0;
                a1 += b * l1;
                a2 += b * l2;
                a3 += b * l3;
                b = __builtin_shuffle(w, Mask{1, 1, 1, 1});
                a0 += b * __builtin_shuffle(l0, l1, Mask{1, 2, 3, 4});
                a1 += b * __builtin_shuffle(l1, l2, Mask{1, 2, 3, 4});
                a2 += b * __builtin_shuffle(l2, l3, Mask{1, 2, 3, 4});
                a3 += b * __builtin_shuffle(l3, l4, Mask{1, 2, 3, 5});
                b = __builtin_shuffle(w, Mask{2, 2, 2, 2});
                a0 += b * __builtin_shuffle(l0, l1, Mask{2, 3, 4, 5});
                a1 += b * __builtin_shuffle(l1, l2, Mask{2, 3, 4, 5});
                a2 += b * __builtin_shuffle(l2, l3, Mask{2, 3, 4, 5});
                a3 += b * __builtin_shuffle(l3, l4, Mask{2, 3, 5, 6});
                b = __builtin_shuffle(w, Mask{3, 3, 3, 3});
                a0 += b * __builtin_shuffle(l0, l1, Mask{3, 4, 5, 6});
                a1 += b * __builtin_shuffle(l1, l2, Mask{3, 4, 5, 6});
                a2 += b * __builtin_shuffle(l2, l3, Mask{3, 4, 5, 6});
                a3 += b * l4;
            }
            for (; i < tw; ++i) {
                const float w = tr[i];
                a0 += w * loadLanes(row + i);
                a1 += w * loadLanes(row + i + kLanes);
                a2 += w * loadLanes(row + i + 2 * kLanes);
                a3 += w * loadLanes(row + i + 3 * kLanes);
            }
        }
        float* out = acc + place;
        std::memcpy(out, &a0, sizeof a0);
        std::memcpy(out + kLanes, &a1, sizeof a1);
        std::memcpy(out + 2 * kLanes, &a2, sizeof a2);
        std::memcpy(out + 3 * kLanes, &a3, sizeof a3);
    }
    // The rest four places at a time, then one by one.
    for (; place + kLanes <= count; place += kLanes) {
        Lanes a0 = {};
        for (int j = 0; j < th; ++j) {
            const float* row = rows + std::size_t(j) * stride + place;
            const float* tr = t + std::size_t(j) * tw;
            for (int i = 0; i < tw; ++i)
                a0 += tr[i] * loadLanes(row + i);
        }
        std::memcpy(acc + place, &a0, sizeof a0);
    }
    for (; place < count; ++place) {
        float a = 0.0f;
        for (int j = 0; j < th; ++j) {
            const float* row = rows + std::size_t(j) * stride + place;
            const float* tr = t + std::size_t(j) * tw;
            for (int i = 0; i < tw; ++i)
                a += tr[i] * row[i];
        }
        acc[place] = a;
    }
}

} // namespace

ScaledPattern ScaledPattern::of(const GreyImage& pat, double scale)
{
    ScaledPattern out;
    out.width = std::max(2, int(std::lround(pat.width * scale)));
    out.height = std::max(2, int(std::lround(pat.height * scale)));
    const int tw = out.width, th = out.height;
    std::vector<float>& t = out.values;
    t.resize(std::size_t(tw) * th);
    double mean = 0;
    for (int j = 0; j < th; ++j)
        for (int i = 0; i < tw; ++i) {
            float v = 0;
            pat.sample(std::clamp((i + 0.5) / scale - 0.5, 0.0, double(pat.width - 1)),
                       std::clamp((j + 0.5) / scale - 0.5, 0.0, double(pat.height - 1)), v);
            t[std::size_t(j) * tw + i] = v;
            mean += v;
        }
    mean /= double(t.size());
    double norm = 0;
    for (float& v : t) {
        v = float(v - mean);
        norm += double(v) * v;
    }
    out.norm = norm <= 1e-9 ? 0.0 : std::sqrt(norm);
    return out;
}

WindowSums::WindowSums(const GreyImage& image, int left, int top, int width, int height)
    : m_left(left), m_top(top), m_stride(width + 1)
{
    const int W = width, H = height;
    m_sum.assign(std::size_t(W + 1) * (H + 1), 0.0);
    m_squares.assign(m_sum.size(), 0.0);
    std::vector<double>& sum = m_sum;
    std::vector<double>& sq = m_squares;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double v = image.at(left + x, top + y);
            const std::size_t i = std::size_t(y + 1) * (W + 1) + (x + 1);
            sum[i] = v + sum[i - 1] + sum[i - (W + 1)] - sum[i - (W + 1) - 1];
            sq[i] = v * v + sq[i - 1] + sq[i - (W + 1)] - sq[i - (W + 1) - 1];
        }
}

void correlate(const GreyImage& image, const WindowSums& sums, const ScaledPattern& pattern, const Places& places,
               float* out, bool threaded)
{
    const double n = double(pattern.width) * pattern.height;
    const int rows = places.height, count = places.width;
    // A line of sums for each piece, made before the pieces start.
    std::vector<std::vector<float>> lines(std::size_t(threaded ? pieceCount(rows) : 1), std::vector<float>(std::size_t(count)));
    auto body = [&](int piece, int firstRow, int endRow) {
        float* acc = lines[std::size_t(piece)].data();
        for (int r = firstRow; r < endRow; ++r) {
            const int y = places.y + r;
            rowOfPlaces(&image.values[std::size_t(y) * image.width + places.x], std::size_t(image.width), pattern, count, acc);
            float* o = out + std::size_t(r) * count;
            for (int i = 0; i < count; ++i) {
                // A place against the pattern is no local maximum of any floor: 0 does for it.
                if (!(acc[i] > 0.0f)) {
                    o[i] = 0.0f;
                    continue;
                }
                double s1, s2;
                sums.of(places.x + i, y, pattern.width, pattern.height, s1, s2);
                const double var = s2 - s1 * s1 / n;
                o[i] = var > 1e-9 ? float(acc[i] / (pattern.norm * std::sqrt(var))) : 0.0f;
            }
        }
    };
    if (threaded)
        inPieces(rows, body);
    else
        body(0, 0, rows);
}

std::vector<Peak> peaks(const float* scores, const Places& computed, const Places& look, float floor, std::size_t most)
{
    std::vector<Peak> out;
    const int w = computed.width, h = computed.height;
    for (int y = look.y - computed.y; y < look.y - computed.y + look.height; ++y)
        for (int x = look.x - computed.x; x < look.x - computed.x + look.width; ++x) {
            const float v = scores[std::size_t(y) * w + x];
            if (v < floor)
                continue;
            bool peak = true;
            for (int dy = -1; dy <= 1 && peak; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if ((dx || dy) && xx >= 0 && yy >= 0 && xx < w && yy < h && scores[std::size_t(yy) * w + xx] > v) {
                        peak = false;
                        break;
                    }
                }
            if (peak)
                out.push_back({computed.x + x, computed.y + y, v});
        }
    if (out.size() > most) {
        // The best, back in the order of the rows.
        std::nth_element(out.begin(), out.begin() + std::ptrdiff_t(most), out.end(),
                         [](const Peak& a, const Peak& b) { return a.score > b.score; });
        out.resize(most);
        std::sort(out.begin(), out.end(), [](const Peak& a, const Peak& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    }
    return out;
}

} // namespace corvexcamera
