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

#include <QDir>

int main(int argc, char** argv)
{
    return labprint::runTool(argc, argv, [](const virtuallab::PrinterModel& printer, const QDir& folder) {
        return labprint::writeEachPaper(printer, folder, QStringLiteral("Lab reference"),
                                        [&](const virtuallab::Paper& paper, const QString& path) {
                                            return labprint::writePrintedReference(
                                                printer, paper, ControlWedgeTables::allWedgeValues(),
                                                QStringLiteral("Lab reference - %1").arg(paper.name), path);
                                        });
    });
}
