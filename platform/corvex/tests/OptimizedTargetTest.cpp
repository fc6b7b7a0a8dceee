// The consumer-instrument path's optimized target: the predefined 50-patch chart printed and measured
// by the virtual lab's printer, the target computed from it, printed and measured again; the lab's
// measurement of each optimized patch judges how near it lands to its colour-correction aim.
#include "Corvex.h"
#include "CorvexChart.h"
#include "CorvexCxf3.h"
#include "CorvexPrinter.h"
#include "CorvexStatus.h"

#include "PrinterTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

// Returns a chart holding device values only. The Lab and spectra stay empty until
// printertest::measure is run on it. The coordinates are copied into plain vectors, so the
// engine's colours and the ink limit can be released here.
printertest::Chart predefined(int chartNumber, int space)
{
    int status = -1;
    // The limit follows the colour space. 400 equals four inks at their full 100, so it holds back
    // no CMYK patch.
    KvInkLimitRef limit = KvInkLimitCreate(space == KV_CS_CMYK ? 9 : 5, space == KV_CS_CMYK ? 400 : 300, &status);
    int count = 0;
    KvColorRef* colors = KvChartCreate(chartNumber, limit, &count, &status);
    KvInkLimitRelease(limit);
    printertest::Chart chart;
    chart.space = space;
    chart.channels = space == KV_CS_CMYK ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        // KvColorGetCoordinates writes through a bare pointer, so the vector must already have the
        // full channel count: 4 for CMYK, 3 for RGB.
        std::vector<double> v(std::size_t(chart.channels));
        KvColorGetCoordinates(colors[i], v.data(), &status);
        chart.device.push_back(v);
    }
    KvReleaseChart(colors, count);
    return chart;
}

// Asks the engine afresh on each call, so comparing two results tests that it repeats itself. The
// order matters: aim i belongs to patch i of the optimized target.
std::vector<std::array<double, 3>> aims()
{
    int count = 0, status = -1;
    KvColorRef* colors = KvColorCorrectionValuesLabCreate(&count, &status);
    std::vector<std::array<double, 3>> out;
    for (int i = 0; i < count; ++i) {
        std::array<double, 3> lab{};
        KvColorGetCoordinates(colors[i], lab.data(), &status);
        out.push_back(lab);
    }
    KvReleaseChart(colors, count);
    return out;
}

// The optimized target for the measured chart, printed and measured; the lab's Lab of each patch.
printertest::Chart optimize(const printertest::Chart& measured, int kind, KvBlackGenerationRef black, int* status)
{
    int correctionCount = 0;
    KvColorRef* corrections = KvColorCorrectionValuesLabCreate(&correctionCount, status);
    // Targets and spectra are parallel arrays with one entry per measured patch, so a single count
    // serves for both here and in their release.
    KvColorRef* targets = printertest::targets(measured);
    KvColorRef* spectra = printertest::measurements(measured, true);
    int optimized = 0;
    KvColorRef* result = KvOptimizedTargetCreate(kind, corrections, correctionCount, targets, spectra,
                                                 int(measured.device.size()), &optimized, black, status);
    // The inputs are released before the result is read, which relies on the result holding its
    // own colours.
    KvReleaseChart(corrections, correctionCount);
    KvColorArrayRelease(targets, int(measured.device.size()));
    KvColorArrayRelease(spectra, int(measured.device.size()));
    printertest::Chart out;
    out.space = measured.space;
    out.channels = measured.channels;
    // A separate status for reading the coordinates, so the outcome of KvOptimizedTargetCreate
    // reaches the caller unchanged.
    int s = 0;
    for (int i = 0; i < optimized; ++i) {
        std::vector<double> v(std::size_t(out.channels));
        KvColorGetCoordinates(result[i], v.data(), &s);
        out.device.push_back(v);
    }
    // After a refusal there is no array to release and the chart returned has no patches. The
    // caller learns the reason from status alone.
    if (result)
        KvReleaseChart(result, optimized);
    return out;
}

} // namespace

TEST(OptimizedTarget, CorrectionAimsAreFiftyPrintableLabColours)
{
    const auto a = aims();
    ASSERT_EQ(50u, a.size());
    for (const auto& lab : a) {
        EXPECT_GE(lab[0], 20.0);
        EXPECT_LE(lab[0], 96.0);
        // The hypotenuse of a and b is the chroma: a 18 with b 24 gives 30 and passes. The aims
        // therefore stay fairly near neutral.
        EXPECT_LE(std::hypot(lab[1], lab[2]), 31.0);
    }
    EXPECT_EQ(a, aims());   // the same on every call
}

