#include "CGATSHCTCIELabFile.h"

#include <QRegularExpression>

int CGATSHCTCIELabFile::loadReference(const QString& path, QList<KvCT::Patch>& patches)
{
    return loadReferenceFile(path, patches, "Sources/Common/CGATSHCTCIELabFile", true);
}

bool CGATSHCTCIELabFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header)
{
    if (!collectHeaderLines(stream))
        return false;
    header.rowLength = intKeywordValue(headerLines, "ROWS_ALPHA");
    header.numberOfFields = 7;
    header.numberOfStrips = 1;
    header.numberOfSets = intKeywordValue(headerLines, "PATCHES_ACTIVE");
    const int day = intKeywordValue(headerLines, "DAY");
    const int month = intKeywordValue(headerLines, "MONTH");
    const int year = intKeywordValue(headerLines, "YEAR");
    productionDateText = day >= 1 && month >= 1 && year >= 1 ? QString("%1/%2/%3").arg(month).arg(day).arg(year)
                                                             : QString();
    const QString type = stringKeywordValue(headerLines, "MEDIA_TYPE");
    const QString size = stringKeywordValue(headerLines, "MEDIA_SIZE");
    if (type == "REFLECTION")
        targetCode = 15;
    else if (type == "TRANSMISSION" && size == "4x5")
        targetCode = 16;
    else if (type == "TRANSMISSION" && (size.contains("6x7", Qt::CaseInsensitive) || size.contains("35", Qt::CaseInsensitive)))
        targetCode = 17;
    else {
        targetCode = -1;
        return false;
    }
    return parseFieldNames(headerLines, header);
}

bool CGATSHCTCIELabFile::locationFromSampleName(int, const QString& name, KvCT::PatchLocation& location)
{
    if (name.size() <= 1 || !name.at(0).isLetter())
        return false;
    location.setPage(1);
    location.setRow(name.at(0).toLatin1() - 64);
    bool ok = false;
    const int column = name.mid(1).toInt(&ok, 10);
    if (!ok || column < 1)
        return false;
    location.setColumn(column);
    return true;
}

bool CGATSHCTCIELabFile::parseDataLine(const QString& line, const CGATSHeaderInfo* header, KvCT::Patch& patch)
{
    QStringList parts = line.split(QRegularExpression("\\s+"), Qt::KeepEmptyParts);
    while (parts.size() > 1 && parts.first().isEmpty())
        parts.removeFirst();
    if (parts.isEmpty() || parts.size() < header->numberOfFields)
        return false;
    int k = 0;
    if (header->hasSampleId && k < parts.size()) {
        KvCT::PatchLocation location;
        if (locationFromSampleName(-1, parts.at(k++), location) && locationsValid)
            patch.setLocation(location);
        else
            locationsValid = false;
    } else {
        locationsValid = false;
    }
    if (header->hasSampleName)
        ++k;
    storeLab(parts, k, header, patch);
    return true;
}
