#include "DisplayStoreReadings.h"

#include "DisplayMeasurementInfo.h"

void DisplayStoreReadings::clearAllMeasurements()
{
    if (m_store)
        m_store->clearAllMeasurements();
}

bool DisplayStoreReadings::isComplete(int kind) const
{
    return m_store && m_store->isComplete(kind);
}

PatchList_t DisplayStoreReadings::patches(int kind) const
{
    // A kind the store has never held is not added by asking for it.
    if (!m_store || !m_store->kinds().contains(kind))
        return PatchList_t();
    return m_store->measurements(kind);
}

bool DisplayStoreReadings::hasFlareReadings() const
{
    return m_store && m_store->hasFlareMeasurements();
}
