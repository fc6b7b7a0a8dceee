#pragma once

#include "KvHolder.h"
#include "RemoteObjectPerformer.h"
#include "ResponseSendRemoteObjectPerformer.h"
#include "TorvaneDevice.h"

class Spectrel;

// A run-loop job of the spectrophotometer's SDK events: the button, the instrument arriving in or
// leaving the table, and the lamp restore. Holds the device class retained until it is released.
class OxelEventPerformer : public TorvaneDevice::RemoteObjectPerformer
{
public:
    enum Job { ButtonPress, ConnectToKelt, DisconnectFromKelt, LongCalibrate };

    OxelEventPerformer(Spectrel* owner, Job job);
    ~OxelEventPerformer() override;
    void perform() override;

private:
    Spectrel* m_owner;
    Job m_job;
};

using TorvaneDevice::ResponseSendRemoteObjectPerformer;
