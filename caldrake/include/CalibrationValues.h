#pragma once

#include "CaldrakeExport.h"

#include <QList>

namespace CVAL {

// Constants of the value classes.
struct CALDRAKE_EXPORT ColorValue
{
    // What a conversion reads for a coordinate that does not exist.
    static constexpr double NOT_A_COORDINATE = -10000.0;
    // The smallest denominator the XYZ and Yxy conversions accept.
    static constexpr double ZERO_THRESHOLD = 0.001;
    // For callers; the library does not read it.
    static constexpr int DEFAULT_DISPLAY = -1;
};

// An 8-bit RGB target colour (0..255).
struct CALDRAKE_EXPORT RgbColorValue
{
    double r = 0.0, g = 0.0, b = 0.0;
};

struct XYZColorValue;

// A measured colour: luminance Y (cd/m2) and chromaticity x, y.
struct CALDRAKE_EXPORT YxyColorValue
{
    double Y = 0.0, x = 0.0, y = 0.0;
    bool isValid() const { return Y >= 0.0 && x > 0.0 && y > 0.0 && x + y < 1.0; }
    // X = xY/y, Z = (1 - x - y)Y/y; false (logged, `out` untouched) when y is below ZERO_THRESHOLD.
    bool convertTo(XYZColorValue& out) const;
    // The chromaticity of the daylight (or, with `tungsten`, the Planckian) illuminant of that
    // correlated colour temperature in kelvin, with Y 1; false (logged, untouched) where the
    // engine has none.
    bool fromTemperature(double temperature, bool tungsten);
};

// A tristimulus value.
struct CALDRAKE_EXPORT XYZColorValue
{
    double X = 0.0, Y = 0.0, Z = 0.0;
    // Y, x = X/s, y = Y/s with s = X+Y+Z; false (logged, `out` untouched) when s is below
    // ZERO_THRESHOLD.
    bool convertTo(YxyColorValue& out) const;
};

// A chromaticity.
struct CALDRAKE_EXPORT xyColorValue
{
    double x = 0.0, y = 0.0;
    bool isValid() const { return x > 0.0 && y > 0.0 && x + y < 1.0; }
};

// One patch of a calibration: the colour shown and what was measured.
struct CALDRAKE_EXPORT CalibrationPatch
{
    RgbColorValue target;
    YxyColorValue measured;
};

using PatchList = QList<CalibrationPatch>;

} // namespace CVAL
