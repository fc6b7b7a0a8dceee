// Whole-target recognition: on a reduced copy of the image, the regions without edges (after a
// light blur) are the patches and the dark ground between them; the regions of the commonest size
// and a compact shape are the patches. Their centres, taken back through the map fixed by the four
// extreme ones, fall into columns and rows; a least-squares homography from lattice places to
// centres gives the patch field, and every cell centre is then checked to be uniform.
#include "TargetRecognition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvexcamera {

namespace {

// The reduction factor is a power of two, so a 6000-pixel side is divided by 8 to 750, and 1001
// pixels already by 2 to 500.
constexpr int kWorkingSide = 1000;       // the reduced copy's longer side, at most
constexpr double kMaxCellSpread = 0.05;  // standard deviation of a uniform cell's centre, per channel

// The centre is sx / area, sy / area in reduced-copy pixels. The minima start huge and the maxima
// at -1 so that the first pixel sets all four bounds.
struct Region {
    long long area = 0;
    double sx = 0, sy = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool border = false;
};

// The point is inside when it lies on the same side of all four edges, so either winding works,
// but the quad must be convex. A zero cross product, a point on an edge's line, decides nothing,
// so points on the outline count as inside.
bool insideQuad(const std::array<Point2, 4>& q, double x, double y)
{
    // Z order to a ring: TL, TR, BR, BL.
    const Point2 ring[4] = {q[0], q[1], q[3], q[2]};
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point2 a = ring[i], b = ring[(i + 1) % 4];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0)
            continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

// Groups sorted values where the gaps exceed half the largest gap; the group of each value.
int clusters(const std::vector<double>& values, std::vector<int>& group)
{
    // Indices are sorted rather than the values, so that each group number can be written back at
    // its value's own place.
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    double maxGap = 0;
    for (std::size_t i = 1; i < order.size(); ++i)
        maxGap = std::max(maxGap, values[order[i]] - values[order[i - 1]]);
    group.assign(values.size(), 0);
    int g = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // For 0, 0.01, 0.5, 0.51, 1 the largest gap is 0.49, so gaps above 0.245 split and the
        // groups are 0, 0, 1, 1, 2. The strict comparison keeps equal values, whose largest gap is
        // 0, in one group.
        if (i > 0 && values[order[i]] - values[order[i - 1]] > 0.5 * maxGap)
            ++g;
        group[order[i]] = g;
    }
    return g + 1;
}

// Takes 25 samples from the full-size image, not the blurred copy, at up to 0.15 of a cell either
// side of the centre. That keeps clear of the patch edges even if the lattice is slightly off. One
// sample outside the image fails the cell.
bool cellUniform(const ScanImage& image, const Homography& h, int c, int r)
{
    double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    int n = 0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const Point2 p = h.map({c + 0.075 * i, r + 0.075 * j});
            const int x = int(std::lround(p.x)), y = int(std::lround(p.y));
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                return false;
            const std::uint16_t* px = image.pixel(x, y);
            for (int k = 0; k < 3; ++k) {
                const double v = px[k] / 65535.0;
                sum[k] += v;
                sq[k] += v * v;
            }
            ++n;
        }
    for (int k = 0; k < 3; ++k) {
        // Comparing variances needs no square root. If 5 of the 25 samples differ from the rest by
        // 0.1, the variance is 0.2 * 0.8 * 0.01 = 0.0016, under the limit of 0.0025; a difference
        // of 0.2 gives 0.0064 and fails.
        const double mean = sum[k] / n, var = sq[k] / n - mean * mean;
        if (var > kMaxCellSpread * kMaxCellSpread)
            return false;
    }
    return true;
}

} // namespace

