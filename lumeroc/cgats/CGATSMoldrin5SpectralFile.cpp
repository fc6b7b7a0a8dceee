#include "CGATSMoldrin5SpectralFile.h"

#include "CGATSLog.h"

#include <QFile>

namespace {
const char* const kLocation = "Sources/Common/CGATSMoldrin5SpectralFile";
}

bool CGATSMoldrin5SpectralFile::saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    CGATSOptionsInfo o;
    o.version = CGATSMoldrin5Spectral;
    return writeFile(outputPath(path, measurementCondition), chart, o, measurementCondition);
}

int CGATSMoldrin5SpectralFile::loadReference(const QString& path, QList<KvCT::Patch>& patches)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CGATSLog::error(kLocation, QString("Unable to load file: %1").arg(path));
        return CGATSError;
    }
    QTextStream stream(&file);
    stream.seek(0);
    if (isSingleLineFile(stream.readLine()))
        return CGATSSingleLine;
    CGATSHeaderInfo header;
    if (!readHeader(stream, header)) {
        CGATSLog::error(kLocation, "Error reading CGATS header.");
        return CGATSError;
    }
    for (const QString& line : headerLines) {
        if (!line.startsWith("ORIGINATOR"))
            continue;
        if (line.contains("Tintgrid24"))
            targetCode = 2;
        else if (line.contains("TintgridSG"))
            targetCode = 3;
    }
    colorimetricPercent = false;
    spectralPercent = false;
    if (!readBody(stream, header, patches)) {
        file.close();
        CGATSLog::error(kLocation, "Error reading CGATS body.");
        return CGATSError;
    }
    file.close();
    if (patches.isEmpty()) {
        CGATSLog::error(kLocation, "CGATS file does not contain patch data.");
        return CGATSError;
    }
    return CGATSLoaded;
}
