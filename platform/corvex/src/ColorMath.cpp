#include "ColorMath.h"

#include "Corvex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvex {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// The cube root of a positive normal number whose root is normal, as the C library's cbrt works it
// out, to the bit (its polynomial for the mantissa, one Halley step, the exponent's third): inline and
// without its calls to split and scale, so that Lab's three roots run side by side.
inline double cubeRoot(double t)
{
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    const int exponent = int(bits >> 52) - 1022;
    const std::uint64_t mantissaBits = (bits & 0x000fffffffffffffull) | (std::uint64_t(1022) << 52);
    double m; // t = m * 2^exponent, m in [0.5, 1)
    std::memcpy(&m, &mantissaBits, sizeof m);
    constexpr double kCbrt2 = 1.2599210498948731648, kSquareCbrt2 = 1.5874010519681994748;
    static const double kFactor[5] = {1.0 / kSquareCbrt2, 1.0 / kCbrt2, 1.0, kCbrt2, kSquareCbrt2};
    const double u =
        (0.354895765043919860 +
         ((1.50819193781584896 +
           ((-2.11499494167371287 +
             ((2.44693122563534430 + ((-1.83469277483613086 + (0.784932344976639262 - 0.145263899385486377 * m) * m) * m)) *
              m)) *
            m)) *
          m));
    const double u3 = u * u * u;
    const double root = u * (u3 + 2.0 * m) / (2.0 * u3 + m) * kFactor[2 + exponent % 3];
    const std::uint64_t scaleBits = std::uint64_t(exponent / 3 + 1023) << 52;
    double scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return root * scale;
}

double f(double t)
{
    // Beyond the range of normal doubles (and for infinities and NaN) the library's root itself.
    if (t > kEpsilon)
        return t < 1e300 ? cubeRoot(t) : std::cbrt(t);
    return (kKappa * t + 16.0) / 116.0;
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
    return ratiosToLab({{xyz[0] / white[0], xyz[1] / white[1], xyz[2] / white[2]}});
}

