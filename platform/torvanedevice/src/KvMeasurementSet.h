#pragma once

#include "KvMeasurement.h"

namespace kv {

// The measurements of one measure command, in measuring order.
class KvMeasurementSet : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::MeasurementSet;
    KvMeasurementSet() : KvObject(kType) {}
    std::vector<Ref<KvMeasurement>> measurements;
    bool equals(const KvObject& other) const override;
    KvObject* copy() const override;
};

} // namespace kv
