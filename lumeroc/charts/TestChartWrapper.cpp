// TestChartWrapper: the generator set up from the chart record, its pages as pixmaps, the printed
// layout taken back into the record, the saved chart files and the hand-held chart's layout.
#include "TestChartWrapper.h"
#include "TestChartWrapperShared.h"

#include "ChartColorSpaces.h"
#include "ChartNames.h"
#include "CorvexString.h"
#include "Customization.h"
#include "Logger.h"
#include "PaperFormats.h"
#include "PatchVec.h"
#include "TestChartInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QVector>

#include <vector>

namespace testchartwrapper {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

void logInfo(const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->info(message);
}

} // namespace testchartwrapper

using testchartwrapper::kNotInitialized;

TestChartWrapper::TestChartWrapper()
{
    // A printf-style template, not finished text: it is handed to the engine as the info format. A
    // translation has to keep the same conversions in the same order, two integers, two doubles
    // and a string. It is built once here, so a later change of language does not reach an
    // existing wrapper.
    const QString format = QCoreApplication::translate(
        "TestChartWrapper", "Quorlen Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s");
    m_pageInfoFormat = CorvexString(format).createUniString();
}

TestChartWrapper::~TestChartWrapper()
{
    releaseGenerator();
    KvUniStringRelease(m_pageInfoFormat);
}

// Called from several paths, also when there is no generator. Clearing the pointer keeps a second
// call from releasing the same handle twice and makes hasGenerator() answer false.
void TestChartWrapper::releaseGenerator()
{
    KvTestChartGeneratorRelease(m_generator);
    m_generator = nullptr;
}

void TestChartWrapper::replaceGenerator(KvTestChartGeneratorRef generator)
{
    // Handing back the current generator must do nothing: releasing it first would leave the
    // member pointing at a freed object.
    if (generator == m_generator)
        return;
    releaseGenerator();
    m_generator = generator;
}

int TestChartWrapper::createTestChartGenerator(TestChartInfo* chart)
{
    // The old generator goes before anything is checked, so every early return below leaves none,
    // and never one built from an earlier chart.
    releaseGenerator();
    // A null chart counts as one without patches and gives 0, not an error.
    const int count = chart ? chart->patchCount() : 0;
    if (count == 0)
        return 0;
    const int engineSpace = colorSpaceToEngineCode(chart->colorSpace());
    QVector<KvColorRef> colors;
    KvCT::PatchVec patches(&chart->patches());
    // The targets are fetched in the engine's code for the chart's colour space, not in the
    // record's own numbering.
    if (!patches.kvTargets(engineSpace, colors)) {
        LOG_ERROR(QStringLiteral("Error getting target colors from patch list with colorspace [%1]").arg(engineSpace));
        return -1;
    }
    int status = -1;
    m_generator = KvTestChartGeneratorCreate(colors.constData(), colors.size(), &status);
    // Both signs of failure are checked, and status starts at -1, so a call that never sets it
    // counts as failed. A generator returned together with an error status is released too.
    if (!m_generator || status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error occurred instantiating the test chart generator: %1").arg(status));
        releaseGenerator();
        return -1;
    }
    if (!configureGenerator(chart)) {
        // A half set-up generator would draw, save and print with settings the chart does not have.
        releaseGenerator();
        return -1;
    }
    return count;
}

// The two exceptions depend on the instrument as well as on the setting: the legacy flag matters
// only for a hand-held layout and the single-scan mode only for Kelt 2. A value left in the record
// from another instrument therefore changes nothing.
int TestChartWrapper::instrumentLayout(const TestChartInfo& chart)
{
    const int layout = instrumentLayoutCode(chart.measurementDevice());
    if (layout == KV_CHART_LAYOUT_HANDHELD && chart.useLegacyTestChart())
        return KV_CHART_LAYOUT_HANDHELD_LEGACY;
    if (layout == KV_CHART_LAYOUT_KELT2 && chart.measurementMode() == 1)
        return KV_CHART_LAYOUT_KELT; // single scan
    return layout;
}

