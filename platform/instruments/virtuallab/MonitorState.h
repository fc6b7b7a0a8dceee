#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace virtuallab {

// The tables of one calibration preset of the simulated monitor: pre-LUTs (code to the linear
// target signal), a 3x3 matrix with a pre- and a post-offset, post-LUTs (linear signal to panel
// drive) and a 3x3 grid of uniformity scalings. An empty preset passes the code through.
struct MonitorTables
{
    static constexpr int kLutSize = 1024;
    static constexpr int kUniformityNodes = 9;
    static constexpr int kUniformityUnity = 8191;

    bool loaded = false;
    std::array<std::vector<std::uint16_t>, 3> preLut;    // kLutSize entries each, 0..65535
    std::array<std::vector<std::uint16_t>, 3> postLut;
    std::array<double, 9> matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    std::array<double, 3> preOffset{{0, 0, 0}};
    std::array<double, 3> postOffset{{0, 0, 0}};
    std::array<std::uint16_t, kUniformityNodes * 3> uniformity;   // node-major, red/green/blue
    bool uniformityOn = true;   // the grid shapes the picture only while switched on

    MonitorTables();
    static std::vector<std::uint16_t> identityLut();
};

// Everything the simulated monitor remembers between processes; kept in its state file under
// $XDG_STATE_HOME, which the lab's screen readings apply. A missing file is the factory state,
// which emits exactly the lab's display.
struct MonitorState
{
    // VCP codes and their ranges.
    static constexpr int kBacklightMax = 255;
    static constexpr int kFactoryBacklight = 128;     // 1.0: the lab's whiteLuminance
    static constexpr int kContrastMax = 100;
    static constexpr int kFactoryContrast = 50;       // gain 1.0
    static constexpr int kGainMax = 255;
    static constexpr int kPresetStandard = 0x05;     // VCP 0x14: the native (factory) preset
    static constexpr int kPresetCal1 = 0x0B;         // VCP 0x14: CAL1..CAL3 = 0x0B..0x0D

    int backlight = kFactoryBacklight;
    int contrast = kFactoryContrast;
    std::array<int, 3> gains{{kGainMax, kGainMax, kGainMax}};
    int preset = kPresetStandard;
    bool osdLocked = false;
    int pipelinePreset = 0;          // 1..3 while the calibration pipeline is open, else 0
    bool pipelineApplied = false;    // the staged tables show while the pipeline is open
    std::array<MonitorTables, 3> presets;   // CAL1..CAL3
    MonitorTables staging;

    // Hue and saturation of the six axes (red, green, blue, cyan, magenta, yellow) per preset
    // (0 standard, 1..3 CAL1..CAL3), 0..255 around the neutral 128; the current preset's values
    // shape the picture (MonitorModel::hueSaturation). Calibration times per CAL preset, seconds
    // since 1970 (UTC), 0: none.
    static constexpr int kAxes = 6;
    static constexpr int kNeutralHueSaturation = 128;
    std::array<std::array<int, 2 * kAxes>, 4> hueSaturation;
    std::array<std::uint32_t, 3> calibrationTimes{{0, 0, 0}};
    // The preset index (0 standard, 1..3) the picture controls act on now.
    int presetIndex() const { return preset >= kPresetCal1 && preset < kPresetCal1 + 3 ? preset - kPresetCal1 + 1 : 0; }

    // The monitor interface's additions: internal tables of 3 x 256 16-bit entries (empty: none;
    // written block by block into the pending copy and shown once committed) and two snapshots of
    // the picture settings with the internal tables (0 before, 1 after a calibration).
    static constexpr int kInternalLutSize = 256;
    std::array<std::vector<std::uint16_t>, 3> internalLut;
    std::array<std::vector<std::uint16_t>, 3> pendingInternalLut;
    bool internalLutLoaded() const { return internalLut[0].size() == std::size_t(kInternalLutSize); }
    struct Snapshot
    {
        bool valid = false;
        int backlight = 0, contrast = 0, preset = 0;
        std::array<int, 3> gains{{0, 0, 0}};
        std::array<std::vector<std::uint16_t>, 3> internalLut;   // empty: the monitor had none
    };
    std::array<Snapshot, 2> snapshots;
    // A CAL preset as it was before a calibration (maker command KeepPreset), put back by
    // UndoPreset: its tables, its calibration time and the preset selected then. preset 0: none.
    struct PresetUndo
    {
        int preset = 0;
        MonitorTables tables;
        std::uint32_t calibrationTime = 0;
        int selected = kPresetStandard;
    } presetUndo;
    // Keeps the settings a snapshot holds (backlight, contrast, preset, gains, internal tables) in
    // snapshots[index] and marks it valid; restoreSnapshot puts them back.
    void saveSnapshot(std::size_t index);
    void restoreSnapshot(std::size_t index);
    // The monitor's command log beside its state file (monitor-SERIAL.log): one line per command,
    // milliseconds since 1970 and the command bytes in hex; it stops growing at kMaxCommandLog.
    static QString commandLogFile(const QString& serial);
    static constexpr qint64 kMaxCommandLog = 1024 * 1024;

    MonitorState();

    // Faults injected by a test or the operator: the next so many transfers are not acknowledged
    // (NAK), answered with a wrong checksum, or acknowledged without taking the value.
    static constexpr int kMaxPendingFaults = 1000;
    int pendingNaks = 0;
    int pendingBadChecksums = 0;
    int pendingRefusals = 0;

    // How the operator has the program reach the monitor now (`lumeroc-lab monitor route`):
    // "library", "ddc" or "makerInterface"; empty: as the lab file says (display.monitor.route).
    QString route;
    // The route in force: the operator's, else the lab file's.
    QString routeOr(const QString& labRoute) const { return route.isEmpty() ? labRoute : route; }
    static bool knownRoute(const QString& route);

    // The tables that shape the picture now: the staged ones once applied in an open pipeline,
    // none (the native panel) in an open pipeline before that, the selected CAL preset's
    // otherwise, none for the standard preset.
    const MonitorTables* activeTables() const;

    // $XDG_STATE_HOME (else ~/.local/state) /lumeroc/virtuallab/monitor-SERIAL.json.
    static QString stateFile(const QString& serial);
    // Reads a state file; a missing file gives the factory state (true). A file that cannot be
    // read or holds wrong values is refused with the reason and leaves `state` untouched.
    static bool load(const QString& path, MonitorState& state, QString* error);
    // Writes it through QSaveFile.
    bool save(const QString& path, QString* error) const;

    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
};

} // namespace virtuallab
