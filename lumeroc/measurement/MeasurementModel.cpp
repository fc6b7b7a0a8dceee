/*
 * Sits between the measurement pages and one chart record that the model points at but shares with
 * others: queries and setters pass through to that record, and signals tell the views when to
 * redraw. Before measuring, the generator is rebuilt and the chart geometry taken from it, or
 * patch locations are assigned by a rule that depends on the device. While readings arrive, they
 * are compared with the targets as sRGB colours, for a page or for the whole chart. Finishing
 * converts the calibration standard, settles the measurement condition and fills in missing Lab
 * values. The rest handles the chart-reader layout and the printer and paper names.
 */
#include "MeasurementModel.h"
#include "MeasurementModelShared.h"
#include "PrinterQAInfo.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "Cxf3MeasurementFile.h"
#include "Cxf3MeasurementFile1_1.h"
#include "CxfFile.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "DeviceDependentColorValue.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "ChartColorSpaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace KvCT;

namespace {

// The context comes in from the caller, so the log entry carries the place of the failure and not
// of this helper.
void logError(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

// Devices 5 to 8 are treated as one family: they keep the measurement mode they were given, and
// the chart-reader layout is computed and written for them alone.
bool isTabroDevice(int device)
{
    return device >= 5 && device <= 8;
}

// Pads to four characters with one decimal: 6 becomes " 6.0", 35 becomes "35.0" and 128.5 stays
// "128.5". The "%1" form ignores the user's locale, so the decimal separator is a dot, which
// toFloat() expects when the value is read back.
QString layoutNumber(float v)
{
    return QStringLiteral("%1").arg(double(v), 4, 'f', 1, QLatin1Char(' '));
}

// Whether a patch's target holds an ink beyond the four process inks: the sRGB estimate of a
// target leaves such inks out, so the order check cannot judge the patch by it.
bool holdsExtraInk(const Patch& patch)
{
    ColorValue* target = nullptr;
    if (!patch.targetColorByIndex(0, target) || !target)
        return false;
    // The start is capped at the vector's size, so a target with three coordinates gives an empty
    // range and the answer false. With five coordinates {0, 0, 0, 0, 30} the fifth is looked at
    // and the answer is true.
    const QVector<double>& values = target->coordinates();
    return std::any_of(values.begin() + std::min<int>(4, values.size()), values.end(), [](double v) { return v > 0; });
}

// Where the workflow settings keep a name list and how the chart holds its choice from it.
struct NameListPlace
{
    // Pointers to member functions, so that one set of add, remove and choose methods serves both
    // lists. The first pair is called on the settings, the second pair on the chart.
    QStringList (WorkflowSettings::*names)() const;
    void (WorkflowSettings::*store)(const QStringList&);
    QString (TestChartInfo::*chosen)() const;
    void (TestChartInfo::*choose)(const QString&);
};

// A list other than Printers falls to the papers entry, so a new NameList value needs its own case
// here and in announceNames().
const NameListPlace& placeOf(MeasurementModel::NameList list)
{
    static const NameListPlace printers{&WorkflowSettings::printerNames, &WorkflowSettings::setPrinterNames,
                                        &TestChartInfo::printerName, &TestChartInfo::setPrinterName};
    static const NameListPlace papers{&WorkflowSettings::paperNames, &WorkflowSettings::setPaperNames,
                                      &TestChartInfo::paper, &TestChartInfo::setPaper};
    return list == MeasurementModel::NameList::Printers ? printers : papers;
}

} // namespace

using measurementmodel::syncWorkflowConditions;

MeasurementModel::MeasurementModel(TestChartWrapper* generator, TestChartInfo* chart)
    : m_generator(generator)
    , m_chart(chart)
{
    // Signal connected to signal: listeners can stay with the model and need not know the chart
    // record.
    connect(m_chart, &TestChartInfo::sgTestChartUpdated, this, &MeasurementModel::sgTestChartUpdated);
}

MeasurementModel::~MeasurementModel() = default;

// Overwrites the chart with an edited copy while keeping the identity of an ink record the chart
// only borrows. Others may hold that same pointer, so the new values are written into the borrowed
// object and the chart is pointed back at it, still as a non-owner. The scratch chart must have an
// ink record, since it is dereferenced unchecked.
void MeasurementModel::commitChart(const TestChartInfo& scratch)
{
    PlusNColorInfo* shared = m_chart->plusNColorInfo();
    const bool owned = m_chart->ownsPlusNColorInfo();
    // Copied before the assignment below, so the values are in hand whatever that assignment does
    // to the chart's own pointer.
    PlusNColorInfo inks(*scratch.plusNColorInfo());
    *m_chart = scratch;
    if (!owned && shared) {
        *shared = inks;
        m_chart->setPlusNColorInfo(shared, false);
    }
}

void MeasurementModel::animateSteps()
{
    emit sgAnimateUpdate(StepPatchSet);
    emit sgAnimateUpdate(StepTestChart);
    emit sgAnimateUpdate(StepMeasurement);
}

// A reading under condition 2 decides the mode: 3 when the patch has one, otherwise 2.
int MeasurementModel::deviceControlModeOf(const Patch& patch)
{
    MeasuredColorValue* m2 = nullptr;
    return patch.measuredColor(2, m2) ? 3 : 2;
}

// ---- sources -------------------------------------------------------------------------------------

PatchList_t& MeasurementModel::patches()
{
    return m_chart->patches();
}

int MeasurementModel::rowsOnPage(int page) const
{
    return m_chart->rowsOnPage(page);
}

int MeasurementModel::patchColumns() const
{
    return m_chart->numberPatchColumns();
}

int MeasurementModel::measurementDevice() const
{
    return m_chart->measurementDevice();
}

bool MeasurementModel::usesLegacyTestChart() const
{
    return m_chart->useLegacyTestChart();
}

int MeasurementModel::numberPatchRows() const
{
    return m_chart->numberPatchRows();
}

int MeasurementModel::numberPatchPages() const
{
    // Never less than one page, even before the chart has a layout.
    return std::max(1, m_chart->computedPageCount());
}

void MeasurementModel::setMeasurementMode(int mode)
{
    m_chart->setMeasurementMode(mode);
}

void MeasurementModel::setMeasurementDeviceSerialNumber(int number)
{
    m_chart->setMeasurementDeviceSerialNumber(number);
}

void MeasurementModel::setLowResolutionTestChart(bool on)
{
    m_chart->setLowTestChartResolution(on);
}

void MeasurementModel::clearMeasurements()
{
    m_chart->clearMeasurements();
    emit sgUpdateView();
}

// For a row whose patches stand in columns 3, 4 and 5 the result is 3. A row without patches gives
// 0, the same as a full row, so use expectedPatchesInRow() to tell the two apart.
int MeasurementModel::rowColumnOffset(int page, int row) const
{
    // The first column that holds a patch of the row: 0 on every full row, and on a short row the
    // column after its empty cells, whichever side of the row they are on.
    int first = -1;
    for (const Patch& patch : m_chart->patches()) {
        const PatchLocation& at = patch.location();
        if (at.page() == page && at.row() == row && (first < 0 || at.column() < first))
            first = at.column();
    }
    return std::max(0, first);
}

int MeasurementModel::expectedPatchesInRow(int page, int row) const
{
    int count = 0;
    for (const Patch& patch : m_chart->patches()) {
        const PatchLocation& at = patch.location();
        if (at.page() == page && at.row() == row)
            ++count;
    }
    return count;
}

// Columns count from 0, so the highest one found plus one is the width: patches in columns 0 to 11
// give 12. A page without patches gives 0, which tableColumnsOnPage() replaces by the chart's
// nominal column count.
int MeasurementModel::columnsUsedOnPage(int page) const
{
    int columns = 0;
    for (const Patch& patch : m_chart->patches()) {
        const PatchLocation& at = patch.location();
        if (at.page() == page)
            columns = std::max(columns, at.column() + 1);
    }
    return columns;
}

int MeasurementModel::tableColumnsOnPage(int page) const
{
    const int used = columnsUsedOnPage(page);
    return used > 0 ? used : patchColumns();
}

// ---- finishing and layout ----------------------------------------------------------------------

void MeasurementModel::finalizeMeasurement()
{
    // Runs once the readings are in, and its order matters: the spectra are converted first, so
    // that the Lab values computed at the end come from spectra in their final standard. A control
    // wedge with no anchor standard (-1) skips the conversion but still gets the remaining steps.
    const int from = m_chart->calibrationStandard();
    const int to = m_chart->getAnchorCalibration();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (!(type == WorkflowPrinterQA && to == -1)) {
        // Converted on a copy, all or nothing; the results are then written into the chart's own
        // patches, which stay where they are: the chart page's cells point at them.
        PatchList_t converted = m_chart->patches();
        // A failed conversion ends the whole step: the chart keeps its readings and its standard,
        // no Lab values are added and the view is not told to update.
        if (!convertCalibration(converted, from, to)) {
            logError(LOG_HERE, QStringLiteral("MeasurementModel::finalizeMeasurement(): convertCalibration from %1 to %2 "
                                              "failed.")
                                   .arg(from)
                                   .arg(to));
            return;
        }
        PatchList_t& live = m_chart->patches();
        // The lists are implicitly shared, so if they still share their data the conversion wrote
        // nothing and there is nothing to copy back. The size test keeps the index loop valid for
        // both lists.
        if (!converted.isSharedWith(live) && converted.size() == live.size()) {
            for (int i = 0; i < live.size(); ++i)
                live[i] = converted.at(i);
        }
        // The chart takes the anchor's standard only where its spectra now are in it: measurements
        // for which no conversion is known keep their own standard rather than being relabelled.
        const bool inTarget = to != -1 && (from == to || SpectralColorValue::canConvertCalibration(from, to));
        // With from 0 and to 1 the chart becomes 1 if that conversion is known and stays 0 if not.
        // With to at -1 it stays at from.
        const int result = inTarget ? to : from;
        m_chart->setMeasurementCalibration(result, type);
        emit sgSetMeasurementCalibration(result);
    }
    m_chart->updateSelectedMeasurementCondition();
    syncWorkflowConditions(*m_chart, true);

    PatchList_t& patches = m_chart->patches();
    for (int i = 0; i < patches.size(); ++i) {
        Patch& patch = patches[i];
        // Keeps each patch's stored index equal to its position in the list.
        patch.setIndex(i);
        for (int k = 0; k < patch.measurementCount(); ++k) {
            MeasuredColorValue* measured = nullptr;
            ColorValue* spectrum = nullptr;
            ColorValue* lab = nullptr;
            SpectralColorValue* spectral = nullptr;
            // Walks the readings by position, whatever their conditions. A reading is passed over
            // when it has no spectrum, when it already has a Lab value, which is thus never
            // overwritten, or when its spectrum cannot be used as spectral data.
            if (!patch.measuredColorByIndex(k, measured) || !measured->colorValue(KV_CS_SPECTRAL, spectrum)
                || measured->colorValue(KV_CS_LAB, lab) || !spectrum->asSpectral(spectral))
                continue;
            auto computed = std::make_unique<LabColorValue>();
            // Ownership is released to the reading only after the conversion has succeeded;
            // otherwise the unique_ptr deletes the unused value.
            if (spectral->convertTo(*computed, 1, 0))
                measured->addColorValue(computed.release());
        }
    }
    emit sgUpdateView();
}

// A control wedge keeps its patch places unless force is set, because updatePatchLayout() would
// overwrite the places taken from the printed layout. The view is updated in either case and the
// result is true on every path.
bool MeasurementModel::refresh(bool force)
{
    if (!(WorkflowModel::currentWorkflowType() == WorkflowPrinterQA && !force))
        updatePatchLayout();
    emit sgUpdateView();
    return true;
}

void MeasurementModel::rebuildTestChartGenerator()
{
    if (!m_generator)
        return;
    // The generator has to be built from the chart before its geometry can be read back, so these
    // two calls must keep their order.
    m_generator->createTestChartGenerator(m_chart);
    syncChartGeometry();
}

void MeasurementModel::syncChartGeometry()
{
    // The generator writes its layout (pages, columns and rows per page) back into the record as it
    // builds; the reference workflow keeps the layout its file brought. A control wedge is printed by
    // the generator in a grid of its own (its columns fitted to the paper): each patch takes the cell
    // it was printed in, so that a strip's readings land on the patches printed there. A wedge the
    // generator cannot lay out keeps the places it came with.
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (type == WorkflowMeasureReferenceChart || !m_generator)
        return;
    if (type == WorkflowPrinterQA) {
        m_generator->takePrintedLayout(m_chart);
        return;
    }
    // The returned image is not used; the call is made so that the generator builds its layout.
    m_generator->firstPageImage(8, 8);
}

bool MeasurementModel::hasUnmeasuredPatches() const
{
    return m_chart->hasUnmeasuredPatches();
}

bool MeasurementModel::isChartCompletelyMeasured() const
{
    return m_chart->isCompletelyMeasured();
}

bool MeasurementModel::isCurrentChart(const QString& name) const
{
    return name.compare(m_chart->titleString(), Qt::CaseInsensitive) == 0;
}

bool MeasurementModel::isEasyPrinterWorkflow() const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    return type == WorkflowPrinterProfileEasy || type == WorkflowEasyPrinterMeasurement
        || type == WorkflowConsumerPrinterProfile;
}

