// The corner-pattern finder: normalised cross-correlation, exhaustive on the coarsest level of an
// image pyramid (scales only: a turn of a few degrees moves a pattern of a dozen pixels by less than
// one), then a compass search in position, scale and turn on every finer level. In a large image
// every place is first looked at on a coarser level (a sixteenth of the work a level, at two scales
// between the five), and each level up to the top one only around the best places of the one below.
#include "PatternSearch.h"
#include "Pieces.h"

#include <algorithm>
#include <cmath>

namespace corvexcamera {

namespace {

constexpr double kMinScale = 0.8;
constexpr double kMaxScale = 1.25;
constexpr int kScales = 5;                 // tried in the exhaustive search, kMinScale to kMaxScale
constexpr double kMaxDegrees = 6.0;
constexpr int kCandidates = 16;
constexpr int kMaxRounds = 100;            // compass steps a level, at most (the search's time stays bounded)
constexpr double kDropBelowBest = 0.3;     // score behind the best at which a place is given up
constexpr int kFineCandidates = 6;         // places kept past the coarsest refinement
constexpr int kCoarsePatternSide = 24;     // pixels of the pattern's smaller side on the top level
constexpr float kPeakFloor = 0.3f;         // the least score of a place the refinement starts from
constexpr std::size_t kMostPeaks = 4096;   // local maxima kept of a scale's places
// The exhaustive work (places times the pattern's pixels on a level) above which the places are
// looked at one level coarser, as long as the pattern keeps a smaller side of kScoutPatternSide
// pixels there; on the coarsest level at the scales kScoutScales (between the five: a place matching
// at any of the five matches one of them within 12 %). The best kScoutPlaces distinct places of a
// level (scoring kScoutFloor at least) are looked at on the next finer one, at every scale, within
// kScoutReach places each way.
constexpr double kExhaustiveWork = 64e6;
constexpr int kScoutPatternSide = 8;
constexpr int kScoutScales[] = {1, 3};
constexpr int kScoutPlaces = 64;
constexpr float kScoutFloor = 0.2f;
constexpr int kScoutReach = 4;

// The level-0 point of a point on a level, and back.
double toBase(double v, int level) { return (v + 0.5) * double(1 << level) - 0.5; }
double toLevel(double v, int level) { return (v + 0.5) / double(1 << level) - 0.5; }

// A side of the image on a level (each halving keeps at least one pixel).
int sideOn(int side, int level)
{
    for (int l = 0; l < level; ++l)
        side = std::max(1, side / 2);
    return side;
}

double scaleOf(int k) { return kMinScale * std::pow(kMaxScale / kMinScale, k / double(kScales - 1)); }

// Whether any of the places lies closer than `distance` to (x, y).
template <class Place>
bool nearAny(const std::vector<Place>& places, double x, double y, double distance)
{
    return std::any_of(places.begin(), places.end(),
                       [&](const Place& p) { return std::hypot(p.x - x, p.y - y) < distance; });
}

} // namespace

PatternSearch::Key PatternSearch::keyOf(int imageWidth, int imageHeight, const GreyImage& pattern)
{
    Key key;
    const int side = std::min(pattern.width, pattern.height);
    key.levels = 1;
    while ((side >> key.levels) >= kCoarsePatternSide && key.levels < 6)
        ++key.levels;
    // Both less their local means: the match rests on the pattern's own detail, not on where it is
    // light or dark as a whole, which a patch field or a turned corner shares with it.
    key.radius = std::max(2, side / 8);
    const int top = key.levels - 1;
    auto work = [&](int level) {
        return double(sideOn(imageWidth, level)) * sideOn(imageHeight, level) * sideOn(pattern.width, level)
             * sideOn(pattern.height, level);
    };
    key.searched = top;
    while (work(key.searched) > kExhaustiveWork && (side >> (key.searched + 1)) >= kScoutPatternSide)
        ++key.searched;
    return key;
}

std::shared_ptr<const PatternSearch::ImageLevels> PatternSearch::levelsOf(const GreyImage& image, const Key& key)
{
    return pyramidOf(image.lessLocalMean(key.radius), key);
}

std::shared_ptr<const PatternSearch::ImageLevels> PatternSearch::levelsOf(GreyImage&& image, const Key& key)
{
    GreyImage taken = std::move(image);
    taken.subtractLocalMean(key.radius);
    return pyramidOf(std::move(taken), key);
}

std::shared_ptr<const PatternSearch::ImageLevels> PatternSearch::pyramidOf(GreyImage&& levelZero, const Key& key)
{
    auto made = std::make_shared<ImageLevels>();
    made->key = key;
    made->pyramid.push_back(std::move(levelZero));
    for (int l = 1; l <= key.searched; ++l)
        made->pyramid.push_back(made->pyramid.back().halved());
    const GreyImage& last = made->pyramid.back();
    made->sums = WindowSums(last, 0, 0, last.width, last.height);
    return made;
}

PatternSearch::PatternSearch(std::shared_ptr<const ImageLevels> image, const GreyImage& pattern)
    : m_key(image->key), m_image(std::move(image)), m_levels(m_key.levels)
{
    const int radius = m_key.radius, searched = m_key.searched;
    m_pattern.push_back(pattern.lessLocalMean(radius));
    for (int l = 1; l <= searched; ++l)
        m_pattern.push_back(m_pattern.back().halved());
    const double tcx = (pattern.width - 1) / 2.0, tcy = (pattern.height - 1) / 2.0;
    for (int l = 0; l < m_levels; ++l) {
        const GreyImage& pat = m_pattern[std::size_t(l)];
        ScoredPixels scored;
        // The pattern's outermost ring is left out: there the image mixes the pattern with what
        // lies beyond it, which would pull the match towards a smaller scale.
        scored.ring = pat.width > 8 && pat.height > 8 ? 1 : 0;
        for (int i = scored.ring; i < pat.width - scored.ring; ++i)
            scored.qx.push_back(toBase(i, l) - tcx);
        for (int j = scored.ring; j < pat.height - scored.ring; ++j)
            scored.qy.push_back(toBase(j, l) - tcy);
        for (int j = scored.ring; j < pat.height - scored.ring; ++j)
            for (int i = scored.ring; i < pat.width - scored.ring; ++i) {
                const double t = pat.at(i, j);
                scored.sum += t;
                scored.squares += t * t;
            }
        m_pixels.push_back(std::move(scored));
    }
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
    const ScoredPixels& scored = m_pixels[std::size_t(level)];
    const double a = m.degrees * M_PI / 180.0, c = std::cos(a) * m.scale, s = std::sin(a) * m.scale;
    // toLevel's division by a power of two, as the (exact) product with its inverse.
    const double toLevelScale = 1.0 / double(1 << level);
    const int ring = scored.ring;
    // Where a pattern pixel falls on the level's image.
    auto at = [&](double qx, double qy, double& x, double& y) {
        x = (m.x + c * qx - s * qy + 0.5) * toLevelScale - 0.5;
        y = (m.y + s * qx + c * qy + 0.5) * toLevelScale - 0.5;
    };
    // The pattern's pixels all on the image, with a pixel to spare (the map is affine: its four
    // corners are): the pattern's own sums are those worked out once, the image sampled unchecked.
    bool inside = true;
    for (double qx : {scored.qx.front(), scored.qx.back()})
        for (double qy : {scored.qy.front(), scored.qy.back()}) {
            double x, y;
            at(qx, qy, x, y);
            inside = inside && x >= 1.0 && y >= 1.0 && x <= img.width - 2.0 && y <= img.height - 2.0;
        }
    double st = 0, si = 0, stt = 0, sii = 0, sti = 0;
    int n = 0;
    if (inside) {
        for (std::size_t j = 0; j < scored.qy.size(); ++j) {
            const double qy = scored.qy[j], sqy = s * qy, cqy = c * qy;
            const float* row = &pat.values[(j + std::size_t(ring)) * std::size_t(pat.width) + std::size_t(ring)];
            for (std::size_t i = 0; i < scored.qx.size(); ++i) {
                const double qx = scored.qx[i];
                const double x = (m.x + c * qx - sqy + 0.5) * toLevelScale - 0.5;
                const double y = (m.y + s * qx + cqy + 0.5) * toLevelScale - 0.5;
                const float v = img.sampleInside(x, y);
                const double t = row[i];
                si += v;
                sii += double(v) * v;
                sti += t * v;
            }
        }
        st = scored.sum;
        stt = scored.squares;
        n = int(scored.qx.size() * scored.qy.size());
    } else {
        for (std::size_t j = 0; j < scored.qy.size(); ++j)
            for (std::size_t i = 0; i < scored.qx.size(); ++i) {
                double x, y;
                at(scored.qx[i], scored.qy[j], x, y);
                float v;
                if (!img.sample(x, y, v))
                    continue;
                const double t = pat.at(int(i) + ring, int(j) + ring);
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

void PatternSearch::everyPlace(const std::vector<ScaledPattern>& patterns, std::vector<Candidate>& found) const
{
    const int top = m_levels - 1;
    const GreyImage& img = m_image->pyramid[std::size_t(top)];
    for (int k = 0; k < kScales; ++k) {
        const ScaledPattern& t = patterns[std::size_t(k)];
        if (t.values.empty())
            continue;
        const Places all{0, 0, img.width - t.width + 1, img.height - t.height + 1};
        std::vector<float> ncc(std::size_t(all.width) * all.height);
        correlate(img, m_image->sums, t, all, ncc.data(), true);
        for (const Peak& p : peaks(ncc.data(), all, all, kPeakFloor, kMostPeaks))
            found.push_back({toBase(p.x + (t.width - 1) / 2.0, top), toBase(p.y + (t.height - 1) / 2.0, top), scaleOf(k),
                             double(p.score)});
    }
}

// The best distinct places among local maxima (pattern centres, on level 0): at most kScoutPlaces,
// none within one pixel of the level of a better one.
std::vector<PatternSearch::Candidate> PatternSearch::bestPlaces(std::vector<Candidate> maxima, int level)
{
    std::stable_sort(maxima.begin(), maxima.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<Candidate> kept;
    const double step = double(1 << level);
    for (const Candidate& c : maxima) {
        if (int(kept.size()) >= kScoutPlaces)
            break;
        if (!nearAny(kept, c.x, c.y, step))
            kept.push_back(c);
    }
    return kept;
}

void PatternSearch::around(const std::vector<Candidate>& places, int level, const std::vector<ScaledPattern>& patterns,
                           float floor, std::vector<Candidate>& found) const
{
    // At every scale the places within kScoutReach of the one under each centre, scored with those
    // next to them so that their local maxima are those of every place.
    const GreyImage& img = m_image->pyramid[std::size_t(level)];
    std::vector<float> ncc;
    std::vector<std::array<int, 3>> taken;     // scale, x, y of the maxima found (windows overlap)
    for (const Candidate& c : places)
        for (int k = 0; k < kScales; ++k) {
            const ScaledPattern& t = patterns[std::size_t(k)];
            if (t.values.empty())
                continue;
            const int nw = img.width - t.width + 1, nh = img.height - t.height + 1;
            const int px = int(std::lround(toLevel(c.x, level) - (t.width - 1) / 2.0));
            const int py = int(std::lround(toLevel(c.y, level) - (t.height - 1) / 2.0));
            auto clipped = [&](int reach) {
                const int x0 = std::max(0, px - reach), y0 = std::max(0, py - reach);
                return Places{x0, y0, std::min(nw, px + reach + 1) - x0, std::min(nh, py + reach + 1) - y0};
            };
            const Places look = clipped(kScoutReach), computed = clipped(kScoutReach + 1);
            if (look.width <= 0 || look.height <= 0)
                continue;
            const WindowSums sums(img, computed.x, computed.y, computed.width + t.width - 1, computed.height + t.height - 1);
            ncc.resize(std::size_t(computed.width) * computed.height);
            correlate(img, sums, t, computed, ncc.data(), false);
            for (const Peak& p : peaks(ncc.data(), computed, look, floor, kMostPeaks)) {
                const std::array<int, 3> key{k, p.x, p.y};
                if (std::find(taken.begin(), taken.end(), key) != taken.end())
                    continue;
                taken.push_back(key);
                found.push_back({toBase(p.x + (t.width - 1) / 2.0, level), toBase(p.y + (t.height - 1) / 2.0, level),
                                 scaleOf(k), double(p.score)});
            }
        }
}

void PatternSearch::throughCoarser(const std::vector<ScaledPattern>& patterns, std::vector<Candidate>& found) const
{
    const int top = m_levels - 1, coarse = m_key.searched;
    // Every place on the coarsest level, at the scout scales.
    const GreyImage& below = m_image->pyramid[std::size_t(coarse)];
    std::vector<Candidate> maxima;
    for (int k : kScoutScales) {
        const ScaledPattern t = ScaledPattern::of(m_pattern[std::size_t(coarse)], scaleOf(k));
        if (t.norm == 0.0 || t.width > below.width || t.height > below.height)
            continue;
        const Places all{0, 0, below.width - t.width + 1, below.height - t.height + 1};
        std::vector<float> ncc(std::size_t(all.width) * all.height);
        correlate(below, m_image->sums, t, all, ncc.data(), true);
        for (const Peak& p : peaks(ncc.data(), all, all, kScoutFloor, kMostPeaks))
            maxima.push_back({toBase(p.x + (t.width - 1) / 2.0, coarse), toBase(p.y + (t.height - 1) / 2.0, coarse),
                              scaleOf(k), double(p.score)});
    }
    // Level by level up to the top, around the best places of the level below: the top level's
    // local maxima there are those the search refines.
    for (int level = coarse - 1; level > top; --level) {
        std::vector<ScaledPattern> scaled(kScales);
        const GreyImage& img = m_image->pyramid[std::size_t(level)];
        for (int k = 0; k < kScales; ++k) {
            ScaledPattern t = ScaledPattern::of(m_pattern[std::size_t(level)], scaleOf(k));
            if (t.norm != 0.0 && t.width <= img.width && t.height <= img.height)
                scaled[std::size_t(k)] = std::move(t);
        }
        std::vector<Candidate> next;
        around(bestPlaces(std::move(maxima), level + 1), level, scaled, kScoutFloor, next);
        maxima = std::move(next);
    }
    around(bestPlaces(std::move(maxima), top + 1), top, patterns, kPeakFloor, found);
}

int PatternSearch::run(PatternMatch& best)
{
    const int top = m_levels - 1;
    const GreyImage& img = m_image->pyramid[std::size_t(top)];
    if (m_pattern.front().width > m_image->pyramid.front().width || m_pattern.front().height > m_image->pyramid.front().height)
        return 79;
    // The top level's pattern at each scale (none where it does not fit in the image or has no contrast).
    std::vector<ScaledPattern> patterns(kScales);
    bool anyContrast = false;
    for (int k = 0; k < kScales; ++k) {
        ScaledPattern t = ScaledPattern::of(m_pattern[std::size_t(top)], scaleOf(k));
        if (t.width > img.width || t.height > img.height || t.norm == 0.0)
            continue;
        anyContrast = true;
        patterns[std::size_t(k)] = std::move(t);
    }
    if (!anyContrast)
        return 14;
    std::vector<Candidate> found;
    if (m_key.searched == top)
        everyPlace(patterns, found);
    else
        throughCoarser(patterns, found);
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const double apart = 0.5 * std::min(m_pattern.front().width, m_pattern.front().height);
    std::vector<PatternMatch> refined;
    for (const Candidate& c : found) {
        if (int(refined.size()) >= kCandidates)
            break;
        if (nearAny(refined, c.x, c.y, apart))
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
