#include "LabDisplayController.h"

#include "IMessageObserver.h"
#include "Logger.h"

#include <cmath>

namespace caldrake {

std::uint16_t LabDisplayController::fixed(double value)
{
    return std::uint16_t(std::int16_t(std::lround(std::clamp(value, -4.0, 4.0 - 1.0 / 8192.0) * 8192.0)));
}

bool LabDisplayController::encode(double value, std::uint16_t& code)
{
    // Half a step beyond either end still rounds to the end code.
    const double step = 1.0 / 8192.0;
    if (!(value >= -4.0 - step / 2 && value < 4.0 - step / 2)) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Value %1 is outside the display's range -4 to %2.")
                                                     .arg(value)
                                                     .arg(4.0 - step, 0, 'g', 17));
        return false;
    }
    code = fixed(value);
    return true;
}

bool LabDisplayController::testBadLengthCommand()
{
    // A brightness query whose length byte claims one byte more than it carries; the checksum is
    // right for the bytes sent, so only the length gives it away. The monitor must drop it and
    // answer the next read with the null message.
    Bytes bad = packet({0x01, 0x10});
    bad[2] = std::uint8_t(0x80 | 3);
    bad.back() = 0;
    for (std::size_t i = 0; i + 1 < bad.size(); ++i)
        bad.back() ^= bad[i];
    if (!sendLiteral(bad))
        return false;
    Bytes reply(11);
    if (!connection() || !connection()->read(0x6F, reply, QStringLiteral("testBadLengthCommand"), true))
        return false;
    if (reply[0] == 0x6E && reply[1] == 0x80)
        return true;
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("The display answered a command with a wrong length."));
    return false;
}

bool LabDisplayController::maker(const Bytes& payload)
{
    Bytes p{0xF0};
    p.insert(p.end(), payload.begin(), payload.end());
    return faultTolerantWrite(packet(p), commandName(payload[0]), false, true);
}

bool LabDisplayController::query(const Bytes& payload, std::size_t replySize, Bytes& reply)
{
    const QString description = commandName(payload[0]);
    for (int attempt = 0; attempt < retryCount(); ++attempt) {
        Bytes p{0xF0};
        p.insert(p.end(), payload.begin(), payload.end());
        if (!connection() || !connection()->write(packet(p), description, true))
            continue;
        connection()->waitDelay(1);
        if (readReply(0xF1, replySize, reply, description) && reply.size() > 1 && reply[1] == payload[0])
            return true;
    }
    return false;
}

bool LabDisplayController::open(int index)
{
    if (!MccsDisplayController::open(index))
        return false;
    // The display says how long it acts on a message; the waits after a write and before a
    // reply are that long instead of the bridge's second (a display that does not say keeps it).
    Bytes timing;
    if (query({0x18}, 2 + 2, timing)) {
        const int answer = (timing[2] << 8) | timing[3];
        if (answer >= 0 && answer <= 1000) {
            for (int kind : {0, 1, 2})
                connection()->setDelay(kind, answer);
            Logger::instance()->message(QStringLiteral("The display acts on a message in %1 ms.").arg(answer));
        }
    }
    // A display with the pipeline publishes its bounds; one without is not this kind.
    Bytes bounds;
    if (!query({0x0B}, 2 + 9, bounds)) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("The display at index %1 has no calibration pipeline.").arg(index));
        close();
        return false;
    }
    m_deviceMinCoefficient = std::int16_t((bounds[2] << 8) | bounds[3]) / 8192.0;
    m_deviceMaxCoefficient = std::int16_t((bounds[4] << 8) | bounds[5]) / 8192.0;
    MccsDisplayController::setMinMatrixCoefficient(m_deviceMinCoefficient);
    MccsDisplayController::setMaxMatrixCoefficient(m_deviceMaxCoefficient);
    setMinMatrixDiagonal(0.0);
    setMaxMatrixDiagonal(std::min(1.0, m_deviceMaxCoefficient));
    return true;
}

double LabDisplayController::withinDisplayRange(const char* which, double value) const
{
    // A coefficient beyond the display's range would give a matrix it refuses.
    const double bound = std::clamp(value, m_deviceMinCoefficient, m_deviceMaxCoefficient);
    if (bound != value)
        Logger::instance()->message(QStringLiteral("%1 matrix coefficient %2 is outside the display's range; %3 is used.")
                                        .arg(QLatin1String(which))
                                        .arg(value)
                                        .arg(bound));
    return bound;
}

void LabDisplayController::setMinMatrixCoefficient(double value)
{
    MccsDisplayController::setMinMatrixCoefficient(withinDisplayRange("Minimum", value));
}

void LabDisplayController::setMaxMatrixCoefficient(double value)
{
    MccsDisplayController::setMaxMatrixCoefficient(withinDisplayRange("Maximum", value));
}

