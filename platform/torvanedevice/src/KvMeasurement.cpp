#include "KvMeasurement.h"

namespace kv {

KvMeasurement::KvMeasurement(const std::string& measurementMode)
    : KvObject(kType), mode(Ref<KvString>::adopt(new KvString(measurementMode)))
{
}

KvMeasurementColor* KvMeasurement::colorForSpace(const std::string& space) const
{
    for (const auto& c : colors)
        if (c->colorSpace->text() == space)
            return c.get();
    return nullptr;
}

bool KvMeasurement::equals(const KvObject& other) const
{
    const auto* m = as<KvMeasurement>(&other);
    return m && m->mode->text() == mode->text() && elementsEqual(colors, m->colors);
}

KvObject* KvMeasurement::copy() const
{
    auto* m = new KvMeasurement(mode->text());
    appendCopies(m->colors, colors);
    return m;
}

} // namespace kv
