/*
 * Answers I2C writes and reads as a simulated monitor would, over DDC/CI and for its EDID. A DDC
 * write first brings the state in line with its file, then checks the frame, lets handle() or
 * handleMonitorInterface() act on the payload, and saves the state if something visible changed.
 * The answer is not returned there: reply() leaves it framed in m_reply, and a later read()
 * fetches it once the answer time has passed. Injected faults are counters in the state, spent
 * inside write(), so their new counts must reach the file too.
 */
#include "DdcResponder.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace virtuallab {

namespace {

constexpr std::uint8_t kHostSource = 0x51;
// The 7-bit address 0x37 shifted left by one. write() is not given the address byte, so this value
// enters the host checksum as its seed; it is also the first byte of a reply.
constexpr std::uint8_t kMonitorWrite = 0x6E;
constexpr std::uint8_t kReplySeed = 0x50;

int be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

// The 16 bits are reinterpreted as signed before the division: 0x2000 gives 1.0 and 0xE000 gives
// -1.0.
double fixed(const std::uint8_t* p) { return std::int16_t(std::uint16_t(be16(p))) / 8192.0; }

void appendFixed(QByteArray& a, double v)
{
    // The upper limit is one step below 4, because 4.0 * 8192 = 32768 does not fit a signed 16-bit
    // number; the largest code is 32767. A coefficient of -2.0 becomes -16384, sent as C0 00.
    const auto code = std::int16_t(std::lround(std::clamp(v, -4.0, 4.0 - 1.0 / 8192.0) * 8192.0));
    a.append(char(std::uint16_t(code) >> 8));
    a.append(char(std::uint16_t(code) & 0xff));
}

void append16(QByteArray& a, int v)
{
    a.append(char((v >> 8) & 0xff));
    a.append(char(v & 0xff));
}

// The head of the answer to a maker command: 0xF1 and the command.
QByteArray makerAnswer(std::uint8_t command)
{
    QByteArray r;
    r.append(char(0xF1));
    r.append(char(command));
    return r;
}

// Get and Set both go through this pointer into the state, so a code added here becomes readable
// and writable at once. For an unknown code the result is null and max keeps the caller's value.
int* vcpValue(MonitorState& s, int code, int& max)
{
    switch (code) {
    case 0x10: max = MonitorState::kBacklightMax; return &s.backlight;
    case 0x12: max = MonitorState::kContrastMax; return &s.contrast;
    case 0x14: max = 0x0D; return &s.preset;
    case 0x16: max = MonitorState::kGainMax; return &s.gains[0];
    case 0x18: max = MonitorState::kGainMax; return &s.gains[1];
    case 0x1A: max = MonitorState::kGainMax; return &s.gains[2];
    default: return nullptr;
    }
}

// The tables a read-back reports: the staged ones while the pipeline is open, else the selected
// preset's (an unloaded preset reads as the identity).
const MonitorTables& shownTables(const MonitorState& s)
{
    // Static because the function returns a reference, which must outlive the call.
    static const MonitorTables identity;
    if (s.pipelinePreset)
        return s.staging;
    const int index = s.preset - MonitorState::kPresetCal1;
    return index >= 0 && index < 3 ? s.presets[std::size_t(index)] : identity;
}

// The preset codes have a gap: 0x06 to 0x0A lie below the maximum of 0x0D but name no preset, so
// the range check alone would let them in.
bool validPreset(int v) { return v == MonitorState::kPresetStandard || (v >= 0x0B && v <= 0x0D); }

} // namespace

// The state file is not touched here; the first DDC write loads it.
DdcResponder::DdcResponder(MonitorSettings settings, QString stateFile)
    : m_settings(std::move(settings))
    , m_stateFile(std::move(stateFile))
{
}

// XOR of the seed and the bytes. A host asking for the backlight sends 51 82 01 10, and with the
// seed 6E the result is AC.
std::uint8_t DdcResponder::checksum(std::uint8_t seed, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        seed ^= data[i];
    return seed;
}

