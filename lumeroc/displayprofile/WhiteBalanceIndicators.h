#pragma once

#include "Patch.h"

#include <QList>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The arithmetic of the white point adjustment: from the measured red, green and blue primaries,
// how much of each channel the measured white holds compared with the target white of the options
// (at the white's own luminance). Each indicator is the channel's share relative to the mean of
// the three, in percent: 0 means the channel is where the target wants it, a positive value means
// too much of it (turn its gain down), a negative one too little. Also the correlated colour
// temperature of a white and the daylight chromaticity at a temperature.
//
// The pre-calibration pages may replace it by their own model: the white point page uses only
// these virtual operations.
class WhiteBalanceIndicators
{
public:
    explicit WhiteBalanceIndicators(const DisplayProfileOptionsInfo* options);
    virtual ~WhiteBalanceIndicators();

    // The three primary patches, red (255, 0, 0), green (0, 255, 0), blue (0, 0, 255).
    static QList<KvCT::Patch> primaryPatches();

    // Takes the measured primaries (red, green, blue with emissive XYZ readings); false when one
    // lacks its reading or the three do not span a colour space.
    virtual bool setPrimaryMeasurements(const QList<KvCT::Patch>& primaries);
    // Indicators (red, green, blue) and the correlated colour temperature of the white; false when
    // there are no primaries, the white has no XYZ or the options have no target white.
    virtual bool computeWhite(const KvCT::MeasuredColorValue& white, QList<double>& indicators, double& cct);
    // x, y of CIE daylight at the temperature; empty outside the engine's range.
    virtual QList<double> daylightChromaticity(double cct);

    // The XYZ of the patch's emissive reading; false without one.
    static bool emissiveXyz(const KvCT::Patch& patch, double xyz[3]);

    // McCamy's approximation of the correlated colour temperature; 0 for a colour without light.
    static double correlatedColorTemperature(double X, double Y, double Z);

private:
    const DisplayProfileOptionsInfo* m_options;
    double m_inverse[3][3] = {};
    bool m_hasPrimaries = false;
};
