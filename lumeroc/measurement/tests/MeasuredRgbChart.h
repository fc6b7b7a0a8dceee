#pragma once

// What the measurement model's tests share: an RGB chart record of the hand-held instrument around
// a list of patches, a record's laid-out model and a patch's measured spectrum.

#include "ColorValue.h"
#include "Corvex.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "Patch.h"
#include "PatchList.h"
#include "TestChartInfo.h"

#include <QVector>

#include <memory>

namespace measurementtest {

// The chart record of `patches` on the hand-held instrument (RGB, KVGA readings with their anchor
// calibration) in `rows` by `columns`.
inline void setUpRgbChart(TestChartInfo& chart, const PatchList_t& patches, int rows, int columns)
{
    chart.setColorSpace(ChartColorSpaceRGB);
    chart.setMeasurementDevice(1);
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
    chart.setCorePatches(patches);
    chart.setCalibrationStandard(1);
    chart.setAnchorCalibration(1);
}

// The model of a chart record that is set up, its patches laid out for the record's instrument.
inline std::unique_ptr<MeasurementModel> laidOutModel(TestChartInfo& chart)
{
    auto model = std::make_unique<MeasurementModel>(nullptr, &chart);
    model->updatePatchLayout();
    return model;
}

// The spectrum a patch holds for a measurement condition; empty when it has none.
inline QVector<double> spectrumOf(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured->colorValue(KV_CS_SPECTRAL, value))
        return {};
    return value->coordinates();
}

} // namespace measurementtest
