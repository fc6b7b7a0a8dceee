// A display run's records as the tests of the documents that save them fill and read them
// (lumeroc/cxf, lumeroc/displayprofile): options away from the defaults in the fields a saved run
// carries back, and a patch's emissive reading. For test targets that link lumeroc_records.
// Header only.
#pragma once

#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "Patch.h"

#include <QVector>

namespace lumeroc::test {

// The options of a run after a reset for display profiling: white at 6200 K, a luminance of
// 140 cd/m2 chosen, gamma 2.4, the first profile type and version, the third chromatic adaptation
// and veiling glare compensated. (DisplayProfileParamsTest's reference options look alike but fill
// the fields the display parameters carry back, with other values.)
inline void setDisplayRunOptions(DisplayProfileOptionsInfo& o)
{
    o.reset(1);
    o.whitePointKind = 0;
    o.colorTemperature = 6200;
    o.luminanceChoice = 1;
    o.luminance = 140.0;
    o.gammaValue = 2.4;
    o.profileType = 0;
    o.profileVersion = 0;
    o.chromaticAdaptation = 2;
    o.veilmend = true;
}

// The XYZ of a patch's emissive reading; empty without one.
inline QVector<double> emissiveReading(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(DisplayMeasurementInfo::kEmissive, measured) || !measured
        || !measured->colorValue(KV_CS_XYZ, value) || !value)
        return {};
    return value->coordinates();
}

} // namespace lumeroc::test
