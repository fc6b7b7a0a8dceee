/*
 * Keeps a chart described only by its rows and columns as a grid of identical placeholder patches,
 * lets measurements land on those patches, and saves and restores the whole. Activation or loading
 * first makes the measurement model, which works on the workflow's own chart record through a
 * pointer; attaching then wires workflow, model and pages together, and detaching cuts those
 * connections again. Documents are read into a scratch chart, whose measurements are laid cell by
 * cell on a fresh grid, and only a complete fit replaces the current chart. The page pointers are
 * static, so all workflows share them.
 */
#include "MeasurePrintChartWorkflow.h"

#include "ChartColorSpaces.h"
#include "ChartNames.h"
#include "ColorSample.h"
#include "Customization.h"
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "MeasurementDocument.h"
#include "DefinePatchChartView.h"
#include "Exception.h"
#include "Logger.h"
#include "MainLog.h"
#include "NoTestChartMeasurementModel.h"
#include "RgbColorValue.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QSet>

#include <memory>

namespace {
// QPointer turns null when the page is destroyed, so code that asks for a page after the window
// has gone gets null rather than a dangling pointer; each user below tests for that.
QPointer<DefinePatchChartView> s_defineChartPage;
QPointer<WorkflowView> s_workflowView;

const int kCell = 10;

void logError(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

// A count of rows or columns as a document states it: a whole number within the grid's bounds, else 0.
int gridLines(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // " 28 " gives 28; "abc", "-3" and "101" give 0, which leads to a grid with no patches rather
    // than a clamped one.
    if (!ok || value < 0 || value > MeasurePrintChartWorkflow::kMaxGridLines)
        return 0;
    return value;
}

// saveCustomAttributes() also writes ColorSpace, but that key is not listed here, so
// applyCustomAttributes() neither applies it nor reports it when a document lacks it.
const QStringList kExpectedKeys = {QStringLiteral("NumberPatchRows"),   QStringLiteral("NumberPatchColumns"),
                                   QStringLiteral("NumberPatchPages"),  QStringLiteral("MeasurementDevice"),
                                   QStringLiteral("MeasurementDeviceSerialNumber"), QStringLiteral("MeasurementMode")};
// `measured`, in reading order, on the cells of the rows x columns grid; false, with the grid
// untouched and `mismatch` logged (the count, rows and columns in its places), when they do not
// fill it.
bool putOnGrid(const PatchList_t& measured, PatchList_t& grid, int rows, int columns, const QString& mismatch)
{
    // Positions in the two lists are the only link between a measurement and its cell, so a single
    // missing or extra one would shift all that follow.
    if (measured.size() != grid.size()) {
        logError(LOG_HERE, mismatch.arg(measured.size()).arg(rows).arg(columns));
        return false;
    }
    // Only the measured colours are copied: index, location and the grey target remain those of
    // the grid's cells.
    for (int i = 0; i < grid.size(); ++i)
        grid[i].setMeasuredColors(measured.at(i).measuredColors());
    return true;
}

// The grid becomes the chart's patches (none for an empty grid).
void setGridPatches(TestChartInfo& chart, const PatchList_t& grid)
{
    chart.clearPatches();
    if (!grid.isEmpty())
        chart.setPatches(grid, QStringLiteral("All"));
}

} // namespace

MeasurePrintChartWorkflow::MeasurePrintChartWorkflow(eWorkflowType type)
    : WorkFlow(type)
{
    setStateFlag(false);
}

MeasurePrintChartWorkflow::~MeasurePrintChartWorkflow()
{
    disconnectPage();
    // The model was given the address of m_chart, so it is deleted here, while that member still
    // exists.
    delete m_model;
}

void MeasurePrintChartWorkflow::setPages(DefinePatchChartView* defineChartPage, WorkflowView* view)
{
    s_defineChartPage = defineChartPage;
    s_workflowView = view;
}

DefinePatchChartView* MeasurePrintChartWorkflow::defineChartPage()
{
    return s_defineChartPage.data();
}

WorkflowView* MeasurePrintChartWorkflow::workflowView()
{
    return s_workflowView.data();
}

void MeasurePrintChartWorkflow::ensureModel(bool deviceValues)
{
    // deviceValues counts only when the model is made; a later call with another value changes
    // nothing. Because the model gets the address of m_chart, loads assign a new chart into that
    // member.
    if (!m_model)
        m_model = new NoTestChartMeasurementModel(&m_chart, deviceValues);
}

QObject* MeasurePrintChartWorkflow::measurementModel()
{
    return m_model;
}

QString MeasurePrintChartWorkflow::name()
{
    return QStringLiteral("DefineChart");
}

void MeasurePrintChartWorkflow::activate()
{
    ensureModel(false);
    // The colour is added once only, so activating again does not pile further targets on the
    // prototype that patchGrid() copies for its cells.
    if (m_cellPrototype.targetColors().isEmpty()
        && !m_cellPrototype.addTargetColor(new KvCT::RgbColorValue(150.0, 150.0, 150.0)))
        logError(LOG_HERE, QStringLiteral("addTargetColor() failed."));
    // Resetting a chart that load() has already read would throw it away. Otherwise the start is
    // 18 x 28 = 504 placeholder cells, and the counts must be set before rebuildPatchGrid() reads
    // them.
    if (!m_chartFromDocument) {
        m_chart.setColorSpace(WorkflowModel::currentColorSpace());
        setNumberPatchRows(18);
        setNumberPatchColumns(28);
        // The page shows the grid it describes from the start.
        rebuildPatchGrid();
    }
    if (DefinePatchChartView* page = defineChartPage()) {
        page->setGridReadOnly(false);
        // Called directly rather than through sgSetDeviceChoices, which is connected to the page
        // only between attach and detach.
        page->onSetDeviceChoices(measurementDevicesForWorkflow(WorkflowMeasureChart));
    }
}

void MeasurePrintChartWorkflow::connectPage()
{
    // Needs m_model, which attachMeasurementPage() checks beforehand. Each connection's handle
    // goes into m_pageConnections, so disconnectPage() can cut just these and leave other
    // connections of the same objects alone.
    DefinePatchChartView* page = defineChartPage();
    if (!page)
        return;
    m_pageConnections << connect(m_model, &MeasurementModel::sgTestChartInfoUpdated, page,
                                 &DefinePatchChartView::onTestChartInfoUpdated);
    if (WorkflowView* view = workflowView()) {
        m_pageConnections << connect(this, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen, view,
                                     &WorkflowView::onWorkflowStepSetGreen)
                          << connect(m_model, &MeasurementModel::sgWorkflowStepSetGreen, view,
                                     &WorkflowView::onWorkflowStepSetGreen)
                          << connect(m_model, &MeasurementModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    }
    m_pageConnections << connect(this, &MeasurePrintChartWorkflow::sgSetDeviceChoices, page,
                                 &DefinePatchChartView::onSetDeviceChoices)
                      // Measurements loaded on the Measurement step may name another instrument.
                      << connect(m_model, &MeasurementModel::sgMeasurementFileLoaded, this,
                                 &MeasurePrintChartWorkflow::emitDeviceChoices);
}

void MeasurePrintChartWorkflow::disconnectPage()
{
    for (const QMetaObject::Connection& c : m_pageConnections)
        disconnect(c);
    // Emptied so that the next attach starts a new list and old handles are not cut a second time.
    m_pageConnections.clear();
}

void MeasurePrintChartWorkflow::attachMeasurementPage()
{
    if (!defineChartPage() || !m_model)
        return;
    // Connect first: the signal that announceMeasurementState() emits would otherwise not reach
    // the step bar.
    connectPage();
    // A workflow read from a document before it became current reports what the document held.
    announceMeasurementState();
    WorkFlow::attachMeasurementPage();
}

void MeasurePrintChartWorkflow::announceMeasurementState()
{
    // Sends false as well as true, so a workflow without a document chart also clears a green mark
    // left on the shared view.
    emit sgWorkflowStepSetGreen(StepMeasurement, m_chartFromDocument && m_chart.hasAnyMeasurements());
}

void MeasurePrintChartWorkflow::detachMeasurementPage()
{
    if (!defineChartPage())
        return;
    disconnectPage();
    WorkFlow::detachMeasurementPage();
}

// ---- grid --------------------------------------------------------------------------------------------

void MeasurePrintChartWorkflow::setNumberPatchRows(int rows)
{
    // 120 becomes 100 and -5 becomes 0. The grid is not made anew here, which is why activate()
    // calls rebuildPatchGrid() after setting the counts.
    m_chart.setNumberPatchRows(qBound(0, rows, kMaxGridLines));
}

int MeasurePrintChartWorkflow::numberPatchRows()
{
    return m_chart.numberPatchRows();
}

void MeasurePrintChartWorkflow::setNumberPatchColumns(int columns)
{
    m_chart.setNumberPatchColumns(qBound(0, columns, kMaxGridLines));
}

int MeasurePrintChartWorkflow::numberPatchColumns()
{
    return m_chart.numberPatchColumns();
}

void MeasurePrintChartWorkflow::setNumberPatchPages(int pages)
{
    m_chart.setNumberPatchPages(pages);
}

int MeasurePrintChartWorkflow::numberPatchPages()
{
    // Computed from the chart, so the result need not be the number last given to
    // setNumberPatchPages(); this computed count is also what saveCustomAttributes() writes.
    return m_chart.computedPageCount();
}

PatchList_t MeasurePrintChartWorkflow::patchGrid(int rows, int columns) const
{
    // Cells are numbered from 0 down a column before moving right: with 18 rows, the cell at row 3
    // of column 2 gets index 2 x 18 + 3 = 39. Code that pairs measurements with cells by position
    // depends on this order. A zero count yields an empty list, and the bounds limit a grid to 100
    // x 100 = 10000 cells.
    PatchList_t grid;
    rows = qBound(0, rows, kMaxGridLines);
    columns = qBound(0, columns, kMaxGridLines);
    grid.reserve(rows * columns);
    int index = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            KvCT::Patch cell(m_cellPrototype);
            cell.setIndex(index++);
            cell.location().setRow(r);
            cell.location().setColumn(c);
            cell.location().setPage(1);
            grid.append(cell);
        }
    }
    return grid;
}