TEST(OptimizedTarget, CmykAndRgbTargetsPrintNearTheirAims)
{
    // Kind 0 goes with CMYK and kind 1 with RGB. Crossing them is refused, as
    // RefusesWhatItCannotUse checks.
    const struct {
        int chartNumber;
        int space;
        int kind;
    } cases[] = {{0, KV_CS_CMYK, 0}, {1, KV_CS_RGB, 1}};
    const auto wanted = aims();
    for (const auto& c : cases) {
        printertest::Chart chart = predefined(c.chartNumber, c.space);
        ASSERT_EQ(50u, chart.device.size());
        // Must come before optimize, which builds the spectra it passes to the engine from this
        // chart's measurements.
        printertest::measure(chart);
        int status = -1;
        // Only the CMYK kind needs a black generation. The RGB kind is given null and must still
        // succeed.
        KvBlackGenerationRef black = c.kind == 0 ? KvBlackGenerationCreate(0, 1, -1.0, nullptr, nullptr, -1, -1, &status)
                                                 : nullptr;
        printertest::Chart target = optimize(chart, c.kind, black, &status);
        KvBlackGenerationRelease(black);
        ASSERT_EQ(CX_SUCCESS, status);
        // The comparison below pairs aim i with patch i, so a differing count has to stop the test
        // here.
        ASSERT_EQ(wanted.size(), target.device.size());
        for (const auto& v : target.device)
            for (double x : v) {
                EXPECT_GE(x, 0.0);
                EXPECT_LE(x, c.space == KV_CS_CMYK ? 100.0 : 255.0);
            }
        // The optimized target carries only device values so far. Printing and measuring it fills
        // in the Lab compared next.
        printertest::measure(target);
        const printertest::Stats stats = printertest::deltaE2000(wanted, target.lab);
        std::cout << (c.kind == 0 ? "CMYK" : "RGB") << " optimized target against its aims: mean CIEDE2000 "
                  << stats.mean << ", 95th percentile " << stats.p95 << ", largest " << stats.max << "\n";
        // Only the mean and the 95th percentile are held to limits. The largest error is printed
        // but fails nothing, so one stray patch does not break the test.
        EXPECT_LT(stats.mean, 2.0);
        EXPECT_LT(stats.p95, 4.0);
        if (c.kind == 0) {
            // The light greys carry no black; the dark ones do.
            EXPECT_LT(target.device[0][3], 1.0);
            EXPECT_GT(target.device[7][3], 20.0);
        }
    }
}

TEST(OptimizedTarget, RefusesWhatItCannotUse)
{
    printertest::Chart chart = predefined(0, KV_CS_CMYK);
    printertest::measure(chart);
    int status = 0;
    // CMYK without a black generation.
    optimize(chart, 0, nullptr, &status);
    EXPECT_EQ(CX_ERROR_GET_BLACKGEN, status);
    // An RGB kind over CMYK targets.
    optimize(chart, 1, nullptr, &status);
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    // Too few measured patches, and an unknown kind.
    int count = 0;
    KvColorRef* corrections = KvColorCorrectionValuesLabCreate(&count, &status);
    KvColorRef* targets = printertest::targets(chart);
    KvColorRef* spectra = printertest::measurements(chart, true);
    // Starts at -1 so that the 0 expected below proves the refused call wrote it.
    int optimized = -1;
    // The targets are CMYK under an RGB kind here too, yet the answer is CX_OUT_OF_RANGE and not
    // the mismatch seen above: the patch count is judged before the colour space.
    EXPECT_EQ(nullptr, KvOptimizedTargetCreate(1, corrections, count, targets, spectra, 0, &optimized, nullptr, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    EXPECT_EQ(0, optimized);
    EXPECT_EQ(nullptr, KvOptimizedTargetCreate(2, corrections, count, targets, spectra, 50, &optimized, nullptr, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvReleaseChart(corrections, count);
    // The arrays hold all 50 patches of the chart, whatever count the refused calls were told.
    KvColorArrayRelease(targets, 50);
    KvColorArrayRelease(spectra, 50);
}
