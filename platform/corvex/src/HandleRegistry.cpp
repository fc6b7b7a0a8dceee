#include "HandleRegistry.h"

namespace corvex {

HandleRegistry& HandleRegistry::instance()
{
    // Never destroyed: handles may be released from static destructors of the caller.
    static HandleRegistry* registry = new HandleRegistry;
    return *registry;
}

void HandleRegistry::add(const void* handle, HandleKind kind)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handles[handle] = kind;
}

bool HandleRegistry::remove(const void* handle, HandleKind kind)
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second != kind)
        return false;
    m_handles.erase(it);
    return true;
}

bool HandleRegistry::contains(const void* handle, HandleKind kind) const
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    return it != m_handles.end() && it->second == kind;
}

} // namespace corvex
