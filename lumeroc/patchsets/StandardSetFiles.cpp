/*
 * Fills the workspace with the chart files and reference measurements it lacks, and answers which
 * names and folders belong to a standard. The install functions all write through
 * writeWhenMissing, handing it a function that either copies a built document or makes one from
 * the published data. Published charts go from a standard's type to a chart type, then to a data
 * file, its device values and the written document. The reference names offered are read from the
 * folder at each call, so new files count at once.
 */
#include "StandardSetFiles.h"

#include "FileUtilities.h"
#include "PublishedPrintingConditions.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Indexed by the standard's type, 0 to 3, so the order is fixed; isFileStandard must be checked
// before indexing. The first two names are also looked up in the built folder and have to match
// the files there exactly.
const char* const kChartFiles[] = {
    "IDEAlliance ISO 12647-7 Digital Control Strip 2009 Spectrel.txf",
    "Ugra-FOGRA Mediawedge CMYK v3 AED Spectrel.txf",
    "IT8.7-4 CMYK visual 1P Tabro.txf",
    "IT8.7-3 CMYK visual 1P Kelt Scan Moldrin5.txf",
};

bool isFileStandard(int type)
{
    return type >= StandardSetFiles::kFirstFileStandard && type <= StandardSetFiles::kLastFileStandard;
}

QStringList filesIn(const QString& folder, const QString& pattern)
{
    // QDir takes an empty path as the current directory, which would list unrelated files.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// Written beside the target first and moved into place only when whole and while the name is free: a
// half-written file never shows under its own name, and a file of that name is never replaced.
bool writeWhenMissing(const QString& folder, const QString& name, QString& reason,
                      const std::function<bool(const QString& partial, QString& reason)>& write)
{
    // A false result has two meanings that callers tell apart by the reason: empty when the name
    // is already taken, filled when something failed.
    const QString target = QDir(folder).filePath(name);
    // exists() follows links and is false for a link whose target is gone; the second test makes
    // such a link count as a taken name too.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("The folder %1 cannot be made.").arg(folder);
        return false;
    }
    // In the same folder, so that the move is a plain rename. "FOGRA39L.mxf" is first written as
    // ".FOGRA39L.mxf.part", which the "*.mxf" and "*.txf" listings don't match.
    const QString partial = QDir(folder).filePath(QStringLiteral(".%1.part").arg(name));
    // Clears what an interrupted run may have left; QFile::copy refuses to write over an existing
    // file.
    QFile::remove(partial);
    if (!write(partial, reason)) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not replace an existing file. If the target has appeared since the first
    // test, the call fails with the reason left empty, as for a name taken from the start.
    QFile written(partial);
    if (!written.rename(target)) {
        if (!QFileInfo::exists(target))
            reason = QStringLiteral("%1 cannot be moved to %2: %3").arg(partial, target, written.errorString());
        QFile::remove(partial);
        return false;
    }
    return true;
}

// The built document at from, copied in as writeWhenMissing writes.
bool copyWhenMissing(const QString& from, const QString& folder, const QString& name)
{
    QString reason;
    return writeWhenMissing(folder, name, reason, [&from](const QString& partial, QString&) {
        return QFile::copy(from, partial);
    });
}

// The display QA standards whose chart is made from the published data (the two IT8 charts).
bool isPublishedChart(int type)
{
    return !PublishedPrintingConditions::chartDataFileName(type).isEmpty();
}

} // namespace

QString StandardSetFiles::chartFileName(int type)
{
    return isFileStandard(type) ? QString::fromLatin1(kChartFiles[type]) : QString();
}

QString StandardSetFiles::chartFolder(int type)
{
    if (!isFileStandard(type))
        return QString();
    return type <= 1 ? WorkspaceUtilities::wedgeLayoutsFolder(ChartColorSpaceCMYK)
                     : WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK);
}

QString StandardSetFiles::referenceFolder()
{
    return WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK);
}