// Returns 0 on success and 79 on every failure; the outputs are written only after the last check,
// so a failure leaves them untouched. Both quads are in full-size pixels, in Z order: top left,
// top right, bottom left, bottom right.
int TargetRecognition::run(const ScanImage& image, const std::array<Point2, 4>& within, std::array<Point2, 4>& corners,
                           int* rowsOut, int* columnsOut)
{
    int f = 1;
    while (std::max(image.width(), image.height()) / f > kWorkingSide)
        f *= 2;
    // The division drops up to f - 1 pixels at the right and bottom, which keeps every f x f block
    // below within the image.
    const int W = std::max(1, image.width() / f), H = std::max(1, image.height() / f);
    if (W < 8 || H < 8)
        return 79;
    // The reduced copy, three channels, blurred by two 3 x 3 boxes.
    std::vector<float> rgb(std::size_t(W) * H * 3, 0.0f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < 3; ++k) {
                double s = 0;
                for (int j = 0; j < f; ++j)
                    for (int i = 0; i < f; ++i)
                        s += image.pixel(x * f + i, y * f + j)[k];
                rgb[(std::size_t(y) * W + x) * 3 + k] = float(s / (65535.0 * f * f));
            }
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass writes to a second buffer, since blurring in place would mix in neighbours
        // already blurred.
        std::vector<float> out(rgb.size());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int k = 0; k < 3; ++k) {
                    float s = 0;
                    // Counts the neighbours that exist (4 in a corner, 6 on a side, 9 elsewhere),
                    // so the borders are not darkened.
                    int n = 0;
                    for (int j = std::max(0, y - 1); j <= std::min(H - 1, y + 1); ++j)
                        for (int i = std::max(0, x - 1); i <= std::min(W - 1, x + 1); ++i, ++n)
                            s += rgb[(std::size_t(j) * W + i) * 3 + k];
                    out[(std::size_t(y) * W + x) * 3 + k] = s / float(n);
                }
        rgb.swap(out);
    }
    // Uniform: no channel changes by more than the threshold across a pixel; inside the quad.
    std::vector<std::uint8_t> mask(std::size_t(W) * H, 0);
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            float g = 0;
            for (int k = 0; k < 3; ++k) {
                const float dx = rgb[(std::size_t(y) * W + x + 1) * 3 + k] - rgb[(std::size_t(y) * W + x - 1) * 3 + k];
                const float dy = rgb[(std::size_t(y + 1) * W + x) * 3 + k] - rgb[(std::size_t(y - 1) * W + x) * 3 + k];
                // The differences span two pixels, hence the half. Taking the largest channel
                // keeps an edge between colours of equal brightness visible.
                g = std::max(g, 0.5f * (std::fabs(dx) + std::fabs(dy)));
            }
            // The centre of the block in full-size pixels: with f = 4, x = 10 covers 40 to 43 and
            // gives 41.5. Region centres are converted the same way later.
            const double fx = x * f + (f - 1) / 2.0, fy = y * f + (f - 1) / 2.0;
            mask[std::size_t(y) * W + x] = g < 0.02f && insideQuad(within, fx, fy);
        }
    // One erosion cuts the threads that join regions.
    std::vector<std::uint8_t> eroded(mask.size(), 0);
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x)
            eroded[std::size_t(y) * W + x] = mask[std::size_t(y) * W + x] && mask[std::size_t(y) * W + x - 1]
                && mask[std::size_t(y) * W + x + 1] && mask[std::size_t(y - 1) * W + x] && mask[std::size_t(y + 1) * W + x];
    // Regions (4-connected).
    std::vector<int> label(mask.size(), -1);
    std::vector<Region> regions;
    std::vector<int> stack;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t start = std::size_t(y) * W + x;
            if (!eroded[start] || label[start] >= 0)
                continue;
            Region r;
            const int id = int(regions.size());
            // A pixel is labelled when it is pushed, not when popped, so none enters the stack or
            // the sums twice.
            label[start] = id;
            stack.assign(1, int(start));
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const int px = i % W, py = i / W;
                ++r.area;
                r.sx += px;
                r.sy += py;
                r.minX = std::min(r.minX, px);
                r.maxX = std::max(r.maxX, px);
                r.minY = std::min(r.minY, py);
                r.maxY = std::max(r.maxY, py);
                r.border = r.border || px <= 1 || py <= 1 || px >= W - 2 || py >= H - 2;
                // The side tests stop i - 1 and i + 1 from wrapping into the neighbouring row.
                const int next[4] = {px > 0 ? i - 1 : -1, px < W - 1 ? i + 1 : -1, py > 0 ? i - W : -1, py < H - 1 ? i + W : -1};
                for (int n : next)
                    if (n >= 0 && eroded[std::size_t(n)] && label[std::size_t(n)] < 0) {
                        label[std::size_t(n)] = id;
                        stack.push_back(n);
                    }
            }
            regions.push_back(r);
        }
    // Compact regions, then those of the commonest size (the widest group within a factor 2.5).
    std::vector<const Region*> compact;
    // The pointers stay valid because regions no longer grows from here on.
    for (const Region& r : regions) {
        const double bw = r.maxX - r.minX + 1, bh = r.maxY - r.minY + 1;
        // Filling half the bounding box rejects frames and branching ground: 40 pixels in a 10 x
        // 10 box fail. A 10 x 30 box is also too long.
        if (r.area >= 12 && !r.border && r.area >= 0.5 * bw * bh && bw < 3 * bh && bh < 3 * bw)
            compact.push_back(&r);
    }
    std::sort(compact.begin(), compact.end(), [](const Region* a, const Region* b) { return a->area < b->area; });
    std::size_t bestFrom = 0, bestCount = 0;
    // A window slides over the sorted areas. For 20, 90, 100, 110, 400 it is widest at 90 to 110,
    // three regions. On a tie the smaller size stays, as only a larger count replaces it.
    for (std::size_t i = 0, j = 0; i < compact.size(); ++i) {
        while (double(compact[j]->area) * 2.5 < double(compact[i]->area))
            ++j;
        if (i - j + 1 > bestCount) {
            bestCount = i - j + 1;
            bestFrom = j;
        }
    }
    if (bestCount < 6)
        return 79;
    std::vector<Point2> centres;
    for (std::size_t i = bestFrom; i < bestFrom + bestCount; ++i) {
        const Region& r = *compact[i];
        centres.push_back({(r.sx / r.area) * f + (f - 1) / 2.0, (r.sy / r.area) * f + (f - 1) / 2.0});
    }
    // The four extreme centres fix a first map of the unit square.
    std::size_t tl = 0, tr = 0, bl = 0, br = 0;
    // With y pointing down, x + y is least at the top left and x - y greatest at the top right.
    // This names the corners rightly while the target is turned by less than 45 degrees.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Point2 p = centres[i];
        if (p.x + p.y < centres[tl].x + centres[tl].y) tl = i;
        if (p.x + p.y > centres[br].x + centres[br].y) br = i;
        if (p.x - p.y > centres[tr].x - centres[tr].y) tr = i;
        if (p.x - p.y < centres[bl].x - centres[bl].y) bl = i;
    }
    Homography first, back;
    if (!Homography::fit({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {centres[tl], centres[tr], centres[bl], centres[br]}, first)
        || !first.inverse(back))
        return 79;
    std::vector<double> us, vs;
    // In the unit square tilt and perspective are gone, so centres of one column share nearly the
    // same x and those of one row the same y, which clusters needs.
    for (const Point2& p : centres) {
        const Point2 q = back.map(p);
        us.push_back(q.x);
        vs.push_back(q.y);
    }
    std::vector<int> column, row;
    const int columns = clusters(us, column), rows = clusters(vs, row);
    if (columns < 2 || rows < 2)
        return 79;
    // Least squares over every centre, then again without those far off the lattice.
    Homography lattice;
    std::vector<Point2> from, to;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // Lattice places are whole numbers at the cell centres. A patch that gave no region merely
        // adds no pair.
        from.push_back({double(column[i]), double(row[i])});
        to.push_back(centres[i]);
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (!Homography::fit(from, to, lattice))
            return 79;
        std::vector<Point2> keptFrom, keptTo;
        for (std::size_t i = 0; i < from.size(); ++i) {
            const Point2 p = lattice.map(from[i]);
            // The pitch is measured at each place, since perspective changes it across the field.
            // At a pitch of 50 pixels, a centre 10 or more away is dropped.
            const Point2 right = lattice.map({from[i].x + 1, from[i].y});
            const double pitch = std::hypot(right.x - p.x, right.y - p.y);
            if (std::hypot(p.x - to[i].x, p.y - to[i].y) < 0.2 * pitch) {
                keptFrom.push_back(from[i]);
                keptTo.push_back(to[i]);
            }
        }
        // A homography has eight unknowns and each pair gives two equations, so four pairs are the
        // least.
        if (keptFrom.size() < 4)
            return 79;
        from.swap(keptFrom);
        to.swap(keptTo);
    }
    // The second pass may have dropped pairs after its fit, so the survivors are fitted once more.
    if (!Homography::fit(from, to, lattice))
        return 79;
    int uniform = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            uniform += cellUniform(image, lattice, c, r);
    // Every cell of the lattice counts here, including those where no region was found, so a
    // lattice laid over something else is refused.
    if (uniform < kMinUniformCells * rows * columns)
        return 79;
    // Cell centres are whole numbers, so the field's outer edges lie half a cell beyond: six
    // columns run from -0.5 to 5.5.
    corners = {lattice.map({-0.5, -0.5}), lattice.map({columns - 0.5, -0.5}), lattice.map({-0.5, rows - 0.5}),
               lattice.map({columns - 0.5, rows - 0.5})};
    // Either count may be declined by passing null.
    if (rowsOut)
        *rowsOut = rows;
    if (columnsOut)
        *columnsOut = columns;
    return 0;
}

} // namespace corvexcamera
