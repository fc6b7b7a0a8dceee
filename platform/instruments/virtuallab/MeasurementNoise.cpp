#include "MeasurementNoise.h"

#include <algorithm>

namespace virtuallab {

MeasurementNoise::MeasurementNoise(const NoiseSettings& settings) : m_settings(settings), m_random(settings.seed) {}

Spectrum MeasurementNoise::reflective(const Spectrum& s)
{
    if (!m_settings.enabled || m_settings.reflectance <= 0.0)
        return s;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::normal_distribution<double> normal(0.0, m_settings.reflectance);
    Spectrum result;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        result[i] = std::max(0.0, s[i] + normal(m_random));
    return result;
}

Spectrum MeasurementNoise::emissive(const Spectrum& s)
{
    if (!m_settings.enabled || m_settings.emission <= 0.0)
        return s;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::normal_distribution<double> normal(0.0, m_settings.emission);
    Spectrum result;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        result[i] = std::max(0.0, s[i] * (1.0 + normal(m_random)));
    return result;
}

} // namespace virtuallab
