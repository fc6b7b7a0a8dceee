// The display model's fit: the matrix/shaper model by damped least squares over every patch, the table
// model's correction by the shared smoothed scattered-data fit.
#include "DisplayCalibration.h"
#include "DisplayFitMath.h"

#include "PrinterObjects.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace corvex {

using displayfit::cubeRootDistance;
using displayfit::cubeRoots;
using displayfit::solveSmall;

namespace {

// Parameters of one channel's curve: the root of the toe's offset, the power, and the weights of the
// smooth correction (three for the plain curves, five for the rich ones). Rich curves follow a bent
// channel closer, plain ones stay smooth where a channel has kinks or the channels interact (the table's
// correction then gets a smoother remainder): the fit takes whichever predicts held-out patches better,
// for the matrix/shaper model and for the table model each.
constexpr int kPlainCurveParams = 5;
constexpr int kRichCurveParams = 7;
constexpr int kMaxCurveParams = kRichCurveParams;
// The prior shape: a plain power 2.2 with a small toe.
constexpr double kPriorShape[kMaxCurveParams] = {0.1, 2.2, 0.0, 0.0, 0.0, 0.0, 0.0};
// Work for outside input is bounded: the least squares see at most this many patches, the correction at
// most this many points (spread over the set).
constexpr std::size_t kMaxFitPatches = 4000;
constexpr std::size_t kMaxCorrectionPoints = 1000;

double labF(double t)
{
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
}

Vec3 labOf(const Vec3& xyz, const Vec3& white)
{
    const double fx = labF(xyz[0] / white[0]), fy = labF(xyz[1] / white[1]), fz = labF(xyz[2] / white[2]);
    return {{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)}};
}

// The power law with its toe of a curve's first two parameters.
double powerCurve(const double* p, double v)
{
    v = std::min(1.0, std::max(0.0, v));
    const double a = p[0] * p[0];
    const double g = std::min(6.0, std::max(0.3, p[1]));
    const double floor = std::pow(a / (1.0 + a), g);
    return (std::pow((v + a) / (1.0 + a), g) - floor) / (1.0 - floor);
}

double curveValue(const double* p, int params, double v)
{
    v = std::min(1.0, std::max(0.0, v));
    const double base = powerCurve(p, v);
    // The correction: v (1 - v) times a sum of Legendre polynomials of 2 v - 1.
    const double t = 2.0 * v - 1.0;
    double previous = 1.0, current = t, sum = p[2] + p[3] * t;
    for (int k = 2; k + 2 < params; ++k) {
        const double next = ((2.0 * k - 1.0) * t * current - (k - 1.0) * previous) / k;
        previous = current;
        current = next;
        sum += p[k + 2] * current;
    }
    const double shape = v * (1.0 - v) * sum;
    return base * std::exp(std::min(2.0, std::max(-2.0, shape)));
}

bool sameRgb(const Vec3& a, const Vec3& b)
{
    return std::fabs(a[0] - b[0]) < 1e-6 && std::fabs(a[1] - b[1]) < 1e-6 && std::fabs(a[2] - b[2]) < 1e-6;
}

// The patches with one entry per RGB shown (repeats averaged), in RGB order.
std::vector<DisplayPatch> distinctPatches(const std::vector<DisplayPatch>& patches)
{
    std::map<std::array<long long, 3>, std::pair<DisplayPatch, int>> byRgb;
    for (const DisplayPatch& p : patches) {
        const std::array<long long, 3> key{{std::llround(p.rgb[0] * 1e6), std::llround(p.rgb[1] * 1e6),
                                            std::llround(p.rgb[2] * 1e6)}};
        auto it = byRgb.find(key);
        if (it == byRgb.end()) {
            byRgb.emplace(key, std::make_pair(p, 1));
            continue;
        }
        for (int k = 0; k < 3; ++k)
            it->second.first.xyz[std::size_t(k)] += p.xyz[std::size_t(k)];
        ++it->second.second;
    }
    std::vector<DisplayPatch> out;
    for (auto& entry : byRgb) {
        DisplayPatch p = entry.second.first;
        for (double& v : p.xyz)
            v /= entry.second.second;
        out.push_back(p);
    }
    return out;
}

// True when every RGB lies on one straight line (the scatter matrix has rank 1 or less).
bool onOneLine(const std::vector<DisplayPatch>& patches)
{
    Vec3 mean{};
    for (const DisplayPatch& p : patches)
        for (int k = 0; k < 3; ++k)
            mean[std::size_t(k)] += p.rgb[std::size_t(k)] / double(patches.size());
    double s[3][3] = {};
    for (const DisplayPatch& p : patches)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s[i][j] += (p.rgb[std::size_t(i)] - mean[std::size_t(i)]) * (p.rgb[std::size_t(j)] - mean[std::size_t(j)]);
    const double trace = s[0][0] + s[1][1] + s[2][2];
    const double minors = s[0][0] * s[1][1] - s[0][1] * s[1][0] + s[0][0] * s[2][2] - s[0][2] * s[2][0] +
                          s[1][1] * s[2][2] - s[1][2] * s[2][1];
    return !(minors > 1e-10 * trace * trace);
}

