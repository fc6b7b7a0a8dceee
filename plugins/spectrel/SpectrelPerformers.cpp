/*
 * Turns the job chosen at construction into one call on the device class when perform() runs;
 * arrival in the table and departure from it both end in the same configuration update.
 */
#include "SpectrelPerformers.h"

#include "Spectrel.h"

OxelEventPerformer::OxelEventPerformer(Spectrel* owner, Job job)
    : m_owner(owner)
    , m_job(job)
{
    // Balanced by the release in the destructor, so the owner outlives a job still waiting to run.
    m_owner->retain();
}

OxelEventPerformer::~OxelEventPerformer()
{
    m_owner->release();
}

void OxelEventPerformer::perform()
{
    switch (m_job) {
    case ButtonPress:
        KvLogInfo("Performing Oxel button press on device center runLoop\n");
        m_owner->buttonPressed();
        break;
    case ConnectToKelt:
        KvLogInfo("Performing connect of Oxel from Kelt\n");
        m_owner->deviceConfigurationChanged();
        break;
    case DisconnectFromKelt:
        KvLogInfo("Performing disconnect of Oxel from Kelt\n");
        m_owner->deviceConfigurationChanged();
        break;
    case LongCalibrate:
        KvLogInfo("Performing long calibration event from Oxel\n");
        m_owner->announceLampRestore();
        break;
    }
}
