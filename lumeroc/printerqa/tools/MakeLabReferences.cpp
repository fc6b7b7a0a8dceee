// Prints the lab reference conditions: every value of every control wedge (each once), read off the
// virtual lab's printer model without noise under M0, M1 and M2, on each of the lab's papers, as
// one CxF3 measurement document per paper ("Lab reference - <paper>.mxf") with the spectra, D50
// Lab values, the calibration standard and the printer and paper names. The documents' dates are
// fixed, so two runs write the same bytes.
//
//   make_printerqa_references LAB-FILE OUTPUT-FOLDER
#include "ControlWedgeTables.h"
#include "LabPrintDocuments.h"
#include "PrinterModel.h"
#include "VirtualLab.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>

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
        if (!labprint::writePrintedReference(printer, paper, ControlWedgeTables::allWedgeValues(),
                                             QStringLiteral("Lab reference - %1").arg(paper.name), path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
