#pragma once

#include "CGATSColumns.h"
#include "TabroChartLayout.h"

#include <QObject>
#include <QString>
#include <QStringList>

// What the header of one CGATS file says: counts, instrument, conditions, field groups, layout.
class CGATSHeaderInfo : public QObject
{
public:
    CGATSHeaderInfo();
    ~CGATSHeaderInfo() override;

    bool readGapToPatchRatio(const QStringList& headerLines);
    bool readTabroLayout(const QStringList& headerLines);

    int testChartType = 13;
    int colorSpace = -1;
    int measurementCondition = -1;
    int calibrationStandard = 1;
    int measurementDevice = 0;
    int serialNumber = 0;
    bool hasSampleId = false;
    bool hasSampleName = false;
    bool hasXyz = false;
    bool hasXyY = false;
    bool hasStdev = false;
    bool hasDeviceValues = false;
    bool hasLab = false;
    bool hasLch = false;
    bool hasSpectrum = false;
    bool spectrumFrom380 = true;
    bool hasDensity = false;
    bool hasDensityType = false;
    int rowLength = -1;
    int numberOfFields = -1;
    int numberOfStrips = -1;
    int numberOfSets = -1;
    QStringList plusColors;
    bool hasGapToPatchRatio = false;
    bool hasTabroLayout = false;
    TabroChartLayout tabroLayout;
    QString tabroColorSpace;
    QString tabroDensityStandard;
    QString tabroIllumination;
    QString tabroObserver;
    QString tabroType;
    // The columns of the format block by name; the flags above say which groups they hold.
    CGATSColumns columns;
    // The file's kind says its XYZ and spectra are on the 0-100 scale (ArgyllCMS "CTI" files), so
    // the values need not decide.
    bool percentValues = false;
};
