#include "CGATSOptionsInfo.h"

CGATSOptionsInfo::CGATSOptionsInfo() = default;
CGATSOptionsInfo::~CGATSOptionsInfo() = default;

CGATSOptionsInfo& CGATSOptionsInfo::operator=(const CGATSOptionsInfo& other)
{
    if (this == &other)
        return *this;
    version = other.version;
    measurementCondition = other.measurementCondition;
    illuminant = other.illuminant;
    observer = other.observer;
    writeSampleId = other.writeSampleId;
    writeSampleName = other.writeSampleName;
    writeSampleNameLocationCode = other.writeSampleNameLocationCode;
    writeXyz = other.writeXyz;
    writeXyY = other.writeXyY;
    writeInkColorValues = other.writeInkColorValues;
    writeLab = other.writeLab;
    writeLch = other.writeLch;
    writeSpectrum = other.writeSpectrum;
    writeDensity = other.writeDensity;
    writeMinusPaper = other.writeMinusPaper;
    usePeriodSeparator = other.usePeriodSeparator;
    use0To1Scale = other.use0To1Scale;
    use380To730Range = other.use380To730Range;
    return *this;
}
