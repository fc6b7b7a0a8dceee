#include "CGATSQuorlenSpectralFile.h"

#include <QFileInfo>

CGATSQuorlenSpectralFile::CGATSQuorlenSpectralFile()
{
    options.version = CGATSQuorlenSpectral;
}

bool CGATSQuorlenSpectralFile::saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    return writeFile(outputPath(path, measurementCondition), QFileInfo(path).completeBaseName(), chart,
                     measurementCondition);
}