void DdcResponder::reply(const QByteArray& payload)
{
    m_reply.clear();
    m_reply.append(char(kMonitorWrite));
    // The length shares its byte with the 0x80 flag, so a payload must stay below 128 bytes. The
    // longest one built here is a capabilities piece of 3 + 32 = 35 bytes.
    m_reply.append(char(0x80 | payload.size()));
    m_reply.append(payload);
    m_reply.append(char(checksum(kReplySeed, reinterpret_cast<const std::uint8_t*>(m_reply.constData()),
                                 std::size_t(m_reply.size()))));
}

// The order of the checks matters: the state is loaded before its fault counters are looked at,
// and a message turned away as busy or by an injected NAK leaves the earlier reply in place and
// does not restart the answer time.
bool DdcResponder::write(int address, const std::uint8_t* data, std::size_t size)
{
    if (address == kEdidAddress) {
        // The EDID has its own path, without state file, busy time or faults. The byte written is
        // the offset of the next EDID read, wrapped to 0..127; an empty write sets it to 0.
        m_edidOffset = size >= 1 ? data[0] & 0x7f : 0;
        return true;
    }
    if (address != kDdcAddress)
        return false;
    if (!loadState())
        return false;
    MonitorState& state = m_state;
    // Still acting on the last message: the monitor does not take the next one.
    if (busy()) {
        m_error = QStringLiteral("not acknowledged (the monitor is still acting on the last message)");
        return false;
    }
    if (state.pendingNaks > 0) {
        --state.pendingNaks;
        // Saved at once, since this path returns before the common save below; otherwise the file
        // would still hold the old count.
        saveState();
        m_error = QStringLiteral("not acknowledged (injected)");
        return false;
    }
    // A frame the monitor cannot read is dropped without a reply; it was acknowledged on the bus.
    m_reply.clear();
    bool changed = false;
    bool stagingOnly = false;
    // The frame is source, length, n payload bytes and checksum, so its size must be n + 3: 51 82
    // 01 10 AC has 5 bytes and n = 2. The size test comes first because the later ones read
    // data[0], data[1] and the last byte.
    if (size >= 3 && data[0] == kHostSource && (data[1] & 0x80) && std::size_t(data[1] & 0x7f) + 3 == size
        && checksum(kMonitorWrite, data, size - 1) == data[size - 1]) {
        bool refuse = false;
        // A pending refusal waits for a message it can apply to: a Get VCP and the queries listed
        // here pass without using it up.
        if (state.pendingRefusals > 0 && size > 3 && data[2] != 0x01
            && !(data[2] == 0xF0 && (data[3] == QueryReady || data[3] == ReadLutBlock || data[3] == QueryBounds
                                     || data[3] == ReadMatrix || data[3] == QueryState
                                     || data[3] == QueryHueSaturation || data[3] == QueryFirmware
                                     || data[3] == QueryCalibrationTime || data[3] == QueryUniformity
                                     || data[3] == QueryAnswerTime))) {
            --state.pendingRefusals;
            refuse = true;
        }
        // Logged before it is handled, so refused and rejected commands appear too, but not frames
        // that failed the checks above.
        if (m_settings.commandLog)
            logCommand(data + 2, std::size_t(data[1] & 0x7f));
        changed = handle(state, data + 2, std::size_t(data[1] & 0x7f), refuse);
        // Tables staged in an open pipeline show nowhere until applied: they are kept in memory
        // and written with the next change that shows.
        stagingOnly = !refuse && size > 3 && data[2] == 0xF0 && !state.pipelineApplied
            && (data[3] == WriteLutBlock || data[3] == WriteMatrix || data[3] == WriteTriple
                || data[3] == WriteUniformity);
        // A refused command alters no setting, yet the lowered counter has to be saved.
        changed = changed || refuse;
    }
    if (!m_reply.isEmpty() && state.pendingBadChecksums > 0) {
        --state.pendingBadChecksums;
        // Flipping bits of the last byte, the checksum, leaves the payload intact while the host's
        // check fails.
        m_reply[m_reply.size() - 1] = char(m_reply[m_reply.size() - 1] ^ 0x5a);
        changed = true;
        // The lowered counter must be saved now, even if the message itself only staged tables.
        stagingOnly = false;
    }
    // Saves only for a change that is more than staging. If the save fails, the write is reported
    // as not acknowledged.
    const bool taken = !(changed && !stagingOnly) || saveState();
    if (changed && stagingOnly)
        m_unsaved = true;
    // Counted from the end of the handling, and also for a frame that was dropped as unreadable.
    m_busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_settings.answerTime);
    return taken;
}

