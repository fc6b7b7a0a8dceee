/*
 * Fills the workflow's chart from a reference the user picks (a CGATS text, a reference
 * measurement file, a Tessary XML or a tab-delimited text) instead of from a described grid. The
 * import button leads to a file dialog, the chosen filter and the file's extension select the
 * reader, and the reader fills a separate chart. That chart has to pass the checks made for its
 * format before it replaces the current one; then the step bar and the page are told. Each import
 * ends in one result code, and exceptions are turned into a failure.
 */
#include "MeasureReferenceChartWorkflow.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "Customization.h"
#include "ColorSample.h"
#include "Cxf3MeasurementFile.h"
#include "Cxf3MeasurementFile1_1.h"
#include "MeasurementDocument.h"
#include "CurrentWorkflow.h"
#include "DefinePatchChartView.h"
#include "Exception.h"
#include "Logger.h"
#include "MainLog.h"
#include "MessageBoxes.h"
#include "MeasurementModel.h"
#include "NoTestChartMeasurementModel.h"
#include "OverrideCursor.h"
#include "TabDelimitedFileDialog.h"
#include "TabDelimitedInfo.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "XMLTessaryFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTemporaryFile>

#include <cmath>
#include <memory>
#include <utility>

namespace {
// Side of a patch in scene units, and also the gap left between two pages in the preview.
const int kCell = 10;

void logError(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

// Runs an import; one that throws is logged (at `line`, the import's) and has failed.
template <class Import>
int guardedImport(const QMessageLogContext& where, Import&& import)
{
    // Nothing thrown gets past this point: both handlers log and fall through to the Failed at the
    // end, while a code the import returns itself is passed on unchanged.
    try {
        return import();
    } catch (const Exception& e) {
        logError(where, QString::fromUtf8(e.what()));
        mainLog()->error(LOG_HERE,
                         QStringLiteral("CMD caught exception; command canceled."));
    } catch (...) {
        mainLog()->error(LOG_HERE,
                         QStringLiteral("CMD caught unexpected exception; command canceled."));
    }
    return MeasureReferenceChartWorkflow::Failed;
}

// The dialect family of a CGATS reader: 0 the program's own, 1 Moldrin5, -1 any other.
int dialectFamily(int version)
{
    // Relies on the order of the enumerators: one placed between these two counts as the program's
    // own. importCgats() accepts families 0 and 1 alike and refuses only -1.
    if (version >= CGATSQuorlenSpectral && version <= CGATSQuorlenCustom)
        return 0;
    if (version == CGATSMoldrin5Spectral || version == CGATSMoldrin5CIELab)
        return 1;
    return -1;
}
} // namespace

MeasureReferenceChartWorkflow::MeasureReferenceChartWorkflow()
    : MeasurePrintChartWorkflow(WorkflowMeasureReferenceChart)
{
}

MeasureReferenceChartWorkflow::~MeasureReferenceChartWorkflow() = default;

MeasureReferenceChartWorkflow::OpenFileDialog MeasureReferenceChartWorkflow::setOpenFileDialog(OpenFileDialog dialog)
{
    return DefinePatchChartView::setOpenFileDialog(std::move(dialog));
}

bool MeasureReferenceChartWorkflow::handlesStep(eWorkflowStep step)
{
    return step == StepMeasurement || step == StepDefineChart;
}

QString MeasureReferenceChartWorkflow::name()
{
    return QStringLiteral("DefineReference");
}

bool MeasureReferenceChartWorkflow::checkImport(TestChartInfo& chart)
{
    return checkImportColorSpace(chart);
}

void MeasureReferenceChartWorkflow::activate()
{
    // The base's activate() is not called, as it would fill the chart with 18 x 28 placeholders.
    // Here the size comes from the loaded file, so the counts start at 0 x 0 and the page's grid
    // is read-only.
    ensureModel(true);
    if (!m_chartFromDocument) {
        setNumberPatchRows(0);
        setNumberPatchColumns(0);
    }
    if (DefinePatchChartView* page = defineChartPage()) {
        page->setGridReadOnly(true);
        page->onSetDeviceChoices(measurementDevicesForWorkflow(WorkflowMeasureReferenceChart));
    }
}

void MeasureReferenceChartWorkflow::attachMeasurementPage()
{
    DefinePatchChartView* page = defineChartPage();
    // The base makes the same test, but only after the connection below would have been made with
    // a null page.
    if (!page || !m_model)
        return;
    // The window's Import button reaches the current reference workflow through the main window.
    m_pageConnections << connect(this, &MeasurePrintChartWorkflow::sgUpdateView, page, &DefinePatchChartView::onUpdateView);
    // The connection above sits in the shared list, so the base's disconnectPage() cuts it
    // together with the others.
    MeasurePrintChartWorkflow::attachMeasurementPage();
}

void MeasureReferenceChartWorkflow::detachMeasurementPage()
{
    MeasurePrintChartWorkflow::detachMeasurementPage();
}

void MeasureReferenceChartWorkflow::emitDeviceChoices()
{
    const MeasurementDeviceMap_t readers = tabroDevices();
    // The list depends on the instrument in m_chart: one of the tabro readers brings up those
    // readers, another one brings up the spectrel-based list. A caller that changes the instrument
    // must store it in m_chart before calling this.
    emit sgSetDeviceChoices(readers.contains(m_chart.measurementDevice()) ? readers : spectrelBasedDevices());
}

// ---- preview -----------------------------------------------------------------------------------------

void MeasureReferenceChartWorkflow::drawChartPreview(QGraphicsScene* scene, void* view, QRectF* rect)
{
    if (!scene)
        return;
    // Cleared before the model is checked, so an old preview disappears even when there is nothing
    // to draw.
    scene->clear();
    if (!m_model)
        return;
    const int rows = numberPatchRows();
    const int columns = numberPatchColumns();
    const int width = kCell * columns;
    const int height = kCell * rows;
    // Pages wider than high go one below the other, others side by side, one cell apart. With 6
    // rows, 10 columns and 2 pages, width is 100 and height 60, so they are stacked with a pitch
    // of 70; the area is 100 x 130 and page 2 starts at y = 70. Square pages go side by side.
    const bool stacked = width > height;
    const int pitch = (stacked ? height : width) + kCell;
    const int pages = numberPatchPages();
    QRectF area(0, 0, stacked ? width : pages * width + kCell * (pages - 1),
                stacked ? pages * height + kCell * (pages - 1) : height);
    if (rect) {
        rect->setWidth(area.width());
        rect->setHeight(area.height());
        // Taking the rectangle back keeps the caller's origin, so the scene has the computed size
        // at the position rect already had.
        area = *rect;
    }
    scene->setSceneRect(area);
    for (const KvCT::Patch& patch : m_chart.patches()) {
        const int row = patch.location().row();
        const int column = patch.location().column();
        // A patch with a negative row or column has no cell and would be drawn outside its page.
        if (row < 0 || column < 0)
            continue;
        // Pages count from 1; a patch with page 0 or less is drawn on the first page, as (page -
        // 1) would otherwise give a negative offset.
        const int page = qMax(1, patch.location().page());
        auto* sample = new ColorSample(patch, kCell, static_cast<QGraphicsView*>(view));
        sample->setDisplayMode(1);
        sample->setPenWidth(0);
        sample->setPenColor(Qt::black);
        sample->setRoundedCorners(false);
        if (stacked)
            sample->setPos(kCell * column, kCell * row + (page - 1) * pitch);
        else
            sample->setPos(kCell * column + (page - 1) * pitch, kCell * row);
        scene->addItem(sample);
    }
}

// ---- documents ---------------------------------------------------------------------------------------

bool MeasureReferenceChartWorkflow::save(const QString& path, QMap<QString, QString>& attributes)
{
    // The tabro layout is kept by the model, so it travels as extra attributes; the copy keeps
    // them out of the caller's map.
    QMap<QString, QString> copy = attributes;
    if (m_model)
        m_model->writeTabroTestChartInfo(copy);
    try {
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, CxfVersion1_1));
        // One test covers two cases: dynamic_cast gives null when create() returned nothing and
        // when the document is of another class.
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
        if (!current)
            return false;
        current->setMeasurementsOptional(true);
        return current->saveMeasurementsToFile(m_chart, copy);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool MeasureReferenceChartWorkflow::readMeasurementDocument(const QString& path, TestChartInfo& into,
                                                            QMap<QString, QString>& attributes)
{
    // Callers pass a scratch chart and map and use them only when this returns true, since a read
    // may stop midway. The reader's reason for a failure, if it gives one, is left in
    // m_readFailure for the messages.
    try {
        return readMeasurementDocumentOf<Cxf3MeasurementFile>(path, int(workflowType()), into, attributes,
                                                              m_readFailure);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

TestChartInfo MeasureReferenceChartWorkflow::chartWithoutPatches() const
{
    // Keeps the settings of the current chart as a starting point while old patches cannot mix
    // with those of the file.
    TestChartInfo chart(m_chart);
    chart.clearPatches();
    return chart;
}

void MeasureReferenceChartWorkflow::takeDocument(const TestChartInfo& loaded, QMap<QString, QString>& attributes)
{
    // Order matters: loadCustomAttributes() writes into m_chart, so the assignment must come
    // first, and emitDeviceChoices() reads the chart's instrument, so it comes last. The result of
    // loadCustomAttributes() is not used; a document lacking some keys is still taken. m_model
    // must exist.
    m_chart = loaded;
    loadCustomAttributes(attributes);
    m_model->readTabroTestChartInfo(attributes);
    emitDeviceChoices();
}

bool MeasureReferenceChartWorkflow::load(const QString& path, QMap<QString, QString>& attributes)
{
    // Unlike loadChart() and loadReferenceMeasurement(), this makes no colour-space check. The
    // attributes are handed to the caller in the map, with only the tabro layout read from them
    // here.
    ensureModel(true);
    TestChartInfo loaded = chartWithoutPatches();
    QMap<QString, QString> found;
    if (!readMeasurementDocument(path, loaded, found))
        return false;
    m_chart = loaded;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        attributes.insert(it.key(), it.value());
    // From here on activate() leaves the row and column counts alone instead of setting them to 0.
    m_chartFromDocument = true;
    if (m_chart.hasAnyMeasurements())
        emit sgWorkflowStepSetGreen(StepMeasurement, true);
    m_model->readTabroTestChartInfo(found);
    emitDeviceChoices();
    return true;
}

bool MeasureReferenceChartWorkflow::loadChart(const QString& path)
{
    ensureModel(true);
    TestChartInfo loaded = chartWithoutPatches();
    QMap<QString, QString> found;
    bool ok = readMeasurementDocument(path, loaded, found);
    if (!ok) {
        showCritical(tr("Error loading chart.") + (m_readFailure.isEmpty() ? QString() : QStringLiteral("\n\n") + m_readFailure));
        return false;
    }
    try {
        // A refusal arrives either as false or as an exception; both end without a further box
        // here, unlike the read failure above.
        ok = checkChartColorSpace(loaded);
    } catch (const Exception&) {
        ok = false;
    }
    if (!ok)
        return false;
    takeDocument(loaded, found);
    m_model->refresh(false);
    return true;
}

bool MeasureReferenceChartWorkflow::loadReferenceMeasurement(const QString& path)
{
    ensureModel(true);
    TestChartInfo loaded = chartWithoutPatches();
    QMap<QString, QString> found;
    // The reason stays in m_readFailure; importReferenceFile() shows the message for a false
    // result and adds that text.
    if (!readMeasurementDocument(path, loaded, found))
        return false;
    if (!acceptImport(loaded))
        return false;
    takeDocument(loaded, found);
    return true;
}

bool MeasureReferenceChartWorkflow::importTessaryXml(const QString& path)
{
    ensureModel(true);
    // The reader announces the file's colour space to the program; the workflow keeps its own
    // until the chart has been checked against it.
    const eWorkflowType type = CurrentWorkflow::type();
    const TestChartColorSpace space = CurrentWorkflow::colorSpace();
    XMLTessaryFile reader(m_chart, mainLog());
    const bool loaded = reader.load(path);
    // Restored before the result is looked at, so a file that cannot be read does not leave its
    // colour space behind either.
    CurrentWorkflow::set(type, space);
    if (!loaded) {
        logError(LOG_HERE, QStringLiteral("Error reading Tessary XML file"));
        return false;
    }
    TestChartInfo read = reader.testChartInfo();
    if (!acceptImport(read))
        return false;
    m_chart = read;
    TabroChartLayout layout;
    // The layout goes to the model only after the chart was accepted; a file without one leaves
    // the model's layout as it was.
    if (reader.chartLayout(layout))
        m_model->setTabroTestChartInfo(layout);
    return true;
}

bool MeasureReferenceChartWorkflow::acceptImport(TestChartInfo& chart)
{
    try {
        // The colour-space check runs first, and checkImport() sees only a chart that passed it.
        return checkChartColorSpace(chart) && checkImport(chart);
    } catch (const Exception&) {
        // The user declined the colour-space question.
        return false;
    }
}

// ---- import ------------------------------------------------------------------------------------------

bool MeasureReferenceChartWorkflow::pageCountFromImportedLayout(TestChartInfo& chart)
{
    // Runs in two passes: every position is checked before any is shifted, so a refused chart is
    // unchanged. It must run once per import, because after the shift a patch of row 1 sits in row
    // 0 and a second call would refuse it.
    int maxRow = 0;
    int maxColumn = 0;
    for (const KvCT::Patch& patch : chart.patches()) {
        // Files count rows and columns from 1: a 0 (or less) is no position on the chart.
        if (patch.location().row() < 1 || patch.location().column() < 1)
            return false;
        maxRow = qMax(maxRow, patch.location().row());
        maxColumn = qMax(maxColumn, patch.location().column());
    }
    // With no patches the loop leaves both maxima at 0, which counts as a file without layout.
    if (maxRow < 1 || maxColumn < 1)
        return false;
    // Uses the chart's stated rows and columns, not the maxima found above. In 64 bits the product
    // of two int counts cannot overflow.
    const qint64 perPage = qint64(chart.numberPatchRows()) * qint64(chart.numberPatchColumns());
    if (perPage < 1)
        return false;
    for (KvCT::Patch& patch : chart.patches()) {
        // From here the positions count from 0, as patchGrid() numbers them and as the preview
        // multiplies them by the cell size.
        patch.location().setRow(patch.location().row() - 1);
        patch.location().setColumn(patch.location().column() - 1);
    }
    chart.setPatches(chart.patchList(), QStringLiteral("All"));
    // The last page may be partly filled: 250 patches on pages of 10 x 12 = 120 give about 2.08,
    // rounded up to 3 pages. Whole-number division would drop the remainder before ceil() saw it.
    chart.setNumberPatchPages(int(std::ceil(double(chart.patchCount()) / double(perPage))));
    return true;
}

void MeasureReferenceChartWorkflow::takeImport(const TestChartInfo& imported)
{
    // The chart is in place before the signals go out, so a slot that asks the workflow gets the
    // new one. The step turns green only for a completely measured chart, whereas load() is
    // content with any measurements.
    m_chart = imported;
    emit sgWorkflowStepSetGreen(StepMeasurement, m_chart.isCompletelyMeasured());
    emit sgUpdateView();
}

int MeasureReferenceChartWorkflow::importCgats(const QString& path)
{
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
    if (!reader) {
        showCritical(MeasurementModel::cgatsNotOpenedNotice(path));
        return Failed;
    }
    // Read into a copy: a file the checks below refuse leaves the chart as it was.
    TestChartInfo scratch(m_chart);
    CGATSHeaderInfo header;
    // Only the reading runs inside underWaitCursor(); the boxes below come after it has returned.
    const int status = underWaitCursor([&] { return reader->loadChart(path, &scratch, &header); });
    const QString prefix = tr("Cannot accept CGATS file: \n\n%1 \n\n").arg(path);
    if (status == CGATSLayoutMismatch) {
        const int rows = header.tabroLayout.NumberOfRows;
        const int columns = header.tabroLayout.NumberOfColumns;
        // arg() fills the lowest-numbered marker left, so rows go to %2 and so on up to %7. The
        // calls apply to the second string alone, which keeps a percent sign in the path from
        // being taken for a marker. For 10 rows, 12 columns and 2 strips the text states 120 per
        // page and 240 in total.
        showCritical(prefix
                     + tr("File data has inconsistent patch count.\n\nChart dimensions:\t%2 rows, %3 columns, %4 pages.\n"
                          "Patches implied:\t%5 per page (%6 total).\nPatches declared:\t%7 total.")
                           .arg(rows)
                           .arg(columns)
                           .arg(header.numberOfStrips)
                           .arg(qint64(rows) * columns)
                           .arg(qint64(rows) * columns * header.numberOfStrips)
                           .arg(header.numberOfSets));
        return InconsistentCount;
    }
    if (status == CGATSSingleLine) {
        // The text is rewritten with other line endings and imported again. importReferenceFile()
        // goes by the extension, so the temporary file's name has to end in a known one; the
        // pointer keeps the file alive until that import returns.
        std::unique_ptr<QTemporaryFile> converted = CGATSFile::convertLineEndingsToTempFile(path);
        if (converted && QFileInfo::exists(converted->fileName()))
            return importReferenceFile(converted->fileName());
        showWarning(MeasurementModel::cgatsNotConvertedNotice(path));
        return Failed;
    }
    // Ends without a box and with Stopped, so a caller can tell this from a file that failed.
    if (status == CGATSDeclined)
        return Stopped;
    if (status != CGATSLoaded) {
        showCritical(tr("Error reading CGATS file: \n\n%1.").arg(path));
        return Failed;
    }
    if (dialectFamily(options.version) < 0) {
        showCritical(prefix + tr("It is not in the format generated by Moldrin5 CGATS."));
        return Failed;
    }
    try {
        if (!checkChartColorSpace(scratch))
            return Failed;
    } catch (const Exception&) {
        return Failed;
    }
    if (!pageCountFromImportedLayout(scratch)) {
        showCritical(prefix + tr("File does not contain layout (i.e., row, column) information."));
        return Failed;
    }
    if (header.hasTabroLayout) {
        m_model->setTabroTestChartInfo(header.tabroLayout);
        scratch.setMeasurementDevice(5);
    } else {
        // Header values 2, 3 and 4 all become 2; another value, such as 1 or 5, becomes 0.
        scratch.setMeasurementDevice(header.measurementDevice >= 2 && header.measurementDevice <= 4 ? 2 : 0);
    }
    scratch.setSelectedMeasurementCondition(header.measurementCondition);
    if (!checkImport(scratch))
        return Failed;
    // takeImport() puts the instrument chosen above into m_chart, which emitDeviceChoices() then
    // reads; swapped, the list would follow the previous chart's instrument.
    takeImport(scratch);
    emitDeviceChoices();
    m_tessaryReference = false;
    return Imported;
}

int MeasureReferenceChartWorkflow::importReferenceFile(const QString& path)
{
    ensureModel(true);
    return guardedImport(LOG_HERE, [&]() -> int {
        // Returns at once because importCgats() sets the reference flag and sends the signals
        // itself; the two other formats share the signals at the end.
        if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            return importCgats(path);
        if (path.endsWith(QLatin1String(".rmxf"), Qt::CaseInsensitive)) {
            if (!loadReferenceMeasurement(path)) {
                showCritical(tr("Error opening reference measurement file: \n\n%1.").arg(path)
                             + (m_readFailure.isEmpty() ? QString() : QStringLiteral("\n\n") + m_readFailure));
                return Failed;
            }
            m_tessaryReference = false;
        } else if (path.endsWith(QLatin1String("xml"), Qt::CaseInsensitive)) {
            if (!importTessaryXml(path)) {
                showCritical(tr("Error opening Tessary XML file: \n\n%1.").arg(path));
                return Failed;
            }
            m_tessaryReference = true;
        } else {
            showCritical(QStringLiteral("Unrecognized file extension:\n\n%1").arg(path));
            return Failed;
        }
        emit sgWorkflowStepSetGreen(StepMeasurement, m_chart.isCompletelyMeasured());
        emit sgUpdateView();
        return Imported;
    });
}

int MeasureReferenceChartWorkflow::importTabDelimited(const QString& path)
{
    ensureModel(true);
    {
        // Opened only to learn whether it can be read; the inner block closes it again before the
        // dialog is given the path.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            showWarning(tr("Unable to load Tab Delimited Text measurement"));
            return Failed;
        }
    }
    return guardedImport(LOG_HERE, [&]() -> int {
        TestChartInfo scratch(m_chart);
        // The chart takes the program's current colour space before reading; of the two checks
        // made for the other formats, only checkImport() follows.
        scratch.setColorSpace(WorkflowModel::currentColorSpace());
        TabDelimitedInfo info;
        int status = 0;
        {
            // The block ends the wait cursor and the dialog before one of the warnings below can
            // appear.
            OverrideCursor wait(Qt::WaitCursor);
            TabDelimitedFileDialog dialog(&scratch, &info, QApplication::activeWindow());
            status = dialog.load(path, &scratch, true);
        }
        if (status == 1)
            return Stopped;
        if (status != 0) {
            showWarning(tr("Invalid Tab Delimited Text measurement file."));
            return Failed;
        }
        if (!checkImport(scratch))
            return Failed;
        takeImport(scratch);
        return Imported;
    });
}

QStringList MeasureReferenceChartWorkflow::importFilters(eWorkflowStep step) const
{
    QStringList filters;
    filters << tr("Moldrin5 CGATS files (*%1)").arg(QStringLiteral(".txt"))
            << tr("Reference Measurement files (*%1)").arg(QStringLiteral(".rmxf"));
    // Tied to this exact workflow type as well as the step, so a workflow of another type built on
    // this class does not list it.
    if (step == StepDefineChart && workflowType() == WorkflowMeasureReferenceChart)
        filters << tr("Tessary XML files (*%1)").arg(QStringLiteral(".xml"));
    // Shares .txt with the CGATS filter, so the extension cannot tell the two apart;
    // onImportButtonPressed() looks for the text (TDT), which a translation must therefore keep.
    filters << tr("Tab Delimited Text files (TDT) (*.txt)");
    return filters;
}

QString MeasureReferenceChartWorkflow::loadHint() const
{
    QStringList kinds;
    // Built from the same list as the file dialog, so a format added to importFilters() for this
    // step appears in the hint too.
    for (const QString& filter : importFilters(StepDefineChart))
        kinds << QStringLiteral("\u2022 ") + filter;
    return tr("No reference chart is loaded.\n\nClick Load below and choose the chart to measure, one of:\n\n%1\n\n"
              "A reference measurement file (.rmxf) can also be dropped here.")
        .arg(kinds.join(QLatin1Char('\n')));
}

void MeasureReferenceChartWorkflow::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepMeasurement && step != StepDefineChart)
        return;
    ensureModel(true);
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    QString caption, folder, selected;
    if (step == StepMeasurement) {
        caption = tr("Select reference measurement");
        folder = WorkspaceUtilities::measureReferenceMeasurementsFolder(space);
        // Only the Measurement step starts with the remembered filter; on the Define Chart step
        // none is preselected.
        selected = WorkflowSettings::instance()->measurementFilesFilter();
    } else {
        caption = tr("Select reference patch set");
        folder = WorkspaceUtilities::patchSetsFolder(space);
    }
    const QStringList filters = importFilters(step);
    const QString path = DefinePatchChartView::chooseImportFile(caption, folder, filters.join(QStringLiteral(";;")), &selected);
    // Stored before the path is tested, so cancelling also records the filter, and so does an
    // import on the Define Chart step.
    WorkflowSettings::instance()->setMeasurementFilesFilter(selected);
    if (path.isEmpty())
        return;
    const int status = selected.contains(QLatin1String("(TDT)"), Qt::CaseInsensitive) ? importTabDelimited(path)
                                                                                        : importReferenceFile(path);
    // Stopped, Failed and InconsistentCount are treated alike: the Measurement step loses its
    // green mark.
    if (status != Imported)
        emit sgWorkflowStepSetGreen(StepMeasurement, false);
    // The import functions do not refresh the model themselves, so it happens here, whatever the
    // result.
    m_model->refresh(false);
}