int MeasurementModel::measurementMode() const
{
    return m_chart->measurementMode();
}

int MeasurementModel::controlWedgeType() const
{
    // Without printer QA data the type is -1.
    return m_printerQA ? m_printerQA->controlWedgeType() : -1;
}

// Recomputes the places of all patches from the chart's rows and columns, after the measurement
// mode has been brought in line with the device.
void MeasurementModel::updatePatchLayout()
{
    adjustMeasurementMode();
    const int rows = m_chart->numberPatchRows();
    const int columns = m_chart->numberPatchColumns();
    const int perPage = rows * columns;
    // Rounds up: 100 patches on pages of 6 by 8 give (100 + 47) / 48 = 3 pages. A grid without
    // cells counts as one page, which also avoids dividing by zero.
    const int pages = perPage > 0 ? (m_chart->patchCount() + perPage - 1) / perPage : 1;
    assignPatchLocations(pages, rows, columns);
}

// Devices 0, 1 and 5 to 8 keep the mode that was chosen. Device 3 keeps it too, except that mode 0
// becomes 2. Every other device is put into mode 1.
void MeasurementModel::adjustMeasurementMode()
{
    const int device = m_chart->measurementDevice();
    if (device == 0 || device == 1 || isTabroDevice(device))
        return;
    if (device == 3) {
        if (m_chart->measurementMode() == 0)
            m_chart->setMeasurementMode(2);
        return;
    }
    m_chart->setMeasurementMode(1);
}

