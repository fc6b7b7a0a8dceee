#pragma once

#include "PatchList.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The published characterisation data of the reference printing conditions and of the printed IT8
// charts, as Debian's package icc-profiles-free installs it: CGATS measurement files ("CTI3": sample
// id, CMYK in percent, XYZ and L*a*b* measured under D50 with the 2 degree observer, ISO 13655) in the
// system's colour folders, "color/icc" under $XDG_DATA_HOME (default ~/.local/share) and then under
// each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share). The program keeps no copy of them:
// the documents it reads are made from these files when the workspace lacks them (StandardSetFiles).
//
// Reading is bounded by the file's shape: only a regular file is opened, of at most
// CGATSFile::maxFileBytes, and it must hold exactly its chart's patch count, every value a finite
// number in its range; a larger announced count costs no more than the lines the file holds. A call
// that fails returns false (or an empty result) with a sentence for the person who has the file in
// `reason`, naming the file and what was wrong.
class PublishedPrintingConditions
{
public:
    using DeviceValues = QVector<std::array<double, 4>>;

    // The package that installs the data, as the user installs it.
    static const char* const kPackage;
    // The charts the data is measured on: IT8.7/4 (ISO 12642-2) and IT8.7/3.
    static constexpr int kIt874Patches = 1617;
    static constexpr int kIt873Patches = 928;
    // The ECI 2002 chart (FOGRA28L.ti3, 29L and 30L share its device values).
    static constexpr int kEciPatches = 1485;
    // The measurement condition the published values are held under: M0 (measured without a filter,
    // as ISO 13655 measured before it named the conditions).
    static constexpr int kCondition = 0;

    // The colour folders, in the order they are looked through (the first that has a name is read).
    static QStringList colorFolders();

    // The data file of a reference printing condition ("TR006.ti3" for "GRACoL 2006 Coated 1"), empty
    // for a condition of which no data is published.
    static QString dataFileName(const QString& condition);
    // The data file whose device values, in its order, are the chart of a printed-chart standard of
    // display QA: FOGRA39L.ti3 for the IT8.7/4 chart (type 2), TR002.ti3 for the IT8.7/3 chart (3);
    // empty for any other type.
    static QString chartDataFileName(int type);
    // The data file whose device values, in its order, are the printer chart of a standard chart type
    // (TestChartInfo::testChartType): FOGRA28L.ti3 for 10 ("ECI", the ECI 2002 chart), TR002.ti3 for 11
    // ("IT8.7 3"), FOGRA39L.ti3 for 12 ("IT8.7 4"); empty for any other type.
    static QString printerChartDataFileName(int testChartType);
    // The patch count of a data file the program reads (1617, 928 for TR002.ti3, 1485 for
    // FOGRA28L.ti3); 0 for another name.
    static int patchCountOf(const QString& dataFileName);

    // The path of the first colour folder's file of that name; empty, with the reason (the folders
    // looked through and the package that installs the file), when none holds it.
    static QString findDataFile(const QString& dataFileName, QString& reason);

    // Reads a data file of expectedPatches data sets into patches, in the file's order: each with its
    // sample id, its CMYK values as target (percent) and one measured value under kCondition holding
    // XYZ (Y = 100 for a perfect white) and L*a*b* (D50, 2 degree). patches is changed only on success.
    static bool readDataFile(const QString& path, int expectedPatches, PatchList_t& patches, QString& reason);
    // The CMYK values of a data file, in its order (readDataFile's targets).
    static bool readDeviceValues(const QString& path, int expectedPatches, DeviceValues& values, QString& reason);

    // Why a reference printing condition has no published data to be made from: empty when its data
    // file is installed; "no published data" for a condition of which none is published; "install
    // icc-profiles-free" when the package is missing. longReason, when given, receives the sentence.
    static QString unavailableNote(const QString& condition, QString* longReason = nullptr);

    // Writes a CxF3 measurement document of the condition's published data at path (a fresh file the
    // caller moves into place): the patches as readDataFile gives them, titled with the condition and
    // selected for kCondition. A measurement document holds spectra and L*a*b*: the file's L*a*b*
    // values are the measurements every comparison reads; its XYZ values are checked, not kept.
    static bool writeReference(const QString& condition, const QString& path, QString& reason);
    // Writes a CxF3 patch set of the device values at path, titled title, of the chart type
    // testChartType (10-12, so that the chart made again is the same standard chart; -1 leaves the
    // record's own): the patches,
    // placed column by column in columns of 50, as the chart's target colours and its core group.
    static bool writeChart(const DeviceValues& values, const QString& title, int testChartType, const QString& path,
                           QString& reason);
};