QString StandardSetFiles::referencePath(const QString& referenceName)
{
    // With a separator of either kind the name would point into another folder, so it gets no
    // path. "FOGRA39L" gives "FOGRA39L.mxf" in the reference folder.
    if (referenceName.isEmpty() || referenceName.contains(QLatin1Char('/')) || referenceName.contains(QLatin1Char('\\'))
        || referenceName == QLatin1String("..") || referenceName == QLatin1String("."))
        return QString();
    return QDir(referenceFolder()).filePath(referenceName + QStringLiteral(".mxf"));
}

QString StandardSetFiles::builtFolder()
{
    QString built;
#ifdef LUMEROC_BUILT_STANDARD_SETS_DIR
    built = QStringLiteral(LUMEROC_BUILT_STANDARD_SETS_DIR);
#endif
    // The first candidate holding at least one .txf file wins; a folder with only .mxf files is
    // passed over.
    for (const QString& c : FileUtilities::builtDataFolders(QStringLiteral("patchsets"), built))
        if (!filesIn(c, QStringLiteral("*.txf")).isEmpty())
            return QDir(c).absolutePath();
    return QString();
}

QStringList StandardSetFiles::installIntoWorkspace(QStringList* problems)
{
    QStringList copied;
    const QString source = builtFolder();
    for (int type = kFirstFileStandard; type <= kLastFileStandard; ++type) {
        const QString name = chartFileName(type);
        // Types 2 and 3 are made from published data and never looked for in the built folder;
        // types 0 and 1 are only copied, and are skipped when no built folder is found.
        if (isPublishedChart(type)) {
            QString reason;
            if (writeWhenMissing(chartFolder(type), name, reason, [type](const QString& partial, QString& why) {
                    return writePublishedChart(type, partial, why);
                }))
                copied << name;
            else if (problems && !reason.isEmpty())
                *problems << reason;
            continue;
        }
        const QString from = source.isEmpty() ? QString() : QDir(source).filePath(name);
        if (!from.isEmpty() && QFileInfo::exists(from) && copyWhenMissing(from, chartFolder(type), name))
            copied << name;
    }
    const QString references = referenceFolder();
    // Built references go in before the published ones are written: where both have the same name,
    // the later step finds it taken and the built one stays.
    for (const QString& name : filesIn(source, QStringLiteral("*.mxf")))
        if (copyWhenMissing(QDir(source).filePath(name), references, name))
            copied << name;
    copied << installPrintingConditions(problems);
    return copied;
}

QStringList StandardSetFiles::installPrintingConditions(QStringList* problems)
{
    QStringList written;
    const QString folder = referenceFolder();
    // The last file standard's list holds all 26 conditions, so one pass serves every standard.
    for (const QString& condition : referencePrintingConditions(kLastFileStandard)) {
        // A condition without a published data file is passed over silently; one whose data file
        // is merely not installed goes on and yields a reason.
        if (PublishedPrintingConditions::dataFileName(condition).isEmpty())
            continue;
        const QString name = condition + QStringLiteral(".mxf");
        QString reason;
        if (writeWhenMissing(folder, name, reason, [&condition](const QString& partial, QString& why) {
                return PublishedPrintingConditions::writeReference(condition, partial, why);
            }))
            written << name;
        else if (problems && !reason.isEmpty())
            *problems << reason;
    }
    return written;
}

bool StandardSetFiles::writePublishedChart(int type, const QString& path, QString& reason)
{
    // The IT8.7/4 chart is chart type 12 ("IT8.7 4"), the IT8.7/3 chart 11 ("IT8.7 3").
    const int chartType = type == 2 ? 12 : type == 3 ? 11 : -1;
    // The two numberings run crosswise: standard 2 is chart type 12, standard 3 is chart type 11.
    if (chartType < 0) {
        reason = QStringLiteral("The chart of standard %1 is not made from published data.").arg(type);
        return false;
    }
    // completeBaseName cuts at the last dot only, so the title is "IT8.7-4 CMYK visual 1P Tabro",
    // where baseName would leave "IT8".
    return writePrinterChart(chartType, QFileInfo(chartFileName(type)).completeBaseName(), path, reason);
}

