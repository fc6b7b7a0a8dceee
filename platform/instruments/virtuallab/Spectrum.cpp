/*
 * Does the arithmetic on spectra band by band. The in-place operators also carry the header's
 * copying + and scaling, and shifted resamples a spectrum on the same bands.
 */
#include "Spectrum.h"

#include <algorithm>

namespace virtuallab {

Spectrum& Spectrum::operator+=(const Spectrum& other)
{
    for (std::size_t i = 0; i < kBands; ++i)
        m_values[i] += other.m_values[i];
    return *this;
}

Spectrum& Spectrum::operator*=(double factor)
{
    for (double& v : m_values)
        v *= factor;
    return *this;
}

Spectrum Spectrum::operator*(const Spectrum& other) const
{
    Spectrum s;
    for (std::size_t i = 0; i < kBands; ++i)
        s.m_values[i] = m_values[i] * other.m_values[i];
    return s;
}

double Spectrum::max() const
{
    return *std::max_element(m_values.begin(), m_values.end());
}

Spectrum Spectrum::shifted(double nm) const
{
    Spectrum s;
    for (std::size_t i = 0; i < kBands; ++i) {
        // Shifted by 5 nm, band 1 (390 nm) gives 0.5, half each of bands 0 and 1; band 0 gives
        // -0.5 and stays 0.
        const double from = (double(wavelength(i)) - nm - kFirstWavelength) / kStep;   // source band
        if (from < 0.0 || from > double(kBands - 1))
            continue;
        const std::size_t lower = std::size_t(from);
        const double t = from - double(lower);
        const double upper = lower + 1 < kBands ? m_values[lower + 1] : m_values[lower];
        s.m_values[i] = m_values[lower] * (1.0 - t) + upper * t;
    }
    return s;
}

} // namespace virtuallab
