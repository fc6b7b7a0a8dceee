// An engine or Little CMS handle owned by a test: its release call runs when it goes. Header only.
#pragma once

#include <memory>

namespace corvextest {

template <auto Release>
struct Releaser {
    template <typename T>
    void operator()(T* handle) const
    {
        Release(handle);
    }
};

// Owned<KvColor, KvColorRelease>: a KvColorRef released with KvColorRelease.
template <typename T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

// releaseEach<KvColorRelease>(colors): each handle of a list the caller made, released.
template <auto Release, typename List>
void releaseEach(const List& handles)
{
    for (auto handle : handles)
        Release(handle);
}

} // namespace corvextest
