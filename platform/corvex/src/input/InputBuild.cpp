#include "InputBuild.h"

#include "CorvexInput.h"
#include "EngineObjects.h"
#include "IccFile.h"
#include "TransformWorkers.h"
#include "PrinterModel.h"
#include "PrinterObjects.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace corvex {
namespace input {

namespace {

constexpr double kHighClip = 254.5;
constexpr double kLowClip = 0.5;
constexpr std::size_t kMinimumPatches = 9;
constexpr std::size_t kMinimumNeutrals = 3;
// The residual fit solves a dense system of one row per patch: the count bounds its time.
constexpr std::size_t kMaximumPatches = KV_INPUT_MAXIMUM_PATCHES;
constexpr int kGridPoints = 33;
constexpr int kCurveEntries = 4096;
// Smoothing of the residual fit (the kernel r^3 over the unit cube) and the distance in the A-curve
// space over which the residual fades to nothing away from the nearest patch.
constexpr double kResidualSmoothing = 2e-3;
constexpr double kResidualReach = 0.15;
// The neutral patches' smoothing before the shapers (smoothNeutrals).
constexpr int kShaperDegree = 3;
constexpr double kShaperSmoothingLimit = 0.02;
// Judging the fit of the first two stages. A patch whose reading lies further than kMissingDeltaE (and
// kMissingMedianFactor times the median) from the model of the other patches is not on the scan as
// its reference says (covered, cut off, torn). A target whose patches fit, once those are left out,
// no better than kMismatchDeltaE on average, or whose neutral ramp runs out of order for more than
// kRampReversalShare of its steps, is not the target of the reference (turned, another target).
constexpr double kMissingDeltaE = 25.0;
constexpr double kMissingMedianFactor = 3.0;
constexpr double kMaximumMissingShare = 0.25;
constexpr double kMismatchDeltaE = 20.0;
constexpr double kRampReversalShare = 0.25;
constexpr int kRampReversalsAllowed = 6;
// The PCS white of the profile: every Lab-XYZ step of the model uses it, so they invert each other.
const Vec3 kPcsWhite{{96.42, 100.0, 82.49}};

double chroma(const Vec3& lab)
{
    return std::hypot(lab[1], lab[2]);
}

bool isNeutral(const Patch& p)
{
    return chroma(p.lab) < KV_INPUT_NEUTRAL_CHROMA;
}

// A monotone curve from a channel value (0..1) to luminance: the isotonic regression of the neutral
// patches through a monotone cubic (Fritsch-Carlson), continued linearly beyond its end knots.
class Shaper
{
public:
    explicit Shaper(std::vector<std::pair<double, double>> points)
    {
        std::sort(points.begin(), points.end());
        // Points of one channel value become one, then pool adjacent violators.
        struct Block {
            double sumX, sumY, weight;
            double y() const { return sumY / weight; }
        };
        std::vector<Block> blocks;
        for (std::size_t i = 0; i < points.size();) {
            Block b{0, 0, 0};
            const double x = points[i].first;
            for (; i < points.size() && points[i].first == x; ++i) {
                b.sumX += points[i].first;
                b.sumY += points[i].second;
                b.weight += 1;
            }
            blocks.push_back(b);
            while (blocks.size() > 1 && blocks[blocks.size() - 2].y() > blocks.back().y()) {
                Block last = blocks.back();
                blocks.pop_back();
                blocks.back().sumX += last.sumX;
                blocks.back().sumY += last.sumY;
                blocks.back().weight += last.weight;
            }
        }
        for (const Block& b : blocks) {
            m_x.push_back(b.sumX / b.weight);
            m_y.push_back(b.y());
        }
        if (m_x.size() < 2 || !(m_y.back() > m_y.front()))
            fail(CX_BAD_VALUE, "the neutral patches give no rising tone curve");
        const std::size_t n = m_x.size();
        std::vector<double> delta(n - 1);
        for (std::size_t k = 0; k + 1 < n; ++k)
            delta[k] = (m_y[k + 1] - m_y[k]) / (m_x[k + 1] - m_x[k]);
        m_m.assign(n, 0.0);
        m_m[0] = delta[0];
        m_m[n - 1] = delta[n - 2];
        for (std::size_t k = 1; k + 1 < n; ++k)
            m_m[k] = (delta[k - 1] > 0 && delta[k] > 0) ? 0.5 * (delta[k - 1] + delta[k]) : 0.0;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            if (delta[k] == 0.0) {
                m_m[k] = m_m[k + 1] = 0.0;
                continue;
            }
            const double a = m_m[k] / delta[k], b = m_m[k + 1] / delta[k], s = a * a + b * b;
            if (s > 9.0) {
                const double t = 3.0 / std::sqrt(s);
                m_m[k] = t * a * delta[k];
                m_m[k + 1] = t * b * delta[k];
            }
        }
        // The ends continue with a rising slope, so that the inverse exists everywhere.
        const double overall = (m_y.back() - m_y.front()) / (m_x.back() - m_x.front());
        m_lowSlope = delta.front() > 0 ? delta.front() : overall;
        m_highSlope = delta.back() > 0 ? delta.back() : overall;
        m_scale = 1.0;
        const double top = (*this)(1.0);
        if (!(top > 0))
            fail(CX_BAD_VALUE, "the neutral patches give a tone curve with no positive white");
        m_scale = 1.0 / top;
    }

