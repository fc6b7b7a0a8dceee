#pragma once

// The values of the choices of one CGATS load or save, as a plain struct: copied whole, so that a
// new choice is copied with the others.
struct CGATSOptionValues
{
    int version = 0;
    int measurementCondition = -1;
    int illuminant = 1;
    int observer = 0;
    bool writeSampleId = true;
    bool writeSampleName = true;
    bool writeSampleNameLocationCode = true;
    bool writeXyz = false;
    bool writeXyY = false;
    bool writeInkColorValues = true;
    bool writeLab = false;
    bool writeLch = false;
    bool writeSpectrum = true;
    bool writeDensity = false;
    bool writeMinusPaper = false;
    bool usePeriodSeparator = true;
    bool use0To1Scale = true;
    bool use380To730Range = true;
};
