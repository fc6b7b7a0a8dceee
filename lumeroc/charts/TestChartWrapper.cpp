#include "TestChartWrapper.h"

#include "ChartColorSpaces.h"
#include "CorvexString.h"
#include "Customization.h"
#include "Logger.h"
#include "PaperFormats.h"
#include "PatchVec.h"
#include "ColorTypeList.h"
#include "Cxf3MeasurementFile.h"
#include "Exception.h"
#include "OBCInfo.h"
#include "TestChartInfo.h"
#include "WorkspaceUtilities.h"

#include "CorvexObcGrayRows.h"

#include <QCoreApplication>
#include <QImage>
#include <QVector>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <deque>
#include <locale>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

constexpr int kNotInitialized = 47;

void logError(int line, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(QStringLiteral("TestChartWrapper.cpp:%1").arg(line), message);
}

#define LOG_ERROR(message) logError(__LINE__, message)

void logInfo(const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->info(message);
}

constexpr int kSpectral = 12;

// Engine chart type of a chart type of the record's table: 0-3 RGB 50, 343, 729, 1728 give 1-4; 4 CMYK 50
// gives 0; 5-12 stay; 13 RGB Variable 18; 14 CMYK Variable 17; 15-18 CMYK + 1 to + 4 give 13-16; other
// types 19.
int engineChartType(int chartType)
{
    if (chartType >= 0 && chartType <= 3)
        return chartType + 1;
    if (chartType == 4)
        return 0;
    if (chartType >= 5 && chartType <= 12)
        return chartType;
    if (chartType == 13)
        return 18;
    if (chartType == 14)
        return 17;
    if (chartType >= 15 && chartType <= 18)
        return chartType - 2;
    return 19;
}

// The extra inks of an engine chart type and the linearisation patches it needs at least (more than
// seven a colorant); -1 for a type the advanced creation does not make.
int extraInksOf(int engineType)
{
    if (engineType == 18 || engineType == 17)
        return 0;
    if (engineType >= 13 && engineType <= 16)
        return engineType - 12;
    return -1;
}

int linearizationMinimum(int engineType)
{
    return engineType == 18 ? 21 : 7 * (4 + extraInksOf(engineType));
}

// A linearisation result is named by the record's "linearMeasurements", which documents from outside
// set: only a plain file name inside the results folder is taken.
bool plainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// The variable charts generated last, by everything their generation depends on: the Patch Set
// page generates again on every setting the user touches (scrambling only reorders what it gets),
// every printer workflow starts on its default chart, and a spread of a few thousand patches takes
// seconds. The key holds the chart type, colour space, ink limit, dark-light ratio, patch count,
// the extra inks' Lab and the linearisation result's file contents.
class GeneratedCharts
{
public:
    static GeneratedCharts& instance()
    {
        static GeneratedCharts charts;
        return charts;
    }

    bool find(const QByteArray& key, PatchList_t* patches)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& [k, kept] : m_entries) {
            if (k == key) {
                *patches = kept;
                return true;
            }
        }
        return false;
    }

    void keep(const QByteArray& key, const PatchList_t& patches)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.emplace_front(key, patches);
        if (m_entries.size() > kKept)
            m_entries.pop_back();
    }

private:
    static constexpr std::size_t kKept = 6;
    std::mutex m_lock;
    std::deque<std::pair<QByteArray, PatchList_t>> m_entries;
};

// Engine colours that the holder releases.
struct OwnedArray {
    KvColorRef* colors = nullptr;
    int count = 0;
    ~OwnedArray() { KvColorArrayRelease(colors, count); }
};

// A C-locale number at the start of text, as a stream reads it.
template <typename T>
bool parseNumber(const QString& text, T& value)
{
    std::istringstream in(text.toStdString());
    in.imbue(std::locale::classic());
    T parsed{};
    in >> parsed;
    if (in.fail())
        return false;
    value = parsed;
    return true;
}

