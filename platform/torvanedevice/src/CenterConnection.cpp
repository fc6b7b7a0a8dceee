#include "CenterConnection.h"

#include "DistributedCenter.h"
#include "KvLog.h"
#include "Protocol.h"

namespace kv {

CenterConnection::CenterConnection(DistributedCenter* center) : Socket(center->runLoop()), m_center(center)
{
}

void CenterConnection::socketDataAvailable()
{
    if (!readAvailable(m_buffer, Protocol::kMaxLength)) {
        closeAndNotify();
        return;
    }
    Protocol packet;
    while (packet.parse(m_buffer)) {
        switch (packet.type()) {
        case kProtocolTypeBroadcast:
            m_center->deliver(packet.notification(), packet.payload(), packet.payloadLength());
            break;
        case kProtocolTypeRateLimitStarted:
            KvLogWarning("[DeviceCenter] - the daemon is dropping this process's commands (too many per second)\n");
            break;
        case kProtocolTypeRateLimitEnded:
            KvLogWarning("[DeviceCenter] - the daemon accepts this process's commands again\n");
            break;
        default:
            break;
        }
    }
}

void CenterConnection::socketDisconnected()
{
    m_center->connectionLost();
}

} // namespace kv
