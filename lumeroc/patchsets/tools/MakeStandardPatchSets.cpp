// Makes display QA's printed-chart standards and their reference printing conditions: the chart
// files (CxF3 patch sets of CMYK device values) of the control strip, the media wedge and the two
// IT8 charts, and per paper of the virtual lab's printer one CxF3 measurement document with every
// value of the four charts printed on that printer (noise off) and read under M0, M1 and M2.
// The device values are this program's own tables (see data/README.md). The documents' dates are
// fixed, so two runs write the same bytes.
//
//   make_standard_patch_sets LAB-FILE OUTPUT-FOLDER
#include "ControlWedgeTables.h"
#include "Corvex.h"
#include "Cxf3PatchSetFile1_1.h"
#include "LabPrintDocuments.h"
#include "PrinterModel.h"
#include "StandardSetFiles.h"
#include "TestChartInfo.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <memory>

namespace {

namespace T = ControlWedgeTables;

constexpr int kIt873Patches = 928;

// The chart of each file standard: the control strip and the media wedge are the printer QA
// wedges of those names, the IT8.7/4 chart its table; the IT8.7/3 chart holds the first 928
// values of the IT8.7/4 table, in its order.
QVector<T::Cmyk> chartValues(int type)
{
    switch (type) {
    case 0: return T::table(T::T0);
    case 1: return T::table(T::T8);
    case 2: return T::table(T::IT874);
    case 3: return T::table(T::IT874).mid(0, kIt873Patches);
    default: return {};
    }
}

bool writeChart(int type, const QString& path)
{
    TestChartInfo chart;
    chart.reset();
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setTitleString(QFileInfo(path).completeBaseName());
    PatchList_t patches;
    const QVector<T::Cmyk> values = chartValues(type);
    for (int i = 0; i < values.size(); ++i)
        patches << labprint::placedPatch(values.at(i), i, 50);
    chart.setCorePatches(patches);
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    bool saved = false;
    try {
        // The patches as the chart's "Target" colours (what a whole patch set is read from) and as
        // its core group, with the chart's settings.
        Cxf3PatchSetFile1_1 file(nullptr);
        saved = file.addTargetColors(Cxf3PatchSetFile::targetType, KV_CS_CMYK, patches) && file.saveTestChartInfo(chart)
            && file.writeFile(partial);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return saved && labprint::finishWithFixedDate(partial, path);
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
        for (int type = StandardSetFiles::kFirstFileStandard; type <= StandardSetFiles::kLastFileStandard; ++type) {
            const QString path = folder.filePath(StandardSetFiles::chartFileName(type));
            if (const int status = labprint::writtenStatus(writeChart(type, path), path))
                return status;
        }
        return labprint::writeEachPaper(printer, folder, QStringLiteral("Lab print"),
                                        [&](const virtuallab::Paper& paper, const QString& path) {
                                            return writeReference(printer, paper, path);
                                        });
    });
}