// The matrix/shaper fit: its parameters, their prediction and the residuals in CIELAB.
class MatrixShaperFit
{
public:
    // loaded: with the light's dependence on the load (see DisplayLoad); freeWhite: the primaries fitted
    // like every other parameter, not held to add up to the measured white.
    MatrixShaperFit(const std::vector<DisplayPatch>& patches, const Vec3& white, const Vec3* black, int curveParams,
                    bool loaded, bool freeWhite)
        : m_patches(patches), m_white(white), m_blackFitted(!black), m_loaded(loaded), m_freeWhite(freeWhite),
          m_params(curveParams), m_matrixAt(3 * curveParams), m_blackAt(3 * curveParams + (freeWhite ? 9 : 6)),
          m_loadAt(m_blackAt + (m_blackFitted ? 3 : 0))
    {
        if (black)
            m_black = *black;
        for (const DisplayPatch& p : patches)
            m_labs.push_back(labOf(p.xyz, white));
        // A channel shown at fewer than three levels cannot show its own shape: it takes the others'.
        for (int c = 0; c < 3; ++c) {
            std::vector<long long> levels;
            for (const DisplayPatch& p : patches)
                levels.push_back(std::llround(p.rgb[std::size_t(c)] * 1e4));
            std::sort(levels.begin(), levels.end());
            m_shapeless[c] = std::unique(levels.begin(), levels.end()) - levels.begin() < 3;
        }
    }

    std::size_t parameterCount() const { return std::size_t(m_loadAt + (m_loaded ? 4 : 0)); }
    DisplayLoad loadOf(const std::vector<double>& p) const
    {
        DisplayLoad load;
        if (m_loaded) {
            const double* q = &p[std::size_t(m_loadAt)];
            // The shares as the weights exp(q) of red and green beside blue's 1, so that every share
            // lies between 0 and 1 and the load between none and white's.
            const double r = std::exp(std::min(20.0, std::max(-20.0, q[2]))), g = std::exp(std::min(20.0, std::max(-20.0, q[3])));
            load = {true, {{q[0], q[1]}}, {{r / (r + g + 1.0), g / (r + g + 1.0), 1.0 / (r + g + 1.0)}}};
        }
        return load;
    }
    double curve(const std::vector<double>& p, int channel, double v) const
    {
        return curveValue(&p[std::size_t(channel * m_params)], m_params, v);
    }

    Vec3 blackOf(const std::vector<double>& p) const
    {
        if (!m_blackFitted)
            return m_black;
        return {{p[m_blackAt] * p[m_blackAt], p[m_blackAt + 1] * p[m_blackAt + 1], p[m_blackAt + 2] * p[m_blackAt + 2]}};
    }
    Mat3 primariesOf(const std::vector<double>& p) const
    {
        const Vec3 k = blackOf(p);
        Mat3 m{};
        for (int r = 0; r < 3; ++r) {
            m[std::size_t(r)][0] = p[std::size_t(m_matrixAt + r)];
            m[std::size_t(r)][1] = p[std::size_t(m_matrixAt + 3 + r)];
            m[std::size_t(r)][2] = m_freeWhite ? p[std::size_t(m_matrixAt + 6 + r)]
                                               : (m_white[std::size_t(r)] - k[std::size_t(r)]) / loadOf(p).gain({{1, 1, 1}}) -
                                                     m[std::size_t(r)][0] - m[std::size_t(r)][1];
        }
        return m;
    }
    // Every patch's three curve values under p.
    void curveValues(const std::vector<double>& p, std::vector<Vec3>& out) const
    {
        out.resize(m_patches.size());
        for (std::size_t i = 0; i < m_patches.size(); ++i)
            for (int c = 0; c < 3; ++c)
                out[i][std::size_t(c)] = curve(p, c, m_patches[i].rgb[std::size_t(c)]);
    }

