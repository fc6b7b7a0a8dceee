#include "CGATSQuorlenCIELabFile.h"

#include <QFileInfo>

CGATSQuorlenCIELabFile::CGATSQuorlenCIELabFile()
{
    options.version = CGATSQuorlenCIELab;
}

bool CGATSQuorlenCIELabFile::saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    options.writeXyz = true;
    options.writeLab = true;
    options.writeSpectrum = false;
    return writeFile(outputPath(path, measurementCondition), QFileInfo(path).completeBaseName(), chart,
                     measurementCondition);
}
