/*
 * Creates test charts through the Kv engine and turns the engine's colours into patches of the
 * caller's list. predefined() makes the two fixed charts, optimized() derives new patches from
 * measured ones, and the public methods only choose between CMYK and RGB. The answer is true only
 * when the list received one patch for each engine colour. Engine objects created here are also
 * released here, the ink limit and black generation directly and the colour arrays through Chart.
 */
#include "PembrelChartGenerator.h"

#include "CorvexChart.h"
#include "CorvexCxf3.h"
#include "CorvexPrinter.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLog.h"
#include "PatchVec.h"

#include <QVector>

namespace {

constexpr int kEngineCmyk = 9;
constexpr int kEngineRgb = 5;
constexpr int kEngineSpectral = 12;
constexpr int kConditionM2 = 2;


// An engine colour array released with its count when it goes.
struct Chart {
    // Runs on every way out of the methods below. colors and count must belong together, and a
    // Chart must not be copied, or both copies would release the same array.
    ~Chart() { KvReleaseChart(colors, count); }
    KvColorRef* colors = nullptr;
    int count = 0;
};

} // namespace

bool PembrelChartGenerator::generateCmykTestChart(PatchList_t* out)
{
    return predefined(kEngineCmyk, 400, 0, "cmyk", out);
}

bool PembrelChartGenerator::generateRgbTestChart(PatchList_t* out)
{
    return predefined(kEngineRgb, 300, 1, "rgb", out);
}

bool PembrelChartGenerator::predefined(int engineSpace, int inkLimit, int chartNumber, const char* kind, PatchList_t* out)
{
    Logger* log = mainLog();
    // Emptied first, so that the size compared at the end counts this chart's patches alone and a
    // failed engine call leaves an empty list.
    out->clear();
    int status = 0;
    KvInkLimitRef limit = KvInkLimitCreate(engineSpace, inkLimit, &status);
    if (!limit || status != 0) {
        KvInkLimitRelease(limit);
        log->error(LOG_HERE, QStringLiteral("Failed to generate ink limit ref for pembrel %1 chart. Error Code: %2")
                                       .arg(QLatin1String(kind))
                                       .arg(status));
        return false;
    }
    Chart chart;
    status = 0;
    chart.colors = KvChartCreate(chartNumber, limit, &chart.count, &status);
    // The limit has served once the chart call returns; releasing it before the check covers the
    // failure return as well.
    KvInkLimitRelease(limit);
    if (status != 0 || chart.count <= 0 || !chart.colors) {
        log->error(LOG_HERE,
                   QStringLiteral("Failed to generate pembrel %1 chart. Num Patches: %2, Error Code: %3")
                       .arg(QLatin1String(kind))
                       .arg(chart.count)
                       .arg(status));
        if (status == 0 && !chart.colors)
            chart.count = 0;
        return false;
    }
    KvCT::PatchVec vec(out);
    vec.kvAddTargets(chart.colors, chart.count);
    // vec adds to the list behind out, so its size is the number of patches made: 20 colours with
    // 19 patches answer false.
    return out->size() == chart.count;
}

bool PembrelChartGenerator::generateOptimizedCmykTestChart(PatchList_t measured, PatchList_t* out)
{
    return optimized(true, measured, out);
}

bool PembrelChartGenerator::generateOptimizedRgbTestChart(PatchList_t measured, PatchList_t* out)
{
    return optimized(false, measured, out);
}

// Appends to out, which is not emptied as in predefined(). measured must stay alive until the
// return, because targets and measurements hold colours that belong to it.
bool PembrelChartGenerator::optimized(bool cmyk, PatchList_t& measured, PatchList_t* out)
{
    Logger* log = mainLog();
    const QString name = cmyk ? QStringLiteral("PembrelChartGenerator::generateOptimizedCmykTestChart()")
                              : QStringLiteral("PembrelChartGenerator::generateOptimizedRgbTestChart()");
    if (measured.isEmpty()) {
        log->error(LOG_HERE, name + QStringLiteral(": no measured patches."));
        return false;
    }
    Chart corrections;
    int status = 0;
    corrections.colors = KvColorCorrectionValuesLabCreate(&corrections.count, &status);
    if (corrections.count <= 0 || !corrections.colors || status != 0) {
        log->error(LOG_HERE, QStringLiteral("Failed to generate pembrel correction values. Num Values: %1, Error Code: %2")
                                       .arg(corrections.count)
                                       .arg(status));
        // Without an array there is nothing to release, so Chart's destructor gets a count of 0.
        if (!corrections.colors)
            corrections.count = 0;
        return false;
    }
    // Engine colours that belong to the measured list's values: not released here.
    KvCT::PatchVec vec(&measured);
    QVector<KvColorRef> targets;
    if (!vec.kvTargets(targets)) {
        log->error(LOG_HERE, name + QStringLiteral(": kvTargets() failed."));
        return false;
    }
    QVector<KvColorRef> measurements;
    if (!vec.kvMeasurements(kConditionM2, kEngineSpectral, measurements)) {
        log->error(LOG_HERE, name + QStringLiteral(": kvMeasurements() failed."));
        return false;
    }
    // Only the CMYK chart has a black ink to generate; for RGB the engine gets this null.
    KvBlackGenerationRef black = nullptr;
    if (cmyk)
        black = KvBlackGenerationCreate(0, 1, -1.0, nullptr, nullptr, -1, -1, &status);
    Chart result;
    status = 0;
    // One count, measured.size(), serves both arrays, so entry i of targets and of measurements
    // must belong to the same patch.
    result.colors = KvOptimizedTargetCreate(cmyk ? 0 : 1, corrections.colors, corrections.count, targets.constData(),
                                            measurements.constData(), measured.size(), &result.count, black, &status);
    KvBlackGenerationRelease(black);
    if (status != 0 || !result.colors) {
        log->error(LOG_HERE, QStringLiteral("Failed to generate pembrel opt %1 target. Num Values: %2, Error Code: %3")
                                       .arg(cmyk ? QStringLiteral("cmyk") : QStringLiteral("rgb"))
                                       .arg(result.count)
                                       .arg(status));
        if (!result.colors)
            result.count = 0;
        return false;
    }
    // The patches gather in a list of their own first, so a failed kvAddTargets() leaves out
    // untouched.
    PatchList_t added;
    KvCT::PatchVec addedVec(&added);
    if (!addedVec.kvAddTargets(result.colors, result.count))
        return false;
    *out += added;
    return added.size() == result.count;
}
