#include "ColorMath.h"

#include "Corvex.h"

#include <algorithm>
#include <cmath>

namespace corvex {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double f(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double fInverse(double t)
{
    double t3 = t * t * t;
    return t3 > kEpsilon ? t3 : (116.0 * t - 16.0) / kKappa;
}

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Hue angle in degrees, 0-360.
double hue(double a, double b)
{
    if (a == 0.0 && b == 0.0)
        return 0.0;
    double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

// Cone response matrices of the adaptation transforms.
const Mat3 kBradford{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
const Mat3 kCat02{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}}};
const Mat3 kSharp{{{1.2694, -0.0988, -0.1706}, {-0.8364, 1.8006, 0.0357}, {0.0297, -0.0315, 1.0018}}};
const Mat3 kCmccat2000{{{0.7982, 0.3389, -0.1371}, {-0.5918, 1.5512, 0.0406}, {0.0008, 0.0239, 0.9753}}};
const Mat3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The cone-response matrix of a KvChromaticAdaptation code; null for no adaptation or an unknown code.
const Mat3* coneResponse(int method)
{
    switch (method) {
    case KV_CAT_XYZ_SCALING: return &kIdentity;
    case KV_CAT_BRADFORD: return &kBradford;
    case KV_CAT_SHARP: return &kSharp;
    case KV_CAT_CMCCAT2000: return &kCmccat2000;
    case KV_CAT_CAT02: return &kCat02;
    default: return nullptr;
    }
}

} // namespace

Vec3 ColorMath::multiply(const Mat3& m, const Vec3& v)
{
    return {{m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
             m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]}};
}

Mat3 ColorMath::inverse(const Mat3& m, bool& ok)
{
    double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                 m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                 m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    ok = std::fabs(det) > 1e-12 && std::isfinite(det);
    Mat3 r{};
    if (!ok)
        return r;
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

Vec3 ColorMath::xyzToLab(const Vec3& xyz, const Vec3& white)
{
    double fx = f(xyz[0] / white[0]);
    double fy = f(xyz[1] / white[1]);
    double fz = f(xyz[2] / white[2]);
    return {{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)}};
}

Vec3 ColorMath::labToXyz(const Vec3& lab, const Vec3& white)
{
    double fy = (lab[0] + 16.0) / 116.0;
    double fx = fy + lab[1] / 500.0;
    double fz = fy - lab[2] / 200.0;
    double yr = lab[0] > kKappa * kEpsilon ? fy * fy * fy : lab[0] / kKappa;
    return {{fInverse(fx) * white[0], yr * white[1], fInverse(fz) * white[2]}};
}

Vec3 ColorMath::labToLch(const Vec3& lab)
{
    return {{lab[0], std::hypot(lab[1], lab[2]), hue(lab[1], lab[2])}};
}

Vec3 ColorMath::lchToLab(const Vec3& lch)
{
    double h = radians(lch[2]);
    return {{lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)}};
}

Vec3 ColorMath::xyzToLuv(const Vec3& xyz, const Vec3& white)
{
    double d = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
    double dw = white[0] + 15.0 * white[1] + 3.0 * white[2];
    double uw = 4.0 * white[0] / dw, vw = 9.0 * white[1] / dw;
    double yr = xyz[1] / white[1];
    double l = yr > kEpsilon ? 116.0 * std::cbrt(yr) - 16.0 : kKappa * yr;
    if (d <= 0.0)
        return {{l, 0.0, 0.0}};
    double u = 4.0 * xyz[0] / d, v = 9.0 * xyz[1] / d;
    return {{l, 13.0 * l * (u - uw), 13.0 * l * (v - vw)}};
}

Vec3 ColorMath::luvToXyz(const Vec3& luv, const Vec3& white)
{
    if (luv[0] <= 0.0)
        return {{0.0, 0.0, 0.0}};
    double dw = white[0] + 15.0 * white[1] + 3.0 * white[2];
    double uw = 4.0 * white[0] / dw, vw = 9.0 * white[1] / dw;
    double y = luv[0] > kKappa * kEpsilon ? std::pow((luv[0] + 16.0) / 116.0, 3) : luv[0] / kKappa;
    y *= white[1];
    double u = luv[1] / (13.0 * luv[0]) + uw;
    double v = luv[2] / (13.0 * luv[0]) + vw;
    double x = y * 9.0 * u / (4.0 * v);
    double z = y * (12.0 - 3.0 * u - 20.0 * v) / (4.0 * v);
    return {{x, y, z}};
}

Vec3 ColorMath::xyzToYxy(const Vec3& xyz, const Vec3& white)
{
    double s = xyz[0] + xyz[1] + xyz[2];
    if (s <= 0.0) {
        double sw = white[0] + white[1] + white[2];
        return {{xyz[1], white[0] / sw, white[1] / sw}};
    }
    return {{xyz[1], xyz[0] / s, xyz[1] / s}};
}

Vec3 ColorMath::yxyToXyz(const Vec3& yxy)
{
    if (yxy[2] <= 0.0)
        return {{0.0, 0.0, 0.0}};
    return {{yxy[0] * yxy[1] / yxy[2], yxy[0], (1.0 - yxy[1] - yxy[2]) * yxy[0] / yxy[2]}};
}

bool ColorMath::knownAdaptation(int method)
{
    return method == KV_CAT_NONE || coneResponse(method);
}

