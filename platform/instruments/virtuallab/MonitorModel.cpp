/*
 * Simulates a monitor: checks its settings from the lab file, computes the light it gives for a
 * drive colour at a place on the screen, and builds its EDID. emission() takes the channel levels
 * from channelOutput(), which sends the code through the internal tables, the six-axis colour
 * control, the active calibration tables and the panel response in that order; emission() then
 * adds black, backlight and flare. Nothing is kept between calls: what varies comes in through the
 * MonitorState argument.
 */
#include "MonitorModel.h"

#include "DisplayEdid.h"
#include "LabJson.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace virtuallab {

bool MonitorSettings::read(const LabJson& display, MonitorSettings& s)
{
    // Without the key the settings stay untouched and present stays false. The result is still
    // ok(), because the display reader may carry an error from an earlier field.
    if (!display.has(QStringLiteral("monitor")))
        return display.ok();
    const LabJson m = display.object(QStringLiteral("monitor"));
    s.present = true;
    s.maker = m.string(QStringLiteral("maker"), s.maker);
    if (m.ok() && !QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(s.maker).hasMatch())
        m.fail(QStringLiteral("maker"), QStringLiteral("use three capital letters"));
    s.model = m.string(QStringLiteral("model"), s.model);
    // The limit is counted in Latin-1 bytes, since 13 bytes is the room an EDID text descriptor
    // has.
    if (m.ok() && (s.model.isEmpty() || s.model.toLatin1().size() > 13))
        m.fail(QStringLiteral("model"), QStringLiteral("use 1-13 characters"));
    s.serial = m.string(QStringLiteral("serial"), s.serial);
    if (m.ok() && !QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{1,13}$")).match(s.serial).hasMatch())
        m.fail(QStringLiteral("serial"), QStringLiteral("use 1-13 letters, digits, - or _"));
    // hexInteger() treats an absent key as an error, so has() is asked first to keep the default
    // code.
    s.productCode = m.ok() && m.has(QStringLiteral("productCode")) ? m.hexInteger(QStringLiteral("productCode"), 0xffff)
                                                                   : s.productCode;
    s.cornerFallOff = m.number(QStringLiteral("cornerFallOff"), 0.0, 0.0, 0.5);
    // The fallback is spelled from the current numbers, "1.4" by default, so an absent key passes
    // the same pattern as a given one. Three digits would admit 999, hence the separate tests
    // against 255.
    const QString firmware = m.string(QStringLiteral("firmware"), QStringLiteral("%1.%2").arg(s.firmwareMajor).arg(s.firmwareMinor));
    const QRegularExpressionMatch version = QRegularExpression(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})$")).match(firmware);
    if (m.ok() && (!version.hasMatch() || version.captured(1).toInt() > 255 || version.captured(2).toInt() > 255))
        m.fail(QStringLiteral("firmware"), QStringLiteral("use MAJOR.MINOR, each 0-255"));
    else if (m.ok()) {
        s.firmwareMajor = version.captured(1).toInt();
        s.firmwareMinor = version.captured(2).toInt();
    }
    s.route = m.string(QStringLiteral("route"), s.route);
    if (m.ok() && s.route != QLatin1String("library") && s.route != QLatin1String("ddc")
        && s.route != QLatin1String("makerInterface"))
        m.fail(QStringLiteral("route"), QStringLiteral("use library, ddc or makerInterface"));
    s.rgbGains = m.boolean(QStringLiteral("rgbGains"), s.rgbGains);
    s.commandLog = m.boolean(QStringLiteral("commandLog"), s.commandLog);
    s.answerTime = int(m.integer(QStringLiteral("answerTime"), s.answerTime, 0, 1000));
    return m.ok();
}

double MonitorModel::contrastCurve(int contrast, double code)
{
    const double gain = contrast / double(MonitorState::kFactoryContrast);
    const double y = gain * code;
    if (gain <= 1.0)
        return y;
    // Above the factory gain the top of the range clips through a soft knee.
    const double knee = 1.0 - 0.25 * std::min(1.0, gain - 1.0);
    // Below the knee the gain is linear. Above it the exponential starts with slope 1, so the two
    // parts join without a kink, and it approaches 1. With twice the factory contrast and code
    // 0.5, y is 1.0, the knee 0.75 and the room 0.25, which gives 0.75 + 0.25 * (1 - exp(-1)),
    // about 0.908.
    if (y <= knee)
        return y;
    const double room = 1.0 - knee;
    return knee + room * (1.0 - std::exp(-(y - knee) / room));
}