    // Normalised: 1 at the channel's full value.
    double operator()(double x) const
    {
        const std::size_t n = m_x.size();
        if (x <= m_x.front())
            return m_scale * (m_y.front() + (x - m_x.front()) * m_lowSlope);
        if (x >= m_x.back())
            return m_scale * (m_y.back() + (x - m_x.back()) * m_highSlope);
        std::size_t k = std::size_t(std::upper_bound(m_x.begin(), m_x.end(), x) - m_x.begin()) - 1;
        if (k >= n - 1)
            k = n - 2;
        const double h = m_x[k + 1] - m_x[k], t = (x - m_x[k]) / h, t2 = t * t, t3 = t2 * t;
        const double v = (2 * t3 - 3 * t2 + 1) * m_y[k] + (t3 - 2 * t2 + t) * h * m_m[k] +
                         (-2 * t3 + 3 * t2) * m_y[k + 1] + (t3 - t2) * h * m_m[k + 1];
        return m_scale * v;
    }

    // The smallest channel value the curve takes to v (the curve being non-decreasing).
    double inverse(double v) const
    {
        const double low = (*this)(m_x.front()), high = (*this)(m_x.back());
        if (v <= low)
            return m_x.front() + (v - low) / (m_scale * m_lowSlope);
        if (v >= high)
            return m_x.back() + (v - high) / (m_scale * m_highSlope);
        double a = m_x.front(), b = m_x.back();
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (a + b);
            ((*this)(mid) < v ? a : b) = mid;
        }
        return 0.5 * (a + b);
    }

private:
    std::vector<double> m_x, m_y, m_m;
    double m_lowSlope = 1, m_highSlope = 1, m_scale = 1;
};

// The first two stages: shapers and the matrix to XYZ (0..1).
struct ShaperMatrix {
    std::vector<Shaper> shapers;
    Mat3 matrix{};

    // The shaped channels, clipped below at 0 (what the A curves hold, cubed).
    Vec3 shaped(const Vec3& rgb) const
    {
        Vec3 s;
        for (int c = 0; c < 3; ++c)
            s[std::size_t(c)] = std::max(0.0, shapers[std::size_t(c)](rgb[std::size_t(c)] / 255.0));
        return s;
    }
    Vec3 labOfShaped(const Vec3& s) const
    {
        Vec3 xyz = ColorMath::multiply(matrix, s);
        for (double& v : xyz)
            v *= 100.0;
        return ColorMath::xyzToLab(xyz, kPcsWhite);
    }
};

Vec3 cubeRoot(const Vec3& s)
{
    return Vec3{{std::cbrt(s[0]), std::cbrt(s[1]), std::cbrt(s[2])}};
}

