/*
 * Gives access to the cells of a uniformity record, takes measured patches back into them and
 * sends the display's correction data to its controller. A cell is a map of patches, and the patch
 * with key 0, the white, supplies the row and column by which the cell is found. For the
 * correction, gridMeasurements collects the whites' targets and readings, controllerTriples turns
 * engine colours into plain numbers, and applyUniformityCorrection passes them on in a fixed order
 * and reports the result through sgUniformityComplete.
 */
#include "DisplayUniformityPageModel.h"

#include "BaseDisplayController.h"
#include "ColorValue.h"
#include "Corvex.h"
#include "Customization.h"
#include "DisplayControllerTable.h"
#include "DisplayLog.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementModel.h"
#include "DisplayUniformityInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "WorkFlow.h"
#include "XYZColorValue.h"

#include <QApplication>

namespace {

// The key under which readings are fetched from a patch. Storing, logging and the grid export
// share it, so they look at the same reading.
constexpr int kEmissive = 5;

// Pads to eight characters with four decimals so that log columns line up: 95.047 becomes "
// 95.0470". Longer numbers are not cut, so 1234.5 takes nine characters.
QString number(double value)
{
    return QStringLiteral("%1").arg(value, 8, 'f', 4, QLatin1Char(' '));
}

// Engine colours as the controller takes them: RGB targets as they are, XYZ readings as (Y, x, y).
bool controllerTriples(const QVector<KvColorRef>& colors, bool xyzToYxy, std::vector<double>& out)
{
    // Results are appended to out, and a failure part way leaves the earlier triples in it. The
    // caller must drop out when this returns false.
    for (KvColorRef color : colors) {
        int status = 0;
        if (!color || KvColorGetNumberOfCoordinates(color, &status) != 3 || status != 0)
            return false;
        double c[3] = {0, 0, 0};
        KvColorGetCoordinates(color, c, &status);
        if (status != 0)
            return false;
        if (xyzToYxy) {
            // Luminance goes first and the chromaticities after it. XYZ of 95, 100, 105 has the
            // sum 300 and gives 100, 0.3167, 0.3333.
            const double sum = c[0] + c[1] + c[2];
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // sums; a black reading of 0, 0, 0 would otherwise divide by zero.
            if (!(sum > 0.0))
                return false;
            out.insert(out.end(), {c[1], c[0] / sum, c[1] / sum});
        } else {
            out.insert(out.end(), {c[0], c[1], c[2]});
        }
    }
    // An empty list counts as a failure, so the controller is not handed an empty set.
    return !colors.isEmpty();
}

} // namespace

// The record must not be null and must outlive this model, because the methods below use it
// without a check.
DisplayUniformityPageModel::DisplayUniformityPageModel(DisplayUniformityInfo* record)
    : m_record(record)
{
}

int DisplayUniformityPageModel::gridDimension() const
{
    return m_record->gridDimension();
}

// Returns the record's own list, so changes made through the reference change the record.
QList<QMap<int, KvCT::Patch>>& DisplayUniformityPageModel::recordCells()
{
    return m_record->cells();
}

// Searches the cells one by one for a white at the wanted row and column; cells without a patch 0
// are passed over. The caller gets a copy of the map and hands it back through
// storeCellMeasurements. Without a match, patches is left as it was.
bool DisplayUniformityPageModel::loadCellPatches(const UniformityCell& cell, QMap<int, KvCT::Patch>& patches) const
{
    for (const QMap<int, KvCT::Patch>& candidate : m_record->cells()) {
        const auto white = candidate.constFind(0);
        if (white != candidate.constEnd() && white->location().row() == cell.row
            && white->location().column() == cell.column) {
            patches = candidate;
            return true;
        }
    }
    return false;
}

