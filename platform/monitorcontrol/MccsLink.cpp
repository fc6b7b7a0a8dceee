/*
 * Turns monitor requests into checked DDC/CI frames on the I2C bridge and picks the answers apart.
 * The VCP, capabilities and maker calls build a payload for send() to frame; where an answer is
 * due, receive() rejects a wrong header, opcode or checksum, and the caller repeats the exchange,
 * up to kRetries attempts. The EDID read bypasses this framing with a plain offset write and block
 * read. The two list functions at the end need no monitor: they search the text that
 * capabilities() returned.
 */
#include "MccsLink.h"

#include "I2cBridge.h"
#include "MonitorControl.h"

#include <QRegularExpression>

namespace monitorcontrol {

namespace {

constexpr std::uint8_t kWriteAddress = 0x6E;
constexpr std::uint8_t kReadAddress = 0x6F;
constexpr std::uint8_t kHostSource = 0x51;
constexpr std::uint8_t kReplySeed = 0x50;
constexpr int kMaxCapabilities = 2048;

// XOR of the seed and the bytes. For a request the seed is the address, which is not in the
// buffer: reading code 0x10 sends 51 82 01 10, and 6E^51^82^01^10 gives the closing AC.
std::uint8_t checksum(std::uint8_t seed, const QByteArray& bytes)
{
    for (char c : bytes)
        seed ^= std::uint8_t(c);
    return seed;
}

// The "vcp(...)" group of a capabilities string, its nested parentheses kept.
QByteArray vcpGroup(const QByteArray& caps)
{
    const int start = caps.indexOf("vcp(");
    if (start < 0)
        return {};
    // Counting starts on the group's own opening parenthesis, so "vcp(14(05 0B) 10)" yields "14(05
    // 0B) 10". A group that is not closed yields nothing.
    int depth = 0;
    for (int i = start + 3; i < caps.size(); ++i) {
        if (caps[i] == '(')
            ++depth;
        else if (caps[i] == ')' && --depth == 0)
            return caps.mid(start + 4, i - start - 4);
    }
    return {};
}

} // namespace

MccsLink::MccsLink(short index)
{
    // An index out of range leaves the handle at 0, and send() and edid() then refuse to run.
    if (index >= 0 && AvailableDevices() > unsigned(index))
        m_handle = OpenDevice(unsigned(index));
}

MccsLink::~MccsLink()
{
    if (m_handle)
        CloseDevice(m_handle);
}

QByteArray MccsLink::description() const
{
    char text[256] = {};
    return m_handle && GetHIDDev(m_handle, text, sizeof text) == 1 ? QByteArray(text) : QByteArray();
}

bool MccsLink::send(const QByteArray& payload)
{
    if (!m_handle || payload.size() > 32)
        return false;
    QByteArray frame;
    frame.append(char(kHostSource));
    // The length counts the payload alone, with the top bit set: two bytes give 0x82.
    frame.append(char(0x80 | payload.size()));
    frame.append(payload);
    frame.append(char(checksum(kWriteAddress, frame)));
    const bool ok = WriteI2C(kWriteAddress, reinterpret_cast<const unsigned char*>(frame.constData()),
                             unsigned(frame.size())) == 1;
    // The gap is kept after a failed write too, so neither a retry nor the read of the reply comes
    // too early.
    pause(kTransferGap);
    return ok;
}

bool MccsLink::receive(std::uint8_t opcode, int payloadSize, QByteArray& payload)
{
    // Source, length and checksum add three bytes; payloadSize includes the opcode.
    QByteArray frame(payloadSize + 3, '\0');
    if (ReadI2C(kReadAddress, reinterpret_cast<unsigned char*>(frame.data()), unsigned(frame.size())) != 1)
        return false;
    const int length = std::uint8_t(frame[1]) & 0x7f;
    if (std::uint8_t(frame[0]) != kWriteAddress || !(std::uint8_t(frame[1]) & 0x80) || length > payloadSize
        || length < 1 || std::uint8_t(frame[2]) != opcode)
        return false;
    // The checksum sits after the stated length, not at the end of the buffer: a 3-byte payload
    // has it at frame[5]. The bound on length above keeps this index inside the frame.
    if (checksum(kReplySeed, frame.left(length + 2)) != std::uint8_t(frame[length + 2]))
        return false;
    payload = frame.mid(2, length);
    return true;
}

bool MccsLink::getVcp(std::uint8_t code, int& value, int* maximum)
{
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        QByteArray reply;
        if (!send(QByteArray(1, char(0x01)).append(char(code))) || !receive(0x02, 8, reply) || reply.size() != 8
            || std::uint8_t(reply[2]) != code)
            continue;
        // A well-formed refusal is final; only missing or garbled replies are retried.
        if (reply.at(1) != char(0))
            return false;   // the monitor does not support the code
        if (maximum)
            *maximum = (std::uint8_t(reply[4]) << 8) | std::uint8_t(reply[5]);
        // High byte first: 00 64 00 32 in bytes 4 to 7 is a maximum of 100 and a value of 50. Both
        // outputs stay untouched on failure.
        value = (std::uint8_t(reply[6]) << 8) | std::uint8_t(reply[7]);
        return true;
    }
    return false;
}

