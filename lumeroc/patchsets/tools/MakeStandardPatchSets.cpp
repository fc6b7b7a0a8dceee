// Makes display QA's printed-chart standards of our own tables and the lab's prints of every
// printed chart: the chart files (CxF3 patch sets of CMYK device values) of the control strip and
// the media wedge (printer QA's wedge tables, see data/README.md), and per paper of the virtual lab's
// printer one CxF3 measurement document with every value of the four charts printed on that printer
// (noise off) and read under M0, M1 and M2. The IT8.7/4 and IT8.7/3 charts are the published
// charts: the program makes their chart files at run time from the system's published data, and the
// prints hold their values when that data is installed where this tool runs (else they hold the two
// wedges' values only, and the IT8 charts find no lab print to match). The documents' dates are
// fixed, so two runs write the same bytes.
//
//   make_standard_patch_sets LAB-FILE OUTPUT-FOLDER
#include "ControlWedgeTables.h"
#include "Corvex.h"
#include "LabPrintDocuments.h"
#include "PrinterModel.h"
#include "PublishedPrintingConditions.h"
#include "StandardSetFiles.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace {

namespace T = ControlWedgeTables;

// The chart of each file standard: the control strip and the media wedge are the printer QA
// wedges of those names; the IT8 charts hold the device values of their published data, in its
// order (none when the data is not installed here).
QVector<T::Cmyk> chartValues(int type)
{
    switch (type) {
    case 0: return T::table(T::T0);
    case 1: return T::table(T::T8);
    default: break;
    }
    const QString file = PublishedPrintingConditions::chartDataFileName(type);
    if (file.isEmpty())
        return {};
    QString reason;
    const QString path = PublishedPrintingConditions::findDataFile(file, reason);
    PublishedPrintingConditions::DeviceValues values;
    if (path.isEmpty()
        || !PublishedPrintingConditions::readDeviceValues(path, PublishedPrintingConditions::patchCountOf(file), values,
                                                          reason)) {
        std::fprintf(stderr, "the lab prints leave out the chart of %s: %s\n", qPrintable(file), qPrintable(reason));
        return {};
    }
    return values;
}

bool writeChart(int type, const QString& path)
{
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    QString reason;
    if (!PublishedPrintingConditions::writeChart(chartValues(type), QFileInfo(path).completeBaseName(), -1, partial,
                                                   reason)) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return false;
    }
    return labprint::finishWithFixedDate(partial, path);
}

// Every value of the four charts, each once, in the charts' order.
bool writeReference(const virtuallab::PrinterModel& printer, const virtuallab::Paper& paper, const QString& path)
{
    QVector<T::Cmyk> all;
    QSet<QString> seen;
    for (int type = StandardSetFiles::kFirstFileStandard; type <= StandardSetFiles::kLastFileStandard; ++type)
        for (const T::Cmyk& v : chartValues(type)) {
            const QString key = QStringLiteral("%1/%2/%3/%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
            if (!seen.contains(key)) {
                seen.insert(key);
                all << v;
            }
        }
    return labprint::writePrintedReference(printer, paper, all, QFileInfo(path).completeBaseName(), path);
}

} // namespace

int main(int argc, char** argv)
{
    return labprint::runTool(argc, argv, [](const virtuallab::PrinterModel& printer, const QDir& folder) {
        // The charts of our own tables; the IT8 charts are made at run time (a folder that an
        // earlier build wrote them into loses them, or they would be installed).
        for (int type = StandardSetFiles::kFirstFileStandard; type <= StandardSetFiles::kLastFileStandard; ++type) {
            const QString path = folder.filePath(StandardSetFiles::chartFileName(type));
            if (!PublishedPrintingConditions::chartDataFileName(type).isEmpty()) {
                QFile::remove(path);
                continue;
            }
            if (const int status = labprint::writtenStatus(writeChart(type, path), path))
                return status;
        }
        return labprint::writeEachPaper(printer, folder, QStringLiteral("Lab print"),
                                        [&](const virtuallab::Paper& paper, const QString& path) {
                                            return writeReference(printer, paper, path);
                                        });
    });
}
