#pragma once

#include "GenericCalibrator.h"

namespace monitorcontrol {

class MccsLink;

// The white-only calibration both libraries run: the monitor's first user preset, then its
// red/green/blue gains until the white's chromaticity is within kChromaTolerance of (whiteX,
// whiteY), then its brightness until the luminance is within kLuminanceTolerance of the target.
// whiteX/whiteY of -1 leave the white as it is; a luminance of 0 or less leaves the brightness.
// Answers the error bits (eDDC_ERROR values, which the monitor interface shares) and whether the
// monitor now shows the target.
struct WhiteLoopResult
{
    bool ok = false;
    unsigned int bits = 0;
};
WhiteLoopResult runWhiteLoop(MccsLink& link, CGenericCalibrator* calibrator, double luminance, double whiteX,
                             double whiteY);

constexpr double kChromaTolerance = 0.002;
constexpr double kLuminanceTolerance = 0.01;
constexpr int kUserPreset1 = 0x0B;   // VCP 0x14 value of "user 1"

} // namespace monitorcontrol
