// Closed-form colour maths: CIE colour spaces, chromatic adaptation, colour differences and sRGB.
#pragma once

#include <array>
#include <cstddef>

namespace corvex {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<std::array<double, 3>, 3>;

class ColorMath
{
public:
    // The D65 white of the sRGB encoding (IEC 61966-2-1). The engine's D50 white comes from its tables:
    // Colorimetry::d50White().
    static constexpr Vec3 kD65{{95.047, 100.0, 108.883}};

    static Vec3 xyzToLab(const Vec3& xyz, const Vec3& white);
    // Lab of XYZ already divided by the white, channel by channel.
    static Vec3 ratiosToLab(const Vec3& ratios);
    static Vec3 labToXyz(const Vec3& lab, const Vec3& white);
    static Vec3 labToLch(const Vec3& lab);
    static Vec3 lchToLab(const Vec3& lch);
    static Vec3 xyzToLuv(const Vec3& xyz, const Vec3& white);
    static Vec3 luvToXyz(const Vec3& luv, const Vec3& white);
    // Y, x, y; black gives the chromaticity of the white.
    static Vec3 xyzToYxy(const Vec3& xyz, const Vec3& white);
    static Vec3 yxyToXyz(const Vec3& yxy);

    // True for a KvChromaticAdaptation code.
    static bool knownAdaptation(int method);
    // Adapts xyz from one white to another with a KvChromaticAdaptation code; false for an unknown code.
    static bool adapt(int method, const Vec3& xyz, const Vec3& fromWhite, const Vec3& toWhite, Vec3& out);

    static double deltaE76(const Vec3& lab1, const Vec3& lab2);
    // |dH*ab| of CIELAB: 2 sqrt(C1 C2) sin(dh / 2), the hue angle dh taken from the cross and dot
    // products of the chroma vectors, free of the cancellation of sqrt(dE76^2 - dL^2 - dC^2).
    static double deltaHab(const Vec3& lab1, const Vec3& lab2);
    // CIE94 with the application constants K1 (chroma weight) and K2 (hue weight).
    static double deltaE94(const Vec3& reference, const Vec3& sample, double kL, double kC, double kH, double k1,
                           double k2);
    static double deltaE2000(const Vec3& lab1, const Vec3& lab2, double kL, double kC, double kH);
    static double deltaE2000(const double* lab1, const double* lab2, double kL, double kC, double kH);
    // CIEDE2000 of count pairs of Lab triples (L a b, one after the other) into out.
    static void deltaE2000(const double* references, const double* samples, std::size_t count, double kL,
                           double kC, double kH, double* out);
    static double deltaECMC(const Vec3& reference, const Vec3& sample, double l, double c);

    // XYZ relative to a D65 white (Y = 100) to sRGB 0-255, clipped.
    static Vec3 xyzD65ToSrgb(const Vec3& xyz);

    static Mat3 inverse(const Mat3& m, bool& ok);
    static Vec3 multiply(const Mat3& m, const Vec3& v);
};

} // namespace corvex
