#pragma once

#include "PreCalBaseModel.h"

// The luminance the display reaches at the target white point: the brightest multiple of the
// target white whose every primary weight stays within the measured white's.
class PreCalBrightnessModel : public PreCalBaseModel
{
public:
    using PreCalBaseModel::PreCalBaseModel;

    // Three new unmeasured primaries (red, green, blue), also stored; a copy is returned.
    QList<KvCT::Patch> patches();
    bool setPatches(QList<KvCT::Patch> patches) override;

    bool calcRGBfromXYZ(const KvCT::MeasuredColorValue& value, QList<double>& out) const;
    bool calcXYZfromRGB(const QList<double>& rgb, QList<double>& out) const;
    // Y of the scaled target white; false (output untouched) for a native white point, a reading
    // without XYZ, primaries that cannot be inverted or a target weight that is not positive.
    bool calcTargetLuminance(const KvCT::MeasuredColorValue& white, double& out) const;
};
