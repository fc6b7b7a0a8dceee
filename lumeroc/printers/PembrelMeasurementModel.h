#pragma once

#include "MeasurementModel.h"

// The printer measurement model of the consumer-instrument edition: once a chart laid out for the
// partner printer's meter has been measured and finished, the patches the measurement pages work on
// are the optimized target the engine computes from the measured chart, made once when the chart is
// finished (every later call hands out the same list, readings stored into it stay).
class PembrelMeasurementModel : public MeasurementModel
{
    Q_OBJECT

public:
    PembrelMeasurementModel(TestChartWrapper* generator, TestChartInfo* chart);

    // What the measurement pages call when the whole chart has been read: finishes it and, for the
    // meter's chart, switches to its optimized target.
    void finalizeMeasurement() override;
    // The same with a choice: keepChartPatches true goes back to the chart's own patches (the meter's
    // chart only; others keep the state they are in).
    void finalizeMeasurement(bool keepChartPatches);
    PatchList_t measurementPatches() const override;

    bool chartPatchesInUse() const { return m_chartPatchesInUse; }

private:
    bool m_chartPatchesInUse = true;
    PatchList_t m_optimizedPatches;
};
