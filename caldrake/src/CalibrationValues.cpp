/*
 * Converts colours between Yxy and XYZ form and derives a white from a colour temperature through
 * the engine's illuminant functions. A call that cannot produce its result logs the reason and
 * returns false. Results are assigned only after the last check, so a failed call leaves the
 * target's previous value in place.
 */
#include "CalibrationValues.h"

#include "CorvexDisplayMatching.h"
#include "Logger.h"

namespace CVAL {

bool YxyColorValue::convertTo(XYZColorValue& out) const
{
    if (y < ColorValue::ZERO_THRESHOLD) {
        caldrake::Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Cannot convert Yxy to XYZ when y == 0."));
        return false;
    }
    // With Y = 100, x = 0.3127 and y = 0.329 this gives X = 95.05 and, below, Z = 0.3583 * 100 /
    // 0.329 = 108.91.
    out.X = x * Y / y;
    out.Y = Y;
    out.Z = (1.0 - x - y) * Y / y;
    return true;
}

bool XYZColorValue::convertTo(YxyColorValue& out) const
{
    const double s = X + Y + Z;
    if (s < ColorValue::ZERO_THRESHOLD) {
        caldrake::Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Cannot convert XYZ to Yxy when X+Y+Z == 0."));
        return false;
    }
    out.Y = Y;
    out.x = X / s;
    out.y = Y / s;
    return true;
}

bool YxyColorValue::fromTemperature(double temperature, bool tungsten)
{
    int error = 0;
    KvIlluminantRef illuminant = tungsten ? KvIlluminantCreateForTungsten(temperature, &error)
                                          : KvIlluminantCreateForDaylight(temperature, &error);
    if (error != 0 || !illuminant) {
        caldrake::Logger::instance()->error(
            CALDRAKE_HERE, QStringLiteral("Could not create an illuminant from temperature, error=%1.").arg(error));
        if (illuminant)
            KvIlluminantRelease(illuminant);
        return false;
    }
    KvColorRef color = KvComputeIlluminantYxy(illuminant, &error);
    // Released before the result is examined, so the success path and both later failure paths
    // need no further cleanup of the illuminant.
    KvIlluminantRelease(illuminant);
    if (error != 0 || !color) {
        caldrake::Logger::instance()->error(
            CALDRAKE_HERE, QStringLiteral("Could not compute equivalent color from illuminant, error=%1.").arg(error));
        if (color)
            KvColorRelease(color);
        return false;
    }
    double v[3] = {0, 0, 0};
    // The chain stops at the first failure. The count is checked before the coordinates are
    // fetched because v has room for just three; the comma expression tests the error left by the
    // fetch itself.
    const bool read = KvColorGetColorSpace(color, &error) == KV_CS_YXY && error == 0
        && KvColorGetNumberOfCoordinates(color, &error) == 3 && error == 0
        && (KvColorGetCoordinates(color, v, &error), error == 0);
    KvColorRelease(color);
    if (!read) {
        caldrake::Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("The illuminant's colour is not a Yxy colour."));
        return false;
    }
    Y = v[0];
    x = v[1];
    y = v[2];
    return true;
}

} // namespace CVAL
