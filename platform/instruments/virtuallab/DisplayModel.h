#pragma once

#include "Colorimetry.h"
#include "DisplayEdid.h"
#include "Spectrum.h"
#include "ToneCurve.h"

#include <QString>

#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <vector>

namespace virtuallab {

// What the lab file says about the virtual display.
struct DisplaySettings
{
    std::array<Spectrum, 3> primaries;        // relative emission shapes of red, green, blue
    std::array<ToneCurve, 3> toneCurves;
    double whiteLuminance = 120.0;            // cd/m^2 at full drive, black included
    double blackLevel = 0.2;                  // cd/m^2 at zero drive
    std::optional<std::array<double, 2>> whitePoint;   // xy of full white; none: primaries as given
    std::optional<std::array<double, 2>> blackPoint;   // xy of the light at zero drive; none: white's
    // How far the panel is from adding its channels' light. channelInteraction: the fraction a
    // channel loses where both others are fully lit (half of it where one is); brightnessLimit: the
    // fraction of full white's light the panel holds back, growing with (share of white)^1.5. Full
    // white keeps its configured luminance and white point: the single channels are brighter than
    // their share of it.
    double channelInteraction = 0.0;
    double brightnessLimit = 0.0;
    double flare = 0.0;                       // fraction of the ambient light the screen reflects
    QString technology;                       // key of the lab's display technology it is built with
    int backlightFrequency = 0;               // Hz of the backlight's modulation; 0: not modulated
    Spectrum ambientShape;                    // relative spectral power of the room light
    double ambientIlluminance = 0.0;          // lux on the screen
    DisplayEdid edid;                         // the identity the display reports to the X server
    // Screen uniformity: what the corners lose against the centre. luminance is the fraction of
    // all light (black included) lost; channels the fraction each primary loses besides, which
    // moves the white point. Towards the corners the loss grows with w = min(1, (dx^2 + dy^2) / 2),
    // dx and dy the position from the screen's centre (-1 left/top .. 1 right/bottom): 0 at the
    // centre, 1/2 at the middle of an edge, 1 in the corners.
    struct Uniformity
    {
        double luminance = 0.0;
        std::array<double, 3> channels{{0.0, 0.0, 0.0}};
    } uniformity;
};

// The virtual display: turns a drive value into the spectral radiance the screen emits, black
// level and reflected room light (flare) included. The three primaries are scaled so that full
// white has the configured luminance (and white point, when one is given); the black level leaks
// with the spectrum of the white.
class DisplayModel
{
public:
    static std::unique_ptr<DisplayModel> create(const DisplaySettings& settings, const Colorimetry& cie,
                                                QString* error);

    // Drive values 0..1 per channel.
    Spectrum emission(double red, double green, double blue) const;
    // 8-bit drive values.
    Spectrum emission8(int red, int green, int blue) const;
    // 8-bit pixel values through the graphics card's video LUT (768 16-bit entries: red, green,
    // blue curves indexed by the pixel value), as the card drives the display.
    Spectrum emissionThroughLut(int red, int green, int blue, const std::vector<std::uint16_t>& luts) const;

    // The same at a place on the screen (u, v: 0..1 from the left and top edge), through the
    // display's uniformity.
    Spectrum emissionThroughLut(int red, int green, int blue, const std::vector<std::uint16_t>& luts, double u,
                                double v) const;
    // The uniformity's weight at a place (0 centre .. 1 corners), the factor of the black level
    // and the factor of one primary there.
    static double uniformityWeight(double u, double v);
    double uniformityBlackFactor(double u, double v) const;
    double uniformityChannelFactor(int channel, double u, double v) const;

    // Spectral irradiance of the room light at the screen (W/(m^2 nm)).
    const Spectrum& ambientIrradiance() const { return m_ambient; }
    // The radiance of one primary at level 1 before the channels interact (black and flare excluded);
    // addChannelLight gives what the three give together.
    const Spectrum& primary(int channel) const { return m_primaries[std::size_t(channel)]; }
    // Adds the light of the three channels at these levels (tone curves applied, 0..1) to light.
    void addChannelLight(Spectrum& light, const std::array<double, 3>& level) const;
    // The light at zero drive, and the room light the screen reflects.
    const Spectrum& black() const { return m_black; }
    const Spectrum& flare() const { return m_flare; }

    const DisplaySettings& settings() const { return m_settings; }

private:
    DisplayModel() = default;

    DisplaySettings m_settings;
    std::array<Spectrum, 3> m_primaries;
    std::array<double, 3> m_primaryY{};   // cd/m^2 of each primary
    double m_whiteColourY = 1.0;          // cd/m^2 of full white's colours before the brightness limit
    Spectrum m_black;
    Spectrum m_flare;
    Spectrum m_ambient;
};

} // namespace virtuallab
