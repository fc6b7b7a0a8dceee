// The consumer-instrument charts: the predefined charts, their patch set model on the shared record,
// the optimized target from a chart printed and measured by the virtual lab's printer, and the
// measurement model that switches to it.
#include "PembrelChartGenerator.h"
#include "PembrelMeasurementModel.h"
#include "PembrelPatchSetModel.h"

#include "CmykColorValue.h"
#include "CxfWrapper.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "ScopedWorkflowType.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using lumeroc::test::ScopedWorkflowType;

namespace {

// The device values of a patch's first target.
QVector<double> target(const KvCT::Patch& patch)
{
    KvCT::ColorValue* value = nullptr;
    // A patch without a target gives an empty vector, which the channel counts in the tests then
    // report as 0 instead of reading through a null pointer.
    if (!patch.targetColor(value) || !value)
        return {};
    return value->coordinates();
}

// Prints and measures the patches on the default lab's printer: each gets its M2 spectrum (or, with
// m0Only, only an M0 one).
void measureOnLab(PatchList_t& patches, bool rgb, bool m0Only = false)
{
    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    const virtuallab::Paper* paper = nullptr;
    // An ASSERT that fails in a called function leaves just that function. The wrapper makes this
    // one return too, before lab and paper are used unset.
    ASSERT_NO_FATAL_FAILURE(testLab.loadPrinter(lab, paper));
    for (KvCT::Patch& patch : patches) {
        std::vector<double> coverage;
        // The printer model takes ink coverage from 0 to 1. RGB counts light, so it is turned
        // round: 255 becomes 0 and 51 becomes 0.8. CMYK percentages are just scaled, 50 becoming
        // 0.5.
        for (double v : target(patch))
            coverage.push_back(rgb ? 1.0 - v / 255.0 : v / 100.0);
        const auto condition = m0Only ? virtuallab::MeasurementCondition::M0 : virtuallab::MeasurementCondition::M2;
        const virtuallab::Spectrum s = lab->printer().reflectance(coverage, *paper, condition);
        QVector<double> values;
        for (double v : s.values())
            values << v;
        // The first argument names the condition, 0 for M0 and 2 for M2, and must agree with the
        // one the spectrum was computed for above.
        ASSERT_TRUE(patch.addMeasuredColor(m0Only ? 0 : 2, new KvCT::SpectralColorValue(values, 1)));
    }
}

// Members are built in the order declared and destroyed in reverse. The workflow type is thus set
// before the chart and the generator exist, and the model, which holds pointers to both, goes
// first.
struct ModelBench {
    explicit ModelBench(TestChartColorSpace colorSpace) : workflow(WorkflowConsumerPrinterProfile, colorSpace)
    {
        model = std::make_unique<PembrelPatchSetModel>(&generator, CxfWrapper::instance(), &chart);
    }
    ScopedWorkflowType workflow;
    TestChartInfo chart;
    TestChartWrapper generator;
    std::unique_ptr<PembrelPatchSetModel> model;
};

} // namespace

TEST(PembrelChart, PredefinedChartsReplaceWhatTheListHeld)
{
    const struct {
        bool cmyk;
        int channels;
        double top;
    } cases[] = {{true, 4, 100.0}, {false, 3, 255.0}};
    for (const auto& c : cases) {
        PatchList_t list;
        // Two patches are in the list beforehand: 50 afterwards, and not 52, shows that the
        // generator replaces the content and does not append.
        list << KvCT::Patch() << KvCT::Patch();
        ASSERT_TRUE(c.cmyk ? PembrelChartGenerator::generateCmykTestChart(&list)
                           : PembrelChartGenerator::generateRgbTestChart(&list));
        ASSERT_EQ(50, list.size());
        for (int i = 0; i < list.size(); ++i) {
            const QVector<double> v = target(list[i]);
            ASSERT_EQ(c.channels, v.size()) << i;
            for (double x : v) {
                EXPECT_GE(x, 0.0);
                EXPECT_LE(x, c.top);
            }
            // The index must follow the position from 0, with no gap and no number left over from
            // the patches replaced.
            EXPECT_EQ(i, list[i].index());
        }
    }
}

