#include "KvDictionary.h"

namespace kv {

KvDictionary::~KvDictionary()
{
    for (auto& item : m_items) {
        item.first->release();
        item.second->release();
    }
}

size_t KvDictionary::find(const std::string& key) const
{
    if (!m_index.empty()) {
        auto it = m_index.find(std::string_view(key));
        return it == m_index.end() ? m_items.size() : it->second;
    }
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].first->text() == key)
            return i;
    return m_items.size();
}

KvObject* KvDictionary::get(const std::string& key) const
{
    size_t at = find(key);
    return at < m_items.size() ? m_items[at].second : nullptr;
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
    size_t at = find(key);
    if (at < m_items.size()) {
        m_items[at].second->release();
        m_items[at].second = value;
        return;
    }
    auto* name = new KvString(key);
    m_items.emplace_back(name, value);
    if (!m_index.empty()) {
        m_index.emplace(std::string_view(name->text()), at);
    } else if (m_items.size() >= kIndexedFrom) {
        m_index.reserve(m_items.size() * 2);
        for (size_t i = 0; i < m_items.size(); ++i)
            m_index.emplace(std::string_view(m_items[i].first->text()), i);
    }
}

void KvDictionary::remove(const std::string& key)
{
    size_t at = find(key);
    if (at == m_items.size())
        return;
    if (!m_index.empty()) {
        m_index.erase(std::string_view(m_items[at].first->text()));
        for (auto& entry : m_index)
            if (entry.second > at)
                --entry.second;
    }
    m_items[at].first->release();
    m_items[at].second->release();
    m_items.erase(m_items.begin() + static_cast<long>(at));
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
