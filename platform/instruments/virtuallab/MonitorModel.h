#pragma once

#include "DisplayModel.h"
#include "MonitorState.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace virtuallab {

class LabJson;

// What the lab file says about the simulated monitor (key "display.monitor"): the identity its
// EDID carries and how uneven its panel is.
struct MonitorSettings
{
    bool present = false;
    QString maker = QStringLiteral("LMR");      // three-letter PNP id
    QString model = QStringLiteral("Lab Monitor");
    QString serial = QStringLiteral("LM-0001");
    int productCode = 0x1001;
    double cornerFallOff = 0.0;                 // fraction of luminance lost in the corners
    int firmwareMajor = 1, firmwareMinor = 4;   // "firmware": "MAJOR.MINOR"
    // How the program calibrates the monitor: through the calibration library ("library"), its own
    // DDC/CI loop ("ddc") or the maker's monitor interface ("makerInterface").
    QString route = QStringLiteral("library");
    // Monitor-control additions: "rgbGains" false leaves the gain codes 0x16/0x18/0x1A out of the
    // monitor's capabilities and refuses them; "commandLog" true makes the monitor append every
    // command it takes, with the time, to its command log (MonitorState::commandLogFile).
    bool rgbGains = true;
    bool commandLog = false;
    // "answerTime": the milliseconds the monitor takes to act on a message before it listens
    // again (0..1000, default 40, the DDC/CI reply time). A write in that time is not
    // acknowledged, and a read is answered with the null message (the reply comes later).
    int answerTime = 40;

    // Reads "display.monitor"; absent: no monitor. False with the field named on a bad value.
    static bool read(const LabJson& display, MonitorSettings& settings);
};

// The simulated monitor's picture path. Per channel:
//   code -> contrast (a gain around 50 with a soft clip knee) -> pre-LUT -> 3x3 matrix (with
//   offsets) -> post-LUT -> the panel's tone curve -> x RGB gain x uniformity,
// and the whole light (black level included) x backlight / 128. LUTs have 1024 entries and are
// interpolated linearly. The factory state reproduces the lab's display exactly.
class MonitorModel
{
public:
    // Drive codes 0..1; (u, v) the place on the screen, 0..1 from the top-left corner.
    static Spectrum emission(const DisplayModel& display, const MonitorSettings& settings, const MonitorState& state,
                             double red, double green, double blue, double u = 0.5, double v = 0.5);

    // The three channels' relative panel outputs (before backlight and black), for tests.
    static std::array<double, 3> channelOutput(const DisplayModel& display, const MonitorSettings& settings,
                                               const MonitorState& state, const std::array<double, 3>& code,
                                               double u, double v);

    static double contrastCurve(int contrast, double code);
    // The six-axis colour control of the current preset on signals 0..1: hue and saturation of the
    // HSV colour, each control a weight for its axis (red 0, yellow 60, green 120, cyan 180, blue 240,
    // magenta 300 degrees) shared linearly with the next axis. 128 is neutral; a saturation value
    // scales by value/128 (clipped at full), a hue value turns by (value - 128) / 128 * 30 degrees.
    static std::array<double, 3> hueSaturation(const MonitorState& state, const std::array<double, 3>& signal);
    static double lookUp(const std::vector<std::uint16_t>& lut, double x);

    // The 128-byte EDID of the monitor (version 1.4, name and serial descriptors).
    static QByteArray edid(const MonitorSettings& settings);
};

} // namespace virtuallab
