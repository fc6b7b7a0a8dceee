/*
 * Loads the patches of a scanner target's reference file and works out from the header which
 * target it is. loadReference passes its settings to readFile through loadReferenceFile, which the
 * HCT reader shares. readHeader leaves the result in targetCode, and readBody chooses its way of
 * reading by that code, so the header has to be read first.
 */
#include "CGATSIT8CIELabFile.h"
#include "LogLocation.h"

#include "CGATSLog.h"

#include "LabColorValue.h"

#include <QFile>
#include <QRegularExpression>

CGATSIT8CIELabFile::CGATSIT8CIELabFile() = default;
CGATSIT8CIELabFile::~CGATSIT8CIELabFile() = default;

int CGATSIT8CIELabFile::loadReference(const QString& path, QList<KvCT::Patch>& patches)
{
    return loadReferenceFile(path, patches, LOG_HERE, false);
}

int CGATSIT8CIELabFile::loadReferenceFile(const QString& path, QList<KvCT::Patch>& patches, const QMessageLogContext& where,
                                          bool waitCursor)
{
    LoadSteps steps;
    steps.waitCursor = waitCursor;
    steps.requirePatches = true;
    steps.logLocation = logLocation(where);
    CGATSHeaderInfo header;
    return readFile(path, header, patches, steps);
}

bool CGATSIT8CIELabFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header)
{
    if (!CGATSFile::readHeader(stream, header))
        return false;
    bool it871 = false, it872 = false;
    QString originator, manufacturer;
    QStringList descriptor;
    for (const QString& line : headerLines) {
        if (line.startsWith("IT8.7/1"))
            it871 = true;
        else if (line.startsWith("IT8.7/2"))
            it872 = true;
        else if (line.startsWith("ORIGINATOR"))
            originator = line;
        else if (line.startsWith("DESCRIPTOR"))
            descriptor = line.split(',', Qt::KeepEmptyParts);
        else if (line.startsWith("MANUFACTURER"))
            manufacturer = line;
        else if (line.contains("PROD_DATE")) {
            // Takes what stands between the first and the last quote; a line with fewer than two
            // quotes gives an empty date.
            const int first = line.indexOf('"');
            const int last = line.lastIndexOf('"');
            productionDateText = first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : QString();
        }
    }
    // Cleared first, so that a reader used twice does not carry over the code of the previous
    // file.
    targetCode = -1;
    for (const QString& part : descriptor) {
        // The first part that yields a code wins. Within a part the narrower names come before the
        // standard's: one holding both "Q60E3" and "IT8.7/2" gives 8, not 4.
        if (part.contains("Q60E3"))
            targetCode = 8;
        else if (part.contains("Q60E1"))
            targetCode = 7;
        else if (part.contains("Q60R1") || part.contains("Q60R2"))
            targetCode = 6;
        else if (part.contains("IT8.7/2"))
            targetCode = 4;
        else if (part.contains("IT8.7/1"))
            targetCode = 5;
        if (targetCode != -1)
            break;
    }
    if (targetCode == -1) {
        // Used only when the descriptor gave nothing. The first number is for IT8.7/1, which wins
        // if both lines were seen. Once the originator matches, the manufacturer is no longer
        // tried, even if the code stays -1.
        auto pick = [&](int ifOne, int ifTwo) { targetCode = it871 ? ifOne : (it872 ? ifTwo : -1); };
        if (originator.contains("Morvay", Qt::CaseInsensitive))
            pick(11, 9);
        else if (originator.contains("LaserSoft", Qt::CaseInsensitive))
            pick(14, 12);
        else if (manufacturer.contains("Morvay", Qt::CaseInsensitive))
            pick(11, 9);
        else if (manufacturer.contains("LaserSoft", Qt::CaseInsensitive))
            pick(14, 12);
    }
    return targetCode != -1;
}

bool CGATSIT8CIELabFile::readBody(QTextStream& stream, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches)
{
    // Codes 4 to 8 are the ones the descriptor yields; the others are read by the base class.
    if (targetCode < 4 || targetCode > 8)
        return CGATSFile::readBody(stream, header, patches);
    QStringList lines;
    if (!readDataLines(stream, "#ID", header.numberOfSets, lines)) {
        stream.seek(0);
        return false;
    }
    pageCounter = 0;
    patches.clear();
    for (int i = 0; i < lines.size(); ++i) {
        KvCT::Patch patch;
        // One bad line fails the whole file, with the patches before it still in the list, so the
        // list counts only when the result is true.
        if (!parseDataLine(lines.at(i), &header, patch)) {
            stream.seek(0);
            return false;
        }
        patch.setIndex(i);
        patches.append(patch);
    }
    // On success as on failure the stream goes back to its start.
    stream.seek(0);
    return true;
}

int CGATSIT8CIELabFile::expectedFieldCount(const CGATSHeaderInfo& header) const
{
    // Standard deviations add four columns to each row: 10 expected fields become 14.
    return CGATSFile::expectedFieldCount(header) + (header.hasStdev ? 4 : 0);
}
