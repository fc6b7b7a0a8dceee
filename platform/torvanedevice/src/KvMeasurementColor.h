#pragma once

#include "KvDictionary.h"

#include <vector>

namespace kv {

// One colour of a measurement: the colour-space name ("Spectral", "Lab", "XYZ", "yxY", "LUX"...),
// its values and text attributes (illuminant, observer, "Range", "Row", "Column"...).
class KvMeasurementColor : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::MeasurementColor;
    explicit KvMeasurementColor(const std::string& space);
    Ref<KvString> colorSpace;
    std::vector<double> values;
    Ref<KvDictionary> attributes;
    bool equals(const KvObject& other) const override;
    KvObject* copy() const override;
    std::string describe() const override;
};

} // namespace kv
