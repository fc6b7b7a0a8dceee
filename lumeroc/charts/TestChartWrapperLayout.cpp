// TestChartWrapper: the layout read back from the current generator: the chart reader's layout, the
// patch, header, paper and margin sizes, the pages and the patch grid.
#include "TestChartWrapper.h"
#include "TestChartWrapperShared.h"

#include "CorvexString.h"

#include <locale>
#include <sstream>

using testchartwrapper::kNotInitialized;

namespace {

// A C-locale number at the start of text, as a stream reads it.
template <typename T>
bool parseNumber(const QString& text, T& value)
{
    // The stream skips leading white space and stops at the first character that does not belong
    // to a number, so "12.5 mm" read as a float gives 12.5, and "12.5" read as an int32_t gives 12
    // with ".5" left unread.
    std::istringstream in(text.toStdString());
    // Without this the stream follows the program's global locale, where a comma may be the
    // decimal sign and "12.5" would stop at 12.
    in.imbue(std::locale::classic());
    T parsed{};
    in >> parsed;
    // Empty text, text with no leading number and a number too large for T all fail here. A failed
    // read may still have written to parsed, which is why value is assigned only afterwards.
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
    // A missing key and a failed lookup are treated alike, and text keeps what it held before.
    if (!value || status != CX_SUCCESS) {
        KvUniStringRelease(value);
        return false;
    }
    // The text is taken over before the release below, because value must not be used after it.
    text = CorvexString(value);
    KvUniStringRelease(value);
    return true;
}

} // namespace

// All or nothing: the eleven keys are read into a copy, and info is replaced only when each one
// was found and parsed. A layout with one key missing therefore never mixes new sizes with old
// ones.
bool TestChartWrapper::readTabroLayout(KvNameValueMapRef map, TabroTestChartInfo& info)
{
    TabroTestChartInfo read = info;
    QString text;
    // Both lambdas share text. The && keeps parseNumber from running on the previous key's text
    // when a lookup fails.
    auto integer = [&](const char* key, int32_t& field) { return mapValue(map, key, text) && parseNumber(text, field); };
    auto real = [&](const char* key, float& field) { return mapValue(map, key, text) && parseNumber(text, field); };
    // The chain stops at the first key that fails. The strings must match the engine's keys
    // exactly, and two differ from their fields: DistanceBarToFirstLine fills DistBarToFirstLine
    // and MarkerDistance fills MarkersDistance.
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

// On false, info is unchanged. The map belongs to this method and is released on each path once
// the engine has been asked for it.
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
    // The result is held in a local so that the map can be released before success or failure is
    // reported.
    const bool read = readTabroLayout(map, info);
    KvNameValueMapRelease(map);
    // The engine call itself succeeded here, so status would say nothing useful. CX_ID_NOT_FOUND
    // is logged instead, for a missing key and for a value that is not a number alike.
    if (!read)
        LOG_ERROR(QStringLiteral("Unable to get tabro test chart info : %1").arg(CX_ID_NOT_FOUND));
    return read;
}

// Shared path of the single-value getters. T comes from the getter passed in, and a failure gives
// -1 in that type. The error text needs one %1, which receives the engine's status.
template <typename T>
T TestChartWrapper::read(T (*get)(KvTestChartGeneratorRef, int*), const char* error, Check check)
{
    // Check decides what a missing generator means: Generator logs and returns -1, Silent returns
    // -1 without a log line, and None goes on to call the getter with the null generator and
    // leaves the verdict to its status.
    if (!m_generator && check != Check::None) {
        if (check == Check::Generator)
            LOG_ERROR(QStringLiteral("Test chart not initialized: %1").arg(kNotInitialized));
        return T(-1);
    }
    int status = -1;
    const T value = get(m_generator, &status);
    // The status decides, not the value: whatever the getter returned alongside a failure is
    // dropped for -1.
    if (status != CX_SUCCESS) {
        LOG_ERROR(QString::fromLatin1(error).arg(status));
        return T(-1);
    }
    return value;
}

// The engine hands out the four margins in one call, so each margin reading fetches all of them
// and picks one. The index which must be 0 to 3, for top, bottom, left and right; it is not
// checked here.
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

// The named layout readings. They repeat in form only: each is one engine getter through read()
// (or margin()) with its own log text and check, kept under its own name for its callers.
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
    // With Check::None the engine is asked even before a generator exists. The other minimum and
    // maximum patch and header edge sizes do the same, while maximumNumberPatchRows() requires a
    // generator.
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
    // The header edge percentage is handed on as an int, whereas the percent patch sizes above are
    // doubles.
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
    // Asking before a chart exists gives -1 with no log line, but an engine failure is still
    // logged. Callers have to tell -1 from a real page count.
    return read(KvTestChartGeneratorGetNumberOfPages, "Error getting number of pages. Error: %1", Check::Silent);
}

int TestChartWrapper::stripCount()
{
    // Silent as for the page count: only a failure of the engine itself reaches the log.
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
    // Callers see only 0, 1 or -1. An engine value such as 2 becomes -1 without a log line, just
    // like a failed read that was logged in read().
    return value == 0 || value == 1 ? value : -1;
}

int TestChartWrapper::dimensionsUnit()
{
    const int value = read(KvTestChartGeneratorGetDimensionsUnit, "Error getting dimension units: %1", Check::Generator);
    // Same narrowing as for the orientation: an unknown unit code counts as a failure, so callers
    // need handle only two units and -1.
    return value == 0 || value == 1 ? value : -1;
}

double TestChartWrapper::printMarginTop()
{
    // The index follows the argument order of KvTestChartGeneratorGetPrintMargins in margin();
    // changing one without the other would swap the margins.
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
    // Test for -1 before calculating with it: if rows and columns both fail, their product is (-1)
    // * (-1) = 1, which looks like a chart of one patch.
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