bool LabDisplayController::tableCode(double value, std::uint16_t& code)
{
    if (!(value >= 0.0 && value <= 1.0)) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Table value %1 is outside 0 to 1.").arg(value));
        return false;
    }
    code = std::uint16_t(std::lround(value * 65535.0));
    return true;
}

bool LabDisplayController::setEncoding(int encoding)
{
    if (encoding == 2)
        return true;
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("The display takes signed numbers in two's complement only."));
    return false;
}

bool LabDisplayController::finalizeCalibration()
{
    // The applied tables are kept in the preset when the pipeline closes; the display then takes
    // the preset anew and records when it was calibrated. A run that ended with its tables applied
    // has already kept them (its end closes the pipeline): only the rest is left to do.
    if (isColorSpaceOpen() && m_applied) {
        if (!closeColorSpace())
            return false;
    } else if (isColorSpaceOpen() || !m_keptInPreset) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No applied pipeline to keep."));
        return false;
    }
    m_keptInPreset = false;
    // Kept for good: nothing is put back any more.
    m_undoPreset = 0;
    return refreshCurrentPreset() && (currentPreset() < 1 || currentPreset() > 3 || setCalTimeForCurrentPreset());
}

bool LabDisplayController::sendCurrentPreset()
{
    if (currentPreset() < 0)
        return true;
    // A pipeline left open by a send that never ended (the program stopped half-way) holds the
    // monitor's preset and refuses every other: its unapplied tables are dropped first, as the
    // monitor drops them when it is switched off.
    Bytes state;
    if (query({0x0F}, 6, state) && state[4] != 0 && !maker({0x05, 0}))
        return false;
    // The result is the display's answer: the preset it reports afterwards.
    if (!maker({0x01, std::uint8_t(currentPreset() >= 1 && currentPreset() <= 3 ? currentPreset() : 0)})
        || !query({0x0F}, 6, state))
        return false;
    if (state[2] == presetCode(currentPreset()))
        return true;
    noteDisplayFault(DisplayFault::Refused, currentPreset() >= 1 && currentPreset() <= 3
                                                ? QStringLiteral("the preset CAL%1").arg(currentPreset())
                                                : QStringLiteral("the standard preset"));
    return false;
}

bool LabDisplayController::initColorSpace()
{
    if (!maker({0x03, std::uint8_t(calibrationPreset())}))
        return false;
    Bytes ready;
    if (!query({0x06}, 3, ready) || ready[2] != 1)
        return false;
    setColorSpaceOpen(true);
    m_applied = false;
    m_keptInPreset = false;
    m_lutBlocksTotal = 6 * (lutSize() / kBlockEntries);
    m_lutBlocksSent = 0;
    return true;
}

bool LabDisplayController::applyColorSpace()
{
    if (!isColorSpaceOpen()) {
        // Tables a run applied and kept are what the display shows once it is on their preset.
        Bytes state;
        return m_keptInPreset && query({0x0F}, 6, state) && state[2] == presetCode(calibrationPreset());
    }
    m_applied = maker({0x04});
    return m_applied;
}

bool LabDisplayController::closeColorSpace()
{
    if (!isColorSpaceOpen())
        return true;
    // Applied tables are kept in the preset; unapplied ones are dropped.
    const bool closed = maker({0x05, std::uint8_t(m_applied ? 1 : 0)});
    m_keptInPreset = closed && m_applied;
    setColorSpaceOpen(false);
    m_applied = false;
    return closed;
}

bool LabDisplayController::setFactoryDefaultLuminance()
{
    return sendBrightnessAndVerify(128);
}

bool LabDisplayController::keepPresetForUndo()
{
    m_undoPreset = 0;
    Bytes state;
    Bytes kept;
    if (!query({0x0F}, 6, state) || !query({0x19, std::uint8_t(calibrationPreset())}, 3, kept)
        || kept[2] != calibrationPreset())
        return false;
    m_undoPreset = calibrationPreset();
    m_selectedBefore = state[2];
    return true;
}

bool LabDisplayController::undoPreset()
{
    if (m_undoPreset == 0)
        return true;
    // Put back, then the display's own word: the preset it shows afterwards is the one selected
    // before the run.
    Bytes state;
    const bool undone =
        maker({0x1A, std::uint8_t(m_undoPreset)}) && query({0x0F}, 6, state) && state[2] == m_selectedBefore;
    if (undone)
        m_undoPreset = 0;
    Logger::instance()->message(undone ? QStringLiteral("The calibration preset was put back as it was before the run.")
                                       : QStringLiteral("The calibration preset could not be put back."));
    return undone;
}