    void residuals(const std::vector<double>& p, std::vector<double>& r) const { residuals(p, r, nullptr, -1); }
    // The same, reusing the curve values known of parameters that differ from p in channel changed's
    // curve only (-1: in no curve); each reused value is the one p gives, to the last bit.
    void residuals(const std::vector<double>& p, std::vector<double>& r, const std::vector<Vec3>* known,
                   int changed) const
    {
        r.clear();
        const Mat3 m = primariesOf(p);
        const Vec3 k = blackOf(p);
        const DisplayLoad load = loadOf(p);
        for (std::size_t i = 0; i < m_patches.size(); ++i) {
            Vec3 c;
            for (int j = 0; j < 3; ++j)
                c[std::size_t(j)] = known && j != changed ? (*known)[i][std::size_t(j)]
                                                          : curve(p, j, m_patches[i].rgb[std::size_t(j)]);
            Vec3 xyz = ColorMath::multiply(m, c);
            const double gain = load.gain(c);
            for (int j = 0; j < 3; ++j)
                xyz[std::size_t(j)] = gain * xyz[std::size_t(j)] + k[std::size_t(j)];
            const Vec3 a = labOf(xyz, m_white);
            const Vec3& b = m_labs[i];
            // Lightness, chroma and hue differences weighted as CIE94 does, close to how CIEDE2000
            // judges them.
            const double da = a[1] - b[1], db = a[2] - b[2];
            const double chroma = std::hypot(b[1], b[2]);
            r.push_back(a[0] - b[0]);
            if (chroma < 1e-3) {
                r.push_back(da);
                r.push_back(db);
                continue;
            }
            const double radial = (da * b[1] + db * b[2]) / chroma, tangential = (db * b[1] - da * b[2]) / chroma;
            r.push_back(radial / (1.0 + 0.045 * chroma));
            r.push_back(tangential / (1.0 + 0.015 * chroma));
        }
        // Priors, weak beside a few dozen patches: the curves' corrections near 1, the power near 2.2, a
        // small toe; a channel without a shape of its own follows the mean of those with one.
        int shaped = 0;
        double mean[kMaxCurveParams] = {};
        for (int c = 0; c < 3; ++c)
            if (!m_shapeless[c]) {
                ++shaped;
                for (int j = 0; j < m_params; ++j)
                    mean[j] += p[std::size_t(c * m_params + j)];
            }
        for (int j = 0; j < m_params; ++j)
            mean[j] = shaped ? mean[j] / shaped : kPriorShape[j];
        for (int c = 0; c < 3; ++c) {
            const double* q = &p[std::size_t(c * m_params)];
            r.push_back(0.2 * (q[0] - kPriorShape[0]));
            r.push_back(0.05 * (q[1] - kPriorShape[1]));
            for (int j = 2; j < m_params; ++j)
                r.push_back(0.5 * q[j]);
            if (m_shapeless[c])
                for (int j = 0; j < m_params; ++j)
                    r.push_back(50.0 * (q[j] - mean[j]));
            // The curve rises all the way to full drive: where its correction would make it fall (or
            // rise less than a third as steeply as its power law), a steep penalty.
            double before = curveValue(q, m_params, 1.0 / 32.0), baseBefore = powerCurve(q, 1.0 / 32.0);
            for (int j = 2; j <= 32; ++j) {
                const double v = double(j) / 32.0;
                const double now = curveValue(q, m_params, v), baseNow = powerCurve(q, v);
                const double rise = std::log(std::max(now, 1e-12) / std::max(before, 1e-12));
                const double baseRise = std::log(std::max(baseNow, 1e-12) / std::max(baseBefore, 1e-12));
                r.push_back(100.0 * std::max(0.0, baseRise / 3.0 - rise));
                before = now;
                baseBefore = baseNow;
            }
        }
        // The load's priors: none (gain 1), the channels sharing it alike.
        if (m_loaded) {
            const double* q = &p[std::size_t(m_loadAt)];
            r.push_back(0.5 * q[0]);
            r.push_back(0.5 * q[1]);
            r.push_back(0.1 * q[2]);
            r.push_back(0.1 * q[3]);
        }
    }

    double cost(const std::vector<double>& p, std::vector<double>& r) const
    {
        residuals(p, r);
        double s = 0;
        for (double v : r)
            s += v * v;
        return std::isfinite(s) ? s : HUGE_VAL;
    }

    // Levenberg-Marquardt from p, with a forward-difference Jacobian.
    void minimise(std::vector<double>& p, printer::ThreadPool& pool) const
    {
        const std::size_t n = p.size();
        std::vector<double> r, jac;
        double current = cost(p, r);
        double lambda = 1e-3;
        std::vector<Vec3> known;
        for (int iteration = 0; iteration < 100; ++iteration) {
            const std::size_t m = r.size();
            jac.assign(m * n, 0.0);
            // A shifted parameter moves one channel's curve at most: the others keep p's values.
            curveValues(p, known);
            const std::size_t curveParams = std::size_t(3 * m_params);
            pool.parallelFor(n, 1, [&](std::size_t begin, std::size_t end) {
                std::vector<double> shifted;
                for (std::size_t j = begin; j < end; ++j) {
                    std::vector<double> q = p;
                    const double h = 1e-6 * std::max(1.0, std::fabs(p[j]));
                    q[j] += h;
                    residuals(q, shifted, &known, j < curveParams ? int(j / std::size_t(m_params)) : -1);
                    for (std::size_t i = 0; i < m; ++i)
                        jac[i * n + j] = (shifted[i] - r[i]) / h;
                }
            });
            std::vector<double> jtj(n * n, 0.0), jtr(n, 0.0);
            for (std::size_t i = 0; i < m; ++i) {
                const double* row = &jac[i * n];
                for (std::size_t a = 0; a < n; ++a) {
                    jtr[a] += row[a] * r[i];
                    for (std::size_t b = a; b < n; ++b)
                        jtj[a * n + b] += row[a] * row[b];
                }
            }
            for (std::size_t a = 0; a < n; ++a)
                for (std::size_t b = 0; b < a; ++b)
                    jtj[a * n + b] = jtj[b * n + a];
            bool improved = false;
            for (int attempt = 0; attempt < 12 && !improved; ++attempt) {
                std::vector<double> a = jtj, step(n);
                for (std::size_t d = 0; d < n; ++d) {
                    a[d * n + d] += lambda * (jtj[d * n + d] + 1e-9);
                    step[d] = -jtr[d];
                }
                if (!solveSmall(a, step, n)) {
                    lambda *= 10.0;
                    continue;
                }
                std::vector<double> q = p;
                for (std::size_t d = 0; d < n; ++d)
                    q[d] += step[d];
                std::vector<double> rq;
                const double next = cost(q, rq);
                if (next < current) {
                    const double gain = current - next;
                    p = q;
                    r = rq;
                    current = next;
                    lambda = std::max(1e-9, lambda / 3.0);
                    improved = true;
                    // Converged once a step gains less than a millionth of the cost.
                    if (gain < 1e-6 * current)
                        return;
                } else {
                    lambda *= 4.0;
                }
            }
            if (!improved)
                return;
        }
    }

