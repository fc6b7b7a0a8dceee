#pragma once

#include "ColorValue.h"

namespace KvCT {

// Colorant amounts of one device (RGB, CMYK, CMYK with extra colorants).
class DeviceDependentColorValue : public ColorValue
{
public:
    using ColorValue::ColorValue;
    DeviceDependentColorValue(const DeviceDependentColorValue& other) = default;
    DeviceDependentColorValue& operator=(const DeviceDependentColorValue& other) = default;

    // Through the value's reference profile into the sRGB reference profile.
    bool convertToSrgb(RgbColorValue& out) override;

protected:
    // Whether every colorant amount, truncated to hundredths, is the paper white's (in hundredths).
    bool everyAmountAt(int hundredths) const;
};

} // namespace KvCT
