// Makes display QA's printed-chart standards and their reference printing conditions: the chart
// files (CxF3 patch sets of CMYK device values) of the control strip, the media wedge and the two
// IT8 charts, and per paper of the virtual lab's printer one CxF3 measurement document with every
// value of the four charts printed on that printer (noise off) and read under M0, M1 and M2.
// The device values are this program's own tables (see data/README.md). The documents' dates are
// fixed, so two runs write the same bytes.
//
//   make_standard_patch_sets LAB-FILE OUTPUT-FOLDER
#include "CmykColorValue.h"
#include "ControlWedgeTables.h"
#include "Corvex.h"
#include "Cxf3MeasurementFile1_1.h"
#include "Cxf3PatchSetFile1_1.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "PrinterModel.h"
#include "SpectralColorValue.h"
#include "StandardSetFiles.h"
#include "TestChartInfo.h"
#include "VirtualLab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <memory>

namespace {

namespace T = ControlWedgeTables;

constexpr int kCalibrationKvga = 1;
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

KvCT::Patch patchOf(const T::Cmyk& v, int index, int rows)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(v.data(), 4));
    patch.setIndex(index);
    patch.setSampleId(index + 1);
    patch.location().setPage(1);
    patch.location().setRow(index % rows);
    patch.location().setColumn(index / rows);
    return patch;
}

// The engine stamps documents with the time they are written; a fixed date keeps the bytes.
bool writeFixed(const QString& partial, const QString& path)
{
    QFile in(partial);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    text.replace(QRegularExpression(QStringLiteral("<cc:CreationDate>[^<]*</cc:CreationDate>")),
                 QStringLiteral("<cc:CreationDate>2026-01-01T00:00:00Z</cc:CreationDate>"));
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0)
        return false;
    out.close();
    QFile::remove(path);
    return QFile::rename(partial, path);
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
        patches << patchOf(values.at(i), i, 50);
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
    return saved && writeFixed(partial, path);
}

bool writeReference(const virtuallab::PrinterModel& printer, const virtuallab::Paper& paper, const QString& path)
{
    TestChartInfo chart;
    chart.reset();
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPrinterName(QStringLiteral("Virtual lab printer"));
    chart.setPaper(paper.name);
    chart.setPrinterType(0);
    chart.setPaperType(0);
    chart.setCalibrationStandard(kCalibrationKvga);
    chart.setSelectedMeasurementCondition(2);
    chart.setTitleString(QFileInfo(path).completeBaseName());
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
    PatchList_t patches;
    const virtuallab::MeasurementCondition conditions[] = {
        virtuallab::MeasurementCondition::M0, virtuallab::MeasurementCondition::M1, virtuallab::MeasurementCondition::M2};
    for (int index = 0; index < all.size(); ++index) {
        const T::Cmyk& v = all.at(index);
        KvCT::Patch patch = patchOf(v, index, 50);
        const std::vector<double> coverage{v[0] / 100.0, v[1] / 100.0, v[2] / 100.0, v[3] / 100.0};
        for (int c = 0; c < 3; ++c) {
            const virtuallab::Spectrum s = printer.reflectance(coverage, paper, conditions[c]);
            QVector<double> values;
            for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
                values << s[band];
            auto* measured = new KvCT::MeasuredColorValue(c, nullptr);
            measured->addColorValue(new KvCT::SpectralColorValue(values, KvCT::WavelengthRange(), kCalibrationKvga));
            KvCT::LabColorValue lab;
            if (measured->labValue(lab))
                measured->addColorValue(new KvCT::LabColorValue(lab));
            patch.setMeasuredColor(measured);
        }
        patches << patch;
    }
    chart.setCorePatches(patches);
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    bool saved = false;
    try {
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(partial, true, 3));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
        saved = current && current->saveMeasurementsToFile(chart, {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return saved && writeFixed(partial, path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAB-FILE OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    QString error;
    const std::unique_ptr<virtuallab::VirtualLab> lab =
        virtuallab::VirtualLab::load(QString::fromLocal8Bit(argv[1]), &error);
    if (!lab) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const virtuallab::PrinterModel& printer = lab->printer();
    if (printer.colorantCount() < 4 || printer.papers().empty()) {
        std::fprintf(stderr, "the lab's printer needs four colorants and a paper\n");
        return 1;
    }
    QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (int type = StandardSetFiles::kFirstFileStandard; type <= StandardSetFiles::kLastFileStandard; ++type) {
        const QString path = folder.filePath(StandardSetFiles::chartFileName(type));
        if (!writeChart(type, path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    for (const virtuallab::Paper& paper : printer.papers()) {
        const QString path = folder.filePath(QStringLiteral("Lab print - %1.mxf").arg(paper.name));
        if (!writeReference(printer, paper, path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
