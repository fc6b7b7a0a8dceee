#include "MeasurementRep.h"

#include "DeviceException.h"

#include "KvDevice.h"

#include <cstdlib>

namespace TorvaneDevice {

MeasurementRep::MeasurementRep(void* ref, bool owned)
    : Type(ref, owned)
{
}

std::string MeasurementRep::colorspace() const
{
    return text(KvMeasurementColorGetColorSpace(TORVANE_REF_AS(KvMeasurementColorRef)));
}

std::vector<double> MeasurementRep::values() const
{
    KvMeasurementColorRef color = TORVANE_REF_AS(KvMeasurementColorRef);
    std::vector<double> values(KvMeasurementColorGetNumberOfValues(color));
    if (!KvMeasurementColorGetDoubleValues(color, values.data()))
        values.clear();
    return values;
}

std::string MeasurementRep::attributeForKey(const std::string& key)
{
    KvMeasurementColorRef color = TORVANE_REF_AS(KvMeasurementColorRef);
    return text(KvMeasurementColorGetAttribute(color, static_cast<KvStringRef>(constString(key))));
}

double MeasurementRep::doubleAttributeForKey(const std::string& key)
{
    return std::atof(attributeForKey(key).c_str());
}

SpectralRange MeasurementRep::spectralRange() const
{
    KvArrayRef array = static_cast<KvArrayRef>(
        TORVANE_REQUIRED(KvMeasurementColorCopySpectralRange(TORVANE_REF_AS(KvMeasurementColorRef))));
    if (KvArrayGetCount(array) != 2) {
        KvRelease(array);
        TORVANE_THROW("Invalid number of indexes in spectral range");
    }
    SpectralRange range;
    range.start = KvStringGetDoubleValue(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(array, 0))));
    range.end = KvStringGetDoubleValue(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(array, 1))));
    KvRelease(array);
    range.interval = 10;
    return range;
}

} // namespace TorvaneDevice
