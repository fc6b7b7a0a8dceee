/*
 * Turns the name of a printing condition or a chart type into a CMYK data file in the system's
 * colour folders, checks what the file holds, and writes patches out as CxF3 documents. Fixed
 * tables give the file name, findDataFile the path and patchCountOf the count that readDataFile
 * insists on. writeReference runs that whole chain itself, while writeChart starts from device
 * values such as readDeviceValues delivers. The functions that take a reason put a sentence into
 * it when they fail. Nothing is cached, so the environment and the folders are looked at afresh on
 * each search.
 */
#include "PublishedPrintingConditions.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "CmykColorValue.h"
#include "Cxf3MeasurementFile1_1.h"
#include "Cxf3PatchSetFile1_1.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "TestChartInfo.h"

#include "Corvex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <functional>
#include <memory>

namespace {

// The conditions of the reference list whose data the package holds, and the file of each.
struct Published
{
    const char* condition;
    const char* file;
};
// patchCountOf gives a file listed here kIt874Patches unless it tests for the name earlier, so an
// entry for a chart of another size needs its own test there.
const Published kPublished[] = {
    {"GRACoL 2006 Coated 1", "TR006.ti3"}, {"SWOP 2006 Coated 3", "TR003.ti3"}, {"SWOP 2006 Coated 5", "TR005.ti3"},
    {"FOGRA39L", "FOGRA39L.ti3"},           {"FOGRA40L", "FOGRA40L.ti3"},
};
// This file also serves as a reference in kPublished; the two below are not in that table, which
// is why patchCountOf names them itself.
const char* const kIt874ChartFile = "FOGRA39L.ti3";
const char* const kIt873ChartFile = "TR002.ti3";
const char* const kEciChartFile = "FOGRA28L.ti3";

// Patches are placed column by column in columns of this many rows, as the build's charts are.
constexpr int kRowsPerColumn = 50;

// Index, row and column count from 0: index 49 lands in row 49 of column 0, index 50 in row 0 of
// column 1, and index 123 in row 23 of column 2.
void place(KvCT::Patch& patch, int index)
{
    patch.setIndex(index);
    patch.location().setPage(1);
    patch.location().setRow(index % kRowsPerColumn);
    patch.location().setColumn(index / kRowsPerColumn);
}

// Both limits belong to the range; NaN and the infinities fail.
bool inRange(double v, double low, double high)
{
    return std::isfinite(v) && v >= low && v <= high;
}

// The CMYK target and the first measured value's Lab and XYZ of a read patch, checked against what
// the published files hold; empty when they are fit, else what is wrong.
QString checkPatch(const KvCT::Patch& patch)
{
    KvCT::ColorValue* cmyk = nullptr;
    // The size test is what lets readDeviceValues take four coordinates later without testing
    // again.
    if (!patch.targetColorValue(KV_CS_CMYK, cmyk) || !cmyk || cmyk->coordinates().size() != 4)
        return QStringLiteral("it has no CMYK_C, CMYK_M, CMYK_Y and CMYK_K values");
    for (double v : cmyk->coordinates())
        if (!inRange(v, 0, 100))
            return QStringLiteral("a CMYK value is %1, outside 0 to 100").arg(v);
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* lab = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    // Only the first measured value counts, and it must carry both Lab and XYZ; readDataFile
    // relies on its presence after this check.
    if (!patch.measuredColorByIndex(0, measured) || !measured || !measured->colorValue(KV_CS_LAB, lab) || !lab
        || !measured->colorValue(KV_CS_XYZ, xyz) || !xyz)
        return QStringLiteral("it has no XYZ_X, XYZ_Y, XYZ_Z and LAB_L, LAB_A, LAB_B values");
    const QVector<double> l = lab->coordinates();
    // The size is tested first, so the three indexes after it are reached only when they exist.
    if (l.size() != 3 || !inRange(l[0], 0, 100) || !inRange(l[1], -200, 200) || !inRange(l[2], -200, 200))
        return QStringLiteral("its L*a*b* value is outside L* 0 to 100, a* and b* -200 to 200");
    for (double v : xyz->coordinates())
        if (!inRange(v, 0, 200))
            return QStringLiteral("an XYZ value is %1, outside 0 to 200").arg(v);
    return QString();
}

// A CMYK chart of the patches, titled title.
TestChartInfo cmykChart(const QString& title, const PatchList_t& patches)
{
    TestChartInfo chart;
    chart.reset();
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setTitleString(title);
    chart.setCorePatches(patches);
    return chart;
}

// Runs write, which writes the document at path; false, with why in reason, when it fails or throws.
bool written(const QString& path, QString& reason, const std::function<bool()>& write)
{
    try {
        if (write())
            return true;
        // A plain false from write carries no cause, so the message points to the log; an
        // exception brings its own text below.
        reason = QStringLiteral("%1 cannot be written (see the log).").arg(path);
    } catch (const std::exception& e) {
        reason = QStringLiteral("%1 cannot be written: %2").arg(path, QString::fromUtf8(e.what()));
    }
    return false;
}

QString chartNameOf(int patches)
{
    return patches == PublishedPrintingConditions::kIt873Patches ? QStringLiteral("IT8.7/3") : QStringLiteral("IT8.7/4");
}

} // namespace

