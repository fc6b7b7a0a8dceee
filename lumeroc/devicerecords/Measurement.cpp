#include "Measurement.h"

#include "DeviceException.h"

#include "KvDevice.h"

#include <algorithm>

namespace TorvaneDevice {

Measurement::Measurement(void* ref, bool owned)
    : Type(ref, owned)
{
    readRepresentations();
}

Measurement::Measurement(const Measurement& other)
    : Type(other)
{
    readRepresentations();
}

Measurement& Measurement::operator=(const Measurement& other)
{
    if (this != &other) {
        Type::operator=(other);
        m_representations = other.m_representations;
    }
    return *this;
}

void Measurement::readRepresentations()
{
    KvMeasurementRef measurement = TORVANE_REF_AS(KvMeasurementRef);
    const size_t count = KvMeasurementGetColorCount(measurement);
    for (size_t i = 0; i < count; ++i) {
        if (KvMeasurementColorRef color = KvMeasurementGetColorAtIndex(measurement, i))
            m_representations.emplace_back(color, false);
    }
}

std::string Measurement::mode() const
{
    return text(KvMeasurementGetMode(TORVANE_REF_AS(KvMeasurementRef)));
}

std::vector<std::string> Measurement::availableColorspaceRepresentations() const
{
    KvArrayRef names = static_cast<KvArrayRef>(TORVANE_REQUIRED(KvMeasurementCopyColorSpaces(TORVANE_REF_AS(KvMeasurementRef))));
    std::vector<std::string> result;
    for (size_t i = 0; i < KvArrayGetCount(names); ++i) {
        const std::string name = text(KvArrayGetValueAtIndex(names, i));
        if (std::find(result.begin(), result.end(), name) == result.end())
            result.push_back(name);
    }
    KvRelease(names);
    return result;
}

MeasurementRep Measurement::representationForColorspace(const std::string& name) const
{
    KvMeasurementRef measurement = TORVANE_REF_AS(KvMeasurementRef);
    return MeasurementRep(
        TORVANE_REQUIRED(KvMeasurementGetColorForColorSpace(measurement, static_cast<KvStringRef>(constString(name)))),
        false);
}

std::vector<MeasurementRep> Measurement::representationsForColorspace(const std::string& name) const
{
    TORVANE_REF();
    std::vector<MeasurementRep> result;
    for (const MeasurementRep& rep : m_representations) {
        if (rep.colorspace() == name)
            result.push_back(rep);
    }
    return result;
}

const MeasurementRep& Measurement::representationAtIndex(unsigned int index)
{
    TORVANE_REF();
    if (index >= m_representations.size())
        TORVANE_THROW("Out of bounds");
    return m_representations[index];
}

unsigned int Measurement::representationCount() const
{
    TORVANE_REF();
    return static_cast<unsigned int>(m_representations.size());
}

} // namespace TorvaneDevice