// The neutral patches carry the scan's noise into every colour through the shapers: before the
// monotone fit their luminances are moved onto a cubic of the channel value in cbrt(Y) (close to a
// straight line for a scanner's encoding, as L* is). A curve the cubic cannot follow (its points
// further than kShaperSmoothingLimit from it, in cbrt(Y)) keeps its points as measured.
void smoothNeutrals(std::vector<std::pair<double, double>>& points)
{
    constexpr int m = kShaperDegree + 1;
    if (points.size() < std::size_t(2 * m))
        return;
    // Normal equations of the least squares, solved by Gaussian elimination with pivoting.
    std::array<std::array<double, m + 1>, m> a{};
    for (const auto& p : points) {
        const double z = std::cbrt(std::max(0.0, p.second));
        std::array<double, m> row{};
        double v = 1;
        for (int k = 0; k < m; ++k, v *= p.first)
            row[std::size_t(k)] = v;
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j)
                a[std::size_t(i)][std::size_t(j)] += row[std::size_t(i)] * row[std::size_t(j)];
            a[std::size_t(i)][std::size_t(m)] += row[std::size_t(i)] * z;
        }
    }
    for (int c = 0; c < m; ++c) {
        int pivot = c;
        for (int r = c + 1; r < m; ++r)
            if (std::abs(a[std::size_t(r)][std::size_t(c)]) > std::abs(a[std::size_t(pivot)][std::size_t(c)]))
                pivot = r;
        std::swap(a[std::size_t(c)], a[std::size_t(pivot)]);
        const double d = a[std::size_t(c)][std::size_t(c)];
        if (!(std::abs(d) > 1e-12))
            return;
        for (int r = 0; r < m; ++r) {
            if (r == c)
                continue;
            const double f = a[std::size_t(r)][std::size_t(c)] / d;
            for (int j = c; j <= m; ++j)
                a[std::size_t(r)][std::size_t(j)] -= f * a[std::size_t(c)][std::size_t(j)];
        }
    }
    std::vector<double> fitted;
    double squares = 0;
    for (const auto& p : points) {
        double z = 0, v = 1;
        for (int k = 0; k < m; ++k, v *= p.first)
            z += a[std::size_t(k)][std::size_t(m)] / a[std::size_t(k)][std::size_t(k)] * v;
        squares += (z - std::cbrt(std::max(0.0, p.second))) * (z - std::cbrt(std::max(0.0, p.second)));
        fitted.push_back(z);
    }
    if (!(std::sqrt(squares / double(points.size())) <= kShaperSmoothingLimit))
        return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double z = std::max(0.0, fitted[i]);
        points[i].second = z * z * z;
    }
}

ShaperMatrix fitShaperMatrix(const std::vector<Patch>& patches)
{
    ShaperMatrix model;
    for (int c = 0; c < 3; ++c) {
        std::vector<std::pair<double, double>> points;
        for (const Patch& p : patches)
            if (isNeutral(p))
                points.emplace_back(p.rgb[std::size_t(c)] / 255.0,
                                    ColorMath::labToXyz(p.lab, kPcsWhite)[1] / 100.0);
        smoothNeutrals(points);
        model.shapers.emplace_back(std::move(points));
    }
    // Least squares, one XYZ row at a time: (S'S) m = S'x.
    Mat3 sts{};
    Mat3 stx{};
    for (const Patch& p : patches) {
        const Vec3 s = model.shaped(p.rgb);
        Vec3 xyz = ColorMath::labToXyz(p.lab, kPcsWhite);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                sts[std::size_t(i)][std::size_t(j)] += s[std::size_t(i)] * s[std::size_t(j)];
                stx[std::size_t(i)][std::size_t(j)] += s[std::size_t(i)] * xyz[std::size_t(j)] / 100.0;
            }
    }
    bool ok = false;
    const Mat3 inv = ColorMath::inverse(sts, ok);
    if (!ok)
        fail(CX_SINGULAR, "the patches do not span the colour space: the matrix fit is singular");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            double v = 0;
            for (int k = 0; k < 3; ++k)
                v += inv[std::size_t(col)][std::size_t(k)] * stx[std::size_t(k)][std::size_t(row)];
            model.matrix[std::size_t(row)][std::size_t(col)] = v;
        }
    return model;
}

