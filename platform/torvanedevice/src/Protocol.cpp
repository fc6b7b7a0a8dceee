#include "Protocol.h"

#include "Socket.h"
#include "SocketData.h"

#include <ctime>

namespace {

constexpr uint32_t kMarker = 0xFFFFFFFFu;

uint32_t word(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void putWord(std::string& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<char>((v >> s) & 0xff));
}

} // namespace

const char* protocolNotificationName(int32_t kind)
{
    static const char* const names[] = {
        "kProtocolNotificationNone",     "kProtocolNotificationCommand",  "kProtocolNotificationStatus",
        "kProtocolNotificationMessage",  "kProtocolNotificationResponse", "kProtocolNotificationDeviceClose",
        "kProtocolNotificationMax",
    };
    return kind >= 0 && kind <= 6 ? names[kind] : "";
}

bool Protocol::parse(Networking::SocketData& buffer, uint32_t maxLength)
{
    const size_t avail = buffer.length();
    const unsigned char* p = buffer.bytes();
    if (avail < 4)
        return false;
    int version = 1;
    size_t headerSize = 12;
    size_t lengthOffset = 0;
    if (word(p) == kMarker) {
        if (avail < 12)
            return false;
        uint32_t v = word(p + 8);
        if (v == 1 || v == 2) {
            version = 2;
            headerSize = 24;
        } else if (v == 3) {
            version = 3;
            headerSize = 32;
        } else {
            buffer.clear();
            return false;
        }
        lengthOffset = 4;
    }
    if (avail < lengthOffset + 4)
        return false;
    const uint32_t length = word(p + lengthOffset);
    if (length < headerSize || length > maxLength) {
        buffer.clear();
        return false;
    }
    if (avail < headerSize || avail < length)
        return false;

    m_bytes.assign(p, p + length);
    m_version = version;
    m_length = length;
    m_headerSize = headerSize;
    const unsigned char* b = m_bytes.data();
    if (version == 1) {
        m_type = static_cast<int32_t>(word(b + 4));
        m_notification = static_cast<int32_t>(word(b + 8));
        m_processId = 0;
        m_timeStamp = 0;
    } else {
        m_processId = static_cast<int32_t>(word(b + 12));
        m_type = static_cast<int32_t>(word(b + 16));
        m_notification = static_cast<int32_t>(word(b + 20));
        m_timeStamp = version == 3 ? (uint64_t(word(b + 24)) << 32 | word(b + 28)) : 0;
    }
    if (!isValid()) {
        buffer.clear();
        return false;
    }
    buffer.removeLeading(length);
    return true;
}

bool Protocol::isValid() const
{
    return m_type >= 0 && m_type <= 6 && m_notification >= 0 && m_notification <= 5;
}

std::string Protocol::frame(const void* payload, size_t n, int version, int32_t type, int32_t notification,
                            int32_t processId, uint64_t timeStamp)
{
    std::string out;
    const size_t header = version == 1 ? 12 : (version == 2 ? 24 : 32);
    out.reserve(header + n);
    if (version == 1) {
        putWord(out, static_cast<uint32_t>(header + n));
    } else {
        putWord(out, kMarker);
        putWord(out, static_cast<uint32_t>(header + n));
        putWord(out, version == 2 ? 1u : 3u);
        putWord(out, static_cast<uint32_t>(processId));
    }
    putWord(out, static_cast<uint32_t>(type));
    putWord(out, static_cast<uint32_t>(notification));
    if (version == 3) {
        putWord(out, static_cast<uint32_t>(timeStamp >> 32));
        putWord(out, static_cast<uint32_t>(timeStamp));
    }
    if (n)
        out.append(static_cast<const char*>(payload), n);
    return out;
}

bool Protocol::send(Networking::Socket& socket, const void* payload, size_t n, int version, int32_t type,
                    int32_t notification, int32_t processId, bool queueOnly)
{
    std::string bytes = frame(payload, n, version, type, notification, processId, wallClockSeconds());
    return queueOnly ? socket.queue(bytes.data(), bytes.size()) : socket.write(bytes.data(), bytes.size());
}

uint64_t Protocol::wallClockSeconds()
{
    return static_cast<uint64_t>(std::time(nullptr));
}
