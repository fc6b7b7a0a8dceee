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
    std::unique_ptr<virtuallab::VirtualLab> lab;
    QDir folder;
    if (const int status = labprint::openLabAndFolder(argc, argv, lab, folder))
        return status;
    const virtuallab::PrinterModel& printer = lab->printer();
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