Vec3 ColorMath::ratiosToLab(const Vec3& ratios)
{
    double fx, fy, fz;
    const auto rooted = [](double t) { return t > kEpsilon && t < 1e300; };
    if (rooted(ratios[0]) && rooted(ratios[1]) && rooted(ratios[2])) {
        // The usual case, without a branch between the three roots: their steps interleave.
        fx = cubeRoot(ratios[0]);
        fy = cubeRoot(ratios[1]);
        fz = cubeRoot(ratios[2]);
    } else {
        fx = f(ratios[0]);
        fy = f(ratios[1]);
        fz = f(ratios[2]);
    }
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

double ColorMath::deltaHab(const Vec3& lab1, const Vec3& lab2)
{
    // The hue angle between the two chroma vectors from their cross and dot products: exact to the
    // last digits even for nearly equal hues, where C1 C2 - a1 a2 - b1 b2 cancels.
    const double c1 = std::hypot(lab1[1], lab1[2]);
    const double c2 = std::hypot(lab2[1], lab2[2]);
    const double cross = lab1[1] * lab2[2] - lab2[1] * lab1[2];
    const double dot = lab1[1] * lab2[1] + lab1[2] * lab2[2];
    const double angle = std::atan2(std::fabs(cross), dot);
    return 2.0 * std::sqrt(c1 * c2) * std::sin(angle / 2.0);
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
    return deltaE2000(lab1.data(), lab2.data(), kL, kC, kH);
}

namespace {

constexpr double k25Pow7 = 6103515625.0; // 25^7

double pow7(double x)
{
    double x3 = x * x * x;
    return x3 * x3 * x;
}

// Taylor coefficients: (-1)^k / (2k + 1) of the arctangent, (-1)^k / (2k + 1)! of the sine.
constexpr double atanTerm(int k)
{
    return (k % 2 ? -1.0 : 1.0) / (2 * k + 1);
}

constexpr double sinTerm(int k)
{
    double f = 1.0;
    for (int i = 2; i <= 2 * k + 1; ++i)
        f *= i;
    return (k % 2 ? -1.0 : 1.0) / f;
}

// sum of term(k) x^(k - first) for k = first..last by Horner's rule, written out when compiled.
template <double (*term)(int), int first, int last>
inline double series(double x)
{
    constexpr double c = term(first);
    if constexpr (first == last)
        return c;
    else
        return c + x * series<term, first + 1, last>(x);
}

// atan t for |t| <= tan(pi/16) (0.199) by the series to t^21: what is left out is below 1e-17 t.
inline double atanSmall(double t)
{
    return t * series<atanTerm, 0, 10>(t * t);
}

// sin u for 0 <= u <= pi/3 by the series to u^19: what is left out is below 1e-19.
inline double sinSmall(double u)
{
    return u * series<sinTerm, 0, 9>(u * u);
}

// The angle of a direction (x, y), not both 0, in degrees 0-360, without a branch: the angle is
// brought into 0-45 degrees by symmetry and halved twice (the half angle of (h, l) is the angle of
// (h + |(h, l)|, l)) to within the arctangent series.
inline double angleOf(double x, double y)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double lo = std::min(ax, ay), hi = std::max(ax, ay);
    const double half = hi + std::sqrt(hi * hi + lo * lo);
    const double quarter = half + std::sqrt(half * half + lo * lo);
    double a = 4.0 * atanSmall(lo / quarter);
    a = ay > ax ? 0.5 * kPi - a : a;
    a = x < 0.0 ? kPi - a : a;
    a = degrees(y < 0.0 ? -a : a);
    return a < 0.0 ? a + 360.0 : a;
}

// cos and sin of the angles in the hue weight T.
constexpr double kCos30 = 0.8660254037844386467637, kSin30 = 0.5;
constexpr double kCos6 = 0.9945218953682733369227, kSin6 = 0.1045284632676534713998;
constexpr double kCos63 = 0.4539904997395467915604, kSin63 = 0.8910065241883678623597;

// Inlined into every vector-width version of the batch, so that each is compiled for its width.
template <std::size_t kBlock>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void deltaE2000InBlocks(const double* references, const double* samples, std::size_t count, double kL, double kC,
                        double kH, double* out)
{
    // Sharma, Wu and Dalal (2005), equations 1-22. The hue terms come from the a', b' vectors rather
    // than from their angles: with P = C1' C2', cos dh' = (a1' a2' + b1 b2) / P and
    // sin dh' = (a1' b2 - a2' b1) / P give the half angle, hence dH' = 2 sqrt(P) sin(dh'/2) and the
    // mean hue as the first hue turned by dh'/2; each half-angle form is taken where it is well
    // conditioned. The four cosines of T follow from the cosine and sine of the mean hue. The angle
    // of the mean hue (for the rotation term) and the sine of the rotation come from their series on
    // small ranges, so that only the exponential is a library call.
    //
    // The pairs go through in blocks, one step for the whole block at a time: the steps without a
    // call are free of branches, so that pairs side by side share vector instructions and overlap
    // their long chains of square roots and divisions. Neutral colours and exactly opposite hues,
    // where the vectors give no direction, take the angles of the formula as written.
    double a1s[kBlock], a2s[kBlock], p[kBlock], dot[kBlock], cross[kBlock];
    double lTerm[kBlock], cTerm[kBlock], dH[kBlock], cpMean[kBlock], rc[kBlock];
    double cosMean[kBlock], sinMean[kBlock], hpMean[kBlock], rotation[kBlock];
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t n = std::min(kBlock, count - first);
        const double* r = references + 3 * first;
        const double* s = samples + 3 * first;
        for (std::size_t i = 0; i < n; ++i) {
            const double l1 = r[3 * i], b1 = r[3 * i + 2], l2 = s[3 * i], b2 = s[3 * i + 2];
            const double c1 = std::sqrt(r[3 * i + 1] * r[3 * i + 1] + b1 * b1);
            const double c2 = std::sqrt(s[3 * i + 1] * s[3 * i + 1] + b2 * b2);
            const double c7 = pow7(0.5 * (c1 + c2));
            const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + k25Pow7)));
            const double a1 = (1.0 + g) * r[3 * i + 1];
            const double a2 = (1.0 + g) * s[3 * i + 1];
            const double cp1 = std::sqrt(a1 * a1 + b1 * b1);
            const double cp2 = std::sqrt(a2 * a2 + b2 * b2);
            const double pp = cp1 * cp2;
            const double d = a1 * a2 + b1 * b2;
            const double x = a1 * b2 - a2 * b1;
            a1s[i] = a1;
            a2s[i] = a2;
            p[i] = pp;
            dot[i] = d;
            cross[i] = x;
            // dh'/2 lies in [-90, 90] degrees: its cosine is at least sqrt(1/2) when dot >= 0, its
            // sine's magnitude when dot < 0. A neutral colour (P = 0) is settled below.
            const double q = pp == 0.0 ? 1.0 : pp;
            const double big = std::sqrt((q + std::fabs(d)) / (2.0 * q));
            const double small = x / (2.0 * q * big);
            const double cosHalf = d >= 0.0 ? big : std::fabs(small);
            const double sinHalf = d >= 0.0 ? small : (x < 0.0 ? -big : big);
            dH[i] = 2.0 * std::sqrt(pp) * sinHalf;
            const double inverse = 1.0 / (cp1 == 0.0 ? 1.0 : cp1);
            const double u1 = a1 * inverse, v1 = b1 * inverse;
            cosMean[i] = u1 * cosHalf - v1 * sinHalf;
            sinMean[i] = v1 * cosHalf + u1 * sinHalf;
            const double cm = 0.5 * (cp1 + cp2);
            const double cm7 = pow7(cm);
            cpMean[i] = cm;
            rc[i] = 2.0 * std::sqrt(cm7 / (cm7 + k25Pow7));
            const double lMean = 0.5 * (l1 + l2);
            const double l50 = (lMean - 50.0) * (lMean - 50.0);
            lTerm[i] = (l2 - l1) / (kL * (1.0 + 0.015 * l50 / std::sqrt(20.0 + l50)));
            cTerm[i] = (cp2 - cp1) / (kC * (1.0 + 0.045 * cm));
        }
        for (std::size_t i = 0; i < n; ++i)
            hpMean[i] = angleOf(cosMean[i], sinMean[i]);
        for (std::size_t i = 0; i < n; ++i) {
            if (p[i] == 0.0) {
                // A neutral colour: no hue difference, the mean hue is the sum (one of them is 0).
                dH[i] = 0.0;
                hpMean[i] = hue(a1s[i], r[3 * i + 2]) + hue(a2s[i], s[3 * i + 2]);
            } else if (cross[i] == 0.0 && dot[i] < 0.0) {
                // Opposite hues: dh' is +180 when h2' > h1', else -180; the mean hue is the midpoint.
                const double h1 = hue(a1s[i], r[3 * i + 2]), h2 = hue(a2s[i], s[3 * i + 2]);
                if ((h2 > h1) != (dH[i] > 0.0))
                    dH[i] = -dH[i];
                hpMean[i] = 0.5 * (h1 + h2);
            } else {
                continue;
            }
            cosMean[i] = std::cos(radians(hpMean[i]));
            sinMean[i] = std::sin(radians(hpMean[i]));
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double x = (hpMean[i] - 275.0) / 25.0;
            rotation[i] = std::exp(-x * x);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double c = cosMean[i], sn = sinMean[i];
            const double cos2 = c * c - sn * sn, sin2 = 2.0 * c * sn;
            const double cos3 = cos2 * c - sin2 * sn, sin3 = sin2 * c + cos2 * sn;
            const double cos4 = cos2 * cos2 - sin2 * sin2, sin4 = 2.0 * cos2 * sin2;
            const double t = 1.0 - 0.17 * (c * kCos30 + sn * kSin30) + 0.24 * cos2 +
                             0.32 * (cos3 * kCos6 - sin3 * kSin6) - 0.20 * (cos4 * kCos63 + sin4 * kSin63);
            const double rt = -sinSmall(radians(60.0 * rotation[i])) * rc[i];
            const double l = lTerm[i], ct = cTerm[i];
            const double h = dH[i] / (kH * (1.0 + 0.015 * cpMean[i] * t));
            out[first + i] = std::sqrt(l * l + ct * ct + h * h + rt * ct * h);
        }
    }
}

} // namespace

double ColorMath::deltaE2000(const double* lab1, const double* lab2, double kL, double kC, double kH)
{
    // The same steps as the batch, for a block of one: straight code without loops.
    double d = 0.0;
    deltaE2000InBlocks<1>(lab1, lab2, 1, kL, kC, kH, &d);
    return d;
}

// The batch is compiled for the vector widths of x86-64 and the widest the processor has is chosen
// when the engine is loaded. Every width gives the same numbers as the single pair: the file is
// compiled without contraction into fused multiply-adds, so the steps are the same IEEE operations.
// Under ThreadSanitizer the choice is left out: its resolver runs while the library is relocated,
// before the sanitizer's runtime is ready, and crashes the program.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define CORVEX_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define CORVEX_VECTOR_CLONES
#endif

CORVEX_VECTOR_CLONES
void ColorMath::deltaE2000(const double* references, const double* samples, std::size_t count, double kL, double kC,
                           double kH, double* out)
{
    deltaE2000InBlocks<32>(references, samples, count, kL, kC, kH, out);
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