using printer::model::encodeLab;
using printer::model::PipelinePtr;

struct CurveDeleter {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using CurvePtr = std::unique_ptr<cmsToneCurve, CurveDeleter>;

PipelinePtr a2bPipeline(const ShaperMatrix& model, const std::vector<cmsUInt16Number>& table)
{
    cmsContext ctx = IccFile::context();
    PipelinePtr lut(cmsPipelineAlloc(ctx, 3, 3));
    if (!lut)
        fail(CX_MEM_ALLOC_ERROR, "out of memory for the profile's table");
    CurvePtr curves[3];
    cmsToneCurve* raw[3] = {nullptr, nullptr, nullptr};
    for (int c = 0; c < 3; ++c) {
        std::vector<cmsUInt16Number> values(kCurveEntries);
        for (int k = 0; k < kCurveEntries; ++k) {
            const double s = std::max(0.0, model.shapers[std::size_t(c)](double(k) / (kCurveEntries - 1)));
            values[std::size_t(k)] = cmsUInt16Number(std::lround(std::min(1.0, std::cbrt(s)) * 65535.0));
        }
        curves[c].reset(cmsBuildTabulatedToneCurve16(ctx, kCurveEntries, values.data()));
        if (!curves[c])
            fail(CX_MEM_ALLOC_ERROR, "out of memory for the profile's curves");
        raw[c] = curves[c].get();
    }
    cmsStage* in = cmsStageAllocToneCurves(ctx, 3, raw);
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, kGridPoints, 3, 3, table.data());
    cmsStage* out = cmsStageAllocToneCurves(ctx, 3, nullptr);
    bool ok = in && clut && out;
    if (ok) {
        ok = cmsPipelineInsertStage(lut.get(), cmsAT_END, in);
        in = nullptr;
        ok = ok && cmsPipelineInsertStage(lut.get(), cmsAT_END, clut);
        clut = nullptr;
        ok = ok && cmsPipelineInsertStage(lut.get(), cmsAT_END, out);
        out = nullptr;
    }
    for (cmsStage* s : {in, clut, out})
        if (s)
            cmsStageFree(s);
    if (!ok)
        fail(CX_MEM_ALLOC_ERROR, "out of memory for the profile's table");
    return lut;
}

using ProfilePtr = std::unique_ptr<void, int (*)(cmsHPROFILE)>;

std::vector<std::uint8_t> writeIcc(const ShaperMatrix& model, const std::vector<cmsUInt16Number>& table, int version,
                                   const std::string& description)
{
    cmsContext ctx = IccFile::context();
    IccFile::BuiltProfile profile =
        IccFile::startBuilt(version, cmsSigInputClass, cmsSigRgbData, cmsSigLabData, INTENT_PERCEPTUAL);
    cmsHPROFILE h = profile.get();
    std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> desc(cmsMLUalloc(ctx, 1), cmsMLUfree);
    std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> copyright(cmsMLUalloc(ctx, 1), cmsMLUfree);
    const std::string text = description.empty() ? std::string("Input profile") : description;
    bool ok = desc && copyright && cmsMLUsetASCII(desc.get(), "en", "US", text.c_str()) &&
              cmsMLUsetASCII(copyright.get(), "en", "US", "No copyright, use freely") &&
              cmsWriteTag(h, cmsSigProfileDescriptionTag, desc.get()) &&
              cmsWriteTag(h, cmsSigCopyrightTag, copyright.get()) &&
              cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    if (ok) {
        PipelinePtr lut = a2bPipeline(model, table);
        ok = cmsWriteTag(h, cmsSigAToB0Tag, lut.get());
    }
    return IccFile::saveBuilt(h, ok);
}

