#pragma once

#include "KvString.h"

#include <utility>
#include <vector>

namespace kv {

// A mutable map from texts to objects, kept in insertion order (small maps: linear lookup).
class KvDictionary : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Dictionary;
    KvDictionary() : KvObject(kType) {}
    ~KvDictionary() override;
    size_t count() const { return m_items.size(); }
    KvString* keyAt(size_t index) const { return index < m_items.size() ? m_items[index].first : nullptr; }
    KvObject* valueAt(size_t index) const { return index < m_items.size() ? m_items[index].second : nullptr; }
    KvObject* get(const std::string& key) const;
    // Retains the value; a null value removes the entry.
    void set(const std::string& key, KvObject* value);
    void setOwned(const std::string& key, KvObject* value);
    void remove(const std::string& key);
    bool equals(const KvObject& other) const override;
    KvObject* copy() const override;
    std::string describe() const override;

private:
    std::vector<std::pair<KvString*, KvObject*>> m_items;
};

} // namespace kv
