/*
 * Carries a test chart between files, the layout generator and the page that shows it. The
 * settings live in the shared chart record m_chart, while m_generator works out the patch limits,
 * page count and page images from that record. A change of device or workflow therefore has to go
 * through rebuildGenerator before sizes are read back or stored as percentages. Loading fills the
 * record, rebuilds the generator and then signals the views; saving and printing write from the
 * same two objects. Setters end in announcePatchesView when only the drawing changes, or in
 * onUpdateViewAndControls when the controls have to follow too.
 */
#include "TestChartModel.h"

#include "CGATSWrapper.h"
#include "ChartNames.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "Folders.h"
#include "Logger.h"
#include "MainLog.h"
#include "MessageBoxes.h"
#include "PaperFormats.h"
#include "SaveFile.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;

void logError(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

// Devices 5 to 8 are the chart readers; layoutRefusal and onCheckForSaved treat them apart from
// the rest.
bool isChartReader(int device)
{
    return device >= 5 && device <= 8;
}

// The chart reader's header (name, page line, copyright) stands between the top margin and the
// reader's bar, 35 mm below the paper's edge: a top margin of more than 31 mm leaves it no room.
constexpr double kReaderMaxTopMargin = 31.0;

} // namespace

TestChartModel::TestChartModel(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart, QObject* parent)
    : QObject(parent), m_generator(generator), m_cxf(cxf), m_chart(chart)
{
}

// Without a detector the answer is -1, which loadFromCxf takes as "no wedge found"; 0 and above
// count as a detected wedge.
int TestChartModel::detectControlWedge() const
{
    return m_detector ? m_detector(m_chart->patchList(), m_chart->measurementDevice()) : -1;
}

// ---- loading

TestChartModel::ChartLoad TestChartModel::loadFromCxf(const QString& text, const QString& title)
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (type == WorkflowPrinterProfileOBC) {
        const QString device = m_cxf->getCustomAttributeFromCxf(text, QStringLiteral("MeasurementDevice"));
        // The device is checked before any signal goes out or the record is touched, so a refused
        // chart leaves the current one as it was.
        if (measurementDeviceOfName(measurementDevicesForWorkflow(WorkflowPrinterProfileOBC), device, -1) < 0)
            return ChartLoad::RefusedDevice;
    }
    emit sgAnimateUpdate(StepPatchSet);
    emit sgAnimateUpdate(StepTestChart);
    // The text is read straight into the shared record. On failure the title, the generator and
    // the views are not brought up to date here, so the caller has to deal with the Unreadable
    // result.
    if (!m_cxf->deSerializeTestChartInfoFromCxf(text, *m_chart, type, StepTestChart))
        return ChartLoad::Unreadable;
    ChartLoad result = ChartLoad::Loaded;
    if (type == WorkflowPrinterQA) {
        const int wedge = detectControlWedge();
        if (wedge >= 0) {
            emit sgControlWedgeLayoutDropped(wedge, m_chart->patches());
        } else {
            // An emptied record still runs through the rest of the load: it gets the title, the
            // generator is rebuilt and the views are refreshed. Only the return value tells this
            // case from a normal load.
            m_chart->reset();
            mainLog()->info(
                QStringLiteral("Cannot load control wedge. No valid control wedge patches detected in %1").arg(title));
            result = ChartLoad::NoControlWedge;   // the page says so; the emptied record is shown
        }
    }
    if (type == WorkflowPrinterProfileOptimization) {
        emit sgUpdateColorGroupsView(m_chart->numberSpotPatches() > 0, m_chart->numberImagePatches() > 0);
        emit sgOpenOptimizeProfile(m_chart->optimizeProfile(), false);
    }
    // Has to follow the reading of the text, because it looks at the device and barcode setting
    // that came with the loaded chart.
    onCheckForSaved();
    m_chart->setTitleString(title);
    m_instrumentChosen = true;
    // The views read sizes and page counts from the generator, so it is rebuilt for the new record
    // before they are told to refresh.
    rebuildGenerator();
    onUpdateViewAndControls();
    emit sgTestChartInfoUpdated();
    mainLog()->info(QStringLiteral("Done Calling _cxfWrapper->deSerializeFromCxf on %1").arg(title));
    return result;
}

