#pragma once

#include "KvMeasurementColor.h"

namespace kv {

// One measurement: the measurement mode and its colours in several colour spaces.
class KvMeasurement : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Measurement;
    explicit KvMeasurement(const std::string& mode);
    Ref<KvString> mode;
    std::vector<Ref<KvMeasurementColor>> colors;
    KvMeasurementColor* colorForSpace(const std::string& space) const;
    bool equals(const KvObject& other) const override;
    KvObject* copy() const override;
};

} // namespace kv