// The text of key in map; false when the map has no such key.
bool mapValue(KvNameValueMapRef map, const char* key, QString& text)
{
    int status = -1;
    KvUniStringRef name = KvUniStringCreateWithUTF8(key, &status);
    KvUniStringRef value = KvNameValueMapGetValue(map, name, &status);
    KvUniStringRelease(name);
    if (!value || status != CX_SUCCESS) {
        KvUniStringRelease(value);
        return false;
    }
    text = CorvexString(value);
    KvUniStringRelease(value);
    return true;
}

} // namespace

TestChartWrapper::TestChartWrapper()
{
    const QString format = QCoreApplication::translate(
        "TestChartWrapper", "Quorlen Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s");
    m_pageInfoFormat = CorvexString(format).createUniString();
}

TestChartWrapper::~TestChartWrapper()
{
    releaseGenerator();
    KvUniStringRelease(m_pageInfoFormat);
}

void TestChartWrapper::releaseGenerator()
{
    KvTestChartGeneratorRelease(m_generator);
    m_generator = nullptr;
}

void TestChartWrapper::replaceGenerator(KvTestChartGeneratorRef generator)
{
    if (generator == m_generator)
        return;
    releaseGenerator();
    m_generator = generator;
}

int TestChartWrapper::createTestChartGenerator(TestChartInfo* chart)
{
    releaseGenerator();
    const int count = chart ? chart->patchCount() : 0;
    if (count == 0)
        return 0;
    const int engineSpace = colorSpaceToEngineCode(chart->colorSpace());
    QVector<KvColorRef> colors;
    KvCT::PatchVec patches(&chart->patches());
    if (!patches.kvTargets(engineSpace, colors)) {
        LOG_ERROR(QStringLiteral("Error getting target colors from patch list with colorspace [%1]").arg(engineSpace));
        return -1;
    }
    int status = -1;
    m_generator = KvTestChartGeneratorCreate(colors.constData(), colors.size(), &status);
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

int TestChartWrapper::measurementDeviceToLayout(int device)
{
    switch (device) {
    case 0: return KV_CHART_LAYOUT_HANDHELD_LEGACY;
    case 1: return KV_CHART_LAYOUT_HANDHELD;
    case 2: return KV_CHART_LAYOUT_KELT;
    case 3: return KV_CHART_LAYOUT_KELT2;
    case 4: return KV_CHART_LAYOUT_KELT_COMPATIBLE;
    case 5: case 7: return KV_CHART_LAYOUT_CHART_READER;
    case 6: case 8: return KV_CHART_LAYOUT_CHART_READER_XL;
    case 10: return KV_CHART_LAYOUT_METER;
    default: return -1;
    }
}

int TestChartWrapper::instrumentLayout(const TestChartInfo& chart)
{
    const int layout = measurementDeviceToLayout(chart.measurementDevice());
    if (layout == KV_CHART_LAYOUT_HANDHELD && chart.useLegacyTestChart())
        return KV_CHART_LAYOUT_HANDHELD_LEGACY;
    if (layout == KV_CHART_LAYOUT_KELT2 && chart.measurementMode() == 1)
        return KV_CHART_LAYOUT_KELT; // single scan
    return layout;
}

bool TestChartWrapper::configureGenerator(TestChartInfo* chart)
{
    int status = -1;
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
    const int orientation = chart->paperOrientation() == 0 || chart->paperOrientation() == 1 ? chart->paperOrientation() : -1;
    KvTestChartGeneratorSetPaperOrientation(m_generator, orientation, &status);
    if (failed(QStringLiteral("Error setting the paper orientation: %1")))
        return false;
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
    return setExtraInks(chart);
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
    bool made = true;
    for (int i = 1; i <= inks; ++i) {
        const PlusNColor ink = chart->plusNColor(i);
        const double lab[3] = {ink.L, ink.a, ink.b};
        names.push_back(CorvexString(ink.name).createUniString());
        colors.push_back(KvColorCreate(lab, 3, KV_CS_LAB, nullptr, nullptr));
        made = made && names.back() && colors.back();
    }
    int status = CX_MEM_ALLOC_ERROR;
    if (made)
        KvChartGenerationSetNChannelsColorValues(m_generator, names.data(), colors.data(), inks, &status);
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

bool TestChartWrapper::takePrintedLayout(TestChartInfo* chart)
{
    if (!chart || !m_generator)
        return false;
    const int pages = numberOfPages(), rows = numberPatchRows(), columns = numberPatchColumns();
    if (pages < 1 || rows < 1 || columns < 1)
        return false;
    PatchList_t placed = chart->patches();
    int page = 0, row = 0, column = 0, status = -1;
    // One past the last patch must be out of range: a generator of another patch count is not this
    // chart's.
    KvTestChartGeneratorGetPatchCell(m_generator, placed.size(), &page, &row, &column, &status);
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
    if (!m_generator) {
        LOG_ERROR(QStringLiteral("Test chart not initialized: %1").arg(kNotInitialized));
        return 0;
    }
    int status = -1;
    KvUniStringRef file = CorvexString(path).createUniString();
    const int files = KvTestChartSaveBitmapFilesAs(m_generator, file, saveFormatToEngineCode(format), &status);
    KvUniStringRelease(file);
    if (status != CX_SUCCESS || files <= 0) {
        LOG_ERROR(QStringLiteral("Error Saving Test Chart: %1").arg(status));
        return 0;
    }
    return files;
}

bool TestChartWrapper::readTabroLayout(KvNameValueMapRef map, TabroTestChartInfo& info)
{
    TabroTestChartInfo read = info;
    QString text;
    auto integer = [&](const char* key, int32_t& field) { return mapValue(map, key, text) && parseNumber(text, field); };
    auto real = [&](const char* key, float& field) { return mapValue(map, key, text) && parseNumber(text, field); };
    const bool complete = integer("NumberOfRows", read.NumberOfRows) && integer("NumberOfColumns", read.NumberOfColumns)
        && real("ChartSizeX", read.ChartSizeX) && real("BarSizeX", read.BarSizeX) && real("BarSizeY", read.BarSizeY)
        && real("DistancePaperEdgeToBar", read.DistancePaperEdgeToBar)
        && real("DistanceBarToFirstLine", read.DistBarToFirstLine) && real("MarkerDistance", read.MarkersDistance)
        && real("PatchSizeX", read.PatchSizeX) && real("PatchSizeY", read.PatchSizeY)
        && real("MarkerPatchDistance", read.MarkerPatchDistance);
    if (complete)
        info = read;
    return complete;
}

bool TestChartWrapper::tabroTestChartInfo(TabroTestChartInfo& info)
{
    if (!m_generator) {
        LOG_ERROR(QStringLiteral("Test chart not initialized: %1").arg(0));
        return false;
    }
    int status = -1;
    KvNameValueMapRef map = KvChartGenerationGetTabroTestChartInfo(m_generator, &status);
    if (!map || status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Unable to get tabro test chart info : %1").arg(status));
        KvNameValueMapRelease(map);
        return false;
    }
    const bool read = readTabroLayout(map, info);
    KvNameValueMapRelease(map);
    if (!read)
        LOG_ERROR(QStringLiteral("Unable to get tabro test chart info : %1").arg(CX_ID_NOT_FOUND));
    return read;
}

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

template <typename T>
T TestChartWrapper::read(T (*get)(KvTestChartGeneratorRef, int*), const char* error, Check check)
{
    if (!m_generator && check != Check::None) {
        if (check == Check::Generator)
            LOG_ERROR(QStringLiteral("Test chart not initialized: %1").arg(kNotInitialized));
        return T(-1);
    }
    int status = -1;
    const T value = get(m_generator, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QString::fromLatin1(error).arg(status));
        return T(-1);
    }
    return value;
}

double TestChartWrapper::margin(int which, const char* error)
{
    if (!m_generator) {
        LOG_ERROR(QStringLiteral("Test chart not initialized: %1").arg(kNotInitialized));
        return -1.0;
    }
    double margins[4] = {-1.0, -1.0, -1.0, -1.0};
    int status = -1;
    KvTestChartGeneratorGetPrintMargins(m_generator, &margins[0], &margins[1], &margins[2], &margins[3], &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QString::fromLatin1(error).arg(status));
        return -1.0;
    }
    return margins[which];
}

