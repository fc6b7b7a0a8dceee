#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The chart files and reference measurements of display QA's printed-chart standards (types 0-3 of
// DisplayStandardPatchSetModel): their file names, the workspace folders they are read from, and
// putting into those folders the documents the build makes and those made from the system's
// published data (PublishedPrintingConditions; see data/README.md). A file of the same name in the
// workspace is never replaced, so a user's own chart or reference wins.
class StandardSetFiles
{
public:
    static constexpr int kFirstFileStandard = 0;
    static constexpr int kLastFileStandard = 3;

    // The chart file's name of a file standard ("... .txf"); empty for any other type.
    static QString chartFileName(int type);
    // The workspace folder that holds it: CMYK "WedgeLayouts" for types 0 and 1, CMYK "TestCharts"
    // for 2 and 3 (created when missing); empty for any other type.
    static QString chartFolder(int type);
    // The CMYK "ReferenceMeasurements" folder (created when missing).
    static QString referenceFolder();
    // "<reference folder>/<name>.mxf"; empty when the name is empty or holds a path separator.
    static QString referencePath(const QString& referenceName);

    // The folder with the built documents: $LUMEROC_DATA_DIR/patchsets, the installed
    // share/lumeroc/patchsets beside the program, or the build's own folder; empty when none has them.
    static QString builtFolder();
    // Puts every chart file and reference the workspace lacks into its folder: the built control
    // strip and media wedge and the built references copied, the IT8 charts (types 2 and 3) made from
    // the published data (writePublishedChart) and the reference printing conditions of published
    // data written (installPrintingConditions). Returns the names put there; problems, when given,
    // receives a sentence for each file that could not be made (its data missing or unreadable).
    static QStringList installIntoWorkspace(QStringList* problems = nullptr);
    // Writes "<condition>.mxf" into the reference folder for each reference printing condition whose
    // published data is installed (PublishedPrintingConditions) and which the folder lacks, each
    // written whole or not at all. Returns the names written; problems as above.
    static QStringList installPrintingConditions(QStringList* problems = nullptr);
    // The chart file of an IT8 standard (2: IT8.7/4, 3: IT8.7/3) made at path from the device values
    // of its published data, in their order; false with the reason (the data missing and the package
    // that installs it, or what is wrong with the file) otherwise.
    static bool writePublishedChart(int type, const QString& path, QString& reason);
    // The printer chart of a standard chart type (10 "ECI", 11 "IT8.7 3", 12 "IT8.7 4") made at path
    // from the device values of its published data, in their order, titled title; false with the
    // reason otherwise.
    static bool writePrinterChart(int testChartType, const QString& title, const QString& path, QString& reason);
    // Puts the three standard printer charts (ECI 2002, IT8.7/3 and IT8.7/4, made from the published
    // data) into the CMYK "TestCharts" folder where it lacks them, for the printer workflows' charts:
    // "ECI 2002 CMYK visual.txf" and the two IT8 chart files of display QA. Returns the names written;
    // problems, when given, receives a sentence for each chart that could not be made.
    static QStringList installPrinterCharts(QStringList* problems = nullptr);
    // The reference names (".mxf" base names) in the reference folder, sorted.
    static QStringList referenceNames();
    // The references a file standard is offered with: the standard's reference printing conditions
    // (referencePrintingConditions) that the reference folder holds, in their list order, then the
    // folder's references that name no printing condition, sorted. A printing condition of another
    // standard, and one the folder lacks, is not offered. None for a type that is no file standard.
    static QStringList referenceNames(int type);
};

// The standard printing conditions that name a reference of a standard patch-set kind, in list
// order by key (0 and 2: the three US conditions; 1 and 3: all 26; any other kind: none). The names
// are fixed texts, not translated.
QMap<int, QString> referencePrintingConditions(int standard);
