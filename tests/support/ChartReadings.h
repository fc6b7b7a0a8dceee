// A chart's readings as a lab-made measurement gives them, for the tests of the measure-chart
// workflow's models and window: a reflectance of 36 bands for each patch index, varied in shape and
// level, and every patch of a chart read with it. For test targets that link lumeroc_records.
// Header only.
#pragma once

#include "Patch.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include <QStringLiteral>
#include <QVector>

#include <cmath>

namespace lumeroc::test {

// The reflectance of patch `index`: a sine over the bands, its phase and its height by the index.
inline QVector<double> patchReflectance(int index)
{
    QVector<double> r(36);
    for (int b = 0; b < 36; ++b)
        r[b] = 0.05 + 0.8 * (0.5 + 0.5 * std::sin(3.0 * b / 35.0 + index * 0.7)) * (0.4 + 0.6 * ((index % 5) / 4.0));
    return r;
}

// Every patch of the chart read in M2 (patch i: patchReflectance(i)) and, when asked, in M0 (patch i:
// patchReflectance(i + 100)), with the hand-held instrument's calibration.
inline void measureEveryPatch(TestChartInfo& chart, bool withM0 = false)
{
    PatchList_t patches = chart.patchList();
    for (int i = 0; i < patches.size(); ++i) {
        if (withM0)
            patches[i].addMeasuredColor(0, new KvCT::SpectralColorValue(patchReflectance(i + 100), 1));
        patches[i].addMeasuredColor(2, new KvCT::SpectralColorValue(patchReflectance(i), 1));
    }
    chart.setPatches(patches, QStringLiteral("All"));
    chart.setCalibrationStandard(1);
    chart.setAnchorCalibration(1);
}

} // namespace lumeroc::test
