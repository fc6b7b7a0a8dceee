// A few results of an expensive computation kept by their full inputs, the most recently used first:
// shared by the threads of the process, found by equal keys, the oldest dropped beyond kKept.
#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <utility>

namespace corvex {
namespace printer {

template <class Key, class Value, std::size_t kKept = 4>
class RecentResults
{
public:
    // Copies the value kept for key into value; false when none is kept.
    bool find(const Key& key, Value& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto entry = m_kept.begin(); entry != m_kept.end(); ++entry) {
            if (entry->first == key) {
                m_kept.splice(m_kept.begin(), m_kept, entry);
                value = m_kept.front().second;
                return true;
            }
        }
        return false;
    }
    void keep(const Key& key, const Value& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_kept)
            if (entry.first == key)
                return;
        m_kept.emplace_front(key, value);
        if (m_kept.size() > kKept)
            m_kept.pop_back();
    }

private:
    std::mutex m_mutex;
    std::list<std::pair<Key, Value>> m_kept;
};

} // namespace printer
} // namespace corvex
