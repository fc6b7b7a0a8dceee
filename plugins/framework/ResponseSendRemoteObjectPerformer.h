#pragma once

#include "KvHolder.h"
#include "RemoteObjectPerformer.h"
#include "TorvaneDevice.h"

namespace TorvaneDevice {

// A run-loop job that posts one response: how a device class's own threads (a scan thread) answer
// a command. Keeps the response retained.
class ResponseSendRemoteObjectPerformer : public RemoteObjectPerformer
{
public:
    explicit ResponseSendRemoteObjectPerformer(KvDeviceCommandResponseRef response);
    void perform() override;

private:
    KvHolder<KvDeviceCommandResponseRef> m_response;
};

} // namespace TorvaneDevice
