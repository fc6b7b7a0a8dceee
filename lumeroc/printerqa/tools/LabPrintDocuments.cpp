/*
 * Prints CMYK values through a virtual lab's printer model and saves the readings as measurement
 * documents. runTool has openLabAndFolder check the command line, then hands the printer and the
 * folder to the tool's own function, which can let writeEachPaper call a writer for one paper
 * after another. writePrintedReference does the work for one paper: it fills a chart with patches
 * from placedPatch, saves it under a temporary name and has finishWithFixedDate move it into
 * place. Failures come back as false from the writers and as a nonzero exit status from the
 * functions around them.
 */
#include "LabPrintDocuments.h"

#include "CmykColorValue.h"
#include "Cxf3MeasurementFile1_1.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "PrinterModel.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "VirtualLab.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace labprint {

int openLabAndFolder(int argc, char** argv, std::unique_ptr<virtuallab::VirtualLab>& lab, QDir& folder)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAB-FILE OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    QString error;
    lab = virtuallab::VirtualLab::load(QString::fromLocal8Bit(argv[1]), &error);
    if (!lab) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const virtuallab::PrinterModel& printer = lab->printer();
    // The patches made below take four ink values each, and without a paper writeEachPaper would
    // report success with nothing written.
    if (printer.colorantCount() < 4 || printer.papers().empty()) {
        std::fprintf(stderr, "the lab's printer needs four colorants and a paper\n");
        return 1;
    }
    folder = QDir(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    return 0;
}

int runTool(int argc, char** argv, const std::function<int(const virtuallab::PrinterModel&, const QDir&)>& make)
{
    QCoreApplication app(argc, argv);
    // The lab is owned here, so the printer reference given to make is valid until make returns
    // and must not be kept longer.
    std::unique_ptr<virtuallab::VirtualLab> lab;
    QDir folder;
    if (const int status = openLabAndFolder(argc, argv, lab, folder))
        return status;
    return make(lab->printer(), folder);
}

int writtenStatus(bool written, const QString& path)
{
    if (written)
        return 0;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
}

int writeEachPaper(const virtuallab::PrinterModel& printer, const QDir& folder, const QString& prefix,
                   const std::function<bool(const virtuallab::Paper&, const QString&)>& write)
{
    for (const virtuallab::Paper& paper : printer.papers()) {
        // The two-argument arg fills both places in one pass, so a percent sign in prefix is not
        // taken for a place marker.
        const QString path = folder.filePath(QStringLiteral("%1 - %2.mxf").arg(prefix, paper.name));
        if (const int status = writtenStatus(write(paper, path), path))
            return status;
    }
    return 0;
}

// index counts from 0, and rows must not be 0 because it divides. With 50 rows, index 123 becomes
// sample 124 at row 23, column 2.
KvCT::Patch placedPatch(const ControlWedgeTables::Cmyk& value, int index, int rows)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(value.data(), 4));
    patch.setIndex(index);
    patch.setSampleId(index + 1);
    patch.location().setPage(1);
    patch.location().setRow(index % rows);
    patch.location().setColumn(index / rows);
    return patch;
}

bool finishWithFixedDate(const QString& partial, const QString& path)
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
    // QFile::rename does not replace an existing file, so the document of an earlier run has to go
    // first.
    QFile::remove(path);
    return QFile::rename(partial, path);
}

bool writePrintedReference(const virtuallab::PrinterModel& printer, const virtuallab::Paper& paper,
                           const QVector<ControlWedgeTables::Cmyk>& values, const QString& title, const QString& path)
{
    TestChartInfo chart;
    chart.reset();
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPrinterName(QStringLiteral("Virtual lab printer"));
    chart.setPaper(paper.name);
    chart.setPrinterType(0);
    chart.setPaperType(0);
    chart.setCalibrationStandard(kCalibrationKvga);
    // An index into the conditions array below, where 2 is M2; the loop numbers the readings in
    // the same order.
    chart.setSelectedMeasurementCondition(2);
    chart.setTitleString(title);
    PatchList_t patches;
    const virtuallab::MeasurementCondition conditions[] = {
        virtuallab::MeasurementCondition::M0, virtuallab::MeasurementCondition::M1, virtuallab::MeasurementCondition::M2};
    for (int index = 0; index < values.size(); ++index) {
        const ControlWedgeTables::Cmyk& v = values.at(index);
        KvCT::Patch patch = placedPatch(v, index, 50);
        // The wedge values are percentages and the model takes fractions: 40 becomes 0.4.
        const std::vector<double> coverage{v[0] / 100.0, v[1] / 100.0, v[2] / 100.0, v[3] / 100.0};
        for (int c = 0; c < 3; ++c) {
            const virtuallab::Spectrum s = printer.reflectance(coverage, paper, conditions[c]);
            QVector<double> spectrum;
            for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
                spectrum << s[band];
            auto* measured = new KvCT::MeasuredColorValue(c, nullptr);
            measured->addColorValue(new KvCT::SpectralColorValue(spectrum, KvCT::WavelengthRange(), kCalibrationKvga));
            KvCT::LabColorValue lab;
            // The Lab value is worked out from the measured colour itself, so the spectrum has to
            // be added before this; if none results, the patch keeps the spectrum alone.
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
        // The file object ends with the try block, before the document is read back to fix its
        // date. An exception, or an object of another class, leaves saved false, and path is then
        // not touched.
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(partial, true, 3));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
        saved = current && current->saveMeasurementsToFile(chart, {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return saved && finishWithFixedDate(partial, path);
}

} // namespace labprint