bool ColorMath::adapt(int method, const Vec3& xyz, const Vec3& fromWhite, const Vec3& toWhite, Vec3& out)
{
    if (method == KV_CAT_NONE) {
        out = xyz;
        return true;
    }
    const Mat3* cone = coneResponse(method);
    if (!cone)
        return false;
    bool ok = false;
    Mat3 coneInverse = inverse(*cone, ok);
    Vec3 src = multiply(*cone, fromWhite);
    Vec3 dst = multiply(*cone, toWhite);
    Vec3 c = multiply(*cone, xyz);
    for (int i = 0; i < 3; ++i) {
        if (src[i] == 0.0)
            return false;
        c[i] *= dst[i] / src[i];
    }
    out = multiply(coneInverse, c);
    return ok;
}

double ColorMath::deltaE76(const Vec3& lab1, const Vec3& lab2)
{
    return std::sqrt((lab1[0] - lab2[0]) * (lab1[0] - lab2[0]) + (lab1[1] - lab2[1]) * (lab1[1] - lab2[1]) +
                     (lab1[2] - lab2[2]) * (lab1[2] - lab2[2]));
}

double ColorMath::deltaE94(const Vec3& reference, const Vec3& sample, double kL, double kC, double kH, double k1,
                           double k2)
{
    double c1 = std::hypot(reference[1], reference[2]);
    double c2 = std::hypot(sample[1], sample[2]);
    double dl = reference[0] - sample[0];
    double dc = c1 - c2;
    double da = reference[1] - sample[1], db = reference[2] - sample[2];
    double dh2 = std::max(0.0, da * da + db * db - dc * dc);
    double sc = 1.0 + k1 * c1;
    double sh = 1.0 + k2 * c1;
    double l = dl / kL, c = dc / (kC * sc);
    return std::sqrt(l * l + c * c + dh2 / (kH * kH * sh * sh));
}

double ColorMath::deltaE2000(const Vec3& lab1, const Vec3& lab2, double kL, double kC, double kH)
{
    // Sharma, Wu and Dalal (2005), equations 1-22.
    double c1 = std::hypot(lab1[1], lab1[2]);
    double c2 = std::hypot(lab2[1], lab2[2]);
    double cMean = 0.5 * (c1 + c2);
    double c7 = std::pow(cMean, 7);
    double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    double a1 = (1.0 + g) * lab1[1];
    double a2 = (1.0 + g) * lab2[1];
    double cp1 = std::hypot(a1, lab1[2]);
    double cp2 = std::hypot(a2, lab2[2]);
    double hp1 = hue(a1, lab1[2]);
    double hp2 = hue(a2, lab2[2]);

    double dL = lab2[0] - lab1[0];
    double dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    double lMean = 0.5 * (lab1[0] + lab2[0]);
    double cpMean = 0.5 * (cp1 + cp2);
    double hpMean = hp1 + hp2;
    if (cp1 * cp2 != 0.0) {
        if (std::fabs(hp1 - hp2) <= 180.0)
            hpMean = 0.5 * (hp1 + hp2);
        else if (hp1 + hp2 < 360.0)
            hpMean = 0.5 * (hp1 + hp2 + 360.0);
        else
            hpMean = 0.5 * (hp1 + hp2 - 360.0);
    }
    double t = 1.0 - 0.17 * std::cos(radians(hpMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hpMean)) +
               0.32 * std::cos(radians(3.0 * hpMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hpMean - 63.0));
    double dTheta = 30.0 * std::exp(-((hpMean - 275.0) / 25.0) * ((hpMean - 275.0) / 25.0));
    double cp7 = std::pow(cpMean, 7);
    double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    double l50 = (lMean - 50.0) * (lMean - 50.0);
    double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    double sc = 1.0 + 0.045 * cpMean;
    double sh = 1.0 + 0.015 * cpMean * t;
    double rt = -std::sin(radians(2.0 * dTheta)) * rc;

    double l = dL / (kL * sl), c = dC / (kC * sc), h = dH / (kH * sh);
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ColorMath::deltaECMC(const Vec3& reference, const Vec3& sample, double l, double c)
{
    double c1 = std::hypot(reference[1], reference[2]);
    double c2 = std::hypot(sample[1], sample[2]);
    double h1 = hue(reference[1], reference[2]);
    double dl = reference[0] - sample[0];
    double dc = c1 - c2;
    double da = reference[1] - sample[1], db = reference[2] - sample[2];
    double dh2 = std::max(0.0, da * da + db * db - dc * dc);
    double sl = reference[0] < 16.0 ? 0.511 : 0.040975 * reference[0] / (1.0 + 0.01765 * reference[0]);
    double sc = 0.0638 * c1 / (1.0 + 0.0131 * c1) + 0.638;
    double c14 = c1 * c1 * c1 * c1;
    double ff = std::sqrt(c14 / (c14 + 1900.0));
    double tt = (h1 >= 164.0 && h1 <= 345.0) ? 0.56 + std::fabs(0.2 * std::cos(radians(h1 + 168.0)))
                                             : 0.36 + std::fabs(0.4 * std::cos(radians(h1 + 35.0)));
    double sh = sc * (ff * tt + 1.0 - ff);
    double a = dl / (l * sl), b = dc / (c * sc);
    return std::sqrt(a * a + b * b + dh2 / (sh * sh));
}

Vec3 ColorMath::xyzD65ToSrgb(const Vec3& xyz)
{
    // IEC 61966-2-1 matrix from XYZ (D65, Y = 1) to linear sRGB.
    static const Mat3 m{{{3.2404542, -1.5371385, -0.4985314},
                         {-0.9692660, 1.8760108, 0.0415560},
                         {0.0556434, -0.2040259, 1.0572252}}};
    Vec3 rgb = multiply(m, {{xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0}});
    for (double& v : rgb) {
        v = std::min(1.0, std::max(0.0, v));
        v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
        v *= 255.0;
    }
    return rgb;
}

} // namespace corvex
