#include "KvObject.h"

#include <cstdio>

namespace kv {

KvObject::KvObject(TypeId type) : m_type(type) {}

KvObject::~KvObject() = default;

void KvObject::retain()
{
    if (!m_constant)
        m_count.fetch_add(1, std::memory_order_relaxed);
}

void KvObject::release()
{
    if (m_constant)
        return;
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

long KvObject::retainCount() const
{
    return m_count.load(std::memory_order_relaxed);
}

bool KvObject::equals(const KvObject& other) const
{
    return this == &other;
}

KvObject* KvObject::copy() const
{
    auto* self = const_cast<KvObject*>(this);
    self->retain();
    return self;
}

std::string KvObject::describe() const
{
    char text[64];
    std::snprintf(text, sizeof text, "<object %p type %lu>", static_cast<const void*>(this),
                  static_cast<unsigned long>(m_type));
    return text;
}

} // namespace kv