bool DisplayUniformityPageModel::storeCellMeasurements(QMap<int, KvCT::Patch>& patches)
{
    // Needed because patches.first() further down requires at least one entry.
    if (patches.isEmpty())
        return false;
    for (auto it = patches.begin(); it != patches.end(); ++it) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* spectral = nullptr;
        KvCT::ColorValue* xyz = nullptr;
        // A lookup counts as successful only if it returns true and also sets the pointer. found
        // is tested first in the next two lines, so measured is not used when it is null.
        const bool found = it->measuredColor(kEmissive, measured) && measured;
        const bool hasSpectrum = found && measured->colorValue(KV_CS_SPECTRAL, spectral) && spectral;
        const bool hasXyz = found && measured->colorValue(KV_CS_XYZ, xyz) && xyz;
        if (!hasSpectrum && !hasXyz) {
            displayLog()->info(QStringLiteral("Data measurement data not contain any XYZ or spectral data"));
            return false;
        }
        double kelvin = -1.0;
        // The spectrum is preferred for the colour temperature, and XYZ is used only when there is
        // none. One patch without a usable temperature rejects the whole cell before the record's
        // map is replaced.
        if (hasSpectrum) {
            auto* spectrum = dynamic_cast<KvCT::SpectralColorValue*>(spectral);
            if (!spectrum || !spectrum->colorTemperature(kelvin))
                return false;
        } else {
            KvCT::XYZColorValue* held = nullptr;
            if (!xyz->asXYZ(held) || !held || !held->colorTemperature(kelvin))
                return false;
        }
        measured->setColorTemperature(kelvin);
    }
    // The place comes from the patch with the lowest key, while the record's cells are matched by
    // their patch 0. The incoming patches must therefore carry the location of their cell.
    const KvCT::PatchLocation& at = patches.first().location();
    for (QMap<int, KvCT::Patch>& cell : m_record->cells()) {
        const auto white = cell.constFind(0);
        if (white == cell.constEnd() || white->location().row() != at.row() || white->location().column() != at.column())
            continue;
        // Replaces the whole map instead of merging, so a patch absent from the input disappears
        // from the cell.
        cell = patches;
        logCellMeasurements(at.row(), at.column(), patches);
        return true;
    }
    return false;
}

void DisplayUniformityPageModel::logCellMeasurements(int row, int column, const QMap<int, KvCT::Patch>& patches) const
{
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::XYZColorValue* xyz = nullptr;
        // A patch that lacks its RGB target or an XYZ reading is left out of the log. The store
        // has already happened, so a gap here does not affect it.
        if (!patch.targetColorValue(KV_CS_RGB, target) || !target || !patch.measuredColor(kEmissive, measured)
            || !measured || !measured->colorValue(KV_CS_XYZ, value) || !value || !value->asXYZ(xyz) || !xyz)
            continue;
        displayLog()->info(QStringLiteral("[%1, %2] RGB:\t %3\t %4\t %5\t XYZ:\t %6\t %7\t %8")
                               .arg(row)
                               .arg(column)
                               .arg(number(target->coordinates().value(0)), number(target->coordinates().value(1)),
                                    number(target->coordinates().value(2)), number(xyz->X()), number(xyz->Y()),
                                    number(xyz->Z())));
    }
}

bool DisplayUniformityPageModel::gridSize(int& rows, int& columns) const
{
    // Choice 0 means there is no grid and returns false without a log entry, while an unknown
    // choice is logged. In both cases rows and columns keep the caller's values.
    const int choice = m_record->gridChoice();
    if (choice == 0)
        return false;
    if (choice != 1 && choice != 2) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("This should never happen."));
        return false;
    }
    rows = columns = m_record->gridDimension();
    return true;
}

bool DisplayUniformityPageModel::gridMeasurements(QVector<KvColorRef>& targets, QVector<KvColorRef>& measurements)
{
    // The location is passed in, so LOG_HERE names the line that found the problem and not this
    // lambda.
    auto fail = [](const QMessageLogContext& where, const QString& message) {
        displayLog()->error(where, message);
        return false;
    };
    int rows = 0, columns = 0;
    if (!gridSize(rows, columns))
        return fail(LOG_HERE, QStringLiteral("gridSize failed."));
    QList<QMap<int, KvCT::Patch>>& cells = m_record->cells();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Cells are read row by row: with 5 columns, row 2 and column 3 give index 13. The
            // stored location is not compared here, so the record's list has to be in that order.
            const int index = i * columns + j;
            if (index >= cells.size() || !cells[index].contains(0))
                return fail(LOG_HERE, QStringLiteral("Get uniformity grid target color failed."));
            KvCT::Patch& white = cells[index][0];
            KvCT::ColorValue* target = nullptr;
            if (!white.targetColorValue(KV_CS_RGB, target) || !target)
                return fail(LOG_HERE, QStringLiteral("Get uniformity grid target color failed."));
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* xyz = nullptr;
            if (!white.measuredColor(kEmissive, measured) || !measured || !measured->colorValue(KV_CS_XYZ, xyz) || !xyz)
                return fail(LOG_HERE, QStringLiteral("Get uniformity grid measurement color failed."));
            // Both lists grow together, so equal positions belong to the same cell. After a
            // failure they may be partly filled.
            targets.append(target->kvUpdate());
            measurements.append(xyz->kvUpdate());
        }
    }
    return true;
}