void MeasurePrintChartWorkflow::rebuildPatchGrid()
{
    m_chart.clearPatches();
    const PatchList_t grid = patchGrid(m_chart.numberPatchRows(), m_chart.numberPatchColumns());
    if (!grid.isEmpty())
        m_chart.setPatches(grid, QStringLiteral("All"));
    // The new cells carry no measurements, so a condition selected for the former ones no longer
    // applies.
    m_chart.setSelectedMeasurementCondition(-1);
}

bool MeasurePrintChartWorkflow::placeMeasurementsOnGrid()
{
    // Taken as a copy, since setGridPatches() clears the chart before it fills it again.
    const PatchList_t measured = m_chart.patchList();
    PatchList_t grid = patchGrid(m_chart.numberPatchRows(), m_chart.numberPatchColumns());
    if (!putOnGrid(measured, grid, m_chart.numberPatchRows(), m_chart.numberPatchColumns(),
                   QStringLiteral("%1 measurements do not fill a grid of %2 x %3 patches.")))
        return false;
    setGridPatches(m_chart, grid);
    return true;
}

void MeasurePrintChartWorkflow::clearChart()
{
    m_chart.clearPatches();
}

void MeasurePrintChartWorkflow::clearMeasurements()
{
    if (m_model)
        m_model->clearMeasurements();
}

