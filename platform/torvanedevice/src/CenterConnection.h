#pragma once

#include "Socket.h"
#include "SocketData.h"

namespace kv {

class DistributedCenter;

// The device centre's connection to the daemon: cuts packets from the stream and hands the
// broadcasts to the centre.
class CenterConnection : public Networking::Socket
{
public:
    CenterConnection(DistributedCenter* center);
    void socketDataAvailable() override;
    void socketDisconnected() override;

private:
    DistributedCenter* m_center;
    Networking::SocketData m_buffer;
};

} // namespace kv
