#pragma once

#include "Spectrum.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace virtuallab {

struct NoiseSettings
{
    bool enabled = false;
    std::uint32_t seed = 1;
    double reflectance = 0.002;     // standard deviation per band, absolute reflectance
    double emission = 0.003;        // standard deviation per band, relative to the value
};

// Seeded Gaussian measurement noise; off unless the lab file turns it on. Thread-safe.
class MeasurementNoise
{
public:
    explicit MeasurementNoise(const NoiseSettings& settings = {});

    Spectrum reflective(const Spectrum& s);
    Spectrum emissive(const Spectrum& s);

private:
    Spectrum apply(const Spectrum& s, double deviation, bool relative);

    NoiseSettings m_settings;
    std::mutex m_mutex;
    std::mt19937 m_random;
};

} // namespace virtuallab
