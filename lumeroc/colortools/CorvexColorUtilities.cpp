/*
 * Names the space of a measured colour by asking it for a value in each candidate space and
 * ranking those that answer.
 */
#include "CorvexColorUtilities.h"

#include "MeasuredColorValue.h"

#include "Corvex.h"

namespace CorvexUtilities {

int measuredColorSpace(const KvCT::MeasuredColorValue& measurement)
{
    auto holds = [&](int space) {
        KvCT::ColorValue* value = nullptr;
        return measurement.colorValue(space, value);
    };
    const bool xyz = holds(KV_CS_XYZ), lab = holds(KV_CS_LAB);
    // Tested before XYZ alone, which would otherwise win for a measurement holding both.
    if (xyz && lab)
        return KV_CS_LAB;
    if (xyz)
        return KV_CS_XYZ;
    if (holds(KV_CS_YXY))
        return KV_CS_YXY;
    if (holds(KV_CS_SPECTRAL))
        return KV_CS_SPECTRAL;
    if (lab)
        return KV_CS_LAB;
    return KV_CS_UNKNOWN;
}

} // namespace CorvexUtilities
