#pragma once

#include "KvString.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

// A mutable map from texts to objects, kept in insertion order. Setting a key that is already there
// replaces its value in place (the entry keeps its position). Small maps are searched in order;
// from kIndexedFrom entries on, a hash index of the keys keeps lookups constant-time, so that
// building a map of n entries (as the decoder does) costs O(n), not O(n^2).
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

    static constexpr size_t kIndexedFrom = 16;

private:
    // The position of the key, or count() when absent.
    size_t find(const std::string& key) const;

    std::vector<std::pair<KvString*, KvObject*>> m_items;
    // Key text (viewing the entry's own immutable KvString) to position; empty below kIndexedFrom.
    std::unordered_map<std::string_view, size_t> m_index;
};

} // namespace kv
