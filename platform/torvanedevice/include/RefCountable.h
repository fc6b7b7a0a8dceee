#pragma once

#include <atomic>

namespace TorvaneDevice {

// Base of the objects that the library (or its users) keep hold of across threads and calls: a
// thread-safe reference count that starts at 1; the last release deletes the object.
class RefCountable
{
public:
    virtual ~RefCountable() = default;
    virtual void retain() { m_count.fetch_add(1, std::memory_order_relaxed); }
    virtual void release()
    {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int retainCount() const { return m_count.load(std::memory_order_relaxed); }

protected:
    RefCountable() = default;
    RefCountable(const RefCountable&) = delete;
    RefCountable& operator=(const RefCountable&) = delete;

private:
    std::atomic<int> m_count{1};
};

} // namespace TorvaneDevice
