// Display measurements relative to display whites of any luminance, against a plain computation:
// Bradford adaptation (published matrix and its published inverse), the CIE 15 Lab formulas and the
// IEC 61966-2-1 sRGB encoding.
#include "EngineTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace corvextest;

namespace {

using Xyz = std::array<double, 3>;

const double kBradford[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
const double kBradfordInverse[3][3] = {{0.9869929, -0.1470543, 0.1599627},
                                       {0.4323053, 0.5183603, 0.0492912},
                                       {-0.0085287, 0.0400428, 0.9684867}};
// The engine's D50 white (CIE D50 table, 2 degree observer) and the sRGB white.
const Xyz kD50{{96.4240837884, 100.0, 82.5128116838}};
const Xyz kD65{{95.047, 100.0, 108.883}};

Xyz times(const double m[3][3], const Xyz& v)
{
    Xyz out{};
    for (int r = 0; r < 3; ++r)
        out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    return out;
}

// von Kries in the Bradford cone space; the whites may have any luminance.
Xyz bradford(const Xyz& xyz, const Xyz& from, const Xyz& to)
{
    Xyz cone = times(kBradford, xyz), src = times(kBradford, from), dst = times(kBradford, to);
    for (int i = 0; i < 3; ++i)
        cone[i] *= dst[i] / src[i];
    return times(kBradfordInverse, cone);
}

Xyz cieLab(const Xyz& xyz, const Xyz& white)
{
    auto f = [](double t) { return t > std::pow(6.0 / 29.0, 3) ? std::cbrt(t) : t / (3.0 * std::pow(6.0 / 29.0, 2)) + 4.0 / 29.0; };
    double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)}};
}

// XYZ relative to the sRGB white (Y = 100) to 8-bit-scaled sRGB, clipped to the gamut.
Xyz srgb(const Xyz& xyz)
{
    const double m[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                            {-0.9692660, 1.8760108, 0.0415560},
                            {0.0556434, -0.2040259, 1.0572252}};
    Xyz linear = times(m, {{xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0}});
    for (double& v : linear) {
        v = std::min(1.0, std::max(0.0, v));
        v = 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
    }
    return linear;
}

Xyz fromChromaticity(double x, double y, double luminance)
{
    return {{x / y * luminance, luminance, (1.0 - x - y) / y * luminance}};
}

struct Display {
    const char* name;
    Xyz white;
};

// Colours relative to a white of Y 100: sRGB red, green, blue, a cyan, a dark violet and a grey.
const Xyz kRelativeColors[] = {{{41.2456, 21.2673, 1.9334}}, {{35.7576, 71.5152, 11.9192}},
                               {{18.0437, 7.2175, 95.0304}}, {{35.0, 45.0, 80.0}},
                               {{6.0, 3.5, 14.0}},           {{19.0, 20.0, 21.0}}};

const Display kDisplays[] = {{"D65 at 80 cd/m2", fromChromaticity(0.3127, 0.3290, 80.0)},
                             {"D65 at 120 cd/m2", fromChromaticity(0.3127, 0.3290, 120.0)},
                             {"9300 K at 120 cd/m2", fromChromaticity(0.2848, 0.2932, 120.0)},
                             {"5000 K at 200 cd/m2", fromChromaticity(0.3457, 0.3585, 200.0)},
                             {"D65 at 200 cd/m2", fromChromaticity(0.3127, 0.3290, 200.0)}};

void expectNear(const Xyz& expected, const std::vector<double>& actual, double tolerance, const std::string& what)
{
    ASSERT_EQ(3u, actual.size()) << what;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(expected[std::size_t(i)], actual[std::size_t(i)], tolerance) << what << ", coordinate " << i;
}

} // namespace

TEST(DisplayWhite, MeasurementsOfAnyLuminanceMatchBradfordAndCieLab)
{
    int status = -1;
    KvColorSpaceDefinitionRef labD50 = KvCreateD502degLabColorSpaceDefinition(&status);
    KvColorSpaceDefinitionRef srgbDefinition = KvCreate_sRGB_ColorSpaceDefinition(&status);
    KvIlluminantRef anyLight = KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    for (const Display& display : kDisplays) {
        const Xyz& w = display.white;
        Color white = color(KV_CS_XYZ, {w[0], w[1], w[2]});
        for (const Xyz& relative : kRelativeColors) {
            const double k = w[1] / 100.0;
            const Xyz measured{{relative[0] * k, relative[1] * k, relative[2] * k}};
            const Xyz expectedLab = cieLab(bradford(measured, w, kD50), kD50);
            const std::string what = std::string(display.name) + ", colour Y " + std::to_string(relative[1]);

            // The display conversion, with the white as a separate measurement.
            Color c = color(KV_CS_XYZ, {measured[0], measured[1], measured[2]});
            KvColorRef in[] = {c.get()};
            KvColorRef* out = KvConvertDisplayMeasurmentsToD50Lab(in, 1, white.get(), nullptr, &status);
            ASSERT_EQ(CX_SUCCESS, status) << what;
            expectNear(expectedLab, coordinates(out[0]), 0.01, what + ", display to D50 Lab");
            KvColorArrayRelease(out, 1);

            // A colour that carries its white, adapted into the D50 Lab definition (the white the
            // colour carries wins over the source illuminant).
            Color carried = color(KV_CS_XYZ, {measured[0], measured[1], measured[2]});
            const double whiteValues[3] = {w[0], w[1], w[2]};
            KvColorSetWhitePoint(carried.get(), whiteValues, &status);
            in[0] = carried.get();
            out = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(in, 1, anyLight, labD50,
                                                                                KV_CAT_BRADFORD, &status);
            ASSERT_EQ(CX_SUCCESS, status) << what;
            expectNear(expectedLab, coordinates(out[0]), 0.01, what + ", adapted into D50 Lab");
            KvColorArrayRelease(out, 1);

            // The same colour into sRGB.
            Color rgb(KvConvertColorWithColorSpaceDefinition(carried.get(), srgbDefinition, &status));
            ASSERT_EQ(CX_SUCCESS, status) << what;
            expectNear(srgb(bradford(measured, w, kD65)), coordinates(rgb.get()), 0.01, what + ", into sRGB");
        }
    }
    KvIlluminantRelease(anyLight);
    KvColorSpaceDefinitionRelease(srgbDefinition);
    KvColorSpaceDefinitionRelease(labD50);
}
