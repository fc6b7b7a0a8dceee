#include "DisplayCalibration.h"

#include "Colorimetry.h"
#include "Corvex.h"
#include "Spectrum.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace corvex {

namespace {

bool sameRgb(const Vec3& a, double r, double g, double b)
{
    const double e = 1e-6;
    return std::fabs(a[0] - r) < e && std::fabs(a[1] - g) < e && std::fabs(a[2] - b) < e;
}

Vec3 sub(const Vec3& a, const Vec3& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }

// The mean XYZ of the patches showing rgb; false when none does.
bool meanOf(const std::vector<DisplayPatch>& patches, double r, double g, double b, Vec3& out)
{
    Vec3 sum{};
    int n = 0;
    for (const DisplayPatch& p : patches)
        if (sameRgb(p.rgb, r, g, b)) {
            for (int k = 0; k < 3; ++k)
                sum[k] += p.xyz[k];
            ++n;
        }
    if (!n)
        return false;
    for (int k = 0; k < 3; ++k)
        out[k] = sum[k] / n;
    return true;
}

double interpolate(const std::vector<double>& table, double v)
{
    v = std::min(1.0, std::max(0.0, v));
    const double pos = v * double(table.size() - 1);
    const std::size_t i = std::min(table.size() - 2, std::size_t(pos));
    const double t = pos - double(i);
    return table[i] + t * (table[i + 1] - table[i]);
}

double srgbDecode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

struct ProfileHandle {
    cmsHPROFILE h;
    ~ProfileHandle()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

struct CurveHandle {
    cmsToneCurve* c = nullptr;
    ~CurveHandle()
    {
        if (c)
            cmsFreeToneCurve(c);
    }
};

bool writeText(cmsHPROFILE h, cmsTagSignature sig, const std::string& text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    if (!mlu)
        return false;
    bool ok = cmsMLUsetASCII(mlu, "en", "US", text.c_str()) && cmsWriteTag(h, sig, mlu);
    cmsMLUfree(mlu);
    return ok;
}

} // namespace

std::vector<Vec3> initialDisplayPatches(int count)
{
    if (count != 11 && count != 19 && count != 27)
        return {};
    std::vector<Vec3> out{{{0, 0, 0}}, {{1, 1, 1}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}};
    auto greys = [&](std::initializer_list<double> levels) {
        for (double v : levels)
            out.push_back({{v, v, v}});
    };
    auto ramps = [&](std::initializer_list<double> levels) {
        for (double v : levels)
            for (int c = 0; c < 3; ++c) {
                Vec3 rgb{{0, 0, 0}};
                rgb[c] = v;
                out.push_back(rgb);
            }
    };
    greys({0.05, 0.2, 0.35, 0.5, 0.65, 0.8});
    if (count >= 19) {
        greys({0.1, 0.9});
        ramps({0.25, 0.5});
    }
    if (count >= 27) {
        greys({0.025, 0.15, 0.275, 0.425, 0.95});
        ramps({0.75});
    }
    return out;
}

std::vector<Vec3> displayGridPatches(int points)
{
    std::vector<Vec3> out;
    if (points < 2 || points > 17)
        return out;
    for (int r = 0; r < points; ++r)
        for (int g = 0; g < points; ++g)
            for (int b = 0; b < points; ++b)
                out.push_back({{double(r) / (points - 1), double(g) / (points - 1), double(b) / (points - 1)}});
    return out;
}

bool DisplayModel::fit(const std::vector<DisplayPatch>& patches, std::string& error)
{
    Vec3 white{}, primary[3];
    if (!meanOf(patches, 0, 0, 0, m_black) || !meanOf(patches, 1, 1, 1, white) ||
        !meanOf(patches, 1, 0, 0, primary[0]) || !meanOf(patches, 0, 1, 0, primary[1]) ||
        !meanOf(patches, 0, 0, 1, primary[2])) {
        error = "black, white and the three full primaries must be measured";
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        const Vec3 p = sub(primary[c], m_black);
        for (int k = 0; k < 3; ++k)
            m_primaries[k][c] = p[k];
    }
    bool ok = false;
    m_inverse = ColorMath::inverse(m_primaries, ok);
    if (!ok) {
        error = "the primaries do not span a colour space";
        return false;
    }
    // Curve samples: every grey gives one per channel through the matrix, a single-channel patch one
    // for its channel. Samples of the same input are averaged.
    std::map<double, std::pair<double, int>> samples[3];
    auto add = [&](int c, double v, double value) {
        auto& s = samples[c][std::round(v * 1e6) / 1e6];
        s.first += value;
        s.second += 1;
    };
    for (const DisplayPatch& p : patches) {
        const Vec3 lin = ColorMath::multiply(m_inverse, sub(p.xyz, m_black));
        const Vec3& v = p.rgb;
        if (std::fabs(v[0] - v[1]) < 1e-6 && std::fabs(v[1] - v[2]) < 1e-6) {
            for (int c = 0; c < 3; ++c)
                add(c, v[0], lin[c]);
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            const int o1 = (c + 1) % 3, o2 = (c + 2) % 3;
            if (v[o1] < 1e-6 && v[o2] < 1e-6)
                add(c, v[c], lin[c]);
        }
    }
    for (int c = 0; c < 3; ++c) {
        std::vector<std::pair<double, double>> pts;
        for (const auto& s : samples[c])
            pts.push_back({s.first, s.second.first / s.second.second});
        // Pin the ends: the matrix makes c(0) = 0 and c(1) = 1 by construction.
        pts.front().second = 0.0;
        pts.back().second = 1.0;
        // A power law through the inner samples (least squares in logarithms) carries the shape
        // between the samples; the samples themselves are met exactly by interpolating the residuals.
        double sxx = 0, sxy = 0;
        for (const auto& pt : pts)
            if (pt.first > 0.02 && pt.first < 1.0 && pt.second > 1e-6) {
                const double lx = std::log(pt.first), ly = std::log(pt.second);
                sxx += lx * lx;
                sxy += lx * ly;
            }
        const double gamma = sxx > 0 ? std::min(4.0, std::max(1.0, sxy / sxx)) : 2.2;
        std::vector<double>& table = m_curves[c];
        table.assign(kCurveSize, 0.0);
        std::size_t seg = 0;
        for (int i = 0; i < kCurveSize; ++i) {
            const double v = double(i) / (kCurveSize - 1);
            while (seg + 2 < pts.size() && v > pts[seg + 1].first)
                ++seg;
            const auto& a = pts[seg];
            const auto& b = pts[std::min(seg + 1, pts.size() - 1)];
            const double ra = a.second - std::pow(a.first, gamma), rb = b.second - std::pow(b.first, gamma);
            const double t = b.first > a.first ? (v - a.first) / (b.first - a.first) : 0.0;
            double value = std::pow(v, gamma) + ra + std::min(1.0, std::max(0.0, t)) * (rb - ra);
            value = std::min(1.0, std::max(0.0, value));
            table[std::size_t(i)] = i ? std::max(value, table[std::size_t(i) - 1]) : 0.0;
        }
        table.back() = 1.0;
    }
    return true;
}

double DisplayModel::curve(int channel, double v) const { return interpolate(m_curves[channel], v); }

double DisplayModel::inverse(int channel, double c) const
{
    const std::vector<double>& t = m_curves[channel];
    if (c <= 0.0)
        return 0.0;
    if (c >= 1.0)
        return 1.0;
    const auto it = std::lower_bound(t.begin(), t.end(), c);
    const std::size_t i = std::size_t(it - t.begin());
    if (i == 0)
        return 0.0;
    const double lo = t[i - 1], hi = t[i];
    const double frac = hi > lo ? (c - lo) / (hi - lo) : 0.0;
    return (double(i - 1) + frac) / double(t.size() - 1);
}

Vec3 DisplayModel::xyz(const Vec3& rgb) const
{
    const Vec3 c{{curve(0, rgb[0]), curve(1, rgb[1]), curve(2, rgb[2])}};
    Vec3 out = ColorMath::multiply(m_primaries, c);
    for (int k = 0; k < 3; ++k)
        out[k] += m_black[k];
    return out;
}

bool daylightChromaticity(double kelvin, double& x, double& y)
{
    Spectrum spd;
    const Colorimetry& cie = Colorimetry::instance();
    if (!cie.daylight(kelvin, spd))
        return false;
    const Vec3 w = cie.whitePoint(spd, KV_OBSERVER_2_DEGREE);
    const double sum = w[0] + w[1] + w[2];
    x = w[0] / sum;
    y = w[1] / sum;
    return true;
}

bool calibrateDisplay(const DisplayModel& model, const DisplayTarget& target, const std::string& description,
                      DisplayCalibration& out, std::string& error)
{
    const Mat3& P = model.primaries();
    const Mat3& Pinv = model.inversePrimaries();
    const Vec3& black = model.black();
    const Vec3 k = ColorMath::multiply(Pinv, black); // black in channel units
    // Target white: its chromaticity, then the largest luminance the channels reach there.
    Vec3 chroma;
    if (target.nativeWhite) {
        Vec3 w = ColorMath::multiply(P, {{1, 1, 1}});
        for (int i = 0; i < 3; ++i)
            w[i] += black[i];
        chroma = {{w[0] / w[1], 1.0, w[2] / w[1]}};
    } else {
        if (!(target.whiteY > 0 && target.whiteX > 0 && target.whiteX + target.whiteY < 1)) {
            error = "bad target white chromaticity";
            return false;
        }
        chroma = {{target.whiteX / target.whiteY, 1.0, (1 - target.whiteX - target.whiteY) / target.whiteY}};
    }
    const Vec3 u = ColorMath::multiply(Pinv, chroma);
    double yMax = HUGE_VAL;
    for (int i = 0; i < 3; ++i) {
        if (!(u[i] > 0)) {
            error = "the target white lies outside the display's gamut";
            return false;
        }
        yMax = std::min(yMax, (1.0 + k[i]) / u[i]);
    }
    const double yWhite = target.hitLuminance && target.luminance > 0 ? std::min(target.luminance, yMax) : yMax;
    Vec3 whiteXyz{{chroma[0] * yWhite, yWhite, chroma[2] * yWhite}};
    // Target black: native, or raised to the asked luminance at the white's chromaticity.
    Vec3 blackXyz = black;
    double yBlack = target.blackLuminance;
    if (target.contrastRatio > 1.0)
        yBlack = std::max(yBlack, yWhite / target.contrastRatio);
    if (yBlack > black[1] && yBlack < yWhite)
        blackXyz = {{chroma[0] * yBlack, yBlack, chroma[2] * yBlack}};
    // Tone: relative luminance above black for an input x.
    auto tone = [&](double x) {
        switch (target.gammaType) {
        case KV_DISPLAY_GAMMA_SRGB:
            return srgbDecode(x);
        case KV_DISPLAY_GAMMA_NATIVE: {
            double y = 0;
            for (int i = 0; i < 3; ++i)
                y += P[1][i] * model.curve(i, x);
            return y / (P[1][0] + P[1][1] + P[1][2]);
        }
        default:
            return std::pow(x, target.gamma);
        }
    };
    if (target.gammaType != KV_DISPLAY_GAMMA_SRGB && target.gammaType != KV_DISPLAY_GAMMA_NATIVE &&
        !(target.gamma >= 0.5 && target.gamma <= 5.0)) {
        error = "bad target gamma";
        return false;
    }
    // The LUT: each channel's input that gives its share of the target grey.
    for (int c = 0; c < 3; ++c)
        out.luts[c].assign(DisplayCalibration::kLutSize, 0.0);
    for (int i = 0; i < DisplayCalibration::kLutSize; ++i) {
        const double x = double(i) / (DisplayCalibration::kLutSize - 1);
        const double t = tone(x);
        Vec3 grey;
        for (int j = 0; j < 3; ++j)
            grey[j] = blackXyz[j] + t * (whiteXyz[j] - blackXyz[j]) - black[j];
        const Vec3 lin = ColorMath::multiply(Pinv, grey);
        for (int c = 0; c < 3; ++c) {
            double v = model.inverse(c, lin[c]);
            if (i)
                v = std::max(v, out.luts[c][std::size_t(i) - 1]);
            out.luts[c][std::size_t(i)] = v;
        }
    }
    // The display through the LUT: XYZ = black + sum e_i(v_i) P_i with e_i = c_i(lut_i). Black is folded
    // into the channels (black = sum k_i P_i), so the profile's curves start at k_i / (e_i(1) + k_i).
    Vec3 kk, scale;
    for (int c = 0; c < 3; ++c) {
        kk[c] = std::max(0.0, k[c]);
        scale[c] = model.curve(c, out.luts[c].back()) + kk[c];
    }
    Mat3 colorants{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            colorants[r][c] = P[r][c] * scale[c];
    out.white = ColorMath::multiply(colorants, {{1, 1, 1}});
    out.blackXyz = ColorMath::multiply(P, kk);
    const Vec3 w = out.white;
    const Vec3& d50 = Colorimetry::instance().d50White();
    const Vec3 whiteRel{{w[0] / w[1], 1.0, w[2] / w[1]}};
    const Vec3 d50Rel{{d50[0] / d50[1], 1.0, d50[2] / d50[1]}};
    Mat3 chad{};
    for (int c = 0; c < 3; ++c) {
        Vec3 unit{{0, 0, 0}}, adapted;
        unit[c] = 1.0;
        if (!ColorMath::adapt(target.adaptation, unit, whiteRel, d50Rel, adapted)) {
            error = "unknown chromatic adaptation";
            return false;
        }
        for (int r = 0; r < 3; ++r)
            chad[r][c] = adapted[r];
    }

    ProfileHandle h{cmsCreateProfilePlaceholder(nullptr)};
    if (!h.h) {
        error = "out of memory";
        return false;
    }
    cmsSetProfileVersion(h.h, target.version == 4 ? 4.3 : 2.4);
    cmsSetDeviceClass(h.h, cmsSigDisplayClass);
    cmsSetColorSpace(h.h, cmsSigRgbData);
    cmsSetPCS(h.h, cmsSigXYZData);
    cmsSetHeaderRenderingIntent(h.h, INTENT_PERCEPTUAL);
    bool ok = writeText(h.h, cmsSigProfileDescriptionTag, description) &&
              writeText(h.h, cmsSigCopyrightTag, "No copyright, use freely");
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    CurveHandle trc[3], vcgt[3];
    for (int c = 0; c < 3 && ok; ++c) {
        Vec3 rel{{colorants[0][c] / w[1], colorants[1][c] / w[1], colorants[2][c] / w[1]}};
        const Vec3 a = ColorMath::multiply(chad, rel);
        cmsCIEXYZ xyz{a[0], a[1], a[2]};
        ok = cmsWriteTag(h.h, colorantTags[c], &xyz) != 0;
        std::vector<cmsUInt16Number> table(DisplayModel::kCurveSize);
        for (int i = 0; i < DisplayModel::kCurveSize; ++i) {
            const double v = double(i) / (DisplayModel::kCurveSize - 1);
            const double lutIn = interpolate(out.luts[c], v);
            const double f = (model.curve(c, lutIn) + kk[c]) / scale[c];
            table[std::size_t(i)] = cmsUInt16Number(std::lround(std::min(1.0, std::max(0.0, f)) * 65535.0));
        }
        trc[c].c = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.size()), table.data());
        std::vector<float> lut(out.luts[c].begin(), out.luts[c].end());
        vcgt[c].c = cmsBuildTabulatedToneCurveFloat(nullptr, cmsUInt32Number(lut.size()), lut.data());
        ok = ok && trc[c].c && vcgt[c].c && cmsWriteTag(h.h, trcTags[c], trc[c].c);
    }
    if (ok) {
        cmsCIEXYZ media{whiteRel[0], 1.0, whiteRel[2]};
        if (target.version == 4)
            media = {d50Rel[0], 1.0, d50Rel[2]};
        cmsCIEXYZ lumi{0.0, w[1], 0.0};
        cmsFloat64Number m[9];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[r * 3 + c] = chad[r][c];
        cmsToneCurve* curves[3] = {vcgt[0].c, vcgt[1].c, vcgt[2].c};
        ok = cmsWriteTag(h.h, cmsSigMediaWhitePointTag, &media) && cmsWriteTag(h.h, cmsSigLuminanceTag, &lumi) &&
             cmsWriteTag(h.h, cmsSigChromaticAdaptationTag, m) && cmsWriteTag(h.h, cmsSigVcgtTag, curves);
    }
    cmsUInt32Number size = 0;
    if (target.version == 4)
        ok = ok && cmsMD5computeID(h.h);
    ok = ok && cmsSaveProfileToMem(h.h, nullptr, &size) && size > 0;
    if (ok) {
        out.profile.resize(size);
        ok = cmsSaveProfileToMem(h.h, out.profile.data(), &size) != 0;
    }
    if (!ok) {
        error = "the profile could not be written";
        return false;
    }
    return true;
}

} // namespace corvex
