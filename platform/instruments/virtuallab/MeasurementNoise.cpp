/*
 * Adds random deviations to spectra, band by band, from one seeded generator, so the same seed and
 * order of calls repeat the same noise.
 */
#include "MeasurementNoise.h"

#include <algorithm>

namespace virtuallab {

MeasurementNoise::MeasurementNoise(const NoiseSettings& settings) : m_settings(settings), m_random(settings.seed) {}

Spectrum MeasurementNoise::reflective(const Spectrum& s)
{
    return apply(s, m_settings.reflectance, false);
}

Spectrum MeasurementNoise::emissive(const Spectrum& s)
{
    return apply(s, m_settings.emission, true);
}

Spectrum MeasurementNoise::apply(const Spectrum& s, double deviation, bool relative)
{
    if (!m_settings.enabled || deviation <= 0.0)
        return s;
    // Drawing a number changes m_random, so the lock covers the whole spectrum and its draws stay
    // consecutive.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::normal_distribution<double> normal(0.0, deviation);
    Spectrum result;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        result[i] = std::max(0.0, relative ? s[i] * (1.0 + normal(m_random)) : s[i] + normal(m_random));
    return result;
}

} // namespace virtuallab