QString LabDisplayController::commandName(std::uint8_t command)
{
    switch (command) {
    case 0x01: return QStringLiteral("the preset selection");
    case 0x02: return QStringLiteral("the menu lock");
    case 0x03: return QStringLiteral("the opening of the calibration pipeline");
    case 0x04: return QStringLiteral("the applying of the calibration pipeline");
    case 0x05: return QStringLiteral("the closing of the calibration pipeline");
    case 0x06: return QStringLiteral("the readiness query");
    case 0x07: return QStringLiteral("a table block");
    case 0x08: return QStringLiteral("the read-back of a table block");
    case 0x09: return QStringLiteral("the colour matrix");
    case 0x0F: return QStringLiteral("the state query");
    case 0x19: return QStringLiteral("the request to keep its calibration preset");
    case 0x1A: return QStringLiteral("the request to put its calibration preset back");
    default: return QStringLiteral("maker command 0x%1").arg(command, 2, 16, QLatin1Char('0'));
    }
}

QString LabDisplayController::lutName(int table)
{
    static const char* const names[] = {"the red input", "the green input", "the blue input",
                                        "the red output", "the green output", "the blue output"};
    return table >= 0 && table < 6 ? QLatin1String(names[table]) : QStringLiteral("table %1").arg(table);
}

bool LabDisplayController::sendLut(int stage, int channel, const Lut& lut)
{
    if (!isColorSpaceOpen() || lut.size() != std::size_t(lutSize()))
        return false;
    const std::uint8_t table = std::uint8_t(stage * 3 + channel);
    for (int block = 0; block < lutSize() / kBlockEntries; ++block) {
        // A cancel stops the upload between blocks, not after the run's last table.
        if (thread().isCanceled()) {
            Logger::instance()->message(QStringLiteral("Table %1 not sent further: the run was cancelled.").arg(table));
            return false;
        }
        Bytes payload{0x07, table, std::uint8_t(block)};
        for (int i = 0; i < kBlockEntries; ++i) {
            const std::uint16_t v = lut[std::size_t(block * kBlockEntries + i)];
            payload.push_back(std::uint8_t(v >> 8));
            payload.push_back(std::uint8_t(v & 0xff));
        }
        // Written, then read back and compared with what was sent.
        bool verified = false;
        for (int attempt = 0; attempt < retryCount() && !verified; ++attempt) {
            Bytes back;
            const bool written = maker(payload);
            const bool readBack = written && query({0x08, table, std::uint8_t(block)}, 4 + 2 * kBlockEntries, back);
            verified = readBack && std::equal(payload.begin() + 1, payload.end(), back.begin() + 2);
            if (readBack && !verified)
                noteDisplayFault(DisplayFault::Refused, QStringLiteral("%1 table block %2").arg(lutName(table)).arg(block));
        }
        if (!verified) {
            Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("LUT %1 block %2 was not taken by the display.")
                                                         .arg(table).arg(block));
            return false;
        }
        if (lutSendOption()) {
            ++m_lutBlocksSent;
            Logger::instance()->statusMessage(IMessageObserver::CAL_LUT_DATA_BLOCK);
        }
    }
    return true;
}

bool LabDisplayController::testSendColorMatrix(const std::vector<double>& matrix, const double pre[3],
                                               const double post[3])
{
    if (!isColorSpaceOpen() || matrix.size() != 9)
        return false;
    Bytes payload{0x09};
    for (double v : matrix) {
        if (!(v >= m_deviceMinCoefficient && v <= m_deviceMaxCoefficient))
            return false;
        const std::uint16_t code = fixed(v);
        payload.push_back(std::uint8_t(code >> 8));
        payload.push_back(std::uint8_t(code & 0xff));
    }
    bool verified = false;
    for (int attempt = 0; attempt < retryCount() && !verified; ++attempt) {
        Bytes back;
        verified = maker(payload) && query({0x0E}, 2 + 18, back)
            && std::equal(payload.begin() + 1, payload.end(), back.begin() + 2);
    }
    if (!verified)
        return false;
    for (int which = 0; which < 2; ++which) {
        const double* triple = which == 0 ? pre : post;
        Bytes t{0x0A, std::uint8_t(which)};
        for (int i = 0; i < 3; ++i) {
            const std::uint16_t code = fixed(triple[i]);
            t.push_back(std::uint8_t(code >> 8));
            t.push_back(std::uint8_t(code & 0xff));
        }
        if (!maker(t))
            return false;
    }
    return true;
}

bool LabDisplayController::uniformitySetScaling(const std::vector<std::uint16_t>& scaling)
{
    // Nine nodes, red, green, blue each, into the calibration preset; its other tables stay.
    m_scalingKept = false;
    if (scaling.size() != 27 || isColorSpaceOpen())
        return false;
    for (std::uint16_t v : scaling) {
        if (v > uniformityMaxCode())
            return false;
    }
    if (!initColorSpace())
        return false;
    bool ok = true;
    for (int node = 0; node < 9 && ok; ++node) {
        Bytes payload{0x0C, std::uint8_t(node)};
        for (int c = 0; c < 3; ++c) {
            const std::uint16_t v = scaling[std::size_t(node * 3 + c)];
            payload.push_back(std::uint8_t(v >> 8));
            payload.push_back(std::uint8_t(v & 0xff));
        }
        ok = maker(payload);
    }
    ok = ok && applyColorSpace();
    ok = closeColorSpace() && ok;
    m_scalingKept = ok;
    return ok;
}