    // A first guess: the primaries by linear least squares with plain 2.2 curves (greys, ramps and
    // mixtures all count), else the measured primaries, else primaries of sRGB's chromaticities.
    std::vector<double> start() const
    {
        std::vector<double> p(parameterCount(), 0.0);
        for (int c = 0; c < 3; ++c)
            std::copy(kPriorShape, kPriorShape + m_params, p.begin() + c * m_params);
        if (m_loaded)
            p[std::size_t(m_loadAt + 2)] = p[std::size_t(m_loadAt + 3)] = 0.0;
        Vec3 k = m_black;
        if (m_blackFitted) {
            for (int i = 0; i < 3; ++i) {
                k[std::size_t(i)] = 5e-4 * m_white[std::size_t(i)];
                p[std::size_t(m_blackAt + i)] = std::sqrt(k[std::size_t(i)]);
            }
        }
        double a[4] = {}, b[3][2] = {};
        for (const DisplayPatch& patch : m_patches) {
            Vec3 c;
            for (int i = 0; i < 3; ++i)
                c[std::size_t(i)] = curveValue(kPriorShape, m_params, patch.rgb[std::size_t(i)]);
            const double x = c[0] - c[2], y = c[1] - c[2];
            const double w = 1.0 / std::pow(patch.xyz[1] / m_white[1] + 0.05, 2.0);
            a[0] += w * x * x;
            a[1] += w * x * y;
            a[3] += w * y * y;
            for (int r = 0; r < 3; ++r) {
                const double t = patch.xyz[std::size_t(r)] - k[std::size_t(r)] -
                                 c[2] * (m_white[std::size_t(r)] - k[std::size_t(r)]);
                b[r][0] += w * x * t;
                b[r][1] += w * y * t;
            }
        }
        const double det = a[0] * a[3] - a[1] * a[1];
        if (det > 1e-9 * (a[0] * a[3] + 1e-30)) {
            for (int r = 0; r < 3; ++r) {
                p[std::size_t(m_matrixAt + r)] = (a[3] * b[r][0] - a[1] * b[r][1]) / det;
                p[std::size_t(m_matrixAt + 3 + r)] = (a[0] * b[r][1] - a[1] * b[r][0]) / det;
            }
            freeBlue(p, k);
            return p;
        }
        // sRGB's primaries scaled so that they add up to the white above black.
        const Mat3 srgb{{{{0.4124, 0.3576, 0.1805}}, {{0.2126, 0.7152, 0.0722}}, {{0.0193, 0.1192, 0.9505}}}};
        bool ok = false;
        const Vec3 s = ColorMath::multiply(ColorMath::inverse(srgb, ok),
                                           {{m_white[0] - k[0], m_white[1] - k[1], m_white[2] - k[2]}});
        for (int r = 0; r < 3; ++r) {
            p[std::size_t(m_matrixAt + r)] = srgb[std::size_t(r)][0] * s[0];
            p[std::size_t(m_matrixAt + 3 + r)] = srgb[std::size_t(r)][1] * s[1];
        }
        freeBlue(p, k);
        return p;
    }

private:
    // A free blue primary starts where the measured white puts it.
    void freeBlue(std::vector<double>& p, const Vec3& k) const
    {
        if (m_freeWhite)
            for (int r = 0; r < 3; ++r)
                p[std::size_t(m_matrixAt + 6 + r)] = m_white[std::size_t(r)] - k[std::size_t(r)] -
                                                     p[std::size_t(m_matrixAt + r)] - p[std::size_t(m_matrixAt + 3 + r)];
    }

    const std::vector<DisplayPatch>& m_patches;
    std::vector<Vec3> m_labs; // of the measured patches
    Vec3 m_white;
    Vec3 m_black{};
    bool m_blackFitted, m_loaded, m_freeWhite;
    // curve parameters per channel; where the matrix, black and load start
    int m_params, m_matrixAt, m_blackAt, m_loadAt;
    bool m_shapeless[3] = {false, false, false};
};

// Every stride-th entry, so that at most limit remain (the first and last kept).
std::vector<DisplayPatch> spread(const std::vector<DisplayPatch>& patches, std::size_t limit)
{
    if (patches.size() <= limit)
        return patches;
    std::vector<DisplayPatch> out;
    for (std::size_t i = 0; i < limit; ++i)
        out.push_back(patches[i * (patches.size() - 1) / (limit - 1)]);
    return out;
}

// The difference of a predicted from a measured CIELAB colour, its chroma and hue weighted as CIE94
// does (as the fit weighs its residuals, close to how CIEDE2000 judges them).
double labDistance(const Vec3& measured, const Vec3& predicted)
{
    const double dl = predicted[0] - measured[0], da = predicted[1] - measured[1], db = predicted[2] - measured[2];
    const double chroma = std::hypot(measured[1], measured[2]);
    if (chroma < 1e-3)
        return std::sqrt(dl * dl + da * da + db * db);
    const double radial = (da * measured[1] + db * measured[2]) / chroma / (1.0 + 0.045 * chroma);
    const double tangential = (db * measured[1] - da * measured[2]) / chroma / (1.0 + 0.015 * chroma);
    return std::sqrt(dl * dl + radial * radial + tangential * tangential);
}

// The summed held-out error of a fit's patches (NaN: a patch not held out).
double total(const std::vector<double>& errors)
{
    double sum = 0.0;
    for (double e : errors)
        if (!std::isnan(e))
            sum += e;
    return sum;
}

