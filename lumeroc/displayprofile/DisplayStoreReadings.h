#pragma once

#include "DisplayMeasurementReadings.h"

class DisplayMeasurementInfo;

// The display models' view of the program's measurement store: the readings seam answered from
// the shared DisplayMeasurementInfo (not owned), which the profile build also serialises.
class DisplayStoreReadings : public DisplayMeasurementReadings
{
public:
    explicit DisplayStoreReadings(DisplayMeasurementInfo* store) : m_store(store) {}

    DisplayMeasurementInfo* store() const { return m_store; }

    void clearAllMeasurements() override;
    bool isComplete(int kind) const override;
    PatchList_t patches(int kind) const override;
    bool hasFlareReadings() const override;

private:
    DisplayMeasurementInfo* m_store;
};
