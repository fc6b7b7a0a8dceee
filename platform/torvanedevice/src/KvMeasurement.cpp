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
    if (other.typeId() != kType)
        return false;
    const auto& m = static_cast<const KvMeasurement&>(other);
    if (m.mode->text() != mode->text() || m.colors.size() != colors.size())
        return false;
    for (size_t i = 0; i < colors.size(); ++i)
        if (!colors[i]->equals(*m.colors[i]))
            return false;
    return true;
}

KvObject* KvMeasurement::copy() const
{
    auto* m = new KvMeasurement(mode->text());
    for (const auto& c : colors)
        m->colors.push_back(Ref<KvMeasurementColor>::adopt(static_cast<KvMeasurementColor*>(c->copy())));
    return m;
}

} // namespace kv
