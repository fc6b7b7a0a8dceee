// A spectral power distribution or weighting function on the engine's integration grid (1 nm,
// 360-830 nm), and the band layout of measured spectra.
#pragma once

#include <array>
#include <cstddef>

namespace corvex {

struct Spectrum {
    static constexpr int kFirst = 360;
    static constexpr int kLast = 830;
    static constexpr int kCount = kLast - kFirst + 1;

    std::array<double, kCount> v{};

    double& operator[](std::size_t i) { return v[i]; }
    double operator[](std::size_t i) const { return v[i]; }
};

// Band layout of a measured spectrum: count values from first nm by interval nm.
struct SpectralLayout {
    int first = 380;
    int interval = 10;
    int count = 36;

    int last() const { return first + (count - 1) * interval; }
    bool valid() const { return count >= 2 && count <= 4096 && interval > 0 && interval <= 100 && first >= 0 && first <= 2000; }

    // The layout the engine assumes for count values without a given one: 36 values 380-730 nm,
    // 31 values 400-700 nm, otherwise from 380 nm by 10 nm.
    static SpectralLayout forCount(int count)
    {
        SpectralLayout layout;
        layout.first = count == 31 ? 400 : 380;
        layout.interval = 10;
        layout.count = count;
        return layout;
    }
};

} // namespace corvex
