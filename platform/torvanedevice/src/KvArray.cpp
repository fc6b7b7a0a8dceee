/*
 * Stores plain object pointers and does the reference counting by hand, one reference per entry,
 * given back on removal or destruction.
 */
#include "KvArray.h"

namespace kv {

KvArray::~KvArray()
{
    for (KvObject* o : m_items)
        o->release();
}

void KvArray::append(KvObject* value)
{
    // Null is not stored, so the loops here can use entries without checking them.
    if (!value)
        return;
    value->retain();
    m_items.push_back(value);
}

void KvArray::appendOwned(KvObject* value)
{
    if (value)
        m_items.push_back(value);
}

void KvArray::removeAt(size_t index)
{
    if (index >= m_items.size())
        return;
    m_items[index]->release();
    m_items.erase(m_items.begin() + static_cast<long>(index));
}

bool KvArray::equals(const KvObject& other) const
{
    const auto* a = as<KvArray>(&other);
    return a && elementsEqual(m_items, a->m_items);
}

KvObject* KvArray::copy() const
{
    auto* c = new KvArray();
    c->m_items.reserve(m_items.size());
    for (KvObject* o : m_items)
        c->m_items.push_back(o->copy());
    return c;
}

std::string KvArray::describe() const
{
    std::string text = "(";
    for (size_t i = 0; i < m_items.size(); ++i)
        text += (i ? ", " : "") + m_items[i]->describe();
    return text + ")";
}

} // namespace kv
