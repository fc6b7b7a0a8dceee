#pragma once

#include "PatchList.h"

// The consumer-instrument path's charts as patch lists: the engine's predefined 50-patch CMYK and
// RGB charts, and the optimized target the engine computes from a measured one (device colours aimed
// at its colour-correction values). No state; failures are false results and a line in the main log.
class PembrelChartGenerator
{
public:
    // Empty the list, then one patch per chart colour in the engine's order; true when the list holds
    // as many patches as the engine gave colours.
    static bool generateCmykTestChart(PatchList_t* out);
    static bool generateRgbTestChart(PatchList_t* out);
    // Appends the optimized target of the measured chart (its targets and M2 spectra); the list is
    // untouched on failure. An empty measured chart is refused before the engine is asked.
    static bool generateOptimizedCmykTestChart(PatchList_t measured, PatchList_t* out);
    static bool generateOptimizedRgbTestChart(PatchList_t measured, PatchList_t* out);

private:
    static bool predefined(int engineSpace, int inkLimit, int chartNumber, const char* kind, PatchList_t* out);
    static bool optimized(bool cmyk, PatchList_t& measured, PatchList_t* out);
};
