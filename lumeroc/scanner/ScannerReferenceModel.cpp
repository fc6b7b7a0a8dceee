/*
 * Loads a reference file and pairs its values with the patches of the scan held by the workflow.
 * loadReferenceFile drives the steps: unpack, read, compare the target types, adapt the scan's
 * list to the layout of the reference, compare the orientation and attach the values. The steps
 * work on local copies, and the workflow's patches and this model's path, type and date are
 * written only after the last step has succeeded. The upside-down flag is the exception: it is
 * cleared at the start of a load and set when the orientation check fails.
 */
#include "ScannerReferenceModel.h"

#include "CGATSFile.h"
#include "CGATSMoldrin5File.h"
#include "CGATSOptionsInfo.h"
#include "ColorValue.h"
#include "Customization.h"
#include "FileUtilities.h"
#include "GzipTextReader.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "OverrideCursor.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerTemporaryFolder.h"
#include "TargetImage.h"
#include "WorkFlow.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

bool isIt8Type(int type)
{
    // Types 4 to 6 are left out, so loadReferenceFile never reduces a 288-patch scan of theirs to
    // 264.
    return type == 2 || type == 3 || (type >= 7 && type <= 12);
}

bool isHctType(int type)
{
    return type >= 13 && type <= 15;
}

// The targets whose orientation no grey ramp tells: the Tintgrid and HCT charts.
bool needsOrientationCheck(int type)
{
    return type == 0 || type == 1 || isHctType(type);
}

// Gives each value its place in ascending order, counted from 1. The input must be free of NaN,
// which would break the ordering std::sort relies on; checkOrientation drops such pairs
// beforehand.
QVector<double> ranks(const QVector<double>& v)
{
    QVector<int> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return v[a] < v[b]; });
    QVector<double> r(v.size());
    for (int i = 0; i < order.size();) {
        int j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        // Equal values at the zero-based places i to j share their mean rank. For 10, 20, 20, 30
        // the tie spans places 1 and 2 and gets (1 + 2) / 2.0 + 1 = 2.5, so the ranks are 1, 2.5,
        // 2.5, 4.
        const double mean = (i + j) / 2.0 + 1;
        for (int k = i; k <= j; ++k)
            r[order[k]] = mean;
        i = j + 1;
    }
    return r;
}

// The luminance of a scan patch's extracted RGB, or NaN without one.
double scanLuminance(const KvCT::Patch& patch)
{
    KvCT::ColorValue* rgb = nullptr;
    if (!patch.targetColorValue(KV_CS_RGB, rgb) || !rgb)
        return std::nan("");
    const QVector<double>& c = rgb->coordinates();
    if (c.size() < 3)
        return std::nan("");
    // The values go in as stored, without linearising; checkOrientation uses the result only for
    // ranking.
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// NaN stands for a patch that yields no Lab value; a 0 would be ranked as a black patch instead of
// being skipped.
double referenceLightness(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* value = nullptr;
    KvCT::LabColorValue lab;
    if (!patch.measuredColorByIndex(0, value) || !value || !value->labValue(lab))
        return std::nan("");
    return lab.L();
}

} // namespace

ScannerReferenceModel::ScannerReferenceModel(ScannerProfileWorkflow* workflow) : m_workflow(workflow) {}

ScannerProfileWorkflow* ScannerReferenceModel::workflow() const
{
    // Without a workflow of its own the model looks up the current one on each call. The result
    // can be null, so callers check it.
    return m_workflow ? m_workflow : WorkFlow::currentScannerProfileWorkflow();
}

// Leaves the upside-down flag alone, so that lastLoadFoundUpsideDown still answers when a failed
// load is followed by a reset.
void ScannerReferenceModel::reset()
{
    m_targetType = -1;
    m_filePath.clear();
    m_date.clear();
    m_loaded = false;
}

bool ScannerReferenceModel::bottomLeftCropPoint(QPoint& point) const
{
    return cropPoint(2, point);
}

bool ScannerReferenceModel::bottomRightCropPoint(QPoint& point) const
{
    return cropPoint(3, point);
}

bool ScannerReferenceModel::cropPoint(int index, QPoint& point) const
{
    const ScannerProfileWorkflow* w = workflow();
    if (!w || !w->targetImage() || !w->targetImage()->hasCropPoints())
        return false;
    point = w->targetImage()->cropPoints().at(index);
    return true;
}

// The copy is named after the part of the file name before the first dot: "chart.a.mrf" becomes
// "chart.tmp", and so would "chart.b.mrf", which then takes the place of the earlier copy.
bool ScannerReferenceModel::decompressReferenceFile(const QString& path, QString& copy, QString& error) const
{
    QByteArray bytes;
    QString why;
    if (!readGzipBytes(path, bytes, &why)) {
        error = tr("Failed to decompress the reference file: %1").arg(path) + QStringLiteral("\n\n") + why;
        return false;
    }
    // In this run's private folder: another process, or another user, never reads or replaces it.
    copy = ScannerTemporaryFolder::filePath(QFileInfo(path).baseName() + QStringLiteral(".tmp"));
    if (copy.isEmpty()) {
        // The folder's own failure is in the scanner log.
        error = tr("Decompressed the reference file but failed to save its contents: %1").arg(path);
        return false;
    }
    if (!FileUtilities::instance()->saveFile(copy, bytes, &why)) {
        error = tr("Decompressed the reference file but failed to save its contents: %1").arg(path) + QStringLiteral("\n\n") + why;
        return false;
    }
    return true;
}

