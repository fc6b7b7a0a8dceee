#include "CGATSQuorlenCustomFile.h"

#include <QFileInfo>

CGATSQuorlenCustomFile::CGATSQuorlenCustomFile()
{
    options.version = CGATSQuorlenCustom;
}

bool CGATSQuorlenCustomFile::saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    return writeFile(outputPath(path, measurementCondition), QFileInfo(path).completeBaseName(), chart,
                     measurementCondition);
}
