#include "Type.h"

#include "DeviceException.h"

#include "KvBase.h"
#include "KvValues.h"

namespace TorvaneDevice {

Type::Type(void* ref, bool owned)
{
    if (!ref)
        TORVANE_THROW("NULL value");
    m_ref = const_cast<void*>(KvRetain(ref));
    m_owned = owned;
}

Type::Type(const Type& other)
{
    if (!other.m_ref)
        TORVANE_THROW("NULL KvTypeRef");
    m_ref = const_cast<void*>(KvRetain(other.m_ref));
    m_owned = false;
}

Type& Type::operator=(const Type& other)
{
    if (this == &other)
        return *this;
    if (!other.m_ref)
        TORVANE_THROW("NULL KvTypeRef");
    deallocate();
    m_ref = const_cast<void*>(KvRetain(other.m_ref));
    m_owned = false;
    return *this;
}

Type::~Type()
{
    if (m_ref)
        deallocate();
}

void Type::deallocate()
{
    if (!m_ref)
        TORVANE_THROW("NULL KvTypeRef");
    // Our own retain, and the reference a create or copy call handed to an owner.
    KvRelease(m_ref);
    if (m_owned)
        KvRelease(m_ref);
    m_ref = nullptr;
    m_owned = false;
}

bool Type::isEqualTo(const Type& other) const
{
    return KvEqual(m_ref, other.m_ref) != 0;
}

void* Type::checkedRef(const char* file, const char* function, int line) const
{
    if (!m_ref)
        throw DeviceException(line, function, file, "NULL KvTypeRef");
    return m_ref;
}

void* Type::required(void* ref, const char* file, const char* function, int line)
{
    if (!ref)
        throw DeviceException(line, function, file, "NULL value");
    return ref;
}

void* Type::constString(const std::string& text)
{
    return KvConstStringCreateWithCString(text.c_str());
}

std::string Type::text(const void* string)
{
    return string ? std::string(KvStringGetCString(static_cast<KvStringRef>(const_cast<void*>(string))))
                  : std::string();
}

} // namespace TorvaneDevice