std::array<double, 3> MonitorModel::hueSaturation(const MonitorState& state, const std::array<double, 3>& signal)
{
    const auto& values = state.hueSaturation[std::size_t(state.presetIndex())];
    // Neutral controls return the signal untouched, which spares it the rounding of a trip through
    // HSV and keeps the factory picture exact.
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == MonitorState::kNeutralHueSaturation; }))
        return signal;
    const double max = std::max({signal[0], signal[1], signal[2]});
    const double min = std::min({signal[0], signal[1], signal[2]});
    // This also keeps the divisions by max - min and by max below from dividing by zero.
    if (max <= 0.0 || max == min)
        return signal;   // black and greys have no hue
    double hue;
    if (max == signal[0])
        hue = 60.0 * (signal[1] - signal[2]) / (max - min);
    else if (max == signal[1])
        hue = 120.0 + 60.0 * (signal[2] - signal[0]) / (max - min);
    else
        hue = 240.0 + 60.0 * (signal[0] - signal[1]) / (max - min);
    // The red branch gives a negative hue when blue exceeds green: -30 becomes 330.
    hue = std::fmod(hue + 360.0, 360.0);
    // Axes in hue order, as indexes of the state's red, green, blue, cyan, magenta, yellow.
    static const int byHue[6] = {0, 5, 1, 3, 2, 4};
    const int k = std::min(5, int(hue / 60.0));
    // f is the share of the next axis. Hue 90 gives k = 1 and f = 0.5, so yellow (index 5) and
    // green (index 1) weigh half each; from 300 on, the next axis wraps round to red.
    const double f = hue / 60.0 - k;
    const auto weighted = [&](int offset) {
        // The preset's values hold the hue controls first and the saturation controls from kAxes
        // on, which is what offset selects.
        return values[std::size_t(offset + byHue[k])] * (1.0 - f) + values[std::size_t(offset + byHue[(k + 1) % 6])] * f;
    };
    const double n = MonitorState::kNeutralHueSaturation;
    // A control value of 0 turns the hue by -30 degrees and 255 by about 29.8; the added 360 keeps
    // the result of a turn below red positive.
    hue = std::fmod(hue + (weighted(0) - n) / n * 30.0 + 360.0, 360.0);
    const double saturation = std::min(1.0, (max - min) / max * weighted(MonitorState::kAxes) / n);
    // Back from HSV with the same value.
    const double low = max * (1.0 - saturation);
    const int sector = std::min(5, int(hue / 60.0));
    const double t = hue / 60.0 - sector;
    const double rising = low + (max - low) * t, falling = max - (max - low) * t;
    switch (sector) {
    case 0: return {max, rising, low};
    case 1: return {falling, max, low};
    case 2: return {low, max, rising};
    case 3: return {low, falling, max};
    case 4: return {rising, low, max};
    default: return {max, low, falling};
    }
}

double MonitorModel::lookUp(const std::vector<std::uint16_t>& lut, double x)
{
    // The table needs at least two entries, since size() - 2 is unsigned and would wrap. With 1024
    // entries, x = 0.5 lands at 511.5, halfway between entries 511 and 512. At x = 1 the index is
    // held at 1022 with f = 1, which gives the last entry without reading past it.
    const double pos = std::clamp(x, 0.0, 1.0) * double(lut.size() - 1);
    const std::size_t i = std::min(lut.size() - 2, std::size_t(pos));
    const double f = pos - double(i);
    return (lut[i] * (1.0 - f) + lut[i + 1] * f) / 65535.0;
}

