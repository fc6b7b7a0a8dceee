#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Networking {
class SocketData;
class Socket;
}

// Packet types of the daemon's wire protocol (the header's type field).
enum ProtocolType : int32_t {
    kProtocolTypeNone = 0,
    kProtocolTypeAck = 1,
    kProtocolTypeRegister = 2,
    kProtocolTypeUnregister = 3,
    kProtocolTypeBroadcast = 4,
    kProtocolTypeRateLimitStarted = 5,
    kProtocolTypeRateLimitEnded = 6,
};

// Notification kinds (the header's notification-kind field).
enum ProtocolNotification : int32_t {
    kProtocolNotificationNone = 0,
    kProtocolNotificationCommand = 1,
    kProtocolNotificationStatus = 2,
    kProtocolNotificationMessage = 3,
    kProtocolNotificationResponse = 4,
    kProtocolNotificationDeviceClose = 5,
    kProtocolNotificationMax = 6,
};

const char* protocolNotificationName(int32_t kind);

// One packet of the daemon's wire protocol, cut from a connection's receive buffer.
//
// Frames: every header field is a big-endian 32-bit integer; the length counts the whole packet.
//   version 1 (12 bytes): length, type, notification kind
//   version 2 (24 bytes): 0xFFFFFFFF, length, version (1 or 2), process id, type, notification kind
//   version 3 (32 bytes): as version 2 with version 3, then a 64-bit big-endian time stamp
//                         (whole seconds since 1970 at the sender)
class Protocol
{
public:
    // The largest packet accepted, header included. A real payload is one coder block: the biggest
    // are measurement responses of a chart reader or scanning table, a few thousand patches with
    // 36-band spectra (about 0.6 KiB each, so under 4 MiB for 6000 patches). 16 MiB leaves four times
    // that and still caps what one client can make the daemon buffer.
    static constexpr uint32_t kMaxLength = 16u << 20;

    // Takes one complete, valid packet from the front of the buffer: true. False when more bytes
    // are needed (nothing consumed) or when the buffer held something invalid and was cleared:
    // an unknown version, a length below its header size or above maxLength, a type or
    // notification kind out of range. An announced length above maxLength is refused as soon as
    // the header is in, without waiting for (and buffering) the rest.
    bool parse(Networking::SocketData& buffer, uint32_t maxLength = kMaxLength);
    bool isValid() const;

    int version() const { return m_version; }
    uint32_t length() const { return m_length; }
    int32_t type() const { return m_type; }
    int32_t notification() const { return m_notification; }
    // 0 for version-1 packets, which carry none.
    int32_t processId() const { return m_processId; }
    bool hasTimeStamp() const { return m_version == 3; }
    uint64_t timeStamp() const { return m_timeStamp; }
    size_t headerSize() const { return m_headerSize; }
    const unsigned char* payload() const { return m_bytes.data() + m_headerSize; }
    size_t payloadLength() const { return m_length - m_headerSize; }

    // The header of a packet of `n` payload bytes, written to `out` (kMaxHeaderSize bytes of
    // room); its size. The packet is the header followed by the payload.
    static constexpr size_t kMaxHeaderSize = 32;
    static size_t header(unsigned char* out, size_t n, int version, int32_t type, int32_t notification,
                         int32_t processId, uint64_t timeStamp);
    // The bytes of one packet (versions 1, 2, 3; a version-2 header carries 1 in its version field).
    static std::string frame(const void* payload, size_t n, int version, int32_t type, int32_t notification,
                             int32_t processId, uint64_t timeStamp);
    // Writes one packet to the socket in one write; the time stamp is the current time. With
    // `queueOnly` the packet waits for the socket's next flush.
    static bool send(Networking::Socket& socket, const void* payload, size_t n, int version, int32_t type,
                     int32_t notification, int32_t processId, bool queueOnly = false);
    static uint64_t wallClockSeconds();

private:
    std::vector<unsigned char> m_bytes;
    int m_version = 0;
    uint32_t m_length = 0;
    int32_t m_type = 0;
    int32_t m_notification = 0;
    int32_t m_processId = 0;
    uint64_t m_timeStamp = 0;
    size_t m_headerSize = 0;
};