double TestChartWrapper::patchHeightAbsolute()
{
    return read(KvTestChartGeneratorGetPatchHeightAbsolute, "Error getting Absolute patch height: %1", Check::Generator);
}

double TestChartWrapper::patchWidthAbsolute()
{
    return read(KvTestChartGeneratorGetPatchWidthAbsolute, "Error getting Absolute patch width: %1", Check::Generator);
}

double TestChartWrapper::patchHeightPercent()
{
    return read(KvTestChartGeneratorGetPatchHeightPercent, "Error getting percent patch height: %1", Check::Generator);
}

double TestChartWrapper::patchWidthPercent()
{
    return read(KvTestChartGeneratorGetPatchWidthPercent, "Error getting percent patch width: %1", Check::Generator);
}

double TestChartWrapper::minimalPatchWidth()
{
    return read(KvTestChartGeneratorGetMinimalPatchWidth, "Unable to retrieve minimum patch width. kvStatus: %1",
                Check::None);
}

double TestChartWrapper::maximumPatchWidth()
{
    return read(KvTestChartGeneratorGetMaximumPatchWidth, "Unable to retrieve Maximum patch width. kvStatus: %1",
                Check::None);
}

double TestChartWrapper::minimalPatchHeight()
{
    return read(KvTestChartGeneratorGetMinimalPatchHeight, "Unable to retrieve minimum patch height. kvStatus: %1",
                Check::None);
}