TestChartModel::ChartLoad TestChartModel::loadTestChartFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(LOG_HERE, QStringLiteral("Unable to load file: %1").arg(path));
        return ChartLoad::Unreadable;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const QString text = in.readAll();
    file.close();
    // Only the last suffix is dropped from the title: "proof.v2.txf" becomes "proof.v2". A chart
    // taken from a profile keeps its full file name instead.
    return loadFromCxf(text, QFileInfo(path).completeBaseName());
}

TestChartModel::ChartLoad TestChartModel::loadFromProfile(const QString& profilePath)
{
    const QString native = QDir::toNativeSeparators(profilePath);
    const QString text = m_cxf->readCxfFromProfile(native);
    if (text.isEmpty())
        return ChartLoad::Unreadable;
    return loadFromCxf(text, QFileInfo(native).fileName());
}

// ---- saving

bool TestChartModel::saveTestChart(const QString& path, const QString& selectedFilter)
{
    // Both results of an earlier save are cleared first, so after a false return they describe
    // this call: either m_saveCancelled is set or m_saveError holds the reason.
    m_saveCancelled = false;
    m_saveError.clear();
    // A failure's log line, which is also what the user is told unless a plainer reason is given.
    auto refuse = [this](const QMessageLogContext& where, const QString& message, const QString& reason = QString()) {
        logError(where, message);
        m_saveError = reason.isEmpty() ? message : reason;
    };
    // This return comes before the record is changed, so it needs no restoring of title, rows and
    // columns.
    if (path.isEmpty()) {
        refuse(LOG_HERE, QStringLiteral("Empty test chart path"));
        return false;
    }
    const QString native = QDir::toNativeSeparators(path);
    const QString newTitle = QFileInfo(native).completeBaseName();
    const QString oldTitle = m_chart->titleString();
    const int oldRows = m_chart->numberPatchRows(), oldColumns = m_chart->numberPatchColumns();
    // The chart is written under its new name (the barcode and the document carry it); a save that
    // does not write the file gives the old name back.
    m_chart->setTitleString(newTitle);
    // The row and column counts come from the generator's current layout, so that the document
    // written below describes the chart as laid out.
    m_chart->setNumberPatchRows(m_generator->numberPatchRows());
    m_chart->setNumberPatchColumns(m_generator->numberPatchColumns());

    const QString filter = selectedFilter.toLower();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The chosen filter outranks the suffix. "a.txf" saved with a filter that names cgats goes to
    // the CGATS branch, and with a filter that names no known type it is written as CxF. A filter
    // listing both types counts as CxF, since that test comes first.
    const bool cxf = filter.contains(QLatin1String("*.txf")) || filter.contains(QLatin1String("*.cxf"))
                  || (!filter.contains(QLatin1String("cgats")) && (suffix == QLatin1String("txf") || suffix == QLatin1String("cxf")));
    // A .txt suffix is enough for CGATS when the filter does not say CxF. With neither a known
    // filter nor a known suffix, both flags stay false and the save is refused as an unknown type.
    const bool cgats = !cxf && (filter.contains(QLatin1String("cgats")) || suffix == QLatin1String("txt"));
    bool written = false;
    if (cxf) {
        const QString text = m_cxf->serializeTestChartInfoToCxf(*m_chart, 2);
        if (text.isEmpty()) {
            refuse(LOG_HERE, QStringLiteral("Could not save file, error serializing to cxf. filename: %1").arg(path));
        } else {
            // The document whole in memory, then the one save: the file is the old one or all of the new.
            const QByteArray bytes = QTextCodec::codecForName("UTF-8")->fromUnicode(text);
            std::string reason;
            bool started = false;
            written = os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()),
                                   &reason, &started);
            if (!written) {
                const QString cause = QString::fromLocal8Bit(os::causeOf(reason).c_str());
                // The log line gets the path and the bare cause, while the user is given the full
                // reason from the save. The started flag decides whether the log speaks of opening
                // or of writing the file.
                refuse(LOG_HERE,
                       (started ? QStringLiteral("Could not save file, error writing file. filename: %1: %2")
                                : QStringLiteral("Could not save file, error opening file. filename: %1: %2"))
                           .arg(path, cause),
                       QString::fromLocal8Bit(reason.c_str()));
            }
        }
    } else if (cgats) {
        // The dialect saves the file whole or not at all itself (and may let the user cancel first).
        CGATSWrapper writer;
        written = writer.saveWithOptions(path, m_chart, selectedFilter);
        // A cancelled save is no error: nothing is logged and m_saveError stays empty, but the old
        // title and counts are still put back below.
        if (!written && writer.cancelled()) {
            m_saveCancelled = true;
        } else if (!written) {
            // The dialect's reason names the file and the system's cause; the log line gains the cause.
            const QString reason = writer.saveError();
            QString message = QStringLiteral("Could not save file, error writing CGATS. filename: %1").arg(path);
            if (!reason.isEmpty())
                message += QStringLiteral(": ")
                         + QString::fromLocal8Bit(os::causeOf(reason.toLocal8Bit().toStdString()).c_str());
            refuse(LOG_HERE, message, reason);
        }
    } else {
        refuse(LOG_HERE, QStringLiteral("Could not save file, unknown file type. filename: %1").arg(path));
    }

    if (!written) {
        m_chart->setTitleString(oldTitle);
        m_chart->setNumberPatchRows(oldRows);
        m_chart->setNumberPatchColumns(oldColumns);
        return false;
    }
    mainLog()->info(QStringLiteral("Saved Test Chart: ") + path);
    // The flag is raised only for a chart with a barcode. Saving one without leaves m_saved as it
    // was and does not clear it.
    if (m_chart->barCodeEnabled())
        m_saved = true;
    onUpdateViewAndControls();
    return true;
}

