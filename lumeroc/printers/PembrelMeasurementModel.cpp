/*
 * Chooses which patch list the measurement pages work on after a chart is finished.
 * finalizeMeasurement either sets m_chartPatchesInUse or fills m_optimizedPatches and clears it;
 * measurementPatches just reads the two. For a chart of another device both stay as they are.
 */
#include "PembrelMeasurementModel.h"

#include "ChartColorSpaces.h"
#include "Customization.h"
#include "Logger.h"
#include "PembrelChartGenerator.h"
#include "PembrelPatchSetModel.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

PembrelMeasurementModel::PembrelMeasurementModel(TestChartWrapper* generator, TestChartInfo* chart)
    : MeasurementModel(generator, chart)
{
}

void PembrelMeasurementModel::finalizeMeasurement()
{
    finalizeMeasurement(false);
}

void PembrelMeasurementModel::finalizeMeasurement(bool keepChartPatches)
{
    // The base finishes the chart first, whatever its device, so the target below is computed from
    // the finished patches.
    MeasurementModel::finalizeMeasurement();
    if (chart()->measurementDevice() != PembrelPatchSetModel::kMeterDevice)
        return;
    // Going back only sets the flag; a target made earlier stays stored but is no longer handed
    // out.
    if (keepChartPatches) {
        m_chartPatchesInUse = true;
        return;
    }
    PatchList_t optimized;
    const PatchList_t measured = chart()->patches();
    const bool made = WorkflowModel::currentColorSpace() == ChartColorSpaceRGB
                          ? PembrelChartGenerator::generateOptimizedRgbTestChart(measured, &optimized)
                          : PembrelChartGenerator::generateOptimizedCmykTestChart(measured, &optimized);
    if (!made || optimized.isEmpty()) {
        // Without a target the chart's own patches stay in use: no empty list for the pages.
        Logger::instance(Customization::instance()->loggerFileName())
            ->error(LOG_HERE,
                    QStringLiteral("No optimized target from the measured chart; its own patches stay in use."));
        return;
    }
    m_optimizedPatches = optimized;
    m_chartPatchesInUse = false;
}

PatchList_t PembrelMeasurementModel::measurementPatches() const
{
    return m_chartPatchesInUse ? MeasurementModel::measurementPatches() : m_optimizedPatches;
}
