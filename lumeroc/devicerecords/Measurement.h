#pragma once

#include "MeasurementRep.h"
#include "Type.h"

#include <string>
#include <vector>

namespace TorvaneDevice {

// One measurement: its mode and one representation per colour the library holds.
class Measurement : public Type
{
public:
    Measurement(void* ref, bool owned);
    Measurement(const Measurement& other);
    Measurement& operator=(const Measurement& other);

    std::string mode() const;
    // Colour-space names in the library's order, each once.
    std::vector<std::string> availableColorspaceRepresentations() const;
    MeasurementRep representationForColorspace(const std::string& name) const;
    std::vector<MeasurementRep> representationsForColorspace(const std::string& name) const;
    const MeasurementRep& representationAtIndex(unsigned int index);
    unsigned int representationCount() const;

private:
    void readRepresentations();
    std::vector<MeasurementRep> m_representations;
};

} // namespace TorvaneDevice