TEST(PembrelChart, PatchSetModelPutsThePredefinedChartIntoTheRecord)
{
    const struct {
        TestChartColorSpace colorSpace;
        int type;
        int inkLimit;
        int channels;
    } cases[] = {{ChartColorSpaceRGB, 0, 300, 3}, {ChartColorSpaceCMYK, 4, 400, 4}, {ChartColorSpaceCMYK2, -1, 140, 4}};
    for (const auto& c : cases) {
        ModelBench bench(c.colorSpace);
        bench.chart.setColorSpace(c.colorSpace);
        // Switched on so that the later check for false shows the model resetting it, and not a
        // default that happened to fit.
        bench.chart.setScramblePatches(true);
        QSignalSpy updated(bench.model.get(), &PatchSetModel::sgUpdateColorPatchesView);
        bench.model->initializePatchSet();
        // One signal for the whole set-up, although several fields of the record change, so a view
        // redraws once.
        EXPECT_EQ(1, updated.count());
        EXPECT_EQ(c.type, bench.chart.testChartType()) << c.colorSpace;
        EXPECT_EQ(c.inkLimit, bench.chart.inkLimit());
        EXPECT_EQ(PembrelPatchSetModel::kMeterDevice, bench.chart.measurementDevice());
        EXPECT_FALSE(bench.chart.scramblePatches());
        ASSERT_EQ(50, bench.chart.patchCount());
        EXPECT_EQ(c.channels, target(bench.chart.patches().first()).size());
        // The count a new patch set is started with is not used.
        bench.model->initializePatchSet(1400);
        EXPECT_EQ(50, bench.chart.patchCount());
        EXPECT_EQ(50, bench.model->minimumPatchCount());
        EXPECT_TRUE(bench.model->holdsChart());
    }
}

TEST(PembrelChart, AChartSizeAskedForMakesAChartOfThatManyPatchesNoneThePredefinedAgain)
{
    const struct {
        TestChartColorSpace colorSpace;
        int sizedType;
        int predefinedType;
        int sizedPatches;
        int channels;
    } cases[] = {{ChartColorSpaceRGB, 13, 0, 400, 3},
                 {ChartColorSpaceCMYK, 14, 4, 1600, 4},
                 // Only RGB and CMYK charts come in sizes.
                 {ChartColorSpaceCMYK2, -1, -1, 50, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorSpace);
        ModelBench bench(c.colorSpace);
        bench.chart.setColorSpace(c.colorSpace);
        bench.model->initializePatchSet();
        // Kept to be compared at the end, when going back to the predefined chart must give the
        // same first patch again.
        const QVector<double> predefined = target(bench.chart.patches().first());
        // Created after the set-up, so the one signal counted below belongs to setPatchCount.
        QSignalSpy updated(bench.model.get(), &PatchSetModel::sgUpdateColorPatchesView);
        // The third case asks for 1600 as well but keeps its 50 patches and its type; the view is
        // told to update all the same.
        bench.model->setPatchCount(c.colorSpace == ChartColorSpaceRGB ? 400 : 1600);
        EXPECT_EQ(1, updated.count());
        EXPECT_EQ(c.sizedPatches, bench.chart.patchCount());
        EXPECT_EQ(c.sizedType, bench.chart.testChartType());
        EXPECT_EQ(c.channels, target(bench.chart.patches().first()).size());
        EXPECT_TRUE(bench.model->holdsChart());
        // Another page's chart in the record is not this model's.
        bench.chart.setTestChartType(c.predefinedType == 0 ? 4 : 0);
        EXPECT_FALSE(bench.model->holdsChart());
        // Zero stands for no size. It rebuilds the predefined chart and writes its type back,
        // which is why holdsChart is true again.
        bench.model->setPatchCount(0);
        EXPECT_EQ(50, bench.chart.patchCount());
        EXPECT_EQ(c.predefinedType, bench.chart.testChartType());
        EXPECT_EQ(predefined, target(bench.chart.patches().first()));
        EXPECT_TRUE(bench.model->holdsChart());
    }
}

TEST(PembrelChart, WorkflowChangeWithoutInitializeOnlyCopiesTheColourSpace)
{
    ModelBench bench(ChartColorSpaceCMYK);
    bench.model->initializePatchSet();
    const QVector<double> first = target(bench.chart.patches().first());
    QSignalSpy updated(bench.model.get(), &PatchSetModel::sgUpdateColorPatchesView);
    QSignalSpy announced(bench.model.get(), &PatchSetModel::sgWorkFlowTypeChanged);
    {
        // Changes the workflow for this block alone; the bench's CMYK type is meant to be back
        // once it ends.
        ScopedWorkflowType rgb(WorkflowConsumerPrinterProfile, ChartColorSpaceRGB);
        bench.model->workflowTypeChanged(false);
    }
    EXPECT_EQ(ChartColorSpaceRGB, bench.chart.colorSpace());
    // The type stays 4, the CMYK one, next to the new colour space: without initialising, neither
    // the patches nor their type are touched, and no signal goes out.
    EXPECT_EQ(4, bench.chart.testChartType());
    EXPECT_EQ(first, target(bench.chart.patches().first()));
    EXPECT_EQ(0, updated.count());
    EXPECT_EQ(0, announced.count());
}

