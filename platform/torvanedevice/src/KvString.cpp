#include "KvString.h"

#include <map>
#include <mutex>

namespace kv {

bool KvString::equals(const KvObject& other) const
{
    return other.typeId() == kType && static_cast<const KvString&>(other).m_text == m_text;
}

KvString* KvString::constant(const char* text)
{
    static std::mutex lock;
    static auto* table = new std::map<std::string, KvString*>();
    std::lock_guard<std::mutex> guard(lock);
    std::string key = text ? text : "";
    auto it = table->find(key);
    if (it != table->end())
        return it->second;
    auto* s = new KvString(key);
    s->makeConstant();
    table->emplace(key, s);
    return s;
}

} // namespace kv