bool LabDisplayController::setUniformity(bool enable)
{
    bool on = !enable;
    return maker({0x16, std::uint8_t(calibrationPreset()), std::uint8_t(enable ? 1 : 0)}) && getUniformity(on)
        && on == enable;
}

bool LabDisplayController::getUniformity(bool& enabled)
{
    Bytes reply;
    const std::uint8_t preset = std::uint8_t(calibrationPreset());
    if (!query({0x17, preset}, 2 + 2, reply) || reply[2] != preset)
        return false;
    enabled = reply[3] == 1;
    return true;
}

bool LabDisplayController::resetUniformity()
{
    return uniformitySetScaling(std::vector<std::uint16_t>(27, std::uint16_t(uniformityMaxCode())));
}

bool LabDisplayController::uniformityStart()
{
    if (isColorSpaceOpen()) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("The color pipeline is open."));
        return false;
    }
    m_scalingStarted = true;
    m_scalingKept = false;
    return true;
}

bool LabDisplayController::uniformitySave()
{
    const bool kept = m_scalingStarted && m_scalingKept;
    if (!kept)
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No uniformity scaling has been sent."));
    m_scalingStarted = m_scalingKept = false;
    return kept;
}

bool LabDisplayController::setAxis(std::uint8_t command, int axis, std::uint8_t value)
{
    if (axis < 0 || axis > 5) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unknown axis color %1.").arg(axis));
        return false;
    }
    // A locked menu ignores the value: what the display reports afterwards is the answer.
    std::vector<std::uint8_t> values;
    return maker({command, std::uint8_t(axis), value}) && getHueSaturation(values)
        && values[std::size_t(axis + (command == 0x11 ? 6 : 0))] == value;
}

bool LabDisplayController::getHueSaturation(std::vector<std::uint8_t>& values)
{
    Bytes reply;
    if (!query({0x12}, 2 + 12, reply))
        return false;
    values.assign(reply.begin() + 2, reply.end());
    return true;
}

bool LabDisplayController::firmwareVersion(std::uint8_t& major, std::uint8_t& minor)
{
    Bytes reply;
    if (!query({0x13}, 4, reply))
        return false;
    major = reply[2];
    minor = reply[3];
    return true;
}

bool LabDisplayController::isFirmwareVersionSupported()
{
    std::uint8_t major = 0, minor = 0;
    return firmwareVersion(major, minor) && major >= 1;
}

bool LabDisplayController::setCalTimeForCurrentPreset()
{
    const int preset = currentPreset();
    if (preset < 1 || preset > 3) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No calibration preset is selected."));
        return false;
    }
    const auto now = std::uint32_t(QDateTime::currentSecsSinceEpoch());
    QDateTime stored;
    return maker({0x14, std::uint8_t(preset), std::uint8_t(now >> 24), std::uint8_t(now >> 16), std::uint8_t(now >> 8),
                  std::uint8_t(now)})
        && getCalibrationTime(stored, preset) && stored.toSecsSinceEpoch() == qint64(now);
}

bool LabDisplayController::getCalibrationTime(QDateTime& time, int preset)
{
    if (preset < 1 || preset > 3) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Preset %1 has no calibration time.").arg(preset));
        return false;
    }
    Bytes reply;
    if (!query({0x15, std::uint8_t(preset)}, 2 + 5, reply) || reply[2] != preset)
        return false;
    const std::uint32_t seconds = (std::uint32_t(reply[3]) << 24) | (std::uint32_t(reply[4]) << 16)
        | (std::uint32_t(reply[5]) << 8) | std::uint32_t(reply[6]);
    if (seconds == 0) {
        Logger::instance()->message(QStringLiteral("Preset %1 has not been calibrated.").arg(preset));
        return false;
    }
    time = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    return true;
}

bool LabDisplayController::readyToReceive()
{
    Bytes ready;
    return query({0x06}, 3, ready) && ready[2] == 1;
}

bool LabDisplayController::testGetColorMatrix(std::vector<double>& matrix)
{
    Bytes reply;
    if (!query({0x0E}, 2 + 18, reply))
        return false;
    matrix.clear();
    for (std::size_t i = 0; i < 9; ++i)
        matrix.push_back(std::int16_t(std::uint16_t((reply[2 + 2 * i] << 8) | reply[3 + 2 * i])) / 8192.0);
    return true;
}

} // namespace caldrake