// Returns the number of pages written, 0 on failure. The reason pointer may be null; otherwise it
// is emptied on success. An empty chart gives 0 with an empty reason, because layoutRefusal has
// nothing to say about it.
int TestChartModel::saveChartImages(const QString& path, int format, QString* reason)
{
    if (m_chart->patchCount() == 0 || outputPages() < 1) {
        if (reason)
            *reason = layoutRefusal();
        return 0;
    }
    const int written = m_generator->saveTestChart(path, format);
    if (reason)
        *reason = written > 0 ? QString() : m_generator->saveError();
    return written;
}

// The returned struct owns the temporary folder, and QTemporaryDir removes its contents when
// destroyed, so the struct must outlive the print job that reads the files. An empty file list
// means that nothing was written.
TestChartModel::PrintPages TestChartModel::writePagesForPrinting()
{
    PrintPages pages;
    QString root = os::Folders::privateTempFolder();
    if (root.isEmpty())
        root = QDir::tempPath();
    pages.folder = std::make_unique<QTemporaryDir>(root + QStringLiteral("/oxelchart_XXXXXX"));
    const QString base = pages.folder->path() + QStringLiteral("/oxelchart");
    pages.first = QDir::toNativeSeparators(base + QStringLiteral(".tif"));
    // With no usable folder the write is skipped and the count is 0, which leaves the list empty
    // although pages.first is already filled in.
    const int written = pages.folder->isValid() ? saveChartImages(pages.first, 0) : 0;
    // The list is worked out from the page count alone, so these names must match those the
    // generator gives its files. One page keeps "oxelchart.tif"; three pages are expected as
    // "oxelchart_1_3.tif", "oxelchart_2_3.tif" and "oxelchart_3_3.tif".
    if (written == 1) {
        pages.files << pages.first;
    } else {
        for (int i = 1; i <= written; ++i)
            pages.files << QDir::toNativeSeparators(base + QStringLiteral("_%1_%2").arg(i).arg(written)
                                                    + QStringLiteral(".tif"));
    }
    return pages;
}

// Rebuilds the generator first, so the count fits the current settings and not the last drawing.
// No patches, a failed rebuild and a negative count all come out as 0.
int TestChartModel::outputPages()
{
    if (m_chart->patchCount() == 0 || !rebuildGenerator())
        return 0;
    return std::max(0, m_generator->numberOfPages());
}

