#pragma once

#include <cstdint>

namespace TorvaneDevice {

// The chart layout the automatic chart reader is told (or reads from the chart's barcode).
struct TabroChartInfo
{
    bool barcodeChart = false;
    bool severalIlluminations = false;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    float chartWidth = 0;
    float largeBarWidth = 0;
    float largeBarHeight = 0;
    float distanceToLargeBar = 0;
    float distanceToFirstLineY = 0;
    float markerDistance = 0;
    float patchWidth = 0;
    float patchHeight = 0;
    float distanceToFirstField = 0;
};

} // namespace TorvaneDevice
