#include "KvDictionary.h"

namespace kv {

KvDictionary::~KvDictionary()
{
    for (auto& item : m_items) {
        item.first->release();
        item.second->release();
    }
}

KvObject* KvDictionary::get(const std::string& key) const
{
    for (const auto& item : m_items)
        if (item.first->text() == key)
            return item.second;
    return nullptr;
}

void KvDictionary::set(const std::string& key, KvObject* value)
{
    if (value)
        value->retain();
    setOwned(key, value);
}

void KvDictionary::setOwned(const std::string& key, KvObject* value)
{
    if (!value) {
        remove(key);
        return;
    }
    for (auto& item : m_items) {
        if (item.first->text() == key) {
            item.second->release();
            item.second = value;
            return;
        }
    }
    m_items.emplace_back(new KvString(key), value);
}

void KvDictionary::remove(const std::string& key)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->first->text() == key) {
            it->first->release();
            it->second->release();
            m_items.erase(it);
            return;
        }
    }
}

bool KvDictionary::equals(const KvObject& other) const
{
    if (other.typeId() != kType)
        return false;
    const auto& d = static_cast<const KvDictionary&>(other);
    if (d.m_items.size() != m_items.size())
        return false;
    for (const auto& item : m_items) {
        KvObject* theirs = d.get(item.first->text());
        if (!theirs || !item.second->equals(*theirs))
            return false;
    }
    return true;
}

KvObject* KvDictionary::copy() const
{
    auto* c = new KvDictionary();
    for (const auto& item : m_items)
        c->setOwned(item.first->text(), item.second->copy());
    return c;
}

std::string KvDictionary::describe() const
{
    std::string text = "{";
    for (size_t i = 0; i < m_items.size(); ++i)
        text += (i ? ", " : "") + m_items[i].first->text() + " = " + m_items[i].second->describe();
    return text + "}";
}

} // namespace kv
