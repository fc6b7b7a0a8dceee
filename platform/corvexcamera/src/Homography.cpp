// Homographies from point pairs: the linear least-squares form with h33 = 1 on coordinates
// normalised to the unit box, so that four points give the exact map and more give a fit.
#include "Homography.h"

#include <cmath>
#include <utility>

namespace corvexcamera {

namespace {

// Solves the n x n system in place (Gaussian elimination with partial pivoting).
bool solve(std::vector<double>& a, std::vector<double>& b, int n)
{
    // The matrix is stored row by row, and both a and b are overwritten; after success b holds the
    // solution, after failure both are left partly reduced.
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col]))
                pivot = r;
        // The negated test also refuses NaN. Points without enough independent positions, such as
        // four on one line, leave no usable pivot and end here.
        if (!(std::fabs(a[pivot * n + col]) > 1e-14))
            return false;
        if (pivot != col) {
            for (int c = 0; c < n; ++c)
                std::swap(a[col * n + c], a[pivot * n + c]);
            std::swap(b[col], b[pivot]);
        }
        for (int r = col + 1; r < n; ++r) {
            const double f = a[r * n + col] / a[col * n + col];
            for (int c = col; c < n; ++c)
                a[r * n + c] -= f * a[col * n + c];
            b[r] -= f * b[col];
        }
    }
    // Back substitution from the last row up: each row needs the unknowns after it, which b
    // already holds.
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int c = r + 1; c < n; ++c)
            s -= a[r * n + c] * b[c];
        b[r] = s / a[r * n + r];
    }
    return true;
}

// Centre and scale that take the points into about -1..1.
struct Normaliser {
    double cx = 0, cy = 0, s = 1;
    explicit Normaliser(const std::vector<Point2>& points)
    {
        for (const Point2& p : points) {
            cx += p.x;
            cy += p.y;
        }
        // Needs at least one point; fit checks for four before it builds a Normaliser.
        cx /= double(points.size());
        cy /= double(points.size());
        double spread = 0;
        for (const Point2& p : points)
            spread += std::hypot(p.x - cx, p.y - cy);
        spread /= double(points.size());
        // Makes the mean distance from the centre 1. The corners of a square from (0, 0) to (2, 2)
        // have centre (1, 1) and spread 1.414, so s is 0.707 and (0, 0) becomes (-0.707, -0.707).
        // Coinciding points keep scale 1, which avoids dividing by zero.
        s = spread > 0 ? 1.0 / spread : 1.0;
    }
    Point2 apply(Point2 p) const { return {(p.x - cx) * s, (p.y - cy) * s}; }
};

// Row-by-row 3 x 3 product; the combined map applies b first, then a.
std::array<double, 9> multiply(const std::array<double, 9>& a, const std::array<double, 9>& b)
{
    std::array<double, 9> r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i * 3 + j] += a[i * 3 + k] * b[k * 3 + j];
    return r;
}

} // namespace

// Writes out only on success, so a failed fit leaves the caller's homography as it was.
bool Homography::fit(const std::vector<Point2>& from, const std::vector<Point2>& to, Homography& out)
{
    if (from.size() < 4 || from.size() != to.size())
        return false;
    const Normaliser nf(from), nt(to);
    std::vector<double> ata(64, 0.0), atb(8, 0.0);
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Point2 p = nf.apply(from[i]), q = nt.apply(to[i]);
        // Each pair gives two equations, from q.x = (h0 p.x + h1 p.y + h2) / (h6 p.x + h7 p.y + 1)
        // multiplied out, and likewise for q.y. The ninth column is the right-hand side.
        const double rows[2][9] = {{p.x, p.y, 1, 0, 0, 0, -p.x * q.x, -p.y * q.x, q.x},
                                   {0, 0, 0, p.x, p.y, 1, -p.x * q.y, -p.y * q.y, q.y}};
        for (const auto& row : rows)
            for (int r = 0; r < 8; ++r) {
                // Adds the row to the normal equations, so the system stays 8 x 8 however many
                // pairs there are.
                for (int c = 0; c < 8; ++c)
                    ata[r * 8 + c] += row[r] * row[c];
                atb[r] += row[r] * row[8];
            }
    }
    if (!solve(ata, atb, 8))
        return false;
    const std::array<double, 9> hn{{atb[0], atb[1], atb[2], atb[3], atb[4], atb[5], atb[6], atb[7], 1.0}};
    // Undo the normalisations: H = Tt^-1 * Hn * Tf.
    const std::array<double, 9> tf{{nf.s, 0, -nf.s * nf.cx, 0, nf.s, -nf.s * nf.cy, 0, 0, 1}};
    const std::array<double, 9> ttInv{{1 / nt.s, 0, nt.cx, 0, 1 / nt.s, nt.cy, 0, 0, 1}};
    std::array<double, 9> h = multiply(ttInv, multiply(hn, tf));
    if (!(std::fabs(h[8]) > 1e-300))
        return false;
    // A homography is fixed only up to a factor; dividing by h[8] brings back the form with h33 =
    // 1.
    for (double& v : h)
        v /= h[8];
    for (double v : h)
        if (!std::isfinite(v))
            return false;
    out.h = h;
    return true;
}

Point2 Homography::map(Point2 p) const
{
    // The divisor is 0 for points the map sends to infinity; their result is not finite.
    const double w = h[6] * p.x + h[7] * p.y + h[8];
    return {(h[0] * p.x + h[1] * p.y + h[2]) / w, (h[3] * p.x + h[4] * p.y + h[5]) / w};
}

bool Homography::inverse(Homography& out) const
{
    const auto& m = h;
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
                     + m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (!(std::fabs(det) > 1e-300))
        return false;
    // The transposed cofactors, without dividing by det: the factor doesn't matter, as the result
    // is rescaled to h33 = 1.
    std::array<double, 9> r{{(m[4] * m[8] - m[5] * m[7]), -(m[1] * m[8] - m[2] * m[7]), (m[1] * m[5] - m[2] * m[4]),
                             -(m[3] * m[8] - m[5] * m[6]), (m[0] * m[8] - m[2] * m[6]), -(m[0] * m[5] - m[2] * m[3]),
                             (m[3] * m[7] - m[4] * m[6]), -(m[0] * m[7] - m[1] * m[6]), (m[0] * m[4] - m[1] * m[3])}};
    // Zero when the inverse sends the origin to infinity; such a map has no form with h33 = 1.
    if (!(std::fabs(r[8]) > 1e-300))
        return false;
    for (double& v : r)
        v /= r[8];
    out.h = r;
    return true;
}

} // namespace corvexcamera