bool ScannerReferenceModel::readReferenceFile(const QString& path, PatchList_t& reference, int& type, QString& date,
                                              QString& error) const
{
    if (!QFile::exists(path)) {
        error = tr("Error finding reference file: \n\n%1").arg(path);
        return false;
    }
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
    if (!reader) {
        error = tr("Error opening reference file: \n\n%1.").arg(path);
        return false;
    }
    OverrideCursor cursor(Qt::WaitCursor);
    QString readPath = path;
    // Owns the converted copy and has to live until the second read is done, because
    // QTemporaryFile removes its file when it is destroyed.
    std::unique_ptr<QTemporaryFile> converted;
    int status = reader->loadReference(readPath, reference);
    if (status == CGATSSingleLine) {
        converted = CGATSFile::convertLineEndingsToTempFile(path);
        if (!converted) {
            error = tr("Error converting the line ends of the reference file: \n\n%1").arg(path);
            return false;
        }
        readPath = converted->fileName();
    }
    // Two cases come here: a single-line file, now read from its converted copy, and any other
    // failure, which gets one more try on the same path. The list is cleared first so that patches
    // left by the first attempt cannot mix with those of the second.
    if (status != CGATSLoaded) {
        reference.clear();
        status = reader->loadReference(readPath, reference);
    }
    if (status != CGATSLoaded) {
        error = tr("Error reading from reference file: \n\n%1").arg(path);
        return false;
    }
    type = CGATSMoldrin5File::referenceTargetType(reader->referenceTargetCode());
    date = reader->productionDate();
    return true;
}

// Treats 288 patches as a field of 264 followed by 24 more. Only the field goes through
// removeVendorPatches, and the last 24 are appended unchanged. The total reaches 264 when 24
// patches leave the field (240 + 24); with another count applyReferencePatches refuses the size
// mismatch. A list of any other size comes back as it is.
PatchList_t ScannerReferenceModel::reduceScanPatchesTo264(const PatchList_t& scan)
{
    if (scan.size() != 288)
        return scan;
    PatchList_t first = scan.mid(0, 264);
    TargetImage::removeVendorPatches(first, 1);
    return first + scan.mid(264);
}

// Fills out in the order of the reference, with scan patches that carry the reference value and
// location. A reference patch without a location, a cell in the scan or a measured colour is
// skipped and not treated as a failure, so out can be shorter than the reference.
bool ScannerReferenceModel::placeHctReferencePatches(const PatchList_t& scan, const PatchList_t& reference,
                                                     PatchList_t& out)
{
    out.clear();
    if (scan.size() < reference.size())
        return false;
    PatchList_t copy = scan;
    for (const KvCT::Patch& ref : reference) {
        const int row = ref.location().row(), column = ref.location().column();
        if (row < 0 || column < 0)
            continue;
        // Locations count from 1 and the scan's list runs row by row with 29 cells to a row: row
        // 2, column 3 is 1 * 29 + 2 = 31.
        const int index = (row - 1) * 29 + (column - 1);
        KvCT::MeasuredColorValue* value = nullptr;
        if (index < 0 || index >= copy.size() || !ref.measuredColorByIndex(0, value) || !value)
            continue;
        KvCT::Patch& patch = copy[index];
        patch.clearMeasuredColors();
        if (!patch.setMeasuredColor(new KvCT::MeasuredColorValue(*value)))
            return false;
        patch.location().setRow(row);
        patch.location().setColumn(column);
        out.append(patch);
    }
    return true;
}

