// The engine's colorimetry: CIE observers and illuminants on a 1 nm grid, spectra to tristimulus
// values, correlated colour temperature and ISO 5-3 densities.
#pragma once

#include "Spectrum.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace corvex {

using Vec3 = std::array<double, 3>;

// The weights that make the XYZ of a reflectance spectrum of one band layout, seen under one
// illuminant by one observer, a dot product with its band values. They hold the engine's integration
// exactly: on the 1 nm grid a spectrum is linear between its bands and held at its end values, which
// is linear in the band values, so each band's weight is what the grid gives it.
struct ReflectiveWeights {
    std::vector<double> x, y, z; // per band its X, Y and Z weight (Y = 100 for a perfect white)
    Vec3 white{};            // the illuminant's white for the observer, as whitePoint gives it
    Vec3 inverseWhite{};     // 1 / white, channel by channel (Lab of the sums without a division)

    Vec3 apply(const double* values) const;
};

class Colorimetry
{
public:
    static const Colorimetry& instance();

    // Colour-matching function channel (0 x, 1 y, 2 z) of observer 0 (2 degree) or 1 (10 degree).
    const Spectrum& cmf(int observer, int channel) const { return m_cmf[observer][channel]; }

    // Standard illuminant by engine code; false for a code without one.
    bool standardIlluminant(int code, Spectrum& out, std::string& name) const;
    // Standard illuminant by name ("D50", "A", "F11", ...), kept by the engine; null for an unknown name.
    const Spectrum* namedIlluminant(const char* name) const;
    // CIE daylight of a correlated colour temperature (4000-25000 K); false outside that range.
    bool daylight(double kelvin, Spectrum& out) const;
    // Planckian radiator, 100 at 560 nm; false outside 1000-100000 K.
    static bool blackbody(double kelvin, Spectrum& out);
    const Spectrum& d50() const { return m_illuminants[0]; }
    // The engine's one D50 white: the white of the CIE D50 table for the 2 degree observer (Y = 100).
    // Every conversion that needs D50 without a white of its own uses it.
    const Vec3& d50White() const { return m_d50White; }

    // A measured spectrum on the integration grid: linear between bands, held at the end values.
    static Spectrum resample(const double* values, const SpectralLayout& layout);

    // White of an illuminant, Y = 100.
    Vec3 whitePoint(const Spectrum& illuminant, int observer) const;
    // Reflectance (or transmittance) factors seen under an illuminant, Y = 100 for a perfect white:
    // the dot product with the layout's weights.
    Vec3 reflectiveXYZ(const double* values, const SpectralLayout& layout, const Spectrum& illuminant,
                       int observer) const;
    // The weights of a layout under an illuminant for an observer. Each thread keeps the weights of
    // the combinations it used last and makes others on first use: the engine's own illuminants are
    // told apart by address, any other illuminant by its values. The weights stay valid until the
    // thread asks for weights again.
    const ReflectiveWeights& reflectiveWeights(const Spectrum& illuminant, int observer,
                                               const SpectralLayout& layout) const;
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

    // True for one of the engine's standard illuminants (their values never change).
    bool owns(const Spectrum& illuminant) const;
    std::shared_ptr<const ReflectiveWeights> makeWeights(const Spectrum& illuminant, int observer,
                                                         const SpectralLayout& layout) const;

    Spectrum m_cmf[2][3];
    // The standard illuminants in the order of the names table of Colorimetry.cpp (D50 first).
    std::vector<Spectrum> m_illuminants;
    Vec3 m_d50White{};
    Spectrum m_s0, m_s1, m_s2;
    // Density weights on 340-830 nm by 10 nm, linear (peak 1), per code 21-28 and channel b, g, r.
    std::array<std::array<std::array<double, 50>, 3>, 8> m_density{};
};

} // namespace corvex
