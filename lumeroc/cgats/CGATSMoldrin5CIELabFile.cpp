#include "CGATSMoldrin5CIELabFile.h"

bool CGATSMoldrin5CIELabFile::saveWithOptions(const QString& path, TestChartInfo* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    // The default columns (sample names with their location codes, no XYZ), with L*a*b* in place of
    // the spectrum.
    CGATSOptionsInfo o;
    o.version = CGATSMoldrin5CIELab;
    o.writeLab = true;
    o.writeSpectrum = false;
    return writeFile(outputPath(path, measurementCondition), chart, o, measurementCondition);
}