// The ordinary correlation formula applied to ranks, so only the order of the values matters: the
// same order gives 1, the reverse order -1. Entries beyond the length of the shorter list are
// ignored.
double ScannerReferenceModel::rankCorrelation(const QVector<double>& a, const QVector<double>& b)
{
    const int n = std::min(a.size(), b.size());
    if (n < 2)
        return 0;
    const QVector<double> ra = ranks(a.mid(0, n)), rb = ranks(b.mid(0, n));
    // Holds with ties too, since sharing a mean rank leaves the sum of the ranks unchanged; for
    // four values it is 2.5.
    const double mean = (n + 1) / 2.0;
    double sab = 0, saa = 0, sbb = 0;
    for (int i = 0; i < n; ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    // In a constant list each rank equals the mean, its sum of squares is 0 and the division would
    // be undefined.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

bool ScannerReferenceModel::checkOrientation(int type, const PatchList_t& scan, const PatchList_t& reference,
                                             const QVector<int>& cells, QString& error) const
{
    if (!needsOrientationCheck(type))
        return true;
    // The reference's lightness against the scan's luminance of the cell it is paired with, and of
    // the cell that lies there when the chart is turned by half a turn.
    QVector<double> lightness, placed, turned;
    for (int i = 0; i < reference.size() && i < cells.size(); ++i) {
        // In a grid listed row by row, half a turn takes cell c to size - 1 - c: with 24 patches,
        // cell 0 changes places with 23 and cell 5 with 18. This needs the whole scan, not a list
        // from which patches were picked.
        const int cell = cells[i], opposite = scan.size() - 1 - cells[i];
        if (cell < 0 || cell >= scan.size() || opposite < 0)
            continue;
        const double l = referenceLightness(reference[i]), y = scanLuminance(scan[cell]),
                     yTurned = scanLuminance(scan[opposite]);
        // The pair is dropped from all three lists together, which keeps their indices in step.
        if (std::isnan(l) || std::isnan(y) || std::isnan(yTurned))
            continue;
        lightness.append(l);
        placed.append(y);
        turned.append(yTurned);
    }
    const double asPlaced = rankCorrelation(lightness, placed), asTurned = rankCorrelation(lightness, turned);
    Logger::instance(Customization::instance()->scannerLogFileName())
        ->info(QStringLiteral("reference lightness against the scan: rank correlation %1 as placed, %2 turned")
                   .arg(asPlaced)
                   .arg(asTurned));
    // A tie passes, including 0 against 0 when fewer than two pairs could be used.
    if (asTurned > asPlaced) {
        error = tr("The scan seems to be upside down: its patches follow the reference only when turned by half a turn."
                   "\n\nPlease rotate and rescan your target before you try again.");
        return false;
    }
    return true;
}

bool ScannerReferenceModel::loadReferenceFile(const QString& path, QString& error)
{
    error.clear();
    // Cleared before anything can fail, so that a failure of another kind does not report the
    // finding of an earlier load.
    m_upsideDown = false;
    Logger::instance(Customization::instance()->scannerLogFileName())
        ->info(QStringLiteral("loading reference file for scanner %1").arg(path));

    QString fileToRead = path;
    if (QFileInfo(path).suffix().compare(QLatin1String("mrf"), Qt::CaseInsensitive) == 0 &&
        !decompressReferenceFile(path, fileToRead, error))
        return false;

    PatchList_t reference;
    int referenceType = -1;
    QString date;
    if (!readReferenceFile(fileToRead, reference, referenceType, date, error))
        return false;

    // The type first: a reference of another target changes nothing.
    ScannerProfileWorkflow* w = workflow();
    const int loadedType = w && w->targetImage() ? w->targetImage()->targetType() : -1;
    // The allowance goes one way: a type 9 reference is accepted for a loaded type 8 target, but a
    // type 8 reference is not accepted for a loaded type 9. The same holds for 12 and 11.
    const bool sameTarget = referenceType == loadedType || (referenceType == 9 && loadedType == 8) ||
                            (referenceType == 12 && loadedType == 11);
    if (!w || !sameTarget) {
        error = tr("Target type of the reference must agree with the target type that is loaded.\n\nReference target "
                   "type: %1\n   Loaded target type: %2")
                    .arg(referenceType)
                    .arg(loadedType);
        return false;
    }

    // The scan's list adapted to the reference, on a copy.
    const PatchList_t scan = w->patches();
    PatchList_t paired = scan;
    QVector<int> cells;
    if (isIt8Type(referenceType) && reference.size() == 264 && scan.size() == 288)
        paired = reduceScanPatchesTo264(scan);
    if (isHctType(referenceType)) {
        PatchList_t placed;
        // If the scan has fewer patches than the reference, nothing is placed and cells stays
        // empty. The orientation check then passes with 0 against 0, and applyReferencePatches
        // refuses the differing sizes.
        if (placeHctReferencePatches(scan, reference, placed)) {
            for (const KvCT::Patch& p : placed)
                cells.append((p.location().row() - 1) * 29 + p.location().column() - 1);
            // The placed list serves as both sides: with its values as the reference and, stripped
            // of them, as the scan. That gives both the same length and order, as pairing by index
            // requires.
            reference = placed;
            paired = placed;
            for (KvCT::Patch& p : paired)
                p.clearMeasuredColors();
        }
    } else {
        for (int i = 0; i < paired.size(); ++i)
            cells.append(i);
    }
    // Takes the untouched scan rather than paired, because the cells of an HCT chart are positions
    // in the full grid.
    if (!checkOrientation(referenceType, scan, reference, cells, error)) {
        m_upsideDown = true;
        return false;
    }
    if (!ScannerProfileWorkflow::applyReferencePatches(paired, reference, &error))
        return false;

    // Nothing after this point can return false, so patches and model change together.
    w->setPatches(paired);
    // For a ".mrf" file this is the path of the unpacked copy, not the one passed in.
    m_filePath = fileToRead;
    m_targetType = referenceType;
    m_date = date;
    m_loaded = true;
    return true;
}
