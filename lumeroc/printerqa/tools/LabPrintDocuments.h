// What the tools that make our own reference data share: CMYK values printed by the virtual lab's
// printer model (noise off) and read under M0, M1 and M2, written as a CxF3 measurement document
// whose date is fixed, so that two runs write the same bytes.
#pragma once

#include "ControlWedgeTables.h"
#include "Patch.h"

#include <QDir>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

namespace virtuallab {
class PrinterModel;
class VirtualLab;
struct Paper;
}

namespace labprint {

// The calibration standard the documents name (the lab's instruments read KVGA).
constexpr int kCalibrationKvga = 1;

// The tools' command line, LAB-FILE OUTPUT-FOLDER: the lab loaded (its printer with four colorants
// and a paper) and the output folder made. 0 when both are ready, else the exit status (2 for the
// usage, 1 for the rest), with the reason on stderr.
int openLabAndFolder(int argc, char** argv, std::unique_ptr<virtuallab::VirtualLab>& lab, QDir& folder);

// A tool's main: a core application, the lab and the folder of the command line (openLabAndFolder),
// then make(printer, folder). The exit status is the opening's when it fails, else make's.
int runTool(int argc, char** argv, const std::function<int(const virtuallab::PrinterModel&, const QDir&)>& make);

// 0 when the file at path was written, else 1 after "cannot write <path>" on stderr.
int writtenStatus(bool written, const QString& path);

// One document a paper of the printer, "<prefix> - <paper name>.mxf" in folder, each written by
// write(paper, path) in the order of the papers. 0 when all are written, else the status of the
// first that failed (writtenStatus).
int writeEachPaper(const virtuallab::PrinterModel& printer, const QDir& folder, const QString& prefix,
                   const std::function<bool(const virtuallab::Paper&, const QString&)>& write);

// A patch of the value, numbered index, placed column by column in columns of rows patches.
KvCT::Patch placedPatch(const ControlWedgeTables::Cmyk& value, int index, int rows);

// The engine stamps documents with the time they are written: replaces that date in the document
// at partial with a fixed one and moves it to path.
bool finishWithFixedDate(const QString& partial, const QString& path);

// The values printed on the paper and read under M0, M1 and M2 (M2 selected), in one measurement
// document at path with the given title and the printer and paper names.
bool writePrintedReference(const virtuallab::PrinterModel& printer, const virtuallab::Paper& paper,
                           const QVector<ControlWedgeTables::Cmyk>& values, const QString& title, const QString& path);

} // namespace labprint
