/*
 * Switches XYZ and Lab on and the spectrum off before the base class writes; the remaining choices
 * stay as they were set.
 */
#include "CGATSQuorlenCIELabFile.h"

CGATSQuorlenCIELabFile::CGATSQuorlenCIELabFile()
{
    options.version = CGATSQuorlenCIELab;
}

bool CGATSQuorlenCIELabFile::saveWithOptions(const QString& path, TestChartInfo* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    options.writeXyz = true;
    options.writeLab = true;
    options.writeSpectrum = false;
    return CGATSQuorlenFile::saveWithOptions(path, chart, measurementCondition);
}
