/*
 * Turns a drive value into relative light: a factory fixes the kind of curve and apply() branches
 * on it.
 */
#include "ToneCurve.h"

#include <algorithm>
#include <cmath>

namespace virtuallab {

ToneCurve ToneCurve::gamma(double exponent)
{
    ToneCurve c;
    c.m_kind = Kind::Gamma;
    c.m_gamma = exponent;
    return c;
}

ToneCurve ToneCurve::srgb()
{
    ToneCurve c;
    c.m_kind = Kind::Srgb;
    return c;
}

ToneCurve ToneCurve::table(std::vector<double> samples)
{
    ToneCurve c;
    c.m_kind = Kind::Table;
    c.m_samples = std::move(samples);
    return c;
}

double ToneCurve::apply(double drive) const
{
    const double v = std::clamp(drive, 0.0, 1.0);
    switch (m_kind) {
    case Kind::Gamma:
        return std::pow(v, m_gamma);
    case Kind::Srgb:
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    case Kind::Table: {
        // With 5 samples, drive 0.6 gives position 2.4: samples 2 and 3 mixed 0.6 to 0.4.
        const double position = v * double(m_samples.size() - 1);
        // At drive 1 the cap keeps a right-hand neighbour; t becomes 1 and the last sample comes
        // out.
        const std::size_t i = std::min(std::size_t(position), m_samples.size() - 2);
        const double t = position - double(i);
        return m_samples[i] * (1.0 - t) + m_samples[i + 1] * t;
    }
    }
    return v;
}

} // namespace virtuallab
