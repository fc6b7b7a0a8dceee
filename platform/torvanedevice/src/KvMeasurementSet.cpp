#include "KvMeasurementSet.h"

namespace kv {

bool KvMeasurementSet::equals(const KvObject& other) const
{
    if (other.typeId() != kType)
        return false;
    const auto& s = static_cast<const KvMeasurementSet&>(other);
    if (s.measurements.size() != measurements.size())
        return false;
    for (size_t i = 0; i < measurements.size(); ++i)
        if (!measurements[i]->equals(*s.measurements[i]))
            return false;
    return true;
}

KvObject* KvMeasurementSet::copy() const
{
    auto* s = new KvMeasurementSet();
    for (const auto& m : measurements)
        s->measurements.push_back(Ref<KvMeasurement>::adopt(static_cast<KvMeasurement*>(m->copy())));
    return s;
}

} // namespace kv
