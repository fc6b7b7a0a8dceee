#include "KvMeasurementColor.h"

namespace kv {

KvMeasurementColor::KvMeasurementColor(const std::string& space)
    : KvObject(kType),
      colorSpace(Ref<KvString>::adopt(new KvString(space))),
      attributes(Ref<KvDictionary>::adopt(new KvDictionary()))
{
}

bool KvMeasurementColor::equals(const KvObject& other) const
{
    if (other.typeId() != kType)
        return false;
    const auto& c = static_cast<const KvMeasurementColor&>(other);
    return c.colorSpace->text() == colorSpace->text() && c.values == values
           && c.attributes->equals(*attributes);
}

KvObject* KvMeasurementColor::copy() const
{
    auto* c = new KvMeasurementColor(colorSpace->text());
    c->values = values;
    c->attributes = Ref<KvDictionary>::adopt(static_cast<KvDictionary*>(attributes->copy()));
    return c;
}

std::string KvMeasurementColor::describe() const
{
    return "<colour " + colorSpace->text() + " " + std::to_string(values.size()) + " values "
           + attributes->describe() + ">";
}

} // namespace kv
