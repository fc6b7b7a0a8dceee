#pragma once

#include <vector>

namespace virtuallab {

// A display channel's tone response: drive value 0..1 to relative light output 0..1.
// Either a pure power law (gamma), the sRGB curve, or a table of equally spaced samples from
// drive 0 to drive 1, interpolated linearly.
class ToneCurve
{
public:
    static ToneCurve gamma(double exponent);
    static ToneCurve srgb();
    static ToneCurve table(std::vector<double> samples);      // at least two samples

    ToneCurve() = default;          // gamma 2.2

    double apply(double drive) const;

private:
    enum class Kind { Gamma, Srgb, Table };
    Kind m_kind = Kind::Gamma;
    double m_gamma = 2.2;
    std::vector<double> m_samples;
};

} // namespace virtuallab
