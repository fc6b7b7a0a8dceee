#pragma once

namespace KvCT {

// Band layout of a spectrum: count bands from the first wavelength by the interval (nm).
class WavelengthRange
{
public:
    WavelengthRange(int bandCount = 36, double firstWavelength = 380, double interval = 10)
        : bandCount(bandCount)
        , firstWavelength(firstWavelength)
        , interval(interval)
        , lastWavelength(firstWavelength + (bandCount - 1) * interval)
    {
    }

    int count() const { return int(bandCount); }

    double bandCount;
    double firstWavelength;
    double interval;
    double lastWavelength;
};

} // namespace KvCT
