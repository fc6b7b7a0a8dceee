#pragma once

#include <array>
#include <cstddef>

namespace virtuallab {

// A spectrum in the instruments' sampling: 36 bands from 380 nm to 730 nm in 10 nm steps.
// Reflectance spectra are factors (1 = perfect white); emission spectra are spectral radiance in
// W/(sr m^2 nm) and ambient spectra spectral irradiance in W/(m^2 nm), so that
// 683 * sum(value * ybar * 10 nm) gives cd/m^2 and lux respectively.
class Spectrum
{
public:
    static constexpr std::size_t kBands = 36;
    static constexpr int kFirstWavelength = 380;
    static constexpr int kStep = 10;
    static constexpr int kLastWavelength = kFirstWavelength + kStep * int(kBands - 1);

    Spectrum() { m_values.fill(0.0); }
    explicit Spectrum(double constant) { m_values.fill(constant); }
    explicit Spectrum(const std::array<double, kBands>& values) : m_values(values) {}

    static int wavelength(std::size_t band) { return kFirstWavelength + kStep * int(band); }

    double& operator[](std::size_t band) { return m_values[band]; }
    double operator[](std::size_t band) const { return m_values[band]; }
    const std::array<double, kBands>& values() const { return m_values; }

    Spectrum& operator+=(const Spectrum& other);
    Spectrum& operator*=(double factor);
    Spectrum operator+(const Spectrum& other) const { Spectrum s(*this); return s += other; }
    Spectrum operator*(double factor) const { Spectrum s(*this); return s *= factor; }
    Spectrum operator*(const Spectrum& other) const;     // band by band

    double max() const;
    // The spectrum moved towards longer wavelengths by nm (linear interpolation between the
    // bands; 0 where it would come from outside 380-730 nm).
    Spectrum shifted(double nm) const;

private:
    std::array<double, kBands> m_values;
};

} // namespace virtuallab