void MeasurementModel::assignPatchLocations(int pages, int rows, int columns)
{
    assignLocations(*m_chart, pages, rows, columns);
}

// Three numbering schemes, picked by device. Devices 0 and 1 spread the patches over just as many
// rows as they need: 50 patches in 8 columns give 7 rows, so patch 7 starts column 1. For devices
// 2 and 3 a column runs down through all pages before the next one starts. Devices 4 to 8 and 10
// fill one page completely before the next. For a device outside these groups the locations stay
// as they are.
void MeasurementModel::assignLocations(TestChartInfo& chart, int pages, int rows, int columns) const
{
    const int device = chart.measurementDevice();
    const int n = chart.patchCount();
    if (device == 0 || device == 1) {
        if (columns > 0)
            assignPatchLocationsByColumn(&chart, pages, (n + columns - 1) / columns, columns);
    } else if (device == 2 || device == 3) {
        assignPatchLocationsByColumn(&chart, pages, pages * rows, columns);
    } else if ((device >= 4 && device <= 8) || device == 10) {
        PatchList_t& patches = chart.patches();
        for (int q = 0; q < pages; ++q) {
            for (int r = 0; r < rows; ++r) {
                for (int s = 0; s < columns; ++s) {
                    // Patches run down the columns within a page. With 10 rows and 5 columns,
                    // index 63 is 1 * 50 + 1 * 10 + 3: page 2, column 1, row 3. Pages are stored
                    // from 1, rows and columns from 0. Cells past the last patch are skipped.
                    const int index = q * rows * columns + s * rows + r;
                    if (index >= patches.size())
                        continue;
                    PatchLocation& location = patches[index].location();
                    location.setRow(r);
                    location.setColumn(s);
                    location.setPage(q + 1);
                }
            }
        }
    }
}