double TestChartWrapper::maximumPatchHeight()
{
    return read(KvTestChartGeneratorGetMaximumPatchHeight, "Unable to retrieve Maximum patch height. kvStatus: %1",
                Check::None);
}

int TestChartWrapper::headerEdgePercent()
{
    return read(KvChartGeneratorGetHeaderEdgePercent, "Error getting header edge percent: %1", Check::Generator);
}

double TestChartWrapper::headerEdgeAbsolute()
{
    return read(KvTestChartGeneratorGetHeaderEdgeAbsolute, "Error getting absolute header edge: %1", Check::Generator);
}

double TestChartWrapper::minimumHeaderEdgeSize()
{
    return read(KvTestChartGeneratorGetMinimumHeaderEdgeSize, "Unable to retrieve minimum header edge. kvStatus: %1",
                Check::None);
}

double TestChartWrapper::maximumHeaderEdgeSize()
{
    return read(KvTestChartGeneratorGetMaximumHeaderEdgeSize, "Unable to retrieve Maximum header edge. kvStatus: %1",
                Check::None);
}

int TestChartWrapper::numberOfPages()
{
    return read(KvTestChartGeneratorGetNumberOfPages, "Error getting number of pages. Error: %1", Check::Silent);
}

int TestChartWrapper::stripCount()
{
    return read(KvTestChartGeneratorGetStripCount, "Error getting strip count: %1", Check::Silent);
}

double TestChartWrapper::printablePaperHeight()
{
    return read(KvTestChartGeneratorGetPrintablePaperHeight, "Error getting printable paper height: %1", Check::Generator);
}

double TestChartWrapper::printablePaperWidth()
{
    return read(KvTestChartGeneratorGetPrintablePaperWidth, "Error getting printable paper width: %1", Check::Generator);
}

double TestChartWrapper::absolutePaperHeight()
{
    return read(KvTestChartGeneratorGetAbsolutePaperHeight, "Error getting absolute paper height: %1", Check::Generator);
}