bool StandardSetFiles::writePrinterChart(int testChartType, const QString& title, const QString& path, QString& reason)
{
    const QString file = PublishedPrintingConditions::printerChartDataFileName(testChartType);
    if (file.isEmpty()) {
        reason = QStringLiteral("Chart type %1 is not made from published data.").arg(testChartType);
        return false;
    }
    const QString source = PublishedPrintingConditions::findDataFile(file, reason);
    PublishedPrintingConditions::DeviceValues values;
    // Each step runs only if the one before succeeded, so the reason is that of the first failure
    // and nothing is written at path until the values are read. Type 10, for example, reads
    // FOGRA28L.ti3 and expects 1485 patches.
    return !source.isEmpty()
        && PublishedPrintingConditions::readDeviceValues(source, PublishedPrintingConditions::patchCountOf(file), values,
                                                         reason)
        && PublishedPrintingConditions::writeChart(values, title, testChartType, path, reason);
}

QStringList StandardSetFiles::installPrinterCharts(QStringList* problems)
{
    QStringList written;
    const QString folder = WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK);
    // The two IT8 charts have the same names and folder as in installIntoWorkspace. Whichever
    // function runs first makes them, and the other leaves them without reporting a problem.
    const struct {
        int chartType;
        QString name;
    } charts[] = {{10, QStringLiteral("ECI 2002 CMYK visual.txf")}, {11, chartFileName(3)}, {12, chartFileName(2)}};
    for (const auto& c : charts) {
        QString reason;
        const QString title = QFileInfo(c.name).completeBaseName();
        if (writeWhenMissing(folder, c.name, reason, [&](const QString& partial, QString& why) {
                return writePrinterChart(c.chartType, title, partial, why);
            }))
            written << c.name;
        else if (problems && !reason.isEmpty())
            *problems << reason;
    }
    return written;
}

QStringList StandardSetFiles::referenceNames()
{
    QStringList names;
    for (const QString& file : filesIn(referenceFolder(), QStringLiteral("*.mxf")))
        if (!file.startsWith(QLatin1Char('.')))
            names << QFileInfo(file).completeBaseName();
    return names;
}

QStringList StandardSetFiles::referenceNames(int type)
{
    if (!isFileStandard(type))
        return {};
    // With "FOGRA39L", "House" and "SWOP 2006 Coated 3" in the folder, type 0 gives "SWOP 2006
    // Coated 3", "House": FOGRA39L is a known condition but not one of type 0. Type 1 gives "SWOP
    // 2006 Coated 3", "FOGRA39L", "House".
    const QStringList present = referenceNames();
    QStringList names;
    for (const QString& condition : referencePrintingConditions(type))
        if (present.contains(condition))
            names << condition;
    // Every kind's conditions: the longest list holds them all.
    const QList<QString> conditions = referencePrintingConditions(kLastFileStandard).values();
    // The comparison is case-sensitive, so a file named "fogra39l" is listed here as a name of its
    // own.
    for (const QString& name : present)
        if (!conditions.contains(name))
            names << name;
    return names;
}

QMap<int, QString> referencePrintingConditions(int standard)
{
    // The key is the position in this table ("FOGRA39L" is 11), so a name put in the middle shifts
    // the keys after it. The three US conditions must stay in front, because the short list is
    // simply the first three entries.
    static const char* const kNames[] = {
        "GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5", "FOGRA31L", "FOGRA32L", "FOGRA33L",
        "FOGRA34L", "FOGRA35L", "FOGRA36L", "FOGRA37L", "FOGRA38L", "FOGRA39L", "FOGRA40L", "FOGRA41L",
        "FOGRA42L", "FOGRA43L", "FOGRA44L", "FOGRA45L", "FOGRA46L", "FOGRA47L", "FOGRA9S", "FOGRA48L",
        "FOGRA49L", "FOGRA50L", "FOGRA51", "FOGRA52"};
    // An unknown standard keeps 0 and gets an empty map. The 26 below is the table's full length
    // and has to change with it.
    int count = 0;
    if (standard == 0 || standard == 2)
        count = 3;
    else if (standard == 1 || standard == 3)
        count = 26;
    QMap<int, QString> conditions;
    for (int i = 0; i < count; ++i)
        conditions.insert(i, QString::fromLatin1(kNames[i]));
    return conditions;
}
