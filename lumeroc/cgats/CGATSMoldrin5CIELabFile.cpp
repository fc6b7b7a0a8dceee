#include "CGATSMoldrin5CIELabFile.h"

bool CGATSMoldrin5CIELabFile::saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    CGATSOptionsInfo o;
    o.version = CGATSMoldrin5CIELab;
    o.writeSampleName = true;
    o.writeSampleNameLocationCode = true;
    o.writeXyz = false;
    o.writeLab = true;
    o.writeSpectrum = false;
    return writeFile(outputPath(path, measurementCondition), chart, o, measurementCondition);
}