// Treats the pages as one tall grid of totalRows rows that is filled column by column, then cut
// into pages. With 10 rows per page and 20 rows in all, patch 35 lies in column 1 at overall row
// 15, which is page 2, row 5.
void assignPatchLocationsByColumn(TestChartInfo* chart, int /*pages*/, int totalRows, int columns)
{
    if (!chart || totalRows <= 0)
        return;
    const int rowsPerPage = chart->numberPatchRows();
    // The page and row of each overall row.
    QVector<QPair<int, int>> rowPlace(totalRows);
    int page = 1, row = 0;
    for (int j = 0; j < totalRows; ++j) {
        // If the chart reports no rows per page, the page never changes and all rows stay on page
        // 1.
        if (row >= rowsPerPage && rowsPerPage > 0) {
            ++page;
            row = 0;
        }
        rowPlace[j] = {page, row};
        ++row;
    }
    PatchList_t& patches = chart->patches();
    for (int g = 0; g < patches.size(); ++g) {
        const int column = g / totalRows;
        // Patches beyond the last allowed column keep the location they had.
        if (columns > 0 && column >= columns)
            break;
        PatchLocation& location = patches[g].location();
        location.setColumn(column);
        location.setRow(rowPlace[g % totalRows].second);
        location.setPage(rowPlace[g % totalRows].first);
    }
}

