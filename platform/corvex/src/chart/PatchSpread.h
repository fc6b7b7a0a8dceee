// The target patches of printer charts: a device model good enough to judge where patches lie in a
// perceptual space, and the spread of a requested number of patches over a printer's gamut under an
// ink limit. Everything here is deterministic: the same request gives the same patches.
#pragma once

#include "ColorMath.h"
#include "Corvex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvex {
namespace chart {

// The colorants of a chart's device space: 3 for RGB, 4 for CMYK, 5-8 for CMYK with extra inks; 0 for
// any other space.
inline int deviceChannels(int space)
{
    switch (space) {
    case KV_CS_RGB: return 3;
    case KV_CS_CMYK: return 4;
    case KV_CS_CMYK1: return 5;
    case KV_CS_CMYK2: return 6;
    case KV_CS_CMYK3: return 7;
    case KV_CS_CMYK4: return 8;
    default: return 0;
    }
}

// A printer's colours of its device values. A CMYK printer is seen as colorants over a paper: each
// colorant's response (the XYZ factor it lays over the paper at a coverage 0..1, per component),
// overprints multiplying; without measurements the responses are those of typical process inks with a
// Yule-Nielsen factor of 2 and a mid-tone dot gain of 12 %. An RGB printer's driver is seen as a
// display: its values encoded with a gamma of 2.2, mixed from the red, green and blue of a typical print
// gamut over a black. Measured step wedges make either the colorant model, the wedges replacing the
// colorants they hold.
class SpreadModel
{
public:
    static constexpr int kSamples = 65; // response samples over coverage 0..1

    // channels 3 (RGB: the inks are the complements of R, G and B) or 4 to 8 (CMYK, then the extra
    // inks, whose solids are given as Lab D50).
    SpreadModel(int channels, const std::vector<Vec3>& extraLabs);

    int channels() const { return m_channels; }
    // Measured wedges: paper XYZ and, per channel, (coverage, XYZ) points of that colorant alone.
    // Channels with fewer than two points keep their typical response.
    void useMeasured(const Vec3& paper, const std::vector<std::vector<std::pair<double, Vec3>>>& wedges);

    Vec3 xyz(const double* coverage) const;

private:
    int m_channels;
    Vec3 m_paper;
    bool m_additive = false;   // RGB mixed from primaries
    Vec3 m_black{{0, 0, 0}};
    Mat3 m_primaries{};        // XYZ of each primary at full (columns), over the black
    std::vector<std::array<std::array<double, kSamples>, 3>> m_response;
};

// The perceptual coordinates patches are spread in: DIN99o of Lab D50, its lightness bent by the
// dark-to-light ratio (0-100; 50 leaves it, more stretches the dark tones so that more patches go
// there).
class PerceptualSpace
{
public:
    explicit PerceptualSpace(int darkLight);
    Vec3 operator()(const Vec3& xyz) const;

private:
    double m_gamma;
};

struct SpreadRequest {
    int channels = 4;          // 3 RGB, 4-8 CMYK(+N)
    double inkLimit = 0;       // total coverage 0..channels (fractions), 0 none
    int requested = 0;         // the total number of patches
    int darkLight = 50;
    int quality = 3;           // 1-3: candidates per patch
};

// Device values (coverage 0..1 per channel, ink order) of the chart: the fixed patches first (paper,
// solids and overprints within the limit, a grey ramp), then the spread ones; exactly requested rows.
// Each device value is there once but the paper's, which is read again at even steps over the chart.
std::vector<std::vector<double>> spreadPatches(const SpreadRequest& request, const SpreadModel& model);

} // namespace chart
} // namespace corvex
