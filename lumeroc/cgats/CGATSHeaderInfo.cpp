/*
 * Picks two optional entries out of header lines that were collected before: the mere presence of
 * a gap to patch ratio, and the Tabro layout with its conditions. Each method clears its own flag,
 * stops at the first line with its keyword and gives the result both as flag and as return value.
 */
#include "CGATSHeaderInfo.h"

#include "AttributePair.h"

#include <QRegularExpression>

CGATSHeaderInfo::CGATSHeaderInfo() = default;
CGATSHeaderInfo::~CGATSHeaderInfo() = default;

bool CGATSHeaderInfo::readGapToPatchRatio(const QStringList& headerLines)
{
    hasGapToPatchRatio = false;
    for (const QString& line : headerLines) {
        if (line.startsWith("GAPTOPATCHRATIO")) {
            hasGapToPatchRatio = true;
            break;
        }
    }
    return hasGapToPatchRatio;
}

// True means that the line was found, not that its pairs could be read. Only the flag is reset, so
// members the line does not name keep their earlier values.
bool CGATSHeaderInfo::readTabroLayout(const QStringList& headerLines)
{
    hasTabroLayout = false;
    const QString* found = nullptr;
    for (const QString& line : headerLines) {
        if (line.startsWith("Tabro_INFO")) {
            found = &line;
            break;
        }
    }
    if (!found)
        return false;
    hasTabroLayout = true;
    // Inside the brackets the plus is a plain character: the line is cut at white space, plus
    // signs and double quotes, so a value cannot contain any of these. The first part is the
    // keyword itself and is dropped.
    static const QRegularExpression separators("[\\s+\"]");
    QStringList parts = found->split(separators, Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeFirst();
    struct FloatMember {
        const char* name;
        float TabroChartLayout::*member;
    };
    // Ties each name to its member, so a further float value needs only a row here.
    static const FloatMember floats[] = {
        {"ChartSizeX", &TabroChartLayout::ChartSizeX},
        {"BarSizeX", &TabroChartLayout::BarSizeX},
        {"BarSizeY", &TabroChartLayout::BarSizeY},
        {"DistancePaperEdgeToBar", &TabroChartLayout::DistancePaperEdgeToBar},
        {"DistBarToFirstLine", &TabroChartLayout::DistBarToFirstLine},
        {"MarkersDistance", &TabroChartLayout::MarkersDistance},
        {"PatchSizeX", &TabroChartLayout::PatchSizeX},
        {"PatchSizeY", &TabroChartLayout::PatchSizeY},
        {"MarkerPatchDistance", &TabroChartLayout::MarkerPatchDistance},
    };
    for (const QString& part : parts) {
        AttributePair pair;
        // A part that is no pair is skipped and the rest is still read.
        if (!pair.parse(part))
            continue;
        if (pair.nameEquals("NumberOfRows")) {
            // toInt, like toFloat below, gives 0 for text that is no number, and that 0 replaces
            // the former value.
            tabroLayout.NumberOfRows = pair.value().toInt();
        } else if (pair.nameEquals("NumberOfColumns")) {
            tabroLayout.NumberOfColumns = pair.value().toInt();
        } else if (pair.nameEquals("ColorSpace")) {
            tabroColorSpace = pair.value();
        } else if (pair.nameEquals("DensityStandard")) {
            tabroDensityStandard = pair.value();
        } else if (pair.nameEquals("Illumination")) {
            tabroIllumination = pair.value();
        } else if (pair.nameEquals("Observer")) {
            tabroObserver = pair.value();
        } else if (pair.nameEquals("Type")) {
            tabroType = pair.value();
        } else {
            for (const FloatMember& f : floats) {
                if (pair.nameEquals(f.name)) {
                    tabroLayout.*(f.member) = pair.value().toFloat();
                    break;
                }
            }
        }
    }
    return true;
}