// Judged by the first patch alone, on the assumption that all patches carry the same kinds of
// target. An empty chart has none.
bool MeasurementModel::hasDeviceTargets() const
{
    if (m_chart->patchCount() == 0)
        return false;
    const Patch& first = m_chart->patches().first();
    for (int i = 0; i < first.targetColors().size(); ++i) {
        ColorValue* value = nullptr;
        if (first.targetColorByIndex(i, value) && dynamic_cast<DeviceDependentColorValue*>(value))
            return true;
    }
    return false;
}

PatchList_t MeasurementModel::measurementPatches() const
{
    return m_chart->patchList();
}

// ---- calibration standard and condition --------------------------------------------------------

void MeasurementModel::setSelectedMeasurementCondition(int condition)
{
    // The chart is set first, then entry 0 of the running workflow is replaced. If the workflow
    // reports that the condition was changed in its dialog, its value wins and is written back to
    // the chart. Without a current workflow only the chart changes.
    m_chart->setSelectedMeasurementCondition(condition);
    if (WorkFlow* workflow = WorkFlow::current()) {
        workflow->removeMeasurementConditionEntry(0);
        workflow->setMeasurementCondition(0, condition);
        if (workflow->conditionChangedInDialog())
            m_chart->setSelectedMeasurementCondition(workflow->measurementCondition(0));
    }
    emit sgUpdateView();
}

// Sets both the anchor and the chart's standard to -1, the value finalizeMeasurement() takes as no
// target to convert to.
void MeasurementModel::resetMeasurementCalibration(bool doIt)
{
    if (!doIt)
        return;
    m_chart->setAnchorCalibration(-1);
    m_chart->setCalibrationStandard(-1);
    emit sgSetMeasurementCalibration(-1);
}

// Asked before switchToKvgaCalibration(), which clears the readings without asking. Standard 1 is
// the one switched to, so a chart already in it, or one without readings, loses nothing.
bool MeasurementModel::kvgaSwitchClearsMeasurements() const
{
    return m_chart->calibrationStandard() != 1 && m_chart->hasAnyMeasurements();
}

QString MeasurementModel::kvgaSwitchQuestion()
{
    return tr("The chart's measurements were taken in another calibration standard than the instrument measures "
              "in. Press 'OK' to clear them and measure the chart again, or 'Cancel' to keep them.");
}

void MeasurementModel::switchToKvgaCalibration()
{
    // Already in this standard: the readings stay and no signal is sent.
    if (m_chart->calibrationStandard() == 1)
        return;
    // Readings of another standard are never relabelled: what the chart holds is cleared (the page
    // has asked).
    m_chart->clearMeasurements();
    m_chart->setCalibrationStandard(1);
    emit sgSetMeasurementCalibration(1);
    emit sgUpdateView();
}

// Compares the paper's Lab values under conditions 0 and 2. A brightener glows under ultraviolet
// light, which M2 leaves out, so brightened paper reads differently in the two. False also stands
// for "cannot tell": an empty chart, a colour space that is neither RGB nor in the CMYK range, a
// patch without a target, or a missing reading.
bool MeasurementModel::isOpticalBrightenerPresent() const
{
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    const PatchList_t& patches = m_chart->patches();
    if (patches.isEmpty())
        return false;
    // The paper is the lightest patch: the largest RGB sum, or the smallest ink sum (from 1020).
    const bool rgb = space == ChartColorSpaceRGB;
    if (!rgb && !(space >= ChartColorSpaceCMYK && space <= ChartColorSpaceCMYK4))
        return false;
    int paper = -1;
    int best = rgb ? 0 : 1020;
    for (int i = 0; i < patches.size(); ++i) {
        ColorValue* target = nullptr;
        if (!patches.at(i).targetColorByIndex(0, target))
            return false;
        double sum = 0;
        for (double c : target->coordinates())
            sum += c;
        if (rgb ? sum > best : sum < best) {
            best = int(sum);
            paper = i;
        }
    }
    // No patch beat the starting value, for instance in an RGB chart whose targets are all black.
    if (paper < 0)
        return false;
    MeasuredColorValue *m0 = nullptr, *m2 = nullptr;
    LabColorValue lab0, lab2;
    if (!patches.at(paper).measuredColor(0, m0) || !patches.at(paper).measuredColor(2, m2) || !m0->labValue(lab0)
        || !m2->labValue(lab2)) {
        logError(LOG_HERE, QStringLiteral("MeasurementModel::isOpticalBrightenerPresent(): Couldn't get Lab values."));
        return false;
    }
    const QVector<double>& c0 = lab0.coordinates();
    const QVector<double>& c2 = lab2.coordinates();
    if (c0.size() < 3 || c2.size() < 3)
        return false;
    const double dL = c0[0] - c2[0];
    const double da = c0[1] - c2[1];
    const double db = c0[2] - c2[2];
    // Plain Euclidean distance in Lab. Differences of 0.3, 0.4 and 1.2 give the square root of
    // 1.69, which is 1.3, and count as a brightener; exactly 1.0 does not.
    return std::sqrt(dL * dL + da * da + db * db) > 1.0;
}