const char* const PublishedPrintingConditions::kPackage = "icc-profiles-free";

// The user's folder comes before the system's, and findDataFile searches in this order, so a
// user's copy of a file wins over an installed one.
QStringList PublishedPrintingConditions::colorFolders()
{
    QStringList bases;
    const QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // HOME is the fallback when XDG_DATA_HOME is unset, empty or relative; if neither gives an
    // absolute path, there is no user folder.
    if (QDir::isAbsolutePath(dataHome))
        bases << dataHome;
    else if (const QString home = QString::fromLocal8Bit(qgetenv("HOME")); QDir::isAbsolutePath(home))
        bases << home + QStringLiteral("/.local/share");
    // The default applies only to an unset or empty variable; a list of nothing but relative
    // entries yields no system folder.
    QString dirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    // Empty and relative entries are dropped: "/opt/share::share" leaves only /opt/share.
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            bases << dir;
    QStringList folders;
    // Cleaning the paths makes "/usr/share/" and "/usr/share" the same text, so that
    // removeDuplicates can merge them; the earlier place in the order is kept.
    for (const QString& base : bases)
        folders << QDir::cleanPath(base + QStringLiteral("/color/icc"));
    folders.removeDuplicates();
    return folders;
}

// The name must match exactly, case included. An empty result means that nothing is published for
// the condition, which unavailableNote and writeReference test for.
QString PublishedPrintingConditions::dataFileName(const QString& condition)
{
    for (const Published& p : kPublished)
        if (condition == QLatin1String(p.condition))
            return QString::fromLatin1(p.file);
    return QString();
}

QString PublishedPrintingConditions::chartDataFileName(int type)
{
    switch (type) {
    case 2: return QString::fromLatin1(kIt874ChartFile);
    case 3: return QString::fromLatin1(kIt873ChartFile);
    default: return QString();
    }
}

// These type numbers differ from those of chartDataFileName: 12 here and 2 there give the same
// file, as do 11 and 3.
QString PublishedPrintingConditions::printerChartDataFileName(int testChartType)
{
    switch (testChartType) {
    case 10: return QString::fromLatin1(kEciChartFile);
    case 11: return QString::fromLatin1(kIt873ChartFile);
    case 12: return QString::fromLatin1(kIt874ChartFile);
    default: return QString();
    }
}

int PublishedPrintingConditions::patchCountOf(const QString& dataFileName)
{
    if (dataFileName == QLatin1String(kIt873ChartFile))
        return kIt873Patches;
    if (dataFileName == QLatin1String(kEciChartFile))
        return kEciPatches;
    for (const Published& p : kPublished)
        if (dataFileName == QLatin1String(p.file))
            return kIt874Patches;
    // An unknown name has no expected count.
    return 0;
}

QString PublishedPrintingConditions::findDataFile(const QString& dataFileName, QString& reason)
{
    const QStringList folders = colorFolders();
    for (const QString& folder : folders) {
        // exists() follows links and is false for a dangling one; the isSymLink test makes such a
        // link count as found, and readDataFile then reports it as not existing.
        const QString path = QDir(folder).filePath(dataFileName);
        // The first folder that has the name is the one read: a file there that cannot be read is
        // reported by the reader, not passed over for another folder's.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            return path;
    }
    reason = QStringLiteral("The published data %1 is in none of the colour folders (%2); the package %3 installs it.")
                 .arg(dataFileName, folders.join(QStringLiteral(", ")), QString::fromLatin1(kPackage));
    return QString();
}

// Works on a local list and assigns patches only at the end, so a failure at any data set leaves
// the caller's list as it was.
bool PublishedPrintingConditions::readDataFile(const QString& path, int expectedPatches, PatchList_t& patches,
                                               QString& reason)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        reason = info.exists() ? QStringLiteral("%1 is not a regular file.").arg(path)
                               : QStringLiteral("%1 does not exist.").arg(path);
        return false;
    }
    CGATSOptionsInfo options;
    options.version = CGATSQuorlenSpectral;
    std::unique_ptr<CGATSFile> reader(CGATSFile::create(options));
    CGATSHeaderInfo header;
    PatchList_t read;
    // A missing reader is treated like a failed load; the cast gives both branches the type int.
    const int status = reader ? reader->loadUnattended(path, header, read) : int(CGATSError);
    if (status == CGATSSingleLine) {
        reason = QStringLiteral("%1 is not a CGATS file of data sets: it is all on one line.").arg(path);
        return false;
    }
    if (status != CGATSLoaded) {
        // The reader's own explanation is preferred, with a general one when it has none.
        const QString why = reader ? reader->readFailure() : QString();
        reason = QStringLiteral("%1 cannot be read as CGATS data: %2")
                     .arg(path, why.isEmpty() ? QStringLiteral("it is no CGATS file.") : why);
        return false;
    }
    // The count must match exactly, so a truncated file or one for another chart is refused before
    // its patches are looked at.
    if (read.size() != expectedPatches) {
        reason = QStringLiteral("%1 holds %2 data sets; the %3 chart it is published for has %4.")
                     .arg(path)
                     .arg(read.size())
                     .arg(chartNameOf(expectedPatches))
                     .arg(expectedPatches);
        return false;
    }
    for (int i = 0; i < read.size(); ++i) {
        KvCT::Patch& patch = read[i];
        const QString wrong = checkPatch(patch);
        if (!wrong.isEmpty()) {
            // Data sets are numbered from 1 in the message: a fault at i = 0 is reported as data
            // set 1.
            reason = QStringLiteral("%1, data set %2: %3.").arg(path).arg(i + 1).arg(wrong);
            return false;
        }
        KvCT::MeasuredColorValue* measured = nullptr;
        patch.measuredColorByIndex(0, measured);
        // checkPatch has refused patches without a first measured value, so the pointer is set
        // here. The condition is the one writeReference selects for its chart.
        measured->setMeasurementCondition(kCondition);
        // A positive sample number from the file is kept; otherwise the position counts, so the
        // first patch gets 1.
        if (patch.location().sampleId() <= 0)
            patch.setSampleId(i + 1);
        // Index and location are always replaced, whatever the file said about them.
        place(patch, i);
    }
    patches = read;
    return true;
}