// Explains only the case where a generator exists but yields no page. An empty chart, a failed
// rebuild or a chart with at least one page gives an empty string.
QString TestChartModel::layoutRefusal()
{
    if (m_chart->patchCount() == 0 || !rebuildGenerator() || m_generator->numberOfPages() >= 1)
        return QString();
    const int device = m_chart->measurementDevice();
    const QString instrument = measurementDeviceNames().value(device, tr("chosen instrument"));
    if (isChartReader(device) && m_chart->printMarginTop() > kReaderMaxTopMargin + 1e-9) {
        const int decimals = m_chart->dimensionUnit() == DimensionInches ? 3 : 1;
        // The limit is shown in the user's unit. In inches, 31 / 25.4 = 1.2205 is rounded to three
        // decimals and printed as "1.22", since the 'g' format drops trailing zeros; in
        // millimetres it reads "31".
        return tr("The chart cannot be laid out for the %1: the top margin leaves no room for the chart "
                  "reader's header above its bar. Make the top margin %2 %3 or less.")
            .arg(instrument, QString::number(roundTo(toUnit(kReaderMaxTopMargin), decimals), 'g'),
                 dimensionUnitNames().value(m_chart->dimensionUnit(), QStringLiteral("??")));
    }
    return tr("The chart cannot be laid out for the %1: not one patch of this size fits within the page's "
              "margins. Choose a larger paper, smaller margins or smaller patches.")
        .arg(instrument);
}

// ---- workflow reset

void TestChartModel::resetForWorkflow()
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    m_chart->setColorSpace(WorkflowModel::currentColorSpace());
    // applyPatchDefaults turns sizes into percentages of the generator's limits, so the generator
    // has to be rebuilt before it runs.
    rebuildGenerator();
    applyPatchDefaults(m_chart->usePatchSettingDefaults(), false);
    if (type == WorkflowPrinterProfileEasy) {
        m_chart->setUsePatchSettingDefaults(true);
        m_chart->setUseStandardPaperFormat(true);
        // The unit is switched to millimetres while the margins are set, so that 5.0 means 5 mm
        // whatever the user's unit is, and is put back before the patch defaults are applied.
        const int unit = m_chart->dimensionUnit();
        m_chart->setDimensionUnit(DimensionMillimetres);
        m_chart->setPrintMarginTop(5.0);
        m_chart->setPrintMarginBottom(5.0);
        m_chart->setPrintMarginLeft(5.0);
        m_chart->setPrintMarginRight(5.0);
        m_chart->setDimensionUnit(unit);
        applyPatchDefaults(true, true);
        m_chart->setDimensionUnit(defaultDimensionUnit());
        setPaperWithOrientation(defaultPaperFormat());
    } else if (type == WorkflowPrinterProfileOBC) {
        m_chart->setMeasurementDevice(5);
        m_chart->setUseLegacyTestChart(false);
    }
    // A new workflow starts with an unsaved chart and no chosen instrument; a later load sets
    // m_instrumentChosen again.
    m_saved = false;
    m_instrumentChosen = false;
}

int TestChartModel::defaultPaperFormat()
{
    return Utilities::isNonUsLocale() ? 2 : 16;
}

int TestChartModel::defaultDimensionUnit()
{
    return Utilities::isNonUsLocale() ? DimensionMillimetres : DimensionInches;
}

// ---- generator and preview

bool TestChartModel::rebuildGenerator()
{
    // A result above zero counts as success. The generator's limits and sizes belong to its last
    // build, so code that changes the device calls this before asking for them.
    return m_generator->createTestChartGenerator(m_chart) > 0;
}

bool TestChartModel::hasPatches() const
{
    return m_chart->patchCount() > 0 && m_generator->hasGenerator();
}

QPixmap TestChartModel::pageImage(int page, int width, int height)
{
    const QPixmap pixmap = m_generator->pageImage(m_chart, page, width, height);
    // A chart the generator cannot lay out has no page to show (nor to print).
    if (pixmap.isNull() && m_generator->hasGenerator() && m_generator->numberOfPages() < 1)
        m_chart->setNumberPatchPages(0);
    // If page 4 was current and the chart now has only 2 pages, the view goes back to page 1. The
    // zero set above has the same effect, so the current page never falls below 1 here.
    if (m_chart->numberPatchPages() < m_currentPage)
        m_currentPage = 1;
    return pixmap;
}

