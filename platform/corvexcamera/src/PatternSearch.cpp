// The corner-pattern finder: normalised cross-correlation, exhaustive on the coarsest level of an
// image pyramid (scales only: a turn of a few degrees moves a pattern of a dozen pixels by less than
// one), then a compass search in position, scale and turn on every finer level.
#include "PatternSearch.h"
#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvexcamera {

namespace {

constexpr double kMinScale = 0.8;
constexpr double kMaxScale = 1.25;
constexpr double kMaxDegrees = 6.0;
constexpr int kCandidates = 16;
constexpr int kMaxRounds = 100;
constexpr double kDropBelowBest = 0.3;     // score behind the best at which a place is given up
constexpr int kFineCandidates = 6;         // places kept past the coarsest refinement           // compass steps a level, at most (the search's time stays bounded)
constexpr int kCoarsePatternSide = 24;     // pixels of the pattern's smaller side on the top level

// The level-0 point of a point on a level.
double toBase(double v, int level) { return (v + 0.5) * double(1 << level) - 0.5; }

struct Candidate {
    double x, y, scale, score;
};

// Four floats side by side, for the exhaustive correlation's inner loop (four of them a step).
constexpr int kLanes = 4;
typedef float Lanes __attribute__((vector_size(kLanes * sizeof(float))));
typedef int Mask __attribute__((vector_size(kLanes * sizeof(int))));

Lanes loadLanes(const float* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

PatternSearch::PatternSearch(const GreyImage& image, const GreyImage& pattern, SharedLevels* shared)
{
    const int side = std::min(pattern.width, pattern.height);
    m_levels = 1;
    while ((side >> m_levels) >= kCoarsePatternSide && m_levels < 6)
        ++m_levels;
    // Both less their local means: the match rests on the pattern's own detail, not on where it is
    // light or dark as a whole, which a patch field or a turned corner shares with it.
    const int radius = std::max(2, side / 8);
    if (shared)
        for (const auto& made : *shared)
            if (made->radius == radius && made->levels == m_levels)
                m_image = made;
    if (!m_image) {
        auto made = std::make_shared<ImageLevels>();
        made->radius = radius;
        made->levels = m_levels;
        made->pyramid.push_back(image.lessLocalMean(radius));
        for (int l = 1; l < m_levels; ++l)
            made->pyramid.push_back(made->pyramid.back().halved());
        const GreyImage& top = made->pyramid.back();
        const int W = top.width, H = top.height;
        made->sum.assign(std::size_t(W + 1) * (H + 1), 0.0);
        made->squares.assign(made->sum.size(), 0.0);
        std::vector<double>& sum = made->sum;
        std::vector<double>& sq = made->squares;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double v = top.at(x, y);
                const std::size_t i = std::size_t(y + 1) * (W + 1) + (x + 1);
                sum[i] = v + sum[i - 1] + sum[i - (W + 1)] - sum[i - (W + 1) - 1];
                sq[i] = v * v + sq[i - 1] + sq[i - (W + 1)] - sq[i - (W + 1) - 1];
            }
        m_image = made;
        if (shared)
            shared->push_back(m_image);
    }
    m_pattern.push_back(pattern.lessLocalMean(radius));
    for (int l = 1; l < m_levels; ++l)
        m_pattern.push_back(m_pattern.back().halved());
}

std::array<Point2, 4> PatternSearch::corners(const PatternMatch& m) const
{
    const GreyImage& p = m_pattern.front();
    const double a = m.degrees * M_PI / 180.0, c = std::cos(a) * m.scale, s = std::sin(a) * m.scale;
    const double tcx = (p.width - 1) / 2.0, tcy = (p.height - 1) / 2.0;
    auto map = [&](double px, double py) {
        const double dx = px - tcx, dy = py - tcy;
        return Point2{m.x + c * dx - s * dy, m.y + s * dx + c * dy};
    };
    const double l = -0.5, t = -0.5, r = p.width - 0.5, b = p.height - 0.5;
    return {map(l, t), map(r, t), map(l, b), map(r, b)};
}

// The correlation of the pattern's pixels on a level with the image under them, the pattern placed
// by the match (the image sampled bilinearly). A placement that leaves a tenth of the pattern off the
// image scores -1.
double PatternSearch::score(int level, const PatternMatch& m) const
{
    const GreyImage& pat = m_pattern[std::size_t(level)];
    const GreyImage& img = m_image->pyramid[std::size_t(level)];
    const GreyImage& base = m_pattern.front();
    const double a = m.degrees * M_PI / 180.0, c = std::cos(a) * m.scale, s = std::sin(a) * m.scale;
    const double tcx = (base.width - 1) / 2.0, tcy = (base.height - 1) / 2.0;
    double st = 0, si = 0, stt = 0, sii = 0, sti = 0;
    int n = 0;
    // The pattern's outermost ring is left out: there the image mixes the pattern with what lies
    // beyond it, which would pull the match towards a smaller scale.
    const int ring = pat.width > 8 && pat.height > 8 ? 1 : 0;
    // toLevel's division by a power of two, as the (exact) product with its inverse.
    const double toLevelScale = 1.0 / double(1 << level);
    for (int j = ring; j < pat.height - ring; ++j) {
        const double qy = toBase(j, level) - tcy;
        for (int i = ring; i < pat.width - ring; ++i) {
            const double qx = toBase(i, level) - tcx;
            const double X = m.x + c * qx - s * qy, Y = m.y + s * qx + c * qy;
            float v;
            if (!img.sample((X + 0.5) * toLevelScale - 0.5, (Y + 0.5) * toLevelScale - 0.5, v))
                continue;
            const double t = pat.at(i, j);
            st += t;
            si += v;
            stt += t * t;
            sii += double(v) * v;
            sti += t * v;
            ++n;
        }
    }
    if (n < 4 || n < 0.9 * (pat.width - 2 * ring) * (pat.height - 2 * ring))
        return -1.0;
    const double vt = stt - st * st / n, vi = sii - si * si / n;
    if (vt <= 1e-12 || vi <= 1e-12)
        return 0.0;
    return (sti - st * si / n) / std::sqrt(vt * vi);
}

void PatternSearch::refine(PatternMatch& m, int level) const
{
    // Places already scored on this level (the compass search steps back onto where it came
    // from, a clamped step stays where it is): their score is taken again, not worked out again.
    struct Scored {
        double x, y, scale, degrees, score;
    };
    std::array<Scored, 32> seen;
    std::size_t seenCount = 0, seenNext = 0;
    auto scoreOf = [&](const PatternMatch& t) {
        for (std::size_t k = 0; k < seenCount; ++k)
            if (seen[k].x == t.x && seen[k].y == t.y && seen[k].scale == t.scale && seen[k].degrees == t.degrees)
                return seen[k].score;
        const double v = score(level, t);
        seen[seenNext] = {t.x, t.y, t.scale, t.degrees, v};
        seenNext = (seenNext + 1) % seen.size();
        seenCount = std::min(seen.size(), seenCount + 1);
        return v;
    };
    {
        const double unit = double(1 << level);
        if (level < m_levels - 1 || m_levels == 1) {
            // The turn is first looked for on the finer levels, where a few degrees show.
            if (level == std::max(0, m_levels - 2)) {
                PatternMatch best = m;
                best.score = scoreOf(m);
                for (double d = -kMaxDegrees; d <= kMaxDegrees + 1e-9; d += 1.0) {
                    PatternMatch t = m;
                    t.degrees = d;
                    t.score = scoreOf(t);
                    if (t.score > best.score)
                        best = t;
                }
                m = best;
            }
        }
        m.score = scoreOf(m);
        double stepXY = unit, stepScale = 0.02 * unit / double(1 << (m_levels - 1)) + 0.004, stepDeg = 0.5 * unit;
        const double minXY = level == 0 ? 0.02 : unit / 4, minScale = level == 0 ? 0.0005 : 0.002,
                     minDeg = level == 0 ? 0.01 : 0.1;
        for (int round = 0; round < kMaxRounds; ++round) {
            bool moved = false;
            for (int p = 0; p < 4; ++p) {
                for (int sign = -1; sign <= 1; sign += 2) {
                    PatternMatch t = m;
                    switch (p) {
                    case 0: t.x += sign * stepXY; break;
                    case 1: t.y += sign * stepXY; break;
                    case 2: t.scale = std::clamp(t.scale + sign * stepScale, kMinScale, kMaxScale); break;
                    default: t.degrees = std::clamp(t.degrees + sign * stepDeg, -kMaxDegrees, kMaxDegrees); break;
                    }
                    t.score = scoreOf(t);
                    if (t.score > m.score + 1e-9) {
                        m = t;
                        moved = true;
                        break;
                    }
                }
            }
            if (!moved) {
                if (stepXY <= minXY && stepScale <= minScale && stepDeg <= minDeg)
                    break;
                stepXY = std::max(minXY, stepXY / 2);
                stepScale = std::max(minScale, stepScale / 2);
                stepDeg = std::max(minDeg, stepDeg / 2);
            }
        }
    }
}

int PatternSearch::run(PatternMatch& best)
{
    const int top = m_levels - 1;
    const GreyImage& img = m_image->pyramid[std::size_t(top)];
    const GreyImage& pat = m_pattern[std::size_t(top)];
    if (m_pattern.front().width > m_image->pyramid.front().width || m_pattern.front().height > m_image->pyramid.front().height)
        return 79;

    // Integral images of the top level for the windows' sums (made with the levels, shared).
    const int W = img.width, H = img.height;
    const std::vector<double>& sum = m_image->sum;
    const std::vector<double>& sq = m_image->squares;
    auto box = [&](const std::vector<double>& t, int x, int y, int w, int h) {
        return t[std::size_t(y + h) * (W + 1) + (x + w)] - t[std::size_t(y) * (W + 1) + (x + w)]
             - t[std::size_t(y + h) * (W + 1) + x] + t[std::size_t(y) * (W + 1) + x];
    };

    std::vector<Candidate> found;
    bool anyContrast = false;
    for (int k = 0; k < 5; ++k) {
        const double scale = kMinScale * std::pow(kMaxScale / kMinScale, k / 4.0);
        const int tw = std::max(2, int(std::lround(pat.width * scale))), th = std::max(2, int(std::lround(pat.height * scale)));
        if (tw > W || th > H)
            continue;
        // The pattern resampled to this scale, mean removed.
        std::vector<float> t(std::size_t(tw) * th);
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
        if (norm <= 1e-9)
            continue;
        anyContrast = true;
        norm = std::sqrt(norm);
        const double n = double(tw) * th;
        const int nw = W - tw + 1, nh = H - th + 1;
        std::vector<float> ncc(std::size_t(nw) * nh, -1.0f);
        // Row by row of places, sixteen neighbouring places at a time: every pattern pixel adds its
        // weight times the image under it to each place's sum, pixel by pixel in the same order for
        // every place (the lanes hold the sixteen sums while the pattern is walked). The rows are
        // shared out among threads, each with a line of sums of its own.
        std::vector<std::vector<float>> sums(std::size_t(pieceCount(nh)), std::vector<float>(std::size_t(nw), 0.0f));
        inPieces(nh, [&](int piece, int firstRow, int endRow) {
        std::vector<float>& acc = sums[std::size_t(piece)];
        for (int y = firstRow; y < endRow; ++y) {
            const float* rows = &img.values[std::size_t(y) * W];
            int place = 0;
            for (; place + 4 * kLanes <= nw; place += 4 * kLanes) {
                Lanes a0 = {}, a1 = {}, a2 = {}, a3 = {};
                for (int j = 0; j < th; ++j) {
                    const float* row = rows + std::size_t(j) * W + place;
                    const float* tr = &t[std::size_t(j) * tw];
                    int i = 0;
                    // Four pattern pixels a step: the image under the sixteen places for all four
                    // is five loads (the last one ends where the fourth pixel's last place reads),
                    // each pixel's lanes shifted out of them; the products and sums are those of
                    // one pixel at a time.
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
                float* out = &acc[std::size_t(place)];
                std::memcpy(out, &a0, sizeof a0);
                std::memcpy(out + kLanes, &a1, sizeof a1);
                std::memcpy(out + 2 * kLanes, &a2, sizeof a2);
                std::memcpy(out + 3 * kLanes, &a3, sizeof a3);
            }
            // The rest four places at a time, then one by one.
            for (; place + kLanes <= nw; place += kLanes) {
                Lanes a0 = {};
                for (int j = 0; j < th; ++j) {
                    const float* row = rows + std::size_t(j) * W + place;
                    const float* tr = &t[std::size_t(j) * tw];
                    for (int i = 0; i < tw; ++i)
                        a0 += tr[i] * loadLanes(row + i);
                }
                std::memcpy(&acc[std::size_t(place)], &a0, sizeof a0);
            }
            for (; place < nw; ++place) {
                float a = 0.0f;
                for (int j = 0; j < th; ++j) {
                    const float* row = rows + std::size_t(j) * W + place;
                    const float* tr = &t[std::size_t(j) * tw];
                    for (int i = 0; i < tw; ++i)
                        a += tr[i] * row[i];
                }
                acc[std::size_t(place)] = a;
            }
            for (int x = 0; x < nw; ++x) {
                const double s1 = box(sum, x, y, tw, th), s2 = box(sq, x, y, tw, th);
                const double var = s2 - s1 * s1 / n;
                ncc[std::size_t(y) * nw + x] = var > 1e-9 ? float(acc[std::size_t(x)] / (norm * std::sqrt(var))) : 0.0f;
            }
        }
        });
        // Local maxima of this scale.
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                const float v = ncc[std::size_t(y) * nw + x];
                if (v < 0.3f)
                    continue;
                bool peak = true;
                for (int dy = -1; dy <= 1 && peak; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if ((dx || dy) && xx >= 0 && yy >= 0 && xx < nw && yy < nh && ncc[std::size_t(yy) * nw + xx] > v) {
                            peak = false;
                            break;
                        }
                    }
                if (peak)
                    found.push_back({toBase(x + (tw - 1) / 2.0, top), toBase(y + (th - 1) / 2.0, top), scale, v});
            }
    }
    if (!anyContrast)
        return 14;
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const double apart = 0.5 * std::min(m_pattern.front().width, m_pattern.front().height);
    std::vector<PatternMatch> refined;
    for (const Candidate& c : found) {
        if (int(refined.size()) >= kCandidates)
            break;
        bool near = false;
        for (const PatternMatch& r : refined)
            near = near || std::hypot(r.x - c.x, r.y - c.y) < apart;
        if (near)
            continue;
        PatternMatch m;
        m.x = c.x;
        m.y = c.y;
        m.scale = c.scale;
        m.score = c.score;
        refined.push_back(m);
    }
    // Level by level; places far below the best are dropped on the way down (they cannot come within
    // kAmbiguity of it), so the finest levels refine a few.
    auto byScore = [](const PatternMatch& a, const PatternMatch& b) { return a.score > b.score; };
    for (int level = m_levels - 1; level >= 0 && !refined.empty(); --level) {
        // Each place refined on its own (side by side).
        inPieces(int(refined.size()), [&](int, int first, int end) {
            for (int i = first; i < end; ++i)
                refine(refined[std::size_t(i)], level);
        });
        std::sort(refined.begin(), refined.end(), byScore);
        const double floor = refined.front().score - kDropBelowBest;
        while (refined.size() > 1 && (refined.back().score < floor || int(refined.size()) > kFineCandidates))
            refined.pop_back();
    }
    if (refined.empty() || refined.front().score < kMinScore)
        return 79;
    best = refined.front();
    for (std::size_t i = 1; i < refined.size(); ++i)
        if (std::hypot(refined[i].x - best.x, refined[i].y - best.y) >= apart * best.scale
            && refined[i].score >= best.score - kAmbiguity)
            return 80;
    return 0;
}

} // namespace corvexcamera
