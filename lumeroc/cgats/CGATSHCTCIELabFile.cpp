/*
 * Reads reference files whose counts, date and media stand in header keywords, and derives the
 * target code from the media type and size. Loading runs through the inherited loadReferenceFile.
 * The codes set here, 15 to 17, lie outside the range the inherited readBody handles itself, so it
 * passes the rows on to CGATSFile.
 */
#include "CGATSHCTCIELabFile.h"
#include "LogLocation.h"

#include <QRegularExpression>

int CGATSHCTCIELabFile::loadReference(const QString& path, QList<KvCT::Patch>& patches)
{
    return loadReferenceFile(path, patches, LOG_HERE, true);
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
    // Day 5, month 3 and year 2009 give "3/5/2009"; one part below 1 empties the whole date.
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
    // The letter is the row and the number the column; the code has no block.
    LocationCode code;
    // The letter test runs only on a name that parsed. A name starting with a digit is refused,
    // and location stays unchanged.
    if (!parseLocationCode(name, code) || code.block != 0 || !name.at(0).isLetter())
        return false;
    location.setPage(1);
    location.setRow(code.letter);
    location.setColumn(code.number);
    return true;
}
