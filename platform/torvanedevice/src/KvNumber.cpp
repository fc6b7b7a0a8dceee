#include "KvNumber.h"

#include <cstdio>

namespace kv {

KvNumber::KvNumber(Kind kind, long long integer, double real)
    : KvObject(kType), m_kind(kind), m_integer(integer), m_real(real)
{
}

bool KvNumber::equals(const KvObject& other) const
{
    if (other.typeId() != kType)
        return false;
    const auto& n = static_cast<const KvNumber&>(other);
    if (m_kind != Kind::Float && n.m_kind != Kind::Float)
        return m_integer == n.m_integer;
    return real() == n.real();
}

std::string KvNumber::describe() const
{
    char text[64];
    if (m_kind == Kind::Boolean)
        return m_integer ? "true" : "false";
    if (m_kind == Kind::Integer)
        std::snprintf(text, sizeof text, "%lld", m_integer);
    else
        std::snprintf(text, sizeof text, "%.17g", m_real);
    return text;
}

} // namespace kv