bool DdcResponder::busy() const
{
    return std::chrono::steady_clock::now() < m_busyUntil;
}

DdcResponder::FileStamp DdcResponder::stamp() const
{
    FileStamp s;
    struct stat st;
    // If stat fails the stamp keeps its defaults, so two stamps of a missing file compare equal.
    if (::stat(QFile::encodeName(m_stateFile).constData(), &st) == 0) {
        s.exists = true;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.seconds = st.st_mtim.tv_sec;
        // The nanoseconds tell apart two saves that fall within the same second.
        s.nanoseconds = st.st_mtim.tv_nsec;
    }
    return s;
}

// Cheap when nothing changed: one stat and a comparison, so it can run before each DDC message.
bool DdcResponder::loadState()
{
    // Taken before the file is read. If the file is replaced during the load, the older stamp no
    // longer matches and the next message loads again; a stamp taken afterwards could hide that
    // change.
    const FileStamp now = stamp();
    if (m_loaded && now == m_stamp)
        return true;
    // Changed from outside (or first use): the file wins.
    MonitorState state;
    // Loaded into a local object, so a failed load leaves the held state as it was.
    if (!MonitorState::load(m_stateFile, state, &m_error))
        return false;
    m_state = state;
    m_stamp = now;
    m_loaded = true;
    m_unsaved = false;
    return true;
}

bool DdcResponder::saveState()
{
    if (!m_state.save(m_stateFile, &m_error))
        return false;
    // Taking the new stamp keeps the responder's own save from looking like an outside change,
    // which would make the next message reload the file and drop tables staged in memory since.
    m_stamp = stamp();
    m_unsaved = false;
    return true;
}

bool DdcResponder::read(int address, std::uint8_t* data, std::size_t size)
{
    if (address == kEdidAddress) {
        const QByteArray edid = MonitorModel::edid(m_settings);
        // Reading runs on from the last offset and wraps at the end of the block: from offset 120,
        // a read of 16 bytes returns bytes 120..127 and 0..7, and the next read starts at 8.
        for (std::size_t i = 0; i < size; ++i)
            data[i] = std::uint8_t(edid[(m_edidOffset + int(i)) % 128]);
        m_edidOffset = (m_edidOffset + int(size)) % 128;
        return true;
    }
    if (address != kDdcAddress)
        return false;
    // A read while the monitor still acts on the message gets the null message; the reply
    // waits for a later read.
    QByteArray frame;
    if (!busy()) {
        frame = m_reply;
        // A reply is handed out once; a second read gets the null message until another command
        // produces an answer.
        m_reply.clear();
    }
    if (frame.isEmpty()) {   // the null message: nothing to say
        const std::uint8_t null[2] = {kMonitorWrite, 0x80};
        frame = QByteArray(reinterpret_cast<const char*>(null), 2);
        // The complete null message is 6E 80 BE, as 50 ^ 6E ^ 80 = BE.
        frame.append(char(checksum(kReplySeed, null, 2)));
    }
    // A read longer than the frame is filled up with zeros; a shorter one gets only the beginning,
    // and the rest is gone.
    std::memset(data, 0, size);
    std::memcpy(data, frame.constData(), std::min(size, std::size_t(frame.size())));
    return true;
}