void MeasurePrintChartWorkflow::emitDeviceChoices()
{
    emit sgSetDeviceChoices(measurementDevicesForWorkflow(WorkflowMeasureChart));
}

// ---- preview -----------------------------------------------------------------------------------------

void MeasurePrintChartWorkflow::drawChartPreview(QGraphicsScene* scene, void* view, QRectF* rect)
{
    if (!scene)
        return;
    const int rows = numberPatchRows();
    const int columns = numberPatchColumns();
    // For 18 rows and 28 columns the scene is 280 x 180, while the caller's rectangle becomes 290
    // x 190, one cell larger each way, with its corner left where it was.
    scene->setSceneRect(0, 0, kCell * columns, kCell * rows);
    if (rect) {
        rect->setWidth(kCell * columns + kCell);
        rect->setHeight(kCell * rows + kCell);
    }
    // QGraphicsScene::clear() deletes the items of the previous drawing; addItem() below hands the
    // new ones to the scene, so nothing here frees them.
    scene->clear();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Each cell shows the prototype, not the chart's patch, so the preview pictures the
            // layout of one page without measured colours. The view must have been passed as a
            // QGraphicsView pointer, because a cast from void cannot check it.
            auto* sample = new ColorSample(m_cellPrototype, kCell, static_cast<QGraphicsView*>(view));
            sample->setDisplayMode(1);
            sample->setPenWidth(0);
            sample->setPenColor(Qt::black);
            sample->setRoundedCorners(false);
            sample->setPos(kCell * j, kCell * i);
            scene->addItem(sample);
        }
    }
}

// ---- documents ---------------------------------------------------------------------------------------

