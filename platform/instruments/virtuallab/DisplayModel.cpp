/*
 * Builds a display from its settings and computes the light it emits for given drive values.
 * create() checks the settings, solves for the gains that mix the primaries to the wanted white
 * and black, and stores scaled spectra. The emission functions turn drive values into levels
 * through the tone curves, start from black plus flare, and let addChannelLight() add the three
 * channels together. The scaling in create() and the losses in addChannelLight() are two halves of
 * one calculation, so a change to either has to be matched in the other.
 */
#include "DisplayModel.h"

#include <algorithm>
#include <cmath>

namespace virtuallab {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Solves the 3x3 system m * k = t by Cramer's rule; false when singular.
bool solve3(const double m[3][3], const double t[3], double k[3])
{
    const auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    // Primaries whose XYZ vectors lie in one plane, such as two identical ones, bring the
    // determinant to about zero; k is left unwritten then.
    if (std::abs(d) < 1e-12)
        return false;
    for (int c = 0; c < 3; ++c) {
        // Cramer's rule: column c is replaced by t, and the ratio of the two determinants is
        // unknown c.
        double a[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int j = 0; j < 3; ++j)
                a[r][j] = j == c ? t[r] : m[r][j];
        }
        k[c] = det(a) / d;
    }
    return true;
}

} // namespace

