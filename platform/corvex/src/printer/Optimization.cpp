// Profile optimisation: an existing printer profile corrected by a measured verification chart, and the
// charts for it chosen from the profile.
//
// The correction is a field over the device space: the difference in Lab between what the verification
// patches measured and what the profile predicts for them, fitted smoothly (the verification readings
// are few and noisy). The optimised profile is built as a new one from the profile's own prediction plus
// that field, sampled at the chart's patches, the corners of the device space and a spread between them.
#include "PrinterBuild.h"

#include "Colorimetry.h"
#include "EngineObjects.h"
#include "IccFile.h"
#include "TransformWorkers.h"
#include "PrinterObjects.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvex {
namespace printer {

namespace {

// The profile's device -> XYZ D50 (Y = 100 for a perfect white), absolute colorimetric, in engine units
// of BuildInput (0..1 a channel).
class Forward
{
public:
    Forward(const IccFile& profile, int channels)
    {
        cmsUInt32Number format = 0;
        int n = 0;
        if (!IccFile::format(cmsGetColorSpace(profile.handle()), format, n, m_scale) || n != channels)
            fail(CX_COLORSPACE_MISMATCH, "the profile's colour space is not that of the " + std::to_string(channels) +
                                         " channels of the verification patches");
        m_rgb = cmsGetColorSpace(profile.handle()) == cmsSigRgbData;
        m_xyz = IccFile::adopt(cmsCreateXYZProfileTHR(IccFile::context()));
        m_t = corvex::createTransform(IccFile::context(), profile.handle(), format, m_xyz->handle(), TYPE_XYZ_DBL,
                                      INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        if (!m_t)
            fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform from the profile to XYZ" +
                                              littleCmsSuffix());
        m_channels = channels;
    }
    ~Forward() { cmsDeleteTransform(m_t); }
    Forward(const Forward&) = delete;
    Forward& operator=(const Forward&) = delete;

    // count rows of device values (0..1) to XYZ.
    std::vector<Vec3> operator()(const std::vector<double>& device) const
    {
        const std::size_t count = device.size() / std::size_t(m_channels);
        std::vector<double> in(device.size());
        // Engine units: RGB 0..255, inks 0..100; Little CMS units from them by m_scale.
        const double full = m_rgb ? 255.0 : 100.0;
        for (std::size_t i = 0; i < device.size(); ++i)
            in[i] = device[i] * full * m_scale;
        std::vector<cmsCIEXYZ> out(count);
        cmsDoTransform(m_t, in.data(), out.data(), cmsUInt32Number(count));
        std::vector<Vec3> xyz(count);
        for (std::size_t i = 0; i < count; ++i)
            xyz[i] = {{out[i].X * 100.0, out[i].Y * 100.0, out[i].Z * 100.0}};
        return xyz;
    }

private:
    std::unique_ptr<IccFile> m_xyz;
    cmsHTRANSFORM m_t = nullptr;
    double m_scale = 1;
    bool m_rgb = false;
    int m_channels = 0;
};

Vec3 labOf(const Vec3& xyz)
{
    return ColorMath::xyzToLab(xyz, Colorimetry::instance().d50White());
}

Vec3 xyzOf(const Vec3& lab)
{
    return ColorMath::labToXyz(lab, Colorimetry::instance().d50White());
}

// A seeded spread over the unit cube of dim channels (the same numbers on every run).
class Spread
{
public:
    explicit Spread(std::uint32_t seed) : m_seed(seed) {}
    double next()
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return double(m_seed >> 8) / double(1u << 24);
    }

private:
    std::uint32_t m_seed;
};

} // namespace

std::vector<std::uint8_t> optimizePrinterProfile(const IccFile& original, const BuildInput& verification,
                                                 const BuildSettings& settings, const Progress& progress)
{
    const int channels = verification.channels;
    const std::size_t count = verification.xyz.size();
    if (count < 20 || verification.device.size() != count * std::size_t(channels))
        fail(CX_BAD_PARAMETER, "the verification has " + std::to_string(count) +
                               " patches (at least 20 are needed) or device values that do not fit them");
    if (cmsGetDeviceClass(original.handle()) != cmsSigOutputClass)
        fail(CX_PROFILE_NOT_VALID, "the profile to optimise is not an output profile");
    Forward predict(original, channels);

    // What the chart measured less what the profile predicts, in Lab.
    std::vector<Vec3> predicted = predict(verification.device);
    std::vector<double> residuals(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 measured = labOf(verification.xyz[i]), model = labOf(predicted[i]);
        for (int c = 0; c < 3; ++c) {
            double r = measured[std::size_t(c)] - model[std::size_t(c)];
            if (!std::isfinite(r))
                fail(CX_BAD_VALUE, "the difference of verification patch " + std::to_string(i) +
                                   " and the profile is not finite");
            residuals[i * 3 + std::size_t(c)] = r;
        }
    }
    progress.advance(0.02);
    progress.check();

    // The field is smoothed ten times as much as a profile's own fit at the same smoothness.
    ThreadPool pool;
    const double smoothing = 2e-3 * std::pow(10.0, (settings.smoothness - 50.0) / 25.0);
    const Progress quiet(nullptr);
    ScatteredFit field(channels, verification.device, residuals, smoothing, pool, quiet);
    progress.advance(0.05);
    progress.check();

    // The samples of the corrected model: every corner of the device space, the chart's patches and a
    // spread between them, at least 1200 in all and at most the patches and corners plus 400.
    std::vector<double> samples;
    const std::size_t corners = std::size_t(1) << channels;
    for (std::size_t v = 0; v < corners; ++v)
        for (int c = 0; c < channels; ++c)
            samples.push_back((v >> c) & 1 ? 1.0 : 0.0);
    samples.insert(samples.end(), verification.device.begin(), verification.device.end());
    const std::size_t wanted = std::max<std::size_t>(1200, corners + count + 400);
    Spread spread(20261217u);
    while (samples.size() / std::size_t(channels) < wanted)
        for (int c = 0; c < channels; ++c) {
            double x = spread.next();
            samples.push_back(x < 0.1 ? 0.0 : x > 0.95 ? 1.0 : (x - 0.1) / 0.85);
        }
    const std::size_t n = samples.size() / std::size_t(channels);
    std::vector<Vec3> base = predict(samples);
    std::vector<double> correction(n * 3);
    field.evaluate(samples.data(), n, correction.data(), pool, quiet);

    BuildInput corrected;
    corrected.space = verification.space;
    corrected.channels = channels;
    corrected.device = samples;
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 lab = labOf(base[i]);
        for (int c = 0; c < 3; ++c)
            lab[std::size_t(c)] += correction[i * 3 + std::size_t(c)];
        lab[0] = std::min(100.0, std::max(0.0, lab[0]));
        corrected.xyz.push_back(xyzOf(lab));
    }
    progress.advance(0.08);
    progress.check();
    return buildPrinterProfile(corrected, settings, progress);
}

