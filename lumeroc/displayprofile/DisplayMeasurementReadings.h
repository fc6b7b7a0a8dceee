#pragma once

#include "PatchList.h"

// What the display models ask of the display measurement store: clear its readings, whether the
// patch set of a kind (0 the first target set, 1 the iterative set, 2 spot colours, 3 image
// patches) is complete, its patches, and whether flare readings were taken. The store of the
// display measurement pages implements it; until it is wired the models work without one.
class DisplayMeasurementReadings
{
public:
    virtual ~DisplayMeasurementReadings() = default;
    virtual void clearAllMeasurements() = 0;
    virtual bool isComplete(int kind) const = 0;
    virtual PatchList_t patches(int kind) const = 0;
    virtual bool hasFlareReadings() const = 0;
};
