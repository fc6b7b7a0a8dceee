// CIEDE2000 between two reflectance spectra (36 values, 380-730 nm) as D50 Lab, by the colour
// engine: how the chart printing tests judge a sheet's reading against the model's. Header only.
#pragma once

#include "Corvex.h"

namespace chartstest {

inline double spectralDeltaE2000(const double* a, const double* b)
{
    KvColorRef la = KvConvertSpectralToLabWithIlluminant(a, "D50", 2, 380, 730, 10, nullptr);
    KvColorRef lb = KvConvertSpectralToLabWithIlluminant(b, "D50", 2, 380, 730, 10, nullptr);
    const double d = KvCalculateDeltaE2000(la, lb, 1, 1, 1, nullptr);
    KvColorRelease(la);
    KvColorRelease(lb);
    return d;
}

} // namespace chartstest