// True when the held-out errors a (patch by patch) are clearly below b's: cross-validated, their sum
// lower by more than the standard error of the summed differences; on one split, lower at all. A fit
// that failed (an infinite error) is never below one that did not.
bool clearlyBelow(const std::vector<double>& a, const std::vector<double>& b, DisplayModel::FitChoice choice)
{
    const double sumA = total(a), sumB = total(b);
    if (!std::isfinite(sumA))
        return false;
    if (!std::isfinite(sumB))
        return true;
    if (choice == DisplayModel::FitChoice::OneSplit)
        return sumA < sumB;
    double sum = 0.0, squares = 0.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!std::isnan(a[i]) && !std::isnan(b[i])) {
            const double d = a[i] - b[i];
            sum += d;
            squares += d * d;
            ++n;
        }
    if (n < 2)
        return sum < 0.0;
    const double variance = std::max(0.0, (squares - sum * sum / double(n)) / double(n - 1));
    return sum < -std::sqrt(variance * double(n));
}

} // namespace

bool DisplayModel::fit(const std::vector<DisplayPatch>& measured, std::string& error, FitChoice choice)
{
    m_correction.clear();
    m_tableBase.reset();
    const std::vector<DisplayPatch> patches = distinctPatches(measured);
    auto find = [&](const Vec3& rgb) -> const DisplayPatch* {
        for (const DisplayPatch& p : patches)
            if (sameRgb(p.rgb, rgb))
                return &p;
        return nullptr;
    };
    const DisplayPatch* white = find({{1, 1, 1}});
    if (!white || !(white->xyz[0] > 0 && white->xyz[1] > 0 && white->xyz[2] > 0)) {
        error = "white must be measured";
        return false;
    }
    if (patches.size() < 4) {
        error = "too few distinct patches: at least four, white among them";
        return false;
    }
    if (onOneLine(patches)) {
        error = "the patches lie on one line of the RGB cube";
        return false;
    }
    m_white = white->xyz;
    const DisplayPatch* black = find({{0, 0, 0}});
    Vec3 blackXyz{};
    if (black)
        for (int k = 0; k < 3; ++k)
            blackXyz[std::size_t(k)] = std::max(0.0, black->xyz[std::size_t(k)]);

    const std::vector<DisplayPatch> fitted = spread(patches, kMaxFitPatches);
    const std::vector<DisplayPatch> points = spread(patches, kMaxCorrectionPoints);
    const Vec3* measuredBlack = black ? &blackXyz : nullptr;
    printer::ThreadPool pool;
    // Both curve kinds are fitted; the matrix/shaper model takes the one that predicts patches left out
    // of its fit better, and the table model corrects that one unless another's table is clearly better.
    DisplayModel rich, plain;
    rich.m_white = plain.m_white = m_white;
    const bool richFitted = rich.fitShaper(fitted, measuredBlack, kRichCurveParams, pool, error);
    const bool plainFitted = plain.fitShaper(fitted, measuredBlack, kPlainCurveParams, pool, error);
    if (!richFitted && !plainFitted)
        return false;
    // Rich curves are taken only where they predict the patches left out clearly better than plain
    // ones (by more than the standard error of the difference, patch by patch), the plainer model
    // being the safer one where the held-out patches cannot tell them apart.
    std::vector<std::vector<double>> richPlain;
    if (richFitted && plainFitted)
        richPlain = heldOutErrors(fitted, measuredBlack, {{kRichCurveParams, false}, {kPlainCurveParams, false}}, pool, choice);
    const bool richMatrix = richFitted && (!plainFitted || clearlyBelow(richPlain[0], richPlain[1], choice));
    // The table's correction is chosen on stratified folds of the points too (the one-split choice:
    // every fourth point in their order).
    std::vector<int> pointFolds;
    if (choice == FitChoice::OneSplit) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const bool anchor = sameRgb(points[i].rgb, {{1, 1, 1}}) || sameRgb(points[i].rgb, {{0, 0, 0}});
            pointFolds.push_back(anchor ? -1 : int(i % std::size_t(displayfit::kFolds)));
        }
    } else {
        pointFolds = displayfit::stratifiedFolds(points);
    }
    if (richFitted)
        rich.fitLowEnd(points);
    if (plainFitted)
        plain.fitLowEnd(points);
    const double richTable = richFitted ? rich.fitCorrection(points, pointFolds, pool) : HUGE_VAL;
    const double plainTable = plainFitted ? plain.fitCorrection(points, pointFolds, pool) : HUGE_VAL;
    // The table model may also start from a model whose light depends on the load (plain curves: its
    // few more parameters are fitted from the same patches); it takes that only where its table is
    // clearly the better (by a twentieth), the extra freedom being worth little less, and where the
    // load also predicts the patches left out of its fits clearly better than the matrix/shaper model
    // does, on the same folds and by the same rule as the curves' kind.
    DisplayModel loaded;
    loaded.m_white = m_white;
    std::string loadedError;
    double loadedTable = HUGE_VAL;
    if (loaded.fitShaper(fitted, measuredBlack, kPlainCurveParams, pool, loadedError, true)) {
        loaded.fitLowEnd(points);
        loadedTable = loaded.fitCorrection(points, pointFolds, pool);
    }
    // The matrix/shaper model may leave the white to the fit (its curves the ones chosen above), which
    // then averages the white's noise over every patch: where white was measured several times and
    // the fitted white lies within three standard errors of their mean in X, Y and Z, the display's
    // white is that of its channels added up, and the fit estimates it better than its own readings.
    std::vector<Vec3> whites;
    for (const DisplayPatch& p : measured)
        if (sameRgb(p.rgb, {{1, 1, 1}}))
            whites.push_back(p.xyz);
    DisplayModel freeWhite;
    freeWhite.m_white = m_white;
    std::string freeError;
    bool useFreeWhite = false;
    if (whites.size() >= 3 && freeWhite.fitShaper(fitted, measuredBlack, richMatrix ? kRichCurveParams : kPlainCurveParams,
                                                  pool, freeError, false, true)) {
        const Vec3 w = freeWhite.xyz({{1, 1, 1}});
        useFreeWhite = true;
        for (int k = 0; k < 3; ++k) {
            double spread = 0.0;
            for (const Vec3& x : whites)
                spread += (x[std::size_t(k)] - m_white[std::size_t(k)]) * (x[std::size_t(k)] - m_white[std::size_t(k)]);
            const double standardError = std::sqrt(spread / double(whites.size() - 1) / double(whites.size()));
            useFreeWhite = useFreeWhite && std::fabs(w[std::size_t(k)] - m_white[std::size_t(k)]) < 3.0 * standardError;
        }
    }
    // The table model corrects the matrix/shaper model chosen here, low ends and correction kept only
    // where they predict held-out patches better; it starts from another model only where that one's
    // table is clearly the better (by a twentieth). A table is thus never built on a model the held-out
    // patches judged worse unless its own correction more than makes up for it.
    double ownTable = richMatrix ? richTable : plainTable;
    if (useFreeWhite) {
        freeWhite.fitLowEnd(points);
        ownTable = freeWhite.fitCorrection(points, pointFolds, pool);
    }
    const double otherTable = useFreeWhite ? std::min(richTable, plainTable) : richMatrix ? plainTable : richTable;
    const DisplayModel& other = useFreeWhite ? (richTable < plainTable ? rich : plain) : richMatrix ? plain : rich;
    *this = useFreeWhite ? freeWhite : richMatrix ? rich : plain;
    auto tableFrom = [&](const DisplayModel& base) {
        m_correction.clear();
        for (auto& knots : m_lowEnd)
            knots.clear();
        for (auto& at : m_lowEndAt)
            at.clear();
        for (bool& ramp : m_lowEndFromRamp)
            ramp = false;
        m_tableBase = std::make_shared<const DisplayModel>(base);
    };
    bool loadedBetter = loadedTable < 0.95 * std::min(ownTable, otherTable);
    if (loadedBetter) {
        std::vector<HeldOutFit> judged{{kPlainCurveParams, true}};
        if (richPlain.empty())
            judged.push_back({richMatrix ? kRichCurveParams : kPlainCurveParams, false});
        const std::vector<std::vector<double>> heldOut = heldOutErrors(fitted, measuredBlack, judged, pool, choice);
        loadedBetter = clearlyBelow(heldOut[0], judged.size() > 1 ? heldOut[1] : richPlain[richMatrix ? 0 : 1], choice);
    }
    if (loadedBetter)
        tableFrom(loaded);
    else if (otherTable < 0.95 * ownTable && other.corrected())
        tableFrom(other);
    return true;
}