std::unique_ptr<DisplayModel> DisplayModel::create(const DisplaySettings& settings, const Colorimetry& cie,
                                                   QString* error)
{
    // The negated comparison also rejects a NaN white. Black strictly below white keeps
    // colourLuminance above zero, which the scaling of the black spectrum divides by.
    if (!(settings.whiteLuminance > 0.0) || settings.blackLevel < 0.0
        || settings.blackLevel >= settings.whiteLuminance) {
        *error = QStringLiteral("display: need 0 <= blackLevel < whiteLuminance");
        return nullptr;
    }
    std::array<Xyz, 3> primaryXyz;
    for (int c = 0; c < 3; ++c) {
        primaryXyz[std::size_t(c)] = cie.absoluteXyz(settings.primaries[std::size_t(c)]);
        if (!(primaryXyz[std::size_t(c)].Y > 0.0)) {
            *error = QStringLiteral("display: primary %1 emits no light").arg(c);
            return nullptr;
        }
    }
    const double colourLuminance = settings.whiteLuminance - settings.blackLevel;
    // Columns are primaries and rows are X, Y and Z, so m times three gains is the XYZ of the
    // mixture.
    const double m[3][3] = {{primaryXyz[0].X, primaryXyz[1].X, primaryXyz[2].X},
                            {primaryXyz[0].Y, primaryXyz[1].Y, primaryXyz[2].Y},
                            {primaryXyz[0].Z, primaryXyz[1].Z, primaryXyz[2].Z}};
    // y must be positive because the conversion from xy to XYZ divides by it; the sum below 1
    // keeps Z positive.
    const auto validXy = [](const std::array<double, 2>& xy) {
        return xy[1] > 0.0 && xy[0] > 0.0 && xy[0] + xy[1] < 1.0;
    };
    if (!(settings.channelInteraction >= 0.0 && settings.channelInteraction <= 0.2)
        || !(settings.brightnessLimit >= 0.0 && settings.brightnessLimit <= 0.2)) {
        *error = QStringLiteral("display: channelInteraction and brightnessLimit must be 0..0.2");
        return nullptr;
    }
    // A black of its own tint: mixed from the primaries.
    double blackK[3] = {0.0, 0.0, 0.0};
    if (settings.blackPoint) {
        const std::array<double, 2> xy = *settings.blackPoint;
        const double level = settings.blackLevel;
        const double target[3] = {xy[0] / xy[1] * level, level, (1.0 - xy[0] - xy[1]) / xy[1] * level};
        // A gain of zero is accepted here, so black may be mixed from fewer than three primaries;
        // the white below needs each gain above zero.
        if (!validXy(xy) || !solve3(m, target, blackK) || blackK[0] < 0.0 || blackK[1] < 0.0 || blackK[2] < 0.0) {
            *error = QStringLiteral("display: the black point cannot be mixed from these primaries");
            return nullptr;
        }
    }
    double k[3];
    if (settings.whitePoint) {
        const double x = (*settings.whitePoint)[0];
        const double y = (*settings.whitePoint)[1];
        if (!validXy(*settings.whitePoint)) {
            *error = QStringLiteral("display: white point out of range");
            return nullptr;
        }
        // Full white, black included, has the white point; the colours give what the black does not.
        double target[3] = {x / y * colourLuminance, colourLuminance, (1.0 - x - y) / y * colourLuminance};
        // With its own tint, black is no longer a scaled white, so its XYZ is subtracted from the
        // full white's to find what the colours must supply.
        if (settings.blackPoint) {
            const double total[3] = {x / y * settings.whiteLuminance, settings.whiteLuminance,
                                     (1.0 - x - y) / y * settings.whiteLuminance};
            for (int r = 0; r < 3; ++r)
                target[r] = total[r] - (m[r][0] * blackK[0] + m[r][1] * blackK[1] + m[r][2] * blackK[2]);
        }
        if (!solve3(m, target, k) || k[0] <= 0.0 || k[1] <= 0.0 || k[2] <= 0.0) {
            *error = QStringLiteral("display: the white point cannot be mixed from these primaries");
            return nullptr;
        }
    } else {
        // One common gain keeps the primaries' given proportions. With Y of 20, 70 and 10, white
        // 120 and black 0.2, it is 119.8 / 100 = 1.198.
        const double sum = primaryXyz[0].Y + primaryXyz[1].Y + primaryXyz[2].Y;
        k[0] = k[1] = k[2] = colourLuminance / sum;
    }

    std::unique_ptr<DisplayModel> model(new DisplayModel);
    model->m_settings = settings;
    Spectrum white;
    // At full white every channel loses the interaction's share and all light the brightness limit:
    // the primaries are that much brighter, so that full white comes out as configured.
    const double held = (1.0 - settings.channelInteraction) * (1.0 - settings.brightnessLimit);
    // Summed after the interaction loss but before the brightness limit, matching the y that
    // addChannelLight() computes at full white, so that its share is exactly 1 there.
    model->m_whiteColourY = 0.0;
    for (int c = 0; c < 3; ++c) {
        // white takes the plain gains, without the division by held: it is the light that leaves
        // the panel at full drive, black excluded.
        white += settings.primaries[std::size_t(c)] * k[c];
        model->m_primaries[std::size_t(c)] = settings.primaries[std::size_t(c)] * (k[c] / held);
        model->m_primaryY[std::size_t(c)] = primaryXyz[std::size_t(c)].Y * k[c] / held;
        model->m_whiteColourY += model->m_primaryY[std::size_t(c)] * (1.0 - settings.channelInteraction);
    }
    if (settings.blackPoint) {
        model->m_black = Spectrum();
        for (int c = 0; c < 3; ++c)
            model->m_black += settings.primaries[std::size_t(c)] * blackK[c];
    } else {
        // white has the luminance colourLuminance, so this ratio gives black the luminance
        // blackLevel and the same chromaticity.
        model->m_black = white * (settings.blackLevel / colourLuminance);
    }

    // The shape is only relative; dividing by its own Y makes the scaled spectrum amount to the
    // configured lux.
    const double ambientY = cie.absoluteXyz(settings.ambientShape).Y;
    if (settings.ambientIlluminance > 0.0 && ambientY > 0.0)
        model->m_ambient = settings.ambientShape * (settings.ambientIlluminance / ambientY);
    // A diffuse reflector turns irradiance into radiance by its reflectance over pi, so 100 lux at
    // a flare of 0.01 gives about 0.32 cd/m^2.
    model->m_flare = model->m_ambient * (settings.flare / kPi);
    return model;
}

