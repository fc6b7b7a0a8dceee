// Every live engine object is registered here with its kind, so that each call can tell a live handle
// of the right kind from a null, released or foreign pointer before it touches the object.
#pragma once

#include <mutex>
#include <unordered_map>

namespace corvex {

enum class HandleKind {
    String, NameValueMap, Color, Definition, Illuminant, ViewingEnvironment, Profile, EditableProfile,
    Transform, GamutBoundary
};

class HandleRegistry
{
public:
    static HandleRegistry& instance();

    void add(const void* handle, HandleKind kind);
    // True when handle is live and of the kind; removes it when it is.
    bool remove(const void* handle, HandleKind kind);
    bool contains(const void* handle, HandleKind kind) const;

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const void*, HandleKind> m_handles;
};

} // namespace corvex
