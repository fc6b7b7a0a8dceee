#pragma once

// What the options model asks of the display measurement store: clear its readings, and whether the
// patch set of a kind (0 the first target set, 1 the iterative set) is complete. The store of the
// display measurement pages implements it; until it is wired the model works without one.
class DisplayMeasurementReadings
{
public:
    virtual ~DisplayMeasurementReadings() = default;
    virtual void clearAllMeasurements() = 0;
    virtual bool isComplete(int kind) const = 0;
};