// The profile as Little CMS reads it back, judged at the patches.
ProfileStatistics judge(const std::vector<std::uint8_t>& icc, const ShaperMatrix& model,
                        const std::vector<Patch>& patches)
{
    cmsContext ctx = IccFile::context();
    ProfilePtr device(cmsOpenProfileFromMemTHR(ctx, icc.data(), cmsUInt32Number(icc.size())), cmsCloseProfile);
    ProfilePtr lab(cmsCreateLab4ProfileTHR(ctx, nullptr), cmsCloseProfile);
    if (!device || !lab)
        fail(CX_ICC_ERROR, "Little CMS cannot read the profile it made" + littleCmsSuffix());
    std::unique_ptr<void, void (*)(cmsHTRANSFORM)> transform(
        corvex::createTransform(ctx, device.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE),
        cmsDeleteTransform);
    if (!transform)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform of the profile it made" +
                                          littleCmsSuffix());
    bool ok = false;
    const Mat3 inverse = ColorMath::inverse(model.matrix, ok);
    ProfileStatistics stats;
    double sum2000 = 0, sumCmc = 0, sum2000In = 0, sumCmcIn = 0;
    for (const Patch& p : patches) {
        const double rgb[3] = {p.rgb[0] / 255.0, p.rgb[1] / 255.0, p.rgb[2] / 255.0};
        cmsCIELab out{};
        cmsDoTransform(transform.get(), rgb, &out, 1);
        const Vec3 got{{out.L, out.a, out.b}};
        const double de = ColorMath::deltaE2000(p.lab, got, 1, 1, 1);
        const double cmc = ColorMath::deltaECMC(p.lab, got, 2, 1);
        sum2000 += de;
        sumCmc += cmc;
        bool inside = ok;
        if (ok) {
            Vec3 xyz = ColorMath::labToXyz(p.lab, kPcsWhite);
            for (double& v : xyz)
                v /= 100.0;
            const Vec3 s = ColorMath::multiply(inverse, xyz);
            for (int c = 0; c < 3 && inside; ++c) {
                const double d = model.shapers[std::size_t(c)].inverse(s[std::size_t(c)]);
                inside = d >= 0.0 && d <= 1.0;
            }
        }
        if (inside) {
            ++stats.inGamut;
            sum2000In += de;
            sumCmcIn += cmc;
        } else {
            ++stats.outOfGamut;
        }
    }
    const double n = double(patches.size());
    stats.meanDeltaE2000 = sum2000 / n;
    stats.meanCmc = sumCmc / n;
    if (stats.inGamut > 0) {
        stats.meanDeltaE2000InGamut = sum2000In / stats.inGamut;
        stats.meanCmcInGamut = sumCmcIn / stats.inGamut;
    }
    return stats;
}

bool isClipped(const Patch& p)
{
    return std::any_of(p.rgb.begin(), p.rgb.end(), [](double v) { return v >= kHighClip || v <= kLowClip; });
}

// The neutral patches `neutrals` ordered by reference L* (ties in input order), each against the next
// one at least `step` lighter: the pairs where the scan reads that one darker (its mean channel value
// falls). With step 0 that is every successive pair, as the fit judgement counts them; the statistics
// take kRampStepL, since neutrals closer in lightness than that (a target's near-greys of one step,
// tinted a little) have no order a scan's noise must keep, so a correct scan of a target with many of
// them counts none for them.
constexpr double kRampStepL = 1.0;

int rampReversals(const std::vector<Patch>& patches, std::vector<std::size_t> neutrals, double step = 0.0)
{
    std::stable_sort(neutrals.begin(), neutrals.end(),
                     [&](std::size_t a, std::size_t b) { return patches[a].lab[0] < patches[b].lab[0]; });
    auto mean = [&](std::size_t i) { return (patches[i].rgb[0] + patches[i].rgb[1] + patches[i].rgb[2]) / 3.0; };
    int bumps = 0;
    std::size_t next = 0;
    for (std::size_t k = 0; k < neutrals.size(); ++k) {
        const double lightness = patches[neutrals[k]].lab[0];
        next = std::max(next, k + 1);
        while (next < neutrals.size() && patches[neutrals[next]].lab[0] < lightness + step)
            ++next;
        if (next < neutrals.size() && mean(neutrals[next]) < mean(neutrals[k]))
            ++bumps;
    }
    return bumps;
}

