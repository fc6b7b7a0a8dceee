// The printer model's gamut shell (the largest chroma per lightness and hue) and the perceptual and
// saturation intents' gamut mapping on it.
#pragma once

#include "ColorMath.h"
#include "PrinterDeviceGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace corvex {
namespace printer {
namespace model {

inline Vec3 lchOf(const Vec3& lab)
{
    return {{lab[0], std::hypot(lab[1], lab[2]), std::atan2(lab[2], lab[1])}};
}

// The gamut boundary: the largest chroma the printer reaches per lightness (1 unit) and hue (4 degrees),
// interpolated between them.
class GamutShell
{
public:
    static constexpr int kL = 101, kH = 90;
    static double hueOf(int bin) { return 2 * kPi * bin / kH; }
    void set(int lightness, int hue, double chroma) { m_max[std::size_t(lightness * kH + hue)] = chroma; }
    double chroma(double lightness, double hue) const
    {
        double l = std::min(100.0, std::max(0.0, lightness));
        double h = hue < 0 ? hue + 2 * kPi : hue;
        double hp = h / (2 * kPi) * kH;
        int l0 = std::min(int(l), kL - 2), h0 = int(hp) % kH, h1 = (h0 + 1) % kH;
        double fl = l - l0, fh = hp - std::floor(hp);
        auto at = [&](int li, int hi) { return m_max[std::size_t(li * kH + hi)]; };
        return (1 - fl) * ((1 - fh) * at(l0, h0) + fh * at(l0, h1)) + fl * ((1 - fh) * at(l0 + 1, h0) + fh * at(l0 + 1, h1));
    }

private:
    std::vector<double> m_max = std::vector<double>(std::size_t(kL * kH), 0.0);
};

// How a mapping treats chroma: the perceptual tables by the parameters' perceptual type (standard,
// colorful, saturated; KvProfilePrinterParamsSetPerceptualType), and the saturation intent's tables.
enum class Rendering { Perceptual, Colorful, Saturated, SaturationIntent };

// The perceptual and saturation intents' mapping of PCS colours into the printer's gamut, and back.
// Lightness: the reference black (0, or the perceptual reference medium's black in version 4) goes to
// the printer's darkest neutral, the shift fading toward the paper so that mid and light tones keep their
// lightness (the contrast setting bends the scale). Chroma: scaled by the saturation setting and by the
// rendering's own factor, near-greys pulled to grey by the neutral-grey setting, then compressed at
// constant hue above a knee (the rendering's share of the boundary) so that nothing passes the gamut
// boundary at the mapped lightness:
//
//   rendering          factor  knee
//   Perceptual         1       0.8    in-gamut colours keep their chroma up to four fifths of the boundary
//   Colorful           1.15    0.9    more chroma inside, out-of-gamut colours print nearer the edge
//   Saturated          1.4     0.95   saturated colours pushed out to the gamut's edge
//   SaturationIntent   1.2     0.9    the saturation intent's tables
//
// The B2A tables of these intents print toPrinter of a PCS colour; their A2B tables give fromPrinter of
// what a device value prints, so that both directions of an intent agree.
class GamutMapping
{
public:
    GamutMapping(const GamutShell& shell, double blackL, double referenceBlack, double contrast, double chromaScale,
                 double neutralizeGray, Rendering rendering)
        : m_shell(shell), m_blackL(blackL), m_reference(referenceBlack), m_contrast(contrast),
          m_scale(chromaScale * chromaFactor(rendering)), m_neutral(neutralizeGray / 100.0), m_knee(knee(rendering))
    {
        // The lightness shift fades as (1 - u)^power; the power keeps the scale rising.
        const double shift = m_blackL - m_reference;
        m_power = shift > 0 ? std::max(1.0, std::min(3.0, 0.9 * (100.0 - m_reference) / shift)) : 3.0;
        for (std::size_t j = 0; j <= kTabled; ++j)
            m_tabled[j] = printedLightness(double(j) / double(kTabled));
    }

    // The fraction (0 at the reference black, 1 at white) of a PCS lightness after the contrast bend.
    double scalePosition(double lightness) const
    {
        double u = std::min(1.0, std::max(0.0, (lightness - m_reference) / (100.0 - m_reference)));
        return u + m_contrast * u * (1 - u) * (2 * u - 1);
    }
    // The printed lightness of a scale position.
    double printedLightness(double t) const
    {
        return m_reference + (100.0 - m_reference) * t + (m_blackL - m_reference) * std::pow(1.0 - t, m_power);
    }

