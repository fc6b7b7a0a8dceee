/*
 * Compares a measured white with the target white in colour alone, and looks up the daylight
 * colour of a given temperature. calcIndicators brings both whites to a luminance of 100,
 * subtracts them and has rgbFromXYZ split the difference into primary weights, so measured
 * primaries must have been stored with setPatches. daylightChromaticity uses none of that state;
 * it gets its value from the Corvex calls and releases the handles it obtains.
 */
#include "PreCalWhitePointModel.h"

#include "ColorValue.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include "Corvex.h"
#include "CorvexDisplayMatching.h"

#include <memory>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    PreCalBaseModel::displayLog()->error(where, message);
}

} // namespace

QList<KvCT::Patch> PreCalWhitePointModel::patches()
{
    m_patches = primaryPatches();
    return m_patches;
}

bool PreCalWhitePointModel::calcIndicators(const KvCT::MeasuredColorValue& white, QList<double>& indicators,
                                           double& kelvin) const
{
    const KvCT::XYZColorValue* measured = xyzOf(white);
    if (!measured) {
        logError(LOG_HERE, QStringLiteral("Could not get XYZ measurement for white patch."));
        return false;
    }
    // The catch-all below turns an exception from the colour calculations into a logged false, so
    // none reaches the caller.
    try {
        const double Yw = measured->Y();
        if (!(Yw > 0.0)) {
            logError(LOG_HERE, QStringLiteral("The white's luminance is not positive (%1).").arg(Yw));
            return false;
        }
        const QList<double> coordinates = options() ? options()->whitePointCoordinates() : QList<double>();
        KvCT::XYZColorValue target;
        bool converted = false;
        if (coordinates.size() >= 3) {
            // The luminance in coordinates[0] is replaced by 1.0, since only the chromaticity of
            // the target matters here.
            KvCT::YxyColorValue targetYxy(1.0, coordinates[1], coordinates[2]);
            converted = targetYxy.toXYZ(target);
        }
        if (!converted) {
            logError(LOG_HERE, QStringLiteral("Could not convert Yxy white patch to XYZ."));
            return false;
        }
        // A white of (190, 200, 220) is scaled by 0.5 to (95, 100, 110). Against a scaled target
        // of (95, 100, 109) the difference is (0, 0, 1): how bright the display is plays no part.
        const double scale = 100.0 / Yw;
        const QList<double> difference{measured->X() * scale - target.X() * 100.0,
                                       measured->Y() * scale - target.Y() * 100.0,
                                       measured->Z() * scale - target.Z() * 100.0};
        // A fresh list, because rgbFromXYZ appends; the caller's old indicators are replaced only
        // once it has succeeded.
        QList<double> rgb;
        if (!rgbFromXYZ(difference, rgb)) {
            logError(LOG_HERE, QStringLiteral("Could not calculate RGB from XYZ."));
            return false;
        }
        indicators = rgb;
        KvCT::XYZColorValue normalised(measured->X() * scale, 100.0, measured->Z() * scale);
        double temperature = 0;
        if (!normalised.colorTemperature(temperature)) {
            logError(LOG_HERE, QStringLiteral("Could not calculate color temperature from XYZ color value."));
            return false;
        }
        kelvin = temperature;
        return true;
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Error getting color Temperature and RGB indicators."));
        return false;
    }
}

KvCT::YxyColorValue* PreCalWhitePointModel::daylightChromaticity(double kelvin)
{
    int status = 0;
    KvIlluminantRef illuminant = KvIlluminantCreateForDaylight(kelvin, &status);
    if (!illuminant)
        return nullptr;
    KvColorRef color = KvComputeIlluminantYxy(illuminant, &status);
    // Needed only for the computation above, so it is released before the null check and both
    // outcomes are covered.
    KvIlluminantRelease(illuminant);
    if (!color)
        return nullptr;
    std::unique_ptr<KvCT::ColorValue> value(KvCT::ColorValue::colorValueFactory(color));
    KvColorRelease(color);
    auto* yxy = dynamic_cast<KvCT::YxyColorValue*>(value.get());
    if (!yxy)
        return nullptr;
    // Until here the unique_ptr deletes the value if the cast fails; now ownership passes to the
    // caller.
    value.release();
    return yxy;
}