std::vector<double> initialErrors(const ShaperMatrix& model, const std::vector<Patch>& patches)
{
    std::vector<double> errors;
    errors.reserve(patches.size());
    for (const Patch& p : patches)
        errors.push_back(ColorMath::deltaE76(p.lab, model.labOfShaped(model.shaped(p.rgb))));
    return errors;
}

// Refuses a scan that does not fit its reference (CX_TARGET_DOES_NOT_FIT): first the patches that stand
// apart from the model of the others are found (the model fitted again without them, three times at most),
// then the rest is judged; stats.missing names the patches apart when the rest fits.
void judgeFit(const std::vector<Patch>& patches, const ShaperMatrix& first, BuildStatistics& stats)
{
    std::vector<double> errors = initialErrors(first, patches);
    std::vector<std::size_t> apart;
    bool fits = true;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<double> inside;
        for (std::size_t i = 0; i < patches.size(); ++i)
            if (std::find(apart.begin(), apart.end(), i) == apart.end())
                inside.push_back(errors[i]);
        std::nth_element(inside.begin(), inside.begin() + std::ptrdiff_t(inside.size() / 2), inside.end());
        const double limit = std::max(kMissingDeltaE, kMissingMedianFactor * inside[inside.size() / 2]);
        // A clipped reading is off for a reason of its own, which the clip statistics report.
        std::vector<std::size_t> now;
        for (std::size_t i = 0; i < patches.size(); ++i)
            if (errors[i] > limit && !isClipped(patches[i]))
                now.push_back(i);
        if (now == apart || pass == 3)
            break;
        apart = now;
        if (double(apart.size()) > kMaximumMissingShare * double(patches.size())) {
            fits = false;
            break;
        }
        std::vector<Patch> rest;
        for (std::size_t i = 0; i < patches.size(); ++i)
            if (std::find(apart.begin(), apart.end(), i) == apart.end())
                rest.push_back(patches[i]);
        try {
            errors = initialErrors(fitShaperMatrix(rest), patches);
        } catch (const EngineError&) {
            fits = false; // too few neutrals left to shape the channels
            break;
        }
    }
    double sum = 0;
    std::size_t count = 0;
    std::vector<std::size_t> neutrals;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        if (std::find(apart.begin(), apart.end(), i) != apart.end())
            continue;
        sum += errors[i];
        ++count;
        if (isNeutral(patches[i]))
            neutrals.push_back(i);
    }
    const int reversals = rampReversals(patches, neutrals);
    if (count == 0 || sum / double(count) > kMismatchDeltaE
        || (reversals > kRampReversalsAllowed && reversals > kRampReversalShare * double(neutrals.size())))
        fits = false;
    if (fits && apart.empty())
        return;
    stats.missing.clear();
    if (fits)
        for (std::size_t i : apart)
            stats.missing.push_back(int(i));
    fail(CX_TARGET_DOES_NOT_FIT,
         fits ? "the scan does not fit the target: " + std::to_string(stats.missing.size()) +
                    " patches differ from their reference values"
              : std::string("the scan does not fit the target: its colours differ from the reference values by more "
                            "than a scan of this target can"));
}

} // namespace

void dataStatistics(const std::vector<Patch>& patches, BuildStatistics& stats)
{
    if (patches.size() < kMinimumPatches)
        fail(CX_BAD_VALUE, "the target has " + std::to_string(patches.size()) + " patches, fewer than " +
                           std::to_string(kMinimumPatches));
    if (patches.size() > kMaximumPatches)
        fail(CX_OUT_OF_RANGE, "the target has " + std::to_string(patches.size()) + " patches, more than " +
                              std::to_string(kMaximumPatches));
    std::size_t high = 0, low = 0;
    std::vector<std::size_t> neutrals;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const Vec3& rgb = patches[i].rgb;
        if (std::any_of(rgb.begin(), rgb.end(), [](double v) { return v >= kHighClip; }))
            ++high;
        if (std::any_of(rgb.begin(), rgb.end(), [](double v) { return v <= kLowClip; }))
            ++low;
        if (isNeutral(patches[i]))
            neutrals.push_back(i);
    }
    if (neutrals.size() < kMinimumNeutrals)
        fail(CX_BAD_VALUE, "the target has " + std::to_string(neutrals.size()) + " neutral patches, fewer than " +
                           std::to_string(kMinimumNeutrals));
    const int bumps = rampReversals(patches, neutrals, kRampStepL);
    const double n = double(patches.size());
    stats.highlightClipPercent = 100.0 * double(high) / n;
    stats.shadowClipPercent = 100.0 * double(low) / n;
    stats.neutralRampBumps = double(bumps);
}

