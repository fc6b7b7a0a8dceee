#pragma once

#include "MonitorModel.h"
#include "MonitorState.h"

#include <QByteArray>
#include <QString>

#include <chrono>

#include <cstddef>
#include <cstdint>

namespace virtuallab {

// The simulated monitor's end of the I2C bus: DDC/CI at 0x37 (0x6E/0x6F in 8-bit form) and the
// EDID at 0x50. Every transfer acts on the monitor's state (its file, read again when it changed
// from outside) and writes the file back after a change, so the lab's screen readings in other
// processes see it.
//
// Staged tables of an open pipeline are kept in memory until a change that shows (apply, close)
// writes them; a change of the file from outside replaces what the responder holds.
//
// Host messages: 0x51, 0x80 + n, payload, checksum (XOR of 0x6E and every byte). Replies: 0x6E,
// 0x80 + n, payload, checksum (XOR of 0x50 and every byte). Supported:
//  - Get VCP (0x01) and Set VCP (0x03) for 0x10 backlight (0..255, factory 128), 0x12 contrast
//    (0..100, factory 50), 0x14 colour preset (0x05 native, 0x0B..0x0D CAL1..CAL3) and 0x16, 0x18,
//    0x1A red, green, blue gain (0..255, factory 255). A value above the maximum is refused.
//  - Maker commands, payload 0xF0, command, arguments; a query is answered with 0xF1, command,
//    data (MakerCommand below). 16-bit numbers go high byte first; matrix coefficients and
//    offsets are signed fixed point with 13 fraction bits (value / 8192).
//  - Capabilities Request (0xF3, offset) answered with 0xE3, offset and up to 32 bytes of the
//    capabilities string; the gain codes are listed only when the lab gives the monitor gains.
// The monitor acts on each message it takes for its answer time (MonitorSettings::answerTime):
// meanwhile a write is not acknowledged and a read gets the null message.
// Injected faults (MonitorState::pending...): a NAK fails the write; a bad checksum spoils the
// next reply; a refusal acknowledges a Set or a table write without taking it.
class DdcResponder
{
public:
    enum MakerCommand : std::uint8_t {
        SelectPreset = 0x01,      // preset 0 (native) or 1..3 (CAL1..CAL3)
        LockOsd = 0x02,           // 1 locks the on-screen menu, 0 unlocks it
        OpenPipeline = 0x03,      // preset 1..3: stage a copy of its tables, show the native panel
        ApplyPipeline = 0x04,     // show the staged tables
        ClosePipeline = 0x05,     // argument 1: keep the staged tables in the preset and select it
        QueryReady = 0x06,        // reply: 1 when ready
        WriteLutBlock = 0x07,     // table 0..5 (pre R,G,B, post R,G,B), block 0..127, 8 entries
        ReadLutBlock = 0x08,      // table, block; reply: table, block, 8 entries
        WriteMatrix = 0x09,       // 9 coefficients, row by row
        WriteTriple = 0x0A,       // 0 pre-offset / 1 post-offset, 3 values
        QueryBounds = 0x0B,       // reply: min and max coefficient, LUT size, entry bits, max backlight
        WriteUniformity = 0x0C,   // node 0..8, 3 codes 0..8191
        FactoryReset = 0x0D,
        ReadMatrix = 0x0E,        // reply: 9 coefficients
        QueryState = 0x0F,        // reply: preset, OSD lock, pipeline preset, applied
        SetHue = 0x10,            // axis 0..5 (R, G, B, C, M, Y), value 0..255, current preset
        SetSaturation = 0x11,     // axis 0..5, value 0..255, current preset
        QueryHueSaturation = 0x12,  // reply: 6 hue values, 6 saturation values of the current preset
        QueryFirmware = 0x13,     // reply: major, minor
        WriteCalibrationTime = 0x14,  // preset 1..3, seconds since 1970 (UTC) in 4 bytes
        QueryCalibrationTime = 0x15,  // preset 1..3; reply: preset, 4 bytes (0: never calibrated)
        SetUniformity = 0x16,     // preset 1..3, 1 switches its uniformity grid on, 0 off
        QueryUniformity = 0x17,   // preset 1..3; reply: preset, 1 when its grid is on
        QueryAnswerTime = 0x18,   // reply: the milliseconds it acts on a message (16 bits)
        KeepPreset = 0x19,        // preset 1..3: keep its tables, calibration time and the selected preset; reply: preset
        UndoPreset = 0x1A,        // preset 1..3: put back what KeepPreset kept of it (refused when nothing)
        // The monitor interface (only a monitor of route "makerInterface" answers these):
        QueryInterface = 0x30,    // reply: 1 when the monitor offers the interface
        SaveSnapshot = 0x31,      // slot 0..1: keep backlight, contrast, preset, gains, internal tables
        RestoreSnapshot = 0x32,   // slot 0..1: put a kept snapshot back (refused when none)
        WriteInternalLutBlock = 0x33,  // channel 0..2, block 0..31, 8 entries into the pending tables
        CommitInternalLut = 0x34,      // the pending tables (all three complete) become the internal ones
        ReadInternalLutBlock = 0x35,   // channel, block; reply: channel, block, 8 entries
    };
    static constexpr int kLutBlockEntries = 8;
    static constexpr double kMinCoefficient = -2.0;
    static constexpr double kMaxCoefficient = 2.0;
    static constexpr int kDdcAddress = 0x37;
    static constexpr int kEdidAddress = 0x50;

    DdcResponder(MonitorSettings settings, QString stateFile);

    // A write to a 7-bit address: `data` is everything after the address byte. False: not
    // acknowledged.
    bool write(int address, const std::uint8_t* data, std::size_t size);
    // A read of `size` bytes from a 7-bit address. False: not acknowledged.
    bool read(int address, std::uint8_t* data, std::size_t size);

    const MonitorSettings& settings() const { return m_settings; }
    const QString& stateFile() const { return m_stateFile; }
    QString lastError() const { return m_error; }

    static std::uint8_t checksum(std::uint8_t seed, const std::uint8_t* data, std::size_t size);

private:
    bool handle(MonitorState& state, const std::uint8_t* payload, std::size_t n, bool refuse);
    bool handleMonitorInterface(MonitorState& state, const std::uint8_t* payload, std::size_t n, bool refuse);
    QByteArray capabilities() const;
    void logCommand(const std::uint8_t* payload, std::size_t n) const;
    void reply(const QByteArray& payload);
    bool busy() const;

    // The state file's identity: a save replaces the file, so inode, time and size tell a change.
    struct FileStamp
    {
        bool exists = false;
        unsigned long long inode = 0;
        long long size = 0, seconds = 0, nanoseconds = 0;
        bool operator==(const FileStamp& o) const
        {
            return exists == o.exists && inode == o.inode && size == o.size && seconds == o.seconds
                && nanoseconds == o.nanoseconds;
        }
    };
    FileStamp stamp() const;
    bool loadState();
    bool saveState();

    MonitorState m_state;
    bool m_loaded = false;
    bool m_unsaved = false;      // staged tables not yet in the file
    FileStamp m_stamp;

    MonitorSettings m_settings;
    QString m_stateFile;
    QByteArray m_reply;            // the frame the next DDC/CI read returns
    std::chrono::steady_clock::time_point m_busyUntil{};  // acting on the last message until then
    int m_edidOffset = 0;
    QString m_error;
};

} // namespace virtuallab
