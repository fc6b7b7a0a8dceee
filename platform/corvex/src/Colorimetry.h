// The engine's colorimetry: CIE observers and illuminants on a 1 nm grid, spectra to tristimulus
// values, correlated colour temperature and ISO 5-3 densities.
#pragma once

#include "Spectrum.h"

#include <array>
#include <string>

namespace corvex {

using Vec3 = std::array<double, 3>;

class Colorimetry
{
public:
    static const Colorimetry& instance();

    // Colour-matching function channel (0 x, 1 y, 2 z) of observer 0 (2 degree) or 1 (10 degree).
    const Spectrum& cmf(int observer, int channel) const { return m_cmf[observer][channel]; }

    // Standard illuminant by engine code; false for a code without one.
    bool standardIlluminant(int code, Spectrum& out, std::string& name) const;
    // Standard illuminant by name ("D50", "A", "F11", ...); false for an unknown name.
    bool namedIlluminant(const std::string& name, Spectrum& out) const;
    // CIE daylight of a correlated colour temperature (4000-25000 K); false outside that range.
    bool daylight(double kelvin, Spectrum& out) const;
    // Planckian radiator, 100 at 560 nm; false outside 1000-100000 K.
    static bool blackbody(double kelvin, Spectrum& out);
    const Spectrum& d50() const { return m_d50; }
    // The engine's one D50 white: the white of the CIE D50 table for the 2 degree observer (Y = 100).
    // Every conversion that needs D50 without a white of its own uses it.
    const Vec3& d50White() const { return m_d50White; }

    // A measured spectrum on the integration grid: linear between bands, held at the end values.
    static Spectrum resample(const double* values, const SpectralLayout& layout);

    // White of an illuminant, Y = 100.
    Vec3 whitePoint(const Spectrum& illuminant, int observer) const;
    // Reflectance (or transmittance) factors seen under an illuminant, Y = 100 for a perfect white.
    Vec3 reflectiveXYZ(const double* values, const SpectralLayout& layout, const Spectrum& illuminant,
                       int observer) const;
    // Emissive spectrum: 683 lm/W times the integral of the spectrum with the colour-matching functions.
    Vec3 emissiveXYZ(const double* values, const SpectralLayout& layout, int observer) const;

    // Correlated colour temperature of a chromaticity (CIE 1960 u, v) by the nearest point of the
    // Planckian locus; false outside 1000-100000 K or too far (|duv| > 0.05) from the locus.
    bool cctFromUv(double u, double v, double& kelvin) const;
    // Tristimulus values (2 degree, unnormalised) of a Planckian radiator.
    Vec3 planckXYZ(double kelvin) const;

    // ISO 5-3 densities (blue, green, red) of factors, for colour-space codes 21-28; false for
    // another code.
    bool densities(int code, const double* values, const SpectralLayout& layout, Vec3& out) const;

private:
    Colorimetry();

    Spectrum m_cmf[2][3];
    Spectrum m_a, m_d50, m_d65;
    Vec3 m_d50White{};
    Spectrum m_s0, m_s1, m_s2;
    Spectrum m_fluorescent[12];
    // Density weights on 340-830 nm by 10 nm, linear (peak 1), per code 21-28 and channel b, g, r.
    std::array<std::array<std::array<double, 50>, 3>, 8> m_density{};
};

} // namespace corvex