std::vector<std::vector<double>> DisplayModel::heldOutErrors(const std::vector<DisplayPatch>& fitted, const Vec3* black,
                                                             const std::vector<HeldOutFit>& fits,
                                                             printer::ThreadPool& pool, FitChoice choice) const
{
    // Each patch is held out once (white and black stay in every fit), in the folds of
    // stratifiedFolds, and judged in CIELAB by the fit of the other folds; every fold of every kind
    // of fit is one task, each fitted on one thread. The one-split choice holds out only every fourth
    // patch in the order given.
    std::vector<int> fold(fitted.size(), -1);
    std::size_t folds = displayfit::kFolds;
    if (choice == FitChoice::OneSplit) {
        folds = 1;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            const bool anchor = sameRgb(fitted[i].rgb, {{1, 1, 1}}) || sameRgb(fitted[i].rgb, {{0, 0, 0}});
            fold[i] = i % 4 == 1 && !anchor ? 0 : -1;
        }
    } else {
        fold = displayfit::stratifiedFolds(fitted);
    }
    std::vector<std::vector<double>> out(fits.size(), std::vector<double>(fitted.size(), std::nan("")));
    pool.parallelFor(fits.size() * folds, 1, [&](std::size_t begin, std::size_t end) {
        printer::ThreadPool alone(1);
        for (std::size_t task = begin; task < end; ++task) {
            const HeldOutFit& kind = fits[task / folds];
            std::vector<double>& errors = out[task / folds];
            const int f = int(task % folds);
            std::vector<DisplayPatch> kept;
            for (std::size_t i = 0; i < fitted.size(); ++i)
                if (fold[i] != f)
                    kept.push_back(fitted[i]);
            DisplayModel model;
            model.m_white = m_white;
            std::string error;
            const bool ok = kept.size() < fitted.size() && model.fitShaper(kept, black, kind.curveParams, alone, error, kind.loaded);
            for (std::size_t i = 0; i < fitted.size(); ++i) {
                if (fold[i] != f)
                    continue;
                const Vec3 a = labOf(model.xyz(fitted[i].rgb), m_white), b = labOf(fitted[i].xyz, m_white);
                const double e = choice == FitChoice::OneSplit ? std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                           (a[2] - b[2]) * (a[2] - b[2])) : labDistance(b, a);
                errors[i] = ok && std::isfinite(e) ? e : HUGE_VAL;
            }
        }
    });
    return out;
}

