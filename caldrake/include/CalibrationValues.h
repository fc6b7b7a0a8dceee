#pragma once

#include "CaldrakeExport.h"

#include <QList>

namespace CVAL {

// An 8-bit RGB target colour (0..255).
struct CALDRAKE_EXPORT RgbColorValue
{
    double r = 0.0, g = 0.0, b = 0.0;
};

// A measured colour: luminance Y (cd/m2) and chromaticity x, y.
struct CALDRAKE_EXPORT YxyColorValue
{
    double Y = 0.0, x = 0.0, y = 0.0;
    bool isValid() const { return Y >= 0.0 && x > 0.0 && y > 0.0 && x + y < 1.0; }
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
