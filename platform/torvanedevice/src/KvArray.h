#pragma once

#include "KvObject.h"

#include <vector>

namespace kv {

// A mutable ordered list of objects, each retained while held.
class KvArray : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Array;
    KvArray() : KvObject(kType) {}
    ~KvArray() override;
    size_t count() const { return m_items.size(); }
    KvObject* at(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    void append(KvObject* value);        // retains
    void appendOwned(KvObject* value);   // takes over the caller's reference
    void removeAt(size_t index);
    bool equals(const KvObject& other) const override;
    KvObject* copy() const override;
    std::string describe() const override;

private:
    std::vector<KvObject*> m_items;
};

} // namespace kv
