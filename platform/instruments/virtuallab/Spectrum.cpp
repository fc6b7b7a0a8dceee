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

} // namespace virtuallab