// ---- order check ---------------------------------------------------------------------------------

bool MeasurementModel::orderColors(const Patch& patch, int condition, QColor& target, QColor& measured) const
{
    // Turns the reading under the given condition and the first target into sRGB colours that can
    // be compared. Both outputs are written only at the end, so after a false return they hold
    // what the caller put in.
    MeasuredColorValue* value = nullptr;
    if (!patch.measuredColor(condition, value)) {
        logError(LOG_HERE, QStringLiteral("Could not find the illumination mode for measure color"));
        return false;
    }
    RgbColorValue measuredRgb;
    if (!value->convertTo(measuredRgb)) {
        logError(LOG_HERE, QStringLiteral("Could not convert measure color to sRGB"));
        return false;
    }
    ColorValue* targetValue = nullptr;
    RgbColorValue targetRgb;
    if (!patch.targetColorByIndex(0, targetValue) || !targetValue->convertToSrgb(targetRgb)) {
        logError(LOG_HERE, QStringLiteral("Could not convert target color to sRGB"));
        return false;
    }
    auto colour = [](const RgbColorValue& rgb) {
        // Conversion can leave the sRGB range, so each channel is clamped: 260 becomes 1.0 and -4
        // becomes 0.0.
        return QColor::fromRgbF(qBound(0.0, rgb.red() / 255.0, 1.0), qBound(0.0, rgb.green() / 255.0, 1.0),
                                qBound(0.0, rgb.blue() / 255.0, 1.0));
    };
    target = colour(targetRgb);
    measured = colour(measuredRgb);
    return true;
}

// Judges the whole chart at once, so a single patch without a reading under this condition makes
// the result Invalid. checkPageReadings() is the one to use while pages are still to be measured.
MeasureOrder MeasurementModel::checkMeasurementOrderForCondition(int condition)
{
    QList<QColor> targets, measured;
    try {
        for (const Patch& patch : measurementPatches()) {
            QColor target, reading;
            if (!orderColors(patch, condition, target, reading))
                return MeasureOrder_Invalid;
            targets << target;
            measured << reading;
        }
        return checkMeasurementOrder(targets, measured);
    } catch (const Exception&) {
        return MeasureOrder_Invalid;
    }
}

// Judges one page and, when unfit is given, names the patches to look at by their index in the
// chart. Missing readings are reported first and alone, since the order cannot be judged with
// gaps. Where strips are not checked against targets the answer is Forward with an empty list.
MeasureOrder MeasurementModel::checkPageReadings(int condition, int page, QList<int>* unfit)
{
    if (unfit)
        unfit->clear();
    if (!checksStripsAgainstTargets())
        return MeasureOrder_Forward;
    QList<int> onPage, missing;
    QList<QColor> targets, measured;
    MeasureOrder verdict = MeasureOrder_Invalid;
    try {
        const PatchList_t& patches = m_chart->patches();
        for (int i = 0; i < patches.size(); ++i) {
            if (patches.at(i).location().page() != page || holdsExtraInk(patches.at(i)))
                continue;
            QColor target, reading;
            if (!orderColors(patches.at(i), condition, target, reading)) {
                missing << i;
                continue;
            }
            // These three lists grow together, so position k means the same patch in each. They
            // are extended only after orderColors() has returned, which keeps them equal in length
            // if it throws.
            onPage << i;
            targets << target;
            measured << reading;
        }
        if (!missing.isEmpty()) {
            if (unfit)
                *unfit = missing;
            return MeasureOrder_Invalid;
        }
        verdict = checkMeasurementOrder(targets, measured);
    } catch (const Exception&) {
        verdict = MeasureOrder_Invalid;
    }
    if (verdict != MeasureOrder_Invalid || !unfit)
        return verdict;
    // The readings are stored where the page lies in the chart: each is judged in its place.
    double patchLimit = 0, meanLimit = 0;
    orderLimits(patchLimit, meanLimit);
    // The patch limit is tried first; the mean limit serves only if no patch exceeds it. With
    // limits of, say, 80 and 40, distances of 90 and 50 list just the first patch, while 70 and 50
    // list both. The list can stay empty although the verdict is Invalid.
    for (double limit : {patchLimit, meanLimit}) {
        for (int k = 0; k < onPage.size(); ++k)
            if (rgbDistance(targets.at(k), measured.at(k)) > limit)
                *unfit << onPage.at(k);
        if (!unfit->isEmpty())
            break;
    }
    return verdict;
}

