#pragma once

namespace KvCT {

// Band layout of a spectrum: count bands from the first wavelength by the interval (nm).
class WavelengthRange
{
public:
    WavelengthRange(int bands = 36, double first = 380, double step = 10)
        : bandCount(bands)
        , firstWavelength(first)
        , interval(step)
        , lastWavelength(first + (bands - 1) * step)
    {
    }

    int count() const { return int(bandCount); }

    double bandCount;
    double firstWavelength;
    double interval;
    double lastWavelength;
};

} // namespace KvCT