QSize TestChartModel::fitPageSize(int width, int height)
{
    rebuildGenerator();
    // The paper's aspect at full precision: whole display units would make A4 in inches 8 x 11.
    const double paperWidth = m_generator->absolutePaperWidth();
    const double paperHeight = m_generator->absolutePaperHeight();
    // Written as !(x > 0) so that a NaN is caught along with zero and negative sizes, before the
    // divisions below.
    if (!(paperWidth > 0) || !(paperHeight > 0) || width <= 0 || height <= 0)
        return Utilities::fitSize(width, height, 1, 1);
    // The smaller ratio makes both sides fit. Paper of 210 x 297 in a space of 400 x 594 has
    // ratios 1.905 and 2, so 1.905 is used and the result is 400 x 565.
    const double scale = std::min(width / paperWidth, height / paperHeight);
    // The tiny addition keeps a product such as 399.9999999999 from being cut to 399, and the
    // lower bound of 1 stops a very narrow sheet from vanishing.
    return QSize(std::max(1, int(std::floor(paperWidth * scale + 1e-9))),
                 std::max(1, int(std::floor(paperHeight * scale + 1e-9))));
}

// Only the lower end is held here; a page beyond the last is put right by pageImage, which resets
// it to 1.
void TestChartModel::setCurrentPage(int page)
{
    m_currentPage = std::max(1, page);
    announcePatchesView();
}

bool TestChartModel::isBeforeLastPage() const
{
    return m_currentPage < m_chart->numberPatchPages();
}

int TestChartModel::numberOfPages() const
{
    return m_chart->numberPatchPages();
}

QString TestChartModel::title() const
{
    return m_chart->titleString();
}

// ---- slots

void TestChartModel::onTestChartInfoUpdated()
{
    onUpdateViewAndControls();
    emit sgTestChartInfoUpdated();
}

void TestChartModel::announcePatchesView()
{
    // Held back while basic-mode printer profiling starts: its page redraws once it is shown.
    if (!m_easyModeSetup)
        emit sgUpdateColorPatchesView();
}

void TestChartModel::onUpdateViewAndControls()
{
    announcePatchesView();
    emit sgUpdateView();
}

// Only ever raises the flag: a reader chart with a barcode counts as saved, and for other charts
// m_saved keeps its value.
void TestChartModel::onCheckForSaved()
{
    if (isChartReader(m_chart->measurementDevice()) && m_chart->barCodeEnabled())
        m_saved = true;
}

// ---- settings

int TestChartModel::paperFormat() const
{
    return m_chart->paperFormat();
}

void TestChartModel::setPaperWithOrientation(int format)
{
    const int device = m_chart->measurementDevice();
    // Only devices 0 and 1 turn the sheet to landscape, and only for formats that prefer it.
    // Choosing a format thus overwrites an orientation set by hand earlier.
    const bool landscape = (device == 0 || device == 1) && paperFormatPrefersLandscape(format);
    m_chart->setPaperOrientation(landscape ? PaperLandscape : PaperPortrait);
    m_chart->setPaperFormat(format);
}

void TestChartModel::setStandardPaper(int format)
{
    setPaperWithOrientation(format);
    // Format 0 stands for a custom page, so it switches the standard paper off.
    m_chart->setUseStandardPaperFormat(format != 0);
    onUpdateViewAndControls();
}

int TestChartModel::paperOrientation() const
{
    return m_chart->paperOrientation();
}

void TestChartModel::setPaperOrientation(int orientation)
{
    m_chart->setPaperOrientation(orientation);
    announcePatchesView();
}

// With notify false the record changes silently, which lets a caller make further changes before
// one redraw.
void TestChartModel::setCustomPageSize(double width, double height, bool notify)
{
    m_chart->setPageWidth(width);
    m_chart->setPageHeight(height);
    m_chart->setUseStandardPaperFormat(false);
    if (notify)
        announcePatchesView();
}

double TestChartModel::pageWidthValue() const
{
    // Cut to one decimal, not rounded: 8.27 is given as 8.2. The record keeps the full value.
    return std::trunc(m_chart->pageWidth() * 10.0) / 10.0;
}

double TestChartModel::pageHeightValue() const
{
    return std::trunc(m_chart->pageHeight() * 10.0) / 10.0;
}

void TestChartModel::setMargins(double top, double bottom, double left, double right)
{
    m_chart->setPrintMarginTop(top);
    m_chart->setPrintMarginBottom(bottom);
    m_chart->setPrintMarginLeft(left);
    m_chart->setPrintMarginRight(right);
    announcePatchesView();
}