// Returns true when the state has to be saved. A message that is malformed, out of range or not
// allowed now returns false without a reply, so the host's next read finds the null message. The
// length n may be 0 and is therefore tested before any payload byte.
bool DdcResponder::handle(MonitorState& s, const std::uint8_t* p, std::size_t n, bool refuse)
{
    if (n == 3 && p[0] == 0xF3) {   // Capabilities Request
        const QByteArray text = capabilities();
        const int offset = be16(p + 1);
        QByteArray r;
        r.append(char(0xE3));
        r.append(char(p[1]));
        r.append(char(p[2]));
        // The host walks through the string by raising the offset. At or past the end the answer
        // holds only the echoed offset, which marks the end.
        if (offset < text.size())
            r.append(text.mid(offset, 32));
        reply(r);
        return false;
    }
    // Must come before the general Get and Set, which would serve the gains from the state. A Get
    // is answered with result code 1 and zeros up to the usual 8 bytes; a Set is ignored.
    if (!m_settings.rgbGains && n >= 2 && (p[0] == 0x01 || p[0] == 0x03) && (p[1] == 0x16 || p[1] == 0x18 || p[1] == 0x1A)) {
        if (p[0] == 0x01) {   // unsupported code
            QByteArray r;
            r.append(char(0x02));
            r.append(char(0x01));
            r.append(char(p[1]));
            r.append(QByteArray(5, '\0'));
            reply(r);
        }
        return false;
    }
    if (n >= 2 && p[0] == 0xF0 && p[1] >= QueryInterface && p[1] <= ReadInternalLutBlock)
        return handleMonitorInterface(s, p, n, refuse);
    if (n == 2 && p[0] == 0x01) {   // Get VCP Feature
        int max = 0;
        int* value = vcpValue(s, p[1], max);
        QByteArray r;
        r.append(char(0x02));
        r.append(char(value ? 0x00 : 0x01));
        r.append(char(p[1]));
        r.append(char(0x00));
        append16(r, value ? max : 0);
        append16(r, value ? *value : 0);
        reply(r);
        return false;
    }
    if (n == 4 && p[0] == 0x03) {   // Set VCP Feature
        int max = 0;
        int* value = vcpValue(s, p[1], max);
        const int v = be16(p + 2);
        // With a refusal the value is left alone but true is returned.
        if (refuse || !value || v > max || (p[1] == 0x14 && !validPreset(v)))
            return refuse;
        if (s.osdLocked && p[1] != 0x10 && p[1] != 0x12)
            return false;   // a locked menu keeps its preset and gains
        *value = v;
        return true;
    }
    if (n < 2 || p[0] != 0xF0)
        return false;
    const std::uint8_t command = p[1];
    const std::uint8_t* a = p + 2;
    const std::size_t args = n - 2;
    QByteArray r = makerAnswer(command);
    // Commands that only report come first. Each case here returns, so whatever reaches the
    // refusal check below is a command that may change the state or is unknown.
    switch (command) {
    case QueryReady:
        r.append(char(1));
        reply(r);
        return false;
    case QueryBounds:
        appendFixed(r, kMinCoefficient);
        appendFixed(r, kMaxCoefficient);
        append16(r, MonitorTables::kLutSize);
        r.append(char(16));
        append16(r, MonitorState::kBacklightMax);
        reply(r);
        return false;
    case QueryState:
        // The preset is reported as its VCP code (0x0B for CAL1), not as the number 0..3 that
        // SelectPreset takes.
        r.append(char(s.preset));
        r.append(char(s.osdLocked ? 1 : 0));
        r.append(char(s.pipelinePreset));
        r.append(char(s.pipelineApplied ? 1 : 0));
        reply(r);
        return false;
    case ReadLutBlock: {
        if (args != 2 || a[0] > 5 || a[1] >= MonitorTables::kLutSize / kLutBlockEntries)
            return false;
        const MonitorTables& t = shownTables(s);
        // Tables 0..2 are the pre-LUTs and 3..5 the post-LUTs, so table 4 is postLut[1].
        const auto& lut = a[0] < 3 ? t.preLut[a[0]] : t.postLut[a[0] - 3];
        r.append(char(a[0]));
        r.append(char(a[1]));
        for (int i = 0; i < kLutBlockEntries; ++i)
            append16(r, lut[std::size_t(a[1] * kLutBlockEntries + i)]);
        reply(r);
        return false;
    }
    case ReadMatrix: {
        const MonitorTables& t = shownTables(s);
        for (double v : t.matrix)
            appendFixed(r, v);
        reply(r);
        return false;
    }
    case QueryHueSaturation:
        if (args != 0)
            return false;
        for (int v : s.hueSaturation[std::size_t(s.presetIndex())])
            r.append(char(v));
        reply(r);
        return false;
    case QueryAnswerTime:
        if (args != 0)
            return false;
        r.append(char(m_settings.answerTime >> 8));
        r.append(char(m_settings.answerTime & 0xff));
        reply(r);
        return false;
    case QueryFirmware:
        if (args != 0)
            return false;
        r.append(char(m_settings.firmwareMajor));
        r.append(char(m_settings.firmwareMinor));
        reply(r);
        return false;
    case QueryUniformity:
        if (args != 1 || a[0] < 1 || a[0] > 3)
            return false;
        r.append(char(a[0]));
        r.append(char(s.presets[std::size_t(a[0] - 1)].uniformityOn ? 1 : 0));
        reply(r);
        return false;
    case QueryCalibrationTime: {
        if (args != 1 || a[0] < 1 || a[0] > 3)
            return false;
        const std::uint32_t t = s.calibrationTimes[std::size_t(a[0] - 1)];
        r.append(char(a[0]));
        // The 32-bit time goes out as two halves, high one first: 0x12345678 is sent as 12 34 56
        // 78.
        append16(r, int(t >> 16));
        append16(r, int(t & 0xffff));
        reply(r);
        return false;
    }
    default:
        break;
    }
    if (refuse)
        return true;
    switch (command) {
    case SelectPreset:
        if (args != 1 || a[0] > 3 || s.osdLocked || s.pipelinePreset)
            return false;
        s.preset = a[0] == 0 ? MonitorState::kPresetStandard : MonitorState::kPresetCal1 + a[0] - 1;
        return true;
    case LockOsd:
        if (args != 1 || a[0] > 1)
            return false;
        s.osdLocked = a[0] == 1;
        return true;
    case OpenPipeline:
        if (args != 1 || a[0] < 1 || a[0] > 3)
            return false;
        s.pipelinePreset = a[0];
        s.pipelineApplied = false;
        // Staging starts from the stored tables, so the host may send only the parts it wants to
        // change. Opening again starts over from the stored tables.
        s.staging = s.presets[std::size_t(a[0] - 1)];
        // Marked as loaded so that the preset counts as loaded once ClosePipeline copies the
        // staging into it.
        s.staging.loaded = true;
        return true;
    case ApplyPipeline:
        if (args != 0 || !s.pipelinePreset)
            return false;
        // Only the flag changes, but the save that follows also writes the blocks staged so far.
        // From now on each further table write is saved at once.
        s.pipelineApplied = true;
        return true;
    case ClosePipeline:
        if (args != 1 || !s.pipelinePreset)
            return false;
        // Any other argument discards the staged tables and leaves the stored preset and the
        // selection unchanged.
        if (a[0] == 1) {
            s.presets[std::size_t(s.pipelinePreset - 1)] = s.staging;
            s.preset = MonitorState::kPresetCal1 + s.pipelinePreset - 1;
        }
        s.pipelinePreset = 0;
        s.pipelineApplied = false;
        s.staging = MonitorTables();
        return true;
    case WriteLutBlock: {
        // Table, block and 8 entries of 2 bytes make 18 argument bytes.
        if (!s.pipelinePreset || args != 2 + 2 * kLutBlockEntries || a[0] > 5
            || a[1] >= MonitorTables::kLutSize / kLutBlockEntries)
            return false;
        auto& lut = a[0] < 3 ? s.staging.preLut[a[0]] : s.staging.postLut[a[0] - 3];
        for (int i = 0; i < kLutBlockEntries; ++i)
            lut[std::size_t(a[1] * kLutBlockEntries + i)] = std::uint16_t(be16(a + 2 + 2 * i));
        return true;
    }
    case WriteMatrix: {
        if (!s.pipelinePreset || args != 18)
            return false;
        // Collected in a local array first, so one coefficient outside -2..2 leaves the staged
        // matrix whole. The number format itself reaches from -4 to almost 4.
        std::array<double, 9> m;
        for (std::size_t i = 0; i < 9; ++i) {
            m[i] = fixed(a + 2 * i);
            if (m[i] < kMinCoefficient || m[i] > kMaxCoefficient)
                return false;
        }
        s.staging.matrix = m;
        return true;
    }
    case WriteTriple: {
        if (!s.pipelinePreset || args != 7 || a[0] > 1)
            return false;
        auto& t = a[0] == 0 ? s.staging.preOffset : s.staging.postOffset;
        for (std::size_t i = 0; i < 3; ++i)
            t[i] = fixed(a + 1 + 2 * i);
        return true;
    }
    case WriteUniformity: {
        if (!s.pipelinePreset || args != 7 || a[0] >= MonitorTables::kUniformityNodes)
            return false;
        for (std::size_t c = 0; c < 3; ++c) {
            const int v = be16(a + 1 + 2 * c);
            if (v > MonitorTables::kUniformityUnity)
                return false;
            // Three codes per node lie side by side: node 4 fills entries 12 to 14.
            s.staging.uniformity[std::size_t(a[0]) * 3 + c] = std::uint16_t(v);
        }
        return true;
    }
    case SetHue:
    case SetSaturation:
        if (args != 2 || a[0] >= MonitorState::kAxes || s.osdLocked)
            return false;
        // One row per preset holds the hues first and then the saturations, so with 6 axes the
        // saturation of axis 2 is entry 8.
        s.hueSaturation[std::size_t(s.presetIndex())][std::size_t(a[0] + (command == SetSaturation ? MonitorState::kAxes : 0))] = a[1];
        return true;
    case SetUniformity:
        if (args != 2 || a[0] < 1 || a[0] > 3 || a[1] > 1)
            return false;
        s.presets[std::size_t(a[0] - 1)].uniformityOn = a[1] == 1;
        // The open pipeline has its own copy of this preset; without this, closing it with
        // argument 1 would bring the old switch position back.
        if (s.pipelinePreset == a[0])
            s.staging.uniformityOn = a[1] == 1;
        return true;
    case WriteCalibrationTime:
        if (args != 5 || a[0] < 1 || a[0] > 3)
            return false;
        s.calibrationTimes[std::size_t(a[0] - 1)] = (std::uint32_t(be16(a + 1)) << 16) | std::uint32_t(be16(a + 3));
        return true;
    case KeepPreset:
        if (args != 1 || a[0] < 1 || a[0] > 3 || s.pipelinePreset)
            return false;
        // There is a single undo record: keeping another preset replaces it. An open pipeline
        // blocks both keeping and undoing.
        s.presetUndo.preset = a[0];
        s.presetUndo.tables = s.presets[std::size_t(a[0] - 1)];
        s.presetUndo.calibrationTime = s.calibrationTimes[std::size_t(a[0] - 1)];
        s.presetUndo.selected = s.preset;
        r.append(char(a[0]));
        reply(r);
        return true;
    case UndoPreset:
        if (args != 1 || a[0] < 1 || a[0] > 3 || s.pipelinePreset || s.presetUndo.preset != a[0])
            return false;
        s.presets[std::size_t(a[0] - 1)] = s.presetUndo.tables;
        s.calibrationTimes[std::size_t(a[0] - 1)] = s.presetUndo.calibrationTime;
        s.preset = s.presetUndo.selected;
        // Clearing the record makes a second undo of the same preset fail.
        s.presetUndo = MonitorState::PresetUndo();
        return true;
    case FactoryReset: {
        if (args != 0)
            return false;
        // The pending faults are carried over, since they belong to the test and not to the
        // monitor's settings. The rest, including the menu lock and an open pipeline, starts anew.
        MonitorState factory;
        factory.pendingNaks = s.pendingNaks;
        factory.pendingBadChecksums = s.pendingBadChecksums;
        factory.pendingRefusals = s.pendingRefusals;
        s = factory;
        return true;
    }
    default:
        return false;
    }
}