double TestChartWrapper::absolutePaperWidth()
{
    return read(KvTestChartGeneratorGetAbsolutePaperWidth, "Error getting absolute paper width: %1", Check::Generator);
}

int TestChartWrapper::paperOrientation()
{
    const int value = read(KvTestChartGeneratorGetPaperOrientation, "Error getting paper orientation: %1", Check::Generator);
    return value == 0 || value == 1 ? value : -1;
}

int TestChartWrapper::dimensionsUnit()
{
    const int value = read(KvTestChartGeneratorGetDimensionsUnit, "Error getting dimension units: %1", Check::Generator);
    return value == 0 || value == 1 ? value : -1;
}

double TestChartWrapper::printMarginTop()
{
    return margin(0, "Error getting top margin: %1");
}

double TestChartWrapper::printMarginBottom()
{
    return margin(1, "Error getting bottom margin: %1");
}

double TestChartWrapper::printMarginLeft()
{
    return margin(2, "Error getting left margin: %1");
}

double TestChartWrapper::printMarginRight()
{
    return margin(3, "Error getting right margin: %1");
}

int TestChartWrapper::numberPatchRows()
{
    return read(KvTestChartGeneratorGetNumberPatchRows, "Error getting number of rows: %1", Check::Generator);
}

int TestChartWrapper::maximumNumberPatchRows()
{
    return read(KvTestChartGeneratorGetMaximumNumberPatchRows, "Error getting maximum number of rows: %1", Check::Generator);
}

int TestChartWrapper::numberPatchColumns()
{
    return read(KvTestChartGeneratorGetNumberPatchColumns, "Error getting number of columns: %1", Check::Generator);
}

// ---------------------------------------------------------------- target patches

