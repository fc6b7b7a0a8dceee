#include "PembrelPatchSetModel.h"

#include "ChartColorSpaces.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLog.h"
#include "PembrelChartGenerator.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

PembrelPatchSetModel::PembrelPatchSetModel(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart)
    : PatchSetModel(generator, cxf, chart)
{
}

void PembrelPatchSetModel::workflowTypeChanged(bool initialize)
{
    m_chart->setColorSpace(WorkflowModel::currentColorSpace());
    if (initialize) {
        initializePatchSet();
        m_chart->resetPlusNColors();
        for (int i = 1; i <= 4; ++i)
            m_chart->setPlusNColor(i, defaultPlusNColor(i));
    }
}

int PembrelPatchSetModel::minimumPatchCount()
{
    return kPatchCount;
}

namespace {

// The chart type of a colour space: the predefined chart's (0 RGB, 4 CMYK), or the printer charts'
// (13 RGB, 14 CMYK) for a chart of a size asked for; -1 for another colour space.
int chartTypeOf(int colorSpace, bool sized)
{
    if (colorSpace == ChartColorSpaceRGB)
        return sized ? 13 : 0;
    if (colorSpace == ChartColorSpaceCMYK)
        return sized ? 14 : 4;
    return -1;
}

// Whether the chart of the current colour space is one of a size asked for: only RGB and CMYK charts
// are made in sizes, every other colour space keeps the predefined CMYK chart.
bool sizedChart(const PembrelPatchSetModel& model)
{
    return model.isSized() && chartTypeOf(WorkflowModel::currentColorSpace(), true) >= 0;
}

} // namespace

bool PembrelPatchSetModel::holdsChart() const
{
    const bool sized = sizedChart(*this);
    return m_chart->testChartType() == chartTypeOf(WorkflowModel::currentColorSpace(), sized)
        && m_chart->patchCount() == (sized ? requestedPatchCount() : kPatchCount);
}

int PembrelPatchSetModel::generatePatches()
{
    // The chart type and ink limit go with the chart asked for (a size or none).
    applyColorSpaceDefaults();
    if (sizedChart(*this))
        return PatchSetModel::generatePatches();
    PatchList_t patches;
    const bool rgb = WorkflowModel::currentColorSpace() == ChartColorSpaceRGB;
    const bool made = rgb ? PembrelChartGenerator::generateRgbTestChart(&patches)
                          : PembrelChartGenerator::generateCmykTestChart(&patches);
    if (!made)
        mainLog()->error(LOG_HERE, QStringLiteral("The %1 chart has %2 patches instead of the engine's chart.")
                                             .arg(rgb ? QStringLiteral("RGB") : QStringLiteral("CMYK"))
                                             .arg(patches.size()));
    m_chart->setCorePatches(patches);
    const int count = m_generator->createTestChartGenerator(m_chart);
    return count < 0 ? m_chart->patchCount() : count;
}

void PembrelPatchSetModel::applyColorSpaceDefaults()
{
    const int colorSpace = WorkflowModel::currentColorSpace();
    const int type = chartTypeOf(colorSpace, sizedChart(*this));
    int limit = 0;
    if (colorSpace == ChartColorSpaceRGB) {
        limit = 300;
    } else if (colorSpace == ChartColorSpaceCMYK) {
        limit = 400;
    } else {
        mainLog()->error(LOG_HERE, QStringLiteral("Unhandled colorspace for pembrel test chart"));
    }
    m_chart->setColorCorrectionPatchCount(0);
    m_chart->setTestChartType(type);
    m_chart->setInkLimit(limit);
}

void PembrelPatchSetModel::startPatchSet(int patchCount)
{
    Q_UNUSED(patchCount)
    // The chart settings go back to their defaults; the colour space's chart type and ink limit stay.
    const int inkLimit = m_chart->inkLimit();
    resetChartRecord();
    m_chart->setInkLimit(inkLimit);
    m_chart->setMeasurementDevice(kMeterDevice);
    m_chart->setScramblePatches(false);
    m_chart->clearPatches();
    generatePatches();
    emit sgUpdateColorPatchesView();
}