std::vector<std::vector<double>> optimizationTargets(const IccFile& profile, int count)
{
    if (count < 1 || count > 10000)
        failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-10000");
    if (cmsGetDeviceClass(profile.handle()) != cmsSigOutputClass)
        fail(CX_PROFILE_NOT_VALID, "the profile is not an output profile");
    const cmsColorSpaceSignature sig = cmsGetColorSpace(profile.handle());
    cmsUInt32Number format = 0;
    int channels = 0;
    double scale = 1;
    const int space = IccFile::colorSpaceCode(sig);
    if ((space != KV_CS_RGB && space != KV_CS_CMYK && !(space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4))
        || !IccFile::format(sig, format, channels, scale))
        fail(CX_COLORSPACE_NOTSUPPORTED, "the profile is neither RGB nor CMYK with up to four extra inks");
    const double full = space == KV_CS_RGB ? 255.0 : 100.0;

    // Candidates: a spread of Lab colours inside the gamut, as the profile prints them (device values of
    // its colorimetric inverse, so within its ink limit and black generation) and what they print as.
    auto lab = IccFile::adopt(cmsCreateLab4ProfileTHR(IccFile::context(), nullptr));
    TransformHandle toLab{corvex::createTransform(IccFile::context(), profile.handle(), format, lab->handle(),
                                                  TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)};
    TransformHandle toDevice{corvex::createTransform(IccFile::context(), lab->handle(), TYPE_Lab_DBL, profile.handle(),
                                                     format, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)};
    if (!toLab.t || !toDevice.t)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make the transforms between the profile and Lab" +
                                          littleCmsSuffix());
    const std::size_t candidates = std::min<std::size_t>(40000, std::size_t(count) * 20 + 200);
    std::vector<double> device(candidates * std::size_t(channels));
    Spread spread(7u);
    for (double& v : device)
        v = spread.next() * full * scale;
    // The paper and the darkest corner lead.
    std::fill(device.begin(), device.begin() + channels, space == KV_CS_RGB ? full * scale : 0.0);
    std::fill(device.begin() + channels, device.begin() + 2 * channels, space == KV_CS_RGB ? 0.0 : full * scale);
    std::vector<double> labs(candidates * 3);
    cmsDoTransform(toLab.t, device.data(), labs.data(), cmsUInt32Number(candidates));
    cmsDoTransform(toDevice.t, labs.data(), device.data(), cmsUInt32Number(candidates));
    cmsDoTransform(toLab.t, device.data(), labs.data(), cmsUInt32Number(candidates));

    // The patches: each next one the candidate farthest in Lab from those chosen, from the paper on.
    std::vector<std::vector<double>> chosen;
    std::vector<double> nearest(candidates, std::numeric_limits<double>::infinity());
    std::size_t pick = 0;
    for (int k = 0; k < count; ++k) {
        std::vector<double> row(static_cast<std::size_t>(channels));
        for (int c = 0; c < channels; ++c) {
            double v = device[pick * std::size_t(channels) + std::size_t(c)] / scale;
            row[std::size_t(c)] = std::round(std::min(full, std::max(0.0, v)) * 10.0) / 10.0;
        }
        chosen.push_back(row);
        if (k == 0) {
            // The paper exactly: the build takes its white from the patches without ink.
            std::fill(chosen.back().begin(), chosen.back().end(), space == KV_CS_RGB ? full : 0.0);
        }
        const double* p = &labs[pick * 3];
        std::size_t next = 0;
        double best = -1;
        for (std::size_t i = 0; i < candidates; ++i) {
            const double* q = &labs[i * 3];
            double d = (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]);
            nearest[i] = std::min(nearest[i], d);
            if (nearest[i] > best) {
                best = nearest[i];
                next = i;
            }
        }
        pick = k == 0 ? 1 : next;
    }
    return chosen;
}

} // namespace printer
} // namespace corvex