// Returns the tolerance set for the chart's kind, RGB or other, and fills in the two limits
// derived from it, so that the order check and the search for unfit patches work with the same
// numbers.
double MeasurementModel::orderLimits(double& patchLimit, double& meanLimit)
{
    const bool rgb = WorkflowModel::currentColorSpace() == ChartColorSpaceRGB;
    WorkflowSettings* settings = WorkflowSettings::instance();
    const double tolerance = rgb ? settings->measurementRGBTolerance() : settings->measurementTolerance();
    patchLimit = measureOrderPatchLimit(tolerance, rgb);
    meanLimit = measureOrderLimit(tolerance, rgb);
    return tolerance;
}

MeasureOrder MeasurementModel::checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured)
{
    double patchLimit = 0, meanLimit = 0;
    const double tolerance = orderLimits(patchLimit, meanLimit);
    // The leading :: is needed: without it the name would find this class's own methods and not
    // the free function.
    return ::checkMeasurementOrder(targets, measured, tolerance, patchLimit, meanLimit);
}

// ---- chart-reader layout -------------------------------------------------------------------------

bool MeasurementModel::computeTabroTestChartInfo(TabroTestChartInfo& out) const
{
    const double w = m_chart->patchSizeWidthMm();
    const double h = m_chart->patchSizeHeightMm();
    if (!isTabroDevice(m_chart->measurementDevice()) || w < 6.0 || h < 6.0)
        return false;
    out.PatchSizeX = float(w);
    out.PatchSizeY = float(h);
    out.NumberOfRows = m_chart->numberPatchRows();
    out.NumberOfColumns = m_chart->numberPatchColumns();
    out.BarSizeX = float(out.NumberOfColumns * w);
    out.ChartSizeX = out.BarSizeX + 28.0f;
    out.BarSizeY = 6.0f;
    out.DistancePaperEdgeToBar = 35.0f;
    out.DistBarToFirstLine = float(h / 2.0 + 9.0);
    out.MarkersDistance = out.BarSizeX + 14.0f;
    out.MarkerPatchDistance = 10.5f;
    return true;
}

// A layout found now is also remembered in m_tabro, and that remembered one is handed out when
// none is found. The result tells whether the remembered layout has rows and columns, so out is
// filled even when the answer is false.
bool MeasurementModel::tabroTestChartInfo(TabroTestChartInfo& out)
{
    // A reference chart keeps the layout its file brought; a control wedge is printed by the
    // generator as any chart (its layout kept when the generator has none, as for a reopened run).
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    // Filled separately, so that an attempt that fails part way cannot disturb the caller's layout
    // or the remembered one.
    TabroTestChartInfo found;
    if (type != WorkflowMeasureReferenceChart
        && ((m_generator && m_generator->tabroTestChartInfo(found))
            || (type != WorkflowPrinterQA && computeTabroTestChartInfo(found)))) {
        out = found;
        m_tabro = found;
    } else {
        out = m_tabro;
    }
    return m_tabro.NumberOfRows != 0 && m_tabro.NumberOfColumns != 0;
}

