#pragma once

#include <cstdint>

// The chart layout that the automatic chart reader writes into its files ("Tabro_INFO").
struct TabroChartLayout
{
    int32_t NumberOfRows = 0;
    int32_t NumberOfColumns = 0;
    float ChartSizeX = 0;
    float BarSizeX = 0;
    float BarSizeY = 0;
    float DistancePaperEdgeToBar = 0;
    float DistBarToFirstLine = 0;
    float MarkersDistance = 0;
    float PatchSizeX = 0;
    float PatchSizeY = 0;
    float MarkerPatchDistance = 0;
};