bool DisplayModel::fitShaper(const std::vector<DisplayPatch>& fitted, const Vec3* black, int curveParams,
                             printer::ThreadPool& pool, std::string& error, bool loaded, bool freeWhite)
{
    const MatrixShaperFit fit(fitted, m_white, black, curveParams, loaded, freeWhite);
    std::vector<double> p = fit.start();
    fit.minimise(p, pool);
    m_black = fit.blackOf(p);
    m_load = fit.loadOf(p);
    m_primaries = fit.primariesOf(p);
    bool ok = false;
    m_inverse = ColorMath::inverse(m_primaries, ok);
    for (const auto& row : m_primaries)
        for (double v : row)
            ok = ok && std::isfinite(v);
    if (!ok) {
        error = "the primaries do not span a colour space";
        return false;
    }
    // The fitted curves rise (their fit keeps them rising); the last bit of rounding is taken out here,
    // and each ends at 1 at full drive, never before.
    for (int c = 0; c < 3; ++c) {
        std::vector<double>& table = m_curves[c];
        table.assign(kCurveSize, 0.0);
        for (int i = 1; i < kCurveSize; ++i)
            table[std::size_t(i)] = fit.curve(p, c, double(i) / (kCurveSize - 1));
        riseStrictly(table, 1e-12, 1.0);
    }
    followRamps(fitted);
    return true;
}

double DisplayModel::fitCorrection(const std::vector<DisplayPatch>& points, const std::vector<int>& folds,
                                   printer::ThreadPool& pool)
{
    // The correction: what the matrix/shaper model misses, in cube roots, fitted with the smoothing that
    // predicts held-out patches best (over the folds given), or none. The result is the summed error of the
    // chosen table over the patches (held out where a correction was fitted).
    m_correction.clear();
    const printer::Progress progress(nullptr);
    const std::size_t n = points.size();
    if (n < 12)
        return 0.0;
    std::vector<double> rgb(n * 3), residual(n * 3), measuredRoots(n * 3), modelRoots(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = cubeRoots(points[i].xyz, m_white), b = cubeRoots(lowXyz(points[i].rgb), m_white);
        for (int k = 0; k < 3; ++k) {
            rgb[i * 3 + std::size_t(k)] = points[i].rgb[std::size_t(k)];
            measuredRoots[i * 3 + std::size_t(k)] = a[std::size_t(k)];
            modelRoots[i * 3 + std::size_t(k)] = b[std::size_t(k)];
            residual[i * 3 + std::size_t(k)] = a[std::size_t(k)] - b[std::size_t(k)];
        }
    }

    // White and black are met exactly (the model shows them as measured), the rest smoothed.
    std::vector<bool> anchor(n, false);
    for (std::size_t i = 0; i < n; ++i)
        anchor[i] = sameRgb(points[i].rgb, {{1, 1, 1}}) || sameRgb(points[i].rgb, {{0, 0, 0}}) || folds[i] < 0;
    auto smoothing = [&](double lambda, const std::vector<std::size_t>& of) {
        std::vector<double> out;
        for (std::size_t i : of)
            out.push_back(anchor[i] ? 0.0 : lambda);
        return out;
    };
    static const double kSmoothing[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1.0, 10.0};
    constexpr std::size_t kChoices = sizeof kSmoothing / sizeof kSmoothing[0];
    constexpr std::size_t kFolds = displayfit::kFolds;
    std::vector<double> heldOut(kChoices * kFolds, 0.0);
    double uncorrected = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        if (!anchor[i])
            uncorrected += cubeRootDistance(&measuredRoots[i * 3], &modelRoots[i * 3]);
    pool.parallelFor(kChoices * kFolds, 1, [&](std::size_t begin, std::size_t end) {
        printer::ThreadPool alone(1);
        for (std::size_t task = begin; task < end; ++task) {
            const std::size_t choice = task / kFolds, fold = task % kFolds;
            std::vector<double> x, y;
            std::vector<std::size_t> kept;
            for (std::size_t i = 0; i < n; ++i)
                if (std::size_t(folds[i]) != fold || anchor[i]) {
                    kept.push_back(i);
                    x.insert(x.end(), &rgb[i * 3], &rgb[i * 3] + 3);
                    y.insert(y.end(), &residual[i * 3], &residual[i * 3] + 3);
                }
            try {
                const printer::ScatteredFit correction(3, x, y, smoothing(kSmoothing[choice], kept), alone, progress);
                double sum = 0.0;
                for (std::size_t i = 0; i < n; ++i) {
                    if (anchor[i] || std::size_t(folds[i]) != fold)
                        continue;
                    const std::array<double, 3> d = correction(&rgb[i * 3]);
                    const double predicted[3] = {modelRoots[i * 3] + d[0], modelRoots[i * 3 + 1] + d[1],
                                                 modelRoots[i * 3 + 2] + d[2]};
                    sum += cubeRootDistance(&measuredRoots[i * 3], predicted);
                }
                heldOut[task] = sum;
            } catch (const EngineError&) {
                heldOut[task] = HUGE_VAL;
            }
        }
    });
    // A correction is kept only where it predicts held-out patches clearly better (by an eighth): a
    // smaller gain is within what the noise of the patches makes of it.
    std::size_t best = kChoices;
    double bestError = 0.875 * uncorrected;
    for (std::size_t choice = 0; choice < kChoices; ++choice) {
        double sum = 0.0;
        for (std::size_t fold = 0; fold < kFolds; ++fold)
            sum += heldOut[choice * kFolds + fold];
        if (sum < bestError) {
            bestError = sum;
            best = choice;
        }
    }
    if (best == kChoices)
        return uncorrected;
    try {
        std::vector<std::size_t> all(n);
        std::iota(all.begin(), all.end(), std::size_t(0));
        const printer::ScatteredFit correction(3, rgb, residual, smoothing(kSmoothing[best], all), pool, progress);
        const int m = kLatticePoints;
        std::vector<double> nodes(std::size_t(m) * m * m * 3), values(nodes.size());
        std::size_t at = 0;
        for (int r = 0; r < m; ++r)
            for (int g = 0; g < m; ++g)
                for (int b = 0; b < m; ++b) {
                    nodes[at++] = double(r) / (m - 1);
                    nodes[at++] = double(g) / (m - 1);
                    nodes[at++] = double(b) / (m - 1);
                }
        correction.evaluate(nodes.data(), nodes.size() / 3, values.data(), pool, progress);
        m_correction.resize(nodes.size() / 3);
        for (std::size_t i = 0; i < m_correction.size(); ++i)
            for (int k = 0; k < 3; ++k)
                m_correction[i][std::size_t(k)] = values[i * 3 + std::size_t(k)];
        // White and black stay exactly as measured.
        m_correction.front() = Vec3{};
        m_correction.back() = Vec3{};
    } catch (const EngineError&) {
        m_correction.clear(); // the matrix/shaper model alone
        return uncorrected;
    }
    return bestError;
}