// True for other devices, since they have nothing to write. False means that a layout was needed
// but none is known, and the attributes are then left as they were. The keys must match those in
// readTabroTestChartInfo().
bool MeasurementModel::writeTabroTestChartInfo(QMap<QString, QString>& attributes)
{
    if (!isTabroDevice(m_chart->measurementDevice()))
        return true;
    TabroTestChartInfo info;
    if (!tabroTestChartInfo(info))
        return false;
    attributes.insert(QStringLiteral("NumberOfRows"), QString::number(info.NumberOfRows));
    attributes.insert(QStringLiteral("NumberOfColumns"), QString::number(info.NumberOfColumns));
    attributes.insert(QStringLiteral("ChartSizeX"), layoutNumber(info.ChartSizeX));
    attributes.insert(QStringLiteral("BarSizeX"), layoutNumber(info.BarSizeX));
    attributes.insert(QStringLiteral("BarSizeY"), layoutNumber(info.BarSizeY));
    attributes.insert(QStringLiteral("DistancePaperEdgeToBar"), layoutNumber(info.DistancePaperEdgeToBar));
    attributes.insert(QStringLiteral("DistBarToFirstLine"), layoutNumber(info.DistBarToFirstLine));
    attributes.insert(QStringLiteral("MarkersDistance"), layoutNumber(info.MarkersDistance));
    attributes.insert(QStringLiteral("PatchSizeX"), layoutNumber(info.PatchSizeX));
    attributes.insert(QStringLiteral("PatchSizeY"), layoutNumber(info.PatchSizeY));
    attributes.insert(QStringLiteral("MarkerPatchDistance"), layoutNumber(info.MarkerPatchDistance));
    return true;
}

// Counterpart of writeTabroTestChartInfo(). A missing key leaves the field at its default, while
// text that is not a number gives 0; with 0 rows or columns the layout counts as absent in
// tabroTestChartInfo().
void MeasurementModel::readTabroTestChartInfo(const QMap<QString, QString>& attributes)
{
    TabroTestChartInfo info;
    auto integer = [&](const char* key, int32_t& field) {
        if (attributes.contains(QLatin1String(key)))
            field = attributes.value(QLatin1String(key)).trimmed().toInt(nullptr, 10);
    };
    auto length = [&](const char* key, float& field) {
        // Trimming takes off the blanks that layoutNumber() pads short values with.
        if (attributes.contains(QLatin1String(key)))
            field = attributes.value(QLatin1String(key)).trimmed().toFloat();
    };
    integer("NumberOfRows", info.NumberOfRows);
    integer("NumberOfColumns", info.NumberOfColumns);
    length("ChartSizeX", info.ChartSizeX);
    length("BarSizeX", info.BarSizeX);
    length("BarSizeY", info.BarSizeY);
    length("DistancePaperEdgeToBar", info.DistancePaperEdgeToBar);
    length("DistBarToFirstLine", info.DistBarToFirstLine);
    length("MarkersDistance", info.MarkersDistance);
    length("PatchSizeX", info.PatchSizeX);
    length("PatchSizeY", info.PatchSizeY);
    length("MarkerPatchDistance", info.MarkerPatchDistance);
    setTabroTestChartInfo(info);
}

// ---- printers and papers -----------------------------------------------------------------------

QStringList MeasurementModel::names(NameList list) const
{
    // The list is read from the settings on each call, so changes made by addName() and
    // removeName() show at once.
    return (WorkflowSettings::instance()->*placeOf(list).names)();
}

// The new name goes to the end of the stored list and becomes the chart's choice. The signal comes
// last, so that a combo box refilled in answer to it finds both already in place.
void MeasurementModel::addName(NameList list, const QString& name)
{
    const NameListPlace& place = placeOf(list);
    (m_chart->*place.choose)(name);
    (WorkflowSettings::instance()->*place.store)(names(list) << name);
    announceNames(list);
}

void MeasurementModel::removeName(NameList list, const QString& name)
{
    const NameListPlace& place = placeOf(list);
    QStringList left = names(list);
    // Takes out one matching entry; a name not in the list leaves it unchanged.
    left.removeOne(name);
    (WorkflowSettings::instance()->*place.store)(left);
    (m_chart->*place.choose)(left.value(0));
    // By now the chart has taken the first name left, whichever was chosen before: removing B from
    // A, B, C selects A. With nothing left, value(0) yields an empty name instead of reading past
    // the end.
    announceNames(list);
}

void MeasurementModel::chooseName(NameList list, const QString& name)
{
    // A null string means no choice and is ignored, while an empty but non-null one is passed on
    // to the chart.
    if (!name.isNull())
        (m_chart->*placeOf(list).choose)(name);
}

QString MeasurementModel::chosenName(NameList list) const
{
    return (m_chart->*placeOf(list).chosen)();
}

void MeasurementModel::announceNames(NameList list)
{
    if (list == NameList::Printers)
        emit sgUpdatePrinterComboBox();
    else
        emit sgUpdatePaperComboBox();
}