QByteArray DdcResponder::capabilities() const
{
    QByteArray text = "(prot(monitor)type(lcd)model(" + m_settings.model.toLatin1().replace(' ', "")
        + ")cmds(01 02 03 07 0C E3 F3)vcp(10 12 14(05 0B 0C 0D)";
    // The vcp list is still open at this point, so the gain codes join it before the closing
    // bracket is added.
    if (m_settings.rgbGains)
        text += " 16 18 1A";
    return text + ")mccs_ver(2.2))";
}

void DdcResponder::logCommand(const std::uint8_t* payload, std::size_t n) const
{
    QFile log(MonitorState::commandLogFile(m_settings.serial));
    // The size is tested before appending, so the last line may pass the limit; after that, lines
    // are dropped. A log that cannot be opened does not disturb the answer.
    if (log.size() >= MonitorState::kMaxCommandLog || !log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(payload), int(n));
    log.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + bytes.toHex(' ') + '\n');
}

bool DdcResponder::handleMonitorInterface(MonitorState& s, const std::uint8_t* p, std::size_t n, bool refuse)
{
    const bool offered = s.routeOr(m_settings.route) == QLatin1String("makerInterface");
    const std::uint8_t command = p[1];
    const std::uint8_t* a = p + 2;
    const std::size_t args = n - 2;
    QByteArray r = makerAnswer(command);
    // Answered with 1 or 0 on any route, so a host can ask first; the other commands stay silent
    // when the interface is not offered.
    if (command == QueryInterface && args == 0) {
        r.append(char(offered ? 1 : 0));
        reply(r);
        return false;
    }
    if (!offered)
        return false;
    constexpr int blocks = MonitorState::kInternalLutSize / kLutBlockEntries;
    if (command == ReadInternalLutBlock) {
        // Without loaded internal tables there is nothing to report, so no reply is made.
        if (args != 2 || a[0] > 2 || a[1] >= blocks || !s.internalLutLoaded())
            return false;
        r.append(char(a[0]));
        r.append(char(a[1]));
        for (int i = 0; i < kLutBlockEntries; ++i)
            append16(r, s.internalLut[a[0]][std::size_t(a[1] * kLutBlockEntries + i)]);
        reply(r);
        return false;
    }
    if (refuse)
        return true;
    switch (command) {
    case SaveSnapshot: {
        if (args != 1 || a[0] > 1)
            return false;
        s.saveSnapshot(a[0]);
        return true;
    }
    case RestoreSnapshot: {
        if (args != 1 || a[0] > 1 || !s.snapshots[a[0]].valid)
            return false;
        s.restoreSnapshot(a[0]);
        return true;
    }
    case WriteInternalLutBlock: {
        if (args != 2 + 2 * kLutBlockEntries || a[0] > 2 || a[1] >= blocks)
            return false;
        auto& lut = s.pendingInternalLut[a[0]];
        // The first block for a channel gives its table the full size; for later blocks this
        // changes nothing and keeps the entries already written.
        lut.resize(MonitorState::kInternalLutSize);
        for (int i = 0; i < kLutBlockEntries; ++i)
            lut[std::size_t(a[1] * kLutBlockEntries + i)] = std::uint16_t(be16(a + 2 + 2 * i));
        return true;
    }
    case CommitInternalLut:
        if (args != 0)
            return false;
        // All three channels are checked before anything is copied, so one still empty leaves the
        // internal tables as they were.
        for (const auto& lut : s.pendingInternalLut) {
            if (lut.size() != std::size_t(MonitorState::kInternalLutSize))
                return false;
        }
        s.internalLut = s.pendingInternalLut;
        // Emptied so that the next commit needs new blocks for each channel.
        for (auto& lut : s.pendingInternalLut)
            lut.clear();
        return true;
    default:
        return false;
    }
}

} // namespace virtuallab