// Passes the chart's settings to the engine one by one and stops at the first refusal. The
// generator is then only partly set up, and createTestChartGenerator() releases it.
bool TestChartWrapper::configureGenerator(TestChartInfo* chart)
{
    int status = -1;
    // Looks at the shared status, so it has to follow each engine call directly, before the next
    // one overwrites the result. The text's %1 receives that status.
    auto failed = [&](const QString& error) {
        if (status == CX_SUCCESS)
            return false;
        LOG_ERROR(error.arg(status));
        return true;
    };

    KvUniStringRef name = CorvexString(chart->titleString()).createUniString();
    KvTestChartGeneratorSetTestChartName(m_generator, name, &status);
    KvUniStringRelease(name);
    if (failed(QStringLiteral("Error occurred setting Chart name: %1")))
        return false;
    KvTestChartGeneratorSetInfoFormat(m_generator, m_pageInfoFormat, &status);
    if (failed(QStringLiteral("Error occurred setting Chart Info string: %1")))
        return false;
    KvUniStringRef copyright = CorvexString(Customization::instance()->copyrightNotice()).createUniString();
    KvTestChartGeneratorSetCopyrightString(m_generator, copyright, &status);
    KvUniStringRelease(copyright);
    if (failed(QStringLiteral("Error occurred setting the copyright text: %1")))
        return false;
    KvTestChartGeneratorSetInstrumentLayoutType(m_generator, instrumentLayout(*chart), &status);
    if (failed(QStringLiteral("Error setting the device: %1")))
        return false;
    // Only 0 and 1 pass through unchanged; any other value in the record, such as 2, reaches the
    // engine as -1.
    const int orientation = chart->paperOrientation() == 0 || chart->paperOrientation() == 1 ? chart->paperOrientation() : -1;
    KvTestChartGeneratorSetPaperOrientation(m_generator, orientation, &status);
    if (failed(QStringLiteral("Error setting the paper orientation: %1")))
        return false;
    // The page is given either as a named format or as a width and height, never both, so free
    // dimensions left in the record do not override a standard paper.
    if (chart->useStandardPaperFormat()) {
        KvTestChartGeneratorSetPaperFormat(m_generator, paperFormatToEngineCode(chart->paperFormat()), &status);
        if (failed(QStringLiteral("Error setting the paper type: %1")))
            return false;
    } else {
        KvTestChartGeneratorSetPageDimensions(m_generator, chart->pageWidthCm(), chart->pageHeightCm(), &status);
        if (failed(QStringLiteral("Error setting the paper dimensions: %1")))
            return false;
    }
    KvTestChartGeneratorSetPrintMargins(m_generator, chart->printMarginTopCm(), chart->printMarginBottomCm(),
                                        chart->printMarginLeftCm(), chart->printMarginRightCm(), &status);
    if (failed(QStringLiteral("Error setting the print margins: %1")))
        return false;
    KvTestChartGeneratorSetDSCATightMargins(m_generator, chart->tightMarginsEnabled() ? 1 : 0, &status);
    if (failed(QStringLiteral("Error enabling/disabling tight margins: %1")))
        return false;
    KvTestChartGeneratorSetDSCABarcode(m_generator, chart->barCodeEnabled() ? 1 : 0, &status);
    if (failed(QStringLiteral("Error enabling/disabling the DSCA bar code: %1")))
        return false;
    KvTestChartGeneratorSetPatchWidthPercent(m_generator, chart->patchSizeWidthPercent(), &status);
    if (failed(QStringLiteral("Error setting patch width percent: %1")))
        return false;
    KvTestChartGeneratorSetPatchHeightPercent(m_generator, chart->patchSizeHeightPercent(), &status);
    if (failed(QStringLiteral("Error setting patch height percent: %1")))
        return false;
    KvChartGeneratorSetHeaderEdgePercent(m_generator, chart->headerEdgeSizePercent(), &status);
    if (failed(QStringLiteral("Error setting header Edge percent: %1")))
        return false;
    // Testing the width is enough: setTableReach() stores both values together and accepts none
    // below 100. While it is 0 the call is skipped and the engine keeps its default.
    if (m_tableReachWidth > 0) {
        KvTestChartGeneratorSetTableReach(m_generator, m_tableReachWidth, m_tableReachHeight, &status);
        if (failed(QStringLiteral("Error setting the scanning table's reach: %1")))
            return false;
    }
    return setExtraInks(chart);
}