std::array<double, 3> MonitorModel::channelOutput(const DisplayModel& display, const MonitorSettings& settings,
                                                  const MonitorState& state, const std::array<double, 3>& code,
                                                  double u, double v)
{
    std::array<double, 3> input{{std::clamp(code[0], 0.0, 1.0), std::clamp(code[1], 0.0, 1.0),
                                 std::clamp(code[2], 0.0, 1.0)}};
    // The monitor interface's internal tables (3 x 256) take the input first, as a video LUT would.
    if (state.internalLutLoaded()) {
        for (std::size_t c = 0; c < 3; ++c)
            input[c] = lookUp(state.internalLut[c], input[c]);
    }
    std::array<double, 3> signal = hueSaturation(state, input);

    double uniformity[3] = {1.0, 1.0, 1.0};
    // With no active tables the signal goes on unchanged and the uniformity factors stay 1.
    if (const MonitorTables* t = state.activeTables()) {
        std::array<double, 3> pre;
        for (std::size_t c = 0; c < 3; ++c)
            pre[c] = lookUp(t->preLut[c], signal[c]) + t->preOffset[c];
        // The row sums read pre, not signal, so overwriting signal[r] does not disturb the rows
        // that follow. A sum outside 0..1 is clamped by lookUp().
        for (std::size_t r = 0; r < 3; ++r) {
            double lin = t->postOffset[r];
            for (std::size_t c = 0; c < 3; ++c)
                lin += t->matrix[r * 3 + c] * pre[c];
            signal[r] = lookUp(t->postLut[r], lin);
        }
        // Bilinear interpolation of the 3x3 correction grid, while it is switched on.
        const double gx = std::clamp(u, 0.0, 1.0) * 2.0, gy = std::clamp(v, 0.0, 1.0) * 2.0;
        // The cell index stops at 1 so that the right and bottom edges use the last cell: u = 1
        // gives gx = 2, ix = 1, fx = 1, which is the outer node alone.
        const int ix = std::min(1, int(gx)), iy = std::min(1, int(gy));
        const double fx = gx - ix, fy = gy - iy;
        for (std::size_t c = 0; c < 3 && t->uniformityOn; ++c) {
            const auto node = [&](int x, int y) {
                // Nodes lie row by row with three channels each, so green of the centre node is
                // entry (1 * 3 + 1) * 3 + 1 = 13.
                return t->uniformity[std::size_t((y * 3 + x) * 3) + c] / double(MonitorTables::kUniformityUnity);
            };
            uniformity[c] = node(ix, iy) * (1 - fx) * (1 - fy) + node(ix + 1, iy) * fx * (1 - fy)
                + node(ix, iy + 1) * (1 - fx) * fy + node(ix + 1, iy + 1) * fx * fy;
        }
    }
    const double dx = 2.0 * u - 1.0, dy = 2.0 * v - 1.0;
    // The fall-off grows with the squared distance from the centre: none there, half of
    // cornerFallOff at the middle of an edge and all of it in a corner. The limit of 1 holds it
    // for places outside the screen.
    const double panel = 1.0 - settings.cornerFallOff * std::min(1.0, (dx * dx + dy * dy) / 2.0);
    std::array<double, 3> out;
    // The contrast gain drives the panel behind the calibration tables, so the response a calibration
    // measures through identity tables is the one its tables later drive.
    for (std::size_t c = 0; c < 3; ++c)
        out[c] = display.settings().toneCurves[c].apply(contrastCurve(state.contrast, std::clamp(signal[c], 0.0, 1.0)))
            * (state.gains[c] / double(MonitorState::kGainMax)) * uniformity[c] * panel;
    return out;
}

Spectrum MonitorModel::emission(const DisplayModel& display, const MonitorSettings& settings,
                                const MonitorState& state, double red, double green, double blue, double u, double v)
{
    const std::array<double, 3> out = channelOutput(display, settings, state, {red, green, blue}, u, v);
    const double dx = 2.0 * u - 1.0, dy = 2.0 * v - 1.0;
    // channelOutput() already has this factor in its outputs, but the black level does not pass
    // through there, so it is worked out again. The two formulas have to stay alike.
    const double panel = 1.0 - settings.cornerFallOff * std::min(1.0, (dx * dx + dy * dy) / 2.0);
    // The panel's own uniformity (display.uniformity) comes on top of the monitor's fall-off.
    std::array<double, 3> level;
    for (int c = 0; c < 3; ++c)
        level[std::size_t(c)] = out[std::size_t(c)] * display.uniformityChannelFactor(c, u, v);
    Spectrum light = display.black() * (panel * display.uniformityBlackFactor(u, v));
    display.addChannelLight(light, level);
    // The backlight scales channel light and black together; the flare is added afterwards and so
    // does not change with it.
    return light * (state.backlight / double(MonitorState::kFactoryBacklight)) + display.flare();
}

QByteArray MonitorModel::edid(const MonitorSettings& s)
{
    QByteArray e = edid::baseBlock(s.maker, s.productCode);
    // The numeric serial field gets 32 bits of a hash, lowest byte first; the readable serial is
    // in the text descriptor below.
    const uint serialNumber = qHash(s.serial);
    for (int i = 0; i < 4; ++i)
        e[12 + i] = char((serialNumber >> (8 * i)) & 0xff);
    e[16] = 1;                  // week
    // EDID stores the year as an offset from 1990, here 36.
    e[17] = char(2026 - 1990);  // year
    e[18] = 1;
    e[19] = 4;                  // EDID 1.4
    e[20] = char(0xa5);         // digital, 8 bits per colour, DisplayPort
    e[21] = 60;                 // 60 x 34 cm
    e[22] = 34;
    // Gamma is stored as gamma * 100 - 100, so 2.2 becomes 120.
    e[23] = 120;                // gamma 2.2
    e[24] = char(0x06);         // RGB 4:4:4, sRGB not default, preferred timing native
    // Descriptors 2 and 3 (bytes 72 and 90): monitor name and serial text.
    e[54 + 3] = char(0x10);             // dummy descriptor
    edid::writeText(e, 72, 0xfc, s.model);
    edid::writeText(e, 90, 0xff, s.serial);
    e[108 + 3] = char(0x10);
    // This has to come last, because the checksum covers the bytes written above.
    edid::writeChecksum(e);
    return e;
}

} // namespace virtuallab