bool MccsLink::setVcp(std::uint8_t code, int value)
{
    if (value < 0 || value > 0xffff)
        return false;
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        QByteArray payload{"\x03", 1};
        payload.append(char(code));
        payload.append(char(value >> 8));
        payload.append(char(value & 0xff));
        if (!send(payload))
            continue;
        // A completed write does not show that the monitor took the value, so only an equal
        // read-back counts as success.
        int now = -1;
        if (getVcp(code, now) && now == value)
            return true;
    }
    return false;
}

QByteArray MccsLink::capabilities()
{
    QByteArray text;
    while (text.size() < kMaxCapabilities) {
        QByteArray reply;
        bool got = false;
        for (int attempt = 0; attempt < kRetries && !got; ++attempt) {
            QByteArray request{"\xF3", 1};
            request.append(char(text.size() >> 8));
            request.append(char(text.size() & 0xff));
            // The reply repeats the offset asked for; comparing it keeps a stale fragment from
            // being appended twice or out of place.
            got = send(request) && receive(0xE3, 35, reply) && reply.size() >= 3
                && ((std::uint8_t(reply[1]) << 8) | std::uint8_t(reply[2])) == text.size();
        }
        if (!got)
            return {};
        // Opcode and offset without data mark the end of the string.
        if (reply.size() == 3)
            break;
        text += reply.mid(3);
    }
    return text.contains("vcp(") ? text : QByteArray();
}

// With a reply due, a bad answer sends the command again, so it must bear repeating. `arguments`
// must not be empty, and `reply` must be set when replySize is above 0.
bool MccsLink::command(const QByteArray& arguments, int replySize, QByteArray* reply)
{
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        if (!send(QByteArray(1, char(0xF0)).append(arguments)))
            continue;
        if (replySize <= 0)
            return true;
        QByteArray payload;
        if (receive(0xF1, replySize + 2, payload) && payload.size() == replySize + 2 && payload[1] == arguments[0]) {
            *reply = payload.mid(2);
            return true;
        }
    }
    return false;
}

QByteArray MccsLink::edid()
{
    if (!m_handle)
        return {};
    const unsigned char offset = 0;
    QByteArray block(128, '\0');
    if (WriteI2C(0xA0, &offset, 1) != 1
        || ReadI2C(0xA1, reinterpret_cast<unsigned char*>(block.data()), unsigned(block.size())) != 1)
        return {};
    return block;
}

bool listsVcp(const QByteArray& caps, std::uint8_t code)
{
    // The value lists dropped: "14(05 0B)" -> "14".
    static const QRegularExpression values(QStringLiteral("\\([^()]*\\)"));
    // Without the removal, code 0x10 would be found in "14(05 10)", where it is only a value.
    const QString plain = QString::fromLatin1(vcpGroup(caps)).remove(values);
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    return plain.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(hex);
}

bool listsVcpValue(const QByteArray& caps, std::uint8_t code, std::uint8_t value)
{
    const QString group = QString::fromLatin1(vcpGroup(caps)).toUpper();
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    // The code must start the group or follow a space or closing parenthesis, so it cannot match
    // the tail of a longer word. A code listed without values gives false.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:^|[ )])%1\\(([^()]*)\\)").arg(hex)).match(group);
    const QString v = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    return m.hasMatch() && m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(v);
}

} // namespace monitorcontrol