double TestChartModel::marginTop() const { return m_chart->printMarginTop(); }
double TestChartModel::marginBottom() const { return m_chart->printMarginBottom(); }
double TestChartModel::marginLeft() const { return m_chart->printMarginLeft(); }
double TestChartModel::marginRight() const { return m_chart->printMarginRight(); }

int TestChartModel::measurementDevice() const
{
    return m_chart->measurementDevice();
}

void TestChartModel::setMeasurementDevice(int device)
{
    m_chart->setMeasurementDevice(device);
    // In the printer QA workflow device 3 is held to mode 1, so the sizes that deviceSizes gives
    // for mode 2 do not come into play there.
    if (device == 3 && WorkflowModel::currentWorkflowType() == WorkflowPrinterQA)
        m_chart->setMeasurementMode(1);
    // The limits depend on the device, so the order matters: set the device, rebuild, then store
    // the sizes again. A percentage left over from the old range would stand for a different size
    // in the new one.
    rebuildGenerator();
    setWidthPercent(storedPatchWidthValue());
    setHeightPercent(patchHeightValue());
    onUpdateViewAndControls();
}

void TestChartModel::setTableReach(double width, double height)
{
    // A true result from the generator leads to the current device being set again, which
    // recalculates the limits and percentages for the new reach.
    if (m_generator && m_generator->setTableReach(width, height))
        reapplyMeasurementDevice();
}

void TestChartModel::reapplyMeasurementDevice()
{
    setMeasurementDevice(m_chart->measurementDevice());
}

int TestChartModel::measurementMode() const
{
    return m_chart->measurementMode();
}

void TestChartModel::setMeasurementMode(int mode)
{
    m_chart->setMeasurementMode(mode);
}

int TestChartModel::dimensionUnit() const
{
    return m_chart->dimensionUnit();
}

void TestChartModel::setDimensionUnit(int unit)
{
    m_chart->setDimensionUnit(unit);
    emit sgUpdateView();
}

bool TestChartModel::barCodeEnabled() const
{
    return m_chart->barCodeEnabled();
}

void TestChartModel::setBarCodeEnabled(bool on)
{
    m_chart->setBarCodeEnabled(on);
    onUpdateViewAndControls();
}

bool TestChartModel::tightMarginsEnabled() const
{
    return m_chart->tightMarginsEnabled();
}

void TestChartModel::setTightMarginsEnabled(bool on)
{
    m_chart->setTightMarginsEnabled(on);
    // The barcode is switched off by either change, also when tight margins are turned off, so it
    // has to be enabled again afterwards if wanted.
    m_chart->setBarCodeEnabled(false);
    onUpdateViewAndControls();
}

bool TestChartModel::useLegacyTestChart() const
{
    return m_chart->useLegacyTestChart();
}

void TestChartModel::setUseLegacyTestChart(bool on, bool refresh)
{
    m_chart->setUseLegacyTestChart(on);
    // The flag is held in two places, the record and the generator, and both must agree. The patch
    // sizes are then applied again because the default sizes of device 1 depend on it.
    m_generator->setSpectrelLegacyLayout(on);
    applyPatchDefaults(m_chart->usePatchSettingDefaults(), false);
    if (refresh)
        onUpdateViewAndControls();
}

bool TestChartModel::usePatchSettingDefaults() const
{
    return m_chart->usePatchSettingDefaults();
}

void TestChartModel::applyPatchDefaults(bool on, bool refresh)
{
    // The flag goes first because the value getters below look at it: when set they return
    // defaults, when cleared they return the generator's sizes.
    m_chart->setUsePatchSettingDefaults(on);
    double width, height;
    if (on) {
        width = WorkflowModel::currentWorkflowType() == WorkflowPrinterQA ? minPatchWidth() : defaultPatchWidth();
        height = defaultPatchHeight();
    } else {
        width = patchWidthValue();
        height = patchHeightValue();
    }
    // The three sizes are all read before the first percentage is written, so no write can disturb
    // a later read. With defaults on, the header edge sits at its minimum, which is 0 percent.
    const double header = on ? minHeaderEdge() : headerEdgeValue();
    setHeightPercent(height);
    setWidthPercent(width);
    setHeaderEdgePercent(header);
    if (refresh)
        onUpdateViewAndControls();
}

void TestChartModel::setPrinterName(const QString& name)
{
    // Qt tells a null string from an empty one: null leaves the stored name alone, while an empty
    // string replaces it.
    if (!name.isNull())
        m_chart->setPrinterName(name);
}

