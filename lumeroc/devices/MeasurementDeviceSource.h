#pragma once

// Tells which instrument a chart is measured with, and whether it is a legacy chart (the chart page's measurement model answers it):
// the program's instrument numbers, 5 to 8 for the chart reader models, -1 for none.
class MeasurementDeviceSource
{
public:
    virtual ~MeasurementDeviceSource() = default;
    virtual int measurementDevice() const = 0;
    // The chart's "UseLegacyTestChart" setting.
    virtual bool usesLegacyTestChart() const { return false; }
};
