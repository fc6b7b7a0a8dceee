/*
 * Finds the luminance that remains when the display shows the target white instead of its measured
 * white. calcTargetLuminance expresses both whites as primary weights through calcRGBfromXYZ,
 * scales the target's weights up to the measured white's limit and turns them back into XYZ with
 * calcXYZfromRGB. Both conversions need measured primaries, so setPatches must follow patches(),
 * which stores unmeasured ones.
 */
#include "PreCalBrightnessModel.h"

#include "DisplayProfileOptionsInfo.h"

#include <algorithm>
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

QList<KvCT::Patch> PreCalBrightnessModel::patches()
{
    m_patches = primaryPatches();
    return m_patches;
}

bool PreCalBrightnessModel::setPatches(QList<KvCT::Patch> patches)
{
    return PreCalBaseModel::setPatches(patches);
}

bool PreCalBrightnessModel::calcRGBfromXYZ(const KvCT::MeasuredColorValue& value, QList<double>& out) const
{
    const KvCT::XYZColorValue* xyz = xyzOf(value);
    if (!xyz) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("PreCalBrightnessModel::calcRGBfromXYZ() - Could not get XYZ measurement for white patch"));
        return false;
    }
    return rgbFromXYZ({xyz->X(), xyz->Y(), xyz->Z()}, out);
}

bool PreCalBrightnessModel::calcXYZfromRGB(const QList<double>& rgb, QList<double>& out) const
{
    if (rgb.size() < 3 || m_patches.size() < 3)
        return false;
    double sum[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) {
        KvCT::XYZColorValue* primary = nullptr;
        if (!getXYZColorValue(m_patches[j], &primary))
            return false;
        sum[0] += rgb[j] * primary->X();
        sum[1] += rgb[j] * primary->Y();
        sum[2] += rgb[j] * primary->Z();
    }
    // Assigned only after all three primaries were read. This replaces the old content, while
    // calcRGBfromXYZ appends to its list.
    out = {sum[0], sum[1], sum[2]};
    return true;
}

bool PreCalBrightnessModel::calcTargetLuminance(const KvCT::MeasuredColorValue& white, double& out) const
{
    if (!xyzOf(white)) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("Could not get XYZ measurement for white patch."));
        return false;
    }
    const QList<double> coordinates = options() ? options()->whitePointCoordinates() : QList<double>();
    if (coordinates.size() < 3)
        return false;
    KvCT::YxyColorValue targetYxy(coordinates[0], coordinates[1], coordinates[2]);
    KvCT::XYZColorValue targetXyz;
    if (!targetYxy.toXYZ(targetXyz))
        return false;
    // Wrapped as a measured value so that the target takes the same path as the white. The factor
    // 100 cancels out later: a target twice as large halves `s`.
    KvCT::MeasuredColorValue target(5, nullptr);
    target.addColorValue(new KvCT::XYZColorValue(targetXyz.X() * 100.0, targetXyz.Y() * 100.0, targetXyz.Z() * 100.0));

    QList<double> a, b;
    if (!calcRGBfromXYZ(target, a) || !calcRGBfromXYZ(white, b))
        return false;
    // Each weight of the target white must be positive to divide by it.
    for (int i = 0; i < 3; ++i) {
        // The negated comparison refuses NaN as well as zero and negative weights.
        if (!(a[i] > 0.0)) {
            displayLog()->error(LOG_HERE,
                                QStringLiteral("Target white weight %1 is not positive (%2).").arg(i).arg(a[i]));
            return false;
        }
    }
    // The smallest ratio is the limit. With a = (0.5, 0.5, 0.5) and b = (1.0, 0.9, 0.8) the ratios
    // are 2, 1.8 and 1.6, so `s` is 1.6 and each scaled weight becomes 0.8, which no weight of the
    // white falls below.
    double s = b[0] / a[0];
    for (int i = 1; i < 3; ++i)
        s = std::min(s, b[i] / a[i]);
    for (double& weight : a)
        weight *= s;
    QList<double> measured, scaled;
    if (!calcXYZfromRGB(b, measured) || !calcXYZfromRGB(a, scaled))
        return false;
    out = scaled[1];
    return true;
}