void DisplayUniformityPageModel::setMeasurementModel(DisplayMeasurementModel* model)
{
    m_measurementModel = model;
}

void DisplayUniformityPageModel::setTestPatchesModel(DisplayMeasureTestPatchesModel* model)
{
    m_testPatchesModel = model;
    // Remembers that a model was given even if the pointer later reads null, which lets
    // isCorrectionDue tell a model that has gone from one that was never set. Passing null clears
    // the flag.
    m_testPatchesModelSet = model != nullptr;
}

// The correction through the display's hardware-calibration controller: the profiling run's
// primaries and the grid's whites go to it, then it computes, sends and keeps the correction.
bool DisplayUniformityPageModel::isCorrectionDue() const
{
    const int constructed = int(WorkFlow::lastConstructedType());
    // A test-patch model that has gone took the run's uniformity primaries with it.
    const bool primariesMeasured =
        m_testPatchesModel ? m_testPatchesModel->uniformityPhase() == 2 : !m_testPatchesModelSet;
    // With a test-patch model, its phase must be 2. If none was ever set the primaries count as
    // measured, and if one was set but has gone they do not. The record's switch and a workflow
    // type of 1 or 3 are required as well.
    return m_record->uniformityCorrectionEnabled && (constructed == 1 || constructed == 3) && primariesMeasured;
}

bool DisplayUniformityPageModel::applyUniformityCorrection()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    QVector<KvColorRef> primaryTargets, primaryReadings, gridTargets, gridReadings;
    std::vector<double> primaryRgb, primaryYxy, gridRgb, gridYxy;
    int rows = 0, columns = 0;
    // A controller source set on the model takes precedence over the shared table. The result may
    // be null, which the second branch of the chain tests before the first use.
    BaseDisplayController* controller =
        m_controllerSource ? m_controllerSource() : DisplayControllerTable::instance().displayController();
    // The first step that fails sets the message and skips the rest, so the correction is applied
    // only after the primaries and the grid have been accepted. Targets are passed on as RGB and
    // readings as Y, x, y.
    if (!m_measurementModel || !m_measurementModel->uniformityPrimaryMeasurements(primaryTargets, primaryReadings)
        || !controllerTriples(primaryTargets, false, primaryRgb) || !controllerTriples(primaryReadings, true, primaryYxy))
        failure = QStringLiteral("Could not get primary measurements for uniformity correction.");
    else if (!controller || !controller->uniformitySetPrimaryMeasurements(primaryRgb, primaryYxy))
        failure = QStringLiteral("setUniformityPrimaryMeasurements() failed.");
    else if (!gridMeasurements(gridTargets, gridReadings) || !controllerTriples(gridTargets, false, gridRgb)
             || !controllerTriples(gridReadings, true, gridYxy))
        failure = QStringLiteral("Could not get grid measurements for uniformity correction.");
    else if (!gridSize(rows, columns))
        failure = QStringLiteral("Uniformity gridSize failed.");
    else if (!controller->uniformitySetGridMeasurements(unsigned(rows), unsigned(columns), gridRgb, gridYxy))
        failure = QStringLiteral("setUniformityGridMeasurements() failed.");
    else if (!controller->applyUniformityCorrection())
        failure = QStringLiteral("applyUniformityCorrection() failed.");
    if (!failure.isEmpty())
        displayLog()->error(LOG_HERE, failure);
    // Sent on success and failure alike, while the wait cursor is still up. The method has a
    // single exit, so each cursor override is matched by one restore.
    emit sgUniformityComplete(failure.isEmpty());
    QApplication::restoreOverrideCursor();
    return failure.isEmpty();
}