    Vec3 toPrinter(const Vec3& lab) const
    {
        const Vec3 lch = lchOf(lab);
        const double lightness = printedLightness(scalePosition(lab[0]));
        double c = lch[1] * m_scale * neutralFactor(lch[1]);
        const double boundary = m_shell.chroma(lightness, lch[2]);
        const double knee = m_knee * boundary;
        if (c > knee && boundary > 0) {
            const double room = boundary - knee;
            c = knee + room * (1.0 - std::exp(-(c - knee) / room));
        }
        return {{lightness, c * std::cos(lch[2]), c * std::sin(lch[2])}};
    }

    // The scale position that prints a lightness (by bisection: the scale rises). The first halvings
    // land on multiples of 1 / kTabled, whose lightness the table holds (the same values): the A2B
    // tables take this twice at every node.
    double scaleOf(double printed) const
    {
        std::size_t below = 0, above = kTabled;
        while (above - below > 1) {
            const std::size_t mid = (below + above) / 2;
            (m_tabled[mid] < printed ? below : above) = mid;
        }
        double lo = double(below) / double(kTabled), hi = double(above) / double(kTabled);
        for (int it = kTabledHalvings; it < 48; ++it) {
            const double mid = 0.5 * (lo + hi);
            (printedLightness(mid) < printed ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }

    // The PCS lightness (before the clamp to 0..100) of a printed lightness: the scale position, then
    // the contrast bend undone.
    double lightnessFromPrinter(double printed) const
    {
        const double t = scaleOf(printed);
        double lo = 0, hi = 1;
        for (int it = 0; it < 48; ++it) {
            const double mid = 0.5 * (lo + hi);
            (mid + m_contrast * mid * (1 - mid) * (2 * mid - 1) < t ? lo : hi) = mid;
        }
        return m_reference + (100.0 - m_reference) * 0.5 * (lo + hi);
    }
    // Whether other's lightnessFromPrinter gives this one's, to the bit (the same scale and bend).
    bool sameLightness(const GamutMapping& other) const
    {
        return sameBits(m_reference, other.m_reference) && sameBits(m_blackL, other.m_blackL) &&
               sameBits(m_power, other.m_power) && sameBits(m_contrast, other.m_contrast);
    }

    Vec3 fromPrinter(const Vec3& lab) const { return fromPrinter(lab, lchOf(lab), lightnessFromPrinter(lab[0])); }
    // The same with the colour's lchOf and lightnessFromPrinter given (the A2B tables work them out once
    // for both mappings).
    Vec3 fromPrinter(const Vec3& lab, const Vec3& lch, double lightness) const
    {
        // Chroma: the compression undone (colours at the boundary come back from well beyond the knee).
        double c = lch[1];
        const double boundary = m_shell.chroma(lab[0], lch[2]);
        const double knee = m_knee * boundary;
        if (c > knee && boundary > 0) {
            const double room = boundary - knee;
            c = knee - room * std::log(std::max(0.02, 1.0 - (c - knee) / room));
        }
        c /= m_scale;
        // The neutral-grey pull undone: c = s (1 - n (1 - s / 10)) for s below 10.
        if (m_neutral > 0 && c < 10.0) {
            const double a = m_neutral / 10.0, b = 1.0 - m_neutral;
            c = a > 0 ? (-b + std::sqrt(b * b + 4 * a * c)) / (2 * a) : c;
        }
        // Inside the PCS encoding at the same hue.
        const double cosHue = std::cos(lch[2]), sinHue = std::sin(lch[2]);
        const double reach =
            std::min(127.0 / std::max(1e-9, std::fabs(cosHue)), 127.0 / std::max(1e-9, std::fabs(sinHue)));
        c = std::min(c, reach);
        return {{std::min(100.0, std::max(0.0, lightness)), c * cosHue, c * sinHue}};
    }

private:
    static double chromaFactor(Rendering r)
    {
        return r == Rendering::Colorful           ? 1.15
               : r == Rendering::Saturated        ? 1.4
               : r == Rendering::SaturationIntent ? 1.2
                                                  : 1.0;
    }
    static double knee(Rendering r)
    {
        return r == Rendering::Perceptual ? 0.8 : r == Rendering::Saturated ? 0.95 : 0.9;
    }
    double neutralFactor(double chroma) const { return 1.0 - m_neutral * std::max(0.0, 1.0 - chroma / 10.0); }
    static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    static constexpr int kTabledHalvings = 12;
    static constexpr std::size_t kTabled = std::size_t(1) << kTabledHalvings;

    const GamutShell& m_shell;
    double m_blackL, m_reference, m_contrast, m_scale, m_neutral, m_knee, m_power = 3.0;
    // printedLightness(j / kTabled) for j = 0 .. kTabled.
    std::vector<double> m_tabled = std::vector<double>(kTabled + 1);
};

} // namespace model
} // namespace printer
} // namespace corvex