bool TestChartWrapper::setTableReach(double width, double height)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // The limits themselves are allowed: 100 and 2000 pass, 99.9 does not. A refused reading
    // leaves the stored reach as it was.
    if (!(width >= 100.0 && width <= 2000.0 && height >= 100.0 && height <= 2000.0)) {
        LOG_ERROR(QStringLiteral("The scanning table reports a travel of %1 x %2 mm; charts keep the default reach.")
                      .arg(width)
                      .arg(height));
        return false;
    }
    // An exact comparison suffices, as it only asks whether the same report came again. False thus
    // means refused or unchanged. A new reach does not touch the current generator; it takes
    // effect at the next createTestChartGenerator().
    if (width == m_tableReachWidth && height == m_tableReachHeight)
        return false;
    m_tableReachWidth = width;
    m_tableReachHeight = height;
    return true;
}

bool TestChartWrapper::setExtraInks(TestChartInfo* chart)
{
    // Every CMYK + N chart names its inks: the "CMYK + 1" to "CMYK + 4" types and the linearisation
    // charts of those spaces alike.
    const int inks = colorSpaceChannelCount(chart->colorSpace()) - 4;
    if (inks <= 0)
        return true;
    std::vector<KvUniStringRef> names;
    std::vector<KvColorRef> colors;
    // Turns false as soon as one name or colour could not be made, and stays false. The loop still
    // runs to its end, which keeps both lists at one entry per ink.
    bool made = true;
    for (int i = 1; i <= inks; ++i) {
        const PlusNColor ink = chart->plusNColor(i);
        const double lab[3] = {ink.L, ink.a, ink.b};
        names.push_back(CorvexString(ink.name).createUniString());
        colors.push_back(KvColorCreate(lab, 3, KV_CS_LAB, nullptr, nullptr));
        made = made && names.back() && colors.back();
    }
    // Preset to a failure: when an ink could not be made the engine call is skipped, and the check
    // after the clean-up reports this status.
    int status = CX_MEM_ALLOC_ERROR;
    if (made)
        KvChartGenerationSetNChannelsColorValues(m_generator, names.data(), colors.data(), inks, &status);
    // The names and colours are released here on success and failure alike, before the status
    // decides the result, so there is a single place that frees them.
    for (KvUniStringRef name : names)
        KvUniStringRelease(name);
    for (KvColorRef color : colors)
        KvColorRelease(color);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting target N Channels names and values: %1").arg(status));
        return false;
    }
    return true;
}

// Draws from the generator as it stands, without a rebuild; pageImage() rebuilds first,
// firstPageImage() does not.
QPixmap TestChartWrapper::render(int page, int width, int height)
{
    int status = -1;
    KvTestChartImageRef image = KvTestChartImageCreate(m_generator, page, width, height, &status);
    if (!image || status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error creating image from test chart: %1").arg(status));
        KvTestChartImageRelease(image);
        return QPixmap();
    }
    int w = 0, h = 0, stride = 0;
    // The pixels belong to the engine image, so it must not be released while they are in use.
    // Width, height and stride are the engine's answers, not the requested size. The stride is
    // needed because rows may be padded: 101 pixels take 303 bytes, but the next row can begin
    // later.
    const unsigned char* pixels = KvTestChartImageGetPixels(image, &w, &h, &stride, &status);
    if (!pixels || status != CX_SUCCESS) {
        KvTestChartImageRelease(image);
        return QPixmap();
    }
    // The image uses the engine's pixels without a copy and releases them when the last user is done.
    auto release = [](void* engineImage) { KvTestChartImageRelease(static_cast<KvTestChartImageRef>(engineImage)); };
    return QPixmap::fromImage(QImage(pixels, w, h, stride, QImage::Format_RGB888, release, image));
}

QPixmap TestChartWrapper::pageImage(TestChartInfo* chart, int page, int width, int height)
{
    // The result can be ignored: both 0 and -1 leave no generator, which the next check catches.
    createTestChartGenerator(chart);
    if (!m_generator)
        return QPixmap();
    const QPixmap pixmap = render(page, width, height);
    if (pixmap.isNull())
        return pixmap;
    // The layout back into the record; a value the engine cannot give leaves the record's own.
    auto store = [](double value, auto set) {
        if (value >= 0)
            set(value);
    };
    store(patchHeightPercent(), [&](double v) { chart->setPatchSizeHeightPercent(v); });
    store(patchHeightAbsolute(), [&](double v) { chart->setPatchSizeHeightCm(v); });
    store(patchWidthPercent(), [&](double v) { chart->setPatchSizeWidthPercent(v); });
    store(patchWidthAbsolute(), [&](double v) { chart->setPatchSizeWidthCm(v); });
    store(absolutePaperHeight(), [&](double v) { chart->setPageHeightCm(v); });
    store(absolutePaperWidth(), [&](double v) { chart->setPageWidthCm(v); });
    store(numberOfPages(), [&](double v) { chart->setNumberPatchPages(int(v)); });
    store(numberPatchColumns(), [&](double v) { chart->setNumberPatchColumns(int(v)); });
    store(numberPatchRows(), [&](double v) { chart->setNumberPatchRows(int(v)); });
    return pixmap;
}