BuildResult buildInputProfile(const std::vector<Patch>& patches, int version, const std::string& description,
                              BuildStatistics& stats, const printer::Progress& progress)
{
    progress.check();
    const ShaperMatrix model = fitShaperMatrix(patches);

    // The first two stages judged on their own.
    std::vector<double> points, residuals;
    double sum = 0, worst = 0;
    for (const Patch& p : patches) {
        const Vec3 s = model.shaped(p.rgb);
        const Vec3 lab = model.labOfShaped(s);
        const double de = ColorMath::deltaE76(p.lab, lab);
        sum += de;
        worst = std::max(worst, de);
        const Vec3 u = cubeRoot(s);
        points.insert(points.end(), u.begin(), u.end());
        for (int c = 0; c < 3; ++c)
            residuals.push_back(p.lab[std::size_t(c)] - lab[std::size_t(c)]);
    }
    stats.initialDeltaE = sum / double(patches.size());
    stats.maximumInitialDeltaE = worst;
    judgeFit(patches, model, stats);
    progress.advance(0.1);
    progress.check();

    printer::ThreadPool pool(1);
    const printer::ScatteredFit residual(3, points, residuals, kResidualSmoothing, pool, progress);
    progress.advance(0.5);

    const std::size_t nodes = std::size_t(kGridPoints) * kGridPoints * kGridPoints;
    std::vector<cmsUInt16Number> table(nodes * 3);
    for (std::size_t i = 0; i < nodes; ++i) {
        if (i % 1024 == 0)
            progress.check();
        // Little CMS lays out the CLUT with the first input varying slowest.
        const Vec3 u{{double(i / (kGridPoints * kGridPoints)) / (kGridPoints - 1),
                      double((i / kGridPoints) % kGridPoints) / (kGridPoints - 1),
                      double(i % kGridPoints) / (kGridPoints - 1)}};
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t k = 0; k < patches.size(); ++k) {
            const double* q = &points[k * 3];
            const double d = (u[0] - q[0]) * (u[0] - q[0]) + (u[1] - q[1]) * (u[1] - q[1]) + (u[2] - q[2]) * (u[2] - q[2]);
            nearest = std::min(nearest, d);
        }
        const double fade = std::exp(-nearest / (kResidualReach * kResidualReach));
        const Vec3 s{{u[0] * u[0] * u[0], u[1] * u[1] * u[1], u[2] * u[2] * u[2]}};
        const Vec3 base = model.labOfShaped(s);
        const std::array<double, 3> r = residual(u.data());
        for (int c = 0; c < 3; ++c)
            table[i * 3 + std::size_t(c)] = encodeLab(base[std::size_t(c)] + fade * r[std::size_t(c)], c, version);
    }
    progress.advance(0.9);
    progress.check();

    BuildResult result;
    result.icc = writeIcc(model, table, version, description);
    result.profile = judge(result.icc, model, patches);

    // The paper white: the lightest neutral.
    const Patch* paper = nullptr;
    for (const Patch& p : patches)
        if (isNeutral(p) && (!paper || p.lab[0] > paper->lab[0]))
            paper = &p;
    result.paperWhiteClipped =
        paper && std::any_of(paper->rgb.begin(), paper->rgb.end(), [](double v) { return v >= kHighClip; });
    progress.check();
    return result;
}

} // namespace input
} // namespace corvex
