// The curves and tables the display calibration's files share (DisplayCalibration.cpp and the match
// of a display profile, DisplayProfileMatch.cpp): tables over 0-1 read and inverted, the 16-bit
// entries of curves that rise on every level, and Little CMS curves freed with their holder.
#pragma once

#include "ColorMath.h"

#include <lcms2.h>

#include <vector>

namespace corvex {
namespace displaycurves {

// The ICC profile connection space's white (D50 as the ICC encodes it), to which profiles adapt.
constexpr Vec3 kPcsWhite{{0.9642, 1.0, 0.8249}};

double interpolate(const std::vector<double>& table, double v);
// The input (0-1) at which a non-decreasing table over 0-1 reaches v.
double inverseTable(const std::vector<double>& t, double v);

struct CurveHandle {
    cmsToneCurve* c = nullptr;
    ~CurveHandle()
    {
        if (c)
            cmsFreeToneCurve(c);
    }
};

Vec3 scaled(const Vec3& v, double k);
std::vector<double> scaled(std::vector<double> v, double k);
// A value 0-1 as a 16-bit entry.
cmsUInt16Number encodeUnit(double v);

// A video LUT (one entry per 8-bit level) made to rise on every level as its 16-bit 'vcgt' entries.
void riseLikeLevels(std::vector<double>& lut);
// The 16-bit entries of a curve over 0-1 (its last value 1 or less) that rise on every level of an
// 8-bit drive: where the curve itself rises less, it rises by that least step, and the whole is
// scaled about its first value to end where it ended.
std::vector<cmsUInt16Number> risingCurve(std::vector<double> f);

} // namespace displaycurves
} // namespace corvex