void DisplayModel::followRamps(const std::vector<DisplayPatch>& patches)
{
    // Where a channel was measured alone at three or more inner levels, its curve may follow those
    // levels (the ratio of measured to fitted, linearly between them, none at full drive). The curves
    // take that only where it predicts all patches better: on a display whose channels interact the
    // fitted curves are the better compromise.
    auto cost = [&]() {
        double sum = 0.0;
        for (const DisplayPatch& p : patches) {
            const Vec3 a = labOf(xyz(p.rgb), m_white), b = labOf(p.xyz, m_white);
            for (int k = 0; k < 3; ++k)
                sum += (a[std::size_t(k)] - b[std::size_t(k)]) * (a[std::size_t(k)] - b[std::size_t(k)]);
        }
        return sum;
    };
    const double before = cost();
    std::vector<double> kept[3] = {m_curves[0], m_curves[1], m_curves[2]};
    bool changed = false;
    for (int c = 0; c < 3; ++c) {
        std::vector<std::pair<double, double>> ratios;
        for (const DisplayPatch& p : patches) {
            const double v = p.rgb[std::size_t(c)];
            if (p.rgb[std::size_t((c + 1) % 3)] > 1e-6 || p.rgb[std::size_t((c + 2) % 3)] > 1e-6 || v < 1e-6 ||
                v > 1.0 - 1e-6)
                continue;
            Vec3 above;
            for (int k = 0; k < 3; ++k)
                above[std::size_t(k)] = p.xyz[std::size_t(k)] - m_black[std::size_t(k)];
            const double measured = ColorMath::multiply(m_inverse, above)[std::size_t(c)], fitted = curve(c, v);
            if (fitted > 2e-3 && measured > 0.0)
                ratios.push_back({v, measured / fitted});
        }
        if (ratios.size() < 3)
            continue;
        std::sort(ratios.begin(), ratios.end());
        ratios.push_back({1.0, 1.0});
        std::vector<double>& table = m_curves[c];
        for (int i = 1; i + 1 < kCurveSize; ++i) {
            const double v = double(i) / (kCurveSize - 1);
            std::size_t j = 0;
            while (j + 1 < ratios.size() && ratios[j + 1].first < v)
                ++j;
            double ratio = ratios[j].second;
            if (v > ratios[j].first && j + 1 < ratios.size()) {
                const double t = (v - ratios[j].first) / (ratios[j + 1].first - ratios[j].first);
                ratio = ratios[j].second + t * (ratios[j + 1].second - ratios[j].second);
            }
            table[std::size_t(i)] = std::min(1.0, std::max(table[std::size_t(i) - 1], table[std::size_t(i)] * ratio));
        }
        changed = true;
    }
    if (changed && !(cost() < before))
        for (int c = 0; c < 3; ++c)
            m_curves[c] = kept[c];
}

Vec3 DisplayModel::correction(const Vec3& rgb) const
{
    const int m = kLatticePoints;
    int base[3];
    double t[3];
    for (int c = 0; c < 3; ++c) {
        const double pos = std::min(1.0, std::max(0.0, rgb[std::size_t(c)])) * (m - 1);
        base[c] = std::min(m - 2, int(pos));
        t[c] = pos - base[c];
    }
    Vec3 out{};
    for (int corner = 0; corner < 8; ++corner) {
        double weight = 1.0;
        std::size_t index = 0;
        for (int c = 0; c < 3; ++c) {
            const int up = (corner >> (2 - c)) & 1;
            weight *= up ? t[c] : 1.0 - t[c];
            index = index * std::size_t(m) + std::size_t(base[c] + up);
        }
        for (int k = 0; k < 3; ++k)
            out[std::size_t(k)] += weight * m_correction[index][std::size_t(k)];
    }
    return out;
}

} // namespace corvex