int TestChartWrapper::generatePatchSet(int chartType, int darkLightRatio, int patchCount, TestChartInfo* chart)
{
    if (!chart)
        return 0;
    const int engineSpace = colorSpaceToEngineCode(chart->colorSpace());
    if (chart->testChartType() >= 19 && chart->testChartType() <= 24)
        return getLinearizationPatchSet(chart->numLinearSteps(), chart);
    const int engineType = engineChartType(chartType);

    int status = -1;
    std::unique_ptr<KvInkLimit, void (*)(KvInkLimitRef)> inkLimit(KvInkLimitCreate(engineSpace, chart->inkLimit(), &status),
                                                                   KvInkLimitRelease);
    if (status != CX_SUCCESS || !inkLimit) {
        LOG_ERROR(QStringLiteral("Error creating ink limit while generating target patches: %1").arg(status));
        return 0;
    }

    // The printer's linearisation result, when the chart names one: every colour space uses it, and it
    // shapes only the variable charts (a predefined chart is the same for every printer).
    const QString linearName = chart->linearMeasurements();
    const bool variable = extraInksOf(engineType) >= 0;
    const bool linearised = variable && !linearName.isEmpty() &&
                            linearName != QCoreApplication::translate("TestChartWrapper", "None");
    if (linearised && !plainName(linearName)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generatePatchSet(): the linearization result is not a plain "
                                 "file name: %1")
                      .arg(linearName));
        return 0;
    }
    const QString linearPath = linearised
        ? QDir(WorkspaceUtilities::linearizationResultsFolder(chart->colorSpace())).filePath(linearName + ".rxf")
        : QString();
    QByteArray key;
    bool cacheable = false;
    if (variable) {
        QByteArray linearFile;
        if (linearised && QFileInfo(linearPath).isFile()) {
            QFile file(linearPath);
            if (file.open(QIODevice::ReadOnly))
                linearFile = file.readAll();
        }
        QDataStream out(&key, QIODevice::WriteOnly);
        out << engineType << engineSpace << chart->inkLimit() << darkLightRatio << patchCount << linearised
            << linearFile;
        for (int i = 1; i <= extraInksOf(engineType); ++i) {
            const PlusNColor ink = chart->plusNColor(i);
            out << ink.L << ink.a << ink.b;
        }
        cacheable = !linearised || !linearFile.isEmpty();
        PatchList_t kept;
        if (cacheable && GeneratedCharts::instance().find(key, &kept)) {
            chart->setCorePatches(kept);
            chart->setColorSpace(engineCodeToColorSpace(engineSpace));
            return chart->numberCorePatches();
        }
    }
    OwnedArray made;
    if (!linearised) {
        if (variable) {
            made.colors = createChartWithLinearization(engineType, inkLimit.get(), darkLightRatio, patchCount,
                                                       made.count, nullptr, nullptr, 0, chart);
            status = made.colors ? CX_SUCCESS : CX_FAILURE;
        } else {
            made.colors = KvChartCreate(engineType, inkLimit.get(), &made.count, &status);
        }
    } else {
        const QString& path = linearPath;
        TestChartInfo linearization;
        bool loaded = false;
        // The document reader tells the user about a file it cannot open; here nothing is shown.
        if (QFileInfo(path).isFile()) {
            try {
                int version = 0;
                std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, version));
                loaded = file && file->load(linearization, int(WorkflowPrinterProfileLinearization));
            } catch (const Exception&) {
                loaded = false;
            }
        }
        if (!loaded) {
            LOG_ERROR(QStringLiteral("TestChartWrapper::generatePatchSet(): CxF load() failed."));
            return 0;
        }
        if (linearization.numLinearSteps() <= 0 || linearization.patchCount() == 0)
            return 0;
        QVector<KvColorRef> targets, spectra;
        KvCT::PatchVec patches(&linearization.patches());
        if (!patches.kvTargets(engineSpace, targets) ||
            !patches.kvMeasuredValuesAt(0, KvCT::ColorTypeList(QVector<int>{kSpectral}), spectra))
            return 0;
        made.colors = createChartWithLinearization(engineType, inkLimit.get(), darkLightRatio, patchCount, made.count,
                                                   targets.constData(), spectra.constData(), targets.size(), chart);
        status = made.colors ? CX_SUCCESS : CX_FAILURE;
    }
    if (status != CX_SUCCESS || !made.colors) {
        LOG_ERROR(QStringLiteral("Error generating target patches: %1").arg(status));
        return 0;
    }

    PatchList_t list;
    if (!KvCT::PatchVec(&list).kvAddTargets(made.colors, made.count)) {
        LOG_ERROR(QStringLiteral("Error setting target patches."));
        return 0;
    }
    chart->setCorePatches(list);
    if (chart->numberCorePatches() == 0) {
        LOG_ERROR(QStringLiteral("Failed to convert KvColorRefs generated to PatchInfo"));
        return 0;
    }
    chart->setColorSpace(engineCodeToColorSpace(engineSpace));
    if (cacheable && made.count == chart->numberCorePatches())
        GeneratedCharts::instance().keep(key, chart->corePatches());
    return made.count;
}

KvColorRef* TestChartWrapper::createChartWithLinearization(int engineChartType, KvInkLimitRef inkLimit,
                                                           int darkLightRatio, int patchCount, int& colorCount,
                                                           const KvColorRef* linearTargets,
                                                           const KvColorRef* linearSpectra, int linearCount,
                                                           TestChartInfo* chart)
{
    colorCount = 0;
    const int inks = extraInksOf(engineChartType);
    if (inks < 0 || !chart)
        return nullptr;
    std::vector<KvColorRef> extra;
    auto releaseExtra = [&extra] {
        for (KvColorRef c : extra)
            KvColorRelease(c);
    };
    for (int i = 1; i <= inks; ++i) {
        const PlusNColor ink = chart->plusNColor(i);
        const double lab[3] = {ink.L, ink.a, ink.b};
        int status = -1;
        KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
        if (status != CX_SUCCESS || !color) {
            KvColorRelease(color);
            releaseExtra();
            return nullptr;
        }
        extra.push_back(color);
    }
    int status = -1;
    KvColorRef* colors = nullptr;
    if (linearTargets && linearSpectra && linearCount > linearizationMinimum(engineChartType))
        colors = KvChartCreateAdvWithLinearization(engineChartType, inkLimit, extra.data(), inks, darkLightRatio,
                                                   patchCount, &colorCount, linearTargets, linearSpectra, linearCount,
                                                   &status);
    else
        colors = KvChartCreateAdv(engineChartType, inkLimit, extra.data(), inks, 3, darkLightRatio, patchCount,
                                  &colorCount, &status);
    releaseExtra();
    if (status != CX_SUCCESS || !colors) {
        LOG_ERROR(QStringLiteral("Error in KvChartCreateAdv-WithLinearization-() : %1").arg(status));
        KvColorArrayRelease(colors, colorCount);
        colorCount = 0;
        return nullptr;
    }
    return colors;
}

