#include "KvMeasurementSet.h"

namespace kv {

bool KvMeasurementSet::equals(const KvObject& other) const
{
    const auto* s = as<KvMeasurementSet>(&other);
    return s && elementsEqual(measurements, s->measurements);
}

KvObject* KvMeasurementSet::copy() const
{
    auto* s = new KvMeasurementSet();
    appendCopies(s->measurements, measurements);
    return s;
}

} // namespace kv
