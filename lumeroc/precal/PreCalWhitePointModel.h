#pragma once

#include "PreCalBaseModel.h"

namespace KvCT {
class YxyColorValue;
}

// The white-point step: how far the measured white lies from the target white, as primary
// weights (positive: too much of that primary), and its correlated colour temperature.
class PreCalWhitePointModel : public PreCalBaseModel
{
public:
    using PreCalBaseModel::PreCalBaseModel;

    // Three new unmeasured primaries (red, green, blue), also stored; a copy is returned.
    QList<KvCT::Patch> patches();

    // indicators: red, green, blue; kelvin: the white's correlated colour temperature. The list is
    // filled even when only the temperature fails.
    bool calcIndicators(const KvCT::MeasuredColorValue& white, QList<double>& indicators, double& kelvin) const;
    // The chromaticity of the daylight illuminant of that temperature; null when the engine gives
    // none. The caller owns the value.
    static KvCT::YxyColorValue* daylightChromaticity(double kelvin);
};