// Gathers the whole layout first and writes to the chart only at the end, so no failure leaves it
// with some patches moved and others not.
bool TestChartWrapper::takePrintedLayout(TestChartInfo* chart)
{
    if (!chart || !m_generator)
        return false;
    const int pages = numberOfPages(), rows = numberPatchRows(), columns = numberPatchColumns();
    if (pages < 1 || rows < 1 || columns < 1)
        return false;
    // A working copy: an engine error halfway through the loop discards it and the chart keeps its
    // old cells.
    PatchList_t placed = chart->patches();
    int page = 0, row = 0, column = 0, status = -1;
    // One past the last patch must be out of range: a generator of another patch count is not this
    // chart's.
    KvTestChartGeneratorGetPatchCell(m_generator, placed.size(), &page, &row, &column, &status);
    // Indices start at 0, so for 100 patches cell 100 is asked for. A generator of 120 patches
    // would answer it and is refused here; one of 80 passes this test but fails in the loop at
    // index 80.
    if (status != CX_OUT_OF_RANGE)
        return false;
    for (int i = 0; i < placed.size(); ++i) {
        KvTestChartGeneratorGetPatchCell(m_generator, i, &page, &row, &column, &status);
        if (status != CX_SUCCESS) {
            LOG_ERROR(QStringLiteral("Error getting the cell of patch %1: %2").arg(i).arg(status));
            return false;
        }
        KvCT::PatchLocation& at = placed[i].location();
        at.setPage(page);
        at.setRow(row);
        at.setColumn(column);
    }
    // Cells and counts are stored together once every cell is known, so the patches never point
    // into a grid of another size.
    chart->patches() = placed;
    chart->setNumberPatchPages(pages);
    chart->setNumberPatchRows(rows);
    chart->setNumberPatchColumns(columns);
    return true;
}

QPixmap TestChartWrapper::firstPageImage(int width, int height)
{
    const QPixmap pixmap = render(1, width, height);
    if (!pixmap.isNull())
        m_currentPagePixmap = pixmap;
    return pixmap;
}

int TestChartWrapper::saveTestChart(const QString& path, int format)
{
    // Cleared first, so that saveError() speaks only of this call and not of an earlier one.
    m_saveError.clear();
    if (!m_generator) {
        m_saveError = QStringLiteral("Test chart not initialized: %1").arg(kNotInitialized);
        LOG_ERROR(m_saveError);
        return 0;
    }
    int status = -1;
    KvUniStringRef file = CorvexString(path).createUniString();
    const int files = KvTestChartSaveBitmapFilesAs(m_generator, file, saveFormatToEngineCode(format), &status);
    // The reason belongs to this thread's last failed engine call: taken before any other call.
    m_saveError = status != CX_SUCCESS ? QString::fromUtf8(KvLastErrorReason()) : QString();
    KvUniStringRelease(file);
    // A good status with no files written is a failure too. The engine may have no reason to give
    // then, so a general one is filled in and saveError() is never empty after a 0.
    if (status != CX_SUCCESS || files <= 0) {
        if (m_saveError.isEmpty())
            m_saveError = QStringLiteral("no file was written");
        LOG_ERROR(QStringLiteral("Error Saving Test Chart: %1: %2").arg(status).arg(m_saveError));
        return 0;
    }
    return files;
}

// Changes only the current generator, not a chart record. The next createTestChartGenerator()
// takes the layout from its chart again, so this has to be called after the rebuild it is meant
// for.
bool TestChartWrapper::setSpectrelLegacyLayout(bool legacy)
{
    int status = -1;
    KvTestChartGeneratorSetInstrumentLayoutType(
        m_generator, legacy ? KV_CHART_LAYOUT_HANDHELD_LEGACY : KV_CHART_LAYOUT_HANDHELD, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error calling setting KvTestChartGeneratorSetInstrumentLayoutType(): %1").arg(status));
        return false;
    }
    return true;
}