bool PublishedPrintingConditions::readDeviceValues(const QString& path, int expectedPatches, DeviceValues& values,
                                                   QString& reason)
{
    PatchList_t patches;
    if (!readDataFile(path, expectedPatches, patches, reason))
        return false;
    DeviceValues read;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* cmyk = nullptr;
        // The result needs no test, because readDataFile lets only patches with four CMYK
        // coordinates through.
        patch.targetColorValue(KV_CS_CMYK, cmyk);
        const QVector<double> c = cmyk->coordinates();
        // The order is C, M, Y, K, each from 0 to 100.
        read.append({c[0], c[1], c[2], c[3]});
    }
    values = read;
    return true;
}

// Returns a short note for display, or an empty string when the data file is found; longReason may
// be null.
QString PublishedPrintingConditions::unavailableNote(const QString& condition, QString* longReason)
{
    const QString file = dataFileName(condition);
    if (file.isEmpty()) {
        if (longReason)
            *longReason = QCoreApplication::translate("PublishedPrintingConditions",
                                                      "No characterisation data of %1 is published in a package of the system.")
                              .arg(condition);
        return QCoreApplication::translate("PublishedPrintingConditions", "no published data");
    }
    QString reason;
    // Only the file's presence is checked, not its content: a damaged file gives no note here and
    // is reported when readDataFile reads it.
    if (!findDataFile(file, reason).isEmpty())
        return QString();
    if (longReason)
        *longReason = reason;
    return QCoreApplication::translate("PublishedPrintingConditions", "install %1").arg(QString::fromLatin1(kPackage));
}

bool PublishedPrintingConditions::writeReference(const QString& condition, const QString& path, QString& reason)
{
    const QString file = dataFileName(condition);
    if (file.isEmpty()) {
        // Called for the long reason alone; the short note is dropped.
        unavailableNote(condition, &reason);
        return false;
    }
    const QString source = findDataFile(file, reason);
    PatchList_t patches;
    // The order matters: with no path the read is skipped, and the reason findDataFile gave stays
    // in place.
    if (source.isEmpty() || !readDataFile(source, patchCountOf(file), patches, reason))
        return false;
    TestChartInfo chart = cmykChart(condition, patches);
    // No instrument of ours read them: their standard is unknown, and they are taken as they are.
    chart.setCalibrationStandard(0);
    chart.setSelectedMeasurementCondition(kCondition);
    return written(path, reason, [&] {
        // The document is created inside the callback so that an exception thrown on creation also
        // ends up in reason.
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, 3));
        // The cast gives null for a missing document as well as for one of another class, and both
        // count as a failed write.
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
        return current && current->saveMeasurementsToFile(chart, {});
    });
}

// Values are taken in the given order and not range-checked here; an empty list still goes on to
// write a chart without patches.
bool PublishedPrintingConditions::writeChart(const DeviceValues& values, const QString& title, int testChartType,
                                             const QString& path, QString& reason)
{
    PatchList_t patches;
    for (int i = 0; i < values.size(); ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(values.at(i).data(), 4));
        // Sample numbers start at 1 but places at 0: the third value gets sample 3 in row 2 of
        // column 0.
        patch.setSampleId(i + 1);
        place(patch, i);
        patches << patch;
    }
    TestChartInfo chart = cmykChart(title, patches);
    // A negative type means none was given, and the chart keeps the type it has.
    if (testChartType >= 0)
        chart.setTestChartType(testChartType);
    return written(path, reason, [&] {
        // The patches as the chart's "Target" colours (what a whole patch set is read from) and as
        // its core group, with the chart's settings.
        Cxf3PatchSetFile1_1 file(nullptr);
        // The steps run in order and stop at the first failure, so writeFile is reached only once
        // the colours and the chart settings are in the document.
        return file.addTargetColors(Cxf3PatchSetFile::targetType, KV_CS_CMYK, patches) && file.saveTestChartInfo(chart)
            && file.writeFile(path);
    });
}