// ---- sizes

double TestChartModel::toUnit(double mm) const
{
    return m_chart->dimensionUnit() == DimensionInches ? mm / kMmPerInch : mm;
}

double TestChartModel::fromUnit(double value) const
{
    return m_chart->dimensionUnit() == DimensionInches ? value * kMmPerInch : value;
}

// These six limits are in the display unit, so compare or combine them only with values in that
// unit. They reflect the last build of the generator.
double TestChartModel::minPatchWidth() { return cmToUnit(m_generator->minimalPatchWidth()); }
double TestChartModel::maxPatchWidth() { return cmToUnit(m_generator->maximumPatchWidth()); }
double TestChartModel::minPatchHeight() { return cmToUnit(m_generator->minimalPatchHeight()); }
double TestChartModel::maxPatchHeight() { return cmToUnit(m_generator->maximumPatchHeight()); }
double TestChartModel::minHeaderEdge() { return cmToUnit(m_generator->minimumHeaderEdgeSize()); }
double TestChartModel::maxHeaderEdge() { return cmToUnit(m_generator->maximumHeaderEdgeSize()); }

// Applies to device 3 in mode 2 outside the printer QA workflow. The offsets below are then 2 mm
// in width and 0.5 mm in height, given in the display unit: 2 mm is about 0.079 inches.
bool TestChartModel::isDualScanOffsetApplied() const
{
    return m_chart->measurementDevice() == 3 && WorkflowModel::currentWorkflowType() != WorkflowPrinterQA
        && m_chart->measurementMode() == 2;
}

double TestChartModel::patchWidthModeOffset() const
{
    return isDualScanOffsetApplied() ? toUnit(2.0) : 0.0;
}

double TestChartModel::patchHeightModeOffset() const
{
    return isDualScanOffsetApplied() ? toUnit(0.5) : 0.0;
}

// Sizes are in millimetres whatever the display unit. A negative default size means "use the
// generator's minimum", and a negative warning limit means "never warn". Devices other than 0 to
// 3, the chart readers among them, have neither.
TestChartModel::DeviceSizes TestChartModel::deviceSizes() const
{
    switch (m_chart->measurementDevice()) {
    case 0: return {10, -1, 10, -1};
    case 1: return m_chart->useLegacyTestChart() ? DeviceSizes{10, -1, 10, 8} : DeviceSizes{8, -1, 7, 8};
    case 2: return {7.5, 7, 6, 7};
    case 3: return m_chart->measurementMode() == 2 ? DeviceSizes{8, 7.5, 8, 7.5} : DeviceSizes{7, 7, 6, 7};
    default: return {-1, -1, -1, -1};
    }
}

double TestChartModel::defaultPatchWidth()
{
    const double mm = deviceSizes().width;
    return mm < 0 ? minPatchWidth() : toUnit(mm);
}

double TestChartModel::defaultPatchHeight()
{
    const double mm = deviceSizes().height;
    return mm < 0 ? minPatchHeight() : toUnit(mm);
}

// Gives the size the generator has laid out, whereas storedPatchWidthValue gives the millimetres
// held in the record. With defaults on neither is used, and in the printer QA workflow the width
// is then the minimum.
double TestChartModel::patchWidthValue()
{
    if (m_chart->usePatchSettingDefaults())
        return WorkflowModel::currentWorkflowType() == WorkflowPrinterQA ? minPatchWidth() : defaultPatchWidth();
    return cmToUnit(m_generator->patchWidthAbsolute());
}

double TestChartModel::patchHeightValue()
{
    if (m_chart->usePatchSettingDefaults())
        return defaultPatchHeight();
    return cmToUnit(m_generator->patchHeightAbsolute());
}

double TestChartModel::storedPatchWidthValue()
{
    if (m_chart->usePatchSettingDefaults())
        return defaultPatchWidth();
    return toUnit(m_chart->patchSizeWidthMm());
}

double TestChartModel::storedPatchHeightValue()
{
    if (m_chart->usePatchSettingDefaults())
        return defaultPatchHeight();
    return toUnit(m_chart->patchSizeHeightMm());
}

