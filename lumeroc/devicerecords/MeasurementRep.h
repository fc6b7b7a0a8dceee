#pragma once

#include "SpectralRange.h"
#include "Type.h"

#include <string>
#include <vector>

namespace TorvaneDevice {

// One colour representation of a measurement (spectral, XYZ, Lab, ...).
class MeasurementRep : public Type
{
public:
    MeasurementRep(void* ref, bool owned);

    std::string colorspace() const;
    // Every value in order; empty when the library cannot read them.
    std::vector<double> values() const;
    std::string attributeForKey(const std::string& key);
    double doubleAttributeForKey(const std::string& key);
    SpectralRange spectralRange() const;
};

} // namespace TorvaneDevice