bool MeasurePrintChartWorkflow::saveCustomAttributes(QMap<QString, QString>& attributes)
{
    if (!WorkFlow::saveCustomAttributes(attributes)) {
        logError(LOG_HERE, QStringLiteral("saveCustomAttributes() failed."));
        return false;
    }
    attributes.insert(QStringLiteral("NumberPatchRows"), QString::number(numberPatchRows()));
    attributes.insert(QStringLiteral("NumberPatchColumns"), QString::number(numberPatchColumns()));
    attributes.insert(QStringLiteral("NumberPatchPages"), QString::number(numberPatchPages()));
    // The chart's colour-space name; empty for a code without one (and for "Please select...").
    const QString space = m_chart.colorSpace() >= ChartColorSpaceRGB ? chartColorSpaceNames().value(m_chart.colorSpace()) : QString();
    attributes.insert(QStringLiteral("ColorSpace"), space);
    // The instrument's name as documents store it, untranslated (none for the partner meter).
    attributes.insert(QStringLiteral("MeasurementDevice"), measurementDeviceStoredName(m_chart.measurementDevice()));
    attributes.insert(QStringLiteral("MeasurementDeviceSerialNumber"),
                      QString::number(m_chart.measurementDeviceSerialNumber()));
    attributes.insert(QStringLiteral("MeasurementMode"), measurementModeNames().value(m_chart.measurementMode()));
    return true;
}

bool MeasurePrintChartWorkflow::applyCustomAttributes(TestChartInfo& chart, const QMap<QString, QString>& attributes,
                                                      QStringList& missing)
{
    // Works as a checklist: a key that is found is taken out, and what remains at the end is what
    // the document lacked.
    QStringList expected = kExpectedKeys;
    // The instruments this workflow offers, by their names in the language in use or as stored.
    const MeasurementDeviceMap_t offered = measurementDevicesForWorkflow(workflowType());
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        int found = -1;
        // Case is ignored in the document's keys, but the branches below compare the list's own
        // spelling, so they see one form only.
        for (int k = 0; k < expected.size(); ++k)
            if (it.key().compare(expected.at(k), Qt::CaseInsensitive) == 0)
                found = k;
        if (found < 0)
            continue;
        // As the name leaves the list, a second key that differs only in case finds no match and
        // is skipped. QMap sorts capitals first, so of NUMBERPATCHROWS and NumberPatchRows the
        // former is applied.
        const QString key = expected.takeAt(found);
        const QString& value = it.value();
        if (key == QLatin1String("NumberPatchRows")) {
            // Goes straight to the chart passed in, not through this class's setters, which would
            // change m_chart even while a scratch chart is being filled.
            chart.setNumberPatchRows(gridLines(value));
        } else if (key == QLatin1String("NumberPatchColumns")) {
            chart.setNumberPatchColumns(gridLines(value));
        } else if (key == QLatin1String("NumberPatchPages")) {
            bool ok = false;
            const int pages = value.trimmed().toInt(&ok);
            // "12" gives 12; "1001", "-1" and text that is no number give 0.
            chart.setNumberPatchPages(ok && pages >= 0 && pages <= 1000 ? pages : 0);
        } else if (key == QLatin1String("MeasurementDevice")) {
            chart.setMeasurementDevice(measurementDeviceOfName(offered, value, -1));
        } else if (key == QLatin1String("MeasurementDeviceSerialNumber")) {
            bool ok = false;
            const int number = value.trimmed().toInt(&ok);
            // Unlike the counts, an unreadable serial number leaves the chart's present one in
            // place.
            if (ok)
                chart.setMeasurementDeviceSerialNumber(number);
        } else if (key == QLatin1String("MeasurementMode")) {
            chart.setMeasurementMode(codeOfName(measurementModeNames(), value, 1));
        }
    }
    missing = expected;
    return missing.isEmpty();
}

bool MeasurePrintChartWorkflow::loadCustomAttributes(QMap<QString, QString>& attributes)
{
    if (!WorkFlow::loadCustomAttributes(attributes)) {
        logError(LOG_HERE, QStringLiteral("loadCustomAttributes() failed."));
        return false;
    }
    QStringList missing;
    // False does not undo anything: the keys that were present are already applied to m_chart, and
    // the log names the rest.
    if (applyCustomAttributes(m_chart, attributes, missing))
        return true;
    QString keys;
    for (const QString& key : missing)
        keys += key + QLatin1Char(' ');
    logError(LOG_HERE, QStringLiteral("MeasurePrintChartWorkflow: missing attributes { %1 }. Some state will not be "
                                      "restored.").arg(keys));
    return false;
}