int TestChartWrapper::getLinearizationPatchSet(int steps, TestChartInfo* chart)
{
    if (!chart)
        return 0;
    int status = -1;
    OwnedArray made;
    made.colors = KvLinearizationPatchesCreate(colorSpaceToEngineCode(chart->colorSpace()), steps, &made.count, &status);
    if (status != CX_SUCCESS || !made.colors || made.count <= 0) {
        LOG_ERROR(QStringLiteral("Error generating linear test chart patches: %1").arg(status));
        return made.count;
    }
    PatchList_t list;
    if (!KvCT::PatchVec(&list).kvAddTargets(made.colors, made.count)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::getLinearizationPatchSet(): kvAddTargets() failed."));
        return 0;
    }
    chart->setCorePatches(list);
    if (chart->numberCorePatches() == 0) {
        LOG_ERROR(QStringLiteral("Failed to convert KvColorRefs generated to PatchInfo"));
        return 0;
    }
    return made.count;
}

// ---------------------------------------------------------------- the OBC grey chart

bool TestChartWrapper::generateOBCGrayValues(TestChartInfo* chart, OBCInfo* obc, QString* reason)
{
    if (!chart || !obc)
        return false;
    PatchList_t copy = chart->patchList();
    KvCT::PatchVec patches(&copy);
    // The message is the caller's to show: this runs on the grey chart's worker thread.
    if (!patches.hasTargetWhitePatch(nullptr)) {
        if (reason)
            *reason = QCoreApplication::translate("TestChartWrapper",
                                                  "Cannot compute OBC from patch data:\n\nWhite patch is missing.");
        return false;
    }
    const KvCT::ColorTypeList spectral(QVector<int>{kSpectral});
    QVector<KvColorRef> targets, m0, m2, standards;
    if (!patches.kvTargets(targets)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting targets."));
        return false;
    }
    if (!patches.kvMeasurementsOfTypes(0, spectral, m0)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting M0 spectrals."));
        return false;
    }
    if (!patches.kvMeasurementsOfTypes(2, spectral, m2)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting M2 spectrals."));
        return false;
    }
    PatchList_t grays = obc->standardGrayPatches(obc->glossLevel());
    if (!KvCT::PatchVec(&grays).kvMeasuredValuesAt(0, spectral, standards)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting standard gray spectrals."));
        return false;
    }
    logInfo(QStringLiteral("Calling KvOpticalBrightenerValuesCreate()"));
    int status = -1;
    OwnedArray greyTargets, measured;
    greyTargets.colors = KvOpticalBrightenerValuesCreate(m0.constData(), m2.constData(), copy.size(),
                                                         targets.constData(), standards.size(), standards.constData(),
                                                         &greyTargets.count, &measured.colors, &status);
    measured.count = greyTargets.colors ? greyTargets.count : 0;
    logInfo(QStringLiteral("Back from calling KvOpticalBrightenerValuesCreate()"));
    if (status != CX_SUCCESS || greyTargets.count < 1 || !greyTargets.colors) {
        LOG_ERROR(QStringLiteral("Error %1 calling KvOpticalBrightenerValuesCreate().").arg(status));
        return false;
    }
    PatchList_t result;
    KvCT::PatchVec made(&result);
    if (!made.kvAddCombinedMeasurements(measured.colors, measured.count) ||
        !made.kvSetTargets(greyTargets.colors, greyTargets.count))
        return false;
    obc->patches().clear();
    obc->setPatches(result);
    return true;
}

