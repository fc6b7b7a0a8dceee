// Prints the lab reference conditions: every value of every control wedge (each once), read off the
// virtual lab's printer model without noise under M0, M1 and M2, on each of the lab's papers, as
// one CxF3 measurement document per paper ("Lab reference - <paper>.mxf") with the spectra, D50
// Lab values, the calibration standard and the printer and paper names. The documents' dates are
// fixed, so two runs write the same bytes.
//
//   make_printerqa_references LAB-FILE OUTPUT-FOLDER
#include "ControlWedgeTables.h"
#include "Cxf3MeasurementFile1_1.h"
#include "CmykColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "PrinterModel.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "VirtualLab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

constexpr int kCalibrationKvga = 1;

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
    chart.setTitleString(QStringLiteral("Lab reference - %1").arg(paper.name));
    PatchList_t patches;
    int index = 0;
    for (const ControlWedgeTables::Cmyk& v : ControlWedgeTables::allWedgeValues()) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(v.data(), 4));
        patch.setIndex(index);
        patch.setSampleId(index + 1);
        patch.location().setPage(1);
        patch.location().setRow(index % 50);
        patch.location().setColumn(index / 50);
        const std::vector<double> coverage{v[0] / 100.0, v[1] / 100.0, v[2] / 100.0, v[3] / 100.0};
        const virtuallab::MeasurementCondition conditions[] = {virtuallab::MeasurementCondition::M0,
                                                               virtuallab::MeasurementCondition::M1,
                                                               virtuallab::MeasurementCondition::M2};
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
        ++index;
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
    if (!saved)
        return false;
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
    for (const virtuallab::Paper& paper : printer.papers()) {
        const QString path = folder.filePath(QStringLiteral("Lab reference - %1.mxf").arg(paper.name));
        if (!writeReference(printer, paper, path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