bool MeasurePrintChartWorkflow::save(const QString& path, QMap<QString, QString>& attributes)
{
    // Work on a copy so the caller's map does not gain this workflow's keys, whether or not the
    // save succeeds.
    QMap<QString, QString> copy = attributes;
    if (!saveCustomAttributes(copy))
        return false;
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> document(Cxf3MeasurementOnlyFile1_1::create(path, CxfVersion1_1));
    if (!document)
        return false;
    // A chart described but not measured yet is saved all the same.
    document->setMeasurementsOptional(true);
    try {
        return document->saveWorkflowMeasurements(m_chart, copy);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool MeasurePrintChartWorkflow::adoptMeasuredGrid(const TestChartInfo& loaded, const QMap<QString, QString>& attributes)
{
    // All changes go to this copy. m_chart is assigned at the very end, so a refusal on the way
    // leaves the current chart whole.
    TestChartInfo next(loaded);
    QStringList missing;
    // The list of missing keys is not used: a document without some of them is accepted with the
    // values its chart already has.
    applyCustomAttributes(next, attributes, missing);
    // applyCustomAttributes() limits only the counts it found as attributes; counts that came with
    // the loaded chart are brought into range here, before they size the grid.
    next.setNumberPatchRows(qBound(0, next.numberPatchRows(), kMaxGridLines));
    next.setNumberPatchColumns(qBound(0, next.numberPatchColumns(), kMaxGridLines));
    PatchList_t grid = patchGrid(next.numberPatchRows(), next.numberPatchColumns());
    const PatchList_t measured = loaded.patchList();
    // No measurements at all is accepted and gives a bare grid. Otherwise the number must fit
    // exactly: a 10 x 5 grid takes 50, and 49 or 51 are refused.
    if (!measured.isEmpty()
        && !putOnGrid(measured, grid, next.numberPatchRows(), next.numberPatchColumns(),
                      QStringLiteral("The document holds %1 measurements for a grid of %2 x %3 patches.")))
        return false;
    setGridPatches(next, grid);
    m_chart = next;
    return true;
}

bool MeasurePrintChartWorkflow::load(const QString& path, QMap<QString, QString>& attributes)
{
    ensureModel(false);
    // A document can be loaded before activate() has run, and grid cells copied from a prototype
    // without this colour would have no target.
    if (m_cellPrototype.targetColors().isEmpty())
        m_cellPrototype.addTargetColor(new KvCT::RgbColorValue(150.0, 150.0, 150.0));
    bool read = false;
    QMap<QString, QString> found;
    try {
        // Starting from the current chart keeps settings that the document does not state; its
        // patches are removed so that only the document's are counted against the grid.
        TestChartInfo loaded(m_chart);
        loaded.clearPatches();
        read = readMeasurementDocumentOf<Cxf3MeasurementOnlyFile1_1>(path, int(workflowType()), loaded, found,
                                                                     m_readFailure)
            && adoptMeasuredGrid(loaded, found);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        read = false;
    }
    if (!read)
        return false;
    // The caller's map is filled only after success, and a key it already has takes the document's
    // value.
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        attributes.insert(it.key(), it.value());
    m_chartFromDocument = true;
    if (m_chart.hasAnyMeasurements())
        emit sgWorkflowStepSetGreen(StepMeasurement, true);
    emitDeviceChoices();
    return true;
}

bool MeasurePrintChartWorkflow::loadChart(const QString& path)
{
    ensureModel(false);
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> document;
    int version = 0;
    QString& unreadable = m_readFailure;
    // The member doubles as the reader's message slot. Clearing it first matters, because text
    // found in it afterwards is taken as a failure of this file.
    unreadable.clear();
    document.reset(Cxf3MeasurementOnlyFile1_1::openForRead(path, version, unreadable));
    if (!unreadable.isEmpty()) {
        // The reader's message (the file, why) is the one box.
        logError(LOG_HERE, unreadable);
        showCritical(unreadable);
        return false;
    }
    if (!document) {
        showCritical(tr("Cannot open the chart file:\n\n%1").arg(path));
        return false;
    }
    bool ok = false;
    try {
        document->setMeasurementsOptional(true);
        TestChartInfo loaded(m_chart);
        loaded.clearPatches();
        QMap<QString, QString> found;
        // The steps stop at the first failure, and only the last one changes m_chart, so a failed
        // load keeps the former chart.
        ok = document->load(loaded, int(workflowType())) && document->readCustomAttributes(found)
            && adoptMeasuredGrid(loaded, found);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        ok = false;
    }
    if (!ok) {
        showCritical(tr("Error loading chart."));
        return false;
    }
    m_model->refresh(false);
    return true;
}
