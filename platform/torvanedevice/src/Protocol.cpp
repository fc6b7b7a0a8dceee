/*
 * Cuts packets out of a connection's receive buffer and builds the headers of outgoing ones.
 * parse() first finds the header layout from the leading word, then checks the length, and copies
 * and consumes the packet only once all of it has arrived. header() writes the same field order
 * that parse() reads, so the two must change together. frame() and send() both build on header(),
 * one returning the bytes and the other handing them to a socket.
 */
#include "Protocol.h"

#include "Socket.h"
#include "SocketData.h"

#include <ctime>

namespace {

// Tells versions 2 and 3 from version 1, whose first word is the length; kMaxLength is far below
// this value, so no acceptable length collides with it.
constexpr uint32_t kMarker = 0xFFFFFFFFu;

// Needs four readable bytes; 00 00 01 02 gives 258. The casts come before the shifts so that a
// high first byte does not overflow int.
uint32_t word(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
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
        // The version word ends at byte 12, hence the check above. Values 1 and 2 share one layout
        // and are both reported as version 2.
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
    // A version-1 length of 12 is an empty payload, 11 is refused. The whole buffer goes, because
    // without a usable length the start of the next packet is unknown.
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
    // The fields are already overwritten here, so after a false return the accessors may describe
    // a refused packet.
    if (!isValid()) {
        buffer.clear();
        return false;
    }
    // Bytes of later packets stay in the buffer, so a caller can repeat parse() until it returns
    // false.
    buffer.removeLeading(length);
    return true;
}

// Checks ranges only: a new object, all zeros, passes too.
bool Protocol::isValid() const
{
    return m_type >= 0 && m_type <= 6 && m_notification >= 0 && m_notification <= 5;
}

// Expects version 1, 2 or 3. The length field includes the header: 5 payload bytes in version 1
// give 17. Version 1 ignores processId, and only version 3 uses timeStamp.
size_t Protocol::header(unsigned char* out, size_t n, int version, int32_t type, int32_t notification,
                        int32_t processId, uint64_t timeStamp)
{
    const size_t size = version == 1 ? 12 : (version == 2 ? 24 : 32);
    unsigned char* p = out;
    auto put = [&p](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            *p++ = static_cast<unsigned char>((v >> s) & 0xff);
    };
    if (version == 1) {
        put(static_cast<uint32_t>(size + n));
    } else {
        put(kMarker);
        put(static_cast<uint32_t>(size + n));
        put(version == 2 ? 1u : 3u);
        put(static_cast<uint32_t>(processId));
    }
    put(static_cast<uint32_t>(type));
    put(static_cast<uint32_t>(notification));
    if (version == 3) {
        put(static_cast<uint32_t>(timeStamp >> 32));
        put(static_cast<uint32_t>(timeStamp));
    }
    return size;
}

std::string Protocol::frame(const void* payload, size_t n, int version, int32_t type, int32_t notification,
                            int32_t processId, uint64_t timeStamp)
{
    unsigned char head[kMaxHeaderSize];
    const size_t size = header(head, n, version, type, notification, processId, timeStamp);
    std::string out;
    out.reserve(size + n);
    out.append(reinterpret_cast<const char*>(head), size);
    // With n of 0 the payload pointer is not touched and may be null.
    if (n)
        out.append(static_cast<const char*>(payload), n);
    return out;
}

bool Protocol::send(Networking::Socket& socket, const void* payload, size_t n, int version, int32_t type,
                    int32_t notification, int32_t processId, bool queueOnly)
{
    // The header and the payload go into the socket's queue as they are: no frame is put together
    // first (a relayed response of a chart's readings, once for every client).
    unsigned char head[kMaxHeaderSize];
    const size_t size = header(head, n, version, type, notification, processId, wallClockSeconds());
    return socket.write(head, size, payload, n, queueOnly);
}

uint64_t Protocol::wallClockSeconds()
{
    return static_cast<uint64_t>(std::time(nullptr));
}
