#include "ResponseSendRemoteObjectPerformer.h"

namespace TorvaneDevice {

ResponseSendRemoteObjectPerformer::ResponseSendRemoteObjectPerformer(KvDeviceCommandResponseRef response)
    : m_response(KvRetainHeld(response))
{
}

void ResponseSendRemoteObjectPerformer::perform()
{
    KvDeviceCommandResponsePost(m_response.get());
}

} // namespace TorvaneDevice