bool TestChartWrapper::createOBCGrayChartGenerator(OBCInfo* obc)
{
    PatchList_t copy = obc ? obc->patchList() : PatchList_t();
    releaseGenerator();
    if (copy.isEmpty()) {
        LOG_ERROR(QStringLiteral("No grey patches available"));
        return false;
    }
    QVector<KvColorRef> colors;
    if (!KvCT::PatchVec(&copy).kvTargets(colors)) {
        LOG_ERROR(QStringLiteral("Error converting Patch Info to KvColor Array"));
        return false;
    }
    if (colors.isEmpty()) {
        LOG_ERROR(QStringLiteral("No grey patches available"));
        return false;
    }
    int status = -1;
    m_generator = KvTestChartGeneratorCreate(colors.constData(), colors.size(), &status);
    if (!m_generator || status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error occurred instantiating the test chart generator: %1").arg(status));
        releaseGenerator();
        return false;
    }
    KvUniStringRef name = CorvexString(obc->title()).createUniString();
    KvTestChartGeneratorSetTestChartName(m_generator, name, &status);
    KvUniStringRelease(name);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error occurred setting Chart name: %1").arg(status));
        releaseGenerator();
        return false;
    }
    KvUniStringRef copyright = CorvexString(QCoreApplication::translate(
                                                "TestChartWrapper", "OBC grey chart. Print without colour management."))
                                   .createUniString();
    KvTestChartGeneratorSetCopyrightString(m_generator, copyright, &status);
    KvUniStringRelease(copyright);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error occurred setting the copyright text: %1").arg(status));
        releaseGenerator();
        return false;
    }
    // A generator left half set up would draw the grey chart on a page it does not have.
    if (!configureOBCGrayChartPage(obc->grayChartType())) {
        releaseGenerator();
        return false;
    }
    return true;
}

bool TestChartWrapper::setOBCLayout(int grayChartType)
{
    int status = -1;
    KvTestChartGeneratorSetInstrumentLayoutType(
        m_generator, grayChartType == 0 ? KV_CHART_LAYOUT_OBC_HANDHELD : KV_CHART_LAYOUT_OBC_TABLE, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the OBC layout: %1").arg(status));
        return false;
    }
    return true;
}

bool TestChartWrapper::configureOBCGrayChartPage(int grayChartType)
{
    if (!setOBCLayout(grayChartType))
        return false;
    int status = -1;
    KvTestChartGeneratorSetPaperOrientation(m_generator, 0, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the paper orientation: %1").arg(status));
        return false;
    }
    KvTestChartGeneratorSetPaperFormat(m_generator, 16, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the paper type: %1").arg(status));
        return false;
    }
    KvTestChartGeneratorSetPrintMargins(m_generator, 0.5, 0.5, 0.5, 0.5, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the print margins: %1").arg(status));
        return false;
    }
    return true;
}

QPixmap TestChartWrapper::generateOBCChartImage(OBCInfo* obc, int width, int height)
{
    logInfo(QStringLiteral("Starting TestChartWrapper::generateOBCChartImage"));
    if (!createOBCGrayChartGenerator(obc)) {
        LOG_ERROR(QStringLiteral("Error initializing OBC chart"));
        return QPixmap();
    }
    const QPixmap pixmap = render(1, width, height);
    if (!pixmap.isNull())
        logInfo(QStringLiteral("Finished TestChartWrapper::generateOBCChartImage"));
    return pixmap;
}