// Stores a size as its place between two limits: with limits of 7 and 27, a value of 12 becomes
// (12 - 7) / 20 * 100 = 25 percent. Value and limits must share the display unit. The result is
// not clamped, so 37 would give 150.
void TestChartModel::setPercentOfRange(double value, double (TestChartModel::*min)(), double (TestChartModel::*max)(),
                                       const std::function<void(double)>& set)
{
    // A negative value asks for the lower end of the range, without looking at the limits.
    if (value < 0) {
        set(0.0);
        return;
    }
    const double low = (this->*min)(), high = (this->*max)();
    // Equal limits would mean dividing by zero, so the stored percentage is kept.
    if (high == low)
        return;
    set((value - low) / (high - low) * 100.0);
}

void TestChartModel::setWidthPercent(double value)
{
    setPercentOfRange(value, &TestChartModel::minPatchWidth, &TestChartModel::maxPatchWidth,
                      [this](double percent) { m_chart->setPatchSizeWidthPercent(percent); });
}

void TestChartModel::setHeightPercent(double value)
{
    setPercentOfRange(value, &TestChartModel::minPatchHeight, &TestChartModel::maxPatchHeight,
                      [this](double percent) { m_chart->setPatchSizeHeightPercent(percent); });
}

// The header percentage is kept as a whole number, cut and not rounded: 33.9 is stored as 33.
void TestChartModel::setHeaderEdgePercent(double value)
{
    // A generator without a header-edge range (no chart, or a layout without a header) leaves the
    // percentage as it was, as the patch sizes do.
    setPercentOfRange(value, &TestChartModel::minHeaderEdge, &TestChartModel::maxHeaderEdge,
                      [this](double percent) { m_chart->setHeaderEdgeSizePercent(int(percent)); });
}

// Setting one size by hand ends the defaults for the height and header edge too. Their stored
// percentages stay, and from then on their values are read from the generator.
void TestChartModel::setPatchWidth(double value)
{
    setWidthPercent(value);
    m_chart->setUsePatchSettingDefaults(false);
    announcePatchesView();
}

void TestChartModel::setPatchHeight(double value)
{
    setHeightPercent(value);
    m_chart->setUsePatchSettingDefaults(false);
    announcePatchesView();
}

double TestChartModel::headerEdgeValue()
{
    if (m_chart->usePatchSettingDefaults())
        return minHeaderEdge();
    return cmToUnit(m_generator->headerEdgeAbsolute());
}

void TestChartModel::setHeaderEdge(double value)
{
    setHeaderEdgePercent(value);
    m_chart->setUsePatchSettingDefaults(false);
    announcePatchesView();
}

double TestChartModel::roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::ceil(value * scale - 0.4999999999999) / scale;
}

// Takes the value in the display unit and the limit in millimetres. On a negative limit it returns
// false and leaves minimum unwritten, so read minimum only after a true result.
bool TestChartModel::isBelowMinimum(double value, double warnMm, double& minimum) const
{
    if (warnMm < 0)
        return false;
    const bool inches = m_chart->dimensionUnit() == DimensionInches;
    const int decimals = inches ? 3 : 1;
    // Comparing rounded numbers avoids a warning for a size that reads the same as the limit.
    // Against 7 mm, 6.96 rounds to 7.0 and passes, while 6.94 rounds to 6.9 and warns. In inches
    // the limit itself is rounded, 7 / 25.4 becoming 0.276.
    const double rounded = roundTo(value, decimals);
    minimum = inches ? roundTo(warnMm / kMmPerInch, 3) : warnMm;
    return minimum > rounded;
}

bool TestChartModel::isPatchWidthBelowMinimum(double value, double& minimum) const
{
    return isBelowMinimum(value, deviceSizes().warnWidth, minimum);
}

bool TestChartModel::isPatchHeightBelowMinimum(double value, double& minimum) const
{
    return isBelowMinimum(value, deviceSizes().warnHeight, minimum);
}

// Translates a list index into the engine's code. Many differ: index 4 gives 0, 13 gives 18 and 15
// gives 13. An index outside 0 to 18 gives 19, so the bound must change together with the table.
int TestChartModel::engineChartType(int index)
{
    static const int codes[] = {1, 2, 3, 4, 0, 5, 6, 7, 8, 9, 10, 11, 12, 18, 17, 13, 14, 15, 16};
    return index >= 0 && index <= 18 ? codes[index] : 19;
}
