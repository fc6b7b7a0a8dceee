/*
 * Saves a chart as a spectral Moldrin5 file with otherwise default options, and loads reference
 * files, noting in targetCode which Tintgrid target was read.
 */
#include "CGATSMoldrin5SpectralFile.h"
#include "LogLocation.h"

#include "CGATSLog.h"

#include <QFile>

namespace {
}

bool CGATSMoldrin5SpectralFile::saveWithOptions(const QString& path, TestChartInfo* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    CGATSOptionsInfo o;
    o.version = CGATSMoldrin5Spectral;
    return writeFile(outputPath(path, measurementCondition), chart, o, measurementCondition);
}

int CGATSMoldrin5SpectralFile::loadReference(const QString& path, QList<KvCT::Patch>& patches)
{
    LoadSteps steps;
    steps.requirePatches = true;
    steps.logLocation = logLocation(LOG_HERE);
    CGATSHeaderInfo header;
    const int status = readFile(path, header, patches, steps);
    if (status == CGATSLoaded) {
        // The last ORIGINATOR line that names a target wins. A file that names neither leaves
        // targetCode as it was, also when an earlier load set it.
        for (const QString& line : headerLines) {
            if (!line.startsWith("ORIGINATOR"))
                continue;
            if (line.contains("Tintgrid24"))
                targetCode = 2;
            else if (line.contains("TintgridSG"))
                targetCode = 3;
        }
    }
    return status;
}