// The losses depend on the three levels together, so calling this once per channel and adding the
// results gives a different light.
void DisplayModel::addChannelLight(Spectrum& light, const std::array<double, 3>& level) const
{
    const double a = m_settings.channelInteraction;
    std::array<double, 3> lit;
    double y = 0.0;
    for (std::size_t c = 0; c < 3; ++c) {
        // With an interaction of 0.1, a channel keeps 1.0 of its level when lit alone, 0.95 beside
        // one full channel and 0.9 beside two.
        lit[c] = level[c] * (1.0 - a * (level[(c + 1) % 3] + level[(c + 2) % 3]) / 2.0);
        y += lit[c] * m_primaryY[c];
    }
    // The clamp keeps a negative sum out of pow(), which returns NaN for a negative base with the
    // exponent 1.5.
    const double share = std::max(0.0, y / m_whiteColourY);
    const double factor = 1.0 - m_settings.brightnessLimit * std::pow(share, 1.5);
    for (std::size_t c = 0; c < 3; ++c)
        light += m_primaries[c] * (lit[c] * factor);
}

Spectrum DisplayModel::emission(double red, double green, double blue) const
{
    const double drive[3] = {red, green, blue};
    std::array<double, 3> level;
    for (std::size_t c = 0; c < 3; ++c)
        level[c] = m_settings.toneCurves[c].apply(drive[c]);
    Spectrum s = m_black + m_flare;
    addChannelLight(s, level);
    return s;
}

Spectrum DisplayModel::emission8(int red, int green, int blue) const
{
    return emission(red / 255.0, green / 255.0, blue / 255.0);
}

Spectrum DisplayModel::emissionThroughLut(int red, int green, int blue, const std::vector<std::uint16_t>& luts) const
{
    // A table of another size is ignored and the pixel values drive the display directly, as with
    // a linear LUT.
    if (luts.size() != 768)
        return emission8(red, green, blue);
    // Each channel owns 256 consecutive entries, so green 128 reads entry 384; 65535 is full
    // drive.
    auto drive = [&](int channel, int value) {
        return luts[std::size_t(channel * 256 + std::clamp(value, 0, 255))] / 65535.0;
    };
    return emission(drive(0, red), drive(1, green), drive(2, blue));
}

Spectrum DisplayModel::emissionThroughLut(int red, int green, int blue, const std::vector<std::uint16_t>& luts,
                                          double u, double v) const
{
    auto drive = [&](int channel, int value) {
        value = std::clamp(value, 0, 255);
        return luts.size() == 768 ? luts[std::size_t(channel * 256 + value)] / 65535.0 : value / 255.0;
    };
    const int values[3] = {red, green, blue};
    std::array<double, 3> level;
    for (int c = 0; c < 3; ++c)
        level[std::size_t(c)] =
            m_settings.toneCurves[std::size_t(c)].apply(drive(c, values[c])) * uniformityChannelFactor(c, u, v);
    // The flare is room light reflected by the screen, so the panel's uniformity does not dim it.
    // At the centre both factors are 1 and the result equals that of the overload without a place.
    Spectrum s = m_black * uniformityBlackFactor(u, v) + m_flare;
    addChannelLight(s, level);
    return s;
}

double DisplayModel::uniformityWeight(double u, double v)
{
    // Maps 0..1 to -1..1 from the centre. For u = 0.75 and v = 0.5, dx is 0.5 and dy is 0, giving
    // a weight of 0.125.
    const double dx = 2.0 * std::clamp(u, 0.0, 1.0) - 1.0;
    const double dy = 2.0 * std::clamp(v, 0.0, 1.0) - 1.0;
    return std::min(1.0, (dx * dx + dy * dy) / 2.0);
}

double DisplayModel::uniformityBlackFactor(double u, double v) const
{
    return 1.0 - m_settings.uniformity.luminance * uniformityWeight(u, v);
}

double DisplayModel::uniformityChannelFactor(int channel, double u, double v) const
{
    const double w = uniformityWeight(u, v);
    // The two losses multiply: in a corner, a luminance loss of 0.2 and a channel loss of 0.1
    // leave 0.8 * 0.9 = 0.72.
    return (1.0 - m_settings.uniformity.luminance * w)
        * (1.0 - m_settings.uniformity.channels[std::size_t(std::clamp(channel, 0, 2))] * w);
}

} // namespace virtuallab