TEST(PembrelChart, OptimizedTargetsFromAChartMeasuredWithM2)
{
    const struct {
        bool cmyk;
        int channels;
    } cases[] = {{true, 4}, {false, 3}};
    for (const auto& c : cases) {
        PatchList_t chart;
        ASSERT_TRUE(c.cmyk ? PembrelChartGenerator::generateCmykTestChart(&chart)
                           : PembrelChartGenerator::generateRgbTestChart(&chart));
        // The flag is the reverse of cmyk, because measureOnLab asks whether the values are RGB. A
        // wrong flag would scale the coverages wrongly without any error.
        measureOnLab(chart, !c.cmyk);
        PatchList_t out;
        ASSERT_TRUE(c.cmyk ? PembrelChartGenerator::generateOptimizedCmykTestChart(chart, &out)
                           : PembrelChartGenerator::generateOptimizedRgbTestChart(chart, &out));
        ASSERT_EQ(50, out.size());
        for (const KvCT::Patch& p : out) {
            EXPECT_EQ(c.channels, target(p).size());
            // The new patches hold targets only; measurements copied over from the first chart
            // would belong to other colours.
            EXPECT_EQ(0, p.measurementCount());
        }
    }
}

TEST(PembrelChart, OptimizedTargetRefusesChartsWithoutM2AndEmptyOnes)
{
    PatchList_t chart;
    ASSERT_TRUE(PembrelChartGenerator::generateCmykTestChart(&chart));
    measureOnLab(chart, false, true);
    PatchList_t out;
    // A marker: if a refused call cleared or filled the list, the count at the end would no longer
    // be 1.
    out << KvCT::Patch();
    EXPECT_FALSE(PembrelChartGenerator::generateOptimizedCmykTestChart(chart, &out));
    EXPECT_FALSE(PembrelChartGenerator::generateOptimizedRgbTestChart(chart, &out));
    EXPECT_FALSE(PembrelChartGenerator::generateOptimizedCmykTestChart(PatchList_t(), &out));
    EXPECT_EQ(1, out.size());   // untouched
}

TEST(PembrelChart, MeasurementModelSwitchesToTheTargetOnceForTheMetersChart)
{
    ModelBench bench(ChartColorSpaceCMYK);
    bench.model->initializePatchSet();
    ASSERT_EQ(50, bench.chart.patchCount());
    // The record hands out its list by reference, so the measurements land in the very chart that
    // the measurement model reads.
    measureOnLab(bench.chart.patches(), false);
    PembrelMeasurementModel measurement(&bench.generator, &bench.chart);
    EXPECT_TRUE(measurement.chartPatchesInUse());
    measurement.finalizeMeasurement();
    EXPECT_FALSE(measurement.chartPatchesInUse());
    const PatchList_t first = measurement.measurementPatches();
    ASSERT_EQ(50, first.size());
    // The measured chart has a spectrum on each patch, so a count of 0 shows that this is the new
    // target. The size could not tell, as both have 50 patches.
    EXPECT_EQ(0, first.first().measurementCount());
    // Asked again: the same list, not one made anew.
    const PatchList_t again = measurement.measurementPatches();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(first.size(), again.size());
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ(target(first[i]), target(again[i]));
    // With true the model goes back to the chart's own patches, which undoes the switch made
    // above.
    measurement.finalizeMeasurement(true);
    EXPECT_TRUE(measurement.chartPatchesInUse());
    EXPECT_EQ(bench.chart.patchCount(), measurement.measurementPatches().size());

    // Another instrument's chart stays the chart's own.
    bench.chart.setMeasurementDevice(3);
    // The chart still carries its M2 spectra, and a target could be made from it; the device alone
    // keeps this model on the chart's patches.
    PembrelMeasurementModel other(&bench.generator, &bench.chart);
    other.finalizeMeasurement();
    EXPECT_TRUE(other.chartPatchesInUse());
}

TEST(PembrelChart, MeasurementModelKeepsTheChartWhenNoTargetCanBeMade)
{
    // The meter's chart measured without M2: no target, the chart's own patches stay in use (not an
    // empty list).
    ModelBench bench(ChartColorSpaceCMYK);
    bench.model->initializePatchSet();
    // M0 spectra only, so the chart counts as measured but lacks what the optimisation needs.
    // finalizeMeasurement reports no error to its caller; chartPatchesInUse tells the outcome.
    measureOnLab(bench.chart.patches(), false, true);
    PembrelMeasurementModel measurement(&bench.generator, &bench.chart);
    measurement.finalizeMeasurement();
    EXPECT_TRUE(measurement.chartPatchesInUse());
    EXPECT_EQ(50, measurement.measurementPatches().size());
}
