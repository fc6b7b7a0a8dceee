#pragma once

#include <QObject>

// The choices that govern one CGATS load or save: dialect, data set, columns and number format.
class CGATSOptionsInfo : public QObject
{
public:
    CGATSOptionsInfo();
    ~CGATSOptionsInfo() override;
    CGATSOptionsInfo& operator=(const CGATSOptionsInfo& other);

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

private:
    CGATSOptionsInfo(const CGATSOptionsInfo&) = delete;
};
