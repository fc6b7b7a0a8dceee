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
    if (std::abs(d) < 1e-12)
        return false;
    for (int c = 0; c < 3; ++c) {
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
    double k[3];
    if (settings.whitePoint) {
        const double x = (*settings.whitePoint)[0];
        const double y = (*settings.whitePoint)[1];
        if (!(y > 0.0) || x <= 0.0 || x + y >= 1.0) {
            *error = QStringLiteral("display: white point out of range");
            return nullptr;
        }
        const double target[3] = {x / y * colourLuminance, colourLuminance, (1.0 - x - y) / y * colourLuminance};
        const double m[3][3] = {{primaryXyz[0].X, primaryXyz[1].X, primaryXyz[2].X},
                                {primaryXyz[0].Y, primaryXyz[1].Y, primaryXyz[2].Y},
                                {primaryXyz[0].Z, primaryXyz[1].Z, primaryXyz[2].Z}};
        if (!solve3(m, target, k) || k[0] <= 0.0 || k[1] <= 0.0 || k[2] <= 0.0) {
            *error = QStringLiteral("display: the white point cannot be mixed from these primaries");
            return nullptr;
        }
    } else {
        const double sum = primaryXyz[0].Y + primaryXyz[1].Y + primaryXyz[2].Y;
        k[0] = k[1] = k[2] = colourLuminance / sum;
    }

    std::unique_ptr<DisplayModel> model(new DisplayModel);
    model->m_settings = settings;
    Spectrum white;
    for (int c = 0; c < 3; ++c) {
        model->m_primaries[std::size_t(c)] = settings.primaries[std::size_t(c)] * k[c];
        white += model->m_primaries[std::size_t(c)];
    }
    model->m_black = white * (settings.blackLevel / colourLuminance);

    const double ambientY = cie.absoluteXyz(settings.ambientShape).Y;
    if (settings.ambientIlluminance > 0.0 && ambientY > 0.0)
        model->m_ambient = settings.ambientShape * (settings.ambientIlluminance / ambientY);
    model->m_flare = model->m_ambient * (settings.flare / kPi);
    return model;
}

Spectrum DisplayModel::emission(double red, double green, double blue) const
{
    Spectrum s = m_black + m_flare;
    const double drive[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c)
        s += m_primaries[std::size_t(c)] * m_settings.toneCurves[std::size_t(c)].apply(drive[c]);
    return s;
}

Spectrum DisplayModel::emission8(int red, int green, int blue) const
{
    return emission(red / 255.0, green / 255.0, blue / 255.0);
}

Spectrum DisplayModel::emissionThroughLut(int red, int green, int blue, const std::vector<std::uint16_t>& luts) const
{
    if (luts.size() != 768)
        return emission8(red, green, blue);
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
    Spectrum s = m_black * uniformityBlackFactor(u, v) + m_flare;
    const int values[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c)
        s += m_primaries[std::size_t(c)]
            * (m_settings.toneCurves[std::size_t(c)].apply(drive(c, values[c])) * uniformityChannelFactor(c, u, v));
    return s;
}

double DisplayModel::uniformityWeight(double u, double v)
{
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
    return (1.0 - m_settings.uniformity.luminance * w)
        * (1.0 - m_settings.uniformity.channels[std::size_t(std::clamp(channel, 0, 2))] * w);
}

} // namespace virtuallab
